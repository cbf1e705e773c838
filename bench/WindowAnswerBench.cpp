// How long the running program's windows stay busy after a user's command on a large project, in
// the program itself (the main window, its project manager and its output windows under the
// offscreen platform): Cut of item 2 pressed in the project manager of a project of 2,000 to
// 20,000 mixed beams, and Ctrl+Home pressed in the output window of a beam whose notes run to
// 64,000 lines, and the keys and a changed note in the window of a beam whose note of 16,000 or
// 64,000 lines has no empty line (one paragraph). Each is timed from the key or the click until
// every request it posted has run, as the user waits for the window; each must stay well under a
// second.
#include "BenchNotes.h"
#include "BenchProgram.h"
#include "MixedBeams.h"
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

using benchsupport::App;
using benchsupport::SaveNotedBeam;
using benchsupport::Settle;
using benchsupport::TRunningProgram;

// Processor and wall seconds of one step.
struct TStopwatch {
  std::clock_t cpu = std::clock();
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  double Cpu() const { return static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC; }
  double Wall() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
  }
};

void BM_CutItem2InProjectManager(benchmark::State& state) {
  App();
  const int n = static_cast<int>(state.range(0));
  TRunningProgram run;
  const fs::path file = run.dir.path() / "beams.kvw";
  benchsupport::SaveMixedBeams(file, n);
  ProjectItems().ZapItems();
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.Window().SetModified(false);
    if (!run.Window().OpenFile(file.string()) || ProjectItems().Count() != n) {
      state.SkipWithError("the project did not open whole");
      return;
    }
    Settle();
    TProjectManager* manager = ProjectManagerInstance();
    THintList* list = manager ? manager->ListBox1 : nullptr;
    if (!list || list->count() != n) {
      state.SkipWithError("the project manager does not list the project");
      return;
    }
    // The user picks item 2 in the list (its window comes up), then presses Cut.
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    Settle();
    auto* cut = manager->findChild<QPushButton*>("btCut");
    state.ResumeTiming();
    const TStopwatch watch;
    QTest::mouseClick(cut, Qt::LeftButton);
    Settle();
    cpu += watch.Cpu();
    wall += watch.Wall();
    state.PauseTiming();
    if (ProjectItems().Count() != n - 1 || list->count() != n - 1 ||
        ProjectItems().ItemAt(n - 2)->Id() != n - 1 ||
        list->item(n - 2)->text().toStdString() != ProjectItems().ItemAt(n - 2)->PrjMgrLine())
      state.SkipWithError("the cut did not reach the project and its list");
    run.Window().SetModified(false);
    run.Window().CloseAllItemWindows();
    ProjectItems().ZapItems();
    Settle();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cut_cpu_s"] = cpu / runs;
  state.counters["cut_wall_s"] = wall / runs;
  state.counters["cut_cpu_us_per_beam"] = cpu / runs / n * 1e6;
}
BENCHMARK(BM_CutItem2InProjectManager)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CtrlHomeInNotedBeamWindow(benchmark::State& state) {
  App();
  const int lines = static_cast<int>(state.range(0));
  TRunningProgram run;
  const fs::path file = run.dir.path() / "notes.kvw";
  SaveNotedBeam(file, lines);
  run.Window().SetModified(false);
  if (!run.Window().OpenFile(file.string()) || ProjectItems().Count() != 1) {
    state.SkipWithError("the project did not open");
    return;
  }
  Settle();
  // The beam's window, as a click on its line in the project manager brings it up.
  SendToMainWindow(WM_SHOWITEM, 0, 0);
  Settle();
  QMdiSubWindow* sub = run.Window().MdiArea()->activeSubWindow();
  auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  const auto showsNotes = [viewer] {
    const TStrings& shown = viewer->Lines();
    return std::any_of(shown.rbegin(), shown.rend(), [](const std::string& l) {
      return l.find("Last line") != std::string::npos;
    });
  };
  if (!viewer || !showsNotes()) {
    state.SkipWithError("the beam's window does not show its notes");
    return;
  }
  double cpu = 0;
  double wall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QTest::keyClick(viewer, Qt::Key_End, Qt::ControlModifier);
    Settle();
    state.ResumeTiming();
    const TStopwatch watch;
    QTest::keyClick(viewer, Qt::Key_Home, Qt::ControlModifier);
    Settle();
    cpu += watch.Cpu();
    wall += watch.Wall();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["home_cpu_s"] = cpu / runs;
  state.counters["home_wall_s"] = wall / runs;
  state.counters["window_lines"] = static_cast<double>(viewer->Lines().size());
}
BENCHMARK(BM_CtrlHomeInNotedBeamWindow)
    ->Arg(64000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A beam whose note of Lines lines has no empty line, one paragraph on its sheet, saved to File.
void SaveOneParagraphBeam(const fs::path& File, int Lines) {
  SaveNotedBeam(File, Lines);
  ProjectItems().LoadProjectFile(File);
  static_cast<TBeam*>(ProjectItems().ItemAt(0))->Loads().GetNotes() =
      benchsupport::OneParagraphNoteLines(Lines);
  ProjectItems().SaveFile(File);
  ProjectItems().ZapItems();
}

// The beam's window with a one-paragraph note: the wall seconds of opening it (from the request
// that shows it until it has painted), and of each key and of a change of the note (one
// character more on its first line, applied as the beam editor applies it), each until the window
// has painted what the key shows.
void BM_KeysInOneParagraphNoteWindow(benchmark::State& state) {
  App();
  const int lines = static_cast<int>(state.range(0));
  TRunningProgram run;
  const fs::path file = run.dir.path() / "paragraph.kvw";
  SaveOneParagraphBeam(file, lines);
  run.Window().SetModified(false);
  if (!run.Window().OpenFile(file.string()) || ProjectItems().Count() != 1) {
    state.SkipWithError("the project did not open");
    return;
  }
  Settle();
  std::map<std::string, double> wall;
  for (auto _ : state) {
    TStopwatch open;
    SendToMainWindow(WM_SHOWITEM, 0, 0);
    Settle();
    QMdiSubWindow* sub = run.Window().MdiArea()->activeSubWindow();
    auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
    if (!viewer) {
      state.SkipWithError("the beam's window did not come up");
      return;
    }
    viewer->setFocus();
    viewer->DrawingArea()->repaint();
    wall["open_wall_s"] += open.Wall();
    const auto key = [&](const char* name, Qt::Key k, Qt::KeyboardModifiers mods) {
      const TStopwatch watch;
      QTest::keyClick(viewer, k, mods);
      Settle();
      wall[name] += watch.Wall();
    };
    key("ctrl_end_wall_s", Qt::Key_End, Qt::ControlModifier);
    key("page_up_wall_s", Qt::Key_PageUp, Qt::NoModifier);
    key("ctrl_home_wall_s", Qt::Key_Home, Qt::ControlModifier);
    key("page_down_wall_s", Qt::Key_PageDown, Qt::NoModifier);
    const TStopwatch apply;
    TStrings& notes = static_cast<TBeam*>(ProjectItems().ItemAt(0))->Loads().GetNotes();
    notes.front() += "x";
    SendToMainWindow(WM_ITEMCHANGED, 1, 0);
    Settle();
    viewer->DrawingArea()->repaint();
    wall["apply_char_wall_s"] += apply.Wall();
    state.PauseTiming();
    run.Window().CloseAllItemWindows();
    Settle();
    state.ResumeTiming();
  }
  for (const auto& [name, seconds] : wall)
    state.counters[name] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeysInOneParagraphNoteWindow)
    ->Arg(16000)
    ->Arg(64000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
