// The timber grade list: the built-in table, the grade file reader and writer, densities by name,
// and the grade lookups that must survive a reload of the list.
#include "design/KVTimberGradeData.h"
#include "foundation/Codepage.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using kvtest::IsNear;
using ::testing::HasSubstr;

namespace {

class TimberGrades_ : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettingsToStart(1920, 1080);
    FreeTimberGrades();
  }
  void TearDown() override { FreeTimberGrades(); }

  // A copy of a fixture file in a fresh folder, since the reader may rewrite it.
  std::string CopyFixture(const std::string& name) {
    const fs::path target = dir / name;
    fs::copy_file(kvtest::TestDataPath("design/timber/" + name), target);
    return target.string();
  }

  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
};

// The built-in table as printed in the grade tables (K9 set S: 1.14, 1.21, 1.24; H: 1.06, 1.08,
// 1.10), written in table column order so that the constructor's argument order is checked too.
struct TExpectedGrade {
  const char* GradeText;
  double pb, ps, Pcomp, Acomp;
  int Emin, Emean;
  char K9Set;
  int Char, Mean;
};
const TExpectedGrade ExpectedGrades[] = {
    {"C16", 5.3, 0.67, 2.2, 6.8, 5800, 8800, 'S', 310, 370},
    {"C24", 7.5, 0.71, 2.4, 7.9, 7200, 10800, 'S', 350, 420},
    {"C14", 4.1, 0.6, 2.1, 5.2, 4600, 6800, 'S', 290, 350},
    {"C18", 5.8, 0.67, 2.2, 7.1, 6000, 9100, 'S', 320, 380},
    {"C22", 6.8, 0.71, 2.3, 7.5, 6500, 9700, 'S', 340, 410},
    {"C27", 10, 1.1, 2.5, 8.2, 8200, 12300, 'S', 370, 450},
    {"C30", 11, 1.2, 2.7, 8.6, 8200, 12300, 'S', 380, 460},
    {"C35", 12, 1.3, 2.9, 8.7, 9000, 13400, 'S', 400, 480},
    {"C40", 13, 1.4, 3, 8.7, 10000, 14500, 'S', 420, 500},
    {"D30", 9, 1.4, 2.8, 8.1, 6000, 9500, 'H', 530, 640},
    {"D35", 11, 1.7, 3.4, 8.6, 6500, 10000, 'H', 560, 670},
    {"D40", 12.5, 2, 3.9, 12.6, 7500, 10800, 'H', 590, 700},
    {"D50", 16, 2.2, 4.5, 15.2, 12600, 15000, 'H', 650, 780},
    {"D60", 18, 2.4, 5.2, 18, 15600, 18500, 'H', 700, 840},
    {"D70", 23, 2.6, 6, 23, 18000, 21000, 'H', 900, 1080},
    {"TR20", 6.6, 1.1, 2.3, 7.3, 6000, 9000, 'S', 340, 410},
    {"TR26", 10, 1.1, 2.5, 8.2, 7400, 11000, 'S', 370, 450},
    {"European whitewood/redwood GS", 5.3, 0.82, 1.8, 6.8, 6000, 9000, 'S', 310, 370},
    {"European whitewood/redwood SS", 7.5, 0.82, 2.8, 7.9, 7000, 10500, 'S', 350, 420},
    {"Keruing HS", 16.2, 1.7, 4.8, 16, 16100, 19300, 'H', 650, 780},
    {"Ekki HS", 25, 3, 5.6, 24.6, 15500, 18500, 'H', 900, 1100},
    {"Oak TH1", 9.6, 2, 3, 9.3, 8500, 12500, 'H', 569, 680},
    {"Oak TH2", 7.8, 2, 3, 8.4, 7000, 10500, 'H', 598, 704},
    {"Oak THA", 12.6, 2, 3, 10.5, 10500, 13500, 'H', 595, 713},
    {"Oak THB", 9.1, 2, 3, 9, 7500, 12000, 'H', 584, 692},
    {"European Whitewood/Redwood M75", 10, 1.32, 2.79, 8.7, 7000, 11000, 'S', 350, 420},
    {"Canadian SPF Select", 8, 0.68, 2.39, 8.8, 7000, 10500, 'S', 350, 420},
    {"Canadian SPF No.1", 5.6, 0.68, 2.39, 7.9, 6000, 9000, 'S', 310, 370},
    {"Canadian SPF No.2", 5.6, 0.68, 2.13, 6.9, 6000, 9000, 'S', 310, 370},
    {"Canadian Hem-Fir Select", 8, 0.68, 2.53, 8.8, 8000, 11000, 'S', 350, 420},
    {"Canadian Hem-Fir No.1", 5.6, 0.68, 2.53, 7.9, 6500, 10000, 'S', 310, 370},
    {"Canadian Hem-Fir No.2", 5.6, 0.68, 2.26, 6.9, 6500, 10000, 'S', 310, 370},
    {"GL24c", 7.5, 0.71, 2.4, 7.9, 7200, 10800, 'S', 350, 420},
    {"GL24h", 7.5, 0.71, 2.4, 7.9, 7200, 10800, 'S', 350, 420},
    {"GL28c", 11, 1.2, 2.7, 8.6, 8200, 12300, 'S', 380, 440},
    {"GL28h", 11, 1.2, 2.7, 8.6, 8200, 12300, 'S', 410, 500},
    {"GL32c", 12, 1.3, 2.9, 8.7, 9000, 13400, 'S', 410, 480},
    {"GL32h", 12, 1.3, 2.9, 8.7, 9000, 13400, 'S', 430, 500}};

void ExpectGrade(TTimGrade& g, const TExpectedGrade& e) {
  SCOPED_TRACE(e.GradeText);
  EXPECT_EQ(g.GradeText, e.GradeText);
  EXPECT_THAT(g.pb, IsNear(e.pb, 1e-6));
  EXPECT_THAT(g.ps, IsNear(e.ps, 1e-6));
  EXPECT_THAT(g.Pcomp, IsNear(e.Pcomp, 1e-6));
  EXPECT_THAT(g.Acomp, IsNear(e.Acomp, 1e-6));
  EXPECT_EQ(g.Emin, e.Emin);
  EXPECT_EQ(g.Emean, e.Emean);
  const bool soft = e.K9Set == 'S';
  EXPECT_EQ(g.K9fact[1], 1.0F);
  EXPECT_THAT(g.K9fact[2], IsNear(soft ? 1.14 : 1.06, 1e-6));
  EXPECT_THAT(g.K9fact[3], IsNear(soft ? 1.21 : 1.08, 1e-6));
  EXPECT_THAT(g.K9fact[4], IsNear(soft ? 1.24 : 1.10, 1e-6));
  EXPECT_EQ(g.CharDensity(), e.Char);
  EXPECT_EQ(g.MeanDensity(), e.Mean);
}

} // namespace

TEST_F(TimberGrades_, BuiltInTableReadsBackEveryGradeInOrder) {
  TTimberList& list = TimberGrades();
  ASSERT_EQ(list.Count(), 38);
  ASSERT_EQ(std::size(ExpectedGrades), 38U);
  for (int i = 0; i < 38; ++i) {
    ExpectGrade(list.Items(i), ExpectedGrades[i]);
  }
  EXPECT_EQ(TimberGradeCount(), 38);
  EXPECT_EQ(SettingText(cvTimberDataFile), "DEFAULT");
  EXPECT_EQ(dialogs.ModalCount(), 0U);
  std::vector<std::string> names{"first"};
  list.ListTo(names);
  ASSERT_EQ(names.size(), 39U);
  EXPECT_EQ(names[0], "first");
  EXPECT_EQ(names[1], "C16");
  EXPECT_EQ(names[38], "GL32h");
}

TEST_F(TimberGrades_, EValueByMemberCount) {
  // C16: Emin 5800, Emean 8800; K9 1.14, 1.21, 1.24 (5800 x K9 rounded half up).
  struct {
    int grade, members, e;
  } const cases[] = {
      {0, 1, 5800}, {0, 2, 6612}, {0, 3, 7018}, {0, 4, 7192},
      {0, 0, 8800}, {0, 5, 8800}, {1, 2, 8208}, // C24: 7200 x 1.14
      {9, 4, 6600},                             // D30: 6000 x 1.10
      {-1, 1, 1},   {38, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimberEValue(c.grade, c.members), c.e) << c.grade << " / " << c.members;
  }
}

TEST_F(TimberGrades_, SpecLineHasTheFixedFieldWidths) {
  EXPECT_EQ(TimberGrades().Items(0).SpecLine(),
            "C16                           , 5.30, 0.67,  5800,  8800,1.14,1.21,1.24, 2.20, 6.80,"
            "    310,    370");
  TTimGrade long_("European Whitewood/Redwood M75 extra", 10, 2.79F, 8.7F, 1.32F, 7000, 11000,
                  1.14F, 1.21F, 1.24F, 350, 420);
  EXPECT_THAT(long_.SpecLine(),
              ::testing::StartsWith("European Whitewood/Redwood M75 extra,10.00"));
}

TEST_F(TimberGrades_, DensityByNameFillsMissingValuesAndWarnsOnceForUnknownNames) {
  struct {
    const char* gradeText;
    int charDensity, meanDensity;
  } const cases[] = {
      {"C24", 350, 420},        {"TR26  ", 370, 450},       {"English Oak TH2", 598, 704},
      {"Keruing HS", 650, 780}, {"Douglas No.2", 310, 370}, {"Redwood M75", 350, 420},
      {"C24x", 600, 600},
  };
  for (const auto& c : cases) {
    TTimGrade g(c.gradeText, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0);
    EXPECT_EQ(g.CharDensity(), c.charDensity) << c.gradeText;
    EXPECT_EQ(g.MeanDensity(), c.meanDensity) << c.gradeText;
  }
  ASSERT_EQ(dialogs.tasks.size(), 2U); // C24x: once per property
  EXPECT_EQ(dialogs.tasks[0].Title, "Error");
  EXPECT_EQ(dialogs.tasks[0].Text, "The characteristic density of the timber species below is "
                                   "unknown A default value of 600kg/m3 will be used");
  EXPECT_EQ(dialogs.tasks[0].Footer, "C24x");
  EXPECT_THAT(dialogs.tasks[1].Text, ::testing::StartsWith("The mean density"));
  TTimGrade trimmed("TR26  ", 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0);
  trimmed.CharDensity();
  EXPECT_EQ(trimmed.GradeText, "TR26");
}

TEST_F(TimberGrades_, ListPosAndFindAnswerTheLastOfTwoEqualNames) {
  const std::string fn = CopyFixture("twice.dta");
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(name, fn);
  TTimberList& list = TimberGrades();
  // Two "C24" lines, then the six glulam grades appended.
  ASSERT_EQ(list.Count(), 8);
  EXPECT_EQ(list.ListPos("C24"), 1);
  EXPECT_THAT(FindTimberGrade("C24").pb, IsNear(9.0, 1e-6));
  EXPECT_EQ(list.ListPos("c24"), -1);
  EXPECT_EQ(&FindTimberGrade("nothing"), &list.Items(0));
}

TEST_F(TimberGrades_, DefaultInAnyCaseLoadsTheBuiltInTable) {
  for (std::string name : {"default", "Default", "DEFAULT"}) {
    SetSettingText(cvTimberDataFile, "x");
    ReadTimberGrades(name);
    EXPECT_EQ(name, "DEFAULT");
    EXPECT_EQ(TimberGradeCount(), 38);
    EXPECT_EQ(SettingText(cvTimberDataFile), "DEFAULT");
  }
  EXPECT_EQ(dialogs.ModalCount(), 0U);
}

TEST_F(TimberGrades_, MissingOrEmptyFileFallsBackToTheBuiltInTable) {
  std::string missing = (dir / "none.dta").string();
  ReadTimberGrades(missing);
  EXPECT_EQ(missing, "DEFAULT");
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(dialogs.tasks[0].Title, "File not found");
  EXPECT_EQ(dialogs.tasks[0].Text, "The timber data file below could not be found. Default "
                                   "timber data will be used");
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + (dir / "none.dta").string());
  EXPECT_EQ(dialogs.tasks[0].TTL, 20);

  std::string empty = CopyFixture("nogrades.dta");
  ReadTimberGrades(empty);
  EXPECT_EQ(empty, "DEFAULT");
  ASSERT_EQ(dialogs.tasks.size(), 2U);
  EXPECT_EQ(dialogs.tasks[1].Title, "Invalid file");
  EXPECT_EQ(dialogs.tasks[1].Text, "The file below does not contain any timber data. Default "
                                   "timber data will be used");
  EXPECT_EQ(dialogs.tasks[1].TTL, 20);
  EXPECT_EQ(TimberGradeCount(), 38);
}

TEST_F(TimberGrades_, SavedFileReadsBackEveryGradeWithoutRewrite) {
  const std::string fn = (dir / "saved.dta").string();
  ASSERT_TRUE(SaveTimberGrades(fn));
  ASSERT_FALSE(dialogs.flashes.empty());
  EXPECT_EQ(dialogs.flashes.back().Line1, "Timber data saved as");
  EXPECT_EQ(dialogs.flashes.back().Line2, fn);
  const std::string text = Win1252ToUtf8(kvtest::ReadBytes(fn));
  EXPECT_THAT(text, ::testing::StartsWith("Korvantis 7 Demo "));
  EXPECT_THAT(text, HasSubstr(" timber data file created "));
  EXPECT_THAT(text, HasSubstr("\r\n\r\n      Species                    pbc  ps     Emin  Emean    "
                              "K9[2,3,4] Pcomp Acomp CharDens MeanDens\r\n\r\nC16 "));
  // A blank line only where the first letter changes: C16 then C24 follow each other directly.
  EXPECT_THAT(text, HasSubstr("    370\r\nC24 "));
  EXPECT_THAT(text, HasSubstr("    500\r\n\r\nD30 "));
  EXPECT_THAT(text, ::testing::EndsWith("\r\n\r\nEND OF FILE\r\n"));

  FreeTimberGrades();
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(name, fn);
  ASSERT_EQ(TimberGradeCount(), 38);
  for (int i = 0; i < 38; ++i) {
    ExpectGrade(TimberGrades().Items(i), ExpectedGrades[i]);
  }
  EXPECT_EQ(dialogs.ModalCount(), 0U);
  EXPECT_FALSE(fs::exists(BackupFileName(fn)));
}

TEST_F(TimberGrades_, SavingOverAnExistingFileChangesNothing) {
  const std::string fn = (dir / "exists.dta").string();
  kvtest::WriteBytes(fn, "mine\r\n");
  EXPECT_FALSE(SaveTimberGrades(fn));
  EXPECT_EQ(kvtest::ReadBytes(fn), "mine\r\n");
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].Msg,
            "Timber data cannot be saved to \r" + fn + " as this file already exists");
  EXPECT_EQ(dialogs.messages[0].Kind, mtWarning);
  EXPECT_EQ(dialogs.messages[0].Buttons, mbOK);
}

TEST_F(TimberGrades_, OldTenItemFileIsReadAndRewrittenWithDensities) {
  const std::string fn = CopyFixture("old10.dta");
  const std::string original = kvtest::ReadBytes(fn);
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(name, fn);

  // Its three grade lines (a quoted name among them; the note of 9 items is ignored), then
  // the six glulam grades in their fixed order.
  TTimberList& list = TimberGrades();
  std::vector<std::string> names;
  list.ListTo(names);
  EXPECT_THAT(names, ::testing::ElementsAre("C24", "  Oak TH1", "Larch", "GL24c", "GL24h", "GL28c",
                                            "GL28h", "GL32c", "GL32h"));
  TTimGrade& c24 = list.Items(0);
  EXPECT_THAT(c24.pb, IsNear(7.5, 1e-6));
  EXPECT_THAT(c24.ps, IsNear(0.71, 1e-6));
  EXPECT_EQ(c24.Emin, 7200);
  EXPECT_EQ(c24.Emean, 10800);
  EXPECT_THAT(c24.K9fact[4], IsNear(1.24, 1e-6));
  EXPECT_THAT(c24.Pcomp, IsNear(2.4, 1e-6));
  EXPECT_THAT(c24.Acomp, IsNear(7.9, 1e-6));
  EXPECT_EQ(c24.CharDensity(), 350); // from the name
  EXPECT_EQ(list.Items(1).MeanDensity(), 680);
  EXPECT_EQ(list.Items(2).Emin, 7000);

  // Rewritten in the current form; the old file survives as its backup copy.
  EXPECT_EQ(kvtest::ReadBytes(BackupFileName(fn)), original);
  const std::string text = Win1252ToUtf8(kvtest::ReadBytes(fn));
  EXPECT_THAT(text, HasSubstr("C24                           , 7.50, 0.71,  7200, 10800,1.14,1.21,"
                              "1.24, 2.40, 7.90,    350,    420\r\n"));
  EXPECT_EQ(dialogs.flashes.front().Line1, "Updating timber data file");
  EXPECT_EQ(dialogs.flashes.front().Line2, fn);
  // "Larch" has no density rule: 600 with a warning for each property, then the success message.
  ASSERT_EQ(dialogs.tasks.size(), 3U);
  EXPECT_EQ(dialogs.tasks[2].Title, "Timber data file format change");
  EXPECT_EQ(dialogs.tasks[2].Text, "Your timber data file has been rewritten to include "
                                   "characteristic and mean densities.  Please check its contents");
  EXPECT_EQ(dialogs.tasks[2].Footer, "File: " + fn);

  // The rewritten file is read again without another rewrite.
  const std::size_t tasksBefore = dialogs.tasks.size();
  FreeTimberGrades();
  name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(TimberGradeCount(), 9);
  EXPECT_EQ(TimberGrades().Items(2).MeanDensity(), 600);
  EXPECT_EQ(dialogs.tasks.size(), tasksBefore);
}

// A typing slip in a grade line would otherwise design with 0 for the value: the grade is left out
// and the user told the line, the grade and the item. The file, which a rewrite would cut the
// line from, is left as it is although one of its lines lacks the densities.
TEST_F(TimberGrades_, AValueThatCannotBeReadIsToldAndItsGradeLeftOut) {
  const std::string fn = CopyFixture("badvalue.dta");
  const std::string original = kvtest::ReadBytes(fn);
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(name, fn);
  std::vector<std::string> names;
  TimberGrades().ListTo(names);
  EXPECT_THAT(names, ::testing::ElementsAre("C24", "C16", "GL24c", "GL24h", "GL28c", "GL28h",
                                            "GL32c", "GL32h"));
  EXPECT_EQ(TimberGrades().Items(1).CharDensity(), 310); // an empty density comes from the name
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(dialogs.tasks[0].Title, "Timber data file");
  EXPECT_EQ(
      dialogs.tasks[0].Text,
      "These grades of the timber data file below have a value that cannot be read or lies "
      "outside the range its meaning allows, or more or fewer items than a grade line has, and are "
      "left out of the list:\n"
      "Line 4, grade \"Larch\": the Emin \"7OOO\" is not a number\n"
      "Line 5, grade \"Spruce\": the ps \"\" is not a number\n"
      "Line 6, grade \"Pine\": the Pcomp \"2.2e\" is not a number\n"
      "Line 7, grade \"Fir\": the CharDens \"abc\" is not a number\n"
      "Line 9, grade \"Ash\": the pbc \"inf\" is not a number");
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + fn);
  EXPECT_TRUE(dialogs.flashes.empty());
  EXPECT_EQ(kvtest::ReadBytes(fn), original);
  EXPECT_FALSE(fs::exists(BackupFileName(fn)));

  // A file none of whose grades can be read gives the built-in table, as one without grades.
  dialogs.tasks.clear();
  std::string allBad = CopyFixture("allbad.dta");
  ReadTimberGrades(allBad);
  EXPECT_EQ(allBad, "DEFAULT");
  EXPECT_EQ(TimberGradeCount(), 38);
  ASSERT_EQ(dialogs.tasks.size(), 2U);
  EXPECT_THAT(dialogs.tasks[0].Text, HasSubstr("Line 2, grade \"Larch\": the Emin \"7OOO\""));
  EXPECT_EQ(dialogs.tasks[1].Title, "Invalid file");
}

// Numbers are read as stored numbers are, whole: no exponent. A strength or modulus of 0 or less
// leaves its grade out; K9 factors and densities are not strengths.
TEST_F(TimberGrades_, AnExponentOrAStrengthOrModulusNotAbove0IsToldAndItsGradeLeftOut) {
  struct Case {
    const char* line;
    const char* told; // empty: the grade reads
  };
  const Case cases[] = {
      {"A1,1e1,0.6,6000,9000,1.14,1.21,1.24,2.2,6.8,500,600", "the pbc \"1e1\" is not a number"},
      {"A2,0,0.6,6000,9000,1.14,1.21,1.24,2.2,6.8,500,600", "the pbc \"0\" is not above 0"},
      {"A3,5.3,-0.6,6000,9000,1.14,1.21,1.24,2.2,6.8,500,600", "the ps \"-0.6\" is not above 0"},
      {"A4,5.3,0.6,0,9000,1.14,1.21,1.24,2.2,6.8,500,600", "the Emin \"0\" is not above 0"},
      {"A5,5.3,0.6,6000,-9000,1.14,1.21,1.24,2.2,6.8,500,600",
       "the Emean \"-9000\" is not above 0"},
      {"A6,5.3,0.6,6000,9000,1.14,1.21,1.24,0.00,6.8,500,600", "the Pcomp \"0.00\" is not above 0"},
      {"A7,5.3,0.6,6000,9000,1.14,1.21,1.24,2.2,-6.8,500,600", "the Acomp \"-6.8\" is not above 0"},
      {"A8,5.3,0.6,6E3,9000,1.14,1.21,1.24,2.2,6.8,500,600", "the Emin \"6E3\" is not a number"},
      {"A9,5.3,0.6,6000,9000,1.14,1.21,1.24,2.2,6.8,5e2,600",
       "the CharDens \"5e2\" is not a number"},
      {"B1, +5.3 , 0.6 ,6000,9000,1.14,1.21,1.24,2.2,6.8,500,600", ""},
  };
  std::string text = "Grades\n";
  std::string told;
  int lineNo = 1;
  for (const Case& c : cases) {
    text += std::string(c.line) + "\n";
    ++lineNo;
    if (*c.told != '\0') {
      const std::string name = std::string(c.line).substr(0, 2);
      told += "\nLine " + std::to_string(lineNo) + ", grade \"" + name + "\": " + c.told;
    }
  }
  const std::string fn = (dir / "grades.dta").string();
  kvtest::WriteBytes(fn, text);
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(name, fn);
  std::vector<std::string> names;
  TimberGrades().ListTo(names);
  EXPECT_THAT(names,
              ::testing::ElementsAre("B1", "GL24c", "GL24h", "GL28c", "GL28h", "GL32c", "GL32h"));
  EXPECT_THAT(TimberGrades().Items(0).pb, IsNear(5.3, 1e-6));
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(
      dialogs.tasks[0].Text,
      "These grades of the timber data file below have a value that cannot be read or lies "
      "outside the range its meaning allows, or more or fewer items than a grade line has, and are "
      "left out of the list:" +
          told);
}

TEST_F(TimberGrades_, ElevenItemFileIsReportedAsMissingTheMeanDensity) {
  const std::string fn = CopyFixture("old11.dta");
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(TimberGrades().Items(0).CharDensity(), 333); // as given in the file
  EXPECT_EQ(TimberGrades().Items(0).MeanDensity(), 370); // C16 by name
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(dialogs.tasks[0].Text, "Your timber data file has been rewritten to include mean "
                                   "density.  Please check its contents");
}

// A failed rewrite must not leave the user without a grade file, nor be reported as done. The
// rewrite is made to fail by a name so long that no temporary file can be made beside it, while
// the backup (of the same length) still can.
TEST_F(TimberGrades_, FailedRewriteRestoresTheUsersFileAndSaysSo) {
  const fs::path target = dir / (std::string(246, 'g') + ".dta");
  fs::copy_file(kvtest::TestDataPath("design/timber/old10.dta"), target);
  const std::string original = kvtest::ReadBytes(target);
  std::string name = target.string();
  ReadTimberGrades(name);

  EXPECT_EQ(name, target.string());
  EXPECT_EQ(kvtest::ReadBytes(target), original);
  EXPECT_FALSE(fs::exists(BackupFileName(target.string())));
  EXPECT_EQ(TimberGradeCount(), 9); // the grades were read all the same
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_EQ(dialogs.messages[0].Msg, "CANNOT SAVE TIMBER DATA TO " + target.string());
  for (const auto& task : dialogs.tasks) {
    EXPECT_THAT(task.Text, ::testing::Not(HasSubstr("has been rewritten")));
  }
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Timber data file format change");
  EXPECT_THAT(dialogs.tasks.back().Text, HasSubstr("could not be rewritten"));
}

TEST_F(TimberGrades_, RefusedBackupLeavesTheFileAndShowsNoSuccess) {
  const std::string fn = CopyFixture("old11.dta");
  const std::string original = kvtest::ReadBytes(fn);
  ASSERT_EQ(::chmod(fn.c_str(), 0444), 0);
  dialogs.Answer(mrNo); // the read-only file is not to be made writable
  std::string name = fn;
  ReadTimberGrades(name);
  EXPECT_EQ(kvtest::ReadBytes(fn), original);
  EXPECT_FALSE(fs::exists(BackupFileName(fn)));
  EXPECT_EQ(dialogs.messages.size(), 1U); // the read-only question
  EXPECT_TRUE(dialogs.tasks.empty());
  EXPECT_EQ(TimberGradeCount(), 7);
}

TEST_F(TimberGrades_, IndexOutsideTheListGivesTheFirstGradeWithOneWarning) {
  EXPECT_EQ(TimberGradeAt(1).GradeText, "C24");
  EXPECT_EQ(TimberGradeAt(38).GradeText, "C16");
  EXPECT_EQ(TimberGradeAt(-1).GradeText, "C16");
  EXPECT_EQ(TimberGradeAt(38).GradeText, "C16");
  ASSERT_EQ(dialogs.tasks.size(), 2U); // once for 38, once for -1
  EXPECT_EQ(dialogs.tasks[0].Title, "Timber grade error");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "Timber grade number 38 is not in the timber grade list. C16 will be used");
  // After the list is refilled the same index is worth a new warning.
  TimberGrades().Defaults();
  TimberGradeAt(38);
  EXPECT_EQ(dialogs.tasks.size(), 3U);
}

TEST_F(TimberGrades_, GradeNamesTravelInWindows1252) {
  std::string name = CopyFixture("cp1252.dta");
  ReadTimberGrades(name);
  EXPECT_EQ(TimberGrades().Items(0).GradeText, "Chêne TH1");
  const std::string fn = (dir / "saved.dta").string();
  ASSERT_TRUE(SaveTimberGrades(fn));
  // The name is padded to 30 characters, not bytes, and written as one byte per character.
  EXPECT_THAT(kvtest::ReadBytes(fn),
              HasSubstr("\r\nCh\xeane TH1" + std::string(21, ' ') + ", 9.60,"));
}

// Every value of a grade has the range its meaning allows, alone and against the others, and none
// too small or too large to design with; a grade outside it is told, naming line and value, and
// left out. A line of more items than a grade line has is a grade with a "," inside its name or a
// value, one of fewer a grade cut short: it is told too, and the file is not rewritten without it.
TEST_F(TimberGrades_, AValueOutsideTheRangeItsMeaningAllowsIsToldAndItsGradeLeftOut) {
  const std::string head = "These grades of the timber data file below have a value that cannot "
                           "be read or lies outside the range its meaning allows, or more or "
                           "fewer items than a grade line has, and are left out of the list:\n";
  const std::string tiny = "0.0000000000000000000000000000000000000000001"; // 1e-43
  struct Case {
    std::string line;
    std::string told; // empty: the grade reads
  };
  const Case cases[] = {
      {",5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,310,370", "the name \"\" is empty"},
      {"A," + tiny + ",0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,310,370",
       "the pbc \"" + tiny + "\" is below 0.1"},
      {"A,5.3,120,5800,8800,1.14,1.21,1.24,2.2,6.8,310,370", "the ps \"120\" is above 100"},
      {"A,5.3,0.67,2000000000,2000000000,1.14,1.21,1.24,2.2,6.8,310,370",
       "the Emin \"2000000000\" is above 100000"},
      {"A,5.3,0.67,500,8800,1.14,1.21,1.24,2.2,6.8,310,370", "the Emin \"500\" is below 1000"},
      {"A,5.3,0.67,9000,8800,1.14,1.21,1.24,2.2,6.8,310,370",
       "the Emin \"9000\" is above the Emean (8800)"},
      {"A,5.3,0.67,5800,8800,-5,1.21,1.24,2.2,6.8,310,370", "the K9[2] \"-5\" is below 1"},
      {"A,5.3,0.67,5800,8800,1.14,0.9,1.24,2.2,6.8,310,370", "the K9[3] \"0.9\" is below 1"},
      {"A,5.3,0.67,5800,8800,1.14,1.10,1.24,2.2,6.8,310,370",
       "the K9[3] \"1.10\" is below the K9[2] (1.14)"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.2,2.2,6.8,310,370",
       "the K9[4] \"1.2\" is below the K9[3] (1.21)"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.6,2.2,6.8,310,370",
       "the K9[4] \"1.6\" takes Emin x K9 (9280) above the Emean (8800)"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,0,6.8,310,370", "the Pcomp \"0\" is not above 0"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,1000,310,370", "the Acomp \"1000\" is above 100"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,-5,370", "the CharDens \"-5\" is not above 0"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,0,370", "the CharDens \"0\" is not above 0"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,310,2000",
       "the MeanDens \"2000\" is above 1500"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,310,50", "the MeanDens \"50\" is below 100"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,400,370",
       "the CharDens \"400\" is above the MeanDens (370)"},
      {"\"Oak, TH1\",9.6,2,8500,12500,1.06,1.08,1.10,3,9.3,569,680",
       "13 items where a grade line has 10 to 12 (a \",\" inside a name or value?)"},
      {"A,5,3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,310,370",
       "13 items where a grade line has 10 to 12 (a \",\" inside a name or value?)"},
      // A grade line cut short, or with a value left out, is a grade that would disappear from
      // the list without a word.
      {"A,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2",
       "9 items where a grade line has 10 to 12: the Acomp or a field before it is missing"},
      {"A,5.3,0.67,5800,8800,1.14,1.21,2.2,6.8",
       "9 items where a grade line has 10 to 12: the Acomp or a field before it is missing"},
      {"A,5.3,0.67,5800",
       "4 items where a grade line has 10 to 12: the Emean or a field before it is missing"},
      {"A,5.3", "2 items where a grade line has 10 to 12: the ps or a field before it is missing"},
      // The limits themselves, the K9 of a hardwood and Emin x K9 equal to Emean read.
      {"A,0.1,100,1000,100000,1,1,1,0.1,100,100,1500", ""},
      {"A,5.3,0.67,8000,10000,1.06,1.08,1.25,2.2,6.8,310,370", ""},
      // Headings and notes with commas are no grade lines ("-": nothing read, nothing told).
      {"      Species                    pbc  ps     Emin  Emean    K9[2,3,4] Pcomp Acomp CharDens "
       "MeanDens",
       "-"},
      {"Densities, as in the tables, in kg/m3", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    dialogs.tasks.clear();
    FreeTimberGrades();
    const std::string fn = (dir / "grades.dta").string();
    const std::string text = "Grades\nC16,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8,310,370\n" +
                             c.line + "\nOld,5.3,0.67,5800,8800,1.14,1.21,1.24,2.2,6.8\n";
    kvtest::WriteBytes(fn, text);
    std::string name = fn;
    ReadTimberGrades(name);
    EXPECT_EQ(name, fn);
    std::vector<std::string> names;
    TimberGrades().ListTo(names);
    if (c.told.empty()) {
      EXPECT_EQ(TimberGradeCount(), 9);
      EXPECT_EQ(names[1], "A");
      continue;
    }
    if (c.told == "-") {
      EXPECT_EQ(names[1], "Old");
      EXPECT_TRUE(dialogs.tasks.empty() || dialogs.tasks[0].Title != "Timber data file");
      continue;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C16", "Old", "GL24c", "GL24h", "GL28c", "GL28h",
                                               "GL32c", "GL32h"}));
    EXPECT_EQ(dialogs.tasks.size(), 1U);
    if (dialogs.tasks.empty()) {
      continue;
    }
    std::string grade = c.line.substr(0, c.line.find(','));
    grade.erase(std::remove(grade.begin(), grade.end(), '"'), grade.end());
    if (c.line.starts_with("\"")) {
      grade = "Oak";
    }
    EXPECT_EQ(dialogs.tasks[0].Text, head + "Line 3, grade \"" + grade + "\": " + c.told);
    // The file that holds a grade left out is not rewritten, although "Old" lacks densities.
    EXPECT_EQ(kvtest::ReadBytes(fn), text);
  }
}
