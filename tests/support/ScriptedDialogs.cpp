// The scripted dialog service of the tests.
#include "ScriptedDialogs.h"

#include <stdexcept>

namespace kvtest {

ScriptedDialogs::ScriptedDialogs() : previous_(SetDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
  SetDialogService(previous_);
  FlashShowing = false;
}

int ScriptedDialogs::MessageDialog(const TMessageDialogRequest& Request) {
  messages.push_back(Request);
  if (!answers_.empty()) {
    const int result = answers_.front();
    answers_.pop_front();
    return result;
  }
  return MsgDlgButtonResult(DefaultMsgDlgButton(Request.Buttons));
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

void ScriptedDialogs::FlashMessage(const std::string& Line1, const std::string& Line2,
                                   int TTLSec10) {
  flashes.push_back({Line1, Line2, TTLSec10});
  FlashShowing = true;
}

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
    const std::string what = webFailure_;
    webFailure_.clear();
    throw std::runtime_error(what);
  }
  return 33;
}

std::string ScriptedDialogs::CorrectExpression(const std::string& Message, const std::string& Expr,
                                               int MaxLen) {
  corrections.push_back({Message, Expr, MaxLen});
  if (correctionTexts_.empty()) {
    throw std::logic_error("unscripted expression correction: " + Message + " [" + Expr + "]");
  }
  std::string text = correctionTexts_.front();
  correctionTexts_.pop_front();
  return text;
}

} // namespace kvtest
