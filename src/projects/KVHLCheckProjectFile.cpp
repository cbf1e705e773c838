// The check-and-convert step between reading a project file and queueing its lines.
#include "KVHLCheckProjectFile.h"

#include "platform/AsciiCase.h"
#include "projects/ProjectFile.h"

#include <algorithm>

namespace {

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// Everything after a line's first character (which may take several bytes).
std::string AfterFirstChar(const std::string& s) {
  if (s.empty())
    return {};
  std::size_t n = 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
    ++n;
  return s.substr(n);
}

std::string ValueAfterEquals(const std::string& s) {
  const auto eq = s.find('=');
  if (eq == std::string::npos)
    return {};
  const auto b = s.find_first_not_of(' ', eq + 1);
  return b == std::string::npos ? std::string() : s.substr(b);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the key of a line of the user's own text ends: its value (after the first "=") is that
// text, and so is all that follows the two key letters of an older note line without "=".
// npos for any other line.
std::size_t FreeTextStart(const std::string& line) {
  if (line.size() < 2)
    return std::string::npos;
  const char a = LowerAscii(line[0]);
  const char b = LowerAscii(line[1]);
  const std::size_t eq = line.find('=');
  if ((a == 'b' || a == 't' || a == 's') && (b == '(' || b == ')'))
    return 2;
  // Project fields and notes, locations (also under the older key), notes of a beam's design,
  // the source file of a text page, a column's or post's location and notes, an OLE page's
  // description.
  bool free = (a == 'j' && (b == 't' || b == 'n')) ||
              ((a == 'l' || a == 'b' || a == 'a' || a == 't' || a == 'x') && b == 'j') ||
              ((a == 'b' || a == 't' || a == 'a') && b == '/') || (a == 'u' && b == 'f');
  // A column's or post's load name and additional-moment description: "aln", "tln", "amj", "tmj".
  if ((a == 'a' || a == 't') && line.size() >= 3 &&
      ((b == 'l' && LowerAscii(line[2]) == 'n') || (b == 'm' && LowerAscii(line[2]) == 'j')))
    free = true;
  // A load's name: "ld" + its number + "de".
  if (a == 'l' && b == 'd') {
    std::size_t i = 2;
    while (i < line.size() && IsDigit(line[i]))
      ++i;
    free = i > 2 && i + 1 < line.size() && LowerAscii(line[i]) == 'd' &&
           LowerAscii(line[i + 1]) == 'e';
  }
  // A bearing's notes and its additional load's name: "bb1/", "tb2+ [add desc]".
  if ((a == 'b' || a == 't') && b == 'b' && line.size() >= 4 && IsDigit(line[2]))
    free = line[3] == '/' ||
           (line[3] == '+' && (line.size() == 4 || line[4] == ' ' || line[4] == '['));
  return free ? eq : std::string::npos;
}

} // namespace

bool CheckProjectFile(TStrings& lines) {
  if (lines.empty() || lines[0].empty())
    return false;
  for (std::string& line : lines)
    CheckProjectLine(line);
  lines.erase(
      std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); }),
      lines.end());
  return true;
}

namespace {

// The check of a line that starts with no blank and no "#".
void NormaliseLine(std::string& line) {
  // 1. Comments. In a line of the user's own text (a note, a location, a load or field name,
  // a file name) only the key and its description may hold one: braces after it are the
  // user's.
  if (!line.starts_with("l/") && !line.starts_with("\"")) {
    const auto open = line.find('{');
    // (A line without a brace needs no look at its key.)
    const std::size_t end = open == std::string::npos ? open : FreeTextStart(line);
    if (open != std::string::npos && open < end) {
      const auto close = line.find('}', open);
      if (close != std::string::npos && close < end)
        line.erase(open, close - open + 1);
    }
  }
  // 2. Old header lines name this program or the sibling steel product.
  if ((line.starts_with("o") || line.starts_with("?"))) {
    const std::string rest = AfterFirstChar(line);
    if (rest.find("project file") != std::string::npos) {
      if (rest.find("Korvantis") != std::string::npos)
        line = VersionCharText(23) + rest;
      else if (rest.find("Halvoran") != std::string::npos)
        line = VersionCharText(24) + rest;
    }
  }
  // 3. Old project dates.
  if (const auto date = HeaderDateOfOlderLine(line)) {
    if (*date == THeaderDate::Started)
      line = HeaderDateKey(THeaderDate::Started) + "=" + ValueAfterEquals(line);
    else
      line.clear();
  }
  // 4 and 5. Keys in lower case; two old keys renamed.
  if (line.size() >= 2 && line[0] != '"') {
    if (IsUpper(line[0]))
      line[0] = static_cast<char>(line[0] - 'A' + 'a');
    if (IsUpper(line[1]))
      line[1] = static_cast<char>(line[1] - 'A' + 'a');
    if (line.starts_with("bj"))
      line.replace(0, 2, "lj");
    else if (line.starts_with("sp"))
      line.replace(0, 2, "l:");
  }
}

} // namespace

// The line is changed where it stands: a file of a million lines makes no copies of them.
void CheckProjectLine(std::string& line) {
  // A NUL byte (a damaged file, told as such when it is opened) is read as the blank the line is
  // saved with: a value it began would otherwise go to the file led by a blank, which is no part
  // of a value when the file is read again, and so change from one save to the next.
  std::replace(line.begin(), line.end(), '\0', ' ');
  line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
  // A line the queue defers to its end is marked by the "#"s it starts with, which the queue takes
  // off: the line after them is checked as it will be read, so that its save, written without
  // them, reads back as the same line.
  const std::size_t marks = std::min(line.find_first_not_of('#'), line.size());
  if (marks == 0) {
    NormaliseLine(line);
    return;
  }
  std::string deferred = line.substr(marks);
  deferred.erase(0, std::min(deferred.find_first_not_of(' '), deferred.size()));
  NormaliseLine(deferred);
  line = deferred.empty() ? std::string() : line.substr(0, marks) + deferred;
}
