// The main window's commands, keys and dialogs met as the user meets them: F1 in the editors and
// the design windows, the diagram window's Graph keys, the menus' mnemonics, Window > Zoom and
// Expand, the toolbar's captions and its Steel button, the print list and an editor, File > Close,
// File > Open cancelled and "... UTP" cancelled. Keys go to whatever has the focus, clicks to the
// real widgets.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/ui/DiagramWindows.h"
#include "foundation/Config.h"
#include "projects/ItemManager.h"
#include "projects/TextPage.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/ExpandableWindow.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrintItemsDlg.h"
#include "support/TestData.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <filesystem>

namespace fs = std::filesystem;

class WindowCommandsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  std::unique_ptr<kvtest::TUrlSink> sink;
  QList<QUrl> opened;

  int Content(QMdiSubWindow* Sub) {
    TItemWindowInfo info;
    return Sub && Win().WindowInfo(reinterpret_cast<std::intptr_t>(Sub), info)
               ? static_cast<int>(info.Content)
               : -1;
  }

  QMdiSubWindow* WindowOfContent(int Wanted) {
    for (QMdiSubWindow* sub : Win().MdiArea()->subWindowList())
      if (Content(sub) == Wanted)
        return sub;
    return nullptr;
  }

  int ActiveContent() { return Content(Win().MdiArea()->activeSubWindow()); }

  // The user clicks into a window: its widget under the title bar.
  void ClickInto(QMdiSubWindow* Sub, QWidget* Where = nullptr) {
    QWidget* target = Where ? Where : Sub->widget();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, 10));
    kvtest::Settle();
  }

  // The help page the last help request opened.
  QString LastHelpPage() const {
    return opened.isEmpty() ? QString() : QFileInfo(opened.last().toLocalFile()).fileName();
  }

  // Keeps the test alive when a modal dialog opens that nobody expects: it is closed and counted.
  template <class Dialog> void CountUnexpected(int& Count, int Tries = 100) {
    QTimer::singleShot(20, this, [this, &Count, Tries] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
          ++Count;
          d->reject();
        }
      if (Tries > 0)
        CountUnexpected<Dialog>(Count, Tries - 1);
    });
  }

private slots:
  void init() {
    Start();
    opened.clear();
    sink = std::make_unique<kvtest::TUrlSink>([this](const QUrl& Url) { opened << Url; });
    ConfigShared.HelpFile = kvtest::TestDataPath("../../resources/help/index.html").string();
  }

  void cleanup() {
    MainFileDialogs = {};
    sink.reset();
    Stop();
  }

  // F1 in the beam, column and post editors opens the page their Help button opens.
  void f1InEachEditorOpensItsHelp() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    const std::pair<int, TEditorKind> editors[] = {
        {0, TEditorKind::BeamEdit}, {6, TEditorKind::ColumnEdit}, {7, TEditorKind::PostEdit}};
    for (const auto& [index, kind] : editors) {
      TBaseItem* item = ProjectItems().ItemAt(index);
      item->Disp(true);
      kvtest::Settle();
      Win().Action("actEdit")->trigger();
      kvtest::Settle();
      auto* editor = reinterpret_cast<QWidget*>(Win().FindEditor(kind));
      QVERIFY2(editor, item->GetCaption().c_str());
      editor->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(editor));
      auto* help = editor->findChild<QPushButton*>("btHelp");
      QVERIFY(help);
      help->click();
      QCOMPARE(opened.size(), 1);
      const QString page = LastHelpPage();
      QVERIFY(page.endsWith(".html") && page != "index.html");
      // The focus is wherever the editor put it; F1 goes there.
      QWidget* focus = KeyTarget();
      QVERIFY(focus == editor || editor->isAncestorOf(focus));
      QTest::keyClick(focus, Qt::Key_F1);
      QCOMPARE(opened.size(), 2);
      QCOMPARE(LastHelpPage(), page);
      opened.clear();
      Win().CloseEditor(kind);
      kvtest::Settle();
    }
  }

  // The steel and timber design windows open their help pages with F1; the timber window of a
  // steel-and-timber beam offers the toolbar's Steel button, which shows the steel member.
  void designWindowsHaveTheirHelpAndTheFlitchBeamsTimberWindowShowsItsSteel() {
    // The demonstration's steel beam made a steel-and-timber beam, as the file would hold one.
    const fs::path copy = kvtest::CopyDemoProject(dir->path());
    std::string text = kvtest::ReadBytes(copy);
    const std::string from = "Item 3=Steel beam:";
    text.replace(text.find(from), from.size(), "Item 3=Both steel and timber beam:");
    kvtest::WriteBytes(copy, text);
    QVERIFY(Win().OpenFile(copy.string()));
    kvtest::Settle();
    Win().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Win()));
    TBaseItem* both = ProjectItems().ItemAt(2);
    QCOMPARE(both->What(), whStlTimBeam);
    // Its steel window, opened with the project; the toolbar's Timber shows its timber member.
    QMdiSubWindow* steelWindow = WindowOfContent(vcStlABeam);
    QVERIFY(steelWindow);
    ClickInto(WindowOfContent(vcLoads));
    ClickInto(steelWindow);
    QCOMPARE(ActiveContent(), int(vcStlABeam));
    auto* timberButton = Win().findChild<QToolButton*>("tbShowTimber");
    QVERIFY(timberButton && timberButton->isEnabled());
    QTest::mouseClick(timberButton, Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(ActiveContent(), int(vcTimABeam));
    QMdiSubWindow* timber = Win().MdiArea()->activeSubWindow();
    ClickInto(timber);
    QTest::keyClick(KeyTarget(), Qt::Key_F1);
    QCOMPARE(LastHelpPage(), QString("100028.html"));
    // Steel is offered, and a click on it shows the steel member.
    QVERIFY(Win().Action("actShowSteel")->isEnabled());
    auto* steelButton = Win().findChild<QToolButton*>("tbShowSteel");
    QVERIFY(steelButton && steelButton->isEnabled());
    QTest::mouseClick(steelButton, Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(ActiveContent(), int(vcStlABeam));
    QMdiSubWindow* steel = Win().MdiArea()->activeSubWindow();
    ClickInto(steel);
    QTest::keyClick(KeyTarget(), Qt::Key_F1);
    QCOMPARE(LastHelpPage(), QString("100019.html"));
  }

  // The diagram window's Graph menu keys work once the user has clicked into the window.
  void graphMenuKeysWorkInTheDiagramWindow() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    TBaseItem* beam = ProjectItems().ItemAt(0);
    beam->Disp(true);
    kvtest::Settle();
    Win().ClickToolButton(TToolButton::LoadDiagram);
    kvtest::Settle();
    QMdiSubWindow* diagram = WindowOfContent(vcLoadDiagram);
    QVERIFY(diagram);
    // Another window first, then a click into the diagram, as the user goes back to it.
    ClickInto(WindowOfContent(vcLoads));
    QCOMPARE(ActiveContent(), int(vcLoads));
    auto* form = qobject_cast<TChartForm*>(diagram->widget());
    QVERIFY(form);
    ClickInto(diagram, form->Area());
    QCOMPARE(ActiveContent(), int(vcLoadDiagram));
    QTest::keyClick(KeyTarget(), Qt::Key_G, Qt::AltModifier);
    kvtest::Settle();
    QCOMPARE(ActiveContent(), int(vcBMSFDiagram));
    QTest::keyClick(KeyTarget(), Qt::Key_L, Qt::AltModifier);
    kvtest::Settle();
    QCOMPARE(ActiveContent(), int(vcLoads));
  }

  // Every entry of these menus has a letter of its own; the toolbar reads as the menu does where
  // it has the room.
  void menusHaveMnemonicsAndTheToolbarKeepsItsDots() {
    Win().showNormal();
    Win().resize(1900, 800);
    QApplication::processEvents();
    Win().FitBarFonts();
    for (const char* name : {"mnuProject", "mnuWindow", "mnuConfig", "mnuMisc", "mnuHelp"}) {
      auto* menu = Win().menuBar()->findChild<QMenu*>(name);
      QVERIFY(menu);
      for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
          continue;
        QVERIFY2(!QKeySequence::mnemonic(a->text()).isEmpty(),
                 qPrintable(QString(name) + ": " + a->text()));
      }
    }
    const std::pair<const char*, const char*> buttons[] = {{"tbColumn", "... Column"},
                                                           {"tbPost", "... Post"},
                                                           {"tbText", "... Text"},
                                                           {"tbUTP", "... UTP"}};
    for (const auto& [name, caption] : buttons) {
      auto* b = Win().findChild<QToolButton*>(name);
      QVERIFY2(b, name);
      QCOMPARE(b->text(), QString(caption));
    }
  }

  // Window > Zoom fills the area with the active window and gives it back, through the menu's
  // letters; Window > Expand expands it as its own Expand does.
  void windowZoomAndExpandActOnTheActiveWindow() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    ProjectItems().ItemAt(0)->Disp(true);
    kvtest::Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    QVERIFY(sub);
    const QRect before = sub->geometry();
    auto* menu = Win().menuBar()->findChild<QMenu*>("mnuWindow");
    const auto viaMenu = [&](char Letter) {
      // The main window active again after the menu before (the test platform moves it).
      Win().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Win()));
      QTest::keyClick(KeyTarget(), Qt::Key_W, Qt::AltModifier);
      QTRY_VERIFY(menu->isVisible());
      QTest::keyClick(menu, Letter);
      kvtest::Settle();
    };
    auto* expandable = dynamic_cast<TExpandableWindow*>(sub->widget());
    QVERIFY(expandable);
    // Zoomed, the window fills the item-window area (an output window expands to do so).
    viaMenu('z');
    QVERIFY(sub->isMaximized() || expandable->Expanded());
    QVERIFY(sub->width() > before.width() && sub->height() > before.height());
    viaMenu('z');
    QVERIFY(!sub->isMaximized() && !expandable->Expanded());
    QCOMPARE(sub->geometry(), before);
    // Expand chosen from the menu (the test platform opens a menu by its letter twice only).
    const auto expand = [&] {
      Win().Action("actWinExpand")->trigger();
      kvtest::Settle();
    };
    expand();
    QVERIFY(expandable->Expanded());
    QVERIFY(sub->width() > before.width());
    expand();
    QVERIFY(!expandable->Expanded());
    QCOMPARE(sub->geometry(), before);
  }

  // With the print list active, a beam added by Ctrl+B, applied and closed leaves no dialog of
  // the print list behind.
  void anEditorClosedOverThePrintListOpensNothing() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    QTest::keyClick(KeyTarget(), Qt::Key_P, Qt::ControlModifier);
    kvtest::Settle();
    QCOMPARE(ActiveContent(), int(vcPrtPrj));
    int unexpected = 0;
    CountUnexpected<TPrintItemsDlg>(unexpected);
    QTest::keyClick(KeyTarget(), Qt::Key_B, Qt::ControlModifier);
    kvtest::Settle();
    QCOMPARE(ProjectItems().Count(), 10);
    auto* editor = reinterpret_cast<QWidget*>(Win().FindEditor(TEditorKind::BeamEdit));
    QVERIFY(editor);
    QTest::mouseClick(editor->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    kvtest::Settle();
    QTest::mouseClick(editor->findChild<QPushButton*>("btClose"), Qt::LeftButton);
    kvtest::Settle(8);
    QTest::qWait(100);
    QCOMPARE(unexpected, 0);
    QVERIFY(!Win().FindEditor(TEditorKind::BeamEdit));
  }

  // After File > Close nothing can be added until a project is opened or made, and the closed
  // job's fields are gone from the sheets' headings.
  void fileCloseLeavesNothingToAddTo() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    QVERIFY(!PrjInfo.Field[1].empty());
    Win().Action("actFileClose")->trigger();
    kvtest::Settle();
    QCOMPARE(ProjectItems().Count(), 0);
    for (const char* n : {"actAddBeam", "actBeamLoadsOnly", "actBeamSteel", "actBeamTimber",
                          "actBeamFlitch", "actColumn", "actPost", "actText", "actUTP"})
      QVERIFY2(!Win().Action(n)->isEnabled(), n);
    QVERIFY(!Win().findChild<QToolButton*>("tbAddBeam")->isEnabled());
    QTest::keyClick(KeyTarget(), Qt::Key_B, Qt::ControlModifier);
    kvtest::Settle();
    QCOMPARE(ProjectItems().Count(), 0);
    const THeadingFields fields = StandardHeadingFields(1, "1: BEAM", "");
    for (char f : {'1', '2', '3', '4'})
      QVERIFY2(fields.at(f).empty(), fields.at(f).c_str());
    // Another project opened: items can be added again.
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    QVERIFY(Win().Action("actAddBeam")->isEnabled());
    QVERIFY(Win().Action("actUTP")->isEnabled());
  }

  // File > Open cancelled in its file dialog leaves the open project's windows as they were.
  void fileOpenCancelledKeepsTheWindows() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    const int windows = static_cast<int>(Win().MdiArea()->subWindowList().size());
    QVERIFY(windows > 0);
    int asked = 0;
    MainFileDialogs.Open = [&asked](const TProjectFileChoice&) {
      ++asked;
      return std::string();
    };
    QTest::keyClick(KeyTarget(), Qt::Key_O, Qt::ControlModifier);
    kvtest::Settle();
    QCOMPARE(asked, 1);
    QCOMPARE(static_cast<int>(Win().MdiArea()->subWindowList().size()), windows);
    QCOMPARE(ProjectItems().Count(), 9);
  }

  // "... UTP" cancelled in its file dialog asks once and adds nothing.
  void aUserTextPageCancelledAddsNothing() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    const bool modified = Win().Modified();
    int asked = 0;
    const auto previous = TextPageDialogs.OpenTextFile;
    TextPageDialogs.OpenTextFile = [&asked](const std::string&, const std::string&) {
      ++asked;
      return std::string();
    };
    QTest::keyClick(KeyTarget(), Qt::Key_U, Qt::ControlModifier);
    kvtest::Settle();
    TextPageDialogs.OpenTextFile = previous;
    QCOMPARE(asked, 1);
    QCOMPARE(ProjectItems().Count(), 9);
    QCOMPARE(Win().Modified(), modified);
    for (QMdiSubWindow* sub : Win().MdiArea()->subWindowList())
      QVERIFY(Content(sub) != vcUTP);
  }
};

QTEST_MAIN(WindowCommandsTest)
#include "WindowCommandsTest.moc"
