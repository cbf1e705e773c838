// Every field of the column and post editors that takes a typed number, the timber page's sizes,
// and the number boxes of the diagram options and font dialogs, under the German and French
// locales, typed with the keys and applied: a text that could be read as two numbers ("1.000"
// where "." groups thousands, "1.000,5") is told as the beam editor tells it and never taken as a
// number; a number written with two decimal points is quoted whole, as typed, and so is a size
// written in the timber depth D. A flitch beam whose plate depth cannot be worked out at one of
// the depths the design tries is put to the user in the text as the field holds it, and the
// correction is kept.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
#include "beam/ChartOptions.h"
#include "beam/KVBeam.h"
#include "beam/ui/BeamEditFixture.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/ChartOptionsDlg.h"
#include "beam/ui/KVBeamEdit.h"
#include "beam/ui/MasonryDlg.h"
#include "columns/ColumnLoads.h"
#include "columns/DataSteelCol.h"
#include "columns/DataTimPost.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/ColLoadGrid.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "design/BS5628.h"
#include "design/DataTimberBeam.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/UserSetup.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ShellItems.h"
#include "shell/ui/ChangeFont.h"
#include "shell/ui/Main.h"
#include "support/EditorTyping.h"
#include "support/QtWhenShown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The offset cell takes 4 characters: no text of two numbers fits it.
enum { cLoad = 4 };

constexpr int TimberB4 = 4;
constexpr int FlitchB5 = 5;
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

using kvtest::TypeOver;

// Keys typed into a cell of a load grid: a click on it, F2 to open its editor, the keys, Enter.
void TypeIntoCell(QTableView* Grid, int Row, int Col, const QString& Keys) {
  Grid->scrollTo(Grid->model()->index(Row, Col));
  const QRect r = Grid->visualRect(Grid->model()->index(Row, Col));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, r.center());
  QTest::keyClick(Grid, Qt::Key_F2);
  QWidget* cell = QApplication::focusWidget();
  QVERIFY(cell != nullptr && cell != Grid);
  QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(cell, Keys);
  QTest::keyClick(cell, Qt::Key_Return);
  kvtest::Settle(1);
}

void Click(QWidget* Editor, const char* Button) {
  QTest::mouseClick(Editor->findChild<QPushButton*>(Button), Qt::LeftButton);
  kvtest::Settle();
}

void ShowPage(QWidget* Editor, const char* Tabs, int Page) {
  auto* pages = Editor->findChild<QTabWidget*>(Tabs);
  QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(Page).center());
  kvtest::Settle();
}

QString Shown(QWidget* Field) {
  if (auto* line = qobject_cast<QLineEdit*>(Field))
    return line->text();
  if (auto* box = qobject_cast<QComboBox*>(Field))
    return box->currentText();
  if (auto* spin = qobject_cast<QSpinBox*>(Field))
    return spin->cleanText(); // without the box's "%"
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(Field))
    return spin->text();
  return "(no such field)";
}

// One field of an editor and what the message names it: a box or a cell of the load grid.
struct TField {
  const char* Name; // the field's name, or "" for a cell of the load grid
  const char* Page; // "Loads", "Section" or "Base"
  int Row, Col;     // the cell, for the load grid
  std::string Said; // the message's name of the field
};

} // namespace

class TypedNumbersLocaleTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

  std::string fCLocale;
  QLocale fQtLocale;
  QString sep;

  // The program started under Locale with the demonstration project open; false when the machine
  // has no such locale.
  bool StartUnder(const QString& Locale) {
    const std::string name = Locale.toStdString();
    if (std::setlocale(LC_ALL, name.c_str()) == nullptr)
      return false;
    std::setlocale(LC_ALL, fCLocale.c_str());
    const QLocale qt(Locale.section('.', 0, 0));
    Start({}, [name, qt] {
      setenv("LC_ALL", name.c_str(), 1);
      std::setlocale(LC_ALL, name.c_str());
      QLocale::setDefault(qt);
    });
    sep = QString(QChar(static_cast<char16_t>(DecimalSeparator())));
    const bool opened = !OpenDemo(kvtest::TDemoWindow::Activated).empty();
    dialogs->tasks.clear();
    dialogs->messages.clear();
    return opened;
  }

  std::string MessageAfter(std::size_t Count) const {
    return dialogs->messages.size() > Count ? dialogs->messages.back().Msg : std::string();
  }

  // Each field of Fields typed over with Typed in Editor and applied: the message must begin with
  // the field's name and the text quoted as typed followed by Says, the item must be as it was
  // (Held, taken before and after) and the field must still show what was typed. Undo between.
  void Refused(QDialog* Editor, const char* Tabs, const std::vector<TField>& Fields,
               const QString& Typed, const std::string& Says,
               const std::function<std::string()>& Held) {
    const std::string before = Held();
    for (const TField& f : Fields) {
      const int page = f.Page == std::string("Loads")     ? 0
                       : f.Page == std::string("Section") ? 1
                                                          : 2;
      ShowPage(Editor, Tabs, page);
      const std::size_t told = dialogs->messages.size();
      QWidget* field = *f.Name != 0 ? Editor->findChild<QWidget*>(f.Name) : nullptr;
      if (*f.Name != 0) {
        QVERIFY2(field != nullptr && field->isEnabled(), f.Name);
        TypeOver(field, Typed);
      } else {
        TypeIntoCell(Editor->findChild<TColLoadGrid*>(), f.Row, f.Col, Typed);
      }
      Click(Editor, "btApply");
      const std::string want = f.Said + " \"" + Typed.toStdString() + "\"" + Says;
      const std::string said = MessageAfter(told);
      QVERIFY2(said.starts_with(want), (want + "\n  was told as\n" + said).c_str());
      QVERIFY2(Held() == before,
               (f.Said + ": the item now holds\n" + Held() + "\n  not\n" + before).c_str());
      if (field != nullptr)
        QCOMPARE(Shown(field), Typed);
      Click(Editor, "btUndo");
    }
  }

  // What the demonstration column holds of the fields typed into.
  static std::string ColumnHeld() {
    auto* c = dynamic_cast<TBaseStanchion*>(ItemId(ColumnC1));
    const TColLoadList& l = *c->Loads;
    return std::to_string(l.Lengthm) + " " + std::to_string(l.LenAbove) + " " + l.EffLenXPMajor() +
           " " + l.AddMxxXP + " " + c->Loads->Load(0)->LoadXP() + " " +
           c->Loads->Load(2)->OffsetXP() + " " + std::to_string(c->Data->BaseB()) + " " +
           std::to_string(c->Data->BaseD()) + " " + std::to_string(c->Data->BaseT());
  }

  static std::string PostHeld() {
    auto* p = dynamic_cast<TKVTimberPost*>(ItemId(PostP1));
    const TColLoadList& l = *p->Loads;
    return std::to_string(l.Lengthm) + " " + l.EffLenXPMajor() + " " + l.AddMxxXP + " " +
           p->Loads->Load(0)->LoadXP() + " " + p->Data->TimbXP + " " + p->Data->TimdXP + " " +
           std::to_string(p->Data->FlagIf());
  }

  // "1.000" where "." groups thousands (de_DE): a thousand to the user, 1 to a decimal point;
  // "1.000,5" under any comma locale.
  QString TwoNumbers() const {
    return QLocale().groupSeparator() == "." ? QString("1.000") : "1.000" + sep + "5";
  }

  static void AddLocales() {
    QTest::addColumn<QString>("locale");
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
      QTest::newRow(name) << QString(name);
  }

  TKVBeamEditDlg* BeamEditor() {
    return qobject_cast<TKVBeamEditDlg*>(
        reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETBEAMEDITDLG, 0, 0)));
  }

private slots:
  void initTestCase() {
    fCLocale = std::setlocale(LC_ALL, nullptr);
    fQtLocale = QLocale();
  }

  void cleanup() {
    for (unsigned request : {WM_GETCOLUMNEDITDLG, WM_GETPOSTEDITDLG})
      if (auto* e = reinterpret_cast<QWidget*>(SendToMainWindow(request, 0, 0))) {
        if (auto* column = qobject_cast<TKVHLStanchEditDlg*>(e); column && column->Changed())
          column->LoadGather();
        if (auto* post = qobject_cast<TKVPostEditDlg*>(e); post && post->Changed())
          post->LoadGather();
        e->close();
      }
    if (TKVBeamEditDlg* b = BeamEditor()) {
      for (int g = 0; g < TKVBeamEditDlg::grCount; ++g)
        b->SetChanged(static_cast<TKVBeamEditDlg::TGroup>(g), false);
      b->close();
    }
    kvtest::Settle();
    Stop();
    unsetenv("LC_ALL");
    std::setlocale(LC_ALL, fCLocale.c_str());
    QLocale::setDefault(fQtLocale);
  }

  // Every box of the column editor that takes a typed number, the base plate's included, and the
  // cells of its load grid.
  void columnFieldsTellATextThatCouldBeTwoNumbers_data() { AddLocales(); }
  void columnFieldsTellATextThatCouldBeTwoNumbers() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    QDialog* e = EditItem(ColumnC1);
    QVERIFY(e != nullptr);
    // The length above and the base plate take a number once they are in use.
    if (!e->findChild<QCheckBox*>("cbAbove")->isChecked())
      QTest::mouseClick(e->findChild<QCheckBox*>("cbAbove"), Qt::LeftButton);
    ShowPage(e, "PageControl", 2);
    if (auto* yes = e->findChild<QRadioButton*>("rbBaseYes"); !yes->isChecked())
      QTest::mouseClick(yes, Qt::LeftButton);
    Click(e, "btApply");
    QCOMPARE(MessageAfter(0), std::string());
    std::vector<TField> fields = {
        {"aseLength", "Loads", 0, 0, "Length (m)"},
        {"enLengthAbove", "Loads", 0, 0, "Length above (m)"},
        {"coLexXP", "Loads", 0, 0, "Eff. len Major axis"},
        {"aeMxxXP", "Loads", 0, 0, "Mxx (kNm)"},
        {"", "Loads", 0, cLoad, "Load row 1, Load kN"},
        {"enBaseB", "Base", 0, 0, "Base plate B"},
        {"enBaseD", "Base", 0, 0, "Base plate D"},
        {"enBaseT", "Base", 0, 0, "Plate thickness"},
    };
    if (e->findChild<QWidget*>("enBearDead")->isEnabled())
      fields.push_back({"enBearDead", "Base", 0, 0, "Loading taken as % Dead"});
    Refused(e, "PageControl", fields, TwoNumbers(), " could be read as two numbers", ColumnHeld);
  }

  // Every box of the post editor that takes a typed number, and a cell of its load grid.
  void postFieldsTellATextThatCouldBeTwoNumbers_data() { AddLocales(); }
  void postFieldsTellATextThatCouldBeTwoNumbers() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    QDialog* d = EditItem(PostP1);
    QVERIFY(d != nullptr);
    Refused(d, "Tabs",
            {{"aseLength", "Loads", 0, 0, "Length (m)"},
             {"coEffLx", "Loads", 0, 0, "Effective length (m) major axis"},
             {"aeAddXmoment", "Loads", 0, 0, "Mxx (kNm)"},
             {"", "Loads", 0, cLoad, "Load row 1, Load kN"},
             {"coWidth", "Section", 0, 0, "Overall width"},
             {"coDepth", "Section", 0, 0, "Depth"},
             {"seFlag", "Section", 0, 0, "Flag values >"}},
            TwoNumbers(), " could be read as two numbers", PostHeld);
  }

  // A number written with two decimal points is quoted whole and as typed, with "." or with the
  // screen's separator, never cut at its second point or turned into the file's form.
  void aNumberWithTwoPointsIsQuotedWholeAsTyped_data() { AddLocales(); }
  void aNumberWithTwoPointsIsQuotedWholeAsTyped() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    QDialog* e = EditItem(ColumnC1);
    QVERIFY(e != nullptr);
    for (const QString& typed : {QString("2..5"), "2" + sep + sep + "5"})
      Refused(
          e, "PageControl",
          {{"aeMxxXP", "Loads", 0, 0, "Mxx (kNm)"}, {"", "Loads", 0, cLoad, "Load row 1, Load kN"}},
          typed, ": Multiple decimal points found (" + typed.toStdString() + ")", ColumnHeld);
  }

  // The user setup's numbers go through the same check: a flash time of "1.000" is told on OK
  // and the setting stays as it was.
  void userSetupNumbersTellATextThatCouldBeTwoNumbers_data() { AddLocales(); }
  void userSetupNumbersTellATextThatCouldBeTwoNumbers() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    const int before = FlashTime;
    const QString typed = TwoNumbers();
    auto said = std::make_shared<std::string>();
    kvtest::WhenShown<TSetupDlg>([this, said, typed](TSetupDlg* d) {
      const std::size_t told = dialogs->messages.size();
      TypeOver(d->findChild<QWidget*>("aseFlashTime"), typed);
      QTest::mouseClick(d->findChild<QPushButton*>("btOK"), Qt::LeftButton);
      *said = MessageAfter(told);
      if (d->isVisible())
        QTest::mouseClick(d->findChild<QPushButton*>("btCancel"), Qt::LeftButton);
    });
    ShowUserSetup(&Win());
    kvtest::Settle();
    const std::string want =
        "Flash time \"" + typed.toStdString() + "\" could be read as two numbers";
    QVERIFY2(said->starts_with(want), (want + "\n  was told as\n" + *said).c_str());
    QCOMPARE(FlashTime, before);
  }

  // The masonry strength dialog of a bearing reads a unit strength typed with "." as with the
  // screen's separator: 7.3 N/mm2 either way, never 73 where "." groups thousands. A strength it
  // cannot read is told on OK.
  void masonryUnitStrengthIsReadAsEveryNumberIs_data() { AddLocales(); }
  void masonryUnitStrengthIsReadAsEveryNumberIs() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    TBrickDialog dlg(&Win());
    dlg.SetReference(DefaultMasonryRef);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    kvtest::Settle();
    auto* strength = dlg.findChild<QComboBox*>("coUnitStrength");
    auto* result = dlg.findChild<QLabel*>("lResult");
    TypeOver(strength, "7" + sep + "3");
    const std::string byScreen = dlg.MasonryRefOfDialog();
    const QString designed = result->text();
    TypeOver(strength, "7.3");
    QCOMPARE(dlg.MasonryRefOfDialog(), byScreen);
    QCOMPARE(result->text(), designed);
    QVERIFY2(byScreen.find("7" + sep.toStdString() + "30") != std::string::npos, byScreen.c_str());
    const std::size_t told = dialogs->messages.size();
    TypeOver(strength, "7..3");
    QTest::mouseClick(dlg.findChild<QPushButton*>("btOK"), Qt::LeftButton);
    QCOMPARE(MessageAfter(told), std::string("Unit strength \"7..3\" is not a number: correct it "
                                             "and press OK again"));
    QVERIFY(dlg.isVisible());
  }

  // A flitch beam's plate depth of 1/(D-200), its timber depth left to the design: at a depth of
  // 200 mm it cannot be worked out, and the correction asked for shows it as the field holds it,
  // not with the depth written in; the correction given is what the beam holds then.
  void aPlateDepthIsPutToTheUserAsHeld_data() { AddLocales(); }
  void aPlateDepthIsPutToTheUserAsHeld() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    dialogs->AnswerCorrection("D-25");
    TBaseItem* item = Win().AddItem(whTimBeam);
    QVERIFY(item != nullptr);
    kvtest::Settle();
    if (BeamEditor() == nullptr || BeamEditor()->ItemId() != item->Id()) {
      item->Edit();
      kvtest::Settle();
    }
    TKVBeamEditDlg* dlg = BeamEditor();
    QVERIFY(dlg != nullptr);
    QApplication::setActiveWindow(dlg);
    kvtest::Settle();
    TypeOver(dlg->Page0->edSpan, "4");
    QTableWidget* grid = dlg->Page0->Grid1;
    const QRect cell = grid->visualRect(grid->model()->index(0, lgType));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    beamedittest::Type("UDFloor\t5\n");
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    kvtest::Settle();
    QVERIFY(kvtest::ShowBeamEditorPage(dlg, "Timber"));
    kvtest::Settle();
    auto* flitch = dlg->findChild<QCheckBox*>("cbTimFlitch");
    flitch->setFocus();
    QTest::keyClick(flitch, Qt::Key_Space);
    kvtest::Settle();
    QVERIFY(flitch->isChecked());
    TypeOver(dlg->findChild<QComboBox*>("coTimDepth"), "?");
    TypeOver(dlg->findChild<QLineEdit*>("aeTimFlitchHeight"), "1/(D-200)");
    QTest::mouseClick(dlg->btApply, Qt::LeftButton);
    kvtest::Settle();
    QVERIFY2(!dialogs->corrections.empty(), dialogs->messages.empty()
                                                ? "no correction asked"
                                                : dialogs->messages.back().Msg.c_str());
    const auto& asked = dialogs->corrections.front();
    QCOMPARE(asked.Expr, std::string("1/(D-200)"));
    QCOMPARE(asked.Message, std::string("Division by zero"));
    auto* beam = dynamic_cast<TBeam*>(item);
    QVERIFY(beam != nullptr && beam->GetTimBeam() != nullptr);
    QCOMPARE(beam->GetTimBeam()->Data()->fdXP, std::string("D-25"));
  }

  // The timber page's sizes and a deflection limit typed and applied: the message quotes the
  // text as typed, never in the file's form nor with the timber depth written in for D or the
  // span for L; the beam keeps what it held.
  void timberSizesAreQuotedAsTyped_data() { AddLocales(); }
  void timberSizesAreQuotedAsTyped() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    const QString twice = "2" + sep + sep + "5";
    const QString limit = "0" + sep + sep + "003L";
    const struct {
      int Item;
      const char* Field;
      std::string Name;
      QString Typed;
      std::string Said;
    } cases[] = {
        {TimberB4, "coTimDepth", "Depth", TwoNumbers(), " could be read as two numbers"},
        {TimberB4, "coTimDepth", "Depth", "2..5", ": Multiple decimal points found (2..5)"},
        {TimberB4, "coTimDepth", "Depth", twice,
         ": Multiple decimal points found (" + twice.toStdString() + ")"},
        {TimberB4, "coTimMaxDefSpan", "Span deflection limit", limit,
         ": Multiple decimal points found (0" + (sep + sep).toStdString() + "003)"},
        {FlitchB5, "aeTimFlitchHeight", "Flitch plate depth", TwoNumbers(),
         " could be read as two numbers"},
        {FlitchB5, "aeTimFlitchHeight", "Flitch plate depth", "1/(D-" + twice + ")",
         ": Multiple decimal points found (" + twice.toStdString() + ")"},
        {FlitchB5, "aeTimFlitchHeight", "Flitch plate depth", "1/(D-2q)",
         ": Invalid character found (1/(D-2q))"},
    };
    std::string faults;
    for (const auto& c : cases) {
      ItemId(c.Item)->Edit();
      kvtest::Settle();
      TKVBeamEditDlg* dlg = BeamEditor();
      QVERIFY(dlg != nullptr && dlg->ItemId() == c.Item);
      QVERIFY(kvtest::ShowBeamEditorPage(dlg, "Timber"));
      auto* beam = dynamic_cast<TBeam*>(ItemId(c.Item));
      QVERIFY(beam != nullptr && beam->GetTimBeam() != nullptr);
      const TBeamTimberData& held = *beam->GetTimBeam()->Data();
      const std::string before = held.dXP + " " + held.fdXP + " " + held.SpanMaxDefXP;
      auto* field = dlg->findChild<QWidget*>(c.Field);
      QVERIFY2(field != nullptr && field->isEnabled(), c.Field);
      const std::size_t told = dialogs->messages.size();
      TypeOver(field, c.Typed);
      QTest::mouseClick(dlg->btApply, Qt::LeftButton);
      kvtest::Settle();
      const std::string want = c.Name + " \"" + c.Typed.toStdString() + "\"" + c.Said;
      const std::string said = MessageAfter(told);
      if (!said.starts_with(want))
        faults += want + "\n  was told as\n" + said + "\n";
      const std::string after = held.dXP + " " + held.fdXP + " " + held.SpanMaxDefXP;
      if (after != before)
        faults += c.Typed.toStdString() + ": the beam holds " + after + "\n";
      if (Shown(field) != c.Typed)
        faults += c.Typed.toStdString() + " shown as " + Shown(field).toStdString() + "\n";
      QTest::mouseClick(dlg->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
      kvtest::Settle();
    }
    QVERIFY2(faults.empty(), faults.c_str());
  }

  // The number boxes of the diagram options dialog and of the font dialog: "1.000" (or
  // "1.000,5") typed stays in the box, OK names it as every number box does, and nothing is
  // stored; the dialog stays open until the text is corrected.
  void diagramAndFontBoxesTellATextThatCouldBeTwoNumbers_data() { AddLocales(); }
  void diagramAndFontBoxesTellATextThatCouldBeTwoNumbers() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    struct TBox {
      const char* Name;
      int Page;
      const char* Said;
    };
    const QString typed = TwoNumbers();
    auto faults = std::make_shared<std::vector<std::string>>();
    // Each box typed over, OK pressed: what was said, whether the dialog stayed and what the box
    // shows; then the box's own text typed back.
    const auto tryBoxes = [this, typed, faults](QDialog* D, QTabWidget* Pages,
                                                const std::vector<TBox>& Boxes,
                                                const std::function<std::string()>& Held) {
      const std::string before = Held();
      for (const TBox& b : Boxes) {
        QTest::mouseClick(Pages->tabBar(), Qt::LeftButton, {},
                          Pages->tabBar()->tabRect(b.Page).center());
        auto* box = D->findChild<QAbstractSpinBox*>(b.Name);
        if (box == nullptr) {
          faults->push_back(std::string(b.Name) + ": no such box");
          continue;
        }
        const QString own = box->text();
        const std::size_t told = dialogs->messages.size();
        TypeOver(box, typed);
        QTest::mouseClick(D->findChild<QPushButton*>("btOK"), Qt::LeftButton);
        const std::string want =
            std::string(b.Said) + " \"" + typed.toStdString() + "\" could be read as two numbers";
        const std::string said = MessageAfter(told);
        if (!said.starts_with(want))
          faults->push_back(want + "\n  was told as\n" + said);
        if (!D->isVisible())
          faults->push_back(std::string(b.Name) + ": the dialog closed");
        else if (box->text() != typed)
          faults->push_back(std::string(b.Name) + " shows " + box->text().toStdString());
        if (Held() != before)
          faults->push_back(std::string(b.Name) + ": stored " + Held() + " not " + before);
        if (!D->isVisible())
          return;
        TypeOver(box, own);
      }
      QTest::mouseClick(D->findChild<QPushButton*>("btCancel"), Qt::LeftButton);
    };

    const auto chartHeld = [] {
      std::string held;
      for (int device : {ChartPrinter, ChartPDF}) {
        const TDiagramOptions o = ChartOptions(device);
        held += std::to_string(o.WidthMM) + " " + std::to_string(o.HeightMM) + " " +
                std::to_string(o.BorderWidth) + " ";
      }
      return held;
    };
    kvtest::WhenShown<TChartOpsDlg>([tryBoxes, chartHeld](TChartOpsDlg* d) {
      tryBoxes(d, d->Tabs(),
               {{"seWidthPrinter", ChartPrinter, "Diagram width (printer)"},
                {"seHeightPrinter", ChartPrinter, "Diagram height (printer)"},
                {"seBorderPrinter", ChartPrinter, "Border width (printer)"},
                {"seWidthPDF", ChartPDF, "Diagram width (PDF)"},
                {"seHeightPDF", ChartPDF, "Diagram height (PDF)"},
                {"seBorderPDF", ChartPDF, "Border width (PDF)"}},
               chartHeld);
    });
    ShowChartOptions();
    kvtest::Settle();

    const auto fontHeld = [] {
      std::string held;
      for (int id : {cvLineSpacing, cvBlankLine, cvPrinterLineSpacing, cvPrinterBlankLine,
                     cvPDFLineSpacing, cvPDFBlankLine})
        held += std::to_string(SettingInteger(id)) + " ";
      return held + std::to_string(RTFPrintWidth) + " " + std::to_string(RTFBlankLine);
    };
    kvtest::WhenShown<TChangeFontDlg>([tryBoxes, fontHeld](TChangeFontDlg* d) {
      tryBoxes(d, d->findChild<QTabWidget*>("pcPages"),
               {{"sePercent0", 0, "Screen line spacing"},
                {"sePercent1", 0, "Screen blank line"},
                {"sePercent2", 1, "Printer line spacing"},
                {"sePercent3", 1, "Printer blank line"},
                {"sePercent4", 2, "PDF line spacing"},
                {"sePercent5", 2, "PDF blank line"},
                {"edPrintWidth", 3, "Print width"},
                {"edBlankLine", 3, "Blank line"}},
               fontHeld);
    });
    ChangeFonts(&Win());
    kvtest::Settle();
    std::string all;
    for (const std::string& f : *faults)
      all += f + "\n";
    QVERIFY2(faults->empty(), all.c_str());
  }
};

QTEST_MAIN(TypedNumbersLocaleTest)
#include "TypedNumbersLocaleTest.moc"
