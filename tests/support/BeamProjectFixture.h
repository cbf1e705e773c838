// The whole-project fixture of tests that give one line of a beam's block (or of another item's)
// a text and read the project back through the loader: the project text with the line changed,
// a project file of the test process, and the beam, its sheet and its design members' sheets.
#pragma once

#include "beam/KVBeam.h"
#include "foundation/Codepage.h"
#include "projects/ItemCalc.h"
#include "support/WholeProjectFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace beamproject {

inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The project text Stored with one line of item Item given as Line (UTF-8): it replaces the line
// of the same key (the text before the first blank or "=") in the item's block, or, where the item
// writes no such line, is added to the block before its load notes (a beam's member reads every
// line of the block).
inline std::string WithLine(const std::string& Stored, int Item, const std::string& Line) {
  const std::string key = Utf8ToWin1252(Line.substr(0, Line.find_first_of(" =") + 1));
  const std::size_t item = Stored.find("\nItem " + std::to_string(Item) + "=");
  const std::size_t next = Stored.find("\nItem ", item + 1);
  const std::size_t at = Stored.find("\n" + key, item);
  if (at != std::string::npos && at < next) {
    const std::size_t end = Stored.find('\r', at + 1);
    return Stored.substr(0, at + 1) + Utf8ToWin1252(Line) + Stored.substr(end);
  }
  const std::size_t notes = Stored.find("\n{load notes}", item);
  return Stored.substr(0, notes + 1) + Utf8ToWin1252(Line) + "\r" + Stored.substr(notes);
}

// A file of this test process under the temporary folder.
inline std::string TempProject(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("kv-" + name + "-" + std::to_string(::getpid()) + ".kvw"))
      .string();
}

// The beam numbered item (from 1) of the open project; throws when that item is no beam.
inline TBeam& ProjectBeam(int item) {
  auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(item - 1));
  if (b == nullptr)
    throw std::runtime_error("no beam " + std::to_string(item));
  return *b;
}

class BeamProjectFixture : public WholeProjectFixture {
protected:
  static TBeam& Beam(int item) { return ProjectBeam(item); }
  // The calculation lines of an item or of a beam's design member, a line each.
  static std::string Sheet(TCalcItem& calc) {
    calc.Refresh(0);
    std::string all;
    for (const std::string& l : calc.PrintLines)
      all += l + "\n";
    return all;
  }
  static std::string Sheet(int item) {
    auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(item - 1));
    return calc == nullptr ? "no item" : Sheet(*calc);
  }
  // The lines the beam and its design members show.
  static std::string BeamSheet(int item) {
    TBeam& beam = Beam(item);
    std::string all = Sheet(beam);
    for (TBeamMember* m : {beam.StlMember(), beam.TimMember()})
      if (m != nullptr)
        for (const std::string& l : m->Item().PrintLines)
          all += l + "\n";
    return all;
  }
};

} // namespace beamproject
