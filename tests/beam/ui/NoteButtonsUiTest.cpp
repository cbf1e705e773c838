// The notes of every item editor page over the demonstration project: the standard-note box with
// "Use this note" and "Add this note", the large editor, the bearing rule that details written
// for an end without a bearing make it user defined, and the memos' popup menu.
#include "UiTestSupport.h"
#include "beam/ui/BeamBearingPage.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/BeamSteelPage.h"
#include "beam/ui/BeamTimberPage.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "design/Bearings.h"
#include "projects/StdNotes.h"
#include "projects/ui/LibraryDlg.h"
#include "projects/ui/NoteButtons.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

constexpr int SteelBeam = 3;
constexpr int TimberBeam = 4;

template <class T> T* Child(QWidget* In, const QString& Name) {
  T* c = In->findChild<T*>(Name);
  if (c == nullptr)
    qFatal("no control %s", qPrintable(Name));
  return c;
}

// One notes memo of an editor: how to make the window that holds it and its controls' names.
struct TNotesCase {
  const char* Page;
  std::function<QWidget*()> Make;
  QString Memo, Box, Use, Add, Editor;
  bool ListsScripts;
  QString EditorCaption;
};

// A beam editor page inside a window titled as the editor would be.
QWidget* InWindow(QWidget* Page, const QString& Title) {
  auto* window = new QWidget;
  window->setWindowTitle(Title);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(Page);
  return window;
}

std::vector<TNotesCase> NotesCases() {
  std::vector<TNotesCase> cases = {
      {"loads", [] { return InWindow(new TBeamLoadsPage, "ITEM 1: BEAM LOADING"); }, "memLoadNotes",
       "acoLoadStdNotes", "btUseNote", "btAddNote", "btEditor", true, "Item 0 beam load notes"},
      {"steel", [] { return InWindow(new TBeamSteelPage, "ITEM 3: STEEL DESIGN PARAMETERS"); },
       "memStlNotes", "acoStlStdNotes", "btStlUseNote", "btStlAddNote", "btStlEditor", false,
       "ITEM 3: STEEL DESIGN PARAMETERS notes"},
      {"timber", [] { return InWindow(new TBeamTimberPage, "ITEM 4: TIMBER DESIGN PARAMETERS"); },
       "memTimNotes", "acoTimStdNotes", "btTimUseNote", "btTimAddNote", "btTimEditor", false,
       "ITEM 4: TIMBER DESIGN PARAMETERS notes"},
      {"column", [] { return new TKVHLStanchEditDlg; }, "Memo1", "coStdNotes", "sbUseNote",
       "sbAddNote", "sbFullEdit", false, "COLUMN notes"},
      {"post", [] { return new TKVPostEditDlg; }, "meNotes", "coStdNotes", "sbUseNote", "sbAddNote",
       "sbFullEdit", false, "TIMBER POST/STUD notes"},
  };
  for (const bool timber : {false, true})
    for (const int end : {1, 2}) {
      const QString m = timber ? "Tim" : "Stl";
      const QString n = QString::number(end);
      cases.push_back({timber ? "timber bearing" : "steel bearing",
                       [timber] { return InWindow(new TBeamBearingPage(timber), "ITEM 5"); },
                       "mem" + m + "BearDetails" + n, "aco" + m + "BearStdNotes" + n,
                       "bt" + m + "BearUseNote" + n, "bt" + m + "BearAddNote" + n,
                       "bt" + m + "BearEditor" + n, false, "ITEM 5 notes"});
    }
  return cases;
}

void PutLibrary() {
  StdNotesList().Notes.push_back({"Calc script", TNoteText({"Output.Add('Hi');"})});
  StdNotesList().Notes.push_back({"Site note", TNoteText({"Alpha", "Beta"})});
}

// The large editor stand-in: records its caption and hands back what it is told.
struct TFakeEditor {
  QStringList Captions;
  std::vector<std::string> Result;
  bool Accept = true;
  void Install() {
    SetNoteTextEditor([this](QWidget*, const std::string& Caption, std::vector<std::string>& L) {
      Captions << QString::fromStdString(Caption);
      if (Accept)
        L = Result;
      return Accept;
    });
  }
};

} // namespace

class NoteButtonsUiTest : public QObject {
  Q_OBJECT

  std::unique_ptr<beamui::DemoProject> project;
  TFakeEditor editor;

private slots:
  void init() {
    project = std::make_unique<beamui::DemoProject>();
    QVERIFY(project->loaded);
    StdNotesList().Clear();
    editor = TFakeEditor{};
    editor.Install();
  }
  void cleanup() {
    SetNoteTextEditor(nullptr);
    StdNotesList().Clear();
    project.reset();
  }

  void withoutLibraryNotesEveryNoteBoxIsDisabled() {
    for (const TNotesCase& c : NotesCases()) {
      std::unique_ptr<QWidget> w(c.Make());
      const QString at = QString(c.Page) + " " + c.Box;
      QVERIFY2(!Child<QComboBox>(w.get(), c.Box)->isEnabled(), qPrintable(at));
      QVERIFY2(!Child<QPushButton>(w.get(), c.Use)->isEnabled(), qPrintable(at));
      QVERIFY2(!Child<QPushButton>(w.get(), c.Add)->isEnabled(), qPrintable(at));
      QVERIFY2(Child<QPushButton>(w.get(), c.Editor)->isEnabled(), qPrintable(at));
    }
  }

  // Use replaces the memo, Add appends to it, and the large editor's accepted result comes back
  // while a cancelled one changes nothing; only the loads notes list script notes.
  void everyNotesMemoTakesLibraryNotesAndTheLargeEditorsResult() {
    PutLibrary();
    for (const TNotesCase& c : NotesCases()) {
      std::unique_ptr<QWidget> w(c.Make());
      const QString at = QString(c.Page) + " " + c.Memo;
      auto* memo = Child<QPlainTextEdit>(w.get(), c.Memo);
      auto* box = Child<QComboBox>(w.get(), c.Box);
      QVERIFY2(box->isEnabled(), qPrintable(at));
      QCOMPARE(box->count(), c.ListsScripts ? 2 : 1);
      QCOMPARE(box->findText("Calc script") >= 0, c.ListsScripts);
      box->setCurrentIndex(box->findText("Site note"));

      memo->setPlainText("Old line");
      Child<QPushButton>(w.get(), c.Use)->click();
      QCOMPARE(memo->toPlainText(), QString("Alpha\nBeta"));
      memo->setPlainText("Old line");
      Child<QPushButton>(w.get(), c.Add)->click();
      QCOMPARE(memo->toPlainText(), QString("Old line\nAlpha\nBeta"));

      editor.Result = {"Edited", "", "Twice"};
      editor.Accept = true;
      Child<QPushButton>(w.get(), c.Editor)->click();
      QCOMPARE(memo->toPlainText(), QString("Edited\n\nTwice"));
      QCOMPARE(editor.Captions.back(), c.EditorCaption);
      editor.Accept = false;
      Child<QPushButton>(w.get(), c.Editor)->click();
      QCOMPARE(memo->toPlainText(), QString("Edited\n\nTwice"));
    }
  }

  // The notes reach the item: a note taken on the steel page is stored by the page.
  void aTakenNoteIsStoredWithTheSteelSettings() {
    PutLibrary();
    TBeamSteelPage page;
    page.Gather(SteelBeam);
    QSignalSpy changed(&page, &TBeamEditPage::Changed);
    Child<QPushButton>(&page, "btStlUseNote")->click();
    QVERIFY(changed.count() > 0);
    page.Scatter(SteelBeam);
    page.Gather(SteelBeam);
    QCOMPARE(Child<QPlainTextEdit>(&page, "memStlNotes")->toPlainText(), QString("Alpha\nBeta"));
  }

  // An end without a bearing has its details and note buttons off, the large editor on; details
  // written there make the end user defined, an empty result leaves it without a bearing.
  void largeEditorDetailsMakeAnEndWithoutABearingUserDefined() {
    PutLibrary();
    for (const bool timber : {false, true}) {
      const int id = timber ? TimberBeam : SteelBeam;
      const QString m = timber ? "Tim" : "Stl";
      TBearingData& data =
          reinterpret_cast<TBearings*>(
              SendToMainWindow(timber ? WM_GETTIMBEAMBEARINGS : WM_GETSTLBEAMBEARINGS, id, 0))
              ->Data;
      data.BTyp[1] = btNone;
      data.Details[1].clear();
      std::unique_ptr<QWidget> w(InWindow(new TBeamBearingPage(timber), "ITEM"));
      auto* page = w->findChild<TBeamBearingPage*>();
      page->Gather(id);
      QVERIFY(Child<QRadioButton>(w.get(), "rb" + m + "BearNone1")->isChecked());
      QVERIFY(!Child<QPlainTextEdit>(w.get(), "mem" + m + "BearDetails1")->isEnabled());
      QVERIFY(!Child<QPushButton>(w.get(), "bt" + m + "BearUseNote1")->isEnabled());
      auto* large = Child<QPushButton>(w.get(), "bt" + m + "BearEditor1");

      editor.Result = {};
      large->click();
      QCOMPARE(page->BearTypeOfEnd(1), static_cast<int>(btNone));

      QSignalSpy changed(page, &TBeamEditPage::Changed);
      editor.Result = {"Bears on timber wall plate"};
      large->click();
      QCOMPARE(page->BearTypeOfEnd(1), static_cast<int>(btUserDefined));
      QVERIFY(Child<QPlainTextEdit>(w.get(), "mem" + m + "BearDetails1")->isEnabled());
      QVERIFY(Child<QPushButton>(w.get(), "bt" + m + "BearUseNote1")->isEnabled());
      QVERIFY(changed.count() > 0);
      page->Scatter(id);
      QCOMPARE(static_cast<int>(data.BTyp[1]), static_cast<int>(btUserDefined));
      QCOMPARE(data.Details[1], std::vector<std::string>{"Bears on timber wall plate"});

      // Choosing "None" again turns the large editor off with the details.
      Child<QRadioButton>(w.get(), "rb" + m + "BearNone1")->click();
      QVERIFY(!large->isEnabled());
    }
  }

  // Cut and Copy follow the focused memo's selection, Paste the clipboard; with the focus outside
  // a memo the commands do nothing.
  void memoPopupFollowsTheActiveMemoAndTheClipboard() {
    TBeamSteelPage page;
    auto* other = new QLineEdit(&page);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto* memo = Child<QPlainTextEdit>(&page, "memStlNotes");
    auto* menu = memo->findChild<TMemoPopup*>();
    QVERIFY(menu != nullptr);
    QCOMPARE(memo->contextMenuPolicy(), Qt::CustomContextMenu);
    memo->setPlainText("Bolts M20 grade 8.8");
    memo->setFocus();
    QApplication::clipboard()->clear();

    menu->UpdateCommands();
    QVERIFY(!menu->acCut->isEnabled());
    QVERIFY(!menu->acCopy->isEnabled());
    QVERIFY(!menu->acPaste->isEnabled());
    menu->acSelectAll->trigger();
    menu->UpdateCommands();
    QVERIFY(menu->acCut->isEnabled());
    QVERIFY(menu->acCopy->isEnabled());
    menu->acCopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("Bolts M20 grade 8.8"));
    menu->UpdateCommands();
    QVERIFY(menu->acPaste->isEnabled());
    menu->acCut->trigger();
    QCOMPARE(memo->toPlainText(), QString());
    menu->acPaste->trigger();
    menu->acPaste->trigger();
    QCOMPARE(memo->toPlainText(), QString("Bolts M20 grade 8.8Bolts M20 grade 8.8"));

    memo->selectAll();
    other->setFocus();
    QCOMPARE(TMemoPopup::ActiveMemo(), nullptr);
    menu->UpdateCommands();
    QVERIFY(!menu->acCut->isEnabled());
    menu->acPaste->trigger();
    QCOMPARE(memo->toPlainText(), QString("Bolts M20 grade 8.8Bolts M20 grade 8.8"));
    QCOMPARE(other->text(), QString());
  }
};

QTEST_MAIN(NoteButtonsUiTest)
#include "NoteButtonsUiTest.moc"
