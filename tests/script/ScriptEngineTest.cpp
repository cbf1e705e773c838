// The note-script engine run on a table of small scripts: each row gives the output lines the
// script must write, or the error and the position where it must stop.
#include "script/ScriptEngine.h"

#include "projects/ItemBase.h"
#include "script/ItemScriptVars.h"
#include "support/TestItem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TRun {
  bool Ok = false;
  std::vector<std::string> Output;
  std::vector<std::string> Summary;
  TScriptError Error;
  bool OutOfTime = false;
};

TRun RunScript(const std::string& source, const TScriptBudget& budget = {},
               const TScriptEngine::TProgress& progress = {}) {
  TScriptEngine engine;
  engine.SetBudget(budget);
  engine.SetProgress(progress, 1);
  TRun run;
  engine.AddObject("Output", run.Output);
  engine.AddObject("Summary", run.Summary);
  if (engine.SetSource(source)) {
    const TScriptRunResult r = engine.Run();
    run.Ok = r.Ok;
    run.Error = r.Error;
    run.OutOfTime = r.OutOfTime;
  } else {
    run.Error = engine.LastError();
  }
  return run;
}

// Head, then Part n times, then Tail.
std::string Repeated(const std::string& Head, const std::string& Part, int n,
                     const std::string& Tail) {
  std::string s = Head;
  for (int i = 0; i < n; ++i)
    s += Part;
  return s + Tail;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines)
    s += (s.empty() ? "" : "|") + line;
  return s;
}

// ---- Scripts that run: expected output lines joined by "|" ----------------------------------
struct TOutputCase {
  const char* Name;
  const char* Source;
  const char* Expected;
  const char* Summary = "";
};

const TOutputCase OutputCases[] = {
    // Arithmetic: div and mod truncate towards zero; * before +; / always gives a real.
    {"IntegerArithmetic",
     "Output.Add(IntToStr(7 div 2) + ' ' + IntToStr(7 mod 2) + ' ' + IntToStr(-7 div 2));\n"
     "Output.Add(IntToStr(2 + 3 * 4 - (1 + 1)));",
     "3 1 -3|12"},
    // w = 12.5 kN/m on L = 6 m: M = wL^2/8 = 12.5 x 36 / 8 = 56.25 kNm, R = wL/2 = 37.5 kN.
    {"BeamMomentByHand",
     "var w, L, M: Double;\n"
     "w := 12.5; L := 6;\n"
     "M := w * L * L / 8;\n"
     "Output.Add(FloatToStr(M) + ' ' + FloatToStr(w * L / 2));",
     "56.25 37.5"},
    // Round takes halves to the even neighbour; Trunc cuts towards zero.
    {"RoundAndTrunc",
     "Output.Add(IntToStr(Round(2.5)) + ' ' + IntToStr(Round(3.5)) + ' ' + IntToStr(Trunc(-2.7)));",
     "2 4 -2"},
    // A Single holds 0.1 as 0.100000001490116 (to 15 digits); a Double holds it as 0.1.
    {"SingleIsSinglePrecision",
     "var s: Single; d: Double;\ns := 0.1; d := 0.1;\n"
     "Output.Add(FloatToStr(s)); Output.Add(FloatToStr(d));",
     "0.100000001490116|0.1"},
    {"CurrencyKeepsFourDecimals", "var c: Currency;\nc := 1 / 3;\nOutput.Add(FloatToStr(c));",
     "0.3333"},
    {"BooleansShortEvaluation",
     "var i: Integer;\ni := 0;\n"
     "if (i <> 0) and (10 div i > 1) then Output.Add('no') else Output.Add('short');\n"
     "Output.Add(IntToStr(Ord(True xor False)));",
     "short|1"},
    // Strings count characters, not bytes: "½ span" has 6.
    {"StringRoutines",
     "var s: String;\n"
     "s := 'Hello';\nInsert('XX', s, 3);\nOutput.Add(s);\nDelete(s, 1, 2);\nOutput.Add(s);\n"
     "Output.Add(Copy('Korvantis', 2, 3) + IntToStr(Pos('van', 'Korvantis')));\n"
     "Output.Add(UpperCase('abc') + LowerCase('DEF') + '[' + Trim('  a b  ') + ']');\n"
     "Output.Add(IntToStr(Length('½ span')) + Copy('½ span', 1, 1));\n"
     "s := 'Kat'; s[1] := 'M'; Output.Add(s + Chr(33) + IntToStr(Ord('A')));",
     "HeXXllo|XXllo|orv4|ABCdef[a b]|6½|Mat!65"},
    {"Conversions",
     "Output.Add(IntToHex(255, 4) + ' ' + IntToStr(StrToInt('$1F')) + ' ' +\n"
     "  IntToStr(StrToIntDef('x', -1)) + ' ' + FloatToStr(StrToFloat(' 2.5e3 ')));",
     "00FF 31 -1 2500"},
    {"FormatInScript",
     "Output.Add(Format('%d kN at %.2f m', [12, 3.456]));\n"
     "Output.Add(Format('%5d|%-5d|%s', [42, 42, 'x']));",
     "12 kN at 3.46 m|   42|42   |x"},
    {"ForLoopsUpAndDown",
     "var i: Integer; s: String;\n"
     "for i := 1 to 5 do s := s + IntToStr(i);\n"
     "for i := 3 downto 1 do s := s + IntToStr(i);\n"
     "for i := 2 to 1 do s := s + 'never';\n"
     "Output.Add(s);",
     "12345321"},
    // Odd numbers below 10: 1 + 3 + 5 + 7 + 9 = 25.
    {"WhileWithBreakAndContinue",
     "var i, sum: Integer;\n"
     "while True do begin\n"
     "  Inc(i);\n"
     "  if i >= 10 then Break;\n"
     "  if not Odd(i) then Continue;\n"
     "  sum := sum + i;\n"
     "end;\n"
     "Output.Add(IntToStr(sum));",
     "25"},
    {"RepeatUntil", "var i: Integer;\nrepeat Inc(i, 3) until i > 10;\nOutput.Add(IntToStr(i));",
     "12"},
    {"CaseWithRangesListsAndElse",
     "var i: Integer; c: Char;\n"
     "for i := 4 to 8 do\n"
     "  case i of\n"
     "    1..5: Output.Add('low');\n"
     "    6, 7: Output.Add('mid');\n"
     "  else\n"
     "    Output.Add('high');\n"
     "  end;\n"
     "c := 'b';\n"
     "case c of 'a': Output.Add('A'); 'b': Output.Add('B') end;\n"
     "if c in ['a'..'c', 'x'] then Output.Add('in set');",
     "low|low|mid|mid|high|B|in set"},
    // 10! = 3628800.
    {"FunctionsProceduresAndVarParameters",
     "function Fact(n: Integer): Integer;\n"
     "begin\n"
     "  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);\n"
     "end;\n"
     "function Twice(x: Integer): Integer;\n"
     "begin\n"
     "  Twice := 2 * x;\n"
     "end;\n"
     "procedure Swap(var a, b: Integer);\n"
     "var t: Integer;\n"
     "begin\n"
     "  t := a; a := b; b := t;\n"
     "end;\n"
     "var x, y: Integer;\n"
     "begin\n"
     "  x := 1; y := 2;\n"
     "  Swap(x, y);\n"
     "  Output.Add(IntToStr(Fact(10)) + ' ' + IntToStr(Twice(21)) + ' ' + IntToStr(x) + "
     "IntToStr(y));\n"
     "end.",
     "3628800 42 21"},
    {"LocalsShadowGlobalsAndExitLeavesEarly",
     "var n: Integer;\n"
     "procedure Show;\n"
     "var n: Integer;\n"
     "begin\n"
     "  n := 5;\n"
     "  Output.Add('local ' + IntToStr(n));\n"
     "  Exit;\n"
     "  Output.Add('not reached');\n"
     "end;\n"
     "n := 1;\nShow;\nOutput.Add('global ' + IntToStr(n));",
     "local 5|global 1"},
    {"ConstantsAndArrays",
     "const N = 4; Title = 'Loads';\n"
     "var a: array[1..N] of Double; i: Integer; total: Double;\n"
     "for i := Low(a) to High(a) do a[i] := i * 1.5;\n"
     "for i := 1 to N do total := total + a[i];\n"
     "Output.Add(Title + ' ' + FloatToStr(total) + ' ' + IntToStr(Length(a)));",
     "Loads 15 4"},
    {"TryExceptCatchesRuntimeErrors",
     "var i: Integer;\n"
     "try\n  i := 1 div i;\nexcept\n  Output.Add('caught');\nend;\n"
     "try\n  raise Exception.Create('bad');\nexcept\n  Output.Add('caught again');\nend;",
     "caught|caught again"},
    {"TryFinallyRunsOnExit",
     "procedure P;\n"
     "begin\n"
     "  try\n    Output.Add('a');\n    Exit;\n  finally\n    Output.Add('b');\n  end;\n"
     "  Output.Add('c');\n"
     "end;\nP;",
     "a|b"},
    // Output takes the markup codes as they are; Summary is a list of its own.
    {"OutputAndSummaryWithMarkup",
     "Output.Add('<h>Beam B1');\n"
     "Output.Add('<e>M<n> = ' + FormatFloat('#0.00', 56.25) + ' kNm<!>OK');\n"
     "Summary.Add('B1: 203x133x25 UB<!>OK');\n"
     "Output.Insert(0, '!-15,-22');\n"
     "Output.Add(IntToStr(Output.Count) + ' ' + Output[1] + ' ' + Output.Strings[0]);",
     "!-15,-22|<h>Beam B1|<e>M<n> = 56.25 kNm<!>OK|3 <h>Beam B1 !-15,-22",
     "B1: 203x133x25 UB<!>OK"},
    {"OutputTextAndClear",
     "Output.Add('x');\nOutput.Clear;\nOutput.Add('a');\nOutput.Add('b');\n"
     "Output.Add(IntToStr(Length(Output.Text)));\nOutput.Delete(0);",
     "b|6"},
    {"WriteAndWriteLnGoToOutput", "Write('a', 1);\nWriteLn('b');\nWriteLn('c');", "a1b|c"},
    {"CommentsAndProgramHeader",
     "program Note; // a note\n{ block\n comment }\n(* another *)\nbegin\n  "
     "Output.Add('ok');\nend.\n"
     "this text after the end is not read",
     "ok"},
    {"NamesIgnoreCase", "VAR x: INTEGER;\nX := 3;\noutput.add(inttostr(x));", "3"},
    // An array whose last index is the largest integer: its bounds and elements are reached
    // without passing that integer.
    {"ArrayEndingAtTheLargestInteger",
     "const Top = 9223372036854775807;\n"
     "var a: array[9223372036854775806..9223372036854775807] of Integer;\n"
     "a[Top] := 7;\n"
     "Output.Add(IntToStr(a[Top]) + ' ' + IntToStr(High(a)) + ' ' + IntToStr(Length(a)));",
     "7 9223372036854775807 2"},
    // The smallest integer has a text of its own, and its magnitude has no integer.
    {"SmallestIntegerFormattedAndNotNegated",
     "const Least = -9223372036854775807 - 1;\n"
     "Output.Add(Format('%d', [Least]) + ' ' + IntToStr(Least));\n"
     "try Output.Add(IntToStr(Abs(Least))); except Output.Add('no Abs'); end;",
     "-9223372036854775808 -9223372036854775808|no Abs"},
    // Pos finds the first place, also where the text repeats itself.
    {"PosInRepeatingTexts",
     "Output.Add(IntToStr(Pos('aab', 'aaab')) + IntToStr(Pos('abab', 'abaabab')) + "
     "IntToStr(Pos('', 'x')) + IntToStr(Pos('xy', 'x')) + IntToStr(Pos('b', 'abb')));",
     "24002"},
};

class ScriptOutput : public testing::TestWithParam<TOutputCase> {};

TEST_P(ScriptOutput, WritesTheExpectedLines) {
  const TOutputCase& c = GetParam();
  const TRun run = RunScript(c.Source);
  ASSERT_TRUE(run.Ok) << run.Error.Text();
  EXPECT_EQ(Joined(run.Output), c.Expected);
  EXPECT_EQ(Joined(run.Summary), c.Summary);
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptOutput, testing::ValuesIn(OutputCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Scripts that fail: the message (start) and the position --------------------------------
struct TErrorCase {
  const char* Name;
  const char* Source;
  TScriptErrorKind Kind;
  const char* Message;
  int Line;
  int Col; // 0: not checked
  // Makes the source when it is too long to write out.
  std::string (*Make)() = nullptr;
};

const TErrorCase ErrorCases[] = {
    {"MissingSemicolon", "var x, y: Integer;\nx := 1\ny := 2;", sekSyntax,
     "';' expected but 'y' found", 3, 1},
    {"UnterminatedString", "Output.Add('abc);", sekSyntax, "Unterminated string", 1, 12},
    {"UnterminatedComment", "x := 1; { no end", sekSyntax, "Unterminated comment", 1, 9},
    {"TypeOutsideTheSixteen", "var r: Real;", sekSyntax, "Unknown type 'Real'", 1, 8},
    {"EqualsForAssignment", "var x: Integer;\nx = 1;", sekSyntax, "':=' expected but '=' found", 2,
     3},
    {"BreakOutsideALoop", "Break;", sekSyntax, "Break outside of a loop", 1, 1},
    {"PointerSyntax", "var x: Integer;\nx := @x;", sekSyntax, "Pointers are not part", 2, 6},
    {"UndeclaredIdentifier", "Output.Add(Foo);", sekRuntime, "Undeclared identifier: 'Foo'", 1, 12},
    {"DivisionByZero", "var i: Integer;\ni := 0;\ni := 10 div i;", sekRuntime, "Division by zero",
     3, 9},
    {"RealDivisionByZero", "var x: Double;\nx := 1 / x;", sekRuntime, "Division by zero", 2, 8},
    {"ByteRange", "var b: Byte;\nb := 300;", sekRuntime,
     "Range check error: 300 is outside the Byte range 0..255", 2, 1},
    {"IntegerRange", "var i: Integer;\ni := 100000 * 100000;", sekRuntime,
     "Range check error: 10000000000 is outside the Integer range", 2, 1},
    {"RealIntoInteger", "var i: Integer;\ni := 2.5;", sekRuntime,
     "Incompatible types: 'Integer' and 'Double'", 2, 1},
    {"ArrayIndexOutsideBounds", "var a: array[1..3] of Integer;\na[4] := 1;", sekRuntime,
     "Range check error: index 4 is outside 1..3", 2, 2},
    {"BadIntegerText", "Output.Add(IntToStr(StrToInt('12a')));", sekRuntime,
     "'12a' is not a valid integer value", 1, 21},
    {"LnOfZero", "var x: Double;\nx := Ln(0);", sekRuntime, "Invalid floating point operation", 2,
     6},
    {"FormatArgumentOfWrongKind", "Output.Add(Format('%d', ['x']));", sekRuntime,
     "Format '%d' invalid or incompatible with argument", 1, 12},
    {"AssignToConstant", "const N = 3;\nN := 4;", sekRuntime, "Cannot assign to the constant 'N'",
     2, 1},
    {"WrongArgumentCount",
     "function F(a: Integer): Integer;\nbegin\n  Result := a;\nend;\nOutput.Add(IntToStr(F(1, "
     "2)));",
     sekRuntime, "Too many actual parameters for F", 5, 21},
    {"OutputLineOutsideTheList", "Output.Add(Output[3]);", sekRuntime,
     "List index out of bounds (3)", 1, 18},
    {"UncaughtRaise", "\n  raise Exception.Create('Beam too short');", sekRuntime, "Beam too short",
     2, 3},
    {"FilesCannotBeOpened", "Reset;", sekRuntime, "Scripts cannot open files", 1, 1},
    {"NestingTooDeep", nullptr, sekSyntax, "nested too deeply", 1, 0,
     [] { return Repeated("x := ", "(", 1000, "1") + std::string(1000, ')'); }},
    {"OperatorChainTooLong", nullptr, sekSyntax, "nested too deeply", 1, 0,
     [] { return Repeated("x := 1", " + 1", 1000, ""); }},
    // 100,000 array types, each the element type of the one before: refused at the 501st.
    {"ArrayTypesNestedTooDeeply", nullptr, sekSyntax, "Array types nested too deeply", 1,
     8 + 500 * 15, [] { return Repeated("var a: ", "array[1..1] of ", 100000, "Integer;"); }},
    // Designators of 400 links inside each other's index 240 times: short nestings each, but a
    // tree 96,000 nodes deep.
    {"DesignatorChainsNestedTooDeeply", nullptr, sekSyntax, "nested too deeply", 1, 0,
     [] {
       return Repeated("x := ", Repeated("a", ".b", 400, "["), 240, "1") + std::string(240, ']');
     }},
    {"ArrayBoundsTooFarApart",
     "var a: array[-9223372036854775807..9223372036854775807] of Integer;", sekSyntax,
     "Array too large", 1, 8},
    {"AbsOfTheSmallestInteger", "Output.Add(IntToStr(Abs(-9223372036854775807 - 1)));", sekRuntime,
     "Integer overflow", 1, 21},
    {"DecByTheSmallestInteger", "var j: Integer;\nDec(j, -9223372036854775807 - 1);", sekRuntime,
     "Integer overflow", 2, 1},
};

class ScriptErrors : public testing::TestWithParam<TErrorCase> {};

TEST_P(ScriptErrors, StopWithTheMessageAndPosition) {
  const TErrorCase& c = GetParam();
  const TRun run = RunScript(c.Make ? c.Make() : c.Source);
  ASSERT_FALSE(run.Ok);
  EXPECT_EQ(run.Error.Kind, c.Kind) << run.Error.Text();
  EXPECT_NE(run.Error.Message.find(c.Message), std::string::npos) << run.Error.Message;
  EXPECT_EQ(run.Error.Line, c.Line) << run.Error.Text();
  if (c.Col > 0) {
    EXPECT_EQ(run.Error.Col, c.Col) << run.Error.Text();
  }
  // The text the engineer is shown names the same place.
  EXPECT_TRUE(run.Error.Text().ends_with(" at position " + std::to_string(run.Error.Line) + "," +
                                         std::to_string(run.Error.Col)))
      << run.Error.Text();
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptErrors, testing::ValuesIn(ErrorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Budgets ---------------------------------------------------------------------------------
TScriptBudget Small() {
  TScriptBudget b;
  b.MaxSteps = 20'000;
  b.MaxMemoryBytes = 1024 * 1024;
  b.MaxListLines = 100;
  b.MaxCallDepth = 50;
  return b;
}

struct TBudgetCase {
  const char* Name;
  const char* Source;
  const char* Message;
  // The default step budget or memory budget in place of the small one, where the small one
  // would stop the script before the limit the row is about.
  bool FullSteps = false;
  bool FullMemory = false;
};

const TBudgetCase BudgetCases[] = {
    {"EndlessWhile", "while True do ;", "steps: it may be in an endless loop"},
    {"EndlessRepeat", "repeat until False;", "steps: it may be in an endless loop"},
    // A handler cannot swallow the stop.
    {"EndlessLoopInsideTry",
     "try\n  while True do ;\nexcept\n  Output.Add('caught');\nend;\nOutput.Add('after');",
     "steps"},
    {"EndlessRecursion", "procedure P;\nbegin\n  P;\nend;\nP;", "routine calls at once"},
    {"DoublingString", "var s: String;\ns := 'x';\nwhile True do s := s + s;",
     "a text of more than", true, true},
    // 1,000 strings of about 1,000 characters take about 4 MB: over the 1 MB budget.
    {"ManyLongStrings",
     "var a: array[1..1000] of String; s: String; i: Integer;\n"
     "for i := 1 to 100 do s := s + '0123456789';\n"
     "for i := 1 to 1000 do a[i] := s + IntToStr(i);",
     "memory", true},
    {"HugeArray", "var a: array[1..2000000] of Integer;", "an array of more than"},
    {"EndlessOutput", "while True do Output.Add('line');", "Output holds more than 100 lines"},
    // What a script writes to the host counts against its memory: 16 kB lines, two a turn, pass
    // 1 MB long before either list holds 100 lines.
    {"OutputLinesCountAgainstMemory",
     "var s: String; i: Integer;\ns := 'x';\nfor i := 1 to 14 do s := s + s;\n"
     "while True do begin Output.Add(s); Summary.Add(s); end;",
     "output lines and messages need more than 1 MB", true},
    {"EndlessMessages", "while True do ShowMessage('x');", "shows more than 10 messages"},
    // A search for 32,769 characters in 65,536 that almost match everywhere: each call copies
    // about 800 kB, so that two calls spend the 20,000 steps.
    {"LoopOverLongTexts",
     "var s, t: String; i, n: Integer;\ns := 'a';\nfor i := 1 to 16 do s := s + s;\n"
     "t := Copy(s, 1, 32768) + 'b';\nfor i := 1 to 100000 do n := n + Pos(t, s);",
     "it handles more text than a note script may", false, true},
    {"DeepRecursionInDeepExpressions", nullptr, "nested too deeply"},
};

class ScriptBudgets : public testing::TestWithParam<TBudgetCase> {};

// Recursion inside the call limit, each level 450 unary minus signs deep: the nesting limit
// stops it before the thread's stack runs out.
std::string DeepRecursion() {
  std::string minus;
  for (int i = 0; i < 450; ++i)
    minus += "- ";
  return "function F(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0 else Result := " +
         minus + "F(n - 1);\nend;\nOutput.Add(IntToStr(F(199)));";
}

TEST_P(ScriptBudgets, StopTheRunWithAClearError) {
  const TBudgetCase& c = GetParam();
  TScriptBudget budget = Small();
  if (c.FullSteps)
    budget.MaxSteps = TScriptBudget().MaxSteps;
  if (c.FullMemory)
    budget.MaxMemoryBytes = TScriptBudget().MaxMemoryBytes;
  if (std::string(c.Name) == "DeepRecursionInDeepExpressions")
    budget = TScriptBudget();
  const TRun run = RunScript(c.Source ? c.Source : DeepRecursion(), budget);
  ASSERT_FALSE(run.Ok);
  EXPECT_EQ(run.Error.Kind, sekBudget) << run.Error.Text();
  EXPECT_NE(run.Error.Message.find(c.Message), std::string::npos) << run.Error.Message;
  EXPECT_GT(run.Error.Line, 0);
  for (const std::string& line : run.Output) {
    EXPECT_NE(line, "caught");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ScriptBudgets, testing::ValuesIn(BudgetCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ScriptBudgets, DefaultsLetARealisticScriptRun) {
  // 200 nested calls deep and 100,000 loop turns stay inside the default budget.
  const TRun run = RunScript("function Depth(n: Integer): Integer;\n"
                             "begin\n"
                             "  if n = 0 then Result := 0 else Result := 1 + Depth(n - 1);\n"
                             "end;\n"
                             "var i, s: Integer;\n"
                             "for i := 1 to 100000 do s := s + 1;\n"
                             "Output.Add(IntToStr(Depth(199)) + ' ' + IntToStr(s));");
  ASSERT_TRUE(run.Ok) << run.Error.Text();
  EXPECT_EQ(Joined(run.Output), "199 100000");
}

// The nesting limit counts levels, not the bytes of stack a build's frames take: the same deep
// scripts run, or are refused at the same place, in a release build and under the sanitizers,
// whose frames are several times larger. Each path through the interpreter is taken 199 calls
// deep at close to the default limit, which a sanitizer build must survive.
TEST(ScriptBudgets, NestingIsLimitedByCountedLevelsAlikeInEveryBuild) {
  struct TCase {
    const char* Name;
    std::string Body;   // of F(n), recursing once through F(n - 1)
    const char* Result; // written by the run, or null where the run is refused
  };
  const auto rep = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
      out += s;
    return out;
  };
  const TCase cases[] = {
      {"Operators", "Result := 1 + (" + rep("- (", 4) + "F(n - 1)" + std::string(5, ')') + ";",
       "199"},
      {"BuiltIns", "Result := " + rep("Abs(", 3) + "F(n - 1)" + std::string(3, ')') + ";", "0"},
      {"Routines", "Result := " + rep("G(", 3) + "F(n - 1)" + std::string(3, ')') + ";", "0"},
      {"Statements", rep("begin if True then ", 3) + "Result := F(n - 1)" + rep("; end", 3) + ";",
       "0"},
      {"Loops", rep("for i := 1 to 1 do ", 4) + "Result := F(n - 1);", "0"},
      // The same nesting twice over passes the limit.
      {"TwiceTheOperators",
       "Result := 1 + (" + rep("- (", 9) + "F(n - 1)" + std::string(10, ')') + ";", nullptr},
  };
  for (const TCase& c : cases) {
    const TRun run = RunScript("function G(x: Integer): Integer;\nbegin\n  Result := x;\nend;\n"
                               "function F(n: Integer): Integer;\nvar i: Integer;\nbegin\n"
                               "  if n = 0 then begin Result := 0; exit; end;\n  " +
                               c.Body + "\nend;\nOutput.Add(IntToStr(F(199)));");
    if (c.Result) {
      ASSERT_TRUE(run.Ok) << c.Name << ": " << run.Error.Text();
      EXPECT_EQ(Joined(run.Output), c.Result) << c.Name;
    } else {
      ASSERT_FALSE(run.Ok) << c.Name;
      EXPECT_EQ(run.Error.Kind, sekBudget) << c.Name;
      EXPECT_EQ(run.Error.Message,
                "Script stopped: routine calls and expressions nested too deeply")
          << c.Name;
      EXPECT_EQ(run.Error.Line, 8) << c.Name;
    }
  }
}

// An endless loop inside try, with steps enough for ever: only the clock or the host stops it,
// and the handler cannot swallow the stop.
const char* const EndlessInsideTry =
    "try\n  while True do ;\nexcept\n  Output.Add('caught');\nend;";

TEST(ScriptBudgets, TheClockStopsARunThatTakesTooLong) {
  TScriptBudget budget;
  budget.MaxSteps = INT64_MAX / 2;
  budget.MaxMilliseconds = 50;
  const TRun run = RunScript(EndlessInsideTry, budget);
  ASSERT_FALSE(run.Ok);
  EXPECT_EQ(run.Error.Kind, sekBudget);
  EXPECT_EQ(run.Error.Message, "Script stopped: it ran for more than 0.05 seconds");
  EXPECT_TRUE(run.OutOfTime);
  EXPECT_TRUE(run.Output.empty());
}

TEST(ScriptBudgets, TheHostCanStopARunWhileItRuns) {
  TScriptBudget budget;
  budget.MaxSteps = INT64_MAX / 2;
  budget.MaxMilliseconds = 0;
  int calls = 0;
  const TRun run =
      RunScript(EndlessInsideTry, budget, [&calls](std::int64_t) { return ++calls < 3; });
  ASSERT_FALSE(run.Ok);
  EXPECT_EQ(run.Error.Kind, sekBudget);
  EXPECT_EQ(run.Error.Text().rfind("Script stopped by the user at position 2,", 0), 0U)
      << run.Error.Text();
  EXPECT_FALSE(run.OutOfTime);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(run.Output.empty());
}

TEST(ScriptBudgets, AFailureMessageIsShortEnoughToShow) {
  const TRun run = RunScript("var s: String; i: Integer;\ns := 'x';\n"
                             "for i := 1 to 17 do s := s + s;\nraise Exception.Create(s);");
  ASSERT_FALSE(run.Ok);
  EXPECT_EQ(run.Error.Message, std::string(1000, 'x') + "...");
  EXPECT_EQ(run.Error.Line, 4);
}

// Lines a run leaves are kept at a length a sheet can show, however the run ended: a run stopped
// by its memory budget keeps what it wrote (here lines of half a megabyte, Write's open line
// too), each cut with the mark; short lines and text of several bytes a character stay whole.
TEST(ScriptBudgets, LongLinesARunLeavesAreCutWithAMark) {
  const TScriptBudget budget;
  const TRun run = RunScript("var s, e: String; i: Integer;\ns := 'x';\ne := '\u00e9';\n"
                             "for i := 1 to 19 do s := s + s;\n"
                             "for i := 1 to 12 do e := e + e;\n"
                             "Output.Add('short');\nOutput.Add(e);\n"
                             "Write(s); WriteLn('end');\nwhile True do Output.Add(s);",
                             budget);
  ASSERT_FALSE(run.Ok);
  EXPECT_EQ(run.Error.Kind, sekBudget);
  ASSERT_GT(run.Output.size(), 10U);
  EXPECT_EQ(run.Output[0], "short");
  // 4096 two-byte characters: cut at a whole character.
  const std::string accents = run.Output[1];
  ASSERT_TRUE(accents.ends_with(ScriptLineCutMark));
  const std::string kept =
      accents.substr(0, accents.size() - std::string(ScriptLineCutMark).size());
  EXPECT_EQ(kept.size(), budget.MaxKeptLineBytes);
  for (std::size_t i = 0; i < kept.size(); i += 2)
    EXPECT_EQ(kept.substr(i, 2), "\u00e9") << i;
  for (std::size_t i = 2; i < run.Output.size(); ++i) {
    EXPECT_EQ(run.Output[i], std::string(budget.MaxKeptLineBytes, 'x') + ScriptLineCutMark) << i;
  }
}

TEST(ScriptBudgets, CuttingALineKeepsWholeCharacters) {
  struct Row {
    std::string Line;
    std::size_t Max;
    std::string Expected;
  } rows[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, std::string("abc") + ScriptLineCutMark},
      {"a\u00e9b", 2, std::string("a") + ScriptLineCutMark}, // not into the two-byte letter
      {"\u20ac\u20ac", 4, std::string("\u20ac") + ScriptLineCutMark}, // three bytes each
      {"", 0, ""},
  };
  for (Row& r : rows) {
    std::string line = r.Line;
    const bool cut = CutScriptLine(line, r.Max);
    EXPECT_EQ(cut, r.Expected != r.Line) << r.Line;
    EXPECT_EQ(line, r.Expected) << r.Line;
  }
}

// ---- Registered names and the item's variables ----------------------------------------------
TEST(ScriptRegistration, ItemConstantsAndVariablesReachTheScript) {
  kvtest::TTestItem item(whLdOnlyBeam, 1, 120, woLoads);
  item.ScriptCaption = "old title";
  TScriptEngine engine;
  SetItemScripterVars(engine, item);
  std::vector<std::string> out;
  engine.AddObject("Output", out);
  ASSERT_TRUE(engine.SetSource(
      "Output.Add(ProductCode + ' ' + FloatToStr(pi) + ' ' + IntToStr(mrYes + mbYesNo));\n"
      "Output.Add(WindowTitle);\n"
      "WindowTitle := 'Span 6 m';\nPrjMgrLine := '  1: Beam B1';"));
  const TScriptRunResult r = engine.Run();
  ASSERT_TRUE(r.Ok) << r.Error.Text();
  // pi to 15 significant digits; mrYes 6 + mbYesNo 13 = 19.
  EXPECT_EQ(Joined(out), "KV 3.14159265358979 19|old title");
  EXPECT_EQ(item.ScriptCaption, "Span 6 m");
  EXPECT_EQ(item.ScriptPrjMgrLine, "  1: Beam B1");
}

TEST(ScriptRegistration, TestRunLeavesTheItemAsItWas) {
  kvtest::TTestItem item(whLdOnlyBeam, 1, 120, woLoads);
  item.ScriptCaption = "title";
  item.ScriptPrjMgrLine = "line";
  TScriptEngine engine;
  SetItemScripterVars(engine, item);
  std::vector<std::string> out = {"stale"}, summary;
  const TScriptRunResult r =
      TestRunScript(engine,
                    {"WindowTitle := 'changed';", "PrjMgrLine := 'changed';",
                     "Output.Add(WindowTitle);", "Summary.Add(ProductCode);"},
                    out, summary);
  ASSERT_TRUE(r.Ok) << r.Error.Text();
  EXPECT_EQ(Joined(out), "changed");
  EXPECT_EQ(Joined(summary), "KV");
  EXPECT_EQ(item.ScriptCaption, "title");
  EXPECT_EQ(item.ScriptPrjMgrLine, "line");
}

TEST(ScriptRegistration, HostVariablesAreCheckedAgainstTheirType) {
  TScriptEngine engine;
  std::int64_t held = 0;
  engine.AddVariable(
      "Count", stByte, [&] { return TScriptValue::Integer(held); },
      [&](const TScriptValue& v) { held = v.I; });
  engine.AddConstant("Limit", 250);
  ASSERT_TRUE(engine.SetSource("Count := Limit;\nCount := Count + 10;"));
  const TScriptRunResult r = engine.Run();
  ASSERT_FALSE(r.Ok);
  EXPECT_EQ(r.Error.Text(),
            "Range check error: 260 is outside the Byte range 0..255 at position 2,1");
  EXPECT_EQ(held, 250);
}

TEST(ScriptRun, EveryRunStartsFromFreshVariables) {
  TScriptEngine engine;
  std::vector<std::string> out;
  engine.AddObject("Output", out);
  ASSERT_TRUE(engine.SetSource("var n: Integer;\nInc(n);\nOutput.Add(IntToStr(n));"));
  ASSERT_TRUE(engine.Run().Ok);
  ASSERT_TRUE(engine.Run().Ok);
  EXPECT_EQ(Joined(out), "1|1");
}

TEST(ScriptRun, MessagesAndInputWaitForNobody) {
  TScriptEngine engine;
  std::vector<std::string> out;
  engine.AddObject("Output", out);
  ASSERT_TRUE(engine.SetSource("var s: String;\n"
                               "ShowMessage('hello');\n"
                               "s := 'kept';\n"
                               "if not InputQuery('Caption', 'Prompt', s) then Output.Add(s);"));
  const TScriptRunResult r = engine.Run();
  ASSERT_TRUE(r.Ok) << r.Error.Text();
  EXPECT_EQ(Joined(out), "kept");
  EXPECT_EQ(Joined(engine.Messages()), "hello");
}

} // namespace
