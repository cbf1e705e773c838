// The library routines of the note-script language: Format and FormatFloat rows worked by hand,
// dates, the useful functions the script editor offers, and the lists it shows.
#include "script/ScriptLibrary.h"

#include "script/ScriptEngine.h"
#include "script/ScriptHelp.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns a braced list of values into the argument array ScriptFormat takes, so that each table row
// can spell out its arguments in place.
TScriptArgs Args(std::initializer_list<TScriptValue> values) {
  return TScriptArgs(values);
}

struct TFormatCase {
  const char* Format;
  TScriptArgs Args;
  const char* Expected;
};

TEST(ScriptFormat, FormatsEachKindAsTheLanguageDoes) {
  // Indexes count from 0, so "%1:s %0:s" over "a", "b" prints "b a". A star takes its width from
  // the argument before the value: 4 then 7 gives "   7". With %e the precision counts significant
  // digits, not decimals, so "%.3e" of -0.00125 is "-1.25E-003". %x writes a negative integer as
  // 32 bits: -1 gives FFFFFFFF.
  const TFormatCase cases[] = {
      {"%d kN", Args({TScriptValue::Integer(-12)}), "-12 kN"},
      // The smallest integer keeps its one minus sign, zero-padded to 20 digits too.
      {"%d|%.20d", Args({TScriptValue::Integer(INT64_MIN), TScriptValue::Integer(INT64_MIN)}),
       "-9223372036854775808|-09223372036854775808"},
      {"%.3d", Args({TScriptValue::Integer(7)}), "007"},
      {"%5d|%-5d|", Args({TScriptValue::Integer(42), TScriptValue::Integer(42)}), "   42|42   |"},
      {"%*d", Args({TScriptValue::Integer(4), TScriptValue::Integer(7)}), "   7"},
      {"%1:s %0:s", Args({TScriptValue::Text("a"), TScriptValue::Text("b")}), "b a"},
      {"%.2s", Args({TScriptValue::Text("abc")}), "ab"},
      {"%s", Args({TScriptValue::Char(U'½')}), "½"},
      {"%x %x", Args({TScriptValue::Integer(255), TScriptValue::Integer(-1)}), "FF FFFFFFFF"},
      // Fixed decimals round half away from zero from 15 significant digits, as output pages do.
      {"%.2f", Args({TScriptValue::Float(3.456)}), "3.46"},
      {"%f", Args({TScriptValue::Integer(2)}), "2.00"},
      {"%5.1f%%", Args({TScriptValue::Float(12.34)}), " 12.3%"},
      {"%n", Args({TScriptValue::Float(1234567.891)}), "1,234,567.89"},
      // 1234.5 = 1.2345 x 10^3 with 15 significant digits and a three-digit exponent.
      {"%e", Args({TScriptValue::Float(1234.5)}), "1.23450000000000E+003"},
      {"%.3e", Args({TScriptValue::Float(-0.00125)}), "-1.25E-003"},
      {"%g %g %g",
       Args({TScriptValue::Float(0.5), TScriptValue::Float(1e20), TScriptValue::Float(1.5e-7)}),
       "0.5 1E20 1.5E-7"},
  };
  // The format is printed with a mismatch, since the rows share one loop and the expectation alone
  // would not tell which one failed.
  for (const TFormatCase& c : cases)
    EXPECT_EQ(ScriptFormat(c.Format, c.Args), c.Expected) << c.Format;
}

TEST(ScriptFormat, RefusesMissingAndMismatchedArguments) {
  // The second %d finds no argument left.
  EXPECT_THROW(ScriptFormat("%d %d", Args({TScriptValue::Integer(1)})), std::runtime_error);
  // The conversion goes one way: %f accepts an Integer in the table above, but %d refuses a Float
  // instead of dropping its fraction.
  EXPECT_THROW(ScriptFormat("%d", Args({TScriptValue::Float(1.5)})), std::runtime_error);
  // %s takes text or a character; a number is not turned into text for it.
  EXPECT_THROW(ScriptFormat("%s", Args({TScriptValue::Integer(1)})), std::runtime_error);
  EXPECT_THROW(ScriptFormat("%z", Args({TScriptValue::Integer(1)})), std::runtime_error);
  // The format ends before any kind letter follows the percent sign.
  EXPECT_THROW(ScriptFormat("%", Args({TScriptValue::Integer(1)})), std::runtime_error);
}

TEST(ScriptFormatFloat, DigitPlacesSectionsAndText) {
  struct TCase {
    const char* Format;
    double Value;
    const char* Expected;
  };
  // A 0 forces a digit and a # leaves out a zero, so 0.5 is ".5" under "#.##". A value that rounds
  // to zero loses its minus sign: -0.001 gives "0.00". The double nearest -1.005 lies just short
  // of it, yet the result must be "-1.01". After a semicolon comes the section for negatives,
  // which supplies its own sign or brackets, then the one for zero. Quoted text is copied as it
  // stands.
  const TCase cases[] = {
      {"#0.00", 56.25, "56.25"},
      {"#0", 2.5, "3"},
      {"#0.000", 1.0 / 3.0, "0.333"},
      {"#,##0.0", 12345.67, "12,345.7"},
      {"0.###", 1.5, "1.5"},
      {"#.##", 0.5, ".5"},
      {"000", 7, "007"},
      {"0.00", -0.001, "0.00"},
      {"0.00", -1.005, "-1.01"},
      {"0.00E+00", 12345, "1.23E+04"},
      {"0.0;(0.0)", -2.5, "(2.5)"},
      {"0.0;(0.0);\"nil\"", 0, "nil"},
      {"\"M = \"0.00\" kNm\"", 56.25, "M = 56.25 kNm"},
      {"", 0.1, "0.1"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ScriptFormatFloat(c.Format, c.Value), c.Expected) << c.Format;
}

// ---- Whole scripts ---------------------------------------------------------------------------
std::string RunLines(const std::string& source, bool* ok = nullptr, std::string* error = nullptr) {
  TScriptEngine engine;
  std::vector<std::string> out;
  // Output.Add in the script appends to this local vector, which is how the test gets to see the
  // lines.
  engine.AddObject("Output", out);
  const bool parsed = engine.SetSource(source);
  // A source that does not parse is never run; its error is put into a failed result, so callers
  // handle parse and run errors alike.
  const TScriptRunResult r = parsed ? engine.Run() : TScriptRunResult{false, engine.LastError(), 0};
  if (ok)
    *ok = r.Ok;
  if (error)
    *error = r.Error.Text();
  std::string s;
  // The separator is added only once s holds something, so empty lines at the start leave no
  // trace: "" then "a" gives "a".
  for (const std::string& line : out)
    s += (s.empty() ? "" : "|") + line;
  // A caller that passes no ok pointer expects success, so a failed script fails the test here.
  // Pass ok when the failure is what is being tested.
  if (!ok && !r.Ok)
    ADD_FAILURE() << r.Error.Text();
  return s;
}

// Puts the source of the useful functions before the body, which can then call them. The body may
// open with its own var block or go straight to statements.
std::string Useful(const std::string& body) {
  std::string src;
  for (const std::string& line : UsefulFunctionsSource())
    src += line + "\n";
  return src + body;
}

// OKif brings its own leading space, hence "| OK FAIL" with a space after the bar.
TEST(UsefulFunctions, RunAsTheEditorOffersThem) {
  // Str0DP(2.5): a half goes up, 3. Str1DP(0.05): the Single is 0.0500000007, 0.1.
  // Str3DP(1/3): 0.333. Power(2, 10) = exp(10 ln 2) = 1024; Power(1.5, 2) = 2.25.
  EXPECT_EQ(
      RunLines(Useful("Output.Add(Str0DP(2.5) + '|' + Str1DP(0.05) + '|' + Str2DP(56.25) + '|' +"
                      " Str3DP(1 / 3));\n"
                      "Output.Add(OKif(1 < 2) + OKif(2 < 1));\n"
                      "Output.Add(Str2DP(Power(2, 10)) + ' ' + Str2DP(Power(1.5, 2)));")),
      "3|0.1|56.25|0.333| OK FAIL|1024.00 2.25");
}

// OKif compares with the unrounded limit, 16.666...; only the printed text is rounded to 16.7.
TEST(UsefulFunctions, ADeflectionCheckNote) {
  // L/360 for a 6 m span: 6000 / 360 = 16.67 mm; 14.2 mm is within it.
  EXPECT_EQ(RunLines(Useful("var L, d, limit: Single;\n"
                            "L := 6.0; d := 14.2;\n"
                            "limit := L * 1000 / 360;\n"
                            "Output.Add('<e>Deflection<n> ' + Str1DP(d) + ' mm <= L/360 = ' +"
                            " Str1DP(limit) + ' mm' + OKif(d <= limit));")),
            "<e>Deflection<n> 14.2 mm <= L/360 = 16.7 mm OK");
}

// Power works through Ln, which has no value at 0, so even 0 squared ends the run instead of
// giving 0.
TEST(UsefulFunctions, PowerOfZeroStopsWithAnError) {
  // Starts as true so that the check below proves RunLines reported the failure.
  bool ok = true;
  std::string error;
  RunLines(Useful("Output.Add(Str2DP(Power(0, 2)));"), &ok, &error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("Ln of 0"), std::string::npos) << error;
}

// IncMonth holds the day to the length of the new month: 31 January 2024 becomes 29 February. In
// the format text nn stands for minutes, because m is taken by the month.
TEST(ScriptDates, EncodeDecodeAndText) {
  // 5 March 2024 was a Tuesday (day 3 counting Sunday as 1); 2024 is a leap year, 1900 is not.
  EXPECT_EQ(RunLines("var y, m, d: Word;\n"
                     "Output.Add(DateToStr(EncodeDate(2024, 2, 29)));\n"
                     "Output.Add(IntToStr(DayOfWeek(EncodeDate(2024, 3, 5))));\n"
                     "Output.Add(FormatDateTime('dddd d mmmm yyyy hh:nn',"
                     " EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0)));\n"
                     "Output.Add(DateToStr(IncMonth(EncodeDate(2024, 1, 31))));\n"
                     "if IsLeapYear(2000) and not IsLeapYear(1900) then Output.Add('leap');\n"
                     "DecodeDate(EncodeDate(1999, 12, 31), y, m, d);\n"
                     "Output.Add(IntToStr(y) + ' ' + IntToStr(m) + ' ' + IntToStr(d));\n"
                     "Output.Add(TimeToStr(EncodeTime(9, 5, 7, 0)));\n"
                     "Output.Add(DateTimeToStr(StrToDateTime('05/03/2024 14:30')));"),
            "29/02/2024|3|Tuesday 5 March 2024 14:30|29/02/2024|leap|1999 12 31|09:05:07|"
            "05/03/2024 14:30:00");
  // 2023 is not a leap year, so 29 February must stop the script instead of rolling over to 1
  // March.
  bool ok = true;
  std::string error;
  RunLines("Output.Add(DateToStr(EncodeDate(2023, 2, 29)));", &ok, &error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("Invalid argument to date encode"), std::string::npos) << error;
}

TEST(ScriptLists, EveryListedRoutineAndTypeIsThere) {
  // The count is fixed, so adding or removing a routine fails here; the column test below also
  // relies on 61 routines and 16 types.
  ASSERT_EQ(ScriptLibraryRoutineNames().size(), 61u);
  // The list holds names in the case shown to the user, while the lookup is given them in lower
  // case.
  for (const std::string& name : ScriptLibraryRoutineNames())
    EXPECT_NE(FindScriptBuiltin(LowerAscii(name)), nullptr) << name;
  ASSERT_EQ(ScriptStandardTypeNames().size(), 16u);
  for (const std::string& name : ScriptStandardTypeNames()) {
    // Parsing a declaration is enough to show that the type is known; nothing is run.
    TScriptEngine engine;
    EXPECT_TRUE(engine.SetSource("var v: " + name + ";"))
        << name << ": " << engine.LastError().Text();
  }
  EXPECT_EQ(UsefulFunctionsPage().front(),
            "You can copy these functions and paste them into your own scripts");
}

TEST(ScriptLists, IntegerTypesHoldTheirRanges) {
  // High(Cardinal) is 2^32 - 1, which a signed 32-bit integer cannot hold, so script integers must
  // be wider than that.
  EXPECT_EQ(RunLines("Output.Add(IntToStr(Low(ShortInt)) + ' ' + IntToStr(High(Word)) + ' ' +"
                     " IntToStr(High(Cardinal)) + ' ' + IntToStr(Low(SmallInt)));"),
            "-128 65535 4294967295 -32768");
}

// Entries run down the columns: with three columns the 16 types take six rows, so the first row
// holds types 1, 7 and 13 and the last row ends with an empty cell.
TEST(ScriptLists, LibraryPageColumnsFollowTheWindowWidth) {
  struct Case {
    int Width;
    int Columns;
  };
  // However narrow the window, down to a width of 0, one column remains.
  for (const Case c : {Case{500, 3}, Case{2000, 7}, Case{149, 1}, Case{0, 1}}) {
    const std::vector<std::string> page = LibraryFunctionsPage(c.Width);
    // Guards the access to page[3], the first row of the type table.
    ASSERT_GT(page.size(), 4u);
    const std::string& firstRow = page[3];
    // Cells are parted by "<!>", with one exclamation mark each, so two marks mean three cells.
    const auto cells = 1 + std::count(firstRow.begin(), firstRow.end(), '!');
    EXPECT_EQ(cells, c.Columns) << c.Width;
  }
  const std::vector<std::string> three = LibraryFunctionsPage(500);
  EXPECT_EQ(three[3], "Boolean<!>Word<!>Single");
  // Row six of the types is page[3 + 5]: types 6 and 12, and no type 18.
  EXPECT_EQ(three[8], "Shortint<!>Longword<!>");
  // 61 routines in 3 columns: 21 rows, the last row holding two routines and one empty cell.
  const auto last = std::find(three.begin(), three.end(),
                              "<n>To learn what a routine takes and gives, "
                              "look up its name on the web together with the word Pascal");
  // Must stop the test on failure, as the next line steps back from this iterator.
  ASSERT_NE(last, three.end());
  // One line stands between the table and the closing note, so the last row is two lines up. It
  // holds routines 21 and 42; a 63rd does not exist.
  EXPECT_EQ(*(last - 2), "Frac<!>Round<!>");
}

TEST(ScriptLists, VariablesPageListsBeamValuesOnlyForBeams) {
  const std::vector<std::string> beam = ScriptVariablesPage(2);
  EXPECT_EQ(beam.front(), "!-15,-22,-35,-42,-55,-62,-75,-82, 90");
  EXPECT_EQ(beam[4], "<!><e>Span<n><!>0.00<!><e>CantLenR1<n><!>0.00<!><e>CantLenR2<n><!>0.00");
  // The product code is the last row before the closing line, after the beam values.
  EXPECT_EQ(beam[beam.size() - 2], "<!><e>ProductCode<n><!>KV");
  EXPECT_EQ(beam.back(), "<¨>");
  const std::vector<std::string> post = ScriptVariablesPage(7);
  // Comparing the whole page shows that nothing but the product code is listed between the first
  // and last lines.
  EXPECT_EQ(post, (std::vector<std::string>{beam.front(), "<!><e>ProductCode<n><!>KV", "<¨>"}));
}

} // namespace
