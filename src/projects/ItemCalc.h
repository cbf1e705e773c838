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
  virtual std::string FailMsg(int Op);
  virtual TStlGrade GetStlGrade();
  virtual float NetWidth();
  virtual float OAWidth();
  virtual float OWkgm();
  virtual bool Recalc(bool CheckAll);
  virtual std::string ShortSectName();

  void AddFailMode(TFailMode fm);
  void AddFlagMode(TFailMode fm);
  void ClearFailModes();
  bool MemberFails() const { return !FailModes.Empty(); }
  bool MemberOK() const { return FailModes.Empty(); }
  bool MemberFlagged() const { return !FlagModes.Empty(); }
  // The item, or this member of a beam, is to be seen to: it fails, or it is not designed. Its line
  // in the list of items and the caption of every window that shows it then begin with
  // FailsMark; each kind says here, once, when that is.
  virtual bool ListedFailing() { return MemberFails(); }
  // "!!! " when ListedFailing, else "".
  std::string FailsMark() { return ListedFailing() ? "!!! " : ""; }
  std::string FlagMsg(int FlagPC) const;
  const TFailModes& FailedModes() const { return FailModes; }
  const TFailModes& FlaggedModes() const { return FlagModes; }

private:
  TFailModes FailModes;
  TFailModes FlagModes;
};

// A calculated item that another item owns and that is never in the item list: a beam's steel or
// timber design member, a flitch plate. What a listed item does on its own (its project-file
// block, QA, summary and XML lines, its window, its editor, its copy) the owner does for it and
// asks of the member only what the member adds; a member that adds nothing writes nothing and
// takes no line, which is what these defaults do. A member overrides what it adds.
class TOwnedCalcItem : public TCalcItem {
public:
  using TCalcItem::TCalcItem;

  // The owner copies its members with itself: a member has no copy of its own to give.
  std::unique_ptr<TBaseItem> CreateCopy() override { return nullptr; }
  // None of its pages is printed with the project on its own; its owner's print options say.
  int DefPrint() override { return 0; }
  // "Item " and the number: the member's window hint ends with it.
  std::string PrjMgrLine() override;
  void AddQALines(TStrings&) override {}
  void AddSaveLines(TStrings&) override {}
  void AddSummaryLines(TStrings&) override {}
  void XMLSaveToNode(pugi::xml_node&) override {}
  // Its output is shown in its owner's windows, and edited in its owner's editor.
  void Disp(bool) override {}
  void Edit() override {}
  // Takes no line: the line stays with its owner's reader.
  void Process(std::string&) override {}
};

// The texts of the modes in a set, in ordinal order, joined by ", " with " and" before the
// last, first letter upper-cased.
std::string FailModeList(const TFailModes& modes);
