// Timber beam design settings: start values of the default, copying, glulam names, and grade
// names that follow the grade list when it is reloaded.
#include "design/DataTimberBeam.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class TimberBeamData_ : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettingsToStart(1920, 1080);
    FreeTimberGrades();
    ResetDefaultBeamTimberData();
  }
  void TearDown() override {
    FreeTimberGrades();
    ResetDefaultBeamTimberData();
  }
  kvtest::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TimberBeamData_, DefaultStartsWithTheDocumentedValues) {
  const TBeamTimberData& d = DefaultBeamTimberData();
  EXPECT_EQ(d.Id(), 0);
  EXPECT_EQ(d.bXP, "50");
  EXPECT_EQ(d.dXP, "?");
  EXPECT_EQ(d.Members, 4);
  EXPECT_EQ(d.FlagIf, 99);
  EXPECT_EQ(d.GradeNo, 0);
  EXPECT_EQ(d.K3value, 0);
  EXPECT_EQ(d.SpanMaxDefXP, "0.003L");
  EXPECT_EQ(d.CantR1MaxDefXP, "0.006L");
  EXPECT_EQ(d.CantR2MaxDefXP, "0.006L");
  EXPECT_EQ(d.GlulamLamCt, 5);
  EXPECT_EQ(d.GlulamLamThk, 45);
  EXPECT_EQ(d.fbXP, "N/A");
  EXPECT_EQ(d.fdXP, "N/A");
  EXPECT_TRUE(d.ShowDetails);
  EXPECT_FALSE(d.Flitched);
  EXPECT_FALSE(d.IsGlulam);
  EXPECT_FALSE(d.Wet);
  EXPECT_EQ(d.ENet, 0);
  EXPECT_EQ(d.GlulamGrade, ggC16);
  EXPECT_EQ(d.LLClass, llDomestic);
  EXPECT_EQ(d.GradeName(), "C16");

  const TBeamTimberData fresh(7);
  EXPECT_EQ(fresh.Id(), 7);
  EXPECT_TRUE(fresh.ShowDetails);
  EXPECT_EQ(fresh.Members, 0);
  EXPECT_TRUE(fresh.bXP.empty());
}

TEST_F(TimberBeamData_, AssignCopiesSettingsButNotIdOrFlagSet) {
  TBeamTimberData src(3);
  src.bXP = "?50";
  src.dXP = "200";
  src.CantR1MaxDefXP = "10";
  src.CantR2MaxDefXP = "0.005L";
  src.ENet = 8712;
  src.fBoltDiam = 12;
  src.fBoltOffset = 40;
  src.fbXP = "10";
  src.fdXP = "D-25";
  src.FlagIf = 95;
  src.FlagSet = true;
  src.FlitchBoltsPaired = true;
  src.FlitchIsHardwood = true;
  src.Flitched = true;
  src.GlulamGrade = ggGL28h;
  src.GlulamLamCt = 0;
  src.GlulamLamThk = 10;
  src.GradeNo = -1;
  src.IsGlulam = true;
  src.K3value = 2;
  src.LLClass = llStorage;
  src.LoadSharing = true;
  src.Members = 2;
  src.Notes = {"first", "second"};
  src.ShowDetails = false;
  src.SpanMaxDefXP = "14mm";
  src.Wet = true;

  TBeamTimberData dst(9);
  dst.Notes = {"old"};
  dst.Assign(&src);
  EXPECT_EQ(dst.Id(), 9);
  EXPECT_FALSE(dst.FlagSet);
  EXPECT_EQ(dst.bXP, "?50");
  EXPECT_EQ(dst.dXP, "200");
  EXPECT_EQ(dst.CantR1MaxDefXP, "10");
  EXPECT_EQ(dst.CantR2MaxDefXP, "0.005L");
  EXPECT_EQ(dst.ENet, 8712);
  EXPECT_EQ(dst.fBoltDiam, 12);
  EXPECT_EQ(dst.fBoltOffset, 40);
  EXPECT_EQ(dst.fbXP, "10");
  EXPECT_EQ(dst.fdXP, "D-25");
  EXPECT_EQ(dst.FlagIf, 95);
  EXPECT_TRUE(dst.FlitchBoltsPaired);
  EXPECT_TRUE(dst.FlitchIsHardwood);
  EXPECT_TRUE(dst.Flitched);
  EXPECT_EQ(dst.GlulamGrade, ggGL28h);
  // A glulam member's build-up is copied as it stands: a copy designs (or is refused) as its
  // original.
  EXPECT_EQ(dst.GlulamLamCt, 0);
  EXPECT_EQ(dst.GlulamLamThk, 10);
  EXPECT_EQ(dst.GradeNo, -1);
  EXPECT_TRUE(dst.IsGlulam);
  EXPECT_EQ(dst.K3value, 2);
  EXPECT_EQ(dst.LLClass, llStorage);
  EXPECT_TRUE(dst.LoadSharing);
  EXPECT_EQ(dst.Members, 2);
  EXPECT_THAT(dst.Notes, ::testing::ElementsAre("first", "second"));
  EXPECT_FALSE(dst.ShowDetails);
  EXPECT_EQ(dst.SpanMaxDefXP, "14mm");
  EXPECT_TRUE(dst.Wet);

  src.GlulamLamThk = 11;
  dst.Assign(&src);
  EXPECT_EQ(dst.GlulamLamThk, 11);
  // Those of a member that is no glulam member start one with the usual build-up where they give
  // none.
  src.IsGlulam = false;
  src.GlulamLamThk = 10;
  dst.Assign(&src);
  EXPECT_EQ(dst.GlulamLamCt, 5);   // 0 or less becomes 5
  EXPECT_EQ(dst.GlulamLamThk, 45); // 10 or less becomes 45
  dst.Assign(nullptr);
  EXPECT_EQ(dst.dXP, "200");
}

TEST_F(TimberBeamData_, MakeDefaultAndCopyDefaultsGoThroughTheDefault) {
  TBeamTimberData designed(4);
  designed.dXP = "225";
  designed.GradeNo = 1;
  designed.MakeDefault();
  EXPECT_EQ(DefaultBeamTimberData().dXP, "225");
  EXPECT_EQ(DefaultBeamTimberData().Id(), 0);
  TBeamTimberData fresh(5);
  fresh.CopyDefaults();
  EXPECT_EQ(fresh.dXP, "225");
  EXPECT_EQ(fresh.GradeName(), "C24");
  EXPECT_EQ(fresh.Id(), 5);
}

TEST_F(TimberBeamData_, GlulamGradeOfNameIsExactOrC24) {
  const struct {
    const char* name;
    TGlulamGrade grade;
  } cases[] = {{"C16", ggC16},     {"C30", ggC30},   {"GL24c", ggGL24c}, {"GL28h", ggGL28h},
               {"GL32h", ggGL32h}, {"gl28h", ggC24}, {"", ggC24},        {"GL28h ", ggC24}};
  for (const auto& c : cases) {
    EXPECT_EQ(GlulamGradeOfName(c.name), c.grade) << '"' << c.name << '"';
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(GlulamGradeOfName(GlulamGradeName(static_cast<TGlulamGrade>(i))), i);
  }
  EXPECT_EQ(LLClassName(llShop), "retail");
  EXPECT_EQ(LLClassName(llSnow), "snow");
}

TEST_F(TimberBeamData_, GradeNameOfAGlulamMemberIsItsGlulamGrade) {
  TBeamTimberData d(1);
  d.GradeNo = 1; // C24
  d.IsGlulam = true;
  d.GlulamGrade = ggGL24c;
  EXPECT_EQ(d.GradeName(), "GL24c");
  d.IsGlulam = false;
  EXPECT_EQ(d.GradeName(), "C24");
}

// Items keep the grade number only: after the list is replaced by a grade file the name comes
// from the new list, and a number the new list does not hold falls back to its first grade.
TEST_F(TimberBeamData_, GradeFollowsTheListAcrossAReload) {
  TBeamTimberData d(1);
  d.GradeNo = 1;
  EXPECT_EQ(d.GradeName(), "C24");
  d.GradeNo = 30;
  EXPECT_EQ(d.Grade().GradeText, "Canadian Hem-Fir No.1");

  kvtest::TempDir dir;
  const std::filesystem::path file = dir / "twice.dta";
  std::filesystem::copy_file(kvtest::TestDataPath("design/timber/twice.dta"), file);
  std::string name = file.string();
  ReadTimberGrades(name); // C24, C24 (pb 9), then the six glulam grades
  ASSERT_EQ(TimberGradeCount(), 8);

  d.GradeNo = 1;
  EXPECT_FLOAT_EQ(d.Grade().pb, 9.0F);
  d.GradeNo = 7;
  EXPECT_EQ(d.GradeName(), "GL32h");
  EXPECT_TRUE(dialogs.tasks.empty());
  d.GradeNo = 30;
  EXPECT_EQ(d.GradeName(), "C24");
  EXPECT_FLOAT_EQ(d.Grade().pb, 7.5F);
  ASSERT_EQ(dialogs.tasks.size(), 1U);
  EXPECT_EQ(dialogs.tasks[0].Title, "Timber grade error");
}
