/*
 * Checks the BS 449 stress lookups by reading them at known points and comparing with typed or
 * derived values. The bending tables are tried first at printed points from kPrintedPbc, then
 * between them, at their edges, outside them and finally for their overall shape. Where no printed
 * value was typed in, the lookup supplies its own neighbouring values and the test checks only how
 * they relate. The strut table and the fixed stresses follow with cases of their own. The tests
 * share nothing but the constant rows, so they can run in any order.
 */
#include "design/BS449Tables.h"

#include "support/IsNear.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using kvtest::IsNear;

namespace {

// One printed row: grade and table choose the block, lry the row, and values[j] is the column at
// D/T 5(j + 1).
struct PbcRow {
  TStlGrade grade;
  TStlTable table;
  float lry;
  int values[10]; // D/T 5, 10, ..., 50
};

// Printed values of BS 449-2 Tables 3a, 4a, 3b and 4b.
const PbcRow kPrintedPbc[] = {
    {S275, Table3, 40, {180, 180, 180, 180, 180, 180, 180, 180, 180, 180}},
    {S275, Table3, 60, {180, 180, 176, 172, 170, 169, 168, 167, 167, 166}},
    {S275, Table3, 100, {180, 160, 145, 136, 129, 125, 122, 119, 118, 117}},
    {S275, Table3, 120, {177, 150, 133, 120, 112, 106, 101, 98, 96, 95}},
    {S275, Table3, 200, {156, 119, 95, 82, 73, 66, 62, 58, 55, 53}},
    {S275, Table3, 300, {135, 93, 73, 60, 51, 44, 40, 36, 34, 32}},
    {S275, Table4, 60, {180, 180, 180, 180, 180, 180, 179, 178, 178, 178}},
    {S275, Table4, 100, {180, 172, 159, 151, 146, 142, 139, 137, 136, 135}},
    {S275, Table4, 200, {169, 137, 114, 97, 88, 82, 76, 72, 69, 67}},
    {S275, Table4, 300, {151, 112, 88, 74, 64, 57, 51, 47, 44, 41}},
    {S355, Table3, 40, {230, 230, 230, 230, 230, 230, 230, 230, 230, 230}},
    {S355, Table3, 100, {230, 200, 180, 166, 157, 151, 147, 144, 142, 140}},
    {S355, Table3, 200, {195, 144, 109, 92, 80, 72, 66, 62, 59, 56}},
    {S355, Table3, 300, {166, 106, 80, 64, 54, 47, 42, 38, 35, 33}},
    {S355, Table4, 60, {230, 230, 230, 230, 229, 228, 227, 226, 225, 225}},
    {S355, Table4, 100, {230, 217, 199, 188, 180, 175, 171, 169, 167, 165}},
    {S355, Table4, 200, {212, 169, 137, 113, 100, 91, 84, 79, 76, 73}},
    {S355, Table4, 300, {188, 133, 100, 82, 69, 61, 55, 50, 46, 43}},
};

} // namespace

// For example, the S275 Table3 row at L/ry 100 expects 136 at j = 3, which is D/T 20.
TEST(PbcFromTables, ReadsEveryPrintedValueAtItsTabulatedDtAndSlenderness) {
  for (const auto& row : kPrintedPbc) {
    for (int j = 0; j < 10; ++j) {
      // Multiples of 5 are exact in float, so each lookup lands on its column and no interpolation
      // error enters.
      const float dt = 5.0f * static_cast<float>(j + 1);
      // L/ry 300 is the last row: read there exactly, as a beam at its slenderness limit needs.
      EXPECT_THAT(PbcFromTables(dt, row.lry, row.grade, row.table), IsNear(row.values[j], 0.01))
          << PbcTableName(row.grade, row.table) << " L/ry " << row.lry << " D/T " << dt;
    }
  }
}

TEST(PbcFromTables, InterpolatesBetweenColumnsAndRows) {
  // Table 3a, L/ry 100: D/T 20 gives 136, D/T 25 gives 129.
  EXPECT_THAT(PbcFromTables(22.5f, 100, S275, Table3), IsNear(132.5, 1e-4));
  // L/ry 125 lies halfway between the rows 120 and 130 (rows 120 from the printed table).
  const float r120 = PbcFromTables(20, 120, S275, Table3);
  // Row 130 is not among the typed rows, so it comes from the lookup itself. Only the exact check
  // of row 120 ties this case to a printed value.
  const float r130 = PbcFromTables(20, 130, S275, Table3);
  EXPECT_EQ(r120, 120.0f);
  EXPECT_THAT(PbcFromTables(20, 125, S275, Table3), IsNear((r120 + r130) / 2, 1e-4));
  // L/ry 101 is a fifth of the way from row 100 to row 105.
  const float r100 = PbcFromTables(40, 100, S355, Table4);
  // The weight 0.2 is (101 - 100) / 5. Taking the rows here as 10 apart, as they are above 120,
  // would give 0.1 and fail.
  const float r105 = PbcFromTables(40, 105, S355, Table4);
  EXPECT_THAT(PbcFromTables(40, 101, S355, Table4), IsNear(r100 + 0.2 * (r105 - r100), 1e-3));
  // Both at once: the bilinear value at L/ry 250, D/T 12.5 (Table 4b).
  const float a = PbcFromTables(10, 250, S355, Table4), b = PbcFromTables(15, 250, S355, Table4);
  // The four corners count equally because 12.5 is midway between 10 and 15 and 255 midway between
  // 250 and 260.
  const float c = PbcFromTables(10, 260, S355, Table4), d = PbcFromTables(15, 260, S355, Table4);
  EXPECT_THAT(PbcFromTables(12.5f, 255, S355, Table4), IsNear((a + b + c + d) / 4, 1e-3));
}

TEST(PbcFromTables, ReadsTheEdgeRowsAndColumnsBelowTheTableStart) {
  // Below D/T 5 the first column, below L/ry 40 the first row; D/T 50 to 55 the last column.
  EXPECT_EQ(PbcFromTables(2, 200, S275, Table3), 156.0f);
  EXPECT_EQ(PbcFromTables(0, 200, S275, Table3), 156.0f);
  EXPECT_EQ(PbcFromTables(20, 10, S355, Table3), 230.0f);
  EXPECT_EQ(PbcFromTables(20, -5, S355, Table3), 230.0f);
  // A slenderness just under 300 makes the lookup interpolate between the last two rows while D/T
  // is held at the last column. The results must be equal exactly, so D/T 54.9 may not extrapolate
  // at all.
  EXPECT_EQ(PbcFromTables(54.9f, 300 - 1e-3f, S275, Table3),
            PbcFromTables(50, 300 - 1e-3f, S275, Table3));
  EXPECT_EQ(PbcFromTables(52, 200, S275, Table3), 53.0f);
}

TEST(PbcFromTables, AnswersZeroOutsideTheTablesInsteadOfReadingPastThem) {
  // NaN compares false with everything, so a range check that only asks whether a value is too
  // large would let it through to the table index.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float dt, lry;
  };
  // Each case pairs one bad argument with one inside the table, so a zero can only come from the
  // bad one.
  const Case outside[] = {{20, 300.01f}, {20, 450},  {55, 100},  {60, 100},
                          {200, 40},     {inf, 100}, {nan, 100}, {20, nan}};
  for (const auto& c : outside) {
    // Block 0 to 3 splits into grade block / 2 and table block % 2, so block 2 is the second grade
    // with the first table. This reaches all four blocks as long as both enums number their values
    // 0 and 1.
    for (int block = 0; block < 4; ++block) {
      const auto grade = static_cast<TStlGrade>(block / 2);
      const auto table = static_cast<TStlTable>(block % 2);
      EXPECT_EQ(PbcFromTables(c.dt, c.lry, grade, table), 0.0f) << c.dt << " " << c.lry;
    }
  }
  // The D/T bound is exclusive, unlike the slenderness bound, where 300 itself is still read.
  EXPECT_TRUE(PbcTablesCoverDT(54.99f));
  EXPECT_FALSE(PbcTablesCoverDT(55));
  EXPECT_FALSE(PbcTablesCoverDT(nan));
}

TEST(PbcTables, EveryBlockIsCappedEqualAtTheFirstTwoRowsAndNeverRisesWithSlendernessOrDt) {
  // The rows must stay in ascending order, because each value is compared with the one before it.
  // The spacing is 5 up to 120 and 10 from there on.
  const float rows[] = {40,  45,  50,  55,  60,  65,  70,  75,  80,  85,  90,  95,
                        100, 105, 110, 115, 120, 130, 140, 150, 160, 170, 180, 190,
                        200, 210, 220, 230, 240, 250, 260, 270, 280, 290};
  for (int block = 0; block < 4; ++block) {
    const auto grade = static_cast<TStlGrade>(block / 2);
    const auto table = static_cast<TStlTable>(block % 2);
    const std::string name = PbcTableName(grade, table);
    for (int j = 1; j <= 10; ++j) {
      const float dt = 5.0f * static_cast<float>(j);
      EXPECT_EQ(PbcFromTables(dt, 40, grade, table), PbcFromTables(dt, 45, grade, table)) << name;
      // Starting from the fixed stress makes the first comparison a check of the cap: 180 for S275
      // and 230 for S355.
      float previous = HollowSectionPbc(grade);
      for (float lry : rows) {
        const float value = PbcFromTables(dt, lry, grade, table);
        EXPECT_LE(value, previous) << name << " L/ry " << lry << " D/T " << dt;
        EXPECT_GT(value, 0.0f) << name << " L/ry " << lry << " D/T " << dt;
        // The first column has no left neighbour. D/T 0 would be read as the first column again
        // and the comparison would prove nothing.
        if (j > 1) {
          EXPECT_LE(value, PbcFromTables(dt - 5, lry, grade, table)) << name << " L/ry " << lry;
        }
        previous = value;
      }
    }
  }
}

TEST(PbcTableName, NamesTheTableAndGrade) {
  EXPECT_EQ(PbcTableName(S275, Table3), "Table 3a");
  EXPECT_EQ(PbcTableName(S275, Table4), "Table 4a");
  EXPECT_EQ(PbcTableName(S355, Table3), "Table 3b");
  EXPECT_EQ(PbcTableName(S355, Table4), "Table 4b");
}

// A half or quarter step in L/r must interpolate: S275 at 179.5 gives 29.5, between 30 and 29. The
// last row is read at exactly 180, but 180.01 already gives 0.
TEST(PcFromTable17, ReadsAndInterpolatesTheStrutTable) {
  struct Case {
    TStlGrade grade;
    float lr;
    double pc;
  };
  const Case cases[] = {
      // L/r 180, the clause 33 limit, is the table's last row: 29 (grade 43) and 31 (grade 50).
      // By the Perry formula of Table 17 (Ys 270 or 350, E 210000, eta 0.3(1.8)^2 = 0.972,
      // C0 = pi^2 E/180^2 = 63.97, divided by 1.7): 29.34 and 31.12, rounded 29 and 31.
      {S275, 0, 170},  {S355, 0, 215},     {S275, 179.5f, 29.5}, {S275, 180, 29},
      {S355, 180, 31}, {S275, 180.01f, 0}, {S275, 250, 0},       {S275, 100.25f, 81.75},
      {S355, 179, 31}, {S275, 30, 154},    {S355, 100, 92},      {S355, 100.5f, 91.5},
      {S275, 120, 62}, {S275, -3, 170}, // a negative slenderness reads the first entry, never
                                        // before the table
  };
  for (const auto& c : cases) {
    EXPECT_THAT(PcFromTable17(c.grade, c.lr), IsNear(c.pc, 1e-4))
        << StlGradeName(c.grade) << " L/r " << c.lr;
  }
  EXPECT_EQ(PcFromTable17(S275, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Both thickness bounds are inclusive: S275 changes above 40 and S355 above 63. Up to the bound
// PbcTable2Limit returns no value, which is different from a limit of zero. The value_or(0) lets a
// missing limit fail as an ordinary mismatch.
TEST(BS449FixedStresses, FollowGradeAndThicknessBounds) {
  EXPECT_EQ(HollowSectionPbc(S275), 180.0f);
  EXPECT_EQ(HollowSectionPbc(S355), 230.0f);
  EXPECT_FALSE(PbcTable2Limit(S275, 40).has_value());
  EXPECT_EQ(PbcTable2Limit(S275, 40.1f).value_or(0), 165.0f);
  EXPECT_FALSE(PbcTable2Limit(S355, 63).has_value());
  EXPECT_EQ(PbcTable2Limit(S355, 63.5f).value_or(0), 215.0f);
  EXPECT_EQ(AllowableShearStress(S275, 40), 110.0f);
  EXPECT_EQ(AllowableShearStress(S275, 41), 100.0f);
  EXPECT_EQ(AllowableShearStress(S355, 63), 140.0f);
  EXPECT_EQ(AllowableShearStress(S355, 64), 130.0f);
  EXPECT_EQ(AllowableBearingStress(S275), 210.0f);
  EXPECT_EQ(AllowableBearingStress(S355), 260.0f);
}
