// Values of the note-script language and the memory meter of a run.
#include "script/ScriptValue.h"

#include "foundation/Codepage.h"
#include "foundation/StrUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// Each thread has its own pointer, so runs on different threads count apart. While it is null,
// TBudgetAllocator allocates without counting or limit.
thread_local TScriptMemoryMeter* gMeter = nullptr;

struct TTypeName {
  TScriptType Type;
  const char* Name;
};

// The names the script editor lists, in its order.
constexpr TTypeName TypeNames[ScriptStandardTypeCount] = {
    {stBoolean, "Boolean"},   {stChar, "Char"},         {stString, "String"},
    {stDateTime, "DateTime"}, {stByte, "Byte"},         {stShortInt, "Shortint"},
    {stWord, "Word"},         {stSmallInt, "Smallint"}, {stInteger, "Integer"},
    {stLongInt, "Longint"},   {stCardinal, "Cardinal"}, {stLongWord, "Longword"},
    {stSingle, "Single"},     {stDouble, "Double"},     {stExtended, "Extended"},
    {stCurrency, "Currency"}};

} // namespace

TScriptMemoryMeter* ActiveScriptMemoryMeter() {
  return gMeter;
}
// Only the pointer is kept, so the meter must stay alive until another one or null is set. Freed
// bytes are taken from whichever meter is set at that moment, so Live balances only for memory
// made and freed under the same meter.
void SetActiveScriptMemoryMeter(TScriptMemoryMeter* meter) {
  gMeter = meter;
}

// The intermediate text uses the ordinary allocator; only the returned string is charged to the
// meter.
TScriptString ToScriptString(std::string_view utf8) {
  const std::u32string u = Utf8ToCodePoints(utf8);
  return TScriptString(u.begin(), u.end());
}

std::string FromScriptString(const TScriptString& s) {
  return CodePointsToUtf8(std::u32string_view(s.data(), s.size()));
}

// Each byte becomes one code point without decoding, so the input must hold plain ASCII; other
// text goes through ToScriptString.
TScriptString AsciiScriptString(std::string_view ascii) {
  return TScriptString(ascii.begin(), ascii.end());
}

std::string ScriptTypeName(TScriptType t) {
  for (const TTypeName& n : TypeNames)
    if (n.Type == t)
      return n.Name;
  if (t == stArray)
    return "array";
  if (t == stObject)
    return "object";
  return "untyped";
}

TScriptType ScriptTypeOfName(std::string_view name) {
  const std::string lower = LowerAscii(name);
  // The table knows this type only as DateTime, so its second spelling is tested before the loop.
  if (lower == "tdatetime")
    return stDateTime;
  for (const TTypeName& n : TypeNames)
    if (LowerAscii(n.Name) == lower)
      return n.Type;
  return stNone;
}

bool IsIntegerType(TScriptType t) {
  // Relies on the enum keeping the integer types together from stByte to stLongWord; a type
  // inserted between them would count as an integer.
  return t >= stByte && t <= stLongWord;
}
bool IsFloatType(TScriptType t) {
  // stDateTime is stored as a float but stands before the integer types in the enum, outside the
  // float range, so it needs its own test.
  return t == stDateTime || (t >= stSingle && t <= stCurrency);
}

void IntegerTypeRange(TScriptType t, std::int64_t& lo, std::int64_t& hi) {
  switch (t) {
  case stByte:
    lo = 0, hi = 255;
    break;
  case stShortInt:
    lo = -128, hi = 127;
    break;
  case stWord:
    lo = 0, hi = 65535;
    break;
  case stSmallInt:
    lo = -32768, hi = 32767;
    break;
  case stCardinal:
  case stLongWord:
    lo = 0, hi = 4294967295LL;
    break;
  // Serves stInteger and stLongInt, but a type that is no integer would land here too, so callers
  // check IsIntegerType first.
  default:
    lo = -2147483648LL, hi = 2147483647LL;
    break;
  }
}

// Recurses through the element types: a nested array reads "array[1..3] of array[0..1] of
// Integer". An array without an element type is just "array".
std::string TScriptDeclType::Describe() const {
  if (Type == stArray && Elem)
    return "array[" + std::to_string(Low) + ".." + std::to_string(High) + "] of " +
           Elem->Describe();
  return ScriptTypeName(Type);
}

// Like the other factories below, sets Kind and the one member that belongs to it and leaves the
// rest at their defaults. Readers must look at Kind before they use a member.
TScriptValue TScriptValue::Boolean(bool b) {
  TScriptValue v;
  v.Kind = vkBoolean;
  v.B = b;
  return v;
}
TScriptValue TScriptValue::Integer(std::int64_t i) {
  TScriptValue v;
  v.Kind = vkInteger;
  v.I = i;
  return v;
}
TScriptValue TScriptValue::Float(double f) {
  TScriptValue v;
  v.Kind = vkFloat;
  v.F = f;
  return v;
}
TScriptValue TScriptValue::Char(char32_t c) {
  TScriptValue v;
  v.Kind = vkChar;
  v.C = c;
  return v;
}
TScriptValue TScriptValue::String(TScriptString s) {
  TScriptValue v;
  v.Kind = vkString;
  // Moving hands over the buffer of a long text, so the meter is not charged for a second copy.
  v.S = std::move(s);
  return v;
}
TScriptValue TScriptValue::Text(std::string_view utf8) {
  return String(ToScriptString(utf8));
}
// The value only points to the object and copies of it share that pointer, so the object must
// outlive them.
TScriptValue TScriptValue::Object(TScriptObject* o) {
  TScriptValue v;
  v.Kind = vkObject;
  v.O = o;
  return v;
}

TScriptCNumbers::TScriptCNumbers() {
  // Made once and then shared by every thread; uselocale switches only the calling thread. If it
  // could not be made, fOld stays null and the destructor restores nothing.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  fOld = c == static_cast<locale_t>(nullptr) ? nullptr : uselocale(c);
}

TScriptCNumbers::~TScriptCNumbers() {
  if (fOld != nullptr)
    uselocale(static_cast<locale_t>(fOld));
}

std::string ScriptFloatToStr(double x, int Precision) {
  // NaN and the infinities print without an exponent, which the parsing below depends on, so they
  // leave first.
  if (std::isnan(x))
    return "NAN";
  if (std::isinf(x))
    return x < 0 ? "-INF" : "INF";
  if (Precision < 1)
    Precision = 1;
  if (Precision > 18)
    Precision = 18;
  // Zero would otherwise pass the test for tiny numbers below and come out as "0E0". Negative zero
  // loses its sign here too.
  if (x == 0)
    return "0";
  // Round to the significant digits first, then decide the layout from the rounded exponent.
  char buf[64];
  {
    const TScriptCNumbers c;
    std::snprintf(buf, sizeof buf, "%.*e", Precision - 1, x);
  }
  std::string s(buf);
  const std::size_t e = s.find('e');
  // The printed exponent carries its sign, so "e-05" gives -5. For 1234.5 the exponent is 3 and
  // the digits, once the zeros are dropped, are "12345".
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9')
      digits += s[i];
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const bool negative = x < 0;
  std::string sep;
  AppendUtf8(sep, DecimalSeparator());
  std::string out = negative ? "-" : "";
  // With Precision 15, 1e14 is still written out in full and 1e15 becomes "1E15". The lower bound
  // looks at x itself, so 0.00001 stays in plain notation.
  if (exponent >= Precision || std::fabs(x) < 0.00001) {
    out += digits.substr(0, 1);
    if (digits.size() > 1)
      out += sep + digits.substr(1);
    out += "E" + std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    // 0.05 has exponent -2 and digits "5", so one zero goes between the separator and the digit.
    out += "0" + sep + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return out;
  }
  // 1234.5 has exponent 3, so four digits stand before the separator. 1200 has only the digits
  // "12" left and gets its two zeros back.
  const auto intDigits = static_cast<std::size_t>(exponent + 1);
  if (digits.size() <= intDigits) {
    out += digits + std::string(intDigits - digits.size(), '0');
  } else {
    out += digits.substr(0, intDigits) + sep + digits.substr(intDigits);
  }
  return out;
}

std::string TScriptValue::ToText() const {
  switch (Kind) {
  case vkBoolean:
    return B ? "True" : "False";
  case vkInteger:
    return std::to_string(I);
  case vkFloat:
    return ScriptFloatToStr(F);
  case vkChar:
    return FromScriptString(TScriptString(1, C));
  case vkString:
    return FromScriptString(S);
  case vkArray:
    return "(array)";
  case vkObject:
    return O ? O->Name : "nil";
  default:
    return "";
  }
}

std::string ScriptKindName(TScriptValueKind k) {
  switch (k) {
  case vkBoolean:
    return "Boolean";
  case vkInteger:
    return "Integer";
  case vkFloat:
    return "Double";
  case vkChar:
    return "Char";
  case vkString:
    return "String";
  case vkArray:
    return "array";
  case vkObject:
    return "object";
  default:
    return "nothing";
  }
}

TScriptValue DefaultScriptValue(const TScriptDeclType& declared) {
  if (declared.Type == stBoolean)
    return TScriptValue::Boolean(false);
  if (declared.Type == stChar)
    return TScriptValue::Char(0);
  if (declared.Type == stString)
    return TScriptValue::String({});
  if (IsIntegerType(declared.Type))
    return TScriptValue::Integer(0);
  if (IsFloatType(declared.Type))
    return TScriptValue::Float(0);
  if (declared.Type == stArray && declared.Elem) {
    TScriptValue v;
    v.Kind = vkArray;
    v.A = std::make_shared<TScriptArray>();
    v.A->Low = declared.Low;
    // Built once and then copied for each place, so that the inner arrays of a nested array are
    // separate objects. The bounds need High to be at least Low - 1, which gives an empty array.
    const TScriptValue item = DefaultScriptValue(*declared.Elem);
    // Counted from 0, so that an array ending at the largest integer does not step past it.
    const auto count = static_cast<std::size_t>(declared.High - declared.Low + 1);
    // Reserving charges the whole item storage at once, so an array beyond the meter's limit
    // throws before any item is made.
    v.A->Items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
      v.A->Items.push_back(CopyScriptValue(item));
    return v;
  }
  return {};
}

TScriptValue CopyScriptValue(const TScriptValue& v) {
  if (v.Kind != vkArray || !v.A)
    return v;
  // The plain copy still shares the array with v until the next line gives it a new one; items
  // must not be touched before that.
  TScriptValue c = v;
  c.A = std::make_shared<TScriptArray>();
  c.A->Low = v.A->Low;
  c.A->Items.reserve(v.A->Items.size());
  for (const TScriptValue& item : v.A->Items)
    c.A->Items.push_back(CopyScriptValue(item));
  return c;
}

namespace {

[[noreturn]] void Incompatible(const TScriptValue& v, const TScriptDeclType& declared) {
  throw EScriptConvert("Incompatible types: '" + declared.Describe() + "' and '" +
                       ScriptKindName(v.Kind) + "'");
}

} // namespace

TScriptValue CoerceScriptValue(const TScriptValue& v, const TScriptDeclType& declared) {
  const TScriptType t = declared.Type;
  // An undeclared type accepts any value, but arrays are still copied so that the two variables do
  // not share items.
  if (t == stNone)
    return CopyScriptValue(v);
  if (IsIntegerType(t)) {
    // Floats are never rounded into an integer variable: even 2.0 is refused.
    if (v.Kind != vkInteger)
      Incompatible(v, declared);
    std::int64_t lo = 0, hi = 0;
    IntegerTypeRange(t, lo, hi);
    if (v.I < lo || v.I > hi)
      throw EScriptConvert("Range check error: " + std::to_string(v.I) + " is outside the " +
                           ScriptTypeName(t) + " range " + std::to_string(lo) + ".." +
                           std::to_string(hi));
    return v;
  }
  if (IsFloatType(t)) {
    if (!v.IsNumber())
      Incompatible(v, declared);
    double x = v.AsFloat();
    if (t == stSingle) {
      // Tested before the cast, because converting a finite double beyond the float range is
      // undefined. Infinities pass unchanged.
      if (std::isfinite(x) && std::fabs(x) > 3.4028234663852886e38)
        throw EScriptConvert("Floating point overflow: the value does not fit a Single");
      x = static_cast<double>(static_cast<float>(x));
    } else if (t == stCurrency) {
      if (std::fabs(x) > 922337203685477.0)
        throw EScriptConvert("Floating point overflow: the value does not fit a Currency");
      // 1.23456 becomes 12345.6, rounds to 12346 and ends as 1.2346; halves round away from zero.
      x = std::round(x * 10000.0) / 10000.0;
    }
    return TScriptValue::Float(x);
  }
  switch (t) {
  case stBoolean:
    if (v.Kind != vkBoolean)
      Incompatible(v, declared);
    return v;
  case stChar:
    if (v.Kind == vkChar)
      return v;
    if (v.Kind == vkString && v.S.size() == 1)
      return TScriptValue::Char(v.S[0]);
    // Incompatible always throws, so control never runs on into the next case.
    Incompatible(v, declared);
  case stString:
    if (v.Kind == vkString)
      return v;
    if (v.Kind == vkChar)
      return TScriptValue::String(TScriptString(1, v.C));
    Incompatible(v, declared);
  case stArray:
    // Only the number of items has to match, not the bounds: an array[0..2] fits an array[1..3]
    // and takes over its Low below. Each item is then coerced by itself in the copy, so a failing
    // item leaves v unchanged.
    if (v.Kind != vkArray || !v.A || !declared.Elem ||
        static_cast<std::int64_t>(v.A->Items.size()) != declared.High - declared.Low + 1)
      Incompatible(v, declared);
    {
      TScriptValue c = CopyScriptValue(v);
      c.A->Low = declared.Low;
      for (TScriptValue& item : c.A->Items)
        item = CoerceScriptValue(item, *declared.Elem);
      return c;
    }
  default:
    Incompatible(v, declared);
  }
}
