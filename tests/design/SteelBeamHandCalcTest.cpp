// Steel beams checked against independent hand calculations: applied and permissible bending and
// shear stresses, on the printed precision and in the stored results.
#include "SteelBeamTestSupport.h"
#include "design/DesignNumbers.h"

using namespace stltest;
using kvtest::IsNearRel;

namespace {

// Holds a table of beams with stresses worked out by hand and runs each through the program's
// section check. The parameterised test takes an index into Rows, builds the beam, sets the
// effective lengths, calls CheckSection and then compares both the stored stresses and the printed
// text. Spans are in metres, loads in kN or kN/m and stresses in N/mm2. A separate test covers
// effective lengths and deflection limits typed with a small l.
struct HandCalc {
  const char* what; // the beam and how its expected values were worked out
  const char* section;
  TStlGrade grade;
  // The number of equal sections side by side. They share the load, so bending and shear stress
  // are both divided by it: 90e3/(2 x 351) = 128.21.
  int secs;
  float span;
  std::vector<TBeamLoadRec> loads;
  // The effective length as the user would type it: "0" for a restrained beam, a multiple of the
  // length such as "1.0L", or a plain number of metres such as "5.13".
  const char* spanLeff;
  const char* cantLeff;
  // Applied bending stress, permissible bending stress, applied shear stress and permissible shear
  // stress, in that order. The row initialisers are positional, so swapping two of these would
  // still compile.
  double spanfbc, spanpbc, fs, ps;
  double cantfbc, cantpbc; // 0 without a cantilever
};

const std::vector<HandCalc>& Rows() {
  // Being local and static, the table is built on the first call and then kept, so the references
  // handed out stay valid. In the rows a moment in kNm times 1e3 over a modulus in cm3 gives
  // N/mm2: 67.5 kNm is 67.5e6 Nmm and 560 cm3 is 560e3 mm3, hence 120.54.
  static const std::vector<HandCalc> rows = {
      {"UB S275 restrained, 6 m, UDL 15 kN/m: M = wL2/8 = 67.5 kNm, fbc = 67.5e3/Zx 560 = "
       "120.54; pbc = 180 (Table 3a, L/ry 0 reads the L/ry 40 row); V = wL/2 = 45 kN, fs = "
       "45e3/(6.0 x 303.4) = 24.72; ps = 110 (Table 11, t <= 40)",
       "305x165x40 UB",
       S275,
       1,
       6,
       {Load('U', duTotal, "15")},
       "0",
       "2.5L",
       120.5357,
       180,
       24.7199,
       110,
       0,
       0},
      {"UC S355 unrestrained, Le 5.13 m: L/ry = 513/5.13 = 100, D/T = 203.2/11 = 18.47; Table "
       "3b row 100 gives 180 at D/T 15 and 166 at D/T 20, so pbc = 180 - 3.4727/5 x 14 = 170.28; "
       "6 m, UDL 12: M = 54, fbc = 54e3/450 = 120.0; V = 36, fs = 36e3/(7.2 x 203.2) = 24.61; "
       "ps = 140",
       "203x203x46 UC",
       S355,
       1,
       6,
       {Load('U', duTotal, "12")},
       "5.13",
       "2.5L",
       120.0,
       170.2764,
       24.6063,
       140,
       0,
       0},
      {"UB S275 with a 1.5 m left cantilever, span 5 m, 10 kN/m from -1.5 to 5, restrained: "
       "R1 = 65 x 3.25/5 = 42.25; span M(x) = -11.25 + 27.25x - 5x2, max 27.25^2/20 - 11.25 = "
       "25.878 at 2.725 m, fbc = 25.878e3/351 = 73.73; cantilever root M = 10 x 1.5^2/2 = 11.25, "
       "fbc = 32.05; pbc = 180 both; span shear max 27.25 at R1, fs = 27250/(6.0 x 251.4) = "
       "18.07",
       "254x146x31 UB",
       S275,
       1,
       5,
       {Load('R', duTotal, "10", "-1.5", "5")},
       "0",
       "0",
       73.7269,
       180,
       18.0654,
       110,
       32.0513,
       180},
      {"RHS S355, 3 m, UDL 6 kN/m, unrestrained: hollow section pbc = 230 (Table 2); M = 6.75, "
       "fbc = 6750/33.3 = 202.70; shear area 0.5 x 13.7 x 100 = 685 mm2, V = 9, fs = 13.14; "
       "ps = 140",
       "100x50x5 RHS",
       S355,
       1,
       3,
       {Load('U', duTotal, "6")},
       "1.0L",
       "2.5L",
       202.7027,
       230,
       13.1387,
       140,
       0,
       0},
      {"UB S355 with a 2 m right cantilever, span 7 m, 10 kN/m on the span and 30 kN at the tip, "
       "restrained: the support moment 30 x 2 = 60 kNm governs the span (sagging max 34.9), "
       "fbc = 60e3/1060 = 56.60 for span and cantilever; pbc = 230 (Table 3b, row 40); "
       "R1 = (245 - 60)/7 = 26.43, shear left of R2 = 26.43 - 70 = -43.57, fs = 43571/(7.9 x "
       "406.4) = 13.57",
       "406x178x60 UB",
       S355,
       1,
       7,
       {Load('R', duTotal, "10", "0", "7"), Load('P', duTotal, "30", "9")},
       "0",
       "0",
       56.6038,
       230,
       13.5713,
       140,
       56.6038,
       230},
      {"UC S275 unrestrained, 3.7 m, 20 kN at mid-span: L/ry = 370/3.70 = 100, D/T = "
       "152.4/6.8 = 22.41; Table 3a row 100: 136 at D/T 20 and 129 at 25, pbc = 136 - "
       "2.4118/5 x 7 = 132.62; M = PL/4 = 18.5, fbc = 18500/164 = 112.80; V = 10, fs = "
       "10000/(5.8 x 152.4) = 11.31",
       "152x152x23 UC",
       S275,
       1,
       3.7f,
       {Load('P', duTotal, "20", "1.85")},
       "1.0L",
       "2.5L",
       112.8049,
       132.6235,
       11.3138,
       110,
       0,
       0},
      {"UB S275 unrestrained, Le 5.79 m: L/ry = 579/3.86 = 150, D/T = 303.4/10.2 = 29.75; "
       "Table 3a row 150: 92 at D/T 25 and 86 at 30, pbc = 92 - 4.7451/5 x 6 = 86.31; 6 m, "
       "UDL 8: M = 36, fbc = 64.29; V = 24, fs = 13.18",
       "305x165x40 UB",
       S275,
       1,
       6,
       {Load('U', duTotal, "8")},
       "5.79",
       "2.5L",
       64.2857,
       86.3059,
       13.1839,
       110,
       0,
       0},
      {"The same UB unrestrained over a 5.79 m span with the effective length typed \"1.0l\": "
       "l is the span, Le = 5.79 m, so L/ry = 150 and pbc = 86.31 as above (read as 1.0 m it "
       "would be L/ry 26 and pbc 180); UDL 8: M = 8 x 5.79^2/8 = 33.524, fbc = 33524/560 = "
       "59.86; V = 8 x 5.79/2 = 23.16, fs = 23160/(6.0 x 303.4) = 12.72",
       "305x165x40 UB",
       S275,
       1,
       5.79f,
       {Load('U', duTotal, "8")},
       "1.0l",
       "2.5L",
       59.8645,
       86.3059,
       12.7225,
       110,
       0,
       0},
      {"2 UB S355 side by side, restrained, 6 m, UDL 20: M = 90, fbc = 90e3/(2 x 351) = "
       "128.21; pbc = 230; V = 60, fs = 60e3/(2 x 6.0 x 251.4) = 19.89; ps = 140",
       "254x146x31 UB",
       S355,
       2,
       6,
       {Load('U', duTotal, "20")},
       "0",
       "2.5L",
       128.2051,
       230,
       19.8886,
       140,
       0,
       0},
  };
  return rows;
}

// The parameter is only the row's index, so the framework has no need to copy or print a whole
// HandCalc.
class SteelBeamHandCalc : public SteelBeamTest, public ::testing::WithParamInterface<int> {};

TEST_P(SteelBeamHandCalc, StressesAgreeWithHandCalculation) {
  const HandCalc& row = Rows()[static_cast<std::size_t>(GetParam())];
  // The test's name shows just an index; the trace adds the row's description and its working to a
  // failure message.
  SCOPED_TRACE(row.what);
  Beam(row.span, row.loads);
  // The lengths go in after Beam has set up the member and before CheckSection works out the
  // stresses from them.
  beam->Data->SpanEffLXP = row.spanLeff;
  beam->Data->CantR1EffLXP = row.cantLeff;
  // Both cantilevers get the same length because a row does not say which side it has: the third
  // row reaches left to -1.5 m, the fifth right to 9 m on a 7 m span.
  beam->Data->CantR2EffLXP = row.cantLeff;
  CheckSection(row.section, row.grade, row.secs);

  // The tolerance is relative, so 2e-4 of 120.5357 allows about 0.024 either way, enough for the
  // rounding in the hand calculation.
  EXPECT_THAT(beam->Spanfbc, IsNearRel(row.spanfbc, 2e-4));
  EXPECT_THAT(beam->Spanpbc, IsNearRel(row.spanpbc, 2e-4));
  EXPECT_THAT(beam->fQAfs, IsNearRel(row.fs, 2e-4));
  // The permissible shear stress is a plain table value, 110 or 140, with no interpolation, hence
  // the much tighter tolerance.
  EXPECT_THAT(beam->fQAps, IsNearRel(row.ps, 1e-6));
  // The printed values: permissible and actual bending stress, shear stress.
  const std::string pbcText = "p<\\>bc</> = " + GradedNumberText(row.spanpbc) + " N/mm<2>";
  // This text and the shear text carry no symbol and match on value and unit alone. The leading
  // equals sign and space stop a figure from matching the tail of a longer one, such as 13.1
  // within 113.1.
  const std::string fbcText = " = " + GradedNumberText(row.spanfbc) + " N/mm<2>";
  const std::string fsText = " = " + FloatStrFixed(row.fs, 1, false) + " N/mm<2>";
  // On a failure all the printed lines are shown, so that the text actually written can be
  // compared with the one looked for.
  EXPECT_TRUE(Holds(beam->PrintLines, pbcText)) << pbcText << "\n" << Joined(beam->PrintLines);
  EXPECT_TRUE(Holds(beam->PrintLines, fbcText)) << fbcText;
  EXPECT_TRUE(Holds(beam->PrintLines, fsText)) << fsText;
  // Rows without a cantilever hold 0 here and skip this part.
  if (row.cantfbc > 0) {
    // Results for the two sides are stored in separate fields, so the side has to be known before
    // they can be compared. No row has cantilevers on both sides.
    const bool left = list->IsLHCantBeam();
    EXPECT_THAT(left ? beam->LHCantfbc : beam->RHCantfbc, IsNearRel(row.cantfbc, 2e-4));
    EXPECT_THAT(left ? beam->LHCantpbc : beam->RHCantpbc, IsNearRel(row.cantpbc, 2e-4));
  }
}

// The range follows the table's size, so a row added to Rows is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Beams, SteelBeamHandCalc,
                         ::testing::Range(0, static_cast<int>(Rows().size())));

TEST_F(SteelBeamTest, EffectiveLengthsAndLimitsTakeALowerCaseLAsTheLength) {
  Beam(5.79f, {Load('U', duTotal, "8")});
  beam->Data->SpanEffLXP = "1.0l";
  beam->Data->SpanMaxDefXP = "l/360";
  CheckSection("305x165x40 UB", S275);
  // Stored with "L", so that "1.0L" prints no effective-length text, as the upper-case form.
  EXPECT_EQ(beam->Data->SpanEffLXP, "1.0L");
  // The deflection limit is normalised in the same way as the effective length, in the stored text
  // itself.
  EXPECT_EQ(beam->Data->SpanMaxDefXP, "L/360");
  EXPECT_FALSE(Holds(beam->PrintLines, "Effective length")) << Joined(beam->PrintLines);
  // The same beam is checked again with a length other than the full span. This one must be
  // printed, which shows that its absence above is due to the value 1.0L and not to the text being
  // missing altogether.
  beam->Data->SpanEffLXP = "0.85l";
  CheckSection("305x165x40 UB", S275);
  // 0.85 x 5.79 = 4.9215 m.
  EXPECT_EQ(beam->Data->SpanEffLXP, "0.85L");
  EXPECT_TRUE(Holds(beam->PrintLines, "Effective length, L<\\>e</> = 0.85L = 4.92m."))
      << Joined(beam->PrintLines);
}

} // namespace
