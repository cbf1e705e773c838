// Layout of output-markup lines: heights, scroll bars, keys, the painted band and printed pages.
#include "shell/ViewerLayout.h"

#include "foundation/Codepage.h"
#include "foundation/ColourFont.h"
#include "foundation/DateFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemTypes.h"
#include "projects/ProjectEnv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

// Turns lists of output-markup lines into positions. Facts are gathered for each line, a layout
// pass adds up heights into baselines for a given width, and the visible band, painting and page
// breaks work from those baselines. Wrapped paragraphs are costly to measure, so their heights are
// cached and a budget limits how many one pass measures. Tab stops are running state: layout and
// painting change the tab array as they pass tab lines, so lines must be visited in order. Scroll
// bar and key rules, window defaults and heading texts are here too.
TViewerRect NextViewerRect;
bool StyleChanging = false;

namespace {

// Starts a block of lines that should stay on one printed page; the code of the next character is
// the number of lines in the block.
constexpr char32_t kKeepMark = 31;
// Forces a new printed page before the line that starts with it.
constexpr char32_t kPageMark = 12;

int CharCount(std::string_view text) {
  return static_cast<int>(CodePointCount(text));
}

// Four bytes are enough for the longest UTF-8 character; whatever else they hold is ignored. An
// empty line gives 0.
char32_t FirstChar(const std::string& line) {
  const std::u32string s = Utf8ToCodePoints(line.substr(0, 4));
  return s.empty() ? 0 : s[0];
}

// The last value of a tab-stop line, in character columns (a centred stop at v - 1000).
int LastTabColumn(const std::string& line) {
  // Only the field after the last comma counts; without a comma it is everything after the leading
  // mark. "!-32,33" gives 33, "!-32" gives 32 and "!10,1040" gives 40.
  const std::size_t comma = line.rfind(',');
  std::string field = line.substr(comma == std::string::npos ? 1 : comma + 1);
  std::erase(field, ' ');
  int v = 0;
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  // A field that is empty or has anything left over after the number counts as 0.
  if (ec != std::errc() || ptr != field.data() + field.size()) {
    v = 0;
  }
  return v > 1000 ? v - 1000 : std::abs(v);
}

// The font a paragraph is measured in: the first of heading, section, emphasis, note named by
// the line's codes, else normal.
TMarkupStyle ParagraphStyle(const std::string& line) {
  if (line.find("<h>") != std::string::npos) {
    return TMarkupStyle::Heading;
  }
  if (line.find("<s>") != std::string::npos) {
    return TMarkupStyle::Section;
  }
  if (line.find("<e>") != std::string::npos) {
    return TMarkupStyle::Emphasis;
  }
  if (line.find("<n>") != std::string::npos) {
    return TMarkupStyle::Note;
  }
  return TMarkupStyle::Normal;
}

// The indent a paragraph line's "<]>" or "<}>" gives it: the first or second stop's distance.
int LineIndent(const std::string& line, const TArrayTabs& tabs) {
  const std::size_t a = line.rfind("<]>");
  const std::size_t b = line.rfind("<}>");
  if (a == std::string::npos && b == std::string::npos) {
    return 0;
  }
  // When both codes occur, the one further right in the line decides, and "<}>" selects the second
  // stop.
  const bool second = b != std::string::npos && (a == std::string::npos || b > a);
  return std::abs(tabs[second ? 1 : 0].Pos);
}

// A paragraph can wrap at spaces, so its longest word stands for its width in the horizontal
// range. "ab cde" gives 3.
int LongestWord(const std::u32string& plain) {
  int longest = 0;
  int run = 0;
  for (char32_t c : plain) {
    run = (c == U' ' || c == U'\r' || c == U'\n') ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// Clears only the positions; the other fields of each stop keep their values.
void ZeroTabPositions(TArrayTabs& tabs) {
  for (TTabInfo& t : tabs) {
    t.Pos = 0;
  }
}

} // namespace

// ---- Output window defaults --------------------------------------------------------------------

int ViewerColourId(int ColorNo) {
  // The table is indexed from FirstViewerColour, so a number outside the range must be refused
  // before the subtraction below.
  if (ColorNo < FirstViewerColour || ColorNo > LastViewerColour) {
    throw std::invalid_argument("Invalid Viewer colour " + std::to_string(ColorNo));
  }
  return ViewerColourIds[ColorNo - FirstViewerColour];
}

void SetViewerDefaults() {
  // Matched to ViewerColourIds by position. The loop runs over the ids, so this list must have at
  // least as many entries as there are ids.
  static constexpr TColor defaults[] = {
      RGB(249, 231, 249), RGB(217, 238, 245), RGB(245, 247, 244), RGB(238, 243, 201),
      RGB(225, 255, 255), RGB(241, 216, 218), RGB(244, 238, 234), RGB(233, 238, 252),
      RGB(226, 248, 227), RGB(254, 254, 224), RGB(190, 219, 250), RGB(240, 240, 255),
      RGB(224, 224, 255), RGB(194, 180, 254), RGB(190, 219, 250), RGB(245, 247, 244),
      RGB(192, 192, 192), RGB(255, 255, 255), RGB(255, 255, 255)};
  for (std::size_t i = 0; i < ViewerColourIds.size(); ++i) {
    SetSettingColour(ViewerColourIds[i], defaults[i]);
  }
  NextViewerRect = TViewerRect{};
}

void ChangeOutputFontSizes(int Step) {
  for (int id : {cvFontNormal, cvFontNote, cvFontEmphasis, cvFontSection, cvFontSubhead}) {
    TFont font;
    ApplyFontSetting(id, &font);
    font.Size += Step;
    // A font that would come down to 4 or less keeps its stored size while the others still
    // change: with a step of -1, a size of 5 stays 5 and 10 becomes 9.
    if (font.Size > 4) {
      StoreFontSetting(id, font);
    }
  }
}

std::vector<TViewerRect> CascadeRects(int Count, int AreaWidth, int AreaHeight, int Step) {
  std::vector<TViewerRect> rects;
  if (Count <= 0) {
    return rects;
  }
  Step = std::max(Step, 1);
  // The windows shrink to leave room for all the steps, but not below three fifths of the area. In
  // 1000 x 800 with steps of 20, 3 windows are 960 x 760, while 30 windows are held at 600 x 480.
  const int w = std::max(AreaWidth - (Count - 1) * Step, AreaWidth * 3 / 5);
  const int h = std::max(AreaHeight - (Count - 1) * Step, AreaHeight * 3 / 5);
  // How many steps fit before a window would leave the area.
  const int fit = std::max(1, std::min((AreaWidth - w) / Step, (AreaHeight - h) / Step) + 1);
  for (int i = 0; i < Count; ++i) {
    // Windows past the last step that fits start again at the top left. For 30 windows of 600 x
    // 480 in 1000 x 800, 17 positions fit, so the window at index 17 stands at 0,0 again.
    const int k = i % fit;
    rects.push_back({k * Step, k * Step, w, h});
  }
  return rects;
}

// ---- Measures ----------------------------------------------------------------------------------

TViewerMetrics ViewerMetrics(int FontLineHeight, int SampleWidth, int LineSpacingPC,
                             int BlankLinePC) {
  TViewerMetrics m;
  m.LineSpacePix = MulDiv(FontLineHeight, LineSpacingPC, 100);
  m.BlankLinePix = MulDiv(FontLineHeight, BlankLinePC, 100);
  m.CharWidPix = static_cast<float>(SampleWidth) / static_cast<float>(ViewerCharWidthSample.size());
  // Tab stops mark centring by adding 1000 columns; this is that offset in pixels, taken from the
  // unrounded width.
  m.CenterTabPix = static_cast<int>(std::lround(m.CharWidPix * 1000));
  return m;
}

TViewerMetrics PaneMetrics(int FontLineHeight, int ZeroWidth, int AvgCharWidth, int LineSpacePC,
                           int BlankLinePC) {
  TViewerMetrics m;
  // Whole-number division drops the fraction: a height of 15 at 110 percent gives 16.
  m.LineSpacePix = FontLineHeight * LineSpacePC / 100;
  m.BlankLinePix = FontLineHeight * BlankLinePC / 100;
  const int charWid = std::max(ZeroWidth, AvgCharWidth);
  m.CharWidPix = charWid;
  m.CenterTabPix = charWid * 1000;
  return m;
}

// ---- Line layout -------------------------------------------------------------------------------

namespace {

// Holds what does not depend on fonts or window width, so the facts survive a resize and can be
// used by many layout passes.
TViewerLineFact LineFact(const std::string& line) {
  const TMarkupLine ml = ClassifyMarkupLineKind(line, TMarkupFlavour::Viewer);
  TViewerLineFact f;
  f.Kind = ml.Kind;
  switch (ml.Kind) {
  case TMarkupLineKind::TabStops:
    f.Longest = LastTabColumn(line);
    break;
  case TMarkupLineKind::ZeroTabs:
    // Counts the raw line, its leading mark included.
    f.Longest = CharCount(line);
    break;
  case TMarkupLineKind::Paragraph:
    if (!ml.MeasureAsText) {
      // Only these paragraphs are wrapped by the layout; one marked to be measured as text falls
      // through and takes a single row like a text line.
      f.Wraps = true;
      f.Longest = LongestWord(Utf8ToCodePoints(StripTextCodes(line)));
      break;
    }
    [[fallthrough]];
  case TMarkupLineKind::Text:
    f.Longest = CharCount(StripTextCodes(line));
    break;
  default:
    break;
  }
  return f;
}

// A paragraph wrapped against ClientWidth, less the indent its code names: its height, one line
// per row of its plain text, each piece between CR characters wrapped on its own; and, for a text
// of one piece, where it breaks into rows.
struct TWrapped {
  int Height = 0;
  int Rows = 0;
  std::shared_ptr<const TParagraphRows> Breaks;
};

TWrapped WrappedParagraph(const std::string& line, TMarkupCanvas& Canvas, const TViewerMetrics& M,
                          int ClientWidth, const TArrayTabs& Tabs) {
  const std::u32string plain = Utf8ToCodePoints(StripTextCodes(line));
  if (plain.empty()) {
    return {M.BlankLinePix, 0, nullptr};
  }
  // The text gets the client width less 5 pixels and the indent. ParagraphHeight computes the same
  // value as its cache key, so the two expressions must stay alike.
  const int available = ClientWidth - 5 - LineIndent(line, Tabs);
  const TMarkupStyle style = ParagraphStyle(line);
  Canvas.SetStyle(style);
  const auto width = [&Canvas](std::u32string_view t) { return Canvas.TextWidth(t); };
  TWrapped out;
  if (plain.find(U'\r') == std::u32string::npos && plain.find(U'\n') == std::u32string::npos) {
    auto breaks = std::make_shared<TParagraphRows>();
    breaks->Rows = WrapParagraphRows(plain, available, width);
    // The width, style, length and hash describe the text and conditions the rows were computed
    // for, so they travel with the rows.
    breaks->Available = available;
    breaks->Style = style;
    breaks->Length = plain.size();
    breaks->Hash = ParagraphTextHash(plain);
    out.Rows = static_cast<int>(breaks->Rows.size());
    out.Breaks = std::move(breaks);
  } else {
    std::size_t start = 0;
    // The test includes the end position, so a text that ends in CR still hands an empty last
    // piece to the wrapper. Line feeds are erased, which makes CR LF a single break.
    while (start <= plain.size()) {
      std::size_t cr = plain.find(U'\r', start);
      if (cr == std::u32string::npos) {
        cr = plain.size();
      }
      std::u32string piece = plain.substr(start, cr - start);
      std::erase(piece, U'\n');
      out.Rows += static_cast<int>(WrapParagraphRows(piece, available, width).size());
      start = cr + 1;
    }
  }
  // Measuring may have switched to the heading or another font; the layout pass goes on with the
  // normal one.
  Canvas.SetStyle(TMarkupStyle::Normal);
  out.Height = out.Rows * M.LineSpacePix;
  return out;
}

// A wrapped paragraph's height: as measured before at this width; measured now while the budget
// lasts or when the line is in Exact; else estimated from its plain length. A paragraph measured
// is listed with its rows in the layout.
int ParagraphHeight(const std::string& line, std::size_t i, TMarkupCanvas& Canvas,
                    const TViewerMetrics& M, int ClientWidth, const TArrayTabs& Tabs,
                    TViewerWrapCache& Cache, std::size_t& Budget, TLineRange Exact,
                    TLineLayout& L) {
  // Entries are found by line position and width; the text is not compared. A cache therefore
  // belongs to one list of lines and must not be kept for lines whose text has changed.
  TParagraphHeights& known = Cache.Lines[i];
  const int available = ClientWidth - 5 - LineIndent(line, Tabs);
  // Adds the paragraph to the layout on cache hits as well as on fresh measurements, since each
  // pass builds its list anew. Lines are laid out in ascending order, which keeps the list sorted
  // for ParagraphAt.
  const auto listed = [&](int height, const std::shared_ptr<const TParagraphRows>& rows) {
    if (height > 0 && M.LineSpacePix > 0 && (rows == nullptr || !rows->Rows.empty())) {
      L.Paragraphs.push_back({static_cast<int>(i), height / M.LineSpacePix, rows});
    }
    return height;
  };
  // Two widths are remembered for each line, so switching back and forth between them measures
  // nothing again. A hit costs no budget.
  for (int k = 0; k < 2; ++k) {
    if (known.Available[k] == available) {
      return listed(known.Height[k], known.Rows[k]);
    }
  }
  const bool exact = static_cast<int>(i) >= Exact.First && static_cast<int>(i) < Exact.Last;
  if (exact || Budget > 0) {
    // Lines in the Exact range are measured even when the budget is used up, and do not draw on
    // it.
    if (!exact) {
      --Budget;
    }
    const TWrapped wrapped = WrappedParagraph(line, Canvas, M, ClientWidth, Tabs);
    known.Available[known.Next] = available;
    known.Height[known.Next] = wrapped.Height;
    known.Rows[known.Next] = wrapped.Breaks;
    // The slots are filled in turn, so a third width replaces the older of the two.
    known.Next = 1 - known.Next;
    return listed(wrapped.Height, wrapped.Breaks);
  }
  if (known.Chars < 0) {
    known.Chars = static_cast<int>(CharCount(StripTextCodes(line)));
  }
  // Tells the caller how many heights are provisional. An estimate is not cached as a height, so a
  // later pass can still measure the line.
  ++L.Estimated;
  if (known.Chars == 0) {
    return M.BlankLinePix;
  }
  // 250 characters at 7 pixels in 700 available pixels give 100 a row and thus 3 rows. Word breaks
  // and the paragraph's own font are not considered, and both divisors are held at 1 or more.
  const double perRow = std::max(1.0, std::max(1, available) / std::max(M.CharWidPix, 1.0));
  const int rows = std::max(1, static_cast<int>(std::ceil(known.Chars / perRow)));
  return rows * M.LineSpacePix;
}

} // namespace

// A binary search, which relies on the paragraphs being in line order. The result is nullptr for
// lines that do not wrap and for paragraphs whose height was only estimated.
const TLaidParagraph* TLineLayout::ParagraphAt(int Line) const {
  const auto it = std::lower_bound(Paragraphs.begin(), Paragraphs.end(), Line,
                                   [](const TLaidParagraph& p, int line) { return p.Line < line; });
  return it != Paragraphs.end() && it->Line == Line ? &*it : nullptr;
}

// The baseline of the following line, or the layout's bottom for the last one; the difference from
// the line's own baseline is its height.
int TLineLayout::Below(int Line) const {
  const int n = static_cast<int>(Baselines.size());
  return Line + 1 < n ? Baselines[static_cast<std::size_t>(Line) + 1] : Bottom;
}

void AddViewerLineFacts(const TStrings& Lines, TViewerLineFacts& Facts) {
  Facts.reserve(Lines.size());
  // Goes on where the facts end, so lines appended to a growing output cost only their own work.
  // Facts already present are not checked against their lines.
  for (std::size_t i = Facts.size(); i < Lines.size(); ++i) {
    Facts.push_back(LineFact(Lines[i]));
  }
}

TViewerLineFacts ViewerLineFacts(const TStrings& Lines) {
  TViewerLineFacts facts;
  AddViewerLineFacts(Lines, facts);
  return facts;
}

// Starts with an empty cache and an unlimited budget, so each wrapping paragraph is measured and
// none is estimated.
TLineLayout LayoutViewerLines(const TStrings& Lines, const TViewerLineFacts& Facts,
                              TMarkupCanvas& Canvas, const TViewerMetrics& M, int ClientWidth,
                              TArrayTabs& Tabs) {
  TViewerWrapCache cache;
  return LayoutViewerLines(Lines, Facts, Canvas, M, ClientWidth, Tabs, cache,
                           std::numeric_limits<std::size_t>::max(), TLineRange{});
}

// Each baseline is the running height before its own line is added, so lines without height share
// the baseline of the line that follows. Tabs is changed along the way and ends up holding the
// stops in force after the last line.
TLineLayout LayoutViewerLines(const TStrings& Lines, const TViewerLineFacts& Facts,
                              TMarkupCanvas& Canvas, const TViewerMetrics& M, int ClientWidth,
                              TArrayTabs& Tabs, TViewerWrapCache& Cache, std::size_t Budget,
                              TLineRange Exact) {
  if (Facts.size() != Lines.size()) {
    throw std::invalid_argument("the layout's line facts do not match its lines");
  }
  // Cached heights are multiples of the old line spacing, and row estimates use the character
  // width, so new metrics make the whole cache useless.
  if (Cache.Metrics.LineSpacePix != M.LineSpacePix || Cache.Metrics.CharWidPix != M.CharWidPix ||
      Cache.Metrics.BlankLinePix != M.BlankLinePix) {
    Cache.Lines.clear();
    Cache.Metrics = M;
  }
  Cache.Lines.resize(Lines.size());
  TLineLayout L;
  L.Baselines.reserve(Lines.size());
  Canvas.SetStyle(TMarkupStyle::Normal);
  int y = Canvas.TextHeight(U"X") + 2;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    L.Baselines.push_back(y);
    const TViewerLineFact& f = Facts[i];
    switch (f.Kind) {
    case TMarkupLineKind::Blank:
      y += M.BlankLinePix;
      break;
    case TMarkupLineKind::HalfSpacer:
      y += M.LineSpacePix / 2;
      break;
    case TMarkupLineKind::TabStops:
      // The stops stay in the pass: they are in pixels, and a paragraph's indent reads them.
      ParseTabStops(Lines[i], M.CharWidPix, Tabs, TMarkupFlavour::Viewer);
      break;
    case TMarkupLineKind::ZeroTabs:
      ZeroTabPositions(Tabs);
      break;
    case TMarkupLineKind::Hidden:
    case TMarkupLineKind::HiddenLine:
      break;
    case TMarkupLineKind::Paragraph:
      if (f.Wraps) {
        y += ParagraphHeight(Lines[i], i, Canvas, M, ClientWidth, Tabs, Cache, Budget, Exact, L);
        break;
      }
      [[fallthrough]];
    case TMarkupLineKind::Text:
      y += M.LineSpacePix;
      break;
    }
    // Tab lines count too: a last stop at column 90 makes the text at least 90 characters wide.
    L.LongestLine = std::max(L.LongestLine, f.Longest);
  }
  L.Bottom = y;
  return L;
}

TLineLayout LayoutViewerLines(const TStrings& Lines, TMarkupCanvas& Canvas, const TViewerMetrics& M,
                              int ClientWidth, TArrayTabs& Tabs) {
  return LayoutViewerLines(Lines, ViewerLineFacts(Lines), Canvas, M, ClientWidth, Tabs);
}

// Differs from the viewer's layout in having no cache, facts or estimates: it examines and
// measures all lines on each call. Its paragraphs are not listed in the layout and add nothing to
// the longest line.
TLineLayout LayoutPaneLines(const TStrings& Lines, TMarkupCanvas& Canvas, const TViewerMetrics& M,
                            int ClientWidth, TArrayTabs& Tabs) {
  TLineLayout L;
  L.Baselines.reserve(Lines.size());
  Canvas.SetStyle(TMarkupStyle::Normal);
  int y = Canvas.TextHeight(U"X");
  for (const std::string& line : Lines) {
    L.Baselines.push_back(y);
    const char32_t first = FirstChar(line);
    // A page or keep mark with just one character after it has no text to show and takes the
    // height of a blank line.
    const bool markOnly = (first == kPageMark || first == kKeepMark) && CharCount(line) == 2;
    if (line.empty() || markOnly) {
      y += M.BlankLinePix;
    } else if (first == U'!') {
      ParseTabStops(line, M.CharWidPix, Tabs, TMarkupFlavour::Pane);
    } else if (line.find("<@>") == std::string::npos) {
      y += M.LineSpacePix;
      L.LongestLine = std::max(L.LongestLine, CharCount(StripPaneCodes(line)));
    } else if (StripPaneCodes(line).empty()) {
      y += M.BlankLinePix;
    } else {
      y += ParagraphRowCount(Canvas, line, ClientWidth, TMarkupFlavour::Pane) * M.LineSpacePix;
      Canvas.SetStyle(TMarkupStyle::Normal);
    }
  }
  L.Bottom = y;
  return L;
}

// ---- Scroll bars and keys ----------------------------------------------------------------------

TScrollBarState ViewerHorzBar(int LongestLine, double CharWidPix, int ClientWidth, int Position,
                              int AvgCharWidth, int MinWidth) {
  TScrollBarState bar;
  const int width = std::max(static_cast<int>(std::lround(LongestLine * CharWidPix)), MinWidth);
  bar.Position = std::clamp(Position, 0, std::max(width, 0));
  bar.PageSize = 0;
  if (ClientWidth < width) {
    bar.Range = width + static_cast<int>(std::lround(CharWidPix));
  } else {
    bar.Range = width;
    bar.Position = 0;
  }
  bar.Visible = bar.Range >= ClientWidth;
  if (bar.Visible) {
    bar.PageSize = ClientWidth - AvgCharWidth;
    bar.SmallChange = AvgCharWidth;
    bar.LargeChange = ClientWidth - AvgCharWidth;
  }
  return bar;
}

TScrollBarState ViewerVertBar(int LayoutBottom, const TViewerMetrics& M, int ClientHeight,
                              int Position, int FontHeight) {
  TScrollBarState bar;
  // The layout's bottom includes the top offset of the first baseline; a blank line's height is
  // taken off before comparing with the window. A bottom of 1000 with a blank line of 10 gives
  // 990.
  const int height = LayoutBottom - M.BlankLinePix;
  bar.Position = std::clamp(Position, 0, std::max(height, 0));
  bar.PageSize = 0;
  if (ClientHeight < height) {
    bar.Range = height + M.LineSpacePix;
  } else {
    bar.Range = height;
    bar.Position = 0;
  }
  bar.Visible = height >= ClientHeight;
  if (bar.Visible) {
    bar.PageSize = ClientHeight - FontHeight;
    bar.SmallChange = FontHeight;
    // In a window lower than two font heights, a page step would otherwise be smaller than a line
    // step.
    bar.LargeChange = std::max(bar.PageSize, bar.SmallChange);
  }
  return bar;
}

// Keeps the last page in view: with a range of 1010 and a page of 384 the furthest position is
// 626. When the page is larger than the range, only the range itself limits the position.
int LimitDownScroll(const TScrollBarState& Bar, int Position) {
  if (Bar.Range >= Bar.PageSize) {
    Position = std::min(Position, Bar.Range - Bar.PageSize);
  }
  return std::clamp(Position, 0, std::max(Bar.Range, 0));
}

// Changes only the bar states; the caller has to scroll and repaint. False leaves the key
// unhandled, which happens for the page keys without a vertical bar and for Right without a
// horizontal one.
bool ViewerScrollKey(TViewerKey Key, bool Ctrl, TScrollBarState& Horz, TScrollBarState& Vert,
                     const TViewerMetrics& M, int ClientHeight, int VertBarHeight) {
  const auto clampTo = [](TScrollBarState& bar, int pos) {
    bar.Position = std::clamp(pos, 0, std::max(bar.Range, 0));
  };
  switch (Key) {
  case TViewerKey::Up:
    if (Vert.Visible && Vert.Position >= M.LineSpacePix) {
      clampTo(Vert, Vert.Position - M.LineSpacePix);
    }
    return true;
  case TViewerKey::Down:
    if (Vert.Visible && Vert.Position < Vert.Range - M.LineSpacePix) {
      Vert.Position = LimitDownScroll(Vert, Vert.Position + M.LineSpacePix);
    }
    return true;
  case TViewerKey::PageUp:
    if (!Vert.Visible) {
      return false;
    }
    // Moves by slightly less than the bar's height, so a strip of the old text stays visible for
    // orientation.
    clampTo(Vert, Ctrl ? 0 : Vert.Position + M.BlankLinePix - VertBarHeight);
    return true;
  case TViewerKey::PageDown:
    if (!Vert.Visible) {
      return false;
    }
    // With Ctrl the whole range is asked for, and the limit brings it back to the last full page.
    Vert.Position = LimitDownScroll(Vert, Ctrl ? Vert.Range : Vert.Position + Vert.PageSize);
    return true;
  case TViewerKey::Left:
    if (Horz.Visible) {
      clampTo(Horz, Horz.Position - (Ctrl ? Horz.LargeChange : Horz.SmallChange));
    }
    return true;
  case TViewerKey::Right:
    if (!Horz.Visible) {
      return false;
    }
    Horz.Position =
        LimitDownScroll(Horz, Horz.Position + (Ctrl ? Horz.LargeChange : Horz.SmallChange));
    return true;
  case TViewerKey::Home:
    Horz.Position = 0;
    Vert.Position = 0;
    return true;
  case TViewerKey::End:
    // With or without Ctrl, the end of the text: its last lines, which start at the left margin.
    // Scrolling sideways to the horizontal range would show the blank beyond the widest line.
    clampTo(Vert, Vert.Range - ClientHeight);
    Horz.Position = 0;
    return true;
  }
  return false;
}

// One call moves by one small change. Downwards it stops at the last page, upwards at 0.
void ViewerWheel(bool Down, TScrollBarState& Vert) {
  if (Down) {
    Vert.Position = LimitDownScroll(Vert, Vert.Position + Vert.SmallChange);
  } else {
    Vert.Position = std::clamp(Vert.Position - Vert.SmallChange, 0, std::max(Vert.Range, 0));
  }
}

// ---- Page heading on screen -------------------------------------------------------------------

int ViewerHeadingWidth(int AreaWidth, int PageWidth) {
  // For a page 800 wide, an area of 500 gives 600, 700 stays 700 and 1200 gives 800. The inner
  // maximum keeps the upper bound from falling below the lower one, which clamp does not allow.
  return std::clamp(AreaWidth, PageWidth * 3 / 4, std::max(PageWidth, 1));
}

// ---- Painting ----------------------------------------------------------------------------------

TLineRange ViewerVisibleLines(const TLineLayout& L, int ScrollY, int ClientHeight,
                              int LineSpacePix) {
  const int n = static_cast<int>(L.Baselines.size());
  TLineRange r;
  if (ScrollY > 0) {
    // A line's last row stands one line spacing above what follows it; a line of one row (or of
    // none) at its own baseline.
    const auto lastRow = [&](int i) { return std::max(L.Baselines[i], L.Below(i) - LineSpacePix); };
    // Tests the last row, not the first, so a tall paragraph that began above the window is kept.
    // With a spacing of 20 and a scroll of 100, a paragraph of 5 rows at 40 has its last row at
    // 120 and stays; a single row at 40 is skipped.
    while (r.First < n && lastRow(r.First) < ScrollY - LineSpacePix) {
      ++r.First;
    }
  }
  r.Last = r.First;
  // One extra line spacing is taken in below the window, as above it, so that rows cut by an edge
  // are painted as well.
  while (r.Last < n && L.Baselines[r.Last] - ScrollY < ClientHeight + LineSpacePix) {
    ++r.Last;
  }
  return r;
}

// Needed before painting that begins in the middle of the text: PaintMarkupLines applies only the
// tab lines inside its range, so the stops set further up have to be brought in here first.
void ApplyTabLinesBefore(const TStrings& Lines, int First, TMarkupFlavour Flavour,
                         double CharWidPix, TArrayTabs& Tabs) {
  const int n = std::min(First, static_cast<int>(Lines.size()));
  for (int i = 0; i < n; ++i) {
    const std::string& line = Lines[i];
    if (IsTabStopLine(line)) {
      ParseTabStops(line, CharWidPix, Tabs, Flavour);
    } else if (Flavour == TMarkupFlavour::Viewer && !line.empty() && line[0] == '#') {
      ZeroTabPositions(Tabs);
    }
  }
}

void PaintMarkupLines(TMarkupCanvas& Canvas, const TStrings& Lines, const TLineLayout& L,
                      const TMarkupPlace& Place, TArrayTabs& Tabs, TLineRange Range, int YOffset) {
  // The range is cut to both the lines and the laid-out baselines, so a list that has grown since
  // its layout is painted only as far as it was laid out.
  const int last =
      std::min({Range.Last, static_cast<int>(Lines.size()), static_cast<int>(L.Baselines.size())});
  for (int i = std::max(Range.First, 0); i < last; ++i) {
    const TMarkupLine ml = ClassifyMarkupLine(Lines[i], Place.Flavour);
    switch (ml.Kind) {
    case TMarkupLineKind::TabStops:
      ParseTabStops(Lines[i], Place.CharWidth, Tabs, Place.Flavour);
      break;
    case TMarkupLineKind::ZeroTabs:
      ZeroTabPositions(Tabs);
      break;
    case TMarkupLineKind::Text:
    case TMarkupLineKind::Paragraph:
      if (!ml.Text.empty()) {
        // Hands on the rows found by the layout so that the drawn breaks match the measured
        // height; nullptr when none were recorded.
        const TLaidParagraph* laid =
            ml.Kind == TMarkupLineKind::Paragraph ? L.ParagraphAt(i) : nullptr;
        DrawMarkupLine(Canvas, Place, ml, L.Baselines[i] - YOffset, Tabs,
                       laid != nullptr ? laid->Breaks.get() : nullptr);
      }
      break;
    default:
      break;
    }
  }
}

// ---- Printed pages -----------------------------------------------------------------------------

std::vector<TPrintPage> PaginateViewerLines(const TStrings& Lines, const TLineLayout& L,
                                            int BodyHeight) {
  const int n = std::min(static_cast<int>(Lines.size()), static_cast<int>(L.Baselines.size()));
  const int lead = n > 0 ? L.Baselines[0] : 0; // the first baseline's distance from the top
  const auto top = [&](int i) { return i < n ? L.Baselines[i] : L.Bottom; };
  // A wrapped paragraph of several rows can be broken between them; the rows of line i are one
  // pitch apart.
  const auto rowsOf = [&](int i) {
    const TLaidParagraph* p = L.ParagraphAt(i);
    // 0 means the line cannot be divided. Requiring a height of at least one pixel a row keeps the
    // pitch from being 0, which would make the divisions below fail.
    return p != nullptr && p->Rows > 1 && top(i + 1) - top(i) >= p->Rows ? p->Rows : 0;
  };
  const auto pitch = [&](int i) { return (top(i + 1) - top(i)) / rowsOf(i); };
  // How many rows of line i end on a page whose content starts at PageTop.
  const auto rowsEndingOn = [&](int i, int PageTop) {
    // With a body of 500, a page top of 0, a line at 430 and a pitch of 20, 70 pixels are left and
    // 3 rows fit.
    return std::clamp((PageTop + BodyHeight - top(i)) / pitch(i), 0, rowsOf(i));
  };
  std::vector<TPrintPage> pages;
  int first = 0;
  int pageTop = top(0);
  const auto endPage = [&](int last, int nextTop) {
    // The offset places the page's first baseline as far from the top as the first one of the
    // whole text. The lambda moves pageTop on but not first, which the caller must set afterwards.
    pages.push_back({{first, last}, pageTop - lead, pageTop, nextTop});
    pageTop = nextTop;
  };
  for (int i = 0; i < n; ++i) {
    bool breakBefore = false;
    // A page's first line gets no break before it, since that would produce an empty page.
    if (i > first) {
      const std::u32string head = Utf8ToCodePoints(Lines[i].substr(0, 8));
      if (!head.empty() && head[0] == kPageMark) {
        breakBefore = true;
      } else if (top(i + 1) - pageTop > BodyHeight) {
        // A paragraph taller than a page runs on from where it stands when a row of it fits.
        breakBefore =
            rowsOf(i) == 0 || top(i + 1) - top(i) <= BodyHeight || rowsEndingOn(i, pageTop) == 0;
      } else if (head.size() >= 2 && head[0] == kKeepMark) {
        const int end = std::min(n, i + std::max(1, static_cast<int>(head[1])));
        // The block moves to the next page only when it fits on a page of its own.
        breakBefore = top(end) - pageTop > BodyHeight && top(end) - top(i) <= BodyHeight;
      }
    }
    if (breakBefore) {
      endPage(i, top(i));
      first = i;
    }
    // A paragraph that runs past the page's foot is broken after the last row that fits, and its
    // further rows go on over as many pages as they need (at least one row a page).
    if (rowsOf(i) > 0) {
      // A paragraph of 60 rows of 20 at 430, with a body of 500, puts 3 rows on the first page and
      // breaks at 490. The next page takes it to row 28 and breaks at 990, the one after to row
      // 53, and the last 7 rows fit.
      while (top(i + 1) - pageTop > BodyHeight) {
        const int done = (pageTop - top(i)) / pitch(i); // rows on the pages before
        // Going at least one row beyond those already placed guarantees progress even when a row
        // is taller than the page.
        const int rows = std::max(rowsEndingOn(i, pageTop), done + 1);
        if (rows >= rowsOf(i)) {
          break;
        }
        // The page's range includes line i, and the next page starts with the same line, so a
        // divided paragraph belongs to each page it touches.
        endPage(i + 1, top(i) + rows * pitch(i));
        first = i;
      }
    }
  }
  // The last page has no successor, so the largest integer stands in for the next page's top.
  // Empty text also gets this one page.
  pages.push_back({{first, n}, pageTop - lead, pageTop, std::numeric_limits<int>::max()});
  return pages;
}

std::string ExpandHeadingText(const std::string& Caption, const THeadingFields& Fields) {
  std::string out;
  out.reserve(Caption.size());
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '%' && i + 1 < Caption.size()) {
      // An unknown code stays as written, and so does a percent sign at the end. With N set to 3,
      // "Page %N %" becomes "Page 3 %". Inserted text is not scanned again, so a percent sign in a
      // project name is harmless.
      const auto it = Fields.find(Caption[i + 1]);
      if (it != Fields.end()) {
        out += it->second;
        ++i;
        continue;
      }
    }
    out += Caption[i];
  }
  return out;
}

THeadingFields StandardHeadingFields(int PageNo, const std::string& ItemCaption,
                                     const std::string& ProjectFile) {
  THeadingFields f;
  f['I'] = PrjUserInitials();
  f['N'] = std::to_string(PageNo);
  f['A'] = ItemCaption;
  for (int k = 1; k <= 4; ++k) {
    f[static_cast<char>('0' + k)] = PrjInfo.Field[k];
  }
  // Read once for both fields, so that date and time cannot fall on different sides of midnight.
  const TDateTime now = Now();
  f['D'] = DateText(now);
  f['T'] = TimeOfDayText(now);
  f['F'] = ProjectFile;
  return f;
}
