// The beam editor in the main window over the demonstration project: loads typed into the grid
// reach the item and its sheet; the questions about changed data on leaving a page, switching
// items and closing commit, abandon or keep the changes as answered; the grid's add, copy, delete
// and brought-forward commands respect the 50-row limit.
#include "BeamEditFixture.h"
#include "beam/BeamLoadList.h"
#include "beam/KVBeam.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/BeamLoadsPage.h"
#include "design/Bearings.h"
#include "script/ui/ScriptEditor.h"
#include "shell/ui/HXViewPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using beamedittest::Fixture;
using G = TKVBeamEditDlg;

namespace {

TBeamLoadList* LoadsOf(int Id) {
  return reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, Id, 0));
}

float BeamSpan(int Id) {
  return SendMainMsgGetFloat(WM_GETBEAMSPAN, Id, 0);
}

bool SheetShows(int Id, const std::string& Text) {
  TBaseItem* item = ItemId(Id);
  for (const std::string& l : item->DispLines)
    if (l.find(Text) != std::string::npos)
      return true;
  return false;
}

// The sheet line that first shows Text; -1 when none does.
int SheetLineWith(int Id, const std::string& Text) {
  const TStrings& lines = ItemId(Id)->DispLines;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(Text) != std::string::npos)
      return static_cast<int>(i);
  return -1;
}

// The span box double-clicked and Keys typed over its text.
void TypeSpan(TBeamLoadsPage* P, const char* Keys) {
  QTest::mouseDClick(P->edSpan, Qt::LeftButton);
  P->edSpan->selectAll();
  QTest::keyClicks(P->edSpan, Keys);
}

// A click into the type cell of load row Row (from 1), then Keys typed from there.
void TypeRow(TBeamLoadsPage* P, int Row, const QString& Keys) {
  QTableWidget* grid = P->Grid1;
  const QRect cell = grid->visualRect(grid->model()->index(Row - 1, lgType));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  beamedittest::Type(Keys);
}

// Writes one load row as the user would leave it.
void PutRow(TBeamLoadsPage* P, int Row, const std::string& T, const std::string& D,
            const std::string& Desc, const std::string& W1, const std::string& Start = "",
            const std::string& W2 = "", const std::string& End = "") {
  P->SetCell(lgType, Row, T);
  P->SetCell(lgDur, Row, D);
  P->SetCell(lgDesc, Row, Desc);
  P->SetCell(lgW1, Row, W1);
  P->SetCell(lgStart, Row, Start);
  P->SetCell(lgW2, Row, W2);
  P->SetCell(lgEnd, Row, End);
}

} // namespace

class BeamEditUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  void editCommandOpensTheEditorOnTheBeamWithItsLoads() {
    ItemId(2)->Edit(); // what the Edit command, Alt+E and a double click do
    TKVBeamEditDlg* dlg = Fixture::Editor();
    QVERIFY(dlg != nullptr);
    QCOMPARE(dlg->ItemId(), 2);
    QCOMPARE(dlg->windowTitle(), QString("ITEM 2: BEAM LOADING"));
    TBeamLoadsPage* p = dlg->Page0;
    QCOMPARE(p->edBeamLocation->text(), QString("B2 Balcony beam with cantilever"));
    QCOMPARE(p->edSpan->text(), QString("4.0"));
    QCOMPARE(p->acoBeamType->currentText(), QString("Loads only"));
    // Grid rows in list order with their durations (a dead and live project).
    QCOMPARE(p->Cell(lgType, 1), std::string("R"));
    QCOMPARE(p->Cell(lgDur, 1), std::string("D"));
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Balcony slab"));
    QCOMPARE(p->Cell(lgEnd, 1), std::string("5.5"));
    QCOMPARE(p->Cell(lgType, 5), std::string("P"));
    QCOMPARE(p->Cell(lgType, 6), std::string("-"));
    QCOMPARE(p->NextFreeLoadRow(), 6);
    QVERIFY(!dlg->Changed(G::grLoads));
    QVERIFY(!dlg->btApply->isEnabled());
    // Opening changed nothing in the item.
    QVERIFY(!ItemId(2)->Edited());
  }

  void typedPointLoadAppliedChangesTheReactionsAndTheSheet() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    const float r1Before = SendMainMsgGetFloat(WM_GETR1TOTAL, 1, 0);
    const int row = p->NextFreeLoadRow();
    p->AddLoad('P', false);
    QCOMPARE(p->Cell(lgType, row), std::string("P"));
    QCOMPARE(p->Cell(lgDur, row), std::string("D"));
    QVERIFY(dlg->Changed(G::grLoads));
    QVERIFY(dlg->btApply->isEnabled());
    p->SetCell(lgDesc, row, "Tank support");
    p->SetCell(lgW1, row, "10");
    p->SetCell(lgStart, row, "2.5");
    dlg->Apply();
    QVERIFY(!dlg->Changed(G::grLoads));
    QCOMPARE(LoadsOf(1)->Count(), 3);
    // 10 kN at mid-span of a 5 m beam adds 10 x 2.5 / 5 = 5 kN to R1.
    QVERIFY(std::fabs(SendMainMsgGetFloat(WM_GETR1TOTAL, 1, 0) - r1Before - 5.0f) < 0.01f);
    QVERIFY(SheetShows(1, "Tank support"));
    QCOMPARE(f->Count(WM_ITEMCHANGED), 1);
    QCOMPARE(f->Count(WM_PROJECTMODIFIED), 1);
  }

  void faultyValueIsMarkedAndNeverTakenIntoTheGrid() {
    const struct {
      const char* Text;
      bool Faulty;
    } cases[] = {{"2.5", false},       {"#3R1D", false}, {"3 x 2.4", false},
                 {"2L/3+0.45", false}, {"L", false},     {"2..5", true},
                 {"3*", true},         {"(2+3", true},   {"2+3)", true}};
    for (const auto& c : cases)
      QVERIFY2(TBeamLoadsPage::CellFault(c.Text).empty() != c.Faulty, c.Text);

    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    dlg->show();
    p->ForceGridCellEdit(lgW1, 1);
    auto* editor = p->Grid1->findChild<QLineEdit*>(QString("edCell%1").arg(lgW1));
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "2..5");
    QVERIFY(!p->MemoLoadHint->text().isEmpty());
    QVERIFY(p->MemoLoadHint->text().contains("Multiple decimal points"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(p->Cell(lgW1, 1), std::string("4.0")); // the stored value stays
    editor->selectAll();
    QTest::keyClicks(editor, "4.5");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(p->Cell(lgW1, 1), std::string("4.5"));
  }

  void spanThatIsNoNumberBlocksEveryPageChange() {
    TKVBeamEditDlg* dlg = f->Open(3);
    QCOMPARE(dlg->TabsTop->count(), 3);
    dlg->Page0->edSpan->setText("six");
    QVERIFY(!dlg->SelectTab(1));
    QCOMPARE(dlg->ActivePage(), 0);
    QCOMPARE(dlg->TabsTop->currentIndex(), 0);
    QVERIFY(f->dialogs->messages.back().Msg.starts_with("Invalid span entered: \"six\" is not a "
                                                        "number"));
    // A negative span is refused as well; 0 (a cantilever only) is a span.
    dlg->Page0->edSpan->setText("-2");
    QVERIFY(!dlg->SelectTab(1));
    dlg->Page0->edSpan->setText("0");
    QVERIFY(dlg->Page0->SpanTextValid());
  }

  void leavingAPageAsksAboutChangedLoads() {
    TKVBeamEditDlg* dlg = f->Open(3);
    TBeamLoadsPage* p = dlg->Page0;
    dlg->show();
    const auto changeSpan = [&](const char* Text) {
      p->edSpan->clear();
      QTest::keyClicks(p->edSpan, Text);
      QVERIFY(dlg->Changed(G::grLoads));
    };
    // Cancel: the page stays, with its change.
    changeSpan("7.0");
    f->answers.Answers = {"Cancel"};
    QVERIFY(!dlg->SelectTab(1));
    QCOMPARE(dlg->ActivePage(), 0);
    QVERIFY(dlg->Changed(G::grLoads));
    QCOMPARE(f->answers.Asked.back(), QString("Load data has changed"));
    QCOMPARE(BeamSpan(3), 6.0f);
    // Abandon: the page is restored from the item and the steel page shows.
    f->answers.Answers = {"Abandon"};
    QVERIFY(dlg->SelectTab(1));
    QCOMPARE(dlg->ActivePage(), 1);
    QCOMPARE(p->edSpan->text(), QString("6.0"));
    QCOMPARE(BeamSpan(3), 6.0f);
    QCOMPARE(dlg->windowTitle(), QString("ITEM 3: STEEL DESIGN PARAMETERS"));
    // Apply: the item takes the span, with one change notice.
    QVERIFY(dlg->SelectTab(0));
    changeSpan("7.0");
    f->answers.Answers = {"Apply"};
    const int notices = f->Count(WM_ITEMCHANGED);
    QVERIFY(dlg->SelectTab(2));
    QCOMPARE(dlg->ActivePage(), 2);
    QCOMPARE(BeamSpan(3), 7.0f);
    QCOMPARE(f->Count(WM_ITEMCHANGED), notices + 1);
    QCOMPARE(f->answers.Asked.size(), 3);
  }

  void cancelOnOneGroupStillAsksTheLaterGroups() {
    TKVBeamEditDlg* dlg = f->Open(3);
    dlg->SetChanged(G::grLoads, true);
    dlg->SetChanged(G::grStl, true);
    f->answers.Answers = {"Cancel", "Apply"};
    QVERIFY(!dlg->SelectTab(2));
    QCOMPARE(f->answers.Asked,
             QStringList({"Load data has changed", "Steel design data has changed"}));
    QVERIFY(dlg->Changed(G::grLoads));
    QVERIFY(!dlg->Changed(G::grStl)); // applied
  }

  void switchingItemsAsksPerChangedGroup() {
    TKVBeamEditDlg* dlg = f->Open(1);
    dlg->Page0->edBeamLocation->setText("B1 Renamed trimmer");
    dlg->SetChanged(G::grLoads, true);
    // Cancel keeps the editor on its item with its changes.
    f->answers.Answers = {"Cancel"};
    QCOMPARE(f->Open(2), dlg);
    QCOMPARE(dlg->ItemId(), 1);
    QVERIFY(dlg->Changed(G::grLoads));
    QCOMPARE(dlg->Page0->edBeamLocation->text(), QString("B1 Renamed trimmer"));
    // Opening it again on the item it shows keeps the changes without asking.
    const auto asked = f->answers.Asked.size();
    QCOMPARE(f->Open(1), dlg);
    QCOMPARE(f->answers.Asked.size(), asked);
    QVERIFY(dlg->Changed(G::grLoads));
    // Apply commits item 1 and notifies once, then the editor shows item 2.
    f->answers.Answers = {"Apply"};
    const int notices = f->Count(WM_ITEMCHANGED);
    QCOMPARE(f->Open(2), dlg);
    QCOMPARE(dlg->ItemId(), 2);
    QCOMPARE(f->Count(WM_ITEMCHANGED), notices + 1);
    std::string location;
    SendMainMsgGetStr(WM_GETBEAMLOCATION, 1, location);
    QCOMPARE(location, std::string("B1 Renamed trimmer"));
    // Abandon drops the changes of item 2.
    dlg->Page0->edBeamLocation->setText("B2 Not kept");
    dlg->SetChanged(G::grLoads, true);
    f->answers.Answers = {"Abandon"};
    QCOMPARE(f->Open(1), dlg);
    SendMainMsgGetStr(WM_GETBEAMLOCATION, 2, location);
    QCOMPARE(location, std::string("B2 Balcony beam with cantilever"));
  }

  void switchingWithChangedTimberBearingsCommitsThem() {
    TKVBeamEditDlg* dlg = f->Open(4);
    dlg->SetChanged(G::grTimBear, true);
    f->answers.Answers = {"Apply"};
    const int notices = f->Count(WM_ITEMCHANGED);
    f->Open(1);
    QCOMPARE(f->answers.Asked, QStringList({"Bearing data has changed"}));
    QCOMPARE(f->Count(WM_ITEMCHANGED), notices + 1);
  }

  void closingWithLoadsAndSteelAppliedSendsOneChangeNotice() {
    TKVBeamEditDlg* dlg = f->Open(3);
    dlg->show();
    QTest::keyClicks(dlg->Page0->edBeamLocation, " (revised)");
    dlg->SetChanged(G::grStl, true);
    f->answers.Answers = {"Apply", "Apply"};
    const int notices = f->Count(WM_ITEMCHANGED);
    QVERIFY(dlg->close());
    QCOMPARE(f->answers.Asked,
             QStringList({"Steel design data has changed", "Load data has changed"}));
    QCOMPARE(f->Count(WM_ITEMCHANGED), notices + 1);
    QCOMPARE(f->Count(WM_PRTPRJLISTCHANGED), 1);
    QTRY_VERIFY(Fixture::Editor() == nullptr);
    QVERIFY(SheetShows(3, "(revised)"));
  }

  void closingWithOnlyADesignGroupAppliedStillNotifies() {
    TKVBeamEditDlg* dlg = f->Open(4);
    dlg->show();
    dlg->SetChanged(G::grTim, true);
    f->answers.Answers = {"Apply"};
    const int notices = f->Count(WM_ITEMCHANGED);
    QVERIFY(dlg->close());
    QCOMPARE(f->Count(WM_ITEMCHANGED), notices + 1);
  }

  void cancelOnClosingKeepsTheEditorOpen() {
    TKVBeamEditDlg* dlg = f->Open(1);
    dlg->show();
    dlg->SetChanged(G::grLoads, true);
    f->answers.Answers = {"Cancel"};
    QVERIFY(!dlg->close());
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->Changed(G::grLoads));
    QCOMPARE(f->Count(WM_PRTPRJLISTCHANGED), 0);
    QVERIFY(f->Count(WM_MAINTOFRONT) > 0);
    // Esc asks the same question.
    f->answers.Answers = {"Abandon"};
    QTest::keyClick(dlg, Qt::Key_Escape);
    QTRY_VERIFY(Fixture::Editor() == nullptr);
  }

  void canCloseAnswerIgnoresTheBearings() {
    TKVBeamEditDlg* dlg = f->Open(5);
    QCOMPARE(dlg->wmGetCanClose(), 1);
    dlg->SetChanged(G::grStlBear, true);
    dlg->SetChanged(G::grTimBear, true);
    QCOMPARE(dlg->wmGetCanClose(), 1);
    dlg->SetChanged(G::grTim, true);
    QCOMPARE(dlg->wmGetCanClose(), 0);
  }

  void tabsFollowTheBeamKind() {
    TKVBeamEditDlg* dlg = f->Open(4);
    QCOMPARE(dlg->TabsTop->count(), 3);
    QCOMPARE(dlg->TabsTop->tabText(1), QString("Timber"));
    // A timber beam's tab 2 is its timber bearings page.
    QVERIFY(dlg->SelectTab(2));
    QCOMPARE(dlg->ActivePage(), 4);
    QCOMPARE(dlg->PageControl->currentIndex(), 4);
    QCOMPARE(dlg->windowTitle(), QString("ITEM 4: TIMBER BEARING DETAILS"));
    // Steel and timber: tab 2 is the steel bearings page, tab 4 the timber bearings page.
    QVERIFY(dlg->SelectTab(0));
    dlg->ChangeBeamKind(whStlTimBeam);
    QCOMPARE(SendToMainWindow(WM_GETITEMKIND, 4, 0), static_cast<std::intptr_t>(whStlTimBeam));
    QStringList tabs;
    for (int t = 0; t < dlg->TabsTop->count(); ++t)
      tabs << dlg->TabsTop->tabText(t);
    QCOMPARE(tabs, QStringList({"Loads", "Steel", "Bearings", "Timber", "Bearings"}));
    QVERIFY(dlg->SelectTab(2));
    QCOMPARE(dlg->ActivePage(), 2);
    QVERIFY(dlg->SelectTab(4));
    QCOMPARE(dlg->ActivePage(), 4);
    // Loads only: one tab.
    QVERIFY(dlg->SelectTab(0));
    dlg->ChangeBeamKind(whLdOnlyBeam);
    QCOMPARE(dlg->TabsTop->count(), 1);
  }

  void gridRowsAreStoredGroupedByLetterInGridOrder() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    PutRow(p, 1, "P", "D", "Post", "5", "1.0");
    PutRow(p, 2, "U", "D", "Floor", "3", "0", "", "L");
    PutRow(p, 3, "-", "", "", "");
    PutRow(p, 4, "R", "L", "Store", "2", "1.0", "", "3.0");
    dlg->Apply();
    TBeamLoadList* loads = LoadsOf(1);
    QCOMPARE(loads->Count(), 3);
    QCOMPARE(loads->GetLoadTypCh(0), 'U');
    QCOMPARE(loads->GetLoadTypCh(1), 'R');
    QCOMPARE(loads->GetLoadTypCh(2), 'P');
    QCOMPARE(loads->GetLoadDur(1), duLive);
    QCOMPARE(loads->GetLoadName(2), std::string("Post"));
    // Typing "-" in the type column empties the row, which is then dropped.
    p->SetCurrentCell(lgType, 1);
    QVERIFY(p->GridKey(Qt::Key_Minus, "-"));
    QCOMPARE(p->Cell(lgW1, 1), std::string(""));
    // A row with "O" switches the own weight on.
    PutRow(p, 3, "O", "D", "o.w.", "0.5");
    p->cbAutoOW->setChecked(false);
    dlg->SetChanged(G::grLoads, true);
    dlg->Apply();
    QVERIFY(p->cbAutoOW->isChecked());
    QCOMPARE(SendToMainWindow(WM_GETAUTOOW, 1, 0), std::intptr_t{1});
  }

  // A load row dragged by its number moves there and the rows between shift; the loads become
  // changed and, once applied, the loads and the sheet follow the new order. A drag begun
  // outside the number column moves nothing.
  void draggingALoadRowByItsNumberReordersTheLoads() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Floor dead load"));
    QCOMPARE(p->Cell(lgDesc, 2), std::string("Floor imposed load"));
    QVERIFY(SheetLineWith(1, "Floor dead load") < SheetLineWith(1, "Floor imposed load"));
    QWidget* grid = p->Grid1->viewport();
    const auto at = [p](int Col, int Row) {
      return p->Grid1->visualItemRect(p->Grid1->item(Row - 1, Col)).center();
    };

    QTest::mousePress(grid, Qt::LeftButton, {}, at(lgDesc, 1));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, at(lgDesc, 2));
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Floor dead load"));
    QVERIFY(!dlg->Changed(G::grLoads));

    QTest::mousePress(grid, Qt::LeftButton, {}, at(lgNo, 2));
    QTest::mouseMove(grid, at(lgNo, 1));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, at(lgNo, 1));
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Floor imposed load"));
    QCOMPARE(p->Cell(lgDur, 1), std::string("L"));
    QCOMPARE(p->Cell(lgW1, 1), std::string("3.0"));
    QCOMPARE(p->Cell(lgDesc, 2), std::string("Floor dead load"));
    QCOMPARE(p->Cell(lgNo, 1), std::string("1"));
    QVERIFY(dlg->Changed(G::grLoads));
    QVERIFY(dlg->btApply->isEnabled());

    dlg->Apply();
    QCOMPARE(LoadsOf(1)->GetLoadName(0), std::string("Floor imposed load"));
    QCOMPARE(LoadsOf(1)->GetLoadName(1), std::string("Floor dead load"));
    QVERIFY(SheetLineWith(1, "Floor imposed load") >= 0);
    QVERIFY(SheetLineWith(1, "Floor imposed load") < SheetLineWith(1, "Floor dead load"));

    // Moved down, row 1 goes to row 3 and rows 2 and 3 move up.
    p->MoveLoadRow(1, 3);
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Floor dead load"));
    QCOMPARE(p->Cell(lgType, 2), std::string("-"));
    QCOMPARE(p->Cell(lgDesc, 3), std::string("Floor imposed load"));
  }

  void typeKeysSetTheLetterAndItsDefaults() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    p->SetCurrentCell(lgType, row);
    QVERIFY(p->GridKey(Qt::Key_U, "u"));
    QCOMPARE(p->Cell(lgType, row), std::string("U"));
    QCOMPARE(p->Cell(lgStart, row), std::string("0"));
    QCOMPARE(p->Cell(lgEnd, row), std::string("L"));
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgDur)); // dead and live: the duration next
    QVERIFY(p->GridKey(Qt::Key_L, "l"));
    QCOMPARE(p->Cell(lgDur, row), std::string("L"));
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgDesc));
  }

  void libraryLineFillsTheRow() {
    SetSettingText(cvLoadDesc0 + 3, "Roof|U|Q|1.5");
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    p->PickLibraryEntry(row, 3);
    QCOMPARE(p->Cell(lgType, row), std::string("U"));
    QCOMPARE(p->Cell(lgDur, row), std::string("L"));
    QCOMPARE(p->Cell(lgDesc, row), std::string("Roof"));
    QCOMPARE(p->Cell(lgW1, row), std::string("1.5"));
    QCOMPARE(p->Cell(lgStart, row), std::string("0"));
    QCOMPARE(p->Cell(lgEnd, row), std::string("L"));
    QTRY_COMPARE(p->CurrentCol(), static_cast<int>(lgW1));
  }

  void fiftyRowLimitForAddCopyAndDelete() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    for (int r = 1; r <= 49; ++r)
      PutRow(p, r, "P", "D", "Load " + std::to_string(r), std::to_string(r), "1.0");
    // Row 50 is free: copying fills it.
    p->SetCurrentCell(lgType, 3);
    p->CopyLoad();
    QCOMPARE(p->Cell(lgDesc, 50), std::string("Load 3"));
    QCOMPARE(p->NextFreeLoadRow(), 51);
    // Full: copying and adding refuse.
    p->SetCurrentCell(lgType, 3);
    p->CopyLoad();
    QCOMPARE(f->dialogs->messages.back().Msg, std::string("No room to append extra loads"));
    p->AddLoad('U', false);
    QCOMPARE(f->dialogs->tasks.back().Title, std::string("Cannot add any more loads"));
    QCOMPARE(f->dialogs->tasks.back().Text, std::string("The limit is 50 loads"));
    // Deleting row 10 moves the rows below up and clears the last: 49 loads, none twice.
    p->SetCurrentCell(lgType, 10);
    p->CutLoad();
    QCOMPARE(p->Cell(lgDesc, 10), std::string("Load 11"));
    QCOMPARE(p->Cell(lgDesc, 49), std::string("Load 3"));
    QCOMPARE(p->Cell(lgType, 50), std::string("-"));
    QCOMPARE(p->Cell(lgW1, 50), std::string(""));
    QCOMPARE(p->NextFreeLoadRow(), 50);
    dlg->Apply();
    QCOMPARE(LoadsOf(1)->Count(), 49);
  }

  void spanKeysStepInTenthsNeverBelowZero() {
    TKVBeamEditDlg* dlg = f->Open(1);
    QLineEdit* span = dlg->Page0->edSpan;
    dlg->show();
    const struct {
      const char* From;
      Qt::Key Key;
      const char* To;
    } cases[] = {{"0.05", Qt::Key_Down, "0.0"},
                 {"0.5", Qt::Key_PageDown, "0.0"},
                 {"4.0", Qt::Key_Up, "4.1"},
                 {"4.0", Qt::Key_PageUp, "5.0"}};
    for (const auto& c : cases) {
      span->setText(c.From);
      QTest::keyClick(span, c.Key);
      QCOMPARE(span->text(), QString(c.To));
    }
  }

  void broughtForwardLoadWritesDeadAndLiveRows() {
    TKVBeamEditDlg* dlg = f->Open(3);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    // The dialog lists the beams before item 3; choose item 1, reaction 2, at 2.0 m.
    QTimer::singleShot(50, [] {
      auto* bf = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(bf != nullptr);
      auto* list = bf->findChild<QListWidget*>("ListBox1");
      QCOMPARE(list->count(), 2);
      list->setCurrentRow(0);
      bf->findChild<QRadioButton*>("rbR2")->setChecked(true);
      bf->findChild<QLineEdit*>("aeFrom")->setText("2.0");
      bf->accept();
    });
    p->BringForward();
    QCOMPARE(p->Cell(lgType, row), std::string("P"));
    QCOMPARE(p->Cell(lgDur, row), std::string("D"));
    QCOMPARE(p->Cell(lgW1, row), std::string("#1R2D"));
    QCOMPARE(p->Cell(lgStart, row), std::string("2.0"));
    QCOMPARE(p->Cell(lgType, row + 1), std::string("P"));
    QCOMPARE(p->Cell(lgDur, row + 1), std::string("L"));
    QCOMPARE(p->Cell(lgW1, row + 1), std::string("#1R2L"));
    QCOMPARE(p->Cell(lgDesc, row), p->Cell(lgDesc, row + 1));
    QVERIFY(p->Cell(lgDesc, row).find(": R2") != std::string::npos);
    // Applied, item 3 carries item 1's R2 (dead and live) at 2.0 m.
    const float r1Before = SendMainMsgGetFloat(WM_GETR1TOTAL, 3, 0);
    dlg->Apply();
    const float source = SendMainMsgGetFloat(WM_GETR2TOTAL, 1, 0);
    QVERIFY(source > 0);
    // On a 6 m span a load P at 2.0 m adds P x 4 / 6 to R1.
    QVERIFY(std::fabs(SendMainMsgGetFloat(WM_GETR1TOTAL, 3, 0) - r1Before - source * 4 / 6) <
            0.02f);
  }

  void broughtForwardNeedsTwoFreeRowsWithDeadAndLive() {
    TKVBeamEditDlg* dlg = f->Open(3);
    TBeamLoadsPage* p = dlg->Page0;
    for (int r = 1; r <= 49; ++r)
      PutRow(p, r, "P", "D", "Load", "1", "1.0");
    QTimer::singleShot(50, [] {
      auto* bf = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(bf != nullptr);
      bf->accept(); // the first source is selected
    });
    p->BringForward();
    QCOMPARE(f->dialogs->messages.back().Msg, std::string("No room to append extra loads"));
    QCOMPARE(p->Cell(lgType, 50), std::string("-"));
  }

  // A script in the notes opens in the script editor, whose test run sees the beam's names; what
  // the editor hands back with OK becomes the notes and marks the loads changed.
  void notesScriptOpensInTheScriptEditor() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    p->memLoadNotes->setPlainText("Output.Add('Beam ' + ProductCode);");
    QCOMPARE(p->acoBeamNoteFormat->currentIndex(), 1); // recognised as a script
    QVERIFY(p->btEditor->isEnabled());
    bool ran = false;
    QTimer::singleShot(50, [&ran] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<TScriptEditor*>(w); editor && editor->isVisible()) {
          ran = editor->TestScript() && editor->ScriptOutput() == TStrings{"Beam KV"};
          editor->Memo()->moveCursor(QTextCursor::End);
          editor->Memo()->insertPlainText("\nOutput.Add('More');");
          editor->OkButton()->click();
          return;
        }
    });
    p->btEditor->click();
    QVERIFY(ran);
    QCOMPARE(p->memLoadNotes->toPlainText(),
             QString("Output.Add('Beam ' + ProductCode);\nOutput.Add('More');"));
    QVERIFY(dlg->Changed(G::grLoads));
  }

  // Clicking the notes' Output tab runs the script; a script whose types nest 50,000 deep is
  // refused with a message on the tab instead of exhausting the stack.
  void outputTabRefusesATooDeeplyNestedScript() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    QString script = "var a:\n";
    for (int i = 0; i < 50000; ++i)
      script += "array[1..1] of\n";
    p->memLoadNotes->setPlainText(script + "Integer;\nOutput.Add('x');");
    QTabBar* tabs = p->pcLoadNotes->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(p->pcLoadNotes->currentIndex(), 1);
    QCOMPARE(p->vpLoadNoteOutput->TextLines(),
             TStrings{"Script error: Array types nested too deeply"});
  }

  // The Output tab on show when the editor opens on another item runs that item's script only
  // for a moment: a loop over long texts that ran for minutes is stopped and the tab says so.
  void outputTabOnShowDoesNotRunALongScriptInFull() {
    TKVBeamEditDlg* dlg = f->Open(1);
    TBeamLoadsPage* p = dlg->Page0;
    QTabBar* tabs = p->pcLoadNotes->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(p->pcLoadNotes->currentIndex(), 1);
    auto* notes = reinterpret_cast<TStrings*>(SendToMainWindow(WM_GETBEAMLOADNOTES, 2, 0));
    QVERIFY(notes != nullptr);
    // 500,000 characters searched for a near match 4,000 times.
    *notes = {"var s, t: String; i, n: Integer;",          "s := 'a';",
              "for i := 1 to 19 do s := s + s;",           "t := Copy(s, 1, 250000) + 'b';",
              "for i := 1 to 4000 do n := n + Pos(t, s);", "Output.Add(IntToStr(n));"};
    QCOMPARE(f->Open(2), dlg);
    QCOMPARE(p->pcLoadNotes->currentIndex(), 1);
    const TStrings shown = p->vpLoadNoteOutput->TextLines();
    QVERIFY(!shown.empty());
    QVERIFY2(shown[0].rfind("Script error: Script stopped", 0) == 0, shown[0].c_str());
    QVERIFY(f->dialogs->messages.empty());
  }

  // A new beam (Ctrl+B), span 4.0 m, a dead UDL of 10 kN/m, a dead UDL of 5 kN/m and a dead
  // point load of 3 kN at 2.0 m, all typed: the loads total 10 x 4 + 5 x 4 + 3 = 63 kN. The span
  // typed as 0 (a cantilever only) leaves the UDLs nothing to lie on: Apply names both (not the
  // point load, which a cantilever carries at its support) and Cancel keeps the item at 63 kN.
  // Applied anyway (the question said what becomes of them), the UDLs stay, marked "?".
  void aSpanThatDropsLoadsNamesThemAndMayBeCancelled() {
    TKVBeamEditDlg* dlg = f->NewBeamByKeys();
    QVERIFY(dlg != nullptr);
    const int id = dlg->ItemId();
    TBeamLoadsPage* p = dlg->Page0;
    TypeSpan(p, "4.0");
    TypeRow(p, 1, "UDRoof\t10\n");
    TypeRow(p, 2, "UDCeiling\t5\n");
    TypeRow(p, 3, "PDTank\t3\t2.0\n");
    QCOMPARE(p->Cell(lgW1, 2), std::string("5"));
    QCOMPARE(p->Cell(lgStart, 3), std::string("2.0"));
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    const auto total = [id] {
      return SendMainMsgGetFloat(WM_GETR1TOTAL, id, 0) + SendMainMsgGetFloat(WM_GETR2TOTAL, id, 0);
    };
    QVERIFY(std::fabs(total() - 63.0f) < 0.001f);

    TypeSpan(p, "0");
    const std::size_t messages = f->dialogs->messages.size();
    f->dialogs->Answer(mrCancel);
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QCOMPARE(f->dialogs->messages.size(), messages + 1);
    const std::string asked = f->dialogs->messages.back().Msg;
    QVERIFY2(asked.find("Load row 1 (Roof), 10 kN/m: a UDL needs a span") != std::string::npos,
             asked.c_str());
    QVERIFY2(asked.find("Load row 2 (Ceiling), 5 kN/m: a UDL needs a span") != std::string::npos,
             asked.c_str());
    QVERIFY2(asked.find("Tank") == std::string::npos, asked.c_str());
    QCOMPARE(BeamSpan(id), 4.0f);
    QVERIFY(std::fabs(total() - 63.0f) < 0.001f);
    QVERIFY(dlg->Changed(G::grLoads));
    QCOMPARE(p->edSpan->text(), QString("0.0"));

    f->dialogs->Answer(mrYes);
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QCOMPARE(f->dialogs->messages.size(), messages + 2);
    QCOMPARE(BeamSpan(id), 0.0f);
    // What the user chose: the UDLs kept, marked "?", carrying nothing; the cantilever carries
    // the 3 kN point load alone, R1 = 3 kN.
    QCOMPARE(LoadsOf(id)->GetLoad(0)->DataRec().FromXP, std::string("0 ?"));
    QCOMPARE(LoadsOf(id)->GetLoad(1)->DataRec().ThruXP, std::string("L ?"));
    QVERIFY(std::fabs(total() - 3.0f) < 0.001f);
  }

  // Bearings on bricks of 4 N/mm2, which BS5628-1 Table 2a gives no strength: a steel beam whose
  // R1 plate fails, and a timber beam whose padstones fail at both ends. Typed as 0 (the UDL,
  // with nothing to lie on, kept marked "?", as the user agrees), the span leaves the beam with
  // nothing designed: no failing bearing of the last design stays on the member's caption, the
  // project manager's line or the summary. The span typed back and the UDL retyped, the beam is
  // designed again and fails again.
  void aBeamWithoutASpanShowsNoBearingFailureOfItsLastDesign() {
    const kvtest::TempDir dir;
    const std::filesystem::path file = dir / "bearing-sizes.kvw";
    std::filesystem::copy_file(kvtest::TestDataPath("projects/audit/bearing-sizes.kvw"), file);
    f->win->CloseAllItemWindows();
    QVERIFY(f->win->OpenFile(file.string()));
    for (int i = 0; i < 100 && PostedMessageCount() > 0; ++i) {
      DispatchPostedMessages();
      QCoreApplication::processEvents();
    }
    const struct {
      int Id;
      bool Steel;
      const char* Span; // as typed: "." is the decimal point under every locale
      float Metres;
    } beams[] = {{2, true, "6.0", 6.0f}, {3, false, "3.6", 3.6f}};
    for (const auto& b : beams) {
      const std::string trace = "beam " + std::to_string(b.Id);
      auto* beam = dynamic_cast<TBeam*>(ItemId(b.Id));
      QVERIFY(beam);
      // Where a failing member or bearing is marked, as the user sees it.
      const auto marks = [&] {
        TBeamMember* m = b.Steel ? beam->StlMember() : beam->TimMember();
        TStrings summary;
        beam->AddSummaryLines(summary);
        QString shown = QString::number(b.Id) + ":";
        if (m != nullptr && m->Item().GetCaption().starts_with("!!! "))
          shown += " caption";
        if (beam->PrjMgrLine().starts_with("!!! "))
          shown += " manager";
        if (std::any_of(summary.begin(), summary.end(), [](const std::string& l) {
              return l.find("<e>FAIL<->") != std::string::npos;
            }))
          shown += " summary";
        return shown;
      };
      const QString failing = QString::number(b.Id) + ": caption manager summary";
      const QString none = QString::number(b.Id) + ":";
      QCOMPARE(marks(), failing);

      TKVBeamEditDlg* dlg = f->Open(b.Id);
      QVERIFY(dlg);
      dlg->show();
      dlg->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(dlg));
      TBeamLoadsPage* p = dlg->Page0;
      TypeSpan(p, "0");
      f->dialogs->Answer(mrYes);
      QTest::mouseClick(dlg->btApply, Qt::LeftButton);
      QCOMPARE(BeamSpan(b.Id), 0.0f);
      QCOMPARE(LoadsOf(b.Id)->GetLoad(0)->DataRec().FromXP, std::string("0 ?"));
      QCOMPARE(marks(), none);

      TypeSpan(p, b.Span);
      TypeRow(p, 1, "UD");
      QCOMPARE(p->Cell(lgStart, 1), std::string("0"));
      QCOMPARE(p->Cell(lgEnd, 1), std::string("L"));
      QTest::mouseClick(dlg->btApply, Qt::LeftButton);
      QVERIFY2(std::fabs(BeamSpan(b.Id) - b.Metres) < 1e-6f, trace.c_str());
      QCOMPARE(marks(), failing);
    }
  }

  // A description typed over a row's description replaces it: on the automatic own-weight row of
  // the steel beam the cell holds what was typed (not "o.w." with it appended), and over a UDL's
  // description the sheet prints the typed one alone.
  void aTypedDescriptionReplacesTheOneInTheCell() {
    TKVBeamEditDlg* dlg = f->Open(3);
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    TBeamLoadsPage* p = dlg->Page0;
    QVERIFY(!p->cbAutoOW->isChecked());
    QTest::mouseClick(p->cbAutoOW, Qt::LeftButton);
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QCOMPARE(p->Cell(lgType, 1), std::string("O"));
    QCOMPARE(p->Cell(lgDesc, 1), std::string("o.w."));
    QCOMPARE(p->Cell(lgDesc, 2), std::string("Floor dead load"));
    QTableWidget* grid = p->Grid1;
    const auto typeOver = [&](int Row, const QString& Keys) {
      const QRect cell = grid->visualRect(grid->model()->index(Row - 1, lgDesc));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      beamedittest::Type(Keys);
    };
    typeOver(1, "Wall and roof dead\n");
    QCOMPARE(p->Cell(lgDesc, 1), std::string("Wall and roof dead"));
    typeOver(2, "Wall and roof dead\n");
    QCOMPARE(p->Cell(lgDesc, 2), std::string("Wall and roof dead"));
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    QVERIFY(SheetShows(3, "<!>Wall and roof dead<!>"));
    QVERIFY(!SheetShows(3, "o.w.Wall"));
    QVERIFY(!SheetShows(3, "loadWall"));
  }

  // "Recalc" of a padstone fills every size the design works out, its height too: a padstone whose
  // height is 0 gets the height that spreads its load beyond its projection.
  void padstoneRecalcFillsTheHeight() {
    TKVBeamEditDlg* dlg = f->Open(3, 2);
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    auto* page = dlg->findChild<QWidget*>("Page2");
    QVERIFY(page != nullptr);
    auto* padstone = page->findChild<QRadioButton*>("rbStlBearPadstone1");
    QVERIFY(padstone != nullptr);
    QTest::mouseClick(padstone, Qt::LeftButton);
    QVERIFY(padstone->isChecked());
    QVERIFY(!page->findChild<QCheckBox*>("cbStlUnreinforced1")->isChecked());
    QTest::mouseClick(page->findChild<QPushButton*>("btStlRecalc1"), Qt::LeftButton);
    // By hand, end 1 of B3: factored reaction 54.4 kN on masonry of 0.7 N/mm2 (taken for a
    // strength of 0) under a width of 100 mm (taken for a width below 25): length required
    // 54.4 x 1000 / (100 x 0.7) = 777 mm, 800 mm in steps of 50; stiff bearing length b1 =
    // t + 1.6r + 2T = 46.72 mm; projection (800 - 46.72) / 2 = 376.64 mm; height 400 mm (the
    // projection in steps of 25, at least 50).
    const TBearingData& d =
        reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETSTLBEAMBEARINGS, 3, 0))->Data;
    QVERIFY(std::fabs(d.FactReact[1] - 54.4f) < 0.05f);
    QCOMPARE(d.BearLen[1], 800);
    QVERIFY(std::fabs(d.ReqdThk[1] - 376.64f) < 0.01f);
    QCOMPARE(d.BearHt[1], 400);
    QCOMPARE(page->findChild<QSpinBox*>("aseStlBearPlate1")->value(), 400);
    QCOMPARE(d.SummaryLine[1], std::string("800 x 100 x 400h mm padstone"));
    QVERIFY(!d.UnreinfPS[1]);
  }

  // "B/F load" on a bearing page runs the brought-forward list and takes the chosen reaction as
  // the end's additional load.
  void bearingBroughtForwardTakesAReactionOfAnEarlierItem() {
    TKVBeamEditDlg* dlg = f->Open(3, 2);
    auto* page = dlg->findChild<QWidget*>("Page2");
    QVERIFY(page != nullptr);
    auto* button = page->findChild<QPushButton*>("btStlBFLoad1");
    QVERIFY(button != nullptr);
    QTimer::singleShot(50, [] {
      if (auto* bf = qobject_cast<TBFBeamDialog*>(QApplication::activeModalWidget()))
        bf->btOK->click(); // the first entry: item 1, R1
    });
    button->setEnabled(true);
    button->click();
    QCOMPARE(page->findChild<QLineEdit*>("aeStlAddLoadDead1")->text(), QString("#1R1D"));
    QCOMPARE(page->findChild<QLineEdit*>("aeStlAddLoadLive1")->text(), QString("#1R1L"));
    QVERIFY(dlg->Changed(G::grStlBear));
  }
};

QTEST_MAIN(BeamEditUiTest)
#include "BeamEditUiTest.moc"
