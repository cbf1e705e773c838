// The program started as main() starts it, inside a sandbox of its own folders and temporary
// folder, for the Qt tests that drive it through its windows; stopping it closes its windows,
// empties the project and puts the shell's flags and the temporary folder back.
#pragma once

#include "app/Program.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "support/OpenDemo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kvtest {

class ProgramHarness {
public:
  // Starts the program with no project, autosave and the exit question off, and the
  // demonstration steel sections loaded when the start found none. BeforeStart runs once the
  // dialog service is in place, before the program starts (to answer the start-up's questions).
  // BeforeProgram runs in the fresh sandbox before the program is made and reads its settings
  // (to place the files it reads).
  void Start(const std::function<void()>& BeforeStart = {},
             const std::function<void()>& BeforeProgram = {}) {
    sandbox = std::make_unique<XdgSandbox>();
    dir = std::make_unique<TempDir>();
    // The single-instance guard's socket lives in the temporary folder: keep it to this test.
    oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", dir->path().c_str(), 1);
    if (BeforeProgram)
      BeforeProgram();
    program = std::make_unique<TProgram>();
    dialogs = std::make_unique<ScriptedDialogs>();
    if (BeforeStart)
      BeforeStart();
    program->Start("", {});
    QTRY_VERIFY(Win().TimerAttached());
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    if (SteelSectionCount() == 0) {
      std::string sections = TestDataPath("../../resources/HXDemoSteel.dta").string();
      LoadSteelDataFile(sections);
    }
  }

  void Stop() {
    if (program) {
      Win().SetModified(false);
      Win().CloseAllItemWindows();
    }
    ProjectItems().ZapItems();
    dialogs.reset();
    program.reset();
    ShellClosing = false;
    ShellBusy = false;
    ProjectLoading = false;
    if (oldTmp.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp.c_str(), 1);
    dir.reset();
    sandbox.reset();
  }

  TMainWin& Win() { return program->Window(); }

  // The demonstration project copied into the test's folder and opened (OpenDemo.h); the copy, or
  // an empty path once the failure is recorded.
  [[nodiscard]] std::filesystem::path OpenDemo(TDemoWindow Window = TDemoWindow::AsOpened) {
    return kvtest::OpenDemo(Win(), dir->path(), Window);
  }

  std::unique_ptr<XdgSandbox> sandbox;
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<TProgram> program;
  std::unique_ptr<ScriptedDialogs> dialogs;

private:
  std::string oldTmp;
};

} // namespace kvtest
