// Flitch beams: the bolting stage on its own (BS5268-2 Annex G) and the edge cases of the GD9
// design stages.
#include "TimberBeamTestSupport.h"

using namespace timtest;
using kvtest::IsNear;

namespace {

// Baseline for the bolt tests: long-term K3, a 12 mm bolt and a 10 mm plate. Each test changes a
// few fields, so altering a value here moves the hand-worked figures below, such as 0.88 = 1 -
// 0.01 x 12.
TFlitchBoltInput BoltInput() {
  TFlitchBoltInput in;
  in.d = 12;
  in.Offset = 50;
  in.B = 94;
  in.t = 10;
  in.D = 225;
  in.K3 = 1.0f;
  in.CharDensity = 350;
  in.K9Four = 1.24f;
  in.rS = 0.5f;
  in.R1 = 10;
  in.R2 = 10;
  in.Span = 4;
  return in;
}

// Substring search within single lines: text that runs over two lines is not found, and an
// EXPECT_FALSE on it means that no line holds the text.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos)
      return true;
  return false;
}

TEST(FlitchBolts, DurationPicksCoefficientAndDivisor) {
  // fh0 = (1 - 0.01 d) c rho: 0.88 x 0.057 x 350 = 17.556 short term, 0.88 x 0.038 x 350 = 11.704
  // long term, 0.88 x 0.05 x 350 = 15.4 medium term.
  struct Row {
    float K3, c, gamma, fh0;
  };
  // K3 is matched by value, not by threshold: 1.75 is above the short-term 1.5 yet takes the
  // long-term pair 0.038 and 1350, so a rule such as K3 >= 1.5 would fail the last row.
  for (const Row& r : {Row{1.5f, 0.057f, 1400, 17.556f}, Row{1.0f, 0.038f, 1350, 11.704f},
                       Row{1.25f, 0.05f, 1400, 15.4f}, Row{1.75f, 0.038f, 1350, 11.704f}}) {
    TFlitchBoltInput in = BoltInput();
    in.K3 = r.K3;
    const TFlitchBolts b = FlitchBoltDesign(in);
    EXPECT_THAT(b.c, IsNear(r.c, 1e-7)) << r.K3;
    EXPECT_THAT(b.Gamma, IsNear(r.gamma, 1e-7)) << r.K3;
    EXPECT_THAT(b.fh0, IsNear(r.fh0, 1e-3)) << r.K3;
    // The "=" and ";" enclose the whole number, so a longer figure that merely contains it cannot
    // match.
    EXPECT_TRUE(Has(FlitchBoltLines(in, b), "<n>F<\\>d</>=" + std::to_string(int(r.gamma)) + ";"));
  }
}

TEST(FlitchBolts, SoftwoodAndHardwoodEmbeddingFactorsAndUnknownDensity) {
  TFlitchBoltInput in = BoltInput();
  // The 0.18 is 0.015 d for the 12 mm bolt. Density stays at 350 for both timbers, so the change
  // from 1.35 to 0.9 comes from K9Four alone.
  EXPECT_THAT(FlitchBoltDesign(in).K90, IsNear(1.35f + 0.18f, 1e-6)); // K9 (4) 1.24: softwood
  in.K9Four = 1.06f;
  EXPECT_THAT(FlitchBoltDesign(in).K90, IsNear(0.9f + 0.18f, 1e-6)); // hardwood
  // Zero density means "not given": 310 is used, DensityGiven goes false and the sheet says "taken
  // as" instead of "=".
  in.CharDensity = 0;
  const TFlitchBolts b = FlitchBoltDesign(in);
  EXPECT_FALSE(b.DensityGiven);
  EXPECT_THAT(b.rhoK, IsNear(310, 1e-6));
  EXPECT_TRUE(Has(FlitchBoltLines(in, b), " p<\\>k</> taken as 310kg/m<3>;"));
  in.CharDensity = 350;
  EXPECT_TRUE(Has(FlitchBoltLines(in, FlitchBoltDesign(in)), " p<\\>k</>=350kg/m<3>;"));
}

TEST(FlitchBolts, CountsAndTheirWords) {
  TFlitchBoltInput in = BoltInput();
  // F is taken first so that the reactions can be set as multiples of it, which fixes the bolt
  // ratios whatever the capacity is. This relies on F not depending on rS, R1 or R2.
  const float F = FlitchBoltDesign(in).F;
  // n1 = rS R1 / F: 0.6 gives one bolt, 1.2 two bolts; the span needs ceil(0.6 + 1.2) = 2.
  in.rS = 1;
  in.R1 = 0.6f * F;
  in.R2 = 1.2f * F;
  TFlitchBolts b = FlitchBoltDesign(in);
  EXPECT_EQ(b.Count1, 1);
  EXPECT_EQ(b.Count2, 2);
  // The ratios are added before rounding up: ceil(1.8) = 2, not Count1 + Count2 = 3.
  EXPECT_EQ(b.N, 2);
  auto lines = FlitchBoltLines(in, b);
  EXPECT_TRUE(Has(lines, "= 0.60 i.e. 1 bolt min."));
  EXPECT_TRUE(Has(lines, "= 1.20 i.e. 2 bolts min."));
  EXPECT_TRUE(Has(lines, "a minimum of 2 bolts are also required across the span"));
  // 4 m / 3 > 0.65 m: a pattern at min(2.5 x 225, 600) = 562 mm.
  EXPECT_TRUE(b.Pattern);
  // 2.5 x 225 = 562.5 is cut down to whole millimetres, not rounded up.
  EXPECT_EQ(b.Spacing, 562);
  // 2.5 x 300 = 750 exceeds the cap, so the spacing stops at 600.
  in.D = 300;
  EXPECT_EQ(FlitchBoltDesign(in).Spacing, 600);
  // 1.5 m / 3 = 0.5 m: no pattern.
  in.Span = 1.5f;
  b = FlitchBoltDesign(in);
  EXPECT_FALSE(b.Pattern);
  EXPECT_FALSE(Has(FlitchBoltLines(in, b), "Recommended bolting pattern"));
  // One bolt across the span.
  in.R1 = 0.3f * F;
  // 0.3 + 0.3 = 0.6 rounds up to one bolt, which also switches the sentence to the singular.
  in.R2 = 0.3f * F;
  b = FlitchBoltDesign(in);
  EXPECT_EQ(b.N, 1);
  EXPECT_TRUE(Has(FlitchBoltLines(in, b), "a minimum of 1 bolt is also required"));
}

TEST(FlitchBolts, PlateBearingCanLimitTheCapacity) {
  TFlitchBoltInput in = BoltInput();
  in.t = 1; // G.8 = 12 x 1 x 250/1000 = 3 kN, below G.9
  const TFlitchBolts b = FlitchBoltDesign(in);
  EXPECT_THAT(b.F, IsNear(3.0f, 1e-6));
  // The label lists the equations that did not govern, so G.8 is the one missing from it.
  EXPECT_EQ(b.Label, "bearing capacity of flitch plate; BS5268 eq. G.7,9 & 10 also checked]");
}

// Flitch() builds the beam and then applies the flitch settings, so a test must make its own
// changes to Data after that call and before AutoSelect().
class FlitchDesign : public TimberBeamTest {
protected:
  TFlitchBeam& Flitch(float span, const std::vector<TBeamLoadRec>& loads) {
    TFlitchBeam& b = Beam(span, loads);
    FlitchSettings(b);
    return b;
  }
};

TEST_F(FlitchDesign, SmallBoltDiameterBecomes16AndIsStored) {
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duTotal, "5")});
  // The replacement diameter is written back to Data, and the printed hole size follows it: 16 + 1
  // = 17 mm.
  b.Data->fBoltDiam = 6;
  b.AutoSelect();
  EXPECT_EQ(b.Data->fBoltDiam, 16);
  EXPECT_TRUE(Holds(b.PrintLines, "Use M16 4.6 bolts, centres offset 50 mm from beam centre line: "
                                  "assume 17 mm holes"));
}

TEST_F(FlitchDesign, LoadFactorIsClampedAndGivesTheDeadShare) {
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duTotal, "5")});
  ASSERT_NE(bearings, nullptr);
  // The factor stands for the dead and live mix: 1.4 is all dead, and 1.5 is half and half, as the
  // roof test below uses. A value under 1.4 has no such meaning and is raised to it.
  bearings->factor = 1.3f;
  b.AutoSelect();
  EXPECT_THAT(bearings->factor, IsNear(1.4f, 1e-6)); // raised and stored back
  EXPECT_THAT(b.Flitch.DeadPercent, IsNear(100, 1e-3));
  EXPECT_TRUE(Holds(b.PrintLines, "Loads are assumed to be 100% dead; 0% live"));
}

TEST_F(FlitchDesign, RoofLoadsCreepWithoutLiveShare) {
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duTotal, "5")});
  b.Data->LLClass = llRoof;
  bearings->factor = 1.5f;
  b.AutoSelect();
  // psi2 = 0: c = (Dd + Dl)/(1.6 Dd + Dl) with Dd = Dl: 2/2.6.
  EXPECT_THAT(b.Flitch.psi2, IsNear(0, 1e-9));
  // The general form is c = D/(D + 0.6 (Dd + psi2 Dl)) with D = Dd + Dl. The factor 1.5 makes both
  // parts equal, and psi2 = 0 drops the live term, giving 2/(2 + 0.6) = 0.769.
  EXPECT_THAT(b.Flitch.Creep, IsNear(2.0f / 2.6f, 1e-5));
  EXPECT_TRUE(Holds(b.PrintLines, " = 0.0 (roof)"));
}

TEST_F(FlitchDesign, OakGradesGetTheStainlessBoltNote) {
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duTotal, "5")});
  b.Data->GradeNo = Grade("Oak TH1");
  b.Data->fBoltOffset = 90; // 225/2 - 90 = 22 mm to the timber edge, below 4 x 12
  b.AutoSelect();
  const auto it = std::find(b.PrintLines.begin(), b.PrintLines.end(),
                            "<n>N.B. Stainless steel bolts should be used with oak members");
  ASSERT_NE(it, b.PrintLines.end());
  // Stepping back from the note also fixes the order: timber edge warning, plate edge warning,
  // then the oak note. The plate distance of 10 mm is below 2 x 12 = 24.
  EXPECT_NE(std::prev(it)->find("less than 2D from edge of flitch plate (10mm)"),
            std::string::npos);
  EXPECT_NE(std::prev(it, 2)->find("less than 4D from edge of timber members (22mm)"),
            std::string::npos);
}

TEST_F(FlitchDesign, ThinPlateTakesNoK8A) {
  TFlitchBeam& b = Flitch(3.0f, {Load('U', duTotal, "1")});
  b.Data->fbXP = "1";
  b.Data->fdXP = "100";
  b.AutoSelect();
  // rS is the steel's share of the total EI. Below 0.2 the load-sharing factor K8A drops to 1.0,
  // so the permissible stress here is just 7.5 x K7.
  EXPECT_LT(b.Flitch.rS, 0.2f);
  EXPECT_THAT(b.Flitch.K8A, IsNear(1.0f, 1e-9));
  EXPECT_TRUE(Holds(b.PrintLines, "  K<\\>8A</> = 1.0 (EI<\\>steel </> < 0.2EI<\\>total</>)"));
  EXPECT_THAT(b.Pbc, IsNear(7.5f * b.F.K7, 1e-5));
}

TEST_F(FlitchDesign, QuickRunStopsAfterAFailingSpanBendingCheck) {
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duTotal, "50"), Load('R', duTotal, "1", "4.5", "5")});
  b.AutoSelect(); // full run first, for the sizes and limits
  // Shear and plate bending are absent from the failed modes because the run stopped before
  // reaching them, not because they passed.
  EXPECT_FALSE(b.Recalc(false));
  EXPECT_TRUE(b.FailedModes().Contains(fmBending));
  EXPECT_FALSE(b.FailedModes().Contains(fmShear));
  EXPECT_FALSE(b.FailedModes().Contains(fmFPBending));
  // Only the permissible-stress lines of a beam with a cantilever (and the bearings) were written;
  // the stop leaves the mean E of the load-share stage.
  EXPECT_EQ(b.E(), 10800);
  EXPECT_TRUE(Holds(b.PrintLines, "Permissible bending stress"));
  EXPECT_FALSE(Holds(b.PrintLines, "Applied bending stress"));
  EXPECT_FALSE(Holds(b.PrintLines, "Bolting"));
}

TEST_F(FlitchDesign, PlateStressAbove180FailsThePlate) {
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duTotal, "5")});
  b.Data->fbXP = "3";
  b.Data->fdXP = "100";
  // A loose deflection limit leaves the stress in the small plate as the point under test.
  b.Data->SpanMaxDefXP = "1000";
  b.Data->dXP = "300";
  b.AutoSelect();
  EXPECT_GT(b.fp->fbc, 180);
  EXPECT_TRUE(b.FailedModes().Contains(fmFPBending)) << b.FailMsg(0);
  EXPECT_TRUE(Holds(b.DispLines, "Flitch plate f<\\>bc</> = "));
}

TEST_F(FlitchDesign, LeftCantileverOnlyHasNoSpanWordAndItsOwnSection) {
  // A negative position lies left of the first support, so the load from -1 to 0 forms a 1 m left
  // cantilever.
  TFlitchBeam& b = Flitch(4.0f, {Load('U', duTotal, "2"), Load('R', duTotal, "1", "-1", "0")});
  b.AutoSelect();
  EXPECT_TRUE(Holds(b.DispLines, "Maximum deflection = "));
  EXPECT_FALSE(Holds(b.DispLines, "Maximum span deflection"));
  EXPECT_TRUE(Holds(b.PrintLines, "<h>LH cantilever"));
  EXPECT_TRUE(Holds(b.PrintLines, "Shear and creep deflection have not been checked"));
  // Checks just that a tip deflection was recorded; its sign and size are left open.
  EXPECT_THAT(b.fQALHCantTotDef, testing::Ne(0.0f));
}

} // namespace

namespace {

TEST_F(FlitchDesign, RightCantileverSaysSpanAndReportsItsTip) {
  // The load from 4 to 5 runs past the 4 m span and forms a 1 m right cantilever. Unlike the
  // left-hand case, the deflection line then says "span".
  TFlitchBeam& b = Flitch(4.0f, {Load('U', duTotal, "2"), Load('R', duTotal, "1", "4", "5")});
  b.AutoSelect();
  EXPECT_TRUE(Holds(b.DispLines, "Maximum span deflection = "));
  EXPECT_TRUE(Holds(b.DispLines, "<e> Deflection = "));
  EXPECT_TRUE(Holds(b.PrintLines, "<h>RH cantilever"));
  // Permissible stresses once, ahead of the span and the cantilever.
  EXPECT_TRUE(Holds(b.PrintLines, "Permissible shear stress, <*>t<-><\\>adm</> =  "));
  EXPECT_THAT(b.fQARHCantTotDef, testing::Ne(0.0f));
  EXPECT_EQ(b.Data->CantR2MaxDefXP, "0.006L");
  // 0.006 x 1000 mm = 6 mm, taken on the cantilever's length and not on the span.
  EXPECT_THAT(b.RHCantDefLimit, IsNear(6, 1e-4));
}

TEST_F(FlitchDesign, DeadAndLiveLoadsGiveTheCreepParts) {
  PrjInfo.LoadEntry = leDeadLive;
  TFlitchBeam& b = Flitch(4.5f, {Load('U', duDead, "3"), Load('U', duLive, "2")});
  b.Data->LLClass = llStorage;
  b.AutoSelect();
  // Dd = 5 x 3 x 4.5^4/384 = 16.018, Dl = 10.679 kNm3; psi2 0.8:
  // c = 26.697/(26.697 + (16.018 + 0.8 x 10.679) x 0.6) = 0.644; to the printed 2 decimals.
  EXPECT_THAT(b.Flitch.Dd, IsNear(16.02f, 0.005));
  EXPECT_THAT(b.Flitch.Dl, IsNear(10.68f, 0.005));
  // With psi2 = 0 the same loads would give 26.697/(26.697 + 9.611) = 0.735, so the tolerance is
  // tight enough to show that the storage share is applied.
  EXPECT_THAT(b.Flitch.Creep, IsNear(0.644f, 0.005));
  EXPECT_TRUE(Holds(b.PrintLines, "Defl<\\>dead</> = 16.02  Defl<\\>live</> = 10.68"));
  // Dead and live loads are entered separately here, so no assumed split may be printed.
  EXPECT_FALSE(Holds(b.PrintLines, "Loads are assumed to be"));
}

} // namespace
