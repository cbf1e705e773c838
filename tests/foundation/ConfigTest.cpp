/*
 * Checks how the configuration is read from a master and a user INI file, corrected, and written
 * back. The fixture gives each test its own home, resets the program-wide settings and points both
 * file names into that home. A typical test writes INI text, calls ConfigRead and looks at the
 * settings, or changes settings, calls ConfigSave, resets the memory and reads again. Dialogs are
 * scripted, so warnings are collected in a list that the tests examine. The recent-file list, the
 * usage count and the notice time live outside the settings and are reset separately.
 */
#include "foundation/Config.h"

#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "foundation/StrUtils.h"
#include "platform/Paths.h"
#include "support/HostileFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A sandboxed home, fresh settings and two INI files in it (or one, when shared).
class ConfigTest : public ::testing::Test {
protected:
  // The settings, hooks and lists are globals that outlive a test, so they are put back before the
  // file names are set and InitConfig runs. The members are already built at this point, which is
  // why sandbox.home() can be used here.
  ConfigTest() {
    ClearFolderCache();
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
    ConfigHooks = TConfigHooks{};
    // The lambda holds a pointer to this fixture, so it must not stay installed once the fixture
    // is gone; the destructor replaces the hooks.
    ConfigHooks.RegisterFileTypes = [this](const std::string& exts, const std::string&) {
      registered.push_back(exts);
    };
    RecentFiles.clear();
    UsageCount = 0;
    FlashTime = DefaultFlashTime;
    master = (sandbox.home() / "master.ini").string();
    user = (sandbox.home() / "user.ini").string();
    MasterIniName = master;
    UserIniName = user;
    InitConfig();
  }
  ~ConfigTest() override {
    ConfigHooks = TConfigHooks{};
    MasterIniName.clear();
    UserIniName.clear();
    ClearFolderCache();
  }

  // Gives both files the same path. Call it before ConfigRead, so that reading and saving both see
  // a single file.
  void ShareOneFile() { UserIniName = master; }
  void WriteIni(const std::string& file, const std::string& text) {
    kvtest::WriteBytes(file, text);
  }
  std::string Value(const std::string& file, const std::string& section, const std::string& key) {
    return TQRAIniFile(file).ReadString(section, key, "<none>");
  }

  // Declared first and therefore destroyed last, after the dialogs and the names that point into
  // it.
  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  std::string master, user;
  std::vector<std::string> registered;
};

} // namespace

TEST_F(ConfigTest, WithoutFilesTheStartValuesStandExceptTheStatedOnes) {
  ConfigRead();
  EXPECT_TRUE(SettingFlag(cvReloadLast));
  EXPECT_TRUE(SettingFlag(cvShowStartupDlg));
  EXPECT_TRUE(SettingFlag(cvToolbarCaptions));
  EXPECT_TRUE(SettingFlag(cvShowUpdateOption));
  EXPECT_EQ(SettingInteger(cvPrjMgrDockWidth), 140);
  EXPECT_EQ(SettingText(cvMultSectDesc), "No");
  EXPECT_EQ(SettingText(cvDefMasonry), "20000_7.00_000");
  EXPECT_EQ(SettingText(cvCopyAlloc1), "");
  EXPECT_EQ(SettingText(cvCopyAlloc2), "Client copy");
  EXPECT_EQ(SettingFontText(cvFontConnDwg), FontToText(TFont{"Arial", 8}));
  EXPECT_EQ(SettingFontText(cvFontEditor), FontToText(TFont{"Courier New", 10, true}));
  EXPECT_EQ(SettingFontText(cvFontSubhead), FontToText(TFont{"Arial", 12, true}));
  EXPECT_EQ(SettingFontText(cvFontToolbar), FontToText(TFont{"Arial", 10}));
  EXPECT_EQ(SettingInteger(cvLoadDiagWidth), 500);
  EXPECT_EQ(SettingInteger(cvLoadDiagLeft), 50 + 50);
  EXPECT_EQ(SettingInteger(cvEditorHeight), 400);
  EXPECT_EQ(SettingColour(TabColourIds[7]), clBlack);
  EXPECT_EQ(SettingColour(cvConnColour1), clBlack);
  EXPECT_EQ(SettingText(cvTimberDataFile), "DEFAULT");
  // No "Times used" key exists, so the count starts at zero and this run adds one.
  EXPECT_EQ(UsageCount, 1);
  // Reading also settles the project and text folders, which must exist as directories afterwards.
  // The file mask is joined on without a separator, so the stored folder has to end with its own.
  ASSERT_FALSE(SettingText(cvPrjDir).empty());
  EXPECT_TRUE(std::filesystem::is_directory(ToFsPath(SettingText(cvPrjDir))));
  EXPECT_TRUE(std::filesystem::is_directory(ToFsPath(SettingText(cvTextDir))));
  EXPECT_EQ(ProjectFileMask, SettingText(cvPrjDir) + "*.kvw");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(ConfigTest, RangeFixesAndOldKeysConvert) {
  struct Case {
    const char* text;
    std::function<void()> check;
  };
  // Rows come in pairs where a limit matters: the first has values just outside, the second the
  // nearest accepted ones. Each check reads the globals, so it must run right after its own
  // ConfigRead.
  const Case cases[] = {
      {"Blank line=151\nLine spacing=49\nPrjMgr Dock width=99\nSteel secs=0\n",
       [] {
         // A value out of range is replaced by a fixed one, not moved to the nearest limit: 151
         // becomes 30 while 150 is kept, and a spacing of 49 becomes 100 while 50 is kept.
         EXPECT_EQ(SettingInteger(cvBlankLine), 30);
         EXPECT_EQ(SettingInteger(cvLineSpacing), 100);
         EXPECT_EQ(SettingInteger(cvPrjMgrDockWidth), 3);
         EXPECT_EQ(SettingText(cvSteelSecs), "BCPRST");
       }},
      {"Blank line=150\nLine spacing=50\nPrjMgr Dock width=100\nSteel secs=BC\n",
       [] {
         EXPECT_EQ(SettingInteger(cvBlankLine), 150);
         EXPECT_EQ(SettingInteger(cvLineSpacing), 50);
         EXPECT_EQ(SettingInteger(cvPrjMgrDockWidth), 100);
         EXPECT_EQ(SettingText(cvSteelSecs), "BC");
       }},
      {"Chart border=true\n", [] { EXPECT_EQ(ConfigShared.PdfChart.BorderWidth, 3); }},
      {"Chart border=true\nChart border width=5\n",
       [] { EXPECT_EQ(ConfigShared.PdfChart.BorderWidth, 5); }},
      {"Chart line width=12\nChart PDF width mm=10\nChart PDF height mm=500\n",
       [] {
         // Chart sizes, in contrast, are moved to the nearest limit: a line width of 12 drops to
         // 9, a width of 10 mm rises to 40 and a height of 500 mm drops to 120. The one line width
         // key fills three entries.
         EXPECT_EQ(ConfigShared.ScreenChart.LineWidth, (std::array{9, 9, 9}));
         EXPECT_EQ(ConfigShared.PdfChart.WidthMM, 40);
         EXPECT_EQ(ConfigShared.PdfChart.HeightMM, 120);
       }},
      {"Script Editor Width=300\nLoadDiag Height=10\nEP Splice Edit Height=100\n",
       [] {
         // Window sizes too small to use are raised: 300 becomes 700, 10 becomes 50 and 100
         // becomes 520.
         EXPECT_EQ(SettingInteger(cvScriptEditorWidth), 700);
         EXPECT_EQ(SettingInteger(cvLoadDiagHeight), 50);
         EXPECT_EQ(SettingInteger(4119), 520);
       }},
      {"User Initials=ABC\n", [] { EXPECT_EQ(ConfigShared.UserInitials, "ABC"); }},
      {"User Initials=ABC\nInitials=XY\nUser status=2\n",
       [] { EXPECT_EQ(ConfigShared.UserInitials, ""); }},
      {"Colour 1=255\nColour 21=65280\n",
       [] { EXPECT_EQ(SettingColour(cvColourBeamLoads), 65280); }},
      {"Colour 6=16711680\n", [] { EXPECT_EQ(SettingColour(cvColourPost), 16711680); }},
  };
  for (const auto& c : cases) {
    // Without this reset, a value left by the previous row could satisfy a check whose own key was
    // not read.
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
    WriteIni(user, std::string("[Korvantis 7]\n") + c.text);
    ConfigRead();
    SCOPED_TRACE(c.text);
    c.check();
  }
  // A converted "Chart border" key disappears from the file on the next write.
  ConfigSave();
  EXPECT_EQ(Value(user, "Korvantis 7", "Chart border"), "<none>");
}

TEST_F(ConfigTest, FallbackSectionsAreReadInOrder) {
  // The sections are laid out so that each setting has a different last source. "Colour 22" stands
  // in all three and ends as 3, "Project Field 1" stands in two and ends as "Place", and "Normal
  // font" is found only in the first. A later section overrides an earlier one key by key, not as
  // a whole.
  WriteIni(master, "[Dravenko]\nProject Field 1=Site\nColour 22=1\nNormal font=Tahoma,9\n"
                   "[Halvoran 7]\nProject Field 1=Place\nColour 22=2\n"
                   "[Korvantis 7]\nColour 22=3\n");
  ConfigRead();
  EXPECT_EQ(SettingText(cvProjectField1), "Place");
  EXPECT_EQ(SettingColour(cvColourStlBeam), 3);
  EXPECT_EQ(SettingFontText(cvFontNormal), FontToText(TFont{"Tahoma", 9}));
}

TEST_F(ConfigTest, SavedSettingsReadBackTheSame) {
  ConfigRead();
  ConfigShared.UserInitials = "JB";
  SetSettingFlag(cvExitPrompt, false);
  SetSettingFlag(cvFullPath, true);
  SetSettingColour(cvColourText, RGB(1, 2, 3));
  SetSettingColour(TabColourIds[5], RGB(9, 8, 7));
  SetSettingFontText(cvFontNormal, FontToText(TFont{"Verdana", 11, false, true}));
  SetSettingInteger(cvAutoSave, 7);
  SetSettingInteger(cvBeamEditHeight, 900);
  SetSettingInteger(cvEditorWidth, 640);
  // Load descriptions have consecutive ids from cvLoadDesc0, so a number added to the first id
  // reaches a later one.
  SetSettingText(cvLoadDesc0 + 20, "Extra load|U|G|1.0");
  SetSettingText(cvProjectField2, "Project");
  SetSettingText(cvMultSectDesc, "No.");
  SetSettingText(cvCopyAlloc4, "Archive");
  FlashTime = 2500;
  ConfigShared.ThemeName = "Emerald Light Slate";
  ConfigShared.DefaultStlGradeS355 = false;
  ConfigShared.ScreenChart.Colour[6] = RGB(4, 4, 4);
  ConfigShared.PdfChart.Tile = true;
  // The gap before this entry is not kept: it is stored as "Doc1" and comes back at index 0, so a
  // document's position must not be relied on across a save.
  ConfigShared.UserDocuments[4] = {"Terms", "/docs/terms.pdf"};
  ConfigShared.LoadEntryDeadLive = true;
  ConfigSave();
  // The message is only looked up when the expectation fails, and then the list has at least one
  // entry, so the index is valid.
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].Msg;

  // The colours went to the separate user file only.
  EXPECT_EQ(Value(master, "Korvantis 7", "Colour 31"), "<none>");
  // Colours are stored as plain decimal numbers: 1 + 2 * 256 + 3 * 65536 = 197121.
  EXPECT_EQ(Value(user, "Korvantis 7", "Colour 31"), std::to_string(RGB(1, 2, 3)));
  EXPECT_EQ(Value(user, "Korvantis 7", "LoadEntry"), "DL");
  EXPECT_EQ(Value(user, "Korvantis 7", "Doc1 title"), "Terms");

  // Imitates a new start by wiping memory, so whatever matches below must have come from the
  // files. UsageCount is deliberately left alone, because the last check needs it to stay at 1
  // after a second read.
  ResetSettingsToStart(1920, 1080);
  ConfigShared = TConfigShared{};
  FlashTime = DefaultFlashTime;
  ConfigRead();
  EXPECT_FALSE(SettingFlag(cvExitPrompt));
  EXPECT_TRUE(SettingFlag(cvFullPath));
  EXPECT_EQ(SettingColour(cvColourText), RGB(1, 2, 3));
  EXPECT_EQ(SettingColour(TabColourIds[5]), RGB(9, 8, 7));
  EXPECT_EQ(SettingFontText(cvFontNormal), FontToText(TFont{"Verdana", 11, false, true}));
  EXPECT_EQ(SettingInteger(cvAutoSave), 7);
  EXPECT_EQ(SettingInteger(cvBeamEditHeight), 900);
  EXPECT_EQ(SettingInteger(cvEditorWidth), 640);
  EXPECT_EQ(SettingText(cvLoadDesc0 + 20), "Extra load|U|G|1.0");
  EXPECT_EQ(SettingText(cvProjectField2), "Project");
  EXPECT_EQ(SettingText(cvMultSectDesc), "No.");
  EXPECT_EQ(SettingText(cvCopyAlloc4), "Archive");
  EXPECT_EQ(FlashTime, 2500);
  EXPECT_EQ(ConfigShared.ThemeName, "Emerald Light Slate");
  EXPECT_FALSE(ConfigShared.DefaultStlGradeS355);
  EXPECT_EQ(ConfigShared.ScreenChart.Colour[6], RGB(4, 4, 4));
  EXPECT_TRUE(ConfigShared.PdfChart.Tile);
  EXPECT_EQ(ConfigShared.UserDocuments[0].File, "/docs/terms.pdf");
  EXPECT_EQ(ConfigShared.UserInitials, "JB");
  EXPECT_EQ(UsageCount, 1) << "the count is read once per run";
}

TEST_F(ConfigTest, OneSharedFileStillSavesColoursThemeNoticeTimeAndTabs) {
  // With separate files the colours go to the user file alone. Here both names are equal, and the
  // same values must still be written once.
  ShareOneFile();
  ConfigRead();
  SetSettingColour(cvColourColumn, RGB(10, 20, 30));
  SetSettingColour(TabColourIds[2], RGB(40, 50, 60));
  SetSettingFlag(cvTabsUseTheme, true);
  FlashTime = 3000;
  ConfigShared.ThemeName = "Obsidian";
  ConfigSave();

  ResetSettingsToStart(1920, 1080);
  ConfigShared = TConfigShared{};
  FlashTime = DefaultFlashTime;
  ConfigRead();
  EXPECT_EQ(SettingColour(cvColourColumn), RGB(10, 20, 30));
  EXPECT_EQ(SettingColour(TabColourIds[2]), RGB(40, 50, 60));
  EXPECT_TRUE(SettingFlag(cvTabsUseTheme));
  EXPECT_EQ(FlashTime, 3000);
  EXPECT_EQ(ConfigShared.ThemeName, "Obsidian");
}

TEST_F(ConfigTest, AFailedHeadingReadLeavesTheRestOfTheConfigurationRead) {
  // The two files hold different keys, so the checks below show for each pass that the groups
  // after the failing one were still read.
  WriteIni(master, "[Korvantis 7]\nTimes used=41\nSetupLog=/var/log/kv.log\n");
  // The recent files sit in a section named after the initials, so "Initials=AB" leads to
  // [User_AB].
  WriteIni(user, "[Korvantis 7]\nExit Prompt=0\nLeft=77\nInitials=AB\n[User_AB]\nHistory=1\n"
                 "KVFile1=/p/one.kvw\n");
  // Throws on each call. Reading makes one pass per file, hence two messages, and the error must
  // be reported there without leaving ConfigRead.
  ConfigHooks.ReadHeadings = [](TQRAIniFile&, bool) { throw std::runtime_error("bad heading"); };
  ConfigRead();
  ASSERT_EQ(dialogs.messages.size(), 2u) << "one report per file pass";
  EXPECT_EQ(dialogs.messages[0].Msg, "Config ReadHeadingData error: bad heading");
  // Groups after the failed one ran, in both files.
  EXPECT_EQ(UsageCount, 42);
  EXPECT_EQ(SettingText(cvSetupLog), "/var/log/kv.log");
  EXPECT_FALSE(SettingFlag(cvExitPrompt));
  EXPECT_EQ(SettingInteger(cvMainLeft), 77);
  EXPECT_EQ(RecentFiles, std::vector<std::string>{"/p/one.kvw"});

  // So saving at close writes back what was stored, not start values.
  ConfigHooks.ReadHeadings = nullptr;
  // Had the failure cut the read short, this save would have replaced the user's 0 and 77 with
  // start values.
  ConfigSave();
  EXPECT_EQ(Value(user, "Korvantis 7", "Exit Prompt"), "0");
  EXPECT_EQ(Value(user, "Korvantis 7", "Left"), "77");
}

TEST_F(ConfigTest, AHistoryLengthIsHeldToWhatTheListCanHold) {
  // A length of two billion once had the reader ask for every "KVFile" key down from it.
  for (const auto& [length, kept] : {std::pair{"2147438648", 12}, {"-5", 0}, {"3", 3}}) {
    WriteIni(user, std::string("[Korvantis 7]\nInitials=AB\n[User_AB]\nHistory=") + length +
                       "\nKVFile1=/p/one.kvw\n");
    ConfigRead();
    EXPECT_EQ(SettingInteger(cvHistoryLength), kept) << length;
    EXPECT_EQ(RecentFiles,
              kept > 0 ? std::vector<std::string>{"/p/one.kvw"} : std::vector<std::string>{})
        << length;
  }
}

TEST_F(ConfigTest, NoPasswordIsReadOrStored) {
  // The stored form is a user name and a password joined by a control character and then
  // scrambled.
  const std::string scrambled = ScrambleStr(std::string("ann") + '\x14' + "secret");
  WriteIni(user, "[Korvantis 7]\nDKWRemember=1\nDKWeb=" + scrambled + "\n");
  ConfigRead();
  EXPECT_TRUE(ConfigShared.WebSignInRemember);
  // Only the flag is taken from the file; the user name inside the scrambled text is not picked up
  // either.
  EXPECT_EQ(ConfigShared.WebSignInUser, "");
  ConfigSave();
  EXPECT_EQ(Value(user, "Korvantis 7", "DKWeb"), "");
  EXPECT_EQ(Value(user, "Korvantis 7", "DKWRemember"), "1");
  // Searches the raw bytes, so a copy in another section or under another key would be found as
  // well.
  EXPECT_EQ(kvtest::ReadBytes(user).find(scrambled), std::string::npos);
}

TEST_F(ConfigTest, RecentFilesKeepTwelveDistinctNamesNewestFirst) {
  // Three kinds of name are refused: an empty one, a backup, and a path with a single leading
  // backslash. Two leading backslashes name a share and are accepted.
  EXPECT_FALSE(HistoryInsert(""));
  EXPECT_FALSE(HistoryInsert("/p/backup.~vw"));
  EXPECT_FALSE(HistoryInsert("\\nodrive\\a.kvw"));
  EXPECT_TRUE(HistoryInsert("\\\\server\\share\\a.kvw"));
  // Spaces around the name are removed before it is stored, so the same file cannot enter twice
  // because of them.
  EXPECT_TRUE(HistoryInsert("  /home/ann/a.kvw  "));
  EXPECT_EQ(RecentFiles.front(), "/home/ann/a.kvw");
  // Names that differ only in letter case are different files on Linux.
  EXPECT_TRUE(HistoryInsert("/home/ann/A.kvw"));
  // The name is already listed, so it moves to the front instead of being added again, and the
  // list stays at three.
  EXPECT_TRUE(HistoryInsert("/home/ann/a.kvw"));
  EXPECT_EQ(RecentFiles, (std::vector<std::string>{"/home/ann/a.kvw", "/home/ann/A.kvw",
                                                   "\\\\server\\share\\a.kvw"}));

  RecentFiles.clear();
  for (int i = 1; i <= 13; ++i) {
    HistoryInsert("/p/" + std::to_string(i) + ".kvw");
  }
  // Thirteen names went in, so the oldest, "/p/1.kvw", fell off the end.
  ASSERT_EQ(RecentFiles.size(), 12u);
  EXPECT_EQ(RecentFiles.front(), "/p/13.kvw");
  EXPECT_EQ(RecentFiles.back(), "/p/2.kvw");

  EXPECT_FALSE(HistoryDelete(""));
  // Deleting compares letter case just as inserting does, and the result says whether an entry was
  // really removed.
  EXPECT_FALSE(HistoryDelete("/P/5.KVW"));
  EXPECT_TRUE(HistoryDelete("/p/5.kvw"));
  EXPECT_FALSE(HistoryDelete("/p/5.kvw"));
  EXPECT_EQ(RecentFiles.size(), 11u);

  // Saved per user and read back in order; a removed entry stays removed.
  ConfigShared.UserInitials = "JB";
  // The stored length limits how many names are read back, so it has to cover the whole list here.
  SetSettingInteger(cvHistoryLength, 12);
  ConfigSave();
  HistoryDelete("/p/13.kvw");
  // The first save wrote eleven names and this one writes ten. If the key left over from the
  // longer list stayed in the file, the reload would bring back an eleventh entry.
  ConfigSave();
  RecentFiles.clear();
  ReloadHistory();
  ASSERT_EQ(RecentFiles.size(), 10u);
  EXPECT_EQ(RecentFiles.front(), "/p/12.kvw");
  EXPECT_EQ(RecentFiles.back(), "/p/2.kvw");
  // Saving also notes the current date under the user's initials.
  EXPECT_EQ(Value(user, "Users", "JB"), TodayText());
}

TEST_F(ConfigTest, MissingDataFilesAreReplacedWithAWarning) {
  const std::string steel = (sandbox.home() / "steel.dta").string();
  // The replacement has to exist, since it is the file the settings are switched to.
  kvtest::WriteBytes(steel, "x");
  DefaultSteelDataFile = steel;
  // Neither path exists. Steel falls back to a real file, while timber falls back to the word
  // "DEFAULT", which is why the two warnings are worded differently.
  WriteIni(user, "[Korvantis 7]\nDemo steel data=/nowhere/old.dta\nTimber Data=/nowhere/t.dat\n");
  ConfigRead();
  EXPECT_EQ(SettingText(cvSteelDataFile), steel);
  EXPECT_EQ(SettingText(cvTimberDataFile), "DEFAULT");
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].Msg,
            "Steel data file /nowhere/old.dta not found\r" + steel + " will be used instead");
  EXPECT_EQ(dialogs.messages[1].Msg,
            "Timber data file /nowhere/t.dat not found\rDefault data will be used");
}

TEST_F(ConfigTest, SecondInstanceWritesNothing) {
  SecondInstance = true;
  ConfigSave();
  // The flag is global and must be cleared for later tests. The second ConfigSave then writes the
  // file, which shows that the flag alone held the first one back.
  SecondInstance = false;
  EXPECT_FALSE(std::filesystem::exists(master));
  EXPECT_FALSE(std::filesystem::exists(user));
  ConfigSave();
  EXPECT_TRUE(std::filesystem::exists(master));
  // Registration depends on the rights of whoever runs the test: the list is empty exactly when
  // the user is no administrator.
  EXPECT_EQ(registered.empty(), !IsUserAdmin()) << "file types are registered in the first runs";
}

// A settings file that is no regular file of a settings file's size (a pipe, a link to an endless
// device, a sparse file of gigabytes) is not read: reading the configuration names it and why and
// goes on with the other file; saving leaves it as it is.
TEST_F(ConfigTest, ASettingsFileThatIsNoFileOfSaneSizeIsNamedAndLeftAsItIs) {
  for (const kvtest::THostileCase& c : kvtest::HostileCases()) {
    SCOPED_TRACE(c.Name);
    // The name must be free before the next kind of file is made under it.
    std::filesystem::remove(user);
    ASSERT_TRUE(kvtest::MakeHostile(c.Kind, user));
    // Written again in each round, because the save at the end of the previous round has changed
    // this file.
    WriteIni(master, "[Korvantis 7]\nProject Field 1=Site\n");
    ResetSettingsToStart(1920, 1080);
    // Each round expects exactly one message, so those of the round before must go.
    dialogs.messages.clear();
    {
      // The inner braces end the guard right after the call, so it covers the read alone and not
      // the checks that follow.
      const kvtest::THangGuard guard(std::string("reading settings from ") + c.Name);
      ConfigRead();
    }
    EXPECT_EQ(SettingText(cvProjectField1), "Site");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].Msg.find(user), std::string::npos) << dialogs.messages[0].Msg;
    EXPECT_NE(dialogs.messages[0].Msg.find(c.Why), std::string::npos) << dialogs.messages[0].Msg;
    {
      const kvtest::THangGuard guard(std::string("saving settings beside ") + c.Name);
      ConfigSave();
    }
    EXPECT_TRUE(kvtest::StillHostile(c.Kind, user));
    // Its keys are the user's and never copied or removed either.
    EXPECT_THROW(RemoveKeylessLines(user), EIniFileError);
    EXPECT_TRUE(kvtest::StillHostile(c.Kind, user));
    std::filesystem::remove(user);
  }
}
