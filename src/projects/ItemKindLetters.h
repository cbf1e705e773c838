// The check of the item kinds' file letters, which the kind table is held to when the program is
// built.
#pragma once

#include <cstddef>
#include <span>

// The first kind (its ordinal; Letters is indexed by ordinal, 0 for a kind without a letter) whose
// file letter is not an upper-case letter A to Z or is an earlier kind's too; -1 when every
// letter is sound. An item line is read back by its letter in upper case, so a lower-case letter
// would never be read back and a shared one would be read back as the other kind.
constexpr int FirstUnsoundKindLetter(std::span<const char> Letters) {
  for (std::size_t k = 0; k < Letters.size(); ++k) {
    const char c = Letters[k];
    if (c == 0)
      continue;
    if (c < 'A' || c > 'Z')
      return static_cast<int>(k);
    for (std::size_t j = 0; j < k; ++j)
      if (Letters[j] == c)
        return static_cast<int>(k);
  }
  return -1;
}
