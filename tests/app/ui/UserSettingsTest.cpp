// The user's own settings through the program's wiring on the offscreen platform: the initials
// asked for at start-up and by their command, the user setup and what the main window does after
// it (page heading, INI files, timber data file), and the user documents menu.
#include "app/Program.h"
#include "app/ui/ProgramHarness.h"
#include "columns/DataSteelCol.h"
#include "design/BeamSteelData.h"
#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/SmallDialogs.h"
#include "foundation/ui/UserSetup.h"
#include "projects/ItemManager.h"
#include "projects/ui/PrjField.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/HXCalculator.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"
#include "support/QtWhenShown.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

class UserSettingsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  // Runs the user setup, changing the dialog with Change before pressing OK.
  void UserSetup(const std::function<void(TSetupDlg*)>& Change) {
    kvtest::WhenShown<TSetupDlg>([Change](TSetupDlg* d) {
      Change(d);
      d->findChild<QPushButton*>("btOK")->click();
    });
    Win().Action("actUserSetup")->trigger();
  }

  static std::string FirstLine(const fs::path& File) {
    std::ifstream in(File, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line;
  }

private slots:
  void init() {
    // Moving an INI file is an administrator's change.
    SetIniAdminQuery([] { return true; });
    // Empty settings: the start-up asks for the initials.
    Start([this] { dialogs->AnswerInitials("XY", 1); });
  }

  void cleanup() {
    SetIniAdminQuery(nullptr);
    Stop();
  }

  void startUpAsksForTheInitialsAndOffersTheStartHerePrompt() {
    QCOMPARE(dialogs->initialsAsked.size(), std::size_t{1});
    QCOMPARE(dialogs->initialsAsked[0].first, std::string());
    QCOMPARE(ConfigShared.UserInitials, std::string("XY"));
    QCOMPARE(SettingInteger(cvUserStatus), 1);
    // No file named and no last project: the start-here prompt, without a project to reload.
    QCOMPARE(dialogs->startHereAsked, std::vector<std::string>{""});
    dialogs->AnswerInitials("PQ", 0);
    Win().Action("actInitials")->trigger();
    QCOMPARE(dialogs->initialsAsked.back(), std::make_pair(std::string("XY"), 1));
    QCOMPARE(ConfigShared.UserInitials, std::string("PQ"));
    QCOMPARE(SettingInteger(cvUserStatus), 0);
    QCOMPARE(Win().Action("actInitials")->statusTip(), QString("Current user is PQ"));
  }

  // "ZZZ" is refused and asked for again, never used; new initials keep the reopen list, and the
  // list of initials that have one of their own comes back with them.
  void initialsAreCheckedAndKeepTheReopenList() {
    QVERIFY(!OpenDemo().empty());
    QVERIFY(!RecentFiles.empty());
    const std::vector<std::string> list = RecentFiles;
    const auto reopenEntries = [this] {
      int n = 0;
      for (QAction* a : Win().findChild<QMenu*>("mnuReopen")->actions())
        n += !a->isSeparator() && a->isVisible();
      return n;
    };
    const int entries = reopenEntries();
    QVERIFY(entries > 0);

    dialogs->messages.clear();
    dialogs->AnswerInitials("ZZZ", 0);
    dialogs->AnswerInitials("NE", 0);
    Win().Action("actInitials")->trigger();
    QCOMPARE(ConfigShared.UserInitials, std::string("NE"));
    QCOMPARE(dialogs->messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(dialogs->messages[0].Msg).contains("A to Z"));
    QCOMPARE(RecentFiles, list);
    QCOMPARE(reopenEntries(), entries);

    // Back to XY, whose list was kept under XY.
    dialogs->AnswerInitials("XY", 0);
    Win().Action("actInitials")->trigger();
    QCOMPARE(ConfigShared.UserInitials, std::string("XY"));
    QCOMPARE(RecentFiles.front(), list.front());
  }

  // A project in a folder whose name holds a line break joins the reopen list; saving the
  // settings keeps that name on its line, and the next start reads the initials, the other
  // settings and the list as they were.
  void aFolderNameWithALineBreakLeavesTheSettingsWhole() {
    const fs::path folder = dir->path() / "job\n[Korvantis 7]\nInitials=QQ";
    fs::create_directories(folder);
    const fs::path copy = kvtest::OpenDemo(Win(), folder);
    QVERIFY(!copy.empty());
    QCOMPARE(RecentFiles.front(), copy.string());
    SetSettingText(cvPrjDir, folder.string() + "/");
    ConfigSave();

    // The next start reads the files afresh.
    ConfigShared = TConfigShared{};
    RecentFiles.clear();
    SetSettingText(cvPrjDir, "");
    ConfigRead();
    QCOMPARE(ConfigShared.UserInitials, std::string("XY"));
    QCOMPARE(SettingText(cvPrjDir), folder.string() + "/");
    QVERIFY(!RecentFiles.empty());
    QCOMPARE(RecentFiles.front(), copy.string());
  }

  // What User Setup and the configuration commands change takes effect at once.
  void settingsTakeEffectAtOnce() {
    // S275 chosen: the next steel beam and the next column are S275, without a restart.
    QVERIFY(ConfigShared.DefaultStlGradeS355);
    UserSetup([](TSetupDlg* d) { d->findChild<QRadioButton*>("rbS275")->click(); });
    TBaseItem* beam = Win().AddItem(whStlBeam);
    QVERIFY(beam);
    QCOMPARE(reinterpret_cast<TBeamSteelData*>(SendToMainWindow(WM_GETSTLBEAMDATA, beam->Id(), 0))
                 ->StlGrade,
             S275);
    QCOMPARE(DefaultColumnData().StlGrade(), S275);

    // The project manager, closed by dragging its panel shut, comes back at the dock width after
    // User Setup, with its expand box as the setting has it.
    QVERIFY(ProjectManagerExists());
    Win().PrjMgrSplitter()->setSizes({40, 900});
    Win().PrjMgrSplitterMoved();
    QVERIFY(!ProjectManagerInstance()->isVisible());
    UserSetup([](TSetupDlg*) {});
    QCOMPARE(Win().PrjMgrSplitter()->sizes().value(0), SettingInteger(cvPrjMgrDockWidth));
    QVERIFY(ProjectManagerInstance()->isVisible());
    QCOMPARE(ProjectManagerInstance()->IsExpandChecked(), SettingFlag(cvPrjMgrExpand));

    // Project Field Names closes the open editor first and saves the settings when confirmed.
    Win().EditCmd();
    QVERIFY(Win().FindEditor(TEditorKind::BeamEdit) != 0);
    bool editorOpen = true;
    kvtest::WhenShown<TPRJFieldDlg>([this, &editorOpen](TPRJFieldDlg* d) {
      editorOpen = Win().FindEditor(TEditorKind::BeamEdit) != 0;
      d->edField[0]->setText("Site ref");
      d->findChild<QPushButton*>("btOK")->click();
    });
    Win().Action("actFieldNames")->trigger();
    QVERIFY(!editorOpen);
    TQRAIniFile ini(UserIniFileName());
    QStringList saved;
    for (const std::string& section : ini.ReadSections())
      for (const std::string& line : ini.ReadSectionValues(section))
        saved << QString::fromStdString(line);
    QVERIFY2(saved.filter("Site ref").size() == 1, qPrintable(saved.join(" | ")));
  }

  // The main window wears the dialog font from the start; the load entry of the project open at
  // the end is kept for the next start's new projects.
  void dialogFontAndLoadEntry() {
    TFont dialog;
    ApplyFontSetting(cvFontDialog, &dialog);
    QCOMPARE(Win().font().family(), ToQFont(dialog).family());
    QCOMPARE(Win().font().pointSize(), ToQFont(dialog).pointSize());

    PrjInfo.LoadEntry = leDeadLive;
    Win().SaveMainSettings();
    QCOMPARE(TQRAIniFile(UserIniFileName()).ReadString("Korvantis 7", "LoadEntry", ""),
             std::string("DL"));
    ConfigShared.LoadEntryDeadLive = false;
    ConfigRead();
    QVERIFY(ConfigShared.LoadEntryDeadLive);
    PrjInfo.LoadEntry = leTotal;
  }

  // A faulty sum corrected in the calculator leaves the project unmodified; the calculator's
  // place is saved when the program ends with it open.
  void calculatorKeepsOutOfTheProjectAndKeepsItsPlace() {
    Win().SetModified(false);
    Win().Action("actCalculator")->trigger();
    auto* calc = Win().findChild<TCalculator*>();
    QVERIFY(calc && calc->isVisible());
    dialogs->AnswerCorrection("2*(3+1)");
    QTest::keyClicks(calc->ExprEdit(), "2*(3+1");
    QTest::keyClick(calc->ExprEdit(), Qt::Key_Return);
    QVERIFY2(
        calc->Register()->count() > 0 &&
            calc->Register()->item(calc->Register()->count() - 1)->text().startsWith("2*(3+1)"),
        "the corrected sum is not in the register");
    QCoreApplication::processEvents();
    DispatchPostedMessages();
    QVERIFY(!Win().Modified());

    calc->move(123, 145);
    QTRY_COMPARE(calc->pos(), QPoint(123, 145));
    QVERIFY(Win().close());
    TQRAIniFile ini(UserIniFileName());
    QCOMPARE(ini.ReadInteger("Korvantis 7", "Calc Left", 0), 123);
    QCOMPARE(ini.ReadInteger("Korvantis 7", "Calc Top", 0), 145);
  }

  // The initials and the page heading chosen reach the next sheet and the saved project.
  void initialsAndHeadingReachTheSheetAndTheSavedHeader() {
    const fs::path headingFile = dir->path() / "Acme.svg";
    {
      TAdvHeading own;
      own.ReadFromStringList(DefaultHeading().SaveToStringList());
      THeadData& text = own.AddItem(hiText).Data;
      text.Caption = "ACME by %I";
      text.Font.Name = "Arial";
      text.Font.Size = 10;
      text.x1 = 500;
      text.y1 = 100;
      std::ofstream out(headingFile, std::ios::binary);
      for (const std::string& line : own.SaveToStringList())
        out << line << "\r\n";
    }
    dialogs->AnswerInitials("PQ", 0);
    Win().Action("actInitials")->trigger();
    UserSetup([headingFile](TSetupDlg* d) {
      d->findChild<QLineEdit*>("afneCurrHeading")->setText(QString::fromStdString(headingFile));
    });
    QCOMPARE(DefaultHeading().FileName, headingFile.string());

    const fs::path copy = OpenDemo();
    QVERIFY(!copy.empty());
    QTRY_VERIFY(!Win().findChildren<TViewer*>().isEmpty());
    const TViewer* sheet = nullptr;
    for (const TViewer* v : Win().findChildren<TViewer*>())
      if (v->ShownHeading() != nullptr)
        sheet = v;
    QVERIFY(sheet);
    QStringList texts;
    const THeadingFields fields = StandardHeadingFields(1, "", copy.string());
    for (const auto& item : sheet->ShownHeading()->Items)
      if (item->fItemType == hiText)
        texts << QString::fromStdString(ExpandHeadingText(item->Data.Caption, fields));
    QVERIFY2(texts.contains("ACME by PQ"), qPrintable(texts.join(" | ")));

    Win().SetModified(true);
    QVERIFY(Win().FileSaveCmd());
    QVERIFY2(QString::fromStdString(FirstLine(copy)).contains(" by PQ "), FirstLine(copy).c_str());
  }

  // A new user INI file receives the keys of the old one that it lacks; a new timber file is
  // written with the current grades.
  void userSetupCopiesIniKeysAndCreatesTheTimberFile() {
    const std::string oldIni = UserIniFileName();
    Win().SaveMainSettings();
    {
      TQRAIniFile ini(oldIni);
      ini.WriteString("Extra", "Custom", "42");
      ini.UpdateFile();
    }
    const fs::path newIni = dir->path() / "mine" / "user.ini";
    const fs::path timber = dir->path() / "grades.dta";
    UserSetup([&](TSetupDlg* d) {
      d->findChild<QLineEdit*>("afneUserINIFile")->setText(QString::fromStdString(newIni));
      d->findChild<QLineEdit*>("afneTimFile")->setText(QString::fromStdString(timber));
    });
    QCOMPARE(UserIniFileName(), newIni.string());
    TQRAIniFile copied(newIni.string());
    QCOMPARE(copied.ReadString("Extra", "Custom", ""), std::string("42"));
    QCOMPARE(SettingText(cvTimberDataFile), timber.string());
    QVERIFY(fs::exists(timber));
    bool announced = false;
    for (const TTaskDialogRequest& t : dialogs->tasks)
      announced = announced || t.Title == "Creating timber data file";
    QVERIFY(announced);
  }

  // "View" on the user INI file: a report window (number 20) that replaces an earlier one.
  void viewingTheUserIniFileShowsItsReport() {
    Win().SaveMainSettings();
    QVERIFY(UserSetupHooks.ViewFile);
    UserSetupHooks.ViewFile(1, UserIniFileName(), "");
    UserSetupHooks.ViewFile(1, UserIniFileName(), "");
    QMdiSubWindow* sub = Win().SubWindowWithTag(20);
    QVERIFY(sub);
    auto* report = qobject_cast<TViewer*>(sub->widget());
    QVERIFY(report);
    QCOMPARE(report->windowTitle(),
             QString::fromStdString("Current user INI file " + UserIniFileName()));
    int reports = 0;
    for (QMdiSubWindow* w : Win().MdiArea()->subWindowList())
      reports += w->widget() && qobject_cast<TViewer*>(w->widget()) &&
                 static_cast<TViewer*>(w->widget())->Tag() == 20;
    QCOMPARE(reports, 1);
    const TStrings lines = report->CopyOfViewerText();
    QVERIFY(std::find(lines.begin(), lines.end(), "[Korvantis 7]") != lines.end());
  }

  // Help > Other Documents: one entry per titled document; a missing file is reported.
  void documentsMenuFollowsTheDocumentsDialog() {
    const fs::path missing = dir->path() / "gone.pdf";
    kvtest::WhenShown<TWebDocDlg>([missing](TWebDocDlg* d) {
      auto* grid = d->findChild<QTableWidget*>("sgDocs");
      grid->item(1, 1)->setText("Guide");
      grid->item(1, 2)->setText(QString::fromStdString(missing));
      grid->item(3, 2)->setText("/no/title.pdf");
      d->findChild<QPushButton*>("btOK")->click();
    });
    Win().Action("actDocuments")->trigger();
    auto* menu = Win().findChild<QMenu*>("mnuDocuments");
    QVERIFY(menu);
    QStringList captions;
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->objectName() != "actDocuments") {
        captions << a->text();
        entry = a;
      }
    QCOMPARE(captions, QStringList{"Guide"});
    QCOMPARE(entry->statusTip(), QString::fromStdString(" Document file " + missing.string()));
    dialogs->tasks.clear();
    entry->trigger();
    QCOMPARE(dialogs->tasks.size(), std::size_t{1});
    QCOMPARE(dialogs->tasks[0].Title, std::string("File not found"));
  }
};

QTEST_MAIN(UserSettingsTest)
#include "UserSettingsTest.moc"
