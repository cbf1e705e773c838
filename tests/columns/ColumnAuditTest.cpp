// Steel columns designed whole, as a project designs them, against hand calculations worked from
// BS 449-2 (clauses 14.a, 19, 33 and 34, Tables 2, 3, 4 and 17) and the effective-area base plate:
// beam reactions at 100 mm off the web, the major axis governing, the moment shared with the
// length above, slenderness at and beyond the limit of 180, the sum of ratios either side of 1,
// thick S355 flanges, and a base plate whose thickness crosses the 16 mm band of pyp. Each case
// asserts the figures as the sheet prints them.
#include "columns/KVStanch.h"
#include "design/BaseSteelSec.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using kvtest::IsNear;
using ::testing::Contains;

struct ColLoad {
  char at;
  TLoadDur dur;
  const char* name;
  const char* xp;
  const char* offset;
};

struct Column {
  const char* section;
  TStlGrade grade;
  float length; // m
  const char* lex;
  const char* ley;
  std::vector<ColLoad> loads;
  float lenAbove = 0; // m; 0 = does not extend above
  const char* addMx = "";
  const char* addMy = "";
  bool base = false;                      // a base plate on C25/30 concrete
  int plateB = 0, plateD = 0, plateT = 0; // the user's plate, mm
};

// The project record starts and ends each test as a new project has it.
struct FreshProjectRecord {
  FreshProjectRecord() { PrjInfo.Reset(); }
  ~FreshProjectRecord() { PrjInfo.Reset(); }
};

class ColumnAudit : public WholeProjectFixture {
protected:
  FreshProjectRecord record;
  // A new column item checking the given section, designed as a display or print would design it.
  TStanchionItem& Design(const Column& c) {
    auto* item = dynamic_cast<TStanchionItem*>(ProjectItems().CreateItem(whStlCol));
    EXPECT_NE(item, nullptr);
    TColLoadList& l = *item->TKVStanchion::Loads;
    l.Location = "C1";
    l.Lengthm = c.length;
    l.SetEffLenXPMajor(c.lex);
    l.SetEffLenXPMinor(c.ley);
    l.ExtendsAbove = c.lenAbove > 0;
    l.LenAbove = c.lenAbove;
    l.AddMxxXP = c.addMx;
    l.AddMyyXP = c.addMy;
    for (const ColLoad& ld : c.loads)
      l.AddLoad()->SetslData({ld.at, ld.dur, ld.name, ld.xp, ld.offset});
    TColumnData& d = *item->TKVStanchion::Data;
    d.SetBase(c.base);
    d.Basefcu = C2530;
    d.SetBaseB(c.plateB);
    d.SetBaseD(c.plateD);
    d.SetBaseT(c.plateT);
    d.SetStlGrade(c.grade);
    d.SetStlSecIdx(SteelSectionIndex(c.section));
    d.SetStlSort(soCheck);
    EXPECT_GE(d.StlSecIdx(), 0) << c.section;
    item->SetEdited(true);
    item->AutoSelect();
    return *item;
  }
  static TStrings Summary(TStanchionItem& c) {
    TStrings ts;
    c.AddSummaryLines(ts);
    return ts;
  }
  static TStrings QA(TStanchionItem& c) {
    TStrings qa;
    c.AddQALines(qa);
    return qa;
  }
};

// 200x100x8 RHS S355, 3.0 m: an axial load and 50 kN at face 1, 100 mm off.
Column RhsColumn(const char* axial) {
  return {"200x100x8 RHS",
          S355,
          3.0f,
          "1.0L",
          "1.0L",
          {{'A', duTotal, "Floors", axial, ""}, {'1', duTotal, "Beam B1", "50", "100"}}};
}

// A heavy UC in S355, 3.0 m: 5000 kN axial with user moments of 50 kNm about xx and 20 about yy.
Column ThickUc(const char* section) {
  return {section, S355, 3.0f, "1.0L", "1.0L", {{'A', duTotal, "Floors", "5000", ""}},
          0,       "50", "20"};
}

struct HandCase {
  const char* what; // the column and the hand working
  Column column;
  double SR, pc, Pc, r0, r1, r2;
  bool adequate;
  std::vector<std::string> print; // lines the calculation sheet must hold
  std::vector<std::string> qa;    // quality-assurance key and value
};

const std::vector<HandCase>& Cases() {
  static const std::vector<HandCase> cases = {
      {"203x203x46 UC S275, 3.0 m, 1.0L: 250 kN axial, beams on both web faces, 60 kN at face 3 "
       "and 40 kN at face 4, each 100 mm off the web (cl. 34.a): lever t/2 + 100 = 103.6 mm, My = "
       "(60 - 40) x 0.1036 = 2.072 kNm. l/rx = 300/8.82 = 34.0, l/ry = 300/5.13 = 58.480 governs; "
       "Table 17a 137 at 58 and 136 at 59, pc = 136.520; Pc = 58.7 x 100 x 136.52/1000 = 801.38; "
       "F/Pc = 350/801.38 = 0.4367. Zy = 1550 x 10/(203.6/2) = 152.26 cm3, fbcy = 2072/152.26 = "
       "13.61 against 180 (Table 2): 0.0756. Sum 0.5124. Load decimals 350/3 = 117 > 100: none",
       {"203x203x46 UC",
        S275,
        3.0f,
        "1.0L",
        "1.0L",
        {{'A', duTotal, "Roof", "250", ""},
         {'3', duTotal, "Beam B3", "60", "100"},
         {'4', duTotal, "Beam B4", "40", "100"}}},
       58.480,
       136.520,
       801.38,
       0.43675,
       0,
       0.07560,
       true,
       {"<!>3<!>T<!>Beam B3<!>60<!><!><!>100<!>0.00<!><!>6.22<!><!>",
        "<!>4<!>T<!>Beam B4<!>40<!><!><!>100<!>0.00<!><!>-4.14<!><!>",
        "<-><!><e>Total load<!><e><O>350<o><!><!><!><!><O>0.00<o><!><!><O>2.07<o>",
        "Permissible compressive stress, p<\\>c</> = 136.5N/mm<2> <r>[Table 17a]<-> ",
        "Actual compressive stress, F<\\>c</> = 350 x 1000/(58.7 x 100) = 59.6N/mm<2> OK",
        "Compressive resistance = A<\\>g</>.p<\\>c</> = 58.7 x 100 x 137/1000 = 801 kN",
        "Permissible bending stress, p<\\>bc,y</> = 180.0 N/mm<2> <r>[19.a.2.C, Table 2]<-> ",
        "Actual bending stress, F<\\>bc,y</> = 2.07 x 1000/152.3 = 13.61 N/mm<2> OK",
        "<!> = 350/801 =<\\>c</>.p<\\>g</>F/A<!>0.437<!>[1]",
        "<!> = 13.6/180.0 =<\\>bc,y</>/P<\\>bc,y</>F<!>0.076<!>[3]",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.512<o><-><!> OK<r> [14.a]"},
       {"Col comp resist,801", "Col react moment y,2.07", "Col design moment y,2.07",
        "Col My ratio,13.61/180=0.076", "Col sumStress,0.51"}},

      {"150x90x24 PFC S275, 2.5 m: a beam on the toe side, 20 kN at face 4, 100 mm off the inside "
       "face of the web, which lies 10 x Cy - t = 33.0 - 6.5 = 26.5 mm from the centroid: lever "
       "26.5 - 100 = -73.5 mm, My = -1.47 kNm. l/ry = 250/2.89 = 86.505; Table 17a 101 at 86 and "
       "100 at 87, pc = 100.495, Pc = 30.4 x 100 x 100.495/1000 = 305.50; 120/305.50 = 0.3928. "
       "Zy to the toes = 253 x 10/(90 - 33.0) = 44.39 cm3, fbcy = 1470/44.39 = 33.12, against 180: "
       "0.1840. Sum 0.5768. Load decimals 120/2 = 60: one",
       {"150x90x24 PFC",
        S275,
        2.5f,
        "1.0L",
        "1.0L",
        {{'A', duTotal, "Roof", "100", ""}, {'4', duTotal, "Beam B4", "20", "100"}}},
       86.505,
       100.495,
       305.50,
       0.39279,
       0,
       0.18399,
       true,
       {"<!><!>r<\\>x</> = 6.18 cm   r<\\>y</> = 2.89 cm   Z<\\>x</> = 155 cm<3>   Z<\\>y</> = "
        "44.4 cm<3>  C<\\>y</> = 3.30 cm",
        "<!>4<!>T<!>Beam B4<!>20.0<!><!><!>100<!>0.00<!><!>-1.47<!><!>",
        "Actual compressive stress, F<\\>c</> = 120 x 1000/(30.4 x 100) = 39.5N/mm<2> OK",
        "Actual bending stress, F<\\>bc,y</> = 1.47 x 1000/44.4 = 33.1 N/mm<2> OK",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.577<o><-><!> OK<r> [14.a]"},
       {"Col react moment y,-1.47", "Col design moment y,1.47"}},

      {"254x254x73 UC S355, 6.0 m, Lex 1.0L = 6.0 m, Ley 0.4L = 2.4 m: l/rx = 600/11.1 = 54.054 "
       "governs over l/ry = 240/6.48 = 37.04; Table 17b 179 at 54 and 177 at 55, pc = 178.892; "
       "Pc = 93.1 x 100 x 178.892/1000 = 1665.5; 600/1665.5 = 0.3603. User moment W x 0.05 = 600 "
       "x 0.05 = 30 kNm is all of Mx: Table 3b read at L/ry 37 (row 40) = 230; fbcx = 30000/898 "
       "= 33.41, 33.41/230 = 0.1453. Sum 0.5055",
       {"254x254x73 UC",
        S355,
        6.0f,
        "1.0L",
        "0.4L",
        {{'A', duTotal, "Floors", "600", ""}},
        0,
        "W*0.05"},
       54.054,
       178.892,
       1665.48,
       0.36026,
       0.14525,
       0,
       true,
       {"Major axis: L<\\>Ex</> = 1.0L = 6.00 m.  Slenderness, <*>l<-><\\>x</> = 6.00 x "
        "100/11.1 = 54.1<*> ¬",
        "Minor axis: L<\\>Ey</> = 0.4L = 2.40 m.  Slenderness, <*>l<-><\\>y</> = 2.40 x "
        "100/6.48 = 37.0",
        "<!><!><!><!><!>Additional user-entered moments : <!>W*0.05 = 30.00<!><!>0.00",
        "Permissible compressive stress, p<\\>c</> = 178.9N/mm<2> <r>[Table 17b]<-> ",
        "Permissible bending stress, p<\\>bc,x</> = 230.0 N/mm<2> <r>[19.a.2.A, Table 3b]<-> ",
        "Actual bending stress, F<\\>bc,x</> = 30.0 x 1000/898.0 = 33.4 N/mm<2> OK",
        "<!> = 600/1665 =<\\>c</>.p<\\>g</>F/A<!>0.360<!>[1]",
        "<!> = 33.4/230.0 =<\\>bc,x</>/P<\\>bc,x</>F<!>0.145<!>[2]",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.506<o><-><!> OK<r> [14.a]"},
       {"Col user moment x,30.00", "Col design moment x,30.00", "Col Mx ratio,33.4/230=0.145"}},

      {"203x203x46 UC S275, 3.078 m continuous above for 2.0 m: 2/(3.078 + 2) = 0.394, outside "
       "0.4..0.6, so the section carries 0.394 of the moment (cl. 34.b.2). 300 kN axial, 100 kN at "
       "face 1 100 mm off: 100 x (101.6 + 100)/1000 = 20.16 kNm; the share is used as printed, "
       "Mx = 0.394 x 20.16 = 7.943, so the net-moment line multiplies out. "
       "l/ry = 307.8/5.13 = 60.0: Table 17a pc = 135, Pc = 58.7 x 13.5 = 792.45, 400/792.45 = "
       "0.5048. Table 4a row 60 at D/T 18.5 = 180; fbcx = 7943/450 = 17.65, 0.0981. Sum 0.6029",
       {"203x203x46 UC",
        S275,
        3.078f,
        "1.0L",
        "1.0L",
        {{'A', duTotal, "Roof", "300", ""}, {'1', duTotal, "Beam B1", "100", "100"}},
        2.0f},
       60.0,
       135.0,
       792.45,
       0.50476,
       0.09806,
       0,
       true,
       {"<e>Length: 3.078 m.",
        "This section carries 2.00/(3.08+2.00)  = 0.394 of applied moment  <r>[§34.b.2]",
        "Net moment, M<\\>x</> = 0.394 x 20.16 = 7.94 kNm",
        "Minor axis: L<\\>Ey</> = 1.0L = 3.08 m.  Slenderness, <*>l<-><\\>y</> = 3.08 x "
        "100/5.13 = 60.0<*> ¬",
        "Permissible compressive stress, p<\\>c</> = 135.0N/mm<2> <r>[Table 17a]<-> ",
        "Permissible bending stress, p<\\>bc,x</> = 180.0 N/mm<2> <r>[19.a.2.B, Table 4a]<-> ",
        "Actual bending stress, F<\\>bc,x</> = 7.94 x 1000/450.0 = 17.65 N/mm<2> OK",
        "<!> = 400/792 =<\\>c</>.p<\\>g</>F/A<!>0.505<!>[1]",
        "<!> = 17.7/180.0 =<\\>bc,x</>/P<\\>bc,x</>F<!>0.098<!>[2]",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.603<o><-><!> OK<r> [14.a]"},
       {"Col react moment x,20.16", "Col design moment x,20.16"}},

      {"152x152x30 UC S275, Ley 6.88 m: l/ry = 688/3.83 = 179.634, just inside the limit of 180 "
       "(cl. 33); Table 17a 30 at 179 and 29 at 180, pc = 29.366; Pc = 38.3 x 100 x 29.366/1000 = "
       "112.47; 100/112.47 = 0.8891. The slenderness prints as 180 (no decimals from 100 up)",
       {"152x152x30 UC", S275, 6.88f, "1.0L", "6.88", {{'A', duTotal, "Roof", "100", ""}}},
       179.634,
       29.366,
       112.47,
       0.88913,
       0,
       0,
       true,
       {"Minor axis: L<\\>Ey</> = 6.88 m.  Slenderness, <*>l<-><\\>y</> = 6.88 x 100/3.83 = "
        "180<*> ¬",
        "Compressive strength, p<\\>c</> = 29.4 N/mm<2>  <r>[Table 17a]", "Axial load = 100.0 kN",
        "Compressive resistance = 38.3 x 100 x 29.4/1000 = 112.5 kN OK"},
       {"Col comp resist,112", "Col axial ratio,100/112=0.89"}},

      {"The same in S355: Table 17b 31 at 179 and at 180, pc = 31.0; Pc = 38.3 x 3.1 = 118.73; "
       "120/118.73 = 1.0107 fails in compression",
       {"152x152x30 UC", S355, 6.88f, "1.0L", "6.88", {{'A', duTotal, "Roof", "120", ""}}},
       179.634,
       31.0,
       118.73,
       1.01070,
       0,
       0,
       false,
       {"Compressive strength, p<\\>c</> = 31.0 N/mm<2>  <r>[Table 17b]",
        "Compressive resistance = 38.3 x 100 x 31.0/1000 = 118.7 kN <e>FAIL<->"},
       {"Col sumStress,1.01"}},

      {"200x100x8 RHS S355, 3.0 m: l/ry = 300/4.06 = 73.892, Table 17b 144 at 73 and 142 at 74, "
       "pc = 142.217, Pc = 44.8 x 100 x 142.217/1000 = 637.13. 50 kN at face 1 100 mm off: "
       "lever 200/2 + 100, Mx = 10 kNm, fbcx = 10000/223 = 44.84 against 230 (hollow, Table 2): "
       "0.1950. With 455 kN axial F = 505: 505/637.13 = 0.7926, sum 0.9876, just under 1",
       RhsColumn("455"),
       73.892,
       142.217,
       637.13,
       0.79262,
       0.19497,
       0,
       true,
       {"Actual compressive stress, F<\\>c</> = 505 x 1000/(44.8 x 100) = 113N/mm<2> OK",
        "Actual bending stress, F<\\>bc,x</> = 10.0 x 1000/223.0 = 44.8 N/mm<2> OK",
        "<!> = 505/637 =<\\>c</>.p<\\>g</>F/A<!>0.793<!>[1]",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.988<o><-><!> OK<r> [14.a]"},
       {"Col sumStress,0.99"}},

      {"The same with 465 kN axial, F = 515: 515/637.13 = 0.8083, sum 1.0033, just over 1: only "
       "the combined check fails",
       RhsColumn("465"),
       73.892,
       142.217,
       637.13,
       0.80831,
       0.19497,
       0,
       false,
       {"<!> = 515/637 =<\\>c</>.p<\\>g</>F/A<!>0.808<!>[1]",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>1.003<o><-><!> <e>FAIL<-><r> "
        "[14.a]"},
       {"Col sumStress,1.00"}},

      {"356x406x551 UC S355, T = 67.5 mm > 63: 3.0 m, l/ry = 300/10.9 = 27.52, Table 17b 201 at "
       "27 and 28, Pc = 702 x 100 x 201/1000 = 14110; 5000/14110 = 0.3544. User moments 50 and "
       "20 kNm: Table 3b row 40 gives 230, held to 215 by Table 2 on both axes; fbcx = "
       "50000/9960 = 5.02, 0.02335; Zy = 82700 x 10/209.25 = 3952.2, fbcy = 5.06, 0.02354. Sum "
       "0.4012",
       ThickUc("356x406x551 UC"),
       27.523,
       201.0,
       14110.2,
       0.35435,
       0.02335,
       0.02354,
       true,
       {"Permissible bending stress, p<\\>bc,x</> = 215.0 N/mm<2> <r>[19.a.2. <r>[Table 2]]<-> ",
        "Permissible bending stress, p<\\>bc,y</> = 215.0 N/mm<2> <r>[19.a.2.C, Table 2]<-> ",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>0.401<o><-><!> OK<r> [14.a]"},
       {}},

      {"356x406x509 UC S355, T = 62.7 mm, not above 63: pbc stays 230 (Table 3b row 40). l/ry = "
       "300/10.8 = 27.78, pc = 201, Pc = 649 x 20.1 = 13044.9; 5000/13044.9 = 0.3833; fbcx = "
       "50000/9170/230 = 0.02371; Zy = 75400 x 10/208 = 3625, fbcy = 20000/3625/230 = 0.02399",
       ThickUc("356x406x509 UC"),
       27.778,
       201.0,
       13044.9,
       0.38329,
       0.02371,
       0.02399,
       true,
       {"Permissible bending stress, p<\\>bc,x</> = 230.0 N/mm<2> <r>[19.a.2.A, Table 3b]<-> ",
        "Permissible bending stress, p<\\>bc,y</> = 230.0 N/mm<2> <r>[19.a.2.C, Table 2]<-> "},
       {}},
  };
  return cases;
}

TEST_F(ColumnAudit, DesignedColumnsAgreeWithHandCalculationsAsPrinted) {
  for (const HandCase& h : Cases()) {
    SCOPED_TRACE(h.what);
    TStanchionItem& c = Design(h.column);
    const TKVStanchion& k = c;
    EXPECT_EQ(dialogs.ModalCount(), 0u);
    EXPECT_THAT(k.SR, IsNear(h.SR, 0.005));
    EXPECT_THAT(k.fQAAxialCap, IsNear(h.Pc, 0.05));
    EXPECT_THAT(k.StressRatio[0], IsNear(h.r0, 0.00005));
    EXPECT_THAT(k.StressRatio[1], IsNear(h.r1, 0.00005));
    EXPECT_THAT(k.StressRatio[2], IsNear(h.r2, 0.00005));
    EXPECT_THAT(k.SumStress, IsNear(h.r0 + h.r1 + h.r2, 0.0001));
    EXPECT_EQ(c.MemberFails(), !h.adequate);
    for (const std::string& line : h.print)
      EXPECT_THAT(c.PrintLines, Contains(line));
    const std::string uid = std::to_string(c.UniqueId()) + ",";
    const TStrings qa = QA(c);
    for (const std::string& line : h.qa)
      EXPECT_THAT(qa, Contains(uid + line));
  }
}

TEST_F(ColumnAudit, SumJustOverOneFailsOnTheSheetSummaryAndCaption) {
  // The two RHS columns of the table: sums 0.9876 and 1.0033 (hand values above).
  TStanchionItem& ok = Design(RhsColumn("455"));
  TStanchionItem& bad = Design(RhsColumn("465"));
  EXPECT_THAT(ok.DispLines, Contains("Sum of stress ratios = 0.988<->  OK"));
  EXPECT_THAT(bad.DispLines, Contains("Sum of stress ratios = 1.003<->  <e>FAIL<->"));
  EXPECT_EQ(Summary(ok).back(), "<!>Sum of stress ratios = 0.988 OK");
  const TStrings s = Summary(bad);
  EXPECT_EQ(s.back(), "<!>Sum of stress ratios = 1.003 <e>FAIL<->");
  EXPECT_THAT(s, Contains("<!>Moments:  M<\\>x</> = 10.0 kNm   M<\\>y</> = 0.00kNm"));
  // 0.808 in compression and 0.195 in bending pass on their own: only the interaction fails.
  EXPECT_TRUE(bad.FailedModes().Contains(fmCombined));
  EXPECT_FALSE(bad.FailedModes().Contains(fmCompression));
  EXPECT_FALSE(bad.FailedModes().Contains(fmBending));
  EXPECT_TRUE(bad.GetCaption().starts_with("!!! "));
  EXPECT_FALSE(ok.GetCaption().starts_with("!!! "));
}

// The moment share carried below is never used smaller than it is, read from a project file.
// 152x152x23 UC S275 (A 29.2 cm2, rx 6.54, ry 3.7 cm, Zx 164 cm3, D 152.4, T 6.8 mm), 2.000 m
// with 5.005 m above: share 5.005/(2.0 + 5.005) = 0.71449, outside 0.4..0.6 (cl. 34.b.2), used
// rounded up as 0.715. l/ry = 200/3.7 = 54.054; Table 17a 140 at 54 and 139 at 55, pc = 139.946,
// Pc = 29.2 x 100 x 139.946/1000 = 408.64; F = 134.48 + 100 = 234.48, 234.48/408.64 = 0.57380.
// 100 kN at face 1 100 mm off: 100 x (76.2 + 100)/1000 = 17.62 kNm; Mx = 0.715 x 17.62 = 12.598,
// fbcx = 12598/164 = 76.82 against 180 (Table 4a row 50 and 55): 0.42677. Sum 1.00057: FAIL. The
// exact share gives 1.00027, a FAIL too; the share rounded to the nearest, 0.714, gave 0.99998.
TEST_F(ColumnAudit, MomentShareFromAProjectFileIsRoundedUp) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/columns/moment-share.kvw")));
  auto* c = dynamic_cast<TStanchionItem*>(ProjectItems().ItemAt(0));
  ASSERT_NE(c, nullptr);
  c->AutoSelect();
  const TKVStanchion& k = *c;
  EXPECT_THAT(k.SumStress, IsNear(1.000574, 0.00002));
  EXPECT_THAT(k.StressRatio[0], IsNear(0.573803, 0.00001));
  EXPECT_THAT(k.StressRatio[1], IsNear(0.426772, 0.00001));
  for (const char* line :
       {"This section carries 5.01/(2.00+5.01)  = 0.715 of applied moment  <r>[§34.b.2]",
        "Net moment, M<\\>x</> = 0.715 x 17.62 = 12.60 kNm",
        "Permissible bending stress, p<\\>bc,x</> = 180.0 N/mm<2> <r>[19.a.2.B, Table 4a]<-> ",
        "Actual bending stress, F<\\>bc,x</> = 12.6 x 1000/164.0 = 76.8 N/mm<2> OK",
        "<!> = 234/409 =<\\>c</>.p<\\>g</>F/A<!>0.574<!>[1]",
        "<!> = 76.8/180.0 =<\\>bc,x</>/P<\\>bc,x</>F<!>0.427<!>[2]",
        "<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>1.001<o><-><!> <e>FAIL<-><r> [14.a]"})
    EXPECT_THAT(c->PrintLines, Contains(std::string(line)));
  EXPECT_TRUE(c->FailedModes().Contains(fmCombined));
  EXPECT_EQ(Summary(*c).back(), "<!>Sum of stress ratios = 1.001 <e>FAIL<->");
  EXPECT_TRUE(c->GetCaption().starts_with("!!! ")) << c->GetCaption();
  EXPECT_TRUE(c->PrjMgrLine().starts_with("!!! ")) << c->PrjMgrLine();
}

TEST_F(ColumnAudit, SlendernessAtAndJustBeyondTheLimit) {
  // 152x152x30 UC with Ley 6.9 m: l/ry = 690/3.83 = 180.16 > 180 (cl. 33). The sheet prints the
  // slenderness without decimals, so it reads 180 beside the limit of 180.
  TStanchionItem& over =
      Design({"152x152x30 UC", S275, 6.9f, "1.0L", "6.9", {{'A', duTotal, "Roof", "50", ""}}});
  EXPECT_THAT(over.TKVStanchion::SR, IsNear(180.157, 0.005));
  EXPECT_TRUE(over.FailedModes().Contains(fmSlenderness));
  EXPECT_THAT(over.DispLines, Contains("Column slenderness = 180"));
  EXPECT_THAT(over.DispLines, Contains("ERROR: " + FindSteelSection("152x152x30 UC")->LongName() +
                                       " cannot be used"));

  // 140x140x16 SHS, 9 m both ways: l/r = 900/5 = 180 exactly, which the limit admits. Table 17
  // ends with the row L/r 180: 31 N/mm2 in grade 50 (S355) and 29 in grade 43 (S275). Pc =
  // 76.6 x 100 x 31/1000 = 237.46 kN (S355) and 76.6 x 100 x 29/1000 = 222.14 kN (S275); 50 kN
  // axial gives the ratios 0.2106 and 0.2251, both OK.
  struct AtLimit {
    TStlGrade grade;
    double pc, Pc, ratio;
    const char* line;
  };
  for (const AtLimit& row :
       {AtLimit{S355, 31, 237.46, 0.2106,
                "Compressive resistance = 76.6 x 100 x 31.0/1000 = 237.5 kN OK"},
        AtLimit{S275, 29, 222.14, 0.2251,
                "Compressive resistance = 76.6 x 100 x 29.0/1000 = 222.1 kN OK"}}) {
    TStanchionItem& at =
        Design({"140x140x16 SHS", row.grade, 9.0f, "9", "9", {{'A', duTotal, "Roof", "50", ""}}});
    const TKVStanchion& k = at;
    EXPECT_EQ(k.SR, 180.0f);
    EXPECT_TRUE(at.FailedModes().Empty()) << StlGradeName(row.grade);
    EXPECT_THAT(k.fQAAxialCap, IsNear(row.Pc, 0.01));
    EXPECT_THAT(k.StressRatio[0], IsNear(row.ratio, 0.0001));
    EXPECT_THAT(at.DispLines, Contains(row.line));
  }
}

// A 203x203x46 UC S355, 3.0 m, in a dead-and-live project with a base plate on C25/30.
Column PlateColumn(const char* dead, const char* live, int B, int D, int T) {
  return {.section = "203x203x46 UC",
          .grade = S355,
          .length = 3.0f,
          .lex = "1.0L",
          .ley = "1.0L",
          .loads = {{'A', duDead, "Floors", dead, ""}, {'A', duLive, "Floors", live, ""}},
          .base = true,
          .plateB = B,
          .plateD = D,
          .plateT = T};
}

TEST_F(ColumnAudit, BasePlateCrossingTheSixteenMillimetreBandOfPyp) {
  // 500 kN dead + 180 kN live: F = 1.4 x 500 + 1.6 x 180 = 988 kN, A = 988000/(0.6 x 30) = 54889
  // mm2. Flange-and-web outline 203.2 x 7.2 + 2 x 203.6 x 11 - 2 x 11 x 7.2 = 5783.8 mm2,
  // perimeter a = 4 x 203.6 + 2 x 203.2 - 2 x 7.2 = 1206.4: 4K^2 + 1206.4K = 49105, K = 36.33
  // (2K < D - 2T = 181.2). Minimum plate 203.2 + 72.66 = 275.9 -> 276 by 203.6 + 72.66 = 276.3 ->
  // 277. t1 = 36.33 x sqrt(54/275) = 16.10 > 16, so pyp = 265 and t = 36.33 x sqrt(54/265) =
  // 16.40 -> 17 mm.
  struct Row {
    const char* what;
    int B, D, T; // the user's plate
    const char* use;
    int usedB, usedD, usedT;
  };
  const Row rows[] = {
      {"B 280 is enough, D 250 is raised to 276 -> 300, an 18 mm plate is kept", 280, 250, 18,
       "Use 300 x 280 x 18mm base plate", 280, 300, 18},
      {"a 12 mm plate is raised to the standard 20 mm above 17", 280, 250, 12,
       "Use 300 x 280 x 20mm base plate", 280, 300, 20},
  };
  PrjInfo.LoadEntry = leDeadLive;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TStanchionItem& item = Design(PlateColumn("500", "180", r.B, r.D, r.T));
    const TKVStanchion& k = item;
    const TColumnData& d = *k.Data;
    EXPECT_THAT(k.kBase, IsNear(36.328, 0.002));
    EXPECT_THAT(k.fQABaseT, IsNear(16.399, 0.002));
    EXPECT_EQ(d.BaseMinB(), 277);
    EXPECT_EQ(d.BaseMinD(), 276);
    EXPECT_FLOAT_EQ(d.BaseMinT(), 17);
    EXPECT_EQ(d.BaseB(), r.usedB);
    EXPECT_EQ(d.BaseD(), r.usedD);
    EXPECT_EQ(d.BaseT(), r.usedT);
    for (const std::string& line : {
             std::string("Factored load on base = 1.4 x 500 + 1.6 x 180 = 988 kN"),
             std::string("Minimum area required = F<\\>c</>/0.6f<\\>cu</> = 988 x 1000/(0.6 x 30) "
                         "= 54,889mm<2>"),
             std::string("K (min reqd proj) = 36.3mm    Minimum base plate size = 276 x 277mm"),
             std::string("\x1f\x03Minimum thickness = K <`>(3 x 0.6.f<\\>cu</>/p<\\>yp</>) = "
                         "16.4mm    (p<\\>yp</> = 265N/mm<2>)"),
         })
      EXPECT_THAT(item.PrintLines, Contains(line));
    EXPECT_EQ(item.PrintLines.back(), r.use);
    EXPECT_EQ(item.DispLines.back(), r.use);
    // "Use 300 x 280 x 18mm base plate" without its "Use ".
    EXPECT_THAT(Summary(item),
                Contains("<!>Section: " + FindSteelSection("203x203x46 UC")->LongName() +
                         " Grade S355 on " + std::string(r.use).substr(4)));
    const std::string uid = std::to_string(item.UniqueId()) + ",";
    const TStrings qa = QA(item);
    EXPECT_THAT(qa, Contains(uid + "Col base k,36.33"));
    EXPECT_THAT(qa, Contains(uid + "Col base t,16.40"));
    EXPECT_THAT(qa, Contains(uid + "Col load dead,500"));
    EXPECT_THAT(qa, Contains(uid + "Col load live,180"));
  }
}

TEST_F(ColumnAudit, LightColumnBaseShowsItsLoadsToOneDecimal) {
  // 20 kN dead + 10 kN live: F = 28 + 16 = 44 kN, between 25 and 100, so one decimal; A =
  // 44000/18 = 2444 mm2 is less than the section's own outline (5784 mm2): K = 0, t = 0. The plate
  // is the section rounded up, 204 x 204 -> 225, and an unset thickness becomes 5 mm.
  PrjInfo.LoadEntry = leDeadLive;
  TStanchionItem& item = Design(PlateColumn("20", "10", 0, 0, 0));
  EXPECT_THAT(item.PrintLines,
              Contains("Factored load on base = 1.4 x 20.0 + 1.6 x 10.0 = 44.0 kN"));
  EXPECT_THAT(item.PrintLines,
              Contains("Minimum area required = F<\\>c</>/0.6f<\\>cu</> = 44 x 1000/(0.6 x 30) = "
                       "2,444mm<2>"));
  EXPECT_THAT(item.PrintLines,
              Contains("K (min reqd proj) = 0.00mm    Minimum base plate size = 204 x 204mm"));
  EXPECT_EQ(item.PrintLines.back(), "Use 225 x 225 x 5mm base plate");
}

} // namespace
