// The steel column and timber post editors of the running program, on the demonstration project,
// under the C, German and French locales: numbers typed with "." or the screen's separator are
// held in the project file's form and shown with the screen's separator; a text that cannot be read
// is named as typed; the result panel says what the design says; Esc asks as Close does; the
// bring-forward dialog of a column asks no position.
#include "ProgramHarness.h"
#include "ProgramSweep.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <clocale>
#include <memory>
#include <string>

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

void ClickApply(QWidget* Editor) {
  QTest::mouseClick(Editor->findChild<QPushButton*>("btApply"), Qt::LeftButton);
  kvtest::Settle();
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

} // namespace

class ColumnPostEditorsTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  std::string fCLocale;
  QLocale fQtLocale;
  // The screen's decimal separator of the locale the program runs under.
  QString sep;

  // The program started under Locale (a C library name) with the demonstration project open;
  // false, the test skipped, when the machine has no such locale.
  bool StartUnder(const QString& Locale) {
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
    const bool opened = !OpenDemo(kvtest::TDemoWindow::Activated).empty();
    dialogs->tasks.clear();
    dialogs->messages.clear();
    return opened;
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
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    auto* c = dynamic_cast<TBaseStanchion*>(ItemId(ColumnC1));
    QVERIFY(c != nullptr);
    QDialog* e = EditItem(ColumnC1);
    QVERIFY(e != nullptr);
    // The demonstration column as read: 3.000 m, 0.85L and 1.0L, shown in the screen's form.
    QCOMPARE(Shown(e, "aseLength"), "3" + sep + "000");
    QCOMPARE(Shown(e, "coLeyXP"), "1" + sep + "0L");

    TypeInto(e->findChild<QWidget*>("aseLength"), "2.7");
    TypeInto(e->findChild<QWidget*>("coLexXP"), "0" + sep + "7L");
    TypeInto(e->findChild<QWidget*>("aeMxxXP"), "1" + sep + "5");
    TypeInto(e->findChild<QWidget*>("aeMyyXP"), "W*0.05");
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
    QCOMPARE(c->Loads->EffLenXPMajor(), std::string("0.7L"));
    QCOMPARE(c->Loads->EffLenXPMinor(), std::string("1.0L"));
    QCOMPARE(c->Loads->AddMxxXP, std::string("1.5"));
    QCOMPARE(c->Loads->AddMyyXP, std::string("W*0.05"));
    QCOMPARE(c->Loads->Load(0)->LoadXP(), std::string("42.5"));
    QCOMPARE(c->Loads->Load(2)->OffsetXP(), std::string("50.5"));
    QCOMPARE(c->Loads->Load(2)->LoadXP(), std::string("#3R2D"));
    QVERIFY(c->Loads->ExtendsAbove);
    QCOMPARE(c->Loads->LenAbove, 1.5f);
    QCOMPARE(c->Data->BaseB(), 300);
    QVERIFY(c->Designed());
    // Shown again as the item holds them, with the screen's separator.
    QCOMPARE(Shown(e, "aseLength"), "2" + sep + "700");
    QCOMPARE(Shown(e, "enLengthAbove"), "1" + sep + "500");
    QCOMPARE(Shown(e, "coLexXP"), "0" + sep + "7L");
    QCOMPARE(Shown(e, "aeMxxXP"), "1" + sep + "5");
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
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    auto* p = dynamic_cast<TKVTimberPost*>(ItemId(PostP1));
    QVERIFY(p != nullptr);
    QDialog* d = EditItem(PostP1);
    QVERIFY(d != nullptr);
    TypeInto(d->findChild<QWidget*>("aseLength"), "2.6");
    TypeInto(d->findChild<QWidget*>("coEffLx"), "0" + sep + "85L");
    TypeInto(d->findChild<QWidget*>("aeAddXmoment"), "0.5");
    TypeIntoCell(d->findChild<TColLoadGrid*>(), 0, cLoad, "3" + sep + "25");
    TypeInto(d->findChild<QWidget*>("coDepth"), "97.5");
    ClickApply(d);
    QCOMPARE(MessageAfter(0), std::string());
    QCOMPARE(p->Loads->Lengthm, 2.6f);
    QCOMPARE(p->Loads->EffLenXPMajor(), std::string("0.85L"));
    QCOMPARE(p->Loads->EffLenXPMinor(), std::string("1.0L"));
    QCOMPARE(p->Loads->AddMxxXP, std::string("0.5"));
    QCOMPARE(p->Loads->Load(0)->LoadXP(), std::string("3.25"));
    QCOMPARE(p->Data->TimdXP, std::string("97.5"));
    QCOMPARE(p->Data->TimbXP, std::string("2*47"));
    QCOMPARE(Shown(d, "aseLength"), "2" + sep + "600");
    QCOMPARE(Shown(d, "coDepth"), "97" + sep + "5");
    QCOMPARE(Shown(d, "coEffLy"), "1" + sep + "0L");
  }

  // A text that cannot be read is refused on Apply with a message that quotes it as typed and
  // names a character it cannot take; nothing is stored, and the text stays in its field.
  void aTextThatCannotBeReadIsNamedAsTyped_data() { AddLocales(); }
  void aTextThatCannotBeReadIsNamedAsTyped() {
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    auto* c = dynamic_cast<TBaseStanchion*>(ItemId(ColumnC1));
    QDialog* e = EditItem(ColumnC1);
    QVERIFY(e != nullptr);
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
        {"aseLength", "1.2" + sep + "3", "Length (m) \"1.2" + s + "3\" is not a number"},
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
      QCOMPARE(c->Loads->AddMxxXP, mxx);
      QCOMPARE(c->Loads->EffLenXPMinor(), minor);
      QCOMPARE(c->Loads->Load(0)->LoadXP(), std::string("40"));
      if (*r.field != 0)
        QCOMPARE(Shown(e, r.field), r.typed);
      QTest::mouseClick(e->findChild<QPushButton*>("btUndo"), Qt::LeftButton);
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
    QFETCH(QString, locale);
    if (!StartUnder(locale))
      QSKIP("the locale is not installed on this machine");
    auto* c = dynamic_cast<TBaseStanchion*>(ItemId(ColumnC1));
    QDialog* e = EditItem(ColumnC1);
    QVERIFY(e != nullptr);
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
