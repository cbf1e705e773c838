// What a user meets at the keyboard in the running program, on the demonstration project: a
// brought-forward description keeps its reaction in the column and post grids, the beam editor's
// question about a span of 0 keeps the span on Enter, a post or column row whose load is cleared is
// named before Apply drops it, a refused span or effective length says what is wrong and where, an
// open project summary follows a mended item, Esc closes the field names and diagram options
// dialogs, and the print-project list quotes a refused span as read and names no section for a beam
// that is not calculated.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/ChartOptionsDlg.h"
#include "beam/ui/KVBeamEdit.h"
#include "columns/ColumnLoads.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/QtDialogs.h"
#include "projects/ItemManager.h"
#include "projects/ui/PrjField.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"
#include "support/TestData.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum { cPos = 1, cDur = 2, cDesc = 3, cLoad = 4 };

// Runs Act on the first visible top-level widget that Match takes, once it shows; looks every
// 20 ms for four seconds. Seen (when given) tells whether it showed.
void WhenShown(std::function<bool(QWidget*)> Match, std::function<void(QWidget*)> Act,
               std::shared_ptr<bool> Seen = nullptr, int Tries = 200) {
  QTimer::singleShot(20, [Match, Act, Seen, Tries] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && Match(w)) {
        if (Seen)
          *Seen = true;
        Act(w);
        return;
      }
    if (Tries > 0)
      WhenShown(Match, Act, Seen, Tries - 1);
  });
}

std::function<bool(QWidget*)> Named(const QString& Name) {
  return [Name](QWidget* w) { return w->objectName() == Name; };
}
bool IsMessageBox(QWidget* w) {
  return qobject_cast<QMessageBox*>(w) != nullptr;
}

// Keys typed into a field as the user does: the field focused, its text selected, then typed.
void TypeInto(QWidget* Field, const QString& Keys) {
  QApplication::setActiveWindow(Field->window());
  Field->setFocus(Qt::MouseFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(Field))
    line->selectAll();
  if (auto* box = qobject_cast<QComboBox*>(Field); box && box->lineEdit())
    box->lineEdit()->selectAll();
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : Field;
  QTest::keyClicks(focus, Keys);
}

// A mouse click on a cell of a load grid.
void ClickCell(TColLoadGrid* Grid, int Row, int Col) {
  Grid->scrollTo(Grid->model()->index(Row, Col));
  const QRect r = Grid->visualRect(Grid->model()->index(Row, Col));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, r.center());
}

TColLoadList* LoadsOf(int Id) {
  return reinterpret_cast<TColLoadList*>(SendToMainWindow(WM_GETCOLUMNLOADS, Id, 0));
}

QWidget* OpenEditor(unsigned Request) {
  return reinterpret_cast<QWidget*>(SendToMainWindow(Request, 0, 0));
}

// The column or post editor of item Id, opened by the item's Edit and made the active window.
QDialog* EditColumnItem(int Id) {
  ItemId(Id)->Edit();
  kvtest::Settle();
  auto* d = qobject_cast<QDialog*>(
      OpenEditor(ItemId(Id)->What() == whTimPost ? WM_GETPOSTEDITDLG : WM_GETCOLUMNEDITDLG));
  if (d) {
    QApplication::setActiveWindow(d);
    kvtest::Settle();
  }
  return d;
}

TColLoadGrid* GridOf(QWidget* Editor) {
  return Editor->findChild<TColLoadGrid*>();
}

// Closes, for two seconds, any message box that shows once a question has been answered: where the
// answer did not hold, what follows must not wait on a box that no one answers.
// A test's cleanup ends them (a new generation), so that none reaches into the next test.
int BoxCloserGeneration = 0;
void CloseLaterBoxes(int Tries = 100, int Generation = BoxCloserGeneration) {
  QTimer::singleShot(20, [Tries, Generation] {
    if (Generation != BoxCloserGeneration)
      return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
        box->done(QDialog::Rejected);
    if (Tries > 0)
      CloseLaterBoxes(Tries - 1, Generation);
  });
}

// The next message box, its text kept in Question, answered with Enter as the box takes it: into
// the control the box has focused. Asked tells whether it showed.
void AnswerNextBoxWithEnter(QString& Question, const std::shared_ptr<bool>& Asked) {
  WhenShown(
      IsMessageBox,
      [&Question](QWidget* w) {
        Question = static_cast<QMessageBox*>(w)->text();
        QApplication::setActiveWindow(w);
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
        CloseLaterBoxes();
      },
      Asked);
}

// The description cell's editor that a new row opens, as the user types into it.
QWidget* DescriptionEditor(TColLoadGrid* Grid) {
  for (auto* box : Grid->findChildren<QComboBox*>())
    if (box->isVisible() && box->lineEdit()) {
      QApplication::setActiveWindow(Grid->window());
      box->lineEdit()->setFocus();
      return box->lineEdit();
    }
  return nullptr;
}

} // namespace

class KeyboardFaultsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  // The bring-forward dialog, as the user works it: item Source's entry clicked, reaction R2
  // clicked, OK clicked; then the editor's B/F button is clicked to open it.
  void BringForward(QWidget* Editor, int Source, std::shared_ptr<bool> Seen) {
    WhenShown(
        Named("BFBeamDialog"),
        [Source](QWidget* w) {
          auto* list = w->findChild<QListWidget*>("ListBox1");
          for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == Source)
              QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                list->visualItemRect(list->item(i)).center());
          QTest::mouseClick(w->findChild<QRadioButton*>("rbR2"), Qt::LeftButton);
          QTest::mouseClick(w->findChild<QPushButton*>("btOK"), Qt::LeftButton);
        },
        Seen);
    QTest::mouseClick(Editor->findChild<QPushButton*>("btBFReact"), Qt::LeftButton);
    kvtest::Settle();
  }

  void CloseEditors() {
    for (unsigned r : {WM_GETPOSTEDITDLG, WM_GETCOLUMNEDITDLG, WM_GETBEAMEDITDLG})
      if (QWidget* e = OpenEditor(r)) {
        // What a test left unapplied is dropped, so that closing asks nothing.
        if (auto* beam = qobject_cast<TKVBeamEditDlg*>(e))
          for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
            beam->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
        if (auto* post = qobject_cast<TKVPostEditDlg*>(e))
          post->LoadGather();
        if (auto* column = qobject_cast<TKVHLStanchEditDlg*>(e))
          column->LoadGather();
        e->close();
      }
    kvtest::Settle();
  }

private slots:
  void init() {
    Start();
    ConfigShared.DialogsUseEnterEsc = false;
  }
  void cleanup() {
    ++BoxCloserGeneration;
    CloseEditors();
    Stop();
  }

  // Reaction 2 of beam B2 brought forward onto the column and the post: the description the
  // dialog makes is longer than 20 characters, and both the dead and the live row keep it whole,
  // the reaction included, after the description cell that opens is confirmed with Enter.
  void aBroughtForwardDescriptionKeepsItsReaction() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    const std::string desc = BroughtForwardDescriptionOf(2, 2);
    QVERIFY2(desc.size() > 20 && desc.ends_with(": R2"), desc.c_str());
    for (const int id : {7, 8}) {
      QDialog* d = EditColumnItem(id);
      QVERIFY(d != nullptr);
      auto seen = std::make_shared<bool>(false);
      BringForward(d, 2, seen);
      QVERIFY(*seen);
      QWidget* cell = DescriptionEditor(GridOf(d));
      QVERIFY(cell != nullptr);
      QTest::keyClick(cell, Qt::Key_Return);
      kvtest::Settle();
      QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
      kvtest::Settle();
      TColLoadList* loads = LoadsOf(id);
      QVERIFY(loads != nullptr);
      int rows = 0;
      for (int i = 0; i < loads->Count(); ++i)
        if (loads->Load(i)->LoadXP().starts_with("#2R2")) {
          ++rows;
          QVERIFY2(loads->Load(i)->LdName() == desc, loads->Load(i)->LdName().c_str());
        }
      QCOMPARE(rows, 2); // dead and live
      CloseEditors();
    }
  }

  // "span 0" with a load a cantilever-only member cannot carry: the question comes up, Enter
  // keeps the span (the beam and the box keep 5.0); only a click on Yes applies it.
  void enterKeepsTheSpanWhenAskedAboutASpanOf0() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    auto qt = std::make_unique<TQtDialogService>(&Win());
    ItemId(1)->Edit();
    auto* dlg = qobject_cast<TKVBeamEditDlg*>(OpenEditor(WM_GETBEAMEDITDLG));
    QVERIFY(dlg != nullptr);
    auto* span = dlg->findChild<QLineEdit*>("edSpan");
    // The box shows the span in the screen's form, as the system's locale writes numbers.
    const QString point = QLocale().decimalPoint();
    QCOMPARE(span->text(), "5" + point + "0");
    TypeInto(span, "0");
    auto asked = std::make_shared<bool>(false);
    QString question;
    AnswerNextBoxWithEnter(question, asked);
    QTest::mouseClick(dlg->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    kvtest::Settle();
    QVERIFY(*asked);
    QVERIFY2(question.contains("cannot carry"), qPrintable(question));
    QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), 5.0f);
    QCOMPARE(span->text(), "0" + point + "0");
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grLoads));

    // Yes applies it (answered by the test's dialogs, so that what follows cannot wait on a box).
    qt.reset();
    dialogs->messages.clear();
    dialogs->Answer(mrYes);
    QTest::mouseClick(dlg->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    QVERIFY(!dialogs->messages.empty());
    QCOMPARE(dialogs->messages.front().Default, mbCancel);
    kvtest::Settle();
    QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), 0.0f);
  }

  // The load of a post's (and a column's) first row cleared with the keys: Apply names the row
  // it would drop and Enter cancels, the item keeping its loads; a click on Yes drops it.
  void aRowWhoseLoadIsClearedIsNamedBeforeApplyDropsIt() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    for (const int id : {8, 7}) {
      ++BoxCloserGeneration;
      auto qt = std::make_unique<TQtDialogService>(&Win());
      QDialog* d = EditColumnItem(id);
      QVERIFY(d != nullptr);
      TColLoadList* loads = LoadsOf(id);
      const int count = loads->Count();
      QVERIFY(count >= 2);
      TColLoadGrid* g = GridOf(d);
      const std::string desc = g->Cell(0, cDesc);
      ClickCell(g, 0, cLoad);
      QTest::keyClick(g, Qt::Key_F2);
      QWidget* cell = QApplication::focusWidget();
      QVERIFY(cell != nullptr && cell != g);
      QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(cell, Qt::Key_Backspace);
      QTest::keyClick(cell, Qt::Key_Return);
      kvtest::Settle();
      QCOMPARE(g->Cell(0, cLoad), std::string());

      auto asked = std::make_shared<bool>(false);
      QString question;
      AnswerNextBoxWithEnter(question, asked);
      QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
      kvtest::Settle();
      QVERIFY2(*asked, id == 8 ? "post" : "column");
      const QString named = QString::fromStdString("Load row 1 (" + desc + ")");
      QVERIFY2(question.contains(named), qPrintable(question));
      QCOMPARE(loads->Count(), count);
      QCOMPARE(g->Cell(0, cPos).empty(), false);
      QCOMPARE(g->currentRow(), 0);
      QCOMPARE(g->currentColumn(), static_cast<int>(cLoad));

      // Yes drops it.
      qt.reset();
      dialogs->Answer(mrYes);
      QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
      kvtest::Settle();
      QCOMPARE(loads->Count(), count - 1);
      CloseEditors();
    }
  }

  // A span or an effective length typed wrong is refused with a message that says what is wrong
  // and which box it is in.
  void aRefusedNumberSaysWhatIsWrongAndWhere() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    ItemId(1)->Edit();
    auto* dlg = qobject_cast<TKVBeamEditDlg*>(OpenEditor(WM_GETBEAMEDITDLG));
    QVERIFY(dlg != nullptr);
    auto* span = dlg->findChild<QLineEdit*>("edSpan");
    const struct {
      const char* Keys;
      const char* Says;
    } spans[] = {
        {"abc", "Invalid span entered: \"abc\" is not a number"},
        {"-4", "Invalid span entered: \"-4\" is negative"},
        {"1e8", "Invalid span entered: a span is at most 100 m: correct it and apply again"},
    };
    for (const auto& s : spans) {
      TypeInto(span, s.Keys);
      dialogs->messages.clear();
      QTest::mouseClick(dlg->findChild<QPushButton*>("btApply"), Qt::LeftButton);
      kvtest::Settle();
      QVERIFY2(!dialogs->messages.empty(), s.Keys);
      const std::string msg = dialogs->messages.back().Msg;
      QVERIFY2(msg.starts_with(s.Says), msg.c_str());
      QVERIFY2(msg.find("e8") == std::string::npos, msg.c_str());
      QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), 5.0f);
    }
    // A span in the exponent form is a number of metres.
    TypeInto(span, "4.5e0");
    QTest::mouseClick(dlg->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), 4.5f);
    CloseEditors();

    // The post's effective lengths, left with Tab.
    QDialog* post = EditColumnItem(8);
    QVERIFY(post != nullptr);
    for (const auto& [name, axis] :
         {std::pair{"coEffLx", "major axis"}, std::pair{"coEffLy", "minor axis"}}) {
      auto* box = post->findChild<QComboBox*>(name);
      const QString kept = box->currentText();
      TypeInto(box, "abc");
      dialogs->messages.clear();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      kvtest::Settle();
      QVERIFY2(!dialogs->messages.empty(), name);
      const std::string msg = dialogs->messages.back().Msg;
      QVERIFY2(msg.starts_with("Invalid effective length entered: Effective length (m) " +
                               std::string(axis)),
               msg.c_str());
      QVERIFY2(msg.find("\"abc\"") != std::string::npos, msg.c_str());
      TypeInto(box, kept);
    }
  }

  // The summary open beside the post's editor: the post, emptied of its loads, shows as not
  // designed there once applied, and designed again once a reaction is brought back onto it,
  // without Summary being pressed again.
  void anOpenSummaryFollowsAnItemThatChanges() {
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
    QDialog* d = EditColumnItem(8);
    QVERIFY(d != nullptr);
    TColLoadGrid* g = GridOf(d);
    for (int row = 0; row < 2; ++row) {
      ClickCell(g, row, cPos);
      QTest::keyClick(g, Qt::Key_Minus);
    }
    kvtest::Settle();
    QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(LoadsOf(8)->Count(), 0);

    auto* button = Win().findChild<QToolButton*>("tbSummary");
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    kvtest::Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    auto* summary = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
    QVERIFY(summary && summary->Content == vcSummary);
    const auto postLines = [summary] {
      std::string text;
      bool in = false;
      for (const std::string& l : summary->Lines()) {
        if (l.find(":<!>") != std::string::npos)
          in = l.find("Timber post/stud") != std::string::npos;
        if (in)
          text += l + "\n";
      }
      return text;
    };
    QVERIFY2(postLines().find("NOT DESIGNED") != std::string::npos, postLines().c_str());

    // Mended in its editor (Summary closed it), the summary follows.
    d = EditColumnItem(8);
    QVERIFY(d != nullptr);
    auto seen = std::make_shared<bool>(false);
    BringForward(d, 4, seen);
    QVERIFY(*seen);
    QVERIFY(DescriptionEditor(GridOf(d)) != nullptr);
    QTest::keyClick(DescriptionEditor(GridOf(d)), Qt::Key_Return);
    QTest::mouseClick(d->findChild<QPushButton*>("btApply"), Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(LoadsOf(8)->Count(), 2);
    QVERIFY2(postLines().find("NOT DESIGNED") == std::string::npos, postLines().c_str());
    QVERIFY2(postLines().find("<!>Use ") != std::string::npos, postLines().c_str());
    QVERIFY(OpenEditor(WM_GETPOSTEDITDLG) == d); // the editor stays open
  }

  // Esc, typed into the field that has the focus, closes the project field names and the diagram
  // options dialogs as Cancel does, with the Enter and Esc preference off as it is by default.
  void escClosesTheFieldNamesAndDiagramOptions() {
    const std::string field1 = SettingText(cvProjectField1);
    struct {
      const char* Action;
      const char* Dialog;
    } cases[] = {{"actFieldNames", "PRJFieldDlg"}, {"actDiagramOptions", "ChartOpsDlg"}};
    for (const auto& c : cases) {
      auto seen = std::make_shared<bool>(false);
      bool closedByEsc = false;
      WhenShown(
          Named(c.Dialog),
          [&closedByEsc](QWidget* w) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
            if (auto* edit = w->findChild<QLineEdit*>("edField1"))
              TypeInto(edit, "Typed then left");
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            QTest::keyClick(focus, Qt::Key_Escape);
            closedByEsc = !w->isVisible();
            if (!closedByEsc) // the old way out, so that the test goes on
              QTest::mouseClick(w->findChild<QPushButton*>("btCancel"), Qt::LeftButton);
          },
          seen);
      Win().Action(c.Action)->trigger();
      kvtest::Settle();
      QVERIFY2(*seen, c.Dialog);
      QVERIFY2(closedByEsc, c.Dialog);
    }
    QCOMPARE(SettingText(cvProjectField1), field1);
  }

  // A steel beam whose span the file gives as 99999999999 (held as 99999997952): the print list
  // quotes the span as the file gave it and names no section, the beam not being calculated.
  void thePrintListQuotesARefusedSpanAndNamesNoSectionUndesigned() {
    std::ifstream in(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::string from = "L: [span]=5.000";
    const std::size_t at = s.find(from);
    QVERIFY(at != std::string::npos);
    s.replace(at, from.size(), "L: [span]=99999999999");
    // The beam checks a section it names, which it holds whether it is calculated or not.
    const std::string order = "bo [check order]=1";
    const std::size_t o = s.find(order);
    QVERIFY(o != std::string::npos);
    s.replace(o, order.size(), "bo [check order]=0\r\nbn [check section]=356x171x51 UB");
    const fs::path file = dir->path() / "refused-span.kvw";
    std::ofstream(file, std::ios::binary) << s;
    QVERIFY(Win().OpenFile(file.string()));
    kvtest::Settle();
    QVERIFY(ItemId(1) && ItemId(1)->What() == whStlBeam);
    Win().Action("actPrintProject")->trigger();
    kvtest::Settle();
    QMdiSubWindow* sub = Win().MdiArea()->activeSubWindow();
    auto* list = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
    QVERIFY(list && list->Content == vcPrtPrj);
    std::string line;
    for (const std::string& l : list->Lines())
      if (l.find("1: Beam:") != std::string::npos)
        line = l;
    QVERIFY2(line.find("[99999999999 m.]") != std::string::npos, line.c_str());
    QVERIFY2(line.ends_with("m.]"), line.c_str());
    QVERIFY2(line.find("UB") == std::string::npos, line.c_str());
  }
};

QTEST_MAIN(KeyboardFaultsTest)
#include "KeyboardFaultsTest.moc"
