// Speed of columns and posts with many loads: a project holding one steel column and one timber
// post, each with n loads (axial and at a face, in mixed order), read back through the program's
// loader, which evaluates, sorts and designs them. Reading and designing must grow with n, not
// with n squared: the times at 2000, 8000 and 32000 loads show it.
#include "columns/CoreServices.h"
#include "columns/KVStanch.h"
#include "columns/KVTimberPost.h"
#include "design/SteelSectionList.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path BenchFile() {
  return fs::temp_directory_path() / "kv-bench-column-loads.kvw";
}

void AddLoads(TColLoadList& l, int n) {
  for (int i = 0; i < n; ++i) {
    TColumnLoadRec rec;
    // Face loads among the axial ones, so that sorting by position has work to do.
    rec.ActsAt = i % 3 == 0 ? '1' : 'A';
    rec.Dur = duTotal;
    rec.LdName = "Load " + std::to_string(i);
    rec.LoadXP = std::to_string(1 + i % 7) + ".5";
    rec.OffsetXP = rec.ActsAt == 'A' ? "" : "50";
    l.AddLoad()->SetslData(rec);
  }
}

void BuildProject(int n) {
  InstallCore(); // projects load as the program loads them
  if (SteelSectionCount() == 0) {
    std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(file);
  }
  ProjectItems().ZapItems();
  PrjInfo.LoadEntry = leTotal;
  auto* column = dynamic_cast<TStanchionItem*>(ProjectItems().CreateItem(whStlCol));
  column->TKVStanchion::Loads->Lengthm = 4.0f;
  column->TKVStanchion::Data->SetStlSort(soCheck);
  AddLoads(*column->TKVStanchion::Loads, n);
  column->IsNew = false;
  auto* post = dynamic_cast<TKVTimberPost*>(ProjectItems().CreateItem(whTimPost));
  post->Loads->Lengthm = 2.4f;
  AddLoads(*post->Loads, n);
  post->IsNew = false;
  ProjectItems().SaveFile(BenchFile());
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

BENCHMARK(BM_ReadColumnAndPostLoads)
    ->RangeMultiplier(4)
    ->Range(2000, 32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
