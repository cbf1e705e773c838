// The core started without windows, as the tools (ProjectDump), the fuzz entry points, the
// benchmarks and the tests that load whole projects start it (and, for the tests that make the
// main window themselves, as the program starts it in a settings sandbox): the settings at their
// start values, the steel sections the program ships, the core installed by its one start-up
// routine (InstallCore), the items asking each other through a main-window dispatcher and the
// dialogs answered by a scripted service. Header only: the test support library does not link the
// core, and everything that includes this does.
#pragma once

#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"
#include "shell/DispatchTestSupport.h"
#include "shell/MainDispatch.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <string>

namespace kvtest {

// The steel section file the program ships, read as the steel section list.
inline void LoadDefaultSections() {
  std::string sections = TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(sections);
}

// What the core is installed over (InstallCore, which the caller calls next, in sight): Window
// takes the main window's messages, the settings start as on a first run with a 1920 x 1080 screen
// and the default steel section file is read.
inline void StartSession(TMainMsgDispatcher& Window) {
  SetMainWindow(&Window);
  ResetSettingsToStart(1920, 1080);
  LoadDefaultSections();
}

// The project's items go before the window they talk to, and the sections go.
inline void EndSession() {
  ProjectItems().ZapItems();
  DispatchPostedMessages();
  SetMainWindow(nullptr);
  FreeSteelSections();
}

// What the program takes from the user and the day, fixed so that what is written does not depend
// on either: the user's initials and the date and time of saving.
inline void FixUserAndClock() {
  ConfigShared.UserInitials = "KV";
  SetFixedProjectClock("1 Jan 2000", "120000", "12:00:00 p.m.");
}

// A session over its lifetime, the core installed: Dialogs (a ScriptedDialogs) is installed first
// and goes last.
template <class Dialogs = ScriptedDialogs> class CoreSession {
public:
  CoreSession() {
    StartSession(dispatcher);
    InstallCore();
  }
  ~CoreSession() { EndSession(); }
  CoreSession(const CoreSession&) = delete;
  CoreSession& operator=(const CoreSession&) = delete;

  Dialogs dialogs;
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
};

// The start of the tests that make the main window themselves, inside their settings sandbox
// (XdgSandbox): the INI files located there as the program locates them (first run: the
// defaults), the core installed and the default steel section file read.
inline void StartCoreInSandbox() {
  InitIniLocations();
  InstallCore();
  LoadDefaultSections();
}

// The end of such a test, once its main window has gone: the sections go, and the flags a closing
// or busy main window leaves set are cleared for the next test.
inline void EndCoreInSandbox() {
  FreeSteelSections();
  ShellClosing = false;
  ShellBusy = false;
  ProjectLoading = false;
}

} // namespace kvtest
