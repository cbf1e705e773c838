// The steel column editor on a loaded project under the real main window: it opens from the
// column's Edit, shows the column's loads, commits an edited load so that the item and its sheet
// change, keeps every load beyond the 25th, writes the loads back axial first, and offers pending
// changes when switched to another column.
#include "columns/ColumnLoads.h"
#include "columns/DataSteelCol.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "support/CoreSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

enum { gcNo, gcPos, gcDur, gcDesc, gcLoad, gcOffset };

bool AnyLineHas(const TStrings& Lines, const std::string& Text) {
  for (const std::string& l : Lines)
    if (l.find(Text) != std::string::npos)
      return true;
  return false;
}

} // namespace

class StanchEditUiTest : public QObject {
  Q_OBJECT

private:
  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  std::unique_ptr<TMainWin> win;
  // The folder of a project EditUndesigned opened.
  std::unique_ptr<QTemporaryDir> edited;

  // The open column editor, found as the main window finds it.
  static TKVHLStanchEditDlg* Editor() {
    return qobject_cast<TKVHLStanchEditDlg*>(
        reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETCOLUMNEDITDLG, 0, 0)));
  }
  static TBaseStanchion* Column(int Id) { return dynamic_cast<TBaseStanchion*>(ItemId(Id)); }
  // Writes into a cell as a cell editor does.
  static void SetText(TColLoadGrid* Grid, int Row, int Col, const QString& Text) {
    Grid->model()->setData(Grid->model()->index(Row, Col), Text);
  }
  // Focuses Field as a click on it would, selects what it holds and types Keys into whatever
  // widget then has the focus (the open cell editor of the grid, the line of a combo box).
  static void TypeInto(QWidget* Field, const QString& Keys) {
    QVERIFY(Field != nullptr);
    QApplication::setActiveWindow(Field->window());
    Field->setFocus(Qt::MouseFocusReason);
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w != nullptr);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, Keys);
  }
  static void ClickApply(TKVHLStanchEditDlg* e) {
    QTest::mouseClick(e->findChild<QPushButton*>("btApply"), Qt::LeftButton);
  }
  // The last warning the editor gave, or "" when it gave none since Count warnings.
  std::string WarningAfter(std::size_t Count) const {
    return dialogs->messages.size() > Count ? dialogs->messages.back().Msg : std::string();
  }

  // Opens the project Text as a file, and the editor on its column 3, which Text leaves not
  // designed; null, saying why, when any of that fails.
  TKVHLStanchEditDlg* EditUndesigned(const std::string& Text) {
    edited = std::make_unique<QTemporaryDir>();
    const std::filesystem::path file =
        std::filesystem::path(edited->path().toStdString()) / "c.kvw";
    std::ofstream(file, std::ios::binary) << Text;
    if (!edited->isValid() || !win->OpenFile(file.string()) || Column(3) == nullptr) {
      qWarning("the project was not opened");
      return nullptr;
    }
    if (Column(3)->Designed()) {
      qWarning("column 3 is designed");
      return nullptr;
    }
    Column(3)->Edit();
    return Editor();
  }

private slots:
  void init() {
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    kvtest::StartCoreInSandbox();
    win = std::make_unique<TMainWin>(
        nullptr, QString("TKorvantis7StanchEdit%1").arg(QCoreApplication::applicationPid()));
    InstallStanchionEditor(win.get());
    SetSettingInteger(cvAutoSave, 0);
    SetSettingFlag(cvExitPrompt, false);
    win->show();
    QTRY_VERIFY(win->TimerAttached());
    QVERIFY(win->OpenFile(kvtest::TestDataPath("projects/dump/columns/input.kvw").string()));
    QVERIFY(Column(3) != nullptr);
  }

  void cleanup() {
    if (TKVHLStanchEditDlg* e = Editor()) {
      if (e->Changed())
        QTest::mouseClick(e->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
      e->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UninstallStanchionEditor();
    win->CloseAllItemWindows();
    win.reset();
    kvtest::EndCoreInSandbox();
    dialogs.reset();
    edited.reset();
    sandbox.reset();
  }

  void editOpensTheEditorOnTheColumnsLoads() {
    Column(3)->Edit();
    TKVHLStanchEditDlg* e = Editor();
    QVERIFY(e != nullptr);
    QCOMPARE(e->ItemId(), 3);
    QCOMPARE(e->windowTitle(), QString("ITEM 3: COLUMN LOADING"));
    TColLoadGrid* g = e->Grid();
    QCOMPARE(g->rowCount(), 25);
    QCOMPARE(e->Cell(0, gcPos), std::string("A"));
    QCOMPARE(e->Cell(0, gcDur), std::string("D"));
    QCOMPARE(e->Cell(0, gcDesc), std::string("Roof"));
    QCOMPARE(e->Cell(0, gcLoad), std::string("50"));
    QCOMPARE(e->Cell(0, gcOffset), std::string("N/A"));
    QCOMPARE(e->Cell(5, gcLoad), std::string("#2R1L"));
    QCOMPARE(e->Cell(5, gcOffset), std::string("100"));
    QCOMPARE(e->Cell(6, gcPos), std::string("-"));
    QCOMPARE(e->findChild<QLineEdit*>("edLocation")->text(), QString("C1 grid B2; level 1"));
    QCOMPARE(e->wmGetCanClose(), 1);
    // A second Edit switches the one editor rather than opening another.
    Column(4)->Edit();
    QCOMPARE(Editor(), e);
    QCOMPARE(e->ItemId(), 4);
  }

  // 50 kN dead becomes 60: the total of 104 kN (Roof 50 + 20, B1 10 + 6, B2 12 + 6) becomes 114.
  void appliedLoadChangesTheItemAndItsSheet() {
    TBaseStanchion* c = Column(3);
    QVERIFY(AnyLineHas(c->GetPrintLines(64), "104.00"));
    c->Edit();
    TKVHLStanchEditDlg* e = Editor();
    QVERIFY(e != nullptr);
    SetText(e->Grid(), 0, gcLoad, "60");
    QVERIFY(e->Changed());
    QCOMPARE(e->wmGetCanClose(), 0);
    auto* apply = e->findChild<QPushButton*>("btApply");
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QVERIFY(!e->Changed());
    QVERIFY(!apply->isEnabled());
    QCOMPARE(c->Loads->Load(0)->LoadXP(), std::string("60"));
    QCOMPARE(c->Loads->Count(), 6);
    const TStrings sheet = c->GetPrintLines(64);
    QVERIFY(AnyLineHas(sheet, "114.00"));
    QVERIFY(!AnyLineHas(sheet, "104.00"));
  }

  // Rows at 1, A, 2, A (top to bottom) go back as the two axial loads in grid order, then 1, then
  // 2; a freed row is dropped. Positions are typed as the user types them.
  void scatterWritesAxialLoadsFirstAndDropsFreeRows() {
    Column(3)->Edit();
    TKVHLStanchEditDlg* e = Editor();
    TColLoadGrid* g = e->Grid();
    g->setFocus();
    const char* positions = "1A2A";
    for (int row = 0; row < 4; ++row) {
      g->setCurrentCell(row, gcPos);
      QTest::keyClick(g, positions[row]);
      SetText(g, row, gcDesc, QString("L%1").arg(row));
      SetText(g, row, gcLoad, QString::number(10 * (row + 1)));
    }
    QCOMPARE(e->Cell(1, gcOffset), std::string("N/A")); // "A" typed over a face load
    QCOMPARE(e->Cell(0, gcOffset), std::string());      // "1" typed over an axial load: no "N/A"
    g->setCurrentCell(4, gcPos);
    QTest::keyClick(g, '-'); // frees row 5
    QCOMPARE(e->Cell(4, gcPos), std::string("-"));
    QCOMPARE(e->Cell(4, gcLoad), std::string());
    e->LoadScatter();
    TColLoadList& loads = *Column(3)->Loads;
    QCOMPARE(loads.Count(), 5); // rows 1 to 4 and row 6
    QCOMPARE(loads.Load(0)->LdName(), std::string("L1"));
    QCOMPARE(loads.Load(1)->LdName(), std::string("L3"));
    QCOMPARE(loads.Load(2)->LdName(), std::string("L0"));
    QCOMPARE(loads.Load(3)->LdName(), std::string("L2"));
    QCOMPARE(loads.Load(3)->ActsAt(), '2');
    QCOMPARE(loads.Load(4)->LoadXP(), std::string("#2R1L"));
  }

  // With every one of the 25 rows holding a load, Add, Copy and B/F give new rows: row 25 keeps
  // its load, and all of them reach the item and come back when the editor opens again.
  void loadsBeyondTheTwentyFifthAreKept() {
    Column(3)->Edit();
    TKVHLStanchEditDlg* e = Editor();
    TColLoadGrid* g = e->Grid();
    for (int i = 6; i < 25; ++i) {
      const int row = e->AddLoad(false);
      QCOMPARE(row, i);
      SetText(g, row, gcLoad, QString::number(i + 1));
    }
    QCOMPARE(g->rowCount(), 25);
    QCOMPARE(e->Cell(24, gcLoad), std::string("25"));
    QCOMPARE(e->AddLoad(true), 25);
    SetText(g, 25, gcLoad, "26");
    g->setCurrentCell(24, gcLoad);
    e->CopyLoad();
    QCOMPARE(g->rowCount(), 27);
    QCOMPARE(e->Cell(26, gcLoad), std::string("25"));
    QCOMPARE(e->AddBroughtForward(1, 2, "Beam B1"), 27);
    QCOMPARE(g->rowCount(), 29); // a dead and a live row
    QCOMPARE(e->Cell(27, gcLoad), std::string("#1R2D"));
    QCOMPARE(e->Cell(28, gcLoad), std::string("#1R2L"));
    QCOMPARE(e->Cell(24, gcLoad), std::string("25"));
    QCOMPARE(e->Cell(25, gcDur), std::string("L"));

    e->Apply();
    QCOMPARE(Column(3)->Loads->Count(), 29);
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Editor() == nullptr);
    Column(3)->Edit();
    // Back axial first: the 2 + 23 axial rows, then the two loads at face 1 and the two at 2.
    QCOMPARE(Editor()->Grid()->rowCount(), 29);
    QCOMPARE(Editor()->Cell(24, gcLoad), std::string("#1R2L"));
    QCOMPARE(Editor()->Cell(28, gcLoad), std::string("#2R1L"));

    // Deleting a row moves the rows below up and frees the last: no load is left twice.
    Editor()->Grid()->setCurrentCell(0, gcPos);
    Editor()->DeleteLoad();
    QCOMPARE(Editor()->Cell(27, gcLoad), std::string("#2R1L"));
    QCOMPARE(Editor()->Cell(28, gcPos), std::string("-"));
  }

  // The panel shows the design's sum of stress ratios; a sum of exactly 1 is shown as a failure
  // on the safe side, and a sum that is not a number too.
  void resultPanelFollowsTheSumOfStressRatios() {
    TBaseStanchion* c = Column(3);
    c->Edit();
    TKVHLStanchEditDlg* e = Editor();
    auto* panel = e->findChild<QLabel*>("pnSumStress");
    const QString designed = panel->text();
    QVERIFY2(designed.startsWith("Sum of stress ratios = "), qPrintable(designed));
    QVERIFY(designed.endsWith(c->SumStress < 1 ? " OK" : " FAIL"));
    const struct {
      float Sum;
      const char* Text;
    } cases[] = {{0.456f, "Sum of stress ratios = 0.456 OK"},
                 {1.0f, "Sum of stress ratios = 1.00 FAIL"},
                 {1.234f, "Sum of stress ratios = 1.23 FAIL"}};
    for (const auto& k : cases) {
      c->SumStress = k.Sum;
      e->wmReloadEditDlg();
      QCOMPARE(panel->text(), QString(k.Text));
    }
    // A column not designed shows why, in the colours of a failure, and no sum.
    c->Loads->SetEffLenXPMajor("0");
    c->SetEdited(true);
    c->AutoSelect();
    e->wmReloadEditDlg();
    QCOMPARE(
        panel->text(),
        QString("NOT DESIGNED: Data incomplete: Effective length Le,x = 0.00 m is not above 0"));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::red));
  }

  // A stored 25.1234 m column keeps its length when only its location is edited; a typed length
  // outside 0 to 50 m is refused with a message naming the field, and nothing is stored.
  void aLengthIsNeverChangedUnlessTypedAndAnAbsurdOneIsRefused() {
    TBaseStanchion* c = Column(3);
    c->Loads->Lengthm = 25.1234f;
    c->Data->SetBase(true);
    c->Data->SetBaseT(120); // a plate the design made thicker than the box's old 99 mm
    c->Edit();
    TKVHLStanchEditDlg* e = Editor();
    QVERIFY(e != nullptr);
    TypeInto(e->findChild<QLineEdit*>("edLocation"), "C1 moved");
    ClickApply(e);
    QCOMPARE(c->Loads->Location, std::string("C1 moved"));
    QCOMPARE(c->Loads->Lengthm, 25.1234f);
    QCOMPARE(c->Data->BaseT(), 120);
    const struct {
      const char* typed;
      const char* message;
    } refused[] = {
        {"60", "Length (m) 60.0 m is outside the range 0.0 m to 50.0 m: correct it and apply "
               "again"},
        {"-3", "Length (m) -3.0 m is outside the range 0.0 m to 50.0 m: correct it and apply "
               "again"},
    };
    for (const auto& r : refused) {
      const std::size_t before = dialogs->messages.size();
      TypeInto(e->findChild<QDoubleSpinBox*>("aseLength"), r.typed);
      ClickApply(e);
      QCOMPARE(WarningAfter(before), std::string(r.message));
      QCOMPARE(c->Loads->Lengthm, 25.1234f);
      QVERIFY(e->Changed());
    }
    TypeInto(e->findChild<QDoubleSpinBox*>("aseLength"), "30.125");
    ClickApply(e);
    QCOMPARE(c->Loads->Lengthm, 30.125f);
    QVERIFY(!e->Changed());
  }

  // A column of no length, or of an effective length of 0, cannot be designed: Apply says which
  // value is missing and stores nothing; given the value, it is stored and the column designed.
  void aMissingLengthOrEffectiveLengthIsRefusedNamingIt() {
    TBaseStanchion* c = Column(3);
    c->Edit();
    TKVHLStanchEditDlg* e = Editor();
    QVERIFY(e != nullptr);
    auto* length = e->findChild<QDoubleSpinBox*>("aseLength");
    auto* lex = e->findChild<QComboBox*>("coLexXP");
    auto* ley = e->findChild<QComboBox*>("coLeyXP");
    const struct {
      QWidget* field;
      const char* typed;
      const char* message;
    } refused[] = {
        {length, "0", "Length (m) not entered: correct it and apply again"},
        {lex, "0",
         "Eff. len Major axis \"0\" comes to 0.0 m, not above 0: correct it and apply "
         "again"},
        {ley, "0*L",
         "Eff. len Minor \"0*L\" comes to 0.0 m, not above 0: correct it and apply "
         "again"},
        {ley, "", "Eff. len Minor not entered: correct it and apply again"},
    };
    for (const auto& r : refused) {
      const std::size_t before = dialogs->messages.size();
      TypeInto(r.field, r.typed);
      if (QString(r.typed).isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
      ClickApply(e);
      QCOMPARE(WarningAfter(before), std::string(r.message));
      QCOMPARE(c->Loads->Lengthm, 3.5f);
      QCOMPARE(c->Loads->EffLenXPMajor(), std::string("0.85L"));
      QCOMPARE(c->Loads->EffLenXPMinor(), std::string("1.0L"));
      QVERIFY(e->Changed());
      QVERIFY(c->Designed());
      // Put right, the next value is tried.
      TypeInto(length, "3.5");
      TypeInto(lex, "0.85L");
      TypeInto(ley, "1.0L");
    }
    TypeInto(ley, "0.7L");
    ClickApply(e);
    QVERIFY(!e->Changed());
    QCOMPARE(c->Loads->EffLenXPMinor(), std::string("0.7L"));
    QVERIFY(c->Designed());
  }

  // A length the file gave as none, or as no length, holds only until a length is typed: the column
  // is then designed with the typed length and saves it, not the text the file held.
  void aTypedLengthReplacesOneTheFileGaveAsNoLength_data() {
    QTest::addColumn<QString>("read");
    QTest::newRow("not given") << QString();
    QTest::newRow("no number") << QString("12abc");
  }
  void aTypedLengthReplacesOneTheFileGaveAsNoLength() {
    QFETCH(QString, read);
    std::string text = kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/columns/input.kvw"));
    const std::string given = "alb [length]=3.500";
    text.replace(text.find(given), given.size(), "alb [length]=" + read.toStdString());
    TKVHLStanchEditDlg* e = EditUndesigned(text);
    QVERIFY(e != nullptr);
    TBaseStanchion* c = Column(3);
    // Shown as no length, as one not given is: not as the box's largest value.
    QCOMPARE(e->findChild<QDoubleSpinBox*>("aseLength")->value(), 0.0);
    // Left alone, effective lengths of the length need one: Apply asks for it, naming the length.
    TypeInto(e->findChild<QLineEdit*>("edLocation"), "C1 moved");
    const std::size_t before = dialogs->messages.size();
    ClickApply(e);
    QCOMPARE(WarningAfter(before),
             std::string("Length (m) not entered: correct it and apply again"));
    TypeInto(e->findChild<QDoubleSpinBox*>("aseLength"), "4.25");
    ClickApply(e);
    QVERIFY(!e->Changed());
    QCOMPARE(c->Loads->Lengthm, 4.25f);
    QVERIFY2(c->Designed(), c->NotDesignedText().c_str());
    TStrings saved;
    c->AddSaveLines(saved);
    QVERIFY(AnyLineHas(saved, "alb [length]=4.250"));
  }

  // A check order the file gave without its section line holds only until the editor applies the
  // column's order and section: the column then checks the section the editor shows, and saves it.
  void anAppliedOrderToCheckChecksTheSectionShown() {
    std::string text = kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/columns/input.kvw"));
    const std::string section = "an [user size]=152x152x30 UC\r\n";
    // An empty line in its place, so that the file keeps its count of lines.
    text.replace(text.find(section, text.find("Item 3=")), section.size(), "\r\n");
    TKVHLStanchEditDlg* e = EditUndesigned(text);
    QVERIFY(e != nullptr);
    TBaseStanchion* c = Column(3);
    TypeInto(e->findChild<QLineEdit*>("edLocation"), "C1 checked");
    ClickApply(e);
    QVERIFY2(c->Designed(), c->NotDesignedText().c_str());
    TStrings saved;
    c->AddSaveLines(saved);
    const QString shown = e->findChild<QPushButton*>("btStlCheck")->text();
    QVERIFY2(AnyLineHas(saved, "an [user size]=" + shown.toStdString()), qPrintable(shown));
  }

  // An older moment line the file gave as no expression, with no expression line after it, holds
  // only until a moment is typed: the column is then designed with the typed moment.
  void aTypedMomentReplacesAnOlderLineTheFileGaveAsNoExpression() {
    std::string text = kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/columns/input.kvw"));
    const std::size_t item = text.find("Item 3=");
    const std::string older = "amx [additional moments]=0.000\r\n";
    const std::string expression = "ampx [additional moments]=W*0.01\r\n";
    text.replace(text.find(older, item), older.size(), "amx [additional moments]=abc\r\n");
    // An empty line in its place, so that the file keeps its count of lines.
    text.replace(text.find(expression, item), expression.size(), "\r\n");
    TKVHLStanchEditDlg* e = EditUndesigned(text);
    QVERIFY(e != nullptr);
    TBaseStanchion* c = Column(3);
    TypeInto(e->findChild<QLineEdit*>("aeMxxXP"), "5");
    ClickApply(e);
    QCOMPARE(c->Loads->AddMxxXP, std::string("5"));
    QVERIFY2(c->Designed(), c->NotDesignedText().c_str());
    // The text the moment replaced is gone: the save writes the moment applied, and the export
    // names no fault of the designed column.
    TStrings saved;
    c->AddSaveLines(saved);
    QVERIFY(AnyLineHas(saved, "amx [additional moments]=5.000"));
    std::string xml;
    QVERIFY(ProjectItems().XMLSaveToString(xml));
    QVERIFY2(xml.find("abc") == std::string::npos, xml.c_str());
  }

  // A word, or a unit of another quantity, typed into a number field is refused, naming the
  // field; the item keeps its values.
  void aWordInANumberFieldIsRefusedNamingTheField() {
    TBaseStanchion* c = Column(3);
    c->Edit();
    TKVHLStanchEditDlg* e = Editor();
    auto* ley = e->findChild<QComboBox*>("coLeyXP");
    auto* mxx = e->findChild<QLineEdit*>("aeMxxXP");
    const struct {
      QWidget* field;
      const char* typed;
      const char* message;
    } refused[] = {
        {ley, "abc", "Eff. len Minor \"abc\" is not a number or an expression"},
        {ley, "2.5 kN",
         "Eff. len Minor \"2.5 kN\": Unit kN does not fit this value: enter it in "
         "m or mm"},
        {mxx, "5 kN", "Mxx (kNm) \"5 kN\": Unit kN does not fit this value: enter it in kNm"},
        // Quoted as typed, never with the length or the load written in.
        {ley, "2L$", "Eff. len Minor \"2L$\": Invalid character found (2L$)"},
        {mxx, "2w$", "Mxx (kNm) \"2w$\": Invalid character found (2w$)"},
    };
    for (const auto& r : refused) {
      const std::size_t before = dialogs->messages.size();
      TypeInto(r.field, r.typed);
      ClickApply(e);
      QCOMPARE(WarningAfter(before), std::string(r.message) + ": correct it and apply again");
      QCOMPARE(c->Loads->EffLenXPMinor(), std::string("1.0L"));
      QCOMPARE(c->Loads->AddMxxXP, std::string("W*0.01"));
      QTest::mouseClick(e->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
    }
    // The documented forms pass, and a length in mm is metres: 2500 mm about the minor axis
    // (ry 3.83 cm of the 152x152x30 UC) is a slenderness of 250/3.83 = 65.3.
    TypeInto(ley, "0.85L");
    ClickApply(e);
    QCOMPARE(c->Loads->EffLenXPMinor(), std::string("0.85L"));
    TypeInto(ley, "2500 mm");
    TypeInto(mxx, "2 kNm");
    ClickApply(e);
    QCOMPARE(c->Loads->EffLenXPMinor(), std::string("2500 mm"));
    QCOMPARE(c->Loads->AddMxxXP, std::string("2 kNm"));
    QVERIFY(c->Designed());
    const TStrings sheet = c->GetPrintLines(64);
    QVERIFY(AnyLineHas(sheet, "Ey</> = 2.50 m.  Slenderness"));
    QVERIFY(AnyLineHas(sheet, " = 2.50 x 100/3.83 = 65.3"));
  }

  // In the load grid: a word or a unit of another quantity as a load or offset, and a negative
  // offset, are refused, the cell made current.
  void aWordAsALoadOrANegativeOffsetIsRefused() {
    TBaseStanchion* c = Column(3);
    // What opening the project posted (tiling the windows closes editors) is done first.
    QCoreApplication::processEvents();
    c->Edit();
    TKVHLStanchEditDlg* e = Editor();
    TColLoadGrid* g = e->Grid();
    const struct {
      int col;
      const char* typed;
      const char* message;
    } refused[] = {
        {gcLoad, "two", "Load row 6, Load kN \"two\" is not a number or an expression"},
        {gcLoad, "15 kNm",
         "Load row 6, Load kN \"15 kNm\": Unit kNm does not fit this value: enter it in kN"},
        {gcOffset, "0.1m",
         "Load row 6, Offset \"0.1m\": Unit m does not fit this value: enter it in mm"},
        {gcOffset, "-50",
         "Load row 6, Offset -50: offsets are measured outwards from the face "
         "of the member and cannot be negative"},
    };
    for (const auto& r : refused) {
      const std::size_t before = dialogs->messages.size();
      if (e->Changed())
        QTest::mouseClick(e->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
      QApplication::setActiveWindow(e);
      QCoreApplication::processEvents(); // the activation regathers an unchanged editor first
      e->wmForceGridCellEdit(r.col, 6);  // as F2 on the cell: its editor opens with the focus
      QWidget* cell = QApplication::focusWidget();
      QVERIFY(cell != nullptr && cell != g);
      QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(cell, r.typed);
      QTest::keyClick(cell, Qt::Key_Return);
      // The delegate commits the typed text once the event loop runs.
      QTRY_COMPARE(QString::fromStdString(e->Cell(5, r.col)), QString(r.typed));
      ClickApply(e);
      QCOMPARE(WarningAfter(before), std::string(r.message) + ": correct it and apply again");
      QCOMPARE(g->currentRow(), 5);
      QCOMPARE(g->currentColumn(), r.col);
      QCOMPARE(c->Loads->Load(5)->LoadXP(), std::string("#2R1L"));
      QCOMPARE(c->Loads->Load(5)->OffsetXP(), std::string("100"));
    }
  }

  // Coming back to the front, an editor without changes of its own shows the item as it now is
  // (changed meanwhile in another window, or a beam it takes a reaction from renumbered); one
  // with changes keeps them. When nothing changed, the grid's rows stay as they are.
  void comingBackShowsTheItemChangedElsewhereUnlessEdited() {
    // What opening the project posted (tiling the windows closes editors) is done first.
    QCoreApplication::processEvents();
    Column(3)->Edit();
    TKVHLStanchEditDlg* e = Editor();
    QCOMPARE(e->Cell(0, gcDesc), std::string("Roof"));
    QWidget elsewhere;
    elsewhere.show();
    const auto comeBack = [&elsewhere, e] {
      QApplication::setActiveWindow(&elsewhere);
      QCoreApplication::processEvents();
      QApplication::setActiveWindow(e);
      QCoreApplication::processEvents();
    };
    comeBack();
    QSignalSpy refilled(e->Grid()->model(), &QAbstractItemModel::dataChanged);
    comeBack();
    QCOMPARE(refilled.count(), 0);
    QVERIFY(Column(3)->Loads->Renumber(2, 9));
    comeBack();
    QCOMPARE(e->Cell(5, gcLoad), std::string("#9R1L"));
    QVERIFY(Column(3)->Loads->Renumber(9, 2));
    Column(3)->Loads->Load(0)->SetLdName("Plant");
    Column(3)->Loads->AddLoad()->SetslData({'2', duDead, "Tank", "12", "75"});
    comeBack();
    QCOMPARE(e->Cell(0, gcDesc), std::string("Plant"));
    QCOMPARE(e->Cell(6, gcPos), std::string("2"));
    QCOMPARE(e->Cell(6, gcLoad), std::string("12"));
    QCOMPARE(e->Cell(7, gcPos), std::string("-"));
    QVERIFY(!e->Changed());

    TypeInto(e->findChild<QWidget*>("edLocation"), "Edited here");
    QVERIFY(e->Changed());
    Column(3)->Loads->Load(0)->SetLdName("Elsewhere");
    comeBack();
    QCOMPARE(e->Cell(0, gcDesc), std::string("Plant"));
    QCOMPARE(e->findChild<QLineEdit*>("edLocation")->text(), QString("Edited here"));
  }

  void switchingWithPendingChangesAsksToCommit() {
    Column(3)->Edit();
    TKVHLStanchEditDlg* e = Editor();
    SetText(e->Grid(), 1, gcLoad, "25");
    dialogs->Answer(mrYes);
    e->SetItemId(4);
    QVERIFY(!dialogs->messages.empty());
    QCOMPARE(dialogs->messages.back().Msg, std::string("Item 3 has changed: commit changes?"));
    QCOMPARE(Column(3)->Loads->Load(1)->LoadXP(), std::string("25"));
    QCOMPARE(e->ItemId(), 4);
    QVERIFY(!e->Changed());
  }

  // Base factor 1.5 shows 50 % and 50 %; in a total-loads project 30 % live writes 1.46.
  void baseFactorShowsAsPercentages() {
    Column(3)->Data->BaseFactor = 1.5f;
    Column(3)->Edit();
    TKVHLStanchEditDlg* e = Editor();
    QCOMPARE(e->findChild<QSpinBox*>("enBearLive")->value(), 50);
    QCOMPARE(e->findChild<QSpinBox*>("enBearDead")->value(), 50);
    // A factor outside 1.4 to 1.6 is taken as 1.6.
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Column(3)->Data->BaseFactor = 2.0f;
    PrjInfo.LoadEntry = leTotal;
    Column(3)->Edit();
    e = Editor();
    QCOMPARE(Column(3)->Data->BaseFactor, 1.6f);
    QCOMPARE(e->findChild<QSpinBox*>("enBearLive")->value(), 100);
    // Total loads: every load row reads "T", the one add button "Add [A]" adds a "T" load.
    QCOMPARE(e->Cell(1, gcDur), std::string("T"));
    QCOMPARE(e->findChild<QPushButton*>("btAddDeadLoad")->text(), QString("Add [A]"));
    QVERIFY(!e->findChild<QPushButton*>("btAddLiveLoad")->isVisible());
    QCOMPARE(e->Cell(e->AddLoad(false), gcDur), std::string("T"));
    e->findChild<QSpinBox*>("enBearLive")->setValue(30);
    QCOMPARE(e->findChild<QSpinBox*>("enBearDead")->value(), 70);
    // The load added has no value yet: applying asks first, and Yes drops it.
    dialogs->Answer(mrYes);
    QVERIFY(e->LoadScatter());
    QCOMPARE(Column(3)->Data->BaseFactor, 1.46f);
    PrjInfo.LoadEntry = leDeadLive;
  }
};

QTEST_MAIN(StanchEditUiTest)
#include "StanchEditUiTest.moc"
