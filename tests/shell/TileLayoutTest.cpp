// Tile All: batches while the command repeats within 10 s, and the grid of window rectangles.
#include "shell/TileLayout.h"

#include <gtest/gtest.h>

namespace {

// Counts columns by their distinct left edges, in order of first appearance, so the last entry is
// the left edge of the last column.
std::vector<int> Columns(const std::vector<TRect>& rects) {
  std::vector<int> lefts;
  for (const TRect& r : rects)
    if (std::find(lefts.begin(), lefts.end(), r.Left) == lefts.end())
      lefts.push_back(r.Left);
  return lefts;
}

} // namespace

TEST(TileLayout, ThreeItemsGiveOneColumnThenSideBySideThenOneColumnAgain) {
  // The state is kept across the calls: each repeat within the time limit flips three items
  // between one column and three side by side.
  TTileState st;
  std::int64_t now = 100000;
  std::vector<std::size_t> columns;
  for (int call = 0; call < 3; ++call, now += 200) {
    const TTileBatch b = NextTileBatch(st, 3, 8, now);
    EXPECT_EQ(b.First, 0);
    EXPECT_EQ(b.Last, 2);
    columns.push_back(Columns(TileRects(b.Last - b.First + 1, 900, 600, b.Repeat, st)).size());
  }
  EXPECT_EQ(columns, (std::vector<std::size_t>{1, 3, 1}));
}

TEST(TileLayout, TwelveItemsInBatchesOfFiveFollowEachOtherWhileRepeated) {
  TTileState st;
  std::int64_t now = 500000;
  struct Step {
    int first, last;
    std::size_t columns;
    std::int64_t wait;
  };
  // 1-5, 6-10, 11-12 side by side (a repeat of two), 1-5 afresh; after a pause 1-5 again.
  const std::vector<Step> steps = {{0, 4, 2, 0},   {5, 9, 2, 300}, {10, 11, 2, 300},
                                   {0, 4, 2, 300}, {5, 9, 2, 300}, {0, 4, 2, 1001}};
  for (const Step& s : steps) {
    now += s.wait;
    const TTileBatch b = NextTileBatch(st, 12, 5, now);
    EXPECT_EQ(b.First, s.first) << "at " << now;
    EXPECT_EQ(b.Last, s.last) << "at " << now;
    EXPECT_EQ(Columns(TileRects(b.Last - b.First + 1, 1000, 600, b.Repeat, st)).size(), s.columns);
  }
}

TEST(TileLayout, LastColumnTakesTheRemainder) {
  struct Case {
    int n, columns, rows, lastColumnRows;
  };
  // The last column holds what the others leave: 11 items make 3 + 3 + 5, and 7 make 3 + 4.
  for (const Case& c : {Case{11, 3, 3, 5}, Case{7, 2, 3, 4}, Case{4, 2, 2, 2}, Case{1, 1, 1, 1}}) {
    TTileState st;
    const auto rects = TileRects(c.n, 1200, 900, false, st);
    ASSERT_EQ(static_cast<int>(rects.size()), c.n);
    const auto lefts = Columns(rects);
    EXPECT_EQ(static_cast<int>(lefts.size()), c.columns) << c.n;
    int inLast = 0;
    for (const TRect& r : rects)
      inLast += r.Left == lefts.back() ? 1 : 0;
    EXPECT_EQ(inLast, c.lastColumnRows) << c.n;
    // The last window must reach the corner exactly, so no strip is left over from the divisions.
    EXPECT_EQ(rects.back().Right, 1200);
    EXPECT_EQ(rects.back().Bottom, 900);
    // The first column: W div c wide, rows of H div r.
    EXPECT_EQ(rects[0], (TRect{0, 0, 1200 / c.columns, c.rows == 1 ? 900 : 900 / c.rows}));
  }
}

TEST(TileLayout, TileCountIsHeldBetweenOneAndFifty) {
  EXPECT_EQ(ClampTileCount(0), 1);
  EXPECT_EQ(ClampTileCount(60), 50);
  TTileState st;
  // A count of 0 is raised to 1, which gives a batch of one item, first and last both 0.
  const TTileBatch b = NextTileBatch(st, 3, 0, 1000);
  EXPECT_EQ(b.First, 0);
  EXPECT_EQ(b.Last, 0);
}
