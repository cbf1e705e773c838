// Values of the note-script language: the 16 standard variable types, static arrays, the host's
// string-list objects, and the memory accounting that keeps a script inside its budget.
#pragma once

#include "platform/AsciiCase.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// ---- Memory accounting ----------------------------------------------------------------------
// Every string and array a running script holds is allocated through TBudgetAllocator, which
// counts the bytes alive on the running thread. While a run has installed its meter, an
// allocation that would pass the meter's limit throws EScriptMemory instead of taking the memory;
// outside a run nothing is counted. The meter also sums the bytes made over the whole run (Work):
// making a string or array costs time in proportion to its size, so the run charges its step
// budget by that sum.
struct TScriptMemoryMeter {
  std::int64_t Live = 0;
  std::int64_t Limit = 0;
  std::int64_t Work = 0;
};

class EScriptMemory : public std::bad_alloc {
public:
  const char* what() const noexcept override { return "script memory budget exceeded"; }
};

TScriptMemoryMeter* ActiveScriptMemoryMeter();
void SetActiveScriptMemoryMeter(TScriptMemoryMeter* meter);

template <class T> struct TBudgetAllocator {
  using value_type = T;
  TBudgetAllocator() noexcept = default;
  template <class U> TBudgetAllocator(const TBudgetAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    const auto bytes = static_cast<std::int64_t>(n * sizeof(T));
    if (TScriptMemoryMeter* m = ActiveScriptMemoryMeter()) {
      if (m->Live + bytes > m->Limit)
        throw EScriptMemory();
      m->Live += bytes;
      m->Work += bytes;
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (TScriptMemoryMeter* m = ActiveScriptMemoryMeter())
      m->Live -= static_cast<std::int64_t>(n * sizeof(T));
    std::allocator<T>().deallocate(p, n);
  }
  template <class U> bool operator==(const TBudgetAllocator<U>&) const noexcept { return true; }
};

// Script texts are sequences of characters (code points), so that Length, Copy, Pos and s[i]
// count characters whatever the text holds.
using TScriptString =
    std::basic_string<char32_t, std::char_traits<char32_t>, TBudgetAllocator<char32_t>>;

TScriptString ToScriptString(std::string_view utf8);
std::string FromScriptString(const TScriptString& s);
TScriptString AsciiScriptString(std::string_view ascii);

// ---- Types ----------------------------------------------------------------------------------
// The 16 standard variable types, in the order the script editor lists them, then the array and
// object kinds the engine needs besides.
enum TScriptType : std::uint8_t {
  stBoolean,
  stChar,
  stString,
  stDateTime,
  stByte,
  stShortInt,
  stWord,
  stSmallInt,
  stInteger,
  stLongInt,
  stCardinal,
  stLongWord,
  stSingle,
  stDouble,
  stExtended,
  stCurrency,
  stArray,
  stObject,
  stNone
};

inline constexpr int ScriptStandardTypeCount = 16;

// The type's name as scripts write it ("Boolean", "Shortint" ...).
std::string ScriptTypeName(TScriptType t);
// The type a name in a script declares (case ignored; "TDateTime" also names DateTime); stNone
// when the name is none of the 16.
TScriptType ScriptTypeOfName(std::string_view name);
bool IsIntegerType(TScriptType t);
bool IsFloatType(TScriptType t);
// The range of an integer type.
void IntegerTypeRange(TScriptType t, std::int64_t& lo, std::int64_t& hi);

struct TScriptDeclType {
  TScriptType Type = stNone;
  // Arrays: index bounds and element type.
  std::int64_t Low = 0;
  std::int64_t High = -1;
  std::shared_ptr<TScriptDeclType> Elem;
  std::string Describe() const;
};

// ---- Values ---------------------------------------------------------------------------------
enum TScriptValueKind : std::uint8_t {
  vkNone,
  vkBoolean,
  vkInteger,
  vkFloat,
  vkChar,
  vkString,
  vkArray,
  vkObject
};

class TScriptObject;
struct TScriptValue;
using TScriptValues = std::vector<TScriptValue, TBudgetAllocator<TScriptValue>>;

struct TScriptArray {
  std::int64_t Low = 0;
  TScriptValues Items;
};

struct TScriptValue {
  TScriptValueKind Kind = vkNone;
  bool B = false;
  std::int64_t I = 0;
  double F = 0;
  char32_t C = 0;
  TScriptString S;
  std::shared_ptr<TScriptArray> A;
  TScriptObject* O = nullptr;

  static TScriptValue Boolean(bool b);
  static TScriptValue Integer(std::int64_t i);
  static TScriptValue Float(double f);
  static TScriptValue Char(char32_t c);
  static TScriptValue String(TScriptString s);
  static TScriptValue Text(std::string_view utf8);
  static TScriptValue Object(TScriptObject* o);

  bool IsNumber() const { return Kind == vkInteger || Kind == vkFloat; }
  bool IsText() const { return Kind == vkString || Kind == vkChar; }
  double AsFloat() const { return Kind == vkInteger ? static_cast<double>(I) : F; }
  TScriptString AsString() const { return Kind == vkChar ? TScriptString(1, C) : S; }
  // The value as UTF-8 for the host (numbers in their shortest general form).
  std::string ToText() const;
};

// For its lifetime, the C library's number conversions (strtod, printf) of this thread read and
// write "." decimals, whatever locale the process has: the windowing library takes the locale
// from the environment, and a script must compute the same numbers under every one.
class TScriptCNumbers {
public:
  TScriptCNumbers();
  ~TScriptCNumbers();
  TScriptCNumbers(const TScriptCNumbers&) = delete;
  TScriptCNumbers& operator=(const TScriptCNumbers&) = delete;

private:
  void* fOld; // the thread's locale before, a locale_t
};

// x in the general number format of FloatToStr: at most Precision significant digits, trailing
// zeros dropped, the screen decimal separator; scientific ("1.5E-7", "1E20") when x is below
// 0.00001 or has more digits before the point than Precision.
std::string ScriptFloatToStr(double x, int Precision = 15);

// The kind of value in words, for messages ("Integer", "String" ...).
std::string ScriptKindName(TScriptValueKind k);
// The default value of a freshly declared variable of the type.
TScriptValue DefaultScriptValue(const TScriptDeclType& declared);
// A deep copy (arrays are values in the language, not shared).
TScriptValue CopyScriptValue(const TScriptValue& v);

// Why a value could not be stored in a variable of a type.
class EScriptConvert : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The value made fit for a variable of the type: an integer within the type's range, a Single
// rounded to single precision, a Currency to 4 decimals, a one-character text as Char, a Char as
// String. Throws EScriptConvert ("Incompatible types ...", "Range check error ...") otherwise.
TScriptValue CoerceScriptValue(const TScriptValue& v, const TScriptDeclType& declared);

// A string list of the host ("Output", "Summary") that a script reaches by name. The host owns
// the lines; the engine only adds to and edits them during a run.
class TScriptObject {
public:
  TScriptObject(std::string name, std::vector<std::string>& lines)
      : Name(std::move(name)), Lines(&lines) {}
  std::string Name;
  std::vector<std::string>* Lines;
};
