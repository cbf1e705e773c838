/*
 * Checks the file helpers of foundation/FileFunc.h against real files, folders, pipes and devices
 * instead of mocks. The first tests compare pure name routines with tables of expected results,
 * and later ones build a small tree in a temporary folder or a sandboxed home and look at the disk
 * after the call. Dialogs are scripted: a test sets the answer first, calls the helper, then
 * inspects the recorded messages and tasks, so that both the question and its consequence are
 * checked. The folder cache and the recycle bin handler are shared by the whole process, so tests
 * that touch them put them back.
 */
#include "foundation/FileFunc.h"

#include "foundation/Dialogs.h"
#include "support/HostileFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Looks at the owner's write bit alone, so the answer reflects the file's mode and not the rights
// of the user running the tests.
bool Writable(const fs::path& p) {
  return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Takes the write bits away and leaves the others as they are, so a mode of 0644 becomes 0444.
// Without the remove option the call would set the mode to exactly the bits listed.
void MakeReadOnly(const fs::path& p) {
  fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

} // namespace

// The separator that gets added follows the style of the path, and an empty path stays empty, so
// that "no folder" does not turn into the root folder.
TEST(FileNames, TextRoutines) {
  EXPECT_EQ(AddTrailingBackslash("C:\\Data"), "C:\\Data\\");
  EXPECT_EQ(AddTrailingBackslash("C:\\Data\\"), "C:\\Data\\");
  EXPECT_EQ(AddTrailingBackslash(""), "");
  EXPECT_EQ(AddTrailingBackslash("/home/ann"), "/home/ann/");
  EXPECT_EQ(AddTrailingBackslash("/home/ann/"), "/home/ann/");

  // A dot in a folder name does not count as an extension: "my.dir/name" still gets one, while
  // "name.kv7" keeps its own.
  EXPECT_EQ(AddMissingExt("C:\\my.dir\\name", "ext"), "C:\\my.dir\\name.ext");
  EXPECT_EQ(AddMissingExt("/my.dir/name", "kv7"), "/my.dir/name.kv7");
  EXPECT_EQ(AddMissingExt("name.kv7", "ext"), "name.kv7");
  EXPECT_EQ(AddMissingExt("", "ext"), "");

  // Only the last extension goes, so "b.c.txt" gives "b.c". The leading dot of ".profile" starts a
  // name, not an extension, and the name comes back whole.
  EXPECT_EQ(BareFileName("C:\\a\\b.c.txt"), "b.c");
  EXPECT_EQ(BareFileName("/a/b.c.txt"), "b.c");
  EXPECT_EQ(BareFileName("/a/.profile"), ".profile");
  EXPECT_EQ(BareFileName("plain"), "plain");

  struct Case {
    const char* path;
    const char* backup;
  };
  // The first character of the extension gives way to a tilde, so ".txt" becomes ".~xt". Where
  // there is no extension, or just a dot, the name ends in ".~". A name that already has the
  // backup form gets one more tilde at the end, since replacing the tilde by itself would make the
  // backup the same file as its source.
  const Case cases[] = {
      {"/p/report.txt", "/p/report.~xt"}, {"C:\\p\\report.txt", "C:\\p\\report.~xt"},
      {"/p/report.", "/p/report.~"},      {"/p/report", "/p/report.~"},
      {"/p.d/report", "/p.d/report.~"},   {"/p/report.~xt", "/p/report.~xt~"},
      {"/p/a.b.kv7", "/p/a.b.~v7"},
  };
  for (const auto& c : cases) {
    // The streamed path tells which row of the table failed.
    EXPECT_EQ(BackupFileName(c.path), c.backup) << c.path;
  }
}

TEST(FileNames, MasksMatchIgnoringCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // Edge cases of the masks: "*.*" also accepts a name without a dot, "?" stands for exactly one
  // character, the mask must cover the whole name ("beam.kv7x" fails "*.kv7"), and case is ignored
  // beyond ASCII too, as "ÄB" against "äb" shows.
  const Case cases[] = {
      {"Beam.KV7", "*.kv7", true},      {"beam.kv7", "*.KV7", true},
      {"beam.kv7x", "*.kv7", false},    {"README", "*.*", true},
      {"a.kv7", "?.kv7", true},         {"ab.kv7", "?.kv7", false},
      {"StdNotes.ÄB", "*.äb", true},    {"x.hxkpas", "*.hxpas", false},
      {"Sample1.svg", "S*1.svg", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
  }
}

TEST(FileNames, ListFilesFindsFilesAndFoldersByMask) {
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "b.KV7", "");
  kvtest::WriteBytes(dir / "a.kv7", "");
  kvtest::WriteBytes(dir / "c.txt", "");
  fs::create_directory(dir / "d.kv7");
  // The old entry proves that the list is replaced, not added to.
  std::vector<std::string> list = {"stale"};
  // With false as the last argument the entries are bare names. The folder "d.kv7" is listed along
  // with the files, and "a.kv7" comes first although "b.KV7" was written before it.
  ListFiles(dir.path().string(), "*.kv7", list, false);
  EXPECT_EQ(list, (std::vector<std::string>{"a.kv7", "b.KV7", "d.kv7"}));
  // With true the entries carry the full path.
  ListFiles(dir.path().string(), "c.*", list, true);
  EXPECT_EQ(list, (std::vector<std::string>{(dir / "c.txt").string()}));
  // A folder that does not exist gives an empty list; the result of the previous call must not
  // survive.
  ListFiles((dir / "missing").string(), "*.*", list, false);
  EXPECT_TRUE(list.empty());
}

TEST(FileNames, ReadFileHeadStopsAtTheEnd) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  // The literal is split because a hex escape takes in all the hex digits that follow, and "a" and
  // "b" are hex digits. The explicit length 3 fixes the number of bytes.
  kvtest::WriteBytes(dir / "three", std::string("\xFA"
                                                "ab",
                                                3));
  // Asking for 10 bytes of a 3-byte file gives the 3 there are, and the empty task list below
  // shows that this is no error.
  EXPECT_EQ(ReadFileHead((dir / "three").string(), 10), std::string("\xFA"
                                                                    "ab",
                                                                    3));
  EXPECT_EQ(ReadFileHead((dir / "three").string(), 1), "\xFA");
  EXPECT_TRUE(dialogs.tasks.empty());
  // An absent file also gives an empty string, but here a dialog names the file; that is how a
  // user can tell it from an empty one.
  EXPECT_EQ(ReadFileHead((dir / "absent").string(), 10), "");
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_NE(dialogs.tasks[0].Text.find("absent"), std::string::npos);
}

TEST(FileNames, FileDateTimeIsTheLocalModificationTime) {
  kvtest::TempDir dir;
  // Zero stands for "no such file".
  EXPECT_EQ(FileDateTime((dir / "absent").string()), 0.0);
  kvtest::WriteBytes(dir / "f", "x");
  using namespace std::chrono;
  const auto moment = sys_days(year{2021} / June / 15) + hours(12) + minutes(34) + seconds(56);
  // The file clock may count from another epoch than the system clock, so the moment has to be
  // converted before it is set as the file's time.
  fs::last_write_time(dir / "f", file_clock::from_sys(moment));
  const TDateTimeParts parts = DecodeDateTime(FileDateTime((dir / "f").string()));
  // The day and the hour depend on the time zone of the machine, so the expected values go through
  // the same local conversion instead of being written as 15 and 12.
  const TDateTimeParts expected = DecodeDateTime(LocalDateTime(moment));
  EXPECT_EQ(parts.Day, expected.Day);
  EXPECT_EQ(parts.Hour, expected.Hour);
  EXPECT_EQ(parts.Minute, 34);
  EXPECT_EQ(parts.Second, 56);
}

TEST(FileNames, DrivesAndNetworkPaths) {
  EXPECT_FALSE(DriveAvailable(""));
  // A network path has no drive letter to look up and counts as available, whereas a path with a
  // letter does not on this platform.
  EXPECT_TRUE(DriveAvailable("\\\\server\\share\\a.kv7"));
  EXPECT_FALSE(DriveAvailable("C:\\Data\\a.kv7"));
  EXPECT_TRUE(DriveAvailable("/"));
  EXPECT_FALSE(IsRemovableDrive(""));
  EXPECT_FALSE(IsRemovableDrive("\\\\server\\share"));
  EXPECT_EQ(FixedDriveLetters(), "\\");
  EXPECT_TRUE(IsWinNT());
}

TEST(Folders, AreMadeUnderTheXdgFoldersAndCached) {
  kvtest::XdgSandbox sandbox;
  // Start with no remembered paths, so that the calls below work them out from this sandbox.
  ClearFolderCache();
  const fs::path docs = sandbox.home() / "Documents";
  EXPECT_EQ(CommonAppDataFolder(), sandbox.dataHome().string());
  EXPECT_EQ(FamilyDataFolder(), (sandbox.dataHome() / "Tessaline").string());
  EXPECT_EQ(UserDataFolder(), (sandbox.configHome() / "Tessaline").string());
  EXPECT_EQ(DocumentsFolder(), (docs / "Tessaline" / "Korvantis").string());
  EXPECT_EQ(HeadingsFolder(), (sandbox.dataHome() / "Tessaline" / "Headings").string());
  // Asking for a folder is enough to create it: the test itself has made none of these.
  for (const auto& folder :
       {FamilyDataFolder(), UserDataFolder(), DocumentsFolder(), HeadingsFolder()}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
  EXPECT_FALSE(ProgramFolder().empty());
  // The program folder is the one holding the running test program, which is why the executable's
  // name is looked for there.
  EXPECT_TRUE(fs::exists(fs::path(ProgramFolder()) / "kv_foundation_tests"));

  // The family folders of an older installation win, once the cache is emptied.
  fs::create_directories(sandbox.dataHome() / "QRA");
  fs::create_directories(sandbox.configHome() / "QRA");
  // The older documents folder differs in its last part as well, "Korvantis 4" instead of
  // "Korvantis", so it is more than a change of family name.
  fs::create_directories(docs / "QRA" / "Korvantis 4");
  // The older folders exist by now, yet the remembered answer stands until the cache is emptied.
  EXPECT_EQ(FamilyDataFolder(), (sandbox.dataHome() / "Tessaline").string());
  ClearFolderCache();
  EXPECT_EQ(FamilyDataFolder(), (sandbox.dataHome() / "QRA").string());
  EXPECT_EQ(UserDataFolder(), (sandbox.configHome() / "QRA").string());
  EXPECT_EQ(DocumentsFolder(), (docs / "QRA" / "Korvantis 4").string());
  EXPECT_EQ(HeadingsFolder(), (sandbox.dataHome() / "QRA" / "Headings").string());
  // The cached paths lie in this sandbox and must not outlive it.
  ClearFolderCache();
}

// A test's sandbox never sends the folders of a later test into its own removed home.
TEST(Folders, EachSandboxGetsFoldersOfItsOwn) {
  // Declared outside the block, since the path is needed after its sandbox has gone.
  fs::path first;
  {
    // The cache is deliberately not cleared by hand in this test: fresh folders have to come from
    // setting up the second sandbox alone.
    kvtest::XdgSandbox sandbox;
    first = sandbox.home();
    EXPECT_EQ(DocumentsFolder(), (first / "Documents" / "Tessaline" / "Korvantis").string());
    EXPECT_EQ(HeadingsFolder(), (sandbox.dataHome() / "Tessaline" / "Headings").string());
  }
  EXPECT_FALSE(fs::exists(first));
  kvtest::XdgSandbox second;
  EXPECT_EQ(DocumentsFolder(), (second.home() / "Documents" / "Tessaline" / "Korvantis").string());
  EXPECT_EQ(HeadingsFolder(), (second.dataHome() / "Tessaline" / "Headings").string());
  // Checked a second time because asking for a folder creates it; a stale path would have brought
  // the first home back.
  EXPECT_FALSE(fs::exists(first));
}

TEST(BackupBeforeOverwrite, AnAbsentFileNeedsNoBackup) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  EXPECT_TRUE(BackupBeforeOverwrite((dir / "report.txt").string()));
  // Nothing was created either, not even an empty backup.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST(BackupBeforeOverwrite, KeepsTheOldFileUnderTheBackupName) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "report.txt", "new");
  // An earlier backup occupies the name that "report.txt" maps to, so the call has to replace it.
  kvtest::WriteBytes(dir / "report.~xt", "older backup");
  EXPECT_TRUE(BackupBeforeOverwrite((dir / "report.txt").string()));
  // The file is moved, not copied: afterwards its own name is free for the new version.
  EXPECT_FALSE(fs::exists(dir / "report.txt"));
  EXPECT_EQ(kvtest::ReadBytes(dir / "report.~xt"), "new");
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST(BackupBeforeOverwrite, AsksAboutAReadOnlyFile) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const fs::path file = dir / "calc.kv7";
  kvtest::WriteBytes(file, "data");
  MakeReadOnly(file);

  // On No the call answers false, which tells the caller not to write, and the file keeps its
  // contents.
  dialogs.Answer(mrNo);
  EXPECT_FALSE(BackupBeforeOverwrite(file.string()));
  EXPECT_EQ(kvtest::ReadBytes(file), "data");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].Msg,
            "File " + file.string() + " exists\nand is marked as read-only\n OVERWRITE?");
  EXPECT_EQ(dialogs.messages[0].Kind, mtWarning);
  EXPECT_EQ(dialogs.messages[0].Buttons, mbYesNo);

  dialogs.Answer(mrYes);
  EXPECT_TRUE(BackupBeforeOverwrite(file.string()));
  EXPECT_EQ(kvtest::ReadBytes(dir / "calc.~v7"), "data");
  // The backup has lost the read-only mark of the file it came from.
  EXPECT_TRUE(Writable(dir / "calc.~v7"));
}

TEST(BackupBeforeOverwrite, AFailureIsReportedAndAnsweredFalse) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "report.txt", "new");
  // The old backup is a folder with something in it: it cannot be deleted.
  fs::create_directories(dir / "report.~xt" / "inside");
  EXPECT_FALSE(BackupBeforeOverwrite((dir / "report.txt").string()));
  // The file must still be in place after the failure, because no backup of it exists.
  EXPECT_EQ(kvtest::ReadBytes(dir / "report.txt"), "new");
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Delete file error");
  // Only the start of the text is compared; what follows it, the reason for the failure, is left
  // open.
  EXPECT_TRUE(dialogs.tasks[0].Text.starts_with("An attempt to back up the file below failed: "));
  EXPECT_EQ(dialogs.tasks[0].Footer, (dir / "report.txt").string());
  EXPECT_EQ(dialogs.tasks[0].Icon, tdiWarning);
}

TEST(CheckFileNotInUse, AsksBeforeReplacingAnExistingFile) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const fs::path file = dir / "out.kv7";
  // A name that is not taken needs no question.
  EXPECT_TRUE(CheckFileNotInUse(file.string()));
  EXPECT_EQ(dialogs.ModalCount(), 0u);

  kvtest::WriteBytes(file, "x");
  dialogs.Answer(mrYes);
  EXPECT_TRUE(CheckFileNotInUse(file.string()));
  dialogs.Answer(mrNo);
  EXPECT_FALSE(CheckFileNotInUse(file.string()));
  ASSERT_EQ(dialogs.tasks.size(), 2u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Replace existing file?");
  EXPECT_EQ(dialogs.tasks[0].Text, "You are about to overwrite an existing file. CONTINUE?");
  // The footer has a no-break space after "File:", unlike the plain space in the dialog for a
  // locked file, so the two strings are not interchangeable.
  EXPECT_EQ(dialogs.tasks[0].Footer, "File:\u00A0" + file.string());
  EXPECT_EQ(dialogs.tasks[0].Icon, tdiQuestion);
  EXPECT_EQ(dialogs.tasks[0].Buttons, tcbYes | tcbNo);
  // The function only asks. Even after a Yes the contents are untouched, and replacing them is
  // left to the caller.
  EXPECT_EQ(kvtest::ReadBytes(file), "x");
}

TEST(CheckFileNotInUse, ALockedFileIsInUse) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const fs::path file = dir / "busy.kv7";
  kvtest::WriteBytes(file, "x");
  const int holder = open(file.c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  // A flock lock belongs to the open file description, so a second open within the same process
  // conflicts with it. That lets one process play the other application.
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_FALSE(CheckFileNotInUse(file.string()));
  // Closing the only descriptor also releases the lock.
  close(holder);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "File access denied");
  EXPECT_EQ(dialogs.tasks[0].Text, "This file is currently being used by another application/user");
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + file.string());
}

// A name that holds no regular file is told as what it is, and never opened: a pipe with no
// reader is not "in use", and one with a reader must not be offered for replacing.
TEST(CheckFileNotInUse, APipeADeviceOrAFolderIsToldAsWhatItIs) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const fs::path pipe = dir / "pipe.kv7";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(dir / "folder.kv7");
  struct Case {
    fs::path name;
    int reader; // a reader of the pipe held open while it is checked, or -1
    std::string kind;
  };
  // Without O_NONBLOCK this open would wait until some program opened the pipe for writing.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The order of the rows matters: the pipe is checked first with its reader open, and the second
  // row closes that reader before its own check.
  const Case cases[] = {
      {pipe, reader, "a named pipe (FIFO)"},
      {pipe, -1, "a named pipe (FIFO)"},
      {"/dev/null", -1, "a character device"},
      {dir / "folder.kv7", -1, "a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.string() + (c.reader >= 0 ? " with a reader" : ""));
    if (c.reader < 0 && c.name == pipe)
      close(reader);
    // Emptied for each row, so that the count of one below refers to this row's call alone.
    dialogs.tasks.clear();
    dialogs.messages.clear();
    // Anyone asked would say yes: the answer must not matter.
    dialogs.Answer(mrYes);
    EXPECT_FALSE(CheckFileNotInUse(c.name.string()));
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_EQ(dialogs.tasks[0].Title, "File not written over");
    EXPECT_EQ(dialogs.tasks[0].Text, "The file " + c.name.string() + " is " + c.kind +
                                         ", not a regular file: it was not "
                                         "written over");
    EXPECT_TRUE(dialogs.messages.empty());
  }
  // Refusing must leave the objects as they were, neither deleted nor replaced by a regular file.
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(dir / "folder.kv7"));
}

TEST(CheckFileNotInUse, AReadOnlyFileGetsTheReadOnlyQuestion) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const fs::path file = dir / "locked.kv7";
  kvtest::WriteBytes(file, "x");
  MakeReadOnly(file);
  dialogs.Answer(mrNo);
  EXPECT_FALSE(CheckFileNotInUse(file.string()));
  // After No the file keeps its read-only mark; after Yes, below, the mark is gone so that the
  // caller can write.
  EXPECT_FALSE(Writable(file));
  dialogs.Answer(mrYes);
  EXPECT_TRUE(CheckFileNotInUse(file.string()));
  EXPECT_TRUE(Writable(file));
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].Msg,
            "File " + file.string() + " exists\nand is marked as read-only\n OVERWRITE?");
  // The read-only question takes the place of the usual "Replace existing file?" one, so the user
  // is asked once per call.
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST(FileOperations, DeleteGoesThroughTheInstalledHandler) {
  kvtest::TempDir dir;
  // Deleting what is not there counts as success, since the wanted state already holds.
  EXPECT_TRUE(DeleteToRecycleBin((dir / "absent").string()));
  kvtest::WriteBytes(dir / "a", "x");
  std::string trashed;
  // The handler gets the full name, and its answer becomes the answer of the call. It refers to a
  // local variable, so it has to be uninstalled before the test ends.
  SetRecycleBinHandler([&trashed](const std::string& name) {
    trashed = name;
    return false;
  });
  EXPECT_FALSE(DeleteToRecycleBin((dir / "a").string()));
  EXPECT_EQ(trashed, (dir / "a").string());
  // An empty handler brings back the built-in behaviour, which here removes the file.
  SetRecycleBinHandler({});
  EXPECT_TRUE(DeleteToRecycleBin((dir / "a").string()));
  EXPECT_FALSE(fs::exists(dir / "a"));
}

TEST(FileOperations, CopyMakesFoldersAndNeverReplacesWithoutAsking) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const std::string source = (dir / "a.kv7").string();
  kvtest::WriteBytes(source, "one");
  EXPECT_FALSE(ShellFileCopy((dir / "absent").string(), (dir / "b").string(), "t"));
  EXPECT_FALSE(ShellFileCopy("", (dir / "b").string(), "t"));
  // Copying a file onto itself succeeds, with nothing to do.
  EXPECT_TRUE(ShellFileCopy(source, source, "t"));

  // Neither "sub" nor "deeper" exists yet, so the copy has to make both.
  const std::string target = (dir / "sub" / "deeper" / "b.kv7").string();
  EXPECT_TRUE(ShellFileCopy(source, target, "Copying"));
  EXPECT_EQ(kvtest::ReadBytes(target), "one");

  // Names differing only in case are different files here.
  EXPECT_TRUE(ShellFileCopy(source, (dir / "A.kv7").string(), "t"));
  EXPECT_EQ(kvtest::ReadBytes(dir / "A.kv7"), "one");

  // The source changes so that the contents of the target reveal whether it was overwritten: "one"
  // after No, "two" after Yes.
  kvtest::WriteBytes(source, "two");
  dialogs.Answer(mrNo);
  EXPECT_FALSE(ShellFileCopy(source, target, "t"));
  EXPECT_EQ(kvtest::ReadBytes(target), "one");
  dialogs.Answer(mrYes);
  EXPECT_TRUE(ShellFileCopy(source, target, "t"));
  EXPECT_EQ(kvtest::ReadBytes(target), "two");
}

TEST(FileOperations, CopyFileIfMissingCopiesOnlyOntoNothing) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "src", "s");
  kvtest::WriteBytes(dir / "there", "t");
  EXPECT_FALSE(CopyFileIfMissing("x", (dir / "src").string(), (dir / "there").string()));
  EXPECT_EQ(kvtest::ReadBytes(dir / "there"), "t");
  // The source itself exists, so as a target it is refused like any other existing file.
  EXPECT_FALSE(CopyFileIfMissing("x", (dir / "src").string(), (dir / "src").string()));
  EXPECT_FALSE(CopyFileIfMissing("x", (dir / "absent").string(), (dir / "new").string()));
  EXPECT_TRUE(CopyFileIfMissing("x", (dir / "src").string(), (dir / "new").string()));
  EXPECT_EQ(kvtest::ReadBytes(dir / "new"), "s");
  // The refusals are silent; the caller learns of them from the result alone.
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST(FileOperations, MoveRenamesOnACollision) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "a.kv7", "a");
  fs::create_directories(dir / "to");
  kvtest::WriteBytes(dir / "to" / "b.kv7", "old");
  // The move succeeds although the name is taken: the file lands beside the old one, with the
  // number placed before the extension, as in "b (2).kv7".
  EXPECT_TRUE(ShellFileMove((dir / "a.kv7").string(), (dir / "to" / "b.kv7").string()));
  EXPECT_FALSE(fs::exists(dir / "a.kv7"));
  EXPECT_EQ(kvtest::ReadBytes(dir / "to" / "b.kv7"), "old");
  EXPECT_EQ(kvtest::ReadBytes(dir / "to" / "b (2).kv7"), "a");

  kvtest::WriteBytes(dir / "c", "c");
  EXPECT_TRUE(ShellFileMove((dir / "c").string(), (dir / "new" / "folder" / "c").string()));
  EXPECT_EQ(kvtest::ReadBytes(dir / "new" / "folder" / "c"), "c");

  EXPECT_FALSE(ShellFileMove((dir / "absent").string(), (dir / "x").string()));
  // One dialog in total, from the failed move; the collision above raised none.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "ShellFileMove error");
}

// A reader looks at what a name leads to before it opens it: a pipe (a program waiting to write
// into it) or a device is refused without ever being opened, since opening one already acts on it
// (the writer is let go, a tape rewinds). Reading the first bytes does the same.
TEST(RegularFiles, WhatIsNotARegularFileIsRefusedWithoutBeingOpened) {
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
  const fs::path fifo = dir / "picture.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Set by the writer thread and read by the test, hence atomic.
  std::atomic<bool> writerLetGo{false};
  // Opening a pipe for writing blocks until someone opens it for reading, so the flag turning true
  // would show that the code under test had opened it.
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC); // waits for a reader
    writerLetGo = true;
    if (fd >= 0)
      ::close(fd);
  });
  std::string bytes;
  std::string why;
  {
    // The block limits the guard to the two reads being tested.
    const kvtest::THangGuard guard("reading a pipe");
    EXPECT_FALSE(ReadRegularFile(fifo.string(), 1u << 20, bytes, why));
    EXPECT_EQ(ReadFileHead(fifo.string(), 16), "");
  }
  EXPECT_EQ(why, "it is not a regular file");
  // ReadRegularFile reports through its last argument, while ReadFileHead shows a dialog; so one
  // task comes from two refusals.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_NE(dialogs.tasks[0].Text.find(fifo.string()), std::string::npos);
  // The writer would have been let go at once by an open.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(writerLetGo);
  // The test now acts as the reader itself. Without this open the writer would stay blocked and
  // the join below would never return.
  const int release = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  ::close(release);

  // A link to an endless device, and a file beyond the size its kind can have.
  const fs::path zero = dir / "zero.png";
  // The check has to follow the link: the device behind it would supply zeros without end.
  fs::create_symlink("/dev/zero", zero);
  EXPECT_FALSE(ReadRegularFile(zero.string(), 1u << 20, bytes, why));
  EXPECT_EQ(why, "it is not a regular file");
  const fs::path big = dir / "big.png";
  kvtest::WriteBytes(big, "");
  // Growing the file by resizing avoids writing its contents. The size is 1,048,577 bytes, one
  // more than the limit passed in.
  fs::resize_file(big, (1u << 20) + 1);
  EXPECT_FALSE(ReadRegularFile(big.string(), 1u << 20, bytes, why));
  EXPECT_EQ(why, "it is larger than 1 MB");
  // Exactly 1,048,576 bytes is still accepted, so the limit is inclusive.
  fs::resize_file(big, 1u << 20);
  EXPECT_TRUE(ReadRegularFile(big.string(), 1u << 20, bytes, why));
  EXPECT_EQ(bytes.size(), 1u << 20);
}
