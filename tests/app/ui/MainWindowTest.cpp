// The main window on the offscreen platform: the project commands with the save-changes question,
// a later start handing its file to the running one, autosave, Tile All and the web-site command.
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/TileLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/QuerySave.h"
#include "shell/ui/SingleInstance.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Answers the next save-changes question by pressing one of its buttons, looking for it every
// 20 ms for at most two seconds.
void PressInQuerySave(const char* Button, int Tries = 100) {
  QTimer::singleShot(20, [Button, Tries] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<TQuerySaveDlg*>(w); dlg && dlg->isVisible()) {
        dlg->findChild<QPushButton*>(Button)->click();
        return;
      }
    if (Tries > 0)
      PressInQuerySave(Button, Tries - 1);
  });
}

} // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<kvtest::TempDir> dir;
  std::unique_ptr<TMainWin> win;
  std::string nextSaveName;
  int serial = 0;

  std::string File(const char* Name) const { return (dir->path() / Name).string(); }

  void AddTextPages(int n) {
    for (int i = 0; i < n; ++i)
      QVERIFY(win->AddItem(PTP) != nullptr);
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    dir = std::make_unique<kvtest::TempDir>();
    MainFileDialogs.Save = [this](const TProjectFileChoice&) { return nextSaveName; };
    MainFileDialogs.Open = [](const TProjectFileChoice&) { return std::string(); };
    win = std::make_unique<TMainWin>(nullptr, QString("TKorvantis7Test%1_%2")
                                                  .arg(QCoreApplication::applicationPid())
                                                  .arg(++serial));
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->show();
    QTRY_VERIFY(win->TimerAttached());
  }

  void cleanup() {
    QuerySaveChangesHook = nullptr;
    win->AutosaveClock().Restart(MonotonicCentiseconds());
    if (win->isVisible()) {
      QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
      win->close();
    }
    win.reset();
    QuerySaveChangesHook = nullptr;
    MainFileDialogs = {};
    ShellClosing = false;
    ShellBusy = false;
    ProjectLoading = false;
    dialogs.reset();
    dir.reset();
    sandbox.reset();
  }

  void saveAsSaveCloseOpenNew() {
    AddTextPages(1);
    QVERIFY(win->Modified());
    nextSaveName = File("first");
    QVERIFY(win->FileSaveAsCmd());
    const std::string first = File("first.kvw");
    QCOMPARE(win->ProjectFile(), first);
    QVERIFY(fs::exists(first));
    QVERIFY(!win->Modified());
    QVERIFY(win->windowTitle().startsWith("Korvantis 7: first.kvw"));

    AddTextPages(1);
    QVERIFY(win->windowTitle().endsWith(" *"));
    QVERIFY(win->FileSaveCmd());
    QVERIFY(!win->Modified());

    // Close with changes: Cancel keeps the project, No drops it.
    AddTextPages(1);
    PressInQuerySave("btnCancel");
    win->FileCloseCmd();
    QCOMPARE(ItemCount(), 3);
    QCOMPARE(win->ProjectFile(), first);
    PressInQuerySave("btnNo");
    win->FileCloseCmd();
    QCOMPARE(ItemCount(), 0);
    QVERIFY(win->ProjectFile().empty());
    QVERIFY(!win->Modified());

    // Open brings back the two saved pages, unmodified and first in the reopen list.
    QVERIFY(win->OpenFile(first));
    QCOMPARE(ItemCount(), 2);
    QCOMPARE(win->ProjectFile(), first);
    QVERIFY(!win->Modified());
    QCOMPARE(RecentFiles.front(), first);
    QVERIFY(!ShellBusy && !ProjectLoading);

    // New asks about unsaved changes (Yes saves them first), then saves the empty project as.
    AddTextPages(1);
    PressInQuerySave("btnYes");
    nextSaveName = File("second.kvw");
    win->FileNewCmd();
    QCOMPARE(ItemCount(), 0);
    QCOMPARE(win->ProjectFile(), File("second.kvw"));
    QVERIFY(fs::exists(File("second.kvw")));
    // The first project was left as last saved: the changes went with the Save As of the Yes.
    QVERIFY(win->OpenFile(first));
    QCOMPARE(ItemCount(), 2);
  }

  void failedSaveAsKeepsTheOldNameAndHistory() {
    AddTextPages(1);
    nextSaveName = File("kept.kvw");
    QVERIFY(win->FileSaveAsCmd());
    const auto history = RecentFiles;
    AddTextPages(1);
    nextSaveName = (dir->path() / "no-such-folder" / "lost.kvw").string();
    QVERIFY(!win->FileSaveAsCmd());
    QCOMPARE(win->ProjectFile(), File("kept.kvw"));
    QVERIFY(RecentFiles == history);
    QVERIFY(win->Modified());
  }

  void openingAnUnreadableFileLeavesAnEmptyProjectAndClearsTheFlags() {
    kvtest::WriteBytes(dir->path() / "junk.kvw", "not a project\r\n");
    AddTextPages(1);
    QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
    QVERIFY(!win->OpenFile(File("junk.kvw")));
    QCOMPARE(ItemCount(), 0);
    QVERIFY(win->ProjectFile().empty());
    QVERIFY(!ShellBusy && !ProjectLoading);
    QVERIFY(win->findChild<QToolBar*>("ToolBar1")->isEnabled());
    QVERIFY(!dialogs->tasks.empty());
    QCOMPARE(dialogs->tasks.back().Text, std::string("This file cannot be read by Korvantis 7"));
  }

  void closeWithFailedSaveKeepsTheProgramAndItsClock() {
    AddTextPages(1);
    nextSaveName = File("gone.kvw");
    QVERIFY(win->FileSaveAsCmd());
    AddTextPages(1);
    // The project's folder goes away (a removed drive), so the save on close fails.
    fs::remove_all(dir->path());
    QuerySaveChangesHook = [](const std::string&) { return int(mrYes); };
    QVERIFY(!win->close());
    fs::create_directories(dir->path());
    QVERIFY(win->isVisible());
    QVERIFY(win->Modified());
    QVERIFY(win->TimerAttached());
    QVERIFY(!ShellClosing);
  }

  void laterStartHandsItsFileToTheRunningInstance() {
    AddTextPages(2);
    nextSaveName = File("handed.kvw");
    QVERIFY(win->FileSaveAsCmd());
    PressInQuerySave("btnNo");
    win->FileCloseCmd();
    QCOMPARE(ItemCount(), 0);

    TSingleInstance later(win->ServerName());
    QVERIFY(later.HandOver({"--some-option", QString::fromStdString(File("handed.kvw"))}, 200));
    QTRY_COMPARE(win->ProjectFile(), File("handed.kvw"));
    QCOMPARE(ItemCount(), 2);
  }

  void autosaveWritesAfterItsIntervalAndAFailureWaitsAFullInterval() {
    AddTextPages(1);
    nextSaveName = File("auto.kvw");
    QVERIFY(win->FileSaveAsCmd());
    SetSettingInteger(cvAutoSave, 1);
    AddTextPages(1);
    const auto before = fs::last_write_time(File("auto.kvw"));
    win->TimerTick();
    QVERIFY(win->Modified()); // a minute has not passed
    QCOMPARE(win->SecondsToAutosave() > 50, true);

    win->AutosaveClock().Restart(MonotonicCentiseconds() - 61 * 100);
    win->TimerTick();
    QVERIFY(!win->Modified());
    QVERIFY(fs::last_write_time(File("auto.kvw")) >= before);
    QCOMPARE(dialogs->flashes.back().Line1, std::string("Project autosaved as"));

    // A failing autosave is not reported as done and does not retry at every tick.
    AddTextPages(1);
    fs::remove_all(dir->path());
    dialogs->flashes.clear();
    win->AutosaveClock().Restart(MonotonicCentiseconds() - 61 * 100);
    win->TimerTick();
    fs::create_directories(dir->path());
    QVERIFY(win->Modified());
    QVERIFY(win->SecondsToAutosave() > 50);
    for (const auto& f : dialogs->flashes)
      QVERIFY(f.Line1 != "Project autosaved as");
  }

  void tileAllLaysOutTheBatchAsComputed() {
    SetSettingInteger(cvTileCount, 8);
    AddTextPages(3);
    const TMainGeometry g = win->Geometry();
    const int w = g.ClientWidth - 8, h = g.ClientHeight - 4;
    const auto bounds = [this](int i) {
      return win->SubWindowWithTag(ProjectItems().ItemAt(i)->WinNo())->geometry();
    };
    win->TileAllCmd();
    TTileState state;
    auto expected = TileRects(3, w, h, false, state);
    for (int i = 0; i < 3; ++i) {
      const TRect& r = expected[static_cast<std::size_t>(i)];
      QCOMPARE(bounds(i), QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    }
    // Again within 10 s: side by side.
    win->TileAllCmd();
    expected = TileRects(3, w, h, true, state);
    QCOMPARE(expected[1].Left, w / 3);
    for (int i = 0; i < 3; ++i) {
      const TRect& r = expected[static_cast<std::size_t>(i)];
      QCOMPARE(bounds(i), QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    }
    QVERIFY(!ShellBusy);
    QVERIFY(win->Action("actTileAll")->isEnabled());
  }

  void webSiteCommandOpensOnlyWebAddresses() {
    const std::size_t asked = dialogs->messages.size();
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", ""}) {
      SetSettingText(cvWebSite, bad);
      win->WebSiteCmd();
    }
    QVERIFY(dialogs->webSites.empty());
    QCOMPARE(dialogs->messages.size() - asked, std::size_t(4));
    SetSettingText(cvWebSite, "https://example.org/korvantis");
    win->WebSiteCmd();
    QCOMPARE(dialogs->webSites.size(), std::size_t(1));
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
