// Fields of beams, their design members and bearings, and the flags of pages, read from a project
// file as the program reads one: a value that is none the field is written as (a grade the grade
// list does not hold, a K3 that is no load-duration factor, an empty bearing type or flag, a
// masonry strength of no masonry or of other masonry than its reference, a flag that only starts
// with the right letter) is told once naming item and field, is not designed with, and is saved
// back as read; nothing is replaced by a default without a word.
#include "design/StlBeamDesign.h"
#include "foundation/Codepage.h"
#include "support/StoredLineFixture.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

using namespace beamproject;

class BeamFieldTables : public StoredLineFixture {
protected:
  // The line of the save that begins with Key, "" when there is none.
  static std::string Saved(const TStrings& save, const std::string& Key) {
    for (const std::string& l : save)
      if (l.starts_with(Key))
        return l;
    return {};
  }
};

// The fixture's steel beam (item 1) has a padstone on masonry reference 20000_7.00_000 at R1 and
// a plate at R2; item 2 is a flitch beam with a plate at R1, item 3 a glulam beam. Each row gives
// one line a text that today's reader took as something else.
TEST_F(BeamFieldTables, AFieldThatIsNoneOfItsFormsIsToldNotDesignedAndSavedAsRead) {
  const std::filesystem::path base = kvtest::TestDataPath("projects/damaged/stored-numbers.kvw");
  const std::string stored = FileText(base);
  const std::string file = TempProject("beam-field-tables");
  const struct {
    int Item;
    std::string Line;
    const char* Field;
    const char* Why;
    std::vector<std::string> Kept; // further lines the save gives back as read
  } rows[] = {
      {2, "tn [grade]=C99", "Timber grade", "is not a grade of the timber grade list", {}},
      {2,
       "tk [k3 value]=-5",
       "Timber load-duration factor K3",
       "is not 1.00, 1.25, 1.50 or 1.75",
       {}},
      {2, "tk [k3 value]=3.9", "Timber load-duration factor K3", "is not 1.00", {}},
      {2, "tk [k3 value]=", "Timber load-duration factor K3", "is not 1.00", {}},
      {2, "tllclass [psi]=", "Timber load class", "is not a letter A to I", {}},
      {3, "tllclass [psi]=Snow", "Timber load class", "is not A, B, C, D, E, F, G, H or I", {}},
      {1, "bmsn [multi-sec note]=Yes", "Steel multi-section note flag", "is not N or Y", {}},
      {1, "bt [pbc table]=-5", "Steel pbc table", "is not 3 or 4", {}},
      {1, "bo [check order]=", "Steel check order", "is not 0, 1 or 2", {}},
      {1, "b\u00f2 [min width]=", "Steel minimum width", "is not a whole number", {}},
      {1, "b\u00f2 [min width]=-5", "Steel minimum width", "cannot be negative", {}},
      {1, "b\u00f3 [max width]=-1", "Steel maximum width", "cannot be negative", {}},
      {2, "te [E-value]=", "Timber E-value", "is not a whole number", {}},
      {2, "tw [wet]=", "Timber wet flag", "is not 0 or 1", {}},
      {1, "bb2l [length]=", "Bearing R2 length", "is not a whole number", {}},
      {1,
       "bb1t [bearing type]=",
       "Bearing R1 type",
       "is not 0, 1, 2 or 3",
       {"bb1m [masonry desc]=20000_7.00_000", "bb1u [unreinf]=1", "bb1s [masonry strength]=0.817"}},
      {2, "tb1t [bearing type]=", "Bearing R1 type", "is not 0, 1, 2 or 3", {}},
      {1, "bb1u [unreinf]=", "Bearing R1 unreinforced flag", "is not 0 or 1", {}},
      {1, "bb2s [masonry strength]=-5", "Bearing R2 masonry strength", "is not above 0", {}},
      {1, "bb2s [masonry strength]=", "Bearing R2 masonry strength", "is not above 0", {}},
      {2, "tb1s [masonry strength]=0", "Bearing R1 masonry strength", "is not above 0", {}},
      {1,
       "bb1s [masonry strength]=3.9",
       "Bearing R1 masonry strength",
       "is not 0.817, the strength of its masonry reference 20000_7.00_000",
       {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    const std::string value = r.Line.substr(r.Line.find('=') + 1);
    const std::string named = std::string(r.Field) + " \"" + value + "\" " + r.Why;
    ReadAsWrittenAndReopened(
        file, stored, r.Item, r.Line,
        [&] {
          const std::string told = TaskTexts("Beam " + std::to_string(r.Item) + " error");
          EXPECT_THAT(told, HasSubstr(named)) << Said();
          EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
          EXPECT_FALSE(Beam(r.Item).Loads().LengthsValid());
          EXPECT_THAT(BeamSheet(r.Item), AllOf(HasSubstr(named), Not(HasSubstr(" OK"))));
          // The other beams are designed as they stand.
          for (int other = 1; other <= 3; ++other) {
            if (other != r.Item) {
              EXPECT_TRUE(Beam(other).Loads().LengthsValid()) << other;
            }
          }
        },
        [&](const TStrings& save) { EXPECT_THAT(save, IsSupersetOf(r.Kept)); });
  }
  std::filesystem::remove(file);
}

// The forms the file writes are read as before: the steel beam with its padstone on the strength
// its masonry reference gives, K3 and the load class as written.
TEST_F(BeamFieldTables, TheWrittenFormsAreDesignedAsBefore) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("beam-field-forms");
  for (const auto& [item, line] : {std::pair{1, std::string("bb1s [masonry strength]=0.817")},
                                   std::pair{2, std::string("tk [k3 value]=1.50")},
                                   std::pair{2, std::string("tllclass [psi]=E")},
                                   std::pair{1, std::string("bmsn [multi-sec note]=N")}}) {
    SCOPED_TRACE(line);
    std::ofstream(file, std::ios::binary) << WithLine(stored, item, line);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Said(), "");
    EXPECT_TRUE(Beam(item).Loads().LengthsValid()) << Beam(item).Loads().LengthsFault();
    TStrings save;
    ProjectItems().AddSaveLines(save);
    EXPECT_THAT(save, Contains(line));
    ProjectItems().ZapItems();
  }
  std::filesystem::remove(file);
}

// A size, limit or load text is held as the file gives it and saved byte for byte: a comma is
// never taken for a thousands separator and dropped ("1,5" is not 15).
TEST_F(BeamFieldTables, HeldTextsAreSavedAsRead) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("held-texts");
  for (const std::string& line :
       {std::string("tb [width]=1,5"), std::string("td [depth]=2,25"),
        std::string("tl [span max def]=L/1,000"), std::string("tm1 [cant max def]=L/1,80"),
        std::string("ld1w1 [load]=1,5")}) {
    SCOPED_TRACE(line);
    ReadAsWrittenAndReopened(file, stored, 2, line, [] {});
  }
  std::filesystem::remove(file);
}

// Flags of the beam and of pages that design nothing: one that is not written so ("Lg" held an L,
// "Yes please" a Y, "Pg" a P) is told naming item and field, leaves the item as it was, and is
// saved back as read.
TEST_F(BeamFieldTables, AFlagThatIsNotWrittenSoIsToldAndSavedAsRead) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/dump/demo/input.kvw"));
  const std::string file = TempProject("page-flags");
  const struct {
    int Item;
    std::string Line;
    const char* Title;
    const char* Told;
  } rows[] = {
      {3, "lg [options]=Lg", "Beam 3 error",
       "The options \"Lg\" are not Loads/, BM+SF/ and OW, each or none"},
      {6, "ul [link lines]=Yes please", "Item 6 error",
       "The link lines flag \"Yes please\" is not N or Y"},
      {6, "ul [link lines]=", "Item 6 error", "The link lines flag \"\" is not N or Y"},
      {9, "xh [print heading]=Yes", "Item 9: OLE page error",
       "The print heading flag \"Yes\" is not N or Y"},
      {9, "xs [display size]=", "Item 9: OLE page error",
       "The display size \"\" is not Clip, Middle, Scale, Stretch or Auto"},
      {9, "xs [display size]=Sideways", "Item 9: OLE page error",
       "The display size \"Sideways\" is not Clip"},
      {9, "xp [print]=Pg", "Item 9: OLE page error", "The print area \"Pg\" is not Page or Client"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    ReadAsWrittenAndReopened(file, stored, r.Item, r.Line, [&] {
      const std::string told = TaskTexts(r.Title);
      EXPECT_THAT(told, HasSubstr(r.Told)) << Said();
      EXPECT_EQ(told.find('\n'), told.size() - 1) << told;
    });
  }
  std::filesystem::remove(file);
}

// The quality-assurance file gives C1 of each end where the ends differ, as the sheet does: at a
// plain end beside a cantilevered one C1 is half, and governs (see the web-ends fixture: 203x133x25
// UB S275, C1 31.93 kN bearing and 82.01 kN buckling, doubled where the web runs on past the
// support).
TEST_F(BeamFieldTables, TheWebC1OfEachEndIsInTheQualityAssuranceFile) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/web-ends.kvw")));
  const struct {
    int Item;
    const char* Bearing; // end 1's C1, and end 2's on a line of its own where it differs
    const char* Buckling;
    const char* BearingR2;
    const char* BucklingR2;
  } rows[] = {
      {1, "63.9", "164", "31.9", "82.0"}, // cantilever at R1
      {2, "31.9", "82.0", "63.9", "164"}, // cantilever at R2
      {5, "63.9", "164", "", ""},         // cantilevers at both ends: one C1
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Item);
    TBeamMember* steel = Beam(r.Item).StlMember();
    ASSERT_NE(steel, nullptr);
    TStrings qa;
    steel->Item().AddQALines(qa);
    const std::string P = std::to_string(steel->Item().UniqueId()) + ",";
    EXPECT_EQ(Saved(qa, P + "Stl web bear C1,"), P + "Stl web bear C1," + r.Bearing);
    EXPECT_EQ(Saved(qa, P + "Stl web buck C1,"), P + "Stl web buck C1," + r.Buckling);
    for (const auto& [key, value] : {std::pair{"Stl web bear C1 R2,", r.BearingR2},
                                     std::pair{"Stl web buck C1 R2,", r.BucklingR2}})
      EXPECT_EQ(Saved(qa, P + key), *value ? P + key + value : std::string());
    EXPECT_EQ(Saved(qa, P + "Stl web bear C2,"), P + "Stl web bear C2,1.20");
  }
}

} // namespace
