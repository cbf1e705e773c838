// Markup drawing with QPainter and QFontMetrics.
#include "shell/ui/QtMarkupCanvas.h"

#include "foundation/ColourFont.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

// Measures and draws marked-up text and simple lines through Qt. The fonts and colours loaded from
// the settings are indexed by style; SetStyle copies one pair into the current state, which the
// symbol, italic and size calls then alter and which measuring and drawing both read. Text passes
// through Shown on either path, so a measured width belongs to the characters that are drawn.
// Without a painter the drawing calls do nothing, and the canvas serves for measuring alone.
TMarkupFonts OutputSettingFonts() {
  static constexpr int ids[6] = {cvFontNormal,  cvFontNote,    cvFontEmphasis,
                                 cvFontSection, cvFontSubhead, cvFontECRef};
  TMarkupFonts fonts;
  for (int i = 0; i < 6; ++i) {
    TFont f;
    ApplyFontSetting(ids[i], &f);
    fonts.Font[i] = ToQFont(f);
    fonts.Colour[i] = ToQColor(f.Color);
  }
  return fonts;
}

TQtMarkupCanvas::TQtMarkupCanvas(QPaintDevice* Device, QPainter* Painter, const TMarkupFonts& Fonts)
    : fDevice(Device), fPainter(Painter), fFonts(Fonts) {
  SetStyle(TMarkupStyle::Normal);
}

// Starts again from the stored font, so italics, a changed size and symbol mode from earlier calls
// are all dropped. Set the style first and the variations after it.
void TQtMarkupCanvas::SetStyle(TMarkupStyle style) {
  const auto i = static_cast<std::size_t>(style);
  fFont = fFonts.Font[i];
  fColour = fFonts.Colour[i];
  fSymbol = false;
}

// Only raises a flag that Shown reads; font and colour stay those of the current style, and the
// next SetStyle ends the mode.
void TQtMarkupCanvas::SetSymbolFont() {
  fSymbol = true;
}

void TQtMarkupCanvas::SetItalic(bool on) {
  fFont.setItalic(on);
}

int TQtMarkupCanvas::FontSize() const {
  return fFont.pointSize();
}

void TQtMarkupCanvas::SetFontSize(int points) {
  // Qt refuses point sizes of zero or less, so a size scaled down too far becomes 1.
  fFont.setPointSize(points > 0 ? points : 1);
}

// Built anew on each call, so the figures follow every change of style, slant or size, at the
// resolution of the device.
QFontMetrics TQtMarkupCanvas::Metrics() const {
  return QFontMetrics(fFont, fDevice);
}

QString TQtMarkupCanvas::Shown(std::u32string_view text) const {
  QString s;
  s.reserve(static_cast<qsizetype>(text.size()));
  for (char32_t c : text) {
    if (c < 32) {
      continue; // marks and hidden characters are never drawn
    }
    const char32_t shown = fSymbol ? SymbolToUnicode(c) : c;
    // A code below 0x10000 fits one UTF-16 unit; a higher one, such as U+1D6FC, needs a surrogate
    // pair, which fromUcs4 makes.
    if (shown < 0x10000) {
      s += QChar(static_cast<char16_t>(shown));
    } else {
      s += QString::fromUcs4(&shown, 1);
    }
  }
  return s;
}

int TQtMarkupCanvas::TextWidth(std::u32string_view text) {
  return Metrics().horizontalAdvance(Shown(text));
}

int TQtMarkupCanvas::TextHeight(std::u32string_view) {
  return Metrics().height();
}

int TQtMarkupCanvas::LineHeight() const {
  return Metrics().lineSpacing();
}
int TQtMarkupCanvas::Height() const {
  return Metrics().height();
}
int TQtMarkupCanvas::AverageCharWidth() const {
  return Metrics().averageCharWidth();
}

// x is the left edge, right edge or middle of the text, depending on the anchor, and y is the
// baseline. A centred text 41 wide starts 20 to the left of x.
void TQtMarkupCanvas::DrawText(int x, int y, std::u32string_view text, Anchor anchor) {
  if (fPainter == nullptr) {
    return;
  }
  const QString s = Shown(text);
  const int w = Metrics().horizontalAdvance(s);
  if (anchor == Anchor::Right) {
    x -= w;
  } else if (anchor == Anchor::Center) {
    x -= w / 2;
  }
  fPainter->setFont(fFont);
  fPainter->setPen(fColour);
  fPainter->drawText(x, y, s);
}

// Uses the painter unchecked, so each caller tests it for null first. Clearing the brush keeps
// boxes unfilled.
void TQtMarkupCanvas::UsePen(Qt::PenStyle style) {
  QPen pen(fColour);
  pen.setWidth(1);
  pen.setStyle(style);
  fPainter->setPen(pen);
  fPainter->setBrush(Qt::NoBrush);
}

void TQtMarkupCanvas::DrawLine(int x1, int y1, int x2, int y2, Pen pen) {
  if (fPainter == nullptr) {
    return;
  }
  UsePen(pen == Pen::DashDot      ? Qt::DashDotLine
         : pen == Pen::DashDotDot ? Qt::DashDotDotLine
                                  : Qt::SolidLine);
  fPainter->drawLine(x1, y1, x2, y2);
}

void TQtMarkupCanvas::DrawPolyline(const std::vector<Point>& points) {
  if (fPainter == nullptr || points.empty()) {
    return;
  }
  QPolygon poly;
  for (const Point& p : points) {
    poly << QPoint(p.X, p.Y);
  }
  UsePen(Qt::SolidLine);
  fPainter->drawPolyline(poly);
}

void TQtMarkupCanvas::DrawBox(int left, int top, int right, int bottom) {
  if (fPainter == nullptr) {
    return;
  }
  UsePen(Qt::SolidLine);
  // A QRect made from two points includes both, and drawRect with a pen 1 wide reaches one pixel
  // further. Taking 1 off puts the line on the given edge: for left 0 and right 10 the sides fall
  // on 0 and 10.
  fPainter->drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}
