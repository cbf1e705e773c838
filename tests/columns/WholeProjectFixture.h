// A whole project loaded as the program loads one: the core installed by its one start-up routine,
// the default steel sections, items asking each other through a main-window dispatcher, and
// dialogs answered by the scripted service.
#pragma once

#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "shell/DispatchTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class WholeProjectFixture : public ::testing::Test {
protected:
  void SetUp() override {
    SetMainWindow(&dispatcher);
    ResetSettingsToStart(1920, 1080);
    std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(sections);
    InstallCore();
  }
  void TearDown() override {
    ProjectItems().ZapItems();
    DispatchPostedMessages();
    SetMainWindow(nullptr);
    FreeSteelSections();
  }
  // Reads a project file through the check step and the line queue; false when it cannot be read.
  bool Load(const std::filesystem::path& file) { return ProjectItems().LoadProjectFile(file); }
  // Everything the user was told: messages, then tasks as "title | text | footer", a line each.
  std::string Said() const {
    std::string all;
    for (const auto& m : dialogs.messages)
      all += m.Msg + "\n";
    for (const auto& t : dialogs.tasks)
      all += t.Title + " | " + t.Text + " | " + t.Footer + "\n";
    return all;
  }
  // The texts of the tasks titled title, a line each.
  std::string TaskTexts(const std::string& title) const {
    std::string all;
    for (const auto& t : dialogs.tasks)
      if (t.Title == title)
        all += t.Text + "\n";
    return all;
  }

  kvtest::ScriptedDialogs dialogs;
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
};
