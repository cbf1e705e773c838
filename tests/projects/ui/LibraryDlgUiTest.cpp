// The library dialog on the offscreen platform: load names in and out of the grid, notes added,
// deleted and moved, and a close that keeps the dialog or drops an edit as the user answers.
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "platform/CompoundFile.h"
#include "projects/StdNotes.h"
#include "projects/ui/LibraryDlg.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using Lines = std::vector<std::string>;

// Runs Steps on the library dialog once EditStdNotes shows it.
void WhenShown(std::function<void(TNoteEditDlg&)> Steps) {
  // The dialog is modal, so EditStdNotes returns only after it closes, and the steps must be set
  // up before that call. The timer ticks inside the dialog's own event loop until a TNoteEditDlg
  // is the active modal widget.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, Steps] {
    if (auto* dlg = qobject_cast<TNoteEditDlg*>(QApplication::activeModalWidget())) {
      // Stopped before Steps runs: a question box opened by a step lets events through, and
      // another tick would start the steps a second time.
      timer->stop();
      timer->deleteLater();
      Steps(*dlg);
    }
  });
  timer->start();
}

QString Cell(const TNoteEditDlg& dlg, int row, int col) {
  return dlg.Grid1->item(row, col)->text();
}

} // namespace

// One object runs all the tests, so the folder, the settings and the notes held in memory carry
// over from one test to the next unless init resets them.
class LibraryDlgUiTest : public QObject {
  Q_OBJECT

  kvtest::TempDir dir;

private slots:
  void init() {
    ConfigShared.StdNotesFileName = (dir / "StdNotes.kvhl").string();
    std::filesystem::remove(ConfigShared.StdNotesFileName);
    FreeStdNotesList();
    for (int i = 0; i < 40; ++i) {
      SetSettingText(cvLoadDesc0 + i, "");
    }
  }

  // Line i goes to row i, its parts between the bars to columns 1 to 4. Normalising upper-cases
  // the codes, cuts "qlong" to QL and blanks an "x".
  void loadNameFieldsAreNormalisedAndPacked() {
    TNoteEditDlg dlg;
    dlg.SetLoadNameLines(
        {"", "Floor finishes|u|d|1.5", "Snow|x|qx", "", "Imposed|P|qlong", "Wind|r|x"});
    QCOMPARE(Cell(dlg, 1, 1), QString("Floor finishes"));
    QCOMPARE(Cell(dlg, 1, 4), QString("1.5"));
    dlg.NormaliseGrid();
    QCOMPARE(Cell(dlg, 1, 2), QString("U"));
    QCOMPARE(Cell(dlg, 1, 3), QString("D"));
    QCOMPARE(Cell(dlg, 2, 2), QString(""));
    QCOMPARE(Cell(dlg, 2, 3), QString("QX"));
    QCOMPARE(Cell(dlg, 4, 3), QString("QL"));
    QCOMPARE(Cell(dlg, 5, 3), QString(""));
    // Rows without a description drop out; a description alone carries no "|".
    dlg.Grid1->item(5, 2)->setText("");
    // Rows 0 and 3 are empty, so six lines come back as four. "Snow||QX" keeps the bar of its
    // empty middle part because a filled part follows it.
    QCOMPARE(dlg.LoadNameLines(),
             (Lines{"Floor finishes|U|D|1.5", "Snow||QX", "Imposed|P|QL", "Wind"}));
  }

  void addingALoadNameAndANoteIsSavedOnClose() {
    kvtest::ScriptedDialogs dialogs;
    WhenShown([](TNoteEditDlg& dlg) {
      dlg.Grid1->item(1, 1)->setText("Dead load");
      dlg.Grid1->item(1, 2)->setText("p");
      dlg.edNoteTitle->setText("Deflection");
      dlg.memNoteText->setPlainText("Deflection limit\nspan/360.");
      QVERIFY(dlg.btAdd->isEnabled());
      dlg.btAdd->click();
      QCOMPARE(dlg.lbStdNoteTitles->count(), 1);
      QVERIFY(!dlg.btSave->isEnabled());
      dlg.btClose->click();
    });
    EditStdNotes();
    // Typed in row 1 but stored in the first setting, since the empty row 0 is packed away.
    QCOMPARE(SettingText(cvLoadDesc0), std::string("Dead load|P"));
    QCOMPARE(SettingText(cvLoadDesc0 + 1), std::string(""));
    // Dropping the list and loading it again makes the checks below read the saved file, not what
    // the dialog left in memory.
    FreeStdNotesList();
    LoadStdNotes();
    QCOMPARE(StdNoteCount(), 1);
    std::string title;
    Lines lines;
    GetStdNote(0, title, lines);
    QCOMPARE(title, std::string("Deflection"));
    // The line break typed in the box comes back as a space, so two typed lines are one stored
    // line.
    QCOMPARE(lines, (Lines{"Deflection limit span/360."}));
    QVERIFY(dialogs.tasks.empty());
  }

  void cancellingTheCloseQuestionKeepsTheDialogAndNoDropsTheEdit() {
    LoadStdNotes();
    SetStdNote(-1, "Kept", TNoteText(Lines{"original"}));
    SaveStdNotes();
    kvtest::ScriptedDialogs dialogs;
    bool stayedOpen = false;
    WhenShown([&](TNoteEditDlg& dlg) {
      dlg.TabControl->setCurrentIndex(1);
      dlg.lbStdNoteTitles->setCurrentRow(0);
      dlg.memNoteText->setPlainText("changed");
      QVERIFY(dlg.btSave->isEnabled());
      // The answer is queued before the click, because the question is asked while the click is
      // still being handled.
      dialogs.Answer(mrCancel);
      dlg.btClose->click();
      // Noted here, since the dialog has closed by the time EditStdNotes returns.
      stayedOpen = dlg.isVisible();
      std::string title;
      Lines lines;
      GetStdNote(0, title, lines);
      QCOMPARE(lines, (Lines{"original"}));
      dialogs.Answer(mrNo);
      dlg.btClose->click();
    });
    EditStdNotes();
    QVERIFY(stayedOpen);
    QCOMPARE(dialogs.messages.size(), std::size_t{2});
    QCOMPARE(dialogs.messages[0].Msg, std::string("Save changes"));
    FreeStdNotesList();
    LoadStdNotes();
    QCOMPARE(StdNoteCount(), 1);
    const TCompoundStorage file = TCompoundStorage::Open(ConfigShared.StdNotesFileName);
    QCOMPARE(file.ReadStream("Titles"), std::string("Kept\r\n"));
    QCOMPARE(file.ReadStream("0"), std::string("original\r\n"));
  }

  // The order runs A B C, then A C B once C is moved up, then A C, then A alone. After B is
  // deleted from the last row the selection falls back to row 1, so the second delete takes C.
  void deletingAndMovingNotes() {
    for (const char* t : {"A", "B", "C"}) {
      SetStdNote(-1, t, TNoteText(Lines{t}));
    }
    kvtest::ScriptedDialogs dialogs;
    TNoteEditDlg dlg;
    dlg.RefreshTitles(2);
    QVERIFY(!dlg.btMoveDown->isEnabled());
    dlg.btMoveUp->click();
    QCOMPARE(dlg.lbStdNoteTitles->currentRow(), 1);
    QCOMPARE(StdNotesList().Notes[1].Title, std::string("C"));
    dlg.lbStdNoteTitles->setCurrentRow(2);
    dialogs.Answer(mrYes);
    dlg.btCut->click();
    QCOMPARE(dialogs.messages.back().Msg, std::string("DELETE \"B\" from library"));
    QCOMPARE(StdNoteCount(), 2);
    QCOMPARE(dlg.lbStdNoteTitles->currentRow(), 1);
    QCOMPARE(dlg.edNoteTitle->text(), QString("C"));
    dialogs.Answer(mrYes);
    dlg.btCut->click();
    QCOMPARE(StdNoteCount(), 1);
    QVERIFY(!dlg.btCut->isEnabled());
  }

  void aDamagedNotesFileIsNotEditedOrReplaced() {
    {
      std::ofstream out(ConfigShared.StdNotesFileName, std::ios::binary);
      out << "not a notes file";
    }
    kvtest::ScriptedDialogs dialogs;
    // No steps are queued: the call has to return by itself after its two messages, as an opened
    // dialog would wait here for input.
    EditStdNotes();
    QCOMPARE(dialogs.tasks.size(), std::size_t{2});
    QCOMPARE(dialogs.tasks[0].Title, std::string("File read error"));
    QCOMPARE(dialogs.tasks[1].Title, std::string("Editing Standard Notes not possible"));
    QCOMPARE(kvtest::ReadBytes(ConfigShared.StdNotesFileName), std::string("not a notes file"));
  }
};

QTEST_MAIN(LibraryDlgUiTest)
#include "LibraryDlgUiTest.moc"
