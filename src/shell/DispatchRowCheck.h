// The check that the dispatcher's table has one row for each request number, with what the build
// needs to name the number and both rows when it has two.
#pragma once

#include <cstddef>
#include <span>

// The places (counted from 1) of the first row whose number an earlier row already has and of
// that earlier row; both 0 when every number has one row.
struct TTwoDispatchRows {
  std::size_t First = 0;
  std::size_t Second = 0;
};
constexpr TTwoDispatchRows FirstNumberWithTwoRows(std::span<const unsigned> Numbers) {
  for (std::size_t i = 0; i < Numbers.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (Numbers[j] == Numbers[i])
        return {j + 1, i + 1};
  return {};
}
