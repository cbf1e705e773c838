/*
 * Runs a design over a snapshot of the member's texts; a cancelled correction unwinds here as an
 * exception, and the snapshot and a notice replace the partial result.
 */
#include "design/CancelledDesign.h"

std::string DesignUnlessCancelled(TCalcItem& Member, TCancelledExprs& Cancelled,
                                  const std::string& Heading,
                                  const std::vector<std::string*>& Texts,
                                  const std::function<void()>& Design) {
  std::vector<std::string> kept;
  kept.reserve(Texts.size());
  for (const std::string* t : Texts)
    kept.push_back(*t);
  try {
    TCancelledExprs::Scope asked(Cancelled);
    Design();
    // Skipped when Design throws, so the cancellations stay remembered for the next run.
    Cancelled.Clear();
    return "";
  } catch (const EExprCancelled& e) {
    // The evaluator saw the text with the member's lengths or depth written in; the user knows
    // the text as typed.
    std::string typed = e.Expr();
    for (std::size_t i = 0; i < Texts.size(); ++i) {
      *Texts[i] = kept[i];
      // Compares addresses, not contents, so fields holding equal texts are told apart.
      if (Texts[i] == e.Held())
        typed = kept[i];
    }
    const std::string why = e.Context() + " \"" + typed + "\": correction cancelled, no value";
    // Design may have stopped halfway, so whatever it had already reported goes first.
    Member.ClearFailModes();
    Member.DispLines.clear();
    Member.PrintLines.clear();
    Member.AddOutputParagraph(Heading);
    Member.AddOutputParagraph("<e>Not designed: " + why);
    Member.AddFailMode(fmCannotHandle);
    return why;
  }
}
