// The brought-forward load dialog: the description it makes of a source's project-manager line,
// the sources it lists, the reaction choice and the position keys.
#include "BeamEditFixture.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/EditControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using beamedittest::Fixture;

class BFBeamUiTest : public QObject {
  Q_OBJECT

private slots:
  void descriptionFromTheSourceLine() {
    // Each expected text is worked by hand: the line is cut before its last "[", and the name
    // after "Beam:", "Column:" or "post/stud:" is kept whole when it fits the 24 characters a
    // load's description is stored in; otherwise the prefix is shortened ("Bm: ", "Col: ") and
    // the name cut after its last whole word that fits what the prefix and ": R" + n leave.
    const struct {
      const char* Line;
      int React;
      const char* Expected;
    } cases[] = {
        // "Beam: " + 27 + ": R2" = 37: room 24 - 4 - 4 = 16 takes "B1 Trimmer to" (13).
        {"  1: Beam: B1 Trimmer to stair opening [5.0 m.]", 2, "Bm: B1 Trimmer to: R2"},
        // One word of 22, longer than the 16 left: only then is a word cut.
        {"  2: Beam: ABCDEFGHIJKLMNOPQRSTUV [4.0 m.]", 1, "Bm: ABCDEFGHIJKLMNOP: R1"},
        // Short names are kept whole with the full prefix.
        {"  3: Beam: B3 Short [6.0 m.] 356x171x51 UB", 1, "Beam: B3 Short: R1"},
        // "Beam: " + 19 + ": R2" = 29: room 16 takes "B4 Lintel over" (14).
        {"  4: Beam: B4 Lintel over door [2.0 m.]", 2, "Bm: B4 Lintel over: R2"},
        {"  5: Beam: B5 Lintel [2.0 m.]", 2, "Beam: B5 Lintel: R2"},
        // "Column: " + 27 = 35: room 24 - 5 = 19 takes "C1 Stanchion at" (15).
        {"  7: Column: C1 Stanchion at gridline A4 [3.0 m.]", 1, "Col: C1 Stanchion at"},
        {"  8: Column: C2 Stair [3.0 m.]", 1, "Column: C2 Stair"},
        // "Post/stud: " + 25 = 36: room 13 takes "P1 Timber" (9).
        {"  9: post/stud: P1 Timber post to landing [2.4 m.]", 1, "Post/stud: P1 Timber"},
        {" 10: Project text", 1, ""},
    };
    for (const auto& c : cases)
      QCOMPARE(BroughtForwardDescription(c.Line, c.React), std::string(c.Expected));
  }

  void listsTheBeamsBeforeTheItemAndReturnsTheChoice() {
    Fixture f;
    TBFBeamDialog dlg;
    dlg.StopAt = 4;
    dlg.FillSources();
    QCOMPARE(dlg.ListBox1->count(), 3);
    QCOMPARE(dlg.ListBox1->currentRow(), 0);
    QCOMPARE(dlg.SourceId(), 1);
    QVERIFY(dlg.rgReact->isEnabled());
    dlg.ListBox1->setCurrentRow(2);
    dlg.rbR2->setChecked(true);
    QCOMPARE(dlg.SourceId(), 3);
    QCOMPARE(dlg.ReactNo(), 2);
    QCOMPARE(dlg.Description(),
             BroughtForwardDescription(dlg.ListBox1->item(2)->text().toStdString(), 2));
    QCOMPARE(dlg.Position(), std::string("0.00"));
  }

  void noSourceBeforeTheFirstItemReturnsNothing() {
    Fixture f;
    int source = -1;
    int react = -1;
    std::string desc = "kept";
    std::string pos = "N/A";
    QTimer::singleShot(50, [] {
      auto* bf = qobject_cast<TBFBeamDialog*>(QApplication::activeModalWidget());
      QVERIFY(bf != nullptr);
      QCOMPARE(bf->ListBox1->count(), 0);
      QVERIFY(!bf->aeFrom->isVisible());
      bf->btOK->click();
    });
    SelectBroughtForwardLoad(1, source, react, desc, pos);
    QCOMPARE(source, 0);
    QCOMPARE(react, 0);
    QCOMPARE(desc, std::string("kept"));
    QCOMPARE(pos, std::string("N/A"));
  }

  void positionNotNeededComesBackUnchanged() {
    Fixture f;
    int source = 0;
    int react = 0;
    std::string desc;
    std::string pos = "N/A";
    QTimer::singleShot(50, [] {
      auto* bf = qobject_cast<TBFBeamDialog*>(QApplication::activeModalWidget());
      QVERIFY(bf != nullptr);
      bf->btOK->click();
    });
    SelectBroughtForwardLoad(3, source, react, desc, pos);
    QCOMPARE(source, 1);
    QCOMPARE(react, 1);
    QCOMPARE(pos, std::string("N/A"));
  }

  void positionKeysAndArrows() {
    TBFBeamDialog dlg;
    dlg.show();
    QLineEdit* at = dlg.aeFrom;
    const struct {
      const char* From;
      Qt::Key Key;
      const char* To;
    } cases[] = {{"0.00", Qt::Key_Up, "0.10"},
                 {"2.5", Qt::Key_PageUp, "3.50"},
                 {"1.00", Qt::Key_PageDown, "0.00"},
                 {"0.30", Qt::Key_Down, "0.20"}};
    for (const auto& c : cases) {
      at->setText(c.From);
      QTest::keyClick(at, c.Key);
      QCOMPARE(at->text(), QString(c.To));
    }
    at->setText("1.20");
    emit dlg.UpDown1->Up();
    QCOMPARE(at->text(), QString("1.3")); // the arrows write one decimal
  }
};

QTEST_MAIN(BFBeamUiTest)
#include "BFBeamUiTest.moc"
