// Letter case of ASCII letters only, for names and keys whose case the program ignores (file
// extensions, storage and registry names, script words): every other character, and each byte of
// a UTF-8 sequence, stays as it is, whatever the locale.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

constexpr char32_t LowerAscii(char32_t c) {
  return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
}

constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    c = LowerAscii(c);
  return r;
}

inline std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// a and b are the same text when ASCII letters are compared without their case.
inline bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}
