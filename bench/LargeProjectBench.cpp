// Opening and recalculating large projects through the program's loader: 5,000 to 20,000 mixed
// beams (the time per beam must not grow with the project), cutting, moving and pasting an early
// item of such a project (every later item is renumbered), and one beam whose notes run to tens
// of thousands of lines (recalculating it merges them into the output twice).
#include "BenchProgram.h"
#include "MixedBeams.h"
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "shell/DispatchTestSupport.h"
#include "shell/KVMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// The program as a test of it starts: a main window that answers, the demonstration steel data
// and the core installed once.
class Program {
public:
  Program() : dispatcher_{host_}, previous_{SetMainWindow(&dispatcher_)} {
    ResetSettingsToStart(1920, 1080);
    std::string data = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(data);
    InstallCore();
  }
  ~Program() {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(previous_);
    FreeSteelSections();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

private:
  kvtest::ScriptedDialogs dialogs_;
  dispatchtest::FakeHost host_;
  TMainMsgDispatcher dispatcher_;
  TMainMsgHandler* previous_;
};

// Processor seconds of the program since a reading of the clock: what a step costs, whatever else
// the machine is running.
double Seconds(std::clock_t since) {
  return static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

void BM_OpenAndRecalculateBeams(benchmark::State& state) {
  const Program program;
  const int n = static_cast<int>(state.range(0));
  const kvtest::TempDir dir;
  benchsupport::SaveMixedBeams(dir / "beams.kvw", n);
  double open = 0;
  double recalc = 0;
  for (auto _ : state) {
    const std::clock_t t0 = std::clock();
    ProjectItems().LoadProjectFile(dir / "beams.kvw");
    open += Seconds(t0);
    const std::clock_t t1 = std::clock();
    for (int i = 0; i < ProjectItems().Count(); ++i)
      ProjectItems().ItemAt(i)->Refresh(0);
    DispatchPostedMessages();
    recalc += Seconds(t1);
    if (ProjectItems().Count() != n)
      state.SkipWithError("the project did not load whole");
  }
  // Processor time per beam, in microseconds: flat from 5,000 to 20,000 beams when both steps are
  // linear.
  const double runs = static_cast<double>(state.iterations()) * n;
  state.counters["open_cpu_us_per_beam"] = open / runs * 1e6;
  state.counters["recalc_cpu_us_per_beam"] = recalc / runs * 1e6;
  state.counters["cpu_us_per_beam"] = (open + recalc) / runs * 1e6;
}
BENCHMARK(BM_OpenAndRecalculateBeams)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Cut of item 2, then Move Down and Move Up of item 1, then Paste, through the main window's
// messages as the project manager sends them: each renumbers every later item and redesigns those
// whose numbers changed. The project is read afresh for each round, outside the timing.
void BM_CutMoveAndPasteEarlyItem(benchmark::State& state) {
  const Program program;
  const int n = static_cast<int>(state.range(0));
  const kvtest::TempDir dir;
  benchsupport::SaveMixedBeams(dir / "beams.kvw", n);
  double cut = 0;
  double move = 0;
  double paste = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ProjectItems().LoadProjectFile(dir / "beams.kvw");
    DispatchPostedMessages();
    state.ResumeTiming();
    const std::clock_t t0 = std::clock();
    SendToMainWindow(WM_ITEMCUT, 1, 0);
    DispatchPostedMessages();
    cut += Seconds(t0);
    const std::clock_t t1 = std::clock();
    SendToMainWindow(WM_ITEMMOVEDOWN, 0, 0);
    SendToMainWindow(WM_ITEMMOVEUP, 1, 0);
    DispatchPostedMessages();
    move += Seconds(t1);
    const std::clock_t t2 = std::clock();
    SendToMainWindow(WM_ITEMPASTE, 0, 0);
    DispatchPostedMessages();
    paste += Seconds(t2);
    if (ProjectItems().Count() != n || ProjectItems().ItemAt(n - 1)->Id() != n)
      state.SkipWithError("the project was not renumbered whole");
  }
  // Processor time per beam of the project, in microseconds: flat from 5,000 to 20,000 beams when
  // renumbering is linear.
  const double runs = static_cast<double>(state.iterations()) * n;
  state.counters["cut_cpu_us_per_beam"] = cut / runs * 1e6;
  state.counters["move_cpu_us_per_beam"] = move / runs * 1e6;
  state.counters["paste_cpu_us_per_beam"] = paste / runs * 1e6;
}
BENCHMARK(BM_CutMoveAndPasteEarlyItem)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RecalculateBeamWithNoteLines(benchmark::State& state) {
  const Program program;
  const int lines = static_cast<int>(state.range(0));
  const kvtest::TempDir dir;
  benchsupport::SaveNotedBeam(dir / "notes.kvw", lines);
  ProjectItems().LoadProjectFile(dir / "notes.kvw");
  TBaseItem* beam = ProjectItems().ItemAt(0);
  if (!beam || beam->NoteLines() != lines) {
    state.SkipWithError("the notes did not load whole");
    return;
  }
  for (auto _ : state) {
    beam->Refresh(0);
    benchmark::DoNotOptimize(beam->PrintLines.size());
  }
  DispatchPostedMessages();
  state.counters["note_lines"] = lines;
}
BENCHMARK(BM_RecalculateBeamWithNoteLines)
    ->RangeMultiplier(2)
    ->Range(8000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
