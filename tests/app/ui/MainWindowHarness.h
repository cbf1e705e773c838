// A main window built alone, without the program around it, with the core installed, inside a
// sandbox of its own folders, for the Qt tests of one kind of window; stopping it closes its
// windows, empties the project and puts the shell's flags back.
#pragma once

#include "core/InstallCore.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QCoreApplication>
#include <QtTest>
#include <memory>

namespace kvtest {

class MainWindowHarness {
public:
  // Builds and shows the window, named Name and this process, with autosave and the exit
  // question off.
  void Start(const QString& Name) {
    sandbox = std::make_unique<XdgSandbox>();
    dialogs = std::make_unique<ScriptedDialogs>();
    dir = std::make_unique<TempDir>();
    InitIniLocations();
    InstallCore();
    win = std::make_unique<TMainWin>(nullptr,
                                     Name + QString::number(QCoreApplication::applicationPid()));
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->show();
    QTRY_VERIFY(win->TimerAttached());
  }

  void Stop() {
    win->CloseAllItemWindows();
    ProjectItems().ZapItems();
    win.reset();
    ShellClosing = false;
    ShellBusy = false;
    ProjectLoading = false;
    dir.reset();
    dialogs.reset();
    sandbox.reset();
  }

  std::unique_ptr<XdgSandbox> sandbox;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<TMainWin> win;
};

} // namespace kvtest
