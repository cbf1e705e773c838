// Two-entry text tables indexed by a Boolean.
#include "foundation/PassFail.h"

namespace {
const std::string PassFailTexts[2] = {" <e>FAIL<->", " OK"};
const std::string BoolTexts[2] = {"N", "Y"};
} // namespace

const std::string& PassFailMark(bool Passes) {
  return PassFailTexts[Passes ? 1 : 0];
}

const std::string& BoolText(bool Value) {
  return BoolTexts[Value ? 1 : 0];
}
