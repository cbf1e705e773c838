// The script editor on the offscreen platform: test runs, error positions, the changed state and
// the close question, routines, files.
#include "foundation/ui/FormFuncs.h"
#include "projects/StdNotes.h"
#include "script/ui/ScriptEditor.h"
#include "shell/ui/HXViewPane.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

// The meta-object compiler need not read these (nor can it, the C library's C++20 headers).
#ifndef Q_MOC_RUN
#include "foundation/StrUtils.h"

#include <clocale>
#include <cstdlib>
#endif

namespace {

// Clicks a button of the first visible dialog of type T once it is shown (Escape when the button
// is not there).
template <class T> void ClickWhenShown(const char* Button) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, Button] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        if (auto* b = t->template findChild<QPushButton*>(Button))
          b->click();
        else
          QTest::keyClick(t, Qt::Key_Escape);
        return;
      }
    }
  });
  timer->start();
}

// Once the editor is shown: types a line at its end, then presses its Close button and answers
// the close question with the button named.
void TypeThenClose(const QString& Text, const char* Answer) {
  QTimer::singleShot(50, [Text, Answer] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* editor = qobject_cast<TScriptEditor*>(w); editor && editor->isVisible()) {
        editor->Memo()->moveCursor(QTextCursor::End);
        editor->Memo()->insertPlainText(Text);
        ClickWhenShown<TConfirmDlg>(Answer);
        editor->CloseButton()->click();
        return;
      }
    }
  });
}

std::string ReadAll(const std::filesystem::path& File) {
  std::ifstream in(File, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes the process locale a comma-decimal one, as the windowing library does from the
// environment of a German desktop. Where the system has none installed, one is generated into a
// folder of the test's own. False when none can be had.
bool UseCommaDecimalLocale(const std::filesystem::path& Generated) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
    if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',')
      return true;
  const std::string make =
      "localedef -i de_DE -f UTF-8 '" + (Generated / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0)
    return false;
  ::setenv("LOCPATH", Generated.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
         std::localeconv()->decimal_point[0] == ',';
}

} // namespace

class ScriptEditorUiTest : public QObject {
  Q_OBJECT

private slots:
  void testRunShowsTheOutputAndChangesNothing() {
    kvtest::ScriptedDialogs dialogs;
    TScriptEditor editor;
    editor.Buffer = {"Output.Add('<e>Deflection ' + Format('%.2f', [12.5]));",
                     "WindowTitle := 'changed';"};
    editor.show();
    QVERIFY(editor.TestScript());
    QCOMPARE(editor.OutputPane()->TextLines(), (std::vector<std::string>{"<e>Deflection 12.50"}));
    QVERIFY(dialogs.tasks.empty());
    // A run is not an edit.
    QVERIFY(!editor.TextChanged());
    QVERIFY(!editor.OkButton()->isEnabled());
    QCOMPARE(editor.CloseButton()->text(), QString("Close"));
  }

  // A script computes the same numbers whatever locale the process runs under: its real
  // constants, StrToFloat, FloatToStr and Format read and write with the program's decimal
  // separator, never with the C library's. Under a comma-decimal locale 12.5 was read as 12.
  void scriptNumbersDoNotDependOnTheProcessLocale() {
    kvtest::TempDir dir;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!UseCommaDecimalLocale(dir.path()))
      QSKIP("No comma-decimal locale is installed and none can be generated (scripts/setup "
            "generates de_DE.UTF-8)");
    const char32_t separator = DecimalSeparator();
    struct Case {
      char32_t Separator; // the program's, from the system's settings
      std::vector<std::string> Output;
    };
    const Case cases[] = {
        {U'.', {"56.25", "5.625E+001", "56.250", "6.25", "1.23456789012346E+15"}},
        {U',', {"56,25", "5,625E+001", "56,250", "6,25", "1,23456789012346E+15"}},
    };
    for (const Case& c : cases) {
      SetDecimalSeparator(c.Separator);
      kvtest::ScriptedDialogs dialogs;
      TScriptEditor editor;
      editor.Buffer = {"var w, L, M: Double;",
                       "begin",
                       "  w := 12.5; L := 6; M := w*L*L/8;",
                       "  Output.Add(FloatToStr(M));",
                       "  Output.Add(Format('%.4e', [M]));",
                       "  Output.Add(FormatFloat('0.000', M));",
                       "  Output.Add(FloatToStr(StrToFloat(FloatToStr(M)) / 9));",
                       "  Output.Add(Format('%.2f', [1234567890123456.0]));",
                       "end."};
      editor.show();
      const bool ran = editor.TestScript();
      SetDecimalSeparator(separator);
      QVERIFY2(ran, dialogs.tasks.empty() ? "" : dialogs.tasks[0].Text.c_str());
      QCOMPARE(editor.ScriptOutput(), c.Output);
    }
    std::setlocale(LC_ALL, before.c_str());
  }

  void aFailurePutsTheCaretWhereItHappened() {
    struct Case {
      std::vector<std::string> Script;
      int Line;
    };
    const Case cases[] = {
        {{"var a: Integer;", "begin", "  a := 0;", "  a := 10 div a;", "end."}, 4}, // run time
        {{"begin", "  Output.Add('x')", "  Output.Add('y');", "end."}, 3},          // syntax
        {{"begin", "  while true do ;", "end."}, 2},                                // budget
        // The message itself holds the word "position" before the place is named.
        {{"begin", "  Output.Add('a');", "  Output.Add(position);", "end."}, 3},
    };
    for (const Case& c : cases) {
      kvtest::ScriptedDialogs dialogs;
      TScriptEditor editor;
      editor.Buffer = c.Script;
      editor.show();
      QVERIFY(!editor.TestScript());
      QCOMPARE(dialogs.tasks.size(), std::size_t{1});
      const std::string text = dialogs.tasks[0].Text;
      QCOMPARE(dialogs.tasks[0].Title, std::string("Script error"));
      QVERIFY2(text.rfind("Editor run error: ", 0) == 0, text.c_str());
      const int line = editor.Memo()->CaretLine();
      const int col = editor.Memo()->CaretColumn();
      QCOMPARE(line, c.Line);
      QVERIFY(col > 1);
      // The caret stands where the message says.
      const std::string place = " at position " + std::to_string(line) + "," + std::to_string(col);
      QVERIFY2(text.ends_with(place), text.c_str());
    }
  }

  // A run that lasts shows a window with "Stop" after half a second; pressing it ends the run
  // with a message that says so, and the editor is usable again.
  void aLongTestRunCanBeStopped() {
    kvtest::ScriptedDialogs dialogs;
    TScriptEditor editor;
    TScriptBudget budget;
    budget.MaxSteps = INT64_MAX / 2;
    budget.MaxMilliseconds = 600'000;
    editor.Engine().SetBudget(budget);
    editor.Buffer = {"begin", "  while True do ;", "end."};
    editor.show();
    bool stopShown = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != "ScriptRunProgress" || !modal->isVisible())
        return;
      if (auto* stop = modal->findChild<QPushButton*>("btStopScript")) {
        stopShown = true;
        poll.stop();
        QTest::mouseClick(stop, Qt::LeftButton);
      }
    });
    poll.start();
    QTest::mouseClick(editor.findChild<QPushButton*>("btTest"), Qt::LeftButton);
    QVERIFY(stopShown);
    QCOMPARE(dialogs.tasks.size(), std::size_t{1});
    const std::string text = dialogs.tasks[0].Text;
    QVERIFY2(text.rfind("Editor run error: Script stopped by the user at position 2,", 0) == 0,
             text.c_str());
    QCOMPARE(editor.Memo()->CaretLine(), 2);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The budget the test set is the engine's again, and a short script runs as before.
    QCOMPARE(editor.Engine().Budget().MaxMilliseconds, std::int64_t{600'000});
    editor.Memo()->setPlainText("Output.Add('again');");
    QVERIFY(editor.TestScript());
    QCOMPARE(editor.ScriptOutput(), (std::vector<std::string>{"again"}));
  }

  // A script that calls ShowMessage without end shows ten message boxes, then stops saying why.
  void messageBoxesOfARunAreCapped() {
    kvtest::ScriptedDialogs dialogs;
    TScriptEditor editor;
    editor.Buffer = {"var i: Integer;",
                     "while True do begin Inc(i); ShowMessage(IntToStr(i)); end;"};
    editor.show();
    QTest::mouseClick(editor.findChild<QPushButton*>("btTest"), Qt::LeftButton);
    QCOMPARE(dialogs.messages.size(), std::size_t{10});
    QCOMPARE(dialogs.messages.back().Msg, std::string("10"));
    QCOMPARE(dialogs.tasks.size(), std::size_t{1});
    QCOMPARE(dialogs.tasks[0].Text,
             std::string("Editor run error: Script stopped: it shows more than 10 messages at "
                         "position 2,29"));
  }

  void editingMarksTheScriptChangedAndListsItsRoutines() {
    TScriptEditor editor;
    editor.CoreCaption = "Editing Item 3 notes";
    editor.Buffer = {"begin", "end."};
    editor.show();
    QCOMPARE(editor.windowTitle(), QString("Editing Item 3 notes"));
    editor.Memo()->moveCursor(QTextCursor::Start);
    editor.Memo()->insertPlainText(
        "function Twice(x: Single): Single;\nbegin\nResult := 2 * x;\nend;\n"
        "procedure Show;\nbegin\nend;\n");
    QVERIFY(editor.TextChanged());
    QCOMPARE(editor.windowTitle(), QString("* Editing Item 3 notes"));
    QVERIFY(editor.OkButton()->isEnabled());
    QCOMPARE(editor.CloseButton()->text(), QString("Cancel"));
    const QTreeWidget* tree = editor.RoutineTree();
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QString("Show"));
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QString("Twice"));
  }

  void closingAfterChangesAsks() {
    const std::vector<std::string> original = {"Output.Add('a');"};
    struct Case {
      const char* Answer;
      int Result;
      bool Changed;
    };
    for (const Case c : {Case{"btAbandon", mrCancel, false}, Case{"btApply", mrOk, true}}) {
      std::vector<std::string> lines = original;
      TypeThenClose("\nOutput.Add('b');", c.Answer);
      QCOMPARE(EditScript(nullptr, "Item 1 notes", lines, whStlBeam, 1), c.Result);
      if (c.Changed)
        QCOMPARE(lines, (std::vector<std::string>{"Output.Add('a');", "Output.Add('b');"}));
      else
        QCOMPARE(lines, original);
    }
  }

  void savedScriptsKeepTheirBackupAndLoadBack() {
    kvtest::TempDir dir;
    const std::filesystem::path file = dir / "note.hxkpas";
    TScriptEditor editor;
    editor.Buffer = {"Output.Add('£1');", "// first"};
    editor.show();
    QVERIFY(editor.SaveScriptFile(file.string()));
    QCOMPARE(ReadAll(file), std::string("Output.Add('\xA3"
                                        "1');\r\n// first\r\n"));
    editor.Memo()->setPlainText("// second");
    QVERIFY(editor.SaveScriptFile(file.string()));
    QCOMPARE(ReadAll(dir / "note.~xkpas"), std::string("Output.Add('\xA3"
                                                       "1');\r\n// first\r\n"));
    QVERIFY(editor.LoadScriptFile((dir / "note.~xkpas").string()));
    QCOMPARE(editor.Memo()->toPlainText(), QString("Output.Add('£1');\n// first\n"));
    kvtest::ScriptedDialogs dialogs;
    QVERIFY(!editor.LoadScriptFile((dir / "missing.hxkpas").string()));
    QCOMPARE(dialogs.ModalCount(), std::size_t{1});
  }

  void libraryNotesReplaceOrExtendTheScript() {
    StdNotesList().Clear();
    SetStdNote(-1, "Deflection check", TNoteText({"// check", "Output.Add('OK');"}));
    TScriptEditor editor;
    editor.Buffer = {"Output.Add('first');"};
    editor.show();
    auto* notes = editor.findChild<QComboBox*>("acoStdNotes");
    QVERIFY(notes->isEnabled());
    QCOMPARE(notes->currentText(), QString("Deflection check"));
    QToolButton* add = nullptr;
    QToolButton* use = nullptr;
    for (QToolButton* b : editor.findChildren<QToolButton*>()) {
      if (b->text() == "Add this note")
        add = b;
      if (b->text() == "Use this note")
        use = b;
    }
    QVERIFY(add && use);
    add->click();
    QCOMPARE(editor.Memo()->toPlainText(),
             QString("Output.Add('first');\n// check\nOutput.Add('OK');"));
    QVERIFY(editor.TextChanged());
    use->click();
    QCOMPARE(editor.Memo()->toPlainText(), QString("// check\nOutput.Add('OK');"));
    StdNotesList().Clear();
  }
};

QTEST_MAIN(ScriptEditorUiTest)
#include "ScriptEditorUiTest.moc"
