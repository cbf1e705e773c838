// The bearing data of a beam member's two ends (inputs and results), the default records new
// bearings start from, and the bearing lines inside a steel or timber member's project-file block.
#pragma once

#include "projects/ItemTypes.h"
#include "projects/StoredFields.h"
#include "projects/StoredNumbers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Per-end fields are indexed by the end number, 1 (reaction R1, left) and 2 (R2, right); index 0
// is never used.
template <typename T> using TBearingEnds = std::array<T, 3>;

// The largest length, width and height (or plate thickness) of a padstone or plate in mm: the
// project file reads no larger, so the bearing page takes none and the design sizes none (an end
// that would need more is not designed): every size the program holds is one it reads back.
inline constexpr int MostBearingSize = 5000;

// Bearing types (BTyp).
inline constexpr std::uint8_t btNone = 0;
inline constexpr std::uint8_t btUserDefined = 1;
inline constexpr std::uint8_t btPadstone = 2;
inline constexpr std::uint8_t btBearingPlate = 3;

// The load factor on unfactored reactions of a project that enters total loads. A factor set is
// taken to the 2 decimals the project file writes, so that the bearings are designed with the
// factor the file keeps (a split of 33 % dead and 67 % live is 1.53, not 1.534); one a file gives
// is held as read (SetAsRead), and written back with the decimals it has. Setting the factor held
// changes nothing.
class TBearingLoadFactor {
public:
  TBearingLoadFactor& operator=(float Factor);
  void SetAsRead(float Factor) { fValue = Factor; }
  operator float() const { return fValue; }

private:
  float fValue = 0.0f;
};

// A load factor as a file holds it ("." decimals) or as a sheet shows it (the screen's decimal
// separator): 2 decimals, or as many more as its value needs to read back the same ("1.4567").
std::string LoadFactorFileText(float Factor);
std::string LoadFactorShown(float Factor);

// A masonry strength this close to the strength of the masonry reference it is given with still
// stands for that masonry (a strength shown or written with fewer decimals than the reference's):
// the bearing is designed with the reference's strength, in the editor as from the file.
inline constexpr double SameMasonryStrength = 0.01;
// Strength, given with the masonry reference Ref, stands for the reference's strength: Ref is not
// empty and Strength lies within SameMasonryStrength of its strength.
bool StandsForMasonryReference(const std::string& Ref, double Strength);

struct TBearingData {
  TBearingEnds<float> AddLoadDead{};       // evaluated additional dead load, kN
  TBearingEnds<std::string> AddLoadDeadXP; // its expression, or a brought-forward reference
  TBearingEnds<std::string> AddLoadDesc;
  TBearingEnds<float> AddLoadLive{}; // additional live (or total) load, kN
  TBearingEnds<std::string> AddLoadLiveXP;
  TBeamType BeamType = btSteel;
  TBearingEnds<int> BearHt{};  // padstone height or plate thickness, mm (0 = not given)
  TBearingEnds<int> BearLen{}; // length along the wall, mm
  TBearingEnds<int> BearWid{}; // width: the bearing length along the beam, mm
  TBearingEnds<std::uint8_t> BTyp{};
  TBearingEnds<std::vector<std::string>> Details; // notes; a user-defined bearing's description
  TBearingLoadFactor Factor; // load factor on unfactored reactions in a totals project
  TBearingEnds<float> FactReact{};
  TBearingEnds<bool> IncAddLoad{};
  TBearingEnds<float> MasonryStress{}; // local design strength of the masonry, N/mm2
  int MinLen = 0;                      // least bearing length: the member's overall width, mm
  TBearingEnds<int> ReqdLen{};
  TBearingEnds<float> ReqdThk{}; // padstone projection or required plate thickness, mm
  int Secs = 0;                  // kept for the record's layout; not used
  float SecWid = 0.0f;           // kept for the record's layout; not used
  TBearingEnds<std::string> SummaryLine;
  TBearingEnds<float> TimStressAct{}; // stress under a timber beam at the bearing, N/mm2
  TBearingEnds<float> UFReact{};
  TBearingEnds<bool> UnreinfPS{};
  TBearingEnds<std::string> MasRef; // masonry reference; empty when MasonryStress is entered
  // Numbers of the bearing lines that were no numbers, kept as read under the end digit and the
  // line's key letter ("1s").
  TStoredNumbers Unread;
  // The lines of an end's group (masonry, strength, sizes, flag, factor) read after a type that
  // was refused, as read: they go back to the file so.
  TBearingEnds<std::vector<std::string>> UnreadTypeLines;

  void CopyFrom(const TBearingData& source);
  bool IsBearPlate(int end) const; // end 1 or 2, else std::out_of_range
  bool IsPadstone(int end) const;
  bool IsStlBeam() const { return BeamType == btSteel; }
  bool IsTimBeam() const { return BeamType == btTimber; }
  // The first number of a padstone or bearing plate that was read as no number, or additional
  // load with a unit that is not kN, named; "" when there is none. The bearings, and their beam,
  // are not designed with it.
  std::string ReadFault() const;
  // The load factor of a totals project as held: the text read when the file's was refused (kept
  // as read under either end), else Factor with 2 decimals ("0.00" for a record given none).
  std::string LoadFactorText() const;
  // That factor refused when read, or one outside 1.4 to 1.6 other than the 0 of a record given
  // none, named as the reader names it; "" otherwise. The bearings are not designed with it, and
  // an editor takes no such factor as given.
  std::string LoadFactorFault() const;
};

// The fault of XP, the additional load of bearing end End, when a unit after a number is not kN
// ("5 kNm" would otherwise be read as 5 kN) or the text cannot be evaluated ("1/0"), as a message
// naming the end; "" when there is none, and for a reaction brought forward ("#3R1") or one
// refused before ("?#3R1"). The message quotes the text as held, or as typed when Typed, the text a
// user typed for XP, is given.
std::string AdditionalLoadFault(int End, const std::string& XP,
                                std::optional<std::string_view> Typed = std::nullopt);
// The key under which the record keeps an additional dead (Dead) or live load of end End that the
// file gave no text for.
std::string AdditionalLoadKey(int End, bool Dead);

// The records new bearings copy: masonry strength 0.7 N/mm2 and width 100 mm at both ends.
TBearingData& DefaultSteelBearingData();
TBearingData& DefaultTimberBearingData();
// Clears both default records (the main window calls it when it closes).
void FreeDefaultBearingData();
// Puts both default records back to their start values (the core start-up, so that a main window
// made after another one closed starts from them again).
void ResetDefaultBearingData();

// The name of a bearing type (BTyp): "User-defined", "Padstone", "Bearing plate", or "None" for
// any other value.
std::string BearingTypeName(int t);

// One end of a beam member's bearings, as its lines are read and written by its rows: the record,
// the end (1 or 2) and whether the project enters separate dead and live loads; while a line is
// read, whether a refused value is told as it is read (the end designs nothing from it), naming
// Item ("Beam 4").
struct TBearingEnd {
  TBearingData& Data;
  int End = 1;
  bool DeadLive = false;
  bool ToldHere = false;
  std::string Item;
};

// The rows of the bearing lines of end End (1 or 2; else std::out_of_range) of a steel ("bb")
// or timber ("tb") member, in the order the lines are written: the type, the additional load,
// then the masonry, the sizes, the flag and the load factor of a padstone or plate. Each row
// reads, places and writes its line and exports its XML attribute of the end's element. A text
// that is no value of one is kept as read under the end digit and the key letter ("1s"), and
// the rows write it back themselves (their writer is given no store).
const TItemFieldTable<TBearingEnd>& BearingEndFields(TBeamType Type, int End);

// The stored fields of the bearing lines of both ends, end 1's rows and then end 2's: "bb1t" to
// "bb2f" for a steel member, "tb1t" to "tb2f" for a timber one (notes are free text and not among
// them).
const TStoredFieldTable& BearingStoredFields(TBeamType Type);

// The value of the attribute Name of end End's XML element, by the row that exports it.
std::string BearingEndXml(const TBearingData& data, int end, std::string_view Name);

// Appends the bearing lines of both ends ("bb" lines for a steel member, "tb" for a timber one).
// deadLive: the project enters separate dead and live loads (no load-factor line is written).
void AddBearingSaveLines(const TBearingData& data, bool deadLive, std::vector<std::string>& lines);

// Takes a bearing line of the member's block: when the line is one, applies it, empties it and
// answers true. itemId names the beam in the warning about a refused field the bearings do not
// use; lines read for item 0 (a copy being made) tell none.
bool ProcessBearingLine(TBearingData& data, std::string& line, bool deadLive, int itemId);
