// The project's own lines, its text pages' and its OLE pages', read through the loader from a
// project holding every item kind, each with its value emptied or emptied by a later line of the
// same key: what cannot be read is told once (never once per item), and the save writes back what
// was read, no other line changed, and reads back the same again. Also the unique ids a file
// without any gets, in item order.
#include "projects/ItemCalc.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using storedwalk::Count;
using ::testing::HasSubstr;

// The lines of a saved file that say what it holds: not its comments (the list of items names
// what each item designed) nor the lines that hold the time of the save.
std::string DataLines(const std::string& bytes) {
  std::string out;
  const TStrings lines = FileBytesToLines(bytes);
  for (std::size_t k = 1; k < lines.size(); ++k)
    if (!lines[k].starts_with("{") && !lines[k].starts_with("á") &&
        !lines[k].starts_with("- END OF FILE"))
      out += lines[k] + "\n";
  return out;
}

class ProjectLinesAsRead : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    const fs::path fixture = kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw");
    for (const char* beside : {"ALLKINDS.OLE", "site-notes.txt"})
      fs::copy_file(fixture.parent_path() / beside, dir.path() / beside);
    std::string bytes = kvtest::ReadBytes(fixture);
    for (std::size_t at; (at = bytes.find("@DIR@")) != std::string::npos;)
      bytes.replace(at, 5, dir.path().string());
    // The project as this program writes it: the file every line below is changed in.
    kvtest::WriteBytes(dir / "ALLKINDS.kvw", bytes);
    ASSERT_TRUE(Load(dir / "ALLKINDS.kvw")) << Said();
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "ALLKINDS.kvw"));
    project = kvtest::ReadBytes(dir / "ALLKINDS.kvw");
  }
  // Opens Text as the Open command does, every item designed as its window would show it.
  void Open(const std::string& Text) {
    ProjectItems().ZapItems();
    kvtest::WriteBytes(dir / "ALLKINDS.kvw", Text);
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(Load(dir / "ALLKINDS.kvw")) << Said();
    ProjectItems().RefreshAll();
  }
  std::string Save() {
    EXPECT_TRUE(ProjectItems().SaveFile(dir / "ALLKINDS.kvw"));
    return kvtest::ReadBytes(dir / "ALLKINDS.kvw");
  }
  // The project with the line that begins Line's key (the first of item Item, or of the project
  // data for 0) emptied, or, Later, followed by the emptied line.
  std::string Emptied(int Item, const std::string& Key, bool Later) const {
    const std::size_t from = Item == 0 ? 0 : project.find("\r\nItem " + std::to_string(Item) + "=");
    const std::size_t at = project.find("\r\n" + Key, from);
    EXPECT_NE(at, std::string::npos) << Key;
    const std::size_t eq = project.find('=', at);
    const std::size_t end = project.find("\r\n", at + 2);
    const std::string emptied = project.substr(at + 2, eq - at - 1);
    if (!Later)
      return project.substr(0, at + 2) + emptied + project.substr(end);
    // The end line counts the line added, as a file written so would.
    const std::string text = project.substr(0, end) + "\r\n" + emptied + project.substr(end);
    const std::size_t last = text.rfind("- END OF FILE - [");
    return text.substr(0, last) + "- END OF FILE - [" + std::to_string(Count(text, "\n")) +
           " lines written]\r\n";
  }
  static bool Designed(int Item) {
    auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(Item - 1));
    return calc != nullptr && calc->PrjMgrLine().find("!!!") == std::string::npos;
  }

  kvtest::TempDir dir;
  std::string project;
};

// The project of every item kind is kept in the form the program writes: its first save, once
// opened and designed, writes back every line it read.
TEST_F(ProjectLinesAsRead, TheProjectOfEveryKindIsSavedAsRead) {
  std::string read = kvtest::ReadBytes(kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw"));
  for (std::size_t at; (at = read.find("@DIR@")) != std::string::npos;)
    read.replace(at, 5, dir.path().string());
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(DataLines(project), DataLines(read));
}

// A load entry that cannot be read is the whole project's: told once, not once per item, and no
// item is designed until it is set. The loads are kept as the file writes them (read as totals,
// each dead and live part would be saved as a total and the split lost), so the save changes no
// line. Emptied by a later line, the load entry is what that last line gives, as it would be
// alone: the one read before it does not design the items, and the save holds the emptied line.
TEST_F(ProjectLinesAsRead, AnEmptiedLoadEntryIsToldOnceAndEveryLoadIsSavedAsRead) {
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "emptied by a later line" : "emptied");
    const std::string text = Emptied(0, "jl ", later);
    Open(text);
    EXPECT_EQ(Count(Said(), "\n"), 1u) << Said();
    EXPECT_EQ(Count(TaskTexts("Project data not read"), "The load entry \"\""), 1u) << Said();
    for (const int item : {1, 2, 3, 4, 5, 7, 8, 10})
      EXPECT_FALSE(Designed(item)) << ProjectItems().ItemAt(item - 1)->PrjMgrLine();
    EXPECT_TRUE(PrjInfo.DeadLive());
    const std::string saved = Save();
    EXPECT_EQ(DataLines(saved), DataLines(Emptied(0, "jl ", false)));
    EXPECT_THAT(saved, HasSubstr("\r\nld1UD [new load]\r\n"));
    Open(saved);
    EXPECT_EQ(Count(Said(), "\n"), 1u) << Said();
    EXPECT_EQ(DataLines(Save()), DataLines(saved));
  }
}

// A project of total loads whose load entry is emptied reads its loads as totals, as they are
// written (a timber beam's load class line is no live load), and saves them so.
TEST_F(ProjectLinesAsRead, AnEmptiedLoadEntryOfTotalLoadsReadsThemAsTotals) {
  std::string text = kvtest::ReadBytes(kvtest::TestDataPath("projects/braces-in-text.kvw"));
  ASSERT_THAT(text, HasSubstr("\r\ntllclass"));
  const std::string entry = "jl [load entry]=total";
  text.replace(text.find(entry), entry.size(), "jl [load entry]=");
  Open(text);
  EXPECT_TRUE(PrjInfo.TotLoads());
  EXPECT_EQ(Count(TaskTexts("Project data not read"), "The load entry \"\""), 1u) << Said();
  EXPECT_THAT(Save(), HasSubstr("\r\nld1UT [new load]\r\n"));
}

// Set in Project Details, the load entry read as the loads are written designs every item.
TEST_F(ProjectLinesAsRead, ALoadEntryAcceptedInProjectDetailsEndsTheFault) {
  Open(Emptied(0, "jl ", false));
  EXPECT_NE(ProjectSettingsDesignFault(), "");
  ProjectSettingsSet();
  EXPECT_EQ(ProjectSettingsDesignFault(), "");
  ProjectItems().RefreshAll();
  EXPECT_TRUE(Designed(3));
  EXPECT_THAT(Save(), HasSubstr("\r\njl [load entry]=dead/live\r\n"));
}

// Every other line of the project data and of the text and OLE pages, emptied or emptied by a
// later line: told at most once, saved as read, the rest of the file unchanged, and read back the
// same. A later line of a setting, a text or an item's field takes the first one's place, and the
// save then holds what the emptied line alone would. A QA file setting of no value is neither "Y"
// nor "N", and is told. A project id and a page's
// description that are not given are made (the id anew, the description from the page's
// document), and the save holds what was made.
TEST_F(ProjectLinesAsRead, EveryHeaderAndPageLineEmptiedIsToldOnceAndSavedAsRead) {
  const struct {
    int Item; // 0 for the project data
    const char* Key;
    bool Told;
    const char* Made; // the start of the line saved when the value is made
  } rows[] = {
      {0, "js ", false, nullptr},
      {0, "jqa ", true, nullptr},
      {0, "jg ", false, nullptr},
      {0, "jt1 ", false, nullptr},
      {0, "jid ", false, "jid [ProjectId]=KV-"},
      {6, "u# ", true, nullptr},
      {6, "ul ", true, nullptr},
      {6, "up ", true, nullptr},
      {11, "uf ", true, nullptr},
      {11, "u# ", true, nullptr},
      {11, "ul ", true, nullptr},
      {11, "up ", true, nullptr},
      {9, "x# ", true, nullptr},
      {9, "xj ", false, "xj [description]=Package (Framing plan.png)"},
      {9, "xh ", true, nullptr},
      {9, "xs ", true, nullptr},
      {9, "xp ", true, nullptr},
  };
  for (const auto& r : rows) {
    for (const bool later : {false, true}) {
      SCOPED_TRACE(std::string(r.Key) + "of item " + std::to_string(r.Item) +
                   (later ? " emptied by a later line" : " emptied"));
      const std::string text = Emptied(r.Item, r.Key, later);
      Open(text);
      const std::string told = Said();
      EXPECT_EQ(Count(told, "\n"), r.Told ? 1u : 0u) << told;
      const std::string saved = Save();
      std::string expected = DataLines(later ? Emptied(r.Item, r.Key, false) : text);
      if (r.Made != nullptr) {
        const std::string key = std::string(r.Key).substr(0, std::string(r.Key).size() - 1);
        const std::size_t at = DataLines(saved).find("\n" + key + " [");
        ASSERT_NE(at, std::string::npos);
        const std::string made = DataLines(saved).substr(at + 1);
        EXPECT_THAT(made.substr(0, made.find('\n')), ::testing::StartsWith(r.Made));
        const std::size_t was = expected.find("\n" + key + " [");
        expected.replace(was + 1, expected.find('\n', was + 1) - was - 1,
                         made.substr(0, made.find('\n')));
      }
      EXPECT_EQ(DataLines(saved), expected);
      Open(saved);
      EXPECT_EQ(Said(), told);
      EXPECT_EQ(DataLines(Save()), DataLines(saved));
    }
  }
}

// A user text page whose file a later line empties shows no text, as its save reopened does:
// never the text of the file the line before it named.
TEST_F(ProjectLinesAsRead, AUserTextPageWhoseFileALaterLineEmptiesShowsNoText) {
  auto* page = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(10));
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->CoreText.empty());
  Open(Emptied(11, "uf ", true));
  page = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(10));
  EXPECT_EQ(page->SourceFile, "");
  EXPECT_TRUE(page->CoreText.empty());
  EXPECT_TRUE(page->ViewText().empty());
}

// A file without unique ids numbers its items 1001 on, in item order, whatever was asked of the
// items while the file was read.
TEST_F(ProjectLinesAsRead, AFileWithoutUniqueIdsNumbersItsItemsFrom1001InOrder) {
  TStrings lines = FileBytesToLines(project);
  std::erase_if(lines,
                [](const std::string& l) { return l.find("# [Unique ID]=") != std::string::npos; });
  Open(LinesToFileBytes(lines));
  ASSERT_EQ(ProjectItems().Count(), 13);
  for (int p = 0; p < ProjectItems().Count(); ++p)
    EXPECT_EQ(ProjectItems().ItemAt(p)->UniqueId(), 1001 + p) << "item " << p + 1;
}

} // namespace
