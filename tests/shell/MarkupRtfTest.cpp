#include "shell/MarkupRtf.h"

#include <gtest/gtest.h>

namespace {

// Normal and note Arial 10 black, emphasis bold, the heading Verdana 12 bold navy; a tab-stop
// column of 100 twips; blank lines 30 % of a line.
TRtfSetup Setup() {
  TRtfSetup s;
  for (TFont& f : s.Fonts)
    f = TFont{"Arial", 10, false, false, false, clBlack};
  s.Fonts[1].Italic = true;
  s.Fonts[2].Bold = true;
  s.Fonts[4] = TFont{"Verdana", 12, true, false, false, clNavy};
  s.CharWidthTwips = 100;
  s.BlankLinePC = 30;
  return s;
}

std::string Rtf(const std::vector<std::string>& Lines) {
  return MarkupToRtf(Lines, Setup());
}

} // namespace

TEST(MarkupRtf, IsOneDocumentWithTheStyleFontsAndColours) {
  const std::string rtf = Rtf({"<h>Title"});
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi", 0), 0u);
  EXPECT_EQ(rtf.back(), '}');
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Verdana;}}"),
            std::string::npos);
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;}"),
            std::string::npos);
  // The heading style: its face, 12 points in half-points, bold, navy.
  EXPECT_NE(rtf.find("{\\f1\\fs24\\b\\cf2 Title}\\par"), std::string::npos);
}

TEST(MarkupRtf, CodesBecomeCharacterFormatting) {
  struct Case {
    std::string Line;
    std::string Expected; // a part of the document
  };
  const Case cases[] = {
      {"<e>Bold<->plain", "{\\f0\\fs20\\b\\cf1 Bold}{\\f0\\fs20\\cf1 plain}"},
      {"<n>note<I>", "{\\f0\\fs20\\i\\cf1 note}"},
      {"a<I>it<i>b", "{\\f0\\fs20\\i\\cf1 it}{\\f0\\fs20\\cf1 b}"},
      {"<U>under<u>", "{\\f0\\fs20\\ul\\cf1 under}"},
      {"x<2>", "{\\f0\\fs20\\cf1 x}{\\f0\\fs20\\cf1\\super 2}"},
      {"f</>y<\\>z", "{\\f0\\fs20\\cf1\\super y}{\\f0\\fs20\\cf1 z}"},
      {"f<\\>c,a</>", "{\\f0\\fs20\\cf1\\sub c,a}"},
      {"<B>boxed<b>", "{\\f0\\fs20\\cf1\\chbrdr\\brdrs\\brdrw10 boxed}"},
      // The Symbol face's letters as Unicode: p is pi (960), then back to the normal font.
      {"<*>p<->r", "{\\f0\\fs20\\cf1 \\u960?}{\\f0\\fs20\\cf1 r}"},
      {"<`>x", "\\u8730?"},
      {"{a}\\b", "\\{a\\}\\\\b"},
      {"<c>centred", "\\pard\\plain\\qc "},
      {"<Q> stays", "<Q> stays"},
  };
  for (const Case& c : cases)
    EXPECT_NE(Rtf({c.Line}).find(c.Expected), std::string::npos) << c.Line << "\n" << Rtf({c.Line});
}

TEST(MarkupRtf, TabStopLinesSetTheParagraphsTabStops) {
  // 5 left, 30 right, 1020 centred at 20: in ascending order, in twips of 100 a column.
  const std::string rtf = Rtf({"!5,-30,1020", "A<!>B<!>C<!>D", "#", "E<!>F"});
  EXPECT_NE(rtf.find("\\pard\\plain\\tx500\\tqc\\tx2000\\tqr\\tx3000 "
                     "{\\f0\\fs20\\cf1 A}\\tab {\\f0\\fs20\\cf1 B}\\tab {\\f0\\fs20\\cf1 C}\\tab "
                     "{\\f0\\fs20\\cf1 D}\\par"),
            std::string::npos)
      << rtf;
  // After "#" every stop is at 0: no tab stops and nothing to tab to.
  EXPECT_NE(rtf.find("\\pard\\plain {\\f0\\fs20\\cf1 E}{\\f0\\fs20\\cf1 F}\\par"),
            std::string::npos)
      << rtf;
}

TEST(MarkupRtf, LinesNeverCopiedAsTextAreLeftOut) {
  const std::string rtf = Rtf({"\xE2\x82\xAC"
                               "screen only",
                               "\x15hidden", "", "<\xC2\xBD>"});
  EXPECT_EQ(rtf.find("screen only"), std::string::npos);
  EXPECT_EQ(rtf.find("hidden"), std::string::npos);
  // The blank line and the half spacer are short empty paragraphs (30 % and half of 10 points).
  EXPECT_NE(rtf.find("\\pard\\plain\\fs6\\par\n\\pard\\plain\\fs10\\par"), std::string::npos)
      << rtf;
}
