// The file letters of the item kinds: each an upper-case letter of its own kind, so that an item
// line is read back as the kind that wrote it.
#include "projects/ItemKindLetters.h"
#include "projects/ItemTypes.h"

#include <array>
#include <cctype>
#include <gtest/gtest.h>

namespace {

// The letters of the kind table, by ordinal.
std::array<char, ItemKindCount> TableLetters() {
  std::array<char, ItemKindCount> letters{};
  for (int k = 0; k < ItemKindCount; ++k)
    letters[static_cast<std::size_t>(k)] = ItemKindLetter(static_cast<TItemTypes>(k));
  return letters;
}

} // namespace

// Every kind with a letter is read back from it, in either case, as itself.
TEST(ItemKindLetters, EachKindIsReadBackFromItsLetter) {
  int lettered = 0;
  for (int k = 0; k < ItemKindCount; ++k) {
    const char letter = ItemKindLetter(static_cast<TItemTypes>(k));
    if (letter == 0)
      continue;
    ++lettered;
    EXPECT_EQ(ItemKindOfLetter(letter), k) << letter;
    EXPECT_EQ(ItemKindOfLetter(static_cast<char>(std::tolower(letter))), k) << letter;
  }
  EXPECT_EQ(lettered, 9);
  EXPECT_EQ(FirstUnsoundKindLetter(TableLetters()), -1);
}

// The build-time check of the table finds a letter that would not be read back, or that would be
// read back as another kind.
TEST(ItemKindLetters, ALowerCaseOrSharedLetterIsFound) {
  struct Case {
    int Kind;
    char Letter;
    int Found; // -1: sound
  };
  const Case cases[] = {
      {whRCBeam, 'R', -1},           // a new letter of its own
      {whRCBeam, 'd', whRCBeam},     // lower case: never read back
      {ScriptPage, 'S', ScriptPage}, // a steel beam's: read back as a steel beam
      {OLE, 'L', OLE},               // an earlier kind's, the later kind is named
      {WebHole, '1', WebHole},
      {WebHole, '#', WebHole},
  };
  for (const Case& c : cases) {
    std::array<char, ItemKindCount> letters = TableLetters();
    letters[static_cast<std::size_t>(c.Kind)] = c.Letter;
    EXPECT_EQ(FirstUnsoundKindLetter(letters), c.Found) << c.Kind << " " << c.Letter;
  }
  // A kind that shares the letter of a later kind: the later one is named.
  std::array<char, ItemKindCount> letters = TableLetters();
  letters[whRCBeam] = 'X';
  EXPECT_EQ(FirstUnsoundKindLetter(letters), OLE);
}
