// Speed of the output window's layout on a very long calculation sheet: the sheet of a steel
// column with n loads, laid out the first time (every line read) and again (a paint, a resize or
// the second pass for the vertical bar, which reuse what the first layout learned of the lines),
// a beam's notes of tens of thousands of lines wrapped whole against the window's first layout of
// them (the lines in view and a budget of paragraphs measured, the rest estimated), and the text
// routines the sheet is built and measured with; and a note of as many lines with no empty line,
// one paragraph, laid out whole and painted at its end as a key shows it.
#include "BenchNotes.h"
#include "ManyLoadsProject.h"
#include "core/InstallCore.h"
#include "design/SteelSectionList.h"
#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"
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

// The same, counting the characters it measures: the work a font engine does in the window.
class TCountingCanvas : public TFixedCanvas {
public:
  std::size_t measured = 0;
  int TextWidth(std::u32string_view text) override {
    measured += text.size();
    return TFixedCanvas::TextWidth(text);
  }
};

// A beam's notes of n lines as its sheet shows them: paragraphs of five lines merged into one
// wrapped line each, an empty line between, a second one after every fourth.
const TStrings& NoteSheet(int n) {
  static std::map<int, TStrings> sheets;
  auto it = sheets.find(n);
  if (it == sheets.end()) {
    const TStrings notes = benchsupport::BenchNoteLines(n);
    TStrings lines = {"<h>BEAM NOTES"};
    MergeTaggedNotes(notes, &lines, 0, true);
    it = sheets.emplace(n, std::move(lines)).first;
  }
  return it->second;
}

void BM_LayoutNotesWhole(benchmark::State& state) {
  const TStrings& lines = NoteSheet(static_cast<int>(state.range(0)));
  TCountingCanvas canvas;
  const TViewerLineFacts facts = ViewerLineFacts(lines);
  for (auto _ : state) {
    TArrayTabs tabs{};
    benchmark::DoNotOptimize(LayoutViewerLines(lines, facts, canvas, kMetrics, 600, tabs));
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["measured_chars"] =
      static_cast<double>(canvas.measured) / static_cast<double>(state.iterations());
}

// What the window does before it first answers: the lines in view and 200 paragraphs measured.
void BM_LayoutNotesAsTheWindowFirstDoes(benchmark::State& state) {
  const TStrings& lines = NoteSheet(static_cast<int>(state.range(0)));
  TCountingCanvas canvas;
  const TViewerLineFacts facts = ViewerLineFacts(lines);
  std::size_t estimated = 0;
  for (auto _ : state) {
    TArrayTabs tabs{};
    TViewerWrapCache cache;
    const TLineLayout L =
        LayoutViewerLines(lines, facts, canvas, kMetrics, 600, tabs, cache, 200, TLineRange{0, 60});
    estimated = L.Estimated;
    benchmark::DoNotOptimize(L.Bottom);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["estimated"] = static_cast<double>(estimated);
  state.counters["measured_chars"] =
      static_cast<double>(canvas.measured) / static_cast<double>(state.iterations());
}

// A beam's note of n lines with no empty line: one wrapped paragraph on its sheet.
const TStrings& OneParagraphSheet(int n) {
  static std::map<int, TStrings> sheets;
  auto it = sheets.find(n);
  if (it == sheets.end()) {
    TStrings lines = {"<h>BEAM NOTES"};
    MergeTaggedNotes(benchsupport::OneParagraphNoteLines(n), &lines, 0, true);
    it = sheets.emplace(n, std::move(lines)).first;
  }
  return it->second;
}

// Laid out whole, as a window does once per width after the note changes, and printing does.
void BM_LayoutOneParagraphNote(benchmark::State& state) {
  const TStrings& lines = OneParagraphSheet(static_cast<int>(state.range(0)));
  TCountingCanvas canvas;
  const TViewerLineFacts facts = ViewerLineFacts(lines);
  for (auto _ : state) {
    TArrayTabs tabs{};
    benchmark::DoNotOptimize(LayoutViewerLines(lines, facts, canvas, kMetrics, 600, tabs));
  }
  state.counters["measured_chars"] =
      static_cast<double>(canvas.measured) / static_cast<double>(state.iterations());
}

// The same, counting the rows drawn as well.
class TDrawCountingCanvas : public TCountingCanvas {
public:
  std::size_t drawn = 0;
  void DrawText(int, int, std::u32string_view, Anchor) override { ++drawn; }
};

// A paint of the window's last page (Ctrl+End) once the window has laid the note out: what a key
// costs. The rows drawn should be those of one window, 600 by 400 pixels.
void BM_PaintOneParagraphNoteEnd(benchmark::State& state) {
  const TStrings& lines = OneParagraphSheet(static_cast<int>(state.range(0)));
  TDrawCountingCanvas canvas;
  TArrayTabs tabs{};
  const TLineLayout L = LayoutViewerLines(lines, canvas, kMetrics, 600, tabs);
  const int height = 400;
  const int scrollY = L.Bottom - height;
  TMarkupPlace place;
  place.ClientWidth = 600;
  place.CharWidth = kMetrics.CharWidPix;
  place.LineSpacing = kMetrics.LineSpacePix;
  place.BlankLine = kMetrics.BlankLinePix;
  // As the window paints: rows from a line above the area to a line below it.
  place.RowsFrom = -kMetrics.LineSpacePix;
  place.RowsTo = height + kMetrics.LineSpacePix;
  canvas.measured = 0;
  canvas.drawn = 0;
  for (auto _ : state) {
    const TLineRange band = ViewerVisibleLines(L, scrollY, height, kMetrics.LineSpacePix);
    tabs = TArrayTabs{};
    ApplyTabLinesBefore(lines, band.First, TMarkupFlavour::Viewer, kMetrics.CharWidPix, tabs);
    PaintMarkupLines(canvas, lines, L, place, tabs, band, scrollY);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["measured_chars"] = static_cast<double>(canvas.measured) / runs;
  state.counters["drawn_rows"] = static_cast<double>(canvas.drawn) / runs;
}

BENCHMARK(BM_LayoutSheetFirstTime)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutSheetAgain)->Arg(32000)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutNotesWhole)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutNotesAsTheWindowFirstDoes)
    ->Arg(16000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutOneParagraphNote)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintOneParagraphNoteEnd)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripSheetCodes)->Arg(121000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatStrFixed)->Unit(benchmark::kMicrosecond);

} // namespace
