// The beam's quality-assurance lines: geometry, reactions, maxima and deflections, then those of
// its design members.
#include "beam/KVBeam.h"
#include "foundation/StrUtils.h"

#include <cmath>

// Fewer decimals are kept as the number grows, so that small and large values show about the same
// number of figures. The count comes from the unrounded value: 9.9996 still gets three decimals
// although it rounds up to 10.
std::string QANumber(float v) {
  // Exact zero would otherwise fall in the four-decimal band. Negative zero also compares equal to
  // 0, so it shows no sign.
  if (v == 0)
    return "0.000";
  const float a = std::fabs(v);
  // NaN fails every comparison and would end up with 0 decimals without its own test. Examples:
  // 0.5 gets 4, 12.3 gets 2, 1234 gets 0.
  const int dec = (std::isnan(v) || a < 1) ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  std::string s = FloatStrFixedDot(v, dec, false);
  // Group the whole-number digits in threes; a text that is not plain digits (nan, inf) stays.
  const std::size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
  std::size_t end = s.find('.');
  if (end == std::string::npos)
    end = s.size();
  for (std::size_t i = start; i < end; ++i)
    if (s[i] < '0' || s[i] > '9')
      return s;
  // Working from the right keeps the positions still to be visited valid after each insert.
  // "1234567" gets a comma at 4, then at 1, giving "1,234,567"; counting from start keeps "-123"
  // from becoming "-,123".
  for (std::size_t pos = end; pos > start + 3; pos -= 3)
    s.insert(pos - 3, 1, ',');
  return s;
}

void TBeam::AddQALines(TStrings& ts) {
  // Both calls come before any figure is read, because the lines below only report what the load
  // list and the members hold.
  DesignIfEdited();
  RedoAll();
  ts.emplace_back();
  TBeamLoadList& L = Loads();
  const std::string U = std::to_string(UniqueId());
  static const char* const kinds[] = {"Loads only beam", "Steel beam", "Timber beam",
                                      "Steel/Timber beam", "RC beam"};
  // The range test guards the index: kinds must stay in the order of the values from whLdOnlyBeam
  // to whRCBeam. Another kind gets no ItemType line.
  if (fWhat >= whLdOnlyBeam && fWhat <= whRCBeam)
    ts.push_back(U + ",ItemType," + kinds[fWhat - whLdOnlyBeam]);
  auto beam = [&](const std::string& key, const std::string& value) {
    ts.push_back(U + ",Beam " + key + value);
  };
  auto at = [](const TValPos& vp) { return QANumber(vp.LdValue) + " at " + QANumber(vp.LdPos); };
  // The position is passed separately so that the cantilever-only lines can write 0 in place of
  // LdPos.
  auto atFixed = [](const TValPos& vp, float pos) {
    return QANumber(vp.LdValue) + " at " + FloatStrFixedDot(pos, 2, false);
  };
  const bool DL = DeadLive();
  // A comma in the location would read as a further field of the line.
  std::string desc = ReplaceChar(U',', U' ', L.Location());
  desc = ReplaceAllStr("  ", " ", desc);
  desc = ReplaceAllStr("$QAId", std::to_string(fId), desc);
  beam("itemNo,", std::to_string(fId));
  beam("desc,", desc);
  beam("span,", SpanShown(QANumber(L.Span())));
  // NaN is not greater than 0, so it is tested for separately: a length that is not a number still
  // gets its line, while 0 gets none.
  if (L.LHCantLen() > 0 || std::isnan(L.LHCantLen()))
    beam("LH cant len,", QANumber(L.LHCantLen()));
  if (L.RHCantLen() > 0 || std::isnan(L.RHCantLen()))
    beam("RH cant len,", QANumber(L.RHCantLen()));
  // A beam that is not calculated has no reactions, maxima or design to record: what is wrong
  // with it stands in their place (a value is never written for what was not worked out).
  if (const std::string fault = L.LengthsFault(); !fault.empty()) {
    beam("not calculated,", ReplaceChar(U',', U' ', fault));
    return;
  }
  if (DL) {
    beam("R1 unf dead,", QANumber(L.R1UnfAllDeadLoads()));
    beam("R1 unf live,", QANumber(L.R1UnfEveryLiveLoad()));
  }
  beam("R1 unf total,", QANumber(L.R1UnfAllLoads()));
  if (L.IsBeam()) {
    if (DL) {
      beam("R2 unf dead,", QANumber(L.R2UnfAllDeadLoads()));
      beam("R2 unf live,", QANumber(L.R2UnfEveryLiveLoad()));
    }
    beam("R2 unf total,", QANumber(L.R2UnfAllLoads()));
    beam("span max BM,", at(L.SpanMaxBM()));
    beam("span max SF,", at(L.SpanMaxSF(loMax)));
    if (DL) {
      beam("span DL deflection,", QANumber(L.SpanDefDead()));
      beam("span LL deflection,", QANumber(L.SpanDefLive()));
    }
    beam("span TL deflection,", QANumber(L.SpanDefTotal()));
  }
  if (L.IsLHCantBeam()) {
    beam("LH cant max BM,", atFixed(L.LHCantMaxBM(), L.LHCantMaxBM().LdPos));
    beam("LH cant max SF,", atFixed(L.LHCantMaxSF(), L.LHCantMaxSF().LdPos));
    // Unlike the span, the cantilevers get their dead and live deflections whether or not DL is
    // set.
    beam("LH cant DL deflection,", QANumber(L.LHCantDefDead()));
    beam("LH cant LL deflection,", QANumber(L.LHCantDefLive()));
    beam("LH cant TL deflection,", QANumber(L.LHCantDefTotal()));
  }
  if (L.IsRHCantBeam()) {
    beam("RH cant max BM,", atFixed(L.RHCantMaxBM(), L.RHCantMaxBM().LdPos));
    beam("RH cant max SF,", atFixed(L.RHCantMaxSF(), L.RHCantMaxSF().LdPos));
    beam("RH cant DL deflection,", QANumber(L.RHCantDefDead()));
    beam("RH cant LL deflection,", QANumber(L.RHCantDefLive()));
    beam("RH cant TL deflection,", QANumber(L.RHCantDefTotal()));
  }
  // A cantilever-only member keeps its results in the right-hand cantilever's getters; its maxima
  // are written at 0, the support.
  if (L.IsCantOnly()) {
    auto cant = [&](const std::string& key, const std::string& value) {
      ts.push_back(U + ",Cant " + key + value);
    };
    cant("maxBM,", atFixed(L.RHCantMaxBM(), 0));
    cant("maxSF,", atFixed(L.RHCantMaxSF(), 0));
    cant("DL deflection,", QANumber(L.RHCantDefDead()));
    cant("LL deflection,", QANumber(L.RHCantDefLive()));
    cant("TL deflection,", QANumber(L.RHCantDefTotal()));
  }
  for (TBeamMember* m :
       {KindHasSteel(fWhat) ? fStl.get() : nullptr, KindHasTimber(fWhat) ? fTim.get() : nullptr})
    if (m) {
      // The number is handed over before the member writes, so its lines can carry the beam's
      // current one.
      m->Item().SetUniqueId(UniqueId());
      m->Item().AddQALines(ts);
    }
}
