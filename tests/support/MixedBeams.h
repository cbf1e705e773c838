// A project of N beams of the four kinds, with and without cantilevers, some taking a reaction of
// the beam before them as a brought-forward load: what the renumbering tests and the benchmarks of
// large projects open.
#pragma once

#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "projects/ItemManager.h"

#include <string>

namespace kvtest {

struct TMixedBeams {
  int Count = 12;
  // The spans run 3 m, 3.5 m, ... and start again after this many beams.
  int SpanPeriod = 5;
  // Beam i (from 0) with i % BroughtForwardEvery == BroughtForwardAt takes R1 of beam i (the one
  // before it, numbered from 1) as a point load at 1 m.
  int BroughtForwardEvery = 3;
  int BroughtForwardAt = 2;
};

// The project emptied and the beams added, each marked edited as the user leaves a beam; the
// beam numbered i + 1 is returned by ProjectItems().ItemAt(i).
inline void AddMixedBeams(const TMixedBeams& M) {
  ProjectItems().ZapItems();
  for (int i = 0; i < M.Count; ++i) {
    const TItemTypes kind = static_cast<TItemTypes>(1 + i % 4);
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
    const float span = 3 + static_cast<float>(i % M.SpanPeriod) * 0.5f;
    b->SetLocation("Beam " + std::to_string(i + 1));
    b->Loads().SetSpan(span);
    b->Loads().AddLoad(beamtest::UDL(std::to_string(2 + i % 5)));
    b->Loads().AddLoad(beamtest::PL("8", std::to_string(span / 3)));
    if (i % 5 == 1)
      b->Loads().AddLoad(beamtest::RL("1.5", std::to_string(span), std::to_string(span + 1.2f)));
    if (i % M.BroughtForwardEvery == M.BroughtForwardAt)
      b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#" + std::to_string(i) + "R1", "1"));
    b->SetAutoOW(kind == whStlBeam);
    b->IsNew = false;
    b->SetEdited(true);
  }
}

} // namespace kvtest
