// Timber and flitch beams worked by hand from BS5268-2:2002 (and TRADA GD9 for flitch beams) for
// the branches the other hand calculations do not reach: the depth factor below 72 mm and above
// 300 mm, service class 3 with load sharing and with hardwood pairs, three members acting
// together, medium-term loads, a short deep beam whose shear deflection exceeds its bending
// deflection, a cantilever-only member, a right cantilever, wet glulam, failing members, and a
// flitch beam whose plate takes more than 0.8 of the load. Hand formulas: M = wL^2/8 + PL/4 (wL^2/2
// for a cantilever), V = wL/2 + P/2 (wL), Z = bd^2/6, I = bd^3/12, fm = M/Z, tau = 1.5V/(bd),
// bending deflection 5wL^4/(384EI) + PL^3/(48EI) (wL^4/(8EI) at a cantilever tip), shear
// deflection 1.2 M0/(GA) with G = E/16. Expected values are asserted to the precision printed.
#include "TimberBeamTestSupport.h"

using namespace timtest;
using kvtest::IsNear;

namespace {

struct AuditCase {
  const char* name;
  const char* how; // the hand calculation
  const char* grade;
  int members;
  bool wet;
  int k3value;
  const char* bXP;
  const char* dXP;
  int laminations; // 0: solid; else GL24h glulam of that many laminations
  float span;
  std::vector<TBeamLoadRec> loads;
  float Pbc, Pv;
  int E;
  float fbc, Av, bendDef, shearDef, totalDef;
  bool bendOK, shearOK, defOK;
  std::vector<std::string> printed; // lines of the calculation that hold these texts
};

std::vector<AuditCase> Cases() {
  return {
      {"ShallowLintelTakesK7Of117",
       "C24 100x70 single over 1.2 m at 1.5 kN/m: depth <= 72 mm so K7 = 1.17 (2.10.6), K8 = 1: "
       "Pbc = 7.5 x 1.17 = 8.775, Pv = 0.71; M = 0.270 kNm, Z = 81.67 cm3: fm = 3.306; V = 0.9 "
       "kN: tau = 1.5 x 900/7000 = 0.193; E = Emin 7200, I = 285.83 cm4: 5 x 1.5 x 1.2^4/384 = "
       "0.0405 kNm3 -> 1.968 mm; shear 1.92e7 x 0.27/(7000 x 7200) = 0.103 mm",
       "C24",
       1,
       false,
       0,
       "100",
       "70",
       0,
       1.2f,
       {Load('U', duTotal, "1.5")},
       8.775f,
       0.71f,
       7200,
       3.306f,
       0.1929f,
       1.968f,
       0.1029f,
       2.071f,
       true,
       true,
       true,
       {"K<\\>7 </>(depth factor) = 1.17<r> [§2.10.6]<->",
        "Applied bending stress, <*>s<-><\\>m,a</> = 0.270 x 1000/81.7 = 3.31 N/mm<2> OK",
        "Total deflection = 2.0 + 0.1 = 2.1 mm (0.0017 L)  <= 0.003L OK"}},
      {"DeepBeamOver300mmFailsBendingAndDeflection",
       "C24 75x350 single over 6 m at 2.5 kN/m: K7 = 0.81(350^2 + 92300)/(350^2 + 56800) = "
       "0.9704: Pbc = 7.278; M = 11.25 kNm, Z = 1531.25 cm3: fm = 7.347 > 7.278 fails; V = 7.5 "
       "kN: tau = 0.429; I = 26796.9 cm4, E 7200: 5 x 2.5 x 6^4/384 = 42.19 kNm3 -> 21.87 mm; "
       "shear 1.92e7 x 11.25/(26250 x 7200) = 1.143 mm; 23.01 mm > 0.003 x 6000 = 18 mm fails",
       "C24",
       1,
       false,
       0,
       "75",
       "350",
       0,
       6.0f,
       {Load('U', duTotal, "2.5")},
       7.278f,
       0.71f,
       7200,
       7.347f,
       0.4286f,
       21.866f,
       1.1429f,
       23.009f,
       false,
       true,
       false,
       {" = 0.81 x ((350<2>+92,300)/(350<2>+56,800)) = 0.97<r> [§2.10.6]<->",
        "Applied bending stress, <*>s<-><\\>m,a</> = 11.25 x 1000/1531 = 7.35 N/mm<2> <e>FAIL<->",
        "Total deflection = 21.9 + 1.1 = 23.0 mm (0.0038 L)  > 0.003L <e>FAIL<->"}},
      {"WetLoadSharingJoistsMediumTerm",
       "C16 47x200 load-sharing joists, service class 3, medium term, 3.6 m at 0.9 kN/m: K2 "
       "0.8/0.9 (Table 16), K3 1.25 (Table 17), K7 = (300/200)^0.11 = 1.0456, K8 1.1: Pbc = 5.3 "
       "x 0.8 x 1.25 x 1.0456 x 1.1 = 6.096, Pv = 0.67 x 0.9 x 1.25 x 1.1 = 0.829; E = Emean x "
       "K2 = 8800 x 0.8 = 7040; M = 1.458 kNm: fm = 4.653; tau = 1.5 x 1620/9400 = 0.259; "
       "5 x 0.9 x 3.6^4/384 = 1.9683 kNm3 -> 1.9683e8/(7040 x 3133.3) = 8.923 mm; shear "
       "1.92e7 x 1.458/(9400 x 7040) = 0.423 mm",
       "C16",
       0,
       true,
       1,
       "47",
       "200",
       0,
       3.6f,
       {Load('U', duTotal, "0.9")},
       6.096f,
       0.8291f,
       7040,
       4.653f,
       0.2585f,
       8.923f,
       0.4230f,
       9.346f,
       true,
       true,
       true,
       {"K<\\>3 </>(loading duration factor) = 1.25 (medium term)",
        "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>.K<\\>2</>.K<\\>3</>"
        ".K<\\>7</>.K<\\>8</> = 5.3 x 0.8 x 1.25 x 1.05 x 1.1 = 6.10 N/mm<2>",
        "Permissible shear stress, <*>t<-><\\>adm,//</> = <*>t<-><\\>g,//</>.K<\\>2</>.K<\\>3</>"
        ".K<\\>8</> = 0.67 x 0.9 x 1.25 x 1.1 = 0.83 N/mm<2>",
        "E = 8,800 x 0.8 = 7,040 N/mm<2> (E<\\>mean</>.K<\\>2</>)"}},
      {"ThreeMembersActingTogether",
       "3 No 47x225 C24 (b = 141) over 4 m at 3.5 kN/m: K7 = (300/225)^0.11 = 1.0322, K8 1.1: "
       "Pbc = 8.515, Pv = 0.781; E = Emin K9 (3 members, Table 19) = 7200 x 1.21 = 8712; M = 7 "
       "kNm, Z = 1189.69 cm3: fm = 5.884; tau = 1.5 x 7000/31725 = 0.331; I = 13384.0 cm4: "
       "5 x 3.5 x 4^4/384 = 11.667 kNm3 -> 10.006 mm; shear 1.92e7 x 7/(31725 x 8712) = 0.486",
       "C24",
       3,
       false,
       0,
       "3No 47",
       "225",
       0,
       4.0f,
       {Load('U', duTotal, "3.5")},
       8.515f,
       0.781f,
       8712,
       5.884f,
       0.3310f,
       10.006f,
       0.4863f,
       10.492f,
       true,
       true,
       true,
       {"Timber grade: C24    3 members acting together:   K<\\>8</> = 1.1 <r>[§2.9]",
        "E = 7,200 x 1.21 = 8,712 N/mm<2> (E<\\>min</>.K<\\>9</>)",
        "Bending deflection  = 11.67 x 10<8>/(8,712 x 13,384) = 10.0 mm"}},
      {"ShortDeepBeamShearDeflectionExceedsBending",
       "C24 75x300 single over 1.2 m, 20 kN at mid-span: K7 = 1 at 300 mm; M = 6 kNm, Z = 1125 "
       "cm3: fm = 5.333; V = 10 kN: tau = 1.5 x 10000/22500 = 0.667; I = 16875 cm4: 20 x "
       "1.2^3/48 = 0.72 kNm3 -> 0.593 mm; shear 1.92e7 x 6/(22500 x 7200) = 0.711 mm, more than "
       "the bending part",
       "C24",
       1,
       false,
       0,
       "75",
       "300",
       0,
       1.2f,
       {Load('P', duTotal, "20", "0.6")},
       7.5f,
       0.71f,
       7200,
       5.333f,
       0.6667f,
       0.5926f,
       0.7111f,
       1.3037f,
       true,
       true,
       true,
       {"K<\\>7 </>(depth factor) = 1.00<r> [§2.10.6]<->",
        "Mid-span shear deflection = 1.2M<\\>0</>/GA (G=E/16) = 1.2 x 6.00 x 10<6>/((7200/16) x "
        "75 x 300) = 0.7 mm",
        "Total deflection = 0.6 + 0.7 = 1.3 mm (0.0011 L)  <= 0.003L OK"}},
      {"WetHardwoodPairFailsDeflection",
       "2 No 75x250 D30 (b = 150), service class 3, 5 m at 3.6 kN/m: K7 = 1.2^0.11 = 1.0203: "
       "Pbc = 9 x 0.8 x 1.0203 x 1.1 = 8.080, Pv = 1.4 x 0.9 x 1.1 = 1.386; E = Emin K9 "
       "(hardwood, 2 members) x K2 = 6360 x 0.8 = 5088; M = 11.25 kNm, Z = 1562.5 cm3: fm = "
       "7.2; tau = 1.5 x 9000/37500 = 0.36; I = 19531.25 cm4: 5 x 3.6 x 5^4/384 = 29.297 kNm3 "
       "-> 29.48 mm; shear 1.92e7 x 11.25/(37500 x 5088) = 1.132; 30.61 mm > 15 mm fails",
       "D30",
       2,
       true,
       0,
       "2No 75",
       "250",
       0,
       5.0f,
       {Load('U', duTotal, "3.6")},
       8.080f,
       1.386f,
       5088,
       7.2f,
       0.36f,
       29.481f,
       1.1321f,
       30.613f,
       true,
       true,
       false,
       {"E = 6,000 x 0.8 x 1.06 = 5,088 N/mm<2> (E<\\>min</>.K<\\>2</>.K<\\>9</>)",
        "<e>Member fails"}},
      {"CantileverOnlyHeldToItsCantileverLimit",
       "C24 75x200 single, a 1.5 m cantilever at 2 kN/m: root M = 2.25 kNm, Z = 500 cm3: fm = "
       "4.5 against 7.5 x (300/200)^0.11 = 7.842; V = 3 kN: tau = 0.3; I = 5000 cm4: wL^4/8 = "
       "1.2656 kNm3 -> 1.2656e8/(7200 x 5000) = 3.516 mm; shear 1.92e7 x 2.25/(15000 x 7200) = "
       "0.4 mm; 3.92 mm against 0.006 x 1500 = 9 mm",
       "C24",
       1,
       false,
       0,
       "75",
       "200",
       0,
       0.0f,
       {Load('R', duTotal, "2", "0", "1.5")},
       7.842f,
       0.71f,
       7200,
       4.5f,
       0.3f,
       3.516f,
       0.4f,
       3.916f,
       true,
       true,
       true,
       {"Bending deflection = 1.3 x 10<8>/(7,200 x 5,000) = 3.5 mm",
        "Total deflection = 3.5 + 0.4 = 3.9 mm (0.0026 L)  <= 0.006L OK"}},
      {"RightCantileverTipAndSpanUplift",
       "C24 75x200 single, 4 m span with a 1 m right cantilever carrying 2 kN/m: root M = 2 x "
       "1^2/2 = 1 kNm, the span's largest moment too: fm = 1000/500 = 2.0; root V = 2 kN: tau = "
       "1.5 x 2000/15000 = 0.2; tip w a^3 (a/8 + L/6) = 2 x (0.125 + 0.667) = 1.583 kNm3 -> "
       "1.583e8/(7200 x 5000) = 4.40 mm <= 0.006 x 1000 = 6 mm; the span lifts under the end "
       "moment: M L^2/16 = 1 kNm3 -> -2.78 mm, shear 1.92e7 x -0.5/(15000 x 7200) = -0.089",
       "C24",
       1,
       false,
       0,
       "75",
       "200",
       0,
       4.0f,
       {Load('R', duTotal, "2", "4", "5")},
       7.842f,
       0.71f,
       7200,
       2.0f,
       0.2f,
       -2.778f,
       -0.0889f,
       -2.867f,
       true,
       true,
       true,
       {"RH cantilever deflection  = 1.58 x 10<8>/(7,200 x 5,000) = 4.4 mm  (0.0044 L)  <= "
        "0.006L OK",
        "Applied bending stress at cantilever root, <*>s<-><\\>m,a</> = 1.00 x 1000/500 = 2.00 "
        "N/mm<2> OK"}},
      // Service class 3 reduces E by K2 = 0.8 for glulam as for solid timber (Table 16 applies
      // to both); the glulam factors then apply on top.
      {"WetGlulamTakesK2OnE",
       "GL24h glulam, 5 laminations, 90x225, service class 3, 4.5 m at 2 kN/m: K7 = 1.0322, "
       "K15 1.34, K19 2.34, K20 1.07: Pbc = 7.5 x 0.8 x 1.0322 x 1.34 = 8.298, Pv = 0.71 x 0.9 "
       "x 2.34 = 1.495; E = trunc(10800 x 0.8 x 1.07) = 9244; M = 5.0625 kNm, Z = 759.375 cm3: "
       "fm = 6.667; tau = 1.5 x 4500/20250 = 0.333; I = 8542.97 cm4: 5 x 2 x 4.5^4/384 = "
       "10.679 kNm3 -> 13.52 mm; shear 1.92e7 x 5.0625/(20250 x 9244) = 0.519; 14.04 mm > "
       "13.5 mm fails (with the dry E of 11556 it would pass at 11.23 mm)",
       "GL24h",
       1,
       true,
       0,
       "90",
       "225",
       5,
       4.5f,
       {Load('U', duTotal, "2")},
       8.298f,
       1.495f,
       9244,
       6.667f,
       0.3333f,
       13.522f,
       0.5193f,
       14.042f,
       true,
       true,
       false,
       {"E = E<\\>mean </>.K<\\>2</>.K<\\>20 </> = 10,800 x 0.8 x 1.07 = 9,244 N/mm<2>"}},
  };
}

void PrintTo(const AuditCase& c, std::ostream* os) {
  *os << c.name;
}

class TimberAudit : public TimberBeamTest, public ::testing::WithParamInterface<AuditCase> {};

TEST_P(TimberAudit, AgreesWithTheHandCalculation) {
  const AuditCase& c = GetParam();
  SCOPED_TRACE(c.how);
  TFlitchBeam& b = Beam(c.span, c.loads);
  b.Data->GradeNo = Grade(c.grade);
  b.Data->Members = c.members;
  b.Data->Wet = c.wet;
  b.Data->K3value = c.k3value;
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
  const std::string all = Joined(b.PrintLines);

  EXPECT_THAT(b.Pbc, IsNear(c.Pbc, 0.005));
  EXPECT_THAT(b.Pv, IsNear(c.Pv, 0.005));
  EXPECT_EQ(b.E(), c.E);
  EXPECT_THAT(b.QAfbc, IsNear(c.fbc, 0.005));
  EXPECT_THAT(b.QAfs, IsNear(c.Av, 0.005));
  EXPECT_THAT(b.fQABMSpanDef, IsNear(c.bendDef, 0.005));
  EXPECT_THAT(b.fQAShrDef, IsNear(c.shearDef, 0.005));
  EXPECT_THAT(b.fQASpanTotDef, IsNear(c.totalDef, 0.005));
  EXPECT_EQ(b.FailedModes().Contains(fmBending), !c.bendOK) << b.FailMsg(0);
  EXPECT_EQ(b.FailedModes().Contains(fmShear), !c.shearOK) << b.FailMsg(0);
  EXPECT_EQ(b.FailedModes().Contains(fmDeflection), !c.defOK) << b.FailMsg(0);
  EXPECT_EQ(b.MemberOK(), c.bendOK && c.shearOK && c.defOK);
  for (const std::string& text : c.printed) {
    EXPECT_TRUE(Holds(b.PrintLines, text)) << text << "\n" << all;
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, TimberAudit, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Medium-term loads raise the permissible compression perpendicular to the grain at a bearing as
// they raise every other stress; service class 3 cuts it to 0.6 (Table 16): C16 2.2 x 0.6 x 1.25.
TEST_F(TimberBeamTest, BearingCompressionOfAWetMediumTermMember) {
  TFlitchBeam& b = Beam(3.6f, {Load('U', duTotal, "0.9")});
  b.Data->GradeNo = Grade("C16");
  b.Data->Members = 0;
  b.Data->Wet = true;
  b.Data->K3value = 1;
  b.Data->bXP = "47";
  b.Data->dXP = "200";
  b.AutoSelect();
  EXPECT_THAT(b.PComp(), IsNear(1.65, 1e-5));
  EXPECT_EQ(b.PCompLine(), "<*>s<-><\\>c.g.i</>.K<\\>2</>.K<\\>3</> = 2.20 x  0.6 x 1.25");
}

// A flitch beam whose plate is stiffer than 0.8 of the whole: 2 No 50 x 200 D40 with a 25 x 200
// plate, M16 bolts 30 mm off the centre line, 3.6 m at 14 kN/m, medium term, loads taken as 75 %
// dead (bearing load factor 1.45), retail live load. Worked by hand after GD9 and Annex G:
//   timber I = 100 x 200^3/12 = 6666.67 cm4, Z = 666.67 cm3; plate I = 1666.67 cm4,
//   Z = 166.67 cm3, EI = 1666.67 x 2.05 = 3416.67 kNm2.
//   mean E 10800: EI = 720.0, rT = 720/(720 + 3416.67) = 0.1741, rS = 0.8259 > 0.8 so K8A = 1.0.
//   K7 = (300/200)^0.11 = 1.0456: Pbc = 12.5 x 1.25 x 1.0456 x 1.0 = 16.34, Pv = 2 x 1.25 = 2.5.
//   holes 17 mm, 30 mm off: factor 200^2(200^2 - 17 x 200 + 2 x 17 x 30)/(200^4 - 17 x 200^3 +
//   17^4 - 12 x 17 x 30^2 x 200) = 1.0543 for timber and plate alike.
//   M = 22.68 kNm: fm = 0.1741 x 1.0543 x 22680/666.67 = 6.24; V = 25.2 kN: tau = 0.1741 x
//   25200 x 3/(2 x 100 x 200) = 0.329.
//   E = round(7500 x 1.06) = 7950: EI = 530.0, rT2 = 530/3946.67 = 0.1343; 5 x 14 x 3.6^4/384 =
//   30.618 kNm3 -> 0.1343 x 30.618e8/(7950 x 6666.67) = 7.76 mm; shear 0.1343 x 1.2 x 16 x
//   22.68e6/(100 x 200 x 7950) = 0.368 mm; total 8.13 mm <= 10.8 mm.
//   creep, psi2 0.6: c = 1/(1 + (0.75 + 0.6 x 0.25) x 0.6) = 0.6494; Emin,fin = 7950 x 0.6494 =
//   5162.3; EIfin = 344.16; rSfin = 3416.67/3760.82 = 0.9085; lambda = (530 + 3416.67)/(344.16
//   + 3416.67) = 1.0494; final 8.53 mm <= 3600/200 = 18 mm.
//   plate: 0.9085 x 22.68 x 1.1 x 1.0543 x 1000/166.67 = 143.4 N/mm2 <= 180.
//   bearing: R = 25.2 kN: 25200/(3.9 x 1.25 x 100) = 51.7 -> 52 mm, over 50 mm so printed.
//   bolts, medium term (c 0.05, gamma 1400), hardwood (K9 of four 1.10 < 1.2: K90 = 0.9 +
//   0.015 x 16 = 1.14), rho 590: fh0 = 0.84 x 0.05 x 590 = 24.78, fh1 = 21.737; My = 48 x 16^3
//   = 196608; G.7 = 21.737 x 100 x 16/1400 = 24.84, G.8 = 16 x 25 x 250/1000 = 100, G.9 =
//   (2.2/1400)(21.737 x 50 x 16/3)(sqrt(4 + 12 x 196608/(21.737 x 16 x 50^2)) - 1) = 14.49,
//   G.10 = (2.2/1400) sqrt(2 x 196608 x 21.737 x 16) = 18.38; F = 14.49 (G.9).
//   With the plate's worst-case share 0.9085: n = 0.9085 x 25.2/14.49 = 1.58 -> 2 each end,
//   ceil(3.16) = 4 across the span; 3.6/5 = 0.72 > 0.65: pattern at 2.5 x 200 = 500 mm.
TEST_F(TimberBeamTest, FlitchBeamWithADominantPlateAgreesWithTheHandCalculation) {
  TFlitchBeam& b = Beam(3.6f, {Load('U', duTotal, "14")});
  b.Data->GradeNo = Grade("D40");
  b.Data->Members = 2;
  b.Data->K3value = 1;
  b.Data->bXP = "2No 50";
  b.Data->dXP = "200";
  b.Data->Flitched = true;
  b.Data->fbXP = "25";
  b.Data->fdXP = "D";
  b.Data->fBoltDiam = 16;
  b.Data->fBoltOffset = 30;
  b.Data->LLClass = llShop;
  ASSERT_NE(bearings, nullptr);
  bearings->factor = 1.45f;
  b.AutoSelect();

  const TFlitchValues& v = b.Flitch;
  const std::string all = Joined(b.PrintLines);
  EXPECT_TRUE(b.MemberOK()) << b.FailMsg(0) << "\n" << all;
  EXPECT_THAT(v.PlateEI, IsNear(3416.67, 0.01));
  EXPECT_THAT(v.rT, IsNear(0.1741, 0.0005));
  EXPECT_THAT(v.rS, IsNear(0.8259, 0.0005));
  EXPECT_THAT(v.K8A, IsNear(1.0, 1e-6));
  EXPECT_THAT(v.hfT, IsNear(1.0543, 0.0005));
  EXPECT_THAT(v.hfS, IsNear(1.0543, 0.0005));
  EXPECT_THAT(b.Pbc, IsNear(16.34, 0.005));
  EXPECT_THAT(b.Pv, IsNear(2.5, 0.005));
  EXPECT_THAT(b.QAfbc, IsNear(6.24, 0.005));
  EXPECT_THAT(b.QAfs, IsNear(0.329, 0.005));
  EXPECT_THAT(v.rT2, IsNear(0.1343, 0.0005));
  EXPECT_THAT(v.SpanBendDef, IsNear(7.76, 0.01));
  EXPECT_THAT(v.SpanShearDef, IsNear(0.368, 0.005));
  EXPECT_THAT(v.SpanDef, IsNear(8.13, 0.01));
  EXPECT_THAT(v.DeadPercent, IsNear(75, 0.01));
  EXPECT_THAT(v.Creep, IsNear(0.6494, 0.0005));
  EXPECT_THAT(v.EminFin, IsNear(5162.3, 0.5));
  EXPECT_THAT(v.rSfin, IsNear(0.9085, 0.0005));
  EXPECT_THAT(v.Lambda, IsNear(1.0494, 0.0005));
  EXPECT_THAT(v.FinalDef, IsNear(8.53, 0.01));
  EXPECT_THAT(b.fp->fbc, IsNear(143.4, 0.1));
  EXPECT_THAT(v.L1, IsNear(52, 1e-6));
  EXPECT_THAT(v.L2, IsNear(52, 1e-6));
  EXPECT_THAT(v.Bolts.fh0, IsNear(24.78, 0.005));
  EXPECT_THAT(v.Bolts.K90, IsNear(1.14, 1e-5));
  EXPECT_THAT(v.Bolts.G7, IsNear(24.84, 0.005));
  EXPECT_THAT(v.Bolts.G8, IsNear(100, 0.005));
  EXPECT_THAT(v.Bolts.G9, IsNear(14.49, 0.005));
  EXPECT_THAT(v.Bolts.G10, IsNear(18.38, 0.005));
  EXPECT_THAT(v.Bolts.F, IsNear(14.49, 0.005));
  EXPECT_EQ(v.Bolts.Count1, 2);
  EXPECT_EQ(v.Bolts.Count2, 2);
  EXPECT_EQ(v.Bolts.N, 4);
  EXPECT_TRUE(v.Bolts.Pattern);
  EXPECT_EQ(v.Bolts.Spacing, 500);

  for (const char* text : {
           "  K<\\>8A</> = 1.0 (EI<\\>steel </> > 0.8EI<\\>total</>)",
           "Timber grade: D40    2 members acting together:   K<\\>8A</> = 1 <r>[TRADA GD9]",
           "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>.K<\\>3</>.K<\\>7</>"
           ".K<\\>8A</> = 12.5 x 1.25 x 1.05 x 1 = 16.34 N/mm<2>",
           "Applied bending stress, <*>s<-><\\>m,a</> = 0.174 x 22.68 x 1.05 x 1000/667 = 6.24 "
           "N/mm<2> OK",
           "Service class 1 (dry) assumed: k<\\>def</> = 0.6   <*>y<-><\\>2</> = 0.6 (retail)",
           "Loads are assumed to be 75% dead; 25% live",
           // The final deflection states the span/200 it is held to (3600/200 = 18 mm).
           "Final deflection = 8.13 x 1.05 = 8.53 mm  (0.0024 L)  <= L/200 OK",
           // The plate states its permissible stress.
           "= 143 N/mm<2>  (p<\\>bc</> = 180 N/mm<2>) OK",
           "Minimum bearing lengths:<!>R1: 25.2 x 1000/(4.88 x 100) = 52mm",
           "Load capacity per bolt in double shear = 14.5kN  <r> [BS5268 G3 eq.(G.9) - limiting "
           "value]",
           "<n>F<\\>d</>=1400; M<\\>y,d</>=196,608Nmm; p<\\>k</>=590kg/m<3>; K<\\>90</>=1.14; "
           "f<\\>h,0,d</>=24.78; f<\\>h,1,d</>=21.74;",
           "R1 (25.2kN): Required number of bolts = 0.908 x 25.2/14.5 = 1.58 i.e. 2 bolts min.",
           "a minimum of 4 bolts are also required across the span",
           "Bolts at max 500 mm max c/s, alternately set 30mm above and below",
       }) {
    EXPECT_TRUE(Holds(b.PrintLines, text)) << text << "\n" << all;
  }
  // The bolts are 30 mm off the centre line of a 200 mm member: 70 mm to the timber edge is
  // over 4 x 16 and to the plate edge over 2 x 16, so no edge-distance warnings.
  EXPECT_FALSE(Holds(b.PrintLines, "N.B. Bolts are less than")) << all;
}

// The width text is the overall width of all the members together, whatever the number of
// members: "47" with two members is 47 mm of timber, and "94", "2*47" and "2no 47" are 94 mm. The
// number of members sets K8 and K9 only, and the width never changes it. A flitch beam's two
// timbers are the width together. Where the text does not name the count of a member of several
// timbers, the sheet says that the width is the overall one.
struct OverallWidthCase {
  const char* name;
  int members;
  const char* bXP;
  bool flitched;
  float B;              // mm, the width designed
  const char* itemName; // the size as the text gives it
  const char* note;     // the line under "Use", or "" for none
};

class TimberOverallWidth : public TimberBeamTest,
                           public ::testing::WithParamInterface<OverallWidthCase> {};

void PrintTo(const OverallWidthCase& c, std::ostream* os) {
  *os << c.name;
}

// Z = B x 200^2/6000 (300 deep for the flitch beams): 47 -> 313.33 cm3, 94 -> 626.67 cm3,
// 94 x 300 -> 1410 cm3.
TEST_P(TimberOverallWidth, TheWidthIsThatOfAllMembersTogether) {
  const OverallWidthCase& c = GetParam();
  TFlitchBeam& b = Beam(3.6f, {Load('U', duTotal, "2")});
  b.Data->GradeNo = Grade("C24");
  b.Data->Members = c.members;
  b.Data->bXP = c.bXP;
  b.Data->ENet = TimberEValue(b.Data->GradeNo, c.members);
  if (c.flitched) {
    b.Data->dXP = "300";
    b.Data->Flitched = true;
    b.Data->fbXP = "10";
    b.Data->fdXP = "D-25";
    b.Data->fBoltDiam = 12;
    b.Data->fBoltOffset = 50;
  } else {
    b.Data->dXP = "200";
  }
  b.AutoSelect();
  const std::string all = Joined(b.PrintLines);

  EXPECT_THAT(b.B, IsNear(c.B, 1e-4));
  EXPECT_THAT(b.Z(), IsNear(c.B * (c.flitched ? 300 * 300 : 200 * 200) / 6000.0f, 0.01));
  EXPECT_EQ(b.Data->Members, c.members) << "the width text never sets the number of members";
  EXPECT_EQ(b.Data->bXP, c.bXP);
  EXPECT_EQ(b.Name(), c.itemName);
  EXPECT_TRUE(Holds(b.PrintLines, std::string("<e>Use <s>") + c.itemName + "   <n>")) << all;
  const std::string note = std::string("<n>Width ") + c.note;
  if (*c.note != 0) {
    EXPECT_TRUE(Holds(b.PrintLines, note)) << all;
    EXPECT_TRUE(Holds(b.DispLines, note)) << Joined(b.DispLines);
  } else {
    EXPECT_FALSE(Holds(b.PrintLines, "<n>Width ")) << all;
    EXPECT_FALSE(Holds(b.DispLines, "<n>Width ")) << Joined(b.DispLines);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TimberOverallWidth,
    ::testing::Values(
        OverallWidthCase{"TwoMembersOf47mmInAll", 2, "47", false, 47, "47 x 200 C24",
                         "47 mm is the overall width of the 2 members together"},
        OverallWidthCase{"TwoMembersOf94mmInAll", 2, "94", false, 94, "94 x 200 C24",
                         "94 mm is the overall width of the 2 members together"},
        OverallWidthCase{"AnExpressionIsTheOverallWidth", 2, "2*47", false, 94, "2*47 x 200 C24",
                         "94 mm is the overall width of the 2 members together"},
        OverallWidthCase{"TwoNo47Is94", 2, "2no 47", false, 94, "2no 47 x 200 C24", ""},
        // The count the text names is not the number of members: the note says what is designed.
        OverallWidthCase{"TwoNo47WithFourMembersIs94", 4, "2 No. 47", false, 94,
                         "2 No. 47 x 200 C24",
                         "94 mm is the overall width of the 4 members together"},
        OverallWidthCase{"OneMember", 1, "47", false, 47, "47 x 200 C24", ""},
        OverallWidthCase{"LoadSharing", 0, "47", false, 47, "47 x 200 C24", ""},
        OverallWidthCase{"FlitchOf94HasTwoTimbersOf47", 2, "94", true, 94,
                         "94 x 300 C24 + 10 x 275 flitch plate",
                         "94 mm is the overall width of the 2 timbers together, 47 mm each side "
                         "of the plate"},
        OverallWidthCase{"FlitchOf47WithOneMemberIs47", 1, "47", true, 47,
                         "47 x 300 C24 + 10 x 275 flitch plate",
                         "47 mm is the overall width of the 2 timbers together, 23.5 mm each side "
                         "of the plate"},
        OverallWidthCase{"FlitchTwoNo47", 2, "2No 47", true, 94,
                         "2No 47 x 300 C24 + 10 x 275 flitch plate", ""}),
    [](const ::testing::TestParamInfo<OverallWidthCase>& i) { return std::string(i.param.name); });

// A chosen width is the overall width too: the listed widths are tried as the whole member.
// C24, 3 members, 200 deep, 3.6 m at 2 kN/m: K7 = (300/200)^0.11 = 1.0456, K8 1.1: Pbc = 8.626,
// Pv = 0.781; E = Emin K9 = 7200 x 1.21 = 8712. M = 3.24 kNm, V = 3.6 kN, 5wL^4/384 = 4.374 kNm3.
//   38: Z = 253.3 cm3, fm = 12.79 > 8.63 fails; 47: 10.34 fails; 50: 9.72 fails;
//   63: fm = 7.71, I = 4200 cm4: 4.374e8/(8712 x 4200) = 11.95 mm > 0.003 x 3600 = 10.8 fails;
//   75: fm = 6.48, tau = 1.5 x 3600/15000 = 0.36, I = 5000 cm4: 10.04 mm + shear 1.92e7 x
//   3.24/(15000 x 8712) = 0.48 mm = 10.52 mm <= 10.8 passes.
TEST_F(TimberBeamTest, AChosenWidthIsTheOverallWidthOfTheMembers) {
  TFlitchBeam& b = Beam(3.6f, {Load('U', duTotal, "2")});
  b.Data->GradeNo = Grade("C24");
  b.Data->Members = 3;
  b.Data->ENet = TimberEValue(b.Data->GradeNo, 3);
  b.Data->bXP = "?";
  b.Data->dXP = "200";
  b.AutoSelect();
  ASSERT_TRUE(b.MemberOK()) << b.FailMsg(0);
  EXPECT_THAT(b.B, IsNear(75, 1e-4));
  EXPECT_EQ(b.Data->bXP, "? 75");
  EXPECT_EQ(b.Data->Members, 3);
  EXPECT_THAT(b.QAfbc, IsNear(6.48, 0.005));
  EXPECT_THAT(b.fQASpanTotDef, IsNear(10.52, 0.01));
  EXPECT_EQ(b.Name(), "75 x 200 C24");
  EXPECT_TRUE(Holds(b.PrintLines, "Timber grade: C24    3 members acting together:"));
  EXPECT_TRUE(Holds(b.PrintLines, "<n>Width 75 mm is the overall width of the 3 members together"));
}

} // namespace
