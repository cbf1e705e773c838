// The stored fields of a beam and of its loads as the program reads a project: the demonstration
// project with one line changed or added, opened through the loader, designed and saved back.
#include "beam/BeamLoadList.h"
#include "beam/KVBeam.h"
#include "support/StoredFieldWalk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using namespace storedwalk;

bool BeamDesigned(int Item) {
  auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(Item - 1));
  return b != nullptr && b->Loads().LengthsValid();
}

const std::vector<TKind>& BeamKinds() {
  static const std::vector<TKind> kinds = {
      // Beam 1: a simply supported 5 m loads-only beam.
      {1,
       2,
       BeamStoredFields,
       "lv [recalculate]",
       {{"lj", {All}},
        {"L:", {{"3.9"}}},
        {"lg", {{""}}},
        // Print options design nothing.
        {"lp", {{"-5"}, true}},
        // Nor does the unique id: none of the texts is one.
        {"l#", {{}, true}},
        {"l/", {All}}},
       "Beam 1 error",
       BeamDesigned},
      // Beam 2: the varying load "Sloping wall", 0 to 3 kN/m from 0 to 4 m on a 4 m span with a
      // 1.5 m cantilever.
      {2,
       1,
       BeamLoadStoredFields,
       "lg [options]=",
       {{"de", {All}},
        {"w1", {{"-5", "3.9", "0x10"}}},
        {"x1", {{"-5", "3.9", "0x10"}}},
        {"w2", {{"-5", "3.9", "0x10"}}},
        {"x2", {{"-5", "3.9", "0x10"}}}},
       "Beam 2 error",
       BeamDesigned,
       "ld4",
       "4 (Sloping wall)"},
  };
  return kinds;
}

class BeamFields : public StoredFieldProject {};

// Every key of the beam's table and of its loads' with every text: told once naming beam (and
// load) and field, not designed, and saved back byte for byte, or read without a word.
TEST_F(BeamFields, EveryStoredFieldIsReadWholeToldOnceAndSavedAsRead) {
  for (const TKind& kind : BeamKinds())
    WalkStoredFields(kind);
}

} // namespace
