// Reaction references of a project file read through the loader: a load value is a reference
// when it is one whole ("#" + item number + "R" + 1 or 2, then "D", "L" or nothing), read by the
// one routine that renumbering and import follow too. A value that merely begins like one is told
// as no reaction of an item and kept as written: never is it read as the reaction it begins with,
// nor does an import rewrite it.
#include "projects/ImportItems.h"
#include "projects/ItemCalc.h"
#include "projects/ProjectFile.h"
#include "support/WholeProjectFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <string>

namespace fs = std::filesystem;

namespace {

using ::testing::Contains;
using wholeproject::Reaction;
using wholeproject::RecalcAll;
using wholeproject::SavedLines;

class ReactionReferenceForms : public WholeProjectFixture {
protected:
  // The demonstration project with B3's dead load from B1 (item 3's "#1R1D") written as Ref.
  fs::path DemoWith(const std::string& Ref) {
    const fs::path file = dir.path() / "p.kvw";
    std::string bytes = kvtest::ReadBytes(kvtest::DemoProjectPath());
    const std::string from = "ld4w1 [load]=#1R1D";
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
      bytes.replace(at, from.size(), "ld4w1 [load]=" + Ref);
    kvtest::WriteBytes(file, bytes);
    return file;
  }
  kvtest::TempDir dir;
};

// Each of these begins like B1's dead reaction 1 (10.0 kN): read by its start, B3 would carry it
// (twice the reaction, for "*2"; that of item 1 for "#01R1D", which renumbering never follows).
TEST_F(ReactionReferenceForms, AValueThatOnlyBeginsLikeAReferenceIsToldAndKept) {
  for (const std::string ref : {"#01R1D", "#1R12D", "#1R1*2D", "#1R1 D"}) {
    SCOPED_TRACE(ref);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(DemoWith(ref)));
    ASSERT_EQ(ProjectItems().Count(), 9);
    RecalcAll();
    EXPECT_NE(TaskTexts("Beam 3 error").find("\"" + ref + "\" is not a reaction of an item"),
              std::string::npos)
        << Said();
    // B3 is not calculated: its reactions are not known.
    EXPECT_TRUE(std::isnan(Reaction("#3R1"))) << Reaction("#3R1");
    EXPECT_THAT(SavedLines(3), Contains("ld4w1 [load]=" + ref));
  }
  // The reference as written is read.
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(DemoWith("#1R1D")));
  RecalcAll();
  EXPECT_EQ(TaskTexts("Beam 3 error"), "") << Said();
  EXPECT_FALSE(std::isnan(Reaction("#3R1")));
}

// An import rewrites the numbers of what the items read as references only: a value that no item
// reads as one is kept as written, and told as no reaction of an item when it is read.
TEST_F(ReactionReferenceForms, AnImportRewritesOnlyWhatIsReadAsAReference) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/dump/beams/input.kvw")));
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 4);
  TImportFile other;
  ASSERT_EQ(ReadImportFile(DemoWith("#01R1D"), other), TImportRead::Read);
  // Demonstration items 1 (B1) and 3 (B3) become items 5 and 6.
  EXPECT_EQ(ImportEntries(other, {0, 2}), 2);
  DispatchPostedMessages();
  const TStrings b3 = SavedLines(6);
  EXPECT_THAT(b3, Contains("ld4w1 [load]=#01R1D"));
  EXPECT_THAT(b3, Contains("ld5w1 [load]=#5R1L"));
  RecalcAll();
  EXPECT_NE(TaskTexts("Beam 6 error").find("\"#01R1D\" is not a reaction of an item"),
            std::string::npos)
      << Said();
}

} // namespace
