// Layout of the beam diagrams: see Diagram.h.
#include "beam/Diagram.h"

#include "beam/CustomBeamLoad.h"
#include "beam/KVBeam.h"
#include "beam/SingleText.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "shell/KVMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

std::string Dec2(float v) {
  return FloatStrFixed(DecimalOfSingle(v), 2, false);
}

// Pixels: a position or value so far out that it would not fit a whole number is drawn at the
// edge of what can be drawn.
int Round(double v) {
  // A not-a-number passes through clamp unchanged and lround gives no defined result for it, so it
  // is caught first.
  if (std::isnan(v))
    return 0;
  return static_cast<int>(
      std::lround(std::clamp(v, -double(ChartPixelLimit), double(ChartPixelLimit))));
}

} // namespace

float ChartLength(float Length) {
  // Written as a negated comparison so that not-a-number also ends up as 0, along with zero and
  // negative lengths.
  if (!(Length > 0))
    return 0;
  return std::min(Length, ChartLengthLimit);
}

float ChartValue(float Value) {
  if (std::isnan(Value))
    return 0;
  return std::clamp(Value, -ChartValueLimit, ChartValueLimit);
}

// ---- TChartList ---------------------------------------------------------------------------

void TChartList::AddPoint(float x, float v) {
  // Points are stored under a key made from the position. A second point with the same key
  // overwrites the first, so repeated sample positions do no harm.
  TChartPLPoint& p = fPoints[TChartDataList::Key(x)];
  p.Dist = x;
  p.Value = v;
}

void TChartList::AddPLPoint(const TChartPLPoint& p) {
  TChartPLPoint& q = fPoints[TChartDataList::Key(p.Dist)];
  q.Dist = p.Dist;
  q.Value = p.Value;
  q.PLDead = p.PLDead;
  q.PLLive = p.PLLive;
  q.PLTot = p.PLTot;
  q.DLTot = p.DLTot;
}

void TChartList::CalcMinMax() {
  // The range starts at 0 and so includes the axis: values from 3 to 8 give MinV 0 and MaxV 8.
  // CalcYScale relies on MinV never being positive.
  MinV = 0;
  MaxV = 0;
  for (const auto& [key, p] : fPoints) {
    MinV = std::min(MinV, ChartValue(p.Value));
    MaxV = std::max(MaxV, ChartValue(p.Value));
  }
}

void TChartList::ClearPoints() {
  fPoints.clear();
  MinV = 0;
  MaxV = 0;
}

std::vector<TChartPLPoint> TChartList::Points() const {
  std::vector<TChartPLPoint> list;
  list.reserve(fPoints.size());
  for (const auto& [key, p] : fPoints)
    list.push_back(p);
  return list;
}

// ---- TBaseChart ---------------------------------------------------------------------------

TBaseChart::TBaseChart(int xId, int Left, int Top, int Right, int Bottom, TChartMetrics* Metrics,
                       const TDiagramOptions& Opts)
    : Options(Opts), fMetrics(Metrics) {
  if (Metrics == nullptr)
    throw std::invalid_argument("Chart canvas not assigned");
  (void)xId; // the kinds set the id once their layout is made
  x1 = Left;
  y1 = Top;
  FWidth = Right - Left;
  FHeight = Bottom - Top;
  x2 = Right;
  y2 = Bottom;
}

void TBaseChart::SetId(int Id) {
  // Setting the same number again does nothing, so this is no way to refresh a chart after its
  // beam has changed.
  if (Id == FId)
    return;
  FId = Id;
  FillSeries();
  RecalcPointXY();
  RecalcPointXY();
}

// Steps run 1, 2, 5, 10, 20, 50 and so on. The leading digit decides: 20 has power 10 and lead 2,
// which gives 5 * 10 = 50; 50 has lead 5, which gives 100. A step of 0 starts the series at 1. The
// result stops growing at MaxAxisStep, so loops that call this must also test for that limit.
int TBaseChart::NextAxisStep(int Step) {
  if (Step <= 0)
    return 1;
  long long power = 1;
  while (Step / power >= 10)
    power *= 10;
  const long long lead = Step / power;
  const long long next = lead == 1 ? 2LL * Step : lead <= 4 ? 5 * power : 10 * power;
  return static_cast<int>(std::min<long long>(next, MaxAxisStep));
}

// Sizes start from the chart width and shrink until the measured text fits, but not below 6. At a
// width of 800 the title starts at 16, must average no more than 15 pixels a character, and the
// longest title must fit in 533 pixels. The text heights and the digit width TXW set here are the
// units of the margins, so this runs before any margin is worked out.
void TBaseChart::SelectFonts() {
  const int w = FWidth;
  int legend = std::max(w / 80, 10);
  while (fMetrics->AverageCharWidth(TChartFont::Legend, legend) > w / 80 && legend > 6)
    --legend;
  int title = std::max(w / 50, 14);
  while (fMetrics->AverageCharWidth(TChartFont::Title, title) > w / 52 && title > 6)
    --title;
  while (fMetrics->TextWidth(TChartFont::Title, title, "Bending moment and shear force") >
             2 * w / 3 &&
         title > 6)
    --title;
  fLegendSize = legend;
  fTitleSize = title;
  TextHtLegend = fMetrics->TextHeight(TChartFont::Legend, legend, "Xy");
  TXW = fMetrics->TextWidth(TChartFont::Legend, legend, "9");
  TextHtTitle = fMetrics->TextHeight(TChartFont::Title, title, "Xy");
}

int TBaseChart::LegendTextWidth(const std::string& Text) const {
  return fMetrics->TextWidth(TChartFont::Legend, fLegendSize, Text);
}

// Works out the horizontal scale, with margins counted in digit widths. With x1 0, Width 800, TXW
// 8 and margins of 5 and 3, StartX is 40 and EndX 776. A left cantilever of 2, a span of 5 and a
// right cantilever of 1 give PixX 92, so R1X is 224 and R2X 684.
void TBaseChart::SetWidth(int Width) {
  // The lengths are clamped before they become pixels and grid steps.
  Span = ChartLength(Span);
  CantR1Span = ChartLength(CantR1Span);
  CantR2Span = ChartLength(CantR2Span);
  TSpan = ChartLength(TSpan);
  FWidth = Width;
  SelectFonts();
  x2 = x1 + Width;
  StartX = x1 + TXW * LeftMarg;
  EndX = x1 + Width - TXW * RightMarg;
  PixX = TSpan > 0 ? static_cast<float>(EndX - StartX) / TSpan : 0;
  // Keeps the scale positive when there is no length or the margins use up the width.
  PixX = std::max(PixX, 0.02f);
  OrigX = StartX + Round(CantR1Span * PixX);
  EndX = OrigX + Round((Span + CantR2Span) * PixX);
  R1X = OrigX;
  R2X = OrigX + Round(Span * PixX);
  // Rounded up before the step is chosen: a total of 10 is marked every 1, 10.2 counts as 11 and
  // is marked every 2, and 20.5 counts as 21 and is marked every 5.
  const double total = std::ceil(static_cast<double>(TSpan));
  XStep = total < 11 ? 1 : total < 21 ? 2 : 5;
}

void TBaseChart::SetHeight(int Height) {
  FHeight = Height;
  y2 = y1 + Height;
  SelectFonts();
  // Clears the stored base so that Base() asks GetBase again. That has to come after SelectFonts,
  // because the kinds measure their base in text heights.
  fBase = 0;
  Peak = y1 + TextHtLegend * TopMarg;
  // With Base() 400, Peak 40, MinY -20 and MaxY 100 the scale is 3 pixels a unit. OrigY is then
  // 340, which puts 100 exactly on Peak and -20 on the base.
  PixY = MinY < MaxY ? static_cast<float>(Base() - Peak) / static_cast<float>(MaxY - MinY) : 5;
  OrigY = Base() + Round(MinY * PixY);
  ArrOffset = TextHtLegend * 3 / 5;
  TextVOff = TextHtLegend / 2;
}

int TBaseChart::Base() {
  // A stored 0 means not yet worked out.
  if (fBase == 0)
    fBase = GetBase();
  return fBase;
}

int TBaseChart::XOf(float Dist) const {
  return OrigX + Round(PixX * Dist);
}

int TBaseChart::YOf(float Value) const {
  // Pixels count downwards, so a positive value is subtracted from the axis position.
  return OrigY - Round(PixY * Value);
}

TChartPixel TBaseChart::PixelOf(float Dist, float Value) const {
  return {XOf(Dist), YOf(Value)};
}

// Only series with points count, as in LegendRows. With h 16, x2 800, y1 0 and three captions at
// most 60 wide, the box runs from (696, 5) to (792, 73). The series must be filled first.
void TBaseChart::CalcLegendBox() {
  const int h = TextHtLegend;
  CaptionCount = 0;
  MaxCaptionWidth = 0;
  for (const TChartList& s : DataList) {
    if (s.Count() == 0)
      continue;
    ++CaptionCount;
    MaxCaptionWidth = std::max(MaxCaptionWidth, LegendTextWidth(s.Caption));
  }
  LegendTL = {x2 - MaxCaptionWidth - 11 * h / 4, y1 + h / 3};
  LegendBR = {x2 - h / 2, LegendTL.Y + 9 * h / 5 + h * std::max(CaptionCount - 1, 0) * 5 / 4};
  CaptionTL = {LegendTL.X + h / 2, LegendTL.Y + 4 * h / 10};
}

// Tests the plot at the current trial scale, so PixY and OrigY must be set before each call. Only
// the first series and the point loads are tested.
bool TBaseChart::LegendCollides() {
  const int h = TextHtLegend;
  for (const TChartPLPoint& p : DataList[0].Points()) {
    const TChartPixel q = PixelOf(p.Dist, p.Value);
    if (q.X > LegendTL.X && q.Y < LegendBR.Y + h / 2)
      return true;
  }
  for (const TChartPLPoint& p : PLList.Points()) {
    // Estimates the top of the label stack above a point load: the arrow, then one text height for
    // each part that is not zero, much as AfterAxes stacks them.
    int top = YOf(p.DLTot) - ArrOffset;
    for (float v : {p.PLDead, p.PLLive, p.PLTot})
      if (v != 0)
        top -= h;
    // Labels that would rise past the top of the chart count as a collision too, wherever they
    // stand, so the plot moves down for them as well.
    if (top < y1 + h / 3)
      return true;
    // The sum of all parts with a suffix stands in for the width of the stacked labels.
    const int half = LegendTextWidth(Dec2(p.PLTot + p.PLDead + p.PLLive) + " (D)") / 2;
    if (top < LegendBR.Y + h && XOf(p.Dist) + half > LegendTL.X)
      return true;
  }
  return false;
}

void TBaseChart::CalcYScale() {
  // 1. The range of the three series in whole units (values beyond what whole numbers hold
  //    are clamped first).
  float maxV = 0, minV = 0;
  for (const TChartList& s : DataList) {
    maxV = std::max(maxV, ChartValue(s.MaxV));
    minV = std::min(minV, ChartValue(s.MinV));
  }
  MaxY = static_cast<int>(std::ceil(maxV));
  // Both ends round outwards, so -11.2 becomes -12 and 82.5 becomes 83.
  MinY = minV < 0 ? static_cast<int>(std::floor(minV)) : static_cast<int>(std::trunc(minV));
  // Puts Peak back to its margin, so the push in step 4 starts afresh and does not add to that of
  // an earlier call.
  SetHeight(FHeight);
  // 2. A round step with no more than 9 steps over the range.
  YStep = NextAxisStep(0);
  while ((std::abs(MinY) + std::abs(MaxY)) / YStep > 9 && YStep < MaxAxisStep)
    YStep = NextAxisStep(YStep);
  // Both ends then move out to multiples of the step. From -12 to 83 the sum is 95, which takes
  // the step to 10 (95 / 10 is 9 in whole numbers), and the range becomes -20 to 90.
  if (MinY < 0)
    MinY = -((-MinY + YStep - 1) / YStep) * YStep;
  else
    MinY = (MinY / YStep) * YStep;
  MaxY = MaxY > 0 ? ((MaxY + YStep - 1) / YStep) * YStep : -((-MaxY) / YStep) * YStep;
  // 3. Room on the left for the widest value label.
  const int widest =
      std::max(LegendTextWidth(std::to_string(MaxY)), LegendTextWidth(std::to_string(MinY)));
  // Label width in whole digit widths, plus two spare: 30 pixels at TXW 8 give 34 / 8 + 2 = 6.
  // SetWidth must follow, since StartX and all that hangs on it use LeftMarg.
  LeftMarg = TXW > 0 ? (widest + TXW / 2) / TXW + 2 : LeftMarg;
  SetWidth(FWidth);
  // 4. Push the top of the plotting area down until the legend box clears the plot.
  CalcLegendBox();
  // Starts 10 short because the loop adds 10 first, so the first trial is Peak itself.
  int top = Peak - 10;
  do {
    top += 10;
    PixY = MinY < MaxY ? static_cast<float>(Base() - top) / static_cast<float>(MaxY - MinY)
                       : static_cast<float>(Base() - top);
    PixY = std::max(PixY, 0.05f);
    OrigY = Base() + Round(MinY * PixY);
    // Ends the search once 50 pixels or fewer are left above the axis, even if the legend still
    // overlaps. Without this a plot that can't clear the box would be pushed down forever.
    if (OrigY - top <= 50)
      break;
  } while (LegendCollides());
  // From here on the scale stays fixed; only the label step may still grow.
  Peak = top;
  // 5. Labels of the vertical axis two text heights apart at least.
  while (2 * TextHtLegend > YStep * PixY && YStep < MaxAxisStep)
    YStep = NextAxisStep(YStep);
}

std::vector<TChartLabel> TBaseChart::AxisLabels() {
  std::vector<TChartLabel> labels;
  const bool invert = SettingFlag(cvInvertBMDiagram);
  // An inverted diagram stores moments with the opposite sign, so values below the axis are shown
  // without their minus.
  const auto value = [invert](int v) { return std::to_string(v < 0 && invert ? -v : v); };
  // YStep may have grown after MaxY was rounded, so the last label can lie below the top: MaxY 90
  // with a step of 20 is labelled 0 to 80. Zero belongs to this loop, and the next one starts at
  // -YStep.
  for (int v = 0; v <= MaxY; v += YStep)
    labels.push_back({{R1X - TXW, YOf(static_cast<float>(v))}, 6, value(v), TChartFont::Legend});
  for (int v = -YStep; v >= MinY; v -= YStep)
    labels.push_back({{R1X - TXW, YOf(static_cast<float>(v))}, 6, value(v), TChartFont::Legend});
  const int below = OrigY + TextHtLegend / 2;
  // The 0.2 lets a mark just past the end through: a length of 5.9 still gets its 6. Distances
  // count from the left support.
  for (int k = 0; k * XStep <= Span + CantR2Span + 0.2f; ++k)
    labels.push_back({{XOf(static_cast<float>(k * XStep)), below},
                      4,
                      std::to_string(k * XStep),
                      TChartFont::Legend});
  // The left cantilever is numbered away from the support with negative distances; 0 has been
  // placed already.
  for (int k = 1; k * XStep <= CantR1Span + 0.2f; ++k)
    labels.push_back({{XOf(static_cast<float>(-k * XStep)), below},
                      4,
                      std::to_string(-k * XStep),
                      TChartFont::Legend});
  for (TChartLabel& l : labels) {
    l.At.X = std::max(l.At.X, 0);
    l.At.Y = std::max(l.At.Y, 0);
  }
  return labels;
}

TChartLabel TBaseChart::TitleLabel() {
  return {{x1 + FWidth / 2, std::max(y2 - TextHtLegend / 2, 0)}, 0, GetTitle(), TChartFont::Title};
}

std::vector<int> TBaseChart::LegendRows() const {
  std::vector<int> rows;
  for (int i = 0; i < 3; ++i)
    if (DataList[i].Count() > 0)
      rows.push_back(i);
  return rows;
}

// Asks the main window afresh on each call and keeps no pointer. The cast gives nullptr both for
// an unknown number and for an item that is not a beam.
TCustomBeam* TBaseChart::Beam() const {
  if (FId <= 0)
    return nullptr;
  auto* item = reinterpret_cast<TBaseItem*>(SendToMainWindow(WM_GETITEM, FId, 0));
  return dynamic_cast<TCustomBeam*>(item);
}

// Returns true only when the load list reports a fault in its lengths; the chart is then emptied
// and carries the message. A missing beam or load list is no fault here and returns false, so
// callers test for nullptr themselves.
bool TBaseChart::MarkNotCalculated(TCustomBeam* Beam) {
  NotCalculated.clear();
  const TBeamLoadList* loads = Beam ? Beam->GetBeamLoads() : nullptr;
  const std::string fault = loads ? loads->LengthsFault() : std::string();
  if (fault.empty())
    return false;
  for (TChartList& s : DataList)
    s.ClearPoints();
  PLList.ClearPoints();
  Span = CantR1Span = CantR2Span = TSpan = 0;
  NotCalculated = fault + ": not calculated";
  return true;
}

// ---- TLoadDiag ----------------------------------------------------------------------------

TLoadDiag::TLoadDiag(int xId, int Left, int Top, int Right, int Bottom, TChartMetrics* Metrics,
                     const TDiagramOptions& Opts)
    : TBaseChart(xId, Left, Top, Right, Bottom, Metrics, Opts) {
  // The layout and SetId run in this constructor rather than in the base class because they reach
  // GetBase, FillSeries and RecalcPointXY of this kind, which a base constructor could not call.
  DataList[0].Caption = "Total kN";
  DataList[0].SeriesType = stFill;
  DataList[1].Caption = "Dead";
  DataList[1].SeriesType = stRgnB;
  DataList[2].Caption = "Live";
  DataList[2].SeriesType = stRgnF;
  Background = Options.LoadBack;
  SetWidth(Right - Left);
  SetHeight(Bottom - Top);
  SetId(xId);
}

int TLoadDiag::GetBase() {
  // Leaves four legend text heights free under the lowest value.
  return y2 - 4 * TextHtLegend;
}

void TLoadDiag::SetColors() {
  DataList[0].LineColor = Options.TotalFill;
  DataList[1].LineColor = Options.DeadHatch;
  DataList[2].LineColor = Options.LiveHatch;
}

void TLoadDiag::FillSeries() {
  for (TChartList& s : DataList)
    s.ClearPoints();
  PLList.ClearPoints();
  TCustomBeam* beam = Beam();
  // The series are already empty at this point, so a beam that can't be drawn leaves no old points
  // behind.
  if (MarkNotCalculated(beam) || beam == nullptr || beam->GetBeamLoads() == nullptr)
    return;
  TBeamLoadList& loads = beam->Loads();
  Span = beam->GetSpan();
  CantR1Span = loads.LHCantLen();
  CantR2Span = loads.RHCantLen();
  RightMarg = CantR2Span > 0 ? 4 : 3;
  TSpan = Span + CantR1Span + CantR2Span;
  DeadLive = loads.GetDeadLive();
  // The points are copied, so drawing does not depend on the beam's own lists staying as they are.
  const auto copy = [](const TChartDataList& From, TChartList& To) {
    for (const auto& [key, p] : From.Points())
      To.AddPoint(p->Dist, p->Value);
  };
  copy(beam->Chart.TotalLoadPoints, DataList[0]);
  // Without separate dead and live loads these two series stay empty, which also keeps them out of
  // the legend.
  if (DeadLive) {
    copy(beam->Chart.DeadLoadPoints, DataList[1]);
    copy(beam->Chart.LiveLoadPoints, DataList[2]);
  }
  // CalcYScale reads the stored minimum and maximum, so they must be brought up to date before
  // RecalcPointXY runs.
  for (TChartList& s : DataList)
    s.CalcMinMax();
  for (const auto& [key, p] : beam->Chart.PointLoadPoints.Points())
    if (const auto* pl = dynamic_cast<const TChartPLPoint*>(p.get()))
      PLList.AddPLPoint(*pl);
}

void TLoadDiag::RecalcPointXY() {
  // The scale comes first, since PixelOf uses the origin and scale it sets.
  CalcYScale();
  const auto pixels = [this](const TChartList& s) {
    std::vector<TChartPixel> list;
    for (const TChartPLPoint& p : s.Points())
      list.push_back(PixelOf(p.Dist, p.Value));
    return list;
  };
  TLPoints = pixels(DataList[0]);
  DLPoints.clear();
  LLPoints.clear();
  if (DeadLive) {
    DLPoints = pixels(DataList[1]);
    // The band between the total line and the dead line.
    LLPoints = TLPoints;
    // Going out along the total line and back along the dead line in reverse gives one closed
    // outline; in the same direction its edges would cross.
    LLPoints.insert(LLPoints.end(), DLPoints.rbegin(), DLPoints.rend());
  }
  // The band holds the points of both lines, so it reaches the limit earlier than either line
  // alone.
  for (auto* list : {&TLPoints, &DLPoints, &LLPoints})
    if (static_cast<int>(list->size()) > MaxChartPoints)
      list->resize(MaxChartPoints);
}

// The beam's own flag, so that the check marks show what will print.
bool TLoadDiag::GetPrintWithLoads() {
  return SendToMainWindow(WM_GETPRINTLOADDIAG, FId, 0) != 0;
}

void TLoadDiag::SetPrintWithLoads(bool Prt) {
  SendToMainWindow(WM_SETPRINTLOADDIAG, FId, Prt ? 1 : 0);
}

void TLoadDiag::AfterAxes(std::vector<TChartArrow>& Arrows, std::vector<TChartLabel>& Labels) {
  if (FId <= 0)
    return;
  const int h = TextHtLegend;
  const auto label = [&Labels](TChartPixel At, int Align, const std::string& Text) {
    Labels.push_back({{std::max(At.X, 0), std::max(At.Y, 0)}, Align, Text, TChartFont::Legend});
  };
  // Point loads: an arrow standing on the distributed load, its values stacked away from it.
  for (const TChartPLPoint& p : PLList.Points()) {
    const TChartPixel at{XOf(p.Dist), YOf(p.DLTot)};
    // A positive load pushes down. The second field of an arrow is true when it points up, as for
    // the reactions below.
    const bool down = p.PLTot > 0 || p.PLDead + p.PLLive > 0;
    Arrows.push_back({at, !down});
    TChartPixel q = down ? DownArrowLabel(at) : UpArrowLabel(at);
    if (p.PLTot != 0) {
      label(q, 0, Dec2(p.PLTot));
      // Each label moves the next one a text height further from the load, up for positive values
      // and down for negative. With no total, a live 3 and a dead 2, "3.00 (L)" stands nearest the
      // arrow and "2.00 (D)" above it.
      q.Y += p.PLTot > 0 ? -h : h;
    }
    if (DeadLive) {
      if (p.PLLive != 0) {
        label(q, 0, Dec2(p.PLLive) + " (L)");
        q.Y += p.PLLive > 0 ? -h : h;
      }
      if (p.PLDead != 0)
        label(q, 0, Dec2(p.PLDead) + " (D)");
    } else {
      label(q, 0, Dec2(p.PLTot) + " (T)");
    }
  }
  // Reactions.
  TCustomBeam* beam = Beam();
  if (beam == nullptr)
    return;
  // When this is false only the reaction at R1 is drawn.
  const bool twoSupports = beam->Loads().IsBeam();
  const TChartPixel r1{R1X, OrigY};
  Arrows.push_back({r1, true});
  const TChartPixel q1 = UpArrowLabel(r1);
  const TChartPixel r2{R2X, OrigY};
  const TChartPixel q2 = UpArrowLabel(r2);
  // A right-hand label moves left in steps of 5 pixels until it ends inside the chart.
  const auto inside = [this](int x, int Limit) {
    // With x2 800 and a limit of 8 the label must end at 792 or less, so 803 goes through 798 and
    // 793 to 788.
    while (x > x2 - Limit)
      x -= 5;
    return x;
  };
  if (DeadLive) {
    const int shift = LegendTextWidth(".99 (D)");
    // Makes up for the different widths of the two suffix letters in the dead and live rows.
    const int lShift = LegendTextWidth("L") - LegendTextWidth("D");
    label({q1.X + shift, q1.Y}, 6, Dec2(beam->R1UnfAllDeadLoads()) + " (D)");
    label({q1.X + shift + lShift, q1.Y + h}, 6, Dec2(beam->Loads().R1UnfEveryLiveLoad()) + " (L)");
    if (twoSupports) {
      Arrows.push_back({r2, true});
      const int limit = LegendTextWidth("x");
      label({inside(q2.X + shift, limit), q2.Y}, 5, Dec2(beam->R2UnfAllDeadLoads()) + " (D)");
      label({inside(q2.X + shift + lShift, limit), q2.Y + h}, 5,
            Dec2(beam->Loads().R2UnfEveryLiveLoad()) + " (L)");
    }
  } else {
    const int shift = LegendTextWidth(".99");
    label({q1.X + shift, q1.Y}, 5, Dec2(beam->R1UnfAllLoads()));
    if (twoSupports) {
      Arrows.push_back({r2, true});
      label({inside(q2.X + shift, LegendTextWidth(".")), q2.Y}, 5, Dec2(beam->R2UnfAllLoads()));
    }
  }
}

// ---- TBMSFDiag ----------------------------------------------------------------------------

TBMSFDiag::TBMSFDiag(int xId, int Left, int Top, int Right, int Bottom, TChartMetrics* Metrics,
                     const TDiagramOptions& Opts)
    : TBaseChart(xId, Left, Top, Right, Bottom, Metrics, Opts) {
  DataList[0].Caption = "S.F. kN";
  DataList[0].SeriesType = stLine;
  DataList[1].Caption = "B.M. kNm";
  DataList[1].SeriesType = stLine;
  Background = Options.BMSFBack;
  // The margins must be set before SetHeight, which works out Peak from TopMarg.
  TopMarg = 1;
  BottomMarg = 3;
  SetWidth(Right - Left);
  SetHeight(Bottom - Top);
  SetId(xId);
}

int TBMSFDiag::GetBase() {
  return y2 - 2 * TextHtTitle;
}

void TBMSFDiag::SetColors() {
  DataList[0].LineColor = Options.SFLine;
  DataList[1].LineColor = Options.BMLine;
}

// Positions count from the left support, so the left cantilever is negative. A span of 5 is
// sampled every 0.1 and a cantilever in 25 parts. The list is neither sorted nor free of
// duplicates; TChartList::AddPoint merges positions that share a key.
std::vector<float> ChartSamplePositions(float Span, float CantR1, float CantR2,
                                        const std::vector<float>& PointLoads, bool Moment) {
  // The moment is sampled 1 mm inside the ends and 10 mm either side of a point load, the shear
  // 0.1 mm inside the ends and 0.1 mm either side (a vertical step there).
  const float end = Moment ? 0.001f : 0.0001f;
  std::vector<float> x;
  if (Span > 0) {
    x.push_back(0.001f);
    for (int i = 0; i <= 50; ++i)
      x.push_back(static_cast<float>(i) * Span / 50);
    x.push_back(Span - end);
  }
  if (CantR1 > 0) {
    for (int i = 0; i <= 25; ++i)
      x.push_back(-static_cast<float>(i) * CantR1 / 25);
    x.push_back(-end);
  }
  if (CantR2 > 0) {
    for (int i = 0; i <= 25; ++i)
      x.push_back(Span + static_cast<float>(i) * CantR2 / 25);
    x.push_back(Span + end);
  }
  for (float p : PointLoads) {
    // The moment has a definite value under the load, often its peak, so it is sampled there too.
    // The shear steps at that point, so only the two sides are taken.
    if (Moment)
      x.push_back(p);
    const float side = Moment ? 0.01f : 0.0001f;
    x.push_back(p - side);
    x.push_back(p + side);
  }
  return x;
}

void TBMSFDiag::FillSeries() {
  if (FId <= 0)
    return;
  TCustomBeam* beam = Beam();
  if (MarkNotCalculated(beam)) {
    // Lays out the emptied chart, because RecalcPointXY of this kind does not rescale.
    CalcYScale();
    return;
  }
  Span = SendMainMsgGetFloat(WM_GETBEAMSPAN, FId, 0);
  CantR1Span = SendMainMsgGetFloat(WM_GETLHCANTLEN, FId, 0);
  CantR2Span = SendMainMsgGetFloat(WM_GETRHCANTLEN, FId, 0);
  // A missing beam answers no number or -1: no length.
  for (float* len : {&Span, &CantR1Span, &CantR2Span})
    if (!(*len > 0))
      *len = 0;
  TSpan = Span + CantR1Span + CantR2Span;
  for (TChartList& s : DataList)
    s.ClearPoints();
  PLList.ClearPoints();
  DataList[0].SeriesType = stLine;
  DataList[1].SeriesType = stLine;
  // With dead and live loads the shear line is the envelope of the live load on and off each
  // part of the member: where the two cross it steps with no load there, so the legend says
  // what each line is rather than leave the step to be read as a load.
  DeadLive =
      beam != nullptr && beam->GetBeamLoads() != nullptr && beam->GetBeamLoads()->GetDeadLive();
  DataList[0].Caption = DeadLive ? "S.F. kN (envelope: live load on or off)" : "S.F. kN";
  DataList[1].Caption = DeadLive ? "B.M. kNm (dead + live)" : "B.M. kNm";
  std::vector<float> pointLoads;
  const auto count = SendToMainWindow(WM_GETPOINTLOADCOUNT, FId, 0);
  // Point loads are numbered from 1 in the message; a count of 0 or less asks for none.
  for (std::intptr_t n = 1; n <= count; ++n)
    pointLoads.push_back(SendMainMsgGetFloat(WM_GETPOINTLOAD, FId, n));
  // Message parameters are whole numbers, so the float travels as its bit pattern: 2.5 goes as
  // 0x40200000, where a plain conversion would send 2. Whatever answers these messages must turn
  // the bits back the same way.
  const auto ask = [this](unsigned Msg, float x) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof x);
    std::memcpy(&bits, &x, sizeof x);
    return SendMainMsgGetFloat(Msg, FId, static_cast<std::intptr_t>(bits));
  };
  for (float x : ChartSamplePositions(Span, CantR1Span, CantR2Span, pointLoads, false))
    DataList[0].AddPoint(x, ask(WM_GETCHARTSFAT, x));
  // The shear line drops to 0 just beyond the member's right end.
  DataList[0].AddPoint(Span + CantR2Span + 0.0002f, 0);
  DataList[0].CalcMinMax();
  // The sign is changed in the stored points, so the whole layout follows: a moment of 20 is kept
  // as -20, drawn below the axis and labelled 20 by AxisLabels.
  const bool invert = SettingFlag(cvInvertBMDiagram);
  for (float x : ChartSamplePositions(Span, CantR1Span, CantR2Span, pointLoads, true)) {
    const float m = ask(WM_GETCHARTBMAT, x);
    DataList[1].AddPoint(x, invert ? -m : m);
  }
  DataList[1].CalcMinMax();
  CalcYScale();
}

// Only turns points into pixels with the scale that FillSeries left, unlike the load diagram,
// which rescales here. After a change of data FillSeries has to run first.
void TBMSFDiag::RecalcPointXY() {
  const auto pixels = [this](const TChartList& s) {
    std::vector<TChartPixel> list;
    for (const TChartPLPoint& p : s.Points())
      list.push_back(PixelOf(p.Dist, p.Value));
    if (static_cast<int>(list.size()) > MaxChartPoints)
      list.resize(MaxChartPoints);
    return list;
  };
  SFPoints = pixels(DataList[0]);
  BMPoints = pixels(DataList[1]);
}

bool TBMSFDiag::GetPrintWithLoads() {
  return SendToMainWindow(WM_GETPRINTBMSF, FId, 0) != 0;
}

void TBMSFDiag::SetPrintWithLoads(bool Prt) {
  SendToMainWindow(WM_SETPRINTBMSF, FId, Prt ? 1 : 0);
}

void TBMSFDiag::AfterAxes(std::vector<TChartArrow>& Arrows, std::vector<TChartLabel>&) {
  // The supports are marked with arrows but no values. With no span both fall on the same spot.
  Arrows.push_back({{R1X, OrigY}, true});
  Arrows.push_back({{R2X, OrigY}, true});
}

// ---- Window placement ---------------------------------------------------------------------

namespace {

// One direction of the placement: the start moves back by the excess when it can, then the
// length shrinks to what is left, never below Smallest.
void FitInto(int& Start, int& Length, int Avail, int Smallest) {
  // Keeps 30 pixels free at the far end. With 1000 available, start 500 and length 600 exceed by
  // 130, so the start moves to 370. Start 100 and length 1200 exceed by 330, more than the start
  // can give, so it stays and the length becomes 870.
  const int excess = Start + Length - (Avail - 30);
  if (excess > 0 && excess < Start)
    Start -= excess;
  if (Start + Length > Avail - 30)
    Length = std::max(Avail - Start - 30, Smallest);
}

} // namespace

TDiagramPlace DiagramWindowPlace(int Left, int Top, int Width, int Height, int AvailWidth,
                                 int AvailHeight) {
  // The minimum of 300 by 200 applies to the requested size only; on a small screen the fitting
  // below may still shrink it to 200 by 120.
  TDiagramPlace p{std::max(Left, 0), std::max(Top, 0), std::max(Width, 300), std::max(Height, 200)};
  FitInto(p.Left, p.Width, AvailWidth, 200);
  FitInto(p.Top, p.Height, AvailHeight, 120);
  return p;
}
