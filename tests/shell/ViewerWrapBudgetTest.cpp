// A long text of wrapped paragraphs laid out a budget at a time, as an output window shows a note
// of tens of thousands of lines: the lines in view are measured at once, the rest estimated and
// measured in later rounds, each paragraph once per width, until the layout is the one laid out
// whole.
#include "shell/ViewerLayout.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Every character 10 pixels wide; counts what it measures.
class CountingCanvas : public TMarkupCanvas {
public:
  int measured = 0;
  void SetStyle(TMarkupStyle) override {}
  void SetSymbolFont() override {}
  void SetItalic(bool) override {}
  int FontSize() const override { return 10; }
  void SetFontSize(int) override {}
  int TextWidth(std::u32string_view text) override {
    ++measured;
    return static_cast<int>(text.size()) * 10;
  }
  int TextHeight(std::u32string_view) override { return 20; }
  void DrawText(int, int, std::u32string_view, Anchor) override {}
  void DrawLine(int, int, int, int, Pen) override {}
  void DrawPolyline(const std::vector<Point>&) override {}
  void DrawBox(int, int, int, int) override {}
};

// Paragraphs of one to nine words between headings, blank lines and an indented paragraph, as
// merged notes are.
TStrings Notes(int n) {
  TStrings lines = {"<h>NOTES", "!4,7"};
  for (int i = 0; i < n; ++i) {
    std::string text;
    for (int w = 0; w <= i % 9; ++w)
      text += "word" + std::to_string(i * w % 97) + " ";
    lines.push_back((i % 7 == 3 ? "<]><n><@>" : "<n><@>") + text);
    if (i % 5 == 4)
      lines.emplace_back();
  }
  return lines;
}

TEST(ViewerWrapBudget, RoundsOfMeasuringEndInTheWholeLayout) {
  const TStrings lines = Notes(1000);
  const TViewerLineFacts facts = ViewerLineFacts(lines);
  const TViewerMetrics m = ViewerMetrics(20, 250, 100, 30);
  CountingCanvas canvas;
  TArrayTabs tabs{};
  const TLineLayout whole = LayoutViewerLines(lines, facts, canvas, m, 200, tabs);
  EXPECT_EQ(whole.Estimated, 0u);

  TViewerWrapCache cache;
  const TLineRange shown{600, 640};
  tabs = {};
  TLineLayout L = LayoutViewerLines(lines, facts, canvas, m, 200, tabs, cache, 100, shown);
  // The first hundred paragraphs and those in view are measured; the rest are estimated.
  std::size_t inView = 0; // the blank lines among them wrap nothing
  for (int i = shown.First; i < shown.Last; ++i)
    inView += lines[i].find("<@>") != std::string::npos;
  ASSERT_GT(inView, 30u);
  EXPECT_EQ(L.Estimated, 1000u - 100u - inView);
  for (int i = shown.First; i < shown.Last; ++i)
    EXPECT_EQ(L.Baselines[i + 1] - L.Baselines[i], whole.Baselines[i + 1] - whole.Baselines[i])
        << "line " << i;
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(L.Baselines[i], whole.Baselines[i]);

  int rounds = 1;
  while (L.Estimated > 0 && rounds < 20) {
    tabs = {};
    L = LayoutViewerLines(lines, facts, canvas, m, 200, tabs, cache, 100, shown);
    ++rounds;
  }
  EXPECT_EQ(rounds, 1 + static_cast<int>((1000 - 100 - inView + 99) / 100));
  EXPECT_EQ(L.Baselines, whole.Baselines);
  EXPECT_EQ(L.Bottom, whole.Bottom);
  EXPECT_EQ(L.LongestLine, whole.LongestLine);

  // With and without the vertical bar: both widths stay measured, and laying out again measures
  // nothing.
  tabs = {};
  L = LayoutViewerLines(lines, facts, canvas, m, 180, tabs, cache, 100000, TLineRange{});
  EXPECT_EQ(L.Estimated, 0u);
  canvas.measured = 0;
  for (int width : {200, 180}) {
    tabs = {};
    L = LayoutViewerLines(lines, facts, canvas, m, width, tabs, cache, 0, TLineRange{});
    EXPECT_EQ(L.Estimated, 0u);
  }
  EXPECT_EQ(canvas.measured, 0);
  EXPECT_EQ(L.Baselines, LayoutViewerLines(lines, facts, canvas, m, 180, tabs).Baselines);

  // Other metrics (a larger font) measure afresh.
  const TViewerMetrics larger = ViewerMetrics(24, 300, 100, 30);
  tabs = {};
  L = LayoutViewerLines(lines, facts, canvas, larger, 200, tabs, cache, 0, TLineRange{});
  EXPECT_EQ(L.Estimated, 1000u);
}

} // namespace
