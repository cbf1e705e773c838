// Value lines of a beam's steel and timber members and of their bearings that give no value, read
// as the program reads a project: the project of every item kind (a dead and live project: B3 a
// steel beam, B4 a timber beam, B5 a flitch beam, S1 a steel beam on a padstone and a plate), a
// line emptied in its place or emptied by a later line of the same key, opened through the loader,
// designed, saved and opened again. No value is taken for a line without one: it is told once
// when the project is opened, naming the item and the field, the beam is not designed, and the
// line is saved as read; the save opened again tells the same and saves the same bytes.
#include "beam/KVBeam.h"
#include "design/BeamDesignMembers.h"
#include "design/TimberBeamDesign.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using storedwalk::Count;
using ::testing::HasSubstr;
using ::testing::Not;

class EmptyMemberValues : public storedwalk::StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    Use(kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw"));
    // S1's plate carries a wall (a dead load, and the live reaction of B1 brought forward), and
    // B4 bears on a padstone that carries one too.
    demo = Inserted(10, "bb2t [bearing type]=3 [bearing plate]",
                    "bb2+ [add desc]=Wall\r\nbb2+dead [add dead]=5\r\n"
                    "bb2+live [add live]=#1R2L");
    demo = Replaced(4, "tb1t [bearing type]=0 [none]",
                    "tb1t [bearing type]=2 [padstone]\r\ntb1+ [add desc]=Wall\r\n"
                    "tb1+dead [add dead]=1\r\ntb1+live [add live]=#1R2L\r\n"
                    "tb1m [masonry desc]=\r\ntb1s [masonry strength]=0.700\r\n"
                    "tb1w [width]=100\r\ntb1l [length]=0\r\ntb1p [pad ht]=0\r\n"
                    "tb1u [unreinf]=1");
    demo = Recounted(demo);
  }
  // The lines of item Item in Text.
  static std::string Block(const std::string& Text, int Item) {
    const std::size_t at = Text.find("\nItem " + std::to_string(Item) + "=");
    return at == std::string::npos ? std::string()
                                   : Text.substr(at, Text.find("\nItem ", at + 1) - at);
  }
  // What was told of the beams, a line each.
  std::string ToldOfBeams() const {
    std::string all;
    for (int item : {1, 2, 3, 4, 5, 10})
      all += TaskTexts("Beam " + std::to_string(item) + " error");
    return all;
  }
  static TBeam& Beam(int Item) {
    auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(Item - 1));
    if (b == nullptr)
      throw std::runtime_error("no beam " + std::to_string(Item));
    return *b;
  }
  static bool Designed(int Item) { return Beam(Item).Loads().LengthsValid(); }
  // Every beam of the project is designed.
  static void ExpectAllDesigned() {
    for (int item : {1, 2, 3, 4, 5, 10})
      EXPECT_TRUE(Designed(item)) << "beam " << item << "\n" << Sheet(item);
  }
};

// The project as given (with the padstones' walls) opens without a word and designs every beam.
TEST_F(EmptyMemberValues, TheProjectAsGivenDesignsEveryBeam) {
  Open(demo);
  EXPECT_EQ(ToldOfBeams(), "");
  ExpectAllDesigned();
  const std::string first = SavedFile();
  Open(kvtest::ReadBytes(file));
  EXPECT_EQ(SavedFile(), first);
}

// A member's or a bearing's value without a text: an effective length read as 0 designed B3 as
// fully restrained (167 N/mm2 OK where 6.0 m fails by a factor of 4), a deflection limit read as
// 0 mm failed it without a word, an additional load on a bearing was designed and saved as 0, a
// flitch plate without a depth was told only on the sheet. Each is told once at open, naming the
// beam and the field; the beam is not designed, the others are; the line is saved as read, and
// the save reads back the same.
TEST_F(EmptyMemberValues, AValueWithoutATextIsToldOnceNotDesignedAndSavedAsRead) {
  const struct {
    int Item;
    const char* Line; // as the file gives it
    const char* Named;
  } rows[] = {
      {3, "be [span eff len]=1.0L", "Steel span effective length"},
      {3, "bl [span mex def]=L/360", "Steel span deflection limit"},
      {3, "bf1 [cant eff len]=2.5L", "Steel cantilever R1 effective length"},
      {3, "bf2 [cant eff len]=2.5L", "Steel cantilever R2 effective length"},
      {3, "bm1 [cant max def]=L/180", "Steel cantilever R1 deflection limit"},
      {3, "bm2 [cant max def]=L/180", "Steel cantilever R2 deflection limit"},
      {5, "fb [plate width]=10", "Timber flitch plate thickness"},
      {5, "fd [plate depth]=D-25", "Timber flitch plate depth"},
      {10, "bb2+dead [add dead]=5", "Bearing R2 additional load (dead)"},
      {10, "bb2+live [add live]=#1R2L", "Bearing R2 additional load (live)"},
      {4, "tb1+dead [add dead]=1", "Bearing R1 additional load (dead)"},
      {4, "tb1+live [add live]=#1R2L", "Bearing R1 additional load (live)"},
  };
  for (const auto& r : rows)
    for (const bool later : {false, true}) {
      const std::string line = r.Line;
      const std::string emptied = line.substr(0, line.find('=') + 1);
      SCOPED_TRACE(emptied + (later ? " after " + line : std::string(" in its place")) +
                   " of item " + std::to_string(r.Item));
      const std::string title = "Beam " + std::to_string(r.Item) + " error";
      Open(later ? Recounted(Inserted(r.Item, line, emptied)) : Replaced(r.Item, line, emptied));
      const std::string told = TaskTexts(title);
      EXPECT_EQ(Count(told, "\n"), 1u) << Said();
      EXPECT_THAT(told, HasSubstr(std::string(r.Named) + " \"\" is not given"));
      EXPECT_FALSE(Designed(r.Item)) << Sheet(r.Item);
      for (int other : {1, 2, 3, 4, 5, 10})
        if (other != r.Item) {
          EXPECT_TRUE(Designed(other)) << "beam " << other;
        }
      // Saved as read, once; no 0 written in its place; the same again after opening the save.
      const std::string first = SavedFile();
      EXPECT_EQ(Count(Block(first, r.Item), "\n" + emptied + "\r"), 1u);
      EXPECT_EQ(Count(Block(first, r.Item), "\n" + line + "\r"), 0u);
      Open(kvtest::ReadBytes(file));
      EXPECT_EQ(TaskTexts(title), told);
      EXPECT_FALSE(Designed(r.Item));
      EXPECT_EQ(SavedFile(), first);
    }
}

// A project of total loads has no additional dead load: the line its editor writes without a
// text is no fault there, and the bearing is designed; the load it has is still a load.
TEST_F(EmptyMemberValues, NoAdditionalDeadLoadIsNoFaultWhereLoadsAreTotals) {
  Use(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const std::string wall = "bb1+ [add desc]=Wall\r\nbb1+dead [add dead]=\r\nbb1+live [add live]=";
  Open(Recounted(Inserted(1, "bb1t [bearing type]=2 [padstone]", wall + "5")));
  EXPECT_EQ(TaskTexts("Beam 1 error"), "");
  EXPECT_TRUE(Designed(1)) << Sheet(1);
  Open(Recounted(Inserted(1, "bb1t [bearing type]=2 [padstone]", wall)));
  EXPECT_THAT(TaskTexts("Beam 1 error"), HasSubstr("Bearing R1 additional load \"\" is not given"));
  EXPECT_FALSE(Designed(1));
}

// The writer gives an additional load all three of its lines. One the file starts without the
// dead or the live line its bearing is designed with is no load of 0: told once at open, naming
// the beam, the end and the load, the beam not designed. A missing description (the editor writes
// an empty one) or a missing dead line where loads are totals (the editor writes it empty) is no
// fault: the beam is designed. Either way the line not given is not written back, and the save,
// opened again, tells the same and saves the same bytes.
TEST_F(EmptyMemberValues, AnAdditionalLoadLineNotGivenIsToldWhereTheDesignNeedsIt) {
  struct TRow {
    std::string Project;
    int Item;
    std::vector<std::string> Missing; // the keys of the lines not given
    std::string Told;                 // "" when the beam is designed
  };
  const auto without = [](std::string Text, const std::vector<std::string>& Lines) {
    for (const std::string& line : Lines)
      Text.erase(Text.find(line + "\r\n"), line.size() + 2);
    return Recounted(Text);
  };
  // A project of dead and live loads: S1's plate (R2) and B4's padstone (R1) carry the wall.
  const std::string steelDesc = "bb2+ [add desc]=Wall", steelDead = "bb2+dead [add dead]=5",
                    steelLive = "bb2+live [add live]=#1R2L";
  const std::string timberDesc = "tb1+ [add desc]=Wall", timberDead = "tb1+dead [add dead]=1",
                    timberLive = "tb1+live [add live]=#1R2L";
  std::vector<TRow> rows = {
      {without(demo, {steelDesc}), 10, {"bb2+"}, ""},
      {without(demo, {steelDead}),
       10,
       {"bb2+dead"},
       "Bearing R2 additional load (dead) is not given"},
      {without(demo, {steelLive}),
       10,
       {"bb2+live"},
       "Bearing R2 additional load (live) is not given"},
      {without(demo, {timberDesc}), 4, {"tb1+"}, ""},
      {without(demo, {timberDead}),
       4,
       {"tb1+dead"},
       "Bearing R1 additional load (dead) is not given"},
      {without(demo, {timberLive}),
       4,
       {"tb1+live"},
       "Bearing R1 additional load (live) is not given"},
      {without(demo, {timberDesc, timberDead}),
       4,
       {"tb1+", "tb1+dead"},
       "Bearing R1 additional load (dead) is not given"},
  };
  // A project of total loads: beam 1 on a padstone at R1, beam 2 (timber) on none at R2.
  Use(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  const auto steel = [&](const std::string& Lines) {
    return Recounted(Inserted(1, "bb1t [bearing type]=2 [padstone]", Lines));
  };
  const auto timber = [&](const std::string& Lines) {
    return Recounted(Inserted(2, "tb2t [bearing type]=0 [none]", Lines));
  };
  const std::string total = "Bearing R1 additional load is not given";
  rows.push_back({steel("bb1+ [add desc]=Wall\r\nbb1+live [add live]=5"), 1, {"bb1+dead"}, ""});
  rows.push_back({steel("bb1+ [add desc]=Wall\r\nbb1+dead [add dead]=1"), 1, {"bb1+live"}, total});
  // The fuzzer's input: a description line alone.
  rows.push_back({steel("bb1+ [add desc]=Wall"), 1, {"bb1+dead", "bb1+live"}, total});
  rows.push_back({timber("tb2+live [add live]=2"), 2, {"tb2+", "tb2+dead"}, ""});
  rows.push_back({timber("tb2+ [add desc]=Wall"),
                  2,
                  {"tb2+dead", "tb2+live"},
                  "Bearing R2 additional load is not given"});
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Missing.front() + " not given to beam " + std::to_string(r.Item));
    const std::string title = "Beam " + std::to_string(r.Item) + " error";
    Open(r.Project);
    const std::string told = TaskTexts(title);
    if (r.Told.empty()) {
      EXPECT_EQ(told, "") << Said();
    } else {
      EXPECT_EQ(Count(told, "\n"), 1u) << Said();
      EXPECT_THAT(told, HasSubstr(r.Told));
    }
    EXPECT_EQ(Designed(r.Item), r.Told.empty()) << Sheet(r.Item);
    const std::string first = SavedFile();
    for (const std::string& key : r.Missing)
      EXPECT_EQ(Count(Block(first, r.Item), "\n" + key + " ["), 0u) << Block(first, r.Item);
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(TaskTexts(title), told);
    EXPECT_EQ(Designed(r.Item), r.Told.empty());
    EXPECT_EQ(SavedFile(), first);
  }
}

// The project fuzzer's input: a section to check, an order that chooses one, and then a section
// line without a name. The empty name takes back the section read before it, so the order stands;
// the save puts the order where the writer puts it, and opened again it tells the same and saves
// the same bytes.
TEST_F(EmptyMemberValues, ASectionEmptiedAfterAnOrderReadsBackAsFirstRead) {
  const std::string project = Recounted(Replaced(3, "bo [check order]=1",
                                                 "bn [check section]=203x133x25 UB\r\n"
                                                 "bo [check order]=1\r\nbn [check section]="));
  Open(project);
  const std::string told = TaskTexts("Beam 3 error");
  EXPECT_EQ(Count(told, "\n"), 1u) << Said();
  EXPECT_THAT(told, HasSubstr("Steel check section \"\" is not given"));
  EXPECT_FALSE(Designed(3));
  const std::string first = SavedFile();
  const std::size_t order = first.find("\nbo [check order]=1\r");
  const std::size_t section = first.find("\nbn [check section]=\r");
  ASSERT_NE(order, std::string::npos) << first;
  ASSERT_NE(section, std::string::npos) << first;
  EXPECT_LT(order, section);
  Open(kvtest::ReadBytes(file));
  EXPECT_EQ(TaskTexts("Beam 3 error"), told);
  EXPECT_EQ(SavedFile(), first);
}

// A flitch block without its bolt line gives no diameter: told at open as none given, not as a 0
// the file never held, and the beam is not designed.
TEST_F(EmptyMemberValues, AFlitchWithoutItsBoltLineIsToldThatNoDiameterIsGiven) {
  Open(Replaced(5, "fo [bolt diameter]=12", "{no bolt line}"));
  const std::string told = TaskTexts("Beam 5 error");
  EXPECT_EQ(Count(told, "\n"), 1u) << Said();
  EXPECT_THAT(told, HasSubstr("Flitch bolt diameter \"\" is not given"));
  EXPECT_THAT(told, Not(HasSubstr("\"0\"")));
  EXPECT_FALSE(Designed(5));
  // Saved as a bolt line without a value, which reads back as the same member.
  const std::string first = SavedFile();
  EXPECT_EQ(Count(Block(first, 5), "\nfo [bolt diameter]=\r"), 1u);
  Open(kvtest::ReadBytes(file));
  EXPECT_EQ(TaskTexts("Beam 5 error"), told);
  EXPECT_EQ(SavedFile(), first);
}

// A copy of a beam designs as its original: a glulam member of 10 mm laminations (the thinnest
// the editor takes) is copied with them, not with 45 mm ones whose depth its own depth is not.
TEST_F(EmptyMemberValues, ACopyOfAGlulamBeamOfThinLaminationsDesignsAsItsOriginal) {
  Use(kvtest::TestDataPath("projects/damaged/stored-numbers.kvw"));
  demo = Replaced(3, "tuct [Lam count]=7", "tuct [Lam count]=30");
  demo = Replaced(3, "tuthk [Lam thickness]=45", "tuthk [Lam thickness]=10");
  Open(Replaced(3, "td [depth]=315", "td [depth]=300"));
  EXPECT_EQ(TaskTexts("Beam 3 error"), "");
  ASSERT_TRUE(Designed(3)) << Sheet(3);
  const std::unique_ptr<TBaseItem> copy = Beam(3).CreateCopy();
  auto* beam = dynamic_cast<TBeam*>(copy.get());
  ASSERT_NE(beam, nullptr);
  beam->RedoAll();
  EXPECT_TRUE(beam->Loads().LengthsValid()) << beam->Loads().LengthsFault();
  ASSERT_NE(beam->TimMember(), nullptr);
  auto* timber = dynamic_cast<TFlitchBeam*>(&beam->TimMember()->Item());
  ASSERT_NE(timber, nullptr);
  EXPECT_EQ(timber->Data->GlulamLamThk, 10);
  EXPECT_EQ(timber->Data->GlulamLamCt, 30);
}

} // namespace
