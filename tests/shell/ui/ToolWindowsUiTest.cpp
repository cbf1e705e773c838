// The small tool windows: calculator, calendar, exit question, About box and splash.
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "shell/ui/ExitYNDlg.h"
#include "shell/ui/HXCalculator.h"
#include "shell/ui/HXCalendar.h"
#include "shell/ui/Splash.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

// Returns the register's texts from top to bottom, so a test can compare the whole display at once
// and read the newest result with last().
QStringList RegisterLines(const TCalculator& calc) {
  QStringList lines;
  for (int i = 0; i < calc.Register()->count(); ++i)
    lines << calc.Register()->item(i)->text();
  return lines;
}

// Clicks the named button of the first visible dialog of type T, after checking its box when asked.
template <class T> void AnswerWhenShown(const char* Button, bool Check) {
  // The dialog blocks its caller, so the click is queued beforehand and runs inside the dialog's
  // own event loop. It fires once: if no T is visible after 30 ms, nothing is clicked and the
  // dialog stays open.
  QTimer::singleShot(30, [Button, Check] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
        // The box is set before the click because the click ends the dialog. Both lookups are used
        // unchecked, so the dialog must have children with these object names.
        d->template findChild<QCheckBox*>("cbAsk")->setChecked(Check);
        d->template findChild<QPushButton*>(Button)->click();
        return;
      }
  });
}

} // namespace

class ToolWindowsUiTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // These settings are process-wide and hold for the tests that follow; the expected "6.00" and
    // the English month names depend on them.
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  }

  void calculatorTakesKeysAndButtons() {
    kvtest::ScriptedDialogs dialogs;
    ConfigShared.CalcDP = 2;
    TCalculator calc;
    calc.show();
    QTest::keyClicks(calc.ExprEdit(), "2x3");
    QTest::keyClick(calc.ExprEdit(), Qt::Key_Return);
    QCOMPARE(RegisterLines(calc), QStringList{"2x3 = 6.00"});
    QVERIFY(calc.ExprEdit()->text().isEmpty());
    // The command letters never reach the expression: A toggles Arc, S inserts the sine.
    QTest::keyClick(calc.ExprEdit(), Qt::Key_A);
    QVERIFY(calc.ArcDown());
    QTest::keyClick(calc.ExprEdit(), Qt::Key_S);
    // Arc applies to one function only: S takes it up, giving "Arcsin" instead of "sin", and
    // releases the button.
    QCOMPARE(calc.ExprEdit()->text(), QString("Arcsin"));
    QVERIFY(!calc.ArcDown());
    QTest::keyClicks(calc.ExprEdit(), "0.5");
    calc.findChild<QPushButton*>("btEquals")->click();
    QCOMPARE(RegisterLines(calc).last(), QString("Arcsin0.5 = 30.00"));
    // Recall the highlighted result after moving up to the first line.
    QTest::keyClick(calc.ExprEdit(), Qt::Key_Up);
    // R recalls the result alone, without its expression. The highlight is on the first line, so
    // 6.00 comes back and not 30.00.
    QTest::keyClick(calc.ExprEdit(), Qt::Key_R);
    QCOMPARE(calc.ExprEdit()->text(), QString("6.00"));
    calc.findChild<QToolButton*>("sbFDP")->click();
    QCOMPARE(calc.Decimals(), 15);
    QTest::keyClicks(calc.ExprEdit(), "/4");
    QTest::keyClick(calc.ExprEdit(), Qt::Key_Equal);
    // At 15 decimals trailing zeros are dropped, so 6/4 shows as 1.5, whereas 2 decimals padded 6
    // to 6.00.
    QCOMPARE(RegisterLines(calc).last(), QString("6.00/4 = 1.5"));
    QTest::keyClick(calc.ExprEdit(), Qt::Key_M);
    QCOMPARE(calc.Register()->count(), 0);
    calc.close();
    QCOMPARE(ConfigShared.CalcDP, 15);
    QVERIFY(dialogs.corrections.empty());
  }

  // A correction cancelled leaves the register and the typed text as they were, for = and VAT.
  void calculatorKeepsItsDisplayWhenACorrectionIsCancelled() {
    kvtest::ScriptedDialogs dialogs;
    // Closing a calculator stores its decimals here, and the test above leaves 15, so 2 must be
    // set again to get "6.00".
    ConfigShared.CalcDP = 2;
    TCalculator calc;
    calc.show();
    QTest::keyClicks(calc.ExprEdit(), "2x3");
    QTest::keyClick(calc.ExprEdit(), Qt::Key_Return);
    // The lookup goes through QAbstractButton so that one loop can find buttons of different
    // classes.
    for (const char* button : {"btEquals", "sbVAT"}) {
      dialogs.CancelCorrection();
      calc.ExprEdit()->setText("5/0");
      calc.findChild<QAbstractButton*>(button)->click();
      QCOMPARE(RegisterLines(calc), QStringList{"2x3 = 6.00"});
      QCOMPARE(calc.ExprEdit()->text(), QString("5/0"));
    }
    // One correction per button shows that both clicks reached the evaluation; an unchanged
    // display alone would also result from a dead button.
    QCOMPARE(dialogs.corrections.size(), std::size_t{2});
    QCOMPARE(dialogs.corrections[0].Context, std::string("Calculator"));
    calc.close();
  }

  void calendarPagesByMonthAndYear() {
    TCal cal;
    cal.Calendar()->setCurrentPage(2026, 3);
    cal.show();
    QCOMPARE(cal.windowTitle(), QString("MARCH 2026"));
    QTest::keyClick(cal.Calendar(), Qt::Key_PageDown);
    QCOMPARE(cal.windowTitle(), QString("April 2026"));
    cal.Calendar()->setCurrentPage(2026, 1);
    // Ctrl moves by a year, January 2026 to January 2025; Shift below moves by a month and crosses
    // into December 2024.
    QTest::keyClick(cal.Calendar(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(cal.windowTitle(), QString("January 2025"));
    QTest::keyClick(cal.Calendar(), Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(cal.windowTitle(), QString("December 2024"));
  }

  void exitQuestionAndItsBox() {
    struct Case {
      const char* Button;
      bool Checked;
      bool AskBefore;
      int Result;
      bool AskAfter;
    };
    // Yes stores the opposite of the box in ask, while No leaves ask alone even with the box
    // checked. The second row starts from false to prove that the value is written.
    const Case cases[] = {{"btYes", true, true, mrYes, false},
                          {"btYes", false, false, mrYes, true},
                          {"btNo", true, true, mrNo, true}};
    for (const Case& c : cases) {
      bool ask = c.AskBefore;
      AnswerWhenShown<TExitYNDialog>(c.Button, c.Checked);
      QCOMPARE(ConfirmExit(nullptr, "Korvantis 7", ask), c.Result);
      QCOMPARE(ask, c.AskAfter);
    }
  }

  void aboutBoxShowsTheVersionAndClosesOnKeys() {
    QWidget main;
    main.resize(1000, 700);
    TAboutBox box(&main);
    // Queued before exec(), which returns only once the box is closed.
    QTimer::singleShot(30, [&box] { QTest::keyClick(&box, Qt::Key_Q); });
    QCOMPARE(box.exec(), int(mrCancel));
    QVERIFY(box.windowTitle().startsWith("KORVANTIS "));
    QVERIFY(box.Viewer()->toPlainText().contains("BS 449"));
    // With a main window 700 high, the box may be at most 610.
    QVERIFY(box.height() <= 700 - 90);
  }

  void splashShowsTheVersionThenFadesAndCloses() {
    // Allocated on the heap because the splash deletes itself after closing; the QPointer turns
    // null when that happens.
    auto* splash = new TSplashScreen(nullptr);
    QPointer<TSplashScreen> alive(splash);
    splash->show();
    QVERIFY(SplashShowing);
    // Ticks are made by hand to keep the count exact: the version is still hidden after four and
    // appears on the fifth.
    for (int i = 0; i < 4; ++i)
      splash->Tick();
    QVERIFY(!splash->VersionShown());
    splash->Tick();
    QVERIFY(splash->VersionShown());
    while (splash->Ticks() < 30)
      splash->Tick();
    QCOMPARE(splash->BottomPanel()->palette().color(QPalette::Window), QColor(180, 0, 60));
    splash->Tick();
    QVERIFY(!SplashShowing);
    // The flag drops within the closing tick, but the deletion may need the event loop, which this
    // check keeps running while it waits.
    QTRY_VERIFY(alive.isNull());
  }
};

QTEST_MAIN(ToolWindowsUiTest)
#include "ToolWindowsUiTest.moc"
