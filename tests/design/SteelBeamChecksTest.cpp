// BS449 checks of a steel beam section: the edge cases of the bending, shear, web, deflection and
// combined rules, and the settings a check rewrites.
#include "SteelBeamTestSupport.h"

using namespace stltest;
using kvtest::IsNear;

namespace {

class SteelBeamChecks : public SteelBeamTest {
protected:
  // A restrained 305x165x40 UB in S275 over 6 m: pbc 180, moment capacity 100.8 kNm.
  void Restrained305(const std::string& udl) {
    Beam(6, {Load('U', duTotal, udl)});
    beam->Data->SpanEffLXP = "0";
    beam->Data->SpanMaxDefXP = "L/100";
  }
};

TEST_F(SteelBeamChecks, PlainNumberEffectiveLengthsGainTheirUnit) {
  struct Case {
    const char* typed;
    const char* stored;
    bool printsLength;
  };
  for (const Case c :
       {Case{"3", "3.0 m.", true}, Case{"2.5", "2.5 m.", true}, Case{"0", "0", false},
        Case{"1.0L", "1.0L", false}, Case{"0.85L", "0.85L", true}}) {
    Beam(6, {Load('U', duTotal, "10")});
    beam->Data->SpanEffLXP = c.typed;
    CheckSection("305x165x40 UB", S275);
    EXPECT_EQ(beam->Data->SpanEffLXP, c.stored);
    EXPECT_EQ(Holds(beam->PrintLines, "Effective length, L<\\>e</> = " + std::string(c.stored)),
              c.printsLength)
        << c.typed;
    EXPECT_EQ(Holds(beam->PrintLines, "Beam is fully restrained"), std::string(c.typed) == "0");
  }
  EXPECT_TRUE(dialogs.tasks.empty() && dialogs.messages.empty());
}

TEST_F(SteelBeamChecks, EffectiveLengthOfThreeMetresReadsThreeMetres) {
  Beam(6, {Load('U', duTotal, "10")});
  beam->Data->SpanEffLXP = "3";
  CheckSection("305x165x40 UB", S275);
  // L/ry = 300/3.86 = 77.7, D/T = 29.7.
  EXPECT_TRUE(Holds(beam->PrintLines, "= 3.00m.   L<\\>E</>/r<\\>y</> = 3.00 x 100/3.86 = 78"))
      << Joined(beam->PrintLines);
}

TEST_F(SteelBeamChecks, SlendernessLimitIs300Inclusive) {
  // A section whose ry is exact in binary, so that L/ry can be exactly 300.
  const TBaseStlSection* sec = nullptr;
  for (int i = 0; i < SteelSectionCount() && sec == nullptr; ++i) {
    const TBaseStlSection* s = SteelSectionAt(i);
    if (s->IsIBeam() && s->RadMinor * 4 == std::floor(s->RadMinor * 4))
      sec = s;
  }
  ASSERT_NE(sec, nullptr);
  const double le = 3 * static_cast<double>(sec->RadMinor); // m, L/ry = 300
  for (const auto& [text, fails] : {std::pair{FloatStrFixed(le, 3, false), false},
                                    std::pair{FloatStrFixed(le + 0.003, 3, false), true}}) {
    Beam(12, {Load('U', duTotal, "0.1")});
    beam->Data->SpanEffLXP = text;
    CheckSection(sec->Name(), S275);
    EXPECT_EQ(beam->FailedModes().Contains(fmSlenderness), fails) << text;
  }
}

TEST_F(SteelBeamChecks, ThickFlangeCapsTheTableValueInS275Only) {
  const TBaseStlSection* thick = nullptr;
  for (int i = 0; i < SteelSectionCount() && thick == nullptr; ++i) {
    const TBaseStlSection* s = SteelSectionAt(i);
    if (s->IsIBeam() && s->FlangeT > 40 && s->FlangeT <= 63)
      thick = s;
  }
  ASSERT_NE(thick, nullptr);
  Restrained305("10");
  CheckSection(thick->Name(), S275);
  EXPECT_FLOAT_EQ(beam->Spanpbc, 165);
  EXPECT_TRUE(beam->Table2pbc);
  EXPECT_EQ(beam->TableName(), "Table 2");
  CheckSection(thick->Name(), S355);
  EXPECT_FLOAT_EQ(beam->Spanpbc, 230);
  EXPECT_FALSE(beam->Table2pbc);
  EXPECT_EQ(beam->TableName(), "Table 3b");
  beam->Data->Table = Table4;
  EXPECT_EQ(beam->TableName(), "Table 4b");
}

TEST_F(SteelBeamChecks, FlagLevelComparesTheTruncatedPercentage) {
  struct Case {
    double ratio;
    int flagIf;
    bool flagged, fails;
  };
  // UDL w gives M = 4.5w on 6 m; the capacity is 100.8 kNm.
  for (const Case c : {Case{0.995, 99, false, false}, Case{1.005, 99, false, true},
                       Case{0.95, 90, true, false}, Case{0.95, 0, false, false}}) {
    Restrained305(FloatStrFixed(100.8 * c.ratio / 4.5, 6, false));
    beam->Data->FlagIf = c.flagIf;
    CheckSection("305x165x40 UB", S275);
    EXPECT_EQ(beam->FlaggedModes().Contains(fmBending), c.flagged) << c.ratio;
    EXPECT_EQ(beam->FailedModes().Contains(fmBending), c.fails) << c.ratio;
  }
}

TEST_F(SteelBeamChecks, NearlyEqualReactionsGetOneWebCheck) {
  Restrained305("10");
  window.r1 = 10.004f;
  window.r2 = 10.012f;
  CheckSection("305x165x40 UB", S275);
  EXPECT_TRUE(Holds(beam->PrintLines, "Check unstiffened web capacity with load of 10.00 kN"));
  window.r2 = 10.020f;
  CheckSection("305x165x40 UB", S275);
  EXPECT_TRUE(Holds(beam->PrintLines, "capacities with loads of 10.00 kN and 10.02 kN"))
      << Joined(beam->PrintLines);
  // Bearing C1 = 210 x 6.0/1000 x (10.2 + 8.9)/0.5774 = 41.680 kN; C2 = 1.26 kN/mm.
  EXPECT_THAT(beam->fQABearC1, IsNear(41.680, 0.001));
  EXPECT_THAT(beam->fQABearC2, IsNear(1.26, 1e-6));
}

TEST_F(SteelBeamChecks, DeadAndLiveProjectChecksOnlyTheLiveDeflection) {
  PrjInfo.LoadEntry = leDeadLive;
  Beam(6, {Load('U', duDead, "5"), Load('U', duLive, "5")});
  beam->Data->SpanEffLXP = "0";
  beam->Data->SpanMaxDefXP = "l/360";
  CheckSection("305x165x40 UB", S275);
  EXPECT_EQ(beam->Data->SpanMaxDefXP, "L/360");
  std::string live, total;
  for (const auto& l : beam->DispLines) {
    if (l.rfind("Live load deflection", 0) == 0)
      live = l;
    if (l.rfind("Total deflection", 0) == 0)
      total = l;
  }
  // 5wL4/384EI: live 5 x 5 x 1296/(384 x 17425) = 4.84 mm, total 9.69 mm. The live deflection
  // is held to L/360 = 6000/360 = 16.7 mm and says so; the total is reported for information and
  // says that too, so no line shows a verdict without what it was checked against.
  EXPECT_EQ(live, "Live load deflection = 4.8 mm (L/1239)  <= L/360 = 16.7 mm OK");
  EXPECT_EQ(
      total,
      "Total deflection = 9.7 mm (L/620)  <n>(for information: the limit applies to live load)");
  EXPECT_THAT(beam->fQASpanDefTotal, IsNear(9.684, 0.002));
}

TEST_F(SteelBeamChecks, CorrectedDeflectionLimitBecomesLOver360) {
  Restrained305("10");
  beam->Data->SpanMaxDefXP = "L/";
  dialogs.AnswerCorrection("6000/250");
  CheckSection("305x165x40 UB", S275);
  EXPECT_EQ(beam->Data->SpanMaxDefXP, "L/360");
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Error: Item 1");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "Invalid deflection limit expression L/ has been changed to L/360 - correct as "
            "necessary");
}

TEST_F(SteelBeamChecks, CorrectedEffectiveLengthIsStoredBack) {
  Restrained305("10");
  beam->Data->SpanEffLXP = "0.5L+";
  dialogs.AnswerCorrection("0.5L");
  CheckSection("305x165x40 UB", S275);
  // The engineer is shown the text as typed, and the correction is kept as given.
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(dialogs.corrections[0].Expr, "0.5L+");
  EXPECT_EQ(beam->Data->SpanEffLXP, "0.5L");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].Msg, "Please check/correct steel effective length");
}

TEST_F(SteelBeamChecks, CantileverOnlyMemberHasNoWebCheck) {
  Beam(0, {Load('P', duTotal, "10", "2")});
  ASSERT_TRUE(list->IsCantOnly());
  beam->Data->CantR1EffLXP = "0";
  CheckSection("305x165x40 UB", S275);
  EXPECT_FALSE(Holds(beam->PrintLines, "Beam web"));
  EXPECT_FALSE(Holds(beam->PrintLines, "Web buckling"));
  // Root moment 10 x 2 = 20 kNm: fbc = 20e3/560 = 35.71; root shear 10 kN.
  EXPECT_THAT(beam->RHCantfbc, IsNear(35.714, 0.001));
  EXPECT_THAT(beam->fQAfs, IsNear(10000 / (6.0 * 303.4), 0.001));
  EXPECT_EQ(beam->fQA14cRatio.substr(beam->fQA14cRatio.size() - 7), "at 0.00");
}

TEST_F(SteelBeamChecks, CombinedRatioIsSearchedAlongTheSpan) {
  // Mid-span of a UDL: (67.5/100.8)^2 + 0 = 0.448 at 3.00 m.
  Restrained305("15");
  CheckSection("305x165x40 UB", S275);
  EXPECT_EQ(beam->fQA14cRatio, "0.448 at 3.00");
  EXPECT_FALSE(beam->FailedModes().Contains(fmBendShear));
}

TEST_F(SteelBeamChecks, MultiSectionNoteComesAndGoesWithTheSecondSection) {
  Restrained305("10");
  CheckSection("305x165x40 UB", S275, 2);
  ASSERT_EQ(beam->Data->Notes.size(), 1u);
  EXPECT_FALSE(beam->Data->AutoAddMultiSecNote);
  EXPECT_TRUE(Holds(beam->PrintLines, "Sections to be bolted together"));
  CheckSection("305x165x40 UB", S275, 1);
  EXPECT_TRUE(beam->Data->Notes.empty());
  EXPECT_TRUE(beam->Data->AutoAddMultiSecNote);
}

TEST_F(SteelBeamChecks, DesignRunMakesTheSettingsTheDefault) {
  Restrained305("10");
  beam->Data->SpanMaxDefXP = "L/250";
  CheckSection("305x165x40 UB", S275);
  EXPECT_EQ(DefaultBeamSteelData().SpanMaxDefXP, "L/250");
  EXPECT_EQ(DefaultBeamSteelData().StlGrade, S275);
}

TEST_F(SteelBeamChecks, OwnWeightIsFedBackIntoTheLoads) {
  Beam(6, {Load('U', duTotal, "10")}, true);
  beam->Data->SpanEffLXP = "0";
  CheckSection("305x165x40 UB", S275);
  // 40.3 kg/m x 9.81/1000 = 0.395 kN/m, rounded up to 0.40.
  TCustomBeamLoad* ow = list->OWLoad(false);
  ASSERT_NE(ow, nullptr);
  EXPECT_THAT(ow->Ld1Val(), IsNear(0.40, 1e-6));
  EXPECT_THAT(beam->Spanfbc, IsNear(10.4 * 4.5 * 1000 / 560, 0.01));
}

// A rolled section deeper than BS449 Tables 3 and 4 reach: 600 deep with 10 mm flanges, D/T 60.
class DeepSectionTest : public SteelBeamTest {
protected:
  static void SetUpTestSuite() {
    FreeSteelSections();
    std::string file = kvtest::TestDataPath("design/deep_sections.dta").string();
    LoadSteelDataFile(file);
  }
  void SetUp() override {
    ASSERT_EQ(SteelSectionCount(), 4);
    Prepare();
  }
};

TEST_F(DeepSectionTest, CheckOfASectionBeyondTheTablesIsOutsideTheProgramsLimits) {
  // 6 m, UDL 10 kN/m, restrained: M = 45 kNm. Tables 3a/3b have no column for D/T 60, so there is
  // no pbc to compare with: the check says so instead of failing in bending against pbc = 0.
  Beam(6, {Load('U', duTotal, "10")});
  beam->Data->SpanEffLXP = "0";
  CheckSection("600x100x35 UB", S275);
  EXPECT_TRUE(beam->MemberFails());
  EXPECT_TRUE(beam->FailedModes().Contains(fmCannotHandle));
  EXPECT_FALSE(beam->FailedModes().Contains(fmBending));
  EXPECT_TRUE(Holds(beam->PrintLines, "D/T = 60.0 is beyond BS449 Tables 3 and 4 (D/T below 55): "
                                      "section outside program limits <e>FAIL<->"))
      << Joined(beam->PrintLines);
  EXPECT_TRUE(Holds(beam->DispLines, "outside program limits")) << Joined(beam->DispLines);
  EXPECT_FALSE(Holds(beam->PrintLines, "p<\\>bc</> = 0.00")) << Joined(beam->PrintLines);
  EXPECT_TRUE(Holds(beam->PrintLines, "outside program limits")) << Joined(beam->PrintLines);
}

TEST_F(DeepSectionTest, SelectionSkipsSectionsBeyondTheTables) {
  // Zreq = 45e3/180 = 250 cm3 in S275: the deep section (Z 667, 35 kg/m) is the lightest with
  // enough modulus, but cannot be checked; 305x165x40 UB (Z 560) is restrained, fbc = 45e3/560 =
  // 80.4 <= 180, and is chosen.
  Beam(6, {Load('U', duTotal, "10")});
  beam->Data->SpanEffLXP = "0";
  beam->Data->StlGrade = S275;
  beam->Data->UseWhat = "B";
  beam->AutoSelect();
  ASSERT_NE(beam->CurrentSection(), nullptr);
  EXPECT_EQ(beam->CurrentSection()->Name(), "305x165x40 UB");
  EXPECT_TRUE(beam->MemberOK()) << beam->FailMsg(0);
  // With only 100 mm wide sections allowed nothing passes: the member ends on the widest allowed
  // section that can be checked, never on the one beyond the tables.
  beam->Data->MaxW = 100;
  beam->AutoSelect();
  ASSERT_NE(beam->CurrentSection(), nullptr);
  EXPECT_EQ(beam->CurrentSection()->Name(), "127x76x13 UB");
}

} // namespace
