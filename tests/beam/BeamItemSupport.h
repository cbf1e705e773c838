// Shared set-up of the beam item tests: the real main-window dispatcher over a fake host, a fresh
// project, the beam kinds registered, and beams made as the item list makes them.
#pragma once

#include "BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"
#include "shell/DispatchTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace beamtest {

class BeamItemTest : public ::testing::Test {
protected:
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  kvtest::ScriptedDialogs dialogs;
  TMainMsgHandler* previous = nullptr;

  void SetUp() override {
    previous = SetMainWindow(&dispatcher);
    ProjectItems().ZapItems();
    ClearCmdLines();
    PrjInfo.Reset();
    ResetUniqueIds();
    ProjectLoading = false;
    RegisterBeamKinds();
    DispatchPostedMessages();
  }
  void TearDown() override {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(previous);
    PrjInfo.Reset();
  }

  // A beam of the kind, its span, and loads, as the edit dialog would commit them.
  TBeam* AddBeam(TItemTypes kind, float span, const std::vector<TBeamLoadRec>& loads,
                 const std::string& location = "Test beam") {
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
    b->SetLocation(location);
    b->Loads().SetSpan(span);
    for (const auto& r : loads)
      b->Loads().AddLoad(r);
    b->IsNew = false;
    b->SetEdited(true);
    return b;
  }
};

} // namespace beamtest
