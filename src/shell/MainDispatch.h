// The main window's message interface as a plain object: one table from request number to handler
// method (wmGetBMat answers WM_GETBMAT, and so on). It answers from the item list, the project
// record and the settings; what needs a window, a dialog, the clipboard or printing it asks of the
// host. Installed as the transport's main window (SetMainWindow) by the main window.
#pragma once

#include "foundation/GenMsg.h"
#include "shell/MainHost.h"
#include "shell/ShellItems.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

// Turns a message number and two integers into a member-function call and hands back a single
// integer. Those integers stand for item ids, positions, flags, float bits or object addresses as
// the request needs, while text travels beside the answer in the main mailbox. Handlers that ask
// about an item find it by id at each call through the private lookups, which also test its kind,
// and groups of similar handlers pass their shared work to one private helper. The object stores
// no item data, just the host, the table and one flag.
class TTextPage;

// The main window is closing: item lists are no longer answered.
extern bool ShellClosing;

// The handlers are public, so code holding the dispatcher can call one directly without going
// through the table. Because the host is a reference member, a dispatcher cannot be assigned from
// another one or moved to a different host later.
class TMainMsgDispatcher : public TMainMsgHandler {
public:
  // The host is borrowed, not owned, so it has to outlive the dispatcher. The explicit keyword
  // stops a host from being converted silently where a dispatcher is expected.
  explicit TMainMsgDispatcher(TMainHost& Host);

  // A number without a handler answers 0.
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                  std::intptr_t LParam) override;
  // Use this to tell an unknown number from a handler that answered 0: HandleMainMessage gives 0
  // in both cases, and many handlers also answer 0 for a missing item.
  bool Handles(unsigned Msg) const;
  // How many numbers have a handler: the catalogue's Main requests and the platform messages.
  std::size_t HandledCount() const { return fTable.size(); }

  // Closes every item window whose tag has the magnitude of WinNo, keeping an output window's
  // bounds in its item first; true when any was closed.
  bool CloseItemWindow(int WinNo);
  // Closes the item editors in their fixed order, then lets pending messages run.
  void CloseEditDialogs();
  // The Stl Check command: the steel section check of the active steel beam or steel column,
  // unless a beam or column editor is open. A failure is reported, not raised.
  void SteelCheck();
  // The rectangle item windows may fill (the area right of the project manager).
  TRect DefaultItemRect() const;
  // Set by WM_VIEWERACTIVATED; nothing reads it.
  bool ViewerActivated() const { return fViewerActivated; }

  // Handlers, one per request number.
  std::intptr_t wmExitSizeMove(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmDropFiles(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrint(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCloseMain(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmFileNew(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmFileOpen(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProjectDLFlag(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProjectField(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProjectFieldName(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmProjectDetails(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProgramTitle(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProgramVersion(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProjectName(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetProjectFile(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmOpenFromCatalogue(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmProjectModified(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmProjectSaved(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmRebuildReopen(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowDLMode(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSaveMainSettings(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmFileSave(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetProgress(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmClearProjectFile(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmNothing(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmLookAtActiveItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemDuplicate(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemCopy(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemCut(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemPaste(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemMoveDown(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemMoveUp(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetCalcItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetItemCaption(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetClipboardItemName(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListAllItems(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetActiveItemId(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetItemLine(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListItemsRenumbered(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListReactionSources(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListBeamsBefore(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListStlBeams(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListStlColumns(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPrtPrjOps(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetPrtPrjOps(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetValidPrtOps(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetItemKind(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetItemWinNo(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetItemKind(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmItemChanged(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetKindCaption(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmAssignItemIds(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetScripterVars(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrtPrjListChanged(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrjMgrUpdate(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmTextPageConvert(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetCoreText(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetLinkLines(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetLinkLines(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSaveUTPText(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmMainToFront(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmMainGrowHeight(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmMainMaximize(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCloseBeamEdit(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmClosePostEdit(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCloseColumnEdit(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCloseStlCheck(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCloseTextEditor(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamEditDlg(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPostEditDlg(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPrjMgr(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrjMgrChangeFont(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrjMgrDblClick(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrjMgrSelectItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetColumnEditDlg(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetStlCheckDlg(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTextEditor(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetItemWindow(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetActiveWinNo(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCloseItemWindow(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetClientCentreX(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetClientHeight(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetClientWidth(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSaveHTMLViewerRect(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSaveViewerRect(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmResetSplitter(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmFontsHelperA(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmFontsHelperB(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetFontSetting(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmOutputFontSmaller(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmOutputFontLarger(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmEditActiveItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmExpandActive(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrjMgrExpand(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowNextItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmRefreshActive(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmRedisplayItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowItem(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmFocusViewer(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmTileAll(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmRestoreActive(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmViewerActivated(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCopyViewerText(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCopyViewerSource(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmCopyViewerRTF(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowAnalysis(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmToggleDetails(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowTimAnalysis(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowDetailed(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmShowSummaryOnly(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSteelCheck(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmViewerCommand(std::intptr_t WParam, std::intptr_t LParam);
  // WParam is the item id in this and the beam requests below. The answer is an object address
  // carried in an integer, and 0 means that the id is not a beam.
  std::intptr_t wmGetBeamData(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamLoads(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamLoadNotes(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamLoadCount(std::intptr_t WParam, std::intptr_t LParam);
  // The count is the upper limit for the position that wmGetPointLoad takes in LParam.
  std::intptr_t wmGetPointLoadCount(std::intptr_t WParam, std::intptr_t LParam);
  // LParam is a position counted from 1 and the answer is a float in integer form. A position out
  // of range reads as 0.0, so compare with wmGetPointLoadCount first if a load at 0 has to be told
  // from no load.
  std::intptr_t wmGetPointLoad(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPLPercent(std::intptr_t WParam, std::intptr_t LParam);
  // A missing beam answers -1 here, not 0, so that it differs from a beam without a cantilever.
  // Read as 32 float bits, -1 is 0xFFFFFFFF, which is a not-a-number.
  std::intptr_t wmGetLHCantLen(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetRHCantLen(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamSpan(std::intptr_t WParam, std::intptr_t LParam);
  // LParam holds the bits of a float, not a rounded number: a span of 4.5 is passed as 0x40900000.
  // Success echoes LParam and a missing beam answers -1.
  std::intptr_t wmSetBeamSpan(std::intptr_t WParam, std::intptr_t LParam);
  // The text goes to the main mailbox. An answer of 0 says that the mailbox was filled, and -1
  // that it was left as it was.
  std::intptr_t wmGetBeamLocation(std::intptr_t WParam, std::intptr_t LParam);
  // The caller puts the new text in the main mailbox before making the request, since neither
  // parameter carries it.
  std::intptr_t wmSetBeamLocation(std::intptr_t WParam, std::intptr_t LParam);
  // Answers 1 or 0, and a missing beam reads the same as a flag that is off.
  std::intptr_t wmGetAutoOW(std::intptr_t WParam, std::intptr_t LParam);
  // A nonzero LParam means on. The answer is 0 whether or not a beam was found, so it cannot serve
  // as a success test.
  std::intptr_t wmSetAutoOW(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPrintBMSF(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetPrintBMSF(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPrintLoadDiag(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetPrintLoadDiag(std::intptr_t WParam, std::intptr_t LParam);
  // The message is left in the mailbox and the answer is 0 either way. With no beam the mailbox
  // keeps its earlier text, so check the item first.
  std::intptr_t wmGetBeamFailMsg(std::intptr_t WParam, std::intptr_t LParam);
  // LParam is the address of a TStrings that the caller owns. The beam's lines go in front of
  // whatever the list already holds.
  std::intptr_t wmCopyDispLines(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamPicture1(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetBeamPicture2(std::intptr_t WParam, std::intptr_t LParam);
  // A failure while printing is shown to the user and the answer stays 0, so the caller does not
  // learn of it.
  std::intptr_t wmPrintBMDiag(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmPrintOpeningDiag(std::intptr_t WParam, std::intptr_t LParam);
  // LParam is the position along the beam as float bits, and so it is for the four requests that
  // follow. The answer is the value there, again as float bits.
  std::intptr_t wmGetBMat(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetChartBMat(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetChartSFat(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetMaxBMat(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetSFat(std::intptr_t WParam, std::intptr_t LParam);
  // Serves beams and columns alike, with the not-a-number for other items. This lets a caller tell
  // a missing source from a reaction that is really zero.
  std::intptr_t wmGetR1Total(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetR1Dead(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetR1Live(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetR2Total(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetR2Dead(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetR2Live(std::intptr_t WParam, std::intptr_t LParam);
  // Only beams have this value: a column answers the not-a-number here, although the total, dead
  // and live requests accept it.
  std::intptr_t wmGetR1FactMin(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetR2FactMin(std::intptr_t WParam, std::intptr_t LParam);
  // LParam is the address of a TDurValueArray owned by the caller, which receives the values. The
  // integer answer is 0 in every case.
  std::intptr_t wmGetR1ByDuration(std::intptr_t WParam, std::intptr_t LParam);
  // A column gives its loads under reaction 1 alone, so for reaction 2 its array comes back with
  // the cleared durations at zero.
  std::intptr_t wmGetR2ByDuration(std::intptr_t WParam, std::intptr_t LParam);
  // WParam carries the class letter itself, not its position, and LParam the caller's list. This
  // and the next two requests differ just in the order asked for.
  std::intptr_t wmListSectionNamesA(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListSectionNamesB(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListCheckSections(std::intptr_t WParam, std::intptr_t LParam);
  // WParam is a position counted from 1 among the loaded section classes, and the name is returned
  // through the mailbox.
  std::intptr_t wmGetSecClassName(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetSecClassName2(std::intptr_t WParam, std::intptr_t LParam);
  // The position counts within the letters of the cvSteelSecs setting, not within the loaded
  // classes, so the same number can name a different class than wmGetSecClassName does.
  std::intptr_t wmGetGradeClassName(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetGradeClassName2(std::intptr_t WParam, std::intptr_t LParam);
  // Ownership of the answered TStrings passes to the caller, who has to delete it. That holds for
  // an unusable position too, since an empty table is still a new object. The next two requests
  // work the same way.
  std::intptr_t wmGetSectionTable1(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetSectionTable2(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetSectionTable3(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetStlBeamData(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetStlBeamBearings(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmStlBeamAutoSelect(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetRestCond(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetThisStl(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetNoOfSecs(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmSetNoOfSecs(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetStlSecDepth(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetStlSecWidth(std::intptr_t WParam, std::intptr_t LParam);
  // Accepts a steel beam or a steel column, and -1 stands for no section, which leaves 0 free to
  // be an index.
  std::intptr_t wmGetStlSecIndex(std::intptr_t WParam, std::intptr_t LParam);
  // An answer of -1 means neither beam nor column. An answer of 0 does not prove that a name was
  // written: a beam that is not steel gets 0 with the mailbox unchanged.
  std::intptr_t wmGetStlSecName(std::intptr_t WParam, std::intptr_t LParam);
  // LParam is the address of the chosen section. Besides storing its index, the request may raise
  // the steel grade of a beam and tell the user so.
  std::intptr_t wmSetStlSection(std::intptr_t WParam, std::intptr_t LParam);
  // No steel column answers -1, unlike the other data requests, which answer 0. Test for -1 before
  // casting the answer to a pointer.
  std::intptr_t wmGetStlColumnData(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetColSumStress(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetColumnDataOf(std::intptr_t WParam, std::intptr_t LParam);
  // Goes by the class of the object alone, while wmGetColumnDataOf also wants its kind number to
  // agree.
  std::intptr_t wmGetColumnData(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetColumnLoads(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetColumnLoadCount(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetColumnPicture(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetOLEPicture(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTimBeamData(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTimBeamBearings(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTimberGrade(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetPComp(std::intptr_t WParam, std::intptr_t LParam);
  // An item that is not a timber beam empties the mailbox.
  std::intptr_t wmGetPCompLine(std::intptr_t WParam, std::intptr_t LParam);
  // An item that is not a timber beam leaves the mailbox as it was, unlike wmGetPCompLine.
  std::intptr_t wmGetTimBeamName(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTimBeamNetWidth(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTimBeamOAWidth(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmGetTimBeamDepth(std::intptr_t WParam, std::intptr_t LParam);
  std::intptr_t wmListTimberGrades(std::intptr_t WParam, std::intptr_t LParam);

private:
  using THandler = std::intptr_t (TMainMsgDispatcher::*)(std::intptr_t, std::intptr_t);

  // Null for an id that is not a beam, so handlers use it both to get the beam and as the kind
  // test before they touch the base item.
  TShellBeam* Beam(std::intptr_t Id) const;
  TShellSteelBeam* SteelBeam(std::intptr_t Id) const;
  TShellTimberBeam* TimberBeam(std::intptr_t Id) const;
  TShellColumn* Column(std::intptr_t Id) const;
  TShellSteelColumn* SteelColumn(std::intptr_t Id) const;
  bool ActiveWindow(TItemWindowInfo& Info) const;
  TBaseItem* ActiveItem() const;
  TTextPage* ActiveUserTextPage() const;
  void ExpandActiveIfTicked();
  void ToProjectManager(unsigned Msg, std::intptr_t WParam);
  void ListItemsBefore(std::intptr_t Id, std::intptr_t LParam,
                       const std::function<bool(TBaseItem&)>& Wanted);
  std::intptr_t CloseEditor(TEditorKind Kind);
  std::intptr_t SaveWindowRect(std::intptr_t Window);
  std::intptr_t CopyViewer(bool Strip);
  std::intptr_t ShowTimberView(TDispOps Mode);
  // Get and Set have to belong to the same flag, because the result of Get decides whether the
  // change made by Set counts as an edit.
  std::intptr_t SetBeamFlag(std::intptr_t Id, bool Value, bool (TShellBeam::*Get)(),
                            void (TShellBeam::*Set)(bool));
  // OfColumn may be null for a value that columns do not have. OfBeam is called without a test and
  // must be given.
  std::intptr_t Reaction(std::intptr_t Id, float (TShellBeam::*OfBeam)(),
                         float (TShellColumn::*OfColumn)());
  std::intptr_t ReactionByDuration(int ReactNo, std::intptr_t Id, std::intptr_t LParam);
  std::intptr_t ListSectionNames(std::intptr_t Letter, std::intptr_t LParam,
                                 TSectionListOrder Order);
  // Order is handed unchanged to the service that builds the table; the three table requests pass
  // 1, 2 and 3.
  std::intptr_t SectionTable(std::intptr_t Position, int Order);
  // Facts is written only when the result is true, so callers must not read it after false.
  bool CurrentSectionFacts(std::intptr_t Id, TSectionFacts& Facts) const;

  TMainHost& fHost;
  // Each entry is a pointer to member, so all handlers need the same signature even when they
  // ignore a parameter. Search with find or count: operator[] would add a null entry for an
  // unknown number and so raise HandledCount.
  std::unordered_map<unsigned, THandler> fTable;
  bool fViewerActivated = false;
};
