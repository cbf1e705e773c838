// The load family of a member: every load keeps the user's input texts, evaluates them, splits
// itself into a left-cantilever, a span and a right-cantilever part and answers per part its
// reactions, moments, shears, slopes and deflection numerators. The load list sums them.
//
// Conventions: x in m from the left support R1 (negative on a left cantilever, beyond the span on
// a right one); loads downward positive; reactions upward positive; moments sagging positive; the
// shear at x is the sum of the forces to the left of x. Slopes and deflections are numerators
// multiplied by EI (kNm2, kNm3, downward positive). Cached values are Singles; NaN marks a value
// not computed yet.
#pragma once

#include "projects/ItemTypes.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class TCustomBeamLoadList;

enum TBeamLoadTyp : int { aOW, aUDL, aRL, aVL, aPL, aUndefined };

// Which parts of the member a load covers; waUnknown also means "not classified yet", waOnCant
// marks the distributed loads of a cantilever-only member.
enum TWhereActs : int {
  waUnknown,
  waLHCant,
  waLHCantSpan,
  waSpanOnly,
  waSpanRHCant,
  waRHCant,
  waSpanBothCants,
  waOnCant,
};

// The three parts of a member a load may cover.
enum TMemberPart : int { mpLHCant = 0, mpSpan = 1, mpRHCant = 2 };

inline constexpr float NaNSingle = std::numeric_limits<float>::quiet_NaN();

// What a member of a building can have. A span, a load position or a load value beyond these is
// damage or a slip of the keys: the member is reported and not calculated, rather than designed
// with numbers no sheet should carry.
inline constexpr float LongestSpan = 100;         // m
inline constexpr float LongestCantilever = 50;    // m: no load lies further beyond a support
inline constexpr float LargestLoadValue = 100000; // kN (point loads) or kN/m

// One part of a load: start, end, total load (kN) and the position of its resultant.
struct TLoadPart {
  float ActsAt = NaNSingle;
  float From = NaNSingle;
  float Thru = NaNSingle;
  float Unf = NaNSingle;
  bool Stale() const {
    return std::isnan(ActsAt) || std::isnan(From) || std::isnan(Thru) || std::isnan(Unf);
  }
  void SetZero() { ActsAt = From = Thru = Unf = 0; }
  void Set(float from, float thru, float unf, float actsAt) {
    From = from;
    Thru = thru;
    Unf = unf;
    ActsAt = actsAt;
  }
};

TBeamLoadTyp LoadTypOfLetter(char c);

// Reports an internal consistency fault (the text names the operation and the bad value) and lets
// the caller go on with its fallback. Tests may count them.
void BeamLoadAssertion(const std::string& text);
int BeamLoadAssertionCount();

// The span written as in load expressions: three decimals, trailing zeros and a trailing point
// removed ("6.5", "6", "12.345").
std::string SpanText(double span);

class TCustomBeamLoad {
public:
  TCustomBeamLoad(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner);
  virtual ~TCustomBeamLoad() = default;
  TCustomBeamLoad(const TCustomBeamLoad&) = delete;
  TCustomBeamLoad& operator=(const TCustomBeamLoad&) = delete;

  // ---- input --------------------------------------------------------------------------------
  void SetData(const TBeamLoadRec& Value);
  TBeamLoadRec DataRec();
  const TBeamLoadRec& Data() const { return fData; }
  void Zero();
  void SetLd1XP(const std::string& text);
  void SetSpans(float Spm, float LHCm, float RHCm);
  // The list's new span, written without clearing results (the next recalculation does that).
  void SetSpanOnly(float Spm) { fSpan = Spm; }
  int GetOwnerId() const;
  TCustomBeamLoadList* OwnerList() const { return fOwnerList; }

  virtual void CheckStatus();
  virtual float GetFrom();
  virtual float GetThru();
  virtual bool GetIsOWLoad() const { return false; }
  virtual void SetDur(TLoadDur d);
  virtual void SetEdited(bool value);
  virtual void SetFromXP(const std::string& text);
  virtual void SetLd2XP(const std::string& text);
  virtual void SetThruXP(const std::string& text);
  // A value (Which 1: W1; 2: a varying load's W2) that a project file gave no text
  // ("ld1w1 [load]="): the load keeps the text as read, to be saved back so, and its fault names
  // the value as not given, so that the member is not calculated with 0 in its place. A new text
  // of the value forgets it.
  bool ValueNotGiven(int Which) const { return Which >= 1 && Which <= 2 && fNotGiven[Which - 1]; }
  void SetValueNotGiven(int Which);
  // A position (Which 1: start; 2: end) that a project file gave no text ("ld3x2 [end pos]="):
  // as a value not given, it is kept as read and named as not given, not taken as 0, L/2 or the
  // member's extent, so that the load is neither shortened, moved nor turned round. A new text of
  // the position forgets it.
  bool PositionNotGiven(int Which) const {
    return Which >= 1 && Which <= 2 && fNotGiven[Which + 1];
  }
  void SetPositionNotGiven(int Which);
  // Takes what Other's file gave no text (a copy of a load, or the load of another class).
  void KeepNotGivenOf(const TCustomBeamLoad& Other);
  bool Edited() const { return fEdited; }

  TBeamLoadTyp Typ() const { return fTyp; }
  TLoadDur Dur() const { return fData.Dur; }
  const std::string& LdName() const { return fData.LdName; }
  float Ld1Val() const { return fLd1Val; }
  float Ld2Val() const { return fLd2Val; }
  float FromVal() const { return fFrom; } // as cached, no recalculation
  float ThruVal() const { return fThru; }
  float LdRoC() const { return fLdRoC; }
  bool LdIsDead() const { return fLdIsDead; }

  // ---- recalculation ------------------------------------------------------------------------
  virtual void Redo();
  virtual void ClearResults();
  void Ensure() {
    if (fEdited)
      Redo();
  }
  // Empty while every text of the load evaluates to a value a building member can carry;
  // otherwise the first field that does not, with its text and what is wrong ("W1 \"two\":
  // Invalid character found (TWO)"). A member with such a load is not calculated.
  const std::string& Fault();
  // The key of the field Fault names ("w1", "w2", "x1" or "x2"); "" without a fault.
  const std::string& FaultKey() {
    Ensure();
    return fFaultKey;
  }

  // ---- results ------------------------------------------------------------------------------
  TWhereActs WhereActs();
  const TLoadPart& Part(TMemberPart p);
  float R1Part(TMemberPart p);
  float R2Part(TMemberPart p);
  virtual float GetR1Comp();
  virtual float GetR2Comp();
  float LdR1UnfTotLoad() const { return fLdR1UnfTotLoad; }
  float LdR2UnfTotLoad() const { return fLdR2UnfTotLoad; }
  float SpanDefOfPart(TMemberPart p);
  float LdSpanDefDead();
  float LdSpanDefLive();
  float LdSpanDefTotal();
  float SpanLoadSlopeR1();
  float SpanLoadSlopeR2();
  // Root moment and shear of the cantilever parts (unfactored).
  float RootBMLHCant();
  float RootBMRHCant();
  float RootSFLHCant();
  float RootSFRHCant();

  int PartAt(double x) const;
  double LHCantFactor(TEquation Eq, double x) const;
  double SpanFactor(TEquation Eq, double x) const;
  double RHCantFactor(TEquation Eq, double x) const;
  double SFMaxFactor(TEquation) const { return 1; }
  double SFMinFactor() const;
  // 1 unfactored, 1.4 (dead) or 1.6 (other) factored, 0 for an unknown equation.
  double DurFactor(TEquation Eq) const;

  virtual float BMat(TEquation Eq, double x);
  virtual float BMatEx(TLiveOn LL, TEquation Eq, double x);
  virtual float DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) = 0;
  virtual float HoggingSpanBMat(TEquation Eq, double x);
  virtual float LdUnfLoadBetween(double P1, double P2) = 0;
  virtual float RawBMLHCantLoadOnly(double x) = 0;
  virtual float RawBMRHCantLoadOnly(double x) = 0;
  virtual float RawBMSpanLoadOnly(double x) = 0;
  virtual float RawSFLHCantLoadOnly(double x) = 0;
  virtual float RawSFRHCantLoadOnly(double x) = 0;
  virtual float RawSFSpanLoadOnly(double x) = 0;
  virtual float LdLHCantLoadLHCantDef(double x);
  virtual float LdLHCantLoadRHCantDef(double x);
  virtual float LdRHCantLoadLHCantDef(double x);
  virtual float LdRHCantLoadRHCantDef(double x);
  virtual float LdSpanLoadLHCantDef(double x);
  virtual float LdSpanLoadRHCantDef(double x);
  virtual float ReactR1(TEquation Eq);
  virtual float ReactR2(TEquation Eq);

  bool UsesId(int Id) const;
  // The load's reaction references follow the table (old item number to new, sorted by the old);
  // Renumber (OldId, NewId) changes one number.
  bool Renumber(const std::vector<std::pair<int, int>>& NewNumbers);
  bool Renumber(int OldId, int NewId);

  // ---- load table ---------------------------------------------------------------------------
  std::array<std::string, 10> Txt;
  std::array<int, 10> Txw{};
  std::string TableLine() const;
  std::string CantLine() const { return TableLine(); }

protected:
  virtual void CalcValues() = 0;
  virtual void CalcParts() = 0;
  virtual void CalcWhereActs();
  virtual void CalcCantLoadSpanDefs();
  virtual void CalcLdR1() = 0;
  virtual void CalcLdR2() = 0;
  virtual float CalcSpanLoadSlopeR1() { return 0; }
  virtual float CalcSpanLoadSlopeR2() { return 0; }
  virtual void MakeTableTexts();

  void CheckLoadData();
  // Evaluates a position or value text in L (the member's span) and stores a corrected text.
  double EvalFromXP();
  double EvalThruXP();
  // A point load's position: a blank text becomes "L/2 ?" with a warning; then evaluated into
  // fFrom and fThru.
  void EvalPointPosition();
  double EvalValueXP(std::string& text);
  // One of the load's texts in L: 0 when it is faulty or out of range, with the fault noted.
  double EvalInL(std::string& text);
  // The load-table heading of the field that text is (W1, W2, position, start or end position).
  const char* FieldName(const std::string& text) const;
  // Its key in the project file: "w1", "w2", "x1" or "x2".
  const char* FieldKey(const std::string& text) const;
  void SetDurationFlags();
  // The value of the reaction reference ref (read through the main window). A reference that
  // cannot be read, that names this item or a later one, or whose item is not in the project or
  // not calculated is missing data: the load's fault names storedText, which is kept as it is,
  // and the member is not calculated.
  double ReactionReferenceValue(std::string& storedText, const std::string& ref);
  // Notes the fault of one of the load's texts, unless an earlier text's is noted.
  void NoteFault(const std::string& text, const std::string& fault);
  // Notes that the text's field was given no text, unless an earlier text's fault is noted.
  void NoteNotGiven(const std::string& text);
  void ShowLoadWarning(const std::string& title, const std::string& text) const;
  float Span() const { return fSpan; }
  bool DeadLiveMode() const;
  bool OnCantOnlyMember() const;

  // Strip integration of a moment function over [a, b]: 120 strips, trapezoid areas, centroids
  // at the strip middles. Gives the areas' sum and their first moments about a.
  template <typename F>
  static void StripAreas(F moment, double a, double b, double& area, double& firstMomentAboutA);
  // End-slope numerators of the span part by strip integration of the raw span moment.
  float StripSlope(bool atR1);
  float StripSlopeR1() { return StripSlope(true); }
  float StripSlopeR2() { return StripSlope(false); }

  bool fEdited = true;
  std::string fFault;
  std::string fFaultKey;
  TBeamLoadRec fData;
  float fSpan = 0, fLHCantLen = 0, fRHCantLen = 0;
  TWhereActs fLdWhereActs = waUnknown;
  TBeamLoadTyp fTyp = aUndefined;
  float fFrom = NaNSingle, fThru = NaNSingle;
  std::array<TLoadPart, 3> fPart;
  float fLdRoC = 0;
  bool fLdIsDead = true, fLdIsLive = false;
  float fLd1Val = 0, fLd2Val = 0;
  std::array<float, 3> fLdR1Unf{NaNSingle, NaNSingle, NaNSingle};
  float fLdR1UnfTotLoad = NaNSingle;
  std::array<float, 3> fLdR2Unf{NaNSingle, NaNSingle, NaNSingle};
  float fLdR2UnfTotLoad = NaNSingle;
  std::array<float, 3> fLdPartSpanDef{NaNSingle, NaNSingle, NaNSingle};
  float fLdSpanDefDead = NaNSingle, fLdSpanDefLive = NaNSingle, fLdSpanDefTotal = NaNSingle;
  float fLdSpanLoadSlopeR1 = NaNSingle, fLdSpanLoadSlopeR2 = NaNSingle;
  TCustomBeamLoadList* fOwnerList = nullptr;

private:
  // W1, W2, start and end given no text.
  std::array<bool, 4> fNotGiven{};
};

template <typename F>
void TCustomBeamLoad::StripAreas(F moment, double a, double b, double& area,
                                 double& firstMomentAboutA) {
  constexpr int n = 120;
  const double h = (b - a) / n;
  area = 0;
  firstMomentAboutA = 0;
  double prev = moment(a);
  for (int i = 1; i <= n; ++i) {
    const double m = moment(a + i * h);
    const double ai = (prev + m) * h / 2;
    area += ai;
    firstMomentAboutA += ai * (2 * i - 1) * h / 2;
    prev = m;
  }
}

// The ordered list of a member's loads, which owns them, and everything computed from them at a
// point or as a sum. TBeamLoadList adds creation, persistence and own weight.
class TCustomBeamLoadList {
public:
  TCustomBeamLoadList();
  virtual ~TCustomBeamLoadList();
  TCustomBeamLoadList(const TCustomBeamLoadList&) = delete;
  TCustomBeamLoadList& operator=(const TCustomBeamLoadList&) = delete;

  // ---- loads --------------------------------------------------------------------------------
  int Count() const { return static_cast<int>(fLoads.size()); }
  TCustomBeamLoad* GetLoad(int i) const;
  TBeamLoadTyp GetLoadTyp(int i) const;
  char GetLoadTypCh(int i) const;
  TLoadDur GetLoadDur(int i) const;
  std::string GetLoadDurXP(int i) const;
  std::string GetLoadName(int i) const;
  std::string GetLoad1XP(int i) const;
  std::string GetLoadFromXP(int i) const;
  std::string GetLoad2XP(int i) const;
  std::string GetLoadThruXP(int i) const;
  float GetLoadW1(int i) const;
  float GetLoadW2(int i) const;
  float GetLoadFrom(int i) const;
  float GetLoadThru(int i) const;
  // Appends a load the list then owns.
  TCustomBeamLoad* Append(std::unique_ptr<TCustomBeamLoad> load);
  void Insert(int i, std::unique_ptr<TCustomBeamLoad> load);
  void Delete(int i);
  // Removes every load (a list that keeps more of the file's loads section forgets that too).
  virtual void ZapLoads();

  // ---- member data --------------------------------------------------------------------------
  const std::string& Location() const { return fLocation; }
  void SetLocation(const std::string& s) { fLocation = s; }
  float Span() const { return fSpan; }
  virtual void SetSpan(float x);
  float LHCantLen() const { return fLHCantLen; }
  float RHCantLen() const { return fRHCantLen; }
  // Empty while the member's input can be calculated: the span and both cantilever lengths are
  // numbers from 0 to LongestSpan, every load's texts evaluate within range (TCustomBeamLoad::
  // Fault) and the owner found no fault in its design settings; otherwise the first fault, for
  // the member's page. A member with such input is never calculated or designed.
  // The same with what it is about: the sentence is for the engineer, the rest for the program.
  struct TLengthsFault {
    enum class TOf { Nothing, Span, Cantilever, Load, Settings };
    TOf Of = TOf::Nothing;
    int Load = -1; // the load's place among the loads, for a load's fault
    std::string Text;
  };
  TLengthsFault LengthsFaultOf() const;
  std::string LengthsFault() const { return LengthsFaultOf().Text; }
  bool LengthsValid() const { return LengthsFault().empty(); }
  // A fault the owning beam found in the texts of its design settings ("" for none).
  void SetSettingsFault(const std::string& Fault) { fSettingsFault = Fault; }
  // The span as the project file gave it, when it was refused as read (no number, or one outside
  // 0 to LongestSpan): the faults quote it so, never as the number it is held as (99999999999 is
  // not 99999997952.000). "" for none; a change of the span forgets it.
  void SetSpanAsRead(const std::string& Text) { fSpanAsRead = Text; }
  const std::string& SettingsFault() const { return fSettingsFault; }
  bool GetDeadLive() const { return fDeadLive; }
  virtual void SetDeadLive(bool Value);
  int OwnerId() const { return fOwnerId; }
  virtual void SetOwnerId(int Id) { fOwnerId = Id; }
  bool Edited() const { return fEdited; }
  void SetEdited(bool e) { fEdited = e; }
  std::vector<std::string>& GetNotes() { return fNotes; }
  bool AutoOW() const { return fAutoOW; }
  void SetAutoOW(bool b) { fAutoOW = b; }
  bool PrintLoadDiagram() const { return fPrintLoadDiagram; }
  bool PrintBMSFDiagram() const { return fPrintBMSFDiagram; }
  virtual void SetPrintLoadDiagram(bool b) { fPrintLoadDiagram = b; }
  virtual void SetPrintBMSFDiagram(bool b) { fPrintBMSFDiagram = b; }

  bool IsBeam() const { return fIsBeam; }
  bool IsBeamNoCants() const { return fIsBeamNoCants; }
  bool IsCantOnly() const { return fIsCantOnly; }
  bool IsCantBeam() const { return fIsCantBeam; }
  bool IsLHCantBeam() const { return fIsLHCantBeam; }
  bool IsRHCantBeam() const { return fIsRHCantBeam; }
  float MaxFrom() const { return fMaxFrom; }
  float MaxThru() const { return fMaxThru; }
  float MinFrom() const { return fMinFrom; }
  float MinThru() const { return fMinThru; }
  int FirstOWLoad() const { return fFirstOWLoad; }
  int LastOWLoad() const { return fLastOWLoad; }
  int FirstUDL() const { return fFirstUDL; }
  int LastUDL() const { return fLastUDL; }
  int FirstRL() const { return fFirstRL; }
  int LastRL() const { return fLastRL; }
  int FirstVL() const { return fFirstVL; }
  int LastVL() const { return fLastVL; }
  int FirstPL() const { return fFirstPL; }
  int LastPL() const { return fLastPL; }
  int PLCount() const { return fPLCount; }
  int LoadCount() const { return fLoadCount; }
  int LastLoad() const { return fLastLoad; }
  int DefDP() const { return fDefDP; }

  // ---- reactions ----------------------------------------------------------------------------
  float GetReactR1(TEquation Eq);
  float GetReactR2(TEquation Eq);
  float ReactR1(TEquation Eq) { return GetReactR1(Eq); }
  float ReactR2(TEquation Eq) { return GetReactR2(Eq); }
  float R1UnfAllLoads();
  float R2UnfAllLoads();
  float R1UnfAllDeadLoads();
  float R2UnfAllDeadLoads();
  // The unfactored reaction at R1 (R2) of every live load of the list, on the span and on both
  // cantilevers together: the load list's own total of the live loads, not a design reaction.
  float R1UnfEveryLiveLoad();
  float R2UnfEveryLiveLoad();
  // The live part of the member's own design reaction at R1 (R2): the live loads bearing on that
  // support, without the live load on the far cantilever that would relieve it (the load may be
  // absent while the rest is there). With the dead part it makes up R1UnfAllLoads (R2UnfAllLoads).
  float R1DesignLiveLoads();
  float R2DesignLiveLoads();
  float R1FactMin();
  float R2FactMin();
  void FillReacts(int ReactNo, TDurValueArray& Values);
  float GetRootBMLHCant(TEquation Eq);
  float GetRootBMRHCant(TEquation Eq);
  float GetRootSFLHCant(TEquation Eq);
  float GetRootSFRHCant(TEquation Eq);
  float RootBMLHCant(TEquation Eq) { return GetRootBMLHCant(Eq); }
  float RootBMRHCant(TEquation Eq) { return GetRootBMRHCant(Eq); }
  float RootSFLHCant(TEquation Eq) { return GetRootSFLHCant(Eq); }
  float RootSFRHCant(TEquation Eq) { return GetRootSFRHCant(Eq); }

  // ---- values at a point --------------------------------------------------------------------
  float BMat(double x, TLiveOn LLon, TLoadDurs LdDurs, TEquation Equation);
  float SpanBMatWhere(TEquation Equation, double x);
  float SFat(double x, TLiveOn LLon, TEquation Equation);
  float ChartBMat(double x);
  float ChartSFat(double x);
  float HoggingSpanBMat(double x, TLoadDurs LdDurs, TEquation Equation);
  float DistLoadAt(double x, TLoadDurs LdDurs, TEquation Equation);
  float TotLoad(TEquation Equation);
  float PLDeadAt(double x);
  float PLLiveAt(double x);
  float PLpercent();
  bool HasPLBetween(double P1, double P2);

  // Length expressions in L, answered in mm.
  float Span4L(std::string& XP);
  float Cant4L(int ReactNo, std::string& XP);

  void CheckListStatus();
  void ResetFields();
  // Every cached result reset and every load marked changed.
  void MarkAllChanged();

  // ---- whole-list recalculation, maxima and deflections -------------------------------------
  virtual void RedoAll();
  // How many whole-list recalculations the process has run: every design of a beam starts with
  // one, so a test counts the designs a command causes.
  static unsigned long RedoAllCount() { return fRedoAllCount; }
  void CalcLoadCount();
  void CalcGeometry();
  void CalcSpanMaxBMs();
  void CalcSpanMaxBM(bool Factored, TValPos& Result);
  void CalcSpanMaxSFs();
  void CalcSpanMaxSF(TLiveOn LLon, TEquation Equation, TValPos& Result);
  void SFnearMaxBM(TValPos& Result);
  void FillLoadDefTexts();

  TValPos GetSpanMaxBM();
  TValPos GetSpanMaxBMUnf() const { return fSpanMaxBMUnf; }
  TValPos GetSpanMaxSF(TLiveOn LLon);
  TValPos SpanMaxBM() { return GetSpanMaxBM(); }
  TValPos SpanMaxSF(TLiveOn LLon) { return GetSpanMaxSF(LLon); }
  TValPos GetSFatMaxBM() const { return fSFatMaxBM; }
  TValPos LHCantMaxBM();
  TValPos LHCantMaxBMUnf() { return LHCantMaxBM(); }
  TValPos LHCantMaxSF();
  TValPos LHCantMaxSFUnf() { return LHCantMaxSF(); }
  TValPos RHCantMaxBM();
  TValPos RHCantMaxBMUnf() { return RHCantMaxBM(); }
  TValPos RHCantMaxSF();
  TValPos RHCantMaxSFUnf() { return RHCantMaxSF(); }

  float SpanDefDead();
  float SpanDefLive();
  float SpanDefTotal();
  float LHCantDefDead();
  float LHCantDefLive();
  float LHCantDefTotal();
  float RHCantDefDead();
  float RHCantDefLive();
  float RHCantDefTotal();

protected:
  // Dead and live brought-forward pairs become one total load (see the definition).
  void MergeBroughtForwardPairs();
  float UnfReactionOf(bool Live, bool Right);
  // The member's own design reaction at R1 (R2 when Right), of every load or of the live loads
  // only: the span and the near cantilever always; the far cantilever's load only where it is
  // always there (dead or total), and at R1 of a member without a span.
  float DesignReaction(bool Right, bool LiveOnly);
  void CalcSpanDefs();
  void CalcTipDefs(bool left);
  float Length4L(double length, std::string& XP);

public:
  // A limit text in L as the evaluator takes it: every "L" (or "l") is the length in mm.
  static std::string LengthExpr(double length, const std::string& XP);

protected:
  std::vector<std::unique_ptr<TCustomBeamLoad>> fLoads;
  std::string fLocation;
  std::string fSettingsFault;
  std::string fSpanAsRead;
  float fSpan = 0;
  float fLHCantDefDead = NaNSingle, fLHCantDefLive = NaNSingle, fLHCantDefTotal = NaNSingle;
  float fSpanDefDead = NaNSingle, fSpanDefLive = NaNSingle, fSpanDefTotal = NaNSingle;
  float fRHCantDefDead = NaNSingle, fRHCantDefLive = NaNSingle, fRHCantDefTotal = NaNSingle;
  bool fDeadLive = false;
  int fOwnerId = 0;
  std::vector<std::string> fNotes;
  bool fEdited = true;
  bool fPrintLoadDiagram = false, fPrintBMSFDiagram = false;
  bool fAutoOW = false;
  int fFirstOWLoad = 0, fFirstUDL = 0, fFirstRL = 0, fFirstVL = 0, fFirstPL = 0;
  int fLastOWLoad = -1, fLastUDL = -1, fLastRL = -1, fLastVL = -1, fLastPL = -1;
  int fPLCount = 0, fLastLoad = -1, fOWLoadCount = 0, fRLCount = 0, fUDLCount = 0, fVLCount = 0,
      fLoadCount = 0;
  bool fIsBeam = true, fIsBeamNoCants = true, fIsCantOnly = false, fIsCantBeam = false,
       fIsLHCantBeam = false, fIsRHCantBeam = false;
  float fLHCantLen = 0, fRHCantLen = 0;
  float fMaxFrom = 0, fMaxThru = 0, fMinFrom = 0, fMinThru = 0;
  TValPos fSpanMaxBM{NaNSingle, 0, eqNoFactor}, fSpanMaxBMUnf{NaNSingle, 0, eqNoFactor};
  std::array<TValPos, 4> fSpanMaxSF, fSpanMaxSFUnf;
  TValPos fLHCantMaxBM, fLHCantMaxSF, fRHCantMaxBM, fRHCantMaxSF;
  TValPos fSFatMaxBM{NaNSingle, 0, eqNoFactor};
  std::array<float, 3> fReactR1{}, fReactR2{};
  std::array<float, 3> fRootBMLHCant{}, fRootBMRHCant{}, fRootSFLHCant{}, fRootSFRHCant{};
  int fDefDP = 2;

private:
  static unsigned long fRedoAllCount;
};
