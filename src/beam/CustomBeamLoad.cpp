// The shared part of every beam load: input texts and their evaluation, factors, caching, the
// per-load reactions and the order of recalculation.
#include "beam/CustomBeamLoad.h"

#include "beam/SingleText.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace {

int gAssertionCount = 0;

std::string Fixed(double v, int decimals) {
  return FloatStrFixed(DecimalOfSingle(v), decimals, false);
}

} // namespace

TBeamLoadTyp LoadTypOfLetter(char c) {
  switch (c) {
  case 'O':
    return aOW;
  case 'P':
    return aPL;
  case 'R':
    return aRL;
  case 'U':
    return aUDL;
  case 'V':
    return aVL;
  default:
    return aUndefined;
  }
}

void BeamLoadAssertion(const std::string& text) {
  ++gAssertionCount;
  std::cerr << "Assertion: " << text << '\n';
}

int BeamLoadAssertionCount() {
  return gAssertionCount;
}

std::string SpanText(double span) {
  char buf[64];
  *std::to_chars(buf, buf + sizeof buf - 1, span, std::chars_format::fixed, 3).ptr = '\0';
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0')
      s.pop_back();
    if (!s.empty() && s.back() == '.')
      s.pop_back();
  }
  return s;
}

// ---- creation and input -----------------------------------------------------------------------

TCustomBeamLoad::TCustomBeamLoad(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner)
    : fOwnerList(Owner) {
  Zero();
  if (fOwnerList != nullptr) {
    fSpan = fOwnerList->Span();
    fLHCantLen = fOwnerList->LHCantLen();
    fRHCantLen = fOwnerList->RHCantLen();
  }
  SetData(Source);
  fEdited = true;
}

void TCustomBeamLoad::SetData(const TBeamLoadRec& Value) {
  if (Value.Ld1XP != fData.Ld1XP)
    fNotGiven[0] = false;
  if (Value.Ld2XP != fData.Ld2XP)
    fNotGiven[1] = false;
  if (Value.FromXP != fData.FromXP)
    fNotGiven[2] = false;
  if (Value.ThruXP != fData.ThruXP)
    fNotGiven[3] = false;
  fData = Value;
  switch (fData.TypChr) {
  case 'P':
    fData.ThruXP.clear();
    fData.Ld2XP.clear();
    break;
  case 'R':
    fData.Ld2XP.clear();
    break;
  case 'U':
    fData.FromXP = "0";
    fData.ThruXP = "L";
    fData.Ld2XP.clear();
    break;
  default:
    break;
  }
  fTyp = LoadTypOfLetter(fData.TypChr);
  SetEdited(true);
}

TBeamLoadRec TCustomBeamLoad::DataRec() {
  Ensure();
  return fData;
}

void TCustomBeamLoad::Zero() {
  fData.Dur = duDead;
  fData.TypChr = '-';
  fData.LdName.clear();
  fData.Ld1XP.clear();
  fData.FromXP.clear();
  fData.Ld2XP.clear();
  fData.ThruXP.clear();
}

void TCustomBeamLoad::SetLd1XP(const std::string& text) {
  if (text != fData.Ld1XP) {
    fNotGiven[0] = false;
    fData.Ld1XP = text;
    SetEdited(true);
  }
}

void TCustomBeamLoad::SetDur(TLoadDur d) {
  if (d != fData.Dur) {
    fData.Dur = d;
    SetEdited(true);
  }
}

void TCustomBeamLoad::SetEdited(bool value) {
  if (value)
    ClearResults();
  fEdited = value;
}

void TCustomBeamLoad::SetFromXP(const std::string& text) {
  if (text != fData.FromXP) {
    fNotGiven[2] = false;
    fData.FromXP = text;
    SetEdited(true);
  }
}

void TCustomBeamLoad::SetLd2XP(const std::string& text) {
  if (text != fData.Ld2XP) {
    fNotGiven[1] = false;
    fData.Ld2XP = text;
    SetEdited(true);
  }
}

void TCustomBeamLoad::SetValueNotGiven(int Which) {
  if (Which < 1 || Which > 2)
    return;
  fNotGiven[static_cast<std::size_t>(Which - 1)] = true;
  SetEdited(true);
}

void TCustomBeamLoad::SetPositionNotGiven(int Which) {
  if (Which < 1 || Which > 2)
    return;
  fNotGiven[static_cast<std::size_t>(Which + 1)] = true;
  SetEdited(true);
}

void TCustomBeamLoad::KeepNotGivenOf(const TCustomBeamLoad& Other) {
  for (int which : {1, 2}) {
    if (Other.ValueNotGiven(which))
      SetValueNotGiven(which);
    if (Other.PositionNotGiven(which))
      SetPositionNotGiven(which);
  }
}

void TCustomBeamLoad::SetThruXP(const std::string& text) {
  if (text != fData.ThruXP) {
    fNotGiven[3] = false;
    fData.ThruXP = text;
    SetEdited(true);
  }
}

void TCustomBeamLoad::SetSpans(float Spm, float LHCm, float RHCm) {
  if (Spm != fSpan || LHCm != fLHCantLen || RHCm != fRHCantLen) {
    fSpan = Spm;
    fLHCantLen = LHCm;
    fRHCantLen = RHCm;
    ClearResults();
  }
}

int TCustomBeamLoad::GetOwnerId() const {
  return fOwnerList != nullptr ? fOwnerList->OwnerId() : 0;
}

bool TCustomBeamLoad::DeadLiveMode() const {
  return fOwnerList != nullptr && fOwnerList->GetDeadLive();
}

bool TCustomBeamLoad::OnCantOnlyMember() const {
  return !(fSpan > 0);
}

void TCustomBeamLoad::CheckStatus() {
  if (fData.Dur == duBF) {
    fData.Dur = duLive;
    SetEdited(true);
  }
}

float TCustomBeamLoad::GetFrom() {
  Ensure();
  return fFrom;
}

float TCustomBeamLoad::GetThru() {
  Ensure();
  return fThru;
}

void TCustomBeamLoad::ShowLoadWarning(const std::string& title, const std::string& text) const {
  ShowTaskWarning(title, text, "Item " + std::to_string(GetOwnerId()));
}

// ---- recalculation ----------------------------------------------------------------------------

void TCustomBeamLoad::ClearResults() {
  for (auto& p : fPart)
    p = TLoadPart{};
  fLdPartSpanDef.fill(NaNSingle);
  fLdSpanDefDead = fLdSpanDefLive = fLdSpanDefTotal = NaNSingle;
  fLdSpanLoadSlopeR1 = fLdSpanLoadSlopeR2 = NaNSingle;
  fLdR1Unf.fill(NaNSingle);
  fLdR2Unf.fill(NaNSingle);
}

void TCustomBeamLoad::Redo() {
  SetEdited(false);
  fFault.clear();
  fFaultKey.clear();
  ClearResults();
  // The classification follows the positions and the span of this recalculation.
  fLdWhereActs = waUnknown;
  CheckLoadData();
  CalcValues();
  CalcParts();
  CalcLdR1();
  CalcLdR2();
  CalcCantLoadSpanDefs();
  MakeTableTexts();
}

void TCustomBeamLoad::SetDurationFlags() {
  fLdIsDead = fData.Dur == duDead;
  fLdIsLive = fData.Dur == duLive || fData.Dur == duTotal || fData.Dur == duBF;
}

void TCustomBeamLoad::CheckLoadData() {
  if (fOwnerList != nullptr)
    fSpan = fOwnerList->Span();
  fTyp = LoadTypOfLetter(fData.TypChr);
  if (fTyp == aUndefined)
    Zero();
  if (fTyp != aPL) {
    for (std::string* xp : {&fData.Ld1XP, &fData.Ld2XP}) {
      if (xp->starts_with("#")) {
        BeamLoadAssertion("(B/F) only valid for point loads");
        *xp = "?" + *xp;
        ShowLoadWarning("Invalid load expression",
                        fData.LdName + ": # (B/F) only valid for point loads");
      }
    }
  }
  if (fTyp == aPL && fData.FromXP.empty() && !PositionNotGiven(1)) {
    fData.FromXP = "L/2 ?";
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ": PL position was blank: changed to L/2");
  }
  if (fData.Ld1XP.empty() && !ValueNotGiven(1))
    fData.Ld1XP = "0";
  const std::size_t brace = fData.LdName.find('{');
  if (brace != std::string::npos && brace > 0) {
    fData.LdName.erase(brace);
    while (!fData.LdName.empty() && fData.LdName.back() == ' ')
      fData.LdName.pop_back();
  }
  fData.FromXP = ReplaceAllStr("l/", "L/", fData.FromXP);
  const std::size_t l = fData.FromXP.find('l');
  if (l != std::string::npos && l > 0 &&
      std::isdigit(static_cast<unsigned char>(fData.FromXP[l - 1])))
    fData.FromXP[l] = 'L';
  fData.ThruXP = ReplaceAllStr("l/", "L/", fData.ThruXP);
  fData.Ld1XP = ReplaceAllStr("/l", "/L", fData.Ld1XP);
  fLdIsDead = fData.Dur == duDead;
  fLdIsLive = !fLdIsDead;
}

const char* TCustomBeamLoad::FieldName(const std::string& text) const {
  if (&text == &fData.FromXP)
    return fTyp == aPL ? "position" : "start position";
  if (&text == &fData.ThruXP)
    return "end position";
  if (&text == &fData.Ld2XP)
    return "W2";
  return "W1";
}

const char* TCustomBeamLoad::FieldKey(const std::string& text) const {
  return &text == &fData.FromXP   ? "x1"
         : &text == &fData.ThruXP ? "x2"
         : &text == &fData.Ld2XP  ? "w2"
                                  : "w1";
}

double TCustomBeamLoad::EvalInL(std::string& text) {
  // The substitution works on an unbounded copy: only what the user types and the file stores is
  // limited, so "2L/3+0.45" on a 12.345 m span is evaluated whole.
  const std::string span = SpanText(fSpan);
  const auto withSpan = [&span](const std::string& Held) {
    std::string work = Held;
    if (work.starts_with("L"))
      work = span + work.substr(1);
    if (work.find('L') != std::string::npos)
      work = ReplaceAllStr("L", "*" + span, work);
    return work;
  };
  // A text that does not evaluate, or gives what no building member carries, is this load's
  // fault: the member is not calculated until it is corrected. No dialog: the text may come from
  // a file. The fault quotes the text as held, never with the span written in or upper-cased.
  // A unit typed after a number must be the field's: a point load in kN, any other load in kN/m
  // run, a position in m (or mm, read as metres).
  const bool position = &text == &fData.FromXP || &text == &fData.ThruXP;
  // A position without a text is missing data, however it came (a file's line without a value, a
  // load line cut short): evaluated, it would be 0. A kind that places a position it is not given
  // (a point load at mid-span, a cantilever load at the support) has done so, and said so, before
  // it gets here.
  if (position && TrimStr(text).empty()) {
    NoteNotGiven(text);
    return 0;
  }
  const TExprUnit unit = position ? euMetres : fTyp == aPL ? euKN : euKNperM;
  double v = 0;
  std::string fault = HeldExprFault(text, v, unit, withSpan);
  static_assert(LongestCantilever == 50 && LargestLoadValue == 100000, "the messages name them");
  if (fault.empty() && position && !(v >= -LongestCantilever && v <= fSpan + LongestCantilever))
    fault = "lies more than 50 m. beyond a support";
  if (fault.empty() && !position && !(std::fabs(v) <= LargestLoadValue))
    fault = "is more than 100,000 kN or kN/m.";
  if (!fault.empty()) {
    NoteFault(text, fault);
    return 0;
  }
  return v;
}

void TCustomBeamLoad::NoteNotGiven(const std::string& text) {
  if (fFault.empty()) {
    fFault = std::string(FieldName(text)) + " is not given";
    fFaultKey = FieldKey(text);
  }
}

void TCustomBeamLoad::NoteFault(const std::string& text, const std::string& fault) {
  if (fFault.empty()) {
    fFault = std::string(FieldName(text)) + " \"" + text + "\": " + fault;
    fFaultKey = FieldKey(text);
  }
}

double TCustomBeamLoad::EvalFromXP() {
  return EvalInL(fData.FromXP);
}

void TCustomBeamLoad::EvalPointPosition() {
  if (fData.FromXP.empty() && !PositionNotGiven(1)) {
    fData.FromXP = "L/2 ?";
    ShowLoadWarning("Invalid load position",
                    fData.LdName + ": PL position was blank: changed to L/2");
  }
  fFrom = static_cast<float>(EvalFromXP());
  fThru = fFrom;
}

double TCustomBeamLoad::EvalThruXP() {
  return EvalInL(fData.ThruXP);
}

double TCustomBeamLoad::EvalValueXP(std::string& text) {
  // A value marked "?" is a reaction that was refused or could not be found, and a reaction
  // ("#") is only a point load's: either is a value nobody knows. It is missing data, not 0 kN:
  // the member is not calculated until the value is entered.
  const std::string t = TrimStr(text);
  // A value the file gave no text is missing data, not 0 kN; so is a varying load's end value
  // without a text, however it came (the editor refuses to apply one, and the file keeps it
  // empty, which reads back as not given).
  const int which = &text == &fData.Ld1XP ? 1 : &text == &fData.Ld2XP ? 2 : 0;
  if (t.empty() && (ValueNotGiven(which) || (which == 2 && fData.TypChr == 'V'))) {
    NoteNotGiven(text);
    return 0;
  }
  if (t.starts_with('?')) {
    NoteFault(text, t.find('#') != std::string::npos
                        ? "is a reaction of another item that cannot be found"
                        : "is marked \"?\" as not known");
    return 0;
  }
  if (t.starts_with('#')) {
    NoteFault(text, "only a point load can take a reaction of another item");
    return 0;
  }
  return EvalInL(text);
}

const std::string& TCustomBeamLoad::Fault() {
  Ensure();
  return fFault;
}

void TCustomBeamLoad::CalcWhereActs() {
  const float f = fFrom, t = fThru, L = fSpan;
  if (!(f < 0) && !(t > L))
    fLdWhereActs = waSpanOnly;
  else if (f < 0 && t <= 0)
    fLdWhereActs = waLHCant;
  else if (f > L && t > L)
    fLdWhereActs = waRHCant;
  else if (f < 0 && t > 0 && t <= L)
    fLdWhereActs = waLHCantSpan;
  else if (f >= 0 && f <= L && t > L)
    fLdWhereActs = waSpanRHCant;
  else if (f < 0 && t > L)
    fLdWhereActs = waSpanBothCants;
  else {
    BeamLoadAssertion("Load CalcWhereActs unknown value");
    fLdWhereActs = waUnknown;
  }
}

TWhereActs TCustomBeamLoad::WhereActs() {
  if (fLdWhereActs == waUnknown)
    CalcWhereActs();
  return fLdWhereActs;
}

const TLoadPart& TCustomBeamLoad::Part(TMemberPart p) {
  if (fPart[p].Stale())
    CalcParts();
  return fPart[p];
}

float TCustomBeamLoad::R1Part(TMemberPart p) {
  if (std::isnan(fLdR1Unf[p]))
    CalcLdR1();
  return fLdR1Unf[p];
}

float TCustomBeamLoad::R2Part(TMemberPart p) {
  if (std::isnan(fLdR2Unf[p]))
    CalcLdR2();
  return fLdR2Unf[p];
}

float TCustomBeamLoad::GetR1Comp() {
  Ensure();
  return R1Part(mpLHCant) + R1Part(mpSpan) + R1Part(mpRHCant);
}

float TCustomBeamLoad::GetR2Comp() {
  Ensure();
  return R2Part(mpLHCant) + R2Part(mpSpan) + R2Part(mpRHCant);
}

// ---- deflections and slopes -------------------------------------------------------------------

void TCustomBeamLoad::CalcCantLoadSpanDefs() {
  const double L = fSpan;
  const TWhereActs wa = WhereActs();
  if (wa == waLHCant || wa == waLHCantSpan || wa == waSpanBothCants) {
    const double M1 = double(Part(mpLHCant).Unf) * Part(mpLHCant).ActsAt;
    fLdPartSpanDef[mpLHCant] = static_cast<float>(M1 * 3 * L * L / 48);
  } else {
    fLdPartSpanDef[mpLHCant] = 0;
  }
  if (wa == waSpanRHCant || wa == waRHCant || wa == waSpanBothCants) {
    const double M2 = (L - Part(mpRHCant).ActsAt) * double(Part(mpRHCant).Unf);
    fLdPartSpanDef[mpRHCant] = static_cast<float>(M2 * 3 * L * L / 48);
  } else {
    fLdPartSpanDef[mpRHCant] = 0;
  }
}

float TCustomBeamLoad::SpanDefOfPart(TMemberPart p) {
  if (std::isnan(fLdPartSpanDef[p]))
    CalcCantLoadSpanDefs();
  return fLdPartSpanDef[p];
}

float TCustomBeamLoad::LdSpanDefDead() {
  if (std::isnan(fLdSpanDefDead)) {
    if (fSpan == 0 || fData.Dur == duLive)
      fLdSpanDefDead = 0;
    else
      fLdSpanDefDead = SpanDefOfPart(mpLHCant) + SpanDefOfPart(mpSpan) + SpanDefOfPart(mpRHCant);
  }
  return fLdSpanDefDead;
}

float TCustomBeamLoad::LdSpanDefLive() {
  if (std::isnan(fLdSpanDefLive))
    fLdSpanDefLive = (fSpan != 0 && fData.Dur == duLive) ? SpanDefOfPart(mpSpan) : 0.0f;
  return fLdSpanDefLive;
}

float TCustomBeamLoad::LdSpanDefTotal() {
  if (std::isnan(fLdSpanDefTotal))
    fLdSpanDefTotal = fSpan == 0 ? 0.0f : LdSpanDefDead() + LdSpanDefLive();
  return fLdSpanDefTotal;
}

float TCustomBeamLoad::SpanLoadSlopeR1() {
  if (std::isnan(fLdSpanLoadSlopeR1))
    fLdSpanLoadSlopeR1 = CalcSpanLoadSlopeR1();
  return fLdSpanLoadSlopeR1;
}

float TCustomBeamLoad::SpanLoadSlopeR2() {
  if (std::isnan(fLdSpanLoadSlopeR2))
    fLdSpanLoadSlopeR2 = CalcSpanLoadSlopeR2();
  return fLdSpanLoadSlopeR2;
}

// Conjugate-beam reaction of the span moment diagram: strip areas weighted by their distance
// from the other support.
float TCustomBeamLoad::StripSlope(bool atR1) {
  const double L = fSpan;
  if (!(L > 0))
    return 0;
  const double h = L / 120;
  double sum = 0, prev = RawBMSpanLoadOnly(0);
  for (int i = 1; i <= 120; ++i) {
    const double m = RawBMSpanLoadOnly(i * h);
    const double xi = (2 * i - 1) * h / 2;
    sum += (prev + m) * h / 2 * (atR1 ? L - xi : xi) / L;
    prev = m;
  }
  return static_cast<float>(sum);
}

static std::string PosText(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  return buf;
}

float TCustomBeamLoad::LdLHCantLoadLHCantDef(double x) {
  if (x > 0)
    BeamLoadAssertion("LdLHCantLoadLHCantDef invalid p " + PosText(x));
  return 0;
}

float TCustomBeamLoad::LdRHCantLoadRHCantDef(double x) {
  if (x < fSpan)
    BeamLoadAssertion("LdRHCantLoadRHCantDef invalid p " + PosText(x));
  return 0;
}

float TCustomBeamLoad::LdSpanLoadLHCantDef(double x) {
  if (x > 0)
    BeamLoadAssertion("LdSpanLoadLHCantDef invalid p " + PosText(x));
  return static_cast<float>(x * SpanLoadSlopeR1());
}

float TCustomBeamLoad::LdRHCantLoadLHCantDef(double x) {
  if (x > 0)
    BeamLoadAssertion("LdRHCantLoadLHCantDef invalid p " + PosText(x));
  const double L = fSpan;
  const double M2 = (L - Part(mpRHCant).ActsAt) * double(Part(mpRHCant).Unf);
  return static_cast<float>(x * M2 * L / 6);
}

float TCustomBeamLoad::LdLHCantLoadRHCantDef(double x) {
  if (x < fSpan)
    BeamLoadAssertion("LdLHCantLoadRHCantDef invalid p " + PosText(x));
  const double L = fSpan;
  const double M1 = double(Part(mpLHCant).Unf) * Part(mpLHCant).ActsAt;
  return static_cast<float>((L - x) * M1 * L / 6);
}

float TCustomBeamLoad::LdSpanLoadRHCantDef(double x) {
  if (x < fSpan)
    BeamLoadAssertion("LdSpanLoadRHCantDef invalid p " + PosText(x));
  return static_cast<float>(SpanLoadSlopeR2() * (fSpan - x));
}

// ---- factors, moments and reactions -----------------------------------------------------------

int TCustomBeamLoad::PartAt(double x) const {
  // On a cantilever-only member every point from the support outwards is on the cantilever.
  if (OnCantOnlyMember() && fSpan <= 0 && x >= 0)
    return mpRHCant;
  if (x < 0)
    return mpLHCant;
  if (x > fSpan)
    return mpRHCant;
  return mpSpan;
}

double TCustomBeamLoad::DurFactor(TEquation Eq) const {
  switch (Eq) {
  case eqNoFactor:
  case eqNoFactorAllLoads:
    return 1;
  case eqFactored:
    return fData.Dur == duDead ? DeadLoadFactor : LiveLoadFactor;
  default:
    return 0;
  }
}

static bool KnownEquation(TEquation Eq) {
  return Eq == eqNoFactor || Eq == eqNoFactorAllLoads || Eq == eqFactored;
}

double TCustomBeamLoad::LHCantFactor(TEquation Eq, double x) const {
  if (!KnownEquation(Eq))
    return 0;
  if (!DeadLiveMode())
    return 1;
  switch (PartAt(x)) {
  case mpLHCant:
    return DurFactor(Eq);
  case mpSpan:
    return fData.Dur == duDead ? 1 : 0;
  default:
    return 0;
  }
}

double TCustomBeamLoad::RHCantFactor(TEquation Eq, double x) const {
  if (!KnownEquation(Eq))
    return 0;
  if (!DeadLiveMode())
    return 1;
  switch (PartAt(x)) {
  case mpRHCant:
    return DurFactor(Eq);
  case mpSpan:
    return fData.Dur == duDead ? 1 : 0;
  default:
    return 0;
  }
}

double TCustomBeamLoad::SpanFactor(TEquation Eq, double x) const {
  if (!KnownEquation(Eq))
    return 0;
  if (!DeadLiveMode())
    return 1;
  return PartAt(x) == mpSpan ? DurFactor(Eq) : 0;
}

double TCustomBeamLoad::SFMinFactor() const {
  return (fData.Dur == duDead || fData.Dur == duTotal) ? 1 : 0;
}

float TCustomBeamLoad::BMat(TEquation Eq, double x) {
  Ensure();
  if ((Eq == eqNoFactor && !DeadLiveMode()) || Eq == eqNoFactorAllLoads)
    return RawBMLHCantLoadOnly(x) + RawBMSpanLoadOnly(x) + RawBMRHCantLoadOnly(x);
  if (WhereActs() == waSpanOnly)
    return static_cast<float>(RawBMSpanLoadOnly(x) * SpanFactor(Eq, x));
  return static_cast<float>(RawBMLHCantLoadOnly(x) * LHCantFactor(Eq, x) +
                            RawBMSpanLoadOnly(x) * SpanFactor(Eq, x) +
                            RawBMRHCantLoadOnly(x) * RHCantFactor(Eq, x));
}

float TCustomBeamLoad::BMatEx(TLiveOn, TEquation, double) {
  BeamLoadAssertion("TCustomBeamLoad.BMatEx called");
  return 0;
}

// The span part relieves a hogging span moment and the cantilever parts cause it: factored dead
// load takes 1.0 on the span and 1.4 on the cantilevers, live load 0 on the span and 1.6 on the
// cantilevers.
float TCustomBeamLoad::HoggingSpanBMat(TEquation Eq, double x) {
  Ensure();
  if (x < 0 || x > fSpan)
    return 0;
  double spanF = 0, cantF = 0;
  switch (Eq) {
  case eqNoFactor:
  case eqNoFactorAllLoads:
    spanF = cantF = 1;
    break;
  case eqFactored:
    if (fData.Dur == duDead) {
      spanF = 1.0;
      cantF = DeadLoadFactor;
    } else {
      spanF = 0;
      cantF = LiveLoadFactor;
    }
    break;
  default:
    return 0;
  }
  if (WhereActs() == waSpanOnly)
    return static_cast<float>(RawBMSpanLoadOnly(x) * spanF);
  return static_cast<float>(RawBMSpanLoadOnly(x) * spanF +
                            (double(RawBMLHCantLoadOnly(x)) + RawBMRHCantLoadOnly(x)) * cantF);
}

// R1 leaves out the far (right) cantilever part only for a live load in dead-and-live mode; R2
// is its mirror. The list's reactions are the sums of these.
float TCustomBeamLoad::ReactR1(TEquation Eq) {
  Ensure();
  const double l = R1Part(mpLHCant), s = R1Part(mpSpan), r = R1Part(mpRHCant);
  switch (Eq) {
  case eqNoFactor:
    if (OnCantOnlyMember())
      return static_cast<float>(r);
    return static_cast<float>((DeadLiveMode() && fData.Dur == duLive) ? l + s : l + s + r);
  case eqNoFactorAllLoads:
    return static_cast<float>(l + s + r);
  case eqFactored:
    if (OnCantOnlyMember())
      return static_cast<float>(r * DurFactor(Eq));
    if (fData.Dur == duDead)
      return static_cast<float>((l + s) * DeadLoadFactor + r * 1.0);
    return static_cast<float>((l + s) * LiveLoadFactor);
  default:
    return 0;
  }
}

float TCustomBeamLoad::ReactR2(TEquation Eq) {
  Ensure();
  const double l = R2Part(mpLHCant), s = R2Part(mpSpan), r = R2Part(mpRHCant);
  switch (Eq) {
  case eqNoFactor:
    if (OnCantOnlyMember())
      return 0;
    return static_cast<float>((DeadLiveMode() && fData.Dur == duLive) ? s + r : l + s + r);
  case eqNoFactorAllLoads:
    return static_cast<float>(l + s + r);
  case eqFactored:
    if (OnCantOnlyMember())
      return 0;
    if (fData.Dur == duDead)
      return static_cast<float>((s + r) * DeadLoadFactor + l * 1.0);
    return static_cast<float>((s + r) * LiveLoadFactor);
  default:
    return 0;
  }
}

float TCustomBeamLoad::RootBMLHCant() {
  return Part(mpLHCant).Unf * Part(mpLHCant).ActsAt;
}

float TCustomBeamLoad::RootBMRHCant() {
  return (fSpan - Part(mpRHCant).ActsAt) * Part(mpRHCant).Unf;
}

float TCustomBeamLoad::RootSFLHCant() {
  return -Part(mpLHCant).Unf;
}

float TCustomBeamLoad::RootSFRHCant() {
  return Part(mpRHCant).Unf;
}

// ---- references to other items ----------------------------------------------------------------

bool TCustomBeamLoad::UsesId(int Id) const {
  return RefersToItem(fData.Ld1XP, Id) || RefersToItem(fData.Ld2XP, Id);
}

bool TCustomBeamLoad::Renumber(int OldId, int NewId) {
  if (OldId == NewId)
    return false;
  return Renumber(TItemNumbers{{OldId, NewId}});
}

bool TCustomBeamLoad::Renumber(const TItemNumbers& NewNumbers) {
  bool changed = false;
  try {
    // Every reference in either text follows its item, as in every other kind of item: one
    // after a blank or in a note is renumbered too (and a cut of its item refused, UsesId).
    for (std::string* xp : {&fData.Ld1XP, &fData.Ld2XP})
      changed = RenumberItemRefs(*xp, NewNumbers) || changed;
    if (changed)
      SetEdited(true);
  } catch (const std::exception& e) {
    ShowTaskWarning("Beam load error",
                    "Error renumberinging beam load list data [Item " +
                        std::to_string(GetOwnerId()) + "]",
                    e.what());
  }
  return changed;
}

// ---- load table -------------------------------------------------------------------------------

void TCustomBeamLoad::MakeTableTexts() {
  Txt[0] = std::string(1, fData.TypChr);
  Txt[1] = std::string(LoadDurText(fData.Dur));
  Txt[2] = fData.LdName;
  if (fData.Ld1XP.starts_with("#"))
    Txt[3] = FloatStrFixed(fLd1Val, 2, DecimalSeparator() == U'.') + " [B/F]";
  else
    Txt[3] = StoredTextOnScreen(fData.Ld1XP);
  // The table shows the texts as typed, in the screen's number form like every figure beside them.
  Txt[4] = StoredTextOnScreen(fData.FromXP);
  Txt[5] = StoredTextOnScreen(fData.Ld2XP);
  Txt[6] = StoredTextOnScreen(fData.ThruXP);
  if (fSpan > 0) {
    Txt[7] = Fixed(GetR1Comp(), 2);
    Txt[8] = Fixed(GetR2Comp(), 2);
    Txt[9] = Fixed(LdSpanDefTotal(), 1);
  } else {
    Txt[7] = Fixed(Part(mpRHCant).Unf, 2);
    Txt[8].clear();
    Txt[9] = Fixed(LdRHCantLoadRHCantDef(fRHCantLen), 1);
  }
  for (std::size_t i = 0; i < Txt.size(); ++i)
    Txw[i] = static_cast<int>(Txt[i].size());
}

std::string TCustomBeamLoad::TableLine() const {
  std::string s = Txt[0];
  for (std::size_t i = 1; i < Txt.size(); ++i)
    s += "<!>" + Txt[i];
  return s;
}
