// Colour arithmetic, colour and font texts and the standard fonts.
#include "foundation/ColourFont.h"

#include "foundation/Codepage.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

// Mixes, shades and compares colours, turns colours and fonts into text and back, and fills the
// settings and the print table with standard fonts. A colour is first resolved to plain RGB and
// split into channels, and computed channels are mostly joined again through a clamp to 0 to 255.
// System colours and the list of installed fonts come from two functions the rest of the program
// may set, with built-in answers until then. The font query must be set before the default fonts
// are asked for, because the dialog font is chosen once and cached.
TPrintFontTable PrintFontTable;

namespace {

struct Channels {
  int r, g, b;
};

// The colours a classic light desktop scheme gives the system colour indexes; the ui replaces
// this with the active style's palette.
TColor DefaultSystemColour(int index) {
  // The position in the table is the system colour index, 0 to 30, so the order of the entries
  // must not change.
  static constexpr std::array<TColor, 31> scheme = {
      RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
      RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
      RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
      RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
      RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
      RGB(255, 255, 225), RGB(181, 181, 181), RGB(0, 102, 204),   RGB(185, 209, 234),
      RGB(215, 228, 242), RGB(51, 153, 255),  RGB(240, 240, 240)};
  if (index < 0 || index >= static_cast<int>(scheme.size())) {
    return clBlack;
  }
  return scheme[static_cast<std::size_t>(index)];
}

// Held as a static inside the function so that it exists at its first use, even from another
// file's static initialiser.
std::function<TColor(int)>& SystemColourResolver() {
  static std::function<TColor(int)> resolver;
  return resolver;
}

std::function<bool(std::string_view)>& FontInstalledQuery() {
  static std::function<bool(std::string_view)> query;
  return query;
}

// Resolves a system colour first, so each channel is a plain 0 to 255 value.
Channels Split(TColor c) {
  const TColor plain = ColorToRGB(c);
  return {GetRValue(plain), GetGValue(plain), GetBValue(plain)};
}

int Limit255(long v) {
  return static_cast<int>(std::clamp<long>(v, 0, 255));
}

// Takes channels wider than a byte and clamps them, so a result such as 270 or -5 becomes 255 or 0
// instead of spilling into another channel.
TColor Join(long r, long g, long b) {
  return RGB(Limit255(r), Limit255(g), Limit255(b));
}

// Rounds as the original arithmetic does: to the nearest integer, halves to even.
long RoundEven(double v) {
  // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
  return std::lrint(v);
}

void RequireTenths(int t, const char* message) {
  if (t > 10) {
    throw std::logic_error(message);
  }
}

TColor GreyOf(TColor c) {
  const Channels ch = Split(c);
  const int grey = (ch.r + ch.g + ch.b) / 3;
  return RGB(grey, grey, grey);
}

// Accepts a text only if the whole of it is one integer: "12pt", an empty text or a number too
// large for a long gives no value. Blanks and a leading "+" are stripped first because from_chars
// takes neither.
std::optional<long> ParseInteger(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::string& BaseFace() {
  static std::string face;
  return face;
}

std::optional<TFont>& DialogFontCache() {
  static std::optional<TFont> font;
  return font;
}

} // namespace

// A negative value is a system colour with its index in the low byte; for example, index 15 gives
// RGB(240, 240, 240) in the built-in scheme. The mask keeps the answer to 24 bits, whatever the
// resolver returns.
TColor ColorToRGB(TColor c) {
  if (c < 0) {
    const int index = c & 0xFF;
    const auto& resolver = SystemColourResolver();
    return (resolver ? resolver(index) : DefaultSystemColour(index)) & 0xFFFFFF;
  }
  return c & 0xFFFFFF;
}

// An empty function brings the built-in scheme back.
void SetSystemColourResolver(std::function<TColor(int index)> resolver) {
  SystemColourResolver() = std::move(resolver);
}

TColor BlendColours(TColor c1, TColor c2) {
  const Channels a = Split(c1);
  const Channels b = Split(c2);
  return Join((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2);
}

// p is the percentage of c1 in the result: with p 25, channels 200 and 100 give (25 * 200 + 75 *
// 100) / 100 = 125. A p outside 0 to 100 gives c1 alone.
TColor MixColours(TColor c1, TColor c2, int p) {
  if (p < 0 || p > 100) {
    p = 100;
  }
  const Channels a = Split(c1);
  const Channels b = Split(c2);
  const auto mix = [p](int x, int y) { return (p * x + (100 - p) * y) / 100; };
  return Join(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b));
}

// The three weights add up to 1, so the result runs from 0 for black to 255 for white.
int ColourBrightness(TColor c) {
  const Channels ch = Split(c);
  const double square = 0.241 * ch.r * ch.r + 0.691 * ch.g * ch.g + 0.068 * ch.b * ch.b;
  // Taken as single precision first, so that a grey of n comes out as n exactly.
  const float brightness = static_cast<float>(std::sqrt(square));
  return static_cast<int>(RoundEven(brightness));
}

bool IsLightColour(TColor c) {
  return ColourBrightness(c) > 129;
}

// The WCAG relative luminance; the channels are fractions from 0 to 1, not bytes.
double RelativeLuminance(double R, double G, double B) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(R) + 0.7152 * channel(G) + 0.0722 * channel(B);
}

// The order of the two luminances does not matter. The 0.05 keeps the division finite for black:
// white on black gives 1.05 / 0.05 = 21.
double LuminanceContrast(double A, double B) {
  return (std::max(A, B) + 0.05) / (std::min(A, B) + 0.05);
}

// Judges by the midpoint of the two colours; for a single background, pass it twice.
TColor ContrastTextColour(TColor c1, TColor c2) {
  return IsLightColour(BlendColours(c1, c2)) ? clBlack : clWhite;
}

// Red wins any tie it is in, so greys answer red, and green wins a tie with blue alone.
TColor DominantColour(TColor c) {
  const Channels ch = Split(c);
  if (ch.r >= ch.g && ch.r >= ch.b) {
    return RGB(255, 0, 0);
  }
  if (ch.g < ch.r || ch.g < ch.b) {
    return RGB(0, 0, 255);
  }
  return RGB(0, 128, 0);
}

TColor DarkenByTenths(TColor c, int t) {
  RequireTenths(t, "DarkTenths cannot exceed 10");
  const float factor = static_cast<float>(10 - t) / 10.0f;
  const Channels ch = Split(c);
  const auto dark = [factor](int v) { return RoundEven(static_cast<float>(v) * factor); };
  return Join(dark(ch.r), dark(ch.g), dark(ch.b));
}

// Moves each channel t tenths of its way to 255: 100 with t 3 gives 146.5, which rounds to the
// even 146. A t of 10 gives white.
TColor LightenByTenths(TColor c, int t) {
  RequireTenths(t, "LightTenths cannot exceed 10");
  const Channels ch = Split(c);
  const auto light = [t](int v) { return RoundEven(v + (255 - v) * t / 10.0); };
  return Join(light(ch.r), light(ch.g), light(ch.b));
}

TColor GreyscaleByTenths(TColor c, int t) {
  RequireTenths(t, "Greyscale tenths cannot exceed 10");
  return LightenByTenths(GreyOf(c), t);
}

// Here t is the share of grey: 0 keeps the colour and 10 gives its plain grey.
TColor NearGreyScale(TColor c, int t) {
  RequireTenths(t, "NearGreyScale tenths cannot exceed 10");
  return MixColours(GreyOf(c), c, t * 10);
}

// Darkens a light colour and brightens a dark one, changing each channel's factor by that
// channel's share of the total. RGB(100, 100, 100) with t 10 has s = 301 and becomes RGB(216, 166,
// 216).
TColor EmphasiseByTenths(TColor c, int t) {
  RequireTenths(t, "EmphTenths cannot exceed 10");
  const Channels ch = Split(c);
  const float f = static_cast<float>(t) / 10.0f;
  // The added 1 keeps the divisor above 0 for black.
  const float s = static_cast<float>(ch.r + ch.g + ch.b + 1);
  const float r = static_cast<float>(ch.r);
  const float g = static_cast<float>(ch.g);
  const float b = static_cast<float>(ch.b);
  float fr, fg, fb;
  if (IsLightColour(c)) {
    fr = 1.0f - 2.5f * f * r / s;
    fg = 1.0f - 4.0f * f * g / s;
    fb = 1.0f - 2.5f * f * b / s;
  } else {
    fr = 1.0f + 3.5f * f * r / s;
    fg = 1.0f + 2.0f * f * g / s;
    fb = 1.0f + 3.5f * f * b / s;
  }
  long red = RoundEven(r * fr);
  const long green = RoundEven(g * fg);
  long blue = RoundEven(b * fb);
  // These minimums hold whatever t is, so black comes out as RGB(25, 0, 50) even with t 0.
  red = std::max(red, 25L);
  blue = std::max(blue, 50L);
  return Join(red, green, blue);
}

// The limit is a squared distance: 300 allows a difference of 10 in all three channels.
bool ColoursClose(TColor c1, TColor c2, int limit) {
  const Channels a = Split(c1);
  const Channels b = Split(c2);
  const long dr = a.r - b.r;
  const long dg = a.g - b.g;
  const long db = a.b - b.b;
  return dr * dr + dg * dg + db * db <= limit;
}

std::string ColourToRGBText(TColor c) {
  const Channels ch = Split(c);
  return "RGB(" + std::to_string(ch.r) + "," + std::to_string(ch.g) + "," + std::to_string(ch.b) +
         ")";
}

TColor RGBTextToColour(std::string_view text) {
  if (!text.starts_with("RGB(")) {
    return clBlack;
  }
  // Channels read loosely (a text that is no number counts as 0), low eight bits only.
  std::string channels(text.substr(4));
  // Each CutToken takes the next field off the front of the text, so these reads must stay
  // separate statements in this order.
  const int r = StrToIntLoose(CutToken(channels, ','));
  const int g = StrToIntLoose(CutToken(channels, ','));
  const int b = StrToIntLoose(CutToken(channels, ','));
  return RGB(r & 0xFF, g & 0xFF, b & 0xFF);
}

// Gives name, size, style letters and colour number, as in "Arial,7,,8421504" for a plain grey
// font. FontFromText cuts at the commas, so the field order must match there.
std::string FontToText(const TFont& font) {
  std::string styles;
  if (font.Bold) {
    styles += 'B';
  }
  if (font.Italic) {
    styles += 'I';
  }
  if (font.Underline) {
    styles += 'U';
  }
  return font.Name + "," + std::to_string(font.Size) + "," + styles + "," +
         std::to_string(font.Color);
}

// An empty text leaves the font as it was.
void FontFromText(TFont& font, std::string_view text) {
  if (text.empty()) {
    return;
  }
  // A whole INI line may be passed: keep what follows the last "=", at most 255 characters.
  std::string rest(text);
  // Each pass drops everything up to the first "=", so the loop ends with what follows the last
  // one. The length is cut in code points so that no UTF-8 sequence is split.
  for (auto eq = rest.find('='); eq != std::string::npos; eq = rest.find('=')) {
    std::u32string tail = Utf8ToCodePoints(std::string_view(rest).substr(eq + 1));
    if (tail.size() > 255) {
      tail.resize(255);
    }
    rest = CodePointsToUtf8(tail);
  }
  std::string& fields = rest;
  font.Name = CutToken(fields, ',');
  font.Size = static_cast<int>(ParseInteger(CutToken(fields, ',')).value_or(10));
  const std::string styles = CutToken(fields, ',');
  font.Bold = styles.find('B') != std::string::npos;
  font.Italic = styles.find('I') != std::string::npos;
  font.Underline = styles.find('U') != std::string::npos;
  const auto colour = ParseInteger(CutToken(fields, ','));
  // The range is checked before the cast so that no value is changed by narrowing. A negative
  // number, as a system colour would be written, becomes black.
  font.Color =
      colour && *colour >= 0 && *colour <= 0x7FFFFFFF ? static_cast<TColor>(*colour) : clBlack;
}

std::string FontDescription(const TFont& font) {
  std::string text = std::to_string(font.Size) + "pt " + font.Name + " ";
  if (font.Bold) {
    text += "bold+";
  }
  if (font.Italic) {
    text += "italic+";
  }
  if (font.Underline) {
    text += "underline";
  }
  // Drops the joining "+" when no further style follows, as in "9pt Arial bold".
  while (!text.empty() && text.back() == '+') {
    text.pop_back();
  }
  return text;
}

std::string CssFontStyle(const TFont& font) {
  return font.Italic ? "italic" : "normal";
}

std::string CssFontWeight(const TFont& font) {
  return font.Bold ? "700" : "500";
}

void SetFontInstalledQuery(std::function<bool(std::string_view face)> query) {
  FontInstalledQuery() = std::move(query);
}

// Without a query no face counts as installed, and the choices below fall through to Arial.
bool FontInstalled(std::string_view face) {
  const auto& query = FontInstalledQuery();
  return query ? query(face) : false;
}

const std::string& BaseFontFace() {
  return BaseFace();
}

// The reference points into the cache, so it must not be used after FreeDialogFonts, which also
// makes the next call choose afresh.
const TFont& DefaultDialogFont() {
  auto& cache = DialogFontCache();
  if (!cache) {
    TFont font;
    if (FontInstalled("Segoe UI")) {
      font.Name = "Segoe UI";
      font.Size = 9;
    } else {
      font.Name = FontInstalled("Tahoma") ? "Tahoma" : "Arial";
      font.Size = 8;
    }
    cache = font;
  }
  return *cache;
}

void FreeDialogFonts() {
  DialogFontCache().reset();
}

void SetDefaultFonts() {
  std::string& base = BaseFace();
  base = FontInstalled("Tahoma")         ? "Tahoma"
         : FontInstalled("Trebuchet MS") ? "Trebuchet MS"
                                         : "Arial";
  // One font is altered step by step and stored after each change, so every entry inherits what
  // the steps before it left; moving a step changes the ones after it.
  TFont font{base, 10, false, false, false, clBlack};
  const auto store = [&font](int id) { SetSettingFontText(id, FontToText(font)); };
  store(cvFontNormal);
  font.Size = 9;
  font.Italic = true;
  store(cvFontNote);
  font.Italic = false;
  font.Bold = true;
  store(cvFontEmphasis);
  font.Size += 1;
  store(cvFontSection);
  font.Size += 1;
  store(cvFontSubhead);
  font.Size = 8;
  font.Bold = false;
  store(cvFontECRef);
  font.Size = 11;
  font.Bold = true;
  // This face, when installed, also carries over to the cvFontPrjMgr entry stored next.
  if (FontInstalled("QuickType II Condensed")) {
    font.Name = "QuickType II Condensed";
  }
  store(cvFontToolbar);
  font.Size = 10;
  font.Bold = false;
  store(cvFontPrjMgr);
  font = TFont{"Courier New", 10, true, false, false, clBlack};
  store(cvFontEditor);
  SetSettingFontText(cvFontDialog, FontToText(DefaultDialogFont()));

  // Printed output: Normal, Notes, Emphasis, Section name, Subhead, Code reference.
  const std::array<TFont, PrintFontsPerSet> printed = {
      TFont{"Arial", 9, false, false, false, clBlack},
      TFont{"Arial", 8, false, true, false, clBlack},
      TFont{"Arial", 9, true, false, false, clBlack},
      TFont{"Arial", 10, true, false, false, clBlack},
      TFont{"Arial", 11, true, false, false, clBlack},
      TFont{"Arial", 7, false, false, false, RGB(128, 128, 128)}};
  PrintFontTable[0] = printed;
  PrintFontTable[1] = printed;
  PrintFontTable[2] = printed;
  // The third set is one point smaller throughout, so its sizes are 8, 7, 8, 9, 10 and 6.
  for (TFont& rtf : PrintFontTable[2]) {
    rtf.Size -= 1;
  }
}

// Leaves BaseFontFace empty until SetDefaultFonts runs again; the cached dialog font is released
// separately.
void FreeFontTable() {
  PrintFontTable = TPrintFontTable{};
  BaseFace().clear();
}
