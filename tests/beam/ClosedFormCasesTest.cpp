// Independent closed-form cases: each row's expected values come from textbook beam formulas
// (simply supported, overhanging and cantilever beams), written here as formulas, and the whole
// load list must agree with them to 4 significant figures. Deflections are numerators (EI x
// deflection, kNm3, downward positive).
#include "beam/BeamTestSupport.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace beamtest;
using kvtest::IsNear;

namespace {

struct ClosedFormCase {
  const char* name;
  const char* source;
  float span;
  std::vector<TBeamLoadRec> loads;
  double r1, r2;
  double maxM, maxMAt; // the largest span moment (by absolute value) and where
  double maxV;         // the span shear of largest magnitude, with its sign
  double midDef;       // mid-span deflection numerator (0 for a cantilever-only member)
  std::optional<double> leftTipDef, rightTipDef;
  std::optional<double> rootM; // root moment of the (right) cantilever of a cantilever-only member
};

// Agreement to 4 significant figures: within half a unit of the 4th figure.
testing::Matcher<double> Sig4(double expected) {
  if (expected == 0)
    return IsNear(0, 1e-4);
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 3);
  return IsNear(expected, unit / 2);
}

std::vector<ClosedFormCase> Cases() {
  std::vector<ClosedFormCase> c;
  {
    // w = 12 kN/m on L = 7.5 m.
    const double w = 12, L = 7.5;
    c.push_back({"SimplySupportedUDL",
                 "SS UDL: R = wL/2, M = wL^2/8 at L/2, EId = 5wL^4/384",
                 7.5f,
                 {UDL("12")},
                 w * L / 2,
                 w * L / 2,
                 w * L * L / 8,
                 L / 2,
                 w * L / 2,
                 5 * w * std::pow(L, 4) / 384,
                 {},
                 {},
                 {}});
  }
  {
    // P = 20 kN at a = 3 m on L = 8 m (b = 5 m).
    const double P = 20, a = 3, L = 8, b = L - a;
    c.push_back({"SimplySupportedPointLoad",
                 "SS point load: R1 = Pb/L, M = Pab/L under the load, EId(L/2) = Pa(3L^2-4a^2)/48",
                 8.0f,
                 {PL("20", "3")},
                 P * b / L,
                 P * a / L,
                 P * a * b / L,
                 a,
                 P * b / L,
                 P * a * (3 * L * L - 4 * a * a) / 48,
                 {},
                 {},
                 {}});
  }
  {
    // w = 10 kN/m from 1 m to 4 m on L = 6 m. Mid-span deflection by Macaulay: EIy'' = -M with
    // M = R1 x - w<x-1>^2/2 + w<x-4>^2/2; y(0) = y(L) = 0.
    const double w = 10, L = 6, a = 1, b = 4, W = w * (b - a), R1 = W * (L - (a + b) / 2) / L;
    const double x0 = a + R1 / w;
    auto macaulay4 = [&](double x) { // the double integral of M, without the constants
      auto p = [](double v, int n) { return v > 0 ? std::pow(v, n) : 0.0; };
      return R1 * std::pow(x, 3) / 6 - w * p(x - a, 4) / 24 + w * p(x - b, 4) / 24;
    };
    const double C1 = -macaulay4(L) / L; // EIy = -(macaulay4(x) + C1 x) with y(L) = 0
    const double mid = macaulay4(L / 2) + C1 * L / 2;
    c.push_back({"SimplySupportedPartUDL",
                 "SS part UDL: statics; M max where V = 0; deflection by Macaulay's method",
                 6.0f,
                 {RL("10", "1", "4")},
                 R1,
                 W - R1,
                 R1 * x0 - w * (x0 - a) * (x0 - a) / 2,
                 x0,
                 R1,
                 -mid,
                 {},
                 {},
                 {}});
  }
  {
    // Triangle 0 to w = 9 kN/m over L = 6 m.
    const double w = 9, L = 6, W = w * L / 2;
    c.push_back({"SimplySupportedTriangle",
                 "SS triangular load: R1 = W/3, R2 = 2W/3, M = wL^2/(9 sqrt 3) at L/sqrt 3, "
                 "EId(L/2) = 5wL^4/768",
                 6.0f,
                 {VL("0", "9", "0", "6")},
                 W / 3,
                 2 * W / 3,
                 w * L * L / (9 * std::sqrt(3.0)),
                 L / std::sqrt(3.0),
                 -2 * W / 3,
                 5 * w * std::pow(L, 4) / 768,
                 {},
                 {},
                 {}});
  }
  {
    // Trapezoid 4 to 10 kN/m over L = 5 m: a UDL of 4 plus a triangle of 6.
    const double L = 5, u = 4, t = 6;
    const double R1 = u * L / 2 + t * L / 6, R2 = u * L / 2 + t * L / 3;
    // V = R1 - u x - t x^2/(2L) = 0
    const double k = t / (2 * L), x0 = (-u + std::sqrt(u * u + 4 * k * R1)) / (2 * k);
    const double M = R1 * x0 - u * x0 * x0 / 2 - t * std::pow(x0, 3) / (6 * L);
    c.push_back({"SimplySupportedTrapezoid",
                 "SS trapezoid = UDL + triangle (superposition); EId(L/2) = 5uL^4/384 + 5tL^4/768",
                 5.0f,
                 {VL("4", "10", "0", "5")},
                 R1,
                 R2,
                 M,
                 x0,
                 -R2,
                 5 * u * std::pow(L, 4) / 384 + 5 * t * std::pow(L, 4) / 768,
                 {},
                 {},
                 {}});
  }
  {
    // Overhang: L = 6 m, UDL 10 kN/m on the span, P = 5 kN at the tip of a 2 m right cantilever.
    const double L = 6, c2 = 2, w = 10, P = 5;
    const double R1 = w * L / 2 - P * c2 / L, R2 = w * L / 2 + P * (L + c2) / L;
    const double x0 = R1 / w;
    c.push_back({"OverhangUDLAndTipLoad",
                 "Overhanging beam: statics; tip: -wL^3/24 c + Pc^2(L+c)/3; mid-span: "
                 "5wL^4/384 - PcL^2/16",
                 6.0f,
                 {UDL("10"), PL("5", "8")},
                 R1,
                 R2,
                 R1 * x0 - w * x0 * x0 / 2,
                 x0,
                 R1 - w * L,
                 5 * w * std::pow(L, 4) / 384 - P * c2 * L * L / 16,
                 {},
                 -w * std::pow(L, 3) / 24 * c2 + P * c2 * c2 * (L + c2) / 3,
                 {}});
  }
  {
    // Left cantilever of 1.5 m under 8 kN/m, span 5 m unloaded.
    const double L = 5, a = 1.5, w = 8, W = w * a, M1 = -W * a / 2;
    c.push_back({"LeftCantileverUDL",
                 "Cantilever UDL wa^4/8 plus R1's rotation |M1| L a/3; span: M1 L^2/16",
                 5.0f,
                 {RL("8", "-1.5", "0")},
                 W * (L + a / 2) / L,
                 -W * (a / 2) / L,
                 M1,
                 0,
                 -W,
                 M1 * L * L / 16,
                 w * std::pow(a, 4) / 8 - M1 * L * a / 3,
                 {},
                 {}});
  }
  {
    // UDL 5 kN/m over the whole length of a 6 m span with cantilevers of 1 m and 1.5 m.
    const double L = 6, a = 1, c2 = 1.5, w = 5;
    const double W = w * (L + a + c2), xc = (-a + L + c2) / 2;
    const double R2 = W * xc / L, R1 = W - R2;
    const double M1 = -w * a * a / 2, M2 = -w * c2 * c2 / 2, theta = w * std::pow(L, 3) / 24;
    const double x0 = R1 / w - a; // V = R1 - w (x + a) = 0
    const double Mmax = R1 * x0 - w * (x0 + a) * (x0 + a) / 2;
    c.push_back({"BothCantileversUDL",
                 "Superposition: SS UDL, cantilever UDL wc^4/8, end moments (ML/3 near, ML/6 far)",
                 6.0f,
                 {RL("5", "-1", "7.5")},
                 R1,
                 R2,
                 Mmax,
                 x0,
                 R1 - w * (L + a),
                 5 * w * std::pow(L, 4) / 384 + (M1 + M2) * L * L / 16,
                 w * std::pow(a, 4) / 8 - theta * a - M1 * L * a / 3 - M2 * L * a / 6,
                 w * std::pow(c2, 4) / 8 - theta * c2 - M2 * L * c2 / 3 - M1 * L * c2 / 6,
                 {}});
  }
  {
    const double w = 4, L = 2.5;
    c.push_back({"CantileverUDL",
                 "Cantilever UDL: R = wL, M = -wL^2/2, EId = wL^4/8",
                 0.0f,
                 {RL("4", "0", "2.5")},
                 w * L,
                 0,
                 -w * L * L / 2,
                 0,
                 w * L,
                 0,
                 {},
                 w * std::pow(L, 4) / 8,
                 -w * L * L / 2});
  }
  {
    const double P = 6, L = 3;
    c.push_back({"CantileverTipLoad",
                 "Cantilever tip load: R = P, M = -PL, EId = PL^3/3",
                 0.0f,
                 {PL("6", "3")},
                 P,
                 0,
                 -P * L,
                 0,
                 P,
                 0,
                 {},
                 P * std::pow(L, 3) / 3,
                 -P * L});
  }
  {
    // 0 at the root rising to 6 kN/m at the tip of a 3 m cantilever.
    const double w = 6, L = 3, W = w * L / 2;
    c.push_back({"CantileverTriangleToTip",
                 "Cantilever, load rising to the free end: M = -WL*2/3, EId = 11wL^4/120",
                 0.0f,
                 {VL("0", "6", "0", "3")},
                 W,
                 0,
                 -W * 2 * L / 3,
                 0,
                 W,
                 0,
                 {},
                 11 * w * std::pow(L, 4) / 120,
                 -W * 2 * L / 3});
  }
  return c;
}

class ClosedFormCases : public testing::TestWithParam<ClosedFormCase> {};

TEST_P(ClosedFormCases, LoadListAgreesToFourSignificantFigures) {
  kvtest::ScriptedDialogs dialogs;
  const ClosedFormCase& k = GetParam();
  SCOPED_TRACE(k.source);
  auto list = MakeList(k.span, k.loads);

  EXPECT_THAT(list->GetReactR1(eqNoFactor), Sig4(k.r1)) << "R1";
  EXPECT_THAT(list->GetReactR2(eqNoFactor), Sig4(k.r2)) << "R2";
  EXPECT_THAT(list->R1UnfAllLoads(), Sig4(k.r1)) << "R1 of all loads";
  EXPECT_THAT(list->R2UnfAllLoads(), Sig4(k.r2)) << "R2 of all loads";

  if (k.rootM) {
    EXPECT_THAT(list->RHCantMaxBM().LdValue, Sig4(*k.rootM)) << "root moment";
    EXPECT_THAT(list->RHCantMaxSF().LdValue, Sig4(k.maxV)) << "root shear";
    EXPECT_THAT(list->SpanBMatWhere(eqNoFactor, 0), Sig4(*k.rootM)) << "moment at the root";
  } else {
    const TValPos m = list->GetSpanMaxBMUnf();
    EXPECT_THAT(m.LdValue, Sig4(k.maxM)) << "largest span moment";
    EXPECT_THAT(m.LdPos, IsNear(k.maxMAt, 0.0011)) << "its position";
    EXPECT_THAT(list->GetSpanMaxSF(loMax).LdValue, Sig4(k.maxV)) << "largest span shear";
    EXPECT_THAT(list->SpanDefTotal(), Sig4(k.midDef)) << "mid-span deflection";
  }
  if (k.leftTipDef) {
    EXPECT_THAT(list->LHCantDefTotal(), Sig4(*k.leftTipDef)) << "left tip deflection";
  }
  if (k.rightTipDef) {
    EXPECT_THAT(list->RHCantDefTotal(), Sig4(*k.rightTipDef)) << "right tip deflection";
  }
}

INSTANTIATE_TEST_SUITE_P(Beams, ClosedFormCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ClosedFormCase>& info) {
                           return std::string(info.param.name);
                         });

// Dead and live parts of the same beam give the same reactions as the totals (superposition).
TEST(ClosedFormCases, DeadAndLiveSplitSumsToTheTotal) {
  kvtest::ScriptedDialogs dialogs;
  auto list = MakeList(6.0f, {UDL("4", duDead), UDL("6", duLive), PL("12", "2", duLive)}, true);
  const double R1 = 10 * 6 / 2.0 + 12 * 4 / 6.0, R2 = 10 * 6 / 2.0 + 12 * 2 / 6.0;
  EXPECT_THAT(list->R1UnfAllDeadLoads(), Sig4(12));
  EXPECT_THAT(list->R1UnfEveryLiveLoad(), Sig4(R1 - 12));
  EXPECT_THAT(list->R2UnfEveryLiveLoad(), Sig4(R2 - 12));
  EXPECT_THAT(list->GetReactR1(eqNoFactor), Sig4(R1));
  EXPECT_THAT(list->GetReactR2(eqFactored), Sig4(1.4 * 12 + 1.6 * (R2 - 12)));
}

} // namespace
