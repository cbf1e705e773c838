// Speed of the automatic steel column section choice over the full default section data file:
// a column with an axial and an eccentric load checked quietly section by section, lightest first
// and shallowest first, a load no section carries (the whole chain is walked), and the column item
// choosing its section and writing its sheet.
#include "columns/KVStanch.h"
#include "columns/StanchionDesign.h"
#include "columns/StanchionSelect.h"
#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"
#include "support/TestData.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

namespace {

void LoadSections() {
  if (SteelSectionCount() > 0)
    return;
  std::string file = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(file);
  if (SteelSectionCount() == 0)
    throw std::runtime_error("no steel sections in " + file);
}

// A 4 m column: an axial load and a beam reaction at face 1 with a 100 mm offset.
void ChooseColumn(benchmark::State& state, TStlOrder order, float axial, const char* families) {
  LoadSections();
  const auto check = [axial](TBaseStlSection& sec) {
    TStanchionInput in;
    in.Section = &sec;
    in.Grade = S355;
    in.Lex = in.Ley = 4.0f;
    in.Dead = in.F = axial + 150;
    in.Mx = 150 * (100 + sec.Depth / 2) / 1000;
    return StanchionCheck(in).Adequate();
  };
  for (auto _ : state) {
    const TStanchionChoice choice = ChooseStanchionSection(order, families, uAdvFlag, check);
    benchmark::DoNotOptimize(choice.Section);
  }
}

void BM_ColumnChoiceByWeight(benchmark::State& state) {
  ChooseColumn(state, soWeight, 1500, "BCRST");
}
void BM_ColumnChoiceByDepth(benchmark::State& state) {
  ChooseColumn(state, soDepth, 1500, "BCRST");
}
void BM_ColumnChoiceNoneAdequate(benchmark::State& state) {
  ChooseColumn(state, soWeight, 1.0e6f, "BCPRST");
}

// The whole item: loads evaluated and moments taken about each candidate's faces, the quiet check
// of every candidate, then the full sheet with its base plate.
void BM_ColumnItemAutoSelect(benchmark::State& state) {
  LoadSections();
  auto item = std::make_unique<TStanchionItem>(whStlCol, 1, 0, woStanch);
  TKVStanchion& column = *item;
  column.Loads->Lengthm = 4.0f;
  for (const auto& [at, load, offset] : {std::tuple{'A', "1500", ""}, {'1', "150", "100"}}) {
    TColumnLoadRec rec;
    rec.ActsAt = at;
    rec.Dur = duTotal;
    rec.LoadXP = load;
    rec.OffsetXP = offset;
    column.Loads->AddLoad()->SetslData(rec);
  }
  column.Data->SetStlGrade(S355);
  column.Data->SetUseWhat("BCRST");
  column.Data->SetStlSort(soWeight);
  column.Data->SetBase(true);
  for (auto _ : state) {
    column.SetEdited(true);
    column.AutoSelect();
    benchmark::DoNotOptimize(column.SumStress);
  }
}

BENCHMARK(BM_ColumnChoiceByWeight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnChoiceByDepth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnChoiceNoneAdequate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnItemAutoSelect)->Unit(benchmark::kMicrosecond);

} // namespace
