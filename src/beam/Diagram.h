// The layout of the loading diagram and of the bending-moment and shear-force diagram: series of
// values along the member, the scales, the axis steps, the legend box and the labels of loads and
// reactions, all in pixels of the rectangle the chart is given. Text sizes come from a metrics
// interface, so the layout is worked out (and tested) without a window; the ui paints what is
// laid out here.
#pragma once

#include "beam/ChartOptions.h"
#include "beam/DiagramData.h"

#include <map>
#include <string>
#include <vector>

class TCustomBeam;

enum TSeriesType { stFill, stLine, stRgnH, stRgnV, stRgnF, stRgnB, stRgnCross, stRgnDiagCross };

enum class TChartFont { Legend, Title };

// Text measures of the device a chart is drawn on, for a font of the options at a size in points.
class TChartMetrics {
public:
  virtual ~TChartMetrics() = default;
  virtual int TextWidth(TChartFont Font, int Size, const std::string& Text) = 0;
  virtual int TextHeight(TChartFont Font, int Size, const std::string& Text) = 0;
  virtual int AverageCharWidth(TChartFont Font, int Size) = 0;
};

struct TChartPixel {
  int X = 0;
  int Y = 0;
  bool operator==(const TChartPixel&) const = default;
};

// One series: points sorted by position (x + 500 with 4 decimals as key); a point at a held
// position replaces the values there.
class TChartList {
public:
  TSeriesType SeriesType = stLine;
  float MinV = 0;
  float MaxV = 0;
  TColor LineColor = clBlack;
  std::string Caption;

  void AddPoint(float x, float v);
  void AddPLPoint(const TChartPLPoint& p);
  // MinV and MaxV from 0 to the smallest and largest value.
  void CalcMinMax();
  void ClearPoints();
  int Count() const { return static_cast<int>(fPoints.size()); }
  // In position order.
  std::vector<TChartPLPoint> Points() const;

private:
  std::map<std::string, TChartPLPoint> fPoints;
};

// A text to draw: the point, the alignment (0 bottom centre, 1 bottom left, 2 bottom left half a
// text height lower, 3 top left, 4 top centre, 5 top right, 6 bottom right half a text height
// lower, 7 bottom right) and the font.
struct TChartLabel {
  TChartPixel At;
  int Align = 0;
  std::string Text;
  TChartFont Font = TChartFont::Legend;
  bool operator==(const TChartLabel&) const = default;
};

struct TChartArrow {
  TChartPixel At;
  bool Up = true;
};

// What the scale takes in before it turns lengths and values into whole numbers and pixels. No
// member comes near these (a span is at most 100 m, a cantilever 50 m); beyond them the
// whole-number arithmetic of the scale would overflow and the grid would take millions of lines.
inline constexpr float ChartLengthLimit = 10000; // m
inline constexpr float ChartValueLimit = 1e9f;   // kN, kN/m, kNm
inline constexpr int ChartPixelLimit = 1 << 24;  // pixels either side of the origin
// A length of the member as the chart lays it out: one that is not a number or negative counts
// as 0, a longer one as ChartLengthLimit.
float ChartLength(float Length);
// A value as the scale takes it: one that is not a number counts as 0, one beyond the limit as
// the limit of its sign.
float ChartValue(float Value);

class TBaseChart {
public:
  // Metrics must not be null ("Chart canvas not assigned").
  TBaseChart(int xId, int Left, int Top, int Right, int Bottom, TChartMetrics* Metrics,
             const TDiagramOptions& Options);
  virtual ~TBaseChart() = default;

  void SetId(int Id);
  int Id() const { return FId; }
  // Horizontal and vertical layout for a new size.
  void SetWidth(int Width);
  void SetHeight(int Height);
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Base();
  // The vertical scale, the left margin and the top of the plotting area.
  void CalcYScale();
  void CalcLegendBox();
  // Refills the series from the beam.
  virtual void FillSeries() = 0;
  // The pixel points of the series.
  virtual void RecalcPointXY() = 0;
  virtual std::string GetTitle() const = 0;
  virtual bool GetPrintWithLoads() = 0;
  virtual void SetPrintWithLoads(bool Prt) = 0;

  // The step after Step: 1, 2, 5, 10, 20, 50, ... (0 gives 1), no further than MaxAxisStep.
  static int NextAxisStep(int Step);
  static constexpr int MaxAxisStep = 1000000000;

  // Pixels of a position (m) and of a value.
  int XOf(float Dist) const;
  int YOf(float Value) const;

  // What the painter draws besides the series.
  std::vector<TChartLabel> AxisLabels();
  // Arrows and labels drawn after the axes (loads and reactions).
  virtual void AfterAxes(std::vector<TChartArrow>& Arrows, std::vector<TChartLabel>& Labels) {
    (void)Arrows;
    (void)Labels;
  }
  TChartLabel TitleLabel();
  // The legend rows that are shown (series with points).
  std::vector<int> LegendRows() const;
  // The text size of the legend and title fonts for the current width.
  int LegendSize() const { return fLegendSize; }
  int TitleSize() const { return fTitleSize; }
  // Pixels the text of the legend font takes.
  int LegendTextWidth(const std::string& Text) const;

  // Up and down arrows: the place of their label.
  TChartPixel UpArrowLabel(TChartPixel p) const { return {p.X, p.Y + 3 * ArrOffset}; }
  TChartPixel DownArrowLabel(TChartPixel p) const { return {p.X, p.Y - 2 * ArrOffset}; }

  int FHeight = 0, FWidth = 0, FId = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int TopMarg = 2, BottomMarg = 3, LeftMarg = 4, RightMarg = 3;
  int ArrOffset = 0;
  TColor Background = clWhite;
  int fBase = 0;
  bool CantOnly = false;
  int CaptionCount = 0, MaxCaptionWidth = 0;
  TChartPixel CaptionTL, LegendTL, LegendBR;
  bool DeadLive = false;
  int StartX = 0, EndX = 0;
  int MinY = 0, MaxY = 0, YStep = 1;
  int OrigX = 0, OrigY = 0;
  int Peak = 0;
  float PixX = 0, PixY = 0;
  int R1X = 0, R2X = 0;
  float Span = 0, CantR1Span = 0, CantR2Span = 0, TSpan = 0;
  int TextVOff = 0, TextHtLegend = 0, TextHtTitle = 0, TXW = 0;
  int XStep = 1;
  TChartList DataList[3];
  TChartList PLList;
  TDiagramOptions Options;
  // Why the beam has no diagram ("... : not calculated"), empty when it has one: a beam that is
  // not calculated has nothing to plot, and the chart says why instead.
  std::string NotCalculated;

protected:
  virtual int GetBase() = 0;
  // The beam of the chart's id through the main window, nullptr when there is none.
  TCustomBeam* Beam() const;
  // When the beam is not calculated: empties the chart, says why in NotCalculated and answers
  // true; otherwise clears NotCalculated and answers false.
  bool MarkNotCalculated(TCustomBeam* Beam);
  void SelectFonts();
  // Whether the legend box covers a point of series 0 or a point-load label stack.
  bool LegendCollides();
  TChartPixel PixelOf(float Dist, float Value) const;

  TChartMetrics* fMetrics;
  int fLegendSize = 10;
  int fTitleSize = 14;
};

// The loading diagram: the total load filled, the dead and live parts hatched when loads are
// entered as dead and live, point loads and reactions as arrows with their values.
class TLoadDiag : public TBaseChart {
public:
  TLoadDiag(int xId, int Left, int Top, int Right, int Bottom, TChartMetrics* Metrics,
            const TDiagramOptions& Options);
  void FillSeries() override;
  void RecalcPointXY() override;
  std::string GetTitle() const override { return "Beam loading"; }
  bool GetPrintWithLoads() override;
  void SetPrintWithLoads(bool Prt) override;
  void AfterAxes(std::vector<TChartArrow>& Arrows, std::vector<TChartLabel>& Labels) override;
  void SetColors();

  std::vector<TChartPixel> TLPoints, DLPoints, LLPoints;

protected:
  int GetBase() override;
};

// The bending-moment and shear-force diagram: two lines sampled from the beam's analysis.
class TBMSFDiag : public TBaseChart {
public:
  TBMSFDiag(int xId, int Left, int Top, int Right, int Bottom, TChartMetrics* Metrics,
            const TDiagramOptions& Options);
  void FillSeries() override;
  void RecalcPointXY() override;
  std::string GetTitle() const override { return "Bending moment and shear force"; }
  bool GetPrintWithLoads() override;
  void SetPrintWithLoads(bool Prt) override;
  void AfterAxes(std::vector<TChartArrow>& Arrows, std::vector<TChartLabel>& Labels) override;
  void SetColors();

  std::vector<TChartPixel> SFPoints, BMPoints;

protected:
  int GetBase() override;
};

// No more than this many pixel points are drawn in one shape.
inline constexpr int MaxChartPoints = 512;

// The positions at which the shear force (Moment false) or the bending moment of a member is
// sampled: along the span and the cantilevers, and about each point-load position.
std::vector<float> ChartSamplePositions(float Span, float CantR1, float CantR2,
                                        const std::vector<float>& PointLoads, bool Moment);

// Where a diagram window opens: the stored place and size (Left and Top raised to 0 and stored
// back by the caller), at least 300 by 200 pixels, moved left and then narrowed (to no less than
// 200 pixels wide, 120 high) to stay 30 pixels inside the AvailWidth by AvailHeight work area.
struct TDiagramPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TDiagramPlace&) const = default;
};
TDiagramPlace DiagramWindowPlace(int Left, int Top, int Width, int Height, int AvailWidth,
                                 int AvailHeight);
