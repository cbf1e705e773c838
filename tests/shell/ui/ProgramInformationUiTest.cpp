// The Information command's window on the real main window: one window however often it runs,
// holding the report with this build's version and the folders in use.
#include "foundation/Config.h"
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/Brand.h"
#include "shell/ProgInfo.h"
#include "shell/ViewerContent.h"
#include "shell/ui/Main.h"
#include "shell/ui/ProgramInformation.h"
#include "shell/ui/Viewer.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <algorithm>
#include <memory>

// Runs the command against a real main window that init builds anew inside its own sandbox, then
// reads the report back through the main window's list of lines for that item window.
class ProgramInformationUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  // Declared last and so destroyed first: the window goes while the scripted dialogs and the
  // sandbox still exist. cleanup keeps the same order.
  std::unique_ptr<TMainWin> win;

  int InfoWindows() const {
    int n = 0;
    // Item windows holding some other widget make the cast null and are passed over.
    for (QMdiSubWindow* w : win->MdiArea()->subWindowList())
      if (auto* v = qobject_cast<TViewer*>(w->widget()); v && v->Tag() == ProgramInfoWinNo)
        ++n;
    return n;
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    // Comes after the sandbox is made, so that folders are worked out again inside it and not
    // taken from an earlier lookup.
    ClearFolderCache();
    InitIniLocations();
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
    // The process id keeps the names of two test runs going on at once apart.
    win = std::make_unique<TMainWin>(
        nullptr, QString("TKorvantis7InfoTest%1").arg(QCoreApplication::applicationPid()));
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->show();
    QTRY_VERIFY(win->TimerAttached());
  }
  void cleanup() {
    // Answers No to any question about saving, so that close() does not wait for a user; the hook
    // is removed once the window has closed.
    QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
    win->close();
    QuerySaveChangesHook = nullptr;
    win.reset();
    dialogs.reset();
    sandbox.reset();
  }

  void reportHoldsTheVersionAndTheFolders() {
    SetSettingText(cvPrjDir, "/srv/projects");
    SetSettingText(cvPDFDir, "/srv/pdf");
    QAction* info = win->Action("actInformation");
    QVERIFY(info->isEnabled());
    info->trigger();
    // Changed between the two runs, so that only a report built again by the second one can name
    // projects2.
    SetSettingText(cvPrjDir, "/srv/projects2");
    info->trigger();
    QCOMPARE(InfoWindows(), 1);
    QMdiSubWindow* sub = win->SubWindowWithTag(ProgramInfoWinNo);
    QVERIFY(sub);
    QCOMPARE(sub->windowTitle(), QString("Program information"));
    auto* viewer = qobject_cast<TViewer*>(sub->widget());
    QCOMPARE(int(viewer->Content), int(vcReport));
    const TStrings lines = win->ViewerLines(reinterpret_cast<std::intptr_t>(sub));
    const auto has = [&lines](const std::string& l) {
      return std::find(lines.begin(), lines.end(), l) != lines.end();
    };
    QVERIFY(!Brand.VerStr.empty());
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      // rfind with position 0 tests the start of the line only; what follows the bracket is left
      // open.
      return l.rfind("Korvantis 7 release " + Brand.VerStr + " (", 0) == 0;
    }));
    QVERIFY(has("<!>Project file folder:<!>/srv/projects2")); // the newer report
    QVERIFY(has("<!>PDF file folder:<!>/srv/pdf"));
    QVERIFY(has("<!>  Current user settings:<!>" + UserIniFileName()));
    // Either wording of the screen line will do, as which one appears is not fixed here.
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("Screen resolution: ", 0) == 0 ||
             l.rfind("Current monitor resolution: ", 0) == 0;
    }));
  }
};

QTEST_MAIN(ProgramInformationUiTest)
#include "ProgramInformationUiTest.moc"
