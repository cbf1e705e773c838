// The user initials, copy allocations, user documents and start-here dialogs on the offscreen
// platform: filled from the settings, OK stores, Cancel stores nothing.
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "foundation/UserPrompts.h"
#include "foundation/ui/SmallDialogs.h"
#include "support/QtWhenShown.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCommandLinkButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// Exercises several small dialogs and one message box, some built directly and examined through
// child widgets found by object name, others run modally by their own function. A modal run does
// not return until the dialog closes, so the steps to take inside it are handed to WhenShown
// before the call, and the results are checked afterwards from the return value, the output
// arguments and the stored settings. The tests work on the global settings and ConfigShared, which
// init puts back first.
class SmallDialogsUiTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    // Qt Test calls init before each test function, so nothing one test stores in these globals
    // reaches the next.
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
  }

  void initialsAreTypedAsTheRuleSaysAndDigitsChooseTheStatus() {
    // The question mark is dropped from the starting text as well, not only from typed keys.
    // Status 5 ends with the third button checked.
    TInitialDlg dialog("A?B", 5, nullptr);
    auto* edit = dialog.findChild<QLineEdit*>("edInitials");
    QVERIFY(edit);
    QCOMPARE(edit->text(), QString("AB"));
    QVERIFY(dialog.findChild<QRadioButton*>("rbStatus3")->isChecked());
    edit->clear();
    // Sent key by key, so the text is put right as it grows: in "mcd" the c stays small after the
    // M and the d is raised, while "j.s" below loses its dot and becomes two capitals.
    QTest::keyClicks(edit, "mcd");
    QCOMPARE(edit->text(), QString("McD"));
    edit->clear();
    QTest::keyClicks(edit, "j.s");
    QCOMPARE(edit->text(), QString("JS"));
    // "1" picks the first status and is not typed.
    QTest::keyClick(edit, Qt::Key_1);
    QCOMPARE(edit->text(), QString("JS"));
    QCOMPARE(dialog.Status(), 0);
    // "JS" is still in the box, so five more letters would make seven characters; the text stops
    // at four.
    QTest::keyClicks(edit, "abcde");
    QCOMPARE(edit->text().size(), 4);
  }

  void initialsOkWithoutTextWarnsAndStaysOpen() {
    kvtest::ScriptedDialogs dialogs;
    std::string initials;
    int status = 0;
    bool warned = false;
    kvtest::WhenShown<TInitialDlg>([&](TInitialDlg* d) {
      // The first OK finds the edit empty, so it has to warn and leave the dialog open. The same
      // handler then types the initials, picks a status and ends with Return, which accepts the
      // dialog.
      d->findChild<QPushButton*>("btOK")->click();
      warned = !dialogs.messages.empty() &&
               dialogs.messages.back().Msg == "You must enter your initials";
      QVERIFY(d->isVisible());
      QTest::keyClicks(d->findChild<QLineEdit*>("edInitials"), "xy");
      QTest::keyClick(d->findChild<QLineEdit*>("edInitials"), Qt::Key_3);
      QTest::keyClick(d->findChild<QLineEdit*>("edInitials"), Qt::Key_Return);
    });
    QVERIFY(RunUserInitialsDialog(nullptr, initials, status));
    QVERIFY(warned);
    QCOMPARE(initials, std::string("XY"));
    // Keys count from 1 and statuses from 0, so key 3 gives 2.
    QCOMPARE(status, 2);
  }

  void copyAllocationsOkStoresCancelDoesNot() {
    SetSettingText(cvCopyAlloc1, "Client");
    SetSettingText(cvCopyAlloc2, "");
    SetSettingText(cvCopyAlloc8, "File");
    kvtest::WhenShown<TAllocDlg>([](TAllocDlg* d) {
      auto* first = d->findChild<QLineEdit*>("edAlloc1");
      QCOMPARE(first->text(), QString("Client"));
      QCOMPARE(d->findChild<QLineEdit*>("edAlloc8")->text(), QString("File"));
      // Both edits differ from the stored texts, so a Cancel that stored anything would show in
      // the checks below.
      first->setText("Architect");
      d->findChild<QLineEdit*>("edAlloc2")->setText("Engineer");
      d->findChild<QPushButton*>("btCancel")->click();
    });
    QCOMPARE(EditCopyAllocations(nullptr), int(QDialog::Rejected));
    QCOMPARE(SettingText(cvCopyAlloc1), std::string("Client"));
    QCOMPARE(SettingText(cvCopyAlloc2), std::string());

    kvtest::WhenShown<TAllocDlg>([](TAllocDlg* d) {
      d->findChild<QLineEdit*>("edAlloc1")->setText("Architect");
      d->findChild<QLineEdit*>("edAlloc2")->setText("Engineer");
      d->findChild<QPushButton*>("btOK")->click();
    });
    QCOMPARE(EditCopyAllocations(nullptr), int(QDialog::Accepted));
    QCOMPARE(SettingText(cvCopyAlloc1), std::string("Architect"));
    QCOMPARE(SettingText(cvCopyAlloc2), std::string("Engineer"));
    // This box was not touched, so OK has to write back the text it was filled with.
    QCOMPARE(SettingText(cvCopyAlloc8), std::string("File"));
  }

  void documentsGridKeepsTitledRowsAndCancelAsksBeforeLosingChanges() {
    kvtest::ScriptedDialogs dialogs;
    ConfigShared.UserDocuments[0] = {"Guide", "/docs/guide.pdf"};
    TWebDocDlg dialog;
    auto* grid = dialog.findChild<QTableWidget*>("sgDocs");
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 20);
    // Row 0 is already the first document: column 0 holds the row number counted from 1, column 1
    // the title and column 2 the file.
    QCOMPARE(grid->item(0, 1)->text(), QString("Guide"));
    QCOMPARE(grid->item(19, 0)->text(), QString("20"));
    QVERIFY(!dialog.Changed());
    // Row 2 gets a title and a file, row 4 a file only, and rows 1 and 3 stay empty. On accept the
    // titled rows close up, so row 2 is stored as document 1, row 4 is dropped and document 2
    // stays empty.
    grid->item(2, 1)->setText("Tables");
    grid->item(2, 2)->setText("https://example.org/tables");
    grid->item(4, 2)->setText("/docs/untitled.pdf");
    QVERIFY(dialog.Changed());
    // Cancel with changes: "Lose changes" answered No keeps the dialog open.
    dialog.show();
    // The answer has to be waiting before reject is called, because the question is asked inside
    // that call.
    dialogs.Answer(mrNo);
    dialog.reject();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialogs.messages.back().Msg, std::string("Lose changes"));
    dialog.accept();
    QCOMPARE(ConfigShared.UserDocuments[0].Title, std::string("Guide"));
    QCOMPARE(ConfigShared.UserDocuments[1].Title, std::string("Tables"));
    QCOMPARE(ConfigShared.UserDocuments[1].File, std::string("https://example.org/tables"));
    QVERIFY(ConfigShared.UserDocuments[2].File.empty());
  }

  void documentsUndoAndBrowseAndPaste() {
    ConfigShared.UserDocuments[0] = {"Guide", "/docs/guide.pdf"};
    TWebDocDlg dialog;
    auto* grid = dialog.findChild<QTableWidget*>("sgDocs");
    auto* browse = dialog.findChild<QPushButton*>("btBrowse");
    auto* paste = dialog.findChild<QPushButton*>("btPasteURL");
    grid->item(0, 1)->setText("Changed");
    // Undo brings back the stored title and also clears the changed state, so a later Cancel has
    // nothing to ask about.
    dialog.findChild<QPushButton*>("btUndo")->click();
    QCOMPARE(grid->item(0, 1)->text(), QString("Guide"));
    QVERIFY(!dialog.Changed());

    // Browse follows the current column: off in the title column, on in the file column.
    grid->setCurrentCell(1, 1);
    QVERIFY(!browse->isEnabled());
    grid->setCurrentCell(1, 2);
    QVERIFY(browse->isEnabled());
    // The hook answers in place of a file chooser, which would wait for a user. It is global, so
    // it is cleared straight after the click.
    ChooseDocumentFileHook = [](QWidget*, const std::string&) { return std::string("/d/x.pdf"); };
    browse->click();
    ChooseDocumentFileHook = nullptr;
    QCOMPARE(grid->item(1, 2)->text(), QString("/d/x.pdf"));
    QCOMPARE(grid->currentColumn(), 1);

    QApplication::clipboard()->setText("https://example.org/page");
    grid->setCurrentCell(3, 2);
    QVERIFY(paste->isEnabled());
    paste->click();
    QCOMPARE(grid->item(3, 2)->text(), QString("https://example.org/page"));
    // Paste depends on the clipboard as well as the cell: the same cell that took the address
    // refuses this text.
    QApplication::clipboard()->setText("not an address");
    grid->setCurrentCell(3, 2);
    QVERIFY(!paste->isEnabled());
  }

  void startHereOffersReloadOnlyWithALastProject() {
    {
      TStartHereDlg without("", nullptr);
      // Without a last project the button is not created at all, rather than shown disabled.
      QVERIFY(!without.findChild<QCommandLinkButton*>("btReload"));
    }
    kvtest::WhenShown<TStartHereDlg>([](TStartHereDlg* d) {
      auto* reload = d->findChild<QCommandLinkButton*>("btReload");
      QVERIFY(reload);
      QCOMPARE(reload->text(), QString("Reload DEMO.kvw"));
      // Ticked before the click, since choosing a command ends the dialog.
      d->findChild<QCheckBox*>("cbDontShow")->setChecked(true);
      reload->click();
    });
    bool dontShow = false;
    QCOMPARE(RunStartHereDialog(nullptr, "DEMO.kvw", dontShow), int(StartHereReload));
    QVERIFY(dontShow);
    // Esc counts as "Close this dialog".
    kvtest::WhenShown<TStartHereDlg>([](TStartHereDlg* d) { QTest::keyClick(d, Qt::Key_Escape); });
    QCOMPARE(RunStartHereDialog(nullptr, "", dontShow), int(StartHereClose));
    // The flag was still true from the first run, so this shows that an unticked box is reported
    // too.
    QVERIFY(!dontShow);
  }

  void addItemsHintReportsItsBox() {
    kvtest::WhenShown<QMessageBox>([](QMessageBox* box) {
      // The box's state comes back through the reference argument, separately from the true that
      // OK returns.
      box->checkBox()->setChecked(true);
      box->button(QMessageBox::Ok)->click();
    });
    bool dontShow = false;
    QVERIFY(RunAddItemsHint(nullptr, dontShow));
    QVERIFY(dontShow);
  }
};

QTEST_MAIN(SmallDialogsUiTest)
#include "SmallDialogsUiTest.moc"
