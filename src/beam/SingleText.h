// The decimal a single-precision result stands for, so that a printed number is rounded from the
// value the calculation meant and not from its binary image: 32.55 kept as a single is
// 32.5499992..., which one decimal would print as 32.5 beside the 32.6 of the same quantity worked
// in double on the same sheet.
#pragma once

#include <charconv>
#include <cmath>

// When x is exactly a single-precision value, the shortest decimal that reads back as that single
// (32.55 for 32.5499992...); any other value unchanged.
inline double DecimalOfSingle(double x) {
  const auto s = static_cast<float>(x);
  if (!std::isfinite(x) || static_cast<double>(s) != x)
    return x;
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, s);
  double d = x;
  std::from_chars(buf, written.ptr, d);
  return d;
}
