// Dialog fonts and colour conversions for the Qt side.
#include "foundation/ui/DialogFonts.h"

#include "foundation/Settings.h"

#include <QApplication>
#include <QPalette>
#include <memory>

namespace {

// Converts fonts and colours between the core's values and Qt's, and keeps two dialog fonts in one
// function-local static cache. ThemedDialogFont refreshes its font at each call, while
// EmphasisDialogFont derives its own once and keeps it until FreeQtDialogFonts. A changed setting
// or palette therefore reaches the emphasis font after the cache has been freed.
struct TDialogFontCache {
  std::unique_ptr<QFont> Themed;
  QColor ThemedColour;
  std::unique_ptr<QFont> Emphasis;
  QColor EmphasisColour;
};

TDialogFontCache& Cache() {
  static TDialogFontCache cache;
  return cache;
}

} // namespace

QFont ToQFont(const TFont& Font) {
  QFont f(QString::fromStdString(Font.Name));
  // Qt accepts no point size of 0 or less, so 10 stands in.
  f.setPointSize(Font.Size > 0 ? Font.Size : 10);
  f.setBold(Font.Bold);
  f.setItalic(Font.Italic);
  f.setUnderline(Font.Underline);
  return f;
}

QColor ToQColor(TColor Colour) {
  const TColor c = ColorToRGB(Colour);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& Colour) {
  return RGB(Colour.red(), Colour.green(), Colour.blue());
}

TFont FromQFont(const QFont& Font, const QColor& Colour) {
  TFont f;
  f.Name = Font.family().toStdString();
  // pointSize is -1 for a font whose size was set in pixels.
  f.Size = Font.pointSize() > 0 ? Font.pointSize() : 10;
  f.Bold = Font.bold();
  f.Italic = Font.italic();
  f.Underline = Font.underline();
  f.Color = FromQColor(Colour);
  return f;
}

const QFont& ThemedDialogFont() {
  TDialogFontCache& c = Cache();
  TFont setting;
  ApplyFontSetting(cvFontDialog, &setting);
  setting.Size -= 1;
  // The object is made once and then assigned to, so references handed out earlier stay valid
  // until the cache is freed.
  if (!c.Themed) {
    c.Themed = std::make_unique<QFont>();
  }
  *c.Themed = ToQFont(setting);
  c.ThemedColour = QApplication::palette().color(QPalette::WindowText);
  return *c.Themed;
}

const QFont& EmphasisDialogFont() {
  TDialogFontCache& c = Cache();
  if (!c.Emphasis) {
    QFont f = c.Themed ? *c.Themed : ThemedDialogFont();
    // A setting of 10 gives a themed 9 and an emphasis 8; a setting of 9 gives 8 for both.
    if (f.pointSize() > 8) {
      f.setPointSize(f.pointSize() - 1);
    }
    f.setBold(true);
    c.Emphasis = std::make_unique<QFont>(f);
    const TColor face = FromQColor(QApplication::palette().color(QPalette::Button));
    c.EmphasisColour = IsLightColour(face) ? ToQColor(clNavy) : ToQColor(clYellow);
  }
  return *c.Emphasis;
}

QColor StyleFocusColour() {
  return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

void FreeQtDialogFonts() {
  TDialogFontCache& c = Cache();
  c.Themed.reset();
  c.Emphasis.reset();
  FreeDialogFonts();
}
