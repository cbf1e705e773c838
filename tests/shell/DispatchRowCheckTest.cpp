// The build-time check that the dispatcher's table has one row for each request number: it finds
// the number's two rows, so that the build can name them.
#include "shell/DispatchRowCheck.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

TEST(DispatchRowCheck, ASecondRowForANumberIsFoundWithTheFirst) {
  struct Case {
    std::vector<unsigned> Numbers;
    std::size_t First, Second; // places counted from 1; 0 and 0: one row each
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{2055, 2056, 2057}, 0, 0},
      {{2055, 2056, 2055}, 1, 3},
      {{2100, 2230, 2231, 2230, 2100}, 2, 4}, // the first repeat in table order is named
      {{2300, 2300}, 1, 2},
  };
  for (const Case& c : cases) {
    const TTwoDispatchRows rows = FirstNumberWithTwoRows(c.Numbers);
    EXPECT_EQ(rows.First, c.First) << c.Numbers.size();
    EXPECT_EQ(rows.Second, c.Second) << c.Numbers.size();
  }
  // The check runs while the program is built.
  constexpr std::array<unsigned, 3> twice{2230, 2231, 2230};
  static_assert(FirstNumberWithTwoRows(twice).Second == 3);
}
