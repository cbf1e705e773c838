// The built-in routines of the note-script language.
#include "script/ScriptLibrary.h"

#include "foundation/Codepage.h"
#include "foundation/DateFunc.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

namespace {

using TCtx = TScriptCallContext;

// ---- Argument readers ------------------------------------------------------------------------
double Num(TCtx& ctx, const TScriptValue& v) {
  // The kind is tested before AsFloat, so a text or a Boolean handed to a numeric routine ends in
  // a message naming its kind. An Integer argument reaches the floating routines this way as a
  // double.
  if (!v.IsNumber())
    ctx.Fail("Number expected but " + ScriptKindName(v.Kind) + " found");
  return v.AsFloat();
}
// Stricter than Num: a Float is refused even when it is whole, so an index, a count or a date part
// cannot lose a fraction unnoticed. The callers rely on ctx.Fail not returning; several routines
// end in it with no value to give back.
std::int64_t Int(TCtx& ctx, const TScriptValue& v) {
  if (v.Kind != vkInteger)
    ctx.Fail("Integer expected but " + ScriptKindName(v.Kind) + " found");
  return v.I;
}
TScriptString Str(TCtx& ctx, const TScriptValue& v) {
  if (!v.IsText())
    ctx.Fail("String expected but " + ScriptKindName(v.Kind) + " found");
  return v.AsString();
}
// For the routines that work on bytes: the formatters take their format as UTF-8, while script
// texts hold one char32_t for each character.
std::string Utf8(TCtx& ctx, const TScriptValue& v) {
  return FromScriptString(Str(ctx, v));
}

// A floating result that has left the finite numbers is an error, never a silent INF or NAN.
TScriptValue Real(TCtx& ctx, double x) {
  if (std::isnan(x))
    ctx.Fail("Invalid floating point operation");
  if (std::isinf(x))
    ctx.Fail("Floating point overflow");
  return TScriptValue::Float(x);
}

// Wraps a text whose length the script can drive up, such as the result of Format. Routines that
// only shorten or recase their argument build the value directly, as the result cannot outgrow the
// input.
TScriptValue Text(TCtx& ctx, TScriptString s) {
  ctx.CheckLength(s.size());
  return TScriptValue::String(std::move(s));
}
// Converting first makes CheckLength count characters rather than UTF-8 bytes.
TScriptValue Text(TCtx& ctx, const std::string& utf8) {
  return Text(ctx, ToScriptString(utf8));
}

// The caller has already rounded x, so the cast drops nothing. The limit lies a little below 2^63
// (about 9.223e18), because casting a double outside the range of int64 is undefined in C++;
// isfinite also catches NAN, which would pass the comparison.
std::int64_t RoundedToInt(TCtx& ctx, double x) {
  if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
    ctx.Fail("Invalid floating point operation: the value is too large for an integer");
  return static_cast<std::int64_t>(x);
}

// ---- Strings -----------------------------------------------------------------------------------
TScriptValue fChr(TCtx& ctx, TScriptArgs& a) {
  const std::int64_t c = Int(ctx, a[0]);
  // 0x10FFFF is the highest Unicode code point. The test comes before the cast, which would
  // otherwise cut a large number down to some other character.
  if (c < 0 || c > 0x10FFFF)
    ctx.Fail("Range check error: Chr(" + std::to_string(c) + ")");
  return TScriptValue::Char(static_cast<char32_t>(c));
}

// An Integer is its own ordinal. A String of exactly one character counts as that character, so
// 'A' gives 65 whether it arrives as Char or String; an empty or longer String falls through to
// the error.
TScriptValue fOrd(TCtx& ctx, TScriptArgs& a) {
  switch (a[0].Kind) {
  case vkChar:
    return TScriptValue::Integer(a[0].C);
  case vkBoolean:
    return TScriptValue::Integer(a[0].B ? 1 : 0);
  case vkInteger:
    return a[0];
  case vkString:
    if (a[0].S.size() == 1)
      return TScriptValue::Integer(a[0].S[0]);
    [[fallthrough]];
  default:
    ctx.Fail("Ordinal type expected but " + ScriptKindName(a[0].Kind) + " found");
  }
}

// Positions count from 1. Without a third argument the count is the whole length, which the later
// min cuts to what remains. Copy('hello', 4, 10) has size 5, so count becomes min(10, 5 - 4 + 1) =
// 2 and the result is 'lo'.
TScriptValue fCopy(TCtx& ctx, TScriptArgs& a) {
  const TScriptString s = Str(ctx, a[0]);
  std::int64_t index = Int(ctx, a[1]);
  std::int64_t count = a.size() > 2 ? Int(ctx, a[2]) : static_cast<std::int64_t>(s.size());
  // An index below 1 moves to the first character and the count stays as given.
  if (index < 1)
    index = 1;
  const auto size = static_cast<std::int64_t>(s.size());
  // Must come before the subtraction below: from here index lies in 1..size, so size - index + 1
  // is at least 1 and substr gets a start inside the text.
  if (index > size || count <= 0)
    return TScriptValue::String({});
  count = std::min(count, size - index + 1);
  return TScriptValue::String(
      s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count)));
}

// Changes its first argument in place. Delete(s, 2, 3) on 'hello' erases 3 characters from offset
// 1 and leaves 'ho'. Unlike Copy, an index below 1 is not moved up: nothing is removed then.
TScriptValue fDelete(TCtx& ctx, TScriptArgs& a) {
  TScriptString s = Str(ctx, a[0]);
  const std::int64_t index = Int(ctx, a[1]);
  const std::int64_t count = Int(ctx, a[2]);
  const auto size = static_cast<std::int64_t>(s.size());
  if (index >= 1 && index <= size && count > 0)
    s.erase(static_cast<std::size_t>(index - 1),
            static_cast<std::size_t>(std::min(count, size - index + 1)));
  // The argument is written back even when nothing was erased, and it is a String from then on.
  // The interpreter learns that a[0] is changed from the mask 1 in Builtins.
  a[0] = TScriptValue::String(std::move(s));
  return {};
}

// Puts a[0] into a[1] and changes a[1], hence the mask 2 in Builtins.
TScriptValue fInsert(TCtx& ctx, TScriptArgs& a) {
  const TScriptString sub = Str(ctx, a[0]);
  TScriptString s = Str(ctx, a[1]);
  std::int64_t index = Int(ctx, a[2]);
  // Checked on the sum of both lengths before inserting, so a text over the limit is not built
  // first.
  ctx.CheckLength(s.size() + sub.size());
  // An index outside the text goes to the nearer end: Insert('X', s, 9) on 'abc' is clamped to 4,
  // inserts at offset 3 and gives 'abcX'.
  index = std::clamp<std::int64_t>(index, 1, static_cast<std::int64_t>(s.size()) + 1);
  s.insert(static_cast<std::size_t>(index - 1), sub);
  a[1] = TScriptValue::String(std::move(s));
  return {};
}

// An array answers with its number of items; everything else has to be text, and Str reports it if
// it is not.
TScriptValue fLength(TCtx& ctx, TScriptArgs& a) {
  if (a[0].Kind == vkArray && a[0].A)
    return TScriptValue::Integer(static_cast<std::int64_t>(a[0].A->Items.size()));
  return TScriptValue::Integer(static_cast<std::int64_t>(Str(ctx, a[0]).size()));
}

TScriptValue fLowerCase(TCtx& ctx, TScriptArgs& a) {
  TScriptString s = Str(ctx, a[0]);
  for (char32_t& c : s)
    c = LowerAscii(c);
  return TScriptValue::String(std::move(s));
}

// Changes a to z only; an accented or non-Latin letter stays as it is, so the length stays the
// same too.
TScriptValue fUpperCase(TCtx& ctx, TScriptArgs& a) {
  TScriptString s = Str(ctx, a[0]);
  for (char32_t& c : s)
    if (c >= 'a' && c <= 'z')
      c = c - 'a' + 'A';
  return TScriptValue::String(std::move(s));
}

// The first place of sub in s, in time linear in both (Knuth, Morris and Pratt): a plain search
// takes time in proportion to the product of the lengths when the texts repeat themselves.
std::size_t FindText(const TScriptString& sub, const TScriptString& s) {
  // An empty sub is reported as not found, which makes Pos('', s) 0. The early return also spares
  // the loops below an empty border table.
  const std::size_t m = sub.size();
  if (m == 0 || m > s.size())
    return TScriptString::npos;
  // border[i]: the length of the longest proper prefix of sub[0..i] that is also its suffix.
  std::vector<std::size_t> border(m, 0);
  // Builds the table from its own earlier entries: k is the border length of the previous prefix,
  // shortened until the next character extends it. For 'abab' the table is 0, 0, 1, 2. Since k
  // grows by at most 1 a step, all the shortenings together take no more than m steps.
  for (std::size_t i = 1, k = 0; i < m; ++i) {
    while (k > 0 && sub[i] != sub[k])
      k = border[k - 1];
    if (sub[i] == sub[k])
      ++k;
    border[i] = k;
  }
  // k is how many characters of sub match just before s[i]. On a mismatch only k falls back; i
  // never does. Finding 'aab' (borders 0, 1, 0) in 'aaab': k reaches 2, the third 'a' drops it to
  // 1 and raises it to 2 again, 'b' makes it 3, and the result is 3 + 1 - 3 = 1.
  for (std::size_t i = 0, k = 0; i < s.size(); ++i) {
    while (k > 0 && s[i] != sub[k])
      k = border[k - 1];
    if (s[i] == sub[k])
      ++k;
    if (k == m)
      return i + 1 - m;
  }
  return TScriptString::npos;
}

// The text sought comes first, the text searched second. FindText counts from 0 and the script
// from 1, which leaves 0 free to mean "not found".
TScriptValue fPos(TCtx& ctx, TScriptArgs& a) {
  const TScriptString sub = Str(ctx, a[0]);
  const TScriptString s = Str(ctx, a[1]);
  const std::size_t at = FindText(sub, s);
  return TScriptValue::Integer(at == TScriptString::npos ? 0 : static_cast<std::int64_t>(at) + 1);
}

// Trim, TrimLeft and TrimRight remove blanks and control characters.
TScriptValue Trimmed(TCtx& ctx, TScriptArgs& a, bool left, bool right) {
  // Blank here means any code up to 32, so tabs and line ends go as well, while a no-break space
  // (160) stays. On a text of blanks only, the left loop brings b up to e and the right loop has
  // nothing to do, so substr gets a length of 0.
  TScriptString s = Str(ctx, a[0]);
  std::size_t b = 0, e = s.size();
  if (left)
    while (b < e && s[b] <= ' ')
      ++b;
  if (right)
    while (e > b && s[e - 1] <= ' ')
      --e;
  return TScriptValue::String(s.substr(b, e - b));
}
TScriptValue fTrim(TCtx& ctx, TScriptArgs& a) {
  return Trimmed(ctx, a, true, true);
}
TScriptValue fTrimLeft(TCtx& ctx, TScriptArgs& a) {
  return Trimmed(ctx, a, true, false);
}
TScriptValue fTrimRight(TCtx& ctx, TScriptArgs& a) {
  return Trimmed(ctx, a, false, true);
}

// ---- Conversions -----------------------------------------------------------------------------
TScriptValue fIntToStr(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Text(std::to_string(Int(ctx, a[0])));
}

TScriptValue fIntToHex(TCtx& ctx, TScriptArgs& a) {
  const std::int64_t v = Int(ctx, a[0]);
  // The second argument is the least number of digits, so IntToHex(255, 4) gives '00FF'. A longer
  // number is not cut.
  const std::int64_t digits = a.size() > 1 ? Int(ctx, a[1]) : 0;
  char buf[32];
  // A negative Integer shows its 32-bit two's complement, as the language's integers are 32 bits.
  if (v < 0 && v >= INT32_MIN)
    std::snprintf(buf, sizeof buf, "%X", static_cast<std::uint32_t>(v));
  else
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
  std::string s = buf;
  // A width above 32 is ignored rather than cut to 32: the number then comes out unpadded.
  if (digits > static_cast<std::int64_t>(s.size()) && digits <= 32)
    s = std::string(static_cast<std::size_t>(digits) - s.size(), '0') + s;
  return TScriptValue::Text(s);
}

// A whole number: blanks around it, an optional sign, decimal digits or "$" and hex digits.
bool ParseInt(const TScriptString& text, std::int64_t& out) {
  // Only the space character is skipped here, whereas ParseFloat also skips tabs and other control
  // characters. A space between the sign and the digits is refused by the digit loop.
  std::size_t i = 0, e = text.size();
  while (i < e && text[i] == ' ')
    ++i;
  while (e > i && text[e - 1] == ' ')
    --e;
  bool negative = false;
  if (i < e && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < e && text[i] == '$') {
    base = 16;
    ++i;
  }
  // A lone sign, a lone "$" or a text of spaces has no digits and is no number.
  if (i >= e)
    return false;
  std::int64_t v = 0;
  for (; i < e; ++i) {
    const char32_t c = text[i];
    int d = -1;
    if (c >= '0' && c <= '9')
      d = static_cast<int>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = static_cast<int>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = static_cast<int>(c - 'A' + 10);
    if (d < 0)
      return false;
    // Tested before the multiplication, since signed overflow is undefined: v may grow only while
    // v * base + d still fits in 64 bits.
    if (v > (INT64_MAX - d) / base)
      return false;
    v = v * base + d;
  }
  // The range runs from the smallest signed to the largest unsigned 32-bit number, so '$FFFFFFFF'
  // is accepted and gives 4294967295, not -1. out is already written when the range test fails, so
  // callers must look at the result first.
  out = negative ? -v : v;
  return out >= INT32_MIN && out <= UINT32_MAX;
}

TScriptValue fStrToInt(TCtx& ctx, TScriptArgs& a) {
  const TScriptString s = Str(ctx, a[0]);
  std::int64_t v = 0;
  if (!ParseInt(s, v))
    ctx.Fail("'" + FromScriptString(s) + "' is not a valid integer value");
  return TScriptValue::Integer(v);
}

// The default is read only when the text does not parse, so a default that is no Integer raises
// its error only then.
TScriptValue fStrToIntDef(TCtx& ctx, TScriptArgs& a) {
  std::int64_t v = 0;
  if (!ParseInt(Str(ctx, a[0]), v))
    v = Int(ctx, a[1]);
  return TScriptValue::Integer(v);
}

// A number in the screen format: blanks around it, sign, digits, the decimal separator, an
// exponent. Nothing else may follow.
bool ParseFloat(const TScriptString& text, double& out) {
  std::string ascii;
  std::size_t i = 0, e = text.size();
  while (i < e && text[i] <= ' ')
    ++i;
  while (e > i && text[e - 1] <= ' ')
    --e;
  for (; i < e; ++i) {
    const char32_t c = text[i];
    // Only the current separator is turned into '.'; a '.' typed while another separator is in
    // force is refused. As no letters but e and E pass, strtod cannot meet its own spellings of
    // infinity, NAN or hex numbers.
    if (c == DecimalSeparator())
      ascii += '.';
    else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
      ascii += static_cast<char>(c);
    else
      return false;
  }
  if (ascii.empty())
    return false;
  char* end = nullptr;
  // strtod takes its decimal point from the C locale, while ascii has '.' in every case, so this
  // object must be made before the call and live through it.
  const TScriptCNumbers c;
  out = std::strtod(ascii.c_str(), &end);
  // strtod stops quietly where the number ends, so the end pointer has to be at the end of the
  // text: '1-2' and '1e' both fail here. A number too large, such as '1e999', comes back infinite
  // and is refused as well.
  return end == ascii.c_str() + ascii.size() && std::isfinite(out);
}

TScriptValue fStrToFloat(TCtx& ctx, TScriptArgs& a) {
  const TScriptString s = Str(ctx, a[0]);
  double v = 0;
  if (!ParseFloat(s, v))
    ctx.Fail("'" + FromScriptString(s) + "' is not a valid floating point value");
  return TScriptValue::Float(v);
}

TScriptValue fFloatToStr(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Text(ScriptFloatToStr(Num(ctx, a[0])));
}

TScriptValue fFormat(TCtx& ctx, TScriptArgs& a) {
  const std::string format = Utf8(ctx, a[0]);
  TScriptArgs args;
  // An array is spread out into the argument list; a single value is treated as a list of one.
  if (a[1].Kind == vkArray && a[1].A)
    args.assign(a[1].A->Items.begin(), a[1].A->Items.end());
  else
    args.push_back(a[1]);
  // ScriptFormat knows nothing of the call context and reports by exception; the message is passed
  // on as an ordinary script error.
  try {
    return Text(ctx, ScriptFormat(format, args, ctx.MaxLength()));
  } catch (const std::runtime_error& e) {
    ctx.Fail(e.what());
  }
}

TScriptValue fFormatFloat(TCtx& ctx, TScriptArgs& a) {
  return Text(ctx, ScriptFormatFloat(Utf8(ctx, a[0]), Num(ctx, a[1])));
}

// ---- Numbers ---------------------------------------------------------------------------------
TScriptValue fAbs(TCtx& ctx, TScriptArgs& a) {
  // An Integer stays an Integer, so a large one does not lose digits by a trip through double.
  if (a[0].Kind == vkInteger) {
    // The smallest integer has no positive twin.
    if (a[0].I == INT64_MIN)
      ctx.Fail("Integer overflow");
    return TScriptValue::Integer(a[0].I < 0 ? -a[0].I : a[0].I);
  }
  return TScriptValue::Float(std::fabs(Num(ctx, a[0])));
}
TScriptValue fArcTan(TCtx& ctx, TScriptArgs& a) {
  return Real(ctx, std::atan(Num(ctx, a[0])));
}
TScriptValue fCos(TCtx& ctx, TScriptArgs& a) {
  return Real(ctx, std::cos(Num(ctx, a[0])));
}
TScriptValue fSin(TCtx& ctx, TScriptArgs& a) {
  return Real(ctx, std::sin(Num(ctx, a[0])));
}
TScriptValue fExp(TCtx& ctx, TScriptArgs& a) {
  return Real(ctx, std::exp(Num(ctx, a[0])));
}
TScriptValue fLn(TCtx& ctx, TScriptArgs& a) {
  const double x = Num(ctx, a[0]);
  // Tested ahead of the logarithm so that the message names the value. Without it Ln(0) would be
  // minus infinity, and Real would call that an overflow.
  if (x <= 0)
    ctx.Fail("Invalid floating point operation: Ln of " + ScriptFloatToStr(x));
  return Real(ctx, std::log(x));
}
TScriptValue fSqrt(TCtx& ctx, TScriptArgs& a) {
  const double x = Num(ctx, a[0]);
  if (x < 0)
    ctx.Fail("Invalid floating point operation: Sqrt of " + ScriptFloatToStr(x));
  return Real(ctx, std::sqrt(x));
}
// An Integer is squared in 64-bit arithmetic and stays an Integer. From 3037000500 upwards the
// square no longer fits and the script gets an error instead of a wrapped number.
TScriptValue fSqr(TCtx& ctx, TScriptArgs& a) {
  if (a[0].Kind == vkInteger) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a[0].I, a[0].I, &r))
      ctx.Fail("Integer overflow");
    return TScriptValue::Integer(r);
  }
  const double x = Num(ctx, a[0]);
  return Real(ctx, x * x);
}
// trunc goes towards zero, so the fraction keeps the sign of the number: -2.75 gives -0.75.
TScriptValue fFrac(TCtx& ctx, TScriptArgs& a) {
  const double x = Num(ctx, a[0]);
  return TScriptValue::Float(x - std::trunc(x));
}
// Gives a Float, so -2.75 becomes -2.0 and there is no size limit. Trunc cuts in the same way but
// gives an Integer, and so has to pass RoundedToInt.
TScriptValue fInt(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Float(std::trunc(Num(ctx, a[0])));
}
// Round takes a half to the even neighbour (2.5 gives 2, 3.5 gives 4), as the language does.
TScriptValue fRound(TCtx& ctx, TScriptArgs& a) {
  // nearbyint follows the rounding mode of the floating-point environment, by default to nearest
  // with halves to even; std::round would turn 2.5 into 3.
  return TScriptValue::Integer(RoundedToInt(ctx, std::nearbyint(Num(ctx, a[0]))));
}
TScriptValue fTrunc(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Integer(RoundedToInt(ctx, std::trunc(Num(ctx, a[0]))));
}
TScriptValue fOdd(TCtx& ctx, TScriptArgs& a) {
  // The lowest bit is right for negative numbers too, where a remainder would be -1: -3 & 1 is 1.
  return TScriptValue::Boolean((Int(ctx, a[0]) & 1) != 0);
}
// Without an argument the result is a Float from 0 up to but not including 1; with n it is an
// Integer from 0 to n - 1.
TScriptValue fRandom(TCtx& ctx, TScriptArgs& a) {
  if (a.empty())
    return TScriptValue::Float(
        std::uniform_real_distribution<double>(0.0, 1.0)(ctx.RandomSource()));
  const std::int64_t n = Int(ctx, a[0]);
  // The integer distribution needs a lower bound no greater than its upper one, so n of 0 or less
  // must not reach it.
  if (n <= 0)
    return TScriptValue::Integer(0);
  return TScriptValue::Integer(
      std::uniform_int_distribution<std::int64_t>(0, n - 1)(ctx.RandomSource()));
}

// Inc and Dec: the value plus or minus the step, whatever the step (Dec by the smallest integer
// must not negate it).
TScriptValue Step(TCtx& ctx, TScriptArgs& a, bool up) {
  const std::int64_t by = a.size() > 1 ? Int(ctx, a[1]) : 1;
  const bool isChar = a[0].Kind == vkChar;
  // A Char is stepped as a 64-bit number, so the result can be checked before it becomes a
  // character again: Dec on 'B' computes 66 - 1 and stores 'A'.
  const std::int64_t from = isChar ? static_cast<std::int64_t>(a[0].C) : Int(ctx, a[0]);
  std::int64_t r = 0;
  if (up ? __builtin_add_overflow(from, by, &r) : __builtin_sub_overflow(from, by, &r))
    ctx.Fail(isChar ? "Range check error" : "Integer overflow");
  if (isChar) {
    // The same limits as in fChr. A step past either end of the characters is an error and leaves
    // the variable unchanged.
    if (r < 0 || r > 0x10FFFF)
      ctx.Fail("Range check error");
    a[0] = TScriptValue::Char(static_cast<char32_t>(r));
  } else {
    a[0] = TScriptValue::Integer(r);
  }
  return {};
}
TScriptValue fInc(TCtx& ctx, TScriptArgs& a) {
  return Step(ctx, a, true);
}
TScriptValue fDec(TCtx& ctx, TScriptArgs& a) {
  return Step(ctx, a, false);
}

// High is the index of the last item, Low + count - 1. For an empty array that is Low - 1, so a
// loop from Low to High does not run. A text runs from 1 to its length, matching the positions
// Copy and Pos use.
TScriptValue fLowHigh(TCtx& ctx, TScriptArgs& a, bool high) {
  if (a[0].Kind == vkArray && a[0].A)
    return TScriptValue::Integer(
        high ? a[0].A->Low + (static_cast<std::int64_t>(a[0].A->Items.size()) - 1) : a[0].A->Low);
  if (a[0].IsText())
    return TScriptValue::Integer(high ? static_cast<std::int64_t>(a[0].AsString().size()) : 1);
  ctx.Fail("Low and High take an array, a string or a type name");
}
TScriptValue fLow(TCtx& ctx, TScriptArgs& a) {
  return fLowHigh(ctx, a, false);
}
TScriptValue fHigh(TCtx& ctx, TScriptArgs& a) {
  return fLowHigh(ctx, a, true);
}

// ---- Dates -----------------------------------------------------------------------------------
constexpr double MinDate = -693593.0; // 1 January 0001
// The upper limit itself is outside the range, so no accepted date has a year of five digits.
constexpr double MaxDate = 2958466.0; // 1 January 10000

// The one check every date from a script should pass before it is decoded. Written as a negated
// "inside the range" because each comparison with NAN is false: "below or above" would let NAN
// through. Some callers use only the check and drop the parts.
TDateTimeParts Parts(TCtx& ctx, double d) {
  if (!(d >= MinDate && d < MaxDate))
    ctx.Fail("Invalid date: " + ScriptFloatToStr(d));
  return DecodeDateTime(d);
}

// 2024 and 2000 are leap years; 1900 and 2023 are not.
bool IsLeap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// m must be 1 to 12, as it indexes the table directly.
int DaysInMonth(std::int64_t y, std::int64_t m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

TScriptValue fEncodeDate(TCtx& ctx, TScriptArgs& a) {
  const std::int64_t y = Int(ctx, a[0]), m = Int(ctx, a[1]), d = Int(ctx, a[2]);
  // The order matters: || stops at the first fault, so DaysInMonth sees only a valid month. The
  // narrowing to int below also rests on these limits. 29 February 2023 fails on the last test, 29
  // February 2024 passes.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
    ctx.Fail("Invalid argument to date encode");
  TDateTimeParts p;
  p.Year = static_cast<int>(y);
  p.Month = static_cast<int>(m);
  p.Day = static_cast<int>(d);
  return TScriptValue::Float(EncodeDateTime(p));
}

TScriptValue fEncodeTime(TCtx& ctx, TScriptArgs& a) {
  const std::int64_t h = Int(ctx, a[0]), m = Int(ctx, a[1]), s = Int(ctx, a[2]),
                     ms = Int(ctx, a[3]);
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    ctx.Fail("Invalid argument to time encode");
  // A time is a fraction of a day, worked out in seconds: 6:00 is 21600 / 86400 = 0.25. The 60.0
  // makes the whole sum floating.
  return TScriptValue::Float(((h * 60.0 + m) * 60.0 + s + ms / 1000.0) / 86400.0);
}

TScriptValue fDecodeDate(TCtx& ctx, TScriptArgs& a) {
  // The date is decoded before any output is written, so an invalid one leaves the script's
  // variables alone. The outputs a[1] to a[3] are bits 1 to 3 of the mask, 0xE.
  const TDateTimeParts p = Parts(ctx, Num(ctx, a[0]));
  a[1] = TScriptValue::Integer(p.Year);
  a[2] = TScriptValue::Integer(p.Month);
  a[3] = TScriptValue::Integer(p.Day);
  return {};
}

TScriptValue fDecodeTime(TCtx& ctx, TScriptArgs& a) {
  const TDateTimeParts p = Parts(ctx, Num(ctx, a[0]));
  a[1] = TScriptValue::Integer(p.Hour);
  a[2] = TScriptValue::Integer(p.Minute);
  a[3] = TScriptValue::Integer(p.Second);
  a[4] = TScriptValue::Integer(p.Millisecond);
  return {};
}

TScriptValue fNow(TCtx&, TScriptArgs&) {
  return TScriptValue::Float(Now());
}
TScriptValue fDate(TCtx&, TScriptArgs&) {
  return TScriptValue::Float(std::floor(Now()));
}
TScriptValue fTime(TCtx&, TScriptArgs&) {
  // The clock is read once. Two calls could fall on either side of midnight, and the fraction
  // would be taken against the wrong day.
  const double n = Now();
  return TScriptValue::Float(n - std::floor(n));
}

TScriptValue fDayOfWeek(TCtx& ctx, TScriptArgs& a) {
  const double d = Num(ctx, a[0]);
  // Called for its range check only: it raises the error for a date outside the calendar, and it
  // keeps the cast below within bounds.
  Parts(ctx, d);
  // Day 0 (30 December 1899) was a Saturday; Sunday is 1.
  const auto days = static_cast<std::int64_t>(std::floor(d));
  // C++ remainders take the sign of the dividend, so 7 is added and the remainder taken again for
  // days before day 0. Day 0 gives 6 + 1 = 7, Saturday; day -8 gives -2, then 5, then 6, Friday.
  return TScriptValue::Integer(((days + 6) % 7 + 7) % 7 + 1);
}

TScriptValue fIsLeapYear(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Boolean(IsLeap(Int(ctx, a[0])));
}

TScriptValue fIncMonth(TCtx& ctx, TScriptArgs& a) {
  const double d = Num(ctx, a[0]);
  const std::int64_t by = a.size() > 1 ? Int(ctx, a[1]) : 1;
  TDateTimeParts p = Parts(ctx, d);
  std::int64_t months = 0;
  // Months are counted from year 0, so adding months is a single sum. At least 12 means year 1 or
  // later, and below 120000 means year 9999 at most; the sum is checked for overflow because the
  // step comes from the script.
  if (__builtin_add_overflow(p.Year * 12LL + (p.Month - 1), by, &months) || months < 12 ||
      months >= 10000 * 12)
    ctx.Fail("Invalid argument to date encode");
  const std::int64_t y = months / 12;
  const std::int64_t m = months % 12 + 1;
  p.Year = static_cast<int>(y);
  p.Month = static_cast<int>(m);
  // A day the new month does not have becomes its last day. 31 January 2024 plus 1 gives 24289
  // months, which is year 2024 and month 2, and the day becomes min(31, 29) = 29.
  p.Day = std::min(p.Day, DaysInMonth(y, m));
  const double date = EncodeDateTime({p.Year, p.Month, p.Day, 0, 0, 0, 0});
  // The date is encoded at midnight and the time of day is added back from the original value, so
  // it is not rounded to milliseconds on the way.
  return TScriptValue::Float(date + (d - std::floor(d)));
}

TScriptValue fDateToStr(TCtx& ctx, TScriptArgs& a) {
  // "ddddd" is written as dd/mm/yyyy, "tt" in TimeToStr as hh:mm:ss, and "c" in DateTimeToStr as
  // the date followed by the time unless the time is midnight.
  return TScriptValue::Text(ScriptFormatDateTime("ddddd", Num(ctx, a[0])));
}
TScriptValue fTimeToStr(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Text(ScriptFormatDateTime("tt", Num(ctx, a[0])));
}
TScriptValue fDateTimeToStr(TCtx& ctx, TScriptArgs& a) {
  return TScriptValue::Text(ScriptFormatDateTime("c", Num(ctx, a[0])));
}
TScriptValue fFormatDateTime(TCtx& ctx, TScriptArgs& a) {
  const double d = Num(ctx, a[1]);
  // ScriptFormatDateTime answers a date outside the range with an empty text; checking here gives
  // the script an error instead.
  Parts(ctx, d);
  return Text(ctx, ScriptFormatDateTime(Utf8(ctx, a[0]), d, ctx.MaxLength()));
}

// Reads up to `count` numbers separated by one of `seps`; false when anything else is there.
bool ReadNumbers(const TScriptString& s, std::size_t& i, const std::u32string& seps,
                 std::vector<int>& out, std::size_t count) {
  while (i < s.size() && s[i] == ' ')
    ++i;
  while (out.size() < count) {
    // With no digit after a separator the numbers read so far still count as success, so the
    // callers must test how many they got. On return i is at the first character not used.
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
      return !out.empty();
    int v = 0, digits = 0;
    // Five digits at most, so v cannot overflow. A sixth digit is no separator and ends the list,
    // and then the caller finds text left over.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 5) {
      v = v * 10 + static_cast<int>(s[i++] - '0');
      ++digits;
    }
    out.push_back(v);
    // A separator is consumed only while another number is wanted; one after the last number stays
    // in the text and makes the whole conversion fail.
    if (i < s.size() && seps.find(s[i]) != std::u32string::npos && out.size() < count)
      ++i;
    else
      break;
  }
  return true;
}

// Dates are read day first, as they are written ("dd/mm/yyyy"); a two-digit year below 50 is
// taken as 20yy, else 19yy.
bool ParseDate(const TScriptString& s, std::size_t& i, double& out) {
  std::vector<int> n;
  if (!ReadNumbers(s, i, U"/-.", n, 3) || n.size() != 3)
    return false;
  int y = n[2];
  // Decided by value and not by the number of digits, so a year written '0024' also becomes 2024.
  if (y < 100)
    y += y < 50 ? 2000 : 1900;
  if (y < 1 || y > 9999 || n[1] < 1 || n[1] > 12 || n[0] < 1 || n[0] > DaysInMonth(y, n[1]))
    return false;
  out = EncodeDateTime({y, n[1], n[0], 0, 0, 0, 0});
  return true;
}

// Needs hours and minutes; the seconds may be left out and count as 0. Only whole seconds are
// read.
bool ParseTime(const TScriptString& s, std::size_t& i, double& out) {
  std::vector<int> n;
  if (!ReadNumbers(s, i, U":", n, 3) || n.size() < 2)
    return false;
  while (i < s.size() && s[i] == ' ')
    ++i;
  int h = n[0];
  const TScriptString rest = s.substr(i);
  // The rest of the text must be exactly the marker, in one case. Anything else leaves i where it
  // is, and ConvertDate then rejects the leftover text.
  if (rest == AsciiScriptString("PM") || rest == AsciiScriptString("pm")) {
    // 12 PM is noon and stays 12, 3 PM becomes 15, and 12 AM below becomes 0.
    if (h < 12)
      h += 12;
    i = s.size();
  } else if (rest == AsciiScriptString("AM") || rest == AsciiScriptString("am")) {
    if (h == 12)
      h = 0;
    i = s.size();
  }
  const int m = n[1], sec = n.size() > 2 ? n[2] : 0;
  // No lower limits are needed, as ReadNumbers takes digits only and cannot return a negative
  // number.
  if (h > 23 || m > 59 || sec > 59)
    return false;
  out = ((h * 60.0 + m) * 60.0 + sec) / 86400.0;
  return true;
}

// Shared by the three StrTo routines. One position i runs through the text: ParseDate moves it
// past the date, ParseTime goes on from there, and at the end it must have reached the end of the
// text.
TScriptValue ConvertDate(TCtx& ctx, TScriptArgs& a, bool date, bool time) {
  const TScriptString s = Str(ctx, a[0]);
  std::size_t i = 0;
  double d = 0, t = 0;
  bool ok = true;
  if (date)
    ok = ParseDate(s, i, d);
  if (ok && time) {
    while (i < s.size() && s[i] == ' ')
      ++i;
    // After a date the time is optional, so '05/03/2024' alone means midnight. StrToTime has no
    // date and must parse a time even from an empty text, which then fails.
    if (i < s.size() || !date)
      ok = ParseTime(s, i, t);
  }
  while (ok && i < s.size() && s[i] == ' ')
    ++i;
  if (!ok || i != s.size())
    ctx.Fail("'" + FromScriptString(s) + "' is not a valid " +
             (date && time ? "date and time"
              : date       ? "date"
                           : "time"));
  // Whole days plus a fraction of a day; the part that was not asked for is still 0. '05/03/2024
  // 18:00' is 5 March plus 0.75.
  return TScriptValue::Float(d + t);
}
TScriptValue fStrToDate(TCtx& ctx, TScriptArgs& a) {
  return ConvertDate(ctx, a, true, false);
}
TScriptValue fStrToTime(TCtx& ctx, TScriptArgs& a) {
  return ConvertDate(ctx, a, false, true);
}
TScriptValue fStrToDateTime(TCtx& ctx, TScriptArgs& a) {
  return ConvertDate(ctx, a, true, true);
}

// ---- Text in and out -------------------------------------------------------------------------
TScriptString Joined(TCtx& ctx, const TScriptArgs& a) {
  // The length is tested before each part is appended, so many long arguments cannot build a text
  // far over the limit before it is refused.
  TScriptString s;
  for (const TScriptValue& v : a) {
    const TScriptString part = v.IsText() ? v.AsString() : ToScriptString(v.ToText());
    ctx.CheckLength(s.size() + part.size());
    s += part;
  }
  return s;
}
TScriptValue fWrite(TCtx& ctx, TScriptArgs& a) {
  ctx.WriteText(Joined(ctx, a), false);
  return {};
}
TScriptValue fWriteLn(TCtx& ctx, TScriptArgs& a) {
  ctx.WriteText(Joined(ctx, a), true);
  return {};
}
TScriptValue fShowMessage(TCtx& ctx, TScriptArgs& a) {
  ctx.ShowMessage(a[0].IsText() ? Utf8(ctx, a[0]) : a[0].ToText());
  return {};
}
// A script runs without anyone to answer: there is no input, so the answer is "cancelled".
TScriptValue fInputQuery(TCtx&, TScriptArgs&) {
  return TScriptValue::Boolean(false);
}
TScriptValue fReadLn(TCtx&, TScriptArgs& a) {
  // With no input each String variable reads as an empty line; variables of other kinds keep their
  // values.
  for (TScriptValue& v : a)
    if (v.Kind == vkString)
      v = TScriptValue::String({});
  return {};
}
TScriptValue fNoFiles(TCtx& ctx, TScriptArgs&) {
  ctx.Fail("Scripts cannot open files: a script only writes text to its output");
}

// Each row gives the name in lower case, the least and the greatest number of arguments, a mask,
// and the routine. Bit n of the mask stands for a[n] as an argument passed back to the script. The
// routines index a[] up to the least count without testing its size, so the caller must enforce
// the counts; only optional arguments are tested with a.size().
constexpr TScriptBuiltin Builtins[] = {
    {"abs", 1, 1, 0, fAbs},
    {"arctan", 1, 1, 0, fArcTan},
    {"chr", 1, 1, 0, fChr},
    {"copy", 2, 3, 0, fCopy},
    {"cos", 1, 1, 0, fCos},
    {"date", 0, 0, 0, fDate},
    {"datetimetostr", 1, 1, 0, fDateTimeToStr},
    {"datetostr", 1, 1, 0, fDateToStr},
    {"dayofweek", 1, 1, 0, fDayOfWeek},
    {"dec", 1, 2, 1, fDec},
    {"decodedate", 4, 4, 0xE, fDecodeDate},
    {"decodetime", 5, 5, 0x1E, fDecodeTime},
    {"delete", 3, 3, 1, fDelete},
    {"encodedate", 3, 3, 0, fEncodeDate},
    {"encodetime", 4, 4, 0, fEncodeTime},
    {"exp", 1, 1, 0, fExp},
    {"floattostr", 1, 1, 0, fFloatToStr},
    {"format", 2, 2, 0, fFormat},
    {"formatdatetime", 2, 2, 0, fFormatDateTime},
    {"formatfloat", 2, 2, 0, fFormatFloat},
    {"frac", 1, 1, 0, fFrac},
    {"high", 1, 1, 0, fHigh},
    {"inc", 1, 2, 1, fInc},
    {"incmonth", 1, 2, 0, fIncMonth},
    {"inputquery", 3, 3, 4, fInputQuery},
    {"insert", 3, 3, 2, fInsert},
    {"int", 1, 1, 0, fInt},
    {"inttohex", 1, 2, 0, fIntToHex},
    {"inttostr", 1, 1, 0, fIntToStr},
    {"isleapyear", 1, 1, 0, fIsLeapYear},
    {"length", 1, 1, 0, fLength},
    {"ln", 1, 1, 0, fLn},
    {"low", 1, 1, 0, fLow},
    {"lowercase", 1, 1, 0, fLowerCase},
    {"now", 0, 0, 0, fNow},
    {"odd", 1, 1, 0, fOdd},
    {"ord", 1, 1, 0, fOrd},
    {"pos", 2, 2, 0, fPos},
    {"random", 0, 1, 0, fRandom},
    {"readln", 0, 8, 0xFF, fReadLn},
    {"reset", 0, 2, 0, fNoFiles},
    {"rewrite", 0, 2, 0, fNoFiles},
    {"round", 1, 1, 0, fRound},
    {"showmessage", 1, 1, 0, fShowMessage},
    {"sin", 1, 1, 0, fSin},
    {"sqr", 1, 1, 0, fSqr},
    {"sqrt", 1, 1, 0, fSqrt},
    {"strtodate", 1, 1, 0, fStrToDate},
    {"strtodatetime", 1, 1, 0, fStrToDateTime},
    {"strtofloat", 1, 1, 0, fStrToFloat},
    {"strtoint", 1, 1, 0, fStrToInt},
    {"strtointdef", 2, 2, 0, fStrToIntDef},
    {"strtotime", 1, 1, 0, fStrToTime},
    {"time", 0, 0, 0, fTime},
    {"timetostr", 1, 1, 0, fTimeToStr},
    {"trim", 1, 1, 0, fTrim},
    {"trimleft", 1, 1, 0, fTrimLeft},
    {"trimright", 1, 1, 0, fTrimRight},
    {"trunc", 1, 1, 0, fTrunc},
    {"uppercase", 1, 1, 0, fUpperCase},
    {"write", 0, 16, 0, fWrite},
    {"writeln", 0, 16, 0, fWriteLn},
};

// ---- Format ----------------------------------------------------------------------------------
// A text of more bytes than this has more than maxLength characters, whatever it holds (UTF-8
// takes at most four bytes a character): the formatters stop there, and the caller refuses it.
std::size_t TooLongInBytes(std::size_t maxLength) {
  // For a limit near SIZE_MAX the product would wrap to a small number, so the result is then
  // SIZE_MAX, which no text exceeds. A limit of 100 gives 404: a text of 405 bytes holds at least
  // 102 characters.
  return maxLength > SIZE_MAX / 4 - 4 ? SIZE_MAX : 4 * maxLength + 4;
}

std::string Padded(std::string s, int width, bool left) {
  // Width counts characters, not bytes.
  const auto len = static_cast<int>(Utf8ToCodePoints(s).size());
  // A width of -1, meaning none given, or one no larger than the text changes nothing; text is not
  // cut to fit.
  if (width > len)
    s = left ? s + std::string(static_cast<std::size_t>(width - len), ' ')
             : std::string(static_cast<std::size_t>(width - len), ' ') + s;
  return s;
}

// The separator can take several bytes in UTF-8, so the code that looks for it skips sep.size()
// bytes and not one.
std::string Sep() {
  std::string s;
  AppendUtf8(s, DecimalSeparator());
  return s;
}

// x as d.ddddE+ddd with `digits` significant digits (the exponent at least `expDigits` long).
std::string Scientific(double x, int digits, int expDigits, bool plusSign) {
  // The upper limit also keeps the printed number well inside buf.
  digits = std::clamp(digits, 1, 18);
  char buf[64];
  {
    const TScriptCNumbers c;
    // printf counts the decimals and not the significant digits, hence digits - 1. For 1234.5 with
    // 3 digits it writes 1.23E+03, and with expDigits 3 the result is 1.23E+003.
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, x);
  }
  std::string s = buf;
  // x must be finite: INF and NAN are printed without an E, and the steps below depend on finding
  // one. The callers test for that first.
  const std::size_t e = s.find('E');
  std::string mantissa = s.substr(0, e);
  const std::size_t dot = mantissa.find('.');
  if (dot != std::string::npos)
    mantissa.replace(dot, 1, Sep());
  // printf writes at least two exponent digits. Reading the exponent back as a number removes that
  // padding, so expDigits alone decides the length.
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string exp = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(exp.size()) < expDigits)
    exp = std::string(static_cast<std::size_t>(expDigits) - exp.size(), '0') + exp;
  return mantissa + "E" + (exponent < 0 ? "-" : plusSign ? "+" : "") + exp;
}

} // namespace

// Looks the name up exactly as given, so it must already be lower-cased; an unknown name gives
// null. The index is built on the first call, and its pointers lead into the constant table, so
// they stay valid as long as the program runs.
const TScriptBuiltin* FindScriptBuiltin(const std::string& lowerName) {
  static const std::unordered_map<std::string, const TScriptBuiltin*> index = [] {
    std::unordered_map<std::string, const TScriptBuiltin*> m;
    for (const TScriptBuiltin& b : Builtins)
      m[b.Name] = &b;
    return m;
  }();
  const auto it = index.find(lowerName);
  return it == index.end() ? nullptr : it->second;
}

// Each place has the form %[index:][-][width][.precision]type. Throws std::runtime_error for a
// malformed place, a missing argument or one of the wrong kind.
std::string ScriptFormat(const std::string& format, const TScriptArgs& args,
                         std::size_t maxLength) {
  const auto invalid = [&] {
    return std::runtime_error("Format '" + format + "' invalid or incompatible with argument");
  };
  std::string out;
  // The argument the next place will take. An index sets it, and both a "*" and a finished place
  // move it on by one.
  std::size_t next = 0;
  std::size_t i = 0;
  // Reads a number from the digits or, for "*", from the next argument. Returns false and leaves v
  // alone when there is neither, so the caller's -1 for "not given" survives.
  const auto number = [&](int& v) {
    if (i < format.size() && format[i] == '*') {
      ++i;
      if (next >= args.size())
        throw std::runtime_error("No argument for format '" + format + "'");
      if (args[next].Kind != vkInteger)
        throw invalid();
      // A negative argument becomes -1, the same as not given. The upper limit keeps a script from
      // asking for enormous padding.
      v = static_cast<int>(std::clamp<std::int64_t>(args[next++].I, -1, 1000));
      return true;
    }
    if (i >= format.size() || format[i] < '0' || format[i] > '9')
      return false;
    v = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      // Capped at every digit, so a long row of digits cannot overflow the int.
      v = std::min(v * 10 + (format[i] - '0'), 1000);
      ++i;
    }
    return true;
  };
  while (i < format.size()) {
    const char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i < format.size() && format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    int first = -1, width = -1, prec = -1;
    bool left = false;
    // A number right after "%" can be an index or a width, and only the character after it tells:
    // a ":" makes it an index. With arguments 'a' and 'b', '%1:s %0:s' gives 'b a'. Places without
    // an index go on from the last one set.
    if (number(first)) {
      if (i < format.size() && format[i] == ':') {
        ++i;
        next = static_cast<std::size_t>(first);
        first = -1;
      }
    }
    // There was no ":", so the number already read is the width. A "-" can only come before a
    // width, so it is looked for just in the other branch.
    if (first >= 0) {
      width = first;
    } else {
      if (i < format.size() && format[i] == '-') {
        left = true;
        ++i;
      }
      number(width);
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      // A "." with nothing after it means a precision of 0, as opposed to no precision at all.
      if (!number(prec))
        prec = 0;
    }
    if (i >= format.size())
      throw invalid();
    const char type = LowerAscii(format[i++]);
    // Also catches an index beyond the arguments, which was stored in next unchecked.
    if (next >= args.size())
      throw std::runtime_error("No argument for format '" + format + "'");
    const TScriptValue& v = args[next++];
    std::string s;
    switch (type) {
    case 'd':
    case 'u': {
      if (v.Kind != vkInteger)
        throw invalid();
      std::int64_t n = v.I;
      // A negative number within 32 bits is shown as its unsigned 32-bit twin: -1 gives
      // 4294967295.
      if (type == 'u' && n < 0 && n >= INT32_MIN)
        n = static_cast<std::int64_t>(static_cast<std::uint32_t>(n));
      // The magnitude in unsigned arithmetic, where the smallest integer has one.
      const std::uint64_t magnitude =
          n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
      std::string digits = std::to_string(magnitude);
      // For whole numbers the precision is the least number of digits. The zeros go in before the
      // sign is added, so '%.5d' of -42 gives -00042.
      if (prec > static_cast<int>(digits.size()))
        digits = std::string(static_cast<std::size_t>(prec) - digits.size(), '0') + digits;
      s = (n < 0 ? "-" : "") + digits;
      break;
    }
    case 'x': {
      if (v.Kind != vkInteger)
        throw invalid();
      char buf[32];
      // The same rule as in fIntToHex: a negative number within 32 bits takes eight digits, so
      // -255 gives FFFFFF01.
      if (v.I < 0 && v.I >= INT32_MIN)
        std::snprintf(buf, sizeof buf, "%X", static_cast<std::uint32_t>(v.I));
      else
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v.I));
      s = buf;
      if (prec > static_cast<int>(s.size()))
        s = std::string(static_cast<std::size_t>(prec) - s.size(), '0') + s;
      break;
    }
    case 'e':
    case 'f':
    case 'g':
    case 'n': {
      if (!v.IsNumber())
        throw invalid();
      const double x = v.AsFloat();
      if (!std::isfinite(x)) {
        s = ScriptFloatToStr(x);
      } else if (type == 'e') {
        // For "e" and "g" the precision counts significant digits, 15 by default; for "f" and "n"
        // it counts decimals, 2 by default and 18 at most.
        s = Scientific(x, prec < 0 ? 15 : prec, 3, true);
      } else if (type == 'g') {
        s = ScriptFloatToStr(x, prec < 0 ? 15 : prec);
      } else {
        // Beyond 15 whole digits the fixed form is written by printf.
        const TScriptCNumbers c;
        s = FloatStrFixed(x, std::min(prec < 0 ? 2 : prec, 18), type == 'n');
      }
      break;
    }
    case 's': {
      if (!v.IsText())
        throw invalid();
      TScriptString t = v.AsString();
      // Cut while the text is still in characters, so a character of several bytes is not split:
      // '%.3s' of 'hello' gives 'hel'.
      if (prec >= 0 && static_cast<std::size_t>(prec) < t.size())
        t.resize(static_cast<std::size_t>(prec));
      s = FromScriptString(t);
      break;
    }
    default:
      throw invalid();
    }
    out += Padded(s, width, left);
    // Returns the overlong text instead of throwing: the caller measures it and raises the length
    // error. Testing after each place is enough, since the plain text in between is no longer than
    // the format itself.
    if (out.size() > TooLongInBytes(maxLength))
      return out;
  }
  return out;
}

std::string ScriptFormatFloat(const std::string& format, double value) {
  if (!std::isfinite(value))
    return ScriptFloatToStr(value);
  // Sections: positive;negative;zero (a ";" inside quotes is text).
  std::vector<std::string> sections(1);
  // Only splits here. The quotes are copied along with the text, because the scan further down
  // needs them to tell text from digit places.
  char quote = 0;
  for (char c : format) {
    if (quote) {
      if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  std::string section = sections[0];
  bool signInFormat = false;
  // A missing or empty negative section falls back to the first one, and the minus sign is then
  // written as usual. With a section of its own the format supplies the sign: '0.00;(0.00)' writes
  // -1.5 as (1.50).
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
    section = sections[1];
    signInFormat = true;
  } else if (value == 0 && sections.size() > 2 && !sections[2].empty()) {
    section = sections[2];
  }
  if (section.empty())
    return ScriptFloatToStr(value);

  // Scan the section: text before the first digit place, the digit places, text after them.
  std::string prefix, suffix;
  // decPlaces counts all places after the point; decZeros is the position of the last "0" among
  // them, up to which decimals are kept. '0.0#' gives 2 and 1.
  int intZeros = 0, decZeros = 0, decPlaces = 0, expDigits = 0;
  bool seenDigit = false, seenPoint = false, grouped = false, scientific = false, expPlus = false;
  quote = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    std::string& text = seenDigit ? suffix : prefix;
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        text += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      // Once text has followed the digit places, a later "0" or "#" is plain text, as the number
      // is written in one piece between prefix and suffix.
      quote = c;
    } else if ((c == '0' || c == '#') && !scientific && suffix.empty()) {
      seenDigit = true;
      if (seenPoint) {
        ++decPlaces;
        if (c == '0')
          decZeros = decPlaces;
      } else if (c == '0') {
        ++intZeros;
      }
    } else if (c == '.' && !seenPoint && !scientific && suffix.empty()) {
      seenPoint = true;
      // The point counts as the start of the number, so a format such as '.00' works without a
      // place before it.
      seenDigit = true;
    } else if (c == ',' && !seenPoint && seenDigit && suffix.empty()) {
      // A comma turns on grouping only between the first digit place and the point, as in
      // '#,##0.00'; elsewhere it is text.
      grouped = true;
    } else if ((c == 'E' || c == 'e') && seenDigit && !scientific && i + 1 < section.size() &&
               (section[i + 1] == '+' || section[i + 1] == '-')) {
      // An "E" or "e" is an exponent only with a sign after it, and is otherwise text. The zeros
      // after the sign give the least number of exponent digits.
      scientific = true;
      expPlus = section[i + 1] == '+';
      ++i;
      while (i + 1 < section.size() && section[i + 1] == '0') {
        ++expDigits;
        ++i;
      }
    } else {
      text += c;
    }
  }
  // A section without digit places is text only, so '0;-0;"none"' shows 0 as none.
  if (!seenDigit)
    return prefix;

  // The negative section brings its own sign, so a second one must not come from the number.
  const double x = signInFormat ? std::fabs(value) : value;
  std::string number;
  if (scientific) {
    // One digit stands before the separator, and the integer places add to the total of
    // significant digits. The sign is put on at the end, so the trimming handles digits only.
    number = Scientific(std::fabs(x), std::max(1, intZeros) + decPlaces, expDigits, expPlus);
    // Optional decimals ("#") are dropped when they are zero.
    const std::size_t e = number.find('E');
    std::string mantissa = number.substr(0, e);
    const std::string sep = Sep();
    const std::size_t point = mantissa.find(sep);
    if (point != std::string::npos) {
      // Zeros are removed from the end but not within the required decimals: '0.0##E+00' writes
      // 1500 as 1.500E+03 and trims it to 1.5E+03.
      const std::size_t keep = point + sep.size() + static_cast<std::size_t>(decZeros);
      while (mantissa.size() > keep && mantissa.back() == '0')
        mantissa.pop_back();
      // With no decimals left the separator goes as well.
      if (mantissa.size() == point + sep.size())
        mantissa.resize(point);
    }
    number = mantissa + number.substr(e);
    if (x < 0)
      number = "-" + number;
  } else {
    {
      const TScriptCNumbers c;
      // The value is rounded to all the places here, and the trimming after it removes only zeros,
      // so it does not change the value.
      number = FloatStrFixed(x, decPlaces, grouped);
    }
    const std::string sep = Sep();
    const std::size_t point = number.find(sep);
    if (point != std::string::npos) {
      const std::size_t keep = point + sep.size() + static_cast<std::size_t>(decZeros);
      while (number.size() > keep && number.back() == '0')
        number.pop_back();
      if (number.size() == point + sep.size())
        number.resize(point);
    }
    // Integer digits: at least as many as the "0" places before the point; none when the
    // format has only "#" there and the integer part is 0 ("#.##" of 0.5 is ".5").
    const bool negative = !number.empty() && number[0] == '-';
    // The sign is set aside so that zeros can be put in front of the digits: '0000' writes -7 as
    // -0007 and not 000-7.
    std::string body = negative ? number.substr(1) : number;
    std::size_t intLen = body.find(sep);
    if (intLen == std::string::npos)
      intLen = body.size();
    // The zero goes only while decimals follow it. With '#.##' a value of 0 has lost its decimals
    // above and stays "0" instead of becoming an empty text.
    if (intZeros == 0 && body.substr(0, intLen) == "0" && intLen < body.size())
      body.erase(0, 1);
    else if (static_cast<int>(intLen) < intZeros)
      body.insert(0, std::string(static_cast<std::size_t>(intZeros) - intLen, '0'));
    number = (negative ? "-" : "") + body;
  }
  return prefix + number + suffix;
}

std::string ScriptFormatDateTime(const std::string& format, double value, std::size_t maxLength) {
  static const char* const longDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
  static const char* const longMonths[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  // Guards the decoding and the cast below; the negated form refuses NAN as well, as in Parts.
  if (!(value >= MinDate && value < MaxDate))
    return {};
  const TDateTimeParts p = DecodeDateTime(value);
  const auto days = static_cast<std::int64_t>(std::floor(value));
  // Counts from 0 for Sunday, to index longDays; the arithmetic is that of fDayOfWeek without its
  // final + 1.
  const int dow = static_cast<int>(((days + 6) % 7 + 7) % 7);
  const auto two = [](int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return std::string(b);
  };
  std::string out;
  // Lets "m" mean minutes after an hour and the month elsewhere. Plain characters, quoted text and
  // the am/pm markers leave it set, so the ":" in 'hh:mm' does not break the link; most other
  // codes clear it.
  bool lastWasHour = false;
  std::size_t i = 0;
  // The length of the run of a letter, counted no further than any code reads it ("y" takes its
  // whole run), so that a long run is not counted again at every step through it.
  const auto count = [&](char c) {
    const std::size_t most = c == 'y' ? format.size() : 6;
    std::size_t n = 0;
    while (n < most && i + n < format.size() && LowerAscii(format[i + n]) == c)
      ++n;
    return n;
  };
  while (i < format.size()) {
    if (out.size() > TooLongInBytes(maxLength))
      return out;
    const char raw = format[i];
    const char c = LowerAscii(raw);
    if (raw == '"' || raw == '\'') {
      const std::size_t end = format.find(raw, i + 1);
      // A quote that is not closed takes the rest of the format as text.
      out += format.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? format.size() : end + 1;
      continue;
    }
    // Tested before the letter codes, since the "m" in the marker would otherwise be read as a
    // month or minutes. The marker is known only all in lower or all in upper case, and its case
    // decides that of the output.
    if (format.compare(i, 5, "am/pm") == 0 || format.compare(i, 5, "AM/PM") == 0) {
      out += p.Hour < 12 ? (raw == 'a' ? "am" : "AM") : (raw == 'a' ? "pm" : "PM");
      i += 5;
      continue;
    }
    if (format.compare(i, 3, "a/p") == 0 || format.compare(i, 3, "A/P") == 0) {
      out += p.Hour < 12 ? (raw == 'a' ? "a" : "A") : (raw == 'a' ? "p" : "P");
      i += 3;
      continue;
    }
    const std::size_t n = count(c);
    switch (c) {
    case 'c':
      // The recursion goes one level deep, as neither "ddddd" nor "tt" contains a "c". The time is
      // left out when the value is a whole day.
      out += ScriptFormatDateTime("ddddd", value);
      if (value != std::floor(value))
        out += " " + ScriptFormatDateTime("tt", value);
      i += 1;
      lastWasHour = false;
      continue;
    case 'd':
      if (n >= 5)
        out += two(p.Day) + "/" + two(p.Month) + "/" + std::to_string(p.Year);
      else if (n == 4)
        out += longDays[dow];
      else if (n == 3)
        out += std::string(longDays[dow]).substr(0, 3);
      else
        out += n == 2 ? two(p.Day) : std::to_string(p.Day);
      // Moves past no more letters than one code uses; what remains of a longer run is read as a
      // new code.
      i += std::min<std::size_t>(n, 5);
      lastWasHour = false;
      continue;
    case 'm':
      // Only one or two letters can mean minutes; 'mmm' and 'mmmm' are month names even right
      // after an hour.
      if (lastWasHour && n <= 2) {
        out += n == 2 ? two(p.Minute) : std::to_string(p.Minute);
      } else if (n >= 4) {
        out += longMonths[p.Month - 1];
      } else if (n == 3) {
        out += ShortMonthName(p.Month);
      } else {
        out += n == 2 ? two(p.Month) : std::to_string(p.Month);
      }
      i += std::min<std::size_t>(n, 4);
      lastWasHour = false;
      continue;
    case 'y':
      // One or two letters give the last two digits, so 2005 becomes 05; three or more give the
      // full year, and the whole run is used up.
      out += n <= 2 ? two(p.Year % 100) : std::to_string(p.Year);
      i += n;
      lastWasHour = false;
      continue;
    case 'h':
      out += n >= 2 ? two(p.Hour) : std::to_string(p.Hour);
      i += std::min<std::size_t>(n, 2);
      lastWasHour = true;
      continue;
    case 'n':
      out += n >= 2 ? two(p.Minute) : std::to_string(p.Minute);
      i += std::min<std::size_t>(n, 2);
      lastWasHour = false;
      continue;
    case 's':
      out += n >= 2 ? two(p.Second) : std::to_string(p.Second);
      i += std::min<std::size_t>(n, 2);
      lastWasHour = false;
      continue;
    case 'z': {
      char b[8];
      // Three letters pad to three digits, so 7 ms is written 007; with fewer there is no padding.
      std::snprintf(b, sizeof b, n >= 3 ? "%03d" : "%d", p.Millisecond);
      out += b;
      i += std::min<std::size_t>(n, 3);
      continue;
    }
    case 't':
      // "tt" includes the seconds and "t" does not; both write two digits for each part.
      out += n >= 2 ? two(p.Hour) + ":" + two(p.Minute) + ":" + two(p.Second)
                    : two(p.Hour) + ":" + two(p.Minute);
      i += std::min<std::size_t>(n, 2);
      lastWasHour = false;
      continue;
    default:
      // Copied byte by byte and unchanged, so a UTF-8 character of several bytes comes through
      // whole.
      out += raw;
      ++i;
    }
  }
  return out;
}
