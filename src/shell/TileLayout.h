// Tile All in numbers: which items the next batch shows and the rectangle each window takes.
// Batches of cvTileCount items follow each other while the command is repeated within 10 s.
#pragma once

#include "projects/ItemBase.h" // TRect

#include <cstdint>
#include <vector>

// Repeats of Tile All within this many hundredths of a second show the next batch.
inline constexpr std::int64_t TileRepeatCs = 1000;

// The state Tile All keeps between calls.
struct TTileState {
  int TileFirst = 1;           // 1-based first item of the last batch
  bool HasLast = false;        // a Tile All ran and was not reset since
  std::int64_t LastTileCs = 0; // monotonic time of the last Tile All
  void Forget() { HasLast = false; }
};

struct TTileBatch {
  int First = 0; // 0-based list positions
  int Last = -1;
  bool Repeat = false;
};

// Holds the count between 1 and 50.
int ClampTileCount(int TileCount);

// Picks the batch for a call at NowCs and updates State (TileFirst; LastTileCs := NowCs).
TTileBatch NextTileBatch(TTileState& State, int ItemCount, int TileCount, std::int64_t NowCs);

// The window rectangles of n windows in an area Width x Height: columns of rows, the last column
// taking the remainder. A repeat with fewer than two columns lays the windows side by side and
// forgets the last Tile All, so that a third call starts afresh.
std::vector<TRect> TileRects(int n, int Width, int Height, bool Repeat, TTileState& State);
