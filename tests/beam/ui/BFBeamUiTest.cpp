// The brought-forward load dialog: the description it makes of a source item,
// the sources it lists, the reaction choice and the position keys.
#include "BeamEditFixture.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/EditControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

using beamedittest::Fixture;

class BFBeamUiTest : public QObject {
  Q_OBJECT

private slots:
  void descriptionFromTheSourceItem() {
    // Each expected text is worked by hand: the location is kept whole after "Beam: ",
    // "Column: " or "Post/stud: " when it fits the 24 characters a load's description is stored
    // in; otherwise the prefix is shortened ("Bm: ", "Col: ") and the location cut after its last
    // whole word that fits what the prefix and ": R" + n leave.
    const struct {
      TItemTypes Kind;
      const char* Location;
      int React;
      const char* Expected;
    } cases[] = {
        // "Beam: " + 27 + ": R2" = 37: room 24 - 4 - 4 = 16 takes "B1 Trimmer to" (13).
        {whLdOnlyBeam, "B1 Trimmer to stair opening", 2, "Bm: B1 Trimmer to: R2"},
        // One word of 22, longer than the 16 left: only then is a word cut.
        {whStlBeam, "ABCDEFGHIJKLMNOPQRSTUV", 1, "Bm: ABCDEFGHIJKLMNOP: R1"},
        // Short locations are kept whole with the full prefix, blanks around them dropped.
        {whTimBeam, " B3 Short ", 1, "Beam: B3 Short: R1"},
        // "Beam: " + 19 + ": R2" = 29: room 16 takes "B4 Lintel over" (14).
        {whStlTimBeam, "B4 Lintel over door", 2, "Bm: B4 Lintel over: R2"},
        {whLdOnlyBeam, "B5 Lintel", 2, "Beam: B5 Lintel: R2"},
        // "Column: " + 27 = 35: room 24 - 5 = 19 takes "C1 Stanchion at" (15).
        {whStlCol, "C1 Stanchion at gridline A4", 1, "Col: C1 Stanchion at"},
        {whStlCol, "C2 Stair", 1, "Column: C2 Stair"},
        // "Post/stud: " + 25 = 36: room 13 takes "P1 Timber" (9).
        {whTimPost, "P1 Timber post to landing", 1, "Post/stud: P1 Timber"},
        // The location is the user's own text: words of another kind's line in it are its words.
        {whStlCol, "Beam: C3", 1, "Column: Beam: C3"},
        {whTimPost, "Column: P2", 1, "Post/stud: Column: P2"},
        {UTP, "Beam: B6", 1, ""},
    };
    for (const auto& c : cases)
      QCOMPARE(BroughtForwardDescription(c.Kind, c.Location, c.React), std::string(c.Expected));
  }

  void aColumnAndAPostAreDescribedAsWhatTheyAre() {
    // The demonstration project with the column's and the post's locations reading like the
    // project manager's line of another kind, opened as the program opens it.
    Fixture f;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path project = kvtest::CopyDemoProject(dir.path().toStdString());
    std::string text;
    {
      std::ifstream in(project, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"aj [location]=C1 Stanchion under B3",
                                              "aj [location]=Beam: C1"},
          {"tj [location]=P1 Post under B4", "tj [location]=Column: P1"}}) {
      const std::size_t at = text.find(from);
      QVERIFY(at != std::string::npos);
      text.replace(at, from.size(), to);
    }
    std::ofstream(project, std::ios::binary) << text;
    QVERIFY(f.win->OpenFile(project.string()));

    TBFBeamDialog dlg;
    dlg.StopAt = 9;
    dlg.FillSources();
    const struct {
      int Id;
      const char* Expected;
    } cases[] = {{7, "Column: Beam: C1"}, {8, "Post/stud: Column: P1"}};
    for (const auto& c : cases) {
      int row = -1;
      for (int i = 0; i < dlg.ListBox1->count(); ++i)
        if (dlg.ListBox1->item(i)->data(Qt::UserRole).toInt() == c.Id)
          row = i;
      QVERIFY(row >= 0);
      dlg.rbR2->setChecked(true);
      dlg.ListBox1->setCurrentRow(row);
      QCOMPARE(dlg.SourceId(), c.Id);
      QCOMPARE(dlg.ReactNo(), 1); // a column or post has one reaction
      QCOMPARE(dlg.Description(), std::string(c.Expected));
    }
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
    // "Beam: " + "B3 Steel beam carrying B1" (25) + ": R2" = 35: room 16 takes "B3 Steel beam".
    QCOMPARE(dlg.Description(), std::string("Bm: B3 Steel beam: R2"));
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
