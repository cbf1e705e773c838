// Every project file the tests and the demonstration hold, opened as the program opens one, saved,
// the save opened and saved again: the second save is the first byte for byte, and every item's
// page and quality-assurance lines read from the save are those read from the file (the file's
// name aside). Open, save, open changes nothing.
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "projects/OleStorage.h"
#include "projects/ProjectFile.h"
#include "support/CoreSession.h"
#include "support/ItemPages.h"
#include "support/RoundTrip.h"
#include "support/TestData.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files whose pages are known to change once saved and reopened, for a fault not mended yet, by
// path under tests/ (or resources/), with the change. Their saves are compared byte for byte like
// any other's; only their pages are not held against them.
const std::map<std::string, std::string> KnownToChange = {};

// Files that do not open as projects, by design, with the reason.
const std::map<std::string, std::string> NotProjects = {
    {"tests/data/projects/old-header.kvw", "a header of no version this program reads"},
    {"tests/fuzz/seeds/project/old-header.kvw", "a header of no version this program reads"},
};

// The first character of a project file of this program or of the sibling steel product.
bool ProjectFileCode(unsigned char c) {
  static const std::set<unsigned char> codes = {23,  24,  161, 236, 237, 238, 240, 241, 242,
                                                243, 244, 245, 246, 247, 248, 250, 251, 252};
  return codes.contains(c);
}

// Every project file under the tests' folder and the demonstration's: the project files by their
// extension (damaged ones too) and the saved projects of the golden folders by their first
// character. Paths as "tests/..." and "resources/...".
std::map<std::string, fs::path> ProjectFiles() {
  std::map<std::string, fs::path> files;
  const fs::path tests = fs::canonical(kvtest::TestDataPath(".")).parent_path();
  const fs::path demo = fs::canonical(kvtest::DemoProjectPath()).parent_path();
  for (const auto& [root, name] :
       {std::pair{tests, std::string("tests")}, std::pair{demo, std::string("resources/demo")}})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file())
        continue;
      const std::string bytes = kvtest::ReadBytes(e.path());
      std::string ext = e.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (ext == ".kvw" || (ext != ".cpp" && !bytes.empty() &&
                            ProjectFileCode(static_cast<unsigned char>(bytes[0]))))
        files[name + "/" + fs::relative(e.path(), root).generic_string()] = e.path();
    }
  return files;
}

// What the open project shows: each item's pages and the quality-assurance lines, as read from a
// file called Name (which the lines give as "<file>").
std::string Shown(const std::string& Name) {
  TItemList& items = ProjectItems();
  std::string all;
  const auto add = [&](const std::string& line) {
    std::string l = line;
    for (std::size_t at = l.find(Name); at != std::string::npos; at = l.find(Name, at))
      l.replace(at, Name.size(), "<file>");
    all += l + "\n";
  };
  for (int i = 0; i < items.Count(); ++i) {
    TBaseItem* item = items.ItemAt(i);
    add("== item " + std::to_string(item->Id()) + " ==");
    for (const std::string& l : kvtest::ItemPages(*item))
      add(l);
  }
  add("== QA ==");
  for (const std::string& l : items.QALines(Name))
    add(l);
  return all;
}

class ProjectFilesRoundTrip : public ::testing::Test {
protected:
  void SetUp() override { kvtest::FixUserAndClock(); }

  // The file copied into the folder as Name, with its storage file beside it: the one of the same
  // name beside it, or what follows the storage mark of a fuzz seed.
  void Place(const fs::path& File, const std::string& Name) {
    const std::string mark = "\n--- OLE storage file ---\n";
    const std::string bytes = kvtest::ReadBytes(File);
    const std::size_t at = bytes.find(mark);
    kvtest::WriteBytes(dir / Name, bytes.substr(0, at));
    const fs::path storage = OleStorageFileName(File);
    if (at != std::string::npos)
      kvtest::WriteBytes(OleStorageFileName(dir / Name), bytes.substr(at + mark.size()));
    else if (fs::is_regular_file(storage))
      fs::copy_file(storage, OleStorageFileName(dir / Name));
  }
  // Opens the file Name of the folder; false when it does not open.
  bool Open(const std::string& Name) {
    session.dialogs.Forget();
    return kvtest::OpenAsTheProgramDoes(dir / Name);
  }
  bool Save(const std::string& Name) {
    const bool saved = ProjectItems().SaveFile(dir / Name);
    DispatchPostedMessages();
    return saved;
  }
  // What the last opening told, a task a line: its title and its text.
  std::string Told() const {
    std::string told;
    for (const auto& t : session.dialogs.tasks)
      told += t.Title + ": " + t.Text + "\n";
    return told;
  }

  kvtest::CoreSession<kvtest::UnchangedAnswers> session;
  kvtest::TempDir dir;
};

TEST_F(ProjectFilesRoundTrip, EveryProjectFileSavesTheSameAndShowsTheSameOnceReopened) {
  const std::map<std::string, fs::path> files = ProjectFiles();
  // The fixtures the tests know, the damaged ones and the fuzz seeds among them.
  ASSERT_GE(files.size(), 90u);
  for (const char* must : {"resources/demo/DEMO.kvw", "tests/data/projects/damaged/span-texts.kvw",
                           "tests/fuzz/seeds/project/ole-pages-with-storage.kvw",
                           "tests/data/projects/dump/demo/project.txt"})
    EXPECT_TRUE(files.contains(must)) << must;
  std::set<std::string> notOpened, changed;
  for (const auto& [name, path] : files) {
    SCOPED_TRACE(name);
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path()))
      fs::remove_all(e.path());
    Place(path, "read.kvw");
    if (!Open("read.kvw")) {
      notOpened.insert(name);
      continue;
    }
    const std::string shownAsRead = Shown("read.kvw");
    ASSERT_TRUE(Save("first.kvw"));
    ASSERT_TRUE(Open("first.kvw"));
    const std::string shownOnceSaved = Shown("first.kvw");
    ASSERT_TRUE(Save("second.kvw"));
    const std::string first = kvtest::ReadBytes(dir / "first.kvw");
    const std::string second = kvtest::ReadBytes(dir / "second.kvw");
    const bool same = first == second && shownAsRead == shownOnceSaved;
    if (!same)
      changed.insert(name);
    EXPECT_TRUE(first == second) << "the second save differs from the first at "
                                 << kvtest::FirstDifference(first, second);
    if (KnownToChange.contains(name))
      continue;
    EXPECT_TRUE(shownAsRead == shownOnceSaved)
        << "the pages or QA lines differ once saved and reopened, at "
        << kvtest::FirstDifference(shownAsRead, shownOnceSaved);
  }
  std::set<std::string> notProjects;
  for (const auto& [name, why] : NotProjects)
    notProjects.insert(name);
  EXPECT_EQ(notOpened, notProjects);
  for (const auto& [name, why] : KnownToChange)
    if (!changed.contains(name))
      std::printf("%s now saves and shows the same: it can leave the list of files known to "
                  "change (%s)\n",
                  name.c_str(), why.c_str());
}

// The project's load entry is the one its items' loads were read by: a load entry after the first
// item (here one cut from a location, and one deferred to the end of the file) is told and not
// taken, and the loads are saved as they were read and shown.
TEST_F(ProjectFilesRoundTrip, ALoadEntryAfterTheFirstItemIsToldAndNotTaken) {
  Place(kvtest::TestDataPath("../fuzz/seeds/project/load-entry-after-items.kvw"), "read.kvw");
  ASSERT_TRUE(Open("read.kvw"));
  ASSERT_EQ(ProjectItems().Count(), 2);
  EXPECT_TRUE(PrjInfo.DeadLive());
  const std::string told = Told();
  EXPECT_NE(told.find("The load entry \"total\" in the project file comes after its first item, "
                      "whose loads were read as separate dead and live loads"),
            std::string::npos)
      << told;
  EXPECT_NE(ProjectItems().MissingFromFile.find("comes after its first item"), std::string::npos);
  ASSERT_TRUE(Save("first.kvw"));
  const std::string saved = kvtest::ReadBytes(dir / "first.kvw");
  for (const char* line : {"jl [load entry]=dead/live\r\n", "ld1UD [new load]\r\n",
                           "ld2UL [new load]\r\n", "ld1de [load desc]=Roof\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_EQ(saved.find("=total"), std::string::npos);
}

// A line marked "#" is read at the end of the file, without its marks, as any line is: its key in
// lower case, after the blanks that follow the marks. Its save, written without the marks, reads
// back as the same line.
TEST_F(ProjectFilesRoundTrip, ALineDeferredToTheEndIsReadAsItIsSaved) {
  Place(kvtest::TestDataPath("../fuzz/seeds/project/deferred-lines-with-upper-case-keys.kvw"),
        "read.kvw");
  ASSERT_TRUE(Open("read.kvw"));
  ASSERT_TRUE(Save("first.kvw"));
  const std::string saved = kvtest::ReadBytes(dir / "first.kvw");
  for (const char* line : {"\r\nlu[niqIue ID]=1001\r\n", "\r\nlq [x]=2\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;
  ASSERT_TRUE(Open("first.kvw"));
  ASSERT_TRUE(Save("second.kvw"));
  EXPECT_EQ(kvtest::FirstDifference(saved, kvtest::ReadBytes(dir / "second.kvw")), "none");
}

// The project's options are the ones its items were designed by: options after the first item
// (here damaged ones, which would leave the items undesigned) are told and not taken, and the
// items are listed and saved as designed, also once reopened.
TEST_F(ProjectFilesRoundTrip, OptionsAfterTheFirstItemAreToldAndNotTaken) {
  Place(kvtest::TestDataPath("../fuzz/seeds/project/options-after-items.kvw"), "read.kvw");
  ASSERT_TRUE(Open("read.kvw"));
  ASSERT_EQ(ProjectItems().Count(), 1);
  const std::string told = Told();
  EXPECT_NE(told.find("The project options \"Damaged file\" in the project file comes after its "
                      "first item"),
            std::string::npos)
      << told;
  EXPECT_NE(ProjectItems().MissingFromFile.find("comes after its first item"), std::string::npos);
  const std::string listed = ProjectItems().ItemIndexLine(0);
  EXPECT_EQ(listed.find("NOT DESIGNED"), std::string::npos) << listed;
  ASSERT_TRUE(Save("first.kvw"));
  const std::string saved = kvtest::ReadBytes(dir / "first.kvw");
  EXPECT_EQ(saved.find("Damaged file"), std::string::npos);
  ASSERT_TRUE(Open("first.kvw"));
  EXPECT_EQ(ProjectItems().ItemIndexLine(0), listed);
  ASSERT_TRUE(Save("second.kvw"));
  EXPECT_EQ(kvtest::ReadBytes(dir / "second.kvw"), saved);
}

// A load whose position cannot be read is kept as read, value and all, and only the partner that
// no value line filled goes: a value of "0.00" the file gives is the file's own.
TEST_F(ProjectFilesRoundTrip, AColumnLoadAtAPositionNotReadKeepsTheValueTheFileGave) {
  Place(kvtest::TestDataPath("../fuzz/seeds/project/column-load-position-refused.kvw"), "read.kvw");
  ASSERT_TRUE(Open("read.kvw"));
  ASSERT_TRUE(Save("first.kvw"));
  const std::string saved = kvtest::ReadBytes(dir / "first.kvw");
  EXPECT_NE(saved.find("aln [load name]=Roof\r\nall [live]=0.00\r\nalo [offset]=\r\nalp "
                       "[position]=\r\n"),
            std::string::npos)
      << saved;
  EXPECT_EQ(saved.find("ald [dead]=0.00"), std::string::npos) << saved;
}

// A column or post is designed with the loads the file gives, or not at all: a load placed without
// a value line, or given a value without a position line, is told, kept and saved as read; a load
// of 0 whose offset cannot be read is dropped by the design, and the section is chosen without it,
// the same once reopened.
TEST_F(ProjectFilesRoundTrip, AColumnIsDesignedWithTheLoadsTheFileGivesOrNotAtAll) {
  struct Case {
    const char* Seed;
    const char* Told;  // what opening tells, or nothing
    const char* Saved; // a part of the save, or nothing
    bool Designed;
  };
  const Case cases[] = {
      {"column-load-named-without-value-line.kvw",
       "Column 1 error: The load \"Roof\" is not given in the project file: the item is not "
       "designed until it is corrected",
       "aln [load name]=Roof\r\nald [dead]=\r\nalo [offset]=\r\nalp [position]=1\r\n", false},
      {"column-zero-load-offset-unreadable.kvw", "", "", true},
      {"post-load-without-position-line.kvw",
       "Post 1 error: The position of load \"Roof\" is not given in the project file: the item is "
       "not designed until it is corrected",
       "tln [load name]=Roof\r\ntld [dead]=12\r\ntlo [offset]=\r\ntlp [position]=\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Seed);
    Place(kvtest::TestDataPath(std::string("../fuzz/seeds/project/") + c.Seed), "read.kvw");
    ASSERT_TRUE(Open("read.kvw"));
    const std::string told = Told();
    if (*c.Told != 0) {
      EXPECT_NE(told.find(c.Told), std::string::npos) << told;
    }
    const std::string listed = ProjectItems().ItemIndexLine(0);
    EXPECT_EQ(listed.find("NOT DESIGNED") == std::string::npos, c.Designed) << listed;
    ASSERT_TRUE(Save("first.kvw"));
    const std::string saved = kvtest::ReadBytes(dir / "first.kvw");
    EXPECT_NE(saved.find(c.Saved), std::string::npos) << saved;
    ASSERT_TRUE(Open("first.kvw"));
    EXPECT_EQ(ProjectItems().ItemIndexLine(0), listed);
    ASSERT_TRUE(Save("second.kvw"));
    EXPECT_EQ(kvtest::ReadBytes(dir / "second.kvw"), saved);
  }
}

} // namespace
