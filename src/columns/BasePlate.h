// Slab base plate under a steel column, axial load only, by the effective-area method: the
// factored load spread on the concrete at 0.6 fcu over the section outline grown by a uniform
// projection K, and the plate thickness from the cantilever K at the plate's design strength.
// The routines work on plain values so that the arithmetic can be checked without an item.
#pragma once

#include "projects/ItemTypes.h"

#include <string>
#include <vector>

class TBaseStlSection;

// The outline a plate is grown from (mm): B across the width, D along the depth, T the flange
// and t the web (or the wall of a hollow section).
struct TBasePlateOutline {
  float B = 0;
  float D = 0;
  float T = 0;
  float t = 0;
  bool IsHollow = false;
  bool IsCHS = false;
};

TBasePlateOutline BasePlateOutline(const TBaseStlSection& Sec);

// The projection K in mm that makes the grown outline cover A mm2; never negative.
float BasePlateSolve(const TBasePlateOutline& Sec, double A);
float BasePlateSolve(const TBaseStlSection& Sec, double A);

// BS 5950-1 Table 9 (pyp of a plate) by the thickness the plate would need at 275 N/mm2.
float BasePlatePyp(float t1);

// The load factor on the unfactored total for a base plate in a total-loads project. One rule for
// the design, the editor and every file form: a factor never set (0 or below, or not a number)
// takes the default 1.6, the factor of live load and so the safe side for a load of unknown
// make-up; a set factor outside 1.4 to 1.6 takes the nearer bound.
inline constexpr float DefaultBasePlateFactor = 1.6f;
float BasePlateLoadFactor(float Factor);

// The column's base-plate settings that the calculation reads and raises (mm).
struct TBasePlateSizes {
  float BaseFactor = 0; // load factor with total loads, held to 1.4 .. 1.6
  TConcGrade Basefcu = C1620;
  int BaseB = 0, BaseD = 0, BaseT = 0; // the user's sizes, raised when too small
  int BaseMinB = 0, BaseMinD = 0;
  float BaseMinT = 0; // rounded up to a whole mm at the end
};

// The loads on the base: unfactored dead, live and total, and the factored total (kN).
struct TBasePlateLoads {
  bool DeadLive = false; // the project enters separate dead and live loads
  float DeadUnf = 0, LiveUnf = 0, TotalUnf = 0, TotalFact = 0;
};

struct TBasePlateResult {
  float F = 0;   // factored load on the base, kN
  float A = 0;   // area required, mm2
  float K = 0;   // projection, mm
  float T = 0;   // unrounded minimum thickness, mm
  float pyp = 0; // plate design strength, N/mm2
  std::string ConcName;
};

// The whole calculation: raises the sizes in S and appends the sheet lines to PrintLines and the
// "Use" line to DispLines.
TBasePlateResult BasePlateDesign(const TBasePlateOutline& Sec, const TBasePlateLoads& L,
                                 TBasePlateSizes& S, std::vector<std::string>& PrintLines,
                                 std::vector<std::string>& DispLines);

// The plate to use: the larger of the minimum and the given size each, the minimum thickness
// rounded up ("D x B x T").
std::string BasePlateSizeText(const TBasePlateSizes& S);
