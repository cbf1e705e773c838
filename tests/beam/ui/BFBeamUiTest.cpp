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
    // Each expected text is worked by hand from the rules: the line is cut before its last "[",
    // then 23 ("Beam:") or 28 ("Column:", "post/stud:") characters are taken from the name.
    const struct {
      const char* Line;
      int React;
      const char* Expected;
    } cases[] = {
        // 23 characters "Beam: B1 Trimmer to sta", last blank at 20: cut to 20, kept whole.
        {"  1: Beam: B1 Trimmer to stair opening [5.0 m.]", 2, "Beam: B1 Trimmer to : R2"},
        // No blank after "Beam:" but at 6: cut to 22, which is over 20: "Beam:" loses "ea".
        {"  2: Beam: ABCDEFGHIJKLMNOPQRSTUV [4.0 m.]", 1, "Bm: ABCDEFGHIJKLMNOP: R1"},
        // Short name: 15 characters are there, the last blank (15) keeps them all.
        {"  3: Beam: B3 Short [6.0 m.] 356x171x51 UB", 1, "Beam: B3 Short : R1"},
        // Last blank at 24: "Column:" stays.
        {"  7: Column: C1 Stanchion at gridline A4 [3.0 m.]", 1, "Column: C1 Stanchion at grid"},
        // Last blank at 25, beyond 24: "Column:" becomes "Col:".
        {"  8: Column: C12 Stanchion at gridline [3.0 m.]", 2, "Col: C12 Stanchion at gri"},
        // Last blank at 26, beyond 24: cut to 24, first letter upper-cased.
        {"  9: post/stud: P1 Timber post to landing [2.4 m.]", 1, "Post/stud: P1 Timber pos"},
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
