// Steel beam sheets checked line by line against hand calculations worked from BS 449-2: the pbc
// tables other than 3a, the Table 2 caps in both grades, cantilever effective lengths, a beam that
// fails deflection only, web bearing and buckling at a support next to a point load, and the
// combined bending and shear check at that point load.
#include "SteelBeamTestSupport.h"
#include "projects/SteelFuncs.h"

using namespace stltest;
using kvtest::IsNear;

namespace {

std::string Line(const TStrings& lines, const std::string& start) {
  for (const auto& l : lines)
    if (l.rfind(start, 0) == 0)
      return l;
  return "(no line starting " + start + ")";
}

struct BendingCase {
  const char* what; // the hand calculation
  const char* section;
  TStlGrade grade;
  TStlTable table;
  float span;
  const char* udl;
  const char* leff;
  double pbc, fbc, ps;
  const char* pbcText; // permissible bending stress as printed
  const char* dispLine;
  bool fails;
};

// 305x165x40 UB: D 303.4, T 10.2, D/T = 29.745, ry 3.86, Zx 560 cm3. Unrestrained over 7.72 m:
// L/ry = 772/3.86 = 200. The tables are read on the L/ry 200 row between D/T 25 and 30, a
// fraction 29.745/5 - 5 = 0.949 of the way. UDL 5 kN/m: M = 5 x 7.72^2/8 = 37.249 kNm, fbc =
// 37249/560 = 66.52 N/mm2; V = 19.3 kN.
// 356x406x634 UC: T 77 mm, t 47.6 mm, Zx 11600 cm3, restrained over 6 m, UDL 50: M = 225 kNm,
// fbc = 225e3/11600 = 19.40; V = 150 kN, fs = 150e3/(47.6 x 474.6) = 6.64.
const BendingCase kBending[] = {
    {"Table 3a row 200: 73 - 0.949 x (73 - 66) = 66.36 < 66.52: fails by 0.2%", "305x165x40 UB",
     S275, Table3, 7.72f, "5", "1.0L", 66.357, 66.516, 110,
     "Permissible bending stress, p<\\>bc</> = 66.4 N/mm<2> <r>(Table 3a)<->",
     "Bending: p<\\>bc</> = 66.4 N/mm<2> <r>(Table 3a)<->    f<\\>bc</> = 66.5 N/mm<2> <e>FAIL<->",
     true},
    {"Table 4a row 200: 88 - 0.949 x (88 - 82) = 82.31", "305x165x40 UB", S275, Table4, 7.72f, "5",
     "1.0L", 82.306, 66.516, 110,
     "Permissible bending stress, p<\\>bc</> = 82.3 N/mm<2> <r>(Table 4a)<->",
     "Bending: p<\\>bc</> = 82.3 N/mm<2> <r>(Table 4a)<->    f<\\>bc</> = 66.5 N/mm<2> OK", false},
    {"Table 3b row 200: 80 - 0.949 x (80 - 72) = 72.41; ps 140", "305x165x40 UB", S355, Table3,
     7.72f, "5", "1.0L", 72.408, 66.516, 140,
     "Permissible bending stress, p<\\>bc</> = 72.4 N/mm<2> <r>(Table 3b)<->",
     "Bending: p<\\>bc</> = 72.4 N/mm<2> <r>(Table 3b)<->    f<\\>bc</> = 66.5 N/mm<2> OK", false},
    {"Table 4b row 200: 100 - 0.949 x (100 - 91) = 91.46", "305x165x40 UB", S355, Table4, 7.72f,
     "5", "1.0L", 91.459, 66.516, 140,
     "Permissible bending stress, p<\\>bc</> = 91.5 N/mm<2> <r>(Table 4b)<->",
     "Bending: p<\\>bc</> = 91.5 N/mm<2> <r>(Table 4b)<->    f<\\>bc</> = 66.5 N/mm<2> OK", false},
    {"S275, T 77 > 40: the table's 180 is capped at 165 (Table 2); t 47.6 > 40: ps 100",
     "356x406x634 UC", S275, Table3, 6, "50", "0", 165, 19.397, 100,
     "Permissible bending stress, p<\\>bc</> = 165 N/mm<2> <r>(Table 2)<->",
     "Bending: p<\\>bc</> = 165 N/mm<2> <r>(Table 2)<->    f<\\>bc</> = 19 N/mm<2> OK", false},
    {"S355, T 77 > 63: the table's 230 is capped at 215 (Table 2); t 47.6 <= 63: ps 140",
     "356x406x634 UC", S355, Table4, 6, "50", "0", 215, 19.397, 140,
     "Permissible bending stress, p<\\>bc</> = 215 N/mm<2> <r>(Table 2)<->",
     "Bending: p<\\>bc</> = 215 N/mm<2> <r>(Table 2)<->    f<\\>bc</> = 19 N/mm<2> OK", false},
};

TEST_F(SteelBeamTest, BendingStressesFromEveryTableAndCap) {
  for (const BendingCase& c : kBending) {
    SCOPED_TRACE(c.what);
    Beam(c.span, {Load('U', duTotal, c.udl)});
    beam->Data->SpanEffLXP = c.leff;
    beam->Data->Table = c.table;
    CheckSection(c.section, c.grade);
    EXPECT_THAT(beam->Spanpbc, IsNear(c.pbc, 0.005));
    EXPECT_THAT(beam->Spanfbc, IsNear(c.fbc, 0.005));
    EXPECT_THAT(beam->fQAps, IsNear(c.ps, 1e-6));
    EXPECT_EQ(beam->FailedModes().Contains(fmBending), c.fails);
    EXPECT_EQ(Line(beam->PrintLines, "Permissible bending stress"), c.pbcText);
    EXPECT_EQ(Line(beam->DispLines, "Bending:"), c.dispLine);
    EXPECT_EQ(Line(beam->PrintLines, "Permissible shear stress"),
              "Permissible shear stress, p<\\>s</> = " + std::to_string(static_cast<int>(c.ps)) +
                  " N/mm<2> <r>[Table 11]");
  }
}

TEST_F(SteelBeamTest, SlenderSpanPrintsItsSlendernessAndDeflection) {
  // The Table 4a case above: L/ry = 7.72 x 100/3.86 = 200, D/T 29.7. Deflection 5wL^4/384EI with
  // EI = 8500 x 205000/1e5 = 17425 kNm2: 5 x 5 x 7.72^4/384 = 231.25 kNm3, 13.27 mm, L/582,
  // held to L/360 = 7720/360 = 21.4 mm.
  Beam(7.72f, {Load('U', duTotal, "5")});
  beam->Data->SpanEffLXP = "1.0L";
  beam->Data->Table = Table4;
  CheckSection("305x165x40 UB", S275);
  EXPECT_EQ(Line(beam->PrintLines, "L<\\>E</>"),
            "L<\\>E</>/r<\\>y</> = 7.72 x 100/3.86 = 200     D/T = 29.7");
  EXPECT_EQ(Line(beam->PrintLines, "Total deflection"),
            "Total deflection = 231 x 10<8>/(205,000 x 8,500) = 13.3 mm (L/582)  <= L/360 = 21.4 "
            "mm OK");
  EXPECT_THAT(beam->fQASpanDefTotal, IsNear(13.271, 0.002));
}

struct CantCase {
  const char* what;
  float span;
  std::vector<TBeamLoadRec> loads;
  TStlGrade grade;
  const char* effText; // the effective length line as printed
  double pbc, fbc;
};

// 305x165x40 UB, left cantilever expression "2.5L", right "2L"; every cantilever below reaches
// L/ry = 100 with its own expression (2.5 x 1.544 = 2 x 1.93 = 3.86 m), and a different one with
// the other: so pbc shows which expression was taken. Table 3a row 100 between D/T 25 and 30:
// 129 - 0.949 x 4 = 125.20; Table 3b: 157 - 0.949 x 6 = 151.31.
const std::vector<CantCase>& CantCases() {
  static const std::vector<CantCase> rows = {
      {"cantilever-only member takes the left-hand expression: 1.544 m, 30 kN at the tip, M = "
       "46.32 kNm, fbc = 82.71",
       0,
       {Load('P', duTotal, "30", "1.544")},
       S275,
       "Effective length, L<\\>e</> = 2.5L = 3.86m.   L<\\>E</>/r<\\>y</> = 3.86 x 100/3.86 = 100",
       125.204,
       82.714},
      {"left-hand cantilever 1.544 m of a 5 m span, 20 kN at the tip: root M = 30.88, fbc = "
       "55.14",
       5,
       {Load('P', duTotal, "20", "-1.544")},
       S355,
       "Effective length, L<\\>e</> = 2.5L = 3.86m.   L<\\>E</>/r<\\>y</> = 3.86 x 100/3.86 = 100",
       151.306,
       55.143},
      {"right-hand cantilever 1.93 m of a 5 m span, 20 kN at the tip: root M = 38.6, fbc = 68.93",
       5,
       {Load('P', duTotal, "20", "6.93")},
       S275,
       "Effective length, L<\\>e</> = 2L = 3.86m.   L<\\>E</>/r<\\>y</> = 3.86 x 100/3.86 = 100",
       125.204,
       68.929},
  };
  return rows;
}

TEST_F(SteelBeamTest, CantileversTakeTheirOwnEffectiveLengths) {
  for (const CantCase& c : CantCases()) {
    SCOPED_TRACE(c.what);
    Beam(c.span, c.loads);
    beam->Data->SpanEffLXP = "0";
    beam->Data->CantR1EffLXP = "2.5L";
    beam->Data->CantR2EffLXP = "2L";
    CheckSection("305x165x40 UB", c.grade);
    const bool left = list->IsLHCantBeam();
    EXPECT_THAT(left ? beam->LHCantpbc : beam->RHCantpbc, IsNear(c.pbc, 0.005));
    EXPECT_THAT(left ? beam->LHCantfbc : beam->RHCantfbc, IsNear(c.fbc, 0.005));
    // The span itself is restrained: its line says so, the cantilever's gives the length.
    EXPECT_EQ(Line(beam->PrintLines, "Effective length"),
              std::string(c.effText) + "     D/T = 29.7")
        << Joined(beam->PrintLines);
    EXPECT_TRUE(beam->MemberOK()) << beam->FailMsg(0);
  }
}

TEST_F(SteelBeamTest, BeamFailingDeflectionOnlyIsReportedAndDesignedDeeper) {
  // 305x165x40 UB restrained over 8 m, UDL 10: M = 80 kNm, fbc = 80e3/560 = 142.86 <= 180;
  // V = 40, fs = 40e3/(6.0 x 303.4) = 21.97 <= 110; deflection 5 x 10 x 8^4/384 = 533.3 kNm3,
  // 533.3e3/17425 = 30.61 mm (L/261) > 8000/360 = 22.2 mm: fails deflection alone.
  Beam(8, {Load('U', duTotal, "10")});
  beam->Data->SpanEffLXP = "0";
  beam->Data->SpanMaxDefXP = "L/360";
  CheckSection("305x165x40 UB", S275);
  EXPECT_TRUE(beam->FailedModes().Contains(fmDeflection));
  EXPECT_FALSE(beam->FailedModes().Contains(fmBending));
  EXPECT_FALSE(beam->FailedModes().Contains(fmShear));
  EXPECT_FALSE(beam->FailedModes().Contains(fmBendShear));
  EXPECT_EQ(Line(beam->DispLines, "Total deflection"),
            "Total deflection = 30.6 mm (L/261)  > L/360 = 22.2 mm <e>FAIL<->");
  EXPECT_EQ(Line(beam->PrintLines, "Total deflection"),
            "Total deflection = 533 x 10<8>/(205,000 x 8,500) = 30.6 mm (L/261)  > L/360 = 22.2 mm "
            "<e>FAIL<->");
  EXPECT_EQ(beam->DispLines.back(), "<e>" + beam->FailMsg(0));
  EXPECT_EQ(beam->GetCaption().rfind("!!! 1: STEEL CHECK [", 0), 0u) << beam->GetCaption();
  // The quality-assurance figures: 143 (none above 100), 30.6 (one above 25), 21.97 (two).
  TStrings qa;
  beam->AddQALines(qa);
  const std::string p = std::to_string(beam->UniqueId()) + ",";
  for (const char* want : {"Stl span fbc,143", "Stl span pbc,180", "Stl span TL deflection,30.6",
                           "Stl fs,21.97", "Stl ps,110"})
    EXPECT_NE(std::find(qa.begin(), qa.end(), p + want), qa.end()) << want;

  // Designing instead: Zreq = 80e3/180 = 444 cm3 and Ix >= 8500 x 30.61/22.22 = 11710 cm4. By
  // weight the UBs with enough modulus are 356x127x33 (Ix 8250, 31.5 mm), 305x127x37 (7170) and
  // 406x140x39 (Ix 12500: 20.8 mm <= 22.2), so the design is 406x140x39 UB, not the lighter
  // sections that pass in bending.
  beam->Data->UseWhat = "B";
  beam->Data->SSort = soWeight;
  beam->AutoSelect();
  ASSERT_NE(beam->CurrentSection(), nullptr);
  EXPECT_EQ(beam->CurrentSection()->Name(), "406x140x39 UB");
  EXPECT_TRUE(beam->MemberOK()) << beam->FailMsg(0);
  EXPECT_THAT(beam->fQASpanDefTotal, IsNear(533.333e3 / (12500 * 2.05), 0.002));
}

struct WebCase {
  TStlGrade grade;
  std::vector<std::string> lines; // the web lines of the sheet, from "Check unstiffened" on
};

TEST_F(SteelBeamTest, WebBearingAndBucklingAtASupportNextToAPointLoad) {
  // 254x102x22 UB (D 254, t 5.7, T 6.8, r 7.6, d 225.2) over 4 m with 150 kN at 0.2 m from R1:
  // R1 = 150 x 3.8/4 = 142.5 kN, R2 = 7.5 kN, so both ends are examined.
  // Bearing (27.e): C2 = pb.t, C1 = C2 (T + r)/tan 30 = C2 x 14.4/0.5774.
  // Buckling (28.a): web slenderness d/t x sqrt(3) = 39.509 x 1.732 = 68.43; C2 = pc.t,
  // C1 = C2 x D/2.
  // S275: pb 210: C2 = 1.197, C1 = 29.85; pc (Table 17, grade 43) = 126 - 0.431 x 2 = 125.14:
  //   C2 = 0.7133, C1 = 90.59. R1: Lb = max(ceil(112.65/1.197) = 95, ceil(51.91/0.7133) = 73)
  //   = 95 mm; Pw = 29.85 + 95 x 1.197 = 143.57 (governs, >= 142.5), Px = 158.35.
  // S355: pb 260: C2 = 1.482, C1 = 36.96; pc (grade 50) = 154 - 0.431 x 2 = 153.14: C2 = 0.8729,
  //   C1 = 110.86. R1: Lb = max(ceil(105.54/1.482) = 72, ceil(31.64/0.8729) = 37) = 72 mm;
  //   Pw = 36.96 + 72 x 1.482 = 143.66, Px = 173.71.
  // R2 = 7.5 needs no stiff bearing: Pw = C1 of bearing governs.
  const WebCase cases[] = {
      {S275,
       {"Check unstiffened web capacities with loads of 142.5 kN and 7.5 kN", "",
        "<n><@>Stiffeners are required where reactions are taken on bottom flange and minimum "
        "stiff bearing length(s) shown below cannot be provided",
        "",
        "Bearing:  p<\\>b</> = 210N/mm<2> <r>(Table 9)<->;   C1 = 29.9 kN <r>[27.e]<->   C2 = "
        "1.20 kN/mm",
        "Buckling:  p<\\>c</> = 125N/mm<2> <r>(Table 17a)<->;   C1 = 90.6 kN;   C2 = 0.713 kN/mm",
        "", "\x1f\x03R1: Minimum required stiff bearing length, L<\\>b</> = 95mm",
        "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 29.9 + 95 x 1.20 = 144kN <*> ¬<-> OK",
        "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 90.6 + 95 x 0.713 = 158kN", "",
        "\x1f\x03R2: Minimum required stiff bearing length, L<\\>b</> = 0mm",
        "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 29.9kN <*> ¬<-> OK",
        "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 90.6kN"}},
      {S355,
       {"Check unstiffened web capacities with loads of 142.5 kN and 7.5 kN", "",
        "<n><@>Stiffeners are required where reactions are taken on bottom flange and minimum "
        "stiff bearing length(s) shown below cannot be provided",
        "",
        "Bearing:  p<\\>b</> = 260N/mm<2> <r>(Table 9)<->;   C1 = 37.0 kN <r>[27.e]<->   C2 = "
        "1.48 kN/mm",
        "Buckling:  p<\\>c</> = 153N/mm<2> <r>(Table 17b)<->;   C1 = 111 kN;   C2 = 0.873 kN/mm",
        "", "\x1f\x03R1: Minimum required stiff bearing length, L<\\>b</> = 72mm",
        "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 37.0 + 72 x 1.48 = 144kN <*> ¬<-> OK",
        "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 111 + 72 x 0.873 = 174kN", "",
        "\x1f\x03R2: Minimum required stiff bearing length, L<\\>b</> = 0mm",
        "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 37.0kN <*> ¬<-> OK",
        "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 111kN"}},
  };
  for (const WebCase& c : cases) {
    SCOPED_TRACE(StlGradeName(c.grade));
    Beam(4, {Load('P', duTotal, "150", "0.2")});
    beam->Data->SpanEffLXP = "0";
    CheckSection("254x102x22 UB", c.grade);
    const auto first = std::find(beam->PrintLines.begin(), beam->PrintLines.end(), c.lines[0]);
    ASSERT_NE(first, beam->PrintLines.end()) << Joined(beam->PrintLines);
    ASSERT_GE(beam->PrintLines.end() - first, static_cast<std::ptrdiff_t>(c.lines.size()));
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(*(first + static_cast<std::ptrdiff_t>(i)), c.lines[i]);
  }
  EXPECT_THAT(beam->fQABuckC1, IsNear(110.857, 0.002));
  EXPECT_THAT(beam->fQABuckC2, IsNear(0.87289, 1e-5));
}

TEST_F(SteelBeamTest, CombinedCheckLooksUnderAPointLoad) {
  // The S275 beam above, restrained: Mc = 224 x 180/1000 = 40.32 kNm, Vc = 5.7 x 254 x 110/1000
  // = 159.26 kN. Bending (M = 142.5 x 0.2 = 28.5, fbc = 127.2) and shear (fs = 142.5e3/1447.8 =
  // 98.4) each pass, but just left of the load both act together:
  // (28.5/40.32)^2 + (142.5/159.26)^2 = 0.500 + 0.801 = 1.300 > 1.25. The 51 stations along the
  // span (every 0.08 m) step over 0.2 m: the worst of them, 0.16 m, gives only 1.120.
  Beam(4, {Load('P', duTotal, "150", "0.2")});
  beam->Data->SpanEffLXP = "0";
  CheckSection("254x102x22 UB", S275);
  EXPECT_FALSE(beam->FailedModes().Contains(fmBending));
  EXPECT_FALSE(beam->FailedModes().Contains(fmShear));
  EXPECT_TRUE(beam->FailedModes().Contains(fmBendShear));
  EXPECT_EQ(beam->fQA14cRatio, "1.300 at 0.20");
  EXPECT_EQ(Line(beam->PrintLines, "Check (f"),
            "Check (f<\\>bc</>/p<\\>bc</>)<2> + (f<\\>s</>/p<\\>s</>)<2> = 0.500 + 0.801 = 1.300 "
            "at 0.20 (>1.25 <e>FAIL<->) <r>[14.c]");
}

} // namespace
