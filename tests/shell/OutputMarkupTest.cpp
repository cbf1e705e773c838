/*
 * Checks how one line of output markup is stripped, classified, wrapped and drawn, for two
 * flavours (Viewer and Pane) that treat some codes differently. Drawing tests first fill a tab
 * array with ParseTabStops, then pass it by reference to Draw, which classifies the line in the
 * flavour of its place and sends it to a recording canvas. The canvas turns each call into a
 * string, so a test compares the whole list and a missing, extra or reordered call fails it. Its
 * metrics are fixed multiples of the font size, so each expected coordinate can be worked out by
 * hand.
 */
#include "shell/OutputMarkup.h"

#include "foundation/Codepage.h"
#include "foundation/StrUtils.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Fixed metrics: every character is as wide as the font size in pixels, text is twice the size
// high. Records what is drawn as readable lines.
class RecordingCanvas : public TMarkupCanvas {
public:
  std::vector<std::string> ops;
  // Both the measured and the recorded sizes come from this field, so a size change must reach the
  // canvas before the text it applies to is measured.
  int size = 10;
  bool symbol = false;
  bool italic = false;
  TMarkupStyle style = TMarkupStyle::Normal;

  // A style change also clears the symbol and italic flags. It is the one place where symbol goes
  // back to false, so text recorded without " symbol" after a Symbol run proves that a style was
  // set in between.
  void SetStyle(TMarkupStyle s) override {
    style = s;
    size = s == TMarkupStyle::Heading ? 12 : 10;
    symbol = false;
    italic = false;
  }
  void SetSymbolFont() override { symbol = true; }
  void SetItalic(bool on) override { italic = on; }
  int FontSize() const override { return size; }
  void SetFontSize(int points) override { size = points; }
  int TextWidth(std::u32string_view text) override { return static_cast<int>(text.size()) * size; }
  int TextHeight(std::u32string_view) override { return 2 * size; }
  // x is recorded as passed in, not moved for the anchor: a right-aligned text shows the position
  // of its stop, not its left edge. Left is the case without a suffix.
  void DrawText(int x, int y, std::u32string_view text, Anchor anchor) override {
    std::ostringstream o;
    o << "text '" << CodePointsToUtf8(text) << "' x=" << x << " y=" << y << " size=" << size
      << (symbol ? " symbol" : "") << (italic ? " italic" : "")
      << (anchor == Anchor::Right    ? " right"
          : anchor == Anchor::Center ? " center"
                                     : "");
    ops.push_back(o.str());
  }
  // Only the two dashed pens get a suffix; with any other pen the entry ends after the
  // coordinates.
  void DrawLine(int x1, int y1, int x2, int y2, Pen pen) override {
    std::ostringstream o;
    o << "line " << x1 << "," << y1 << " " << x2 << "," << y2
      << (pen == Pen::DashDot      ? " dashdot"
          : pen == Pen::DashDotDot ? " dashdotdot"
                                   : "");
    ops.push_back(o.str());
  }
  void DrawPolyline(const std::vector<Point>& points) override {
    std::ostringstream o;
    o << "poly";
    for (const auto& p : points) {
      o << " " << p.X << "," << p.Y;
    }
    ops.push_back(o.str());
  }
  void DrawBox(int l, int t, int r, int b) override {
    std::ostringstream o;
    o << "box " << l << "," << t << " " << r << "," << b;
    ops.push_back(o.str());
  }
};

// The values differ from one another so that a mix-up shows in the results: stops are offset by
// the origin 5, wrapped rows step by 20, and the text after a rule drops by 6. Tests that need
// another width or flavour change their own copy.
TMarkupPlace ViewerPlace() {
  TMarkupPlace place;
  place.Flavour = TMarkupFlavour::Viewer;
  place.Origin = 5;
  place.ClientWidth = 400;
  place.CharWidth = 10;
  place.LineSpacing = 20;
  place.BlankLine = 6;
  return place;
}

// Each call gets a new canvas, so no font state carries over from an earlier line, while the stops
// in tabs do. The line is classified with the flavour of the place, which keeps classifying and
// drawing in step.
std::vector<std::string> Draw(const std::string& line, TMarkupPlace place, TArrayTabs& tabs,
                              int baseline = 100) {
  RecordingCanvas canvas;
  DrawMarkupLine(canvas, place, ClassifyMarkupLine(line, place.Flavour), baseline, tabs);
  return canvas.ops;
}

} // namespace

TEST(OutputMarkup, StrippersGiveThePlainTextOfEachLine) {
  struct Case {
    std::string line;
    std::string text; // through StripTextCodes
    std::string pane; // through StripPaneCodes
  };
  // The two strippers part ways in a few cases. The text one writes "^" for a raising code (10^6
  // against 106), keeps "<P>" when no "<e>" closes the caption, and keeps a \x0c mark with its
  // count. Both turn "<!>" into a space and leave unknown codes alone. Literals such as "\x1f" "a"
  // are split because a hex escape takes in every hex digit that follows it.
  const Case cases[] = {
      {"x<2>", "x\u00B2", "x\u00B2"},
      {"10<6> N/mm<2>", "10^6 N/mm\u00B2", "106 N/mm\u00B2"},
      {"<P>Caption<e>Value", "Value", "Value"},
      {"<P>Caption only", "<P>Caption only", "Caption only"},
      {"<h>Beam B1<!>Span<!>4.50 m", "Beam B1 Span 4.50 m", "Beam B1 Span 4.50 m"},
      {"Kept <~> and <Q>", "Kept <~> and <Q>", "Kept <~> and <Q>"},
      {"\x1f"
       "a",
       "", ""},
      {"\x1f"
       "aText<e>",
       "Text", "Text"},
      {"\x0c"
       "aText",
       "\x0c"
       "aText",
       "Text"},
      {"\u20AC<e>Not copied", "", ""},
      {"!5,-30, 1020", "", ""},
      {"!", "", ""},
      {"!Not a tab line", "!Not a tab line", "!Not a tab line"},
      {"<1>st <g>and<#>", "^1st and", "1st <g>and<#>"},
      {"ab", "ab", "ab"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripTextCodes(c.line), c.text) << c.line;
    EXPECT_EQ(StripPaneCodes(c.line), c.pane) << c.line;
  }
}

TEST(OutputMarkup, StrippingFromTheEndRemovesCodesThatDeletionBringsTogether) {
  // Deleting "<e>" leaves "<" + "n>" which is itself a code.
  EXPECT_EQ(StripTextCodes("a<<e>n>b"), "ab");
}

TEST(OutputMarkup, TabStopValuesAreColumnsWithTheirAlignment) {
  TArrayTabs tabs{};
  // A negative value means right-aligned at its absolute column (30 x 7.5 = 225), and a value
  // above 1000 means centred at the value less 1000 (20 x 7.5 = 150). The limit itself is still a
  // left stop, hence 1000 gives 7500 while 1001 gives column 1, 7.5 rounded to 8.
  ParseTabStops("!5, -30,1020,abc,1000,1001", 7.5, tabs, TMarkupFlavour::Viewer);
  EXPECT_EQ(tabs[0].Pos, 38); // 5 x 7.5 = 37.5, rounded
  EXPECT_EQ(tabs[0].Align, TabLeft);
  EXPECT_EQ(tabs[1].Pos, 225);
  EXPECT_EQ(tabs[1].Align, TabRight);
  EXPECT_EQ(tabs[2].Pos, 150);
  EXPECT_EQ(tabs[2].Align, TabCenter);
  EXPECT_EQ(tabs[3].Pos, 0); // not a number
  EXPECT_EQ(tabs[4].Align, TabLeft);
  EXPECT_EQ(tabs[4].Pos, 7500);
  EXPECT_EQ(tabs[5].Align, TabCenter);
  EXPECT_EQ(tabs[5].Pos, 8);
}

TEST(OutputMarkup, AnExclamationMarkAloneClearsStopsOnlyInTheOutputWindow) {
  TArrayTabs viewer{};
  TArrayTabs pane{};
  // Both arrays start with the same stops, so the second stop (20 x 10 = 200) can differ
  // afterwards only through the lone "!".
  ParseTabStops("!10,20", 10, viewer, TMarkupFlavour::Viewer);
  ParseTabStops("!10,20", 10, pane, TMarkupFlavour::Pane);
  ParseTabStops("!", 10, viewer, TMarkupFlavour::Viewer);
  ParseTabStops("!", 10, pane, TMarkupFlavour::Pane);
  EXPECT_EQ(viewer[1].Pos, 0);
  EXPECT_EQ(pane[1].Pos, 200);
}

TEST(OutputMarkup, LineKindsDifferBetweenTheRenderers) {
  struct Case {
    std::string line;
    TMarkupLineKind viewer;
    TMarkupLineKind pane;
  };
  // Several marks hide a line in just one flavour: \x18 in the viewer, \x10 in the pane. "#"
  // zeroes the stops in the viewer but is a hidden line in the pane, and a CR LF inside the text
  // makes a paragraph only in the viewer.
  const Case cases[] = {
      {"", TMarkupLineKind::Blank, TMarkupLineKind::Blank},
      {"!5,10", TMarkupLineKind::TabStops, TMarkupLineKind::TabStops},
      {"#reset", TMarkupLineKind::ZeroTabs, TMarkupLineKind::HiddenLine},
      {"\x1f"
       "1",
       TMarkupLineKind::Blank, TMarkupLineKind::Blank},
      {"\x15hidden", TMarkupLineKind::Hidden, TMarkupLineKind::HiddenLine},
      {"\x18"
       "x",
       TMarkupLineKind::Hidden, TMarkupLineKind::Text},
      {"\x10"
       "x",
       TMarkupLineKind::Text, TMarkupLineKind::HiddenLine},
      {"<\u00BD>", TMarkupLineKind::HalfSpacer, TMarkupLineKind::Text},
      {"A long note<@>", TMarkupLineKind::Paragraph, TMarkupLineKind::Paragraph},
      {"Two\r\nrows", TMarkupLineKind::Paragraph, TMarkupLineKind::Text},
      {"Plain", TMarkupLineKind::Text, TMarkupLineKind::Text},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyMarkupLine(c.line, TMarkupFlavour::Viewer).Kind, c.viewer) << c.line;
    EXPECT_EQ(ClassifyMarkupLine(c.line, TMarkupFlavour::Pane).Kind, c.pane) << c.line;
  }
  // The CR and LF are removed without a space in their place, so the two parts join as "Tworows".
  // MeasureAsText tells the layout to count such a line as one text line although it is drawn
  // wrapped.
  const auto crlf = ClassifyMarkupLine("Two\r\nrows", TMarkupFlavour::Viewer);
  EXPECT_TRUE(crlf.MeasureAsText);
  EXPECT_EQ(CodePointsToUtf8(crlf.Text), "Tworows");
  EXPECT_EQ(CodePointsToUtf8(ClassifyMarkupLine("a<~>b\x16"
                                                "c",
                                                TMarkupFlavour::Viewer)
                                 .Text),
            "abc");
  EXPECT_EQ(CodePointsToUtf8(ClassifyMarkupLine("a<~>b", TMarkupFlavour::Pane).Text), "a<~>b");
}

// ASCII lines are classified on their bytes, others on their characters; the kind alone (for
// layouts) and the whole classification agree, and so do a line and its twin with a non-ASCII
// character.
TEST(OutputMarkup, LinesAreClassifiedAlikeWhateverTheirCharacters) {
  struct Case {
    std::string line;
    TMarkupLineKind kind;
    // True only where CR LF alone made the line a paragraph; with "<@>" present as well it is
    // false.
    bool measureAsText;
    std::string text; // drawn in the output window
  };
  // The accented letter takes two bytes in UTF-8, so counting the keep mark and its count in bytes
  // would leave half a letter behind as text. Hidden characters are removed before codes are
  // looked for, which is why "<~\x16>" and "<\x15@>" still act as codes.
  const Case cases[] = {
      {"<!>Load 1<!>2.50", TMarkupLineKind::Text, false, "<!>Load 1<!>2.50"},
      {"<!>Last \u00E9<!>2.50", TMarkupLineKind::Text, false, "<!>Last \u00E9<!>2.50"},
      {"\x1f\u00E9", TMarkupLineKind::Blank, false, ""}, // a mark and its count: two characters
      {"\x1f\x02\u00E9", TMarkupLineKind::Text, false, "\u00E9"},
      {"\x1f\x02<\u00BD>", TMarkupLineKind::HalfSpacer, false, ""},
      {"<\u00BD>x", TMarkupLineKind::Text, false, "<\u00BD>x"},
      {"a\r\nb", TMarkupLineKind::Paragraph, true, "ab"},
      {"\u00E9\r\nb", TMarkupLineKind::Paragraph, true, "\u00E9b"},
      {"<@>\u00E9 a\r\nb", TMarkupLineKind::Paragraph, false, "\u00E9 ab"},
      {"<<@>@>x", TMarkupLineKind::Paragraph, false, "<@>x"}, // one pass from the start
      {"a<~\x16>b", TMarkupLineKind::Text, false, "ab"},      // hidden characters go first
      {"\u00E9<~\x16>b", TMarkupLineKind::Text, false, "\u00E9b"},
      {"a<\x15@>b", TMarkupLineKind::Paragraph, false, "ab"},
  };
  for (const auto& c : cases) {
    const TMarkupLine whole = ClassifyMarkupLine(c.line, TMarkupFlavour::Viewer);
    const TMarkupLine kind = ClassifyMarkupLineKind(c.line, TMarkupFlavour::Viewer);
    EXPECT_EQ(whole.Kind, c.kind) << c.line;
    EXPECT_EQ(whole.MeasureAsText, c.measureAsText) << c.line;
    EXPECT_EQ(CodePointsToUtf8(whole.Text), c.text) << c.line;
    EXPECT_EQ(kind.Kind, c.kind) << c.line;
    EXPECT_EQ(kind.MeasureAsText, c.measureAsText) << c.line;
    // The kind-only classification leaves Text empty, so a caller that needs the characters has to
    // use the full one.
    EXPECT_TRUE(kind.Text.empty()) << c.line;
  }
  // The control counts the keep mark's characters the same way.
  EXPECT_EQ(ClassifyMarkupLine("\x0c\u00E9", TMarkupFlavour::Pane).Kind, TMarkupLineKind::Blank);
  // In the pane the mark and its count are cut but "<@>" stays in the text, whereas the viewer's
  // text loses its first "<@>".
  EXPECT_EQ(CodePointsToUtf8(ClassifyMarkupLine("\x0c\u00E9<@>", TMarkupFlavour::Pane).Text),
            "<@>");
}

TEST(OutputMarkup, TabStopFieldsWithOtherCharactersCountAsNothing) {
  TArrayTabs tabs{};
  // A stop is filled in beforehand so that the test can see what happens to one the line does not
  // mention: its position is cleared, its alignment is not.
  tabs[3] = {99, TabCenter};
  ParseTabStops("!5,\u00E9,-3", 10, tabs, TMarkupFlavour::Viewer);
  EXPECT_EQ(tabs[0].Pos, 50);
  EXPECT_EQ(tabs[1].Pos, 0);
  EXPECT_EQ(tabs[1].Align, TabLeft);
  EXPECT_EQ(tabs[2].Pos, 30);
  EXPECT_EQ(tabs[2].Align, TabRight);
  EXPECT_EQ(tabs[3].Pos, 0);           // cleared
  EXPECT_EQ(tabs[3].Align, TabCenter); // the alignment of a stop the line does not name stays
  ParseTabStops("!1 2, 7", 10, tabs, TMarkupFlavour::Viewer);
  EXPECT_EQ(tabs[0].Pos, 120); // blanks inside a value are dropped
  EXPECT_EQ(tabs[1].Pos, 70);
}

TEST(OutputMarkup, ParagraphsWrapAtWordsAndKeepALongWordAlone) {
  auto width = [](std::u32string_view t) { return static_cast<int>(t.size()) * 10; };
  // At 10 pixels a character, 90 pixels hold nine. "one two" takes 70 and adding "three" would
  // need 130. "fourfourfour" needs 120 and still gets a row to itself, unbroken and wider than the
  // limit.
  const auto rows = WrapParagraph(U"one two three  fourfourfour five", 90, width);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], U"one two");
  EXPECT_EQ(rows[1], U"three");
  EXPECT_EQ(rows[2], U"fourfourfour");
  EXPECT_EQ(rows[3], U"five");
  EXPECT_TRUE(WrapParagraph(U"   ", 90, width).empty());
}

TEST(OutputMarkup, ALongParagraphIsMeasuredInLittleMoreThanItsOwnLength) {
  // A 300 kB note paragraph: the rows must be those of a plain greedy wrap, and the text measured
  // to find them must stay within a small multiple of the paragraph, not grow with its square.
  std::u32string text;
  // Word lengths run from 1 to 9, six characters on average with the blank, so there are about
  // 50,000 words. Measuring again from the paragraph's start for each of them would cost billions
  // of characters.
  for (int i = 0; text.size() < 300000; ++i)
    text += std::u32string(1 + i % 9, U'a' + static_cast<char32_t>(i % 26)) + U" ";
  std::size_t measured = 0;
  auto width = [&](std::u32string_view t) {
    measured += t.size();
    return static_cast<int>(t.size()) * 7;
  };
  const int available = 600;
  const auto rows = WrapParagraph(text, available, width);

  std::size_t at = 0;
  std::size_t joined = 0;
  for (const std::u32string& row : rows) {
    ASSERT_LE(static_cast<int>(row.size()) * 7, available);
    while (text[at] == U' ')
      ++at;
    // Each row must be the next stretch of the paragraph after the blanks, which proves that no
    // word is lost, repeated or moved.
    ASSERT_EQ(text.compare(at, row.size(), row), 0);
    at += row.size();
    // Greedy: the next word would not have fitted on this row.
    const std::size_t next = text.find(U' ', at + 1);
    if (next != std::u32string::npos) {
      // The span runs from the start of the row to the end of the following word, found as the
      // blank after it. The last row has no such blank and is left out.
      ASSERT_GT(static_cast<int>(next - (at - row.size())) * 7, available);
    }
    joined += row.size();
  }
  // The loop above would also pass with no rows at all, or with rows that stop early; this makes
  // sure most of the text came back.
  EXPECT_GT(joined, text.size() * 8 / 10);
  EXPECT_LT(measured, 40 * text.size());
}

TEST(OutputMarkup, TabCodesPlaceSegmentsAtStopsWithTheirAlignment) {
  TArrayTabs tabs{};
  ParseTabStops("!10,-30,1020", 10, tabs, TMarkupFlavour::Viewer);
  // Each "<!>" takes the next stop by number, not by position: D goes to 205, left of C at 305. A
  // has no code before it and starts at the origin, 5.
  const auto ops = Draw("A<!>B<!>C<!>D", ViewerPlace(), tabs);
  const std::vector<std::string> expected = {
      "text 'A' x=5 y=100 size=10",
      "text 'B' x=105 y=100 size=10",
      "text 'C' x=305 y=100 size=10 right",
      "text 'D' x=205 y=100 size=10 center",
  };
  EXPECT_EQ(ops, expected);
}

TEST(OutputMarkup, SymbolResetAndLoweredTextFollowTheirCodes) {
  TArrayTabs tabs{};
  // Greek sigma in the Symbol font, back to normal, then "c,a" lowered at two-thirds size.
  const auto ops = Draw("<*>s<-><\\>c,a</>x", ViewerPlace(), tabs);
  const std::vector<std::string> expected = {
      "text 's' x=5 y=100 size=10 symbol",
      "text 'c,a' x=16 y=103 size=7", // x + 1; baseline + height("x")/6 = 20/6
      "text 'x' x=38 y=100 size=10",  // 16 + 3 x 7, then + 1 on ending the lowering
  };
  EXPECT_EQ(ops, expected);
}

TEST(OutputMarkup, SmallDigitsSquaredAndBoxes) {
  TArrayTabs tabs{};
  const auto ops = Draw("<B>m<2><b>", ViewerPlace(), tabs);
  // The raise is 3/10 of the height 20, so 6 pixels up from the baseline 100. The box runs from
  // 100 - 17 = 83 down to 100 + 4 + 1 = 105.
  const std::vector<std::string> expected = {
      "text 'm' x=5 y=100 size=10",
      "text '2' x=15 y=94 size=6", // raised by 3/10 of height("x"), 6/10 size
      "box -5,83 35,105",          // space 10 each side; over offset 17, under 4, pen 1
  };
  EXPECT_EQ(ops, expected);
}

TEST(OutputMarkup, UnderlineAndOverlineSpanTheirText) {
  TArrayTabs tabs{};
  const auto ops = Draw("<U>ab<u><O>cd<o>", ViewerPlace(), tabs);
  // A line is drawn when its closing code is reached, from the end of the text back to its start,
  // so it follows its text in the list and its larger x comes first.
  const std::vector<std::string> expected = {
      "text 'ab' x=5 y=100 size=10",
      "line 25,104 5,104",
      "text 'cd' x=25 y=100 size=10",
      "line 45,83 25,83",
  };
  EXPECT_EQ(ops, expected);
}

TEST(OutputMarkup, ParagraphLinesWrapWithinTheWindowLessTheIndent) {
  TArrayTabs tabs{};
  ParseTabStops("!4", 10, tabs, TMarkupFlavour::Viewer);
  TMarkupPlace place = ViewerPlace();
  place.ClientWidth = 125; // 125 - 5 - indent 40 = 80 pixels: eight characters
  // "<]>" indents by the first stop, 4 x 10 = 40 pixels, so the rows start at 45. "aaa bbb" takes
  // 70 of the 80 pixels, and with "ccc" it would need 110.
  const auto ops = Draw("<]><@>aaa bbb ccc<e>tail", place, tabs);
  const std::vector<std::string> expected = {
      "text 'aaa bbb' x=45 y=100 size=10", "text 'ccc' x=45 y=120 size=10",
      "text 'tail' x=5 y=140 size=10", // indent ends with the paragraph
  };
  EXPECT_EQ(ops, expected);
}

TEST(OutputMarkup, ControlRuleAndRowCount) {
  TArrayTabs tabs{};
  TMarkupPlace pane = ViewerPlace();
  pane.Flavour = TMarkupFlavour::Pane;
  pane.Origin = 10;
  // The rule spans the window from 0 to the client width and ignores the origin, while the text
  // after it starts at the origin 10, lower by the blank line height of 6.
  const auto ops = Draw("<\u2013>after", pane, tabs);
  const std::vector<std::string> expected = {"line 0,100 400,100 dashdot",
                                             "text 'after' x=10 y=106 size=10"};
  EXPECT_EQ(ops, expected);

  RecordingCanvas canvas;
  // Heading font, 12 px a character: "aa bb" (60 px) does not fit in 59.
  EXPECT_EQ(ParagraphRowCount(canvas, "<h>aa bb cc<@>", 59, TMarkupFlavour::Viewer), 3);
  // Counting rows sets the line's own style on the canvas and leaves it there, so code that
  // measures afterwards must set the style it needs. In the normal font "aa bb" would take 50
  // pixels and the count would be 2.
  EXPECT_EQ(canvas.style, TMarkupStyle::Heading);
}

TEST(OutputMarkup, MulDivRoundsHalvesAwayFromZero) {
  EXPECT_EQ(MulDiv(10, 2, 3), 7);
  EXPECT_EQ(MulDiv(9, 2, 3), 6);
  // -2.5 goes to -3; adding a half and rounding down would give -2.
  EXPECT_EQ(MulDiv(-5, 1, 2), -3);
  EXPECT_EQ(MulDiv(20, 85, 100), 17);
}
