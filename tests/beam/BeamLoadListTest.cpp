// The load list as a whole: reactions by equation, live-load arrangements, geometry, the maxima
// searches, deflection sums and length expressions.
#include "beam/BeamTestSupport.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace beamtest;
using kvtest::IsNear;

namespace {

constexpr TLoadDurs AllDurs{duDead, duLive, duTotal, duNone, duBF};

class BeamLoadList : public testing::Test {
protected:
  kvtest::ScriptedDialogs dialogs;
};

TEST_F(BeamLoadList, EmptyListGivesZeroEverywhere) {
  auto list = MakeList(6, {});
  EXPECT_EQ(list->GetReactR1(eqNoFactor), 0);
  EXPECT_EQ(list->GetReactR2(eqFactored), 0);
  EXPECT_EQ(list->R1UnfAllLoads(), 0);
  EXPECT_EQ(list->BMat(3, loMax, AllDurs, eqNoFactor), 0);
  EXPECT_EQ(list->SFat(3, loMax, eqNoFactor), 0);
  EXPECT_EQ(list->TotLoad(eqFactored), 0);
  EXPECT_EQ(list->GetSpanMaxBM().LdValue, 0);
  EXPECT_EQ(list->SpanDefTotal(), 0);
  EXPECT_EQ(list->MinFrom(), 0);
  EXPECT_EQ(list->MaxThru(), 0);
}

// Live loads on the far cantilever are left out of a reaction under eqNoFactor: a live tip load
// on the right cantilever would lower R1.
TEST_F(BeamLoadList, LiveLoadOnTheFarCantileverDoesNotReduceTheReaction) {
  auto list = MakeList(6, {UDL("10", duLive), PL("5", "8", duLive)}, true);
  EXPECT_THAT(list->GetReactR1(eqNoFactor), IsNear(30, 1e-4));
  EXPECT_THAT(list->GetReactR1(eqNoFactorAllLoads), IsNear(30 - 5 * 2 / 6.0, 1e-4));
}

// The dead (not live) and live sums of the two reactions mirror each other in both load-entry
// modes: a symmetric beam gives equal parts at both ends.
TEST_F(BeamLoadList, UnfactoredDeadAndLiveSumsMirrorEachOther) {
  auto total = MakeList(6, {UDL("10"), PL("6", "3")});
  EXPECT_THAT(total->R1UnfAllDeadLoads(), IsNear(33, 1e-4));
  EXPECT_THAT(total->R2UnfAllDeadLoads(), IsNear(33, 1e-4));
  EXPECT_THAT(total->R2UnfEveryLiveLoad(), IsNear(0, 1e-6));
  auto dl = MakeList(6, {UDL("10", duDead), PL("6", "3", duLive)}, true);
  EXPECT_THAT(dl->R1UnfAllDeadLoads(), IsNear(30, 1e-4));
  EXPECT_THAT(dl->R2UnfAllDeadLoads(), IsNear(30, 1e-4));
  EXPECT_THAT(dl->R2UnfEveryLiveLoad(), IsNear(3, 1e-4));
}

// R2 is the mirror of R1, and the per-load reactions add up to the list's.
TEST_F(BeamLoadList, ReactionTwoMirrorsReactionOne) {
  const std::vector<TBeamLoadRec> loads = {PL("6", "-1", duLive), PL("6", "7", duLive),
                                           PL("6", "-1", duDead), UDL("2", duDead)};
  auto dl = MakeList(6, loads, true);
  // Live: left tip load is the far cantilever of R2, right tip load that of R1.
  const double liveR1 = 6 * 7 / 6.0, liveR2 = 6 * 7 / 6.0;
  const double deadR1 = 6 * 7 / 6.0 + 6, deadR2 = -1 + 6;
  EXPECT_THAT(dl->GetReactR1(eqNoFactor), IsNear(liveR1 + deadR1, 1e-4));
  EXPECT_THAT(dl->GetReactR2(eqNoFactor), IsNear(liveR2 + deadR2, 1e-4));
  auto total = MakeList(6, {PL("6", "-1"), PL("6", "7")});
  EXPECT_THAT(total->GetReactR1(eqNoFactor), IsNear(total->R1UnfAllLoads(), 1e-5));
  EXPECT_THAT(total->GetReactR2(eqNoFactor), IsNear(total->R2UnfAllLoads(), 1e-5));
  EXPECT_THAT(total->GetReactR2(eqNoFactor), IsNear(-1 + 7, 1e-5));
  for (auto* list : {dl.get(), total.get()}) {
    for (TEquation eq : {eqNoFactor, eqNoFactorAllLoads, eqFactored}) {
      double r1 = 0, r2 = 0;
      for (int i = 0; i < list->Count(); ++i) {
        r1 += list->GetLoad(i)->ReactR1(eq);
        r2 += list->GetLoad(i)->ReactR2(eq);
      }
      EXPECT_THAT(list->GetReactR1(eq), IsNear(r1, 1e-4)) << eq;
      EXPECT_THAT(list->GetReactR2(eq), IsNear(r2, 1e-4)) << eq;
    }
  }
}

TEST_F(BeamLoadList, CantileverOnlyMemberCountsLiveLoadsAtTheRoot) {
  auto list = MakeList(0, {PL("5", "2", duLive), RL("2", "0", "2", duDead)}, true);
  EXPECT_THAT(list->GetReactR1(eqNoFactor), IsNear(9, 1e-5));
  EXPECT_THAT(list->GetReactR1(eqFactored), IsNear(5 * 1.6 + 4 * 1.4, 1e-4));
  EXPECT_EQ(list->GetReactR2(eqNoFactor), 0);
  const double root = -5 * 2 - 4 * 1;
  EXPECT_THAT(list->BMat(0, loMax, AllDurs, eqNoFactor), IsNear(root, 1e-4));
  EXPECT_THAT(list->SpanBMatWhere(eqNoFactor, 0), IsNear(root, 1e-4));
  EXPECT_THAT(list->SpanBMatWhere(eqNoFactor, 1), IsNear(-5 * 1 - 2 * 1 * 1 / 2.0, 1e-4));
}

TEST_F(BeamLoadList, UpliftReactionsKeepOnlyPermanentLoadsThatHoldDown) {
  auto dead = MakeList(6, {PL("6", "-1", duDead)}, true);
  auto live = MakeList(6, {PL("6", "-1", duLive)}, true);
  EXPECT_THAT(dead->R1FactMin(), IsNear(7, 1e-5));
  EXPECT_THAT(dead->R2FactMin(), IsNear(-1, 1e-5));
  EXPECT_EQ(live->R1FactMin(), 0);
  EXPECT_THAT(live->R2FactMin(), IsNear(-1, 1e-5));
}

TEST_F(BeamLoadList, LiveArrangementsOfTheMoment) {
  // Live point load on the left cantilever and live UDL on the span, dead-and-live mode.
  auto list = MakeList(6, {UDL("10", duLive), PL("4", "-1", duLive)}, true);
  const double span = 45, cantAtMid = -4 * 1 * 3 / 6.0; // the tip load's moment at mid-span
  EXPECT_THAT(list->BMat(3, loSpanOnly, AllDurs, eqNoFactor), IsNear(span, 1e-4));
  EXPECT_THAT(list->BMat(3, loAll, AllDurs, eqNoFactor), IsNear(span, 1e-4));
  // At a point in the span a live load's cantilever part never counts.
  EXPECT_THAT(list->BMat(3, loAll, AllDurs, eqNoFactorAllLoads), IsNear(span, 1e-4));
  EXPECT_THAT(list->BMat(-0.5, loCantOnly, AllDurs, eqNoFactor), IsNear(-2, 1e-4));
  EXPECT_THAT(list->BMat(-0.5, loSpanOnly, AllDurs, eqNoFactor), IsNear(0, 1e-5));
  EXPECT_THAT(list->BMat(3, loAll, AllDurs, eqFactored), IsNear(1.6 * span, 1e-3));
  EXPECT_EQ(list->BMat(3, loAll, AllDurs, static_cast<TEquation>(3)), 0);
  EXPECT_EQ(list->TotLoad(static_cast<TEquation>(3)), 0);
  EXPECT_EQ(list->GetReactR1(static_cast<TEquation>(3)), 0);
  // A dead tip load counts at 1.0 in the span under eqFactored.
  auto dead = MakeList(6, {PL("4", "-1", duDead)}, true);
  EXPECT_THAT(dead->BMat(3, loAll, AllDurs, eqFactored), IsNear(cantAtMid, 1e-4));
}

TEST_F(BeamLoadList, SpanMomentWhereOnTheRightCantileverReachesTheTip) {
  auto list = MakeList(6, {RL("4", "L", "L+2", duLive)}, true);
  EXPECT_THAT(list->SpanBMatWhere(eqNoFactor, 7), IsNear(-4 * 1 * 1 / 2.0, 1e-4));
  EXPECT_EQ(list->SpanBMatWhere(eqNoFactor, 8.5), 0);
  EXPECT_EQ(list->SpanBMatWhere(static_cast<TEquation>(3), 7), 0);
}

TEST_F(BeamLoadList, ShearPatternsOfDeadAndLiveLoads) {
  auto dead = MakeList(6, {UDL("10", duDead), PL("5", "8", duDead)}, true);
  EXPECT_THAT(dead->SFat(1, loMax, eqNoFactor), IsNear(30 - 10 - 5 * 2 / 6.0, 1e-4));
  // Live tip load removed where that gives the larger shear.
  auto live = MakeList(6, {UDL("10", duDead), PL("5", "8", duLive)}, true);
  EXPECT_THAT(live->SFat(1, loMax, eqNoFactor), IsNear(30 - 10, 1e-4));
}

TEST_F(BeamLoadList, GeometryFromTheLoadPositions) {
  auto list = MakeList(6, {RL("1", "-1.5", "0"), PL("3", "L+2")});
  EXPECT_THAT(list->LHCantLen(), IsNear(1.5, 0));
  EXPECT_THAT(list->RHCantLen(), IsNear(2, 0));
  EXPECT_TRUE(list->IsLHCantBeam());
  EXPECT_TRUE(list->IsRHCantBeam());
  EXPECT_TRUE(list->IsCantBeam());
  EXPECT_FALSE(list->IsBeamNoCants());
  EXPECT_FALSE(list->IsCantOnly());
  auto cant = MakeList(0, {RL("1", "0", "2")});
  EXPECT_TRUE(cant->IsCantOnly());
  EXPECT_FALSE(cant->IsBeam());
  EXPECT_THAT(cant->RHCantLen(), IsNear(2, 0));
}

TEST_F(BeamLoadList, OwnWeightAloneLeavesTheExtremesAtZero) {
  for (int n : {1, 2}) {
    std::vector<TBeamLoadRec> loads(static_cast<std::size_t>(n), Rec('O', duDead, "0.5", "0", "L"));
    auto list = MakeList(6, loads, true);
    EXPECT_EQ(list->MinFrom(), 0) << n;
    EXPECT_EQ(list->MaxFrom(), 0) << n;
    EXPECT_EQ(list->MinThru(), 0) << n;
    EXPECT_EQ(list->MaxThru(), 0) << n;
    EXPECT_TRUE(list->IsBeam());
    EXPECT_FALSE(list->IsCantBeam());
  }
}

TEST_F(BeamLoadList, LoadsAreKeptInKindOrder) {
  auto list = MakeList(6, {PL("1", "1"), UDL("2"), VL("1", "2", "0", "3"), RL("1", "0", "1"),
                           PL("2", "2"), Rec('O', duTotal, "0.3", "0", "L")});
  const std::string order = {list->GetLoadTypCh(0), list->GetLoadTypCh(1), list->GetLoadTypCh(2),
                             list->GetLoadTypCh(3), list->GetLoadTypCh(4), list->GetLoadTypCh(5)};
  EXPECT_EQ(order, "OURVPP");
  EXPECT_EQ(list->FirstPL(), 4);
  EXPECT_EQ(list->LastPL(), 5);
  EXPECT_EQ(list->LastVL(), 3);
  EXPECT_THAT(list->GetLoadW1(4), IsNear(1, 0)); // point loads keep their order
  EXPECT_TRUE(list->HasPLBetween(1.5, 2.5));
  EXPECT_FALSE(list->HasPLBetween(2.5, 3));
}

TEST_F(BeamLoadList, MaximumMomentSearchStartsAtMidSpan) {
  auto list = MakeList(6, {UDL("10")});
  EXPECT_THAT(list->GetSpanMaxBMUnf().LdPos, IsNear(3, 1e-6));
  EXPECT_THAT(list->GetSpanMaxBMUnf().LdValue, IsNear(45, 1e-4));
  EXPECT_THAT(list->GetSFatMaxBM().LdValue, IsNear(0.01, 1e-4)); // 1 mm either side
}

// A hogging peak found first stays the result against a sagging one that is not larger.
TEST_F(BeamLoadList, MaximumMomentKeepsAHoggingPeakFoundFirst) {
  // Cantilever hogging of 12 x 1.5 = 18 at R1; the span sags at most (6-x)(2x-3) = 10.125.
  auto hog = MakeList(6, {PL("12", "-1.5"), UDL("4")});
  EXPECT_THAT(hog->GetSpanMaxBMUnf().LdValue, IsNear(-18, 1e-4));
  EXPECT_THAT(hog->GetSpanMaxBMUnf().LdPos, IsNear(0, 1e-6));
}

TEST_F(BeamLoadList, ShearMaximaOfABeamWithoutCantilevers) {
  auto list = MakeList(6, {UDL("10"), PL("6", "1")});
  const TValPos span = list->GetSpanMaxSF(loSpanOnly);
  EXPECT_THAT(span.LdValue, IsNear(30 + 5, 1e-4));
  for (TLiveOn lo : {loMax, loAll})
    EXPECT_EQ(list->GetSpanMaxSF(lo).LdValue, span.LdValue) << lo;
  EXPECT_EQ(list->GetSpanMaxSF(loCantOnly).LdValue, 0);
  EXPECT_EQ(list->GetSpanMaxSF(loCantOnly).LdPos, 0);
}

TEST_F(BeamLoadList, MidSpanDeflectionSumsAreRoundedOnlyAboveOne) {
  // 5wL^4/384 on L = 2 m is w / 4.8.
  auto small = MakeList(2, {UDL("4.32", duDead), UDL("24.5904", duLive)}, true);
  EXPECT_THAT(small->SpanDefDead(), IsNear(0.9, 1e-5));
  EXPECT_THAT(small->SpanDefLive(), IsNear(5.123, 1e-5));
  auto big = MakeList(2, {UDL("5.9232", duDead), UDL("27.2544", duLive)}, true);
  EXPECT_THAT(big->SpanDefDead(), IsNear(1.23, 1e-6));
  EXPECT_THAT(big->SpanDefLive(), IsNear(5.68, 1e-6));
  EXPECT_THAT(big->SpanDefTotal(), IsNear(6.91, 1e-5));
}

TEST_F(BeamLoadList, LiveSpanLoadNeverLiftsTheCantileverTip) {
  // A live span UDL would lift the tip; only the dead tip load counts.
  auto list = MakeList(6, {UDL("10", duLive), PL("5", "8", duDead)}, true);
  EXPECT_THAT(list->RHCantDefLive(), IsNear(0, 1e-4));
  EXPECT_THAT(list->RHCantDefDead(), IsNear(5 * 8 / 3.0 + 2 * 10 * 6 / 3.0, 1e-3));
  EXPECT_THAT(list->SpanDefLive(), IsNear(5 * 10 * 1296 / 384.0, 1e-2));
}

TEST_F(BeamLoadList, DeflectionColumnDecimalsFollowTheMagnitude) {
  auto thirty = MakeList(2, {UDL("144")}); // 144 / 4.8 = 30
  EXPECT_EQ(thirty->DefDP(), 1);
  EXPECT_EQ(thirty->GetLoad(0)->Txt[9], "30.0");
  auto tiny = MakeList(2, {UDL("0.24")}); // 0.05
  EXPECT_EQ(tiny->DefDP(), 3);
  EXPECT_EQ(tiny->GetLoad(0)->Txt[9], "0.050");
}

TEST_F(BeamLoadList, LengthExpressionsInMillimetres) {
  auto list = MakeList(6, {PL("1", "-1.2"), PL("1", "7")});
  std::string xp = "L/250";
  EXPECT_THAT(list->Span4L(xp), IsNear(24, 1e-4));
  xp = "";
  EXPECT_EQ(list->Span4L(xp), 0);
  xp = "l/180";
  EXPECT_THAT(list->Cant4L(1, xp), IsNear(1200 / 180.0, 1e-3));
  xp = "L/90";
  EXPECT_THAT(list->Cant4L(2, xp), IsNear(1000 / 90.0, 1e-3));
  // A faulty limit counts 0 and is kept as it is, without a dialog: the member's settings check
  // names it and the member is not designed.
  xp = "L/";
  EXPECT_EQ(list->Span4L(xp), 0);
  EXPECT_EQ(xp, "L/");
  xp = "L/0";
  EXPECT_EQ(list->Span4L(xp), 0);
  EXPECT_TRUE(dialogs.corrections.empty());
}

TEST_F(BeamLoadList, PointLoadsFoundWithinHalfAMillimetre) {
  auto list = MakeList(6, {PL("7", "2", duDead), PL("3", "2", duLive)}, true);
  EXPECT_THAT(list->PLDeadAt(2.0004), IsNear(7, 0));
  EXPECT_EQ(list->PLDeadAt(2.0006), 0);
  EXPECT_THAT(list->PLLiveAt(2.0), IsNear(3, 0));
}

TEST_F(BeamLoadList, PointLoadShareOfTheSpanLoading) {
  auto list = MakeList(6, {UDL("5"), PL("10", "2"), PL("20", "8")});
  EXPECT_THAT(list->PLpercent(), IsNear(100 * 10 / 40.0, 1e-4));
}

TEST_F(BeamLoadList, CachesAreResetByARecalculation) {
  auto list = MakeList(6, {UDL("10")});
  EXPECT_THAT(list->GetReactR1(eqNoFactor), IsNear(30, 1e-4));
  list->GetLoad(0)->SetLd1XP("20");
  list->RedoAll();
  EXPECT_THAT(list->GetReactR1(eqNoFactor), IsNear(60, 1e-4));
  list->ResetFields();
  TDurValueArray byDur;
  list->FillReacts(1, byDur);
  EXPECT_THAT(byDur.GetDurVal(duTotal), IsNear(60, 1e-4));
}

TEST_F(BeamLoadList, SwitchingToDeadAndLiveMakesLoadsLive) {
  auto list = MakeList(6, {UDL("10"), PL("5", "2")});
  list->SetDeadLive(true);
  list->RedoAll();
  EXPECT_EQ(list->GetLoadDur(0), duLive);
  EXPECT_EQ(list->GetLoadDur(1), duLive);
  EXPECT_THAT(list->R1UnfEveryLiveLoad(), IsNear(30 + 5 * 4 / 6.0, 1e-4));
}

} // namespace
