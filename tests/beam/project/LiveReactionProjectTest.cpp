// A live reaction brought forward, read from a project file as the program reads one: the item
// that takes it (a beam's point load, a column, a post) gets the live part of the beam's own design
// reaction, which leaves off the live load on the far cantilever; the dead part is all the dead
// load.
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kvtest::IsNear;

class LiveReactions : public WholeProjectFixture {
protected:
  static float Ask(unsigned msg, int item) { return SendMainMsgGetFloat(msg, item, 0); }
  static std::string Sheet(int item) {
    auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(item - 1));
    if (b == nullptr)
      return "no beam";
    b->Refresh(0);
    std::string all;
    for (const std::string& l : b->PrintLines)
      all += l + "\n";
    return all;
  }
};

// B1, loads entered dead and live: span 5.0 m, cantilevers 1.0 m (R1) and 1.2 m (R2). Dead 8 kN/m
// on the span and 2 kN at each tip; imposed 3 kN/m on the span, 4 kN at the R1 tip, 5 kN at the R2
// tip. A tip load P at a (from R1) gives R1 (L - a)P/L and R2 aP/L:
//   dead  R1 = 20 + 6 x 2/5 - 1.2 x 2/5 = 20 + 2.4 - 0.48 = 21.92
//         R2 = 20 - 1 x 2/5 + 6.2 x 2/5 = 20 - 0.4 + 2.48 = 22.08
//   live  R1 = 7.5 + 6 x 4/5 = 12.30, without the R2 tip's -1.2 x 5/5 = -1.20 (all live: 11.10)
//         R2 = 7.5 + 6.2 x 5/5 = 13.70, without the R1 tip's -1 x 4/5 = -0.80 (all live: 12.90)
// so B1 is designed for R1 = 34.22 and R2 = 35.78 kN.
// B2 (span 4.0 m) carries #1R2D and #1R2L at mid-span: R1 = 22.08/2 = 11.04 dead, 13.70/2 = 6.85
// live. Column C1 takes #1R1D and #1R1L: 21.92 + 12.30 = 34.22 kN. Post P1 takes #1R2D and
// #1R2L: 22.08 + 13.70 = 35.78 kN.
TEST_F(LiveReactions, TheLiveReactionIsThatOfTheBeamsOwnDesign) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/live-reactions.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 4);
  const std::string b1 = Sheet(1);
  EXPECT_THAT(b1, ::testing::HasSubstr("R1: DL+LL on LH cant and span, DL on RH cant<!>34.22"));
  EXPECT_THAT(b1, ::testing::HasSubstr("R2: DL+LL on span and RH cant, DL on LH cant<!><!>35.78"));
  const struct {
    const char* What;
    unsigned Msg;
    int Item;
    double Hand;
  } served[] = {
      {"B1 R1 dead", WM_GETR1DEAD, 1, 21.92},   {"B1 R1 live", WM_GETR1LIVE, 1, 12.30},
      {"B1 R1 total", WM_GETR1TOTAL, 1, 34.22}, {"B1 R2 dead", WM_GETR2DEAD, 1, 22.08},
      {"B1 R2 live", WM_GETR2LIVE, 1, 13.70},   {"B1 R2 total", WM_GETR2TOTAL, 1, 35.78},
      {"B2 R1 dead", WM_GETR1DEAD, 2, 11.04},   {"B2 R1 live", WM_GETR1LIVE, 2, 6.85},
      {"C1 dead", WM_GETR1DEAD, 3, 21.92},      {"C1 live", WM_GETR1LIVE, 3, 12.30},
      {"C1 total", WM_GETR1TOTAL, 3, 34.22},    {"P1 dead", WM_GETR1DEAD, 4, 22.08},
      {"P1 live", WM_GETR1LIVE, 4, 13.70},      {"P1 total", WM_GETR1TOTAL, 4, 35.78},
  };
  for (const auto& s : served) {
    SCOPED_TRACE(s.What);
    EXPECT_THAT(Ask(s.Msg, s.Item), IsNear(s.Hand, 1e-4));
  }
  // The beam's own table still lists every live load at each support.
  EXPECT_THAT(b1, ::testing::HasSubstr("<!>Live/Variable (unfactored):<!>"));
  EXPECT_THAT(b1, ::testing::HasSubstr("<!>11.10<!>12.90<!>"));
  EXPECT_EQ(Said(), "");
}

} // namespace
