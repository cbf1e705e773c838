// One job typed with the keys into the beam editor under the C, de_DE and fr_FR locales, with "."
// and with "," as the decimal point: applied, saved, closed and opened again, the project file
// holds what was designed, byte for byte as under C, and every item's sheet shows the same numbers
// in the locale's own format only. New items of every beam kind are applied untouched and saved
// under de_DE: the program's own default texts are saved as they are.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/BeamLoadList.h"
#include "beam/ui/BeamEditFixture.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/KVBeamEdit.h"
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "support/SessionLocale.h"
#include "support/SheetNumberForms.h"
#include "support/TestData.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keys pressed one at a time into whatever has the focus, as the user types them.
using beamedittest::Type;

void TypeInto(QWidget* Field, const QString& Keys) {
  QApplication::setActiveWindow(Field->window());
  Field->setFocus(Qt::MouseFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(Field))
    line->selectAll();
  if (auto* box = qobject_cast<QComboBox*>(Field); box && box->lineEdit())
    box->lineEdit()->selectAll();
  Type(Keys);
}

// The bytes of the project file's item data, but for the items' unique ids (numbered on from the
// items of the jobs before in this process): the header holds the dates of saving, and the list
// of items before the data is a comment of the items' captions as the screen shows them.
std::string ItemBlocks(const fs::path& File) {
  const std::string bytes = kvtest::ReadBytes(File);
  std::string items = bytes.substr(std::min(bytes.find("{ITEM DATA"), bytes.size()));
  for (std::size_t at = items.find("[Unique ID]="); at != std::string::npos;
       at = items.find("[Unique ID]=", at + 1)) {
    const std::size_t end = items.find_first_of("\r\n", at);
    items.replace(at, end - at, "[Unique ID]=");
  }
  return items;
}

struct TJob {
  std::string File;                // the items' part of the saved file
  std::vector<TStrings> Sheets;    // every item's printed lines, as reopened
  std::vector<std::string> Faults; // what went wrong on the way
};

} // namespace

class LocaleTypingTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  kvtest::StartLocale fStart;

  TKVBeamEditDlg* Editor() {
    return qobject_cast<TKVBeamEditDlg*>(
        reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETBEAMEDITDLG, 0, 0)));
  }

  // The editor of a new beam of Kind, made the active window.
  TKVBeamEditDlg* NewBeam(TItemTypes Kind) {
    TBaseItem* item = Win().AddItem(Kind);
    if (item == nullptr)
      return nullptr;
    kvtest::Settle();
    if (Editor() == nullptr || Editor()->ItemId() != item->Id()) {
      item->Edit();
      kvtest::Settle();
    }
    TKVBeamEditDlg* dlg = Editor();
    if (dlg != nullptr) {
      QApplication::setActiveWindow(dlg);
      kvtest::Settle();
    }
    return dlg;
  }

  // The tab of the editor whose caption is Caption, clicked.
  static void ClickTab(TKVBeamEditDlg* Dlg, const QString& Caption) {
    for (int i = 0; i < Dlg->TabsTop->count(); ++i)
      if (Dlg->TabsTop->tabText(i) == Caption) {
        QTest::mouseClick(Dlg->TabsTop, Qt::LeftButton, {}, Dlg->TabsTop->tabRect(i).center());
        kvtest::Settle();
        return;
      }
    QFAIL(qPrintable("no tab " + Caption));
  }

  // Apply clicked; a page it did not apply is told in Job (and let go, so that closing asks
  // nothing).
  void Apply(TKVBeamEditDlg* Dlg, TJob& Job) {
    QTest::mouseClick(Dlg->btApply, Qt::LeftButton);
    kvtest::Settle();
    for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
      if (Dlg->Changed(static_cast<TKVBeamEditDlg::TGroup>(g))) {
        Job.Faults.push_back(
            "page " + std::to_string(g) + " not applied" +
            (dialogs->messages.empty() ? std::string() : ": " + dialogs->messages.back().Msg));
        Dlg->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
      }
  }

  // Cell Col of row Row of the load grid: clicked, opened with F2, its text selected and typed
  // over, then Enter.
  static void TypeCell(TBeamLoadsPage* Page, int Row, int Col, const QString& Keys) {
    QTableWidget* grid = Page->Grid1;
    QApplication::setActiveWindow(grid->window());
    const QRect cell = grid->visualRect(grid->model()->index(Row - 1, Col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(grid, Qt::Key_F2);
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    Type(Keys + "\n");
  }

  // Row Row of the load grid: its type cell clicked, then the keys.
  static void TypeLoadRow(TBeamLoadsPage* Page, int Row, const QString& Keys) {
    QTableWidget* grid = Page->Grid1;
    QApplication::setActiveWindow(grid->window());
    const QRect cell = grid->visualRect(grid->model()->index(Row - 1, lgType));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Type(Keys);
  }

  // The job under locale Name: a beam with loads, a timber beam, and new items of the beam kinds
  // applied untouched; with Steel, the first beam is a steel beam with an effective length and a
  // deflection limit typed, and the new items include the steel kinds. Point: the decimal point
  // typed in the fields marked "{p}"; Other: the one typed in the fields marked "{q}" (under C
  // both are ".").
  TJob Run(const char* Name, const QString& Point, const QString& Other, bool Steel) {
    TJob job;
    const auto texts = [&](QString s) { return s.replace("{p}", Point).replace("{q}", Other); };
    Start({}, [Name] { kvtest::UseSessionLocale(Name); });
    // A correction asked for is cancelled (and told below): the job goes on without it.
    for (int i = 0; i < 200; ++i)
      dialogs->CancelCorrection();
    dialogs->tasks.clear(); // the start-up's own notes (a steel data file not in the sandbox)

    // A beam: span and three loads; a steel one also an effective length and a deflection limit.
    TKVBeamEditDlg* dlg = NewBeam(Steel ? whStlBeam : whLdOnlyBeam);
    if (dlg == nullptr) {
      job.Faults.push_back("no editor for a beam");
      return job;
    }
    TypeInto(dlg->Page0->edSpan, texts("5{p}5"));
    TypeLoadRow(dlg->Page0, 1, texts("UDFloor\t1{p}3\n"));
    TypeLoadRow(dlg->Page0, 2, texts("PLWall\t2{q}5\n"));
    TypeCell(dlg->Page0, 2, lgStart, texts("L/5{p}5"));
    TypeLoadRow(dlg->Page0, 3, texts("RDStrip\t-1{q}2\n"));
    TypeCell(dlg->Page0, 3, lgStart, texts("0{p}75"));
    TypeCell(dlg->Page0, 3, lgEnd, texts("L-1{q}5"));
    Apply(dlg, job);
    if (Steel) {
      ClickTab(dlg, "Steel");
      TypeInto(dlg->findChild<QLineEdit*>("aseStlSpanEffL"), texts("0{q}85L"));
      TypeInto(dlg->findChild<QComboBox*>("coStlSpanMaxDef"), texts("L/250{p}5"));
      Apply(dlg, job);
    }
    dlg->close();
    kvtest::Settle();

    // A timber beam: its span and load, and a deflection limit.
    dlg = NewBeam(whTimBeam);
    if (dlg == nullptr) {
      job.Faults.push_back("no editor for a timber beam");
      return job;
    }
    TypeInto(dlg->Page0->edSpan, texts("3{q}6"));
    TypeLoadRow(dlg->Page0, 1, texts("UDJoists\t0{p}95\n"));
    Apply(dlg, job);
    ClickTab(dlg, "Timber");
    // The page's fixed factors are numbers on screen like any other.
    if (auto* k3 = dlg->findChild<QRadioButton*>("rbTimK31");
        k3 == nullptr || k3->text() != "1" + QLocale().decimalPoint() + "25 (medium term)")
      job.Faults.push_back("the K3 factors are not shown in the screen's form");
    TypeInto(dlg->findChild<QComboBox*>("coTimMaxDefSpan"), texts("0{q}0025L"));
    Apply(dlg, job);
    dlg->close();
    kvtest::Settle();

    // New items of every beam kind, each page applied as the program filled it.
    const std::vector<TItemTypes> kinds =
        Steel ? std::vector{whStlBeam, whStlTimBeam} : std::vector{whLdOnlyBeam, whTimBeam};
    for (TItemTypes kind : kinds) {
      dlg = NewBeam(kind);
      if (dlg == nullptr) {
        job.Faults.push_back("no editor for a new beam");
        return job;
      }
      TypeInto(dlg->Page0->edSpan, "4");
      TypeLoadRow(dlg->Page0, 1, "UDLoad\t2\n");
      Apply(dlg, job);
      for (int i = 1; i < dlg->TabsTop->count(); ++i) {
        QTest::mouseClick(dlg->TabsTop, Qt::LeftButton, {}, dlg->TabsTop->tabRect(i).center());
        kvtest::Settle();
        dlg->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(dlg->ActivePage()), true);
        Apply(dlg, job);
      }
      dlg->close();
      kvtest::Settle();
    }

    const fs::path file = dir->path() / "typed.kvw";
    if (!ProjectItems().SaveFile(file))
      job.Faults.push_back("not saved");
    Win().SetModified(false);
    Win().CloseAllItemWindows();
    ProjectItems().ZapItems();
    QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
    Win().OpenFile(file.string());
    kvtest::Settle();
    QuerySaveChangesHook = nullptr;
    job.File = ItemBlocks(file);
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem& item = *ProjectItems().ItemAt(i);
      job.Sheets.push_back(item.GetPrintLines(item.DefPrint()));
    }
    for (const auto& c : dialogs->corrections)
      job.Faults.push_back("correction asked: " + c.Message + " for " + c.Expr);
    for (const auto& m : dialogs->messages)
      job.Faults.push_back("message: " + m.Msg);
    for (const auto& t : dialogs->tasks)
      job.Faults.push_back("task: " + t.Title + ": " + t.Text);
    return job;
  }

  void Finish() {
    Stop();
    fStart.Restore();
  }

  // The file the job under Name saved against the job under C's: "" when they are the same byte
  // for byte, else both.
  static std::string FileDifference(const TJob& Under, const TJob& C, const char* Name) {
    if (Under.File == C.File)
      return "";
    return std::string(Name) + " saved another file:\n" + Under.File + "\n  as under C:\n" + C.File;
  }

  // The job under Name reopened against the job under C: nothing told on the way, and the same
  // sheets once the locale's number format is read as C's, with no "." number among "," ones.
  // "" when they agree, else the first difference.
  static std::string SheetDifference(const TJob& Under, const TJob& C, const char* Name) {
    const std::string name(Name);
    if (!Under.Faults.empty())
      return name + ": " + Under.Faults.front();
    const QLocale locale(QString(Name).left(5));
    const std::string decimal = locale.decimalPoint().toStdString();
    const std::string group = locale.groupSeparator().toStdString();
    if (Under.Sheets.size() != C.Sheets.size())
      return name + ": another number of items";
    for (std::size_t item = 0; item < C.Sheets.size(); ++item) {
      const std::string which = name + " item " + std::to_string(item + 1) + ": ";
      if (Under.Sheets[item].size() != C.Sheets[item].size())
        return which + "another number of sheet lines";
      if (const std::string point = kvtest::PointBesideComma(Under.Sheets[item], decimal, group);
          !point.empty())
        return which + "a \".\" decimal point among \"" + decimal + "\" ones: " + point;
      for (std::size_t i = 0; i < C.Sheets[item].size(); ++i) {
        const std::string line = kvtest::AsUnderC(Under.Sheets[item][i], decimal, group);
        const std::string plain = kvtest::AsUnderC(C.Sheets[item][i], ".", ",");
        if (line != plain)
          return which + Under.Sheets[item][i] + "\n  not as under C:\n" + C.Sheets[item][i];
      }
    }
    return "";
  }

private slots:
  void initTestCase() { fStart = kvtest::StartLocale(); }

  // Typed under C, under de_DE ("." groups thousands) and under fr_FR (a narrow no-break space
  // groups them), with "." in some fields and "," in others: one file and one set of sheets.
  void aJobTypedUnderEveryLocaleIsSavedAndShownAlike() { Compare(false); }

  // The same with a steel beam's lengths typed and new steel items applied as filled.
  void aSteelJobTypedUnderEveryLocaleIsSavedAndShownAlike() { Compare(true); }

  void cleanup() { Finish(); }

private:
  void Compare(bool Steel) {
    if (const char* name = kvtest::MissingCommaLocale())
      QSKIP(qPrintable(QString("no locale ") + name + " (scripts/setup makes it)"));
    const TJob c = Run("C", ".", ".", Steel);
    Finish();
    QVERIFY2(c.Faults.empty(), c.Faults.empty() ? "" : c.Faults.front().c_str());
    // What the C job saved is what was typed and the program's own defaults, as designed.
    std::vector<const char*> saved = {"[span]=5.500", "[load]=1.3",  "[load]=2.5",
                                      "=L/5.5",       "[load]=-1.2", "=0.75",
                                      "=L-1.5",       "=0.0025L",    "=0.003L"};
    if (Steel)
      saved.insert(saved.end(), {"=0.85L", "=L/250.5"});
    for (const char* line : saved)
      QVERIFY2(c.File.find(line) != std::string::npos,
               (std::string(line) + " not saved in:\n" + c.File).c_str());

    const TJob de = Run("de_DE.UTF-8", ",", ".", Steel);
    Finish();
    const TJob fr = Run("fr_FR.UTF-8", ".", ",", Steel);
    Finish();
    for (const auto& [job, name] : {std::pair{&de, "de_DE.UTF-8"}, std::pair{&fr, "fr_FR.UTF-8"}}) {
      const std::string file = FileDifference(*job, c, name);
      QVERIFY2(file.empty(), file.c_str());
    }
    // Read back and printed, the job must show what it showed under C, every number in the
    // locale's own form.
    for (const auto& [job, name] : {std::pair{&de, "de_DE.UTF-8"}, std::pair{&fr, "fr_FR.UTF-8"}}) {
      const std::string sheets = SheetDifference(*job, c, name);
      QVERIFY2(sheets.empty(), sheets.c_str());
    }
  }
};

QTEST_MAIN(LocaleTypingTest)
#include "LocaleTypingTest.moc"
