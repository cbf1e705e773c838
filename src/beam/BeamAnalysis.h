// The analysis page of a designed beam: moment, bending stress, shear, shear stress and
// deflection at 21 points of the span and at both ends of each cantilever. The span deflection
// profile comes from integrating the bending-moment diagram, because the load list gives
// closed-form deflections only at mid-span and at the cantilever tips.
#pragma once

#include "projects/ItemBase.h"
#include "projects/ItemTypes.h"

#include <array>
#include <string>

class TBeamLoadList;

// Deflection x EI (kN m3, downwards positive) at x = L i / 20, i = 0 to 20, unfactored.
using TDeflProfile = std::array<float, 21>;

// The profile for one live-load arrangement and set of durations: 120 trapezoidal strips of the
// moment diagram, the slope at R1 from zero deflection at R2, and the rounding residual spread
// along the span. Single precision throughout.
void SpanDeflections(TBeamLoadList& Loads, TLiveOn LL, TLoadDurs LdDurs, TDeflProfile& Defl);

// 2 when |v| <= 100, 1 when |v| <= 1000, else 0 (also 0 for not a number).
int AnalysisDecimals(float v);

// The analysis page of a member with section block Blk. Location is the text shown after
// "Beam: ". DeadLive: loads entered as dead and live.
TStrings AnalysisTable(TBeamLoadList& Loads, const std::string& Location, const ABlock& Blk,
                       bool DeadLive);
