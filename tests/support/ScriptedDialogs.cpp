// The scripted dialog service of the tests.
#include "ScriptedDialogs.h"

#include <stdexcept>
#include <tuple>

namespace kvtest {

// SetDialogService hands back the service it replaces, kept for the destructor, so nested
// instances must go in reverse order of their making.
ScriptedDialogs::ScriptedDialogs() : previous_(SetDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
  SetDialogService(previous_);
  // FlashShowing outlives this object, so it is cleared for whatever runs next.
  FlashShowing = false;
}

// Message and task dialogs draw on the one answers_ queue, so answers must be queued in the order
// both kinds appear. A queued result is returned without checking that the request offers such a
// button.
int ScriptedDialogs::MessageDialog(const TMessageDialogRequest& Request) {
  messages.push_back(Request);
  if (!answers_.empty()) {
    const int result = answers_.front();
    answers_.pop_front();
    return result;
  }
  return MsgDlgButtonResult(DefaultButtonOf(Request));
}

int ScriptedDialogs::TaskDialog(const TTaskDialogRequest& Request) {
  tasks.push_back(Request);
  if (!answers_.empty()) {
    const int result = answers_.front();
    answers_.pop_front();
    return result;
  }
  return TaskButtonResult(DefaultTaskButton(Request.Buttons));
}

// No timer runs here: TTLSec10 is only recorded, and the flash counts as showing until it is
// killed, waited for or this object goes.
void ScriptedDialogs::FlashMessage(const std::string& Line1, const std::string& Line2,
                                   int TTLSec10) {
  flashes.push_back({Line1, Line2, TTLSec10});
  FlashShowing = true;
}

// Counts every call, even with no flash up; the result tells whether there was one.
bool ScriptedDialogs::KillFlashMessages() {
  ++kills;
  const bool was = FlashShowing;
  FlashShowing = false;
  return was;
}

void ScriptedDialogs::WaitFlashMessages() {
  FlashShowing = false;
}

int ScriptedDialogs::OpenWebSite(const std::string& Address) {
  webSites.push_back(Address);
  if (!webFailure_.empty()) {
    // Copied and cleared before the throw, so one FailWebSite fails one call only.
    const std::string what = webFailure_;
    webFailure_.clear();
    throw std::runtime_error(what);
  }
  return 33;
}

std::optional<std::string> ScriptedDialogs::CorrectExpression(const std::string& Context,
                                                              const TMarkedMessage& Message,
                                                              const std::string& Expr, int MaxLen) {
  // Recorded first, so the request is in corrections even when the throw below follows.
  Record(Context, Message, Expr, MaxLen);
  if (correctionTexts_.empty()) {
    throw std::logic_error("unscripted expression correction: " + Message.Text + " [" + Expr + "]");
  }
  // An empty optional here is a queued cancel, unlike an empty queue, which throws.
  std::optional<std::string> text = correctionTexts_.front();
  correctionTexts_.pop_front();
  return text;
}

bool ScriptedDialogs::UserInitials(std::string& Initials, int& Status) {
  // Noted before the answer overwrites both arguments; with no answer queued they stay as given.
  initialsAsked.push_back({Initials, Status});
  if (initialsAnswers_.empty())
    return false;
  std::tie(Initials, Status) = initialsAnswers_.front();
  initialsAnswers_.pop_front();
  return true;
}

int ScriptedDialogs::StartHere(const std::string& LastProject, bool& DontShowAgain) {
  startHereAsked.push_back(LastProject);
  if (startHereAnswers_.empty())
    return 0;
  // DontShowAgain is written only when an answer was queued.
  const auto [result, dontShow] = startHereAnswers_.front();
  startHereAnswers_.pop_front();
  DontShowAgain = dontShow;
  return result;
}

bool ScriptedDialogs::AddItemsHint(bool& DontShowAgain) {
  ++addItemsHints;
  DontShowAgain = false;
  return true;
}

} // namespace kvtest
