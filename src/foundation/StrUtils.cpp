// Text and number routines shared by every subsystem.
#include "foundation/StrUtils.h"

#include "foundation/Codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

char32_t gDecimalSeparator = U'.';
char32_t gThousandSeparator = U',';

std::string Enc(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool IsLowerAscii(char32_t c) {
  return c >= U'a' && c <= U'z';
}

bool IsUpperAscii(char32_t c) {
  return c >= U'A' && c <= U'Z';
}

std::size_t CharLength(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

// Reads digits into a plain "ddd.ddd" text by the loose rules; the caller converts it exactly.
// Returns false when the text has no leading number at all.
bool LooseDigits(std::string_view text, char32_t dec, char32_t thou, bool withFraction,
                 std::string& digits, bool& negative) {
  std::u32string s = Utf8ToCodePoints(TrimStr(text));
  if (s.empty()) {
    return false;
  }
  if (s[0] == dec) {
    s.insert(s.begin(), U'0');
  }
  negative = false;
  std::size_t i = 0;
  if (s[0] == U'-') {
    if (s.size() == 1) {
      return false;
    }
    negative = true;
    i = 1;
  } else if (!IsDigit(s[0])) {
    return false;
  }
  bool fraction = false;
  for (; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (IsDigit(c)) {
      digits += static_cast<char>(c);
    } else if (thou != 0 && c == thou) {
      continue;
    } else if (c == dec && withFraction && !fraction) {
      fraction = true;
      digits += '.';
    } else {
      break;
    }
  }
  return !digits.empty() && digits != ".";
}

long double ParseLoose(std::string_view text, char32_t dec, char32_t thou) {
  std::string digits;
  bool negative = false;
  if (!LooseDigits(text, dec, thou, true, digits, negative)) {
    return 0.0L;
  }
  if (digits.front() == '.') {
    digits.insert(digits.begin(), '0');
  }
  long double value = 0.0L;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    value = std::numeric_limits<long double>::infinity();
  }
  if (value == 0.0L) {
    return 0.0L;
  }
  return negative ? -value : value;
}

// The 15 significant digits of |x| and its decimal exponent (x = d.ddd... x 10^exp), rounded
// to nearest as printf's "%.14e" rounds them (std::to_chars gives the same digits, without the
// locale and format parsing of printf).
void SignificantDigits(double x, char (&digits)[15], int& exp) {
  char buf[32];
  const auto end =
      std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14).ptr;
  // "d.dddddddddddddde+XX"
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, 14);
  exp = 0;
  for (const char* p = buf + 18; p < end; ++p) {
    exp = exp * 10 + (*p - '0');
  }
  if (buf[17] == '-') {
    exp = -exp;
  }
}

std::string FormatFixed(double x, int decimals, bool grouped, char32_t dec, char32_t thou) {
  if (std::isnan(x)) {
    return "NAN";
  }
  if (std::isinf(x)) {
    return x > 0 ? "INF" : "-INF";
  }
  decimals = std::clamp(decimals, 0, 18);
  char digits[15];
  int exp = 0;
  SignificantDigits(x, digits, exp);
  if (exp >= 15) {
    // More whole digits than the precision holds: scientific, as the platform formatter does.
    // Written without the C library's locale, which could put its own decimal point in.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14).ptr;
    std::string text(buf, end);
    for (char& c : text)
      if (c == 'e')
        c = 'E';
    return ReplaceChar(U'.', dec, text);
  }
  // Scaled: the value times 10^decimals as digits ending at kEnd, rounded half away from zero
  // from the 15 significant digits, with zeros before them so that there are at least
  // decimals + 1 (at most 14 + 1 + 18 digits and a carry).
  constexpr int kEnd = 40;
  char scaled[kEnd];
  std::memset(scaled, '0', sizeof scaled);
  const int keep = exp + 1 + decimals;
  int length = std::max(keep, 0);
  for (int k = 0; k < length && k < 15; ++k) {
    scaled[kEnd - length + k] = digits[k];
  }
  if (keep >= 0 && keep < 15 && digits[keep] >= '5') {
    int k = kEnd - 1;
    while (k >= kEnd - length && scaled[k] == '9') {
      scaled[k--] = '0';
    }
    if (k < kEnd - length) {
      scaled[k] = '1';
      ++length;
    } else {
      ++scaled[k];
    }
  }
  length = std::max(length, decimals + 1);
  const std::string_view all(scaled + kEnd - length, static_cast<std::size_t>(length));
  std::string_view whole = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
  const std::string_view frac = all.substr(whole.size());
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size() - 1));
  const bool zero = all.find_first_not_of('0') == std::string_view::npos;

  std::string out;
  out.reserve(all.size() + all.size() / 3 * 3 + 6);
  if (x < 0 && !zero) {
    out += '-';
  }
  if (grouped && thou != 0) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) {
        AppendUtf8(out, thou);
      }
      out += whole[i];
    }
  } else {
    out += whole;
  }
  if (decimals > 0) {
    AppendUtf8(out, dec);
    out += frac;
  }
  return out;
}

template <class Str> Str ReplaceAllImpl(const Str& sub, const Str& rep, Str s) {
  if (sub.empty() || sub == rep || s.size() < sub.size()) {
    return s;
  }
  for (auto p = static_cast<std::ptrdiff_t>(s.size() - sub.size()); p >= 0; --p) {
    const auto at = static_cast<std::size_t>(p);
    if (at + sub.size() <= s.size() && s.compare(at, sub.size(), sub) == 0) {
      s.replace(at, sub.size(), rep);
    }
  }
  return s;
}

// Start of the last character of s (s not empty).
std::size_t LastCharStart(std::string_view s) {
  std::size_t i = s.size() - 1;
  while (i > 0 && IsContinuation(s[i])) {
    --i;
  }
  return i;
}

// The output window's code set: a "<", one of these characters and a ">" form a markup code.
constexpr std::u32string_view kViewerCodes =
    U"-neshr!@123456789cOoUuBbIi/\\<>\u00AC*]}`#$\u2013'\u00A8g\u00BD";

bool IsViewerCode(const std::u32string& s, std::size_t i) {
  return i + 2 < s.size() && s[i] == U'<' && s[i + 2] == U'>' &&
         kViewerCodes.find(s[i + 1]) != std::u32string_view::npos;
}

// A character of the output window's code set; in a text of bytes only an ASCII byte is a
// character of its own.
bool IsViewerCodeChar(char32_t c) {
  return kViewerCodes.find(c) != std::u32string_view::npos;
}
bool IsViewerCodeChar(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x80 && IsViewerCodeChar(static_cast<char32_t>(b));
}

// Writes the character c at s[w] onwards (in UTF-8 for a text of bytes), advancing w.
void PutChar(std::u32string& s, std::size_t& w, char32_t c) {
  s[w++] = c;
}
void PutChar(std::string& s, std::size_t& w, char32_t c) {
  std::string bytes;
  AppendUtf8(bytes, c);
  for (const char b : bytes) {
    s[w++] = b;
  }
}

// The three-character codes "<d>" (digits, when Digits) and "<!>" (when Bang) replaced in one pass
// from the start: "<2>" and "<3>" by the superscripts, other digits by "^" and the digit, "<!>" by
// a space. No two such codes overlap and nothing put in makes one, so this finds what replacing
// them one kind after the other, from the end, finds. Nothing put in is longer than its code, so
// the text is rewritten in place.
template <class Str> void ReplaceShortCodes(Str& s, bool Digits, bool Bang) {
  std::size_t w = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (i + 2 < s.size() && s[i] == '<' && s[i + 2] == '>') {
      const char32_t c = static_cast<char32_t>(s[i + 1]);
      if (Digits && IsDigit(c)) {
        if (c == U'2' || c == U'3') {
          PutChar(s, w, c == U'2' ? U'\u00B2' : U'\u00B3');
        } else {
          s[w++] = '^';
          s[w++] = s[i + 1];
        }
        i += 3;
        continue;
      }
      if (Bang && c == U'!') {
        s[w++] = ' ';
        i += 3;
        continue;
      }
    }
    s[w++] = s[i++];
  }
  s.resize(w);
}

// The plain text of an output line (s is the line's characters, its first one not a "\u20AC" and
// the line no tab-stop line): a keep mark and its count dropped, then the digit codes, the
// caption of a "<P>" code (up to the next "<"), the "<!>" codes and last every code of the
// output window's set, scanning from the end so that taking one code out can close another
// around it ("<<>>" leaves "<").
template <class Str> void StripCodesIn(Str& s) {
  if (static_cast<char32_t>(s[0]) == 31) {
    s.erase(0, std::min<std::size_t>(2, s.size()));
  }
  if (s.size() <= 2 || s.find('<') == Str::npos) {
    return;
  }
  // Most lines have no "P" at all: one look for it saves looking for "<P>" at every "<".
  if (s.find('P') == Str::npos || s.find(Str{'<', 'P', '>'}) == Str::npos) {
    ReplaceShortCodes(s, true, true);
  } else {
    // The caption ends at the first "<" left once the digit codes are replaced.
    ReplaceShortCodes(s, true, false);
    const std::size_t at = s.find(Str{'<', 'P', '>'});
    const std::size_t next = s.find('<', at + 3);
    if (next != Str::npos) {
      s.erase(at, next - at);
    }
    ReplaceShortCodes(s, false, true);
  }
  // The kept text grows from the end down to w; a code is taken out when the character just kept
  // opens one with the next two.
  std::size_t w = s.size();
  for (std::size_t i = s.size(); i-- > 0;) {
    s[--w] = s[i];
    if (s.size() - w >= 3 && s[w] == '<' && s[w + 2] == '>' && IsViewerCodeChar(s[w + 1])) {
      w += 3;
    }
  }
  s.erase(0, w);
}

// Scrambler alphabet: 64 distinct symbols of our own order, none of them "(" or ")" (which frame
// the text) nor a character that needs escaping in XML or ends a file line.
constexpr std::string_view kScrambleAlphabet =
    "QmZ4xK9aVt2LrB7nYc0FhWs5JdP1gEu8XkT3oM6iRlGqNb-vSyCwH+zIjDfUpAeO";
static_assert(kScrambleAlphabet.size() == 64);

} // namespace

// ---- Screen number format -------------------------------------------------------------------

void SetDecimalSeparator(char32_t sep) {
  gDecimalSeparator = sep;
}
char32_t DecimalSeparator() {
  return gDecimalSeparator;
}
void SetThousandSeparator(char32_t sep) {
  gThousandSeparator = sep;
}
char32_t ThousandSeparator() {
  return gThousandSeparator;
}

// ---- Decimal separator and number texts -----------------------------------------------------

namespace {

// The number runs of a text: digits with the "." and screen separators between them.
template <class F> void ForEachNumberRun(const std::u32string& s, F&& f) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (!IsDigit(s[i]) && s[i] != U'.' && s[i] != gDecimalSeparator) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && (IsDigit(s[j]) || s[j] == U'.' || s[j] == gDecimalSeparator))
      ++j;
    f(s.substr(i, j - i));
    i = j;
  }
}

// Whether a run reads as a whole number grouped in thousands by "." ("1.000", "12.500.000").
bool GroupedByDots(const std::u32string& run) {
  const std::size_t first = run.find(U'.');
  if (first == 0 || first == std::u32string::npos || first > 3 || run[0] == U'0')
    return false;
  for (std::size_t i = 0; i < first; ++i)
    if (!IsDigit(run[i]))
      return false;
  std::size_t at = first;
  while (at < run.size()) {
    if (run[at] != U'.' || at + 4 > run.size())
      return false;
    for (std::size_t k = at + 1; k < at + 4; ++k)
      if (!IsDigit(run[k]))
        return false;
    at += 4;
  }
  return true;
}

} // namespace

std::string TypedTextToStored(std::string_view Typed) {
  return ReplaceChar(gDecimalSeparator, U'.', Typed);
}

std::string StoredTextOnScreen(std::string_view Stored) {
  const std::string shown = ReplaceChar(U'.', gDecimalSeparator, Stored);
  return TypedTextToStored(shown) == Stored ? shown : std::string(Stored);
}

std::string TwoNumbersRun(std::string_view Typed) {
  if (gDecimalSeparator == U'.')
    return "";
  std::string found;
  ForEachNumberRun(Utf8ToCodePoints(Typed), [&](const std::u32string& run) {
    if (!found.empty())
      return;
    const bool dot = run.find(U'.') != std::u32string::npos;
    const bool sep = run.find(gDecimalSeparator) != std::u32string::npos;
    // "1.000,5": the "." can only be grouping here, which a number typed never holds.
    // "1.000" where "." groups thousands on screen: a thousand to the user, 1.0 to the program.
    if ((dot && sep) || (gThousandSeparator == U'.' && GroupedByDots(run)))
      found = CodePointsToUtf8(run);
  });
  return found;
}

std::string TypedTextFault(std::string_view Typed) {
  const std::string run = TwoNumbersRun(Typed);
  if (run.empty())
    return "";
  return "\"" + run + "\" could be read as two numbers: type it without a thousands separator, " +
         "with \"" + Enc(gDecimalSeparator) + "\" or \".\" as the decimal point";
}

double DotStrToFloat(std::string_view S) {
  // The same under every screen format: a file never groups, and "," is no decimal point in it.
  return static_cast<double>(ParseLoose(S, U'.', 0));
}

std::string FloatStrFixed(double x, int Decimals, bool Grouped) {
  return FormatFixed(x, Decimals, Grouped, gDecimalSeparator, gThousandSeparator);
}

std::string FloatStrFixedDot(double x, int Decimals, bool /*Grouped*/) {
  // File form: "." and never a grouping mark, whatever the screen uses.
  return FormatFixed(x, Decimals, false, U'.', 0);
}

std::string FloatStrTrim(double x, int Decimals, bool Grouped) {
  std::string s = FloatStrFixed(x, Decimals, Grouped);
  const std::string dec = Enc(gDecimalSeparator);
  if (Decimals > 0 && s.find(dec) != std::string::npos && s.find('E') == std::string::npos) {
    s = TrimTrailingChar(U'0', s);
    if (s.ends_with(dec)) {
      s.erase(s.size() - dec.size());
    }
  }
  return s;
}

std::string FloatStrMin1Dec(double x) {
  std::string s = FloatStrTrim(x, 3, false);
  if (!s.empty() && IsDigit(static_cast<unsigned char>(s.back())) &&
      s.find(Enc(gDecimalSeparator)) == std::string::npos && s.find('E') == std::string::npos) {
    s += Enc(gDecimalSeparator);
    s += '0';
  }
  return s;
}

std::string FloatStr2or3Dec(double x) {
  std::string s = FloatStrFixed(x, 3, false);
  if (s.find(Enc(gDecimalSeparator)) != std::string::npos && s.ends_with('0')) {
    s.pop_back();
  }
  return s;
}

std::string FloatStrPadded(double x, int Decimals, int Width) {
  return PadLeftTo(FloatStrFixed(x, Decimals, false), static_cast<std::size_t>(std::max(Width, 0)),
                   U' ');
}

std::string FloatStrPaddedDot(double x, int Decimals, int Width) {
  return PadLeftTo(FloatStrFixedDot(x, Decimals, false),
                   static_cast<std::size_t>(std::max(Width, 0)), U' ');
}

int DecimalsForMagnitude(float x) {
  const float a = std::fabs(x);
  if (a > 100.0f) {
    return 0;
  }
  if (a > 25.0f) {
    return 1;
  }
  if (a > 0.1f) {
    return 2;
  }
  return 3;
}

// ---- Number reading -------------------------------------------------------------------------

double StrToFloatLoose(std::string_view S) {
  return static_cast<double>(ParseLoose(S, gDecimalSeparator, gThousandSeparator));
}

int StrToIntLoose(std::string_view S) {
  std::string digits;
  bool negative = false;
  if (!LooseDigits(S, gDecimalSeparator, gThousandSeparator, false, digits, negative)) {
    return 0;
  }
  long long value = 0;
  for (const char d : digits) {
    value = std::min<long long>(value * 10 + (d - '0'), 1LL << 40);
  }
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int StrToIntOrZero(std::string_view S) {
  const std::string s = DeleteChars(U' ', S);
  const char* first = s.data();
  if (!s.empty() && s[0] == '+') {
    ++first;
  }
  int value = 0;
  const auto res = std::from_chars(first, s.data() + s.size(), value);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
    return 0;
  }
  return value;
}

namespace {

// The value of a plain decimal ("-" digits, "." digits, no exponent) of at most 18 digits, worked
// out as its digits over a power of ten. Both are whole numbers that long double holds exactly,
// so the one rounding of the division gives the nearest long double, as a full conversion does,
// at a fraction of its cost: a column's loads are read thousands at a time. False for any other
// text, or where long double cannot hold 18 digits.
bool ExactShortDecimal(std::string_view Plain, long double& Value) {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return false;
  }
  const bool negative = !Plain.empty() && Plain.front() == '-';
  if (negative) {
    Plain.remove_prefix(1);
  }
  std::uint64_t mantissa = 0;
  std::uint64_t scale = 1;
  int digits = 0;
  bool fraction = false;
  for (const char c : Plain) {
    if (c == '.' && !fraction) {
      fraction = true;
      continue;
    }
    if (c < '0' || c > '9' || ++digits > 18) {
      return false;
    }
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    if (fraction) {
      scale *= 10;
    }
  }
  if (digits == 0) {
    return false;
  }
  const long double v = static_cast<long double>(mantissa) / static_cast<long double>(scale);
  Value = negative ? -v : v;
  return true;
}

} // namespace

bool TryDotStrToFloat(std::string_view S, double& Value) {
  const std::string t = TrimStr(S);
  std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      digit = true;
    else if (t[i] == '.' && !point)
      point = true;
    else
      return false;
  }
  if (!digit)
    return false;
  // The text is plain digits now: the C library reads it the same under every locale once the
  // "+" it does not take is gone.
  const std::string_view body = t[0] == '+' ? std::string_view(t).substr(1) : std::string_view(t);
  double v = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  if (ec != std::errc() || end != body.data() + body.size())
    return false;
  Value = v;
  return true;
}

bool TryStrToWholeInt(std::string_view S, int& Value) {
  const std::string t = TrimStr(S);
  // from_chars takes a "-" but no "+"; a sign alone, or one before a blank, is no number.
  const std::size_t from = t.starts_with('+') ? 1 : 0;
  const char* first = t.data() + from;
  const char* last = t.data() + t.size();
  if (first == last || !(*first == '-' || (*first >= '0' && *first <= '9')))
    return false;
  if (*first == '-' && from == 1)
    return false;
  int v = 0;
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last)
    return false;
  Value = v;
  return true;
}

namespace {
bool TryStrToFloatWith(std::string_view S, char32_t Dec, long double& Value) {
  const std::u32string s = Utf8ToCodePoints(TrimStr(S));
  std::string plain;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == U'-' || s[i] == U'+')) {
    if (s[i] == U'-') {
      plain += '-';
    }
    ++i;
  }
  bool anyDigit = false;
  bool fraction = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      plain += static_cast<char>(s[i]);
      anyDigit = true;
    } else if (s[i] == Dec && !fraction) {
      plain += '.';
      fraction = true;
    } else {
      break;
    }
  }
  if (!anyDigit) {
    return false;
  }
  if (i < s.size() && (s[i] == U'e' || s[i] == U'E')) {
    plain += 'e';
    ++i;
    if (i < s.size() && (s[i] == U'-' || s[i] == U'+')) {
      plain += static_cast<char>(s[i++]);
    }
    bool expDigit = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      plain += static_cast<char>(s[i]);
      expDigit = true;
    }
    if (!expDigit) {
      return false;
    }
  }
  if (i != s.size()) {
    return false;
  }
  long double v = 0.0L;
  if (!ExactShortDecimal(plain, v)) {
    const char* begin = plain.data();
    const auto res = std::from_chars(begin, begin + plain.size(), v);
    if (res.ec != std::errc() || res.ptr != begin + plain.size() ||
        std::fabs(v) > std::numeric_limits<double>::max()) {
      return false;
    }
  }
  Value = v == 0.0L ? 0.0L : v;
  return true;
}
} // namespace

bool TryStrToFloat(std::string_view S, long double& Value) {
  return TryStrToFloatWith(S, gDecimalSeparator, Value);
}

bool TryDotStrToExtended(std::string_view S, long double& Value) {
  return TryStrToFloatWith(S, U'.', Value);
}

long double DotStrToExtendedLoose(std::string_view S) {
  return ParseLoose(S, U'.', 0);
}

bool IsAllDigits(std::string_view S) {
  return !S.empty() && std::all_of(S.begin(), S.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool CheckNumText(std::string& S, int Decimals, double Low, double High) {
  std::string s = TrimStr(S);
  if (s.empty()) {
    s = "0";
  }
  const std::string dec = Enc(gDecimalSeparator);
  if (s.starts_with(dec)) {
    s.insert(0, "0");
  } else if (s.starts_with("-" + dec)) {
    s.insert(1, "0");
  }
  if (s.ends_with(dec)) {
    s += '0';
  }
  long double value = 0.0L;
  if (!TryStrToFloat(s, value)) {
    // Not a number: the caller refuses it and the user keeps what was typed.
    return false;
  }
  const double v = static_cast<double>(value);
  const bool inRange = v >= Low && v <= High;
  const double clamped = std::clamp(v, Low, High);
  if (Decimals > 0) {
    S = FloatStrFixed(clamped, Decimals, false);
  } else if (Decimals == -1) {
    S = FloatStrMin1Dec(clamped);
  } else {
    S = s;
  }
  return inRange;
}

// ---- Character and substring queries --------------------------------------------------------

bool HasChar(char32_t C, std::string_view S) {
  return CharPos(C, S) != 0;
}

std::size_t CharPos(char32_t C, std::string_view S) {
  return CharPosFrom(C, S, 1);
}

std::size_t CharPosFrom(char32_t C, std::string_view S, std::size_t Start) {
  const std::size_t from = Start < 1 ? 0 : Start - 1;
  if (from >= S.size()) {
    return 0;
  }
  const auto at = S.find(Enc(C), from);
  return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t LastCharPos(char32_t C, std::string_view S) {
  const auto at = S.rfind(Enc(C));
  return at == std::string_view::npos ? 0 : at + 1;
}

std::size_t CharCount(char32_t C, std::string_view S) {
  const std::string c = Enc(C);
  std::size_t n = 0;
  for (auto at = S.find(c); at != std::string_view::npos; at = S.find(c, at + c.size())) {
    ++n;
  }
  return n;
}

std::size_t NthCharPos(char32_t C, std::size_t N, std::string_view S) {
  if (N == 0) {
    return 0;
  }
  const std::string c = Enc(C);
  for (auto at = S.find(c); at != std::string_view::npos; at = S.find(c, at + c.size())) {
    if (--N == 0) {
      return at + 1;
    }
  }
  return 0;
}

char32_t FirstCharOf(std::string_view S) {
  if (S.empty()) {
    return 0;
  }
  std::size_t end = 1;
  while (end < S.size() && IsContinuation(S[end])) {
    ++end;
  }
  return Utf8ToCodePoints(S.substr(0, end))[0];
}

char32_t LastCharOf(std::string_view S) {
  if (S.empty()) {
    return 0;
  }
  return Utf8ToCodePoints(S.substr(LastCharStart(S)))[0];
}

std::string LastChars(std::string_view S, std::size_t N) {
  std::size_t i = S.size();
  for (std::size_t taken = 0; i > 0 && taken < N; ++taken) {
    i = LastCharStart(S.substr(0, i));
  }
  return std::string(S.substr(i));
}

std::string FirstChars(std::string_view S, std::size_t N) {
  std::size_t i = 0;
  for (std::size_t taken = 0; i < S.size() && taken < N; ++taken) {
    ++i;
    while (i < S.size() && IsContinuation(S[i])) {
      ++i;
    }
  }
  return std::string(S.substr(0, i));
}

// ---- Editing ---------------------------------------------------------------------------------

std::string ReplaceAllStr(std::string_view Sub, std::string_view Rep, std::string_view S) {
  return ReplaceAllImpl(std::string(Sub), std::string(Rep), std::string(S));
}

std::u32string ReplaceAllStr(std::u32string_view Sub, std::u32string_view Rep,
                             std::u32string_view S) {
  return ReplaceAllImpl(std::u32string(Sub), std::u32string(Rep), std::u32string(S));
}

std::string ReplaceChar(char32_t C, char32_t R, std::string_view S) {
  std::string out;
  for (const char32_t c : Utf8ToCodePoints(S)) {
    AppendUtf8(out, c == C ? R : c);
  }
  return out;
}

std::string DeleteChars(char32_t C, std::string_view S) {
  std::string out;
  for (const char32_t c : Utf8ToCodePoints(S)) {
    if (c != C) {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string TrimLeadingChar(char32_t C, std::string_view S) {
  const std::string c = Enc(C);
  while (S.starts_with(c)) {
    S.remove_prefix(c.size());
  }
  return std::string(S);
}

std::string TrimTrailingChar(char32_t C, std::string_view S) {
  const std::string c = Enc(C);
  while (S.ends_with(c)) {
    S.remove_suffix(c.size());
  }
  return std::string(S);
}

std::string TrimChar(char32_t C, std::string_view S) {
  return TrimTrailingChar(C, TrimLeadingChar(C, S));
}

std::string TrimLeadingSpaces(std::string_view S) {
  return TrimLeadingChar(U' ', S);
}

std::string TrimStr(std::string_view S) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!S.empty() && blank(S.front())) {
    S.remove_prefix(1);
  }
  while (!S.empty() && blank(S.back())) {
    S.remove_suffix(1);
  }
  return std::string(S);
}

std::string PadLeftTo(std::string_view S, std::size_t Len, char32_t C) {
  std::string out;
  for (std::size_t n = CharLength(S); n < Len; ++n) {
    AppendUtf8(out, C);
  }
  return out + std::string(S);
}

std::string PadRightTo(std::string_view S, std::size_t Len, char32_t C) {
  std::string out(S);
  for (std::size_t n = CharLength(S); n < Len; ++n) {
    AppendUtf8(out, C);
  }
  return out;
}

void SwapStr(std::string& A, std::string& B) {
  A.swap(B);
}

std::vector<std::string> SplitTextLines(const std::string& Text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') {
        ++i;
      }
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

std::array<std::string, 4> SplitStr4(std::string_view S, char32_t C) {
  std::array<std::string, 4> parts;
  std::string rest(S);
  for (std::size_t k = 0; k < 3; ++k) {
    if (!HasChar(C, rest)) {
      parts[k] = rest;
      return parts;
    }
    parts[k] = CutToken(rest, C);
  }
  parts[3] = rest;
  return parts;
}

std::string CutToken(std::string& S, char32_t C) {
  const std::size_t at = CharPos(C, S);
  if (at == 0) {
    std::string all;
    all.swap(S);
    return all;
  }
  std::string token = S.substr(0, at - 1);
  S.erase(0, at - 1 + Enc(C).size());
  return token;
}

int CutTokenInt(std::string& S) {
  return StrToIntOrZero(CutToken(S, U','));
}

// ---- Words and comma lists ------------------------------------------------------------------

std::size_t WordCount(std::string_view S) {
  std::size_t n = 0;
  bool inWord = false;
  for (const char c : S) {
    if (c == ' ') {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++n;
    }
  }
  return n;
}

std::string LeftWords(int N, std::string_view S) {
  if (N <= 0) {
    return "";
  }
  int words = 0;
  for (std::size_t i = 0; i < S.size(); ++i) {
    if (S[i] != ' ' && (i == 0 || S[i - 1] == ' ')) {
      ++words;
    }
    if (words == N && S[i] != ' ' && (i + 1 == S.size() || S[i + 1] == ' ')) {
      return std::string(S.substr(0, i + 1));
    }
  }
  return std::string(S);
}

std::string TakeWords(int N, std::string& S) {
  if (N <= 0) {
    return "";
  }
  std::string taken = LeftWords(N, S);
  S = TrimLeadingSpaces(std::string_view(S).substr(taken.size()));
  return taken;
}

std::size_t CommaItemCount(std::string_view S) {
  return S.empty() ? 0 : CharCount(U',', S) + 1;
}

std::string CommaItem(std::string_view S, int N) {
  if (N < 1) {
    return "";
  }
  std::size_t start = 0;
  for (int k = 1; k < N; ++k) {
    const auto comma = S.find(',', start);
    if (comma == std::string_view::npos) {
      return "";
    }
    start = comma + 1;
  }
  const auto end = S.find(',', start);
  return TrimStr(S.substr(start, end == std::string_view::npos ? S.npos : end - start));
}

std::string AfterLastComma(std::string_view S) {
  const auto at = S.rfind(',');
  return std::string(at == std::string_view::npos ? S : S.substr(at + 1));
}

// ---- Case, keys and names -------------------------------------------------------------------

std::string CapitalizeWords(std::string_view S) {
  std::string out;
  bool pending = true;
  for (char32_t c : Utf8ToCodePoints(S)) {
    c = LowerLatin(c);
    if (c == U' ') {
      pending = true;
    } else if (pending && IsLowerAscii(c)) {
      c -= 0x20;
      pending = false;
    }
    AppendUtf8(out, c);
  }
  return out;
}

char32_t LowerChar(char32_t C) {
  return LowerAscii(C);
}

char32_t LowerLatin(char32_t C) {
  return C >= 0xC0 && C <= 0xDE && C != 0xD7 ? C + 0x20 : LowerAscii(C);
}

std::string AlphaNumOnly(std::string_view S) {
  std::string out;
  for (const char c : S) {
    if (IsDigit(static_cast<unsigned char>(c)) || IsLowerAscii(static_cast<unsigned char>(c)) ||
        IsUpperAscii(static_cast<unsigned char>(c))) {
      out += c;
    }
  }
  return out;
}

std::string CompactKey(std::string_view S) {
  std::string out;
  for (const char32_t c : Utf8ToCodePoints(S)) {
    if (c != U' ' && c != U'.' && c != U',') {
      AppendUtf8(out, LowerLatin(c));
    }
  }
  return out;
}

std::string CleanFileName(std::string_view S) {
  if (S.empty()) {
    return "";
  }
  std::string upper(S);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" ||
      (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
       IsDigit(static_cast<unsigned char>(upper[3])))) {
    return "";
  }
  std::string out;
  for (const char c : S) {
    if (std::string_view(":\\/<>\"|?*").find(c) == std::string_view::npos) {
      out += c;
    }
  }
  return TrimStr(out);
}

std::string PluralS(long long N) {
  return N == 1 ? "" : "s";
}

// ---- Markup queries -------------------------------------------------------------------------

std::string StripTextCodes(std::string_view Line) {
  if (Line.empty()) {
    return "";
  }
  if (static_cast<unsigned char>(Line[0]) != 31 && IsCodeRef(Line)) {
    return "";
  }
  // An ASCII line is stripped as its own bytes, any other as code points: the same steps give the
  // same text, and the common line costs no conversion.
  if (IsAsciiText(Line)) {
    std::string s(Line);
    StripCodesIn(s);
    return s;
  }
  std::u32string s = Utf8ToCodePoints(Line);
  if (s[0] == U'\u20AC') {
    return "";
  }
  StripCodesIn(s);
  return CodePointsToUtf8(s);
}

bool HasTextCodes(std::string_view S) {
  return FirstCodePos(S) != 0;
}

bool ListHasTextCodes(const std::vector<std::string>& Lines) {
  return std::any_of(Lines.begin(), Lines.end(), [](const auto& l) { return HasTextCodes(l); });
}

std::size_t FirstCodePos(std::string_view S) {
  const std::u32string s = Utf8ToCodePoints(S);
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsViewerCode(s, i)) {
      return bytes + 1;
    }
    bytes += Enc(s[i]).size();
  }
  return 0;
}

char32_t FirstCodeChar(std::string_view S) {
  const std::u32string s = Utf8ToCodePoints(S);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsViewerCode(s, i)) {
      return s[i + 1];
    }
  }
  return 0;
}

bool IsCodeRef(std::string_view S) {
  return StartsWithBang(S) && S.substr(1).find_first_not_of("0123456789 ,-") == S.npos;
}

bool StartsWithBang(std::string_view S) {
  return !S.empty() && S[0] == '!';
}

// ---- Numbers ---------------------------------------------------------------------------------

namespace {
template <class T> T InterpClamped(T x1, T y1, T x2, T y2, T x) {
  if (x1 == x2) {
    return y1;
  }
  const T t = (x - x1) / (x2 - x1);
  if (t <= 0) {
    return y1;
  }
  if (t >= 1) {
    return y2;
  }
  return y1 + (y2 - y1) * t;
}
} // namespace

float InterpClampedS(float X1, float Y1, float X2, float Y2, float X) {
  return InterpClamped(X1, Y1, X2, Y2, X);
}

double InterpClampedD(double X1, double Y1, double X2, double Y2, double X) {
  return InterpClamped(X1, Y1, X2, Y2, X);
}

bool InRangeExt(long double X, long double Lo, long double Hi) {
  return Lo <= X && X <= Hi;
}

namespace {
template <class T> bool ClampTo(T& v, T lo, T hi) {
  if (v < lo) {
    v = lo;
    return true;
  }
  if (v > hi) {
    v = hi;
    return true;
  }
  return false;
}
} // namespace

bool ClampInt(int& V, int Lo, int Hi) {
  return ClampTo(V, Lo, Hi);
}

bool ClampSingle(float& V, float Lo, float Hi) {
  if (std::isnan(V)) {
    V = Lo;
    return true;
  }
  return ClampTo(V, Lo, Hi);
}

// ---- Notes and scripts ----------------------------------------------------------------------

bool ScriptHasOutput(const std::vector<std::string>& Lines) {
  for (auto it = Lines.rbegin(); it != Lines.rend(); ++it) {
    std::string line = TrimStr(*it);
    std::transform(line.begin(), line.end(), line.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
    if (line.empty()) {
      continue;
    }
    const auto assign = line.find(":=");
    if (line.starts_with("//") || (assign != std::string::npos && assign >= 1) ||
        line.find("OUTPUT.ADD") != std::string::npos) {
      return true;
    }
  }
  return false;
}

// ---- Scrambling ------------------------------------------------------------------------------

std::string ScrambleStr(std::string_view S) {
  std::u32string s = Utf8ToCodePoints(S);
  for (auto& c : s) {
    if (c > 255) {
      c = U'?';
    }
  }
  while (s.size() % 3 != 0) {
    s += char32_t{0};
  }
  std::string out = "(((";
  for (std::size_t i = 0; i < s.size(); i += 3) {
    const std::uint32_t group = (s[i] << 16) | (s[i + 1] << 8) | s[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) {
      out += kScrambleAlphabet[(group >> shift) & 63];
    }
  }
  return out + ")))";
}

std::string UnscrambleStr(std::string_view S) {
  while (!S.empty() && S.front() == '(') {
    S.remove_prefix(1);
  }
  while (!S.empty() && S.back() == ')') {
    S.remove_suffix(1);
  }
  std::u32string chars;
  for (std::size_t i = 0; i + 4 <= S.size(); i += 4) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const auto v = kScrambleAlphabet.find(S[i + k]);
      group = (group << 6) | (v == std::string_view::npos ? 0u : static_cast<std::uint32_t>(v));
    }
    chars += static_cast<char32_t>((group >> 16) & 0xFF);
    chars += static_cast<char32_t>((group >> 8) & 0xFF);
    chars += static_cast<char32_t>(group & 0xFF);
  }
  while (!chars.empty() && chars.back() == 0) {
    chars.pop_back();
  }
  return CodePointsToUtf8(chars);
}
