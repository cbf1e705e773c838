// Requests about items, item lists and text pages.
#include "DispatchTestSupport.h"
#include "script/ScriptEngine.h"

using namespace dispatchtest;

namespace {

// Checks the requests that look up, list, reorder, copy and change project items, and those that
// keep the project manager in step. Two ways of counting meet here: ids start at 1 and name the
// item whose data is wanted, while move, duplicate, copy and cut take positions from 0. A refused
// or impossible move must leave the order of the items and the host's modified flag alone. Global
// flags such as ShellBusy and ProjectLoading decide whether updates get through.
class ItemMessages : public DispatchTest {};

TEST_F(ItemMessages, LookupsAnswerTheItemOrTheirMissingValue) {
  FakeItem* beam = Add<FakeBeam>(whStlBeam);
  TTextPage* page = AddTextPage(PTP);
  beam->PrtPrjOps = 5;
  struct Row {
    unsigned msg;
    std::intptr_t id;
    std::intptr_t expected;
  };
  // The casts to the exact base class matter, because the answer is an address of that type and a
  // base part may lie elsewhere in the object. With no window open, id 0 gets the same print
  // options, 1, as an unknown id.
  const Row rows[] = {
      {WM_GETITEM, 1, reinterpret_cast<std::intptr_t>(static_cast<TBaseItem*>(beam))},
      {WM_GETITEM, 9, 0},
      {WM_GETCALCITEM, 1, reinterpret_cast<std::intptr_t>(static_cast<TCalcItem*>(beam))},
      {WM_GETCALCITEM, 2, 0}, // a text page calculates nothing
      {WM_GETITEMKIND, 1, whStlBeam},
      {WM_GETITEMKIND, 2, PTP},
      {WM_GETITEMKIND, 9, 0},
      {WM_GETITEMWINNO, 2, page->WinNo()},
      {WM_GETITEMWINNO, 9, 0},
      {WM_GETPRTPRJOPS, 1, 5},
      {WM_GETPRTPRJOPS, 9, 0},
      {WM_GETVALIDPRTOPS, 1, 7},
      {WM_GETVALIDPRTOPS, 9, 1},
      {WM_GETVALIDPRTOPS, 0, 1}, // no item windows
      {WM_GETLINKLINES, 2, 0},
      {WM_GETLINKLINES, 1, 0},
      {WM_GETLINKLINES, 0, 0},
      {WM_GETCORETEXT, 2, reinterpret_cast<std::intptr_t>(&page->CoreText)},
      {WM_GETCORETEXT, 1, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Send(r.msg, r.id), r.expected) << r.msg << " id " << r.id;

  Send(WM_SETLINKLINES, 2, 1);
  EXPECT_EQ(Send(WM_GETLINKLINES, 2), 1);
  // 2 switches the lines off again instead of counting as true, unlike WM_SETPRINTLOADDIAG, where
  // 5 is true.
  Send(WM_SETLINKLINES, 2, 2);
  EXPECT_EQ(Send(WM_GETLINKLINES, 2), 0);
}

TEST_F(ItemMessages, CaptionsAndLinesGoThroughTheMailbox) {
  Add<FakeItem>(whStlCol);
  Add<FakeItem>(whTimPost);
  EXPECT_EQ(SendGetStr(WM_GETITEMCAPTION, 2), "Caption 2");
  EXPECT_EQ(SendGetStr(WM_GETITEMCAPTION, 5), "UNKNOWN");
  EXPECT_EQ(SendGetStr(WM_GETITEMLINE, 1), "Item 1");
  EXPECT_EQ(SendGetStr(WM_GETITEMLINE, 2), "Item 2");
  EXPECT_EQ(SendGetStr(WM_GETITEMLINE, 0), "");
  EXPECT_EQ(SendGetStr(WM_GETITEMLINE, 3), "");
}

TEST_F(ItemMessages, ValidPrintOptionsOfWParamZeroAreThoseOfTheActiveWindowsItem) {
  Add<FakeItem>(whStlCol);
  ShowWindow(ProjectItems().ItemAt(0));
  // Id 0 now stands for the item in the active window and gives that item's 7, where the lookup
  // test without a window got 1.
  EXPECT_EQ(Send(WM_GETVALIDPRTOPS, 0), 7);
  EXPECT_EQ(Send(WM_GETACTIVEITEMID), 1);
  host.active = 0;
  EXPECT_EQ(Send(WM_GETACTIVEITEMID), 0);
}

TEST_F(ItemMessages, SetPrintOptionsStoresOnlyAChange) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  item->PrtPrjOps = 3;
  // -1 means that nothing was stored, either because the value was already there or, as for id 4
  // below, because no such item exists.
  EXPECT_EQ(Send(WM_SETPRTPRJOPS, 1, 3), -1);
  EXPECT_FALSE(host.modified);
  EXPECT_EQ(Send(WM_SETPRTPRJOPS, 1, 6), 6);
  EXPECT_EQ(item->PrtPrjOps, 6);
  EXPECT_TRUE(host.modified);
  EXPECT_EQ(Send(WM_SETPRTPRJOPS, 4, 6), -1);
}

TEST_F(ItemMessages, ListsWalkTheItemsUpToTheAskingItem) {
  Add<FakeBeam>(whLdOnlyBeam); // 1
  Add<FakeSteelColumn>();      // 2
  Add<FakeBeam>(whStlBeam);    // 3
  AddTextPage(PTP);            // 4
  Add<FakeBeam>(whStlTimBeam); // 5
  Add<FakeTimberPost>();       // 6
  Add<FakeSteelColumn>();      // 7
  auto ids = [](const TIdLineList& l) {
    std::vector<int> v;
    for (const auto& x : l)
      v.push_back(x.Id);
    return v;
  };
  struct Row {
    unsigned msg;
    std::intptr_t id;
    std::vector<int> expected;
  };
  // The walk stops before the asking item, so id 5 sees sources 1, 2 and 3 but neither itself nor
  // item 6. Ids 0 and 99 match no item, and the walk runs to the end. Text page 4 is not a source,
  // and item 1 is not listed as a steel beam because it holds loads only.
  const Row rows[] = {
      {WM_LISTREACTIONSOURCES, 1, {}},
      {WM_LISTREACTIONSOURCES, 5, {1, 2, 3}},
      {WM_LISTREACTIONSOURCES, 99, {1, 2, 3, 5, 6, 7}},
      {WM_LISTBEAMSBEFORE, 5, {1, 3}},
      {WM_LISTBEAMSBEFORE, 99, {1, 3, 5}},
      {WM_LISTSTLBEAMS, 6, {3, 5}},
      {WM_LISTSTLBEAMS, 3, {}},
      {WM_LISTSTLCOLUMNS, 2, {}},
      {WM_LISTSTLCOLUMNS, 6, {2}},
      {WM_LISTSTLCOLUMNS, 0, {2, 7}},
  };
  for (const Row& r : rows) {
    // The old entry must be gone afterwards: these requests empty the caller's list first, whereas
    // the section name requests add to it.
    TIdLineList list{{"old", 42}};
    Send(r.msg, r.id, reinterpret_cast<std::intptr_t>(&list));
    EXPECT_EQ(ids(list), r.expected) << r.msg << " id " << r.id;
  }
  TIdLineList all;
  Send(WM_LISTALLITEMS2, 0, reinterpret_cast<std::intptr_t>(&all));
  ASSERT_EQ(all.size(), 7u);
  EXPECT_EQ(all[6], (TIdLine{"Item 7", 7}));
  TIdLineList renumbered;
  Send(WM_LISTITEMSRENUMBERED, 0, reinterpret_cast<std::intptr_t>(&renumbered));
  ASSERT_EQ(renumbered.size(), 7u);
  // The first item is paired with 0 instead of its id 1, so a caller must not send this number
  // back as an id.
  EXPECT_EQ(renumbered[0], (TIdLine{"Item 1", 0}));
  ShellClosing = true;
  TIdLineList untouched{{"old", 1}};
  Send(WM_LISTITEMSRENUMBERED, 0, reinterpret_cast<std::intptr_t>(&untouched));
  // While the shell is closing the list is not even emptied, so its old entry survives.
  EXPECT_EQ(untouched.size(), 1u);
}

TEST_F(ItemMessages, MoveAndDuplicateAtTheEndsOfTheListAnswerZeroAndChangeNothing) {
  FakeItem* a = Add<FakeItem>(whStlCol);
  FakeItem* b = Add<FakeItem>(whTimPost);
  struct Row {
    unsigned msg;
    std::intptr_t position;
  };
  // With two items the valid positions are 0 and 1. Down from 1 and up from 0 have no neighbour to
  // swap with, and -1 and 2 lie outside the list.
  const Row rows[] = {{WM_ITEMMOVEDOWN, 1},  {WM_ITEMMOVEDOWN, 2}, {WM_ITEMMOVEDOWN, -1},
                      {WM_ITEMMOVEUP, 0},    {WM_ITEMMOVEUP, 2},   {WM_ITEMDUPLICATE, 2},
                      {WM_ITEMDUPLICATE, -1}};
  for (const Row& r : rows) {
    EXPECT_EQ(Send(r.msg, r.position), 0) << r.msg << " at " << r.position;
    EXPECT_EQ(ProjectItems().Count(), 2);
    EXPECT_EQ(ProjectItems().ItemAt(0), a);
    EXPECT_EQ(ProjectItems().ItemAt(1), b);
  }
  EXPECT_TRUE(a->calls.empty());
  EXPECT_TRUE(b->calls.empty());
  EXPECT_FALSE(host.modified);
}

TEST_F(ItemMessages, MoveDownAndUpSwapNeighboursAndRenumber) {
  FakeItem* a = Add<FakeItem>(whStlCol);
  FakeItem* b = Add<FakeItem>(whTimPost);
  FakeItem* c = Add<FakeItem>(whStlCol);
  // The answer is the item's new position. From a, b, c this gives b, a, c, and the move up from 2
  // then swaps c with a to give b, c, a. Ids follow the positions, so a at position 1 gets id 2.
  EXPECT_EQ(Send(WM_ITEMMOVEDOWN, 0), 1);
  EXPECT_EQ(ProjectItems().ItemAt(0), b);
  EXPECT_EQ(ProjectItems().ItemAt(1), a);
  EXPECT_EQ(a->Id(), 2);
  EXPECT_EQ(b->Id(), 1);
  EXPECT_TRUE(host.modified);
  EXPECT_EQ(Send(WM_ITEMMOVEUP, 2), 1);
  EXPECT_EQ(ProjectItems().ItemAt(1), c);
  EXPECT_EQ(ProjectItems().ItemAt(2), a);
  EXPECT_EQ(c->Id(), 2);
}

TEST_F(ItemMessages, MoveIsRefusedWhenTheOtherItemUsesTheMovedItemsData) {
  FakeItem* a = Add<FakeBeam>(whStlBeam);
  FakeItem* b = Add<FakeBeam>(whStlBeam);
  // b depends on item 1, so the two may not change places from either side: a cannot go down past
  // b, and b cannot go up past a. The messages name ids, although the requests send positions.
  b->usesIds = {1};
  EXPECT_EQ(Send(WM_ITEMMOVEDOWN, 0), 0);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Cannot move item");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "Item 1's data is used by item 2 so it cannot be moved below it");
  EXPECT_EQ(Send(WM_ITEMMOVEUP, 1), 0);
  EXPECT_EQ(dialogs.tasks[1].Text, "Item 2 uses data from item 1 so cannot be moved above it");
  EXPECT_EQ(ProjectItems().ItemAt(0), a);
  // Both are displayed again, and the editors were closed first.
  EXPECT_TRUE(a->Called("Disp"));
  EXPECT_TRUE(b->Called("Disp"));
  EXPECT_TRUE(host.Logged("ProcessPendingMessages"));
  EXPECT_FALSE(host.modified);
}

TEST_F(ItemMessages, DuplicateAppendsACopyAndMakesItCurrent) {
  Add<FakeItem>(whStlCol);
  Add<FakeItem>(whTimPost);
  Send(WM_ITEMDUPLICATE, 0);
  ASSERT_EQ(ProjectItems().Count(), 3);
  EXPECT_EQ(ProjectItems().ItemAt(2)->What(), whStlCol);
  EXPECT_EQ(ProjectItems().ItemAt(2)->Id(), 3);
  // The copy goes to the end and not next to its original. The current index counts from 0, so it
  // is 2 for the item with id 3.
  EXPECT_EQ(CurrentItemIndex, 2);
}

TEST_F(ItemMessages, CopyCutAndPaste) {
  Add<FakeItem>(whStlCol);
  Send(WM_ITEMCOPY, 5);
  EXPECT_EQ(SendGetStr(WM_GETCLIPBOARDITEMNAME), "");
  Send(WM_ITEMCOPY, 0);
  EXPECT_EQ(SendGetStr(WM_GETCLIPBOARDITEMNAME), "Fake 0");
  Send(WM_ITEMPASTE);
  EXPECT_EQ(ProjectItems().Count(), 2);
  EXPECT_TRUE(host.modified);
  host.modified = false;
  Send(WM_ITEMCUT, 7); // beyond the list: nothing cut, nothing marked
  EXPECT_EQ(ProjectItems().Count(), 2);
  EXPECT_FALSE(host.modified);
}

TEST_F(ItemMessages, SetItemKindHoldsShellBusyAndMarksTheItemEdited) {
  FakeItem* item = Add<FakeBeam>(whLdOnlyBeam);
  EXPECT_EQ(Send(WM_SETITEMKIND, 1, 0x302), whStlBeam); // only the low byte counts
  EXPECT_EQ(item->What(), whStlBeam);
  EXPECT_TRUE(item->Edited());
  // ShellBusy has to be down again after the change and also after the unknown id below; left up,
  // it would hold back later project manager updates.
  EXPECT_FALSE(ShellBusy);
  EXPECT_EQ(Send(WM_SETITEMKIND, 8, 3), 0);
  EXPECT_FALSE(ShellBusy);
}

TEST_F(ItemMessages, ItemChangedRefreshesTheItemAndMarksTheActiveOutputWindow) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  const std::intptr_t h = ShowWindow(item);
  Send(WM_ITEMCHANGED, 1);
  EXPECT_TRUE(host.Logged("MarkContentChanged " + std::to_string(h)));
  EXPECT_TRUE(item->Edited());
  EXPECT_TRUE(item->Called("Refresh"));
  EXPECT_FALSE(ShellBusy);
  EXPECT_EQ(Send(WM_ITEMCHANGED, 9), 0);
}

TEST_F(ItemMessages, KindCaptions) {
  FakeItem* beam = Add<FakeBeam>(whLdOnlyBeam);
  // Kinds 1 and 0 are asked before a window is shown, because their captions depend on the active
  // window: further down, kind 1 gives "Desc 2" and kind 0 gives "Project summary" or "Window 16".
  const std::pair<std::intptr_t, std::string> rows[] = {
      {2, "Loads + steel beam"},   {3, "Steel beam analysis"},
      {4, "Loads + timber beam"},  {5, "Timber beam analysis"},
      {6, "Steel column"},         {7, "Timber post or stud"},
      {8, "Text page/OLE object"}, {9, "N/A"},
      {1, "Loads only"},           {0, "Page heading only"}};
  for (const auto& [kind, caption] : rows)
    EXPECT_EQ(SendGetStr(WM_GETKINDCAPTION, kind), caption) << kind;
  ShowWindow(beam);
  EXPECT_EQ(SendGetStr(WM_GETKINDCAPTION, 1), "Desc 2");
  ShowWindow(nullptr, TItemWindowKind::Output, TWindowState::Normal, vcSummary);
  EXPECT_EQ(SendGetStr(WM_GETKINDCAPTION, 0), "Project summary");
  ShowWindow(nullptr, TItemWindowKind::Output, TWindowState::Normal, vcReport);
  EXPECT_EQ(SendGetStr(WM_GETKINDCAPTION, 0), "Window 16");
  SetMainMailbox("kept");
  EXPECT_EQ(Send(WM_GETKINDCAPTION, 10), 0);
  EXPECT_EQ(TakeMainMailbox(), "kept");
}

TEST_F(ItemMessages, ProjectManagerUpdatesWaitWhileBusyOrLoading) {
  Send(WM_PRJMGRUPDATE, 17);
  EXPECT_TRUE(host.log.empty()); // no project manager
  host.prjMgr = 55;
  ShellBusy = true;
  Send(WM_PRJMGRUPDATE, 17);
  ShellBusy = false;
  ProjectLoading = true;
  Send(WM_PRJMGRUPDATE, 17);
  ProjectLoading = false;
  // Updates sent while a flag was up are dropped, not saved for later: the next one leaves exactly
  // one entry in the log.
  EXPECT_TRUE(host.log.empty());
  Send(WM_PRJMGRUPDATE, 17);
  EXPECT_EQ(host.log, std::vector<std::string>{"PrjMgr 2296 17"});
  host.log.clear();
  Send(WM_PRTPRJLISTCHANGED);
  EXPECT_EQ(host.log, (std::vector<std::string>{"RefreshPrtPrjList", "PrjMgr 2296 0"}));
}

// Requests posted for the project manager reach it only when it exists, with their position.
TEST_F(ItemMessages, ProjectManagerRequestsArePassedOnWhenItExists) {
  for (unsigned m : {WM_PRJMGRCHANGEFONT, WM_PRJMGRDBLCLICK, WM_PRJMGRSELECTITEM})
    EXPECT_EQ(Send(m, 3), 0);
  EXPECT_TRUE(host.log.empty());
  host.prjMgr = 55;
  for (unsigned m : {WM_PRJMGRCHANGEFONT, WM_PRJMGRDBLCLICK, WM_PRJMGRSELECTITEM})
    EXPECT_EQ(Send(m, 3), 0);
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"PrjMgr 2293 3", "PrjMgr 2294 3", "PrjMgr 2295 3"}));
}

TEST_F(ItemMessages, SaveUserTextMarksTheProjectModifiedForAnyItem) {
  Add<FakeItem>(whStlCol);
  Send(WM_SAVEUTPTEXT, 1);
  EXPECT_TRUE(host.modified);
}

// The script editor hands its engine to the main window, which has the item (or, for item 0, the
// first beam) register its names; a test run then sees the item's constants.
TEST_F(ItemMessages, ScripterVarsComeFromTheItemAskedFor) {
  Add<FakeItem>(whStlCol);
  FakeItem* beam = Add<FakeBeam>(whTimBeam);
  beam->ScriptCaption = "BEAM 2";
  // The column was added first so that id 0 has to skip it to find the first beam, which is item
  // 2; both passes must therefore print the same text. Each pass has its own engine, so names
  // registered in the first cannot help the second.
  for (const std::intptr_t id : {std::intptr_t{2}, std::intptr_t{0}}) {
    TScriptEngine engine;
    Send(WM_SETSCRIPTERVARS, id, reinterpret_cast<std::intptr_t>(&engine));
    ASSERT_TRUE(engine.SetSource("Output.Add(ProductCode + ' ' + WindowTitle);"));
    std::vector<std::string> output;
    engine.AddObject("Output", output);
    ASSERT_TRUE(engine.Run().Ok) << engine.LastError().Text();
    EXPECT_EQ(output, std::vector<std::string>{"KV BEAM 2"}) << "item " << id;
  }
  TScriptEngine none;
  Send(WM_SETSCRIPTERVARS, 9, reinterpret_cast<std::intptr_t>(&none));
  EXPECT_FALSE(none.IsRegistered("ProductCode"));
}

} // namespace
