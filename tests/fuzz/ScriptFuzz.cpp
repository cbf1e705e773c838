// Fuzz entry point for the note-script engine: the input is a note script, parsed and run as the
// Output tab of a beam's notes runs it (the item's names registered, "Output" and "Summary"
// bound, the title and project-manager line held by the run), under a budget small enough for many
// runs a second. The time limit is off, so that a script that is slow for the steps it is charged
// shows as a fuzzer timeout instead of stopping cleanly. What the run leaves behind must fit the
// budget it had; anything else is a fault of the engine.
#include "projects/ItemBase.h"
#include "script/ItemScriptVars.h"
#include "script/ScriptEngine.h"
#include "support/TestItem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool Holds, const char* What) {
  if (!Holds) {
    std::fprintf(stderr, "script fuzz: %s\n", What);
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static kvtest::TTestItem item(whStlBeam, 1, 1, woLoads);
  TScriptBudget budget;
  budget.MaxSteps = 200'000;
  budget.MaxMemoryBytes = 8LL * 1024 * 1024;
  budget.MaxStringLength = 100'000;
  budget.MaxListLines = 10'000;
  budget.MaxMilliseconds = 0;

  std::vector<std::string> source(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      source.emplace_back();
    else
      source.back() += static_cast<char>(data[i]);
  }

  TScriptEngine engine;
  engine.SetBudget(budget);
  SetItemScripterVars(engine, item);
  std::vector<std::string> output, summary;
  const TScriptRunResult result = TestRunScript(engine, source, output, summary);

  Check(result.Ok == (result.Error.Kind == sekNone), "a run that failed without an error");
  Check(output.size() <= budget.MaxListLines && summary.size() <= budget.MaxListLines,
        "more lines than the budget allows");
  Check(engine.Messages().size() <= budget.MaxMessages, "more messages than the budget allows");
  std::int64_t bytes = 0;
  const std::vector<std::string>* lists[] = {&output, &summary, &engine.Messages()};
  for (const std::vector<std::string>* lines : lists)
    for (const std::string& line : *lines)
      bytes += static_cast<std::int64_t>(sizeof(std::string) + line.size());
  Check(bytes <= budget.MaxMemoryBytes, "output larger than the memory budget");
  Check(result.Error.Message.size() <= 1003, "a failure message too long to show");
  // The test run leaves the item's own title and project-manager line alone.
  Check(item.ScriptCaption.empty() && item.ScriptPrjMgrLine.empty(),
        "the test run changed the item");
  return 0;
}
