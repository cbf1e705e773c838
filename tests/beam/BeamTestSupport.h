// Small helpers of the beam tests: load records and a recalculated load list.
#pragma once

#include "beam/BeamLoadList.h"
#include "foundation/StrUtils.h"

#include <memory>
#include <string>
#include <vector>

namespace beamtest {

// The numbers of one analysis-table row ("<!>x<!>M<!>fbc<!>V<!>fs<!>deflections...").
inline std::vector<double> RowNumbers(const std::string& row) {
  std::vector<double> v;
  std::size_t p = 0;
  while ((p = row.find("<!>", p)) != std::string::npos) {
    p += 3;
    v.push_back(DotStrToFloat(TypedTextToStored(row.substr(p, row.find("<!>", p) - p))));
  }
  return v;
}

inline TBeamLoadRec Rec(char typ, TLoadDur dur, std::string w1, std::string from = "",
                        std::string thru = "", std::string w2 = "", std::string name = "") {
  TBeamLoadRec r;
  r.TypChr = typ;
  r.Dur = dur;
  r.LdName = std::move(name);
  r.Ld1XP = std::move(w1);
  r.FromXP = std::move(from);
  r.Ld2XP = std::move(w2);
  r.ThruXP = std::move(thru);
  return r;
}

// Total loads: full-span UDL w, part UDL w from..thru, varying w1..w2 from..thru, point P at a.
inline TBeamLoadRec UDL(std::string w, TLoadDur d = duTotal) {
  return Rec('U', d, std::move(w));
}
inline TBeamLoadRec RL(std::string w, std::string from, std::string thru, TLoadDur d = duTotal) {
  return Rec('R', d, std::move(w), std::move(from), std::move(thru));
}
inline TBeamLoadRec VL(std::string w1, std::string w2, std::string from, std::string thru,
                       TLoadDur d = duTotal) {
  return Rec('V', d, std::move(w1), std::move(from), std::move(thru), std::move(w2));
}
inline TBeamLoadRec PL(std::string p, std::string at, TLoadDur d = duTotal) {
  return Rec('P', d, std::move(p), std::move(at));
}

// A list of the given span and loads, recalculated.
inline std::unique_ptr<TBeamLoadList> MakeList(float span, const std::vector<TBeamLoadRec>& loads,
                                               bool deadLive = false, int ownerId = 0) {
  auto list = std::make_unique<TBeamLoadList>();
  list->SetDeadLive(deadLive);
  list->SetOwnerId(ownerId);
  list->SetSpan(span);
  for (const auto& r : loads)
    list->AddLoad(r);
  list->RedoAll();
  return list;
}

} // namespace beamtest
