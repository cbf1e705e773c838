// Damaged and hostile project files: whatever one item holds, loading, recalculating, the QA
// lines, saving, the XML export and printing finish for the whole project, and what was wrong is
// reported.
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class DamagedProject : public WholeProjectFixture {};

struct DamagedFile {
  const char* Name;
  int FailingItem; // 0: every item comes through
};

class DamagedProjectFiles : public DamagedProject,
                            public ::testing::WithParamInterface<DamagedFile> {};

// Every whole-project operation finishes; the item that cannot be worked is reported as itself,
// once, and saving still writes every item.
TEST_P(DamagedProjectFiles, EveryOperationFinishesAndEveryItemIsSaved) {
  const DamagedFile& file = GetParam();
  ASSERT_TRUE(Load(kvtest::TestDataPath(std::string("projects/damaged/") + file.Name)));
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 6);
  TStrings qa, save, summary;
  std::string xml;
  EXPECT_NO_THROW(items.RefreshAll());
  EXPECT_NO_THROW(qa = items.QALines("x.kvw"));
  EXPECT_NO_THROW(items.AddSaveLines(save));
  EXPECT_NO_THROW(items.XMLSaveToString(xml));
  EXPECT_NO_THROW(items.AddSummaryLines(summary));
  EXPECT_NO_THROW(items.PrtPrjListLines());
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(std::count_if(save.begin(), save.end(),
                            [n](const std::string& l) {
                              return l.starts_with("Item " + std::to_string(n) + "=");
                            }),
              1)
        << "item " << n;
  EXPECT_THAT(save.back(), ::testing::StartsWith("- END OF FILE -"));
  // A value no beam can be calculated with is told once, as that beam's, and the beam is left
  // uncalculated (not failed: correcting the value is all it needs).
  const std::string title = "Beam " + std::to_string(file.FailingItem) + " error";
  const auto reports = std::count_if(dialogs.tasks.begin(), dialogs.tasks.end(),
                                     [&](const auto& t) { return t.Title == title; });
  EXPECT_EQ(reports, file.FailingItem ? 1 : 0) << Said();
  if (file.FailingItem) {
    auto* beam = dynamic_cast<TBeam*>(ProjectItems().ItemAt(file.FailingItem - 1));
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->Loads().LengthsValid());
    EXPECT_THAT(::testing::PrintToString(beam->PrintLines),
                ::testing::HasSubstr("INVALID DATA ENTERED"));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProjectFiles,
                         ::testing::Values(DamagedFile{"load-1-over-sin0.kvw", 1},
                                           DamagedFile{"timber-complex-width.kvw", 4},
                                           DamagedFile{"load-9-9-9.kvw", 3}));

// A span read as 10^9 m is told, kept as read (and saved so) and never calculated or designed.
TEST_F(DamagedProject, AnAbsurdSpanIsToldAndNotDesigned) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/span-1e9.kvw")));
  auto* beam = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(2));
  ASSERT_NE(beam, nullptr);
  EXPECT_THAT(Said(), ::testing::HasSubstr("longer than 100 m: the beam is not calculated"));
  beam->Refresh(0);
  const std::string lines = ::testing::PrintToString(beam->PrintLines);
  EXPECT_THAT(lines, ::testing::HasSubstr("NO VALID SPAN ENTERED"));
  EXPECT_THAT(lines, ::testing::Not(::testing::HasSubstr("Reactions")));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, ::testing::Contains("L: [span]=1000000000"));
}

// Sizes and ids near 2^31 are held to sensible ranges with a message, so nothing sized by them
// overflows (the sanitizer build shows it) and the next id can still be counted.
TEST_F(DamagedProject, NumbersThatSizeThingsAreHeldToRange) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/bolt-size-overflow.kvw")));
  EXPECT_THAT(Said(), ::testing::HasSubstr("invalid bolt diameter 2147483647 mm"));
  EXPECT_THAT(Said(), ::testing::HasSubstr("invalid bolt offset 2147483647 mm"));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, ::testing::IsSupersetOf({"fo [bolt diameter]=100", "fs [bolt offset]=10000"}));

  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/unique-id-overflow.kvw")));
  EXPECT_THAT(Said(), ::testing::HasSubstr(
                          "The unique id \"2147483647\" is outside the range 1 to 99999999"));
  // Item 2's fresh id is given once the whole file is read, above every id it holds (1006), and
  // the count goes on from there.
  EXPECT_EQ(ProjectItems().ItemAt(1)->UniqueId(), 1007);
  EXPECT_EQ(NextUniqueId(), 1008);
}

// A value that cannot be evaluated is told once, as that beam's, naming the field and its text;
// the stages inside the beam that meet it add no reports of their own, and no correction dialog
// is put up while the file is read. Beam 3, which takes beam 1's reaction, is told once too: a
// beam that is not calculated gives no reaction, and none is 0 kN.
TEST_F(DamagedProject, AnItemThatFailsWhileLoadingIsReportedOnce) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/load-1-over-sin0.kvw")));
  ASSERT_EQ(dialogs.tasks.size(), 2u) << Said();
  EXPECT_EQ(dialogs.tasks[0].Title, "Beam 1 error");
  EXPECT_THAT(dialogs.tasks[0].Text, ::testing::HasSubstr("W1 \"1/sin0\": Division by zero"));
  EXPECT_EQ(dialogs.tasks[1].Title, "Beam 3 error");
  EXPECT_THAT(dialogs.tasks[1].Text,
              ::testing::HasSubstr("W1 \"#1R1D\": the reaction #1R1D cannot be taken: item 1 "
                                   "(Loads) is not designed"));
  EXPECT_TRUE(dialogs.corrections.empty());
}

// A brought-forward reaction of an item that is not there (a text page, item 0) is missing data,
// never 0 kN: it is told once, naming the item, the load and the reference, the item is not
// calculated or designed, and the text is kept as written: in a beam's point loads and in a
// bearing's additional load alike.
TEST_F(DamagedProject, AReferenceToNoItemIsToldOnceAndKeepsItsItemUndesigned) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/file-missing-item-references.kvw")));
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 3);
  const std::string told = Said();
  auto times = [&told](const std::string& text) {
    std::size_t n = 0;
    for (auto at = told.find(text); at != std::string::npos; at = told.find(text, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(times("Beam 2 error | Load 2 (From the text page) W1 \"#1R1D\": the reaction #1R1D "
                  "cannot be found"),
            1u)
      << told;
  EXPECT_EQ(times("Beam 3 error | Bearing R1 additional dead load \"#1R1D\": the reaction #1R1D "
                  "cannot be found"),
            1u)
      << told;
  // Later operations tell nothing more.
  const std::size_t before = dialogs.tasks.size();
  TStrings save, qa;
  std::string xml;
  items.RefreshAll();
  qa = items.QALines("x.kvw");
  items.AddSaveLines(save);
  items.XMLSaveToString(xml);
  EXPECT_EQ(dialogs.tasks.size(), before) << Said();
  EXPECT_THAT(save,
              ::testing::IsSupersetOf({"ld2w1 [load]=#1R1D", "ld3w1 [load]=#0R2L",
                                       "bb1+dead [add dead]=#1R1D", "bb1+live [add live]=#2R1L"}));
  EXPECT_THAT(xml, ::testing::HasSubstr("LoadXPw1=\"#1R1D\""));
  for (int item : {2, 3}) {
    auto* beam = dynamic_cast<TBeam*>(items.ItemAt(item - 1));
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->Loads().LengthsValid()) << item;
    const std::string sheet = ::testing::PrintToString(beam->PrintLines);
    EXPECT_THAT(sheet, ::testing::HasSubstr("INVALID DATA ENTERED"));
    EXPECT_THAT(sheet, ::testing::Not(::testing::HasSubstr("Reactions")));
  }
  // Beam 2 gives no reaction: the uniform load alone (10 kN) would be less than it carries.
  EXPECT_TRUE(std::isnan(SendMainMsgGetFloat(WM_GETR1DEAD, 2, 0)));
}

// An effective-length or deflection-limit text read from a file longer than any text the user
// can type is cut to that length with a message naming the item and the line, so the section
// choice works on a short text.
TEST_F(DamagedProject, OverlongDesignTextsAreCutWithAMessage) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/file-long-effective-length.kvw")));
  // What the file holds after the blanks is cut off.
  const std::string eff = "1.0L" + std::string(251, ' '), def = "L/360" + std::string(250, ' ');
  ASSERT_EQ(eff.size(), 255u);
  ASSERT_EQ(def.size(), 255u);
  EXPECT_THAT(Said(), ::testing::HasSubstr("Item 3 error | The text of the line \"be [span eff "
                                           "len]\" read from the project file is longer than "
                                           "255 characters: it has been cut to \"" +
                                           eff + "\""));
  EXPECT_THAT(Said(), ::testing::HasSubstr("\"bl [span mex def]\" read from the project file is "
                                           "longer than 255 characters: it has been cut to \"" +
                                           def + "\""));
  // The cut texts still mean the member's length and L/360: the section the whole file chose.
  for (int i = 0; i < ProjectItems().Count(); ++i)
    if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
      calc->Recalc(true);
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save,
              ::testing::IsSupersetOf(
                  {"be [span eff len]=" + eff, "bl [span mex def]=" + def,
                   std::string("{3: Beam: B3 Steel beam carrying B1 [6.0 m.] 356x171x51 UB}")}));
}

// Braces in the user's own texts are the user's: a location, a project field, a design note and a
// bearing note come back from the file as typed, while the comments of the file still go.
TEST_F(DamagedProject, BracesInTheUsersTextsAreKept) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/braces-in-text.kvw")));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save,
              ::testing::IsSupersetOf(
                  {"jt2 [Job]=Bearings {phase 2}", "lj [location]=S1 {north} padstone and plate",
                   "bb2/=Plate on 10 mm {M6} mortar bed` grouted", "b/=Check {again} on site"}));
}

// A file cut short whose load entry cannot be read either: the save still asks before writing
// over the file, naming what is missing; its loads were read as their lines are written and are
// saved so, so the load entry drops nothing from the file.
TEST_F(DamagedProject, ACutShortFileWithAnUnreadableLoadEntryStillAsksBeforeSaving) {
  kvtest::TempDir dir;
  const std::filesystem::path file = kvtest::CopyDemoProject(dir.path());
  std::string bytes = kvtest::ReadBytes(file);
  const auto entry = bytes.find("jl [load entry]=dead/live");
  ASSERT_NE(entry, std::string::npos);
  bytes.replace(entry, 25, "jl [load entry]=12abc");
  const auto end = bytes.find("- END OF FILE -");
  ASSERT_NE(end, std::string::npos);
  kvtest::WriteBytes(file, bytes.substr(0, end));
  ASSERT_TRUE(Load(file));
  const std::string& missing = ProjectItems().MissingFromFile;
  EXPECT_THAT(missing, ::testing::Not(::testing::HasSubstr("The load entry \"12abc\"")));
  EXPECT_THAT(missing, ::testing::HasSubstr("END OF FILE"));
  EXPECT_FALSE(ProjectItems().ConfirmSaveDropsMissing(false));
}

} // namespace
