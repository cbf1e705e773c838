// The project the beam benchmarks open: N beams of the four kinds, with and without cantilevers,
// about one in six taking a reaction of the beam before it as a brought-forward load.
#pragma once

#include "support/MixedBeams.h"

#include <filesystem>

namespace benchsupport {

inline void SaveMixedBeams(const std::filesystem::path& file, int n) {
  kvtest::AddMixedBeams(
      {.Count = n, .SpanPeriod = 7, .BroughtForwardEvery = 6, .BroughtForwardAt = 3});
  ProjectItems().SaveFile(file);
}

} // namespace benchsupport
