// The readable XML export of a project of one beam whose notes run to n lines (each note line an
// attribute of one element): the export must cost the length of the note, not its square.
#include "beam/KVBeam.h"
#include "core/InstallCore.h"
#include "projects/ItemManager.h"
#include "projects/NativeXmlHX.h"
#include "support/ScriptedDialogs.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

void BM_ReadableExportOfALongNote(benchmark::State& state) {
  kvtest::ScriptedDialogs dialogs;
  InstallCore();
  ProjectItems().ZapItems();
  auto* beam = static_cast<TBeam*>(ProjectItems().CreateItem(whLdOnlyBeam));
  beam->SetLocation("Beam with a long note");
  beam->Loads().SetSpan(6);
  std::vector<std::string>& notes = beam->Loads().GetNotes();
  const auto lines = static_cast<std::size_t>(state.range(0));
  for (std::size_t i = 0; i < lines; ++i)
    notes.push_back("Output.Add('<e>Line " + std::to_string(i + 1) +
                    " of the note: M = w L2 / 8 = ' + FloatToStr(M));");
  beam->IsNew = false;
  std::size_t written = 0;
  for (auto _ : state) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "windows-1252";
    ProjectItems().XMLFillDoc(doc);
    written = ReadableXmlLines(doc).size();
    benchmark::DoNotOptimize(written);
  }
  if (written < lines)
    state.SkipWithError("the note's lines were not exported");
  state.SetComplexityN(state.range(0));
  ProjectItems().ZapItems();
}

} // namespace

BENCHMARK(BM_ReadableExportOfALongNote)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
