// The steel design page of the beam editor: see BeamSteelPage.h.
#include "beam/ui/BeamSteelPage.h"

TBeamSteelPage::TBeamSteelPage(QWidget* Parent) : TBeamEditPage(Parent) {
  setObjectName("Page1");
}

void TBeamSteelPage::Gather(int ItemId) {
  (void)ItemId;
}

void TBeamSteelPage::Scatter(int ItemId) {
  (void)ItemId;
}
