// Speed of the load list: a full recalculation of a realistic mixed list, and the bending moment
// at many points (what a diagram or an analysis table asks for).
#include "beam/BeamLoadList.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

TBeamLoadRec Rec(char typ, TLoadDur dur, std::string w1, std::string from, std::string thru,
                 std::string w2 = "") {
  TBeamLoadRec r;
  r.TypChr = typ;
  r.Dur = dur;
  r.LdName = std::string("Load ") + typ;
  r.Ld1XP = std::move(w1);
  r.FromXP = std::move(from);
  r.ThruXP = std::move(thru);
  r.Ld2XP = std::move(w2);
  return r;
}

// A 7.2 m span with cantilevers of 1.2 m and 1.8 m and 20 loads of every kind, dead and live.
void Fill(TBeamLoadList& list) {
  list.SetDeadLive(true);
  list.SetOwnerId(1);
  list.SetSpan(7.2f);
  list.AddLoad(Rec('O', duDead, "0.45", "-1.2", "L+1.8"));
  list.AddLoad(Rec('U', duDead, "4.5", "0", "L"));
  list.AddLoad(Rec('U', duLive, "3", "0", "L"));
  for (int i = 0; i < 5; ++i) {
    const std::string a = std::to_string(0.5 + i), b = std::to_string(2.0 + i);
    list.AddLoad(Rec('R', i % 2 ? duLive : duDead, std::to_string(2 + i), a, b));
  }
  list.AddLoad(Rec('R', duDead, "2.2", "-1.2", "0"));
  list.AddLoad(Rec('R', duLive, "1.5", "L", "L+1.8"));
  for (int i = 0; i < 4; ++i) {
    const std::string a = std::to_string(-1.0 + 2.2 * i), b = std::to_string(1.5 + 2.2 * i);
    list.AddLoad(
        Rec('V', i % 2 ? duLive : duDead, std::to_string(1 + i), a, b, std::to_string(4 - i)));
  }
  for (int i = 0; i < 6; ++i)
    list.AddLoad(Rec('P', i % 2 ? duLive : duDead, std::to_string(5 + 3 * i),
                     std::to_string(-1.0 + 1.6 * i), ""));
}

void BM_RecalculateMixedList(benchmark::State& state) {
  TBeamLoadList list;
  Fill(list);
  for (auto _ : state) {
    list.MarkAllChanged();
    list.RedoAll();
    benchmark::DoNotOptimize(list.GetSpanMaxBM().LdValue);
    benchmark::DoNotOptimize(list.SpanDefTotal());
    benchmark::DoNotOptimize(list.RHCantDefTotal());
  }
  state.counters["loads"] = list.Count();
}
BENCHMARK(BM_RecalculateMixedList);

void BM_MomentAtThousandPoints(benchmark::State& state) {
  TBeamLoadList list;
  Fill(list);
  list.RedoAll();
  const TLoadDurs durs{duDead, duLive, duTotal, duBF};
  const double from = -list.LHCantLen(), length = list.LHCantLen() + list.Span() + list.RHCantLen();
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < 1000; ++i)
      sum += list.BMat(from + length * i / 999, loMax, durs, eqFactored);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MomentAtThousandPoints);

} // namespace
