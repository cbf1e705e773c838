// Lines of a column's or a post's block that give no value, and values the member does not use,
// read as the program reads a project: the demonstration project with one line changed or added,
// opened through the loader, designed, saved and opened again. A load is never dropped, nor a
// setting taken, for a line without a value: it is told once naming the item and the field, the
// item is not designed where its design depends on the field, and the line is saved as read.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "support/StoredFieldWalk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using storedwalk::Count;
using ::testing::HasSubstr;
using ::testing::Not;

class EmptyValueLines : public storedwalk::StoredFieldProject {
protected:
  static TBaseColumn& Member(int Item) { return columntest::ProjectMember(Item); }
  static std::string Title(int Item) {
    return (Item == 7 ? "Column " : "Post ") + std::to_string(Item) + " error";
  }
  // The project as saved to the file, without its first line, which holds the time of the save.
  std::string SavedFile() {
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    const std::string all = kvtest::ReadBytes(file);
    return all.substr(all.find('\n'));
  }
  // The first line of the saved file's block of item Item that begins with Key + " [", or "".
  static std::string SavedLine(int Item, const std::string& Key) {
    for (const std::string& l : wholeproject::SavedLines(Item))
      if (l.starts_with(Key + " [") || l.starts_with(Key + "["))
        return l;
    return {};
  }
};

// Column C1's roof load of 40 kN dead, 15 kN live and the load of beam B3 give 88.79 kN and a sum
// of stress ratios of 0.504; post P1 carries beam B4's reaction, 2.16 kN dead and 3.30 kN live.
// A value line without a value leaves its load's value missing: it is told once, naming item,
// load and field, the member is not designed (no 48.79 kN, no 3.30 kN alone, no OK), and the line
// is saved as read.
TEST_F(EmptyValueLines, ALoadWithoutAValueIsToldNotDesignedAndSavedAsRead) {
  Open(demo);
  ASSERT_THAT(Sheet(7), HasSubstr("88.79"));
  ASSERT_THAT(Summary(), HasSubstr("0.504 OK"));
  const struct {
    int Item;
    const char* Key;
    const char* Line;
    const char* Load;
    const char* NotShown;
  } rows[] = {
      {7, "ald [dead]=40", "ald [dead]=", "Roof", "48.79"},
      {7, "all [live]=15", "all [live]=", "Roof", "73.79"},
      {8, "tld [dead]=#4R1D", "tld [dead]=", "Beam B4", "3.30"},
      {8, "tll [live]=#4R1L", "tll [live]=", "Beam B4", "2.16"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(Replaced(r.Item, r.Key, r.Line));
    const std::string told = TaskTexts(Title(r.Item));
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    EXPECT_THAT(told, HasSubstr(std::string("The load \"") + r.Load + "\" is not given"));
    EXPECT_FALSE(Member(r.Item).Designed());
    const std::string sheet = Sheet(r.Item);
    EXPECT_THAT(sheet, HasSubstr("value is not given"));
    EXPECT_THAT(sheet, Not(HasSubstr(r.NotShown)));
    EXPECT_THAT(sheet, Not(HasSubstr(" OK")));
    EXPECT_TRUE(Member(r.Item == 7 ? 8 : 7).Designed());
    // Saved as read, once, and the same again after opening the save.
    const std::string first = SavedFile();
    EXPECT_EQ(Count(first, std::string("\n") + r.Line + "\r"), 1u);
    Open(kvtest::ReadBytes(file));
    EXPECT_FALSE(Member(r.Item).Designed());
    EXPECT_EQ(SavedFile(), first);
  }
}

// The older single load lines, a column's axial load and a post's dead or live load, without a
// value: the load is not dropped nor taken as 0 kN; it is told once in the line's own words, the
// member is not designed, and the load is saved in today's lines with its value as read, the
// same again after opening the save.
TEST_F(EmptyValueLines, AnOlderLoadLineWithoutAValueIsToldNotDesignedAndSavedAsRead) {
  const struct {
    int Item;
    const char* Before;
    const char* Line;
    const char* Told;
    const char* Saved;
  } rows[] = {
      {7, "ac [recalc now]", "aad [axial dead]=", "The value of load \"Axial load\" is not given",
       "aln [load name]=Axial load\r\nald [dead]=\r"},
      {7, "ac [recalc now]", "aat [axial total]= ", "The value of load \"Axial load\" is not given",
       "aln [load name]=Axial load\r\nald [dead]=\r"},
      {8, "t!", "ta [dead load]=", "The load \"Dead load\" is not given",
       "tln [load name]=Dead load\r\ntld [dead]=\r"},
      {8, "t!", "tal [live load]=", "The load \"Live load\" is not given",
       "tln [load name]=Live load\r\ntll [live]=\r"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(InsertedBefore(r.Item, r.Before, r.Line));
    const std::string told = TaskTexts(Title(r.Item));
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    EXPECT_THAT(told, HasSubstr(r.Told));
    EXPECT_FALSE(Member(r.Item).Designed());
    EXPECT_THAT(Sheet(r.Item), HasSubstr("value is not given"));
    const std::string first = SavedFile();
    EXPECT_EQ(Count(first, r.Saved), 1u) << first;
    Open(kvtest::ReadBytes(file));
    EXPECT_FALSE(Member(r.Item).Designed());
    EXPECT_EQ(SavedFile(), first);
  }
}

// The older live load line of a column in a project of total loads: the load is a total there, as
// the "all" line that saves it reads back, so its save is written once as a total and reads back
// the same, and the column is designed as before (the design takes the total either way).
TEST_F(EmptyValueLines, AnOlderLiveLoadLineInAProjectOfTotalLoadsReadsBackTheSame) {
  std::string text = InsertedBefore(7, "alb [length]", "aal [axial live]=9");
  const std::size_t entry = text.find("jl [load entry]=dead/live");
  ASSERT_NE(entry, std::string::npos);
  text.replace(entry, std::string("jl [load entry]=dead/live").size(), "jl [load entry]=total");
  Open(text);
  const std::string sheet = Sheet(7);
  const std::string first = SavedFile();
  const std::size_t at = first.find("Item 7=");
  const std::string block = first.substr(at, first.find("\nItem 8=", at) - at);
  EXPECT_EQ(Count(block, "aln [load name]=Beam B3\r\nald [dead]=9\r"), 1u) << block;
  EXPECT_EQ(Count(block, "all [live]"), 0u) << block;
  Open(kvtest::ReadBytes(file));
  EXPECT_EQ(Sheet(7), sheet);
  EXPECT_EQ(SavedFile(), first);
}

// A line of a setting without a value: the setting is not taken as 0, "no" or the order it had.
// A setting the design depends on keeps the member undesigned; the print options, the details
// choice and the flag percentage, which the design can do without, are kept as they were. Each is
// told once naming item and field and saved as read.
TEST_F(EmptyValueLines, ASettingWithoutAValueIsToldAndSavedAsRead) {
  const struct {
    int Item;
    const char* Key;
    const char* Field;
    bool Designed;
  } rows[] = {
      {7, "ao", "The check order", false},
      {7, "at", "The base plate thickness", false},
      {7, "ax", "The base plate dimension B", false},
      {7, "ay", "The base plate dimension D", false},
      {7, "aq", "The show details", true},
      {7, "a?", "The flag percentage", true},
      {7, "ap", "The print options are not given", true},
      {8, "tq", "The show details", true},
      {8, "tw", "The wet flag", false},
      {8, "tb", "The width", false},
      {8, "td", "The depth", false},
      {8, "t?", "The flag percentage", true},
      {8, "tp", "The print options are not given", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Key);
    const std::size_t at = LineOf(r.Item, std::string(r.Key) + " ");
    ASSERT_NE(at, std::string::npos);
    const std::string head = demo.substr(at, demo.find('=', at) + 1 - at);
    Open(Replaced(r.Item, std::string(r.Key) + " ", head));
    const std::string told = TaskTexts(Title(r.Item));
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    EXPECT_THAT(told, HasSubstr(r.Field));
    EXPECT_EQ(Member(r.Item).Designed(), r.Designed) << Sheet(r.Item);
    EXPECT_TRUE(Member(r.Item == 7 ? 8 : 7).Designed());
    // Without a value, under the key (whose label the writer may give anew).
    const std::string saved = SavedLine(r.Item, r.Key);
    EXPECT_TRUE(saved.starts_with(r.Key) && saved.ends_with("]=")) << saved;
    const std::string first = SavedFile();
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(SavedFile(), first);
  }
}

// An axial load has no offset: a text a file gives it, a number or not, is told once as not used,
// the member is designed as before, and the text is saved as read.
TEST_F(EmptyValueLines, AnAxialLoadsOffsetIsToldAsNotUsedAndSavedAsRead) {
  for (const int item : {7, 8}) {
    for (const std::string text : {"0x10", "-5", "3.9"}) {
      SCOPED_TRACE(std::to_string(item) + " " + text);
      const std::string key = item == 7 ? "alo" : "tlo";
      Open(Replaced(item, key + " ", key + " [offset]=" + text));
      const std::string told = TaskTexts(Title(item));
      EXPECT_EQ(Count(told, "\n"), 1u) << told;
      EXPECT_THAT(told, HasSubstr("\"" + text + "\" is given to an axial load"));
      EXPECT_THAT(told, HasSubstr("it is not used"));
      EXPECT_TRUE(Member(item).Designed());
      if (item == 7) {
        EXPECT_THAT(Sheet(7), HasSubstr("88.79"));
      }
      EXPECT_EQ(SavedLine(item, key), key + " [offset]=" + text);
      const std::string first = SavedFile();
      Open(kvtest::ReadBytes(file));
      EXPECT_EQ(SavedFile(), first);
    }
  }
}

// A load whose position is refused is kept as read, once: its block is saved back as one load, not
// with a new empty partner at every save.
TEST_F(EmptyValueLines, ALoadWhosePositionIsRefusedIsSavedOnce) {
  for (const int item : {7, 8}) {
    SCOPED_TRACE(item);
    const std::string key = item == 7 ? "alp" : "tlp";
    const std::string name = item == 7 ? "aln [load name]=" : "tln [load name]=";
    Open(Replaced(item, key + " ", key + " [position]=9"));
    EXPECT_FALSE(Member(item).Designed());
    const std::size_t from = LineOf(item, name) - 1;
    const std::size_t loads =
        Count(demo.substr(from, demo.find("\nItem ", from) - from), "\n" + name);
    std::string saved = SavedFile();
    const std::string first = saved;
    for (int cycle = 0; cycle < 3; ++cycle) {
      SCOPED_TRACE(cycle);
      Open(kvtest::ReadBytes(file));
      EXPECT_EQ(Member(item).Loads->Count(), static_cast<int>(loads));
      EXPECT_THAT(Sheet(item), Not(HasSubstr("Load " + std::to_string(loads + 1))));
      saved = SavedFile();
      EXPECT_EQ(saved, first);
    }
    EXPECT_EQ(Count(saved, "\n" + key + " [position]=9\r"), 1u);
  }
}

// An effective length is kept as typed: a plain number gains its unit once, an expression keeps
// its case, and a unit is read in either case. Designed as read, and again once saved and opened.
TEST_F(EmptyValueLines, AnEffectiveLengthIsKeptAsTyped) {
  const struct {
    int Item;
    const char* Key;
    const char* Text;
    const char* Saved;
  } rows[] = {
      {7, "aex", "3.0", "3.0 m"},
      {7, "aex", "3.5*cos30", "3.5*cos30"},
      {7, "aey", "3.5*cos30", "3.5*cos30"},
      {7, "aex", "3.0 M", "3.0 M"},
      {8, "tx", "3.0", "3.0 m"},
      {8, "ty", "3.5*cos30", "3.5*cos30"},
      {8, "tx", "3.0 M", "3.0 M"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.Key) + " " + r.Text);
    const std::size_t at = LineOf(r.Item, std::string(r.Key) + " ");
    ASSERT_NE(at, std::string::npos);
    const std::string head = demo.substr(at, demo.find('=', at) + 1 - at);
    Open(Replaced(r.Item, std::string(r.Key) + " ", head + r.Text));
    EXPECT_EQ(TaskTexts(Title(r.Item)), "");
    EXPECT_TRUE(Member(r.Item).Designed()) << Sheet(r.Item);
    EXPECT_EQ(SavedLine(r.Item, r.Key), head + r.Saved);
    const std::string first = SavedFile();
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(TaskTexts(Title(r.Item)), "");
    EXPECT_TRUE(Member(r.Item).Designed()) << Sheet(r.Item);
    EXPECT_EQ(SavedFile(), first);
  }
}

// A base plate load factor serves a project of total loads only: in this one, of dead and live
// loads, a damaged factor is told as not used, the column is designed, and the text is saved as
// read, in either form of the line.
TEST_F(EmptyValueLines, AnUnusedLoadFactorIsToldAsNotUsedAndSavedAsRead) {
  for (const std::string line : {"aw [factor loads]=12abc", "aaf [factor loads]=12abc"}) {
    SCOPED_TRACE(line);
    Open(InsertedBefore(7, "ac [recalc now]", line));
    const std::string told = TaskTexts(Title(7));
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    EXPECT_THAT(told, HasSubstr("The base plate load factor \"12abc\""));
    EXPECT_THAT(told, HasSubstr("it is not used"));
    EXPECT_TRUE(Member(7).Designed()) << Sheet(7);
    EXPECT_THAT(Summary(), HasSubstr("0.504 OK"));
    EXPECT_EQ(SavedLine(7, "aw"), "aw [factor loads]=12abc");
    const std::string first = SavedFile();
    Open(kvtest::ReadBytes(file));
    EXPECT_TRUE(Member(7).Designed());
    EXPECT_EQ(SavedFile(), first);
  }
}

// A factor line without a value in a project of dead and live loads is kept as read; once the
// project enters total loads the column names it as any field given no value is named, the
// empty text quoted, and is not designed.
TEST_F(EmptyValueLines, AnEmptiedUnusedLoadFactorIsNamedOnceTheProjectEntersTotals) {
  Open(InsertedBefore(7, "ac [recalc now]", "aw [factor loads]="));
  EXPECT_TRUE(Member(7).Designed()) << Sheet(7);
  PrjInfo.LoadEntry = leTotal;
  const std::string sheet = Sheet(7);
  EXPECT_FALSE(Member(7).Designed()) << sheet;
  EXPECT_THAT(sheet, HasSubstr("The base plate load factor \"\" is not given"));
  EXPECT_THAT(sheet, Not(HasSubstr("\"\" The base plate load factor")));
  PrjInfo.LoadEntry = leDeadLive;
}

} // namespace

namespace {

// A length line without a value after one that gave the length leaves the member without a
// length, as the same line alone does: the member is named and listed by the length the saved
// file gives when it is opened again, not by the one the block gave before.
TEST_F(EmptyValueLines, ALengthEmptiedByALaterLineIsNoLength) {
  for (const int item : {7, 8}) {
    SCOPED_TRACE(item);
    const std::string key = item == 7 ? "alb" : "tl";
    Open(Inserted(item, key + " [", key + " [length]="));
    EXPECT_THAT(TaskTexts(Title(item)), HasSubstr("length"));
    EXPECT_FALSE(Member(item).Designed());
    const std::string listed = ProjectItems().ItemIndexLine(item - 1);
    EXPECT_THAT(listed, HasSubstr("[0.0 m.]"));
    const std::string first = SavedFile();
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(ProjectItems().ItemIndexLine(item - 1), listed);
    EXPECT_FALSE(Member(item).Designed());
    EXPECT_EQ(SavedFile(), first);
  }
}

} // namespace
