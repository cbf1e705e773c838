// Point loads brought forward from another item's reaction: the reference's duration letter, the
// request to the main window, and references that must be refused.
#include "beam/BeamTestSupport.h"
#include "foundation/GenMsg.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

using namespace beamtest;
using kvtest::IsNear;

namespace {

// Message numbers of the reaction requests of the main window's interface.
constexpr unsigned kGetR1Total = 2196, kGetR1Dead = 2197, kGetR1Live = 2199;
constexpr unsigned kGetR2Total = 2201, kGetR2Dead = 2202, kGetR2Live = 2204;

// Answers reaction requests for the items it knows; "no such item" for the others.
class ReactionHandler : public TMainMsgHandler {
public:
  struct Reactions {
    float r1Dead, r1Live, r2Dead, r2Live;
  };
  std::map<int, Reactions> items;
  std::vector<std::pair<unsigned, std::intptr_t>> asked;

  ReactionHandler() { previous_ = SetMainWindow(this); }
  ~ReactionHandler() override { SetMainWindow(previous_); }

  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam, std::intptr_t) override {
    asked.emplace_back(Msg, WParam);
    const auto it = items.find(static_cast<int>(WParam));
    if (it == items.end())
      return NoSuchItemResult();
    const Reactions& r = it->second;
    switch (Msg) {
    case kGetR1Total:
      return FloatResult(r.r1Dead + r.r1Live);
    case kGetR1Dead:
      return FloatResult(r.r1Dead);
    case kGetR1Live:
      return FloatResult(r.r1Live);
    case kGetR2Total:
      return FloatResult(r.r2Dead + r.r2Live);
    case kGetR2Dead:
      return FloatResult(r.r2Dead);
    case kGetR2Live:
      return FloatResult(r.r2Live);
    default:
      return 0;
    }
  }

private:
  TMainMsgHandler* previous_ = nullptr;
};

class BroughtForwardLoad : public testing::Test {
protected:
  BroughtForwardLoad() { main.items[4] = {12.5f, 7.5f, 3.0f, 2.0f}; }
  kvtest::ScriptedDialogs dialogs;
  ReactionHandler main;
};

TEST_F(BroughtForwardLoad, ReferenceFollowsTheLoadDurationInDeadAndLiveMode) {
  auto list = MakeList(
      6, {PL("#4R1", "2", duLive), PL("#4R1", "3", duDead), PL("#4R2L", "4", duDead)}, true, 5);
  EXPECT_EQ(list->GetLoad1XP(0), "#4R1L");
  EXPECT_THAT(list->GetLoadW1(0), IsNear(7.5, 0));
  EXPECT_EQ(list->GetLoad1XP(1), "#4R1D");
  EXPECT_THAT(list->GetLoadW1(1), IsNear(12.5, 0));
  EXPECT_EQ(list->GetLoad1XP(2), "#4R2D");
  EXPECT_THAT(list->GetLoadW1(2), IsNear(3, 0));
  EXPECT_TRUE(dialogs.tasks.empty());
  // The loaded beam carries the reactions as point loads: 7.5 at 2 m and 12.5 at 3 m.
  EXPECT_THAT(list->R1UnfEveryLiveLoad(), IsNear(7.5 * 4 / 6, 1e-4));
  EXPECT_EQ(list->GetLoad(0)->Txt[3], "7.50 [B/F]");
}

TEST_F(BroughtForwardLoad, TotalLoadProjectDropsTheDurationLetter) {
  auto list = MakeList(6, {PL("#4R1D", "2"), PL("#4R2LL", "2")}, false, 5);
  EXPECT_EQ(list->GetLoad1XP(0), "#4R1");
  EXPECT_THAT(list->GetLoadW1(0), IsNear(20, 0));
  EXPECT_EQ(list->GetLoad1XP(1), "#4R2");
  EXPECT_THAT(list->GetLoadW1(1), IsNear(5, 0));
}

// A reaction that cannot be found is missing data, never 0 kN: the load's fault keeps the member
// from being calculated (the member tells it, once, naming the load), and its text stays as
// written, to be found once the item is there.
TEST_F(BroughtForwardLoad, AMissingItemIsTheLoadsFaultNotZero) {
  auto list = MakeList(6, {PL("#3R1", "2")}, false, 5);
  EXPECT_EQ(list->GetLoadW1(0), 0);
  EXPECT_EQ(list->GetLoad1XP(0), "#3R1");
  EXPECT_NE(list->LengthsFault().find("W1 \"#3R1\": the reaction #3R1 cannot be found"),
            std::string::npos)
      << list->LengthsFault();
  EXPECT_TRUE(dialogs.tasks.empty());
}

// Only an item listed before this one may be referred to: itself or a later one would make the
// reactions depend on each other in a circle. Neither is asked for its reaction.
TEST_F(BroughtForwardLoad, ReferenceToThisOrALaterItemIsTheLoadsFault) {
  main.items[7] = {1, 1, 1, 1};
  auto list = MakeList(6, {PL("#4R1", "2"), PL("#7R1", "3")}, false, 4);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list->GetLoadW1(i), 0) << i;
    EXPECT_EQ(list->GetLoad1XP(i).front(), '#') << list->GetLoad1XP(i);
  }
  EXPECT_NE(list->LengthsFault().find("the reaction #4R1 cannot be found"), std::string::npos)
      << list->LengthsFault();
  EXPECT_TRUE(main.asked.empty());
  EXPECT_FALSE(list->LengthsValid());
}

TEST_F(BroughtForwardLoad, MalformedReferenceIsTheLoadsFault) {
  auto list = MakeList(6, {PL("#4R3", "2")}, false, 5);
  EXPECT_EQ(list->GetLoadW1(0), 0);
  EXPECT_EQ(list->GetLoad1XP(0), "#4R3");
  EXPECT_NE(list->LengthsFault().find("\"#4R3\" is not a reaction of an item"), std::string::npos)
      << list->LengthsFault();
}

// On a cantilever-only member the stored text keeps its letters; the request follows the load.
TEST_F(BroughtForwardLoad, CantileverPointLoadAsksForTheReactionOfItsDuration) {
  auto list = MakeList(0, {PL("#4R2", "1.5", duDead)}, true, 5);
  EXPECT_EQ(list->GetLoad1XP(0), "#4R2");
  EXPECT_THAT(list->GetLoadW1(0), IsNear(3, 0));
  ASSERT_FALSE(main.asked.empty());
  EXPECT_EQ(main.asked.back().first, kGetR2Dead);
  EXPECT_EQ(main.asked.back().second, 4);
  EXPECT_THAT(list->GetReactR1(eqNoFactor), IsNear(3, 0));
}

} // namespace
