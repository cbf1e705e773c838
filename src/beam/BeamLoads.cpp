// Closed forms of the loads on a member with a span. Each load is split into a left-cantilever, a
// span and a right-cantilever part; the span part acts on a simply supported span L, the
// cantilever parts add their root moments to it.
#include "beam/BeamLoads.h"

#include "foundation/Dialogs.h"
#include "projects/ItemBase.h"

#include <algorithm>
#include <cmath>

namespace {

// Linear search of a short set: the methods below use it to ask whether the load's region touches
// the part of the member they are working on.
bool In(TWhereActs wa, std::initializer_list<TWhereActs> set) {
  return std::find(set.begin(), set.end(), wa) != set.end();
}

// Two decimals for the assertion texts; snprintf cuts off what the buffer cannot hold instead of
// writing past it.
std::string PosText(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  return buf;
}

} // namespace

// ---- full-span UDL ----------------------------------------------------------------------------

float TBeamLoadUDL::GetThru() {
  Ensure();
  return fSpan;
}

// The text passed in is dropped: a full-span load starts at the left support whatever is entered,
// so "0" goes to the base setter. SetThruXP pins the end to "L" in the same way.
void TBeamLoadUDL::SetFromXP(const std::string&) {
  TCustomBeamLoad::SetFromXP("0");
}

void TBeamLoadUDL::SetThruXP(const std::string&) {
  TCustomBeamLoad::SetThruXP("L");
}

// Positions are written as text and as number together so the two agree. With one intensity the
// second text is cleared, the slope is 0 and fLd2Val repeats fLd1Val, which lets code that reads
// both ends of a load treat this one alike.
void TBeamLoadUDL::CalcValues() {
  fData.Ld2XP.clear();
  fLdRoC = 0;
  SetDurationFlags();
  fData.FromXP = "0";
  fFrom = 0;
  fData.ThruXP = "L";
  fThru = fSpan;
  fLd1Val = static_cast<float>(EvalValueXP(fData.Ld1XP));
  fLd2Val = fLd1Val;
}

// The whole load sits in the span part, acting at mid-span: w = 5 on L = 4 gives 20 at 2. The
// cantilever parts are zeroed rather than left alone, so nothing from an earlier calculation stays
// in them.
void TBeamLoadUDL::CalcParts() {
  const double L = fSpan, w = fLd1Val;
  fData.FromXP = "0";
  fData.ThruXP = "L";
  fLdRoC = 0;
  fPart[mpLHCant].SetZero();
  fPart[mpRHCant].SetZero();
  fPart[mpSpan].Set(0, static_cast<float>(L), static_cast<float>(w * L), static_cast<float>(L / 2));
}

// Half the load goes to each support, held in the middle (span) slot of the three part slots. The
// product is formed in double and rounded to float once.
void TBeamLoadUDL::CalcLdR1() {
  const float half = static_cast<float>(double(fLd1Val) * fSpan / 2);
  fLdR1Unf = {0, half, 0};
  fLdR1UnfTotLoad = half;
}

void TBeamLoadUDL::CalcLdR2() {
  const float half = static_cast<float>(double(fLd1Val) * fSpan / 2);
  fLdR2Unf = {0, half, 0};
  fLdR2UnfTotLoad = half;
}

void TBeamLoadUDL::CalcCantLoadSpanDefs() {
  TCustomBeamLoad::CalcCantLoadSpanDefs();
  const double L = fSpan;
  fLdPartSpanDef[mpSpan] = static_cast<float>(5 * double(fLd1Val) * L * L * L * L / 384);
}

float TBeamLoadUDL::CalcSpanLoadSlopeR1() {
  const double L = fSpan;
  return static_cast<float>(double(fLd1Val) * L * L * L / 24);
}

// The load is symmetric about mid-span, so both end rotations have the same size.
float TBeamLoadUDL::CalcSpanLoadSlopeR2() {
  return CalcSpanLoadSlopeR1();
}

// Each half is worked from its nearer support, which keeps the diagram symmetric: with w = 5, L =
// 4 and reactions of 10, both x = 1 and x = 3 give 7.5. Mid-span has its own closed form because
// the two half-span tests are strict and would leave it at 0.
float TBeamLoadUDL::RawBMSpanLoadOnly(double x) {
  const double L = fSpan, w = fLd1Val;
  if (x == L / 2)
    return static_cast<float>(w * L * L / 8);
  if (x > 0 && x < L / 2)
    return static_cast<float>(x * (2 * double(GetR1Comp()) - w * x) / 2);
  if (x > L / 2 && x < L)
    return static_cast<float>((2 * double(GetR2Comp()) - w * (L - x)) * (L - x) / 2);
  return 0;
}

// Falls in a straight line from R1 at the left support: with w = 5 and L = 4, from 10 at x = 0 to
// -10 at x = 4. Both supports are included.
float TBeamLoadUDL::RawSFSpanLoadOnly(double x) {
  Ensure();
  if (x < 0 || x > fSpan)
    return 0;
  return static_cast<float>(R1Part(mpSpan) - double(fLd1Val) * x);
}

// The negated test gives 0 at the supports and beyond them, and also for a position that is not a
// number. No cantilever moments are added because this load has no cantilever parts.
float TBeamLoadUDL::BMat(TEquation Eq, double x) {
  Ensure();
  if (!(x > 0 && x < fSpan))
    return 0;
  return static_cast<float>(RawBMSpanLoadOnly(x) * DurFactor(Eq));
}

// Both ends are included here, so the load still counts at x = L; the part loads below leave out
// their end point.
float TBeamLoadUDL::DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) {
  Ensure();
  if (!LdDurs.Contains(fData.Dur) || x < fFrom || x > fThru)
    return 0;
  return static_cast<float>(fLd1Val * DurFactor(Eq));
}

// The limits are not clipped to the load, so the result holds for 0 <= P1 <= P2 <= L.
float TBeamLoadUDL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  return static_cast<float>((P2 - P1) * fLd1Val);
}

// ---- part UDL and own weight ------------------------------------------------------------------

void TBeamLoadRL::EvalPositions() {
  fFrom = static_cast<float>(EvalFromXP());
  fThru = static_cast<float>(EvalThruXP());
  // A position that does not evaluate is this load's fault, named by its field: swapping it into
  // the other field would name it so, and save it there.
  if (fThru < fFrom && fFault.empty()) {
    // Texts and numbers are swapped together, so what is stored still matches what is calculated:
    // 3 to 1 becomes 1 to 3. The splitting into parts below needs fFrom <= fThru; otherwise
    // lengths and totals would turn negative.
    std::swap(fData.FromXP, fData.ThruXP);
    std::swap(fFrom, fThru);
    ShowLoadWarning("Invalid load position",
                    fData.LdName +
                        ": start cannot be greater than end. Positions have been swapped");
  }
}

void TBeamLoadRL::CalcValues() {
  SetDurationFlags();
  EvalPositions();
  fLdRoC = 0;
  fLd1Val = static_cast<float>(EvalValueXP(fData.Ld1XP));
  fLd2Val = fLd1Val;
}

// Cuts the load at the supports, x = 0 and x = L; positions on the left cantilever are negative.
// With L = 4, w = 5 and a load from -1 to 5, the parts are 5 acting at -0.5, 20 at 2 and 5 at 4.5.
// Parts the load does not touch are zeroed so that old figures do not linger.
void TBeamLoadRL::CalcParts() {
  const TWhereActs wa = WhereActs();
  const double L = fSpan, w = fLd1Val, x1 = fFrom, x2 = fThru;
  auto fill = [w](TLoadPart& p, double from, double thru) {
    p.Set(static_cast<float>(from), static_cast<float>(thru), static_cast<float>((thru - from) * w),
          static_cast<float>((from + thru) / 2));
  };
  if (In(wa, {waLHCant, waLHCantSpan, waSpanBothCants}))
    fill(fPart[mpLHCant], x1, std::min(x2, 0.0));
  else
    fPart[mpLHCant].SetZero();
  if (In(wa, {waLHCantSpan, waSpanOnly, waSpanRHCant, waSpanBothCants}))
    fill(fPart[mpSpan], std::max(x1, 0.0), std::min(x2, L));
  else
    fPart[mpSpan].SetZero();
  if (In(wa, {waSpanRHCant, waRHCant, waSpanBothCants}))
    fill(fPart[mpRHCant], std::max(x1, L), x2);
  else
    fPart[mpRHCant].SetZero();
}

// Moments about the right support, part by part. For 5 at -0.5, 20 at 2 and 5 at 4.5 on L = 4 the
// shares are 5.625, 10 and -0.625, in total 15. A load on the right cantilever lifts the left
// support, hence the negative share.
void TBeamLoadRL::CalcLdR1() {
  const double L = fSpan;
  // Without a span there is no lever arm to divide by, so the reactions are 0. The negated test
  // also catches a span that is not a number.
  if (!(L > 0)) {
    fLdR1Unf = {0, 0, 0};
    fLdR1UnfTotLoad = 0;
    return;
  }
  auto r1 = [&](TMemberPart p) {
    return static_cast<float>((L - Part(p).ActsAt) * double(Part(p).Unf) / L);
  };
  fLdR1Unf[mpLHCant] = fFrom >= 0 ? 0.0f : r1(mpLHCant);
  fLdR1Unf[mpSpan] = r1(mpSpan);
  fLdR1Unf[mpRHCant] = fThru <= L ? 0.0f : r1(mpRHCant);
  fLdR1UnfTotLoad = fLdR1Unf[0] + fLdR1Unf[1] + fLdR1Unf[2];
}

// Moments about the left support; for each part this share and the one from CalcLdR1 add up to the
// part's load. The left-cantilever share is negative because that part acts at a negative
// position.
void TBeamLoadRL::CalcLdR2() {
  const double L = fSpan;
  if (!(L > 0)) {
    fLdR2Unf = {0, 0, 0};
    fLdR2UnfTotLoad = 0;
    return;
  }
  auto r2 = [&](TMemberPart p) {
    return static_cast<float>(double(Part(p).ActsAt) * Part(p).Unf / L);
  };
  fLdR2Unf[mpLHCant] = fFrom >= 0 ? 0.0f : r2(mpLHCant);
  fLdR2Unf[mpSpan] = r2(mpSpan);
  fLdR2Unf[mpRHCant] = fThru <= L ? 0.0f : r2(mpRHCant);
  fLdR2UnfTotLoad = fLdR2Unf[0] + fLdR2Unf[1] + fLdR2Unf[2];
}

// Exact comparison works because CalcParts clips the span part to 0 and fSpan. A load that runs on
// over the cantilevers therefore counts as covering the span too.
bool TBeamLoadRL::CoversWholeSpan() {
  return Part(mpSpan).From == 0 && Part(mpSpan).Thru == fSpan;
}

void TBeamLoadRL::CalcCantLoadSpanDefs() {
  TCustomBeamLoad::CalcCantLoadSpanDefs();
  const double L = fSpan, w = fLd1Val;
  const TLoadPart& sp = Part(mpSpan);
  const double Ws = sp.Unf;
  double def = 0;
  if (!(L > 0) || Ws == 0) {
    def = 0;
  } else if (CoversWholeSpan()) {
    // Ws is already the total w * L, so this is 5wL^4/384 with one L taken up in Ws.
    def = 5 * Ws * L * L * L / 384;
  } else if (In(WhereActs(), {waLHCantSpan, waSpanOnly, waSpanRHCant, waSpanBothCants})) {
    // Superposition of loads placed symmetrically about mid-span; delta(b) is the mid-span
    // numerator of a central UDL of length b.
    const double c = L / 2, fs = sp.From, ts = sp.Thru;
    auto delta = [&](double b) {
      return (8 * L * L * L - 4 * L * b * b + b * b * b) * w * b / 384;
    };
    // Twice the distance from the load's start to mid-span is the length h of a central load; by
    // symmetry half of its deflection belongs to the stretch from fs to mid-span. The stretch
    // between ts and mid-span, from the central length g, is then added or taken off. On L = 4 a
    // load from 0 to 1 is half of delta(4) - delta(2).
    if (fs <= c) {
      const double h = 2 * (c - fs), g = 2 * std::fabs(ts - c);
      def = ts <= c ? (delta(h) - delta(g)) / 2 : (delta(h) + delta(g)) / 2;
    } else {
      // The load lies wholly right of mid-span, so the mirrored difference applies: the longer
      // central load reaches to ts, the shorter one to fs.
      const double h = 2 * (ts - c), g = 2 * std::fabs(c - fs);
      def = (delta(h) - delta(g)) / 2;
    }
  }
  fLdPartSpanDef[mpSpan] = static_cast<float>(def);
}

// Uses wL^3/24, written with the total load, when the span is fully covered; a partly covered span
// goes to the strip calculation instead. CalcSpanLoadSlopeR2 makes the same choice.
float TBeamLoadRL::CalcSpanLoadSlopeR1() {
  const double L = fSpan;
  if (!(L > 0))
    return 0;
  if (CoversWholeSpan())
    return static_cast<float>(double(Part(mpSpan).Unf) * L * L / 24);
  return StripSlopeR1();
}

float TBeamLoadRL::CalcSpanLoadSlopeR2() {
  const double L = fSpan;
  if (!(L > 0))
    return 0;
  if (CoversWholeSpan())
    return static_cast<float>(double(Part(mpSpan).Unf) * L * L / 24);
  return StripSlopeR2();
}

// Three zones: before the load only the reaction acts, past it the whole load acts at its centre,
// and inside it only the loaded length left of x counts. With L = 4 and w = 5 from 1 to 3, Rs is 5
// and the moment at x = 2 is 10 - 2.5 = 7.5.
float TBeamLoadRL::RawBMSpanLoadOnly(double x) {
  const TWhereActs wa = WhereActs();
  const double L = fSpan;
  if (wa == waLHCant || wa == waRHCant || x < 0 || x > L)
    return 0;
  const TLoadPart& sp = Part(mpSpan);
  const double Ws = sp.Unf, as = sp.ActsAt, fs = sp.From, ts = sp.Thru, w = fLd1Val;
  const double Rs = L > 0 ? Ws - Ws * as / L : 0;
  if (x <= fs)
    return static_cast<float>(Rs * x);
  if (x >= ts)
    return static_cast<float>(Rs * x - (x - as) * Ws);
  return static_cast<float>(Rs * x - w * (x - fs) * (x - fs) / 2);
}

// Hogging is negative. Inside the load the moment grows with the square of the loaded length;
// between the load and the support the whole part acts at its centre; in the span the root moment
// fades in a straight line to 0 at L. For w = 5 from -1 to 0 on L = 4 that is -2.5 at the support
// and -1.25 at x = 2.
float TBeamLoadRL::RawBMLHCantLoadOnly(double x) {
  const TWhereActs wa = WhereActs();
  const double L = fSpan, x1 = fFrom;
  if (In(wa, {waSpanOnly, waSpanRHCant, waRHCant}) || x <= x1 || x >= L)
    return 0;
  const TLoadPart& lp = Part(mpLHCant);
  const double Wl = lp.Unf, al = lp.ActsAt, tl = lp.Thru;
  if (x >= 0)
    return static_cast<float>(al * Wl * (L - x) / L);
  if (x >= tl)
    return static_cast<float>(-(x - al) * Wl);
  return static_cast<float>(-double(fLd1Val) * (x - x1) * (x - x1) / 2);
}

// The mirror image: the root moment builds up from 0 at the left support to its full value at L,
// then dies away towards the load's end. Inside the load it is taken from the free end, so only
// the load right of x is needed.
float TBeamLoadRL::RawBMRHCantLoadOnly(double x) {
  const TWhereActs wa = WhereActs();
  const double L = fSpan, x2 = fThru;
  if (In(wa, {waSpanOnly, waLHCant, waLHCantSpan}) || x <= 0 || x >= x2)
    return 0;
  const TLoadPart& rp = Part(mpRHCant);
  const double Wr = rp.Unf, ar = rp.ActsAt, fr = rp.From, tr = rp.Thru;
  if (x == L)
    return static_cast<float>((L - ar) * Wr);
  if (x < L)
    return static_cast<float>((L - ar) * Wr * x / L);
  if (x < fr)
    return static_cast<float>((x - ar) * Wr);
  return static_cast<float>(-double(fLd1Val) * (tr - x) * (tr - x) / 2);
}

// Constant at R1 up to the load, falling by w per unit length through it, and constant again
// afterwards at R1 less the load, which is minus the right reaction.
float TBeamLoadRL::RawSFSpanLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  if (wa == waLHCant || wa == waRHCant || x < 0 || x > fSpan)
    return 0;
  const TLoadPart& sp = Part(mpSpan);
  const double R1s = R1Part(mpSpan);
  if (x <= sp.From)
    return static_cast<float>(R1s);
  if (x < sp.Thru)
    return static_cast<float>(R1s - (x - sp.From) * double(fLd1Val));
  return static_cast<float>(R1s - sp.Unf);
}

float TBeamLoadRL::RawSFLHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  const double x1 = fFrom;
  if (In(wa, {waSpanOnly, waSpanRHCant, waRHCant}) || x <= x1 || x >= fSpan)
    return 0;
  const TLoadPart& lp = Part(mpLHCant);
  if (x <= lp.Thru)
    return static_cast<float>((x1 - x) * double(fLd1Val));
  // On the cantilever, past the load, the shear is the whole part with a minus sign; from the
  // support on, the left reaction is added. With a part load of 5 and a reaction share of 5.625
  // the span carries 0.625.
  return static_cast<float>((x >= 0 ? double(R1Part(mpLHCant)) : 0.0) - lp.Unf);
}

// In the span only the left support's share acts, negative for a downward load. Beyond the right
// support the shear is the load still to the right of x: the whole part up to where it starts,
// then tapering to 0 at its end.
float TBeamLoadRL::RawSFRHCantLoadOnly(double x) {
  const TWhereActs wa = WhereActs();
  const TLoadPart& rp = Part(mpRHCant);
  if (In(wa, {waLHCant, waLHCantSpan, waSpanOnly}) || x < 0 || x > rp.Thru)
    return 0;
  if (x < fSpan)
    return R1Part(mpRHCant);
  if (x < rp.From)
    return rp.Unf;
  return static_cast<float>((rp.Thru - x) * double(fLd1Val));
}

// The start is included and the end is not, so of two loads that meet at a point only the later
// one counts there. Equations other than eqFactored give the plain intensity.
float TBeamLoadRL::DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) {
  Ensure();
  if (!LdDurs.Contains(fData.Dur) || x < fFrom || x >= fThru)
    return 0;
  const double f = Eq == eqFactored ? DurFactor(Eq) : 1.0;
  return static_cast<float>(fLd1Val * f);
}

// Intensity times the overlap of the two ranges: 5 from 1 to 3 asked for between 2 and 6 gives 5.
// Ranges that lie apart return first, since their overlap would come out negative.
float TBeamLoadRL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  if (P1 > fThru || P2 < fFrom)
    return 0;
  return static_cast<float>(fLd1Val * (std::min<double>(P2, fThru) - std::max<double>(P1, fFrom)));
}

float TBeamLoadRL::LdLHCantLoadLHCantDef(double x) {
  TCustomBeamLoad::LdLHCantLoadLHCantDef(x);
  if (x >= 0 || In(WhereActs(), {waSpanOnly, waSpanRHCant, waRHCant}))
    return 0;
  const double L = fSpan, x1 = fFrom;
  // The root moment is negative, and so is x, so the rotation term below comes out positive, which
  // is downwards. An end moment M turns the support by ML/3, again without EI.
  const double M1 = double(Part(mpLHCant).Unf) * Part(mpLHCant).ActsAt;
  // Rotation of R1 carried to the tip, then the cantilever's own bending by moment areas.
  double def = x * M1 * L / 3;
  double area = 0, q = 0;
  // q is the first moment of the bending diagram about the load's start, and negative, so
  // subtracting it adds deflection. With w = 5 from -1 to 0, L = 4 and x = -1 the terms are 3.333
  // for rotation and 0.625 for bending.
  StripAreas([this](double s) { return double(RawBMLHCantLoadOnly(s)); }, x1, 0.0, area, q);
  def -= q;
  // Outside the load's start the cantilever has no bending and runs on straight, so the slope
  // gathered there is multiplied by the extra length.
  if (x < x1)
    def += (x - x1) * area;
  return static_cast<float>(def);
}

float TBeamLoadRL::LdRHCantLoadRHCantDef(double x) {
  TCustomBeamLoad::LdRHCantLoadRHCantDef(x);
  const double L = fSpan, w = fLd1Val;
  if (x <= L || w == 0 || In(WhereActs(), {waLHCant, waLHCantSpan, waSpanOnly}))
    return 0;
  const TLoadPart& rp = Part(mpRHCant);
  const double r = x - L;
  const double M2 = (L - rp.ActsAt) * double(rp.Unf);
  const double rotation = (L - x) * M2 * L / 3;
  // When the load runs from the support exactly to x, within a small tolerance, wr^4/8 gives the
  // bending term directly. Other cases need the strip sum below.
  if (std::fabs(L - rp.From) < 0.0005 && std::fabs(x - rp.Thru) < 0.0005)
    return static_cast<float>(w * r * r * r * r / 8 + rotation);
  double area = 0, qAboutL = 0;
  StripAreas([this](double s) { return double(RawBMRHCantLoadOnly(s)); }, L, x, area, qAboutL);
  // The strips give the first moment about the support, but the deflection at x needs it about x;
  // this shifts it. The moment is 0 past the load's end, so an x farther out needs no extra term.
  const double qAboutTip = area * (x - L) - qAboutL;
  return static_cast<float>(rotation - qAboutTip);
}

// These fields are set after the base constructor has run, so the load is an own weight whatever
// type letter or name the record carried.
TBeamLoadOW::TBeamLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner)
    : TBeamLoadRL(Source, Owner) {
  fData.TypChr = 'O';
  fData.LdName = "o.w.";
  fTyp = aOW;
}

// ---- linearly varying load --------------------------------------------------------------------

void TBeamLoadVL::CalcValues() {
  // Positions must be evaluated, and swapped if need be, before the slope, which divides by their
  // difference. From 2 at x = 1 to 8 at x = 4 the slope is 2. A zero-length load, or a type letter
  // other than 'V', gets slope 0.
  SetDurationFlags();
  EvalPositions();
  fLd1Val = static_cast<float>(EvalValueXP(fData.Ld1XP));
  fLd2Val = static_cast<float>(EvalValueXP(fData.Ld2XP));
  if (fData.TypChr == 'V' && fThru != fFrom)
    fLdRoC = static_cast<float>((double(fLd2Val) - fLd1Val) / (double(fThru) - fFrom));
  else
    fLdRoC = 0;
}

void TBeamLoadVL::CalcParts() {
  const TWhereActs wa = WhereActs();
  const double L = fSpan, x1 = fFrom, x2 = fThru;
  // A trapezoid is treated as two triangles, one peaking at each end, whose centres lie at d/3 and
  // 2d/3. From 2 to 4 over 0 to 3 gives 9 acting at 1.667. If the end intensities sum to 0 the
  // midpoint is used, as the division would fail.
  auto fill = [](TLoadPart& p, double a, double b, double wa_, double wb_) {
    const double d = b - a;
    const double acts =
        (wa_ + wb_) == 0 ? (a + b) / 2 : a + (wa_ * d / 3 + wb_ * 2 * d / 3) / (wa_ + wb_);
    p.Set(static_cast<float>(a), static_cast<float>(b), static_cast<float>((wa_ + wb_) * d / 2),
          static_cast<float>(acts));
  };
  const double roc = fLdRoC;
  if (In(wa, {waLHCant, waLHCantSpan, waSpanBothCants})) {
    const double a = x1, b = std::min(x2, 0.0);
    fill(fPart[mpLHCant], a, b, fLd1Val, fLd1Val + (b - a) * roc);
  } else {
    fPart[mpLHCant].SetZero();
  }
  if (In(wa, {waLHCantSpan, waSpanOnly, waSpanRHCant, waSpanBothCants})) {
    const double a = std::max(x1, 0.0), b = std::min(x2, L);
    // A load that began on the left cantilever has already changed by the time it reaches the
    // support, so its intensity there is read from the slope line. The right part below does the
    // same at L.
    const double wa_ = x1 >= 0 ? double(fLd1Val) : WAt(0);
    fill(fPart[mpSpan], a, b, wa_, wa_ + (b - a) * roc);
  } else {
    fPart[mpSpan].SetZero();
  }
  if (In(wa, {waSpanRHCant, waRHCant, waSpanBothCants})) {
    const double a = std::max(x1, L), b = x2;
    fill(fPart[mpRHCant], a, b, x1 < L ? WAt(L) : double(fLd1Val), fLd2Val);
  } else {
    fPart[mpRHCant].SetZero();
  }
}

void TBeamLoadVL::CalcCantLoadSpanDefs() {
  TCustomBeamLoad::CalcCantLoadSpanDefs();
  const double L = fSpan;
  double def = 0;
  if (L > 0 && In(WhereActs(), {waLHCantSpan, waSpanOnly, waSpanRHCant, waSpanBothCants})) {
    const TLoadPart& sp = Part(mpSpan);
    // The mean intensity is exact here: what is left after removing it is antisymmetric about
    // mid-span and causes no deflection there.
    if (sp.From == 0 && sp.Thru == fSpan) {
      // The full-span UDL formula with the mean intensity.
      def = L * (WAt(0) + WAt(L)) * 5 * L * L * L / 768;
    } else {
      // Conjugate beam: the moment at mid-span of the M/EI load.
      const double h = L / 120;
      // The moment diagram is laid on the beam as a load. theta2 becomes its reaction at the right
      // support and rightHalf the moment about mid-span of the part right of it.
      double theta2 = 0, rightHalf = 0, prev = RawBMSpanLoadOnly(0);
      for (int i = 1; i <= 120; ++i) {
        const double m = RawBMSpanLoadOnly(i * h);
        const double ai = (prev + m) * h / 2, xi = (2 * i - 1) * h / 2;
        theta2 += ai * xi / L;
        // With 120 strips, mid-span falls on the border between strips 60 and 61, so no strip
        // straddles it.
        if (i >= 61)
          rightHalf += ai * (xi - L / 2);
        prev = m;
      }
      def = theta2 * L / 2 - rightHalf;
    }
  }
  fLdPartSpanDef[mpSpan] = static_cast<float>(def);
}

// The load is split into triangles T1 and T2 as in CalcParts, and the left reaction comes from
// moments about the right support. Inside the load the piece from its start to x is split again
// with the intensity at x. For 0 rising to 6 over a span of 3, Rs is 3 and the moment at 1.5 is
// 4.5 - 1.125 = 3.375.
float TBeamLoadVL::RawBMSpanLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  const double L = fSpan;
  if (wa == waLHCant || wa == waRHCant || L == 0 || !(x > 0 && x < L))
    return 0;
  const TLoadPart& sp = Part(mpSpan);
  const double a = sp.From, b = sp.Thru, d = b - a;
  const double wa_ = WAt(a), wb_ = WAt(b);
  const double T1 = wa_ * d / 2, T2 = wb_ * d / 2;
  const double Rs = T1 + T2 - (T1 * (a + d / 3) + T2 * (a + 2 * d / 3)) / L;
  if (x <= a)
    return static_cast<float>(Rs * x);
  if (x >= b)
    return static_cast<float>(Rs * x - T1 * (x - a - d / 3) - T2 * (x - a - 2 * d / 3));
  const double e = x - a;
  return static_cast<float>(Rs * x - (x - a - e / 3) * wa_ * e / 2 -
                            (x - a - 2 * e / 3) * WAt(x) * e / 2);
}

float TBeamLoadVL::RawBMLHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  const TLoadPart& lp = Part(mpLHCant);
  const double L = fSpan, a = lp.From, b = lp.Thru;
  if (In(wa, {waSpanOnly, waSpanRHCant, waRHCant}) || !(x >= a && x <= L))
    return 0;
  // The loaded length left of x ends at x itself, at the part's end or at the support, whichever
  // comes first. Past the part's end the whole of it therefore counts, and the left reaction joins
  // in once x is in the span.
  const double e = std::min(std::min(x, b), 0.0);
  const double d = e - a;
  const double T1 = double(fLd1Val) * d / 2, T2 = WAt(e) * d / 2;
  const double reaction = x > 0 ? x * double(R1Part(mpLHCant)) : 0.0;
  return static_cast<float>(reaction - T1 * (x - (a + d / 3)) - T2 * (x - (a + 2 * d / 3)));
}

float TBeamLoadVL::RawBMRHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  const double L = fSpan, x2 = fThru;
  if (In(wa, {waLHCant, waLHCantSpan, waSpanOnly}) || x < 0 || x > x2)
    return 0;
  const TLoadPart& rp = Part(mpRHCant);
  if (x <= L)
    return static_cast<float>(x * (L - rp.ActsAt) * double(rp.Unf) / L);
  if (x <= rp.From)
    return static_cast<float>((x - rp.ActsAt) * double(rp.Unf));
  // Only the load between x and the free end matters here, so the intensity at x is worked back
  // from the end value. The two triangles have lever arms of d/3 and 2d/3 from x.
  const double d = x2 - x, wx = double(fLd2Val) - d * fLdRoC;
  return static_cast<float>(-(d / 3) * wx * d / 2 - (2 * d / 3) * double(fLd2Val) * d / 2);
}

float TBeamLoadVL::RawSFSpanLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  if (wa == waLHCant || wa == waRHCant || x < 0 || x > fSpan)
    return 0;
  const TLoadPart& sp = Part(mpSpan);
  if (x <= sp.From)
    return R1Part(mpSpan);
  if (x >= sp.Thru)
    return -R2Part(mpSpan);
  return static_cast<float>(R1Part(mpSpan) - (WAt(sp.From) + WAt(x)) * (x - sp.From) / 2);
}

// In the span the left reaction less the whole part equals minus the right reaction, so that is
// returned directly. On the cantilever it is the trapezoid gathered from the load's start, with a
// minus sign.
float TBeamLoadVL::RawSFLHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  const TLoadPart& lp = Part(mpLHCant);
  if (In(wa, {waSpanOnly, waSpanRHCant, waRHCant}) || !(x >= lp.From && x < fSpan))
    return 0;
  if (x >= 0)
    return -R2Part(mpLHCant);
  if (x > lp.Thru)
    return -lp.Unf;
  return static_cast<float>(-(double(fLd1Val) + WAt(x)) * (x - lp.From) / 2);
}

// Taken from the free end: inside the load the shear is the trapezoid still to the right of x, and
// between support and load it is the whole part.
float TBeamLoadVL::RawSFRHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  if (In(wa, {waLHCant, waLHCantSpan, waSpanOnly}) || x < 0 || x > fThru)
    return 0;
  const TLoadPart& rp = Part(mpRHCant);
  if (x <= fSpan)
    return R1Part(mpRHCant);
  if (x <= rp.From)
    return rp.Unf;
  return static_cast<float>((WAt(x) + double(fLd2Val)) * (fThru - x) / 2);
}

float TBeamLoadVL::DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) {
  Ensure();
  if (!LdDurs.Contains(fData.Dur) || !(x >= fFrom && x < fThru))
    return 0;
  const double f = Eq == eqFactored ? DurFactor(Eq) : 1.0;
  // A load of this class may also carry a uniform type, for which the first intensity holds all
  // along. Types not listed contribute nothing.
  switch (fTyp) {
  case aUDL:
  case aRL:
    return static_cast<float>(f * fLd1Val);
  case aVL:
    return static_cast<float>(f * WAt(x));
  default:
    return 0;
  }
}

// The intensity is linear, so the mean of the two clipped ends times the length is exact: 0 rising
// to 6 over 0 to 3 gives 3 between 1 and 2.
float TBeamLoadVL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  if (fThru <= P1 || P2 <= fFrom)
    return 0;
  const double c = std::max<double>(P1, fFrom), e = std::min<double>(P2, fThru);
  return static_cast<float>((e - c) * (WAt(c) + WAt(e)) / 2);
}

// The support rotation and the bending term are combined as for the part UDL, but the bending is
// integrated by strips in every case.
float TBeamLoadVL::LdRHCantLoadRHCantDef(double x) {
  TCustomBeamLoad::LdRHCantLoadRHCantDef(x);
  const double L = fSpan;
  if (x <= L || In(WhereActs(), {waLHCant, waLHCantSpan, waSpanOnly}))
    return 0;
  const TLoadPart& rp = Part(mpRHCant);
  const double M2 = (L - rp.ActsAt) * double(rp.Unf);
  double area = 0, qAboutL = 0;
  StripAreas([this](double s) { return double(RawBMRHCantLoadOnly(s)); }, L, x, area, qAboutL);
  const double qAboutTip = area * (x - L) - qAboutL;
  return static_cast<float>((L - x) * M2 * L / 3 - qAboutTip);
}

// ---- point load -------------------------------------------------------------------------------

std::string BFRefForDuration(std::string ref, bool deadLive, TLoadDur dur) {
  auto trimTrailing = [&ref](char c) {
    while (!ref.empty() && ref.back() == c)
      ref.pop_back();
  };
  // Without separate dead and live values the suffix is removed, so "#3D" and "#3L" both become
  // "#3". With them, the last letter is made to match the duration: for a live load "#3D" becomes
  // "#3L". A matching suffix is left as it is, so repeated calls change nothing more.
  if (!deadLive) {
    trimTrailing('D');
    trimTrailing('L');
  } else if (dur != duDead) {
    if (ref.empty() || ref.back() != 'L') {
      trimTrailing('D');
      ref += 'L';
    }
  } else if (ref.empty() || ref.back() != 'D') {
    trimTrailing('L');
    ref += 'D';
  }
  return ref;
}

// The fault, if there is one, is noted against the stored text and the value is still returned; it
// starts at 0, so a lookup that sets nothing yields a load of 0.
double TCustomBeamLoad::ReactionReferenceValue(std::string& storedText, const std::string& ref) {
  float value = 0;
  if (const std::string fault = LinkedReactionFault(ref, GetOwnerId(), value); !fault.empty())
    NoteFault(storedText, fault);
  return value;
}

// A load does not keep the duration duBF: it becomes live, and is marked edited because its data
// has changed.
void TBeamLoadPL::CheckStatus() {
  if (fData.Dur == duBF) {
    fData.Dur = duLive;
    SetEdited(true);
  }
}

// A point load has a single value, so a second one is dropped. CalcValues clears the field as
// well, which covers text that did not come through this setter.
void TBeamLoadPL::SetLd2XP(const std::string&) {
  fData.Ld2XP.clear();
}

void TBeamLoadPL::CalcValues() {
  fData.Ld2XP.clear();
  fLdRoC = 0;
  SetDurationFlags();
  EvalPointPosition();
  double P = 0;
  if (fData.Ld1XP.starts_with('#')) {
    // The suffix is matched to the duration before the lookup and written back, so the stored text
    // names the reaction that was used.
    fData.Ld1XP = BFRefForDuration(fData.Ld1XP, DeadLiveMode(), fData.Dur);
    // A separate copy, because the field itself is passed as modifiable text and the reference
    // must stay as it was during the call.
    const std::string ref = fData.Ld1XP;
    P = ReactionReferenceValue(fData.Ld1XP, ref);
  } else {
    P = EvalValueXP(fData.Ld1XP);
  }
  fLd1Val = static_cast<float>(P);
  fLd2Val = fLd1Val;
}

// A load exactly over a support counts as a span load; only positions strictly outside 0 to L
// belong to a cantilever.
void TBeamLoadPL::CalcWhereActs() {
  if (fFrom < 0)
    fLdWhereActs = waLHCant;
  else if (fFrom > fSpan)
    fLdWhereActs = waRHCant;
  else
    fLdWhereActs = waSpanOnly;
}

// The holder gets a part of no length, with start, end and point of action all at the load. The
// other parts are cleared first, since the load may have moved from one region to another.
void TBeamLoadPL::CalcParts() {
  const TWhereActs wa = WhereActs();
  for (auto& p : fPart)
    p.SetZero();
  const TMemberPart holder = wa == waLHCant ? mpLHCant : wa == waRHCant ? mpRHCant : mpSpan;
  fPart[holder].Set(fFrom, fFrom, fLd1Val, fFrom);
}

// Moments about the right support, stored in the slot of the part that holds the load. With P = 10
// at -1 on L = 4 this is 12.5, and CalcLdR2 gives -2.5; together they make up P.
void TBeamLoadPL::CalcLdR1() {
  const double L = fSpan, a = fFrom, P = fLd1Val;
  fLdR1Unf = {0, 0, 0};
  const TWhereActs wa = WhereActs();
  const float r1 = L > 0 ? static_cast<float>((L - a) * P / L) : 0.0f;
  if (wa == waLHCant)
    fLdR1Unf[mpLHCant] = r1;
  else if (wa == waSpanOnly)
    fLdR1Unf[mpSpan] = r1;
  else if (wa == waRHCant)
    fLdR1Unf[mpRHCant] = r1;
  else
    BeamLoadAssertion("TBeamLoadPL.CalcLdR1 not Cant or Span");
  fLdR1UnfTotLoad = fLdR1Unf[0] + fLdR1Unf[1] + fLdR1Unf[2];
}

void TBeamLoadPL::CalcLdR2() {
  const double L = fSpan, a = fFrom, P = fLd1Val;
  fLdR2Unf = {0, 0, 0};
  const TWhereActs wa = WhereActs();
  const float r2 = L > 0 ? static_cast<float>(a * P / L) : 0.0f;
  if (wa == waLHCant)
    fLdR2Unf[mpLHCant] = r2;
  else if (wa == waSpanOnly)
    fLdR2Unf[mpSpan] = r2;
  else if (wa == waRHCant)
    fLdR2Unf[mpRHCant] = r2;
  else
    BeamLoadAssertion("TBeamLoadPL.CalcLdR2 not Cant or Span");
  fLdR2UnfTotLoad = fLdR2Unf[0] + fLdR2Unf[1] + fLdR2Unf[2];
}

void TBeamLoadPL::CalcCantLoadSpanDefs() {
  TCustomBeamLoad::CalcCantLoadSpanDefs();
  const double L = fSpan, a = fFrom, P = fLd1Val;
  double def = 0;
  if (WhereActs() == waSpanOnly) {
    if (std::fabs(a - L / 2) < 0.01) {
      def = P * L * L * L / 48;
    } else {
      // The formula needs the distance to the nearer support, so a load in the right half is
      // mirrored. P = 10 at 1 on L = 4 gives 44 * 10 / 48 = 9.17. At mid-span it equals PL^3/48,
      // so the shortcut above causes no real jump.
      const double a1 = a < L / 2 ? a : L - a;
      def = (3 * L * L - 4 * a1 * a1) * a1 * P / 48;
    }
  }
  fLdPartSpanDef[mpSpan] = static_cast<float>(def);
}

float TBeamLoadPL::CalcSpanLoadSlopeR1() {
  const double L = fSpan, a = fFrom, P = fLd1Val;
  if (WhereActs() != waSpanOnly || !(L > 0))
    return 0;
  // The moment diagram is two triangles with peak M. Their moments about the right support,
  // divided by L, give the rotation at the left one. P = 10 at mid-span of L = 4 gives 10, the
  // same as PL^2/16.
  const double b = L - a, M = P * a * b / L;
  return static_cast<float>((b * M / 2 * 2 * b / 3 + a * M / 2 * (b + a / 3)) / L);
}

float TBeamLoadPL::CalcSpanLoadSlopeR2() {
  const double L = fSpan, a = fFrom, P = fLd1Val;
  if (WhereActs() != waSpanOnly || !(L > 0))
    return 0;
  // The same two triangles, with moments taken about the left support.
  const double b = L - a, M = P * a * b / L;
  return static_cast<float>((a * M / 2 * 2 * a / 3 + b * M / 2 * (a + b / 3)) / L);
}

float TBeamLoadPL::RawBMSpanLoadOnly(double x) {
  const double L = fSpan, a = fFrom;
  if (WhereActs() != waSpanOnly || x < 0 || x > L)
    return 0;
  if (x <= a)
    return static_cast<float>(x * R1Part(mpSpan));
  return static_cast<float>(R2Part(mpSpan) * (L - x));
}

// The position a is negative, so the results are hogging. P = 10 at -1 on L = 4 gives -10 at the
// support and -5 at x = 2, reaching 0 at the right support.
float TBeamLoadPL::RawBMLHCantLoadOnly(double x) {
  Ensure();
  const double L = fSpan, a = fFrom, P = fLd1Val;
  const TWhereActs wa = WhereActs();
  if (wa == waSpanOnly || wa == waRHCant || Part(mpLHCant).Unf == 0 || !(x > a && x < L))
    return 0;
  if (x > 0)
    return static_cast<float>(a * P * (L - x) / L);
  return static_cast<float>(P * (a - x));
}

float TBeamLoadPL::RawBMRHCantLoadOnly(double x) {
  Ensure();
  const double L = fSpan, a = fFrom, P = fLd1Val;
  const TWhereActs wa = WhereActs();
  if (wa == waLHCant || wa == waSpanOnly || Part(mpRHCant).Unf == 0 || !(x > 0 && x < a))
    return 0;
  if (x <= L)
    return static_cast<float>((L - a) * P * x / L);
  return static_cast<float>((x - a) * P);
}

float TBeamLoadPL::RawSFSpanLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  if (wa == waLHCant || wa == waRHCant || x < 0 || x > fSpan)
    return 0;
  // At the load itself the value just left of it is returned; the drop by P shows from the next
  // position on.
  if (x <= fFrom)
    return R1Part(mpSpan);
  return -R2Part(mpSpan);
}

float TBeamLoadPL::RawSFLHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  if (In(wa, {waSpanOnly, waSpanRHCant, waRHCant}) || !(x > fFrom && x < fSpan))
    return 0;
  // The support itself counts with the cantilever, where the shear is -P; the left reaction is
  // added beyond it.
  if (x <= 0)
    return -fLd1Val;
  return R1Part(mpLHCant) - fLd1Val;
}

float TBeamLoadPL::RawSFRHCantLoadOnly(double x) {
  Ensure();
  const TWhereActs wa = WhereActs();
  if (In(wa, {waLHCant, waLHCantSpan, waSpanOnly}) || !(x >= 0 && x < fFrom))
    return 0;
  if (x < fSpan)
    return R1Part(mpRHCant);
  // The two reactions add up to P, which is the shear between the right support and the load.
  return R1Part(mpRHCant) + R2Part(mpRHCant);
}

float TBeamLoadPL::BMat(TEquation Eq, double x) {
  return BMatEx(loAll, Eq, x);
}

// The moment and its factor are found apart. LL chooses where live load stands: a live load in a
// region left out gets factor 0, while a dead load keeps its factor under every choice. BMat is
// the case with all loads on.
float TBeamLoadPL::BMatEx(TLiveOn LL, TEquation Eq, double x) {
  Ensure();
  double factor = 1;
  switch (Eq) {
  case eqNoFactor:
  case eqNoFactorAllLoads:
    factor = 1;
    break;
  case eqFactored:
    factor = fData.Dur == duDead ? DeadLoadFactor : LiveLoadFactor;
    break;
  default:
    BeamLoadAssertion("TBeamLoadPL.BMatEx invalid equation type");
    factor = 1;
  }
  const double L = fSpan, a = fFrom, P = fLd1Val;
  const bool live = fData.Dur == duLive;
  double m = 0;
  switch (WhereActs()) {
  case waLHCant:
    if (live && LL == loSpanOnly)
      factor = 0;
    if (x > a && x < L)
      m = x > 0 ? P * a * (L - x) / L : (a - x) * P;
    break;
  case waSpanOnly:
    if (live && LL == loCantOnly)
      factor = 0;
    // A span load makes no moment on the cantilevers.
    if (x >= 0 && x <= L)
      m = x <= a ? x * double(R1Part(mpSpan)) : double(R2Part(mpSpan)) * (L - x);
    break;
  case waRHCant:
    if (live && LL == loSpanOnly)
      factor = 0;
    if (x > 0 && x < a)
      m = x < L ? x * P * (L - a) / L : (x - a) * P;
    break;
  default:
    break;
  }
  return static_cast<float>(m * factor);
}

// Both limits are exclusive, so a load standing exactly on P1 or P2 is not counted.
float TBeamLoadPL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  return (P1 < fFrom && fFrom < P2) ? fLd1Val : 0.0f;
}

float TBeamLoadPL::LdLHCantLoadLHCantDef(double x) {
  if (x > 0)
    BeamLoadAssertion("TBeamLoadPL.LdLHCantLoadLHCantDef invalid p " + PosText(x));
  const double L = fSpan, a = fFrom, P = fLd1Val;
  if (WhereActs() != waLHCant || P == 0)
    return 0;
  // The support rotation mL/3 times the arm c, plus the cantilever's own Pc^3/3, gives the
  // deflection at the load. Farther out the member is straight and follows the slope at the load.
  // P = 10 at -1 on L = 4 gives 16.67 there, and 35 at x = -2.
  const double c = -a, m = P * c;
  double def = c * m * L / 3 + P * c * c * c / 3;
  if (x < a)
    def += (a - x) * (m * L / 3 + P * c * c / 2);
  return static_cast<float>(def);
}

float TBeamLoadPL::LdRHCantLoadRHCantDef(double x) {
  if (x < fSpan)
    BeamLoadAssertion("TBeamLoadPL.LdRHCantLoadRHCantDef invalid p " + PosText(x));
  const double L = fSpan, a = fFrom, P = fLd1Val;
  if (WhereActs() != waRHCant || P == 0)
    return 0;
  // Mirrors the left cantilever, with the arm measured from the right support; past the load the
  // same straight-line extension applies.
  const double c = a - L, m = P * c;
  double def = P * c * c * c / 3 + c * m * L / 3;
  if (x > a)
    def += (x - a) * (P * c * c / 2 + m * L / 3);
  return static_cast<float>(def);
}
