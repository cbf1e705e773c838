// The frame of the project file: version characters of this program's and the sibling steel
// product's files, the text form of the file's lines (Windows-1252, CR LF), and the escapes
// that keep free text from breaking the line structure.
#pragma once

#include "projects/ItemBase.h"

#include <filesystem>
#include <string>

// The version character this program writes first in a project file.
inline constexpr int CurrentFileVersion = 250;

// 'S' (this program), 'P' (the sibling steel product) or 0 for a code of neither.
char ProductLetterOfFileType(int code);
// "[KV4.53]" and so on; "[unknown]" for a code not listed.
std::string VersionTagOfFileType(int code);
// A code of the S or P family: the first character of a file the program opens.
bool IsProjectFileType(int code);

// The code point of a line's first character (0 for an empty line).
int FirstCharCode(const std::string& line);
// The line for a version character followed by text.
std::string VersionCharText(int code);

// File bytes (Windows-1252) to UTF-8 lines, split at CR LF, LF or CR; and back with CR LF after
// every line.
TStrings FileBytesToLines(const std::string& bytes);
std::string LinesToFileBytes(const TStrings& lines);
// Reads a whole file's lines; false when it cannot be read.
bool ReadFileLines(const std::filesystem::path& file, TStrings& lines);

// Free text inside a braced comment line: "{" and "}" become "(" and ")".
std::string CommentSafe(const std::string& text);
// A project field or note value: ";" is written as "¬" and read back.
std::string EscapeFieldValue(const std::string& text);
std::string UnescapeFieldValue(const std::string& text);
// Text lines of an item (quoted lines): ";" is written as "`", "`" as "¬" and "¬" as "¬¬", and
// read back.
std::string EscapeQuotedText(const std::string& text);
std::string UnescapeQuotedText(const std::string& text);
