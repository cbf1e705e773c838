// Escaping of settings-file values that would not stay on one line.
#include "platform/IniText.h"

#include "platform/HexDigits.h"

namespace {

bool NeedsEscape(std::string_view Value) {
  // A plain value that begins with the mark is escaped as well; stored as it stands,
  // IniValueOfLine would take it for an escaped one and drop the mark.
  if (Value.starts_with(IniEscapeMark))
    return true;
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as below
  // 0x20 where char is signed.
  for (char c : Value)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
      return true;
  return false;
}

} // namespace

std::string IniLineValue(std::string_view Value) {
  if (!NeedsEscape(Value))
    return std::string(Value);
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out(IniEscapeMark);
  for (char c : Value) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 && c != '\t') {
      // Always two digits, as the reader expects: 0x1B gives 1 and 11, written "\x1B".
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string IniValueOfLine(std::string_view Text) {
  if (!Text.starts_with(IniEscapeMark))
    return std::string(Text);
  std::string out;
  const std::string_view body = Text.substr(IniEscapeMark.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    // The zero after the last character matches no escape, so a "\" at the very end is kept as it
    // is.
    const char next = i + 1 < body.size() ? body[i + 1] : '\0';
    if (c == '\\' && next == '\\') {
      out += '\\';
      ++i;
    } else if (c == '\\' && next == 'n') {
      out += '\n';
      ++i;
    } else if (c == '\\' && next == 'r') {
      out += '\r';
      ++i;
    } else if (c == '\\' && next == 'x' && i + 3 < body.size() && HexDigitValue(body[i + 2]) >= 0 &&
               HexDigitValue(body[i + 3]) >= 0) {
      // Both digits are known to be there: "1B" gives 1 * 16 + 11 = 27, while a cut-off "\x1"
      // stays as text.
      out += static_cast<char>(HexDigitValue(body[i + 2]) * 16 + HexDigitValue(body[i + 3]));
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

std::string IniOneLineName(std::string_view Name) {
  std::string out(Name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20)
      c = ' ';
  return out;
}
