// Every writer is as safe as the project save: a pipe or a device in a file's place is named and
// told for what it is; a folder under the backup's name keeps its mode; a folder under the
// project's name stops the save before the storage file is written; a save killed between its two
// renames leaves the previous version as the backup; and a save under a new name that fails names
// the file the project came from.
#include "NotRegularTargets.h"
#include "ProjectTestSupport.h"
#include "platform/CompoundFile.h"
#include "platform/SafeFile.h"
#include "projects/OlePage.h"
#include "projects/ProjectFile.h"
#include "support/TestData.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WriterSafety : public OlePageProjectTest {
protected:
  void AddPageWithDocument() {
    kvtest::WriteBytes(dir / "a.txt", "a document");
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().CreateItem(OLE));
    ASSERT_TRUE(page && page->EmbedFile(dir / "a.txt"));
  }
  std::vector<std::string> HiddenFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with("."))
        names.push_back(e.path().filename().string());
    return names;
  }
  kvtest::TempDir dir;
};

// A pipe, or a link to a device, where a writer other than the project save writes: what it is
// told names the file and what it is, never the system's bare "Invalid argument", and the thing
// stays as it was.
TEST_F(WriterSafety, EveryWriterNamesWhatIsInTheFilesPlace) {
  struct Writer {
    const char* name;
    const char* file;
    std::function<std::string(const fs::path&)> write; // what the user is told
  };
  const auto lastTask = [this] {
    return dialogs.tasks.empty() ? std::string("nothing told")
                                 : dialogs.tasks.back().Title + " | " + dialogs.tasks.back().Text;
  };
  const std::vector<Writer> writers = {
      {"XML export", "x.dkz6",
       [&](const fs::path& f) {
         EXPECT_FALSE(ProjectItems().SaveFileAsXML(f));
         return lastTask();
       }},
      {"scrambled XML export", "x.kvx",
       [&](const fs::path& f) {
         EXPECT_FALSE(ProjectItems().SaveFileAsXML(f));
         return lastTask();
       }},
      {"compound file commit", "s.OLE",
       [](const fs::path& f) {
         try {
           TCompoundStorage::Create(f).Commit();
         } catch (const ECompoundFile& e) {
           return std::string(e.what());
         }
         return std::string("committed");
       }},
  };
  ProjectItems().CreateItem(PTP);
  for (const Writer& w : writers)
    for (const auto& t : kvtest::NotRegularTargets()) {
      SCOPED_TRACE(std::string(w.name) + " over " + t.what);
      const fs::path file = dir / w.file;
      ASSERT_TRUE(t.make(file));
      const auto before = fs::symlink_status(file).type();
      const std::string told = w.write(file);
      EXPECT_NE(told.find(file.string() + " " + t.told), std::string::npos) << told;
      EXPECT_EQ(told.find("Invalid argument"), std::string::npos) << told;
      EXPECT_EQ(fs::symlink_status(file).type(), before);
      EXPECT_TRUE(HiddenFiles().empty());
      fs::remove(file);
    }
}

// A folder under the backup's name: the project is saved, its old contents stay in their copy,
// and the folder keeps its mode (a folder without its search bit could not be opened).
TEST_F(WriterSafety, AFolderUnderTheBackupNameKeepsItsMode) {
  const fs::path file = dir / "p.kvw";
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  fs::create_directory(dir / "p.~vw");
  fs::permissions(dir / "p.~vw", fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  const auto folderMode = fs::status(dir / "p.~vw").permissions();
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  EXPECT_TRUE(fs::is_directory(dir / "p.~vw"));
  EXPECT_EQ(fs::status(dir / "p.~vw").permissions(), folderMode);
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Backup not updated");
}

// A folder under the project's name: the save is refused before anything is written, the
// storage file of the project's documents included, and the message says what is in the way.
TEST_F(WriterSafety, AFolderUnderTheProjectNameStopsTheSaveBeforeTheStorageFile) {
  ProjectItems().CreateItem(PTP);
  AddPageWithDocument();
  fs::create_directory(dir / "p.kvw");
  EXPECT_FALSE(ProjectItems().SaveFile(dir / "p.kvw"));
  EXPECT_FALSE(fs::exists(dir / "p.OLE"));
  EXPECT_TRUE(fs::is_empty(dir / "p.kvw"));
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Project not saved");
  EXPECT_NE(dialogs.tasks.back().Text.find((dir / "p.kvw").string() + " is a folder"),
            std::string::npos)
      << dialogs.tasks.back().Text;
  EXPECT_TRUE(HiddenFiles().empty());
}

// The program is killed after the project file took its new contents and before the version
// saved before took the backup's name, while an older backup exists: the next opening makes that
// version the backup, since it is newer than the older backup, and leaves nothing hidden.
TEST_F(WriterSafety, AKillBetweenTheTwoRenamesLeavesThePreviousVersionAsTheBackup) {
  const fs::path file = dir / "p.kvw";
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(file)); // version 1
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(file)); // version 2; version 1 is the backup
  const std::string previous = kvtest::ReadBytes(file);
  ProjectItems().CreateItem(PTP);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetReplaceFaultHook([](TSaveStep s) {
      if (s == TSaveStep::ReplaceBackup)
        _exit(9);
      return 0;
    });
    _exit(ProjectItems().SaveFile(file) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  ASSERT_EQ(HiddenFiles().size(), 1u); // the previous version's copy, as the kill left it

  ASSERT_TRUE(Load(file));
  EXPECT_EQ(ProjectItems().Count(), 3);
  EXPECT_EQ(kvtest::ReadBytes(dir / "p.~vw"), previous);
  EXPECT_TRUE(HiddenFiles().empty());
}

// A save under a new name that fails, while the project came from a file: the message says that
// file holds the project as last saved, never that the project exists only in this window.
TEST_F(WriterSafety, AFailedSaveUnderANewNameNamesTheFileTheProjectCameFrom) {
  const fs::path from = dir / "p.kvw";
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(from));
  const std::string saved = kvtest::ReadBytes(from);
  ProjectItems().CreateItem(PTP);
  SetReplaceFaultHook([](TSaveStep s) { return s == TSaveStep::WriteTemp ? ENOSPC : 0; });
  {
    const TSavedCopyOf copy(from);
    EXPECT_FALSE(ProjectItems().SaveFile(dir / "q.kvw"));
  }
  SetReplaceFaultHook({});
  EXPECT_EQ(kvtest::ReadBytes(from), saved);
  EXPECT_FALSE(fs::exists(dir / "q.kvw"));
  ASSERT_FALSE(dialogs.tasks.empty());
  const std::string footer = dialogs.tasks.back().Footer;
  EXPECT_EQ(footer.find("exists only in this window"), std::string::npos) << footer;
  EXPECT_NE(footer.find("The project as last saved is unchanged in " + from.string()),
            std::string::npos)
      << footer;
}

} // namespace
