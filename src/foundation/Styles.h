// The names of the visual styles the user can choose, and the lookup from a stored name to its
// index. The configuration keeps the chosen name under "Theme"; applying a style belongs to the
// main window.
#pragma once

#include <array>
#include <string>

// The number of named styles; the table holds one more entry, "?", for an unknown style.
inline constexpr int StyleCount = 24;
// The style used when none or an unknown one is stored ("Sapphire").
inline constexpr int DefaultStyleIndex = 14;

// The style names in menu order, followed by "?".
extern const std::array<const char*, StyleCount + 1> StyleNames;

// The index of Name in StyleNames (exact, letter case counts); DefaultStyleIndex when the name
// is not in the table.
int StyleIndex(const std::string& Name);
