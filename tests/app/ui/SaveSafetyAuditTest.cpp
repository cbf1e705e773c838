// Saving and opening through the main window's commands with real files, in a folder whose name
// holds blanks, non-ASCII letters and ";": a save that fails is reported and leaves the project
// modified with its file whole (and never naming a document its storage file lacks), the previous
// version is kept as the backup, Save As never destroys the file it replaces, autosave keeps the
// backup, an export over a read-only file keeps its mode, and a vanished file of the reopen list
// is met with a question, not a failure.
#include "ProgramHarness.h"
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "platform/SafeFile.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "shell/ui/Main.h"

#include <QDialog>
#include <QtTest>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// File() joins names to this folder, so the paths the commands take and the paths named in dialogs
// both carry the blanks, the umlauts and the ";".
const char* const kFolder = "Büro Pläne; Jobs 7";

// Tests both ends of the file: the first byte must be 0xFA, and the end marker and the closing
// line count must be there, so a file cut short fails. A missing file or a folder answers false
// without throwing, because is_regular_file gets an error_code and the bytes are read only after
// it.
bool IsWholeProjectFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    return false;
  const std::string bytes = kvtest::ReadBytes(file);
  return bytes.starts_with("\xFA") && bytes.find("- END OF FILE - [") != std::string::npos &&
         bytes.ends_with("lines written]\r\n");
}

// Counts the direct entries of any kind, subfolders and dot files included, so an exact count also
// shows that a save left nothing extra behind.
int FilesIn(const fs::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
    ++n;
  return n;
}

} // namespace

class SaveSafetyAuditTest : public QObject, private kvtest::ProgramHarness {
  Q_OBJECT

private:
  fs::path folder;
  // The Save hook reads this when a command asks for a file name, so it must be set before the
  // command is called.
  std::string nextSaveName;

  fs::path File(const std::string& Name) const { return folder / Name; }

  // A QVERIFY that fails in a helper returns from the helper only: the test is marked failed, but
  // its caller goes on.
  void AddPage() { QVERIFY(Win().AddItem(PTP) != nullptr); }

  // A project of one page saved as Name through Save As.
  void SavedProject(const std::string& Name) {
    AddPage();
    nextSaveName = File(Name).string();
    QVERIFY(Win().FileSaveAsCmd());
    QCOMPARE(Win().ProjectFile(), File(Name).string());
    // This clean state is the baseline for the callers: a Modified() seen later stems from what
    // the test did after this save.
    QVERIFY(!Win().Modified());
  }

  // Answers whether the project is clean after one timer tick. A project that was clean before
  // would answer true as well, so add a page first.
  bool Autosave() {
    SetSettingInteger(cvAutoSave, 1);
    // Puts the clock's start 61 * 100 = 6100 centiseconds, or 61 seconds, into the past, so the
    // tick finds the interval run out and the test need not wait.
    Win().AutosaveClock().Restart(MonotonicCentiseconds() - 61 * 100);
    Win().TimerTick();
    SetSettingInteger(cvAutoSave, 0);
    return !Win().Modified();
  }

  // Searches every flash recorded so far, so clear dialogs->flashes first when only the next save
  // is meant.
  bool Autosaved() const {
    for (const auto& f : dialogs->flashes)
      if (f.Line1 == "Project autosaved as")
        return true;
    return false;
  }

private slots:
  void init() {
    Start();
    folder = dir->path() / kFolder;
    fs::create_directories(folder);
    MainFileDialogs.Save = [this](const TProjectFileChoice&) { return nextSaveName; };
    // Answers as if the project details were cancelled and leaves its arguments untouched.
    ProjectDetailsHook = [](TPRJInfo&, std::vector<std::string>&, std::string&) {
      return int(QDialog::Rejected);
    };
  }

  // Runs after each test function, also when a failed check returned early, so whatever the tests
  // change outside themselves is put back here and not at their ends.
  void cleanup() {
    // The hook may refer to a counter local to the test, which is gone by now, so it must not stay
    // installed.
    SetReplaceFaultHook({});
    std::error_code ec;
    // The case that refuses overwriting takes the write permission away. The error is ignored
    // because many tests leave no p.kvw.
    fs::permissions(File("p.kvw"), fs::perms::owner_write, fs::perm_options::add, ec);
    PrjInfo.MakeQAFile = false;
    OlePageHooks = {};
    QuerySaveChangesHook = nullptr;
    MainFileDialogs = {};
    ProjectDetailsHook = nullptr;
    Stop();
  }

  // Each case saves a one-page project, adds a second page, spoils one thing and saves again by
  // command or by autosave. The table says which version the file must then hold and which title
  // the user must see last.
  void aFailedSaveIsReportedAndLeavesTheProjectModifiedAndItsFileWhole() {
    struct Case {
      const char* what;
      // Called after the good save and just before the one that must fail, with the path of the
      // project file.
      std::function<void(const fs::path& file)> spoil;
      bool fileKept; // the file still holds the version saved before (else the new one, whole)
      bool autosave;
      const char* told; // the title of what the user is told last
    };
    int createCalls = 0;
    // Makes only the nth creation of a temporary file fail. With n = 2 the first raises the
    // counter to 1 and passes, the second raises it to 2 and gets EACCES, and a third would pass
    // again. Other steps don't count, since && stops before the increment.
    const auto failNthCreate = [&createCalls](int n) {
      createCalls = 0;
      // The hook outlives this call, so it copies n but refers to the counter, which belongs to
      // the test function.
      SetReplaceFaultHook([&createCalls, n](TSaveStep s) {
        return s == TSaveStep::CreateTemp && ++createCalls == n ? EACCES : 0;
      });
    };
    const std::vector<Case> cases = {
        {"disk full while writing",
         [](const fs::path&) {
           SetReplaceFaultHook([](TSaveStep s) { return s == TSaveStep::WriteTemp ? ENOSPC : 0; });
         },
         true, false, "Project not saved"},
        {"disk full while autosaving",
         [](const fs::path&) {
           // Fails at the flush, where the case before fails at the write, so that both steps are
           // covered.
           SetReplaceFaultHook([](TSaveStep s) { return s == TSaveStep::FlushTemp ? ENOSPC : 0; });
         },
         true, true, "Project not saved"},
        {"project file name taken by a folder",
         [](const fs::path& file) {
           // The case itself removes the saved version, hence fileKept is false. The file put
           // inside keeps the folder from being removed as an empty one.
           fs::remove(file);
           fs::create_directory(file);
           kvtest::WriteBytes(file / "inside", "x");
         },
         false, false, "Project not saved"},
        {"read-only project file, overwriting refused",
         [this](const fs::path& file) {
           fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
           // Queued now, taken by the read-only question when the save asks it.
           dialogs->Answer(mrNo);
         },
         true, false, "Project save cancelled"},
        {"quality-assurance file name taken by a folder",
         [](const fs::path& file) {
           PrjInfo.MakeQAFile = true;
           // The project file is still written, so it holds the new version, yet the save as a
           // whole counts as failed and the project stays modified.
           fs::create_directory(TItemList::QAFileName(file));
         },
         false, false, "QA file not written"},
        {"quality-assurance file cannot be created",
         [&failNthCreate](const fs::path&) {
           PrjInfo.MakeQAFile = true;
           // The first temporary file is the project's and goes through; the second is the
           // quality-assurance file's.
           failNthCreate(2);
         },
         false, false, "QA file not written"},
        {"quality-assurance file cannot be created while autosaving",
         [&failNthCreate](const fs::path&) {
           PrjInfo.MakeQAFile = true;
           failNthCreate(2);
         },
         false, true, "QA file not written"},
        {"OLE storage file name taken by a folder",
         [this](const fs::path& file) {
           kvtest::WriteBytes(folder / "doc.txt", "an embedded document");
           // Supplies the document to embed in place of a file dialog.
           OlePageHooks.ChooseFile = [this](const std::string&) {
             return (folder / "doc.txt").string();
           };
           auto* page = dynamic_cast<TOLEItem*>(Win().AddItem(OLE));
           // Makes sure there is a document to store; without one the storage file would not be
           // put to the test.
           QVERIFY(page && page->HasObject());
           // For p.kvw this is p.OLE. The project file must keep its old bytes, or it would name a
           // document that was never stored.
           fs::create_directory(fs::path(file).replace_extension(".OLE"));
         },
         true, false, "Project not saved"},
        {"OLE storage file cannot be written while autosaving",
         [this, &failNthCreate](const fs::path&) {
           kvtest::WriteBytes(folder / "doc.txt", "an embedded document");
           OlePageHooks.ChooseFile = [this](const std::string&) {
             return (folder / "doc.txt").string();
           };
           auto* page = dynamic_cast<TOLEItem*>(Win().AddItem(OLE));
           QVERIFY(page && page->HasObject());
           failNthCreate(1); // the storage file is written first
         },
         true, true, "Project not saved"},
    };
    for (const Case& c : cases) {
      const std::string what = c.what;
      // Clears away what the case before left, such as a folder in the project file's place or a
      // file without write permission.
      fs::remove_all(folder);
      fs::create_directories(folder);
      ProjectItems().ZapItems();
      SavedProject("p.kvw");
      const fs::path file = File("p.kvw");
      const std::string before = kvtest::ReadBytes(file);
      // Comes after the bytes were read, so the save that follows has something new to write and
      // the project is modified, as Autosave() needs.
      AddPage();
      // The good save may have recorded dialogs too; from here on the last task belongs to the
      // failing save.
      dialogs->tasks.clear();
      dialogs->flashes.clear();
      c.spoil(file);

      const bool saved = c.autosave ? Autosave() : Win().FileSaveCmd();
      // Lifted before the checks, so that the fault reaches nothing but the save under test.
      SetReplaceFaultHook({});

      QVERIFY2(!saved, c.what);
      QVERIFY2(Win().Modified(), c.what);
      QVERIFY2(!Autosaved(), c.what);
      // Must hold before back() is called below, which is undefined on an empty list.
      QVERIFY2(!dialogs->tasks.empty(), c.what);
      QVERIFY2(dialogs->tasks.back().Title == c.told,
               (what + ": " + dialogs->tasks.back().Title).c_str());
      // A project that was saved is said to be saved, whatever was not.
      if (!c.fileKept)
        QVERIFY2(fs::is_directory(file) ||
                     dialogs->tasks.back().Text.find("The project was saved") != std::string::npos,
                 c.what);
      QCOMPARE(Win().ProjectFile(), file.string());
      if (c.fileKept)
        QVERIFY2(kvtest::ReadBytes(file) == before, c.what);
      else if (!fs::is_directory(file))
        QVERIFY2(IsWholeProjectFile(file), c.what);
      // No temporary file is left behind; the backup holds the version saved before.
      for (const auto& e : fs::directory_iterator(folder))
        QVERIFY2(!e.path().filename().string().starts_with("."),
                 (what + ": temporary file left").c_str());
    }
  }

  void everySaveKeepsThePreviousVersionAsBackup() {
    SavedProject("p.kvw");
    std::vector<std::string> versions{kvtest::ReadBytes(File("p.kvw"))};
    for (int round = 0; round < 2; ++round) {
      AddPage();
      QVERIFY(Win().FileSaveCmd());
      versions.push_back(kvtest::ReadBytes(File("p.kvw")));
      // Were two versions equal, the comparison with the backup would prove nothing.
      QVERIFY(versions.back() != versions[versions.size() - 2]);
      // After round 0 the list holds versions 0 and 1 and the backup must equal version 0; after
      // round 1 it must equal version 1.
      QCOMPARE(kvtest::ReadBytes(File("p.~vw")), versions[versions.size() - 2]);
      QVERIFY(IsWholeProjectFile(File("p.kvw")));
    }
    // Three saves leave the project and one backup: older backups are replaced, not collected.
    QCOMPARE(FilesIn(folder), 2);
  }

  void aBackupNameTakenByAFolderDoesNotCostThePreviousVersion() {
    SavedProject("p.kvw");
    const std::string before = kvtest::ReadBytes(File("p.kvw"));
    fs::create_directory(File("p.~vw"));
    kvtest::WriteBytes(File("p.~vw") / "inside", "x");
    AddPage();
    dialogs->tasks.clear();
    QVERIFY(Win().FileSaveCmd()); // the project itself is saved
    QVERIFY(kvtest::ReadBytes(File("p.kvw")) != before);
    QVERIFY(!dialogs->tasks.empty());
    QCOMPARE(dialogs->tasks.back().Title, std::string("Backup not updated"));
    bool kept = false;
    // The test does not fix the name under which the old version is kept. It looks for the bytes
    // and then asks that the message's footer give that path.
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file() && kvtest::ReadBytes(e.path()) == before) {
        kept = true;
        QVERIFY(dialogs->tasks.back().Footer.find(e.path().string()) != std::string::npos);
      }
    QVERIFY(kept);
  }

  void saveAsOverAnExistingFileKeepsWhatItReplaced() {
    struct Case {
      const char* target;
      const char* targetBackup;
    };
    const Case cases[] = {
        {"other.kvw", "other.~vw"}, // another project
        {"p.~vw", "p.~vw~"},        // the project's own backup
    };
    for (const Case& c : cases) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      ProjectItems().ZapItems();
      SavedProject("p.kvw");
      AddPage();
      QVERIFY(Win().FileSaveCmd());
      const std::string current = kvtest::ReadBytes(File("p.kvw"));
      // Only other.kvw is made here; p.~vw already exists as the backup of the second save.
      if (!fs::exists(File(c.target)))
        kvtest::WriteBytes(File(c.target), "the file replaced");
      const std::string replaced = kvtest::ReadBytes(File(c.target));
      AddPage();
      nextSaveName = File(c.target).string();
      // Answers are queued in the order in which the questions come, so these two lines must not
      // be swapped.
      dialogs->Answer(mrYes); // replace the existing file
      dialogs->Answer(mrNo);  // keep the project's name
      QVERIFY2(Win().FileSaveAsCmd(), c.target);
      QVERIFY2(IsWholeProjectFile(File(c.target)), c.target);
      // In the second case the one-page version moves from p.~vw to p.~vw~, while p.kvw keeps its
      // two pages.
      QCOMPARE(kvtest::ReadBytes(File(c.targetBackup)), replaced);
      QCOMPARE(kvtest::ReadBytes(File("p.kvw")), current);
      QCOMPARE(Win().ProjectFile(), File("p.kvw").string());
      // The third page went only into the other file; p.kvw, still the project's file, lacks it.
      QVERIFY(Win().Modified());
    }
  }

  // Exporting over an export the user made read-only asks first: after Yes the new export and the
  // backup of the old one keep the read-only mode; after No the old one stays as it was.
  void exportingOverAReadOnlyFileKeepsItsMode() {
    struct Case {
      const char* name;
      const char* backup;
      int answer;
      const char* told;
    };
    const Case cases[] = {
        {"job.dkx", "job.~kx", mrYes, "Project exported"},   // the scrambled kind proposed
        {"job.dkz6", "job.~kz6", mrYes, "Project exported"}, // the readable kind
        {"job.dkx", "job.~kx", mrNo, "Project not exported"},
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    ProjectItems().CreateItem(PTP); // no editor opened: the export waits while one is open
    for (const Case& c : cases) {
      const bool yes = c.answer == mrYes;
      fs::remove_all(folder);
      fs::create_directories(folder);
      kvtest::WriteBytes(File(c.name), "old export");
      fs::permissions(File(c.name), readOnly);
      nextSaveName = File(c.name).string();
      dialogs->messages.clear();
      dialogs->tasks.clear();
      dialogs->Answer(c.answer);
      Win().FileExportCmd();
      // Exactly one question: only one answer was queued, and it is the read-only one.
      QCOMPARE(dialogs->messages.size(), std::size_t{1});
      QVERIFY2(dialogs->messages.front().Msg.find("read-only") != std::string::npos, c.name);
      QVERIFY(!dialogs->tasks.empty());
      QCOMPARE(dialogs->tasks.back().Title, std::string(c.told));
      QVERIFY2(fs::status(File(c.name)).permissions() == readOnly, c.name);
      const std::string bytes = kvtest::ReadBytes(File(c.name));
      if (yes) {
        // The readable kind shows the tag directly, the scrambled kind only after UnscrambleStr;
        // either form is accepted for both names.
        QVERIFY2(bytes.find("<DRAVENKO>") != std::string::npos ||
                     UnscrambleStr(bytes).find("<DRAVENKO>") != std::string::npos,
                 c.name);
        QCOMPARE(kvtest::ReadBytes(File(c.backup)), std::string("old export"));
        QVERIFY2(fs::status(File(c.backup)).permissions() == readOnly, c.name);
      } else {
        QCOMPARE(bytes, std::string("old export"));
        QVERIFY(!fs::exists(File(c.backup)));
      }
    }
  }

  void autosaveWritesTheNamedProjectAndKeepsItsBackup() {
    SavedProject("p.kvw");
    const std::string first = kvtest::ReadBytes(File("p.kvw"));
    AddPage();
    QVERIFY(Autosave());
    QVERIFY(Autosaved());
    QCOMPARE(kvtest::ReadBytes(File("p.~vw")), first);
    QVERIFY(IsWholeProjectFile(File("p.kvw")));

    // Just p.kvw and p.~vw: autosave writes to the project's own file and adds no file of its own.
    QCOMPARE(FilesIn(folder), 2);
  }

  void aVanishedFileOfTheReopenListIsOfferedForCreation() {
    struct Case {
      int answer;
      bool created;
    };
    for (const Case c : {Case{mrNo, false}, Case{mrYes, true}}) {
      ProjectItems().ZapItems();
      SavedProject("gone.kvw");
      Win().FileCloseCmd();
      // Closing the project must have put it at the head of the list before its file is removed.
      QCOMPARE(RecentFiles.front(), File("gone.kvw").string());
      fs::remove(File("gone.kvw"));
      dialogs->tasks.clear();
      dialogs->messages.clear();
      dialogs->Answer(c.answer);
      QCOMPARE(Win().OpenFile(RecentFiles.front()), c.created);
      // Opening may leave posted messages behind, so the state is checked only once they have been
      // handled.
      QTRY_COMPARE(PostedMessageCount(), std::size_t{0});
      QCOMPARE(ItemCount(), 0);
      QVERIFY(!dialogs->messages.empty());
      QVERIFY(dialogs->messages.back().Msg.find("not found: CREATE?") != std::string::npos);
      for (const auto& t : dialogs->tasks)
        QVERIFY(t.Title != "Error");
      QCOMPARE(fs::exists(File("gone.kvw")), c.created);
      // After Yes the new file is complete although it holds no items; after No there is no file,
      // which IsWholeProjectFile() answers with false.
      QCOMPARE(IsWholeProjectFile(File("gone.kvw")), c.created);
      QCOMPARE(Win().ProjectFile(), c.created ? File("gone.kvw").string() : std::string());
      QVERIFY(!Win().Modified());
      // Both flags must be down again after either answer, not only after a successful opening.
      QVERIFY(!ShellBusy && !ProjectLoading);
    }
  }
};

QTEST_MAIN(SaveSafetyAuditTest)
#include "SaveSafetyAuditTest.moc"
