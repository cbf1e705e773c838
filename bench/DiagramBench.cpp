// Speed of drawing a beam's two diagrams (loading, moment and shear) with 20 loads into a
// 1600 x 1000 picture: the layout, the samples of the analysis and the painting.
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "beam/ui/DiagramPaint.h"
#include "core/InstallCore.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/DispatchTestSupport.h"
#include "support/ScriptedDialogs.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Builds one beam and times painting its two diagrams into fresh images, with all setup done once
// before the timed loop. The Qt application comes first, as painting text needs it; the
// function-local static creates it on the first call and returns the same one afterwards. Its argc
// and argv are static too, because Qt keeps referring to them while the application lives.
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "DiagramBench";
  static char* argv[] = {name, nullptr};
  // Qt picks its platform when the application is constructed, so the default must be set before
  // that; a value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

// A 7.2 m span with cantilevers of 1.2 m and 1.8 m and 20 loads of every kind.
TBeam* MakeBeam() {
  using namespace beamtest;
  // The cast is unchecked, so the kind asked for must be one that is created as a TBeam.
  auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(whLdOnlyBeam));
  b->Loads().SetSpan(7.2f);
  b->Loads().AddLoad(UDL("4.5"));
  b->Loads().AddLoad(UDL("3"));
  for (int i = 0; i < 5; ++i)
    b->Loads().AddLoad(RL(std::to_string(2 + i), std::to_string(0.5 + i), std::to_string(2.0 + i)));
  b->Loads().AddLoad(RL("2.2", "-1.2", "0"));
  b->Loads().AddLoad(RL("1.5", "7.2", "9"));
  // The first runs from -1.0 to 1.5 and the last from 5.6 to 8.1, so both cross a support.
  for (int i = 0; i < 4; ++i)
    b->Loads().AddLoad(VL(std::to_string(1 + i), std::to_string(4 - i),
                          std::to_string(-1.0 + 2.2 * i), std::to_string(1.5 + 2.2 * i)));
  for (int i = 0; i < 7; ++i)
    b->Loads().AddLoad(PL(std::to_string(5 + 3 * i), std::to_string(-1.0 + 1.5 * i)));
  b->IsNew = false;
  b->RedoAll();
  return b;
}

void BM_DrawBothDiagramsOfA20LoadBeam(benchmark::State& state) {
  App();
  kvtest::ScriptedDialogs dialogs;
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  TMainMsgHandler* previous = SetMainWindow(&dispatcher);
  InstallCore();
  RegisterBeamKinds();
  TBeam* beam = MakeBeam();
  const TDiagramOptions options = ChartOptions(ChartScreen);
  for (auto _ : state) {
    QImage load = RenderDiagram(beam->Id(), false, QSize(1600, 1000), options);
    QImage bmsf = RenderDiagram(beam->Id(), true, QSize(1600, 1000), options);
    benchmark::DoNotOptimize(load.constBits());
    benchmark::DoNotOptimize(bmsf.constBits());
  }
  state.counters["loads"] = beam->Loads().Count();
  ProjectItems().ZapItems();
  // The dispatcher is a local, so the earlier handler is put back before it goes out of scope.
  SetMainWindow(previous);
}
BENCHMARK(BM_DrawBothDiagramsOfA20LoadBeam)->Unit(benchmark::kMillisecond);

} // namespace
