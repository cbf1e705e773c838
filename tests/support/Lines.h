// The lines of a sheet, a page or a saved file as the tests read them: all of them as one text,
// and whether any of them holds a text.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace kvtest {

// The lines as one text, each ended by "\n".
inline std::string Joined(const std::vector<std::string>& Lines) {
  std::string all;
  for (const std::string& l : Lines)
    all += l + "\n";
  return all;
}

// Whether any of the lines holds Text.
inline bool Holds(const std::vector<std::string>& Lines, const std::string& Text) {
  return std::any_of(Lines.begin(), Lines.end(),
                     [&](const std::string& l) { return l.find(Text) != std::string::npos; });
}

} // namespace kvtest
