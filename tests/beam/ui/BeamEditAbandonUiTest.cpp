// The beam editor never keeps what the user abandoned or cancelled: a page whose changes were
// abandoned while the editor stayed open shows the item again, a cancelled section pick leaves
// the steel choice as it was, and the bearing page's "Recalc" and "Copy values to R2" size the
// bearings the design works out.
#include "BeamEditFixture.h"
#include "BeamItemData.h"
#include "beam/ui/BeamBearingPage.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/SteelCheck.h"
#include "support/QtWhenShown.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <cmath>

using beamedittest::Fixture;
using G = TKVBeamEditDlg;

namespace {

constexpr int SteelBeam = 3;

using beamui::Child;
using beamui::SteelData;

TBearingData& SteelBearings(int Id) {
  return beamui::Bearings(Id, false);
}

// Replaces a spin box's value by typed keys.
void TypeValue(QAbstractSpinBox* Box, const QString& Keys) {
  Box->setFocus();
  Box->selectAll();
  QTest::keyClicks(Box, Keys);
}

} // namespace

class BeamEditAbandonUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> f;

  TKVBeamEditDlg* OpenOnTab(int Id, int Tab) {
    TKVBeamEditDlg* dlg = f->Open(Id);
    dlg->show();
    if (Tab != 0)
      [&] { QVERIFY(dlg->SelectTab(Tab)); }();
    return dlg;
  }

private slots:
  void init() { f = std::make_unique<Fixture>(); }
  void cleanup() { f.reset(); }

  // Closing: the steel changes are abandoned, then Cancel to the loads keeps the editor open. The
  // steel page shows the item's values again, so a later Apply stores only what is shown.
  void closingThenCancellingRestoresTheAbandonedPage() {
    TKVBeamEditDlg* dlg = OpenOnTab(SteelBeam, 1);
    QWidget* steel = dlg->Pages[G::grStl];
    auto* minW = Child<QSpinBox>(steel, "aseStlMinW");
    const int stored = SteelData(SteelBeam).MinW;
    QVERIFY(stored != 222);
    TypeValue(minW, "222");
    QCOMPARE(minW->value(), 222);
    QVERIFY(dlg->Changed(G::grStl));
    dlg->SetChanged(G::grLoads, true);
    f->answers.Answers = {"Abandon", "Cancel"};
    QVERIFY(!dlg->close());
    QCOMPARE(f->answers.Asked,
             QStringList({"Steel design data has changed", "Load data has changed"}));
    QVERIFY(dlg->isVisible());
    QCOMPARE(minW->value(), stored);
    QVERIFY(!dlg->Changed(G::grStl));
    QVERIFY(!dlg->btApply->isEnabled());
    // Another edit and Apply: the abandoned width is not stored with it.
    Child<QRadioButton>(steel, "rgStlGrade1")->click();
    dlg->btApply->click();
    QCOMPARE(SteelData(SteelBeam).StlGrade, S355);
    QCOMPARE(SteelData(SteelBeam).MinW, stored);
  }

  // Switching items: the loads are abandoned, then Cancel to the steel keeps the editor on its
  // item. The loads page shows the item again; what was applied before the Cancel is notified.
  void switchingThenCancellingRestoresTheAbandonedPage() {
    TKVBeamEditDlg* dlg = OpenOnTab(SteelBeam, 0);
    std::string location;
    SendMainMsgGetStr(WM_GETBEAMLOCATION, SteelBeam, location);
    QTest::keyClicks(dlg->Page0->edBeamLocation, " (moved)");
    QVERIFY(dlg->Changed(G::grLoads));
    dlg->SetChanged(G::grStl, true);
    f->answers.Answers = {"Abandon", "Cancel"};
    QCOMPARE(f->Open(1), dlg);
    QCOMPARE(dlg->ItemId(), SteelBeam);
    QCOMPARE(dlg->Page0->edBeamLocation->text().toStdString(), location);
    QVERIFY(!dlg->Changed(G::grLoads));
    QVERIFY(dlg->Changed(G::grStl));

    QTest::keyClicks(dlg->Page0->edBeamLocation, " (applied)");
    f->answers.Answers = {"Apply", "Cancel"};
    const int notices = f->Count(WM_ITEMCHANGED);
    QCOMPARE(f->Open(1), dlg);
    SendMainMsgGetStr(WM_GETBEAMLOCATION, SteelBeam, location);
    QVERIFY(location.ends_with(" (applied)"));
    QCOMPARE(f->Count(WM_ITEMCHANGED), notices + 1);
  }

  // The section button, then Cancel in the section dialog: the beam is still chosen by weight and
  // the page says so; nothing waits to be applied.
  void cancelledSectionPickKeepsTheChoiceByWeight() {
    QCOMPARE(SteelData(SteelBeam).SSort, soWeight);
    TKVBeamEditDlg* dlg = OpenOnTab(SteelBeam, 1);
    QWidget* steel = dlg->Pages[G::grStl];
    const auto boxes = steel->findChildren<QCheckBox*>(QRegularExpression("^cbStlUse\\d+$"));
    kvtest::WhenShown<TStlCheckDlg>(
        [](TStlCheckDlg* pick) { pick->findChild<QPushButton*>("btClose")->click(); });
    Child<QPushButton>(steel, "btStlCheck")->click();
    QVERIFY(Child<QRadioButton>(steel, "rbStlByWeight")->isChecked());
    QVERIFY(!Child<QRadioButton>(steel, "rbStlCheck")->isChecked());
    for (QCheckBox* cb : boxes)
      QCOMPARE(cb->isEnabled(), !cb->text().isEmpty());
    QVERIFY(!dlg->Changed(G::grStl));
    // A later edit applied keeps the choice by weight.
    Child<QRadioButton>(steel, "rgStlGrade1")->click();
    dlg->btApply->click();
    QCOMPARE(SteelData(SteelBeam).SSort, soWeight);
  }

  // R1 becomes a padstone on 100 mm wide masonry of 0.7 N/mm2 and "Recalc" is pressed. The
  // design sizes it from the factored reaction TF (BS5628-1 32.2): length TF x 1000 / (100 x 0.7)
  // rounded up to a multiple of 25 below 230 mm, of 50 from 230 mm. An unreinforced padstone is
  // as high as its projection c, at least 50 mm, in steps of 25 mm; a reinforced padstone's height
  // is the user's and is kept.
  void recalcSizesThePadstoneAndCopyGoesToR2() {
    TKVBeamEditDlg* dlg = OpenOnTab(SteelBeam, 2);
    QWidget* page = dlg->Pages[G::grStlBear];
    auto* copy = Child<QPushButton>(page, "btStlCopyToR2");
    Child<QRadioButton>(page, "rbStlBearPadstone1")->click();
    QVERIFY(copy->isEnabled());
    TypeValue(Child<QDoubleSpinBox>(page, "aseStlBearMasonry1"), "0.7");
    TypeValue(Child<QSpinBox>(page, "aseStlBearWid1"), "100");
    TypeValue(Child<QSpinBox>(page, "aseStlBearPlate1"), "150");
    Child<QPushButton>(page, "btStlRecalc1")->click();
    QVERIFY(!dlg->Changed(G::grStlBear)); // applied at once
    const TBearingData& d = SteelBearings(SteelBeam);
    QCOMPARE(static_cast<int>(d.BTyp[1]), static_cast<int>(btPadstone));
    const float tf = d.FactReact[1];
    QVERIFY(tf > 0);
    // The required length is rounded up to a whole mm, never to the nearest.
    const int reqd = static_cast<int>(
        std::ceil(static_cast<double>(tf) * 1000.0 / (100.0 * static_cast<double>(0.7f)) - 1e-4));
    QCOMPARE(d.ReqdLen[1], reqd);
    const int step = reqd < 230 ? 25 : 50;
    QCOMPARE(d.BearLen[1], (reqd + step - 1) / step * step);
    QCOMPARE(d.BearHt[1], 150);
    QCOMPARE(Child<QSpinBox>(page, "aseStlBearLen1")->value(), d.BearLen[1]);

    Child<QCheckBox>(page, "cbStlUnreinforced1")->click();
    Child<QPushButton>(page, "btStlRecalc1")->click();
    const int c = static_cast<int>(std::ceil(d.ReqdThk[1]));
    QVERIFY(c > 0);
    QCOMPARE(d.BearHt[1], std::max(50, (c + 24) / 25 * 25));
    QCOMPARE(Child<QSpinBox>(page, "aseStlBearPlate1")->value(), d.BearHt[1]);

    // R2 a padstone too: the copy takes R1's masonry, width and reinforcement and sizes R2.
    Child<QRadioButton>(page, "rbStlBearPadstone2")->click();
    QVERIFY(copy->isEnabled());
    copy->click();
    QVERIFY(!dlg->Changed(G::grStlBear));
    QCOMPARE(d.BearWid[2], 100);
    QCOMPARE(d.MasonryStress[2], 0.7f);
    QVERIFY(d.UnreinfPS[2]);
    QVERIFY(d.BearLen[2] > 0);
    QVERIFY(d.BearHt[2] >= 50);
  }

  // A padstone's length, width and height are taken up to 5000 mm, the largest the project file
  // reads back: one larger, typed, is named at Apply and not stored.
  void aBearingSizeBeyondWhatTheFileReadsIsRefusedAtApply() {
    TKVBeamEditDlg* dlg = OpenOnTab(SteelBeam, 2);
    QWidget* page = dlg->Pages[G::grStlBear];
    Child<QRadioButton>(page, "rbStlBearPadstone1")->click();
    TypeValue(Child<QDoubleSpinBox>(page, "aseStlBearMasonry1"), "0.7");
    const struct {
      const char* Box;
      const char* Field;
    } boxes[] = {{"aseStlBearLen1", "Bearing R1 length"},
                 {"aseStlBearWid1", "Bearing R1 width"},
                 {"aseStlBearPlate1", "Bearing R1 plate thickness"}};
    const TBearingData& d = SteelBearings(SteelBeam);
    const auto held = [&](const std::string& Box) {
      return Box == "aseStlBearLen1"   ? d.BearLen[1]
             : Box == "aseStlBearWid1" ? d.BearWid[1]
                                       : d.BearHt[1];
    };
    for (const auto& b : boxes) {
      auto* box = Child<QSpinBox>(page, b.Box);
      TypeValue(box, "5001");
      const std::string said = f->Apply(dlg);
      QVERIFY2(said.find(b.Field) != std::string::npos && said.find("5001") != std::string::npos,
               said.c_str());
      QVERIFY(held(b.Box) != 5001);
      TypeValue(box, "5000");
      QCOMPARE(f->Apply(dlg), std::string());
      QCOMPARE(held(b.Box), 5000);
    }
  }
};

QTEST_MAIN(BeamEditAbandonUiTest)
#include "BeamEditAbandonUiTest.moc"
