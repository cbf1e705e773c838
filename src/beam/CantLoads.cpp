// Closed forms of the loads on a cantilever-only member, measured from the support at x = 0.
#include "beam/CantLoads.h"

#include "beam/BeamLoads.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// A lower-case "l" after a digit, at its first occurrence, stands for L ("2l").
void UpperFirstLAfterDigit(std::string& s) {
  // Only the first "l" is looked at: "2l" becomes "2L", but "l/2l" stays as it is. The cast is
  // needed because isdigit is undefined for negative char values.
  const std::size_t l = s.find('l');
  if (l != std::string::npos && l > 0 && std::isdigit(static_cast<unsigned char>(s[l - 1])))
    s[l] = 'L';
}

// A number too long for the buffer is cut short by snprintf, not written past its end.
std::string PosText(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  return buf;
}

} // namespace

// ---- common ground ----------------------------------------------------------------------------

float TCantLoad::BMat(TEquation Eq, double x) {
  // Ensure must come first: the part UDL and the varying load compute their raw moments from
  // stored positions and parts without calling it themselves.
  Ensure();
  return static_cast<float>(RawBMRHCantLoadOnly(x) * DurFactor(Eq));
}

// The member's one support is at x = 0, so the whole load goes to R1, and only the right-hand
// cantilever's entry is filled.
void TCantLoad::CalcLdR1() {
  fLdR1Unf = {0, 0, Part(mpRHCant).Unf};
  fLdR1UnfTotLoad = fLdR1Unf[mpRHCant];
}

// There is no second support. The zeros keep sums over the reactions valid.
void TCantLoad::CalcLdR2() {
  fLdR2Unf = {0, 0, 0};
  fLdR2UnfTotLoad = 0;
}

// actsAt is the distance of the resultant from the support, so -unf * actsAt is the moment there;
// the moment and deflection code relies on this.
void TCantLoad::SetRightPart(float from, float thru, float unf, float actsAt) {
  // The parts a cantilever load does not have are 0, so that sums over every part stay numbers.
  fPart[mpLHCant].SetZero();
  fPart[mpSpan].SetZero();
  fPart[mpRHCant].Set(from, thru, unf, actsAt);
}

// Shared by the distributed loads. The order matters: empty texts are filled, both are evaluated,
// reversed ends are swapped, and only then are negative ones moved to the support. From 3 to -1
// thus becomes -1 to 3, then 0 to 3.
void TCantLoad::EvalCantPositions(const char* kindText) {
  UpperFirstLAfterDigit(fData.ThruXP);
  // A position the file gave no text stays missing: it is not taken as the support or the tip.
  if (fData.FromXP.empty() && !PositionNotGiven(1)) {
    // The text is no longer empty after this, so the next calculation does not give the same
    // warning again.
    fData.FromXP = "0 ?";
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ": " + kindText + " start position not entered: taken as 0");
  }
  if (fData.ThruXP.empty() && !PositionNotGiven(2)) {
    fData.ThruXP = "L ?";
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ": " + kindText + " end position not entered: taken as L");
  }
  fFrom = static_cast<float>(EvalFromXP());
  fThru = static_cast<float>(EvalThruXP());
  // A position that does not evaluate is this load's fault, named by its field: swapping it into
  // the other field would name it so, and save it there.
  if (fThru < fFrom && fFault.empty()) {
    // Texts and values are swapped together, so that the stored record still describes the
    // positions in use.
    std::swap(fData.FromXP, fData.ThruXP);
    std::swap(fFrom, fThru);
    ShowLoadWarning("Invalid load position",
                    fData.LdName +
                        ": start cannot be greater than end. Positions have been swapped");
  }
  if (fFrom < 0) {
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ":  negative load start positions not valid for cantilevers");
    fData.FromXP = "? 0";
    fFrom = 0;
    fEdited = true;
  }
  if (fThru < 0) {
    // The end text becomes "? 0" (not the old text with a mark), so that the next recalculation
    // reads 0 and does not warn again.
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ": negative load end positions not valid for cantilevers");
    fData.ThruXP = "? 0";
    fThru = 0;
    fEdited = true;
  }
}

// Deflection at x by the moment-area method, as a value still to be divided by EI. The moment
// diagram between x and the support is cut into 120 strips, and each strip's area is multiplied by
// its distance from x.
float TCantLoad::StripTipDef(double x) {
  // Written as a negated test so that NaN also returns 0.
  if (!(x > 0))
    return 0;
  constexpr int n = 120;
  const double h = x / n;
  double prev = BMat(eqNoFactor, x);
  double def = 0;
  for (int i = 1; i <= n; ++i) {
    // The last ordinate is the support moment, taken from the resultant. Rounding could make x - n
    // * h slightly negative, where the raw moment functions return 0.
    const double m = i < n ? double(BMat(eqNoFactor, x - i * h))
                           : -double(Part(mpRHCant).Unf) * Part(mpRHCant).ActsAt;
    const double ai = (prev + m) * h / 2;
    // The lever arm runs from x to the middle of the strip, half a strip for i = 1. Moments here
    // are negative for a downward load, so the minus makes downward deflection positive.
    def += -(i - 0.5) * h * ai;
    prev = m;
  }
  return static_cast<float>(def);
}

// ---- part UDL ---------------------------------------------------------------------------------

void TCantLoadRL::CalcValues() {
  // Cleared before the positions are evaluated, because EvalCantPositions sets it again when it
  // moves a negative position to the support.
  fEdited = false;
  fLdRoC = 0;
  SetDurationFlags();
  EvalCantPositions("Part UDL");
  // A uniform load has one intensity; fLd2Val is copied from the first value below.
  fData.Ld2XP.clear();
  if (fData.Ld1XP.empty() && !ValueNotGiven(1))
    fData.Ld1XP = "0";
  if (fData.Ld1XP.starts_with('#')) {
    ShowLoadWarning("Invalid load", fData.LdName + ": Non-PL load value cannot start with '#'");
    // With "?" in front the text no longer starts with "#", so the warning is not repeated at the
    // next calculation.
    fData.Ld1XP = "?" + fData.Ld1XP;
  }
  // A marked value is the load's fault (EvalValueXP): the member is not calculated with it.
  if (!fData.Ld1XP.starts_with('?'))
    fData.Ld1XP = ReplaceAllStr("/l", "/L", fData.Ld1XP);
  fLd1Val = static_cast<float>(EvalValueXP(fData.Ld1XP));
  fLd2Val = fLd1Val;
  fLdWhereActs = waOnCant;
}

void TCantLoadRL::CalcParts() {
  fLdWhereActs = waOnCant;
  // A load of 5 from 1 to 3 gives a resultant of 10 acting at 2.
  const double x1 = fFrom, x2 = fThru;
  SetRightPart(fFrom, fThru, static_cast<float>((x2 - x1) * fLd1Val),
               static_cast<float>((x1 + x2) / 2));
}

// The moment of everything to the right of x. Before the load it is the resultant times its arm;
// within it, only the remaining length counts. For 5 from 1 to 3 it is -20 at x = 0, and both
// formulas give -10 at x = 1.
float TCantLoadRL::RawBMRHCantLoadOnly(double x) {
  const double x1 = fFrom, x2 = fThru;
  if (x < 0 || x >= x2)
    return 0;
  const TLoadPart& rp = Part(mpRHCant);
  if (x <= x1)
    return static_cast<float>((x - rp.ActsAt) * double(rp.Unf));
  return static_cast<float>(-double(fLd1Val) * (x2 - x) * (x2 - x) / 2);
}

// The shear is the load still to the right of x: for 5 from 1 to 3 it is 10 up to x = 1, 5 at x =
// 2 and 0 at x = 3.
float TCantLoadRL::RawSFRHCantLoadOnly(double x) {
  Ensure();
  const double x1 = fFrom, x2 = fThru;
  if (x < 0 || x > x2)
    return 0;
  const double unf = Part(mpRHCant).Unf;
  if (x < x1)
    return static_cast<float>(unf);
  return static_cast<float>(unf - (x - x1) * fLd1Val);
}

float TCantLoadRL::DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) {
  Ensure();
  // Both ends of the load count as loaded. A duration outside LdDurs gives 0, so callers can add
  // up loads without sorting them first.
  if (!LdDurs.Contains(fData.Dur) || x < fFrom || x > fThru)
    return 0;
  return static_cast<float>(fLd1Val * DurFactor(Eq));
}

float TCantLoadRL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  // Without this test an interval clear of the load would give a negative length below. With 5
  // from 1 to 3, the interval 2 to 10 is cut to 2 to 3 and gives 5.
  if (P1 > fThru || P2 < fFrom)
    return 0;
  return static_cast<float>(fLd1Val * (std::min<double>(P2, fThru) - std::max<double>(P1, fFrom)));
}

float TCantLoadRL::LdRHCantLoadRHCantDef(double x) {
  Ensure();
  if (!(x > 0))
    return 0;
  // The closed form holds only for a load from the support right up to x. The cast matters: fThru
  // is a float, and a length such as 3.3 would not equal its double form. Other cases are
  // integrated in strips.
  if (fFrom == 0 && fThru == static_cast<float>(x)) {
    const double unf = Part(mpRHCant).Unf;
    return static_cast<float>(unf * x * x * x / 8);
  }
  return StripTipDef(x);
}

TCantLoadOW::TCantLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner)
    : TCantLoadRL(Source, Owner) {
  // Set after the base constructor has run, so these stand whatever Source held. The calculation
  // is that of the part UDL.
  fData.TypChr = 'O';
  fData.LdName = "o.w.";
  fTyp = aOW;
}

// ---- varying load -----------------------------------------------------------------------------

void TCantLoadVL::CalcValues() {
  fEdited = false;
  SetDurationFlags();
  EvalCantPositions("Cantilever VL");
  if (fData.Ld1XP.empty() && !ValueNotGiven(1))
    fData.Ld1XP = "0";
  if (fData.Ld2XP.empty() && !ValueNotGiven(2))
    fData.Ld2XP = " ";
  // A marked value or a reaction is the load's fault (EvalValueXP), not 0 kN.
  auto value = [this](std::string& text) -> float { return static_cast<float>(EvalValueXP(text)); };
  fLd1Val = value(fData.Ld1XP);
  fLd2Val = value(fData.Ld2XP);
  if (fThru < fFrom && fFault.empty()) {
    ShowLoadWarning("Invalid load position corrected",
                    fData.LdName + ": Start position (" + fData.FromXP +
                        ") cannot be greater than end position (" + fData.ThruXP +
                        ") - positions swapped");
    std::swap(fData.FromXP, fData.ThruXP);
    fEdited = true;
  }
  // Change of intensity per unit length: 2 at position 1 to 6 at position 3 gives 2. A load of no
  // length gets 0 instead of a division by zero.
  fLdRoC = fThru != fFrom
               ? static_cast<float>((double(fLd2Val) - fLd1Val) / (double(fThru) - fFrom))
               : 0.0f;
  fLdWhereActs = waOnCant;
}

void TCantLoadVL::CalcParts() {
  fLdWhereActs = waOnCant;
  const double x1 = fFrom, x2 = fThru, w1 = fLd1Val, w2 = fLd2Val, d = x2 - x1;
  // The trapezium is split into two triangles, with centroids at d/3 and 2d/3 from the start. For
  // 2 to 6 over 1 to 3 the total is 8, acting at 2.167. A zero sum takes the midpoint, since it
  // cannot be divided by.
  const double acts =
      (w1 + w2) == 0 ? (x1 + x2) / 2 : x1 + (w1 * d / 3 + w2 * 2 * d / 3) / (w1 + w2);
  SetRightPart(fFrom, fThru, static_cast<float>((w1 + w2) * d / 2), static_cast<float>(acts));
}

// Uses the same two triangles as CalcParts. Before the load both act whole; within it only the
// piece from x to the end is taken, starting at the intensity WAt(x). For 2 to 6 over 1 to 3 the
// moment is -17.33 at x = 0 and -2.67 at x = 2.
float TCantLoadVL::RawBMRHCantLoadOnly(double x) {
  const double x1 = fFrom, x2 = fThru, w1 = fLd1Val, w2 = fLd2Val;
  if (x < 0 || x >= x2)
    return 0;
  if (x <= x1) {
    const double d = x2 - x1;
    return static_cast<float>(-((x1 - x + d / 3) * w1 * d / 2 + (x1 - x + 2 * d / 3) * w2 * d / 2));
  }
  const double e = x2 - x;
  return static_cast<float>(-(WAt(x) * e / 2 * e / 3 + w2 * e / 2 * 2 * e / 3));
}

float TCantLoadVL::RawSFRHCantLoadOnly(double x) {
  Ensure();
  const double x1 = fFrom, x2 = fThru;
  if (x < 0 || x > x2)
    return 0;
  const double unf = Part(mpRHCant).Unf;
  if (x <= x1)
    return static_cast<float>(unf);
  // Takes off the trapezium already passed: for 2 to 6 over 1 to 3, x = 2 leaves 8 - 1 * (2 + 4) /
  // 2 = 5.
  return static_cast<float>(unf - (x - x1) * (double(fLd1Val) + WAt(x)) / 2);
}

float TCantLoadVL::DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) {
  Ensure();
  if (!LdDurs.Contains(fData.Dur) || x < fFrom || x > fThru)
    return 0;
  return static_cast<float>(WAt(x) * DurFactor(Eq));
}

float TCantLoadVL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  if (fThru <= P1 || P2 <= fFrom)
    return 0;
  // The interval is clipped to the load before WAt is read, so the intensity is never extended
  // beyond the ends. For 2 to 6 over 1 to 3, asking for 2 to 10 gives 1 * (4 + 6) / 2 = 5.
  const double c = std::max<double>(P1, fFrom), e = std::min<double>(P2, fThru);
  return static_cast<float>((e - c) * (WAt(c) + WAt(e)) / 2);
}

float TCantLoadVL::LdRHCantLoadRHCantDef(double x) {
  Ensure();
  if (x < 0)
    BeamLoadAssertion("TCantLoadVL.LdRHCantLoadRHCantDef invalid p " + PosText(x));
  // Strips are used even for a load over the full length; an x of 0 or below comes back as 0.
  return StripTipDef(x);
}

// ---- point load -------------------------------------------------------------------------------

void TCantLoadPL::CheckStatus() {
  try {
    // Settled before Redo, so that the recalculation already works with the live duration. A
    // standard exception from it becomes a warning and does not reach the caller.
    if (fData.Dur == duBF)
      fData.Dur = duLive;
    Redo();
  } catch (const std::exception& e) {
    ShowTaskWarning("Cant PL error", std::string("CheckStatus error: ") + e.what(),
                    "Item " + std::to_string(GetOwnerId()));
  }
}

void TCantLoadPL::CalcValues() {
  fData.Ld2XP.clear();
  fLdRoC = 0;
  SetDurationFlags();
  EvalPointPosition();
  double P = 0;
  // Outside dead/live mode the stored reference itself is rewritten to suit the duration. In that
  // mode it is left alone, and only the local ref below follows the duration.
  if (fData.Ld1XP.starts_with('#') && !DeadLiveMode())
    fData.Ld1XP = BFRefForDuration(fData.Ld1XP, false, fData.Dur);
  if (fData.Ld1XP.starts_with('#')) {
    // The stored text keeps its own letters; the reaction asked for follows the duration.
    const std::string ref = BFRefForDuration(fData.Ld1XP, DeadLiveMode(), fData.Dur);
    P = ReactionReferenceValue(fData.Ld1XP, ref);
  } else {
    P = EvalValueXP(fData.Ld1XP);
  }
  fLd1Val = static_cast<float>(P);
  fLd2Val = fLd1Val;
}

void TCantLoadPL::CalcParts() {
  fLdWhereActs = waRHCant;
  // Point loads do not pass through EvalCantPositions, so the negative position is caught here,
  // before the part is set. Both ends are moved, as a point load has no length.
  if (fFrom < 0) {
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ":  negative load start positions not valid for cantilevers");
    fData.FromXP = "? 0";
    fFrom = fThru = 0;
    fEdited = true;
  }
  SetRightPart(fFrom, fFrom, fLd1Val, fFrom);
}

float TCantLoadPL::RawBMRHCantLoadOnly(double x) {
  Ensure();
  // The member begins at the support: nothing acts behind it.
  if (x < 0 || x > fFrom)
    return 0;
  // The arm is negative left of the load, which gives the same sign as the distributed loads: 10
  // at 3 gives -20 at x = 1.
  return static_cast<float>((x - fFrom) * double(fLd1Val));
}

float TCantLoadPL::RawSFRHCantLoadOnly(double x) {
  Ensure();
  // The shear is constant from the support up to and including the load's own position, then 0.
  return (x >= 0 && x <= fFrom) ? fLd1Val : 0.0f;
}

float TCantLoadPL::BMat(TEquation Eq, double x) {
  Ensure();
  if (x < 0) {
    BeamLoadAssertion("TCantLoadPL.BMat invalid p " + PosText(x));
    return 0;
  }
  // The support moment comes from the stored part and equals the raw formula at 0, (0 - fFrom) *
  // P.
  if (x == 0)
    return static_cast<float>(-double(Part(mpRHCant).Unf) * Part(mpRHCant).ActsAt * DurFactor(Eq));
  return static_cast<float>(RawBMRHCantLoadOnly(x) * DurFactor(Eq));
}

float TCantLoadPL::LdUnfLoadBetween(double P1, double P2) {
  Ensure();
  // Both comparisons are strict: a load standing exactly at P1 or P2 gives 0.
  return (P1 < fFrom && fFrom < P2) ? fLd1Val : 0.0f;
}

// Standard cantilever deflections, still to be divided by EI. With P = 10 at a = 2: 8.33 at x = 1
// and 26.67 under the load.
float TCantLoadPL::LdRHCantLoadRHCantDef(double x) {
  Ensure();
  if (x < 0)
    BeamLoadAssertion("TCantLoadPL.LdRHCantLoadRHCantDef invalid p " + PosText(x));
  if (!(x > 0))
    return 0;
  const double a = fFrom, P = fLd1Val;
  if (x == a)
    return static_cast<float>(P * a * a * a / 3);
  if (x < a)
    return static_cast<float>(P * (a * x * x / 2 - x * x * x / 6));
  // Beyond the load the member is straight and carries on at the slope reached there, P * a * a /
  // 2. With P = 10 at a = 2, x = 3 gives 26.67 + 20 = 46.67.
  return static_cast<float>(P * a * a * a / 3 + (x - a) * P * a * a / 2);
}
