// Fuzz entry point for the INI files: the input is a settings file, read as the program reads its
// own at start (every group of settings, through the file as both the program and the user file),
// walked through every section and key, and written back. Dialogs answer as a user pressing the
// default button would.
#include "foundation/Config.h"
#include "foundation/FileFunc.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Set up once for the whole run, in a home of its own so that nothing reaches the user's files.
struct Program {
  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  std::string file;

  Program() {
    file = (sandbox.home() / "input.ini").string();
    ConfigHooks = TConfigHooks{};
    ConfigHooks.RegisterFileTypes = [](const std::string&, const std::string&) {};
    MasterIniName = file;
    UserIniName = file;
    ClearFolderCache();
    InitConfig();
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the run may end at any input.
  static Program& program = *new Program;
  {
    std::ofstream out(program.file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ResetSettingsToStart(1920, 1080);
  ConfigShared = TConfigShared{};
  RecentFiles.clear();
  try {
    TQRAIniFile ini(program.file);
    for (const std::string& section : ini.ReadSections()) {
      (void)ini.ReadSectionValues(section);
      for (const std::string& key : ini.ReadSection(section)) {
        (void)ini.ReadInteger(section, key, 0);
        (void)ini.ReadBool(section, key, false);
      }
    }
  } catch (const EIniFileError&) {
    // A file that cannot be read is reported by the program; nothing more to walk here.
  }
  ConfigRead();
  ConfigSave();
  program.dialogs.messages.clear();
  program.dialogs.tasks.clear();
  program.dialogs.flashes.clear();
  return 0;
}
