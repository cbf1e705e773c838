// The core start-up: the brand record, the item kinds and members, the steel section, timber
// grade and bearing services, the default design data and the default steel grade hook.
#include "core/InstallCore.h"

#include "beam/ChartOptions.h"
#include "columns/DataSteelCol.h"
#include "columns/KVStanch.h"
#include "columns/KVTimberPost.h"
#include "design/BeamDesignMembers.h"
#include "design/BeamSteelData.h"
#include "design/Bearings.h"
#include "design/DataBearings.h"
#include "design/DataTimberBeam.h"
#include "design/KVTimberGradeData.h"
#include "design/MemberBearings.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "projects/Brand.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "shell/ShellItems.h"

#include <pugixml.hpp>

namespace {

// The bearings of a design member, over the bearing design of both ends.
class TBearingsAdapter : public TMemberBearings {
public:
  // The design data lives inside the adapter by value, so it is built and destroyed with the
  // adapter.
  TBearingsAdapter(TBeamType Type, int ItemNo) : fBearings(Type, ItemNo) {}

  // Hands out the address of the member itself: the pointer is valid only while this adapter
  // lives, and the caller must not delete it.
  TBearings* Native() override { return &fBearings; }
  void SetId(int Id) override { fBearings.SetId(Id); }
  int BearingType(int End) const override { return fBearings.Data.BTyp[End]; }
  // Stores the type as a single byte, so a value outside 0 to 255 wraps (256 becomes 0). Nothing
  // is redesigned here; Redo is a separate call.
  void SetBearingType(int End, int Typ) override {
    fBearings.Data.BTyp[End] = static_cast<std::uint8_t>(Typ);
  }
  void Redo() override { fBearings.Redo(); }
  void ClearDesign() override { fBearings.ClearDesign(); }
  const TStrings& DispLines() const override { return fBearings.DispLines; }
  const TStrings& PrintLines() const override { return fBearings.PrintLines; }
  std::string SummaryLine(int End) const override { return fBearings.Data.SummaryLine[End]; }
  bool Fails(int End) const override { return fBearings.EndFails(End); }
  // Returns a copy of the end's lines, whereas DispLines and PrintLines return references into the
  // bearing design.
  TStrings Details(int End) const override { return fBearings.Data.Details[End]; }
  std::string AddLoadXP(int End, bool Dead) const override {
    return Dead ? fBearings.Data.AddLoadDeadXP[End] : fBearings.Data.AddLoadLiveXP[End];
  }
  void SetAddLoadXP(int End, bool Dead, const std::string& XP) override {
    (Dead ? fBearings.Data.AddLoadDeadXP[End] : fBearings.Data.AddLoadLiveXP[End]) = XP;
  }
  float MasonryStress(int End) const override { return fBearings.Data.MasonryStress[End]; }
  int BearLen(int End) const override { return fBearings.Data.BearLen[End]; }
  int BearWid(int End) const override { return fBearings.Data.BearWid[End]; }
  float ReqdThk(int End) const override { return fBearings.Data.ReqdThk[End]; }
  int BearHt(int End) const override { return fBearings.Data.BearHt[End]; }
  void AddSaveLines(bool DeadLive, TStrings& Lines) const override {
    AddBearingSaveLines(fBearings.Data, DeadLive, Lines);
  }
  bool ProcessLine(std::string& Line, bool DeadLive, int ItemId) override {
    return ProcessBearingLine(fBearings.Data, Line, DeadLive, ItemId);
  }
  std::string ReadFault() const override { return fBearings.Data.ReadFault(); }
  void XMLSaveToNode(pugi::xml_node& Node) const override { fBearings.XMLSaveToNode(Node); }
  float TimberStress(int End) const override { return fBearings.Data.TimStressAct[End]; }
  float LoadFactor() const override { return fBearings.Data.Factor; }
  void SetLoadFactor(float Factor) override { fBearings.Data.Factor = Factor; }

private:
  TBearings fBearings;
};

// Appends the list names of the sections whose code is Letter, in the order asked for. List is not
// cleared first, so names already in it stay ahead of the new ones.
void ListChain(char Letter, TSectionListOrder Order, TStrings& List) {
  auto add = [&](const TBaseStlSection* s) {
    if (s->SecCode() == Letter) {
      List.push_back(s->CheckListName());
    }
  };
  if (Order == sloDataFile) {
    for (int i = 0; i < SteelSectionCount(); ++i) {
      add(SteelSectionAt(i));
    }
    return;
  }
  // Any order other than the data file's or the depth order falls to the table chain.
  const int chain = Order == sloDepth ? soDepth : soTable;
  // Each section holds one Next link per chain, so the same sections can be walked in either order
  // without sorting. An empty chain has a null head and adds nothing.
  for (const TBaseStlSection* s = SectionChainHead[chain]; s != nullptr; s = s->Next[chain]) {
    add(s);
  }
}

// The configuration has read (or been given) the default steel grade preference: new members
// start from it.
void DefaultSteelGradeRead() {
  // The grade is set before the reset, because the reset brings new members back to the settings'
  // defaults, the steel grade among them.
  DefaultStlGrade = ConfigShared.DefaultStlGradeS355 ? S355 : S275;
  ResetDefaultDesignData();
}

// Unlike DefaultSteelGradeRead, this writes only the grade into the beam and column defaults, so
// their other settings stay as the last design left them.
void DefaultSteelGradeChanged() {
  DefaultStlGrade = ConfigShared.DefaultStlGradeS355 ? S355 : S275;
  DefaultBeamSteelData().StlGrade = DefaultStlGrade;
  DefaultColumnData().SetStlGrade(DefaultStlGrade);
}

} // namespace

void InstallCoreServices() {
  // Each call makes a new adapter, owned by the caller through the returned pointer.
  SetMemberBearingsFactory([](TBeamType Type, int ItemNo) -> std::unique_ptr<TMemberBearings> {
    return std::make_unique<TBearingsAdapter>(Type, ItemNo);
  });

  TSteelSectionServices steel;
  steel.ListNames = ListChain;
  steel.TableText = [](char Letter, int Order) { return SectionTableText(Letter, Order); };
  // An index outside 0 to count - 1 gives null, so callers must test the result before using it.
  steel.SectionAt = [](int Index) {
    return Index >= 0 && Index < SteelSectionCount() ? SteelSectionAt(Index) : nullptr;
  };
  // The values are passed by position, so their order here must follow the order TSectionFacts
  // takes them in.
  steel.Facts = [](const TBaseStlSection& s) {
    return TSectionFacts{s.IdxNo(), s.Depth, s.Width, s.IsCFHollow(), s.IsASB()};
  };
  SetSteelSectionServices(std::move(steel));

  TTimberGradeServices timber;
  timber.ListTo = [](TStrings& List) { TimberGrades().ListTo(List); };
  SetTimberGradeServices(std::move(timber));
}

// Covers steel beams and columns only; the timber beam, bearing and post defaults are left alone.
void ResetDefaultDesignData() {
  ResetDefaultBeamSteelData();
  ResetDefaultColumnData();
}

// The old post, steel beam and column data are freed before the resets, so that nothing from the
// project open before carries over. ResetDefaultDesignData runs last to put the settings' defaults
// on top of the fresh data.
void StartDefaultDesignData() {
  FreeDefaultTimPostData();
  FreeDefaultBeamSteelData();
  FreeDefaultColumnData();
  ResetDefaultBeamTimberData();
  ResetDefaultBearingData();
  ResetDefaultDesignData();
}

void InstallCore() {
  Brand = BuildBrand();
  InitChartOptions();
  RegisterBeamDesignMembers();
  RegisterColumnKind();
  // Timber posts and studs: kind 7, starting from the default post settings.
  RegisterTimberPostKind();
  // OLE pages: kind 20, documents embedded in or linked to the project.
  RegisterOlePages();
  InstallCoreServices();
  StartDefaultDesignData();
  // The same function serves the start above and later project reads, so both begin from equal
  // defaults.
  SetProjectReadDefaults(StartDefaultDesignData);
  ConfigHooks.DefaultSteelGradeRead = DefaultSteelGradeRead;
  ConfigHooks.DefaultSteelGradeChanged = DefaultSteelGradeChanged;
  // Called once directly, because the hooks just set act only on later events: a preference
  // already held in ConfigShared would otherwise not reach the defaults.
  DefaultSteelGradeRead();
}
