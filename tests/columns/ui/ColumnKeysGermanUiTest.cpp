// The column and post editors of the program at the keyboard, in a German session on a 1024x768
// screen, on the demonstration project: every typed text is kept as typed or told, a load cell
// that cannot hold what is typed says so, an effective length that cannot be worked out at the
// member's own length is named at Apply, and a section choice switched on with no type ticked
// ticks UC.
#include "app/ui/ProgramHarness.h"
#include "app/ui/ProgramSweep.h"
#include "columns/ColumnLoads.h"
#include "columns/DataSteelCol.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/ui/ColLoadGrid.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "support/SmallScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolTip>
#include <QtTest>
#include <string>

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int Column = 7; // C1, 3.0 m, its third load at face 1, 100 mm out
constexpr int Post = 8;   // P1, 2.4 m, its loads axial

TColLoadList* LoadsOf(int Id) {
  return reinterpret_cast<TColLoadList*>(SendToMainWindow(WM_GETCOLUMNLOADS, Id, 0));
}

// The editor of item Id, opened by the item's Edit and made the active window.
QDialog* EditItem(int Id) {
  ItemId(Id)->Edit();
  kvtest::Settle();
  auto* d = qobject_cast<QDialog*>(reinterpret_cast<QWidget*>(
      SendToMainWindow(Id == Post ? WM_GETPOSTEDITDLG : WM_GETCOLUMNEDITDLG, 0, 0)));
  if (d != nullptr) {
    QApplication::setActiveWindow(d);
    kvtest::Settle();
  }
  return d;
}

void ClickCell(TColLoadGrid* Grid, int Row, int Col) {
  Grid->scrollTo(Grid->model()->index(Row, Col));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {},
                    Grid->visualRect(Grid->model()->index(Row, Col)).center());
  kvtest::Settle();
}

// Keys typed one by one into whatever has the focus.
void TypeKeys(const QString& Keys) {
  for (const QChar c : Keys) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QCoreApplication::processEvents();
  }
}

// A cell of the grid opened with F2, Keys typed into its editor.
void TypeIntoCell(TColLoadGrid* Grid, int Row, int Col, const QString& Keys) {
  ClickCell(Grid, Row, Col);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  kvtest::Settle();
  TypeKeys(Keys);
}

void ClickApply(QDialog* Editor) {
  QTest::mouseClick(Editor->findChild<QPushButton*>("btApply"), Qt::LeftButton);
  kvtest::Settle();
}

} // namespace

class ColumnKeysGermanUiTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  void CloseEditors() {
    for (unsigned r : {WM_GETPOSTEDITDLG, WM_GETCOLUMNEDITDLG})
      if (auto* e = reinterpret_cast<QWidget*>(SendToMainWindow(r, 0, 0))) {
        QTest::mouseClick(e->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
        e->close();
      }
    kvtest::Settle();
  }

private slots:
  void init() {
    if (!StartUnder("de_DE.UTF-8"))
      QSKIP("the machine has no de_DE.UTF-8 locale");
    QVERIFY(!OpenDemo(kvtest::TDemoWindow::Activated).empty());
  }
  void cleanup() {
    CloseEditors();
    Stop();
  }

  // "1.000" typed into an offset cell stays "1.000", where a cell of four characters dropped the
  // fifth key and applied 1 mm without a word; at Apply it is told as two numbers, as every other
  // box tells it, and the load keeps its offset. A load text longer than its cell holds is said in
  // the hint line.
  void aTypedOffsetIsKeptAsTypedAndAFullCellSaysSo() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, ScreenWidth, ScreenHeight));
    for (const int id : {Column, Post}) {
      QDialog* d = EditItem(id);
      QVERIFY(d != nullptr);
      TColLoadGrid* g = d->findChild<TColLoadGrid*>();
      int row = 0;
      while (row < g->rowCount() && g->Cell(row, TColLoadGrid::gcPos) != "1")
        ++row;
      if (row == g->rowCount()) {
        // The post's first load is put at face 1 by its key in the position cell.
        row = 0;
        ClickCell(g, row, TColLoadGrid::gcPos);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        kvtest::Settle();
        QCOMPARE(g->Cell(row, TColLoadGrid::gcPos), std::string("1"));
      }
      const std::string offset = LoadsOf(id)->Load(row)->OffsetXP();
      TypeIntoCell(g, row, TColLoadGrid::gcOffset, "1.000");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      kvtest::Settle();
      QCOMPARE(g->Cell(row, TColLoadGrid::gcOffset), std::string("1.000"));
      dialogs->messages.clear();
      ClickApply(d);
      QVERIFY2(!dialogs->messages.empty(), "nothing told");
      const std::string told = dialogs->messages.back().Msg;
      QVERIFY2(told.find("\"1.000\"") != std::string::npos, told.c_str());
      QCOMPARE(LoadsOf(id)->Load(row)->OffsetXP(), offset);

      // 25 characters into a load cell of 24.
      TypeIntoCell(g, row, TColLoadGrid::gcLoad, "1+1+1+1+1+1+1+1+1+1+1+1+1");
      const QString hint = d->findChild<QLabel*>("lLoadHint")->text();
      QVERIFY2(hint.contains("at most 24 characters"), qPrintable(hint));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      CloseEditors();
    }
  }

  // A key typed into a full text box is said beside the box, not dropped without a word: the
  // column's moment box holds 14 characters, the post's effective length 12.
  void aKeyTypedIntoAFullBoxIsSaid() {
    const struct {
      int Id;
      const char* Box;
      int Most;
    } rows[] = {{Column, "aeMxxXP", 14}, {Post, "coEffLx", 12}};
    for (const auto& r : rows) {
      QDialog* d = EditItem(r.Id);
      QVERIFY(d != nullptr);
      QLineEdit* line = d->findChild<QLineEdit*>(r.Box);
      if (line == nullptr)
        line = d->findChild<QComboBox*>(r.Box)->lineEdit();
      line->setFocus(Qt::MouseFocusReason);
      line->selectAll();
      QToolTip::hideText();
      TypeKeys(QString("1+").repeated(r.Most).left(r.Most + 1));
      QCOMPARE(line->text().size(), r.Most);
      QVERIFY2(QToolTip::text().contains(QString("at most %1 characters").arg(r.Most)),
               qPrintable(QToolTip::text()));
      CloseEditors();
    }
  }

  // An effective length that reads for some length but not for the member's own ("1/(L-3)" on C1
  // of 3 m, "1/(L-2.4)" on P1 of 2.4 m) is named at Apply, and the member keeps the one it had,
  // where it was applied without a word and the member was then not designed.
  void anEffectiveLengthThatCannotBeWorkedOutAtTheLengthIsNamedAtApply() {
    const struct {
      int Id;
      const char* Box;
      const char* Keys;
    } rows[] = {{Column, "coLexXP", "1/(L-3)"}, {Post, "coEffLx", "1/(L-2.4)"}};
    for (const auto& r : rows) {
      QDialog* d = EditItem(r.Id);
      QVERIFY(d != nullptr);
      const std::string before = LoadsOf(r.Id)->EffLenXPMajor();
      auto* box = d->findChild<QComboBox*>(r.Box);
      box->setFocus(Qt::MouseFocusReason);
      box->lineEdit()->selectAll();
      TypeKeys(r.Keys);
      dialogs->messages.clear();
      ClickApply(d);
      QVERIFY2(!dialogs->messages.empty(), r.Keys);
      const std::string told = dialogs->messages.back().Msg;
      QVERIFY2(told.find(std::string("\"") + r.Keys + "\" cannot be worked out") !=
                   std::string::npos,
               told.c_str());
      QVERIFY2(told.ends_with(": correct it and apply again"), told.c_str());
      QCOMPARE(LoadsOf(r.Id)->EffLenXPMajor(), before);
      CloseEditors();
    }
    // The post's check on leaving the box words its message as the others.
    QDialog* d = EditItem(Post);
    auto* box = d->findChild<QComboBox*>("coEffLx");
    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->selectAll();
    TypeKeys("0.85L+");
    dialogs->messages.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    kvtest::Settle();
    QVERIFY(!dialogs->messages.empty());
    const std::string told = dialogs->messages.back().Msg;
    QVERIFY2(told.starts_with("Invalid effective length entered: ") &&
                 told.ends_with(": correct it and apply again"),
             told.c_str());
  }

  // The section types of C1 unticked by the mouse, then a choice switched on: UC is ticked, and
  // applied the column chooses among UC sections and is designed.
  void aChoiceSwitchedOnWithNoTypeTickedTicksUC() {
    QDialog* d = EditItem(Column);
    QVERIFY(d != nullptr);
    auto* tabs = d->findChild<QTabBar*>();
    QVERIFY(tabs != nullptr);
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i) == "Section")
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    kvtest::Settle();
    for (QCheckBox* box : d->findChildren<QCheckBox*>())
      if (box->objectName().startsWith("cbStlUse") && box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    kvtest::Settle();
    auto* uc = d->findChild<QCheckBox*>("cbStlUseC");
    QVERIFY(uc != nullptr && !uc->isChecked());
    for (const char* choice : {"rbStlCheck", "rbMinDepth"}) {
      auto* r = d->findChild<QRadioButton*>(choice);
      QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
      kvtest::Settle();
    }
    QVERIFY(uc->isChecked());
    ClickApply(d);
    auto* c = dynamic_cast<TBaseStanchion*>(ItemId(Column));
    QCOMPARE(c->Data->UseWhat(), std::string("C"));
    QVERIFY(c->Designed());
  }
};

// The offscreen platform shows one 1024x768 screen.
int main(int argc, char** argv) {
  return kvtest::RunOnScreenOf<ColumnKeysGermanUiTest>(ScreenWidth, ScreenHeight, argc, argv);
}

#include "ColumnKeysGermanUiTest.moc"
