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

// Files whose round trip is known to change them for a fault mended elsewhere, by path under
// tests/ (or resources/), with the change. They are opened and saved like the others, but what
// changes is not held against them; the list is emptied as those faults are mended.
const std::map<std::string, std::string> KnownToChange = {
    {"tests/data/projects/damaged/file-nul-bytes.kvw",
     "known: NUL bytes of a text page read as read, saved as blanks (page \"Sec\\0\\0d page\")"},
    {"tests/fuzz/seeds/project/damaged-nul-bytes.kvw",
     "known: NUL bytes of a text page read as read, saved as blanks (page \"Sec\\0\\0d page\")"},
    {"tests/data/projects/import/hostile.kvw",
     "known: a beam load's duration T read from the file saved as L (ld1UT becomes ld1UL); an OLE "
     "page's document name outside the code page shown otherwise once saved"},
    {"tests/fuzz/seeds/project/names-with-line-breaks.kvw",
     "known: an OLE page's manager line loses its \"*\" once saved and reopened"},
    {"tests/fuzz/seeds/project/ole-pages-store-lines.kvw",
     "known: an OLE page's manager line loses its \"*\" once saved and reopened"},
};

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

// A correction is answered as OK does, with the text unchanged; asked again about the same text,
// it is cancelled, which keeps the text as read.
class RoundTripDialogs : public kvtest::ScriptedDialogs {
public:
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const std::string& Message, const std::string& Expr,
                                               int MaxLen) override {
    corrections.push_back({Context, Message, Expr, MaxLen});
    if (Expr == lastAsked_)
      return std::nullopt;
    lastAsked_ = Expr;
    return Expr;
  }
  void Forget() {
    messages.clear();
    tasks.clear();
    flashes.clear();
    corrections.clear();
    lastAsked_.clear();
  }

private:
  std::string lastAsked_;
};

// An item's pages as its windows show them: a beam's page with its design, and the timber page of
// a steel and timber beam; an OLE page's print line and what it holds; any other item's default
// print selection.
TStrings ItemPages(TBaseItem& item) {
  TStrings lines;
  if (item.What() >= whLdOnlyBeam && item.What() <= whStlTimBeam) {
    lines = item.DefPrintLines();
    if (item.What() == whStlTimBeam) {
      const TStrings timber = item.GetPrintLines(16);
      lines.insert(lines.end(), timber.begin(), timber.end());
    }
  } else if (auto* page = dynamic_cast<TOLEItem*>(&item)) {
    lines = page->GetPrintLines(page->DefPrint());
    lines.push_back("Manager line: " + page->PrjMgrLine());
    if (page->HasObject())
      lines.push_back(page->KindText() + ", " + page->DocumentName() + ", " +
                      std::to_string(page->DocumentBytes().size()) + " bytes");
  } else {
    lines = item.GetPrintLines(item.DefPrint());
  }
  return lines;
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
    for (const std::string& l : ItemPages(*item))
      add(l);
  }
  add("== QA ==");
  for (const std::string& l : items.QALines(Name))
    add(l);
  return all;
}

// The first line at which two texts differ, with the line of each.
std::string FirstDifference(const std::string& A, const std::string& B) {
  std::size_t from = 0;
  for (int n = 1;; ++n) {
    const std::size_t endA = std::min(A.find('\n', from), A.size());
    const std::size_t endB = std::min(B.find('\n', from), B.size());
    const std::string a = from < A.size() ? A.substr(from, endA - from) : "(end)";
    const std::string b = from < B.size() ? B.substr(from, endB - from) : "(end)";
    if (a != b)
      return "line " + std::to_string(n) + ":\n  " + a + "\n  " + b;
    if (from >= A.size() && from >= B.size())
      return "none";
    from = std::max(endA, endB) + 1;
  }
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
    const bool opened = ProjectItems().LoadProjectFile(dir / Name);
    DispatchPostedMessages();
    return opened;
  }
  bool Save(const std::string& Name) {
    const bool saved = ProjectItems().SaveFile(dir / Name);
    DispatchPostedMessages();
    return saved;
  }

  kvtest::CoreSession<RoundTripDialogs> session;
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
    if (KnownToChange.contains(name))
      continue;
    EXPECT_TRUE(first == second) << "the second save differs from the first at "
                                 << FirstDifference(first, second);
    EXPECT_TRUE(shownAsRead == shownOnceSaved)
        << "the pages or QA lines differ once saved and reopened, at "
        << FirstDifference(shownAsRead, shownOnceSaved);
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

} // namespace
