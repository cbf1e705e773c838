// Saving and loading a project of 2000 text pages through the writer, check step and line queue.
#include "columns/CoreServices.h"
#include "foundation/Dialogs.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/TextPage.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void BuildProject(int items) {
  InstallCore(); // projects load as the program loads them
  ProjectItems().ZapItems();
  for (int i = 0; i < items; ++i) {
    auto* page = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    for (int l = 0; l < 12; ++l)
      page->CoreText.push_back("Line " + std::to_string(l) + " of page " + std::to_string(i) +
                               "; with a semicolon and <e>markup");
  }
}

fs::path BenchFile() {
  return fs::temp_directory_path() / "kv-bench-project.kvw";
}

void SaveProject(benchmark::State& state) {
  BuildProject(2000);
  for (auto _ : state)
    benchmark::DoNotOptimize(ProjectItems().SaveFile(BenchFile()));
}

void LoadProject(benchmark::State& state) {
  BuildProject(2000);
  ProjectItems().SaveFile(BenchFile());
  for (auto _ : state) {
    ProjectItems().LoadProjectFile(BenchFile());
    if (ProjectItems().Count() != 2000)
      state.SkipWithError("project did not load whole");
  }
}

// One project line of n bytes made of ";" and short pieces: cutting it must cost its length.
void SemicolonLine(benchmark::State& state) {
  const std::string line(static_cast<std::size_t>(state.range(0)), ';');
  std::string withPieces;
  for (std::size_t i = 0; withPieces.size() < line.size(); ++i)
    withPieces += (i % 2 ? "x;" : ";");
  for (auto _ : state) {
    ProjectItems().ZapItems();
    ClearCmdLines();
    LineQueue.push_back(line);
    LineQueue.push_back(withPieces);
    ProcessQueue();
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(SemicolonLine)->Range(1 << 14, 1 << 20)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
