// The item editors of the program on a 1024x768 screen, driven as a user drives them: a click on a
// load cell, Ctrl+A, the text typed, Enter and a click on Apply, each an event to whatever has the
// focus. Every load grid (beam, column, post) shows its columns sized as the editor shows, even
// when opened again at once, and takes what is typed in the cell that was clicked; a long reason
// why a column is not designed wraps and leaves the editor, with its buttons, on the screen; the
// post editor gives its grid the room the window has; and a message or task dialog with a long
// text keeps to the screen with its buttons in reach.
#include "app/ui/ProgramHarness.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/KVBeamEdit.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "foundation/GenMsg.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/MessageDlg.h"
#include "foundation/ui/TaskBox.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "support/SmallScreen.h"
#include "support/TestData.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// The demonstration project's beam B3, column C1 and post P1 (0-based).
constexpr int BeamIndex = 2;
constexpr int ColumnIndex = 6;
constexpr int PostIndex = 7;

QRect GlobalRect(const QWidget* W) {
  return {W->mapToGlobal(QPoint(0, 0)), W->size()};
}

// Where Window or one of its visible buttons lies outside the screen's work area; empty when all
// lie inside.
QString OffScreen(QWidget* Window) {
  const QRect work = Window->screen()->availableGeometry();
  QStringList faults;
  if (!work.contains(Window->frameGeometry()))
    faults << QString("the window at %1,%2 %3x%4")
                  .arg(Window->frameGeometry().x())
                  .arg(Window->frameGeometry().y())
                  .arg(Window->frameGeometry().width())
                  .arg(Window->frameGeometry().height());
  for (QAbstractButton* b : Window->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->window() == Window && !work.contains(GlobalRect(b)))
      faults << QString("\"%1\" at %2,%3")
                    .arg(b->text())
                    .arg(GlobalRect(b).x())
                    .arg(GlobalRect(b).y());
  return faults.join("; ");
}

// The columns of a load grid as the user sees them: each at least as wide as its heading, and
// together filling most of the grid's width.
QString SqueezedColumns(QTableView* Grid) {
  const QFontMetrics fm(Grid->horizontalHeader()->font());
  int used = 0;
  QStringList faults;
  for (int col = 0; col < Grid->model()->columnCount(); ++col) {
    used += Grid->columnWidth(col);
    const QString head = Grid->model()->headerData(col, Qt::Horizontal).toString();
    if (Grid->columnWidth(col) < fm.horizontalAdvance(head))
      faults << QString("\"%1\" %2 px").arg(head).arg(Grid->columnWidth(col));
  }
  if (used < Grid->viewport()->width() * 3 / 4)
    faults << QString("%1 of %2 px used").arg(used).arg(Grid->viewport()->width());
  return faults.join("; ");
}

// A click on a cell, then Ctrl+A, Text and Enter, each to the widget that has the focus.
void ClickAndType(QTableView* Grid, const QModelIndex& Cell, const QString& Text) {
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                    Grid->visualRect(Cell).center());
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), Text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
}

// The editor of the focus, when it is a cell editor of Grid.
QLineEdit* CellEditor(QTableView* Grid) {
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return edit && Grid->isAncestorOf(edit) ? edit : nullptr;
}

} // namespace

class SmallScreenEditingTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  // Opens the item editor of the item at Index as the Edit command does, active.
  QWidget* Edit(int Index, unsigned Request) {
    ProjectItems().ItemAt(Index)->Disp(true);
    if (!QTest::qWaitFor([] { return PostedMessageCount() == 0; }))
      return nullptr;
    Win().Action("actEdit")->trigger();
    auto* editor = reinterpret_cast<QWidget*>(SendToMainWindow(Request, 0, 0));
    if (editor == nullptr)
      return nullptr;
    editor->activateWindow();
    if (!QTest::qWaitForWindowActive(editor))
      return nullptr;
    return editor;
  }

  // Closes an editor, abandoning what it holds.
  void CloseEditor(QWidget* Editor) {
    QTimer abandon;
    connect(&abandon, &QTimer::timeout, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* confirm = qobject_cast<TConfirmDlg*>(w); confirm && confirm->isVisible())
          confirm->btAbandon->click();
    });
    abandon.start(20);
    Editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

private slots:
  void init() {
    Start();
    QVERIFY(!OpenDemo().empty());
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, ScreenWidth, ScreenHeight));
  }
  void cleanup() {
    for (unsigned request : {WM_GETBEAMEDITDLG, WM_GETCOLUMNEDITDLG, WM_GETPOSTEDITDLG})
      if (auto* w = reinterpret_cast<QWidget*>(SendToMainWindow(request, 0, 0)))
        CloseEditor(w);
    Stop();
  }

  // Opened, closed and opened again at once, the column and post editors show their load grids'
  // columns sized; a click on a row's "Load kN" cell opens that cell, and what is typed there
  // after Ctrl+A replaces its text, the row keeping its position.
  void loadGridsAreSizedWhenShownAndTakeTheTextInTheCellClicked() {
    const struct {
      int Index;
      unsigned Request;
      const char* Typed; // another load than the row's
    } editors[] = {{ColumnIndex, WM_GETCOLUMNEDITDLG, "#4R1D"},
                   {PostIndex, WM_GETPOSTEDITDLG, "#2R1D"}};
    for (const auto& [index, request, typed] : editors) {
      QWidget* editor = Edit(index, request);
      QVERIFY(editor);
      CloseEditor(editor);
      editor = Edit(index, request);
      QVERIFY(editor);
      auto* grid = editor->findChild<TColLoadGrid*>("Grid1");
      QVERIFY(grid);
      const QString squeezed = SqueezedColumns(grid);
      QVERIFY2(squeezed.isEmpty(), qPrintable(editor->objectName() + ": " + squeezed));
      const std::string pos = grid->Cell(0, TColLoadGrid::gcPos);
      QCOMPARE(pos, std::string("A"));
      const QModelIndex load = grid->model()->index(0, TColLoadGrid::gcLoad);
      // The window system activates the window a click lands on; here the test does.
      QTest::qWait(50);
      editor->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(editor));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                        grid->visualRect(load).center());
      QVERIFY2(CellEditor(grid), qPrintable(editor->objectName() + ": the click opened no cell"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      QVERIFY(grid->Cell(0, TColLoadGrid::gcLoad) != typed);
      ClickAndType(grid, load, typed);
      QCOMPARE(grid->Cell(0, TColLoadGrid::gcLoad), std::string(typed));
      QCOMPARE(grid->Cell(0, TColLoadGrid::gcPos), pos);
      CloseEditor(editor);
    }
  }

  // The beam editor's grid likewise: a click on a row's W1 cell opens it for the value typed.
  void theBeamGridTakesTheTextInTheCellClicked() {
    QWidget* editor = Edit(BeamIndex, WM_GETBEAMEDITDLG);
    QVERIFY(editor);
    auto* grid = editor->findChild<QTableView*>("Grid1");
    QVERIFY(grid);
    const QString squeezed = SqueezedColumns(grid);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed));
    const QModelIndex w1 = grid->model()->index(0, lgW1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(w1).center());
    QVERIFY2(CellEditor(grid), "the click opened no cell");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const QString type = w1.siblingAtColumn(lgType).data().toString();
    ClickAndType(grid, w1, "7.5");
    QCOMPARE(w1.data().toString(), QString("7.5"));
    QCOMPARE(w1.siblingAtColumn(lgType).data().toString(), type);
  }

  // A load taken from an item that does not exist leaves the column not designed; the reason
  // wraps within the editor, which stays on the screen with every button in reach.
  void aLongReasonWrapsAndTheColumnEditorStaysOnTheScreen() {
    QWidget* editor = Edit(ColumnIndex, WM_GETCOLUMNEDITDLG);
    QVERIFY(editor);
    auto* grid = editor->findChild<TColLoadGrid*>("Grid1");
    ClickAndType(grid, grid->model()->index(1, TColLoadGrid::gcLoad), "#12R2L");
    QCOMPARE(grid->Cell(1, TColLoadGrid::gcLoad), std::string("#12R2L"));
    auto* apply = editor->findChild<QPushButton*>("btApply");
    QVERIFY(apply && apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QApplication::processEvents();
    auto* reason = editor->findChild<QLabel*>("pnSumStress");
    QVERIFY(reason);
    // The reason is on the "Section" page.
    auto* pages = editor->findChild<QTabWidget*>("PageControl");
    QVERIFY(pages);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      pages->tabBar()->tabRect(1).center());
    QApplication::processEvents();
    QVERIFY(reason->isVisible());
    QVERIFY2(reason->text().startsWith("NOT DESIGNED"), qPrintable(reason->text()));
    // The whole reason shows: the label is as tall as its text needs at its width.
    QVERIFY2(reason->width() >= reason->minimumSizeHint().width(), qPrintable(reason->text()));
    if (reason->wordWrap())
      QVERIFY(reason->height() >= reason->heightForWidth(reason->width()));
    const QString off = OffScreen(editor);
    QVERIFY2(off.isEmpty(), qPrintable(off));
  }

  // Opened with the fresh settings, the post editor shows eight load rows or more.
  void thePostEditorGivesItsGridTheRoom() {
    QWidget* editor = Edit(PostIndex, WM_GETPOSTEDITDLG);
    QVERIFY(editor);
    auto* grid = editor->findChild<TColLoadGrid*>("Grid1");
    const int rows = grid->viewport()->height() / grid->rowHeight(0);
    QVERIFY2(rows >= 8, qPrintable(QString("%1 rows in a grid of %2 px, the editor %3 px")
                                       .arg(rows)
                                       .arg(grid->height())
                                       .arg(editor->height())));
    const QString off = OffScreen(editor);
    QVERIFY2(off.isEmpty(), qPrintable(off));
  }

  // A message and a task dialog with a long text (many lines, a long file name) keep to the
  // screen with their buttons in reach.
  void longMessagesKeepToTheScreen() {
    std::string text = "Could not read /home/engineer/Documents/Projects/";
    for (int i = 0; i < 12; ++i)
      text += "Extension_to_the_rear_of_number_" + std::to_string(i) + "/";
    text += "DEMO.kvw";
    for (int i = 1; i <= 80; ++i)
      text += "\nLine " + std::to_string(i) + ": the reference #12R2L names no item of the project";
    TTaskDialogRequest task;
    task.Caption = "Korvantis 7";
    task.Title = "Error";
    task.Text = text;
    task.Expanded = text;
    task.Buttons = tcbOk;
    TQRATaskDialog taskDialog(task, &Win());
    TMessageDialogRequest message;
    message.Msg = text;
    message.Kind = mtWarning;
    message.Buttons = mbOK;
    std::unique_ptr<QMessageBox> box(CreateMessageDialog(message, &Win()));
    for (QDialog* d : {static_cast<QDialog*>(&taskDialog), static_cast<QDialog*>(box.get())}) {
      d->show();
      QVERIFY(QTest::qWaitForWindowExposed(d));
      QApplication::processEvents();
      // Room is left for a title bar and borders, which the platform does not draw here.
      const QRect work = d->screen()->availableGeometry();
      QVERIFY2(
          d->width() <= work.width() && d->height() <= work.height() - 40,
          qPrintable(QString("%1: %2x%3").arg(d->objectName()).arg(d->width()).arg(d->height())));
      const QString off = OffScreen(d);
      QVERIFY2(off.isEmpty(), qPrintable(d->objectName() + ": " + off));
      d->hide();
    }
    // The task dialog's "More" text shown, it still fits.
    auto* more = taskDialog.findChild<QPushButton*>("btMore");
    QVERIFY(more);
    taskDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&taskDialog));
    QTest::mouseClick(more, Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY2(taskDialog.height() <= taskDialog.screen()->availableGeometry().height() - 40,
             qPrintable(QString::number(taskDialog.height())));
    const QString off = OffScreen(&taskDialog);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    taskDialog.hide();
  }
};

// The offscreen platform shows one 1024x768 screen.
int main(int argc, char** argv) {
  return kvtest::RunOnScreenOf<SmallScreenEditingTest>(ScreenWidth, ScreenHeight, argc, argv);
}

#include "SmallScreenEditingTest.moc"
