// Numbers a project file gives, read as the program reads a project: a reaction brought forward
// from an item that is not there is missing data, never 0 kN; the unit words engineers write after
// a number read as the number, other words are refused; a stored span is read whole; and a beam
// that is not calculated is not stepped along, nor given results, by any whole-project path.
#include "columns/BaseColumn.h"
#include "columns/KVHLBaseStanch.h"
#include "foundation/Codepage.h"
#include "foundation/GenMsg.h"
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"
#include "support/IsNear.h"
#include "support/StoredLineFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <unistd.h>

namespace {

using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::StartsWith;

using namespace beamproject;

// Forty digits: a number, but none that a single-precision value holds.
const std::string FortyDigits = "1" + std::string(39, '0');

class StoredNumbers : public StoredLineFixture {
protected:
  std::string Told(int item) const { return TaskTexts("Beam " + std::to_string(item) + " error"); }
  static float R1(int item, unsigned msg = WM_GETR1DEAD) {
    return SendMainMsgGetFloat(msg, item, 0);
  }
};

// Items 2 and 3 take reactions of an item 9 that the project does not hold, item 4 one of item 2
// (not calculated), item 5 one marked "?" by an earlier program: none is calculated or designed,
// each names the load and the reference, and every text is saved as it was read. B6 takes B1's
// reaction and designs as before.
TEST_F(StoredNumbers, AReactionThatCannotBeFoundIsMissingDataNotZero) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/missing-reactions.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 6);
  const struct {
    int Item;
    const char* Told;
  } beams[] = {
      {2, "Load 2 (Trimmer of another job) W1 \"#9R1D\": the reaction #9R1D cannot be found"},
      {5, "W1 \"? #1R1D\": is a reaction of another item that cannot be found"},
  };
  for (const auto& b : beams) {
    SCOPED_TRACE(b.Item);
    const std::string told = Told(b.Item);
    EXPECT_THAT(told, HasSubstr(b.Told)) << Said();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_FALSE(Beam(b.Item).Loads().LengthsValid());
    const std::string sheet = Sheet(b.Item);
    EXPECT_THAT(sheet, HasSubstr("INVALID DATA ENTERED"));
    EXPECT_THAT(sheet, Not(HasSubstr("Reactions")));
    // The beam gives no reaction to items that take it.
    EXPECT_TRUE(std::isnan(R1(b.Item))) << R1(b.Item);
  }
  // The columns name the load and the reference and design no section.
  for (const auto& [item, text] :
       {std::pair{3, "Load 2 (Beam of another job) value \"#9R2D\": the reaction #9R2D cannot be "
                     "found"},
        std::pair{4, "Load 2 (Beam B2) value \"#2R1D\": the reaction #2R1D cannot be taken: item 2 "
                     "(Loads) is not designed"}}) {
    SCOPED_TRACE(item);
    auto* column = dynamic_cast<TBaseStanchion*>(ProjectItems().ItemAt(item - 1));
    ASSERT_NE(column, nullptr);
    EXPECT_THAT(column->InputFaults(), Contains(HasSubstr(text)));
    EXPECT_THAT(Sheet(item), Not(HasSubstr("152x152")));
  }
  // By hand, B1 5.0 kN/m over 4 m gives R1 dead 10 kN; at 2 m of B6's 4 m span it
  // gives 5 kN at each end.
  EXPECT_THAT(R1(1), kvtest::IsNear(10.0, 1e-4));
  EXPECT_TRUE(Beam(6).Loads().LengthsValid()) << Beam(6).Loads().LengthsFault();
  EXPECT_THAT(R1(6), kvtest::IsNear(5.0, 1e-4));
  EXPECT_EQ(Told(6), "");
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, IsSupersetOf({"ld2w1 [load]=#9R1D", "ald [dead]=#9R2D", "ald [dead]=#2R1D",
                                  "ld2w1 [load]=? #1R1D"}));
  EXPECT_TRUE(dialogs.corrections.empty());
}

// C1 takes a reaction of an item 9 that the project does not hold, and C2 takes C1's load: C1
// is not designed and gives no load, so C2 is not designed either, naming the load it cannot find,
// instead of being designed for C1's other loads alone.
TEST_F(StoredNumbers, AColumnMissingABroughtForwardLoadGivesNoLoadOn) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/column-missing-bf.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 2);
  for (const auto& [item, text] :
       {std::pair{1, "Load 2 (Beam of another job) value \"#9R1D\": the reaction #9R1D cannot be "
                     "found"},
        std::pair{2, "Load 2 (Column C1) value \"#1R1D\": the reaction #1R1D cannot be taken: "
                     "item 1 (Column) is not designed"}}) {
    SCOPED_TRACE(item);
    auto* column = dynamic_cast<TBaseStanchion*>(ProjectItems().ItemAt(item - 1));
    ASSERT_NE(column, nullptr);
    EXPECT_THAT(column->InputFaults(), Contains(HasSubstr(text)));
    EXPECT_FALSE(column->Designed());
    EXPECT_THAT(Sheet(item), AllOf(HasSubstr(text), Not(HasSubstr("152x152"))));
  }
  for (unsigned msg : {WM_GETR1DEAD, WM_GETR1LIVE, WM_GETR1TOTAL, WM_GETR2DEAD})
    EXPECT_TRUE(std::isnan(R1(1, msg))) << msg << ": " << R1(1, msg);
}

// B1 takes a reaction of an item 9 that the project does not hold, so it is not designed; B2 and
// C3 take B1's reactions and B4 takes C3's load. Each giver exists: each taker names it as not
// designed rather than as no item at all, and is not designed either.
TEST_F(StoredNumbers, AReactionOfAnItemNotDesignedNamesThatItem) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/reactions-of-items-not-designed.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 4);
  EXPECT_THAT(Told(1), HasSubstr("W1 \"#9R1D\": the reaction #9R1D cannot be found: no calculated "
                                 "item before this one gives it"));
  const struct {
    int Item;
    const char* Told;
  } beams[] = {
      {2, "Load 2 (Trimmer B1) W1 \"#1R1D\": the reaction #1R1D cannot be taken: item 1 (Loads) "
          "is not designed"},
      {4, "Load 2 (Column C3) W1 \"#3R1D\": the reaction #3R1D cannot be taken: item 3 (Column) "
          "is not designed"},
  };
  for (const auto& b : beams) {
    SCOPED_TRACE(b.Item);
    EXPECT_THAT(Told(b.Item), HasSubstr(b.Told)) << Said();
    EXPECT_THAT(Told(b.Item), Not(HasSubstr("no calculated item")));
    EXPECT_FALSE(Beam(b.Item).Loads().LengthsValid());
    EXPECT_TRUE(std::isnan(R1(b.Item)));
  }
  auto* column = dynamic_cast<TBaseStanchion*>(ProjectItems().ItemAt(2));
  ASSERT_NE(column, nullptr);
  EXPECT_THAT(column->InputFaults(),
              Contains(HasSubstr("Load 2 (Beam B1) value \"#1R2D\": the reaction #1R2D cannot be "
                                 "taken: item 1 (Loads) is not designed")));
  EXPECT_FALSE(column->Designed());
}

// The unit words written after a number read as the number (by hand: R1 dead = 4.5 x 5 / 2 +
// 5 x 3 / 5 = 14.25 kN, R1 live = 10 x 5 / 2 = 25 kN); tonnes and kilograms are not kilonewtons.
TEST_F(StoredNumbers, UnitWordsReadAsTheNumberAndOtherWordsAreRefused) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/unit-words.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 3);
  EXPECT_EQ(Told(1), "") << Said();
  EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
  EXPECT_THAT(R1(1), kvtest::IsNear(14.25, 1e-4));
  EXPECT_THAT(R1(1, WM_GETR1LIVE), kvtest::IsNear(25.0, 1e-4));
  EXPECT_THAT(Told(2), HasSubstr("W1 \"10 t\": Invalid character found (10 t)"));
  EXPECT_THAT(Told(3), HasSubstr("W1 \"3 kg\": Invalid character found (3 kg)"));
  for (int item : {2, 3})
    EXPECT_FALSE(Beam(item).Loads().LengthsValid()) << item;
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, IsSupersetOf({"ld1w1 [load]=4.5 KN per m", "ld2w1 [load]=10 kN/m",
                                  "ld3w1 [load]=5 kN", "ld1w1 [load]=10 t"}));
}

// A unit stored after a number is read only where it is the field's: a moment (kNm) is not a
// UDL and a load per metre is not a point load, each told naming the field and not calculated; a
// position in mm is metres (by hand, B3: 2 kN/m from 0.5 m to 3.5 m is 6 kN at 2.0 m, R1 = 6 x 2
// / 4 = 3 kN; 4 kN at 1.0 m, R1 = 4 x 3 / 4 = 3 kN; R1 dead = 6 kN). Texts are saved as read.
TEST_F(StoredNumbers, AUnitIsReadOnlyInAFieldOfItsQuantity) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/unit-fields.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 3);
  EXPECT_THAT(Told(1),
              HasSubstr("W1 \"5 kNm\": Unit kNm does not fit this value: enter it in kN/m"));
  EXPECT_THAT(Told(2),
              HasSubstr("W1 \"3 kN/m\": Unit kN/m does not fit this value: enter it in kN"));
  for (int item : {1, 2})
    EXPECT_FALSE(Beam(item).Loads().LengthsValid()) << item;
  EXPECT_EQ(Told(3), "") << Said();
  EXPECT_THAT(R1(3), kvtest::IsNear(6.0, 1e-4));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, IsSupersetOf({"ld1w1 [load]=5 kNm", "ld1w1 [load]=3 kN/m",
                                  "ld1x1 [start pos]=500 mm", "ld2x1 [start pos]=1000mm"}));
}

// A column's, a post's and a bearing's stored texts take a unit only where it is the field's: a
// load in kN, an offset or a size in mm, an effective length in m or mm, a moment in kNm. Any other
// is told naming item and field, the item is not designed (no correction dialog comes up, from the
// design or the save), and the text is saved back as read. The units that fit design as by hand:
// C3 carries 150 + 20 = 170 kN, Fc = 170 x 1000/2920 = 58.2 N/mm2; its moment is
// 20 x (100 + 152.4/2)/1000 + 2 = 5.52 kNm; 3000 mm about xx is 3.00 m, 300/6.54 = 45.9. P2's
// 2400 mm about xx is 2.4 m (it was 2400 m), 1 kNm on Zxx 100 x 100^2/6 = 166.7 cm3 is 6.00 N/mm2.
TEST_F(StoredNumbers, AColumnPostOrBearingReadsAUnitOnlyInAFieldOfItsQuantity) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/member-unit-fields.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 6);
  const std::string fits = " does not fit this value: enter it in ";
  EXPECT_THAT(TaskTexts("Column 1 error"),
              HasSubstr("The load \"Floors\" \"150 kNm\": Unit kNm" + fits + "kN"));
  EXPECT_THAT(TaskTexts("Column 2 error"),
              AllOf(HasSubstr("The offset of load \"Beam B1\" \"0.1 m\": Unit m" + fits + "mm"),
                    HasSubstr("The additional moment \"5 kN\": Unit kN" + fits + "kNm")));
  EXPECT_THAT(TaskTexts("Post 4 error"),
              AllOf(HasSubstr("The load \"Roof\" \"10 kN/m\": Unit kN/m" + fits + "kN"),
                    HasSubstr("The depth \"0.1 m\": Unit m" + fits + "mm")));
  EXPECT_THAT(Told(6), HasSubstr("Bearing R1 additional load \"5 kNm\": Unit kNm" + fits + "kN"));
  EXPECT_TRUE(dialogs.corrections.empty()) << dialogs.corrections.front().Message;
  for (int item : {1, 2, 4}) {
    auto* member = dynamic_cast<TBaseColumn*>(ProjectItems().ItemAt(item - 1));
    ASSERT_NE(member, nullptr);
    EXPECT_FALSE(member->Designed()) << item;
  }
  EXPECT_THAT(Sheet(6), HasSubstr("INVALID DATA ENTERED"));
  const std::string c3 = Sheet(3);
  EXPECT_THAT(c3, HasSubstr("Ex</> = 3.00 m.  Slenderness"));
  EXPECT_THAT(c3, HasSubstr(" = 3.00 x 100/6.54 = 45.9"));
  EXPECT_THAT(c3, HasSubstr(" = 170 x 1000/(29.2 x 100) = 58.2N/mm"));
  EXPECT_THAT(c3, HasSubstr(" = 5.52 x 1000/164.0 = 33.7 N/mm"));
  const std::string p2 = Sheet(5);
  EXPECT_THAT(p2, HasSubstr("Ex</> = 2.4 m.   L"));
  EXPECT_THAT(p2, HasSubstr(" = 1.00 x 1000/166.7 = 6.00 N/mm"));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, IsSupersetOf({"ald [dead]=150 kNm", "alo [offset]=0.1 m",
                                  "ampx [additional moments]=5 kN", "tld [dead]=10 kN/m",
                                  "bb1+dead [add dead]=5 kNm"}));
  EXPECT_THAT(save, Contains(StartsWith("td [depth]=0.1")));
}

// A stored span is a number as the file writes one, read whole: "1e9" is not 1 m, "4,8" not
// 48 m, and a word is not 0. Each is told naming the beam and the field, not calculated, and saved
// back as it was read; so is a column's length.
TEST_F(StoredNumbers, AStoredSpanIsReadWholeAndSavedAsRead) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/span-texts.kvw")));
  ASSERT_EQ(ProjectItems().Count(), 5);
  // A column's stored length "3e0" is not 3 m either: told, and the column is not designed.
  EXPECT_THAT(Said(), HasSubstr("Column 5 error | The length \"3e0\" is not a number"));
  auto* column = dynamic_cast<TBaseStanchion*>(ProjectItems().ItemAt(4));
  ASSERT_NE(column, nullptr);
  EXPECT_FALSE(column->InputFaults().empty());
  for (const auto& [item, text] : {std::pair{1, "1e9"}, {2, "4,8"}, {3, "abc"}}) {
    SCOPED_TRACE(item);
    EXPECT_THAT(Told(item), HasSubstr(std::string("The span \"") + text +
                                      "\" read from the project file is not a number"))
        << Said();
    EXPECT_FALSE(Beam(item).Loads().LengthsValid());
    EXPECT_THAT(Sheet(item), HasSubstr("NO VALID SPAN ENTERED"));
    EXPECT_THAT(Beam(item).PrjMgrLine(), AllOf(HasSubstr("!!! "), Not(HasSubstr("NAN"))));
  }
  // 4.0 kN/m over 4.8 m: 9.6 kN at each end.
  EXPECT_EQ(Told(4), "");
  EXPECT_THAT(R1(4), kvtest::IsNear(9.6, 1e-4));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, IsSupersetOf({"L: [span]=1e9", "L: [span]=4,8", "L: [span]=abc",
                                  "L: [span]=4.800", "alb [length]=3e0"}));
  EXPECT_THAT(save, Not(Contains(HasSubstr("=NAN"))));
}

// Every other number an item stores is read whole as well: the fixture's steel beam with a
// padstone and a plate, flitch and glulam beams, a column on a base plate and a post (a project of
// total loads, so that the load factors are stored) are designed as they stand; each row gives one
// line a value that only starts as a number (a count "2x", a decimal comma, an exponent, a
// fraction where a whole number is stored), a number beyond what a number holds, or a flag or
// order that is none of the texts the field is written as. The item is told naming the field, is
// not designed, saves the text back as read, also after a save and reopen, and its export gives
// the text as read and says that the item is not designed. A field the member does not use (a
// glulam count on a solid beam, a bolt on a beam without plates) is kept all the same.
TEST_F(StoredNumbers, EveryStoredNumberIsReadWholeAndSavedAsRead) {
  const std::filesystem::path base = kvtest::TestDataPath("projects/damaged/stored-numbers.kvw");
  ASSERT_TRUE(Load(base));
  ASSERT_EQ(ProjectItems().Count(), 5);
  EXPECT_EQ(Said(), "");
  for (int item = 1; item <= 3; ++item)
    EXPECT_TRUE(Beam(item).Loads().LengthsValid()) << Beam(item).Loads().LengthsFault();
  for (int item = 4; item <= 5; ++item)
    EXPECT_THAT(Sheet(item), HasSubstr(" OK")) << "item " << item;
  ProjectItems().ZapItems();
  const std::string stored = FileText(base);
  const std::string file = TempProject("stored-numbers");
  const struct {
    int Item;
    std::string Line; // the whole line, key and description as the fixture has them
    const char* Field;
    const char* Why = "is not a"; // how the sentence naming the field goes on
    const char* Xml = "";         // the attribute the export gives, as read
  } rows[] = {
      {1, "b\u00f2 [min width]=1O", "Steel minimum width"},
      {1, "b\u00f3 [max width]=5e2", "Steel maximum width"},
      {1, "bt [pbc table]=4x", "Steel pbc table"},
      {1, "b? [flag %]=9O", "Steel flag percentage"},
      {1, "bb1s [masonry strength]=0,817", "Bearing R1 masonry strength"},
      {1, "bb1w [width]=1e2", "Bearing R1 width"},
      {1, "bb2l [length]=200mm", "Bearing R2 length"},
      {1, "bb2p [plate thickness]=1.5", "Bearing R2 plate thickness"},
      {1, "bb1f [load factor]=1.5O", "Bearing R1 load factor"},
      {1, "bb1s [masonry strength]=" + FortyDigits, "Bearing R1 masonry strength",
       "is beyond the range of a number"},
      {1, "bb1t [bearing type]=3.9", "Bearing R1 type", "is not 0, 1, 2 or 3"},
      {1, "bb2t [bearing type]=1e9", "Bearing R2 type", "is not 0, 1, 2 or 3"},
      {1, "bb1u [unreinf]=1e9", "Bearing R1 unreinforced flag", "is not 0 or 1"},
      {1, "bb1w [width]=0", "Bearing R1 width", "is not above 0"},
      {1, "bb2w [width]=-150", "Bearing R2 width", "is not above 0"},
      {1, "bb2l [length]=-200", "Bearing R2 length", "is below 0"},
      {1, "bb1p [pad ht]=-1", "Bearing R1 padstone height", "is below 0"},
      {1, "bo [check order]=1e9", "Steel check order", "is not 0, 1 or 2"},
      {1, "bq [show details]=2", "Steel show details", "is not 0, 1, N, Y, NO or YES"},
      {1, "bg [steel grade]=S235", "Steel grade", "is not 43, 50, S275 or S355"},
      {2, "t\u00f0 [number of members]=2x", "Timber number of members", "is not a",
       "Members=\"2x\""},
      {2, "te [E-value]=8,208", "Timber E-value"},
      {2, "tk [k3 value]=1.25x", "Timber load-duration factor K3", "is not a", "K3=\"1.25x\""},
      {2, "t? [flag %]=abc", "Timber flag percentage", "is not a", "Flag=\"abc\""},
      {2, "tw [wet]=1e9", "Timber wet flag", "is not 0 or 1", "Wet=\"1e9\""},
      {2, "tq [details]=Y", "Timber show details", "is not 0 or 1", "ShowDetails=\"Y\""},
      {2, "fo [bolt diameter]=12.5", "Flitch bolt diameter", "is not a", "FlitchBoltDiam=\"12.5\""},
      {2, "fs [bolt offset]=5O", "Flitch bolt offset"},
      {2, "tuct [Lam count]=7x", "Glulam lamination count"},
      {2, "tb1s [masonry strength]=0.8.1", "Bearing R1 masonry strength", "is not a",
       "MasonryStrength=\"0.8.1\""},
      {2, "tb1s [masonry strength]=-" + FortyDigits, "Bearing R1 masonry strength",
       "is beyond the range of a number", "MasonryStrength=\"-1000"},
      {2, "tb1w [width]=1,000", "Bearing R1 width", "is not a", "Width=\"1,000\""},
      {2, "tb1p [plate thickness]=1O", "Bearing R1 plate thickness", "is not a", "PlateThk=\"1O\""},
      {2, "tb1t [bearing type]=nan", "Bearing R1 type", "is not 0, 1, 2 or 3", "Type=\"nan\""},
      {2, "tb1t [bearing type]=" + FortyDigits, "Bearing R1 type", "is not 0, 1, 2 or 3"},
      {2, "tb1p [plate thickness]=-20", "Bearing R1 plate thickness", "is below 0"},
      {3, "tuct [Lam count]=7x", "Glulam lamination count", "is not a", "Laminations=\"7x\""},
      {3, "tuthk [Lam thickness]=4.5e1", "Glulam lamination thickness"},
      {3, "fo [bolt diameter]=1x", "Flitch bolt diameter"},
      {4, "ab [base]=1x", "The base plate choice", "is not a", "Base=\"1x\""},
      {4, "aw [factor loads]=1,5", "The base plate load factor"},
      {4, "af [conc fcu]=30N", "The base plate concrete fcu"},
      {4, "at [plate thick]=2O", "The base plate thickness"},
      {4, "a? [flag %]=-", "The flag percentage", "is not a", "Flag=\"-\""},
      {4, "ao [check order]=3.9", "The check order", "is not 0, 1 or 2", "CheckOrder=\"3.9\""},
      {4, "aq [show details]=1", "The show details", "is not N, Y, NO or YES", "ShowDetails=\"1\""},
      {5, "t\u00f0 [members]=l", "The number of members", "is not a", "Members=\"l\""},
      {5, "tk [k3 value]=1.5,0", "The load-duration factor K3", "is not a", "K3=\"1.5,0\""},
      {5, "t? [flag %]=99%", "The flag percentage"},
      {5, "tw [wet]=1e9", "The wet flag", "is not 0 or 1", "Wet=\"1e9\""},
      {5, "tq [details]=0x2", "The show details", "is not 0 or 1", "ShowDetails=\"0x2\""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    const std::string& line = r.Line;
    const std::string value = line.substr(line.find('=') + 1);
    const std::string named = std::string(r.Field) + " \"" + value + "\" " + r.Why;
    ReadAsWrittenAndReopened(
        file, stored, r.Item, line,
        [&] {
          const std::string kind = r.Item <= 3 ? "Beam " : r.Item == 4 ? "Column " : "Post ";
          EXPECT_THAT(TaskTexts(kind + std::to_string(r.Item) + " error"), HasSubstr(named))
              << Said();
          EXPECT_THAT(Sheet(r.Item), AllOf(HasSubstr(named), Not(HasSubstr(" OK"))));
          if (r.Item <= 3) {
            EXPECT_FALSE(Beam(r.Item).Loads().LengthsValid());
          }
        },
        [&](const TStrings& save) {
          EXPECT_THAT(save, Not(Contains(AnyOf(HasSubstr("=INF"), HasSubstr("=inf")))));
          // The export gives the item's text as read (or leaves the field out) and says why the
          // item is not designed.
          std::string xml;
          ProjectItems().XMLSaveToString(xml);
          const std::size_t from = xml.find("<ITEM_" + std::to_string(r.Item));
          const std::string element = xml.substr(from, xml.find("<ITEM_", from + 1) - from);
          EXPECT_THAT(element, AllOf(HasSubstr("NotDesigned=\"" + std::string(r.Field)),
                                     HasSubstr(r.Xml), Not(HasSubstr("INF"))));
        });
  }
  std::filesystem::remove(file);
}

// A bearing type that is no type leaves what the end is unknown: the beam is not designed, and
// the save gives back the type and every line of its group (masonry, strength, sizes, flag,
// factor) as read, also once saved and reopened. End 1 of the steel beam is a padstone, end 2 a
// plate, end 1 of the timber beam a plate; a type read as the file writes it is designed.
TEST_F(StoredNumbers, ABearingTypeThatIsNoTypeKeepsEveryLineOfItsEnd) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("bearing-type");
  // The lines of the end's group as the fixture holds them.
  const auto group = [&](int item, const std::string& prefix) {
    std::vector<std::string> lines;
    const std::size_t from = stored.find("\nItem " + std::to_string(item) + "=");
    const std::size_t to = stored.find("\nItem ", from + 1);
    for (std::size_t at = stored.find("\n" + prefix, from); at < to;
         at = stored.find("\n" + prefix, at + 1)) {
      const std::string line = stored.substr(at + 1, stored.find('\r', at + 1) - at - 1);
      if (std::string("mswlpuf").find(line[prefix.size()]) != std::string::npos)
        lines.push_back(line);
    }
    return lines;
  };
  for (const auto& [item, prefix] :
       {std::pair{1, "bb1"}, std::pair{1, "bb2"}, std::pair{2, "tb1"}}) {
    const std::vector<std::string> kept = group(item, prefix);
    ASSERT_GE(kept.size(), 5u) << prefix;
    for (const std::string& type : {std::string("3.9"), std::string("1e9"), std::string("inf"),
                                    std::string("-2"), FortyDigits}) {
      const std::string line = std::string(prefix) + "t [bearing type]=" + type;
      SCOPED_TRACE(line);
      ReadAsWrittenAndReopened(
          file, stored, item, line,
          [&] {
            const std::string named =
                std::string("Bearing R") + prefix[2] + " type \"" + type + "\" is not 0, 1, 2 or 3";
            EXPECT_THAT(Told(item), HasSubstr(named)) << Said();
            EXPECT_FALSE(Beam(item).Loads().LengthsValid());
          },
          [&](const TStrings& save) { EXPECT_THAT(save, IsSupersetOf(kept)); });
    }
  }
  // As written, with or without the type's name, the end is designed as before.
  for (const std::string& type : {std::string("2 [padstone]"), std::string("2")}) {
    std::ofstream(file, std::ios::binary) << WithLine(stored, 1, "bb1t [bearing type]=" + type);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Told(1), "") << type;
    EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << type;
    TStrings save;
    ProjectItems().AddSaveLines(save);
    EXPECT_THAT(save, Contains("bb1t [bearing type]=2 [padstone]"));
    ProjectItems().ZapItems();
  }
  std::filesystem::remove(file);
}

// The steel grade is read as the file writes it (43, 50) or by its name; a name that holds a 5
// is not S355 for that ("S275" was read as S355, a strength the member does not have).
TEST_F(StoredNumbers, TheSteelGradeIsReadAsWrittenOrByItsName) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("steel-grade");
  for (const auto& [text, grade] : {std::pair{"43", "S275"}, std::pair{"S275", "S275"},
                                    std::pair{"50", "S355"}, std::pair{"s355", "S355"}}) {
    SCOPED_TRACE(text);
    std::ofstream(file, std::ios::binary)
        << WithLine(stored, 1, std::string("bg [steel grade]=") + text);
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Told(1), "");
    TBeamMember* steel = Beam(1).StlMember();
    ASSERT_NE(steel, nullptr);
    EXPECT_THAT(Sheet(steel->Item()),
                HasSubstr(std::string("to BS449 Part 2 using ") + grade + " steel"));
    ProjectItems().ZapItems();
  }
  std::filesystem::remove(file);
}

// A length beyond what the program designs is told and the member is not calculated; the file
// gets the length back as it was read, never as the nearest single-precision value (99999999999
// is not 99999997952.000) nor, for forty digits, as INF, which the next open would refuse.
TEST_F(StoredNumbers, ALengthBeyondWhatIsDesignedIsSavedAsRead) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("stored-lengths");
  const struct {
    int Item;
    std::string Line;
    std::string Told;
  } rows[] = {
      {1, "L: [span]=99999999999",
       "The span 99999999999 read from the project file is longer "
       "than 100 m"},
      {1, "L: [span]=" + FortyDigits,
       "The span " + FortyDigits +
           " read from the project file "
           "is longer than 100 m"},
      {1, "L: [span]=-" + FortyDigits, "read from the project file is negative"},
      {4, "alb [length]=" + FortyDigits, "Column 4 error | The length "},
      {5, "tl [length]=" + FortyDigits, "Post 5 error | The length "},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    ReadAsWrittenAndReopened(
        file, stored, r.Item, r.Line,
        [&] {
          EXPECT_THAT(Said(), HasSubstr(r.Told));
          if (r.Item == 1)
            EXPECT_FALSE(Beam(1).Loads().LengthsValid());
          else
            EXPECT_THAT(Sheet(r.Item), Not(HasSubstr(" OK")));
        },
        [&](const TStrings& save) {
          // Keyed lines; the item list's comment lines show the project manager's lines.
          EXPECT_THAT(save,
                      Not(Contains(AnyOf(HasSubstr("=INF"), HasSubstr("=-INF"),
                                         AllOf(HasSubstr("99999997952"), Not(StartsWith("{")))))));
          std::string xml;
          ProjectItems().XMLSaveToString(xml);
          EXPECT_THAT(xml, Not(HasSubstr("INF")));
          const std::string value = r.Line.substr(r.Line.find('=') + 1);
          if (r.Item == 1) {
            EXPECT_THAT(xml, AllOf(HasSubstr("Span=\"" + value + "\""),
                                   HasSubstr("NotDesigned=\"The span &quot;" + value + "&quot;")));
          }
        });
  }
  std::filesystem::remove(file);
}

// A number refused as read is quoted as the file gave it wherever the beam says why it is not
// calculated: its sheet, its steel member's sheet, its summary and its QA lines. Never as the
// number it is held as: 99999999999 is held as 99999997952, forty digits as not-a-number. A load
// beyond 100,000 kN/m is quoted as its text, as before.
TEST_F(StoredNumbers, ANumberBeyondWhatIsDesignedIsQuotedAsRead) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("stored-quoted");
  const struct {
    std::string Line;
    std::string Fault; // why the beam is not calculated
    std::string Span;  // as the summary shows it
  } rows[] = {
      {"L: [span]=99999999999", "Span 99999999999 m. is longer than 100 m.", "99999999999"},
      {"L: [span]=-" + FortyDigits, "Span -" + FortyDigits + " m. is negative or not a number",
       "-" + FortyDigits},
      {"ld1w1 [load]=123456789012",
       "Load 1 (Floor) W1 \"123456789012\": is more than 100,000 kN or kN/m.", "5.0"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    std::ofstream(file, std::ios::binary) << WithLine(stored, 1, r.Line);
    ASSERT_TRUE(Load(file));
    TBeam& beam = Beam(1);
    beam.Refresh(0);
    TStrings lines = beam.PrintLines;
    lines.insert(lines.end(), beam.DispLines.begin(), beam.DispLines.end());
    const TCalcItem& steel = beam.StlMember()->Item();
    lines.insert(lines.end(), steel.PrintLines.begin(), steel.PrintLines.end());
    TStrings summary;
    beam.AddSummaryLines(summary);
    TStrings qa;
    beam.AddQALines(qa);
    EXPECT_THAT(lines, Contains("<e>" + r.Fault +
                                (r.Line.starts_with("L:")
                                     ? ": enter a span from 0 to 100 m. (0 for a cantilever) "
                                       "to calculate this beam"
                                     : ": correct it to calculate this beam")));
    EXPECT_THAT(steel.PrintLines, Contains("<e>" + r.Fault + ": not calculated"));
    EXPECT_THAT(summary,
                IsSupersetOf({"<!>Span: " + r.Span + " m.", "<!>Not calculated: " + r.Fault}));
    EXPECT_THAT(beam.PrjMgrLine(), StartsWith("!!! "));
    const std::string read = r.Line.substr(r.Line.find('=') + 1);
    EXPECT_THAT(qa, Contains(AllOf(HasSubstr("not calculated,"), HasSubstr(read))));
    if (r.Line.starts_with("L:")) {
      EXPECT_THAT(qa, Contains("1001,Beam span," + read));
    }
    for (const TStrings* shown : {&lines, &summary})
      EXPECT_THAT(*shown, Not(Contains(AnyOf(HasSubstr("99999997952"), HasSubstr("NAN"),
                                             HasSubstr("123456790528")))));
    ProjectItems().ZapItems();
  }
  std::filesystem::remove(file);
}

// A post's grade number that is no number is followed in the file by the grade's name, which
// decides the grade: with a name the grade list holds, the post is designed with that grade and
// nothing is said of the number; with one it does not hold, the number stays refused, is told and
// keeps the post undesigned. Either way the message and the design agree.
TEST_F(StoredNumbers, APostGradeNumberThatIsNoNumberIsDecidedByTheGradeName) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("stored-grade");
  const std::string named = "The grade number \"1x\" is not a whole number";
  for (const char* grade : {"C24", "C99"}) {
    SCOPED_TRACE(grade);
    const bool known = std::string(grade) == "C24";
    std::ofstream(file, std::ios::binary) << WithLine(WithLine(stored, 5, "tg [grade number]=1x"),
                                                      5, std::string("tn [grade]=") + grade);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    const std::string sheet = Sheet(5);
    if (known) {
      EXPECT_THAT(Said(), Not(HasSubstr("grade number"))) << Said();
      EXPECT_THAT(sheet, AllOf(HasSubstr(" OK"), Not(HasSubstr(named))));
    } else {
      EXPECT_THAT(TaskTexts("Post 5 error"), HasSubstr(named)) << Said();
      EXPECT_THAT(sheet, AllOf(HasSubstr(named), Not(HasSubstr(" OK"))));
      TStrings save;
      ProjectItems().AddSaveLines(save);
      EXPECT_THAT(save, Contains("tg [grade number]=1x"));
    }
    ProjectItems().ZapItems();
  }
  std::filesystem::remove(file);
}

// Numbers that design nothing are read whole too. A unique id "1e9" is not 1, which another item
// may hold: it is told and written back as read, and the item gets an id of its own meanwhile.
// Print options "4x" are told and written back as read while the item keeps its options. Either
// way the item is designed.
TEST_F(StoredNumbers, UniqueIdsAndPrintOptionsAreReadWhole) {
  const std::string stored = FileText(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string file = TempProject("stored-settings");
  const struct {
    int Item;
    const char* Line;
    const char* Told;
    bool Kept; // the line is written back as read
  } rows[] = {
      // Every kind writes its refused id back as read (and takes an id of its own meanwhile).
      {1, "l# [Unique ID]=1e9", "The unique id \"1e9\" is not a whole number", true},
      {4, "a# [Unique ID]=1007.0", "The unique id \"1007.0\" is not a whole number", true},
      {5, "t# [Unique ID]=99999999999", "The unique id \"99999999999\" is too large", true},
      {1, "lp [print ops]=4x", "The print options \"4x\" is not a whole number", true},
      {4, "ap [printops]=6.4e1", "The print options \"6.4e1\" is not a whole number", true},
      {5, "tp [print ops]=1,28", "The print options \"1,28\" is not a whole number", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    std::ofstream(file, std::ios::binary) << WithLine(stored, r.Item, r.Line);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    EXPECT_THAT(Said(), HasSubstr(r.Told));
    if (r.Item == 1)
      EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
    else
      EXPECT_THAT(Sheet(r.Item), HasSubstr(" OK"));
    TStrings save;
    ProjectItems().AddSaveLines(save);
    if (r.Kept) {
      EXPECT_THAT(save, Contains(r.Line));
    } else {
      // An id of its own, not the number the text starts with, and written from now on.
      const std::string line = r.Line;
      const int id = ProjectItems().ItemAt(r.Item - 1)->UniqueId();
      EXPECT_NE(id, std::strtoll(line.c_str() + line.find('=') + 1, nullptr, 10));
      EXPECT_THAT(save, Contains(line.substr(0, line.find('=') + 1) + std::to_string(id)));
    }
    ProjectItems().ZapItems();
  }
  std::filesystem::remove(file);
}

// Beam 3 of this file spans 10^9 m: it is not calculated, and the QA lines, the summary and the
// export give no results for it (stepping along it in millimetres would take minutes); they say
// why instead. The other beams write their results as before.
TEST_F(StoredNumbers, ABeamThatIsNotCalculatedGivesNoResultsOnAnyPath) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/span-1e9.kvw")));
  TItemList& items = ProjectItems();
  const std::string U = std::to_string(items.ItemAt(2)->UniqueId()) + ",";
  const TStrings qa = items.QALines("x.kvw");
  std::vector<std::string> mine;
  for (const std::string& l : qa)
    if (l.starts_with(U))
      mine.push_back(l);
  EXPECT_THAT(mine,
              Contains(AllOf(HasSubstr("Beam not calculated,"), HasSubstr("longer than 100 m."))));
  for (const std::string& l : mine)
    EXPECT_THAT(l, Not(AnyOf(HasSubstr("max BM"), HasSubstr("max SF"), HasSubstr("R1 unf"),
                             HasSubstr("deflection"))))
        << l;
  EXPECT_THAT(qa, Contains(HasSubstr("Beam span max BM,")));
  TStrings summary;
  items.AddSummaryLines(summary);
  const std::string all = ::testing::PrintToString(summary);
  EXPECT_THAT(all, HasSubstr("Not calculated: Span 1000000000 m. is longer than 100 m."));
  // The export writes every beam with its loads; beam 3 says why it is not designed, as the file
  // gave its span, and the others say nothing of the kind.
  std::string xml;
  ASSERT_TRUE(items.XMLSaveToString(xml));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
  const pugi::xml_node root = doc.document_element();
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const pugi::xml_node beam = root.child(("ITEM_" + std::to_string(n)).c_str());
    EXPECT_STREQ(beam.attribute("ItemType").value(), "Beam");
    EXPECT_EQ(beam.attribute("UniqueID").as_int(), items.ItemAt(n - 1)->UniqueId());
    EXPECT_EQ(beam.attribute("NotDesigned").empty(), n != 3);
    EXPECT_TRUE(beam.child("LOAD_1")) << "no loads exported";
  }
  const pugi::xml_node b3 = root.child("ITEM_3");
  EXPECT_STREQ(b3.attribute("Span").value(), "1000000000");
  EXPECT_STREQ(b3.attribute("NotDesigned").value(),
               "The span \"1000000000\" read from the project file is not a span of 0 to 100 m.");
  EXPECT_THAT(Said(), Not(HasSubstr("XML export")));
  EXPECT_THAT(Sheet(3), Not(HasSubstr("Reactions")));
}

} // namespace
