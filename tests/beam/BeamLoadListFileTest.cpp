// The load lines of the project file, XML of the loads, copies and the member's own weight.
#include "beam/BeamTestSupport.h"
#include "beam/CantLoads.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace beamtest;
using kvtest::IsNear;

namespace {

// Checks how a beam's load list leaves memory and comes back: as text lines, XML attributes,
// copies and a fixed buffer. Most cases build a list, save it and compare either the lines or a
// second list read from them. Reading depends on state, because span and load-entry mode decide
// which kind of load a head line creates. The last cases cover the own weight and the item numbers
// held in load expressions.
class BeamLoadListFile : public testing::Test {
protected:
  kvtest::ScriptedDialogs dialogs;
};

std::vector<std::string> SaveLines(const TBeamLoadList& list) {
  std::vector<std::string> lines;
  list.AddSaveLines(lines);
  return lines;
}

// Mode and span are set before the first line, since a head line creates its load from both.
// RedoAll comes last, once all loads are complete, so that reactions can be compared.
std::unique_ptr<TBeamLoadList> ReadBack(const std::vector<std::string>& lines, float span,
                                        bool deadLive) {
  auto list = std::make_unique<TBeamLoadList>();
  list->SetDeadLive(deadLive);
  list->SetSpan(span);
  // Each line is taken by value because Process consumes its argument: a recognised line comes
  // back empty, and leftover text fails the check below.
  for (std::string line : lines) {
    // Saved lists hold blank separator lines, which would pass the emptiness check without testing
    // anything.
    if (line.empty())
      continue;
    list->Process(line);
    EXPECT_TRUE(line.empty()) << line;
  }
  list->RedoAll();
  return list;
}

TEST_F(BeamLoadListFile, DeadUdlIsWrittenAsItsThreeLines) {
  auto list = MakeList(6, {Rec('U', duDead, "5.5", "", "", "", "Roof")}, true);
  // Numbering starts at 1, and a full-span load writes no position lines.
  const std::vector<std::string> expected = {"", "ld1UD [new load]", "ld1de [load desc]=Roof",
                                             "ld1w1 [load]=5.5", ""};
  EXPECT_EQ(SaveLines(*list), expected);
}

TEST_F(BeamLoadListFile, LinesReadBackGiveTheSameLoads) {
  auto list =
      MakeList(6,
               {Rec('U', duDead, "5.5", "", "", "", "Roof; slab"), RL("2", "-1", "3", duLive),
                VL("1", "4", "1", "L+1", duDead), PL("12", "2.5", duLive)},
               true);
  const auto lines = SaveLines(*list);
  auto back = ReadBack(lines, 6, true);
  ASSERT_EQ(back->Count(), list->Count());
  for (int i = 0; i < list->Count(); ++i)
    EXPECT_EQ(back->GetLoad(i)->Data(), list->GetLoad(i)->Data()) << i;
  EXPECT_EQ(back->GetLoadName(0), "Roof; slab");
  EXPECT_EQ(SaveLines(*back), lines);
  // A semicolon inside a name is stored as a backquote and turned back on reading, so "Roof; slab"
  // survives the round trip.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ld1de [load desc]=Roof` slab"), lines.end());
  // The point load is fourth in the list and has a start position only, so no x2 line may appear
  // for it.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ld4x1 [start pos]=2.5"), lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& s) { return s.rfind("ld4x2", 0) == 0; }),
            0);
}

TEST_F(BeamLoadListFile, HeadLineCreatesTheKindForTheMemberAndMode) {
  for (bool deadLive : {true, false}) {
    TBeamLoadList list;
    list.SetDeadLive(deadLive);
    list.SetSpan(6);
    std::string line = "ld3RD [new load]";
    list.Process(line);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetLoadDur(0), deadLive ? duDead : duTotal);
    EXPECT_EQ(list.GetLoadTyp(0), aRL);
  }
  // With no span set, the same RD head line must give the cantilever kind of part load instead.
  TBeamLoadList cant;
  std::string line = "ld3RD [new load]";
  cant.Process(line);
  EXPECT_NE(dynamic_cast<TCantLoadRL*>(cant.GetLoad(0)), nullptr);
}

TEST_F(BeamLoadListFile, LongNamesAreCutWhenRead) {
  TBeamLoadList list;
  list.SetSpan(6);
  // The kept text is 24 characters long: two leading blanks and 22 of the name.
  for (std::string line : {std::string("ld1PT [new load]"),
                           std::string("ld1de [load desc]=  A name that is far too long for it")}) {
    list.Process(line);
  }
  // Blanks the user typed at the start are part of the name and count towards its length.
  EXPECT_EQ(list.GetLoadName(0), "  A name that is far too");
}

TEST_F(BeamLoadListFile, OwnWeightHeadLineFollowsTheMember) {
  auto simple = MakeList(6, {Rec('O', duDead, "0.5", "0", "L")}, true);
  // Index 1 is the head line, as index 0 is the leading blank.
  EXPECT_EQ(SaveLines(*simple)[1], "ld1UD [ow load]");
  // A load starting at -1 gives the member a left cantilever, so the own weight is saved as a part
  // load, RD, instead of UD.
  auto cant = MakeList(6, {Rec('O', duDead, "0.5", "-1", "L"), RL("1", "-1", "0", duDead)}, true);
  EXPECT_EQ(SaveLines(*cant)[1], "ld1RD [ow load]");
}

// A cantilever-only member keeps its own weight through a save and reload.
TEST_F(BeamLoadListFile, CantileverOwnWeightSurvivesAReload) {
  auto list = MakeList(0, {RL("2", "0", "2", duDead)}, true);
  list->SetOWkgm(50);
  list->RedoAll();
  // ReadBack never sets a weight itself, so the own weight found here can only come from the saved
  // lines.
  auto back = ReadBack(SaveLines(*list), 0, true);
  TCustomBeamLoad* ow = back->OWLoad(false);
  ASSERT_NE(ow, nullptr);
  EXPECT_NE(dynamic_cast<TCantLoadOW*>(ow), nullptr);
  EXPECT_THAT(back->GetReactR1(eqNoFactor), IsNear(list->GetReactR1(eqNoFactor), 1e-5));
}

TEST_F(BeamLoadListFile, SelfWeightRoundsUpToTheNextTwentiethOfAKilonewton) {
  auto list = MakeList(6, {UDL("3", duDead)}, true);
  // 25.3 kg/m x 9.81 / 1000 = 0.248 kN/m, which goes up to 0.25.
  EXPECT_TRUE(list->SetOWkgm(25.3f));
  EXPECT_THAT(list->OWLoadkNm(), IsNear(0.25, 1e-6));
  EXPECT_FALSE(list->SetOWkgm(20));
  EXPECT_EQ(list->OWLoad(false)->LdName(), "o.w.");
}

TEST_F(BeamLoadListFile, CopiesBuffersAndLegends) {
  auto list = MakeList(5, {UDL("1"), RL("2", "0", "1", duTotal), PL("3", "2")});
  list->SetLocation("Grid B");
  auto copy = list->CopyOfLoadList();
  EXPECT_EQ(copy->Count(), 3);
  EXPECT_EQ(copy->Span(), 5);
  EXPECT_TRUE(copy->Edited());
  TBeamLoadBuffer buffer;
  // A stale entry beyond the three loads shows that FillBuffer also clears the slots it does not
  // fill.
  buffer[4].LdName = "old";
  list->FillBuffer(buffer, 0);
  EXPECT_EQ(buffer[2].TypChr, 'P');
  EXPECT_EQ(buffer[4], TBeamLoadRec{});
  EXPECT_EQ(list->LoadTypesLegend(),
            "Load types: U:UDL; R:Part UDL; P:Point load;   Load positions: m. from R1");
  EXPECT_EQ(MakeList(5, {})->LoadTypesLegend(), "Load types:   Load positions: m. from R1");
  // No load here has a name, yet the length is 9, so the result does not drop to zero for unnamed
  // loads.
  EXPECT_EQ(list->LoadNameMaxLength(), 9);
}

TEST_F(BeamLoadListFile, XmlOfTheLoads) {
  auto list = MakeList(6, {RL("2.5", "1", "3", duDead), PL("4", "2", duLive)}, true);
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("ITEM_1");
  list->XMLSaveToNode(node);
  EXPECT_EQ(node.attribute("Loads").as_int(), 2);
  pugi::xml_node rl = node.child("LOAD_1");
  EXPECT_STREQ(rl.attribute("LoadType").value(), "R");
  EXPECT_STREQ(rl.attribute("LoadClass").value(), "D");
  EXPECT_STREQ(rl.attribute("LoadEndPos").value(), "3");
  // A point load has no end, so the attribute is left out altogether, not written empty.
  EXPECT_TRUE(node.child("LOAD_2").attribute("LoadEndPos").empty());
  EXPECT_STREQ(node.attribute("NoteFormat").value(), "Text");
}

TEST_F(BeamLoadListFile, RenumberAndReferenceQueries) {
  // The load takes its value from reaction R1 of item 2, while the list itself belongs to item 5.
  auto list = MakeList(6, {PL("#2R1", "2")}, false, 5);
  EXPECT_TRUE(list->UsesId(2));
  EXPECT_FALSE(list->UsesId(1)); // the reaction's number names no item
  EXPECT_TRUE(list->Renumber(2, 3));
  EXPECT_EQ(list->GetLoad1XP(0), "#3R1");
  // No load refers to item 5; the match is the list's own owner number, which Renumber changes
  // too.
  EXPECT_TRUE(list->Renumber(5, 4));
  EXPECT_EQ(list->OwnerId(), 4);
}

} // namespace
