// Loads and recalculates a project of 500 mixed beams (loads only, steel with automatic section
// choice and own weight, timber, steel and timber; with and without cantilevers and brought-
// forward loads) through the project file and the line queue, as opening a project does.
#include "MixedBeams.h"
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "shell/DispatchTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadAndRecalculate500Beams(benchmark::State& state) {
  kvtest::ScriptedDialogs dialogs;
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  TMainMsgHandler* previous = SetMainWindow(&dispatcher);
  ResetSettingsToStart(1920, 1080);
  std::string data = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(data);
  InstallCore();
  const kvtest::TempDir dir;
  benchsupport::SaveMixedBeams(dir / "beams.kvw", 500);
  for (auto _ : state) {
    ProjectItems().LoadProjectFile(dir / "beams.kvw");
    for (int i = 0; i < ProjectItems().Count(); ++i)
      ProjectItems().ItemAt(i)->Refresh(0);
    DispatchPostedMessages();
    benchmark::DoNotOptimize(ProjectItems().Count());
  }
  ProjectItems().ZapItems();
  DispatchPostedMessages();
  SetMainWindow(previous);
  FreeSteelSections();
}
BENCHMARK(BM_LoadAndRecalculate500Beams)->Unit(benchmark::kMillisecond);

} // namespace
