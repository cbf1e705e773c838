// Steel beams read from project files as the program reads them, each checked against a hand
// calculation from the standard: combined bending and shear (BS 449-2 14.c) beside a support,
// where the shear jumps, and bearing plates and padstones on masonry (BS 5628-1) that the program
// sizes, and a bearing that fails, as the summaries and the project manager show it.
#include "beam/KVBeam.h"
#include "design/Bearings.h"
#include "design/StlBeamDesign.h"
#include "support/BeamProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class HandChecked : public beamproject::BeamProjectFixture {
protected:
  // The beam with its lines made again, as its window shows them.
  static TBeam& Beam(int item) {
    TBeam& b = BeamProjectFixture::Beam(item);
    b.Refresh(0);
    return b;
  }
  static TStlBeam& Steel(int item) {
    auto* s = dynamic_cast<TStlBeam*>(&Beam(item).StlMember()->Item());
    if (s == nullptr)
      throw std::runtime_error("no steel member in beam " + std::to_string(item));
    return *s;
  }
  static TStrings Summary(int item) {
    TStrings ts;
    ProjectItems().ItemAt(item - 1)->AddSummaryLines(ts);
    return ts;
  }
  static std::string CombinedLine(const TStlBeam& s) {
    for (const std::string& l : s.PrintLines)
      if (l.starts_with("Check (f<\\>bc</>/p<\\>bc</>)<2>"))
        return l;
    return "(no combined check)";
  }
};

// 406x178x54 UB S275 as the section file gives it: D 402.6, t 7.7, Zx 930 cm3, ry 3.85 cm, D/T
// 36.9. Span effective length 0.5L = 1.5 m (L/ry 39), cantilevers 1.0L = 1.0 m (L/ry 26): pbc 180
// (Table 3a) for both, Mc = 930 x 180/1000 = 167.4 kNm. Shear ps 110 (Table 11), Vc = 7.7 x 402.6
// x 110/1000 = 341.0 kN. Span 3.0 m, UDL 100 kN/m on the span.
struct ShearCase {
  int Item;
  const char* Hand;
  const char* Check; // the 14.c line as printed
  bool Fails;
};
const ShearCase kShearCases[] = {
    {1,
     "R2 cantilever 1.0 m, 162.4 kN at its tip: R2 = (450 + 162.4 x 4)/3 = 366.53 kN, M(R2) = "
     "162.4 kNm, shear inside the span 366.53 - 162.4 = 204.13 kN (outside 162.4): (162.4/167.4)^2 "
     "+ (204.13/341.0)^2 = 0.9412 + 0.3584 = 1.2995 > 1.25",
     "Check (f<\\>bc</>/p<\\>bc</>)<2> + (f<\\>s</>/p<\\>s</>)<2> = 0.941 + 0.358 = 1.300 at RH "
     "cantilever root (>1.25 <e>FAIL<->) <r>[14.c]",
     true},
    {2, "the mirror image at R1: R1 = 366.53, shear inside 204.13: 1.2995 > 1.25",
     "Check (f<\\>bc</>/p<\\>bc</>)<2> + (f<\\>s</>/p<\\>s</>)<2> = 0.941 + 0.358 = 1.300 at LH "
     "cantilever root (>1.25 <e>FAIL<->) <r>[14.c]",
     true},
    {3,
     "both cantilevers, 162.4 kN at the R2 tip and 20 kN at the R1 tip: R2 = (450 + 649.6 - 20)/3 "
     "= 359.87 kN, shear inside at R2 359.87 - 162.4 = 197.47 kN: 0.9412 + (197.47/341.0)^2 = "
     "0.9412 + 0.3353 = 1.2765 > 1.25",
     "Check (f<\\>bc</>/p<\\>bc</>)<2> + (f<\\>s</>/p<\\>s</>)<2> = 0.941 + 0.335 = 1.276 at RH "
     "cantilever root (>1.25 <e>FAIL<->) <r>[14.c]",
     true},
    {4,
     "no cantilever, 60 kN at mid-span: M = 100 x 9/8 + 60 x 3/4 = 157.5 kNm, shear beside the "
     "load 180 - 150 = 30 kN: (157.5/167.4)^2 + (30/341.0)^2 = 0.8852 + 0.0077 = 0.8930",
     "Check (f<\\>bc</>/p<\\>bc</>)<2> + (f<\\>s</>/p<\\>s</>)<2> = 0.885 + 0.008 = 0.893 at 1.50 "
     "(<=1.25 OK) <r>[14.c]",
     false},
};

TEST_F(HandChecked, ASupportCombinesItsMomentWithTheShearOfTheWorseFace) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/shear-beside-supports.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 4);
  for (const ShearCase& c : kShearCases) {
    SCOPED_TRACE(c.Hand);
    TStlBeam& s = Steel(c.Item);
    EXPECT_EQ(CombinedLine(s), c.Check);
    EXPECT_EQ(s.FailedModes().Contains(fmBendShear), c.Fails);
    // The mark the project manager shows, and the summary of the project.
    const std::string mark = ProjectItems().ItemAt(c.Item - 1)->PrjMgrLine();
    EXPECT_EQ(mark.starts_with("!!! "), c.Fails) << mark;
    const TStrings summary = Summary(c.Item);
    if (c.Fails)
      EXPECT_THAT(summary, Contains("<!><e>Member fails: Combined bending and shear"));
    else
      EXPECT_THAT(summary, Not(Contains(HasSubstr("fails"))));
  }
  EXPECT_EQ(Said(), "");
}

// 406x178x74 UB S275, span 6.0 m, dead load 26.6 kN/m entered dead and live: R = 79.8 kN each,
// factored 1.4 x 79.8 = 111.72 kN. Masonry: bricks of 20 N/mm2 in mortar (iii), fk 5.0 (BS5628-1
// Table 2a), Class 1 bearing x 1.25, special construction control: fd = 5 x 1.25/2.8 = 2.2321
// N/mm2. Stiff bearing length b1 = t + 1.6r + 2T = 9.5 + 1.6 x 10.2 + 2 x 16 = 57.82 mm.
TEST_F(HandChecked, APlateOrPadstoneThatIsSizedHerePassesItsOwnCheck) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/bearing-sizes.kvw")));
  TStlBeam& s = Steel(1);
  TBearings* b = s.Bearings()->Native();
  ASSERT_NE(b, nullptr);
  // R1, plate 200 wide: 111.72 x 1000/(200 x 2.2321) = 250.26 mm, rounded up 251, and the next
  // standard length 300 (multiples of 50 from 230); 250 would carry 2.234 > 2.232 N/mm2.
  // sigma = 111720/(300 x 200) = 1.862; c = (300 - 57.82)/2 = 121.09; w = 1.862 x 121.09^2/2 =
  // 13651 Nmm/mm; t = sqrt(6w/275) = 17.26 > 16, so py 265: sqrt(6w/265) = 17.58, use 20 mm.
  EXPECT_EQ(b->Data.ReqdLen[1], 251);
  EXPECT_EQ(b->Data.BearLen[1], 300);
  EXPECT_EQ(b->Data.BearHt[1], 20);
  // R2, unreinforced padstone 250 wide: 111720/(250 x 2.2321) = 200.21, rounded up 201, and the
  // next multiple of 25 is 225; sigma = 111720/(225 x 250) = 1.986. Projection (225 - 57.82)/2
  // = 83.6 mm, so the height is 100 (up to a multiple of 25).
  EXPECT_EQ(b->Data.ReqdLen[2], 201);
  EXPECT_EQ(b->Data.BearLen[2], 225);
  EXPECT_EQ(b->Data.BearHt[2], 100);
  EXPECT_THAT(s.PrintLines,
              Contains("\x1f\x03"
                       "Factored stress under plate = 112 x 1000/(300 x 200) = 1.86 N/mm<2> OK"));
  EXPECT_THAT(s.PrintLines,
              Contains("Required plate thickness = <`>(3 x 1.86 x 121 x 121/265) = 17.6 mm: use "
                       "20mm"));
  EXPECT_THAT(
      s.PrintLines,
      Contains("Factored stress under padstone = 112 x 1000/(225 x 250) = 1.99 N/mm<2> OK"));
  EXPECT_THAT(s.PrintLines, Not(Contains(HasSubstr("FAIL"))));
  const TStrings summary = Summary(1);
  EXPECT_THAT(summary, Contains("<!>Bearing R1: 20 mm m.s. bearing plate, size 300 x 200 mm"));
  EXPECT_THAT(summary, Contains("<!>Bearing R2: 225 x 250 x 100h mm padstone"));
  EXPECT_THAT(ProjectItems().ItemAt(0)->PrjMgrLine(), Not(StartsWith("!!!")));
  EXPECT_EQ(Said(), "");
}

// Bricks of 4 N/mm2 are below the first column of BS5628-1 Table 2a: the masonry has no design
// strength, so a bearing on it cannot pass. The section itself passes: the failure is the
// bearing's, and every summary says so.
TEST_F(HandChecked, ABearingThatFailsShowsAsFailingInEverySummary) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/bearing-sizes.kvw")));
  const struct {
    int Item;
    TBeamMember* (TBeam::*Member)();
    const char* Fails;             // the line that closes the member's sheet and summary view
    std::vector<std::string> Ends; // the bearing lines of the summary
  } cases[] = {
      {2,
       &TBeam::StlMember,
       "<e>Bearing R1 fails",
       {"<!>Bearing R1: 0 mm m.s. bearing plate, size 180 x 200 mm <e>FAIL<->",
        "<!>Bearing R2: 20 mm m.s. bearing plate, size 300 x 200 mm"}},
      {3,
       &TBeam::TimMember,
       "<e>Bearings R1 and R2 fail",
       {"<!>Bearing R1: 215 x 100 x 150h mm padstone <e>FAIL<->",
        "<!>Bearing R2: As R1 <e>FAIL<->"}},
  };
  TStrings project;
  ProjectItems().AddSummaryLines(project);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    TBeam& beam = Beam(c.Item);
    TCalcItem& member = (beam.*c.Member)()->Item();
    EXPECT_TRUE(member.MemberOK()) << member.FailMsg(0);
    EXPECT_THAT(member.DispLines, Contains(c.Fails));
    EXPECT_THAT(member.PrintLines, Contains(c.Fails));
    EXPECT_THAT(member.GetCaption(), StartsWith("!!! "));
    EXPECT_THAT(beam.PrjMgrLine(), StartsWith("!!! "));
    const TStrings summary = Summary(c.Item);
    for (const std::string& line : c.Ends) {
      EXPECT_THAT(summary, Contains(line));
      EXPECT_THAT(project, Contains(line));
    }
  }
}

} // namespace
