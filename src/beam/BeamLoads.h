// The loads of a member that has a span: full-span UDL, part UDL, own weight, linearly varying
// load and point load (the only kind whose value may be brought forward from another item).
#pragma once

#include "beam/CustomBeamLoad.h"

// Uniformly distributed load w (kN/m) over the whole span, letter "U".
class TBeamLoadUDL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;
  float GetFrom() override { return 0; }
  float GetThru() override;
  void SetFromXP(const std::string& text) override;
  void SetThruXP(const std::string& text) override;
  float BMat(TEquation Eq, double x) override;
  float DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) override;
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMLHCantLoadOnly(double) override { return 0; }
  float RawBMRHCantLoadOnly(double) override { return 0; }
  float RawBMSpanLoadOnly(double x) override;
  float RawSFLHCantLoadOnly(double) override { return 0; }
  float RawSFRHCantLoadOnly(double) override { return 0; }
  float RawSFSpanLoadOnly(double x) override;

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcCantLoadSpanDefs() override;
  void CalcLdR1() override;
  void CalcLdR2() override;
  float CalcSpanLoadSlopeR1() override;
  float CalcSpanLoadSlopeR2() override;
};

// Uniformly distributed load w from x1 to x2, letter "R"; may cross either support.
class TBeamLoadRL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;
  float DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) override;
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMLHCantLoadOnly(double x) override;
  float RawBMRHCantLoadOnly(double x) override;
  float RawBMSpanLoadOnly(double x) override;
  float RawSFLHCantLoadOnly(double x) override;
  float RawSFRHCantLoadOnly(double x) override;
  float RawSFSpanLoadOnly(double x) override;
  float LdLHCantLoadLHCantDef(double x) override;
  float LdRHCantLoadRHCantDef(double x) override;

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcCantLoadSpanDefs() override;
  void CalcLdR1() override;
  void CalcLdR2() override;
  float CalcSpanLoadSlopeR1() override;
  float CalcSpanLoadSlopeR2() override;
  // Start and end evaluated; a reversed pair exchanged with a warning.
  void EvalPositions();
  bool CoversWholeSpan();
};

// The member's own weight: a part UDL with letter "O" and the name "o.w.".
class TBeamLoadOW : public TBeamLoadRL {
public:
  TBeamLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner);
  bool GetIsOWLoad() const override { return true; }
};

// Load varying linearly from w1 at x1 to w2 at x2, letter "V".
class TBeamLoadVL : public TBeamLoadRL {
public:
  using TBeamLoadRL::TBeamLoadRL;
  float DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) override;
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMLHCantLoadOnly(double x) override;
  float RawBMRHCantLoadOnly(double x) override;
  float RawBMSpanLoadOnly(double x) override;
  float RawSFLHCantLoadOnly(double x) override;
  float RawSFRHCantLoadOnly(double x) override;
  float RawSFSpanLoadOnly(double x) override;
  float LdRHCantLoadRHCantDef(double x) override;
  // Intensity of the load at x (on its own line, not limited to its extent).
  double WAt(double x) const { return fLd1Val + (x - fFrom) * double(fLdRoC); }

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcCantLoadSpanDefs() override;
  float CalcSpanLoadSlopeR1() override { return StripSlopeR1(); }
  float CalcSpanLoadSlopeR2() override { return StripSlopeR2(); }
};

// Concentrated load P at a, letter "P". A value "#nR1" (or R2, with an optional D or L) takes
// that reaction of item n, which must come before the owning item.
class TBeamLoadPL : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;
  void CheckStatus() override;
  void SetLd2XP(const std::string& text) override;
  float BMat(TEquation Eq, double x) override;
  float BMatEx(TLiveOn LL, TEquation Eq, double x) override;
  float DistLoadAt(TLoadDurs, TEquation, double) override { return 0; }
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMLHCantLoadOnly(double x) override;
  float RawBMRHCantLoadOnly(double x) override;
  float RawBMSpanLoadOnly(double x) override;
  float RawSFLHCantLoadOnly(double x) override;
  float RawSFRHCantLoadOnly(double x) override;
  float RawSFSpanLoadOnly(double x) override;
  float LdLHCantLoadLHCantDef(double x) override;
  float LdRHCantLoadRHCantDef(double x) override;

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcWhereActs() override;
  void CalcCantLoadSpanDefs() override;
  void CalcLdR1() override;
  void CalcLdR2() override;
  float CalcSpanLoadSlopeR1() override;
  float CalcSpanLoadSlopeR2() override;
};

// A reaction reference with its last letter brought into line with a load's duration: in
// total-load mode trailing "D" and then "L" letters are removed; in dead-and-live mode a dead
// load's reference ends in "D" and any other's in "L".
std::string BFRefForDuration(std::string ref, bool deadLive, TLoadDur dur);
