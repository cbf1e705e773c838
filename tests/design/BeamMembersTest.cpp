// Beams of the steel and timber kinds with their design members: recalculation order, own weight
// fed back, print pages, change of kind, and the project file round trip.
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "design/BeamDesignMembers.h"
#include "design/BeamSteelData.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "design/TimberBeamDesign.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"
#include "shell/DispatchTestSupport.h"
#include "support/TestData.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class BeamMembersTest : public ::testing::Test {
protected:
  // The section file is read once for all tests here, which only look sections up. Freeing first
  // keeps sections loaded by another suite out of the list.
  static void SetUpTestSuite() {
    FreeSteelSections();
    std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(file);
  }
  static void TearDownTestSuite() { FreeSteelSections(); }

  // The dispatcher is built on the host, so the host must be declared first: it is then
  // constructed before the dispatcher and destroyed after it.
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  kvtest::ScriptedDialogs dialogs;
  TMainMsgHandler* previous = nullptr;

  void SetUp() override {
    // Without the section list no steel beam could choose a section. A fatal failure here skips
    // the test body, so a missing data file shows up as one clear error.
    ASSERT_GT(SteelSectionCount(), 800);
    ResetSettingsToStart(1920, 1080);
    // SetMainWindow hands back the handler it replaces, which TearDown needs to restore.
    previous = SetMainWindow(&dispatcher);
    ProjectItems().ZapItems();
    ClearCmdLines();
    PrjInfo.Reset();
    ResetUniqueIds();
    // A copied beam writes its settings into the default steel data, so a value left from an
    // earlier test would change what a new beam starts with.
    FreeDefaultBeamSteelData();
    RegisterBeamDesignMembers();
  }
  void TearDown() override {
    // The order matters: the items go first, then the messages still waiting are delivered while
    // this dispatcher is the main window. Only then is the earlier handler put back, before the
    // dispatcher is destroyed.
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(previous);
    FreeDefaultBeamSteelData();
    PrjInfo.Reset();
  }

  // Adds a beam with its span and loads but does not calculate it: the caller runs LoadsChanged
  // when the design is wanted. The kind must be a beam kind, because the cast is unchecked. The
  // project list holds the beam, so the pointer is good only until the list is cleared or a
  // project is loaded.
  TBeam* AddBeam(TItemTypes kind, float span, const std::vector<TBeamLoadRec>& loads) {
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
    b->SetLocation("B" + std::to_string(b->Id()));
    b->Loads().SetSpan(span);
    for (const auto& r : loads)
      b->Loads().AddLoad(r);
    b->IsNew = false;
    b->SetEdited(true);
    return b;
  }

  // Binary mode keeps line ends as they are on disk, which a byte comparison needs. A file that
  // cannot be opened reads as an empty string.
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(BeamMembersTest, SteelBeamChoosesASectionAndFeedsItsOwnWeightBack) {
  TBeam* b = AddBeam(whStlBeam, 6, {beamtest::UDL("20")});
  b->SetAutoOW(true);
  // The weight depends on the section and the section on the load, so this one call has to choose
  // a section, update the own-weight load and leave the beam marked as calculated.
  b->LoadsChanged();
  ASSERT_NE(b->StlMember(), nullptr);
  EXPECT_TRUE(b->StlMember()->HasSection());
  EXPECT_FALSE(b->Edited());
  // The own-weight load carries the chosen section's self weight, rounded up to 0.05 kN/m.
  TCustomBeamLoad* ow = b->Loads().OWLoad(false);
  ASSERT_NE(ow, nullptr);
  const float kgm = b->StlMember()->Item().OWkgm();
  EXPECT_GT(kgm, 0);
  // Mass in kg/m times 9.81 / 1000 is kN/m: 25 kg/m gives 0.245, which rounds up to 0.25. The 1e-4
  // allows for float rounding.
  EXPECT_GE(ow->Ld1Val() + 1e-4f, kgm * 9.81f / 1000);
  EXPECT_NE(b->GetStlBeam(), nullptr);
  EXPECT_EQ(b->GetTimBeam(), nullptr);

  // The argument is a bit mask of pages, so 4 and 8 ask for one page each. The calculation page
  // must be longer than the beam's own lines, as the member's design is added to them.
  const TStrings calc = b->GetPrintLines(4);
  EXPECT_GT(calc.size(), b->PrintLines.size());
  const TStrings analysis = b->GetPrintLines(8);
  ASSERT_GT(analysis.size(), 5u);
  EXPECT_EQ(analysis[4], "<e>Section<-> : <s>" + b->StlMember()->Item().ExtSectName());
  EXPECT_NE(b->PrjMgrLine().find(b->StlMember()->Item().ShortSectName()), std::string::npos);
}

TEST_F(BeamMembersTest, MemberWindowsShowTheBeamsOwnLinesFirst) {
  for (TItemTypes kind : {whStlBeam, whTimBeam}) {
    TBeam* b = AddBeam(kind, 4, {beamtest::UDL("5")});
    b->LoadsChanged();
    TBeamMember* member = kind == whStlBeam ? b->StlMember() : b->TimMember();
    ASSERT_NE(member, nullptr);
    TStrings window;
    // The two kinds of member share no viewer function, so the type is found by casting. If
    // neither cast fits, window stays empty and the size check below fails.
    if (auto* steel = dynamic_cast<TBaseStlBeam*>(&member->Item()))
      window = steel->ViewerLines();
    else if (auto* timber = dynamic_cast<TFlitchBeam*>(&member->Item()))
      window = timber->ViewerLines();
    ASSERT_FALSE(b->DispLines.empty());
    ASSERT_GT(window.size(), b->DispLines.size()) << kind;
    // This form of std::equal reads as many lines from window as DispLines has, so it depends on
    // the size check above. An empty DispLines would compare equal to anything, hence the check
    // for that too.
    EXPECT_TRUE(std::equal(b->DispLines.begin(), b->DispLines.end(), window.begin())) << kind;
  }
}

TEST_F(BeamMembersTest, ChangingKindKeepsTheMembers) {
  TBeam* b = AddBeam(whStlBeam, 5, {beamtest::UDL("10")});
  TBeamMember* steel = b->StlMember();
  ASSERT_NE(steel, nullptr);
  b->SetWhat(whLdOnlyBeam);
  EXPECT_FALSE(b->CanShowStl());
  // The pointers are compared, not the contents: the member must be the same object throughout, so
  // a change of kind and back loses no setting. ExistingStl finds it even while the kind cannot
  // show it.
  EXPECT_EQ(b->ExistingStl(), steel);
  b->SetWhat(whStlBeam);
  EXPECT_EQ(b->StlMember(), steel);
  b->SetWhat(whStlTimBeam);
  EXPECT_EQ(b->StlMember(), steel);
  EXPECT_NE(b->TimMember(), nullptr);
  // 20 is 16 + 4, so a combined beam prints two pages by default.
  EXPECT_EQ(b->DefPrint(), 20);
  b->SetWinNo(500);
  // Members take their window numbers from the beam's own: plus 1 for steel and plus 3 for timber.
  EXPECT_EQ(steel->Item().WinNo(), 501);
  EXPECT_EQ(b->TimMember()->Item().WinNo(), 503);
}

TEST_F(BeamMembersTest, ACopyCarriesTheSteelSettingsAndNotesAndMakesThemTheDefault) {
  TBeam* b = AddBeam(whStlBeam, 5, {beamtest::UDL("10")});
  auto* steel = dynamic_cast<TShellSteelBeam*>(b->StlMember());
  ASSERT_NE(steel, nullptr);
  // The index depends on the order of the loaded file, so the section is looked up by name, and
  // the test stops if the file lacks it.
  const int idx = SteelSectionIndex("203x133x25 UB");
  ASSERT_GE(idx, 0);
  steel->SetStlSecIdx(idx);
  steel->SetSectionOrder(soCheck);
  steel->Data()->Notes = {"Check end bearing"};
  // The copy belongs to this unique_ptr and not to the project list, so clearing the project does
  // not delete it.
  std::unique_ptr<TBaseItem> copy = b->CreateCopy();
  EXPECT_EQ(DefaultBeamSteelData().SSort, soCheck);
  EXPECT_EQ(DefaultBeamSteelData().StlSecIdx(), idx);
  auto* c = dynamic_cast<TBeam*>(copy.get());
  ASSERT_NE(c, nullptr);
  auto* cs = dynamic_cast<TShellSteelBeam*>(c->StlMember());
  ASSERT_NE(cs, nullptr);
  EXPECT_EQ(cs->Data()->StlSecIdx(), idx);
  EXPECT_EQ(cs->Data()->Notes, (std::vector<std::string>{"Check end bearing"}));
  EXPECT_EQ(c->Loads().Count(), 1);
  EXPECT_FLOAT_EQ(c->GetSpan(), 5);
}

TEST_F(BeamMembersTest, AnalysisPageAndSectionByName) {
  TBeam* b = AddBeam(whStlBeam, 5, {beamtest::UDL("10")});
  b->LoadsChanged();
  TStrings lines = b->StlAnalysisLines();
  ASSERT_GT(lines.size(), 30u);
  // Key 1002 sets the section by name; an unknown name warns and keeps the section.
  const int before = b->StlMember()->SectionIndex();
  b->SetVal(1002, std::string("no such section"));
  EXPECT_EQ(b->StlMember()->SectionIndex(), before);
  // Calling back() on an empty list is undefined, so this has to be a fatal check.
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Text, "Could not set steel section to no such section");
  b->SetVal(1002, std::string("203x133x25 UB"));
  EXPECT_EQ(b->StlMember()->SectionIndex(), SteelSectionIndex("203x133x25 UB"));
  // LoadsChanged had cleared the mark. Setting the section only marks the beam for recalculation
  // and does not run it.
  EXPECT_TRUE(b->Edited());
}

TEST_F(BeamMembersTest, ProjectOfEveryBeamKindWritesBackByteIdentical) {
  PrjInfo.LoadEntry = leDeadLive;
  AddBeam(whLdOnlyBeam, 4, {beamtest::UDL("2", duDead), beamtest::UDL("1.5", duLive)});
  AddBeam(whStlBeam, 6,
          {beamtest::UDL("5", duDead), beamtest::UDL("3", duLive),
           beamtest::Rec('P', duDead, "#1R1D", "2")});
  AddBeam(whTimBeam, 3.6f, {beamtest::UDL("1.2", duDead), beamtest::UDL("1.5", duLive)});
  AddBeam(whStlTimBeam, 4.2f,
          {beamtest::UDL("2", duDead), beamtest::UDL("2", duLive),
           beamtest::RL("1", "4.2", "5.4", duDead)});
  // Every beam is calculated before the first save, so that file holds designed members and not
  // just input.
  for (int i = 0; i < ProjectItems().Count(); ++i)
    static_cast<TBeam*>(ProjectItems().ItemAt(i))->LoadsChanged();
  // Both saves carry the same stamp, even when the clock ticks over a second between them.
  SetFixedProjectClock("14 Dec 2026", "093015", " 9:30:15 a.m.");
  const kvtest::TempDir dir;
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "a.kvw"));
  ASSERT_TRUE(ProjectItems().LoadProjectFile(dir / "a.kvw"));
  DispatchPostedMessages();
  // Four beams, not eight: loading replaces the list. Pointers to the earlier beams are no longer
  // valid from here on.
  ASSERT_EQ(ProjectItems().Count(), 4);
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "b.kvw"));
  SetFixedProjectClock("", "", "");
  EXPECT_EQ(Slurp(dir / "a.kvw"), Slurp(dir / "b.kvw"));
  // The beams were added in the order of their kind numbers, 1 to 4, so position i must hold kind
  // i + 1.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ProjectItems().ItemAt(i)->What(), static_cast<TItemTypes>(i + 1));
  TStrings qa;
  ProjectItems().ItemAt(1)->AddQALines(qa);
  EXPECT_GT(qa.size(), 15u);
}

TEST_F(BeamMembersTest, SpanThatIsNegativeOrNotANumberLeavesTheBeamUncalculated) {
  // Read as it stood, a span of -8 m under a load reaching 2 m made a 10 m cantilever and
  // designed it, and "NAN" was read as 0, a cantilever. Now the item says why it is not calculated
  // and no member is designed.
  for (const char* value : {"-8.000", "NAN"})
    for (TItemTypes kind : {whStlBeam, whTimBeam}) {
      SCOPED_TRACE(std::string(value) + " kind " + std::to_string(kind));
      // Each round starts with an empty project and no recorded dialogs. The new beam is then
      // number 1 again, as the expected title says, and any dialog found belongs to this round.
      ProjectItems().ZapItems();
      dialogs.tasks.clear();
      TBeam* b = AddBeam(kind, 3, {beamtest::UDL("1"), beamtest::PL("1", "2")});
      std::string line = std::string("L: [span]=") + value;
      b->Process(line);
      // Process takes the line by reference and empties it once it is used, so an empty line shows
      // that the span entry was recognised although its value was refused.
      EXPECT_TRUE(line.empty());
      ASSERT_FALSE(dialogs.tasks.empty());
      EXPECT_EQ(dialogs.tasks.back().Title, "Beam 1 error");
      EXPECT_NE(dialogs.tasks.back().Text.find(value), std::string::npos);
      b->LoadsChanged();
      ASSERT_FALSE(b->PrintLines.empty());
      EXPECT_EQ(b->PrintLines[0], "NO VALID SPAN ENTERED");
      for (const std::string& l : b->PrintLines)
        EXPECT_EQ(l.find("Cantilever"), std::string::npos) << l;
      TBeamMember* m = kind == whStlBeam ? b->StlMember() : b->TimMember();
      ASSERT_NE(m, nullptr);
      TCalcItem& item = m->Item();
      EXPECT_TRUE(item.MemberFails());
      // Absence of bending lines alone would also hold for an empty page, so the flag requires
      // that the reason was actually printed.
      bool says = false;
      for (const std::string& l : item.PrintLines) {
        EXPECT_EQ(l.find("Bending"), std::string::npos) << l;
        says = says || l.find("negative or not a number: not calculated") != std::string::npos;
      }
      EXPECT_TRUE(says);
      // The value read is kept, so that nothing is lost until the user corrects it.
      EXPECT_FALSE(b->GetSpan() >= 0);
      // A valid span brings the design back.
      b->Loads().SetSpan(3);
      b->SetEdited(true);
      b->LoadsChanged();
      EXPECT_NE(b->PrintLines[0], "NO VALID SPAN ENTERED");
      // The reference taken before the correction is used again, so the same member item must have
      // recovered and not been replaced by a new one.
      EXPECT_FALSE(item.MemberFails()) << item.FailMsg(0);
    }
}

TEST_F(BeamMembersTest, NewTimberBeamStartsFromTheStartValuesNotFromTheLastFlitchBeam) {
  TBeam* flitch = AddBeam(whTimBeam, 4.8f, {beamtest::UDL("6")});
  auto* t = dynamic_cast<TShellTimberBeam*>(flitch->TimMember());
  ASSERT_NE(t, nullptr);
  // A reference to the member's own data, so the assignments below change the beam directly.
  TBeamTimberData& d = *t->Data();
  d.bXP = "2No 47";
  d.dXP = "?";
  d.Flitched = true;
  d.fbXP = "10";
  d.fdXP = "D-25";
  d.fBoltDiam = 12; // as the editor gives a flitch beam
  d.Members = 2;
  // The design run stores these values as the timber default. Without it the new beam would have
  // nothing wrong to pick up and the test would pass for no reason.
  flitch->LoadsChanged();
  EXPECT_TRUE(DefaultBeamTimberData().Flitched); // a design run still makes it the default

  // "Add Beam > Timber": a new beam of the timber kind, no span yet.
  auto* fresh = static_cast<TBeam*>(ProjectItems().CreateItem(whTimBeam));
  fresh->SetWhat(whTimBeam);
  fresh->LoadsChanged();
  auto* nt = dynamic_cast<TShellTimberBeam*>(fresh->TimMember());
  ASSERT_NE(nt, nullptr);
  const TBeamTimberData& n = *nt->Data();
  // The flitch flag, breadth, member count and plate sizes all differ from what was set on the
  // first beam, so a value carried over shows up at once. The depth is "?" on both beams and tells
  // only that nothing was sized.
  EXPECT_FALSE(n.Flitched);
  EXPECT_EQ(n.bXP, "50");
  EXPECT_EQ(n.dXP, "?"); // nothing to size yet: the depth stays open
  EXPECT_EQ(n.Members, 4);
  EXPECT_EQ(n.GradeNo, 0);
  EXPECT_EQ(n.fbXP, "N/A");
  EXPECT_EQ(n.fdXP, "N/A");
  EXPECT_EQ(n.SpanMaxDefXP, "0.003L");
  EXPECT_EQ(n.FlagIf, 99);
  EXPECT_TRUE(n.Notes.empty());
}

} // namespace
