// Expression evaluation: tokenizing the typed text, checking it, parsing it into a chain of
// operands with operator priorities and reducing the chain. Works on code points, because several
// operator tokens are characters outside ASCII.
#include "foundation/Evaluator.h"

#include "foundation/Codepage.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

namespace {

// The 22 operator tokens; a token's 1-based position here is its priority (1 weakest). The table
// length is also the priority step of one level of parentheses and the node limit.
constexpr std::u32string_view kOps = U"|:i&><=\u00D9\u00DA\u00F7-+/*^\u00AC\u00DB\u00DC\u00DDsct";
constexpr int kOpCount = static_cast<int>(kOps.size());
static_assert(kOpCount == 22);

constexpr char32_t kPi = U'\u00DE';
// Texts are evaluated as items hold them, in file form: "." is the decimal point under every
// screen format and a "," is refused, whatever the screen shows: a held "1,5" is no 1.5 under one
// locale and a fault under another. Typed text is put in file form before it is held.
constexpr char32_t kDecimalPoint = U'.';
constexpr long double kPiL = std::numbers::pi_v<long double>;

bool IsOp(char32_t c) {
  return kOps.find(c) != std::u32string_view::npos;
}

int OpPriority(char32_t c) {
  return static_cast<int>(kOps.find(c)) + 1;
}

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

std::u32string U32(std::string_view s) {
  return Utf8ToCodePoints(s);
}

std::u32string Replace(const std::u32string& s, std::u32string_view sub, std::u32string_view rep) {
  return ReplaceAllStr(sub, rep, s);
}

bool Holds(const std::u32string& s, char32_t c) {
  return s.find(c) != std::u32string::npos;
}

void NormaliseExponentU(std::u32string& s) {
  for (char32_t d = U'0'; d <= U'9'; ++d) {
    s = Replace(s, std::u32string{d, U'E'}, std::u32string{d, U'e'});
  }
}

bool IsCapital(char32_t c) {
  return c >= U'A' && c <= U'Z';
}

// The unit words engineers write after a number, upper-cased as the tokenizer has them by then; a
// blank stands for one or more blanks. Longer forms first, so that "KN/M" is not read as "KN".
// Fits: the quantities (bits of 1 << TExprUnit) whose fields take the word; "NO" (a count) fits
// every field.
struct TUnitWord {
  std::u32string_view Word;
  const char* Shown; // as the messages name it
  unsigned Fits;
};
constexpr unsigned kFitsKN = 1u << euKN;
constexpr unsigned kFitsKNperM = 1u << euKNperM;
constexpr unsigned kFitsMetres = 1u << euMetres;
constexpr unsigned kFitsMillimetres = 1u << euMillimetres;
constexpr unsigned kFitsKNm = 1u << euKNm;
constexpr std::array<TUnitWord, 11> kUnitWords = {{
    {U"KN PER M", "kN per m", kFitsKNperM},
    {U"KN/M2", "kN/m2", 0},
    {U"KN/M", "kN/m", kFitsKNperM},
    {U"KNM", "kNm", kFitsKNm},
    {U"KN", "kN", kFitsKN},
    {U"N/MM2", "N/mm2", 0},
    {U"MM", "mm", kFitsMetres | kFitsMillimetres},
    {U"M", "m", kFitsMetres},
    {U"PER M2", "per m2", 0},
    {U"PER M", "per m", kFitsKNperM},
    {U"NO", "No", ~0u},
}};

// The end of unit word `unit` matched at `at` in s, or npos. The word must end where a word
// ends; a "." directly after it belongs to it unless a digit follows ("kN.", "m.", "No.").
std::size_t UnitWordEnd(const std::u32string& s, std::size_t at, std::u32string_view unit) {
  std::size_t i = at;
  for (const char32_t u : unit) {
    if (u == U' ') {
      if (i >= s.size() || s[i] != U' ')
        return std::u32string::npos;
      while (i < s.size() && s[i] == U' ')
        ++i;
    } else if (i >= s.size() || s[i] != u) {
      return std::u32string::npos;
    } else {
      ++i;
    }
  }
  if (i < s.size() && (IsCapital(s[i]) || IsDigit(s[i])))
    return std::u32string::npos;
  if (i + 1 < s.size() && s[i] == U'.' && !IsDigit(s[i + 1]))
    ++i;
  else if (i + 1 == s.size() && s[i] == U'.')
    ++i;
  return i;
}

// Where the operand that ends just before position `end` of s starts: a bracketed group or a
// number (digits and decimal separators).
std::size_t OperandStart(const std::u32string& s, std::size_t end) {
  std::size_t i = end;
  if (i > 0 && s[i - 1] == U')') {
    int depth = 0;
    while (i > 0) {
      --i;
      if (s[i] == U')')
        ++depth;
      else if (s[i] == U'(' && --depth == 0)
        return i;
    }
    return 0;
  }
  while (i > 0 && (IsDigit(s[i - 1]) || s[i - 1] == kDecimalPoint))
    --i;
  return i;
}

// Deletes the unit words that stand after a number ("10 kN/m", "4.5 kN per m", "72mm", "4 No"):
// they say nothing the number does not. A unit is deleted only where no number follows it, so
// that "2m4" is still refused rather than read as 24, and "2 No 47" and "2 No (3+4)" stay
// products. Any other word is left, to be refused: "10 t" or "3 kg" are not kilonewtons.
// For a field of a known quantity only its own units are read: millimetres in a field of metres
// become metres ("4000 mm" is (4000/1000)), and any other unit is the field's fault, told in
// UnitFault (the first found) with the unit the field takes.
void DropUnitWords(std::u32string& s, TExprUnit unit, std::string* unitFault) {
  bool afterNumber = false;
  std::size_t i = 0;
  while (i < s.size()) {
    const char32_t c = s[i];
    if (c == U' ') {
      ++i;
      continue;
    }
    if (!IsCapital(c)) {
      afterNumber = IsDigit(c) || c == kDecimalPoint || c == U')';
      ++i;
      continue;
    }
    std::size_t end = std::u32string::npos;
    const TUnitWord* word = nullptr;
    if (afterNumber) {
      for (const TUnitWord& w : kUnitWords) {
        if (end = UnitWordEnd(s, i, w.Word); end != std::u32string::npos) {
          word = &w;
          break;
        }
      }
    }
    if (word != nullptr) {
      std::size_t next = end;
      while (next < s.size() && s[next] == U' ')
        ++next;
      if (next == s.size() || !(IsDigit(s[next]) || s[next] == U'.' || s[next] == U'(')) {
        if (unit != euAny && (word->Fits & (1u << unit)) == 0) {
          if (unitFault != nullptr && unitFault->empty())
            *unitFault = std::string("Unit ") + word->Shown +
                         " does not fit this value: enter it in " + ExprUnitName(unit);
          return;
        }
        if (unit == euMetres && word->Word == U"MM") {
          std::size_t operandEnd = i;
          while (operandEnd > 0 && s[operandEnd - 1] == U' ')
            --operandEnd;
          const std::size_t start = OperandStart(s, operandEnd);
          s.replace(operandEnd, end - operandEnd, U"/1000)");
          s.insert(start, 1, U'(');
          i = operandEnd + 7;
          afterNumber = true;
          continue;
        }
        s.erase(i, end - i);
        continue; // another unit may follow ("kN per m")
      }
    }
    afterNumber = false;
    while (i < s.size() && IsCapital(s[i]))
      ++i;
  }
}

void TokenizeU(std::u32string& s, TExprUnit unit = euAny, std::string* unitFault = nullptr) {
  if (s.empty()) {
    return;
  }
  s = Replace(s, U"\u00BD", U".5");
  s = Replace(s, U"\u00BC", U".25");
  for (auto& c : s) {
    if (c == U'x' || c == U'X') {
      c = U'*';
    }
  }
  for (auto& c : s) {
    if (c >= U'a' && c <= U'z') {
      c -= 0x20;
    }
  }
  DropUnitWords(s, unit, unitFault);
  if (s.find(U'E', 1) != std::u32string::npos) {
    NormaliseExponentU(s);
  }
  s = Replace(s, U"ITEM", U"1");
  s = Replace(s, U"UNIT", U"1");
  s = Replace(s, U"N/A", U"");
  s = Replace(s, U"M2", U"");
  s = Replace(s, U"M3", U"");
  s = Replace(s, U" ", U"");
  s = Replace(s, U"M.", U"");
  s = Replace(s, U"[", U"(");
  s = Replace(s, U"]", U")");
  if (Holds(s, U'>')) {
    s = Replace(s, U">=", U"\u00D9");
    s = Replace(s, U"<>", U"\u00F7");
  }
  s = Replace(s, U"<=", U"\u00DA");
  static constexpr std::array<std::pair<std::u32string_view, std::u32string_view>, 16> kWords = {{
      {U"IF", U"i"},
      {U"THEN", U":"},
      {U"ELSE", U"|"},
      {U"NO.", U"*"},
      {U"NO", U"*"},
      {U"--", U"+"},
      {U"PI", U"\u00DE"},
      {U"\u00DE", U"*\u00DE"},
      {U"ARCSIN", U"*1\u00DB"},
      {U"ARCCOS", U"*1\u00DC"},
      {U"ARCTAN", U"*1\u00DD"},
      {U"SIN", U"*1s"},
      {U"COS", U"*1c"},
      {U"TAN", U"*1t"},
      {U"\u00AC", U"*1\u00AC"},
      {U"SQRT", U"*1\u00AC"},
  }};
  for (const auto& [word, token] : kWords) {
    s = Replace(s, word, token);
  }
  if (Holds(s, U'*')) {
    static constexpr std::array<std::u32string_view, 8> kDropStar = {
        U"+*", U"-*", U"**", U"/*", U"\u00AC*", U"^*", U"(*", U":*"};
    for (const auto pair : kDropStar) {
      s = Replace(s, pair, pair.substr(0, 1));
    }
  }
  if (!s.empty() && (s[0] == U'+' || s[0] == U'*')) {
    s.erase(0, 1);
  }
  if (!s.empty() && s[0] == U'/') {
    s.insert(0, 1, U'0');
  }
  if (!s.empty() && s[0] == U'i') {
    s.insert(0, 1, U'1');
  }
  // Minus rule: a-b becomes a+-b (adding a negative number), while a-(b), a-b^2, a*-b and (-b)
  // keep their "-". Positions are 0-based here: from the last but one down to the second.
  if (s.size() >= 3) {
    for (std::size_t q = s.size() - 2; q >= 1; --q) {
      if (s[q] != U'-' || s[q + 1] == U'(' || IsOp(s[q - 1]) || s[q - 1] == U'(') {
        continue;
      }
      bool powerFollows = false;
      for (std::size_t r = q + 1; r + 1 < s.size(); ++r) {
        if (IsOp(s[r])) {
          powerFollows = s[r] == U'^';
          break;
        }
      }
      if (!powerFollows) {
        s.insert(q, 1, U'+');
      }
    }
  }
}

std::u32string FilterU(const std::u32string& s) {
  const char32_t dec = kDecimalPoint;
  std::u32string out;
  for (const char32_t c : s) {
    if (IsOp(c) || c == dec || IsDigit(c) || c == U'(' || c == U')' || c == kPi) {
      out += c;
    }
  }
  return out;
}

std::string Utf8(std::u32string_view s) {
  return CodePointsToUtf8(s);
}

// The name of a character that cannot be seen where it stands; "" for one that can.
std::string UnseenCharName(char32_t c) {
  switch (c) {
  case U'\t':
    return "a tab";
  case U'\u00A0':
    return "a no-break space";
  case U'\u202F':
    return "a narrow no-break space";
  case U'\u2009':
    return "a thin space";
  default:
    break;
  }
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0x2000 && c <= 0x200F) ||
      c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000 || c == 0xFEFF)
    return "the unseen character U+" + [c] {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
      return std::string(buf);
    }();
  return "";
}

// The refused character at i marked in the tokenized text (the correction dialog shows it bold),
// and named where it cannot be seen. A "," is named too: under a screen format that writes it as
// the decimal point, the marked "1,5" would read as a number and leave the user wondering what is
// wrong with it.
TEvalFault RefusedAt(const std::u32string& s, std::size_t i) {
  const std::string before = Utf8(s.substr(0, i));
  const std::string refused = Utf8(s.substr(i, 1));
  return {12, before + refused + Utf8(s.substr(i + 1)),
          s[i] == U',' ? "a comma (the decimal point is \".\")" : UnseenCharName(s[i]),
          before.size(), refused.size()};
}

// Where the first unknown word of a tokenized text starts. Tokenizing upper-cases the text,
// deletes the units written after a number and turns every word it knows into a token, so a
// capital left over is a word it does not know.
std::size_t FirstLetter(const std::u32string& s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (IsCapital(s[i]))
      return i;
  return std::u32string::npos;
}

// One operand of the chain, with the operator that follows it.
struct TNode {
  long double Value = 0.0L;
  char32_t Token = 0;
  int Priority = 0;
  int Next = 0;
};

long double DegToRad(long double b) {
  return b * kPiL / 180.0L;
}

long double RadToDeg(long double r) {
  return r * 180.0L / kPiL;
}

// a token b; false with the fault when the operation is out of range.
bool Apply(char32_t token, long double a, long double b, long double& result, TEvalFault& fault) {
  switch (token) {
  case U'|':
    result = a != 0.0L ? a : b;
    break;
  case U':':
    result = a * b;
    break;
  case U'i':
    result = b != 0.0L ? 1.0L : 0.0L;
    break;
  case U'&':
    result = (a != 0.0L && b != 0.0L) ? 1.0L : 0.0L;
    break;
  case U'>':
    result = a > b ? 1.0L : 0.0L;
    break;
  case U'<':
    result = a < b ? 1.0L : 0.0L;
    break;
  case U'=':
    result = a == b ? 1.0L : 0.0L;
    break;
  case U'\u00D9':
    result = a >= b ? 1.0L : 0.0L;
    break;
  case U'\u00DA':
    result = a <= b ? 1.0L : 0.0L;
    break;
  case U'\u00F7':
    result = a != b ? 1.0L : 0.0L;
    break;
  case U'-':
    result = a - b;
    break;
  case U'+':
    result = a + b;
    break;
  case U'/':
    if (a == 0.0L) {
      result = 0.0L;
    } else if (b == 0.0L) {
      fault = {2, "", {}};
      return false;
    } else {
      result = a / b;
    }
    break;
  case U'*':
    result = a * b;
    break;
  case U'^':
    if (a < 0.0L && !IsIntegral(static_cast<float>(b))) {
      fault = {10, "", {}};
      return false;
    }
    result = std::pow(a, b);
    break;
  case U'\u00AC':
    if (b < 0.0L) {
      fault = {9, "", {}};
      return false;
    }
    result = std::sqrt(b);
    break;
  case U'\u00DB':
  case U'\u00DC':
    if (std::fabs(b) > 1.0L) {
      fault = {10, "", {}};
      return false;
    }
    result = RadToDeg(token == U'\u00DB' ? std::asin(b) : std::acos(b));
    break;
  case U'\u00DD':
    result = RadToDeg(std::atan(b));
    break;
  case U's':
    result = std::sin(DegToRad(b));
    break;
  case U'c':
    result = std::cos(DegToRad(b));
    break;
  case U't': {
    const long double c = std::cos(DegToRad(b));
    if (std::fabs(c) < 1e-5L) {
      fault = {10, "", {}};
      return false;
    }
    result = std::sin(DegToRad(b)) / c;
    break;
  }
  default:
    result = 0.0L;
    break;
  }
  // A result beyond the range of a double (10^400, 0^-1) is no number a member can be designed
  // with: it is reported rather than carried on as infinity.
  if (!std::isfinite(result) || std::fabs(result) > std::numeric_limits<double>::max()) {
    fault = {8, "", {}};
    return false;
  }
  return true;
}

long double OperandValue(const std::u32string& number) {
  if (number == U"\u00DE") {
    return kPiL;
  }
  if (number == U"-\u00DE") {
    return -kPiL;
  }
  return DotStrToExtendedLoose(Utf8(number));
}

// The first number written with an exponent ("1e30", "2.5E-3"), or "". The evaluator reads
// numbers written out only: such a text is told as what it is, not as a stray character.
std::string ExponentNumber(const std::string& expr) {
  const auto digit = [&](std::size_t i) {
    return i < expr.size() && expr[i] >= '0' && expr[i] <= '9';
  };
  for (std::size_t i = 1; i < expr.size(); ++i) {
    if ((expr[i] != 'e' && expr[i] != 'E') || !digit(i - 1))
      continue;
    std::size_t j = i + 1;
    if (j < expr.size() && (expr[j] == '+' || expr[j] == '-'))
      ++j;
    if (!digit(j))
      continue;
    std::size_t start = i;
    while (start > 0 && (digit(start - 1) || expr[start - 1] == '.' || expr[start - 1] == ','))
      --start;
    while (digit(j))
      ++j;
    return expr.substr(start, j - start);
  }
  return "";
}

// A digit standing after a number and a character that cannot belong to it ("1,5" under a "."
// separator, "2m3") is reported, not silently read as another number. Pi counts as such a
// character, so that "PI2" is not read as 0. True when there is none.
bool NoDigitAfterStrayCharacter(const std::u32string& s, TEvalFault& fault) {
  const char32_t dec = kDecimalPoint;
  bool afterNumber = false;
  bool suspect = false;
  std::size_t suspectAt = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (IsDigit(c) || c == dec) {
      if (suspect) {
        fault = RefusedAt(s, suspectAt);
        return false;
      }
      afterNumber = true;
    } else if (IsOp(c)) {
      afterNumber = false;
      suspect = false;
    } else if (c == kPi) {
      suspect = true;
      suspectAt = i;
    } else if (c != U'(' && c != U')' && afterNumber) {
      if (!suspect)
        suspectAt = i;
      suspect = true;
    }
  }
  return true;
}

// The text as tokens, when every character of it can belong to an expression; false with the
// fault to report otherwise.
bool Tokens(const std::string& expr, TExprUnit unit, std::u32string& s, TEvalFault& fault) {
  if (expr.find('O') != std::string::npos) {
    fault = {11, "", {}};
    return false;
  }
  if (const std::string number = ExponentNumber(expr); !number.empty()) {
    fault = {14, number, {}};
    return false;
  }
  s = U32(expr);
  std::string unitFault;
  TokenizeU(s, unit, &unitFault);
  if (!unitFault.empty()) {
    fault = {13, unitFault, {}};
    return false;
  }
  if (!NoDigitAfterStrayCharacter(s, fault))
    return false;
  // A word that is left once the known words are tokens is no part of any expression: "two" or
  // "abc" would otherwise be filtered down to nothing and read as 0.
  if (const std::size_t at = FirstLetter(s); at != std::u32string::npos) {
    fault = RefusedAt(s, at);
    return false;
  }
  // Any other character the filter would drop is refused, not deleted unseen: a tab or a
  // grouping mark pasted into a number, a "," that is no decimal point in a stored text.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    // "?" marks a brought-forward reaction the loads refused; it counts 0 by design.
    if (!(IsOp(c) || c == kDecimalPoint || IsDigit(c) || c == U'(' || c == U')' || c == kPi ||
          c == U'?')) {
      fault = RefusedAt(s, i);
      return false;
    }
  }
  return true;
}

// Whether the filtered tokens begin and end where an expression may and hold no two operators
// in a row (a minus sign may follow one).
bool OperatorsPlaced(const std::u32string& s, TEvalFault& fault) {
  if (!s.empty() && IsOp(s[0]) && s[0] != U'-') {
    fault = {0, "", {}};
    return false;
  }
  if (!s.empty() && !IsDigit(s.back()) && IsOp(s.back())) {
    fault = {1, "", {}};
    return false;
  }
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (IsOp(s[i]) && IsOp(s[i + 1]) && s[i + 1] != U'-') {
      fault = {4, Utf8(s.substr(i, 2)), {}};
      return false;
    }
  }
  return true;
}

using TNodes = std::array<TNode, kOpCount>;

// The chain of operand and operator nodes from node 1, each operator's priority raised by the
// depth of its parentheses; false with the fault to report.
bool ParseNodes(const std::u32string& s, TNodes& nodes, TEvalFault& fault) {
  const char32_t dec = kDecimalPoint;
  std::u32string number;
  bool decimalSeen = false;
  bool operandExpected = true;
  int depth = 0;
  int n = 1;
  for (std::size_t at = 0; at < s.size(); ++at) {
    const char32_t c = s[at];
    if (IsDigit(c)) {
      number += c;
      operandExpected = false;
    } else if (c == dec) {
      if (decimalSeen) {
        // The number is named whole ("2..5", not "2."): the user finds it as written.
        std::size_t end = at;
        while (end < s.size() && (IsDigit(s[end]) || s[end] == dec))
          ++end;
        fault = {3, Utf8(number + s.substr(at, end - at)), {}};
        return false;
      }
      decimalSeen = true;
      number += c;
    } else if (c == U'-' && operandExpected) {
      number.assign(1, U'-');
    } else if (c == kPi) {
      number += c;
      operandExpected = false;
    } else if (IsOp(c)) {
      nodes[n].Token = c;
      nodes[n].Priority = OpPriority(c) + depth;
      if (operandExpected) {
        std::u32string pair;
        if (nodes[n - 1].Token != 0) {
          pair += nodes[n - 1].Token;
        }
        pair += c;
        fault = {4, Utf8(pair), {}};
        return false;
      }
      operandExpected = true;
      nodes[n].Value = OperandValue(number);
      nodes[n].Next = n + 1;
      ++n;
      if (n == kOpCount) {
        fault = {5, "", {}};
        return false;
      }
      number.clear();
      decimalSeen = false;
    } else if (c == U'(') {
      depth += kOpCount;
    } else if (c == U')') {
      depth -= kOpCount;
    }
    if (depth < 0) {
      fault = {6, "", {}};
      return false;
    }
  }
  nodes[n].Value = OperandValue(number);
  nodes[n].Token = 0;
  nodes[n].Priority = 0;
  nodes[n].Next = 0;
  if (depth > 0) {
    fault = {7, "", {}};
    return false;
  }
  return true;
}

// Reduce: a node at least as strong as both neighbours takes its right neighbour in. Equal
// priorities therefore go left to right, a stronger operator to the right goes first, and each
// level of parentheses outranks everything outside it. Node 1 then holds the value.
bool ReduceNodes(TNodes& nodes, TEvalFault& fault) {
  while (nodes[1].Priority > 0) {
    int prev = 0;
    int cur = 1;
    while (cur != 0) {
      const int next = nodes[cur].Next;
      const int nextPriority = next != 0 ? nodes[next].Priority : 0;
      if (nodes[cur].Priority > 0 && nodes[cur].Priority >= nodes[prev].Priority &&
          nodes[cur].Priority >= nextPriority) {
        long double result = 0.0L;
        if (!Apply(nodes[cur].Token, nodes[cur].Value, nodes[next].Value, result, fault)) {
          return false;
        }
        nodes[cur].Value = result;
        nodes[cur].Token = nodes[next].Token;
        nodes[cur].Priority = nodes[next].Priority;
        nodes[cur].Next = nodes[next].Next;
      }
      prev = cur;
      cur = nodes[cur].Next;
    }
  }
  return true;
}

// One attempt of the evaluator over a copy of the text: true with the value, or false with the
// fault to report.
bool Attempt(const std::string& expr, long double& value, TEvalFault& fault, TExprUnit unit) {
  std::u32string s;
  if (!Tokens(expr, unit, s, fault))
    return false;
  s = FilterU(s);
  if (!OperatorsPlaced(s, fault))
    return false;
  if (s.empty()) {
    value = 0.0L;
    return true;
  }
  TNodes nodes{};
  if (!ParseNodes(s, nodes, fault) || !ReduceNodes(nodes, fault))
    return false;
  value = nodes[1].Value;
  return true;
}

} // namespace

namespace {

// The words of an error code's message, before and after its Info; a message that takes no Info
// is its words alone.
struct TErrorWords {
  std::string_view Before;
  std::string_view After = {};
  bool TakesInfo = false;
};

TErrorWords ErrorWords(unsigned char Code) {
  switch (Code & 0x7F) {
  case 0:
    return {"Expression cannot start with an operator"};
  case 1:
    return {"Expression cannot end with an operator"};
  case 2:
    return {"Division by zero"};
  case 3:
    return {"Multiple decimal points found (", ")", true};
  case 4:
    return {"Consecutive operators not permitted (", ")", true};
  case 5:
    return {"Expression too complex"};
  case 6:
    return {"Missing '(' in expression"};
  case 7:
    return {"Missing ')' in expression"};
  case 8:
    return {"Overflow"};
  case 9:
    return {"Square root of negative number not valid"};
  case 10:
    return {"Out of range error"};
  case 11:
    return {"Expression cannot contain upper case 'O'"};
  case 12:
    return {"Invalid character found (", ")", true};
  case 13:
    return {"", "", true}; // a unit the field does not take, with the unit it does
  case 14:
    return {"Numbers with an exponent are not read (", "): write the number out in full", true};
  default:
    return {"Unknown error "};
  }
}

} // namespace

std::string EvalErrorMessage(unsigned char Code, const std::string& Info) {
  const TErrorWords words = ErrorWords(Code);
  std::string message(words.Before);
  if (words.TakesInfo)
    message.append(Info).append(words.After);
  return message;
}

namespace {

// The message of a fault: its code's, with a refused character that cannot be seen named after
// the text it stands in, and the refused character marked where Info stands in the message.
TMarkedMessage FaultMessage(const TEvalFault& Fault) {
  TMarkedMessage message(EvalErrorMessage(Fault.Code, Fault.Info));
  if (Fault.Code == 12 && !Fault.Named.empty())
    message.Text += ": " + Fault.Named;
  if (const TErrorWords words = ErrorWords(Fault.Code); words.TakesInfo && Fault.MarkLength > 0) {
    message.MarkAt = words.Before.size() + Fault.MarkAt;
    message.MarkLength = Fault.MarkLength;
  }
  return message;
}

// The correction dialog over Message (see EvalError).
bool Corrected(TMarkedMessage Message, std::string& Expr, int MaxLen, const std::string& Context) {
  // What the user types in the box is put in file form before it is held, so that the screen's
  // decimal separator may be typed there as in any field. A typed text that could be read as two
  // numbers is put back to the user with that fault, never guessed at.
  TMarkedMessage message = std::move(Message);
  std::string shown = Expr;
  for (;;) {
    std::optional<std::string> corrected = CorrectExpressionDialog(Context, message, shown, MaxLen);
    if (!corrected)
      return false;
    if (std::string fault = TypedTextFault(*corrected); !fault.empty()) {
      message = std::move(fault);
      shown = std::move(*corrected);
      continue;
    }
    Expr = TypedTextToStored(*corrected);
    return true;
  }
}

} // namespace

bool EvalError(unsigned char Code, const std::string& Info, std::string& Expr, int MaxLen,
               const std::string& Context) {
  return Corrected(EvalErrorMessage(Code, Info), Expr, MaxLen, Context);
}

EExprCancelled::EExprCancelled(const TExprContext& Context, const std::string& Expr)
    : std::runtime_error(Context.Text() + " \"" + Expr + "\": correction cancelled, no value"),
      fContext(Context), fExpr(Expr) {}

namespace {
unsigned CorrectionCount = 0;
TCancelledExprs* ActiveCancelled = nullptr;
} // namespace

TCancelledExprs::Scope::Scope(TCancelledExprs& Set) : previous_(ActiveCancelled) {
  ActiveCancelled = &Set;
}

TCancelledExprs::Scope::~Scope() {
  ActiveCancelled = previous_;
}

unsigned ExpressionCorrectionCount() {
  return CorrectionCount;
}

namespace {
// Members keep their numbers in single precision: a value beyond that range would be infinite
// there, so it is an overflow of the expression, corrected like any other fault.
bool FitsSingle(long double v) {
  return std::fabs(v) <= std::numeric_limits<float>::max();
}
} // namespace

namespace {
// The text as a plain number: 0 for an empty text, spaces only and "N/A"; false when the text is
// no plain number (or one beyond single precision) and must go through the attempts.
bool PlainValue(const std::string& Expr, long double& v, bool& unreadable) {
  unreadable = false;
  v = 0.0L;
  if (Expr == "N/A" || Expr.find_first_not_of(' ') == std::string::npos)
    return true;
  if (NeedsEvaluation(Expr))
    return false;
  const bool number = TryDotStrToExtended(Expr, v);
  unreadable = !number;
  return number && FitsSingle(v);
}

// One attempt including the single-precision range that members keep their numbers in.
bool AttemptInRange(const std::string& expr, long double& value, TEvalFault& fault,
                    TExprUnit unit = euAny) {
  if (!Attempt(expr, value, fault, unit))
    return false;
  if (!FitsSingle(value)) {
    fault = {8, "", {}};
    return false;
  }
  return true;
}
} // namespace

std::string RunWithPoints(std::string_view Text, bool Typed) {
  const std::u32string s = U32(Text);
  const auto point = [Typed](char32_t c) {
    return c == kDecimalPoint || (Typed && c == DecimalSeparator());
  };
  for (std::size_t i = 0; i < s.size();) {
    std::size_t end = i;
    int points = 0;
    while (end < s.size() && (IsDigit(s[end]) || point(s[end]))) {
      points += point(s[end]) ? 1 : 0;
      ++end;
    }
    if (points > 1)
      return Utf8(s.substr(i, end - i));
    i = end > i ? end : i + 1;
  }
  return std::string(Text);
}

void QuoteFaultAs(TEvalFault& Fault, const std::string& Quoted, bool Typed) {
  if (Fault.Code == 3)
    Fault.Info = RunWithPoints(Quoted, Typed);
  else if (Fault.Code == 12)
    Fault.Info = Quoted;
  else if (const std::string number = ExponentNumber(Quoted); Fault.Code == 14 && !number.empty())
    Fault.Info = number;
  else
    return;
  // The mark stood in the text as evaluated, not in the one quoted now.
  Fault.MarkAt = 0;
  Fault.MarkLength = 0;
}

namespace {

// A fault found in the text with the field's symbols written in ("1/(  200-200)"), quoting the
// text as held instead ("1/(D-200)"): the user corrects what the field holds.
void QuoteHeld(TEvalFault& Fault, const std::string& Held) {
  QuoteFaultAs(Fault, Held, false);
  // The held text is quoted whole, without the character marked or named.
  if (Fault.Code == 12)
    Fault.Named.clear();
}

double Evaluate(std::string& Expr, int MaxLen, bool OfProject, TExprUnit Unit,
                const TExprContext& Context,
                const std::function<std::string(const std::string&)>& Substitute = {}) {
  const auto work = [&Substitute](const std::string& Held) {
    return Substitute ? Substitute(Held) : Held;
  };
  {
    long double v = 0.0L;
    bool unreadable = false;
    if (PlainValue(work(Expr), v, unreadable))
      return static_cast<double>(v);
    if (unreadable)
      ShowMessage("Bad expression >" + Expr + "<");
  }
  const std::string typed = Expr;
  for (;;) {
    long double value = 0.0L;
    TEvalFault fault;
    if (AttemptInRange(work(Expr), value, fault, Unit)) {
      // The corrected text now stands in the caller's item: the project has changed and must not
      // be closed without the save question.
      if (Expr != typed && OfProject) {
        ++CorrectionCount;
        PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
      }
      return static_cast<double>(value);
    }
    if (Expr == typed && ActiveCancelled != nullptr && ActiveCancelled->Holds(Context, typed))
      throw EExprCancelled(Context, typed);
    if (Substitute)
      QuoteHeld(fault, Expr);
    if (!Corrected(FaultMessage(fault), Expr, MaxLen, Context.Text())) {
      // A cancelled correction leaves the caller's text as it came, whatever was typed before.
      Expr = typed;
      if (ActiveCancelled != nullptr)
        ActiveCancelled->Add(Context, typed);
      throw EExprCancelled(Context, typed);
    }
  }
}
} // namespace

double EvalExpr(std::string& Expr, int MaxLen, const TExprContext& Context, TExprUnit Unit,
                bool OfProject) {
  return Evaluate(Expr, MaxLen, OfProject, Unit, Context);
}

double EvalExprWith(std::string& Expr,
                    const std::function<std::string(const std::string&)>& Substitute, int MaxLen,
                    const TExprContext& Context, TExprUnit Unit) {
  return Evaluate(Expr, MaxLen, true, Unit, Context, Substitute);
}

std::string EvalExprSilently(std::string_view Expr, double& Value, TExprUnit Unit) {
  unsigned char code = 0;
  return EvalExprSilently(Expr, Value, Unit, code);
}

std::string EvalExprSilently(std::string_view Expr, double& Value, TExprUnit Unit,
                             unsigned char& Code) {
  std::optional<TEvalFault> fault = EvalExprFault(Expr, Value, Unit);
  Code = fault ? fault->Code : 0;
  return fault ? fault->Message() : std::string();
}

std::optional<TEvalFault> EvalExprFault(std::string_view Expr, double& Value, TExprUnit Unit) {
  const std::string text(Expr);
  long double v = 0.0L;
  bool unreadable = false;
  TEvalFault fault;
  if (!PlainValue(text, v, unreadable) && !AttemptInRange(text, v, fault, Unit)) {
    Value = 0.0;
    return fault;
  }
  Value = static_cast<double>(v);
  return std::nullopt;
}

std::string TEvalFault::Message() const {
  return FaultMessage(*this).Text;
}

TMarkedMessage TEvalFault::MarkedMessage() const {
  return FaultMessage(*this);
}

std::string TTextFault::Sentence(const std::string& Quoted) const {
  if (!*this)
    return {};
  return "\"" + Quoted + "\"" + (Eval ? ": " + Eval->Message() : Reason);
}

std::string TTextFault::Sentence() const {
  return Sentence(StoredTextOnScreen(Text));
}

namespace {

// The fault of Work, a field's text with its symbols written in, in a message that quotes Quoted,
// the text as the user typed it or the item holds it, never as evaluated (upper-cased, a ","
// typed as the decimal point made a ".", a symbol written in), and names a refused character that
// cannot be seen ("a tab"). Typed: Quoted is as typed, the screen's decimal separator a point too.
std::string QuotingFault(const std::string& Quoted, bool Typed, const std::string& Work,
                         double& Value, TExprUnit Unit) {
  long double v = 0.0L;
  bool unreadable = false;
  TEvalFault fault;
  if (PlainValue(Work, v, unreadable) || AttemptInRange(Work, v, fault, Unit)) {
    Value = static_cast<double>(v);
    return "";
  }
  if (fault.Code == 12) {
    if (!fault.Named.empty())
      return "Invalid character found (" + Quoted + "): " + fault.Named;
    return "Invalid character found (" + Quoted + ")";
  }
  QuoteFaultAs(fault, Quoted, Typed);
  return fault.Message();
}

} // namespace

std::string TypedExprFault(std::string_view Typed, double& Value, TExprUnit Unit,
                           const std::function<std::string(const std::string&)>& Substitute) {
  Value = 0.0;
  if (std::string fault = TypedTextFault(Typed); !fault.empty())
    return fault;
  std::string work = TypedTextToStored(Typed);
  if (Substitute)
    work = Substitute(work);
  return QuotingFault(std::string(Typed), true, work, Value, Unit);
}

std::string HeldExprFault(std::string_view Held, double& Value, TExprUnit Unit,
                          const std::function<std::string(const std::string&)>& Substitute) {
  Value = 0.0;
  const std::string held(Held);
  return QuotingFault(held, false, Substitute ? Substitute(held) : held, Value, Unit);
}

std::string ExprFault(std::string_view Expr, TExprUnit Unit) {
  double value = 0.0;
  return EvalExprSilently(Expr, value, Unit);
}

std::string ExprUnitFault(std::string_view Expr, TExprUnit Unit) {
  std::string fault;
  // Without a letter there is no unit: most texts are plain numbers.
  if (Unit == euAny || std::none_of(Expr.begin(), Expr.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      }))
    return fault;
  std::u32string s = U32(Expr);
  TokenizeU(s, Unit, &fault);
  return fault;
}

std::string ExprUnitName(TExprUnit Unit) {
  switch (Unit) {
  case euKN:
    return "kN";
  case euKNperM:
    return "kN/m";
  case euMetres:
    return "m or mm";
  case euMillimetres:
    return "mm";
  case euKNm:
    return "kNm";
  default:
    return "";
  }
}

bool LengthInMetres(std::string_view Text, std::string& Number, double& Factor,
                    std::string& Fault) {
  Fault.clear();
  Factor = 1.0;
  const std::string t = TrimStr(Text);
  const std::size_t letter =
      t.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (letter == std::string::npos) {
    Number = t;
    return true;
  }
  Number = TrimStr(t.substr(0, letter));
  std::string word = TrimStr(t.substr(letter));
  std::string upper = word;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.ends_with('.'))
    upper.pop_back();
  if (upper == "M" || upper == "MM") {
    Factor = upper == "MM" ? 0.001 : 1.0;
    return !Number.empty();
  }
  if (!Number.empty())
    Fault = "Unit " + word + " does not fit this value: enter it in " + ExprUnitName(euMetres);
  return false;
}

void TokenizeExpr(std::string& Expr) {
  std::u32string s = U32(Expr);
  TokenizeU(s);
  Expr = Utf8(s);
}

std::string FilterExprChars(std::string_view Expr) {
  return Utf8(FilterU(U32(Expr)));
}

void NormaliseExponent(std::string& Expr) {
  std::u32string s = U32(Expr);
  NormaliseExponentU(s);
  Expr = Utf8(s);
}

namespace {
// The text after one leading "-", and how many decimal separators it holds; false when some
// character is outside the digits, the separator and (when allowed) the space.
bool NumberChars(std::u32string_view s, bool allowSpace, int& separators) {
  if (!s.empty() && s[0] == U'-') {
    s.remove_prefix(1);
  }
  separators = 0;
  const char32_t dec = kDecimalPoint;
  for (const char32_t c : s) {
    if (c == dec) {
      ++separators;
    } else if (!IsDigit(c) && !(allowSpace && c == U' ')) {
      return false;
    }
  }
  return true;
}
} // namespace

bool NeedsEvaluation(std::string_view Expr) {
  if (Expr.empty() || Expr == "-") {
    return false;
  }
  int separators = 0;
  return !NumberChars(U32(Expr), true, separators) || separators > 1;
}

bool IsPlainNumber(std::string_view Expr) {
  if (Expr.empty()) {
    return false;
  }
  int separators = 0;
  return NumberChars(U32(Expr), false, separators) && separators <= 1;
}

bool IsIntegral(float x) {
  return std::isfinite(x) && std::trunc(x) == x;
}

std::string ExprPrefix(std::string_view Expr) {
  const std::string t = TrimStr(Expr);
  if (t.empty() || t[0] == '#' || !NeedsEvaluation(t)) {
    return "";
  }
  // Printed beside numbers in the screen's format, so shown in it too.
  return StoredTextOnScreen(t) + " = ";
}

int ExprSyntaxFlags(std::string_view Expr) {
  if (Expr.empty()) {
    return 0;
  }
  std::u32string s = U32(Expr);
  TokenizeU(s);
  int flags = FirstLetter(s) != std::u32string::npos ? 0x20 : 0;
  // A character the evaluator refuses (a "," in a held text, a tab) is such a fault as well.
  if (FilterU(s).size() + static_cast<std::size_t>(std::count(s.begin(), s.end(), U'?')) !=
      s.size())
    flags |= 0x20;
  s = FilterU(s);
  const char32_t dec = kDecimalPoint;
  bool afterOp = false;
  bool decimalSeen = false;
  int open = 0;
  int close = 0;
  for (const char32_t c : s) {
    if (IsOp(c)) {
      if (afterOp && c != U'-') {
        flags |= 0x10;
      } else if (afterOp) {
        afterOp = false; // a sign after an operator
      } else {
        afterOp = true;
      }
      decimalSeen = false;
    } else if (c == dec) {
      if (decimalSeen) {
        flags |= 0x08;
      }
      decimalSeen = true;
      afterOp = false;
    } else if (c == U'(') {
      ++open;
    } else if (c == U')') {
      ++close;
    } else if (IsDigit(c) || c == kPi) {
      afterOp = false;
    }
  }
  if (!s.empty() && IsOp(s.back())) {
    flags |= 0x02;
  }
  if (close > open) {
    flags |= 0x40;
  }
  if (open > close) {
    flags |= 0x80;
  }
  return flags;
}
