// Loads on a cantilever-only member (span 0): built in at x = 0 and reaching out to positive x.
// All of a load is its right-cantilever part; the support reaction is R1, moments are hogging.
#pragma once

#include "beam/CustomBeamLoad.h"

// Common ground of the cantilever loads: the left and span parts are always 0, R2 is 0, there
// is no span deflection and no span slope, and the hogging span moment is 0.
class TCantLoad : public TCustomBeamLoad {
public:
  using TCustomBeamLoad::TCustomBeamLoad;
  float BMat(TEquation Eq, double x) override;
  float HoggingSpanBMat(TEquation, double) override { return 0; }
  float RawBMLHCantLoadOnly(double) override { return 0; }
  float RawBMSpanLoadOnly(double) override { return 0; }
  float RawSFLHCantLoadOnly(double) override { return 0; }
  float RawSFSpanLoadOnly(double) override { return 0; }

protected:
  void CalcCantLoadSpanDefs() override { fLdPartSpanDef = {0, 0, 0}; }
  void CalcLdR1() override;
  void CalcLdR2() override;
  // Fills the right part and zeroes the two others.
  void SetRightPart(float from, float thru, float unf, float actsAt);
  // Start and end of a distributed load: blanks defaulted, reversed pairs exchanged, negative
  // positions set to 0; each correction is reported.
  void EvalCantPositions(const char* kindText);
  // Tip deflection by moment areas of this load's moments between the tip x and the support.
  float StripTipDef(double x);
};

// Part UDL w from x1 to x2, letter "R".
class TCantLoadRL : public TCantLoad {
public:
  using TCantLoad::TCantLoad;
  float DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) override;
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMRHCantLoadOnly(double x) override;
  float RawSFRHCantLoadOnly(double x) override;
  float LdRHCantLoadRHCantDef(double x) override;

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcWhereActs() override { fLdWhereActs = waOnCant; }
};

// Own weight of a cantilever-only member: a part UDL with letter "O" and the name "o.w.".
class TCantLoadOW : public TCantLoadRL {
public:
  TCantLoadOW(const TBeamLoadRec& Source, TCustomBeamLoadList* Owner);
  bool GetIsOWLoad() const override { return true; }
};

// Load varying linearly from w1 at x1 to w2 at x2, letter "V".
class TCantLoadVL : public TCantLoad {
public:
  using TCantLoad::TCantLoad;
  float DistLoadAt(TLoadDurs LdDurs, TEquation Eq, double x) override;
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMRHCantLoadOnly(double x) override;
  float RawSFRHCantLoadOnly(double x) override;
  float LdRHCantLoadRHCantDef(double x) override;
  double WAt(double x) const { return fLd1Val + (x - fFrom) * double(fLdRoC); }

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcWhereActs() override { fLdWhereActs = waOnCant; }
};

// Point load P at a, letter "P"; its value may be brought forward from another item.
class TCantLoadPL : public TCantLoad {
public:
  using TCantLoad::TCantLoad;
  void CheckStatus() override;
  void SetLd2XP(const std::string&) override {}
  float BMat(TEquation Eq, double x) override;
  float DistLoadAt(TLoadDurs, TEquation, double) override { return 0; }
  float LdUnfLoadBetween(double P1, double P2) override;
  float RawBMRHCantLoadOnly(double x) override;
  float RawSFRHCantLoadOnly(double x) override;
  float LdRHCantLoadRHCantDef(double x) override;

protected:
  void CalcValues() override;
  void CalcParts() override;
  void CalcWhereActs() override { fLdWhereActs = waRHCant; }
};
