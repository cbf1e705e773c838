// Value lines of beams and text pages that give no value, read as the program reads a project: a
// small project of every kind of beam load (on a span and on a cantilever-only member), a steel
// beam that chooses its section, a project text and a user text page, with one line emptied,
// opened through the loader, designed, saved and opened again. No value is taken for a line
// without one: it is told once naming the item (and the load) and the field, the item is not
// designed where its design depends on the field, and the line is saved as read.
#include "beam/BeamLoadList.h"
#include "beam/KVBeam.h"
#include "projects/TextPage.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using storedwalk::Count;
using ::testing::HasSubstr;
using ::testing::Not;

class EmptyBeamValues : public storedwalk::StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    const std::filesystem::path fixture =
        kvtest::TestDataPath("projects/empty-values/empty-values.kvw");
    Use(fixture);
    // The user text page reads its file from beside the project.
    for (std::size_t at; (at = demo.find("@DIR@")) != std::string::npos;)
      demo.replace(at, 5, fixture.parent_path().string());
  }
  static TBeam& Beam(int Item) {
    auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(Item - 1));
    if (b == nullptr)
      throw std::runtime_error("no beam " + std::to_string(Item));
    return *b;
  }
  static bool Designed(int Item) { return Beam(Item).Loads().LengthsValid(); }
  // The lines the beam and its steel member show.
  static std::string BeamSheet(int Item) {
    std::string all = Sheet(Item);
    if (TBeamMember* m = Beam(Item).StlMember())
      for (const std::string& l : m->Item().PrintLines)
        all += l + "\n";
    return all;
  }
  static TTextPage& Page(int Item) {
    auto* p = dynamic_cast<TTextPage*>(ProjectItems().ItemAt(Item - 1));
    if (p == nullptr)
      throw std::runtime_error("no text page " + std::to_string(Item));
    return *p;
  }
  // The project as given opens without a word and designs every beam.
  void ExpectAsGiven() {
    Open(demo);
    EXPECT_EQ(Said(), "");
    for (int item : {1, 2, 3})
      EXPECT_TRUE(Designed(item)) << Sheet(item);
  }
};

// Every kind of load with a value, on a span and on a cantilever-only member, and both values of a
// varying load: a value line without a value leaves the value missing. It is told once naming
// beam, load and field; the beam is not calculated (nor is the editor's copy of its loads); the
// other beams are; and the line is saved as read, again after opening the save.
TEST_F(EmptyBeamValues, ALoadValueWithoutATextIsToldNotCalculatedAndSavedAsRead) {
  ExpectAsGiven();
  const struct {
    int Item;
    const char* Key;
    const char* Named;
  } rows[] = {
      {1, "ld1w1 [load]=", "Load 1 (o.w.) W1"},        // own weight
      {1, "ld2w1 [load]=", "Load 2 (Floor) W1"},       // UDL
      {1, "ld3w1 [load]=", "Load 3 (Partition) W1"},   // part UDL
      {1, "ld4w1 [start load]=", "Load 4 (Drift) W1"}, // varying load, both ends
      {1, "ld4w2 [end load]=", "Load 4 (Drift) W2"},
      {1, "ld5w1 [load]=", "Load 5 (Post) W1"},  // point load
      {2, "ld1w1 [load]=", "Load 1 (o.w.) W1"},  // cantilever own weight
      {2, "ld2w1 [load]=", "Load 2 (Strip) W1"}, // cantilever part UDL
      {2, "ld3w1 [start load]=", "Load 3 (Wedge) W1"},
      {2, "ld3w2 [end load]=", "Load 3 (Wedge) W2"},
      {2, "ld4w1 [load]=", "Load 4 (Tip) W1"}, // cantilever point load
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Key + std::string(" of beam ") + std::to_string(r.Item));
    const std::string key = std::string(r.Key).substr(0, 5);
    Open(Replaced(r.Item, key, r.Key));
    const std::string title = "Beam " + std::to_string(r.Item) + " error";
    const std::string told = TaskTexts(title);
    EXPECT_EQ(Count(told, "\n"), 1u) << Said();
    EXPECT_THAT(told, HasSubstr(std::string(r.Named) + " is not given"));
    EXPECT_FALSE(Designed(r.Item));
    EXPECT_THAT(Sheet(r.Item), HasSubstr(std::string(r.Named) + " is not given"));
    const auto copy = Beam(r.Item).Loads().CopyOfLoadList();
    copy->RedoAll();
    EXPECT_FALSE(copy->LengthsValid());
    for (int other : {1, 2, 3})
      if (other != r.Item) {
        EXPECT_TRUE(Designed(other)) << Sheet(other);
      }
    // Saved as read, once, and the same again after opening the save.
    const std::string first = SavedFile();
    EXPECT_EQ(Count(first, std::string("\n") + r.Key + "\r"), 1u);
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(Count(TaskTexts(title), "\n"), 1u) << Said();
    EXPECT_FALSE(Designed(r.Item));
    EXPECT_EQ(SavedFile(), first);
  }
}

// A steel beam that keeps its own weight up to that of the section it chooses: an own weight the
// file gave no value is not filled in by the design; the beam is not designed, and the line is
// saved as read.
TEST_F(EmptyBeamValues, AnOwnWeightWithoutAValueIsNotFilledInByTheDesign) {
  const std::string given = demo;
  demo = Replaced(3, "lg ", "lg [options]=OW");
  demo = InsertedBefore(3, "ld1UD [new load]",
                        "ld1UD [ow load]\r\nld1de [load desc]=o.w.\r\nld1w1 [load]=\r\n"
                        "ld1x1 [start pos]=0\r\nld1x2 [end pos]=L\r\n");
  const std::string project = Recounted(demo);
  demo = given;
  Open(project);
  const std::string told = TaskTexts("Beam 3 error");
  EXPECT_EQ(Count(told, "\n"), 1u) << Said();
  EXPECT_THAT(told, HasSubstr("Load 1 (o.w.) W1 is not given"));
  wholeproject::RecalcAll();
  EXPECT_FALSE(Designed(3)) << BeamSheet(3);
  EXPECT_THAT(BeamSheet(3), Not(HasSubstr(" UB")));
  const std::string first = SavedFile();
  EXPECT_EQ(Count(first, "\nld1w1 [load]=\r"), 1u);
  Open(kvtest::ReadBytes(file));
  EXPECT_FALSE(Designed(3));
  EXPECT_EQ(SavedFile(), first);
}

// A varying load's end value without a text is missing however it came: from a file that has no
// line for it, or handed to the load list without one (the editor's Apply refuses such a row, but
// the list does not rely on that). It is not designed as 0 kN/m, and the save, which keeps the
// value empty, reads back as the same undesigned beam, on a span and on a cantilever-only member
// alike.
TEST_F(EmptyBeamValues, AVaryingLoadsEndValueWithoutATextIsMissingHoweverItCame) {
  const struct {
    int Item;
    const char* Key;
    const char* Named;
  } rows[] = {{1, "ld4w2 ", "Load 4 (Drift) W2"}, {2, "ld3w2 ", "Load 3 (Wedge) W2"}};
  for (const auto& r : rows)
    for (const bool inList : {false, true}) {
      SCOPED_TRACE(std::string(r.Named) +
                   (inList ? " without a text in the load list" : " not in the file"));
      if (inList) {
        Open(demo);
        TBeamLoadList& loads = Beam(r.Item).Loads();
        std::vector<TBeamLoadRec> grid;
        for (int i = 0; i < loads.Count(); ++i)
          grid.push_back(loads.GetLoad(i)->Data());
        loads.ZapLoads();
        for (TBeamLoadRec rec : grid) {
          if (rec.TypChr == 'V')
            rec.Ld2XP.clear();
          loads.AddLoad(rec);
        }
        Beam(r.Item).SetEdited(true);
      } else {
        Open(Replaced(r.Item, r.Key, "{no end value}"));
      }
      wholeproject::RecalcAll();
      EXPECT_FALSE(Designed(r.Item));
      EXPECT_THAT(Sheet(r.Item), HasSubstr(std::string(r.Named) + " is not given"));
      const std::string first = SavedFile();
      Open(kvtest::ReadBytes(file));
      EXPECT_FALSE(Designed(r.Item));
      EXPECT_THAT(Sheet(r.Item), HasSubstr(std::string(r.Named) + " is not given"));
      EXPECT_EQ(SavedFile(), first);
    }
}

// A varying load's second value is its own: another kind's, which no design uses and the file
// does not write, is not missing when its line is empty.
TEST_F(EmptyBeamValues, ASecondValueOfAKindWithoutOneIsNotMissing) {
  Open(Recounted(Inserted(1, "ld2w1 [load]=", "ld2w2 [end load]=")));
  EXPECT_EQ(Said(), "");
  EXPECT_TRUE(Designed(1)) << Sheet(1);
}

// The section types a steel beam chooses its section from: a line without a value is told once,
// the beam is not designed (no section of another type is chosen), and the line is saved as read.
// A beam that checks a named section chooses none, and the file the program writes for it holds
// no types: it is read without a word and designed.
TEST_F(EmptyBeamValues, SectionTypesWithoutAValueAreToldWhereTheBeamChoosesItsSection) {
  ExpectAsGiven();
  Open(Replaced(3, "bu ", "bu [sections]="));
  const std::string told = TaskTexts("Beam 3 error");
  EXPECT_EQ(Count(told, "\n"), 1u) << Said();
  EXPECT_THAT(told, HasSubstr("Steel section types are not given")) << told;
  EXPECT_FALSE(Designed(3)) << Sheet(3);
  EXPECT_THAT(BeamSheet(3), Not(HasSubstr(" UB")));
  EXPECT_TRUE(Designed(1));
  const std::string first = SavedFile();
  EXPECT_EQ(Count(first, "\nbu [sections]=\r"), 1u);
  Open(kvtest::ReadBytes(file));
  EXPECT_FALSE(Designed(3));
  EXPECT_EQ(SavedFile(), first);

  const std::string given = demo;
  demo = Replaced(3, "bu ", "bu [sections]=");
  demo = Replaced(3, "bo ", "bo [check order]=0");
  demo = InsertedBefore(3, "{steel notes}", "bn [check section]=203x133x25 UB");
  const std::string checked = Recounted(demo);
  demo = given;
  Open(checked);
  EXPECT_EQ(Said(), "");
  EXPECT_TRUE(Designed(3)) << Sheet(3);
  EXPECT_THAT(BeamSheet(3), HasSubstr("203 x 133 x 25 UB"));
}

// A text page's print options and a user text page's file: a line without a value is told once
// naming the page and the field; the page keeps the print options it had (they design nothing)
// and asks for no file while the project opens; the line is saved as read.
TEST_F(EmptyBeamValues, ATextPageLineWithoutAValueIsToldAndSavedAsRead) {
  ExpectAsGiven();
  EXPECT_EQ(Page(5).CoreText, std::vector<std::string>{"Site notes kept beside the project."});
  const struct {
    int Item;
    const char* Key;
    const char* Line;
    const char* Field;
  } rows[] = {
      {4, "up ", "up [print ops]=", "The print options are not given"},
      {5, "up ", "up [print ops]=", "The print options are not given"},
      {5, "uf ", "uf [source file]=", "The source file is not given"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.Line) + " of item " + std::to_string(r.Item));
    Open(Replaced(r.Item, r.Key, r.Line));
    const std::string told = TaskTexts("Item " + std::to_string(r.Item) + " error");
    EXPECT_EQ(Count(told, "\n"), 1u) << Said();
    EXPECT_THAT(told, HasSubstr(r.Field));
    EXPECT_EQ(Count(Said(), "\n"), 1u) << Said();
    EXPECT_EQ(Page(r.Item).PrtPrjOps, 256);
    for (int item : {1, 2, 3})
      EXPECT_TRUE(Designed(item));
    const std::string first = SavedFile();
    EXPECT_EQ(Count(first, std::string("\n") + r.Line + "\r"), 1u);
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(SavedFile(), first);
  }
}

} // namespace
