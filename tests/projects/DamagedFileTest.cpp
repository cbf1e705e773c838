// Project files that are damaged or hostile: each opens without hanging or exhausting memory,
// the user is told what is wrong, and the first save asks before writing over the file.
#include "ProjectTestSupport.h"
#include "projects/ImportItems.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "support/HostileFiles.h"
#include "support/TestData.h"

namespace fs = std::filesystem;

namespace {

using DamagedFile = ProjectTest;

fs::path Damaged(const std::string& name) {
  return kvtest::TestDataPath("projects/damaged/" + name);
}

std::string AllTaskText(const kvtest::ScriptedDialogs& dialogs) {
  std::string all;
  for (const auto& t : dialogs.tasks)
    all += t.Title + "\n" + t.Text + "\n" + t.Footer + "\n";
  return all;
}

} // namespace

TEST_F(DamagedFile, EachDisagreementOfTheFrameIsToldAndMarksTheProject) {
  struct Case {
    const char* file;
    const char* told;
    int items;
  };
  const Case cases[] = {
      {"file-nul-bytes.kvw", "holds NUL bytes in 1 line", 2},
      {"file-line-count.kvw", "lines written, but it is line", 2},
      {"file-item-count.kvw", "item data heading counts 3 items, but its item list names 1", 2},
      {"file-item-count.kvw", "item list names 1 item, but it holds 2", 2},
      {"file-after-end.kvw", "1 line with text follow the end line", 2},
      // Without an item list the end line still tells a file cut short or missing a line.
      {"file-no-list-cut-short.kvw", "end line (\"- END OF FILE -\") is missing", 2},
      {"file-no-list-line-lost.kvw", "lines written, but only", 2},
      // A version line inside the file would start a new project and drop the items before it.
      {"file-version-line-inside.kvw", "begins with a version character", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(Damaged(c.file)));
    EXPECT_EQ(ProjectItems().Count(), c.items);
    ASSERT_FALSE(dialogs.tasks.empty());
    EXPECT_EQ(dialogs.tasks.back().Title, "Project file incomplete");
    EXPECT_NE(dialogs.tasks.back().Text.find(c.told), std::string::npos) << AllTaskText(dialogs);
    EXPECT_NE(ProjectItems().MissingFromFile.find(c.told), std::string::npos);
    // The first save asks; autosave never writes over the file.
    EXPECT_FALSE(ProjectItems().ConfirmSaveDropsMissing(false));
  }
}

TEST_F(DamagedFile, NulBytesOfATextPageAreShownAsTheBlanksTheyAreSavedAs) {
  ASSERT_TRUE(Load(Damaged("file-nul-bytes.kvw")));
  auto* second = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->CoreText, (TStrings{"Sec  d page"}));
  // Still told as damage, and saved as shown.
  EXPECT_NE(ProjectItems().MissingFromFile.find("holds NUL bytes"), std::string::npos);
  kvtest::TempDir dir;
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
  EXPECT_NE(kvtest::ReadBytes(dir / "saved.kvw").find("\"Sec  d page\""), std::string::npos);
}

TEST_F(DamagedFile, AWholeFileIsNotTakenForDamaged) {
  kvtest::TempDir dir;
  ProjectItems().CreateItem(PTP);
  ProjectItems().CreateItem(UTP);
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "whole.kvw"));
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(dir / "whole.kvw"));
  EXPECT_TRUE(ProjectItems().MissingFromFile.empty()) << ProjectItems().MissingFromFile;
  EXPECT_EQ(ProjectFileShortfall(FileBytesToLines(kvtest::ReadBytes(dir / "whole.kvw"))), "");
}

TEST_F(DamagedFile, AnEmptyItemListOfAnOlderWriterIsNoDamage) {
  ASSERT_TRUE(Load(Damaged("file-empty-list-whole.kvw")));
  EXPECT_EQ(ProjectItems().Count(), 2);
  EXPECT_EQ(ProjectItems().MissingFromFile, "");
  EXPECT_TRUE(ProjectItems().ConfirmSaveDropsMissing(false));
  EXPECT_EQ(dialogs.ModalCount(), 0u) << AllTaskText(dialogs);
}

TEST_F(DamagedFile, ALongDeferredLineLoadsInOnePass) {
  // A text line of 300,000 "#" whose opening quote lost a bit: it is deferred to the end of the
  // queue once, not once per "#", and what is left of it (the closing quote) then goes to the
  // last item as an empty text line.
  ASSERT_TRUE(Load(Damaged("file-hang-long-line.kvw")));
  EXPECT_EQ(ProjectItems().Count(), 2);
  auto* second = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->CoreText, (TStrings{"Second page", ""}));
}

TEST_F(DamagedFile, ATextPageLinkedToADeviceIsNotReadAndTheUserIsTold) {
  ASSERT_TRUE(Load(Damaged("file-dev-zero.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 1);
  auto* page = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->SourceFile, "/dev/zero");
  EXPECT_TRUE(page->CoreText.empty());
  const std::string told = AllTaskText(dialogs);
  EXPECT_NE(told.find("Item 1: File read error"), std::string::npos) << told;
  EXPECT_NE(told.find("it is not a regular file"), std::string::npos) << told;
}

TEST_F(DamagedFile, AFileAboveTheSizeLimitIsRefusedWithTheReason) {
  kvtest::TempDir dir;
  const fs::path big = dir / "big.txt";
  fs::resize_file((kvtest::WriteBytes(big, ""), big), MaxReadFileBytes + 1);
  TStrings lines;
  std::string why;
  EXPECT_FALSE(ReadFileLines(big, lines, &why));
  EXPECT_EQ(why, "it is larger than 32 MB");
  fs::resize_file(big, MaxReadFileBytes);
  EXPECT_TRUE(ReadFileLines(big, lines, &why));
}

TEST_F(DamagedFile, ALineOfSemicolonsIsCutIntoItsPiecesInOrder) {
  auto* page = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
  CurrentItemIndex = 0;
  // Leading blanks of each later piece and trailing blanks of the line go; empty pieces are
  // dropped; a piece that begins with a quote is text and takes the rest of the line whole.
  Feed({"ul [link lines]=Y;;  \"b\"  ", std::string(2000, ';'), "up [print ops]=7;\"c;d\"",
        "\"e\""});
  EXPECT_TRUE(page->LinkLines);
  EXPECT_EQ(page->PrtPrjOps, 7);
  EXPECT_EQ(page->CoreText, (TStrings{"b", "c;d", "e"}));
}

// A project name that leads to a pipe, an endless device or a sparse file of gigabytes is opened
// or imported as what it is, no project: refused at once, naming the file, and left as it is.
TEST_F(DamagedFile, AProjectNameThatLeadsToNoFileOfSaneSizeIsRefusedAtOnce) {
  for (const kvtest::THostileCase& c : kvtest::HostileCases()) {
    SCOPED_TRACE(c.Name);
    kvtest::TempDir dir;
    const fs::path project = dir / "JOB.kvw";
    ASSERT_TRUE(kvtest::MakeHostile(c.Kind, project));
    dialogs.tasks.clear();
    {
      const kvtest::THangGuard guard(std::string("opening a project that is ") + c.Name);
      EXPECT_FALSE(Load(project));
    }
    EXPECT_EQ(ProjectItems().Count(), 0);
    EXPECT_NE(AllTaskText(dialogs).find(project.string()), std::string::npos)
        << AllTaskText(dialogs);
    TImportFile imported;
    {
      const kvtest::THangGuard guard(std::string("importing from a project that is ") + c.Name);
      EXPECT_NE(ReadImportFile(project, imported), TImportRead::Read);
    }
    EXPECT_TRUE(kvtest::StillHostile(c.Kind, project));
  }
}
