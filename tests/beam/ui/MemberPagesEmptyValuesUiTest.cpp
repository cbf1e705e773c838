// The steel, timber and bearing pages of the beam editor over the project of every item kind (a
// dead and live project), typed into with real keys: a value left without a text is named at
// Apply and never stored, as the project file does not read one; a masonry strength that stands
// for its reference is the reference's, as the file reads it back; and the flitch page shows no
// label of a box the project does not use.
#include "BeamEditFixture.h"
#include "design/BS5628.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "support/EditorTyping.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <string>

using beamedittest::Fixture;

namespace {

constexpr int SteelBeam = 3;  // B3: 6.0 m, no bearings
constexpr int FlitchBeam = 5; // B5
constexpr int PadBeam = 10;   // S1: a padstone at R1 with a masonry reference, a plate at R2

TBearingData& SteelBearings(int Id) {
  return reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETSTLBEAMBEARINGS, Id, 0))->Data;
}

TBeamSteelData& SteelData(int Id) {
  return *reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, Id, 0));
}

// Field focused as a click focuses it, its whole text selected and deleted by keys.
void Empty(QWidget* Field) {
  kvtest::TypeOver(Field, "");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QCoreApplication::processEvents();
}

} // namespace

class MemberPagesEmptyValuesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;
  kvtest::TempDir dir;

  // The project of every kind (its user text page reading the notes beside it), beam Id in the
  // editor on its page Page.
  TKVBeamEditDlg* OpenOn(int Id, const QString& Page) {
    const std::filesystem::path given = kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw");
    std::string bytes = kvtest::ReadBytes(given);
    for (std::size_t at; (at = bytes.find("@DIR@")) != std::string::npos;)
      bytes.replace(at, 5, given.parent_path().string());
    const std::filesystem::path file = dir.path() / "all-kinds.kvw";
    kvtest::WriteBytes(file, bytes);
    return f->OpenOnPage(file, Id, Page);
  }

  // Apply clicked: what it said ("" when nothing).
  std::string Apply(TKVBeamEditDlg* Dlg) { return f->Apply(Dlg); }

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // An effective length or a deflection limit emptied is named at Apply and the member keeps its
  // own: stored empty it was designed as a fully restrained beam, or against a limit of 0 mm.
  void anEmptySteelLengthOrLimitIsNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOn(SteelBeam, "Steel");
    QVERIFY(dlg != nullptr);
    const struct {
      const char* Box;
      const char* Told;
      std::string TBeamSteelData::*Held;
      const char* Kept;
    } rows[] = {
        {"aseStlSpanEffL", "Span effective length \"\": no value is given",
         &TBeamSteelData::SpanEffLXP, "1.0L"},
        {"coStlSpanMaxDef", "Span deflection limit \"\": no value is given",
         &TBeamSteelData::SpanMaxDefXP, "L/360"},
    };
    for (const auto& r : rows) {
      auto* box = dlg->findChild<QWidget*>(r.Box);
      QVERIFY2(box != nullptr, r.Box);
      Empty(box);
      const std::string said = Apply(dlg);
      QVERIFY2(said.find(r.Told) != std::string::npos, said.c_str());
      QVERIFY(Fixture::Editor() == dlg);
      QCOMPARE(SteelData(SteelBeam).*r.Held, std::string(r.Kept));
      kvtest::TypeOver(box, r.Kept);
    }
    QCOMPARE(Apply(dlg), std::string());
  }

  // An additional load on a padstone left without a value is named at Apply; stored empty it was
  // designed, and saved, as 0.
  void anEmptyAdditionalLoadIsNamedAtApply() {
    TKVBeamEditDlg* dlg = OpenOn(PadBeam, "Bearings");
    QVERIFY(dlg != nullptr);
    auto* add = dlg->findChild<QCheckBox*>("cbStlAddLoad1");
    auto* dead = dlg->findChild<QLineEdit*>("aeStlAddLoadDead1");
    auto* live = dlg->findChild<QLineEdit*>("aeStlAddLoadLive1");
    QVERIFY(add != nullptr && dead != nullptr && live != nullptr);
    QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(5, add->height() / 2));
    QVERIFY(add->isChecked());
    QVERIFY(dead->isEnabled() && live->isEnabled());
    kvtest::TypeOver(live, "3");
    Empty(dead);
    const std::string said = Apply(dlg);
    QVERIFY2(said.find("Bearing R1 additional load \"\": no value is given") != std::string::npos,
             said.c_str());
    QVERIFY(!SteelBearings(PadBeam).IncAddLoad[1]);
    kvtest::TypeOver(dead, "2");
    QCOMPARE(Apply(dlg), std::string());
    QVERIFY(SteelBearings(PadBeam).IncAddLoad[1]);
    QCOMPARE(SteelBearings(PadBeam).AddLoadDeadXP[1], std::string("2"));
    QCOMPARE(SteelBearings(PadBeam).AddLoadLiveXP[1], std::string("3"));
  }

  // A strength typed within a hundredth of its masonry reference's stands for that masonry, on
  // the page as in the project file: it is the reference's strength the bearing is designed with
  // and the file reads back, not the number typed, nor a strength that has lost its masonry.
  void aStrengthThatStandsForItsReferenceIsTheReferences() {
    TKVBeamEditDlg* dlg = OpenOn(PadBeam, "Bearings");
    QVERIFY(dlg != nullptr);
    auto* masonry = dlg->findChild<QDoubleSpinBox*>("aseStlBearMasonry1");
    QVERIFY(masonry != nullptr);
    const std::string ref = SteelBearings(PadBeam).MasRef[1];
    QVERIFY(!ref.empty());
    const float strength = MasonryDesignStrength(ref);
    QCOMPARE(SteelBearings(PadBeam).MasonryStress[1], strength);
    // Its last two digits typed over: seven thousandths above the strength shown.
    const QString shown = masonry->cleanText();
    const QString typed = masonry->textFromValue(masonry->value() + 0.007);
    QCOMPARE(typed.left(typed.size() - 2), shown.left(shown.size() - 2));
    masonry->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(QApplication::focusWidget(), typed.right(2));
    QCoreApplication::processEvents();
    QCOMPARE(masonry->cleanText(), typed);
    QCOMPARE(Apply(dlg), std::string());
    QCOMPARE(SteelBearings(PadBeam).MasRef[1], ref);
    QCOMPARE(SteelBearings(PadBeam).MasonryStress[1], strength);
  }

  // A project of dead and live loads takes no split of the flitch beam's loads: neither the boxes
  // nor their labels are shown.
  void theFlitchPageShowsNoSplitLabelsWhereLoadsAreDeadAndLive() {
    TKVBeamEditDlg* dlg = OpenOn(FlitchBeam, "Timber");
    QVERIFY(dlg != nullptr);
    int labels = 0;
    for (QLabel* l : dlg->findChildren<QLabel*>())
      if (l->text() == "Dead %" || l->text() == "Live %") {
        ++labels;
        QVERIFY2(!l->isVisible(), qPrintable(l->text()));
      }
    QCOMPARE(labels, 2);
    for (const char* name : {"aseTimFlitchDeadPC", "aseTimFlitchLivePC"}) {
      auto* box = dlg->findChild<QWidget*>(name);
      QVERIFY(box != nullptr);
      QVERIFY(!box->isVisible());
    }
  }
};

QTEST_MAIN(MemberPagesEmptyValuesTest)
#include "MemberPagesEmptyValuesUiTest.moc"
