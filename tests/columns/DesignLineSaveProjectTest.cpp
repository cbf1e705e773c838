// A column's and a post's block that ends before its design line ("ac", "t!"), read through the
// loader: the members are not designed, and a save writes what was read (no design line, no
// section the file never named, the loads in the order given), so that the file reads back the
// same. Shown, a member is designed as an edited one is, and is saved as designed.
#include "ProjectMember.h"
#include "columns/BaseColumn.h"
#include "projects/ItemManager.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class DesignLineSave : public WholeProjectFixture {
protected:
  // Column C1 (item 1: a 20 kN face load, then a 12 kN axial one; check order, no section) and
  // post P1 (item 2: a 4 kN face load, then a 3 kN axial one), neither block ending in its line.
  void SetUp() override {
    WholeProjectFixture::SetUp();
    Open("column-and-post-check-order-without-design-line.kvw");
  }
  void Open(const std::string& Seed) {
    ProjectItems().ZapItems();
    ASSERT_TRUE(Load(kvtest::TestDataPath("../fuzz/seeds/project/" + Seed)));
    ASSERT_EQ(ProjectItems().Count(), 2);
  }
  static TBaseColumn& Member(int Item) { return columntest::ProjectMember(Item); }
  static TStrings Saved() {
    TStrings lines;
    ProjectItems().AddSaveLines(lines);
    return lines;
  }
  // The values of the saved load lines that begin with Key, in order.
  static TStrings Values(const TStrings& Lines, const std::string& Key) {
    TStrings v;
    for (const std::string& l : Lines)
      if (l.starts_with(Key + " ["))
        v.push_back(l.substr(l.find('=') + 1));
    return v;
  }
};

TEST_F(DesignLineSave, IsSavedAsReadAndNotDesigned) {
  for (int item : {1, 2})
    EXPECT_FALSE(Member(item).Designed()) << item;
  const TStrings lines = Saved();
  // The project manager's lines say what the reopened file gives: nothing designed.
  EXPECT_THAT(lines, Contains("{1: Column: C1 [3.0 m.] NOT DESIGNED}"));
  EXPECT_THAT(lines, Contains(HasSubstr("Timber post/stud: P1 [2.4 m.] NOT DESIGNED")));
  EXPECT_THAT(lines, Contains("ao [check]=0"));
  EXPECT_THAT(lines, Not(Contains(StartsWith("an ["))));
  EXPECT_THAT(lines, Not(Contains(StartsWith("ac"))));
  EXPECT_THAT(lines, Not(Contains("t!")));
  // Not sorted by a design that never ran: the face loads stay first.
  EXPECT_EQ(Values(lines, "alp"), (TStrings{"1", "A"}));
  EXPECT_EQ(Values(lines, "tlp"), (TStrings{"1", "A"}));
}

TEST_F(DesignLineSave, ShownIsDesignedAndSavedAsDesigned) {
  for (int item : {1, 2}) {
    TBaseColumn& m = Member(item);
    const TStrings page = m.GetPrintLines(m.DefPrint());
    EXPECT_TRUE(m.Designed()) << item << ": " << m.NotDesignedText();
    EXPECT_THAT(page, Contains(HasSubstr("Floor"))) << item;
  }
  const TStrings lines = Saved();
  EXPECT_THAT(lines, Contains("{1: Column: C1 [3.0 m.] 152 x 152 x 30 UC}"));
  EXPECT_THAT(lines, Contains("an [user size]=152x152x30 UC"));
  EXPECT_THAT(lines, Contains("ac [recalc now]"));
  EXPECT_THAT(lines, Contains("t!"));
  EXPECT_EQ(Values(lines, "alp"), (TStrings{"A", "1"}));
}

// Loads read after the design line (a 12 kN axial load, then a 20 kN face load and a 6 kN axial
// one after it) are loads the design never saw: the members are not designed, and the blocks are
// saved as read, without a design line that would sort and design them on reopening.
TEST_F(DesignLineSave, LoadsAfterTheDesignLineAreSavedAsReadAndNotDesigned) {
  Open("column-and-post-loads-after-design-line.kvw");
  for (int item : {1, 2})
    EXPECT_FALSE(Member(item).Designed()) << item;
  const TStrings lines = Saved();
  EXPECT_THAT(lines, Contains("{1: Column: C1 [3.0 m.] NOT DESIGNED}"));
  EXPECT_THAT(lines, Contains(HasSubstr("Timber post/stud: P1 [2.4 m.] NOT DESIGNED")));
  EXPECT_THAT(lines, Not(Contains(StartsWith("ac"))));
  EXPECT_THAT(lines, Not(Contains("t!")));
  EXPECT_EQ(Values(lines, "alp"), (TStrings{"A", "1", "A"}));
  EXPECT_EQ(Values(lines, "tlp"), (TStrings{"A", "1", "A"}));
  // Shown, the column is designed with all three loads (38 kN).
  TBaseColumn& c = Member(1);
  EXPECT_THAT(c.GetPrintLines(c.DefPrint()), Contains(HasSubstr("38.00")));
  EXPECT_TRUE(c.Designed()) << c.NotDesignedText();
}

} // namespace
