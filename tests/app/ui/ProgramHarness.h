// The program started as main() starts it, inside a sandbox of its own folders and temporary
// folder, for the Qt tests that drive it through its windows; stopping it closes its windows,
// empties the project and puts the shell's flags and the temporary folder back.
#pragma once

#include "app/Program.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "support/OpenDemo.h"
#include "support/ScriptedDialogs.h"
#include "support/SessionLocale.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
    // A test whose set-up failed has not been cleaned up: its program goes first, so that no
    // service of it outlives it in the next one.
    if (program)
      Stop();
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

  // Starts the program in a user's session of the locale Locale ("C", "de_DE.UTF-8"); false, with
  // nothing started, when the machine has no such locale. Stop puts the test's own locale back.
  [[nodiscard]] bool StartUnder(const char* Locale) {
    if (!LocaleAvailable(Locale))
      return false;
    startLocale.emplace();
    Start({}, [Locale] { UseSessionLocale(Locale); });
    return true;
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
    if (startLocale) {
      startLocale->Restore();
      startLocale.reset();
      InstallScreenNumberFormat();
    }
  }

  TMainWin& Win() { return program->Window(); }

  // The demonstration project copied into the test's folder and opened (OpenDemo.h); the copy, or
  // an empty path once the failure is recorded.
  [[nodiscard]] std::filesystem::path OpenDemo(TDemoWindow Window = TDemoWindow::AsOpened) {
    return kvtest::OpenDemo(Win(), dir->path(), Window);
  }

  // A project opened as the user opens one: Ctrl+O in the active main window, File chosen in the
  // open dialog. False when the program did not take it as its project.
  [[nodiscard]] bool OpenByKeys(const std::filesystem::path& File) {
    const std::string name = File.string();
    MainFileDialogs.Open = [name](const TProjectFileChoice&) { return name; };
    Win().activateWindow();
    const bool active = QTest::qWaitForWindowActive(&Win());
    if (active)
      QTest::keyClick(KeyTarget(), Qt::Key_O, Qt::ControlModifier);
    MainFileDialogs.Open = {};
    const bool settled = QTest::qWaitFor([] { return PostedMessageCount() == 0; });
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return active && settled && Win().ProjectFile() == name;
  }

  // A command of the main menus chosen by its letters, as the user chooses it from the keyboard:
  // Alt with the menu's letter in the active main window, then the command's letter typed into
  // the menu. False when the menu did not open. A command that opens a modal dialog returns when
  // the dialog is closed.
  [[nodiscard]] bool MenuKeys(const char* MenuName, Qt::Key Menu, Qt::Key Command) {
    auto* menu = Win().menuBar()->findChild<QMenu*>(MenuName);
    Win().activateWindow();
    if (menu == nullptr || !QTest::qWaitForWindowActive(&Win()))
      return false;
    QTest::keyClick(KeyTarget(), Menu, Qt::AltModifier);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
      return false;
    QTest::keyClick(menu, Command);
    return true;
  }

  // Where the keyboard's keys go: the focused widget, else the active window, else the main one.
  QWidget* KeyTarget() {
    if (QWidget* w = QApplication::focusWidget(); w && w->isVisible())
      return w;
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible())
      return w;
    return &Win();
  }

  std::unique_ptr<XdgSandbox> sandbox;
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<TProgram> program;
  std::unique_ptr<ScriptedDialogs> dialogs;

private:
  std::string oldTmp;
  std::optional<StartLocale> startLocale;
};

} // namespace kvtest
