// Steel beam design settings, their default, and the member's names, caption and renumbering.
#include "SteelBeamTestSupport.h"
#include "design/MemberBearings.h"

using namespace stltest;

namespace {

class SteelBeamSettings : public SteelBeamTest {};

// Multi holds the section count less one: 2 stores 1 and 3 stores 2. The out-of-range 0 and 4 come
// after a valid 2, so the unchanged 1 shows that they are ignored and not clamped, which would
// have given 0 or 2.
TEST_F(SteelBeamSettings, NoOfSecsAcceptsOneToThreeOnly) {
  TBeamSteelData d;
  d.SetNoOfSecs(2);
  EXPECT_EQ(d.Multi, 1);
  d.SetNoOfSecs(0);
  EXPECT_EQ(d.Multi, 1);
  d.SetNoOfSecs(4);
  EXPECT_EQ(d.Multi, 1);
  d.SetNoOfSecs(3);
  EXPECT_EQ(d.Multi, 2);
}

TEST_F(SteelBeamSettings, NewBeamStartsFromLastDesignedButOnTheDefaultSection) {
  Beam(6, {Load('U', duTotal, "10")});
  beam->Data->SpanMaxDefXP = "L/200";
  // The design run inside CheckSection hands the member's settings on to later beams, so
  // SpanMaxDefXP has to be set before it. The section itself is not handed on: the new data starts
  // on the 127x76x13 UB.
  CheckSection("305x165x40 UB", S355, 2);
  TBeamSteelData next;
  EXPECT_EQ(next.StlGrade, S355);
  EXPECT_EQ(next.SpanMaxDefXP, "L/200");
  EXPECT_EQ(next.NoOfSecs(), 2);
  ASSERT_GE(next.StlSecIdx(), 0);
  EXPECT_EQ(SteelSectionAt(next.StlSecIdx())->Name(), "127x76x13 UB");
}

TEST_F(SteelBeamSettings, ResetFollowsTheGradePreferenceAndKeepsTheRest) {
  // Each value set here differs from what the reset restores, so none of the later checks can pass
  // by chance. SpanMaxDefXP is the exception: it must come through the reset unchanged.
  DefaultBeamSteelData().SpanMaxDefXP = "L/200";
  DefaultBeamSteelData().UseWhat = "R";
  DefaultBeamSteelData().SSort = soDepth;
  DefaultBeamSteelData().FlagIf = 50;
  DefaultBeamSteelData().RSup = {0, 1, 2};
  // SetUp leaves this preference at S355, so S275 afterwards shows that the reset reads it afresh.
  // The second argument is the fallback for text that names no grade: "junk" with S275 gives S275.
  DefaultStlGrade = StlGradeOfPrefText("S275", S355);
  ResetDefaultBeamSteelData();
  const TBeamSteelData& d = DefaultBeamSteelData();
  EXPECT_EQ(d.StlGrade, S275);
  EXPECT_EQ(d.UseWhat, "BC");
  EXPECT_EQ(d.SSort, soWeight);
  EXPECT_EQ(d.FlagIf, 99);
  EXPECT_EQ(d.RSup[1], 5);
  EXPECT_EQ(d.RSup[2], 5);
  EXPECT_EQ(d.SpanMaxDefXP, "L/200");
  EXPECT_EQ(StlGradeOfPrefText("S355", S275), S355);
  EXPECT_EQ(StlGradeOfPrefText("junk", S275), S275);
}

TEST_F(SteelBeamSettings, OwnWeightIsSectionWeightTimesSections) {
  TBeamSteelData d;
  d.SetStlSecIdx(SteelSectionIndex("305x165x40 UB"));
  const float wt = SteelSectionAt(d.StlSecIdx())->Wt;
  d.SetNoOfSecs(2);
  EXPECT_FLOAT_EQ(d.OWkgm(), 2 * wt);
  // Index -1 stands for no section. The weight must then be 0 even though two sections are still
  // set.
  d.SetStlSecIdx(-1);
  EXPECT_EQ(d.OWkgm(), 0.0f);
}

TEST_F(SteelBeamSettings, AssignCopiesAllButIdAndExposure) {
  TBeamSteelData a, b;
  a.SetId(7);
  a.Exposure = BFExtPlain;
  a.Notes = {"one", "two"};
  a.CantR2EffLXP = "3.0 m.";
  a.Table = Table4;
  a.SetStlSecIdx(12);
  // The target is freshly made, so the id 0 and BFOmit found afterwards are its own starting
  // values, not copies of 7 and BFExtPlain.
  b.Assign(a);
  EXPECT_EQ(b.Id(), 0);
  EXPECT_EQ(b.Exposure, BFOmit);
  EXPECT_EQ(b.Notes, a.Notes);
  EXPECT_EQ(b.CantR2EffLXP, "3.0 m.");
  EXPECT_EQ(b.Table, Table4);
  EXPECT_EQ(b.StlSecIdx(), 12);
}

TEST_F(SteelBeamSettings, NamesCarryTheMultiSectionPrefix) {
  // The prefix is the section count, this text and a space, so two sections give "2No ". A single
  // section gets no prefix.
  SetSettingText(cvMultSectDesc, "No");
  Beam(6, {Load('U', duTotal, "10")});
  beam->Data->SetStlSecIdx(SteelSectionIndex("305x165x40 UB"));
  EXPECT_EQ(beam->ShortSectName(), "305x165x40 UB");
  beam->SetNoOfSecs(2);
  EXPECT_TRUE(beam->Edited());
  EXPECT_EQ(beam->ShortSectName(), "2No 305x165x40 UB");
  // Finding the prefix at position 0 tests only how the name starts; the rest of the extended name
  // is left open.
  EXPECT_EQ(beam->ExtSectName().rfind("2No ", 0), 0u);
  EXPECT_EQ(beam->chMulti(), '2');
  beam->Data->UseWhat = "";
  EXPECT_EQ(beam->ConsiderSecs(), "UB, UC");
  // With no section the name getters fall back to a message or an empty text, but ThisStl has no
  // section to return and throws.
  beam->Data->SetStlSecIdx(-1);
  EXPECT_EQ(beam->ExtSectName(), "SECTION NOT FOUND");
  EXPECT_EQ(beam->ShortSectName(), "No section assigned");
  EXPECT_EQ(beam->GetStlSecName(), "");
  EXPECT_THROW(beam->ThisStl(), EItemAssert);
}

TEST_F(SteelBeamSettings, CaptionMarksFailureBeforeFlag) {
  Beam(6, {Load('U', duTotal, "40")});
  beam->Data->SpanEffLXP = "0";
  beam->Data->FlagIf = 10;
  CheckSection("305x165x40 UB", S275);
  // Both states must hold at once, or the "!!!" caption would not show that failure takes
  // precedence over the flag.
  ASSERT_TRUE(beam->MemberFails());
  ASSERT_TRUE(beam->MemberFlagged());
  EXPECT_EQ(beam->GetCaption().rfind("!!! 1: STEEL CHECK [", 0), 0u) << beam->GetCaption();
  Beam(6, {Load('U', duTotal, "5")});
  beam->Data->SpanEffLXP = "0";
  beam->Data->FlagIf = 10;
  CheckSection("305x165x40 UB", S275);
  EXPECT_EQ(beam->GetCaption().rfind("??? 1: STEEL CHECK [", 0), 0u) << beam->GetCaption();
  const TStrings shown = beam->ViewerLines();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], "<n>" + beam->FlagMsg(10));
  EXPECT_EQ(shown[1], "");
}

TEST_F(SteelBeamSettings, NoSpanShowsTheNotYetEnteredMessage) {
  Beam(0, {});
  beam->Disp(false);
  EXPECT_EQ(beam->DispLines, (TStrings{"", "<h>STEEL BEAM CALCULATION", "",
                                       "<e>Beam loads and/or span not yet entered"}));
  EXPECT_EQ(beam->PrintLines, beam->DispLines);
}

TEST_F(SteelBeamSettings, BaseOperationsLeftToTheKindAssert) {
  TBaseStlBeam base(whStlBeam, 1, 121, woStlBeam);
  EXPECT_THROW(base.AutoSelect(), EItemAssert);
  TStrings ts;
  EXPECT_THROW(base.AddQALines(ts), EItemAssert);
}

// Bearings that record what the member asks of them.
class RecordingBearings : public TMemberBearings {
public:
  int id = 0;
  // Indexed by end, 1 or 2; element 0 only fills the array. The starting types 2 and 3 differ from
  // the 1 that a circular hollow section must set, so the change can be seen at both ends.
  int type[3] = {0, 2, 3};
  // First index the end, second 0 for dead load and 1 otherwise.
  std::string xp[3][2];
  int redone = 0;
  TStrings disp{"bearing disp"}, print{"bearing print"};
  void SetId(int Id) override { id = Id; }
  int BearingType(int End) const override { return type[End]; }
  void SetBearingType(int End, int Typ) override { type[End] = Typ; }
  void Redo() override { ++redone; }
  const TStrings& DispLines() const override { return disp; }
  const TStrings& PrintLines() const override { return print; }
  std::string SummaryLine(int End) const override { return "summary " + std::to_string(End); }
  TStrings Details(int) const override { return {}; }
  std::string AddLoadXP(int End, bool Dead) const override { return xp[End][Dead ? 0 : 1]; }
  void SetAddLoadXP(int End, bool Dead, const std::string& XP) override {
    xp[End][Dead ? 0 : 1] = XP;
  }
  float MasonryStress(int) const override { return 0.7f; }
  int BearLen(int) const override { return 440; }
  int BearWid(int) const override { return 100; }
  float ReqdThk(int) const override { return 12.345f; }
  int BearHt(int) const override { return 15; }
  void AddSaveLines(bool, TStrings& Lines) const override {
    for (int e = 1; e <= 2; ++e) {
      Lines.emplace_back();
      Lines.push_back("{bearing R" + std::to_string(e) + "}");
      Lines.emplace_back();
      Lines.push_back("bb" + std::to_string(e) + "t [type]=" + std::to_string(type[e]));
    }
  }
  // Reads back the form AddSaveLines writes: "bb2t [type]=3" has '2' as its third character and
  // '3' as its last, so end 2 gets type 3. Clearing the line and returning true report it as used.
  bool ProcessLine(std::string& Line, bool, int) override {
    const int end = Line.size() > 2 && Line[2] == '2' ? 2 : 1;
    type[end] = Line.back() - '0';
    Line.clear();
    return true;
  }
  void XMLSaveToNode(pugi::xml_node&) const override {}
};

class SteelBeamBearings : public SteelBeamTest {
protected:
  void SetUp() override {
    SteelBeamTest::SetUp();
    // The caller owns the bearings through the returned pointer; made only observes them and
    // refers to the latest set created, so it is valid no longer than the member that holds them.
    previousFactory = SetMemberBearingsFactory([this](TBeamType, int) {
      auto b = std::make_unique<RecordingBearings>();
      made = b.get();
      return b;
    });
  }
  void TearDown() override {
    // The installed factory captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    SetMemberBearingsFactory(previousFactory);
    SteelBeamTest::TearDown();
  }
  TMemberBearingsFactory previousFactory;
  RecordingBearings* made = nullptr;
};

TEST_F(SteelBeamBearings, RenumberingRewritesReferencesToTheOldItemOnly) {
  Beam(6, {Load('U', duTotal, "10")});
  beam->Renumber(1, 3); // the member is now item 3
  ASSERT_EQ(made->id, 3);
  made->xp[2][0] = "#3R1D";
  // Item 13 contains the digit 3 but must stay as it is: a reference matches on its whole number,
  // not on part of it.
  made->xp[1][1] = "#3R2+#13R1";
  EXPECT_TRUE(beam->Renumber(3, 5));
  EXPECT_EQ(made->id, 5);
  EXPECT_EQ(made->xp[2][0], "#5R1D");
  EXPECT_EQ(made->xp[1][1], "#5R2+#13R1");
  // The member is item 5 by now, and "#13R1" merely begins with the 1 being renumbered, so nothing
  // changes and the result is false.
  made->xp[2][0] = "#13R1";
  made->xp[1][1] = "";
  EXPECT_FALSE(beam->Renumber(1, 2)); // neither the member nor a reference
  EXPECT_EQ(made->xp[2][0], "#13R1");
}

TEST_F(SteelBeamBearings, CircularHollowSectionTakesUserDefinedBearings) {
  Beam(3, {Load('U', duTotal, "2")});
  beam->Data->SpanEffLXP = "0";
  const TBaseStlSection* chs = nullptr;
  // Each sort order has its own chain through the sections; this takes the first circular one in
  // weight order whose ZMajor exceeds 40.
  for (TBaseStlSection* s = SectionChainHead[soWeight]; s != nullptr; s = s->Next[soWeight])
    if (s->IsCHS() && s->ZMajor > 40) {
      chs = s;
      break;
    }
  ASSERT_NE(chs, nullptr);
  CheckSection(chs->Name(), S355);
  EXPECT_EQ(made->type[1], 1);
  EXPECT_EQ(made->type[2], 1);
  EXPECT_GE(made->redone, 1);
  EXPECT_TRUE(Holds(beam->PrintLines, "bearing print"));
  EXPECT_TRUE(Holds(beam->DispLines, "bearing disp"));
  TStrings summary;
  beam->AddSummaryLines(summary);
  // The member puts its own label in front of the text that SummaryLine(1) returns.
  EXPECT_EQ(summary[1], "<!>Bearing R1: summary 1");
}

} // namespace
