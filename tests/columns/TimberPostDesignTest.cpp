// Timber posts and studs against independent hand calculations worked with a calculator from
// BS5268-2:2002: r = dimension/sqrt(12), lambda = Le/r on the axis of the larger Le/dimension,
// E = Emin K9 K2, sigma_c = sigma_c,g K2 K3, K12 from Annex B (Y = sigma_e/(1.5 sigma_c),
// eta = 0.005 lambda, K12 = (1 + (1 + eta)Y)/2 - sqrt(((1 + (1 + eta)Y)/2)^2 - Y)),
// sigma_c,adm = sigma_c K12 K8, sigma_m,adm = sigma_m,g K2 K3 K7 K8, and the interaction of 2.11.6.
// Values agree to the precision the calculation prints.
#include "columns/TimberPostDesign.h"

#include "design/KVTimberGradeData.h"
#include "support/IsNear.h"

#include <algorithm>
#include <gtest/gtest.h>

using kvtest::IsNear;

namespace {

// The defaults are loaded before the name is looked up, so the result does not depend on what an
// earlier test left in the shared grade list. Each call reloads that list, so take a grade afresh
// rather than relying on a reference got before a later call.
const TTimGrade& Grade(const std::string& name) {
  TimberGrades().Defaults();
  return TimberGrades().Items(TimberGrades().ListPos(name));
}

// One row of the hand calculations. DesignTimberPost gets the input and the grade, and the
// remaining figures are what it must return. The working in how is printed only when a check in
// that row fails, so a reader can see which step disagrees.
struct HandCalc {
  const char* name;
  const char* how;
  const char* grade;
  TPostDesignInput in;
  bool minor; // slenderness critical about y-y
  // Stresses are in N/mm2. RatioA is applied over adm, and Ratio is the sum of the three ratios
  // before it. In HardwoodBothMomentsShortTerm that is 0.1528 + 0.0739 + 0.0457 = 0.2724.
  double lambda, K12, adm, applied, RatioA, RatioXX, RatioYY, Ratio;
  TFailModes fails;
};

// in: b, d, LeX, LeY, load, Mx, My, K3idx, members, wet, flag
const std::vector<HandCalc>& Rows() {
  // The input values are positional, so a new row must keep their order. K3idx 0 to 3 selects K3
  // of 1.0, 1.25, 1.5 and 1.75. A member count of 0 stands for a stud in a load-sharing system: K8
  // is 1.1 as for several members, but E stays at Emin. For members made of several pieces b is
  // the total width, so 2 No 47 goes in as 94.
  static const std::vector<HandCalc> rows = {
      {"PublishedC16WetMediumTerm",
       "The published 47 x 72 C16 post, Le 1.0 m, wet, 5.5 + 2.1 kN medium term: r = 13.568, "
       "lambda = 73.70, E = 5800 x 0.8 = 4640, sigma_c = 6.8 x 0.6 x 1.25 = 5.10, K12 = 0.568, "
       "adm = 2.90, applied = 7600/3384 = 2.25",
       "C16",
       {47, 72, 1.0F, 1.0F, 7.6F, 0, 0, 1, 1, true, 0},
       true,
       73.70,
       0.568,
       2.897,
       2.246,
       0.7753,
       0,
       0,
       0.7753,
       {}},
      {"SolidDryLongTermAxial",
       "100 x 100 C24, Le 2.4 m, 30 kN long term: equal Le/dimension takes y-y; r = 28.868, "
       "lambda = 83.14, sigma_c = 7.9, E = 7200, K12 = 0.503, adm = 3.97, applied = 3.00",
       "C24",
       {100, 100, 2.4F, 2.4F, 30, 0, 0, 0, 1, false, 0},
       true,
       83.14,
       0.503,
       3.972,
       3.000,
       0.7552,
       0,
       0,
       0.7552,
       {}},
      {"TwoMembersDryShortTerm",
       "2 No 47 x 150 C24 (b = 94), Le 3.0 m, 25 kN short term: lambda = 3000/27.136 = 110.56, "
       "E = 7200 x 1.14 = 8208, sigma_c = 7.9 x 1.5 = 11.85, K12 = 0.289, K8 = 1.1: adm = 3.77",
       "C24",
       {94, 150, 3.0F, 3.0F, 25, 0, 0, 2, 2, false, 0},
       true,
       110.56,
       0.289,
       3.768,
       1.773,
       0.4706,
       0,
       0,
       0.4706,
       {}},
      {"ThreeMembersWetWithMajorMoment",
       "3 No 47 x 147 C16 (b = 141), Le 2.7 m, 15 kN and Mx 1.2 kNm medium term, wet: lambda = "
       "66.33, E = 5800 x 0.8 x 1.21 = 5614.4, K12 = 0.647, adm = 5.1 x 0.647 x 1.1 = 3.63; "
       "Zxx = 507.8 cm3, K7 = (300/147)^0.11 = 1.0816, pm,adm = 5.3 x 0.8 x 1.25 x 1.0816 x 1.1 "
       "= 6.306, fm = 2.363; sigma_e = 12.593, f = 1 - 1.5 x 0.7237 x 0.6467/12.593 = 0.944",
       "C16",
       {141, 147, 2.7F, 2.7F, 15, 1.2F, 0, 1, 3, true, 0},
       true,
       66.33,
       0.647,
       3.628,
       0.724,
       0.1995,
       0.3969,
       0,
       0.5963,
       {}},
      {"LoadSharingStudMinorMoment",
       "47 x 100 C24 stud in a load-sharing system, LeX 2.4 m, LeY 1.2 m (noggings), 4 kN and My "
       "0.1 kNm long term: 1.2/47 > 2.4/100 so y-y, lambda = 88.45, E = Emin 7200, K12 = 0.468, "
       "K8 = 1.1: adm = 4.07; Zyy = 36.82 cm3, pm,adm = 7.5 x 1.17 x 1.1 = 9.65, fm = 2.716",
       "C24",
       {47, 100, 2.4F, 1.2F, 4, 0, 0.1F, 0, 0, false, 0},
       true,
       88.45,
       0.468,
       4.068,
       0.851,
       0.2092,
       0,
       0.3012,
       0.5104,
       {}},
      {"HardwoodBothMomentsShortTerm",
       "150 x 300 D40, Le 3.6 m, 40 kN, Mx 3 and My 1 kNm short term: lambda = 83.14, K9 not used "
       "(one member), K12 = 0.308, adm = 12.6 x 1.5 x 0.308 = 5.82; K7x = 1.0 at 300 mm, "
       "pm,adm,x = 18.75; K7y = (300/150)^0.11 = 1.0792, pm,adm,y = 20.24",
       "D40",
       {150, 300, 3.6F, 3.6F, 40, 3, 1, 2, 1, false, 0},
       true,
       83.14,
       0.308,
       5.819,
       0.889,
       0.1528,
       0.0739,
       0.0457,
       0.2724,
       {}},
      {"DeepSectionFourMembers",
       "75 x 400 C24 of 4 members (K9 1.24, E = 8928, K8 1.1), Le 3.0 m, 20 kN and Mx 2 kNm "
       "medium term: K7x = 0.81 (160000 + 92300)/(160000 + 56800) = 0.9426",
       "C24",
       {75, 400, 3.0F, 3.0F, 20, 2, 0, 1, 4, false, 0},
       true,
       138.56,
       0.241,
       2.623,
       0.667,
       0.2541,
       0.1086,
       0,
       0.3627,
       {}},
      {"SlenderStudFailsAndIsStillChecked",
       "47 x 100 C16 at Le 2.7 m: lambda = 199.0 > 180, slenderness fails; K12 = 0.122, adm = "
       "0.83 still passes 0.43",
       "C16",
       {47, 100, 2.7F, 2.7F, 2, 0, 0, 0, 1, false, 0},
       true,
       199.00,
       0.122,
       0.830,
       0.426,
       0.5125,
       0,
       0,
       0.5125,
       {fmSlenderness}},
      {"StubBelowSlendernessFive",
       "75 x 75 C24 with Le 0.1 m: lambda = 4.62 < 5 so K12 = 1.00 and sigma_e = 0; very short "
       "term: adm = 7.9 x 1.75 = 13.83",
       "C24",
       {75, 75, 0.1F, 0.1F, 10, 0, 0, 3, 1, false, 0},
       true,
       4.62,
       1.000,
       13.825,
       1.778,
       0.1286,
       0,
       0,
       0.1286,
       {}},
      {"CompressionFailsWithMoment",
       "47 x 72 C16, Le 2.0 m, 8 kN and Mx 0.3 kNm long term: lambda = 147.41, K12 = 0.208, "
       "adm = 1.42 < applied 2.36; fm = 0.3e3/40.608 = 7.39 > 6.20",
       "C16",
       {47, 72, 2.0F, 2.0F, 8, 0.3F, 0, 0, 1, false, 0},
       true,
       147.41,
       0.208,
       1.416,
       2.364,
       1.6697,
       1.6553,
       0,
       3.3250,
       {fmCompression, fmBending, fmCombined}},
  };
  return rows;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const HandCalc& c, std::ostream* os) {
  *os << c.name;
}

class PostHandCalc : public ::testing::TestWithParam<HandCalc> {};

// The same checks run on each row, also on those that fail the design, because the design goes on
// to work out its ratios after a failed check. SlenderStudFailsAndIsStillChecked fails on
// slenderness and must still report 0.5125 for compression.
TEST_P(PostHandCalc, AgreesWithTheHandCalculation) {
  const HandCalc& c = GetParam();
  SCOPED_TRACE(c.how);
  const TPostDesign r = DesignTimberPost(c.in, Grade(c.grade));
  EXPECT_EQ(r.MinorCritical, c.minor);
  // The tolerances follow the decimals of the figures in the table. Half of the last place of a
  // slenderness given to two decimals is 0.005, so 0.006 admits the rounding and little else; K12,
  // given to three, gets 0.0006 in the same way.
  EXPECT_THAT(r.Lambda, IsNear(c.lambda, 0.006));
  EXPECT_THAT(r.K12, IsNear(c.K12, 0.0006));
  EXPECT_THAT(r.SigmaCadm, IsNear(c.adm, 0.003));
  EXPECT_THAT(r.SigmaCa, IsNear(c.applied, 0.003));
  EXPECT_THAT(r.RatioA, IsNear(c.RatioA, 0.0006));
  EXPECT_THAT(r.RatioXX, IsNear(c.RatioXX, 0.0006));
  EXPECT_THAT(r.RatioYY, IsNear(c.RatioYY, 0.0006));
  EXPECT_THAT(r.Ratio, IsNear(c.Ratio, 0.0006));
  // The whole set of failure modes is compared, so a mode reported in excess fails the test as
  // surely as a missing one.
  EXPECT_EQ(r.Fails.Bits(), c.fails.Bits());
}

// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores. GoogleTest rejects other names.
INSTANTIATE_TEST_SUITE_P(BS5268, PostHandCalc, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PostPublishedExample, MajorAxisFiguresFollowFromTheSameFormula) {
  // The published example also states the major axis: lambda = 1000/20.785 = 48.11, K12 = 0.747,
  // permissible 5.1 x 0.747 = 3.81. The design states only the critical (minor) axis.
  EXPECT_THAT(1000 / (72 / std::sqrt(12.0)), IsNear(48.11, 0.006));
  // PostK12 takes a slenderness, an E value and a stress that already has K2 and K3 in it: 5800 x
  // 0.8 = 4640 and 6.8 x 0.6 x 1.25 = 5.1. By the formula sigma_e = 19.79, Y = 19.79/(1.5 x 5.1) =
  // 2.586 and eta = 0.2406, which gives 0.747.
  EXPECT_THAT(PostK12(48.11F, 4640, 5.1F), IsNear(0.747, 0.0006));
  EXPECT_THAT(5.1 * PostK12(48.11F, 4640, 5.1F), IsNear(3.81, 0.006));
}

// Checks the wording and rounding of the written calculation, where the table above checks the
// numbers. The lines are made from the size texts, the input, the result and the grade together,
// so these four must belong to the same post.
TEST(PostPublishedExample, CalculationLinesShowTheFigures) {
  const TPostDesignInput in{47, 72, 1.0F, 1.0F, 7.6F, 0, 0, 1, 1, true, 0};
  const TTimGrade& g = Grade("C16");
  const TPostDesign r = DesignTimberPost(in, g);
  TPostLines out;
  bool loadsAdded = false;
  // The load lines come from the caller through the last argument. The test adds none and only
  // records that the callback was run.
  TimberPostLines(out, {"C16", "Store", "47", "72", "1.0L", "1.0L", 1.0F}, in, r, g,
                  [&](TPostLines&) { loadsAdded = true; });
  EXPECT_TRUE(loadsAdded);
  // A line matches only as a whole, with its markup codes, so a change of spacing or markup fails
  // the test too.
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  // These figures come from the unrounded design values and are rounded for print. Zxx, for
  // example, is 47 x 72 x 72/6 = 40,608 mm3, shown as 40.6 cm3.
  const std::vector<std::string> print = {
      "<n>Calculations for timber post/stud to BS5268 Part 2: 2002 using C16 timber",
      "Member length = 1.0m.   Effective lengths: L<\\>Ex</> = 1.0L = 1.0 m.   L<\\>Ey</> = "
      "1.0L = 1.0 m.",
      "Cross sectional area = 3,384 mm<2>     Z<\\>xx</> = 40.6 cm<3>",
      "K<\\>2</> (service class 3 [wet] factors):  Bending: 0.8    Compression: 0.6    E-value: "
      "0.8",
      "K<\\>3</> (loading duration factor) = 1.25 (medium term);   K<\\>8</> (load sharing "
      "factor) = 1.0",
      "Slenderness is critical about the yy axis    r<\\>yy</> = 47/<`>12 = 13.6 mm",
      "Slenderness ratio, <*>l<-><\\>yy</> = 1.0 x 1000/13.6 = 73.7",
      "Compressive stress used to determine K<\\>12</>, <*>s<-><\\>c,g</>.K<\\>3</> = 6.8 x 0.6 x "
      "1.25 = 5.10 N/mm<2>",
      "E value used to determine K<\\>12</> = 5800 x 0.8 x 1.00 = 4,640 N/mm<2> (E<\\>min</> x "
      "K<\\>2</> x K<\\>9</>)",
      "K<\\>12</> (compression modification factor) = 0.568",
      "Permissible compressive stress, <*>s<-><\\>c,adm</> = 6.80 x 0.6 x 1.25 x 0.568 = 2.90 "
      "N/mm<2>",
      "Applied compressive stress, <*>s<-><\\>c,a</> = 7.60 x 1000/3,384 = 2.25 N/mm<2> OK",
  };
  // Lines are looked up one by one, so a failure names the missing line. Their order in the output
  // is not checked.
  for (const auto& line : print) {
    EXPECT_TRUE(has(out.Print, line)) << line;
  }
  // The printed and displayed texts are separate lists. The K12 line is in both, while the title
  // line belongs to the print alone.
  EXPECT_TRUE(has(out.Disp, "Axial load = 7.60 kN  No bending moment"));
  EXPECT_TRUE(has(out.Disp, "K<\\>12</> (compression modification factor) = 0.568"));
  EXPECT_FALSE(has(out.Disp, print[0]));
}

// The post is overstressed in compression alone, 2.36 against 1.42 N/mm2, so the combined check
// must end with the message that the member fails. The heading of the block is the fifth line from
// the end, which leaves three lines of working between heading and message.
TEST(PostDesign, CombinedBlockStopsWhenCompressionFails) {
  const TPostDesignInput in{47, 72, 2.0F, 2.0F, 8, 0.3F, 0, 0, 1, false, 0};
  const TTimGrade& g = Grade("C16");
  TPostLines out;
  TimberPostLines(out, {"C16", "", "47", "72", "2.0 m.", "2.0 m.", 2}, in, DesignTimberPost(in, g),
                  g, [](TPostLines&) {});
  EXPECT_EQ(out.Print.back(), "Member fails: no further check made");
  EXPECT_EQ(out.Print[out.Print.size() - 5], "\x1F\x03<e>Combined compression and bending:");
}

// K7 is 1.17 up to 72 mm, (300/h)^0.11 from there to 300 mm, and the 0.81 expression above 300 mm.
// The formula text stays empty where the factor needs no working, which includes exactly 300 mm,
// where the power gives 1.
TEST(PostDesign, DepthFactorBands) {
  struct Row {
    float h;
    double k7;
    const char* formula;
  } rows[] = {
      {72, 1.17, ""},
      {72.9F, 1.17, ""}, // whole millimetres decide the band
      {73, 1.16820, " = (300/73)^</>0.11<\\>"},
      {300, 1.0, ""},
      {400, 0.81 * 252300.0 / 216800.0, " = 0.81 x ((400<2>+92300)/(400<2>+56800))"},
  };
  for (const Row& row : rows) {
    // A new string for each depth keeps the text of one band from being taken for that of the
    // next.
    std::string formula;
    EXPECT_THAT(PostDepthFactor(formula, row.h), IsNear(row.k7, 0.00005)) << row.h;
    EXPECT_EQ(formula, row.formula) << row.h;
  }
}

// A count of 0, the load-sharing stud, must get 1.1 like a built-up member. A test for more than
// one member would wrongly give it 1.0.
TEST(PostDesign, LoadSharingFactorIsOneOnlyForOneMember) {
  const TTimGrade& g = Grade("C24");
  for (int members = 0; members <= 4; ++members) {
    const TPostDesignInput in{75, 100, 2, 2, 10, 0, 0, 0, members, false, 0};
    EXPECT_FLOAT_EQ(DesignTimberPost(in, g).K8, members == 1 ? 1.0F : 1.1F) << members;
  }
}

TEST(PostDesign, SlendernessOf180PassesAndAboveFails) {
  const TTimGrade& g = Grade("C24");
  // r is in millimetres and the effective length in metres, so 0.17999 r gives a slenderness of
  // 179.99 and 0.18001 r gives 180.01. The test stays just off 180 on either side so that float
  // rounding cannot decide it. LeX is 0, which leaves y-y as the critical axis.
  const float r = static_cast<float>(100 / std::sqrt(12.0));
  const TPostDesignInput at{100, 100, 0, 0.17999F * r, 1, 0, 0, 0, 1, false, 0};
  const TPostDesignInput above{100, 100, 0, 0.18001F * r, 1, 0, 0, 0, 1, false, 0};
  EXPECT_FALSE(DesignTimberPost(at, g).Fails.Contains(fmSlenderness));
  EXPECT_TRUE(DesignTimberPost(above, g).Fails.Contains(fmSlenderness));
}

TEST(PostDesign, FlagsWhenTheWholePerCentExceedsTheLimit) {
  // C24 75 x 75 stub: adm = 7.9 (lambda < 5); applied = load x 1000/5625.
  const TTimGrade& g = Grade("C24");
  auto flagged = [&](float ratio) {
    // The load is worked back from the wanted ratio: stress times 5625 mm2 over 1000 gives kN, so
    // 0.91 x 7.9 x 5.625 = 40.4 kN. The last value, 90, is the flag limit in per cent.
    const TPostDesignInput in{75, 75, 0.1F, 0.1F, ratio * 7.9F * 5.625F, 0, 0, 0, 1, false, 90};
    const TPostDesign r = DesignTimberPost(in, g);
    // A flagged post still passes. The flag is a warning kept apart from the failure modes.
    EXPECT_TRUE(r.Fails.Empty());
    return r.Flags.Contains(fmCompression);
  };
  // 90.5 % counts as 90 and does not exceed the limit of 90, while 91 % does.
  EXPECT_FALSE(flagged(0.905F));
  EXPECT_TRUE(flagged(0.91F));
}

// The interaction factor is 1 - 1.5 sigma_c K12/sigma_e, and sigma_e is left at 0 below a
// slenderness of 5, so the formula cannot be used there and the factor must be set to 1. The
// moment of 0.2 kNm brings the interaction into play; the slenderness is 100/21.65 = 4.62.
TEST(PostDesign, BelowSlendernessFiveTheInteractionFactorIsOne) {
  const TTimGrade& g = Grade("C24");
  const TPostDesignInput in{75, 75, 0.1F, 0.1F, 10, 0.2F, 0, 0, 1, false, 0};
  const TPostDesign r = DesignTimberPost(in, g);
  EXPECT_FLOAT_EQ(r.K12, 1);
  EXPECT_FLOAT_EQ(r.SigmaE, 0);
  EXPECT_FLOAT_EQ(r.f, 1);
}

} // namespace
