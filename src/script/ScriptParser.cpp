// A recursive-descent parser of the note-script language: declarations (var, const, procedure,
// function), statements (begin, if, case, for, while, repeat, try, raise) and expressions with
// Pascal's precedence. Nesting is limited (types, statements, expressions and the links of a
// designator alike) so that a hostile text can neither exhaust the stack while it is read nor
// build a tree too deep to run or to free.
#include "script/ScriptParser.h"

#include "foundation/Codepage.h"
#include "script/ScriptLexer.h"

#include <map>

namespace {

// Levels of nesting in one declaration, statement or expression; each operator of a chain such
// as a + b + c, and each link of a designator such as a[1][2].x, counts as a level too, since the
// tree it makes is as deep as the chain is long.
constexpr int MaxNesting = 500;

// One parser reads one token list once, from front to back. Run takes the top level; its helpers
// look at Cur, consume with Advance or the Expect methods, and hand back subtrees that their
// caller hangs under its own node. The order of a node's Kids is the only record of which child
// plays which part, so it must stay as it is. An error is thrown at once and ends the parse, with
// no attempt to resume.
class TParser {
public:
  // The list must not be empty and must finish with a tkEnd token: Cur indexes it unchecked, and
  // Run looks for tkEnd to stop.
  explicit TParser(std::vector<TScriptToken> tokens) : t(std::move(tokens)) {}

  TScriptProgram Run() {
    TScriptProgram prog;
    // Routine stores its result through this pointer. It points at a local of Run, so it is valid
    // only while Run is working.
    program = &prog;
    if (IsKeyword("program")) {
      Advance();
      // The name after "program" is checked for and then dropped.
      ExpectIdent();
      Expect(";");
    }
    // Declarations and statements may alternate here. Both go into Main in the order of the text,
    // while routines go into their own map.
    while (Cur().Kind != tkEnd) {
      if (IsKeyword("uses")) {
        // Every routine is built in; naming a unit changes nothing.
        Advance();
        ExpectIdent();
        while (IsSymbol(",")) {
          Advance();
          ExpectIdent();
        }
        Expect(";");
      } else if (IsKeyword("var")) {
        VarSection(prog.Main);
      } else if (IsKeyword("const")) {
        ConstSection(prog.Main);
      } else if (IsKeyword("procedure") || IsKeyword("function")) {
        Routine();
      } else {
        const bool block = IsKeyword("begin");
        // Statement may return an empty node without consuming anything, for instance at a stray
        // "end". The Expect(";") below then fails, so the loop cannot spin on one token.
        prog.Main.push_back(Statement());
        if (block && IsSymbol(".")) {
          Advance();
          break; // "end." closes the script; what follows is not read
        }
        // The last statement of a script needs no ";" after it.
        if (Cur().Kind == tkEnd)
          break;
        Expect(";");
      }
    }
    return prog;
  }

private:
  std::vector<TScriptToken> t;
  std::size_t p = 0;
  // Shared by TDepth and TChain, so nested constructs and the chains around them draw on one
  // budget.
  int depth = 0;
  int loops = 0; // loops around the statement being read: Break and Continue need one
  TScriptProgram* program = nullptr;
  // Constants that ArrayBound can resolve while parsing; ConstSection fills it, keyed by the
  // token's Text.
  std::map<std::string, std::int64_t> intConsts;

  // Holds one level for as long as it is in scope. Level 500 is still accepted and level 501
  // fails. A pair of parentheses costs two levels, one in Expression and one in Factor: in x :=
  // ((1)) the literal is read at level 7, one for the statement and two for each of three
  // expressions.
  struct TDepth {
    TParser& P;
    explicit TDepth(TParser& parser,
                    const char* what = "Statements or expressions nested too deeply")
        : P(parser) {
      if (++P.depth > MaxNesting)
        P.Fail(what);
    }
    ~TDepth() { --P.depth; }
  };

  const TScriptToken& Cur() const { return t[p]; }
  // Looks past the current token without consuming it. Near the end it settles on the last token:
  // with 10 tokens, p = 8 and n = 2 it gives index 9.
  const TScriptToken& Ahead(std::size_t n = 1) const {
    return t[p + n < t.size() ? p + n : t.size() - 1];
  }
  // Stays on the last token instead of running off the list, so Cur remains valid however often
  // this is called.
  void Advance() {
    if (p + 1 < t.size())
      ++p;
  }
  bool IsKeyword(const char* k) const { return Cur().Kind == tkKeyword && Cur().Text == k; }
  bool IsSymbol(const char* s) const { return Cur().Kind == tkSymbol && Cur().Text == s; }

  // Words a token for an error message. Strings and numbers are named by kind only; other tokens
  // are quoted as the script spelled them.
  static std::string Found(const TScriptToken& tok) {
    switch (tok.Kind) {
    case tkEnd:
      return "end of script";
    case tkString:
      return "string constant";
    case tkInteger:
    case tkReal:
      return "number";
    default:
      return "'" + tok.Spelling + "'";
    }
  }

  // Reports at the current token. Code that has already read past the faulty place throws
  // EScriptSyntax itself, with a token it kept.
  [[noreturn]] void Fail(const std::string& msg) {
    throw EScriptSyntax(msg, Cur().Line, Cur().Col);
  }
  [[noreturn]] void Expected(const std::string& what) {
    Fail(what + " expected but " + Found(Cur()) + " found");
  }
  void Expect(const char* sym) {
    if (!IsSymbol(sym))
      Expected(std::string("'") + sym + "'");
    Advance();
  }
  void ExpectKeyword(const char* k) {
    if (!IsKeyword(k))
      Expected(std::string("'") + k + "'");
    Advance();
  }
  // Returns a copy of the name and moves past it, so on return Cur is the token that follows the
  // name.
  TScriptToken ExpectIdent() {
    if (Cur().Kind != tkIdent)
      Expected("Identifier");
    TScriptToken tok = Cur();
    Advance();
    return tok;
  }

  // The token only supplies the position; the caller fills in everything else.
  TScriptNodePtr Node(TScriptNodeKind kind, const TScriptToken& at) {
    auto n = std::make_unique<TScriptNode>();
    n->Kind = kind;
    n->Line = at.Line;
    n->Col = at.Col;
    return n;
  }

  // ---- Declarations -----------------------------------------------------------------------
  std::int64_t ArrayBound() {
    // A bound is an optional "-" and then an integer literal or a known integer constant, not a
    // general expression. With N = 3, array[-N..N] gets Low = -3 and High = 3.
    bool negative = false;
    if (IsSymbol("-")) {
      negative = true;
      Advance();
    }
    std::int64_t v = 0;
    if (Cur().Kind == tkInteger) {
      v = Cur().Int;
    } else if (Cur().Kind == tkIdent && intConsts.count(Cur().Text)) {
      v = intConsts[Cur().Text];
    } else {
      Expected("Integer constant");
    }
    Advance();
    return negative ? -v : v;
  }

  TScriptDeclType DeclaredType() {
    TScriptDeclType declared;
    if (IsKeyword("array")) {
      const TScriptToken at = Cur();
      // Only the array branch recurses, so only it counts a level, which is held until the element
      // type has been read.
      TDepth guard(*this, "Array types nested too deeply");
      Advance();
      Expect("[");
      declared.Type = stArray;
      declared.Low = ArrayBound();
      Expect("..");
      declared.High = ArrayBound();
      Expect("]");
      ExpectKeyword("of");
      // Equal bounds are allowed and give one element. Both errors point at the word "array",
      // since the cursor is past "of" by now.
      if (declared.High < declared.Low)
        throw EScriptSyntax("Array upper bound is below its lower bound", at.Line, at.Col);
      // The element count, High - Low + 1, must be a number the engine can hold.
      std::int64_t span = 0;
      // 1..10 gives span 9 and a count of 10. For 0..INT64_MAX the subtraction still fits, but
      // adding 1 would not, hence the second test.
      if (__builtin_sub_overflow(declared.High, declared.Low, &span) || span == INT64_MAX)
        throw EScriptSyntax("Array too large", at.Line, at.Col);
      declared.Elem = std::make_shared<TScriptDeclType>(DeclaredType());
      return declared;
    }
    if (Cur().Kind != tkIdent)
      Expected("Type name");
    // stNone is the answer for a name that is no type, so it serves as the error value here.
    declared.Type = ScriptTypeOfName(Cur().Text);
    if (declared.Type == stNone)
      Fail("Unknown type '" + Cur().Spelling + "'");
    Advance();
    return declared;
  }

  void VarSection(std::vector<TScriptNodePtr>& into) {
    Advance();
    do {
      // Names are collected first because their type comes after the whole list; each then gets
      // its own nkVarDecl at its own position.
      std::vector<TScriptToken> names{ExpectIdent()};
      while (IsSymbol(",")) {
        Advance();
        names.push_back(ExpectIdent());
      }
      Expect(":");
      const TScriptDeclType declared = DeclaredType();
      TScriptNodePtr init;
      if (IsSymbol("=")) {
        if (names.size() > 1)
          Fail("Only one variable can be initialised at a time");
        Advance();
        init = Expression();
      }
      for (const TScriptToken& name : names) {
        TScriptNodePtr n = Node(nkVarDecl, name);
        n->Name = name.Text;
        n->Spelling = name.Spelling;
        n->Type = declared;
        n->HasType = true;
        // Moving init inside the loop is fine because the check above leaves only one name when
        // there is an initialiser.
        if (init)
          n->Kids.push_back(std::move(init));
        into.push_back(std::move(n));
      }
      // The section goes on only while the next tokens look like "name:" or "name,". A script may
      // follow its variables directly with a statement such as x := 1, and ":=" is a different
      // symbol from ":", so that line is left for Run.
      Expect(";");
    } while (Cur().Kind == tkIdent && Ahead().Kind == tkSymbol &&
             (Ahead().Text == ":" || Ahead().Text == ","));
  }

  void ConstSection(std::vector<TScriptNodePtr>& into) {
    Advance();
    do {
      const TScriptToken name = ExpectIdent();
      TScriptNodePtr n = Node(nkConstDecl, name);
      n->Name = name.Text;
      n->Spelling = name.Spelling;
      if (IsSymbol(":")) {
        Advance();
        n->Type = DeclaredType();
        n->HasType = true;
      }
      Expect("=");
      // This only peeks; Expression below reads the same tokens again. A value is noted for
      // ArrayBound only when it is a lone literal, signed or not, directly before ";". N = -3; is
      // noted as -3, while N = 2 * 5; is a valid constant that cannot serve as an array bound.
      bool negative = IsSymbol("-");
      if (Cur().Kind == tkInteger || (negative && Ahead().Kind == tkInteger)) {
        const std::int64_t v = negative ? -Ahead().Int : Cur().Int;
        if (Ahead(negative ? 2 : 1).Kind == tkSymbol && Ahead(negative ? 2 : 1).Text == ";")
          intConsts[name.Text] = v;
      }
      n->Kids.push_back(Expression());
      Expect(";");
      into.push_back(std::move(n));
    } while (Cur().Kind == tkIdent && Ahead().Kind == tkSymbol &&
             (Ahead().Text == "=" || Ahead().Text == ":"));
  }

  // "var" or "const" covers the whole name list up to its type: in (var a, b: Integer; c: String)
  // a and b are by reference and c is not. Empty parentheses give the same result as none.
  void Params(TScriptRoutine& r) {
    Expect("(");
    if (IsSymbol(")")) {
      Advance();
      return;
    }
    for (;;) {
      bool byVar = false, isConst = false;
      if (IsKeyword("var")) {
        byVar = true;
        Advance();
      } else if (IsKeyword("const")) {
        isConst = true;
        Advance();
      }
      std::vector<TScriptToken> names{ExpectIdent()};
      while (IsSymbol(",")) {
        Advance();
        names.push_back(ExpectIdent());
      }
      Expect(":");
      const TScriptDeclType declared = DeclaredType();
      // The flat list loses the grouping, so a parameter's index in it is its place in a call.
      for (const TScriptToken& name : names)
        r.Params.push_back({name.Text, name.Spelling, declared, byVar, isConst});
      if (IsSymbol(";")) {
        Advance();
        continue;
      }
      Expect(")");
      return;
    }
  }

  void Routine() {
    const TScriptToken at = Cur();
    auto r = std::make_unique<TScriptRoutine>();
    r->IsFunction = IsKeyword("function");
    Advance();
    const TScriptToken name = ExpectIdent();
    r->Name = name.Text;
    r->Spelling = name.Spelling;
    r->Line = at.Line;
    r->Col = at.Col;
    if (IsSymbol("("))
      Params(*r);
    if (r->IsFunction) {
      Expect(":");
      r->Result = DeclaredType();
    }
    Expect(";");
    // "forward" arrives as an identifier, not a keyword. Returning here drops r, so the later
    // declaration with the body is not taken for a duplicate.
    if (Cur().Kind == tkIdent && Cur().Text == "forward") {
      // Every routine can be called before its body; the declaration needs no twin.
      Advance();
      Expect(";");
      return;
    }
    // Declarations are kept in Decls, apart from Body. The loop ends only at "begin", so Body is a
    // block.
    while (!IsKeyword("begin")) {
      if (IsKeyword("var"))
        VarSection(r->Decls);
      else if (IsKeyword("const"))
        ConstSection(r->Decls);
      else if (IsKeyword("procedure") || IsKeyword("function"))
        Fail("Routines inside routines are not supported");
      else
        Expected("'begin'");
    }
    r->Body = Statement();
    Expect(";");
    // Tested after the body has been read, so a syntax error inside a second declaration is
    // reported before the repeated name.
    if (program->Routines.count(r->Name))
      throw EScriptSyntax("Identifier redeclared: '" + name.Spelling + "'", name.Line, name.Col);
    program->Routines[r->Name] = std::move(r);
  }

  // ---- Statements -------------------------------------------------------------------------
  bool AtListEnd() const {
    // Any closing word ends a list, and the caller then insists on the one it needs. End of script
    // counts too, so an unclosed "begin" is reported as a missing 'end'.
    return IsKeyword("end") || IsKeyword("until") || IsKeyword("except") || IsKeyword("finally") ||
           Cur().Kind == tkEnd;
  }

  // Statements separated by ";" up to the word that closes the list.
  TScriptNodePtr StatementList() {
    TScriptNodePtr block = Node(nkBlock, Cur());
    for (;;) {
      if (AtListEnd())
        return block;
      // An empty statement consumes nothing. The list still moves on, because what follows must be
      // ";" or a closing word; a stray "else" fails on the missing ";".
      block->Kids.push_back(Statement());
      if (IsSymbol(";")) {
        Advance();
        continue;
      }
      if (!AtListEnd())
        Expected("';'");
    }
  }

  TScriptNodePtr Statement() {
    TDepth guard(*this);
    const TScriptToken at = Cur();
    // The empty statement leaves its token for the caller. This is what makes "if a then else b",
    // "1: ;" and a ";" before "end" acceptable.
    if (IsSymbol(";") || AtListEnd() || IsKeyword("else"))
      return Node(nkEmpty, at);
    if (IsKeyword("begin")) {
      Advance();
      TScriptNodePtr block = StatementList();
      // StatementList took the position of its first inner token; the block should point at
      // "begin".
      block->Line = at.Line;
      block->Col = at.Col;
      ExpectKeyword("end");
      return block;
    }
    if (IsKeyword("if")) {
      Advance();
      TScriptNodePtr n = Node(nkIf, at);
      n->Kids.push_back(Expression());
      ExpectKeyword("then");
      n->Kids.push_back(Statement());
      // The inner call to Statement sees "else" first, so it belongs to the nearest "if". The node
      // has two Kids without an else part and three with one.
      if (IsKeyword("else")) {
        Advance();
        n->Kids.push_back(Statement());
      }
      return n;
    }
    if (IsKeyword("case"))
      return CaseStatement();
    if (IsKeyword("for")) {
      Advance();
      TScriptNodePtr n = Node(nkFor, at);
      const TScriptToken var = ExpectIdent();
      n->Name = var.Text;
      n->Spelling = var.Spelling;
      Expect(":=");
      // Kids are the start value, the end value and the body, in that order; Op holds the
      // direction, 1 or -1.
      n->Kids.push_back(Expression());
      if (IsKeyword("to"))
        n->Op = 1;
      else if (IsKeyword("downto"))
        n->Op = -1;
      else
        Expected("'to' or 'downto'");
      Advance();
      n->Kids.push_back(Expression());
      ExpectKeyword("do");
      n->Kids.push_back(LoopBody());
      return n;
    }
    if (IsKeyword("while")) {
      Advance();
      TScriptNodePtr n = Node(nkWhile, at);
      n->Kids.push_back(Expression());
      ExpectKeyword("do");
      n->Kids.push_back(LoopBody());
      return n;
    }
    if (IsKeyword("repeat")) {
      Advance();
      TScriptNodePtr n = Node(nkRepeat, at);
      ++loops;
      // A list, unlike the single statement of "for" and "while", so it counts its loop here
      // instead of through LoopBody. Kids are the body first, then the condition.
      n->Kids.push_back(StatementList());
      --loops;
      ExpectKeyword("until");
      n->Kids.push_back(Expression());
      return n;
    }
    if (IsKeyword("try")) {
      Advance();
      TScriptNodePtr body = StatementList();
      // The kind of the node is known only after the body has been read. Expected never returns,
      // so n is set whenever the code below runs.
      TScriptNodePtr n;
      if (IsKeyword("except"))
        n = Node(nkTryExcept, at);
      else if (IsKeyword("finally"))
        n = Node(nkTryFinally, at);
      else
        Expected("'except' or 'finally'");
      Advance();
      n->Kids.push_back(std::move(body));
      n->Kids.push_back(StatementList());
      ExpectKeyword("end");
      return n;
    }
    if (IsKeyword("raise")) {
      Advance();
      TScriptNodePtr n = Node(nkRaise, at);
      // A bare "raise" gives a node without Kids.
      if (IsSymbol(";") || AtListEnd() || IsKeyword("else"))
        return n;
      // raise Exception.Create('text') or raise 'text'
      if (Cur().Kind == tkIdent && Cur().Text == "exception" && Ahead().Text == "." &&
          Ahead(2).Text == "create") {
        // Skips "Exception", "." and "Create". Only the argument is kept, so both forms of raise
        // give the same tree.
        Advance();
        Advance();
        Advance();
        Expect("(");
        n->Kids.push_back(Expression());
        Expect(")");
      } else {
        n->Kids.push_back(Expression());
      }
      return n;
    }
    // Break, Continue and Exit are ordinary identifiers. Followed by ":=", "(", "[" or "." they
    // are read as any other name, so Exit(1) becomes a call statement. Break and Continue need a
    // loop around them; Exit does not.
    if (Cur().Kind == tkIdent &&
        !(Ahead().Kind == tkSymbol && (Ahead().Text == ":=" || Ahead().Text == "(" ||
                                       Ahead().Text == "[" || Ahead().Text == "."))) {
      if (Cur().Text == "break" || Cur().Text == "continue" || Cur().Text == "exit") {
        if (Cur().Text != "exit" && loops == 0)
          Fail(Cur().Spelling + " outside of a loop");
        TScriptNodePtr n = Node(Cur().Text == "break"      ? nkBreak
                                : Cur().Text == "continue" ? nkContinue
                                                           : nkExit,
                                at);
        Advance();
        return n;
      }
    }
    if (Cur().Kind != tkIdent)
      Fail("Statement expected but " + Found(Cur()) + " found");
    TScriptNodePtr target = Designator();
    if (IsSymbol(":=")) {
      Advance();
      TScriptNodePtr n = Node(nkAssign, at);
      n->Kids.push_back(std::move(target));
      n->Kids.push_back(Expression());
      return n;
    }
    // Catches x = 1 written for x := 1; otherwise the caller would only complain about a missing
    // ";".
    if (IsSymbol("="))
      Fail("':=' expected but '=' found");
    // Any designator standing alone ends up here, including a bare name such as Foo, which stays
    // an nkIdent under the call statement.
    TScriptNodePtr n = Node(nkCallStmt, at);
    n->Kids.push_back(std::move(target));
    return n;
  }

  TScriptNodePtr LoopBody() {
    // The count covers the body only and goes back afterwards, so a Break after the loop is
    // refused unless another loop surrounds it.
    ++loops;
    TScriptNodePtr body = Statement();
    --loops;
    return body;
  }

  // Reads one value or a lo..hi pair, for case branches and for sets such as [1, 3..5]. Expression
  // stops at ".." because it is no operator.
  TScriptNodePtr CaseLabel() {
    TScriptNodePtr lo = Expression();
    if (!IsSymbol(".."))
      return lo;
    TScriptNodePtr r = Node(nkRange, Cur());
    // An error about the range should point to its lower bound, not to the dots.
    r->Line = lo->Line;
    r->Col = lo->Col;
    Advance();
    r->Kids.push_back(std::move(lo));
    r->Kids.push_back(Expression());
    return r;
  }

  // Kids are the selector, then the branches, then the else list if there is one. In a branch the
  // labels come first and the statement is last.
  TScriptNodePtr CaseStatement() {
    TScriptNodePtr n = Node(nkCase, Cur());
    Advance();
    n->Kids.push_back(Expression());
    ExpectKeyword("of");
    while (!IsKeyword("else") && !IsKeyword("end")) {
      TScriptNodePtr branch = Node(nkCaseBranch, Cur());
      branch->Kids.push_back(CaseLabel());
      while (IsSymbol(",")) {
        Advance();
        branch->Kids.push_back(CaseLabel());
      }
      Expect(":");
      branch->Kids.push_back(Statement());
      n->Kids.push_back(std::move(branch));
      // A ";" ends the branch, which decides who owns an "else": in "1: if a then b; else c" it
      // belongs to the case, without the ";" to the if. The last branch may omit it.
      if (IsSymbol(";"))
        Advance();
      else if (!IsKeyword("else") && !IsKeyword("end"))
        Expected("';'");
    }
    if (IsKeyword("else")) {
      Advance();
      TScriptNodePtr other = StatementList();
      // Marks the else list, which is a plain block, apart from the nkCaseBranch nodes before it.
      other->Op = 1;
      n->Kids.push_back(std::move(other));
    }
    ExpectKeyword("end");
    return n;
  }

  // ---- Expressions ------------------------------------------------------------------------
  static int RelOp(const TScriptToken& tok) {
    if (tok.Kind == tkKeyword && tok.Text == "in")
      return opIn;
    if (tok.Kind != tkSymbol)
      return -1;
    static const std::map<std::string, int> ops = {{"=", opEq}, {"<>", opNe}, {"<", opLt},
                                                   {">", opGt}, {"<=", opLe}, {">=", opGe}};
    const auto it = ops.find(tok.Text);
    return it == ops.end() ? -1 : it->second;
  }
  static int AddOp(const TScriptToken& tok) {
    if (tok.Kind == tkSymbol && tok.Text == "+")
      return opAdd;
    if (tok.Kind == tkSymbol && tok.Text == "-")
      return opSub;
    if (tok.Kind == tkKeyword && tok.Text == "or")
      return opOr;
    if (tok.Kind == tkKeyword && tok.Text == "xor")
      return opXor;
    return -1;
  }
  static int MulOp(const TScriptToken& tok) {
    if (tok.Kind == tkSymbol && tok.Text == "*")
      return opMul;
    if (tok.Kind == tkSymbol && tok.Text == "/")
      return opDivide;
    if (tok.Kind != tkKeyword)
      return -1;
    if (tok.Text == "div")
      return opDiv;
    if (tok.Text == "mod")
      return opMod;
    if (tok.Text == "and")
      return opAnd;
    if (tok.Text == "shl")
      return opShl;
    if (tok.Text == "shr")
      return opShr;
    return -1;
  }

  TScriptNodePtr Binary(int op, TScriptNodePtr l, TScriptNodePtr r, const TScriptToken& at) {
    TScriptNodePtr n = Node(nkBinary, at);
    n->Op = op;
    n->Kids.push_back(std::move(l));
    n->Kids.push_back(std::move(r));
    return n;
  }

  // Comparisons bind loosest and do not chain: for a < b < c this returns a < b and leaves the
  // second "<" to the caller, which refuses it. a = b and c compares a with (b and c).
  TScriptNodePtr Expression() {
    TDepth guard(*this);
    TScriptNodePtr l = Simple();
    const int op = RelOp(Cur());
    if (op < 0)
      return l;
    const TScriptToken at = Cur();
    Advance();
    return Binary(op, std::move(l), Simple(), at);
  }

  // Counts the levels a chain of operators adds, for as long as the chain is being read.
  struct TChain {
    TParser& P;
    int Levels = 0;
    explicit TChain(TParser& parser) : P(parser) {}
    // Levels goes up before the test, so the destructor gives back the right amount even when Fail
    // throws.
    void Add() {
      ++Levels;
      if (++P.depth > MaxNesting)
        P.Fail("Expression nested too deeply");
    }
    ~TChain() { P.depth -= Levels; }
  };

  // One level of left-associative operators: an operand, then any number of (operator operand).
  TScriptNodePtr LeftChain(TScriptNodePtr (TParser::*Operand)(),
                           int (*OperatorOf)(const TScriptToken&)) {
    // The levels stay counted while later operands are read, so brackets inside a long chain
    // cannot go past the limit.
    TChain chain(*this);
    TScriptNodePtr l = (this->*Operand)();
    for (int op = OperatorOf(Cur()); op >= 0; op = OperatorOf(Cur())) {
      chain.Add();
      const TScriptToken at = Cur();
      Advance();
      // The tree so far becomes the left child of the new node. 10 - 4 - 3 is built as (10 - 4) -
      // 3, which is 3; grouping to the right would give 9.
      l = Binary(op, std::move(l), (this->*Operand)(), at);
    }
    return l;
  }

  // Its operands are whole Terms, so 2 + 3 * 4 reads 3 * 4 as the right side of "+".
  TScriptNodePtr Simple() { return LeftChain(&TParser::Term, AddOp); }

  TScriptNodePtr Term() { return LeftChain(&TParser::Factor, MulOp); }

  TScriptNodePtr Factor() {
    TDepth guard(*this);
    const TScriptToken at = Cur();
    // A sign or "not" applies to the next factor alone: "not a and b" means (not a) and b. -2
    // stays an nkUnary over the literal 2.
    if (IsSymbol("-") || IsSymbol("+") || IsKeyword("not")) {
      TScriptNodePtr n = Node(nkUnary, at);
      n->Op = IsSymbol("-") ? opNeg : IsSymbol("+") ? opPlus : opNot;
      Advance();
      n->Kids.push_back(Factor());
      return n;
    }
    switch (Cur().Kind) {
    case tkInteger: {
      TScriptNodePtr n = Node(nkLiteral, at);
      n->Value = TScriptValue::Integer(Cur().Int);
      Advance();
      return n;
    }
    case tkReal: {
      TScriptNodePtr n = Node(nkLiteral, at);
      n->Value = TScriptValue::Float(Cur().Real);
      Advance();
      return n;
    }
    case tkString: {
      TScriptNodePtr n = Node(nkLiteral, at);
      // A literal of exactly one character is a Char; the empty one and longer ones are Strings.
      n->Value = Cur().Str.size() == 1 ? TScriptValue::Char(Cur().Str[0])
                                       : TScriptValue::String(Cur().Str);
      Advance();
      return n;
    }
    case tkIdent:
      return Designator();
    default:
      break;
    }
    if (IsSymbol("(")) {
      Advance();
      // Parentheses leave no node of their own; the shape of the tree already holds the grouping.
      TScriptNodePtr n = Expression();
      Expect(")");
      return n;
    }
    if (IsSymbol("[")) {
      // [] is accepted and gives a set node without Kids.
      TScriptNodePtr n = Node(nkSet, at);
      Advance();
      if (!IsSymbol("]")) {
        n->Kids.push_back(CaseLabel());
        while (IsSymbol(",")) {
          Advance();
          n->Kids.push_back(CaseLabel());
        }
      }
      Expect("]");
      return n;
    }
    if (IsSymbol("@") || IsSymbol("^"))
      Fail("Pointers are not part of the note-script language");
    Fail("Expression expected but " + Found(Cur()) + " found");
  }

  // Appends to the Kids already there. In a plain call the arguments start at Kids[0]; in a method
  // call the object is Kids[0] and they start at Kids[1].
  void Arguments(TScriptNode& call) {
    Expect("(");
    if (IsSymbol(")")) {
      Advance();
      return;
    }
    call.Kids.push_back(Expression());
    while (IsSymbol(",")) {
      Advance();
      call.Kids.push_back(Expression());
    }
    Expect(")");
  }

  // A name followed by calls, indexes and members: x, f(a), a[i], Output.Add(s), Output[0].
  TScriptNodePtr Designator() {
    TChain chain(*this);
    const TScriptToken name = ExpectIdent();
    TScriptNodePtr n;
    // f() becomes an nkCall and a bare f an nkIdent, so whether parentheses were written can still
    // be told from the tree.
    if (IsSymbol("(")) {
      n = Node(nkCall, name);
      n->Name = name.Text;
      n->Spelling = name.Spelling;
      Arguments(*n);
    } else {
      n = Node(nkIdent, name);
      n->Name = name.Text;
      n->Spelling = name.Spelling;
    }
    for (;;) {
      if (IsSymbol("[")) {
        const TScriptToken at = Cur();
        Advance();
        for (;;) {
          chain.Add();
          TScriptNodePtr idx = Node(nkIndex, at);
          // Each link wraps all that came before it, so the last link is the root. a[1, 2] gives
          // the same two nested nkIndex nodes as a[1][2].
          idx->Kids.push_back(std::move(n));
          idx->Kids.push_back(Expression());
          n = std::move(idx);
          if (!IsSymbol(","))
            break;
          Advance();
        }
        Expect("]");
      } else if (IsSymbol(".")) {
        chain.Add();
        Advance();
        const TScriptToken member = ExpectIdent();
        // The member's name has been consumed, so this looks at the token after it.
        TScriptNodePtr m = Node(IsSymbol("(") ? nkMethodCall : nkMember, member);
        m->Name = member.Text;
        m->Spelling = member.Spelling;
        m->Kids.push_back(std::move(n));
        if (m->Kind == nkMethodCall)
          Arguments(*m);
        n = std::move(m);
      } else {
        return n;
      }
    }
  }
};

} // namespace

// Builds a fresh parser for each call, as its cursor and counters are never reset. A syntax error
// leaves as an EScriptSyntax with line and column, and no partial program is returned.
TScriptProgram ParseScript(std::string_view utf8Source) {
  const std::u32string src = Utf8ToCodePoints(utf8Source);
  return TParser(ScriptTokens(src)).Run();
}
