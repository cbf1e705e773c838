// BS5268-2:2002 modification factors, the grade a design run settles on, the opening lines of the
// calculation, the permissible-stress lines and the bolt-hole factor.
#include "design/TimberFactors.h"

#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using kvtest::IsNear;
using ::testing::ElementsAre;

namespace {

// Checks how a member's timber data becomes modification factors, a settled grade, design actions
// and the lines printed in a calculation. Tests of factors and text build a TBeamTimberData with
// Solid or Glulam, pass it with a depth to TimberFactorsFor, and then compare the factors
// themselves or the text made from them. The grade list, the settings and the number separators
// are shared state, so the fixture resets them before each test, and the expected strings rely on
// "." and "," being set. Warnings raised while a grade is settled go to the scripted dialogs,
// where the test reads them back.
class TimberFactors_ : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettingsToStart(1920, 1080);
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
    // An emptied list is filled again by the next TimberGrades() call, after the settings reset,
    // so grade positions such as 1 for C24 hold whatever ran before.
    FreeTimberGrades();
  }
  void TearDown() override { FreeTimberGrades(); }
  kvtest::ScriptedDialogs dialogs;
};

// gradeNo is a position in the grade list, 0 for C16 and 1 for C24. members is 1 for a single
// member, 2 to 4 for members acting together and 0 for a load-sharing system.
TBeamTimberData Solid(int gradeNo, int members) {
  TBeamTimberData d(1);
  d.GradeNo = gradeNo;
  d.Members = members;
  return d;
}

// GradeNo is left as constructed, because the glulam factors follow GlulamGrade; a test that needs
// a list position as well sets it itself.
TBeamTimberData Glulam(TGlulamGrade grade, int laminations) {
  TBeamTimberData d(1);
  d.IsGlulam = true;
  d.GlulamGrade = grade;
  d.GlulamLamCt = laminations;
  d.GlulamLamThk = 45;
  return d;
}

} // namespace

// The truncated depth picks the range, but the power is taken of the depth as given: 299.9 counts
// as 299 and gives (300/299.9)^0.11 = 1.0000367, while the text shows 300/300. Likewise 72.9 still
// takes 1.17 and 300.5 still takes 1.
TEST_F(TimberFactors_, DepthFactorK7ByTruncatedDepth) {
  // BS5268-2 2.10.6: 1.17 up to 72 mm, (300/h)^0.11 below 300 mm, 0.81(h2+92300)/(h2+56800)
  // above; values worked with a calculator.
  const struct {
    float h;
    double k7;
    const char* formula;
  } cases[] = {
      {50, 1.17, ""},
      {72, 1.17, ""},
      {72.9F, 1.17, ""},
      {73, 1.168202, " = (300/73)</>0.11<\\>"},
      {200, 1.045611, " = (300/200)</>0.11<\\>"},
      {299.9F, 1.0000367, " = (300/300)</>0.11<\\>"},
      {300, 1.0, ""},
      {300.5F, 1.0, ""},
      {301, 1.005080, " = 0.81 x ((301<2>+92,300)/(301<2>+56,800))"},
      {450, 0.920896, " = 0.81 x ((450<2>+92,300)/(450<2>+56,800))"},
  };
  for (const auto& c : cases) {
    // The old text shows that the formula is cleared where the factor is a constant, not merely
    // left unwritten.
    std::string formula = "stale";
    EXPECT_THAT(DepthFactorK7(formula, c.h), IsNear(c.k7, 2e-6)) << c.h;
    EXPECT_EQ(formula, c.formula) << c.h;
  }
}

// K3value is an index: 0 to 3 stand for 1.00, 1.25, 1.50 and 1.75. The wet rows lower the K2
// factors by different amounts, so a mix-up of bending, shear and compression would show.
TEST_F(TimberFactors_, SolidMemberFactorsForWetAndDryAndEachLoadDuration) {
  const struct {
    int members;
    bool wet;
    int k3value;
    double k2b, k2c, k2s, k2e, k3, k8;
  } cases[] = {
      {1, true, 0, 0.8, 0.6, 0.9, 0.8, 1.00, 1.0}, // BS5268-2 Table 16, single member
      {0, false, 1, 1, 1, 1, 1, 1.25, 1.1},        // load-sharing system
      {2, false, 2, 1, 1, 1, 1, 1.50, 1.1},        // members acting together
      {4, true, 3, 0.8, 0.6, 0.9, 0.8, 1.75, 1.1},
  };
  for (const auto& c : cases) {
    TBeamTimberData d = Solid(0, c.members);
    d.Wet = c.wet;
    d.K3value = c.k3value;
    const TTimberFactors f = TimberFactorsFor(d, 200);
    SCOPED_TRACE(c.members);
    EXPECT_THAT(f.K2Bending, IsNear(c.k2b, 1e-7));
    EXPECT_THAT(f.K2Compression, IsNear(c.k2c, 1e-7));
    EXPECT_THAT(f.K2Shear, IsNear(c.k2s, 1e-7));
    EXPECT_THAT(f.K2E, IsNear(c.k2e, 1e-7));
    EXPECT_THAT(f.K3, IsNear(c.k3, 1e-7));
    EXPECT_THAT(f.K8, IsNear(c.k8, 1e-7));
    EXPECT_THAT(f.K7, IsNear(1.045611, 2e-6));
    // The glulam factors are exactly 1 on solid timber, so multiplying by them changes nothing.
    EXPECT_EQ(f.K15, 1);
    EXPECT_EQ(f.K18, 1);
    EXPECT_EQ(f.K19, 1);
    EXPECT_EQ(f.K20, 1);
    EXPECT_EQ(f.KGluComp, 1);
    // K9 stays 1 even for 2 or 4 members; their number reaches the E-value through ENet, which
    // SettleTimberGrade fills.
    EXPECT_EQ(f.K9, 1);
  }
  // 4 is one past the last load duration, and it must throw instead of falling back to some
  // factor.
  TBeamTimberData bad = Solid(0, 1);
  bad.K3value = 4;
  EXPECT_THROW(TimberFactorsFor(bad, 200), std::out_of_range);
}

// K15 depends on the number of laminations as well as the grade, so these values hold for 5.
// KGluComp drops to 0.95 just for the combined grades, whose names end in "c".
TEST_F(TimberFactors_, GlulamFactorsByGradeFromTable24) {
  const struct {
    TGlulamGrade grade;
    double k15, k18, k19, k20, kGluComp;
  } cases[] = {
      {ggC16, 1.16, 1.69, 2.73, 1.17, 1},      {ggC24, 1.34, 1.55, 2.34, 1.07, 1},
      {ggGL24h, 1.34, 1.55, 2.34, 1.07, 1},    {ggGL24c, 1.34, 1.55, 2.34, 1.07, 0.95},
      {ggC30, 1.39, 1.49, 1.49, 1.03, 1},      {ggGL28h, 1.39, 1.49, 1.49, 1.03, 1},
      {ggGL32h, 1.39, 1.49, 1.49, 1.03, 1},    {ggGL28c, 1.39, 1.49, 1.49, 1.03, 0.95},
      {ggGL32c, 1.39, 1.49, 1.49, 1.03, 0.95},
  };
  for (const auto& c : cases) {
    TBeamTimberData d = Glulam(c.grade, 5);
    // Solid timber with 0 members would get K8 = 1.1, which is what gives the K8 check below its
    // force.
    d.Members = 0;
    const TTimberFactors f = TimberFactorsFor(d, 200);
    SCOPED_TRACE(GlulamGradeName(c.grade));
    EXPECT_THAT(f.K15, IsNear(c.k15, 1e-6));
    EXPECT_THAT(f.K18, IsNear(c.k18, 1e-6));
    EXPECT_THAT(f.K19, IsNear(c.k19, 1e-6));
    EXPECT_THAT(f.K20, IsNear(c.k20, 1e-6));
    EXPECT_THAT(f.KGluComp, IsNear(c.kGluComp, 1e-6));
    EXPECT_EQ(f.K8, 1); // glulam never takes the load-sharing factor
  }
}

// The flag picks the C16 values. The factor holds at 1.57 from 20 to 99 laminations for C16, and a
// count of 3, 100 or 150 gives 1, no increase.
TEST_F(TimberFactors_, K15ByLaminationCount) {
  const struct {
    bool c16;
    int n;
    double k15;
  } cases[] = {
      {true, 3, 1},      {true, 4, 1.05},    {true, 8, 1.3233},  {true, 19, 1.554},
      {true, 20, 1.57},  {true, 99, 1.57},   {true, 100, 1},     {false, 4, 1.26},
      {false, 6, 1.365}, {false, 9, 1.4167}, {false, 16, 1.488}, {false, 50, 1.52},
      {false, 150, 1},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(GlulamK15(c.c16, c.n), IsNear(c.k15, 1e-6)) << c.c16 << " " << c.n;
  }
  // Fewer than 3 laminations and no thickness are stored back as 3 of 33 mm.
  TBeamTimberData d = Glulam(ggC24, 2);
  d.GlulamLamThk = 0;
  // The call changes the member passed to it, so the corrected count and thickness are there for
  // later steps. The depth of 99 matches 3 x 33, and 3 laminations earn no K15.
  EXPECT_EQ(TimberFactorsFor(d, 99).K15, 1);
  EXPECT_EQ(d.GlulamLamCt, 3);
  EXPECT_EQ(d.GlulamLamThk, 33);
}

// The span checks take the largest moment and shear of the member: a root larger than the
// span's maxima governs at either end alike, and a root with no cantilever is not one.
TEST_F(TimberFactors_, DesignActionsTakeEitherCantileverRootWhenLarger) {
  struct Case {
    // The first number of a root is its cantilever length, then come moment and shear. A length of
    // 0 switches the root off, whatever the other two hold.
    TCantileverRoot Left, Right;
    float MaxBM, MaxSF;
    bool BMOnSpan, SFOnSpan;
  };
  // Sizes are compared without sign against 12.5 and 8 on the span. In the third case the moment
  // of 16 comes from the right root and the shear of 9 from the left, so the two maxima are chosen
  // independently.
  const Case cases[] = {
      {{0, 0, 0}, {1.2F, 15, -6}, 15, 8, false, true},
      {{1.2F, -15, 6}, {0, 0, 0}, 15, 8, false, true},
      {{1.2F, -15, 9}, {0.8F, -16, -3}, 16, 9, false, false},
      {{0, 15, -9}, {0, -15, 9}, 12.5F, 8, true, true},
  };
  for (const Case& c : cases) {
    // The span moment goes in as -12.5 and comes back as 12.5 when it governs.
    const TTimberDesignActions a = TimberDesignActions(-12.5F, 8, c.Left, c.Right);
    EXPECT_FLOAT_EQ(a.MaxBM, c.MaxBM);
    EXPECT_FLOAT_EQ(a.MaxSF, c.MaxSF);
    EXPECT_EQ(a.MaxBMOnSpan, c.BMOnSpan);
    EXPECT_EQ(a.MaxSFOnSpan, c.SFOnSpan);
  }
}

TEST_F(TimberFactors_, SettleGradeCorrectsGlulamGradesOnSolidMembersAndBadIndexes) {
  TBeamTimberData d = Solid(TimberGrades().ListPos("GL28h"), 2);
  EXPECT_EQ(SettleTimberGrade(d, 12), 1);
  EXPECT_EQ(d.GradeNo, 1);
  // The E-value must be taken after the grade is corrected: GL28h would have given 8200 x 1.14 =
  // 9348.
  EXPECT_EQ(d.ENet, 8208); // C24, 2 members: 7200 x 1.14
  ASSERT_EQ(dialogs.flashes.size(), 1U);
  EXPECT_EQ(dialogs.flashes[0].Line1, "Item 12 GL grades are glulam only");
  EXPECT_EQ(dialogs.flashes[0].Line2, "Grade has been changed to C24");
  EXPECT_EQ(dialogs.flashes[0].TTLSec10, 30);

  // A glulam member keeps its GL grade; a set ENet is kept.
  TBeamTimberData g = Glulam(ggGL28h, 5);
  // 35 is the position of GL28h in the built-in list, the same grade that was refused above on a
  // solid member.
  g.GradeNo = 35;
  g.ENet = 9000;
  EXPECT_EQ(SettleTimberGrade(g, 3), 35);
  EXPECT_EQ(g.ENet, 9000);

  // A number outside the list: the first grade, with a warning; the number stays.
  TBeamTimberData bad = Solid(99, 0);
  EXPECT_EQ(SettleTimberGrade(bad, 4), 0);
  // Since the bad number stays in the data, a caller has to index the list with the returned value
  // and not with GradeNo.
  EXPECT_EQ(bad.GradeNo, 99);
  EXPECT_EQ(bad.ENet, 8800); // C16 Emean for a load-sharing system
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(dialogs.tasks[0].Title, "Timber grade error");
}

TEST_F(TimberFactors_, HeadingLinesOfASolidTwoMemberBeam) {
  TBeamTimberData d = Solid(1, 2);
  const TTimberFactors f = TimberFactorsFor(d, 200);
  TTimberHeading h;
  h.GradeSpec = "C24";
  h.Name = "47 x 200 C24";
  h.SelfWeight = 3.948F;
  // b x d^2 / 6 is in mm3 and a further 1000 makes it cm3. The next line multiplies by half the
  // depth in cm, 200/20 = 10.
  h.Z = 47.0F * 200 * 200 / 6000; // 313.3 cm3
  h.I = h.Z * 200 / 20;           // 3133 cm4
  EXPECT_THAT(TimberHeadingLines(h, d, f),
              ElementsAre("", "<n>Timber beam calculation to BS5268 Part 2: 2002 using C24 timber",
                          "<½>", "<e>Use <s>47 x 200 C24   <n>3.9 kg/m approx", "", "",
                          "z = 313 cm<3>    I = 3,133 cm<4>", "",
                          "Timber grade: C24    2 members acting together:   K<\\>8</> = 1.1 "
                          "<r>[§2.9]",
                          "", "K<\\>3 </>(loading duration factor) = 1.00 (long term)", "",
                          "K<\\>7 </>(depth factor) = (300/200)</>0.11<\\> = 1.05<r> "
                          "[§2.10.6]<->    K<\\>8 </>(load sharing factor) = 1.1 <r>[§2.9,2.10]"));
  EXPECT_THAT(TimberHeadingDisplayLines(h.Name), ElementsAre("", "<s>Use 47 x 200 C24"));
}

TEST_F(TimberFactors_, HeadingLinesOfWetGlulamAndOfAFlitchedMember) {
  TBeamTimberData g = Glulam(ggGL24c, 5);
  g.Wet = true;
  g.K3value = 3;
  // At a depth of 72 K7 is the constant 1.17, so its line below carries no formula.
  const TTimberFactors gf = TimberFactorsFor(g, 72);
  TTimberHeading h;
  h.GradeSpec = "GL24c";
  h.Name = "90 x 225 GL24c";
  h.Z = 20.5F;
  h.I = 999;
  const auto lines = TimberHeadingLines(h, g, gf);
  // The decimals shrink as the value grows: 0.5 prints as 0.500, 20.5 as 20.50 and 313.3 as 313.
  EXPECT_EQ(lines[6], "z = 20.50 cm<3>    I = 999 cm<4>");
  EXPECT_EQ(lines[8], "Timber grade: GL24c    ");
  EXPECT_THAT(lines, ::testing::Contains("K<\\>2</> (service class 3 [wet] factors):  Bending: "
                                         "0.8    Shear: 0.9    Compression: 0.6    E-value: 0.8"));
  EXPECT_THAT(lines, ::testing::Contains("K<\\>3 </>(loading duration factor) = 1.75 (very short "
                                         "term)"));
  EXPECT_THAT(lines, ::testing::Contains("K<\\>7 </>(depth factor) = 1.17<r> [§2.10.6]<->"));
  EXPECT_THAT(lines, ::testing::Contains("K<\\>15 </>(bending factor) = 1.34    K<\\>19 </>(shear "
                                         "factor) = 2.34    K<\\>20 </>(E-value modification "
                                         "factor) = 1.07"));
  EXPECT_EQ(lines.back(), "For combined grades glulam beam factor bending and axial compression "
                          "strength by 0.95 <r>[§3.2]");

  TBeamTimberData s = Solid(0, 0);
  const TTimberFactors sf = TimberFactorsFor(s, 400);
  // The heading is reused from the glulam part, so I = 999 carries over into the flitch line
  // expected below.
  h.GradeSpec = "C16";
  h.Flitched = true;
  h.Z = 0.5F;
  h.PlateZ = 10.0F * 200 * 200 / 6000; // 66.7 cm3
  h.PlateI = h.PlateZ * 200 / 20;      // 666.7 cm4
  const auto flitch = TimberHeadingLines(h, s, sf);
  EXPECT_EQ(flitch[6], "z = 0.500 cm<3>    I = 999 cm<4>     Flitch plate  z = 66.7 cm<3>   I = "
                       "667 cm<4>");
  // A flitch beam states the K8A its design uses, not the K8 of solid timber.
  h.K8A = 1.04F;
  // The lines are built again because the earlier set was made before K8A was given.
  EXPECT_EQ(TimberHeadingLines(h, s, sf)[8],
            "Timber grade: C16        Load sharing system:  K<\\>8A</> = 1.04 <r>[TRADA GD9]");
  // This ends after K7, where the solid beam's line goes on to K8.
  EXPECT_EQ(flitch.back(), "K<\\>7 </>(depth factor) = 0.81 x ((400<2>+92,300)/(400<2>+56,800)) = "
                           "0.94<r> [§2.10.6]<->");
}

TEST_F(TimberFactors_, PermissibleStressLines) {
  const TTimGrade& c24 = TimberGrades().Items(1);
  const TTimGrade& c16 = TimberGrades().Items(0);

  TBeamTimberData dry = Solid(1, 2);
  const TTimberFactors fd = TimberFactorsFor(dry, 200);
  // The result has to come from unrounded factors: 7.5 x 1.045611 x 1.1 = 8.626, whereas the
  // printed 1.05 would give 8.66.
  EXPECT_EQ(PermBendingLine(c24, fd, false, 8.626F),
            "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>.K<\\>3</>"
            ".K<\\>7</>.K<\\>8</> = 7.5 x 1.00 x 1.05 x 1.1 = 8.63 N/mm<2>");
  // Shear takes no depth factor, so K7 is absent here: 0.71 x 1.1 = 0.781.
  EXPECT_EQ(PermShearLine(c24, fd, false, 0.781F),
            "Permissible shear stress, <*>t<-><\\>adm,//</> = <*>t<-><\\>g,//</>.K<\\>3</>"
            ".K<\\>8</> = 0.71 x 1.00 x 1.1 = 0.78 N/mm<2>");

  TBeamTimberData wet = Solid(0, 1);
  wet.Wet = true;
  wet.K3value = 1;
  const TTimberFactors fw = TimberFactorsFor(wet, 72);
  // The K2 term appears just for wet timber, while K8 is printed even at 1.0. Bending uses 0.8 and
  // the shear line below 0.9.
  EXPECT_EQ(PermBendingLine(c16, fw, false, 6.2F),
            "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>.K<\\>2</>"
            ".K<\\>3</>.K<\\>7</>.K<\\>8</> = 5.3 x 0.8 x 1.25 x 1.17 x 1.0 = 6.20 N/mm<2>");
  EXPECT_EQ(PermShearLine(c16, fw, false, 0.754F),
            "Permissible shear stress, <*>t<-><\\>adm,//</> = <*>t<-><\\>g,//</>.K<\\>2</>"
            ".K<\\>3</>.K<\\>8</> = 0.67 x 0.9 x 1.25 x 1.0 = 0.75 N/mm<2>");

  TBeamTimberData glu = Glulam(ggGL24c, 5);
  const TTimberFactors fg = TimberFactorsFor(glu, 200);
  // K15 takes the place of K8, and the 0.95 of a combined grade is added as a bare number without
  // a symbol. The shear line has K19 and no 0.95.
  EXPECT_EQ(PermBendingLine(c24, fg, true, 9.98F),
            "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>.K<\\>3</>"
            ".K<\\>7</>.K<\\>15</> = 7.5 x 1.00 x 1.05 x 1.34 x 0.95 = 9.98 N/mm<2>");
  EXPECT_EQ(PermShearLine(c24, fg, true, 1.66F),
            "Permissible shear stress, <*>t<-><\\>adm,//</> = <*>t<-><\\>g,//</>.K<\\>3</>"
            ".K<\\>19</> = 0.71 x 1.00 x 2.34 = 1.66 N/mm<2>");

  TBeamTimberData flitch = Solid(0, 2);
  const TTimberFactors ff = TimberFactorsFor(flitch, 200);
  // K8A is passed in and replaces the K8 of 1.1 that the factors hold for two members: 5.3 x
  // 1.045611 x 1.04 = 5.76.
  EXPECT_EQ(PermBendingLineK8A(c16, ff, 1.04F, 5.76F),
            "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>.K<\\>3</>"
            ".K<\\>7</>.K<\\>8A</> = 5.3 x 1.00 x 1.05 x 1.04 = 5.76 N/mm<2>");
  EXPECT_EQ(PermShearLineK8A(c16, ff, 1.0F, 0.67F),
            "Permissible shear stress, <*>t<-><\\>adm</> =  <*>t<-><\\>g,//</>.K<\\>3</>"
            ".K<\\>8A</> = 0.67 x 1.00 x 1 = 0.67 N/mm<2>");
}

// In the formula a is the hole, b its offset from the centre line, and both h and x the depth. For
// 13, 50 and 200 that is 40,000 x 38,700 / 1,418,028,561 = 1.09166.
TEST_F(TimberFactors_, HoleFactorOfTwoBoltHoles) {
  // x2 (x2 - a h + 2 a b) / (x4 - a x3 + a^4 - 12 a b^2 h), worked with a calculator.
  EXPECT_THAT(HoleFactor(13, 50, 200), IsNear(1.0916564, 1e-6));
  EXPECT_THAT(HoleFactor(17, 60, 300), IsNear(1.0544198, 1e-6));
  EXPECT_EQ(HoleFactor(0, 50, 200), 1.0F); // no hole
  EXPECT_EQ(HoleFactor(0, 0, 0), 1.0F);    // no member: no quotient at all
  // The formula itself would give 0 / 13^4 = 0 here, so a depth of 0 has to be caught before the
  // division.
  EXPECT_EQ(HoleFactor(13, 0, 0), 1.0F);
}
