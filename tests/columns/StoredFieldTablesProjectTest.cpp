// The stored fields of columns and posts as the program reads a project: the demonstration project
// with one line changed or added, opened through the loader, designed and saved back.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "support/StoredFieldWalk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using namespace storedwalk;

class DemoFields : public StoredFieldProject {
protected:
  static TBaseColumn& Member(int Item) { return columntest::ProjectMember(Item); }
  static std::string Title(int Item) {
    return (Item == 7 ? "Column " : "Post ") + std::to_string(Item) + " error";
  }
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

// A load value line without a value gives no load: it is told, and the member is not designed.
const std::set<std::string> Loads = {"-5", "3.9", "0x10"};
const std::set<std::string> Moments = {"-5", "3.9", "0x10", "", "5 kNm"};

bool ColumnDesigned(int Item) {
  auto* c = dynamic_cast<TBaseColumn*>(ProjectItems().ItemAt(Item - 1));
  return c != nullptr && c->Designed();
}

const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds = {
      {7,
       8,
       ColumnStoredFields,
       "ac [recalc now]",
       {{"aj", {All}},
        // C1 chooses its section: without types it has none to choose among. An empty line is UC,
        // as the column's editor writes it.
        {"au", {{"-1e400", "inf", "nan", "-5", Long, ""}}},
        // A grade that was not read is named by no grade.
        {"ag", {{}, false, " using S"}},
        {"aln", {All}},
        {"ald", {Loads}},
        {"all", {Loads}},
        // The first load is axial: any offset given it is told as not used.
        {"alo", {{""}, true}},
        {"alp", {}},
        {"alb", {{"3.9"}}},
        {"aex", {{"3.9"}}},
        {"aey", {{"3.9"}}},
        {"ala", {{"3.9", ""}}},
        {"amj", {All}},
        // The older form of the moments, evaluated: the expression lines after it give the moment,
        // so any text of it is read without a word.
        {"amx", {All, true, "", {}, true}},
        {"amy", {All, true, "", {}, true}},
        {"ampx", {Moments}},
        {"ampy", {Moments}},
        // An empty details choice or flag percentage is told, and the column keeps what it had.
        {"aq", {{}, false, "", {""}}},
        {"ao", {}},
        // Print options design nothing.
        {"ap", {{"-5"}, true}},
        {"ab", {}},
        // The load factor serves a project of total loads only; this one enters dead and live.
        {"aw", {{"-5", "3.9"}, true}},
        {"af", {}},
        {"at", {}},
        {"ax", {}},
        {"ay", {}},
        {"a?", {{"-5"}, false, "", {""}}}},
       "Column 7 error",
       ColumnDesigned},
      {8,
       7,
       PostStoredFields,
       "t!",
       {{"tj", {All}},
        {"tl", {{"3.9"}}},
        {"tln", {All}},
        // "-5" less the post's 2.16 kN dead or 3.30 kN live load is a net tension.
        {"tld", {{"3.9", "0x10"}}},
        {"tll", {{"3.9", "0x10"}}},
        {"tlo", {{""}, true}},
        {"tlp", {}},
        {"tb", {{"3.9"}}},
        {"td", {{"3.9"}}},
        {"tw", {}},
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
        {"tq", {{}, false, "", {""}}},
        {"tp", {{"-5"}, true}},
        {"t?", {{"-5"}, false, "", {""}}}},
       "Post 8 error",
       ColumnDesigned},
  };
  return kinds;
}

// Every key of every kind's table with every text: told or read as the format defines, the item
// not designed where the design depends on the field, the other items designed, and the text
// saved back byte for byte when it was not read.
TEST_F(DemoFields, EveryStoredFieldIsReadWholeToldOnceAndSavedAsRead) {
  for (const TKind& kind : Kinds())
    WalkStoredFields(kind);
}

} // namespace
