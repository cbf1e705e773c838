// The user setup dialog on the offscreen platform: filled from the settings, OK stores every
// value, Cancel stores nothing (also not the INI locations), and its popup commands.
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/ui/UserSetup.h"
#include "support/QtWhenShown.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Checks the round trip between the stored configuration and the setup dialog's widgets: Fill
// copies values in, and OK or a direct Store writes them back. The values come from the settings,
// ConfigShared, the global FlashTime and the functions in UserSetupHooks, all given known contents
// by init. Tests of filling and of the popup commands build the dialog themselves, while those of
// OK and Cancel run it modally through ShowUserSetup with the edits queued beforehand.
class UserSetupUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<kvtest::XdgSandbox> sandbox;
  std::unique_ptr<kvtest::ScriptedDialogs> dialogs;
  // Counts the calls of the ZapSectionNames hook: one is expected after OK, none after Cancel.
  int zapped = 0;
  // The heading file in use, which the dialog reads and replaces only through the two heading
  // hooks set in init.
  std::string heading;

  // Finds a widget by type and object name. A missing one ends the run with qFatal, because
  // callers use the pointer unchecked and QVERIFY cannot be used in a function that returns a
  // value.
  template <class T> static T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    if (c == nullptr)
      qFatal("no child %s", name);
    return c;
  }

private slots:
  void init() {
    // Made before InitIniLocations below, so that the INI paths are worked out with the sandbox in
    // place.
    sandbox = std::make_unique<kvtest::XdgSandbox>();
    dialogs = std::make_unique<kvtest::ScriptedDialogs>();
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
    // Moving an INI file is an administrator's change.
    SetIniAdminQuery([] { return true; });
    InitIniLocations();
    zapped = 0;
    UserSetupHooks = {};
    // Each letter gets a check box, numbered from 1 in this order: cbStlShow1 is B, cbStlShow2 is
    // C and cbStlShow3 is T.
    UserSetupHooks.SectionLetters = [] { return std::string("BCT"); };
    UserSetupHooks.ZapSectionNames = [this] { ++zapped; };
    UserSetupHooks.Headings = [] {
      return std::vector<std::pair<std::string, std::string>>{{"Office", "/h/office.svg"},
                                                              {"Site", "/h/site.svg"}};
    };
    heading = "/h/site.svg";
    UserSetupHooks.HeadingFile = [this] { return heading; };
    UserSetupHooks.SetHeadingFile = [this](const std::string& f) { heading = f; };
    SetSettingInteger(cvHistoryLength, 7);
    SetSettingInteger(cvAutoSave, 10);
    SetSettingInteger(cvTileCount, 9);
    // Leaves out C, so that filling has to produce both ticked and unticked boxes.
    SetSettingText(cvSteelSecs, "BT");
    SetSettingText(cvPrjExtn, "kvw;kv7");
    SetSettingText(cvSteelDataFile, "/data/steel.dta");
    SetSettingText(cvTimberDataFile, "DEFAULT");
    SetSettingFlag(cvReloadLast, true);
    SetSettingFlag(cvFullPath, false);
    ConfigShared.DefaultStlGradeS355 = true;
    ConfigShared.StdNotesFileName = "/notes/StdNotes.kvhl";
    FlashTime = 1500;
  }

  void cleanup() {
    // The query and the hooks are global and some hooks capture this object, so they are taken
    // away after each test.
    SetIniAdminQuery(nullptr);
    UserSetupHooks = {};
    dialogs.reset();
    sandbox.reset();
  }

  void fillShowsTheSettings() {
    TSetupDlg d;
    d.Fill();
    QCOMPARE(Child<QSpinBox>(&d, "epHistory")->value(), 7);
    QCOMPARE(Child<QSpinBox>(&d, "epAutoSave")->value(), 10);
    QCOMPARE(Child<QSpinBox>(&d, "aseFlashTime")->value(), 1500);
    QCOMPARE(Child<QComboBox>(&d, "coTileCount")->currentText(), QString("9"));
    // The hook gives the file "/h/site.svg"; the combo shows the name paired with that file in
    // Headings.
    QCOMPARE(Child<QComboBox>(&d, "coHeading")->currentText(), QString("Site"));
    QVERIFY(Child<QCheckBox>(&d, "cbReloadLast")->isChecked());
    QVERIFY(!Child<QCheckBox>(&d, "cbFullPath")->isChecked());
    QVERIFY(Child<QRadioButton>(&d, "rbS355")->isChecked());
    QVERIFY(Child<QCheckBox>(&d, "cbStlShow1")->isChecked());  // B
    QVERIFY(!Child<QCheckBox>(&d, "cbStlShow2")->isChecked()); // C
    QVERIFY(Child<QCheckBox>(&d, "cbStlShow3")->isChecked());  // T
    QCOMPARE(Child<QLineEdit>(&d, "afeStlFile")->text(), QString("/data/steel.dta"));
    QCOMPARE(Child<QLineEdit>(&d, "afneStdNotesFile")->text(), QString("/notes/StdNotes.kvhl"));
    QCOMPARE(Child<QLineEdit>(&d, "afneUserINIFile")->text(),
             QString::fromStdString(UserIniFileName()));
    // No setup log: "None", disabled.
    QCOMPARE(Child<QLineEdit>(&d, "aeSetupLog")->text(), QString("None"));
    QVERIFY(!Child<QLineEdit>(&d, "aeSetupLog")->isEnabled());
    // The setting holds the extensions as "kvw;kv7"; the tooltip lists them in words.
    QCOMPARE(Child<QPushButton>(&d, "btRegister")->toolTip(),
             QString("Associate kvw and kv7 extensions with Korvantis 7"));
    // Choosing a heading name puts its file into the heading edit.
    auto* heading = Child<QComboBox>(&d, "coHeading");
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    heading->setCurrentIndex(0);
    emit heading->activated(0);
    QCOMPARE(Child<QLineEdit>(&d, "afneCurrHeading")->text(), QString("/h/office.svg"));
  }

  void okStoresEveryValue() {
    // Given without an extension, and in a folder of its own, to show what OK does with such a
    // name.
    const std::string newUserIni = (sandbox->home() / "mine" / "user").string();
    kvtest::WhenShown<TSetupDlg>([newUserIni](TSetupDlg* d) {
      Child<QSpinBox>(d, "epHistory")->setValue(3);
      Child<QSpinBox>(d, "epAutoSave")->setValue(0);
      Child<QSpinBox>(d, "aseFlashTime")->setValue(800);
      Child<QComboBox>(d, "coTileCount")->setCurrentText("many"); // not a number: 0
      Child<QCheckBox>(d, "cbFullPath")->setChecked(true);
      Child<QCheckBox>(d, "cbEnterEsc")->setChecked(true);
      // Checking this button releases rbS355, which is why the S355 flag is false after OK.
      Child<QRadioButton>(d, "rbS275")->setChecked(true);
      // B goes off, C comes on and T is left ticked, so "BT" becomes "CT", in the order of the
      // letters hook.
      Child<QCheckBox>(d, "cbStlShow1")->setChecked(false);
      Child<QCheckBox>(d, "cbStlShow2")->setChecked(true);
      Child<QLineEdit>(d, "afeStlFile")->setText("/data/other.dta");
      Child<QLineEdit>(d, "afneTimFile")->setText("/data/timber.dta");
      Child<QLineEdit>(d, "afneCurrHeading")->setText("/h/new.svg");
      Child<QLineEdit>(d, "afneUserINIFile")->setText(QString::fromStdString(newUserIni));
      Child<QLineEdit>(d, "edPRJextn")->setText("kvw");
      Child<QPushButton>(d, "btOK")->click();
    });
    QCOMPARE(ShowUserSetup(nullptr), int(QDialog::Accepted));
    QCOMPARE(SettingInteger(cvHistoryLength), 3);
    QCOMPARE(SettingInteger(cvAutoSave), 0);
    QCOMPARE(FlashTime, 800);
    QCOMPARE(SettingInteger(cvTileCount), 0);
    QVERIFY(SettingFlag(cvFullPath));
    QVERIFY(ConfigShared.DialogsUseEnterEsc);
    QVERIFY(!ConfigShared.DefaultStlGradeS355);
    QCOMPARE(SettingText(cvSteelSecs), std::string("CT"));
    QCOMPARE(SettingText(cvSteelDataFile), std::string("/data/other.dta"));
    QCOMPARE(SettingText(cvTimberDataFile), std::string("/data/timber.dta"));
    // Reads the test's own heading member, so the new file can only have arrived through
    // SetHeadingFile.
    QCOMPARE(UserSetupHooks.HeadingFile(), std::string("/h/new.svg"));
    QCOMPARE(SettingText(cvPrjExtn), std::string("kvw"));
    // The user INI file moves to the new name, given the extension "ini".
    QCOMPARE(UserIniFileName(), newUserIni + ".ini");
    // Two section boxes changed, yet the names are zapped once for the whole OK.
    QCOMPARE(zapped, 1);
  }

  void cancelStoresNothing() {
    // Both locations are noted before the dialog opens, to compare with after Cancel.
    const std::string userIni = UserIniFileName();
    const std::string masterIni = MasterIniFileName();
    kvtest::WhenShown<TSetupDlg>([this](TSetupDlg* d) {
      // The edits cover the different places OK writes to: plain settings, section letters, an INI
      // location and the heading hook.
      Child<QSpinBox>(d, "epHistory")->setValue(1);
      Child<QCheckBox>(d, "cbStlShow2")->setChecked(true);
      Child<QLineEdit>(d, "afeStlFile")->setText("/data/other.dta");
      Child<QLineEdit>(d, "afneUserINIFile")
          ->setText(QString::fromStdString((sandbox->home() / "x.ini").string()));
      Child<QLineEdit>(d, "afneCurrHeading")->setText("/h/new.svg");
      Child<QPushButton>(d, "btCancel")->click();
    });
    QCOMPARE(ShowUserSetup(nullptr), int(QDialog::Rejected));
    QCOMPARE(SettingInteger(cvHistoryLength), 7);
    QCOMPARE(SettingText(cvSteelSecs), std::string("BT"));
    QCOMPARE(SettingText(cvSteelDataFile), std::string("/data/steel.dta"));
    QCOMPARE(UserSetupHooks.HeadingFile(), std::string("/h/site.svg"));
    QCOMPARE(UserIniFileName(), userIni);
    QCOMPARE(MasterIniFileName(), masterIni);
    QCOMPARE(zapped, 0);
  }

  void noSectionLettersLeaveTheGroupEmptyAndStoreNone() {
    // A null hook counts as no letters, so Fill makes no check boxes.
    UserSetupHooks.SectionLetters = nullptr;
    TSetupDlg d;
    d.Fill();
    QVERIFY(Child<QGroupBox>(&d, "gbSections")->findChildren<QCheckBox*>().isEmpty());
    d.Store();
    // Store builds the text from the boxes there are; with none, the "BT" from init is replaced by
    // an empty text, not kept.
    QCOMPARE(SettingText(cvSteelSecs), std::string());
  }

  void checkRemovesKeylessLinesAndCopyWritesTheFile() {
    const fs::path ini = UserIniFileName();
    // An output stream creates the file but not its folders, so these have to exist first.
    fs::create_directories(ini.parent_path());
    // Two lines have no key, one of them with only a blank before the equals sign, hence the count
    // of 2. The stream is a temporary, so the file is closed before the check reads it.
    std::ofstream(ini) << "[Korvantis 7]\nA=1\n=broken\n = also\n";
    TSetupDlg d;
    d.Fill();
    auto* edit = Child<QLineEdit>(&d, "afneUserINIFile");
    d.CheckIniFile(edit);
    QCOMPARE(dialogs->messages.back().Msg, std::string("2 errors corrected"));
    // Finding nothing the second time shows that the first check wrote the corrected lines back to
    // the file.
    d.CheckIniFile(edit);
    QCOMPARE(dialogs->messages.back().Msg, std::string("No errors found"));

    const fs::path copy = sandbox->home() / "copy.ini";
    std::string title, proposed;
    // Stands in for the save dialog, keeping the title and proposed name it was given. It captures
    // locals by reference, so it has to be cleared before they go out of scope.
    UserSetupSaveFileHook = [&](QWidget*, const std::string& t, const std::string& p) {
      title = t;
      proposed = p;
      return copy.string();
    };
    d.CopyToFile(edit);
    UserSetupSaveFileHook = nullptr;
    QCOMPARE(title, std::string("Save copy of user settings"));
    // Only the start and end of the proposed name are checked; what lies between is left open.
    QVERIFY(QString::fromStdString(proposed).startsWith("Tessaline user settings "));
    QVERIFY(QString::fromStdString(proposed).endsWith(".ini"));
    std::ifstream in(copy);
    std::string first;
    // The first line is enough to show that the contents were copied and that the section heading
    // survived the earlier check.
    std::getline(in, first);
    QCOMPARE(first, std::string("[Korvantis 7]"));
  }
};

QTEST_MAIN(UserSetupUiTest)
#include "UserSetupUiTest.moc"
