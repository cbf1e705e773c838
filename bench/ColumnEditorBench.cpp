// Speed of the column and post editors on an item with n loads, in the running program: opening
// the project, opening each editor (its grid filled, shown and activated) and the editor coming
// back to the front (the grid refilled from an item that did not change). Each must stay well
// under a second at 121,000 loads and grow with n, not with n squared.
#include "BenchProgram.h"
#include "ManyLoadsProject.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using benchsupport::App;
using benchsupport::Settle;
using benchsupport::TRunningProgram;

// The project with n loads on its column and its post (or on its column alone), closed again.
fs::path WriteProject(const fs::path& Folder, int n, bool WithPost = true) {
  const fs::path file = Folder / "many-loads.kvw";
  kvbench::SaveManyLoadsProject(file, n, WithPost);
  ProjectItems().ZapItems();
  return file;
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
