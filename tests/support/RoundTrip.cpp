// What the project round trips share.
#include "RoundTrip.h"

#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "projects/ProjectFile.h"

#include <algorithm>

namespace kvtest {

// Only the text asked about immediately before counts as a repeat, and Context is not compared.
// The first time, Expr comes back unchanged. On a repeat again_ is returned, which is empty, and
// so cancels, until AnswerAgainWith sets it.
std::optional<std::string> UnchangedAnswers::CorrectExpression(const std::string& Context,
                                                               const TMarkedMessage& Message,
                                                               const std::string& Expr,
                                                               int MaxLen) {
  Record(Context, Message, Expr, MaxLen);
  if (Expr == lastAsked_)
    return again_;
  lastAsked_ = Expr;
  return Expr;
}

// Clearing lastAsked_ lets the next file's first correction be accepted even if its text matches
// the last one here. The text set by AnswerAgainWith and queued answers stay.
void UnchangedAnswers::Forget() {
  messages.clear();
  tasks.clear();
  flashes.clear();
  corrections.clear();
  lastAsked_.clear();
}

bool OpenAsTheProgramDoes(const std::filesystem::path& File) {
  TItemList& items = ProjectItems();
  const bool opened = items.LoadProjectFile(File);
  // Requests posted by the loading run before the refresh, which happens even when loading failed.
  DispatchPostedMessages();
  items.RefreshAll();
  DispatchPostedMessages();
  return opened;
}

std::string FirstDifference(const std::string& A, const std::string& B) {
  std::size_t from = 0;
  for (int n = 1;; ++n) {
    // Without a further newline find gives npos, which min caps at the text's size.
    const std::size_t endA = std::min(A.find('\n', from), A.size());
    const std::size_t endB = std::min(B.find('\n', from), B.size());
    const std::string a = from < A.size() ? A.substr(from, endA - from) : "(end)";
    const std::string b = from < B.size() ? B.substr(from, endB - from) : "(end)";
    if (a != b)
      return "line " + std::to_string(n) + ":\n  " + a + "\n  " + b;
    if (from >= A.size() && from >= B.size())
      return "none";
    from = std::max(endA, endB) + 1;
  }
}

} // namespace kvtest
