// The steel column and timber post editors of the running program, on the demonstration project,
// under the C, German and French locales: numbers typed with "." or the screen's separator are
// held in the project file's form and shown with the screen's separator; a text that cannot be read
// is named as typed; the result panel says what the design says; Esc asks as Close does; the
// bring-forward dialog of a column asks no position. A new column and a new post made with the
// program's shortcuts and applied with their defaults are saved under every locale as under C.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "SavedAndReopened.h"
#include "columns/BaseColumn.h"
#include "columns/ColumnLoads.h"
#include "columns/DataSteelCol.h"
#include "columns/DataTimPost.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "shell/KVMessages.h"
#include "support/QtWhenShown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

enum { cPos = 1, cDur = 2, cDesc = 3, cLoad = 4, cOffset = 5 };

constexpr int ColumnC1 = 7;
constexpr int PostP1 = 8;

// The editor of item Id, opened by the item's Edit and made the active window.
QDialog* EditItem(int Id) {
  ItemId(Id)->Edit();
  kvtest::Settle();
  auto* d = qobject_cast<QDialog*>(reinterpret_cast<QWidget*>(SendToMainWindow(
      ItemId(Id)->What() == whTimPost ? WM_GETPOSTEDITDLG : WM_GETCOLUMNEDITDLG, 0, 0)));
  if (d != nullptr) {
    QApplication::setActiveWindow(d);
    kvtest::Settle();
  }
  return d;
}

QWidget* OpenEditor(unsigned Request) {
  return reinterpret_cast<QWidget*>(SendToMainWindow(Request, 0, 0));
}

// Keys typed into a field as the user types them: the field focused, its text selected with
// Ctrl+A, then the keys into whatever took the focus (a spin box's or a combo box's line).
void TypeInto(QWidget* Field, const QString& Keys) {
  QApplication::setActiveWindow(Field->window());
  Field->setFocus(Qt::MouseFocusReason);
  QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Field;
  QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus, Keys);
}

// Keys typed into a cell of a load grid: a click on it, F2 to open its editor, the keys, Enter.
void TypeIntoCell(TColLoadGrid* Grid, int Row, int Col, const QString& Keys) {
  Grid->scrollTo(Grid->model()->index(Row, Col));
  const QRect r = Grid->visualRect(Grid->model()->index(Row, Col));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, r.center());
  QTest::keyClick(Grid, Qt::Key_F2);
  QWidget* cell = QApplication::focusWidget();
  QVERIFY(cell != nullptr && cell != Grid);
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  if (Keys.contains('\t')) {
    // A tab cannot be typed into a cell (it moves on): it comes with pasted text.
    QApplication::clipboard()->setText(Keys);
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClicks(cell, Keys);
  }
  QTest::keyClick(cell, Qt::Key_Return);
  kvtest::Settle(1);
}

// Each field named typed over with its keys, in order.
void TypeFields(QWidget* Editor, std::initializer_list<std::pair<const char*, QString>> Fields) {
  for (const auto& [name, keys] : Fields)
    TypeInto(Editor->findChild<QWidget*>(name), keys);
}

void Click(QWidget* Editor, const char* Button) {
  QTest::mouseClick(Editor->findChild<QPushButton*>(Button), Qt::LeftButton);
  kvtest::Settle();
}

void ClickApply(QWidget* Editor) {
  Click(Editor, "btApply");
}

QString Shown(QWidget* Editor, const char* Name) {
  QWidget* w = Editor->findChild<QWidget*>(Name);
  if (auto* line = qobject_cast<QLineEdit*>(w))
    return line->text();
  if (auto* box = qobject_cast<QComboBox*>(w))
    return box->currentText();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
    return spin->text();
  return "(no field " + QString(Name) + ")";
}

// Each field shows its text; the first that does not fails, named.
void ExpectShown(QWidget* Editor, std::initializer_list<std::pair<const char*, QString>> Fields) {
  for (const auto& [name, text] : Fields)
    QVERIFY2(Shown(Editor, name) == text,
             qPrintable(QString(name) + " shows " + Shown(Editor, name) + ", not " + text));
}

// Each pair: a text the item holds, and what it should be; the first that differs fails, named.
void ExpectHeld(std::initializer_list<std::pair<std::string, std::string>> Held) {
  for (const auto& [held, want] : Held)
    QVERIFY2(held == want, ("holds \"" + held + "\", not \"" + want + "\"").c_str());
}

TBaseStanchion* Column() {
  return dynamic_cast<TBaseStanchion*>(ItemId(ColumnC1));
}

TKVTimberPost* Post() {
  return dynamic_cast<TKVTimberPost*>(ItemId(PostP1));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A sheet line with its numbers as under C: Group taken out and Decimal made "." where they stand
// between digits. Tab-stop lines are left as they are: their "," separate stops. A "." between
// digits where neither Decimal nor Group is "." is a number in the file's form among the screen's:
// the line is marked so that it matches no line under C.
std::string AsUnderC(std::string Line, const std::string& Decimal, const std::string& Group) {
  if (IsCodeRef(Line))
    return Line;
  if (Decimal != "." && Group != ".")
    for (std::size_t at = Line.find('.'); at != std::string::npos; at = Line.find('.', at + 1))
      if (at > 0 && at + 1 < Line.size() && IsDigit(Line[at - 1]) && IsDigit(Line[at + 1]))
        return "(a \".\" among \"" + Decimal + "\" numbers) " + Line;
  for (const auto& [from, to] :
       {std::pair{Group, std::string()}, std::pair{Decimal, std::string(".")}}) {
    if (from.empty() || from == to)
      continue;
    for (std::size_t at = Line.find(from); at != std::string::npos; at = Line.find(from, at)) {
      if (at > 0 && at + from.size() < Line.size() && IsDigit(Line[at - 1]) &&
          IsDigit(Line[at + from.size()])) {
        Line.replace(at, from.size(), to);
        at += to.size();
      } else {
        at += from.size();
      }
    }
  }
  return Line;
}

// What a run of the new items left: the items' part of the saved file, the sheets of the items as
// reopened, and what the program told on the way.
struct TNewItems {
  std::string File;
  std::vector<TStrings> Sheets;
  std::vector<std::string> Told;
  int Designed = 0; // how many of the reopened items were designed
};

// The editor of item Id, as Var, in the program started under the locale of the test's row; the
// row skipped when the machine has no such locale.
#define EDIT_UNDER_ROW_LOCALE(Var, Id)                                                             \
  QFETCH(QString, locale);                                                                         \
  if (!StartUnder(locale))                                                                         \
    QSKIP("the locale is not installed on this machine");                                          \
  QDialog* Var = EditItem(Id);                                                                     \
  QVERIFY(Var != nullptr)

} // namespace

class ColumnPostEditorsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  std::string fCLocale;
  QLocale fQtLocale;
  // The screen's decimal separator of the locale the program runs under.
  QString sep;

  // The program started under Locale (a C library name), with the demonstration project open
  // unless Demo is false; false, the test skipped, when the machine has no such locale.
  bool StartUnder(const QString& Locale, bool Demo = true) {
    const std::string name = Locale.toStdString();
    if (std::setlocale(LC_ALL, name.c_str()) == nullptr)
      return false;
    std::setlocale(LC_ALL, fCLocale.c_str());
    const QLocale qt = name == "C" ? QLocale::c() : QLocale(Locale.section('.', 0, 0));
    Start({}, [name, qt] {
      std::setlocale(LC_ALL, name.c_str());
      QLocale::setDefault(qt);
    });
    sep = QString(QChar(static_cast<char16_t>(DecimalSeparator())));
    const bool opened = !Demo || !OpenDemo(kvtest::TDemoWindow::Activated).empty();
    dialogs->tasks.clear();
    dialogs->messages.clear();
    return opened;
  }

  // The new items' run under Locale: a column made with Ctrl+L and a post made with Ctrl+D in an
  // empty project, each given a location, a length and a load and applied, saved, closed and
  // opened again. Nothing at all when the machine has no such locale.
  TNewItems NewItemsUnder(const QString& Locale) {
    TNewItems run;
    if (!StartUnder(Locale, false))
      return run;
    const struct {
      Qt::Key key;
      unsigned request;
      const char* location;
      const char* load;
    } items[] = {{Qt::Key_L, WM_GETCOLUMNEDITDLG, "Column by keys", "100"},
                 {Qt::Key_D, WM_GETPOSTEDITDLG, "Post by keys", "5"}};
    for (const auto& it : items) {
      QApplication::setActiveWindow(&Win());
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Win();
      QTest::keyClick(target, it.key, Qt::ControlModifier);
      kvtest::Settle();
      QWidget* e = OpenEditor(it.request);
      if (e == nullptr) {
        run.Told.push_back("no editor for the new item");
        break;
      }
      QApplication::setActiveWindow(e);
      TypeFields(e, {{"edLocation", it.location}, {"aseLength", "3"}});
      Click(e, "btAddDeadLoad");
      TypeIntoCell(e->findChild<TColLoadGrid*>(), 0, cLoad, it.load);
      ClickApply(e);
      Click(e, "btClose");
      if (QWidget* open = OpenEditor(it.request); open != nullptr && open->isVisible())
        run.Told.push_back("the editor did not close: its fields were not all applied");
    }
    kvtest::TReopened reopened = kvtest::SaveCloseReopen(Win(), dir->path() / "new items.kvw");
    if (!reopened.Saved)
      run.Told.push_back("not saved");
    run.File = std::move(reopened.File);
    run.Sheets = std::move(reopened.Sheets);
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* column = dynamic_cast<TBaseColumn*>(ProjectItems().ItemAt(i));
          column && column->Designed())
        ++run.Designed;
    for (const auto& m : dialogs->messages)
      run.Told.push_back("message: " + m.Msg);
    for (const auto& t : dialogs->tasks)
      run.Told.push_back("task: " + t.Title + ": " + t.Text);
    // The next run starts afresh.
    cleanup();
    return run;
  }

  // The last message the editors gave since Count, or "" when none.
  std::string MessageAfter(std::size_t Count) const {
    return dialogs->messages.size() > Count ? dialogs->messages.back().Msg : std::string();
  }

  static void AddLocales() {
    QTest::addColumn<QString>("locale");
    for (const char* name : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"})
      QTest::newRow(name) << QString(name);
  }

private slots:
  void initTestCase() {
    fCLocale = std::setlocale(LC_ALL, nullptr);
    fQtLocale = QLocale();
  }

  void cleanup() {
    for (unsigned request : {WM_GETCOLUMNEDITDLG, WM_GETPOSTEDITDLG})
      if (QWidget* e = OpenEditor(request)) {
        if (auto* column = qobject_cast<TKVHLStanchEditDlg*>(e); column && column->Changed())
          column->LoadGather();
        if (auto* post = qobject_cast<TKVPostEditDlg*>(e); post && post->Changed())
          post->LoadGather();
        e->close();
      }
    kvtest::Settle();
    Stop();
    std::setlocale(LC_ALL, fCLocale.c_str());
    QLocale::setDefault(fQtLocale);
  }

  // Numbers typed into the column editor with "." and with the screen's separator are held as the
  // project file writes them, whatever the locale, and shown with the screen's separator; a text
  // not touched is held as it was.
  void columnNumbersAreHeldInFileForm_data() { AddLocales(); }
  void columnNumbersAreHeldInFileForm() {
    EDIT_UNDER_ROW_LOCALE(e, ColumnC1);
    TBaseStanchion* c = Column();
    QVERIFY(c != nullptr);
    // The demonstration column as read: 3.000 m, 0.85L and 1.0L, shown in the screen's form.
    ExpectShown(e, {{"aseLength", "3" + sep + "000"}, {"coLeyXP", "1" + sep + "0L"}});

    TypeFields(e, {{"aseLength", "2.7"},
                   {"coLexXP", "0" + sep + "7L"},
                   {"aeMxxXP", "1" + sep + "5"},
                   {"aeMyyXP", "W*0.05"}});
    auto* g = e->findChild<TColLoadGrid*>();
    TypeIntoCell(g, 0, cLoad, "42.5");
    TypeIntoCell(g, 2, cOffset, "50" + sep + "5");
    QTest::mouseClick(e->findChild<QCheckBox*>("cbAbove"), Qt::LeftButton);
    TypeInto(e->findChild<QWidget*>("enLengthAbove"), "1" + sep + "5");
    auto* pages = e->findChild<QTabWidget*>("PageControl");
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
    TypeInto(e->findChild<QWidget*>("enBaseB"), "300.0");
    ClickApply(e);
    QCOMPARE(MessageAfter(0), std::string());
    QCOMPARE(c->Loads->Lengthm, 2.7f);
    ExpectHeld({{c->Loads->EffLenXPMajor(), "0.7L"},
                {c->Loads->EffLenXPMinor(), "1.0L"},
                {c->Loads->AddMxxXP, "1.5"},
                {c->Loads->AddMyyXP, "W*0.05"},
                {c->Loads->Load(0)->LoadXP(), "42.5"},
                {c->Loads->Load(2)->OffsetXP(), "50.5"},
                {c->Loads->Load(2)->LoadXP(), "#3R2D"}});
    QVERIFY(c->Loads->ExtendsAbove);
    QCOMPARE(c->Loads->LenAbove, 1.5f);
    QCOMPARE(c->Data->BaseB(), 300);
    QVERIFY(c->Designed());
    // Shown again as the item holds them, with the screen's separator.
    ExpectShown(e, {{"aseLength", "2" + sep + "700"},
                    {"enLengthAbove", "1" + sep + "500"},
                    {"coLexXP", "0" + sep + "7L"},
                    {"aeMxxXP", "1" + sep + "5"}});
    QCOMPARE(QString::fromStdString(g->Cell(0, cLoad)), "42" + sep + "5");

    // The screen's separator typed into the length reads as "." does.
    TypeInto(e->findChild<QWidget*>("aseLength"), "3" + sep + "25");
    ClickApply(e);
    QCOMPARE(MessageAfter(0), std::string());
    QCOMPARE(c->Loads->Lengthm, 3.25f);
  }

  // The same for the post: its length, depth, effective length, moment and a load.
  void postNumbersAreHeldInFileForm_data() { AddLocales(); }
  void postNumbersAreHeldInFileForm() {
    EDIT_UNDER_ROW_LOCALE(d, PostP1);
    TKVTimberPost* p = Post();
    QVERIFY(p != nullptr);
    TypeFields(d, {{"aseLength", "2.6"}, {"coEffLx", "0" + sep + "85L"}, {"aeAddXmoment", "0.5"}});
    TypeIntoCell(d->findChild<TColLoadGrid*>(), 0, cLoad, "3" + sep + "25");
    TypeFields(d, {{"coDepth", "97.5"}});
    ClickApply(d);
    QCOMPARE(MessageAfter(0), std::string());
    QCOMPARE(p->Loads->Lengthm, 2.6f);
    ExpectHeld({{p->Loads->EffLenXPMajor(), "0.85L"},
                {p->Loads->EffLenXPMinor(), "1.0L"},
                {p->Loads->AddMxxXP, "0.5"},
                {p->Loads->Load(0)->LoadXP(), "3.25"},
                {p->Data->TimdXP, "97.5"},
                {p->Data->TimbXP, "2*47"}});
    ExpectShown(d, {{"aseLength", "2" + sep + "600"},
                    {"coDepth", "97" + sep + "5"},
                    {"coEffLy", "1" + sep + "0L"}});
    auto* medium = d->findChild<QRadioButton*>("rgDuration1");
    QVERIFY(medium != nullptr);
    QCOMPARE(medium->text(), "1" + sep + "25 (medium term)");
  }

  // A text that cannot be read is refused on Apply with a message that quotes it as typed and
  // names a character it cannot take; nothing is stored, and the text stays in its field.
  void aTextThatCannotBeReadIsNamedAsTyped_data() { AddLocales(); }
  void aTextThatCannotBeReadIsNamedAsTyped() {
    EDIT_UNDER_ROW_LOCALE(e, ColumnC1);
    TBaseStanchion* c = Column();
    const std::string s = sep.toStdString();
    const std::string mxx = c->Loads->AddMxxXP;
    const std::string minor = c->Loads->EffLenXPMinor();
    const struct {
      const char* field; // a field, or "" for the first load cell
      QString typed;
      std::string says;
    } refused[] = {
        {"aseLength", "2;7",
         "Length (m) \"2;7\" is not a number: \";\" cannot be used in a number"},
        // Under a comma locale "." may group thousands there: the text could be two numbers.
        {"aseLength", "1.2" + sep + "3",
         "Length (m) \"1.2" + s + "3\"" +
             (s == "." ? std::string(" is not a number") : " could be read as two numbers")},
        {"aeMxxXP", "1" + sep + "5abc",
         "Mxx (kNm) \"1" + s + "5abc\" is not a number or an expression"},
        {"coLeyXP", "0" + sep + "7L+", "Eff. len Minor \"0" + s + "7L+\": "},
        {"", "1\t5", "Load row 1, Load kN \"1\t5\": a tab cannot be used"},
    };
    for (const auto& r : refused) {
      const std::size_t before = dialogs->messages.size();
      if (*r.field != 0)
        TypeInto(e->findChild<QWidget*>(r.field), r.typed);
      else
        TypeIntoCell(e->findChild<TColLoadGrid*>(), 0, cLoad, r.typed);
      ClickApply(e);
      const std::string said = MessageAfter(before);
      QVERIFY2(said.starts_with(r.says), (r.says + "\n  was told as\n" + said).c_str());
      QCOMPARE(c->Loads->Lengthm, 3.0f);
      ExpectHeld({{c->Loads->AddMxxXP, mxx},
                  {c->Loads->EffLenXPMinor(), minor},
                  {c->Loads->Load(0)->LoadXP(), "40"}});
      if (*r.field != 0)
        ExpectShown(e, {{r.field, r.typed}});
      Click(e, "btUndo");
    }
    // Under C the "," of another locale is no decimal point: named, never read as 27 or 2.
    if (sep == ".") {
      const std::size_t before = dialogs->messages.size();
      TypeInto(e->findChild<QWidget*>("aseLength"), "2,7");
      ClickApply(e);
      QCOMPARE(MessageAfter(before), std::string("Length (m) \"2,7\" is not a number: \",\" cannot "
                                                 "be used in a number: correct it and apply "
                                                 "again"));
      QCOMPARE(c->Loads->Lengthm, 3.0f);
    }
  }

  // A column made 27 m long: the design refuses its section as too slender, and the editor's
  // panel says so as the sheet does, never "OK".
  void thePanelSaysWhatTheDesignSays_data() { AddLocales(); }
  void thePanelSaysWhatTheDesignSays() {
    EDIT_UNDER_ROW_LOCALE(e, ColumnC1);
    TBaseStanchion* c = Column();
    auto* panel = e->findChild<QLabel*>("pnSumStress");
    QVERIFY2(panel->text().endsWith(" OK"), qPrintable(panel->text()));
    TypeInto(e->findChild<QWidget*>("aseLength"), "27");
    ClickApply(e);
    QCOMPARE(c->Loads->Lengthm, 27.0f);
    QVERIFY(c->MemberFails());
    bool sheetRefuses = false;
    for (const std::string& line : c->GetPrintLines(c->DefPrint()))
      sheetRefuses = sheetRefuses || line.find("cannot be used") != std::string::npos;
    QVERIFY(sheetRefuses);
    const QString said = panel->text();
    QVERIFY2(!said.contains("OK"), qPrintable(said));
    QVERIFY2(said.startsWith("ERROR: ") && said.contains("cannot be used: slenderness ") &&
                 said.endsWith(" > 180 FAIL"),
             qPrintable(said));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::red));
    // The base page shows no plate sizes of an earlier run for a section the design refused.
    QVERIFY(e->findChild<QLabel*>("lMinBaseB")->text().isEmpty());
    QVERIFY(e->findChild<QLabel*>("lCopyOfSectionName")->text().endsWith("cannot be used"));
  }

  // A new column and a new post, made with the program's shortcuts, each given a location, a
  // length and one load with the keys and applied with every other field as the editor filled it
  // (effective lengths, base plate, section choice, sizes, grade), are saved under the German and
  // French locales byte for byte as under C, and their sheets, reopened, show the same numbers in
  // the locale's own form.
  void newItemsAreSavedAsUnderC() {
    const TNewItems c = NewItemsUnder("C");
    QVERIFY2(c.Told.empty(), c.Told.empty() ? "" : c.Told.front().c_str());
    for (const char* line : {"=A column: Column by keys", "alb [length]=3.000", "ald [dead]=100",
                             "aex [eff length x]=1.0L", "tj [location]=Post by keys",
                             "tl [length]=3.000", "tld [total]=5", "tx [le xx]=1.0L"})
      QVERIFY2(c.File.find(line) != std::string::npos,
               (std::string(line) + " in:\n" + c.File).c_str());
    QCOMPARE(c.Sheets.size(), std::size_t(2));
    QCOMPARE(c.Designed, 2);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
      const TNewItems run = NewItemsUnder(name);
      if (run.Sheets.empty() && run.Told.empty())
        QSKIP("the locale is not installed on this machine");
      QVERIFY2(run.Told.empty(),
               (name + (": " + (run.Told.empty() ? "" : run.Told.front()))).c_str());
      QVERIFY2(run.File == c.File,
               (std::string(name) + " saved:\n" + run.File + "\n  as under C:\n" + c.File).c_str());
      const QLocale locale(QString(name).left(5));
      const std::string decimal = locale.decimalPoint().toStdString();
      const std::string group = locale.groupSeparator().toStdString();
      QCOMPARE(run.Sheets.size(), c.Sheets.size());
      QCOMPARE(run.Designed, 2);
      // Every line that shows another number than under C, all named at once.
      std::string differ;
      for (std::size_t item = 0; item < c.Sheets.size(); ++item) {
        QCOMPARE(run.Sheets[item].size(), c.Sheets[item].size());
        for (std::size_t i = 0; i < c.Sheets[item].size(); ++i)
          if (AsUnderC(run.Sheets[item][i], decimal, group) !=
              AsUnderC(c.Sheets[item][i], ".", ","))
            differ += "\n" + run.Sheets[item][i] + "\n  not as under C:\n" + c.Sheets[item][i];
      }
      QVERIFY2(differ.empty(), (name + differ).c_str());
    }
  }

  // Esc in either editor with changes not applied asks as Close does: Cancel keeps the editor and
  // its changes; Apply stores them and Abandon drops them, and the editor closes.
  void escapeAsksAsCloseDoes() {
    QVERIFY(StartUnder("C"));
    const struct {
      int id;
      unsigned request;
      const char* question;
      const char* last; // the answer that closes
    } editors[] = {{ColumnC1, WM_GETCOLUMNEDITDLG, "Column data has changed", "btApply"},
                   {PostP1, WM_GETPOSTEDITDLG, "Post/stud design data has changed", "btAbandon"}};
    for (const auto& ed : editors) {
      const auto loads = [&ed] {
        return reinterpret_cast<TColLoadList*>(SendToMainWindow(WM_GETCOLUMNLOADS, ed.id, 0));
      };
      const std::string location = loads()->Location;
      QDialog* d = EditItem(ed.id);
      QVERIFY(d != nullptr);
      TypeInto(d->findChild<QWidget*>("edLocation"), "moved by the test");
      for (const char* answer : {"btCancel", ed.last}) {
        auto asked = std::make_shared<QString>();
        kvtest::WhenShown<TConfirmDlg>([asked, answer](TConfirmDlg* c) {
          *asked = c->pnBody->text();
          c->findChild<QPushButton*>(answer)->click();
        });
        QApplication::setActiveWindow(d);
        d->findChild<QWidget*>("edLocation")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        kvtest::Settle();
        QCOMPARE(*asked, QString(ed.question));
        QPointer<QWidget> open = OpenEditor(ed.request);
        if (answer == std::string("btCancel")) {
          QVERIFY(open == d && d->isVisible());
          QCOMPARE(Shown(d, "edLocation"), QString("moved by the test"));
          QCOMPARE(loads()->Location, location);
        } else {
          QVERIFY2(open == nullptr || !open->isVisible(), answer);
          QCOMPARE(loads()->Location,
                   answer == std::string("btApply") ? std::string("moved by the test") : location);
        }
      }
    }
  }

  // The column's B/F button brings a reaction forward without asking where along the column it
  // acts: the dialog shows no position.
  void theColumnsBroughtForwardDialogAsksNoPosition() {
    QVERIFY(StartUnder("C"));
    QDialog* e = EditItem(ColumnC1);
    QVERIFY(e != nullptr);
    auto positionShown = std::make_shared<int>(-1);
    const std::function<void()> look = [positionShown] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "BFBeamDialog" && w->isVisible()) {
          *positionShown = w->findChild<QLineEdit*>("aeFrom")->isVisible() ? 1 : 0;
          w->findChild<QPushButton*>("btCancel")->click();
        }
    };
    auto* timer = new QTimer(e);
    connect(timer, &QTimer::timeout, timer, [timer, look, positionShown] {
      look();
      if (*positionShown >= 0)
        timer->stop();
    });
    timer->start(20);
    QTest::mouseClick(e->findChild<QPushButton*>("btBFReact"), Qt::LeftButton);
    kvtest::Settle();
    QCOMPARE(*positionShown, 0);
  }
};

QTEST_MAIN(ColumnPostEditorsTest)
#include "ColumnPostEditorsTest.moc"
