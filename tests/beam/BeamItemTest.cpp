// The beam item: file lines round trip, QA lines, print pages, recalculation order and faults,
// queries and loading-diagram data.
#include "BeamItemSupport.h"
#include "beam/DiagramData.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "support/IsNear.h"
#include "support/TestData.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace beamtest;

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class BeamFileTest : public BeamItemTest {
protected:
  // Saves the project, reads it back into a fresh project, saves again: both files.
  std::pair<std::string, std::string> RoundTrip() {
    const kvtest::TempDir dir;
    const auto a = dir / "a.kvw", b = dir / "b.kvw";
    // The header carries the time of the save, which must not tick between the two.
    SetFixedProjectClock("14 Dec 2026", "093015", " 9:30:15 a.m.");
    EXPECT_TRUE(ProjectItems().SaveFile(a));
    EXPECT_TRUE(ProjectItems().LoadProjectFile(a));
    DispatchPostedMessages();
    EXPECT_TRUE(ProjectItems().SaveFile(b));
    SetFixedProjectClock("", "", "");
    return {Slurp(a), Slurp(b)};
  }
};

TEST_F(BeamFileTest, BeamsOfEveryShapeWriteBackByteIdentical) {
  PrjInfo.LoadEntry = leDeadLive;
  AddBeam(whLdOnlyBeam, 5, {UDL("2.5", duDead), UDL("1.5", duLive), PL("10", "2", duDead)},
          "Lintel; first floor");
  AddBeam(whLdOnlyBeam, 4,
          {UDL("3", duDead), RL("2", "-1.2", "0", duLive), PL("4", "5.5", duDead),
           Rec('P', duLive, "#1R1L", "2")},
          "Beam with cantilevers");
  AddBeam(whLdOnlyBeam, 0, {PL("6", "1.8", duDead), UDL("1", duLive)}, "Canopy");
  TBeam* last = AddBeam(whLdOnlyBeam, 6, {VL("0", "4", "0", "6", duLive)}, "Grave ` kept");
  last->Loads().GetNotes() = {"First note; with semicolon", "", "Third ` line"};
  last->SetAutoOW(true);
  last->SetPrintLoadDiagram(true);
  for (int i = 0; i < ProjectItems().Count(); ++i)
    static_cast<TBeam*>(ProjectItems().ItemAt(i))->RedoAll();
  const auto [first, second] = RoundTrip();
  EXPECT_EQ(first, second);
  ASSERT_EQ(ProjectItems().Count(), 4);
  auto* b1 = static_cast<TBeam*>(ProjectItems().ItemAt(0));
  auto* b2 = static_cast<TBeam*>(ProjectItems().ItemAt(1));
  auto* b4 = static_cast<TBeam*>(ProjectItems().ItemAt(3));
  EXPECT_EQ(b1->GetLocation(), "Lintel; first floor");
  EXPECT_EQ(b4->GetLocation(), "Grave ` kept");
  EXPECT_EQ(b4->Loads().GetNotes(), (TStrings{"First note; with semicolon", "", "Third ` line"}));
  EXPECT_TRUE(b4->GetAutoOW());
  EXPECT_TRUE(b4->GetPrintLoadDiagram());
  EXPECT_FALSE(b4->GetPrintBMSFDiagram());
  // The brought-forward load takes beam 1's live R1: 1.5 x 5 / 2 = 3.75 at 2 m, half to each
  // end. The live 2 kN/m on the 1.2 m left cantilever gives R1 2.4 x 4.6/4 = 2.76 and relieves R2
  // by 2.4 x 0.6/4 = 0.36, which the live reaction given on at R2 leaves off: R1 2.76 + 1.875,
  // R2 1.875.
  b2->RedoAll();
  EXPECT_THAT(b2->R1DesignLiveLoads(), kvtest::IsNear(2.76 + 1.875, 1e-4));
  EXPECT_THAT(b2->R2DesignLiveLoads(), kvtest::IsNear(1.875, 1e-4));
  // The item line shows ";" as a blank; the location line keeps it as the grave accent.
  EXPECT_NE(first.find("Item 1=Loads only beam: Lintel  first floor"), std::string::npos);
  EXPECT_NE(first.find("lj [location]=Lintel` first floor"), std::string::npos);
}

TEST_F(BeamFileTest, OptionsLineAllOffAndAnOlderLocationLineAfterIt) {
  TBeam* b = AddBeam(whLdOnlyBeam, 3, {UDL("1")});
  for (std::string line : {"lg [options]=Loads/BM+SF/OW"})
    b->Process(line);
  EXPECT_TRUE(b->GetPrintLoadDiagram() && b->GetPrintBMSFDiagram() && b->GetAutoOW());
  std::string off = "lg [options]=";
  b->Process(off);
  EXPECT_TRUE(off.empty());
  EXPECT_FALSE(b->GetPrintLoadDiagram() || b->GetPrintBMSFDiagram() || b->GetAutoOW());
  std::string on = "lg [options]=Loads/BM+SF/";
  b->Process(on);
  std::string loc = "lj [location]=Later";
  b->Process(loc);
  EXPECT_FALSE(b->GetPrintLoadDiagram() || b->GetPrintBMSFDiagram());
}

TEST_F(BeamFileTest, OlderBearingAndSteelLinesGoBackToTheQueue) {
  TBeam* b = AddBeam(whLdOnlyBeam, 3, {UDL("1")});
  std::string lb = "lb1 [bearing]=P";
  b->Process(lb);
  std::string empty = "lb2 [bearing]=";
  b->Process(empty);
  std::string ll = "llx [old steel]=3";
  b->Process(ll);
  EXPECT_TRUE(lb.empty() && empty.empty() && ll.empty());
  ASSERT_EQ(LineQueue.size(), 2u);
  EXPECT_EQ(LineQueue[0], "slx [old steel]=3");
  EXPECT_EQ(LineQueue[1], "bb1t=P");
  std::string lq = "lq [design]=1";
  b->Process(lq);
  EXPECT_EQ(lq, "lq [design]=1");
  std::string notes1 = "l/=", notes2 = "l/=text", notes3 = "l/=";
  b->Process(notes1);
  b->Process(notes2);
  b->Process(notes3);
  // Every note line is one more line of the notes, an empty first one too: the writer writes
  // notes that begin with an empty line so, and they read back as they were.
  EXPECT_EQ(b->Loads().GetNotes(), (TStrings{"", "text", ""}));
}

TEST_F(BeamItemTest, QALinesUseDotsAndGroupThousands) {
  PrjInfo.LoadEntry = leTotal;
  TBeam* b = AddBeam(whLdOnlyBeam, 12.5f, {UDL("400")}, "Beam 4, grid $QAId");
  TStrings qa;
  b->AddQALines(qa);
  const std::string U = std::to_string(b->UniqueId());
  ASSERT_GE(qa.size(), 9u);
  EXPECT_EQ(qa[0], "");
  EXPECT_EQ(qa[1], U + ",ItemType,Loads only beam");
  EXPECT_EQ(qa[2], U + ",Beam itemNo,1");
  EXPECT_EQ(qa[3], U + ",Beam desc,Beam 4 grid 1");
  EXPECT_EQ(qa[4], U + ",Beam span,12.50");
  // R1 = 400 x 12.5 / 2 = 2500 kN; max BM 400 x 12.5^2 / 8 = 7812.5 kNm at 6.25 m.
  EXPECT_EQ(qa[5], U + ",Beam R1 unf total,2,500");
  EXPECT_EQ(qa[6], U + ",Beam R2 unf total,2,500");
  EXPECT_EQ(qa[7], U + ",Beam span max BM,7,813 at 6.250");
  EXPECT_EQ(qa.size(), 10u);
  EXPECT_EQ(QANumber(0), "0.000");
  EXPECT_EQ(QANumber(0.75f), "0.7500");
  EXPECT_EQ(QANumber(6), "6.000");
  EXPECT_EQ(QANumber(-1234.5f), "-1,235");
  EXPECT_EQ(QANumber(999.94f), "999.9");
  EXPECT_EQ(QANumber(1113), "1,113");
  EXPECT_EQ(QANumber(1234567), "1,234,567");
  EXPECT_EQ(QANumber(-100), "-100.0");
}

TEST_F(BeamItemTest, PrintPagesAlwaysAnswerAList) {
  TBeam* b = AddBeam(whLdOnlyBeam, 4, {UDL("5")});
  for (int op : {4, 8, 16, 32, 64})
    EXPECT_TRUE(b->GetPrintLines(op).empty()) << op;
  const TStrings page = b->GetPrintLines(2);
  EXPECT_EQ(page, b->PrintLines);
  EXPECT_FALSE(b->Edited());
  EXPECT_EQ(b->PrintDesc(2), "Beam loads only");
  EXPECT_EQ(b->PrintDesc(3), "N/A");
}

TEST_F(BeamItemTest, BeamWithoutLoadsShowsOnlyThatAndNoDiagramData) {
  TBeam* b = AddBeam(whLdOnlyBeam, 4, {});
  b->Loads().GetNotes() = {"See drawing"};
  b->RedoAll();
  EXPECT_EQ(b->DispLines, (TStrings{"NO LOAD ENTERED", "", "<n><@>See drawing "}));
  EXPECT_EQ(b->Chart.TotalLoadPoints.Count(), 0);
}

// A member whose design always throws: the beam must stay marked for recalculation.
class ThrowingMember : public TBeamMember {
public:
  explicit ThrowingMember(TItemTypes kind) : item(kind) {}
  struct Item : TOwnedCalcItem {
    explicit Item(TItemTypes k) : TOwnedCalcItem(k, 1, 121, woStlBeam) {}
    void Refresh(int) override { throw std::runtime_error("no section"); }
    TStrings* GetNotes() override { return &notes; }
    TStrings notes;
  } item;
  TCalcItem& Item() override { return item; }
  void AutoSelect() override {}
  void MakeDefault() override {}
  void CopyDefaults() override {}
  void AssignSettings(TBeamMember&) override {}
  void SetSettingsId(int) override {}
  bool ShowDetails() override { return false; }
  void SetShowDetails(bool) override {}
  void AssignBearings(TBeamMember&) override {}
  void SetBearingsId(int) override {}
  std::vector<std::string> BearingLoadXPs() override { return {"#3R1", ""}; }
  std::string SectionName() override { return {}; }
  bool HasSection() override { return false; }
};

TEST_F(BeamItemTest, AFailedStageLeavesTheBeamMarkedForRecalculation) {
  TBeamMemberMakers makers;
  makers.Steel = [](TItemTypes k, int, int, int, TBeamLoadList*) {
    return std::make_unique<ThrowingMember>(k);
  };
  const TBeamMemberMakers before = SetBeamMemberMakers(makers);
  TBeam* b = AddBeam(whStlBeam, 4, {UDL("5")});
  EXPECT_THROW(b->RedoAll(), std::runtime_error);
  EXPECT_TRUE(b->Edited());
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Beam 1 error");
  EXPECT_EQ(dialogs.tasks.back().Text, "Beam RedoAll steel calculation error : no section");
  // The bearings' additional loads make the beam use item 3.
  b->SetEdited(false);
  EXPECT_TRUE(b->UsesId(3));
  EXPECT_TRUE(b->Edited());
  EXPECT_FALSE(b->UsesId(2));
  EXPECT_TRUE(b->UsesId(1));
  SetBeamMemberMakers(before);
}

TEST_F(BeamItemTest, QueriesAnswerFromTheLoadList) {
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("2"), PL("12", "1.5"), PL("6", "4")});
  b->RedoAll();
  EXPECT_EQ(b->GetPLCount(), 2);
  EXPECT_FLOAT_EQ(b->PLPosition(1), 1.5f);
  EXPECT_FLOAT_EQ(b->PLPosition(2), 4);
  EXPECT_EQ(b->PLPosition(0), 0);
  EXPECT_EQ(b->PLPosition(3), 0);
  // R1 = 6 + 12 x 4.5 / 6 + 6 x 2 / 6 = 17.
  EXPECT_THAT(b->R1UnfAllLoads(), kvtest::IsNear(17, 1e-4));
  EXPECT_THAT(SendMainMsgGetFloat(WM_GETR1TOTAL, 1, 0), kvtest::IsNear(17, 1e-4));
  EXPECT_THAT(b->GoverningBMat(3), kvtest::IsNear(17 * 3 - 6 * 1.5 - 12 * 1.5, 1e-3));
  const auto posted = PostedMessageCount();
  b->SetLocation(b->GetLocation());
  EXPECT_EQ(PostedMessageCount(), posted);
  b->SetLocation("Other");
  EXPECT_EQ(PostedMessageCount(), posted + 1);
  EXPECT_EQ(b->GetCaption(), "ITEM 1: BEAM LOADS");
  b->ScriptCaption = "S";
  EXPECT_EQ(b->GetCaption(), "ITEM 1: BEAM LOADS: S");
  EXPECT_FALSE(b->Renumber(1, 1));
}

TEST(DiagramData, ChangePointsOfTheLoadIntensity) {
  auto list = MakeList(6, {UDL("5")});
  TBeamChartData d;
  BuildChartData(*list, d);
  std::vector<std::pair<float, float>> pts;
  for (const auto& [k, p] : d.TotalLoadPoints.Points())
    pts.push_back({p->Dist, p->Value});
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_THAT(pts[0].first, kvtest::IsNear(-0.001, 1e-6));
  EXPECT_THAT(pts[3].first, kvtest::IsNear(6.001, 1e-5));
  EXPECT_EQ(pts[0].second, 0);
  EXPECT_THAT(pts[1].second, kvtest::IsNear(5, 1e-6));
  EXPECT_THAT(pts[2].second, kvtest::IsNear(5, 1e-6));
  EXPECT_EQ(pts[3].second, 0);

  // A varying load from -2 to +4 kN/m over 0..3 m passes zero at 1 m; two loads ending at one
  // position share the point there.
  auto vl = MakeList(6, {VL("-2", "4", "0", "3"), RL("1", "1", "3")});
  BuildChartData(*vl, d);
  EXPECT_TRUE(d.TotalLoadPoints.Has(1));
  EXPECT_EQ(d.TotalLoadPoints.Count(), 4 + 2 + 1);

  auto pl = MakeList(6, {UDL("3", duDead), PL("10", "2", duDead), PL("5", "2", duLive)}, true);
  BuildChartData(*pl, d);
  ASSERT_EQ(d.PointLoadPoints.Count(), 1);
  const auto& p = static_cast<const TChartPLPoint&>(*d.PointLoadPoints.Points().begin()->second);
  EXPECT_FLOAT_EQ(p.PLDead, 10);
  EXPECT_FLOAT_EQ(p.PLLive, 5);
  EXPECT_FLOAT_EQ(p.PLTot, 15);
  EXPECT_FLOAT_EQ(p.DLTot, 3);
}

// Switching a dead-and-live project to totals: a reaction brought forward as a dead and a live
// point load is carried once, as the total, not twice.
TEST_F(BeamItemTest, SwitchingToTotalsCarriesABroughtForwardReactionOnce) {
  PrjInfo.LoadEntry = leDeadLive;
  AddBeam(whLdOnlyBeam, 5, {UDL("2", duDead), UDL("1.5", duLive)}, "Source");
  TBeam* carrier = AddBeam(
      whLdOnlyBeam, 6,
      {Rec('P', duDead, "#1R1D", "2"), Rec('P', duLive, "#1R1L", "2"), PL("4", "3", duLive)},
      "Carrier");
  const auto redo = [] {
    for (int i = 0; i < ProjectItems().Count(); ++i)
      static_cast<TBeam*>(ProjectItems().ItemAt(i))->RedoAll();
  };
  const auto r1 = [] {
    std::string ref = "#2R1";
    return LinkedReactionValue(ref);
  };
  redo();
  // Source R1 = (2 + 1.5) x 5 / 2 = 8.75 kN at 2 m of 6 m: 8.75 x 4 / 6, plus 4 kN at mid-span.
  const double expected = 8.75 * 4.0 / 6.0 + 2.0;
  EXPECT_NEAR(r1(), expected, 0.01);
  ProjectItems().SetDeadLive(false);
  PrjInfo.LoadEntry = leTotal;
  redo();
  EXPECT_NEAR(r1(), expected, 0.01);
  ASSERT_EQ(carrier->Loads().Count(), 2);
  EXPECT_EQ(carrier->Loads().GetLoad(0)->Data().Ld1XP, "#1R1");
}

} // namespace
