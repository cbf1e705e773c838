// Hand checks of the figures an engineer signs on a beam's loads sheet and summary. Each case is
// worked from first principles beside it: statics for the reactions, V = 0 for the position of
// the largest moment, Macaulay's method and the standard overhang formulas for the deflections
// (written as EI x deflection, kNm3, shown on the sheet as "x 10^8/EI" mm with E in N/mm2 and I
// in cm4), and the partial load factors 1.4 dead and 1.6 imposed (BS 5950-1 table 2), imposed
// load taken only where it makes the reaction worse and dead load on the relieving cantilever at
// 1.0. The expected lines are built from these hand figures with the sheet's number of decimals.
#include "BeamItemSupport.h"
#include "beam/BeamAnalysis.h"
#include "foundation/StrUtils.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

using namespace beamtest;
using kvtest::IsNear;
using testing::Contains;

const std::string Per108 = " x 10<8>/EI";
const std::string EIUnits = " <n>(E in N/mm<2>, I in cm<4>)";

std::string F(double v, int dec) {
  return FloatStrFixed(v, dec, false);
}
std::string G(double v, int dec) {
  return FloatStrFixed(v, dec, true);
}

// The reactions line of the summary block.
std::string SummaryReactions(double r1, double r1f, double r2, double r2f) {
  return "<!>Reactions (unfactored/factored):  R1: " + F(r1, 2) + "/" + F(r1f, 2) +
         " kN; R2: " + F(r2, 2) + "/" + F(r2f, 2) + " kN";
}

class BeamHandChecks : public BeamItemTest {
protected:
  TStrings Summary(TBeam* b) {
    TStrings s;
    b->AddSummaryLines(s);
    if (!s.empty())
      s[0].erase(0, 2); // the keep-together prefix
    return s;
  }
};

// Span 6 m with a 1.6 m left and a 1.8 m right cantilever (dead and live entry): dead UDL
// w = 1.5 kN/m on the span, imposed P1 = 20 kN at the left tip and P2 = 4 kN at the right tip.
TEST_F(BeamHandChecks, CantileverEachEndWithATipLoad) {
  PrjInfo.LoadEntry = leDeadLive;
  const double L = 6, w = 1.5, P1 = 20, c1 = 1.6, P2 = 4, c2 = 1.8;
  TBeam* b = AddBeam(whLdOnlyBeam, 6,
                     {UDL("1.5", duDead), PL("20", "-1.6", duLive), PL("4", "7.8", duLive)});
  const TStrings page = b->GetPrintLines(2);

  // Reaction parts by statics: the UDL wL/2 at each end; P1 gives R1 = P1 (L + c1) / L and
  // R2 = -P1 c1 / L; P2 gives R1 = -P2 c2 / L and R2 = P2 (L + c2) / L.
  const double u = w * L / 2;
  const double r1P1 = P1 * (L + c1) / L, r2P1 = -P1 * c1 / L;
  const double r1P2 = -P2 * c2 / L, r2P2 = P2 * (L + c2) / L;
  // Largest reactions: imposed load only where it adds.
  const double R1 = u + r1P1, R2 = u + r2P2; // 29.83, 9.70
  EXPECT_THAT(page, Contains("<!>R1: DL+LL on LH cant and span, DL on RH cant<!>" + F(R1, 2)));
  EXPECT_THAT(page, Contains("<!>R2: DL+LL on span and RH cant, DL on LH cant<!><!>" + F(R2, 2)));
  // All loads at once: R1 = 28.63, R2 = 4.37, total wL + P1 + P2 = 33.0 (one decimal: the
  // larger reaction is above 25).
  EXPECT_THAT(page, Contains("<!><!><e>" + F(w * L + P1 + P2, 1) +
                             " kN<->  Total load (unfactored, all loads applied): <!><e><O>" +
                             F(u + r1P1 + r1P2, 2) + "<o><!><O>" + F(u + r2P1 + r2P2, 2) +
                             "<o><!><-><O>" + F(5 * w * std::pow(L, 4) / 384, 1) + "<o>"));
  EXPECT_THAT(page, Contains("<!>Live/Variable (unfactored):<!>" + F(P1 + P2, 1) + " kN<!>" +
                             F(r1P1 + r1P2, 2) + "<!>" + F(r2P1 + r2P2, 2) + "<!><->" + F(0, 1)));
  // Uplift: dead load alone on the span and imposed load on the one cantilever. At R1 the
  // right tip load lifts: u + r1P2 = 3.30 > 0. At R2 the left tip load lifts: u + r2P1 = -0.83.
  EXPECT_THAT(page, Contains("  DL on span + LH cant; DL+LL on RH cantilever<!><!>  " +
                             F(u + r1P2, 2) + "<!>OK"));
  EXPECT_THAT(page, Contains("  DL on span + RH cant; DL+LL on LH cantilever<!><!>  <e>N.B.-><!>" +
                             F(u + r2P1, 2)));

  // Span: only the dead UDL sags it (imposed cantilever loads left off): wL^2/8 = 6.75 kNm at
  // mid-span; the roots hog more, so the sheet warns.
  EXPECT_THAT(page, Contains("<e>Span:<-><!>Maximum B.M. =<!>" + G(w * L * L / 8, 2) + " kNm at " +
                             F(L / 2, 2) + " m. from R1 (unfactored)<n> (Cant LLs ignored)"));
  EXPECT_THAT(page, Contains("<!><n>N.B. Span B.M.<!>may be greater if span unloaded and "
                             "cantilevers loaded"));
  // Roots: M = -P c, V = -P1 to the left of R1 and +P2 to the right of R2.
  EXPECT_THAT(page, Contains("<e>LH cantilever:<-><!>B.M. at root =<!>" + G(-P1 * c1, 1) +
                             " kNm (unfactored)"));
  EXPECT_THAT(page, Contains("<!>S.F. at root =<!>" + G(-P1, 1) + " kN (unfactored)"));
  EXPECT_THAT(page, Contains("<e>RH cantilever:<-><!>B.M. at root =<!>" + G(-P2 * c2, 2) +
                             " kNm (unfactored)"));
  EXPECT_THAT(page, Contains("<!>S.F. at root =<!>" + G(P2, 2) + " kN (unfactored)"));

  // Tip deflections x EI. The dead UDL turns each support by wL^3/24 and lifts a tip c by
  // c wL^3/24. A tip load P on its own cantilever: P c^2 (L + c) / 3 down. The other
  // cantilever's root moment M turns the far support by M L / 6, lowering this tip by c M L / 6.
  const double theta = w * std::pow(L, 3) / 24;
  const double lDead = -c1 * theta;                                          // -21.6
  const double lLive = P1 * c1 * c1 * (L + c1) / 3 + c1 * (P2 * c2) * L / 6; // 141.2
  const double rDead = -c2 * theta;                                          // -24.3
  const double rLive = P2 * c2 * c2 * (L + c2) / 3 + c2 * (P1 * c1) * L / 6; // 91.3
  // No decimals above 100, one above 25.
  EXPECT_THAT(page, Contains("<!>End deflections: Dead =<!>" + F(lDead, 0) + Per108 + EIUnits));
  EXPECT_THAT(page, Contains("<!>Live =<!>" + F(lLive, 0) + Per108 +
                             "<n> (Live loads on cantilevers only)"));
  EXPECT_THAT(page, Contains("<!>Total =<!>" + F(lDead + lLive, 0) + Per108));
  EXPECT_THAT(page, Contains("<!>End deflections: Dead =<!>" + F(rDead, 1) + Per108));
  EXPECT_THAT(page, Contains("<!>Live =<!>" + F(rLive, 1) + Per108));
  EXPECT_THAT(page, Contains("<!>Total =<!>" + F(rDead + rLive, 1) + Per108));

  // Factored: 1.4 dead + 1.6 imposed where adverse; for R1 nothing else adds, for R2 likewise.
  const TStrings summary = Summary(b);
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[1], "<!>Span: 6.0 m. + " + F(c1, 2) + " m. LH cantilever + " + F(c2, 2) +
                            " m. RH cantilever");
  EXPECT_EQ(summary[2], SummaryReactions(R1, 1.4 * u + 1.6 * r1P1, R2, 1.4 * u + 1.6 * r2P2));

  // The analysis page of a section with I = 1000 cm4 (E = 205000 N/mm2): EI = 2050 kNm2, so a
  // deflection in mm is 1000 x (EI x deflection) / 2050.
  const double EI = 205000.0 * 1000 / 1e5;
  const ABlock blk{500, 2000, static_cast<float>(EI), false};
  const TStrings t = AnalysisTable(b->Loads(), "B1", blk, true);
  auto block = [&t](const char* title) {
    const auto it = std::find(t.begin(), t.end(), title);
    return it == t.end() ? std::vector<std::string>{} : std::vector<std::string>{it + 3, it + 5};
  };
  const auto left = block("<e><!>Cantilever extension of beam before R1");
  const auto right = block("<e><!>Cantilever extension of beam beyond R2");
  ASSERT_EQ(left.size(), 2u);
  ASSERT_EQ(right.size(), 2u);
  const auto lRoot = RowNumbers(left[0]), lTip = RowNumbers(left[1]);
  const auto rRoot = RowNumbers(right[0]), rTip = RowNumbers(right[1]);
  ASSERT_EQ(lTip.size(), 8u);
  ASSERT_EQ(rTip.size(), 8u);
  // Roots, just outside the supports: M = -P c, V = -P1 and +P2 (2 decimals).
  EXPECT_THAT(lRoot[1], IsNear(-P1 * c1, 0.005));
  EXPECT_THAT(lRoot[3], IsNear(-P1, 0.005));
  EXPECT_THAT(rRoot[1], IsNear(-P2 * c2, 0.005));
  EXPECT_THAT(rRoot[3], IsNear(P2, 0.005));
  // Tips (mm, 1 decimal): dead, live, total.
  const double mm = 1000 / EI;
  EXPECT_THAT(lTip[5], IsNear(lDead * mm, 0.051));
  EXPECT_THAT(lTip[6], IsNear(lLive * mm, 0.051));
  EXPECT_THAT(lTip[7], IsNear((lDead + lLive) * mm, 0.051));
  EXPECT_THAT(rTip[5], IsNear(rDead * mm, 0.051));
  EXPECT_THAT(rTip[6], IsNear(rLive * mm, 0.051));
  EXPECT_THAT(rTip[7], IsNear((rDead + rLive) * mm, 0.051));
  // Mid-span: 5wL^4/384 of the dead UDL; no imposed load on the span.
  const auto mid = std::find_if(t.begin(), t.end(), [](const std::string& l) {
    return l.rfind("<!>" + F(3, 3) + "<!>", 0) == 0;
  });
  ASSERT_NE(mid, t.end());
  const auto m = RowNumbers(*mid);
  ASSERT_EQ(m.size(), 8u);
  EXPECT_THAT(m[5], IsNear(5 * w * std::pow(L, 4) / 384 * mm, 0.051));
  EXPECT_THAT(m[6], IsNear(0, 0.051));
  EXPECT_THAT(m[7], IsNear(5 * w * std::pow(L, 4) / 384 * mm, 0.051));
}

// A triangular load over part of a 6 m span (totals entry): 0 at x = 2 m rising to 12 kN/m at
// x = 5 m.
TEST_F(BeamHandChecks, PartVaryingLoadMaximumMomentAndDeflection) {
  const double L = 6, a = 2, e = 5, we = 12, k = we / (e - a); // intensity k (x - a)
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {VL("0", "12", "2", "5")});
  const TStrings page = b->GetPrintLines(2);

  // W = 18 kN at a + 2(e - a)/3 = 4 m: R1 = 6, R2 = 12.
  const double W = we * (e - a) / 2, xc = a + 2 * (e - a) / 3;
  const double R1 = W * (L - xc) / L, R2 = W - R1;
  // V(x) = R1 - k (x - a)^2 / 2 = 0 at x0 = a + sqrt(2 R1 / k) = 3.732 m;
  // M(x0) = R1 x0 - k (x0 - a)^3 / 6 = 18.93 kNm.
  const double x0 = a + std::sqrt(2 * R1 / k);
  const double M0 = R1 * x0 - k * std::pow(x0 - a, 3) / 6;
  // Macaulay: EI y = F(L) x / L - F(x) (downwards), with
  // F(x) = R1 x^3/6 - k <x-a>^5/120 + k <x-e>^5/120 + we <x-e>^4/24; at x = L/2: 64.23.
  auto p = [](double v, int n) { return v > 0 ? std::pow(v, n) : 0.0; };
  auto Fm = [&](double x) {
    return R1 * std::pow(x, 3) / 6 - k * p(x - a, 5) / 120 + k * p(x - e, 5) / 120 +
           we * p(x - e, 4) / 24;
  };
  const double mid = Fm(L) / 2 - Fm(L / 2);

  EXPECT_THAT(page, Contains("V<!>T<!><!>0<!>2<!>12<!>5<!>" + F(R1, 2) + "<!>" + F(R2, 2) + "<!>" +
                             F(mid, 1)));
  EXPECT_THAT(page,
              Contains("Maximum B.M. = " + G(M0, 2) + " kNm (unfactored (all loads applied)) at " +
                       F(x0, 2) + " m. from R1"));
  EXPECT_THAT(page, Contains("Maximum S.F. = " + G(-R2, 2) + " kN (unfactored) at R2"));
  EXPECT_THAT(page, Contains("Total mid-span deflection:<<> <>>" + F(mid, 1) + Per108 + EIUnits));
  // Totals entry: the summary's factored reaction takes the imposed factor on the whole load.
  const TStrings summary = Summary(b);
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[2], SummaryReactions(R1, 1.6 * R1, R2, 1.6 * R2));
}

// Span 5 m (dead and live entry): dead UDL 3 kN/m and an imposed 26 kN at 1.83 m, a position
// off the 1/120 grid of the search.
TEST_F(BeamHandChecks, MaximumMomentUnderAPointLoad) {
  PrjInfo.LoadEntry = leDeadLive;
  const double L = 5, w = 3, P = 26, a = 1.83;
  TBeam* b = AddBeam(whLdOnlyBeam, 5, {UDL("3", duDead), PL("26", "1.83", duLive)});
  const TStrings page = b->GetPrintLines(2);

  const double R1d = w * L / 2, R1l = P * (L - a) / L, R2l = P * a / L;
  // V just left of the load R1 - wa = 18.49 > 0, just right 18.49 - P < 0: the largest moment
  // is under the load, R1 a - w a^2 / 2 = 38.87 kNm (one decimal: mean of M and V above 25).
  const double R1 = R1d + R1l, R2 = R1d + R2l;
  const double M = R1 * a - w * a * a / 2;
  EXPECT_THAT(page, Contains("Maximum B.M. = " + G(M, 1) + " kNm (unfactored) at " + F(a, 2) +
                             " m. from R1"));
  EXPECT_THAT(page, Contains("Maximum S.F. = " + G(R1, 1) + " kN (unfactored) at R1"));
  // Mid-span x EI: dead 5wL^4/384 = 24.41; imposed P a (3L^2 - 4a^2) / 48 = 61.07 (a < L/2).
  const double dDead = 5 * w * std::pow(L, 4) / 384;
  const double dLive = P * a * (3 * L * L - 4 * a * a) / 48;
  EXPECT_THAT(page,
              Contains("Mid-span deflections: Dead:<<> <>>" + G(dDead, 1) + Per108 + EIUnits));
  EXPECT_THAT(page, Contains("<!>Live:<!>" + G(dLive, 1) + Per108));
  EXPECT_THAT(page, Contains("<!>Total:<!>" + G(dDead + dLive, 1) + Per108));
  const TStrings summary = Summary(b);
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[2],
            SummaryReactions(R1, 1.4 * R1d + 1.6 * R1l, R2, 1.4 * R1d + 1.6 * R2l)); // 36.87, 25.73
}

// Totals entry, span 5 m: UDL 2 kN/m on the span, a triangular load on a 2 m left cantilever
// rising from 0 at the tip to 6 kN/m at R1, and 3 kN at the tip of a 1.2 m right cantilever.
TEST_F(BeamHandChecks, TotalsEntryWithBothCantilevers) {
  const double L = 5, w = 2, c1 = 2, wr = 6, c2 = 1.2, P = 3;
  TBeam* b = AddBeam(whLdOnlyBeam, 5, {UDL("2"), VL("0", "6", "-2", "0"), PL("3", "6.2")});
  const TStrings page = b->GetPrintLines(2);

  // Triangle: W = wr c1 / 2 = 6 kN, c1 / 3 from R1: root moment M1 = -W c1 / 3 = -4 kNm.
  // Tip load: M2 = -P c2 = -3.6 kNm.
  const double W = wr * c1 / 2, M1 = -W * c1 / 3, M2 = -P * c2;
  const double R1 = w * L / 2 + W * (L + c1 / 3) / L - P * c2 / L;   // 11.08
  const double R2 = w * L / 2 - W * (c1 / 3) / L + P * (L + c2) / L; // 7.92
  EXPECT_THAT(page, Contains("<!><!><e>" + F(w * L + W + P, 2) +
                             " kN<->  Total load (unfactored, all loads applied): <!><e><O>" +
                             F(R1, 2) + "<o><!><O>" + F(R2, 2) + "<o><!><-><O>" +
                             F(5 * w * std::pow(L, 4) / 384 + (M1 + M2) * L * L / 16, 2) + "<o>"));
  EXPECT_THAT(page, Contains("Uplift at R1 with worst case loading not checked"));
  EXPECT_THAT(page, Contains("Uplift at R2 with worst case loading not checked"));
  // All loads on: M(x) = M1 (L - x)/L + M2 x/L + w x (L - x)/2 peaks at 2.45 kNm, so the hogging
  // -4 kNm at R1 is the largest.
  EXPECT_THAT(page, Contains("<e>Span:<-><!>Maximum B.M. =<!>" + G(M1, 2) +
                             " kNm at R1 (unfactored (all loads applied))"));
  // Mid-span x EI: 5wL^4/384 + (M1 + M2) L^2/16 = 16.28 - 11.88 = 4.40.
  EXPECT_THAT(page, Contains("<!>Mid-span total deflection =<!>" +
                             F(5 * w * std::pow(L, 4) / 384 + (M1 + M2) * L * L / 16, 2) + Per108));
  // Left tip x EI: triangle heaviest at the root w c^4/30 = 3.2, R1 turned by |M1| L/3 and by
  // the span UDL wL^3/24 the other way, and by |M2| L/6 from the right root: 16.53 - 20.83 + 6.
  const double theta = w * std::pow(L, 3) / 24;
  const double lTip =
      wr * std::pow(c1, 4) / 30 + c1 * (-M1) * L / 3 - c1 * theta + c1 * (-M2) * L / 6;
  // Right tip: P c2^2 (L + c2) / 3 - c2 wL^3/24 + c2 |M1| L / 6 = 8.93 - 12.5 + 4 = 0.428.
  const double rTip = P * c2 * c2 * (L + c2) / 3 - c2 * theta + c2 * (-M1) * L / 6;
  EXPECT_THAT(page, Contains("<!>Total deflection =<!>" + F(lTip, 2) + Per108));
  EXPECT_THAT(page, Contains("<!>Total deflection =<!>" + F(rTip, 3) + Per108));
  EXPECT_THAT(
      page, Contains("<e>LH cantilever:<-><!>B.M. at root =<!>" + G(M1, 2) + " kNm (unfactored)"));
  EXPECT_THAT(page, Contains("<!>S.F. at root =<!>" + G(-W, 2) + " kN (unfactored)"));
  // Factored with totals: 1.6 on what adds to each reaction; the far cantilever is left off.
  const TStrings summary = Summary(b);
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[2], SummaryReactions(R1, 1.6 * (w * L / 2 + W * (L + c1 / 3) / L), R2,
                                         1.6 * (w * L / 2 + P * (L + c2) / L)));
}

// A cantilever-only member 2.4 m long (dead and live entry): dead 2 kN/m over its length and an
// imposed 5 kN at 1.8 m.
TEST_F(BeamHandChecks, CantileverOnlyDeadAndImposed) {
  PrjInfo.LoadEntry = leDeadLive;
  const double c = 2.4, w = 2, P = 5, a = 1.8;
  TBeam* b = AddBeam(whLdOnlyBeam, 0, {RL("2", "0", "2.4", duDead), PL("5", "1.8", duLive)});
  const TStrings page = b->GetPrintLines(2);

  // Root: R = w c + P = 9.80 kN; M = -(w c^2 / 2 + P a) = -14.76 kNm (two decimals: their mean
  // is below 25).
  const double R = w * c + P, M = -(w * c * c / 2 + P * a);
  EXPECT_THAT(page, Contains("B.M. at cantilever root = " + G(M, 2) + " kNm (unfactored)"));
  EXPECT_THAT(page, Contains("S.F. at cantilever root = " + G(R, 2) + " kN (unfactored)"));
  // Tip x EI: UDL w c^4 / 8 = 8.29; point load P a^3 / 3 + (c - a) P a^2 / 2 = 14.58.
  const double dDead = w * std::pow(c, 4) / 8;
  const double dLive = P * std::pow(a, 3) / 3 + (c - a) * P * a * a / 2;
  // The power of ten is written as on every other deflection line, never "1E8".
  EXPECT_THAT(page, Contains("End deflections:<!>Dead:<!>" + G(dDead, 2) +
                             " x 10<8>/EI <n>(E in N/mm<2>, I in cm<4>)"));
  EXPECT_THAT(page, Contains("<!>Live:<!>" + G(dLive, 2) + " x 10<8>/EI"));
  EXPECT_THAT(page, Contains("<!>Total:<!>" + G(dDead + dLive, 2) + " x 10<8>/EI"));
  EXPECT_THAT(page, Contains("<!>Dead/Permanent (unfactored):<!>" + F(w * c, 2) + " kN<!>" +
                             F(w * c, 2) + "<!><!><->" + F(dDead, 2)));
  EXPECT_THAT(page, Contains("<!>Live/Variable (unfactored):<!>" + F(P, 2) + " kN<!>" + F(P, 2) +
                             "<!><!><->" + F(dLive, 2)));
  // The one support carries everything: 1.4 x 4.8 + 1.6 x 5 = 14.72 kN factored.
  const TStrings summary = Summary(b);
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[2], SummaryReactions(R, 1.4 * w * c + 1.6 * P, 0, 0));
}

// Span 4 m with a 1 m right cantilever, 6 kN/m from R1 to the tip, the whole load dead or the
// whole load imposed. Parts: span 24 kN at 2 m (R1 = R2 = 12), cantilever 6 kN at 4.5 m
// (R1 = -6 x 0.5 / 4 = -0.75, R2 = 6 x 4.5 / 4 = 6.75).
struct DurationCase {
  const char* name;
  TLoadDur dur;
};
void PrintTo(const DurationCase& c, std::ostream* os) {
  *os << c.name;
}

class AllDeadOrAllLive : public BeamHandChecks, public testing::WithParamInterface<DurationCase> {};

TEST_P(AllDeadOrAllLive, ReactionsUpliftAndDeflections) {
  PrjInfo.LoadEntry = leDeadLive;
  const bool dead = GetParam().dur == duDead;
  const double L = 4, c = 1, w = 6;
  TBeam* b = AddBeam(whLdOnlyBeam, 4, {RL("6", "0", "5", GetParam().dur)});
  const TStrings page = b->GetPrintLines(2);

  // The table's last column heading is a word, not a run-together name ("SpanDef").
  EXPECT_THAT(page, Contains("<I><!><!>Load name<!>Loading w1<!>Start x1<!>Loading w2<!>End "
                             "x2<!>R1comp<!>R2comp<!>Defl."));
  const double s = w * L / 2, r1c = -w * c * (c / 2) / L, r2c = w * c * (L + c / 2) / L;
  // Largest R1: dead load everywhere (1.0 on the cantilever when factored); imposed load
  // on the span only. Largest R2: every load.
  const double R1 = dead ? s + r1c : s, R1f = dead ? 1.4 * s + r1c : 1.6 * s;
  const double R2 = s + r2c, R2f = (dead ? 1.4 : 1.6) * R2;
  EXPECT_THAT(page, Contains("<!>R1: DL+LL on span, DL on RH cant<!>" + F(R1, 2)));
  EXPECT_THAT(page, Contains("<!>R2: DL+LL on span and RH cant<!><!>" + F(R2, 2)));
  // Uplift at R1 with the imposed load on the cantilever alone: -0.75 kN.
  const double up = dead ? s + r1c : r1c;
  EXPECT_THAT(page, Contains("  DL on span; DL+LL on RH cantilever<!><!>  " +
                             std::string(up < 0 ? "<e>" : "") + F(up, 2) + "<!>" +
                             (up <= 0 ? "<- N.B." : "OK")));
  // Each duration line carries the whole load or nothing (two decimals: reactions below 25).
  const double sumD = dead ? w * (L + c) : 0, sumL = dead ? 0 : w * (L + c);
  const double r1All = s + r1c;
  // Mid-span x EI: span UDL 5wL^4/384 = 20; the cantilever's root moment w c^2 / 2 lifts it by
  // M L^2 / 16 = 3, counted only when the load is dead (imposed would be taken off the span).
  const double dSpan = 5 * w * std::pow(L, 4) / 384, dCant = -(w * c * c / 2) * L * L / 16;
  const double midDead = dead ? dSpan + dCant : 0, midLive = dead ? 0 : dSpan;
  // Two decimals: deflection x EI up to 25.
  EXPECT_THAT(page, Contains("<!>Dead/Permanent (unfactored):<!>" + F(sumD, 2) + " kN<!>" +
                             F(dead ? r1All : 0, 2) + "<!>" + F(dead ? R2 : 0, 2) + "<!><->" +
                             F(midDead, 2)));
  EXPECT_THAT(page, Contains("<!>Live/Variable (unfactored):<!>" + F(sumL, 2) + " kN<!>" +
                             F(dead ? 0 : r1All, 2) + "<!>" + F(dead ? 0 : R2, 2) + "<!><->" +
                             F(midLive, 2)));
  EXPECT_THAT(page,
              Contains("<!>Mid-span deflections: Dead =<!>" + F(midDead, 2) + Per108 + EIUnits));
  EXPECT_THAT(page,
              Contains("<!>Live =<!>" + F(midLive, 2) + Per108 + "<n> (Live loads on span only)"));
  // Tip x EI: the span load lifts it by c wL^3/24 = 16 (counted only when dead); the cantilever
  // load w c^4/8 + c (w c^2/2) L / 3 = 0.75 + 4 pushes it down.
  const double tSpan = -c * w * std::pow(L, 3) / 24;
  const double tCant = w * std::pow(c, 4) / 8 + c * (w * c * c / 2) * L / 3;
  const double tipDead = dead ? tSpan + tCant : 0, tipLive = dead ? 0 : tCant;
  // The units follow the power of ten directly: no stray " x " between them.
  EXPECT_THAT(page, Contains("<!>End deflections: Dead =<!>" + F(tipDead, 2) + Per108 + EIUnits));
  EXPECT_THAT(page, Contains("<!>Live =<!>" + F(tipLive, 2) + Per108 +
                             "<n> (Live loads on cantilever only)"));
  EXPECT_THAT(page, Contains("<!>Total =<!>" + F(tipDead + tipLive, 2) + Per108));
  // Span moment: dead: M = (s + r1c) x - w x^2 / 2, largest at x = (s + r1c) / w = 1.875 m,
  // 10.55 kNm; imposed on the span only: wL^2/8 = 12 kNm at 2 m.
  const double x0 = dead ? r1All / w : L / 2;
  const double M0 = dead ? r1All * x0 - w * x0 * x0 / 2 : w * L * L / 8;
  const TValPos M = b->Loads().SpanMaxBM();
  EXPECT_THAT(M.LdValue, IsNear(M0, 5e-4));
  EXPECT_THAT(M.LdPos, IsNear(x0, 0.0011));

  const TStrings summary = Summary(b);
  ASSERT_GE(summary.size(), 3u);
  EXPECT_EQ(summary[2], SummaryReactions(R1, R1f, R2, R2f));
}

INSTANTIATE_TEST_SUITE_P(Beams, AllDeadOrAllLive,
                         testing::Values(DurationCase{"AllDead", duDead},
                                         DurationCase{"AllLive", duLive}),
                         [](const testing::TestParamInfo<DurationCase>& info) {
                           return std::string(info.param.name);
                         });

} // namespace

namespace {

// Span 5 m, 4 kN/m on the right cantilever from 0.5 m to 1.5 m beyond R2 (its tip), totals.
TEST(BeamHandChecksList, PartUdlClearOfTheSupportOnACantilever) {
  kvtest::ScriptedDialogs dialogs;
  const double L = 5, w = 4, a = 0.5, c = 1.5;
  auto list = beamtest::MakeList(5, {beamtest::RL("4", "5.5", "6.5")});
  // W = 4 kN at 1.0 m beyond R2: R1 = -W x 1.0 / L, R2 = W (L + 1.0) / L; root M = -4 kNm.
  const double W = w * (c - a), lever = (a + c) / 2, M = -W * lever;
  EXPECT_THAT(list->ReactR1(eqNoFactor), IsNear(-W * lever / L, 1e-4));
  EXPECT_THAT(list->ReactR2(eqNoFactor), IsNear(W * (L + lever) / L, 1e-4));
  EXPECT_THAT(list->RHCantMaxBM().LdValue, IsNear(M, 1e-4));
  // Tip x EI: a cantilever loaded from a to its tip, w (3c^4 - 4a^3 c + a^4) / 24 = 2.417, plus
  // the turn of R2 under the root moment, c |M| L / 3 = 10; mid-span M L^2 / 16 = -6.25.
  const double tip =
      w * (3 * std::pow(c, 4) - 4 * std::pow(a, 3) * c + std::pow(a, 4)) / 24 + c * (-M) * L / 3;
  EXPECT_THAT(list->RHCantDefTotal(), IsNear(tip, 5e-4 * tip));
  EXPECT_THAT(list->SpanDefTotal(), IsNear(M * L * L / 16, 1e-4));
}

} // namespace
