// The main window on the offscreen platform: the project commands with the save-changes question,
// a later start handing its file to the running one, autosave, Tile All and the web-site command,
// and what start-up, activation and closing set up, read, save and free.
#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "platform/Paths.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "projects/ui/ProjectInfo.h"
#include "shell/AdvHeading.h"
#include "shell/TileLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/QuerySave.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/StatusBar.h"
#include "support/QtWhenShown.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A local socket of the system's own, connected to Name; -1 when it cannot be.
int ConnectRaw(const std::string& Name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un at{};
  at.sun_family = AF_UNIX;
  Name.copy(at.sun_path, sizeof at.sun_path - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    if (fd >= 0)
      close(fd);
    return -1;
  }
  return fd;
}

// A child process running as the user "nobody" (the test must run as root), which runs Steps
// with the write end of a pipe and ends; its report is what it wrote there.
struct TOtherUser {
  pid_t Pid = -1;
  int Report = -1;
  template <class F> explicit TOtherUser(F Steps) {
    int p[2];
    if (pipe(p) != 0)
      return;
    Pid = fork();
    if (Pid == 0) {
      close(p[0]);
      alarm(20);
      if (setgid(65534) != 0 || setuid(65534) != 0)
        _exit(2);
      Steps(p[1]);
      _exit(0);
    }
    close(p[1]);
    Report = p[0];
  }
  // Whether the child has written or ended (its pipe has something to read, or is closed).
  bool Answered() const {
    pollfd p{Report, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }
  // The next line the child wrote.
  std::string Read() {
    std::string line;
    char c;
    while (read(Report, &c, 1) == 1 && c != '\n')
      line += c;
    return line;
  }
  ~TOtherUser() {
    if (Report >= 0)
      close(Report);
    if (Pid > 0)
      waitpid(Pid, nullptr, 0);
  }
};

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

  // Creates the main window as the program does and shows it; Show false leaves it hidden.
  void Start(bool Show = true) {
    win = std::make_unique<TMainWin>(
        nullptr,
        QString("TKorvantis7Test%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial));
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    if (Show) {
      win->show();
      QTRY_VERIFY(win->TimerAttached());
    }
  }

  // Closes the window without questions, which saves the settings and frees the shared data.
  void Stop() {
    win->AutosaveClock().Restart(MonotonicCentiseconds());
    if (win->isVisible()) {
      QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
      win->close();
      QuerySaveChangesHook = nullptr;
    }
    win.reset();
  }

  std::string UserIni(const std::string& Section, const std::string& Key) const {
    return TQRAIniFile(UserIniFileName()).ReadString(Section, Key, "<none>");
  }

  void AddTextPages(int n) {
    for (int i = 0; i < n; ++i)
      QVERIFY(win->AddItem(PTP) != nullptr);
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    dir = std::make_unique<kvtest::TempDir>();
    // A fresh install: the folders and INI files in the sandbox, the start values of the store.
    ClearFolderCache();
    InitIniLocations();
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
    RecentFiles.clear();
    UsageCount = 0;
    MainFileDialogs.Save = [this](const TProjectFileChoice&) { return nextSaveName; };
    // New runs the project details dialog: these tests confirm the details as they are (Cancel
    // would end New).
    ProjectDetailsHook = [](TPRJInfo&, std::vector<std::string>&, std::string&) {
      return int(QDialog::Accepted);
    };
    MainFileDialogs.Open = [](const TProjectFileChoice&) { return std::string(); };
    Start();
  }

  void cleanup() {
    QuerySaveChangesHook = nullptr;
    if (win)
      Stop();
    QuerySaveChangesHook = nullptr;
    MainFileDialogs = {};
    ProjectDetailsHook = nullptr;
    MainServices = {};
    SetFixedProjectClock("", "", "");
    ShellClosing = false;
    ShellBusy = false;
    ProjectLoading = false;
    dialogs.reset();
    dir.reset();
    sandbox.reset();
    MasterIniName.clear();
    UserIniName.clear();
    ClearFolderCache();
  }

  // The splash is a window of its own; a program that ends within its few seconds must not leave
  // it behind.
  void theSplashGoesWithTheMainWindow() {
    const auto splash = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "TSplashScreen")
          return w;
      return static_cast<QWidget*>(nullptr);
    };
    QTRY_VERIFY(splash() != nullptr);
    Stop();
    QVERIFY(splash() == nullptr);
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
    // A new project name is written after a colon with a blank each side.
    QCOMPARE(win->windowTitle(), QString("Korvantis 7 : first.kvw"));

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
    // Saved, so Close asks nothing (a press waiting for a question would hit the next test's).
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

  void aFreshInstallStartsWithFontsScreenSizeAndWebSiteAndSavesThem() {
    // The window's rectangle comes from the screen it is on (the offscreen screen, not a guess).
    const QSize screen = win->screen()->geometry().size();
    QCOMPARE(SettingInteger(cvMainWidth), screen.width() - 100);
    QCOMPARE(SettingInteger(cvMainHeight), screen.height() - 100);
    // Without the screen's font list the fallback face is chosen; nothing is left empty.
    const std::string normal = FontToText(TFont{"Arial", 10});
    QCOMPARE(SettingFontText(cvFontNormal), normal);
    QCOMPARE(SettingFontText(cvFontNote), FontToText(TFont{"Arial", 9, false, true}));
    QVERIFY(!SettingFontText(cvFontDialog).empty());
    QCOMPARE(PrintFontTable[0][3].Size, 10);
    QCOMPARE(PrintFontTable[2][3].Size, 9);
    QCOMPARE(SettingText(cvWebSite), std::string(MakerWebSite));
    // Printed pages without a printer go below the user's own documents folder.
    QCOMPARE(SettingText(cvPDFDir),
             AddTrailingBackslash(JoinPath(XdgDocumentsFolder(), "Tessaline/Korvantis PDFs")));
    QVERIFY(std::filesystem::is_directory(SettingText(cvPDFDir)));
    win->WebSiteCmd();
    QCOMPARE(dialogs->webSites, std::vector<std::string>{MakerWebSite});

    Stop();
    QCOMPARE(UserIni("Korvantis 7", "Normal font"), normal);
    QCOMPARE(UserIni("Korvantis 7", "Section font"), FontToText(TFont{"Arial", 10, true}));
    QCOMPARE(UserIni("Korvantis 7", "Web site"), std::string(MakerWebSite));
    // Closing freed the print fonts.
    QVERIFY(BaseFontFace().empty());
  }

  void aSavedPlaceholderWebSiteGivesWayToTheHomePage() {
    Stop();
    kvtest::WriteBytes(UserIniFileName(), "[Korvantis 7]\r\nWeb site=0\r\n");
    Start();
    QCOMPARE(SettingText(cvWebSite), std::string(ProductHomePage));
  }

  void headingSettingsAreReadMigratedAndWrittenBack() {
    Stop();
    std::vector<std::string> lines;
    FillDefaultHeading(lines);
    std::string svg;
    for (const std::string& l : lines)
      svg += l + "\r\n";
    const std::string mine = File("Mine.svg");
    kvtest::WriteBytes(mine, svg);
    // An older heading described in the file, no copy allocations yet: it is migrated.
    kvtest::WriteBytes(UserIniFileName(), "[Korvantis 7]\r\nPageHeading=" + mine +
                                              "\r\n[SVG headings]\r\nOther=" + File("Other.svg") +
                                              "\r\n[Headings]\r\nOld=1\r\n[H_Old]\r\n"
                                              "Font 1=Arial,10,B,0\r\nA1=0,Old firm\r\n");
    Start();
    QCOMPARE(DefaultHeading().FileName, mine);
    QCOMPARE(DefaultHeading().Items.size(), lines.size() - 2); // the svg and closing lines
    QCOMPARE(HeadingFolderWithSlash(), dir->path().string() + "/");
    QCOMPARE(HeadingTable["Other"], File("Other.svg"));
    const std::string old = HeadingTable["Old"];
    QVERIFY(fs::is_regular_file(old));
    TAdvHeading migrated;
    migrated.ReadFromSVGFile(old);
    QVERIFY(!migrated.Items.empty());
    QCOMPARE(migrated.Items.front()->Data.Caption, std::string("Old firm"));
    QVERIFY(std::any_of(dialogs->tasks.begin(), dialogs->tasks.end(), [](const auto& t) {
      return t.Text == "Existing page headings are being migrated to new SVG format";
    }));

    Stop();
    QCOMPARE(UserIni("Korvantis 7", "PageHeading"), mine);
    QCOMPARE(UserIni("SVG headings", "Old"), old);
    QCOMPARE(UserIni("SVG headings", "Other"), File("Other.svg"));
    QCOMPARE(UserIni("SVG headings", "Mine"), mine);
    QVERIFY(TQRAIniFile(UserIniFileName()).SectionExists("Copy allocations"));
    // Closing freed the names.
    QVERIFY(HeadingTable.empty());
  }

  // Linux file names differ by letter case, so the list keeps such names apart.
  void theReopenListIsKeptWithoutInitialsAndKeepsNamesThatDifferInCase() {
    QVERIFY(ConfigShared.UserInitials.empty());
    for (const char* name : {"Case.kvw", "case.kvw"}) {
      AddTextPages(1);
      nextSaveName = File(name);
      QVERIFY(win->FileSaveAsCmd());
    }
    QVERIFY(win->OpenFile(File("Case.kvw")));
    QCOMPARE(RecentFiles, (std::vector<std::string>{File("Case.kvw"), File("case.kvw")}));
    QVERIFY(win->findChild<QAction*>("actReopen2") != nullptr);

    Stop();
    QCOMPARE(UserIni("User_", "KVFile1"), File("Case.kvw"));
    QCOMPARE(UserIni("User_", "KVFile2"), File("case.kvw"));
    Start();
    QCOMPARE(RecentFiles, (std::vector<std::string>{File("Case.kvw"), File("case.kvw")}));

    // Initials that change before the start-up setup bring that user's own list.
    Stop();
    TQRAIniFile ini(UserIniFileName());
    ini.SaveInteger("User_CD", "History", 12);
    ini.SaveString("User_CD", "KVFile1", File("theirs.kvw"));
    ini.Commit();
    Start(false);
    ConfigShared.UserInitials = "CD";
    win->show();
    QTRY_VERIFY(win->TimerAttached());
    QCOMPARE(RecentFiles, std::vector<std::string>{File("theirs.kvw")});
    QCOMPARE(win->findChild<QAction*>("actReopen1")->toolTip().toStdString(), File("theirs.kvw"));
  }

  // Linux file names differ by letter case: Save As to a name that differs only in case writes
  // another file and asks, as for any other name, whether the project takes that name.
  void saveAsToANameDifferingOnlyInCaseIsAnotherFile() {
    AddTextPages(1);
    nextSaveName = File("Job.kvw");
    QVERIFY(win->FileSaveAsCmd());
    const std::string firstSave = kvtest::ReadBytes(File("Job.kvw"));
    AddTextPages(1);

    // No: the copy is written, the project keeps its name and its changes.
    dialogs->tasks.clear();
    dialogs->Answer(mrNo);
    nextSaveName = File("job.kvw");
    QVERIFY(win->FileSaveAsCmd());
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
    QCOMPARE(dialogs->tasks.front().Title, std::string("Change project name?"));
    QCOMPARE(dialogs->tasks.front().Text, "Change project name to " + File("job.kvw"));
    QCOMPARE(win->ProjectFile(), File("Job.kvw"));
    QVERIFY(win->Modified());
    QCOMPARE(kvtest::ReadBytes(File("Job.kvw")), firstSave);
    QVERIFY(kvtest::ReadBytes(File("job.kvw")) != firstSave);

    // Yes (to replacing the copy, then to the name): the project takes the other name.
    dialogs->Answer(mrYes);
    dialogs->Answer(mrYes);
    QVERIFY(win->FileSaveAsCmd());
    QCOMPARE(dialogs->tasks.size(), std::size_t{3});
    QCOMPARE(dialogs->tasks[1].Title, std::string("Replace existing file?"));
    QCOMPARE(dialogs->tasks[2].Title, std::string("Change project name?"));
    QCOMPARE(win->ProjectFile(), File("job.kvw"));
    QVERIFY(!win->Modified());

    // The very same name is no rename: only the replacing is asked.
    QVERIFY(win->FileSaveAsCmd());
    QCOMPARE(dialogs->tasks.size(), std::size_t{4});
    QCOMPARE(dialogs->tasks[3].Title, std::string("Replace existing file?"));
    QCOMPARE(win->ProjectFile(), File("job.kvw"));
  }

  void newAndCloseResetTheDefaultDesignDataAndClosingFreesIt() {
    int resets = 0, frees = 0;
    MainServices.ResetDefaultDesignData = [&resets] { ++resets; };
    MainServices.FreeDefaultDesignData = [&frees] { ++frees; };
    QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
    AddTextPages(1);
    win->FileCloseCmd();
    QCOMPARE(resets, 1);
    nextSaveName = File("new.kvw");
    win->FileNewCmd();
    QCOMPARE(resets, 2);
    // A close that the user cancels keeps the project and its settings.
    AddTextPages(1);
    QuerySaveChangesHook = [](const std::string&) { return int(mrCancel); };
    win->FileCloseCmd();
    QCOMPARE(ItemCount(), 1);
    QCOMPARE(resets, 2);
    QCOMPARE(frees, 0);
    Stop();
    QCOMPARE(frees, 1);
  }

  void aLaterActivationWritesTodaysDate() {
    auto* bar = win->findChild<TMainStatusBar*>("StatusBar1");
    QCOMPARE(bar->PanelText(5).toStdString(), " " + TodayText() + " ");
    SetFixedProjectClock("1 Jan 2031", "000000", "12:00:00 p.m.");
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!win->isActiveWindow());
    QCOMPARE(bar->PanelText(5).toStdString(), " " + TodayText() + " ");
    win->activateWindow();
    QTRY_COMPARE(bar->PanelText(5), QString(" 1 Jan 2031 "));
  }

  // One instance per user and graphical session: the display names the session.
  void theInstanceNameFollowsTheDisplay() {
    const char* vars[] = {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"};
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* v : vars)
      saved.emplace_back(v, qgetenv(v));
    const auto nameWith = [&vars](const char* Wayland, const char* X, const char* Session) {
      const char* values[] = {Wayland, X, Session};
      for (int i = 0; i < 3; ++i)
        values[i] ? qputenv(vars[i], values[i]) : qunsetenv(vars[i]);
      return TSingleInstance::ServerNameFor("TKorvantis7");
    };
    const QString x0 = nameWith(nullptr, ":0", "3");
    const QString x1 = nameWith(nullptr, ":1", "3");
    const QString wayland = nameWith("/run/user/1000/wayland-1", ":0", "3");
    const QString sessionOnly = nameWith(nullptr, nullptr, "7");
    const QString none = nameWith(nullptr, nullptr, nullptr);
    for (const auto& [v, value] : saved)
      value.isNull() ? qunsetenv(v) : qputenv(v, value);

    QVERIFY(QFileInfo(x0).fileName().startsWith("TKorvantis7-"));
    QVERIFY(x0.endsWith("-_0"));
    QVERIFY(x0 != x1);
    QVERIFY(wayland.endsWith("-_run_user_1000_wayland-1"));
    QVERIFY(sessionOnly.endsWith("-7"));
    QVERIFY(QFileInfo(none).fileName().startsWith("TKorvantis7-"));
    QCOMPARE(x0.left(x0.size() - 3), none);
  }

  // The socket of the running instance is the user's own: it lies in the user's runtime folder,
  // which is the user's alone; a runtime folder others may enter is not used. A message longer
  // than any start's arguments is dropped unread.
  void theInstanceSocketLiesWhereOnlyTheUserReachesIt() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY(!runtime.isEmpty());
    QCOMPARE(QFileInfo(win->ServerName()).absolutePath(), QDir(runtime).absolutePath());
    const auto isPrivate = [](const QString& Folder) {
      struct stat st {};
      return lstat(QFile::encodeName(Folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
             st.st_uid == getuid() && (st.st_mode & 077) == 0;
    };
    QVERIFY(isPrivate(QFileInfo(win->ServerName()).absolutePath()));

    const fs::path open = dir->path() / "open-run";
    fs::create_directories(open);
    fs::permissions(open, fs::perms::all, fs::perm_options::replace);
    qputenv("XDG_RUNTIME_DIR", open.c_str());
    const QString elsewhere = TSingleInstance::ServerNameFor("TKorvantis7");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    QVERIFY(!elsewhere.isEmpty());
    QVERIFY(!elsewhere.startsWith(QString::fromStdString(open.string())));
    QVERIFY(isPrivate(QFileInfo(elsewhere).absolutePath()));

    // "1.5 GB follow": the running instance closes the connection at once.
    const int fd = ConnectRaw(win->ServerName().toStdString());
    QVERIFY(fd >= 0);
    const unsigned char head[4] = {0x60, 0x00, 0x00, 0x00};
    QCOMPARE(write(fd, head, 4), ssize_t(4));
    const std::string some(4096, 'x');
    QCOMPARE(write(fd, some.data(), some.size()), ssize_t(some.size()));
    const auto closed = [fd] {
      char c;
      const ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT);
      return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    };
    QTRY_VERIFY_WITH_TIMEOUT(closed(), 5000);
    close(fd);
    // The instance still takes a start's arguments.
    TSingleInstance later(win->ServerName());
    QVERIFY(later.HandOver({"--some-option"}, 500));
  }

  // Another user's socket under the name is told nothing; another user's start is not heard.
  void theInstanceTalksOnlyToItsOwnUser() {
    if (getuid() != 0)
      QSKIP("needs root to act as another user");
    char shared[] = "/tmp/kv-peer-XXXXXX";
    QVERIFY(mkdtemp(shared) != nullptr);
    chmod(shared, 0777);
    const std::string planted = std::string(shared) + "/planted";
    const std::string ours = std::string(shared) + "/ours";

    {
      // A listener of another user: HandOver must not write the file names to it.
      TOtherUser other([&planted](int Out) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        planted.copy(at.sun_path, sizeof at.sun_path - 1);
        if (bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(fd, 1) != 0)
          _exit(3);
        chmod(planted.c_str(), 0777);
        (void)!write(Out, "ready\n", 6);
        const int c = accept(fd, nullptr, nullptr);
        long total = 0;
        char buf[256];
        for (ssize_t n; (n = read(c, buf, sizeof buf)) > 0;)
          total += n;
        // No allocation in a child of a program with threads: only calls of the system.
        const int size = std::snprintf(buf, sizeof buf, "%ld\n", total);
        (void)!write(Out, buf, static_cast<size_t>(size));
      });
      QCOMPARE(other.Read(), std::string("ready"));
      TSingleInstance later(QString::fromStdString(planted));
      QVERIFY(!later.HandOver({"/home/js/secret project.kvw"}, 500));
      QCOMPARE(other.Read(), std::string("0"));
    }
    {
      // A start of another user: its message is never taken.
      TSingleInstance running(QString::fromStdString(ours));
      QVERIFY(running.Listen());
      chmod(ours.c_str(), 0777);
      QStringList received;
      connect(&running, &TSingleInstance::ArgumentsReceived, this,
              [&received](const QStringList& Args) { received = Args; });
      TOtherUser other([&ours](int Out) {
        const int fd = ConnectRaw(ours);
        if (fd < 0)
          _exit(3);
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out << QStringList{"/tmp/planted.kvw"};
        const quint32 n = static_cast<quint32>(data.size());
        const unsigned char head[4] = {
            static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
            static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
        (void)!write(fd, head, 4);
        (void)!write(fd, data.constData(), static_cast<size_t>(data.size()));
        char c;
        // The end of the connection: the running instance closed it.
        (void)!read(fd, &c, 1);
        (void)!write(Out, "done\n", 5);
      });
      // The child reports once the running instance has dropped it; meanwhile events are handled.
      QTRY_VERIFY_WITH_TIMEOUT(other.Answered(), 10000);
      QCOMPARE(other.Read(), std::string("done")); // it did connect and send
      QTest::qWait(100);
      QVERIFY2(received.isEmpty(), qPrintable(received.join(", ")));
    }
    fs::remove_all(shared);
  }

  // A project whose folder and name hold markup: the save question and Project Details show the
  // path as it is written, and nothing the markup names is read (a picture of /dev/zero would
  // be read until memory runs out).
  void aPathHoldingMarkupShowsAsItIsWritten() {
    const fs::path folder = dir->path() / "<img src=/dev/zero>";
    fs::create_directories(folder);
    AddTextPages(1);
    nextSaveName = (folder / "<u>plan.kvw").string();
    QVERIFY(win->FileSaveAsCmd());
    QCOMPARE(win->ProjectFile(), nextSaveName);

    QString details;
    ProjectDetailsHook = nullptr; // the real dialog
    kvtest::WhenShown<TPRJDetailsDlg>([&details](TPRJDetailsDlg* Dlg) {
      details = Dlg->findChild<QLabel*>("stFileName")->text();
      Dlg->reject();
    });
    win->findChild<QAction*>("actProjectDetails")->trigger();
    QCOMPARE(details, QString::fromStdString(nextSaveName));

    AddTextPages(1);
    QString asked;
    kvtest::WhenShown<TQuerySaveDlg>([&asked](TQuerySaveDlg* Dlg) {
      asked = Dlg->findChild<QLabel*>("lbFile")->text();
      Dlg->findChild<QPushButton*>("btnNo")->click();
    });
    win->FileCloseCmd();
    QCOMPARE(asked, "File: " + QString::fromStdString(nextSaveName));
    QCOMPARE(ItemCount(), 0);
  }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
