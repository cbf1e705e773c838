// What the beam editor's tests read of a beam item and its pages: a named control of a page and the
// item's steel, timber and bearing settings, fetched as the editor fetches them.
#pragma once

#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/DataTimberBeam.h"
#include "foundation/GenMsg.h"
#include "shell/KVMessages.h"

#include <QWidget>
#include <QtGlobal>

namespace beamui {

// The control of that name on a page; a missing one ends the test run.
template <class T> T* Child(QWidget* Page, const char* Name) {
  T* c = Page->findChild<T*>(Name);
  if (c == nullptr)
    qFatal("no control %s", Name);
  return c;
}

inline TBeamSteelData& SteelData(int Id) {
  return *reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, Id, 0));
}
inline TBeamTimberData& TimberData(int Id) {
  return *reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, Id, 0));
}
inline TBearingData& Bearings(int Id, bool Timber) {
  return reinterpret_cast<TBearings*>(
             SendToMainWindow(Timber ? WM_GETTIMBEAMBEARINGS : WM_GETSTLBEAMBEARINGS, Id, 0))
      ->Data;
}

} // namespace beamui
