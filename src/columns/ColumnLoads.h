// The load list of a steel column or timber post: axial loads and loads at a face of the member
// with an offset, each an expression or a reaction brought forward from another item. The list
// evaluates and factors them, turns offset loads into moments about both axes, keeps the member's
// length, effective lengths, length above and additional moments, and writes the load table of
// the calculation sheet.
#pragma once

#include "projects/ItemTypes.h"
#include "projects/StoredNumbers.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using TStrings = std::vector<std::string>;

class TColLoadList;

// A cached single that has not been computed yet.
inline constexpr float ColNotComputed = std::numeric_limits<float>::quiet_NaN();

// The cells of one load's row in the load table (1 to 11; entry 0 unused) and their lengths. The
// table is written one row at a time through one of these, rather than each load keeping its own:
// a list may hold a hundred thousand loads, and the cells would be most of each load's size.
struct TColRowText {
  std::array<std::string, 12> ColText;
  std::array<int, 12> ColWid{};
};

// The load text of a new load, which holds no load until one is entered.
inline constexpr std::string_view NewLoadText = "0.00";

// One load of a column or post.
class TBaseColLoad {
public:
  explicit TBaseColLoad(TColLoadList* Owner);
  virtual ~TBaseColLoad() = default;
  TBaseColLoad(const TBaseColLoad&) = delete;
  TBaseColLoad& operator=(const TBaseColLoad&) = delete;

  // Input.
  const std::string& LdName() const { return fData.LdName; }
  void SetLdName(const std::string& Value);
  char ActsAt() const { return fData.ActsAt; }
  // A new position also forgets a position kept as read.
  void SetActsAt(char Value);
  // A position a project file gave that is none a load has ("nan", "1e9", ""): kept as read, so
  // that it is saved back as it was; the load acts nowhere, is kept with its texts, and the list
  // names it among its faults, so that the member is not designed. Empty when there is none.
  bool PositionRefused() const { return fPositionRefused; }
  const std::string& PositionAsRead() const { return fPositionAsRead; }
  void SetPositionAsRead(const std::string& Text);
  // The position as a project file writes it: the text kept as read, else the position letter.
  std::string PositionText() const;
  // An axial load's offset text that a project file gave and no design uses is kept, to be saved
  // back as read, rather than cleared when the offset is worked out; a new offset forgets it.
  void KeepOffsetAsRead() { fOffsetKept = true; }
  // A load a project file gave no value ("ald [dead]="): kept with its name, position and offset,
  // so that it is saved back as read; it weighs nothing, and the list names it among its faults,
  // so that the member is not designed. A new value forgets it.
  bool ValueNotGiven() const { return fValueNotGiven; }
  void SetValueNotGiven();
  // A load at a face whose offset a project file gave no value ("alo [offset]="): the offset is
  // kept empty, so that it is saved back as read, not taken as 0 mm; the list names it among its
  // faults, so that the member is not designed. A new offset forgets it.
  bool OffsetNotGiven() const { return fOffsetNotGiven; }
  void SetOffsetNotGiven();
  TLoadDur Dur() const { return fData.Dur; }
  void SetDur(TLoadDur Value);
  const std::string& LoadXP() const { return fData.LoadXP; }
  // A new text resets every cached value of the list.
  void SetLoadXP(const std::string& Value);
  const std::string& OffsetXP() const { return fData.OffsetXP; }
  void SetOffsetXP(const std::string& Value);
  const TColumnLoadRec& slData() const { return fData; }
  void SetslData(const TColumnLoadRec& Value);
  std::string DurStr() const;
  // Stores the duration of the text without marking the load edited.
  void SetDurStr(const std::string& Value);

  // Evaluated values: kN, mm, kNm. Only eqNoFactor and eqFactored are computed; the other
  // equation reads not-a-number.
  float LoadkN(TEquation Eq) { return GetLoadkN(Eq); }
  float Offset() { return GetOffset(); }
  float MomMaj(TEquation Eq) { return GetMomMaj(Eq); }
  float MomMin(TEquation Eq) { return GetMomMin(Eq); }

  float GetLoadkN(TEquation Eq);
  float GetOffset();
  float GetMomMaj(TEquation Eq);
  float GetMomMin(TEquation Eq);

  // Position "A" or "1" to "4": the load counts in totals and reactions.
  bool Applied() const;
  // A row that holds no load: position "-" or blank, or a load text that is empty, "0" or "0.00".
  // A brought-forward load whose source is momentarily 0 is not a placeholder.
  bool IsPlaceholder() const;
  // Upper-cases the position; a load without text or at a position no load acts at becomes an
  // empty row (position "-", no text). True when the load acts at its position.
  bool NormalisePosition();

  // Why the load's brought-forward reaction is not known ("" when it is, or the load is none):
  // a reference to no item, to one that is not calculated, to the member itself or a later item,
  // or a text marked "?". Such a load is missing data, and the member is not designed.
  std::string ReferenceFault();

  void SetEdited();
  // Catches up with a reset of the whole list (TColLoadList::ResetAll) that this load has not yet
  // seen: the list marks itself in constant time and each load forgets its values when next asked.
  void Sync();
  virtual void Redo();
  // Fills Row's ColText and ColWid with this load's cells, dpl decimals for loads and dpbm for
  // moments.
  void RedoColText(int dpl, int dpbm, TColRowText& Row);

  TColLoadList* Owner = nullptr;
  bool Edited = false;
  int BFItemNo = 0;
  int BFReactNo = 0;

protected:
  TColumnLoadRec fData;
  std::array<float, 3> fLoadkN{ColNotComputed, ColNotComputed, ColNotComputed};
  float fOffset = ColNotComputed;
  std::array<float, 3> fMomMaj{ColNotComputed, ColNotComputed, ColNotComputed};
  std::array<float, 3> fMomMin{ColNotComputed, ColNotComputed, ColNotComputed};

private:
  bool fPositionRefused = false;
  bool fOffsetKept = false;
  bool fValueNotGiven = false;
  bool fOffsetNotGiven = false;
  std::string fPositionAsRead;
  unsigned fSeenReset = 0; // the list's reset count when this load last caught up

  float Factored(float Unfactored) const;
  float FaceMoment(std::array<float, 3>& Cache, char First, TEquation Eq);
  // The value of a brought-forward reference; 0 with the fault noted when it cannot be found.
  float BroughtForwardValue();
  std::string fRefFault;
};

// The loads of one column or post, with the member's lengths and additional moments.
class TColLoadList {
public:
  TColLoadList();
  virtual ~TColLoadList();
  TColLoadList(const TColLoadList&) = delete;
  TColLoadList& operator=(const TColLoadList&) = delete;

  int Count() const { return static_cast<int>(fLoads.size()); }
  TBaseColLoad* Load(int Index) const { return fLoads.at(static_cast<std::size_t>(Index)).get(); }
  // Appends a load owned by this list.
  TBaseColLoad* AddLoad();
  // Appends loads until Index (0-based) is inside the list and returns that load.
  TBaseColLoad* GetLoad(int Index);
  // Frees and removes the load at Index.
  void DeleteLoad(int Index);
  void ZapLoads();
  // The pair of loads made by the last load-name line of a project file, which the lines after it
  // fill. The list owns them like any other; freeing either (a design dropping empty rows, a reset)
  // forgets the pair, so that no later line of any order can reach a load that is gone.
  void SetReadPair(TBaseColLoad* Dead, TBaseColLoad* Live);
  TBaseColLoad* ReadDead() const { return fReadDead; }
  TBaseColLoad* ReadLive() const { return fReadLive; }
  // Which of the pair a value line of the file has filled since the pair was made.
  bool ReadDeadFilled = false;
  bool ReadLiveFilled = false;
  // Whether an offset or a position line has filled the pair since it was made.
  bool ReadOffsetFilled = false;
  bool ReadPositionFilled = false;
  // The load of the pair being read that holds no load: the partner no value line filled of a
  // pair whose position was refused (both keep the position as read). It goes once the pair is
  // done; null when there is none.
  TBaseColLoad* UnfilledRefusedPartner() const;
  // Whether a row holds a load the file and the export are given: neither a row that holds no
  // load (TBaseColLoad::IsPlaceholder) nor the unfilled partner of the pair being read.
  bool WrittenRow(const TBaseColLoad& Load) const {
    return !Load.IsPlaceholder() && &Load != UnfilledRefusedPartner();
  }
  void MarkAllChanged();
  void ResetAll(int tracker);

  float TotDead(TEquation Eq) { return GetTotDead(Eq); }
  float TotLive(TEquation Eq) { return GetTotLive(Eq); }
  float TotLoad(TEquation Eq) { return GetTotLoad(Eq); }
  float TotMomentMaj(TEquation Eq) { return GetTotMomentMaj(Eq); }
  float TotMomentMin(TEquation Eq) { return GetTotMomentMin(Eq); }
  virtual float GetTotDead(TEquation Eq);
  virtual float GetTotLive(TEquation Eq);
  virtual float GetTotLoad(TEquation Eq);
  float GetTotMomentMaj(TEquation Eq);
  float GetTotMomentMin(TEquation Eq);

  int OwnerId = 0;
  std::string Location;
  float Lengthm = 0;
  bool ExtendsAbove = false;
  float LenAbove = 0;
  // The texts of a stored length and length above that were refused: where a text was no number
  // the length is not-a-number and the file gets the text back as it was, not "NAN".
  TStoredNumbers Stored;
  // The lines of a project file whose text the member reads as a value of its own, but that its
  // writer would write otherwise (a section types line without a value, read as UC; print options,
  // a flag percentage or a details choice not given, which leave the member as it was; a grade
  // number the grade's name decides): each key with the text the writer gives the value the member
  // then took, and the text read, which is written back while the member still holds that value.
  struct TReadAs {
    std::string Value;
    std::string Text;
  };
  std::map<std::string, TReadAs> ReadAs;
  // The text read for the line keyed Key while Written is still what the member took then, else
  // Written.
  std::string WrittenAsRead(const std::string& Key, const std::string& Written) const;
  float OffDim12 = 0;
  float OffDim3 = 0;
  float OffDim4 = 0;
  std::string AddMomDesc;
  std::string AddMxxXP;
  std::string AddMyyXP;

  const std::string& EffLenXPMajor() const { return fEffLenXPMajor; }
  const std::string& EffLenXPMinor() const { return fEffLenXPMinor; }
  void SetEffLenXPMajor(const std::string& Value);
  void SetEffLenXPMinor(const std::string& Value);
  // Stores a text read from a file that the evaluator cannot read as it stands, not normalised,
  // so that it is saved back as it was read; the design names it and designs nothing.
  void SetEffLenXPAsRead(bool Major, const std::string& Value);
  bool Reacts() const;
  // How many times the whole list was reset; a load compares it with the count it last saw.
  unsigned ResetCount() const { return fResetCount; }
  const std::string& MomPropLine() const { return fMomPropLine; }

  float EffLenMajormm();
  float EffLenMinormm();
  float EffLenMajorm();
  float EffLenMinorm();
  virtual float DesTotLoad();
  float DesTotMomentMaj();
  float DesTotMomentMin();
  float NetMomentMaj();
  float NetMomentMin();
  float MomProp();
  float AddMomentMaj();
  float AddMomentMin();
  void SetAddMomentMaj(float Value) { fAddMomentMaj = Value; }
  void SetAddMomentMin(float Value) { fAddMomentMin = Value; }
  // A net moment about either axis that is not 0 (not-a-number counts as not 0).
  bool HasMoments();

  // Lever arm in mm of a load at face ReactNo (1 to 4) with Offset from the face.
  float ReactLA(int ReactNo, float Offset) const;
  // Any load at a face (positions 1 to 4).
  bool ReactLoads() const;

  void SortLoads();
  // Frees the rows that hold no load (TBaseColLoad::IsPlaceholder), from the last to the first.
  void RemovePlaceholderLoads();
  // The owner takes NewOwnerId and the loads' reaction references follow the table (old item
  // number to new, sorted by the old); Renumber (OldId, NewId) changes one number.
  bool Renumber(int NewOwnerId, const std::vector<std::pair<int, int>>& NewNumbers);
  bool Renumber(int OldId, int NewId);
  bool UsesId(int IdNo) const;
  void FillReacts(int ReactNo, TDurValueArray& a);
  void Assign(const TColLoadList& Source);
  void AddLoadLines(TStrings& List);
  // The same table appended to both lists, written once: a sheet keeps a printed and a shown copy.
  void AddLoadLines(TStrings& First, TStrings& Second);

private:
  float EffLenmm(const std::string& XP, float& Cache);
  float AdditionalMoment(std::string& XP, float& Cache);
  void SetEffLenXP(std::string& Field, const std::string& Value, float& mm, float& m);

  std::vector<std::unique_ptr<TBaseColLoad>> fLoads;
  TBaseColLoad* fReadDead = nullptr;
  TBaseColLoad* fReadLive = nullptr;
  // Forgets the pair being read when Load is one of it; called for every load before it is freed.
  void Freeing(const TBaseColLoad* Load);
  void FreeingAll();
  float fEffLenMajormm = ColNotComputed;
  float fEffLenMinormm = ColNotComputed;
  float fEffLenMajorm = 0;
  float fEffLenMinorm = 0;
  std::string fEffLenXPMajor = "1.0L";
  std::string fEffLenXPMinor = "1.0L";
  mutable bool fReacts = false;
  mutable bool fReactsKnown = true;
  unsigned fResetCount = 0;
  std::array<float, 3> fTotDead{};
  std::array<float, 3> fTotLive{};
  std::array<float, 3> fTotLoad{};
  float fDesTotLoad = 0;
  float fDesTotMomentMaj = 0;
  float fDesTotMomentMin = 0;
  float fNetMomentMaj = 0;
  float fNetMomentMin = 0;
  std::array<float, 3> fTotMomentMaj{};
  std::array<float, 3> fTotMomentMin{};
  float fAddMomentMaj = 0;
  float fAddMomentMin = 0;
  float fMomProp = 0;
  std::string fMomPropLine;
};

// The load's text holds a reaction reference to item ItemNo (RefersToItem).
bool LoadRefersToItem(const TBaseColLoad& Load, int ItemNo);
