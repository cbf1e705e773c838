// The steel column item designed to BS449 Part 2 (kind 6), and the form the item list creates,
// which also answers the main window's column requests.
#pragma once

#include "columns/KVHLBaseStanch.h"

class TKVStanchion : public TBaseStanchion {
public:
  using TBaseStanchion::TBaseStanchion;

  void SetDeadLive(bool MakeDL) override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  bool Calc(bool CheckAll) override;
  void AddSectLines() override;
  void AddSummaryLines(TStrings& ts) override;

  std::string PbcxTableName;
  std::string PbcyTableName;

protected:
  // The summary's load, moment, section and verdict lines of a designed column.
  void AddDesignSummaryLines(TStrings& ts);
  // The whole design run of the current section: data checks, loads, the BS449 check
  // (slenderness, axial and bending stresses, their sum), its sheet lines and the base plate.
  bool DesignBS449(bool CheckAll);
};

// The item the list creates for kind 6: the column joined to the main window's interface.
class TStanchionItem final : public TColumnShellOf<TKVStanchion, TShellSteelColumn> {
public:
  using TColumnShellOf::TColumnShellOf;
  TColumnData* Data() override { return TKVStanchion::Data.get(); }
  float SumStress() override { return TKVStanchion::SumStress; }
  TStlGrade DataStlGrade() override { return TKVStanchion::Data->StlGrade(); }
  int StlSecIdx() override { return TKVStanchion::Data->StlSecIdx(); }
  void SetStlSecIdx(int Index) override { TKVStanchion::Data->SetStlSecIdx(Index); }
  void SetSectionOrder(TStlOrder Order) override { TKVStanchion::Data->SetStlSort(Order); }
};

// Registers kind 6 with the item list.
void RegisterColumnKind();
