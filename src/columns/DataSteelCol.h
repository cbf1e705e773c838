// The design settings of one steel column: grade, section or the order in which sections are
// tried, the section families allowed, and the base plate (concrete, load factor, sizes the user
// fixes and the minimum sizes the calculation finds). One process-wide default follows the column
// designed last, so that a new column starts from it.
#pragma once

#include "columns/DataBaseCol.h"

class TColumnData : public TBaseColData {
public:
  TColumnData();

  bool Base() const override { return fBase; }
  int BaseB() const override { return fBaseB; }
  int BaseD() const override { return fBaseD; }
  int Basefck() const override { return fBasefck; }
  int BaseMinB() const override { return fBaseMinB; }
  int BaseMinD() const override { return fBaseMinD; }
  float BaseMinT() const override { return fBaseMinT; }
  int BaseT() const override { return fBaseT; }
  bool IsSteel() const override { return true; }
  TStlGrade StlGrade() const override { return fStlGrade; }
  int StlSecIdx() const override { return fStlSecIdx; }
  TStlOrder StlSort() const override { return fStlSort; }
  std::string UseWhat() const override { return fUseWhat; }
  void SetBase(bool Value) override { fBase = Value; }
  void SetBaseB(int Value) override { fBaseB = Value; }
  void SetBaseD(int Value) override { fBaseD = Value; }
  void SetBasefck(int Value) override { fBasefck = Value; }
  void SetBaseMinB(int Value) override { fBaseMinB = Value; }
  void SetBaseMinD(int Value) override { fBaseMinD = Value; }
  void SetBaseMinT(float Value) override { fBaseMinT = Value; }
  void SetBaseT(int Value) override { fBaseT = Value; }
  void SetStlGrade(TStlGrade Value) override { fStlGrade = Value; }
  void SetStlSecIdx(int Value) override { fStlSecIdx = Value; }
  void SetStlSort(TStlOrder Value) override { fStlSort = Value; }
  void SetUseWhat(const std::string& Value) override { fUseWhat = Value; }

  // The shared settings, then (from another steel column's settings) every steel setting except
  // Basefck; the owner number is never copied.
  void Assign(const TBaseColData* Source) override;
  void CopyDefault() override;
  // The default takes these settings, without the notes.
  void MakeDefault() override;

  // Factor on the unfactored total for the base plate in a total-loads project (1.4 to 1.6).
  float BaseFactor = 0;
  TConcGrade Basefcu = C1620;

private:
  bool fBase = false;
  int fBaseB = 0;
  int fBaseD = 0;
  int fBaseT = 0;
  int fBasefck = 0;
  int fBaseMinB = 0;
  int fBaseMinD = 0;
  float fBaseMinT = 0;
  TStlGrade fStlGrade = S275;
  int fStlSecIdx = -1;
  TStlOrder fStlSort = soCheck;
  std::string fUseWhat;
};

// The settings of the column designed last, made on first use: families "BC", S355, the default
// column section, by weight, details shown.
TColumnData& DefaultColumnData();
// File New, closing a project and reading the preferences: families "BC", the default steel grade
// preference, by weight, details shown; section, base plate and flag percentage stay.
void ResetDefaultColumnData();
void FreeDefaultColumnData();
