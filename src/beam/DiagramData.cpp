// Change points of the load intensity for the loading diagram.
#include "beam/DiagramData.h"

#include "beam/BeamLoadList.h"
#include "foundation/StrUtils.h"

#include <algorithm>

namespace {

int Sign(float v) {
  return (v > 0) - (v < 0);
}

void AddZeroPoint(TChartDataList& list, float x) {
  auto p = std::make_unique<TChartPoint>();
  p->Dist = x;
  list.Add(std::move(p));
}

} // namespace

std::string TChartDataList::Key(float x) {
  // Keys sort as text, so positions from -400 m to just under 500 m sort in order.
  return PadLeftTo(FloatStrFixedDot(static_cast<double>(x) + 500.0, 4, false), 8, U' ');
}

// The first point at a position wins: a later one whose position rounds to the same 4 decimals is
// dropped and false returned.
bool TChartDataList::Add(std::unique_ptr<TChartPoint> Point) {
  const std::string key = Key(Point->Dist);
  if (fPoints.count(key))
    return false;
  fPoints.emplace(key, std::move(Point));
  return true;
}

// Positions are collected first and valued afterwards, so a point added for one load is evaluated
// against the whole load list.
void BuildChartData(TBeamLoadList& Loads, TBeamChartData& Data) {
  TChartDataList* intensity[] = {&Data.DeadLoadPoints, &Data.LiveLoadPoints, &Data.TotalLoadPoints};
  for (TChartDataList* l : intensity)
    l->Clear();
  Data.PointLoadPoints.Clear();

  for (int i = 0; i <= Loads.LastVL() && i < Loads.Count(); ++i) {
    const float from = Loads.GetLoadFrom(i), thru = Loads.GetLoadThru(i);
    // An intensity can jump at a load's end, so each end gets a point 1 mm either side: a load
    // from 2 to 5 gives 1.999, 2.001, 4.999 and 5.001.
    for (float x : {from - 0.001f, from + 0.001f, thru - 0.001f, thru + 0.001f})
      for (TChartDataList* l : intensity)
        AddZeroPoint(*l, x);
    if (Loads.GetLoadTyp(i) == aVL) {
      const float w1 = Loads.GetLoadW1(i), w2 = Loads.GetLoadW2(i);
      if (Sign(w1) != Sign(w2) && thru - from > 0) {
        // Zero crossing of the straight line from w1 to w2: 10 to -5 over 2 to 5 gives 2 + 10 * 3
        // / 15 = 4. Differing signs keep the divisor from being 0.
        const float x0 = from + w1 * (thru - from) / (w1 - w2);
        for (TChartDataList* l : intensity)
          AddZeroPoint(*l, x0);
      }
    }
  }

  const TLoadDurs dead{duDead};
  const TLoadDurs live{duLive, duTotal, duBF};
  const TLoadDurs all{duDead, duLive, duTotal, duBF};
  for (auto& [key, p] : Data.DeadLoadPoints.Points())
    p->Value = Loads.DistLoadAt(p->Dist, dead, eqNoFactor);
  for (auto& [key, p] : Data.LiveLoadPoints.Points())
    p->Value = Loads.DistLoadAt(p->Dist, live, eqNoFactor);
  for (auto& [key, p] : Data.TotalLoadPoints.Points())
    p->Value = Loads.DistLoadAt(p->Dist, all, eqNoFactor);

  for (int i = Loads.FirstPL(); i <= Loads.LastPL() && i < Loads.Count(); ++i) {
    if (i < 0)
      continue;
    auto p = std::make_unique<TChartPLPoint>();
    p->Dist = p->Value = Loads.GetLoadFrom(i);
    Data.PointLoadPoints.Add(std::move(p));
  }
  for (auto& [key, p] : Data.PointLoadPoints.Points()) {
    // The cast holds because the list was cleared above and has since received only TChartPLPoint
    // objects.
    auto& pl = static_cast<TChartPLPoint&>(*p);
    const float x = pl.Dist;
    pl.PLDead = Loads.PLDeadAt(x);
    pl.PLLive = Loads.PLLiveAt(x);
    pl.PLTot = pl.PLDead + pl.PLLive;
    // Beside a step in the distributed load the larger signed value counts, so -5 and 0 give 0.
    pl.DLTot = std::max(Loads.DistLoadAt(x - 0.001f, all, eqNoFactor),
                        Loads.DistLoadAt(x + 0.001f, all, eqNoFactor));
  }
}
