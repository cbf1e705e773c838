// Beams of a project whose load entry cannot be read: every beam's loads were read under it, so no
// beam is calculated or designed with the default, even one that takes no reaction of another item;
// setting the load entry calculates them again.
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "support/Lines.h"
#include "support/WholeProjectFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using UnreadableLoadEntryBeams = WholeProjectFixture;

using kvtest::Joined;

using wholeproject::Reaction;
using wholeproject::RecalcAll;

TEST_F(UnreadableLoadEntryBeams, BeamsWithoutBroughtForwardReactionsAreNotDesignedWithAGuess) {
  kvtest::TempDir dir;
  const fs::path file = kvtest::CopyDemoProject(dir.path());
  std::string bytes = kvtest::ReadBytes(file);
  const std::string from = "jl [load entry]=dead/live";
  const auto at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, from.size(), "jl [load entry]=12abc");
  kvtest::WriteBytes(file, bytes);
  ASSERT_TRUE(Load(file));
  ASSERT_EQ(ProjectItems().Count(), 9);
  ASSERT_NE(ProjectSettingsDesignFault(), "");
  RecalcAll();
  // B1 (loads only), B2 (loads only, with a cantilever) and B4 (timber) take no reaction of
  // another item; B3 takes B1's.
  for (const int id : {1, 2, 3, 4}) {
    SCOPED_TRACE("Beam " + std::to_string(id));
    TBaseItem* beam = ItemId(id);
    ASSERT_NE(beam, nullptr);
    const std::string shown = Joined(beam->DispLines);
    EXPECT_NE(shown.find("The load entry \"12abc\" in the project file is neither"),
              std::string::npos)
        << shown;
    EXPECT_TRUE(std::isnan(Reaction("#" + std::to_string(id) + "R1"))) << shown;
  }

  // Once the load entry is set (Project Details accepted), the same beams are calculated from their
  // loads.
  PrjInfo.LoadEntry = leDeadLive;
  ProjectSettingsSet();
  ASSERT_EQ(ProjectSettingsDesignFault(), "");
  for (const int id : {1, 2, 3, 4})
    ItemId(id)->Refresh(0);
  for (const int id : {1, 2, 3, 4}) {
    SCOPED_TRACE("Beam " + std::to_string(id));
    const std::string shown = Joined(ItemId(id)->DispLines);
    EXPECT_EQ(shown.find("The load entry"), std::string::npos) << shown;
    EXPECT_GT(Reaction("#" + std::to_string(id) + "R1"), 0.0f) << shown;
  }
}

} // namespace
