// The named visual styles: their names, their palettes and the switch to one of them.
#include "shell/ui/Themes.h"

#include "foundation/ColourFont.h"
#include "foundation/Styles.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>
#include <array>
#include <cmath>

static_assert(ThemeCount == StyleCount && DefaultThemeIndex == DefaultStyleIndex);

int CurrentStyleIndex = DefaultThemeIndex;

namespace {

// The colours a style is made of (0xRRGGBB). Window and Base carry the texts WindowText and
// Text; Button carries ButtonText; Highlight carries HighlightedText; Hot is the hovered button.
struct TThemeDef {
  const char* Caption;
  const char* StyleName;
  unsigned Window, WindowText, Base, Text, Button, ButtonText, Highlight, HighlightedText, Hot;
};

// Index 23 ("Windows") is the plain grey look; its selection is darker than Fusion's own, whose
// white on light blue is too faint to read.
constexpr std::array<TThemeDef, ThemeCount> Themes = {{
    {"Amakrits", "Amakrits", 0x2B2E33, 0xE8E8E8, 0x1F2226, 0xF0F0F0, 0x3A3E45, 0xF0F0F0, 0xE07B2A,
     0x000000, 0xE07B2A},
    {"Amethyst", "Amethyst Kamri", 0xE9E2F0, 0x2A1A3A, 0xFFFFFF, 0x1E1030, 0xD9CCE8, 0x2A1A3A,
     0x7A4FA0, 0xFFFFFF, 0xB48FD6},
    {"Aqua Light Slate", "Aqua Light Slate", 0xE4ECEF, 0x1C2A30, 0xFFFFFF, 0x1C2A30, 0xCFE0E6,
     0x1C2A30, 0x1F7389, 0xFFFFFF, 0x5CC3DB},
    {"Auric", "Auric", 0x2A2A2E, 0xF2E6C9, 0x1E1E22, 0xF2E6C9, 0x3A3830, 0xF2E6C9, 0xC9A227,
     0x000000, 0xE0B840},
    {"Cobalt", "Cobalt XEMedia", 0x1C2B44, 0xE6EEF8, 0x14203A, 0xE6EEF8, 0x26406A, 0xFFFFFF,
     0x2F64B8, 0xFFFFFF, 0x4A90E2},
    {"Cyan Dusk", "Cyan Dusk", 0x1E2B30, 0xDDF3F7, 0x152024, 0xDDF3F7, 0x27424A, 0xDDF3F7, 0x1FA5B8,
     0x000000, 0x36C5D8},
    {"Cyan Night", "Cyan Night", 0x0F1A1F, 0xCFEFF5, 0x0A1216, 0xCFEFF5, 0x173038, 0xCFEFF5,
     0x0E8FA3, 0x000000, 0x19B5CC},
    {"Diamond", "Diamond", 0xF3F5F8, 0x1A1A1A, 0xFFFFFF, 0x1A1A1A, 0xE3E8EE, 0x1A1A1A, 0x3B6FB6,
     0xFFFFFF, 0xA9C8F0},
    {"Emerald Light Slate", "Emerald Light Slate", 0xE4EEE8, 0x14281C, 0xFFFFFF, 0x14281C, 0xCDE3D5,
     0x14281C, 0x1E7A46, 0xFFFFFF, 0x4CC283},
    {"Glow Black", "Glow", 0x121212, 0xE0E0E0, 0x0A0A0A, 0xE0E0E0, 0x1E1E1E, 0xE0E0E0, 0x3FA9F5,
     0x000000, 0x3FA9F5},
    {"Iceberg", "Iceberg Classico", 0xE6F0F7, 0x10202C, 0xFFFFFF, 0x10202C, 0xD3E4F0, 0x10202C,
     0x2A6E9E, 0xFFFFFF, 0x8CC4E8},
    {"Lavender", "Lavender Classico", 0xECE8F5, 0x251D3A, 0xFFFFFF, 0x251D3A, 0xDCD4EE, 0x251D3A,
     0x6A55A8, 0xFFFFFF, 0xB3A4E0},
    {"Luna", "Luna", 0xECE9D8, 0x000000, 0xFFFFFF, 0x000000, 0xE3E0CF, 0x000000, 0x316AC5, 0xFFFFFF,
     0xF8B33A},
    {"Obsidian", "Obsidian", 0x1B1D1F, 0xE4E4E4, 0x111214, 0xE4E4E4, 0x2A2D30, 0xE4E4E4, 0x466A92,
     0xFFFFFF, 0x6C8EB5},
    {"Sapphire", "Sapphire Kamri", 0xDDE6F3, 0x0F1E3A, 0xFFFFFF, 0x0F1E3A, 0xC8D6EC, 0x0F1E3A,
     0x1F4E9C, 0xFFFFFF, 0x5C8FE0},
    {"Silver", "Silver", 0xE8E8E8, 0x1A1A1A, 0xFFFFFF, 0x1A1A1A, 0xD6D6D6, 0x1A1A1A, 0x5A6E86,
     0xFFFFFF, 0xB8C4D2},
    {"Stellar Blue", "Stellar Dark", 0x1A1F2E, 0xE2E8F5, 0x121622, 0xE2E8F5, 0x262E44, 0xE2E8F5,
     0x3F5BC8, 0xFFFFFF, 0x6F8BFF},
    {"Sky", "Sky", 0xE3F1FB, 0x0D2438, 0xFFFFFF, 0x0D2438, 0xC9E4F7, 0x0D2438, 0x1A68A8, 0xFFFFFF,
     0x6EC1F5},
    {"Slate", "Slate Classico", 0xD5DADF, 0x1B232B, 0xF7F8F9, 0x1B232B, 0xC2C9D1, 0x1B232B,
     0x44576B, 0xFFFFFF, 0x8A9BAD},
    {"Smoky Quartz", "Smokey Quartz Kamri", 0xE5DFD8, 0x2B2118, 0xFBF8F5, 0x2B2118, 0xD6CCC0,
     0x2B2118, 0x6E5A45, 0xFFFFFF, 0xB59D82},
    {"Sterling", "Sterling", 0xEEEEEE, 0x202020, 0xFFFFFF, 0x202020, 0xDEDEDE, 0x202020, 0x4A6A8A,
     0xFFFFFF, 0xA0B4C8},
    {"Tablet Light", "Tablet Light", 0xF7F7F7, 0x1F1F1F, 0xFFFFFF, 0x1F1F1F, 0xEBEBEB, 0x1F1F1F,
     0x0067C0, 0xFFFFFF, 0x4CA0E0},
    {"Tablet Dark", "Tablet Dark", 0x202020, 0xF0F0F0, 0x2B2B2B, 0xF0F0F0, 0x333333, 0xF0F0F0,
     0x4CC2FF, 0x000000, 0x4CC2FF},
    {"Windows Grey", "Windows", 0xEFEFEF, 0x000000, 0xFFFFFF, 0x000000, 0xEFEFEF, 0x000000,
     0x1F6DAD, 0xFFFFFF, 0x99C4E4},
}};

bool Named(int Index) {
  return Index >= 0 && Index < ThemeCount;
}

QColor Rgb(unsigned Value) {
  return QColor::fromRgb((Value >> 16) & 0xFF, (Value >> 8) & 0xFF, Value & 0xFF);
}

// A colour P of the way from A to B.
QColor Blend(const QColor& A, const QColor& B, double P) {
  return QColor::fromRgbF(static_cast<float>(A.redF() + (B.redF() - A.redF()) * P),
                          static_cast<float>(A.greenF() + (B.greenF() - A.greenF()) * P),
                          static_cast<float>(A.blueF() + (B.blueF() - A.blueF()) * P));
}

double Luminance(const QColor& C) {
  return RelativeLuminance(C.redF(), C.greenF(), C.blueF());
}

bool IsDark(const QColor& C) {
  return Luminance(C) < 0.18;
}

// Fusion draws the caption and the buttons of an inactive window's title bar in black on the
// window colour, and those of the active one in white on the selection colour. Where that would
// not stand out (a dark style's inactive bar, a light selection colour), the bar is given a
// colour that the fixed black or white reads on, and the caption follows.
class TThemeStyle : public QProxyStyle {
public:
  TThemeStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                          QPainter* Painter, const QWidget* Widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(Option);
    if (Control != CC_TitleBar || bar == nullptr) {
      QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
      return;
    }
    QStyleOptionTitleBar copy(*bar);
    const bool active = (bar->titleBarState & State_Active) != 0;
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
      if (active) {
        copy.palette.setColor(g, QPalette::Highlight,
                              TitleBarColour(copy.palette.color(g, QPalette::Highlight), true));
      } else {
        copy.palette.setColor(g, QPalette::Window,
                              TitleBarColour(copy.palette.color(g, QPalette::Window), false));
        copy.palette.setColor(g, QPalette::Text, Qt::black);
      }
    }
    QProxyStyle::drawComplexControl(Control, &copy, Painter, Widget);
  }
};

} // namespace

QColor TitleBarColour(const QColor& Bar, bool Active) {
  // Active bars carry white, inactive ones black: blend towards the other end until the pair
  // reaches the contrast asked of text.
  const QColor glyph = Active ? QColor(Qt::white) : QColor(Qt::black);
  const QColor away = Active ? QColor(Qt::black) : QColor(Qt::white);
  QColor c = Bar;
  for (int step = 1; step <= 10 && ContrastRatio(glyph, c) < 4.5; ++step)
    c = Blend(Bar, away, step / 10.0);
  return c;
}

std::string ThemeCaption(int Index) {
  return Named(Index) ? Themes[static_cast<std::size_t>(Index)].Caption : "";
}

std::string ThemeStoredName(int Index) {
  return Named(Index) ? StyleNames[static_cast<std::size_t>(Index)] : "?";
}

std::string ThemeStyleName(int Index) {
  return Named(Index) ? Themes[static_cast<std::size_t>(Index)].StyleName : "";
}

int ThemeIndexOfName(const std::string& Name) {
  return StyleIndex(Name);
}

QPalette ThemePalette(int Index) {
  if (!Named(Index))
    Index = WindowsThemeIndex;
  const TThemeDef& t = Themes[static_cast<std::size_t>(Index)];
  const QColor window = Rgb(t.Window), windowText = Rgb(t.WindowText), base = Rgb(t.Base),
               text = Rgb(t.Text), button = Rgb(t.Button), buttonText = Rgb(t.ButtonText),
               highlight = Rgb(t.Highlight), highlightedText = Rgb(t.HighlightedText);
  const bool dark = IsDark(window);
  QPalette p;
  for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Window, window);
    p.setColor(g, QPalette::WindowText, windowText);
    p.setColor(g, QPalette::Base, base);
    p.setColor(g, QPalette::AlternateBase, Blend(base, window, 0.5));
    p.setColor(g, QPalette::Text, text);
    p.setColor(g, QPalette::Button, button);
    p.setColor(g, QPalette::ButtonText, buttonText);
    p.setColor(g, QPalette::BrightText, dark ? QColor(Qt::white) : QColor(Qt::red));
    p.setColor(g, QPalette::Highlight, highlight);
    p.setColor(g, QPalette::HighlightedText, highlightedText);
    p.setColor(g, QPalette::ToolTipBase, base);
    p.setColor(g, QPalette::ToolTipText, text);
    p.setColor(g, QPalette::PlaceholderText, Blend(text, base, 0.45));
    p.setColor(g, QPalette::Link, dark ? QColor(0x8A, 0xB4, 0xF8) : QColor(0x06, 0x45, 0xAD));
    p.setColor(g, QPalette::LinkVisited,
               dark ? QColor(0xC5, 0x8A, 0xF9) : QColor(0x68, 0x1D, 0xA8));
    // The bevels of buttons and frames.
    p.setColor(g, QPalette::Light, button.lighter(dark ? 160 : 125));
    p.setColor(g, QPalette::Midlight, button.lighter(dark ? 130 : 110));
    p.setColor(g, QPalette::Mid, button.darker(dark ? 120 : 130));
    p.setColor(g, QPalette::Dark, button.darker(dark ? 150 : 200));
    p.setColor(g, QPalette::Shadow, QColor(Qt::black));
  }
  // Disabled texts are dimmed towards their background but stay legible.
  p.setColor(QPalette::Disabled, QPalette::WindowText, Blend(windowText, window, 0.5));
  p.setColor(QPalette::Disabled, QPalette::Text, Blend(text, base, 0.5));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, Blend(buttonText, button, 0.5));
  p.setColor(QPalette::Disabled, QPalette::Highlight, Blend(highlight, window, 0.5));
  p.setColor(QPalette::Inactive, QPalette::Highlight, Blend(highlight, window, 0.25));
  return p;
}

QColor ThemeHotButtonColour(int Index) {
  return Rgb(Themes[static_cast<std::size_t>(Named(Index) ? Index : WindowsThemeIndex)].Hot);
}

QColor ThemeBackgroundColour(int Index) {
  return ThemePalette(Index).color(QPalette::Active, QPalette::Window);
}

bool SwitchToTheme(int Index) {
  if (!Named(Index))
    return false;
  // The application takes the style object over; it is made again only after another style.
  if (dynamic_cast<TThemeStyle*>(qApp->style()) == nullptr) {
    auto* style = new TThemeStyle;
    if (style->baseStyle() == nullptr ||
        style->baseStyle()->name().compare("fusion", Qt::CaseInsensitive) != 0) {
      delete style;
      return false;
    }
    QApplication::setStyle(style);
  }
  QApplication::setPalette(ThemePalette(Index));
  return true;
}

double ContrastRatio(const QColor& A, const QColor& B) {
  return LuminanceContrast(Luminance(A), Luminance(B));
}
