// The steel member's item machinery: sections, names, caption, bearings, summary, renumbering
// and the output window's content.
#include "design/StlBeamDesign.h"

#include "beam/BeamLoadList.h"
#include "design/CancelledDesign.h"
#include "design/MemberWindow.h"
#include "design/SteelSectionList.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "shell/KVMessages.h"

// Data and the bearings are created before Init runs, so both can be reached from there. The
// bearings pointer may still be null afterwards, which is why it is tested before SetId.
TBaseStlBeam::TBaseStlBeam(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TOwnedCalcItem(Wht, xId, wn, wco) {
  IsNew = true;
  OwnerId = xId;
  Data = std::make_unique<TBeamSteelData>();
  fBearings = MakeMemberBearings(btSteel, xId);
  if (fBearings)
    fBearings->SetId(OwnerId);
  CBV.IsTimber = false;
  Init();
}

TBaseStlBeam::~TBaseStlBeam() {
  fBearings.reset();
  Data.reset();
}

// Makes the bearings on first need if the constructor got none. The item keeps ownership, and the
// result can still be null, so callers test it.
TMemberBearings* TBaseStlBeam::Bearings() {
  if (!fBearings) {
    fBearings = MakeMemberBearings(btSteel, Id());
    if (fBearings)
      fBearings->SetId(OwnerId);
  }
  return fBearings.get();
}

TBaseStlSection* TBaseStlBeam::ThisStl() const {
  if (!Data)
    Fail("StlData not assigned 689");
  if (Data->StlSecIdx() < 0)
    Fail("StlSec not assigned 690");
  return SteelSectionAt(Data->StlSecIdx());
}

// The tolerant counterpart of ThisStl: a missing selection (a negative index) gives null instead
// of a call to Fail, so captions, hints and summaries can be built before a section is chosen.
TBaseStlSection* TBaseStlBeam::CurrentSection() const {
  if (!Data || Data->StlSecIdx() < 0)
    return nullptr;
  return SteelSectionAt(Data->StlSecIdx());
}

int TBaseStlBeam::GetNoOfSecs() {
  return Data->Multi + 1;
}

// Data->Multi holds one less than the number of sections, so 3 sections are stored as 2 and
// chMulti then gives '3'. Values outside 1 to 3 are ignored, and setting the present number does
// not mark the item as edited.
void TBaseStlBeam::SetNoOfSecs(int Value) {
  if (Value >= 1 && Value <= 3 && Value != GetNoOfSecs()) {
    Data->Multi = Value - 1;
    SetEdited(true);
  }
}

char TBaseStlBeam::chMulti() const {
  return static_cast<char>('1' + Data->Multi);
}

std::string TBaseStlBeam::GradeName() {
  return StlGradeName(Data->StlGrade);
}

// Disp calls this to run the selection, so a concrete steel member has to override it; the base
// version only reports an error.
void TBaseStlBeam::AutoSelect() {
  Fail("TBaseStlBeam.AutoSelect;");
}

TStrings* TBaseStlBeam::GetNotes() {
  return &Data->Notes;
}

bool TBaseStlBeam::ListedFailing() {
  return MemberFails() || BearingsFail(Bearings());
}

std::string TBaseStlBeam::GetCaption() {
  std::string s = FailsMark();
  if (s.empty() && MemberFlagged())
    s = "??? ";
  const int beamNo = Loads != nullptr ? Loads->OwnerId() : OwnerId;
  s += std::to_string(beamNo) + ": STEEL ";
  s += Chk ? "CHECK [" : "DESIGN [";
  return s + StripTextCodes(ExtSectName()) + "]";
}

// A stored reason wins over a fault in the lengths of the loads. An empty result means there is
// nothing to report, and AddSummaryLines then goes on to list the section.
std::string TBaseStlBeam::NotDesignedWhy() const {
  if (!fNotDesignedWhy.empty())
    return fNotDesignedWhy;
  return Loads != nullptr ? Loads->LengthsFault() : std::string();
}

bool TBaseStlBeam::RenumberItems(int NewId, const TItemNumbers& NewNumbers) {
  const bool renumbered = TBaseItem::RenumberItems(NewId, NewNumbers);
  TMemberBearings* b = Bearings();
  if (b == nullptr)
    return renumbered;
  if (renumbered)
    b->SetId(NewId);
  // The extra load expressions, dead and other, at both ends can refer to items by number. Each is
  // written back only if a reference changed, and the result is true even when this item's own
  // number stayed the same.
  bool any = false;
  for (int end = 1; end <= 2; ++end)
    for (bool dead : {true, false})
      if (std::string xp = b->AddLoadXP(end, dead); RenumberItemRefs(xp, NewNumbers)) {
        b->SetAddLoadXP(end, dead, xp);
        any = true;
      }
  return renumbered || any;
}

std::string TBaseStlBeam::GetStlSecName() {
  const TBaseStlSection* sec = CurrentSection();
  return sec != nullptr ? sec->Name() : std::string();
}

void TBaseStlBeam::AddQALines(TStrings&) {
  Fail("TBaseStlBeam.AddQALines called");
}

void TBaseStlBeam::AddSummaryLines(TStrings& ts) {
  if (const std::string why = NotDesignedWhy(); !why.empty()) {
    // No section to use and no bearing designed: the summary says why instead.
    ts.push_back("<!><e>Not designed: " + why);
    if (PrjInfo.SummaryNotes)
      MergeTaggedNotes(Data->Notes, &ts, 2, false);
    return;
  }
  ts.push_back("<!>Use " + ExtSectName());
  AddBearingSummaryLines(Bearings(), PrjInfo.SummaryNotes, ts);
  if (MemberFails()) {
    ts.emplace_back();
    ts.push_back("<!><e>" + FailMsg(0));
  }
  if (PrjInfo.SummaryNotes)
    MergeTaggedNotes(Data->Notes, &ts, 2, false);
}

void TBaseStlBeam::SetStlGrade(TStlGrade Gr) {
  Data->StlGrade = Gr;
}

TStlGrade TBaseStlBeam::GetStlGrade() {
  return Data->StlGrade;
}

// Designed() is tested first, so a section index left in Data is not shown for an undesigned
// member.
std::string TBaseStlBeam::ExtSectName() {
  if (!Designed())
    return NotDesignedName;
  const TBaseStlSection* sec = CurrentSection();
  if (sec == nullptr)
    return "SECTION NOT FOUND";
  return MultSectPrefix(GetNoOfSecs()) + sec->GetExtendedName(Data->StlGrade);
}

std::string TBaseStlBeam::ShortSectName() {
  if (!Designed())
    return NotDesignedName;
  const TBaseStlSection* sec = CurrentSection();
  if (sec == nullptr)
    return "No section assigned";
  return MultSectPrefix(GetNoOfSecs()) + sec->Name();
}

float TBaseStlBeam::OWkgm() {
  return Data->OWkgm();
}

void TBaseStlBeam::EditMessage(const std::string& Why) {
  // Both lists are emptied so that no earlier calculation remains beside the reason.
  DispLines.clear();
  PrintLines.clear();
  AddOutputParagraph("<h>STEEL BEAM CALCULATION");
  AddOutputParagraph("<e>" + Why);
}

std::string TBaseStlBeam::ConsiderSecs() {
  // An empty choice is replaced in Data itself, so asking for the text also stores the default of
  // classes B and C.
  if (Data->UseWhat.empty())
    Data->UseWhat = "BC";
  std::string s;
  for (char letter : Data->UseWhat) {
    if (!s.empty())
      s += ", ";
    s += SectionClassAbbrev(letter);
  }
  return s;
}

void TBaseStlBeam::RedoBearings() {
  TMemberBearings* b = Bearings();
  if (b == nullptr)
    return;
  const TBaseStlSection* sec = CurrentSection();
  // For a CHS section, bearing types 2 and 3 are changed to 1 at either end. This must come before
  // Redo, so that the bearings are worked out with the replaced type.
  if (sec != nullptr && sec->IsCHS())
    for (int end = 1; end <= 2; ++end) {
      const int t = b->BearingType(end);
      if (t == 2 || t == 3)
        b->SetBearingType(end, 1);
    }
  b->Redo();
  // The bearing output is appended to the member's own, so the member's lines must already be in
  // place, and a repeat call without clearing them would add the bearings twice. Nothing is added
  // when both ends have type 0.
  if (b->BearingType(1) != 0 || b->BearingType(2) != 0) {
    DispLines.insert(DispLines.end(), b->DispLines().begin(), b->DispLines().end());
    PrintLines.insert(PrintLines.end(), b->PrintLines().begin(), b->PrintLines().end());
  }
}

void TBaseStlBeam::ClearBearingDesign() {
  if (TMemberBearings* b = Bearings())
    b->ClearDesign();
}

TStrings TBaseStlBeam::ViewerLines() {
  const int beamNo = Loads != nullptr ? Loads->OwnerId() : OwnerId;
  return MemberViewerLines(*this, beamNo, Data->ShowDetails ? PrintLines : DispLines, Data->FlagIf);
}

std::string TBaseStlBeam::ViewerHint() {
  std::string previous;
  if (MemberFails())
    previous = FailMsg(0);
  else if (MemberFlagged())
    previous = FlagMsg(Data->FlagIf);
  // A bearing failure is added below the member's own failure or flag message, not put in its
  // place.
  if (const std::string bearings = BearingFailMsg(Bearings()); !bearings.empty())
    previous += (previous.empty() ? "" : "\r") + bearings;
  std::string hint;
  if (Loads != nullptr)
    hint = Loads->Location() + "\rSpan: " + FloatStrMin1Dec(Loads->Span()) + "m";
  hint += Designed() ? "\rUse " + StripTextCodes(ExtSectName()) : "\rNot designed";
  if (!previous.empty())
    hint += "\r" + previous;
  return hint + "|" + PrjMgrLine();
}

void TBaseStlBeam::Disp(bool BTF) {
  // Without loads or a positive total of span and right-hand cantilever there is nothing to
  // calculate, so the selection is skipped and a message takes the place of the output.
  if (Loads == nullptr || Loads->Span() + Loads->RHCantLen() <= 0) {
    EditMessage();
  } else if (CurrentSection() == nullptr || Id() != LastWinId || IsNew || Edited()) {
    // The selection always leaves the item with its output, also when no section could be made
    // current (then the output says so), so it runs once.
    AutoSelect();
  }
  if (ItemWindowHooks.Show)
    ItemWindowHooks.Show(*this, BTF);
  // Set last, because the test above needs the previously shown item. Showing the same unedited
  // item again, with its section present and IsNew false, then skips the selection.
  LastWinId = Id();
}
