// Column base plates checked against hand calculations of the effective-area method: the area
// F/(0.6 fcu), the projection K that the grown outline needs, t = K sqrt(3 x 0.6 fcu/pyp), and the
// sizes the sheet proposes.
#include "columns/BasePlate.h"

#include "SteelColumnTestSupport.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

using coltest::SteelColumnTest;
using kvtest::IsNear;

namespace {

struct PlateCase {
  const char* what; // the column, the load and the hand working
  TBasePlateOutline outline;
  float F; // factored load, kN (total loads with factor 1.4 x F/1.4)
  TConcGrade concrete;
  double K, T, pyp;
  const char* use; // the "Use" line
};

TBasePlateOutline Outline(const TBaseStlSection& sec) {
  return BasePlateOutline(sec);
}

std::vector<std::string> DesignPlate(const TBasePlateOutline& o, float F, TConcGrade conc,
                                     TBasePlateSizes& sizes, TBasePlateResult& r) {
  TBasePlateLoads loads;
  loads.DeadLive = true;
  loads.DeadUnf = F / 1.4f;
  loads.TotalUnf = loads.DeadUnf;
  loads.TotalFact = F;
  sizes.Basefcu = conc;
  std::vector<std::string> print, disp;
  r = BasePlateDesign(o, loads, sizes, print, disp);
  EXPECT_EQ(disp.size(), 2u);
  EXPECT_EQ(disp.back(), print.back());
  return print;
}

} // namespace

TEST_F(SteelColumnTest, BasePlatesAgreeWithHandCalculations) {
  const std::vector<PlateCase> cases = {
      {"I outline B = D = 150, T 10, t 8, 300 kN on C25/30: A = 300000/18 = 16667 mm2; outline "
       "4040 mm2, a = 884, K = (sqrt(884^2 + 16 x 12627) - 884)/8 = 13.46 (2K < 130); t1 = 13.46 "
       "x sqrt(54/275) = 5.97, pyp 275; plate 177 -> 200 each way, 6 mm",
       {150, 150, 10, 8, false, false},
       300,
       C2530,
       13.463,
       5.966,
       275,
       "Use 200 x 200 x 6mm base plate"},
      {"200x100x8 RHS, 1300 kN on C25/30: A = 72222; the wall band would need K = 59.58 but "
       "2K = 119 > 100 - 16, so the plate is the full rectangle: (100 + 2K)(200 + 2K) = 72222, "
       "K = 61.68; t1 = 27.33 -> pyp 265, t = 61.68 x sqrt(54/265) = 27.84; 224 x 324 -> 225 x "
       "350, 28 -> 30 mm",
       Outline(Section("200x100x8 RHS")), 1300, C2530, 61.677, 27.842, 265,
       "Use 350 x 225 x 30mm base plate"},
      {"168.3x5 CHS, 400 kN on C25/30: A = 22222, p = 163.3 pi = 513.0, K = (22222 - 2565)/1026 "
       "= 19.16 (2K < 158.3); t = 19.16 x sqrt(54/275) = 8.49; 207 -> 225, 9 -> 10 mm",
       Outline(Section("168.3x5 CHS")), 400, C2530, 19.158, 8.490, 275,
       "Use 225 x 225 x 10mm base plate"},
      {"168.3x5 CHS, 1500 kN on C20/25: A = 100000; the band's K = 94.96 overlaps (2K > 158.3), "
       "so the full disc: K = sqrt(100000/pi) - 84.15 = 94.26; t1 = 38.13 -> 265, t = 94.26 x "
       "sqrt(45/265) = 38.84; 357 -> 400, 39 -> 40 mm",
       Outline(Section("168.3x5 CHS")), 1500, C2025, 94.262, 38.844, 265,
       "Use 400 x 400 x 40mm base plate"},
      {"203x203x46 UC, 3000 kN on C25/30: A = 166667; the flange-and-web outline needs 2K > "
       "D - 2T, so the rectangle: K = 102.42; t1 = 45.39 -> pyp 255 (read once), t = 102.42 x "
       "sqrt(54/255) = 47.13; 409 x 409 -> 450, 48 -> 50 mm",
       Outline(Section("203x203x46 UC")), 3000, C2530, 102.424, 47.133, 255,
       "Use 450 x 450 x 50mm base plate"},
      {"203x203x46 UC, 4200 kN on C25/30: A = 233333, the rectangle (203.6 + 2K)(203.2 + 2K) = "
       "A gives K = 139.823; t1 = 61.96 -> pyp 255, t = 139.82 x sqrt(54/255) = 64.34 -> 65 mm, "
       "but a 65 mm plate is in the 245 band and needs 139.82 x sqrt(54/245) = 65.64 -> 66 mm; "
       "484 x 483 -> 500",
       Outline(Section("203x203x46 UC")), 4200, C2530, 139.823, 65.643, 245,
       "Use 500 x 500 x 66mm base plate"},
      {"152x152x30 UC, 10 kN: the outline alone carries it, K = 0, t = 0; 158 x 153 -> 175, "
       "an unset thickness 5 mm",
       Outline(Section("152x152x30 UC")), 10, C2530, 0, 0, 275, "Use 175 x 175 x 5mm base plate"},
  };
  for (const PlateCase& c : cases) {
    SCOPED_TRACE(c.what);
    TBasePlateSizes sizes;
    TBasePlateResult r;
    const std::vector<std::string> print = DesignPlate(c.outline, c.F, c.concrete, sizes, r);
    EXPECT_THAT(r.A, IsNear(c.F * 1000 / (0.6 * ConcGradeFcu(c.concrete)), 0.01));
    EXPECT_THAT(r.K, IsNear(c.K, 0.001));
    EXPECT_THAT(r.T, IsNear(c.T, 0.001));
    EXPECT_EQ(r.pyp, c.pyp);
    EXPECT_EQ(print.back(), c.use);
  }
}

TEST_F(SteelColumnTest, HollowPlateCoversTheAreaItClaims) {
  // Whatever branch K comes from, the real outline grown by K (overlaps counted once) must give
  // the area asked for: check RHS and SHS against a direct area sum.
  for (const char* name : {"200x100x8 RHS", "100x100x5 SHS", "150x150x8 SHS"}) {
    const TBasePlateOutline o = Outline(Section(name));
    for (double A : {5000.0, 20000.0, 40000.0, 72222.0, 150000.0}) {
      SCOPED_TRACE(std::string(name) + " A " + std::to_string(A));
      const double K = BasePlateSolve(o, A);
      const double outer = (o.B + 2 * K) * (o.D + 2 * K);
      const double hole =
          std::max(0.0, o.B - 2 * o.t - 2 * K) * std::max(0.0, o.D - 2 * o.t - 2 * K);
      const double covered = K > 0 ? outer - hole : o.B * o.D - (o.B - 2 * o.t) * (o.D - 2 * o.t);
      if (K > 0)
        EXPECT_THAT(covered, IsNear(A, A * 1e-5));
      else
        EXPECT_GE(covered, A);
    }
  }
}

TEST_F(SteelColumnTest, TheUserPlateIsKeptWhenLargeEnough) {
  // 203x203x46 UC, 2000 kN: K = 70.72, t = 70.72 x sqrt(54/265) = 31.93 -> 32 mm. A 45 mm plate of
  // 400 x 400 is large enough and stays as given.
  const TBasePlateOutline o = Outline(Section("203x203x46 UC"));
  TBasePlateSizes sizes;
  sizes.BaseB = 400;
  sizes.BaseD = 400;
  sizes.BaseT = 45;
  TBasePlateResult r;
  const std::vector<std::string> print = DesignPlate(o, 2000, C2530, sizes, r);
  EXPECT_EQ(sizes.BaseMinB, 346); // 203.6 + 141.45
  EXPECT_EQ(sizes.BaseMinD, 345);
  EXPECT_EQ(sizes.BaseMinT, 32);
  EXPECT_EQ(sizes.BaseT, 45);
  EXPECT_EQ(print.back(), "Use 400 x 400 x 45mm base plate");
  EXPECT_TRUE(std::find(print.begin(), print.end(),
                        "K (min reqd proj) = 70.7mm    Minimum base plate size = 345 x 346mm") !=
              print.end());
}

TEST(BasePlateFactor, TotalLoadsAreFactoredWithinOnePointFourToOnePointSix) {
  const TBasePlateOutline o{150, 150, 10, 8, false, false};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A factor never set (0, as a new column has it, or not a number) takes the one default, 1.6,
  // as the editor and the older file form give it; a set factor out of range the nearer bound.
  for (auto [given, used] : std::vector<std::pair<float, float>>{
           {1.3f, 1.4f}, {1.7f, 1.6f}, {nan, 1.6f}, {0, 1.6f}, {1.5f, 1.5f}}) {
    TBasePlateSizes sizes;
    sizes.BaseFactor = given;
    sizes.Basefcu = C2530;
    TBasePlateLoads loads;
    loads.TotalUnf = 200;
    std::vector<std::string> print, disp;
    const TBasePlateResult r = BasePlateDesign(o, loads, sizes, print, disp);
    EXPECT_FLOAT_EQ(sizes.BaseFactor, used);
    EXPECT_FLOAT_EQ(r.F, 200 * used);
  }
  TBasePlateSizes sizes;
  sizes.BaseFactor = 1.5f;
  TBasePlateLoads loads;
  loads.TotalUnf = 200;
  std::vector<std::string> print, disp;
  BasePlateDesign(o, loads, sizes, print, disp);
  EXPECT_EQ(print[3],
            "Factor load by 1.50  (user selected value):  factored load on base = 300 kN");
  EXPECT_EQ(print[5], "Concrete strength, f<\\>cu</> = 20 N/mm<2>  (C16/20)");
}

// The editor's split gives a factor of three decimals (67 % live: 1.534); the sheet names the
// factor the load is multiplied by (1.534 x 200 = 306.8, shown 307), not one rounded to two
// decimals (1.53 x 200 = 306).
TEST(BasePlateFactor, AFactorOfThreeDecimalsIsPrintedAsDesigned) {
  const TBasePlateOutline o{150, 150, 10, 8, false, false};
  TBasePlateSizes sizes;
  sizes.BaseFactor = 1.534f;
  TBasePlateLoads loads;
  loads.TotalUnf = 200;
  std::vector<std::string> print, disp;
  const TBasePlateResult r = BasePlateDesign(o, loads, sizes, print, disp);
  EXPECT_FLOAT_EQ(r.F, 306.8f);
  EXPECT_EQ(print[3], "Factor load by " + FloatStrFixed(1.534, 3, false) +
                          "  (user selected value):  factored load on base = 307 kN");
}

TEST(BasePlateFactor, DeadAndLiveLoadsUseThePartialFactors) {
  const TBasePlateOutline o{150, 150, 10, 8, false, false};
  TBasePlateSizes sizes;
  TBasePlateLoads loads;
  loads.DeadLive = true;
  loads.DeadUnf = 50;
  loads.LiveUnf = 20;
  loads.TotalFact = 1.4f * 50 + 1.6f * 20; // 102
  std::vector<std::string> print, disp;
  BasePlateDesign(o, loads, sizes, print, disp);
  EXPECT_EQ(print[3], "Factored load on base = 1.4 x 50 + 1.6 x 20 = 102 kN");
}

TEST(BasePlateFactor, TheFactoredLoadLineWorksOutByHand) {
  // Loads shown to the total's decimals must still give the total when multiplied out; where
  // they do not, they are shown more finely (1.4 x 58 + 1.6 x 30 is 129.2, not 130).
  const TBasePlateOutline o{150, 150, 10, 8, false, false};
  for (const auto& [dead, live, line] :
       {std::tuple{58.3f, 30.4f, "Factored load on base = 1.4 x 58.3 + 1.6 x 30.4 = 130 kN"},
        {50.f, 20.f, "Factored load on base = 1.4 x 50 + 1.6 x 20 = 102 kN"},
        {10.04f, 5.03f, "Factored load on base = 1.4 x 10.04 + 1.6 x 5.03 = 22.10 kN"}}) {
    TBasePlateSizes sizes;
    TBasePlateLoads loads;
    loads.DeadLive = true;
    loads.DeadUnf = dead;
    loads.LiveUnf = live;
    loads.TotalFact = 1.4f * dead + 1.6f * live;
    std::vector<std::string> print, disp;
    BasePlateDesign(o, loads, sizes, print, disp);
    EXPECT_EQ(print[3], line);
  }
}

TEST(BasePlatePyp, BandsOfThickness) {
  for (auto [t, pyp] : std::vector<std::pair<float, float>>{{16, 275},
                                                            {16.1f, 265},
                                                            {40, 265},
                                                            {41.2f, 255},
                                                            {63, 255},
                                                            {80, 245},
                                                            {100, 235},
                                                            {100.5f, 225}}) {
    EXPECT_EQ(BasePlatePyp(t), pyp) << t;
  }
}
