// Column loads: evaluation and factoring, moments from face offsets, totals, moment share,
// effective lengths, additional moments, sorting, placeholders, references and the load table.
#include "columns/ColumnLoads.h"

#include "foundation/Settings.h"
#include "projects/ItemTypes.h"
#include "support/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class ColumnLoadsTest : public ::testing::Test {
protected:
  void SetUp() override {
    PrjInfo.Reset();
    list.OwnerId = 9;
  }
  void TearDown() override { PrjInfo.Reset(); }
  TBaseColLoad* Add(char at, const std::string& xp, TLoadDur dur = duTotal,
                    const std::string& offset = "") {
    TBaseColLoad* l = list.AddLoad();
    l->SetslData({at, dur, "load", xp, offset});
    return l;
  }
  kvtest::ScriptedDialogs dialogs;
  TColLoadList list;
};

TEST_F(ColumnLoadsTest, LoadsAreFactoredByDuration) {
  struct Row {
    TLoadDur dur;
    float factored; // 10 kN x 1.4 for dead and total, x 1.6 for live
  };
  for (Row r : {Row{duTotal, 14.0f}, Row{duDead, 14.0f}, Row{duLive, 16.0f}}) {
    TColLoadList one;
    TBaseColLoad* l = one.AddLoad();
    l->SetslData({'A', r.dur, "x", "10", ""});
    EXPECT_FLOAT_EQ(l->LoadkN(eqNoFactor), 10.0f);
    EXPECT_FLOAT_EQ(l->LoadkN(eqFactored), r.factored);
    EXPECT_TRUE(std::isnan(l->LoadkN(eqNoFactorAllLoads)));
  }
}

TEST_F(ColumnLoadsTest, PositionIsNormalisedAndUnknownPositionsCarryNothing) {
  TBaseColLoad* lower = Add('a', "5");
  TBaseColLoad* five = Add('5', "7");
  TBaseColLoad* empty = Add('A', "");
  EXPECT_FLOAT_EQ(lower->LoadkN(eqNoFactor), 5.0f);
  EXPECT_EQ(lower->ActsAt(), 'A');
  EXPECT_FLOAT_EQ(five->LoadkN(eqNoFactor), 0.0f);
  EXPECT_EQ(five->ActsAt(), '-');
  EXPECT_EQ(five->LoadXP(), "");
  EXPECT_FLOAT_EQ(empty->LoadkN(eqNoFactor), 0.0f);
  EXPECT_EQ(empty->ActsAt(), '-');
  EXPECT_FLOAT_EQ(list.TotLoad(eqNoFactor), 5.0f);
}

TEST_F(ColumnLoadsTest, FaceLoadsGiveSignedMomentsAboutTheirAxis) {
  list.OffDim12 = 100;
  list.OffDim3 = 50;
  list.OffDim4 = 40;
  // 5 kN at 100 mm from face 2, the face 100 mm from the axis: -5 x 0.2 = -1.0 kNm.
  TBaseColLoad* two = Add('2', "5", duTotal, "100");
  EXPECT_FLOAT_EQ(two->MomMaj(eqNoFactor), -1.0f);
  EXPECT_FLOAT_EQ(two->MomMaj(eqFactored), -1.4f);
  EXPECT_FLOAT_EQ(two->MomMin(eqNoFactor), 0.0f);
  TBaseColLoad* one = Add('1', "5", duTotal, "100");
  EXPECT_FLOAT_EQ(one->MomMaj(eqNoFactor), 1.0f);
  EXPECT_FLOAT_EQ(list.TotMomentMaj(eqNoFactor), 0.0f);
  // Minor axis: 10 kN live at 10 mm from face 3 (50 mm) = +0.6, from face 4 (40 mm) = -0.5.
  Add('3', "10", duLive, "10");
  Add('4', "10", duLive, "10");
  EXPECT_FLOAT_EQ(list.TotMomentMin(eqNoFactor), 0.1f);
  EXPECT_NEAR(list.TotMomentMin(eqFactored), 0.16f, 1e-5);
  EXPECT_TRUE(list.ReactLoads());
  EXPECT_THROW(list.ReactLA(5, 0), std::logic_error);
}

TEST_F(ColumnLoadsTest, OffsetTextsFollowThePosition) {
  TBaseColLoad* axial = Add('A', "5", duTotal, "30");
  TBaseColLoad* face = Add('1', "5", duTotal, "");
  EXPECT_FLOAT_EQ(axial->Offset(), 0.0f);
  EXPECT_EQ(axial->OffsetXP(), "");
  EXPECT_FLOAT_EQ(face->Offset(), 0.0f);
  EXPECT_EQ(face->OffsetXP(), "0");
}

TEST_F(ColumnLoadsTest, TotalsSplitDeadAndLiveAndFollowTextChanges) {
  PrjInfo.LoadEntry = leDeadLive;
  Add('A', "20", duDead);
  TBaseColLoad* live = Add('1', "10", duLive, "0");
  Add('-', "99", duDead);
  EXPECT_FLOAT_EQ(list.TotDead(eqNoFactor), 20.0f);
  EXPECT_FLOAT_EQ(list.TotLive(eqNoFactor), 10.0f);
  EXPECT_FLOAT_EQ(list.TotLoad(eqFactored), 20 * 1.4f + 10 * 1.6f);
  live->SetLoadXP("15");
  EXPECT_FLOAT_EQ(list.TotLoad(eqNoFactor), 35.0f);
  EXPECT_FLOAT_EQ(list.DesTotLoad(), 35.0f);
}

TEST_F(ColumnLoadsTest, MomentShareFromTheLengthAbove) {
  struct Row {
    float above, below;
    bool extends;
    float prop;
    std::string line;
  };
  const Row rows[] = {
      // 2/(3+2) = 0.4: inside 0.4..0.6, half the moment.
      {2.0f, 3.0f, true, 0.5f, "Ratio of column lengths above/below <= 1.5:1"},
      // 3/(2+3) = 0.6: the other end of the range is inside too.
      {3.0f, 2.0f, true, 0.5f, "Ratio of column lengths above/below <= 1.5:1"},
      // 1/(3+1) = 0.25.
      {1.0f, 3.0f, true, 0.25f,
       "This section carries 1.00/(3.00+1.00)  = 0.25 of applied moment  <r>[§34.b.2]"},
      // 5.005/(2.0+5.005) = 0.71449: used rounded up, never smaller than it is.
      {5.005f, 2.0f, true, 0.715f,
       "This section carries 5.01/(2.00+5.01)  = 0.715 of applied moment  <r>[§34.b.2]"},
      // 1.1/(3.3+1.1) = 0.25 exactly: the binary images of the lengths do not push it to 0.251.
      {1.1f, 3.3f, true, 0.25f,
       "This section carries 1.10/(3.30+1.10)  = 0.25 of applied moment  <r>[§34.b.2]"},
      // No length above: the flag is cleared and the column carries it all.
      {0.0f, 3.0f, false, 1.0f, ""},
  };
  for (const Row& r : rows) {
    TColLoadList l;
    l.Lengthm = r.below;
    l.LenAbove = r.above;
    l.ExtendsAbove = true;
    l.MarkAllChanged();
    EXPECT_FLOAT_EQ(l.MomProp(), r.prop) << r.above;
    EXPECT_EQ(l.ExtendsAbove, r.extends);
    EXPECT_TRUE(l.MomPropLine().starts_with(r.line)) << l.MomPropLine();
  }
}

TEST_F(ColumnLoadsTest, EffectiveLengthsOfTheMemberLength) {
  list.Lengthm = 4.5f;
  EXPECT_EQ(list.EffLenXPMajor(), "1.0L");
  EXPECT_FLOAT_EQ(list.EffLenMajormm(), 4500.0f);
  EXPECT_FLOAT_EQ(list.EffLenMajorm(), 4.5f);
  list.SetEffLenXPMinor("l/2");
  EXPECT_EQ(list.EffLenXPMinor(), "L/2");
  EXPECT_FLOAT_EQ(list.EffLenMinormm(), 2250.0f);
  list.SetEffLenXPMinor("0.85L");
  EXPECT_FLOAT_EQ(list.EffLenMinormm(), 0.85f * 4500.0f);

  struct Row {
    const char* typed;
    const char* stored;
  };
  for (Row r : {Row{"3", "3.0 m"}, Row{"3.5", "3.5 m"}, Row{"0", "0"}}) {
    list.SetEffLenXPMajor(r.typed);
    EXPECT_EQ(list.EffLenXPMajor(), r.stored);
  }
}

TEST_F(ColumnLoadsTest, AdditionalMomentsInTermsOfTheDesignLoad) {
  Add('A', "200");
  list.AddMxxXP = "W*0.05";
  list.AddMyyXP = "2.5";
  list.MarkAllChanged();
  // 200 kN x 0.05 = 10 kNm; the stored text keeps its W.
  EXPECT_FLOAT_EQ(list.AddMomentMaj(), 10.0f);
  EXPECT_EQ(list.AddMxxXP, "W*0.05");
  EXPECT_FLOAT_EQ(list.DesTotMomentMaj(), 10.0f);
  EXPECT_FLOAT_EQ(list.DesTotMomentMin(), 2.5f);
  EXPECT_FLOAT_EQ(list.NetMomentMaj(), 10.0f);
  EXPECT_TRUE(list.HasMoments());
}

TEST_F(ColumnLoadsTest, AdditionalMomentOfADesignLoadAboveAThousandKilonewtons) {
  // 1250 kN x 0.02 = 25 kNm, without asking the engineer to correct "1,250*0.02".
  Add('A', "1250");
  list.AddMxxXP = "W*0.02";
  list.MarkAllChanged();
  EXPECT_FLOAT_EQ(list.AddMomentMaj(), 25.0f);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST_F(ColumnLoadsTest, SortRemovesEmptyRowsAndKeepsOrderWithinAPosition) {
  Add('2', "1", duTotal, "0")->SetLdName("two");
  Add('A', "2")->SetLdName("axial a");
  Add('1', "3", duTotal, "0")->SetLdName("one");
  Add('A', "4")->SetLdName("axial b");
  Add('A', "0");
  Add('-', "5");
  list.SortLoads();
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Load(0)->LdName(), "axial a");
  EXPECT_EQ(list.Load(1)->LdName(), "axial b");
  EXPECT_EQ(list.Load(2)->LdName(), "one");
  EXPECT_EQ(list.Load(3)->LdName(), "two");
}

TEST_F(ColumnLoadsTest, SortPutsEveryPositionInItsPlaceAndKeepsTheOrderWithinIt) {
  // A position outside "A1234YZ" comes first; a list in order stays as it is when sorted again.
  const std::pair<char, const char*> rows[] = {
      {'Z', "z1"},   {'4', "four1"}, {'A', "a1"},     {'Y', "y1"}, {'X', "x1"}, {'2', "two1"},
      {'1', "one1"}, {'A', "a2"},    {'3', "three1"}, {'Z', "z2"}, {'X', "x2"}, {'1', "one2"}};
  for (const auto& [at, name] : rows)
    Add(at, "1")->SetLdName(name);
  const std::vector<std::string> expected = {"x1",   "x2",     "a1",    "a2", "one1", "one2",
                                             "two1", "three1", "four1", "y1", "z1",   "z2"};
  for (int pass = 0; pass < 2; ++pass) {
    list.SortLoads();
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
      names.push_back(list.Load(i)->LdName());
    EXPECT_EQ(names, expected) << "pass " << pass;
  }
}

TEST_F(ColumnLoadsTest, OnlyPlaceholderRowsAreRemovedNotLoadsThatAreMomentarilyZero) {
  // A reference whose source answers 0 just now, and an expression that works out to 0, are the
  // engineer's loads; only rows that hold no load at all go.
  Add('A', "0.00");
  Add('A', "0");
  Add('A', "");
  Add('-', "12");
  Add('A', "5-5");
  TBaseColLoad* bf = Add('A', "#3R1");
  EXPECT_FALSE(bf->IsPlaceholder());
  // A position no load acts at (from a file) holds no load either; a lower-case one does.
  Add('Y', "7");
  Add('q', "9");
  Add('a', "3");
  list.RemovePlaceholderLoads();
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Load(0)->LoadXP(), "5-5");
  EXPECT_EQ(list.Load(1)->LoadXP(), "#3R1");
  EXPECT_EQ(list.Load(2)->LoadXP(), "3");
  EXPECT_EQ(list.Load(2)->ActsAt(), 'A');
}

TEST_F(ColumnLoadsTest, RenumberAndUsesIdMatchTheWholeItemNumber) {
  Add('A', "#3R1D");
  Add('A', "#13R1");
  list.OwnerId = 20;
  EXPECT_TRUE(list.UsesId(3));
  EXPECT_TRUE(list.UsesId(13));
  EXPECT_FALSE(list.UsesId(1));
  EXPECT_FALSE(list.Renumber(3, 3));
  EXPECT_TRUE(list.Renumber(3, 5));
  EXPECT_EQ(list.Load(0)->LoadXP(), "#5R1D");
  EXPECT_EQ(list.Load(1)->LoadXP(), "#13R1");
  EXPECT_TRUE(list.Renumber(20, 21));
  EXPECT_EQ(list.OwnerId, 21);
}

TEST_F(ColumnLoadsTest, ReferenceToTheColumnItselfOrALaterItemIsMissingData) {
  // Answering it would ask the column for its own total while it is working it out. The load is
  // not known: it counts nothing, its fault keeps the member undesigned, and its text is kept.
  TBaseColLoad* self = Add('A', "#9R1");
  TBaseColLoad* later = Add('A', "#12R2");
  EXPECT_FLOAT_EQ(self->LoadkN(eqNoFactor), 0);
  EXPECT_EQ(self->LoadXP(), "#9R1");
  EXPECT_THAT(self->ReferenceFault(), ::testing::HasSubstr("the reaction #9R1 cannot be found"));
  EXPECT_THAT(later->ReferenceFault(), ::testing::HasSubstr("the reaction #12R2 cannot be found"));
  EXPECT_EQ(later->LoadXP(), "#12R2");
  // A text an earlier program marked "?" is not known either.
  EXPECT_THAT(Add('A', "? #3R1")->ReferenceFault(), ::testing::HasSubstr("cannot be found"));
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(ColumnLoadsTest, FillReactsAddsEachAppliedLoadToItsDuration) {
  PrjInfo.LoadEntry = leDeadLive;
  Add('A', "20", duDead);
  Add('2', "10", duLive, "0");
  Add('-', "7", duDead);
  TDurValueArray a;
  a.SetDurVal(duDead, 1);
  list.FillReacts(2, a);
  EXPECT_FLOAT_EQ(a.GetDurVal(duDead), 21.0f);
  EXPECT_FLOAT_EQ(a.GetDurVal(duLive), 10.0f);
}

TEST_F(ColumnLoadsTest, AssignCopiesInputsNotOffsets) {
  Add('1', "12", duTotal, "50")->SetLdName("beam");
  list.Location = "Grid C4";
  list.Lengthm = 3.2f;
  list.SetEffLenXPMinor("0.7L");
  list.ExtendsAbove = true;
  list.LenAbove = 2.8f;
  list.AddMomDesc = "eccentric";
  list.AddMxxXP = "W*0.1";
  list.OffDim12 = 80;
  TColLoadList copy;
  copy.AddLoad();
  copy.AddLoad();
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Load(0)->slData(), list.Load(0)->slData());
  EXPECT_EQ(copy.OwnerId, 9);
  EXPECT_EQ(copy.Location, "Grid C4");
  EXPECT_FLOAT_EQ(copy.Lengthm, 3.2f);
  EXPECT_EQ(copy.EffLenXPMinor(), "0.7L");
  EXPECT_TRUE(copy.ExtendsAbove);
  EXPECT_FLOAT_EQ(copy.LenAbove, 2.8f);
  EXPECT_EQ(copy.AddMomDesc, "eccentric");
  EXPECT_EQ(copy.AddMxxXP, "W*0.1");
  EXPECT_FLOAT_EQ(copy.OffDim12, 0.0f);
}

TEST_F(ColumnLoadsTest, EmptyListWritesNoLoadsEntered) {
  TStrings lines;
  list.AddLoadLines(lines);
  EXPECT_EQ(lines, (TStrings{"", "<e>No loads entered"}));
}

TEST_F(ColumnLoadsTest, LoadTableOfAxialAndFaceLoads) {
  list.OffDim12 = 100;
  Add('A', "150")->SetLdName("Roof");
  Add('1', "50", duTotal, "100")->SetLdName("Beam B1");
  TStrings lines;
  list.AddLoadLines(lines);
  // Load decimals from 200/2 = 100 (not above 100): 1; moment decimals from (10 + 0)/2 = 5: 2.
  // Widths 3,3,7,5+,7,... : W3 = "Beam B1" 7, W4 = "150.0" 6 (minimum), W7 = 7, W8 = 7, W10 = 7,
  // W11 = 1; S = 3+3+7+6+7+7+7+1 = 41, gap = (90-41)/7 = 7 -> 5.
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], "!1002,1006,10,-33,-33,-33,-45,-57,-57,-69,-75,-95");
  EXPECT_EQ(lines[1], "<½>");
  EXPECT_EQ(lines[2], "<!>Pos<!>Dur<!>Load<!>kN <!><!><!>Offset<!><\\>xx</>M<!><!><\\>yy</>M");
  EXPECT_EQ(lines[4], "<!>A<!>T<!>Roof<!>150.0<!><!><!><!><!><!><!><!>");
  EXPECT_EQ(lines[5], "<!>1<!>T<!>Beam B1<!>50.0<!><!><!>100<!>10.00<!><!>0.00<!><!>");
  EXPECT_EQ(lines[6], "!10,-33,-33,-33,-45,-57,-57,-69,-75,-95");
  EXPECT_EQ(lines[8],
            "<-><!><e>Total load<!><e><O>200.0<o><!><!><!><!><O>10.00<o><!><!><O>0.00<o>");
  EXPECT_EQ(lines.back(),
            "<n><c>Load offsets are measured in mm. from faces of member; moments in kNm");
}

} // namespace
