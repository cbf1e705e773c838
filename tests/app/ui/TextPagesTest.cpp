// Text pages in the main window on the offscreen platform: the text editor on a project text and
// on a user text page (Apply shows the new text and writes a user file back, Undo drops what was
// typed), the commands of each kind's window, converting between the kinds, an HTML page in the
// HTML page window, and the editor as the modal editor of a note.
#include "app/ui/MainWindowHarness.h"
#include "core/InstallCore.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ItemManager.h"
#include "projects/TextPage.h"
#include "projects/ui/HTMLPageViewer.h"
#include "projects/ui/LibraryDlg.h"
#include "projects/ui/TextEditor.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"
#include "support/QtWhenShown.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <QCheckBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TextPagesTest : public QObject, private kvtest::MainWindowHarness {
  Q_OBJECT

private:
  std::string openName; // what the file dialogs answer
  std::string saveName;

  QWidget* WindowOf(TBaseItem* Item) const {
    QMdiSubWindow* sub = win->SubWindowWithTag(Item->WinNo());
    return sub ? sub->widget() : nullptr;
  }
  TViewer* ViewerOf(TBaseItem* Item) const { return qobject_cast<TViewer*>(WindowOf(Item)); }
  static QStringList Captions(const QMenu* Menu) {
    QStringList list;
    for (const QAction* a : Menu->actions())
      if (!a->isSeparator())
        list << a->text();
    return list;
  }
  static QString HintOf(const QMenu* Menu, const QString& Caption) {
    for (const QAction* a : Menu->actions())
      if (a->text() == Caption)
        return a->toolTip();
    return {};
  }
  static std::string Path(const std::filesystem::path& p) { return p.string(); }

private slots:
  void init() {
    Start("TKorvantis7TextPages");
    // The file dialogs answer as the test says (set after the core is installed, which installs
    // the program's own).
    TextPageDialogs.OpenTextFile = [this](const std::string&, const std::string&) {
      return openName;
    };
    TextPageDialogs.SaveTextFile = [this](const std::string&, const std::string&,
                                          const std::string&) { return saveName; };
  }

  void cleanup() {
    if (TTextEditor* editor = OpenTextEditor()) {
      editor->Revert();
      editor->close();
    }
    QCoreApplication::processEvents();
    Stop();
  }

  void projectTextIsEditedAppliedAndUndone() {
    auto* page = static_cast<TTextPage*>(win->AddItem(PTP));
    QVERIFY(page != nullptr);
    TTextEditor* editor = OpenTextEditor();
    QVERIFY(editor != nullptr && editor->isVisible());
    QCOMPARE(editor->windowTitle(), QString("ITEM 1 PROJECT TEXT"));
    QCOMPARE(editor->ItemId(), 1);
    QVERIFY(!editor->btApply->isEnabled());

    // Typing and Undo: the page keeps its (empty) text.
    editor->Memo1->setPlainText("thrown away");
    QVERIFY(editor->btUndo->isEnabled());
    QTest::mouseClick(editor->btUndo, Qt::LeftButton);
    QCOMPARE(editor->Memo1->toPlainText(), QString());
    QVERIFY(!editor->TextChanged());
    QVERIFY(page->CoreText.empty() || page->CoreText == TStrings{""});

    // Apply: trailing blanks and empty lines go; the sheet shows the linked paragraph.
    editor->Memo1->setPlainText("First line  \nsecond\n\n\n");
    editor->cbMergeLines->click();
    QTest::mouseClick(editor->btApply, Qt::LeftButton);
    QCOMPARE(page->CoreText, (TStrings{"First line", "second"}));
    QVERIFY(page->LinkLines);
    QVERIFY(!editor->btApply->isEnabled());
    TViewer* viewer = ViewerOf(page);
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->Lines(), (TStrings{"<@>First line second"}));
    QVERIFY(win->Modified());

    // Undo after more typing brings back the applied text, not the typed one.
    editor->Memo1->setPlainText("changed again");
    QTest::mouseClick(editor->btUndo, Qt::LeftButton);
    QCOMPARE(editor->Memo1->toPlainText(), QString("First line\nsecond"));
    QCOMPARE(viewer->Lines(), (TStrings{"<@>First line second"}));

    // The window's commands for a project text.
    QCOMPARE(Captions(viewer->View1()).filter("Export").size(), 1);
    QVERIFY(Captions(viewer->View1()).contains("&Edit ..."));
    QVERIFY(Captions(viewer->Popup1()).contains("Export to text file"));
    QVERIFY(!Captions(viewer->View1()).contains("Load new text file ..."));
  }

  void movingToAnotherPageAsksAboutPendingChanges() {
    auto* first = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    auto* second = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    first->CoreText = {"one"};
    second->CoreText = {"two"};
    EditTextPage("", first->Id(), win.get());
    TTextEditor* editor = OpenTextEditor();
    QVERIFY(editor != nullptr);
    editor->Memo1->setPlainText("typed");
    QCOMPARE(editor->wmGetCanClose(), 0);
    dialogs->Answer(mrNo);
    EditTextPage("", second->Id(), win.get());
    QCOMPARE(OpenTextEditor(), editor); // one editor, moved
    QCOMPARE(dialogs->tasks.back().Title, std::string("Save changes?"));
    QCOMPARE(first->CoreText, TStrings{"one"});
    QCOMPARE(editor->Memo1->toPlainText(), QString("two"));

    editor->Memo1->setPlainText("typed");
    dialogs->Answer(mrYes);
    EditTextPage("", first->Id(), win.get());
    QCOMPARE(second->CoreText, TStrings{"typed"});
    QCOMPARE(editor->Memo1->toPlainText(), QString("one"));
  }

  void userTextPageFileIsEditedSavedConvertedAndReloaded() {
    const auto file = dir->path() / "page.txt";
    kvtest::WriteBytes(file, "line one\r\nline two\r\n");
    openName = Path(file);
    auto* page = static_cast<TTextPage*>(win->AddItem(UTP));
    QVERIFY(page != nullptr);
    QCOMPARE(page->SourceFile, Path(file));
    TTextEditor* editor = OpenTextEditor();
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->windowTitle().toStdString(), "EDITING USER TEXT PAGE FILE " + Path(file));
    QCOMPARE(editor->Memo1->toPlainText(), QString("line one\nline two"));

    // Apply writes the file back and keeps its old contents as the backup.
    editor->Memo1->setPlainText("edited\nin place");
    QTest::mouseClick(editor->btApply, Qt::LeftButton);
    QCOMPARE(kvtest::ReadBytes(file), std::string("edited\r\nin place\r\n"));
    QCOMPARE(kvtest::ReadBytes(dir->path() / "page.~xt"), std::string("line one\r\nline two\r\n"));
    TViewer* viewer = ViewerOf(page);
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->Lines(), (TStrings{"edited", "in place"}));
    QCOMPARE(viewer->Content, vcUTP);
    for (const char* c : {"Convert to project text", "Save text as ...", "Load new text file ..."})
      QVERIFY2(Captions(viewer->View1()).contains(c), c);
    QCOMPARE(HintOf(viewer->View1(), "Save text as ...").toStdString(),
             "Current file " + Path(file));
    QCOMPARE(HintOf(viewer->View1(), "Convert to project text").toStdString(),
             "Current source " + Path(file));
    editor->close();

    // To a project text: the text moves into the project.
    dialogs->Answer(mrYes);
    page->Convert();
    QCOMPARE(page->What(), PTP);
    QVERIFY(page->SourceFile.empty());
    QCOMPARE(ViewerOf(page)->Content, vcPrjText);
    QVERIFY(Captions(ViewerOf(page)->View1()).contains("Export to text file ..."));

    // Back to a user page: the text goes to a new file.
    saveName = Path(dir->path() / "exported");
    dialogs->Answer(mrYes);
    page->Convert();
    QCOMPARE(page->What(), UTP);
    QCOMPARE(page->SourceFile, Path(dir->path() / "exported.txt"));
    QCOMPARE(kvtest::ReadBytes(dir->path() / "exported.txt"),
             std::string("edited\r\nin place\r\n"));

    // The project names the file; reopened, the page reads it again.
    kvtest::WriteBytes(dir->path() / "exported.txt", "changed outside\r\n");
    const auto project = dir->path() / "text.kvw";
    QVERIFY(ProjectItems().SaveFile(project));
    QCoreApplication::processEvents(); // the posted "project modified" first
    win->SetModified(false);
    win->CloseAllItemWindows();
    QVERIFY(win->OpenFile(Path(project)));
    auto* reread = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(0));
    QVERIFY(reread != nullptr);
    QCOMPARE(reread->What(), UTP);
    QCOMPARE(reread->CoreText, TStrings{"changed outside"});
  }

  void htmlTextIsShownInTheHtmlPageWindow() {
    auto* page = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    page->CoreText = {"<HTML><body><p>Hello <b>there</b></p>", "</body></html>"};
    page->Disp(true);
    auto* html = qobject_cast<THTMLPageViewer*>(WindowOf(page));
    QVERIFY(html != nullptr);
    QVERIFY(html->SrcText.find("Hello <b>there</b>") != std::string::npos);
    QCOMPARE(html->windowTitle(), QString("1: PROJECT TEXT"));
    QCOMPARE(html->AssocObj, static_cast<TBaseItem*>(page));
    // Back to plain text: the output window takes its place.
    page->CoreText = {"plain"};
    page->Disp(true);
    QVERIFY(ViewerOf(page) != nullptr);
  }

  void noteEditorHandsTheTextBackOrAbandonsIt() {
    TStrings lines{"note line"};
    kvtest::WhenShown<TTextEditor>([](TTextEditor* e) {
      QCOMPARE(e->windowTitle(), QString("Editing Standard note A"));
      QCOMPARE(e->btApply->text(), QString("OK"));
      QVERIFY(!e->cbMergeLines->isEnabled());
      e->Memo1->setPlainText("edited note\n\n");
      kvtest::WhenShown<TConfirmDlg>([](TConfirmDlg* c) { c->btAbandon->click(); });
      e->btClose->click();
    });
    QVERIFY(!EditNoteText(win.get(), "Standard note A", lines));
    QCOMPARE(lines, TStrings{"note line"});

    kvtest::WhenShown<TTextEditor>([](TTextEditor* e) {
      e->Memo1->setPlainText("edited note  \n\n");
      e->btApply->click();
    });
    QVERIFY(EditNoteText(win.get(), "Standard note A", lines));
    QCOMPARE(lines, TStrings{"edited note"});

    // Close after changes, and Apply in the question: the changes are kept.
    kvtest::WhenShown<TTextEditor>([](TTextEditor* e) {
      e->Memo1->setPlainText("kept");
      kvtest::WhenShown<TConfirmDlg>([](TConfirmDlg* c) { c->btApply->click(); });
      e->btClose->click();
    });
    QVERIFY(EditNoteText(win.get(), "Standard note A", lines));
    QCOMPARE(lines, TStrings{"kept"});
  }
};

QTEST_MAIN(TextPagesTest)
#include "TextPagesTest.moc"
