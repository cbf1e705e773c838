// Messages that name a number outside a field's range: see RangeFault.h.
#include "foundation/RangeFault.h"

#include "foundation/StrUtils.h"

#include <cmath>

// The checks and their wording build on one another: RangeFaultText tests with OutsideRange and,
// only for a value outside, puts the field name before the sentence from OutsideRangeText.
std::string MessageNumber(double x) {
  return std::isnan(x) ? std::string("not a number") : FloatStrMin1Dec(x);
}

bool OutsideRange(double Value, double Lo, double Hi, bool LoOpen) {
  // Both tests are negated comparisons because NaN compares false with everything, so it counts as
  // outside; Value >= Lo turned into Value < Lo would lose that.
  const bool low = LoOpen ? !(Value > Lo) : !(Value >= Lo);
  return low || !(Value <= Hi);
}

std::string OutsideRangeText(const std::string& ValueText, double Lo, double Hi,
                             const std::string& Unit, bool LoOpen) {
  return ValueText + Unit + " is outside the range " + (LoOpen ? "above " : "") +
         MessageNumber(Lo) + Unit + " to " + MessageNumber(Hi) + Unit;
}

std::string RangeFaultText(const std::string& Field, double Value, double Lo, double Hi,
                           const std::string& Unit, bool LoOpen) {
  if (!OutsideRange(Value, Lo, Hi, LoOpen))
    return {};
  return Field + " " + OutsideRangeText(MessageNumber(Value), Lo, Hi, Unit, LoOpen);
}
