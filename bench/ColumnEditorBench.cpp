// Speed of the column and post editors on an item with n loads, in the running program: opening
// the project, opening each editor (its grid filled, shown and activated) and the editor coming
// back to the front (the grid refilled from an item that did not change). Each must stay well
// under a second at 121,000 loads and grow with n, not with n squared.
#include "ManyLoadsProject.h"
#include "app/Program.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "ColumnEditorBench";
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
  TMainWin& Window() { return program->Window(); }
};

// The project with n loads on its column and its post (or on its column alone), closed again.
fs::path WriteProject(const fs::path& Folder, int n, bool WithPost = true) {
  const fs::path file = Folder / "many-loads.kvw";
  kvbench::SaveManyLoadsProject(file, n, WithPost);
  ProjectItems().ZapItems();
  return file;
}

// Waits until the posted work of the last step is done, as the user would wait for the window.
void Settle() {
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
}

QDialog* OpenDialog(unsigned Request) {
  return qobject_cast<QDialog*>(reinterpret_cast<QWidget*>(SendToMainWindow(Request, 0, 0)));
}

void OpenProject(benchmark::State& state, bool WithPost) {
  App();
  const int n = static_cast<int>(state.range(0));
  TRunningProgram run;
  const fs::path file = WriteProject(run.dir.path(), n, WithPost);
  run.Window().SetModified(false);
  for (auto _ : state) {
    if (!run.Window().OpenFile(file.string()) || ProjectItems().Count() != (WithPost ? 2 : 1))
      state.SkipWithError("project did not open whole");
    Settle();
    state.PauseTiming();
    run.Window().SetModified(false);
    run.Window().CloseAllItemWindows();
    ProjectItems().ZapItems();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}

void BM_OpenProjectWithManyColumnLoads(benchmark::State& state) {
  OpenProject(state, true);
}

// The column alone: one member of n loads.
void BM_OpenProjectWithOneManyLoadColumn(benchmark::State& state) {
  OpenProject(state, false);
}

// Opens the editor of item Id (found by Request), then brings it back to the front as the user
// does after working in another window.
void BenchEditor(benchmark::State& state, int Id, unsigned Request) {
  App();
  const int n = static_cast<int>(state.range(0));
  TRunningProgram run;
  const fs::path file = WriteProject(run.dir.path(), n);
  run.Window().SetModified(false);
  if (!run.Window().OpenFile(file.string())) {
    state.SkipWithError("project did not open");
    return;
  }
  Settle();
  for (auto _ : state) {
    ItemId(Id)->Edit();
    Settle();
    QDialog* editor = OpenDialog(Request);
    if (!editor) {
      state.SkipWithError("editor did not open");
      break;
    }
    // Back to the front after the main window had it.
    QApplication::setActiveWindow(&run.Window());
    Settle();
    QApplication::setActiveWindow(editor);
    Settle();
    state.PauseTiming();
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
}

void BM_OpenColumnEditorWithManyLoads(benchmark::State& state) {
  BenchEditor(state, 1, WM_GETCOLUMNEDITDLG);
}

void BM_OpenPostEditorWithManyLoads(benchmark::State& state) {
  BenchEditor(state, 2, WM_GETPOSTEDITDLG);
}

BENCHMARK(BM_OpenProjectWithManyColumnLoads)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(121000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_OpenProjectWithOneManyLoadColumn)
    ->Arg(32000)
    ->Arg(121000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_OpenColumnEditorWithManyLoads)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(121000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_OpenPostEditorWithManyLoads)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(121000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
