// The visual style names and their lookup.
#include "foundation/Styles.h"

// Maps visual style names to positions and back: a style's index is its place in this table, and
// StyleIndex searches the same table for a name. Reordering or inserting entries therefore changes
// the index of every later name. The initialiser must fill all StyleCount + 1 slots, because a
// slot left over would hold a null pointer, which the string comparison in StyleIndex cannot take.
const std::array<const char*, StyleCount + 1> StyleNames = {"Amakrits",
                                                            "Amethyst",
                                                            "Aqua Light Slate",
                                                            "Auric",
                                                            "Cobalt",
                                                            "Cyan Dusk",
                                                            "Cyan Night",
                                                            "Diamond",
                                                            "Emerald Light Slate",
                                                            "Glow",
                                                            "Iceberg",
                                                            "Lavender",
                                                            "Luna",
                                                            "Obsidian",
                                                            "Sapphire",
                                                            "Silver",
                                                            "Stellar Blue",
                                                            "Sky",
                                                            "Slate",
                                                            "Smokey Quartz",
                                                            "Sterling",
                                                            "Tablet Light",
                                                            "Tablet Dark",
                                                            "Windows Grey",
                                                            "?"};

// The match is exact, including case and spaces: "Auric" gives 3, while "auric" falls back to
// DefaultStyleIndex. An unknown name thus cannot be told from the default style by the result
// alone.
int StyleIndex(const std::string& Name) {
  // The last equal entry wins, so "?" maps to its own slot.
  int Result = DefaultStyleIndex;
  // The bound is inclusive because the table has one slot more than StyleCount, the closing "?".
  for (int i = 0; i <= StyleCount; ++i)
    if (Name == StyleNames[static_cast<std::size_t>(i)])
      Result = i;
  return Result;
}
