// A column's or a post's block that a project file gives without its design line (a file cut
// short, or one edited by hand), read as the program reads a project: the demonstration project
// with that line taken out, opened through the loader. The member is read as its lines give it
// and designed when it is next shown; until then a save writes its block as it was read, without
// the design line, so that opening the save gives the same member and saving it again the same
// file, rather than a member designed (its loads sorted, its index line changed) by the reopening.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "support/RoundTrip.h"
#include "support/StoredFieldWalk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class BlockWithoutDesignLine : public storedwalk::StoredFieldProject {
protected:
  static TBaseColumn& Member(int Item) { return columntest::ProjectMember(Item); }
  // The project as saved to the file, without its first line, which holds the time of the save.
  std::string SavedFile() {
    EXPECT_TRUE(ProjectItems().SaveFile(file));
    const std::string all = kvtest::ReadBytes(file);
    return all.substr(all.find('\n'));
  }
};

// Column C1 carries 88.79 kN; post P1 carries beam B4's 2.16 kN dead and 3.30 kN live.
TEST_F(BlockWithoutDesignLine, IsSavedAsReadUntilShownThenDesigned) {
  const struct {
    int Item;
    const char* Line;
    const char* Figure;
  } rows[] = {{7, "ac [recalc now]", "88.79"}, {8, "t!", "5.46"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(Replaced(r.Item, r.Line, ""));
    EXPECT_FALSE(Member(r.Item).Designed());
    EXPECT_THAT(wholeproject::SavedLines(r.Item), Not(Contains(r.Line)));
    const std::string first = SavedFile();
    Open(kvtest::ReadBytes(file));
    EXPECT_FALSE(Member(r.Item).Designed());
    const std::string second = SavedFile();
    EXPECT_TRUE(second == first) << kvtest::FirstDifference(first, second);
    // Shown, the member is designed as its design line would have designed it, and saved with it.
    EXPECT_THAT(Sheet(r.Item), HasSubstr(r.Figure));
    EXPECT_TRUE(Member(r.Item).Designed());
    EXPECT_THAT(wholeproject::SavedLines(r.Item), Contains(r.Line));
  }
}

} // namespace
