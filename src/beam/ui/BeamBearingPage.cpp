// A bearing page of the beam editor: see BeamBearingPage.h.
#include "beam/ui/BeamBearingPage.h"

TBeamBearingPage::TBeamBearingPage(bool Timber, QWidget* Parent)
    : TBeamEditPage(Parent), fTimber(Timber) {
  setObjectName(Timber ? "Page4" : "Page2");
}

void TBeamBearingPage::Gather(int ItemId) {
  (void)ItemId;
}

void TBeamBearingPage::Scatter(int ItemId) {
  (void)ItemId;
}

void TBeamBearingPage::SetDeadLive(bool DeadLive) {
  (void)DeadLive;
}
