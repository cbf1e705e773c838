// The base of every item that designs or checks a member: failed and flagged modes, the
// messages built from them, and the design operations the kinds fill in.
#pragma once

#include "projects/ItemBase.h"

class TCalcItem : public TBaseItem {
public:
  using TBaseItem::TBaseItem;

  ABlock CBV;

  TStlGrade StlGrade() { return GetStlGrade(); }
  void SetStlGradeProp(TStlGrade Gr) { SetStlGrade(Gr); }

  virtual bool Calc(bool CheckAll);
  virtual void SetStlGrade(TStlGrade Gr);
  virtual void FillReacts(int ReactNo, TDurValueArray& a);
  virtual std::string ExtSectName();
  virtual std::string ExtSectNameTagged();
  virtual std::string FailMsg(int Op);
  virtual TStlGrade GetStlGrade();
  virtual float NetWidth();
  virtual float OAWidth();
  virtual float OWkgm();
  virtual bool Recalc(bool CheckAll);
  virtual std::string ShortSectName();
  virtual void RCDesign();
  virtual void StlCheck();
  virtual void StlDesign();
  virtual void TimDesign();

  void AddQALines(TStrings& ts) override;

  void AddFailMode(TFailMode fm);
  void AddFlagMode(TFailMode fm);
  void ClearFailModes();
  bool MemberFails() const { return !FailModes.Empty(); }
  bool MemberOK() const { return FailModes.Empty(); }
  bool MemberFlagged() const { return !FlagModes.Empty(); }
  std::string FlagMsg(int FlagPC) const;
  const TFailModes& FailedModes() const { return FailModes; }
  const TFailModes& FlaggedModes() const { return FlagModes; }

private:
  TFailModes FailModes;
  TFailModes FlagModes;
};

// The texts of the modes in a set, in ordinal order, joined by ", " with " and" before the
// last, first letter upper-cased.
std::string FailModeList(const TFailModes& modes);
