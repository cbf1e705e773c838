// Unique ids read as the program reads a project: the demonstration project (beams, a text page, a
// column, a post and an OLE page, ids 1001 to 1009) with one item's id line refused, opened through
// the loader, saved, and written as a QA file and an XML export; and items imported and pasted
// into a project whose ids they must not take.
#include "projects/ImportItems.h"
#include "projects/ItemManager.h"
#include "projects/OleStorage.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

using ::testing::HasSubstr;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The ids items hold, by item number.
std::map<int, int> IdsOfItems() {
  std::map<int, int> ids;
  for (int i = 0; i < ProjectItems().Count(); ++i)
    ids[i + 1] = ProjectItems().ItemAt(i)->UniqueId();
  return ids;
}

// The numbers an XML export gives as UniqueID.
std::multiset<int> ExportedIds(const std::string& xml) {
  std::multiset<int> ids;
  const std::string attr = "UniqueID=\"";
  for (std::size_t at = xml.find(attr); at != std::string::npos; at = xml.find(attr, at + 1)) {
    const std::size_t from = at + attr.size();
    std::size_t end = from;
    while (end < xml.size() && xml[end] >= '0' && xml[end] <= '9')
      ++end;
    if (end > from && end < xml.size() && xml[end] == '"')
      ids.insert(std::stoi(xml.substr(from, end - from)));
  }
  return ids;
}

// The numbers the QA file's item lines begin with (the file's own lines count from 0001).
std::set<int> QAIds(const std::string& qa) {
  std::set<int> ids;
  std::size_t at = 0;
  while (at < qa.size()) {
    const std::size_t end = qa.find('\n', at);
    const std::string line = qa.substr(at, end == std::string::npos ? end : end - at);
    if (const int id = std::atoi(line.c_str()); id > 1000)
      ids.insert(id);
    at = end == std::string::npos ? qa.size() : end + 1;
  }
  return ids;
}

class UniqueIds : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    demo = kvtest::ReadBytes(kvtest::DemoProjectPath());
    folder = fs::temp_directory_path() / ("kv-unique-ids-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "ids.kvw";
    // The OLE page's document goes with the project.
    fs::copy_file(OleStorageFileName(kvtest::DemoProjectPath()), OleStorageFileName(file));
  }
  void TearDown() override {
    ProjectItems().ZapItems();
    PrjInfo.MakeQAFile = false;
    fs::remove_all(folder);
    WholeProjectFixture::TearDown();
  }
  // The demonstration project with the id line "Key [Unique ID]=Old" reading New.
  static std::string WithId(std::string Project, const std::string& Key, int Old,
                            const std::string& New) {
    const std::string line = Key + " [Unique ID]=" + std::to_string(Old) + "\r\n";
    const std::size_t at = Project.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
      Project.replace(at, line.size(), Key + " [Unique ID]=" + New + "\r\n");
    return Project;
  }
  std::string demo;
  fs::path folder;
  fs::path file;
};

// An item's refused id is not taken for another's: whatever its kind, it is told, written back
// byte for byte, and the item takes for the QA file and the export an id above every id the file
// holds, never one a later item of the file holds (here the id the refused item would take next
// while the file is read).
TEST_F(UniqueIds, ARefusedIdIsKeptAsReadAndTheItemTakesAnIdNoOtherHolds) {
  const struct {
    int Item;
    const char* Key;
    const char* Next; // the key of the item after it
  } rows[] = {
      {1, "l#", "l#"}, // loads-only beam
      {3, "l#", "l#"}, // steel beam, followed by a timber beam
      {5, "l#", "u#"}, // flitch beam, followed by the text page
      {6, "u#", "a#"}, // text page
      {7, "a#", "t#"}, // column
      {8, "t#", "x#"}, // post
  };
  for (const auto& r : rows) {
    for (const std::string refused : {"12abc", "0", "1e3"}) {
      SCOPED_TRACE(std::to_string(r.Item) + " " + r.Key + "=" + refused);
      // The next item holds the id the refused one would be handed next while the file is read.
      const int taken = 1000 + r.Item;
      std::string project = WithId(demo, r.Key, 1000 + r.Item, refused);
      project = WithId(project, r.Next, 1000 + r.Item + 1, std::to_string(taken));
      kvtest::WriteBytes(file, project);
      dialogs.tasks.clear();
      ASSERT_TRUE(Load(file));
      DispatchPostedMessages();
      EXPECT_THAT(Said(), HasSubstr("The unique id \"" + refused + "\"")) << Said();
      std::map<int, int> ids = IdsOfItems();
      ASSERT_EQ(ids.size(), 9u);
      // Every id the file holds stays with its item; the refused one's item has one above them.
      int held = 0;
      for (const auto& [item, id] : ids) {
        if (item == r.Item + 1) {
          EXPECT_EQ(id, taken) << item;
        } else if (item != r.Item) {
          EXPECT_EQ(id, 1000 + item) << item;
        }
        if (item != r.Item)
          held = std::max(held, id);
      }
      EXPECT_GT(ids[r.Item], held);
      std::set<int> distinct;
      for (const auto& [item, id] : ids)
        distinct.insert(id);
      EXPECT_EQ(distinct.size(), 9u);

      // Saved: the refused text as read, the other ids as read.
      PrjInfo.MakeQAFile = true;
      ASSERT_TRUE(ProjectItems().SaveFile(file));
      ProjectItems().MakeQAFile(file);
      const std::string saved = kvtest::ReadBytes(file);
      EXPECT_THAT(saved, HasSubstr(std::string(r.Key) + " [Unique ID]=" + refused + "\r\n"));
      EXPECT_THAT(
          saved, HasSubstr(std::string(r.Next) + " [Unique ID]=" + std::to_string(taken) + "\r\n"));
      EXPECT_EQ(IdsOfItems(), ids);
      // The QA file and the export give every item its own id, the same in both (the export
      // gives no id for the column and the post, items 7 and 8).
      EXPECT_EQ(QAIds(kvtest::ReadBytes(TItemList::QAFileName(file))), distinct);
      const fs::path xml = folder / "ids.dkz6";
      ASSERT_TRUE(ProjectItems().SaveFileAsXML(xml));
      std::multiset<int> exportable;
      for (const auto& [item, id] : ids)
        if (item != 7 && item != 8)
          exportable.insert(id);
      EXPECT_EQ(ExportedIds(kvtest::ReadBytes(xml)), exportable);
      fs::remove(xml);
      fs::remove(TItemList::QAFileName(file));

      // Opened again: the same again.
      ProjectItems().ZapItems();
      ASSERT_TRUE(Load(file));
      DispatchPostedMessages();
      const std::map<int, int> again = IdsOfItems();
      EXPECT_EQ(again.at(r.Item + 1), taken);
      EXPECT_GT(again.at(r.Item), held);
      ProjectItems().ZapItems();
    }
  }
}

// The OLE page keeps a refused id as the other kinds do.
TEST_F(UniqueIds, AnOlePageKeepsARefusedIdAsRead) {
  std::string project = WithId(demo, "x#", 1009, "9x9");
  project = WithId(project, "l#", 1001, "1010");
  kvtest::WriteBytes(file, project);
  ASSERT_TRUE(Load(file));
  DispatchPostedMessages();
  EXPECT_THAT(Said(), HasSubstr("The unique id \"9x9\""));
  const std::map<int, int> ids = IdsOfItems();
  EXPECT_EQ(ids.at(1), 1010);
  EXPECT_GT(ids.at(9), 1010);
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  EXPECT_THAT(kvtest::ReadBytes(file), HasSubstr("x# [Unique ID]=9x9\r\n"));
  EXPECT_THAT(kvtest::ReadBytes(file), HasSubstr("l# [Unique ID]=1010\r\n"));
}

// Items imported into an open project keep the ids they read unless an item of the project holds
// them; a refused one takes an id of its own, above every id held, and is written back as read.
// A pasted item takes an id no item holds.
TEST_F(UniqueIds, ImportedAndPastedItemsTakeNoIdAnItemHolds) {
  // The other project: its steel beam 3 refused, its timber beam 4 holding 1020, the id beam 3
  // would be handed while the import is read, and its beam 1 holding 1001, an id of the open
  // project.
  std::string other = WithId(demo, "l#", 1003, "12abc");
  other = WithId(other, "l#", 1004, "1020");
  const fs::path from = folder / "other.kvw";
  kvtest::WriteBytes(from, other);
  // The open project: the demonstration with ids up to 1019.
  kvtest::WriteBytes(file, WithId(demo, "x#", 1009, "1019"));
  ASSERT_TRUE(Load(file));
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 9);
  const std::map<int, int> before = IdsOfItems();
  TImportFile read;
  ASSERT_EQ(ReadImportFile(from, read), TImportRead::Read);
  EXPECT_EQ(ImportEntries(read, {0, 2, 3}), 3);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 12);
  const std::map<int, int> ids = IdsOfItems();
  for (const auto& [item, id] : before)
    EXPECT_EQ(ids.at(item), id) << item;
  EXPECT_GT(ids.at(10), 1020); // 1001 is item 1's
  EXPECT_GT(ids.at(11), 1020); // refused
  EXPECT_EQ(ids.at(12), 1020); // read, and no item held it
  EXPECT_NE(ids.at(10), ids.at(11));
  const std::string saved = wholeproject::SavedProject();
  EXPECT_EQ(Occurrences(saved, "l# [Unique ID]=12abc\n"), 1u);
  EXPECT_EQ(Occurrences(saved, "l# [Unique ID]=1020\n"), 1u);

  // Copied and pasted: the copy takes an id of its own, above them all, and writes it rather than
  // the text its original keeps.
  ProjectItems().CopyItem(10);
  ProjectItems().PasteItem();
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 13);
  const std::map<int, int> pasted = IdsOfItems();
  for (const auto& [item, id] : ids)
    EXPECT_EQ(pasted.at(item), id) << item;
  std::set<int> distinct;
  for (const auto& [item, id] : pasted)
    distinct.insert(id);
  EXPECT_EQ(distinct.size(), 13u);
  EXPECT_EQ(Occurrences(wholeproject::SavedProject(), "l# [Unique ID]=12abc\n"), 1u);
}

} // namespace
