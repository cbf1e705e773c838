// The timber page of the beam editor over a glulam beam of a project file: the page shows the
// glulam width, laminations and depth as the item holds them, and Apply names one that is no
// glulam size or a depth the laminations do not make; never is the width or depth shown or saved
// as another, nor a lamination count or thickness replaced, without a word.
#include "BeamEditFixture.h"
#include "design/DataTimberBeam.h"
#include "design/KVTimberGradeData.h"
#include "foundation/StrUtils.h"
#include "support/EditorTyping.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>
#include <filesystem>
#include <string>

using beamedittest::Fixture;

namespace {

constexpr int GlulamBeam = 3; // G3: GL24h 90 x 225, 5 x 45 mm laminations

// The glulam project with one line of G3 written otherwise ("tb [width]=90" as
// "tb [width]=38", which no glulam member has).
std::filesystem::path GlulamProjectWith(const std::filesystem::path& Folder,
                                        const std::string& Line, const std::string& Written) {
  std::string bytes = kvtest::ReadBytes(kvtest::TestDataPath("projects/glulam/build-up.kvw"));
  const auto item = bytes.find("Item 3=");
  const auto at = item == std::string::npos ? item : bytes.find(Line + "\r\n", item);
  const auto atLf = item == std::string::npos ? item : bytes.find(Line + "\n", item);
  const auto found = at != std::string::npos ? at : atLf;
  if (found == std::string::npos)
    return {};
  bytes.replace(found, Line.size(), Written);
  const std::filesystem::path file = Folder / "glulam-g3.kvw";
  kvtest::WriteBytes(file, bytes);
  return file;
}

TBeamTimberData& TimberData(int Id) {
  return *reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, Id, 0));
}

using kvtest::TypeOver;

} // namespace

class TimberPageGlulamTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;
  kvtest::TempDir dir;

  // G3 of the glulam project, Line of it written otherwise, in the editor on its timber page.
  TKVBeamEditDlg* OpenOnTimberPage(int Id, const std::string& Line = "tb [width]=90",
                                   const std::string& Written = "tb [width]=38") {
    const std::filesystem::path file = GlulamProjectWith(dir.path(), Line, Written);
    return file.empty() ? nullptr : f->OpenOnPage(file, Id, "Timber");
  }

  // Apply clicked: what it said ("" when nothing).
  std::string Apply(TKVBeamEditDlg* Dlg) { return f->Apply(Dlg); }

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // The width 38 is shown as held, not as 65; an edit of the laminations applied names it, and
  // nothing is written until the user types a glulam width.
  void aWidthThatIsNoGlulamWidthIsShownAsHeldAndNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam);
    QVERIFY(dlg != nullptr);
    auto* width = dlg->findChild<QComboBox*>("acoTimGlulamWidth");
    auto* lams = dlg->findChild<QComboBox*>("acoTimGlulamlLams");
    QVERIFY(width != nullptr && lams != nullptr);
    QVERIFY(width->isVisible());
    QCOMPARE(width->currentText(), QString("38"));
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("38"));

    TypeOver(lams, "6");
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grTim));
    const std::string said = Apply(dlg);
    QVERIFY2(said.find("Glulam width 38.0 mm is outside the range 40.0 mm to 400.0 mm") !=
                 std::string::npos,
             said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("38"));
    QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 5);

    TypeOver(width, "90");
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("90"));
    QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 6);
    QCOMPARE(TimberData(GlulamBeam).dXP, std::string("270"));
  }

  // A lamination count or thickness that no glulam member has is named at Apply and the item
  // keeps its own; the count 2 was stored as 3 and the thickness 5 as 33 without a word.
  void aLaminationValueOutsideTheBuildUpsIsNamedNotReplaced() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam);
    QVERIFY(dlg != nullptr);
    auto* width = dlg->findChild<QComboBox*>("acoTimGlulamWidth");
    auto* lams = dlg->findChild<QComboBox*>("acoTimGlulamlLams");
    auto* thk = dlg->findChild<QComboBox*>("acoTimGlulamLamThk");
    QVERIFY(width != nullptr && lams != nullptr && thk != nullptr);
    TypeOver(width, "90");
    const struct {
      QComboBox* Box;
      const char* Typed;
      const char* Told;
    } cases[] = {
        {lams, "2", "Number of laminations 2.0 is outside the range 3.0 to 99.0"},
        {lams, "100", "Number of laminations 100.0 is outside the range 3.0 to 99.0"},
        {thk, "5", "Lamination thickness 5.0 mm is outside the range 10.0 mm to 999.0 mm"},
    };
    for (const auto& c : cases) {
      TypeOver(c.Box, c.Typed);
      const std::string said = Apply(dlg);
      QVERIFY2(said.find(c.Told) != std::string::npos, (c.Typed + (" " + said)).c_str());
      QVERIFY(Fixture::Editor() == dlg);
      QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 5);
      QCOMPARE(TimberData(GlulamBeam).GlulamLamThk, 45);
      QCOMPARE(TimberData(GlulamBeam).bXP, std::string("38"));
      TypeOver(c.Box, c.Box == lams ? "5" : "45");
    }
    TypeOver(thk, "33");
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).GlulamLamThk, 33);
    QCOMPARE(TimberData(GlulamBeam).dXP, std::string("165"));
  }

  // G3 (5 x 45 mm laminations, 225 mm) with its depth as held: the page shows that depth, not
  // the laminations' 225 mm. Its width edited and applied, a depth the laminations do not make
  // is named and nothing is written; one they make, or one left to the design, is kept as held.
  // A new count of laminations gives the depth they make.
  void aDepthTheLaminationsDoNotMakeIsShownAsHeldAndNamedAtApply_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("told");
    QTest::newRow("220 mm") << "220"
                            << "Depth \"220\": 5 laminations of 45 mm make 225 mm: a glulam "
                               "member's depth is that of its laminations";
    QTest::newRow("270 mm") << "270"
                            << "Depth \"270\": 5 laminations of 45 mm make 225 mm: a glulam "
                               "member's depth is that of its laminations";
    QTest::newRow("225.0 mm") << "225.0"
                              << "";
    QTest::newRow("left to the design") << "?"
                                        << "";
  }
  void aDepthTheLaminationsDoNotMakeIsShownAsHeldAndNamedAtApply() {
    QFETCH(QString, stored);
    QFETCH(QString, told);
    const std::string depth = stored.toStdString();
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam, "td [depth]=225", "td [depth]=" + depth);
    QVERIFY(dlg != nullptr);
    auto* shown = dlg->findChild<QComboBox*>("coTimDepth");
    auto* width = dlg->findChild<QComboBox*>("acoTimGlulamWidth");
    auto* lams = dlg->findChild<QComboBox*>("acoTimGlulamlLams");
    QVERIFY(shown != nullptr && width != nullptr && lams != nullptr);
    // A depth left to the design holds the one it chose after the "?" ("? 225").
    const std::string held = TimberData(GlulamBeam).dXP;
    QVERIFY2(held == depth || (depth == "?" && held.starts_with("? ")), held.c_str());
    QCOMPARE(shown->currentText(), QString::fromStdString(StoredTextOnScreen(held)));

    TypeOver(width, "115");
    QVERIFY(dlg->Changed(TKVBeamEditDlg::grTim));
    const std::string said = Apply(dlg);
    QCOMPARE(TimberData(GlulamBeam).dXP, held);
    QCOMPARE(shown->currentText(), QString::fromStdString(StoredTextOnScreen(held)));
    if (told.isEmpty()) {
      QCOMPARE(said, std::string());
      QCOMPARE(TimberData(GlulamBeam).bXP, std::string("115"));
      return;
    }
    QVERIFY2(said.find(told.toStdString()) != std::string::npos, said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("90"));

    // Six laminations make 270 mm: the depth shown follows, and Apply stores the build-up.
    TypeOver(lams, "6");
    QCOMPARE(shown->currentText(), QString("270mm"));
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).GlulamLamCt, 6);
    QCOMPARE(TimberData(GlulamBeam).dXP, std::string("270"));
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("115"));
  }
  // Every glulam grade chosen by keys in its box shows, in the grade list and the E box, its own
  // entry and E (the grade Apply stores and the design takes); a GL grade was shown with C16's
  // E (8800 N/mm2 for GL24h, whose design takes 10800), as if its position among C16, C24 and
  // C30 named a class. Applied, the beam holds the grade shown.
  void eachGlulamGradeShowsItsOwnEntryAndE() {
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam);
    QVERIFY(dlg != nullptr);
    auto* grade = dlg->findChild<QComboBox*>("acoTimGlulamGrade");
    auto* species = dlg->findChild<QListWidget*>("lbTimSpecies");
    auto* e = dlg->findChild<QSpinBox*>("aseTimEvalue");
    QVERIFY(grade != nullptr && species != nullptr && e != nullptr);
    QVERIFY(grade->count() >= 4);
    QCOMPARE(grade->currentText(), QString("GL24h"));
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Home);
    for (int i = 0; i < grade->count(); ++i) {
      if (i > 0)
        QTest::keyClick(grade, Qt::Key_Down);
      const QString name = grade->currentText();
      QCOMPARE(grade->currentIndex(), i);
      QVERIFY(species->currentItem() != nullptr);
      QCOMPARE(species->currentItem()->text(), name);
      const int row = TimberGrades().ListPos(name.toStdString());
      QVERIFY(row >= 0);
      QVERIFY2(e->value() == TimberEValue(row, 0),
               qPrintable(name + ": " + QString::number(e->value())));
    }
    TypeOver(dlg->findChild<QComboBox*>("acoTimGlulamWidth"), "90");
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).GradeNo,
             TimberGrades().ListPos(grade->currentText().toStdString()));
  }

  // A grade that is no glulam grade, refused as G3's glulam grade or given by its grade line, is
  // shown as held and named at Apply, and the beam keeps it until the user chooses a glulam grade;
  // it was shown as C24, which an Apply of another field stored without a word.
  void aGradeThatIsNoGlulamGradeIsShownAsHeldAndNamedAtApply_data() {
    QTest::addColumn<QString>("written");
    QTest::newRow("refused glulam grade") << "tug [Grade]=C18";
    QTest::newRow("grade line after the glulam line") << "tn [grade]=C18";
  }
  void aGradeThatIsNoGlulamGradeIsShownAsHeldAndNamedAtApply() {
    QFETCH(QString, written);
    TKVBeamEditDlg* dlg = OpenOnTimberPage(GlulamBeam, "tug [Grade]=GL24h", written.toStdString());
    QVERIFY(dlg != nullptr);
    auto* grade = dlg->findChild<QComboBox*>("acoTimGlulamGrade");
    auto* species = dlg->findChild<QListWidget*>("lbTimSpecies");
    QVERIFY(grade != nullptr && species != nullptr);
    QCOMPARE(grade->currentText(), QString("C18"));
    QCOMPARE(species->currentItem()->text(), QString("C18"));

    TypeOver(dlg->findChild<QComboBox*>("acoTimGlulamWidth"), "115");
    const std::string said = Apply(dlg);
    QVERIFY2(said.find("Glulam grade \"C18\" is not a glulam grade") != std::string::npos,
             said.c_str());
    QVERIFY(Fixture::Editor() == dlg);
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("90"));

    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Home);
    while (grade->currentText() != "GL24h" && grade->currentIndex() + 1 < grade->count())
      QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(grade->currentText(), QString("GL24h"));
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(TimberData(GlulamBeam).GradeNo, TimberGrades().ListPos("GL24h"));
    QCOMPARE(TimberData(GlulamBeam).bXP, std::string("115"));
  }
};

QTEST_MAIN(TimberPageGlulamTest)
#include "TimberPageGlulamTest.moc"
