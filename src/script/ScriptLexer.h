// Cuts note-script source into tokens, each with the line and column (both from 1) where it
// starts, so that every error can name its position.
#pragma once

#include "script/ScriptValue.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

enum TScriptTokenKind : std::uint8_t {
  tkEnd,
  tkIdent,
  tkKeyword,
  tkInteger,
  tkReal,
  tkString,
  tkSymbol
};

struct TScriptToken {
  TScriptTokenKind Kind = tkEnd;
  std::string Text;     // identifiers and keywords lower-cased; symbols as written
  std::string Spelling; // as written, for messages
  TScriptString Str;    // string literals
  std::int64_t Int = 0;
  double Real = 0;
  int Line = 1;
  int Col = 1;
};

// A fault in the source text, at a line and column.
class EScriptSyntax : public std::runtime_error {
public:
  EScriptSyntax(const std::string& msg, int line, int col)
      : std::runtime_error(msg), Line(line), Col(col) {}
  int Line;
  int Col;
};

// The tokens of the source, ending with one tkEnd. Throws EScriptSyntax for an unterminated
// string or comment, a character that belongs to no token, or a number too large.
std::vector<TScriptToken> ScriptTokens(const std::u32string& source);
