// The beam's windows through the viewer host: the loads window with its commands, the analysis
// window, and the window hand-over when the kind changes.
#include "beam/BeamWindows.h"

#include "BeamItemSupport.h"

#include <algorithm>
#include <map>

namespace {

using namespace beamtest;

// Viewers kept as windows of the fake main-window host, so that WM_GETITEMWINDOW finds them.
class FakeViewers : public TViewerHost {
public:
  explicit FakeViewers(dispatchtest::FakeHost& h) : host(h) {}
  dispatchtest::FakeHost& host;
  struct Viewer {
    std::string menuName;
    std::vector<TViewerMenuLine> menu;
    std::vector<TViewerPopupLine> popup;
    int content = 0, colour = 0;
    std::string caption;
    TStrings lines;
    bool front = false, expanded = false;
  };
  std::map<std::intptr_t, Viewer> viewers;
  // SetViewerRect only stores the rectangle here; CreateViewer copies it into the window it makes
  // next. A rectangle set after the creation therefore reaches the following window, not the
  // existing one.
  TRect nextRect;

  // Searches the host's windows by handle and returns null when none matches. Setup, Bounds and
  // the state methods dereference the result directly, so they need a handle that CreateViewer
  // returned. The pointer goes into host.windows and must not be kept across a push_back there.
  TItemWindowInfo* Info(std::intptr_t w) {
    for (auto& i : host.windows)
      if (i.Handle == w)
        return &i;
    return nullptr;
  }
  std::intptr_t CreateViewer(TBaseItem& Item, const std::string& MenuName) override {
    TItemWindowInfo w;
    // The count is taken before the push_back, so with an empty host the first viewer gets 7000
    // and the second 7001.
    w.Handle = 7000 + static_cast<std::intptr_t>(host.windows.size());
    w.Kind = TItemWindowKind::Output;
    w.Bounds = nextRect;
    w.AssocItem = &Item;
    host.windows.push_back(w);
    viewers[w.Handle].menuName = MenuName;
    return w.Handle;
  }
  void SetViewerRect(const TRect& Rect) override { nextRect = Rect; }
  void AddMenuLine(std::intptr_t W, const TViewerMenuLine& L) override {
    viewers[W].menu.push_back(L);
  }
  void AddPopupLine(std::intptr_t W, const TViewerPopupLine& L) override {
    viewers[W].popup.push_back(L);
  }
  // Compares the raw caption, menu escapes included: "BM && SF diagram" must be asked for with
  // both ampersands. Indexing the map adds an empty record for an unknown handle, which would
  // change the viewer counts the tests check.
  bool HasMenuLine(std::intptr_t W, const std::string& C) override {
    const auto& m = viewers[W].menu;
    return std::any_of(m.begin(), m.end(), [&](const auto& l) { return l.Caption == C; });
  }
  // The content is kept twice: as the enumeration in the host's window, and as the plain number
  // that Content() returns.
  void Setup(std::intptr_t W, int Tag, int Content, int ColorNo) override {
    Info(W)->Tag = Tag;
    Info(W)->Content = static_cast<TViewerContent>(Content);
    viewers[W].content = Content;
    viewers[W].colour = ColorNo;
  }
  int Content(std::intptr_t W) override { return viewers[W].content; }
  void SetCaption(std::intptr_t W, const std::string& C) override { viewers[W].caption = C; }
  void SetLines(std::intptr_t W, const TStrings& L) override { viewers[W].lines = L; }
  TRect Bounds(std::intptr_t W) override { return Info(W)->Bounds; }
  void SetBounds(std::intptr_t W, const TRect& R) override { Info(W)->Bounds = R; }
  bool IsMinimized(std::intptr_t W) override { return Info(W)->State == TWindowState::Minimized; }
  void ShowNormal(std::intptr_t W) override { Info(W)->State = TWindowState::Normal; }
  // Records the call for the test and also makes the window the host's active one.
  void BringToFront(std::intptr_t W) override {
    viewers[W].front = true;
    host.active = W;
  }
  void SetExpanded(std::intptr_t W, bool E) override { viewers[W].expanded = E; }
  void Shrink(std::intptr_t) override {}
  int ClientWidth() override { return 1200; }
  int MainHeight() override { return 900; }
};

class BeamWindowsTest : public BeamItemTest {
protected:
  FakeViewers viewers{host};
  TViewerHost* before = nullptr;
  void SetUp() override {
    BeamItemTest::SetUp();
    // The base fixture is set up first and torn down last, so the fake is installed only while
    // that fixture is ready. The former host is kept because TearDown must put it back for later
    // tests.
    before = SetViewerHost(&viewers);
  }
  void TearDown() override {
    SetViewerHost(before);
    BeamItemTest::TearDown();
  }
};

TEST_F(BeamWindowsTest, LoadsWindowShowsTheLinesWithTheBeamsCommands) {
  TBeam* b = AddBeam(whLdOnlyBeam, 5, {UDL("4")});
  b->Disp(true);
  ASSERT_EQ(viewers.viewers.size(), 1u);
  // Binds to the map's single entry by reference; the size assertion above must hold first, as
  // begin() of an empty map cannot be dereferenced.
  auto& [handle, v] = *viewers.viewers.begin();
  EXPECT_EQ(v.menuName, "&Loads");
  EXPECT_EQ(v.content, vcLoads);
  EXPECT_EQ(v.colour, 21);
  EXPECT_EQ(v.caption, "ITEM 1: BEAM LOADS");
  EXPECT_EQ(v.lines, b->DispLines);
  EXPECT_FALSE(b->Edited());
  EXPECT_TRUE(v.front);
  EXPECT_TRUE(viewers.HasMenuLine(handle, "BM && SF diagram"));
  EXPECT_FALSE(viewers.HasMenuLine(handle, "Show steel"));
  EXPECT_EQ(viewers.Info(handle)->Tag, b->WinNo());
  // A second display reuses the window.
  b->Disp(true);
  EXPECT_EQ(viewers.viewers.size(), 1u);
  EXPECT_EQ(b->LastWinId, 1);
}

TEST_F(BeamWindowsTest, WhileLoadingOrRenumberingNothingIsShown) {
  TBeam* b = AddBeam(whLdOnlyBeam, 5, {UDL("4")});
  // Both flags outlive the test, so each is cleared by hand straight after its Disp call. They are
  // tried one at a time to show that either alone is enough to stop the display.
  ProjectLoading = true;
  b->Disp(true);
  ProjectLoading = false;
  ItemsRenumbering = true;
  b->Disp(true);
  ItemsRenumbering = false;
  EXPECT_TRUE(viewers.viewers.empty());
  // The skipped display leaves the beam marked as edited, unlike the completed one in the loads
  // window test, which clears the mark.
  EXPECT_TRUE(b->Edited());
}

TEST_F(BeamWindowsTest, SettingTheSameKindChangesNoWindow) {
  TBeam* b = AddBeam(whLdOnlyBeam, 5, {UDL("4")});
  b->Disp(true);
  // Counted after Disp, so that messages posted by the display itself do not enter the comparison.
  const auto posted = PostedMessageCount();
  b->SetWhat(whLdOnlyBeam);
  EXPECT_EQ(PostedMessageCount(), posted);
  EXPECT_EQ(viewers.viewers.size(), 1u);
}

TEST_F(BeamWindowsTest, TimberAnalysisOfACantileverOnlyMemberOpensNothing) {
  // A span of 0 makes the member cantilever-only; its 3 kN load stands 1.5 m out.
  TBeam* b = AddBeam(whLdOnlyBeam, 0, {PL("3", "1.5")});
  b->ShowTimAnalysis();
  EXPECT_TRUE(viewers.viewers.empty());
}

} // namespace
