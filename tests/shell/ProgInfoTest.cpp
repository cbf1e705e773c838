// The program information report's lines: version, usage, folders, data files, headings,
// screens and fonts, with the optional lines present or left out.
#include "shell/ProgInfo.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/Brand.h"
#include "shell/AdvHeading.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds the report from two sources, the facts in fFacts and the global settings, both filled
// with known values before each test. A test changes one of them, calls Lines again and looks for
// the lines that moved or changed.
class ProgInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The reset has to come before the settings below, or it would replace them with start values.
    ResetSettingsToStart(1920, 1080);
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
    Brand.VerStr = "7.21";
    UsageCount = 5;
    ConfigShared.UserInitials = "JB";
    ConfigShared.StdNotesFileName = "/data/notes.kvn";
    SetSettingText(cvPrjDir, "/home/eng/projects");
    SetSettingText(cvTextDir, "/home/eng/texts");
    SetSettingText(cvPDFDir, "/home/eng/pdf");
    SetSettingText(cvSteelDataFile, "/opt/kv/HXDemoSteel.dta");
    SetSettingText(cvTimberDataFile, "/data/timber.dat");
    // An empty log name keeps the install log lines out of the report, which the line counts in
    // OptionalLinesComeAndGo build on.
    SetSettingText(cvSetupLog, "");
    HeadingTable.clear();
    fFacts.Today = "14 Dec 2026";
    fFacts.TimeOfDay = "18:20";
    fFacts.OSName = "Debian GNU/Linux 12";
    fFacts.ComputerName = "drawing-office";
    // The fields are left, top, width, height and dpi, as the monitor lines of the report show.
    fFacts.Monitors = {{0, 0, 1920, 1080, 96}};
    fFacts.MainWidth = 1600;
    fFacts.MainHeight = 900;
    fFacts.ProgramFile = "/opt/kv/korvantis";
    fFacts.ProgramFileDate = "01/12/2026";
    fFacts.SteelSections = 412;
    fFacts.TimberSpecies = 17;
  }
  // The separator and the heading table are global, so they are put back for tests that run later
  // in the same process.
  void TearDown() override {
    SetDecimalSeparator(U'.');
    HeadingTable.clear();
  }

  // The report is built anew on each call, so a change to a fact or setting shows only in a list
  // fetched after it.
  TStrings Lines() const { return ProgramInformationLines(fFacts); }
  static bool Has(const TStrings& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
  }
  // Gives the first match, or -1 when the line is absent; tests that read neighbouring lines
  // assert a positive index first.
  static int IndexOf(const TStrings& Lines, const std::string& Line) {
    const auto it = std::find(Lines.begin(), Lines.end(), Line);
    return it == Lines.end() ? -1 : static_cast<int>(it - Lines.begin());
  }

  TProgramInfoFacts fFacts;
};

TEST_F(ProgInfoTest, OpensWithTheHeadingVersionAndUser) {
  const TStrings l = Lines();
  // The checks below index up to 15, so a shorter report has to stop the test here.
  ASSERT_GE(l.size(), 16u);
  EXPECT_EQ(l[0], "<h>Korvantis 7 program information");
  EXPECT_EQ(l[3], "Information compiled 14 Dec 2026 18:20");
  EXPECT_EQ(l[5], "OS: Debian GNU/Linux 12  Computer name: drawing-office");
  EXPECT_EQ(l[7], "Screen resolution: 1920x1080 96 dpi   Application window: 1600 x 900");
  EXPECT_EQ(l[9], "Monitor 1: 1920 x 1080, x/y: 0/0   96 dpi ");
  EXPECT_EQ(l[11], "Korvantis 7 release 7.21 (01/12/2026)");
  EXPECT_EQ(l[13], "This program has been used 5 times");
  EXPECT_EQ(l[15], "Current user initials JB");
  EXPECT_EQ(l.back(), "<@>For technical support please contact Tessaline Software - E-mail: " +
                          std::string(SupportEmail) + " - or visit our website support forums, " +
                          SupportForum);
}

TEST_F(ProgInfoTest, ListsTheFoldersAndDataFiles) {
  const TStrings l = Lines();
  for (const std::string& line :
       {std::string("<!>Program file:<!>/opt/kv/korvantis"),
        std::string("<!>Steel section data file:<!>/opt/kv/HXDemoSteel.dta: 412 sections"),
        std::string("<!>Timber data file:<!>/data/timber.dat: 17 species"),
        std::string("<!>Standard notes file:<!>/data/notes.kvn"),
        std::string("<!>Project file folder:<!>/home/eng/projects"),
        std::string("<!>Text file folder:<!>/home/eng/texts"),
        std::string("<!>PDF file folder:<!>/home/eng/pdf"),
        std::string("<!>Processed script list:<!>/data/notes.kvn.HandledScripts.txt"),
        std::string("<!>Page heading folder:<!>") + HeadingFolder()})
    EXPECT_TRUE(Has(l, line)) << line;
  // The stops line must come directly before the heading. It sets a right-aligned stop at column
  // 32 and a left one at 33, so in "<!>caption<!>value" the captions end where the values begin.
  EXPECT_EQ(l[IndexOf(l, "Files and folders used by this program:") - 1], "!-32,33");
}

TEST_F(ProgInfoTest, DefaultTimberDataIsNamedAsTheBuiltInTable) {
  SetSettingText(cvTimberDataFile, "DEFAULT");
  // The word DEFAULT is not shown as a file name, but the species count still follows the text
  // that replaces it.
  EXPECT_TRUE(Has(Lines(), "<!>Timber data file:<!> Program internal default data: 17 species"));
}

TEST_F(ProgInfoTest, ScreenLineFollowsMonitorsAndWindowState) {
  fFacts.Monitors.push_back({1920, 0, 2560, 1440, 120});
  // The index counts from 0 while the report numbers monitors from 1, so this selects "Monitor 2".
  // Its size then stands in the screen line in place of the first monitor's.
  fFacts.CurrentMonitor = 1;
  fFacts.MainMaximized = true;
  const TStrings l = Lines();
  EXPECT_EQ(l[7], "Current monitor resolution: 2560x1440 120 dpi   Application window:  Maximized");
  EXPECT_EQ(l[8], "");
  EXPECT_EQ(l[9], "Monitor 1: 1920 x 1080, x/y: 0/0   96 dpi ");
  EXPECT_EQ(l[10], "Monitor 2: 2560 x 1440, x/y: 1920/0   120 dpi ");
}

TEST_F(ProgInfoTest, OptionalLinesComeAndGo) {
  const std::size_t full = Lines().size();
  fFacts.ProgramFileDate.clear();
  TStrings l = Lines();
  EXPECT_EQ(l.size(), full - 1) << "only the release line goes; its empty line stays";
  // With the date the usage line stands at 13; losing the release line moves it up by one.
  EXPECT_EQ(IndexOf(l, "This program has been used 5 times"), 12);

  // The date is restored so that the log file is the only difference from the full report. It adds
  // two lines, its own and an empty one before it.
  fFacts.ProgramFileDate = "01/12/2026";
  SetSettingText(cvSetupLog, "/tmp/setup.log");
  l = Lines();
  ASSERT_EQ(l.size(), full + 2);
  const int log = IndexOf(l, "<!>Last install log file:<!>/tmp/setup.log");
  ASSERT_GT(log, 0);
  EXPECT_EQ(l[log - 1], "");
}

TEST_F(ProgInfoTest, UsageCountIsGroupedOnlyWithADecimalPoint) {
  UsageCount = 1234;
  EXPECT_TRUE(Has(Lines(), "This program has been used 1,234 times"));
  // The thousand separator is set to a point here, yet the count stays 1234: grouping depends on
  // the decimal separator, not on whether a thousand separator exists.
  SetDecimalSeparator(U',');
  SetThousandSeparator(U'.');
  EXPECT_TRUE(Has(Lines(), "This program has been used 1234 times"));
}

TEST_F(ProgInfoTest, HeadingsAreSortedAndTheCurrentOneIsStarred) {
  const std::string current = DefaultHeading().FileName;
  HeadingTable["Zeta"] = "/h/zeta.svg";
  // The entry gets the file of the default heading, if there is one, so the star is shown to
  // follow the file and not the heading's name. Without a default no star is expected.
  HeadingTable["alpha"] = current.empty() ? std::string("/h/other.svg") : current;
  const TStrings l = Lines();
  const int head = IndexOf(l, "<!>Headings:");
  ASSERT_GT(head, 0);
  if (current.empty()) {
    EXPECT_EQ(l[head + 1], "<!>alpha:<!>/h/other.svg");
  } else {
    EXPECT_EQ(l[head + 1], "<!>alpha:<!>" + current + " *");
  }
  // Sorting ignores case: by character code "Zeta" would come before "alpha".
  EXPECT_EQ(l[head + 2], "<!>Zeta:<!>/h/zeta.svg");
}

TEST_F(ProgInfoTest, FontsAreDescribed) {
  SetSettingFontText(cvFontNormal, "Arial,10,B,0");
  SetSettingFontText(cvFontPrjMgr, "Tahoma,9,I,0");
  // Row 5 counts from 0, so it appears as the sixth line after the RTF heading. With no bold or
  // italic the line ends in a blank after the font name.
  PrintFontTable[2][5] = TFont{"Arial", 6, false, false, false, clGray};
  fFacts.PrinterName = "Office laser";
  const TStrings l = Lines();
  EXPECT_TRUE(Has(l, "<!>Screen fonts:  Normal:<!>10pt Arial bold"));
  EXPECT_TRUE(Has(l, "<!>Project Manager:<!>9pt Tahoma italic"));
  EXPECT_TRUE(Has(l, "Printer fonts for current printer (Office laser):"));
  const int rtf = IndexOf(l, "Fonts for RTF copy option:");
  ASSERT_GT(rtf, 0);
  EXPECT_EQ(l[rtf + 6], "<!>Code reference:<!>6pt Arial ");
}

} // namespace
