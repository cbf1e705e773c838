// The one tolerance matcher of the test suite: compares a number with an expected value and, when
// it fails, says by how much and how that compares with the tolerance allowed.
#pragma once

#include <cmath>
#include <gmock/gmock.h>
#include <ostream>

namespace kvtest {

class IsNearMatcher {
public:
  using is_gtest_matcher = void;

  IsNearMatcher(double expected, double tolerance) : expected_(expected), tolerance_(tolerance) {}

  bool MatchAndExplain(double actual, std::ostream* why) const {
    const double difference = actual - expected_;
    const bool ok = std::isfinite(actual) ? std::fabs(difference) <= tolerance_
                                          : std::isnan(actual) && std::isnan(expected_);
    if (why != nullptr && !ok) {
      *why << "differs by " << difference << " (tolerance " << tolerance_ << ")";
    }
    return ok;
  }

  void DescribeTo(std::ostream* os) const {
    *os << "is within " << tolerance_ << " of " << expected_;
  }

  void DescribeNegationTo(std::ostream* os) const {
    *os << "is not within " << tolerance_ << " of " << expected_;
  }

private:
  double expected_;
  double tolerance_;
};

// Absolute tolerance: IsNear(12.5, 0.005).
inline IsNearMatcher IsNear(double expected, double tolerance) {
  return IsNearMatcher(expected, tolerance);
}

// Relative tolerance for "agrees to n significant figures" checks: IsNearRel(wl2over8, 5e-5).
inline IsNearMatcher IsNearRel(double expected, double relative) {
  return IsNearMatcher(expected, std::fabs(expected) * relative);
}

} // namespace kvtest
