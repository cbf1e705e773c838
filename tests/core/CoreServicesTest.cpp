/*
 * Checks the services that InstallCoreServices puts in place by calling them as their users do:
 * bearings made for a beam member, steel sections listed by class, and window messages that return
 * an item's bearings. The services are shared by the whole process, so each test installs them
 * before its first call. The section test also needs the steel data loaded, and the message test a
 * main window and project items.
 */
#include "core/InstallCore.h"
#include "design/BeamDesignMembers.h"
#include "design/Bearings.h"
#include "design/MemberBearings.h"
#include "design/SteelSectionList.h"
#include "projects/ItemManager.h"
#include "shell/DispatchTestSupport.h"
#include "shell/KVMessages.h"
#include "shell/MainDispatch.h"
#include "shell/ShellItems.h"
#include "support/TestData.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(CoreServices, DesignMembersGetRealBearingsWhoseLinesRoundTrip) {
  InstallCoreServices();
  auto bearings = MakeMemberBearings(btSteel, 4);
  ASSERT_NE(bearings, nullptr);
  ASSERT_NE(bearings->Native(), nullptr); // the object the beam edit dialog edits
  bearings->SetBearingType(1, 2);         // padstone
  bearings->SetBearingType(2, 3);         // bearing plate
  bearings->SetAddLoadXP(2, true, "#2R1D");
  EXPECT_EQ(bearings->AddLoadXP(2, true), "#2R1D");

  TStrings lines;
  bearings->AddSaveLines(true, lines);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[1], "{bearing R1}");

  auto reread = MakeMemberBearings(btSteel, 4);
  for (auto line : lines) {
    reread->ProcessLine(line, true, 4);
  }
  EXPECT_EQ(reread->BearingType(1), 2);
  EXPECT_EQ(reread->BearingType(2), 3);
  // Saving again and comparing every line also covers what is not queried above, such as the
  // "#2R1D" load at end 2.
  TStrings again;
  reread->AddSaveLines(true, again);
  EXPECT_EQ(again, lines);
  SetMemberBearingsFactory({});
}

TEST(CoreServices, SectionRequestsListTheLoadedSectionsOfOneClass) {
  InstallCoreServices();
  std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(file);
  ASSERT_GT(SteelSectionCount(), 800);

  TStrings byTable;
  TStrings byFile;
  SteelSectionServices().ListNames('C', sloTable, byTable);
  SteelSectionServices().ListNames('C', sloDataFile, byFile);
  EXPECT_EQ(byTable.size(), 46u); // every UC of the shipped file
  EXPECT_EQ(byFile.size(), 46u);
  // The two sort orders may differ, so only the names are compared, not their sequence.
  EXPECT_TRUE(std::is_permutation(byTable.begin(), byTable.end(), byFile.begin()));
  // Indexes start at 0, so the count is one past the last section and must give null.
  EXPECT_EQ(SteelSectionServices().SectionAt(SteelSectionCount()), nullptr);
  const TSectionFacts facts = SteelSectionServices().Facts(*SteelSectionServices().SectionAt(0));
  EXPECT_EQ(facts.IdxNo, 0);
  FreeSteelSections();
}

TEST(CoreServices, TheEditDialogReachesEachMembersBearingsThroughTheMainWindow) {
  InstallCoreServices();
  RegisterBeamDesignMembers();
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  TMainMsgHandler* previous = SetMainWindow(&dispatcher);
  ProjectItems().ZapItems();
  ProjectItems().CreateItem(whStlBeam);
  ProjectItems().CreateItem(whTimBeam);

  // The message result is an integer carrying the pointer. Items number from 1 after ZapItems, so
  // the steel beam is 1 and the timber beam 2.
  auto* steel = reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETSTLBEAMBEARINGS, 1, 0));
  auto* timber = reinterpret_cast<TBearings*>(SendToMainWindow(WM_GETTIMBEAMBEARINGS, 2, 0));
  ASSERT_NE(steel, nullptr);
  ASSERT_NE(timber, nullptr);
  EXPECT_TRUE(steel->Data.IsStlBeam());
  EXPECT_TRUE(timber->Data.IsTimBeam());
  EXPECT_EQ(SendToMainWindow(WM_GETSTLBEAMBEARINGS, 2, 0), 0); // a timber beam has no steel member

  ProjectItems().ZapItems();
  DispatchPostedMessages();
  // The dispatcher is local to this test, so the main window must stop pointing at it before it is
  // destroyed.
  SetMainWindow(previous);
  SetMemberBearingsFactory({});
}
