// What the project round trips share, the test that saves every project file twice and the
// project fuzz entry point: a project opened as the Open command opens it, a user who answers as
// the default button does, and the first line at which two texts (two saved files, two sets of
// pages) differ.
#pragma once

#include "support/ScriptedDialogs.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kvtest {

// Every dialog is answered with its default button and every correction with the text unchanged,
// so that a file is read as it stands. A text asked about again (its item designed once more) is
// cancelled, which keeps it as read; after AnswerAgainWith it gets that text instead, as a user
// who cannot make sense of it would type. Either way no input loops.
class UnchangedAnswers : public ScriptedDialogs {
public:
  void AnswerAgainWith(const std::string& Text) { again_ = Text; }
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const TMarkedMessage& Message,
                                               const std::string& Expr, int MaxLen) override;
  // Forgets every dialog asked so far, as before the next file.
  void Forget();

private:
  std::optional<std::string> again_;
  std::string lastAsked_;
};

// Opens a project file as the Open command does: read through the check step and the line queue,
// then every item refreshed (designed, as its window would show it once the project is open);
// false when the file does not open.
bool OpenAsTheProgramDoes(const std::filesystem::path& File);

// The first line at which A and B differ: "line N:" and each one's line on a line of its own
// ("(end)" past the last); "none" when they are the same.
std::string FirstDifference(const std::string& A, const std::string& B);

} // namespace kvtest
