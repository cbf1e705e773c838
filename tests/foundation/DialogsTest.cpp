/*
 * Exercises the dialog routines without a screen: a scripted service records each request and
 * supplies the answer, and the tests compare what was asked with what came back. Tests that use
 * the fixture have such a service for their whole length, while the plain ones cover its absence,
 * a service that throws, and the countdown classes alone. The countdowns are driven by calling
 * Tick and passing times in, so those tests never wait. FlashTime is shared by all flash notices
 * and must be put back between tests.
 */
#include "foundation/Dialogs.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

class Dialogs : public ::testing::Test {
protected:
  // FlashOnMainForm can overwrite FlashTime as well as read it, so it is reset both before and
  // after a test.
  void SetUp() override { FlashTime = DefaultFlashTime; }
  void TearDown() override { FlashTime = DefaultFlashTime; }
  kvtest::ScriptedDialogs dialogs;
};

TEST_F(Dialogs, MessageDialogsGetTheirKindAndAHelpButtonOnlyWithAHelpContext) {
  struct Case {
    // A call through a function pointer gets no default arguments, so the buttons and help context
    // are passed in every row.
    int (*routine)(const std::string&, TMsgDlgButtons, int);
    TMsgDlgType kind;
    TMsgDlgButtons buttons;
    int helpCtx;
    TMsgDlgButtons shown;
  };
  const Case cases[] = {
      {ConfirmMessage, mtConfirmation, mbYesNo, 0, mbYesNo},
      {ConfirmMessage, mtConfirmation, mbYesNo, 120, mbYesNo | mbHelp},
      {InfoMessage, mtInformation, mbOK, 0, mbOK},
      {WarningMessage, mtWarning, mbOK | mbHelp, 0, mbOK}, // asked for Help without a context
      {WarningMessage, mtWarning, mbOKCancel, 7, mbOKCancel | mbHelp},
  };
  for (const Case& c : cases) {
    c.routine("Overwrite file?", c.buttons, c.helpCtx);
    // Taken afresh after each call, because a reference to an earlier entry may dangle once the
    // list grows.
    const TMessageDialogRequest& asked = dialogs.messages.back();
    EXPECT_EQ(asked.Msg, "Overwrite file?");
    EXPECT_EQ(asked.Kind, c.kind);
    EXPECT_EQ(asked.Buttons, c.shown)
        << "case with buttons " << c.buttons << ", help " << c.helpCtx;
    EXPECT_EQ(asked.HelpCtx, c.helpCtx);
  }

  MessageDialog("Plain", mtCustom, mbOK | mbHelp, 0);
  EXPECT_EQ(dialogs.messages.back().Buttons, mbOK);
}

TEST_F(Dialogs, MessageDialogClosesFlashNoticesFirst) {
  // Ms 0 takes the duration from FlashTime, so this notice appears only while that preference is
  // above zero.
  FlashOnMainForm("Saving", "", 0);
  ASSERT_TRUE(FlashShowing);
  WarningMessage("Disk full");
  EXPECT_FALSE(FlashShowing);
  EXPECT_EQ(dialogs.kills, 1);
}

TEST_F(Dialogs, AnswersAreWhatTheUserChoseOrTheDefaultButton) {
  // The one scripted answer is used up by the first question; the same question asked again falls
  // back to its default button.
  dialogs.Answer(mrNo);
  EXPECT_EQ(ConfirmMessage("Save changes?", mbYesNoCancel), mrNo);
  EXPECT_EQ(ConfirmMessage("Save changes?", mbYesNoCancel), mrYes) << "Enter presses Yes";
  EXPECT_EQ(WarningMessage("Stop?", mbOKCancel), mrOk);
  EXPECT_EQ(ShowTaskQuestion("Delete item", "Delete item 3?", "", 0, "", 0, tcbYes | tcbNo), mrYes);
  // With neither OK nor Yes on offer, the first button offered is the default, here No.
  EXPECT_EQ(ShowTaskQuestion("Delete item", "Delete item 3?", "", 0, "", 0, tcbNo | tcbCancel),
            mrNo);
}

TEST_F(Dialogs, DefaultButtonsFollowOkThenYesThenTheFirstOffered) {
  EXPECT_EQ(DefaultMsgDlgButton(mbYesNoCancel | mbOK), mbOK);
  EXPECT_EQ(DefaultMsgDlgButton(mbNo | mbYes), mbYes);
  EXPECT_EQ(DefaultMsgDlgButton(mbAbortRetryIgnore), mbAbort);
  EXPECT_EQ(DefaultMsgDlgButton(mbHelp | mbIgnore), mbIgnore) << "Help is never the default";
  // An empty set has no default, and 0 says so.
  EXPECT_EQ(DefaultMsgDlgButton(0), 0);
  EXPECT_EQ(DefaultTaskButton(tcbCancel | tcbOk), tcbOk);
  EXPECT_EQ(DefaultTaskButton(tcbRetry | tcbClose), tcbRetry);
  EXPECT_EQ(TaskButtonResult(tcbClose), mrClose);
  EXPECT_EQ(MsgDlgButtonResult(mbNoToAll), mrNoToAll);
}

// A question whose safe answer is not the usual default names it; a default that is not offered
// leaves the usual one.
TEST_F(Dialogs, AQuestionMayNameItsOwnDefault) {
  EXPECT_EQ(DefaultButtonOf({"Apply?", mtConfirmation, mbYes | mbCancel, 0, mbCancel}), mbCancel);
  EXPECT_EQ(DefaultButtonOf({"Apply?", mtConfirmation, mbYes | mbCancel, 0}), mbYes);
  // Cancel is named but is not among Yes and No, so the usual rule applies and picks Yes.
  EXPECT_EQ(DefaultButtonOf({"Apply?", mtConfirmation, mbYes | mbNo, 0, mbCancel}), mbYes);
}

TEST_F(Dialogs, TaskRoutinesPassEverythingWithTheirIconAndTheProgramCaption) {
  ShowTaskWarning("File error", "Could not read", "beam.kvw", 3, "Details", 55, tcbOk | tcbCancel);
  // The arguments left out must come through as an OK button alone and a TTL of 0, which means no
  // countdown.
  ShowTaskInfo("Saved", "Project saved");
  ShowTaskQuestion("Question", "Go on?");

  ASSERT_EQ(dialogs.tasks.size(), 3u);
  const TTaskDialogRequest& w = dialogs.tasks[0];
  EXPECT_EQ(w.Caption, "Korvantis 7");
  EXPECT_EQ(w.Title, "File error");
  EXPECT_EQ(w.Text, "Could not read");
  EXPECT_EQ(w.Footer, "beam.kvw");
  EXPECT_EQ(w.TTL, 3);
  EXPECT_EQ(w.Expanded, "Details");
  EXPECT_EQ(w.HelpCtx, 55);
  EXPECT_EQ(w.Icon, tdiWarning);
  EXPECT_EQ(w.Buttons, tcbOk | tcbCancel);

  EXPECT_EQ(dialogs.tasks[1].Icon, tdiInformation);
  EXPECT_EQ(dialogs.tasks[1].Buttons, tcbOk);
  EXPECT_EQ(dialogs.tasks[1].TTL, 0);
  EXPECT_EQ(dialogs.tasks[2].Icon, tdiQuestion);
}

TEST_F(Dialogs, EditDialogOpenWarningCountsDownTwoSecondsAndIsTrueOnlyForOk) {
  // Nothing is scripted, so the service presses the default button, OK, and the result is true.
  EXPECT_TRUE(EditDialogOpenWarning());
  const TTaskDialogRequest& asked = dialogs.tasks.back();
  EXPECT_EQ(asked.Title, "An edit dialog is open");
  EXPECT_EQ(asked.Text, "Please save or discard your changes before proceeding");
  EXPECT_EQ(asked.TTL, 2);
  EXPECT_EQ(asked.Icon, tdiWarning);
  EXPECT_EQ(asked.Buttons, tcbOk);

  dialogs.Answer(0); // could not be shown
  EXPECT_FALSE(EditDialogOpenWarning());
}

TEST(DialogsWithoutService, DialogsAnswerNotConfirmedAndCorrectionsCannotLoop) {
  // Without the fixture no scripted service exists. The assertion also catches one left installed
  // by an earlier test, which would make the checks below meaningless.
  ASSERT_EQ(DialogService(), nullptr);
  EXPECT_EQ(ShowTaskWarning("Error", "Something failed"), 0);
  EXPECT_EQ(ConfirmMessage("Sure?", mbYesNo), mrNone);
  EXPECT_FALSE(EditDialogOpenWarning());
  // EvalExpr asks again until the correction is valid, so handing back the faulty text with nobody
  // to change it would repeat for ever; throwing ends that.
  EXPECT_THROW(
      CorrectExpressionDialog("Beam 1: span", "Expression cannot end with an operator", "2^", 20),
      std::runtime_error);
}

TEST(DialogsFailing, ATaskDialogThatCannotBeShownAnswersZero) {
  // The exception must stop inside the task routines and become 0, so a deletion that could not be
  // asked about does not count as confirmed.
  struct Broken : kvtest::ScriptedDialogs {
    int TaskDialog(const TTaskDialogRequest&) override { throw std::runtime_error("no display"); }
  } broken;
  EXPECT_EQ(ShowTaskQuestion("Delete item", "Delete item 3?", "", 0, "", 0, tcbYes | tcbNo), 0);
  EXPECT_FALSE(EditDialogOpenWarning());
}

TEST_F(Dialogs, FlashTimeDecidesWhetherAndHowLongANoticeShows) {
  struct Case {
    int flashTime;
    int ms;
    int ticks; // -1: no notice
    int storedFlashTime;
  };
  const Case cases[] = {
      {0, 2000, -1, 0},      // notices off, whatever Ms is
      {1000, 0, 10, 1000},   // Ms 0 means the preference
      {1000, -5, 10, 1000},  // so does a negative Ms
      {1000, 300, 3, 1000},  // closes after three ticks (and after a second, see below)
      {9000, 0, 50, 5000},   // the preference is cut to 5000 and stored so
      {1000, 9000, 50, 1000} // a notice never lives longer than five seconds
  };
  for (const Case& c : cases) {
    // Each row expects either no notice or exactly one, so those of the row before are dropped.
    dialogs.flashes.clear();
    FlashTime = c.flashTime;
    FlashOnMainForm("  Saving project ", "beam.kvw  ", c.ms);
    EXPECT_EQ(FlashTime, c.storedFlashTime);
    if (c.ticks < 0) {
      EXPECT_TRUE(dialogs.flashes.empty()) << "FlashTime " << c.flashTime;
      continue;
    }
    ASSERT_EQ(dialogs.flashes.size(), 1u);
    // A tick here is a tenth of a second: 300 ms gives 3, and 9000 ms is cut to 5000 and gives 50.
    // Only an oversized preference is written back; an oversized Ms leaves FlashTime at 1000.
    EXPECT_EQ(dialogs.flashes[0].TTLSec10, c.ticks)
        << "FlashTime " << c.flashTime << " Ms " << c.ms;
    EXPECT_EQ(dialogs.flashes[0].Line1, "Saving project");
    EXPECT_EQ(dialogs.flashes[0].Line2, "beam.kvw");
  }
}

TEST_F(Dialogs, OpenWebSiteReportsAFailureAndRaisesItWithTheAddress) {
  // A result above 32 means success, the convention of ShellExecute on Windows.
  EXPECT_GT(OpenWebSite("https://example.org"), 32);
  EXPECT_TRUE(dialogs.tasks.empty());

  dialogs.FailWebSite("no browser");
  try {
    OpenWebSite("https://example.org/help");
    // Reached only if OpenWebSite returns normally; without it a missing exception would go
    // unnoticed.
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Website access error no browser: https://example.org/help");
  }
  // The failure is both shown and thrown, so the user sees one warning and the caller still learns
  // of it.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Internet access error");
  EXPECT_EQ(dialogs.tasks[0].Text, "Web site https://example.org/help could not be accessed");
  EXPECT_EQ(dialogs.tasks[0].Footer, "Error 0");
  EXPECT_EQ(dialogs.tasks[0].Icon, tdiWarning);
}

TEST_F(Dialogs, ACorrectedExpressionIsCutToItsMaximumLengthInCharacters) {
  dialogs.AnswerCorrection("2\u00BD*3+4"); // 2½*3+4: the ½ is one character, two bytes
  // The limit of 4 keeps 2, ½, * and 3, which take five bytes; cutting at four bytes would lose
  // the 3.
  EXPECT_EQ(
      CorrectExpressionDialog("Beam 1: span", "Expression cannot end with an operator", "2^", 4),
      "2\u00BD*3");
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(dialogs.corrections[0].Expr, "2^");
  EXPECT_EQ(dialogs.corrections[0].MaxLen, 4);
}

TEST(FlashCountdown, ANoticeOfThreeTicksStillStaysOneSecond) {
  const auto t0 = TFlashCountdown::Clock::time_point{} + 86399s; // any start, even near midnight
  TFlashCountdown life;
  life.Start(3, t0);
  EXPECT_FALSE(life.Tick());
  EXPECT_FALSE(life.Tick());
  EXPECT_TRUE(life.Tick());
  // The ticks ran out after 300 ms, so HoldFor gives the rest of the minimum second: 1000 - 300 =
  // 700 ms.
  EXPECT_EQ(life.HoldFor(t0 + 300ms), std::chrono::milliseconds(700));
  EXPECT_EQ(life.HoldFor(t0 + 1000ms), TFlashCountdown::Clock::duration::zero());
  // Once the second has passed the hold stays at zero and does not go negative.
  EXPECT_EQ(life.HoldFor(t0 + 4s), TFlashCountdown::Clock::duration::zero());

  life.Start(0, t0); // a second notice restarts the life
  // With no ticks to count the first Tick already ends the countdown, yet the full second must
  // still be held.
  EXPECT_TRUE(life.Tick());
  EXPECT_EQ(life.HoldFor(t0), std::chrono::milliseconds(1000));
}

TEST(TaskCountdown, TwoSecondsAreTenTicksWithTheBarFillingUp) {
  TTaskCountdown c(2);
  ASSERT_TRUE(c.Active());
  EXPECT_EQ(c.Maximum(), 10);
  EXPECT_EQ(c.Position(), 0);
  // Two seconds in ten ticks makes 200 ms a tick. The first nine only move the bar; the tenth
  // fills it and reports the end.
  for (int tick = 1; tick <= 9; ++tick) {
    EXPECT_FALSE(c.Tick()) << tick;
    EXPECT_EQ(c.Position(), tick);
  }
  EXPECT_TRUE(c.Tick());
  EXPECT_EQ(c.Position(), 10);

  EXPECT_FALSE(TTaskCountdown(0).Active());
  // An inactive countdown never reports its end, so a dialog without a time limit is not closed by
  // a stray tick.
  EXPECT_FALSE(TTaskCountdown(0).Tick());
}

} // namespace
