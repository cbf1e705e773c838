// The check-and-convert step between reading a project file and queueing its lines.
#include "KVHLCheckProjectFile.h"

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

} // namespace

bool CheckProjectFile(TStrings& lines) {
  if (lines.empty() || lines[0].empty())
    return false;
  for (std::string& original : lines) {
    const auto lead = original.find_first_not_of(' ');
    std::string line = lead == std::string::npos ? std::string() : original.substr(lead);

    // 1. Comments. The values of project fields and notes are the user's text and keep their
    // braces: only their description may hold a comment.
    if (!line.starts_with("l/") && !line.starts_with("\"")) {
      std::size_t end = std::string::npos;
      if (line.size() >= 2 && (line[0] == 'j' || line[0] == 'J') &&
          (line[1] == 't' || line[1] == 'T' || line[1] == 'n' || line[1] == 'N'))
        end = line.find('=');
      const auto open = line.find('{');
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
    if (line.starts_with("a ")) {
      if (line.find("project started") != std::string::npos)
        line = "à=" + ValueAfterEquals(line);
      else if (line.find("last saved") != std::string::npos)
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
    original = line;
  }
  lines.erase(
      std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); }),
      lines.end());
  return true;
}
