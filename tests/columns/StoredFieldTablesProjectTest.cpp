// The stored fields of columns and posts as the program reads a project: the demonstration project
// with one line changed or added, opened through the loader, designed and saved back.
#include "WholeProjectFixture.h"
#include "columns/BaseColumn.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "foundation/Codepage.h"
#include "projects/ItemCalc.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <unistd.h>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

class DemoFields : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    demo = kvtest::ReadBytes(kvtest::DemoProjectPath());
    file = (std::filesystem::temp_directory_path() /
            ("kv-demo-fields-" + std::to_string(::getpid()) + ".kvw"))
               .string();
  }
  void TearDown() override {
    std::filesystem::remove(file);
    WholeProjectFixture::TearDown();
  }
  // The offset of the first line of item Item that begins with Key (UTF-8), or npos.
  std::size_t LineOf(int Item, const std::string& Key) const {
    const std::size_t item = demo.find("\nItem " + std::to_string(Item) + "=");
    const std::size_t next = demo.find("\nItem ", item + 1);
    const std::size_t at = demo.find("\n" + Utf8ToWin1252(Key), item);
    return item == std::string::npos || at >= next ? std::string::npos : at + 1;
  }
  // The demonstration project with the first line of item Item keyed Key replaced by Line.
  std::string Replaced(int Item, const std::string& Key, const std::string& Line) const {
    const std::size_t at = LineOf(Item, Key);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + Key + " in item " + std::to_string(Item));
    const std::size_t end = demo.find('\r', at);
    return demo.substr(0, at) + Utf8ToWin1252(Line) + demo.substr(end);
  }
  // The demonstration project with Line added after the first line of item Item keyed After.
  std::string Inserted(int Item, const std::string& After, const std::string& Line) const {
    const std::size_t at = LineOf(Item, After);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + After + " in item " + std::to_string(Item));
    const std::size_t end = demo.find('\r', at);
    return demo.substr(0, end) + "\r\n" + Utf8ToWin1252(Line) + demo.substr(end);
  }
  // The demonstration project with Line added before the first line of item Item keyed Before.
  std::string InsertedBefore(int Item, const std::string& Before, const std::string& Line) const {
    const std::size_t at = LineOf(Item, Before);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + Before + " in item " + std::to_string(Item));
    return demo.substr(0, at) + Utf8ToWin1252(Line) + "\r\n" + demo.substr(at);
  }
  // Writes Text as the project file and opens it; every question the program asks is recorded.
  void Open(const std::string& Text) {
    ProjectItems().ZapItems();
    std::ofstream(file, std::ios::binary) << Text;
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(Load(file)) << Said();
  }
  static TBaseColumn& Member(int Item) {
    auto* c = dynamic_cast<TBaseColumn*>(ProjectItems().ItemAt(Item - 1));
    if (c == nullptr)
      throw std::runtime_error("no column or post " + std::to_string(Item));
    return *c;
  }
  static std::string Sheet(int Item) {
    auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(Item - 1));
    if (calc == nullptr)
      return "no item";
    calc->Refresh(0);
    std::string all;
    for (const std::string& l : calc->PrintLines)
      all += l + "\n";
    return all;
  }
  // The project as it would be saved, a line each.
  static std::string Saved() {
    TStrings lines;
    ProjectItems().AddSaveLines(lines);
    std::string all;
    for (const std::string& l : lines)
      all += l + "\n";
    return all;
  }
  static std::string Title(int Item) {
    return (Item == 7 ? "Column " : "Post ") + std::to_string(Item) + " error";
  }

  std::string demo;
  std::string file;
};

// A design line in the middle of a load block drops the loads that have no value yet; the lines
// that would have filled them find no load to fill, are told as such, naming the item, and the
// rest of the block and file are read and designed. Nothing reaches a load that is gone.
TEST_F(DemoFields, ADesignLineInsideALoadBlockLeavesNoLoadToFill) {
  const struct {
    int Item;
    const char* After;
    const char* Line;
    const char* Orphan;
  } rows[] = {
      {7, "aln [load name]=Roof", "ac [recalc now]", "ald [dead]=40"},
      {8, "tln [load name]=Beam B4", "t!", "tld [dead]=#4R1D"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(Inserted(r.Item, r.After, r.Line));
    EXPECT_THAT(dialogs.tasks.empty() ? "" : TaskTexts(Title(r.Item)),
                HasSubstr(std::string("\"") + r.Orphan + "\""));
    EXPECT_TRUE(Member(r.Item).Designed()) << Sheet(r.Item);
    EXPECT_THAT(Sheet(r.Item), HasSubstr(" OK"));
    EXPECT_EQ(ProjectItems().Count(), 9);
  }
}

// The texts every stored field of a column and a post is given in turn.
const std::string FortyDigits = "1" + std::string(39, '0');
const std::string Long(100000, 'a');
const std::vector<std::string> Texts = {FortyDigits, "1e400", "-1e400", "inf", "nan",
                                        "0x10",      "1e9",   "-5",     "3.9", "",
                                        "12abc",     "1,5",   "5 kNm",  Long};

// What a kind's fields take, as the file format defines them: for each key the texts of Texts
// that are values of the field, read without a word; every other text is told once when the file
// is opened, naming the item and the field, and saved back as read. Designed: the item is designed
// whatever the field holds (an axial load's offset, which the design does not use).
struct TKeyRule {
  std::set<std::string> Read;
  bool Designed = false;
};
const std::set<std::string> All(Texts.begin(), Texts.end());
const std::set<std::string> Loads = {"-5", "3.9", "0x10", ""};
const std::set<std::string> Moments = {"-5", "3.9", "0x10", "", "5 kNm"};

struct TKind {
  int Item;
  int Other; // another column or post of the file, designed whatever this one holds
  std::function<const TStoredFieldTable&()> Table;
  const char* DesignLine; // a line missing from the item is added before it
  std::map<std::string, TKeyRule> Rules;
};

const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds = {
      {7,
       8,
       ColumnStoredFields,
       "ac [recalc now]",
       {{"aj", {All}},
        {"au", {{"-1e400", "inf", "nan", "-5", "", Long}}},
        {"ag", {}},
        {"aln", {All}},
        {"ald", {Loads}},
        {"all", {Loads}},
        {"alo", {Loads, true}},
        {"alp", {}},
        {"alb", {{"3.9"}}},
        {"aex", {{"3.9"}}},
        {"aey", {{"3.9"}}},
        {"ala", {{"3.9", ""}}},
        {"amj", {All}},
        {"ampx", {Moments}},
        {"ampy", {Moments}},
        {"aq", {{""}}},
        {"ao", {{""}}},
        {"ab", {}},
        {"aw", {{"-5", "3.9", ""}}},
        {"af", {}},
        {"at", {{""}}},
        {"ax", {{""}}},
        {"ay", {{""}}},
        {"a?", {{"-5", ""}}}}},
      {8,
       7,
       PostStoredFields,
       "t!",
       {{"tj", {All}},
        {"tl", {{"3.9"}}},
        {"tln", {All}},
        // "-5" less the post's 2.16 kN dead or 3.30 kN live load is a net tension.
        {"tld", {{"3.9", "0x10", ""}}},
        {"tll", {{"3.9", "0x10", ""}}},
        {"tlo", {Loads, true}},
        {"tlp", {}},
        // An empty size is 100 mm.
        {"tb", {{"3.9", ""}}},
        {"td", {{"3.9", ""}}},
        {"tw", {{""}}},
        // The grade's name that follows decides the grade.
        {"tg", {All, true}},
        {"tn", {}},
        {"tk", {}},
        {"tmj", {All}},
        {"tmx", {Moments}},
        {"tmy", {Moments}},
        {"t\u00f0", {}},
        {"tx", {{"3.9"}}},
        {"ty", {{"3.9"}}},
        {"tq", {{""}}},
        {"t?", {{"-5", ""}}}}},
  };
  return kinds;
}

// The project as saved holds a line of key Key whose value is Text.
bool SavedAs(const std::string& Key, const std::string& Text) {
  TStrings lines;
  ProjectItems().AddSaveLines(lines);
  for (const std::string& l : lines)
    if (l.starts_with(Key) && l.size() > Key.size() &&
        (l[Key.size()] == ' ' || l[Key.size()] == '[') && l.size() >= Text.size() + 1 &&
        l.ends_with("=" + Text))
      return true;
  return false;
}

std::string Shown(const std::string& Text) {
  return Text.size() > 40 ? Text.substr(0, 12) + "... (" + std::to_string(Text.size()) + ")"
                          : "\"" + Text + "\"";
}

// Every key of every kind's table with every text: told or read as the format defines, the item
// not designed where the design depends on the field, the other items designed, and the text
// saved back byte for byte when it was not read.
TEST_F(DemoFields, EveryStoredFieldIsReadWholeToldOnceAndSavedAsRead) {
  for (const TKind& kind : Kinds()) {
    for (const TStoredField& field : kind.Table()) {
      SCOPED_TRACE("item " + std::to_string(kind.Item) + " key " + field.Key);
      const auto rule = kind.Rules.find(field.Key);
      ASSERT_NE(rule, kind.Rules.end()) << "no rule for the key";
      for (const std::string& text : Texts) {
        SCOPED_TRACE(Shown(text));
        const std::size_t at = LineOf(kind.Item, field.Key + " ");
        const std::size_t tight = LineOf(kind.Item, field.Key + "[");
        std::string line;
        std::string file;
        if (at != std::string::npos || tight != std::string::npos) {
          const std::size_t from = at != std::string::npos ? at : tight;
          const std::string head = demo.substr(from, demo.find('=', from) + 1 - from);
          line = Win1252ToUtf8(head) + text;
          file = Replaced(kind.Item, Win1252ToUtf8(head), line);
        } else {
          line = StoredFieldLine(field, text);
          file = InsertedBefore(kind.Item, kind.DesignLine, line);
        }
        Open(file);
        const bool read = rule->second.Read.contains(text);
        const std::string told = TaskTexts(Title(kind.Item));
        if (read) {
          EXPECT_EQ(told, "");
        } else {
          EXPECT_EQ(Count(told, "\n"), 1u) << told.substr(0, 300);
          EXPECT_THAT(told.substr(0, 300),
                      testing::AnyOf(HasSubstr(field.Field.substr(0, field.Field.find('%'))),
                                     HasSubstr("is a tension")));
          // A grade that was not read is named by no grade.
          if (field.Key == "ag") {
            EXPECT_THAT(Sheet(kind.Item), Not(HasSubstr(" using S")));
          }
          // The text byte for byte, on a line of the key (whose label the writer may give anew).
          EXPECT_TRUE(SavedAs(field.Key, text)) << line.substr(0, 100);
        }
        EXPECT_EQ(Member(kind.Item).Designed(), read || rule->second.Designed)
            << Sheet(kind.Item).substr(0, 400);
        EXPECT_TRUE(Member(kind.Other).Designed()) << Sheet(kind.Other).substr(0, 400);
      }
    }
  }
}

} // namespace
