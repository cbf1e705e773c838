// Fuzz entry point for the steel section data file: the input is a section file, read as the
// program reads the one the user names in User Setup, and every section it makes is named, put in
// the section tables and looked up again; then the list is freed for the next input.
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Program {
  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  std::string file;

  Program() {
    file = (sandbox.home() / "input.dta").string();
    // No default file beside the program: a file without sections is refused, not replaced.
    SetSteelDataProgramFolder(sandbox.home().string());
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
  FreeSteelSections();
  std::string name = program.file;
  LoadSteelDataFile(name);
  for (int i = 0; i < SteelSectionCount(); ++i) {
    const TBaseStlSection& s = *SteelSectionAt(i);
    // A section read is one the design may use: its sizes and properties are numbers above 0.
    for (const float v : {s.Depth, s.Width, s.WebT, s.FlangeT, s.CSA, s.IMajor, s.IMinor,
                          s.RadMajor, s.RadMinor, s.ZMajor, s.SMajor})
      if (!(v > 0) || !std::isfinite(v))
        std::abort();
    // ... and each within the range its meaning allows: a depth between fillets inside the
    // depth, radii and the centroid distance never below 0, a designation weight of 1 or more.
    if (!(s.DBF >= 0 && s.DBF < s.Depth) || !(s.RootRad >= 0) || !(s.CentroidFmWeb >= 0) ||
        !(s.WebT < s.Width) || !(2 * s.FlangeT < s.Depth) || !(s.ZMajor <= s.SMajor) ||
        s.Depth > 10000 || s.Width > 10000 || s.NomWt.empty() || s.NomWt[0] == '-' ||
        s.NomWt == "0")
      std::abort();
    if (FindSteelSection(s.Name()) == nullptr)
      std::abort();
    (void)s.LongName();
    (void)s.CheckListName();
  }
  for (const char letter : SteelSecCodesFound)
    for (int order = 1; order <= 3; ++order)
      (void)SectionTableText(letter, order);
  FreeSteelSections();
  program.dialogs.messages.clear();
  program.dialogs.tasks.clear();
  program.dialogs.flashes.clear();
  return 0;
}
