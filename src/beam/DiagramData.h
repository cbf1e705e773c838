// The point lists from which the loading diagram is drawn: where the distributed load intensity
// changes (dead, live and total) and where the point loads stand, rebuilt from a load list.
#pragma once

#include <map>
#include <memory>
#include <string>

class TBeamLoadList;

struct TChartPoint {
  virtual ~TChartPoint() = default;
  float Dist = 0;  // m from the left support; left-cantilever positions are negative
  float Value = 0; // kN/m (point-load points: the position again)
};

struct TChartPLPoint : TChartPoint {
  float PLDead = 0;
  float PLLive = 0;
  float PLTot = 0;
  float DLTot = 0; // the distributed load on which the arrow stands
};

// Points sorted by position; a position whose key (x + 500 with 4 decimals) is already held is
// ignored, so the first point at a position stays.
class TChartDataList {
public:
  // The key of position x.
  static std::string Key(float x);

  // Adds the point unless its key is held; answers whether it was added.
  bool Add(std::unique_ptr<TChartPoint> Point);
  bool Has(float x) const { return fPoints.count(Key(x)) != 0; }
  void Clear() { fPoints.clear(); }
  int Count() const { return static_cast<int>(fPoints.size()); }

  // In position order.
  const std::map<std::string, std::unique_ptr<TChartPoint>>& Points() const { return fPoints; }

private:
  std::map<std::string, std::unique_ptr<TChartPoint>> fPoints;
};

struct TBeamChartData {
  TChartDataList DeadLoadPoints;
  TChartDataList LiveLoadPoints;
  TChartDataList TotalLoadPoints;
  TChartDataList PointLoadPoints;
};

// Rebuilds the four lists from the (recalculated) load list.
void BuildChartData(TBeamLoadList& Loads, TBeamChartData& Data);
