// Column and post loads: evaluation, factoring, moments from offsets, totals, the member's
// effective lengths and moment share, and the load table of the calculation sheet.
#include "columns/ColumnLoads.h"

#include "beam/SingleText.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"
#include "projects/KVHLQueueProcessor.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

constexpr std::string_view AppliedPositions = "A1234";
constexpr std::string_view SortOrder = "A1234YZ";

bool IsNaN(float x) {
  return std::isnan(x);
}

// The value of a text of a field of quantity Unit. A text the evaluator cannot read ("1e9", a unit
// of another quantity) counts 0 without a dialog: the item's input checks report it, naming item
// and field, and keep the item from being designed, while the value may be asked for by a save or
// by another item. Nobody is asked to correct it here: the text may come from a file being opened,
// and it stays as it is, to be saved back as read.
double EvalField(const std::string& Text, TExprUnit Unit) {
  double v = 0;
  if (!EvalExprSilently(Text, v, Unit).empty())
    return 0;
  return v;
}

// The decimals of the load table: above 100 none, above 25 one, above 0.1 two, else three; a
// value that is not a number none.
int TableDecimals(float x) {
  if (IsNaN(x))
    return 0;
  return DecimalsForMagnitude(x);
}

// The design total as it replaces "W" in an additional-moment expression. Written without
// thousands separators: the evaluator refuses them, and a total of 1000 kN or more would otherwise
// ask the engineer to correct a text they never typed.
std::string DesignLoadText(float w) {
  if (w == 0)
    return "0.000";
  const float a = std::fabs(w);
  const int dp = a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FloatStrFixedDot(w, dp, false);
}

} // namespace

// ---- one load ---------------------------------------------------------------------------------

TBaseColLoad::TBaseColLoad(TColLoadList* Owner)
    : Owner(Owner), fSeenReset(Owner ? Owner->ResetCount() : 0) {
  fData.ActsAt = '-';
  fData.LoadXP = NewLoadText;
  fData.Dur = PrjInfo.TotLoads() ? duTotal : duDead;
}

void TBaseColLoad::SetEdited() {
  Edited = true;
  fRefFault.clear();
  fLoadkN.fill(ColNotComputed);
  fMomMaj.fill(ColNotComputed);
  fMomMin.fill(ColNotComputed);
  fOffset = ColNotComputed;
}

void TBaseColLoad::Sync() {
  if (Owner && fSeenReset != Owner->ResetCount()) {
    fSeenReset = Owner->ResetCount();
    SetEdited();
  }
}

void TBaseColLoad::SetLdName(const std::string& Value) {
  if (Value != fData.LdName) {
    fData.LdName = Value;
    SetEdited();
  }
}

void TBaseColLoad::SetActsAt(char Value) {
  if (Value != fData.ActsAt || fPositionRefused) {
    fData.ActsAt = Value;
    fPositionRefused = false;
    fPositionAsRead.clear();
    SetEdited();
  }
}

void TBaseColLoad::SetPositionAsRead(const std::string& Text) {
  fData.ActsAt = '?';
  fPositionRefused = true;
  fPositionAsRead = Text;
  SetEdited();
}

std::string TBaseColLoad::PositionText() const {
  return fPositionRefused ? fPositionAsRead : std::string(1, fData.ActsAt);
}

void TBaseColLoad::SetDur(TLoadDur Value) {
  if (Value != fData.Dur) {
    fData.Dur = Value;
    SetEdited();
  }
}

void TBaseColLoad::SetLoadXP(const std::string& Value) {
  if (Value != fData.LoadXP) {
    fValueNotGiven = false;
    fData.LoadXP = Value;
    Edited = true;
    if (Owner)
      Owner->MarkAllChanged();
    else
      SetEdited();
  }
}

void TBaseColLoad::SetValueNotGiven() {
  SetLoadXP("");
  fValueNotGiven = true;
  SetEdited();
}

void TBaseColLoad::SetOffsetNotGiven() {
  SetOffsetXP("");
  fOffsetNotGiven = true;
}

void TBaseColLoad::SetOffsetXP(const std::string& Value) {
  if (Value != fData.OffsetXP || fOffsetNotGiven) {
    fOffsetKept = false;
    fOffsetNotGiven = false;
    fData.OffsetXP = Value;
    SetEdited();
  }
}

void TBaseColLoad::SetslData(const TColumnLoadRec& Value) {
  // A position entered in place of one kept as read replaces it.
  if (Value.ActsAt != fData.ActsAt) {
    fPositionRefused = false;
    fPositionAsRead.clear();
  }
  if (Value.LoadXP != fData.LoadXP)
    fValueNotGiven = false;
  if (Value.OffsetXP != fData.OffsetXP)
    fOffsetNotGiven = false;
  fData = Value;
  SetEdited();
}

std::string TBaseColLoad::DurStr() const {
  return std::string(LoadDurText(fData.Dur));
}

void TBaseColLoad::SetDurStr(const std::string& Value) {
  fData.Dur = LoadDurOfText(Value);
}

bool TBaseColLoad::Applied() const {
  return fData.ActsAt != '\0' && AppliedPositions.find(fData.ActsAt) != std::string_view::npos;
}

bool TBaseColLoad::IsPlaceholder() const {
  if (fPositionRefused || fValueNotGiven)
    return false; // a load whose position or value was not read is kept, as read
  return fData.ActsAt == '-' || fData.ActsAt == ' ' || TrimStr(fData.LoadXP).empty() ||
         ZeroLoadText(fData.LoadXP);
}

float TBaseColLoad::Factored(float Unfactored) const {
  return static_cast<float>(Unfactored * (fData.Dur == duLive ? LiveLoadFactor : DeadLoadFactor));
}

float TBaseColLoad::BroughtForwardValue() {
  // A reaction that cannot be found is not known: the load is 0 here with its fault noted, and
  // the member is not designed. The text stays as it is, to be found once the item is there.
  float value = 0;
  fRefFault = LinkedReactionFault(fData.LoadXP, Owner ? Owner->OwnerId : 0, value);
  return value;
}

std::string TBaseColLoad::ReferenceFault() {
  const std::string text = TrimStr(fData.LoadXP);
  if (text.starts_with('?'))
    return "is a reaction of another item that cannot be found";
  if (!text.starts_with('#') || !Applied())
    return {};
  GetLoadkN(eqNoFactor);
  return fRefFault;
}

bool TBaseColLoad::NormalisePosition() {
  if (fPositionRefused || fValueNotGiven)
    return false; // weighs nothing, its texts kept as read
  if (fData.LoadXP.empty())
    fData.ActsAt = '-';
  fData.ActsAt = static_cast<char>(std::toupper(static_cast<unsigned char>(fData.ActsAt)));
  if (Applied())
    return true;
  fData.ActsAt = '-';
  fData.LoadXP.clear();
  return false;
}

float TBaseColLoad::GetLoadkN(TEquation Eq) {
  Sync();
  if (Eq == eqNoFactorAllLoads || !IsNaN(fLoadkN[Eq]))
    return fLoadkN[Eq];
  float unf = 0;
  // An empty row weighs nothing.
  if (NormalisePosition()) {
    if (fData.LoadXP[0] == '#') {
      unf = BroughtForwardValue();
    } else if (fData.LoadXP[0] == '?') {
      unf = 0; // not known: ReferenceFault keeps the member from being designed
    } else {
      unf = static_cast<float>(EvalField(fData.LoadXP, euKN));
    }
  }
  // Storing a rewritten text has reset the caches; the value found in this pass stands.
  fLoadkN[eqNoFactor] = unf;
  fLoadkN[eqFactored] = Factored(unf);
  return fLoadkN[Eq];
}

float TBaseColLoad::GetOffset() {
  Sync();
  if (!IsNaN(fOffset))
    return fOffset;
  fData.ActsAt = static_cast<char>(std::toupper(static_cast<unsigned char>(fData.ActsAt)));
  float offset = 0;
  switch (fData.ActsAt) {
  case '-':
    fData.LoadXP.clear();
    fData.OffsetXP.clear();
    break;
  case '1':
  case '2':
  case '3':
  case '4': {
    // An offset a file did not give is kept as read: the member is not designed with it.
    if (fOffsetNotGiven)
      break;
    if (TrimStr(fData.OffsetXP).empty())
      SetOffsetXP("0");
    offset = static_cast<float>(EvalField(fData.OffsetXP, euMillimetres));
    break;
  }
  case 'A':
    // An axial load has no offset; a text a file gave it that cannot be read is kept as read.
    if (!fOffsetKept)
      fData.OffsetXP.clear();
    break;
  case 'Y':
  case 'Z':
    fData.OffsetXP = "N/A";
    offset = -1;
    break;
  default:
    break;
  }
  fOffset = offset;
  return fOffset;
}

// The moment of a load at face First or First + 1 (the two faces of one axis); 0 elsewhere.
float TBaseColLoad::FaceMoment(std::array<float, 3>& Cache, char First, TEquation Eq) {
  Sync();
  if (Eq == eqNoFactorAllLoads || !IsNaN(Cache[Eq]))
    return Cache[Eq];
  const float unf = GetLoadkN(eqNoFactor);
  const char at = fData.ActsAt;
  float m = 0;
  if ((at == First || at == First + 1) && Owner)
    m = unf * Owner->ReactLA(at - '0', GetOffset()) / 1000;
  Cache[eqNoFactor] = m;
  Cache[eqFactored] = Factored(m);
  return Cache[Eq];
}

float TBaseColLoad::GetMomMaj(TEquation Eq) {
  return FaceMoment(fMomMaj, '1', Eq);
}

float TBaseColLoad::GetMomMin(TEquation Eq) {
  return FaceMoment(fMomMin, '3', Eq);
}

void TBaseColLoad::Redo() {
  Sync();
  Edited = true;
  GetLoadkN(eqNoFactor);
  GetOffset();
}

void TBaseColLoad::RedoColText(int dpl, int dpbm, TColRowText& Row) {
  const float unf = GetLoadkN(eqNoFactor);
  auto& ColText = Row.ColText;
  ColText[0].clear();
  ColText[1] = PositionText();
  ColText[2] = DurStr();
  ColText[3] = fData.LdName;
  if (!fData.LoadXP.empty() && fData.LoadXP[0] == '#')
    ColText[4] = "[B/F] " + FloatStrFixed(unf, dpl, true);
  else
    ColText[4] = ExprPrefix(fData.LoadXP) + FloatStrFixed(unf, dpl, true);
  ColText[5].clear();
  ColText[6].clear();
  ColText[9].clear();
  ColText[11].clear();
  if (fData.ActsAt >= '1' && fData.ActsAt <= '4') {
    ColText[7] = StoredTextOnScreen(fData.OffsetXP);
    ColText[8] = FloatStrFixed(GetMomMaj(eqNoFactor), dpbm, false);
    ColText[10] = FloatStrFixed(GetMomMin(eqNoFactor), dpbm, false);
  } else {
    ColText[7].clear();
    ColText[8].clear();
    ColText[10].clear();
  }
  for (std::size_t i = 1; i < ColText.size(); ++i)
    Row.ColWid[i] = static_cast<int>(ColText[i].size());
}

bool LoadRefersToItem(const TBaseColLoad& Load, int ItemNo) {
  return RefersToItem(Load.LoadXP(), ItemNo);
}

// ---- the list ---------------------------------------------------------------------------------

TColLoadList::TColLoadList() {
  // Every cache starts not computed, so that a total is never read before it was worked out.
  fTotDead.fill(ColNotComputed);
  fTotLive.fill(ColNotComputed);
  fTotLoad.fill(ColNotComputed);
  fTotMomentMaj.fill(ColNotComputed);
  fTotMomentMin.fill(ColNotComputed);
  fEffLenMajorm = fEffLenMinorm = ColNotComputed;
  fDesTotLoad = fDesTotMomentMaj = fDesTotMomentMin = ColNotComputed;
  fNetMomentMaj = fNetMomentMin = ColNotComputed;
  fAddMomentMaj = fAddMomentMin = fMomProp = ColNotComputed;
}

TColLoadList::~TColLoadList() {
  fLoads.clear();
}

TBaseColLoad* TColLoadList::AddLoad() {
  fLoads.push_back(std::make_unique<TBaseColLoad>(this));
  return fLoads.back().get();
}

TBaseColLoad* TColLoadList::GetLoad(int Index) {
  if (Index < 0)
    throw std::out_of_range("Column load index " + std::to_string(Index));
  while (Count() <= Index)
    AddLoad();
  return Load(Index);
}

void TColLoadList::DeleteLoad(int Index) {
  Freeing(fLoads.at(static_cast<std::size_t>(Index)).get());
  fLoads.erase(fLoads.begin() + Index);
}

void TColLoadList::SetReadPair(TBaseColLoad* Dead, TBaseColLoad* Live) {
  fReadDead = Dead;
  fReadLive = Live;
  ReadDeadFilled = ReadLiveFilled = ReadOffsetFilled = ReadPositionFilled = false;
}

TBaseColLoad* TColLoadList::UnfilledRefusedPartner() const {
  if (fReadDead == nullptr || fReadLive == nullptr || !fReadDead->PositionRefused() ||
      !fReadLive->PositionRefused())
    return nullptr;
  return !ReadLiveFilled ? fReadLive : !ReadDeadFilled ? fReadDead : nullptr;
}

void TColLoadList::Freeing(const TBaseColLoad* Load) {
  if (Load == fReadDead || Load == fReadLive)
    FreeingAll();
}

void TColLoadList::FreeingAll() {
  fReadDead = fReadLive = nullptr;
}

void TColLoadList::ZapLoads() {
  FreeingAll();
  fLoads.clear();
  MarkAllChanged();
}

void TColLoadList::MarkAllChanged() {
  ResetAll(0);
}

void TColLoadList::ResetAll(int) {
  // Every load forgets its values when next asked (TBaseColLoad::Sync): a reset costs the same
  // whatever the number of loads, so that reading or editing n loads stays linear in n.
  ++fResetCount;
  fEffLenMajormm = fEffLenMinormm = fEffLenMajorm = fEffLenMinorm = ColNotComputed;
  fMomProp = ColNotComputed;
  fTotDead.fill(ColNotComputed);
  fTotLive.fill(ColNotComputed);
  fTotLoad.fill(ColNotComputed);
  fTotMomentMaj.fill(ColNotComputed);
  fTotMomentMin.fill(ColNotComputed);
  fDesTotLoad = fDesTotMomentMaj = fDesTotMomentMin = ColNotComputed;
  fNetMomentMaj = fNetMomentMin = ColNotComputed;
  fAddMomentMaj = fAddMomentMin = ColNotComputed;
  fReactsKnown = false;
}

bool TColLoadList::Reacts() const {
  if (!fReactsKnown) {
    fReacts = ReactLoads();
    fReactsKnown = true;
  }
  return fReacts;
}

namespace {

// Sum over the applied loads that Take accepts; the load's value is asked first, because that
// settles its position.
template <typename Pred>
float SumApplied(const std::vector<std::unique_ptr<TBaseColLoad>>& loads, TEquation Eq, Pred Take) {
  float sum = 0;
  for (const auto& l : loads) {
    const float v = l->LoadkN(Eq);
    if (l->Applied() && Take(*l))
      sum += v;
  }
  return sum;
}

} // namespace

float TColLoadList::GetTotDead(TEquation Eq) {
  if (Eq != eqNoFactorAllLoads && IsNaN(fTotDead[Eq]))
    fTotDead[Eq] = SumApplied(fLoads, Eq, [](const TBaseColLoad& l) { return l.Dur() != duLive; });
  return fTotDead[Eq];
}

float TColLoadList::GetTotLive(TEquation Eq) {
  if (Eq != eqNoFactorAllLoads && IsNaN(fTotLive[Eq]))
    fTotLive[Eq] = SumApplied(fLoads, Eq, [](const TBaseColLoad& l) { return l.Dur() == duLive; });
  return fTotLive[Eq];
}

float TColLoadList::GetTotLoad(TEquation Eq) {
  if (Eq != eqNoFactorAllLoads && IsNaN(fTotLoad[Eq]))
    fTotLoad[Eq] = SumApplied(fLoads, Eq, [](const TBaseColLoad&) { return true; });
  return fTotLoad[Eq];
}

namespace {

template <typename Moment>
float SumMoments(const std::vector<std::unique_ptr<TBaseColLoad>>& loads,
                 std::array<float, 3>& Cache, TEquation Eq, Moment Of) {
  if (Eq != eqNoFactorAllLoads && IsNaN(Cache[Eq])) {
    float sum = 0;
    for (const auto& l : loads)
      sum += Of(*l);
    Cache[Eq] = sum;
  }
  return Cache[Eq];
}

} // namespace

float TColLoadList::GetTotMomentMaj(TEquation Eq) {
  return SumMoments(fLoads, fTotMomentMaj, Eq, [Eq](TBaseColLoad& l) { return l.MomMaj(Eq); });
}

float TColLoadList::GetTotMomentMin(TEquation Eq) {
  return SumMoments(fLoads, fTotMomentMin, Eq, [Eq](TBaseColLoad& l) { return l.MomMin(Eq); });
}

float TColLoadList::DesTotLoad() {
  if (IsNaN(fDesTotLoad))
    fDesTotLoad = TotLoad(eqNoFactor);
  return fDesTotLoad;
}

float TColLoadList::AdditionalMoment(std::string& XP, float& Cache) {
  if (!IsNaN(Cache))
    return Cache;
  if (TrimStr(XP).empty()) {
    Cache = 0;
    return Cache;
  }
  Cache =
      static_cast<float>(EvalField(ReplaceAllStr("W", DesignLoadText(DesTotLoad()), XP), euKNm));
  return Cache;
}

float TColLoadList::AddMomentMaj() {
  return AdditionalMoment(AddMxxXP, fAddMomentMaj);
}

float TColLoadList::AddMomentMin() {
  return AdditionalMoment(AddMyyXP, fAddMomentMin);
}

float TColLoadList::DesTotMomentMaj() {
  if (IsNaN(fDesTotMomentMaj))
    fDesTotMomentMaj = std::fabs(TotMomentMaj(eqNoFactor) + AddMomentMaj());
  return fDesTotMomentMaj;
}

float TColLoadList::DesTotMomentMin() {
  if (IsNaN(fDesTotMomentMin))
    fDesTotMomentMin = std::fabs(TotMomentMin(eqNoFactor) + AddMomentMin());
  return fDesTotMomentMin;
}

float TColLoadList::MomProp() {
  if (!IsNaN(fMomProp))
    return fMomProp;
  if (!(LenAbove > 0))
    ExtendsAbove = false;
  if (!ExtendsAbove) {
    fMomProp = 1.0f;
    return fMomProp;
  }
  const float p = LenAbove / (Lengthm + LenAbove);
  // BS449-2 34.b.2: with lengths above and below within 1.5:1 each carries half the moment. The
  // limits are compared in single precision so that exactly 1.5:1 (0.6) is inside.
  if (p >= 0.4f && p <= 0.6f) {
    fMomProp = 0.5f;
    fMomPropLine = "Ratio of column lengths above/below <= " + FloatStrFixed(1.5, 1, false) +
                   ":1 so lower section carries " + FloatStrFixed(0.5, 1, false) +
                   " x applied moment  <r>[§34.b.2]";
  } else {
    // The share is used as the sheet prints it (3 decimals), so that the net-moment lines multiply
    // out as shown, and never smaller than it is: rounded up. It is worked from the decimals the
    // lengths stand for, so that 1.1/(3.3+1.1) stays 0.25 rather than rising by a binary image.
    const double lenAbove = DecimalOfSingle(LenAbove);
    const double exact = lenAbove / (DecimalOfSingle(Lengthm) + lenAbove);
    fMomProp = static_cast<float>(std::ceil(exact * 1000 - 1e-6) / 1000);
    fMomPropLine = "This section carries " + FloatStrFixed(LenAbove, 2, false) + "/(" +
                   FloatStrFixed(Lengthm, 2, false) + "+" + FloatStrFixed(LenAbove, 2, false) +
                   ")  = " + FloatStrTrim(fMomProp, 3, false) + " of applied moment  <r>" +
                   "[§34.b.2]";
  }
  return fMomProp;
}

float TColLoadList::NetMomentMaj() {
  if (IsNaN(fNetMomentMaj))
    fNetMomentMaj = std::fabs(DesTotMomentMaj()) * MomProp();
  return fNetMomentMaj;
}

float TColLoadList::NetMomentMin() {
  if (IsNaN(fNetMomentMin))
    fNetMomentMin = std::fabs(DesTotMomentMin()) * MomProp();
  return fNetMomentMin;
}

bool TColLoadList::HasMoments() {
  const float x = NetMomentMaj();
  const float y = NetMomentMin();
  return x != 0 || y != 0; // a not-a-number compares unequal to 0
}

float TColLoadList::EffLenmm(const std::string& XP, float& Cache) {
  if (!IsNaN(Cache))
    return Cache;
  std::string t = ReplaceAllStr("L", "*" + FloatStrFixedDot(Lengthm, 3, false) + "*1000", XP);
  if (t.starts_with('*'))
    t.erase(0, 1);
  t = ReplaceAllStr("**", "*", t);
  t = ReplaceAllStr("*/", "/", t);
  Cache = static_cast<float>(EvalField(t, euAny));
  return Cache;
}

float TColLoadList::EffLenMajormm() {
  return EffLenmm(fEffLenXPMajor, fEffLenMajormm);
}

float TColLoadList::EffLenMinormm() {
  return EffLenmm(fEffLenXPMinor, fEffLenMinormm);
}

float TColLoadList::EffLenMajorm() {
  if (IsNaN(fEffLenMajorm))
    fEffLenMajorm = EffLenMajormm() / 1000;
  return fEffLenMajorm;
}

float TColLoadList::EffLenMinorm() {
  if (IsNaN(fEffLenMinorm))
    fEffLenMinorm = EffLenMinormm() / 1000;
  return fEffLenMinorm;
}

void TColLoadList::SetEffLenXPAsRead(bool Major, const std::string& Value) {
  (Major ? fEffLenXPMajor : fEffLenXPMinor) = Value;
  (Major ? fEffLenMajormm : fEffLenMinormm) = ColNotComputed;
  (Major ? fEffLenMajorm : fEffLenMinorm) = ColNotComputed;
}

void TColLoadList::SetEffLenXP(std::string& Field, const std::string& Value, float& mm, float& m) {
  if (Value == Field)
    return;
  std::string v = Value;
  if (v != "0") {
    v = ReplaceChar(U'l', U'L', v);
    if (IsAllDigits(v))
      v += ".0 m";
    else if (IsPlainNumber(v))
      v += " m";
  }
  Field = v;
  mm = ColNotComputed;
  m = ColNotComputed;
}

void TColLoadList::SetEffLenXPMajor(const std::string& Value) {
  SetEffLenXP(fEffLenXPMajor, Value, fEffLenMajormm, fEffLenMajorm);
}

void TColLoadList::SetEffLenXPMinor(const std::string& Value) {
  SetEffLenXP(fEffLenXPMinor, Value, fEffLenMinormm, fEffLenMinorm);
}

float TColLoadList::ReactLA(int ReactNo, float Offset) const {
  switch (ReactNo) {
  case 1:
    return Offset + OffDim12;
  case 2:
    return -(Offset + OffDim12);
  case 3:
    return Offset + OffDim3;
  case 4:
    return -(Offset + OffDim4);
  default:
    throw EItemAssert("Cannot find column ReactLA " + std::to_string(ReactNo));
  }
}

bool TColLoadList::ReactLoads() const {
  return std::any_of(fLoads.begin(), fLoads.end(),
                     [](const auto& l) { return l->ActsAt() >= '1' && l->ActsAt() <= '4'; });
}

void TColLoadList::SortLoads() {
  std::erase_if(fLoads, [this](const std::unique_ptr<TBaseColLoad>& l) {
    const bool empty =
        !l->PositionRefused() && !l->ValueNotGiven() &&
        (l->ActsAt() == '-' || l->ActsAt() == ' ' || l->LoadXP().empty() || l->LoadXP() == "0");
    if (empty)
      Freeing(l.get());
    return empty;
  });
  // A load whose position was refused acts nowhere and keeps the member undesigned: the loads stay
  // in the order read, so that the file gets them back so, not the refused one first.
  if (std::any_of(fLoads.begin(), fLoads.end(),
                  [](const std::unique_ptr<TBaseColLoad>& l) { return l->PositionRefused(); }))
    return;
  // By the place of the position in "A1234YZ", any other position first; loads of one position
  // keep their order. There are eight ranks, so the loads are ranked in one pass and, unless they
  // are in order already (every design after the first), placed in a second: a comparison sort
  // would look at each load many times over.
  constexpr std::size_t ranks = SortOrder.size() + 1;
  std::vector<unsigned char> rank(fLoads.size());
  std::array<std::size_t, ranks> count{};
  bool ordered = true;
  for (std::size_t i = 0; i < fLoads.size(); ++i) {
    const std::size_t p = SortOrder.find(fLoads[i]->ActsAt());
    rank[i] = static_cast<unsigned char>(p == std::string_view::npos ? 0 : p + 1);
    ++count[rank[i]];
    ordered = ordered && (i == 0 || rank[i - 1] <= rank[i]);
  }
  if (ordered)
    return;
  std::array<std::size_t, ranks> next{};
  for (std::size_t r = 1; r < ranks; ++r)
    next[r] = next[r - 1] + count[r - 1];
  std::vector<std::unique_ptr<TBaseColLoad>> sorted(fLoads.size());
  for (std::size_t i = 0; i < fLoads.size(); ++i)
    sorted[next[rank[i]]++] = std::move(fLoads[i]);
  fLoads = std::move(sorted);
}

void TColLoadList::RemovePlaceholderLoads() {
  // A load at a position no load acts at ("Y", say, from a file) is an empty row too; nothing is
  // evaluated to find that out.
  std::erase_if(fLoads, [this](const std::unique_ptr<TBaseColLoad>& l) {
    l->NormalisePosition();
    if (l->IsPlaceholder()) {
      Freeing(l.get());
      return true;
    }
    return false;
  });
}

bool TColLoadList::Renumber(int OldId, int NewId) {
  if (OldId == NewId)
    return false;
  return Renumber(OwnerId == OldId ? NewId : OwnerId, TItemNumbers{{OldId, NewId}});
}

bool TColLoadList::Renumber(int NewOwnerId, const TItemNumbers& NewNumbers) {
  bool result = false;
  try {
    if (OwnerId != NewOwnerId) {
      OwnerId = NewOwnerId;
      result = true;
    }
    // Every reference in a load's text follows its item, each rewritten once.
    for (auto& l : fLoads) {
      if (std::string xp = l->LoadXP(); RenumberItemRefs(xp, NewNumbers)) {
        l->SetLoadXP(xp);
        l->SetEdited();
        result = true;
      }
    }
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("TBColLoad.Renumber error: ") + e.what());
  }
  return result;
}

bool TColLoadList::UsesId(int IdNo) const {
  return std::any_of(fLoads.begin(), fLoads.end(),
                     [IdNo](const auto& l) { return LoadRefersToItem(*l, IdNo); });
}

void TColLoadList::FillReacts(int, TDurValueArray& a) {
  // A column gives the same values for both reactions; the values add to what a holds.
  MarkAllChanged();
  for (auto& l : fLoads) {
    l->Redo();
    const float v = l->LoadkN(eqNoFactor);
    if (l->Applied())
      a.SetDurVal(l->Dur(), a.GetDurVal(l->Dur()) + v);
  }
}

std::string TColLoadList::WrittenAsRead(const std::string& Key, const std::string& Written) const {
  const auto it = ReadAs.find(Key);
  return it != ReadAs.end() && it->second.Value == Written ? it->second.Text : Written;
}

void TColLoadList::Assign(const TColLoadList& Source) {
  if (&Source == this)
    return;
  FreeingAll();
  fLoads.clear();
  for (const auto& l : Source.fLoads) {
    TBaseColLoad* copy = AddLoad();
    copy->SetslData(l->slData());
    if (l->PositionRefused())
      copy->SetPositionAsRead(l->PositionAsRead());
    if (l->ValueNotGiven())
      copy->SetValueNotGiven();
    if (l->OffsetNotGiven())
      copy->SetOffsetNotGiven();
  }
  OwnerId = Source.OwnerId;
  Location = Source.Location;
  Lengthm = Source.Lengthm;
  Stored = Source.Stored;
  ReadAs = Source.ReadAs;
  SetEffLenXPMajor(Source.EffLenXPMajor());
  SetEffLenXPMinor(Source.EffLenXPMinor());
  ExtendsAbove = Source.ExtendsAbove;
  LenAbove = Source.LenAbove;
  AddMomDesc = Source.AddMomDesc;
  AddMxxXP = Source.AddMxxXP;
  AddMyyXP = Source.AddMyyXP;
  MarkAllChanged();
}

void TColLoadList::AddLoadLines(TStrings& First, TStrings& Second) {
  const std::size_t from = First.size();
  AddLoadLines(First);
  Second.insert(Second.end(), First.begin() + static_cast<std::ptrdiff_t>(from), First.end());
}

void TColLoadList::AddLoadLines(TStrings& List) {
  if (fLoads.empty()) {
    List.emplace_back();
    List.emplace_back("<e>No loads entered");
    return;
  }
  const int dpl = TableDecimals(DesTotLoad() / static_cast<float>(Count()));
  const int dpbm = TableDecimals((std::fabs(DesTotMomentMaj()) + std::fabs(DesTotMomentMin())) / 2);
  const bool reacts = ReactLoads();
  const bool moments = HasMoments();

  // The rows are written in the same pass that finds the column widths, so that a long list is
  // walked once; the tab line above them takes its place now and its text once the widths are
  // known.
  List.reserve(List.size() + fLoads.size() + 16);
  const std::size_t tabLine = List.size();
  List.emplace_back();
  List.emplace_back("<½>");
  List.emplace_back(moments
                        ? "<!>Pos<!>Dur<!>Load<!>kN <!><!><!>Offset<!><\\>xx</>M<!><!><\\>yy</>M"
                        : "<!>Pos<!>Dur<!>Load<!>kN");
  List.emplace_back();
  std::array<int, 12> W{0, 3, 3, 6, 6, 7, 7, 7, 7, 7, 7, 7};
  constexpr std::string_view tab = "<!>";
  TColRowText cells;
  for (auto& l : fLoads) {
    l->RedoColText(dpl, dpbm, cells);
    std::size_t size = tab.size() * 12;
    for (std::size_t k = 1; k <= 11; ++k) {
      W[k] = std::max(W[k], cells.ColWid[k]);
      size += cells.ColText[k].size();
    }
    std::string& row = List.emplace_back();
    row.reserve(size);
    row += tab;
    for (std::size_t k = 1; k <= 11; ++k) {
      row += cells.ColText[k];
      row += tab;
    }
  }
  if (!AddMxxXP.empty()) {
    W[7] = std::max(W[7], 6);
    W[8] = std::max(W[8], static_cast<int>(ExprPrefix(AddMxxXP).size()) + 5);
    W[10] = std::max(W[10], 8);
  }
  if (!AddMyyXP.empty())
    W[10] = std::max(W[10], static_cast<int>(ExprPrefix(AddMyyXP).size()) + 5);
  W[5] = 0;
  W[6] = 0;
  W[9] = 0;
  W[11] = 1;

  int S = 0;
  int n = 0;
  for (std::size_t k = 1; k <= 11; ++k)
    if (W[k] > 0) {
      S += W[k];
      ++n;
    }
  // Rounded half to even, as the sheet's layout always was.
  int gap = static_cast<int>(std::nearbyint(static_cast<double>(90 - S) / (n - 1)));
  gap = std::clamp(gap, 1, 5);
  for (std::size_t k = 3; k <= 11; ++k)
    if (W[k] > 0)
      W[k] += gap;

  std::string stops = "10";
  int run = 10;
  for (std::size_t k = 3; k <= 11; ++k) {
    run += W[k];
    if (k >= 4)
      stops += "," + std::to_string(-run);
  }
  stops += "," + std::to_string(-(run + (reacts ? 20 : 5)));
  fReacts = reacts;
  fReactsKnown = true;
  List[tabLine] = "!1002,1006," + stops;
  List.push_back("!" + stops);
  List.emplace_back();

  std::string total =
      "<-><!><e>Total load<!><e><O>" + FloatStrFixed(DesTotLoad(), dpl, false) + "<o>";
  if (moments)
    total += "<!><!><!><!><O>" + FloatStrFixed(TotMomentMaj(eqNoFactor), dpbm, false) +
             "<o><!><!><O>" + FloatStrFixed(TotMomentMin(eqNoFactor), dpbm, false) + "<o>";
  List.push_back(total);

  if (AddMomentMaj() != 0 || AddMomentMin() != 0) {
    List.emplace_back();
    List.push_back("<!><!><!><!><!>Additional user-entered moments : <!>" + ExprPrefix(AddMxxXP) +
                   FloatStrFixed(AddMomentMaj(), dpbm, false) + "<!><!>" + ExprPrefix(AddMyyXP) +
                   FloatStrFixed(AddMomentMin(), dpbm, false));
    List.push_back("<!><!><!><!><!><!><e><O>" + FloatStrFixed(DesTotMomentMaj(), dpbm, false) +
                   "<o><!><!><O>" + FloatStrFixed(DesTotMomentMin(), dpbm, false) + "<o>");
  }
  if (PrjInfo.DeadLive()) {
    List.push_back("<!>Dead:<!>" + FloatStrFixed(TotDead(eqNoFactor), dpl, false));
    List.push_back("<!>Live:<!>" + FloatStrFixed(TotLive(eqNoFactor), dpl, false));
  }
  List.emplace_back();
  if (fReacts) {
    List.emplace_back();
    List.emplace_back(
        "<n><c>Load offsets are measured in mm. from faces of member; moments in kNm");
  }
}
