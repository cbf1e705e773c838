// A text the item editors cannot take as a number, typed with the keys under the C and German
// locales: the beam editor's span and load grid, the glulam boxes of its timber page, and the
// column's and post's effective lengths and load grids all tell it in one sentence form, the
// fault naming the field and the text as typed, then ": correct it and apply again".
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/KVBeamEdit.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "support/EditorTyping.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <string>

namespace {

constexpr int TrimmerB1 = 1;
constexpr int TimberB4 = 4;
constexpr int ColumnC1 = 7;
constexpr int PostP1 = 8;

const std::string ApplyAgain = ": correct it and apply again";

enum class TEnd { Apply, Tab };

// One box of an editor, the keys typed into it and what the editor must say.
struct TCase {
  int Item;
  const char* Tabs;  // the editor's page control, "" for the beam editor's tab strip
  const char* Page;  // the tab's text ("" to stay on the page shown)
  const char* Field; // the box's name, or "" for a cell of the load grid
  int Row, Col;      // the grid cell, for a load grid
  QString Keys;
  TEnd End;
  std::string Says; // the whole message, or its beginning when Whole is false
  bool Whole = true;
  const char* First = ""; // a box typed into before, so that the page has a change to apply
};

// Keys typed into a grid cell as the user does: a click on the cell, F2 for its editor, the keys,
// then Enter unless the cell is left open (the beam's grid keeps no text it refuses: Apply checks
// the text of a cell still being typed into).
void TypeIntoCell(QTableView* Grid, int Row, int Col, const QString& Keys, bool Enter) {
  Grid->scrollTo(Grid->model()->index(Row, Col));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {},
                    Grid->visualRect(Grid->model()->index(Row, Col)).center());
  QTest::keyClick(Grid, Qt::Key_F2);
  QWidget* cell = QApplication::focusWidget();
  QVERIFY(cell != nullptr && cell != Grid);
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(cell, Keys);
  if (Enter)
    QTest::keyClick(cell, Qt::Key_Return);
  kvtest::Settle(1);
}

void ClickTab(QTabBar* Bar, const QString& Text) {
  for (int i = 0; i < Bar->count(); ++i)
    if (Bar->tabText(i) == Text)
      QTest::mouseClick(Bar, Qt::LeftButton, {}, Bar->tabRect(i).center());
  kvtest::Settle();
}

QWidget* OpenEditor(int Id) {
  ItemId(Id)->Edit();
  kvtest::Settle();
  const unsigned request = Id == ColumnC1 ? WM_GETCOLUMNEDITDLG
                           : Id == PostP1 ? WM_GETPOSTEDITDLG
                                          : WM_GETBEAMEDITDLG;
  auto* editor = reinterpret_cast<QWidget*>(SendToMainWindow(request, 0, 0));
  if (editor != nullptr) {
    QApplication::setActiveWindow(editor);
    kvtest::Settle();
  }
  return editor;
}

void CloseEditors() {
  for (unsigned request : {WM_GETCOLUMNEDITDLG, WM_GETPOSTEDITDLG, WM_GETBEAMEDITDLG})
    if (auto* e = reinterpret_cast<QWidget*>(SendToMainWindow(request, 0, 0))) {
      if (auto* beam = qobject_cast<TKVBeamEditDlg*>(e))
        for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
          beam->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
      QTest::mouseClick(e->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
      e->close();
      kvtest::Settle();
    }
}

} // namespace

class NumberMessagesTest : public QObject {
  Q_OBJECT

  kvtest::ProgramHarness harness;

private slots:
  void cleanup() {
    CloseEditors();
    harness.Stop();
  }

  void everyEditorTellsARefusedNumberInOneForm_data() {
    QTest::addColumn<QString>("locale");
    for (const char* name : {"C", "de_DE.UTF-8"})
      QTest::newRow(name) << QString(name);
  }
  void everyEditorTellsARefusedNumberInOneForm() {
    QFETCH(QString, locale);
    if (!harness.StartUnder(locale.toStdString().c_str()))
      QSKIP("the locale is not installed on this machine");
    QVERIFY(!harness.OpenDemo(kvtest::TDemoWindow::Activated).empty());
    const std::string sep(1, static_cast<char>(DecimalSeparator()));
    const std::string notExpression = "\" is not a number or an expression" + ApplyAgain;
    const TCase cases[] = {
        {TrimmerB1, "", "Loads", "edSpan", 0, 0, "abc", TEnd::Apply,
         "Invalid span entered: \"abc\" is not a number; enter the span in m (such as 4" + sep +
             "5) or in mm (such as 4500 mm)" + ApplyAgain},
        {TrimmerB1, "", "Loads", "edSpan", 0, 0, "-4", TEnd::Apply,
         "Invalid span entered: \"-4\" is negative; a span is 0 (a cantilever only) or more" +
             ApplyAgain},
        {TrimmerB1, "", "Loads", "", 0, lgW1, "abc", TEnd::Apply, "Load row 1, W1 \"abc\"", false,
         "edBeamLocation"},
        {TimberB4, "pcTimGrade", "Glulam", "acoTimGlulamWidth", 0, 0, "abc", TEnd::Apply,
         "Glulam width \"abc\" is not a number" + ApplyAgain},
        {TimberB4, "pcTimGrade", "Glulam", "acoTimGlulamlLams", 0, 0,
         "4" + QString::fromStdString(sep) + "5", TEnd::Apply,
         "Number of laminations \"4" + sep + "5\" is not a whole number" + ApplyAgain},
        {TimberB4, "pcTimGrade", "Glulam", "acoTimGlulamLamThk", 0, 0, "1000", TEnd::Apply,
         "Lamination thickness 1000" + sep + "0 mm is outside the range 10" + sep + "0 mm to 999" +
             sep + "0 mm" + ApplyAgain},
        {ColumnC1, "PageControl", "", "coLexXP", 0, 0, "abc", TEnd::Apply,
         "Eff. len Major axis \"abc" + notExpression},
        {ColumnC1, "PageControl", "", "", 0, 4, "two", TEnd::Apply,
         "Load row 1, Load kN \"two" + notExpression},
        {PostP1, "Tabs", "", "coEffLx", 0, 0, "abc", TEnd::Tab,
         "Invalid effective length entered: Effective length (m) major axis \"abc" + notExpression},
        {PostP1, "Tabs", "", "coEffLy", 0, 0, "abc", TEnd::Apply,
         "Effective length (m) minor axis \"abc" + notExpression},
        {PostP1, "Tabs", "", "", 0, 4, "two", TEnd::Apply,
         "Load row 1, Load kN \"two" + notExpression},
    };
    std::string faults;
    for (const TCase& c : cases) {
      const std::string what =
          std::to_string(c.Item) + " " + c.Field + " \"" + c.Keys.toStdString() + "\": ";
      QWidget* editor = OpenEditor(c.Item);
      QVERIFY2(editor != nullptr, what.c_str());
      if (auto* beam = qobject_cast<TKVBeamEditDlg*>(editor); beam && *c.Page != 0 && !*c.Tabs)
        QVERIFY2(kvtest::ShowBeamEditorPage(beam, c.Page), what.c_str());
      if (*c.Tabs != 0) {
        auto* tabs = editor->findChild<QTabWidget*>(c.Tabs);
        QVERIFY2(tabs != nullptr, what.c_str());
        if (qobject_cast<TKVBeamEditDlg*>(editor))
          QVERIFY(kvtest::ShowBeamEditorPage(qobject_cast<TKVBeamEditDlg*>(editor), "Timber"));
        if (*c.Page != 0)
          ClickTab(tabs->tabBar(), c.Page);
      }
      if (*c.First != 0)
        kvtest::TypeOver(editor->findChild<QWidget*>(c.First), "Changed");
      const std::size_t told = harness.dialogs->messages.size();
      if (*c.Field != 0) {
        QWidget* field = editor->findChild<QWidget*>(c.Field);
        QVERIFY2(field != nullptr && field->isEnabled(), what.c_str());
        kvtest::TypeOver(field, c.Keys);
      } else {
        auto* grid = editor->findChild<QTableView*>();
        QVERIFY2(grid != nullptr, what.c_str());
        TypeIntoCell(grid, c.Row, c.Col, c.Keys, qobject_cast<TKVBeamEditDlg*>(editor) == nullptr);
      }
      if (c.End == TEnd::Apply)
        QTest::mouseClick(editor->findChild<QPushButton*>("btApply"), Qt::LeftButton);
      else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      kvtest::Settle();
      const std::string said = kvtest::MessagesSince(*harness.dialogs, told);
      const std::string last =
          harness.dialogs->messages.size() > told ? harness.dialogs->messages.back().Msg : "";
      // Every message told, not only the last, is in the one form.
      bool oneForm = !said.empty();
      for (std::size_t i = told; i < harness.dialogs->messages.size(); ++i)
        oneForm = oneForm && harness.dialogs->messages[i].Msg.ends_with(ApplyAgain);
      if (!oneForm || !(c.Whole ? last == c.Says : last.starts_with(c.Says)))
        faults += what + "want\n  " + c.Says + "\nwas told\n  " + said + "\n";
      CloseEditors();
    }
    QVERIFY2(faults.empty(), faults.c_str());
  }
};

QTEST_MAIN(NumberMessagesTest)
#include "NumberMessagesTest.moc"
