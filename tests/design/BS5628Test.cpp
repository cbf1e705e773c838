// Masonry strength to BS5628-1: the Table 2 values read back exactly, interpolation on strength
// and block shape, the design strength by bearing class and control categories, and the texts.
#include "design/BS5628.h"

#include "foundation/StrUtils.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <vector>

using kvtest::IsNear;

namespace {

// Ties one lookup function to the values it must return. The function takes the mortar index, 0 to
// 3 for (i) to (iv), and the unit strength. The columns must ascend, and every row must be as long
// as columns, because the tests index both without a bounds check.
struct TableCase {
  const char* name;
  float (*lookup)(int, float);
  std::vector<float> columns;
  std::vector<std::vector<float>> rows; // mortar (i) to (iv)
};

// The printed BS5628-1:2005 Table 2 values, typed again from the standard's layout.
const std::vector<TableCase>& Tables() {
  // Built once on the first call and kept for the whole run, so the returned reference stays valid
  // for every test.
  static const std::vector<TableCase> tables{
      {"bricks",
       MasonryStrengthBricks,
       {5, 10, 15, 20, 30, 40, 50, 75, 100, 125, 150},
       {{2.5, 4.0, 5.3, 6.4, 8.3, 10.0, 11.6, 15.2, 18.3, 21.2, 23.9},
        {2.5, 3.8, 4.8, 5.6, 7.1, 8.4, 9.5, 12.0, 14.2, 16.1, 17.9},
        {2.5, 3.4, 4.3, 5.0, 6.3, 7.4, 8.4, 10.5, 12.3, 14.0, 15.4},
        {2.2, 2.8, 3.6, 4.1, 5.1, 6.1, 7.1, 9.0, 10.5, 11.6, 12.7}}},
      {"blocks 0.6",
       MasonryStrengthBlocks06,
       {2.9f, 3.6f, 5.2f, 7.3f, 10.4f, 17.5f, 22.5f, 30, 40},
       {{1.4, 1.7, 2.5, 3.4, 4.4, 6.3, 7.5, 9.5, 11.2},
        {1.4, 1.7, 2.5, 3.2, 4.2, 5.5, 6.5, 7.9, 9.3},
        {1.4, 1.7, 2.5, 3.2, 4.1, 5.1, 6.0, 7.2, 8.2},
        {1.4, 1.7, 2.2, 2.8, 3.5, 4.6, 5.3, 6.2, 7.1}}},
      {"hollow blocks",
       MasonryStrengthHollowBlocks,
       {2.9f, 3.6f, 5.2f, 7.3f, 10.4f, 17.5f, 22.5f, 30, 40},
       {{2.8, 3.5, 5.0, 6.6, 8.1, 11.2, 13.1, 16.0, 19.4},
        {2.8, 3.5, 5.0, 6.4, 7.5, 9.9, 11.6, 14.0, 16.7},
        {2.8, 3.5, 5.0, 6.1, 7.1, 9.0, 10.2, 12.0, 14.0},
        {2.8, 3.5, 4.4, 5.8, 6.7, 8.0, 8.9, 10.2, 11.5}}},
      {"solid blocks",
       MasonryStrengthSolidBlocks,
       {2.9f, 3.6f, 5.2f, 7.3f, 10.4f, 17.5f, 22.5f, 30, 40},
       {{2.8, 3.5, 5.0, 6.8, 8.8, 12.5, 15.0, 18.7, 22.1},
        {2.8, 3.5, 5.0, 6.4, 8.4, 11.1, 13.0, 15.9, 18.7},
        {2.8, 3.5, 5.0, 6.4, 8.2, 10.1, 12.0, 14.5, 16.8},
        {2.8, 3.5, 4.4, 5.6, 7.0, 9.1, 10.5, 12.5, 14.5}}},
  };
  return tables;
}

TEST(MasonryTables, EveryPrintedValueReadsBackAtItsColumn) {
  for (const TableCase& t : Tables()) {
    for (int m = 0; m < 4; ++m) {
      for (std::size_t c = 0; c < t.columns.size(); ++c) {
        EXPECT_THAT(t.lookup(m, t.columns[c]), IsNear(t.rows[m][c], 1e-5))
            << t.name << " mortar " << m << " column " << t.columns[c];
      }
    }
  }
}

// Starts at the second column, since each step needs a pair. Bricks in mortar (i) at 7.5 must give
// (2.5 + 4.0) / 2 = 3.25.
TEST(MasonryTables, MidwayBetweenColumnsInterpolatesLinearly) {
  for (const TableCase& t : Tables()) {
    for (int m = 0; m < 4; ++m) {
      for (std::size_t c = 1; c < t.columns.size(); ++c) {
        const float mid = (t.columns[c - 1] + t.columns[c]) / 2;
        EXPECT_THAT(t.lookup(m, mid), IsNear((t.rows[m][c - 1] + t.rows[m][c]) / 2, 1e-4))
            << t.name << " mortar " << m << " at " << mid;
      }
    }
  }
}

// Too strong a unit is capped at the last column, but too weak a unit or an unknown mortar gets
// 0.000001. The tolerance of 1e-9 is tight enough to tell that value from a plain zero.
TEST(MasonryTables, OutsideTheTableGivesLastColumnOrNoStrength) {
  EXPECT_THAT(MasonryStrengthBricks(2, 200), IsNear(15.4, 1e-6)); // takes the 150 column
  EXPECT_THAT(MasonryStrengthBricks(2, 4), IsNear(0.000001, 1e-9));
  EXPECT_THAT(MasonryStrengthSolidBlocks(0, 2.8f), IsNear(0.000001, 1e-9));
  EXPECT_THAT(MasonryStrengthSolidBlocks(0, 55), IsNear(22.1, 1e-6));
  // Mortar 4 and -1 lie one step past either end of the valid indices 0 to 3.
  EXPECT_THAT(MasonryStrengthBricks(4, 10), IsNear(0.000001, 1e-9));
  EXPECT_THAT(MasonryStrengthBricks(-1, 10), IsNear(0.000001, 1e-9));
}

// A masonry reference with the characteristic strength fk and the design strength expected from
// it. The why text appears only in the failure trace.
struct RefCase {
  const char* ref;
  double fk;
  double design;
  const char* why;
};

TEST(MasonryReference, CharacteristicAndDesignStrength) {
  // The first five characters are the mortar index, the unit type (0 brick, 1 hollow, 2 solid),
  // the bearing class, then construction and manufacturing control, where 1 means special. Unit
  // strength and block thickness follow. The divisor is 3.5 with both controls normal, 3.1 with
  // only the manufacturer special, 2.8 with only construction special and 2.5 with both. Bearing
  // class 1 multiplies by 1.25 and class 2 by 1.5. So 00211 at strength 20 gives 6.4 x 1.5 / 2.5 =
  // 3.84.
  const RefCase cases[] = {
      {"20000_7.00_000", 2.86, 2.86 / 3.5, "bricks 7: 2.5 + 0.4 x (3.4 - 2.5); /3.5"},
      {"20000_7,00_000", 2.86, 2.86 / 3.5, "unit strength written with a decimal comma"},
      {"00000_200._000", 23.9, 23.9 / 3.5, "bricks above the table take the 150 column"},
      {"20000_4.00_000", 0.000001, 0.000001 / 3.5, "bricks below the table"},
      {"31000_7.30_100", 5.8, 5.8 / 3.5, "hollow blocks 100 mm: ratio 2.15 uses Table 2f"},
      {"12000_10.4_100", 8.4, 8.4 / 3.5, "solid blocks 100 mm, (ii): Table 2d"},
      {"22000_7.30_215", 3.2 + 0.4 / 1.4 * (6.4 - 3.2), (3.2 + 0.4 / 1.4 * 3.2) / 3.5,
       "solid blocks 215 mm: ratio 1.0 between 0.6 and 2.0"},
      {"21000_7.30_000", 3.2, 3.2 / 3.5, "block thickness 0 takes the ratio-0.6 table"},
      {"00211_20.0_000", 6.4, 6.4 * 1.5 / 2.5, "class 2 bearing, special/special: x1.5/2.5"},
      {"00101_20.0_000", 6.4, 6.4 * 1.25 / 3.1, "class 1, normal const/special mfr: /3.1"},
      {"00010_20.0_000", 6.4, 6.4 / 2.8, "special const/normal mfr: /2.8"},
      {"03000_7.00_000", 3.1, 3.1 / 3.5,
       "unit character 3 counts as a brick: (i) 2.5 + 0.4 x (4.0 - 2.5)"},
      {"0000_7.00", 0, 0, "10 characters or fewer: no strength"},
  };
  for (const RefCase& c : cases) {
    SCOPED_TRACE(std::string(c.ref) + ": " + c.why);
    EXPECT_THAT(MasonryCharStrength(c.ref), IsNear(c.fk, 1e-5));
    EXPECT_THAT(MasonryDesignStrength(c.ref), IsNear(c.design, 1e-5));
  }
}

// A reference with the two complete texts expected from it. Both are empty when the reference is
// too short to read.
struct TextCase {
  const char* ref;
  const char* description;
  const char* line;
};

TEST(MasonryReference, DescriptionAndDesignStrengthLine) {
  // The separator is shared by the whole program and the texts print with it, so the points
  // expected below hold only once it is set.
  SetDecimalSeparator(U'.');
  const TextCase cases[] = {
      {"20000_7.00_000", "7N/mm<2> brick, class (iii) mortar, normal const/normal mfr",
       "Local design strength (factored) = 2.86/3.5 = 0.82N/mm<2> <r>(BS5628-1:2005 Table 2a)"},
      {"31000_7.30_100",
       "100mm 7.3N/mm<2> hollow block (SF>2.0), class (iv) mortar, normal const/normal mfr",
       "Local design strength (factored) = 5.8/3.5 = 1.66N/mm<2> <r>(BS5628-1:2005 Table 2f)"},
      {"22000_7.30_215",
       "215mm 7.3N/mm<2> solid block (SF=1), class (iii) mortar, normal const/normal mfr",
       "Local design strength (factored) = 4.114/3.5 = 1.18N/mm<2> <r>(BS5628-1:2005 Tables "
       "2bc/2d)"},
      {"11000_3.60_430",
       "430mm 3.6N/mm<2> hollow block (SF<0.6), class (ii) mortar, normal const/normal mfr",
       "Local design strength (factored) = 1.7/3.5 = 0.49N/mm<2> <r>(BS5628-1:2005 Table 2b/c)"},
      {"00211_20.0_000",
       "20N/mm<2> brick, class (i) mortar, special const/special mfr, Class 2 bearing",
       "Local design strength (factored) = 6.4 x 1.5/2.5 = 3.84N/mm<2> <r>(BS5628-1:2005 Table "
       "2a)"},
      {"0000_7.00", "", ""},
  };
  // The line shows the rounded fk but divides the unrounded one. For 215 mm solid blocks 4.1143
  // prints as 4.114, and 4.1143 / 3.5 = 1.1755 prints as 1.18.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.ref);
    EXPECT_EQ(MasonryDescription(c.ref), c.description);
    EXPECT_EQ(MasonryDesignStrengthLine(c.ref), c.line);
  }
}

TEST(MasonryReference, ScreenTextsUseTheLocaleSeparatorWhateverTheReferenceHolds) {
  // Both separators are swapped so that they never coincide, and both are put back at the end. The
  // checks between are EXPECT, not ASSERT, because an early return would leave the comma set for
  // later tests.
  SetDecimalSeparator(U',');
  SetThousandSeparator(U'.');
  for (const char* ref : {"20000_7.00_000", "20000_7,00_000"}) {
    EXPECT_THAT(MasonryCharStrength(ref), IsNear(2.86, 1e-5));
    EXPECT_EQ(MasonryDesignStrengthLine(ref),
              "Local design strength (factored) = 2,86/3,5 = 0,82N/mm<2> <r>(BS5628-1:2005 "
              "Table 2a)");
  }
  EXPECT_EQ(MasonryDescription("21000_10.4_100").substr(0, 21), "100mm 10,4N/mm<2> hol");
  // The dotted form of a reference ignores the screen: it has a point even while the decimal
  // separator is a comma.
  EXPECT_EQ(MasonryRefDotted("20000_7,00_000"), "20000_7.00_000");
  SetDecimalSeparator(U'.');
  SetThousandSeparator(U',');
}

// The slash is the character just before 0 in ASCII, so subtracting '0' from it gives -1, a type
// below the first one. The result is 0.0001, not the 0.000001 of a strength outside the tables,
// and the tolerance keeps the two apart.
TEST(MasonryReference, UnitCharacterBeforeZeroIsAnUnknownTypeWithAWarning) {
  kvtest::ScriptedDialogs dialogs;
  EXPECT_THAT(MasonryCharStrength("2/000_7.00_000"), IsNear(0.0001, 1e-9));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].Msg, "Table2 MasonryStrength 2/000_7.00_000 unknown masonry type");
  // A strength of 0.0001 is too small for the decimals printed, so the line reads 0. The
  // comparison stops after that digit, at 44 characters.
  EXPECT_EQ(MasonryDesignStrengthLine("2/000_7.00_000").substr(0, 44),
            "Local design strength (factored) = 0/3.5 = 0");
  EXPECT_EQ(dialogs.messages.size(), 2u); // one warning per strength worked out
}

} // namespace
