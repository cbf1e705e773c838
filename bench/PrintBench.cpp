// Speed of Print Project to a PDF file in the running program: the demonstration project as it is
// marked for printing (12 pages), a job of 17 pages (its summary and every sheet of its items 1 and
// 5 to 9: a beam, a flitch beam, a text page, a column and a post with their section drawings and
// an OLE page) and every sheet of every item (26 pages). Each is timed whole (the sheets gathered
// from the items with their pictures, laid out, painted and written as PDF), and the 17 pages in
// their two halves, so that a slow print shows where its time goes. A user waits for this: it must
// stay well under a second a page.
#include "app/Program.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "shell/ui/Main.h"
#include "shell/ui/ViewerPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <QByteArray>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "PrintBench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the program's own singletons still hold widgets when the statics go.
  static auto* app = new QApplication(argc, argv);
  return *app;
}

bool NoPrinters() {
  return false;
}

// The program started as main() starts it, in folders of its own, with the demonstration project
// open.
struct TDemoOpen {
  kvtest::XdgSandbox sandbox;
  kvtest::TempDir dir;
  std::unique_ptr<TProgram> program;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::string oldTmp;
  bool Opened = false;

  TDemoOpen() {
    App();
    oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    program = std::make_unique<TProgram>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    program->Start("", {});
    while (!Window().TimerAttached())
      QApplication::processEvents();
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    PrintersAvailable = NoPrinters;
    if (SteelSectionCount() == 0) {
      std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
      LoadSteelDataFile(sections);
    }
    Opened = Window().OpenFile(kvtest::CopyDemoProject(dir.path()).string());
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }
  ~TDemoOpen() {
    Window().SetModified(false);
    Window().CloseAllItemWindows();
    ProjectItems().ZapItems();
    dialogs.reset();
    program.reset();
    if (oldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp.c_str(), 1);
  }
  TMainWin& Window() { return program->Window(); }
};

// The sheets to print: as the project marks them, every sheet of every item (as Edit on the print
// list marks them), or the 17 pages: the summary and every sheet of items 1 and 5 to 9.
enum class TMarks { AsSaved, EverySheet, SeventeenPages };

void Mark(TMarks Marks) {
  if (Marks == TMarks::AsSaved)
    return;
  PrjInfo.PrtPrjIncSummary = Marks == TMarks::SeventeenPages;
  for (int i = 0; i < ProjectItems().Count(); ++i) {
    TBaseItem* item = ProjectItems().ItemAt(i);
    const bool all = Marks == TMarks::EverySheet || item->Id() == 1 || item->Id() >= 5;
    item->PrtPrjOps = all ? item->ValidPrtOps() : 0;
  }
}

void SetPages(benchmark::State& state, int Pages) {
  state.counters["pages"] = Pages;
  // Time per page: the iteration's time divided by its pages.
  state.counters["per page"] =
      benchmark::Counter(static_cast<double>(Pages) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PrintWhole(benchmark::State& state, TMarks Marks, int Expected) {
  TDemoOpen demo;
  if (!demo.Opened) {
    state.SkipWithError("the demonstration project did not open");
    return;
  }
  Mark(Marks);
  int pages = 0;
  QByteArray bytes;
  for (auto _ : state)
    pages = WritePdfPages(demo.Window().ProjectPrintJobs(), bytes);
  if (pages != Expected)
    state.SkipWithError(("printed " + std::to_string(pages) + " pages").c_str());
  SetPages(state, pages);
}

void BM_PrintDemoProjectToPdf(benchmark::State& state) {
  PrintWhole(state, TMarks::AsSaved, 12);
}

void BM_PrintSeventeenPagesToPdf(benchmark::State& state) {
  PrintWhole(state, TMarks::SeventeenPages, 17);
}

void BM_PrintEverySheetOfTheDemoToPdf(benchmark::State& state) {
  PrintWhole(state, TMarks::EverySheet, 26);
}

// The first half: the sheets gathered from the items, with their pictures drawn.
void BM_GatherSeventeenPages(benchmark::State& state) {
  TDemoOpen demo;
  Mark(TMarks::SeventeenPages);
  std::size_t sheets = 0;
  for (auto _ : state)
    sheets = demo.Window().ProjectPrintJobs().size();
  state.counters["sheets"] = static_cast<double>(sheets);
}

// The second half: the gathered sheets laid out, painted and written as PDF.
void BM_WriteSeventeenPagesAsPdf(benchmark::State& state) {
  TDemoOpen demo;
  Mark(TMarks::SeventeenPages);
  const std::vector<TPrintJob> jobs = demo.Window().ProjectPrintJobs();
  QByteArray bytes;
  int pages = 0;
  for (auto _ : state)
    pages = WritePdfPages(jobs, bytes);
  SetPages(state, pages);
  state.counters["PDF kB"] = static_cast<double>(bytes.size()) / 1024.0;
}

// The first print of a run, registered first so that it runs first: the printed fonts are found
// and measured for the first time (run it alone to see it cold).
BENCHMARK(BM_PrintSeventeenPagesToPdf)
    ->Name("BM_FirstPrintOfSeventeenPagesToPdf")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_PrintDemoProjectToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrintSeventeenPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PrintEverySheetOfTheDemoToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GatherSeventeenPages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteSeventeenPagesAsPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
