// Loads typed into the beam editor's grid as a user types them: every key goes to whatever widget
// has the focus, so an open cell editor gets the keys it would get. The loads are applied and read
// back from the item: letter, duration, description, values and the reaction they add.
#include "BeamEditFixture.h"
#include "beam/BeamLoadList.h"
#include "beam/ui/BeamLoadsPage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

using beamedittest::Fixture;
using beamedittest::Type;

namespace {

TBeamLoadList* LoadsOf(int Id) {
  return reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, Id, 0));
}

// The stored input record of the load with this description; TypChr 0 when there is none.
TBeamLoadRec StoredLoad(int Id, const std::string& Name) {
  TBeamLoadList* loads = LoadsOf(Id);
  for (int i = 0; loads && i < loads->Count(); ++i)
    if (const TBeamLoadRec rec = loads->GetLoad(i)->DataRec(); rec.LdName == Name)
      return rec;
  return {};
}

// Moves the grid's cursor to a cell, as a click does, and types into it.
void TypeInCell(TBeamLoadsPage* P, int Col, int Row, const QString& Keys) {
  P->Grid1->setFocus();
  P->SetCurrentCell(Col, Row);
  Type(Keys);
}

} // namespace

class BeamLoadKeysUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;

  TKVBeamEditDlg* OpenShown(int Id) {
    TKVBeamEditDlg* dlg = f->Open(Id);
    dlg->show();
    dlg->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(dlg)); }();
    return dlg;
  }

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() {
    f.reset();
    PrjInfo.LoadEntry = leDeadLive;
  }

  // Item 1 is a 5 m simply supported beam. Each load adds to R1, by statics:
  //   U 10 kN/m over the span: 10 x 5 / 2 = 25 kN;
  //   R 10 kN/m from 1 to 3 m: 20 kN at 2 m, 20 x 3 / 5 = 12 kN;
  //   V 10 to 20 kN/m from 1 to 3 m: 30 kN at 1 + 2 x (10 + 40) / (3 x 30) = 2.111 m,
  //     30 x 2.889 / 5 = 17.333 kN;
  //   P 10 kN at 2.5 m: 10 x 2.5 / 5 = 5 kN.
  void loadTypedByKeysIsStoredWithItsDuration_data() {
    QTest::addColumn<bool>("deadLive");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("duration");  // the key typed in the duration cell
    QTest::addColumn<QStringList>("cells"); // W1, start, W2, end as the letter needs them
    QTest::addColumn<double>("r1");
    const QStringList u{"10"}, r{"10", "1", "", "3"}, v{"10", "1", "20", "3"}, p{"10", "2.5"};
    const struct {
      const char* Name;
      bool DeadLive;
      const char* Letter;
      const char* Duration;
      QStringList Cells;
      double R1;
    } rows[] = {
        {"dead U", true, "u", "d", u, 25.0},    {"live U", true, "u", "l", u, 25.0},
        {"dead R", true, "r", "D", r, 12.0},    {"live V", true, "v", "L", v, 17.333},
        {"live P", true, "p", "l", p, 5.0},     {"dead P", true, "p", "d", p, 5.0},
        {"total U", false, "u", "", u, 25.0},   {"total R", false, "r", "", r, 12.0},
        {"total V", false, "v", "", v, 17.333}, {"total P", false, "p", "", p, 5.0},
    };
    for (const auto& row : rows)
      QTest::newRow(row.Name) << row.DeadLive << QString(row.Letter) << QString(row.Duration)
                              << row.Cells << row.R1;
  }
  void loadTypedByKeysIsStoredWithItsDuration() {
    QFETCH(bool, deadLive);
    QFETCH(QString, letter);
    QFETCH(QString, duration);
    QFETCH(QStringList, cells);
    QFETCH(double, r1);
    PrjInfo.LoadEntry = deadLive ? leDeadLive : leTotal;
    TKVBeamEditDlg* dlg = OpenShown(1);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    const bool live = duration.toUpper() == "L";
    const unsigned reaction = !deadLive ? WM_GETR1TOTAL : live ? WM_GETR1LIVE : WM_GETR1DEAD;
    const float before = SendMainMsgGetFloat(reaction, 1, 0);

    // The letter opens the duration (dead and live) or the description; what follows lands there.
    TypeInCell(p, lgType, row, letter);
    Type(duration + "Deck\n");
    QCOMPARE(p->Cell(lgType, row), letter.toUpper().toStdString());
    QCOMPARE(p->Cell(lgDur, row), deadLive ? duration.toUpper().toStdString() : "T");
    QCOMPARE(p->Cell(lgDesc, row), std::string("Deck"));
    const int cols[] = {lgW1, lgStart, lgW2, lgEnd};
    for (int i = 0; i < cells.size(); ++i)
      if (!cells[i].isEmpty())
        TypeInCell(p, cols[i], row, cells[i] + "\n");
    QVERIFY(dlg->btApply->isEnabled());
    dlg->btApply->click();

    const TBeamLoadRec rec = StoredLoad(1, "Deck");
    QCOMPARE(rec.TypChr, letter.toUpper().at(0).toLatin1());
    QCOMPARE(static_cast<int>(rec.Dur), static_cast<int>(!deadLive ? duTotal
                                                         : live    ? duLive
                                                                   : duDead));
    QCOMPARE(rec.Ld1XP, cells[0].toStdString());
    if (cells.size() > 1)
      QCOMPARE(rec.FromXP, cells[1].toStdString());
    const float added = SendMainMsgGetFloat(reaction, 1, 0) - before;
    QVERIFY2(std::fabs(added - static_cast<float>(r1)) < 0.01f,
             qPrintable(QString("R1 rose by %1, expected %2").arg(added).arg(r1)));
  }

  // Only D and L are durations: any other key in the duration cell changes nothing and the cell
  // waits for one of them.
  void durationCellRefusesAnyOtherKey() {
    TKVBeamEditDlg* dlg = OpenShown(1);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    TypeInCell(p, lgType, row, "p");
    Type("x7t-");
    QCOMPARE(p->Cell(lgDur, row), std::string()); // none yet: live until D is typed
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgDur));
    QCOMPARE(p->Cell(lgDesc, row), std::string());
    // Nor is a pasted text taken as a duration.
    QApplication::clipboard()->setText("DL");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    Type("\n");
    QCOMPARE(p->Cell(lgDur, row), std::string());
    Type("lTank\n");
    QCOMPARE(p->Cell(lgDur, row), std::string("L"));
    QCOMPARE(p->Cell(lgDesc, row), std::string("Tank"));
  }

  // A letter typed on an empty row of a dead and live project opens the duration and leaves it
  // empty: a load the user moves on from without typing D is live, factored 1.6 and counted in
  // the live deflection, never a dead load lighter in the checks. 10 kN/m over the 5 m span of
  // item 1 adds 10 x 5 / 2 = 25 kN to the live R1 and nothing to the dead R1.
  void aLetterLeavesTheLoadLiveUntilDIsTyped() {
    TKVBeamEditDlg* dlg = OpenShown(1);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    const float deadBefore = SendMainMsgGetFloat(WM_GETR1DEAD, 1, 0);
    const float liveBefore = SendMainMsgGetFloat(WM_GETR1LIVE, 1, 0);
    TypeInCell(p, lgType, row, "u");
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgDur));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr && editor->objectName() == "edCell2"); // its editor is open
    QCOMPARE(p->Cell(lgDur, row), std::string());
    Type("\tTank\t10\n"); // on past the duration
    QCOMPARE(p->Cell(lgDesc, row), std::string("Tank"));
    QCOMPARE(p->Cell(lgW1, row), std::string("10"));
    QCOMPARE(p->Cell(lgDur, row), std::string());
    dlg->btApply->click();
    QCOMPARE(static_cast<int>(StoredLoad(1, "Tank").Dur), static_cast<int>(duLive));
    QCOMPARE(p->Cell(lgDur, row), std::string("L")); // shown as what it is
    QVERIFY(std::fabs(SendMainMsgGetFloat(WM_GETR1LIVE, 1, 0) - liveBefore - 25.0f) < 0.01f);
    QVERIFY(std::fabs(SendMainMsgGetFloat(WM_GETR1DEAD, 1, 0) - deadBefore) < 0.01f);
  }

  // A library line picked in the drop-down, by a click on its entry or by Enter on the list:
  // the "!" of its value is selected in the open W1 editor and what is typed next takes its
  // place.
  void libraryValuePickedTakesTheTypedFactorInPlaceOfTheMark() {
    QFETCH(bool, deadLive);
    QFETCH(bool, byMouse);
    PrjInfo.LoadEntry = deadLive ? leDeadLive : leTotal;
    TKVBeamEditDlg* dlg = OpenShown(1);
    TBeamLoadsPage* p = dlg->Page0;
    const int row = p->NextFreeLoadRow();
    TypeInCell(p, lgType, row, deadLive ? "ud" : "u");
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgDesc));
    auto* box = p->Grid1->findChild<QComboBox*>("edLoadDesc");
    QVERIFY(box != nullptr);
    const int entry = box->findText("Floor dead"); // "Floor dead|U|G|0.5x!/2"
    QVERIFY(entry > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4); // the drop-down opens
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    if (byMouse) {
      const QRect at = list->visualRect(list->model()->index(entry, 0));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    } else {
      for (int i = list->currentIndex().row(); i < entry; ++i)
        QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Return);
    }
    const auto markSelected = [] {
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      return editor != nullptr && editor->selectedText() == "!";
    };
    // The offscreen platform gives no window the activation back when the drop-down closes, as
    // a window manager does.
    QTRY_VERIFY(!list->isVisible());
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    QTRY_VERIFY(markSelected());
    QCOMPARE(p->CurrentCol(), static_cast<int>(lgW1));
    Type("3\n");
    QCOMPARE(p->Cell(lgDesc, row), std::string("Floor dead"));
    QCOMPARE(p->Cell(lgW1, row), std::string("0.5x3/2"));
    dlg->btApply->click();
    const TBeamLoadRec rec = StoredLoad(1, "Floor dead");
    QCOMPARE(rec.Ld1XP, std::string("0.5x3/2"));
    QCOMPARE(static_cast<int>(rec.Dur), static_cast<int>(deadLive ? duDead : duTotal));
  }
  void libraryValuePickedTakesTheTypedFactorInPlaceOfTheMark_data() {
    QTest::addColumn<bool>("deadLive");
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("dead and live, Enter on the list") << true << false;
    QTest::newRow("dead and live, click") << true << true;
    QTest::newRow("totals, Enter on the list") << false << false;
    QTest::newRow("totals, click") << false << true;
  }

  // A description typed or completed to a library name is only the description: the value typed
  // after it is stored as typed, and the row keeps the letter and duration the user gave.
  void aTypedLibraryNameNeverRewritesTheValueTypedAfterIt() {
    const struct {
      const char* Keys; // after "ud" in the letter cell
      const char* Desc;
    } cases[] = {
        {"Floor dead\t2.4\n", "Floor dead"}, // "Floor dead|U|G|0.5x!/2"
        {"Floor d\t2.4\n", "Floor dead"},    // completed by the box
        {"Floor live\t2.4\n", "Floor live"}, // "Floor live|U|QA|1.5x!/2": not made live
        {"Cavity wall\n\t2.4\n", "Cavity wall"},
    };
    TKVBeamEditDlg* dlg = OpenShown(1);
    TBeamLoadsPage* p = dlg->Page0;
    for (const auto& c : cases) {
      const int row = p->NextFreeLoadRow();
      TypeInCell(p, lgType, row, "ud");
      Type(c.Keys);
      QCOMPARE(p->Cell(lgDesc, row), std::string(c.Desc));
      QTRY_COMPARE(p->Cell(lgW1, row), std::string("2.4"));
      QCOMPARE(p->Cell(lgDur, row), std::string("D"));
      QCOMPARE(p->Cell(lgType, row), std::string("U"));
    }
    dlg->btApply->click();
    for (const auto& c : cases) {
      const TBeamLoadRec rec = StoredLoad(1, c.Desc);
      QCOMPARE(rec.Ld1XP, std::string("2.4"));
      QCOMPARE(static_cast<int>(rec.Dur), static_cast<int>(duDead));
    }
  }
};

QTEST_MAIN(BeamLoadKeysUiTest)
#include "BeamLoadKeysUiTest.moc"
