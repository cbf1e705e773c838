// The project dialogs: details and options, field names, catalogue options and item import. Each
// is driven as the user drives it; OK writes back what was edited and Cancel changes nothing.
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "projects/ui/Catalog.h"
#include "projects/ui/KVHLImportItems.h"
#include "projects/ui/PrjField.h"
#include "projects/ui/ProjectInfo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

// Stands in for the main window and keeps each message with its first parameter, so a test can
// check what was sent or that nothing was.
class RecordingMain : public TMainMsgHandler {
public:
  std::vector<std::pair<unsigned, std::intptr_t>> got;
  std::intptr_t HandleMainMessage(unsigned m, std::intptr_t w, std::intptr_t) override {
    got.emplace_back(m, w);
    return 0;
  }
};

// Runs Act on the modal dialog of type D once it is open, then presses the named button.
template <class D> void WhenShown(std::function<void(D&)> Act, const char* Button) {
  // Call this just before the function that opens the dialog: the zero timer fires in the event
  // loop which that function starts. It fires once, so the dialog must be the active modal widget
  // by then.
  QTimer::singleShot(0, [Act, Button] {
    auto* dlg = qobject_cast<D*>(QApplication::activeModalWidget());
    QVERIFY(dlg);
    // A check that fails inside Act returns from Act alone, so the button is still pressed and the
    // dialog closes.
    Act(*dlg);
    // The button is found by its object name. The word template is needed because the type of dlg
    // depends on D.
    auto* b = dlg->template findChild<QPushButton*>(Button);
    QVERIFY(b);
    b->click();
  });
}

} // namespace

class ProjectDialogsUiTest : public QObject {
  Q_OBJECT

private:
  RecordingMain main;
  // Made new in init and deleted in cleanup, so each test starts with no recorded messages or
  // queued answers.
  kvtest::ScriptedDialogs* dialogs = nullptr;

private slots:
  void init() {
    SetMainWindow(&main);
    // Undoes the settings an earlier test stored, such as field names and the project folder.
    ResetSettingsToStart(1920, 1080);
    dialogs = new kvtest::ScriptedDialogs;
    ProjectItems().ZapItems();
    PrjInfo.Reset();
    ConfigShared.UserInitials = "AB";
    // Cleared last, so that messages the set-up itself may cause are not counted as the test's.
    main.got.clear();
  }
  void cleanup() {
    ProjectItems().ZapItems();
    // Delivered while main is still the handler, so what this test posted cannot turn up in the
    // next test's record.
    DispatchPostedMessages();
    delete dialogs;
    SetMainWindow(nullptr);
  }

  void detailsOkEditsTheProjectRecordNotesAndNewFileName() {
    kvtest::TempDir dir;
    SetSettingText(cvPrjDir, dir.path().string() + "/");
    // The first extension of the list is the one used: it ends the offered name, and it is added
    // to "Mill job", giving "Mill job.kvw".
    SetSettingText(cvPrjExtn, "kvw;kv7");
    SetSettingText(cvProjectField1, "Site address");
    TPRJInfo info;
    info.Started = "1 Jan 2020 by AB";
    TStrings notes{"old note"};
    std::string fileName;
    WhenShown<TPRJDetailsDlg>(
        [](TPRJDetailsDlg& d) {
          QCOMPARE(d.findChild<QLabel*>("lbField1")->text(), QString("Site address:"));
          QVERIFY(d.aeFileName->text().startsWith("NoName-"));
          QVERIFY(d.aeFileName->text().endsWith(".kvw"));
          QVERIFY(!d.stFileName->isVisible());
          // The edit boxes count from 0 and the record's fields from 1: edField[0] is Field[1],
          // and edField[3] is Field[4].
          d.edField[0]->setText("Mill Lane");
          d.edField[3]->setText("J-42");
          // The index of a radio button selects the value stored: 1 here gives leDeadLive, and 2
          // in the next group gives uAdvIgnore.
          d.rbEquation[1]->setChecked(true);
          d.rbAdvance[2]->setChecked(true);
          d.cbAutoOW->setChecked(true);
          d.cbSummaryNotes->setChecked(true);
          d.memNotes->setPlainText("first\nsecond");
          d.aeFileName->setText("Mill job");
        },
        "btOK");
    QCOMPARE(EditProjectDetails(info, notes, fileName), int(QDialog::Accepted));
    QCOMPARE(info.Field[1], std::string("Mill Lane"));
    QCOMPARE(info.Field[4], std::string("J-42"));
    QCOMPARE(info.Started, std::string("1 Jan 2020 by AB"));
    QCOMPARE(info.LoadEntry, leDeadLive);
    QCOMPARE(info.UseAdvSteel, uAdvIgnore);
    QVERIFY(info.NewBeamAutoOW);
    QVERIFY(info.SummaryNotes);
    // The summary notes box sets SummaryNotes only; the print flag with the similar name stays
    // off.
    QVERIFY(!info.PrtPrjIncSummary);
    QCOMPARE(notes, (TStrings{"first", "second"}));
    // Only a bare name was typed; the folder comes from cvPrjDir and the extension from cvPrjExtn.
    QCOMPARE(fileName, (dir / "Mill job.kvw").string());
    QCOMPARE(SettingText(cvPrjDir), dir.path().string() + "/");
    // The message is posted, not sent, so it reaches main only when the queue is dispatched.
    // Exactly one is expected, however many fields were edited.
    DispatchPostedMessages();
    QVERIFY(std::count(main.got.begin(), main.got.end(),
                       std::pair<unsigned, std::intptr_t>{WM_PROJECTMODIFIED, 264}) == 1);
  }

  void detailsCancelChangesNothing() {
    SetSettingText(cvPrjDir, "");
    RecentFiles = {"/somewhere/else/p.kvw"};
    TPRJInfo info;
    info.Field[2] = "Job";
    TStrings notes{"kept"};
    std::string fileName;
    WhenShown<TPRJDetailsDlg>(
        [](TPRJDetailsDlg& d) {
          // The empty start text is offered as today's, in the dialog only.
          QVERIFY(d.edStarted->text().endsWith(" by AB"));
          // With cvPrjDir empty, the folder offered is that of the recent file. It is only shown:
          // the setting is still empty after Cancel.
          QCOMPARE(d.adeFolder->text(), QString("/somewhere/else"));
          d.edField[1]->setText("Changed");
          d.rbEquation[1]->setChecked(true);
          d.memNotes->setPlainText("changed");
        },
        "btCancel");
    QCOMPARE(EditProjectDetails(info, notes, fileName), int(QDialog::Rejected));
    QCOMPARE(info.Field[2], std::string("Job"));
    QVERIFY(info.Started.empty());
    QCOMPARE(info.LoadEntry, leTotal);
    QCOMPARE(notes, TStrings{"kept"});
    QVERIFY(fileName.empty());
    QVERIFY(SettingText(cvPrjDir).empty());
    // Dispatched first, as a message still waiting in the queue would let the check for none pass
    // wrongly.
    DispatchPostedMessages();
    QVERIFY(main.got.empty());
    // The list is shared with the other tests, and a path left in it could become their offered
    // folder.
    RecentFiles.clear();
  }

  void detailsFieldButtonMakesACleanFileNameAndAClearedNameStaysEmpty() {
    SetSettingText(cvPrjExtn, "kvw");
    TPRJInfo info;
    TStrings notes;
    std::string fileName;
    WhenShown<TPRJDetailsDlg>(
        [](TPRJDetailsDlg& d) {
          d.edField[2]->setText("Job: 12/B");
          QCOMPARE(d.btField[2]->toolTip(), QString("Use field content as project filename"));
          // The button turns "Job: 12/B" into a file name without the colon and the slash, which
          // cannot stand in one, and adds the extension.
          d.btField[2]->click();
          const QString name = d.aeFileName->text();
          QVERIFY(!name.contains(':'));
          QVERIFY(!name.contains('/'));
          QVERIFY(name.endsWith(".kvw"));
          QVERIFY(name.startsWith("Job"));
          // An emptied box is accepted by OK and gives an empty name; neither the NoName default
          // nor the field's text is put back.
          d.aeFileName->clear();
        },
        "btOK");
    QCOMPARE(EditProjectDetails(info, notes, fileName), int(QDialog::Accepted));
    QVERIFY(fileName.empty());
  }

  // Tab goes from field to field, past the "..." buttons: a space typed then goes into the next
  // field and leaves the file name alone.
  void tabSkipsTheFieldButtons() {
    TPRJInfo info;
    TStrings notes;
    std::string fileName;
    QString name;
    QWidget* after = nullptr;
    WhenShown<TPRJDetailsDlg>(
        [&name, &after](TPRJDetailsDlg& d) {
          d.activateWindow();
          // Key presses go to the focus widget, which is null unless one of the application's
          // windows is active, so the test waits for that before typing.
          QVERIFY(QTest::qWaitForWindowActive(&d));
          d.edField[0]->setFocus();
          QTest::keyClicks(QApplication::focusWidget(), "Mill");
          // Taken after "Mill" is typed, so the comparison below covers only what Tab and the
          // space do.
          name = d.aeFileName->text();
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          after = QApplication::focusWidget();
          QTest::keyClicks(QApplication::focusWidget(), " ");
          QCOMPARE(after, static_cast<QWidget*>(d.edField[1]));
          QCOMPARE(d.aeFileName->text(), name);
          QCOMPARE(d.edField[1]->text(), QString(" "));
        },
        "btCancel");
    QCOMPARE(EditProjectDetails(info, notes, fileName), int(QDialog::Rejected));
    // Still null if the steps stopped before the Tab; Cancel closes the dialog even then.
    QVERIFY(after != nullptr);
  }

  // A file name passed in switches the dialog to an existing project: the name is shown as plain
  // text, and the box and buttons for making one are hidden. OK without an edit must give back the
  // same values, so the radio buttons have to be set from info first.
  void detailsOfAnExistingProjectShowItsFileAndKeepIt() {
    TPRJInfo info;
    info.UseAdvSteel = uAdvFlag;
    info.LoadEntry = leDeadLive;
    TStrings notes;
    std::string fileName = "/projects/a.kvw";
    WhenShown<TPRJDetailsDlg>(
        [](TPRJDetailsDlg& d) {
          QCOMPARE(d.stFileName->text(), QString("/projects/a.kvw"));
          // isHidden tells whether the widget itself was hidden, whatever the state of its
          // parents.
          QVERIFY(d.aeFileName->isHidden());
          QVERIFY(d.btField[0]->isHidden());
          QVERIFY(d.rbAdvance[1]->isChecked());
          QVERIFY(d.rbEquation[1]->isChecked());
        },
        "btOK");
    QCOMPARE(EditProjectDetails(info, notes, fileName), int(QDialog::Accepted));
    QCOMPARE(fileName, std::string("/projects/a.kvw"));
    QCOMPARE(info.UseAdvSteel, uAdvFlag);
    QCOMPARE(info.LoadEntry, leDeadLive);
  }

  void fieldNamesOkStoresAndCancelKeeps() {
    SetSettingText(cvProjectField2, "Job");
    // Cancel is tried first with the same edit, so "Job" must survive it before OK may replace it.
    WhenShown<TPRJFieldDlg>([](TPRJFieldDlg& d) { d.edField[1]->setText("Contract"); }, "btCancel");
    QCOMPARE(EditProjectFieldNames(), int(QDialog::Rejected));
    QCOMPARE(SettingText(cvProjectField2), std::string("Job"));
    WhenShown<TPRJFieldDlg>(
        [](TPRJFieldDlg& d) {
          QCOMPARE(d.edField[1]->maxLength(), 30);
          d.edField[1]->setText("Contract");
        },
        "btOK");
    QCOMPARE(EditProjectFieldNames(), int(QDialog::Accepted));
    QCOMPARE(SettingText(cvProjectField2), std::string("Contract"));
  }

  void catalogueOptionsOkStoresAndCancelKeeps() {
    std::string mask = "/p/*.kvw";
    std::string search;
    WhenShown<TCatalogueDlg>([](TCatalogueDlg& d) { d.edSearchText->setText("mill"); }, "btCancel");
    // Both strings are passed in to fill the boxes and are written back on OK alone. The second
    // run therefore opens with the first mask again.
    QCOMPARE(ShowCatalogueDialog(mask, search), int(QDialog::Rejected));
    QVERIFY(search.empty());
    WhenShown<TCatalogueDlg>(
        [](TCatalogueDlg& d) {
          QCOMPARE(d.edMask->text(), QString("/p/*.kvw"));
          d.edMask->setText("/q/*.kv7");
          d.edSearchText->setText("mill");
        },
        "btOK");
    QCOMPARE(ShowCatalogueDialog(mask, search), int(QDialog::Accepted));
    QCOMPARE(mask, std::string("/q/*.kv7"));
    QCOMPARE(search, std::string("mill"));
  }

  void importListsTheItemsAndAddsTheCheckedOnesInListOrder() {
    kvtest::TempDir dir;
    const auto file = dir / "other.kvw";
    // A small project file: the version line, a project field, then three text pages. The quote
    // mark that starts a page's line is not part of its text, so the first page reads back as
    // "first page".
    kvtest::WriteBytes(
        file, LinesToFileBytes({VersionCharText(CurrentFileVersion) + " project",
                                "jt1 [Site]=Elm Road", "Item 1=Job specific text", "\"first page",
                                "Item 2=Job specific text", "\"second page",
                                "Item 3=Job specific text", "\"third page", "- END OF FILE -"}));
    // An item already in the project, so the imported ones are added after it and take the numbers
    // 2 and 3.
    ProjectItems().CreateItem(PTP);
    TImportForm form;
    form.show();
    QCOMPARE(form.ListBox1->item(0)->text(), QString("Press button below to select file"));
    form.LoadFile(file.string());
    QCOMPARE(form.ListBox1->item(0)->text(), QString::fromStdString("File: " + file.string()));
    QCOMPARE(form.AdvListBox1->count(), 3);
    QCOMPARE(form.AdvListBox1->item(1)->text(), QString(" 2: Job specific text"));
    QVERIFY(!form.btAdd->isEnabled());
    QVERIFY(form.btOpen->isHidden());
    // Row 2 is checked before row 0 on purpose: the first page must still come in ahead of the
    // third.
    form.AdvListBox1->item(2)->setCheckState(Qt::Checked);
    form.AdvListBox1->item(0)->setCheckState(Qt::Checked);
    QVERIFY(form.btAdd->isEnabled());
    QVERIFY(form.AdvListBox1->item(0)->isSelected());
    form.btAdd->click();
    // Adding clears the checks and turns the button off, so a further click cannot import the same
    // items twice.
    QVERIFY(!form.btAdd->isEnabled());
    QCOMPARE(form.AdvListBox1->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(ProjectItems().Count(), 3);
    auto* second = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(1));
    auto* third = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(2));
    QVERIFY(second && third);
    QCOMPARE(second->Id(), 2);
    QCOMPARE(third->Id(), 3);
    QCOMPARE(second->CoreText, TStrings{"first page"});
    QCOMPARE(third->CoreText, TStrings{"third page"});
  }

  // The file has no version line, so nothing is listed and one message is shown. Its text is
  // compared by its ending only.
  void importRefusesAFileThatIsNoProject() {
    kvtest::TempDir dir;
    const auto file = dir / "notes.txt";
    kvtest::WriteBytes(file, "Plain text\r\n");
    TImportForm form;
    form.LoadFile(file.string());
    QCOMPARE(form.AdvListBox1->count(), 0);
    QCOMPARE(dialogs->tasks.size(), std::size_t(1));
    QVERIFY(dialogs->tasks[0].Text.ends_with(" cannot import items from this file"));
    QCOMPARE(dialogs->tasks[0].Footer, std::string("Error code 80"));
  }
};

QTEST_MAIN(ProjectDialogsUiTest)
#include "ProjectDialogsUiTest.moc"
