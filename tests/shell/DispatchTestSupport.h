// Shared set-up for the main-window request tests: a fake host that records what it was asked and
// holds a scripted set of windows, fake beams, steel and timber members, columns and posts, and a
// fixture that installs the dispatcher as the main window over a fresh project.
#pragma once

#include "foundation/GenMsg.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/TextPage.h"
#include "shell/KVMessages.h"
#include "shell/MainDispatch.h"
#include "support/ScriptedDialogs.h"
#include "support/TestItem.h"

#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dispatchtest {

// A request goes from Send to the dispatcher that SetUp installs, which asks FakeHost about
// windows and editors and calls the project's items. Commands end up as text in the host's log or
// in an item's calls, while queries are answered from public fields that a test sets beforehand.
// The item list owns the items, and ShowWindow ties one to a window entry, so items are added
// first. SetUp and TearDown bracket each test because the project, the flags and the message queue
// are shared by the whole process.
class FakeHost : public TMainHost {
public:
  // Holds the logged calls in order, so a test can compare the whole list to prove that nothing
  // else was logged. Setters that store their value instead, such as SetModified, SetClipboardText
  // and SetProgress, leave no entry here.
  std::vector<std::string> log;
  std::vector<TItemWindowInfo> windows;
  std::intptr_t active = 0;
  TMainGeometry geometry{100, 1200, 900, 250, 20, 40};
  std::map<TEditorKind, std::intptr_t> editors;
  std::intptr_t prjMgr = 0;
  std::string projectFile;
  int history = 0;
  bool modified = false;
  bool openingEditor = false;
  bool expandLock = false;
  bool expandTicked = false;
  std::string clipboard;
  std::string status2;
  int progressPos = -1, progressMax = -1;
  bool failPrint = false;
  std::vector<std::intptr_t> freed;

  void Log(const std::string& s) { log.push_back(s); }
  // Matches a whole entry, not a part of it, and says nothing of its position or of how often it
  // occurs: "GrowHeight 3" is not found in "GrowHeight 30".
  bool Logged(const std::string& s) const {
    for (const auto& l : log)
      if (l == s)
        return true;
    return false;
  }

  void PostClose() override { Log("PostClose"); }
  void BringToFront() override { Log("BringToFront"); }
  void GrowHeight(int p) override { Log("GrowHeight " + std::to_string(p)); }
  void Maximize() override { Log("Maximize"); }
  TMainGeometry Geometry() override { return geometry; }
  void Repaint() override { Log("Repaint"); }
  void ExitSizeMove() override { Log("ExitSizeMove"); }
  void FilesDropped(std::intptr_t) override { Log("FilesDropped"); }
  void Print() override {
    if (failPrint)
      throw std::runtime_error("no printer");
    Log("Print");
  }
  void FileNew() override { Log("FileNew"); }
  void FileOpenDialog() override { Log("FileOpenDialog"); }
  int HistoryCount() override { return history; }
  void OpenHistoryFile(int n) override { Log("OpenHistoryFile " + std::to_string(n)); }
  void OpenProjectFile(const std::string& f) override { Log("OpenProjectFile " + f); }
  void ProjectDetails() override { Log("ProjectDetails"); }
  void FileSave() override { Log("FileSave"); }
  void RebuildReopen() override { Log("RebuildReopen"); }
  void RunProjectCatalogue() override { Log("RunProjectCatalogue"); }
  std::string ProjectFileName() override { return projectFile; }
  void SetProjectFile(const std::string& f) override {
    projectFile = f;
    Log("SetProjectFile " + f);
  }
  void SetModified(bool m) override { modified = m; }
  void SetStatusText(int panel, const std::string& t) override {
    if (panel == 2)
      status2 = t;
  }
  void SaveMainSettings() override { Log("SaveMainSettings"); }
  void SetProgress(int p, int m) override {
    if (p < 0)
      throw std::runtime_error("bad position");
    progressPos = p;
    progressMax = m;
  }
  std::intptr_t FindEditor(TEditorKind k) override {
    auto e = editors.find(k);
    return e == editors.end() ? 0 : e->second;
  }
  // Removing the entry makes the next FindEditor return 0. The call is logged even when no such
  // editor is open, so a test can see a needless close.
  void CloseEditor(TEditorKind k) override {
    Log("CloseEditor " + std::to_string(static_cast<int>(k)));
    editors.erase(k);
  }
  void ProcessPendingMessages() override { Log("ProcessPendingMessages"); }
  bool OpeningEditor() override { return openingEditor; }
  void EditorToFront(TEditorKind k) override {
    Log("EditorToFront " + std::to_string(static_cast<int>(k)));
  }
  // The section check dialog: logs what it was shown and answers the scripted choice (none: the
  // user cancels).
  bool chooseSection = false;
  std::string chosenSection;
  int chosenCount = 1;
  // The call is logged before the choice is made, so the name and count recorded are those passed
  // in. On a cancel both references keep their values. A count of 0 or less is left alone even
  // when a section is chosen: a column passes -1 and gets -1 back, while a beam passing 1 can get
  // 2.
  bool SelectSteelSection(std::string& name, int& count) override {
    Log("SelectSteelSection " + name + " " + std::to_string(count));
    if (!chooseSection)
      return false;
    name = chosenSection;
    if (count > 0)
      count = chosenCount;
    return true;
  }
  std::intptr_t ProjectManager() override { return prjMgr; }
  void PostToProjectManager(unsigned m, std::intptr_t w, std::intptr_t) override {
    Log("PrjMgr " + std::to_string(m) + " " + std::to_string(w));
  }
  void PrjMgrChangeFont() override { Log("PrjMgrChangeFont"); }
  bool PrjMgrExpandLock() override { return expandLock; }
  bool PrjMgrExpandTicked() override { return expandTicked; }
  void RefreshPrtPrjList() override { Log("RefreshPrtPrjList"); }
  std::vector<TItemWindowInfo> ItemWindows() override { return windows; }
  std::intptr_t ActiveItemWindow() override { return active; }
  bool WindowInfo(std::intptr_t h, TItemWindowInfo& info) override {
    for (const auto& w : windows)
      if (w.Handle == h) {
        info = w;
        return true;
      }
    return false;
  }
  // A freed window is gone, as the main window's is: nothing asks about it or its item again.
  void FreeItemWindow(std::intptr_t h) override {
    freed.push_back(h);
    std::erase_if(windows, [h](const TItemWindowInfo& w) { return w.Handle == h; });
    if (active == h)
      active = 0;
  }
  // Only logs: the State in windows stays as the test set it, so a later WindowInfo still reports
  // the earlier state.
  void SetWindowState(std::intptr_t h, TWindowState s) override {
    Log("SetWindowState " + std::to_string(h) + " " + std::to_string(static_cast<int>(s)));
  }
  void FocusWindow(std::intptr_t h) override { Log("FocusWindow " + std::to_string(h)); }
  void SetExpanded(std::intptr_t h, bool e) override {
    Log("SetExpanded " + std::to_string(h) + " " + std::to_string(e));
  }
  void RegSizePos(std::intptr_t h) override { Log("RegSizePos " + std::to_string(h)); }
  void MarkContentChanged(std::intptr_t h) override {
    Log("MarkContentChanged " + std::to_string(h));
  }
  TStrings ViewerLines(std::intptr_t) override { return {"<h>Title<->", "x = <e>2<-> m"}; }
  void CopyViewerRTF(std::intptr_t h) override { Log("CopyViewerRTF " + std::to_string(h)); }
  void RunActiveWindowHandler() override { Log("RunActiveWindowHandler"); }
  void EditActiveItem() override { Log("EditActiveItem"); }
  void TileAll() override { Log("TileAll"); }
  void ForgetTileTime() override { Log("ForgetTileTime"); }
  void ResetSplitter() override { Log("ResetSplitter"); }
  void SetOutputFontColours(bool dark) override { Log(dark ? "FontsDark" : "FontsLight"); }
  void OutputFontSmaller() override { Log("OutputFontSmaller"); }
  void OutputFontLarger() override { Log("OutputFontLarger"); }
  void MarkBarFontsForFitting() override { Log("MarkBarFontsForFitting"); }
  void RepaintViewers() override { Log("RepaintViewers"); }
  std::function<void(TToolButton)> onClick; // what the button does, when a test gives it
  void ClickToolButton(TToolButton b) override {
    Log("Click " + std::to_string(static_cast<int>(b)));
    if (onClick)
      onClick(b);
  }
  void SetClipboardText(const std::string& t) override { clipboard = t; }
};

// An item that records what the main window asked of it.
class FakeItem : public kvtest::TTestItemOf<TCalcItem> {
public:
  // The id starts as 0 and is set by DispatchTest::Add once the item is in the list. winNo is the
  // last parameter here and in the derived fakes because Add puts it after the arguments it is
  // given.
  FakeItem(TItemTypes kind, int winNo) : TTestItemOf(kind, 0, winNo, woUnknown) {}
  std::vector<std::string> calls;
  std::vector<int> usesIds;
  TStlGrade grade = S355;
  bool failPrint = false;
  bool autoOW = false;

  int DefPrint() override { return 1; }
  int ValidPrtOps() override { return 7; }
  std::string PrjMgrLine() override { return "Item " + std::to_string(fId); }
  std::string GetCaption() override { return "Caption " + std::to_string(fId); }
  std::string ItemName() override { return "Fake " + std::to_string(fId); }
  std::string PrintDesc(int op) override { return "Desc " + std::to_string(op); }
  std::string GetStlSecName() override { return "203x203x46 UC"; }
  bool AutoAddOW() override { return autoOW; }
  // The three overloads log the key and the value as text and accept the value by returning true.
  // A string must reach them as std::string: a bare literal would convert to bool and be logged as
  // "true".
  bool SetVal(int key, bool v) override {
    calls.push_back("SetVal " + std::to_string(key) + " " + (v ? "true" : "false"));
    return true;
  }
  bool SetVal(int key, const std::string& v) override {
    calls.push_back("SetVal " + std::to_string(key) + " " + v);
    return true;
  }
  bool SetVal(int key, int v) override {
    calls.push_back("SetVal " + std::to_string(key) + " " + std::to_string(v));
    return true;
  }
  bool UsesId(int id) override {
    for (int u : usesIds)
      if (u == id)
        return true;
    return false;
  }
  // The copy is a plain FakeItem of the same kind with window number 0 and default answers: calls,
  // usesIds, grade and the switches are not carried over. A FakeBeam copied this way is no
  // TShellBeam.
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto copy = std::make_unique<FakeItem>(fWhat, 0);
    copy->Init();
    return copy;
  }
  void Disp(bool) override { calls.push_back("Disp"); }
  void StlDisp(TDispOps d) override { calls.push_back("StlDisp " + std::to_string(d)); }
  void TimDisp(TDispOps d) override { calls.push_back("TimDisp " + std::to_string(d)); }
  void Refresh(int) override { calls.push_back("Refresh"); }
  void PrintDiag(int n) override {
    if (failPrint)
      throw std::runtime_error("printer jammed");
    calls.push_back("PrintDiag " + std::to_string(n));
  }
  TStlGrade GetStlGrade() override { return grade; }
  // Scales with n so that a mix-up of the reactions shows: n = 1 gives 10 dead and 5 live, n = 2
  // gives 20 and 10.
  void FillReacts(int n, TDurValueArray& a) override {
    a.SetDurVal(duDead, 10.0f * n);
    a.SetDurVal(duLive, 5.0f * n);
  }
  bool Called(const std::string& c) const {
    for (const auto& x : calls)
      if (x == c)
        return true;
    return false;
  }
};

// The steel side of a FakeBeam. Setters store what they get in public fields for the test to read,
// and the getters for the grade and the number of sections return the same fields. Data and
// GetBearings return made-up addresses that a test may compare but that must not be dereferenced.
class FakeSteelMember : public TShellSteelBeam {
public:
  TStlGrade grade = S275;
  int noOfSecs = 1;
  int secIdx = -1;
  TStlOrder order = soWeight;
  bool autoSelected = false;
  TBaseStlSection* section = nullptr;
  TRect winRect;
  TBeamSteelData* Data() override { return reinterpret_cast<TBeamSteelData*>(0x5100); }
  TBearings* GetBearings() override { return reinterpret_cast<TBearings*>(0x5200); }
  void AutoSelect() override { autoSelected = true; }
  TStlGrade GetStlGrade() override { return grade; }
  void SetStlGrade(TStlGrade g) override { grade = g; }
  TRestraintConditions RestCond() override { return srcSome; }
  TBaseStlSection* GetThisStl() override { return section; }
  int GetNoOfSecs() override { return noOfSecs; }
  void SetNoOfSecs(int n) override {
    // A number outside 1 to 3 is ignored and the old one stays: after 2, setting 4 leaves 2.
    if (n >= 1 && n <= 3)
      noOfSecs = n;
  }
  std::string ShortSectName() override { return "254x146x31 UB"; }
  void SetStlSecIdx(int i) override { secIdx = i; }
  void SetSectionOrder(TStlOrder o) override { order = o; }
  void SetMemberWinRect(const TRect& r) override { winRect = r; }
};

// The timber side of a FakeBeam, with fixed answers. The net width of 94 is the two 47 wide pieces
// in Name, while the overall width is 100, so a test can tell the two requests apart.
class FakeTimberMember : public TShellTimberBeam {
public:
  TRect winRect;
  TBeamTimberData* Data() override { return reinterpret_cast<TBeamTimberData*>(0x6100); }
  TBearings* Bearings() override { return reinterpret_cast<TBearings*>(0x6200); }
  int Grade() override { return 3; }
  float PComp() override { return 2.4f; }
  std::string PCompLine() override { return "pc = 2.4 N/mm<2>"; }
  std::string Name() override { return "2 No. 47 x 200 C24"; }
  float NetWidth() override { return 94.0f; }
  float OAWidth() override { return 100.0f; }
  float D() override { return 200.0f; }
  void SetMemberWinRect(const TRect& r) override { winRect = r; }
};

// A beam of any kind 1-4 whose answers are fixed numbers.
class FakeBeam : public FakeItem, public TShellBeam {
public:
  FakeBeam(TItemTypes kind, int winNo) : FakeItem(kind, winNo) {}
  FakeSteelMember steel;
  FakeTimberMember timber;
  TStrings loadNotes{"note"};
  float span = 4.5f;
  std::string location = "Kitchen";
  bool printBMSF = true, printLoadDiag = false;
  bool failBMat = false;
  float lastX = 0;

  TBeamData* GetBeamData() override { return reinterpret_cast<TBeamData*>(0x4100); }
  TBeamLoadList* GetBeamLoads() override { return reinterpret_cast<TBeamLoadList*>(0x4200); }
  TStrings* GetLoadNotes() override { return &loadNotes; }
  int GetLoadCount() override { return 3; }
  int GetPLCount() override { return 2; }
  float PLPosition(int n) override { return n == 1 ? 1.25f : 3.0f; }
  float PLpercent() override { return 40.0f; }
  float GetLHCantLen() override { return 0.0f; }
  float GetRHCantLen() override { return 1.2f; }
  float GetSpan() override { return span; }
  void SetSpan(float s) override { span = s; }
  std::string GetLocation() override { return location; }
  void SetLocation(const std::string& l) override { location = l; }
  bool GetAutoOW() override { return autoOW; }
  void SetAutoOW(bool v) override { autoOW = v; }
  bool GetPrintBMSFDiagram() override { return printBMSF; }
  void SetPrintBMSFDiagram(bool v) override { printBMSF = v; }
  bool GetPrintLoadDiagram() override { return printLoadDiag; }
  void SetPrintLoadDiagram(bool v) override { printLoadDiag = v; }
  std::string StlFailMsg() override { return "Fails in bending"; }
  float BMat(TLiveOn lo, TLoadDurs d, TEquation eq, float x) override {
    if (failBMat)
      throw std::runtime_error("no loads");
    // Encodes the arguments so the test sees which were passed.
    lastX = x;
    // Gives 10 times x only for loAll, eqNoFactor and a duration set that holds these four but not
    // duNone; anything else gives -1. With the right arguments x = 1.5 gives 15.
    const bool all = d.Contains(duDead) && d.Contains(duLive) && d.Contains(duTotal) &&
                     d.Contains(duBF) && !d.Contains(duNone);
    return (lo == loAll && eq == eqNoFactor && all) ? 10.0f * x : -1.0f;
  }
  // Each of these four has its own multiple of x, so the result names the method called: at x = 2
  // they give 4, 6, 8 and 10.
  float ChartBMat(float x) override { return 2.0f * x; }
  float ChartSFat(float x) override { return 3.0f * x; }
  float GoverningBMat(float x) override { return 4.0f * x; }
  float SFatUnf(float x) override { return 5.0f * x; }
  float R1UnfAllLoads() override { return 11.5f; }
  float R1UnfAllDeadLoads() override { return 6.5f; }
  float R1DesignLiveLoads() override { return 5.0f; }
  float R2UnfAllLoads() override { return 12.5f; }
  float R2UnfAllDeadLoads() override { return 7.5f; }
  float R2DesignLiveLoads() override { return 5.5f; }
  float R1FactMin() override { return -0.75f; }
  float R2FactMin() override { return 1.25f; }
  // Uses factors of 100 and 200, apart from the 10 and 5 in FillReacts, so the values show which
  // of the two was asked. n = 2 gives 200 dead and 400 total.
  void ReactionByDuration(int n, TDurValueArray& a) override {
    a.SetDurVal(duDead, 100.0f * n);
    a.SetDurVal(duTotal, 200.0f * n);
  }
  void ShowStlAnalysis() override { calls.push_back("ShowStlAnalysis"); }
  void ShowTimAnalysis() override { calls.push_back("ShowTimAnalysis"); }
  // Null for a kind with no steel part, so a loads-only beam has neither member and a whStlTimBeam
  // has both.
  TShellSteelBeam* GetStlBeam() override {
    return What() == whStlBeam || What() == whStlTimBeam ? &steel : nullptr;
  }
  TShellTimberBeam* GetTimBeam() override {
    return What() == whTimBeam || What() == whStlTimBeam ? &timber : nullptr;
  }
};

// A steel column with fixed loads, where the total of 80 is 50 dead plus 30 live. Its pointers are
// made up and only good for comparison.
class FakeSteelColumn : public FakeItem, public TShellSteelColumn {
public:
  explicit FakeSteelColumn(int winNo) : FakeItem(whStlCol, winNo) {}
  int secIdx = 7;
  TStlOrder order = soWeight;
  TColLoadList* Loads() override { return reinterpret_cast<TColLoadList*>(0x7100); }
  int LoadCount() override { return 4; }
  float GetTotLoadUnf() override { return 80.0f; }
  float GetTotDeadUnf() override { return 50.0f; }
  float GetTotLiveUnf() override { return 30.0f; }
  std::string GetLocation() override { return "C1"; }
  // The size is coded into the address and the first argument is ignored: size 16 gives 0x7010.
  TJPEGImage* JPEG(int, int size) override { return reinterpret_cast<TJPEGImage*>(0x7000 + size); }
  TColumnData* Data() override { return reinterpret_cast<TColumnData*>(0x7200); }
  float SumStress() override { return 0.85f; }
  TStlGrade DataStlGrade() override { return S355; }
  int StlSecIdx() override { return secIdx; }
  void SetStlSecIdx(int i) override { secIdx = i; }
  void SetSectionOrder(TStlOrder o) override { order = o; }
};

// The timber counterpart of FakeSteelColumn. Its addresses start at 0x8000 rather than 0x7000, so
// a pointer shows which fake answered.
class FakeTimberPost : public FakeItem, public TShellTimberPost {
public:
  explicit FakeTimberPost(int winNo) : FakeItem(whTimPost, winNo) {}
  TColLoadList* Loads() override { return reinterpret_cast<TColLoadList*>(0x8100); }
  int LoadCount() override { return 2; }
  float GetTotLoadUnf() override { return 20.0f; }
  float GetTotDeadUnf() override { return 12.0f; }
  float GetTotLiveUnf() override { return 8.0f; }
  std::string GetLocation() override { return "P1"; }
  TJPEGImage* JPEG(int, int size) override { return reinterpret_cast<TJPEGImage*>(0x8000 + size); }
  TTimPostData* Data() override { return reinterpret_cast<TTimPostData*>(0x8200); }
  std::string GetStlSecName() override { return "75 x 75 C16"; }
};

inline std::uint32_t Bits(std::intptr_t result) {
  return static_cast<std::uint32_t>(result);
}
inline float AsFloat(std::intptr_t result) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(result));
}
// The inverse of AsFloat: it carries the float's bit pattern, not its value. Going through
// uint32_t fills the upper bits of a wider intptr_t with zeros, so -0.75 is passed as 0xBF400000
// and not as a negative number.
inline std::intptr_t FloatParam(float x) {
  return static_cast<std::intptr_t>(std::bit_cast<std::uint32_t>(x));
}

// Members are built in order of declaration, so host exists before the dispatcher that refers to
// it and outlives it. Tests call Add, then ShowWindow, then Send, and read the host and the items.
class DispatchTest : public ::testing::Test {
protected:
  FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  kvtest::ScriptedDialogs dialogs;
  TMainMsgHandler* previous = nullptr;

  // Saves the handler that was installed so TearDown can put it back. The project list, the item
  // clipboard, the project details and the flags outlive a test, so each is reset here; queued
  // messages are run off last, when the list is empty and the flags are down.
  void SetUp() override {
    previous = SetMainWindow(&dispatcher);
    ProjectItems().ZapItems();
    ClearItemClipboard();
    PrjInfo.Reset();
    ShellBusy = false;
    ProjectLoading = false;
    ShellClosing = false;
    DispatchPostedMessages();
  }
  // The dispatcher is a member of the fixture, so it must stop being the main window before it is
  // destroyed. The queue is emptied while it is still installed, and the earlier handler comes
  // back last.
  void TearDown() override {
    ProjectItems().ZapItems();
    // A message the test left in the queue must not reach a button action that holds the test's
    // locals, gone by now.
    host.onClick = {};
    DispatchPostedMessages();
    SetMainWindow(previous);
  }

  // Appends an item as the item list would: numbered by its position.
  template <typename T, typename... A> T* Add(A&&... args) {
    // Read before the item is appended: the first item gets 120, the second 140, the third 160.
    const int winNo = 120 + 20 * ProjectItems().Count();
    auto item = std::make_unique<T>(std::forward<A>(args)..., winNo);
    // Taken before the move, after which item is empty. The list owns the object from then on, so
    // the pointer must not be used after ZapItems.
    T* p = item.get();
    ProjectItems().AppendItem(std::move(item));
    p->SetId(ProjectItems().Count());
    p->SetWinNo(winNo);
    return p;
  }
  TTextPage* AddTextPage(TItemTypes kind) {
    const int winNo = 120 + 20 * ProjectItems().Count();
    auto page = std::make_unique<TTextPage>(kind, ProjectItems().Count() + 1, winNo, woText);
    page->Init();
    TTextPage* p = page.get();
    ProjectItems().AppendItem(std::move(page));
    return p;
  }
  // An output window showing an item, made the active window.
  std::intptr_t ShowWindow(TBaseItem* item, TItemWindowKind kind = TItemWindowKind::Output,
                           TWindowState state = TWindowState::Normal,
                           TViewerContent content = vcLoads) {
    TItemWindowInfo w;
    // Numbers windows from 9000 by how many there are. The handles stay distinct as long as a test
    // adds its windows before any is removed.
    w.Handle = 9000 + static_cast<std::intptr_t>(host.windows.size());
    w.Tag = item ? item->WinNo() : 16;
    w.Kind = kind;
    w.State = state;
    w.Bounds = {10, 20, 610, 420};
    w.AssocItem = item;
    w.Content = content;
    w.Caption = "Window " + std::to_string(w.Tag);
    host.windows.push_back(w);
    // The newest window becomes the active one, so a test that needs an earlier one sets
    // host.active itself.
    host.active = w.Handle;
    return w.Handle;
  }
  std::intptr_t Send(unsigned msg, std::intptr_t w = 0, std::intptr_t l = 0) {
    return SendToMainWindow(msg, w, l);
  }
  std::string SendGetStr(unsigned msg, std::intptr_t w = 0, std::intptr_t l = 0) {
    std::string s;
    SendMainMsgGetStr(msg, w, s, l);
    return s;
  }
};

} // namespace dispatchtest
