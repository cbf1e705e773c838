// Colour arithmetic, the colour and font texts in which settings and page headings store colours
// and fonts, and the standard font table. A font here is a plain value (face, size, styles,
// colour); the ui layer turns it into a real font.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A colour value: red in the lowest byte, green in the next, blue in the third. Negative values
// stand for system colours (0x80000000 | the system colour index).
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) {
  return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
  return (c >> 16) & 0xFF;
}

// The plain colour a colour value stands for now: system colours are resolved through the
// resolver the ui installs (a classic light scheme until then); plain colours lose any high byte.
TColor ColorToRGB(TColor c);
// Installs the resolver of system colour indexes (0-30); an empty function restores the default.
void SetSystemColourResolver(std::function<TColor(int index)> resolver);

TColor BlendColours(TColor c1, TColor c2);
TColor MixColours(TColor c1, TColor c2, int p);
int ColourBrightness(TColor c);
bool IsLightColour(TColor c);
TColor ContrastTextColour(TColor c1, TColor c2);
// Relative luminance of a colour of channels 0 to 1, as the accessibility guidelines define it,
// and the contrast ratio (1 to 21) of two such luminances.
double RelativeLuminance(double R, double G, double B);
double LuminanceContrast(double A, double B);
TColor DominantColour(TColor c);
TColor DarkenByTenths(TColor c, int t);
TColor LightenByTenths(TColor c, int t);
TColor GreyscaleByTenths(TColor c, int t);
TColor NearGreyScale(TColor c, int t);
TColor EmphasiseByTenths(TColor c, int t);
bool ColoursClose(TColor c1, TColor c2, int limit);

// "RGB(r,g,b)" and back; a text that does not begin with "RGB(" (letter case matters) is black.
std::string ColourToRGBText(TColor c);
TColor RGBTextToColour(std::string_view text);

// A font as the core knows it.
struct TFont {
  std::string Name = "Arial";
  int Size = 10;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = clBlack;

  bool operator==(const TFont&) const = default;
};

// The font text: face, size, style letters ("B", "I", "U" in that order) and colour, joined by
// commas.
std::string FontToText(const TFont& font);
// Sets the font from a font text, which may be a whole INI line (everything up to the last "=" is
// dropped). An empty text changes nothing; a bad size gives 10, a bad or negative colour black.
void FontFromText(TFont& font, std::string_view text);
std::string FontDescription(const TFont& font);
std::string CssFontStyle(const TFont& font);
std::string CssFontWeight(const TFont& font);

// Whether the screen's font list holds a face. The ui installs the real query; until then no face
// counts as installed (so the fallback faces are chosen).
void SetFontInstalledQuery(std::function<bool(std::string_view face)> query);
bool FontInstalled(std::string_view face);

// The standard print fonts: [set][entry], sets printed output, PDF, RTF; entries Normal, Notes,
// Emphasis, Section name, Subhead, Code reference.
constexpr int PrintFontSets = 3;
constexpr int PrintFontsPerSet = 6;
using TPrintFontTable = std::array<std::array<TFont, PrintFontsPerSet>, PrintFontSets>;
extern TPrintFontTable PrintFontTable;

// The base face chosen by SetDefaultFonts (empty before it and after FreeFontTable).
const std::string& BaseFontFace();

// "Segoe UI" 9 points when installed, else "Tahoma" 8, else "Arial" 8; chosen on first use and
// kept until FreeDialogFonts.
const TFont& DefaultDialogFont();
void FreeDialogFonts();

// Chooses the base face, stores the default output, toolbar, project-manager, editor and dialog
// fonts (settings 4085-4094) and builds PrintFontTable.
void SetDefaultFonts();
// Empties PrintFontTable and the base face.
void FreeFontTable();
