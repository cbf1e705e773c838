/*
 * Checks the steel section and plate helpers by comparing their answers with fixed expected
 * values. Larger sets of inputs sit in tables that a loop walks, and the failure message names the
 * input. The tests share no data and can run in any order, provided that the one which switches
 * cvAdvanceSections on also switches it off again.
 */
#include "projects/SteelFuncs.h"

#include "foundation/Settings.h"

#include <gtest/gtest.h>

TEST(SectionClassOfAbbrev, ReadsTheFamilyFromTheStartOfADesignation) {
  struct Case {
    const char* text;
    char letter;
  };
  // The longer match has to win: "CH" gives N, but "CHS" gives T. Case does not matter, text after
  // the family is ignored, and a designation that starts with its size gives no letter.
  const Case cases[] = {
      {"ub 305x165x40", 'B'},
      {"UKB", 'B'},
      {"UKPFC 150x75x18", 'P'},
      {"PFC", 'P'},
      {"RHY", 'Y'},
      {"RHZ", 'Y'},
      {"UC", 'C'},
      {"UKC", 'C'},
      {"HE", 'H'},
      {"CH", 'N'},
      {"RHC", 'U'},
      {"RHD", 'Z'},
      {"CHS", 'T'},
      {"XYZ", '\0'},
      {"", '\0'},
      {"305x165x40 UB", '\0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SectionClassOfAbbrev(c.text), c.letter) << c.text;
  }
}

TEST(SectionClassAbbrev, GivesTheUkFormsOnlyForBeamsColumnsAndChannels) {
  EXPECT_EQ(SectionClassAbbrev('B', false), "UB");
  EXPECT_EQ(SectionClassAbbrev('B', true), "UKB");
  EXPECT_EQ(SectionClassAbbrev('C', true), "UKC");
  EXPECT_EQ(SectionClassAbbrev('P', true), "UKPFC");
  EXPECT_EQ(SectionClassAbbrev('R', true), "RHS");
  EXPECT_EQ(SectionClassAbbrev('Z', false), "CF RHS*");
  EXPECT_EQ(SectionClassAbbrev('X', false), "?X");
  EXPECT_EQ(SectionClassName('X'), "?X");
  SetSettingFlag(cvAdvanceSections, true);
  // Without the second argument, the form follows the setting just changed.
  EXPECT_EQ(SectionClassAbbrev('C'), "UKC");
  SetSettingFlag(cvAdvanceSections, false);
  EXPECT_EQ(SectionClassAbbrev('C'), "UC");
  EXPECT_EQ(SectionClassName('U'), "Cold-formed rectangular\rhollow section (Hybox\u00AE 355)");
  // Every letter the class-of-abbreviation reader answers has an abbreviation that reads back.
  for (char letter : std::string("ABCDEFGHJNPRST")) {
    EXPECT_EQ(SectionClassOfAbbrev(SectionClassAbbrev(letter, false)), letter) << letter;
    EXPECT_EQ(SectionClassOfAbbrev(SectionClassAbbrev(letter, true)), letter) << letter;
  }
}

TEST(SectionNames, SpacingAndCompactingAreInverse) {
  EXPECT_EQ(SpacedSectionName("305x165x40 UB"), "305 x 165 x 40 UB");
  EXPECT_EQ(SpacedSectionName("305 x 165x40  UB"), "305 x 165 x 40 UB");
  EXPECT_EQ(CompactSectionName("305 x 165 x 40 UB"), "305x165x40 UB");
  EXPECT_EQ(CompactSectionName(SpacedSectionName("168.3x6.3 CHS")), "168.3x6.3 CHS");
}

TEST(PlateSizes, RoundUpToStandardDimensionsAndThicknesses) {
  // Sizes go up to a multiple of 25 until 250; beyond it the step is wider, so 251 gives 300 and
  // not 275.
  const std::pair<int, int> dims[] = {{225, 225}, {226, 250}, {230, 250}, {250, 250},
                                      {251, 300}, {24, 25},   {0, 0},     {229, 250}};
  for (auto [in, out] : dims) {
    EXPECT_EQ(RoundUpPlateDim(in), out) << in;
  }
  // Zero gives the smallest plate, 5, whereas a zero dimension above stays 0.
  const std::pair<float, float> thick[] = {{7, 8}, {50, 50}, {50.2f, 51}, {0, 5}, {5.01f, 6}};
  for (auto [in, out] : thick) {
    EXPECT_EQ(StdPlateThickness(in), out) << in;
  }
}

TEST(SteelFy, StepsDownAtTheThicknessBoundsWhichAreInclusive) {
  struct Case {
    TStlGrade grade;
    float t;
    int fy;
  };
  // A bound belongs to the stronger band: S355 at 16 keeps 355, and 16.5 drops to 345.
  const Case cases[] = {
      {S355, 16, 355},  {S355, 16.5f, 345}, {S355, 40, 345},  {S355, 63, 335}, {S355, 80, 325},
      {S355, 100, 315}, {S355, 101, 295},   {S275, 16, 275},  {S275, 17, 265}, {S275, 63, 255},
      {S275, 64, 245},  {S275, 100, 235},   {S275, 140, 225},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SteelFy(c.grade, c.t), c.fy) << StlGradeName(c.grade) << " " << c.t;
  }
  // A value outside the grades throws instead of returning some strength.
  EXPECT_THROW(SteelFy(static_cast<TStlGrade>(7), 10), std::logic_error);
}

TEST(SectionTypeFilters, DropSpecialFamiliesOrKeepIAndHSections) {
  std::string letters = "ABCDEFGHJNPRSTYZ";
  RemoveSpecialSectionTypes(letters);
  EXPECT_EQ(letters, "ABCDEHJNPRST");
  // Both filters edit the string in place, so this one works on what the first left and drops N,
  // P, R, S and T.
  KeepIHSectionTypes(letters);
  EXPECT_EQ(letters, "ABCDEHJ");
}
