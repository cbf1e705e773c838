// Words, divisions by zero and absurd values typed into the beam editor's number fields: each is
// refused with one message naming the field, the item keeps what it had and the page keeps what
// was typed; the documented forms ("0.8L+2D", "L/360", "2No 47") are taken.
#include "BeamEditFixture.h"
#include "beam/BeamLoadList.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/BeamLoadsPage.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/DataTimberBeam.h"
#include "foundation/StrUtils.h"
#include "support/TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <cmath>
#include <filesystem>

using beamedittest::Fixture;
using G = TKVBeamEditDlg;

namespace {

// How every refusal of the beam editor ends.
const QString ApplyAgain(": correct it and apply again");

// The text box of a field: a line edit, or the edit of an editable combo box.
QLineEdit* FieldEdit(QWidget* Dlg, const char* Name) {
  QWidget* w = Dlg->findChild<QWidget*>(Name);
  if (auto* box = qobject_cast<QComboBox*>(w))
    return box->lineEdit();
  return qobject_cast<QLineEdit*>(w);
}

// Types Keys into the field as a user does: focus it, select what it holds, type over it.
bool TypeInto(QWidget* Dlg, const char* Name, const char* Keys) {
  QLineEdit* edit = FieldEdit(Dlg, Name);
  if (edit == nullptr)
    return false;
  QApplication::setActiveWindow(Dlg->window());
  edit->setFocus();
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr)
    focus = edit;
  edit->selectAll();
  QTest::keyClicks(focus, Keys);
  return true;
}

std::string SteelField(int Id, const char* Name) {
  auto* d = reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, Id, 0));
  const std::string n = Name;
  return n == "aseStlSpanEffL" ? d->SpanEffLXP : d->SpanMaxDefXP;
}

std::string TimberWidth(int Id) {
  return reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, Id, 0))->bXP;
}

} // namespace

class BeamNumberFieldsUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  void designFieldsRefuseWhatTheDesignCannotTake() {
    const struct {
      int Item, Page;
      const char* Field;
      const char* Keys;
      const char* Refused; // the one message; "" when the text is taken
      const char* Stored;  // what the item holds afterwards
    } cases[] = {
        // The evaluator's message quotes the text as typed (the box capitalises "l" and "d"),
        // never upper-cased nor with the span or the depth written in.
        {3, 1, "aseStlSpanEffL", "abc",
         "Span effective length \"abc\": Invalid character found (abc)", "1.0L"},
        {3, 1, "aseStlSpanEffL", "ladder",
         "Span effective length \"LaDDer\": Invalid character found (LaDDer)", "1.0L"},
        {3, 1, "coStlSpanMaxDef", "abc",
         "Span deflection limit \"abc\": Invalid character found (abc)", "L/360"},
        {3, 1, "coStlSpanMaxDef", "lab",
         "Span deflection limit \"Lab\": Invalid character found (Lab)", "L/360"},
        {3, 1, "coStlSpanMaxDef", "l/0", "Span deflection limit \"L/0\": Division by zero",
         "L/360"},
        // A unit is the field's: an effective length in m (or mm), a limit or a size in mm.
        {3, 1, "aseStlSpanEffL", "2.5 kN",
         "Span effective length \"2.5 kN\": Unit kN does not fit this value: enter it in m or mm",
         "1.0L"},
        {3, 1, "coStlSpanMaxDef", "20 m",
         "Span deflection limit \"20 m\": Unit m does not fit this value: enter it in mm", "L/360"},
        {3, 1, "aseStlSpanEffL", "0.8l+2d", "", "0.8L+2D"},
        {3, 1, "coStlSpanMaxDef", "L/200", "", "L/200"},
        {3, 1, "aseStlSpanEffL", "4500 mm", "", "4500 mm"},
        {4, 3, "coTimWidth", "abc", "Width \"abc\": Invalid character found (abc)", "75"},
        {4, 3, "coTimWidth", "0.075 m",
         "Width \"0.075 m\": Unit m does not fit this value: enter it in mm", "75"},
        {4, 3, "coTimWidth", "2No 47", "", "2No 47"},
    };
    for (const auto& c : cases) {
      const std::string trace = std::string(c.Field) + " <- " + c.Keys;
      TKVBeamEditDlg* dlg = f->Open(c.Item, c.Page);
      QVERIFY2(dlg != nullptr, trace.c_str());
      dlg->show();
      if (dlg->ActivePage() != c.Page)
        dlg->SelectTab(1); // the design tab of a steel or a timber beam
      QCOMPARE(dlg->ActivePage(), c.Page);
      const std::size_t messages = f->dialogs->messages.size();
      const std::size_t tasks = f->dialogs->tasks.size();
      QVERIFY2(TypeInto(dlg, c.Field, c.Keys), trace.c_str());
      const auto group = static_cast<G::TGroup>(c.Page);
      QVERIFY2(dlg->Changed(group), trace.c_str());
      dlg->btApply->click();
      const std::string stored = c.Page == 1 ? SteelField(c.Item, c.Field) : TimberWidth(c.Item);
      QVERIFY2(stored == c.Stored, (trace + ": stored " + stored).c_str());
      QVERIFY2(f->dialogs->corrections.empty(), trace.c_str());
      for (std::size_t t = tasks; t < f->dialogs->tasks.size(); ++t)
        QVERIFY2(f->dialogs->tasks[t].Title.find("Beam") == std::string::npos, trace.c_str());
      if (*c.Refused) {
        // One message, naming the field; the page keeps the text and its pending change.
        QVERIFY2(f->dialogs->messages.size() == messages + 1, trace.c_str());
        QCOMPARE(QString::fromStdString(f->dialogs->messages.back().Msg),
                 QString(c.Refused) + ApplyAgain);
        QVERIFY2(dlg->Changed(group), trace.c_str());
        QVERIFY2(FieldEdit(dlg, c.Field)->hasFocus() || !dlg->isActiveWindow(), trace.c_str());
        // Leaving the page with Apply answered is refused the same way.
        f->answers.Answers = {"Apply"};
        QVERIFY2(!dlg->SelectTab(0), trace.c_str());
        QCOMPARE(QString::fromStdString(f->dialogs->messages.back().Msg),
                 QString(c.Refused) + ApplyAgain);
        dlg->btUndo->click(); // the page shows what the item holds again
      } else {
        QVERIFY2(f->dialogs->messages.size() == messages, trace.c_str());
        QVERIFY2(!dlg->Changed(group), trace.c_str());
      }
    }
  }

  // Texts the project file gave (a word where an effective length, a deflection limit and a
  // bearing's additional load belong), opened through the loader: Apply of another change on the
  // page names each as the file holds it, never upper-cased, and stores nothing until it is
  // corrected.
  void textsTheFileHoldsAreQuotedAsHeldAtApply() {
    std::string bytes = kvtest::ReadBytes(kvtest::DemoProjectPath());
    const std::size_t item = bytes.find("Item 3=Steel beam");
    QVERIFY(item != std::string::npos);
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"be [span eff len]=1.0L", "be [span eff len]=abc"},
          {"bl [span mex def]=L/360", "bl [span mex def]=aBc"},
          {"bb1t [bearing type]=0 [none]",
           "bb1t [bearing type]=2 [padstone]\r\nbb1+ [add desc]=Tank\r\n"
           "bb1+dead [add dead]=tank\r\nbb1+live [add live]=3 kN"}}) {
      const std::size_t at = bytes.find(from, item);
      QVERIFY2(at != std::string::npos, from.c_str());
      bytes.replace(at, from.size(), to);
    }
    kvtest::TempDir dir;
    const std::filesystem::path file = dir.path() / "held-words.kvw";
    kvtest::WriteBytes(file, bytes);
    TKVBeamEditDlg* dlg = f->OpenOnPage(file, 3, "Steel");
    QVERIFY(dlg != nullptr);
    QCOMPARE(FieldEdit(dlg, "aseStlSpanEffL")->text(), QString("abc"));
    QCOMPARE(FieldEdit(dlg, "coStlSpanMaxDef")->text(), QString("aBc"));
    kvtest::TypeOver(dlg->findChild<QWidget*>("aseStlFlag"), "98");
    QCOMPARE(QString::fromStdString(f->Apply(dlg)),
             QString("Span effective length \"abc\": Invalid character found "
                     "(abc): correct it and apply again\n"));
    kvtest::TypeOver(FieldEdit(dlg, "aseStlSpanEffL"), "1.0l");
    QCOMPARE(QString::fromStdString(f->Apply(dlg)),
             QString("Span deflection limit \"aBc\": Invalid character found "
                     "(aBc): correct it and apply again\n"));
    QCOMPARE(SteelField(3, "aseStlSpanEffL"), std::string("abc"));
    kvtest::TypeOver(FieldEdit(dlg, "coStlSpanMaxDef"), "l/360");
    QCOMPARE(QString::fromStdString(f->Apply(dlg)), QString());
    QCOMPARE(SteelField(3, "aseStlSpanEffL"), std::string("1.0L"));
    QCOMPARE(SteelField(3, "coStlSpanMaxDef"), std::string("L/360"));

    QVERIFY(kvtest::ShowBeamEditorPage(dlg, "Bearings"));
    QCOMPARE(FieldEdit(dlg, "aeStlAddLoadDead1")->text(), QString("tank"));
    kvtest::TypeOver(FieldEdit(dlg, "edStlAddLoadDesc1"), "Water tank");
    QCOMPARE(QString::fromStdString(f->Apply(dlg)),
             QString("Bearing R1 additional load \"tank\": Invalid character "
                     "found (tank): correct it and apply again\n"));
  }

  // A load value the file holds in a form the grid's screen would read otherwise ("1,5t" under
  // a screen that writes "," as the decimal point), opened through the loader: Apply of another
  // change names it as the file holds it, never upper-cased.
  void aLoadTheFileHoldsIsQuotedAsHeldAtApply() {
    std::string bytes = kvtest::ReadBytes(kvtest::DemoProjectPath());
    const std::size_t item = bytes.find("Item 3=Steel beam");
    QVERIFY(item != std::string::npos);
    const std::string from = "ld1w1 [load]=5.0";
    const std::size_t at = bytes.find(from, item);
    QVERIFY(at != std::string::npos);
    bytes.replace(at, from.size(), "ld1w1 [load]=1,5t");
    kvtest::TempDir dir;
    const std::filesystem::path file = dir.path() / "held-load.kvw";
    kvtest::WriteBytes(file, bytes);
    SetDecimalSeparator(U',');
    struct TPointAgain {
      ~TPointAgain() { SetDecimalSeparator(U'.'); }
    } pointAgain;
    TKVBeamEditDlg* dlg = f->OpenOnPage(file, 3, "Loads");
    QVERIFY(dlg != nullptr);
    QCOMPARE(QString::fromStdString(dlg->Page0->Cell(lgW1, 1)), QString("1,5t"));
    kvtest::TypeOver(FieldEdit(dlg, "edBeamLocation"), "Floor beam");
    QCOMPARE(QString::fromStdString(f->Apply(dlg)),
             QString("Load row 1, W1 \"1,5t\": Invalid character found (1,5t): a comma (the "
                     "decimal point is \".\"): correct it and apply again\n"));
  }

  void loadCellsRefuseWordsAndPositionsBeyondTheMember() {
    const struct {
      int Col, Row;
      const char* Keys;
      const char* Hint; // "" when the cell takes the text
      const char* Kept;
    } cases[] = {
        {lgW1, 1, "two", "Not accepted: W1: Invalid character found (two)", "2.5"},
        {lgW1, 1, "Two", "Not accepted: W1: Invalid character found (Two)", "2.5"},
        {lgW1, 1, "L/0", "Not accepted: W1: Division by zero", "2.5"},
        {lgW1, 1, "1000000", "Not accepted: W1: more than 100,000 kN or kN/m.", "2.5"},
        {lgStart, 5, "abc", "Not accepted: Start/Pos: Invalid character found (abc)", "5.5"},
        {lgStart, 5, "1000000000",
         "Not accepted: Start/Pos: the load lies more than 50 m. beyond a support", "5.5"},
        {lgStart, 5, "L+1.5", "", "L+1.5"},
        {lgW1, 1, "2No 1.25", "", "2No 1.25"},
        // A unit is the column's: row 1 is a part UDL (kN/m run), row 5 a point load (kN) at a
        // position (m, or mm read as metres); an exponent is told as what it is.
        {lgW1, 1, "5 kNm", "Not accepted: W1: Unit kNm does not fit this value: enter it in kN/m",
         "2No 1.25"},
        {lgW1, 1, "1e30",
         "Not accepted: W1: Numbers with an exponent are not read (1e30): write the number out in "
         "full",
         "2No 1.25"},
        {lgW1, 5, "1.2 kN/m", "Not accepted: W1: Unit kN/m does not fit this value: enter it in kN",
         "1.2"},
        {lgStart, 5, "5 kN",
         "Not accepted: Start/Pos: Unit kN does not fit this value: enter it in m or mm", "L+1.5"},
        {lgW1, 1, "2.5 kN/m", "", "2.5 kN/m"},
        {lgW1, 5, "1.2 kN", "", "1.2 kN"},
        {lgStart, 5, "5500 mm", "", "5500 mm"},
    };
    TKVBeamEditDlg* dlg = f->Open(2);
    TBeamLoadsPage* p = dlg->Page0;
    dlg->show();
    for (const auto& c : cases) {
      // An editor closed before is deleted first, so that the keys reach the cell's own.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      p->ForceGridCellEdit(c.Col, c.Row);
      QApplication::processEvents();
      auto* editor = p->Grid1->findChild<QLineEdit*>(QString("edCell%1").arg(c.Col));
      QVERIFY2(editor != nullptr, c.Keys);
      // The keys go to the open cell editor, as they do when the user presses F2 on the cell.
      editor->setFocus();
      editor->selectAll();
      QTest::keyClicks(editor, c.Keys);
      QCOMPARE(p->MemoLoadHint->text().toStdString(), std::string(c.Hint));
      QTest::keyClick(editor, Qt::Key_Return);
      if (*c.Hint) {
        QCOMPARE(p->Cell(c.Col, c.Row), std::string(c.Kept));
        editor->selectAll();
        QTest::keyClicks(editor, c.Kept); // put it back so the next row starts clean
        QTest::keyClick(editor, Qt::Key_Return);
      } else {
        QTRY_COMPARE(p->Cell(c.Col, c.Row), std::string(c.Kept));
      }
    }
    QCOMPARE(f->dialogs->corrections.size(), std::size_t(0));
  }

  void broughtForwardPositionMustEvaluate() {
    const struct {
      const char* Keys;
      const char* Refused;
    } cases[] = {
        {"abc", "Brought forward load position \"abc\": Invalid character found (abc)"},
        {"L/0", "Brought forward load position \"L/0\": Division by zero"},
        {"L/2", ""},
    };
    for (const auto& c : cases) {
      TBFBeamDialog dlg;
      dlg.StopAt = 4;
      dlg.FillSources();
      dlg.show();
      const std::size_t messages = f->dialogs->messages.size();
      QVERIFY(TypeInto(&dlg, "aeFrom", c.Keys));
      dlg.btOK->click();
      if (*c.Refused) {
        QVERIFY2(dlg.isVisible(), c.Keys); // still open with the text
        QVERIFY2(f->dialogs->messages.size() == messages + 1, c.Keys);
        QCOMPARE(QString::fromStdString(f->dialogs->messages.back().Msg), QString(c.Refused));
        QCOMPARE(dlg.Position(), std::string(c.Keys));
      } else {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY2(f->dialogs->messages.size() == messages, c.Keys);
      }
    }
  }

  // A new beam (Ctrl+B) of span 4.0 whose load value the grid refused or never got: Apply
  // refuses the loads with one message naming the row and the field, nothing is designed on a
  // value the user did not give, and the value then typed is designed: 2.5 kN/m over 4 m gives
  // R1 = 2.5 x 4 / 2 = 5 kN.
  void aLoadWithoutAValueItsUserGaveIsNeverDesigned_data() {
    QTest::addColumn<QString>("value");       // typed into W1 after "Test load" and Tab
    QTest::addColumn<QStringList>("refused"); // the message (either, where two readings refuse)
    QTest::newRow("a word") << "abc"
                            << QStringList{"Load row 1, W1 \"abc\": Invalid character found (abc)"};
    QTest::newRow("a number word")
        << "two" << QStringList{"Load row 1, W1 \"two\": Invalid character found (two)"};
    QTest::newRow("a capitalised word")
        << "Ten" << QStringList{"Load row 1, W1 \"Ten\": Invalid character found (Ten)"};
    QTest::newRow("beyond any load")
        << "1e30"
        << QStringList{"Load row 1, W1 \"1e30\": Numbers with an exponent are not read (1e30): "
                       "write the number out in full"};
    QTest::newRow("a moment as a UDL")
        << "5 kNm"
        << QStringList{
               "Load row 1, W1 \"5 kNm\": Unit kNm does not fit this value: enter it in kN/m"};
    QTest::newRow("none") << "" << QStringList{"Load row 1, W1: no value entered"};
  }
  void aLoadWithoutAValueItsUserGaveIsNeverDesigned() {
    QFETCH(QString, value);
    QFETCH(QStringList, refused);
    TKVBeamEditDlg* dlg = f->NewBeamByKeys();
    QVERIFY(dlg != nullptr);
    const int id = dlg->ItemId();
    TBeamLoadsPage* p = dlg->Page0;
    QTest::mouseDClick(p->edSpan, Qt::LeftButton);
    p->edSpan->selectAll();
    QTest::keyClicks(p->edSpan, "4.0");
    QTableWidget* grid = p->Grid1;
    const QRect typeCell = grid->visualRect(grid->model()->index(0, lgType));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, typeCell.center());
    beamedittest::Type("UDTest load\t" + value + "\n");
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Test load"));
    QCOMPARE(p->Cell(lgW1, 1), std::string()); // the grid did not take it
    const std::size_t messages = f->dialogs->messages.size();
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QCOMPARE(f->dialogs->messages.size(), messages + 1);
    const QString message = QString::fromStdString(f->dialogs->messages.back().Msg);
    QVERIFY2(message.endsWith(ApplyAgain) && refused.contains(message.chopped(ApplyAgain.size())),
             qPrintable(message));
    auto* loads = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, id, 0));
    QVERIFY(loads != nullptr);
    QCOMPARE(loads->Count(), 0); // nothing written, nothing designed
    QVERIFY(dlg->Changed(G::grLoads));
    // The value typed in its place is what is designed.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != nullptr);
    if (qobject_cast<QLineEdit*>(editor) == nullptr || editor->objectName() != "edCell4") {
      QCOMPARE(p->CurrentRow(), 1);
      QCOMPARE(p->CurrentCol(), static_cast<int>(lgW1)); // the grid shows the field
      QTest::keyClick(editor, Qt::Key_F2);
      editor = QApplication::focusWidget();
    }
    QCOMPARE(editor->objectName(), QString("edCell4"));
    static_cast<QLineEdit*>(editor)->selectAll();
    beamedittest::Type("2.5\n");
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QCOMPARE(f->dialogs->messages.size(), messages + 1);
    QCOMPARE(loads->Count(), 1);
    QCOMPARE(loads->GetLoad(0)->DataRec().Ld1XP, std::string("2.5"));
    QVERIFY(std::fabs(SendMainMsgGetFloat(WM_GETR1TOTAL, id, 0) - 5.0f) < 0.001f);
  }

  // A load whose letter the user erased would be dropped from the design unseen: Apply names the
  // row, and the item keeps its loads.
  void aValueWithoutALoadLetterIsRefused() {
    TKVBeamEditDlg* dlg = f->Open(1);
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    TBeamLoadsPage* p = dlg->Page0;
    auto* loads = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, 1, 0));
    const int count = loads->Count();
    const std::string w1 = p->Cell(lgW1, 1);
    QVERIFY(!w1.empty());
    p->Grid1->setFocus();
    p->SetCurrentCell(lgType, 1);
    QTest::keyClick(p->Grid1, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QCOMPARE(editor->objectName(), QString("edCell1"));
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(p->Cell(lgType, 1), std::string());
    const std::size_t messages = f->dialogs->messages.size();
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QCOMPARE(f->dialogs->messages.size(), messages + 1);
    QCOMPARE(f->dialogs->messages.back().Msg,
             "Load row 1, T: no load letter (U, R, V or P) for the load \"" + w1 + "\"" +
                 ApplyAgain.toStdString());
    QCOMPARE(loads->Count(), count);
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgType));
  }

  // The span box reads "m" and "mm" as the positions do, and names the unit it takes when
  // another is typed; the item keeps its span then.
  void theSpanReadsMetresAndMillimetres() {
    TKVBeamEditDlg* dlg = f->Open(1);
    dlg->show();
    const struct {
      const char* Keys;
      float Span;
      const char* Shown;
    } cases[] = {{"4000 mm", 4.0f, "4.0"}, {"4.5 m", 4.5f, "4.5"}, {"3250MM", 3.25f, "3.25"}};
    for (const auto& c : cases) {
      QVERIFY(TypeInto(dlg, "edSpan", c.Keys));
      QTest::mouseClick(dlg->btApply, Qt::LeftButton);
      QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), c.Span);
      QCOMPARE(dlg->Page0->edSpan->text(), QString(c.Shown));
    }
    const std::size_t messages = f->dialogs->messages.size();
    QVERIFY(TypeInto(dlg, "edSpan", "4 kN"));
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QVERIFY(f->dialogs->messages.size() > messages);
    QCOMPARE(f->dialogs->messages.back().Msg,
             std::string("Invalid span entered: Unit kN does not fit this value: enter it in m "
                         "or mm: correct it and apply again"));
    QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), 3.25f);
  }

  // A span that cannot be read is told once however Apply is pressed: the click that takes the
  // focus from the box, or Alt+A typed in it. The item keeps its span.
  void anUnreadableSpanIsToldOnceAtApply() {
    TKVBeamEditDlg* dlg = f->Open(1);
    dlg->show();
    QApplication::setActiveWindow(dlg);
    const float span = SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0);
    for (const bool byClick : {true, false}) {
      const char* how = byClick ? "click" : "Alt+A";
      kvtest::TypeOver(dlg->Page0->edSpan, "abc");
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg->Page0->edSpan));
      const std::size_t messages = f->dialogs->messages.size();
      if (byClick)
        QTest::mouseClick(dlg->btApply, Qt::LeftButton);
      else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
      // A shortcut clicks its button a moment later; a second message would follow it.
      QTRY_VERIFY(f->dialogs->messages.size() > messages);
      QTest::qWait(300);
      const std::string said = kvtest::MessagesSince(*f->dialogs, messages);
      QVERIFY2(said == "Invalid span entered: \"abc\" is not a number; enter the span in m (such "
                       "as 4.5) or in mm (such as 4500 mm): correct it and apply again\n",
               (std::string(how) + ": " + said).c_str());
      QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), span);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg->Page0->edSpan));
    }
  }

  // A padstone's width, and a masonry strength of no masonry reference, must be above 0: the
  // project file refuses 0 for either, so a saved project would reopen with the bearing not
  // designed. Apply refuses them as the boxes refuse a size beyond the largest, once, and the
  // bearing keeps what it had; a width the file reads is taken.
  void aBearingRefusesAtApplyWhatItsFileRefuses() {
    const struct {
      int Item;
      TKVBeamEditDlg::TGroup Page;
      unsigned Request;
      const char* Kind;
      const char* Box;
      const char* Keys;
      const char* Refused;
    } cases[] = {
        {3, G::grStlBear, WM_GETSTLBEAMBEARINGS, "Stl", "Wid", "0",
         "Bearing R1 width 0.0 mm is outside the range 1.0 mm to 5000.0 mm"},
        {3, G::grStlBear, WM_GETSTLBEAMBEARINGS, "Stl", "Wid", "5001",
         "Bearing R1 width 5001.0 mm is outside the range 1.0 mm to 5000.0 mm"},
        {3, G::grStlBear, WM_GETSTLBEAMBEARINGS, "Stl", "Masonry", "0",
         "Bearing R1 masonry strength 0.0 N/mm2 is outside the range above 0.0 N/mm2 to "},
        {3, G::grStlBear, WM_GETSTLBEAMBEARINGS, "Stl", "Wid", "150", ""},
        {4, G::grTimBear, WM_GETTIMBEAMBEARINGS, "Tim", "Wid", "0",
         "Bearing R1 width 0.0 mm is outside the range 1.0 mm to 5000.0 mm"},
        {4, G::grTimBear, WM_GETTIMBEAMBEARINGS, "Tim", "Masonry", "0.000",
         "Bearing R1 masonry strength 0.0 N/mm2 is outside the range above 0.0 N/mm2 to "},
    };
    for (const auto& c : cases) {
      const std::string trace = std::string(c.Kind) + c.Box + " " + c.Keys;
      TKVBeamEditDlg* dlg = f->Open(c.Item, c.Page);
      QVERIFY2(dlg != nullptr, trace.c_str());
      dlg->show();
      if (dlg->ActivePage() != c.Page)
        QVERIFY2(kvtest::ShowBeamEditorPage(dlg, "Bearings"), trace.c_str());
      QVERIFY2(dlg->ActivePage() == c.Page, trace.c_str());
      auto* bearings = reinterpret_cast<TBearings*>(SendToMainWindow(c.Request, c.Item, 0));
      QVERIFY2(bearings != nullptr, trace.c_str());
      dlg->findChild<QRadioButton*>(QString("rb%1BearPadstone1").arg(c.Kind))->click();
      auto* box = dlg->findChild<QWidget*>(QString("ase%1Bear%2%3").arg(c.Kind, c.Box, "1"));
      QVERIFY2(box != nullptr && box->isEnabled(), trace.c_str());
      kvtest::TypeOver(box, c.Keys);
      const TBearingData before = bearings->Data;
      const std::size_t messages = f->dialogs->messages.size();
      dlg->btApply->click();
      const std::string said = kvtest::MessagesSince(*f->dialogs, messages);
      if (*c.Refused == 0) {
        QVERIFY2(said.empty(), (trace + ": " + said).c_str());
        QCOMPARE(bearings->Data.BearWid[1], 150);
        QCOMPARE(bearings->Data.BTyp[1], static_cast<std::uint8_t>(btPadstone));
        continue;
      }
      QVERIFY2(f->dialogs->messages.size() == messages + 1, (trace + ": " + said).c_str());
      QVERIFY2(said.starts_with(c.Refused), (trace + ": " + said).c_str());
      QVERIFY2(said.ends_with(": correct it and apply again\n"), (trace + ": " + said).c_str());
      QCOMPARE(bearings->Data.BearWid[1], before.BearWid[1]);
      QCOMPARE(bearings->Data.MasonryStress[1], before.MasonryStress[1]);
      QCOMPARE(bearings->Data.BTyp[1], before.BTyp[1]);
      QVERIFY2(dlg->Changed(c.Page), trace.c_str());
      dlg->btUndo->click();
    }
  }

  // A bearing's additional load is in kN: a moment or a load per metre typed there is refused
  // naming the end, and the bearings keep what they had; kN is taken.
  void aBearingLoadTakesKilonewtonsOnly() {
    TKVBeamEditDlg* dlg = f->Open(3, G::grStlBear);
    QVERIFY(dlg != nullptr);
    dlg->show();
    QCOMPARE(dlg->ActivePage(), static_cast<int>(G::grStlBear));
    auto* bearings = reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETSTLBEAMBEARINGS, 3, 0));
    QVERIFY(bearings != nullptr);
    dlg->findChild<QRadioButton*>("rbStlBearPadstone1")->click();
    dlg->findChild<QCheckBox*>("cbStlAddLoad1")->click();
    QVERIFY(TypeInto(dlg, "aeStlAddLoadDead1", "5 kNm"));
    QVERIFY(TypeInto(dlg, "aeStlAddLoadLive1", "2 kN"));
    const std::size_t messages = f->dialogs->messages.size();
    dlg->btApply->click();
    QCOMPARE(f->dialogs->messages.size(), messages + 1);
    QCOMPARE(f->dialogs->messages.back().Msg,
             std::string("Bearing R1 additional load \"5 kNm\": Unit kNm does not fit this value: "
                         "enter it in kN: correct it and apply again"));
    QVERIFY(!bearings->Data.IncAddLoad[1]);
    QVERIFY(dlg->Changed(G::grStlBear));
    // A word is quoted as typed, not upper-cased.
    QVERIFY(TypeInto(dlg, "aeStlAddLoadDead1", "tank"));
    dlg->btApply->click();
    QCOMPARE(f->dialogs->messages.size(), messages + 2);
    QCOMPARE(QString::fromStdString(f->dialogs->messages.back().Msg),
             QString("Bearing R1 additional load \"tank\": Invalid character found (tank): "
                     "correct it and apply again"));
    QVERIFY(!bearings->Data.IncAddLoad[1]);
    QVERIFY(TypeInto(dlg, "aeStlAddLoadDead1", "5 kN"));
    dlg->btApply->click();
    QCOMPARE(f->dialogs->messages.size(), messages + 2);
    QVERIFY(bearings->Data.IncAddLoad[1]);
    QCOMPARE(bearings->Data.AddLoadDeadXP[1], std::string("5 kN"));
    QCOMPARE(bearings->Data.AddLoadDead[1], 5.0f);
  }

  void aSpanBeyondABuildingMemberIsRefused() {
    TKVBeamEditDlg* dlg = f->Open(1);
    dlg->show();
    QVERIFY(TypeInto(dlg, "edSpan", "5000"));
    dlg->btApply->click();
    QCOMPARE(
        f->dialogs->messages.back().Msg,
        std::string("Invalid span entered: a span is at most 100 m: correct it and apply again"));
    QCOMPARE(SendMainMsgGetFloat(WM_GETBEAMSPAN, 1, 0), 5.0f);
  }
};

QTEST_MAIN(BeamNumberFieldsUiTest)
#include "BeamNumberFieldsUiTest.moc"
