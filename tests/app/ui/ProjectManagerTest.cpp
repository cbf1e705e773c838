// The project manager in the real main window on the demonstration project: its list follows the
// project, a row brings up its item's window, its buttons move, cut and paste items, the splitter
// hides a panel dragged too narrow, and Expand All keeps its expand lock.
#include "ProgramHarness.h"
#include "app/Program.h"
#include "beam/BeamWindows.h"
#include "design/SteelSectionList.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

class ProjectManagerTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  TProjectManager* Manager() { return ProjectManagerExists() ? ProjectManagerInstance() : nullptr; }
  THintList* List() { return Manager()->ListBox1; }
  QPushButton* Button(const char* Name) { return Manager()->findChild<QPushButton*>(Name); }

  // Lets the posted requests and the queued project-manager requests run.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
      DispatchPostedMessages();
    }
    QCoreApplication::processEvents();
  }

  // The list shows one line per item, in the project's order, each the item's own line.
  void ListMatchesProject() {
    Settle();
    QCOMPARE(List()->count(), ProjectItems().Count());
    for (int i = 0; i < ProjectItems().Count(); ++i)
      QCOMPARE(List()->item(i)->text().toStdString(), ProjectItems().ItemAt(i)->PrjMgrLine());
  }

  void ClickRow(int Row) {
    const QRect r = List()->visualItemRect(List()->item(Row));
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, r.center());
    Settle();
  }

  TBaseItem* ActiveItem() {
    TItemWindowInfo info;
    const std::intptr_t w = Win().ActiveItemWindow();
    return w && Win().WindowInfo(w, info) ? info.AssocItem : nullptr;
  }

private slots:
  void init() {
    Start();
    Win().EnableSteelCommands();
  }

  void cleanup() { Stop(); }

  void listShowsTheItemsAndARowBringsUpItsWindow() {
    // A first start has the panel at its usual width, with the project manager shown in it.
    QVERIFY(Manager() != nullptr);
    QVERIFY(Manager()->isVisible());
    QCOMPARE(Win().PrjMgrPanel()->width(), 140);
    QVERIFY(!OpenDemo().empty());
    ListMatchesProject();
    QCOMPARE(List()->currentRow(), 0);
    QVERIFY(!Button("btMoveUp")->isEnabled());
    QVERIFY(Button("btMoveDown")->isEnabled());

    ClickRow(3);
    QCOMPARE(List()->currentRow(), 3);
    QCOMPARE(ActiveItem(), ProjectItems().ItemAt(3));
    QMdiSubWindow* first = Win().MdiArea()->activeSubWindow();
    ClickRow(5);
    QCOMPARE(ActiveItem(), ProjectItems().ItemAt(5));

    // Activating another item's window selects its row.
    QVERIFY(first && first != Win().MdiArea()->activeSubWindow());
    Win().MdiArea()->setActiveSubWindow(first);
    Settle();
    QCOMPARE(List()->currentRow(), 3);

    // The last row has nothing below it.
    ClickRow(8);
    QVERIFY(Button("btMoveUp")->isEnabled());
    QVERIFY(!Button("btMoveDown")->isEnabled());

    // A refresh wanting a row beyond the list selects the last; while a project loads the list
    // is left as it was.
    Manager()->NextSel = 20;
    Manager()->RefreshList();
    QCOMPARE(List()->currentRow(), 8);
    ProjectLoading = true;
    ProjectItems().ZapItems();
    Manager()->RefreshList();
    ProjectLoading = false;
    QCOMPARE(List()->count(), 9);
    Manager()->RefreshList();
    QCOMPARE(List()->count(), 0);
    QVERIFY(!Button("btCut")->isEnabled());
  }

  void aBeamsDiagramWindowsFollowItWhenItMoves() {
    QVERIFY(!OpenDemo().empty());
    TBaseItem* flitch = ProjectItems().ItemAt(4);
    QCOMPARE(flitch->Id(), 5);
    BeamWindowHooks.ShowLoadDiagram(flitch->Id(), flitch->WinNo() + 6);
    BeamWindowHooks.ShowBMSFDiagram(flitch->Id(), flitch->WinNo() + 7);
    Settle();
    QMdiSubWindow* loads = Win().SubWindowWithTag(flitch->WinNo() + 6);
    QMdiSubWindow* bmsf = Win().SubWindowWithTag(flitch->WinNo() + 7);
    QVERIFY(loads && bmsf && loads != bmsf);
    QVERIFY(loads->windowTitle().startsWith("5: "));

    // The text page below moves up: the beam becomes item 6 with another window number, and
    // its diagram windows are found under the new number and carry it in their captions.
    ClickRow(5);
    QTest::mouseClick(Button("btMoveUp"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().ItemAt(5), flitch);
    QCOMPARE(flitch->Id(), 6);
    QCOMPARE(Win().SubWindowWithTag(flitch->WinNo() + 6), loads);
    QCOMPARE(Win().SubWindowWithTag(flitch->WinNo() + 7), bmsf);
    QVERIFY2(loads->windowTitle().startsWith("6: "), qPrintable(loads->windowTitle()));
    QVERIFY(bmsf->windowTitle().startsWith("6: "));
  }

  void moveCutAndPasteChangeTheProjectAndTheList() {
    QVERIFY(!OpenDemo().empty());
    Win().SetModified(false);
    TBaseItem* text = ProjectItems().ItemAt(5);
    TBaseItem* flitch = ProjectItems().ItemAt(4);
    ClickRow(5);
    QTest::mouseClick(Button("btMoveUp"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().ItemAt(4), text);
    QCOMPARE(ProjectItems().ItemAt(5), flitch);
    QCOMPARE(text->Id(), 5); // renumbered
    QVERIFY(Win().Modified());
    ListMatchesProject();
    QCOMPARE(List()->currentRow(), 4);

    // Item 3 takes a reaction of item 1, so it may not move above it: nothing changes.
    TBaseItem* one = ProjectItems().ItemAt(0);
    TBaseItem* three = ProjectItems().ItemAt(2);
    ClickRow(2);
    QTest::mouseClick(Button("btMoveUp"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().ItemAt(1), three);
    QCOMPARE(List()->currentRow(), 1);
    dialogs->tasks.clear();
    QTest::mouseClick(Button("btMoveUp"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().ItemAt(0), one);
    QCOMPARE(ProjectItems().ItemAt(1), three);
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
    QCOMPARE(dialogs->tasks[0].Title, std::string("Cannot move item"));
    ListMatchesProject();

    // Cut removes the text page from the project and the list; Paste adds a copy at the end.
    QVERIFY(!Button("btPaste")->isEnabled());
    const std::string line = text->PrjMgrLine();
    ClickRow(4);
    // The rows above the cut are kept through the refresh: a long list is not made afresh at
    // every command.
    for (int i = 0; i < List()->count(); ++i)
      List()->item(i)->setData(Qt::UserRole, i + 1);
    QTest::mouseClick(Button("btCut"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().Count(), 8);
    QCOMPARE(ProjectItems().IndexOf(text), -1);
    ListMatchesProject();
    for (int i = 0; i < 4; ++i)
      QCOMPARE(List()->item(i)->data(Qt::UserRole).toInt(), i + 1);
    QCOMPARE(List()->currentRow(), 4);
    QVERIFY(Button("btPaste")->isEnabled());
    QVERIFY(Button("btPaste")->toolTip().startsWith("Adds a copy of '"));
    QVERIFY(Button("btPaste")->toolTip().endsWith("' to project"));
    QTest::mouseClick(Button("btPaste"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().Count(), 9);
    ListMatchesProject();
    QCOMPARE(List()->currentRow(), 8);
    QCOMPARE(ProjectItems().ItemAt(8)->What(), PTP);
    QCOMPARE(ActiveItem(), ProjectItems().ItemAt(8));
  }

  // Item 3 takes a reaction of item 1: Cut of item 1 is refused, and changes and marks nothing,
  // so that a save does not stamp the unchanged file as saved again.
  void aRefusedCutLeavesTheProjectUnchanged() {
    QVERIFY(!OpenDemo().empty());
    Win().SetModified(false);
    dialogs->tasks.clear();
    ClickRow(0);
    QTest::mouseClick(Button("btCut"), Qt::LeftButton);
    Settle();
    QCOMPARE(ProjectItems().Count(), 9);
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
    QCOMPARE(dialogs->tasks[0].Title, std::string("Cannot cut item 1"));
    QVERIFY(!Win().Modified());
    ListMatchesProject();
  }

  void addingAnItemShowsAndSelectsItsRow() {
    QVERIFY(!OpenDemo().empty());
    Win().AddItem(PTP);
    Settle();
    Win().CloseAllItemWindows();
    QCOMPARE(ProjectItems().Count(), 10);
    ListMatchesProject();
    QCOMPARE(List()->currentRow(), 9);
  }

  void splitterHidesANarrowPanelAndRemembersAWideOne() {
    QSplitter* splitter = Win().PrjMgrSplitter();
    const int total = splitter->width();
    splitter->setSizes({90, total - 90});
    emit splitter->splitterMoved(90, 1);
    QVERIFY(!Manager()->isVisible());
    QCOMPARE(Win().PrjMgrPanel()->width(), 3);
    QCOMPARE(splitter->handle(1)->toolTip(), QString("Drag to right to show Project Manager"));

    splitter->setSizes({180, total - 180});
    emit splitter->splitterMoved(180, 1);
    QVERIFY(Manager()->isVisible());
    QCOMPARE(SettingInteger(cvPrjMgrDockWidth), 180);
    QCOMPARE(List()->width(), 180); // the list fills the wider panel
    QCOMPARE(splitter->handle(1)->toolTip(), QString("Drag to resize; drag to border to close"));
  }

  void closedManagerComesBackWithTheProjectManagerCommand() {
    QVERIFY(!OpenDemo().empty());
    QTest::mouseClick(Button("btClose"), Qt::LeftButton);
    QTRY_VERIFY(!ProjectManagerExists());
    QCOMPARE(Win().PrjMgrPanel()->width(), 5);
    // Requests for a manager that is gone reach nothing.
    PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    Settle();

    ProjectItems().ItemAt(2)->Disp(true);
    Settle();
    Win().Action("actProjectManager")->trigger();
    Settle();
    QVERIFY(Manager() != nullptr);
    QVERIFY(Manager()->isVisible());
    QCOMPARE(Win().PrjMgrPanel()->width(), 140);
    ListMatchesProject();
    QCOMPARE(List()->currentRow(), 2); // the active item's row
  }

  // Expand All ticks the expand lock, and the active output window expands over the item-window
  // area in its normal state (it is not maximised); with the lock on, a click on another row
  // expands that item's window, and a diagram window expands as well.
  void expandAllTogglesTheLockAndExpandsTheActiveWindow() {
    QVERIFY(!OpenDemo().empty());
    ClickRow(1);
    QMdiSubWindow* active = Win().MdiArea()->activeSubWindow();
    QVERIFY(active && !active->isMaximized());
    auto* viewer = qobject_cast<TViewer*>(active->widget());
    QVERIFY(viewer && !viewer->Expanded());
    const QRect itemArea(1, 1, static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0)) - 2,
                         static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0)) - 2);
    QAction* expand = Win().Action("actExpandAll");
    QVERIFY(expand->isEnabled());
    expand->trigger();
    Settle();
    QVERIFY(Manager()->IsExpandChecked());
    QVERIFY(expand->isChecked());
    QVERIFY(SettingFlag(cvPrjMgrExpand));
    QVERIFY(!active->isMaximized());
    QVERIFY(viewer->Expanded());
    QCOMPARE(active->geometry(), itemArea);

    ClickRow(3);
    QMdiSubWindow* third = Win().MdiArea()->activeSubWindow();
    QVERIFY(third && third != active && !third->isMaximized());
    QVERIFY(qobject_cast<TViewer*>(third->widget())->Expanded());
    QCOMPARE(third->geometry(), itemArea);

    // The first beam's loading diagram, expanded by the lock box as the user ticks it again.
    ClickRow(0);
    Win().Action("actLoadDiagram")->trigger();
    Settle();
    QMdiSubWindow* diagram = Win().MdiArea()->activeSubWindow();
    QVERIFY(diagram && diagram->widget()->property("WindowKind").toInt() ==
                           static_cast<int>(TItemWindowKind::Chart));
    auto* chart = dynamic_cast<TExpandableWindow*>(diagram->widget());
    QVERIFY(chart && !chart->Expanded());
    QCheckBox* lock = Manager()->findChild<QCheckBox*>("cbExpand");
    lock->click();
    QVERIFY(!lock->isChecked());
    lock->click();
    Settle();
    QVERIFY(chart->Expanded());
    QVERIFY(!diagram->isMaximized());
    QCOMPARE(diagram->geometry(), itemArea.adjusted(-1, -1, 1, 1));

    expand->trigger();
    Settle();
    QVERIFY(!Manager()->IsExpandChecked());
    QVERIFY(!expand->isChecked());
    QVERIFY(!SettingFlag(cvPrjMgrExpand));
    QVERIFY(Win().Action("actWinZoom")->isEnabled());
    QVERIFY(Win().Action("actWinExpand")->isEnabled());
  }

  // The Expand button, pressed without the lock, expands the window of the chosen item.
  void theExpandButtonExpandsTheSelectedItemsWindow() {
    QVERIFY(!OpenDemo().empty());
    ClickRow(2);
    QMdiSubWindow* active = Win().MdiArea()->activeSubWindow();
    auto* viewer = active ? qobject_cast<TViewer*>(active->widget()) : nullptr;
    QVERIFY(viewer && !viewer->Expanded());
    auto* button = Manager()->findChild<QToolButton*>("sbExpand");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
    QVERIFY(viewer->Expanded());
    QVERIFY(!active->isMaximized());
    QVERIFY(!Manager()->IsExpandChecked());
  }
};

QTEST_MAIN(ProjectManagerTest)
#include "ProjectManagerTest.moc"
