#include "foundation/RangeFault.h"

#include "foundation/StrUtils.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

// The editors and the checks of project files name a value outside its range in these words; the
// users read them, so they are checked character for character.
TEST(RangeFault, AValueOutsideItsRangeIsNamedWithTheRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value, lo, hi;
    bool loOpen;
    const char* message; // "" when the value is inside
  };
  const std::vector<Case> cases = {
      {50, 0, 50, false, ""},
      {0, 0, 50, false, ""},
      {0, 0, 50, true, "Length 0.0 m is outside the range above 0.0 m to 50.0 m"},
      {50.25, 0, 50, false, "Length 50.25 m is outside the range 0.0 m to 50.0 m"},
      {nan, 0, 50, false, "Length not a number m is outside the range 0.0 m to 50.0 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(OutsideRange(c.value, c.lo, c.hi, c.loOpen), *c.message != '\0');
    EXPECT_EQ(RangeFaultText("Length", c.value, c.lo, c.hi, " m", c.loOpen), c.message);
  }
  // A value named as the caller read it, and numbers in the screen's form.
  EXPECT_EQ(OutsideRangeText("1e40", 0, 9999, " mm", false),
            "1e40 mm is outside the range 0.0 mm to 9999.0 mm");
  const char32_t decimal = DecimalSeparator();
  SetDecimalSeparator(U',');
  EXPECT_EQ(RangeFaultText("Length", 62.5, 0, 50, " m", false),
            "Length 62,5 m is outside the range 0,0 m to 50,0 m");
  SetDecimalSeparator(decimal);
}
