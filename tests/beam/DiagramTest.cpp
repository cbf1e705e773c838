// The diagram layout with fixed text measures: axis steps, scales, the legend push-down, the
// label stacks of point loads and reactions, window placement, and the moment and shear samples
// checked against hand calculations and the beam's own analysis.
#include "beam/Diagram.h"

#include "BeamItemSupport.h"
#include "foundation/Settings.h"
#include "support/IsNear.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using beamtest::BeamItemTest;
using beamtest::PL;
using beamtest::UDL;

namespace {

// Every text 10 pixels high; every character 6 pixels wide, averaging 5.
class FixedMetrics : public TChartMetrics {
public:
  int TextWidth(TChartFont, int, const std::string& Text) override {
    return 6 * static_cast<int>(Text.size());
  }
  int TextHeight(TChartFont, int, const std::string&) override { return 10; }
  int AverageCharWidth(TChartFont, int) override { return 5; }
};

// A chart without a beam whose series the test fills.
TLoadDiag Chart(FixedMetrics& m, int Width, int Height, float Span,
                std::initializer_list<std::pair<float, float>> Total) {
  TLoadDiag c(0, 0, 0, Width, Height, &m, TDiagramOptions{});
  c.Span = Span;
  c.TSpan = Span;
  for (const auto& [x, v] : Total)
    c.DataList[0].AddPoint(x, v);
  c.DataList[0].CalcMinMax();
  c.CalcYScale();
  return c;
}

} // namespace

TEST(ChartAxisStep, RunsOneTwoFiveByPowersOfTen) {
  const std::pair<int, int> steps[] = {{0, 1},   {1, 2},    {2, 5},     {4, 5},
                                       {5, 10},  {9, 10},   {10, 20},   {20, 50},
                                       {40, 50}, {50, 100}, {100, 200}, {500, 1000}};
  for (const auto& [from, to] : steps)
    EXPECT_EQ(TBaseChart::NextAxisStep(from), to) << from;
}

TEST(ChartScale, ValuesUpToSevenStepByOne) {
  FixedMetrics m;
  TLoadDiag c = Chart(m, 800, 600, 6, {{0, 0}, {3, 7}, {6, 0}});
  EXPECT_EQ(c.YStep, 1);
  EXPECT_EQ(c.MaxY, 7);
  EXPECT_EQ(c.MinY, 0);
}

TEST(ChartScale, MinusTwentyThreeToFortyOneStepsByTenFromMinusThirty) {
  FixedMetrics m;
  TLoadDiag c = Chart(m, 800, 600, 6, {{0, -23}, {3, 41}, {6, 0}});
  EXPECT_EQ(c.YStep, 10);
  EXPECT_EQ(c.MinY, -30);
  EXPECT_EQ(c.MaxY, 50);
  // Base 600 - 4 x 10 = 560, zero line 30 steps of the 80-unit range above it.
  EXPECT_EQ(c.Base(), 560);
  EXPECT_EQ(c.OrigY, 560 + static_cast<int>(std::lround(-30 * c.PixY)));
}

TEST(ChartScale, HorizontalLayoutFromTheLeftMarginOfTheWidestLabel) {
  FixedMetrics m;
  TLoadDiag c = Chart(m, 800, 600, 6, {{0, 0}, {3, 7}, {6, 0}});
  // Labels "7" and "0" are 6 px: (6 + 3) div 6 + 2 = 3 digit widths on the left, 3 on the right.
  EXPECT_EQ(c.LeftMarg, 3);
  EXPECT_EQ(c.StartX, 18);
  EXPECT_NEAR(c.PixX, (800 - 18 - 18) / 6.0, 1e-3);
  EXPECT_EQ(c.R1X, 18);
  EXPECT_EQ(c.R2X, 782);
}

TEST(ChartScale, GridStepFollowsTheMemberLength) {
  FixedMetrics m;
  // Rounded up: 10.5 m counts as 11 m.
  const std::pair<float, int> rows[] = {{6, 1}, {10, 1}, {10.5f, 2}, {12, 2}, {20, 2}, {25, 5}};
  for (const auto& [length, step] : rows)
    EXPECT_EQ(Chart(m, 800, 600, length, {{0, 1}}).XStep, step) << length;
}

TEST(ChartLegend, PushesThePlotDownInStepsOfTenUntilClear) {
  FixedMetrics m;
  // Legend (one caption "Total kN", 48 px): from x 800 - 48 - 27 = 725 down to y 3 + 18 = 21.
  // The peak at x = 6 m (pixel 782) must lie below 21 + 5: at top 20 it sits at 20, at top 30
  // at 30.
  TLoadDiag hit = Chart(m, 800, 600, 6, {{0, 0}, {6, 7}});
  EXPECT_EQ(hit.LegendTL, (TChartPixel{725, 3}));
  EXPECT_EQ(hit.LegendBR, (TChartPixel{795, 21}));
  EXPECT_EQ(hit.Peak, 30);
  // The peak at mid-span passes under nothing: the plot keeps its top.
  EXPECT_EQ(Chart(m, 800, 600, 6, {{0, 0}, {3, 7}, {6, 0}}).Peak, 20);
}

TEST(ChartLegend, StopsWhenThePlotIsFiftyPixelsHigh) {
  FixedMetrics m;
  // Three captions: the legend reaches y 3 + 18 + 2 x 10 x 5/4 = 46, clear of a peak at 46 + 5.
  const auto chart = [&m](int Height) {
    TLoadDiag c(0, 0, 0, 800, Height, &m, TDiagramOptions{});
    c.Span = c.TSpan = 6;
    for (TChartList& s : c.DataList) {
      s.AddPoint(0, 0);
      s.AddPoint(6, 7);
      s.CalcMinMax();
    }
    c.CalcYScale();
    return c;
  };
  EXPECT_EQ(chart(600).LegendBR.Y, 46);
  EXPECT_EQ(chart(600).Peak, 60);
  // Base 130 - 40 = 90: the top stops at 40, 50 pixels above the zero line, still covered.
  const TLoadDiag low = chart(130);
  EXPECT_EQ(low.Peak, 40);
  EXPECT_EQ(low.OrigY - low.Peak, 50);
}

TEST(ChartScale, NarrowWindowsKeepTheirSmallestScales) {
  FixedMetrics m;
  TLoadDiag c = Chart(m, 30, 60, 500, {{0, 0}, {250, 9000}});
  EXPECT_GE(c.PixX, 0.02f);
  EXPECT_GE(c.PixY, 0.05f);
}

// Values a damaged project or a runaway analysis can give: the scale clamps them before it turns
// them into whole numbers, so its steps, labels and pixels stay finite and few.
TEST(ChartScale, ValuesThatAreNotFiniteOrOutOfRangeAreClamped) {
  FixedMetrics m;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> rows[] = {{inf, -inf}, {1e30f, -1e30f}, {3e9f, -7},
                                          {nan, 5},    {-inf, nan},     {2.5e9f, 2.5e9f}};
  for (const auto& [a, b] : rows) {
    TLoadDiag c = Chart(m, 800, 600, 6, {{0, a}, {3, b}, {6, 0}});
    const float hi = std::max(ChartValue(a), ChartValue(b));
    const float lo = std::min(ChartValue(a), ChartValue(b));
    // The range still holds every clamped value and 0, in round steps of at most nine.
    EXPECT_GE(c.MaxY, std::max(hi, 0.0f)) << a << " " << b;
    EXPECT_LE(c.MinY, std::min(lo, 0.0f)) << a << " " << b;
    EXPECT_LE(c.MaxY, ChartValueLimit) << a << " " << b;
    EXPECT_GE(c.MinY, -ChartValueLimit) << a << " " << b;
    ASSERT_GT(c.YStep, 0) << a << " " << b;
    // The labels are counted from the range before they are made: an unclamped range would make
    // billions of them, and the test would run out of memory minutes later instead of failing.
    const double upward = c.MaxY >= 0 ? double(c.MaxY) / c.YStep + 1 : 0;
    const double downward = c.MinY < 0 ? -double(c.MinY) / c.YStep : 0;
    ASSERT_LE(upward + downward, 40.0) << a << " " << b;
    EXPECT_LE(c.AxisLabels().size(), 40u) << a << " " << b;
    for (float v : {a, b, inf, -inf, nan}) {
      EXPECT_LE(std::abs(c.YOf(v) - c.OrigY), ChartPixelLimit) << v;
      EXPECT_LE(std::abs(c.XOf(v) - c.OrigX), ChartPixelLimit) << v;
    }
  }
  // The step rule stops at its largest step instead of overflowing.
  EXPECT_EQ(TBaseChart::NextAxisStep(500000000), TBaseChart::MaxAxisStep);
  EXPECT_EQ(TBaseChart::NextAxisStep(TBaseChart::MaxAxisStep), TBaseChart::MaxAxisStep);
  EXPECT_EQ(TBaseChart::NextAxisStep(2000000000), TBaseChart::MaxAxisStep);
}

// A member so long (or a length so broken) that a grid line every 5 m would take millions of lines
// is laid out as one of the longest length the chart draws: its grid and labels stay few.
TEST(ChartScale, LengthsThatAreNotFiniteOrOutOfRangeAreClamped) {
  FixedMetrics m;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::pair<float, float> rows[] = {{1e6f, ChartLengthLimit},
                                          {1e8f, ChartLengthLimit},
                                          {1e11f, ChartLengthLimit},
                                          {3e38f, ChartLengthLimit},
                                          {inf, ChartLengthLimit},
                                          {nan, 0},
                                          {-5, 0}};
  for (const auto& [length, laidOut] : rows) {
    TLoadDiag c(0, 0, 0, 800, 600, &m, TDiagramOptions{});
    c.Span = c.TSpan = length;
    c.CalcYScale();
    EXPECT_EQ(c.Span, laidOut) << length;
    EXPECT_EQ(c.TSpan, laidOut) << length;
    EXPECT_GE(c.PixX, 0.02f) << length;
    // The grid labels are counted from the lengths before they are made (see above).
    const double gridLabels =
        (double(c.CantR1Span) + double(c.Span) + double(c.CantR2Span)) / c.XStep;
    ASSERT_LE(gridLabels, 2 * ChartLengthLimit / 5) << length;
    EXPECT_LE(c.AxisLabels().size(), std::size_t(2 * ChartLengthLimit / 5 + 40)) << length;
    EXPECT_LE(c.EndX, 800) << length;
  }
}

TEST(ChartCreate, WithoutCanvasFails) {
  try {
    TLoadDiag c(1, 0, 0, 100, 100, nullptr, TDiagramOptions{});
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Chart canvas not assigned");
  }
}

TEST(DiagramPlace, StoredPlaceIsWidenedMovedAndNarrowed) {
  struct Row {
    int Left, Top, Width, Height, AvailW, AvailH;
    TDiagramPlace Want;
    const char* Why;
  } rows[] = {
      {10, 10, 150, 150, 1000, 800, {10, 10, 300, 200}, "too small: 300 by 200"},
      {600, 0, 500, 300, 1000, 800, {470, 0, 500, 300}, "moved left by the excess 130"},
      {100, 0, 900, 300, 1000, 800, {70, 0, 900, 300}, "moved left by the excess 30"},
      {-5, -5, 400, 300, 300, 250, {0, 0, 270, 220}, "no room: narrowed to what is left"},
      {50, 0, 400, 300, 200, 800, {50, 0, 200, 300}, "never narrower than 200"},
  };
  for (const Row& r : rows) {
    const TDiagramPlace got =
        DiagramWindowPlace(r.Left, r.Top, r.Width, r.Height, r.AvailW, r.AvailH);
    EXPECT_EQ(got, r.Want) << r.Why << ": " << got.Left << "," << got.Top << " " << got.Width << "x"
                           << got.Height;
  }
}

namespace {

// The value a series holds at a position, NaN when it has no point there.
float SeriesAt(const TChartList& Series, float x) {
  for (const TChartPLPoint& p : Series.Points())
    if (TChartDataList::Key(p.Dist) == TChartDataList::Key(x))
      return p.Value;
  return std::numeric_limits<float>::quiet_NaN();
}

} // namespace

using kvtest::IsNear;

// 5 kN/m over a 6 m simple span: R = wL/2 = 15 kN, mid-span moment wL^2/8 = 22.5 kNm, shear
// 15 - 5x, moment 15x - 2.5x^2.
TEST_F(BeamItemTest, MomentAndShearSamplesOfAUdlAreTheHandValues) {
  FixedMetrics m;
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("5")});
  b->RedoAll();
  TBMSFDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  const TChartList& sf = c.DataList[0];
  const TChartList& bm = c.DataList[1];
  EXPECT_THAT(SeriesAt(bm, 3), IsNear(22.5, 0.001));
  EXPECT_THAT(SeriesAt(bm, 1.2f), IsNear(15 * 1.2 - 2.5 * 1.2 * 1.2, 0.001));
  EXPECT_THAT(SeriesAt(sf, 0.001f), IsNear(15 - 0.005, 0.001));
  EXPECT_THAT(SeriesAt(sf, 3), IsNear(0, 0.001));
  EXPECT_THAT(SeriesAt(sf, 6 - 0.0001f), IsNear(-15, 0.001));
  // The line drops to 0 just beyond the end.
  EXPECT_THAT(SeriesAt(sf, 6.0002f), IsNear(0, 0));
  EXPECT_EQ(bm.Count(), 53); // 0.001, 51 even points, L - 0.001
  // Every sample is the analysis the calculation sheet prints.
  for (const TChartPLPoint& p : bm.Points())
    EXPECT_EQ(p.Value, b->ChartBMat(p.Dist)) << p.Dist;
  for (const TChartPLPoint& p : sf.Points()) {
    if (p.Dist < 6.0001f) {
      EXPECT_EQ(p.Value, b->ChartSFat(p.Dist)) << p.Dist;
    }
  }
  // The scale takes the peak of both lines: 22.5 rounds up to 23, steps of 5 to 25.
  EXPECT_EQ(c.MaxY, 25);
  EXPECT_EQ(c.MinY, -15);
}

// 10 kN at 2 m on a 6 m span: R1 = 10 x 4 / 6 = 6.667 kN, R2 = 3.333 kN, moment under the load
// R1 x 2 = 13.333 kNm; the shear steps from 6.667 to -3.333 across the load.
TEST_F(BeamItemTest, MomentAndShearSamplesOfAPointLoadAreTheHandValues) {
  FixedMetrics m;
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {PL("10", "2")});
  b->RedoAll();
  TBMSFDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  EXPECT_THAT(SeriesAt(c.DataList[1], 2), IsNear(40.0 / 3, 0.001));
  EXPECT_THAT(SeriesAt(c.DataList[1], 2.01f), IsNear(40.0 / 3 - 3.333333 * 0.01, 0.001));
  EXPECT_THAT(SeriesAt(c.DataList[0], 2 - 0.0001f), IsNear(20.0 / 3, 0.001));
  EXPECT_THAT(SeriesAt(c.DataList[0], 2 + 0.0001f), IsNear(-10.0 / 3, 0.001));
}

TEST_F(BeamItemTest, InvertedMomentsPlotBelowTheAxisWithUnsignedLabels) {
  FixedMetrics m;
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("5")});
  b->RedoAll();
  SetSettingFlag(cvInvertBMDiagram, true);
  TBMSFDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  const std::vector<TChartLabel> labels = c.AxisLabels();
  SetSettingFlag(cvInvertBMDiagram, false);
  EXPECT_THAT(SeriesAt(c.DataList[1], 3), IsNear(-22.5, 0.001));
  EXPECT_EQ(c.MinY, -25);
  bool unsignedBelow = false;
  for (const TChartLabel& l : labels)
    if (l.At.Y > c.OrigY && l.Text == "25")
      unsignedBelow = true;
  EXPECT_TRUE(unsignedBelow);
}

TEST_F(BeamItemTest, APointLoadOnTotalsCarriesItsValueTwice) {
  FixedMetrics m;
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("3"), PL("15", "2")});
  b->RedoAll();
  TLoadDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  std::vector<TChartArrow> arrows;
  std::vector<TChartLabel> labels;
  c.AfterAxes(arrows, labels);
  // The arrow stands on the 3 kN/m load; its labels 2 x A above, then one text height higher.
  ASSERT_GE(arrows.size(), 1u);
  EXPECT_FALSE(arrows[0].Up);
  const TChartPixel top{c.XOf(2), c.YOf(3)};
  EXPECT_EQ(arrows[0].At, top);
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels[0], (TChartLabel{{top.X, top.Y - 2 * c.ArrOffset}, 0, "15.00"}));
  EXPECT_EQ(labels[1], (TChartLabel{{top.X, top.Y - 2 * c.ArrOffset - 10}, 0, "15.00 (T)"}));
  // Reactions: R1 = 3 x 3 + 15 x 4 / 6 = 19, R2 = 9 + 5 = 14, right of their arrows' labels.
  EXPECT_EQ(labels[2].Text, "19.00");
  EXPECT_EQ(labels[3].Text, "14.00");
  EXPECT_EQ(labels[2].At, (TChartPixel{c.R1X + 18, c.OrigY + 3 * c.ArrOffset}));
}

TEST_F(BeamItemTest, AZeroPointLoadOnTotalsPointsUpWithOneLabel) {
  FixedMetrics m;
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {PL("0", "2")});
  b->RedoAll();
  TLoadDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  std::vector<TChartArrow> arrows;
  std::vector<TChartLabel> labels;
  c.AfterAxes(arrows, labels);
  ASSERT_GE(arrows.size(), 1u);
  EXPECT_TRUE(arrows[0].Up);
  EXPECT_EQ(labels[0].Text, "0.00 (T)");
  EXPECT_EQ(labels[1].Text, "0.00"); // the reaction
}

TEST_F(BeamItemTest, DeadAndLivePointLoadLabelsStackUpwards) {
  FixedMetrics m;
  PrjInfo.LoadEntry = leDeadLive;
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {PL("10", "2", duDead), PL("5", "2", duLive)});
  b->RedoAll();
  TLoadDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  std::vector<TChartArrow> arrows;
  std::vector<TChartLabel> labels;
  c.AfterAxes(arrows, labels);
  const int y = c.YOf(0) - 2 * c.ArrOffset;
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0].Text, "15.00");
  EXPECT_EQ(labels[1], (TChartLabel{{c.XOf(2), y - 10}, 0, "5.00 (L)"}));
  EXPECT_EQ(labels[2], (TChartLabel{{c.XOf(2), y - 20}, 0, "10.00 (D)"}));
  // R2 of the dead load 10 x 2 / 6 = 3.33, its label kept inside the chart's right edge less an
  // "x": moved left from R2X + 42 in steps of 5 until at most 800 - 6.
  const auto r2 = std::find_if(labels.begin(), labels.end(),
                               [](const TChartLabel& l) { return l.Text == "3.33 (D)"; });
  ASSERT_NE(r2, labels.end());
  EXPECT_LE(r2->At.X, 794);
  EXPECT_GT(r2->At.X, 794 - 5);
  EXPECT_EQ(r2->Align, 5);
}

// 4.0 m span, dead UDL 2 kN/m, live UDL 3 kN/m, dead point load 4 kN at 1.0 m. Beyond the point
// load the shear with all loads is 13 - 5x - 4 = 9 - 5x, with the dead loads alone
// 7 - 2x - 4 = 3 - 2x; the envelope takes the larger in size, so at 1.68 m it is 0.60 (all loads)
// and at 1.76 m -0.52 (dead alone): the line steps where no load acts (at 12/7 m). The legend
// says the line is that envelope, and that the moment line is of dead and live together.
TEST_F(BeamItemTest, TheShearEnvelopeOfDeadAndLiveLoadsIsLabelledAsSuch) {
  FixedMetrics m;
  PrjInfo.LoadEntry = leDeadLive;
  TBeam* b = AddBeam(whLdOnlyBeam, 4, {UDL("2", duDead), UDL("3", duLive), PL("4", "1", duDead)});
  b->RedoAll();
  TBMSFDiag c(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  EXPECT_THAT(SeriesAt(c.DataList[0], 1.68f), IsNear(0.60, 0.001));
  EXPECT_THAT(SeriesAt(c.DataList[0], 1.76f), IsNear(-0.52, 0.001));
  EXPECT_EQ(c.DataList[0].Caption, "S.F. kN (envelope: live load on or off)");
  EXPECT_EQ(c.DataList[1].Caption, "B.M. kNm (dead + live)");
  // The legend box is as wide as its longest caption.
  c.CalcLegendBox();
  EXPECT_EQ(c.MaxCaptionWidth, 6 * 39);

  // With loads entered as totals the shear is of all loads alone: the plain captions stay.
  PrjInfo.LoadEntry = leTotal;
  TBeam* t = AddBeam(whLdOnlyBeam, 4, {UDL("5"), PL("4", "1")});
  t->RedoAll();
  TBMSFDiag d(t->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
  EXPECT_EQ(d.DataList[0].Caption, "S.F. kN");
  EXPECT_EQ(d.DataList[1].Caption, "B.M. kNm");
}

// A beam that is not calculated (a span of 100,000 km read from a damaged file) has nothing to
// plot: both diagrams stay empty over no length and say why, instead of sampling the span.
TEST_F(BeamItemTest, ABeamThatIsNotCalculatedHasNoDiagramButSaysWhy) {
  FixedMetrics m;
  for (float span : {1e8f, 1e11f, std::numeric_limits<float>::quiet_NaN()}) {
    TBeam* b = AddBeam(whLdOnlyBeam, span, {UDL("5"), PL("10", "2")});
    b->RedoAll();
    ASSERT_FALSE(b->Loads().LengthsValid()) << span;
    const std::string why = b->Loads().LengthsFault() + ": not calculated";
    TLoadDiag load(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
    TBMSFDiag bmsf(b->Id(), 0, 0, 800, 600, &m, TDiagramOptions{});
    for (TBaseChart* c : {static_cast<TBaseChart*>(&load), static_cast<TBaseChart*>(&bmsf)}) {
      EXPECT_EQ(c->NotCalculated, why) << span;
      EXPECT_TRUE(c->LegendRows().empty()) << span;
      EXPECT_EQ(c->PLList.Count(), 0) << span;
      EXPECT_EQ(c->TSpan, 0) << span;
      EXPECT_LE(c->AxisLabels().size(), 4u) << span;
    }
    // Corrected, the same charts draw the beam again.
    b->Loads().SetSpan(6);
    b->SetEdited(true);
    b->RedoAll();
    load.FillSeries();
    bmsf.FillSeries();
    EXPECT_EQ(load.NotCalculated, "") << span;
    EXPECT_EQ(bmsf.NotCalculated, "") << span;
    EXPECT_GT(bmsf.DataList[1].Count(), 50) << span;
    EXPECT_EQ(bmsf.Span, 6) << span;
  }
}
