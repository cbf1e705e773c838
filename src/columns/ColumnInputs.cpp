// Checks of the numbers a steel column or timber post is designed from.
#include "columns/ColumnInputs.h"

#include "columns/ColumnLoads.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/RangeFault.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EndsWithNoCase(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size())
    return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (Lower(s[s.size() - tail.size() + i]) != tail[i])
      return false;
  return true;
}

// Removes one unit after the last number ("3.5 m", "100mm", "12 kN"); the evaluator reads the
// number alone.
void DropUnit(std::string& s) {
  for (std::string_view unit : {"knm", "kn", "mm", "m.", "m"}) {
    if (!EndsWithNoCase(s, unit))
      continue;
    std::string rest = TrimStr(s.substr(0, s.size() - unit.size()));
    if (!rest.empty() && (std::isdigit(static_cast<unsigned char>(rest.back())) ||
                          rest.back() == ')' || rest.back() == '.' || rest.back() == ',')) {
      s = rest;
      return;
    }
  }
}

// Without a letter there is no word: the tokenizer turns words into lower-case or non-ASCII tokens
// and makes no capital of anything else. Most loads are plain numbers, and a column may hold a
// hundred thousand of them.
bool HasLetter(std::string_view Expr) {
  return std::any_of(Expr.begin(), Expr.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Expr with each of the field's one-letter Symbols made the number Digit, as the design writes
// its value in.
std::string SymbolsAs(std::string Expr, std::string_view Symbols, char Digit) {
  for (char& c : Expr) {
    for (char sym : Symbols)
      if (Lower(c) == Lower(sym))
        c = Digit;
  }
  return Expr;
}

// Expr trimmed, with each Symbol made 1.
std::string WithSymbolsAsNumbers(std::string_view Expr, std::string_view Symbols) {
  return SymbolsAs(TrimStr(std::string(Expr)), Symbols, '1');
}

// "\"<Text>\" is more than 100,000 kN": a load beyond LargestColumnLoad.
TTextFault BeyondLargestLoad(std::string_view Text) {
  static_assert(LargestColumnLoad == 100000, "the reason names it");
  return {std::string(Text),
          " is more than " + FloatStrFixed(100000, 0, DecimalSeparator() == U'.') + " kN",
          std::nullopt};
}

// "\"<Text>\" comes to <Value><Unit>, not above 0": a size or length that leaves the member
// without one.
std::string NotAboveZeroText(const std::string& Text, double Value, const char* Unit) {
  return "\"" + StoredTextOnScreen(Text) + "\" comes to " + MessageNumber(Value) + Unit +
         ", not above 0";
}

} // namespace

bool ExprHasUnknownWord(std::string_view Expr, std::string_view Symbols) {
  if (!HasLetter(Expr))
    return false;
  std::string s = WithSymbolsAsNumbers(Expr, Symbols);
  DropUnit(s);
  TokenizeExpr(s);
  // The tokenizer upper-cases every letter and turns the words it knows into tokens: any capital
  // left is a word it does not know.
  for (char c : s)
    if (c >= 'A' && c <= 'Z')
      return true;
  return false;
}

namespace {
constexpr const char* NotANumberReason = " is not a number or an expression";

TTextFault ExprWordFaultOf(std::string_view Expr, TExprUnit Unit, std::string_view Symbols) {
  if (!HasLetter(Expr))
    return {};
  if (ExprHasUnknownWord(Expr, Symbols))
    return {std::string(Expr), NotANumberReason, std::nullopt};
  if (std::string unit = ExprUnitFault(WithSymbolsAsNumbers(Expr, Symbols), Unit); !unit.empty())
    return {std::string(Expr), ": " + unit, std::nullopt};
  return {};
}
} // namespace

std::string ExprWordFault(std::string_view Expr, TExprUnit Unit, std::string_view Symbols) {
  return ExprWordFaultOf(Expr, Unit, Symbols).Sentence();
}

TTextFault ExprReadFaultOf(std::string_view Expr, TExprUnit Unit, std::string_view Symbols) {
  if (TTextFault f = ExprWordFaultOf(Expr, Unit, Symbols))
    return f;
  // A text the evaluator reads as it stands (most loads are plain numbers) needs no second look.
  double value = 0;
  std::optional<TEvalFault> fault = EvalExprFault(WithSymbolsAsNumbers(Expr, Symbols), value, Unit);
  if (!fault)
    return {};
  if (!Symbols.empty()) {
    if (ExprFault(SymbolsAs(std::string(Expr), Symbols, '2'), Unit).empty())
      return {};
  }
  // The fault was found with the symbols made numbers and the text upper-cased: it quotes the text
  // as held ("2L$", never "21$").
  QuoteFaultAs(*fault, std::string(Expr), false);
  return {std::string(Expr), "", std::move(fault)};
}

std::string ExprReadFault(std::string_view Expr, TExprUnit Unit, std::string_view Symbols) {
  return ExprReadFaultOf(Expr, Unit, Symbols).Sentence();
}

TTextFault LoadTextFaultOf(std::string_view Text) {
  const TTextFault beyond = BeyondLargestLoad(Text);
  double v = 0;
  unsigned char code = 0;
  const std::string fault = EvalExprSilently(Text, v, euKN, code);
  // Forty digits are a number, only one beyond any a member carries.
  if (code == EvalOverflowCode)
    return beyond;
  if (!fault.empty() || ExprHasUnknownWord(Text))
    return ExprReadFaultOf(Text, euKN);
  return std::fabs(v) <= LargestColumnLoad ? TTextFault() : beyond;
}

std::string LoadTextFault(std::string_view Text) {
  return LoadTextFaultOf(Text).Sentence();
}

std::string NotANumberText(const std::string& Field, const std::string& Text) {
  return Field + " " + TTextFault{Text, NotANumberReason, std::nullopt}.Sentence();
}

std::string EffLenMissingFault(const std::string& Field, const std::string& XP,
                               const std::string& Expr, float Lengthm) {
  if (TrimStr(XP).empty())
    return LengthMissingText(Field);
  double v = 0;
  // A text that reads for some length but not for this member's ("1/(L-3)" on a 3 m column)
  // would leave the member undesigned after Apply: it is named here, with the length.
  if (const std::string why = EvalExprSilently(Expr, v, euMetres); !why.empty())
    return Field + " \"" + XP + "\" cannot be worked out for the length of " +
           FloatStrMin1Dec(Lengthm) + " m: " + why;
  if (v > 0)
    return {};
  return Field + " " + NotAboveZeroText(XP, v, " m");
}

std::string LengthMissingText(const std::string& Field) {
  return Field + " not entered";
}

namespace {
// A load's name in a message: "Load 2 (Roof)". Made only for a message: the checks run for every
// load at every section a design tries.
std::string LoadName(TBaseColLoad& l, int i) {
  return "Load " + std::to_string(i + 1) + " (" + l.LdName() + ")";
}
} // namespace

std::string LoadValueFault(TColLoadList& L, int i) {
  TBaseColLoad& l = *L.Load(i);
  const auto which = [&] { return LoadName(l, i); };
  const std::string& xp = l.LoadXP();
  // A load the project file gave no value is no load of 0 kN: its value is missing.
  if (l.ValueNotGiven())
    return which() + " value is not given";
  // A brought-forward reaction ("#3R1") or a marked rejected one ("? ...") is not a number text.
  // A plain number (most loads are) is known by the value worked out once for the whole design;
  // it can only be one beyond the limit, which the check below finds: 0 stands for one beyond any
  // number, which no text of zeros gives.
  const bool plain = IsPlainNumber(xp) && xp != "-";
  if (plain && l.Applied() && l.LoadkN(eqNoFactor) == 0 &&
      xp.find_first_of("123456789") != std::string::npos)
    return which() + " value " + LoadTextFault(xp);
  if (!plain && !xp.empty() && xp[0] != '#' && xp[0] != '?')
    if (const std::string f = LoadTextFault(xp); !f.empty())
      return which() + " value " + f;
  if (const std::string f = l.ReferenceFault(); !f.empty())
    return which() + " value \"" + StoredTextOnScreen(xp) + "\": " + f;
  if (l.Applied() && !(std::fabs(l.LoadkN(eqNoFactor)) <= LargestColumnLoad))
    return which() + " value " + BeyondLargestLoad(xp).Sentence();
  return {};
}

bool LoadsKnown(TColLoadList& L) {
  if (!ProjectSettingsDesignFault().empty())
    return false;
  for (int i = 0; i < L.Count(); ++i)
    if (!LoadValueFault(L, i).empty())
      return false;
  return true;
}

std::vector<std::string> LoadListFaults(TColLoadList& L) {
  // The loads were read under the project's load entry: while that could not be read from the
  // file, a dead and a live part may have been taken as two totals, so nothing is designed, as no
  // beam is; the fault alone is named, as every load would repeat it.
  if (std::string fault = ProjectSettingsDesignFault(); !fault.empty())
    return {fault};
  std::vector<std::string> faults;
  const auto add = [&faults](const std::string& s) {
    if (!s.empty())
      faults.push_back(s);
  };
  // A length of exactly 0 is "not entered"; the designs say so in their own words.
  if (L.Lengthm != 0)
    add(RangeFaultText("Length", L.Lengthm, 0, MaxColumnLengthm, " m", true));
  for (const auto& [name, xp] :
       {std::pair<const char*, std::string>{"Effective length L<\\>e,x</>", L.EffLenXPMajor()},
        {"Effective length L<\\>e,y</>", L.EffLenXPMinor()}})
    if (const std::string f = EffLenCheck(xp); !f.empty())
      add(std::string(name) + " " + f);
  if (L.ExtendsAbove)
    add(RangeFaultText("Length above", L.LenAbove, 0, MaxColumnLengthm, " m", false));
  for (const auto& [name, xp] :
       {std::pair<const char*, const std::string&>{"Additional moment Mxx", L.AddMxxXP},
        {"Additional moment Myy", L.AddMyyXP}})
    if (const std::string f = ExprReadFault(xp, euKNm, "W"); !f.empty())
      add(std::string(name) + " " + f);
  const std::size_t before = faults.size();
  for (int i = 0; i < L.Count(); ++i) {
    TBaseColLoad& l = *L.Load(i);
    const auto which = [&] { return LoadName(l, i); };
    if (l.PositionRefused()) {
      add(which() + " position \"" + l.PositionAsRead() + "\" is not A, 1, 2, 3 or 4");
      continue;
    }
    add(LoadValueFault(L, i));
    if (l.ActsAt() < '1' || l.ActsAt() > '4')
      continue;
    if (l.OffsetNotGiven()) {
      add(which() + " offset is not given");
      continue;
    }
    if (const std::string f = ExprReadFault(l.OffsetXP(), euMillimetres); !f.empty()) {
      add(which() + " offset " + f);
      continue;
    }
    // Offsets are measured outwards from the face of the member; a negative one would put the
    // load inside the section, which no offset entry means.
    if (const float offset = l.Offset(); OutsideRange(offset, 0, MaxFaceOffsetmm, false))
      add(RangeFaultText(which() + " offset from the face", offset, 0, MaxFaceOffsetmm, " mm",
                         false));
  }
  // Once every load is known: a column or post is designed in compression only, and a net tension
  // would pass every check with a negative stress.
  if (faults.size() == before)
    add(TensionFault(L));
  return faults;
}

std::string TensionFault(TColLoadList& L) {
  for (int i = 0; i < L.Count(); ++i)
    if (L.Load(i)->PositionRefused() || !LoadValueFault(L, i).empty())
      return {};
  if (const float total = L.TotLoad(eqNoFactor); total < 0)
    return "The total axial load " + FloatStrMin1Dec(total) +
           " kN is a tension: a column or post is designed in compression only";
  return {};
}

std::string ReadValueFault(const std::string& Field, const std::string& Text, double Value,
                           double Lo, double Hi, const std::string& Unit, bool LoOpen) {
  if (std::isnan(Value))
    return NotANumberText(Field, Text);
  if (!OutsideRange(Value, Lo, Hi, LoOpen))
    return {};
  if (std::fabs(Value) < std::numeric_limits<float>::max())
    return RangeFaultText(Field, Value, Lo, Hi, Unit, LoOpen);
  // Named as read: forty digits are held as the largest number there is, not printed as it.
  return Field + " " + OutsideRangeText(TrimStr(Text), Lo, Hi, Unit, LoOpen);
}

std::string LoadValueCheck(const std::string& Text) {
  const std::string t = TrimStr(Text);
  if (t.starts_with('#') || t.starts_with('?'))
    return {};
  return LoadTextFault(Text);
}

std::function<std::string(const std::string&)> ExpressionCheck(TExprUnit Unit,
                                                               std::string Symbols) {
  return [Unit, Symbols](const std::string& Text) { return ExprReadFault(Text, Unit, Symbols); };
}

namespace {

// The value of Text, an expression of quantity Unit without symbols, or not-a-number.
double QuietValue(const std::string& Text, TExprUnit Unit) {
  double v = 0;
  return EvalExprSilently(Text, v, Unit).empty() ? v : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::string EffLenCheck(const std::string& Text) {
  // "0" is one of the editor's own choices: the design names what it comes to.
  if (TrimStr(Text) == "0" || TrimStr(Text).empty())
    return {}; // an empty text is a field not given, named as such
  if (std::string f = ExprReadFault(Text, euMetres, "L"); !f.empty())
    return f;
  if (Text.find_first_of("lL") != std::string::npos)
    return {};
  const double v = QuietValue(Text, euMetres);
  if (!(v > 0))
    return NotAboveZeroText(Text, v, " m");
  return {};
}

std::string PostSizeCheck(const std::string& Text) {
  if (TrimStr(Text).empty())
    return {}; // the design takes an empty size as 100 mm
  if (std::string f = ExprReadFault(Text, euMillimetres); !f.empty())
    return f;
  const double v = QuietValue(Text, euMillimetres);
  if (!(v > 0))
    return NotAboveZeroText(Text, v, " mm");
  if (v > MaxPostSizemm)
    return OutsideRangeText(MessageNumber(v), 0, MaxPostSizemm, " mm", false);
  return {};
}

std::string OrphanLoadLineText(const std::string& Line) {
  return "The line \"" + Line + "\" has no load to fill: no load name line came before it, " +
         "or a design line since then ended its load block; it is not read";
}

void ReportReadFault(const std::string& Title, const std::string& Fault) {
  if (!Fault.empty())
    ShowTaskWarning(Title, Fault + " in the project file: the item is not designed until it is "
                                   "corrected");
}
