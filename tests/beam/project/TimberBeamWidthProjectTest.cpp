// Timber and flitch beams of two members read from a project file as the program reads one: the
// stored width is the overall width of all the members together, and each sheet agrees with the
// hand calculation to BS5268-2:2002 (TRADA GD9 for the flitch beam) worked on that width.
#include "beam/KVBeam.h"
#include "design/Bearings.h"
#include "design/MemberBearings.h"
#include "design/TimberBeamDesign.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using kvtest::IsNear;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class TimberWidthProject : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    ASSERT_TRUE(Load(kvtest::TestDataPath("projects/dump/timber-widths/input.kvw")));
    ASSERT_EQ(ProjectItems().Count(), 5);
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
  }
  // The timber member of item n, designed as its window shows it.
  static TFlitchBeam& Timber(int n) {
    auto* beam = dynamic_cast<TBeam*>(ProjectItems().ItemAt(n - 1));
    EXPECT_NE(beam, nullptr);
    auto* t = dynamic_cast<TFlitchBeam*>(&beam->TimMember()->Item());
    EXPECT_NE(t, nullptr);
    return *t;
  }
  static std::string Sheet(const TFlitchBeam& t) {
    std::string all;
    for (const std::string& l : t.PrintLines)
      all += l + "\n";
    return all;
  }
};

// Every beam: C24, 200 deep, two members, 3.0 m. T1 to T4 carry 1.5 kN/m dead and 2.0 kN/m
// imposed: w = 3.5 kN/m, M = 3.5 x 3^2/8 = 3.9375 kNm, V = R = 5.25 kN, 5wL^4/384 = 3.6914 kNm3,
// which the beam's analysis carries as 3.69 (its loads table prints it so).
// K7 = (300/200)^0.11 = 1.0456, K8 = 1.1 (2.9): Pbc = 7.5 x 1.0456 x 1.1 = 8.63, Pv = 0.71 x 1.1
// = 0.78 N/mm2; E = Emin K9 = 7200 x 1.14 = 8208 N/mm2. The span limit is 0.003 x 3000 = 9.0 mm.
//
// T1, width "47": b = 47 mm, Z = 47 x 200^2/6000 = 313.3 cm3, I = 3133.3 cm4.
//   fm = 3937.5/313.3 = 12.57 > 8.63 FAIL; tau = 1.5 x 5250/(47 x 200) = 0.84 > 0.78 FAIL;
//   bending 3.69e8/(8208 x 3133.3) = 14.35 mm, shear 1.92e7 x 3.9375/(9400 x 8208) = 0.98 mm,
//   total 15.3 mm > 9.0 mm FAIL. Padstone 50 mm wide at R1: 5.25 x 1000/(47 x 50) = 2.23 N/mm2.
// T2, T3, T4, widths "94", "2*47", "2no 47": b = 94 mm, Z = 626.7 cm3, I = 6266.7 cm4.
//   fm = 6.28 OK; tau = 0.42 OK; bending 7.17 mm, shear 0.49 mm, total 7.7 mm OK. T2's padstone:
//   5.25 x 1000/(94 x 50) = 1.12 N/mm2.
TEST_F(TimberWidthProject, TheStoredWidthIsThatOfBothMembersTogether) {
  struct Worked {
    float B, Z, fbc, Av, BendDef, ShearDef, TotalDef;
    bool OK;
  };
  const Worked of47{47, 313.33f, 12.566f, 0.8378f, 14.347f, 0.9799f, 15.327f, false};
  const Worked of94{94, 626.67f, 6.283f, 0.4189f, 7.174f, 0.4900f, 7.664f, true};
  const struct {
    int Item;
    Worked W;
    std::vector<std::string> Printed;
  } cases[] = {
      {1,
       of47,
       {"<e>Use <s>47 x 200 C24   <n>",
        "<n>Width 47 mm is the overall width of the 2 members together",
        "Timber grade: C24    2 members acting together:",
        "Applied bending stress, <*>s<-><\\>m,a</> = 3.94 x 1000/313 = 12.57 N/mm<2> <e>FAIL<->",
        "Applied shear stress, <*>t<-><\\>a</> = 5.25 x 1000 x 3/(2 x 47 x 200) = 0.84 N/mm<2> "
        "<e>FAIL<->",
        "Total deflection = 14.3 + 1.0 = 15.3 mm (0.0051 L)  > 0.003L <e>FAIL<->",
        "Stress on underside of timber at bearing = 5.25 x 1000/(47 x 50) = 2.23 N/mm<2> OK"}},
      {2,
       of94,
       {"<e>Use <s>94 x 200 C24   <n>",
        "<n>Width 94 mm is the overall width of the 2 members together",
        "Applied bending stress, <*>s<-><\\>m,a</> = 3.94 x 1000/627 = 6.28 N/mm<2> OK",
        "Total deflection = 7.2 + 0.5 = 7.7 mm (0.0026 L)  <= 0.003L OK",
        "Stress on underside of timber at bearing = 5.25 x 1000/(94 x 50) = 1.12 N/mm<2> OK"}},
      {3,
       of94,
       {"<e>Use <s>2*47 x 200 C24   <n>",
        "<n>Width 94 mm is the overall width of the 2 members together"}},
      {4, of94, {"<e>Use <s>2no 47 x 200 C24"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.Item));
    TFlitchBeam& t = Timber(c.Item);
    const std::string sheet = Sheet(t);
    EXPECT_THAT(t.B, IsNear(c.W.B, 1e-4));
    EXPECT_THAT(t.NetWidth(), IsNear(c.W.B, 1e-4));
    EXPECT_THAT(t.OAWidth(), IsNear(c.W.B, 1e-4));
    EXPECT_EQ(t.Data->Members, 2);
    EXPECT_THAT(t.Z(), IsNear(c.W.Z, 0.01));
    EXPECT_THAT(t.Pbc, IsNear(8.6265f, 0.0005));
    EXPECT_THAT(t.Pv, IsNear(0.781f, 0.0005));
    EXPECT_EQ(t.E(), 8208);
    EXPECT_THAT(t.QAfbc, IsNear(c.W.fbc, 0.002));
    EXPECT_THAT(t.QAfs, IsNear(c.W.Av, 0.0005));
    EXPECT_THAT(t.fQABMSpanDef, IsNear(c.W.BendDef, 0.002));
    EXPECT_THAT(t.fQAShrDef, IsNear(c.W.ShearDef, 0.0005));
    EXPECT_THAT(t.fQASpanTotDef, IsNear(c.W.TotalDef, 0.002));
    EXPECT_EQ(t.MemberOK(), c.W.OK) << t.FailMsg(0);
    for (const std::string& text : c.Printed)
      EXPECT_THAT(sheet, HasSubstr(text));
    if (c.Item == 4) { // "2no 47" names the count: nothing to add
      EXPECT_THAT(sheet, Not(HasSubstr("overall width")));
    }
  }
  EXPECT_TRUE(Timber(1).FailedModes().Contains(fmBending));
  EXPECT_TRUE(Timber(1).FailedModes().Contains(fmShear));
  EXPECT_TRUE(Timber(1).FailedModes().Contains(fmDeflection));
  // The stress under the beam at its padstone.
  EXPECT_THAT(Timber(1).Bearings()->Native()->Data.TimStressAct[1], IsNear(2.234f, 0.001));
  EXPECT_THAT(Timber(2).Bearings()->Native()->Data.TimStressAct[1], IsNear(1.117f, 0.001));
}

// F1, width "94" with a 10 x (D - 25) = 10 x 175 plate, M12 bolts 50 mm off the centre line, 5.0
// kN/m dead over 3.0 m: M = 5.625 kNm, R = 7.5 kN. Worked after GD9 and Annex G on 94 mm of
// timber, two side members of 47 mm:
//   timber I = 94 x 200^3/12 = 6266.7 cm4, Z = 626.7 cm3; plate I = 10 x 175^3/12 = 446.6 cm4,
//   Z = 51.04 cm3, EI = 205000 x 446.6e4 = 915.6 x 10^9 Nmm2.
//   mean E 10800: EI = 676.8 x 10^9, rT = 676.8/(676.8 + 915.6) = 0.425 (with 188 mm: 0.597);
//   rS = 0.575 lies in 0.2..0.8, so K8A = 1.04: Pbc = 7.5 x 1.0456 x 1.04 = 8.156.
//   holes 13 mm, 50 mm off: timber factor 200^2(200^2 - 13 x 200 + 2 x 13 x 50)/(200^4 -
//   13 x 200^3 + 13^4 - 12 x 13 x 50^2 x 200) = 1.0917; plate (175 deep) 1.1350.
//   fm = 0.425 x 5625 x 1.0917/626.7 = 4.16 OK.
//   all load dead: c = 1/(1 + 0.6) = 0.625; Emin,fin = 8208 x 0.625 = 5130; EIfin = 321.5 x 10^9;
//   rSfin = 915.6/(915.6 + 321.5) = 0.740; plate fbc = 0.740 x 5.625 x 1.1 x 1.1350 x 1000/51.04
//   = 101.8 N/mm2 (80.8 on 188 mm).
//   bolts, long term (c 0.038, gamma 1350), softwood (K9 of four 1.24 > 1.2: K90 = 1.35 + 0.015
//   x 12 = 1.53), rho 350: fh0 = 0.88 x 0.038 x 350 = 11.704, fh1 = 7.650; My = 48 x 12^3 =
//   82944 Nmm; G.7 = 7.650 x 94 x 12/1350 = 6.39 kN; G.8 = 12 x 10 x 250/1000 = 30;
//   G.9 = (2.2/1350)(7.650 x 47 x 12/3)(sqrt(4 + 12 x 82944/(7.650 x 12 x 47^2)) - 1) = 4.65;
//   G.10 = (2.2/1350) sqrt(2 x 82944 x 7.650 x 12) = 6.36; F = 4.65 kN (G.9).
//   the bolts carry the plate's worst-case share 0.740: 0.740 x 7.5/4.65 = 1.19 -> 2 bolts at
//   each end, ceil(2.39) = 3 across the span.
TEST_F(TimberWidthProject, AFlitchBeamsWidthIsBothTimbersTogether) {
  TFlitchBeam& f = Timber(5);
  const std::string sheet = Sheet(f);
  const TFlitchValues& v = f.Flitch;
  EXPECT_THAT(f.B, IsNear(94, 1e-4));
  EXPECT_THAT(f.NetWidth(), IsNear(94, 1e-4));
  EXPECT_THAT(f.OAWidth(), IsNear(104, 1e-4));
  EXPECT_THAT(v.PlateEI, IsNear(915.56f, 0.05));
  EXPECT_THAT(v.rT, IsNear(0.4250f, 0.0005));
  EXPECT_THAT(v.K8A, IsNear(1.04f, 1e-6));
  EXPECT_THAT(v.hfT, IsNear(1.0917f, 0.0005));
  EXPECT_THAT(v.hfS, IsNear(1.1350f, 0.0005));
  EXPECT_THAT(f.Pbc, IsNear(8.156f, 0.002));
  EXPECT_THAT(f.QAfbc, IsNear(4.16f, 0.005));
  EXPECT_THAT(v.Creep, IsNear(0.625f, 0.0005));
  EXPECT_THAT(v.rSfin, IsNear(0.7401f, 0.0005));
  EXPECT_THAT(f.fp->fbc, IsNear(101.8f, 0.1));
  EXPECT_THAT(v.Bolts.G7, IsNear(6.39f, 0.005));
  EXPECT_THAT(v.Bolts.G8, IsNear(30, 0.005));
  EXPECT_THAT(v.Bolts.G9, IsNear(4.65f, 0.005));
  EXPECT_THAT(v.Bolts.G10, IsNear(6.36f, 0.005));
  EXPECT_THAT(v.Bolts.F, IsNear(4.65f, 0.005));
  EXPECT_EQ(v.Bolts.Count1, 2);
  EXPECT_EQ(v.Bolts.N, 3);
  EXPECT_THAT(sheet, HasSubstr("<e>Use <s>94 x 200 C24 + 10 x 175 flitch plate   <n>"));
  EXPECT_THAT(sheet, HasSubstr("<n>Width 94 mm is the overall width of the 2 timbers together, "
                               "47 mm each side of the plate"));
  EXPECT_THAT(sheet, HasSubstr(") = 0.425 of total load (in worst case)"));
  EXPECT_THAT(sheet, HasSubstr("= 102 N/mm<2>  (p<\\>bc</> = 180 N/mm<2>) OK"));
}

} // namespace
