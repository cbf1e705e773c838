// Saving and loading a project of 2000 text pages through the writer, check step and line queue;
// and reading the project of one column and one post with n loads each (9 MB at 121,000), which
// must cost its length.
#include "ManyLoadsProject.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "support/TestData.h"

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

fs::path ManyLoadsFile() {
  return fs::temp_directory_path() / "kv-bench-many-loads.kvw";
}

// The project of one column and one post with n loads each, as the program saves it.
void SaveManyLoads(int n) {
  InstallCore();
  if (SteelSectionCount() == 0) {
    std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(file);
  }
  kvbench::SaveManyLoadsProject(ManyLoadsFile(), n);
  ProjectItems().ZapItems();
}

// The file read, checked and queued: the work before any line reaches an item.
void ReadManyLoadsFile(benchmark::State& state) {
  SaveManyLoads(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!ProjectItems().ReadProjectFile(ManyLoadsFile()))
      state.SkipWithError("project file was not read");
    ClearCmdLines();
  }
  state.SetComplexityN(state.range(0));
}

// The whole project read into its two items, without the lines that design them ("ac", "t!"),
// so that what is timed is reading alone; the end line's count is mended to match.
void ReadManyLoadsProject(benchmark::State& state) {
  SaveManyLoads(static_cast<int>(state.range(0)));
  TStrings kept;
  for (std::string& line : FileBytesToLines(kvtest::ReadBytes(ManyLoadsFile())))
    if (!line.starts_with("ac [") && line != "t!")
      kept.push_back(std::move(line));
  kept.back() = "- END OF FILE - [" + std::to_string(kept.size()) + " lines written]";
  kvtest::WriteBytes(ManyLoadsFile(), LinesToFileBytes(kept));
  for (auto _ : state) {
    ProjectItems().LoadProjectFile(ManyLoadsFile());
    if (ProjectItems().Count() != 2 || !ProjectItems().MissingFromFile.empty())
      state.SkipWithError("project did not load whole");
  }
  state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(ReadManyLoadsFile)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadManyLoadsProject)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(SemicolonLine)->Range(1 << 14, 1 << 20)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
