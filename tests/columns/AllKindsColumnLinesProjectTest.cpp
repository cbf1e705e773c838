// Lines of column C1 of the project holding every item kind, read as the program reads a project
// (through the loader). A column's check order 0 checks the section its block names: a block that
// gives the order 0 and no section line has nothing to check; it is told once, the column is not
// designed with the section a new column starts with, and the block is saved as read, with no
// section line. The older moment lines ("amx", "amy": the moment evaluated) are followed in the
// files the program writes by the expression lines ("ampx", "ampy") that give the moment: an older
// line that is no expression is told only when no expression line gives the moment after it, and
// only then is the column not designed and the text saved as read.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class AllKindsColumn : public storedwalk::StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    Use(kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw"));
  }
  std::string ToldOfColumn() const {
    std::string all;
    for (const auto& t : dialogs.tasks)
      if (t.Title.starts_with("Column") && t.Title.find('7') != std::string::npos)
        all += t.Text + "\n";
    return all;
  }
  static std::string Block(const std::string& Saved) {
    const std::size_t at = Saved.find("\nItem 7=");
    return Saved.substr(at, Saved.find("\nItem 8=") - at);
  }
};

TEST_F(AllKindsColumn, AnOrderToCheckWithoutASectionIsToldNotCheckedWithAnother) {
  const std::string order = "ao [check]=0";
  Open(Replaced(7, "ao ", order));
  const std::string told = ToldOfColumn();
  EXPECT_EQ(storedwalk::Count(told, "\n"), 1u) << told;
  EXPECT_THAT(told, HasSubstr("The section is not given for the check order 0"));
  EXPECT_FALSE(columntest::ProjectMember(7).Designed());
  EXPECT_THAT(Sheet(7), Not(HasSubstr("SECTION SIZE")));
  EXPECT_TRUE(columntest::ProjectMember(8).Designed());
  const std::string saved = SavedFile();
  EXPECT_THAT(Block(saved), HasSubstr("\n" + order + "\r\n"));
  EXPECT_THAT(Block(saved), Not(HasSubstr("\nan ")));
  Open(kvtest::ReadBytes(file));
  EXPECT_EQ(ToldOfColumn(), told);
  EXPECT_FALSE(columntest::ProjectMember(7).Designed());
  EXPECT_EQ(SavedFile(), saved);
}

// The section line after the order 0, as the writer puts it, or before it: that section is
// checked, without a word.
TEST_F(AllKindsColumn, AnOrderToCheckChecksTheSectionItsBlockNames) {
  const std::string order = "ao [check]=0";
  const std::string section = "an [user size]=203x203x46 UC";
  for (const bool before : {false, true}) {
    SCOPED_TRACE(before ? "the section line first" : "the order line first");
    Use(kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw"));
    demo = Replaced(7, "ao ", order);
    Open(Recounted(before ? InsertedBefore(7, "ao ", section) : Inserted(7, "ao ", section)));
    EXPECT_EQ(ToldOfColumn(), "");
    EXPECT_TRUE(columntest::ProjectMember(7).Designed()) << Sheet(7);
    EXPECT_THAT(Sheet(7), HasSubstr("203 x 203 x 46 UC"));
    EXPECT_THAT(Block(SavedFile()), HasSubstr("\n" + section + "\r\n"));
  }
}

// A later order line gives the order anew: one that chooses, read after the order 0 with no
// section line, leaves no section missing, and the column chooses its section without a word.
TEST_F(AllKindsColumn, AnOrderThatChoosesAfterTheOrderToCheckLeavesNoSectionMissing) {
  demo = Replaced(7, "ao ", "ao [check]=0");
  Open(Recounted(Inserted(7, "ao ", "ao [sel min weight]=1")));
  EXPECT_EQ(ToldOfColumn(), "");
  EXPECT_TRUE(columntest::ProjectMember(7).Designed()) << Sheet(7);
  EXPECT_THAT(Sheet(7), HasSubstr("SECTION SIZE"));
}

TEST_F(AllKindsColumn, OlderMomentLinesAreToldOnlyWhenNoExpressionLineGivesTheMoment) {
  const struct {
    const char* Older;
    const char* Expression; // the line that follows it, "" for none
    bool Designed;
  } rows[] = {
      {"amx [additional moments]=abc", "ampx [additional moments]=", true},
      {"amy [additional moments]=abc", "ampy [additional moments]=", true},
      {"amx [additional moments]=abc", "", false},
      {"amy [additional moments]=abc", "", false},
  };
  const std::string original = demo;
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.Older) + " then \"" + r.Expression + "\"");
    demo = original;
    const std::string older(r.Older), key = older.substr(0, 3);
    std::string text = Replaced(7, key + " ", older);
    if (*r.Expression == '\0') {
      const std::string expression = "amp" + key.substr(2) + " [additional moments]=\r\n";
      const std::size_t at = text.find(expression, text.find("\nItem 7="));
      text.erase(at, expression.size());
      text = Recounted(text);
    }
    Open(text);
    const std::string told = ToldOfColumn();
    EXPECT_EQ(columntest::ProjectMember(7).Designed(), r.Designed) << told;
    if (r.Designed) {
      EXPECT_EQ(told, "");
    } else {
      EXPECT_EQ(storedwalk::Count(told, "\n"), 1u) << told;
      EXPECT_THAT(told, HasSubstr("The additional moment \"abc\""));
      const std::string saved = SavedFile();
      EXPECT_THAT(saved, HasSubstr("\n" + older + "\r\n"));
      Open(kvtest::ReadBytes(file));
      EXPECT_EQ(ToldOfColumn(), told);
      EXPECT_FALSE(columntest::ProjectMember(7).Designed());
      EXPECT_EQ(SavedFile(), saved);
    }
  }
}

// An older moment line that is no expression, with no expression line after it, is the moment the
// design is given: the sheet names its text once, in the design's words.
TEST_F(AllKindsColumn, AnOlderMomentLineThatIsNoExpressionIsNamedOnceOnTheSheet) {
  const std::string original = demo;
  for (const std::string axis : {"x", "y"}) {
    SCOPED_TRACE(axis);
    demo = original;
    const std::string expression = "amp" + axis + " [additional moments]=\r\n";
    std::string text = Replaced(7, "am" + axis + " ", "am" + axis + " [additional moments]=abc");
    text.erase(text.find(expression, text.find("\nItem 7=")), expression.size());
    Open(Recounted(text));
    EXPECT_FALSE(columntest::ProjectMember(7).Designed());
    EXPECT_EQ(storedwalk::Count(Sheet(7), "\"abc\""), 1u) << Sheet(7);
  }
}

// A block begun again ("az") drops what its lines had kept to tell: an older moment line that is
// no expression, with an expression line that is none either, and a check order 0 with no section
// line. Neither is told, nor is the older line's text saved.
TEST_F(AllKindsColumn, ABlockBegunAgainDropsWhatItsLinesKeptToTell) {
  const struct {
    std::vector<std::pair<std::string, std::string>> Lines; // the key of each line replaced
    const char* Restart;                                    // the key of the line "az" follows
    const char* Dropped;
  } rows[] = {
      {{{"amx ", "amx [additional moments]=abc"}, {"ampx ", "ampx [additional moments]=def"}},
       "ampx ",
       "\"abc\""},
      {{{"ao ", "ao [check]=0"}}, "ao ", "check order 0"},
  };
  const std::string original = demo;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Dropped);
    demo = original;
    for (const auto& [key, line] : r.Lines)
      demo = Replaced(7, key, line);
    Open(Recounted(Inserted(7, r.Restart, "az")));
    EXPECT_THAT(ToldOfColumn(), Not(HasSubstr(r.Dropped)));
    EXPECT_THAT(Block(SavedFile()), Not(HasSubstr(r.Dropped)));
  }
}

// An expression line that gives the moment after an older line that is no expression: nothing is
// told, the column is designed with the expression, and the older line goes back as the moment
// evaluated, as the writer writes it, the same once reopened.
TEST_F(AllKindsColumn, AnOlderMomentLineGivenAnewIsWrittenAsTheMomentEvaluated) {
  const std::string original = demo;
  for (const std::string axis : {"x", "y"}) {
    SCOPED_TRACE(axis);
    const std::string older = "am" + axis + " [additional moments]=";
    const std::string expression = "amp" + axis + " [additional moments]=";
    demo = original;
    demo = Replaced(7, "am" + axis + " ", older + "abc");
    Open(Replaced(7, "amp" + axis + " ", expression + "5"));
    EXPECT_EQ(ToldOfColumn(), "");
    EXPECT_TRUE(columntest::ProjectMember(7).Designed());
    const std::string saved = SavedFile();
    EXPECT_THAT(Block(saved), HasSubstr("\n" + older + "5.000\r\n"));
    EXPECT_THAT(Block(saved), HasSubstr("\n" + expression + "5\r\n"));
    Open(kvtest::ReadBytes(file));
    EXPECT_EQ(ToldOfColumn(), "");
    EXPECT_EQ(SavedFile(), saved);
  }
}

} // namespace
