// Fixture of the steel beam design tests: the full default section file loaded once, a load list,
// a steel member sharing it, a scripted dialog service and a main window double that answers the
// member's reaction requests from the load list.
#pragma once

#include "beam/BeamLoadList.h"
#include "beam/BeamTestSupport.h"
#include "design/BeamSteelData.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectEnv.h"
#include "support/IsNear.h"
#include "support/Lines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stltest {

using kvtest::Holds;
using kvtest::Joined;

// A load record: type letter, duration, value, start, end and second value.
inline TBeamLoadRec Load(char typ, TLoadDur dur, std::string w1, std::string from = "",
                         std::string thru = "", std::string w2 = "") {
  return beamtest::Rec(typ, dur, std::move(w1), std::move(from), std::move(thru), std::move(w2));
}

// Answers the reaction requests from the load list, or from fixed values when a test sets them.
class ReactionWindow : public TMainMsgHandler {
public:
  TBeamLoadList* list = nullptr;
  std::optional<float> r1, r2;
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t, std::intptr_t) override {
    if (Msg == WM_GETR1TOTAL)
      return FloatResult(r1 ? *r1 : list->R1UnfAllLoads());
    if (Msg == WM_GETR2TOTAL)
      return FloatResult(r2 ? *r2 : list->R2UnfAllLoads());
    return 0;
  }
};

inline std::string DefaultDataFile() {
  return kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
}

class SteelBeamTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    FreeSteelSections();
    std::string file = DefaultDataFile();
    LoadSteelDataFile(file);
  }
  static void TearDownTestSuite() { FreeSteelSections(); }

  void SetUp() override {
    ASSERT_GT(SteelSectionCount(), 800);
    Prepare();
  }
  // The set-up of every test, whatever section file the suite loaded.
  void Prepare() {
    ResetSettingsToStart(1920, 1080);
    PrjInfo.Reset();
    DefaultStlGrade = S355;
    FreeDefaultBeamSteelData();
    previous = SetMainWindow(&window);
  }
  void TearDown() override {
    SetMainWindow(previous);
    SetStlBeamClock({});
    FreeDefaultBeamSteelData();
    PrjInfo.Reset();
  }

  // A member of beam 1 over a load list of that span and those loads.
  TStlBeam& Beam(float span, const std::vector<TBeamLoadRec>& loads, bool autoOW = false) {
    list = std::make_unique<TBeamLoadList>();
    list->SetDeadLive(PrjInfo.DeadLive());
    list->SetOwnerId(1);
    list->SetSpan(span);
    list->SetAutoOW(autoOW);
    for (const auto& r : loads)
      list->AddLoad(r);
    list->RedoAll();
    window.list = list.get();
    beam = std::make_unique<TStlBeam>(whStlBeam, 1, 121, woStlBeam);
    beam->Loads = list.get();
    return *beam;
  }

  // Checks the named section (the member's settings otherwise as they stand).
  void CheckSection(const std::string& name, TStlGrade grade, int secs = 1) {
    const int idx = SteelSectionIndex(name);
    ASSERT_GE(idx, 0) << name;
    beam->Data->SetStlSecIdx(idx);
    beam->Data->SSort = soCheck;
    beam->Data->StlGrade = grade;
    beam->Data->SetNoOfSecs(secs);
    beam->AutoSelect();
  }

  kvtest::ScriptedDialogs dialogs;
  ReactionWindow window;
  TMainMsgHandler* previous = nullptr;
  std::unique_ptr<TBeamLoadList> list;
  std::unique_ptr<TStlBeam> beam;
};

} // namespace stltest
