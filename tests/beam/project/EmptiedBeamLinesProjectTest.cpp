// Lines of beams that give no text, read as the Open command reads a project: a position of every
// kind of load on a span, on a cantilever and on a cantilever-only member, and the span, emptied
// alone or by a later line of the same key. A position not given is not taken as 0, as mid-span or
// as the support: the load is not shortened, moved or turned round; a span not given makes no
// cantilever of the member. Each is told once naming the beam (and the load) and the field; the
// beam is not designed, and is flagged so in its caption as in the list of items; the other beams
// are designed; and the save is the file as read, every other line (a brought-forward partner's,
// the loads' letters and order) unchanged.
#include "beam/KVBeam.h"
#include "support/BeamProjectFixture.h"
#include "support/RoundTrip.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <cctype>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using storedwalk::Count;
using ::testing::HasSubstr;
using ::testing::Not;

const char* const AllKinds = "projects/all-kinds/ALLKINDS.kvw";
const char* const EveryLoad = "projects/empty-values/empty-values.kvw";

class EmptiedBeamLines : public storedwalk::StoredFieldProject {
protected:
  static TBeam& Beam(int Item) { return beamproject::ProjectBeam(Item); }
  static bool Designed(int Item) { return Beam(Item).Loads().LengthsValid(); }
  // The fixture's project, with its storage file beside the project file; the user text page of
  // the every-load project reads its file from beside the fixture.
  void UseFixture(const std::string& Relative) {
    const std::filesystem::path fixture = kvtest::TestDataPath(Relative);
    Use(fixture);
    for (std::size_t at; (at = demo.find("@DIR@")) != std::string::npos;)
      demo.replace(at, 5, fixture.parent_path().string());
    std::filesystem::path storage = fixture;
    if (std::filesystem::exists(storage.replace_extension(".OLE")))
      std::filesystem::copy_file(storage, std::filesystem::path(file).replace_extension(".OLE"),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    std::filesystem::remove(std::filesystem::path(file).replace_extension(".OLE"));
    StoredFieldProject::TearDown();
  }
  // Text with lines added, its end line counting the lines it now has.
  static std::string Recounted(const std::string& Text) {
    const std::size_t end = Text.rfind("[");
    return Text.substr(0, end) + "[" + std::to_string(Count(Text, "\n")) + " lines written]\r\n";
  }
  // Writes Text as the project file and opens it as the Open command does: read, then every item
  // designed as its window shows it.
  void OpenAsRead(const std::string& Text) {
    ProjectItems().ZapItems();
    kvtest::WriteBytes(file, Text);
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(kvtest::OpenAsTheProgramDoes(file)) << Said();
  }
  // A project file as it stores its items: without the lines that hold the times of its save and
  // the list of items, whose lines name what each item was designed with ("{4: Beam: B4 ...}").
  static std::string Stored(const std::string& Text) {
    std::string kept;
    for (std::size_t from = 0; from < Text.size();) {
      const std::size_t end = std::min(Text.find('\n', from), Text.size() - 1) + 1;
      const std::string line = Text.substr(from, end - from);
      const std::size_t number = line.find_first_not_of(' ', 1);
      const bool listed = line.starts_with("{") && number != std::string::npos &&
                          std::isdigit(static_cast<unsigned char>(line[number]));
      if (from != 0 && line.find("[last saved]=") == std::string::npos && !listed)
        kept += line;
      from = end;
    }
    return kept;
  }
  std::string SavedFile() {
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    return kvtest::ReadBytes(file);
  }
  // The project with the line of item Item keyed Key given no text: in its place, or after it by
  // a second line of the key.
  std::string Emptied(const std::string& Text, int Item, const std::string& Key, bool Later) const {
    const std::size_t item = Text.find("\nItem " + std::to_string(Item) + "=");
    const std::size_t at = Text.find("\n" + Key, item) + 1;
    const std::size_t end = Text.find('\r', at);
    const std::string head = Text.substr(at, Text.find('=', at) + 1 - at);
    return Later ? Recounted(Text.substr(0, end) + "\r\n" + head + Text.substr(end))
                 : Text.substr(0, at) + head + Text.substr(end);
  }
};

TEST_F(EmptiedBeamLines, APositionWithoutATextIsToldNotDesignedAndSavedAsRead) {
  const struct {
    const char* Fixture;
    int Item;
    const char* Key;
    const char* Told;  // the field as told when read
    const char* Shown; // the field as the sheet names it
  } rows[] = {
      // a varying load's end: designed with length 0, and a section too small said OK
      {AllKinds, 4, "ld3x2 ", "Load 3 (Stacked storage) end position", nullptr},
      // a left cantilever's part UDL: the cantilever and its load dropped from the sheet
      {AllKinds, 5, "ld3x1 ", "Load 3 (Cantilever eaves) start position", nullptr},
      // a part UDL from 1.0 m: turned round, designed from 0 to 1.0 m
      {AllKinds, 2, "ld3x2 ", "Load 3 (Store area) end position", nullptr},
      {AllKinds, 2, "ld4x1 ", "Load 4 (Sloping wall) start position", nullptr},
      // a point load on the cantilever: moved to mid-span
      {AllKinds, 2, "ld5x1 ", "Load 5 (Balustrade post) start position",
       "Load 5 (Balustrade post) position"},
      // the dead half of a brought-forward pair: its live partner keeps its own lines
      {AllKinds, 3, "ld4x1 ", "Load 4 (B1 reaction) start position",
       "Load 4 (B1 reaction) position"},
      // own weight, which the list keeps at the member's extent
      {EveryLoad, 1, "ld1x2 ", "Load 1 (o.w.) end position", nullptr},
      // a cantilever-only member's loads: not taken as the support or the tip
      {EveryLoad, 2, "ld2x1 ", "Load 2 (Strip) start position", nullptr},
      {EveryLoad, 2, "ld2x2 ", "Load 2 (Strip) end position", nullptr},
      {EveryLoad, 2, "ld3x2 ", "Load 3 (Wedge) end position", nullptr},
      {EveryLoad, 2, "ld4x1 ", "Load 4 (Tip) start position", "Load 4 (Tip) position"},
      // the span: its loads, read as a cantilever's, were told as lying on one and saved with
      // positions the file did not give them
      {AllKinds, 4, "L: ", "The span \"\"", nullptr},
      {AllKinds, 5, "L: ", "The span \"\"", nullptr},
  };
  for (const auto& r : rows)
    for (const bool later : {false, true}) {
      SCOPED_TRACE(std::string(r.Key) + "of beam " + std::to_string(r.Item) + " in " + r.Fixture +
                   (later ? ", emptied by a later line" : ", emptied"));
      UseFixture(r.Fixture);
      const int beams = r.Fixture == AllKinds ? 5 : 3;
      OpenAsRead(demo);
      ASSERT_EQ(Said(), "");
      const std::string asGiven = SavedFile();
      const std::string project = Emptied(demo, r.Item, r.Key, later);
      OpenAsRead(project);
      const std::string title = "Beam " + std::to_string(r.Item) + " error";
      const std::string told = TaskTexts(title);
      EXPECT_EQ(Count(told, "\n"), 1u) << Said();
      EXPECT_THAT(told, HasSubstr(std::string(r.Told) + " is not given")) << Said();
      // Nothing put in its place, with a word or without.
      EXPECT_EQ(TaskTexts("Invalid load position"), "");
      EXPECT_FALSE(Designed(r.Item));
      const std::string shown = std::string(r.Shown != nullptr ? r.Shown : r.Told);
      EXPECT_THAT(Sheet(r.Item), HasSubstr(shown + " is not given"));
      EXPECT_THAT(Sheet(r.Item), Not(HasSubstr(" OK")));
      for (int other = 1; other <= beams; ++other)
        if (other != r.Item) {
          EXPECT_TRUE(Designed(other)) << Sheet(other);
        }
      // The editor's copy of the loads is not calculated either.
      if (std::string(r.Key).starts_with("ld")) {
        const auto copy = Beam(r.Item).Loads().CopyOfLoadList();
        copy->RedoAll();
        EXPECT_FALSE(copy->LengthsValid());
      }
      // Saved as read, the emptied line once and every other line as it was; the same again
      // once the save is opened.
      const std::string first = SavedFile();
      EXPECT_EQ(
          kvtest::FirstDifference(Stored(first), Stored(Emptied(asGiven, r.Item, r.Key, false))),
          "none");
      OpenAsRead(first);
      EXPECT_EQ(Count(TaskTexts(title), "\n"), 1u) << Said();
      EXPECT_FALSE(Designed(r.Item));
      EXPECT_EQ(kvtest::FirstDifference(Stored(SavedFile()), Stored(first)), "none");
    }
}

// Every field of a load given no text is named, not only the first that the load's calculation
// meets, and so is one given no text after the beam's end line, which the recalculation at the end
// line no longer sees.
TEST_F(EmptiedBeamLines, EachFieldWithoutATextIsNamedWhereverItsLineComes) {
  UseFixture(AllKinds);
  const std::string endLine = "lv [recalculate]\r\n";
  const struct {
    int Item;
    std::vector<const char*> Keys;
    bool AfterEnd; // the emptied line comes again after the end line instead
    std::vector<const char*> Told;
  } rows[] = {
      {4,
       {"ld3x1 ", "ld3x2 "},
       false,
       {"Load 3 (Stacked storage) start position", "Load 3 (Stacked storage) end position"}},
      {4,
       {"ld3w1 ", "ld3w2 "},
       false,
       {"Load 3 (Stacked storage) W1", "Load 3 (Stacked storage) W2"}},
      {4, {"ld3x2 "}, true, {"Load 3 (Stacked storage) end position"}},
      {4, {"ld3w2 "}, true, {"Load 3 (Stacked storage) W2"}},
      {5, {"ld4x1 "}, true, {"Load 4 (Water tank) start position"}},
      {5, {"ld4w1 "}, true, {"Load 4 (Water tank) W1"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.Keys.front()) + "of beam " + std::to_string(r.Item) +
                 (r.AfterEnd ? " after the end line" : ""));
    std::string project = demo;
    for (const char* key : r.Keys) {
      if (!r.AfterEnd) {
        project = Emptied(project, r.Item, key, false);
        continue;
      }
      // The load is the beam's last, which a line after the end line still reaches.
      const std::size_t item = project.find("\nItem " + std::to_string(r.Item) + "=");
      const std::size_t line = project.find(std::string("\n") + key, item) + 1;
      const std::string head = project.substr(line, project.find('=', line) + 1 - line);
      const std::size_t end = project.find(endLine, item) + endLine.size();
      project.insert(end, head + "\r\n");
    }
    OpenAsRead(r.AfterEnd ? Recounted(project) : project);
    const std::string told = TaskTexts("Beam " + std::to_string(r.Item) + " error");
    EXPECT_EQ(Count(told, "\n"), r.Told.size()) << Said();
    for (const char* field : r.Told)
      EXPECT_THAT(told, HasSubstr(std::string(field) + " is not given")) << Said();
    EXPECT_FALSE(Designed(r.Item));
  }
}

// A steel beam that adds its own weight: the design keeps the own weight at the member's extent
// and raises it to the section's weight. A position of it the file gave no text is not filled in
// from the extent: the beam is not designed, and the line is saved as read.
TEST_F(EmptiedBeamLines, AnOwnWeightsPositionWithoutATextIsNotFilledInByTheDesign) {
  UseFixture(EveryLoad);
  const std::string floor = "ld1UD [new load]\r\nld1de [load desc]=Floor\r\nld1w1 [load]=10\r\n";
  const std::size_t item = demo.find("\nItem 3=");
  std::string given = demo;
  given.replace(given.find(floor, item), floor.size(),
                "ld1UD [ow load]\r\nld1de [load desc]=o.w.\r\nld1w1 [load]=0.3\r\n"
                "ld1x1 [start pos]=0\r\nld1x2 [end pos]=L\r\n\r\n"
                "ld2UD [new load]\r\nld2de [load desc]=Floor\r\nld2w1 [load]=10\r\n");
  given.replace(given.find("lg [options]=", item), 13, "lg [options]=OW");
  for (const std::string line : {"ld1x1 [start pos]=", "ld1x2 [end pos]="}) {
    SCOPED_TRACE(line);
    const std::string project = Recounted(Emptied(given, 3, line.substr(0, 6), false));
    OpenAsRead(project);
    const std::string told = TaskTexts("Beam 3 error");
    EXPECT_EQ(Count(told, "\n"), 1u) << Said();
    EXPECT_THAT(told, HasSubstr(std::string("Load 1 (o.w.) ") + (line[4] == '1' ? "start" : "end") +
                                " position is not given"));
    EXPECT_FALSE(Designed(3));
    const std::string first = SavedFile();
    EXPECT_EQ(Count(first, "\n" + line + "\r"), 1u);
    OpenAsRead(first);
    EXPECT_FALSE(Designed(3));
    EXPECT_EQ(kvtest::FirstDifference(Stored(SavedFile()), Stored(first)), "none");
  }
}

// A beam that is not calculated is flagged in its caption as in the list of items, whether or not
// it has loads; a calculated one in neither.
TEST_F(EmptiedBeamLines, ABeamNotCalculatedIsFlaggedInItsCaptionAsInTheList) {
  UseFixture(AllKinds);
  const struct {
    int Item;
    bool Loads;   // the beam keeps its loads
    bool Emptied; // its span is given no text
  } rows[] = {{1, false, true}, {1, true, true},  {3, false, true},
              {4, false, true}, {4, true, false}, {4, false, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE("beam " + std::to_string(r.Item) + (r.Loads ? " with" : " without") + " loads" +
                 (r.Emptied ? ", its span emptied" : ""));
    std::string project = demo;
    if (!r.Loads) {
      const std::size_t item = project.find("\nItem " + std::to_string(r.Item) + "=");
      const std::size_t from = project.find("{*** LOADS ***}\r\n", item) + 17;
      project.erase(from, project.find("\nlg [", item) + 1 - from);
    }
    if (r.Emptied)
      project = Emptied(project, r.Item, "L: ", false);
    OpenAsRead(Recounted(project));
    const bool flagged = r.Emptied;
    EXPECT_EQ(Beam(r.Item).PrjMgrLine().starts_with("!!! "), flagged) << Beam(r.Item).PrjMgrLine();
    EXPECT_EQ(Beam(r.Item).GetCaption().starts_with("!!! "), flagged) << Beam(r.Item).GetCaption();
  }
}

} // namespace
