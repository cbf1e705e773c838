// The steel design settings of one beam (grade, members side by side, section kinds and widths
// the automatic choice may use, order of search, effective-length and deflection-limit
// expressions, flag level, notes and the chosen section) and the process-wide default that every
// new beam starts from. The default follows the last beam designed.
#pragma once

#include "design/MemberLinesRead.h"
#include "projects/ItemTypes.h"
#include "projects/StoredNumbers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The default steel grade preference ("DefStlGrade" in the user settings); S355 until the
// preferences are read.
extern TStlGrade DefaultStlGrade;
// The grade a preference text names: "S275" gives S275, "S355" gives S355, anything else Fallback.
TStlGrade StlGradeOfPrefText(const std::string& Text, TStlGrade Fallback);

class TBeamSteelData {
public:
  // Starts from the default settings (when they exist), with both support codes set, details
  // shown and the section "127x76x13 UB" (whatever section the default holds).
  TBeamSteelData();
  ~TBeamSteelData() = default;
  TBeamSteelData(const TBeamSteelData&) = delete;
  TBeamSteelData& operator=(const TBeamSteelData&) = delete;

  int StlSecIdx() const { return fStlSecIdx; }
  void SetStlSecIdx(int Value) { fStlSecIdx = Value; }
  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }
  int NoOfSecs() const { return Multi + 1; }
  // 1, 2 or 3 sets Multi to the value less one; any other value is ignored.
  void SetNoOfSecs(int Value);

  bool AutoAddMultiSecNote = true;
  TC1source C1Source = c1TakeAs1;
  std::array<double, 3> C1Value{};
  std::string CantR1EffLXP = "2.5L";
  std::string CantR1MaxDefXP = "L/180";
  std::string CantR2EffLXP = "2.5L";
  std::string CantR2MaxDefXP = "L/180";
  bool Destab = false;
  TBFExposure Exposure = BFOmit;
  int FlagIf = 99;
  int MaxW = 500;
  int MinW = 0;
  int Multi = 0;
  std::vector<std::string> Notes;
  bool PrintFullPbCalc = false;
  TRestraintConditions RestCond = srcNone;
  std::array<std::string, 7> RestXP;
  std::array<unsigned char, 3> RSup{0, 5, 5}; // indexed 1 and 2
  std::array<std::int32_t, 3> SBL{};          // indexed 1 and 2
  bool ShowDetails = true;
  std::string SpanEffLXP = "1.0L";
  std::string SpanMaxDefXP = "L/360";
  TStlOrder SSort = soWeight;
  TStlGrade StlGrade = DefaultStlGrade;
  TStlTable Table = Table3;
  // Numbers of the member's lines in the project file that were no numbers: the member is not
  // designed while it holds one, and saves it back as read.
  TStoredNumbers Unread;
  // The section that the name of the section to check kept in Unread under "bn" (as the project
  // file gave it: "127 x 76 x 13 UB") was read as, or the one substituted for it: the file gets
  // the name back as it gave it while the member checks that section and no editor has set the
  // member's fields. Copied by Assign with Unread.
  int CheckSectionTextIdx = -1;
  // The flag percentage and details lines read without a value. Copied by Assign with Unread.
  TSettingsNotGiven NotGiven;
  std::string UserEffLXP;
  std::string UseWhat = "BC";
  bool WebCheckR1 = false;
  bool WebCheckR2 = false;

  // Copies every setting except Id and Exposure (the section and the notes included).
  void Assign(const TBeamSteelData& sbd);
  // This object becomes the default for new beams.
  void MakeDefault() const;
  // Takes the default's settings.
  void CopyDefaults();
  // Self weight of the chosen section times the number of sections, kg/m; 0 without a section.
  float OWkgm() const;

private:
  struct DefaultTag {};
  explicit TBeamSteelData(DefaultTag);

  int fStlSecIdx = -1;
  int fId = 0;

  friend TBeamSteelData& DefaultBeamSteelData();
};

// The process-wide default settings, created on first use.
TBeamSteelData& DefaultBeamSteelData();
// Brings the grade, section kinds, order, support codes, detail switch and flag level of the
// default back to their start values; the rest stays. After reading the preferences, on File New
// and on closing the project.
void ResetDefaultBeamSteelData();

// What the design would find wrong with an effective-length text ("1.0L", a plain number in m, or
// an expression in L and D) or a deflection-limit text (an expression in L, or mm) for a member
// part of length L (m): the evaluator's message, "" when it evaluates. The message quotes the
// text as held ("Invalid character found (abc)"), or as typed when Typed, the text a user typed
// for XP, is given.
std::string SteelEffLengthFault(const std::string& XP, double L,
                                std::optional<std::string_view> Typed = std::nullopt);
std::string SteelDefLimitFault(const std::string& XP, double L,
                               std::optional<std::string_view> Typed = std::nullopt);
// The first of the six effective-length and deflection-limit texts that does not evaluate, named
// with its text ("Steel span effective length \"abc\": Invalid character found (abc)"); "" when
// all do. A member with such a setting is not designed.
// The name of a selection order in the XML export: "Check", "Weight", "Depth" or "Table".
const char* OrderName(TStlOrder o);

std::string SteelSettingsFault(const TBeamSteelData& d, float Span, float LHCant, float RHCant);
// Frees the default (program end; tests start clean). The next use creates it afresh.
void FreeDefaultBeamSteelData();
