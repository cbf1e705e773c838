// Requests about windows, editors, output windows and the commands of output windows.
#include "DispatchTestSupport.h"
#include "foundation/ColourFont.h"
#include "foundation/Settings.h"

using namespace dispatchtest;

namespace {

// These tests send requests to the dispatcher and check the returned number, what the host logged
// and what the item recorded. Items are added before the windows that show them, and the newest
// window is the active one. Some commands are sent directly and some inside WM_VIEWERCOMMAND,
// which carries the command in its first parameter. What a handler posts instead of doing at once
// shows only after DispatchPostedMessages. Two of the steel check tests call the dispatcher's
// SteelCheck directly; the third follows the request through the queue.
class WindowMessages : public DispatchTest {};

// Of the editors only the column one is open, so the other four requests must answer 0; the
// project manager's 77 comes from prjMgr and not from the editor map.
TEST_F(WindowMessages, EditorsAreFoundAndClosedByKind) {
  host.editors[TEditorKind::ColumnEdit] = 501;
  host.prjMgr = 77;
  const std::pair<unsigned, std::intptr_t> rows[] = {
      {WM_GETBEAMEDITDLG, 0}, {WM_GETPOSTEDITDLG, 0}, {WM_GETCOLUMNEDITDLG, 501},
      {WM_GETSTLCHECKDLG, 0}, {WM_GETTEXTEDITOR, 0},  {WM_GETPRJMGR, 77}};
  for (const auto& [msg, expected] : rows)
    EXPECT_EQ(Send(msg), expected) << msg;
  Send(WM_CLOSEBEAMEDIT);
  EXPECT_TRUE(host.log.empty()); // none open
  Send(WM_CLOSECOLUMNEDIT);
  EXPECT_TRUE(host.Logged("CloseEditor 2"));
  EXPECT_EQ(Send(WM_GETCOLUMNEDITDLG), 0);
}

TEST_F(WindowMessages, ItemWindowsAreFoundByTheMagnitudeOfTheirTag) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  const std::intptr_t first = ShowWindow(item);
  const std::intptr_t chart = ShowWindow(item, TItemWindowKind::Chart);
  const std::intptr_t second = ShowWindow(item, TItemWindowKind::OleDoc);
  // Tags of either sign stand for the same item: with window number 120 the list now holds 120,
  // -120 and -120, and a search for either sign has to match all three.
  host.windows[1].Tag = -item->WinNo();
  host.windows[2].Tag = -item->WinNo();
  (void)first;
  (void)chart;
  EXPECT_EQ(Send(WM_GETITEMWINDOW, 0, -item->WinNo()), second); // the last wins
  EXPECT_EQ(Send(WM_GETITEMWINDOW, 0, 999), 0);
  EXPECT_EQ(Send(WM_FOCUSVIEWER, 0, item->WinNo()), 0); // the last is no output window
  host.windows.pop_back();
  host.windows.pop_back();
  EXPECT_EQ(Send(WM_FOCUSVIEWER, 0, -item->WinNo()), first);
  EXPECT_TRUE(host.Logged("FocusWindow " + std::to_string(first)));
  // ShowWindow had made the third window active, and that one has been removed, so active must
  // name a window still in the list.
  host.active = first;
  EXPECT_EQ(Send(WM_GETACTIVEWINNO), item->WinNo());
}

TEST_F(WindowMessages, ClosingAnItemWindowKeepsANormalOutputWindowsBounds) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  const std::intptr_t out = ShowWindow(item);
  const std::intptr_t maxed = ShowWindow(item, TItemWindowKind::Output, TWindowState::Maximized);
  // Bounds unlike those of the normal window, so that the last check would fail if the maximised
  // window's were kept.
  host.windows[1].Bounds = {0, 0, 5, 5};
  // Number 0 closes nothing yet returns the same -1 as a real close, so the freed list and not the
  // result shows the difference.
  EXPECT_EQ(Send(WM_CLOSEITEMWINDOW, 0, 0), -1);
  EXPECT_TRUE(host.freed.empty());
  EXPECT_EQ(Send(WM_CLOSEITEMWINDOW, 0, item->WinNo()), -1);
  EXPECT_EQ(host.freed, (std::vector<std::intptr_t>{out, maxed}));
  EXPECT_EQ(item->WinRect(), (TRect{10, 20, 610, 420}));
}

// The width is 942 and the height 835. The centre is the middle between the splitter at 250 and
// the right client edge at 1200, that is 725, moved by the window's left edge of 100 to 825.
TEST_F(WindowMessages, ItemWindowAreaFromTheMainWindowGeometry) {
  // geometry: left 100, client 1200 x 900, splitter at 250, status bar 20, toolbar 40
  EXPECT_EQ(Send(WM_GETCLIENTWIDTH), 1200 - 250 - 8);
  EXPECT_EQ(Send(WM_GETCLIENTHEIGHT), 900 - 20 - 40 - 5);
  EXPECT_EQ(Send(WM_GETCLIENTCENTREX), 100 + (1200 + 250) / 2);
  EXPECT_EQ(MainFormCentreX(), 825);
}

TEST_F(WindowMessages, SaveViewerRectOnlyForANormalWindowOfAnItem) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  const std::intptr_t h = ShowWindow(item, TItemWindowKind::Output, TWindowState::Minimized);
  const TRect before = item->WinRect();
  Send(WM_SAVEVIEWERRECT, 0, h);
  EXPECT_EQ(item->WinRect(), before);
  host.windows[0].State = TWindowState::Normal;
  Send(WM_SAVEHTMLVIEWERRECT, 0, h);
  EXPECT_EQ(item->WinRect(), (TRect{10, 20, 610, 420}));
}

// The first parameter picks the font: 3 sets the section font, 5 the project manager's. The
// request with 5 also tells the project manager, while the one with 7 repaints the viewers and
// sends the manager nothing.
TEST_F(WindowMessages, FontSettingsByKind) {
  TFont font;
  font.Name = "Tahoma";
  font.Size = 12;
  Send(WM_SETFONTSETTING, 3, reinterpret_cast<std::intptr_t>(&font));
  EXPECT_NE(SettingFontText(cvFontSection).find("Tahoma"), std::string::npos);
  host.prjMgr = 4;
  host.log.clear();
  Send(WM_SETFONTSETTING, 5, reinterpret_cast<std::intptr_t>(&font));
  EXPECT_NE(SettingFontText(cvFontPrjMgr).find("Tahoma"), std::string::npos);
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"PrjMgrChangeFont", "PrjMgr 2296 0", "RepaintViewers"}));
  host.log.clear();
  Send(WM_SETFONTSETTING, 7, reinterpret_cast<std::intptr_t>(&font));
  EXPECT_EQ(host.log, std::vector<std::string>{"RepaintViewers"});
}

TEST_F(WindowMessages, CopyViewerTextStripsMarkupAndGivesTheNoticeOnlyAfterACopy) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  ShowWindow(item, TItemWindowKind::OleDoc);
  Send(WM_COPYVIEWERTEXT);
  EXPECT_EQ(host.clipboard, "");
  EXPECT_TRUE(dialogs.flashes.empty());
  ShowWindow(item);
  // The same active window gives its lines with the markup when the source is asked for and
  // without it for the plain text; either way a line break follows each line.
  Send(WM_VIEWERCOMMAND, WM_COPYVIEWERSOURCE, item->WinNo());
  EXPECT_EQ(host.clipboard, "<h>Title<->\nx = <e>2<-> m\n");
  ASSERT_EQ(dialogs.flashes.size(), 1u);
  EXPECT_EQ(dialogs.flashes[0].Line1, "Text copied to clipboard");
  Send(WM_COPYVIEWERTEXT);
  EXPECT_EQ(host.clipboard, "Title\nx = 2 m\n");
}

TEST_F(WindowMessages, RedisplayAndShowItemByView) {
  FakeItem* column = Add<FakeItem>(whStlCol);
  TTextPage* page = AddTextPage(PTP);
  (void)page;
  struct Row {
    unsigned msg;
    std::intptr_t view;
    std::string call;
  };
  const Row rows[] = {
      {WM_REDISPLAYITEM, 1, "StlDisp 0"}, {WM_REDISPLAYITEM, 6, "TimDisp 0"},
      {WM_REDISPLAYITEM, 0, "Disp"},      {WM_SHOWITEM, 2, "StlDisp 0"},
      {WM_SHOWITEM, 4, "TimDisp 0"},      {WM_SHOWITEM, 0, "Disp"},
  };
  for (const Row& r : rows) {
    column->calls.clear();
    // WM_REDISPLAYITEM counts items from 1 and WM_SHOWITEM from 0, so both reach the column, the
    // first of the two items.
    Send(r.msg, r.msg == WM_SHOWITEM ? 0 : 1, r.view);
    EXPECT_EQ(column->calls, std::vector<std::string>{r.call}) << r.msg << " " << r.view;
    EXPECT_FALSE(ShellBusy);
  }
  column->calls.clear();
  host.openingEditor = true;
  Send(WM_REDISPLAYITEM, 1, 0);
  EXPECT_TRUE(column->calls.empty());
  host.log.clear();
  Send(WM_SHOWITEM, 5, 0); // beyond the list
  EXPECT_FALSE(ShellBusy);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(WindowMessages, ShowItemWithTheExpandLockFillsTheItemArea) {
  FakeBeam* beam = Add<FakeBeam>(whStlTimBeam);
  host.expandLock = true;
  Send(WM_SHOWITEM, 0, 0);
  // The whole item area from the host's geometry: 1200 - 250 - 8 = 942 wide and 900 - 20 - 40 - 5
  // = 835 high. A beam with both members gets it three times, for itself and for each member, and
  // view 0 shows the steel one.
  const TRect whole{0, 0, 942, 835};
  EXPECT_EQ(beam->WinRect(), whole);
  EXPECT_EQ(beam->steel.winRect, whole);
  EXPECT_EQ(beam->timber.winRect, whole);
  EXPECT_TRUE(beam->Called("StlDisp 0"));
  EXPECT_TRUE(host.Logged("RunActiveWindowHandler"));
}

TEST_F(WindowMessages, ShowNextItemWrapsAround) {
  FakeItem* a = Add<FakeItem>(whStlCol);
  FakeItem* b = Add<FakeItem>(whStlCol);
  FakeItem* c = Add<FakeItem>(whStlCol);
  Send(WM_SHOWNEXTITEM, 1); // no active item: the first
  EXPECT_TRUE(a->Called("Disp"));
  // Displaying a fake item opens no window, so there is still no active item. With a, b and c in
  // the list, going back then picks b.
  Send(WM_SHOWNEXTITEM, 0); // no active item: the second last
  EXPECT_TRUE(b->Called("Disp"));
  ShowWindow(c);
  // The first step already displayed a; without this the last check would pass on the old entry.
  a->calls.clear();
  Send(WM_SHOWNEXTITEM, 1);
  EXPECT_TRUE(a->Called("Disp"));
}

TEST_F(WindowMessages, CommandsOnTheActiveItem) {
  FakeBeam* beam = Add<FakeBeam>(whStlBeam);
  FakeItem* column = Add<FakeSteelColumn>();
  const std::intptr_t h = ShowWindow(beam, TItemWindowKind::Output, TWindowState::Maximized);
  Send(WM_VIEWERCOMMAND, WM_SHOWANALYSIS, beam->WinNo());
  EXPECT_TRUE(beam->Called("ShowStlAnalysis"));
  EXPECT_TRUE(host.Logged("SetWindowState " + std::to_string(h) + " 0"));
  EXPECT_TRUE(host.Logged("SetWindowState " + std::to_string(h) + " 2"));
  Send(WM_TOGGLEDETAILS);
  EXPECT_TRUE(beam->Called("StlDisp 3"));
  EXPECT_TRUE(host.Logged("RegSizePos " + std::to_string(h)));
  Send(WM_SHOWSUMMARYONLY);
  EXPECT_TRUE(beam->Called("TimDisp 1"));
  Send(WM_REFRESHACTIVE);
  EXPECT_TRUE(beam->Called("Refresh"));
  ShowWindow(column);
  Send(WM_TOGGLEDETAILS);
  EXPECT_TRUE(column->Edited());
  EXPECT_TRUE(column->Called("StlDisp 3"));
  Send(WM_SHOWDETAILED); // a steel column has no timber view
  EXPECT_FALSE(column->Called("TimDisp 2"));
}

TEST_F(WindowMessages, ViewerCommandsClickTheToolbarOrPostTiling) {
  struct Row {
    std::intptr_t command;
    TToolButton button;
  };
  // No item is in the project, so 120 belongs to none and the command alone decides the click.
  // Comparing the whole log allows one click and nothing else.
  const Row rows[] = {
      {WM_PRINTACTIVE, TToolButton::Print},        {WM_SHOWBMSFDIAG, TToolButton::BMSFDiagram},
      {WM_SHOWLOADDIAG, TToolButton::LoadDiagram}, {WM_SHOWLOADS, TToolButton::ShowLoads},
      {WM_SHOWSTEEL, TToolButton::ShowSteel},      {WM_SHOWTIMBER, TToolButton::ShowTimber},
      {WM_STEELCHECK, TToolButton::SteelCheck}};
  for (const Row& r : rows) {
    host.log.clear();
    EXPECT_EQ(Send(WM_VIEWERCOMMAND, r.command, 120), 0);
    EXPECT_EQ(host.log,
              std::vector<std::string>{"Click " + std::to_string(static_cast<int>(r.button))})
        << r.command;
  }
  host.log.clear();
  // Tiling is posted, not done inside the request, so the log stays empty until the queue is run;
  // ForgetTileTime then follows TileAll.
  Send(WM_VIEWERCOMMAND, WM_TILEALL, 120);
  EXPECT_TRUE(host.log.empty());
  DispatchPostedMessages();
  EXPECT_EQ(host.log, (std::vector<std::string>{"TileAll", "ForgetTileTime"}));
  host.log.clear();
  for (std::intptr_t nothing : {2076, 2083, 2088, 2263, 2313, 2314, 2347})
    EXPECT_EQ(Send(WM_VIEWERCOMMAND, nothing, 120), 0);
  EXPECT_TRUE(host.log.empty());
}

// Stl Check on the active item: which items get the section dialog, and what a choice changes.
TEST_F(WindowMessages, SteelCheckAsksForASectionAndChecksTheOneChosen) {
  struct Row {
    const char* what;
    TItemTypes kind; // Nul: a steel column
    bool autoOW;
    bool choose;
    std::string section;
    int members;
    std::string shown; // what the dialog was given; empty: no dialog
    std::vector<std::string> calls;
  };
  const std::string same = "203x203x46 UC";
  // A changed section or member count is written under key 1002 as the name and 1003 as the count,
  // followed by 1001 true and a Refresh; with neither changed no call is made. An item with autoOW
  // set is refreshed a second time. The column is offered -1, for which the fake dialog sets no
  // count, and no 1003 appears.
  const Row rows[] = {
      {"cancelled", whStlBeam, false, false, "", 1, same + " 1", {}},
      {"same section and members", whStlBeam, false, true, same, 1, same + " 1", {}},
      {"another section",
       whStlBeam,
       false,
       true,
       "254x146x31 UB",
       1,
       same + " 1",
       {"SetVal 1002 254x146x31 UB", "SetVal 1003 1", "SetVal 1001 true", "Refresh"}},
      {"two members of the same section",
       whStlTimBeam,
       false,
       true,
       same,
       2,
       same + " 1",
       {"SetVal 1002 " + same, "SetVal 1003 2", "SetVal 1001 true", "Refresh"}},
      {"own weight follows the section",
       whStlBeam,
       true,
       true,
       "254x146x31 UB",
       1,
       same + " 1",
       {"SetVal 1002 254x146x31 UB", "SetVal 1003 1", "SetVal 1001 true", "Refresh", "Refresh"}},
      {"column",
       Nul,
       false,
       true,
       "152x152x23 UC",
       1,
       same + " -1",
       {"SetVal 1002 152x152x23 UC", "SetVal 1001 true", "Refresh"}},
      {"loads-only beam", whLdOnlyBeam, false, true, "254x146x31 UB", 1, "", {}},
      {"timber beam", whTimBeam, false, true, "254x146x31 UB", 1, "", {}},
  };
  // Windows point at their items, so they are cleared along with the item list; the log and the
  // modified flag would otherwise carry over from the row before.
  for (const Row& r : rows) {
    ProjectItems().ZapItems();
    host.windows.clear();
    host.log.clear();
    host.modified = false;
    host.prjMgr = 77;
    FakeItem* item = r.kind == Nul ? static_cast<FakeItem*>(Add<FakeSteelColumn>())
                                   : static_cast<FakeItem*>(Add<FakeBeam>(r.kind));
    item->autoOW = r.autoOW;
    ShowWindow(item, TItemWindowKind::Output, TWindowState::Normal, vcStlBeam);
    host.chooseSection = r.choose;
    host.chosenSection = r.section;
    host.chosenCount = r.members;

    dispatcher.SteelCheck();
    EXPECT_EQ(host.Logged("SelectSteelSection " + r.shown), !r.shown.empty()) << r.what;
    EXPECT_EQ(item->calls, r.calls) << r.what;
    // The project counts as modified exactly when the item was changed; the project manager is
    // told in each row, cancelled or not.
    EXPECT_EQ(host.modified, !r.calls.empty()) << r.what;
    EXPECT_TRUE(host.Logged("PrjMgr 2296 0")) << r.what << ": the project manager is updated";
  }
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(WindowMessages, SteelCheckWithAnEditorOpenOnlyBringsTheEditorForward) {
  for (TEditorKind editor : {TEditorKind::BeamEdit, TEditorKind::ColumnEdit}) {
    ProjectItems().ZapItems();
    host.log.clear();
    host.editors = {{editor, 5}};
    dialogs.flashes.clear();
    FakeBeam* beam = Add<FakeBeam>(whStlBeam);
    ShowWindow(beam, TItemWindowKind::Output, TWindowState::Normal, vcStlBeam);
    // A choice is scripted even so, and the exact log below shows that the section dialog was not
    // opened.
    host.chooseSection = true;
    host.chosenSection = "254x146x31 UB";

    dispatcher.SteelCheck();
    EXPECT_EQ(host.log, std::vector<std::string>{"EditorToFront " +
                                                 std::to_string(static_cast<int>(editor))});
    ASSERT_EQ(dialogs.flashes.size(), 2u);
    EXPECT_EQ(dialogs.flashes[0].Line1, "Close edit dialog first");
    EXPECT_EQ(dialogs.flashes[1].Line1, "Close edit dialog first");
    EXPECT_TRUE(beam->calls.empty());
  }
}

// The steel window's Check posts WM_STEELCHECK, whose handler clicks the Stl Check button. Were the
// button to post the request again, each turn of the event loop must still end.
TEST_F(WindowMessages, ASteelCheckThatComesBackDoesNotHoldTheEventLoop) {
  int clicks = 0;
  host.onClick = [&](TToolButton b) {
    // The limit of 100 ends the chain if the loop ever runs a reposted request in the same turn,
    // so the test would then fail rather than hang.
    if (b == TToolButton::SteelCheck && ++clicks < 100)
      PostToMainWindow(WM_VIEWERCOMMAND, WM_STEELCHECK, 121);
  };
  PostToMainWindow(WM_VIEWERCOMMAND, WM_STEELCHECK, 121);
  // One call handles the request that was waiting when it began. The click posts another, which
  // waits for the next call, so clicks goes to 1 and then 2. The request posted by the second
  // click is still queued at the end; TearDown clears onClick before running it, as clicks no
  // longer exists then.
  EXPECT_EQ(DispatchPostedMessages(), 1u);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(DispatchPostedMessages(), 1u);
  EXPECT_EQ(clicks, 2);
}

TEST_F(WindowMessages, MainWindowAndActiveWindowRequests) {
  FakeItem* item = Add<FakeItem>(whStlCol);
  const std::intptr_t h = ShowWindow(item, TItemWindowKind::Output, TWindowState::Maximized);
  struct Row {
    unsigned msg;
    std::intptr_t w;
    std::string logged;
  };
  const Row rows[] = {
      {WM_MAINTOFRONT, 0, "BringToFront"},
      {WM_MAINGROWHEIGHT, 30, "GrowHeight 30"},
      {WM_MAINMAXIMIZE, 0, "Maximize"},
      {WM_RESETSPLITTER, 0, "ResetSplitter"},
      {WM_FONTSHELPERA, 0, "FontsDark"},
      {WM_FONTSHELPERB, 0, "FontsLight"},
      {WM_OUTPUTFONTSMALLER, 0, "OutputFontSmaller"},
      {WM_OUTPUTFONTLARGER, 0, "OutputFontLarger"},
      {WM_EDITACTIVEITEM, 0, "EditActiveItem"},
      {WM_EXPANDACTIVE, 1, "SetExpanded " + std::to_string(h) + " 1"},
      {WM_RESTOREACTIVE, 0, "SetWindowState " + std::to_string(h) + " 0"},
      {WM_COPYVIEWERRTF, 0, "CopyViewerRTF " + std::to_string(h)},
  };
  for (const Row& r : rows) {
    // Cleared for each row, so an entry from an earlier request cannot satisfy the check.
    host.log.clear();
    Send(r.msg, r.w);
    EXPECT_TRUE(host.Logged(r.logged)) << r.msg;
  }
  host.log.clear();
  Send(WM_EXPANDACTIVE, 0);
  EXPECT_TRUE(host.log.empty());
  Send(WM_VIEWERACTIVATED);
  EXPECT_TRUE(dispatcher.ViewerActivated());
}

} // namespace
