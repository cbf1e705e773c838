// Small text pieces shared by the timber member's calculation lines. The number rules of the
// design calculations themselves live in design/DesignNumbers.h and design/BaseSteelSec.h.
#pragma once

#include "beam/SingleText.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"

#include <string>

namespace timlines {

// Fixed-point in the screen format with n decimals, not grouped.
inline std::string Fx(double x, int n) {
  return FloatStrFixed(DecimalOfSingle(x), n, false);
}

// A member's width or depth in a formula, as it was sized: 97.5 stays 97.5, so that the formula
// gives the result printed beside it (a width rounded to 98 would not).
inline std::string SizeText(double x) {
  return FloatStrTrim(DecimalOfSingle(x), 1, false);
}

// Fixed-point with the decimals DecimalsForMagnitude gives.
inline std::string G(float x) {
  return FloatStrFixed(DecimalOfSingle(x), DecimalsForMagnitude(x), false);
}

// The two characters that keep the next n lines on one printed page.
inline std::string Keep(int n) {
  return std::string(1, '\x1F') + static_cast<char>(n);
}

// The end of a deflection check line: the limit the deflection was held to, then the verdict
// ("  <= 0.003L OK", "  > 14mm FAIL"). A limit written with L shows as written, in the screen's
// number form; any other shows its value in mm.
inline std::string DeflectionVerdict(bool Passes, const std::string& LimitXP, float Limit) {
  const std::string limitText = LimitXP.find('L') != std::string::npos
                                    ? StoredTextOnScreen(LimitXP)
                                    : FloatStrTrim(Limit, 2, false) + "mm";
  return std::string("  ") + (Passes ? "<= " : "> ") + limitText + PassFailMark(Passes);
}

} // namespace timlines
