// The diagram painter: see DiagramPaint.h.
#include "beam/ui/DiagramPaint.h"

#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace {

// Lets the drawing code hand chart pixels to Qt calls that take a QPoint.
QPoint P(TChartPixel p) {
  return {p.X, p.Y};
}

// Keeps the order of the points, which gives the outline its shape; an empty list gives an empty
// polygon.
QPolygon PolygonOf(const std::vector<TChartPixel>& Points) {
  QPolygon poly;
  for (const TChartPixel& p : Points)
    poly << P(p);
  return poly;
}

// Draws a text at a point in one of the eight alignments of TChartLabel; Opaque fills the text's
// box with the background brush first.
void TextAt(QPainter& Painter, const TChartLabel& L, bool Opaque) {
  // Measures with the font the painter holds now, so a caller must set the font before calling
  // TextAt.
  const QFontMetrics fm = Painter.fontMetrics();
  const QString text = QString::fromStdString(L.Text);
  const int w = fm.horizontalAdvance(text);
  const int h = fm.height();
  int left = L.At.X, top = L.At.Y;
  // The box starts with its top left corner at the point, which is alignment 3, and the cases
  // shift it. A text 40 wide and 16 high at (100, 50) with alignment 0 gets left 80 and top 34:
  // centred above the point. Unknown values stay as 3.
  switch (L.Align) {
  case 0:
    left -= w / 2;
    top -= h;
    break;
  case 1:
    top -= h;
    break;
  case 2:
    top -= h / 2;
    break;
  case 3:
    break;
  case 4:
    left -= w / 2;
    break;
  case 5:
    left -= w;
    break;
  case 6:
    left -= w;
    top -= h / 2;
    break;
  case 7:
    left -= w;
    top -= h;
    break;
  default:
    break;
  }
  const QRect box(left, top, w, h);
  if (Opaque)
    Painter.fillRect(box, Painter.brush());
  Painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The arrow's tip is at A.At and y grows downwards, so an Up arrow has its shaft below the tip. Up
// arrows are 3 * Off long, down arrows 2 * Off; with Off 6 the head reaches 2 pixels sideways and
// 6 back.
void DrawArrow(QPainter& Painter, const TChartArrow& A, int Off) {
  const int x = A.At.X, y = A.At.Y;
  if (A.Up) {
    Painter.drawLine(x, y, x, y + 3 * Off);
    Painter.drawLine(x, y, x - Off / 3, y + Off);
    Painter.drawLine(x, y, x + Off / 3, y + Off);
  } else {
    Painter.drawLine(x, y, x, y - 2 * Off);
    Painter.drawLine(x, y, x - Off / 3, y - Off);
    Painter.drawLine(x, y, x + Off / 3, y - Off);
  }
}

// Needs YStep and XStep above zero, since the loops advance by them and would not end otherwise.
void DrawGrid(QPainter& Painter, TBaseChart& C) {
  QPen pen(QColor(0, 255, 255), 1, Qt::DotLine);
  Painter.setPen(pen);
  // Counting starts one step from zero in both directions, so zero gets no grid line. With YStep
  // 10 and MaxY 35 the upper lines stand at 10, 20 and 30.
  for (int v = C.YStep; v <= C.MaxY; v += C.YStep)
    Painter.drawLine(C.StartX, C.YOf(float(v)), C.EndX, C.YOf(float(v)));
  for (int v = -C.YStep; v >= C.MinY; v -= C.YStep)
    Painter.drawLine(C.StartX, C.YOf(float(v)), C.EndX, C.YOf(float(v)));
  const int top = C.YOf(float(C.MaxY)), bottom = C.YOf(float(C.MinY));
  // The 0.2 lets a line just past the end still count: with XStep 1 and a total of 4.9, the line
  // at 5 is drawn because 5 <= 5.1. Positions left of zero are drawn by the next loop.
  for (int k = 1; float(k * C.XStep) <= C.Span + C.CantR2Span + 0.2f; ++k)
    Painter.drawLine(C.XOf(float(k * C.XStep)), top, C.XOf(float(k * C.XStep)), bottom);
  for (int k = 1; float(k * C.XStep) <= C.CantR1Span + 0.2f; ++k)
    Painter.drawLine(C.XOf(float(-k * C.XStep)), top, C.XOf(float(-k * C.XStep)), bottom);
}

// Parallel lines inside a polygon: Rising runs them from bottom left to top right.
void Hatch(QPainter& Painter, TBaseChart& C, const std::vector<TChartPixel>& Shape, TColor Colour,
           bool Rising) {
  // The one width sets the outline, the hatch lines and, ten times over, the distance between
  // them; at least 1 keeps the loop below moving.
  const int width = std::max(1, C.Options.SFLineWidth);
  const QPolygon poly = PolygonOf(Shape);
  Painter.setBrush(Qt::NoBrush);
  Painter.setPen(QPen(ToQColor(Colour), width, Qt::DotLine));
  Painter.drawPolygon(poly);
  // The clip keeps the slanted lines inside the shape. Without the restore at the end it would
  // also cut off whatever is drawn next.
  Painter.save();
  QPainterPath clip;
  clip.addPolygon(poly);
  Painter.setClipPath(clip);
  Painter.setPen(QPen(ToQColor(Colour), width));
  // Each line moves h to the right while crossing the height h, so the first must start h before
  // StartX to cover the left edge. With StartX 50, Base 200 and Peak 120, h is 80 and the first
  // line runs from x -30 to 50.
  const int h = C.Base() - C.Peak;
  for (int x = C.StartX - h; x < C.EndX; x += 10 * width) {
    if (Rising)
      Painter.drawLine(x, C.Base(), x + h, C.Peak);
    else
      Painter.drawLine(x, C.Peak, x + h, C.Base());
  }
  Painter.restore();
}

// The solid fill comes first because it would hide the hatching. Dead load slants one way and live
// load the other, so both stay readable where they overlap. An empty outline is skipped.
void DrawLoadSeries(QPainter& Painter, TLoadDiag& C) {
  C.SetColors();
  if (!C.TLPoints.empty()) {
    const QColor fill = ToQColor(C.DataList[0].LineColor);
    Painter.setPen(QPen(fill, 1));
    Painter.setBrush(fill);
    Painter.drawPolygon(PolygonOf(C.TLPoints));
  }
  if (C.DeadLive && !C.DLPoints.empty())
    Hatch(Painter, C, C.DLPoints, C.DataList[1].LineColor, false);
  if (C.DeadLive && !C.LLPoints.empty())
    Hatch(Painter, C, C.LLPoints, C.DataList[2].LineColor, true);
}

// The two lines have their own widths, each at least 1. The bending-moment line is drawn second
// and covers the shear line where they cross.
void DrawBMSFSeries(QPainter& Painter, TBMSFDiag& C) {
  C.SetColors();
  Painter.setBrush(Qt::NoBrush);
  Painter.setPen(QPen(ToQColor(C.DataList[0].LineColor), std::max(1, C.Options.SFLineWidth)));
  Painter.drawPolyline(PolygonOf(C.SFPoints));
  Painter.setPen(QPen(ToQColor(C.DataList[1].LineColor), std::max(1, C.Options.BMLineWidth)));
  Painter.drawPolyline(PolygonOf(C.BMPoints));
}

// Chooses by the chart's real class; a chart of neither class draws no series.
void DrawSeries(QPainter& Painter, TBaseChart& C) {
  if (auto* load = dynamic_cast<TLoadDiag*>(&C))
    DrawLoadSeries(Painter, *load);
  else if (auto* bmsf = dynamic_cast<TBMSFDiag*>(&C))
    DrawBMSFSeries(Painter, *bmsf);
}

void DrawAxes(QPainter& Painter, TBaseChart& C, const TQtChartMetrics& M) {
  const int thick = std::max(1, C.Options.SFLineWidth);
  Painter.setPen(QPen(Qt::black, thick));
  Painter.drawLine(C.StartX, C.OrigY, C.EndX, C.OrigY);
  const int top = C.YOf(float(C.MaxY)), bottom = C.YOf(float(C.MinY));
  Painter.drawLine(C.R1X, bottom, C.R1X, top);
  // Unlike the grid, the ticks include zero. They point left from the axis at R1X and are TXW
  // long.
  for (int v = 0; v <= C.MaxY; v += C.YStep)
    Painter.drawLine(C.R1X - C.TXW, C.YOf(float(v)), C.R1X, C.YOf(float(v)));
  for (int v = -C.YStep; v >= C.MinY; v -= C.YStep)
    Painter.drawLine(C.R1X - C.TXW, C.YOf(float(v)), C.R1X, C.YOf(float(v)));
  // The same step and 0.2 allowance as in DrawGrid, so that ticks and vertical grid lines fall at
  // the same places; change both together.
  for (int k = 0; float(k * C.XStep) <= C.Span + C.CantR2Span + 0.2f; ++k)
    Painter.drawLine(C.XOf(float(k * C.XStep)), C.OrigY, C.XOf(float(k * C.XStep)),
                     C.OrigY + C.TextHtLegend / 2);
  for (int k = 1; float(k * C.XStep) <= C.CantR1Span + 0.2f; ++k)
    Painter.drawLine(C.XOf(float(-k * C.XStep)), C.OrigY, C.XOf(float(-k * C.XStep)),
                     C.OrigY + C.TextHtLegend / 2);
  // Only a beam with a right cantilever gets this second, thinner vertical line: an axis 1 wide
  // gives 1, an axis 3 wide gives 2.
  if (C.CantR2Span > 0) {
    Painter.setPen(QPen(Qt::gray, thick / 3 + 1));
    Painter.drawLine(C.R2X, bottom, C.R2X, top);
  }
  // Set before the labels because TextAt measures with the painter's current font.
  Painter.setFont(M.FontOf(TChartFont::Legend, C.LegendSize()));
  Painter.setPen(ToQColor(C.Options.LegendFont.Color));
  for (const TChartLabel& l : C.AxisLabels())
    TextAt(Painter, l, false);
}

void DrawLegend(QPainter& Painter, TBaseChart& C, const TQtChartMetrics& M) {
  const std::vector<int> rows = C.LegendRows();
  if (rows.empty())
    return;
  const int h = C.TextHtLegend;
  Painter.setPen(QPen(Qt::black, 1));
  // The filled box covers the parts of the diagram that lie under the legend.
  Painter.setBrush(ToQColor(C.Background));
  Painter.drawRect(QRect(P(C.LegendTL), P(C.LegendBR)));
  Painter.setFont(M.FontOf(TChartFont::Legend, C.LegendSize()));
  const int thick = std::max(1, C.Options.SFLineWidth);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const TChartList& s = C.DataList[rows[k]];
    const QColor colour = ToQColor(s.LineColor);
    // Multiplying before dividing stops rounding from adding up: with h 15, row 3 lies 225 / 4 =
    // 56 pixels down, where three rounded steps of 18 would give 54.
    const int y = C.CaptionTL.Y + int(k) * 5 * h / 4;
    const QRect swatch(C.CaptionTL.X, y, h, h);
    // Captions use the legend font's colour, except that a line series writes its caption in the
    // colour of its line.
    QColor caption = ToQColor(C.Options.LegendFont.Color);
    Painter.setPen(QPen(colour, thick));
    switch (s.SeriesType) {
    case stFill:
      Painter.fillRect(swatch, colour);
      break;
    case stLine:
      Painter.drawLine(swatch.left(), y + h / 2, swatch.left() + h, y + h / 2);
      caption = colour;
      break;
    case stRgnF:
    case stRgnB: {
      Painter.setBrush(Qt::NoBrush);
      Painter.drawRect(swatch);
      Painter.save();
      Painter.setClipRect(swatch);
      // At least 2, because a row height under 3 would give a gap of 0 and a loop without end.
      // Starting at -h brings lines into the corner that slanted lines from the left edge alone
      // would miss; the clip trims the rest.
      const int gap = std::max(2, h / 3);
      for (int d = -h; d <= h; d += gap) {
        if (s.SeriesType == stRgnF)
          Painter.drawLine(swatch.left() + d, swatch.bottom(), swatch.left() + d + h, swatch.top());
        else
          Painter.drawLine(swatch.left() + d, swatch.top(), swatch.left() + d + h, swatch.bottom());
      }
      // Must come before the caption, which lies outside the swatch and would be clipped away.
      Painter.restore();
      break;
    }
    default:
      Painter.setBrush(Qt::NoBrush);
      Painter.drawRect(swatch);
      break;
    }
    Painter.setPen(caption);
    // Alignment 2 centres the caption vertically on the swatch and starts it half a row height to
    // the right of it: with h 16, 24 pixels from the swatch's left edge.
    TextAt(Painter, {{C.CaptionTL.X + 3 * h / 2, y + h / 2}, 2, s.Caption, TChartFont::Legend},
           false);
  }
}

// Grid, series, axes, loads and reactions, and the legend.
void DrawChartBody(QPainter& Painter, TBaseChart& C, const TQtChartMetrics& M) {
  DrawGrid(Painter, C);
  DrawSeries(Painter, C);
  DrawAxes(Painter, C, M);
  // Loads and reactions over the axes; the lines of the moment and shear diagram again on top.
  std::vector<TChartArrow> arrows;
  std::vector<TChartLabel> labels;
  // Supplies the arrows and labels, which are held back until the redrawing below is done, so that
  // they end up on top.
  C.AfterAxes(arrows, labels);
  const bool load = dynamic_cast<TLoadDiag*>(&C) != nullptr;
  // The load block's fill covers the first grid, so the loading diagram draws the grid once more
  // over it.
  if (load)
    DrawGrid(Painter, C);
  else
    DrawSeries(Painter, C);
  Painter.setPen(QPen(Qt::black, std::max(1, C.Options.SFLineWidth)));
  for (const TChartArrow& a : arrows)
    DrawArrow(Painter, a, C.ArrOffset);
  Painter.setFont(M.FontOf(TChartFont::Legend, C.LegendSize()));
  // This is the brush TextAt fills its opaque boxes with, so that grid and diagram lines do not
  // run through the load and reaction texts.
  Painter.setBrush(ToQColor(C.Background));
  Painter.setPen(ToQColor(C.Options.LegendFont.Color));
  for (const TChartLabel& l : labels)
    TextAt(Painter, l, true);
  DrawLegend(Painter, C, M);
}

} // namespace

// Size replaces the size stored in the options' font. Qt accepts only point sizes above zero,
// hence the minimum of 1.
QFont TQtChartMetrics::FontOf(TChartFont Font, int Size) const {
  QFont f = ToQFont(Font == TChartFont::Title ? fOptions.TitleFont : fOptions.LegendFont);
  f.setPointSize(std::max(1, Size));
  return f;
}

// Measures with the font that FontOf also gives the painter, at the resolution of fDevice, so that
// the layout matches the text as drawn.
int TQtChartMetrics::TextWidth(TChartFont Font, int Size, const std::string& Text) {
  return QFontMetrics(FontOf(Font, Size), fDevice).horizontalAdvance(QString::fromStdString(Text));
}

int TQtChartMetrics::TextHeight(TChartFont Font, int Size, const std::string& Text) {
  return QFontMetrics(FontOf(Font, Size), fDevice)
      .boundingRect(QString::fromStdString(Text))
      .height();
}

int TQtChartMetrics::AverageCharWidth(TChartFont Font, int Size) {
  return QFontMetrics(FontOf(Font, Size), fDevice).averageCharWidth();
}

// The chart must be laid out already, as its pixel positions are used as they stand. Save and
// restore leave the caller's painter settings unchanged.
void PaintChart(QPainter& Painter, TBaseChart& C, const TQtChartMetrics& M) {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setFont(M.FontOf(TChartFont::Legend, C.LegendSize()));
  Painter.fillRect(QRect(C.x1, C.y1, C.FWidth, C.FHeight), ToQColor(C.Background));
  if (!C.NotCalculated.empty()) {
    // No diagram of a beam that is not calculated: why, where the diagram would be.
    Painter.setPen(ToQColor(C.Options.LegendFont.Color));
    Painter.drawText(QRect(C.x1 + C.TXW, C.y1, C.FWidth - 2 * C.TXW, C.Base() - C.y1),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(C.NotCalculated));
  } else {
    DrawChartBody(Painter, C, M);
  }
  // The title follows both branches, so a beam that is not calculated still shows its title over
  // the message.
  Painter.setFont(M.FontOf(TChartFont::Title, C.TitleSize()));
  Painter.setPen(ToQColor(C.Options.TitleFont.Color));
  TextAt(Painter, C.TitleLabel(), false);
  // A frame only on paper: the screen's record holds its resolution in the border width.
  if (C.Options.Device != ChartScreen && C.Options.BorderWidth > 0) {
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Qt::gray, C.Options.BorderWidth));
    // Qt centres a pen on the rectangle's edge, so the rectangle moves in by half the width to
    // keep the frame inside. Width 5 in a chart 400 wide gives a rectangle from 2 to 397, and the
    // frame covers 0 to 4 and 395 to 399.
    const int half = C.Options.BorderWidth / 2;
    Painter.drawRect(
        QRect(C.x1 + half, C.y1 + half, C.FWidth - 2 * half - 1, C.FHeight - 2 * half - 1));
  }
  Painter.restore();
}

QImage RenderDiagram(int BeamId, bool BMSF, QSize Size, const TDiagramOptions& Options) {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Declared before the chart, which receives its address, so that it is destroyed after it.
  TQtChartMetrics metrics(Options, &image);
  std::unique_ptr<TBaseChart> chart;
  if (BMSF)
    chart =
        std::make_unique<TBMSFDiag>(BeamId, 0, 0, Size.width(), Size.height(), &metrics, Options);
  else
    chart =
        std::make_unique<TLoadDiag>(BeamId, 0, 0, Size.width(), Size.height(), &metrics, Options);
  // The scale comes first because the point positions depend on it; both must be done before
  // PaintChart.
  chart->CalcYScale();
  chart->RecalcPointXY();
  QPainter painter(&image);
  PaintChart(painter, *chart, metrics);
  return image;
}

QImage PrintedDiagrams(int BeamId, bool LoadDiagram, bool BMSFDiagram, int Device) {
  if (!LoadDiagram && !BMSFDiagram)
    return {};
  const TDiagramOptions o = ChartOptions(Device);
  // Drawn at 300 pixels per inch at least, so that lines and text stay sharp on paper.
  const double dpi = std::max(o.DotsPerInch, 300);
  // There are 25.4 mm to the inch: 180 mm at 300 dots per inch gives 2126 pixels. The minimum of
  // 200 by 150 keeps a tiny or zero size drawable.
  const QSize one(std::max(200, int(std::lround(o.WidthMM / 25.4 * dpi))),
                  std::max(150, int(std::lround(o.HeightMM / 25.4 * dpi))));
  std::vector<QImage> parts;
  if (LoadDiagram)
    parts.push_back(RenderDiagram(BeamId, false, one, o));
  if (BMSFDiagram)
    parts.push_back(RenderDiagram(BeamId, true, one, o));
  if (parts.size() == 1)
    return parts.front();
  // Here both diagrams were asked for, so parts holds the loading diagram first and the other
  // second. The gap is a twentieth of the width: two images 2126 wide, side by side, make 2 * 2126
  // + 106 = 4358.
  const int gap = one.width() / 20;
  const QSize all = o.Tile ? QSize(2 * one.width() + gap, one.height())
                           : QSize(one.width(), 2 * one.height() + gap);
  QImage image(all, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, parts[0]);
  painter.drawImage(o.Tile ? one.width() + gap : 0, o.Tile ? 0 : one.height() + gap, parts[1]);
  return image;
}
