// Steel section classes, designation texts, plate sizes and steel design strength.
#include "projects/SteelFuncs.h"

#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string_view>

std::string SectionClassLetters;

namespace {

// One section class, looked up by its letter. A \r inside a name breaks it over two lines.
struct ClassRow {
  char letter;
  const char* abbrev;
  const char* ukAbbrev; // nullptr when the UK-designation naming does not change it
  const char* name;
};

// The letters are unique, and I, K, L, M, O, Q and X are not used. Keep the 19 in step with the
// rows: too few rows would leave entries with null texts.
constexpr std::array<ClassRow, 19> kClasses = {{
    {'A', "BSB", nullptr, "British Standard Beam"},
    {'B', "UB", "UKB", "Universal Beam"},
    {'C', "UC", "UKC", "Universal Column"},
    {'D', "IPN", nullptr, "Euronorm section"},
    {'E', "IPE", nullptr, "Euronorm beam"},
    {'F', "SFB", nullptr, "Slimflor fabricated beam"},
    {'G', "ASB", nullptr, "Asymmetric beam"},
    {'H', "HE", nullptr, "Euronorm wide flange beam"},
    {'J', "RSJ", nullptr, "Rolled steel joist"},
    {'N', "CH", nullptr, "Taper flange channel"},
    {'P', "PFC", "UKPFC", "Parallel flange channel"},
    {'R', "RHS", nullptr, "Hot-finished rectangular hollow section"},
    {'S', "SHS", nullptr, "Hot-finished square hollow section"},
    {'T', "CHS", nullptr, "Hot-finished circular hollow section"},
    {'U', "CF RHS", nullptr, "Cold-formed rectangular\rhollow section (Hybox\u00AE 355)"},
    {'V', "CF SHS", nullptr, "Cold-formed square\rhollow section (Hybox\u00AE 355)"},
    {'W', "CF CHS", nullptr, "Cold-formed circular\rhollow section (Hybox\u00AE 355)"},
    {'Y', "RHS*", nullptr, "Hot-finished rectangular hollow\rsection bent about minor axis"},
    {'Z', "CF RHS*", nullptr,
     "Cold-formed rectangular hollow\rsection bent about minor axis (Hybox\u00AE 355)"},
}};

// The row lives in the constant table, so the pointer stays valid; callers must handle nullptr for
// an unknown letter.
const ClassRow* FindClass(char letter) {
  for (const auto& row : kClasses) {
    if (row.letter == letter) {
      return &row;
    }
  }
  return nullptr;
}

// Keeps the order of the remaining letters. The test is a plain function pointer, so a lambda
// passed here cannot capture anything.
void KeepLettersIf(std::string& letters, bool keep(char)) {
  std::erase_if(letters, [keep](char c) { return !keep(c); });
}

} // namespace

const char* StlGradeName(TStlGrade grade) {
  return grade == S275 ? "S275" : "S355";
}

// With advanceNames 'B' gives "UKB", while 'H' stays "HE" because its row has no UK form. An
// unknown letter such as 'K' gives "?K".
std::string SectionClassAbbrev(char letter, bool advanceNames) {
  const ClassRow* row = FindClass(letter);
  if (row == nullptr) {
    return std::string("?") + letter;
  }
  return advanceNames && row->ukAbbrev != nullptr ? row->ukAbbrev : row->abbrev;
}

// Reads the setting on every call, so a change to it shows in the next text.
std::string SectionClassAbbrev(char letter) {
  return SectionClassAbbrev(letter, SettingFlag(cvAdvanceSections));
}

std::string SectionClassName(char letter) {
  const ClassRow* row = FindClass(letter);
  return row == nullptr ? std::string("?") + letter : row->name;
}

// Only the first three characters count: "UB 305x165x40" is cut to "UB " and trimmed to "UB",
// giving 'B'. This does not reverse SectionClassAbbrev throughout: "RHS*" gives 'R', and
// cold-formed classes are known by RHC, SHC, CHC and RHD. No match gives '\0'.
char SectionClassOfAbbrev(const std::string& designation) {
  const std::string upper = UpperAscii(designation);
  // Tested on its own because its first three letters, "UKP", are not among the heads below.
  if (upper.starts_with("UKPFC")) {
    return 'P';
  }
  std::string head = upper.substr(0, 3);
  const auto first = head.find_first_not_of(' ');
  const auto last = head.find_last_not_of(' ');
  head = first == std::string::npos ? std::string() : head.substr(first, last - first + 1);
  struct Pair {
    const char* text;
    char letter;
  };
  static constexpr Pair kHeads[] = {
      {"BSB", 'A'}, {"UB", 'B'},  {"UKB", 'B'}, {"UC", 'C'},  {"UKC", 'C'}, {"IPN", 'D'},
      {"IPE", 'E'}, {"SFB", 'F'}, {"ASB", 'G'}, {"HE", 'H'},  {"RSJ", 'J'}, {"CH", 'N'},
      {"PFC", 'P'}, {"RHS", 'R'}, {"SHS", 'S'}, {"CHS", 'T'}, {"RHY", 'Y'}, {"RHZ", 'Y'},
      {"RHC", 'U'}, {"SHC", 'V'}, {"CHC", 'W'}, {"RHD", 'Z'},
  };
  for (const auto& pair : kHeads) {
    if (head == pair.text) {
      return pair.letter;
    }
  }
  return '\0';
}

std::string SpacedSectionName(const std::string& designation) {
  std::string text = ReplaceAllStr("x", " x ", designation);
  // Needed for text that was already spaced: "305 x 165" first gets double blanks around the x,
  // which are reduced until none is left.
  while (text.find("  ") != std::string::npos) {
    text = ReplaceAllStr("  ", " ", text);
  }
  return text;
}

std::string CompactSectionName(const std::string& designation) {
  return ReplaceAllStr(" x ", "x", designation);
}

// Multiples of 25 stay as they are, even above 230, so 275 remains 275. Others go up to the next
// step: 210 gives 225, 231 gives 250 and 260 gives 300.
int RoundUpPlateDim(int a) {
  if (a % 25 == 0) {
    return a;
  }
  const int step = a >= 230 ? 50 : 25;
  return (a / step + 1) * step;
}

// Picks the smallest standard thickness not below x: 12 gives 15. Above 50 it rounds up to a whole
// number, so 52.3 gives 53.
float StdPlateThickness(float x) {
  static constexpr float kStandard[] = {5, 6, 8, 10, 15, 20, 25, 30, 40, 50};
  for (float t : kStandard) {
    if (t >= x) {
      return t;
    }
  }
  return std::ceil(x);
}

int SteelFy(TStlGrade grade, float thickness) {
  // Yield strengths of BS EN 10025-2 by nominal thickness (bounds inclusive).
  static constexpr float kUpTo[] = {16, 40, 63, 80, 100};
  // One more value than kUpTo has bounds; the last is for anything thicker than 100.
  static constexpr int kS275[] = {275, 265, 255, 245, 235, 225};
  static constexpr int kS355[] = {355, 345, 335, 325, 315, 295};
  // Checked first because the final choice would treat any grade other than S275 as S355.
  if (grade != S275 && grade != S355) {
    throw std::logic_error("SteelFy unknown grade");
  }
  std::size_t band = 0;
  // Thickness 16 stays in the first band and 16.5 moves to the second (265 for S275). The negated
  // test sends a NaN to the last band, which has the lowest strength.
  while (band < std::size(kUpTo) && !(thickness <= kUpTo[band])) {
    ++band;
  }
  return grade == S275 ? kS275[band] : kS355[band];
}

void RemoveSpecialSectionTypes(std::string& letters) {
  KeepLettersIf(letters, [](char c) { return c != 'F' && c != 'G' && c != 'Y' && c != 'Z'; });
}

// F and G are dropped too, although the table calls both of them beams.
void KeepIHSectionTypes(std::string& letters) {
  KeepLettersIf(letters, [](char c) {
    return std::string_view("ABCDEHJ").find(c) != std::string_view::npos;
  });
}
