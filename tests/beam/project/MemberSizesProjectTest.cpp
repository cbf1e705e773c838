// Beam members whose size, width or count reads as 0 or less, read from a project file as the
// program reads one: each is told once as that beam's, naming the field and its text, and no
// member is designed in its place; the same beam with a sound size designs.
#include "beam/KVBeam.h"
#include "support/BeamProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class MemberSizes : public beamproject::BeamProjectFixture {
protected:
  // Every line the beam and its design members show, as its windows would.
  static std::string Lines(TBeam& beam) {
    beam.Refresh(0);
    std::string all;
    for (const std::string& l : beam.PrintLines)
      all += l + "\n";
    for (TBeamMember* m : {beam.StlMember(), beam.TimMember()})
      if (m != nullptr) {
        m->Item().Refresh(0);
        for (const std::string& l : m->Item().PrintLines)
          all += l + "\n";
      }
    return all;
  }
};

TEST_F(MemberSizes, ASizeOrCountOfZeroOrLessIsToldAndNothingIsDesigned) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/zero-sizes.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 10);
  const struct {
    int Item;
    const char* Told;    // in the "Beam N error" task
    const char* Written; // the line saved back as read
  } cases[] = {
      // "0x10" is 0 x 10: no width, where the old reading chose a 47 mm member instead.
      {2, "Timber width \"0x10\": reads as 0.0 mm: a size must be greater than 0",
       "tb [width]=0x10"},
      {3, "Timber depth \"0\": reads as 0.0 mm: a size must be greater than 0", "td [depth]=0"},
      {4, "Timber number of members \"-1\" cannot be negative", ""},
      {5, "Glulam lamination count \"0\" must be greater than 0", "tuct [Lam count]=0"},
      // A plate of no thickness was designed as 12 mm, one of no depth (200 - 200) as no plate.
      {6, "Timber flitch plate thickness \"0\": reads as 0.0 mm: a size must be greater than 0",
       "fb [plate width]=0"},
      {7, "Timber flitch plate depth \"D-200\": reads as 0.0 mm: a size must be greater than 0",
       "fd [plate depth]=D-200"},
      // A bolt of no diameter was designed as an M16.
      {8, "Flitch bolt diameter \"0\" must be greater than 0", "fo [bolt diameter]=0"},
      // A negative effective length read the stress tables as for a restrained beam.
      {9, "Steel span effective length \"-2\": an effective length cannot be negative",
       "be [span eff len]=-2"},
  };
  TStrings save;
  ProjectItems().AddSaveLines(save);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    const std::string told = TaskTexts("Beam " + std::to_string(c.Item) + " error");
    EXPECT_THAT(told, HasSubstr(c.Told)) << Said();
    EXPECT_EQ(told.find('\n'), told.size() - 1) << told; // once
    TBeam& beam = Beam(c.Item);
    const std::string lines = Lines(beam);
    EXPECT_FALSE(beam.Loads().LengthsValid());
    EXPECT_THAT(lines, HasSubstr("INVALID DATA ENTERED"));
    EXPECT_THAT(lines, Not(HasSubstr("Use ")));
    EXPECT_THAT(lines, Not(HasSubstr("Reactions")));
    if (*c.Written != '\0') {
      EXPECT_THAT(save, ::testing::Contains(c.Written));
    }
  }
  // The sound beam, "2x47" (94 mm) by 200 mm, designs without a word.
  EXPECT_EQ(TaskTexts("Beam 1 error"), "");
  const std::string t1 = Lines(Beam(1));
  EXPECT_THAT(t1, HasSubstr("Use <s>2x47 x 200 C24"));
  EXPECT_THAT(t1, Not(HasSubstr("INVALID")));
  // F4 leaves its depth to the choice with a plate D - 100 deep: the shallow depths tried first
  // have no plate, and the expression stays for the deeper ones, which have one; the member chosen
  // has a plate and the expression is saved as read.
  const std::string f4 = Lines(Beam(10));
  EXPECT_THAT(f4, HasSubstr("flitch plate"));
  EXPECT_THAT(f4, Not(HasSubstr(" x 0 flitch plate")));
  EXPECT_THAT(f4, Not(HasSubstr("INVALID")));
  TStrings saved;
  ProjectItems().AddSaveLines(saved);
  EXPECT_THAT(saved, ::testing::Contains("fd [plate depth]=D-100"));
  EXPECT_TRUE(dialogs.corrections.empty());
}

} // namespace
