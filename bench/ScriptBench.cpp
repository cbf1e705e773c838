// Speed of the note-script engine: a note script whose loop turns 10,000 times, with arithmetic,
// a routine call and text output each turn, run as the script editor's test run runs it.
#include "script/ScriptEngine.h"

#include <benchmark/benchmark.h>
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

} // namespace
