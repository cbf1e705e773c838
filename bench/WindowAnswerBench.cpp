// How long the running program's windows stay busy after a user's command on a large project, in
// the program itself (the main window, its project manager and its output windows under the
// offscreen platform): Cut of item 2 pressed in the project manager of a project of 2,000 to
// 20,000 mixed beams (also with every beam from the third on taking a reaction of item 1, so that
// every later beam renumbers a reference), and Ctrl+Home pressed in the output window of a beam
// whose notes run to 64,000 lines, and the keys and a changed note in the window of a beam whose
// note of 16,000 or 64,000 lines has no empty line (one paragraph). Each is timed from the key or
// the click until every request it posted has run, as the user waits for the window; each must stay
// well under a second. A step whose answer is wrong (the project, its list or the window not as the
// command leaves them) ends its benchmark with an error instead of a time.
#include "BenchNotes.h"
#include "BenchProgram.h"
#include "MixedBeams.h"
#include "beam/BeamTestSupport.h"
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
#include <QScrollBar>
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

// Every load of the beam at list position i that names another item, in its order.
std::string ReferencesOf(int i) {
  auto* beam = dynamic_cast<TBeam*>(ProjectItems().ItemAt(i));
  std::string all;
  if (beam)
    for (int l = 0; l < beam->Loads().Count(); ++l)
      if (const std::string xp = beam->Loads().GetLoad1XP(l); xp.starts_with("#"))
        all += xp + " ";
  return all;
}

// What the project and its list must hold after item 2 of n was cut: n - 1 items numbered by their
// places, the list showing each item's line, the beams that named item 1 still naming it, and those
// that named a later beam naming it by its new number. Empty when all holds, else what does not.
std::string CutAnswerFault(THintList& list, int n, bool refersToItem1) {
  if (ProjectItems().Count() != n - 1 || list.count() != n - 1)
    return "the cut did not reach the project and its list";
  for (int i = 0; i < n - 1; ++i) {
    TBaseItem& item = *ProjectItems().ItemAt(i);
    if (item.Id() != i + 1 || list.item(i)->text().toStdString() != item.PrjMgrLine())
      return "item " + std::to_string(i + 1) + " is not numbered or listed as its place";
  }
  // Mixed beam i (from 0) with i % 6 == 3 took R1 of the beam before it; after the cut of item 2
  // it stands at i - 1 and names the beam before it there.
  for (int i = 2; i < n - 1; ++i) {
    std::string expected = (i + 1) % 6 == 3 ? "#" + std::to_string(i) + "R1 " : "";
    if (refersToItem1)
      expected += "#1R2 ";
    // The loads keep their order within a kind: the beam's own reference, then item 1's.
    const std::string found = ReferencesOf(i);
    if (found != expected)
      return "item " + std::to_string(i + 1) + " names \"" + found + "\", not \"" + expected + "\"";
  }
  return {};
}

// Cut of item 2 in a project of range(0) mixed beams; with range(1) set every beam from the third
// on takes R2 of item 1 besides.
void BM_CutItem2InProjectManager(benchmark::State& state) {
  App();
  const int n = static_cast<int>(state.range(0));
  const bool refersToItem1 = state.range(1) != 0;
  TRunningProgram run;
  const fs::path file = run.dir.path() / "beams.kvw";
  kvtest::AddMixedBeams(
      {.Count = n, .SpanPeriod = 7, .BroughtForwardEvery = 6, .BroughtForwardAt = 3});
  if (refersToItem1)
    for (int i = 2; i < n; ++i)
      static_cast<TBeam*>(ProjectItems().ItemAt(i))
          ->Loads()
          .AddLoad(beamtest::Rec('P', duTotal, "#1R2", "0.5"));
  ProjectItems().SaveFile(file);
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
    if (const std::string fault = CutAnswerFault(*list, n, refersToItem1); !fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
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
    ->Args({2000, 0})
    ->Args({8000, 0})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Empty when the window's vertical bar stands where the key leaves it: at the top (Top), showing
// the text's last lines (Bottom: the end key brings the last line into the window, within one
// window's height of the bar's end), or strictly inside the range (neither); else what is wrong,
// named after Key.
enum class TBarAt { Top, Bottom, Inside };
std::string BarFault(const TViewer& viewer, const char* Key, TBarAt at) {
  const QScrollBar& bar = *viewer.VertBar();
  const int window = viewer.DrawingArea()->height();
  const bool ok =
      bar.maximum() > bar.minimum() &&
      (at == TBarAt::Top      ? bar.value() == bar.minimum()
       : at == TBarAt::Bottom ? bar.value() > bar.minimum() && bar.value() >= bar.maximum() - window
                              : bar.value() > bar.minimum() && bar.value() < bar.maximum());
  if (ok)
    return {};
  return std::string(Key) + " left the window at " + std::to_string(bar.value()) + " of " +
         std::to_string(bar.minimum()) + " to " + std::to_string(bar.maximum()) + ", " +
         std::to_string(window) + " high";
}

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
    if (const std::string fault = BarFault(*viewer, "Ctrl+End", TBarAt::Bottom); !fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
    state.ResumeTiming();
    const TStopwatch watch;
    QTest::keyClick(viewer, Qt::Key_Home, Qt::ControlModifier);
    Settle();
    cpu += watch.Cpu();
    wall += watch.Wall();
    if (const std::string fault = BarFault(*viewer, "Ctrl+Home", TBarAt::Top); !fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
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
    std::string fault;
    const auto key = [&](const char* name, Qt::Key k, Qt::KeyboardModifiers mods, TBarAt at) {
      const TStopwatch watch;
      QTest::keyClick(viewer, k, mods);
      Settle();
      wall[name] += watch.Wall();
      if (fault.empty())
        fault = BarFault(*viewer, name, at);
    };
    key("ctrl_end_wall_s", Qt::Key_End, Qt::ControlModifier, TBarAt::Bottom);
    key("page_up_wall_s", Qt::Key_PageUp, Qt::NoModifier, TBarAt::Inside);
    key("ctrl_home_wall_s", Qt::Key_Home, Qt::ControlModifier, TBarAt::Top);
    key("page_down_wall_s", Qt::Key_PageDown, Qt::NoModifier, TBarAt::Inside);
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
    const TStopwatch apply;
    TStrings& notes = static_cast<TBeam*>(ProjectItems().ItemAt(0))->Loads().GetNotes();
    notes.front() += "x";
    SendToMainWindow(WM_ITEMCHANGED, 1, 0);
    Settle();
    viewer->DrawingArea()->repaint();
    wall["apply_char_wall_s"] += apply.Wall();
    // The window shows the changed note.
    const std::string changed = notes.front().substr(notes.front().find_last_of(' ') + 1);
    if (std::none_of(
            viewer->Lines().begin(), viewer->Lines().end(),
            [&changed](const std::string& l) { return l.find(changed) != std::string::npos; })) {
      state.SkipWithError("the window does not show the changed note");
      return;
    }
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
