/*
 * Checks where the program's and the user's INI files are looked for, how the registry can
 * redirect them, and what happens when they are moved. Each test prepares registry keys, folders
 * and the administrator flag, then calls InitIniLocations or one of the change functions and
 * compares the global names, the registry and the files on disk. The names and family words are
 * globals, so the fixture empties them first. Most change tests call InitIniLocations before
 * anything else, because a change starts from the names it sets.
 */
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using kvtest::ReadBytes;
using kvtest::WriteBytes;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Every test runs in its own home and configuration folders, with a registry of its own, and
// decides whether the user is an administrator.
class IniLocations : public ::testing::Test {
protected:
  void SetUp() override {
    ClearFolderCache();
    MasterIniName.clear();
    UserIniName.clear();
    FamilyKeyWord.clear();
    UserFamilyKeyWord.clear();
    // The lambda reads the flag at the moment of each query, so a test can change the user's
    // rights halfway through.
    SetIniAdminQuery([this] { return admin_; });
  }
  void TearDown() override {
    // The query holds a pointer to the fixture and must not outlive it.
    SetIniAdminQuery({});
    ClearFolderCache();
  }

  // Tells a missing key, "<no key>", from a key without the value, which reads as an empty string.
  // Several tests depend on that difference.
  static std::string Value(TRegRoot root, const char* key, const char* name) {
    TRegistry reg(root);
    return reg.OpenKeyReadOnly(key) ? reg.ReadString(name) : "<no key>";
  }
  // With a null name only the key is created, with no value in it. A failed assertion leaves this
  // helper, not the test that called it.
  static void SetValue(TRegRoot root, const char* key, const char* name, const std::string& v) {
    TRegistry reg(root);
    ASSERT_TRUE(reg.OpenKey(key, true));
    if (name != nullptr) {
      reg.WriteString(name, v);
    }
  }

  kvtest::XdgSandbox sandbox_;
  kvtest::ScriptedDialogs dialogs_;
  bool admin_ = true;
};

TEST_F(IniLocations, WithoutRegistryValuesBothFilesAreQraAppsIniInTheirDataFolders) {
  // The key has to exist beforehand, since the run records the file name only under a key that is
  // already there.
  SetValue(TRegRoot::LocalMachine, "\\Software\\Tessaline", nullptr, "");
  InitIniLocations();
  EXPECT_EQ(MasterIniFileName(), FamilyDataFolder() + "/QRA_Apps.ini");
  EXPECT_EQ(UserIniFileName(), UserDataFolder() + "/QRA_Apps.ini");
  EXPECT_NE(MasterIniFileName(), UserIniFileName());
  EXPECT_TRUE(MasterIniName.starts_with(sandbox_.home().string())) << MasterIniName;
  EXPECT_TRUE(UserIniName.starts_with(sandbox_.home().string())) << UserIniName;
  // An administrator's run records the program name under the existing key; the user's hive has
  // no such key, and none is created.
  EXPECT_EQ(Value(TRegRoot::LocalMachine, "\\Software\\Tessaline", "AppsMasterINIFile"),
            MasterIniFileName());
  EXPECT_EQ(Value(TRegRoot::CurrentUser, "\\Software\\Tessaline", "AppsINIFile"), "<no key>");
  EXPECT_EQ(FamilyKeyWord, "");
  EXPECT_EQ(dialogs_.ModalCount(), 0u);
}

TEST_F(IniLocations, ANonAdministratorsRunRecordsNothing) {
  admin_ = false;
  SetValue(TRegRoot::LocalMachine, "\\Software\\Tessaline", nullptr, "");
  EXPECT_EQ(FindMasterIniFile(), FamilyDataFolder() + "/QRA_Apps.ini");
  // An empty string and not "<no key>": the key was available, so it was the missing right that
  // prevented the recording.
  EXPECT_EQ(Value(TRegRoot::LocalMachine, "\\Software\\Tessaline", "AppsMasterINIFile"), "");
}

TEST_F(IniLocations, RegistryValuesNameTheFilesAndTheirFamily) {
  const std::string master = (sandbox_.home() / "shared" / "deep" / "Master.ini").string();
  const std::string user = (sandbox_.home() / "mine" / "User.ini").string();
  // The spaces around the value are trimmed. The two files get their names from different families
  // here, which shows that each is looked up on its own.
  SetValue(TRegRoot::LocalMachine, "\\Software\\QRA", "AppsMasterINIFile", "  " + master + " ");
  SetValue(TRegRoot::CurrentUser, "\\Software\\Tessaline", "AppsINIFile", user);
  InitIniLocations();
  EXPECT_EQ(MasterIniName, master);
  EXPECT_EQ(FamilyKeyWord, "QRA");
  EXPECT_TRUE(fs::is_directory(sandbox_.home() / "shared" / "deep")); // its folder is made
  EXPECT_EQ(UserIniName, user);
  EXPECT_EQ(UserFamilyKeyWord, "Tessaline");
}

TEST_F(IniLocations, TheOlderFamilyNamesTheProgramFileEvenWithoutAValue) {
  // The value exists but is empty. For the program file that is enough to choose the family; for
  // the user's file it is not.
  SetValue(TRegRoot::LocalMachine, "\\Software\\QRA", "AppsMasterINIFile", "");
  SetValue(TRegRoot::CurrentUser, "\\Software\\QRA", "AppsINIFile", "");
  InitIniLocations();
  EXPECT_EQ(FamilyKeyWord, "QRA");
  EXPECT_EQ(UserFamilyKeyWord, ""); // the user's family only with a value
}

TEST_F(IniLocations, ABareFileNameInTheRegistryStandsForTheDefaultFile) {
  // A name without a folder is not used as a location: both files fall back to their defaults, and
  // "Other.ini" is ignored.
  SetValue(TRegRoot::LocalMachine, "\\Software\\Tessaline", "AppsMasterINIFile", "Other.ini");
  SetValue(TRegRoot::CurrentUser, "\\Software\\Tessaline", "AppsINIFile", "Other.ini");
  InitIniLocations();
  EXPECT_EQ(MasterIniName, FamilyDataFolder() + "/QRA_Apps.ini");
  EXPECT_EQ(UserIniName, UserDataFolder() + "/QRA_Apps.ini");
  // Written back for the program file only.
  EXPECT_EQ(Value(TRegRoot::LocalMachine, "\\Software\\Tessaline", "AppsMasterINIFile"),
            MasterIniName);
  EXPECT_EQ(Value(TRegRoot::CurrentUser, "\\Software\\Tessaline", "AppsINIFile"), "Other.ini");
}

TEST_F(IniLocations, ChangingTheUserFileRecordsItAndCarriesTheOldKeysOver) {
  InitIniLocations();
  WriteBytes(UserIniName, "[Korvantis 7]\r\nHistory=12\r\nReload=1\r\n");
  const std::string moved = (sandbox_.home() / "new place" / "mine.ini").string();
  // With both family keys in place, the change has to record the new name under each of them. The
  // Tessaline key does not exist yet and is created by the change.
  SetValue(TRegRoot::CurrentUser, "\\Software\\QRA", nullptr, ""); // the older key exists too
  ChangeUserIniFile("  " + moved + "  ");
  EXPECT_EQ(UserIniFileName(), moved);
  EXPECT_EQ(Value(TRegRoot::CurrentUser, "\\Software\\Tessaline", "AppsINIFile"), moved);
  EXPECT_EQ(Value(TRegRoot::CurrentUser, "\\Software\\QRA", "AppsINIFile"), moved);
  EXPECT_EQ(ReadBytes(moved), "[Korvantis 7]\r\nHistory=12\r\nReload=1\r\n");
  EXPECT_EQ(dialogs_.ModalCount(), 0u);

  // A bare file name goes into the user's data folder; the keys already there stay.
  WriteBytes(UserDataFolder() + "/Second.ini", "[Korvantis 7]\r\nHistory=30\r\n");
  ChangeUserIniFile("Second.ini");
  EXPECT_EQ(UserIniFileName(), UserDataFolder() + "/Second.ini");
  // Merged key by key: History is present in the new file and keeps 30, while Reload is missing
  // there and comes over from the old file.
  EXPECT_EQ(ReadBytes(UserIniFileName()), "[Korvantis 7]\r\nHistory=30\r\nReload=1\r\n");
}

TEST_F(IniLocations, ChangingToTheSameNameDoesNothing) {
  InitIniLocations();
  const std::string before = UserIniName;
  // A change would have created the registry key and the file, so the absence of both shows that
  // the call returned early.
  ChangeUserIniFile(before);
  EXPECT_EQ(UserIniName, before);
  EXPECT_EQ(Value(TRegRoot::CurrentUser, "\\Software\\Tessaline", "AppsINIFile"), "<no key>");
  EXPECT_FALSE(fs::exists(before)); // not even written
}

TEST_F(IniLocations, ANonAdministratorCannotMoveEitherFile) {
  InitIniLocations();
  // The right is withdrawn only after the start, so the names are already set and can be compared.
  admin_ = false;
  const std::string wanted = (sandbox_.home() / "elsewhere" / "Master.ini").string();
  const std::string before = MasterIniName;
  ChangeMasterIniFile(wanted);
  EXPECT_EQ(MasterIniName, before);
  ChangeUserIniFile(wanted);
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].Msg, "Master INI file name could not be changed to " + wanted +
                                          ": You need Administrator privileges to do this");
  EXPECT_EQ(dialogs_.messages[1].Msg, "User INI file name could not be changed to " + wanted +
                                          "\nYou need Administrator privileges to do this");
}

TEST_F(IniLocations, AFolderThatCannotBeMadeStopsTheChangeWithAWarning) {
  InitIniLocations();
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // rights the user has.
  WriteBytes(sandbox_.home() / "afile", "");
  const std::string wanted = (sandbox_.home() / "afile" / "sub" / "Master.ini").string();
  const std::string before = MasterIniName;
  ChangeMasterIniFile(wanted);
  // The name changes only once the folder is there; a failure leaves the old one in force.
  EXPECT_EQ(MasterIniName, before);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].Kind, mtWarning);
  EXPECT_EQ(dialogs_.messages[0].Msg, "Could not create directory " +
                                          (sandbox_.home() / "afile" / "sub").string() +
                                          "Master INI file name has not been changed");
}

TEST_F(IniLocations, AnAdministratorsCommitWritesAReadOnlyFileAndOthersFail) {
  kvtest::TempDir dir;
  const auto name = dir / "ro.ini";
  WriteBytes(name, "[S]\nK=old\n");
  ::chmod(name.c_str(), 0444);

  admin_ = false;
  TQRAIniFile ini(name.string());
  ini.SaveString("S", "K", "new");
  // The failed commit leaves the file as it was and keeps the pending change in the object, so the
  // second commit below needs no new SaveString.
  EXPECT_THROW(ini.Commit(), EIniFileError);
  EXPECT_EQ(ReadBytes(name), "[S]\nK=old\n");

  admin_ = true;
  ini.Commit();
  // The whole file is written anew, which turns the line ends from LF into CRLF.
  EXPECT_EQ(ReadBytes(name), "[S]\r\nK=new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u); // left writable
}

} // namespace
