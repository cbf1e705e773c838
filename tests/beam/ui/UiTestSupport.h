// Helpers of the beam editor's Qt tests: a whole project loaded as the program loads one, and the
// driver for modal dialogs.
#pragma once

#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/DispatchTestSupport.h"
#include "support/QtWhenShown.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <memory>

namespace beamui {

// The demonstration project (dead and live loads): items 3 (steel), 4 (timber), 5 (flitch).
class DemoProject {
public:
  DemoProject() {
    SetMainWindow(&dispatcher);
    ResetSettingsToStart(1920, 1080);
    std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(sections);
    InstallCore();
    loaded = ProjectItems().LoadProjectFile(kvtest::DemoProjectPath());
  }
  ~DemoProject() {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(nullptr);
    FreeSteelSections();
  }
  DemoProject(const DemoProject&) = delete;
  DemoProject& operator=(const DemoProject&) = delete;

  kvtest::ScriptedDialogs dialogs;
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  bool loaded = false;
};

using kvtest::WhenShown;

} // namespace beamui
