// A dialog service for tests: records every dialog the code under test asks for and answers as the
// test told it. Constructing one installs it; destroying it puts back the service that was there.
#pragma once

#include "foundation/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

class ScriptedDialogs : public TDialogService {
public:
  struct Flash {
    std::string Line1;
    std::string Line2;
    int TTLSec10 = 0;
  };
  // What a correction dialog was given: its message as plain text, with the refused character it
  // shows bold MarkLength bytes of Message from MarkAt (none when MarkLength is 0).
  struct Correction {
    std::string Context;
    std::string Message;
    std::string Expr;
    int MaxLen = 0;
    std::size_t MarkAt = 0;
    std::size_t MarkLength = 0;

    // The marked text of Message; "" when nothing is marked.
    std::string Marked() const {
      return std::string(TMarkedMessage(Message, MarkAt, MarkLength).Marked());
    }
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The next message or task dialog answers Result (in the order queued). Without a queued answer a
  // dialog answers its default button (OK, else Yes, else the first offered).
  void Answer(int Result) { answers_.push_back(Result); }
  // The next correction dialog answers Text. An unscripted correction throws, so that a test never
  // loops on an expression that nobody corrects.
  void AnswerCorrection(const std::string& Text) { correctionTexts_.push_back(Text); }
  // The next correction dialog is cancelled.
  void CancelCorrection() { correctionTexts_.push_back(std::nullopt); }
  // The next user initials dialog is confirmed with these initials and status; without one it
  // counts as not shown.
  void AnswerInitials(const std::string& Initials, int Status) {
    initialsAnswers_.push_back({Initials, Status});
  }
  // The next start-here prompt answers Result (StartHere... values) with its box ticked or not;
  // without one it counts as not shown.
  void AnswerStartHere(int Result, bool DontShowAgain) {
    startHereAnswers_.push_back({Result, DontShowAgain});
  }
  // The next OpenWebSite throws this message (empty: it succeeds).
  void FailWebSite(const std::string& What) { webFailure_ = What; }

  // Everything asked, in order per kind.
  std::vector<TMessageDialogRequest> messages;
  std::vector<TTaskDialogRequest> tasks;
  std::vector<Flash> flashes;
  std::vector<Correction> corrections;
  std::vector<std::string> webSites;
  int kills = 0;
  // The prompts about the user: the initials and status each dialog was given, the last project
  // each start-here prompt offered, and how many add-items hints were asked for.
  std::vector<std::pair<std::string, int>> initialsAsked;
  std::vector<std::string> startHereAsked;
  int addItemsHints = 0;

  // How many dialogs of any modal kind were asked for.
  std::size_t ModalCount() const { return messages.size() + tasks.size() + corrections.size(); }

  int MessageDialog(const TMessageDialogRequest& Request) override;
  int TaskDialog(const TTaskDialogRequest& Request) override;
  void FlashMessage(const std::string& Line1, const std::string& Line2, int TTLSec10) override;
  bool KillFlashMessages() override;
  void WaitFlashMessages() override;
  int OpenWebSite(const std::string& Address) override;
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const TMarkedMessage& Message,
                                               const std::string& Expr, int MaxLen) override;
  bool UserInitials(std::string& Initials, int& Status) override;
  int StartHere(const std::string& LastProject, bool& DontShowAgain) override;
  bool AddItemsHint(bool& DontShowAgain) override;

protected:
  // Notes a correction dialog asked for in corrections.
  void Record(const std::string& Context, const TMarkedMessage& Message, const std::string& Expr,
              int MaxLen) {
    corrections.push_back(
        {Context, Message.Text, Expr, MaxLen, Message.MarkAt, Message.MarkLength});
  }

private:
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> correctionTexts_;
  std::string webFailure_;
  std::deque<std::pair<std::string, int>> initialsAnswers_;
  std::deque<std::pair<int, bool>> startHereAnswers_;
  TDialogService* previous_ = nullptr;
};

} // namespace kvtest
