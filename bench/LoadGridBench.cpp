// Speed of the load grid of the column and post editors on its own: filling it with n loads,
// shown and painted, and filling it again from loads that did not change (the editor coming back
// to the front) or of which one changed. Each must stay well under 150 ms at 121,000 loads.
#include "ManyLoadsProject.h"
#include "columns/ColumnLoads.h"
#include "columns/ui/ColLoadGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "LoadGridBench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* app = new QApplication(argc, argv);
  return *app;
}

std::unique_ptr<TColLoadGrid> ShownGrid() {
  TColLoadGridRules rules;
  rules.FixedUnits = {3, 4, 4};
  rules.MinUnits = {2, 2, 2};
  auto grid = std::make_unique<TColLoadGrid>(rules, nullptr);
  grid->resize(600, 400);
  grid->show();
  QApplication::processEvents();
  return grid;
}

// A new editor's grid (its 25 free rows) filled with n loads.
void BM_FillLoadGrid(benchmark::State& state) {
  App();
  TColLoadList loads;
  kvbench::AddLoads(loads, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = ShownGrid();
    state.ResumeTiming();
    grid->Gather(loads);
    QApplication::processEvents();
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
}

// The grid filled again from the loads it shows, unchanged or after one load far down the list
// changed.
void RefillLoadGrid(benchmark::State& state, bool ChangeOne) {
  App();
  TColLoadList loads;
  kvbench::AddLoads(loads, static_cast<int>(state.range(0)));
  auto grid = ShownGrid();
  grid->Gather(loads);
  QApplication::processEvents();
  int round = 0;
  for (auto _ : state) {
    if (ChangeOne)
      loads.Load(loads.Count() - 1)->SetLdName("Changed " + std::to_string(++round));
    grid->Gather(loads);
    QApplication::processEvents();
  }
}

void BM_RefillLoadGridUnchanged(benchmark::State& state) {
  RefillLoadGrid(state, false);
}

void BM_RefillLoadGridOneChanged(benchmark::State& state) {
  RefillLoadGrid(state, true);
}

BENCHMARK(BM_FillLoadGrid)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillLoadGridUnchanged)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillLoadGridOneChanged)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);

} // namespace
