// The load list's analysis: reactions, moments and shears at a point, the whole-list
// recalculation, the member geometry, the maxima searches and the deflection numerators.
#include "beam/BeamLoads.h"
#include "beam/CustomBeamLoad.h"
#include "beam/SingleText.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Durations passed where a load of every real duration should count. Taken together with the
// Contains test in BMat, a load whose duration is duNone adds nothing.
constexpr TLoadDurs AllButNone{duDead, duLive, duTotal, duBF};

// Gatekeeper for the three-slot result caches. Eq is used directly as their index, so it must pass
// this test before a cache is touched; the callers answer 0 for an equation that fails it.
bool KnownEquation(TEquation Eq) {
  return Eq == eqNoFactor || Eq == eqNoFactorAllLoads || Eq == eqFactored;
}

// Rounds to the nearest hundredth, halves to the even hundredth.
float RoundHundredthEven(float v) {
  // The rounding mode belongs to the whole thread, so it is saved and put back; leaving it changed
  // would alter later floating-point results elsewhere. With FE_TONEAREST a tie goes to the even
  // hundredth: 2.125 becomes 212.5, then 212, and gives 2.12.
  const int old = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(double(v) * 100) / 100;
  std::fesetround(old);
  return static_cast<float>(r);
}

// NaN in LdValue is the mark of a maximum not computed yet; the position and equation beside it
// mean nothing until then.
TValPos StaleValPos() {
  return TValPos{NaNSingle, 0, eqNoFactor};
}

} // namespace

// The cache arrays start as zeros from their member initialisers, and 0 would pass for a computed
// result. Filling them with NaN makes the first call of each getter do the calculation.
TCustomBeamLoadList::TCustomBeamLoadList() {
  fSpanMaxSF.fill(StaleValPos());
  fSpanMaxSFUnf.fill(StaleValPos());
  fLHCantMaxBM = fLHCantMaxSF = fRHCantMaxBM = fRHCantMaxSF = StaleValPos();
  fReactR1.fill(NaNSingle);
  fReactR2.fill(NaNSingle);
  fRootBMLHCant.fill(NaNSingle);
  fRootBMRHCant.fill(NaNSingle);
  fRootSFLHCant.fill(NaNSingle);
  fRootSFRHCant.fill(NaNSingle);
}

TCustomBeamLoadList::~TCustomBeamLoadList() = default;

// ---- loads ------------------------------------------------------------------------------------

TCustomBeamLoad* TCustomBeamLoadList::GetLoad(int i) const {
  // A bad index is reported and answered with null, so the accessors below each test the pointer
  // and fall back to a neutral value: aUndefined, '-', duNone, an empty text or 0.
  if (i < 0 || i >= Count()) {
    BeamLoadAssertion("Cannot get beam " + std::to_string(fOwnerId) + " load " + std::to_string(i));
    return nullptr;
  }
  return fLoads[static_cast<std::size_t>(i)].get();
}

TBeamLoadTyp TCustomBeamLoadList::GetLoadTyp(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Typ() : aUndefined;
}

char TCustomBeamLoadList::GetLoadTypCh(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Data().TypChr : '-';
}

TLoadDur TCustomBeamLoadList::GetLoadDur(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Dur() : duNone;
}

std::string TCustomBeamLoadList::GetLoadDurXP(int i) const {
  return std::string(LoadDurText(GetLoadDur(i)));
}

std::string TCustomBeamLoadList::GetLoadName(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->LdName() : std::string();
}

std::string TCustomBeamLoadList::GetLoad1XP(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Data().Ld1XP : std::string();
}

std::string TCustomBeamLoadList::GetLoadFromXP(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Data().FromXP : std::string();
}

std::string TCustomBeamLoadList::GetLoad2XP(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Data().Ld2XP : std::string();
}

std::string TCustomBeamLoadList::GetLoadThruXP(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Data().ThruXP : std::string();
}

float TCustomBeamLoadList::GetLoadW1(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Ld1Val() : 0.0f;
}

float TCustomBeamLoadList::GetLoadW2(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->Ld2Val() : 0.0f;
}

// Returns the position as last cached, without recalculating. It is NaN for a load that has not
// worked out its start yet, so a caller needing a current value must recalculate first.
float TCustomBeamLoadList::GetLoadFrom(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->FromVal() : 0.0f;
}

float TCustomBeamLoadList::GetLoadThru(int i) const {
  const TCustomBeamLoad* l = GetLoad(i);
  return l != nullptr ? l->ThruVal() : 0.0f;
}

// The returned pointer stays usable while the list grows or is sorted, because only the owning
// pointers move. It dangles once the load is deleted or the list is cleared.
TCustomBeamLoad* TCustomBeamLoadList::Append(std::unique_ptr<TCustomBeamLoad> load) {
  fLoads.push_back(std::move(load));
  fEdited = true;
  return fLoads.back().get();
}

void TCustomBeamLoadList::Insert(int i, std::unique_ptr<TCustomBeamLoad> load) {
  // An index outside the list is brought to the nearest end: with 3 loads, -1 inserts at the front
  // and 9 appends.
  i = std::clamp(i, 0, Count());
  fLoads.insert(fLoads.begin() + i, std::move(load));
  fEdited = true;
}

void TCustomBeamLoadList::Delete(int i) {
  if (i >= 0 && i < Count()) {
    fLoads.erase(fLoads.begin() + i);
    fEdited = true;
  }
}

void TCustomBeamLoadList::ZapLoads() {
  fLoads.clear();
}

// Clears the results and also flags the loads themselves, so that each recalculates at its next
// Ensure and not only at the next RedoAll.
void TCustomBeamLoadList::MarkAllChanged() {
  ResetFields();
  for (auto& l : fLoads)
    l->SetEdited(true);
  fEdited = true;
}

void TCustomBeamLoadList::CheckListStatus() {
  for (auto& l : fLoads)
    l->CheckStatus();
}

// ---- setters ----------------------------------------------------------------------------------

void TCustomBeamLoadList::SetDeadLive(bool Value) {
  if (Value == fDeadLive)
    return;
  fDeadLive = Value;
  // Merging has to come before the loop below gives the loads their new duration, because a pair
  // is recognised by the D and L at the end of its two reference texts.
  if (!Value)
    MergeBroughtForwardPairs();
  for (auto& l : fLoads) {
    l->SetDur(Value ? duLive : duTotal);
    l->SetEdited(true);
  }
  fEdited = true;
}

// Entered as dead and live loads, one reaction brought forward is two point loads at one place:
// "#1R1D" and "#1R1L". As totals both would read the whole reaction "#1R1", counting it twice,
// so the live one goes and the dead one becomes the total.
void TCustomBeamLoadList::MergeBroughtForwardPairs() {
  std::vector<std::string> deadRefs;
  for (const auto& l : fLoads) {
    const TBeamLoadRec& d = l->Data();
    if (d.TypChr == 'P' && d.Ld1XP.starts_with('#') && d.Ld1XP.ends_with('D'))
      deadRefs.push_back(BFRefForDuration(d.Ld1XP, false, duTotal) + "@" + d.FromXP);
  }
  // Runs backwards because Delete closes the gap: going forwards, the load after a deleted one
  // would be skipped.
  for (int i = Count() - 1; i >= 0; --i) {
    const TBeamLoadRec& d = fLoads[static_cast<std::size_t>(i)]->Data();
    if (d.TypChr != 'P' || !d.Ld1XP.starts_with('#') || !d.Ld1XP.ends_with('L'))
      continue;
    // The key is a copy of its own, and d is not used after it. That matters because d refers into
    // the load that Delete destroys a few lines on.
    const std::string key = BFRefForDuration(d.Ld1XP, false, duTotal) + "@" + d.FromXP;
    const auto dead = std::find(deadRefs.begin(), deadRefs.end(), key);
    if (dead == deadRefs.end())
      continue;
    // Using up the entry keeps duplicates right: with one dead and two live loads of the same
    // reaction at the same place, one live load is removed and the other stays.
    deadRefs.erase(dead); // one dead load pairs with one live load
    Delete(i);
  }
}

void TCustomBeamLoadList::SetSpan(float x) {
  // Setting the same span again changes nothing, and so keeps the text the span was read as. A NaN
  // span never equals itself and therefore always takes the full path.
  if (x == fSpan)
    return;
  fSpan = x;
  fSpanAsRead.clear();
  for (auto& l : fLoads)
    l->SetSpanOnly(x);
  fEdited = true;
}

// Drops cached results without marking anything as edited. For the maxima only LdValue becomes
// NaN, since that is the field their getters test; the old positions stay behind and must not be
// read on their own.
void TCustomBeamLoadList::ResetFields() {
  for (auto& l : fLoads)
    l->ClearResults();
  fReactR1.fill(NaNSingle);
  fReactR2.fill(NaNSingle);
  fRootBMLHCant.fill(NaNSingle);
  fRootBMRHCant.fill(NaNSingle);
  fRootSFLHCant.fill(NaNSingle);
  fRootSFRHCant.fill(NaNSingle);
  fSpanMaxBM.LdValue = NaNSingle;
  for (int i = 0; i < 4; ++i) {
    fSpanMaxSF[i].LdValue = NaNSingle;
    fSpanMaxSFUnf[i].LdValue = NaNSingle;
  }
  fLHCantMaxBM.LdValue = fLHCantMaxSF.LdValue = NaNSingle;
  fRHCantMaxBM.LdValue = fRHCantMaxSF.LdValue = NaNSingle;
  fLHCantDefDead = fLHCantDefLive = fLHCantDefTotal = NaNSingle;
  fSpanDefDead = fSpanDefLive = fSpanDefTotal = NaNSingle;
  fRHCantDefDead = fRHCantDefLive = fRHCantDefTotal = NaNSingle;
}

// ---- reactions --------------------------------------------------------------------------------

float TCustomBeamLoadList::GetReactR1(TEquation Eq) {
  if (!KnownEquation(Eq))
    return 0;
  // The reference ties the local name to the cache slot, so the assignment below stores the result
  // for the next call. The sum runs in double and is narrowed once, which avoids a rounding to
  // Single at each load. If a load answers NaN, the slot stays NaN and the next call tries again.
  float& cached = fReactR1[Eq];
  if (std::isnan(cached)) {
    double sum = 0;
    for (auto& l : fLoads)
      sum += l->ReactR1(Eq);
    cached = static_cast<float>(sum);
  }
  return cached;
}

float TCustomBeamLoadList::GetReactR2(TEquation Eq) {
  if (!KnownEquation(Eq))
    return 0;
  float& cached = fReactR2[Eq];
  if (std::isnan(cached)) {
    double sum = 0;
    for (auto& l : fLoads)
      sum += l->ReactR2(Eq);
    cached = static_cast<float>(sum);
  }
  return cached;
}

// Example with a 4 m span and a 10 kN live load 1 m beyond R2: its right-cantilever part gives
// -2.5 kN at R1 and 12.5 kN at R2. R1 leaves the -2.5 out, as the load may be absent, while R2
// takes the 12.5. Were the load dead or total, R1 would take the -2.5 as well.
float TCustomBeamLoadList::DesignReaction(bool Right, bool LiveOnly) {
  double sum = 0;
  // Written as a negated comparison so that a NaN span counts as no span, too.
  const bool cantOnly = !(fSpan > 0);
  for (auto& l : fLoads) {
    // The part reactions and the duration are read from the load directly, so pending edits have
    // to be worked in first.
    l->Ensure();
    const TLoadDur d = l->Dur();
    if (LiveOnly && d != duLive)
      continue;
    const bool always = d == duDead || d == duTotal;
    double s;
    if (Right) {
      s = double(l->R2Part(mpSpan)) + l->R2Part(mpRHCant);
      if (always)
        s += l->R2Part(mpLHCant);
    } else {
      s = double(l->R1Part(mpLHCant)) + l->R1Part(mpSpan);
      if (always || cantOnly)
        s += l->R1Part(mpRHCant);
    }
    sum += s;
  }
  return static_cast<float>(sum);
}

float TCustomBeamLoadList::R1UnfAllLoads() {
  return DesignReaction(false, false);
}

float TCustomBeamLoadList::R2UnfAllLoads() {
  return DesignReaction(true, false);
}

// The unfactored reaction at one end (right when Right) of the live loads, or of every load that
// is not live. The two ends count the same loads: counting only duDead at the right end lost the
// whole of a totals project's loads from the "dead" reaction that "#nR2D" brings forward.
float TCustomBeamLoadList::UnfReactionOf(bool Live, bool Right) {
  double sum = 0;
  for (auto& l : fLoads)
    if ((l->Dur() == duLive) == Live)
      sum += Right ? l->GetR2Comp() : l->GetR1Comp();
  return static_cast<float>(sum);
}

float TCustomBeamLoadList::R1UnfAllDeadLoads() {
  return UnfReactionOf(false, false);
}
float TCustomBeamLoadList::R2UnfAllDeadLoads() {
  return UnfReactionOf(false, true);
}
float TCustomBeamLoadList::R1UnfEveryLiveLoad() {
  return UnfReactionOf(true, false);
}
float TCustomBeamLoadList::R2UnfEveryLiveLoad() {
  return UnfReactionOf(true, true);
}

float TCustomBeamLoadList::R1DesignLiveLoads() {
  return DesignReaction(false, true);
}

float TCustomBeamLoadList::R2DesignLiveLoads() {
  return DesignReaction(true, true);
}

// The least reaction at R1: a live load counts only through its far-cantilever part, which lifts
// this support, while its span and near-cantilever parts are taken as absent. Dead and total loads
// count in full. A 10 kN live load 1 m beyond a 4 m span gives -2.5 kN; the same load at midspan
// gives 0. No duration factor is applied to the parts.
float TCustomBeamLoadList::R1FactMin() {
  double sum = 0;
  for (auto& l : fLoads) {
    l->Ensure();
    sum += l->R1Part(mpRHCant);
    if (l->Dur() == duDead || l->Dur() == duTotal)
      sum += double(l->R1Part(mpLHCant)) + l->R1Part(mpSpan);
  }
  return static_cast<float>(sum);
}

// Mirror image of R1FactMin: here the left cantilever is the far one, and its live load is always
// counted.
float TCustomBeamLoadList::R2FactMin() {
  double sum = 0;
  for (auto& l : fLoads) {
    l->Ensure();
    sum += l->R2Part(mpLHCant);
    if (l->Dur() == duDead || l->Dur() == duTotal)
      sum += double(l->R2Part(mpSpan)) + l->R2Part(mpRHCant);
  }
  return static_cast<float>(sum);
}

// Adds to what Values already holds, so the caller must start from cleared values unless it wants
// to collect several members. Any ReactNo other than 1 means R2.
void TCustomBeamLoadList::FillReacts(int ReactNo, TDurValueArray& Values) {
  for (auto& l : fLoads) {
    const float r = ReactNo == 1 ? l->GetR1Comp() : l->GetR2Comp();
    Values.SetDurVal(l->Dur(), Values.GetDurVal(l->Dur()) + r);
  }
}

namespace {

// Common body of the four root getters: perLoad picks the moment or shear of one load, and the sum
// is cached by equation. The duration factor enters for eqFactored only; the other two equations
// use 1. For example, root moments of -10 dead and -5 live give -15 unfactored and -14 - 8 = -22
// factored.
template <typename PerLoad>
float RootValue(std::vector<std::unique_ptr<TCustomBeamLoad>>& loads, std::array<float, 3>& cache,
                TEquation Eq, const char* name, PerLoad perLoad) {
  if (!KnownEquation(Eq)) {
    // An unknown equation is reported once for each load, so an empty list answers 0 without a
    // report.
    for (std::size_t i = 0; i < loads.size(); ++i)
      BeamLoadAssertion(std::string(name) + " ??");
    return 0;
  }
  float& cached = cache[Eq];
  if (std::isnan(cached)) {
    double sum = 0;
    for (auto& l : loads) {
      l->Ensure();
      const double f = Eq == eqFactored ? l->DurFactor(eqFactored) : 1.0;
      sum += perLoad(*l) * f;
    }
    cached = static_cast<float>(sum);
  }
  return cached;
}

} // namespace

float TCustomBeamLoadList::GetRootBMLHCant(TEquation Eq) {
  return RootValue(fLoads, fRootBMLHCant, Eq, "GetRootBMLHCant",
                   [](TCustomBeamLoad& l) { return double(l.RootBMLHCant()); });
}

float TCustomBeamLoadList::GetRootBMRHCant(TEquation Eq) {
  return RootValue(fLoads, fRootBMRHCant, Eq, "GetRootBMRHCant",
                   [](TCustomBeamLoad& l) { return double(l.RootBMRHCant()); });
}

float TCustomBeamLoadList::GetRootSFLHCant(TEquation Eq) {
  return RootValue(fLoads, fRootSFLHCant, Eq, "GetRootSFLHCant",
                   [](TCustomBeamLoad& l) { return double(l.RootSFLHCant()); });
}

float TCustomBeamLoadList::GetRootSFRHCant(TEquation Eq) {
  return RootValue(fLoads, fRootSFRHCant, Eq, "GetRootSFRHCant",
                   [](TCustomBeamLoad& l) { return double(l.RootSFRHCant()); });
}

// ---- values at a point ------------------------------------------------------------------------

float TCustomBeamLoadList::BMat(double x, TLiveOn LLon, TLoadDurs LdDurs, TEquation Equation) {
  float sum = 0;
  for (auto& l : fLoads) {
    if (!LdDurs.Contains(l->Dur()))
      continue;
    // The factor depends on x as well as on the equation, so it has to be asked for again at each
    // point and cannot be taken out of the search loops.
    const float e = static_cast<float>(l->LHCantFactor(Equation, x) * l->RawBMLHCantLoadOnly(x));
    const float g = static_cast<float>(l->SpanFactor(Equation, x) * l->RawBMSpanLoadOnly(x));
    const float h = static_cast<float>(l->RHCantFactor(Equation, x) * l->RawBMRHCantLoadOnly(x));
    if (!fDeadLive || l->Dur() != duLive) {
      sum += e + g + h;
      continue;
    }
    switch (LLon) {
    case loSpanOnly:
      sum += g;
      break;
    case loCantOnly:
      sum += e + h;
      break;
    case loAll:
      sum += e + g + h;
      break;
    case loMax: {
      const float t = e + g + h;
      if (std::fabs(t) >= std::fabs(e + h))
        sum += std::fabs(t) >= std::fabs(g) ? t : g;
      else
        sum += e + h;
      break;
    }
    }
  }
  return sum;
}

// Picks the live-load arrangement from where x lies: cantilever loads for a point on a cantilever,
// span loads for a point within the span, both supports included. A point beyond the outermost
// loads answers 0. The extents come from CalcGeometry, which must have run since the loads last
// changed.
float TCustomBeamLoadList::SpanBMatWhere(TEquation Equation, double x) {
  if (!KnownEquation(Equation))
    return 0;
  TLiveOn where;
  if (!(fSpan > 0) && fIsCantOnly) {
    // A cantilever-only member: from the support outwards everything is cantilever.
    if (x >= 0 && x <= fMaxThru)
      where = loCantOnly;
    else
      return 0;
  } else if (x < 0 && x >= fMinFrom) {
    where = loCantOnly;
  } else if (x > fSpan && x <= fMaxThru) {
    where = loCantOnly;
  } else if (x >= 0 && x <= fSpan) {
    where = loSpanOnly;
  } else {
    return 0;
  }
  return BMat(x, where, AllButNone, Equation);
}

float TCustomBeamLoadList::SFat(double x, TLiveOn, TEquation Equation) {
  // Six sums, one at the maximum and one at the minimum factor for each part of the member. The
  // loads on one part are added up first, so they switch between the two factors together and
  // never one by one.
  double Lmax = 0, Smax = 0, Rmax = 0, Lmin = 0, Smin = 0, Rmin = 0;
  for (auto& l : fLoads) {
    const double sl = l->RawSFLHCantLoadOnly(x), ss = l->RawSFSpanLoadOnly(x),
                 sr = l->RawSFRHCantLoadOnly(x);
    const double fmax = l->SFMaxFactor(Equation), fmin = l->SFMinFactor();
    Lmax += sl * fmax;
    Smax += ss * fmax;
    Rmax += sr * fmax;
    Lmin += sl * fmin;
    Smin += ss * fmin;
    Rmin += sr * fmin;
  }
  double result = Lmax + Smax + Rmax;
  // With all three parts at maximum as the starting value, these seven complete the eight
  // combinations of three parts at two factors. The largest in size wins but keeps its sign, and a
  // tie keeps the earlier one.
  const double patterns[7] = {Lmin + Smin + Rmin, Lmin + Smin + Rmax, Lmin + Smax + Rmin,
                              Lmin + Smax + Rmax, Lmax + Smin + Rmin, Lmax + Smin + Rmax,
                              Lmax + Smax + Rmin};
  for (double p : patterns)
    if (std::fabs(p) > std::fabs(result))
      result = p;
  return static_cast<float>(result);
}

float TCustomBeamLoadList::ChartSFat(double x) {
  return SFat(x, loAll, eqNoFactor);
}

float TCustomBeamLoadList::ChartBMat(double x) {
  double sum = 0;
  for (auto& l : fLoads)
    sum += double(l->RawBMLHCantLoadOnly(x)) + l->RawBMSpanLoadOnly(x) + l->RawBMRHCantLoadOnly(x);
  return static_cast<float>(sum);
}

float TCustomBeamLoadList::HoggingSpanBMat(double x, TLoadDurs LdDurs, TEquation Equation) {
  // The loads' status is brought up to date here because, unlike the reactions, this value is not
  // cached and may be asked for between recalculations.
  CheckListStatus();
  double sum = 0;
  for (auto& l : fLoads)
    if (LdDurs.Contains(l->Dur()))
      sum += l->HoggingSpanBMat(Equation, x);
  return static_cast<float>(sum);
}

float TCustomBeamLoadList::DistLoadAt(double x, TLoadDurs LdDurs, TEquation Equation) {
  double sum = 0;
  for (auto& l : fLoads)
    if (LdDurs.Contains(l->Dur()))
      sum += l->DistLoadAt(LdDurs, Equation, x);
  return static_cast<float>(sum);
}

float TCustomBeamLoadList::TotLoad(TEquation Equation) {
  if (!KnownEquation(Equation))
    return 0;
  double sum = 0;
  for (auto& l : fLoads) {
    l->Ensure();
    const double parts =
        double(l->Part(mpLHCant).Unf) + l->Part(mpSpan).Unf + l->Part(mpRHCant).Unf;
    // Factored, a 10 kN dead load and a 5 kN live load total 10 x 1.4 + 5 x 1.6 = 22 kN;
    // unfactored they total 15 kN.
    sum += parts * l->DurFactor(Equation);
  }
  return static_cast<float>(sum);
}

// Adds the point loads that lie within half a millimetre of x, so positions that differ only by
// Single rounding still meet. A position not calculated yet is NaN, fails the comparison and is
// left out.
float TCustomBeamLoadList::PLDeadAt(double x) {
  double sum = 0;
  for (auto& l : fLoads)
    if (l->Typ() == aPL && l->Dur() == duDead && std::fabs(x - l->FromVal()) < 0.0005)
      sum += l->Ld1Val();
  return static_cast<float>(sum);
}

// Counts every duration other than dead, so in a totals project the total point loads appear here.
float TCustomBeamLoadList::PLLiveAt(double x) {
  double sum = 0;
  for (auto& l : fLoads)
    if (l->Typ() == aPL && l->Dur() != duDead && std::fabs(x - l->FromVal()) < 0.0005)
      sum += l->Ld1Val();
  return static_cast<float>(sum);
}

// The share of point loads in the load on the span alone; cantilever parts are ignored. Sizes are
// added, so an uplift cannot cancel a downward load: 30 kN of point loads beside a 10 kN UDL gives
// 75. A span without load answers 0 instead of dividing by zero.
float TCustomBeamLoadList::PLpercent() {
  double pl = 0, all = 0;
  for (auto& l : fLoads) {
    l->Ensure();
    const double s = std::fabs(l->Part(mpSpan).Unf);
    all += s;
    if (l->Typ() == aPL)
      pl += s;
  }
  return all == 0 ? 0.0f : static_cast<float>(std::fabs(100 * pl / all));
}

bool TCustomBeamLoadList::HasPLBetween(double P1, double P2) {
  // Relies on the sorted order and the index range set by CalcLoadCount. The Count() test covers
  // loads deleted since, and a range with no point loads has fLastPL below fFirstPL, so the loop
  // does not run. Both ends P1 and P2 belong to the stretch.
  for (int i = std::max(fFirstPL, 0); i <= fLastPL && i < Count(); ++i) {
    const float f = fLoads[static_cast<std::size_t>(i)]->FromVal();
    if (P1 <= f && f <= P2)
      return true;
  }
  return false;
}

// The length goes in as a product in mm, so a number written directly before L multiplies it. For
// 6 m, "L/360" becomes "*1000*6.000/360" and, without its leading star, "1000*6.000/360", which is
// 16.67 mm; "2L" becomes "2*1000*6.000".
std::string TCustomBeamLoadList::LengthExpr(double length, const std::string& XP) {
  std::string work = XP;
  for (char& c : work)
    if (c == 'l')
      c = 'L';
  // The first six characters are the fixed "*1000*"; the number is written after them with one
  // byte kept back for the terminator. Even the largest Single, 39 digits and three decimals,
  // fits. to_chars writes a decimal point in any locale, as the expression needs.
  char buf[64] = "*1000*";
  *std::to_chars(buf + 6, buf + sizeof buf - 1, length, std::chars_format::fixed, 3).ptr = '\0';
  std::string expanded;
  for (char c : work) {
    if (c == 'L')
      expanded += buf;
    else
      expanded += c;
  }
  if (!expanded.empty() && expanded.front() == '*')
    expanded.erase(0, 1);
  return expanded;
}

float TCustomBeamLoadList::Length4L(double length, std::string& XP) {
  // An empty text and a faulty one both answer 0, so 0 means no usable limit and not a limit of
  // nothing.
  if (XP.empty())
    return 0;
  // A faulty limit is the owner's settings fault (the member is not designed): no dialog here,
  // where the text would be shown with the length written in.
  double v = 0;
  if (!EvalExprSilently(LengthExpr(length, XP), v, euMillimetres).empty())
    return 0;
  return static_cast<float>(v);
}

TCustomBeamLoadList::TLengthsFault TCustomBeamLoadList::LengthsFaultOf() const {
  using TOf = TLengthsFault::TOf;
  // A span read as -8 would otherwise turn the member into a cantilever reaching from -8 m to
  // the last load, designed with nonsense numbers.
  const auto bad = [](float v) { return !(v >= 0) || std::isinf(v); };
  const std::string span =
      "Span " +
      (fSpanAsRead.empty() ? FloatStrFixed(fSpan, 3, false) : StoredTextOnScreen(fSpanAsRead)) +
      " m.";
  // This test comes before the comparison with LongestSpan because NaN is not greater than 100 and
  // would slip through there. The negated comparison in bad catches negative numbers and NaN, and
  // isinf catches infinity.
  if (bad(fSpan))
    return {TOf::Span, -1, span + " is negative or not a number"};
  if (bad(fLHCantLen) || bad(fRHCantLen))
    return {TOf::Cantilever, -1, "Cantilever length is negative or not a number"};
  if (fSpan > LongestSpan)
    return {TOf::Span, -1, span + " is longer than 100 m."};
  static_assert(LongestSpan == 100, "the message names it");
  // Stops at the first faulty load. Load holds its place from 0, the sentence counts from 1: the
  // first load is reported as "Load 1" with Load = 0. The place is valid only until the list is
  // next sorted or changed.
  for (std::size_t i = 0; i < fLoads.size(); ++i)
    if (const std::string& fault = fLoads[i]->Fault(); !fault.empty())
      return {TOf::Load, static_cast<int>(i),
              "Load " + std::to_string(i + 1) + " (" + fLoads[i]->LdName() + ") " + fault};
  if (fSettingsFault.empty())
    return {};
  return {TOf::Settings, -1, fSettingsFault};
}

float TCustomBeamLoadList::Span4L(std::string& XP) {
  return Length4L(fSpan, XP);
}

float TCustomBeamLoadList::Cant4L(int ReactNo, std::string& XP) {
  return Length4L(ReactNo == 1 ? fLHCantLen : fRHCantLen, XP);
}

// ---- whole-list recalculation -----------------------------------------------------------------

unsigned long TCustomBeamLoadList::fRedoAllCount = 0;

// The order matters. Old results go first, the loads then get the span and evaluate their texts,
// and only then can CalcLoadCount sort them and CalcGeometry read the member's extent from their
// positions. The maxima come after that, since their searches use the point-load range and the
// cantilever flags.
void TCustomBeamLoadList::RedoAll() {
  ++fRedoAllCount;
  fEdited = false;
  ResetFields();
  CheckListStatus();
  for (auto& l : fLoads)
    l->SetSpans(fSpan, fLHCantLen, fRHCantLen);
  for (auto& l : fLoads)
    l->Redo();
  CalcLoadCount();
  CalcGeometry();
  // The first hand-over could only give the cantilever lengths of the previous geometry. The loads
  // now get those just derived from their positions, which matter to loads that follow the
  // member's extent.
  for (auto& l : fLoads)
    l->SetSpans(fSpan, fLHCantLen, fRHCantLen);
  // A member no building has, or a load that cannot be evaluated, is told and left uncalculated:
  // stepping along a span of a million kilometres for its maxima would never end.
  if (LengthsFault().empty()) {
    CalcSpanMaxBMs();
    CalcSpanMaxSFs();
  }
  FillLoadDefTexts();
}

// Sorts the loads by kind and derives the index range of each kind from the counts. This moves
// loads, so an index kept from before may afterwards name another one. The counts go by TypChr and
// the sort by Typ, so the ranges hold only while the two agree.
void TCustomBeamLoadList::CalcLoadCount() {
  fOWLoadCount = fUDLCount = fRLCount = fVLCount = fPLCount = 0;
  for (auto& l : fLoads) {
    switch (l->Data().TypChr) {
    case 'O':
      ++fOWLoadCount;
      break;
    case 'U':
      ++fUDLCount;
      break;
    case 'R':
      ++fRLCount;
      break;
    case 'V':
      ++fVLCount;
      break;
    case 'P':
      ++fPLCount;
      break;
    default:
      break;
    }
  }
  // Kind order own weight, UDL, part UDL, varying load, point load; loads of one kind keep their
  // order (a stable sort, as the original bubble passes are).
  std::stable_sort(fLoads.begin(), fLoads.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a->Typ()) < static_cast<int>(b->Typ());
  });
  fLoadCount = Count();
  fLastLoad = fLoadCount - 1;
  // Each range begins right after the one before. One own weight, two UDLs and three point loads
  // give own weight 0 to 0, UDL 1 to 2 and point loads 3 to 5. A kind with no loads gets a last
  // index one below its first (here 3 to 2), so loops over it do not run.
  fFirstOWLoad = 0;
  fLastOWLoad = fOWLoadCount - 1;
  fFirstUDL = fLastOWLoad + 1;
  fLastUDL = fFirstUDL + fUDLCount - 1;
  fFirstRL = fLastUDL + 1;
  fLastRL = fFirstRL + fRLCount - 1;
  fFirstVL = fLastRL + 1;
  fLastVL = fFirstVL + fVLCount - 1;
  fFirstPL = fLastVL + 1;
  fLastPL = fFirstPL + fPLCount - 1;
}

void TCustomBeamLoadList::CalcGeometry() {
  // Own-weight loads follow the member's extent and take no part in it; with no other load the
  // extremes are 0.
  fMinFrom = fMaxFrom = fMinThru = fMaxThru = NaNSingle;
  bool any = false;
  for (auto& l : fLoads) {
    // Own weight is told apart here by its name and not by its type, so the text "o.w." is
    // significant.
    if (l->LdName() == "o.w.")
      continue;
    const float f = l->FromVal(), t = l->ThruVal();
    if (!any) {
      fMinFrom = fMaxFrom = f;
      fMinThru = fMaxThru = t;
      any = true;
    } else {
      fMinFrom = std::min(fMinFrom, f);
      fMaxFrom = std::max(fMaxFrom, f);
      fMinThru = std::min(fMinThru, t);
      fMaxThru = std::max(fMaxThru, t);
    }
  }
  if (!any)
    fMinFrom = fMaxFrom = fMinThru = fMaxThru = 0;
  // The cantilevers are not entered but follow from the loads. With a 6 m span, a load starting at
  // -1.5 gives a left cantilever of 1.5 m, and one ending at 7 gives a right cantilever of 1 m.
  // Loads within the supports give 0 at both ends.
  fLHCantLen = fMinFrom >= 0 ? 0.0f : std::fabs(fMinFrom);
  fRHCantLen = fSpan >= fMaxThru ? 0.0f : fMaxThru - fSpan;
  bool hasOW = false;
  for (auto& l : fLoads)
    hasOW = hasOW || l->GetIsOWLoad();
  const int n = Count();
  // A member with no span still counts as a beam while it has no load or just its own weight. In
  // the latter case fIsCantOnly is true as well, so the two flags are not opposites.
  fIsBeam = fSpan > 0 || (fSpan == 0 && n == 0) || (fSpan == 0 && n == 1 && hasOW);
  fIsCantOnly = fSpan == 0 && n > 0;
  fIsLHCantBeam = fIsBeam && fLHCantLen > 0;
  fIsRHCantBeam = fIsBeam && fRHCantLen > 0;
  fIsCantBeam = fIsLHCantBeam || fIsRHCantBeam;
  fIsBeamNoCants = fIsBeam && !fIsCantBeam;
}

// Finds the greatest moment in size in two passes: a coarse one over midspan, point loads,
// supports with a cantilever and 121 even stations, then millimetre steps around the best. Point
// loads are tried exactly because the moment peaks sharply under them. The flags and the
// point-load range must be current.
void TCustomBeamLoadList::CalcSpanMaxBM(bool Factored, TValPos& Result) {
  // A member that is not calculated has no maxima: stepping in millimetres along a span read as
  // 10^10 m would take minutes, whichever path (QA lines, summary, export) asks.
  if (!LengthsValid()) {
    Result = TValPos{NaNSingle, NaNSingle, eqNoFactor};
    return;
  }
  const TEquation eq = (Factored && !fDeadLive) ? eqNoFactorAllLoads : eqNoFactor;
  const TLoadDurs durs{duDead, duLive, duTotal, duBF};
  const double L = fSpan;
  double best = 0;
  bool started = false;
  auto tryAt = [&](double x, TEquation e) {
    const float v = BMat(x, loAll, durs, e);
    // The first trial is always taken, so Result is filled even when the moment is zero
    // everywhere. Later ones must be strictly larger, so a tie keeps the earlier position and
    // midspan is preferred.
    if (!started || std::fabs(v) > best) {
      Result = TValPos{v, static_cast<float>(x), e};
      best = std::fabs(v);
      started = true;
    }
    return std::fabs(double(v));
  };
  tryAt(L / 2, eq);
  for (int i = std::max(fFirstPL, 0); i <= fLastPL && i < Count(); ++i) {
    const float a = fLoads[static_cast<std::size_t>(i)]->FromVal();
    if (a > 0 && a < L)
      tryAt(a, eq);
  }
  if (fIsLHCantBeam)
    tryAt(0, eq);
  if (fIsRHCantBeam)
    tryAt(L, eq);
  for (int i = 0; i <= 120; ++i)
    tryAt(i * L / 120, eq);
  // Refinement in millimetre steps around the best position so far.
  const int oldRound = std::fegetround();
  std::fesetround(FE_TONEAREST);
  // The walk starts from a whole centimetre. On a 5 m span a best station at 59 x 5 / 120 = 2.4583
  // m starts it at 2.46 m.
  const double o = std::nearbyint(double(Result.LdPos) * 100) / 100;
  std::fesetround(oldRound);
  const TEquation e = Result.Eq;
  // Walks towards R2 for at most one station spacing and stops as soon as the moment falls below
  // the best; equal values let it go on. From 2.46 m on a 5 m span it ends before 2.5017 m. The
  // loop after it does the same towards R1, and both stay off the supports by a millimetre.
  for (int k = 0;; ++k) {
    const double u = o + k * 0.001;
    if (!(u < std::min(L - 0.001, o + L / 120)))
      break;
    if (tryAt(u, e) < best)
      break;
  }
  for (int k = 0;; ++k) {
    const double d = o - k * 0.001;
    if (!(d > std::max(0.001, o - L / 120)))
      break;
    if (tryAt(d, e) < best)
      break;
  }
}

// Expects Result.LdPos to be set and fills in only the value. The shear jumps under a point load,
// which is often where the moment peaks, so it is read 1 mm to either side and the larger size is
// kept, without its sign. Within a millimetre of a support the position itself is used, so as not
// to step off the span.
void TCustomBeamLoadList::SFnearMaxBM(TValPos& Result) {
  const double p = Result.LdPos, L = fSpan;
  const double a = std::fabs(SFat(p > 0.001 ? p - 0.001 : p, loSpanOnly, eqNoFactor));
  const double b = std::fabs(SFat(p > L - 0.001 ? p : p + 0.001, loSpanOnly, eqNoFactor));
  Result.LdValue = static_cast<float>(a > b ? a : b);
}

void TCustomBeamLoadList::CalcSpanMaxBMs() {
  CalcSpanMaxBM(false, fSpanMaxBMUnf);
  CalcSpanMaxBM(true, fSpanMaxBM);
  fSFatMaxBM.LdPos = fSpanMaxBM.LdPos;
  SFnearMaxBM(fSFatMaxBM);
}

void TCustomBeamLoadList::CalcSpanMaxSF(TLiveOn LLon, TEquation Equation, TValPos& Result) {
  if (!LengthsValid()) {
    Result = TValPos{NaNSingle, NaNSingle, Equation};
    return;
  }
  const double L = fSpan;
  double best = 0;
  bool started = false;
  auto tryAt = [&](double x) {
    const float v = SFat(x, LLon, Equation);
    if (!started || std::fabs(v) > best) {
      Result = TValPos{v, static_cast<float>(x), Equation};
      best = std::fabs(v);
      started = true;
    }
  };
  // The shear jumps at each support, so it is read a hundredth of a millimetre to either side as
  // well. The outer side is tried only where there is a cantilever; the inner 119 stations then
  // cover the span.
  tryAt(0);
  if (fIsRHCantBeam)
    tryAt(L + 0.00001);
  tryAt(L - 0.00001);
  tryAt(0.00001);
  if (fIsLHCantBeam)
    tryAt(-0.00001);
  for (int i = 1; i <= 119; ++i)
    tryAt(i * L / 120);
}

void TCustomBeamLoadList::CalcSpanMaxSFs() {
  fSFatMaxBM.LdPos = fSpanMaxBM.LdPos;
  SFnearMaxBM(fSFatMaxBM);
  auto& u = fSpanMaxSFUnf;
  CalcSpanMaxSF(loSpanOnly, eqNoFactor, u[loSpanOnly]);
  u[loMax] = u[loSpanOnly];
  if (fIsLHCantBeam || fIsRHCantBeam) {
    CalcSpanMaxSF(loAll, eqNoFactorAllLoads, u[loAll]);
    if (std::fabs(u[loAll].LdValue) > std::fabs(u[loMax].LdValue))
      u[loMax] = u[loAll];
    CalcSpanMaxSF(loCantOnly, eqNoFactor, u[loCantOnly]);
    if (std::fabs(u[loCantOnly].LdValue) > std::fabs(u[loMax].LdValue))
      u[loMax] = u[loCantOnly];
    if (std::fabs(u[loAll].LdValue) > std::fabs(u[loMax].LdValue))
      u[loMax] = u[loAll];
  } else {
    // Without cantilevers there is nothing for a cantilever arrangement to load, so it is zero and
    // the other arrangements share the span's result, which saves two searches.
    u[loCantOnly] = TValPos{0, 0, eqNoFactor};
    u[loMax] = u[loSpanOnly];
    u[loAll] = u[loSpanOnly];
  }
  fSpanMaxSF = u;
}

TValPos TCustomBeamLoadList::GetSpanMaxBM() {
  if (std::isnan(fSpanMaxBM.LdValue))
    CalcSpanMaxBM(false, fSpanMaxBM);
  return fSpanMaxBM;
}

TValPos TCustomBeamLoadList::GetSpanMaxSF(TLiveOn LLon) {
  // One call fills the slots of every arrangement. For a member that cannot be calculated the
  // value stays NaN, so each request comes back here, but the search then returns at once.
  if (std::isnan(fSpanMaxSF[LLon].LdValue))
    CalcSpanMaxSFs();
  return fSpanMaxSF[LLon];
}

// Moment at R1 of the loads on the left cantilever. ActsAt is negative there, so a downward load
// gives a hogging, negative moment: 10 kN at -1.5 m gives -15 kNm.
TValPos TCustomBeamLoadList::LHCantMaxBM() {
  if (std::isnan(fLHCantMaxBM.LdValue)) {
    double s = 0;
    for (auto& l : fLoads)
      s += double(l->Part(mpLHCant).Unf) * l->Part(mpLHCant).ActsAt;
    fLHCantMaxBM = TValPos{static_cast<float>(s), 0, eqNoFactor};
  }
  return fLHCantMaxBM;
}

// Sum of the loads on the cantilever, with downward loads positive; the position recorded is the
// support at x = 0.
TValPos TCustomBeamLoadList::LHCantMaxSF() {
  if (std::isnan(fLHCantMaxSF.LdValue)) {
    double s = 0;
    for (auto& l : fLoads)
      s += l->Part(mpLHCant).Unf;
    fLHCantMaxSF = TValPos{static_cast<float>(s), 0, eqNoFactor};
  }
  return fLHCantMaxSF;
}

// The arm is taken as span minus position, so that a downward load hogs here too: with a 6 m span,
// 10 kN at 7.5 m gives 10 x (6 - 7.5) = -15 kNm, recorded at x = span.
TValPos TCustomBeamLoadList::RHCantMaxBM() {
  if (std::isnan(fRHCantMaxBM.LdValue)) {
    double s = 0;
    for (auto& l : fLoads)
      s += double(l->Part(mpRHCant).Unf) * (double(fSpan) - l->Part(mpRHCant).ActsAt);
    fRHCantMaxBM = TValPos{static_cast<float>(s), fSpan, eqNoFactor};
  }
  return fRHCantMaxBM;
}

TValPos TCustomBeamLoadList::RHCantMaxSF() {
  if (std::isnan(fRHCantMaxSF.LdValue)) {
    double s = 0;
    for (auto& l : fLoads)
      s += l->Part(mpRHCant).Unf;
    fRHCantMaxSF = TValPos{static_cast<float>(s), fSpan, eqNoFactor};
  }
  return fRHCantMaxSF;
}

// ---- deflections ------------------------------------------------------------------------------

void TCustomBeamLoadList::CalcSpanDefs() {
  try {
    double dead = 0, live = 0;
    for (auto& l : fLoads) {
      if (l->Dur() == duLive)
        live += l->LdSpanDefLive();
      else
        dead += l->LdSpanDefDead();
    }
    fSpanDefDead = static_cast<float>(dead);
    fSpanDefLive = static_cast<float>(live);
    // When both parts exceed 1 they are rounded before they are added, so the total agrees with
    // the two figures shown. 10.124 and 5.254 become 10.12 and 5.25 and total 15.37, where the
    // unrounded sum would show as 15.38.
    if (fSpanDefDead > 1 && fSpanDefLive > 1) {
      fSpanDefDead = RoundHundredthEven(fSpanDefDead);
      fSpanDefLive = RoundHundredthEven(fSpanDefLive);
    }
    fSpanDefTotal = fSpanDefDead + fSpanDefLive;
  } catch (const std::exception& e) {
    ShowTaskWarning("CalcSpanDefs error", std::string("Error: ") + e.what());
  }
}

float TCustomBeamLoadList::SpanDefDead() {
  if (std::isnan(fSpanDefDead) || std::isnan(fSpanDefLive) || std::isnan(fSpanDefTotal))
    CalcSpanDefs();
  return fSpanDefDead;
}

float TCustomBeamLoadList::SpanDefLive() {
  // Called for its effect alone: it fills all three span deflections when one is missing. The
  // cantilever getters below work the same way.
  SpanDefDead();
  return fSpanDefLive;
}

float TCustomBeamLoadList::SpanDefTotal() {
  SpanDefDead();
  return fSpanDefTotal;
}

// A live load's span part lifts the tips, so it never counts; its far-cantilever part pushes the
// tip down and always counts.
void TCustomBeamLoadList::CalcTipDefs(bool left) {
  double dead = 0, live = 0;
  // Deflections are taken at the tip, meaning the outermost load position found by CalcGeometry.
  const double x = left ? fMinFrom : fMaxThru;
  for (auto& l : fLoads) {
    double lp, sp, rp;
    if (left) {
      lp = l->LdLHCantLoadLHCantDef(x);
      sp = l->LdSpanLoadLHCantDef(x);
      rp = l->LdRHCantLoadLHCantDef(x);
    } else if (fSpan > 0) {
      lp = l->LdLHCantLoadRHCantDef(x);
      sp = l->LdSpanLoadRHCantDef(x);
      rp = l->LdRHCantLoadRHCantDef(x);
    } else {
      // With no span there is neither a left cantilever nor a span part to turn the root, so only
      // the load on the cantilever itself moves the tip.
      lp = sp = 0;
      rp = l->LdRHCantLoadRHCantDef(x);
    }
    if (l->Dur() == duLive)
      live += lp + rp;
    else
      dead += lp + sp + rp;
  }
  if (left) {
    fLHCantDefDead = static_cast<float>(dead);
    fLHCantDefLive = static_cast<float>(live);
    fLHCantDefTotal = fLHCantDefDead + fLHCantDefLive;
  } else {
    fRHCantDefDead = static_cast<float>(dead);
    fRHCantDefLive = static_cast<float>(live);
    fRHCantDefTotal = fRHCantDefDead + fRHCantDefLive;
  }
}

float TCustomBeamLoadList::LHCantDefDead() {
  if (std::isnan(fLHCantDefDead) || std::isnan(fLHCantDefLive))
    CalcTipDefs(true);
  return fLHCantDefDead;
}

float TCustomBeamLoadList::LHCantDefLive() {
  LHCantDefDead();
  return fLHCantDefLive;
}

float TCustomBeamLoadList::LHCantDefTotal() {
  LHCantDefDead();
  return fLHCantDefTotal;
}

float TCustomBeamLoadList::RHCantDefDead() {
  if (std::isnan(fRHCantDefDead) || std::isnan(fRHCantDefLive))
    CalcTipDefs(false);
  return fRHCantDefDead;
}

float TCustomBeamLoadList::RHCantDefLive() {
  RHCantDefDead();
  return fRHCantDefLive;
}

float TCustomBeamLoadList::RHCantDefTotal() {
  RHCantDefDead();
  return fRHCantDefTotal;
}

void TCustomBeamLoadList::FillLoadDefTexts() {
  // The size of the member's total decides the decimals for all its loads, so the column lines up:
  // a total of 30 gives one decimal, 5 gives two and 0.05 gives three. A NaN total fails every
  // comparison and gets three.
  const float D = fSpan > 0 ? std::fabs(SpanDefTotal()) : std::fabs(RHCantDefTotal());
  if (D > 100)
    fDefDP = 0;
  else if (D > 25)
    fDefDP = 1;
  else if (D > 0.1f)
    fDefDP = 2;
  else
    fDefDP = 3;
  for (auto& l : fLoads) {
    // Without a span R1 is the root, so the right cantilever's length is also the x of its tip.
    const double v = fSpan > 0 ? double(l->LdSpanDefTotal()) : l->LdRHCantLoadRHCantDef(fRHCantLen);
    l->Txt[9] = FloatStrFixed(DecimalOfSingle(v), fDefDP, false);
    l->Txw[9] = static_cast<int>(l->Txt[9].size());
  }
}
