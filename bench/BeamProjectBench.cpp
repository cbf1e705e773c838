// Loads and recalculates a project of 500 mixed beams (loads only, steel with automatic section
// choice and own weight, timber, steel and timber; with and without cantilevers and brought-
// forward loads) through the project file and the line queue, as opening a project does.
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

void MakeProject(const std::filesystem::path& file) {
  ProjectItems().ZapItems();
  for (int i = 0; i < 500; ++i) {
    const TItemTypes kind = static_cast<TItemTypes>(1 + i % 4);
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
    const float span = 3 + (i % 7) * 0.5f;
    b->SetLocation("Beam " + std::to_string(i + 1));
    b->Loads().SetSpan(span);
    b->Loads().AddLoad(beamtest::UDL(std::to_string(2 + i % 5)));
    b->Loads().AddLoad(beamtest::PL("8", std::to_string(span / 3)));
    if (i % 5 == 1)
      b->Loads().AddLoad(beamtest::RL("1.5", std::to_string(span), std::to_string(span + 1.2f)));
    if (i % 6 == 3 && i > 0)
      b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#" + std::to_string(i) + "R1", "1"));
    b->SetAutoOW(kind == whStlBeam);
    b->IsNew = false;
    b->SetEdited(true);
  }
  ProjectItems().SaveFile(file);
}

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
  MakeProject(dir / "beams.kvw");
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
