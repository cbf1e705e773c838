// The beam item's model, members, setters and queries, its recalculation and its windows.
#include "beam/KVBeam.h"

#include "beam/BeamWindows.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "projects/ProjectFile.h"
#include "shell/KVMessages.h"
#include "shell/ViewerContent.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

TBeamMemberMakers TheMakers;
TViewerHost* TheViewerHost = nullptr;

const TLoadDurs AllDurs{duDead, duLive, duTotal, duBF};

void PostModified() {
  PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
}

std::runtime_error Prefixed(const std::string& prefix, const std::exception& e) {
  return std::runtime_error(prefix + e.what());
}

} // namespace

TBeamWindowHooks BeamWindowHooks;

TBeamMemberMakers SetBeamMemberMakers(TBeamMemberMakers Makers) {
  std::swap(TheMakers, Makers);
  return Makers;
}
const TBeamMemberMakers& BeamMemberMakers() {
  return TheMakers;
}

TViewerHost* SetViewerHost(TViewerHost* Host) {
  std::swap(TheViewerHost, Host);
  return Host;
}
TViewerHost* ViewerHost() {
  return TheViewerHost;
}

void RegisterBeamKinds() {
  for (TItemTypes kind : {whLdOnlyBeam, whStlBeam, whTimBeam, whStlTimBeam})
    RegisterItemKind(kind, [](TItemTypes k, int id, int winNo) {
      return std::make_unique<TBeam>(k, id, winNo, woLoads);
    });
}

// ---- construction and members ---------------------------------------------------------------

TCustomBeam::TCustomBeam(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TCalcItem(Wht, xId, wn, wco) {
  BeamData().SetId(xId);
  IsNew = true;
  SetEdited(true);
  SetPrintLoadDiagram(PrjInfo.PrtLoadDiagram);
  SetPrintBMSFDiagram(PrjInfo.PrtBMSFDiagram);
  SetAutoOW(PrjInfo.NewBeamAutoOW);
  PrtPrjOps = DefPrint();
  AddOutputParagraph("Press [Alt+E] to enter loads");
}

TCustomBeam::~TCustomBeam() {
  fStl.reset();
  fTim.reset();
  DeleteAllWindows();
}

TBeamData& TCustomBeam::BeamData() {
  if (!fBeamData)
    fBeamData = std::make_unique<TBeamData>(fId);
  return *fBeamData;
}

TBeamMember* TCustomBeam::StlMember() {
  if (!fStl && KindHasSteel(fWhat) && TheMakers.Steel)
    fStl = TheMakers.Steel(fWhat, fId, fWinNo + 1, UniqueId(), GetBeamLoads());
  return fStl.get();
}

TShellSteelBeam* TCustomBeam::GetStlBeam() {
  return dynamic_cast<TShellSteelBeam*>(StlMember());
}

TShellTimberBeam* TCustomBeam::GetTimBeam() {
  return dynamic_cast<TShellTimberBeam*>(TimMember());
}

TBeamMember* TCustomBeam::TimMember() {
  if (!fTim && KindHasTimber(fWhat) && TheMakers.Timber)
    fTim = TheMakers.Timber(fWhat, fId, fWinNo + 3, UniqueId(), GetBeamLoads());
  return fTim.get();
}

int TCustomBeam::DefPrint() {
  switch (fWhat) {
  case whLdOnlyBeam:
    return 2;
  case whStlBeam:
    return 4;
  case whTimBeam:
    return 16;
  case whStlTimBeam:
    return 20;
  default:
    return 2;
  }
}

int TCustomBeam::ValidPrtOps() {
  switch (fWhat) {
  case whLdOnlyBeam:
    return 3;
  case whStlBeam:
    return 15;
  case whTimBeam:
    return 51;
  case whStlTimBeam:
    return 63;
  default:
    return 2;
  }
}

std::string TCustomBeam::GetCaption() {
  return TCalcItem::GetCaption() + ": BEAM LOADS";
}

// ---- setters ----------------------------------------------------------------------------------

void TCustomBeam::SetWhat(TItemTypes Value) {
  if (Value == fWhat)
    return;
  fWhat = Value;
  PostModified();
  PrtPrjOps = DefPrint();
  if (KindHasSteel(Value) && !fStl && StlMember())
    fStl->Item().SetWinRect(fWinRect);
  if (KindHasTimber(Value) && !fTim && TimMember())
    fTim->Item().SetWinRect(fWinRect);
  if (Value == whStlBeam && fStl)
    fStl->Item().SetWhat(whStlBeam);
  if (Value == whTimBeam && fTim)
    fTim->Item().SetWhat(whTimBeam);
  if (Value == whStlTimBeam) {
    if (fStl)
      fStl->Item().SetWhat(whStlTimBeam);
    if (fTim)
      fTim->Item().SetWhat(whStlTimBeam);
  }
  SwapWindows(Value);
}

bool TCustomBeam::WindowOpen(int WinNo) {
  return SendToMainWindow(WM_GETITEMWINDOW, 0, WinNo) != 0;
}

TRect TCustomBeam::WindowBounds(int WinNo) {
  const std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, WinNo);
  return (w != 0 && TheViewerHost) ? TheViewerHost->Bounds(w) : fWinRect;
}

void TCustomBeam::SwapWindows(TItemTypes NewKind) {
  // The window that showed the beam hands its place to the view of the new kind.
  auto handOver = [this](int winNo) {
    if (WindowOpen(winNo)) {
      fWinRect = WindowBounds(winNo);
      Disp(true);
      PostToMainWindow(WM_CLOSEITEMWINDOW, 0, winNo);
      return true;
    }
    return false;
  };
  if (NewKind >= whStlBeam && NewKind <= whRCBeam)
    handOver(fWinNo);
  if (!KindHasSteel(NewKind)) {
    if (!handOver(fWinNo + 1))
      Disp(false);
    PostToMainWindow(WM_CLOSEITEMWINDOW, 0, fWinNo + 2);
  }
  if (!KindHasTimber(NewKind)) {
    handOver(fWinNo + 3);
    Disp(false);
    PostToMainWindow(WM_CLOSEITEMWINDOW, 0, fWinNo + 4);
  }
  if (NewKind != whRCBeam) {
    handOver(fWinNo + 10);
    Disp(false);
  }
  PostModified();
  Disp(false);
}

void TCustomBeam::SetDeadLive(bool MakeDL) {
  TCalcItem::SetDeadLive(MakeDL);
  Loads().SetDeadLive(MakeDL);
  if (fStl)
    fStl->Item().SetDeadLive(MakeDL);
  if (fTim)
    fTim->Item().SetDeadLive(MakeDL);
  SetEdited(true);
}

void TCustomBeam::SetEdited(bool Value) {
  if (Value) {
    Loads().MarkAllChanged();
    if (fStl && KindHasSteel(fWhat))
      fStl->Item().SetEdited(true);
    if (fTim && KindHasTimber(fWhat))
      fTim->Item().SetEdited(true);
  }
  TCalcItem::SetEdited(Value);
}

void TCustomBeam::SetId(int Value) {
  TCalcItem::SetId(Value);
  BeamData().Loads->SetOwnerId(Value);
  if (fStl)
    fStl->Item().SetId(Value);
  if (fTim)
    fTim->Item().SetId(Value);
}

void TCustomBeam::SetWinNo(int Value) {
  TCalcItem::SetWinNo(Value);
  if (fStl)
    fStl->Item().SetWinNo(Value + 1);
  if (fTim)
    fTim->Item().SetWinNo(Value + 3);
}

void TCustomBeam::SetWinRect(const TRect& Value) {
  if (fStl)
    fStl->Item().SetWinRect(Value);
  if (fTim)
    fTim->Item().SetWinRect(Value);
  TCalcItem::SetWinRect(Value);
}

// ---- queries ----------------------------------------------------------------------------------

float TCustomBeam::GetSpan() {
  return Loads().Span();
}
void TCustomBeam::SetSpan(float Span) {
  if (Span != Loads().Span()) {
    Loads().SetSpan(Span);
    SetEdited(true);
    PostModified();
  }
}
float TCustomBeam::GetLHCantLen() {
  return Loads().LHCantLen();
}
float TCustomBeam::GetRHCantLen() {
  return Loads().RHCantLen();
}
int TCustomBeam::GetLoadCount() {
  return Loads().Count();
}
std::string TCustomBeam::GetLocation() {
  return Loads().Location();
}
void TCustomBeam::SetLocation(const std::string& Location) {
  if (Location != Loads().Location()) {
    Loads().SetLocation(Location);
    PostModified();
  }
}
bool TCustomBeam::GetPrintLoadDiagram() {
  return Loads().PrintLoadDiagram();
}
void TCustomBeam::SetPrintLoadDiagram(bool Value) {
  if (Value != Loads().PrintLoadDiagram()) {
    Loads().SetPrintLoadDiagram(Value);
    PostModified();
  }
}
bool TCustomBeam::GetPrintBMSFDiagram() {
  return Loads().PrintBMSFDiagram();
}
void TCustomBeam::SetPrintBMSFDiagram(bool Value) {
  if (Value != Loads().PrintBMSFDiagram()) {
    Loads().SetPrintBMSFDiagram(Value);
    PostModified();
  }
}
bool TCustomBeam::GetAutoOW() {
  return Loads().AutoOW();
}
void TCustomBeam::SetAutoOW(bool Value) {
  if (Value != Loads().AutoOW()) {
    Loads().SetAutoOW(Value);
    PostModified();
  }
}

float TCustomBeam::GivenReaction(float (TBeamLoadList::*Of)()) {
  // A beam that is not calculated gives no reaction to the items it carries onto: a reaction
  // worked out without its faulty loads would design them for less than they carry.
  TBeamLoadList& L = Loads();
  return L.LengthsValid() ? (L.*Of)() : std::numeric_limits<float>::quiet_NaN();
}
float TCustomBeam::R1UnfAllLoads() {
  return GivenReaction(&TBeamLoadList::R1UnfAllLoads);
}
float TCustomBeam::R1UnfAllDeadLoads() {
  return GivenReaction(&TBeamLoadList::R1UnfAllDeadLoads);
}
// The live reaction another item takes is the live part of this beam's design reaction: live load
// on the far cantilever, which may be absent, does not relieve the member below.
float TCustomBeam::R1DesignLiveLoads() {
  return GivenReaction(&TBeamLoadList::R1DesignLiveLoads);
}
float TCustomBeam::R2UnfAllLoads() {
  return GivenReaction(&TBeamLoadList::R2UnfAllLoads);
}
float TCustomBeam::R2UnfAllDeadLoads() {
  return GivenReaction(&TBeamLoadList::R2UnfAllDeadLoads);
}
float TCustomBeam::R2DesignLiveLoads() {
  return GivenReaction(&TBeamLoadList::R2DesignLiveLoads);
}
float TCustomBeam::R1FactMin() {
  return GivenReaction(&TBeamLoadList::R1FactMin);
}
float TCustomBeam::R2FactMin() {
  return GivenReaction(&TBeamLoadList::R2FactMin);
}
void TCustomBeam::FillReacts(int ReactNo, TDurValueArray& TDV) {
  Loads().FillReacts(ReactNo, TDV);
}
float TCustomBeam::BMat(TLiveOn LL, TLoadDurs LdDurs, TEquation Equation, float x) {
  return Loads().BMat(x, LL, LdDurs, Equation);
}

float TCustomBeam::GoverningBMat(float x) {
  const float S = Loads().SpanBMatWhere(eqNoFactor, x);
  const float H = Loads().HoggingSpanBMat(x, AllDurs, Loads().SpanMaxBM().Eq);
  if (std::isnan(S))
    return S;
  return std::fabs(H) >= std::fabs(S) ? H : S;
}

float TCustomBeam::SFatUnf(float x) {
  return Loads().SFat(x, loAll, eqNoFactor);
}
float TCustomBeam::ChartBMat(float x) {
  return Loads().ChartBMat(x);
}
float TCustomBeam::ChartSFat(float x) {
  return Loads().ChartSFat(x);
}
int TCustomBeam::GetPLCount() {
  return Loads().PLCount();
}
float TCustomBeam::PLPosition(int n) {
  if (n < 1 || n > Loads().PLCount())
    return 0;
  return Loads().GetLoadFrom(Loads().FirstPL() + n - 1);
}
float TCustomBeam::PLpercent() {
  return Loads().PLpercent();
}
std::string TCustomBeam::StlFailMsg() {
  return fStl ? fStl->Item().FailMsg(0) : std::string();
}
TStrings* TCustomBeam::GetNotes() {
  return Loads().GetNotes().empty() ? nullptr : &Loads().GetNotes();
}
int TCustomBeam::NoteLines() {
  return static_cast<int>(Loads().GetNotes().size());
}
void TCustomBeam::ClearNotes() {
  BeamData().DeleteNotes();
  // The members keep their notes in their settings: emptied through GetNotes.
  for (TBeamMember* m :
       {KindHasSteel(fWhat) ? StlMember() : nullptr, KindHasTimber(fWhat) ? TimMember() : nullptr})
    if (m)
      if (TStrings* n = m->Item().GetNotes())
        n->clear();
}
TStlGrade TCustomBeam::GetStlGrade() {
  return fStl ? fStl->Item().GetStlGrade() : S275;
}
std::string TCustomBeam::GetStlSecName() {
  if (!KindHasSteel(fWhat) || !fStl || fStl->SectionIndex() < 0)
    return {};
  return fStl->Item().GetStlSecName();
}

bool TCustomBeam::SetVal(int Key, bool Value) {
  if (Key == 1001 && Value && StlMember()) {
    fStl->SetCheckGivenSection();
    SetEdited(true);
  }
  return true;
}
bool TCustomBeam::SetVal(int Key, const std::string& Value) {
  if (Key == 1002) {
    SetStlSection(Value);
    SetEdited(true);
  }
  return true;
}
bool TCustomBeam::SetVal(int Key, int Value) {
  if (Key == 1003 && StlMember()) {
    fStl->SetNoOfSecs(Value);
    SetEdited(true);
  }
  return true;
}
void TCustomBeam::SetStlSection(const std::string& Name) {
  if (StlMember()) {
    fStl->SetStlSection(Name, fId);
    if (fStl->Item().Edited())
      SetEdited(true);
  }
}

// ---- TBeam: copies ----------------------------------------------------------------------------

TBeam::TBeam(TItemTypes Wht, int xId, int wn, TWinOps wco) : TCustomBeam(Wht, xId, wn, wco) {
  ClearNotes();
}

std::unique_ptr<TBaseItem> TBeam::CreateCopy() {
  try {
    if (KindHasSteel(fWhat) && StlMember())
      fStl->MakeDefault();
    if (KindHasTimber(fWhat) && TimMember())
      fTim->MakeDefault();
    auto copy = std::make_unique<TBeam>(fWhat, 0, 0, woLoads);
    copy->SetLinks();
    copy->BeamData().Assign(BeamData());
    // What the file held and the beam refused goes with the copy, as read, to be saved back and
    // keep the copy undesigned as it keeps the beam: the defaults hold no refused text.
    copy->fStored = fStored;
    copy->fUnreadPrintOps = fUnreadPrintOps;
    if (KindHasSteel(fWhat) && fStl && copy->StlMember()) {
      copy->fStl->CopyDefaults();
      copy->fStl->AssignSettings(*fStl);
      copy->fStl->AssignBearings(*fStl);
      if (TStrings* n = fStl->Item().GetNotes())
        if (TStrings* cn = copy->fStl->Item().GetNotes())
          *cn = *n;
    }
    if (KindHasTimber(fWhat) && fTim && copy->TimMember()) {
      copy->fTim->CopyDefaults();
      copy->fTim->AssignSettings(*fTim);
      copy->fTim->AssignBearings(*fTim);
      if (TStrings* n = fTim->Item().GetNotes())
        if (TStrings* cn = copy->fTim->Item().GetNotes())
          *cn = *n;
    }
    return copy;
  } catch (const std::exception& e) {
    ShowTaskWarning("Beam " + std::to_string(fId) + " error",
                    std::string("TBeam.CreateCopy error: ") + e.what());
    throw;
  }
}

void TBeam::CopyFrom(TBaseItem& p) {
  TCustomBeam::CopyFrom(p);
  auto* src = dynamic_cast<TBeam*>(&p);
  if (!src)
    return;
  fStored = src->fStored;
  fUnreadPrintOps = src->fUnreadPrintOps;
  if (KindHasSteel(src->What()) && src->StlMember() && StlMember())
    fStl->AssignSettings(*src->fStl);
  if (KindHasTimber(src->What()) && src->TimMember() && TimMember())
    fTim->AssignSettings(*src->fTim);
}

// ---- recalculation ----------------------------------------------------------------------------

void TBeam::RedoAll() {
  // Showing the timber member asks the main window for this beam's project-manager line, which
  // runs RedoAll again while the beam is still marked edited: the run already going finishes the
  // work, a nested one would recurse until the stack is gone.
  static std::set<const TBeam*> running;
  if (!running.insert(this).second)
    return;
  struct TDone {
    const TBeam* Beam;
    ~TDone() { running.erase(Beam); }
  } done{this};
  const std::string title = "Beam " + std::to_string(fId) + " error";
  auto stage = [&](const char* text, auto&& body, const std::string& stageTitle) {
    try {
      body();
    } catch (const std::exception& e) {
      ShowItemFault(stageTitle, text + std::string(e.what()));
      throw Prefixed(text, e);
    }
  };
  TBeamLoadList& L = Loads();
  stage(
      "Loads RedoAll error: ",
      [&] {
        if (L.AutoOW() && fWhat != whLdOnlyBeam)
          L.OWLoad(true);
        L.RedoAll();
        // A design setting that cannot be evaluated keeps the whole beam uncalculated, as a
        // faulty load does: the list carries the fault to every design that asks it.
        const TSettingsFault settings = SettingsFault();
        L.SetSettingsFault(settings.Text);
        fSettingsFaultTold = settings.ToldWhenRead;
        L.SetSpanAsRead(fStored.SavedFor("L:", L.Span(), ""));
      },
      title);
  stage(
      "RedoAll span calculation error: ", [&] { WriteLoadLines(); }, title);
  stage(
      "RedoAll output assembly error : ", [&] { WriteResultLines(); }, title);
  stage(
      "Beam RedoAll diagram setup error : ",
      [&] {
        if (L.Count() > 0 && L.LengthsValid())
          BuildChartData(L, Chart);
      },
      title);
  stage(
      "Beam RedoAll note processing error : ", [&] { MergeNotes(); }, "Error");
  stage(
      "Beam RedoAll steel calculation error : ",
      [&] {
        if (fStl) {
          TCalcItem& s = fStl->Item();
          if (s.Edited())
            s.Refresh(0);
          if (L.AutoOW() && L.SetOWkgm(s.OWkgm()))
            s.Refresh(0);
        }
      },
      title);
  stage(
      "RedoAll timber calculation error : ",
      [&] {
        if (fTim) {
          TCalcItem& t = fTim->Item();
          t.SetEdited(true);
          t.Refresh(0);
          if (L.AutoOW())
            L.SetOWkgm(t.OWkgm());
        }
      },
      title);
  // Only a recalculation that ran every stage makes the output current.
  TCalcItem::SetEdited(false);
}

void TBeam::WriteLoadLines() {
  TBeamLoadList& L = Loads();
  DispLines.clear();
  PrintLines.clear();
  if (L.Count() == 0) {
    AddOutputLine("NO LOAD ENTERED");
  } else if (!L.LengthsValid()) {
    // Nothing is calculated for such a member: no table, no results, no design.
    if (L.LengthsFaultOf().Of == TCustomBeamLoadList::TLengthsFault::TOf::Span) {
      AddOutputLine("NO VALID SPAN ENTERED");
      AddOutputParagraph("<e>" + L.LengthsFault() +
                         ": enter a span from 0 to 100 m. (0 for a "
                         "cantilever) to calculate this beam");
    } else {
      AddOutputLine("INVALID DATA ENTERED");
      AddOutputParagraph("<e>" + L.LengthsFault() + ": correct it to calculate this beam");
    }
  } else {
    const std::string T = BeamHeaderLines();
    LoadsAndReactionsLines(T);
  }
}

void TBeam::WriteResultLines() {
  TBeamLoadList& L = Loads();
  if (L.Count() == 0 || !L.LengthsValid())
    return;
  if (L.IsBeam() && !L.IsCantBeam())
    SpanResultLines();
  else if (L.IsBeam())
    SpanCantResultLines();
  else if (L.IsCantOnly() && L.Count() > 0)
    CantileverResultLines();
}

void TBeam::MergeNotes() {
  TBeamLoadList& L = Loads();
  if (!L.GetNotes().empty()) {
    MergeTaggedNotes(L.GetNotes(), &PrintLines, 0, true);
    MergeTaggedNotes(L.GetNotes(), &DispLines, 0, true);
  }
}

TBeam::TSettingsFault TBeam::SettingsFault() {
  // The beam's loads were read under the project's load entry: while that could not be read from
  // the file, a dead and a live part may have been taken as two totals, so nothing is calculated.
  if (std::string fault = ProjectSettingsDesignFault(); !fault.empty())
    return {fault, true};
  TBeamLoadList& L = Loads();
  // A field of the beam or a text of a load refused when read: the beam is not designed with
  // what it held instead.
  ForgetStaleRefusals();
  if (std::string fault = fStored.Fault(); !fault.empty())
    return {fault, true};
  if (std::string fault = L.UnreadTextsFault(); !fault.empty())
    return {fault, true};
  for (auto [member, has] :
       {std::pair{fStl.get(), KindHasSteel(fWhat)}, std::pair{fTim.get(), KindHasTimber(fWhat)}}) {
    if (!has || member == nullptr)
      continue;
    if (std::string fault = member->SettingsFault(L); !fault.empty())
      return {fault};
    // A bearing's additional load: a reference ("#2R1D", "?" when refused) is read elsewhere.
    const char* names[] = {"R1 additional dead load", "R1 additional live load",
                           "R2 additional dead load", "R2 additional live load"};
    const std::vector<std::string> xps = member->BearingLoadXPs();
    for (std::size_t i = 0; i < xps.size() && i < 4; ++i) {
      const std::string& xp = xps[i];
      const std::string t = TrimStr(xp);
      // A reaction brought forward that cannot be found is missing data, not 0 kN at the bearing.
      std::string fault;
      float value = 0;
      if (t.starts_with('?'))
        fault = "is a reaction of another item that cannot be found";
      else if (t.starts_with('#'))
        fault = LinkedReactionFault(t, Id(), value);
      else
        fault = ExprFault(xp);
      if (!fault.empty())
        return {std::string("Bearing ") + names[i] + " \"" + xp + "\": " + fault};
    }
  }
  return {};
}

void TBeam::Design() {
  RedoAll();
  if (KindHasSteel(fWhat) && fStl)
    fStl->AutoSelect();
  if (KindHasTimber(fWhat) && fTim)
    fTim->AutoSelect();
  Refresh(0);
}

void TBeam::LoadsChanged() {
  Design();
  PostModified();
  if (BeamWindowHooks.NoteLoadsChanged) {
    BeamWindowHooks.NoteLoadsChanged(fWinNo + 6);
    BeamWindowHooks.NoteLoadsChanged(fWinNo + 7);
  }
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
}

void TBeam::DesignIfEdited() {
  if (fEdited)
    Design();
}

void TBeam::RefreshMemberWindow(TBeamMember& m, int WinNo) {
  const std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, WinNo);
  if (w == 0 || !TheViewerHost)
    return;
  TStrings lines = DispLines;
  const TStrings& more = m.ShowDetails() ? m.Item().PrintLines : m.Item().DispLines;
  lines.insert(lines.end(), more.begin(), more.end());
  TheViewerHost->SetLines(w, lines);
  TheViewerHost->SetCaption(w, m.Item().GetCaption());
}

void TBeam::Refresh(int) {
  Loads().MarkAllChanged();
  Loads().ResetFields();
  RedoAll();
  switch (fWhat) {
  case whLdOnlyBeam:
    if (const std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo);
        w != 0 && TheViewerHost) {
      TheViewerHost->SetLines(w, DispLines);
      TheViewerHost->SetCaption(w, GetCaption());
    }
    break;
  case whStlBeam:
    if (fStl) {
      fStl->Item().SetEdited(true);
      fStl->AutoSelect();
      RefreshMemberWindow(*fStl, fWinNo + 1);
    }
    break;
  case whTimBeam:
    if (fTim) {
      fTim->Item().SetEdited(true);
      fTim->AutoSelect();
      RefreshMemberWindow(*fTim, fWinNo + 3);
    }
    break;
  case whStlTimBeam: {
    const auto active = SendToMainWindow(WM_GETACTIVEWINNO, 0, 0);
    for (auto [m, wn] : {std::pair{fStl.get(), fWinNo + 1}, std::pair{fTim.get(), fWinNo + 3}})
      if (m) {
        m->Item().SetEdited(true);
        m->AutoSelect();
        RefreshMemberWindow(*m, wn);
      }
    if (active == fWinNo + 1 && fStl)
      fStl->Item().Disp(true);
    else if (active == fWinNo + 3 && fTim)
      fTim->Item().Disp(true);
    break;
  }
  default:
    break;
  }
}

bool TBeam::RenumberItems(int NewId, const TItemNumbers& NewNumbers) {
  // Designed before: nothing of the beam or of a member waits for a recalculation, and nothing
  // kept the beam or a member from being designed (the reasons they give name items and fields by
  // number).
  bool designed = !fEdited && Loads().LengthsValid();
  for (auto [member, has] :
       {std::pair{fStl.get(), KindHasSteel(fWhat)}, std::pair{fTim.get(), KindHasTimber(fWhat)}})
    if (has && (member == nullptr || member->Item().Edited() || !member->Designed()))
      designed = false;
  const bool a = TCalcItem::RenumberItems(NewId, NewNumbers);
  // The design members take the beam's number themselves, so that a number the table moves on
  // again is never moved twice.
  bool c = false;
  if (fStl && KindHasSteel(fWhat))
    c = fStl->Item().RenumberItems(fId, NewNumbers) || c;
  if (fTim && KindHasTimber(fWhat))
    c = fTim->Item().RenumberItems(fId, NewNumbers) || c;
  if (a) {
    BeamData().SetId(NewId);
    if (fStl && KindHasSteel(fWhat)) {
      fStl->Item().SetId(NewId);
      fStl->SetBearingsId(NewId);
    }
    if (fTim && KindHasTimber(fWhat))
      fTim->SetBearingsId(NewId);
  }
  const bool b = Loads().Renumber(fId, NewNumbers);
  const bool result = a || b || c;
  // A reference of a bearing's additional load is read by the member's design, which is then
  // done again; the loads' references name the same items under their new numbers.
  if (result)
    fOnlyRenumbered = designed && !c;
  // The beam's own window takes its new caption when the list has brought it up to date; the
  // design windows show the number too.
  if (result) {
    if (fStl && KindHasSteel(fWhat))
      fStl->Item().UpdateCaption();
    if (fTim && KindHasTimber(fWhat))
      fTim->Item().UpdateCaption();
  }
  return result;
}

void TBeam::RefreshRenumbered() {
  if (std::exchange(fOnlyRenumbered, false) && KeptThroughRenumbering())
    return;
  SetEdited(true);
  Refresh(1844);
}

bool TBeam::KeptThroughRenumbering() {
  // The loads carry what they carried and the members keep the sections chosen for them. The
  // beam's number is not on its pages (captions and project lines ask for it when shown), so a
  // beam whose loads name no other item keeps its pages as they are. A load that brings a
  // reaction forward is evaluated again, so that one whose item now follows the beam is told and
  // the beam designed in full; else its value is that of the same item under a new number, the
  // beam's results stand, and its pages are written again from them.
  try {
    TBeamLoadList& L = Loads();
    bool reread = false;
    for (int i = 0; i < L.Count(); ++i) {
      TCustomBeamLoad& load = *L.GetLoad(i);
      const TBeamLoadRec& d = load.Data();
      if (d.Ld1XP.find('#') == std::string::npos && d.Ld2XP.find('#') == std::string::npos)
        continue;
      load.SetEdited(true);
      if (!load.Fault().empty())
        return false;
      reread = true;
    }
    if (!reread)
      return true;
    L.FillLoadDefTexts();
    if (!L.LengthsValid())
      return false;
    WriteLoadLines();
    WriteResultLines();
    MergeNotes();
  } catch (const std::exception&) {
    // What the shortcut could not write, the full design writes and reports.
    return false;
  }
  if (fWhat == whLdOnlyBeam) {
    if (const std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo);
        w != 0 && TheViewerHost) {
      TheViewerHost->SetLines(w, DispLines);
      TheViewerHost->SetCaption(w, GetCaption());
    }
    return true;
  }
  if (KindHasSteel(fWhat) && fStl)
    RefreshMemberWindow(*fStl, fWinNo + 1);
  if (KindHasTimber(fWhat) && fTim)
    RefreshMemberWindow(*fTim, fWinNo + 3);
  return true;
}

bool TBeam::UsesId(int xId) {
  bool result = xId == fId || Loads().UsesId(xId);
  for (TBeamMember* m : {fStl.get(), fTim.get()})
    if (m)
      for (const std::string& xp : m->BearingLoadXPs())
        result = result || RefersToItem(xp, xId);
  if (result) {
    SetEdited(true);
    Loads().MarkAllChanged();
  }
  return result;
}

void TBeam::RetagWin(int NewTag) {
  const int oldTag = fWinNo;
  TCalcItem::RetagWin(NewTag);
  // The diagram windows follow the beam, so that they keep refreshing under its new number.
  if (BeamWindowHooks.RetagDiagram && std::abs(NewTag) != oldTag)
    for (int offset : {6, 7})
      BeamWindowHooks.RetagDiagram(oldTag + offset, NewTag + offset, fId);
  if (fStl)
    fStl->Item().RetagWin(NewTag + 1);
  if (fTim)
    fTim->Item().RetagWin(NewTag + 3);
}

void TBeam::SetLinks() {
  TCalcItem::SetLinks();
  Loads().SetOwnerId(fId);
  if (KindHasSteel(fWhat) && StlMember()) {
    fStl->SetSettingsId(fId);
    fStl->Item().SetId(fId);
    fStl->Item().SetEdited(true);
  }
  if (KindHasTimber(fWhat) && TimMember()) {
    fTim->SetSettingsId(fId);
    fTim->Item().SetId(fId);
    fTim->Item().SetEdited(true);
  }
}

// ---- windows ----------------------------------------------------------------------------------

void TBeam::Disp(bool BTF) {
  if (ItemsRenumbering || ProjectLoading)
    return;
  const bool isNew = IsNew;
  if (fEdited)
    LoadsChanged();
  if (fWhat >= whStlBeam && fWhat <= whRCBeam && WindowOpen(fWinNo)) {
    fWinRect = WindowBounds(fWinNo);
    PostToMainWindow(WM_CLOSEITEMWINDOW, 0, fWinNo);
  }
  if (fWhat == whStlBeam && fStl) {
    fStl->Item().Disp(true);
    return;
  }
  if (fWhat == whTimBeam && fTim) {
    fTim->Item().Disp(true);
    return;
  }
  if (fWhat == whStlTimBeam && (fStl || fTim)) {
    if (fTim && SendToMainWindow(WM_GETACTIVEWINNO, 0, 0) == fWinNo + 3)
      fTim->Item().Disp(true);
    else if (fStl)
      fStl->Item().Disp(true);
    return;
  }
  if (!TheViewerHost) {
    // Without output windows of our own, the windows layer shows the display lines.
    if (ItemWindowHooks.Show)
      ItemWindowHooks.Show(*this, BTF);
    return;
  }
  std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo);
  if (w == 0) {
    TheViewerHost->SetViewerRect(fWinRect);
    w = TheViewerHost->CreateViewer(*this, "&Loads");
    TheViewerHost->AddMenuLine(w, MenuSeparator());
    TheViewerHost->AddMenuLine(w, {"&Edit ...", "Alt+E", 15, WM_EDITACTIVEITEM});
    TheViewerHost->AddMenuLine(w, {"&Print ...", "Alt+P", 17, WM_PRINTACTIVE});
    TheViewerHost->AddMenuLine(w, MenuSeparator());
    TheViewerHost->AddMenuLine(w, {"Loading diagram", "", -1, WM_SHOWLOADDIAG});
    TheViewerHost->AddMenuLine(w, {"BM && SF diagram", "Alt+G", 14, WM_SHOWBMSFDIAG});
    TheViewerHost->AddPopupLine(w, PopupSeparator());
    TheViewerHost->AddPopupLine(w, {"&Edit", WM_EDITACTIVEITEM, 15});
    TheViewerHost->AddPopupLine(w, PopupSeparator());
    TheViewerHost->AddPopupLine(w, {"Loading diagram", WM_SHOWLOADDIAG, 13});
    TheViewerHost->AddPopupLine(w, {"BM && SF diagram", WM_SHOWBMSFDIAG, -1});
    if (KindHasSteel(fWhat)) {
      TheViewerHost->AddMenuLine(w, {"Show steel", "Alt+S", -1, WM_SHOWSTEEL});
      TheViewerHost->AddPopupLine(w, {"Show steel", WM_SHOWSTEEL, -1});
    }
    if (KindHasTimber(fWhat)) {
      TheViewerHost->AddMenuLine(w, {"Show timber", "Alt+T", -1, WM_SHOWTIMBER});
      TheViewerHost->AddPopupLine(w, {"Show timber", WM_SHOWTIMBER, -1});
    }
    TheViewerHost->Setup(w, fWinNo, vcLoads, 21);
    TheViewerHost->ShowNormal(w);
    TheViewerHost->SetCaption(w, GetCaption());
    LastWinId = fId;
  }
  TheViewerHost->SetLines(w, DispLines);
  if (!TheViewerHost->IsMinimized(w))
    TheViewerHost->SetBounds(w, fWinRect);
  if (BTF) {
    if (TheViewerHost->IsMinimized(w))
      TheViewerHost->ShowNormal(w);
    TheViewerHost->BringToFront(w);
    if (isNew && SettingFlag(cvPrjMgrExpand))
      TheViewerHost->SetExpanded(w, true);
  }
}

void TBeam::Edit() {
  IsNew = false;
  if (fEdited)
    LoadsChanged();
  int page = 0;
  if (TheViewerHost) {
    const auto active = SendToMainWindow(WM_GETACTIVEWINNO, 0, 0);
    if (const std::intptr_t w = active ? SendToMainWindow(WM_GETITEMWINDOW, 0, active) : 0) {
      const int content = TheViewerHost->Content(w);
      page = content == vcBeamSplice ? 4 : content == vcWebHoles ? 3 : 0;
    }
  }
  if (BeamWindowHooks.EditBeamItem)
    BeamWindowHooks.EditBeamItem(fId, page);
}

void TBeam::StlDisp(TDispOps TDO) {
  if (fEdited) {
    LoadsChanged();
    if (fStl)
      fStl->Item().SetEdited(true);
  }
  if (!fStl)
    return;
  if (TDO == doSummary)
    fStl->SetShowDetails(false);
  else if (TDO == doDetails)
    fStl->SetShowDetails(true);
  else if (TDO == doOpp)
    fStl->SetShowDetails(!fStl->ShowDetails());
  fStl->Item().Disp(true);
}

void TBeam::TimDisp(TDispOps TDO) {
  if (fEdited) {
    LoadsChanged();
    if (fTim)
      fTim->Item().SetEdited(true);
  }
  if (!fTim)
    return;
  if (TDO == doSummary)
    fTim->SetShowDetails(false);
  else if (TDO == doDetails)
    fTim->SetShowDetails(true);
  else if (TDO == doOpp)
    fTim->SetShowDetails(!fTim->ShowDetails());
  fTim->Item().Disp(true);
}

namespace {

std::intptr_t CreateAnalysisViewer(TBaseItem& item) {
  TViewerHost& h = *TheViewerHost;
  h.SetViewerRect({20, 20, 20 + h.ClientWidth() * 3 / 4, 20 + h.MainHeight() - 150});
  const std::intptr_t w = h.CreateViewer(item, "&Analysis");
  h.AddMenuLine(w, MenuSeparator());
  h.AddMenuLine(w, {"&Print ...", "Alt+P", 17, WM_PRINTACTIVE});
  h.AddMenuLine(w, MenuSeparator());
  h.AddMenuLine(w, {"Show loads", "Alt+L", -1, WM_SHOWLOADS});
  h.AddMenuLine(w, {"Loading diagram", "", -1, WM_SHOWLOADDIAG});
  h.AddMenuLine(w, {"BM && SF diagram", "Alt+G", -1, WM_SHOWBMSFDIAG});
  h.AddPopupLine(w, PopupSeparator());
  h.AddPopupLine(w, {"Show loads", WM_SHOWLOADS, -1});
  h.AddPopupLine(w, PopupSeparator());
  h.AddPopupLine(w, {"Loading diagram", WM_SHOWLOADDIAG, 13});
  h.AddPopupLine(w, {"BM && SF diagram", WM_SHOWBMSFDIAG, 14});
  return w;
}

void AddShowLines(std::intptr_t w, bool steel, bool timber) {
  TViewerHost& h = *TheViewerHost;
  if (steel) {
    h.AddMenuLine(w, {"Show steel", "Alt+S", -1, WM_SHOWSTEEL});
    h.AddPopupLine(w, {"Show steel", WM_SHOWSTEEL, -1});
  }
  if (timber) {
    h.AddMenuLine(w, {"Show timber", "Alt+T", -1, WM_SHOWTIMBER});
    h.AddPopupLine(w, {"Show timber", WM_SHOWTIMBER, -1});
  }
}

} // namespace

void TBeam::ShowStlAnalysis() {
  try {
    const TStrings lines = StlAnalysisLines();
    if (!TheViewerHost)
      return;
    std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo + 2);
    if (w == 0) {
      w = CreateAnalysisViewer(*this);
      AddShowLines(w, KindHasSteel(fWhat), KindHasTimber(fWhat));
    }
    TViewerHost& h = *TheViewerHost;
    h.Setup(w, fWinNo + 2, vcStlAnalysis, 23);
    h.SetLines(w, lines);
    h.SetCaption(w, std::to_string(fId) + ": STEEL ANALYSIS");
    h.ShowNormal(w);
    h.Shrink(w);
    h.BringToFront(w);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Beam ShowStlAnalysis error: ") + e.what());
    throw Prefixed("Beam ShowStlAnalysis error: ", e);
  }
}

// The diagram windows take the numbers after the beam's analysis pages.
void TBeam::ShowDiagram(bool BMSF) {
  const auto& show = BMSF ? BeamWindowHooks.ShowBMSFDiagram : BeamWindowHooks.ShowLoadDiagram;
  if (show)
    show(fId, fWinNo + (BMSF ? 7 : 6));
}

void TBeam::ShowTimAnalysis() {
  if (!(GetSpan() > 0))
    return;
  const TStrings lines = TimAnalysisLines();
  if (!TheViewerHost)
    return;
  std::intptr_t w = SendToMainWindow(WM_GETITEMWINDOW, 0, fWinNo + 4);
  if (w == 0) {
    w = CreateAnalysisViewer(*this);
    AddShowLines(w, CanShowStl(), CanShowTim());
  }
  TViewerHost& h = *TheViewerHost;
  h.SetLines(w, lines);
  h.SetCaption(w, std::to_string(fId) + ": TIMBER ANALYSIS");
  h.Setup(w, fWinNo + 4, vcTimAnalysis, 25);
  h.ShowNormal(w);
  h.Shrink(w);
  h.BringToFront(w);
}
