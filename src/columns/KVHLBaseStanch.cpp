// Steel column item: construction, loads, names, caption, project-manager line, window, editing,
// renumbering and the section chosen by name.
#include "columns/KVHLBaseStanch.h"

#include "beam/BeamWindows.h"
#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ViewerContent.h"

#include <cmath>

// Joins one steel column's settings (Data) and loads (Loads) to the windows and the project list.
// Changes mark the column edited; Disp designs an edited column through AutoSelect, and Refresh
// designs it regardless. The caption, project line and hint report the state that design left, so
// they are built after it. The editor and the fallback display are reached through hooks that may
// be unset.
TColumnWindowHooks ColumnWindowHooks;

namespace {

// The name the caption, the hint and the project-manager line show when there is no section
// (no section data, or the default section is missing from it).
constexpr const char* NoSectionName = "no section";

} // namespace

TBaseStanchion::TBaseStanchion(TItemTypes, int xId, int wn, TWinOps wco)
    : TBaseColumn(whStlCol, xId, wn, wco), Data(std::make_unique<TColumnData>()) {
  fWhat = whStlCol;
  Data->CopyDefault();
  // CopyDefault leaves the number alone, so it is set here.
  Data->SetId(xId);
  Loads->OwnerId = xId;
  Loads->AddMomDesc.clear();
  Loads->AddMxxXP.clear();
  Loads->AddMyyXP.clear();
  IsNew = true;
  DispLines = {std::to_string(xId) + " - COLUMN CALCULATION", "Press [Alt-E] to enter loads"};
  // When the design picks the section, the one copied from the default is dropped for the standard
  // start; under soCheck the copied section stays, as it is the one to be checked.
  if (Data->StlSort() != soCheck)
    Data->SetStlSecIdx(DefaultColumnSectionIdx);
}

TBaseStanchion::~TBaseStanchion() {
  if (Loads)
    Loads->ZapLoads();
}

// An index past the end makes the list grow: index 4 on an empty list appends five loads.
TBaseColLoad* TBaseStanchion::GetLoad(int Index) {
  TBaseColLoad* l = List("No owner").GetLoad(Index);
  if (l->Owner == nullptr)
    Fail("Stanchion GetLoad no owner");
  return l;
}

TBaseColLoad* TBaseStanchion::AddLoad() {
  TBaseColLoad* l = List("No owner").AddLoad();
  l->SetActsAt('A');
  l->SetDurStr(PrjInfo.DeadLive() ? "D" : "T");
  return l;
}

// A load made here comes straight from the list, without the position 'A' and the duration that
// TBaseStanchion::AddLoad sets.
TBaseColLoad* TBaseStanchion::LastLoad() {
  TColLoadList& l = List("No owner");
  return l.Count() == 0 ? l.AddLoad() : l.Load(l.Count() - 1);
}

void TBaseStanchion::SortLoads() {
  List("No owner").SortLoads();
}

std::string TBaseStanchion::GradeName() const {
  // While a grade text from the project file stands unread, that text is named rather than the
  // grade held in its place.
  if (Data->Unread.Holds("ag"))
    return "grade \"" + Data->Unread.Saved("ag", "") + "\" not read";
  return Data->StlGrade() == S355 ? "S355" : "S275";
}

// Gives null for an index outside the section list, including the -1 of unset settings, so callers
// test the result before using it.
TBaseStlSection* TBaseStanchion::Section() const {
  const int i = Data ? Data->StlSecIdx() : -1;
  return i >= 0 && i < SteelSectionCount() ? SteelSectionAt(i) : nullptr;
}

TStlGrade TBaseStanchion::GetStlGrade() {
  return Data->StlGrade();
}

std::string TBaseStanchion::GetStlSecName() {
  const TBaseStlSection* s = Section();
  return s ? s->LongName() : NoSectionName;
}

void TBaseStanchion::SetStlSecName(const std::string& Name) {
  const int i = SteelSectionIndex(Name);
  if (i < 0) {
    ShowTaskWarning("Item " + std::to_string(fId), "Could not set steel section to " + Name);
    return;
  }
  // Choosing the section already held does not mark the column edited, which spares a new design.
  if (i != Data->StlSecIdx()) {
    Data->SetStlSecIdx(i);
    SetEdited(true);
  }
}

// The result tells whether the key was recognised, not whether anything changed: key 1001 with
// false returns true and leaves the sort order as it is.
bool TBaseStanchion::SetVal(int Key, bool Value) {
  if (Key != 1001)
    return false;
  if (Value)
    Data->SetStlSort(soCheck);
  return true;
}

bool TBaseStanchion::SetVal(int Key, const std::string& Value) {
  if (Key != 1002)
    return false;
  SetStlSecName(Value);
  // Also true for an unknown section name, which SetStlSecName has already reported.
  return true;
}

void TBaseStanchion::ClearNotes() {
  Data->Notes.clear();
}

TStrings* TBaseStanchion::GetNotes() {
  return &Data->Notes;
}

std::string TBaseStanchion::PrintDesc(int Op) {
  switch (Op) {
  case 1:
    return "Page heading only";
  case 64:
    return "Steel column calculation";
  default:
    return "N/A";
  }
}

TStrings TBaseStanchion::GetPrintLines(int PrintWhat) {
  TStrings lines = TBaseColumn::GetPrintLines(PrintWhat);
  if (PrintWhat != 64)
    lines.clear();
  return lines;
}

TJPEGImage* TBaseStanchion::JPEG(int, int Sz) {
  return SectionPicture(Sz);
}

void TBaseStanchion::PrintDiag(int) {
  PrintSection();
}

std::string TBaseStanchion::ItemName() {
  return "Column: " + Location();
}

std::string TBaseStanchion::GetCaption() {
  // A column not designed names no section: it has none that was shown to be adequate.
  const std::string what = Designed() ? GetStlSecName() + " " + GradeName() : NotDesignedWord;
  std::string caption = std::to_string(fId) + ": COLUMN " +
                        (Data->StlSort() != soCheck ? "DESIGN" : "CHECK") + " [" + what + "]";
  // Failing outranks flagged, so a column that is both gets the failure mark alone.
  if (ListedFailing())
    return FailsMark() + caption;
  if (MemberFlagged())
    return "??? " + caption;
  return caption;
}

// The stress test is negated so that a not-a-number sum counts as failing; a sum of exactly 1
// passes.
bool TBaseStanchion::ListedFailing() {
  // A column not designed is to be seen to as much as one that fails.
  return !Designed() || !(SumStress <= 1) || MemberFails();
}

std::string TBaseStanchion::PrjMgrLine() {
  const std::string line = FloatStrPadded(fId, 0, 3) + ": Column: " + Location() + " [" +
                           FloatStrMin1Dec(Lengthm()) + " m." + "] " +
                           (Designed() ? GetStlSecName() : NotDesignedWord);
  if (ListedFailing())
    return FailsMark() + line;
  if (MemberFlagged())
    return "? " + line;
  return line;
}

TStrings TBaseStanchion::ViewText() {
  return ShownLines();
}

// Hands out the member list itself, so the reference shows whatever the next design writes into
// it; ViewText returns a copy.
const TStrings& TBaseStanchion::ShownLines() {
  return Data->ShowDetails() ? PrintLines : DispLines;
}

// Builds the hint as lines parted by "\r", then "|" and the project-manager line. It is more than
// a reader: it may add the combined-stress flag mode, so its place before GetCaption in Disp
// matters.
std::string TBaseStanchion::ViewerHint() {
  std::string hint = Location();
  if (!Designed())
    return hint + "\r" + NotDesignedWord + ": " + NotDesignedText() + "|" + PrjMgrLine();
  if (const TBaseStlSection* s = Section())
    hint += "\rUse " + StripTextCodes(s->GetExtendedName(Data->StlGrade()));
  if (Data->Base()) {
    // The larger of the calculated minimum and the user's size is shown, with the calculated
    // thickness rounded up first: 17.2 against a fixed 15 gives 18.
    const int D = std::max(Data->BaseMinD(), Data->BaseD());
    const int B = std::max(Data->BaseMinB(), Data->BaseB());
    const int T = std::max(static_cast<int>(std::ceil(Data->BaseMinT())), Data->BaseT());
    hint += "\ron " + std::to_string(D) + " x " + std::to_string(B) + " x " + std::to_string(T) +
            "mm base plate";
  }
  const std::string lineBreak = hint.empty() ? "" : "\r";
  if (MemberFails()) {
    hint += lineBreak + FailMsg(0);
  } else if (Data->FlagIf() > 0 && !(SumStress <= Data->FlagIf() / 100.0f)) {
    // FlagIf is a percentage: 80 flags a sum above 0.80, and 0 turns the check off. A failing
    // member does not get this far.
    AddFlagMode(fmCombined);
    hint += lineBreak + "N.B: Sum of stresses > " + FloatStrFixed(Data->FlagIf() / 100.0, 2, false);
  }
  return hint + "|" + PrjMgrLine();
}

void TBaseStanchion::Disp(bool BTF) {
  // An edited column keeps its mark here, so the first Disp after loading or renumbering designs
  // it.
  if (ItemsRenumbering || ProjectLoading)
    return;
  const bool isNew = IsNew;
  if (Edited())
    AutoSelect();
  const std::string hint = ViewerHint(); // sets the flag mode that the caption shows
  TViewerHost* host = ViewerHost();
  if (!host) {
    // Without output windows of our own, the windows layer shows the view text.
    if (ItemWindowHooks.Show)
      ItemWindowHooks.Show(*this, BTF);
  } else {
    // A zero handle means the column has no window yet. The menus are added just once, at
    // creation; later calls refresh the text and bounds.
    std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo);
    if (w == 0) {
      host->SetViewerRect(fWinRect);
      w = host->CreateViewer(*this, "Column");
      host->AddMenuLine(w, MenuSeparator());
      host->AddPopupLine(w, PopupSeparator());
      host->AddMenuLine(w, {"&Edit ...", "Alt+E", 15, WM_EDITACTIVEITEM});
      host->AddPopupLine(w, {"&Edit", WM_EDITACTIVEITEM, 15});
      host->AddMenuLine(w, {"&Check ...", "Alt+C", 12, WM_STEELCHECK});
      host->AddPopupLine(w, {"&Check", WM_STEELCHECK, 12});
      host->AddMenuLine(w, {"&Print ...", "Alt+P", 17, WM_PRINTACTIVE});
      host->AddMenuLine(w, MenuSeparator());
      host->AddPopupLine(w, PopupSeparator());
      host->AddMenuLine(w, {"Toggle details/summary", "Alt+V", -1, WM_TOGGLEDETAILS});
      host->AddPopupLine(w, {"Toggle details/summary", WM_TOGGLEDETAILS, -1});
      host->Setup(w, fWinNo, vcStanchion, 28);
      host->SetHelpContext(w, 100031);
      host->ShowNormal(w);
    }
    // A minimised window is left alone unless BTF asks for it in front, which restores it first.
    if (!host->IsMinimized(w))
      host->SetBounds(w, fWinRect);
    host->SetCaption(w, GetCaption());
    host->SetLines(w, ShownLines());
    host->SetHint(w, hint);
    if (BTF) {
      if (host->IsMinimized(w))
        host->ShowNormal(w);
      host->BringToFront(w);
      if (isNew && SettingFlag(cvPrjMgrExpand))
        host->SetExpanded(w, true);
    }
  }
  LastWinId = fId;
  // Edit can come back here through Disp(false), but it clears IsNew first, which ends the
  // recursion.
  if (IsNew)
    Edit();
}

void TBaseStanchion::StlDisp(TDispOps TDO) {
  ApplyShowDetails(*Data, TDO);
  Disp(true);
}

// Updates an existing window but does not create one.
void TBaseStanchion::Refresh(int) {
  if (IsNew)
    Edit();
  AutoSelect();
  TViewerHost* host = ViewerHost();
  if (const std::intptr_t w = host ? SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo) : 0) {
    host->SetLines(w, ShownLines());
    host->SetCaption(w, GetCaption());
  }
}

void TBaseStanchion::Edit() {
  if (!Data)
    return;
  SetEdited(true);
  Calc(true);
  // Cleared before the editor opens, so that a Disp or Refresh run meanwhile does not start a
  // second edit.
  IsNew = false;
  // Until the column editor exists the column shows its output window instead.
  const bool created =
      ColumnWindowHooks.OpenStanchionEditor ? ColumnWindowHooks.OpenStanchionEditor(fId) : true;
  if (created) {
    IsNew = false;
    // Marked again because Disp designs a column only when it is edited, and the editor may have
    // changed its input.
    SetEdited(true);
    Disp(false);
  }
}

void TBaseStanchion::AutoSelect() {
  EndDesignLessBlock();
  // Cleared before the design, so that a mark set while the section is being selected is not wiped
  // afterwards.
  SetEdited(false);
  SelectSection();
  // Comes last, so that the default takes the section just selected along with the other settings.
  Data->MakeDefault();
}

void TBaseStanchion::AddSectLines() {
  Fail("TBaseStanchion.AddSectLines called");
}

bool TBaseStanchion::RenumberItems(int NewId, const TItemNumbers& NewNumbers) {
  // The load list rewrites the references; a column whose number or references changed is
  // evaluated afresh.
  const bool result = TBaseColumn::RenumberItems(NewId, NewNumbers);
  // The settings carry the owner's number: it changes only when this column is the item renumbered,
  // not when the list renumbers an item whose loads it takes.
  Data->SetId(fId);
  // The result does not say which references changed, so all loads are marked.
  if (result)
    for (int i = 0; i < Loads->Count(); ++i)
      Loads->Load(i)->SetEdited();
  return result;
}

// Not a plain query: a yes also marks this column edited, so the next Disp designs it again.
bool TBaseStanchion::UsesId(int IdNo) {
  bool uses = false;
  for (int i = 0; i < Loads->Count(); ++i)
    uses = uses || RefersToItem(Loads->Load(i)->LoadXP(), IdNo);
  // The column's totals follow the item it takes loads from.
  if (uses)
    SetEdited(true);
  return uses;
}
