// The beam editor driven by keys and clicks as a user drives it: Esc wherever the focus is asks
// about unapplied changes as Close does, and Apply stores a size text only when the user changed
// it.
#include "BeamEditFixture.h"
#include "beam/BeamLoadList.h"
#include "beam/ui/BeamLoadsPage.h"
#include "design/DataTimberBeam.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>
#include <string>

using beamedittest::Fixture;
using G = TKVBeamEditDlg;

namespace {

constexpr int DeadLiveBeam = 2; // loads with durations: the grid has its duration column
constexpr int FlitchBeam = 5;

std::string LocationOf(int Id) {
  return reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, Id, 0))->Location();
}

TBeamTimberData& TimberOf(int Id) {
  return *reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, Id, 0));
}

// A click into the grid cell of load row Row (from 1) and column Col.
void ClickCell(TBeamLoadsPage* P, int Row, int Col) {
  QTableWidget* grid = P->Grid1;
  const QRect cell = grid->visualRect(grid->model()->index(Row - 1, Col));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  QCoreApplication::processEvents();
}

// Focuses the text of Field (a line edit, an editable combo box or a spin box), selects it and
// types Keys over it.
void TypeOver(QWidget* Field, const char* Keys) {
  QLineEdit* edit = qobject_cast<QLineEdit*>(Field);
  if (auto* box = qobject_cast<QComboBox*>(Field))
    edit = box->lineEdit();
  if (auto* spin = qobject_cast<QSpinBox*>(Field))
    edit = spin->findChild<QLineEdit*>();
  QVERIFY(edit != nullptr);
  QTest::mouseClick(edit, Qt::LeftButton);
  QCoreApplication::processEvents();
  QVERIFY(QApplication::focusWidget() == edit || QApplication::focusWidget() == Field);
  edit->selectAll();
  QTest::keyClicks(QApplication::focusWidget(), Keys);
  QCoreApplication::processEvents();
}

void EscapeIntoFocus() {
  QWidget* focus = QApplication::focusWidget();
  QVERIFY(focus != nullptr);
  QTest::keyClick(focus, Qt::Key_Escape);
  QCoreApplication::processEvents();
}

} // namespace

class BeamEditKeysUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // Esc with a changed location asks the loads question wherever the focus is: in a field, on
  // the grid's load letter, on its duration. Cancel keeps the editor and what was typed;
  // Abandon closes it and the item keeps its location.
  void escapeAsksAsCloseDoesWhereverTheFocusIs() {
    const struct {
      const char* where;
      std::function<void(TBeamLoadsPage*)> focus;
    } places[] = {
        {"location", [](TBeamLoadsPage* P) { P->edBeamLocation->setFocus(); }},
        {"load letter", [](TBeamLoadsPage* P) { ClickCell(P, 1, lgType); }},
        {"duration", [](TBeamLoadsPage* P) { ClickCell(P, 1, lgDur); }},
    };
    const std::string location = LocationOf(DeadLiveBeam);
    for (const auto& place : places) {
      QPointer<TKVBeamEditDlg> dlg = f->Open(DeadLiveBeam);
      QVERIFY2(dlg, place.where);
      dlg->show();
      dlg->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(dlg));
      TypeOver(dlg->Page0->edBeamLocation, "Moved by keys");
      QVERIFY2(dlg->Changed(G::grLoads), place.where);
      place.focus(dlg->Page0);
      QVERIFY2(dlg->isAncestorOf(QApplication::focusWidget()), place.where);

      f->answers.Asked.clear();
      f->answers.Answers = {"Cancel"};
      EscapeIntoFocus();
      QTRY_VERIFY2(f->answers.Asked == QStringList({"Load data has changed"}), place.where);
      QVERIFY2(dlg && dlg->isVisible(), place.where);
      QCOMPARE(dlg->Page0->edBeamLocation->text(), QString("Moved by keys"));
      QVERIFY2(dlg->Changed(G::grLoads), place.where);

      // Cancel brings the main window forward: the user comes back to the editor.
      f->answers.Answers = {"Abandon"};
      QTest::qWait(100);
      dlg->activateWindow();
      QTRY_VERIFY(QApplication::activeWindow() == dlg);
      place.focus(dlg->Page0);
      QVERIFY2(dlg->isAncestorOf(QApplication::focusWidget()), place.where);
      EscapeIntoFocus();
      QTRY_VERIFY2(Fixture::Editor() == nullptr, place.where);
      QCOMPARE(f->answers.Asked.size(), 2);
      QCOMPARE(LocationOf(DeadLiveBeam), location);
    }
  }

  // A flitch beam's stored width "2No 47" and depth "? 300" come back from Apply byte for byte
  // when the user changed another field by keys (one that recalculates E or not); the changed
  // field is stored as typed.
  void applyKeepsSizeTextsTheUserDidNotChange() {
    const struct {
      const char* what;
      std::function<void(QWidget*)> change;
    } changes[] = {
        {"deflection limit",
         [](QWidget* D) { TypeOver(D->findChild<QComboBox*>("coTimMaxDefSpan"), "L/300"); }},
        {"E value", [](QWidget* D) { TypeOver(D->findChild<QSpinBox*>("aseTimEvalue"), "7000"); }},
        {"species",
         [](QWidget* D) {
           auto* list = D->findChild<QListWidget*>("lbTimSpecies");
           const int row = list->currentRow() > 0 ? 0 : 1;
           QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                             list->visualItemRect(list->item(row)).center());
         }},
    };
    for (const auto& c : changes) {
      TimberOf(FlitchBeam).bXP = "2No 47";
      TimberOf(FlitchBeam).dXP = "? 300";
      const std::string limit = TimberOf(FlitchBeam).SpanMaxDefXP;
      QPointer<TKVBeamEditDlg> dlg = f->Open(FlitchBeam, G::grTim);
      QVERIFY2(dlg, c.what);
      dlg->show();
      dlg->activateWindow();
      QTRY_VERIFY(QApplication::activeWindow() == dlg);
      if (dlg->ActivePage() != G::grTim)
        dlg->SelectTab(1);
      QCOMPARE(dlg->ActivePage(), static_cast<int>(G::grTim));
      auto* width = dlg->findChild<QComboBox*>("coTimWidth");
      auto* depth = dlg->findChild<QComboBox*>("coTimDepth");
      QVERIFY(width && depth);
      QCOMPARE(width->currentText(), QString("2No 47"));
      QCOMPARE(depth->currentText(), QString("? 300"));

      c.change(dlg);
      QVERIFY2(dlg->Changed(G::grTim), c.what);
      QVERIFY2(width->currentText() == "2No 47", c.what);
      QVERIFY2(depth->currentText() == "? 300", c.what);
      QTest::mouseClick(dlg->btApply, Qt::LeftButton);
      QCoreApplication::processEvents();
      QVERIFY2(!dlg->Changed(G::grTim), c.what);
      const TBeamTimberData& d = TimberOf(FlitchBeam);
      QVERIFY2(d.bXP == "2No 47", (std::string(c.what) + ": width " + d.bXP).c_str());
      QVERIFY2(d.dXP == "? 300", (std::string(c.what) + ": depth " + d.dXP).c_str());
      QCOMPARE(width->currentText(), QString("2No 47"));
      QCOMPARE(depth->currentText(), QString("? 300"));
      if (std::string(c.what) == "deflection limit")
        QCOMPARE(d.SpanMaxDefXP, std::string("L/300"));
      else
        QCOMPARE(d.SpanMaxDefXP, limit);
      // Return in the width, nothing typed, keeps the held width (the list holds "2no 47").
      width->setFocus();
      QCoreApplication::processEvents();
      QVERIFY(width->findText("2no 47", Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCoreApplication::processEvents();
      QVERIFY2(width->currentText() == "2No 47", c.what);
      QVERIFY2(!dlg->Changed(G::grTim), c.what);
      dlg->close();
      QTRY_VERIFY(Fixture::Editor() == nullptr);
    }
  }
};

QTEST_MAIN(BeamEditKeysUiTest)
#include "BeamEditKeysUiTest.moc"
