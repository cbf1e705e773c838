// The window colours dialog: a chosen colour reaches its setting only on OK; Cancel leaves every
// setting as it was even after a default set; an untouched default set asks the main window for
// the matching output font colours once; the "Automatic" tab colour.
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "shell/KVMessages.h"
#include "shell/RecordingMainWindow.h"
#include "shell/ui/ColourPickDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// The zero timer fires only once an event loop runs, so this is called before PickWindowColours,
// whose modal loop then runs the lambda. Button is kept as a bare pointer and must outlive the
// call, as string literals do.
void WhenShown(std::function<void(TWinColorDialog&)> Act, const char* Button) {
  QTimer::singleShot(0, [Act = std::move(Act), Button] {
    auto* dlg = qobject_cast<TWinColorDialog*>(QApplication::activeModalWidget());
    QVERIFY(dlg);
    Act(*dlg);
    dlg->findChild<QPushButton*>(Button)->click();
  });
}

// Looking up by QAbstractButton lets one helper press both plain buttons and colour selectors. The
// result of the lookup is not checked, so the name must exist in the dialog.
void Click(TWinColorDialog& d, const char* Name) {
  d.findChild<QAbstractButton*>(Name)->click();
}

// Chooses the selector's menu item (the "Automatic" colour or more colours).
void ChooseFromMenu(TWinColorDialog& d, const char* Selector, const char* Item) {
  auto* s = d.findChild<TColourSelector*>(Selector);
  // Triggering the action directly spares opening the menu, which would wait for a user.
  s->menu()->findChild<QAction*>(Item)->trigger();
}

} // namespace

class ColourPickDlgUiTest : public QObject {
  Q_OBJECT

  kvtest::RecordingMainWindow main;
  // The handler in place before each test, kept so that cleanup can put it back.
  TMainMsgHandler* previous = nullptr;

private slots:
  // Qt Test calls this before each test. The recorder lives as long as the fixture, so its
  // messages are cleared here lest one test count another's.
  void init() {
    ResetSettingsToStart(1920, 1080);
    main.Messages.clear();
    previous = SetMainWindow(&main);
    // Stands in for the colour dialog, which would block. Each choice made through it gives
    // RGB(12, 34, 56), so that value in a setting marks a colour chosen by hand.
    ChooseColourHook = [](TColor& Colour, QWidget*) {
      Colour = RGB(12, 34, 56);
      return true;
    };
  }
  // Runs after a failed test too, so neither the recorder nor the hook stays installed.
  void cleanup() {
    SetMainWindow(previous);
    ChooseColourHook = nullptr;
  }

  void chosenColourIsStoredOnOK() {
    WhenShown(
        [](TWinColorDialog& d) {
          Click(d, "acsTimA");
          Click(d, "acsFlash2");
        },
        "btOK");
    QCOMPARE(PickWindowColours(nullptr), int(QDialog::Accepted));
    QCOMPARE(SettingColour(cvColourTimAnalysis), RGB(12, 34, 56));
    QCOMPARE(SettingColour(4049), RGB(12, 34, 56));
    QCOMPARE(SettingColour(cvFlashColourTo), RGB(12, 34, 56));
    QCOMPARE(SettingColour(cvColourStlBeam), RGB(217, 238, 245)); // the others stay
    QVERIFY(main.Messages.empty());
  }

  void cancelLeavesEverySettingEvenAfterDefaults() {
    // The range includes both ends, so the colour of id sits at index id - cvFirstColour.
    std::vector<TColor> before;
    for (int id = cvFirstColour; id <= cvLastColour; ++id)
      before.push_back(SettingColour(id));
    WhenShown(
        [](TWinColorDialog& d) {
          Click(d, "btSetDarkColors");
          Click(d, "acsOther");
          Click(d, "btSetTabColours");
          d.findChild<QCheckBox*>("cbThemeTabs")->setChecked(true);
        },
        "btCancel");
    QCOMPARE(PickWindowColours(nullptr), int(QDialog::Rejected));
    for (int id = cvFirstColour; id <= cvLastColour; ++id)
      QCOMPARE(SettingColour(id), before[static_cast<std::size_t>(id - cvFirstColour)]);
    QVERIFY(!SettingFlag(cvTabsUseTheme));
    QVERIFY(main.Messages.empty());
  }

  void untouchedDefaultSetAsksForFontColoursOnce() {
    // Nothing is touched between the set and OK, so exactly one message is expected; comparing the
    // whole vector also catches a second one.
    WhenShown([](TWinColorDialog& d) { Click(d, "btSetDarkColors"); }, "btOK");
    PickWindowColours(nullptr);
    QCOMPARE(SettingColour(cvColourBeamLoads), RGB(24, 0, 48));
    QCOMPARE(main.Messages, std::vector<unsigned>{WM_FONTSHELPERB});

    main.Messages.clear();
    WhenShown(
        [](TWinColorDialog& d) {
          // The order matters: the set comes first and the single colour after it. The set's other
          // colours are still stored on OK, but the message is no longer sent.
          Click(d, "btSetLightColors");
          Click(d, "acsPost");
        },
        "btOK");
    PickWindowColours(nullptr);
    QCOMPARE(SettingColour(cvColourBeamLoads), RGB(249, 231, 249));
    QCOMPARE(SettingColour(cvColourPost), RGB(12, 34, 56));
    QVERIFY(main.Messages.empty()); // a change after the set loses it
  }

  void automaticGivesOnlyTheActiveTabItsDefault() {
    // A value that is neither the default nor the hook's colour, so a tab changed by mistake shows
    // up below.
    for (int id : TabColourIds)
      SetSettingColour(id, RGB(1, 1, 1));
    WhenShown(
        [](TWinColorDialog& d) {
          // The current tab decides which colour acsTabs edits, so it is selected before each menu
          // choice. Moving on to tab 2 must keep what tab 7 was given.
          d.TabColours()->setCurrentIndex(7);
          ChooseFromMenu(d, "acsTabs", "actAutomatic");
          QCOMPARE(d.GetColor("acsTabs"), RGB(128, 125, 128));
          d.TabColours()->setCurrentIndex(2);
          ChooseFromMenu(d, "acsTabs", "actMoreColours");
        },
        "btOK");
    PickWindowColours(nullptr);
    QCOMPARE(SettingColour(TabColourIds[7]), RGB(128, 125, 128));
    QCOMPARE(SettingColour(TabColourIds[2]), RGB(12, 34, 56));
    for (int tab : {0, 1, 3, 4, 5, 6})
      QCOMPARE(SettingColour(TabColourIds[static_cast<std::size_t>(tab)]), RGB(1, 1, 1));
  }

  void missingSelectorIsAnInternalError() {
    TWinColorDialog d;
    try {
      // Without an exception, QFAIL records the failure and returns from the test, so the catch
      // block is not reached.
      d.GetColor("acsNone");
      QFAIL("no error");
    } catch (const std::logic_error& e) {
      QCOMPARE(QString(e.what()), QString("TWinColorDialog.GetColor: acsNone not found"));
    }
  }

  // The setting decides how every selector offers colours; the right-click menu changes it for
  // all of them at once.
  void pickerStyleFollowsTheSettingAndTheRightClickMenu() {
    // Set before the dialog is built, so the selectors start in this style; the check below ties
    // the number 2 to psSpectrum.
    SetSettingInteger(cvColourPicker, 2);
    TWinColorDialog d;
    const QList<TColourSelector*> selectors = d.findChildren<TColourSelector*>();
    QCOMPARE(selectors.size(), 14); // nine kinds, two notice, two hint colours and the tabs
    for (TColourSelector* s : selectors) {
      QCOMPARE(s->PickerStyle(), int(psSpectrum));
      // Swatches count from 0: 12 x 7 + 12 = 96, so 95 is the last and 96 gives null.
      QVERIFY(s->Swatch(95) && !s->Swatch(96)); // 12 hues x 7 shades and 12 greys
    }
    QVERIFY(d.PickerMenu()->findChild<QAction*>("puSpectrum")->isChecked());
    // The choice reaches the setting and the existing selectors at once, without OK.
    d.PickerMenu()->findChild<QAction*>("puHexPicker")->trigger();
    QCOMPARE(SettingInteger(cvColourPicker), int(psHexPicker));
    for (TColourSelector* s : selectors) {
      QCOMPARE(s->PickerStyle(), int(psHexPicker));
      QVERIFY(s->Swatch(215) && !s->Swatch(216)); // 6 x 6 x 6
    }
    QVERIFY(!d.PickerMenu()->findChild<QAction*>("puSpectrum")->isChecked());
    QVERIFY(d.PickerMenu()->findChild<QAction*>("puHexPicker")->isChecked());
    // The cube holds its corners and the palette its forty colours.
    const std::vector<TColor> cube = PickerColours(psHexPicker);
    QCOMPARE(cube.front(), RGB(0, 0, 0));
    QCOMPARE(cube.back(), RGB(255, 255, 255));
    QCOMPARE(PickerColours(psPalette).size(), std::size_t{40});
  }

  void aSwatchChoosesItsColourAsAManualChoice() {
    SetSettingInteger(cvColourPicker, 0);
    WhenShown(
        [](TWinColorDialog& d) {
          Click(d, "btSetLightColors");
          // A swatch click does not go through the hook: the stored colour is the palette's entry
          // 9, not RGB(12, 34, 56). Coming after the default set, it also cancels the font colour
          // message.
          d.findChild<TColourSelector*>("acsPost")->Swatch(9)->click();
        },
        "btOK");
    PickWindowColours(nullptr);
    QCOMPARE(SettingColour(cvColourPost), PickerColours(psPalette)[9]);
    QCOMPARE(SettingColour(cvColourPost), RGB(255, 102, 0));
    QVERIFY(main.Messages.empty());
  }
};

QTEST_MAIN(ColourPickDlgUiTest)
#include "ColourPickDlgUiTest.moc"
