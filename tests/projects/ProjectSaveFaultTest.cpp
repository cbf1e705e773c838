// Saving a project when a step of the save fails: the project file exists whole at every moment,
// old or new, the older backup goes only once the save has succeeded, and a failure names the
// last good copy.
#include "ProjectTestSupport.h"
#include "platform/SafeFile.h"
#include "projects/OlePage.h"
#include "projects/ProjectFile.h"
#include "support/TestData.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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

// ---- The storage file and the project file ------------------------------------------------------

namespace {

bool AnyTaskTitled(const kvtest::ScriptedDialogs& dialogs, const std::string& title) {
  for (const auto& t : dialogs.tasks)
    if (t.Title == title)
      return true;
  return false;
}

bool IsWholeProjectFile(const fs::path& file) {
  const std::string bytes = kvtest::ReadBytes(file);
  return bytes.starts_with("\xFA") && bytes.ends_with("lines written]\r\n");
}

std::vector<std::string> HiddenFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with("."))
      names.push_back(e.path().filename().string());
  return names;
}

class SaveOrder : public OlePageProjectTest {
protected:
  TOLEItem* NewPage(const std::string& name, const std::string& bytes) {
    kvtest::WriteBytes(dir / name, bytes);
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().CreateItem(OLE));
    EXPECT_TRUE(page && page->EmbedFile(dir / name));
    return page;
  }
  // A project of a text page and a page holding a document, saved; then changed as a user would
  // before the next save: a second page with a new document, the first page's document edited.
  fs::path SavedThenChanged() {
    for (const auto& e : fs::directory_iterator(dir.path()))
      fs::remove_all(e.path());
    ProjectItems().ZapItems();
    ProjectItems().CreateItem(PTP);
    NewPage("a.txt", "first document");
    const fs::path file = dir / "p.kvw";
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    NewPage("b.txt", "second document");
    auto* first = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(1));
    EXPECT_TRUE(first->TakeEditedDocument("first document, edited"));
    dialogs.tasks.clear();
    return file;
  }
  // Opens the project as the Open command does: every page it names has its document, and
  // nothing says a document is missing.
  void EveryNamedDocumentIsThere(const fs::path& file, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(IsWholeProjectFile(file));
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_FALSE(AnyTaskTitled(dialogs, "OLE data missing"));
    int pages = 0;
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* page = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(i))) {
        ++pages;
        EXPECT_TRUE(page->HasObject()) << "item " << i + 1;
        EXPECT_FALSE(page->DocumentBytes().empty()) << "item " << i + 1;
      }
    EXPECT_GE(pages, 1);
  }
  kvtest::TempDir dir;
};

} // namespace

// The disk fills while each file of the save is written (the storage file first, then the project
// file), at each step of writing it: the project file on disk never names a document that the
// storage file lacks, and the save is not reported as done.
TEST_F(SaveOrder, ADiskFullAtEitherFileNeverLeavesAProjectNamingAMissingDocument) {
  for (int fileNo : {1, 2})
    for (TSaveStep step : {TSaveStep::CreateTemp, TSaveStep::WriteTemp, TSaveStep::FlushTemp,
                           TSaveStep::ReplaceTarget}) {
      const std::string when =
          "file " + std::to_string(fileNo) + ", step " + std::to_string(static_cast<int>(step));
      const fs::path file = SavedThenChanged();
      const std::string before = kvtest::ReadBytes(file);
      int files = 0;
      SetReplaceFaultHook([&](TSaveStep s) {
        if (s == TSaveStep::CreateTemp)
          ++files;
        return files == fileNo && s == step ? ENOSPC : 0;
      });
      EXPECT_FALSE(ProjectItems().SaveFile(file)) << when;
      SetReplaceFaultHook({});
      // Nothing of the failed save stands in for the project file saved before.
      EXPECT_EQ(kvtest::ReadBytes(file), before) << when;
      ASSERT_FALSE(dialogs.tasks.empty()) << when;
      EXPECT_EQ(dialogs.tasks.back().Title, "Project not saved") << when;
      EXPECT_NE(dialogs.tasks.back().Footer.find("unchanged and holds the last saved version"),
                std::string::npos)
          << dialogs.tasks.back().Footer;
      EXPECT_TRUE(HiddenFilesIn(dir.path()).empty()) << when;
      EveryNamedDocumentIsThere(file, when);
    }
}

// The program is killed at every step of a save (a child process saves and is ended at the step;
// the files are left as a kill leaves them). Reopening finds a whole project file whose documents
// the storage file all holds, and nothing of the killed save is left beside the project.
TEST_F(SaveOrder, AKillAtAnyStepOfASaveLeavesAProjectWhoseDocumentsAreAllStored) {
  bool finished = false;
  for (int killAt = 1; !finished && killAt < 40; ++killAt) {
    const std::string when = "killed before step call " + std::to_string(killAt);
    const fs::path file = SavedThenChanged();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int calls = 0;
      SetReplaceFaultHook([&calls, killAt](TSaveStep) {
        if (++calls == killAt)
          _exit(9);
        return 0;
      });
      _exit(ProjectItems().SaveFile(file) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << when;
    finished = WEXITSTATUS(status) == 0; // the save ran to its end before the step was reached
    ASSERT_TRUE(finished || WEXITSTATUS(status) == 9) << when;
    EveryNamedDocumentIsThere(file, when);
    // Opening removed what the killed save left, or made the version it had kept the backup.
    EXPECT_TRUE(HiddenFilesIn(dir.path()).empty()) << when;
    if (fs::exists(dir / "p.~vw")) {
      EXPECT_TRUE(IsWholeProjectFile(dir / "p.~vw")) << when;
    }
  }
  EXPECT_TRUE(finished);
}

// Temporary files beside a project, as saves killed part-way leave them (and others that only look
// alike): opening the project removes the program's own that no running save holds, and makes a
// copy that is the only one left of the version before the project's the backup; saving does the
// same.
TEST_F(SaveOrder, OpeningOrSavingRemovesWhatKilledSavesLeftAndNothingElse) {
  const fs::path file = SavedThenChanged();
  ASSERT_TRUE(ProjectItems().SaveFile(file)); // p.~vw now exists
  const std::string project = kvtest::ReadBytes(file);
  const std::string qa = TItemList::QAFileName(file).filename().string();
  struct Left {
    std::string name;
    std::string bytes;
    bool removed;
  };
  const std::vector<Left> left = {
      {".p.kvw.~kvsave-Ab12Cd", project.substr(0, 100), true},  // a project file never finished
      {".p.OLE.~kvsave-Xy34Zw", std::string(5000, '\0'), true}, // a storage file never finished
      {"." + qa + ".~kvsave-Qq11Ww", "0001,Filename,p.kvw\r\n", true}, // a QA file never finished
      {".p.~vw.~kvsave-Mm55Nn", project.substr(0, 60), true},          // the start of a backup copy
      {".p.~vw.~kvsave-Kk66Jj", "the version before", true}, // the version before: the backup
      {".p.kvw.~kvsave-toolong7", "x", false},               // not a name the program makes
      {".p.kvw.~kvsave-Ab-2Cd", "x", false},
      {"p.kvw.~kvsave-Ab12Cd", "x", false},
      {".q.kvw.~kvsave-Ab12Cd", "x", false}, // another file's
      // The user's own hidden files beside the project, whatever they hold: six letters after
      // the project's name are no mark of the program's.
      {".p.kvw.notes1", project.substr(0, 100), false},
      {".p.kvw.Ab12Cd", "x", false},
      {".p.~vw.Kk66Jj", "my own copy", false},
      {"." + qa + ".Qq11Ww", "0001,Filename,p.kvw\r\n", false},
  };
  const std::string running = ".p.kvw.~kvsave-Run999";
  for (const bool byOpening : {true, false}) {
    SCOPED_TRACE(byOpening ? "opening" : "saving");
    for (const Left& l : left)
      kvtest::WriteBytes(dir / l.name, l.bytes);
    // One is held by a save still running (here, this test): it stays.
    kvtest::WriteBytes(dir / running, "being written");
    const int held = ::open((dir / running).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // One under a save's name that is also a file of the user's (a hard link): not a left-over.
    const std::string linked = ".p.kvw.~kvsave-Lnk222";
    kvtest::WriteBytes(dir / "mine.txt", "a file of the user's");
    fs::create_hard_link(dir / "mine.txt", dir / linked);
    if (byOpening)
      ASSERT_TRUE(Load(file));
    else
      ASSERT_TRUE(ProjectItems().SaveFile(file));
    for (const Left& l : left)
      EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
    if (byOpening) {
      EXPECT_EQ(kvtest::ReadBytes(dir / "p.~vw"), "the version before");
    }
    EXPECT_TRUE(fs::exists(dir / running));
    EXPECT_TRUE(fs::exists(dir / linked));
    fs::remove(dir / linked);
    fs::remove(dir / "mine.txt");
    ::close(held);
    for (const Left& l : left)
      fs::remove(dir / l.name);
    fs::remove(dir / running);
  }
}

// A read-only project file and storage file that the user agrees to overwrite stay read-only,
// and the backup keeps the mode the file had.
TEST_F(SaveOrder, OverwritingReadOnlyFilesKeepsThemReadOnly) {
  const fs::path file = SavedThenChanged();
  const fs::path storage = dir / "p.OLE";
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(file, readOnly);
  fs::permissions(storage, readOnly);
  dialogs.Answer(mrYes);
  dialogs.Answer(mrYes);
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(fs::status(file).permissions(), readOnly);
  EXPECT_EQ(fs::status(dir / "p.~vw").permissions(), readOnly);
  EXPECT_EQ(fs::status(storage).permissions(), readOnly);
  EveryNamedDocumentIsThere(file, "after the save");
  EXPECT_EQ(ProjectItems().Count(), 3);
}

// A project opened through a symbolic link (relative, as a user makes one) is saved into the file
// the link names: the link stays a link, and the backup is kept beside the file it names.
TEST_F(SaveOrder, AProjectOpenedThroughALinkIsSavedIntoTheFileTheLinkNames) {
  fs::create_directory(dir / "real");
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "real" / "job.kvw"));
  const std::string first = kvtest::ReadBytes(dir / "real" / "job.kvw");
  const fs::path link = dir / "job.kvw";
  fs::create_symlink("real/job.kvw", link);

  ASSERT_TRUE(Load(link));
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "real/job.kvw");
  EXPECT_EQ(kvtest::ReadBytes(dir / "real" / "job.~vw"), first);
  EXPECT_FALSE(fs::exists(dir / "job.~vw"));
  ASSERT_TRUE(Load(dir / "real" / "job.kvw"));
  EXPECT_EQ(ProjectItems().Count(), 2);
}

// A pipe under the name the project is saved as, its backup's or its storage file's, or where a
// link of that name leads, is never replaced by a file nor moved to the backup's name: the save
// says which file is in the way and what it is, and writes nothing.
TEST_F(SaveOrder, ASaveNeverWritesOverAPipeEvenThroughALink) {
  const struct {
    const char* Name; // the file made a pipe, or a link to one
    bool Link;        // the name is a link to a pipe beside it
    bool Page;        // the project holds a document, so the storage file is written
  } cases[] = {
      {"p.kvw", false, false}, {"p.kvw", true, false}, {"p.~vw", false, false},
      {"p.~vw", true, false},  {"p.OLE", true, true},  {"p.OLE", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.Link ? " linked to a pipe" : " a pipe"));
    for (const auto& e : fs::directory_iterator(dir.path()))
      fs::remove_all(e.path());
    ProjectItems().ZapItems();
    ProjectItems().CreateItem(PTP);
    if (c.Page)
      NewPage("a.txt", "first document");
    const fs::path pipe = dir / (c.Link ? "pipe" : c.Name);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    if (c.Link)
      fs::create_symlink("pipe", dir / c.Name);
    std::vector<fs::path> before;
    for (const auto& e : fs::directory_iterator(dir.path()))
      before.push_back(e.path());
    dialogs.tasks.clear();

    EXPECT_FALSE(ProjectItems().SaveFile(dir / "p.kvw"));

    ASSERT_FALSE(dialogs.tasks.empty());
    EXPECT_EQ(dialogs.tasks.back().Title, "Project not saved");
    EXPECT_NE(dialogs.tasks.back().Text.find((dir / c.Name).string() +
                                             " is a named pipe (FIFO), not a regular file"),
              std::string::npos)
        << dialogs.tasks.back().Text;
    EXPECT_NE(dialogs.tasks.back().Footer.find("Nothing was written"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    if (c.Link) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / c.Name)));
    }
    std::vector<fs::path> after;
    for (const auto& e : fs::directory_iterator(dir.path()))
      after.push_back(e.path());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
}

// Any other writer is refused the same way: the replacement routine itself writes over nothing
// but a regular file or a new name, and says what is in the way.
TEST_F(SaveOrder, TheReplacementRefusesAPipeAsTargetOrBackup) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", dir / "link");
  kvtest::WriteBytes(dir / "plain", "old");
  for (const auto& [target, backup] :
       {std::pair{dir / "link", fs::path()}, std::pair{dir / "pipe", dir / "b"},
        std::pair{dir / "plain", dir / "link"}, std::pair{dir / "new", dir / "pipe"}}) {
    SCOPED_TRACE(target.string() + " " + backup.string());
    const TReplaceResult r = ReplaceFileKeepingBackup(target, "new bytes", backup);
    EXPECT_EQ(r.Error, EINVAL);
    EXPECT_FALSE(r.TargetReplaced);
    EXPECT_NE(r.Refused.find("is a named pipe (FIFO), not a regular file"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(fs::status(dir / "pipe")));
    EXPECT_EQ(kvtest::ReadBytes(dir / "plain"), "old");
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_FALSE(fs::exists(dir / "b"));
    EXPECT_TRUE(HiddenFilesIn(dir.path()).empty());
  }
}

// The disk fills while the project file is written, after the storage file took this save's
// documents: the message says that the storage file was written and the project file was not,
// never that nothing was written.
TEST_F(SaveOrder, ADiskFullAfterTheStorageFileSaysWhatWasWritten) {
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "a first save" : "a save over the file saved before");
    fs::path file = dir / "p.kvw";
    if (first) {
      for (const auto& e : fs::directory_iterator(dir.path()))
        fs::remove_all(e.path());
      ProjectItems().ZapItems();
      ProjectItems().CreateItem(PTP);
      NewPage("a.txt", "first document");
      dialogs.tasks.clear();
    } else {
      file = SavedThenChanged();
    }
    int files = 0;
    SetReplaceFaultHook([&](TSaveStep s) {
      if (s == TSaveStep::CreateTemp)
        ++files;
      return files == 2 && s == TSaveStep::WriteTemp ? ENOSPC : 0;
    });
    EXPECT_FALSE(ProjectItems().SaveFile(file));
    SetReplaceFaultHook({});
    EXPECT_TRUE(fs::is_regular_file(dir / "p.OLE"));
    ASSERT_FALSE(dialogs.tasks.empty());
    const std::string footer = dialogs.tasks.back().Footer;
    EXPECT_EQ(footer.find("Nothing was written"), std::string::npos) << footer;
    EXPECT_NE(footer.find("The OLE storage file " + (dir / "p.OLE").string() +
                          " was written with the documents of the OLE pages; the project file "
                          "was not."),
              std::string::npos)
        << footer;
    EXPECT_NE(footer.find(first ? "The project file was not written: the project exists only in "
                                  "this window"
                                : "unchanged and holds the last saved version"),
              std::string::npos)
        << footer;
  }
}
