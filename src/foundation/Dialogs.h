// Telling the user something: modal message dialogs, task dialogs (title, text, footer, a "More"
// section, a countdown that presses the default button, links) and the flash notice that closes
// itself. Core code calls the free functions below; they forward to the one installed dialog
// service: the Qt one in the program, a scripted one in tests.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A message with one stretch of it marked, which the correction dialog shows in bold (the
// character the evaluator refused). Text is plain text: a "<B>" in it is text the user typed,
// never markup. The mark is MarkLength bytes of Text from MarkAt; none when MarkLength is 0.
struct TMarkedMessage {
  std::string Text;
  std::size_t MarkAt = 0;
  std::size_t MarkLength = 0;

  TMarkedMessage() = default;
  TMarkedMessage(const char* Plain) : Text(Plain) {}
  TMarkedMessage(std::string Plain) : Text(std::move(Plain)) {}
  TMarkedMessage(std::string Plain, std::size_t At, std::size_t Length)
      : Text(std::move(Plain)), MarkAt(At), MarkLength(Length) {}

  // The text before the mark, the marked text and the text after it, the mark cut to the text;
  // without a mark the whole text is Before.
  std::string_view Before() const;
  std::string_view Marked() const;
  std::string_view After() const;
};

// Modal results, with the numbers the rest of the program compares with (6 = Yes).
enum : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons of a message dialog, as a set of bits.
using TMsgDlgButtons = unsigned;
enum TMsgDlgBtn : TMsgDlgButtons {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbAll = 1u << 7,
  mbNoToAll = 1u << 8,
  mbYesToAll = 1u << 9,
  mbHelp = 1u << 10,
  mbClose = 1u << 11,
};
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// The common buttons of a task dialog, as a set of bits.
using TTaskDialogCommonButtons = unsigned;
enum TTaskDialogCommonButton : TTaskDialogCommonButtons {
  tcbOk = 1u << 0,
  tcbYes = 1u << 1,
  tcbNo = 1u << 2,
  tcbCancel = 1u << 3,
  tcbRetry = 1u << 4,
  tcbClose = 1u << 5,
};

// Main icons of a task dialog: 0 is the program's own blue question mark, the others the standard
// icons of those numbers.
enum : int {
  tdiQuestion = 0,
  tdiWarning = 1,
  tdiError = 2,
  tdiInformation = 3,
  tdiShield = 4,
};

// The modal result of one message dialog or task dialog button.
int MsgDlgButtonResult(TMsgDlgBtn Button);
int TaskButtonResult(TTaskDialogCommonButton Button);

// The button pressed by Enter (and by a countdown): OK when offered, else Yes, else the first
// offered. 0 when there is no button at all.
TMsgDlgBtn DefaultMsgDlgButton(TMsgDlgButtons Buttons);
TTaskDialogCommonButton DefaultTaskButton(TTaskDialogCommonButtons Buttons);

struct TMessageDialogRequest {
  std::string Msg;
  TMsgDlgType Kind = mtInformation;
  TMsgDlgButtons Buttons = mbOK; // never holds mbHelp when HelpCtx is 0
  int HelpCtx = 0;
  // The button Enter presses when it is offered: a question whose safe answer is not the usual
  // default names it. 0: the usual default (DefaultMsgDlgButton).
  TMsgDlgBtn Default = static_cast<TMsgDlgBtn>(0);
};

// The button Enter presses in Request's dialog: its own default when offered, else the usual one.
TMsgDlgBtn DefaultButtonOf(const TMessageDialogRequest& Request);

struct TTaskDialogRequest {
  std::string Caption; // TaskCaption when the dialog was asked for
  std::string Title;
  std::string Text;
  std::string Footer;
  std::string Expanded; // empty: no "More" section
  int TTL = 0;          // countdown in seconds, 0 for none
  int HelpCtx = 0;
  int Icon = tdiQuestion;
  TTaskDialogCommonButtons Buttons = tcbOk;
};

// What the program asks of a dialog implementation.
class TDialogService {
public:
  virtual ~TDialogService() = default;

  // Shows a message dialog modally and answers its modal result.
  virtual int MessageDialog(const TMessageDialogRequest& Request) = 0;

  // Shows a task dialog modally and answers its modal result, or 0 when it could not be shown.
  virtual int TaskDialog(const TTaskDialogRequest& Request) = 0;

  // Shows (or re-uses) the flash notice with two trimmed lines for TTLSec10 ticks of 100 ms; it
  // stays at least one second.
  virtual void FlashMessage(const std::string& Line1, const std::string& Line2, int TTLSec10) = 0;

  // Closes every notice at once; true when there was one.
  virtual bool KillFlashMessages() = 0;

  // Keeps the user interface running until no notice is showing.
  virtual void WaitFlashMessages() = 0;

  // Opens a web address in the user's browser; answers the shell's code (above 32 for success).
  // May throw.
  virtual int OpenWebSite(const std::string& Address) = 0;

  // The expression correction dialog: names Context (the item and field the text belongs to),
  // shows Message (its marked character in bold) and lets the user edit Expr, at most MaxLen
  // characters; answers the edited text, or nothing when the user cancelled.
  virtual std::optional<std::string> CorrectExpression(const std::string& Context,
                                                       const TMarkedMessage& Message,
                                                       const std::string& Expr, int MaxLen) = 0;

  // The prompts about the user (UserPrompts.h). A service that does not offer them answers that
  // nothing was shown, so that a start-up without a user at the screen never waits for one.
  // The user initials dialog (it has no Cancel): Initials (at most four characters) and Status
  // (0-2) in and out; false when it was closed without OK, the values then unchanged.
  virtual bool UserInitials(std::string& /*Initials*/, int& /*Status*/) { return false; }
  // The start-here prompt: the result of the button chosen (StartHere... values), 0 when not
  // shown; DontShowAgain: the state of its "Don't show this again" box.
  virtual int StartHere(const std::string& /*LastProject*/, bool& /*DontShowAgain*/) { return 0; }
  // The hint after a new project; false when not shown.
  virtual bool AddItemsHint(bool& /*DontShowAgain*/) { return false; }
};

// Installs the dialog service (nullptr for none) and answers the one installed before. Without a
// service every dialog answers 0 (not confirmed) and its text goes to the standard error stream.
TDialogService* SetDialogService(TDialogService* Service);
TDialogService* DialogService();

// Caption of every task dialog.
extern std::string TaskCaption;

// Flash-time preference in ms ("Flash time" in the user INI file): 0 turns notices off; a value
// above 5000 is cut to 5000 (and stored so) when a notice is shown.
inline constexpr int DefaultFlashTime = 1000;
inline constexpr int MaxFlashTime = 5000;
extern int FlashTime;

// True from the moment a notice is shown until it closes or is killed (kept by the service).
extern bool FlashShowing;

// Screen y of the splash window's top; notices place themselves above it.
extern int SplashTop;

// Opens the help topic of a context number; the handler is installed by the program (the help
// pages open in the browser). Nothing happens for context 0 or without a handler.
void SetHelpContextHandler(std::function<void(int)> Handler);
void ShowHelpContext(int HelpCtx);

// Message dialogs. MessageDialog closes the flash notices first and drops the Help button when
// HelpCtx is 0; the other three add the Help button when HelpCtx is not 0.
int MessageDialog(const std::string& Msg, TMsgDlgType Kind, TMsgDlgButtons Buttons,
                  int HelpCtx = 0);
int ConfirmMessage(const std::string& Msg, TMsgDlgButtons Buttons, int HelpCtx = 0);
// A question whose safe answer, the one Enter gives, is Default (such as Cancel).
int ConfirmMessageDefault(const std::string& Msg, TMsgDlgButtons Buttons, TMsgDlgBtn Default);
int InfoMessage(const std::string& Msg, TMsgDlgButtons Buttons = mbOK, int HelpCtx = 0);
int WarningMessage(const std::string& Msg, TMsgDlgButtons Buttons = mbOK, int HelpCtx = 0);

// A plain message box with an OK button.
void ShowMessage(const std::string& Msg);

// Task dialogs; answer the modal result, or 0 when the dialog could not be shown (callers take 0
// as not confirmed). TTL above 0 is a countdown in seconds that presses the default button.
int ShowTaskMessage(const std::string& Title, const std::string& Text, const std::string& Footer,
                    int TTL, const std::string& Expanded, int HelpCtx, int Icon,
                    TTaskDialogCommonButtons Buttons);
int ShowTaskQuestion(const std::string& Title, const std::string& Text,
                     const std::string& Footer = "", int TTL = 0, const std::string& Expanded = "",
                     int HelpCtx = 0, TTaskDialogCommonButtons Buttons = tcbOk);
int ShowTaskInfo(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                 int TTL = 0, const std::string& Expanded = "", int HelpCtx = 0,
                 TTaskDialogCommonButtons Buttons = tcbOk);
// The program's common error report.
int ShowTaskWarning(const std::string& Title, const std::string& Text,
                    const std::string& Footer = "", int TTL = 0, const std::string& Expanded = "",
                    int HelpCtx = 0, TTaskDialogCommonButtons Buttons = tcbOk);

// "An edit dialog is open": closes itself with OK after 2 s; true when the answer is OK.
bool EditDialogOpenWarning();

// The two-line notice on the main window for Ms milliseconds (at most 5000); Ms 0 or less means
// FlashTime. Nothing when FlashTime is 0.
void FlashOnMainForm(const std::string& Line1, const std::string& Line2, int Ms = 0);
bool KillFlashMessages();
void WaitFlashMessages();

// Opens a web address in the browser and answers the shell's code. When that fails with an
// exception, the task warning "Internet access error" is shown and a std::runtime_error with the
// message "Website access error " + the old message + ": " + Address is thrown.
int OpenWebSite(const std::string& Address);

// The evaluator's correction of a faulty expression of the field Context names: the edited text,
// cut to MaxLen characters, or nothing when the user cancelled. Without a dialog service nobody
// can correct it: throws std::runtime_error with the message.
std::optional<std::string> CorrectExpressionDialog(const std::string& Context,
                                                   const TMarkedMessage& Message,
                                                   const std::string& Expr, int MaxLen);

// The life of one flash notice, measured on the monotonic clock: TTLSec10 ticks of 100 ms, and at
// least one second from the moment it showed before it may close (also across midnight).
class TFlashCountdown {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds TickInterval{100};
  static constexpr std::chrono::milliseconds MinimumShow{1000};

  // (Re)starts the notice's life at Now with TTLSec10 ticks.
  void Start(int TTLSec10, Clock::time_point Now);
  // One tick: lowers TTLSec10; true when it has run out.
  bool Tick();
  // How much longer the notice must stay before it may close.
  Clock::duration HoldFor(Clock::time_point Now) const;

  int TTLSec10() const { return TTLSec10_; }

private:
  int TTLSec10_ = 0;
  Clock::time_point FlashStart_{};
};

// The countdown of a task dialog: TTL seconds are TTL x 5 ticks of 200 ms; a progress bar runs from
// 0 to that maximum; when the ticks run out the default button is pressed.
class TTaskCountdown {
public:
  static constexpr std::chrono::milliseconds TickInterval{200};

  explicit TTaskCountdown(int Seconds);
  bool Active() const { return Maximum_ > 0; }
  // One tick: lowers TTL and moves the bar; true when the default button is to be pressed.
  bool Tick();

  int TTL() const { return TTL_; }
  int Maximum() const { return Maximum_; }
  int Position() const { return Position_; }

private:
  int TTL_ = 0;
  int Maximum_ = 0;
  int Position_ = 0;
};
