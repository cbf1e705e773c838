// Beams whose number fields hold a word, a division by zero or an absurd value, read from a
// project file as the program reads one: each is told once as that beam's, naming the field and
// its text, and nothing is calculated or designed for it; the documented forms still design.
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "shell/KVMessages.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

class BeamNumberFields : public WholeProjectFixture {
protected:
  // Every line the beam and its design members show, as its windows would.
  static std::string Lines(TBeam& beam) {
    std::string all;
    for (const std::string& l : beam.PrintLines)
      all += l + "\n";
    for (TBeamMember* m : {beam.StlMember(), beam.TimMember()})
      if (m != nullptr)
        for (const std::string& l : m->Item().PrintLines)
          all += l + "\n";
    return all;
  }
};

TEST_F(BeamNumberFields, AFaultyFieldIsToldForItsBeamAndNothingIsDesigned) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/words-in-number-fields.kvw")));
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 9);
  const struct {
    int Item;
    const char* Told; // in the "Beam N error" task, naming the field and its text
  } cases[] = {
      {2, "Load 1 (Floor dead load) W1 \"two\": Invalid character found (two)"},
      {3, "Load 3 (B1 reaction) position \"abc\": Invalid character found (abc)"},
      {4, "Steel span effective length \"abc\": Invalid character found (abc)"},
      {5, "Steel span deflection limit \"L/0\": Division by zero"},
      {6, "Timber width \"abc\": Invalid character found (abc)"},
      {7, "Load 3 (Far away) position \"1000000000\": lies more than 50 m. beyond a support"},
      {8, "The span 5000.000 read from the project file is longer than 100 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    const std::string told = TaskTexts("Beam " + std::to_string(c.Item) + " error");
    EXPECT_THAT(told, ::testing::HasSubstr(c.Told)) << Said();
    // Told once, when the file was read; recalculating tells nothing more.
    EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    auto* beam = dynamic_cast<TBeam*>(items.ItemAt(c.Item - 1));
    ASSERT_NE(beam, nullptr);
    beam->Refresh(0);
    const std::string lines = Lines(*beam);
    EXPECT_FALSE(beam->Loads().LengthsValid());
    // No reactions, no results and no section: the beam says what to correct.
    EXPECT_THAT(lines, ::testing::AnyOf(::testing::HasSubstr("INVALID DATA ENTERED"),
                                        ::testing::HasSubstr("NO VALID SPAN ENTERED")));
    EXPECT_THAT(lines, ::testing::Not(::testing::HasSubstr("Reactions")));
    EXPECT_THAT(lines, ::testing::Not(::testing::HasSubstr("Use ")));
    EXPECT_THAT(lines, ::testing::Not(::testing::HasSubstr("restrained")));
    EXPECT_THAT(lines, ::testing::Not(::testing::HasSubstr("E+")));
  }
  EXPECT_EQ(items.Count(), 9);
  // Nothing the user had is lost: the faulty texts are saved as read.
  TStrings save;
  items.AddSaveLines(save);
  EXPECT_THAT(save, ::testing::IsSupersetOf({"ld1w1 [load]=two", "ld3x1 [start pos]=abc",
                                             "be [span eff len]=abc", "bl [span mex def]=L/0",
                                             "tb [width]=abc", "L: [span]=5000.000",
                                             "ld1w1 [load]=1000000000"}));
  // No correction dialog was put up while the file was read.
  EXPECT_TRUE(dialogs.corrections.empty());
}

// A flitch plate depth is read with the timber depth written in for D: its fault is told, and the
// member not designed, quoting the text as the file holds it, never as evaluated ("(200-2Q)").
TEST_F(BeamNumberFields, AFlitchPlateDepthIsQuotedAsTheFileHoldsIt) {
  std::string bytes =
      kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/timber-widths/input.kvw"));
  const std::size_t item = bytes.find("Item 5=");
  ASSERT_NE(item, std::string::npos);
  const std::string from = "fd [plate depth]=D-25";
  const std::size_t at = bytes.find(from, item);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, from.size(), "fd [plate depth]=D-2q");
  kvtest::TempDir dir;
  const std::filesystem::path file = dir.path() / "plate-depth.kvw";
  kvtest::WriteBytes(file, bytes);
  ASSERT_TRUE(Load(file));
  const std::string told = TaskTexts("Beam 5 error");
  EXPECT_THAT(told, ::testing::HasSubstr(
                        "Timber flitch plate depth \"D-2q\": Invalid character found (D-2q)"))
      << Said();
  auto* beam = dynamic_cast<TBeam*>(ProjectItems().ItemAt(4));
  ASSERT_NE(beam, nullptr);
  beam->Refresh(0);
  EXPECT_FALSE(beam->Loads().LengthsValid());
  EXPECT_THAT(beam->Loads().LengthsFault(), ::testing::HasSubstr("(D-2q)"));
}

TEST_F(BeamNumberFields, TheDocumentedFormsStillDesign) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/words-in-number-fields.kvw")));
  // B1 (plain numbers) and B9 ("0.8L+2D", "L/360", "2.5L", a brought-forward "#1R1D") are
  // calculated and designed without a word.
  EXPECT_EQ(TaskTexts("Beam 1 error"), "");
  EXPECT_EQ(TaskTexts("Beam 9 error"), "");
  auto* b9 = dynamic_cast<TBeam*>(ProjectItems().ItemAt(8));
  ASSERT_NE(b9, nullptr);
  EXPECT_TRUE(b9->Loads().LengthsValid()) << b9->Loads().LengthsFault();
  const std::string lines = Lines(*b9);
  EXPECT_THAT(lines, ::testing::HasSubstr("0.8L+2D"));
  EXPECT_THAT(lines, ::testing::HasSubstr("UB"));
}

} // namespace
