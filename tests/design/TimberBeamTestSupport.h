// Fixture of the timber beam design tests: the built-in grade list, default settings, a load
// list, a timber member sharing it, a scripted dialog service, a main window double that answers
// the member's requests, and bearings whose timber stress and load factor a test sets.
#pragma once

#include "beam/BeamLoadList.h"
#include "design/DataTimberBeam.h"
#include "design/KVTimberGradeData.h"
#include "design/MemberBearings.h"
#include "design/TimberBeamDesign.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemTypes.h"
#include "projects/ProjectEnv.h"
#include "support/IsNear.h"
#include "support/Lines.h"
#include "support/ScriptedDialogs.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace timtest {

using kvtest::Holds;
using kvtest::Joined;

inline TBeamLoadRec Load(char typ, TLoadDur dur, std::string w1, std::string from = "",
                         std::string thru = "") {
  TBeamLoadRec r;
  r.TypChr = typ;
  r.Dur = dur;
  r.Ld1XP = std::move(w1);
  r.FromXP = std::move(from);
  r.ThruXP = std::move(thru);
  return r;
}

// Bearings that record what the member asks and answer what the test set.
class FakeBearings : public TMemberBearings {
public:
  int id = 0;
  int redos = 0;
  float stress[3] = {0, 0, 0};
  float factor = 0;
  std::string xp[3][2];
  TStrings disp{"<bearing display>"}, print{"<bearing print>"};

  void SetId(int Id) override { id = Id; }
  int BearingType(int) const override { return 0; }
  void SetBearingType(int, int) override {}
  void Redo() override { ++redos; }
  const TStrings& DispLines() const override { return disp; }
  const TStrings& PrintLines() const override { return print; }
  std::string SummaryLine(int) const override { return {}; }
  TStrings Details(int) const override { return {}; }
  std::string AddLoadXP(int End, bool Dead) const override { return xp[End][Dead ? 0 : 1]; }
  void SetAddLoadXP(int End, bool Dead, const std::string& XP) override {
    xp[End][Dead ? 0 : 1] = XP;
  }
  float MasonryStress(int) const override { return 0; }
  int BearLen(int) const override { return 0; }
  int BearWid(int) const override { return 0; }
  float ReqdThk(int) const override { return 0; }
  int BearHt(int) const override { return 0; }
  void AddSaveLines(bool, TStrings& Lines) const override { Lines.emplace_back("tb1 [bearing]=x"); }
  bool ProcessLine(std::string& Line, bool, int) override {
    taken.push_back(Line);
    Line.clear();
    return true;
  }
  void XMLSaveToNode(pugi::xml_node&) const override {}
  float TimberStress(int End) const override { return stress[End]; }
  float LoadFactor() const override { return factor; }
  void SetLoadFactor(float f) override { factor = f; }
  std::vector<std::string> taken;
};

// The main window as the member sees it.
class TimberWindow : public TMainMsgHandler {
public:
  TBeamLoadList* list = nullptr;
  TFlitchBeam* member = nullptr;
  TItemTypes kind = whTimBeam;
  int itemChanged = 0;
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t, std::intptr_t) override {
    switch (Msg) {
    case WM_GETBEAMLOADS:
      return reinterpret_cast<std::intptr_t>(list);
    case WM_GETR1TOTAL:
      return FloatResult(list->R1UnfAllLoads());
    case WM_GETR2TOTAL:
      return FloatResult(list->R2UnfAllLoads());
    case WM_GETPCOMP:
      return FloatResult(member->PComp());
    case WM_GETITEMKIND:
      return kind;
    case WM_ITEMCHANGED:
      ++itemChanged;
      return 0;
    default:
      return 0;
    }
  }
};

class TimberBeamTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetSettingsToStart(1920, 1080);
    SetDecimalSeparator(U'.');
    PrjInfo.Reset();
    TimberGrades().Defaults();
    ResetDefaultBeamTimberData();
    previousFactory = SetMemberBearingsFactory([this](TBeamType, int) {
      auto b = std::make_unique<FakeBearings>();
      bearings = b.get();
      return b;
    });
    previous = SetMainWindow(&window);
  }
  void TearDown() override {
    beam.reset();
    SetMainWindow(previous);
    SetMemberBearingsFactory(previousFactory);
    ResetDefaultBeamTimberData();
    PrjInfo.Reset();
  }

  // A member of beam 1 over a load list with these loads; the settings start from the default.
  TFlitchBeam& Beam(float span, const std::vector<TBeamLoadRec>& loads) {
    list = std::make_unique<TBeamLoadList>();
    list->SetDeadLive(PrjInfo.DeadLive());
    list->SetOwnerId(1);
    list->SetSpan(span);
    for (const auto& r : loads)
      list->AddLoad(r);
    list->RedoAll();
    window.list = list.get();
    beam = std::make_unique<TFlitchBeam>(whTimBeam, 1, 4, woTimBeam);
    window.member = beam.get();
    return *beam;
  }

  static int Grade(const std::string& name) { return TimberGrades().ListPos(name); }

  // A C24 flitch beam of 2 No 47 x 225 with a 10 x 200 plate and M12 bolts 50 mm off the centre
  // line.
  static void FlitchSettings(TFlitchBeam& b) {
    b.Data->GradeNo = Grade("C24");
    b.Data->bXP = "2No 47";
    b.Data->dXP = "225";
    b.Data->Flitched = true;
    b.Data->fbXP = "10";
    b.Data->fdXP = "200";
    b.Data->fBoltDiam = 12;
    b.Data->fBoltOffset = 50;
  }

  kvtest::ScriptedDialogs dialogs;
  TimberWindow window;
  TMainMsgHandler* previous = nullptr;
  TMemberBearingsFactory previousFactory;
  FakeBearings* bearings = nullptr;
  std::unique_ptr<TBeamLoadList> list;
  std::unique_ptr<TFlitchBeam> beam;
};

} // namespace timtest
