// The project the beam benchmarks open: N beams of the four kinds, with and without cantilevers,
// about one in six taking a reaction of the beam before it as a brought-forward load.
#pragma once

#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "projects/ItemManager.h"

#include <filesystem>
#include <string>

namespace benchsupport {

inline void SaveMixedBeams(const std::filesystem::path& file, int n) {
  ProjectItems().ZapItems();
  for (int i = 0; i < n; ++i) {
    const TItemTypes kind = static_cast<TItemTypes>(1 + i % 4);
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
    const float span = 3 + (i % 7) * 0.5f;
    b->SetLocation("Beam " + std::to_string(i + 1));
    b->Loads().SetSpan(span);
    b->Loads().AddLoad(beamtest::UDL(std::to_string(2 + i % 5)));
    b->Loads().AddLoad(beamtest::PL("8", std::to_string(span / 3)));
    if (i % 5 == 1)
      b->Loads().AddLoad(beamtest::RL("1.5", std::to_string(span), std::to_string(span + 1.2f)));
    if (i % 6 == 3)
      b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#" + std::to_string(i) + "R1", "1"));
    b->SetAutoOW(kind == whStlBeam);
    b->IsNew = false;
    b->SetEdited(true);
  }
  ProjectItems().SaveFile(file);
}

} // namespace benchsupport
