// The main window's handlers for its windows, editors, output windows and the commands items put
// into their output windows' menus. The rules (which window, which item, what answer) are here;
// the window operations themselves are the host's.
#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/TextPage.h"
#include "shell/KVMessages.h"
#include "shell/MainDispatch.h"

#include <cstdlib>

namespace {

// A range test, so it holds only while the beam kinds stay contiguous in the enumeration, from
// whLdOnlyBeam to whStlTimBeam. A kind inserted between those two counts as a beam in each handler
// that asks here.
bool IsBeamKind(int Kind) {
  return Kind >= whLdOnlyBeam && Kind <= whStlTimBeam;
}

// Holds ShellBusy for the length of a scope, so an early return or an exception clears it too. The
// destructor writes false rather than the earlier value, so an inner guard would end the busy
// state of an outer one.
struct TBusyGuard {
  TBusyGuard() { ShellBusy = true; }
  ~TBusyGuard() { ShellBusy = false; }
  // A copy would clear ShellBusy at its own destruction, while the first guard is still in scope.
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;
};

// Each line gets a newline, the last one included: "a" and "b" give "a\nb\n". An empty list gives
// an empty string.
std::string JoinLines(const TStrings& Lines) {
  std::string text;
  for (const std::string& l : Lines)
    text += l + "\n";
  return text;
}

} // namespace

// ---- main window and editors ------------------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmMainToFront(std::intptr_t, std::intptr_t) {
  fHost.BringToFront();
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmMainGrowHeight(std::intptr_t WParam, std::intptr_t) {
  fHost.GrowHeight(static_cast<int>(WParam));
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmMainMaximize(std::intptr_t, std::intptr_t) {
  fHost.Maximize();
  return 0;
}

// Shared by the wmClose handlers below. A zero from FindEditor means that the editor is not open;
// the request is then dropped, and the answer is 0 either way.
std::intptr_t TMainMsgDispatcher::CloseEditor(TEditorKind Kind) {
  if (fHost.FindEditor(Kind) != 0)
    fHost.CloseEditor(Kind);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmCloseBeamEdit(std::intptr_t, std::intptr_t) {
  return CloseEditor(TEditorKind::BeamEdit);
}
std::intptr_t TMainMsgDispatcher::wmClosePostEdit(std::intptr_t, std::intptr_t) {
  return CloseEditor(TEditorKind::PostEdit);
}
std::intptr_t TMainMsgDispatcher::wmCloseColumnEdit(std::intptr_t, std::intptr_t) {
  return CloseEditor(TEditorKind::ColumnEdit);
}
std::intptr_t TMainMsgDispatcher::wmCloseStlCheck(std::intptr_t, std::intptr_t) {
  return CloseEditor(TEditorKind::StlCheck);
}
std::intptr_t TMainMsgDispatcher::wmCloseTextEditor(std::intptr_t, std::intptr_t) {
  return CloseEditor(TEditorKind::TextEditor);
}

// Answers the handle the host finds, or 0 when this editor is not open. The other editor queries
// work the same way.
std::intptr_t TMainMsgDispatcher::wmGetBeamEditDlg(std::intptr_t, std::intptr_t) {
  return fHost.FindEditor(TEditorKind::BeamEdit);
}
std::intptr_t TMainMsgDispatcher::wmGetPostEditDlg(std::intptr_t, std::intptr_t) {
  return fHost.FindEditor(TEditorKind::PostEdit);
}
std::intptr_t TMainMsgDispatcher::wmGetPrjMgr(std::intptr_t, std::intptr_t) {
  return fHost.ProjectManager();
}

// The project manager's own requests reach it through the main window's transport: they are
// passed on when it exists and answer 0.
void TMainMsgDispatcher::ToProjectManager(unsigned Msg, std::intptr_t WParam) {
  // The sender's LParam is not carried over: the project manager receives 0 in its place.
  if (fHost.ProjectManager() != 0)
    fHost.PostToProjectManager(Msg, WParam, 0);
}
std::intptr_t TMainMsgDispatcher::wmPrjMgrChangeFont(std::intptr_t WParam, std::intptr_t) {
  ToProjectManager(WM_PRJMGRCHANGEFONT, WParam);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmPrjMgrDblClick(std::intptr_t WParam, std::intptr_t) {
  ToProjectManager(WM_PRJMGRDBLCLICK, WParam);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmPrjMgrSelectItem(std::intptr_t WParam, std::intptr_t) {
  ToProjectManager(WM_PRJMGRSELECTITEM, WParam);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetColumnEditDlg(std::intptr_t, std::intptr_t) {
  return fHost.FindEditor(TEditorKind::ColumnEdit);
}
std::intptr_t TMainMsgDispatcher::wmGetStlCheckDlg(std::intptr_t, std::intptr_t) {
  return fHost.FindEditor(TEditorKind::StlCheck);
}
std::intptr_t TMainMsgDispatcher::wmGetTextEditor(std::intptr_t, std::intptr_t) {
  return fHost.FindEditor(TEditorKind::TextEditor);
}

// ---- item windows -----------------------------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmGetItemWindow(std::intptr_t, std::intptr_t LParam) {
  // Tags are compared without their sign, so an LParam of -7 finds a window tagged 7. Chart
  // windows are passed over even when their tag matches, and 0 means no match.
  std::intptr_t found = 0;
  for (const TItemWindowInfo& w : fHost.ItemWindows())
    if ((w.Kind == TItemWindowKind::Output || w.Kind == TItemWindowKind::OleDoc) &&
        std::abs(w.Tag) == std::abs(LParam))
      found = w.Handle; // the last in child order wins
  return found;
}

// The tag keeps its sign here, unlike in the lookups that compare absolute values. 0 is the answer
// when no item window is active.
std::intptr_t TMainMsgDispatcher::wmGetActiveWinNo(std::intptr_t, std::intptr_t) {
  TItemWindowInfo active;
  return ActiveWindow(active) ? active.Tag : 0;
}

// Zero and negative numbers are ignored rather than turned positive. The answer is -1 whether or
// not anything was closed, so it tells the sender nothing about success.
std::intptr_t TMainMsgDispatcher::wmCloseItemWindow(std::intptr_t, std::intptr_t LParam) {
  if (LParam > 0)
    CloseItemWindow(static_cast<int>(LParam));
  return -1;
}

// Midpoint between the splitter and the right edge of the client area, moved by the form's left
// edge. With Left 100, ClientWidth 1000 and SplitterLeft 200 it is 100 + 1200 / 2 = 700. The
// integer division drops a half pixel.
std::intptr_t TMainMsgDispatcher::wmGetClientCentreX(std::intptr_t, std::intptr_t) {
  const TMainGeometry g = fHost.Geometry();
  return g.Left + (g.ClientWidth + g.SplitterLeft) / 2;
}
// The bottom edge of the default item rectangle serves as the height, without subtracting its top;
// the width below uses the right edge in the same way.
std::intptr_t TMainMsgDispatcher::wmGetClientHeight(std::intptr_t, std::intptr_t) {
  return DefaultItemRect().Bottom;
}
std::intptr_t TMainMsgDispatcher::wmGetClientWidth(std::intptr_t, std::intptr_t) {
  return DefaultItemRect().Right;
}

// Stores the bounds on the window's item only in the normal state, so a maximised or minimised
// size never replaces the remembered one. WindowInfo must succeed before info is read, and a
// window without an item is skipped.
std::intptr_t TMainMsgDispatcher::SaveWindowRect(std::intptr_t Window) {
  TItemWindowInfo info;
  if (Window != 0 && fHost.WindowInfo(Window, info) && info.State == TWindowState::Normal &&
      info.AssocItem)
    info.AssocItem->SetWinRect(info.Bounds);
  return 0;
}
// LParam is a window handle here, not an item number as in wmGetItemWindow.
std::intptr_t TMainMsgDispatcher::wmSaveHTMLViewerRect(std::intptr_t, std::intptr_t LParam) {
  return SaveWindowRect(LParam);
}
std::intptr_t TMainMsgDispatcher::wmSaveViewerRect(std::intptr_t, std::intptr_t LParam) {
  return SaveWindowRect(LParam);
}

std::intptr_t TMainMsgDispatcher::wmResetSplitter(std::intptr_t, std::intptr_t) {
  fHost.ResetSplitter();
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmFontsHelperA(std::intptr_t, std::intptr_t) {
  fHost.SetOutputFontColours(true);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmFontsHelperB(std::intptr_t, std::intptr_t) {
  fHost.SetOutputFontColours(false);
  return 0;
}

// WParam chooses the font: 0 to 4 an output font, 5 the project manager's, 6 the bar fonts, which
// are only marked for fitting. Other values change no setting but still repaint the viewers.
std::intptr_t TMainMsgDispatcher::wmSetFontSetting(std::intptr_t WParam, std::intptr_t LParam) {
  // The position in this array is the WParam value, so 2 stores cvFontEmphasis. Reordering the
  // entries would send fonts to the wrong settings.
  static constexpr int outputFonts[] = {cvFontNormal, cvFontNote, cvFontEmphasis, cvFontSection,
                                        cvFontSubhead};
  // The message carries a pointer as an integer, so the font must stay alive until this handler
  // returns. A null pointer skips the storing, while the refresh steps still run.
  const auto* font = reinterpret_cast<const TFont*>(LParam);
  if (WParam >= 0 && WParam <= 4) {
    if (font)
      StoreFontSetting(outputFonts[WParam], *font);
  } else if (WParam == 5) {
    if (font)
      StoreFontSetting(cvFontPrjMgr, *font);
    // Runs even without a new font. The font is stored first and the update is requested last, so
    // both steps work from the new setting.
    if (fHost.ProjectManager() != 0) {
      fHost.PrjMgrChangeFont();
      fHost.PostToProjectManager(WM_PRJMGRUPDATE, 0, 0);
    }
  } else if (WParam == 6) {
    fHost.MarkBarFontsForFitting();
  }
  fHost.RepaintViewers();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmOutputFontSmaller(std::intptr_t, std::intptr_t) {
  fHost.OutputFontSmaller();
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmOutputFontLarger(std::intptr_t, std::intptr_t) {
  fHost.OutputFontLarger();
  return 0;
}

// ---- display of items and output windows ------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmEditActiveItem(std::intptr_t, std::intptr_t) {
  fHost.EditActiveItem();
  return 0;
}

// Acts only when WParam is 1; other values do not collapse the window. Kind is read after
// ActiveWindow has succeeded, since active is filled in only then.
std::intptr_t TMainMsgDispatcher::wmExpandActive(std::intptr_t WParam, std::intptr_t) {
  TItemWindowInfo active;
  // A diagram window expands too: the project manager's Expand names the active window.
  if (WParam == 1 && ActiveWindow(active) &&
      (active.Kind == TItemWindowKind::Output || active.Kind == TItemWindowKind::OleDoc ||
       active.Kind == TItemWindowKind::Chart))
    fHost.SetExpanded(active.Handle, true);
  return 0;
}

// The project manager's Expand button ("Press to expand selected window"): the selected item's
// window is the active one, so it expands as the lock would expand it.
std::intptr_t TMainMsgDispatcher::wmPrjMgrExpand(std::intptr_t, std::intptr_t) {
  // The 1 is needed: wmExpandActive does nothing for other values.
  return wmExpandActive(1, 0);
}

// Call this after an item has been displayed, because it works on whichever window is active at
// that moment. It is narrower than wmExpandActive: OLE document and chart windows keep their size.
void TMainMsgDispatcher::ExpandActiveIfTicked() {
  TItemWindowInfo active;
  if (fHost.PrjMgrExpandTicked() && ActiveWindow(active) && active.Kind == TItemWindowKind::Output)
    fHost.SetExpanded(active.Handle, true);
}

// Steps through the project's items in list order, forwards for a non-zero WParam and backwards
// for zero, and wraps at both ends.
std::intptr_t TMainMsgDispatcher::wmShowNextItem(std::intptr_t WParam, std::intptr_t) {
  TItemList& items = ProjectItems();
  const int n = items.Count();
  // An empty list must leave here, as the remainder below would divide by zero.
  if (n == 0)
    return 0;
  // With no active item the walk starts before the first item.
  TBaseItem* active = ActiveItem();
  const int from = active ? items.IndexOf(active) : -1;
  const int step = WParam != 0 ? 1 : -1;
  // In C++ the remainder of a negative number is negative, hence the added n and second remainder.
  // With 5 items, a step back from 0 gives -1, then 4; a step forward from 4 gives 5, then 0.
  const int to = (((from + step) % n) + n) % n;
  TBaseItem* item = items.ItemAt(to);
  // The rectangle is set before Disp so that the display can use it. This replaces the one the
  // item had remembered.
  if (fHost.PrjMgrExpandLock())
    item->SetWinRect(DefaultItemRect());
  item->Disp(true);
  ExpandActiveIfTicked();
  if (fHost.ProjectManager() != 0)
    fHost.PostToProjectManager(WM_PRJMGRUPDATE, 0, 0);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmRefreshActive(std::intptr_t, std::intptr_t) {
  if (TBaseItem* item = ActiveItem())
    item->Refresh(0);
  return 0;
}

// WParam is an item id, unlike the list position wmShowItem takes. LParam 1 or 2 asks for the
// steel view, 5 or 6 for the timber view, and other values for the general display. An item that
// is not a TCalcItem gets the general display for 1 and 2, and nothing for 5 and 6.
std::intptr_t TMainMsgDispatcher::wmRedisplayItem(std::intptr_t WParam, std::intptr_t LParam) {
  if (fHost.OpeningEditor())
    return 0;
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  if (!item)
    return 0;
  const bool calc = dynamic_cast<TCalcItem*>(item) != nullptr;
  if (LParam == 1 || LParam == 2) {
    if (calc)
      item->StlDisp(doDefault);
    else
      item->Disp(true);
  } else if (LParam == 5 || LParam == 6) {
    if (calc)
      item->TimDisp(doDefault);
  } else {
    item->Disp(true);
  }
  return 0;
}

// WParam is a position in the project's list and LParam selects the view. The work has two stages:
// display under the busy guard, then activation and focus once the guard has gone.
std::intptr_t TMainMsgDispatcher::wmShowItem(std::intptr_t WParam, std::intptr_t LParam) {
  TBaseItem* item = nullptr;
  {
    // The block exists to end the guard before RunActiveWindowHandler is called, so ShellBusy is
    // false by then. The early return for a missing item releases it as well.
    TBusyGuard busy;
    TItemWindowInfo active;
    // Done before the item is looked up, so a minimised active window is restored even when WParam
    // names no item.
    if (ActiveWindow(active) && active.State == TWindowState::Minimized)
      fHost.SetWindowState(active.Handle, TWindowState::Normal);
    item = WParam >= 0 ? ProjectItems().ItemAt(static_cast<int>(WParam)) : nullptr;
    if (!item)
      return 0;
    const int kind = item->What();
    const bool calc = dynamic_cast<TCalcItem*>(item) != nullptr;
    // Under the lock the item and its design members all take the whole default area. A
    // whStlTimBeam passes both kind tests below, so its steel and timber members are both set.
    if (fHost.PrjMgrExpandLock()) {
      const TRect whole = DefaultItemRect();
      item->SetWinRect(whole);
      if (auto* beam = dynamic_cast<TShellBeam*>(item)) {
        if (kind == whStlBeam || kind == whStlTimBeam)
          if (TShellSteelBeam* s = beam->GetStlBeam())
            s->SetMemberWinRect(whole);
        if (kind == whTimBeam || kind == whStlTimBeam)
          if (TShellTimberBeam* t = beam->GetTimBeam())
            t->SetMemberWinRect(whole);
      }
    }
    // Views 1 and 2 show nothing for an item that is not a TCalcItem, while 3 and 4 fall back to
    // its general display.
    switch (LParam) {
    case 1:
    case 2:
      if (calc)
        item->StlDisp(doDefault);
      break;
    case 3:
    case 4:
      if (calc)
        item->TimDisp(doDefault);
      else
        item->Disp(true);
      break;
    // 0 leaves the choice to the item's kind. A beam with both steel and timber opens in its steel
    // view.
    case 0:
      if (kind == whStlBeam || kind == whStlTimBeam)
        item->StlDisp(doDefault);
      else if (kind == whTimBeam)
        item->TimDisp(doDefault);
      else
        item->Disp(true);
      break;
    // An unknown view displays nothing, yet the handler, focus and expand steps below still run.
    default:
      break;
    }
  }
  fHost.RunActiveWindowHandler();
  // Asked again because the display may have made another window active.
  TItemWindowInfo active;
  if (ActiveWindow(active))
    fHost.FocusWindow(active.Handle);
  ExpandActiveIfTicked();
  return 0;
}

// Searches from the back, so the last window with the tag decides, whatever its kind. If the order
// is an output window and then a chart, both tagged 7, the answer is 0 and nothing is focused.
// Otherwise the answer is the focused window's handle.
std::intptr_t TMainMsgDispatcher::wmFocusViewer(std::intptr_t, std::intptr_t LParam) {
  const std::vector<TItemWindowInfo> windows = fHost.ItemWindows();
  for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
    if (std::abs(w->Tag) != std::abs(LParam))
      continue;
    if (w->Kind != TItemWindowKind::Output)
      return 0;
    fHost.FocusWindow(w->Handle);
    return w->Handle;
  }
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmTileAll(std::intptr_t, std::intptr_t) {
  fHost.TileAll();
  fHost.ForgetTileTime();
  return 0;
}

// A minimised window is left as it is; only a maximised one returns to normal.
std::intptr_t TMainMsgDispatcher::wmRestoreActive(std::intptr_t, std::intptr_t) {
  TItemWindowInfo active;
  if (ActiveWindow(active) && active.State == TWindowState::Maximized)
    fHost.SetWindowState(active.Handle, TWindowState::Normal);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmViewerActivated(std::intptr_t, std::intptr_t) {
  fViewerActivated = true;
  return 0;
}

// Works on a local list of lines, so stripping the codes leaves the viewer's text alone. With
// Strip false the lines reach the clipboard with their codes, which is the source copy.
std::intptr_t TMainMsgDispatcher::CopyViewer(bool Strip) {
  TItemWindowInfo active;
  if (ActiveWindow(active) && active.Kind == TItemWindowKind::Output) {
    TStrings lines = fHost.ViewerLines(active.Handle);
    if (Strip)
      for (std::string& l : lines)
        l = StripTextCodes(l);
    fHost.SetClipboardText(JoinLines(lines));
    FlashOnMainForm("Text copied to clipboard", "");
  }
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmCopyViewerText(std::intptr_t, std::intptr_t) {
  return CopyViewer(true);
}
std::intptr_t TMainMsgDispatcher::wmCopyViewerSource(std::intptr_t, std::intptr_t) {
  return CopyViewer(false);
}
std::intptr_t TMainMsgDispatcher::wmCopyViewerRTF(std::intptr_t, std::intptr_t) {
  TItemWindowInfo active;
  if (ActiveWindow(active) && active.Kind == TItemWindowKind::Output)
    fHost.CopyViewerRTF(active.Handle);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmShowAnalysis(std::intptr_t, std::intptr_t) {
  TBaseItem* item = ActiveItem();
  // The conditional binds after the &&, so What() is not called on a null item. The item must have
  // a beam kind and also be a TShellBeam.
  auto* beam = item && IsBeamKind(item->What()) ? dynamic_cast<TShellBeam*>(item) : nullptr;
  if (!beam)
    return 0;
  TItemWindowInfo active;
  // A maximised window is put back to normal before the analysis is shown. Afterwards the window
  // that is then active is maximised, which need not be the same one, so its handle is fetched
  // afresh.
  const bool maximised = ActiveWindow(active) && active.State == TWindowState::Maximized;
  if (maximised)
    fHost.SetWindowState(active.Handle, TWindowState::Normal);
  beam->ShowStlAnalysis();
  TItemWindowInfo now;
  if (maximised && ActiveWindow(now))
    fHost.SetWindowState(now.Handle, TWindowState::Maximized);
  fHost.RunActiveWindowHandler();
  return 0;
}

// The active output window's size and position are registered before the item is redisplayed.
// doOpp asks for the opposite of the present view; kinds other than beams and steel columns are
// left alone.
std::intptr_t TMainMsgDispatcher::wmToggleDetails(std::intptr_t, std::intptr_t) {
  TItemWindowInfo active;
  if (ActiveWindow(active) && active.Kind == TItemWindowKind::Output)
    fHost.RegSizePos(active.Handle);
  TBaseItem* item = ActiveItem();
  if (!item)
    return 0;
  if (IsBeamKind(item->What())) {
    item->StlDisp(doOpp);
  } else if (item->What() == whStlCol) {
    // Only the column is marked as edited, and before its display; a beam is just redisplayed.
    item->SetEdited(true);
    item->StlDisp(doOpp);
  }
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmShowTimAnalysis(std::intptr_t, std::intptr_t) {
  TBaseItem* item = ActiveItem();
  if (auto* beam = item && IsBeamKind(item->What()) ? dynamic_cast<TShellBeam*>(item) : nullptr)
    beam->ShowTimAnalysis();
  return 0;
}

// Registers the output window's place first, then redisplays the item in the given mode. Items
// that are neither beams nor whTimPost ignore the request.
std::intptr_t TMainMsgDispatcher::ShowTimberView(TDispOps Mode) {
  TItemWindowInfo active;
  if (ActiveWindow(active) && active.Kind == TItemWindowKind::Output)
    fHost.RegSizePos(active.Handle);
  TBaseItem* item = ActiveItem();
  if (item && (IsBeamKind(item->What()) || item->What() == whTimPost))
    item->TimDisp(Mode);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmShowDetailed(std::intptr_t, std::intptr_t) {
  return ShowTimberView(doDetails);
}
std::intptr_t TMainMsgDispatcher::wmShowSummaryOnly(std::intptr_t, std::intptr_t) {
  return ShowTimberView(doSummary);
}

std::intptr_t TMainMsgDispatcher::wmSteelCheck(std::intptr_t, std::intptr_t) {
  fHost.ClickToolButton(TToolButton::SteelCheck);
  return 0;
}

// Lets the user pick a section for the active steel beam or column, and applies it only if it
// differs from the present one. Beams also take a member count. Other kinds pass through to the
// final project manager update.
void TMainMsgDispatcher::SteelCheck() {
  // The editors hold their own copy of the section: a check chosen here would be overwritten.
  for (TEditorKind editor : {TEditorKind::BeamEdit, TEditorKind::ColumnEdit})
    if (fHost.FindEditor(editor) != 0) {
      FlashOnMainForm("Close edit dialog first", "");
      fHost.EditorToFront(editor);
      FlashOnMainForm("Close edit dialog first", "");
      return;
    }
  try {
    TBaseItem* item = ActiveItem();
    // Nul stands in when no item is active, so neither branch below is entered.
    const int kind = item ? item->What() : Nul;
    if (kind == whStlBeam || kind == whStlTimBeam) {
      const std::string name = item->GetStlSecName();
      const int count = static_cast<int>(HandleMainMessage(WM_GETNOOFSECS, item->Id(), 0));
      // The dialog changes these copies in place; name and count keep the old values for the
      // comparison. For a beam with 2 members, the same section with 3 members is a change, and
      // with 2 it is not.
      std::string chosen = name;
      int members = count;
      if (fHost.SelectSteelSection(chosen, members) && !chosen.empty() &&
          (chosen != name || members != count)) {
        // The values must all be set before Refresh, so that the recalculation sees the new
        // section and count together.
        item->SetVal(1002, chosen);
        item->SetVal(1003, members);
        item->SetVal(1001, true); // the steel design now checks that section
        item->Refresh(0);
        if (item->AutoAddOW())
          item->Refresh(0); // its own weight follows the new section
        HandleMainMessage(WM_PROJECTMODIFIED, 0, 0);
      }
    } else if (kind == whStlCol) {
      const std::string name = item->GetStlSecName();
      std::string chosen = name;
      // No member count applies to a column: -1 goes into the dialog and whatever comes back is
      // not read.
      int members = -1;
      if (fHost.SelectSteelSection(chosen, members) && !chosen.empty() && chosen != name) {
        item->SetVal(1002, chosen);
        item->SetVal(1001, true);
        item->Refresh(0);
        HandleMainMessage(WM_PROJECTMODIFIED, 0, 0);
      }
    }
    // Sent after a cancelled or unchanged choice too, but not after the early return for an open
    // editor.
    HandleMainMessage(WM_PRJMGRUPDATE, 0, 0);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Steel Check dialog error: ") + e.what());
  }
}

// A user text page in the active output window, or nullptr.
TTextPage* TMainMsgDispatcher::ActiveUserTextPage() const {
  TItemWindowInfo active;
  if (!ActiveWindow(active) || active.Kind != TItemWindowKind::Output || active.Content != vcUTP)
    return nullptr;
  // The cast gives nullptr for a window without an item as well as for an item of another type, so
  // callers need just one test.
  return dynamic_cast<TTextPage*>(active.AssocItem);
}

// WParam holds the number of the command chosen in an output window's menu. The answer is 0 in
// each case, so the result of a forwarded message is dropped.
std::intptr_t TMainMsgDispatcher::wmViewerCommand(std::intptr_t WParam, std::intptr_t LParam) {
  switch (WParam) {
  case WM_TEXTPAGECONVERT:
  case WM_COPYVIEWERTEXT:
  case WM_COPYVIEWERRTF:
  case WM_COPYVIEWERSOURCE:
  case WM_EDITACTIVEITEM:
  case WM_REFRESHACTIVE:
  case WM_SHOWANALYSIS:
  case WM_TOGGLEDETAILS:
  case WM_SHOWTIMANALYSIS:
  case WM_SHOWDETAILED:
  case WM_SHOWSUMMARYONLY:
    // These commands re-enter the dispatcher as messages of their own. WParam is sent as 0 because
    // here it held the command, while LParam passes through unchanged.
    HandleMainMessage(static_cast<unsigned>(WParam), 0, LParam);
    break;
  case WM_PRINTACTIVE:
    fHost.ClickToolButton(TToolButton::Print);
    break;
  case WM_LOADUTPTEXT:
    // The page is looked up when the command arrives; if the active window shows no user text
    // page, nothing happens. Saving below follows the same rule.
    if (TTextPage* page = ActiveUserTextPage())
      page->LoadNewText();
    break;
  case WM_SAVEUTPTEXT:
    if (TTextPage* page = ActiveUserTextPage())
      page->SaveTextAs();
    break;
  case WM_SHOWBMSFDIAG:
    fHost.ClickToolButton(TToolButton::BMSFDiagram);
    break;
  case WM_SHOWLOADDIAG:
    fHost.ClickToolButton(TToolButton::LoadDiagram);
    break;
  case WM_SHOWLOADS:
    fHost.ClickToolButton(TToolButton::ShowLoads);
    break;
  case WM_SHOWSTEEL:
    fHost.ClickToolButton(TToolButton::ShowSteel);
    break;
  case WM_SHOWTIMBER:
    fHost.ClickToolButton(TToolButton::ShowTimber);
    break;
  case WM_STEELCHECK:
    fHost.ClickToolButton(TToolButton::SteelCheck);
    break;
  case WM_TILEALL:
    // Tiling is posted to the main window instead of being handled inside this call like the
    // forwarded group above.
    PostToMainWindow(WM_TILEALL, 0, 0);
    break;
  default:
    break;
  }
  return 0;
}
