// The web of a steel beam read from a project file as the program reads one: bearing and buckling
// (BS 449-2 27.e, 28.a) are checked at every support that carries a reaction with that support's
// own C1, doubled only where the web runs on past it into a cantilever; one end stands for both
// only where the two have the same reaction and the same C1.
#include "beam/KVBeam.h"
#include "design/StlBeamDesign.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class SteelWebEnds : public WholeProjectFixture {
protected:
  static TStlBeam& Steel(int item) {
    auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(item - 1));
    if (b == nullptr)
      throw std::runtime_error("no beam " + std::to_string(item));
    b->Refresh(0);
    auto* s = dynamic_cast<TStlBeam*>(&b->StlMember()->Item());
    if (s == nullptr)
      throw std::runtime_error("no steel member in beam " + std::to_string(item));
    return *s;
  }
  // The web block of the sheet: from its heading to the tab line that closes it.
  static std::vector<std::string> Web(const TStlBeam& s) {
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& l : s.PrintLines) {
      if (l.ends_with("Beam web"))
        in = true;
      if (!in)
        continue;
      if (l == "!12")
        break;
      // The keep marks (character 31 and a count) are layout, not what the sheet says.
      block.push_back(l.starts_with('\x1f') ? l.substr(2) : l);
    }
    return block;
  }
};

const std::string Stiffeners = "<n><@>Stiffeners are required where reactions are taken on bottom "
                               "flange and minimum stiff bearing length(s) shown below cannot be "
                               "provided";

// 203x133x25 UB S275 as the section file gives it: D 203.2, t 5.7, T 7.8, r 7.6, d 172.4 mm.
// Bearing (27.e, Table 9 pb 210): C2 = 210 x 5.7/1000 = 1.197 kN/mm, C1 = 1.197 x (7.8 + 7.6)/
// 0.5774 = 31.93 kN, 63.85 where a cantilever continues past the support.
// Buckling (28.a): web slenderness 172.4/5.7 x sqrt(3) = 52.39, Table 17a: 142 - 0.39 = 141.6
// N/mm2; C2 = 141.6 x 5.7/1000 = 0.8072 kN/mm, C1 = 203.2 x 0.8072/2 = 82.01 kN (164.0 doubled).
// Span 4.0 m, cantilever 1.0 m. 50 kN at each end: 20 kN/m on the span, 4 kN at the tip, 16 kN
// 1.25 m from the plain end: R = 40 + 4 x 5/4 + 16 x 1.25/4 = 50 at the cantilever's support and
// 40 - 4 x 1/4 + 16 x 2.75/4 = 50 at the plain one. 100 kN at each end: every load doubled.
struct WebCase {
  int Item;
  const char* Hand;
  std::vector<std::string> Lines;
};

const std::string Bearing1 = "Bearing:  p<\\>b</> = 210N/mm<2> <r>(Table 9)<->;   C1 = ";
const std::string Buckling1 = "Buckling:  p<\\>c</> = 142N/mm<2> <r>(Table 17a)<->;   C1 = ";

const WebCase kWebCases[] = {
    {1,
     "R1 cantilever, 50 kN each end: R1 Lb 0 (63.85 >= 50); the plain R2: Lb = ceil((50 - "
     "31.93)/1.197) = ceil(15.10) = 16 mm, Pw = 31.93 + 16 x 1.197 = 51.08, Px = 82.01 + 16 x "
     "0.8072 = 94.93",
     {"<h>Beam web", "", "Check unstiffened web capacities with loads of 50.0 kN and 50.0 kN", "",
      Stiffeners, "", Bearing1 + "63.9/31.9 kN <r>[27.e]<->   C2 = 1.20 kN/mm",
      Buckling1 + "164/82.0 kN;   C2 = 0.807 kN/mm", "",
      "R1: Minimum required stiff bearing length, L<\\>b</> = 0mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 63.9kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 164kN", "",
      "R2: Minimum required stiff bearing length, L<\\>b</> = 16mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 31.9 + 16 x 1.20 = 51.1kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 82.0 + 16 x 0.807 = 94.9kN", ""}},
    {2,
     "the mirror beam, R2 cantilever: the same two checks, end for end",
     {"<h>Beam web", "", "Check unstiffened web capacities with loads of 50.0 kN and 50.0 kN", "",
      Stiffeners, "", Bearing1 + "31.9/63.9 kN <r>[27.e]<->   C2 = 1.20 kN/mm",
      Buckling1 + "82.0/164 kN;   C2 = 0.807 kN/mm", "",
      "R1: Minimum required stiff bearing length, L<\\>b</> = 16mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 31.9 + 16 x 1.20 = 51.1kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 82.0 + 16 x 0.807 = 94.9kN", "",
      "R2: Minimum required stiff bearing length, L<\\>b</> = 0mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 63.9kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 164kN", ""}},
    {3,
     "R1 cantilever, 100 kN each end: R1 Lb = ceil((100 - 63.85)/1.197) = ceil(30.20) = 31 mm, "
     "Pw = 63.85 + 31 x 1.197 = 100.96, Px = 164.0 + 31 x 0.8072 = 189.0; the plain R2: bearing "
     "ceil((100 - 31.93)/1.197) = ceil(56.87) = 57, buckling ceil((100 - 82.01)/0.8072) = "
     "ceil(22.29) = 23, so Lb = 57 mm, Pw = 31.93 + 57 x 1.197 = 100.16, Px = 82.01 + 57 x "
     "0.8072 = 128.0",
     {"<h>Beam web", "", "Check unstiffened web capacities with loads of 100 kN and 100 kN", "",
      Stiffeners, "", Bearing1 + "63.9/31.9 kN <r>[27.e]<->   C2 = 1.20 kN/mm",
      Buckling1 + "164/82.0 kN;   C2 = 0.807 kN/mm", "",
      "R1: Minimum required stiff bearing length, L<\\>b</> = 31mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 63.9 + 31 x 1.20 = 101kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 164 + 31 x 0.807 = 189kN", "",
      "R2: Minimum required stiff bearing length, L<\\>b</> = 57mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 31.9 + 57 x 1.20 = 100kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 82.0 + 57 x 0.807 = 128kN", ""}},
    {4,
     "the mirror beam, R2 cantilever: 57 mm at the plain R1, 31 mm at R2",
     {"<h>Beam web", "", "Check unstiffened web capacities with loads of 100 kN and 100 kN", "",
      Stiffeners, "", Bearing1 + "31.9/63.9 kN <r>[27.e]<->   C2 = 1.20 kN/mm",
      Buckling1 + "82.0/164 kN;   C2 = 0.807 kN/mm", "",
      "R1: Minimum required stiff bearing length, L<\\>b</> = 57mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 31.9 + 57 x 1.20 = 100kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 82.0 + 57 x 0.807 = 128kN", "",
      "R2: Minimum required stiff bearing length, L<\\>b</> = 31mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 63.9 + 31 x 1.20 = 101kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 164 + 31 x 0.807 = 189kN", ""}},
    {5,
     "cantilevers of 1.0 m at both ends, 4 kN at each tip and 20 kN/m on the span: R = 40 + 5 - "
     "1 = 44 kN at each end, both with C1 doubled: one end stands for both, Lb 0",
     {"<h>Beam web", "", "Check unstiffened web capacity with load of 44.0 kN <r>[28.a]", "",
      Bearing1 + "63.9/63.9 kN <r>[27.e]<->   C2 = 1.20 kN/mm",
      Buckling1 + "164/164 kN;   C2 = 0.807 kN/mm", "",
      "Minimum required stiff bearing length, L<\\>b</> = 0mm",
      "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = 63.9kN <*> ¬<-> OK",
      "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = 164kN", ""}},
};

TEST_F(SteelWebEnds, EveryEndWithItsOwnReactionAndC1IsChecked) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/web-ends.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 5);
  for (const WebCase& c : kWebCases) {
    SCOPED_TRACE(c.Hand);
    const TStlBeam& s = Steel(c.Item);
    EXPECT_THAT(Web(s), ::testing::ElementsAreArray(c.Lines));
  }
  // The quality-assurance values are those of end 1.
  EXPECT_NEAR(Steel(1).fQABearC1, 63.852, 0.002);
  EXPECT_NEAR(Steel(2).fQABearC1, 31.926, 0.002);
  EXPECT_NEAR(Steel(1).fQABuckC2, 0.80719, 0.0001);
  EXPECT_EQ(Said(), "");
}

} // namespace
