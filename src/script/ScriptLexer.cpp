// The note-script tokenizer: Pascal-style identifiers, keywords, numbers ($hex, reals with an
// exponent), quoted strings with '' and #nn character codes, comments //, { } and (* *).
#include "script/ScriptLexer.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Cuts a script, given as UTF-32 characters, into a flat list of tokens. One cursor moves forward
// through the text: Run skips blanks and comments, notes the position, and lets the first
// character decide which helper reads the token. Characters are consumed through Next, which keeps
// line and column in step with the cursor. Malformed input throws EScriptSyntax with a position,
// so a caller gets either the whole list or none.
constexpr std::array Keywords = {
    "and", "array",  "begin",     "case",    "const",    "div",    "do",  "downto", "else",
    "end", "except", "finally",   "for",     "function", "if",     "in",  "mod",    "not",
    "of",  "or",     "procedure", "program", "raise",    "repeat", "shl", "shr",    "then",
    "to",  "try",    "until",     "uses",    "var",      "while",  "xor"};

// The match is exact, so the word must already be in lower case. Words not listed, such as "true",
// become identifiers.
bool IsKeyword(const std::string& s) {
  for (const char* k : Keywords)
    if (s == k)
      return true;
  return false;
}

bool IsIdentStart(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool IsHex(char32_t c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that passed IsHex; anything else would fall through to the last line and
// give a meaningless number.
int HexValue(char32_t c) {
  if (IsDigit(c))
    return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f')
    return static_cast<int>(c - 'a' + 10);
  return static_cast<int>(c - 'A' + 10);
}

class TLexer {
public:
  explicit TLexer(const std::u32string& src) : s(src) {}

  std::vector<TScriptToken> Run() {
    std::vector<TScriptToken> out;
    for (;;) {
      SkipSpaceAndComments();
      TScriptToken t;
      t.Line = line;
      t.Col = col;
      // The list ends with a token that carries only the end position; an empty source gives just
      // that one.
      if (pos >= s.size()) {
        out.push_back(t);
        return out;
      }
      const char32_t c = s[pos];
      if (IsIdentStart(c)) {
        std::string word;
        while (pos < s.size() && (IsIdentStart(s[pos]) || IsDigit(s[pos])))
          word += static_cast<char>(Next());
        t.Spelling = word;
        t.Text = LowerAscii(word);
        t.Kind = IsKeyword(t.Text) ? tkKeyword : tkIdent;
      } else if (IsDigit(c) || (c == '$' && pos + 1 < s.size() && IsHex(s[pos + 1]))) {
        // A '$' without a hex digit after it does not come here but goes on to Symbol, which
        // refuses it.
        Number(t);
      } else if (c == '\'' || c == '#') {
        StringLiteral(t);
      } else {
        Symbol(t);
      }
      out.push_back(std::move(t));
    }
  }

private:
  const std::u32string& s;
  std::size_t pos = 0;
  int line = 1;
  int col = 1;

  // Looking past the end gives 0, which a real zero character would give too, so the scanning
  // loops also test pos.
  char32_t Peek(std::size_t ahead = 0) const {
    return pos + ahead < s.size() ? s[pos + ahead] : U'\0';
  }
  // Does no bounds check: the caller must know that a character is left. A tab counts as one
  // column.
  char32_t Next() {
    const char32_t c = s[pos++];
    if (c == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
    return c;
  }

  [[noreturn]] void Fail(const std::string& msg, int l, int c) { throw EScriptSyntax(msg, l, c); }

  void SkipSpaceAndComments() {
    while (pos < s.size()) {
      const char32_t c = s[pos];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xFEFF) {
        Next();
      } else if (c == '/' && Peek(1) == '/') {
        while (pos < s.size() && s[pos] != '\n')
          Next();
      } else if (c == '{') {
        // Remembers where the comment opened, since an unterminated one leaves the cursor at the
        // end of the source. Braces do not nest: the first '}' closes.
        const int l = line, k = col;
        while (pos < s.size() && s[pos] != '}')
          Next();
        if (pos >= s.size())
          Fail("Unterminated comment", l, k);
        Next();
      } else if (c == '(' && Peek(1) == '*') {
        const int l = line, k = col;
        // Both opening characters go before the search starts, so that "(*)" is not taken as
        // already closed.
        Next();
        Next();
        while (pos < s.size() && !(s[pos] == '*' && Peek(1) == ')'))
          Next();
        if (pos >= s.size())
          Fail("Unterminated comment", l, k);
        Next();
        Next();
      } else {
        return;
      }
    }
  }

  void Number(TScriptToken& t) {
    std::string text;
    if (s[pos] == '$') {
      Next();
      std::uint64_t v = 0;
      while (pos < s.size() && IsHex(s[pos])) {
        // Tested before multiplying: the largest value let through, times 16 plus 15, is exactly
        // the largest signed 64-bit number, so the cast below cannot turn negative.
        if (v > (0x7FFFFFFFFFFFFFFFULL >> 4))
          Fail("Integer constant too large", t.Line, t.Col);
        v = v * 16 + static_cast<std::uint64_t>(HexValue(Next()));
      }
      t.Kind = tkInteger;
      t.Int = static_cast<std::int64_t>(v);
      t.Spelling = "$";
      return;
    }
    bool real = false;
    while (pos < s.size() && IsDigit(s[pos]))
      text += static_cast<char>(Next());
    // "1..5" is a range, not a real number.
    if (Peek() == '.' && IsDigit(Peek(1))) {
      real = true;
      text += static_cast<char>(Next());
      while (pos < s.size() && IsDigit(s[pos]))
        text += static_cast<char>(Next());
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      // Reached only when a digit follows the e or its sign; "2e" stays the integer 2 and the
      // identifier e.
      real = true;
      text += static_cast<char>(Next());
      if (Peek() == '+' || Peek() == '-')
        text += static_cast<char>(Next());
      while (pos < s.size() && IsDigit(s[pos]))
        text += static_cast<char>(Next());
    }
    t.Spelling = text;
    if (real) {
      t.Kind = tkReal;
      {
        const TScriptCNumbers c;
        t.Real = std::strtod(text.c_str(), nullptr);
      }
      // Overflow in strtod gives infinity, so 1e400 is refused, while a number too small, such as
      // 1e-400, is finite and passes.
      if (!std::isfinite(t.Real))
        Fail("Real constant too large: " + text, t.Line, t.Col);
      return;
    }
    t.Kind = tkInteger;
    std::int64_t v = 0;
    for (char d : text) {
      // Checks before multiplying, so v never overflows. At the last digit of 9223372036854775807
      // v equals the limit and passes; a final 8 lowers the limit by one and fails.
      if (v > (INT64_MAX - (d - '0')) / 10)
        Fail("Integer constant too large: " + text, t.Line, t.Col);
      v = v * 10 + (d - '0');
    }
    t.Int = v;
  }

  // 'it''s' #13#10 'next': quoted parts and character codes that touch make one literal.
  void StringLiteral(TScriptToken& t) {
    t.Kind = tkString;
    t.Spelling = "string";
    for (;;) {
      if (Peek() == '\'') {
        const int l = line, k = col;
        Next();
        for (;;) {
          if (pos >= s.size() || s[pos] == '\n')
            Fail("Unterminated string", l, k);
          const char32_t c = Next();
          if (c == '\'') {
            if (Peek() == '\'') {
              Next();
              t.Str += U'\'';
              continue;
            }
            break;
          }
          t.Str += c;
        }
      } else if (Peek() == '#') {
        const int l = line, k = col;
        Next();
        std::uint32_t v = 0;
        if (Peek() == '$' && IsHex(Peek(1))) {
          Next();
          // Stops once v passes the highest code point, so a long run of digits cannot wrap 32
          // bits back into range.
          while (pos < s.size() && IsHex(s[pos]) && v <= 0x10FFFF)
            v = v * 16 + static_cast<std::uint32_t>(HexValue(Next()));
        } else if (IsDigit(Peek())) {
          while (pos < s.size() && IsDigit(s[pos]) && v <= 0x10FFFF)
            v = v * 10 + static_cast<std::uint32_t>(Next() - '0');
        } else {
          Fail("Character code expected after '#'", l, k);
        }
        if (v > 0x10FFFF)
          Fail("Character code too large", l, k);
        t.Str += static_cast<char32_t>(v);
      } else {
        return;
      }
    }
  }

  void Symbol(TScriptToken& t) {
    t.Kind = tkSymbol;
    // Pairs are tried first; otherwise ":=" would come out as ':' and '='.
    static const char* const two[] = {":=", "<>", "<=", ">=", ".."};
    for (const char* op : two) {
      if (s[pos] == static_cast<char32_t>(op[0]) && Peek(1) == static_cast<char32_t>(op[1])) {
        Next();
        Next();
        t.Text = t.Spelling = op;
        return;
      }
    }
    const char32_t c = s[pos];
    static const std::u32string one = U"+-*/=<>()[],;:.^@";
    if (one.find(c) == std::u32string::npos) {
      // A character outside ASCII is shown by its number, so é reads as #233 in the message.
      std::string shown;
      if (c < 128 && c >= 32)
        shown = std::string(1, static_cast<char>(c));
      else
        shown = "#" + std::to_string(static_cast<std::uint32_t>(c));
      Fail("Illegal character in input: '" + shown + "'", line, col);
    }
    Next();
    t.Text = t.Spelling = std::string(1, static_cast<char>(c));
  }
};

} // namespace

std::vector<TScriptToken> ScriptTokens(const std::u32string& source) {
  return TLexer(source).Run();
}
