// Tile All batches and window rectangles.
#include "shell/TileLayout.h"

#include <algorithm>
#include <cmath>

// Chooses which items a Tile All shows and divides the window area among them. NextTileBatch keeps
// its place in TTileState; its Repeat result is meant for TileRects, which may clear that state.
int ClampTileCount(int TileCount) {
  return std::clamp(TileCount, 1, 50);
}

TTileBatch NextTileBatch(TTileState& State, int ItemCount, int TileCount, std::int64_t NowCs) {
  TTileBatch b;
  TileCount = ClampTileCount(TileCount);
  b.Repeat = State.HasLast && NowCs - State.LastTileCs <= TileRepeatCs;
  State.HasLast = true;
  State.LastTileCs = NowCs;
  if (ItemCount <= 0)
    return b;
  if (TileCount >= ItemCount) {
    b.First = 0;
    b.Last = ItemCount - 1;
    return b;
  }
  // With 7 items and a count of 3, repeats start at 1, 4 and 7, then wrap to 1.
  State.TileFirst = b.Repeat ? State.TileFirst + TileCount : 1;
  if (State.TileFirst > ItemCount)
    State.TileFirst = 1;
  b.First = State.TileFirst - 1;
  b.Last = std::min(b.First + TileCount - 1, ItemCount - 1);
  return b;
}

std::vector<TRect> TileRects(int n, int Width, int Height, bool Repeat, TTileState& State) {
  std::vector<TRect> rects;
  if (n <= 0)
    return rects;
  const double root = std::sqrt(static_cast<double>(n));
  int c = static_cast<int>(n <= 10 ? root : root + 0.5);
  if (n > 1 && c < 2 && Repeat) {
    c = n;
    State.Forget();
  }
  c = std::max(c, 1);
  // The last column takes the remainder: 7 windows give 2 columns, of 3 and 4 rows.
  const int r = n / c;
  const int rLast = n - (c - 1) * r;
  for (int k = 0; k < n; ++k) {
    const int j = std::min(k / r, c - 1);
    TRect rc;
    rc.Left = j * Width / c;
    if (j == c - 1) {
      rc.Right = Width;
      const int row = k - (c - 1) * r;
      rc.Top = row * (Height / rLast);
      // The bottom row runs to the full height, absorbing the pixels lost in the division.
      rc.Bottom = row == rLast - 1 ? Height : rc.Top + Height / rLast;
    } else {
      rc.Right = Width / c + rc.Left;
      const int row = k % r;
      rc.Top = row * (Height / r);
      rc.Bottom = row == r - 1 ? Height : rc.Top + Height / r;
    }
    rects.push_back(rc);
  }
  return rects;
}
