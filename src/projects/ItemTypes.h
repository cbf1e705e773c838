// The vocabulary every item, load and design unit shares: item kinds, enumerations, the small
// records in which loads and results travel, and the record of the open project.
// Ordinals are stored in project files and passed in main-window messages: never reorder.
#pragma once

#include "projects/SteelFuncs.h" // TStlGrade, TUseAdvSteel

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Item kinds. The ordinal is what files, messages and the item list use.
// A note is plain text or a note script.
enum TNoteFormat : int { nfText, nfPascal };

enum TItemTypes : int {
  Nul = 0,
  whLdOnlyBeam = 1,
  whStlBeam = 2,
  whTimBeam = 3,
  whStlTimBeam = 4,
  whRCBeam = 5,
  whStlCol = 6,
  whTimPost = 7,
  UTP = 8,
  PTP = 9,
  ScriptPage = 10,
  WebHole = 11,
  Conn = 12,
  WebCleat = 13,
  EndPlate = 14,
  FinPlate = 15,
  BeamFPSplice = 16,
  BeamEPSplice = 17,
  FPSplice = 18,
  EPSplice = 19,
  OLE = 20,
};
inline constexpr int ItemKindCount = 21;

// Kind of an item's window.
enum TWinOps : int {
  woUnknown,
  woLoads,
  woStlBeam,
  woStlA,
  woTimBeam,
  woTimA,
  woRCBeam,
  woStanch,
  woPost,
  woText,
  woScriptPage,
  woHole,
  woConn,
  woOLE,
  woSplice,
};

enum TDispOps : int { doDefault, doSummary, doDetails, doOpp };
enum TLiveOn : int { loMax, loSpanOnly, loCantOnly, loAll };
enum TBeamType : int { btSteel, btTimber };
enum TEquation : int { eqNoFactor, eqNoFactorAllLoads, eqFactored };
enum TUseEquation : int { ueqUnf, ueqFact };
enum TLoadDur : int { duDead, duLive, duTotal, duNone, duBF };
inline constexpr int LoadDurCount = 5;
enum TLoadEntry : int { leTotal, leDeadLive };
enum TConcGrade : int { C1620, C2025, C2530, C2835, C3037, C3240, C3545, C4050 };
enum TSpliceType : int {
  sptNone,
  sptBeamEndPlate,
  sptBeamFlangePlate,
  sptEndPlate,
  sptFlangePlate
};
enum TRestraintConditions : int { srcUnknown, srcFull, srcNone, srcSome, srcUser };

// Failure modes of a design check.
enum TFailMode : int {
  fmBending,
  fmBuckling,
  fmShear,
  fmBendShear,
  fmShearBuck,
  fmBrittle,
  fmDeflection,
  fmCantDef,
  fmWebCapac,
  fmCompression,
  fmCombined,
  fmFPBending,
  fmSlenderness,
  fmNoSection,
  fmSN048limit,
  fmSlenderSection,
  fmTimBearing,
  fmSpliceDims,
  fmSpliceBending,
  fmSpliceShear,
  fmCover,
  fmUplift,
  fmCannotHandle,
  fmTeeAxial,
  fmVierendeel,
};
inline constexpr int FailModeCount = 25;

// A set of enumeration values (the Pascal "set of"), held as bits.
template <typename E, int N> class TEnumSet {
  static_assert(N <= 32);

public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> values) {
    for (E v : values)
      Include(v);
  }
  constexpr void Include(E v) { bits_ |= Bit(v); }
  constexpr void Exclude(E v) { bits_ &= ~Bit(v); }
  constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Clear() { bits_ = 0; }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr void SetBits(std::uint32_t bits) { bits_ = bits & Mask(); }
  constexpr bool operator==(const TEnumSet&) const = default;

private:
  static constexpr std::uint32_t Bit(E v) {
    const int i = static_cast<int>(v);
    return (i >= 0 && i < N) ? (std::uint32_t{1} << i) : 0;
  }
  static constexpr std::uint32_t Mask() {
    return N == 32 ? 0xFFFFFFFFu : ((std::uint32_t{1} << N) - 1);
  }
  std::uint32_t bits_ = 0;
};

using TLoadDurs = TEnumSet<TLoadDur, LoadDurCount>;
using TFailModes = TEnumSet<TFailMode, FailModeCount>;

// Partial safety factors on dead and live loads (loads, reactions, bearings, column loads).
inline constexpr double DeadLoadFactor = 1.4;
inline constexpr double LiveLoadFactor = 1.6;

// A member's section block.
struct ABlock {
  float Z = 0;
  float ShrArea = 0;
  float EI = 0;
  bool IsTimber = false;
};

// A result, where it occurs (m) and the factoring under which it was found. The load lists
// return their maxima in it.
struct TValPos {
  float LdValue = 0;
  float LdPos = 0;
  TEquation Eq = eqNoFactor;
};

// The longest load name a beam or column load grid takes, and the brought-forward dialog gives.
constexpr int LoadNameLength = 24;

// The input of one beam load: type letter, duration, name and four expression texts.
struct TBeamLoadRec {
  char TypChr = ' ';
  TLoadDur Dur = duDead;
  std::string LdName;
  std::string Ld1XP;
  std::string FromXP;
  std::string Ld2XP;
  std::string ThruXP;
  // The duration letter as the project file gave it (0 for a load made otherwise): written back
  // while it still reads as the load's duration, so that a save changes no letter it read.
  char DurLetter = 0;
  // Two records are the same load whatever letter a file gave the duration.
  bool operator==(const TBeamLoadRec& R) const {
    return TypChr == R.TypChr && Dur == R.Dur && LdName == R.LdName && Ld1XP == R.Ld1XP &&
           FromXP == R.FromXP && Ld2XP == R.Ld2XP && ThruXP == R.ThruXP;
  }
};

// The working rows of the beam edit dialog's load grid.
using TBeamLoadBuffer = std::array<TBeamLoadRec, 51>;

// The input of one column load: position ("A" or "1" to "4"), duration, name, load and offset.
struct TColumnLoadRec {
  char ActsAt = 'A';
  TLoadDur Dur = duDead;
  std::string LdName;
  std::string LoadXP;
  std::string OffsetXP;
  bool operator==(const TColumnLoadRec&) const = default;
};

// One value per load duration, all 0 on creation. The brought-forward entry always reads 0.
class TDurValueArray {
public:
  float GetDurVal(TLoadDur d) const;
  void SetDurVal(TLoadDur d, float value);

private:
  std::array<float, LoadDurCount> fDurVal{};
};

// The project record.
class TPRJInfo {
public:
  std::string Started;
  std::array<std::string, 5> Field; // indexed 1 to 4; entry 0 is unused
  bool SummaryNotes = false;
  bool PrtLoadDiagram = false;
  bool PrtBMSFDiagram = false;
  bool PrtPrjIncSummary = false;
  bool NewBeamAutoOW = false;
  TUseEquation UseEq = ueqUnf;
  TUseAdvSteel UseAdvSteel = uAdvUse;
  bool MakeQAFile = false;
  TLoadEntry LoadEntry = leTotal;

  bool DeadLive() const { return LoadEntry == leDeadLive; }
  bool TotLoads() const { return LoadEntry != leDeadLive; }

  // The project id, made on first read while empty and kept until reset or written.
  const std::string& ProjectId();
  void SetProjectId(const std::string& id) { fProjectId = id; }
  void ResetProjectId() { fProjectId.clear(); }

  // Back to the state of a fresh process: empty texts, false flags, first values.
  void Reset() { *this = TPRJInfo(); }

private:
  std::string fProjectId;
};

// The record of the open project.
extern TPRJInfo PrjInfo;

// Makes a project id "KV-" + yyyymmdd + "-" + five random digits. The date comes from a started
// text such as "1 Jan 2020 by AB" or "12 Mar 2021 by AB"; an empty one takes today's date
// (yyyymmdd as a number). `random` is the number 0 to 99999 to use.
std::string MakeProjectId(std::string_view started, int todayAsInteger, int random);

// Display name of a kind ("???" for an ordinal outside the table).
std::string_view ItemKindName(int kind);
// The kind of a kind letter in an item line, upper or lower case; Nul for any other.
TItemTypes ItemKindOfLetter(char letter);
// The letter of a kind, or 0 for a kind that has none.
char ItemKindLetter(TItemTypes kind);

// The short text of a duration: "D", "L", "T", "-", "BF".
std::string_view LoadDurText(TLoadDur d);
// The duration of a text: "D" dead, "T" total, anything else live in a dead-and-live project,
// total otherwise. Compared whole, upper-cased.
TLoadDur LoadDurOfText(std::string_view text);

// "unfactored", "unfactored (all loads applied)", "factored".
inline constexpr std::array<std::string_view, 3> EquationNames{
    "unfactored", "unfactored (all loads applied)", "factored"};
std::string_view EquationName(TEquation eq);
// "C16/20" ... "C40/50" and the cube strength fcu in N/mm2 (20 ... 50) of a concrete grade.
std::string_view ConcGradeName(TConcGrade grade);
int ConcGradeFcu(TConcGrade grade);

// The text of a failure mode ("" outside the table).
std::string_view FailModeText(TFailMode mode);

// The name part (up to the first "|") of load library line n, 0 to 39; empty for any other n.
std::string StdLoadName(int n);

// Unique ids of items: the first handed out in a process is 1001.
int NextUniqueId();
// Setting an item's unique id raises the counter to that id (never lowers it).
void RaiseUniqueId(int id);
// Loading a project file starts the ids afresh at 1000.
void ResetUniqueIds();
