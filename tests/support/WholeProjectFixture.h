// A whole project loaded as the program loads one: the core installed by its one start-up routine,
// the default steel sections, items asking each other through a main-window dispatcher, and
// dialogs answered by the scripted service.
#pragma once

#include "projects/ItemBase.h"
#include "projects/ItemCalc.h"
#include "support/CoreSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class WholeProjectFixture : public ::testing::Test {
protected:
  void SetUp() override {
    kvtest::StartSession(dispatcher);
    InstallCore();
  }
  void TearDown() override { kvtest::EndSession(); }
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

// What the tests of a loaded project ask of its items, as the program asks it.
namespace wholeproject {

// Every calculated item designed again, in the order of the project.
inline void RecalcAll() {
  for (int i = 0; i < ProjectItems().Count(); ++i)
    if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
      calc->Recalc(true);
}

// A reaction of an item ("#3R1D"), unfactored kN, as a load brought forward reads it.
inline float Reaction(const std::string& Ref) {
  std::string text = Ref;
  return LinkedReactionValue(text);
}

// The lines item number id (from 1) saves.
inline TStrings SavedLines(int id) {
  TStrings ts;
  ProjectItems().ItemAt(id - 1)->AddSaveLines(ts);
  return ts;
}

// The whole project as it would be saved, a line each.
inline std::string SavedProject() {
  TStrings lines;
  ProjectItems().AddSaveLines(lines);
  std::string all;
  for (const std::string& l : lines)
    all += l + "\n";
  return all;
}

} // namespace wholeproject
