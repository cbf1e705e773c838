// Speed of columns and posts with many loads: a project holding one steel column and one timber
// post, each with n loads (axial and at a face, in mixed order), read back through the program's
// loader, which evaluates, sorts and designs them. Reading and designing must grow with n, not
// with n squared: the times at 2000, 8000 and 32000 loads show it.
#include "ManyLoadsProject.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "projects/ItemManager.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path BenchFile() {
  return fs::temp_directory_path() / "kv-bench-column-loads.kvw";
}

void BuildProject(int n) {
  InstallCore(); // projects load as the program loads them
  if (SteelSectionCount() == 0) {
    std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(file);
  }
  kvbench::SaveManyLoadsProject(BenchFile(), n);
}

void BM_ReadColumnAndPostLoads(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BuildProject(n);
  for (auto _ : state) {
    ProjectItems().LoadProjectFile(BenchFile());
    if (ProjectItems().Count() != 2)
      state.SkipWithError("project did not load whole");
  }
  state.SetComplexityN(n);
}

// One design of each member of the read project, as the program runs it after a change: every
// load evaluated again, the sections' checks and both copies of the sheet written.
void BM_DesignColumnAndPost(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  BuildProject(n);
  ProjectItems().LoadProjectFile(BenchFile());
  if (ProjectItems().Count() != 2) {
    state.SkipWithError("project did not load whole");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem& item = *ProjectItems().ItemAt(i);
      item.SetEdited(true);
      item.Touch();
    }
  }
  state.SetComplexityN(n);
}

BENCHMARK(BM_DesignColumnAndPost)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(121000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK(BM_ReadColumnAndPostLoads)
    ->RangeMultiplier(4)
    ->Range(2000, 32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
