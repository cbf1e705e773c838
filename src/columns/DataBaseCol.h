// The base of the design settings of steel columns and timber posts: flag percentage, detail
// choice, owner number and notes, and the base-plate and section settings that only the steel
// column fills. A kind answers only for the settings it has; asking another is an error.
#pragma once

#include "projects/ItemTypes.h"
#include "projects/StoredNumbers.h"

#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

class TBaseColData {
public:
  TBaseColData() = default;
  virtual ~TBaseColData() = default;
  TBaseColData(const TBaseColData&) = delete;
  TBaseColData& operator=(const TBaseColData&) = delete;

  int FlagIf() const { return fFlagIf; }
  void SetFlagIf(int Value) { fFlagIf = Value; }
  bool ShowDetails() const { return fShowDetails; }
  void SetShowDetails(bool Value) { fShowDetails = Value; }
  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }
  // The project's load entry, not a setting of its own.
  bool DeadLive() const { return PrjInfo.DeadLive(); }

  // Read accessors; only IsSteel and IsTimber have an answer in the base.
  virtual bool Base() const;
  virtual int BaseB() const;
  virtual int BaseD() const;
  virtual int Basefck() const;
  virtual int BaseMinB() const;
  virtual int BaseMinD() const;
  virtual float BaseMinT() const;
  virtual int BaseT() const;
  virtual bool IsSteel() const { return false; }
  virtual bool IsTimber() const { return false; }
  virtual TStlGrade StlGrade() const;
  virtual int StlSecIdx() const;
  virtual TStlOrder StlSort() const;
  virtual std::string UseWhat() const;
  // Write accessors.
  virtual void SetBase(bool Value);
  virtual void SetBaseB(int Value);
  virtual void SetBaseD(int Value);
  virtual void SetBasefck(int Value);
  virtual void SetBaseMinB(int Value);
  virtual void SetBaseMinD(int Value);
  virtual void SetBaseMinT(float Value);
  virtual void SetBaseT(int Value);
  virtual void SetStlGrade(TStlGrade Value);
  virtual void SetStlSecIdx(int Value);
  virtual void SetStlSort(TStlOrder Value);
  virtual void SetUseWhat(const std::string& Value);

  // Copies the flag percentage, the detail choice and the notes (not the owner number); a kind
  // copies its own settings in its override. A null source changes nothing.
  virtual void Assign(const TBaseColData* Source);
  virtual void CopyDefault() = 0;
  virtual void MakeDefault() = 0;

  TStrings Notes;
  // Numbers of the item's lines in the project file that were no numbers: the item is not
  // designed while it holds one, and saves it back as read. Copied only between settings of one
  // kind; a default never holds one.
  TStoredNumbers Unread;

protected:
  bool fDeadLive = false;
  int fFlagIf = 0;
  int fId = 0;
  bool fIsSteel = false;
  bool fIsTimber = false;
  bool fShowDetails = false;
};
