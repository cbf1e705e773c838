// Fuzz entry point for the timber grade file: the input is a grade file, read as the program reads
// the one the user names in User Setup (an older file is rewritten in the current form beside
// itself), and every grade it gives is written out as a line and asked for its E values.
#include "design/KVTimberGradeData.h"
#include "foundation/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/XdgSandbox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Program {
  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  std::filesystem::path folder;

  Program() { folder = sandbox.home() / "grades"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the run may end at any input.
  static Program& program = *new Program;
  // A fresh folder each time: the reader may set the file aside as a backup and write it anew.
  std::filesystem::remove_all(program.folder);
  std::filesystem::create_directories(program.folder);
  const std::string file = (program.folder / "input.dta").string();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ResetSettingsToStart(1920, 1080);
  FreeTimberGrades();
  std::string name = file;
  ReadTimberGrades(name);
  TTimberList& grades = TimberGrades();
  if (grades.Count() < 6)
    std::abort(); // the glulam grades are always there
  for (int i = 0; i < grades.Count(); ++i) {
    TTimGrade& g = grades.Items(i);
    // A grade read is one the design may use: every value within the range its meaning allows.
    for (const float stress : {g.pb, g.ps, g.Pcomp, g.Acomp})
      if (!(stress >= 0.1F && stress <= 100))
        std::abort();
    if (g.Emin < 1000 || g.Emean > 100000 || g.Emin > g.Emean)
      std::abort();
    if (!(g.K9fact[2] >= 1) || !(g.K9fact[3] >= g.K9fact[2]) || !(g.K9fact[4] >= g.K9fact[3]) ||
        static_cast<double>(g.Emin) * g.K9fact[4] > g.Emean + 0.5)
      std::abort();
    (void)g.SpecLine(); // fills a density the file left out
    for (const int density : {g.CharDensity(), g.MeanDensity()})
      if (density < 100 || density > 1500)
        std::abort();
    for (int members = 0; members <= 5; ++members)
      (void)grades.GetEvalue(i, members);
  }
  FreeTimberGrades();
  program.dialogs.messages.clear();
  program.dialogs.tasks.clear();
  program.dialogs.flashes.clear();
  return 0;
}
