/*
 * Runs the real program inside a benchmark and writes its test project. App() must come first,
 * since TRunningProgram builds widgets; its constructor pumps events until the window's timer is
 * attached, then makes sure steel sections are loaded. Settle and SaveNotedBeam work on the global
 * project and message queue, not on an instance.
 */
#include "BenchProgram.h"

#include "BenchNotes.h"
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "design/SteelSectionList.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"

#include <cstdlib>

namespace benchsupport {

QApplication& App() {
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "KorvantisBench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static auto* app = new QApplication(argc, argv);
  return *app;
}

TRunningProgram::TRunningProgram() {
  // The single-instance guard's socket lives in the temporary folder: keep it to this run.
  oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", dir.path().c_str(), 1);
  program = std::make_unique<TProgram>();
  dialogs = std::make_unique<kvtest::ScriptedDialogs>();
  // A project left by an earlier step is dropped unasked.
  QuerySaveChangesHook = [](const std::string&) { return mrNo; };
  program->Start("", {});
  while (!Window().TimerAttached())
    QApplication::processEvents();
  SetSettingInteger(cvAutoSave, 0);
  SetSettingFlag(cvExitPrompt, false);
  if (SteelSectionCount() == 0) {
    std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(sections);
  }
}

TRunningProgram::~TRunningProgram() {
  // Cleared first, so that closing finds nothing to save; windows go before the items they show.
  Window().SetModified(false);
  Window().CloseAllItemWindows();
  ProjectItems().ZapItems();
  dialogs.reset();
  program.reset();
  QuerySaveChangesHook = nullptr;
  if (oldTmp.empty())
    unsetenv("TMPDIR");
  else
    setenv("TMPDIR", oldTmp.c_str(), 1);
}

void Settle() {
  // Handling one message may post another, hence several rounds; the count is fixed, so longer
  // chains stay queued.
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    DispatchPostedMessages();
  }
  QApplication::processEvents();
}

void SaveNotedBeam(const std::filesystem::path& File, int Lines) {
  ProjectItems().ZapItems();
  auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(whStlBeam));
  b->SetLocation("Noted beam");
  b->Loads().SetSpan(4.5f);
  b->Loads().AddLoad(beamtest::UDL("6"));
  TStrings& notes = b->Loads().GetNotes();
  notes = BenchNoteLines(Lines);
  // For 24 lines BenchNoteLines returns 25, ending in two empty ones; the cut restores the count.
  // Lines must be at least 1 for back().
  notes.resize(static_cast<std::size_t>(Lines));
  notes.back() = "Last line";
  b->IsNew = false;
  b->SetEdited(true);
  ProjectItems().SaveFile(File);
  ProjectItems().ZapItems();
}

} // namespace benchsupport
