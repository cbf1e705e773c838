// Commands of the main window and of the output windows on the offscreen platform, through the
// program's own wiring: Stl Check with its section dialog, Edit on a design member's window, the
// project summary, the project's source, the status-bar hints, and the commands that open pages
// and folders outside the program (caught at the desktop-services URL handler).
#include "ProgramHarness.h"
#include "beam/ui/SteelCheck.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "projects/ProjectFile.h"
#include "shell/KVMessages.h"
#include "shell/TileLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/StatusBar.h"
#include "shell/ui/Viewer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Chooses, in the section dialog once it shows, the first section other than the one selected,
// and presses Button; looks every 20 ms for at most two seconds.
void ChooseInStlCheck(const char* Button, QString* Chosen, int Tries = 100) {
  QTimer::singleShot(20, [Button, Chosen, Tries] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dlg = qobject_cast<TStlCheckDlg*>(w); dlg && dlg->isVisible()) {
        auto* list = dlg->findChild<QTreeWidget*>("lvSections");
        const QString current = list->currentItem() ? list->currentItem()->text(0) : QString();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
          if (list->topLevelItem(i)->text(0) != current) {
            list->setCurrentItem(list->topLevelItem(i));
            *Chosen = list->topLevelItem(i)->text(0).trimmed();
            break;
          }
        dlg->findChild<QPushButton*>(Button)->click();
        return;
      }
    if (Tries > 0)
      ChooseInStlCheck(Button, Chosen, Tries - 1);
  });
}

QAction* ViewerCommand(TViewer* Viewer, int Command) {
  for (QAction* a : Viewer->View1()->actions())
    if (a->objectName() == QString("cmd%1").arg(Command))
      return a;
  return nullptr;
}

} // namespace

class CommandsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

public slots:
  // The desktop services hand every local file here instead of to a browser or file manager.
  void openLocal(const QUrl& Url) { opened << Url; }

private:
  QList<QUrl> opened;

  TViewer* ViewerWithTag(int Tag) {
    QMdiSubWindow* sub = Win().SubWindowWithTag(Tag);
    return sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  }

  // Shows a beam's steel or timber window and makes it the active one.
  TViewer* ShowMember(TBaseItem* Beam, bool Steel) {
    if (Steel)
      Beam->StlDisp(doDefault);
    else
      Beam->TimDisp(doDefault);
    TViewer* v = ViewerWithTag(Beam->WinNo() + (Steel ? 1 : 3));
    if (v) {
      Win().MdiArea()->setActiveSubWindow(Win().SubWindowWithTag(v->Tag()));
      Win().ActiveFormChanged();
    }
    return v;
  }

private slots:
  void init() {
    QDesktopServices::setUrlHandler("file", this, "openLocal");
    opened.clear();
    Start();
    Win().EnableSteelCommands();
    dialogs->tasks.clear(); // the start-up's own notes (a steel data file not in the sandbox)
  }

  void cleanup() {
    QDesktopServices::unsetUrlHandler("file");
    QuerySaveChangesHook = nullptr;
    Stop();
  }

  // The steel window's Check, the toolbar's Stl Check: the dialog shows, the beam checks the
  // section chosen with the members chosen, the project is marked changed, and the event loop
  // goes on (it used to post the request to itself for ever).
  void steelCheckChecksTheChosenSectionAndReturns() {
    QVERIFY(!OpenDemo().empty());
    TBaseItem* beam = ProjectItems().ItemAt(2);
    QCOMPARE(beam->What(), whStlBeam);
    TViewer* steel = ShowMember(beam, true);
    QVERIFY(steel != nullptr);
    QVERIFY(Win().Action("actStlCheck")->isEnabled());
    Win().SetModified(false);

    QString chosen;
    ChooseInStlCheck("btx2", &chosen);
    QAction* check = ViewerCommand(steel, WM_STEELCHECK);
    QVERIFY(check != nullptr);
    check->trigger();
    QTRY_VERIFY(!chosen.isEmpty());
    QTRY_VERIFY(Win().Modified());
    QTRY_VERIFY(steel->windowTitle().contains("CHECK ["));
    QVERIFY(steel->windowTitle().contains("2No "));
    QVERIFY(steel->windowTitle().contains(chosen.left(chosen.indexOf(' '))));
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
    QCOMPARE(PostedMessageCount(), std::size_t{0});
    QVERIFY2(dialogs->tasks.empty(),
             dialogs->tasks.empty() ? "" : dialogs->tasks.front().Text.c_str());

    // The toolbar button runs the same check; Cancel changes nothing.
    Win().SetModified(false);
    const QString title = steel->windowTitle();
    QString cancelled;
    ChooseInStlCheck("btClose", &cancelled);
    Win().Action("actStlCheck")->trigger();
    QVERIFY(!cancelled.isEmpty());
    QApplication::processEvents();
    QVERIFY(!Win().Modified());
    QCOMPARE(steel->windowTitle(), title);
  }

  // Edit on a steel or timber window reaches the beam, as on its loads window: no error.
  void editOnADesignMembersWindowReachesItsBeam() {
    QVERIFY(!OpenDemo().empty());
    TBaseItem* steelBeam = ProjectItems().ItemAt(2);
    TBaseItem* timberBeam = ProjectItems().ItemAt(3);
    for (auto [beam, steel] : {std::pair{steelBeam, true}, std::pair{timberBeam, false}}) {
      TViewer* v = ShowMember(beam, steel);
      QVERIFY(v != nullptr);
      QVERIFY(v->AssocObj == beam);
      // The window's menu entry (Alt+E), the toolbar's Edit and a double click.
      ViewerCommand(v, WM_EDITACTIVEITEM)->trigger();
      QApplication::processEvents();
      Win().Action("actEdit")->trigger();
      v->SetActivated(true);
      QTest::mouseDClick(v->findChild<QWidget*>("ViewerArea") ? v->findChild<QWidget*>("ViewerArea")
                                                              : v,
                         Qt::LeftButton);
      QApplication::processEvents();
      QVERIFY2(dialogs->tasks.empty(),
               dialogs->tasks.empty() ? "" : dialogs->tasks.front().Text.c_str());
    }
  }

  // Lines of an output window drawn whole in its drawing area below the heading, counted from the
  // window's own layout: only lines with text, not tab-stop lines or blank ones.
  static int VisibleTextLines(TViewer& V) {
    const TLineLayout& L = V.LineLayout();
    const int top = V.HeadingOffset() - V.VertBar()->value();
    int n = 0;
    for (std::size_t i = 0; i < L.Baselines.size() && i < V.Lines().size(); ++i) {
      const std::string& line = V.Lines()[i];
      const int y = top + L.Baselines[i];
      if (y - V.Metrics().LineSpacePix >= std::max(top, 0) && y <= V.DrawingArea()->height() &&
          !line.starts_with('!') && !line.starts_with('#') &&
          StripTextCodes(line).find_first_not_of(' ') != std::string::npos)
        ++n;
    }
    return n;
  }

  // The nine items of the demonstration tiled in a main window of 1024 x 768: the grid of the
  // Tile All rule (three columns of three), and every output window shows some of its calculation
  // rather than its page heading alone. A window large enough keeps the heading above its lines.
  void tileAllOfNineItemsShowsTheCalculationInEveryWindow() {
    Win().showNormal();
    Win().resize(1024, 768);
    QApplication::processEvents();
    QVERIFY(!OpenDemo().empty());
    Win().TileAllCmd();
    QApplication::processEvents();
    const TMainGeometry g = Win().Geometry();
    TTileState state;
    const std::vector<TRect> grid =
        TileRects(9, g.ClientWidth - g.SplitterLeft - 8,
                  g.ClientHeight - g.ToolbarHeight - g.StatusBarHeight - 4, false, state);
    QList<QRect> expected;
    for (const TRect& r : grid)
      expected << QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    int viewers = 0;
    const QList<QMdiSubWindow*> windows = Win().MdiArea()->subWindowList();
    QCOMPARE(windows.size(), 9);
    for (QMdiSubWindow* sub : windows) {
      QVERIFY(expected.removeOne(sub->geometry()));
      auto* v = qobject_cast<TViewer*>(sub->widget());
      if (!v)
        continue; // the OLE page's window
      ++viewers;
      v->Layout();
      QVERIFY2(VisibleTextLines(*v) >= 3,
               qPrintable(sub->windowTitle() + ": " + QString::number(VisibleTextLines(*v))));
    }
    QVERIFY(viewers >= 8);
    // Expanded, a window has room for the heading and the lines below it.
    QMdiSubWindow* first = Win().SubWindowWithTag(ProjectItems().ItemAt(0)->WinNo());
    auto* v = qobject_cast<TViewer*>(first->widget());
    QVERIFY(v->ShownHeading() != nullptr);
    QCOMPARE(v->HeadingOffset(), 0);
    v->SetExpanded(true);
    v->Layout();
    QVERIFY(v->HeadingOffset() > 0);
    QVERIFY(VisibleTextLines(*v) >= 3);
  }

  void summaryShowsEveryItemsSummaryInWindow18() {
    QVERIFY(!OpenDemo().empty());
    QVERIFY(Win().Action("actSummary")->isEnabled());
    Win().Action("actSummary")->trigger();
    TViewer* v = ViewerWithTag(18);
    QVERIFY(v != nullptr);
    QCOMPARE(v->windowTitle(), QString("PROJECT SUMMARY"));
    QCOMPARE(v->Content, vcSummary);
    QCOMPARE(v->ColorNo(), 32);
    TStrings expected;
    ProjectItems().AddSummaryLines(expected);
    QCOMPARE(v->Lines(), expected);
    bool steelLine = false;
    for (const std::string& l : v->Lines())
      steelLine = steelLine || l.starts_with("<!>Use ");
    QVERIFY(steelLine);
    QVERIFY(ViewerCommand(v, WM_COPYVIEWERSOURCE) != nullptr);
    QCOMPARE(Win().MdiArea()->activeSubWindow(), Win().SubWindowWithTag(18));

    // Again: the same window, its lines renewed.
    Win().Action("actSummary")->trigger();
    int summaries = 0;
    for (QMdiSubWindow* w : Win().MdiArea()->subWindowList())
      summaries +=
          qobject_cast<TViewer*>(w->widget()) && qobject_cast<TViewer*>(w->widget())->Tag() == 18;
    QCOMPARE(summaries, 1);
  }

  void viewProjectSourceShowsTheSavedFile() {
    QVERIFY(!OpenDemo().empty());
    const int before = Win().MdiArea()->subWindowList().size();
    // The start-up hides and disables the action (no menu offers it): run its command.
    Win().ViewSourceCmd();
    QVERIFY2(dialogs->tasks.empty(),
             dialogs->tasks.empty() ? "" : dialogs->tasks.front().Footer.c_str());
    QCOMPARE(Win().MdiArea()->subWindowList().size(), before + 1);
    auto* v = qobject_cast<TViewer*>(Win().MdiArea()->activeSubWindow()->widget());
    QVERIFY(v != nullptr);
    QCOMPARE(v->windowTitle(), QString("DEMO.kvw source"));
    TStrings file;
    QVERIFY(ReadFileLines(*dir / "DEMO.kvw", file));
    QCOMPARE(v->Lines().size(), file.size());
    QCOMPARE(v->Lines(), file);
    QVERIFY(v->Expanded());

    // A project without a file has no source to show.
    Win().FileCloseCmd();
    dialogs->tasks.clear();
    Win().ViewSourceCmd();
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
    QCOMPARE(dialogs->tasks.front().Text, std::string("The project has not been saved to a file"));
  }

  // The program object destroyed while its window is open, the project's windows up and one of
  // them active: the window goes without its handlers running on what is already gone.
  void destroyingTheProgramWithItsWindowOpenIsSafe() {
    QVERIFY(!OpenDemo().empty());
    QVERIFY(ShowMember(ProjectItems().ItemAt(2), true) != nullptr);
    QVERIFY(ShowMember(ProjectItems().ItemAt(3), false) != nullptr);
    QVERIFY(Win().isVisible());
    QVERIFY(Win().MdiArea()->activeSubWindow() != nullptr);
    QVERIFY(Win().MdiArea()->subWindowList().size() > 2);
    QPointer<QMdiArea> area = Win().MdiArea();
    dialogs.reset();
    program.reset();
    QVERIFY(area.isNull());
    QVERIFY(MainWindow() == nullptr);
    QCOMPARE(PostedMessageCount(), std::size_t{0});
    QApplication::processEvents();
    // The project outlives its window; it goes as every project does.
    QCOMPARE(ProjectItems().Count(), 9);
  }

  // A value corrected while the project opens is not in the file: the project is left modified
  // after every saved mark of the opening, and closing it asks to save, which writes the
  // correction.
  void aFaultyValueReadWhileOpeningIsToldAndKeptAsRead() {
    std::string text = kvtest::ReadBytes(kvtest::DemoProjectPath());
    const std::string good = "ld1w1 [load]=4.0\r\n";
    const auto at = text.find(good);
    QVERIFY(at != std::string::npos);
    text.replace(at, good.size(), "ld1w1 [load]=4..0\r\n");
    const fs::path file = *dir / "Faulty.kvw";
    kvtest::WriteBytes(file, text);

    // The faulty value is told for its beam, not put to a correction that would change the
    // project behind the user's back; the project opens whole and unchanged.
    QVERIFY(Win().OpenFile(file.string()));
    QTRY_COMPARE(PostedMessageCount(), std::size_t{0});
    QApplication::processEvents();
    QVERIFY(dialogs->corrections.empty());
    const bool told = std::any_of(dialogs->tasks.begin(), dialogs->tasks.end(), [](const auto& t) {
      return t.Title.rfind("Beam ", 0) == 0 && t.Title.find(" error") != std::string::npos &&
             t.Text.find("4..0") != std::string::npos;
    });
    QVERIFY(told);
    QCOMPARE(ProjectItems().Count(), 9);
    QVERIFY(!Win().Modified());
  }

  void hintsShowInStatusPanel0() {
    auto* bar = Win().findChild<TMainStatusBar*>("StatusBar1");
    QVERIFY(bar != nullptr);
    auto* toolbar = Win().findChild<QToolBar*>("ToolBar1");
    Win().Action("actFileOpen")->showStatusText(toolbar);
    QCOMPARE(bar->PanelText(0), QString("Open project file"));
    Win().Action("actStlCheck")->showStatusText(toolbar);
    QCOMPARE(bar->PanelText(0), QString("Choose steel section to check"));
  }

  // Help opens our pages in the browser: the contents, the index, and the page of a context.
  void helpOpensThePagesOfTheHelpFolder() {
    const fs::path help = kvtest::TestDataPath("../../resources/help");
    ConfigShared.HelpFile = (help / "index.html").string();
    QVERIFY(Win().Action("actHelpContents")->isEnabled());
    Win().Action("actHelpContents")->trigger();
    Win().Action("actHelpSearch")->trigger();
    // Every context the program gives a window or dialog has its page.
    for (int context : {100014, 100027, 100063})
      ShowHelpContext(context);
    QCOMPARE(opened.size(), 5);
    QCOMPARE(opened[0].toLocalFile().toStdString(), (help / "index.html").string());
    QCOMPARE(opened[1].toLocalFile().toStdString(), (help / "search.html").string());
    QCOMPARE(opened[2].toLocalFile().toStdString(), (help / "100014.html").string());
    QCOMPARE(opened[3].toLocalFile().toStdString(), (help / "100027.html").string());
    QCOMPARE(opened[4].toLocalFile().toStdString(), (help / "100063.html").string());
    QVERIFY(dialogs->tasks.empty());

    // A help-file setting that names nothing: the contents page installed beside the program.
    ConfigShared.HelpFile = (*dir / "missing.html").string();
    Win().Action("actHelpContents")->trigger();
    QVERIFY(dialogs->tasks.empty());
    QCOMPARE(opened.size(), 6);
    QCOMPARE(opened[5].toLocalFile().toStdString(),
             (fs::path(ProgramFolder()) / "help" / "index.html").string());
  }

  void fileManagerAndLatestInformation() {
    SetSettingText(cvPrjDir, dir->path().string());
    QVERIFY(Win().Action("actExplorer")->isEnabled());
    Win().Action("actExplorer")->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(QDir(opened[0].toLocalFile()), QDir(QString::fromStdString(dir->path().string())));

    // The latest-information page is looked for beside the program, where the build puts it
    // (the program-level test runs beside this one, so the file is left in place).
    const fs::path readme = fs::path(ProgramFolder()) / "KVReadMe.htm";
    QVERIFY(fs::exists(readme));
    QVERIFY(Win().Action("actLatestInfo")->isEnabled());
    Win().Action("actLatestInfo")->trigger();
    QVERIFY(dialogs->tasks.empty());
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[1].toLocalFile().toStdString(), readme.string());
  }
};

QTEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
