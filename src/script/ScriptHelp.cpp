// The lists and the useful-functions source that the script editor shows.
#include "script/ScriptHelp.h"

#include "script/ScriptValue.h"

const std::vector<std::string>& ScriptStandardTypeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (int t = 0; t < ScriptStandardTypeCount; ++t)
      v.push_back(ScriptTypeName(static_cast<TScriptType>(t)));
    return v;
  }();
  return names;
}

const std::vector<std::string>& ScriptLibraryRoutineNames() {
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
  page.insert(page.end(), UsefulFunctionsSource().begin(), UsefulFunctionsSource().end());
  return page;
}
