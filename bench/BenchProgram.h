// What the benchmarks that drive the program share: the application object, the program started
// as main() starts it in folders of its own, waiting for the posted work of a step, and the beam
// whose notes run to many lines.
#pragma once

#include "app/Program.h"
#include "shell/ui/Main.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

namespace benchsupport {

// The one application object of the run, under the offscreen platform unless one is set. Never
// destroyed: the program's own singletons still hold widgets when the statics go.
QApplication& App();

// The program started as main() starts it, in folders of its own.
struct TRunningProgram {
  kvtest::XdgSandbox sandbox;
  kvtest::TempDir dir;
  std::unique_ptr<TProgram> program;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::string oldTmp;

  TRunningProgram();
  ~TRunningProgram();
  TRunningProgram(const TRunningProgram&) = delete;
  TRunningProgram& operator=(const TRunningProgram&) = delete;
  TMainWin& Window() { return program->Window(); }
};

// Runs what the last step posted, as the user waits for the window to answer again.
void Settle();

// One steel beam whose notes are Lines lines of BenchNoteLines, the last one "Last line". Saved to
// File; the project is left empty.
void SaveNotedBeam(const std::filesystem::path& File, int Lines);

} // namespace benchsupport
