// The Qt dialog service: task dialogs, message boxes, the flash notice and the correction dialog,
// driven through the same free functions the program calls.
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/EvalErr.h"
#include "foundation/ui/FlashWin.h"
#include "foundation/ui/QtDialogs.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "foundation/ui/TaskBox.h"
#include "support/QtWhenShown.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>
#include <optional>

namespace {

using kvtest::WhenShown;

// findChild searches all levels below parent and gives null when no child has both this type and
// this name. The tests use that null to show that a part was not built.
template <class T> T* Child(QWidget* parent, const char* name) {
  return parent->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init before it and cleanup after it.
// The dialogs block their caller, so a test hands its checks to WhenShown first and then makes the
// call; the callback inspects the open dialog and closes it.
class DialogsUiTest : public QObject {
  Q_OBJECT

private slots:
  void init() {
    main = std::make_unique<QWidget>();
    main->setObjectName("MainWindow");
    main->resize(800, 600);
    main->show();
    service = std::make_unique<TQtDialogService>(main.get());
    // Reset for each test, because the flash tests change this global value.
    FlashTime = DefaultFlashTime;
    helpAsked = 0;
    SetHelpContextHandler([this](int ctx) { helpAsked = ctx; });
  }

  void cleanup() {
    // The service was given a plain pointer to the main window, so it goes first.
    service.reset();
    main.reset();
    // The handler captured this, so it must not stay registered after the test.
    SetHelpContextHandler(nullptr);
  }

  void taskCountdownPressesTheDefaultButtonAfterItsSeconds() {
    // Starts at a value no bar would have, so a missing countdown bar fails the comparison below.
    int barMaximum = -1;
    // The callback presses nothing: the dialog has to end through its own countdown.
    WhenShown<TQRATaskDialog>([&](TQRATaskDialog* d) {
      if (auto* bar = Child<QProgressBar>(d, "pbCountdown")) {
        barMaximum = bar->maximum();
      }
    });
    QElapsedTimer clock;
    clock.start();
    const int result =
        ShowTaskWarning("An edit dialog is open", "Save first", "", 2, "", 0, tcbOk | tcbCancel);
    const qint64 ms = clock.elapsed();
    QCOMPARE(result, int(mrOk));
    QCOMPARE(barMaximum, 10);
    // The countdown is 2 seconds. The lower bound leaves 200 ms for timer inaccuracy, and the
    // upper one leaves room for a slow machine.
    QVERIFY2(ms >= 1800 && ms < 5000, qPrintable(QString::number(ms)));
  }

  void taskDialogShowsItsPartsAndCannotBeEscapedWithoutCancel() {
    // A failed QVERIFY or QCOMPARE in the callback returns from the callback only. This flag shows
    // that the checks were reached and passed up to the point where it is set.
    bool checked = false;
    WhenShown<TQRATaskDialog>([&](TQRATaskDialog* d) {
      QCOMPARE(d->windowTitle(), QString("Korvantis 7"));
      QCOMPARE(Child<QLabel>(d, "lbTitle")->text(), QString("Delete item"));
      // The label holds escaped text, so the "&" of the message is found as "&amp;".
      QVERIFY(Child<QLabel>(d, "lbText")->text().contains("Delete item 3 &amp; its loads?"));
      QVERIFY(Child<QLabel>(d, "lbFooter")->isHidden());
      QVERIFY(Child<QPushButton>(d, "btMore") == nullptr); // no expanded text, no "More"
      QCOMPARE(d->MainIcon(), int(tdiQuestion));
      QVERIFY(!Child<QLabel>(d, "imIcon")->pixmap().isNull());
      QVERIFY(Child<QProgressBar>(d, "pbCountdown") == nullptr);
      QCOMPARE(d->DefaultButton(), Child<QPushButton>(d, "btYes"));

      QTest::keyClick(d, Qt::Key_F1);
      QCOMPARE(helpAsked, 321);
      // Only Yes and No are offered, so neither Esc nor closing the window has an answer to give.
      // The dialog must stay open until one of the buttons is pressed.
      QTest::keyClick(d, Qt::Key_Escape);
      QVERIFY(d->isVisible());
      d->close();
      QVERIFY(d->isVisible());
      checked = true;
      Child<QPushButton>(d, "btNo")->click();
    });
    const int result = ShowTaskQuestion("Delete item", "Delete item 3 & its loads?", "", 0, "", 321,
                                        tcbYes | tcbNo);
    QVERIFY(checked);
    QCOMPARE(result, int(mrNo));
  }

  void taskDialogMoreSectionEscapeWithCancelAndLinks() {
    WhenShown<TQRATaskDialog>([&](TQRATaskDialog* d) {
      auto* more = Child<QPushButton>(d, "btMore");
      QVERIFY(more != nullptr);
      QCOMPARE(more->text(), QString("More"));
      auto* expanded = Child<QLabel>(d, "lbExpanded");
      QVERIFY(expanded->isHidden());
      more->click();
      QVERIFY(expanded->isVisible());
      QCOMPARE(Child<QLabel>(d, "lbFooter")->text(), QString("beam.kvw"));
      // Here tcbCancel is among the buttons, so Esc closes the dialog and answers mrCancel.
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(ShowTaskWarning("Read error", "Line 12", "beam.kvw", 0, "Stack trace", 0,
                             tcbOk | tcbCancel),
             int(mrCancel));

    // The line feed is the only thing that turns into markup, as <br>. Angle brackets, quotes and
    // "&" are escaped, so the link stays visible as characters.
    const QString html = TQRATaskDialog::TaskTextToHtml(
        "Bad expression >2*<\nSee <a href=\"https://example.org/x?a=1&b=2\">help</a>.");
    QCOMPARE(html,
             QString("Bad expression &gt;2*&lt;<br>See &lt;a "
                     "href=&quot;https://example.org/x?a=1&amp;b=2&quot;&gt;help&lt;/a&gt;."));
  }

  void aLinkInATaskTextIsShownAsTextAndCannotBeClicked() {
    // A file name from a project carries a link: the dialog shows the characters, no anchor.
    QString shown;
    // Starts as true so that the test fails if the callback never runs.
    bool clickable = true;
    WhenShown<TQRATaskDialog>([&](TQRATaskDialog* d) {
      auto* text = Child<QLabel>(d, "lbText");
      shown = text->text();
      clickable = text->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse) ||
                  text->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard);
      Child<QPushButton>(d, "btOk")->click();
    });
    ShowTaskWarning("Document not opened",
                    "The document <a href=\"file:///tmp/run.sh\">plan.pdf</a> is missing", "", 0,
                    "", 0, tcbOk);
    QVERIFY(!clickable);
    QVERIFY(!shown.contains("<a", Qt::CaseInsensitive));
    QVERIFY(shown.contains("&lt;a href=&quot;file:///tmp/run.sh&quot;&gt;plan.pdf"));
  }

  // A tooltip that names a file holding markup shows the characters: the toolkit would read the
  // picture it names (here a device that never ends) as it lays the tooltip out.
  void messageBoxHelpOnlyWithAContextAndHelpKeepsItOpen() {
    // mbHelp is asked for, but with help context 0 there is no topic to open and the button is
    // left out.
    bool noHelp = false;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
      noHelp = Child<QPushButton>(box, "btHelp") == nullptr;
      QCOMPARE(box->defaultButton(), Child<QPushButton>(box, "btOK"));
      Child<QPushButton>(box, "btOK")->click();
    });
    QCOMPARE(WarningMessage("Disk full", mbOK | mbHelp, 0), int(mrOk));
    QVERIFY(noHelp);

    WhenShown<QMessageBox>([&](QMessageBox* box) {
      QCOMPARE(box->icon(), QMessageBox::Question);
      QCOMPARE(box->text(), QString("Save changes to <beam>?"));
      auto* help = Child<QPushButton>(box, "btHelp");
      QVERIFY(help != nullptr);
      help->click();
      QCOMPARE(helpAsked, 44);
      // The wait lets the event loop run, so that a close set off by Help would have happened
      // before the check. Passing box as the context drops the timer if the box is destroyed
      // first.
      QTimer::singleShot(50, box, [box] {
        QVERIFY(box->isVisible());
        QTest::keyClick(box, Qt::Key_Escape); // Esc answers Cancel
      });
    });
    QCOMPARE(ConfirmMessage("Save changes to <beam>?", mbYesNoCancel, 44), int(mrCancel));

    WhenShown<QMessageBox>([&](QMessageBox* box) { Child<QPushButton>(box, "btNo")->click(); });
    QCOMPARE(ConfirmMessage("Overwrite?", mbYesNo), int(mrNo));
  }

  void flashNoticeIsReusedAndStaysAtLeastOneSecond() {
    QElapsedTimer clock;
    clock.start();
    FlashOnMainForm("Saving project", "", 300);
    TFlashMessage* notice = TFlashMessage::Instance();
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    QVERIFY(FlashShowing);
    QCOMPARE(notice->Line1->text(), QString("Saving project"));
    // An empty second line shrinks to a height of 1 instead of leaving a gap.
    QCOMPARE(notice->Line2->height(), 1);
    // The time left is held in tenths of a second: 300 ms gives 3.
    QCOMPARE(notice->TTLSec10(), 3);

    // A second notice while the first is showing changes the text of the same window. The blanks
    // around the text are trimmed.
    FlashOnMainForm(" Loading project ", "Please wait", 300);
    QCOMPARE(TFlashMessage::Instance(), notice);
    QCOMPARE(notice->Line1->text(), QString("Loading project"));
    QCOMPARE(notice->Line2->text(), QString("Please wait"));
    QVERIFY(notice->Line2->height() > 1);
    // The copy keeps the start time of clock, so ms counts from before the first notice.
    const QElapsedTimer second = clock;

    WaitFlashMessages();
    const qint64 ms = second.elapsed();
    QVERIFY(!FlashShowing);
    QVERIFY(notice->isHidden());
    // Both notices asked for only 300 ms, so a wait of about a second comes from the minimum time.
    // The bound of 950 allows for timer inaccuracy.
    QVERIFY2(ms >= 950 && ms < 3000, qPrintable(QString::number(ms)));
    QCOMPARE(TFlashMessage::Instance(), notice); // hidden, kept for the next one
  }

  void flashTimeZeroShowsNothingAndKillFreesTheNotice() {
    // Zero turns the notices off altogether, even for a call that asks for 2000 ms.
    FlashTime = 0;
    FlashOnMainForm("Saving project", "", 2000);
    // Both states are accepted: no notice yet, or a hidden one kept from before.
    QVERIFY(TFlashMessage::Instance() == nullptr || TFlashMessage::Instance()->isHidden());
    QVERIFY(!FlashShowing);

    FlashTime = 9000;
    // A duration of 0 takes FlashTime instead. The call first brings 9000 down to the limit of
    // 5000, which gives 50 tenths of a second.
    FlashOnMainForm("Saving project", "", 0);
    QCOMPARE(FlashTime, 5000);
    QVERIFY(FlashShowing);
    QCOMPARE(TFlashMessage::Instance()->TTLSec10(), 50);
    QVERIFY(KillFlashMessages());
    QVERIFY(!FlashShowing);
    QVERIFY(TFlashMessage::Instance() == nullptr);
    // With the notice already freed there is nothing to kill, and the call reports false.
    QVERIFY(!KillFlashMessages());
  }

  void correctionDialogNamesTheFieldAndKeepsTheEditOnOk() {
    WhenShown<TEvalErrDlg>([&](TEvalErrDlg* d) {
      QCOMPARE(d->windowTitle(), QString("Please correct error in expression"));
      QCOMPARE(d->lContext->text(), QString("Beam 3, steel member: span effective length"));
      QCOMPARE(d->lErrInfo->text(), QString("Invalid character in 1,<b>5</b>"));
      QCOMPARE(d->ExprLine->text(), QString("1,5"));
      QCOMPARE(d->ExprLine->maxLength(), 6);
      QVERIFY(d->btCancel->isVisible());
      QVERIFY(d->btOK->isDefault());
      // Seven characters go into a box limited to 6, so the last one is cut off and "1.5*2+" is
      // returned. The dialog hands the text back without evaluating it.
      d->ExprLine->setText("1.5*2+7");
      // Help reports its context and leaves the dialog open, so Return can still accept the edit.
      d->btHelp->click();
      QCOMPARE(helpAsked, 100063);
      QTest::keyClick(d->ExprLine, Qt::Key_Return);
    });
    // Position 23, counted from 0, with length 1 is the "5" at the end of the message, which is
    // the part shown in bold.
    QCOMPARE(CorrectExpressionDialog("Beam 3, steel member: span effective length",
                                     TMarkedMessage("Invalid character in 1,5", 23, 1), "1,5", 6),
             std::optional<std::string>("1.5*2+"));
  }

  // A "<b>" the user typed is shown as typed: the label escapes it and bolds only the refused
  // character, and the correction typed into the box is taken.
  void correctionDialogShowsTypedMarkupAsTextAndBoldsOnlyTheRefusedCharacter() {
    // The message quotes the expression in capitals and with the implied "*" written in: "</b>x2"
    // is quoted as "</B>*2". The mark has to fall on the right character although escaping
    // lengthens the text before it, as "<" becomes the four characters "&lt;".
    const struct {
      const char* typed;
      const char* html;
      const char* seen;
    } cases[] = {
        {"2<b>3", "Invalid character found (2&lt;<b>B</b>&gt;3)",
         "Invalid character found (2<B>3)"},
        {"2k<B>", "Invalid character found (2<b>K</b>&lt;B&gt;)",
         "Invalid character found (2K<B>)"},
        {"</b>x2", "Invalid character found (&lt;/<b>B</b>&gt;*2)",
         "Invalid character found (</B>*2)"},
        {"2k3", "Invalid character found (2<b>K</b>3)", "Invalid character found (2K3)"},
    };
    for (const auto& c : cases) {
      QString html;
      QString seen;
      WhenShown<TEvalErrDlg>([&](TEvalErrDlg* d) {
        html = d->lErrInfo->text();
        // Laying the HTML out and reading it back as plain text gives what the user sees on the
        // label.
        QTextDocument doc;
        doc.setHtml(html);
        seen = doc.toPlainText();
        // Selects the refused text, so that the typing replaces it instead of adding to it.
        QTest::keyClick(d->ExprLine, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d->ExprLine, "2*3");
        QTest::keyClick(d->ExprLine, Qt::Key_Return);
      });
      std::string text = c.typed;
      // The corrected text is evaluated in the same call, giving 2*3 = 6, and is written back into
      // text.
      QCOMPARE(EvalExpr(text, 20, "Calculator", euAny, false), 6.0);
      QCOMPARE(html, QString(c.html));
      QCOMPARE(seen, QString(c.seen));
      QCOMPARE(text, std::string("2*3"));
    }
  }

  // A field's text with symbols in it is quoted as the field holds it, nothing of it marked: the
  // refused character stood in the text with the symbols written in.
  void correctionDialogQuotesAHeldTextAsItStandsWithNothingBold() {
    QString html;
    WhenShown<TEvalErrDlg>([&](TEvalErrDlg* d) {
      html = d->lErrInfo->text();
      QTest::keyClick(d->ExprLine, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(d->ExprLine, "D/100");
      QTest::keyClick(d->ExprLine, Qt::Key_Return);
    });
    std::string held = "2<b>D";
    // Stands in for a field's symbols by writing 200 for each "D" before the evaluation.
    const auto depth = [](const std::string& Text) { return ReplaceAllStr("D", "200", Text); };
    // The correction passes through depth as well: "D/100" becomes "200/100", which gives 2.
    QCOMPARE(EvalExprWith(held, depth, 20, "Beam 2, timber member: flitch plate depth"), 2.0);
    QCOMPARE(html, QString("Invalid character found (2&lt;b&gt;D)"));
    // The field keeps the symbol as typed, not the 200 written in for the evaluation.
    QCOMPARE(held, std::string("D/100"));
  }

  // Esc, the Cancel button and the close box each answer no correction at all, whatever was typed.
  void correctionDialogCancelsByEscCancelAndCloseBox() {
    const std::function<void(TEvalErrDlg*)> ways[] = {
        [](TEvalErrDlg* d) { QTest::keyClick(d->ExprLine, Qt::Key_Escape); },
        [](TEvalErrDlg* d) { QTest::mouseClick(d->btCancel, Qt::LeftButton); },
        [](TEvalErrDlg* d) { d->close(); },
    };
    for (const auto& way : ways) {
      bool shown = false;
      WhenShown<TEvalErrDlg>([&](TEvalErrDlg* d) {
        shown = true;
        // "2" would be a valid correction, so the empty result shows that cancelling discards the
        // typed text.
        d->ExprLine->setText("2");
        way(d);
      });
      QCOMPARE(CorrectExpressionDialog("Calculator", "Division by zero", "1/0", 10),
               std::optional<std::string>());
      // Without this, a call that returned no correction and never opened a dialog would pass too.
      QVERIFY(shown);
    }
  }

private:
  // Members are destroyed in reverse order, so service would go before the window it points to
  // even if cleanup had not run.
  std::unique_ptr<QWidget> main;
  std::unique_ptr<TQtDialogService> service;
  int helpAsked = 0;
};

// Creates the QApplication that the widgets need and runs the test slots.
QTEST_MAIN(DialogsUiTest)
#include "DialogsUiTest.moc"
