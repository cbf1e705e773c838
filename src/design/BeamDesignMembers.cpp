// The steel member (TStlBeam) and the timber member (TFlitchBeam) of a beam, adapted to what the
// beam asks of its members and to what the main window asks of them.
#include "design/BeamDesignMembers.h"

#include "beam/BeamLoadList.h"
#include "beam/KVBeam.h"
#include "design/BaseSteelSec.h"
#include "design/Bearings.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "design/TimberBeamDesign.h"
#include "foundation/Dialogs.h"
#include "shell/ShellItems.h"

namespace {

// A copy's bearings are the original's bearing data itself: what the original is designed with
// (a load factor or a strength with more decimals than a file line holds, a text kept as read),
// so that the copy designs and saves as the original does. Bearings that are no bearing design
// (test doubles) are copied through their file lines.
void CopyBearings(TMemberBearings* src, TMemberBearings* dst, int itemId) {
  // With either side missing nothing is copied, and the target keeps the bearing data it had.
  if (!src || !dst)
    return;
  // The direct copy needs a native bearing design on both sides. If only one side has one, the
  // copy still goes through the file lines below.
  if (TBearings* from = src->Native())
    if (TBearings* to = dst->Native()) {
      // Only the bearing data is taken over. The target keeps its own id, output lines and pass
      // results, so it shows the copied data only after its next Redo.
      to->Assign(*from);
      return;
    }
  TStrings lines;
  // One flag serves both writing and reading. The lines must be read back in the same dead/live
  // form they were written in.
  const bool DL = PrjInfo.DeadLive();
  src->AddSaveLines(DL, lines);
  for (std::string& l : lines)
    if (!l.empty())
      dst->ProcessLine(l, DL, itemId);
}

// The member's settings fault, or else its bearings' read fault.
std::string FaultOf(std::string Settings, TMemberBearings* b) {
  // A settings fault hides a bearing fault: ReadFault is asked only when Settings is empty and
  // there are bearings. Without bearings the result is Settings as it stands, "" included.
  return !Settings.empty() || b == nullptr ? Settings : b->ReadFault();
}

// The order is fixed: end 1 with true, end 1 with false, then end 2 likewise. A member without
// bearings gives an empty list, not four empty texts, so check the size before indexing.
std::vector<std::string> LoadXPs(TMemberBearings* b) {
  if (!b)
    return {};
  return {b->AddLoadXP(1, true), b->AddLoadXP(1, false), b->AddLoadXP(2, true),
          b->AddLoadXP(2, false)};
}

// One object answers two interfaces, the beam's and the main window's, by forwarding to s. It
// keeps no state of its own, so a change made through one interface is seen through the other.
class TSteelMember : public TBeamMember, public TShellSteelBeam {
public:
  // The load list is stored as a plain pointer and is not owned here, so it must outlive the
  // member.
  TSteelMember(TItemTypes kind, int id, int winNo, int uniqueId, TBeamLoadList* loads)
      : s(kind, id, winNo, woStlBeam) {
    s.Init();
    s.SetUniqueId(uniqueId);
    s.OwnerId = id;
    s.Loads = loads;
  }
  TStlBeam s;

  TCalcItem& Item() override { return s; }
  void AutoSelect() override { s.AutoSelect(); }
  void MakeDefault() override { s.Data->MakeDefault(); }
  void CopyDefaults() override { s.Data->CopyDefaults(); }
  // A source of the other material fails the cast and leaves these settings as they are, without a
  // message. The settings id is not copied; SetSettingsId sets it.
  void AssignSettings(TBeamMember& Src) override {
    if (auto* o = dynamic_cast<TSteelMember*>(&Src))
      s.Data->Assign(*o->s.Data);
  }
  // The id is held twice, in the settings and as OwnerId. Both are set here so that they cannot
  // drift apart.
  void SetSettingsId(int Id) override {
    s.Data->SetId(Id);
    s.OwnerId = Id;
  }
  bool ShowDetails() override { return s.Data->ShowDetails; }
  void SetShowDetails(bool Value) override { s.Data->ShowDetails = Value; }
  // The id passed on is this member's own, not the source's, so lines read back are tied to the
  // item that receives them.
  void AssignBearings(TBeamMember& Src) override {
    if (auto* o = dynamic_cast<TSteelMember*>(&Src))
      CopyBearings(o->s.Bearings(), s.Bearings(), s.Id());
  }
  void SetBearingsId(int Id) override {
    if (TMemberBearings* b = s.Bearings())
      b->SetId(Id);
  }
  std::vector<std::string> BearingLoadXPs() override { return LoadXPs(s.Bearings()); }
  // The leading :: is needed: inside the class the plain name finds this method, which takes no
  // argument, and hides the free function.
  bool BearingsFail() override { return ::BearingsFail(s.Bearings()); }
  bool Designed() override { return s.Designed(); }
  // Span and cantilever lengths come from the list passed in, not from s.Loads, so the caller
  // decides which geometry the texts are tested against.
  std::string SettingsFault(const TBeamLoadList& L) override {
    return FaultOf(SteelSettingsFault(*s.Data, L.Span(), L.LHCantLen(), L.RHCantLen()),
                   s.Bearings());
  }
  std::string SectionName() override { return s.ExtSectName(); }
  bool HasSection() override { return s.CurrentSection() != nullptr; }
  void SetCheckGivenSection() override { s.Data->SSort = soCheck; }
  void SetNoOfSecs(int n) override { s.SetNoOfSecs(n); }
  int SectionIndex() override { return s.Data->StlSecIdx(); }
  // Chooses a section by name and keeps the grade in step with it. An unknown name only warns;
  // section, grade and edited state stay as they were.
  void SetStlSection(const std::string& Name, int ItemId) override {
    const int i = SteelSectionIndex(Name);
    if (i < 0) {
      ShowTaskWarning("Item " + std::to_string(ItemId), "Could not set steel section to " + Name);
      return;
    }
    // Naming the section already held changes nothing, so the member is not marked as edited and
    // its grade is left alone.
    if (i == s.Data->StlSecIdx())
      return;
    s.Data->SetStlSecIdx(i);
    const TBaseStlSection* sec = SteelSectionAt(i);
    // A cold-formed hollow section forces S355. For example, a member in S275 given such a section
    // is warned about and switched, while one already in S355 passes silently.
    if (sec && sec->IsCFHollow() && s.GetStlGrade() != S355) {
      ShowTaskWarning("Steel grade changed", "The steel grade has been changed to S355 "
                                             "(Dravenko only supports S355 cold-formed sections)");
      s.SetStlGrade(S355);
    }
    // Reached only after the section index has really changed.
    s.SetEdited(true);
  }

  // What the main window asks.
  TBeamSteelData* Data() override { return s.Data.get(); }
  // Null has two causes here: the member has no bearings, or its bearings are not a native design.
  TBearings* GetBearings() override {
    TMemberBearings* b = s.Bearings();
    return b ? b->Native() : nullptr;
  }
  TStlGrade GetStlGrade() override { return s.GetStlGrade(); }
  void SetStlGrade(TStlGrade Grade) override { s.SetStlGrade(Grade); }
  TRestraintConditions RestCond() override { return s.Data->RestCond; }
  TBaseStlSection* GetThisStl() override { return s.CurrentSection(); }
  int GetNoOfSecs() override { return s.NoOfSecs(); }
  // Sets the bare index, without the grade change or edited mark that SetStlSection adds.
  void SetStlSecIdx(int Index) override { s.Data->SetStlSecIdx(Index); }
  void SetSectionOrder(TStlOrder Order) override { s.Data->SSort = Order; }
  std::string ShortSectName() override { return s.ShortSectName(); }
  void SetMemberWinRect(const TRect& Rect) override { s.SetWinRect(Rect); }
};

// The timber counterpart of TSteelMember, forwarding both interfaces to t. The steel section
// calls, such as SetStlSection and SetNoOfSecs, are not overridden here.
class TTimberMember : public TBeamMember, public TShellTimberBeam {
public:
  TTimberMember(TItemTypes kind, int id, int winNo, int uniqueId, TBeamLoadList* loads)
      : t(kind, id, winNo, woTimBeam) {
    t.SetWhat(kind);
    t.SetUniqueId(uniqueId);
    t.Loads = loads;
  }
  TFlitchBeam t;

  TCalcItem& Item() override { return t; }
  void AutoSelect() override { t.AutoSelect(); }
  void MakeDefault() override { t.Data->MakeDefault(); }
  void CopyDefaults() override { t.Data->CopyDefaults(); }
  // Settings are taken only from another timber member; a steel source is ignored silently.
  void AssignSettings(TBeamMember& Src) override {
    if (auto* o = dynamic_cast<TTimberMember*>(&Src))
      t.Data->Assign(o->t.Data.get());
  }
  void SetSettingsId(int Id) override { t.Data->SetId(Id); }
  bool ShowDetails() override { return t.Data->ShowDetails; }
  void SetShowDetails(bool Value) override { t.Data->ShowDetails = Value; }
  void AssignBearings(TBeamMember& Src) override {
    if (auto* o = dynamic_cast<TTimberMember*>(&Src))
      CopyBearings(o->t.Bearings(), t.Bearings(), t.Id());
  }
  void SetBearingsId(int Id) override {
    if (TMemberBearings* b = t.Bearings())
      b->SetId(Id);
  }
  std::vector<std::string> BearingLoadXPs() override { return LoadXPs(t.Bearings()); }
  bool BearingsFail() override { return ::BearingsFail(t.Bearings()); }
  bool Designed() override { return t.Designed(); }
  std::string SettingsFault(const TBeamLoadList& L) override {
    return FaultOf(TimberSettingsFault(*t.Data, L.Span(), L.LHCantLen(), L.RHCantLen()),
                   t.Bearings());
  }
  std::string SectionName() override { return t.Name(); }
  // Timber has no section index to test, so a depth above zero counts as having a section.
  bool HasSection() override { return t.D > 0; }

  // What the main window asks.
  TBeamTimberData* Data() override { return t.Data.get(); }
  TBearings* Bearings() override {
    TMemberBearings* b = t.Bearings();
    return b ? b->Native() : nullptr;
  }
  int Grade() override { return t.GrIndex(); }
  float PComp() override { return t.PComp(); }
  std::string PCompLine() override { return t.PCompLine(); }
  std::string Name() override { return t.Name(); }
  float NetWidth() override { return t.NetWidth(); }
  float OAWidth() override { return t.OAWidth(); }
  float D() override { return t.D; }
  void SetMemberWinRect(const TRect& Rect) override { t.SetWinRect(Rect); }
};

} // namespace

void RegisterBeamDesignMembers() {
  RegisterBeamKinds();
  TBeamMemberMakers makers;
  // The maker captures nothing, so it can be kept for the whole run. Whoever calls it owns the
  // member returned, but the load list stays with its owner.
  makers.Steel = [](TItemTypes k, int id, int wn, int uid, TBeamLoadList* loads) {
    return std::make_unique<TSteelMember>(k, id, wn, uid, loads);
  };
  makers.Timber = [](TItemTypes k, int id, int wn, int uid, TBeamLoadList* loads) {
    return std::make_unique<TTimberMember>(k, id, wn, uid, loads);
  };
  // Handed over only when both makers are filled in.
  SetBeamMemberMakers(makers);
}
