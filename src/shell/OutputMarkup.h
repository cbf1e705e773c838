// The markup in which every calculation page, summary and note is written: line kinds, inline
// codes, tab stops, paragraph wrapping, drawing over an abstract canvas, and the two strippers that
// turn marked-up lines into plain text. The output window, the view control inside dialogs and
// printing all draw through DrawMarkupLine, so they agree on what a line means.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The two renderers know slightly different code sets and rules: the output window (`TViewer`)
// and the formatted-text view control (`THXViewPane`).
enum class TMarkupFlavour { Viewer, Pane };

enum TTabAlign { TabLeft, TabRight, TabCenter };

struct TTabInfo {
  std::int32_t Pos = 0; // pixels from the renderer's left origin
  TTabAlign Align = TabLeft;
};

inline constexpr int kTabStopCount = 21;
using TArrayTabs = std::array<TTabInfo, kTabStopCount>;

// The six text styles, in the order of the fonts that renderers keep.
enum class TMarkupStyle { Normal, Note, Emphasis, Section, Heading, Reference };

// Whether `code` is an inline code character of the renderer; anything else between brackets is
// ordinary text.
bool IsMarkupCode(char32_t code, TMarkupFlavour flavour);

// The character the Symbol face draws for a code point of the text (Windows-1252 positions read
// as Latin-1); characters without a Symbol meaning stay as they are. Screen, print and rich-text
// copies show the Symbol face's letters and signs as these Unicode characters.
char32_t SymbolToUnicode(char32_t c);

// Plain text of one line as the view control copies and measures it. (The output window's plain
// text is StripTextCodes of the string utilities; this differs from it in three rules.)
std::string StripPaneCodes(const std::string& line);

// Renderers take every line that begins with "!" as a tab-stop line.
bool IsTabStopLine(std::string_view line);
// Reads a tab-stop line into `tabs`: values are character columns, multiplied by `charWidth`
// (rounded). Above 1000 a centred stop at v - 1000, below 0 a right stop at |v|, else a left stop.
void ParseTabStops(std::string_view line, double charWidth, TArrayTabs& tabs,
                   TMarkupFlavour flavour);

// What a line is to a renderer.
enum class TMarkupLineKind {
  Blank,      // one blank-line height, nothing drawn
  TabStops,   // sets the tab stops; no height
  ZeroTabs,   // sets every stop position to 0; no height
  Hidden,     // not drawn, no height
  HiddenLine, // not drawn, one line height
  HalfSpacer, // half a line height, nothing drawn
  Paragraph,  // word-wrapped paragraph line
  Text        // one line height
};

struct TMarkupLine {
  TMarkupLineKind Kind = TMarkupLineKind::Text;
  // What is drawn: marks, hidden characters, "<~>" and "<@>" removed as the renderer does.
  std::u32string Text;
  // A CR LF paragraph in the output window is drawn wrapped but laid out as one text line.
  bool MeasureAsText = false;
};

TMarkupLine ClassifyMarkupLine(const std::string& line, TMarkupFlavour flavour);
// The kind of a line (and MeasureAsText) without the text drawn, for layouts that only measure.
TMarkupLine ClassifyMarkupLineKind(const std::string& line, TMarkupFlavour flavour);

// Word-wraps `text` into rows no wider than `available` (a single word wider than that stands
// alone on its row). `width` measures a row in the current font.
std::vector<std::u32string> WrapParagraph(std::u32string_view text, int available,
                                          const std::function<int(std::u32string_view)>& width);

// One row of a wrapped text: its characters from Start to End.
struct TTextRow {
  std::uint32_t Start = 0;
  std::uint32_t End = 0;
  bool operator==(const TTextRow&) const = default;
};
// The rows of WrapParagraph as places in `text`, without copying them.
std::vector<TTextRow> WrapParagraphRows(std::u32string_view text, int available,
                                        const std::function<int(std::u32string_view)>& width);

// The rows a layout wrapped a paragraph's text into, and what it wrapped: a renderer that draws
// the same text in the same style font, at the same width, takes these rows instead of wrapping
// the text again, so that a paint of a long paragraph costs the rows it draws.
struct TParagraphRows {
  std::vector<TTextRow> Rows;
  int Available = 0;
  TMarkupStyle Style = TMarkupStyle::Normal;
  std::size_t Length = 0; // of the text wrapped
  std::size_t Hash = 0;   // of the text wrapped, ParagraphTextHash
};
std::size_t ParagraphTextHash(std::u32string_view text);

// What drawing needs of a font engine and a surface. The Qt painter, the printer and the tests'
// recording canvas implement it; fonts are the renderer's six style fonts plus "Symbol".
class TMarkupCanvas {
public:
  enum class Anchor { Left, Right, Center };
  enum class Pen { Solid, DashDot, DashDotDot };
  struct Point {
    int X = 0;
    int Y = 0;
  };

  virtual ~TMarkupCanvas() = default;

  // Font selection: a style font at its own size, not italic; the Symbol face keeps the size.
  virtual void SetStyle(TMarkupStyle style) = 0;
  virtual void SetSymbolFont() = 0;
  virtual void SetItalic(bool on) = 0;
  virtual int FontSize() const = 0;
  virtual void SetFontSize(int points) = 0;

  // Metrics in the current font.
  virtual int TextWidth(std::u32string_view text) = 0;
  virtual int TextHeight(std::u32string_view text) = 0;

  // Drawing; y is a baseline for text. Lines are drawn in the current font's colour.
  virtual void DrawText(int x, int y, std::u32string_view text, Anchor anchor) = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2, Pen pen) = 0;
  virtual void DrawPolyline(const std::vector<Point>& points) = 0;
  virtual void DrawBox(int left, int top, int right, int bottom) = 0;
  virtual int PenWidth() const { return 1; }
};

// Where a line is drawn and the renderer's measures, all in pixels.
struct TMarkupPlace {
  TMarkupFlavour Flavour = TMarkupFlavour::Viewer;
  int Origin = 5;      // left origin of tab stops: 5 less the scroll position, or the left margin
  int AreaLeft = 0;    // the drawing area's left edge
  int ClientWidth = 0; // width of the drawing area
  int LeftMargin = 0;  // the view control's margins
  int RightMargin = 0;
  double CharWidth = 8; // the unit of tab-stop columns
  int LongestLine = 0;  // the longest line in characters, for centring
  int LineSpacing = 16;
  int BlankLine = 5;
  // A wrapped paragraph draws only its rows whose baseline lies from RowsFrom up to (not
  // including) RowsTo: the rows in view, or those of one printed page.
  int RowsFrom = std::numeric_limits<int>::min();
  int RowsTo = std::numeric_limits<int>::max();
};

// Draws one text or paragraph line (as classified) with its baseline at `baseline`; updates the
// tab stops the line sets with "<<>" and "<>>". Answers the baseline of the line's last row:
// each wrapped paragraph row moves it down by one line spacing.
// Rows, when given, are those a layout wrapped the line's paragraph into (taken only when they
// are of the very text, style and width drawn).
int DrawMarkupLine(TMarkupCanvas& canvas, const TMarkupPlace& place, const TMarkupLine& line,
                   int baseline, TArrayTabs& tabs, const TParagraphRows* rows = nullptr);

// The rows a paragraph line takes when laid out, measured on its plain text in the font its
// codes name (heading, section, emphasis, note, else normal).
int ParagraphRowCount(TMarkupCanvas& canvas, const std::string& line, int available,
                      TMarkupFlavour flavour);

// Rounded a * b / c, halves away from zero, as font sizes and offsets are scaled.
int MulDiv(int a, int b, int c);
