// The expression evaluator behind every numeric entry field. Inputs are kept as the text the user
// typed ("3 x 2.4", "if L>6 then 12 else 9", "SQRT 16") in file form and turned into a number
// when needed: "." is the decimal point under every screen format and a "," is refused, so that a
// text means the same number wherever it is opened. A faulty text is shown to the user for
// correction until it evaluates.
//
// The operator precedences are unusual ("*" binds tighter than "/", "+" tighter than a "-" that
// stays a subtraction) and stored project files rely on them: do not "fix" them.
#pragma once

#include "foundation/Dialogs.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// The quantity of the field a text is typed in: it decides which unit words may stand after a
// number. A unit that is not the field's quantity ("5 kNm" typed as a load per metre) is refused
// with a message naming the unit the field takes, never read as the number alone.
enum TExprUnit : int {
  euAny,         // no quantity known: any unit word of a member's quantities is read as the number
  euKN,          // a load: kN
  euKNperM,      // a load per metre run: kN/m ("kN per m", "per m")
  euMetres,      // a length in metres: m, or mm converted to metres
  euMillimetres, // a length or size in millimetres: mm
  euKNm,         // a moment: kNm
};

// The unit a field of that quantity is entered in, as its messages name it ("kN/m").
std::string ExprUnitName(TExprUnit Unit);

// The field a text is evaluated for, as a correction names it ("Beam 3, steel member: span
// effective length"): the item and the field apart, and, where a design evaluates a form of the
// field's text with values written in, the text the field holds. A text of no item (the
// calculator's) has a field only.
struct TExprContext {
  std::string Item;
  std::string Field;
  const std::string* Held = nullptr;

  TExprContext(const char* Text) : Field(Text) {}
  TExprContext(std::string Text) : Field(std::move(Text)) {}
  TExprContext(std::string ItemName, std::string FieldName, const std::string* HeldText = nullptr)
      : Item(std::move(ItemName)), Field(std::move(FieldName)), Held(HeldText) {}
  // As the correction dialog and the messages name it.
  std::string Text() const { return Item.empty() ? Field : Item + ", " + Field; }
};

// The user cancelled the correction of a faulty text: there is no value, and the text is left as
// it was. The message names the item and field (the context) and the text.
class EExprCancelled : public std::runtime_error {
public:
  EExprCancelled(const TExprContext& Context, const std::string& Expr);
  std::string Context() const { return fContext.Text(); }
  // The text the field holds, where the context gives it; null otherwise.
  const std::string* Held() const { return fContext.Held; }
  const std::string& Expr() const { return fExpr; }

private:
  TExprContext fContext;
  std::string fExpr;
};

// The corrections the user cancelled for one item. While a scope of them is active, a text the
// user cancelled for the same field is not asked about again: EvalExpr throws EExprCancelled
// at once, so that an item designed twice by one command asks once. A cancel adds to the active
// set. The set is the item's own, so a field is known by its name without the item's number: a
// correction cancelled stands when a Cut or a Move renumbers the item.
class TCancelledExprs {
public:
  class Scope {
  public:
    explicit Scope(TCancelledExprs& Set);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    TCancelledExprs* previous_;
  };
  bool Holds(const TExprContext& Context, const std::string& Expr) const {
    return fPairs.count({Context.Field, Expr}) != 0;
  }
  void Add(const TExprContext& Context, const std::string& Expr) {
    fPairs.insert({Context.Field, Expr});
  }
  void Clear() { fPairs.clear(); }
  bool Empty() const { return fPairs.empty(); }

private:
  std::set<std::pair<std::string, std::string>> fPairs;
};

// The value of Expr, the text of the field Context names ("Beam 3, steel member: span effective
// length"), in file form: "." is its decimal point and a "," is a fault under every screen format.
// 0 for an empty text, a text of spaces and "N/A". On a fault the correction dialog names
// Context, shows the fault and lets the user edit the text (at most MaxLen characters, the
// screen's decimal separator or "."); Expr then holds the correction in file form, so callers
// learn of it by comparing Expr with what they passed.
// Returns once the (corrected) text evaluates; a correction posts WM_PROJECTMODIFIED, as the
// caller's item now holds a text the saved project lacks. When the user cancels, Expr is put back
// as it was passed, nothing is posted and EExprCancelled is thrown. Computed in extended precision,
// rounded to double. Unit: the field's quantity; a unit word after a number must be the field's.
// OfProject false: the text belongs to no item (the calculator), so a correction changes nothing
// in the project and is neither posted nor counted.
double EvalExpr(std::string& Expr, int MaxLen, const TExprContext& Context, TExprUnit Unit = euAny,
                bool OfProject = true);

// EvalExpr of a field's text that holds symbols ("1/(D-200)", D the depth tried): each attempt
// evaluates Substitute(Expr), while the correction dialog shows, quotes and takes the text as the
// field holds it, never with the symbols written in.
double EvalExprWith(std::string& Expr,
                    const std::function<std::string(const std::string&)>& Substitute, int MaxLen,
                    const TExprContext& Context, TExprUnit Unit = euAny);

// The value of Expr as EvalExpr finds it, without a dialog: "" when the text evaluates, else the
// message of its fault ("Invalid character found (TWO)", "Division by zero"), and Value 0. For
// texts that no user is there to correct (read from a file) and for checks while the user types.
// Unit: the quantity of the field the text belongs to.
std::string EvalExprSilently(std::string_view Expr, double& Value, TExprUnit Unit = euAny);
// The same, with the fault's error code in Code (read it only when a fault is returned): for a
// caller that decides by the kind of fault, never by its message.
std::string EvalExprSilently(std::string_view Expr, double& Value, TExprUnit Unit,
                             unsigned char& Code);
// The error code of a result beyond the range of the numbers a member is designed with.
inline constexpr unsigned char EvalOverflowCode = 8;

// A fault the evaluator finds in a text: its error code and the text its message takes; for a
// refused character, its name where it cannot be seen, kept apart so that a message quoting
// another text in place of Info still names it, and where it stands in Info: MarkLength bytes
// from MarkAt, none when MarkLength is 0 (Info quoting another text marks nothing).
struct TEvalFault {
  unsigned char Code = 0;
  std::string Info;
  std::string Named;
  std::size_t MarkAt = 0;
  std::size_t MarkLength = 0;

  // The message, as EvalExprSilently gives it ("Division by zero"): plain text.
  std::string Message() const;
  // The message with the refused character marked, as the correction dialog shows it.
  TMarkedMessage MarkedMessage() const;
};

// EvalExprSilently's fault as a value, for a caller that builds its own sentence of it; none when
// the text evaluates.
std::optional<TEvalFault> EvalExprFault(std::string_view Expr, double& Value,
                                        TExprUnit Unit = euAny);

// What keeps a text of a field from being read, apart from the sentence that tells it: the text
// the check was given (in file form) and what is wrong with it, so that a field may quote the
// text as the user typed it. None when both are empty.
struct TTextFault {
  std::string Text;
  // What follows the quoted text: " is not a number or an expression", ": Unit kNm does not fit
  // this value: enter it in kN". Unused when Eval is given.
  std::string Reason;
  // The evaluator's fault, which follows the quoted text after ": ".
  std::optional<TEvalFault> Eval;

  explicit operator bool() const { return !Reason.empty() || Eval.has_value(); }
  // "\"<Quoted>\"" and what is wrong; "" when there is no fault.
  std::string Sentence(const std::string& Quoted) const;
  // The sentence quoting Text as the screen shows it (StoredTextOnScreen).
  std::string Sentence() const;
};

// The fault of a text as a user typed it into a field, without a dialog: "" with Value when it
// evaluates. The text is first checked with TypedTextFault and put in file form
// (TypedTextToStored), then Substitute, where given, writes the field's symbols in ("L" the span)
// before it is evaluated. A refused character is named and the message quotes the text as typed,
// not as substituted: "Invalid character found in "2.0<tab>3": a tab".
std::string TypedExprFault(std::string_view Typed, double& Value, TExprUnit Unit = euAny,
                           const std::function<std::string(const std::string&)>& Substitute = {});
// The same for a text an item holds (file form, as read or as applied): evaluated as it stands
// (Substitute, where given, writing the field's symbols in), the message quoting it as held.
std::string HeldExprFault(std::string_view Held, double& Value, TExprUnit Unit = euAny,
                          const std::function<std::string(const std::string&)>& Substitute = {});
// Makes Fault, found in a text as evaluated (upper-cased, in file form, a field's symbols written
// in), quote Quoted instead: the text as the user typed it (Typed, the screen's decimal separator a
// point too) or as the item holds it. A refused character that cannot be seen stays named; the
// mark, which stood in the evaluated text, goes.
void QuoteFaultAs(TEvalFault& Fault, const std::string& Quoted, bool Typed);

// The first number in Text written with more than one decimal point ("2..5" in "1+2..5"), as
// it stands there; Text whole when there is none. Typed: Text is as the user typed it, the
// screen's decimal separator a point too ("2,,5"); otherwise Text is in file form.
std::string RunWithPoints(std::string_view Text, bool Typed);

// The message of the fault EvalExpr would report for Expr; "" when it evaluates.
std::string ExprFault(std::string_view Expr, TExprUnit Unit = euAny);

// The message of a unit word in Expr that a field of quantity Unit does not take ("Unit kNm does
// not fit this value: enter it in kN"); "" when there is none. Looks at the units alone, for a
// text whose other words a caller checks in its own way.
std::string ExprUnitFault(std::string_view Expr, TExprUnit Unit);

// A length typed as a number with an optional unit after it ("4.0 m", "4000 mm", "4.5"), for a
// box that takes a number only: Number the number's text, Factor what makes it metres (1, or
// 0.001 for mm). False when a word follows that is no length unit, with Fault naming the unit
// expected, or when there is a unit but no number (Fault then empty).
bool LengthInMetres(std::string_view Text, std::string& Number, double& Factor, std::string& Fault);

// How many corrections EvalExpr has taken from the user since the program started. A command
// whose own saved mark follows work that may evaluate (opening a project) compares the count
// before and after, so that a correction made meanwhile still marks the project modified.
unsigned ExpressionCorrectionCount();

// Shows the correction dialog of the field Context names for error Code (low seven bits used) with
// Info where its message takes one, and replaces Expr with the user's correction put in file form
// (TypedTextToStored); a correction that could be read as two numbers (TypedTextFault) is shown
// again with that fault. False (Expr unchanged) when the user cancelled. Used by the evaluator.
bool EvalError(unsigned char Code, const std::string& Info, std::string& Expr, int MaxLen,
               const std::string& Context);

// The message of an error code, as the correction dialog shows it.
std::string EvalErrorMessage(unsigned char Code, const std::string& Info);

// Rewrites an expression into operator tokens ("IF" -> "i", ">=" -> "Ù", "SIN" -> "*1s", a-b ->
// a+-b, ...): the form the evaluator parses.
void TokenizeExpr(std::string& Expr);

// Keeps only the characters that may stand in a tokenized expression: operator tokens, ".",
// digits, "(", ")" and "Þ".
std::string FilterExprChars(std::string_view Expr);

// Every "E" that follows a digit becomes "e".
void NormaliseExponent(std::string& Expr);

// False for "" and "-"; otherwise (after one leading "-") true when the text holds more than one
// "." or a character other than digits, space and ".".
bool NeedsEvaluation(std::string_view Expr);

// Digits with at most one "." after an optional "-" ("-" alone is true; "" false).
bool IsPlainNumber(std::string_view Expr);

bool IsIntegral(float x);

// The trimmed text, as the screen shows it (StoredTextOnScreen), + " = " when it is an expression
// to print before its value; "" for an empty text, a reaction reference ("#...") and a plain
// number.
std::string ExprPrefix(std::string_view Expr);

// Silent syntax check: 0 when no fault is found, else a set of bits: 2 ends in an operator, 8 a
// second "." in a number, $10 two operators in a row, $20 a word that is no part of
// an expression ("abc", "two"), $40 more ")" than "(", $80 more "(" than ")".
int ExprSyntaxFlags(std::string_view Expr);
