#include "foundation/StrUtils.h"

#include "foundation/Codepage.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Sets the screen separators for one test and puts the defaults back afterwards.
class ScreenFormat {
public:
  ScreenFormat(char32_t dec, char32_t thou) {
    SetDecimalSeparator(dec);
    SetThousandSeparator(thou);
  }
  ~ScreenFormat() {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }
};

} // namespace

TEST(ReplaceAllStr, ScansFromTheEndAndRetestsOverlappingPositions) {
  EXPECT_EQ(ReplaceAllStr("--", "+", "---"), "-+");
  EXPECT_EQ(ReplaceAllStr("--", "+", "----"), "++");
  EXPECT_EQ(ReplaceAllStr("\u00DE", "*\u00DE", "2\u00DE+\u00DE"), "2*\u00DE+*\u00DE");
  EXPECT_EQ(ReplaceAllStr("ab", "ab", "abab"), "abab");
  EXPECT_EQ(ReplaceAllStr("", "x", "abc"), "abc");
  EXPECT_EQ(ReplaceAllStr("abcd", "x", "abc"), "abc");
  EXPECT_EQ(ReplaceAllStr(U"--", U"+", U"a---b"), U"a-+b");
}

// A number made for a file has "." and no grouping whatever the screen uses, and a file number is
// read with "." as its decimal point.
TEST(NumberTexts, FileFormTextsAreSavedAsHeldUnderEveryConvention) {
  const struct { char32_t dec, thou; } formats[] = {{U'.', U','}, {U',', U'.'}, {U',', U'\u202F'}};
  for (const auto& f : formats) {
    ScreenFormat screen(f.dec, f.thou);
    EXPECT_EQ(FloatStrFixedDot(1234.5, 2, true), "1234.50");
    EXPECT_EQ(FloatStrPaddedDot(-2.25, 1, 6), "  -2.3");
    EXPECT_EQ(DotStrToFloat("1.5"), 1.5);
    EXPECT_EQ(DotStrToFloat("1,5"), 1.0); // a "," ends a file number under every screen format
  }
  {
    ScreenFormat f(U',', U'\u202F'); // narrow no-break space, as some locales group
    EXPECT_EQ(FloatStrFixed(1234567.891, 2, true), "1\u202F234\u202F567,89");
  }
}

// What a field shows of a held text and what a typed text is held as: the screen separator and
// "." are both the decimal point; nothing else is turned or deleted; a held text whose "." could
// not be typed back as shown keeps its "." on screen.
TEST(NumberTexts, TypedAndShownTextsRoundTrip) {
  const struct {
    char32_t dec, thou;
    const char* typed;
    const char* held;
    const char* shown;
  } cases[] = {
      {U'.', U',', "1.3", "1.3", "1.3"},
      {U'.', U',', "1,5", "1,5", "1,5"}, // refused by the evaluator, kept as typed
      {U',', U'.', "1,3", "1.3", "1,3"},
      {U',', U'.', "1.3", "1.3", "1,3"},
      {U',', U'.', "L/5,5+0.25", "L/5.5+0.25", "L/5,5+0,25"},
      {U',', U'.', "0,003L", "0.003L", "0,003L"},
      {U',', U'\u202F', "2,5", "2.5", "2,5"},
      {U',', U'\u202F', "1\u202F000", "1\u202F000", "1\u202F000"},
      {U',', U'.', "2\t0", "2\t0", "2\t0"},
  };
  for (const auto& c : cases) {
    ScreenFormat f(c.dec, c.thou);
    EXPECT_EQ(TypedTextToStored(c.typed), c.held) << c.typed;
    EXPECT_EQ(StoredTextOnScreen(c.held), c.shown) << c.held;
    EXPECT_EQ(TypedTextToStored(StoredTextOnScreen(c.held)), c.held) << c.held;
  }
  ScreenFormat f(U',', U'.');
  // Held "1,5" (read from a file) cannot be shown with "," for its "." and typed back: as held.
  EXPECT_EQ(StoredTextOnScreen("1,5+1.5"), "1,5+1.5");
}

// A typed number that could mean two numbers is told, never read as one of them.
TEST(NumberTexts, TypedTextThatCouldMeanTwoNumbersIsTold) {
  const struct {
    char32_t dec, thou;
    const char* typed;
    bool fault;
  } cases[] = {
      {U',', U'.', "1.000", true},    {U',', U'.', "12.500.000", true},
      {U',', U'.', "1.000,5", true},  {U',', U'\u202F', "1.000,5", true},
      {U',', U'.', "1,000", false},   {U',', U'.', "0.003L", false},
      {U',', U'.', "1.3+2,5", false}, {U',', U'.', "L/5.5", false},
      {U',', U'.', "2.50", false},    {U',', U'\u202F', "1.000", false},
      {U'.', U',', "1.000", false},   {U'.', U',', "1,000.5", false},
  };
  for (const auto& c : cases) {
    ScreenFormat f(c.dec, c.thou);
    const std::string fault = TypedTextFault(c.typed);
    EXPECT_EQ(!fault.empty(), c.fault) << c.typed << ": " << fault;
    if (c.fault) {
      EXPECT_NE(fault.find("could be read as two numbers"), std::string::npos) << fault;
    }
  }
}

TEST(NumberTexts, FloatStrFixedRoundsFromFifteenSignificantDigits) {
  struct Case {
    double x;
    int decimals;
    bool grouped;
    const char* dot;
  };
  const Case cases[] = {
      {2.675, 2, false, "2.68"}, // binary 2.67499999... but typed as 2.675
      {0.05, 1, false, "0.1"},
      {-0.004, 2, false, "0.00"}, // no "-0.00" on a calculation sheet
      {-2.5, 0, false, "-3"},     // half away from zero
      {999.96, 1, false, "1000.0"},
      {1234567.891, 2, true, "1,234,567.89"},
      {-1234.5, 1, true, "-1,234.5"},
      {123.0, 0, true, "123"},
      {0.1 + 0.2, 17, false, "0.30000000000000000"},
      {12.5, 3, false, "12.500"},
      {0.0, 2, false, "0.00"},
  };
  for (const auto& c : cases) {
    ScreenFormat dot(U'.', U',');
    EXPECT_EQ(FloatStrFixed(c.x, c.decimals, c.grouped), c.dot) << c.x;
  }
  ScreenFormat comma(U',', U'.');
  EXPECT_EQ(FloatStrFixed(1234567.891, 2, true), "1.234.567,89");
  EXPECT_EQ(FloatStrFixed(2.675, 2, false), "2,68");
  EXPECT_EQ(FloatStrFixed(std::numeric_limits<double>::quiet_NaN(), 2, false), "NAN");
}

// Each expected text worked by hand from the rule: round |x| to 15 significant digits (to
// nearest, an exact tie to the even digit, as printf does), then to the decimals asked, a half
// away from zero; a value that rounds to zero has no sign; 15 or more whole digits go scientific.
TEST(NumberTexts, FloatStrFixedTableOfHandWorkedCases) {
  struct Case {
    double x;
    int decimals;
    bool grouped;
    const char* dot; // with "." and ","
  };
  const Case cases[] = {
      {0.5, 0, false, "1"},            // the half goes up to the first whole digit
      {-0.5, 0, false, "-1"},          // and away from zero below it
      {0.4999999, 0, false, "0"},      // below the half
      {0.004, 0, false, "0"},          // no digit survives at all
      {9.995, 2, false, "10.00"},      // 9.99499999999999921... is 9.99500000000000 at 15 digits
      {-0.005, 2, false, "-0.01"},     // 5.00000000000000e-3, the half rounds away: sign kept
      {-0.0049, 2, false, "0.00"},     // rounds to zero: no sign
      {-0.0, 2, false, "0.00"},        // negative zero
      {-1e-20, 3, false, "0.000"},     // far below the last decimal
      {0.125, 2, false, "0.13"},       // an exact binary half, away from zero
      {-0.125, 2, false, "-0.13"},     //
      {1.005, 2, false, "1.01"},       // 1.00499999999999989... is 1.00500000000000 at 15 digits
      {999.9999, 2, true, "1,000.00"}, // the carry runs into a new group
      {123456.0, 0, true, "123,456"},  // six digits: one separator, none in front
      {1234.0, 1, true, "1,234.0"},
      {-1234567.891, 2, true, "-1,234,567.89"},
      {12.0, 0, true, "12"},
      {1.0, 25, false, "1.000000000000000000"},           // at most 18 decimals
      {2.5, -3, false, "3"},                              // no fewer than none
      {123456789012345.5, 0, false, "123456789012346"},   // a tie at the 15th digit: 5 is odd, up
      {123456789012344.5, 0, false, "123456789012344"},   // 4 is even: stays
      {999999999999999.4, 1, false, "999999999999999.0"}, // the 16th digit is already gone
      {999999999999999.5, 0, false, "1.00000000000000E+15"}, // the tie rounds up to 16 digits
      {1e15, 2, true, "1.00000000000000E+15"},
      {-2.5e20, 0, false, "-2.50000000000000E+20"},
      {std::numeric_limits<double>::infinity(), 2, false, "INF"},
      {-std::numeric_limits<double>::infinity(), 2, true, "-INF"},
      {-std::numeric_limits<double>::quiet_NaN(), 1, false, "NAN"},
  };
  {
    ScreenFormat dot(U'.', U',');
    for (const auto& c : cases) {
      EXPECT_EQ(FloatStrFixed(c.x, c.decimals, c.grouped), c.dot) << c.x << " " << c.decimals;
    }
  }
  // Separators of other lengths: the Arabic decimal and thousands signs (two bytes each), a
  // narrow no-break space (three), an apostrophe, and none.
  {
    ScreenFormat arabic(U'\u066B', U'\u066C');
    EXPECT_EQ(FloatStrFixed(1234567.5, 1, true), "1\u066C234\u066C567\u066B5");
    EXPECT_EQ(FloatStrFixed(-0.125, 2, true), "-0\u066B13");
    EXPECT_EQ(FloatStrFixed(1e15, 1, false), "1\u066B00000000000000E+15");
  }
  {
    ScreenFormat swiss(U'.', U'\'');
    EXPECT_EQ(FloatStrFixed(-9876543.21, 1, true), "-9'876'543.2");
  }
  {
    ScreenFormat thin(U',', U'\u202F');
    EXPECT_EQ(FloatStrFixed(1000.0, 3, true), "1\u202F000,000");
  }
  {
    ScreenFormat none(U',', 0);
    EXPECT_EQ(FloatStrFixed(1234567.891, 2, true), "1234567,89");
  }
}

TEST(NumberTexts, TrimmedAndPaddedForms) {
  for (const char32_t dec : {U'.', U','}) {
    ScreenFormat f(dec, dec == U'.' ? U',' : U'.');
    const std::string d = dec == U'.' ? "." : ",";
    EXPECT_EQ(FloatStrTrim(2.5, 3, false), "2" + d + "5");
    EXPECT_EQ(FloatStrTrim(2.0, 3, false), "2");
    EXPECT_EQ(FloatStrTrim(100.0, 0, false), "100"); // no decimals: zeros of the number stay
    EXPECT_EQ(FloatStrMin1Dec(2.0), "2" + d + "0");
    EXPECT_EQ(FloatStrMin1Dec(2.1234), "2" + d + "123");
    EXPECT_EQ(FloatStrMin1Dec(2.75), "2" + d + "75");
    EXPECT_EQ(FloatStr2or3Dec(2.5), "2" + d + "50");
    EXPECT_EQ(FloatStr2or3Dec(2.125), "2" + d + "125");
    EXPECT_EQ(FloatStrPadded(7.0, 0, 3), "  7");
    EXPECT_EQ(FloatStrPadded(1234.5, 1, 3), "1234" + d + "5"); // never cut
    EXPECT_EQ(FloatStrPaddedDot(-1.25, 2, 7), "  -1.25");
  }
}

TEST(NumberTexts, DecimalsForMagnitude) {
  EXPECT_EQ(DecimalsForMagnitude(150.0f), 0);
  EXPECT_EQ(DecimalsForMagnitude(-100.5f), 0);
  EXPECT_EQ(DecimalsForMagnitude(100.0f), 1);
  EXPECT_EQ(DecimalsForMagnitude(25.0f), 2);
  EXPECT_EQ(DecimalsForMagnitude(0.1f), 3);
}

TEST(NumberReading, StrToFloatLooseReadsTheLeadingNumber) {
  struct Case {
    const char* dotText; // written with "." and "," as under a "." screen
    double expected;
  };
  const Case cases[] = {
      {" 12.5kN", 12.5}, {"-", 0.0},          {"kN", 0.0},      {".5", 0.5}, {"1.2.3", 1.2},
      {"-3.25", -3.25},  {"1,234.5", 1234.5}, {"", 0.0},        {"+5", 0.0}, {"-.5", -0.5},
      {"7 8", 7.0},      {"0.1", 0.1},        {"2.675", 2.675},
  };
  for (const char32_t dec : {U'.', U','}) {
    const char32_t thou = dec == U'.' ? U',' : U'.';
    ScreenFormat f(dec, thou);
    for (const auto& c : cases) {
      // Under a "," screen the same text is written with the separators swapped.
      std::string text = c.dotText;
      for (auto& ch : text) {
        ch = ch == '.' ? (dec == U'.' ? '.' : ',') : ch == ',' ? (dec == U'.' ? ',' : '.') : ch;
      }
      EXPECT_EQ(StrToFloatLoose(text), c.expected) << text;
    }
    EXPECT_EQ(DotStrToFloat("12.75m"), 12.75);
  }
}

TEST(NumberReading, IntegerReaders) {
  ScreenFormat f(U'.', U',');
  EXPECT_EQ(StrToIntLoose("  42 items"), 42);
  EXPECT_EQ(StrToIntLoose("-3.9"), -3);
  EXPECT_EQ(StrToIntLoose("1,000"), 1000);
  EXPECT_EQ(StrToIntLoose("x1"), 0);
  EXPECT_EQ(StrToIntLoose("99999999999999"), std::numeric_limits<int>::max());
  EXPECT_EQ(StrToIntOrZero(" 1 2 "), 12);
  EXPECT_EQ(StrToIntOrZero("-7"), -7);
  EXPECT_EQ(StrToIntOrZero("12a"), 0);
  EXPECT_EQ(StrToIntOrZero(""), 0);
  EXPECT_EQ(StrToIntOrZero("99999999999"), 0);
  EXPECT_TRUE(IsAllDigits("0123"));
  EXPECT_FALSE(IsAllDigits("12.5"));
  EXPECT_FALSE(IsAllDigits(""));
}

TEST(NumberReading, TryStrToFloatIsStrictAndUsesTheScreenSeparator) {
  long double v = -1;
  {
    ScreenFormat f(U',', U'.');
    EXPECT_TRUE(TryStrToFloat(" 1,5 ", v));
    EXPECT_EQ(v, 1.5L);
    EXPECT_FALSE(TryStrToFloat("1.5", v));
    EXPECT_FALSE(TryStrToFloat("1.000,5", v));
  }
  ScreenFormat f(U'.', U',');
  EXPECT_TRUE(TryStrToFloat("-2.5e3", v));
  EXPECT_EQ(v, -2500.0L);
  for (const char* bad : {"", "-", ".", "1,000", "1e", "2x", "1 2", "1e999"}) {
    EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
  }
}

// Loads and sizes are read as the nearest long double to the decimal typed, however short or long
// the text: the values below are the compiler's own conversions of the same decimals.
TEST(NumberReading, DecimalsReadAsTheNearestLongDouble) {
  ScreenFormat f(U'.', U',');
  struct Case {
    const char* text;
    long double value;
  };
  const Case cases[] = {
      {"0.1", 0.1L},
      {"0.3", 0.3L},
      {"2.675", 2.675L},
      {"-12.345", -12.345L},
      {"5.", 5.0L},
      {".25", 0.25L},
      {"123456789012345678", 123456789012345678.0L},
      {"1234567890.12345678", 1234567890.12345678L},
      {"0.00000000000000001", 0.00000000000000001L},
      {"0.000000000000000001", 0.000000000000000001L}, // 19 digits
      {"9999999999999999999", 9999999999999999999.0L},
      {"-0", 0.0L},
  };
  for (const auto& c : cases) {
    long double v = -1;
    ASSERT_TRUE(TryStrToFloat(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_FALSE(std::signbit(v) && v == 0) << c.text;
  }
  // Many decimals of up to 20 digits, the point anywhere: the same as the library's conversion.
  std::mt19937 gen(7);
  for (int n = 0; n < 20000; ++n) {
    const int digits = 1 + static_cast<int>(gen() % 20);
    std::string text = gen() % 2 ? "-" : "";
    const int point = static_cast<int>(gen() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d > 0)
        text += '.';
      text += static_cast<char>('0' + gen() % 10);
    }
    long double expected = 0;
    const std::string plain = text;
    std::from_chars(plain.data(), plain.data() + plain.size(), expected);
    long double v = -1;
    ASSERT_TRUE(TryStrToFloat(text, v)) << text;
    EXPECT_EQ(v, expected == 0 ? 0.0L : expected) << text;
  }
}

TEST(NumberReading, CheckNumTextCompletesClampsAndRewrites) {
  struct Case {
    const char* in;
    int decimals;
    double lo, hi;
    bool ok;
    const char* out;
  };
  const Case cases[] = {
      {" .5 ", 2, 0, 10, true, "0.50"},
      {"-.5", -1, -1, 10, true, "-0.5"},
      {"5.", 0, 0, 10, true, "5.0"},
      {"", 2, 0, 10, true, "0.00"},
      {"12", 1, 0, 10, false, "10.0"}, // clamped and rewritten
      {"2.34567", -1, 0, 10, true, "2.346"},
      {"abc", 2, 0, 10, false, "abc"}, // not a number: left as typed
      {"1,5", 2, 0, 10, false, "1,5"},
  };
  for (const auto& c : cases) {
    ScreenFormat f(U'.', U',');
    std::string s = c.in;
    EXPECT_EQ(CheckNumText(s, c.decimals, c.lo, c.hi), c.ok) << c.in;
    EXPECT_EQ(s, c.out) << c.in;
  }
  ScreenFormat f(U',', U'.');
  std::string s = ",25";
  EXPECT_TRUE(CheckNumText(s, 3, 0, 1));
  EXPECT_EQ(s, "0,250");
}

TEST(CharacterQueries, PositionsAreOneBasedAndZeroWhenAbsent) {
  const std::string s = "a,b,,c";
  EXPECT_TRUE(HasChar(U',', s));
  EXPECT_EQ(CharPos(U',', s), 2u);
  EXPECT_EQ(CharPos(U';', s), 0u);
  EXPECT_EQ(CharPosFrom(U',', s, 3), 4u);
  EXPECT_EQ(CharPosFrom(U',', s, 0), 2u);
  EXPECT_EQ(CharPosFrom(U',', s, 6), 0u);
  EXPECT_EQ(LastCharPos(U',', s), 5u);
  EXPECT_EQ(CharCount(U',', s), 3u);
  EXPECT_EQ(NthCharPos(U',', 3, s), 5u);
  EXPECT_EQ(NthCharPos(U',', 4, s), 0u);
  EXPECT_EQ(NthCharPos(U',', 0, s), 0u);
  // Non-ASCII characters are whole characters; positions are byte positions for substr.
  const std::string t = "2\u00F73\u00F7";
  EXPECT_EQ(CharPos(U'\u00F7', t), 2u);
  EXPECT_EQ(LastCharPos(U'\u00F7', t), 5u);
  EXPECT_EQ(CharCount(U'\u00F7', t), 2u);
  EXPECT_EQ(FirstCharOf("\u00BDx"), U'\u00BD');
  EXPECT_EQ(LastCharOf("x\u00BC"), U'\u00BC');
  EXPECT_EQ(FirstCharOf(""), char32_t{0});
  EXPECT_EQ(LastChars("ab\u00B2c", 2), "\u00B2c");
  EXPECT_EQ(LastChars("ab", 5), "ab");
}

TEST(Queries, FixedWidthCutsCountCharacters) {
  // A 24-character load name whose 24th character takes three bytes ("–") or two ("é") is kept
  // whole, and a longer one loses whole characters only: nothing turns into "?" in the file.
  const std::string name = "Roof \u2013 \u00E9aves load \u2013 rid\u2013";
  ASSERT_EQ(Utf8ToCodePoints(name).size(), 24u);
  EXPECT_EQ(FirstChars(name, 24), name);
  EXPECT_EQ(FirstChars(name + "\u00E9xtra", 24), name);
  EXPECT_EQ(FirstChars(name, 23), name.substr(0, name.size() - 3));
  EXPECT_EQ(Utf8ToWin1252(FirstChars(name + "\u00E9", 24)).find('?'), std::string::npos);
  EXPECT_EQ(FirstChars("\u00E9\u00E9", 1), "\u00E9");
  EXPECT_EQ(FirstChars("ab", 0), "");
  EXPECT_EQ(FirstChars("", 3), "");
}

TEST(Editing, CharacterEdits) {
  EXPECT_EQ(ReplaceChar(U'.', U',', "1.2.3"), "1,2,3");
  EXPECT_EQ(ReplaceChar(U'\u00BD', U'h', "1\u00BD"), "1h");
  EXPECT_EQ(DeleteChars(U' ', " a b "), "ab");
  EXPECT_EQ(TrimLeadingChar(U'0', "0070"), "70");
  EXPECT_EQ(TrimTrailingChar(U'0', "0070"), "007");
  EXPECT_EQ(TrimChar(U'"', "\"x\"\""), "x");
  EXPECT_EQ(TrimLeadingSpaces("  a "), "a ");
  EXPECT_EQ(TrimStr("\t a b \r\n"), "a b");
  EXPECT_EQ(PadLeftTo("7", 3, U'0'), "007");
  EXPECT_EQ(PadRightTo("m\u00B2", 4, U'.'), "m\u00B2.."); // counts characters, not bytes
  EXPECT_EQ(PadLeftTo("long", 2, U' '), "long");
  std::string a = "a", b = "b";
  SwapStr(a, b);
  EXPECT_EQ(a + b, "ba");
}

TEST(Editing, SplitAndCutTokens) {
  using A = std::array<std::string, 4>;
  EXPECT_EQ(SplitStr4("a|b|c|d|e", U'|'), (A{"a", "b", "c", "d|e"}));
  EXPECT_EQ(SplitStr4("a|b", U'|'), (A{"a", "b", "", ""}));
  EXPECT_EQ(SplitStr4("abc", U'|'), (A{"abc", "", "", ""}));

  std::string s = ",12,x";
  EXPECT_EQ(CutToken(s, U','), "");
  EXPECT_EQ(s, "12,x");
  EXPECT_EQ(CutTokenInt(s), 12);
  EXPECT_EQ(s, "x");
  EXPECT_EQ(CutToken(s, U','), "x");
  EXPECT_EQ(s, "");
  EXPECT_EQ(CutToken(s, U','), "");
}

TEST(Words, WordsAndCommaLists) {
  EXPECT_EQ(WordCount("  two  words "), 2u);
  EXPECT_EQ(WordCount(""), 0u);
  EXPECT_EQ(LeftWords(2, "  one two three"), "  one two");
  EXPECT_EQ(LeftWords(5, "one two"), "one two");
  EXPECT_EQ(LeftWords(0, "one"), "");
  std::string s = " one  two three";
  EXPECT_EQ(TakeWords(2, s), " one  two");
  EXPECT_EQ(s, "three");
  EXPECT_EQ(TakeWords(0, s), "");
  EXPECT_EQ(s, "three");

  EXPECT_EQ(CommaItemCount(""), 0u);
  EXPECT_EQ(CommaItemCount("a, b ,c"), 3u);
  EXPECT_EQ(CommaItem("a, b ,c", 2), "b");
  EXPECT_EQ(CommaItem("a, b ,c", 3), "c");
  EXPECT_EQ(CommaItem("a, b ,c", 4), "");
  EXPECT_EQ(CommaItem("a, b ,c", 0), "");
  EXPECT_EQ(AfterLastComma("a,b,c "), "c ");
  EXPECT_EQ(AfterLastComma("abc"), "abc");
}

TEST(CaseAndNames, CaseKeysAndFileNames) {
  EXPECT_EQ(CapitalizeWords("quick brown"), "Quick Brown");
  EXPECT_EQ(CapitalizeWords("QUICK (brown) 2nd"), "Quick (Brown) 2Nd");
  EXPECT_EQ(LowerChar(U'Q'), U'q');
  EXPECT_EQ(LowerChar(U'1'), U'1');
  EXPECT_EQ(AlphaNumOnly("Q-q 1\u00E9!"), "Qq1");
  EXPECT_EQ(CompactKey("UB 203x133, 25.0"), "ub203x133250");
  EXPECT_EQ(CleanFileName("COM1"), "");
  EXPECT_EQ(CleanFileName("NUL"), "");
  EXPECT_EQ(CleanFileName("lpt9"), "");
  EXPECT_EQ(CleanFileName("COM10"), "COM10");
  EXPECT_EQ(CleanFileName("a:b?.txt"), "ab.txt");
  EXPECT_EQ(CleanFileName(" <x>\"|*/\\ "), "x");
  EXPECT_EQ(PluralS(1), "");
  EXPECT_EQ(PluralS(0), "s");
  EXPECT_EQ(PluralS(2), "s");
}

TEST(CaseAndNames, UpperAsciiChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperAscii("ukb 203x133x25 s275 {#1r}"), "UKB 203X133X25 S275 {#1R}");
  EXPECT_EQ(UpperAscii(""), "");
  EXPECT_EQ(UpperAscii("`az{@AZ["), "`AZ{@AZ[");
  // A text in UTF-8 ("é" and "ß") or in Latin-1 (the single byte of "é") keeps every byte that is
  // no ASCII letter, and a byte 0 does not end the text.
  EXPECT_EQ(UpperAscii("caf\u00E9 stra\u00DFe"), "CAF\u00E9 STRA\u00DFE");
  EXPECT_EQ(UpperAscii(std::string_view("caf\xE9\0x", 6)), std::string("CAF\xE9\0X", 6));
  std::string every;
  for (int c = 0; c < 256; ++c)
    every += static_cast<char>(c);
  const std::string up = UpperAscii(every);
  ASSERT_EQ(up.size(), 256u);
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(static_cast<unsigned char>(up[static_cast<std::size_t>(c)]),
              c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)
        << "byte " << c;
}

TEST(Markup, StripTextCodesGivesPlainText) {
  struct Case {
    const char* line;
    const char* plain;
  };
  const Case cases[] = {
      {"x<2> + y<3>", "x\u00B2 + y\u00B3"},
      {"10<6>", "10^6"},
      {"<e>Bending<-> OK", "Bending OK"},
      {"<P>caption<e>rest", "rest"},
      {"<P>caption only", "<P>caption only"},
      {"a<!>b", "a b"},
      {"keep <~> and <Q>", "keep <~> and <Q>"},
      {"!5,-30,1020", ""},
      {"!", ""},
      {"!Note", "!Note"},
      {"\u20ACshown only", ""},
      {"\x1f\x01", ""},
      {"\x1f\x02<e>x", "x"},
      {"ab", "ab"},
      {"<*>s<-><\\>c,a</>", "sc,a"},
      {"<<>>", "<"}, // codes are found from the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripTextCodes(c.line), c.plain) << c.line;
  }
}

// An ASCII line is stripped on its bytes, any other on its characters: each row pairs the two
// where they could part (superscripts put in, codes that close around a deleted one, the "<P>"
// caption, codes of non-ASCII characters, a keep mark before a non-ASCII character, bytes that
// are no UTF-8).
TEST(Markup, StripTextCodesGivesTheSameTextForAsciiAndOtherLines) {
  struct Case {
    const char* line;
    const char* plain;
  };
  const Case cases[] = {
      {"a<2>b<3>c<5>d<0>", "a\u00B2b\u00B3c^5d^0"},
      {"\u00E9a<2>b<3>c<5>d<0>", "\u00E9a\u00B2b\u00B3c^5d^0"},
      {"<<2>>", "<\u00B2>"}, // a superscript is no code
      {"<<e>!>", ""},        // "<!>" formed only by deleting "<e>" is a code and goes
      {"\u00E9<<e>!>", "\u00E9"},
      {"<<!>e>", "< e>"}, // "<!>" is a space before codes are deleted
      {"\u00E9<<!>e>", "\u00E9< e>"},
      {"<<<e>>>", "<"},
      {"<P>a<2>b<e>c", "c"},   // the caption runs to the first "<" after the digit codes
      {"<P>a<!>b<e>c", " bc"}, // and "<!>" is still a code then
      {"<P>\u00E9<!>b<e>c", " bc"},
      {"a<\u2013>b<\u00AC>c<\u00BD>d<\u00A8>e", "abcde"}, // codes of non-ASCII characters
      {"a<\u00E9>b", "a<\u00E9>b"},                       // not a code
      {"\x1f\x02\u00E9<e>x", "\u00E9x"},                  // keep mark and count
      {"\x1f\u00E9", ""},
      {"\u20AC<e>shown only", ""},
      {"x\u20AC<e>", "x\u20AC"},
      {"!5,-30,1020", ""},
      {"!5,\u00E9", "!5,\u00E9"},
      {"a\x80<e>b", "a\uFFFDb"}, // a byte that is no UTF-8 becomes the replacement character
      {"a<", "a<"},
      {"<e", "<e"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StripTextCodes(c.line), c.plain) << c.line;
  }
}

TEST(Markup, CodeQueries) {
  EXPECT_TRUE(HasTextCodes("a<e>b"));
  EXPECT_FALSE(HasTextCodes("a<Q>b"));
  EXPECT_FALSE(HasTextCodes("a < b > c"));
  EXPECT_TRUE(ListHasTextCodes({"plain", "x<2>"}));
  EXPECT_FALSE(ListHasTextCodes({"plain", ""}));
  EXPECT_EQ(FirstCodePos("\u00B2 <Q><n>x"), 7u); // byte position after a two-byte character
  EXPECT_EQ(FirstCodePos("none"), 0u);
  EXPECT_EQ(FirstCodeChar("x<\u2013>"), U'\u2013');
  EXPECT_EQ(FirstCodeChar("none"), char32_t{0});
  EXPECT_TRUE(IsCodeRef("!"));
  EXPECT_TRUE(IsCodeRef("!5, -30 ,1020"));
  EXPECT_FALSE(IsCodeRef("!a"));
  EXPECT_FALSE(IsCodeRef(""));
  EXPECT_TRUE(StartsWithBang("!x"));
  EXPECT_FALSE(StartsWithBang(" !"));
}

TEST(Numbers, InterpolationIsHeldAtTheEnds) {
  EXPECT_DOUBLE_EQ(InterpClampedD(10, 0, 20, 100, 5), 0);
  EXPECT_DOUBLE_EQ(InterpClampedD(10, 0, 20, 100, 15), 50);
  EXPECT_DOUBLE_EQ(InterpClampedD(10, 0, 20, 100, 25), 100);
  EXPECT_DOUBLE_EQ(InterpClampedD(20, 100, 10, 0, 25), 100); // X1 > X2
  EXPECT_DOUBLE_EQ(InterpClampedD(20, 100, 10, 0, 12.5), 25);
  EXPECT_DOUBLE_EQ(InterpClampedD(20, 100, 10, 0, 5), 0);
  EXPECT_DOUBLE_EQ(InterpClampedD(10, 7, 10, 9, 3), 7);
  EXPECT_FLOAT_EQ(InterpClampedS(0, 1, 4, 3, 1), 1.5f);
}

TEST(Numbers, Clamps) {
  EXPECT_TRUE(InRangeExt(1.0L, 1.0L, 2.0L));
  EXPECT_FALSE(InRangeExt(2.5L, 1.0L, 2.0L));
  int v = 12;
  EXPECT_TRUE(ClampInt(v, 0, 10));
  EXPECT_EQ(v, 10);
  EXPECT_FALSE(ClampInt(v, 0, 10));
  v = -1;
  EXPECT_TRUE(ClampInt(v, 0, 10));
  EXPECT_EQ(v, 0);
  float f = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(ClampSingle(f, 1.0f, 2.0f));
  EXPECT_EQ(f, 1.0f);
  f = 3.0f;
  EXPECT_TRUE(ClampSingle(f, 1.0f, 2.0f));
  EXPECT_EQ(f, 2.0f);
  EXPECT_FALSE(ClampSingle(f, 1.0f, 2.0f));
}

TEST(ScriptHasOutput, RecognisesScriptsByTheirLines) {
  EXPECT_TRUE(ScriptHasOutput({"// a comment"}));
  EXPECT_FALSE(ScriptHasOutput({"x = 1"}));
  EXPECT_TRUE(ScriptHasOutput({"x := 1"}));
  EXPECT_FALSE(ScriptHasOutput({":= 1"})); // ":=" must follow something
  EXPECT_TRUE(ScriptHasOutput({"  output.add('x');", "", "plain"}));
  EXPECT_FALSE(ScriptHasOutput({"Plain note", "", "another line"}));
  EXPECT_FALSE(ScriptHasOutput({}));
}

TEST(Scrambling, RoundTripsCharactersUpTo255) {
  for (const std::string text : {"", "a", "ab", "abc", "User\x14pass;word", "\u00E9t\u00E9 \u00BD",
                                 "<xml attr=\"1\">&amp;</xml>"}) {
    const std::string scrambled = ScrambleStr(text);
    EXPECT_TRUE(scrambled.starts_with("(((") && scrambled.ends_with(")))")) << scrambled;
    EXPECT_EQ((scrambled.size() - 6) % 4, 0u);
    EXPECT_EQ(UnscrambleStr(scrambled), text);
    if (text.size() > 2) {
      EXPECT_EQ(scrambled.find(text), std::string::npos);
    }
  }
  EXPECT_EQ(UnscrambleStr(ScrambleStr("\u4E2D")), "?");
  // All 64 symbols are distinct: every six-bit value must come back.
  std::u32string codes;
  for (int c = 1; c < 256; ++c) {
    codes += static_cast<char32_t>(c);
  }
  EXPECT_EQ(UnscrambleStr(ScrambleStr(CodePointsToUtf8(codes))), CodePointsToUtf8(codes));
}
