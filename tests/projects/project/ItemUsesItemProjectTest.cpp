// Whether an item uses another, asked before a cut or a move, read through the loader: every kind
// that can name another item's reaction (a beam's load, a beam's bearing load, a column's load, a
// post's load) answers by the references a renumbering rewrites, wherever in the text they stand.
#include "foundation/GenMsg.h"
#include "projects/ItemBase.h"
#include "shell/KVMessages.h"
#include "support/StoredFieldWalk.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ItemRefs, RefersToItemReadsReferencesAsRenumberingDoes) {
  struct Case {
    std::string text;
    int item;
    bool refers;
  };
  const Case cases[] = {
      {"#2R1", 2, true},
      {"#2R1D", 2, true},
      {"2 {#2R1}", 2, true},
      {"2*#2R1", 2, true},
      {"  #2R1", 2, true},
      {"?#2R1", 2, true},
      {"#12R1+#3R2", 3, true},
      {"##2R1", 2, true},
      // Item 12 is not item 2 or 1, nor the reaction's number an item.
      {"#12R1", 2, false},
      {"#12R1", 1, false},
      {"#2R1", 1, false},
      {"#02R1", 2, false},
      {"#2", 2, false},
      {"2R1", 2, false},
      {"", 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefersToItem(c.text, c.item), c.refers) << c.text << " item " << c.item;
    // What it says is what a renumbering that removes the item would rewrite.
    std::string text = c.text;
    EXPECT_EQ(RenumberItemRefs(text, {{c.item, 0}}), c.refers) << c.text;
  }
}

class ItemUsesItem : public storedwalk::StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    Use(kvtest::TestDataPath("projects/all-kinds/ALLKINDS.kvw"));
  }
};

// Item 2 (beam B2) is named by no item of the project as it is; each row names it in one item, in
// the middle of a text ("2*#2R1"). The cut of item 2 is refused, as it would turn the reference
// into "#?R"; moving item 1 below it makes it item 1, and the reference follows it.
TEST_F(ItemUsesItem, EveryKindRefusesTheCutOfAnItemItNamesAndFollowsItsMove) {
  const struct {
    const char* Kind;
    int Item;
    const char* Key;
    std::string Line;
    std::string Moved; // the line once item 2 is item 1
  } rows[] = {
      {"beam load", 3, "ld3w1 [load]=", "ld3w1 [load]=2*#2R1", "ld3w1 [load]=2*#1R1"},
      {"column load", 7, "ald [dead]=", "ald [dead]=40*#2R1D", "ald [dead]=40*#1R1D"},
      {"post load", 8, "tld [dead]=", "tld [dead]=2*#2R1D", "tld [dead]=2*#1R1D"},
      {"bearing load", 10, "bb1t [bearing type]=", "", "bb1+dead [add dead]=2*#1R1"},
  };
  // The project as it is: item 2 is cut.
  Open(demo);
  const int count = ProjectItems().Count();
  ProjectItems().CutItem(1);
  ASSERT_EQ(ProjectItems().Count(), count - 1);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Kind);
    const std::string project =
        r.Line.empty() ? Inserted(r.Item, r.Key,
                                  "bb1+ [add desc]=Wall\r\nbb1+dead [add dead]=2*#2R1\r\n"
                                  "bb1+live [add live]=0")
                       : Replaced(r.Item, r.Key, r.Line);
    Open(project);
    ASSERT_EQ(ProjectItems().Count(), count);
    EXPECT_TRUE(ProjectItems().ItemAt(r.Item - 1)->UsesId(2));
    ProjectItems().CutItem(1);
    EXPECT_EQ(ProjectItems().Count(), count);
    EXPECT_EQ(ProjectItems().ItemAt(1)->Id(), 2);
    EXPECT_EQ(Saved().find("#?R"), std::string::npos);

    SendToMainWindow(WM_ITEMMOVEDOWN, 0, 0);
    DispatchPostedMessages();
    const std::string saved = Saved();
    EXPECT_NE(saved.find("\n" + r.Moved + "\n"), std::string::npos) << r.Moved;
    EXPECT_EQ(saved.find("*#2R1"), std::string::npos);
  }
}

// A file may hold a reference to a later item (which leaves the earlier one not calculated): the
// later item is still named, and its cut is refused rather than turning the reference into "#?R"
// without a word.
TEST_F(ItemUsesItem, AnItemNamedByAnEarlierOneIsNotCut) {
  Open(Replaced(1, "ld1w1 [load]=", "ld1w1 [load]=2*#4R1"));
  const int count = ProjectItems().Count();
  ProjectItems().CutItem(3);
  EXPECT_EQ(ProjectItems().Count(), count);
  EXPECT_EQ(ProjectItems().ItemAt(3)->Id(), 4);
  EXPECT_NE(Saved().find("\nld1w1 [load]=2*#4R1\n"), std::string::npos);
}

} // namespace
