#include "foundation/Codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteSurvivesTheRoundTripThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Codepage, ConvertsTheCharactersThatDifferFromLatin1) {
  struct Case {
    const char* bytes;
    const char* utf8;
  };
  const Case cases[] = {
      {"\x80", "\u20AC"},           // euro sign
      {"\x96\x97", "\u2013\u2014"}, // en and em dash
      {"\xB2\xB3", "\u00B2\u00B3"}, // squared, cubed
      {"\xD9\xF7\xAC", "\u00D9\u00F7\u00AC"},
      {"abc", "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Win1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(Codepage, CharactersWithoutAWindows1252FormBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToWin1252("a\u03B1b\u4E2Dc\U0001F600"), "a?b?c?");
  EXPECT_EQ(Utf8ToWin1252("x\xC3"), "x?");   // truncated sequence
  EXPECT_EQ(Utf8ToWin1252("\xC0\xAF"), "?"); // overlong form
}

TEST(Codepage, CodePointsRoundTrip) {
  const std::string text = "L=2\u00F7 3 \u00BD\u00BC \u20AC";
  EXPECT_EQ(CodePointsToUtf8(Utf8ToCodePoints(text)), text);
  EXPECT_EQ(Utf8ToCodePoints("\u00F7").size(), 1u);
}

// ASCII is copied in runs found eight bytes at a time: a character above 0x7F converts wherever
// it stands in or around such a run, alone or next to another.
TEST(Codepage, CharactersAboveAsciiConvertWhereverTheyStandAmongAscii) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"abcdefg", "abcdefg"},
      {"abcdefgh", "abcdefgh"},
      {"abcdefghijklmnopq", "abcdefghijklmnopq"},
      {"\x80", "\u20AC"},
      {"\xE9xyz", "\u00E9xyz"},
      {"abcdefg\x96", "abcdefg\u2013"},
      {"abcdefgh\x96", "abcdefgh\u2013"},
      {"abcdefghi\x96", "abcdefghi\u2013"},
      {"abcdefg\x96hijklmnop", "abcdefg\u2013hijklmnop"},
      {"abcdefghijklmno\xFF", "abcdefghijklmno\u00FF"},
      {"\x93quoted\x94 and \x80 5", "\u201Cquoted\u201D and \u20AC 5"},
      {"\xC2\xAC\x81\x8D", "\u00C2\u00AC\u0081\u008D"}, // undefined bytes keep their number
      {std::string("a\0b\x80", 4), std::string("a\0b\u20AC", 6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Win1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes) << c.utf8;
  }
}

TEST(Codepage, CodePointCountCountsWhatTheConversionMakes) {
  struct Case {
    const char* text;
    std::size_t count;
    bool ascii;
  };
  const Case cases[] = {
      {"", 0, true},
      {"Load 1<!>2.50", 13, true},
      {"\x7f", 1, true},
      {"\u00E9t\u00E9", 3, false},
      {"\u20AC5", 2, false},
      {"\U0001F600", 1, false},
      {"a\x80"
       "b",
       3, false},          // a stray continuation byte is one replacement character
      {"x\xC3", 2, false}, // so is a sequence cut short at the end
      {"\xE2\x82"
       "c",
       2, false},             // and one cut short before an ASCII character
      {"\xC0\xAF", 1, false}, // an overlong form, read whole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePointCount(c.text), c.count) << c.text;
    EXPECT_EQ(IsAsciiText(c.text), c.ascii) << c.text;
  }
  EXPECT_EQ(Utf8ToCodePoints("a\x80"
                             "b"),
            U"a\uFFFDb");
  EXPECT_EQ(Utf8ToCodePoints("Load<!>"), U"Load<!>");
}
