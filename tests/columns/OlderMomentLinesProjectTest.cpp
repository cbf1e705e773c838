// A column's older moment lines ("amx", "amy": the moment evaluated) are followed in the files the
// program writes by the expression lines ("ampx", "ampy") that give the moment. Read as the program
// reads a project (the project holding every item kind, through the loader): an older line that
// is no expression is told only when no expression line gives the moment after it, and only then
// is the column not designed and the text saved as read.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "support/StoredFieldWalk.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class OlderMomentLines : public storedwalk::StoredFieldProject {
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
};

TEST_F(OlderMomentLines, AreToldOnlyWhenNoExpressionLineGivesTheMoment) {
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

} // namespace
