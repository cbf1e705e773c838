// The one place where file bytes in Windows-1252 (the code page of project, QA and data files)
// become UTF-8 text and back. Every file reader and writer goes through here.
#pragma once

#include <string>
#include <string_view>

// Bytes in Windows-1252 to UTF-8. The five byte values that code page leaves undefined are kept as
// the control characters of the same number, so no byte is ever lost.
std::string Win1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes. A character that has no Windows-1252 form becomes "?"; so does a
// malformed UTF-8 sequence.
std::string Utf8ToWin1252(std::string_view text);

// The Unicode code point of one Windows-1252 byte, and the byte of a code point (0 when the code
// point has no Windows-1252 form; code point 0 itself maps to byte 0).
char32_t Win1252ToCodePoint(unsigned char byte);
bool CodePointToWin1252(char32_t code, unsigned char& byte);

// UTF-8 to code points and back, for routines that work on characters rather than bytes.
std::u32string Utf8ToCodePoints(std::string_view text);
// The number of code points Utf8ToCodePoints makes of text (a malformed sequence counts as the
// one replacement character it becomes).
std::size_t CodePointCount(std::string_view text);
// Whether every byte of text is below 0x80: such a text is its own code points, one a byte, so
// routines that look only for ASCII characters may work on its bytes.
bool IsAsciiText(std::string_view text);
std::string CodePointsToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t code);
