// The main window's request handlers: every number of the internal interface is looked up in one
// table and handed to its handler. Handlers answer from the item list, the project record and the
// settings; what needs a window goes to the host.
#include "shell/MainDispatch.h"

#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/Brand.h"
#include "projects/CatalogueBuild.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/SteelFuncs.h"
#include "projects/TextPage.h"
#include "script/ItemScriptVars.h"
#include "shell/DispatchRowCheck.h"
#include "shell/KVMessages.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

// A compile-time table pairs request numbers with member functions. The dispatcher's constructor
// copies it into a map, and HandleMainMessage finds the number there and calls through the stored
// pointer. Both parameters are plain integers, read by the handler as an id, a list position, an
// option or a pointer. Numbers and pointers come back as the return value, text goes through the
// main mailbox, and lists are filled in a container the sender owns. Shared lookups turn an id or
// the active window into an item, or null. ShellBusy, ShellClosing and ProjectLoading hold back
// certain requests while items are changing, loading or going away.
bool ShellClosing = false;

namespace {

// Both sets start default-constructed and are replaced whole by the setters below. The getters
// hand out references to these objects, so a reference taken earlier sees the replacement as well.
TSteelSectionServices TheSectionServices;
TTimberGradeServices TheTimberServices;

// Tests a range, not a list of kinds, so it depends on the enumeration keeping the beam kinds
// consecutive from whLdOnlyBeam to whStlTimBeam. A kind inserted between the two counts as a beam
// here and in the lookups and lists built on this test.
bool IsBeamKind(int Kind) {
  return Kind >= whLdOnlyBeam && Kind <= whStlTimBeam;
}
// whStlTimBeam passes both this test and the timber one, so the same item can be reached through
// SteelBeam and through TimberBeam.
bool IsSteelBeamKind(int Kind) {
  return Kind == whStlBeam || Kind == whStlTimBeam;
}
bool IsTimberBeamKind(int Kind) {
  return Kind == whTimBeam || Kind == whStlTimBeam;
}
bool IsColumnKind(int Kind) {
  return Kind == whStlCol || Kind == whTimPost;
}

// Sets ShellBusy for the life of a handler, also when the item operation throws.
struct TBusyGuard {
  TBusyGuard() { ShellBusy = true; }
  ~TBusyGuard() { ShellBusy = false; }
  // Copying is ruled out because the copy's destructor would clear ShellBusy while the first guard
  // is still in scope.
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;
};

} // namespace

// Takes the services by value and moves them in, so a caller that passes a temporary or a moved
// object pays for no copy.
void SetSteelSectionServices(TSteelSectionServices Services) {
  TheSectionServices = std::move(Services);
}
const TSteelSectionServices& SteelSectionServices() {
  return TheSectionServices;
}
void SetTimberGradeServices(TTimberGradeServices Services) {
  TheTimberServices = std::move(Services);
}
const TTimberGradeServices& TimberGradeServices() {
  return TheTimberServices;
}

// ---- construction and dispatch ----------------------------------------------------------------

namespace {

// One row of the table. All handlers share this signature, which is what lets a single map hold
// them. A handler that needs no parameter still has to declare both.
struct TDispatchRow {
  unsigned Msg;
  std::intptr_t (TMainMsgDispatcher::*Handler)(std::intptr_t, std::intptr_t);
};

// Every number the main window answers, with its handler. The request catalogue
// (shell/KVMessages.h) says which numbers belong here; tests/shell/RequestCatalogueTest.cpp holds
// the two to each other.
using D = TMainMsgDispatcher;
// The order of the rows has no effect on dispatch, since the lookup is by number; it only decides
// the places named when the build reports a repeated number. Several numbers may share a handler,
// as WM_LISTALLITEMS and WM_LISTALLITEMS2 do, but a number may have one row only. The array is
// constexpr so that this can be tested during the build.
constexpr TDispatchRow DispatchRows[] = {
    // Platform messages.
    {WM_EXITSIZEMOVE, &D::wmExitSizeMove},
    {WM_DROPFILES, &D::wmDropFiles},
    {WM_PRINT, &D::wmPrint},
    // Project, program and settings.
    {WM_CLOSEMAIN, &D::wmCloseMain},
    {WM_FILENEW, &D::wmFileNew},
    {WM_FILEOPEN, &D::wmFileOpen},
    {WM_GETPROJECTDLFLAG, &D::wmGetProjectDLFlag},
    {WM_GETPROJECTFIELD, &D::wmGetProjectField},
    {WM_GETPROJECTFIELDNAME, &D::wmGetProjectFieldName},
    {WM_PROJECTDETAILS, &D::wmProjectDetails},
    {WM_GETPROGRAMTITLE, &D::wmGetProgramTitle},
    {WM_GETPROGRAMVERSION, &D::wmGetProgramVersion},
    {WM_GETPROJECTNAME, &D::wmGetProjectName},
    {WM_GETPROJECTFILE, &D::wmGetProjectFile},
    {WM_OPENFROMCATALOGUE, &D::wmOpenFromCatalogue},
    {WM_PROJECTMODIFIED, &D::wmProjectModified},
    {WM_PROJECTSAVED, &D::wmProjectSaved},
    {WM_REBUILDREOPEN, &D::wmRebuildReopen},
    {WM_SHOWDLMODE, &D::wmShowDLMode},
    {WM_SAVEMAINSETTINGS, &D::wmSaveMainSettings},
    {WM_FILESAVE, &D::wmFileSave},
    {WM_SETPROGRESS, &D::wmSetProgress},
    {WM_CLEARPROJECTFILE, &D::wmClearProjectFile},
    // Items, item lists and text pages.
    {WM_ITEMDUPLICATE, &D::wmItemDuplicate},
    {WM_ITEMCOPY, &D::wmItemCopy},
    {WM_ITEMCUT, &D::wmItemCut},
    {WM_ITEMPASTE, &D::wmItemPaste},
    {WM_ITEMMOVEDOWN, &D::wmItemMoveDown},
    {WM_ITEMMOVEUP, &D::wmItemMoveUp},
    {WM_GETCALCITEM, &D::wmGetCalcItem},
    {WM_GETITEMCAPTION, &D::wmGetItemCaption},
    {WM_GETITEM, &D::wmGetItem},
    {WM_GETCLIPBOARDITEMNAME, &D::wmGetClipboardItemName},
    {WM_LISTALLITEMS, &D::wmListAllItems},
    {WM_LISTALLITEMS2, &D::wmListAllItems},
    {WM_GETACTIVEITEMID, &D::wmGetActiveItemId},
    {WM_GETITEMLINE, &D::wmGetItemLine},
    {WM_LISTITEMSRENUMBERED, &D::wmListItemsRenumbered},
    {WM_LISTREACTIONSOURCES, &D::wmListReactionSources},
    {WM_LISTBEAMSBEFORE, &D::wmListBeamsBefore},
    {WM_LISTSTLBEAMS, &D::wmListStlBeams},
    {WM_LISTSTLCOLUMNS, &D::wmListStlColumns},
    {WM_GETPRTPRJOPS, &D::wmGetPrtPrjOps},
    {WM_SETPRTPRJOPS, &D::wmSetPrtPrjOps},
    {WM_GETVALIDPRTOPS, &D::wmGetValidPrtOps},
    {WM_GETITEMKIND, &D::wmGetItemKind},
    {WM_GETITEMWINNO, &D::wmGetItemWinNo},
    {WM_SETITEMKIND, &D::wmSetItemKind},
    {WM_ITEMCHANGED, &D::wmItemChanged},
    {WM_GETKINDCAPTION, &D::wmGetKindCaption},
    {WM_ASSIGNITEMIDS, &D::wmAssignItemIds},
    {WM_SETSCRIPTERVARS, &D::wmSetScripterVars},
    {WM_PRTPRJLISTCHANGED, &D::wmPrtPrjListChanged},
    {WM_PRJMGRUPDATE, &D::wmPrjMgrUpdate},
    {WM_TEXTPAGECONVERT, &D::wmTextPageConvert},
    {WM_GETCORETEXT, &D::wmGetCoreText},
    {WM_GETLINKLINES, &D::wmGetLinkLines},
    {WM_SETLINKLINES, &D::wmSetLinkLines},
    {WM_SAVEUTPTEXT, &D::wmSaveUTPText},
    // Windows, editors, viewers and display.
    {WM_MAINTOFRONT, &D::wmMainToFront},
    {WM_MAINGROWHEIGHT, &D::wmMainGrowHeight},
    {WM_MAINMAXIMIZE, &D::wmMainMaximize},
    {WM_CLOSEBEAMEDIT, &D::wmCloseBeamEdit},
    {WM_CLOSEPOSTEDIT, &D::wmClosePostEdit},
    {WM_CLOSECOLUMNEDIT, &D::wmCloseColumnEdit},
    {WM_CLOSESTLCHECK, &D::wmCloseStlCheck},
    {WM_CLOSETEXTEDITOR, &D::wmCloseTextEditor},
    {WM_GETBEAMEDITDLG, &D::wmGetBeamEditDlg},
    {WM_GETPOSTEDITDLG, &D::wmGetPostEditDlg},
    {WM_GETPRJMGR, &D::wmGetPrjMgr},
    {WM_PRJMGRCHANGEFONT, &D::wmPrjMgrChangeFont},
    {WM_PRJMGRDBLCLICK, &D::wmPrjMgrDblClick},
    {WM_PRJMGRSELECTITEM, &D::wmPrjMgrSelectItem},
    {WM_GETCOLUMNEDITDLG, &D::wmGetColumnEditDlg},
    {WM_GETSTLCHECKDLG, &D::wmGetStlCheckDlg},
    {WM_GETTEXTEDITOR, &D::wmGetTextEditor},
    {WM_GETITEMWINDOW, &D::wmGetItemWindow},
    {WM_GETACTIVEWINNO, &D::wmGetActiveWinNo},
    {WM_CLOSEITEMWINDOW, &D::wmCloseItemWindow},
    {WM_GETCLIENTCENTREX, &D::wmGetClientCentreX},
    {WM_GETCLIENTHEIGHT, &D::wmGetClientHeight},
    {WM_GETCLIENTWIDTH, &D::wmGetClientWidth},
    {WM_SAVEHTMLVIEWERRECT, &D::wmSaveHTMLViewerRect},
    {WM_SAVEVIEWERRECT, &D::wmSaveViewerRect},
    {WM_RESETSPLITTER, &D::wmResetSplitter},
    {WM_FONTSHELPERA, &D::wmFontsHelperA},
    {WM_FONTSHELPERB, &D::wmFontsHelperB},
    {WM_SETFONTSETTING, &D::wmSetFontSetting},
    {WM_OUTPUTFONTSMALLER, &D::wmOutputFontSmaller},
    {WM_OUTPUTFONTLARGER, &D::wmOutputFontLarger},
    {WM_EDITACTIVEITEM, &D::wmEditActiveItem},
    {WM_EXPANDACTIVE, &D::wmExpandActive},
    {WM_PRJMGREXPAND, &D::wmPrjMgrExpand},
    {WM_SHOWNEXTITEM, &D::wmShowNextItem},
    {WM_REFRESHACTIVE, &D::wmRefreshActive},
    {WM_REDISPLAYITEM, &D::wmRedisplayItem},
    {WM_SHOWITEM, &D::wmShowItem},
    {WM_FOCUSVIEWER, &D::wmFocusViewer},
    {WM_TILEALL, &D::wmTileAll},
    {WM_RESTOREACTIVE, &D::wmRestoreActive},
    {WM_VIEWERACTIVATED, &D::wmViewerActivated},
    {WM_COPYVIEWERTEXT, &D::wmCopyViewerText},
    {WM_COPYVIEWERSOURCE, &D::wmCopyViewerSource},
    {WM_COPYVIEWERRTF, &D::wmCopyViewerRTF},
    {WM_SHOWANALYSIS, &D::wmShowAnalysis},
    {WM_TOGGLEDETAILS, &D::wmToggleDetails},
    {WM_SHOWTIMANALYSIS, &D::wmShowTimAnalysis},
    {WM_SHOWDETAILED, &D::wmShowDetailed},
    {WM_SHOWSUMMARYONLY, &D::wmShowSummaryOnly},
    {WM_STEELCHECK, &D::wmSteelCheck},
    {WM_VIEWERCOMMAND, &D::wmViewerCommand},
    // Beams and reactions.
    {WM_GETBEAMDATA, &D::wmGetBeamData},
    {WM_GETBEAMLOADS, &D::wmGetBeamLoads},
    {WM_GETBEAMLOADNOTES, &D::wmGetBeamLoadNotes},
    {WM_GETBEAMLOADCOUNT, &D::wmGetBeamLoadCount},
    {WM_GETPOINTLOADCOUNT, &D::wmGetPointLoadCount},
    {WM_GETPOINTLOAD, &D::wmGetPointLoad},
    {WM_GETPLPERCENT, &D::wmGetPLPercent},
    {WM_GETLHCANTLEN, &D::wmGetLHCantLen},
    {WM_GETRHCANTLEN, &D::wmGetRHCantLen},
    {WM_GETBEAMSPAN, &D::wmGetBeamSpan},
    {WM_SETBEAMSPAN, &D::wmSetBeamSpan},
    {WM_GETBEAMLOCATION, &D::wmGetBeamLocation},
    {WM_SETBEAMLOCATION, &D::wmSetBeamLocation},
    {WM_GETAUTOOW, &D::wmGetAutoOW},
    {WM_SETAUTOOW, &D::wmSetAutoOW},
    {WM_GETPRINTBMSF, &D::wmGetPrintBMSF},
    {WM_SETPRINTBMSF, &D::wmSetPrintBMSF},
    {WM_GETPRINTLOADDIAG, &D::wmGetPrintLoadDiag},
    {WM_SETPRINTLOADDIAG, &D::wmSetPrintLoadDiag},
    {WM_GETBEAMFAILMSG, &D::wmGetBeamFailMsg},
    {WM_COPYDISPLINES, &D::wmCopyDispLines},
    {WM_GETBEAMPICTURE1, &D::wmGetBeamPicture1},
    {WM_GETBEAMPICTURE2, &D::wmGetBeamPicture2},
    {WM_PRINTBMDIAG, &D::wmPrintBMDiag},
    {WM_PRINTOPENINGDIAG, &D::wmPrintOpeningDiag},
    {WM_GETBMAT, &D::wmGetBMat},
    {WM_GETCHARTBMAT, &D::wmGetChartBMat},
    {WM_GETCHARTSFAT, &D::wmGetChartSFat},
    {WM_GETMAXBMAT, &D::wmGetMaxBMat},
    {WM_GETSFAT, &D::wmGetSFat},
    {WM_GETR1TOTAL, &D::wmGetR1Total},
    {WM_GETR1DEAD, &D::wmGetR1Dead},
    {WM_GETR1LIVE, &D::wmGetR1Live},
    {WM_GETR2TOTAL, &D::wmGetR2Total},
    {WM_GETR2DEAD, &D::wmGetR2Dead},
    {WM_GETR2LIVE, &D::wmGetR2Live},
    {WM_GETR1FACTMIN, &D::wmGetR1FactMin},
    {WM_GETR2FACTMIN, &D::wmGetR2FactMin},
    {WM_GETR1BYDURATION, &D::wmGetR1ByDuration},
    {WM_GETR2BYDURATION, &D::wmGetR2ByDuration},
    // Steel sections, columns, posts and timber.
    {WM_LISTSECTIONNAMESA, &D::wmListSectionNamesA},
    {WM_LISTSECTIONNAMESB, &D::wmListSectionNamesB},
    {WM_LISTCHECKSECTIONS, &D::wmListCheckSections},
    {WM_GETSECCLASSNAME, &D::wmGetSecClassName},
    {WM_GETSECCLASSNAME2, &D::wmGetSecClassName2},
    {WM_GETGRADECLASSNAME, &D::wmGetGradeClassName},
    {WM_GETGRADECLASSNAME2, &D::wmGetGradeClassName2},
    {WM_GETSECTIONTABLE1, &D::wmGetSectionTable1},
    {WM_GETSECTIONTABLE2, &D::wmGetSectionTable2},
    {WM_GETSECTIONTABLE3, &D::wmGetSectionTable3},
    {WM_GETSTLBEAMDATA, &D::wmGetStlBeamData},
    {WM_GETSTLBEAMBEARINGS, &D::wmGetStlBeamBearings},
    {WM_STLBEAMAUTOSELECT, &D::wmStlBeamAutoSelect},
    {WM_GETRESTCOND, &D::wmGetRestCond},
    {WM_GETTHISSTL, &D::wmGetThisStl},
    {WM_GETNOOFSECS, &D::wmGetNoOfSecs},
    {WM_SETNOOFSECS, &D::wmSetNoOfSecs},
    {WM_GETSTLSECDEPTH, &D::wmGetStlSecDepth},
    {WM_GETSTLSECWIDTH, &D::wmGetStlSecWidth},
    {WM_GETSTLSECINDEX, &D::wmGetStlSecIndex},
    {WM_GETSTLSECNAME, &D::wmGetStlSecName},
    {WM_SETSTLSECTION, &D::wmSetStlSection},
    {WM_GETSTLCOLUMNDATA, &D::wmGetStlColumnData},
    {WM_GETCOLSUMSTRESS, &D::wmGetColSumStress},
    {WM_GETCOLUMNDATAOF, &D::wmGetColumnDataOf},
    {WM_GETCOLUMNDATA, &D::wmGetColumnData},
    {WM_GETCOLUMNLOADS, &D::wmGetColumnLoads},
    {WM_GETCOLUMNLOADCOUNT, &D::wmGetColumnLoadCount},
    {WM_GETCOLUMNPICTURE, &D::wmGetColumnPicture},
    {WM_GETOLEPICTURE, &D::wmGetOLEPicture},
    {WM_GETTIMBEAMDATA, &D::wmGetTimBeamData},
    {WM_GETTIMBEAMBEARINGS, &D::wmGetTimBeamBearings},
    {WM_GETTIMBERGRADE, &D::wmGetTimberGrade},
    {WM_GETPCOMP, &D::wmGetPComp},
    {WM_GETPCOMPLINE, &D::wmGetPCompLine},
    {WM_GETTIMBEAMNAME, &D::wmGetTimBeamName},
    {WM_GETTIMBEAMNETWIDTH, &D::wmGetTimBeamNetWidth},
    {WM_GETTIMBEAMOAWIDTH, &D::wmGetTimBeamOAWidth},
    {WM_GETTIMBEAMDEPTH, &D::wmGetTimBeamDepth},
    {WM_LISTTIMBERGRADES, &D::wmListTimberGrades},
    // Numbers whose handler does nothing, or only looks up the active item.
    {WM_IGNORED2057, &D::wmNothing},
    {WM_IGNORED2076, &D::wmNothing},
    {WM_IGNORED2083, &D::wmNothing},
    {WM_IGNORED2088, &D::wmNothing},
    {WM_IGNORED2141, &D::wmNothing},
    {WM_IGNORED2143, &D::wmNothing},
    {WM_IGNORED2213, &D::wmNothing},
    {WM_IGNORED2247, &D::wmNothing},
    {WM_IGNORED2265, &D::wmNothing},
    {WM_IGNORED2276, &D::wmNothing},
    {WM_IGNORED2279, &D::wmNothing},
    {WM_IGNORED2286, &D::wmNothing},
    {WM_IGNORED2313, &D::wmNothing},
    {WM_IGNORED2314, &D::wmNothing},
    {WM_ITEMCOPIED, &D::wmNothing},
    {WM_SETUPDONE, &D::wmNothing},
    {WM_LOOKATACTIVE2263, &D::wmLookAtActiveItem},
    {WM_LOOKATACTIVE2312, &D::wmLookAtActiveItem},
};

// Pulls the numbers out of the rows, in the same order, so that the check for repeats works on
// plain integers. Place n of a row therefore stands at index n - 1 here.
constexpr std::array<unsigned, std::size(DispatchRows)> DispatchNumbers = [] {
  std::array<unsigned, std::size(DispatchRows)> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i)
    numbers[i] = DispatchRows[i].Msg;
  return numbers;
}();
// A second row for a number would be dropped without a word by the table below. The build then
// stops "in instantiation of" this check, whose arguments name the number and the places of both
// rows in DispatchRows (counted from 1).
template <bool Fault, unsigned Number, std::size_t FirstRow, std::size_t SecondRow>
struct TRequestNumberHasTwoDispatchRows {
  // The condition depends on a template parameter, so it is judged when the template is
  // instantiated and not where it is defined. A plain false here could stop the build even with a
  // correct table.
  static_assert(!Fault, "a request number has two rows in the dispatcher's table DispatchRows: "
                        "the number is the second argument of TRequestNumberHasTwoDispatchRows "
                        "above, the places of its two rows (counted from 1) the third and fourth");
};
constexpr TTwoDispatchRows TwoRows = FirstNumberWithTwoRows(DispatchNumbers);
// Places are counted from 1, which leaves 0 free to mean that no number is repeated.
inline constexpr bool NumberHasTwoRows = TwoRows.Second != 0;
// Turns the second place back into an index: if rows 3 and 7 held the same number, the number is
// read from DispatchNumbers[6]. Without a repeat the index would be 0 - 1, outside the array, so 0
// is chosen instead.
inline constexpr unsigned NumberWithTwoRows =
    NumberHasTwoRows ? DispatchNumbers[TwoRows.Second - 1] : 0u;
// sizeof needs the complete type, and that forces the instantiation in which the assertion fires.
// Merely naming the specialisation would leave it uninstantiated and the repeat unreported.
static_assert(sizeof(TRequestNumberHasTwoDispatchRows<NumberHasTwoRows, NumberWithTwoRows,
                                                      TwoRows.First, TwoRows.Second>));

} // namespace

// Fills the map once, and nothing in the handlers changes it afterwards. emplace keeps the entry
// already present for a key, so the outcome relies on the build check having ruled out repeats.
TMainMsgDispatcher::TMainMsgDispatcher(TMainHost& Host) : fHost(Host) {
  for (const TDispatchRow& row : DispatchRows)
    fTable.emplace(row.Msg, row.Handler);
}

// Finds the handler and runs it on the caller's stack, so an exception the handler lets through
// reaches the sender. The dispatcher also calls this itself, as CloseEditDialogs does.
std::intptr_t TMainMsgDispatcher::HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                                    std::intptr_t LParam) {
  const auto h = fTable.find(Msg);
  // A number without a row answers 0, which is also the ordinary answer of many handlers. A caller
  // that must tell the two apart asks Handles first.
  if (h == fTable.end())
    return 0;
  return (this->*(h->second))(WParam, LParam);
}

// Says whether a number has a row, not whether its handler does anything: the numbers mapped to
// wmNothing answer true as well.
bool TMainMsgDispatcher::Handles(unsigned Msg) const {
  return fTable.count(Msg) != 0;
}

// ---- shared lookups ---------------------------------------------------------------------------

TShellBeam* TMainMsgDispatcher::Beam(std::intptr_t Id) const {
  // The lookup filters twice: by the kind the item reports, then by its class through
  // dynamic_cast. An unknown id, another kind or a class that is not a TShellBeam all give null,
  // so callers have one case to test.
  TBaseItem* item = ItemId(static_cast<int>(Id));
  if (!item || !IsBeamKind(item->What()))
    return nullptr;
  return dynamic_cast<TShellBeam*>(item);
}

// Narrows Beam to the kinds with a steel part and returns that part, not the item itself. The
// result of GetStlBeam is passed on as it comes.
TShellSteelBeam* TMainMsgDispatcher::SteelBeam(std::intptr_t Id) const {
  TShellBeam* beam = Beam(Id);
  // The second ItemId result is used without a null test because Beam has just found an item under
  // the same id. The order of the two conditions matters: swapped, an unknown id would be
  // dereferenced.
  if (!beam || !IsSteelBeamKind(ItemId(static_cast<int>(Id))->What()))
    return nullptr;
  return beam->GetStlBeam();
}

// Works as SteelBeam does, for the timber part. For a whStlTimBeam item both methods get past the
// kind test, and each returns its own part.
TShellTimberBeam* TMainMsgDispatcher::TimberBeam(std::intptr_t Id) const {
  TShellBeam* beam = Beam(Id);
  if (!beam || !IsTimberBeamKind(ItemId(static_cast<int>(Id))->What()))
    return nullptr;
  return beam->GetTimBeam();
}

// Accepts steel columns and timber posts alike and returns what they share as TShellColumn;
// SteelColumn below is the narrower lookup.
TShellColumn* TMainMsgDispatcher::Column(std::intptr_t Id) const {
  TBaseItem* item = ItemId(static_cast<int>(Id));
  if (!item || !IsColumnKind(item->What()))
    return nullptr;
  return dynamic_cast<TShellColumn*>(item);
}

TShellSteelColumn* TMainMsgDispatcher::SteelColumn(std::intptr_t Id) const {
  TBaseItem* item = ItemId(static_cast<int>(Id));
  // Tests the single kind directly instead of going through Column, since a timber post must not
  // pass here.
  if (!item || item->What() != whStlCol)
    return nullptr;
  return dynamic_cast<TShellSteelColumn*>(item);
}

// Fills Info from the active item window. A handle of 0 means there is none, and the && then keeps
// WindowInfo from being asked about it. Info may be relied on only when the answer is true.
bool TMainMsgDispatcher::ActiveWindow(TItemWindowInfo& Info) const {
  const std::intptr_t h = fHost.ActiveItemWindow();
  return h != 0 && fHost.WindowInfo(h, Info);
}

// Goes from the active window to the item through the window's tag, which is matched with the
// item's window number. Null means either that no window is active or that no item has that
// number.
TBaseItem* TMainMsgDispatcher::ActiveItem() const {
  TItemWindowInfo info;
  if (!ActiveWindow(info))
    return nullptr;
  return ProjectItems().ItemWithWinNo(info.Tag);
}

// The area left for an item window once the splitter, toolbar and status bar are taken off, less a
// small margin. With a client area of 1000 by 700, the splitter at 200, a status bar of 20 and a
// toolbar of 30, it gives 0, 0, 792, 645.
TRect TMainMsgDispatcher::DefaultItemRect() const {
  const TMainGeometry g = fHost.Geometry();
  return {0, 0, g.ClientWidth - g.SplitterLeft - 8,
          g.ClientHeight - g.StatusBarHeight - g.ToolbarHeight - 5};
}

// Closes the windows belonging to a window number and reports whether there was one. The loop runs
// on after a match, so several windows with the same number all go.
bool TMainMsgDispatcher::CloseItemWindow(int WinNo) {
  bool closed = false;
  for (const TItemWindowInfo& w : fHost.ItemWindows()) {
    // Signs are ignored on both sides: a window tagged -5 is closed by a request for 5, and the
    // other way round.
    if (std::abs(w.Tag) != std::abs(WinNo))
      continue;
    // The placement is handed to the item before the window is freed. A minimised or maximised
    // window is left out, since its bounds are not the size and position to restore later, and a
    // window without an item has nowhere to keep them.
    if (w.Kind == TItemWindowKind::Output && w.State == TWindowState::Normal && w.AssocItem)
      w.AssocItem->SetWinRect(w.Bounds);
    fHost.FreeItemWindow(w.Handle);
    closed = true;
  }
  return closed;
}

// Closes the editors by sending the close requests through the dispatcher itself, so that they
// take the same path as a request from elsewhere. The handlers that cut or move items call this
// before they touch the list.
void TMainMsgDispatcher::CloseEditDialogs() {
  for (unsigned m : {WM_CLOSEBEAMEDIT, WM_CLOSEPOSTEDIT, WM_CLOSECOLUMNEDIT, WM_CLOSEEDITOR2062,
                     WM_CLOSESTLCHECK, WM_CLOSETEXTEDITOR, WM_CLOSEEDITOR2063, WM_CLOSEEDITOR2064})
    HandleMainMessage(m, 0, 0);
  // Lets whatever the close requests left in the queue run now, before the caller goes on to
  // change items that an editor may have been showing.
  fHost.ProcessPendingMessages();
}

// ---- project, program and settings ------------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmExitSizeMove(std::intptr_t, std::intptr_t) {
  fHost.ExitSizeMove();
  return 0;
}

// For this platform message WParam is the handle of the drop, passed to the host unread.
std::intptr_t TMainMsgDispatcher::wmDropFiles(std::intptr_t WParam, std::intptr_t) {
  fHost.FilesDropped(WParam);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmPrint(std::intptr_t, std::intptr_t) {
  // A failed print is reported to the user and goes no further, so the sender gets 0 either way.
  // Only exceptions derived from std::exception are caught; others still pass through.
  try {
    fHost.Print();
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", "Error encountered when printing (wmPrint)", e.what());
  }
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmCloseMain(std::intptr_t, std::intptr_t) {
  fHost.PostClose();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmFileNew(std::intptr_t, std::intptr_t) {
  fHost.FileNew();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmFileOpen(std::intptr_t WParam, std::intptr_t) {
  // WParam is a place in the file history, counted from 1. With four entries, 1 to 4 open a file,
  // while 0, 5 or a negative number brings up the open dialog. The range is tested before the
  // value is narrowed to int.
  if (WParam <= 0 || WParam > fHost.HistoryCount())
    fHost.FileOpenDialog();
  else
    fHost.OpenHistoryFile(static_cast<int>(WParam));
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetProjectDLFlag(std::intptr_t, std::intptr_t) {
  return PrjInfo.LoadEntry == leDeadLive ? 1 : 0;
}

// Fields are numbered 1 to 4. Any other number empties the mailbox, so that the sender does not
// read text left by an earlier request. The return value is the number asked for and does not tell
// whether it was valid.
std::intptr_t TMainMsgDispatcher::wmGetProjectField(std::intptr_t WParam, std::intptr_t) {
  SetMainMailbox(WParam >= 1 && WParam <= 4 ? PrjInfo.Field[WParam] : std::string());
  return WParam;
}

std::intptr_t TMainMsgDispatcher::wmGetProjectFieldName(std::intptr_t WParam, std::intptr_t) {
  // Relies on the four field names having consecutive setting numbers: field 3 is read from
  // cvProjectField1 + 2. The range test also keeps other numbers from reaching unrelated settings.
  SetMainMailbox(WParam >= 1 && WParam <= 4
                     ? SettingText(cvProjectField1 + static_cast<int>(WParam) - 1)
                     : std::string());
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmProjectDetails(std::intptr_t, std::intptr_t) {
  fHost.ProjectDetails();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetProgramTitle(std::intptr_t, std::intptr_t) {
  SetMainMailbox("Korvantis 7");
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetProgramVersion(std::intptr_t, std::intptr_t) {
  SetMainMailbox("Korvantis " + Brand.VerStr);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetProjectName(std::intptr_t, std::intptr_t) {
  const std::string name = fHost.ProjectFileName();
  // Drops the folders and keeps the extension; wmGetProjectFile gives the full path. A project
  // without a file gives empty text.
  SetMainMailbox(name.empty() ? std::string() : std::filesystem::path(name).filename().string());
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetProjectFile(std::intptr_t, std::intptr_t) {
  SetMainMailbox(fHost.ProjectFileName());
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmOpenFromCatalogue(std::intptr_t, std::intptr_t) {
  // The link arrives in the mailbox and not in the parameters, so the sender has to put it there
  // before sending the request. It is then either a file name or a mask, and the two take separate
  // paths.
  const TCatalogueLink link = ReadCatalogueLink(TakeMainMailbox());
  if (!link.IsMask) {
    const std::string& name = link.Text;
    std::error_code ec;
    // The overload with an error code makes an unreadable path count as no file, where the other
    // overload would throw out of the handler.
    if (!name.empty() && std::filesystem::is_regular_file(name, ec)) {
      // The window is closed only once the file is known to exist, so a dead link leaves the
      // screen as it was, and it is closed before the project is replaced.
      CloseItemWindow(16);
      fHost.OpenProjectFile(name);
    }
    return 0;
  }
  // Codes and blanks are removed before the test, so a mask made up of nothing else counts as
  // empty and does not start the catalogue.
  if (!TrimStr(StripTextCodes(link.Text)).empty())
    fHost.RunProjectCatalogue();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmProjectModified(std::intptr_t, std::intptr_t) {
  fHost.SetModified(true);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmProjectSaved(std::intptr_t, std::intptr_t) {
  fHost.SetModified(false);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmRebuildReopen(std::intptr_t, std::intptr_t) {
  fHost.RebuildReopen();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmShowDLMode(std::intptr_t, std::intptr_t) {
  fHost.SetStatusText(2, PrjInfo.DeadLive() ? "D+L" : "Total");
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmSaveMainSettings(std::intptr_t, std::intptr_t) {
  fHost.SaveMainSettings();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmFileSave(std::intptr_t, std::intptr_t) {
  fHost.FileSave();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmSetProgress(std::intptr_t WParam, std::intptr_t LParam) {
  try {
    // The second value is kept at 1 or more: a request of 5 with LParam 0 becomes SetProgress(5,
    // 1), so the host never gets a range of zero or less from here.
    fHost.SetProgress(static_cast<int>(WParam), LParam <= 0 ? 1 : static_cast<int>(LParam));
  } catch (const std::exception& e) {
    // The message quotes both parameters as they were sent, before the lower limit was applied, to
    // show what the sender asked for.
    ShowTaskWarning("Error", "Error setting progress bar to " + std::to_string(WParam) + "/" +
                                 std::to_string(LParam) + ":" + e.what());
    // Unlike a failed print, the exception is passed on after it has been shown, so the operation
    // that was reporting its progress is interrupted too.
    throw;
  }
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmClearProjectFile(std::intptr_t, std::intptr_t) {
  fHost.SetProjectFile("");
  return 0;
}

// Shared by the numbers that are accepted without effect. Having a row makes Handles answer true
// for them.
std::intptr_t TMainMsgDispatcher::wmNothing(std::intptr_t, std::intptr_t) {
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmLookAtActiveItem(std::intptr_t, std::intptr_t) {
  (void)ActiveItem();
  return 0;
}

// ---- items, item lists and text pages ---------------------------------------------------------

// Only a position with an item is copied; any other answers 0 and leaves the list alone.
std::intptr_t TMainMsgDispatcher::wmItemDuplicate(std::intptr_t WParam, std::intptr_t) {
  TItemList& list = ProjectItems();
  // WParam is a position counted from 0, not an item id. The test comes first because CopyItem
  // works on a position and the narrowing to int assumes a small value.
  if (WParam < 0 || WParam >= list.Count())
    return 0;
  // The duplicate is made by a copy and a paste, so it passes through the same item clipboard as
  // the user's own copies and takes the place of what was held there.
  list.CopyItem(static_cast<int>(WParam));
  list.PasteItem();
  // Makes the last item current, taking the pasted one to be at the end: duplicating position 1 in
  // a list of 4 gives a count of 5 and a current index of 4.
  CurrentItemIndex = list.Count() - 1;
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmItemCopy(std::intptr_t WParam, std::intptr_t) {
  TItemList& list = ProjectItems();
  if (WParam >= 0 && WParam < list.Count())
    list.CopyItem(static_cast<int>(WParam));
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmItemCut(std::intptr_t WParam, std::intptr_t) {
  // Done before the cut because an open editor may still be showing the item that is about to
  // leave the list. The editors close even when the position then proves invalid.
  CloseEditDialogs();
  TItemList& list = ProjectItems();
  // Only a cut made changes the project: one refused, or of no item, leaves it as it was, so that
  // a save does not stamp an unchanged file as saved again.
  if (WParam >= 0 && WParam < list.Count() && list.CutItem(static_cast<int>(WParam)))
    fHost.SetModified(true);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmItemPaste(std::intptr_t, std::intptr_t) {
  ProjectItems().PasteItem();
  fHost.SetModified(true);
  return 0;
}

// Moving the last item down has no item to exchange with: the position is checked first.
std::intptr_t TMainMsgDispatcher::wmItemMoveDown(std::intptr_t WParam, std::intptr_t) {
  TItemList& list = ProjectItems();
  // The last position that can move down is Count() - 2: in a list of five, positions 0 to 3 pass
  // and 4 answers 0. The test stands before CloseEditDialogs, so a request that cannot work leaves
  // the editors open.
  if (WParam < 0 || WParam >= list.Count() - 1)
    return 0;
  CloseEditDialogs();
  const int p = static_cast<int>(WParam);
  TBaseItem* a = list.ItemAt(p);
  TBaseItem* b = list.ItemAt(p + 1);
  if (!a || !b)
    return 0;
  std::intptr_t result = 0;
  // Item b stands below a. If b takes data from a, the exchange would put it above its own source,
  // so the move is refused: an item may use only what comes before it.
  if (b->UsesId(a->Id())) {
    ShowTaskWarning("Cannot move item", "Item " + std::to_string(a->Id()) +
                                            "'s data is used by item " + std::to_string(b->Id()) +
                                            " so it cannot be moved below it");
  } else {
    // Both items are marked, not just the one asked for, because the exchange and the renumbering
    // affect the two alike.
    a->SetEdited(true);
    b->SetEdited(true);
    list.Exchange(p, p + 1);
    // Numbers follow positions, so they are renewed straight after the exchange. The pointers a
    // and b still refer to the same items, whatever their new places.
    list.Renumber();
    fHost.SetModified(true);
    result = 1;
  }
  // Both items are shown again after a refusal as well as after a move. The result is what tells
  // them apart: 1 for a move made, 0 for none.
  b->Disp(true);
  a->Disp(true);
  return result;
}

std::intptr_t TMainMsgDispatcher::wmItemMoveUp(std::intptr_t WParam, std::intptr_t) {
  TItemList& list = ProjectItems();
  // Position 0 has nothing above it and is refused along with anything outside the list. Moving
  // position 3 up exchanges positions 2 and 3.
  if (WParam <= 0 || WParam >= list.Count())
    return 0;
  CloseEditDialogs();
  const int p = static_cast<int>(WParam);
  TBaseItem* a = list.ItemAt(p - 1);
  TBaseItem* b = list.ItemAt(p);
  if (!a || !b)
    return 0;
  std::intptr_t result = 0;
  // The same test as for a move down, because b is again the lower of the pair. Here b is the item
  // the user asked to move, so the message names it first.
  if (b->UsesId(a->Id())) {
    ShowTaskWarning("Cannot move item", "Item " + std::to_string(b->Id()) +
                                            " uses data from item " + std::to_string(a->Id()) +
                                            " so cannot be moved above it");
  } else {
    list.Exchange(p - 1, p);
    list.Renumber();
    fHost.SetModified(true);
    result = 1;
  }
  a->Disp(true);
  b->Disp(true);
  return result;
}

std::intptr_t TMainMsgDispatcher::wmGetCalcItem(std::intptr_t WParam, std::intptr_t) {
  // The pointer travels as an integer, and the sender must turn it back into a TCalcItem pointer,
  // not one to another class. An unknown id and an item that is not a TCalcItem both give 0.
  return reinterpret_cast<std::intptr_t>(
      dynamic_cast<TCalcItem*>(ItemId(static_cast<int>(WParam))));
}

std::intptr_t TMainMsgDispatcher::wmGetItemCaption(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // An unknown id gives a fixed word instead of empty text, so the mailbox always holds something
  // to show.
  SetMainMailbox(item ? item->GetCaption() : std::string("UNKNOWN"));
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetItem(std::intptr_t WParam, std::intptr_t) {
  // Answers with a TBaseItem pointer for any kind of item, or 0. The item stays in the project's
  // list, so the sender must not free it or keep the pointer beyond a change to that list.
  return reinterpret_cast<std::intptr_t>(ItemId(static_cast<int>(WParam)));
}

std::intptr_t TMainMsgDispatcher::wmGetClipboardItemName(std::intptr_t, std::intptr_t) {
  SetMainMailbox(ItemClipboard.Name);
  return 0;
}

// Answers both list-all numbers. LParam points to the sender's own list, which is emptied first,
// so that lines from an earlier request do not remain; without a list nothing happens.
std::intptr_t TMainMsgDispatcher::wmListAllItems(std::intptr_t, std::intptr_t LParam) {
  auto* list = reinterpret_cast<TIdLineList*>(LParam);
  if (!list)
    return 0;
  list->clear();
  TItemList& items = ProjectItems();
  for (int i = 0; i < items.Count(); ++i)
    list->push_back({items.ItemAt(i)->PrjMgrLine(), items.ItemAt(i)->Id()});
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetActiveItemId(std::intptr_t, std::intptr_t) {
  TBaseItem* item = ActiveItem();
  return item ? item->Id() : 0;
}

std::intptr_t TMainMsgDispatcher::wmGetItemLine(std::intptr_t WParam, std::intptr_t) {
  // WParam is a place counted from 1, not an id: 1 reads position 0. Anything below 1 never
  // reaches ItemAt, and a null from it gives an empty line.
  TBaseItem* item = WParam >= 1 ? ProjectItems().ItemAt(static_cast<int>(WParam) - 1) : nullptr;
  SetMainMailbox(item ? item->PrjMgrLine() : std::string());
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmListItemsRenumbered(std::intptr_t, std::intptr_t LParam) {
  auto* list = reinterpret_cast<TIdLineList*>(LParam);
  // During shutdown the sender's list is left as it was, neither emptied nor filled, and the items
  // are not renumbered.
  if (!list || ShellClosing)
    return 0;
  list->clear();
  TItemList& items = ProjectItems();
  if (items.Count() == 0)
    return 0;
  // Comes before the lines are read so that their text carries the new numbers.
  items.Renumber();
  for (int i = 0; i < items.Count(); ++i)
    list->push_back({items.ItemAt(i)->PrjMgrLine(), 0});
  return 0;
}

// Walks the items from the first, adding those Wanted accepts, and stops after the item Id.
void TMainMsgDispatcher::ListItemsBefore(std::intptr_t Id, std::intptr_t LParam,
                                         const std::function<bool(TBaseItem&)>& Wanted) {
  auto* list = reinterpret_cast<TIdLineList*>(LParam);
  if (!list)
    return;
  list->clear();
  TItemList& items = ProjectItems();
  for (int i = 0; i < items.Count(); ++i) {
    TBaseItem& item = *items.ItemAt(i);
    if (Wanted(item))
      list->push_back({item.PrjMgrLine(), item.Id()});
    // The stop test follows the Wanted test, so the item Id itself is still offered: with ids 1,
    // 2, 3, 4 in order and Id 3, Wanted sees 1, 2 and 3. A filter that must leave that item out
    // has to say so itself. If no item has the id, the whole list is walked.
    if (item.Id() == Id)
      break;
  }
}

std::intptr_t TMainMsgDispatcher::wmListReactionSources(std::intptr_t WParam,
                                                        std::intptr_t LParam) {
  // Beams and columns both qualify, whether steel or timber. The last condition excludes the
  // asking item, which must not be offered as a source for itself.
  ListItemsBefore(WParam, LParam, [WParam](TBaseItem& item) {
    return (IsBeamKind(item.What()) || IsColumnKind(item.What())) && item.Id() != WParam;
  });
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmListBeamsBefore(std::intptr_t WParam, std::intptr_t LParam) {
  // Demands a smaller id instead of merely a different one. This matters when no item has the id:
  // the walk then covers the whole list, and beams with higher ids are still left out.
  ListItemsBefore(WParam, LParam, [WParam](TBaseItem& item) {
    return IsBeamKind(item.What()) && item.Id() < WParam;
  });
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmListStlBeams(std::intptr_t WParam, std::intptr_t LParam) {
  ListItemsBefore(WParam, LParam, [WParam](TBaseItem& item) {
    return IsSteelBeamKind(item.What()) && item.Id() < WParam;
  });
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmListStlColumns(std::intptr_t WParam, std::intptr_t LParam) {
  // Compares with !=, so the walk's stopping point alone keeps later columns out. With an id that
  // no item has, all steel columns are listed.
  ListItemsBefore(WParam, LParam, [WParam](TBaseItem& item) {
    return item.What() == whStlCol && item.Id() != WParam;
  });
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetPrtPrjOps(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // An unknown item and an item with no options set both answer 0.
  return item ? item->PrtPrjOps : 0;
}

std::intptr_t TMainMsgDispatcher::wmSetPrtPrjOps(std::intptr_t WParam, std::intptr_t LParam) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // -1 says that nothing was changed, either for want of an item or because the value was already
  // set. Returning here keeps a repeated setting from marking the project as modified.
  if (!item || item->PrtPrjOps == LParam)
    return -1;
  item->PrtPrjOps = static_cast<int>(LParam);
  fHost.SetModified(true);
  return LParam;
}

std::intptr_t TMainMsgDispatcher::wmGetValidPrtOps(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = nullptr;
  // 0 asks about the active item, and an id about that item. The active item is looked up only
  // when there are item windows at all.
  if (WParam == 0) {
    if (!fHost.ItemWindows().empty())
      item = ActiveItem();
  } else {
    item = ItemId(static_cast<int>(WParam));
  }
  // Without an item the answer is 1, not 0, so the sender still gets a usable option value.
  return item ? item->ValidPrtOps() : 1;
}

std::intptr_t TMainMsgDispatcher::wmGetItemKind(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  return item ? item->What() : 0;
}

std::intptr_t TMainMsgDispatcher::wmGetItemWinNo(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  return item ? item->WinNo() : 0;
}

std::intptr_t TMainMsgDispatcher::wmSetItemKind(std::intptr_t WParam, std::intptr_t LParam) {
  // While the guard lives, wmPrjMgrUpdate posts nothing, so the project manager is not told to
  // update halfway through the change.
  TBusyGuard busy;
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  if (!item)
    return 0;
  // Only the low byte of LParam is the kind: 0x0103 gives kind 3. The same reduced value is
  // returned, while 0 also stands for an unknown item.
  const auto kind = static_cast<TItemTypes>(LParam & 0xFF);
  item->SetWhat(kind);
  item->SetEdited(true);
  return kind;
}

std::intptr_t TMainMsgDispatcher::wmItemChanged(std::intptr_t WParam, std::intptr_t) {
  TItemWindowInfo active;
  // This comes before the item lookup, so the active output window is marked as changed even when
  // the id is unknown. Windows of other kinds are passed over.
  if (ActiveWindow(active) && active.Kind == TItemWindowKind::Output)
    fHost.MarkContentChanged(active.Handle);
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  if (!item)
    return 0;
  TBusyGuard busy;
  item->SetEdited(true);
  // The changed item is refreshed before its load change is noted and the rest of the list is
  // refreshed, so that items taking data from it work from its new state.
  item->Refresh(0);
  ProjectItems().NoteLoadChange(item->Id());
  ProjectItems().RefreshAll();
  return 0;
}

// Puts a caption in the mailbox according to WParam. 0 describes the active window, 1 may describe
// the active item, and 2 to 9 give fixed texts.
std::intptr_t TMainMsgDispatcher::wmGetKindCaption(std::intptr_t WParam, std::intptr_t) {
  switch (WParam) {
  case 0: {
    TItemWindowInfo active;
    // The window's fields are read only after ActiveWindow has filled them and the window is an
    // output window. In all other cases the content is vcUnknown, which ends in the default
    // caption below.
    const TViewerContent content =
        ActiveWindow(active) && active.Kind == TItemWindowKind::Output ? active.Content : vcUnknown;
    switch (content) {
    case vcReport:
      SetMainMailbox(active.Caption);
      break;
    case vcSummary:
      SetMainMailbox("Project summary");
      break;
    case vcCatalogue:
      SetMainMailbox("Catalogue");
      break;
    case vcPrtPrj:
      SetMainMailbox("Project");
      break;
    default:
      SetMainMailbox("Page heading only");
      break;
    }
    break;
  }
  case 1: {
    // The item's own description is used only if the active item is a loads-only beam; otherwise,
    // and also without an active item, the general text stands in.
    TBaseItem* item = ActiveItem();
    SetMainMailbox(item && item->What() == whLdOnlyBeam ? item->PrintDesc(2)
                                                        : std::string("Loads only"));
    break;
  }
  case 2:
    SetMainMailbox("Loads + steel beam");
    break;
  case 3:
    SetMainMailbox("Steel beam analysis");
    break;
  case 4:
    SetMainMailbox("Loads + timber beam");
    break;
  case 5:
    SetMainMailbox("Timber beam analysis");
    break;
  case 6:
    SetMainMailbox("Steel column");
    break;
  case 7:
    SetMainMailbox("Timber post or stud");
    break;
  case 8:
    SetMainMailbox("Text page/OLE object");
    break;
  case 9:
    SetMainMailbox("N/A");
    break;
  // Other numbers leave the mailbox untouched, so the sender would read whatever was there before.
  default:
    break;
  }
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmAssignItemIds(std::intptr_t, std::intptr_t) {
  ProjectItems().AssignItemIds();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmSetScripterVars(std::intptr_t WParam, std::intptr_t LParam) {
  TBaseItem* item = nullptr;
  // An id picks its item, while 0 picks the first beam in the list. The loop ends as soon as item
  // is set, so later beams are not considered.
  if (WParam != 0) {
    item = ItemId(static_cast<int>(WParam));
  } else {
    TItemList& items = ProjectItems();
    for (int i = 0; i < items.Count() && !item; ++i)
      if (IsBeamKind(items.ItemAt(i)->What()))
        item = items.ItemAt(i);
  }
  auto* engine = reinterpret_cast<TScriptEngine*>(LParam);
  // Both must be present: a project without beams, an unknown id or a null engine leaves the
  // script variables unchanged.
  if (item && engine)
    SetItemScripterVars(*engine, *item);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmPrtPrjListChanged(std::intptr_t, std::intptr_t) {
  fHost.RefreshPrtPrjList();
  // A handle of 0 means the project manager is not open. The update is posted, not sent, so this
  // handler returns without waiting for the window to act on it.
  if (fHost.ProjectManager() != 0)
    fHost.PostToProjectManager(WM_PRJMGRUPDATE, 0, 0);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmPrjMgrUpdate(std::intptr_t WParam, std::intptr_t) {
  // An update asked for during a busy item operation or while a project is loading is dropped, not
  // kept for later, so whatever held it back has to ask for its own update when it has finished.
  if (!ShellBusy && !ProjectLoading && fHost.ProjectManager() != 0)
    fHost.PostToProjectManager(WM_PRJMGRUPDATE, WParam, 0);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmTextPageConvert(std::intptr_t, std::intptr_t) {
  // dynamic_cast of a null pointer gives null, so this one test covers both a missing active item
  // and an item that is not a text page.
  if (auto* page = dynamic_cast<TTextPage*>(ActiveItem()))
    page->Convert();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetCoreText(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  auto* page = item && (item->What() == UTP || item->What() == PTP) ? dynamic_cast<TTextPage*>(item)
                                                                    : nullptr;
  // Hands out the address of the page's own text, not a copy: what the sender writes there changes
  // the page, and the address is good only while the page exists.
  return page ? reinterpret_cast<std::intptr_t>(&page->CoreText) : 0;
}

std::intptr_t TMainMsgDispatcher::wmGetLinkLines(std::intptr_t WParam, std::intptr_t) {
  auto* page = dynamic_cast<TTextPage*>(ItemId(static_cast<int>(WParam)));
  return page && page->LinkLines ? 1 : 0;
}

std::intptr_t TMainMsgDispatcher::wmSetLinkLines(std::intptr_t WParam, std::intptr_t LParam) {
  if (auto* page = dynamic_cast<TTextPage*>(ItemId(static_cast<int>(WParam))))
    page->LinkLines = LParam == 1;
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmSaveUTPText(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // Narrower than wmGetCoreText, which also accepts PTP: here only a UTP page has its text saved.
  if (item && item->What() == UTP)
    if (auto* page = dynamic_cast<TTextPage*>(item))
      page->SaveText();
  fHost.SetModified(true);
  return 0;
}
