// Layout of output-markup lines for the output window, the view control in dialogs and printed
// pages: line heights and baselines, the longest line, scroll-bar ranges and the scrolling keys,
// the band of lines a paint draws, page breaks, and the page heading's placeholders. All of it is
// arithmetic over the abstract markup canvas, so the windows only draw what is computed here.
#pragma once

#include "shell/OutputMarkup.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// ---- Output window defaults --------------------------------------------------------------------

// The bounds the next output window takes when it is created.
struct TViewerRect {
  int Left = 50;
  int Top = 40;
  int Width = 400;
  int Height = 300;
  bool operator==(const TViewerRect&) const = default;
};
extern TViewerRect NextViewerRect;

// Set by the main window while it switches the visual style: output windows neither paint nor
// rebuild their menus meanwhile.
extern bool StyleChanging;

// Output-window colour numbers: colour n reads the colour setting 4015 + n.
inline constexpr int FirstViewerColour = 21;
inline constexpr int LastViewerColour = 39;
// The colour setting of colour number n; std::invalid_argument "Invalid Viewer colour " + n
// outside 21 to 39.
int ViewerColourId(int ColorNo);

// Sets the output-window colour defaults and NextViewerRect; run before the configuration is
// read, so that the INI files override them.
void SetViewerDefaults();

// Grows the output fonts (normal, note, emphasis, section, subhead) by Step points; a font is
// stored only when its new size is above 4. The reference font keeps its size.
void ChangeOutputFontSizes(int Step);

// Window > Cascade: Count windows stepped down and right by Step pixels from the area's top-left
// corner, each keeping a readable size (the area less the steps, but at least three fifths of it
// each way); when the steps would push a window out of the area they start again at the corner.
std::vector<TViewerRect> CascadeRects(int Count, int AreaWidth, int AreaHeight, int Step);

// ---- Measures ----------------------------------------------------------------------------------

// The output window's character width is the mean width of this sample.
inline constexpr std::u32string_view ViewerCharWidthSample = U"1234567890eettaaooiinshrl";

struct TViewerMetrics {
  int LineSpacePix = 0;
  int BlankLinePix = 0;
  double CharWidPix = 0;
  int CenterTabPix = 0;
};
// From the normal font: its line height (height + external leading) and the width of
// ViewerCharWidthSample; the line spacing and blank line in percent of the line height.
TViewerMetrics ViewerMetrics(int FontLineHeight, int SampleWidth, int LineSpacingPC,
                             int BlankLinePC);

// The view control's measures use integer arithmetic and an integer character width (the larger
// of the width of "0" and the font's average character width).
TViewerMetrics PaneMetrics(int FontLineHeight, int ZeroWidth, int AvgCharWidth, int LineSpacePC,
                           int BlankLinePC);

// ---- Line layout -------------------------------------------------------------------------------

// Where each line stands: its baseline in content pixels (the y before the line's own height is
// added), the y after the last line, and the longest line in characters.
// A wrapped paragraph laid out at its width: its line, the rows it takes, and where its text
// breaks into them (none for a text of several pieces, each wrapped on its own).
struct TLaidParagraph {
  int Line = 0;
  int Rows = 0;
  std::shared_ptr<const TParagraphRows> Breaks;
};

struct TLineLayout {
  std::vector<int> Baselines;
  int Bottom = 0;
  int LongestLine = 0;
  // Wrapped paragraphs whose height is only estimated (a layout with a budget, below).
  std::size_t Estimated = 0;
  // The wrapped paragraphs whose rows are known (not estimated), in line order.
  std::vector<TLaidParagraph> Paragraphs;
  // The paragraph of line Line when its rows are known, else nullptr.
  const TLaidParagraph* ParagraphAt(int Line) const;
  // The content y below line Line: the next line's baseline, or Bottom after the last.
  int Below(int Line) const;
};

// What one output-window line is to the layout whatever the width and the fonts: its kind,
// whether it is a paragraph whose rows follow the width, and what it counts towards the longest
// line (characters of its plain text; a tab-stop line its last stop; a wrapped paragraph its
// longest word). A window works them out once for its lines, so that the layouts that follow (a
// paint, a resize, the second pass when the vertical bar turns out to be needed) only add up
// heights.
struct TViewerLineFact {
  TMarkupLineKind Kind = TMarkupLineKind::Text;
  bool Wraps = false;
  int Longest = 0;
  bool operator==(const TViewerLineFact&) const = default;
};
using TViewerLineFacts = std::vector<TViewerLineFact>;

// Appends the facts of the lines past those Facts holds; Facts must describe the first lines of
// Lines as they are now.
void AddViewerLineFacts(const TStrings& Lines, TViewerLineFacts& Facts);
TViewerLineFacts ViewerLineFacts(const TStrings& Lines);

// Lays out output-window lines against ClientWidth. Tab-stop lines are applied to Tabs as they
// come (a paragraph's indent reads them). The canvas only measures. Facts are those of Lines
// (std::invalid_argument when their count differs).
TLineLayout LayoutViewerLines(const TStrings& Lines, const TViewerLineFacts& Facts,
                              TMarkupCanvas& Canvas, const TViewerMetrics& M, int ClientWidth,
                              TArrayTabs& Tabs);

// A band of lines: First and one past the last.
struct TLineRange {
  int First = 0;
  int Last = 0; // one past the last
  bool operator==(const TLineRange&) const = default;
};

// What a window has measured of its wrapped paragraphs, so that a paragraph is wrapped once per
// width rather than at every layout: per line, the heights at the last two available widths (a
// layout is tried with and without the vertical bar) and the plain length an estimate reads.
// Measures taken with other metrics are dropped.
struct TParagraphHeights {
  int Available[2] = {-1, -1};
  int Height[2] = {0, 0};
  std::shared_ptr<const TParagraphRows> Rows[2];
  int Chars = -1;
  int Next = 0;
};
struct TViewerWrapCache {
  std::vector<TParagraphHeights> Lines;
  TViewerMetrics Metrics;
};

// Lays out as above, wrapping at most Budget paragraphs not yet measured at their width, and
// every paragraph of the lines in Exact; any other paragraph not yet measured is given the height
// its plain length would fill at the average character width, and counted in Estimated. A window
// lays out a long text at once this way, and measures the rest a budget at a time while it keeps
// answering. Cache must hold what was measured of these lines (or less: it is cut to the lines).
TLineLayout LayoutViewerLines(const TStrings& Lines, const TViewerLineFacts& Facts,
                              TMarkupCanvas& Canvas, const TViewerMetrics& M, int ClientWidth,
                              TArrayTabs& Tabs, TViewerWrapCache& Cache, std::size_t Budget,
                              TLineRange Exact);

// The same, working the facts out on the way, for a layout done once.
TLineLayout LayoutViewerLines(const TStrings& Lines, TMarkupCanvas& Canvas, const TViewerMetrics& M,
                              int ClientWidth, TArrayTabs& Tabs);

// Lays out the view control's lines; Bottom and LongestLine as above.
TLineLayout LayoutPaneLines(const TStrings& Lines, TMarkupCanvas& Canvas, const TViewerMetrics& M,
                            int ClientWidth, TArrayTabs& Tabs);

// ---- Scroll bars and keys ----------------------------------------------------------------------

struct TScrollBarState {
  bool Visible = false; // also enabled
  int Range = 0;
  int Position = 0;
  int PageSize = 0;
  int SmallChange = 1;
  int LargeChange = 1;
  bool operator==(const TScrollBarState&) const = default;
};

// The horizontal bar for the longest line, or for MinWidth pixels when that is wider (the page
// heading); the vertical bar for the layout's bottom. Position is the current one, pulled back into
// the new range.
TScrollBarState ViewerHorzBar(int LongestLine, double CharWidPix, int ClientWidth, int Position,
                              int AvgCharWidth, int MinWidth = 0);
TScrollBarState ViewerVertBar(int LayoutBottom, const TViewerMetrics& M, int ClientHeight,
                              int Position, int FontHeight);

// A downward scroll (line down, page down, to the bottom) stops at range - page size when the
// range is at least the page size; every position stays within 0 to the range.
int LimitDownScroll(const TScrollBarState& Bar, int Position);

enum class TViewerKey { Up, Down, PageUp, PageDown, Left, Right, Home, End };
// Moves the positions as the key asks; answers whether the key is consumed (Page Up, Page Down
// and Right only when their bar is enabled).
bool ViewerScrollKey(TViewerKey Key, bool Ctrl, TScrollBarState& Horz, TScrollBarState& Vert,
                     const TViewerMetrics& M, int ClientHeight, int VertBarHeight);
// The mouse wheel without modifiers: by the vertical small change, down limited as Page Down.
void ViewerWheel(bool Down, TScrollBarState& Vert);

// ---- Page heading on screen -------------------------------------------------------------------

// The width the page heading is drawn at in an output window: the drawing area's width, but never
// wider than a page on screen (PageWidth) nor narrower than three quarters of it, so that its text
// stays readable in a small window (which then scrolls sideways to it).
int ViewerHeadingWidth(int AreaWidth, int PageWidth);

// ---- Painting ----------------------------------------------------------------------------------

// The lines a paint draws: from the first whose last row's baseline is not above ScrollY - line
// spacing (a wrapped paragraph whose first rows have scrolled away still shows its others), while
// the screen baseline is less than ClientHeight + line spacing.
TLineRange ViewerVisibleLines(const TLineLayout& L, int ScrollY, int ClientHeight,
                              int LineSpacePix);

// Applies the tab-stop lines before First, so the stops are right for the first line drawn.
void ApplyTabLinesBefore(const TStrings& Lines, int First, TMarkupFlavour Flavour,
                         double CharWidPix, TArrayTabs& Tabs);

// Draws the lines of Range, each at its baseline less YOffset, applying tab-stop lines as they
// come. Place.Flavour chooses the renderer's rules; a wrapped paragraph draws only its rows in
// Place's band (RowsFrom, RowsTo), taking the rows the layout found for it.
void PaintMarkupLines(TMarkupCanvas& Canvas, const TStrings& Lines, const TLineLayout& L,
                      const TMarkupPlace& Place, TArrayTabs& Tabs, TLineRange Range, int YOffset);

// ---- Printed pages -----------------------------------------------------------------------------

struct TPrintPage {
  TLineRange Lines;
  int YOffset = 0; // content y that stands at the top of the page body
  // The content baselines of the page's rows: from RowsFrom up to (not including) RowsTo. A
  // paragraph broken across pages draws on each only its rows of that page.
  int RowsFrom = std::numeric_limits<int>::min();
  int RowsTo = std::numeric_limits<int>::max();
  bool operator==(const TPrintPage&) const = default;
};

// Splits laid-out output-window lines into pages of BodyHeight pixels. A line that begins with the
// page mark (chr 12) starts a new page; a keep mark (chr 31 and the character whose code is n)
// keeps its line and the next n - 1 together when they fit on one page. A wrapped paragraph that
// does not fit below the lines before it goes to the next page whole when it fits on one page,
// else it runs on from where it stands and is broken between its rows, page after page. Any other
// line taller than a page stands alone on its page.
std::vector<TPrintPage> PaginateViewerLines(const TStrings& Lines, const TLineLayout& L,
                                            int BodyHeight);

// The heading's placeholders: "%" and one character. Known characters are replaced by their
// value; others stay as written.
using THeadingFields = std::map<char, std::string>;
std::string ExpandHeadingText(const std::string& Caption, const THeadingFields& Fields);

// The standard values: %I the user's initials, %N the page number, %A the item's caption, %1 to
// %4 the project's four fields, %D today's date, %T the time of day, %F the project file name.
THeadingFields StandardHeadingFields(int PageNo, const std::string& ItemCaption,
                                     const std::string& ProjectFile);
