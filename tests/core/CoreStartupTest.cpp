// The core start-up that the program, ProjectDump, the benchmarks and the whole-project tests
// share: the brand of this build, fresh default design data, and the settings (default steel
// grade, user's initials) reaching what a project writes.
#include "core/InstallCore.h"
#include "design/BeamSteelData.h"
#include "design/DataBearings.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "projects/Brand.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "shell/DispatchTestSupport.h"
#include "shell/KVMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

bool Has(const TStrings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class CoreStartup : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(file);
  }
  static void TearDownTestSuite() { FreeSteelSections(); }

  void SetUp() override {
    ClearFolderCache();
    ResetSettingsToStart(1920, 1080);
    ConfigShared = TConfigShared{};
    ConfigHooks = TConfigHooks{};
    MasterIniName = (sandbox.home() / "master.ini").string();
    UserIniName = (sandbox.home() / "user.ini").string();
    previous = SetMainWindow(&dispatcher);
    ProjectItems().ZapItems();
    PrjInfo.Reset();
    SetFixedProjectClock("14 Dec 2026", "093015", " 9:30:15 a.m.");
  }
  void TearDown() override {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(previous);
    SetFixedProjectClock("", "", "");
    ConfigHooks = TConfigHooks{};
    ConfigShared = TConfigShared{};
    MasterIniName.clear();
    UserIniName.clear();
    ClearFolderCache();
    InstallCore(); // the next test starts from the start values again
  }

  // The start of the program: the core, then the settings as the main window reads them.
  void StartWith(const std::string& UserIni) {
    kvtest::WriteBytes(UserIniName, UserIni);
    InstallCore();
    InitConfig();
    ConfigRead();
  }

  static TStrings SavedProject() {
    TStrings lines;
    ProjectItems().AddSaveLines(lines);
    return lines;
  }

  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  TMainMsgHandler* previous = nullptr;
};

TEST_F(CoreStartup, StartsFromThisBuildsBrandAndTheStartValuesOfTheDefaultData) {
  Brand = TBrand{"7.0", "", ""};
  FreeDefaultBearingData(); // as a closed main window leaves them
  DefaultBeamSteelData().SpanMaxDefXP = "L/200";
  InstallCore();

  EXPECT_EQ(Brand.VerStr, BuildBrand().VerStr);
  EXPECT_THAT(Brand.VerStr, ::testing::MatchesRegex("7\\.[0-9]+"));
  EXPECT_THAT(Brand.BuildDate, ::testing::MatchesRegex("[1-9][0-9]? [A-Z][a-z][a-z] [0-9]+"));
  EXPECT_FALSE(Brand.Compiler.empty());
  // What the project file and the program-version request show.
  EXPECT_EQ(SavedProject()[1], "{Version " + Brand.VerStr + "}");
  std::string version;
  SendMainMsgGetStr(WM_GETPROGRAMVERSION, 0, version);
  EXPECT_EQ(version, "Korvantis " + Brand.VerStr);

  for (int end = 1; end <= 2; ++end) {
    EXPECT_FLOAT_EQ(DefaultSteelBearingData().MasonryStress[end], 0.7F);
    EXPECT_EQ(DefaultTimberBearingData().BearWid[end], 100);
  }
  EXPECT_EQ(DefaultBeamSteelData().SpanMaxDefXP, "L/360");
}

TEST_F(CoreStartup, TheDefaultGradePreferenceReachesNewBeamsAndComesBackOnNew) {
  struct Case {
    const char* ini;
    TStlGrade grade;
    const char* line;
  };
  const Case cases[] = {{"DefStlGrade=S275\r\n", S275, "bg [steel grade]=43"},
                        {"DefStlGrade=S355\r\n", S355, "bg [steel grade]=50"},
                        {"DefStlGrade=X\r\n", S355, "bg [steel grade]=50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    ProjectItems().ZapItems();
    StartWith(std::string("[Korvantis 7]\r\n") + c.ini);
    EXPECT_EQ(DefaultStlGrade, c.grade);
    ProjectItems().CreateItem(whStlBeam);
    EXPECT_TRUE(Has(SavedProject(), c.line));

    // The last beam designed leaves its settings as the default; New (or Close) brings the
    // grade back to the preference and keeps the rest.
    DefaultBeamSteelData().StlGrade = c.grade == S275 ? S355 : S275;
    DefaultBeamSteelData().SpanMaxDefXP = "L/200";
    ResetDefaultDesignData();
    EXPECT_EQ(DefaultBeamSteelData().StlGrade, c.grade);
    EXPECT_EQ(DefaultBeamSteelData().SpanMaxDefXP, "L/200");
  }
  // A changed preference reaches the default through the same hook.
  ConfigShared.DefaultStlGradeS355 = false;
  ASSERT_TRUE(ConfigHooks.DefaultSteelGradeRead);
  ConfigHooks.DefaultSteelGradeRead();
  EXPECT_EQ(TBeamSteelData().StlGrade, S275);
}

TEST_F(CoreStartup, TheConfiguredInitialsSignTheProject) {
  StartWith("[Korvantis 7]\r\nInitials=AB\r\nUser status=0\r\n");
  EXPECT_EQ(PrjUserInitials(), "AB");
  const TStrings lines = SavedProject();
  EXPECT_THAT(lines[0], ::testing::EndsWith(" 093015 by AB [KV4.53]"));
  EXPECT_EQ(lines[4], "á  [last saved]=14 Dec 2026 by AB");
}

} // namespace
