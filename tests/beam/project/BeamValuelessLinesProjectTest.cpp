// A beam's lines that carry no value, its unique id and notes, lines of no key a beam has, and a
// load's line that comes before any load line, read as the program reads a project: the
// demonstration project with one line of beam 1 (a 5 m loads-only beam with two UDLs) changed or
// added, opened through the loader, saved, and opened again.
#include "beam/BeamLoadList.h"
#include "beam/KVBeam.h"
#include "support/BeamProjectFixture.h"
#include "support/StoredFieldWalk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace storedwalk;

class BeamValuelessLines : public StoredFieldProject {
protected:
  static TBeam& Beam(int Item) { return beamproject::ProjectBeam(Item); }
  // The demonstration project with beam 1's line keyed Key replaced by Line, or, with an empty
  // Key, Line added before the line keyed Before.
  std::string WithBeamLine(const std::string& Key, const std::string& Line,
                           const std::string& Before = "lv [recalculate]") const {
    return Key.empty() ? InsertedBefore(1, Before, Line) : Replaced(1, Key, Line);
  }
  // What beam 1 was told, under either title, a line each, with every message.
  std::string ToldBeam1() const {
    std::string all = TaskTexts("Beam 1 error") + TaskTexts("Item 1 error");
    for (const auto& m : dialogs.messages)
      all += m.Msg + "\n";
    return all;
  }
  // Opens Project, then saves it and opens the save, calling Check after each opening.
  void OpenedAndReopened(std::string Project, const std::function<void()>& Check) {
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
      Open(Project);
      Check();
      ASSERT_TRUE(ProjectItems().SaveFile(file));
      Project = kvtest::ReadBytes(file);
    }
  }
};

// A line that carries no value, with one (a short text, a long one, a number no number holds): the
// beam does what the line does, tells it once naming the beam and the line, is designed (the value
// designs nothing), and the save gives the line back as read, also once reopened. Every such row
// of the beam's lines is given them.
TEST_F(BeamValuelessLines, AValueOnALineThatCarriesNoneIsToldOnceAndSavedAsRead) {
  std::vector<std::string> keys;
  for (const TStoredField& f : BeamLineStoredFields())
    if (f.Key.size() == 2 && f.Key != "l/" && f.Key != "lb")
      keys.push_back(f.Key);
  ASSERT_THAT(keys, testing::IsSupersetOf({"lz", "lv", "lc"}));
  for (const std::string& key : keys) {
    for (const std::string& value : {std::string("5"), std::string("1e400"), Long}) {
      const std::string line = key + (key == "lv" ? " [recalculate]=" : "=") + value;
      SCOPED_TRACE(line.substr(0, 40));
      const std::string project = key == "lz"   ? WithBeamLine("lz\r", line)
                                  : key == "lv" ? WithBeamLine("lv [recalculate]", line)
                                                : WithBeamLine("", line);
      OpenedAndReopened(project, [&] {
        const std::string told = TaskTexts("Beam 1 error");
        EXPECT_THAT(told.substr(0, 300), HasSubstr("The line \"" + line.substr(0, 100)))
            << Said().substr(0, 300);
        EXPECT_THAT(told, HasSubstr("\" carries a value: a line keyed " + key + " has none"));
        EXPECT_EQ(Count(told, "\n"), 1u) << told.substr(0, 300);
        EXPECT_EQ(ToldBeam1(), told) << Said().substr(0, 300);
        EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
        EXPECT_EQ(Beam(1).Loads().Count(), 2);
        const std::string saved = Saved();
        EXPECT_EQ(Count(saved, "\n" + line + "\n"), 1u) << saved.substr(0, 600);
      });
    }
  }
}

// Lines of older versions that this one has no use for ("le", "li", "lw"), with a value or
// without: nothing is told, at the first opening or at any later one, the beam is designed as
// before, and the save gives each line back as read.
TEST_F(BeamValuelessLines, OlderLinesArePassedOverWithoutAWordAndSavedAsRead) {
  for (const std::string& line :
       {std::string("le [older]=5"), std::string("li=2.5e3"), std::string("lw [older]=abc"),
        std::string("le [older]"), std::string("lw"), "li [older]=" + Long}) {
    SCOPED_TRACE(line.substr(0, 40));
    OpenedAndReopened(WithBeamLine("", line), [&] {
      EXPECT_EQ(ToldBeam1(), "") << Said().substr(0, 300);
      EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
      EXPECT_EQ(Beam(1).Loads().Count(), 2);
      EXPECT_EQ(Count(Saved(), "\n" + line + "\n"), 1u) << Saved().substr(0, 600);
    });
  }
}

// Other lines of a beam that today's reader took as something else or dropped without a word:
// each is told once naming the beam and what the line holds, the beam is designed as before when
// the line designs nothing, and the save gives the line back byte for byte, also once reopened.
// Lines as the file writes them are read without a word.
TEST_F(BeamValuelessLines, ABeamLineNoReaderTakesIsToldOnceAndSavedAsRead) {
  const struct {
    const char* Key; // the line replaced; "" adds the line before "lv [recalculate]"
    std::string Line;
    std::string Told; // "" when nothing is told
  } rows[] = {
      {"l# [Unique ID]=", "l# [Unique ID]=12abc", "The unique id \"12abc\" is not a whole number"},
      {"l# [Unique ID]=", "l# [Unique ID]=0", "The unique id \"0\" is outside the range 1 to"},
      {"l# [Unique ID]=", "l# [Unique ID]=100000000", "The unique id \"100000000\" is outside"},
      {"l# [Unique ID]=", "l# [Unique ID]=", "The unique id is not given"},
      {"", "lq [query]=7", "The line \"lq [query]=7\" is no line of a beam or of its design"},
      {"", "l", "The line \"l\" is no line of a beam"},
      {"", "ld1q [what]=3", "The line \"ld1q [what]=3\" is no line of a beam"},
      {"", "lb3 [bearing]=1", "The line \"lb3 [bearing]=1\" is a bearing line of no end"},
      {"", "l/Wind: see sheet 4", "\"l/Wind: see sheet 4\" is a note line without \"=\""},
      // Not obeyed: the loads and notes read before it are not removed.
      {"", "lzap", "The line \"lzap\" carries a value: a line keyed lz has none"},
      // As the file writes them.
      {"l# [Unique ID]=", "l# [Unique ID]=1001", ""},
      {"", "lc", ""},
      {"", "le [older]", ""},
      {"", "lw [older]=", ""},
      {"", "l/ [note]=Wind: see sheet 4", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    OpenedAndReopened(WithBeamLine(r.Key, r.Line), [&] {
      const std::string told = TaskTexts("Beam 1 error");
      if (r.Told.empty()) {
        EXPECT_EQ(ToldBeam1(), "");
      } else {
        EXPECT_THAT(told, HasSubstr(r.Told)) << Said();
        EXPECT_EQ(Count(told, "\n"), 1u) << told;
        EXPECT_EQ(ToldBeam1(), told);
        // Only the written lines come back.
        EXPECT_EQ(Count(Saved(), "\n" + r.Line + "\n"), 1u) << Saved().substr(0, 800);
      }
      EXPECT_TRUE(Beam(1).Loads().LengthsValid()) << Beam(1).Loads().LengthsFault();
      EXPECT_EQ(Beam(1).Loads().Count(), 2);
    });
  }
}

// A refused unique id is not taken for another (another item may hold 1): the beam takes an id of
// its own, above every id read, while the file gets the text back.
TEST_F(BeamValuelessLines, ARefusedUniqueIdGivesTheBeamAnIdOfItsOwn) {
  Open(Replaced(1, "l# [Unique ID]=", "l# [Unique ID]=1e3"));
  EXPECT_THAT(TaskTexts("Beam 1 error"), HasSubstr("The unique id \"1e3\""));
  for (int item = 2; item <= ProjectItems().Count(); ++item)
    EXPECT_NE(Beam(1).UniqueId(), ProjectItems().ItemAt(item - 1)->UniqueId()) << item;
  EXPECT_GT(Beam(1).UniqueId(), 1000);
  EXPECT_TRUE(SavedAs("l#", "1e3"));
}

// Notes are kept whole and go back byte for byte: blanks, grave accents (";" in the note), the
// escaped grave accent and empty lines, those before the first text included.
TEST_F(BeamValuelessLines, NotesAreSavedByteForByte) {
  // A leading empty note line, then the notes.
  const std::string notes = "l/=\r\nl/=  indented`  two\r\nl/=\r\nl/=a \u00ac` grave and "
                            "\u00ac\u00ac` not\r\nl/=" +
                            std::string(3000, 'n');
  const std::string text = Replaced(1, "l/=", notes);
  OpenedAndReopened(text, [&] {
    EXPECT_EQ(ToldBeam1(), "");
    ASSERT_EQ(Beam(1).Loads().GetNotes().size(), 5u);
    EXPECT_EQ(Beam(1).Loads().GetNotes()[0], "");
    EXPECT_EQ(Beam(1).Loads().GetNotes()[1], "  indented;  two");
    EXPECT_EQ(Beam(1).Loads().GetNotes()[2], "");
    EXPECT_EQ(Beam(1).Loads().GetNotes()[3], "a ` grave and \u00ac; not");
    const std::string saved = Saved();
    EXPECT_THAT(saved,
                HasSubstr("\n{load notes}\nl/=\nl/=  indented`  two\nl/=\nl/=a \u00ac` grave and "
                          "\u00ac\u00ac` not\nl/=" +
                          std::string(3000, 'n') + "\n\n"));
  });
}

// A load's value, position or name that comes before any load line belongs to no load: it is not
// given to a load on a guess and not dropped; it is told once naming the beam and the line, the
// beam is not designed (its loads may be missing one), the other beams are, and the save gives the
// line back where it was read, also once reopened and in a copy of the beam. Loads entered anew
// are designed with, and the line is gone.
TEST_F(BeamValuelessLines, ALoadLineBeforeAnyLoadIsToldKeptAndNotDesigned) {
  for (const std::string line : {"ld1x2 [end pos]=3.0", "ld1w1 [load]=9.0",
                                 "ld1de [load desc]=Roof", "ld7w2 [end load]=1"}) {
    SCOPED_TRACE(line);
    OpenedAndReopened(InsertedBefore(1, "ld1UD [new load]", line), [&] {
      const std::string told = TaskTexts("Beam 1 error");
      EXPECT_THAT(told, HasSubstr("The line \"" + line + "\" belongs to no load")) << Said();
      EXPECT_EQ(Count(told, "\n"), 1u) << told;
      EXPECT_EQ(ToldBeam1(), told);
      TBeamLoadList& L = Beam(1).Loads();
      EXPECT_FALSE(L.LengthsValid());
      EXPECT_THAT(Sheet(1), AllOf(HasSubstr("belongs to no load"), Not(HasSubstr("Maximum S.F."))));
      ASSERT_EQ(L.Count(), 2);
      EXPECT_EQ(L.GetLoad(0)->Data().Ld1XP, "4.0");
      EXPECT_EQ(L.GetLoad(0)->Data().LdName, "Floor dead load");
      EXPECT_TRUE(Beam(2).Loads().LengthsValid()) << Beam(2).Loads().LengthsFault();
      const std::string saved = Saved();
      EXPECT_THAT(saved, HasSubstr("\n{*** LOADS ***}\n" + line + "\n\nld1UD [new load]\n"));
      const std::unique_ptr<TBaseItem> copy = Beam(1).CreateCopy();
      auto* beam = dynamic_cast<TBeam*>(copy.get());
      ASSERT_NE(beam, nullptr);
      beam->RedoAll();
      EXPECT_FALSE(beam->Loads().LengthsValid());
    });
    // The loads entered anew, as the beam editor enters them.
    TBeamLoadList& L = Beam(1).Loads();
    std::vector<TBeamLoadRec> recs;
    for (int i = 0; i < L.Count(); ++i)
      recs.push_back(L.GetLoad(i)->Data());
    L.ZapLoads();
    for (const TBeamLoadRec& r : recs)
      L.AddLoad(r);
    Beam(1).RedoAll();
    EXPECT_TRUE(L.LengthsValid()) << L.LengthsFault();
    EXPECT_THAT(Saved(), AllOf(Not(HasSubstr("\n" + line + "\n\nld1UD")),
                               HasSubstr("\n{*** LOADS ***}\n\nld1UD [new load]\n")));
  }
}

} // namespace
