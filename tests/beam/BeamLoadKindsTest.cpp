// Each load kind on its own: the cases that pin its closed forms and its input rules.
#include "beam/BeamLoads.h"
#include "beam/BeamTestSupport.h"
#include "beam/CantLoads.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace beamtest;
using kvtest::IsNear;

namespace {

// Passed to DistLoadAt so that a zero answer comes from the position or the kind of load, not from
// the load's duration being left out of the set.
constexpr TLoadDurs AllDurs{duDead, duLive, duTotal, duNone, duBF};

class BeamLoadKinds : public testing::Test {
protected:
  kvtest::ScriptedDialogs dialogs;
};

// ---- full-span UDL ----------------------------------------------------------------------------

// 10 kN/m on 6 m: R = wL/2, M(x) = wx(L-x)/2, V(x) = wL/2 - wx, 5wL^4/384, slopes wL^3/24.
TEST_F(BeamLoadKinds, FullSpanUdlGivesTheSimplySupportedValues) {
  // At 3 m the moment is 10 x 3 x 3 / 2 = 45, at 1 m it is 10 x 1 x 5 / 2 = 25.
  auto list = MakeList(6, {UDL("10")});
  TCustomBeamLoad& u = *list->GetLoad(0);
  EXPECT_THAT(u.GetR1Comp(), IsNear(30, 1e-4));
  EXPECT_THAT(u.GetR2Comp(), IsNear(30, 1e-4));
  EXPECT_THAT(u.BMat(eqNoFactor, 3), IsNear(45, 1e-4));
  EXPECT_THAT(u.BMat(eqNoFactor, 1), IsNear(25, 1e-4));
  EXPECT_EQ(u.BMat(eqNoFactor, 0), 0);
  EXPECT_EQ(u.BMat(eqNoFactor, 6), 0);
  EXPECT_THAT(u.RawSFSpanLoadOnly(0), IsNear(30, 1e-4));
  EXPECT_THAT(u.RawSFSpanLoadOnly(6), IsNear(-30, 1e-4));
  // Deflections and slopes are numerators, still to be divided by EI: 5 x 10 x 6^4 / 384 = 168.75
  // and 10 x 6^3 / 24 = 90.
  EXPECT_THAT(u.LdSpanDefTotal(), IsNear(168.75, 1e-3));
  EXPECT_THAT(u.SpanLoadSlopeR1(), IsNear(90, 1e-4));
  EXPECT_THAT(u.SpanLoadSlopeR2(), IsNear(90, 1e-4));
  // A full-span UDL has a fixed start: the setter accepts the call, but the text stays "0".
  u.SetFromXP("2");
  EXPECT_EQ(u.Data().FromXP, "0");
}

// Factored: a dead UDL sags at 1.4 x raw; in a hogging check the span load relieves, so dead
// takes 1.0 and live 0.
TEST_F(BeamLoadKinds, FactorsOfMomentAndHoggingMomentFollowTheDuration) {
  auto list = MakeList(6, {UDL("10", duDead), UDL("10", duLive), UDL("10", duNone)}, true);
  TCustomBeamLoad& dead = *list->GetLoad(0);
  TCustomBeamLoad& live = *list->GetLoad(1);
  TCustomBeamLoad& none = *list->GetLoad(2);
  // The raw mid-span moment is 45, so dead gives 63 and live 72. A load with no duration takes the
  // live factor, 1.6.
  EXPECT_THAT(dead.BMat(eqFactored, 3), IsNear(1.4 * 45, 1e-3));
  EXPECT_THAT(dead.HoggingSpanBMat(eqFactored, 3), IsNear(1.0 * 45, 1e-3));
  EXPECT_THAT(live.BMat(eqFactored, 3), IsNear(1.6 * 45, 1e-3));
  EXPECT_EQ(live.HoggingSpanBMat(eqFactored, 3), 0);
  EXPECT_THAT(none.BMat(eqFactored, 3), IsNear(1.6 * 45, 1e-3));
  EXPECT_EQ(dead.HoggingSpanBMat(eqFactored, 0), 0);
}

// A part UDL on the span follows the same hogging rule; its cantilever part causes hogging.
TEST_F(BeamLoadKinds, HoggingMomentOfAPartUdlTakesTheCantileverFactor) {
  auto list = MakeList(6, {RL("5", "-2", "3", duDead), RL("5", "-2", "3", duLive)}, true);
  TCustomBeamLoad& dead = *list->GetLoad(0);
  TCustomBeamLoad& live = *list->GetLoad(1);
  // By statics the span part gives 11.25 x 1 - 2.5 = 8.75 at 1 m. The 10 kN on the cantilever
  // gives -10 at the support, fading to 0 at R2, so -10 x 5/6 = -8.33 here. Dead then comes to
  // 8.75 - 1.4 x 8.33 = -2.92.
  const double span = dead.RawBMSpanLoadOnly(1), left = dead.RawBMLHCantLoadOnly(1);
  EXPECT_THAT(dead.HoggingSpanBMat(eqFactored, 1), IsNear(span * 1.0 + left * 1.4, 1e-3));
  // The live span part would reduce the hogging, so it drops out altogether and only the
  // cantilever part is left, at 1.6.
  EXPECT_THAT(live.HoggingSpanBMat(eqFactored, 1), IsNear(left * 1.6, 1e-3));
  // Without factors nothing is dropped: the relieving part counts in full.
  EXPECT_THAT(dead.HoggingSpanBMat(eqNoFactor, 1), IsNear(span + left, 1e-3));
}

// ---- part UDL ---------------------------------------------------------------------------------

TEST_F(BeamLoadKinds, PartUdlOnTheSpan) {
  // 5 kN/m from 1 to 3 m on 6 m: W = 10 at 2 m; R1 = 10 x 4/6; M(2) = R1 x 2 - 5 x 1^2/2.
  auto list = MakeList(6, {RL("5", "1", "3")});
  TCustomBeamLoad& r = *list->GetLoad(0);
  EXPECT_THAT(r.GetR1Comp(), IsNear(20.0 / 3, 1e-4));
  EXPECT_THAT(r.GetR2Comp(), IsNear(10.0 / 3, 1e-4));
  EXPECT_THAT(r.RawBMSpanLoadOnly(2), IsNear(40.0 / 3 - 2.5, 1e-4));
  EXPECT_THAT(r.RawSFSpanLoadOnly(2), IsNear(20.0 / 3 - 5, 1e-4));
  // The loaded length includes its start and excludes its end, so two loads that meet at one
  // position are not both counted there.
  EXPECT_THAT(r.DistLoadAt(AllDurs, eqNoFactor, 3), IsNear(0, 0));
  EXPECT_THAT(r.DistLoadAt(AllDurs, eqNoFactor, 1), IsNear(5, 0));
}

TEST_F(BeamLoadKinds, PartUdlAcrossTheLeftSupportSplitsIntoParts) {
  auto list = MakeList(6, {RL("5", "-2", "3")});
  TCustomBeamLoad& r = *list->GetLoad(0);
  EXPECT_EQ(r.WhereActs(), waLHCantSpan);
  // The 5 m length is cut at the support: 2 m x 5 = 10 kN centred at -1, and 3 m x 5 = 15 kN
  // centred at 1.5.
  EXPECT_THAT(r.Part(mpLHCant).Unf, IsNear(10, 1e-5));
  EXPECT_THAT(r.Part(mpLHCant).ActsAt, IsNear(-1, 1e-5));
  EXPECT_THAT(r.Part(mpSpan).Unf, IsNear(15, 1e-5));
  EXPECT_THAT(r.Part(mpSpan).ActsAt, IsNear(1.5, 1e-5));
  // R1 takes more than the 10 kN itself, because the overhang levers R2 upwards by 10 x 1/6.
  EXPECT_THAT(r.R1Part(mpLHCant), IsNear(10.0 * 7 / 6, 1e-4));
  EXPECT_THAT(r.RawBMLHCantLoadOnly(0), IsNear(-10, 1e-4));
}

TEST_F(BeamLoadKinds, ReversedPositionsAreSwappedWithOneWarning) {
  auto list = MakeList(6, {RL("5", "3", "1")});
  TCustomBeamLoad& r = *list->GetLoad(0);
  // The entered texts are exchanged along with the numbers, so what the user sees agrees with what
  // is calculated.
  EXPECT_EQ(r.Data().FromXP, "1");
  EXPECT_EQ(r.Data().ThruXP, "3");
  EXPECT_THAT(r.GetFrom(), IsNear(1, 0));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Invalid load position");
  EXPECT_EQ(dialogs.tasks[0].Text,
            ": start cannot be greater than end. Positions have been swapped");
}

// A UDL over the left half deflects the mid-span by half as much as over the whole span.
TEST_F(BeamLoadKinds, PartUdlMidSpanDeflection) {
  auto whole = MakeList(6, {RL("10", "0", "L")});
  // The left half and its mirror image add up to the whole load and deflect mid-span equally, so
  // each gives 168.75 / 2 = 84.375.
  auto half = MakeList(6, {RL("10", "0", "3")});
  EXPECT_THAT(whole->GetLoad(0)->LdSpanDefTotal(), IsNear(5 * 60 * 216 / 384.0, 1e-3));
  EXPECT_THAT(half->GetLoad(0)->LdSpanDefTotal(),
              IsNear(whole->GetLoad(0)->LdSpanDefTotal() / 2, 1e-3));
}

// ---- varying load -----------------------------------------------------------------------------

TEST_F(BeamLoadKinds, TriangularLoadOverTheSpan) {
  auto list = MakeList(6, {VL("0", "6", "0", "6")});
  TCustomBeamLoad& v = *list->GetLoad(0);
  // The total is 6 x 6 / 2 = 18 kN, acting two thirds along at 4 m, so R1 = 18 x 2/6 = 6.
  EXPECT_THAT(v.Part(mpSpan).Unf, IsNear(18, 1e-4));
  EXPECT_THAT(v.Part(mpSpan).ActsAt, IsNear(4, 1e-5));
  EXPECT_THAT(v.GetR1Comp(), IsNear(6, 1e-4));
  EXPECT_THAT(v.GetR2Comp(), IsNear(12, 1e-4));
  // A triangle and its mirror image make a 6 kN/m UDL, so the mid-span value is half of 5 x 6 x
  // 6^4 / 384 = 101.25.
  EXPECT_THAT(v.LdSpanDefTotal(), IsNear(50.625, 1e-3));
}

// With equal intensities the statics equal those of a part UDL; slopes come from strips and
// agree closely.
TEST_F(BeamLoadKinds, UniformVaryingLoadMatchesThePartUdl) {
  auto vl = MakeList(6, {VL("5", "5", "1", "3")});
  auto rl = MakeList(6, {RL("5", "1", "3")});
  TCustomBeamLoad& v = *vl->GetLoad(0);
  TCustomBeamLoad& r = *rl->GetLoad(0);
  EXPECT_THAT(v.GetR1Comp(), IsNear(r.GetR1Comp(), 1e-4));
  // The positions lie before, inside and beyond the loaded length, so each branch of the moment
  // formula is compared.
  for (double x : {0.5, 1.5, 2.0, 2.5, 4.0})
    EXPECT_THAT(v.RawBMSpanLoadOnly(x), IsNear(r.RawBMSpanLoadOnly(x), 1e-4)) << x;
  // The strip summation is approximate, hence the wider tolerances here than for the reactions and
  // moments.
  EXPECT_THAT(v.SpanLoadSlopeR1(), IsNear(r.SpanLoadSlopeR1(), 1e-3));
  EXPECT_THAT(v.LdSpanDefTotal(), IsNear(r.LdSpanDefTotal(), 1e-2));
}

TEST_F(BeamLoadKinds, VaryingLoadAcrossTheLeftSupportAndOverTheRightCantilever) {
  // 2 to 8 kN/m from -1 to 2 m: w(0) = 4.
  auto list = MakeList(6, {VL("2", "8", "-1", "2"), VL("3", "3", "5", "8")});
  TCustomBeamLoad& v = *list->GetLoad(0);
  EXPECT_THAT(v.Part(mpLHCant).From, IsNear(-1, 0));
  EXPECT_THAT(v.Part(mpLHCant).Thru, IsNear(0, 0));
  // The load grows by 6 kN/m over 3 m, or 2 per metre, so the cantilever metre carries 3 kN and
  // the 2 m on the span carry 12 kN.
  EXPECT_THAT(v.Part(mpLHCant).Unf, IsNear((2 + 4) / 2.0, 1e-5));
  EXPECT_THAT(v.Part(mpSpan).Unf, IsNear((4 + 8) / 2.0 * 2, 1e-5));
  TCustomBeamLoad& r = *list->GetLoad(1);
  // Shear on the right cantilever is the load still to come towards the tip, for example 3 x (8 -
  // 6.5) = 4.5, so it stays positive from just past the support until the tip.
  for (double x : {6.001, 6.5, 7.9})
    EXPECT_GT(r.RawSFRHCantLoadOnly(x), 0) << x;
}

// The rate is the change in intensity over the length, here 6 / 0, so this case needs its own
// answer of 0 to keep infinities out of the sums.
TEST_F(BeamLoadKinds, VaryingLoadOfZeroLengthHasNoRateOfChange) {
  auto list = MakeList(6, {VL("2", "8", "2", "2")});
  TCustomBeamLoad& v = *list->GetLoad(0);
  EXPECT_EQ(v.LdRoC(), 0);
  EXPECT_EQ(v.Part(mpSpan).Unf, 0);
}

// ---- point load -------------------------------------------------------------------------------

TEST_F(BeamLoadKinds, PointLoadOnTheSpan) {
  auto list = MakeList(6, {PL("10", "2")});
  TCustomBeamLoad& p = *list->GetLoad(0);
  EXPECT_THAT(p.GetR1Comp(), IsNear(20.0 / 3, 1e-4));
  EXPECT_THAT(p.GetR2Comp(), IsNear(10.0 / 3, 1e-4));
  EXPECT_THAT(p.BMat(eqNoFactor, 2), IsNear(40.0 / 3, 1e-4));
  // Shear jumps at the load, so it is read just past it: 6.667 - 10 = -3.333.
  EXPECT_THAT(p.RawSFSpanLoadOnly(2.001), IsNear(-10.0 / 3, 1e-4));
  // With b = 2 m to the nearer support, P b (3L^2 - 4b^2) / 48 = 10 x 2 x (108 - 16) / 48 =
  // 38.333.
  EXPECT_THAT(p.LdSpanDefTotal(), IsNear(38.3333, 1e-3));
  EXPECT_EQ(p.DistLoadAt(AllDurs, eqNoFactor, 2), 0);
  // A load exactly on the lower bound is not counted; it must lie beyond it.
  EXPECT_EQ(p.LdUnfLoadBetween(2, 3), 0);
  EXPECT_THAT(p.LdUnfLoadBetween(1.5, 3), IsNear(10, 0));
}

TEST_F(BeamLoadKinds, PointLoadNearMidSpanUsesTheCentralFormula) {
  auto list = MakeList(6, {PL("10", "2.995")});
  // PL^3/48 gives 45, and the off-centre formula gives about 44.9998 at 2.995 m, so changing from
  // one to the other makes no visible step.
  EXPECT_THAT(list->GetLoad(0)->LdSpanDefTotal(), IsNear(10 * 216 / 48.0, 1e-3));
}

TEST_F(BeamLoadKinds, PointLoadOverTheRightSupportIsOnTheSpan) {
  auto list = MakeList(6, {PL("10", "L")});
  TCustomBeamLoad& p = *list->GetLoad(0);
  // A load exactly at L belongs to the span, not to the right cantilever, and goes wholly into R2.
  EXPECT_EQ(p.WhereActs(), waSpanOnly);
  EXPECT_THAT(p.GetR1Comp(), IsNear(0, 1e-5));
  EXPECT_THAT(p.GetR2Comp(), IsNear(10, 1e-5));
}

// A span point load makes no moment beyond the supports.
TEST_F(BeamLoadKinds, SpanPointLoadHasNoMomentOnTheCantilevers) {
  // The second load reaches from -1 to 7 m, which gives the member both cantilevers, so that -0.5
  // and 6.5 are positions on it.
  auto list = MakeList(6, {PL("10", "2"), RL("1", "-1", "7")});
  // FirstPL finds the load by kind, so the test does not rely on the order in which the loads were
  // entered.
  TCustomBeamLoad& p = *list->GetLoad(list->FirstPL());
  EXPECT_EQ(p.BMat(eqNoFactor, -0.5), 0);
  EXPECT_EQ(p.BMat(eqNoFactor, 6.5), 0);
  EXPECT_THAT(p.BMat(eqNoFactor, 6), IsNear(0, 1e-5));
}

TEST_F(BeamLoadKinds, PointLoadOnTheRightCantilever) {
  // P = 5 at L + 2: R1 = -5 x 2/6, root moment -10; tip numerator Pc^3/3 + PcLc/3.
  auto list = MakeList(6, {PL("5", "8")});
  TCustomBeamLoad& p = *list->GetLoad(0);
  EXPECT_THAT(p.R1Part(mpRHCant), IsNear(-10.0 / 6, 1e-4));
  EXPECT_THAT(p.RawBMRHCantLoadOnly(6), IsNear(-10, 1e-4));
  // The first term is the cantilever's own bending. The second is the rotation at R2 from the root
  // moment, 10 x 6 / 3, carried over the 2 m arm: 13.33 + 40 = 53.33.
  EXPECT_THAT(p.LdRHCantLoadRHCantDef(8), IsNear(5 * 8 / 3.0 + 2 * 10 * 6 / 3.0, 1e-3));
}

// ---- cantilever-only member -------------------------------------------------------------------

TEST_F(BeamLoadKinds, CantileverPartUdlAndPointLoad) {
  // A span of 0 makes the member a cantilever fixed at 0, whose loads are held as right-cantilever
  // parts and taken wholly by R1.
  auto list = MakeList(0, {RL("4", "0", "2.5"), PL("6", "1.5")});
  TCustomBeamLoad& r = *list->GetLoad(0);
  TCustomBeamLoad& p = *list->GetLoad(1);
  EXPECT_NE(dynamic_cast<TCantLoadRL*>(&r), nullptr);
  EXPECT_THAT(r.ReactR1(eqNoFactor), IsNear(10, 1e-5));
  EXPECT_EQ(r.ReactR2(eqNoFactor), 0);
  EXPECT_THAT(r.BMat(eqNoFactor, 0), IsNear(-12.5, 1e-4));
  EXPECT_THAT(r.LdRHCantLoadRHCantDef(2.5), IsNear(10 * std::pow(2.5, 3) / 8, 1e-3));
  EXPECT_THAT(p.BMat(eqNoFactor, 0), IsNear(-9, 1e-5));
  // The tip at 2 m lies beyond the load at 1.5 m: 6 x 1.5^3 / 3 = 6.75 at the load, plus its slope
  // 6 x 1.5^2 / 2 = 6.75 over the remaining 0.5 m.
  EXPECT_THAT(p.LdRHCantLoadRHCantDef(2.0), IsNear(6.75 + 3.375, 1e-4));
  for (TCustomBeamLoad* l : {&r, &p})
    EXPECT_THAT(l->ReactR1(eqNoFactorAllLoads), IsNear(l->Part(mpRHCant).Unf, 0));
}

// The parts a cantilever load does not have are 0, so the list's sums stay numbers.
TEST_F(BeamLoadKinds, CantileverLoadsHaveZeroLeftAndSpanParts) {
  auto list = MakeList(0, {RL("4", "0", "2.5"), PL("6", "1.5"), VL("1", "2", "0", "2")});
  for (int i = 0; i < list->Count(); ++i) {
    TCustomBeamLoad& l = *list->GetLoad(i);
    EXPECT_EQ(l.Part(mpLHCant).Unf, 0) << i;
    EXPECT_EQ(l.Part(mpSpan).Unf, 0) << i;
  }
  EXPECT_THAT(list->TotLoad(eqNoFactor), IsNear(10 + 6 + 3, 1e-4));
  EXPECT_EQ(list->PLpercent(), 0);
  EXPECT_EQ(list->LHCantMaxBM().LdValue, 0);
  EXPECT_EQ(list->GetRootBMLHCant(eqFactored), 0);
}

TEST_F(BeamLoadKinds, CantileverPartUdlWithoutStartKeepsItsValue) {
  auto list = MakeList(0, {RL("3", "", "2")});
  TCustomBeamLoad& r = *list->GetLoad(0);
  EXPECT_EQ(r.Data().Ld1XP, "3");
  // The assumed 0 is written into the text with a question mark, so the entry still shows that the
  // start was missing.
  EXPECT_EQ(r.Data().FromXP, "0 ?");
  EXPECT_THAT(r.ReactR1(eqNoFactor), IsNear(6, 1e-5));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, ": Part UDL start position not entered: taken as 0");
}

TEST_F(BeamLoadKinds, CantileverNegativeStartIsTakenAsTheSupport) {
  auto list = MakeList(0, {RL("4", "-0.5", "2")});
  TCustomBeamLoad& r = *list->GetLoad(0);
  EXPECT_EQ(r.Data().FromXP, "? 0");
  EXPECT_THAT(r.GetFrom(), IsNear(0, 0));
  // Only the length from the support counts: 4 x 2 = 8, not 4 x 2.5 = 10.
  EXPECT_THAT(r.ReactR1(eqNoFactor), IsNear(8, 1e-5));
  ASSERT_GE(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, ":  negative load start positions not valid for cantilevers");
}

TEST_F(BeamLoadKinds, CantileverVaryingLoadEnteredBackwardsIsSwapped) {
  auto list = MakeList(0, {VL("1", "2", "2.0", "1.0")});
  TCustomBeamLoad& v = *list->GetLoad(0);
  // Cantilever loads follow the same swap rule as span loads; unswapped, the loaded length would
  // be -1 m.
  EXPECT_THAT(v.GetFrom(), IsNear(1, 0));
  EXPECT_THAT(v.GetThru(), IsNear(2, 0));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Invalid load position");
}

// ---- input texts ------------------------------------------------------------------------------

// "L" is replaced in a working copy that is never cut: 2 x 12.345 / 3 + 0.45.
TEST_F(BeamLoadKinds, PositionExpressionInLIsEvaluatedWhole) {
  auto list = MakeList(12.345f, {PL("1", "2L/3+0.45")});
  EXPECT_THAT(list->GetLoad(0)->GetFrom(), IsNear(2 * 12.345 / 3 + 0.45, 1e-4));
  // The text keeps its L, so the position can be worked out again for another span.
  EXPECT_EQ(list->GetLoad(0)->Data().FromXP, "2L/3+0.45");
}

TEST_F(BeamLoadKinds, LowerCaseLAfterADigitAndLOverTwo) {
  auto list = MakeList(6.5f, {PL("1", "2l"), PL("1", "L/2"), RL("1", "1", "l/2")});
  // 2l means 2 x 6.5 = 13; taking the letter for the digit one would give 21.
  EXPECT_THAT(list->GetLoad(list->FirstPL())->GetFrom(), IsNear(13, 1e-5));
  EXPECT_THAT(list->GetLoad(list->FirstPL() + 1)->GetFrom(), IsNear(3.25, 1e-5));
  EXPECT_THAT(list->GetLoad(list->FirstRL())->GetThru(), IsNear(3.25, 1e-5));
}

TEST_F(BeamLoadKinds, ReferenceOnADistributedLoadIsMarkedWithOneWarning) {
  auto list = MakeList(6, {RL("#3R1", "0", "2")});
  // The question mark flags the entry while keeping the reference readable, and the value counts
  // as 0.
  EXPECT_EQ(list->GetLoad(0)->Data().Ld1XP, "?#3R1");
  EXPECT_EQ(list->GetLoad(0)->Ld1Val(), 0);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Invalid load expression");
  EXPECT_EQ(dialogs.tasks[0].Text, ": # (B/F) only valid for point loads");
  // Its value is not known: the member is not calculated with 0 kN in its place.
  EXPECT_FALSE(list->LengthsValid());
}

TEST_F(BeamLoadKinds, ClassificationByPositions) {
  struct Row {
    const char* from;
    const char* thru;
    TWhereActs expected;
  };
  // The rows pin the boundaries: a load ending exactly at 0 stays on the left cantilever alone,
  // while one starting exactly at L still counts as touching the span.
  for (const Row& r :
       {Row{"-1.0", "0", waLHCant}, Row{"-1.0", "0.5", waLHCantSpan}, Row{"2", "L+1", waSpanRHCant},
        Row{"L", "L+1", waSpanRHCant}, Row{"L+0.5", "L+1", waRHCant}, Row{"1", "2", waSpanOnly},
        Row{"-1", "L+1", waSpanBothCants}}) {
    auto list = MakeList(6, {RL("1", r.from, r.thru)});
    EXPECT_EQ(list->GetLoad(0)->WhereActs(), r.expected) << r.from << " to " << r.thru;
  }
}

TEST_F(BeamLoadKinds, FactorsByPartAndLoadEntry) {
  auto total = MakeList(6, {RL("1", "-1", "1", duTotal)});
  auto dl = MakeList(6, {RL("1", "-1", "1", duDead), RL("1", "-1", "1", duLive)}, true);
  TCustomBeamLoad& t = *total->GetLoad(0);
  // One position on each cantilever and one on the span show that a total load is never factored,
  // wherever the moment is taken.
  for (double x : {-0.5, 3.0, 7.0}) {
    EXPECT_EQ(t.LHCantFactor(eqFactored, x), 1) << x;
    EXPECT_EQ(t.SpanFactor(eqFactored, x), 1) << x;
    EXPECT_EQ(t.RHCantFactor(eqFactored, x), 1) << x;
  }
  TCustomBeamLoad& dead = *dl->GetLoad(0);
  TCustomBeamLoad& live = *dl->GetLoad(1);
  // At 3 m a left cantilever load relieves the sagging moment, so dead counts at 1.0 and live not
  // at all; on the cantilever itself live takes its full 1.6.
  EXPECT_EQ(dead.LHCantFactor(eqFactored, 3), 1);
  EXPECT_EQ(live.LHCantFactor(eqFactored, 3), 0);
  EXPECT_EQ(live.LHCantFactor(eqFactored, -0.5), 1.6);
  EXPECT_EQ(dead.SpanFactor(eqFactored, 3), 1.4);
  // A span load makes no moment on the cantilever, so its factor there is 0.
  EXPECT_EQ(dead.SpanFactor(eqFactored, -0.5), 0);
}

TEST_F(BeamLoadKinds, FactoredReactionOfARightCantileverLoad) {
  auto list = MakeList(6, {PL("6", "8", duDead), PL("6", "8", duLive)}, true);
  // The raw reaction is -6 x 2/6 = -2. As this uplift relieves R1, dead is taken at 1.0, not 1.4,
  // and live is left out.
  EXPECT_THAT(list->GetLoad(0)->ReactR1(eqFactored), IsNear(-2, 1e-5));
  EXPECT_EQ(list->GetLoad(1)->ReactR1(eqFactored), 0);
}

TEST_F(BeamLoadKinds, RenumberingToNoItemMarksTheReference) {
  auto list = MakeList(6, {PL("#3R2D", "1", duDead)}, true, 5);
  TCustomBeamLoad& p = *list->GetLoad(0);
  EXPECT_TRUE(p.UsesId(3));
  // The new number 0 means that the item is gone: the number in the text becomes a question mark,
  // and true reports that the load was changed.
  EXPECT_TRUE(p.Renumber(3, 0));
  EXPECT_EQ(p.Data().Ld1XP.rfind("#?R", 0), 0u);
  EXPECT_FALSE(p.Renumber(4, 4));
}

} // namespace
