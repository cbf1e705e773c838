// Beam lines that were read loosely, read as the program reads a project: an empty span or print
// options are not 0, options that are not written so keep the beam undesigned, and a load brings
// forward only the reaction it names.
#include "beam/BeamLoadList.h"
#include "beam/KVBeam.h"
#include "projects/ItemBase.h"
#include "support/BeamProjectFixture.h"
#include "support/StoredFieldWalk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace storedwalk;

class BeamLooseReads : public StoredFieldProject {
protected:
  static TBeam& Beam(int Item) { return beamproject::ProjectBeam(Item); }
};

// An empty span is no span of 0 m (which would make beam 1 a cantilever) and empty print options
// are no options 0: each is told once naming beam and field, saved back as read, also once saved
// and reopened; without a span the beam is not calculated until one is entered, while print
// options design nothing.
TEST_F(BeamLooseReads, AnEmptySpanOrPrintOptionsAreToldAndSavedAsRead) {
  const struct {
    const char* Key;
    const char* Line;
    const char* Told;
    bool Designed;
  } rows[] = {
      {"L: [span]=", "L: [span]=", "The span \"\" is not given", false},
      {"lp [print ops]=", "lp [print ops]=", "The print options is not given", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    std::string project = Replaced(1, r.Key, r.Line);
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
      Open(project);
      const std::string told = TaskTexts("Beam 1 error");
      EXPECT_THAT(told, HasSubstr(r.Told));
      EXPECT_EQ(Count(told, "\n"), 1u) << told;
      EXPECT_EQ(Beam(1).Loads().LengthsValid(), r.Designed) << Sheet(1);
      EXPECT_THAT(Saved(), HasSubstr(std::string("\n") + r.Line + "\n"));
      ASSERT_TRUE(ProjectItems().SaveFile(file));
      project = kvtest::ReadBytes(file);
    }
  }
  // A span entered since is designed with.
  Open(Replaced(1, "L: [span]=", "L: [span]="));
  Beam(1).Loads().SetSpan(5);
  Beam(1).RedoAll();
  EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
  EXPECT_THAT(Saved(), HasSubstr("\nL: [span]=5.000\n"));
}

// Options that are not written so may be hiding the own weight: the beam is not designed with the
// options it held instead, and says why, until options are set.
TEST_F(BeamLooseReads, RefusedOptionsLeaveTheBeamUndesigned) {
  Open(Replaced(1, "lg [options]=", "lg [options]=No OW"));
  const std::string told = TaskTexts("Beam 1 error");
  EXPECT_THAT(told, HasSubstr("The options \"No OW\" are not Loads/, BM+SF/ and OW"));
  EXPECT_EQ(Count(told, "\n"), 1u) << told;
  EXPECT_FALSE(Beam(1).Loads().LengthsValid());
  EXPECT_THAT(Sheet(1), AllOf(HasSubstr("The options \"No OW\""), HasSubstr("INVALID DATA ENTERED"),
                              Not(HasSubstr("Maximum S.F."))));
  EXPECT_TRUE(Beam(2).Loads().LengthsValid()) << Beam(2).Loads().LengthsFault();
  EXPECT_THAT(Saved(), HasSubstr("\nlg [options]=No OW\n"));
  // Options set since are designed with.
  Beam(1).Loads().SetAutoOW(false);
  Beam(1).Loads().SetPrintLoadDiagram(true);
  Beam(1).RedoAll();
  EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
}

// A load value longer than the 24 characters the file writes is not read as its first 24, even
// where those would evaluate: it is told once naming beam, load and field, kept whole, saved back
// as read, and the beam is not designed while the load holds it, in a copy of the beam too.
TEST_F(BeamLooseReads, ALoadValueLongerThanTheFileWritesIsKeptWholeAndNotDesigned) {
  const std::string value =
      "1.0+1.0+1.0+1.0+1.0+1.0+1.0"; // 7 kN/m; its first 24 characters are no value
  std::string project = Replaced(2, "ld1w1 [load]=", "ld1w1 [load]=" + value);
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
    Open(project);
    const std::string told = TaskTexts("Beam 2 error");
    EXPECT_THAT(
        told, HasSubstr("Load 1 (Balcony slab) W1 \"" + value + "\" is longer than 24 characters"));
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    EXPECT_FALSE(Beam(2).Loads().LengthsValid());
    EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
    const std::unique_ptr<TBaseItem> copy = Beam(2).CreateCopy();
    auto* beam = dynamic_cast<TBeam*>(copy.get());
    ASSERT_NE(beam, nullptr);
    beam->RedoAll();
    EXPECT_FALSE(beam->Loads().LengthsValid());
    EXPECT_THAT(Saved(), HasSubstr("\nld1w1 [load]=" + value + "\n"));
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    project = kvtest::ReadBytes(file);
  }
  // The value entered anew is designed with.
  Beam(2).Loads().GetLoad(0)->SetLd1XP("7.0");
  Beam(2).RedoAll();
  EXPECT_TRUE(Beam(2).Loads().LengthsValid()) << Beam(2).Loads().LengthsFault();
}

// A load brings forward the reaction of the item its value names: "#11R1D" is item 11's, not item
// 1's, and a reference written inside a longer value (a note in braces) brings nothing forward.
TEST_F(BeamLooseReads, ALoadBringsForwardOnlyTheReactionItNames) {
  // The demonstration project as it is: beam 3 brings forward both reactions of beam 1.
  Open(demo);
  float dead = 0, live = 0;
  ASSERT_EQ(LinkedReactionFault("#1R1D", 3, dead), "");
  ASSERT_EQ(LinkedReactionFault("#1R1L", 3, live), "");
  ASSERT_GT(dead, 0);
  ASSERT_GT(live, 0);
  ASSERT_NE(dead, 2.0f);
  Beam(3).RedoAll();
  EXPECT_FLOAT_EQ(Beam(3).Loads().GetLoad(3)->Ld1Val(), dead);
  EXPECT_FLOAT_EQ(Beam(3).Loads().GetLoad(4)->Ld1Val(), live);
  EXPECT_TRUE(Beam(3).UsesId(1));
  EXPECT_FALSE(Beam(3).UsesId(11));
  std::string project = demo;
  const std::size_t item = project.find("\nItem 3=");
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"ld4w1 [load]=#1R1D", "ld4w1 [load]=#11R1D"},
        {"ld5w1 [load]=#1R1L", "ld5w1 [load]=2 {#1R1L}"}}) {
    const std::size_t at = project.find(from, item);
    ASSERT_NE(at, std::string::npos) << from;
    project.replace(at, from.size(), to);
  }
  Open(project);
  Beam(3).RedoAll();
  // Item 11 is none of the project's: nothing is brought forward, and beam 1's reaction least of
  // all; the note's value is its number.
  EXPECT_NE(Beam(3).Loads().GetLoad(3)->Ld1Val(), dead);
  EXPECT_FALSE(Beam(3).Loads().GetLoad(3)->Fault().empty());
  EXPECT_FLOAT_EQ(Beam(3).Loads().GetLoad(4)->Ld1Val(), 2.0f);
  // A note in braces is no part of the value: nothing of beam 3 names item 1 any more.
  EXPECT_TRUE(Beam(3).UsesId(11));
  EXPECT_FALSE(Beam(3).UsesId(1));
}

} // namespace
