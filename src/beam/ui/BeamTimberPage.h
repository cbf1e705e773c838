// The timber design page of the beam editor: the design settings of the beam's timber member
// (sizes, deflection limits, members, solid grade or glulam, wet exposure, E value, load duration,
// flitch plate and bolts, live-load class, flag level, details and notes).
#pragma once

#include "beam/ui/BeamEditPage.h"

class TBeamTimberPage : public TBeamEditPage {
  Q_OBJECT

public:
  explicit TBeamTimberPage(QWidget* Parent = nullptr);

  void Gather(int ItemId) override;
  void Scatter(int ItemId) override;
  void SetDeadLive(bool DeadLive) override;
};
