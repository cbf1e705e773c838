// Saving a project when a step of the save fails: the project file exists whole at every moment,
// old or new, the older backup goes only once the save has succeeded, and a failure names the
// last good copy.
#include "ProjectTestSupport.h"
#include "platform/SafeFile.h"
#include "projects/ProjectFile.h"
#include "support/TestData.h"

#include <cerrno>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using ProjectSaveFault = ProjectTest;

struct FaultAt {
  TSaveStep step;
  bool saved;       // the new file is in place afterwards
  bool backupIsOld; // the backup holds the file saved before (else the older backup)
};

} // namespace

TEST_F(ProjectSaveFault, EveryStepThatFailsLeavesAWholeFileAndNamesTheLastGoodCopy) {
  const FaultAt cases[] = {
      {TSaveStep::CreateTemp, false, false},    {TSaveStep::WriteTemp, false, false},
      {TSaveStep::FlushTemp, false, false},     {TSaveStep::KeepBackup, false, false},
      {TSaveStep::ReplaceTarget, false, false}, {TSaveStep::ReplaceBackup, true, false},
  };
  for (const FaultAt& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    kvtest::TempDir dir;
    const fs::path file = dir / "p.kvw";
    ProjectItems().ZapItems();
    ProjectItems().CreateItem(PTP);
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    const std::string before = kvtest::ReadBytes(file);
    kvtest::WriteBytes(dir / "p.~vw", "older backup");
    ProjectItems().CreateItem(PTP); // the next save writes a different file
    dialogs.tasks.clear();

    SetReplaceFaultHook([&c](TSaveStep s) { return s == c.step ? ENOSPC : 0; });
    const bool result = ProjectItems().SaveFile(file);
    SetReplaceFaultHook({});

    EXPECT_EQ(result, c.saved);
    const std::string after = kvtest::ReadBytes(file);
    if (c.saved) {
      EXPECT_NE(after, before);
      EXPECT_TRUE(after.find("- END OF FILE -") != std::string::npos);
    } else {
      EXPECT_EQ(after, before);
    }
    EXPECT_EQ(kvtest::ReadBytes(dir / "p.~vw"), c.backupIsOld ? before : "older backup");
    ASSERT_FALSE(dialogs.tasks.empty());
    const auto& warning = dialogs.tasks.back();
    if (c.saved) {
      EXPECT_EQ(warning.Title, "Backup not updated");
      EXPECT_NE(warning.Footer.find((dir / "p.~vw").string()), std::string::npos);
    } else {
      EXPECT_EQ(warning.Title, "Project not saved");
      EXPECT_NE(warning.Footer.find("No space left on device"), std::string::npos);
      EXPECT_NE(warning.Footer.find("unchanged and holds the last saved version: " + file.string()),
                std::string::npos);
    }
    // No temporary file is left beside the project, except the copy of the version saved before
    // when it could not become the backup: that copy is the only one left of it.
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != "p.kvw" && e.path().filename() != "p.~vw")
        others.push_back(kvtest::ReadBytes(e.path()));
    if (c.step == TSaveStep::ReplaceBackup) {
      ASSERT_EQ(others.size(), 1u);
      EXPECT_EQ(others.front(), before);
      EXPECT_NE(warning.Footer.find("The version saved before is kept as "), std::string::npos);
    } else {
      EXPECT_TRUE(others.empty());
    }
  }
}

TEST_F(ProjectSaveFault, ASuccessfulSaveMakesTheOldFileTheBackup) {
  kvtest::TempDir dir;
  const fs::path file = dir / "p.kvw";
  kvtest::WriteBytes(file, "old");
  kvtest::WriteBytes(dir / "p.~vw", "older backup");
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  EXPECT_EQ(kvtest::ReadBytes(dir / "p.~vw"), "old");
  EXPECT_TRUE(kvtest::ReadBytes(file).starts_with("\xFA")); // the current version character
}

TEST_F(ProjectSaveFault, AFirstSaveThatFailsSaysNothingWasWritten) {
  kvtest::TempDir dir;
  ProjectItems().CreateItem(PTP);
  SetReplaceFaultHook([](TSaveStep s) { return s == TSaveStep::WriteTemp ? ENOSPC : 0; });
  EXPECT_FALSE(ProjectItems().SaveFile(dir / "new.kvw"));
  SetReplaceFaultHook({});
  EXPECT_FALSE(fs::exists(dir / "new.kvw"));
  EXPECT_TRUE(fs::is_empty(dir.path()));
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_NE(dialogs.tasks.back().Footer.find("Nothing was written"), std::string::npos);
}
