// Speed of the automatic steel section choice: a loaded 8 m beam designed over the full default
// section data file, lightest first and shallowest first, with and without own weight fed back.
#include "beam/BeamLoadList.h"
#include "beam/BeamTestSupport.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "foundation/GenMsg.h"
#include "projects/ProjectEnv.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using beamtest::Rec;

// The member asks the main window for its beam's reactions.
class Reactions : public TMainMsgHandler {
public:
  TBeamLoadList* list = nullptr;
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t, std::intptr_t) override {
    if (Msg == WM_GETR1TOTAL)
      return FloatResult(list->R1UnfAllLoads());
    if (Msg == WM_GETR2TOTAL)
      return FloatResult(list->R2UnfAllLoads());
    return 0;
  }
};

void LoadSections() {
  if (SteelSectionCount() > 0)
    return;
  InstallCore(); // the member gets its bearings as in the program
  std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(file);
  if (SteelSectionCount() == 0)
    throw std::runtime_error("no steel sections in " + file);
}

// An 8 m floor beam: dead and imposed UDLs, a partial UDL and two point loads, unrestrained.
void DesignEightMetreBeam(benchmark::State& state, TStlOrder order, bool autoOW) {
  LoadSections();
  TBeamLoadList list;
  list.SetOwnerId(1);
  list.SetSpan(8);
  list.SetAutoOW(autoOW);
  list.AddLoad(Rec('U', duTotal, "6.5"));
  list.AddLoad(Rec('R', duTotal, "4", "2", "5.5"));
  list.AddLoad(Rec('P', duTotal, "25", "2.7"));
  list.AddLoad(Rec('P', duTotal, "18", "6.1"));
  list.RedoAll();
  Reactions window;
  window.list = &list;
  TMainMsgHandler* previous = SetMainWindow(&window);
  TStlBeam beam(whStlBeam, 1, 121, woStlBeam);
  beam.Loads = &list;
  beam.Data->SpanEffLXP = "1.0L";
  beam.Data->SSort = order;
  for (auto _ : state) {
    beam.AutoSelect();
    benchmark::DoNotOptimize(beam.Data->StlSecIdx());
  }
  state.SetLabel(beam.GetStlSecName());
  SetMainWindow(previous);
}

void BM_AutoSelectLightest(benchmark::State& state) {
  DesignEightMetreBeam(state, soWeight, false);
}
void BM_AutoSelectShallowest(benchmark::State& state) {
  DesignEightMetreBeam(state, soDepth, false);
}
void BM_AutoSelectLightestWithOwnWeight(benchmark::State& state) {
  DesignEightMetreBeam(state, soWeight, true);
}

BENCHMARK(BM_AutoSelectLightest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSelectShallowest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSelectLightestWithOwnWeight)->Unit(benchmark::kMicrosecond);

} // namespace
