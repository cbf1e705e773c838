// Timber and flitch beams against independent hand calculations (worked with a calculator from
// BS5268-2:2002 and TRADA GD9 for simply supported spans under a total UDL: M = wL^2/8,
// V = wL/2, deflection numerator 5wL^4/384 (+ PL^3/48 for a central point load), Z = bd^2/6,
// I = bd^3/12, fm = M/Z, tau = 1.5V/(bd), bending deflection 5wL^4/(384EI), shear deflection
// 1.2 M0 x 16/(E b d)). Values agree to the precision the calculation prints.
#include "TimberBeamTestSupport.h"

using namespace timtest;
using kvtest::IsNear;

namespace {

struct SolidCase {
  const char* name;
  const char* how; // how the expected values were worked out
  const char* grade;
  int members; // 0 load-sharing, 1 to 4 acting together
  const char* bXP;
  const char* dXP;
  int laminations; // 0: solid timber; else glulam GL24h of that many 45 mm laminations
  float span;
  std::vector<TBeamLoadRec> loads;
  float Pbc, Pv;
  int E;
  float fbc, Av, bendDef, shearDef, totalDef;
  const char* bendLine; // the applied bending stress line ends so
};

std::vector<SolidCase> SolidCases() {
  return {
      {"C16JoistLoadSharing",
       "47x195 C16 joists at 0.8 kN/m over 3.6 m: M = 1.296 kNm, V = 1.44 kN; Z = 297.86 cm3; "
       "K7 = (300/195)^0.11 = 1.0485, K8 = 1.1: Pbc = 5.3 x 1.0485 x 1.1 = 6.11, Pv = 0.67 x 1.1 "
       "= 0.737; fm = 4.351; tau = 1.5 x 1440/(47 x 195) = 0.236; E = Emean 8800, I = 2904.16 "
       "cm4: 5 x 0.8 x 3.6^4/384 = 1.7496 kNm3 -> 6.85 mm; shear 1.92e7 x 1.296/(47 x 195 x "
       "8800) = 0.31 mm",
       "C16",
       0,
       "47",
       "195",
       0,
       3.6f,
       {Load('U', duTotal, "0.8")},
       6.113f,
       0.737f,
       8800,
       4.351f,
       0.2357f,
       6.846f,
       0.3085f,
       7.1545f,
       "= 4.35 N/mm<2> OK"},
      {"C24JoistLoadSharing",
       "47x225 C24 joists at 1.2 kN/m over 4.2 m: M = 2.646 kNm, V = 2.52 kN; Z = 396.56 cm3; "
       "K7 = (300/225)^0.11 = 1.0322: Pbc = 7.5 x 1.0322 x 1.1 = 8.515, Pv = 0.781; fm = 6.672; "
       "tau = 0.357; E = 10800, I = 4461.33 cm4: 5 x 1.2 x 4.2^4/384 = 4.8622 kNm3 -> 10.09 mm; "
       "shear 0.445 mm",
       "C24",
       0,
       "47",
       "225",
       0,
       4.2f,
       {Load('U', duTotal, "1.2")},
       8.515f,
       0.781f,
       10800,
       6.672f,
       0.3574f,
       10.091f,
       0.4448f,
       10.536f,
       "= 6.67 N/mm<2> OK"},
      {"C24TwoMembers",
       "2 No 47x200 C24 (b = 94) over 3 m, 2 kN/m and 3 kN at mid-span: M = 2.25 + 2.25 = 4.5 "
       "kNm, V = 3 + 1.5 = 4.5 kN; Z = 626.67 cm3; K7 = (300/200)^0.11 = 1.0456, K8 = 1.1: Pbc "
       "= 8.626; E = Emin K9 = 7200 x 1.14 = 8208; I = 6266.67 cm4; numerator 5 x 2 x 81/384 + "
       "3 x 27/48 = 3.7969 kNm3 -> 7.38 mm; shear 1.92e7 x 4.5/(94 x 200 x 8208) = 0.56 mm",
       "C24",
       2,
       "2No 47",
       "200",
       0,
       3.0f,
       {Load('U', duTotal, "2"), Load('P', duTotal, "3", "1.5")},
       8.626f,
       0.781f,
       8208,
       7.181f,
       0.3590f,
       7.382f,
       0.5599f,
       7.942f,
       "= 7.18 N/mm<2> OK"},
      {"GlulamGL24h",
       "GL24h glulam of 7 x 45 mm (90 x 315) over 5 m at 2.5 kN/m: M = 7.8125 kNm, V = 6.25 kN; "
       "Z = 1488.38 cm3; K7 = 0.81(315^2 + 92300)/(315^2 + 56800) = 0.9943, K15 (C24 column, 7 "
       "laminations) = 1.39: Pbc = 7.5 x 0.9943 x 1.39 = 10.366; K19 = 2.34: Pv = 0.71 x 2.34 = "
       "1.661; E = trunc(10800 x 1.07) = 11556; I = 23441.9 cm4: 5 x 2.5 x 625/384 = 20.345 "
       "kNm3 -> 7.51 mm; shear 1.92e7 x 7.8125/(90 x 315 x 11556) = 0.46 mm",
       "GL24h",
       1,
       "90",
       "315",
       7,
       5.0f,
       {Load('U', duTotal, "2.5")},
       10.366f,
       1.661f,
       11556,
       5.249f,
       0.3307f,
       7.510f,
       0.4579f,
       7.968f,
       "= 5.25 N/mm<2> OK"},
  };
}

void PrintTo(const SolidCase& c, std::ostream* os) {
  *os << c.name;
}

class TimberHandCalc : public TimberBeamTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(TimberHandCalc, AgreesWithTheHandCalculation) {
  const SolidCase& c = GetParam();
  SCOPED_TRACE(c.how);
  TFlitchBeam& b = Beam(c.span, c.loads);
  b.Data->GradeNo = Grade(c.grade);
  b.Data->Members = c.members;
  b.Data->ENet = 0;
  b.Data->bXP = c.bXP;
  b.Data->dXP = c.dXP;
  if (c.laminations > 0) {
    b.Data->IsGlulam = true;
    b.Data->GlulamGrade = ggGL24h;
    b.Data->GlulamLamCt = c.laminations;
    b.Data->GlulamLamThk = 45;
  }
  b.Data->ENet = TimberEValue(b.Data->GradeNo, c.members);
  b.AutoSelect();

  EXPECT_TRUE(b.MemberOK()) << b.FailMsg(0) << "\n" << Joined(b.PrintLines);
  EXPECT_TRUE(b.Chk);
  EXPECT_THAT(b.Pbc, IsNear(c.Pbc, 0.005));
  EXPECT_THAT(b.Pv, IsNear(c.Pv, 0.005));
  EXPECT_EQ(b.E(), c.E);
  EXPECT_THAT(b.QAfbc, IsNear(c.fbc, 0.005));
  EXPECT_THAT(b.QAfs, IsNear(c.Av, 0.005));
  EXPECT_THAT(b.fQABMSpanDef, IsNear(c.bendDef, 0.05));
  EXPECT_THAT(b.fQAShrDef, IsNear(c.shearDef, 0.05));
  EXPECT_THAT(b.fQASpanTotDef, IsNear(c.totalDef, 0.05));
  EXPECT_TRUE(Holds(b.PrintLines, c.bendLine)) << Joined(b.PrintLines);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimberHandCalc, ::testing::ValuesIn(SolidCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A C24 flitch beam, 2 No 47 x 225 with a 10 x 200 plate and M12 bolts 50 mm off the centre
// line, 4.5 m span, 5 kN/m total, loads taken as 50 % dead (bearing load factor 1.5), domestic.
// Worked by hand after GD9:
//   timber I = 94 x 225^3/12 = 8922.66 cm4, Z = 793.13 cm3; plate I = 666.67 cm4, Z = 66.67 cm3,
//   EI plate = 666.67 x 205000 x 1e-5 = 1366.67 kNm2.
//   hole factors with a = 13, b = 50: timber 1.0660 (h = 225), plate 1.0917 (h = 200).
//   mean E 10800: EI = 963.65 kNm2, rT = 963.65/(963.65 + 1366.67) = 0.4135, rS = 0.5865,
//   so K8A = 1.04; Pbc = 7.5 x 1.0322 x 1.04 = 8.05, Pv = 0.71 x 1.04 = 0.738.
//   M = 12.656 kNm: fm = 0.4135 x 1.066 x 12656/793.13 = 7.03; V = 11.25 kN: tau = 0.330.
//   E = trunc(7200 x 1.14) = 8208 (K9 of two members): EI = 732.37, rT2 = 0.3489; numerator
//   5 x 5 x 4.5^4/384 = 26.697 kNm3 -> 0.3489 x 26.697e8/(8208 x 8922.66) = 12.72 mm; shear
//   0.3489 x 1.2 x 16 x 12.656e6/(94 x 225 x 8208) = 0.488 mm; total 13.21 mm <= 13.5 mm.
//   creep: Dd = Dl = 13.35, psi2 = 0.3: c = 26.70/(26.70 + (13.35 + 4.00) x 0.6) = 0.7194;
//   Emin,fin = 8208 x 0.7194 = 5905.0; EIfin = 526.89; rSfin = 1366.67/(1366.67 + 526.89) =
//   0.7217; lambda = (1/0.7194)(0.2783/0.3489) = 1.1085; final 14.64 mm.
//   plate: 0.7217 x 12.656 x 1.1 x 1.0917 x 1000/66.67 = 164.5 N/mm2 <= 180.
//   bolts (Annex G, long term: c 0.038, gamma 1350, rho 350): fh0 = 0.88 x 0.038 x 350 = 11.704,
//   K90 = 1.35 + 0.18 = 1.53, fh1 = 7.6497; My = 48 x 12^3 = 82944; G.7 = 6.392, G.8 = 30,
//   G.9 = 4.651 (limiting), G.10 = 6.359; the bolts carry the plate's worst-case (largest) share
//   rSfin = 0.7217 of R = 11.25 kN: n = 0.7217 x 11.25/4.651 = 1.746 -> 2 bolts each end; across
//   the span ceil(3.49) = 4 (with the mean-E share 0.5865 it would have been 1.42 each and only
//   3), 4.5/5 = 0.9 > 0.65 so a pattern at min(2.5 x 225, 600) = 562 mm.
//   K8A = 1.04 is the factor the heading states for the two timber members.
TEST_F(TimberBeamTest, FlitchBeamAndItsBoltsAgreeWithTheHandCalculation) {
  TFlitchBeam& b = Beam(4.5f, {Load('U', duTotal, "5")});
  b.Data->GradeNo = Grade("C24");
  b.Data->Members = 2;
  b.Data->bXP = "2No 47";
  b.Data->dXP = "225";
  b.Data->Flitched = true;
  b.Data->fbXP = "10";
  b.Data->fdXP = "D-25";
  b.Data->fBoltDiam = 12;
  b.Data->fBoltOffset = 50;
  b.Data->LLClass = llDomestic;
  ASSERT_NE(bearings, nullptr);
  bearings->factor = 1.5f;
  b.AutoSelect();

  const TFlitchValues& v = b.Flitch;
  EXPECT_TRUE(b.MemberOK()) << b.FailMsg(0) << "\n" << Joined(b.PrintLines);
  EXPECT_THAT(b.fp->D, IsNear(200, 1e-6));
  EXPECT_THAT(v.PlateEI, IsNear(1366.67, 0.01));
  EXPECT_THAT(v.hfT, IsNear(1.0660, 0.0005));
  EXPECT_THAT(v.hfS, IsNear(1.0917, 0.0005));
  EXPECT_THAT(v.rT, IsNear(0.4135, 0.0005));
  EXPECT_THAT(v.K8A, IsNear(1.04, 1e-6));
  EXPECT_THAT(b.Pbc, IsNear(8.051, 0.005));
  EXPECT_THAT(b.Pv, IsNear(0.738, 0.005));
  EXPECT_THAT(b.QAfbc, IsNear(7.034, 0.005));
  EXPECT_THAT(b.QAfs, IsNear(0.330, 0.005));
  EXPECT_THAT(v.rT2, IsNear(0.3489, 0.0005));
  EXPECT_THAT(v.SpanBendDef, IsNear(12.72, 0.05));
  EXPECT_THAT(v.SpanShearDef, IsNear(0.488, 0.005));
  EXPECT_THAT(v.SpanDef, IsNear(13.21, 0.05));
  EXPECT_THAT(v.DeadPercent, IsNear(50, 0.001));
  EXPECT_THAT(v.Creep, IsNear(0.7194, 0.0005));
  EXPECT_THAT(v.EminFin, IsNear(5905.0, 0.5));
  EXPECT_THAT(v.rSfin, IsNear(0.7217, 0.0005));
  EXPECT_THAT(v.Lambda, IsNear(1.1085, 0.0005));
  EXPECT_THAT(v.FinalDef, IsNear(14.64, 0.05));
  EXPECT_THAT(b.fp->fbc, IsNear(164.5, 0.5));
  EXPECT_THAT(v.Bolts.G7, IsNear(6.392, 0.0005));
  EXPECT_THAT(v.Bolts.G8, IsNear(30.0, 0.0005));
  EXPECT_THAT(v.Bolts.G9, IsNear(4.651, 0.0005));
  EXPECT_THAT(v.Bolts.G10, IsNear(6.359, 0.0005));
  EXPECT_THAT(v.Bolts.F, IsNear(4.651, 0.0005));
  EXPECT_EQ(v.Bolts.Count1, 2);
  EXPECT_EQ(v.Bolts.Count2, 2);
  EXPECT_EQ(v.Bolts.N, 4);
  EXPECT_TRUE(v.Bolts.Pattern);
  EXPECT_EQ(v.Bolts.Spacing, 562);
  // The E of the timber, stage by stage: mean E for the load share, Emin K9 for the deflection
  // (7200 x 1.14 = 8208, the grade list's E of two members), Emin at the end.
  EXPECT_EQ(v.EAfterShare, 10800);
  EXPECT_EQ(v.EAfterDeflection, 8208);
  EXPECT_EQ(v.EAfterPlate, 7200);
  EXPECT_EQ(b.E(), 7200);
  EXPECT_THAT(v.EIAfterShare, IsNear(963.65, 0.005));
  // The whole member's stiffness for the analysis: timber with Emin K9 plus the plate.
  EXPECT_THAT(b.CBV.EI, IsNear(732.37 + 1366.67, 0.1));

  const std::string all = Joined(b.PrintLines);
  EXPECT_TRUE(Holds(b.PrintLines, "= 7.03 N/mm<2> OK")) << all;
  EXPECT_TRUE(Holds(b.PrintLines, "Load capacity per bolt in double shear = 4.65kN  <r> [BS5268 "
                                  "G3 eq.(G.9) - limiting value]"))
      << all;
  EXPECT_TRUE(Holds(b.PrintLines, "Required number of bolts = 0.722 x 11.3/4.65 = 1.75 i.e. 2 "
                                  "bolts min."))
      << all;
  EXPECT_TRUE(Holds(b.PrintLines, "a minimum of 4 bolts are also required")) << all;
  EXPECT_TRUE(Holds(b.PrintLines, "2 members acting together:   K<\\>8A</> = 1.04 <r>[TRADA GD9]"))
      << all;
  EXPECT_FALSE(Holds(b.PrintLines, "K<\\>8</> = 1.1")) << all;
  // The printed formulas show what was computed: 8208 of the E line, brackets round the divisor.
  EXPECT_TRUE(Holds(b.PrintLines, "Timber EI = 7,200 x 1.14 x 8,923 x 10<4> = 732 x 10<9> Nmm<2>"))
      << all;
  EXPECT_TRUE(Holds(b.PrintLines, "Mid-span shear deflection = 0.349 x 1.2 x 12.66 x "
                                  "10<6>/((8208/16) x 94 x 225) = 0.5 mm"))
      << all;
  EXPECT_TRUE(Holds(b.PrintLines, "Bolts at max 562 mm max c/s, alternately set 50mm")) << all;
  EXPECT_TRUE(Holds(b.PrintLines, "Loads are assumed to be 50% dead; 50% live")) << all;
}

} // namespace
