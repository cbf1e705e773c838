// Reading another project's items for import and renumbering the reaction references they carry.
#include "projects/ImportItems.h"

#include "ProjectTestSupport.h"
#include "foundation/Settings.h"
#include "projects/ProjectFile.h"
#include "support/TestData.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

TEST(RenumberImportedLine, ReferencesFollowTheBatchOrAreMarkedUnresolved) {
  // Items 1 and 3 of the other file were imported as 7 and 8; item 2 was not.
  const std::map<int, int> batch{{1, 7}, {3, 8}};
  struct Row {
    const char* In;
    const char* Out;
    std::vector<int> Unresolved;
  } rows[] = {
      {"ld4w1 [load]=#1R1D", "ld4w1 [load]=#7R1D", {}},
      {"ld4w1 [load]=#3R2", "ld4w1 [load]=#8R2", {}},
      // Not imported: never left pointing at whatever item 2 of the open project is.
      {"ld5w1 [load]=#2R1L", "ld5w1 [load]=#?R1L", {2}},
      {"ld5w1 [load]= #12R1", "ld5w1 [load]= #?R1", {12}},
      // Each ";" piece is a line of its own to the queue.
      {"ld1w1=#1R1;ld2w1=#2R2D", "ld1w1=#7R1;ld2w1=#?R2D", {2}},
      // Not references: plain values, text that merely holds "#", a key with "#", quoted text.
      {"ld1w1 [load]=4.0", "ld1w1 [load]=4.0", {}},
      {"lj [location]=#3 beam", "lj [location]=#3 beam", {}},
      {"l# [Unique ID]=1001", "l# [Unique ID]=1001", {}},
      {"\"#1R1 as text", "\"#1R1 as text", {}},
      {"ld1de=x; \"#1R1;#2R1", "ld1de=x; \"#1R1;#2R1", {}},
      // Already marked as naming no item.
      {"ld1w1 [load]=? #2R1", "ld1w1 [load]=? #2R1", {}},
      {"ld1w1 [load]=#?R1", "ld1w1 [load]=#?R1", {}},
  };
  for (const Row& r : rows) {
    std::vector<int> unresolved;
    EXPECT_EQ(RenumberImportedLine(r.In, batch, &unresolved), r.Out) << r.In;
    EXPECT_EQ(unresolved, r.Unresolved) << r.In;
  }
}

class ImportFileTest : public ProjectTest {
protected:
  // The field captions are settings of the program, not of a project: what a test sets is put
  // back, so that no later test sees it.
  void SetUp() override {
    ProjectTest::SetUp();
    for (int i = 0; i < 4; ++i)
      captions[i] = SettingText(cvProjectField1 + i);
  }
  void TearDown() override {
    for (int i = 0; i < 4; ++i)
      SetSettingText(cvProjectField1 + i, captions[i]);
    ProjectTest::TearDown();
  }
  std::string captions[4];
  std::filesystem::path Write(const std::string& name, const TStrings& lines, int version) {
    TStrings all = lines;
    all.insert(all.begin(), VersionCharText(version) + " project file");
    const auto file = dir / name;
    kvtest::WriteBytes(file, LinesToFileBytes(all));
    return file;
  }
  kvtest::TempDir dir;
};

TEST_F(ImportFileTest, ListsDetailsAndOneEntryPerItemWithItsCheckedBlock) {
  SetSettingText(cvProjectField1, "Site");
  SetSettingText(cvProjectField2, "Job");
  const auto file =
      Write("other.kvw",
            {"{Version 7.21}", "à  [project started]=1 Jan 2020 by AB",
             "á  [last saved]=2 Feb 2021 by CD", "{PROJECT DATA}", "JT1 [Site address]=Mill Lane",
             "jt2 [Job]=", "{ ITEMS }", "{1: Text}", "Item 1=Job specific text", "  PA [x]=1",
             "Item 2=A stanchion/column: C1", "sz", "- END OF FILE - [12 lines written]"},
            CurrentFileVersion);
  TImportFile f;
  ASSERT_EQ(ReadImportFile(file, f), TImportRead::Read);
  // An empty field gives no line; the key's capitals are read as the check step reads them.
  EXPECT_THAT(f.Details, ElementsAre("File: " + file.string(), "Project started: 1 Jan 2020 by AB",
                                     "Project last saved: 2 Feb 2021 by CD", "Site: Mill Lane"));
  ASSERT_EQ(f.Entries.size(), 2u);
  EXPECT_EQ(f.Entries[0].Caption, " 1: Job specific text");
  EXPECT_EQ(f.Entries[1].Caption, " 2: Column: C1");
  EXPECT_EQ(f.Entries[1].SourceNumber, 2);
  EXPECT_THAT(f.Entries[0].Block, ElementsAre("item 1=Job specific text", "pa [x]=1"));
  EXPECT_THAT(f.Entries[1].Block, ElementsAre("item 2=A stanchion/column: C1", "sz"));
}

TEST_F(ImportFileTest, RefusesAFileThatIsNoProjectAndListsNothingWithoutItems) {
  const auto text = dir / "notes.txt";
  kvtest::WriteBytes(text, "Hello\r\n");
  TImportFile f;
  EXPECT_EQ(ReadImportFile(text, f), TImportRead::NotProjectFile);
  EXPECT_EQ(f.Version, 'H');
  EXPECT_TRUE(f.Entries.empty());

  EXPECT_EQ(ReadImportFile(dir / "missing.kvw", f), TImportRead::Unreadable);

  const auto empty = Write("empty.kvw", {"{PROJECT DATA}", "jt1 [a]=b"}, CurrentFileVersion);
  ASSERT_EQ(ReadImportFile(empty, f), TImportRead::Read);
  EXPECT_TRUE(f.Entries.empty());
}

TEST_F(ImportFileTest, ASiblingProductFileIsRead) {
  // 161 is a code of the sibling steel product's family.
  ASSERT_EQ(ProductLetterOfFileType(161), 'P');
  const auto file = Write("steel.hl7", {"Item 1=Job specific text", "pa"}, 161);
  TImportFile f;
  ASSERT_EQ(ReadImportFile(file, f), TImportRead::Read);
  EXPECT_EQ(f.Version, 161);
  ASSERT_EQ(f.Entries.size(), 1u);
}

TEST_F(ImportFileTest, LinesThatActOnTheWholeProjectAreNotQueued) {
  // A block that carries project data, a version line and an end line: imported, they would
  // rename the open project's fields or clear it.
  PrjInfo.Field[1] = "Kept";
  ProjectItems().CreateItem(PTP);
  TImportFile f;
  f.Version = CurrentFileVersion;
  f.Entries.push_back({" 1: Job specific text",
                       1,
                       {"item 1=Job specific text", "jt1 [Site]=Changed",
                        VersionCharText(250) + "x", "- END OF FILE -", "à=1 Jan 2000"}});
  EXPECT_EQ(ImportEntries(f, {0}), 1);
  DispatchPostedMessages();
  EXPECT_EQ(PrjInfo.Field[1], "Kept");
  EXPECT_EQ(ProjectItems().Count(), 2);
  EXPECT_EQ(ProjectItems().ItemAt(1)->Id(), 2);
}

} // namespace
