// The built-in routines of the note-script language: strings, numbers, conversions, Format and
// FormatFloat, dates, and the text output routines. None of them reaches a file, a process, the
// network, the settings or a system library.
#pragma once

#include "script/ScriptValue.h"

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// A routine's run-time error; the run reports it at the position of the call.
class EScriptCallError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What a routine may ask of the run that calls it.
class TScriptCallContext {
public:
  virtual ~TScriptCallContext() = default;
  [[noreturn]] void Fail(const std::string& message) { throw EScriptCallError(message); }
  // Fails when a text is longer than a script may make one.
  virtual void CheckLength(std::size_t length) = 0;
  // The most characters a text of the run may hold.
  virtual std::size_t MaxLength() const = 0;
  // Write and WriteLn: text for the "Output" list.
  virtual void WriteText(const TScriptString& text, bool endLine) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual std::mt19937& RandomSource() = 0;
};

using TScriptArgs = std::vector<TScriptValue>;
using TScriptBuiltinFn = TScriptValue (*)(TScriptCallContext&, TScriptArgs&);

struct TScriptBuiltin {
  const char* Name;
  int MinArgs;
  int MaxArgs;
  // Bit n set: argument n is passed by reference (var); the routine changes args[n].
  unsigned VarMask;
  TScriptBuiltinFn Fn;
};

// The routine of a lower-cased name, or null.
const TScriptBuiltin* FindScriptBuiltin(const std::string& lowerName);

// Format as the note-script language has it: %d %u %x %e %f %g %n %s with index, "-", width and
// precision ("*" takes them from the arguments); %% is a percent sign. Throws std::runtime_error
// with the message a script shows. Stops early once the text is sure to hold more than maxLength
// characters (the caller then refuses it as too long).
std::string ScriptFormat(const std::string& format, const TScriptArgs& args,
                         std::size_t maxLength = SIZE_MAX);
// FormatFloat: "0" and "#" digit places, ".", "," for grouping, "E+00" exponents, quoted text
// and up to three sections "positive;negative;zero".
std::string ScriptFormatFloat(const std::string& format, double value);
// FormatDateTime with the usual day, month, year, hour, minute and second codes; stops early as
// ScriptFormat does.
std::string ScriptFormatDateTime(const std::string& format, double value,
                                 std::size_t maxLength = SIZE_MAX);
