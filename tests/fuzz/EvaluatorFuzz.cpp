// Fuzz entry point for the expression evaluator: the input is an entry field's text, evaluated as
// a field is. A faulty text asks for a correction, and the user here refuses every one, so each
// input ends at its first fault; anything else that escapes is a fault of the evaluator.
#include "foundation/Evaluator.h"
#include "support/ScriptedDialogs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct CorrectionRefused {};

class RefusingDialogs : public kvtest::ScriptedDialogs {
public:
  std::optional<std::string> CorrectExpression(const std::string&, const TMarkedMessage& Message,
                                               const std::string&, int) override {
    // The mark stands on whole characters of the message: inside it, and neither starting nor
    // ending inside a character written in more than one byte.
    const auto continuation = [&Message](std::size_t At) {
      return At < Message.Text.size() &&
             (static_cast<unsigned char>(Message.Text[At]) & 0xC0) == 0x80;
    };
    if (Message.MarkLength > 0 &&
        (Message.MarkAt + Message.MarkLength > Message.Text.size() ||
         continuation(Message.MarkAt) || continuation(Message.MarkAt + Message.MarkLength)))
      std::abort();
    throw CorrectionRefused{};
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static RefusingDialogs dialogs;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The silent checks that run on a text before it is evaluated.
  (void)ExprSyntaxFlags(text);
  (void)NeedsEvaluation(text);
  (void)ExprPrefix(text);
  std::string tokens = text;
  TokenizeExpr(tokens);
  (void)FilterExprChars(tokens);
  // As a field of each quantity reads it (units of that quantity only, mm made metres), and as a
  // box of a length alone.
  for (const TExprUnit unit : {euAny, euKN, euKNperM, euMetres, euMillimetres, euKNm}) {
    double value = 0;
    (void)EvalExprSilently(text, value, unit);
  }
  std::string number, fault;
  double factor = 1;
  (void)LengthInMetres(text, number, factor, fault);
  std::string expr = text;
  try {
    (void)EvalExpr(expr, 255, "Beam 1: load");
  } catch (const CorrectionRefused&) {
  }
  dialogs.messages.clear();
  dialogs.tasks.clear();
  dialogs.flashes.clear();
  return 0;
}
