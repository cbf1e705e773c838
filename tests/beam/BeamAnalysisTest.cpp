// The span deflection profile and the analysis table against closed forms.
#include "beam/BeamAnalysis.h"

#include "BeamTestSupport.h"
#include "foundation/StrUtils.h"
#include "support/IsNear.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using beamtest::MakeList;
using Closed = std::function<double(double x)>;

const TLoadDurs All{duDead, duLive, duTotal, duBF};

struct ProfileCase {
  const char* name;
  float span;
  std::vector<TBeamLoadRec> loads;
  Closed deflEI; // deflection x EI (kN m3), downwards positive
};

// Closed forms (Roark, simply supported): UDL w: w x (L^3 - 2 L x^2 + x^3) / 24; point load P
// at a (b = L - a), x <= a: P b x (L^2 - b^2 - x^2) / (6 L), x >= a by symmetry of the formula.
double PointDefl(double P, double a, double L, double x) {
  if (x > a)
    return PointDefl(P, L - a, L, L - x);
  const double b = L - a;
  return P * b * x * (L * L - b * b - x * x) / (6 * L);
}

TEST(SpanDeflections, AgreeWithClosedFormsAtEveryTwentiethOfTheSpan) {
  const std::vector<ProfileCase> cases = {
      {"UDL 10 kN/m on 6 m",
       6,
       {beamtest::UDL("10")},
       [](double x) { return 10 * x * (216 - 12 * x * x + x * x * x) / 24; }},
      {"central 20 kN on 5 m",
       5,
       {beamtest::PL("20", "2.5")},
       [](double x) { return PointDefl(20, 2.5, 5, x); }},
      {"15 kN at 1.2 m on 4 m",
       4,
       {beamtest::PL("15", "1.2")},
       [](double x) { return PointDefl(15, 1.2, 4, x); }},
      {"UDL 4 and 30 kN at 3 m on 7.5 m",
       7.5f,
       {beamtest::UDL("4"), beamtest::PL("30", "3")},
       [](double x) {
         const double L = 7.5;
         return 4 * x * (L * L * L - 2 * L * x * x + x * x * x) / 24 + PointDefl(30, 3, L, x);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(c.span, c.loads);
    TDeflProfile d;
    SpanDeflections(*list, loSpanOnly, All, d);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[20], 0);
    const double peak = c.deflEI(c.span / 2);
    for (int i = 1; i <= 19; ++i) {
      const double x = c.span * i / 20.0;
      // 120 trapezoidal strips: a few parts in ten thousand of the peak.
      EXPECT_THAT(d[i], kvtest::IsNear(c.deflEI(x), 5e-4 * peak)) << "point " << i;
    }
  }
}

TEST(SpanDeflections, ZeroSpanLeavesAllZero) {
  auto list = MakeList(0, {beamtest::PL("5", "1")});
  TDeflProfile d;
  d.fill(9);
  SpanDeflections(*list, loSpanOnly, All, d);
  for (float v : d)
    EXPECT_EQ(v, 0);
}

TEST(AnalysisDecimals, ByMagnitude) {
  EXPECT_EQ(AnalysisDecimals(100), 2);
  EXPECT_EQ(AnalysisDecimals(-150), 1);
  EXPECT_EQ(AnalysisDecimals(1000), 1);
  EXPECT_EQ(AnalysisDecimals(1500), 0);
  EXPECT_EQ(AnalysisDecimals(std::nanf("")), 0);
}

using beamtest::RowNumbers;

// The row at mid-span of a 5 m span.
std::string MidRow(const TStrings& t) {
  for (const auto& l : t)
    if (l.rfind("<!>2" + std::string(1, static_cast<char>(DecimalSeparator())) + "500<!>", 0) == 0)
      return l;
  return {};
}

struct TableCase {
  const char* name;
  float span;
  std::vector<TBeamLoadRec> loads;
  Closed M, V, deflEI;
};

// Z = 500 cm3, shear area 2000 mm2, EI = 1000 kN m2: stresses M x 2 and V / 2, deflections in mm
// = 1000 x (deflection x EI) / 1000.
TEST(AnalysisTable, RowsAgreeWithClosedFormsToFourFigures) {
  const std::vector<TableCase> cases = {
      // M = w x (L - x) / 2, V = w (L / 2 - x).
      {"UDL 10 kN/m on 6 m",
       6,
       {beamtest::UDL("10")},
       [](double x) { return 10 * x * (6 - x) / 2; },
       [](double x) { return 10 * (3 - x); },
       [](double x) { return 10 * x * (216 - 12 * x * x + x * x * x) / 24; }},
      // M = P b x / L left of the load, V = P b / L (left) and -P a / L (right).
      {"25 kN at 2 m on 8 m",
       8,
       {beamtest::PL("25", "2")},
       [](double x) { return x <= 2 ? 25 * 6 * x / 8 : 25 * 2 * (8 - x) / 8; },
       [](double x) { return x <= 2 ? 25 * 6 / 8.0 : -25 * 2 / 8.0; },
       [](double x) { return PointDefl(25, 2, 8, x); }},
  };
  ABlock blk;
  blk.Z = 500;
  blk.ShrArea = 2000;
  blk.EI = 1000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(c.span, c.loads);
    const TStrings t = AnalysisTable(*list, "B1", blk, false);
    std::vector<std::vector<double>> rows;
    for (const auto& l : t)
      if (l.rfind("<!>", 0) == 0 && l.find("Analysis") == std::string::npos)
        rows.push_back(RowNumbers(l));
    ASSERT_EQ(rows.size(), 21u);
    for (int i = 1; i <= 19; ++i) {
      const auto& r = rows[i];
      ASSERT_EQ(r.size(), 6u);
      const double x = c.span * i / 20.0;
      EXPECT_THAT(r[0], kvtest::IsNear(x, 0.0005));
      EXPECT_THAT(r[1], kvtest::IsNear(c.M(x), 0.006)) << "row " << i;
      EXPECT_THAT(r[2], kvtest::IsNear(c.M(x) * 2, 0.006)) << "row " << i;
      EXPECT_THAT(r[3], kvtest::IsNear(c.V(x), 0.006)) << "row " << i;
      EXPECT_THAT(r[4], kvtest::IsNear(c.V(x) / 2, 0.006)) << "row " << i;
      const double mm = c.deflEI(x);
      EXPECT_THAT(r[5], kvtest::IsNear(mm, std::max(0.06, 5e-4 * std::fabs(mm)))) << "row " << i;
    }
    EXPECT_EQ(rows[0][5], 0);
    EXPECT_EQ(rows[20][5], 0);
  }
}

TEST(AnalysisTable, DeadAndLiveColumnsOnlyWithDeadAndLiveEntry) {
  ABlock blk{500, 2000, 1000, false};
  auto list = MakeList(5, {beamtest::UDL("3", duDead), beamtest::UDL("2", duLive)}, true);
  const TStrings dl = AnalysisTable(*list, "B1", blk, true);
  EXPECT_EQ(dl[8], "!-10,-20,-28,-40,-48,-60,-73,-76,100");
  // Row 10 (mid-span): dead 5 x 3 x 625 / 384, live 5 x 2 x 625 / 384, total (mm, EI 1000).
  const auto r = RowNumbers(MidRow(dl));
  ASSERT_EQ(r.size(), 8u);
  EXPECT_THAT(r[5], kvtest::IsNear(5 * 3 * 625 / 384.0, 0.06));
  EXPECT_THAT(r[6], kvtest::IsNear(5 * 2 * 625 / 384.0, 0.06));
  EXPECT_THAT(r[7], kvtest::IsNear(5 * 5 * 625 / 384.0, 0.06));

  auto tot = MakeList(5, {beamtest::UDL("5")});
  const TStrings t = AnalysisTable(*tot, "B1", blk, false);
  EXPECT_EQ(t[8], "!-10,-20,-28,-40,-48,1061,100");
  EXPECT_EQ(RowNumbers(MidRow(t)).size(), 6u);
}

TEST(AnalysisTable, CantileverOnlyMemberHasOnlyTheCantileverBlock) {
  ABlock blk{500, 2000, 1000, false};
  auto list = MakeList(0, {beamtest::PL("10", "2")});
  ASSERT_TRUE(list->IsCantOnly());
  const TStrings t = AnalysisTable(*list, "C1", blk, false);
  const auto title = std::find(t.begin(), t.end(), "<e><!>Cantilever");
  ASSERT_NE(title, t.end());
  // Root: M = -20 kNm, tip deflection P L^3 / 3 EI = 10 x 8 / 3 / 1000 m = 26.7 mm.
  const auto root = RowNumbers(*(title + 3));
  const auto tip = RowNumbers(*(title + 4));
  EXPECT_THAT(std::fabs(root[1]), kvtest::IsNear(20, 0.01));
  EXPECT_THAT(tip[5], kvtest::IsNear(10 * 8 / 3.0, 0.06));
  int rows = 0;
  for (const auto& l : t)
    rows += l.rfind("<!>", 0) == 0 && l.find("Cantilever") == std::string::npos &&
            l.find("Analysis") == std::string::npos && l.find("Above") == std::string::npos;
  EXPECT_EQ(rows, 2);
}

} // namespace
