// The numbers of a calculation sheet's lines as a locale writes them, for the tests that hold the
// sheets made under one locale against those made under another: where the numbers of a line
// stand, which of them are no numbers (clause references of a standard, designations), a line in
// C's number form, and a sheet that holds two decimal separators.
#pragma once

#include "foundation/StrUtils.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kvtest {

inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// One number of a sheet line: digits with the marks that stand between two digits (".", the
// locale's decimal separator and its grouping mark); Ref set when it is no number but a reference
// or a designation that every locale writes alike: a clause of a standard ("§2.9", "§2.9,2.10",
// "[2.11.6]"), a bolt's property class ("M12 4.6 bolts") or a part of a masonry reference
// ("20000_4.00_000").
struct TNumberRun {
  std::size_t At = 0, Len = 0;
  bool Ref = false;
};

inline std::vector<TNumberRun> NumberRuns(const std::string& Line, const std::string& Decimal,
                                          const std::string& Group) {
  std::vector<TNumberRun> runs;
  const auto markAt = [&](std::size_t at) -> std::size_t {
    for (const std::string& m : {std::string("."), Decimal, Group})
      if (!m.empty() && Line.compare(at, m.size(), m) == 0 && at + m.size() < Line.size() &&
          IsDigit(Line[at + m.size()]))
        return m.size();
    return 0;
  };
  for (std::size_t i = 0; i < Line.size();) {
    if (!IsDigit(Line[i])) {
      ++i;
      continue;
    }
    TNumberRun run{i, 0, false};
    std::size_t j = i;
    while (j < Line.size()) {
      if (IsDigit(Line[j]))
        ++j;
      else if (const std::size_t m = j > i ? markAt(j) : 0)
        j += m;
      else
        break;
    }
    run.Len = j - i;
    const std::string text = Line.substr(i, run.Len);
    const std::size_t dots = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
    const bool afterSection = i >= 2 && Line.compare(i - 2, 2, "§") == 0; // "§" is two bytes
    const bool bracketed =
        i > 0 && j < Line.size() &&
        ((Line[i - 1] == '[' && Line[j] == ']') || (Line[i - 1] == '(' && Line[j] == ')'));
    const bool boltClass = Line.compare(j, 6, " bolts") == 0 && i >= 2 && Line[i - 1] == ' ';
    const bool masonryRef = (i > 0 && Line[i - 1] == '_') || (j < Line.size() && Line[j] == '_');
    run.Ref = afterSection || (bracketed && dots >= 2) || boltClass || masonryRef;
    runs.push_back(run);
    i = j;
  }
  return runs;
}

// Whether a run of digits and "." reads as a whole number grouped in thousands by "."
// ("1.000", "12.500"), the part after a decimal separator left off.
inline bool GroupedByDots(const std::string& Run) {
  const std::size_t first = Run.find('.');
  if (first == 0 || first == std::string::npos || first > 3 || Run[0] == '0')
    return false;
  for (std::size_t at = first; at < Run.size(); at += 4)
    if (Run[at] != '.' || at + 4 > Run.size() || !IsDigit(Run[at + 1]) || !IsDigit(Run[at + 2]) ||
        !IsDigit(Run[at + 3]))
      return false;
  return true;
}

// A sheet line with its numbers in C's form: the locale's grouping marks taken out and its
// decimal separator made "."; references and designations are left as they stand.
inline std::string AsUnderC(const std::string& Line, const std::string& Decimal,
                            const std::string& Group) {
  if (IsCodeRef(Line))
    return Line; // a tab-stop line: its "," separate stops, not decimals
  std::string out;
  std::size_t done = 0;
  for (const TNumberRun& run : NumberRuns(Line, Decimal, Group)) {
    out += Line.substr(done, run.At - done);
    std::string number = Line.substr(run.At, run.Len);
    if (!run.Ref) {
      if (!Group.empty())
        number = ReplaceAllStr(Group, "", number);
      if (Decimal != ".")
        number = ReplaceAllStr(Decimal, ".", number);
    }
    out += number;
    done = run.At + run.Len;
  }
  return out + Line.substr(done);
}

// The first line of a sheet that holds a number with "." as its decimal point while some line of
// the sheet holds a number with the locale's own decimal separator; "" when there is none. A "."
// that can be the locale's grouping ("12.500" under de_DE) is taken as grouping.
inline std::string PointBesideComma(const std::vector<std::string>& Sheet,
                                    const std::string& Decimal, const std::string& Group) {
  if (Decimal == ".")
    return "";
  std::string point;
  bool comma = false;
  for (const std::string& line : Sheet) {
    if (IsCodeRef(line))
      continue;
    for (const TNumberRun& run : NumberRuns(line, Decimal, Group)) {
      if (run.Ref)
        continue;
      const std::string number = line.substr(run.At, run.Len);
      const std::size_t decimal = number.find(Decimal);
      comma = comma || decimal != std::string::npos;
      const std::string whole = number.substr(0, decimal);
      if (point.empty() && whole.find('.') != std::string::npos &&
          !(Group == "." && GroupedByDots(whole)))
        point = line;
    }
  }
  return comma ? point : "";
}

} // namespace kvtest
