// The note-script engine: runs a script of the note-script language (a small Pascal-like
// language) with the constants, variables and string-list objects its host registers, and
// reports a failure with the line and column where it happened.
//
// Scripts arrive inside project files written by other people, so the language reaches nothing
// outside the run: no files, processes, network, settings or system libraries. A script can only
// compute and write text to the objects it is given. Every run has a step budget weighted by the
// data it handles, a time limit, a memory budget that takes in what it writes to the host, a cap
// on its messages and limits on call depth and nesting; passing one stops the run with an error
// that try/except cannot catch.
#pragma once

#include "script/ScriptValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TScriptProgram;

struct TScriptBudget {
  // Steps a run may take. Each statement and loop turn is a step, and so is every WorkBytesPerStep
  // bytes of text, array or output line the run makes or moves: a loop over long texts costs in
  // proportion to the texts, so that the budget bounds the time a run takes, not only its turns.
  std::int64_t MaxSteps = 5'000'000;
  // Bytes that the strings and arrays of a run, the lines it has written to the host's objects and
  // the messages it has shown may hold at once.
  std::int64_t MaxMemoryBytes = 64LL * 1024 * 1024;
  // Characters in one string.
  std::size_t MaxStringLength = 1'000'000;
  // Elements in one array.
  std::int64_t MaxArrayLength = 1'000'000;
  // Lines in one string-list object.
  std::size_t MaxListLines = 100'000;
  // ShowMessage calls in one run (each becomes a message box the host shows after the run).
  std::size_t MaxMessages = 10;
  // Routine calls active at once.
  int MaxCallDepth = 200;
  // Levels of the interpreter's own recursion at once, through every routine call active: each
  // statement, expression, assignment target and call being worked on is one. A count, not bytes
  // of stack, so that a script runs, or is refused, alike in every build. 200 calls of a routine a
  // few statements and operators deep take 1,500; a level weighs at most about 1.9 kB of stack
  // in a build with the address sanitizer (about 0.7 kB in a release build), so the limit keeps a
  // run under 5 MB of the main thread's 8 MB, the thread every run is made on.
  int MaxNestedLevels = 2500;
  // Time a run may take, in milliseconds of the wall clock; 0 for no limit.
  std::int64_t MaxMilliseconds = 30'000;
  // Bytes a line of the host's string lists keeps once the run is over, however it ended: about
  // a page of a sheet. A longer line (which a run may build up to MaxStringLength while it runs)
  // is cut there and ends with ScriptLineCutMark, so that showing the lines stays cheap.
  std::size_t MaxKeptLineBytes = 4000;
};

// The end of a line a run left longer than it keeps.
inline constexpr const char* ScriptLineCutMark = " ... [line cut]";
// Line cut to at most MaxBytes bytes of its own text (at a whole UTF-8 character) followed by
// ScriptLineCutMark; a line that fits stays as it is. True when it was cut.
bool CutScriptLine(std::string& Line, std::size_t MaxBytes);

// Bytes of work that count as one step of the budget. Making a long text costs more than copying
// its bytes (fresh memory is paged in as it is written): 64 bytes of it take about as long as one
// statement or expression node, measured with the scripts of bench/ScriptBench.cpp.
inline constexpr std::int64_t WorkBytesPerStep = 64;

enum TScriptErrorKind { sekNone, sekSyntax, sekRuntime, sekBudget };

struct TScriptError {
  TScriptErrorKind Kind = sekNone;
  std::string Message;
  int Line = 0;
  int Col = 0;
  // The message with its position, as the engineer reads it: "<message> at position
  // <line>,<column>" (both counted from 1). Only for showing: Line and Col are the position.
  std::string Text() const;
};

struct TScriptRunResult {
  bool Ok = false;
  TScriptError Error;
  std::int64_t Steps = 0;
  // The run was stopped by its time limit (MaxMilliseconds).
  bool OutOfTime = false;
};

class TScriptEngine {
public:
  TScriptEngine();
  ~TScriptEngine();
  TScriptEngine(const TScriptEngine&) = delete;
  TScriptEngine& operator=(const TScriptEngine&) = delete;

  // ---- Names the host registers (case is ignored; registering a name again replaces it) ----
  void AddConstant(const std::string& name, const TScriptValue& value);
  void AddConstant(const std::string& name, int value);
  void AddConstant(const std::string& name, double value);
  void AddConstant(const std::string& name, const char* utf8);
  void AddConstant(const std::string& name, const std::string& utf8);

  using TGetter = std::function<TScriptValue()>;
  using TSetter = std::function<void(const TScriptValue&)>;
  // A variable of one of the 16 standard types whose value lives in the host. The setter gets a
  // value already made fit for the type; a variable without a setter is read-only.
  void AddVariable(const std::string& name, TScriptType type, TGetter get, TSetter set);
  // A String variable bound to a host text (UTF-8).
  void AddVariable(const std::string& name, std::string& bound);
  // A string-list object (Add, Clear, Count, Text, Strings[i], Insert, Delete) bound to host lines.
  void AddObject(const std::string& name, std::vector<std::string>& lines);
  bool IsRegistered(const std::string& name) const;
  void ClearRegistrations();

  void SetBudget(const TScriptBudget& budget) { fBudget = budget; }
  const TScriptBudget& Budget() const { return fBudget; }

  // Called about every intervalMs milliseconds while a run lasts, with the time it has taken so
  // far, so that the host can keep its window alive; returning false stops the run with
  // "Script stopped by the user". An empty function removes it.
  using TProgress = std::function<bool(std::int64_t elapsedMs)>;
  void SetProgress(TProgress progress, int intervalMs = 50) {
    fProgress = std::move(progress);
    fProgressInterval = intervalMs;
  }

  // ---- Running ----
  // Parses the source; false (and LastError) on a syntax error.
  bool SetSource(const std::string& utf8Source);
  bool SetSource(const std::vector<std::string>& lines);
  // Runs the source last set. Every run starts from fresh script variables.
  TScriptRunResult Run();
  const TScriptError& LastError() const { return fLastError; }

  // Texts the script passed to ShowMessage during the last run, for the host to show after it
  // (no dialog opens while a script runs).
  const std::vector<std::string>& Messages() const { return fMessages; }

  struct TRegistered {
    enum TKind { rkConstant, rkVariable, rkObject } Kind = rkConstant;
    std::string Spelling;
    TScriptValue Value;
    TScriptType Type = stNone;
    TGetter Get;
    TSetter Set;
    std::unique_ptr<TScriptObject> Object;
  };

private:
  std::map<std::string, TRegistered> fNames;
  TScriptBudget fBudget;
  std::unique_ptr<TScriptProgram> fProgram;
  TScriptError fLastError;
  std::vector<std::string> fMessages;
  TProgress fProgress;
  int fProgressInterval = 50;
  bool fRunning = false;
};

// The test run of a note script: Output and Summary are bound to the two lists (Output cleared
// first; the caller keeps both alive while the engine may run), and "WindowTitle" and "PrjMgrLine"
// to variables of this run only, so that whatever the script assigns to them leaves the item as it
// was. Names the item registered before stay.
TScriptRunResult TestRunScript(TScriptEngine& engine, const std::vector<std::string>& source,
                               std::vector<std::string>& output, std::vector<std::string>& summary);
