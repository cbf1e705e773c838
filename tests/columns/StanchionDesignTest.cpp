// Steel columns checked to BS 449-2 against independent hand calculations: slenderness, pc from
// Table 17, pbc from Tables 2, 3 and 4, and the clause 14.a interaction, on the printed precision.
#include "columns/StanchionDesign.h"

#include "SteelColumnTestSupport.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

using coltest::SteelColumnTest;
using kvtest::IsNear;

namespace {

// Compares the column check with hand calculations, then tries the cases where it changes course:
// equal slenderness, thick flanges, the slenderness limit, uplift and a load that is not a number.
// Most tests take a section from the fixture by name, build a TStanchionInput with Input, pass it
// to StanchionCheck, and hand the same input and result to the sheet writer, whose lines must
// match whole. The table of HandCalc rows drives the first test; the later ones reuse its sections
// and numbers. The locale test changes separators shared by the program and puts them back, and
// the last test handles only effective length texts.
struct HandCalc {
  const char* what; // the column and how its expected values were worked out
  const char* section;
  TStlGrade grade;
  float Le; // both axes, m
  // Loads are in kN and moments in kNm. addMx is the part of Mx entered by the user, and it
  // decides the table: Mx 30 with addMx 30 expects Table 3a, while Mx 20.16 with addMx 0 expects
  // Table 4b.
  float dead, live, Mx, My, addMx;
  // Pc is in kN and the strengths in N/mm2. r0 is axial load over Pc, and r1 and r2 are the major
  // and minor bending stresses over pbcx and pbcy. With 500 kN, for example, r0 = 500/1240.76 =
  // 0.40298.
  double SR, pc, Pc, pbcx, pbcy, r0, r1, r2;
  // Compared exactly with the reference the check reports, so the route through clause 19 is
  // tested as well as the stress.
  const char* pbcxTable;
};

// Table 17 values are read from the printed table and interpolated linearly; pbc from Tables 3
// and 4 is interpolated in D/T and then in L/ry.
const std::vector<HandCalc>& Rows() {
  // Built on the first call and kept until the program ends, so the reference returned stays valid
  // for the loop that walks it.
  static const std::vector<HandCalc> rows = {
      {"UC S275 axially loaded, Le 4 m: l/ry = 400/3.83 = 104.439 governs (l/rx = 59.2); Table "
       "17a 78 at 104 and 77 at 105, pc = 77.561; Pc = 38.3 x 100 x 77.561/1000 = 297.06 kN; "
       "F/Pc = 200/297.06 = 0.6733; pbcx Table 3a at D/T 16.77: row 100 141.82, row 105 138.47, "
       "so 138.84",
       "152x152x30 UC", S275, 4.0f, 200, 0, 0, 0, 0, 104.439, 77.561, 297.06, 138.844, 180, 0.67326,
       0, 0, "19.a.2.A, Table 3a"},
      {"UC S355, 300 kN axial + 100 kN at face 1 offset 100 mm, Le 3.2 m: Mx = 100 x (100 + "
       "203.2/2)/1000 = 20.16 kNm; l/ry = 320/5.13 = 62.378; Table 17b 166 at 62, 164 at 63, pc = "
       "165.244, Pc = 58.7 x 100 x 165.244/1000 = 969.98; moments from eccentric loads: Table 4b "
       "at D/T 18.47, row 60 230 and row 65 227.22, pbcx = 228.679; fbcx = 20160/450 = 44.80; "
       "sum = 400/969.98 + 44.80/228.679 = 0.4124 + 0.1959 = 0.6083",
       "203x203x46 UC", S355, 3.2f, 400, 0, 20.16f, 0, 0, 62.378, 165.244, 969.98, 228.679, 230,
       0.41238, 0.19591, 0, "19.a.2.B, Table 4b"},
      {"UC S275, 300 dead + 200 live, additional moments Mx 30 and My 5 kNm, Le 4 m: l/ry = "
       "400/6.48 = 61.728; Table 17a pc = 133.272, Pc = 93.1 x 100 x 133.272/1000 = 1240.76; the "
       "user's moment is all of Mx: Table 3a at D/T 17.89, row 60 173.685 and row 65 169.106, "
       "pbcx = 172.102; fbcx = 30000/898 = 33.41; Zy = 3910 x 10/127.3 = 307.15, fbcy = 16.28, "
       "pbcy 180 (short row); sum = 0.4030 + 0.1941 + 0.0904 = 0.6875",
       "254x254x73 UC", S275, 4.0f, 300, 200, 30, 5, 30, 61.728, 133.272, 1240.76, 172.102, 180,
       0.40298, 0.19412, 0.09044, "19.a.2.A, Table 3a"},
      {"RHS S355, Le 3 m, 300 kN with Mx 10 and My 3 kNm: l/ry = 300/4.06 = 73.892; Table 17b pc "
       "= 142.217, Pc = 44.8 x 100 x 142.217/1000 = 637.13; hollow: pbc 230 (Table 2) both axes; "
       "fbcx = 10000/223 = 44.84, fbcy = 3000/(739 x 10/50) = 20.30; sum = 0.4709 + 0.1950 + "
       "0.0883 = 0.7541",
       "200x100x8 RHS", S355, 3.0f, 300, 0, 10, 3, 0, 73.892, 142.217, 637.13, 230, 230, 0.47086,
       0.19497, 0.08825, "19.d, Table 2"},
      {"SHS S275 axially loaded, Le 2.5 m: l/r = 250/3.86 = 64.767; Table 17a pc = 129.233, Pc = "
       "18.7 x 100 x 129.233/1000 = 241.67; 150/241.67 = 0.6207; hollow pbc 180",
       "100x100x5 SHS", S275, 2.5f, 150, 0, 0, 0, 0, 64.767, 129.233, 241.666, 180, 180, 0.62069, 0,
       0, "19.d, Table 2"},
      {"CHS S355, Le 3.5 m, 200 kN with Mx 4 kNm: l/r = 350/5.78 = 60.554; Table 17b pc = "
       "168.446, Pc = 25.7 x 100 x 168.446/1000 = 432.91; fbcx = 4000/102 = 39.22 against 230; "
       "sum = 0.4620 + 0.1705 = 0.6325",
       "168.3x5 CHS", S355, 3.5f, 200, 0, 4, 0, 0, 60.554, 168.446, 432.907, 230, 230, 0.46199,
       0.17050, 0, "19.d, Table 2"},
      {"Short UC S275, Le 0.5 m: l/ry = 50/3.83 = 13.055; Table 17a 163 at 13 and at 14, pc = 163; "
       "Pc = 38.3 x 100 x 163/1000 = 624.29; 500/624.29 = 0.8009",
       "152x152x30 UC", S275, 0.5f, 500, 0, 0, 0, 0, 13.055, 163.0, 624.29, 180, 180, 0.80091, 0, 0,
       "19.a.2.A, Table 3a"},
  };
  return rows;
}

// The input keeps the address of sec, not a copy, so the section must outlive it. Arguments left
// out are zero, which gives an axially loaded column.
TStanchionInput Input(const TBaseStlSection& sec, TStlGrade grade, float Le, float dead,
                      float live = 0, float Mx = 0, float My = 0, float addMx = 0) {
  TStanchionInput in;
  in.Section = &sec;
  in.Grade = grade;
  // With one length for both axes, the axis with the smaller radius of gyration governs.
  in.Lex = in.Ley = Le;
  in.Dead = dead;
  in.Live = live;
  // F is derived here so that it cannot disagree with its parts: 300 dead + 200 live gives 500. A
  // negative dead load gives a negative F, which the uplift case uses.
  in.F = dead + live;
  in.Mx = Mx;
  in.My = My;
  in.AddMomentMaj = addMx;
  return in;
}

// Gives a ratio the three decimals of the sheet, so that it can be built into an expected line:
// 0.41238 + 0.19591 = 0.60829 becomes "0.608".
std::string Fixed3(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", x);
  return buf;
}

// Matches the whole line, markup and spaces included, so a changed tag fails as surely as a
// changed number.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(SteelColumnTest, HandCalculationsAgreeToThePrintedPrecision) {
  for (const HandCalc& row : Rows()) {
    SCOPED_TRACE(row.what);
    const TBaseStlSection& sec = Section(row.section);
    const TStanchionInput in =
        Input(sec, row.grade, row.Le, row.dead, row.live, row.Mx, row.My, row.addMx);
    const TStanchionResult r = StanchionCheck(in);
    // Ends the whole test, later rows included, because the strengths and ratios below mean
    // nothing for a column refused as too slender.
    ASSERT_FALSE(r.TooSlender);
    // The tolerances are half a unit of the last decimal that matters: the second for slenderness
    // and stresses, the first for Pc in kN, and the fourth for the ratios.
    EXPECT_THAT(r.SR, IsNear(row.SR, 0.005));
    EXPECT_THAT(r.pc, IsNear(row.pc, 0.005));
    EXPECT_THAT(r.Pc, IsNear(row.Pc, 0.05));
    EXPECT_THAT(r.pbcx, IsNear(row.pbcx, 0.005));
    EXPECT_THAT(r.pbcy, IsNear(row.pbcy, 0.005));
    EXPECT_EQ(r.PbcxTableName, row.pbcxTable);
    EXPECT_THAT(r.StressRatio[0], IsNear(row.r0, 0.00005));
    EXPECT_THAT(r.StressRatio[1], IsNear(row.r1, 0.00005));
    EXPECT_THAT(r.StressRatio[2], IsNear(row.r2, 0.00005));
    // Added from the hand ratios and not from the result, so an error in the total cannot hide.
    // Three rounded values are added, hence the wider tolerance below.
    const double sum = row.r0 + row.r1 + row.r2;
    EXPECT_THAT(r.SumStress, IsNear(sum, 0.0001));
    EXPECT_TRUE(r.Adequate());
    EXPECT_TRUE(r.FailModes.Empty());

    std::vector<std::string> print, disp;
    AddStanchionCheckLines(in, r, "1.0L", "1.0L", print, disp);
    // Without moments there is no interaction to show: the sheet must say so and leave the sum
    // line out, although the result still holds a sum.
    if (row.Mx == 0 && row.My == 0) {
      EXPECT_TRUE(HasLine(disp, "Member is axially loaded only:"));
      EXPECT_FALSE(HasLine(disp, "Sum of stress ratios = " + Fixed3(sum) + "<->  OK"));
    } else {
      EXPECT_TRUE(HasLine(disp, "Sum of stress ratios = " + Fixed3(sum) + "<->  OK"))
          << "sum " << Fixed3(sum);
    }
  }
}

TEST_F(SteelColumnTest, AxiallyLoadedSheetShowsResistanceOnBothLists) {
  const TBaseStlSection& sec = Section("152x152x30 UC");
  const TStanchionInput in = Input(sec, S275, 4.0f, 200);
  const TStanchionResult r = StanchionCheck(in);
  std::vector<std::string> print, disp;
  // The two texts only label the effective lengths; the values come from the input. "1.0L" is
  // printed before its length, as "1.0L = 4.00 m.", while a text that is already a length is not
  // repeated.
  AddStanchionCheckLines(in, r, "1.0L", "4.0 m.", print, disp);
  // Hand: 38.3 x 100 x 77.561/1000 = 297.06 kN, shown with one decimal below 1000.
  const std::string resistance = "Compressive resistance = 38.3 x 100 x 77.6/1000 = 297.1 kN OK";
  EXPECT_TRUE(HasLine(print, resistance));
  EXPECT_TRUE(HasLine(disp, resistance));
  EXPECT_TRUE(HasLine(disp, "Compressive strength, p<\\>c</> = 77.6 N/mm<2>  <r>[Table 17a]"));
  EXPECT_TRUE(HasLine(print, "Major axis: L<\\>Ex</> = 1.0L = 4.00 m.  Slenderness, "
                             "<*>l<-><\\>x</> = 4.00 x 100/6.76 = 59.2"));
  // The closing mark shows the governing axis: 104 here against 59.2 for the major axis.
  EXPECT_TRUE(HasLine(print, "Minor axis: L<\\>Ey</> = 4.00 m.  Slenderness, "
                             "<*>l<-><\\>y</> = 4.00 x 100/3.83 = 104<*> ¬"));
  EXPECT_EQ(std::count(print.begin(), print.end(), "<e>Summary"), 0);
}

TEST_F(SteelColumnTest, EqualSlendernessMarksTheMajorAxisOnly) {
  const TBaseStlSection& sec = Section("100x100x5 SHS");
  // A square tube has one radius for both axes, so both slendernesses are 250/3.86 = 64.8 and
  // neither is greater. The tie must go to the major axis, with one mark and not two.
  const TStanchionInput in = Input(sec, S355, 2.5f, 100, 0, 5);
  const TStanchionResult r = StanchionCheck(in);
  std::vector<std::string> print, disp;
  AddStanchionCheckLines(in, r, "2.5 m.", "2.5 m.", print, disp);
  const auto line = [&](const char* start) {
    // Searching backwards from position 0 can match only at the start of a line, so the words
    // further along a line do not count.
    return *std::find_if(print.begin(), print.end(),
                         [&](const std::string& s) { return s.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(line("Major axis").ends_with("<*> ¬"));
  EXPECT_FALSE(line("Minor axis").ends_with("<*> ¬"));
}

TEST_F(SteelColumnTest, EccentricSheetShowsBendingAndInteraction) {
  const TBaseStlSection& sec = Section("203x203x46 UC");
  const TStanchionInput in = Input(sec, S355, 3.2f, 400, 0, 20.16f);
  const TStanchionResult r = StanchionCheck(in);
  std::vector<std::string> print, disp;
  AddStanchionCheckLines(in, r, "0.8L", "0.8L", print, disp);
  // Hand values of the table row above: pbcx 228.679, fbcx 44.80, Pc 969.98.
  EXPECT_TRUE(HasLine(print, "Permissible bending stress, p<\\>bc,x</> = 228.7 N/mm<2> "
                             "<r>[19.a.2.B, Table 4b]<-> "));
  EXPECT_TRUE(HasLine(print, "Actual bending stress, F<\\>bc,x</> = 20.2 x 1000/450.0 = 44.8 "
                             "N/mm<2> OK"));
  // The sheet shows pc rounded, but the resistance comes from the full value: 58.7 x 100 x
  // 165/1000 would be 968.6, while 165.244 gives the 970 printed.
  EXPECT_TRUE(HasLine(print, "Compressive resistance = A<\\>g</>.p<\\>c</> = 58.7 x 100 x "
                             "165/1000 = 970 kN"));
  // The third term stays in the heading even though My is zero here.
  EXPECT_TRUE(HasLine(print, "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.608<o><-><!> "
                             "OK<r> [14.a]"));
  EXPECT_EQ(r.QARatio1, "400/970=0.412");
}

TEST_F(SteelColumnTest, ThickFlangesCapPbcInS275Only) {
  // 356x406x340 UC: T = 42.9 mm, D/T = 9.47, l/ry = 300/10.4 = 28.8 reads the L/ry 40 row of
  // Table 3 (180 in 3a, 230 in 3b). BS449-2 Table 2 caps pbc at 165 for S275 flanges over 40 mm;
  // S355 is capped only above 63 mm.
  const TBaseStlSection& sec = Section("356x406x340 UC");
  // All of Mx is entered as the user's moment, which leads to Table 3. The S355 call below differs
  // only in grade, so any change in pbc comes from the grade.
  const TStanchionResult s275 = StanchionCheck(Input(sec, S275, 3.0f, 1000, 0, 50, 10, 50));
  EXPECT_FLOAT_EQ(s275.pbcx, 165);
  EXPECT_FLOAT_EQ(s275.pbcy, 165);
  // When the cap governs, the reference must name Table 2 and no longer the table that gave the
  // higher value.
  EXPECT_EQ(s275.PbcxTableName, "19.a.2. <r>[Table 2]");
  const TStanchionResult s355 = StanchionCheck(Input(sec, S355, 3.0f, 1000, 0, 50, 10, 50));
  EXPECT_FLOAT_EQ(s355.pbcx, 230);
  EXPECT_EQ(s355.PbcxTableName, "19.a.2.A, Table 3b");
}

TEST_F(SteelColumnTest, SlendernessAbove180IsRefused) {
  // l/ry = 700/3.83 = 182.8 > 180 (clause 33).
  const TBaseStlSection& sec = Section("152x152x30 UC");
  const TStanchionResult r = StanchionCheck(Input(sec, S275, 7.0f, 50));
  EXPECT_TRUE(r.TooSlender);
  EXPECT_TRUE(r.FailModes.Contains(fmSlenderness));
  EXPECT_FALSE(r.Adequate());
  std::vector<std::string> print, disp;
  // The refusal has its own writer, which needs only the section and the slenderness; 182.8 is
  // printed as 183.
  AddStanchionSlenderLines(sec, r.SR, print, disp);
  EXPECT_TRUE(HasLine(disp, "Column slenderness = 183"));
  EXPECT_TRUE(HasLine(disp, "Maximum permissible value (clause 33) = 180"));
  // Just inside the limit the member is designed: l/ry = 689/3.83 = 179.9.
  EXPECT_FALSE(StanchionCheck(Input(sec, S275, 6.89f, 50)).TooSlender);
}

TEST_F(SteelColumnTest, FailModesFollowTheRatioThatFails) {
  const TBaseStlSection& sec = Section("152x152x30 UC");
  struct Case {
    const char* what;
    TStanchionInput in;
    bool compression, bending, combined;
  };
  // Every ordered comparison with this value is false, so a plain "ratio > 1" would let the load
  // through. The case expects compression and combined to fail, but not bending, as there is no
  // moment.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Combined is separate from the other two modes. In the uplift case -100/297.06 + 1.17 = 0.84
  // passes the sum while bending fails alone.
  const std::vector<Case> cases = {
      {"350 kN at Le 4 m: 350/297.06 = 1.18", Input(sec, S275, 4.0f, 350), true, false, true},
      {"Mx 40 kNm from eccentric loads: fbcx = 40000/222 = 180.2 > pbcx 153.5 of Table 4a "
       "(row 100 156.17, row 105 153.17; ratio 1.17)",
       Input(sec, S275, 4.0f, 10, 0, 40), false, true, true},
      {"uplift -100 kN with fbcx/pbcx 1.17: the sum is 0.84 but bending still fails",
       Input(sec, S275, 4.0f, -100, 0, 40), false, true, false},
      {"a load that is not a number", Input(sec, S275, 4.0f, nan), true, false, true},
      {"178/297.06 = 0.60 with 9300/222/153.5 = 0.27: adequate",
       Input(sec, S275, 4.0f, 178, 0, 9.3f), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TStanchionResult r = StanchionCheck(c.in);
    // Each mode is compared both ways, so a mode reported without cause fails the test just as a
    // missing one does.
    EXPECT_EQ(r.FailModes.Contains(fmCompression), c.compression);
    EXPECT_EQ(r.FailModes.Contains(fmBending), c.bending);
    EXPECT_EQ(r.FailModes.Contains(fmCombined), c.combined);
    EXPECT_EQ(r.Adequate(), !c.compression && !c.bending && !c.combined);
  }
}

TEST_F(SteelColumnTest, QualityAssuranceRatiosAreInFileFormUnderEveryLocale) {
  // fbcx = 300000/222 = 1351 N/mm2: a stress with thousands, which a grouping locale would write
  // "1.351" or "1 351"; a QA line holds "." as its only mark, and no "," that would split it.
  const TBaseStlSection& sec = Section("152x152x30 UC");
  const TStanchionInput in = Input(sec, S275, 4.0f, 200, 0, 300, 30);
  // The separators are shared by the whole program, so they are noted here and restored after the
  // loop, or later tests would format numbers differently.
  const char32_t decimal = DecimalSeparator(), group = ThousandSeparator();
  struct Locale {
    const char* name;
    char32_t decimal, group;
  };
  std::array<std::string, 3> c;
  for (const Locale& l : {Locale{"C", U'.', U','}, Locale{"de_DE", U',', U'.'},
                          Locale{"fr_FR", U',', U'\u202F'}, Locale{"de_CH", U'.', U'\''}}) {
    SCOPED_TRACE(l.name);
    SetDecimalSeparator(l.decimal);
    SetThousandSeparator(l.group);
    // The check runs again under each locale because its result already holds the QA texts as
    // formatted strings.
    const TStanchionResult r = StanchionCheck(in);
    const std::array<std::string, 3> qa{r.QARatio1, r.QARatio2, r.QARatio3};
    // The first pass, with "." and ",", fills c, and the other locales must then reproduce it
    // exactly.
    if (c[0].empty())
      c = qa;
    EXPECT_EQ(qa, c);
  }
  SetDecimalSeparator(decimal);
  SetThousandSeparator(group);
  EXPECT_TRUE(c[1].starts_with("1351/")) << c[1];
  for (const std::string& ratio : c) {
    EXPECT_EQ(ratio.find_first_not_of("0123456789./="), std::string::npos) << ratio;
    EXPECT_EQ(std::count(ratio.begin(), ratio.end(), '/'), 1) << ratio;
  }
}

TEST(StanchionEffectiveLength, ExpressionsAreNormalisedAndTakeTheLength) {
  EXPECT_EQ(NormaliseStanchionEffLen("7"), "7.0 m.");
  EXPECT_EQ(NormaliseStanchionEffLen("3.5"), "3.5 m.");
  // Zero is left as it is, without the decimal and unit that other plain numbers receive.
  EXPECT_EQ(NormaliseStanchionEffLen("0"), "0");
  EXPECT_EQ(NormaliseStanchionEffLen("0.85l"), "0.85L");
  // A factor written straight before L needs a multiplication sign before it can be evaluated.
  // "L/2" has no factor and "2*L" already has its sign, so neither gains one.
  EXPECT_EQ(StanchionEffLenExpr("0.85L", 4), "0.85*4.000");
  EXPECT_EQ(StanchionEffLenExpr("L/2", 4.5f), "4.500/2");
  EXPECT_EQ(StanchionEffLenExpr("2*L", 3), "2*3.000");
  // What the evaluator makes of them: 7 m, 0.85 x 4 = 3.4 m, 4.5/2 = 2.25 m.
  for (auto [xp, Lm, Le] : std::vector<std::tuple<std::string, float, double>>{
           {"7", 4.0f, 7.0}, {"0.85L", 4.0f, 3.4}, {"L/2", 4.5f, 2.25}, {"1.0L", 3.25f, 3.25}}) {
    // Normalising comes first, as it does for a typed text: "7" becomes "7.0 m.", which must still
    // evaluate to 7 and ignore the 4 m length.
    std::string s = StanchionEffLenExpr(NormaliseStanchionEffLen(xp), Lm);
    EXPECT_THAT(EvalExpr(s, 15, "Beam 1: load"), IsNear(Le, 1e-6)) << xp;
  }
}
