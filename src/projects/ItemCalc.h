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

// A calculated item that another item owns and that is never in the item list: a beam's steel or
// timber design member, a flitch plate. What only a listed item is asked for (its project-file
// block, QA, summary and XML lines, its line in the project manager, its window, its editor, a
// copy for the clipboard) goes through the item that owns it; here those operations are
// consistency checks that fail with a text naming the operation, for a member that is asked
// directly. A member overrides the ones its owner has it do (the beam writes its members' blocks
// through them).
class TOwnedCalcItem : public TCalcItem {
public:
  using TCalcItem::TCalcItem;

  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override;
  // "Item " and the number: the member's window hint ends with it.
  std::string PrjMgrLine() override;
  void AddQALines(TStrings& ts) override;
  void AddSaveLines(TStrings& ts) override;
  void AddSummaryLines(TStrings& ts) override;
  void XMLSaveToNode(pugi::xml_node& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  void Process(std::string& lcm) override;
};

// The texts of the modes in a set, in ordinal order, joined by ", " with " and" before the
// last, first letter upper-cased.
std::string FailModeList(const TFailModes& modes);
