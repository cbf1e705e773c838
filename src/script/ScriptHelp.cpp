// The lists and the useful-functions source that the script editor shows.
#include "script/ScriptHelp.h"

#include "script/ScriptValue.h"

#include <algorithm>

// Supplies the text that the script editor shows: three fixed lists, and page builders that wrap
// text in headings and layout codes. Each list is a function-local static, made on the first call
// and handed out by const reference, so the reference stays good until the program ends. The page
// functions return a new vector each time, which a caller may change without touching the lists.
// For the library page the window width picks a column count, and AddColumns turns each name list
// into rows.
const std::vector<std::string>& ScriptStandardTypeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    // Walks the enumerators by number, so the standard types must keep the values 0 to
    // ScriptStandardTypeCount - 1 without gaps; their order there is the order on the page.
    for (int t = 0; t < ScriptStandardTypeCount; ++t)
      v.push_back(ScriptTypeName(static_cast<TScriptType>(t)));
    return v;
  }();
  return names;
}

const std::vector<std::string>& ScriptLibraryRoutineNames() {
  // Written out by hand in alphabetical order, case ignored, because the page prints the names as
  // they stand here and sorts nothing.
  static const std::vector<std::string> names = {"Abs",
                                                 "ArcTan",
                                                 "Chr",
                                                 "Copy",
                                                 "Cos",
                                                 "Date",
                                                 "DateTimeToStr",
                                                 "DateToStr",
                                                 "DayOfWeek",
                                                 "Dec",
                                                 "DecodeDate",
                                                 "DecodeTime",
                                                 "Delete",
                                                 "EncodeDate",
                                                 "EncodeTime",
                                                 "Exp",
                                                 "FloatToStr",
                                                 "Format",
                                                 "FormatDateTime",
                                                 "FormatFloat",
                                                 "Frac",
                                                 "Inc",
                                                 "IncMonth",
                                                 "InputQuery",
                                                 "Insert",
                                                 "Int",
                                                 "IntToHex",
                                                 "IntToStr",
                                                 "IsLeapYear",
                                                 "Length",
                                                 "Ln",
                                                 "Low",
                                                 "LowerCase",
                                                 "Now",
                                                 "Odd",
                                                 "Ord",
                                                 "Pos",
                                                 "Random",
                                                 "ReadLn",
                                                 "Reset",
                                                 "Rewrite",
                                                 "Round",
                                                 "ShowMessage",
                                                 "Sin",
                                                 "Sqr",
                                                 "Sqrt",
                                                 "StrToDate",
                                                 "StrToDateTime",
                                                 "StrToFloat",
                                                 "StrToInt",
                                                 "StrToIntDef",
                                                 "StrToTime",
                                                 "Time",
                                                 "TimeToStr",
                                                 "Trim",
                                                 "TrimLeft",
                                                 "TrimRight",
                                                 "Trunc",
                                                 "UpperCase",
                                                 "Write",
                                                 "WriteLn"};
  return names;
}

const std::vector<std::string>& UsefulFunctionsSource() {
  // One element per source line, without line ends; to this code the Pascal is only text. Power
  // works through logarithms, so Power(2, 3) is Exp(3 * 0.693), about 8, and Ln is why x has to be
  // above 0.
  static const std::vector<std::string> lines = {
      "function Str0DP(x: Single): String;",
      "begin",
      "  Result := FormatFloat('#0', x);",
      "end;",
      "",
      "function Str1DP(x: Single): String;",
      "begin",
      "  Result := FormatFloat('#0.0', x);",
      "end;",
      "",
      "function Str2DP(x: Single): String;",
      "begin",
      "  Result := FormatFloat('#0.00', x);",
      "end;",
      "",
      "function Str3DP(x: Single): String;",
      "begin",
      "  Result := FormatFloat('#0.000', x);",
      "end;",
      "",
      "function OKif(b: Boolean): String;",
      "begin",
      "  if b then",
      "    Result := ' OK'",
      "  else",
      "    Result := ' FAIL';",
      "end;",
      "",
      "// x to the power y, for x above 0",
      "function Power(x, y: Single): Single;",
      "begin",
      "  Result := Exp(y * Ln(x));",
      "end;",
      "",
      "// Scripts cannot call system libraries or open dialogs: a script only",
      "// writes text, to Output (the script's page) and Summary."};
  return lines;
}

std::vector<std::string> UsefulFunctionsPage() {
  std::vector<std::string> page = {
      "You can copy these functions and paste them into your own scripts", ""};
  // The two iterators come from separate calls, which is right only because both return a
  // reference to the same static vector. Returned by value, they would belong to two different
  // temporaries.
  page.insert(page.end(), UsefulFunctionsSource().begin(), UsefulFunctionsSource().end());
  return page;
}

namespace {

// Rows of entries that run down the columns, cells joined by the tab code.
void AddColumns(std::vector<std::string>& page, std::vector<std::string> entries, int columns) {
  // The count must be at least 1, as the next step divides by it.
  const std::size_t cols = static_cast<std::size_t>(columns);
  // Rounds up: 61 names in 7 columns give (61 + 6) / 7 = 9 rows. An empty list gives no rows.
  const std::size_t rows = (entries.size() + cols - 1) / cols;
  // Pads with empty strings to a full grid, 63 cells for those 61 names, so that the index below
  // stays in range up to 6 * 9 + 8 = 62.
  entries.resize(rows * cols);
  for (std::size_t r = 0; r < rows; ++r) {
    std::string line;
    for (std::size_t c = 0; c < cols; ++c) {
      if (c > 0)
        line += "<!>";
      // Steps by whole columns: with 9 rows, the first line takes entries 0, 9, 18 and so on,
      // which are Abs, Dec and FormatDateTime.
      line += entries[c * rows + r];
    }
    page.push_back(line);
  }
}

} // namespace

// The column count comes from whole-number division: a width of 1000 gives 6 columns, 100 gives 0,
// raised to 1, and 2000 gives 13, cut to 7.
std::vector<std::string> LibraryFunctionsPage(int ClientWidth) {
  // A very narrow window still shows one column rather than dividing by nothing.
  const int columns = std::clamp(ClientWidth / 150, 1, 7);
  // Holds seven numbers, as many as the most columns the clamp lets through. The same line goes
  // ahead of both tables.
  static const std::string tabs = "!1,21,41,61,81,101,121";
  std::vector<std::string> page = {tabs, "<e>Standard variable types", ""};
  AddColumns(page, ScriptStandardTypeNames(), columns);
  page.push_back("");
  page.push_back(
      "<n>In most cases you will only need boolean (true or false), string (text), integer "
      "and single (floating point numbers)");
  page.insert(page.end(), {"", "", tabs, "<e>Standard library functions and procedures", ""});
  AddColumns(page, ScriptLibraryRoutineNames(), columns);
  page.push_back("");
  page.push_back(
      "<n>To learn what a routine takes and gives, look up its name on the web together with "
      "the word Pascal");
  return page;
}

// Kinds 1 to 4 get the table of beam values; any other number, zero and negatives included, gets
// just the first line, ProductCode and the closing line.
std::vector<std::string> ScriptVariablesPage(int ItemKind) {
  std::vector<std::string> page = {"!-15,-22,-35,-42,-55,-62,-75,-82, 90"};
  if (ItemKind >= 1 && ItemKind <= 4) {
    page.push_back("<e>Variables that can be used in user scripts <n>(case immaterial)");
    page.push_back("<n> The values shown are updated on each recalculation");
    page.push_back("");
    // No part of the program gives scripts these beam values yet, so each shows as 0.00.
    static const std::vector<std::vector<const char*>> rows = {
        {"Span", "CantLenR1", "CantLenR2"},
        {"TotLoadu", "TotLoad"},
        {"R1u", "R1", "R2u", "R2"},
        {"MaxBMu", "MaxBM", "MaxSFu", "MaxSF"},
        {"MaxDefDead", "MaxDefLive", "MaxDefTot"}};
    for (const auto& row : rows) {
      std::string line;
      // Each name takes two tab codes, one before the name and one before its value, so a row of
      // four names uses eight.
      for (const char* name : row)
        line += std::string("<!><e>") + name + "<n><!>0.00";
      page.push_back(line);
    }
  }
  page.push_back("<!><e>ProductCode<n><!>KV");
  page.push_back("<¨>");
  return page;
}
