// Speed of the output window's layout on a very long calculation sheet: the sheet of a steel
// column with n loads, laid out the first time (every line read) and again (a paint, a resize or
// the second pass for the vertical bar, which reuse what the first layout learned of the lines),
// and the text routines the sheet is built and measured with.
#include "ManyLoadsProject.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "shell/ViewerLayout.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Every character 8 pixels wide and 16 high: the layout's own work, not the font engine's.
class TFixedCanvas : public TMarkupCanvas {
public:
  void SetStyle(TMarkupStyle) override {}
  void SetSymbolFont() override {}
  void SetItalic(bool) override {}
  int FontSize() const override { return 10; }
  void SetFontSize(int) override {}
  int TextWidth(std::u32string_view text) override { return static_cast<int>(text.size()) * 8; }
  int TextHeight(std::u32string_view) override { return 16; }
  void DrawText(int, int, std::u32string_view, Anchor) override {}
  void DrawLine(int, int, int, int, Pen) override {}
  void DrawPolyline(const std::vector<Point>&) override {}
  void DrawBox(int, int, int, int) override {}
};

// The sheet of the many-loads project's steel column, as its output window shows it.
const TStrings& ColumnSheet(int n) {
  static std::map<int, TStrings> sheets;
  auto it = sheets.find(n);
  if (it == sheets.end()) {
    InstallCore();
    if (SteelSectionCount() == 0) {
      std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
      LoadSteelDataFile(file);
    }
    const fs::path file = fs::temp_directory_path() / "kv-bench-viewer-layout.kvw";
    kvbench::SaveManyLoadsProject(file, n);
    ProjectItems().LoadProjectFile(file);
    fs::remove(file);
    it = sheets.emplace(n, ProjectItems().ItemAt(0)->ViewText()).first;
    ProjectItems().ZapItems();
  }
  return it->second;
}

const TViewerMetrics kMetrics = ViewerMetrics(16, 200, 100, 30);

void BM_LayoutSheetFirstTime(benchmark::State& state) {
  const TStrings& lines = ColumnSheet(static_cast<int>(state.range(0)));
  TFixedCanvas canvas;
  for (auto _ : state) {
    TArrayTabs tabs{};
    const TViewerLineFacts facts = ViewerLineFacts(lines);
    benchmark::DoNotOptimize(LayoutViewerLines(lines, facts, canvas, kMetrics, 600, tabs));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_LayoutSheetAgain(benchmark::State& state) {
  const TStrings& lines = ColumnSheet(static_cast<int>(state.range(0)));
  TFixedCanvas canvas;
  const TViewerLineFacts facts = ViewerLineFacts(lines);
  for (auto _ : state) {
    TArrayTabs tabs{};
    benchmark::DoNotOptimize(LayoutViewerLines(lines, facts, canvas, kMetrics, 600, tabs));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

void BM_StripSheetCodes(benchmark::State& state) {
  const TStrings& lines = ColumnSheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::string& line : lines) {
      total += StripTextCodes(line).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

// The numbers of a load table: loads, positions and offsets of a few decimals, some grouped.
void BM_FloatStrFixed(benchmark::State& state) {
  std::vector<double> values;
  for (int i = 0; i < 1000; ++i) {
    values.push_back((i % 7 + 1) * 1.5 + i * 0.013);
    values.push_back(-i * 12.3456);
  }
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      total += FloatStrFixed(values[i], static_cast<int>(i % 4), i % 5 == 0).size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK(BM_LayoutSheetFirstTime)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutSheetAgain)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripSheetCodes)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatStrFixed)->Unit(benchmark::kMicrosecond);

} // namespace
