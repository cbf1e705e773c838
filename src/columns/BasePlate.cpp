// Base plate of a steel column by the effective-area method: the outline of the section grown by
// K carries the factored load at 0.6 fcu, and t = K sqrt(3 x 0.6 fcu / pyp).
#include "columns/BasePlate.h"

#include "beam/SingleText.h"
#include "design/BaseSteelSec.h"
#include "design/DataBearings.h"
#include "design/SheetNumbers.h"
#include "foundation/StrUtils.h"
#include "projects/SteelFuncs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// K of the full rectangle (B + 2K)(D + 2K) = A.
double RectangleK(double B, double D, double A) {
  const double a = 2 * B + 2 * D;
  const double s = std::sqrt(a * a - 16 * (B * D - A));
  return s > a ? (s - a) / 8 : 0;
}

// A whole number of mm at or above x; 0 for a value that is not a number.
int CeilMm(double x) {
  return std::isfinite(x) ? static_cast<int>(std::ceil(x)) : 0;
}

std::string Fixed(double x, int Decimals) {
  return FloatStrFixed(DecimalOfSingle(x), Decimals, false);
}

} // namespace

TBasePlateOutline BasePlateOutline(const TBaseStlSection& Sec) {
  return {Sec.Width, Sec.Depth, Sec.FlangeT, Sec.WebT, Sec.IsHollow(), Sec.IsCHS()};
}

float BasePlateSolve(const TBaseStlSection& Sec, double A) {
  return BasePlateSolve(BasePlateOutline(Sec), A);
}

float BasePlateSolve(const TBasePlateOutline& Sec, double A) {
  const double B = Sec.B, D = Sec.D, T = Sec.T, t = Sec.t;
  double K = 0;
  if (Sec.IsHollow) {
    // A band of width t + 2K along the wall's centre line: its area is p (t + 2K) as long as the
    // projections from opposite walls do not meet inside, that is while 2K <= the clear inside
    // width. Beyond that the overlap would be counted twice, and the plate is the full outline.
    const double p = Sec.IsCHS ? (B - t) * std::numbers::pi : 2 * B + 2 * D - 4 * t;
    K = (A - p * t) / (2 * p);
    const double clear = (Sec.IsCHS ? B : std::min(B, D)) - 2 * t;
    if (!(2 * K <= clear)) {
      K = Sec.IsCHS ? std::sqrt(A / std::numbers::pi) - B / 2 : RectangleK(B, D, A);
    }
  } else {
    // Two flanges and a web grown by K: outline + a K + 4K^2 = A with a = 4B + 2D - 2t, valid
    // while the projections between the flanges do not meet (2K <= D - 2T).
    const double a = 4 * B + 2 * D - 2 * t;
    const double s = std::sqrt(a * a - 16 * (D * t + 2 * B * T - 2 * T * t - A));
    K = s > a ? (s - a) / 8 : 0;
    if (!(2 * K <= D - 2 * T)) {
      K = RectangleK(B, D, A);
    }
  }
  return K > 0 ? static_cast<float>(K) : 0.0f;
}

float BasePlatePyp(float t1) {
  // BS 5950-1 Table 9, S275 plate: design strength by thickness.
  if (t1 <= 16)
    return 275;
  if (t1 <= 40)
    return 265;
  if (t1 <= 63)
    return 255;
  if (t1 <= 80)
    return 245;
  if (t1 <= 100)
    return 235;
  return 225;
}

std::string BasePlateSizeText(const TBasePlateSizes& S) {
  return std::to_string(std::max(S.BaseD, S.BaseMinD)) + " x " +
         std::to_string(std::max(S.BaseB, S.BaseMinB)) + " x " +
         std::to_string(std::max(CeilMm(S.BaseMinT), S.BaseT));
}

float BasePlateLoadFactor(float Factor) {
  if (!(Factor > 0))
    return DefaultBasePlateFactor;
  return std::clamp(Factor, 1.4f, 1.6f);
}

TBasePlateResult BasePlateDesign(const TBasePlateOutline& Sec, const TBasePlateLoads& L,
                                 TBasePlateSizes& S, std::vector<std::string>& PrintLines,
                                 std::vector<std::string>& DispLines) {
  TBasePlateResult r;
  S.BaseMinB = CeilMm(Sec.B);
  S.BaseMinD = CeilMm(Sec.D);
  PrintLines.push_back("<½>");
  PrintLines.push_back("<e>Baseplate calculation <n> (considering axial load only)");
  PrintLines.push_back("");

  if (L.DeadLive) {
    r.F = L.TotalFact;
    const int n = DecimalsForMagnitude(r.F);
    // The loads are shown to F's decimals where the line then still works out to F, else with as
    // many more (up to 3) as it takes: "1.4 x 58 + 1.6 x 30 = 130" is 129.2 to anyone checking.
    int m = n;
    const auto worksOut = [&](int Decimals) {
      const double scale = std::pow(10.0, Decimals);
      const double dead = std::round(L.DeadUnf * scale) / scale;
      const double live = std::round(L.LiveUnf * scale) / scale;
      return Fixed(static_cast<float>(1.4 * dead + 1.6 * live), n) == Fixed(r.F, n);
    };
    while (m < 3 && !worksOut(m))
      ++m;
    PrintLines.push_back("Factored load on base = " + Fixed(1.4, 1) + " x " + Fixed(L.DeadUnf, m) +
                         " + " + Fixed(1.6, 1) + " x " + Fixed(L.LiveUnf, m) + " = " +
                         Fixed(r.F, n) + " kN");
  } else {
    S.BaseFactor = BasePlateLoadFactor(S.BaseFactor);
    r.F = L.TotalUnf * S.BaseFactor;
    // The factor as designed: the editor's split gives a third decimal (67 % live is 1.534), and
    // the sheet's product must be the factor it prints times the load.
    PrintLines.push_back("Factor load by " + LoadFactorShown(S.BaseFactor) +
                         "  (user selected value):" + "  factored load on base = " +
                         Fixed(r.F, DecimalsForMagnitude(r.F)) + " kN");
  }

  const int fcu = ConcGradeFcu(S.Basefcu);
  r.ConcName = std::string(ConcGradeName(S.Basefcu));
  r.A = static_cast<float>(static_cast<double>(r.F) * 1000 / (0.6 * fcu));
  r.K = BasePlateSolve(Sec, r.A);
  if (!(r.K <= 0)) {
    S.BaseMinB = CeilMm(2 * static_cast<double>(r.K) + Sec.B);
    S.BaseMinD = CeilMm(2 * static_cast<double>(r.K) + Sec.D);
  }
  PrintLines.push_back("");
  PrintLines.push_back("Concrete strength, f<\\>cu</> = " + std::to_string(fcu) + " N/mm<2>  (" +
                       r.ConcName + ")");
  PrintLines.push_back("");
  PrintLines.push_back(ScreenDecimals("Minimum area required = F<\\>c</>/0.6f<\\>cu</> = ") +
                       FloatStrTrim(DecimalOfSingle(r.F), 2, false) + " x 1000/(" + Fixed(0.6, 1) +
                       " x " + std::to_string(fcu) + ") = " + GradedNumberText(r.A) + "mm<2>");
  PrintLines.push_back("");
  PrintLines.push_back("K (min reqd proj) = " + GradedNumberText(r.K) +
                       "mm    Minimum base plate size = " + std::to_string(S.BaseMinD) + " x " +
                       std::to_string(S.BaseMinB) + "mm");

  // Plate as a cantilever of length K under 0.6 fcu: t = K sqrt(3 w / pyp), w = 0.6 fcu. The band
  // of pyp is first read from the thickness needed at 275 N/mm2.
  const auto needed = [&](float pyp) {
    return static_cast<float>(r.K * std::sqrt(fcu * 1.8 / static_cast<double>(pyp)));
  };
  const double t1 = r.K * std::sqrt(fcu * 1.8 / 275.0);
  r.pyp = BasePlatePyp(static_cast<float>(t1));
  r.T = needed(r.pyp);
  // A thicker plate is weaker: the plate that is used must carry the load at its own band, so a
  // plate that falls into a lower band than the one it was sized in is sized again in that band.
  for (;;) {
    const float minT = static_cast<float>(CeilMm(r.T));
    const float used = (minT > static_cast<float>(S.BaseT) || S.BaseT <= 0)
                           ? StdPlateThickness(minT)
                           : static_cast<float>(S.BaseT);
    const float pyp = BasePlatePyp(used);
    if (!(pyp < r.pyp) || !(used < needed(pyp)))
      break;
    r.pyp = pyp;
    r.T = needed(pyp);
  }
  S.BaseMinT = r.T;
  PrintLines.push_back("");
  PrintLines.push_back(
      std::string("\x1f\x03") +
      ScreenDecimals("Minimum thickness = K <`>(3 x 0.6.f<\\>cu</>/p<\\>yp</>) = ") +
      GradedNumberText(r.T) + "mm    (p<\\>yp</> = " + Fixed(r.pyp, 0) + "N/mm<2>)");
  S.BaseMinT = static_cast<float>(CeilMm(S.BaseMinT));

  if (S.BaseB < S.BaseMinB)
    S.BaseB = RoundUpPlateDim(S.BaseMinB);
  if (S.BaseD < S.BaseMinD)
    S.BaseD = RoundUpPlateDim(S.BaseMinD);
  if (S.BaseMinT > static_cast<float>(S.BaseT) || S.BaseT <= 0)
    S.BaseT = static_cast<int>(StdPlateThickness(S.BaseMinT));

  const std::string use = "Use " + BasePlateSizeText(S) + "mm base plate";
  for (auto* lines : {&PrintLines, &DispLines}) {
    lines->push_back("");
    lines->push_back(use);
  }
  return r;
}
