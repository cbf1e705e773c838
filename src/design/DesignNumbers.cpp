// Number texts of the design calculations.
#include "design/DesignNumbers.h"

#include "beam/SingleText.h"
#include "foundation/StrUtils.h"

#include <cmath>

std::string MagnitudeNumberText(double x) {
  return MagnitudeNumberText(x, std::fabs(x));
}

std::string MagnitudeNumberText(double x, double m) {
  return FloatStrFixed(DecimalOfSingle(x), MagnitudeDecimals(m), false);
}

int MagnitudeDecimals(double m) {
  // NaN fails each comparison below and would fall through to no decimals, so it is caught first.
  // The limits themselves belong to the next band: 0.5 takes 2 decimals, 25 takes 1 and 100 takes
  // none.
  if (std::isnan(m))
    return 3;
  return m < 0.5 ? 3 : m < 25 ? 2 : m < 100 ? 1 : 0;
}

std::string Graded4NumberText(double x) {
  if (x == 0)
    return FloatStrFixed(0.0, 3, false);
  const double a = std::fabs(x);
  // The band comes from the value before rounding, so 9.9996 keeps 3 decimals and prints as
  // 10.000.
  const int decimals = a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FloatStrFixed(DecimalOfSingle(x), decimals, true);
}

std::string WholeNumberText(double x) {
  return FloatStrFixed(DecimalOfSingle(x), 0, DecimalSeparator() == U'.');
}

std::string QANumberText(float x) {
  return FloatStrFixedDot(DecimalOfSingle(x), DecimalsForMagnitude(x), false);
}
