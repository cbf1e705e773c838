// Speed of the note-script engine: a note script whose loop turns 10,000 times, with arithmetic,
// a routine call and text output each turn, run as the script editor's test run runs it; and
// scripts of every costly kind run until the step budget stops them.
#include "script/ScriptEngine.h"

#include <benchmark/benchmark.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const LoopScript = "function Moment(w, L: Double): Double;\n"
                               "begin\n"
                               "  Result := w * L * L / 8;\n"
                               "end;\n"
                               "var i: Integer; total: Double; line: String;\n"
                               "for i := 1 to 10000 do\n"
                               "begin\n"
                               "  total := total + Moment(i * 0.01, 6.0);\n"
                               "  if i mod 1000 = 0 then\n"
                               "  begin\n"
                               "    line := Format('%d: M = %.2f kNm', [i, total]);\n"
                               "    Output.Add('<e>' + line);\n"
                               "  end;\n"
                               "end;\n";

void BM_ScriptLoop10000Parsed(benchmark::State& state) {
  TScriptEngine engine;
  std::vector<std::string> out;
  engine.AddObject("Output", out);
  if (!engine.SetSource(LoopScript)) {
    state.SkipWithError(engine.LastError().Text().c_str());
    return;
  }
  for (auto _ : state) {
    out.clear();
    const TScriptRunResult r = engine.Run();
    if (!r.Ok) {
      state.SkipWithError(r.Error.Text().c_str());
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ScriptLoop10000Parsed)->Unit(benchmark::kMillisecond);

void BM_ScriptLoop10000TestRun(benchmark::State& state) {
  TScriptEngine engine;
  const std::vector<std::string> source = {LoopScript};
  std::vector<std::string> out, summary;
  for (auto _ : state) {
    const TScriptRunResult r = TestRunScript(engine, source, out, summary);
    if (!r.Ok) {
      state.SkipWithError(r.Error.Text().c_str());
      return;
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ScriptLoop10000TestRun)->Unit(benchmark::kMillisecond);

// Scripts that run until the default step budget stops them: the budget bounds the time of a run
// only when each kind of step costs about the same. The time limit is off here.
const char* const BudgetScripts[] = {
    // Statements alone.
    "var i: Integer;\nwhile True do Inc(i);",
    // Expressions: each node is a step.
    "var x: Integer;\nwhile True do x := (1 + 2) * 3 - (4 + 5) * 6 + (7 + 8) * 9 - 10;",
    // A near match searched for in half a million characters: copies of long texts.
    "var s, t: String; i, n: Integer;\ns := 'a';\nfor i := 1 to 19 do s := s + s;\n"
    "t := Copy(s, 1, 250000) + 'b';\nwhile True do n := n + Pos(t, s);",
    // Characters changed one at a time in a long text.
    "var s: String; i: Integer;\ns := 'a';\nfor i := 1 to 16 do s := s + s;\n"
    "i := 1;\nwhile True do begin s[i] := 'b'; i := i mod 65536 + 1; end;",
    // Lines inserted at the top of the output.
    "while True do Output.Insert(0, 'line');",
    // One long line written a piece at a time.
    "while True do Write('0123456789');",
};

void BM_ScriptUntilTheBudgetStopsIt(benchmark::State& state) {
  TScriptEngine engine;
  TScriptBudget budget;
  budget.MaxMilliseconds = 0;
  engine.SetBudget(budget);
  std::vector<std::string> out;
  engine.AddObject("Output", out);
  if (!engine.SetSource(BudgetScripts[state.range(0)])) {
    state.SkipWithError(engine.LastError().Text().c_str());
    return;
  }
  for (auto _ : state) {
    out.clear();
    const TScriptRunResult r = engine.Run();
    if (r.Ok || r.Error.Kind != sekBudget) {
      state.SkipWithError(("not stopped by its budget: " + r.Error.Text()).c_str());
      return;
    }
    state.SetLabel(r.Error.Message.substr(0, 60));
  }
}
BENCHMARK(BM_ScriptUntilTheBudgetStopsIt)
    ->DenseRange(0, static_cast<int>(std::size(BudgetScripts)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
