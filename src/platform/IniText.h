// How a value is kept on its one line of a settings file: a value that holds a line break or
// another control character is escaped, so that no value can split the file or add lines to it.
#pragma once

#include <string>
#include <string_view>

// Marks a value written escaped. A value that does not begin with it is read as it stands, as
// every settings file written before values were escaped is.
inline constexpr std::string_view IniEscapeMark = "\\:";

// The value as its line holds it: as it is, unless it holds a character below a blank other than
// a tab, or begins with IniEscapeMark; then IniEscapeMark followed by the value with "\" written
// "\\", a line feed "\n", a carriage return "\r" and any other such character "\x" and two hex
// digits.
std::string IniLineValue(std::string_view Value);
// The value a line holds: IniLineValue undone for a value that begins with IniEscapeMark (a "\"
// that starts no escape stays as it is), anything else as it stands.
std::string IniValueOfLine(std::string_view Text);
// A section or key name on one line: every character below a blank (a tab too) made a blank.
std::string IniOneLineName(std::string_view Name);
