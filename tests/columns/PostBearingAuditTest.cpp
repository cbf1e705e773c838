// Posts and bearings checked as the engineer signs them: whole items in a project, their printed
// lines compared with hand calculations worked from BS5268-2:2002 (posts), BS5628-1:2005 (masonry
// under bearings) and BS5950-1:2000 (bearing plates). Each case states its working.
#include "columns/KVTimberPost.h"
#include "design/Bearings.h"
#include "design/KVTimberGradeData.h"
#include "projects/ProjectFile.h"
#include "shell/KVMessages.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

using kvtest::IsNear;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// ---- timber posts ---------------------------------------------------------------------------

struct PostLoad {
  // 'A' marks an axial load, '1' and '2' a load on that face of the post. A face load bends the
  // post about the major axis, and loads on opposite faces work against each other.
  char at;
  TLoadDur dur;
  const char* name;
  const char* load;
  // Distance from the face in mm, not from the centre line, so half the depth is added to get the
  // lever arm. For 50 on a post 195 deep the arm is 50 + 97.5 = 147.5 mm. It stays empty for an
  // axial load.
  const char* offset;
};

// One post, its loads and the results worked by hand. Dimensions, loads and the added moment are
// held as text because the item takes expressions as well as plain numbers.
struct PostCase {
  const char* name;
  // The hand working, which is shown with a failed check so that the figures can be followed
  // without opening the table.
  const char* how;
  // Chooses how loads are entered for the project. When true each load keeps its own duration;
  // when false every load is passed on as duTotal.
  bool deadLive;
  const char* grade;
  // The overall width may be written as a product: "3*47" stands for three members of 47 mm and
  // gives b = 141. The number of members is given separately below, so the two have to agree.
  const char* width;
  const char* depth;
  // K3idx is a position in the list of load durations, not the factor itself. In these cases 0
  // goes with K3 = 1.00 (long term) and 1 with K3 = 1.25 (medium term).
  int members, K3idx;
  float lengthm;
  // An added minor-axis moment in kNm, in which W stands for the load on the post. "W*0.05" with
  // 10 kN gives 0.5 kNm, which is the load standing 50 mm off centre. Empty means none.
  const char* addMyy;
  std::vector<PostLoad> loads;
  // The compression ratio, the bending ratios about x-x and y-y after the interaction factor, and
  // their sum. In the first case 0.3274 + 0.2737 + 0 = 0.6011. A bending ratio is 0 where no
  // moment acts about that axis.
  double RatioA, RatioXX, RatioYY, Ratio;
  // The complete set of failure modes expected. It does not follow from the sum alone: the slender
  // stud has a ratio of 0.5125, well below 1, and still carries fmSlenderness.
  TFailModes fails;
  std::vector<std::string> disp;  // lines of the summary view
  std::vector<std::string> print; // lines of the detailed calculation
};

// The table is built on the first call and lives until the program ends, so the reference handed
// out stays valid. A new row needs a name of its own, since the name becomes part of the test's
// name.
const std::vector<PostCase>& PostCases() {
  static const std::vector<PostCase> cases = {
      {"ThreeMembersOpposedFaceLoadsMediumTerm",
       "3 No 47 x 195 C24 (b = 141), 3.0 m, Le 1.0L, medium term, dead/live. Loads: roof 30 D "
       "axial; floor 20 L at face 1, 50 mm off the face; joist 5 D at face 2, 20 mm off. "
       "Mx = 20 x (50 + 97.5)/1000 - 5 x (20 + 97.5)/1000 = 2.95 - 0.5875 = 2.3625 kNm; "
       "P = 55 kN. Le/b > Le/d: y-y, r = 141/sqrt(12) = 40.703, lambda = 73.70. "
       "E = Emin K9 = 7200 x 1.21 = 8712 (Table 21, three members); sigma_c = 7.9 x 1.25 = 9.875; "
       "Annex B: K12 = 0.5624; K8 = 1.1 (2.9): adm = 7.9 x 1.25 x 1.1 x 0.5624 = 6.109; "
       "applied = 55000/27495 = 2.000, ratio 0.3274. Bending: Zxx = 141 x 195^2/6000 = 893.59 cm3, "
       "K7 = (300/195)^0.11 = 1.0485 (2.10.6), pm,adm = 7.5 x 1.25 x 1.0485 x 1.1 = 10.813, "
       "fm = 2362.5/893.59 = 2.644. 2.11.6: sigma_e = 8712 pi^2/73.70^2 = 15.828, "
       "f = 1 - 1.5 x 2.000 x 0.5624/15.828 = 0.8934, 2.644/(0.8934 x 10.813) = 0.2737; "
       "total 0.6011",
       true,
       "C24",
       "3*47",
       "195",
       3,
       1,
       3.0F,
       "",
       {{'A', duDead, "Roof", "30", ""},
        {'1', duLive, "Floor", "20", "50"},
        {'2', duDead, "Joist", "5", "20"}},
       0.3274,
       0.2737,
       0,
       0.6011,
       {},
       {"Axial load = 55.00 kN  Moment about major axis = 2.36 kNm",
        "Compression + bending stress ratio = 0.327 + 0.274 = <e>0.601<-> <= 1.0  OK"},
       {"Slenderness is critical about the yy axis    r<\\>yy</> = 141/<`>12 = 40.7 mm",
        "Slenderness ratio, <*>l<-><\\>yy</> = 3.0 x 1000/40.7 = 73.7",
        "E value used to determine K<\\>12</> = 7200 x 1.21 = 8,712 N/mm<2> (E<\\>min</> x "
        "K<\\>9</>)",
        "K<\\>12</> (compression modification factor) = 0.562",
        "Permissible compressive stress, <*>s<-><\\>c,adm</> = 7.90 x 1.25 x 1.1 x 0.562 = 6.11 "
        "N/mm<2>",
        "Applied compressive stress, <*>s<-><\\>c,a</> = 55.00 x 1000/27,495 = 2.00 N/mm<2> OK",
        "K<\\>3</> = 1.25;  K<\\>7</> (depth factor) = (300/195)^</>0.11<\\> = 1.049;  K<\\>8</> "
        "= 1.1",
        "Permissible bending stress, <*>s<-><\\>m,adm</> = "
        "<*>s<-><\\>m,g</>.K<\\>3</>.K<\\>7</>.K<\\>8</> = 7.500 x 1.25 x 1.049 x 1.1 = 10.81 "
        "N/mm<2>",
        "Applied bending stress, <*>s<-><\\>m,a</> = 2.36 x 1000/893.6 = 2.64 N/mm<2> OK",
        "\x1F\x06<e>Combined compression and bending:", "Ratios: <>>Compression: 2.00/6.11 = 0.327",
        "\x1F\x03<!>Bending and compression interaction adjustment factor = 1 - (1.5 "
        "<*>s<-><\\>c,a,||</> K<\\>12</>/<*>s<-><\\>e</>) = 0.893 <r>[2.11.6] ",
        "<!>Bending x-x: 2.64/(0.893 x 10.81) = 0.274"}},
      {"EccentricAxialLoadFailsTheInteractionOnly",
       "75 x 125 C16, one member, 2.0 m, Le 1.0L, long term, totals. 10 kN axial and an "
       "additional minor-axis moment W x 0.05 = 0.5 kNm (50 mm eccentricity). y-y: r = 21.651, "
       "lambda = 92.38; E = 5800; K12 = 0.4292; adm = 6.8 x 0.4292 = 2.919; applied = "
       "10000/9375 = 1.067, ratio 0.3654. Zyy = 125 x 75^2/6000 = 117.19 cm3; K7 = (300/75)^0.11 "
       "= 1.1647; pm,adm = 5.3 x 1.1647 = 6.173; fm = 500/117.19 = 4.267 passes alone. "
       "sigma_e = 5800 pi^2/92.38^2 = 6.708; f = 1 - 1.5 x 1.067 x 0.4292/6.708 = 0.8976; "
       "4.267/(0.8976 x 6.173) = 0.7700; total 1.1355 > 1: the member fails in combination",
       false,
       "C16",
       "75",
       "125",
       1,
       0,
       2.0F,
       "W*0.05",
       {{'A', duTotal, "Beam", "10", ""}},
       0.3654,
       0,
       0.7700,
       1.1355,
       {fmCombined},
       {"Axial load = 10.00 kN  Moment about minor axis = 0.500 kNm",
        "Compression + bending stress ratio = 0.365 + 0.000 + 0.770 = <e>1.135<-> > 1.0  "
        "<e>FAIL<->",
        "<e>Member fails: Combined compression and bending"},
       {"E value used to determine K<\\>12</> = 5,800 N/mm<2> (E<\\>min</>)",
        "Permissible compressive stress, <*>s<-><\\>c,adm</> = 6.80 x 0.429 = 2.92 N/mm<2>",
        "K<\\>3</> = 1.00; K<\\>7</> (depth factor) = (300/75)^</>0.11<\\> = 1.165; K<\\>8</> = "
        "1.0",
        "Permissible bending stress, <*>s<-><\\>m,adm</> = "
        "<*>s<-><\\>m,g</>.K<\\>3</>.K<\\>7</>.K<\\>8</> = 5.3 x 1.00 x 1.165 x 1.0 = 6.17 "
        "N/mm<2>",
        "Applied bending stress, <*>s<-><\\>m,a</> = 0.500 x 1000/117.2 = 4.27 N/mm<2> OK",
        "<!>Bending y-y: 4.27/(0.898 x 6.17) = 0.770"}},
      {"SlenderStudPrintsTheSlendernessLimit",
       "47 x 100 C16 stud, 2.7 m, 2 kN long term: lambda = 2700/13.568 = 199.0 > 180 (2.11.4), "
       "the slenderness line says so in both views; K12 = 0.1221, adm = 0.830 still passes 0.43",
       false,
       "C16",
       "47",
       "100",
       1,
       0,
       2.7F,
       "",
       {{'A', duTotal, "Ceiling", "2", ""}},
       0.5125,
       0,
       0,
       0.5125,
       {fmSlenderness},
       {"Slenderness ratio, <*>l<-><\\>yy</> = 2.7 x 1000/13.6 = 199 >180: section size not "
        "acceptable",
        "K<\\>12</> (compression modification factor) = 0.122"},
       {"Slenderness ratio, <*>l<-><\\>yy</> = 2.7 x 1000/13.6 = 199 >180: section size not "
        "acceptable",
        "Applied compressive stress, <*>s<-><\\>c,a</> = 2.00 x 1000/4,700 = 0.43 N/mm<2> OK"}},
  };
  return cases;
}

// GoogleTest finds this overload through the namespace of PostCase. Without it a case would be
// shown in messages as the raw bytes of the struct.
void PrintTo(const PostCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case runs on a fixture object of its own, but the project settings and the timber grades
// are reached through program-wide objects, so SetUp puts those back before each case.
class PostAudit : public WholeProjectFixture, public ::testing::WithParamInterface<PostCase> {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    // The posts are made as File New makes items: with no project settings read, which a file
    // opened before (a load entry refused) would otherwise leave standing against their design.
    PrjInfo.Reset();
    ForgetProjectSettingsRead();
    // The test looks its grade up by name in this list, so the list has to hold the default grades
    // before any case runs.
    TimberGrades().Defaults();
  }
};

// Builds the post directly from the case rather than from a file, has it calculated, then compares
// the ratios, the failure modes and the text of both views.
TEST_P(PostAudit, PrintedFiguresAgreeWithTheHandCalculation) {
  const PostCase& c = GetParam();
  SCOPED_TRACE(c.how);
  // Has to come after SetUp, whose reset of the project settings would otherwise undo it.
  PrjInfo.LoadEntry = c.deadLive ? leDeadLive : leTotal;
  // CreateItem adds the post to the open project and gives it back as a general item. The cast
  // reaches the timber post's own data, and the check below ends the test if another kind was
  // made.
  auto* p = dynamic_cast<TKVTimberPost*>(ProjectItems().CreateItem(whTimPost));
  ASSERT_NE(p, nullptr);
  p->Data->TimbXP = c.width;
  p->Data->TimdXP = c.depth;
  // The post stores the position of the grade in the list, not its name, so the number is good
  // only for the list as it stands now.
  p->Data->TimGradeNo = TimberGrades().ListPos(c.grade);
  p->Data->TimMembers = c.members;
  p->Data->TimK3idx = c.K3idx;
  p->Loads->Lengthm = c.lengthm;
  p->Loads->AddMyyXP = c.addMyy;
  for (const PostLoad& l : c.loads) {
    // The braces fill the load's data by position: place, duration, name, load, offset. The order
    // has to match the struct that SetslData takes.
    p->AddLoad(l.dur)->SetslData({l.at, c.deadLive ? l.dur : duTotal, l.name, l.load, l.offset});
  }
  // The fields above were written straight into the item, so it is marked as edited before
  // AutoSelect is called. The ratios and lines are read only after both calls.
  p->SetEdited(true);
  p->AutoSelect();
  // The tolerance allows for hand figures rounded to four decimals. In the second case the rounded
  // parts add to 0.3654 + 0.7700 = 1.1354 while the stated total is 1.1355.
  EXPECT_THAT(p->RatioA, IsNear(c.RatioA, 0.0006));
  EXPECT_THAT(p->RatioXX, IsNear(c.RatioXX, 0.0006));
  EXPECT_THAT(p->RatioYY, IsNear(c.RatioYY, 0.0006));
  EXPECT_THAT(p->Ratio, IsNear(c.Ratio, 0.0006));
  // Comparing all the bits catches a mode that should not be there as well as one that is absent.
  EXPECT_EQ(p->FailedModes().Bits(), c.fails.Bits());
  // A line has to match in full, markup and spacing included. Its place among the other lines is
  // not checked, and further lines in the view do no harm.
  for (const std::string& line : c.disp) {
    EXPECT_THAT(p->DispLines, Contains(line));
  }
  for (const std::string& line : c.print) {
    EXPECT_THAT(p->PrintLines, Contains(line));
  }
}

// The case name ends the test name, for which GoogleTest allows only letters, digits and
// underscores, and no name twice within the suite.
INSTANTIATE_TEST_SUITE_P(BS5268, PostAudit, ::testing::ValuesIn(PostCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- bearings of beams in a project ---------------------------------------------------------

// The bearings project, loads entered as totals, holds S1 (item 1): a steel beam of 5 m under
// 20 kN/m that chooses a 356 x 171 x 45 UB, load factor 1.5, each reaction 50 kN, factored
// 75 kN; and T1 (item 3): a 75 mm wide C24 beam of 3.6 m under 4 kN/m, load factor 1.45, each
// reaction 7.2 kN, factored 10.44 kN. The beam's bearing lines are replaced by the case's own.
struct BearingCase {
  // Part of the test name, so it follows the same rule as the names of the post cases.
  const char* name;
  const char* how;
  // Chooses the item, the key its bearing lines begin with ("bb" for steel, "tb" for timber), the
  // heading that ends the block and the message that fetches the bearings.
  bool steel;        // S1, else T1
  const char* lines; // the beam's bearing lines, both ends
  // Sizes in mm after design. bearHt1 is the plate thickness for a bearing plate and the height
  // for a padstone. A length of 0 at R2 goes with a bearing of type 0, none.
  int bearLen1, bearHt1, bearLen2;
  std::vector<std::string> print;
  // The one-line description of the bearing at each end, compared in full; an end with no bearing
  // reads "Not specified".
  const char* summary1;
  const char* summary2;
};

// A length of 0 in the bearing lines leaves the size to be worked out, while a given length is a
// starting size that may grow: the third case enters 100 and ends at 125.
const std::vector<BearingCase>& BearingCases() {
  static const std::vector<BearingCase> cases = {
      {"EnhancedPlateAndReinforcedPadstoneOnWeakBlocks",
       "R1: plate under the beam and a wall of 40 kN (x 1.45 = 58.0): TF = 68.44 kN. Bricks of "
       "10 N/mm2 in (ii) mortar: fk = 3.8 (Table 2a); Type 2 bearing 1.5 fk/gamma_m = "
       "1.5 x 3.8/3.5 = 1.629. Length 68440/(100 x 1.629) = 420.2 -> 420 -> 450; "
       "sigma = 68440/45000 = 1.521. Timber beam: projection 450/2 = 225; "
       "t = 225 sqrt(3 x 1.521/275) = 28.98 -> 30 mm (py 265 above 16 mm) -> "
       "225 sqrt(3 x 1.521/265) = 29.52, use 30; fb = 3 x 1.521 x 225^2/30^2 = 256.7 <= 265. "
       "R2: padstone 190 wide with 20 kN more (x 1.45 = 29.0): TF = 39.44 kN. Solid blocks of "
       "3.6 N/mm2, 190 mm thick, (iii) mortar: ratio 215/190 = 1.132 between Tables 2b (1.7) "
       "and 2d (3.5): fk = 1.7 + 0.532/1.4 x 1.8 = 2.383, fd = 2.383/3.5 = 0.681. Length "
       "39440/(190 x 0.681) = 304.8 -> 305 -> 350; sigma = 39440/66500 = 0.593. Projection "
       "175 mm above the 100 mm height: reinforcement needed",
       false,
       "tb1t [bearing type]=3 [bearing plate]\n"
       "tb1+ [add desc]=Wall\n"
       "tb1+dead [add dead]=0\n"
       "tb1+live [add live]=40\n"
       "tb1m [masonry desc]=10200_10.0_000\n"
       "tb1s [masonry strength]=0.0\n"
       "tb1w [width]=100\n"
       "tb1l [length]=0\n"
       "tb1p [plate thickness]=0\n"
       "tb1f [load factor]=1.45\n"
       "tb1/=\n"
       "tb2t [bearing type]=2 [padstone]\n"
       "tb2+ [add desc]=Pier\n"
       "tb2+dead [add dead]=0\n"
       "tb2+live [add live]=20\n"
       "tb2m [masonry desc]=22000_3.60_190\n"
       "tb2s [masonry strength]=0.0\n"
       "tb2w [width]=190\n"
       "tb2l [length]=0\n"
       "tb2p [pad ht]=100\n"
       "tb2u [unreinf]=0\n"
       "tb2f [load factor]=1.45\n"
       "tb2/=\n",
       450,
       30,
       350,
       {"\x1F\x08<e>R1: 450 x 100 x 30 mm S275 bearing plate",
        "Factored additional load on bearing: Wall : 40.0 x 1.45 = 58.0 kN",
        "Total factored load on bearing = 10.44 + 58.00 = 68.4 kN",
        "Masonry: 10N/mm<2> brick, class (ii) mortar, normal const/normal mfr, Class 2 bearing",
        "Local design strength (factored) = 3.8 x 1.5/3.5 = 1.63N/mm<2> <r>(BS5628-1:2005 Table "
        "2a)",
        "\x1F\x03"
        "Factored stress under plate = 68.4 x 1000/(450 x 100) = 1.52 N/mm<2> OK",
        "Bearing plate projection = 450/2 = 225mm",
        "Required plate thickness = <`>(3 x 1.52 x 225 x 225/265) = 29.5 mm: use 30mm",
        "Factored bending stress in plate = 1.52 x 225 x (225/2)/(30 x 30/6) = 257 N/mm<2> "
        "(p<\\>y</>=265 N/mm<2>)",
        "\x1F\x05<e>R2: 350 x 190 x 100 mm Padstone ",
        "Total factored load on bearing = 10.44 + 29.00 = 39.4 kN",
        "Masonry: 190mm 3.6N/mm<2> solid block (SF=1.13), class (iii) mortar, normal "
        "const/normal mfr",
        "Local design strength (factored) = 2.383/3.5 = 0.68N/mm<2> <r>(BS5628-1:2005 Tables "
        "2bc/2d)",
        "Factored stress under padstone = 39.4 x 1000/(350 x 190) = 0.59 N/mm<2> OK",
        "N.B. Padstone height is less than projection (175mm): reinforcement required - not "
        "checked"},
       "30 mm m.s. bearing plate, size 450 x 100 mm",
       "350 x 190 x 100h mm padstone"},
      {"SamePlateWithoutTheBearingEnhancement",
       "As above without the Type 2 enhancement: fd = 3.8/3.5 = 1.086; length "
       "68440/108.57 = 630.4 -> 630 -> 650; sigma = 1.053; projection 325; "
       "t = 325 sqrt(3 x 1.053/275) = 34.83 -> 40 (py 265) -> 35.48, use 40; "
       "fb = 3 x 1.053 x 325^2/40^2 = 208.5",
       false,
       "tb1t [bearing type]=3 [bearing plate]\n"
       "tb1+ [add desc]=Wall\n"
       "tb1+dead [add dead]=0\n"
       "tb1+live [add live]=40\n"
       "tb1m [masonry desc]=10000_10.0_000\n"
       "tb1s [masonry strength]=0.0\n"
       "tb1w [width]=100\n"
       "tb1l [length]=0\n"
       "tb1p [plate thickness]=0\n"
       "tb1f [load factor]=1.45\n"
       "tb1/=\n"
       "tb2t [bearing type]=0 [none]\n"
       "tb2f [load factor]=1.45\n"
       "tb2/=\n",
       650,
       40,
       0,
       {"Local design strength (factored) = 3.8/3.5 = 1.09N/mm<2> <r>(BS5628-1:2005 Table 2a)",
        "\x1F\x03"
        "Factored stress under plate = 68.4 x 1000/(650 x 100) = 1.05 N/mm<2> OK",
        "Required plate thickness = <`>(3 x 1.05 x 325 x 325/265) = 35.5 mm: use 40mm",
        "Factored bending stress in plate = 1.05 x 325 x (325/2)/(40 x 40/6) = 209 N/mm<2> "
        "(p<\\>y</>=265 N/mm<2>)"},
       "40 mm m.s. bearing plate, size 650 x 100 mm",
       "Not specified"},
      {"RoundingUpEnlargesAPadstoneJustTooShort",
       "A 100 x 100 padstone on masonry of 1.04 N/mm2 entered directly: 10440/(100 x 1.04) = "
       "100.4 mm is needed, rounded up 101, longer than the padstone, which becomes the next "
       "multiple of 25, 125: sigma = 10440/(125 x 100) = 0.835 <= 1.04 (at 100 mm it would be "
       "1.044 > 1.04)",
       false,
       "tb1t [bearing type]=2 [padstone]\n"
       "tb1m [masonry desc]=\n"
       "tb1s [masonry strength]=1.040\n"
       "tb1w [width]=100\n"
       "tb1l [length]=100\n"
       "tb1p [pad ht]=150\n"
       "tb1u [unreinf]=0\n"
       "tb1f [load factor]=1.45\n"
       "tb1/=\n"
       "tb2t [bearing type]=0 [none]\n"
       "tb2f [load factor]=1.45\n"
       "tb2/=\n",
       125,
       150,
       0,
       {"Local design strength of masonry (factored) = 1.04 N/mm<2> (User-entered value)",
        "Factored stress under padstone = 10.44 x 1000/(125 x 100) = 0.84 N/mm<2> OK"},
       "125 x 100 x 150h mm padstone",
       "Not specified"},
      {"PadstoneProjectsBeyondTheStiffBearingOfASteelBeam",
       "S1, R1 padstone 100 wide, 150 high, on masonry of 1.0 N/mm2 entered directly: "
       "75000/(100 x 1.0) = 750 mm, sigma = 1.00. The UB's stiff bearing length (BS5950-1 "
       "4.5.1.3) b1 = t + 1.6r + 2T = 7.0 + 16.32 + 19.4 = 42.72 mm; projection "
       "(750 - 42.72)/2 = 353.6 mm above the 150 mm height: reinforcement needed",
       true,
       "bb1t [bearing type]=2 [padstone]\n"
       "bb1m [masonry desc]=\n"
       "bb1s [masonry strength]=1.000\n"
       "bb1w [width]=100\n"
       "bb1l [length]=0\n"
       "bb1p [pad ht]=150\n"
       "bb1u [unreinf]=0\n"
       "bb1f [load factor]=1.50\n"
       "bb1/=\n"
       "bb2t [bearing type]=0 [none]\n"
       "bb2f [load factor]=1.50\n"
       "bb2/=\n",
       750,
       150,
       0,
       {"356 x 171 x 45 UB stiff bearing length, b<\\>1</> = t + 1.6r + 2T = 42.7 mm",
        "\x1F\x05<e>R1: 750 x 100 x 150 mm Padstone ",
        "Factored stress under padstone = 75.0 x 1000/(750 x 100) = 1.00 N/mm<2> OK",
        "N.B. Padstone height is less than projection (354mm): reinforcement required - not "
        "checked"},
       "750 x 100 x 150h mm padstone",
       "Not specified"},
  };
  return cases;
}

void PrintTo(const BearingCase& c, std::ostream* os) {
  *os << c.name;
}

// Reads the bytes as they stand, so the line ends stay "\r\n" for the searches and edits that
// follow. A file that cannot be opened gives an empty string, which the callers notice when their
// searches find nothing.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes the end line of an edited project file count its lines again, itself included, as a
// file the program wrote does; false when the file has no end line.
bool RecountEndLine(std::string& text) {
  const std::size_t end = text.find("- END OF FILE - [");
  if (end == std::string::npos)
    return false;
  // Counting '\n' alone serves both kinds of line end. With 3 line ends before the end line, the
  // number written is 4.
  const auto count =
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
  // Replaces the text up to and including the closing bracket, so a line end after it is kept.
  text.replace(end, text.find(']', end) + 1 - end,
               "- END OF FILE - [" + std::to_string(count + 1) + " lines written]");
  return true;
}

// Nothing is reset here as it is for the posts, since each case loads a whole project file.
class BearingAudit : public WholeProjectFixture,
                     public ::testing::WithParamInterface<BearingCase> {};

// Puts the case's bearing lines into a copy of the project text, loads that as a file, then checks
// the printed sheet and the bearing data behind it.
TEST_P(BearingAudit, PrintedFiguresAgreeWithTheHandCalculation) {
  const BearingCase& c = GetParam();
  SCOPED_TRACE(c.how);
  std::string text = ReadAll(kvtest::TestDataPath("projects/dump/bearings/input.kvw"));
  // The bearing block runs from its first bearing line to the steel notes or the load notes.
  const std::size_t item = text.find(c.steel ? "Item 1=Steel beam" : "Item 3=Timber beam");
  // The search starts at the chosen item because other beams may use the same keys. A failed
  // search gives npos, and searching on from npos fails too, so checking the first and last
  // positions below covers this one.
  const std::size_t from = text.find(c.steel ? "bb1t [bearing type]" : "tb1t [bearing type]", item);
  const std::size_t to = text.find(c.steel ? "{steel notes}" : "{load notes}", from);
  ASSERT_NE(item, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::string block;
  std::string line;
  // The table writes plain "\n"; each line is given the "\r\n" of the project file.
  for (std::istringstream in(c.lines); std::getline(in, line);) {
    block += line + "\r\n";
  }
  // The heading found at the end position is not part of the range and stays in place after the
  // new block.
  text.replace(from, to - from, block);
  // The new block may have more or fewer lines than the old one, so this has to follow the last
  // edit of the text.
  ASSERT_TRUE(RecountEndLine(text));
  const kvtest::TempDir dir;
  const std::filesystem::path file = dir / "BEARINGS.kvw";
  // The unnamed stream is closed at the end of this statement, so the file is complete before it
  // is loaded. Binary mode keeps Windows from turning "\r\n" into "\r\r\n".
  std::ofstream(file, std::ios::binary) << text;
  ASSERT_TRUE(Load(file));

  // Item numbers count from 1 and ItemAt from 0. The message below takes the item number itself.
  const int itemNo = c.steel ? 1 : 3;
  TBaseItem* beam = ProjectItems().ItemAt(itemNo - 1);
  ASSERT_EQ(beam->What(), c.steel ? whStlBeam : whTimBeam);
  const TStrings print = beam->GetPrintLines(beam->DefPrint());
  for (const std::string& line : c.print) {
    EXPECT_THAT(print, Contains(line));
  }
  // The window message returns the address as a plain number. The compiler cannot check the cast,
  // so message and type have to be kept in step. The test only reads through the pointer and does
  // not delete it.
  auto* b = reinterpret_cast<TBearings*>(
      SendToMainWindow(c.steel ? WM_GETSTLBEAMBEARINGS : WM_GETTIMBEAMBEARINGS, itemNo, 0));
  ASSERT_NE(b, nullptr);
  // Index 1 is R1 and index 2 is R2.
  EXPECT_EQ(b->Data.BearLen[1], c.bearLen1);
  EXPECT_EQ(b->Data.BearHt[1], c.bearHt1);
  EXPECT_EQ(b->Data.BearLen[2], c.bearLen2);
  EXPECT_EQ(b->Data.SummaryLine[1], c.summary1);
  EXPECT_EQ(b->Data.SummaryLine[2], c.summary2);
  // For T1 on a bearing 100 mm wide this is 7200/(75 x 100) = 0.96 N/mm2.
  EXPECT_TRUE(b->OK()) << "timber under each bearing: 7200/(75 x width) <= 2.40";
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BS5628, BearingAudit, ::testing::ValuesIn(BearingCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A timber beam with imposed load on a cantilever beyond R2: the beam's reaction at R1 leaves
// that load off (it may be absent), and the bearing at R1 must carry the same reaction.
// Demonstration beam B4, 3.6 m: dead 1.2 kN/m gives R1 = 2.16; imposed 1.5 kN/m gives 2.70 and
// the storage load rising 0 to 1.0 kN/m (1.8 kN at 2.4 m) gives 1.8 x 1.2/3.6 = 0.60, so 3.30.
// Added: 3 kN/m imposed on a 1 m cantilever beyond R2, 3 kN at 4.1 m, which would lift R1 by
// 3 x 0.5/3.6 = 0.42 if it counted. Factored R1 = 1.4 x 2.16 + 1.6 x 3.30 = 8.30 kN (with the
// cantilever load counted it would be 7.64 kN, less than the reaction the beam prints).
TEST_F(WholeProjectFixture,
       BearingCarriesTheReactionWithoutReliefFromImposedLoadOnTheFarCantilever) {
  const kvtest::TempDir dir;
  // The edits go into a copy in the temporary directory, so the demonstration project that other
  // tests read stays as it is.
  const std::filesystem::path file = kvtest::CopyDemoProject(dir.path());
  std::string text = ReadAll(file);
  const std::size_t item = text.find("Item 4=Timber beam");
  ASSERT_NE(item, std::string::npos);
  const std::string storage = "ld3x2 [end pos]=3.6\r\n";
  const std::size_t loads = text.find(storage, item);
  ASSERT_NE(loads, std::string::npos);
  // The load goes in straight after the last line of load 3 and takes the next number. Positions
  // are measured from R1: with R2 at 3.6 m, the stretch from 3.6 to 4.6 is the 1 m cantilever.
  text.insert(loads + storage.size(), "\r\nld4RL [new load]\r\nld4de [load desc]=Cantilever "
                                      "imposed\r\nld4w1 [load]=3.0\r\nld4x1 [start pos]=3.6\r\n"
                                      "ld4x2 [end pos]=4.6\r\n");
  const std::string none = "tb1t [bearing type]=0 [none]\r\ntb1/=\r\n";
  // Searching from item 4 finds this beam's own R1 bearing and not that of an earlier beam.
  const std::size_t bearing = text.find(none, item);
  ASSERT_NE(bearing, std::string::npos);
  text.replace(bearing, none.size(),
               "tb1t [bearing type]=2 [padstone]\r\ntb1m [masonry desc]=22000_7.30_100\r\n"
               "tb1s [masonry strength]=0.0\r\ntb1w [width]=100\r\ntb1l [length]=215\r\n"
               "tb1p [pad ht]=150\r\ntb1u [unreinf]=0\r\ntb1f [load factor]=1.45\r\n");
  // Both edits add lines, so the count is made once, after the second.
  ASSERT_TRUE(RecountEndLine(text));
  std::ofstream(file, std::ios::binary) << text;
  ASSERT_TRUE(Load(file));

  TBaseItem* beam = ProjectItems().ItemAt(3);
  ASSERT_EQ(beam->What(), whTimBeam);
  const TStrings sheet = beam->GetPrintLines(beam->DefPrint());
  auto* b = reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETTIMBEAMBEARINGS, 4, 0));
  ASSERT_NE(b, nullptr);
  // The sum is 5.46 kN. With the cantilever load counted it would be about 5.04, far outside the
  // tolerance, so the check tells the two apart.
  EXPECT_THAT(b->Data.UFReact[1], IsNear(2.16 + 3.30, 0.005));
  // 3.024 + 5.28 = 8.304 kN. Dead and imposed parts take 1.4 and 1.6 here, not the single factor
  // of 1.45 written in the bearing lines.
  EXPECT_THAT(b->Data.FactReact[1], IsNear(1.4 * 2.16 + 1.6 * 3.30, 0.005));
  // Joins the sheet into one string, so that the text below may be part of a longer line; Contains
  // with a plain string would ask for the whole line.
  const std::string printed = [&sheet] {
    std::string all;
    for (const std::string& l : sheet)
      all += l + "\n";
    return all;
  }();
  EXPECT_THAT(printed, HasSubstr("Factored reaction = 1.4 x 2.16 + 1.6 x 3.30 = 8.30 kN"));
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

} // namespace
