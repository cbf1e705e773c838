// The item list: creation by kind, window numbers, renumbering, cutting and the print list.
#include "ProjectTestSupport.h"
#include "projects/ImportItems.h"
#include "projects/TextPage.h"
#include "support/TestData.h"

#include <algorithm>

namespace {

// A kind that takes loads from another item, for the cut refusal.
class UserItem : public TTextPage {
public:
  using TTextPage::TTextPage;
  int UsesFrom = 0;
  bool UsesId(int Id) override { return Id == UsesFrom; }
};

using ItemList = ProjectTest;

TBaseItem* NewPage() {
  return ProjectItems().CreateItem(PTP);
}

TBaseItem* NewPage(const std::string& text) {
  auto* page = static_cast<TTextPage*>(NewPage());
  page->CoreText = {text};
  return page;
}

// What a page holds: the pages below are told apart by their text, whatever their numbers. A
// pointer to no item of the list (one freed) is not followed.
std::string TextOf(const TBaseItem* item) {
  if (item && ProjectItems().IndexOf(item) < 0)
    return "(not in the list)";
  const auto* page = dynamic_cast<const TTextPage*>(item);
  return page && !page->CoreText.empty() ? page->CoreText[0] : "(none)";
}

// The texts of the pages that numbers 1 to n find, and then what the two numbers past them find.
std::string FoundByNumber(int n) {
  std::string found;
  for (int id = 1; id <= n + 2; ++id)
    found += (id > 1 ? " " : "") + TextOf(ItemId(id));
  return found;
}

// Every number from 0 to two past the highest finds what a walk of the list from its end finds,
// and each item is found under its own number unless a later item has the same number.
void ExpectNumbersFindTheListsItems(const std::string& after) {
  const TItemList& list = ProjectItems();
  int highest = 0;
  for (int i = 0; i < list.Count(); ++i)
    highest = std::max(highest, list.ItemAt(i)->Id());
  for (int id = 0; id <= highest + 2; ++id) {
    TBaseItem* walked = nullptr;
    for (int i = list.Count() - 1; i >= 0 && !walked; --i)
      if (list.ItemAt(i)->Id() == id)
        walked = list.ItemAt(i);
    EXPECT_EQ(ItemId(id), walked) << "after " << after << ", number " << id;
  }
}

} // namespace

TEST_F(ItemList, KindsWithoutAClassCreateNothingAndGiveTheNumberBack) {
  EXPECT_EQ(ProjectItems().CreateItem(Nul), nullptr);
  EXPECT_EQ(ProjectItems().CreateItem(whRCBeam), nullptr);
  DispatchPostedMessages();
  EXPECT_EQ(main.Count(WM_PROJECTMODIFIED), 2);
  TBaseItem* first = NewPage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Id(), 1);
  EXPECT_EQ(first->WinNo(), 120);
  TBaseItem* second = ProjectItems().CreateItem(UTP);
  EXPECT_EQ(second->Id(), 2);
  EXPECT_EQ(second->WinNo(), 140);
  EXPECT_EQ(second->WinCloseOp, woText);
  EXPECT_EQ(second->PrtPrjOps, 256); // the page's default print option, set by Init
}

TEST_F(ItemList, WindowNumbersFindTheirItem) {
  NewPage();
  NewPage();
  EXPECT_EQ(ProjectItems().ItemWithWinNo(135), ProjectItems().ItemAt(0));
  EXPECT_EQ(ProjectItems().ItemWithWinNo(-145), ProjectItems().ItemAt(1));
  EXPECT_EQ(ProjectItems().ItemWithWinNo(99), nullptr);
  EXPECT_EQ(ItemId(2), ProjectItems().ItemAt(1));
  EXPECT_EQ(ItemId(3), nullptr);
}

TEST_F(ItemList, RenumberingClosesGapsAndMarksOnlyMovedItems) {
  for (int i = 0; i < 4; ++i)
    NewPage();
  for (int i = 0; i < 4; ++i)
    ProjectItems().ItemAt(i)->Touch();
  ProjectItems().FreeAndDelete(1); // items 1, 3, 4 are left
  ProjectItems().Renumber();
  ASSERT_EQ(ProjectItems().Count(), 3);
  TItemList& list = ProjectItems();
  EXPECT_EQ(list.ItemAt(0)->Id(), 1);
  EXPECT_EQ(list.ItemAt(1)->Id(), 2);
  EXPECT_EQ(list.ItemAt(2)->Id(), 3);
  EXPECT_FALSE(list.ItemAt(0)->Edited());
  EXPECT_EQ(list.ItemAt(0)->WinNo(), 120);
  EXPECT_TRUE(list.ItemAt(1)->Edited());
  EXPECT_TRUE(list.ItemAt(2)->Edited());
  EXPECT_NE(list.ItemAt(1)->WinNo(), list.ItemAt(2)->WinNo());
  EXPECT_EQ(NextItemId(), 4); // the counter continues after the last number
}

TEST_F(ItemList, DuplicateUniqueIdsAreSeparatedOnRenumbering) {
  NewPage()->SetUniqueId(1001);
  NewPage()->SetUniqueId(11001);
  NewPage()->SetUniqueId(1001);
  ProjectItems().Renumber();
  EXPECT_EQ(ProjectItems().ItemAt(0)->UniqueId(), 1001);
  EXPECT_EQ(ProjectItems().ItemAt(1)->UniqueId(), 11001); // holds "1001" but is no duplicate
  EXPECT_EQ(ProjectItems().ItemAt(2)->UniqueId(), 11002);
}

TEST_F(ItemList, CutIsRefusedWhileALaterItemUsesTheItem) {
  NewPage();
  auto user = std::make_unique<UserItem>(PTP, NextItemId(), NextWinNo(), woText);
  user->Init();
  user->UsesFrom = 1;
  ProjectItems().AppendItem(std::move(user));
  ProjectItems().CutItem(0);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Cannot cut item 1");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "This item cannot currently be removed from this project as it is referenced by "
            "item(s) 2 (B/F loads and/or connections)");
  EXPECT_EQ(ProjectItems().Count(), 2);

  ProjectItems().CutItem(1); // the last item is never refused
  EXPECT_EQ(ProjectItems().Count(), 1);
  ASSERT_TRUE(ItemClipboard.Item);
  EXPECT_EQ(ItemClipboard.Kind, PTP);
}

TEST_F(ItemList, PastedCopyTakesTheLastNumberAndANewUniqueId) {
  auto* page = static_cast<TTextPage*>(NewPage());
  page->CoreText = {"one", "two"};
  const int uid = page->UniqueId();
  ProjectItems().CopyItem(0);
  ProjectItems().PasteItem();
  ASSERT_EQ(ProjectItems().Count(), 2);
  auto* copy = static_cast<TTextPage*>(ProjectItems().ItemAt(1));
  EXPECT_EQ(copy->Id(), 2);
  EXPECT_EQ(copy->CoreText, page->CoreText);
  EXPECT_NE(copy->UniqueId(), uid);
  EXPECT_TRUE(copy->Edited());
  EXPECT_EQ(dialogs.flashes.back().Line1, "Item pasted");
}

TEST_F(ItemList, PrintListHeadings) {
  PrjInfo.PrtPrjIncSummary = true;
  TStrings lines = ProjectItems().PrtPrjListLines();
  EXPECT_EQ(lines[0], "The sheet listed below has been marked for printing:");
  NewPage();
  lines = ProjectItems().PrtPrjListLines();
  EXPECT_EQ(lines[0], "The 2 sheets listed below have been marked for printing:");
  EXPECT_EQ(lines.back(), "    <e>Text page");
  EXPECT_EQ(lines[lines.size() - 2], "1: Project text");
  PrjInfo.PrtPrjIncSummary = false;
  ProjectItems().ItemAt(0)->PrtPrjOps = 0;
  EXPECT_EQ(ProjectItems().PrtPrjListLines()[0], "Nothing has been marked for printing");
}

TEST_F(ItemList, SummaryListsProjectFieldsAndItems) {
  PrjInfo.Field[2] = "Garage";
  TStrings lines;
  ProjectItems().AddSummaryLines(lines);
  EXPECT_EQ(lines[0], "<h>Korvantis 7 Project Summary");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Job: Garage"), lines.end());
  EXPECT_EQ(lines.back(), "No items yet added");
}

TEST_F(ItemList, EveryChangeToTheListOrToANumberIsFoundAtOnce) {
  TItemList& list = ProjectItems();
  for (const char* text : {"A", "B", "C", "D", "E"})
    NewPage(text);
  EXPECT_EQ(FoundByNumber(5), "A B C D E (none) (none)");
  ExpectNumbersFindTheListsItems("creating");

  list.FreeAndDelete(1); // B goes; C, D and E keep 3, 4 and 5 until the list is renumbered
  EXPECT_EQ(FoundByNumber(5), "A (none) C D E (none) (none)");
  ExpectNumbersFindTheListsItems("deleting");
  list.Renumber();
  EXPECT_EQ(FoundByNumber(4), "A C D E (none) (none)");
  ExpectNumbersFindTheListsItems("renumbering");

  list.Exchange(0, 1); // moving an item down, as the project manager does
  list.Renumber();
  EXPECT_EQ(FoundByNumber(4), "C A D E (none) (none)");
  ExpectNumbersFindTheListsItems("moving");

  list.CutItem(2); // D
  EXPECT_EQ(FoundByNumber(3), "C A E (none) (none)");
  ExpectNumbersFindTheListsItems("cutting");

  list.PasteItem(); // D again, last
  EXPECT_EQ(FoundByNumber(4), "C A E D (none) (none)");
  EXPECT_EQ(ItemId(0), nullptr); // the clipboard's copy, numbered 0, is no item of the project
  ExpectNumbersFindTheListsItems("pasting");

  list.ItemAt(1)->Renumber(2, 9); // an item told a new number on its own
  EXPECT_EQ(TextOf(ItemId(9)), "A");
  EXPECT_EQ(ItemId(2), nullptr);
  ExpectNumbersFindTheListsItems("an item renumbered");
  list.Renumber();
  EXPECT_EQ(FoundByNumber(4), "C A E D (none) (none)");

  // Two items with one number: the later is found, and the earlier once the later has gone.
  list.ItemAt(3)->SetId(1);
  EXPECT_EQ(TextOf(ItemId(1)), "D");
  list.Exchange(0, 3);
  EXPECT_EQ(TextOf(ItemId(1)), "C");
  list.FreeAndDelete(3);
  EXPECT_EQ(TextOf(ItemId(1)), "D");
  ExpectNumbersFindTheListsItems("deleting one of two with the same number");

  list.ZapItems();
  EXPECT_EQ(ItemId(1), nullptr);
  NewPage("F");
  EXPECT_EQ(FoundByNumber(1), "F (none) (none)");
}

TEST_F(ItemList, ItemsReadFromAFileOrImportedAreFoundByTheirNumbers) {
  const kvtest::TempDir dir;
  for (const char* text : {"A", "B", "C"})
    NewPage(text);
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "pages.kvw"));
  ASSERT_TRUE(Load(dir / "pages.kvw"));
  EXPECT_EQ(FoundByNumber(3), "A B C (none) (none)");
  ExpectNumbersFindTheListsItems("loading");

  // An import reads each block on trial first (an item made and freed again, its number given
  // back) and then for good: neither the trial item nor its number may stay behind.
  TImportFile other;
  ASSERT_EQ(ReadImportFile(dir / "pages.kvw", other), TImportRead::Read);
  ProjectItems().FreeAndDelete(0);
  ProjectItems().Renumber();
  EXPECT_EQ(ImportEntries(other, {2, 0}), 2);
  DispatchPostedMessages();
  EXPECT_EQ(FoundByNumber(4), "B C C A (none) (none)");
  ExpectNumbersFindTheListsItems("importing");
}
