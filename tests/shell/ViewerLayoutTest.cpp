#include "shell/ViewerLayout.h"

#include "foundation/Codepage.h"
#include "foundation/ColourFont.h"
#include "foundation/Settings.h"
#include "projects/ItemTypes.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

// Fixed metrics: every character is as wide as the font size, text is twice the size high.
class FixedCanvas : public TMarkupCanvas {
public:
  std::vector<std::string> texts;
  int size = 10;

  void SetStyle(TMarkupStyle s) override { size = s == TMarkupStyle::Heading ? 12 : 10; }
  void SetSymbolFont() override {}
  void SetItalic(bool) override {}
  int FontSize() const override { return size; }
  void SetFontSize(int points) override { size = points; }
  int TextWidth(std::u32string_view text) override { return static_cast<int>(text.size()) * size; }
  int TextHeight(std::u32string_view) override { return 2 * size; }
  void DrawText(int x, int y, std::u32string_view text, Anchor) override {
    std::ostringstream o;
    o << CodePointsToUtf8(text) << "@" << x << "," << y;
    texts.push_back(o.str());
  }
  void DrawLine(int, int, int, int, Pen) override {}
  void DrawPolyline(const std::vector<Point>&) override {}
  void DrawBox(int, int, int, int) override {}
};

// Line spacing 20, blank line 6, character width 10.
TViewerMetrics Metrics() {
  return ViewerMetrics(20, 250, 100, 30);
}

std::string Chr(int code) {
  return std::string(1, static_cast<char>(code));
}

} // namespace

TEST(ViewerMetrics, LineSpacingBlankLineAndCharacterWidthFromTheNormalFont) {
  const TViewerMetrics m = ViewerMetrics(17, 200, 120, 25); // 200 / 25 = 8 per character
  EXPECT_EQ(m.LineSpacePix, 20);                            // MulDiv(17, 120, 100) = 20.4
  EXPECT_EQ(m.BlankLinePix, 4);                             // 4.25
  EXPECT_DOUBLE_EQ(m.CharWidPix, 8.0);
  EXPECT_EQ(m.CenterTabPix, 8000);

  const TViewerMetrics p = PaneMetrics(17, 7, 6, 120, 25); // integer arithmetic, wider of 7 and 6
  EXPECT_EQ(p.LineSpacePix, 20);
  EXPECT_EQ(p.BlankLinePix, 4);
  EXPECT_DOUBLE_EQ(p.CharWidPix, 7.0);
}

TEST(LayoutViewerLines, EachLineKindAddsItsHeight) {
  FixedCanvas canvas;
  TArrayTabs tabs{};
  const TStrings lines = {"!5,-30,1020",      // tab stops, no height
                          "Title",            // one line
                          "",                 // blank
                          "<\xC2\xBD>",       // half a line
                          Chr(22) + "hidden", // hidden, no height
                          Chr(31) + Chr(2),   // keep mark alone: blank
                          Chr(31) + Chr(2) + "kept",
                          "#zero", // stops to zero, no height
                          "last"};
  const TLineLayout L = LayoutViewerLines(lines, canvas, Metrics(), 400, tabs);
  const std::vector<int> expected = {22, 22, 42, 48, 58, 58, 64, 84, 84};
  EXPECT_EQ(L.Baselines, expected); // starts at TextHeight("X") + 2
  EXPECT_EQ(L.Bottom, 104);
  EXPECT_EQ(L.LongestLine, 20); // the centred stop at column 20 is the widest
  EXPECT_EQ(tabs[0].Pos, 0);    // "#" zeroed the stops
  EXPECT_EQ(tabs[1].Align, TabRight);
}

TEST(LayoutViewerLines, ParagraphTakesOneLinePerWrappedRowAgainstItsIndent) {
  FixedCanvas canvas;
  TArrayTabs tabs{};
  // Client 125 - 5 = 120 pixels: 12 characters a row.
  const TStrings plain = {"<@>aaaa bbbb cccc dddd", "x"};
  TLineLayout L = LayoutViewerLines(plain, canvas, Metrics(), 125, tabs);
  EXPECT_EQ(L.Baselines[1] - L.Baselines[0], 40); // "aaaa bbbb" / "cccc dddd"
  EXPECT_EQ(L.LongestLine, 4);                    // a paragraph counts its longest word

  // The same paragraph indented by the first stop (4 columns = 40 px) wraps into four rows.
  const TStrings indented = {"!4", "<]><@>aaaa bbbb cccc dddd", "x"};
  L = LayoutViewerLines(indented, canvas, Metrics(), 125, tabs);
  EXPECT_EQ(L.Baselines[2] - L.Baselines[1], 80);

  // A line broken only by CR LF is drawn wrapped but measured as one text line.
  const TStrings crlf = {"one\r\ntwo three four five six", "x"};
  L = LayoutViewerLines(crlf, canvas, Metrics(), 125, tabs);
  EXPECT_EQ(L.Baselines[1] - L.Baselines[0], 20);

  // A paragraph without text takes a blank line.
  const TStrings empty = {"<@><e>", "x"};
  L = LayoutViewerLines(empty, canvas, Metrics(), 125, tabs);
  EXPECT_EQ(L.Baselines[1] - L.Baselines[0], 6);
}

TEST(ViewerLineFacts, EachLineIsKnownWhateverTheWidth) {
  const TStrings lines = {"!5,-30,1020", "<!>Load 12<!>2.50", "<!>L\u00E9<2><!>x",
                          "#zero stops", Chr(22) + "hidden",  "",
                          "<\xC2\xBD>",  "<@>aaaa bbbbbb cc", "one\r\ntwo"};
  const TViewerLineFacts expected = {
      {TMarkupLineKind::TabStops, false, 20}, // the last stop: centred at 1020 - 1000
      {TMarkupLineKind::Text, false, 13},     // " Load 12 2.50"
      {TMarkupLineKind::Text, false, 6},      // " Lé² x"
      {TMarkupLineKind::ZeroTabs, false, 11}, // the whole line
      {TMarkupLineKind::Hidden, false, 0},
      {TMarkupLineKind::Blank, false, 0},
      {TMarkupLineKind::HalfSpacer, false, 0},
      {TMarkupLineKind::Paragraph, true, 6},   // its longest word
      {TMarkupLineKind::Paragraph, false, 8}}; // measured as a text line: "one\r\ntwo"
  EXPECT_EQ(ViewerLineFacts(lines), expected);

  // Facts are added for the lines past those known.
  TViewerLineFacts facts(expected.begin(), expected.begin() + 2);
  AddViewerLineFacts(lines, facts);
  EXPECT_EQ(facts, expected);

  // A layout with facts of other lines is refused rather than drawn wrong.
  FixedCanvas canvas;
  TArrayTabs tabs{};
  facts.pop_back();
  EXPECT_THROW(LayoutViewerLines(lines, facts, canvas, Metrics(), 400, tabs),
               std::invalid_argument);
}

TEST(LayoutPaneLines, HiddenAndZeroLinesKeepTheirHeightInTheControl) {
  FixedCanvas canvas;
  TArrayTabs tabs{};
  tabs[0].Pos = 77;
  const TViewerMetrics m = PaneMetrics(20, 10, 8, 100, 20);
  const TStrings lines = {"#not drawn",  Chr(20) + "hidden", "!",
                          Chr(12) + "x", "<@>aa bb cc",      "end<2>"};
  const TLineLayout L = LayoutPaneLines(lines, canvas, m, 50, tabs);
  const std::vector<int> expected = {20, 40, 60, 60, 64, 104};
  EXPECT_EQ(L.Baselines, expected); // starts at TextHeight("X"); the paragraph wraps in two rows
  EXPECT_EQ(L.Bottom, 124);
  EXPECT_EQ(tabs[0].Pos, 77);   // "!" alone changes nothing in the control
  EXPECT_EQ(L.LongestLine, 10); // "#not drawn"
}

TEST(ViewerScrollBars, HorizontalBarShowsForWideContentAndResetsWhenNarrowed) {
  // 50 characters of 10 px in a 300 px client: range 500 + 10, page 300 - 8.
  TScrollBarState h = ViewerHorzBar(50, 10.0, 300, 120, 8);
  EXPECT_TRUE(h.Visible);
  EXPECT_EQ(h.Range, 510);
  EXPECT_EQ(h.Position, 120);
  EXPECT_EQ(h.PageSize, 292);
  EXPECT_EQ(h.SmallChange, 8);
  EXPECT_EQ(h.LargeChange, 292);

  h = ViewerHorzBar(20, 10.0, 300, h.Position, 8);
  EXPECT_FALSE(h.Visible);
  EXPECT_EQ(h.Range, 200);
  EXPECT_EQ(h.Position, 0);
}

TEST(ViewerScrollBars, AHeadingWiderThanTheLinesIsScrolledTo) {
  // 20 characters of 10 px, but a heading 450 px wide in a 300 px window.
  const TScrollBarState h = ViewerHorzBar(20, 10.0, 300, 0, 8, 450);
  EXPECT_TRUE(h.Visible);
  EXPECT_EQ(h.Range, 460);
}

TEST(ViewerHeadingWidth, ReadableInASmallWindowNeverWiderThanAPage) {
  // A page of 800 px: never below 600 px, never above 800 px, else the area's width.
  EXPECT_EQ(ViewerHeadingWidth(300, 800), 600);
  EXPECT_EQ(ViewerHeadingWidth(700, 800), 700);
  EXPECT_EQ(ViewerHeadingWidth(1600, 800), 800);
}

TEST(CascadeRects, WindowsKeepAReadableSizeAndStayInTheArea) {
  // 3 windows in 1000 x 600, step 30: each 940 x 540, at 0, 30, 60.
  std::vector<TViewerRect> r = CascadeRects(3, 1000, 600, 30);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], (TViewerRect{0, 0, 940, 540}));
  EXPECT_EQ(r[2], (TViewerRect{60, 60, 940, 540}));
  // 30 windows: three fifths of the area each (600 x 360); the steps restart at the corner once
  // a window would leave the area (240 / 30 + 1 = 9 places).
  r = CascadeRects(30, 1000, 600, 30);
  for (const TViewerRect& w : r) {
    EXPECT_EQ(w.Width, 600);
    EXPECT_EQ(w.Height, 360);
    EXPECT_LE(w.Top + w.Height, 600);
  }
  EXPECT_EQ(r[8].Left, 240);
  EXPECT_EQ(r[9].Left, 0);
  EXPECT_TRUE(CascadeRects(0, 1000, 600, 30).empty());
}

TEST(ViewerScrollBars, VerticalBarFollowsTheLayoutBottom) {
  const TViewerMetrics m = Metrics();
  TScrollBarState v = ViewerVertBar(1006, m, 400, 2000, 16); // height 1000
  EXPECT_TRUE(v.Visible);
  EXPECT_EQ(v.Range, 1020);
  EXPECT_EQ(v.Position, 1000); // pulled back to the height
  EXPECT_EQ(v.PageSize, 384);
  EXPECT_EQ(v.LargeChange, 384);

  v = ViewerVertBar(206, m, 400, 50, 16);
  EXPECT_FALSE(v.Visible);
  EXPECT_EQ(v.Position, 0);
}

TEST(ViewerScrollKey, KeysMoveWithinTheirLimits) {
  const TViewerMetrics m = Metrics();
  TScrollBarState h = ViewerHorzBar(10, 10.0, 300, 0, 8); // disabled
  TScrollBarState v = ViewerVertBar(1006, m, 400, 0, 16);

  v.Position = 19; // less than one line spacing: Up does nothing
  EXPECT_TRUE(ViewerScrollKey(TViewerKey::Up, false, h, v, m, 400, 380));
  EXPECT_EQ(v.Position, 19);

  v.Position = 500;
  ViewerScrollKey(TViewerKey::PageDown, false, h, v, m, 400, 380);
  EXPECT_EQ(v.Position, 636); // limited to range - page size
  ViewerScrollKey(TViewerKey::PageUp, false, h, v, m, 400, 380);
  EXPECT_EQ(v.Position, 636 + 6 - 380);
  ViewerScrollKey(TViewerKey::PageUp, true, h, v, m, 400, 380);
  EXPECT_EQ(v.Position, 0);
  ViewerScrollKey(TViewerKey::End, false, h, v, m, 400, 380);
  EXPECT_EQ(v.Position, 620);
  ViewerScrollKey(TViewerKey::Down, false, h, v, m, 400, 380);
  EXPECT_EQ(v.Position, 636);
  ViewerScrollKey(TViewerKey::Home, false, h, v, m, 400, 380);
  EXPECT_EQ(v.Position, 0);

  // Right and Page keys are not consumed when their bar is disabled.
  EXPECT_FALSE(ViewerScrollKey(TViewerKey::Right, false, h, v, m, 400, 380));
  TScrollBarState none = ViewerVertBar(100, m, 400, 0, 16);
  EXPECT_FALSE(ViewerScrollKey(TViewerKey::PageDown, false, h, none, m, 400, 380));
  EXPECT_TRUE(ViewerScrollKey(TViewerKey::Left, false, h, none, m, 400, 380));

  ViewerWheel(true, v);
  EXPECT_EQ(v.Position, 16);
  ViewerWheel(false, v);
  ViewerWheel(false, v);
  EXPECT_EQ(v.Position, 0);
}

TEST(PaintMarkupLines, StopsAboveTheVisibleBandStillApplyToTheFirstLineDrawn) {
  FixedCanvas canvas;
  TArrayTabs tabs{};
  TStrings lines = {"!3"};
  for (int i = 0; i < 30; ++i) {
    lines.push_back("<!>row" + std::to_string(i));
  }
  const TViewerMetrics m = Metrics();
  const TLineLayout L = LayoutViewerLines(lines, canvas, m, 400, tabs);
  tabs = TArrayTabs{}; // a fresh renderer: only the lines themselves may set the stops

  const TLineRange band = ViewerVisibleLines(L, 300, 100, m.LineSpacePix);
  EXPECT_EQ(band, (TLineRange{14, 21})); // baselines 282 .. 402 fall inside 280 .. 420
  ApplyTabLinesBefore(lines, band.First, TMarkupFlavour::Viewer, m.CharWidPix, tabs);
  TMarkupPlace place;
  place.CharWidth = m.CharWidPix;
  PaintMarkupLines(canvas, lines, L, place, tabs, band, 300);
  ASSERT_EQ(canvas.texts.size(), 7u);
  EXPECT_EQ(canvas.texts.front(), "row13@35,-18"); // stop 3 columns = 30 px past the origin 5
}

TEST(PaginateViewerLines, PageMarksKeepMarksAndFullPages) {
  FixedCanvas canvas;
  TArrayTabs tabs{};
  TStrings lines;
  for (int i = 0; i < 7; ++i) {
    lines.push_back("line" + std::to_string(i));
  }
  lines.push_back(Chr(31) + Chr(3) + "kept a");
  lines.push_back("kept b");
  lines.push_back("kept c");
  lines.push_back(Chr(12) + "new page");
  lines.push_back("after");
  const TLineLayout L = LayoutViewerLines(lines, canvas, Metrics(), 400, tabs);

  // 9 lines of 20 px fit on a page of 180 px; the three kept lines would straddle it.
  const auto pages = PaginateViewerLines(lines, L, 180);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].Lines, (TLineRange{0, 7}));
  EXPECT_EQ(pages[1].Lines, (TLineRange{7, 10}));
  EXPECT_EQ(pages[1].YOffset, 140); // line 7 is drawn where line 0 was
  EXPECT_EQ(pages[2].Lines, (TLineRange{10, 12}));

  // Without marks the lines simply fill each page; no lines still give one page.
  const TStrings plain(20, "x");
  const TLineLayout P = LayoutViewerLines(plain, canvas, Metrics(), 400, tabs);
  const auto full = PaginateViewerLines(plain, P, 100);
  ASSERT_EQ(full.size(), 4u);
  EXPECT_EQ(full[3].Lines, (TLineRange{15, 20}));
  EXPECT_EQ(PaginateViewerLines({}, TLineLayout{}, 100).size(), 1u);
}

TEST(ViewerColours, ColourNumbersOutsideTheTableAreRejected) {
  ResetSettingsToStart(1920, 1080);
  SetViewerDefaults();
  EXPECT_EQ(ViewerColourId(21), 4036);
  EXPECT_EQ(SettingColour(ViewerColourId(21)), RGB(249, 231, 249));
  EXPECT_EQ(SettingColour(ViewerColourId(39)), RGB(255, 255, 255));
  try {
    ViewerColourId(40);
    FAIL() << "colour 40 accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid Viewer colour 40");
  }
  EXPECT_THROW(ViewerColourId(20), std::invalid_argument);
  EXPECT_EQ(NextViewerRect, (TViewerRect{50, 40, 400, 300}));
}

TEST(ChangeOutputFontSizes, GrowsTheOutputFontsButNeverBelowFivePoints) {
  ResetSettingsToStart(1920, 1080);
  SetSettingFontText(cvFontNormal, "Arial,10,,0");
  SetSettingFontText(cvFontNote, "Arial,5,I,0");
  SetSettingFontText(cvFontECRef, "Arial,8,,0");
  ChangeOutputFontSizes(-1);
  EXPECT_EQ(SettingFontText(cvFontNormal), "Arial,9,,0");
  EXPECT_EQ(SettingFontText(cvFontNote), "Arial,5,I,0"); // 4 would be too small
  EXPECT_EQ(SettingFontText(cvFontECRef), "Arial,8,,0");
  ChangeOutputFontSizes(2);
  EXPECT_EQ(SettingFontText(cvFontNote), "Arial,7,I,0");
}

TEST(HeadingText, PlaceholdersAreReplacedAndUnknownOnesKept) {
  const THeadingFields f = {{'N', "3"}, {'I', "AB"}};
  EXPECT_EQ(ExpandHeadingText("Page: %N by %I %Q 100%", f), "Page: 3 by AB %Q 100%");

  PrjInfo.Field[2] = "Roof";
  const THeadingFields std = StandardHeadingFields(7, "Beam 2", "/p/a.kvw");
  EXPECT_EQ(ExpandHeadingText("Job: %2 Page %N %A %F", std), "Job: Roof Page 7 Beam 2 /p/a.kvw");
  PrjInfo.Reset();
}
