// The tree a note script is parsed into: statements and expressions as nodes, each with the line
// and column where it starts, and the script's routines.
#pragma once

#include "script/ScriptValue.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

enum TScriptNodeKind : std::uint8_t {
  // Expressions.
  nkLiteral,    // Value
  nkIdent,      // Name
  nkCall,       // Name (Kids: arguments)
  nkUnary,      // Op (Kids[0])
  nkBinary,     // Op (Kids[0], Kids[1])
  nkIndex,      // Kids[0][Kids[1]]
  nkMember,     // Kids[0].Name
  nkMethodCall, // Kids[0].Name(Kids[1..])
  nkSet,        // [Kids], a kid may be an nkRange
  nkRange,      // Kids[0]..Kids[1]
  // Statements.
  nkEmpty,
  nkBlock,      // Kids
  nkAssign,     // Kids[0] := Kids[1]
  nkCallStmt,   // Kids[0] is a call
  nkIf,         // Kids: condition, then [, else]
  nkCase,       // Kids: selector, nkCaseBranch..., [nkBlock with Op 1: the else part]
  nkCaseBranch, // Kids: labels (expressions or nkRange)..., then the statement last
  nkFor,        // Name := Kids[0] to (Op 1) / downto (Op -1) Kids[1] do Kids[2]
  nkWhile,      // Kids: condition, body
  nkRepeat,     // Kids: body block, condition
  nkTryExcept,  // Kids: body block, handler block
  nkTryFinally, // Kids: body block, final block
  nkRaise,      // [Kids[0]: the message]
  nkBreak,
  nkContinue,
  nkExit,
  nkVarDecl,  // Name : Type [= Kids[0]]
  nkConstDecl // Name [: Type] = Kids[0]
};

// Operators (Op of nkUnary and nkBinary).
enum TScriptOp : std::uint8_t {
  opAdd,
  opSub,
  opMul,
  opDivide,
  opDiv,
  opMod,
  opAnd,
  opOr,
  opXor,
  opShl,
  opShr,
  opEq,
  opNe,
  opLt,
  opGt,
  opLe,
  opGe,
  opIn,
  opNeg,
  opNot,
  opPlus
};

struct TScriptNode;
using TScriptNodePtr = std::unique_ptr<TScriptNode>;

struct TScriptNode {
  TScriptNodeKind Kind = nkEmpty;
  int Line = 1;
  int Col = 1;
  int Op = 0;
  std::string Name;     // lower-cased
  std::string Spelling; // as written
  TScriptValue Value;
  TScriptDeclType Type;
  bool HasType = false;
  std::vector<TScriptNodePtr> Kids;
};

struct TScriptParam {
  std::string Name;
  std::string Spelling;
  TScriptDeclType Type;
  bool ByVar = false;
  bool IsConst = false;
};

struct TScriptRoutine {
  std::string Name;
  std::string Spelling;
  bool IsFunction = false;
  TScriptDeclType Result;
  std::vector<TScriptParam> Params;
  std::vector<TScriptNodePtr> Decls; // nkVarDecl and nkConstDecl, run on entry
  TScriptNodePtr Body;
  int Line = 1;
  int Col = 1;
};

struct TScriptProgram {
  // Declarations and statements of the main part, run in order.
  std::vector<TScriptNodePtr> Main;
  std::map<std::string, std::unique_ptr<TScriptRoutine>> Routines;
};
