// Masonry strength to BS5628-1:2005 (Table 2 characteristic strengths, Table 4a partial factors,
// clause 32.2 bearing enhancement) from a masonry reference.
#include "design/BS5628.h"

#include "design/SheetNumbers.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"

#include <array>
#include <cstddef>

namespace {

// Small but above zero, so that a division by the strength still gives a finite result.
constexpr float kNoStrength = 0.000001f;

// Unit strengths in N/mm2, one for each column of the brick table. They must rise from left to
// right, because Lookup stops at the first column above the strength.
constexpr std::array<float, 11> kBrickColumns{5, 10, 15, 20, 30, 40, 50, 75, 100, 125, 150};
// Shared by the three block tables, so a change of column here affects all of them.
constexpr std::array<float, 9> kBlockColumns{2.9f, 3.6f, 5.2f, 7.3f, 10.4f, 17.5f, 22.5f, 30, 40};

// BS5628-1 Table 2a: bricks, mortar (i)..(iv).
constexpr std::array<std::array<float, 11>, 4> kBricks{{
    {2.5f, 4.0f, 5.3f, 6.4f, 8.3f, 10.0f, 11.6f, 15.2f, 18.3f, 21.2f, 23.9f},
    {2.5f, 3.8f, 4.8f, 5.6f, 7.1f, 8.4f, 9.5f, 12.0f, 14.2f, 16.1f, 17.9f},
    {2.5f, 3.4f, 4.3f, 5.0f, 6.3f, 7.4f, 8.4f, 10.5f, 12.3f, 14.0f, 15.4f},
    {2.2f, 2.8f, 3.6f, 4.1f, 5.1f, 6.1f, 7.1f, 9.0f, 10.5f, 11.6f, 12.7f},
}};

// BS5628-1 Table 2b/c: blocks with a height to least horizontal dimension ratio of 0.6.
constexpr std::array<std::array<float, 9>, 4> kBlocks06{{
    {1.4f, 1.7f, 2.5f, 3.4f, 4.4f, 6.3f, 7.5f, 9.5f, 11.2f},
    {1.4f, 1.7f, 2.5f, 3.2f, 4.2f, 5.5f, 6.5f, 7.9f, 9.3f},
    {1.4f, 1.7f, 2.5f, 3.2f, 4.1f, 5.1f, 6.0f, 7.2f, 8.2f},
    {1.4f, 1.7f, 2.2f, 2.8f, 3.5f, 4.6f, 5.3f, 6.2f, 7.1f},
}};

// BS5628-1 Table 2f: hollow blocks, ratio 2.0 to 4.0.
constexpr std::array<std::array<float, 9>, 4> kHollowBlocks{{
    {2.8f, 3.5f, 5.0f, 6.6f, 8.1f, 11.2f, 13.1f, 16.0f, 19.4f},
    {2.8f, 3.5f, 5.0f, 6.4f, 7.5f, 9.9f, 11.6f, 14.0f, 16.7f},
    {2.8f, 3.5f, 5.0f, 6.1f, 7.1f, 9.0f, 10.2f, 12.0f, 14.0f},
    {2.8f, 3.5f, 4.4f, 5.8f, 6.7f, 8.0f, 8.9f, 10.2f, 11.5f},
}};

// BS5628-1 Table 2d/2e: solid blocks, ratio 2.0 to 4.0.
constexpr std::array<std::array<float, 9>, 4> kSolidBlocks{{
    {2.8f, 3.5f, 5.0f, 6.8f, 8.8f, 12.5f, 15.0f, 18.7f, 22.1f},
    {2.8f, 3.5f, 5.0f, 6.4f, 8.4f, 11.1f, 13.0f, 15.9f, 18.7f},
    {2.8f, 3.5f, 5.0f, 6.4f, 8.2f, 10.1f, 12.0f, 14.5f, 16.8f},
    {2.8f, 3.5f, 4.4f, 5.6f, 7.0f, 9.1f, 10.5f, 12.5f, 14.5f},
}};

// Linear interpolation along one table row; at or above the last column the last value.
template <std::size_t N>
float Lookup(const std::array<float, N>& columns, const std::array<std::array<float, N>, 4>& table,
             int mortar, float strength) {
  // Written as a negated comparison so that not-a-number is refused too. Strengths below the first
  // column are not extrapolated: bricks of 4.9 give kNoStrength.
  if (mortar < 0 || mortar > 3 || !(strength >= columns[0])) {
    return kNoStrength;
  }
  const auto& row = table[static_cast<std::size_t>(mortar)];
  // Finds the first column above the strength and interpolates from the one before it. Bricks of 7
  // in mortar index 2 lie between columns 5 and 10: 2.5 + (7 - 5) / 5 x (3.4 - 2.5) = 2.86.
  for (std::size_t i = 1; i < N; ++i) {
    if (strength < columns[i]) {
      const float lo = columns[i - 1];
      const float hi = columns[i];
      return row[i - 1] + (strength - lo) / (hi - lo) * (row[i] - row[i - 1]);
    }
  }
  return row[N - 1];
}

} // namespace

float MasonryStrengthBricks(int mortar, float unitStrength) {
  return Lookup(kBrickColumns, kBricks, mortar, unitStrength);
}

float MasonryStrengthBlocks06(int mortar, float unitStrength) {
  return Lookup(kBlockColumns, kBlocks06, mortar, unitStrength);
}

float MasonryStrengthHollowBlocks(int mortar, float unitStrength) {
  return Lookup(kBlockColumns, kHollowBlocks, mortar, unitStrength);
}

float MasonryStrengthSolidBlocks(int mortar, float unitStrength) {
  return Lookup(kBlockColumns, kSolidBlocks, mortar, unitStrength);
}

// Reads digits by hand, so the result does not depend on the locale. Leading spaces are skipped
// and the first character that cannot continue the number ends it; a minus sign is such a
// character, so "-5" gives 0.
float MasonryRefNumber(const std::string& ref, int first, int count) {
  // A start beyond the end must be refused here, since substr would throw. A count that runs past
  // the end is harmless: substr cuts it short.
  if (first < 1 || count < 1 || static_cast<std::size_t>(first) > ref.size()) {
    return 0.0f;
  }
  const std::string field =
      ref.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
  // Either separator is a decimal point here: the unit strength was once written in the locale's
  // form, and reading "7,00" as grouped digits gave 700.
  double value = 0.0;
  // Zero while reading the whole part; after the separator, the divisor of the next digit. "7.25"
  // gives 7, then adds 2/10 and 5/100.
  double scale = 0.0;
  bool any = false;
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') {
    ++i;
  }
  for (; i < field.size(); ++i) {
    const char c = field[i];
    if (c >= '0' && c <= '9') {
      any = true;
      if (scale == 0.0) {
        value = value * 10.0 + (c - '0');
      } else {
        value += (c - '0') / scale;
        scale *= 10.0;
      }
    } else if ((c == '.' || c == ',') && scale == 0.0) {
      // A second separator no longer finds scale at zero and ends the number, so "1.2.3" reads as
      // 1.2.
      scale = 10.0;
    } else {
      break;
    }
  }
  return any ? static_cast<float>(value) : 0.0f;
}

std::string MasonryRefDotted(const std::string& ref) {
  std::string result = ref;
  // Indexes 6 to 9 are the unit strength's four characters, so "20000_7,00_000" becomes
  // "20000_7.00_000". A shorter reference is changed only as far as it reaches.
  for (std::size_t i = 6; i < result.size() && i < 10; ++i) {
    if (result[i] == ',') {
      result[i] = '.';
    }
  }
  return result;
}

namespace {

struct RefParts {
  int mortar = -1;
  int unitType = 0; // 0 brick, 1 hollow block, 2 solid block; -1 not a valid type
  float strength = 0.0f;
  float thickness = 0.0f;
  float ratio = 0.6f; // height / least horizontal dimension of 215 mm high units
};

// Reads the first two characters without a length test; the callers first make sure that the
// reference has more than 10.
RefParts PartsOf(const std::string& ref) {
  RefParts p;
  // A character outside '0' to '3' gives an index that Lookup answers with kNoStrength.
  p.mortar = ref[0] - '0';
  // Digits above '2' wrap round in threes, so '4' counts as 1, a hollow block.
  p.unitType = ref[1] < '0' ? -1 : (ref[1] - '0') % 3;
  p.strength = MasonryRefNumber(ref, 7, 4);
  p.thickness = MasonryRefNumber(ref, 12, 3);
  // A thickness of 0, as in a brick reference, would divide by zero and takes 0.6 instead. A 100
  // mm block gives 215 / 100 = 2.15 and a 140 mm block about 1.54.
  p.ratio = p.thickness > 0.0f ? 215.0f / p.thickness : 0.6f;
  return p;
}

void ReportUnknownMasonryType(const std::string& ref) {
  WarningMessage("Table2 MasonryStrength " + ref + " unknown masonry type");
}

bool IsBlock(const std::string& ref) {
  return ref.size() > 1 && ref[1] >= '1';
}

// BS5628-1 Table 4a: partial safety factor for materials by category of manufacturing and
// construction control.
float GammaM(const std::string& ref, const char** text) {
  // Needs at least five characters. Through text it also returns the factor as the sheet prints
  // it, a string literal that stays valid after the call.
  const char construction = ref[3];
  const char manufacturing = ref[4];
  if (construction == '0' && manufacturing == '1') {
    *text = "/3.1";
    return 3.1f;
  }
  if (construction == '1' && manufacturing == '0') {
    *text = "/2.8";
    return 2.8f;
  }
  if (construction == '1' && manufacturing == '1') {
    *text = "/2.5";
    return 2.5f;
  }
  *text = "/3.5";
  // Normal control in both, and any character other than '0' or '1', take this largest factor and
  // so the lowest design strength.
  return 3.5f;
}

// Clause 32.2.1: local bearing enhancement for bearing types 1 and 2.
float BearingEnhancement(const std::string& ref, const char** text) {
  if (ref[2] == '1') {
    *text = " x 1.25";
    return 1.25f;
  }
  if (ref[2] == '2') {
    *text = " x 1.5";
    return 1.5f;
  }
  *text = "";
  return 1.0f;
}

} // namespace

float MasonryCharStrength(const std::string& ref) {
  if (ref.size() <= 10) {
    return 0.0f;
  }
  const RefParts p = PartsOf(ref);
  if (p.unitType < 0) {
    // The warning appears on each call, so a design strength or sheet line worked out from such a
    // reference raises it as well.
    ReportUnknownMasonryType(ref);
    return 0.0001f;
  }
  if (p.unitType == 0) {
    return MasonryStrengthBricks(p.mortar, p.strength);
  }
  const float full = p.unitType == 1 ? MasonryStrengthHollowBlocks(p.mortar, p.strength)
                                     : MasonryStrengthSolidBlocks(p.mortar, p.strength);
  if (p.ratio >= 2.0f) {
    return full;
  }
  // A 140 mm hollow block of 7.3 N/mm2 in mortar index 2 has full 6.1, squat 3.2 and ratio 1.536,
  // which gives 3.2 + 0.936 / 1.4 x 2.9, about 5.14.
  const float squat = MasonryStrengthBlocks06(p.mortar, p.strength);
  if (p.ratio <= 0.6f) {
    return squat;
  }
  // BS5628-1 Table 2 note: between ratios 0.6 and 2.0 interpolate linearly.
  return squat + (p.ratio - 0.6f) / 1.4f * (full - squat);
}

float MasonryDesignStrength(const std::string& ref) {
  const float fk = MasonryCharStrength(ref);
  // The factors below read characters 3 to 5, so a short reference leaves here with the 0 that
  // MasonryCharStrength gave it.
  if (ref.size() < 11) {
    return fk;
  }
  const char* unused = nullptr;
  // Both helpers write their label without testing the pointer, so a place for it must be passed
  // even though it is not used here. DefaultMasonryRef gives 2.86 x 1 / 3.5, about 0.82.
  return fk * BearingEnhancement(ref, &unused) / GammaM(ref, &unused);
}

std::string MasonryDescription(const std::string& ref) {
  if (ref.size() <= 10) {
    return "";
  }
  const RefParts p = PartsOf(ref);
  const bool block = IsBlock(ref);
  std::string text;
  // Thickness and shape ratio are given only for blocks that state a thickness; a brick's text
  // starts at its strength.
  if (block && p.thickness > 0) {
    text += FloatStrFixed(p.thickness, 0, false) + "mm ";
  }
  text += FloatStrTrim(p.strength, 1, false) + "N/mm<2> ";
  switch (ref[1]) {
  case '0':
    text += "brick";
    break;
  case '1':
    text += "hollow block";
    break;
  case '2':
    text += "solid block";
    break;
  default:
    break;
  }
  if (block && p.thickness > 0) {
    // Ratios of exactly 0.6 and 2.0 are printed as numbers; only those outside that range get the
    // "<" or ">" form. A 100 mm block, at 2.15, reads "(SF>2.0)".
    if (p.ratio < 0.6f) {
      text += ScreenDecimals(" (SF<0.6)");
    } else if (p.ratio <= 2.0f) {
      text += " (SF=" + FloatStrTrim(p.ratio, 2, false) + ")";
    } else {
      text += ScreenDecimals(" (SF>2.0)");
    }
  }
  static const char* const kMortar[] = {"i", "ii", "iii", "iv"};
  text += ", class (";
  // The test keeps the index inside kMortar; a bad mortar character leaves the class brackets
  // empty.
  if (p.mortar >= 0 && p.mortar <= 3) {
    text += kMortar[p.mortar];
  }
  text += ") mortar, ";
  // A control character other than '0' or '1' adds no words, although GammaM still gives it a
  // factor.
  text += ref[3] == '1' ? "special const" : ref[3] == '0' ? "normal const" : "";
  text += ref[4] == '1' ? "/special mfr" : ref[4] == '0' ? "/normal mfr" : "";
  if (ref[2] == '1') {
    text += ", Class 1 bearing";
  } else if (ref[2] == '2') {
    text += ", Class 2 bearing";
  }
  return text;
}

// Works the design strength out again instead of calling MasonryDesignStrength, because the line
// also prints fk and the labels of the two factors.
std::string MasonryDesignStrengthLine(const std::string& ref) {
  if (ref.size() <= 10) {
    return "";
  }
  const RefParts p = PartsOf(ref);
  const char* enhancement = "";
  const char* gamma = "";
  const float fk = MasonryCharStrength(ref);
  const float design = fk * BearingEnhancement(ref, &enhancement) / GammaM(ref, &gamma);
  std::string table;
  if (IsBlock(ref) && p.thickness > 0) {
    const bool hollow = ref[1] == '1';
    // These limits must match those in MasonryCharStrength, so that the line cites the tables
    // actually read: one at either end, both where it interpolates. The leading "s" turns "Table"
    // into "Tables".
    if (p.ratio <= 0.6f) {
      table = " 2b/c)";
    } else if (p.ratio < 2.0f) {
      table = hollow ? "s 2c/2f)" : "s 2bc/2d)";
    } else {
      table = hollow ? " 2f)" : " 2d/2e)";
    }
  } else {
    // Bricks cite Table 2a; a block without a thickness cites Table 2 alone.
    table = std::string(" 2") + (ref[1] == '0' ? "a" : "") + ")";
  }
  // The bracket opened before "BS5628-1" is closed by the table text, so each value given to table
  // must end with ")".
  return "Local design strength (factored) = " + FloatStrTrim(fk, 3, false) +
         ScreenDecimals(std::string(enhancement) + gamma) + " = " +
         FloatStrFixed(design, 2, false) + "N/mm<2> <r>(BS5628-1:2005 Table" + table;
}
