// The timber design page of the beam editor: see BeamTimberPage.h.
#include "beam/ui/BeamTimberPage.h"

TBeamTimberPage::TBeamTimberPage(QWidget* Parent) : TBeamEditPage(Parent) {
  setObjectName("Page3");
}

void TBeamTimberPage::Gather(int ItemId) {
  (void)ItemId;
}

void TBeamTimberPage::Scatter(int ItemId) {
  (void)ItemId;
}

void TBeamTimberPage::SetDeadLive(bool DeadLive) {
  (void)DeadLive;
}
