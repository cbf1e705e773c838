// Windows-1252 and UTF-8 conversions.
#include "foundation/Codepage.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80 to 0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 sequence at text[i], advancing i; answers U+FFFD for a malformed one.
char32_t DecodeOne(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) {
    return lead;
  }
  int extra = 0;
  char32_t code = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return 0xFFFD;
  }
  return code;
}

} // namespace

char32_t Win1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    return kHighControls[byte - 0x80];
  }
  return byte;
}

bool CodePointToWin1252(char32_t code, unsigned char& byte) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
    byte = static_cast<unsigned char>(code);
    return true;
  }
  for (std::size_t k = 0; k < kHighControls.size(); ++k) {
    if (kHighControls[k] == code) {
      byte = static_cast<unsigned char>(0x80 + k);
      return true;
    }
  }
  return false;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

namespace {

// The length of the run of ASCII bytes text begins with, read eight bytes at a time.
std::size_t AsciiPrefixLength(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & 0x8080808080808080ULL) != 0) {
      break;
    }
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
    ++i;
  }
  return i;
}

} // namespace

std::string Win1252ToUtf8(std::string_view bytes) {
  // Files are almost all ASCII, which is the same in both: runs of it are copied whole and only
  // the bytes from 0x80 up are converted one by one.
  const std::size_t n = bytes.size();
  std::size_t i = AsciiPrefixLength(bytes);
  if (i == n) {
    return std::string(bytes); // no larger than it must be: a short line stays in the string
  }
  std::string out;
  out.reserve(n + n / 8);
  out.append(bytes.data(), i);
  while (i < n) {
    AppendUtf8(out, Win1252ToCodePoint(static_cast<unsigned char>(bytes[i])));
    const std::size_t run = AsciiPrefixLength(bytes.substr(i + 1));
    out.append(bytes.data() + i + 1, run);
    i += 1 + run;
  }
  return out;
}

std::string Utf8ToWin1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char byte = '?';
    if (!CodePointToWin1252(DecodeOne(text, i), byte)) {
      byte = '?';
    }
    out += static_cast<char>(byte);
  }
  return out;
}

std::u32string Utf8ToCodePoints(std::string_view text) {
  if (IsAsciiText(text)) {
    return std::u32string(text.begin(), text.end());
  }
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    out += DecodeOne(text, i);
  }
  return out;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t i = AsciiPrefixLength(text);
  std::size_t count = i;
  for (; i < text.size(); ++count) {
    DecodeOne(text, i);
  }
  return count;
}

bool IsAsciiText(std::string_view text) {
  return AsciiPrefixLength(text) == text.size();
}

std::string CodePointsToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    AppendUtf8(out, c);
  }
  return out;
}
