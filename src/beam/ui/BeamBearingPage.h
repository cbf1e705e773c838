// A bearing page of the beam editor: the bearings at the two ends of the beam's steel member or
// of its timber member (none, user defined, padstone or steel bearing plate on masonry), the
// reactions, the sizes the bearing design requires and the additional loads on each bearing.
#pragma once

#include "beam/ui/BeamEditPage.h"

class TBeamBearingPage : public TBeamEditPage {
  Q_OBJECT

public:
  TBeamBearingPage(bool Timber, QWidget* Parent = nullptr);

  void Gather(int ItemId) override;
  void Scatter(int ItemId) override;
  void SetDeadLive(bool DeadLive) override;

private:
  bool fTimber;
};
