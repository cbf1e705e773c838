// The note-script engine: a tree-walking interpreter over the parsed program, with the host's
// registered names, the string-list objects, and the step, time, memory, message and call-depth
// budgets.
#include "script/ScriptEngine.h"

#include "script/ScriptAst.h"
#include "script/ScriptLexer.h"
#include "script/ScriptLibrary.h"
#include "script/ScriptParser.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_map>

namespace {

// A failure during a run. Budget failures pass through try/except; run-time errors do not.
struct EScriptRun {
  TScriptErrorKind Kind;
  std::string Message;
  // Line and Col are 0 when no node is known; TScriptError::Text then leaves the position out.
  int Line;
  int Col;
};

// How a statement ended, handed up from Exec: a loop consumes flBreak and flContinue, while flExit
// passes through loops up to Run or CallRoutine and ends there.
enum TFlow { flNormal, flBreak, flContinue, flExit };

// Type is the declared type that Fit converts new values to. ReadOnly marks constants and const
// parameters, which Slot refuses to hand out.
struct TVar {
  TScriptDeclType Type;
  TScriptValue Value;
  bool ReadOnly = false;
};

// The variables of one call, keyed by lower-cased name; Routine stays null for the globals. An
// unordered_map does not move its elements, so a pointer from FindVar stays good while other names
// are added.
struct TFrame {
  std::unordered_map<std::string, TVar> Vars;
  const TScriptRoutine* Routine = nullptr;
};

std::string MegaBytes(std::int64_t bytes) {
  return std::to_string(bytes / (1024 * 1024)) + " MB";
}

// "30 seconds", "1 second", "0.05 seconds".
std::string Seconds(std::int64_t ms) {
  std::string s = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    // Adding 1000 keeps the leading zeros: 50 ms gives "1050", then "050", then "05", so the text
    // is "0.05 seconds". The remainder is not zero here, so the loop stops at a digit.
    std::string thousandths = std::to_string(1000 + ms % 1000).substr(1);
    while (thousandths.back() == '0')
      thousandths.pop_back();
    s += "." + thousandths;
  }
  return s + (ms == 1000 ? " second" : " seconds");
}

// What a line of a host object or a message takes: the text and the string that holds it.
std::int64_t LineBytes(const std::string& line) {
  return static_cast<std::int64_t>(sizeof(std::string) + line.size());
}

// Steps between two looks at the clock: about a tenth of a millisecond of work.
constexpr std::int64_t StepsPerClockLook = 1000;

// Bytes (UTF-8) of a failure message or a message box that a run hands to its host: a message
// made from a long text would otherwise fill the screen, or take the dialog minutes to lay out.
constexpr std::size_t MaxMessageBytes = 1000;

// The result is at most MaxMessageBytes bytes plus the three dots. If bytes 999 to 1001 hold one
// character, byte 1000 is a continuation byte and the cut moves back to 999.
std::string Shortened(const std::string& utf8) {
  if (utf8.size() <= MaxMessageBytes)
    return utf8;
  std::size_t cut = MaxMessageBytes;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
    --cut; // not inside a character
  return utf8.substr(0, cut) + "...";
}

// Runs one program once: Exec walks statements, Eval works out expressions, and errors travel as
// EScriptRun. It also serves the built-in functions as their TScriptCallContext. It holds
// references to the engine's program, names, budget and messages, so they have to outlive it.
class TRunner final : public TScriptCallContext {
public:
  // The clock starts here, so parsing is not part of the time budget. The random source begins
  // from seed 0, and a progress interval below 1 is raised to 1.
  TRunner(const TScriptProgram& program, std::map<std::string, TScriptEngine::TRegistered>& names,
          const TScriptBudget& budget, std::vector<std::string>& messages,
          TScriptMemoryMeter& meter, const TScriptEngine::TProgress& progress, int progressInterval)
      : fProgram(program), fNames(names), fBudget(budget), fMessages(messages), fMeter(meter),
        fProgress(progress), fProgressInterval(std::max(1, progressInterval)), fRandom(0),
        fStart(std::chrono::steady_clock::now()) {}

  std::int64_t Steps() const { return fSteps; }
  bool OutOfTime() const { return fOutOfTime; }
  const TScriptNode* Current() const { return fCur; }

  // Exit in the main part ends the script; any other flow goes on with the next statement.
  void Run() {
    for (const TScriptNodePtr& n : fProgram.Main) {
      const TFlow flow = Exec(*n);
      if (flow == flExit)
        return;
    }
  }

  // ---- TScriptCallContext ----
  void CheckLength(std::size_t length) override {
    // The position is that of fCallNode, the built-in call or text addition last worked on, or 0
    // when there is none.
    if (length > fBudget.MaxStringLength)
      throw EScriptRun{sekBudget,
                       "Script stopped: a text of more than " +
                           std::to_string(fBudget.MaxStringLength) + " characters",
                       fCallNode ? fCallNode->Line : 0, fCallNode ? fCallNode->Col : 0};
  }
  std::size_t MaxLength() const override { return fBudget.MaxStringLength; }
  // Continues the last line of Output while an earlier write has left it open, and starts a new
  // one otherwise. The texts "a", "b" and "c", with endLine set on the last, give the single line
  // "abc"; the next write begins another.
  void WriteText(const TScriptString& text, bool endLine) override {
    TScriptObject* out = FindObject("output");
    if (!out)
      Raise("Write and WriteLn need the Output object", fCallNode);
    // A script may have cleared the list since the last write, so an open line alone is not
    // enough: back() needs a line to exist.
    if (fLineOpen && !out->Lines->empty()) {
      // Appended where it stands: a loop of Write calls costs what it writes, not the line's
      // length each time. The line so far is measured in bytes, never fewer than its characters.
      std::string& line = out->Lines->back();
      CheckLength(line.size() + text.size());
      const std::string more = FromScriptString(text);
      // Charged before the append, so a refusal by the memory budget leaves the line and the count
      // as they were.
      Charge(static_cast<std::int64_t>(more.size()));
      line += more;
    } else {
      AddLine(*out, FromScriptString(text));
    }
    fLineOpen = !endLine;
  }
  void ShowMessage(const std::string& text) override {
    // With a limit of 20 messages, the 21st stops the run.
    if (fMessages.size() >= fBudget.MaxMessages)
      throw EScriptRun{sekBudget,
                       "Script stopped: it shows more than " + std::to_string(fBudget.MaxMessages) +
                           " messages",
                       fCallNode ? fCallNode->Line : 0, fCallNode ? fCallNode->Col : 0};
    std::string shown = Shortened(text);
    Charge(LineBytes(shown));
    fMessages.push_back(std::move(shown));
  }
  std::mt19937& RandomSource() override { return fRandom; }

private:
  const TScriptProgram& fProgram;
  std::map<std::string, TScriptEngine::TRegistered>& fNames;
  const TScriptBudget& fBudget;
  std::vector<std::string>& fMessages;
  TScriptMemoryMeter& fMeter;
  const TScriptEngine::TProgress& fProgress;
  const std::int64_t fProgressInterval;
  std::mt19937 fRandom;
  const std::chrono::steady_clock::time_point fStart;
  // Measured in used steps, as Count works them out, not in time.
  std::int64_t fNextClockLook = StepsPerClockLook;
  // Elapsed milliseconds; starting at 0 makes the first look at the clock report progress.
  std::int64_t fNextProgress = 0;
  bool fOutOfTime = false;
  TFrame fGlobals;
  std::vector<std::unique_ptr<TFrame>> fFrames;
  std::int64_t fSteps = 0;
  // The statement being run, set by Step; errors without a position of their own fall back to it.
  const TScriptNode* fCur = nullptr;
  // The node at which a length or message limit is reported. It is separate from fCur, as one
  // statement can hold several calls.
  const TScriptNode* fCallNode = nullptr;
  // Errors whose handlers are running, the innermost last; a bare raise throws that one again.
  std::vector<EScriptRun> fHandling;
  bool fLineOpen = false;
  // Levels of the interpreter's own recursion being worked on, through every call active.
  int fLevels = 0;

  // ---- Errors and budget ----
  [[noreturn]] void Raise(const std::string& message, const TScriptNode* at) {
    // A run-time error is the kind that the script's own try/except can catch. Without a node, the
    // current statement gives the position.
    if (!at)
      at = fCur;
    throw EScriptRun{sekRuntime, message, at ? at->Line : 0, at ? at->Col : 0};
  }

  // Recursion and deep expressions together could still exhaust the thread's stack. Every
  // function of the runner that can lead back to itself (Exec, Eval, a routine call, Slot and
  // Assign) holds a level while it works, and the levels have a limit: a count, so that the same
  // script runs, or stops at the same place, in every build.
  class TLevel {
  public:
    TLevel(TRunner& r, const TScriptNode& n) : R(r) {
      // Tested before counting: when TooDeep throws, the constructor has not finished, the
      // destructor does not run, and fLevels is still right.
      if (R.fLevels >= R.fBudget.MaxNestedLevels)
        R.TooDeep(n);
      ++R.fLevels;
    }
    ~TLevel() { --R.fLevels; }
    TLevel(const TLevel&) = delete;
    TLevel& operator=(const TLevel&) = delete;

  private:
    TRunner& R;
  };

  // The frames of the functions that recurse stay small, so that the stack a level takes stays
  // small in every build: what builds a message, or holds values only some cases need, is in a
  // function of its own outside the recursion.
  // A message of a few parts, put together outside the frame of the caller.
  [[noreturn, gnu::noinline]] void RaiseParts(const TScriptNode* at, std::string_view a,
                                              std::string_view b, std::string_view c = {},
                                              std::string_view d = {}) {
    std::string message(a);
    message.append(b).append(c).append(d);
    Raise(message, at);
  }

  [[noreturn, gnu::noinline]] void TooDeep(const TScriptNode& n) {
    throw EScriptRun{sekBudget, "Script stopped: routine calls and expressions nested too deeply",
                     n.Line, n.Col};
  }

  // Every statement, loop turn and expression node is a step, and so is each WorkBytesPerStep
  // bytes the run has made or moved; now and then the clock is read too.
  void Count(const TScriptNode& n) {
    ++fSteps;
    // With 500 steps and Work worth 20 more, used is 520. A total of exactly MaxSteps is still
    // allowed.
    const std::int64_t used = fSteps + fMeter.Work / WorkBytesPerStep;
    if (used > fBudget.MaxSteps)
      OutOfSteps(n);
    if (used >= fNextClockLook) {
      // Counted from used, not from the last mark: a big text operation may jump several thousand
      // at once and still costs one look.
      fNextClockLook = used + StepsPerClockLook;
      LookAtTheClock(n);
    }
  }

  [[noreturn, gnu::noinline]] void OutOfSteps(const TScriptNode& n) {
    // The larger share of the total picks the explanation: more handled bytes than steps points to
    // text work, otherwise to a loop.
    throw EScriptRun{sekBudget,
                     "Script stopped after " + std::to_string(fBudget.MaxSteps) + " steps: " +
                         (fMeter.Work / WorkBytesPerStep > fSteps
                              ? "it handles more text than a note script may"
                              : "it may be in an endless loop"),
                     n.Line, n.Col};
  }

  [[gnu::noinline]] void LookAtTheClock(const TScriptNode& n) {
    const std::int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - fStart)
                                     .count();
    // A limit of 0 or less turns the time check off. The flag lets the host tell this stop from
    // other budget stops.
    if (fBudget.MaxMilliseconds > 0 && elapsed > fBudget.MaxMilliseconds) {
      fOutOfTime = true;
      throw EScriptRun{sekBudget,
                       "Script stopped: it ran for more than " + Seconds(fBudget.MaxMilliseconds),
                       n.Line, n.Col};
    }
    // The host's callback ends the run by returning false. The next report is due one interval
    // after this one, so reports missed during a long operation are not made up.
    if (fProgress && elapsed >= fNextProgress) {
      fNextProgress = elapsed + fProgressInterval;
      if (!fProgress(elapsed))
        throw EScriptRun{sekBudget, "Script stopped by the user", n.Line, n.Col};
    }
  }

  // Eval calls Count alone, so fCur stays on the statement while its expressions are worked out.
  void Step(const TScriptNode& n) {
    fCur = &n;
    Count(n);
  }

  // Lines written to the host's objects and messages count against the memory budget as the
  // run's own strings do, and writing them is work. Bytes may be negative: a line given back.
  void Charge(std::int64_t bytes) {
    if (bytes > 0) {
      // Throws before anything is added, so callers charge first and change their list afterwards.
      // Bytes given back lower Live but are not taken off Work.
      if (fMeter.Live + bytes > fMeter.Limit)
        throw EScriptMemory();
      fMeter.Work += bytes;
    }
    fMeter.Live += bytes;
  }
  // Lines shifted in a list by an insertion or a deletion.
  void Moved(std::size_t lines) {
    // Adds to Work alone, since shifting lines takes time but no further memory.
    fMeter.Work += static_cast<std::int64_t>(lines * sizeof(std::string));
  }

  // Converts to a declared type and turns a failed conversion into a run-time error at the given
  // node, so that the script can catch it.
  TScriptValue Fit(const TScriptValue& v, const TScriptDeclType& declared, const TScriptNode& at) {
    try {
      return CoerceScriptValue(v, declared);
    } catch (const EScriptConvert& e) {
      Raise(e.what(), &at);
    }
  }

  // ---- Names ----
  TFrame& Top() { return fFrames.empty() ? fGlobals : *fFrames.back(); }

  // A function's own name, as an assignment target, stands for its result.
  std::string Target(const std::string& name) const {
    // Holds for the running function only. Reading the name does not pass through here: with no
    // variable of that name, EvalIdent calls the function.
    if (!fFrames.empty() && fFrames.back()->Routine && fFrames.back()->Routine->IsFunction &&
        fFrames.back()->Routine->Name == name)
      return "result";
    return name;
  }

  // Looks in the running routine's frame, then in the globals. Frames of the callers are not
  // searched, so a routine cannot see their locals.
  TVar* FindVar(const std::string& name) {
    if (!fFrames.empty()) {
      const auto it = fFrames.back()->Vars.find(name);
      if (it != fFrames.back()->Vars.end())
        return &it->second;
    }
    const auto it = fGlobals.Vars.find(name);
    return it == fGlobals.Vars.end() ? nullptr : &it->second;
  }

  TScriptEngine::TRegistered* FindRegistered(const std::string& name) {
    const auto it = fNames.find(name);
    return it == fNames.end() ? nullptr : &it->second;
  }

  TScriptObject* FindObject(const std::string& name) {
    TScriptEngine::TRegistered* r = FindRegistered(name);
    return r && r->Kind == TScriptEngine::TRegistered::rkObject ? r->Object.get() : nullptr;
  }

  const TScriptRoutine* FindRoutine(const std::string& name) const {
    const auto it = fProgram.Routines.find(name);
    return it == fProgram.Routines.end() ? nullptr : it->second.get();
  }

  [[noreturn]] void Undeclared(const TScriptNode& n) {
    Raise("Undeclared identifier: '" + n.Spelling + "'", &n);
  }

  void Declare(const TScriptNode& n, TVar var) {
    TFrame& frame = Top();
    // Just the current frame is checked, so a local may hide a global, while a second declaration
    // of a parameter or of a function's "result" is refused.
    if (frame.Vars.count(n.Name))
      Raise("Identifier redeclared: '" + n.Spelling + "'", &n);
    frame.Vars.emplace(n.Name, std::move(var));
  }

  void CheckArray(const TScriptDeclType& declared, const TScriptNode& at) {
    // ExecDecl and NewFrame call this before they build a default value, so an oversized array is
    // refused without being allocated.
    if (declared.Type != stArray || !declared.Elem)
      return;
    std::int64_t count = 1;
    // Multiplies the dimensions: an array 1..10 of arrays 0..4 gives 10 * 5 = 50 elements. Testing
    // after every factor stops at the first dimension that goes over.
    for (const TScriptDeclType* s = &declared; s->Type == stArray && s->Elem; s = s->Elem.get()) {
      // The parser keeps High - Low + 1 within range; the product may still overflow.
      if (__builtin_mul_overflow(count, s->High - s->Low + 1, &count) ||
          count > fBudget.MaxArrayLength)
        throw EScriptRun{sekBudget,
                         "Script stopped: an array of more than " +
                             std::to_string(fBudget.MaxArrayLength) + " elements",
                         at.Line, at.Col};
    }
  }

  // ---- Objects ----
  void CheckLineCount(const TScriptObject& o) {
    // Called ahead of adding a line, so a list may hold exactly MaxListLines.
    if (o.Lines->size() >= fBudget.MaxListLines)
      throw EScriptRun{sekBudget,
                       "Script stopped: " + o.Name + " holds more than " +
                           std::to_string(fBudget.MaxListLines) + " lines",
                       fCur ? fCur->Line : 0, fCur ? fCur->Col : 0};
  }

  void AddLine(TScriptObject& o, std::string line) {
    CheckLineCount(o);
    Charge(LineBytes(line));
    o.Lines->push_back(std::move(line));
  }

  void InsertLine(TScriptObject& o, std::size_t at, std::string line) {
    CheckLineCount(o);
    Charge(LineBytes(line));
    // The position may equal the size, which appends and shifts nothing; in a list of three lines,
    // position 1 shifts two.
    Moved(o.Lines->size() - at);
    o.Lines->insert(o.Lines->begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  }

  void SetLine(TScriptObject& o, std::size_t at, std::string line) {
    std::string& held = (*o.Lines)[at];
    // Only the difference counts: replacing a line of 10 bytes by one of 4 gives back 6.
    Charge(LineBytes(line) - LineBytes(held));
    held = std::move(line);
  }

  void DeleteLine(TScriptObject& o, std::size_t at) {
    Charge(-LineBytes((*o.Lines)[at]));
    Moved(o.Lines->size() - at);
    o.Lines->erase(o.Lines->begin() + static_cast<std::ptrdiff_t>(at));
  }

  void ClearLines(TScriptObject& o) {
    std::int64_t bytes = 0;
    for (const std::string& line : *o.Lines)
      bytes += LineBytes(line);
    Charge(-bytes);
    Moved(o.Lines->size());
    o.Lines->clear();
  }

  // Script line numbers start at 0. With allowEnd the number equal to the size passes too, which
  // Insert uses to append.
  std::size_t LineIndex(TScriptObject& o, const TScriptValue& v, const TScriptNode& at,
                        bool allowEnd = false) {
    if (v.Kind != vkInteger)
      RaiseAt("Integer expected as a line number", at);
    const auto size = static_cast<std::int64_t>(o.Lines->size());
    if (v.I < 0 || v.I > size || (v.I == size && !allowEnd))
      Raise("List index out of bounds (" + std::to_string(v.I) + ")", &at);
    return static_cast<std::size_t>(v.I);
  }

  // A Char counts as text; numbers are refused rather than written out.
  std::string LineText(const TScriptValue& v, const TScriptNode& at) {
    if (!v.IsText())
      Raise("Incompatible types: 'String' and '" + ScriptKindName(v.Kind) + "'", &at);
    return FromScriptString(v.AsString());
  }

  TScriptString ListText(const TScriptObject& o) {
    // Every line ends with a break, the last one too: "a" and "b" give six characters.
    TScriptString s;
    for (const std::string& line : *o.Lines) {
      s += ToScriptString(line);
      s += U"\r\n";
      // Checked as the text grows, so an overlong list stops the run at the line that crosses the
      // limit and is not joined to its end first.
      CheckLength(s.size());
    }
    return s;
  }

  // Splits at CR, LF or the pair CR LF. "a" CR LF "b" gives two lines; "a" LF gives just "a",
  // since a break at the end opens no further line. This mirrors ListText, which ends every line
  // with a break.
  void SetListText(TScriptObject& o, const TScriptString& text) {
    ClearLines(o);
    std::size_t start = 0;
    // Runs one past the last character so that a final line without a break is added too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
        if (i == text.size() && start == i)
          break;
        AddLine(o, FromScriptString(text.substr(start, i - start)));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
          ++i;
        start = i + 1;
      }
    }
  }

  // Carries out a member of a list object, whether written as a property or with arguments. The
  // lower-cased Name selects the member and Spelling goes into messages; the number of arguments
  // is checked before anything is changed.
  [[gnu::noinline]] TScriptValue ObjectMember(TScriptObject& o, const TScriptNode& n,
                                              std::vector<TScriptValue> args) {
    const std::string& m = n.Name;
    const auto want = [&](std::size_t count) {
      if (args.size() != count)
        Raise(std::string(args.size() < count ? "Not enough" : "Too many") +
                  " actual parameters for " + o.Name + "." + n.Spelling,
              &n);
    };
    if (m == "add") {
      want(1);
      AddLine(o, LineText(args[0], n));
      // An added line is complete, so the next write must not continue it.
      fLineOpen = false;
      return TScriptValue::Integer(static_cast<std::int64_t>(o.Lines->size()) - 1);
    }
    if (m == "clear") {
      want(0);
      ClearLines(o);
      return {};
    }
    if (m == "count") {
      want(0);
      return TScriptValue::Integer(static_cast<std::int64_t>(o.Lines->size()));
    }
    if (m == "text") {
      want(0);
      return TScriptValue::String(ListText(o));
    }
    if (m == "delete") {
      want(1);
      DeleteLine(o, LineIndex(o, args[0], n));
      return {};
    }
    if (m == "insert") {
      want(2);
      const std::size_t at = LineIndex(o, args[0], n, true);
      InsertLine(o, at, LineText(args[1], n));
      return {};
    }
    if (m == "strings") {
      want(1);
      return TScriptValue::Text((*o.Lines)[LineIndex(o, args[0], n)]);
    }
    Raise("'" + o.Name + "' has no member '" + n.Spelling + "'", &n);
  }

  // ---- Expressions ----
  // The value a name stands for, without copying a variable's string or array.
  const TScriptValue* PeekVar(const TScriptNode& n) {
    if (n.Kind != nkIdent)
      return nullptr;
    TVar* v = FindVar(n.Name);
    return v ? &v->Value : nullptr;
  }

  TScriptValue Eval(const TScriptNode& n) {
    const TLevel level(*this, n);
    Count(n);
    switch (n.Kind) {
    case nkLiteral:
      return n.Value;
    case nkIdent:
      return EvalIdent(n);
    case nkCall:
      return Call(n, n.Kids, 0);
    case nkUnary:
      return Unary(n);
    case nkBinary:
      return Binary(n);
    case nkIndex:
      return EvalIndex(n);
    case nkMember:
    case nkMethodCall:
      return EvalMember(n);
    case nkSet:
      return EvalSet(n);
    // Ranges and statements land here; a range belongs in sets and case labels, whose code reads
    // its two ends itself.
    default:
      RaiseAt("Expression expected", n);
    }
  }

  [[noreturn, gnu::noinline]] void RaiseAt(const char* what, const TScriptNode& n) {
    Raise(what, &n);
  }

  [[noreturn, gnu::noinline]] void NotApplicable(const TScriptValue& l, const TScriptValue& r,
                                                 const TScriptNode& n) {
    Raise("Operator not applicable to these operand types: '" + ScriptKindName(l.Kind) + "' and '" +
              ScriptKindName(r.Kind) + "'",
          &n);
  }

  [[gnu::noinline]] TScriptValue EvalMember(const TScriptNode& n) {
    // The object is settled before the arguments, so an unknown object is reported first. Kids[0]
    // is the object and the arguments start at 1.
    TScriptObject* o = ObjectOf(*n.Kids[0]);
    std::vector<TScriptValue> args;
    for (std::size_t i = 1; i < n.Kids.size(); ++i)
      args.push_back(Eval(*n.Kids[i]));
    return ObjectMember(*o, n, std::move(args));
  }

  // [a, b, c] as an argument list (Format's arguments).
  [[gnu::noinline]] TScriptValue EvalSet(const TScriptNode& n) {
    // Builds a fresh array value. InSet does not use it but reads the nodes directly, which is why
    // ranges work there and not here.
    TScriptValue v;
    v.Kind = vkArray;
    v.A = std::make_shared<TScriptArray>();
    for (const TScriptNodePtr& k : n.Kids) {
      if (k->Kind == nkRange)
        Raise("A range can only stand in a set used with 'in'", k.get());
      v.A->Items.push_back(Eval(*k));
    }
    return v;
  }

  TScriptObject* ObjectOf(const TScriptNode& n) {
    if (n.Kind == nkIdent) {
      if (TScriptObject* o = FindObject(n.Name); o && !FindVar(n.Name))
        return o;
      // A name that is neither a variable nor registered is undeclared; a known one that is no
      // object gets the message below.
      if (!FindVar(n.Name) && !FindRegistered(n.Name))
        Undeclared(n);
    }
    RaiseAt("Object expected before '.'", n);
  }

  // Order of search: script variables, registered names, routines and built-ins, then true and
  // false. The first match wins, so a script's own variable hides a host name.
  [[gnu::noinline]] TScriptValue EvalIdent(const TScriptNode& n) {
    if (const TVar* v = FindVar(n.Name))
      return v->Value;
    if (TScriptEngine::TRegistered* r = FindRegistered(n.Name)) {
      switch (r->Kind) {
      case TScriptEngine::TRegistered::rkConstant:
        return r->Value;
      case TScriptEngine::TRegistered::rkVariable:
        // The getter is asked at each read; a variable registered without one reads as a default
        // TScriptValue.
        return r->Get ? r->Get() : TScriptValue{};
      case TScriptEngine::TRegistered::rkObject:
        return TScriptValue::Object(r->Object.get());
      }
    }
    // A routine named without brackets is a call with no arguments.
    if (FindRoutine(n.Name) || FindScriptBuiltin(n.Name)) {
      static const std::vector<TScriptNodePtr> none;
      return Call(n, none, 0);
    }
    if (n.Name == "true" || n.Name == "false")
      return TScriptValue::Boolean(n.Name == "true");
    Undeclared(n);
  }

  [[gnu::noinline]] TScriptValue EvalIndex(const TScriptNode& n) {
    // The cases in order: a list object, its Strings member, an array, a character of a text.
    // Lists count from 0, arrays from their declared Low, texts from 1.
    const TScriptNode& base = *n.Kids[0];
    if (base.Kind == nkIdent && !FindVar(base.Name))
      if (TScriptObject* o = FindObject(base.Name))
        return TScriptValue::Text((*o->Lines)[LineIndex(*o, Eval(*n.Kids[1]), n)]);
    if (base.Kind == nkMember && base.Name == "strings") {
      TScriptObject* o = ObjectOf(*base.Kids[0]);
      return TScriptValue::Text((*o->Lines)[LineIndex(*o, Eval(*n.Kids[1]), n)]);
    }
    TScriptValue held;
    // Reading the variable in place saves copying a whole text for one character of it; any other
    // base is worked out once into held.
    const TScriptValue* v = PeekVar(base);
    if (!v) {
      held = Eval(base);
      v = &held;
    }
    const TScriptValue index = Eval(*n.Kids[1]);
    if (v->Kind == vkArray && v->A)
      return v->A->Items[ArrayIndex(*v->A, index, n)];
    if (v->Kind == vkString || v->Kind == vkChar) {
      // A Char has no text of its own, so a one-character text is made for it and index 1 is its
      // sole position.
      const TScriptString s = v->Kind == vkChar ? TScriptString(1, v->C) : TScriptString();
      const TScriptString& text = v->Kind == vkChar ? s : v->S;
      return TScriptValue::Char(text[StringIndex(text, index, n)]);
    }
    RaiseAt("Array or string expected before '['", n);
  }

  // Turns a script index into a position in Items: with Low 5 and five items the range is 5..9,
  // and index 7 gives 2. A Char index counts by its code.
  std::size_t ArrayIndex(const TScriptArray& a, const TScriptValue& index, const TScriptNode& at) {
    std::int64_t i = 0;
    if (index.Kind == vkInteger)
      i = index.I;
    else if (index.Kind == vkChar)
      i = index.C;
    else
      RaiseAt("Integer expected as an index", at);
    // Low + (size - 1): an array that ends at the largest integer must not pass it on the way.
    const std::int64_t high = a.Low + (static_cast<std::int64_t>(a.Items.size()) - 1);
    if (i < a.Low || i > high)
      Raise("Range check error: index " + std::to_string(i) + " is outside " +
                std::to_string(a.Low) + ".." + std::to_string(high),
            &at);
    return static_cast<std::size_t>(i - a.Low);
  }

  // Texts count from 1, so index 1 gives position 0, and an empty text has no valid index.
  std::size_t StringIndex(const TScriptString& s, const TScriptValue& index,
                          const TScriptNode& at) {
    if (index.Kind != vkInteger)
      RaiseAt("Integer expected as an index", at);
    if (index.I < 1 || index.I > static_cast<std::int64_t>(s.size()))
      Raise("Range check error: character " + std::to_string(index.I) + " of a text of " +
                std::to_string(s.size()),
            &at);
    return static_cast<std::size_t>(index.I - 1);
  }

  bool Truth(const TScriptValue& v, const TScriptNode& at) {
    if (v.Kind != vkBoolean)
      Raise("Boolean expected but " + ScriptKindName(v.Kind) + " found", &at);
    return v.B;
  }

  [[gnu::noinline]] TScriptValue Unary(const TScriptNode& n) {
    const TScriptValue v = Eval(*n.Kids[0]);
    switch (n.Op) {
    case opNot:
      if (v.Kind == vkBoolean)
        return TScriptValue::Boolean(!v.B);
      // On an Integer every bit is turned over: not 5 is -6.
      if (v.Kind == vkInteger)
        return TScriptValue::Integer(~v.I);
      break;
    case opNeg:
      if (v.Kind == vkInteger) {
        // The smallest 64-bit integer has no positive counterpart.
        if (v.I == INT64_MIN)
          RaiseAt("Integer overflow", n);
        return TScriptValue::Integer(-v.I);
      }
      if (v.Kind == vkFloat)
        return TScriptValue::Float(-v.F);
      break;
    default:
      if (v.IsNumber())
        return v;
      break;
    }
    Raise("Operator not applicable to this operand type: " + ScriptKindName(v.Kind), &n);
  }

  // Add, subtract, multiply and divide pass their floating point results through here, so NaN and
  // infinity become errors the script can catch instead of values it carries on with.
  TScriptValue Real(double x, const TScriptNode& at) {
    if (std::isnan(x))
      RaiseAt("Invalid floating point operation", at);
    if (std::isinf(x))
      RaiseAt("Floating point overflow", at);
    return TScriptValue::Float(x);
  }

  // -1, 0 or 1; numbers with numbers, texts with texts, Booleans with Booleans.
  int Compare(const TScriptValue& l, const TScriptValue& r, const TScriptNode& at) {
    // Integers are compared as such: as doubles, 9007199254740992 and 9007199254740993 would come
    // out equal.
    if (l.Kind == vkInteger && r.Kind == vkInteger)
      return l.I < r.I ? -1 : l.I > r.I ? 1 : 0;
    if (l.IsNumber() && r.IsNumber()) {
      const double a = l.AsFloat(), b = r.AsFloat();
      return a < b ? -1 : a > b ? 1 : 0;
    }
    if (l.IsText() && r.IsText()) {
      if (l.Kind == vkChar && r.Kind == vkChar)
        return l.C < r.C ? -1 : l.C > r.C ? 1 : 0;
      // Ordered by character code, so capitals come before small letters: "Z" (90) is less than
      // "a" (97).
      const int c = l.AsString().compare(r.AsString());
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (l.Kind == vkBoolean && r.Kind == vkBoolean)
      return static_cast<int>(l.B) - static_cast<int>(r.B);
    Raise("Incompatible types: '" + ScriptKindName(l.Kind) + "' and '" + ScriptKindName(r.Kind) +
              "'",
          &at);
  }

  // Tests the members from the left and stops at the first hit, so later members are not
  // evaluated. An empty set gives False, and a member that cannot be compared with the value
  // raises the error of Compare.
  bool InSet(const TScriptValue& v, const TScriptNode& set) {
    if (set.Kind != nkSet)
      RaiseAt("Set expected after 'in'", set);
    for (const TScriptNodePtr& k : set.Kids) {
      if (k->Kind == nkRange) {
        if (Compare(v, Eval(*k->Kids[0]), *k) >= 0 && Compare(v, Eval(*k->Kids[1]), *k) <= 0)
          return true;
      } else if (Compare(v, Eval(*k), *k) == 0) {
        return true;
      }
    }
    return false;
  }

  [[gnu::noinline]] TScriptValue Binary(const TScriptNode& n) {
    const int op = n.Op;
    // Handled before the common evaluation below, because the right side of a Boolean "and" or
    // "or" may have to stay unevaluated.
    if (op == opAnd || op == opOr) {
      const TScriptValue l = Eval(*n.Kids[0]);
      if (l.Kind == vkBoolean) {
        // Short evaluation: the right side is not looked at when the left decides.
        if (op == opAnd && !l.B)
          return l;
        if (op == opOr && l.B)
          return l;
        return TScriptValue::Boolean(Truth(Eval(*n.Kids[1]), *n.Kids[1]));
      }
      const TScriptValue r = Eval(*n.Kids[1]);
      // Bit by bit for integers: 6 and 3 is 2, 6 or 3 is 7.
      if (l.Kind == vkInteger && r.Kind == vkInteger)
        return TScriptValue::Integer(op == opAnd ? (l.I & r.I) : (l.I | r.I));
      RaiseAt("Operator not applicable to this operand type", n);
    }
    // The right side must not go through Eval, because EvalSet refuses ranges.
    if (op == opIn)
      return TScriptValue::Boolean(InSet(Eval(*n.Kids[0]), *n.Kids[1]));
    const TScriptValue l = Eval(*n.Kids[0]);
    const TScriptValue r = Eval(*n.Kids[1]);
    const bool ints = l.Kind == vkInteger && r.Kind == vkInteger;
    const bool nums = l.IsNumber() && r.IsNumber();
    std::int64_t i = 0;
    switch (op) {
    case opAdd:
      if (ints) {
        if (__builtin_add_overflow(l.I, r.I, &i))
          RaiseAt("Integer overflow", n);
        return TScriptValue::Integer(i);
      }
      if (nums)
        return Real(l.AsFloat() + r.AsFloat(), n);
      if (l.IsText() && r.IsText()) {
        // The lengths are added up before the texts are joined, so an oversized result is refused
        // without being built.
        const std::size_t length =
            (l.Kind == vkChar ? 1 : l.S.size()) + (r.Kind == vkChar ? 1 : r.S.size());
        // Makes CheckLength report the position of this operator.
        fCallNode = &n;
        CheckLength(length);
        TScriptString s = l.AsString();
        if (r.Kind == vkChar)
          s += r.C;
        else
          s += r.S;
        return TScriptValue::String(std::move(s));
      }
      break;
    case opSub:
      if (ints) {
        if (__builtin_sub_overflow(l.I, r.I, &i))
          RaiseAt("Integer overflow", n);
        return TScriptValue::Integer(i);
      }
      if (nums)
        return Real(l.AsFloat() - r.AsFloat(), n);
      break;
    case opMul:
      if (ints) {
        if (__builtin_mul_overflow(l.I, r.I, &i))
          RaiseAt("Integer overflow", n);
        return TScriptValue::Integer(i);
      }
      if (nums)
        return Real(l.AsFloat() * r.AsFloat(), n);
      break;
    case opDivide:
      // The slash gives a Float even for two integers: 6 / 4 is 1.5.
      if (nums) {
        if (r.AsFloat() == 0)
          RaiseAt("Division by zero", n);
        return Real(l.AsFloat() / r.AsFloat(), n);
      }
      break;
    case opDiv:
    case opMod:
      if (ints) {
        if (r.I == 0)
          RaiseAt("Division by zero", n);
        // The quotient, 2 to the power 63, does not fit in 64 signed bits; mod is stopped here as
        // well, because C++ leaves that pair undefined.
        if (l.I == INT64_MIN && r.I == -1)
          RaiseAt("Integer overflow", n);
        // Truncates towards zero, and the remainder takes the sign of the left side: -7 div 2 is
        // -3 and -7 mod 2 is -1.
        return TScriptValue::Integer(op == opDiv ? l.I / r.I : l.I % r.I);
      }
      break;
    case opXor:
      if (l.Kind == vkBoolean && r.Kind == vkBoolean)
        return TScriptValue::Boolean(l.B != r.B);
      if (ints)
        return TScriptValue::Integer(l.I ^ r.I);
      break;
    case opShl:
    case opShr:
      if (ints) {
        // C++ leaves a shift by a negative count or by 64 and more undefined, so the answer is set
        // to 0 here.
        if (r.I < 0 || r.I > 63)
          return TScriptValue::Integer(0);
        // Working on the unsigned value makes shr fill with zeros: -1 shr 60 is 15.
        return TScriptValue::Integer(
            op == opShl ? static_cast<std::int64_t>(static_cast<std::uint64_t>(l.I) << r.I)
                        : static_cast<std::int64_t>(static_cast<std::uint64_t>(l.I) >> r.I));
      }
      break;
    case opEq:
      return TScriptValue::Boolean(Compare(l, r, n) == 0);
    case opNe:
      return TScriptValue::Boolean(Compare(l, r, n) != 0);
    case opLt:
      return TScriptValue::Boolean(Compare(l, r, n) < 0);
    case opGt:
      return TScriptValue::Boolean(Compare(l, r, n) > 0);
    case opLe:
      return TScriptValue::Boolean(Compare(l, r, n) <= 0);
    case opGe:
      return TScriptValue::Boolean(Compare(l, r, n) >= 0);
    default:
      break;
    }
    NotApplicable(l, r, n);
  }

  // ---- Calls ----
  struct TDepthGuard {
    TRunner& R;
    // This only checks; TFrameGuard does the pushing. With a limit of 100, the call that would
    // become the 101st active one is refused.
    explicit TDepthGuard(TRunner& r, const TScriptNode& at) : R(r) {
      if (static_cast<int>(R.fFrames.size()) >= R.fBudget.MaxCallDepth)
        R.TooManyCalls(at);
    }
  };

  [[noreturn, gnu::noinline]] void TooManyCalls(const TScriptNode& at) {
    throw EScriptRun{sekBudget,
                     "Script stopped: more than " + std::to_string(fBudget.MaxCallDepth) +
                         " routine calls at once (endless recursion?)",
                     at.Line, at.Col};
  }

  // Removes the frame on every way out, an exception included, so an except block finds its own
  // routine's variables on top.
  struct TFrameGuard {
    TRunner& R;
    TFrameGuard(TRunner& r, std::unique_ptr<TFrame> f) : R(r) { R.fFrames.push_back(std::move(f)); }
    ~TFrameGuard() { R.fFrames.pop_back(); }
  };

  // Judged by form alone; whether the name can really take a value shows when Assign runs.
  bool IsAssignable(const TScriptNode& n) {
    return n.Kind == nkIdent || n.Kind == nkIndex || n.Kind == nkMember;
  }

  // Low and High of a type name.
  bool TypeBound(const TScriptNode& call, const std::vector<TScriptNodePtr>& args,
                 TScriptValue& out) {
    // A variable of the same name wins over the type name; the call then goes on as an ordinary
    // built-in.
    if (args.size() != 1 || args[0]->Kind != nkIdent || FindVar(args[0]->Name))
      return false;
    const TScriptType t = ScriptTypeOfName(args[0]->Name);
    const bool high = call.Name == "high";
    if (IsIntegerType(t)) {
      std::int64_t lo = 0, hi = 0;
      IntegerTypeRange(t, lo, hi);
      out = TScriptValue::Integer(high ? hi : lo);
    } else if (t == stChar) {
      out = TScriptValue::Char(high ? 0xFFFF : 0);
    } else if (t == stBoolean) {
      out = TScriptValue::Boolean(high);
    } else {
      return false;
    }
    return true;
  }

  [[gnu::noinline]] TScriptValue Call(const TScriptNode& n, const std::vector<TScriptNodePtr>& args,
                                      std::size_t first) {
    // Checked first, so that a variable or host name that hides a routine is reported instead of
    // the routine being called.
    if (FindVar(n.Name) || FindRegistered(n.Name))
      RaiseParts(&n, "'", n.Spelling, "' is not a routine");
    if (const TScriptRoutine* r = FindRoutine(n.Name))
      return CallRoutine(*r, n, args, first);
    return CallBuiltin(n, args, first);
  }

  [[gnu::noinline]] TScriptValue
  CallBuiltin(const TScriptNode& n, const std::vector<TScriptNodePtr>& args, std::size_t first) {
    // A built-in routine holds a level of its own: its arguments are worked out in its frame.
    const TLevel level(*this, n);
    const std::size_t count = args.size() - first;
    const TScriptBuiltin* b = FindScriptBuiltin(n.Name);
    if (!b)
      Undeclared(n);
    // A type name cannot be evaluated as an expression, so this case has to come before the
    // arguments are worked out.
    if ((n.Name == "low" || n.Name == "high")) {
      TScriptValue bound;
      if (TypeBound(n, args, bound))
        return bound;
    }
    if (static_cast<int>(count) < b->MinArgs)
      RaiseParts(&n, "Not enough actual parameters for ", n.Spelling);
    if (static_cast<int>(count) > b->MaxArgs)
      RaiseParts(&n, "Too many actual parameters for ", n.Spelling);
    TScriptArgs values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const TScriptNode& a = *args[first + i];
      // Bit i of VarMask marks argument i as one the routine changes: mask 5 means the first and
      // the third. Such an argument must have a form that can be assigned to.
      if ((b->VarMask >> i & 1U) && !IsAssignable(a))
        RaiseParts(&a, "Variable required as argument ", std::to_string(i + 1), " of ", n.Spelling);
      values.push_back(Eval(a));
    }
    // Set after the arguments are complete, because a nested call among them moves fCallNode too.
    const TScriptNode* saved = fCallNode;
    fCallNode = &n;
    TScriptValue result;
    try {
      result = b->Fn(*this, values);
    } catch (const EScriptCallError& e) {
      Raise(e.what(), &n);
    }
    fCallNode = saved;
    // The built-in worked on the copies in values; its changes reach the script's variables here,
    // through the same conversion and checks as an assignment.
    for (std::size_t i = 0; i < count; ++i)
      if (b->VarMask >> i & 1U)
        Assign(*args[first + i], values[i]);
    return result;
  }

  [[gnu::noinline]] TScriptValue CallRoutine(const TScriptRoutine& r, const TScriptNode& n,
                                             const std::vector<TScriptNodePtr>& args,
                                             std::size_t first) {
    const std::size_t count = args.size() - first;
    if (count < r.Params.size())
      RaiseParts(&n, "Not enough actual parameters for ", r.Spelling);
    if (count > r.Params.size())
      RaiseParts(&n, "Too many actual parameters for ", r.Spelling);
    // The limits are checked before the frame is built, so a refused call evaluates no arguments.
    TDepthGuard depth(*this, n);
    const TLevel level(*this, n);
    // The arguments are evaluated in here while the caller's frame is still on top; with the new
    // frame pushed first, their names would be looked up in the wrong place.
    std::unique_ptr<TFrame> frame = NewFrame(r, n, args, first);
    TScriptValue result;
    std::vector<TScriptValue> outs;
    {
      // The block drops the frame before the var results are assigned, because those targets name
      // the caller's variables.
      TFrameGuard guard(*this, std::move(frame));
      for (const TScriptNodePtr& d : r.Decls)
        Exec(*d);
      // The flow is dropped: Exit ends this routine and not its caller.
      Exec(*r.Body);
      TakeResults(r, result, outs);
    }
    // outs holds the var parameters alone, so it has a counter of its own: for (a, var b, c, var
    // d) it holds b and d, taken at i = 1 and i = 3. If the body fails with an error, nothing is
    // written back.
    std::size_t k = 0;
    for (std::size_t i = 0; i < count; ++i)
      if (r.Params[i].ByVar)
        Assign(*args[first + i], outs[k++]);
    return result;
  }

  // What a call gives back from its frame: the result of a function and its var parameters.
  [[gnu::noinline]] void TakeResults(const TScriptRoutine& r, TScriptValue& result,
                                     std::vector<TScriptValue>& outs) {
    // The values are moved out, since the frame is dropped right afterwards.
    TFrame& f = *fFrames.back();
    if (r.IsFunction)
      result = std::move(f.Vars["result"].Value);
    for (const TScriptParam& p : r.Params)
      if (p.ByVar)
        outs.push_back(std::move(f.Vars[p.Name].Value));
  }

  // The frame of a call: its parameters given their values, and the result of a function.
  [[gnu::noinline]] std::unique_ptr<TFrame> NewFrame(const TScriptRoutine& r, const TScriptNode& n,
                                                     const std::vector<TScriptNodePtr>& args,
                                                     std::size_t first) {
    auto frame = std::make_unique<TFrame>();
    frame->Routine = &r;
    for (std::size_t i = 0; i < r.Params.size(); ++i) {
      const TScriptParam& p = r.Params[i];
      const TScriptNode& a = *args[first + i];
      if (p.ByVar && !IsAssignable(a))
        RaiseParts(&a, "Variable required for the var parameter '", p.Spelling, "'");
      // A var parameter too starts as a converted value of its argument; the caller's variable
      // changes when the call returns, not during it.
      TVar v{p.Type, Fit(Eval(a), p.Type, a), p.IsConst};
      frame->Vars.emplace(p.Name, std::move(v));
    }
    if (r.IsFunction) {
      CheckArray(r.Result, n);
      // A function that sets no result returns the default value of its type.
      frame->Vars.emplace("result", TVar{r.Result, DefaultScriptValue(r.Result), false});
    }
    return frame;
  }

  // ---- Assignment ----
  // The storage of a variable or an element of an array variable; null for anything else.
  [[gnu::noinline]] TScriptValue* Slot(const TScriptNode& n, const TScriptDeclType*& type) {
    const TLevel level(*this, n);
    if (n.Kind == nkIdent) {
      TVar* v = FindVar(Target(n.Name));
      if (!v)
        return nullptr;
      if (v->ReadOnly)
        RaiseParts(&n, "Cannot assign to the constant '", n.Spelling, "'");
      type = &v->Type;
      return &v->Value;
    }
    if (n.Kind == nkIndex) {
      const TScriptDeclType* baseType = nullptr;
      // Works down from the outermost variable: for m[2][3] it finds m, then m[2], then the
      // element. The declared type is followed alongside, so that Assign can convert to the
      // element's type.
      TScriptValue* base = Slot(*n.Kids[0], baseType);
      // A text as the base gives null too, and Assign then treats the target as a character to
      // change.
      if (!base || base->Kind != vkArray || !base->A || !baseType || !baseType->Elem)
        return nullptr;
      const std::size_t i = ArrayIndex(*base->A, Eval(*n.Kids[1]), n);
      type = baseType->Elem.get();
      return &base->A->Items[i];
    }
    return nullptr;
  }

  [[gnu::noinline]] void Assign(const TScriptNode& target, const TScriptValue& value) {
    const TLevel level(*this, target);
    const TScriptDeclType* type = nullptr;
    // The script's own storage is tried first, so a script variable hides a host name here as it
    // does in EvalIdent.
    if (TScriptValue* slot = Slot(target, type)) {
      *slot = Fit(value, *type, target);
      return;
    }
    if (target.Kind == nkIdent) {
      if (TScriptEngine::TRegistered* r = FindRegistered(target.Name)) {
        if (r->Kind != TScriptEngine::TRegistered::rkVariable || !r->Set)
          RaiseParts(&target, "Cannot assign to '", target.Spelling, "'");
        // The setter receives a value already converted to the registered type, which the setter
        // for bound strings relies on.
        TScriptDeclType declared;
        declared.Type = r->Type;
        r->Set(Fit(value, declared, target));
        return;
      }
      if (FindRoutine(target.Name) || FindScriptBuiltin(target.Name))
        RaiseParts(&target, "Cannot assign to the routine '", target.Spelling, "'");
      Undeclared(target);
    }
    if (target.Kind == nkMember) {
      TScriptObject* o = ObjectOf(*target.Kids[0]);
      // Text is the one member that can be assigned, and doing so replaces all lines.
      if (target.Name != "text")
        RaiseParts(&target, "Cannot assign to '", o->Name, "." + target.Spelling, "'");
      if (!value.IsText())
        RaiseParts(&target, "Incompatible types: 'String' and '", ScriptKindName(value.Kind), "'");
      SetListText(*o, value.AsString());
      return;
    }
    if (target.Kind == nkIndex) {
      const TScriptNode& base = *target.Kids[0];
      TScriptObject* o = nullptr;
      if (base.Kind == nkIdent && !FindVar(base.Name))
        o = FindObject(base.Name);
      else if (base.Kind == nkMember && base.Name == "strings")
        o = ObjectOf(*base.Kids[0]);
      if (o) {
        const std::size_t i = LineIndex(*o, Eval(*target.Kids[1]), target);
        SetLine(*o, i, LineText(value, target));
        return;
      }
      // A character of a text: change the text where it is held.
      TScriptValue text = Eval(base);
      if (text.Kind != vkString)
        RaiseAt("Array or string variable expected before '['", target);
      const std::size_t i = StringIndex(text.S, Eval(*target.Kids[1]), target);
      TScriptDeclType charType;
      charType.Type = stChar;
      text.S[i] = Fit(value, charType, target).C;
      // Writes the whole changed text back. Assign finds the place again, so this also serves a
      // text held by a host variable or in an array element.
      Assign(base, text);
      return;
    }
    RaiseAt("Left side cannot be assigned to", target);
  }

  // ---- Statements ----
  TFlow Exec(const TScriptNode& n) {
    const TLevel level(*this, n);
    Step(n);
    switch (n.Kind) {
    case nkEmpty:
      return flNormal;
    case nkBlock:
      // The first child that ends with another flow stops the block, and its flow is handed up for
      // the enclosing loop or call to deal with.
      for (const TScriptNodePtr& k : n.Kids)
        if (const TFlow f = Exec(*k); f != flNormal)
          return f;
      return flNormal;
    case nkAssign:
      ExecAssign(n);
      return flNormal;
    case nkCallStmt:
      ExecCallStmt(n);
      return flNormal;
    case nkIf:
      if (Condition(*n.Kids[0]))
        return Exec(*n.Kids[1]);
      return n.Kids.size() > 2 ? Exec(*n.Kids[2]) : flNormal;
    case nkCase:
      return ExecCase(n);
    case nkFor:
      return ExecFor(n);
    case nkWhile:
      for (;;) {
        // One step for each turn, so an empty endless loop still runs into the budget. It also
        // brings fCur back to the loop before the condition is worked out.
        Step(n);
        if (!Condition(*n.Kids[0]))
          return flNormal;
        const TFlow f = Exec(*n.Kids[1]);
        // flContinue needs no test of its own: it simply leads to the next turn.
        if (f == flBreak)
          return flNormal;
        if (f == flExit)
          return f;
      }
    case nkRepeat:
      for (;;) {
        Step(n);
        const TFlow f = Exec(*n.Kids[0]);
        if (f == flBreak)
          return flNormal;
        if (f == flExit)
          return f;
        // Also reached after Continue, so that statement cannot skip the end condition.
        if (Condition(*n.Kids[1]))
          return flNormal;
      }
    case nkTryExcept:
      return ExecTryExcept(n);
    case nkTryFinally:
      return ExecTryFinally(n);
    case nkRaise:
      // Does not return, so control cannot run on into nkBreak.
      ExecRaise(n);
    case nkBreak:
      return flBreak;
    case nkContinue:
      return flContinue;
    case nkExit:
      return flExit;
    case nkVarDecl:
    case nkConstDecl:
      ExecDecl(n);
      return flNormal;
    default:
      RaiseAt("Statement expected", n);
    }
  }

  [[gnu::noinline]] bool Condition(const TScriptNode& n) { return Truth(Eval(n), n); }

  // The right side is evaluated in full before the target is looked up, so an error in it leaves
  // the target untouched.
  [[gnu::noinline]] void ExecAssign(const TScriptNode& n) { Assign(*n.Kids[0], Eval(*n.Kids[1])); }

  [[gnu::noinline]] void ExecCallStmt(const TScriptNode& n) {
    const TScriptNode& c = *n.Kids[0];
    // A variable or constant standing alone does nothing, so it is reported; the name of a routine
    // goes on to Eval as a call.
    if (c.Kind == nkIdent && (FindVar(c.Name) || (FindRegistered(c.Name) && !FindObject(c.Name))))
      Raise("Statement expected but '" + c.Spelling + "' is a value", &c);
    if (c.Kind == nkIndex)
      RaiseAt("Statement expected", c);
    Eval(c);
  }

  [[gnu::noinline]] TFlow ExecTryExcept(const TScriptNode& n) {
    try {
      return Exec(*n.Kids[0]);
    } catch (EScriptRun& e) {
      // Budget stops are not the script's to handle; the frames of the calls it left are
      // already gone with their guards.
      if (e.Kind == sekBudget)
        throw;
      // Kept during the handler so that a bare raise can find it; TPop takes it off again however
      // the handler ends. An error raised in the handler goes to the next try outside.
      fHandling.push_back(e);
      struct TPop {
        std::vector<EScriptRun>& H;
        ~TPop() { H.pop_back(); }
      } pop{fHandling};
      return Exec(*n.Kids[1]);
    }
  }

  [[gnu::noinline]] TFlow ExecTryFinally(const TScriptNode& n) {
    TFlow f = flNormal;
    try {
      f = Exec(*n.Kids[0]);
    } catch (EScriptRun& e) {
      // A budget stop skips the final block: running more of the script would go past the limit
      // just reached.
      if (e.Kind == sekBudget)
        throw;
      // An error raised by the final block replaces the one being passed on; otherwise the
      // original continues outwards.
      Exec(*n.Kids[1]);
      throw;
    }
    // Break, Continue or Exit in the final block takes precedence over the flow of the body.
    const TFlow g = Exec(*n.Kids[1]);
    return g != flNormal ? g : f;
  }

  [[noreturn, gnu::noinline]] void ExecRaise(const TScriptNode& n) {
    if (n.Kids.empty()) {
      if (fHandling.empty())
        RaiseAt("'raise' without a message is only allowed in an exception handler", n);
      // Keeps the message and position of the original error.
      throw fHandling.back();
    }
    const TScriptValue msg = Eval(*n.Kids[0]);
    Raise(msg.IsText() ? FromScriptString(msg.AsString()) : msg.ToText(), &n);
  }

  [[gnu::noinline]] void ExecDecl(const TScriptNode& n) {
    if (n.Kind == nkVarDecl) {
      CheckArray(n.Type, n);
      TVar v{n.Type, n.Kids.empty() ? DefaultScriptValue(n.Type) : Fit(Eval(*n.Kids[0]), n.Type, n),
             false};
      Declare(n, std::move(v));
      return;
    }
    TScriptValue value = Eval(*n.Kids[0]);
    TScriptDeclType declared = n.Type;
    // A constant declared without a type keeps its value as it was worked out, with no conversion.
    if (n.HasType)
      value = Fit(value, declared, n);
    Declare(n, TVar{declared, std::move(value), true});
  }

  [[gnu::noinline]] TFlow ExecCase(const TScriptNode& n) {
    // The selector is evaluated once. A text of one character is accepted beside the ordinal
    // kinds, since it compares with Char labels.
    const TScriptValue sel = Eval(*n.Kids[0]);
    if (sel.Kind != vkInteger && sel.Kind != vkChar && sel.Kind != vkBoolean &&
        !(sel.Kind == vkString && sel.S.size() == 1))
      Raise("Ordinal type expected in 'case' but " + ScriptKindName(sel.Kind) + " found",
            n.Kids[0].get());
    for (std::size_t b = 1; b < n.Kids.size(); ++b) {
      const TScriptNode& branch = *n.Kids[b];
      if (branch.Kind != nkCaseBranch)
        return Exec(branch); // the else part
      // The last kid is the statement, all before it are labels. Branches are tried in order and
      // the first hit wins, so labels after it are not evaluated.
      for (std::size_t k = 0; k + 1 < branch.Kids.size(); ++k) {
        const TScriptNode& label = *branch.Kids[k];
        const bool hit = label.Kind == nkRange ? Compare(sel, Eval(*label.Kids[0]), label) >= 0 &&
                                                     Compare(sel, Eval(*label.Kids[1]), label) <= 0
                                               : Compare(sel, Eval(label), label) == 0;
        if (hit)
          return Exec(*branch.Kids.back());
      }
    }
    return flNormal;
  }

  [[gnu::noinline]] TFlow ExecFor(const TScriptNode& n) {
    TVar* var = FindVar(n.Name);
    if (!var) {
      if (FindRegistered(n.Name))
        RaiseAt("For loop control variable must be a script variable", n);
      Raise("Undeclared identifier: '" + n.Spelling + "'", &n);
    }
    if (var->ReadOnly || !(IsIntegerType(var->Type.Type) || var->Type.Type == stChar))
      RaiseAt("For loop control variable must be an integer or Char variable", n);
    const bool isChar = var->Type.Type == stChar;
    // Turns a bound into a number: the character code in a Char loop, the value itself in an
    // integer loop. A text of one character passes as a Char bound.
    const auto ordinal = [&](const TScriptValue& v, const TScriptNode& at) -> std::int64_t {
      if (isChar && v.IsText() && v.AsString().size() == 1)
        return v.AsString()[0];
      if (!isChar && v.Kind == vkInteger)
        return v.I;
      Raise("Incompatible types in 'for': '" + ScriptTypeName(var->Type.Type) + "' and '" +
                ScriptKindName(v.Kind) + "'",
            &at);
    };
    // Both bounds are worked out once, before the first turn, so the body cannot change the number
    // of turns through them.
    const std::int64_t from = ordinal(Eval(*n.Kids[0]), *n.Kids[0]);
    const std::int64_t to = ordinal(Eval(*n.Kids[1]), *n.Kids[1]);
    const std::int64_t dir = n.Op;
    // An empty range leaves the loop variable as it was.
    if ((dir > 0 && from > to) || (dir < 0 && from < to))
      return flNormal;
    // The count lives in i, so a body that assigns to the loop variable does not alter the course
    // of the loop: the next turn overwrites it. For 3 downto 1 the turns are 3, 2, 1.
    for (std::int64_t i = from;; i += dir) {
      Step(n);
      // Found again each turn rather than held across the body's statements.
      TVar* v = FindVar(n.Name);
      v->Value =
          Fit(isChar ? TScriptValue::Char(static_cast<char32_t>(i)) : TScriptValue::Integer(i),
              v->Type, n);
      const TFlow f = Exec(*n.Kids[2]);
      if (f == flBreak || f == flExit)
        return f == flExit ? f : flNormal;
      // Tested before i moves on, so a loop that ends at the largest 64-bit integer does not
      // overflow.
      if (i == to)
        return flNormal;
    }
  }
};

} // namespace

// ---- TScriptError ----------------------------------------------------------------------------
std::string TScriptError::Text() const {
  if (Line <= 0)
    return Message;
  return Message + " at position " + std::to_string(Line) + "," + std::to_string(Col);
}

// ---- TScriptEngine ---------------------------------------------------------------------------
TScriptEngine::TScriptEngine() = default;
TScriptEngine::~TScriptEngine() = default;

// Names are stored lower-cased, as the nodes hold them, so a script may write them in any case.
// Registering a name again replaces the earlier entry, whatever its kind.
void TScriptEngine::AddConstant(const std::string& name, const TScriptValue& value) {
  TRegistered r;
  r.Kind = TRegistered::rkConstant;
  r.Spelling = name;
  r.Value = value;
  fNames[LowerAscii(name)] = std::move(r);
}
void TScriptEngine::AddConstant(const std::string& name, int value) {
  AddConstant(name, TScriptValue::Integer(value));
}
void TScriptEngine::AddConstant(const std::string& name, double value) {
  AddConstant(name, TScriptValue::Float(value));
}
void TScriptEngine::AddConstant(const std::string& name, const char* utf8) {
  AddConstant(name, TScriptValue::Text(utf8));
}
void TScriptEngine::AddConstant(const std::string& name, const std::string& utf8) {
  AddConstant(name, TScriptValue::Text(utf8));
}

// Either function may be empty: without a getter the variable reads as a default value, and
// without a setter assignments are refused.
void TScriptEngine::AddVariable(const std::string& name, TScriptType type, TGetter get,
                                TSetter set) {
  TRegistered r;
  r.Kind = TRegistered::rkVariable;
  r.Spelling = name;
  r.Type = type;
  r.Get = std::move(get);
  r.Set = std::move(set);
  fNames[LowerAscii(name)] = std::move(r);
}

// Binds by reference, so the string has to outlive the registration. Assign has converted the
// value to stString before the setter reads S.
void TScriptEngine::AddVariable(const std::string& name, std::string& bound) {
  AddVariable(
      name, stString, [&bound] { return TScriptValue::Text(bound); },
      [&bound](const TScriptValue& v) { bound = FromScriptString(v.S); });
}

// The object works on the caller's vector itself, so the script's changes show there at once and
// the vector has to outlive the registration.
void TScriptEngine::AddObject(const std::string& name, std::vector<std::string>& lines) {
  TRegistered r;
  r.Kind = TRegistered::rkObject;
  r.Spelling = name;
  r.Object = std::make_unique<TScriptObject>(name, lines);
  fNames[LowerAscii(name)] = std::move(r);
}

bool TScriptEngine::IsRegistered(const std::string& name) const {
  return fNames.count(LowerAscii(name)) > 0;
}

void TScriptEngine::ClearRegistrations() {
  fNames.clear();
}

bool TScriptEngine::SetSource(const std::string& utf8Source) {
  fLastError = {};
  // The old program goes first: after a failed parse there is none, and Run reports the stored
  // syntax error instead of running the previous script.
  fProgram.reset();
  try {
    fProgram = std::make_unique<TScriptProgram>(ParseScript(utf8Source));
    return true;
  } catch (const EScriptSyntax& e) {
    fLastError = {sekSyntax, Shortened(e.what()), e.Line, e.Col};
    return false;
  }
}

// A break after every line makes the line numbers in errors match the position in the vector,
// counted from 1.
bool TScriptEngine::SetSource(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return SetSource(text);
}

// Tells whether the line was cut. A cut line holds at most MaxBytes bytes of its own text, with
// ScriptLineCutMark added on top.
bool CutScriptLine(std::string& Line, std::size_t MaxBytes) {
  if (Line.size() <= MaxBytes)
    return false;
  std::size_t at = MaxBytes;
  // Back to the start of a UTF-8 character, never into its continuation bytes.
  while (at > 0 && (static_cast<unsigned char>(Line[at]) & 0xC0) == 0x80)
    --at;
  Line.resize(at);
  Line += ScriptLineCutMark;
  return true;
}

TScriptRunResult TScriptEngine::Run() {
  TScriptRunResult result;
  fMessages.clear();
  if (!fProgram) {
    result.Error = fLastError.Kind != sekNone
                       ? fLastError
                       : TScriptError{sekSyntax, "There is no script to run", 0, 0};
    fLastError = result.Error;
    return result;
  }
  if (fRunning) {
    // A host that handles events during a run must not start another on the same engine.
    result.Error = {sekRuntime, "The script is already running", 0, 0};
    return result;
  }
  // Resets the flag however Run is left, so an unexpected exception cannot leave the engine marked
  // as running.
  struct TRunning {
    bool& Flag;
    explicit TRunning(bool& flag) : Flag(flag) { Flag = true; }
    ~TRunning() { Flag = false; }
  } running(fRunning);
  TScriptMemoryMeter meter;
  meter.Limit = fBudget.MaxMemoryBytes;
  // What the host's lists hold already counts too (each list once, whatever its names).
  std::set<std::vector<std::string>*> lists;
  // Two names may be bound to one vector; the set counts it once and serves again below, where
  // long lines are cut.
  for (const auto& [name, r] : fNames)
    if (r.Kind == TRegistered::rkObject && lists.insert(r.Object->Lines).second)
      for (const std::string& line : *r.Object->Lines)
        meter.Live += LineBytes(line);
  // Kept and put back, so a run nested inside another engine's run returns the outer meter to its
  // place.
  TScriptMemoryMeter* previous = ActiveScriptMemoryMeter();
  SetActiveScriptMemoryMeter(&meter);
  {
    // The block ends the runner, and with it the script's variables, while this run's meter is
    // still the active one.
    TRunner runner(*fProgram, fNames, fBudget, fMessages, meter, fProgress, fProgressInterval);
    // Memory and library failures carry no position of their own, so the current statement
    // supplies it.
    const auto position = [&runner](TScriptError& e) {
      if (const TScriptNode* n = runner.Current()) {
        e.Line = n->Line;
        e.Col = n->Col;
      }
    };
    try {
      runner.Run();
      result.Ok = true;
    } catch (const EScriptRun& e) {
      result.Error = {e.Kind, e.Message, e.Line, e.Col};
    } catch (const std::bad_alloc&) {
      result.Error = {sekBudget,
                      "Script stopped: its texts, arrays, output lines and messages need more "
                      "than " +
                          MegaBytes(fBudget.MaxMemoryBytes) + " of memory",
                      0, 0};
      position(result.Error);
    } catch (const std::exception& e) {
      result.Error = {sekRuntime, e.what(), 0, 0};
      position(result.Error);
    }
    // Counts steps alone, without the share that Count adds for handled bytes.
    result.Steps = runner.Steps();
    result.OutOfTime = runner.OutOfTime();
  }
  SetActiveScriptMemoryMeter(previous);
  // What the run leaves in the host's lists is shown, printed and perhaps saved: a line made long
  // (up to the string limit, before a budget stopped the run or not) is kept at a length a sheet
  // can show.
  for (std::vector<std::string>* list : lists)
    for (std::string& line : *list)
      CutScriptLine(line, fBudget.MaxKeptLineBytes);
  result.Error.Message = Shortened(result.Error.Message);
  fLastError = result.Error;
  return result;
}

TScriptRunResult TestRunScript(TScriptEngine& engine, const std::vector<std::string>& source,
                               std::vector<std::string>& output,
                               std::vector<std::string>& summary) {
  // The output starts empty, while summary is handed over with what it already holds.
  output.clear();
  // These entries replace any of the same name and stay in the engine after the test, so a real
  // run needs its own bindings registered again.
  engine.AddObject("Output", output);
  engine.AddObject("Summary", summary);
  // Variables of this run only: the item keeps its own title and project-manager line.
  for (const char* name : {"WindowTitle", "PrjMgrLine"}) {
    // Shared by the getter and the setter, which keep it alive in the engine's registrations after
    // this function has returned.
    auto held = std::make_shared<std::string>();
    engine.AddVariable(
        name, stString, [held] { return TScriptValue::Text(*held); },
        [held](const TScriptValue& v) { *held = FromScriptString(v.S); });
  }
  if (!engine.SetSource(source)) {
    TScriptRunResult result;
    result.Error = engine.LastError();
    return result;
  }
  return engine.Run();
}
