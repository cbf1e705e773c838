// Flitch beam bolting to BS5268-2:2002 Annex G.
#include "design/FlitchBolts.h"

#include "design/BaseSteelSec.h"
#include "design/DesignNumbers.h"
#include "design/TimberBeamLines.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cmath>

using timlines::Keep;

namespace {

// A whole number stays as it is and any excess adds a bolt: 2.0 gives 2, 2.01 gives 3.
int RoundUp(float x) {
  return static_cast<int>(std::ceil(x));
}

} // namespace

// Works in one pass: material values first, then the four capacities, the least of them as F, and
// from F the bolt counts and the pattern. For 16 mm bolts, B = 100, t = 10, K3 = 1, a softwood and
// no density given, G7 is about 7.38, G8 40, G9 7.22 and G10 10.20 kN, so G9 governs.
TFlitchBolts FlitchBoltDesign(const TFlitchBoltInput& In) {
  TFlitchBolts R;
  constexpr float beta = 1.0F; // ratio of the embedding strengths of the members
  constexpr float Ka = 1.0F;
  // Held as a float so that the cube for My and the products below are not worked in integers.
  const auto d = static_cast<float>(In.d);
  // Annex G: duration coefficient and divisor by the load-duration factor.
  if (In.K3 >= 1.49F && In.K3 <= 1.51F) {
    R.c = 0.057F;
    R.Gamma = 1400;
  } else if (In.K3 >= 1.24F && In.K3 <= 1.26F) {
    R.c = 0.05F;
    R.Gamma = 1400;
  } else {
    R.c = 0.038F;
    R.Gamma = 1350;
  }
  R.DensityGiven = In.CharDensity != 0;
  R.rhoK = R.DensityGiven ? static_cast<float>(In.CharDensity) : 310.0F;
  R.My = 48.0F * d * d * d; // yield moment of a 4.6 bolt
  R.fh0 = (1 - 0.01F * d) * R.c * R.rhoK * Ka;
  // A larger K90 lowers fh1 and with it the timber capacities: a 16 mm bolt gets 1.59 in softwood
  // and 1.14 in hardwood.
  R.K90 = In.K9Four > 1.2F ? 0.015F * d + 1.35F : 0.015F * d + 0.9F; // softwood / hardwood
  R.fh1 = R.fh0 / R.K90;
  // In.B is both timbers together, while G9 needs the thickness of one.
  const float half = In.B / 2;
  R.G7 = R.fh1 * In.B * d / R.Gamma;
  R.G8 = d * In.t * 250 / 1000; // bearing on the flitch plate
  R.G9 =
      (2 * 1.1F / R.Gamma) * (R.fh1 * half * d / (2 + beta)) *
      (std::sqrt(2 * beta * (1 + beta) + 4 * beta * (2 + beta) * R.My / (R.fh1 * d * half * half)) -
       beta);
  R.G10 = (2 * 1.1F / R.Gamma) * std::sqrt(2 * beta / (1 + beta)) * std::sqrt(2 * R.My * R.fh1 * d);

  R.F = R.G7;
  R.Label = "BS5268 eq. G.7 - limiting value)";
  // Starts from G7 and replaces value and label together, so the label names the equation F came
  // from. On a tie the earlier equation stays.
  const auto take = [&R](float v, const char* label) {
    if (v < R.F || std::isnan(v) || std::isnan(R.F)) {
      R.F = v;
      R.Label = label;
    }
  };
  take(R.G8, "bearing capacity of flitch plate; BS5268 eq. G.7,9 & 10 also checked]");
  take(R.G9, "BS5268 G3 eq.(G.9) - limiting value]");
  take(R.G10, "BS5268 G3 eq.(G.10) - limiting value]");

  // A capacity that is not positive carries no load: no count can be given for it.
  if (R.F > 0) {
    R.n1 = In.rS * In.R1 / R.F;
    R.n2 = In.rS * In.R2 / R.F;
  }
  R.Count1 = RoundUp(R.n1);
  R.Count2 = RoundUp(R.n2);
  // Rounds the sum, not the two rounded counts: n1 = n2 = 1.2 gives 2 bolts at each end but N = 3.
  R.N = RoundUp(R.n1 + R.n2);
  // N bolts divide the span into N + 1 gaps, in metres. A 4 m span with N = 3 has 1 m gaps, so a
  // pattern is recommended, at 2.5 times the depth: 500 mm for D = 200, held at 600 from D = 240
  // up.
  if (In.Span / static_cast<float>(R.N + 1) > 0.65F) {
    R.Pattern = true;
    R.Spacing = std::min(static_cast<int>(std::trunc(2.5F * In.D)), 600);
  }
  return R;
}

// Designs nothing itself: In must be the input R was worked out from, or the printed sums will not
// agree with their results.
std::vector<std::string> FlitchBoltLines(const TFlitchBoltInput& In, const TFlitchBolts& R) {
  const auto S3 = [](double x) { return GradedNumberText(x); };
  std::vector<std::string> P;
  P.push_back(Keep(6) + "<e>Bolting");
  P.emplace_back();
  P.emplace_back("Bolt numbers are calculated assuming worst case load on flitch plate");
  P.emplace_back();
  P.push_back("Load capacity per bolt in double shear = " + S3(R.F) + "kN  <r> [" + R.Label);
  P.emplace_back();
  P.push_back("<n>(G.7): " + S3(R.G7) + "kN;  (G.8): " + S3(R.G8) + "kN;  " + "(G.9): " + S3(R.G9) +
              "kN;  (G.10): " + S3(R.G10) + "kN");
  P.emplace_back();
  // The 1.0 for beta and Ka is written out here, apart from the constants in FlitchBoltDesign;
  // change them together.
  P.push_back("<n>F<\\>d</>=" + FloatStrFixed(R.Gamma, 0, false) +
              "; M<\\>y,d</>=" + WholeNumberText(R.My) + "Nmm;" + " p<\\>k</>" +
              (R.DensityGiven ? "=" : " taken as ") + FloatStrFixed(R.rhoK, 0, false) + "kg/m<3>;" +
              " K<\\>90</>=" + S3(R.K90) + "; f<\\>h,0,d</>=" + Graded4NumberText(R.fh0) +
              "; f<\\>h,1,d</>=" + Graded4NumberText(R.fh1) + "; <*>B<n> and K<\\>a</> taken as " +
              FloatStrFixed(1.0, 1, false));
  P.emplace_back();
  P.push_back(Keep(2) + "R1 (" + S3(In.R1) + "kN): Required number of bolts = " + S3(In.rS) +
              " x " + S3(In.R1) + "/" + S3(R.F) + " = " + FloatStrFixed(R.n1, 2, false) + " i.e. " +
              std::to_string(R.Count1) + " bolt" + (R.n1 > 1 ? "s" : "") + " min.");
  P.push_back("R2 (" + S3(In.R2) + "kN): Required number of bolts = " + S3(In.rS) + " x " +
              S3(In.R2) + "/" + S3(R.F) + " = " + FloatStrFixed(R.n2, 2, false) + " i.e. " +
              std::to_string(R.Count2) + " bolt" + (R.n2 > 1.00001F ? "s" : "") + " min.");
  P.emplace_back();
  P.push_back("For load transference a minimum of " + std::to_string(R.N) + " bolt" +
              (R.N == 1 ? " is" : "s are") + " also required across the span");
  // The offset is only reported here; no capacity or count depends on it.
  if (R.Pattern) {
    P.emplace_back();
    P.push_back("<I><@>Recommended bolting pattern across span: Bolts at max " +
                std::to_string(R.Spacing) + " mm max c/s, alternately set " +
                std::to_string(In.Offset) + "mm above and below centre line of beam " +
                "with an additional centred bolt at each significant point load position.");
  }
  return P;
}
