// How long the running program's windows stay busy after a user's command on a large project, in
// the program itself (the main window, its project manager and its output windows under the
// offscreen platform): Cut of item 2 pressed in the project manager of a project of 2,000 to
// 20,000 mixed beams, and Ctrl+Home pressed in the output window of a beam whose notes run to
// 64,000 lines. Each is timed from the key or the click until every request it posted has run, as
// the user waits for the window; each must stay well under a second.
#include "MixedBeams.h"
#include "app/Program.h"
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "design/SteelSectionList.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "WindowAnswerBench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the program's own singletons still hold widgets when the statics go.
  static auto* app = new QApplication(argc, argv);
  return *app;
}

// The program started as main() starts it, in folders of its own.
struct TRunningProgram {
  kvtest::XdgSandbox sandbox;
  kvtest::TempDir dir;
  std::unique_ptr<TProgram> program;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::string oldTmp;

  TRunningProgram() {
    // The single-instance guard's socket lives in the temporary folder: keep it to this run.
    oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    program = std::make_unique<TProgram>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    // A project left by an earlier step is dropped unasked.
    QuerySaveChangesHook = [](const std::string&) { return mrNo; };
    program->Start("", {});
    while (!Window().TimerAttached())
      QApplication::processEvents();
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    if (SteelSectionCount() == 0) {
      std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
      LoadSteelDataFile(sections);
    }
  }
  ~TRunningProgram() {
    Window().SetModified(false);
    Window().CloseAllItemWindows();
    ProjectItems().ZapItems();
    dialogs.reset();
    program.reset();
    QuerySaveChangesHook = nullptr;
    if (oldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp.c_str(), 1);
  }
  TRunningProgram(const TRunningProgram&) = delete;
  TRunningProgram& operator=(const TRunningProgram&) = delete;
  TMainWin& Window() { return program->Window(); }
};

// Runs what the last step posted, as the user waits for the window to answer again.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    DispatchPostedMessages();
  }
  QApplication::processEvents();
}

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

// One steel beam whose notes are short paragraphs: five lines, an empty line, and after every
// fourth paragraph a second empty line.
void SaveNotedBeam(const fs::path& file, int lines) {
  ProjectItems().ZapItems();
  auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(whStlBeam));
  b->SetLocation("Noted beam");
  b->Loads().SetSpan(4.5f);
  b->Loads().AddLoad(beamtest::UDL("6"));
  TStrings& notes = b->Loads().GetNotes();
  for (int i = 0; notes.size() < static_cast<std::size_t>(lines); ++i) {
    if (i % 6 == 5) {
      notes.emplace_back();
      if (i % 24 == 23)
        notes.emplace_back();
    } else {
      notes.push_back("Note line " + std::to_string(i) + " of the beam's notes ");
    }
  }
  notes.resize(static_cast<std::size_t>(lines));
  notes.back() = "Last line";
  b->IsNew = false;
  b->SetEdited(true);
  ProjectItems().SaveFile(file);
  ProjectItems().ZapItems();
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

} // namespace
