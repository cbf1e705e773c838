// A wrapped paragraph taller than a page or a window: printed pages break it between its rows,
// each row on one page; a window scrolled into it draws its rows in view, and only those, with the
// rows its layout found rather than measuring the text again.
#include "foundation/Codepage.h"
#include "shell/ViewerLayout.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every character 10 pixels wide, 20 high; records the rows drawn and counts what it measures.
class RowCanvas : public TMarkupCanvas {
public:
  struct Row {
    std::string Text;
    int Y;
  };
  std::vector<Row> drawn;
  int measured = 0;
  void SetStyle(TMarkupStyle) override {}
  void SetSymbolFont() override {}
  void SetItalic(bool) override {}
  int FontSize() const override { return 10; }
  void SetFontSize(int) override {}
  int TextWidth(std::u32string_view text) override {
    ++measured;
    return static_cast<int>(text.size()) * 10;
  }
  int TextHeight(std::u32string_view) override { return 20; }
  void DrawText(int, int y, std::u32string_view text, Anchor) override {
    drawn.push_back({CodePointsToUtf8(text), y});
  }
  void DrawLine(int, int, int, int, Pen) override {}
  void DrawPolyline(const std::vector<Point>&) override {}
  void DrawBox(int, int, int, int) override {}
};

// Line spacing 20, blank line 6, character width 10.
const TViewerMetrics kMetrics = ViewerMetrics(20, 250, 100, 30);

// "a0001 a0002 ...": at 485 pixels (480 available) eight words a row.
std::string Words(int n, char Letter = 'w') {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    const std::string k = std::to_string(i);
    text += Letter + std::string(4 - k.size(), '0') + k + " ";
  }
  return text;
}

TMarkupPlace Place() {
  TMarkupPlace place;
  place.ClientWidth = 485;
  place.CharWidth = kMetrics.CharWidPix;
  place.LineSpacing = kMetrics.LineSpacePix;
  place.BlankLine = kMetrics.BlankLinePix;
  return place;
}

} // namespace

TEST(LongParagraph, PrintedPagesBreakItBetweenItsRowsEachRowOnOnePage) {
  // Three lines, then a paragraph of 50 rows (1000 px) on pages of 200 px: it starts below them
  // and runs on page after page. A paragraph of 8 rows after it, which does not fit below its last
  // rows, moves whole to the next page, as any paragraph that fits on a page does.
  const TStrings lines = {
      "<h>NOTES", "first", "second", "<n><@>" + Words(400, 'a'), "<n><@>" + Words(64, 'b'),
      "after"};
  RowCanvas canvas;
  TArrayTabs tabs{};
  const TLineLayout L = LayoutViewerLines(lines, canvas, kMetrics, 485, tabs);
  ASSERT_EQ(L.Below(3) - L.Baselines[3], 50 * 20);
  const std::vector<TPrintPage> pages = PaginateViewerLines(lines, L, 200);

  std::vector<std::string> rows; // of the long paragraph, in page order
  std::vector<std::size_t> rowsOnPage(pages.size(), 0);
  std::vector<std::size_t> pagesOfShort;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const TPrintPage& page = pages[p];
    TMarkupPlace place = Place();
    place.RowsFrom = page.RowsFrom - page.YOffset;
    if (page.RowsTo != std::numeric_limits<int>::max())
      place.RowsTo = page.RowsTo - page.YOffset;
    canvas.drawn.clear();
    tabs = {};
    PaintMarkupLines(canvas, lines, L, place, tabs, page.Lines, page.YOffset);
    for (const RowCanvas::Row& r : canvas.drawn) {
      // Every row drawn stands inside the page body: from its top, a row above its foot at most.
      EXPECT_GE(r.Y, L.Baselines[0]) << "page " << p;
      EXPECT_LE(r.Y, L.Baselines[0] + 200 - 20) << "page " << p;
      if (r.Text.starts_with("a0")) {
        rows.push_back(r.Text);
        ++rowsOnPage[p];
      }
      if (r.Text.starts_with("b0") && (pagesOfShort.empty() || pagesOfShort.back() != p))
        pagesOfShort.push_back(p);
    }
  }
  // Every row of the paragraph, in order, each once.
  const std::vector<std::u32string> expected =
      WrapParagraph(Utf8ToCodePoints(Words(400, 'a')), 480,
                    [](std::u32string_view t) { return static_cast<int>(t.size()) * 10; });
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i], CodePointsToUtf8(expected[i])) << "row " << i;
  // The first page holds the three lines and seven rows of the paragraph.
  EXPECT_EQ(pages[0].Lines, (TLineRange{0, 4}));
  EXPECT_EQ(rowsOnPage[0], 7u);
  EXPECT_EQ(pages[1].Lines.First, 3);
  EXPECT_EQ(rowsOnPage[1], 10u);
  // The short paragraph is on one page of its own, starting it.
  ASSERT_EQ(pagesOfShort.size(), 1u);
  EXPECT_EQ(pages[pagesOfShort[0]].Lines.First, 4);
}

TEST(LongParagraph, AWindowScrolledIntoItDrawsItsRowsInViewOnlyWithoutMeasuring) {
  const TStrings lines = {"<h>NOTES", "<n><@>" + Words(4000), "after"};
  RowCanvas canvas;
  TArrayTabs tabs{};
  const TLineLayout L = LayoutViewerLines(lines, canvas, kMetrics, 485, tabs);
  ASSERT_EQ(L.Below(1) - L.Baselines[1], 500 * 20);

  // Scrolled to rows 300 on, in a window 200 px high: the paragraph's first row is far above.
  const int scrollY = L.Baselines[1] + 300 * 20;
  const TLineRange band = ViewerVisibleLines(L, scrollY, 200, kMetrics.LineSpacePix);
  EXPECT_EQ(band.First, 1);
  TMarkupPlace place = Place();
  place.RowsFrom = -kMetrics.LineSpacePix;
  place.RowsTo = 200 + kMetrics.LineSpacePix;
  canvas.drawn.clear();
  canvas.measured = 0;
  tabs = {};
  PaintMarkupLines(canvas, lines, L, place, tabs, band, scrollY);
  // Rows 299 to 311: those in view and one more either side; the first is row 299's words.
  ASSERT_EQ(canvas.drawn.size(), 12u);
  EXPECT_TRUE(canvas.drawn.front().Text.starts_with("w2393")) << canvas.drawn.front().Text;
  EXPECT_EQ(canvas.drawn.front().Y, -20);
  EXPECT_EQ(canvas.measured, 0);

  // At the end, its last row is drawn.
  const int end = L.Bottom - 200;
  const TLineRange last = ViewerVisibleLines(L, end, 200, kMetrics.LineSpacePix);
  canvas.drawn.clear();
  tabs = {};
  PaintMarkupLines(canvas, lines, L, place, tabs, last, end);
  bool lastRow = false;
  for (const RowCanvas::Row& r : canvas.drawn)
    lastRow = lastRow || r.Text.ends_with("w4000");
  EXPECT_TRUE(lastRow);
}

TEST(LongParagraph, RowsAreTheLongestRunsOfWordsThatFitWhateverTheRowBefore) {
  // Rows of many short words next to rows of a few long ones: each row is found from the count of
  // the row before, up or down, and must be the longest run that fits, as one word at a time
  // finds it.
  const auto width = [](std::u32string_view t) { return static_cast<int>(t.size()) * 10; };
  const auto oneByOne = [&](std::u32string_view text, int available) {
    std::vector<TTextRow> rows;
    std::size_t at = 0;
    while (true) {
      while (at < text.size() && text[at] == U' ')
        ++at;
      if (at == text.size())
        return rows;
      std::size_t end = text.find(U' ', at);
      end = end == std::u32string_view::npos ? text.size() : end;
      for (std::size_t next = end; next < text.size();) {
        while (next < text.size() && text[next] == U' ')
          ++next;
        std::size_t wordEnd = text.find(U' ', next);
        wordEnd = wordEnd == std::u32string_view::npos ? text.size() : wordEnd;
        if (next == text.size() || width(text.substr(at, wordEnd - at)) > available)
          break;
        end = wordEnd;
        next = wordEnd;
      }
      rows.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end)});
      at = end;
    }
  };
  const std::u32string many(200, U'a');
  std::u32string shortThenLong;
  for (int i = 0; i < 60; ++i)
    shortThenLong += U"a ";
  shortThenLong += U"abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz abc ";
  for (int i = 0; i < 40; ++i)
    shortThenLong += U"ab ";
  const std::u32string texts[] = {shortThenLong, Utf8ToCodePoints(Words(50)), U"one",
                                  U"  ",         many + U" a " + many,        U"a  b   c d"};
  for (const std::u32string& text : texts)
    for (const int available : {5, 30, 95, 200, 480, 5000})
      EXPECT_EQ(WrapParagraphRows(text, available, width), oneByOne(text, available))
          << CodePointsToUtf8(text) << " at " << available;
}
