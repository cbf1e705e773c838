// The walk of an item kind's stored fields through the loader: a project file with one line of an
// item changed or added, opened as the program opens one, designed and saved back. Any test file
// walks its own kinds with it: it lists, for every key of a kind's table, the texts of Texts that
// are values of the field, and WalkStoredFields gives every key every text.
#pragma once

#include "foundation/Codepage.h"
#include "projects/ItemCalc.h"
#include "projects/StoredFields.h"
#include "support/WholeProjectFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace storedwalk {

inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// A text as a failure names it: a long one by its start and length.
inline std::string Shown(const std::string& Text) {
  return Text.size() > 40 ? Text.substr(0, 12) + "... (" + std::to_string(Text.size()) + ")"
                          : "\"" + Text + "\"";
}

// The texts every stored field is given in turn.
inline const std::string FortyDigits = "1" + std::string(39, '0');
inline const std::string Long(100000, 'a');
inline const std::vector<std::string> Texts = {FortyDigits, "1e400", "-1e400", "inf", "nan",
                                               "0x10",      "1e9",   "-5",     "3.9", "",
                                               "12abc",     "1,5",   "5 kNm",  Long};
inline const std::set<std::string> All(Texts.begin(), Texts.end());

// What a field takes, as the file format defines it: the texts of Texts that are values of the
// field, read without a word; every other text is told once when the file is opened, naming the
// item and the field, and saved back as read. Designed: the item is designed whatever the field
// holds (a field the design does not use). NotShown: a text the item's sheet never holds while the
// field was not read (a grade it does not hold).
// DesignedTexts: texts that are told and yet designed with (an empty setting the item keeps as
// it was). Overridden: the line writes what the item evaluates, and a later line of the item
// gives the value anew (the older form of a column's moments), so that the file gets back the
// line the project held, whatever the text.
struct TKeyRule {
  TKeyRule(std::set<std::string> ReadTexts = {}, bool IsDesigned = false,
           std::string NotShownText = {}, std::set<std::string> Designed = {},
           bool IsOverridden = false)
      : Read(std::move(ReadTexts)), Designed(IsDesigned), NotShown(std::move(NotShownText)),
        DesignedTexts(std::move(Designed)), Overridden(IsOverridden) {}
  std::set<std::string> Read;
  bool Designed = false;
  std::string NotShown;
  std::set<std::string> DesignedTexts;
  bool Overridden = false;
};

// An item kind of a project file and what each key of its table takes.
struct TKind {
  int Item;
  int Other; // another item of the file, designed whatever this one holds
  std::function<const TStoredFieldTable&()> Table;
  const char* DesignLine; // a line missing from the item is added before it
  std::map<std::string, TKeyRule> Rules;
  std::string Title;                      // the title of what the item tells: "Column 7 error"
  std::function<bool(int Item)> Designed; // the item numbered Item is designed
  std::string Prefix = {};                // before a key on its line: "ld4" for a beam's 4th load
  std::string Load = {}; // what a told load's field names it by: "4 (Sloping wall)"
};

// A project file (the demonstration project unless a test gives another) with one line changed
// or added, opened through the loader.
class StoredFieldProject : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    Use(kvtest::DemoProjectPath());
    file = (std::filesystem::temp_directory_path() /
            ("kv-stored-fields-" + std::to_string(::getpid()) + ".kvw"))
               .string();
  }
  void TearDown() override {
    std::filesystem::remove(file);
    WholeProjectFixture::TearDown();
  }
  // The project the lines are changed in.
  void Use(const std::filesystem::path& Project) { demo = kvtest::ReadBytes(Project); }
  // The offset of the first line of item Item that begins with Key (UTF-8), or npos.
  std::size_t LineOf(int Item, const std::string& Key) const {
    const std::size_t item = demo.find("\nItem " + std::to_string(Item) + "=");
    const std::size_t next = demo.find("\nItem ", item + 1);
    const std::size_t at = demo.find("\n" + Utf8ToWin1252(Key), item);
    return item == std::string::npos || at >= next ? std::string::npos : at + 1;
  }
  // The project with the first line of item Item keyed Key replaced by Line.
  std::string Replaced(int Item, const std::string& Key, const std::string& Line) const {
    const std::size_t at = LineOf(Item, Key);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + Key + " in item " + std::to_string(Item));
    const std::size_t end = demo.find('\r', at);
    return demo.substr(0, at) + Utf8ToWin1252(Line) + demo.substr(end);
  }
  // The project with Line added after the first line of item Item keyed After.
  std::string Inserted(int Item, const std::string& After, const std::string& Line) const {
    const std::size_t at = LineOf(Item, After);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + After + " in item " + std::to_string(Item));
    const std::size_t end = demo.find('\r', at);
    return demo.substr(0, end) + "\r\n" + Utf8ToWin1252(Line) + demo.substr(end);
  }
  // The project with Line added before the first line of item Item keyed Before.
  std::string InsertedBefore(int Item, const std::string& Before, const std::string& Line) const {
    const std::size_t at = LineOf(Item, Before);
    if (at == std::string::npos)
      throw std::runtime_error("no line " + Before + " in item " + std::to_string(Item));
    return demo.substr(0, at) + Utf8ToWin1252(Line) + "\r\n" + demo.substr(at);
  }
  // Text with lines added or taken out, its end line counting the lines it now has.
  static std::string Recounted(const std::string& Text) {
    const std::size_t end = Text.rfind("[");
    const std::size_t lines = Count(Text, "\n");
    return Text.substr(0, end) + "[" + std::to_string(lines) + " lines written]\r\n";
  }
  // The project as saved to the file, without its first line, which holds the time of the save.
  std::string SavedFile() {
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    const std::string all = kvtest::ReadBytes(file);
    return all.substr(all.find('\n'));
  }
  // Writes Text as the project file and opens it; every question the program asks is recorded.
  void Open(const std::string& Text) {
    ProjectItems().ZapItems();
    std::ofstream(file, std::ios::binary) << Text;
    dialogs.tasks.clear();
    dialogs.messages.clear();
    ASSERT_TRUE(Load(file)) << Said();
  }
  // The lines of item Item's page, a line each.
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
  static std::string Summary() {
    TStrings lines;
    ProjectItems().AddSummaryLines(lines);
    std::string all;
    for (const std::string& l : lines)
      all += l + "\n";
    return all;
  }
  // The project as it would be saved, a line each.
  static std::string Saved() { return wholeproject::SavedProject(); }
  // The project as saved holds a line of key Key whose value is Text.
  static bool SavedAs(const std::string& Key, const std::string& Text) {
    TStrings lines;
    ProjectItems().AddSaveLines(lines);
    for (const std::string& l : lines)
      if (l.starts_with(Key) && l.size() > Key.size() &&
          (l[Key.size()] == ' ' || l[Key.size()] == '[') && l.size() >= Text.size() + 1 &&
          l.ends_with("=" + Text))
        return true;
    return false;
  }

  // Every key of the kind's table with every text: told or read as the format defines, the item
  // not designed where the design depends on the field, the other item designed, and the text
  // saved back byte for byte when it was not read.
  void WalkStoredFields(const TKind& kind) {
    for (const TStoredField& field : kind.Table()) {
      SCOPED_TRACE("item " + std::to_string(kind.Item) + " key " + kind.Prefix + field.Key);
      const auto rule = kind.Rules.find(field.Key);
      ASSERT_NE(rule, kind.Rules.end()) << "no rule for the key";
      const std::string key = kind.Prefix + field.Key;
      for (const std::string& text : Texts) {
        SCOPED_TRACE(Shown(text));
        const std::size_t at = LineOf(kind.Item, key + " ");
        const std::size_t tight = LineOf(kind.Item, key + "[");
        std::string line;
        std::string project;
        std::string held; // the value the project's line holds
        if (at != std::string::npos || tight != std::string::npos) {
          const std::size_t from = at != std::string::npos ? at : tight;
          // A line written with no value ("tf [is flitch beam]") is given one.
          const std::size_t end = demo.find('\r', from);
          const std::size_t eq = demo.find('=', from);
          const std::string head = demo.substr(from, (eq < end ? eq + 1 : end) - from);
          held = eq < end ? Win1252ToUtf8(demo.substr(eq + 1, end - eq - 1)) : std::string();
          line = Win1252ToUtf8(head) + (eq < end ? "" : "=") + text;
          project = Replaced(kind.Item, Win1252ToUtf8(head), line);
        } else {
          line = kind.Prefix + StoredFieldLine(field, text);
          project = InsertedBefore(kind.Item, kind.DesignLine, line);
        }
        Open(project);
        const bool read = rule->second.Read.contains(text);
        const std::string told = TaskTexts(kind.Title);
        if (read) {
          EXPECT_EQ(told, "");
        } else {
          EXPECT_EQ(Count(told, "\n"), 1u) << told.substr(0, 300);
          // The field by its name, with the load's where the kind names it ("%" stands for it).
          const std::size_t load = field.Field.find('%');
          const std::string named =
              kind.Load.empty() || load == std::string::npos
                  ? field.Field.substr(0, load)
                  : field.Field.substr(0, load) + kind.Load + field.Field.substr(load + 1);
          EXPECT_THAT(told.substr(0, 300), testing::AnyOf(testing::HasSubstr(named),
                                                          testing::HasSubstr("is a tension")));
          if (!rule->second.NotShown.empty()) {
            EXPECT_THAT(Sheet(kind.Item), testing::Not(testing::HasSubstr(rule->second.NotShown)));
          }
          // The text byte for byte, on a line of the key (whose label the writer may give anew).
          EXPECT_TRUE(SavedAs(key, rule->second.Overridden ? held : text)) << line.substr(0, 100);
        }
        EXPECT_EQ(kind.Designed(kind.Item),
                  read || rule->second.Designed || rule->second.DesignedTexts.contains(text))
            << Sheet(kind.Item).substr(0, 400);
        EXPECT_TRUE(kind.Designed(kind.Other)) << Sheet(kind.Other).substr(0, 400);
      }
    }
  }

  std::string demo;
  std::string file;
};

} // namespace storedwalk
