// The steel, timber and bearing pages of the beam editor over the demonstration project: each
// page shows the item's settings, an edit written back changes the item and its calculation, and
// the rules of each page hold.
#include "BeamItemData.h"
#include "UiTestSupport.h"
#include "beam/ui/BeamBearingPage.h"
#include "beam/ui/BeamSteelPage.h"
#include "beam/ui/BeamTimberPage.h"
#include "beam/ui/MasonryDlg.h"
#include "beam/ui/SteelCheck.h"
#include "design/BS5628.h"
#include "design/BaseSteelSec.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/DataTimberBeam.h"
#include "design/KVTimberGradeData.h"
#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"
#include "projects/ItemCalc.h"
#include "projects/SteelFuncs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

// Item ids count from 1, while the project's list counts from 0, so SheetHas takes 1 off: beam 3
// is ItemAt(2). The three ids depend on the order of the items in the demonstration project.
constexpr int SteelBeam = 3;
constexpr int TimberBeam = 4;
constexpr int FlitchBeam = 5;

using beamui::Bearings;
using beamui::Child;
using beamui::SteelData;
using beamui::TimberData;

// Prints the item with its default print settings and looks for Text inside single lines, so a
// phrase that runs over a line break is not found. The item must exist. After a Scatter the tests
// send WM_ITEMCHANGED before they look here, so that the sheet is made from the new data.
bool SheetHas(int Id, const std::string& Text) {
  TBaseItem* item = ProjectItems().ItemAt(Id - 1);
  const TStrings lines = item->GetPrintLines(item->DefPrint());
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(Text) != std::string::npos; });
}

} // namespace

// The pages are built on their own, without the editor's frame. Gather fills a page from the item
// with the given id, the test works the controls by object name, and Scatter writes the page back
// to the item's data. What the frame would do (apply, fetch a load, pass on a split) the test does
// itself or reads from the page's signals. Renaming a control therefore breaks these tests at run
// time, not at compile time.
class BeamEditPagesUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<beamui::DemoProject> project;

private slots:
  // Qt Test runs this before each test function and skips the function when the check fails, so no
  // test works on a project that did not load. A new project each time keeps one test's edits from
  // reaching the next.
  void init() {
    project = std::make_unique<beamui::DemoProject>();
    QVERIFY(project->loaded);
  }
  // Qt Test calls this after each test function, also after a failed one. The pages are locals of
  // the test functions, so they are gone before the project they were filled from.
  void cleanup() { project.reset(); }

  // Follows one edit the whole way: control, Changed signal, Scatter into the item's data,
  // WM_ITEMCHANGED, printed sheet.
  void steelPageShowsTheItemAndAnEditChangesItsCalculation() {
    TBeamSteelPage page;
    page.Gather(SteelBeam);
    QCOMPARE(Child<QSpinBox>(&page, "aseStlMaxW")->value(), 500);
    QCOMPARE(Child<QLineEdit>(&page, "aseStlSpanEffL")->text(), QString("1.0L"));
    QCOMPARE(Child<QComboBox>(&page, "coStlSpanMaxDef")->currentText(), QString("L/360"));
    QVERIFY(Child<QRadioButton>(&page, "rbStlByWeight")->isChecked());
    QVERIFY(Child<QRadioButton>(&page, "rgStlGrade0")->isChecked()); // "43" is S275
    // The UB box is ticked (UseWhat "B"), every other box is not.
    const QString letters = QString::fromStdString(SettingText(cvSteelSecs));
    int ticked = 0;
    for (QCheckBox* cb : page.findChildren<QCheckBox*>(QRegularExpression("^cbStlUse\\d+$"))) {
      // The number after the eight characters of "cbStlUse" is the box's place in the class
      // setting, counted from 1: "cbStlUse1" goes with letters[0]. The setting must hold at least
      // as many letters as there are boxes.
      const int n = cb->objectName().mid(8).toInt();
      QVERIFY(cb->isEnabled());
      QCOMPARE(cb->isChecked(), letters[n - 1] == 'B');
      ticked += cb->isChecked() ? 1 : 0;
    }
    // Counted apart from the loop, because the loop would also pass if it met no box for the
    // letter B.
    QCOMPARE(ticked, 1);

    QSignalSpy changed(&page, &TBeamEditPage::Changed);
    // The grade must be missing from the sheet beforehand, or finding it after the edit would
    // prove nothing.
    QVERIFY(!SheetHas(SteelBeam, "S355"));
    Child<QRadioButton>(&page, "rgStlGrade1")->click();
    // The click switches one grade button on and another off, yet it has to be reported as a
    // single change.
    QCOMPARE(changed.count(), 1);
    page.Scatter(SteelBeam);
    QCOMPARE(SteelData(SteelBeam).StlGrade, S355);
    // Scatter alone leaves the sheet's calculation to be brought up to date; this message tells
    // the main window that the item's data changed.
    SendToMainWindow(WM_ITEMCHANGED, SteelBeam, 0);
    QVERIFY(SheetHas(SteelBeam, "using S355 steel"));
    // A maximum width below the minimum is stored as the minimum.
    Child<QSpinBox>(&page, "aseStlMinW")->setValue(200);
    Child<QSpinBox>(&page, "aseStlMaxW")->setValue(150);
    page.Scatter(SteelBeam);
    // With 200 as the minimum and 150 typed as the maximum, the minimum wins and both are stored
    // as 200. The last check shows that this happens without a message to the user.
    QCOMPARE(SteelData(SteelBeam).MinW, 200);
    QCOMPARE(SteelData(SteelBeam).MaxW, 200);
    QCOMPARE(project->dialogs.ModalCount(), 0u);
  }

  // Choosing the check option offers the frame an immediate apply through ApplyIfUnchanged.
  // Whether Changed follows depends on whether the item's data took the new choice during that
  // signal.
  void choosingCheckDisablesTheTypesAndAppliesWhenTheFrameDoes() {
    TBeamSteelPage page;
    page.Gather(SteelBeam);
    const auto boxes = page.findChildren<QCheckBox*>(QRegularExpression("^cbStlUse\\d+$"));
    // The loops below would pass on an empty list, for instance after the boxes were renamed.
    QVERIFY(!boxes.isEmpty());
    QSignalSpy changed(&page, &TBeamEditPage::Changed);
    // Without a frame that applies, the click is an ordinary change.
    Child<QRadioButton>(&page, "rbStlCheck")->click();
    QCOMPARE(changed.count(), 1);
    for (QCheckBox* cb : boxes)
      QVERIFY(!cb->isEnabled());
    // A frame that applies at once: the item switches to checking and nothing stays pending.
    page.Gather(SteelBeam);
    // Plays the part of the frame. The connection is direct, so Scatter has run before the click
    // returns and the page can see that its choice is already stored.
    QObject::connect(&page, &TBeamSteelPage::ApplyIfUnchanged, &page,
                     [&page] { page.Scatter(SteelBeam); });
    // Drops the signal recorded for the first click, so that the count below belongs to the second
    // one.
    changed.clear();
    Child<QRadioButton>(&page, "rbStlCheck")->click();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(SteelData(SteelBeam).SSort, soCheck);
    // Back to " by Weight" with no type remembered: every box enabled, the first one ticked.
    SteelData(SteelBeam).UseWhat.clear();
    // The item was left on soCheck by the click above, so the page opens in checking mode with its
    // type boxes disabled and unticked.
    page.Gather(SteelBeam);
    for (QCheckBox* cb : boxes)
      QVERIFY(!cb->isEnabled() && !cb->isChecked());
    Child<QRadioButton>(&page, "rbStlByWeight")->click();
    // A box without text has no section type to offer and stays disabled even when the others come
    // back.
    for (QCheckBox* cb : boxes)
      QCOMPARE(cb->isEnabled(), !cb->text().isEmpty());
    QVERIFY(boxes.front()->isChecked());
  }

  void sectionButtonTakesTheSectionAndMembersChosen() {
    TBeamSteelPage page;
    page.Gather(SteelBeam);
    std::string chosen;
    // Set up before the button is clicked, because the click does not return until the dialog has
    // closed; the handler works inside that call and hands the name out through the captured
    // string.
    beamui::WhenShown<TStlCheckDlg>([&chosen](TStlCheckDlg* dlg) {
      auto* list = dlg->findChild<QTreeWidget*>("lvSections");
      QTreeWidgetItem* row = list->topLevelItem(list->topLevelItemCount() - 1);
      list->setCurrentItem(row);
      // Read before the button is pressed, while the dialog is still open on the chosen row.
      chosen = dlg->SelectedSectionName();
      dlg->findChild<QPushButton*>("btx2")->click();
    });
    Child<QPushButton>(&page, "btStlCheck")->click();
    QVERIFY(!chosen.empty());
    // The dialog's name can begin with "!", which is not part of the section's name. It is removed
    // and the rest compacted before the name is compared or looked up.
    const std::string name = CompactSectionName(TrimLeadingChar(U'!', chosen));
    QCOMPARE(Child<QPushButton>(&page, "btStlCheck")->text().toStdString(),
             MultSectPrefix(2) + name);
    QVERIFY(Child<QRadioButton>(&page, "rbStlCheck")->isChecked());
    page.Scatter(SteelBeam);
    // Multi is 1 for two members, whereas MultSectPrefix above is given the 2 itself. Mixing the
    // two ways of counting would put the number of members out by one.
    QCOMPARE(SteelData(SteelBeam).Multi, 1);
    QCOMPARE(SteelData(SteelBeam).SSort, soCheck);
    QCOMPARE(SteelData(SteelBeam).StlSecIdx(), SteelSectionIndex(name));
    // The comparison before this would also hold if both sides were the -1 that means "none".
    QVERIFY(SteelData(SteelBeam).StlSecIdx() >= 0);
  }

  void aSectionIndexOutsideTheListShowsNoNameAndFillsThePage() {
    // An index past the end of the list, as an item may hold when the list it was chosen from was
    // longer.
    SteelData(SteelBeam).SetStlSecIdx(SteelSectionCount() + 5);
    SteelData(SteelBeam).SSort = soCheck;
    // A marker value: finding 77 in the flag box shows that Gather went on to fill the rest of the
    // page after it met the bad index.
    SteelData(SteelBeam).FlagIf = 77;
    TBeamSteelPage page;
    page.Gather(SteelBeam);
    QCOMPARE(project->dialogs.ModalCount(), 0u);
    QCOMPARE(Child<QPushButton>(&page, "btStlCheck")->text(), QString());
    QCOMPARE(Child<QSpinBox>(&page, "aseStlFlag")->value(), 77);
    // Stored back without a name, the index is "none".
    page.Scatter(SteelBeam);
    QCOMPARE(SteelData(SteelBeam).StlSecIdx(), -1);
  }

  void timberPageShowsTheItemAndWidthsNameTheMembers() {
    TBeamTimberPage page;
    // Tells the page whether the project keeps dead and live loads apart. The tests that use it
    // call it before Gather, so that the page is filled for the right kind of project.
    page.SetDeadLive(true);
    page.Gather(TimberBeam);
    QCOMPARE(Child<QComboBox>(&page, "coTimWidth")->currentText(), QString("75"));
    QCOMPARE(Child<QComboBox>(&page, "coTimMaxDefCantR1")->currentText(), QString("0.006L"));
    QCOMPARE(Child<QListWidget>(&page, "lbTimSpecies")->currentRow(),
             TimberData(TimberBeam).GradeNo);
    // Tab 0 is the one for a beam that is not glulam; the glulam test below works on tab 1.
    QCOMPARE(Child<QTabWidget>(&page, "pcTimGrade")->currentIndex(), 0);

    QSignalSpy changed(&page, &TBeamEditPage::Changed);
    auto* width = Child<QComboBox>(&page, "coTimWidth");
    // The count in front of "no" picks the members button, whatever the case of the letters: "2no
    // 47" gives button 2 and "3NO 38" button 3.
    width->setCurrentText("2no 47");
    QVERIFY(Child<QRadioButton>(&page, "rbTimMembers2")->isChecked());
    width->setCurrentText("3NO 38");
    QVERIFY(Child<QRadioButton>(&page, "rbTimMembers3")->isChecked());
    // Only the case differs from the text before, but the stored width is compared below exactly
    // as typed.
    width->setCurrentText("3no 38");
    // One edit of the text may signal more than once, so just a lower bound is checked.
    QVERIFY(changed.count() >= 2);
    // An empty limit is never replaced by a standard one: Apply names an empty span limit.
    Child<QComboBox>(&page, "coTimMaxDefSpan")->setCurrentText("");
    // CheckInput returns the message for the user, or an empty string when the page can be stored.
    // Finding the text by rfind at position 0 means that the message starts with it.
    QCOMPARE(page.CheckInput().rfind("Span deflection limit \"\"", 0), std::size_t{0});
    Child<QComboBox>(&page, "coTimMaxDefSpan")->setCurrentText("0.003L");
    QCOMPARE(page.CheckInput(), std::string());
    page.Scatter(TimberBeam);
    const TBeamTimberData& d = TimberData(TimberBeam);
    QCOMPARE(d.bXP, std::string("3no 38"));
    // Members is not typed anywhere: it comes from the "3no" of the width.
    QCOMPARE(d.Members, 3);
    QCOMPARE(d.SpanMaxDefXP, std::string("0.003L"));
    SendToMainWindow(WM_ITEMCHANGED, TimberBeam, 0);
    QVERIFY(SheetHas(TimberBeam, "38"));
  }

  // Tab walks the page's fields down its left column (sizes, limits, members, grade), then down
  // its right one (E value, K3, live-load class, flitch data, flag) and on to the notes.
  void timberPageTabsThroughItsFieldsColumnByColumn() {
    TBeamTimberPage page;
    page.Gather(TimberBeam);
    // The focus chain is a ring, so the walk ends when it is back at the page. Visibility and
    // enabled state are not looked at, which is why the fields of both grade tabs appear in the
    // list.
    QStringList order;
    // The page's own fields: not Qt's parts of a spin box, a combo box or the tab bar.
    for (QWidget* w = page.nextInFocusChain(); w != &page; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
          !w->objectName().startsWith("qt_") && !qobject_cast<QTabBar*>(w->parentWidget()))
        order << w->objectName();
    // A field added to the page, renamed or moved in the tab order must be entered here at its
    // place. The names are matched letter for letter, including "acoTimGlulamlLams".
    const QStringList expected = {
        "coTimWidth",         "coTimDepth",         "btStdTimDims",       "coTimMaxDefSpan",
        "coTimMaxDefCantR1",  "coTimMaxDefCantR2",  "rbTimMembers0",      "rbTimMembers1",
        "rbTimMembers2",      "rbTimMembers3",      "rbTimMembers4",      "pcTimGrade",
        "lbTimSpecies",       "acoTimGlulamlLams",  "acoTimGlulamLamThk", "acoTimGlulamWidth",
        "acoTimGlulamGrade",  "cbTimWet",           "aseTimEvalue",       "rbTimK30",
        "rbTimK31",           "rbTimK32",           "rbTimK33",           "cbTimFlitch",
        "aeTimFlitchThick",   "aeTimFlitchHeight",  "acoFlitchBolts",     "aseTimFlitchOffset",
        "aseTimFlitchDeadPC", "aseTimFlitchLivePC", "acoTimLLClass",      "cbTimDetails",
        "enTimFlag",          "memTimNotes",        "acoTimStdNotes",     "btTimUseNote",
        "btTimAddNote",       "btTimEditor"};
    QCOMPARE(order, expected);
  }

  // The width box takes the overall width of the members, as its hint says: a flitch beam whose
  // width is typed as 94 is two timbers of 47, one each side of the plate, and the sheet says so.
  void aWidthTypedIsTheOverallWidthOfTheMembers() {
    TBeamTimberPage page;
    page.Gather(TimberBeam);
    // The rule is given by the width box's tool tip, checked below, and not by a label of its own.
    QVERIFY(page.findChild<QLabel*>("lbTimWidthRule") == nullptr);
    // Ticking the flitch box also sets two members, one for each side of the plate.
    Child<QCheckBox>(&page, "cbTimFlitch")->click();
    QVERIFY(Child<QRadioButton>(&page, "rbTimMembers2")->isChecked());
    auto* width = Child<QComboBox>(&page, "coTimWidth");
    page.show();
    page.activateWindow();
    // Focus is given only in an active window, and the keys below go to the widget that has the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    width->setFocus();
    // An editable combo box is the focus proxy of its line edit, so the box itself reports the
    // focus and passes the keys on.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(width));
    // Without the selection the typed digits would be added to the width already there.
    width->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "94");
    QCOMPARE(width->currentText(), QString("94"));
    QCOMPARE(width->toolTip(), QString("Enter overall width of members(s)\r\nmaking up this "
                                       "beam. ?=calculate"));
    // A plain "94" names no count, so the members stay at 2 as the flitch box set them.
    QVERIFY(Child<QRadioButton>(&page, "rbTimMembers2")->isChecked());
    page.Scatter(TimberBeam);
    QCOMPARE(TimberData(TimberBeam).bXP, std::string("94"));
    QCOMPARE(TimberData(TimberBeam).Members, 2);
    SendToMainWindow(WM_ITEMCHANGED, TimberBeam, 0);
    QVERIFY(SheetHas(TimberBeam, "<e>Use <s>94 x "));
    // 94 / 2 = 47 for each timber. Taking 94 as the width of one timber would give 2 x 94 = 188,
    // which the checks below rule out.
    QVERIFY(SheetHas(TimberBeam, "Width 94 mm is the overall width of the 2 timbers together, 47 "
                                 "mm each side of the plate"));
    QVERIFY(SheetHas(TimberBeam, " x 94 x ")); // the shear area is the 94 mm typed
    QVERIFY(!SheetHas(TimberBeam, " x 188 x "));
    QVERIFY(!SheetHas(TimberBeam, "2No 94"));
  }

  void aWetSingleMemberShowsFourFifthsOfItsE() {
    TBeamTimberPage page;
    page.Gather(TimberBeam);
    Child<QRadioButton>(&page, "rbTimMembers1")->click();
    const int grade = Child<QListWidget>(&page, "lbTimSpecies")->currentRow();
    // The second argument is the number of members, so E is compared with the value for a single
    // one. Wet use then takes it times 0.8 with the fraction cut off: 7001 would give 5600.8 and
    // show 5600.
    QCOMPARE(Child<QSpinBox>(&page, "aseTimEvalue")->value(), TimberEValue(grade, 1));
    Child<QCheckBox>(&page, "cbTimWet")->click();
    QCOMPARE(Child<QSpinBox>(&page, "aseTimEvalue")->value(),
             static_cast<int>(std::trunc(TimberEValue(grade, 1) * 0.8)));
  }

  void glulamDepthIsLaminationsTimesThickness() {
    TBeamTimberPage page;
    page.Gather(TimberBeam);
    Child<QTabWidget>(&page, "pcTimGrade")->setCurrentIndex(1);
    Child<QComboBox>(&page, "acoTimGlulamlLams")->setCurrentText("8");
    Child<QComboBox>(&page, "acoTimGlulamLamThk")->setCurrentText("45");
    // 8 laminations of 45 give 360. The box shows the unit, but the stored text checked below is
    // the bare number.
    QCOMPARE(Child<QComboBox>(&page, "coTimDepth")->currentText(), QString("360mm"));
    QVERIFY(!Child<QCheckBox>(&page, "cbTimFlitch")->isEnabled());
    page.Scatter(TimberBeam);
    QVERIFY(TimberData(TimberBeam).IsGlulam);
    QCOMPARE(TimberData(TimberBeam).dXP, std::string("360"));
    // A laminations count below 3 is stored as 3.
    Child<QComboBox>(&page, "acoTimGlulamlLams")->setCurrentText("2");
    page.Scatter(TimberBeam);
    QCOMPARE(TimberData(TimberBeam).GlulamLamCt, 3);
    // Shown again, the item stays glulam with its laminations, and its depth shows as held.
    TBeamTimberPage again;
    // A second page is used so that what it shows can come only from the item and not from the
    // first page's controls.
    again.Gather(TimberBeam);
    QCOMPARE(Child<QTabWidget>(&again, "pcTimGrade")->currentIndex(), 1);
    // 3 x 45 = 135: the stored depth follows the raised count, not the 2 that was typed, which
    // would have given 90.
    QCOMPARE(Child<QComboBox>(&again, "coTimDepth")->currentText(), QString("135"));
  }

  void aTraffic1ClassShowsRetailAndIsStoredAsShop() {
    TimberData(TimberBeam).LLClass = llTraffic1;
    TBeamTimberPage page;
    page.Gather(TimberBeam);
    QCOMPARE(Child<QComboBox>(&page, "acoTimLLClass")->currentText(), QString("Retail"));
    // Storing without an edit still changes the item here, because Scatter writes the class that
    // the shown entry stands for and not the one the item came with.
    page.Scatter(TimberBeam);
    QCOMPARE(TimberData(TimberBeam).LLClass, llShop);
  }

  void flitchLoadSplitOfATotalsProjectGivesTheBearingFactor() {
    // In a project of totals the split is held as one factor between 1.4 for dead and 1.6 for live
    // load. 1.5 is the middle, so the page shows 50 and 50.
    Bearings(FlitchBeam, true).Factor = 1.5f;
    TBeamTimberPage page;
    page.SetDeadLive(false);
    page.Gather(FlitchBeam);
    QVERIFY(Child<QCheckBox>(&page, "cbTimFlitch")->isChecked());
    QCOMPARE(Child<QLineEdit>(&page, "aeTimFlitchHeight")->text(), QString("D-25"));
    QCOMPARE(Child<QSpinBox>(&page, "aseTimFlitchDeadPC")->value(), 50);
    QCOMPARE(Child<QSpinBox>(&page, "aseTimFlitchLivePC")->value(), 50);
    QSignalSpy split(&page, &TBeamTimberPage::FlitchDeadSplitChanged);
    Child<QSpinBox>(&page, "aseTimFlitchDeadPC")->setValue(30);
    // The two shares make 100, so the live box follows the dead one. The pair still gives one
    // signal, carrying the dead share.
    QCOMPARE(Child<QSpinBox>(&page, "aseTimFlitchLivePC")->value(), 70);
    QCOMPARE(split.count(), 1);
    QCOMPARE(split.first().first().toInt(), 30);
    page.Scatter(FlitchBeam);
    // 0.30 x 1.4 + 0.70 x 1.6 = 0.42 + 1.12 = 1.54.
    QCOMPARE(Bearings(FlitchBeam, true).Factor, 1.54f);
    QCOMPARE(TimberData(FlitchBeam).fBoltOffset, 50);
    // Unticking the flitch box stores a plain timber beam.
    Child<QCheckBox>(&page, "cbTimFlitch")->click();
    page.Scatter(FlitchBeam);
    QVERIFY(!TimberData(FlitchBeam).Flitched);
  }

  void bearingPadstoneWithAMasonryReferenceIsStoredWithIt() {
    // False builds the page with the steel controls ("Stl" in their names) and goes with
    // Bearings(SteelBeam, false); the timber test passes true in both places. The digit at the end
    // of a control's name is the end of the beam, and the bearing arrays use it as their index.
    TBeamBearingPage page(false);
    page.SetDeadLive(true);
    page.Gather(SteelBeam);
    QVERIFY(Child<QRadioButton>(&page, "rbStlBearNone1")->isChecked());
    QVERIFY(!Child<QDoubleSpinBox>(&page, "aseStlBearMasonry1")->isEnabled());
    // With dead and live loads apart the reactions are given factored; in a project of totals the
    // same line reads "Unfactored reactions:".
    QVERIFY(Child<QLabel>(&page, "lStlBearReactStr")->text().startsWith("Factored reactions:"));
    Child<QRadioButton>(&page, "rbStlBearPadstone1")->click();
    QVERIFY(Child<QDoubleSpinBox>(&page, "aseStlBearMasonry1")->isEnabled());
    QVERIFY(Child<QCheckBox>(&page, "cbStlUnreinforced1")->isEnabled());

    // The handler has to be waiting before the masonry button is clicked, since it is what answers
    // the dialog.
    beamui::WhenShown<TBrickDialog>([](TBrickDialog* dlg) {
      dlg->findChild<QRadioButton*>("rbHollowBlock")->click();
      dlg->findChild<QComboBox*>("coUnitStrength")->setCurrentText("3.6");
      dlg->findChild<QComboBox*>("coBlockThk")->setCurrentText("140");
      dlg->findChild<QRadioButton*>("rgMortar1")->click();
      dlg->findChild<QPushButton*>("btOK")->click();
    });
    Child<QPushButton>(&page, "btStlBearMasonry1")->click();
    // The dialog's choices come back as one reference text, whose last two parts are the unit
    // strength and the block thickness of 140.
    const std::string ref = "11000_" + MasonryUnitStrengthText(3.6) + "_140";
    QCOMPARE(page.MasonryRef(1), ref);
    // The spin box rounds to its number of decimals, so the strength is compared within a
    // tolerance.
    QVERIFY(std::fabs(Child<QDoubleSpinBox>(&page, "aseStlBearMasonry1")->value() -
                      MasonryDesignStrength(ref)) < 0.001);
    Child<QSpinBox>(&page, "aseStlBearWid1")->setValue(215);
    page.Scatter(SteelBeam);
    TBearingData& d = Bearings(SteelBeam, false);
    // Padstone is stored as 2; the plate in the test further down is stored as 3.
    QCOMPARE(static_cast<int>(d.BTyp[1]), 2);
    QCOMPARE(d.MasRef[1], ref);
    QCOMPARE(d.BearWid[1], 215);
    // The bearing design now works on the padstone: the sheet names the masonry.
    SendToMainWindow(WM_ITEMCHANGED, SteelBeam, 0);
    // The required length is a result of the calculation, so the page is filled again after the
    // item has been worked out.
    page.Gather(SteelBeam);
    QVERIFY(Child<QLabel>(&page, "lStlReqdLen1")->text().startsWith("("));
    // Gather also sets the strength box, and that must not count as typing by hand, or the
    // reference would be lost whenever the page is shown.
    QCOMPARE(page.MasonryRef(1), ref);
    QVERIFY(!Child<QDoubleSpinBox>(&page, "aseStlBearMasonry1")->toolTip().isEmpty());

    // A strength typed by hand no longer stands for that masonry.
    Child<QDoubleSpinBox>(&page, "aseStlBearMasonry1")->setValue(2.5);
    QVERIFY(page.MasonryRef(1).empty());
    page.Scatter(SteelBeam);
    QVERIFY(Bearings(SteelBeam, false).MasRef[1].empty());
    QCOMPARE(Bearings(SteelBeam, false).MasonryStress[1], 2.5f);
  }

  void totalsLoadSplitAndLengthsFollowTheirRules() {
    // A reference to the item's own data: the test sets the values through it before Gather and
    // reads through it what Scatter stored.
    TBearingData& d = Bearings(TimberBeam, true);
    d.Factor = 1.3f;
    d.MinLen = 75;
    d.BearLen[1] = 10;
    d.BTyp[1] = btBearingPlate;
    TBeamBearingPage page(true);
    page.SetDeadLive(false);
    page.Gather(TimberBeam);
    QCOMPARE(d.Factor, 1.3f); // shown as held, not brought into 1.4 ... 1.6
    // The live share is (factor - 1.4) / 0.2, so 1.3 gives -0.5 and shows as -50. The box must
    // accept negative values for a factor out of range to be seen.
    QCOMPARE(Child<QSpinBox>(&page, "aseTimBearLive")->text(), QString("-50"));
    QCOMPARE(page.CheckInput(), std::string("Bearing load factor \"1.30\" is outside the range "
                                            "1.4 to 1.6"));
    // A length of 10 below the minimum of 75 is raised when it is shown. The item gets the raised
    // length with the Scatter at the end.
    QCOMPARE(Child<QSpinBox>(&page, "aseTimBearLen1")->value(), 75);
    QVERIFY(Child<QLabel>(&page, "lTimBearReactStr")->text().startsWith("Unfactored reactions:"));
    QSignalSpy split(&page, &TBeamBearingPage::DeadSplitChanged);
    Child<QSpinBox>(&page, "aseTimBearLive")->setValue(40);
    QCOMPARE(Child<QSpinBox>(&page, "aseTimBearDead")->value(), 60);
    QCOMPARE(split.count(), 1);
    page.Scatter(TimberBeam);
    // Live 40 leaves dead 60: 0.6 x 1.4 + 0.4 x 1.6 = 0.84 + 0.64 = 1.48, which is back inside the
    // range.
    QVERIFY(std::fabs(d.Factor - 1.48f) < 1e-6f);
    QCOMPARE(d.BearLen[1], 75);
  }

  void broughtForwardAndRecalcFillTheEnd() {
    TBeamBearingPage page(false);
    page.SetDeadLive(true);
    page.Gather(SteelBeam);
    Child<QRadioButton>(&page, "rbStlBearPlate2")->click();
    // The button for a brought forward load is usable once the additional load of that end is
    // ticked.
    Child<QCheckBox>(&page, "cbStlAddLoad2")->click();
    QVERIFY(Child<QPushButton>(&page, "btStlBFLoad2")->isEnabled());
    QSignalSpy asked(&page, &TBeamBearingPage::BroughtForwardRequested);
    // The page does not look for the load itself: it sends out the number of the end, and the
    // frame is to answer through SetBroughtForward. The test gives that answer in the frame's
    // place.
    Child<QPushButton>(&page, "btStlBFLoad2")->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toInt(), 2);
    // For end 2, the numbers 1 and 2 make the reference "#1R2", to which the page adds D for the
    // dead and L for the live load.
    page.SetBroughtForward(2, 1, 2, "B1 Trimmer: R2");
    QCOMPARE(Child<QLineEdit>(&page, "aeStlAddLoadDead2")->text(), QString("#1R2D"));
    QCOMPARE(Child<QLineEdit>(&page, "aeStlAddLoadLive2")->text(), QString("#1R2L"));
    // "Recalc" clears the sizes and asks the frame to apply.
    Child<QSpinBox>(&page, "aseStlBearPlate2")->setValue(20);
    QSignalSpy apply(&page, &TBeamBearingPage::ApplyRequested);
    Child<QPushButton>(&page, "btStlRecalc2")->click();
    QCOMPARE(apply.count(), 1);
    // The size was set to 20 above so that the 0 shows it was cleared. Nothing is connected to
    // ApplyRequested here, hence the Scatter by hand below.
    QCOMPARE(Child<QSpinBox>(&page, "aseStlBearPlate2")->value(), 0);
    page.Scatter(SteelBeam);
    const TBearingData& d = Bearings(SteelBeam, false);
    QVERIFY(d.IncAddLoad[2]);
    QCOMPARE(d.AddLoadLiveXP[2], std::string("#1R2L"));
    QCOMPARE(d.AddLoadDesc[2], std::string("B1 Trimmer: R2"));
    QCOMPARE(static_cast<int>(d.BTyp[2]), 3);
  }

  void sectionDialogForAColumnOffersNoSpecialTypesAndAnswersOneMember() {
    SetSettingText(cvSteelSecs, "");
    std::string name;
    // Starts at a value that no choice gives, so the 1 found afterwards was written by the
    // dialog's function.
    int count = -1;
    QStringList offered;
    std::string picked;
    beamui::WhenShown<TStlCheckDlg>([&](TStlCheckDlg* dlg) {
      auto* types = dlg->findChild<QListWidget*>("lbSecTypes");
      for (int i = 0; i < types->count(); ++i)
        offered << types->item(i)->text().trimmed();
      auto* list = dlg->findChild<QTreeWidget*>("lvSections");
      list->setCurrentItem(list->topLevelItem(1));
      picked = dlg->SelectedSectionName();
      dlg->findChild<QPushButton*>("btApply")->click();
    });
    // Returns when the handler above has closed the dialog; name and count are then filled with
    // the choice.
    QCOMPARE(SelectSteelSection(name, count), static_cast<int>(mrOk));
    QCOMPARE(count, 1);
    QCOMPARE(name, TrimLeadingChar(U'!', picked));
    // An empty class setting offers every class of the steel data and is stored.
    QCOMPARE(SettingText(cvSteelSecs), SectionClassLetters);
    // The checks below look for what is absent and would pass on an empty list.
    QVERIFY(!offered.isEmpty());
    for (char special : {'F', 'G', 'Y', 'Z'})
      if (SectionClassLetters.find(special) != std::string::npos)
        QVERIFY(!offered.contains(QString::fromStdString(SectionClassAbbrev(special))));
  }

  void sectionDialogOpensOnTheSectionAndRemembersEachClass() {
    // The dialog looks up the section it is opened on through this global hook, which is set back
    // to null when the test reaches its end. For an unknown name the hook returns false and leaves
    // Found as it was.
    FindCheckSection = [](const std::string& Name, TCheckSection& Found) {
      const TBaseStlSection* s = FindSteelSection(Name);
      if (s)
        Found = {s->SecCode(), s->LongName()};
      return s != nullptr;
    };
    // The beam's section is a UB; the class setting offers only UC: UB is added and selected.
    const std::string section = ProjectItems().ItemAt(SteelBeam - 1)->StlSecName();
    SetSettingText(cvSteelSecs, "CP");
    std::string name = section;
    int count = 1;
    std::string shown;
    std::string reselected;
    beamui::WhenShown<TStlCheckDlg>([&](TStlCheckDlg* dlg) {
      shown = dlg->SelectedSectionName();
      auto* types = dlg->findChild<QListWidget*>("lbSecTypes");
      auto* list = dlg->findChild<QTreeWidget*>("lvSections");
      const int ub = types->currentRow();
      QVERIFY(ub >= 0);
      QCOMPARE(types->item(ub)->text().trimmed().toStdString(), SectionClassAbbrev('B'));
      // Another class, and back: the section chosen in the first class is selected again.
      list->setCurrentItem(list->topLevelItem(2));
      // Selecting a row from code does not emit itemClicked, so the signal is sent by hand to run
      // what a user's click would run. The type list below is worked in the same way.
      emit list->itemClicked(list->topLevelItem(2), 0);
      const std::string chosen = dlg->SelectedSectionName();
      types->setCurrentRow(0);
      emit types->itemClicked(types->item(0));
      types->setCurrentRow(ub);
      emit types->itemClicked(types->item(ub));
      // The result is carried out of the handler as a string that stays empty when the selection
      // was lost, and is checked after the dialog has closed.
      reselected = dlg->SelectedSectionName() == chosen ? chosen : std::string();
      dlg->findChild<QPushButton*>("btClose")->click();
    });
    QCOMPARE(SelectSteelSection(name, count), static_cast<int>(mrCancel));
    // Closing the dialog leaves the caller's name alone, although other rows were selected
    // meanwhile.
    QCOMPARE(name, section);
    // Names come spaced or compact, so both are compacted before they are compared.
    QCOMPARE(CompactSectionName(shown), CompactSectionName(SpacedSectionName(section)));
    QVERIFY(!reselected.empty());
    FindCheckSection = nullptr;
  }
};

// Supplies main with a QApplication and runs the private slots as tests. The moc file has to be
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(BeamEditPagesUiTest)
#include "BeamEditPagesUiTest.moc"
