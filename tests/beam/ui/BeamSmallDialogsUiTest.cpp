// The beam editor's small dialogs: the masonry strength calculator with its reference, the
// standard timber sizes and the section-type check boxes.
#include "UiTestSupport.h"
#include "beam/ui/MasonryDlg.h"
#include "beam/ui/SectionTypeBoxes.h"
#include "beam/ui/StdTimberSizes.h"
#include "design/BS5628.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/SteelFuncs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

// Drives the masonry, timber size and section-type widgets through their named child controls, as
// a user would, and compares the strings and settings that come out. Qt Test runs each private
// slot as a test, with init before it and cleanup after it, and a slot ending in _data feeds rows
// to the test of the same name. Messages and flashes land in the shared dialogs recorder, so tests
// can count them. Where a function runs its own dialog, the clicks are queued with WhenShown
// before the call.
class BeamSmallDialogsUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;

private slots:
  void init() {
    ResetSettingsToStart(1920, 1080);
    // A new recorder for each test means the counts of flashes and messages start from zero.
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
  }
  void cleanup() { dialogs.reset(); }

  void unitStrengthIsWrittenToFourCharacters_data() {
    QTest::addColumn<double>("strength");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << 7.0 << "7.00";
    QTest::newRow("10") << 10.0 << "10.0";
    QTest::newRow("2.9") << 2.9 << "2.90";
    QTest::newRow("0.5") << 0.5 << "0.500";
    // Three significant digits are kept, as in 7.00, 10.0 and 0.500. 150 has no decimals left to
    // show, so a leading blank pads it to four characters.
    QTest::newRow("150") << 150.0 << " 150";
    QTest::newRow("0") << 0.0 << "0.00";
  }
  void unitStrengthIsWrittenToFourCharacters() {
    QFETCH(double, strength);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(MasonryUnitStrengthText(strength)), text);
  }

  void choicesGiveTheirReference() {
    TBrickDialog dlg;
    // A thickness of 000 is not kept: the dialog reads it back as 100.
    dlg.SetReference("20000_7.00_000");
    QCOMPARE(dlg.MasonryRefOfDialog(), std::string("20000_7.00_100"));
    // Hollow blocks of 3.6 N/mm2, 140 mm, M6 mortar, no enhancement, normal controls.
    dlg.findChild<QRadioButton*>("rbHollowBlock")->click();
    dlg.findChild<QComboBox*>("coUnitStrength")->setCurrentText("3.6");
    dlg.findChild<QComboBox*>("coBlockThk")->setCurrentText("140");
    dlg.findChild<QRadioButton*>("rgMortar1")->click();
    // The first digit follows the mortar button (1) and the second the unit type (1 for hollow
    // block, 0 for brick). The strength chosen as 3.6 is written as 3.60.
    QCOMPARE(dlg.MasonryRefOfDialog(), std::string("11000_3.60_140"));
    QVERIFY(dlg.findChild<QComboBox*>("coBlockThk")->isEnabled());
    // Bricks of 20 N/mm2, class 2, special construction control, M4 mortar.
    dlg.findChild<QRadioButton*>("rbBrick")->click();
    QVERIFY(!dlg.findChild<QComboBox*>("coBlockThk")->isEnabled());
    dlg.findChild<QComboBox*>("coUnitStrength")->setCurrentText("20.0");
    dlg.findChild<QRadioButton*>("rbBearTypeClass2")->click();
    dlg.findChild<QRadioButton*>("rgConstControl1")->click();
    dlg.findChild<QRadioButton*>("rgMortar2")->click();
    // Mortar 2 and brick give 20, and the class and control clicks give the 21 after it. The
    // thickness stays 140 although its box is now disabled.
    QCOMPARE(dlg.MasonryRefOfDialog(), std::string("20210_20.0_140"));
    // The result is the design strength of that reference.
    QCOMPARE(dlg.findChild<QLabel*>("lResult")->text().toStdString(),
             FloatStrFixed(MasonryDesignStrength("20210_20.0_140"), 3, false));
  }

  void choosingBricksRaisesABlockStrengthToTheirFirst() {
    TBrickDialog dlg;
    dlg.SetReference("01000_2.90_100");
    dlg.FillStrengthList();
    QCOMPARE(dlg.findChild<QComboBox*>("coUnitStrength")->currentText(), QString("2.90"));
    // 2.90 lies below the lowest brick strength, so the selection moves up to 5.0 and the user is
    // told once.
    dlg.findChild<QRadioButton*>("rbBrick")->click();
    QCOMPARE(dlg.findChild<QComboBox*>("coUnitStrength")->currentText(), QString("5.0"));
    QCOMPARE(dialogs->flashes.size(), 1u);
    QCOMPARE(dialogs->flashes[0].Line1, std::string("Please check unit strength"));
  }

  void wizardStartsFromTheSettingAndStoresOnOk() {
    SetSettingText(cvDefMasonry, "");
    std::string ref;
    // The clicks must be queued first, because the wizard call below returns only after its dialog
    // has closed.
    beamui::WhenShown<TBrickDialog>([](TBrickDialog* dlg) {
      dlg->findChild<QRadioButton*>("rgMortar0")->click();
      dlg->findChild<QPushButton*>("btOK")->click();
    });
    QCOMPARE(MasonryStrengthWizard(ref), static_cast<int>(mrOk));
    QCOMPARE(ref, std::string("00000_7.00_100"));
    QCOMPARE(SettingText(cvDefMasonry), ref);
    // Cancel leaves the setting and gives back the reference as read.
    std::string other = "31000_5.20_190";
    beamui::WhenShown<TBrickDialog>([](TBrickDialog* dlg) {
      // This click would turn the leading 3 of the reference into 0, so the comparisons below show
      // that Cancel drops a real change.
      dlg->findChild<QRadioButton*>("rgMortar0")->click();
      dlg->findChild<QPushButton*>("btCancel")->click();
    });
    QCOMPARE(MasonryStrengthWizard(other), static_cast<int>(mrCancel));
    QCOMPARE(other, std::string("31000_5.20_190"));
    QCOMPARE(SettingText(cvDefMasonry), std::string("00000_7.00_100"));
  }

  void dimensionListsAreChecked_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("bad");
    QTest::newRow("sizes and auto") << "?,38,47,2no 47" << true << "";
    QTest::newRow("empty list") << "" << true << "";
    QTest::newRow("empty item") << "38,,47" << false << "";
    QTest::newRow("text") << "38,abc" << false << "abc";
    QTest::newRow("zero") << "0" << false << "0";
    QTest::newRow("blanks before a size") << " 72mm, 97mm" << true << "";
    // A comma at the end opens one more item, which is empty and therefore refused like the one in
    // "38,,47".
    QTest::newRow("trailing comma") << "38," << false << "";
  }
  void dimensionListsAreChecked() {
    QFETCH(QString, list);
    QFETCH(bool, valid);
    QFETCH(QString, bad);
    // The starting text differs from every expected item, so a faulty list must overwrite it, even
    // when the faulty item is empty.
    std::string found = "unchanged";
    QCOMPARE(ValidDimList(list.toStdString(), found), valid);
    if (!valid)
      QCOMPARE(QString::fromStdString(found), bad);
  }

  void timberSizesDialogReturnsWhatWasChosen() {
    const TStdDims defaults{"?,38", "?,72mm"};
    TStdDims dims{"47", "bad,100"};
    // OK with a faulty list is refused with a warning; Cancel then returns the lists unchanged.
    beamui::WhenShown<TStdTimDimDlg>([](TStdTimDimDlg* dlg) {
      // The refused OK leaves the dialog open, which is why the Cancel click can follow in the
      // same callback.
      dlg->findChild<QPushButton*>("btOK")->click();
      dlg->findChild<QPushButton*>("btCancel")->click();
    });
    QCOMPARE(EditStdTimberDims(nullptr, dims, defaults), static_cast<int>(mrCancel));
    QCOMPARE(dims.Depths, std::string("bad,100"));
    QCOMPARE(dialogs->messages.size(), 1u);
    QCOMPARE(dialogs->messages[0].Msg, std::string("Invalid entry \"bad\" in timber depths"));
    // "Restore defaults" and OK return the defaults.
    beamui::WhenShown<TStdTimDimDlg>([](TStdTimDimDlg* dlg) {
      dlg->findChild<QPushButton*>("btDefaults")->click();
      dlg->findChild<QPushButton*>("btOK")->click();
    });
    // The depths still hold "bad,100" here, so OK can succeed only because the defaults replaced
    // them first.
    QCOMPARE(EditStdTimberDims(nullptr, dims, defaults), static_cast<int>(mrOk));
    QCOMPARE(dims.Widths, defaults.Widths);
    QCOMPARE(dims.Depths, defaults.Depths);
  }

  // Enter and Esc close the masonry and standard sizes dialogs only when the preference
  // "DialogsUseEnterEsc" is on; off, they stay in the control that has the focus.
  void enterAndEscFollowThePreference() {
    const TStdDims dims{"38,47", "100,150"};
    // Factories rather than dialogs, since a closed dialog cannot serve the next case: each mix of
    // preference and key gets a new one.
    const std::pair<const char*, std::function<std::unique_ptr<QDialog>()>> dialogs[] = {
        {"masonry", [] { return std::make_unique<TBrickDialog>(); }},
        {"timber sizes", [dims] { return std::make_unique<TStdTimDimDlg>(dims, dims); }},
    };
    for (const auto& [name, make] : dialogs) {
      for (const bool on : {false, true}) {
        ConfigShared.DialogsUseEnterEsc = on;
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
          std::unique_ptr<QDialog> dlg = make();
          dlg->show();
          QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
          dlg->activateWindow();
          // Qt reports a focus widget only while one of the application's windows is active, so
          // the key must wait for this.
          QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
          QWidget* focus = QApplication::focusWidget();
          QVERIFY(focus != nullptr);
          QTest::keyClick(focus, key);
          const QString what =
              QString("%1, preference %2, %3")
                  .arg(name, on ? "on" : "off", key == Qt::Key_Return ? "Enter" : "Esc");
          if (on) {
            QVERIFY2(!dlg->isVisible(), qPrintable(what));
            // Being closed is not enough: Enter has to accept and Esc has to reject.
            QVERIFY2(dlg->result() ==
                         (key == Qt::Key_Return ? QDialog::Accepted : QDialog::Rejected),
                     qPrintable(what));
          } else {
            QVERIFY2(dlg->isVisible(), qPrintable(what));
          }
        }
      }
    }
    // The flag is global to the program, so it is put back to off for whatever runs next.
    ConfigShared.DialogsUseEnterEsc = false;
  }

  void sectionTypeBoxesOnePerLetter() {
    QGroupBox box;
    std::string letters = "BCP";
    const auto boxes = CreateSectionTypeCheckBoxes(&box, "cbStlUse", letters);
    QCOMPARE(boxes.size(), std::size_t{3});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // Object names count from 1 while the letters are indexed from 0, so B, C and P give
      // cbStlUse1 to cbStlUse3.
      QCOMPARE(boxes[i]->objectName(), QString("cbStlUse%1").arg(i + 1));
      QCOMPARE(boxes[i]->text().toStdString(), SectionClassAbbrev(letters[i]));
      QCOMPARE(boxes[i]->toolTip().toStdString(), SectionClassName(letters[i]));
    }
    // The default prefix.
    QGroupBox other;
    std::string one = "B";
    QCOMPARE(CreateSectionTypeCheckBoxes(&other, "", one).front()->objectName(),
             QString("cbStlSec1"));
  }
};

// Supplies main with the QApplication that widgets need. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(BeamSmallDialogsUiTest)
#include "BeamSmallDialogsUiTest.moc"
