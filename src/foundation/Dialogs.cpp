// The free dialog routines: the rules every dialog follows whatever shows it (Help buttons, flash
// time limits, defaults, error texts), then a call to the installed dialog service.
#include "foundation/Dialogs.h"

#include "foundation/HeldWarnings.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

// Applies the common dialog rules and passes each request to the installed service, which does the
// showing. Without a service, message and task texts go to standard error and the caller gets 0,
// which counts as not confirmed. During the start, HoldUnshownWarnings makes such warnings and
// errors be kept as well; once a service is installed, ShowHeldWarnings replays them through the
// same routines. The service pointer, the held list and the flash settings are plain globals
// without locking. The two countdown classes at the end hold only timing state and are driven by
// their caller's ticks.
std::string TaskCaption = "Korvantis 7";
int FlashTime = DefaultFlashTime;
bool FlashShowing = false;
int SplashTop = 0;

namespace {

// Not owned: nothing here deletes it, so whoever installs a service must keep it alive until it is
// replaced.
TDialogService* TheDialogService = nullptr;
std::function<void(int)> HelpContextHandler;

void Unshown(const char* what, const std::string& text) {
  std::cerr << what << ": " << text << '\n';
}

// A warning kept while the start has no service to show it: a message (no Title) or a task.
struct THeldWarning {
  std::string Title;
  std::string Text;
  std::string Footer;
  // Kind serves the replay of a message, Icon that of a task.
  TMsgDlgType Kind = mtWarning;
  int Icon = 0;
};
bool Holding = false;
std::vector<THeldWarning> Held;

} // namespace

int MsgDlgButtonResult(TMsgDlgBtn Button) {
  switch (Button) {
  case mbYes:
    return mrYes;
  case mbNo:
    return mrNo;
  case mbOK:
    return mrOk;
  case mbCancel:
    return mrCancel;
  case mbAbort:
    return mrAbort;
  case mbRetry:
    return mrRetry;
  case mbIgnore:
    return mrIgnore;
  case mbAll:
    return mrAll;
  case mbNoToAll:
    return mrNoToAll;
  case mbYesToAll:
    return mrYesToAll;
  case mbHelp:
    return mrHelp;
  case mbClose:
    return mrClose;
  }
  // Reached for 0 or for several bits at once, so pass a single button, not a set.
  return mrNone;
}

int TaskButtonResult(TTaskDialogCommonButton Button) {
  switch (Button) {
  case tcbOk:
    return mrOk;
  case tcbYes:
    return mrYes;
  case tcbNo:
    return mrNo;
  case tcbCancel:
    return mrCancel;
  case tcbRetry:
    return mrRetry;
  case tcbClose:
    return mrClose;
  }
  return mrNone;
}

TMsgDlgBtn DefaultMsgDlgButton(TMsgDlgButtons Buttons) {
  if (Buttons & mbOK) {
    return mbOK;
  }
  if (Buttons & mbYes) {
    return mbYes;
  }
  // Goes from the lowest bit up, so "first offered" means the order of the enum, and mbClose has
  // to stay its highest bit. Abort, Retry and Ignore together give Abort.
  for (TMsgDlgButtons bit = 1; bit <= mbClose; bit <<= 1) {
    // Help is skipped because it does not answer the dialog; a set holding only Help gives 0.
    if ((Buttons & bit) && bit != mbHelp) {
      return static_cast<TMsgDlgBtn>(bit);
    }
  }
  return static_cast<TMsgDlgBtn>(0);
}

TMsgDlgBtn DefaultButtonOf(const TMessageDialogRequest& Request) {
  // A default that is not among the offered buttons is ignored, so Enter cannot answer with a
  // button the user does not see.
  if (Request.Default != 0 && (Request.Buttons & Request.Default))
    return Request.Default;
  return DefaultMsgDlgButton(Request.Buttons);
}

TTaskDialogCommonButton DefaultTaskButton(TTaskDialogCommonButtons Buttons) {
  // OK and Yes are the two lowest bits here, so the plain scan already prefers them in that order.
  for (TTaskDialogCommonButtons bit = 1; bit <= tcbClose; bit <<= 1) {
    if (Buttons & bit) {
      return static_cast<TTaskDialogCommonButton>(bit);
    }
  }
  return static_cast<TTaskDialogCommonButton>(0);
}

TDialogService* SetDialogService(TDialogService* Service) {
  // Handing back the old service lets a caller put it back afterwards.
  return std::exchange(TheDialogService, Service);
}

TDialogService* DialogService() {
  return TheDialogService;
}

void HoldUnshownWarnings() {
  Holding = true;
}

void ShowHeldWarnings() {
  // Cleared before the replay: if there is still no service, the warnings go to standard error
  // again instead of being held a second time.
  Holding = false;
  // The list is moved into a local one, so references into it stay valid whatever happens to Held
  // while a dialog is open.
  const std::vector<THeldWarning> held = std::exchange(Held, {});
  for (std::size_t i = 0; i < held.size(); ++i) {
    const THeldWarning& w = held[i];
    // The start may read a file twice (each settings file, then the heading in use): each
    // warning is shown once.
    const auto same = [&w](const THeldWarning& o) {
      return o.Title == w.Title && o.Text == w.Text && o.Footer == w.Footer;
    };
    // Looks only at earlier entries, so the first of equal warnings is the one shown: A, B, A
    // gives A, B. Kind and Icon do not count in the comparison.
    if (std::any_of(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(i), same))
      continue;
    if (w.Title.empty())
      MessageDialog(w.Text, w.Kind, mbOK);
    else
      ShowTaskMessage(w.Title, w.Text, w.Footer, 0, "", 0, w.Icon, tcbOk);
  }
}

void SetHelpContextHandler(std::function<void(int)> Handler) {
  HelpContextHandler = std::move(Handler);
}

void ShowHelpContext(int HelpCtx) {
  if (HelpCtx != 0 && HelpContextHandler) {
    HelpContextHandler(HelpCtx);
  }
}

int MessageDialog(const std::string& Msg, TMsgDlgType Kind, TMsgDlgButtons Buttons, int HelpCtx) {
  // Done before the service check, so that FlashShowing is reset even without a service.
  KillFlashMessages();
  if (HelpCtx == 0) {
    Buttons &= ~static_cast<TMsgDlgButtons>(mbHelp);
  }
  if (TheDialogService == nullptr) {
    Unshown("Message", Msg);
    // Only warnings and errors are kept. A question cannot be asked later, because its caller has
    // already gone on with mrNone.
    if (Holding && (Kind == mtWarning || Kind == mtError))
      Held.push_back({"", Msg, "", Kind, 0});
    return mrNone;
  }
  return TheDialogService->MessageDialog({Msg, Kind, Buttons, HelpCtx});
}

static TMsgDlgButtons WithHelp(TMsgDlgButtons Buttons, int HelpCtx) {
  return HelpCtx != 0 ? (Buttons | mbHelp) : Buttons;
}

int ConfirmMessage(const std::string& Msg, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDialog(Msg, mtConfirmation, WithHelp(Buttons, HelpCtx), HelpCtx);
}

int ConfirmMessageDefault(const std::string& Msg, TMsgDlgButtons Buttons, TMsgDlgBtn Default) {
  KillFlashMessages();
  if (TheDialogService == nullptr) {
    Unshown("Message", Msg);
    return mrNone;
  }
  // Calls the service directly because MessageDialog has no parameter for a default button.
  return TheDialogService->MessageDialog({Msg, mtConfirmation, Buttons, 0, Default});
}

int InfoMessage(const std::string& Msg, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDialog(Msg, mtInformation, WithHelp(Buttons, HelpCtx), HelpCtx);
}

int WarningMessage(const std::string& Msg, TMsgDlgButtons Buttons, int HelpCtx) {
  return MessageDialog(Msg, mtWarning, WithHelp(Buttons, HelpCtx), HelpCtx);
}

void ShowMessage(const std::string& Msg) {
  MessageDialog(Msg, mtCustom, mbOK, 0);
}

int ShowTaskMessage(const std::string& Title, const std::string& Text, const std::string& Footer,
                    int TTL, const std::string& Expanded, int HelpCtx, int Icon,
                    TTaskDialogCommonButtons Buttons) {
  if (TheDialogService == nullptr) {
    Unshown(Title.c_str(), Text + (Footer.empty() ? "" : " (" + Footer + ")"));
    // Kind is only a filler here; the replay uses Icon, so an error keeps its error icon.
    if (Holding && (Icon == tdiWarning || Icon == tdiError))
      Held.push_back({Title, Text, Footer, mtWarning, Icon});
    return 0;
  }
  TTaskDialogRequest r;
  r.Caption = TaskCaption;
  r.Title = Title;
  r.Text = Text;
  r.Footer = Footer;
  r.Expanded = Expanded;
  // A negative time means no countdown, the same as 0.
  r.TTL = std::max(TTL, 0);
  r.HelpCtx = HelpCtx;
  r.Icon = Icon;
  r.Buttons = Buttons;
  try {
    return TheDialogService->TaskDialog(r);
  } catch (const std::exception& e) {
    // Callers take 0 as "not confirmed"; the report itself must not become a second failure.
    Unshown(Title.c_str(), Text + " (dialog could not be shown: " + e.what() + ")");
    return 0;
  }
}

int ShowTaskQuestion(const std::string& Title, const std::string& Text, const std::string& Footer,
                     int TTL, const std::string& Expanded, int HelpCtx,
                     TTaskDialogCommonButtons Buttons) {
  return ShowTaskMessage(Title, Text, Footer, TTL, Expanded, HelpCtx, tdiQuestion, Buttons);
}

int ShowTaskInfo(const std::string& Title, const std::string& Text, const std::string& Footer,
                 int TTL, const std::string& Expanded, int HelpCtx,
                 TTaskDialogCommonButtons Buttons) {
  return ShowTaskMessage(Title, Text, Footer, TTL, Expanded, HelpCtx, tdiInformation, Buttons);
}

int ShowTaskWarning(const std::string& Title, const std::string& Text, const std::string& Footer,
                    int TTL, const std::string& Expanded, int HelpCtx,
                    TTaskDialogCommonButtons Buttons) {
  return ShowTaskMessage(Title, Text, Footer, TTL, Expanded, HelpCtx, tdiWarning, Buttons);
}

bool EditDialogOpenWarning() {
  // The countdown presses OK, the only button, so waiting and clicking both give true; a dialog
  // that could not be shown gives false.
  return ShowTaskWarning("An edit dialog is open",
                         "Please save or discard your changes before proceeding", "", 2, "", 0,
                         tcbOk) == mrOk;
}

void FlashOnMainForm(const std::string& Line1, const std::string& Line2, int Ms) {
  // The cut value is written back to the global, so the preference itself changes, not just this
  // notice.
  if (FlashTime > MaxFlashTime) {
    FlashTime = MaxFlashTime;
  }
  // FlashTime 0 or less turns notices off even when the caller gives its own Ms.
  if (FlashTime <= 0 || TheDialogService == nullptr) {
    return;
  }
  // The service counts in ticks of 100 ms, rounded down: Ms 7000 is cut to 5000 and gives 50
  // ticks, 1550 gives 15.
  const int ms = Ms > 0 ? std::min(Ms, MaxFlashTime) : FlashTime;
  TheDialogService->FlashMessage(TrimStr(Line1), TrimStr(Line2),
                                 ms / static_cast<int>(TFlashCountdown::TickInterval.count()));
}

bool KillFlashMessages() {
  if (TheDialogService == nullptr) {
    // With no service no notice can be open, so a flag left set is cleared and its old value
    // answered.
    return std::exchange(FlashShowing, false);
  }
  return TheDialogService->KillFlashMessages();
}

void WaitFlashMessages() {
  if (TheDialogService != nullptr) {
    TheDialogService->WaitFlashMessages();
  }
}

int OpenWebSite(const std::string& Address) {
  if (TheDialogService == nullptr) {
    Unshown("Web site", Address);
    return 0;
  }
  try {
    return TheDialogService->OpenWebSite(Address);
  } catch (const std::exception& e) {
    // The user is told first, then the caller gets the exception; it still has to catch it,
    // although a report was already shown.
    ShowTaskWarning("Internet access error", "Web site " + Address + " could not be accessed",
                    "Error 0");
    throw std::runtime_error("Website access error " + std::string(e.what()) + ": " + Address);
  }
}

namespace {
// Where the mark of Message starts and ends in its text, cut to the text; both the text's end when
// there is no mark.
std::pair<std::size_t, std::size_t> MarkBounds(const TMarkedMessage& Message) {
  const std::size_t size = Message.Text.size();
  if (Message.MarkLength == 0 || Message.MarkAt >= size)
    return {size, size};
  // The length is cut against what is left of the text instead of adding first, which could
  // overflow for a huge MarkLength. In a text of 5 bytes, a mark at 4 of length 3 becomes 4 to 5.
  return {Message.MarkAt, Message.MarkAt + std::min(Message.MarkLength, size - Message.MarkAt)};
}
} // namespace

std::string_view TMarkedMessage::Before() const {
  // The three parts are views into Text, valid only while the message lives unchanged. Joined in
  // order they give the whole text: "1+x*2" marked at 2 for 1 splits into "1+", "x" and "*2".
  return std::string_view(Text).substr(0, MarkBounds(*this).first);
}

std::string_view TMarkedMessage::Marked() const {
  const auto [start, end] = MarkBounds(*this);
  return std::string_view(Text).substr(start, end - start);
}

std::string_view TMarkedMessage::After() const {
  return std::string_view(Text).substr(MarkBounds(*this).second);
}

std::optional<std::string> CorrectExpressionDialog(const std::string& Context,
                                                   const TMarkedMessage& Message,
                                                   const std::string& Expr, int MaxLen) {
  if (TheDialogService == nullptr) {
    // Nobody can correct the text: answering it unchanged would make the evaluator ask forever.
    throw std::runtime_error("Expression error: " + Context + ": " + Message.Text + ": " + Expr);
  }
  std::optional<std::string> corrected =
      TheDialogService->CorrectExpression(Context, Message, Expr, MaxLen);
  // A negative MaxLen means no limit. Otherwise the answer is cut here too, so the limit holds
  // whatever the service let the user type.
  if (!corrected || MaxLen < 0)
    return corrected;
  return FirstChars(*corrected, static_cast<std::size_t>(MaxLen));
}

void TFlashCountdown::Start(int TTLSec10, Clock::time_point Now) {
  TTLSec10_ = TTLSec10;
  FlashStart_ = Now;
}

bool TFlashCountdown::Tick() {
  --TTLSec10_;
  // Started with 10, the tenth tick answers true; started with 0 or less, the first one does.
  return TTLSec10_ <= 0;
}

TFlashCountdown::Clock::duration TFlashCountdown::HoldFor(Clock::time_point Now) const {
  const Clock::duration shown = Now - FlashStart_;
  // A notice shown for 300 ms must stay another 700 ms, even if its ticks have run out.
  return shown >= MinimumShow ? Clock::duration::zero() : Clock::duration(MinimumShow) - shown;
}

TTaskCountdown::TTaskCountdown(int Seconds) {
  // For 0 or less Maximum_ stays 0, which makes Active false and Tick do nothing.
  if (Seconds > 0) {
    TTL_ = Seconds * 5;
    Maximum_ = TTL_;
  }
}

bool TTaskCountdown::Tick() {
  if (!Active()) {
    return false;
  }
  // Computed before TTL_ is lowered, hence the + 1: with 2 seconds, so 10 ticks, the first tick
  // puts the bar at 1 and the tenth at 10, just as the button is due. The minimum keeps the bar at
  // its end if ticks go on.
  Position_ = std::min(Maximum_, Maximum_ - TTL_ + 1);
  --TTL_;
  return TTL_ <= 0;
}
