// The steel design page of the beam editor: the design settings of the beam's steel member
// (width limits, effective lengths, deflection limits, members side by side, the section to check
// or the order of the automatic choice, the section classes it may use, table, grade, details,
// flag level and notes).
#pragma once

#include "beam/ui/BeamEditPage.h"

class TBeamSteelPage : public TBeamEditPage {
  Q_OBJECT

public:
  explicit TBeamSteelPage(QWidget* Parent = nullptr);

  void Gather(int ItemId) override;
  void Scatter(int ItemId) override;
};
