// Every stored field of a steel column, a timber post and their loads with its value emptied (or
// refused), alone or by a later line of the same key, read as the program reads a project: the
// project holding every item kind, opened through the loader, designed, saved and opened again. An
// empty value is a fault unless the program's own writer gives it a meaning: a fault is told once,
// naming item, load and field, the member is not designed where its design depends on the field,
// and the line is saved as read with no other line of the file changed.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using storedwalk::Count;
using ::testing::HasSubstr;
using ::testing::Not;

class EmptiedColumnFields : public storedwalk::StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    Use(kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw"));
  }
  static TBaseColumn& Member(int Item) { return columntest::ProjectMember(Item); }
  // The project as saved, without its first line (the time of the save) and without the comment
  // lines (the list of items, which names a section a design chose).
  std::string SavedFile() {
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    return Lines(kvtest::ReadBytes(file));
  }
  static std::string Lines(const std::string& All) {
    std::string kept;
    std::size_t at = All.find('\n') + 1;
    while (at < All.size()) {
      const std::size_t end = All.find('\n', at);
      const std::string line = All.substr(at, end == std::string::npos ? end : end + 1 - at);
      if (!line.starts_with("{") && !line.starts_with("- END OF FILE"))
        kept += line;
      at = end == std::string::npos ? All.size() : end + 1;
    }
    return kept;
  }
  // Text with the labels of its lines left out ("ald [dead]=40" is "ald=40"): the writer gives a
  // line whose value it does not hold the label of its field.
  static std::string Unlabelled(const std::string& Text) {
    std::string out;
    std::size_t at = 0;
    while (at < Text.size()) {
      std::size_t end = Text.find('\n', at);
      end = end == std::string::npos ? Text.size() : end + 1;
      std::string line = Text.substr(at, end - at);
      const std::size_t open = line.find('['), close = line.find(']'), eq = line.find('=');
      if (open != std::string::npos && close != std::string::npos && eq != std::string::npos &&
          open < close && close < eq) {
        const std::size_t from = open > 0 && line[open - 1] == ' ' ? open - 1 : open;
        line.erase(from, close + 1 - from);
      }
      out += line;
      at = end;
    }
    return out;
  }
  // The lines where Saved and Expected differ, a pair each, "" when none do.
  static std::string LinesChanged(const std::string& Saved, const std::string& Expected) {
    std::istringstream a(Saved), b(Expected);
    std::string la, lb, changed;
    int n = 0;
    while (true) {
      const bool ga = static_cast<bool>(std::getline(a, la));
      const bool gb = static_cast<bool>(std::getline(b, lb));
      ++n;
      if (!ga && !gb)
        break;
      if (la != lb || ga != gb)
        changed += "line " + std::to_string(n) + ": saved \"" + (ga ? la : "(none)") +
                   "\", expected \"" + (gb ? lb : "(none)") + "\"\n";
      if (!ga || !gb)
        break;
    }
    return changed;
  }
  // Text with the line of item Item that begins with Line given Value instead of its own: the
  // first such line after the item's header.
  static std::string WithValue(const std::string& Text, int Item, const std::string& Line,
                               const std::string& Value) {
    const std::size_t item = Item == 0 ? 0 : Text.find("\nItem " + std::to_string(Item) + "=");
    const std::size_t at = Text.find("\n" + Utf8ToWin1252(Line), item) + 1;
    const std::size_t eq = Text.find('=', at) + 1;
    return Text.substr(0, eq) + Value + Text.substr(Text.find('\r', at));
  }
  // The line of item Item that begins with Line, followed by a line of the same key with Value.
  std::string Repeated(int Item, const std::string& Line, const std::string& Value) const {
    const std::size_t at = LineOf(Item, Line);
    const std::size_t eq = demo.find('=', at) + 1;
    return Inserted(Item, Line, Win1252ToUtf8(demo.substr(at, eq - at)) + Value);
  }
  // Changes the project the rows are read in: "total" enters total loads, C1 with a base plate
  // load factor of 1.5; "post face" puts P1's first load at face 1, 50 mm out; "check" has C1
  // check a 152x152x23 UC.
  void Prepare(const std::string& Setup) {
    if (Setup == "total") {
      demo = WithValue(demo, 0, "jl [load entry]=", "total");
      demo = InsertedBefore(7, "af [conc fcu]=", "aw [factor loads]=1.500");
    } else if (Setup == "post face") {
      demo = WithValue(demo, 8, "tlo [offset]=", "50");
      demo = WithValue(demo, 8, "tlp [position]=", "1");
    } else if (Setup == "check") {
      demo = Replaced(7, "ao [", "ao [check]=0");
      demo = Inserted(7, "ao [", "an [user size]=152x152x23 UC");
    }
  }
  // What the user was told about item Item (a column's or a post's warnings), a line each.
  std::string ToldOf(int Item) const {
    const std::string kind = Item == 7 ? "Column" : "Post";
    std::string all;
    for (const auto& t : dialogs.tasks)
      if (t.Title.starts_with(kind) && t.Title.find(std::to_string(Item)) != std::string::npos)
        all += t.Text + "\n";
    return all;
  }
};

// The line of each field, the value it is given, what the one warning names ("" when the value is
// read without a word: a description, an empty section types line, which the column's editor
// writes for "C"), whether the member is designed, and a figure its sheet must not show. C1
// carries 88.79 kN with the 0.504 stress ratio of its 100 mm offset (0.436 at 0 mm) and chooses
// its section by weight; P1 carries beam B4's reaction.
struct TRow {
  int Item;
  const char* Line;
  const char* Value;
  const char* Told;
  bool Designed;
  const char* NotShown = "";
  const char* Setup = "";
};

const TRow Rows[] = {
    {7, "aj [", "", "", true},
    {7, "au [", "", "", true},
    {7, "ag [", "", "The steel grade", false},
    {7, "aln [load name]=Beam B3", "", "", true},
    {7, "ald [dead]=40", "", "The load \"Roof\" is not given", false, "88.79"},
    {7, "all [live]=15", "", "The load \"Roof\" is not given", false, "88.79"},
    {7, "alo [offset]=100", "", "The offset of load \"Beam B3\" is not given", false, "0.436"},
    {7, "alp [position]=1", "", "The position of load \"Beam B3\" is not given", false},
    {7, "alp [position]=1", "9", "The position of load \"Beam B3\" \"9\"", false},
    {7, "alb [", "", "length", false},
    {7, "aex [", "", "effective length", false},
    {7, "aey [", "", "effective length", false},
    {7, "amj [", "", "", true},
    {7, "aq [", "", "The show details", true},
    {7, "ao [", "", "The check order", false},
    {7, "ap [", "", "The print options", true},
    {7, "ab [", "", "The base plate choice", false},
    {7, "aw [", "", "The base plate load factor", false, "", "total"},
    {7, "af [", "", "The base plate concrete fcu", false},
    {7, "at [", "", "The base plate thickness", false},
    {7, "ax [", "", "The base plate dimension B", false},
    {7, "ay [", "", "The base plate dimension D", false},
    {7, "a? [", "", "The flag percentage", true},
    {7, "an [", "", "The section \"\" is not given", false, "152x152x30 UC", "check"},
    {8, "tj [", "", "", true},
    {8, "tl [", "", "length", false},
    {8, "tln [", "", "", true},
    {8, "tld [", "", "The load \"Beam B4\" is not given", false},
    {8, "tll [", "", "The load \"Beam B4\" is not given", false},
    {8, "tlo [offset]=50", "", "The offset of load \"Beam B4\" is not given", false, "",
     "post face"},
    {8, "tlp [", "", "The position of load \"Beam B4\" is not given", false},
    {8, "tlp [", "9", "The position of load \"Beam B4\" \"9\"", false},
    {8, "tb [", "", "The width", false},
    {8, "td [", "", "The depth", false},
    {8, "tw [", "", "The wet flag", false},
    // The grade's name that follows decides the grade.
    {8, "tg [", "", "", true},
    {8, "tg [", "abc", "", true},
    {8, "tn [", "", "The grade", false},
    {8, "tk [", "", "K3", false},
    {8, "tmj[", "", "", true},
    {8, "t\u00f0 [", "", "The number of members", false},
    {8, "tx [", "", "effective length", false},
    {8, "ty [", "", "effective length", false},
    {8, "tq [", "", "The show details", true},
    {8, "tp [", "", "The print options", true},
    {8, "t? [", "", "The flag percentage", true},
};

TEST_F(EmptiedColumnFields, AnEmptiedFieldIsToldOnceNotDesignedWhereNeededAndSavedAsRead) {
  const std::string original = demo;
  for (const TRow& r : Rows) {
    for (const bool later : {false, true}) {
      const std::string key(LineKey(r.Line));
      // A second name line would begin a load of its own.
      if (later && (key == "aln" || key == "tln"))
        continue;
      SCOPED_TRACE(std::string(r.Line) + " given \"" + r.Value + "\"" +
                   (later ? " by a later line" : ""));
      demo = original;
      Prepare(r.Setup);
      Open(demo);
      ASSERT_EQ(ToldOf(r.Item), "");
      ASSERT_TRUE(Member(r.Item).Designed()) << Sheet(r.Item);
      const std::string before = SavedFile();
      Open(later ? Repeated(r.Item, r.Line, r.Value) : WithValue(demo, r.Item, r.Line, r.Value));
      const std::string told = ToldOf(r.Item);
      if (r.Told[0] == '\0') {
        EXPECT_EQ(told, "");
      } else {
        EXPECT_EQ(Count(told, "\n"), 1u) << told;
        EXPECT_THAT(told, HasSubstr(r.Told));
      }
      EXPECT_EQ(Member(r.Item).Designed(), r.Designed) << Sheet(r.Item);
      EXPECT_TRUE(Member(r.Item == 7 ? 8 : 7).Designed());
      if (r.NotShown[0] != '\0') {
        EXPECT_THAT(Sheet(r.Item), Not(HasSubstr(r.NotShown)));
      }
      // Saved as read, no other line changed, and the same again once opened.
      const std::string saved = SavedFile();
      const std::string line =
          std::string(r.Line).find(']') == std::string::npos ? key + "=" : Unlabelled(r.Line);
      std::string expected = WithValue(Unlabelled(before), r.Item, line, r.Value);
      // The item line carries the location.
      if (const std::string head = "Item 7=A column: C1 Stanchion under B3\r";
          key == "aj" && expected.find(head) != std::string::npos)
        expected.replace(expected.find(head), head.size(),
                         "Item 7=A column: " + std::string(r.Value) + "\r");
      EXPECT_EQ(LinesChanged(Unlabelled(saved), expected), "");
      Open(kvtest::ReadBytes(file));
      EXPECT_EQ(Member(r.Item).Designed(), r.Designed);
      EXPECT_EQ(SavedFile(), saved);
    }
  }
}

} // namespace
