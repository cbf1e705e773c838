// The markup canvas over Qt: the renderer's six style fonts measured on a paint device and drawn
// with a QPainter. The Symbol face of the markup is shown as the Unicode letters and signs it
// stands for (Greek letters, arrows, relations), drawn in the current style's face.
#pragma once

#include "shell/OutputMarkup.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <array>

class QPainter;
class QPaintDevice;

// Fonts and colours in style order: normal, note, emphasis, section, heading, reference.
struct TMarkupFonts {
  std::array<QFont, 6> Font;
  std::array<QColor, 6> Colour;
};

// The output fonts of the settings store (cvFontNormal ... cvFontECRef).
TMarkupFonts OutputSettingFonts();

class TQtMarkupCanvas : public TMarkupCanvas {
public:
  // Device gives the metrics (a widget, an image or a printer); Painter, when given, draws on it.
  TQtMarkupCanvas(QPaintDevice* Device, QPainter* Painter, const TMarkupFonts& Fonts);

  void SetStyle(TMarkupStyle style) override;
  void SetSymbolFont() override;
  void SetItalic(bool on) override;
  int FontSize() const override;
  void SetFontSize(int points) override;
  int TextWidth(std::u32string_view text) override;
  int TextHeight(std::u32string_view text) override;
  void DrawText(int x, int y, std::u32string_view text, Anchor anchor) override;
  void DrawLine(int x1, int y1, int x2, int y2, Pen pen) override;
  void DrawPolyline(const std::vector<Point>& points) override;
  void DrawBox(int left, int top, int right, int bottom) override;

  // Metrics of the current font: height + external leading, the height, the mean character width.
  int LineHeight() const;
  int Height() const;
  int AverageCharWidth() const;
  QFontMetrics Metrics() const;

private:
  QString Shown(std::u32string_view text) const;
  void UsePen(Qt::PenStyle style);

  QPaintDevice* fDevice;
  QPainter* fPainter;
  TMarkupFonts fFonts;
  QFont fFont;
  QColor fColour;
  bool fSymbol = false;
};
