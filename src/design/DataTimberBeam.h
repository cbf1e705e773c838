// The timber design settings of a beam's timber member (grade, sizes, members acting together,
// glulam and flitch options, service and load-duration conditions, deflection limits, notes), the
// default settings a new member starts from, and the glulam grade and live-load class names.
#pragma once

#include "design/KVTimberGradeData.h"
#include "design/MemberLinesRead.h"
#include "projects/StoredFields.h"
#include "projects/StoredNumbers.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// Ordinals are stored in project files: never reorder.
enum TGlulamGrade { ggC16, ggC24, ggC30, ggGL24c, ggGL24h, ggGL28c, ggGL28h, ggGL32c, ggGL32h };
inline constexpr std::array<const char*, 9> GlulamGradeNames = {
    "C16", "C24", "C30", "GL24c", "GL24h", "GL28c", "GL28h", "GL32c", "GL32h"};

// A glulam member has at least this many laminations; a depth left to the choice is chosen among
// the counts the timber page offers, each a whole number of laminations.
inline constexpr int FewestLaminations = 3;
inline constexpr int FewestChosenLaminations = 4;
inline constexpr int MostChosenLaminations = 15;

// A flitch beam's bolts: no diameter is larger (one from a file is held to it, with a message).
inline constexpr int MaxFlitchBoltDiameter = 100;

// The live-load class of the flitch creep check; ordinals stored as "A" + ordinal.
enum TLLClass {
  llDomestic,
  llOffice,
  llAssembly,
  llShop,
  llStorage,
  llTraffic1,
  llTraffic2,
  llRoof,
  llSnow
};
inline constexpr std::array<const char*, 9> LLClassNames = {
    "domestic", "office", "assembly", "retail", "storage", "traffic1", "traffic2", "roof", "snow"};

// Load-duration names of K3value 0 to 3 (K3 = 1 + 0.25 x K3value).
inline constexpr std::array<const char*, 4> LoadDurationNames = {"long term", "medium term",
                                                                 "short term", "very short term"};

// The name of a glulam grade; "C24" for a value outside the enumeration.
std::string GlulamGradeName(TGlulamGrade Grade);
// The name of a live-load class; "domestic" for a value outside the enumeration.
std::string LLClassName(TLLClass Class);
// The last glulam grade whose name equals name exactly; ggC24 when none does.
TGlulamGrade GlulamGradeOfName(const std::string& name);
// Empty when Text names a glulam grade exactly as the writer writes it; else why it names none.
std::string GlulamGradeFault(const std::string& Text);

class TBeamTimberData {
public:
  explicit TBeamTimberData(int xId);
  virtual ~TBeamTimberData() = default;
  TBeamTimberData(const TBeamTimberData&) = default;
  TBeamTimberData& operator=(const TBeamTimberData&) = default;

  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }

  std::string bXP;            // width of all members together, mm; "?" first: to be chosen
  std::string CantR1MaxDefXP; // left cantilever deflection limit ("L" = cantilever length) or mm
  std::string CantR2MaxDefXP; // right cantilever deflection limit
  std::string dXP;            // depth, mm; "?" = to be chosen
  int ENet = 0;               // E of the solid-timber design, N/mm2; 0 = take it from the grade
  int fBoltDiam = 0;          // flitch bolt diameter, mm
  int fBoltOffset = 0;        // flitch bolt centres from the centre line, mm
  std::string fbXP;           // flitch plate thickness, mm
  std::string fdXP;           // flitch plate depth, mm ("D" = the timber depth)
  int FlagIf = 0;             // flag level, per cent; 0 or less: no flagging
  bool FlagSet = false;       // kept with the record only
  bool FlitchBoltsPaired = false;
  bool FlitchIsHardwood = false;
  bool Flitched = false;
  TGlulamGrade GlulamGrade = ggC16;
  // The grade substituted for a glulam grade that the project file named and the grade list does
  // not hold, whose name is kept in Unread under "tug"; -1 when none was. The file gets the name
  // back as it gave it while the member is of that grade and no editor has set the member's
  // fields. Copied by Assign with Unread, as GradeNoAsRead is.
  int GlulamGradeTextAs = -1;
  int GlulamLamCt = 0;  // number of laminations
  int GlulamLamThk = 0; // lamination thickness, mm
  int GradeNo = 0;      // index of the grade in the timber grade list; stored in files
  // A grade number line read without a number, or with a text that is none, whose grade the
  // grade's name that follows it decided: the text read, written back while GradeNo is still
  // GradeNoReadFor (-1: none was).
  std::string GradeNoAsRead;
  int GradeNoReadFor = -1;
  bool IsGlulam = false;
  int K3value = 0; // load duration 0 to 3
  TLLClass LLClass = llDomestic;
  bool LoadSharing = false; // copied only: load sharing is Members = 0
  int Members = 0;          // 0 = load-sharing system, 1 to 4 members acting together
  std::vector<std::string> Notes;
  bool ShowDetails = true;
  std::string SpanMaxDefXP; // span deflection limit ("L" = span) or mm
  bool Wet = false;         // service class 3
  // Numbers of the member's lines in the project file that were no numbers: the member is not
  // designed while it holds one, and saves it back as read.
  TStoredNumbers Unread;
  // The flag percentage and details lines read without a value. Copied by Assign with Unread.
  TSettingsNotGiven NotGiven;

  // The grade at GradeNo in the timber grade list, looked up now: never keep the reference across
  // a reload of the list. A GradeNo outside the list gives the first grade, with a warning.
  TTimGrade& Grade() const;
  // The name of the grade at GradeNo in the timber grade list (never empty: the list refuses a
  // grade without one); empty when GradeNo is outside it, asked without the warning Grade gives.
  std::string ListedGradeText() const;

  // Copies the settings of Source (nothing when nullptr); not Id and FlagSet. A glulam member's
  // laminations are copied as they stand; of any other member, lamination counts of 0 or less
  // become 5, thicknesses of 10 mm or less 45 mm.
  void Assign(const TBeamTimberData* Source);
  // The default settings take these / these take the default settings.
  void MakeDefault() const;
  void CopyDefaults();
  // Every setting goes back to the start values a new member begins with (50 mm wide, depth to
  // be chosen, 4 members, the first grade, long term, no flitch plate, no glulam, no notes); the
  // Id stays.
  void TakeStartValues();
  // The glulam name of GlulamGrade for a glulam member, else the GradeText of the grade at GradeNo.
  std::string GradeName() const;

private:
  int fId = 0;
};

// The settings a new timber member starts from; every design run makes its member's settings the
// default. Created with its start values on first use.
TBeamTimberData& DefaultBeamTimberData();
// Puts the default back to its start values (tests start clean).
void ResetDefaultBeamTimberData();

// What the design would find wrong with a size text (width, depth, plate sizes in mm; "?" first
// leaves it to the section choice; Substitute, where given, writes the timber depth in for D) or a
// deflection-limit text in L (m) or mm: "" when it evaluates. The message quotes the text as held
// ("Invalid character found (abc)"), never as evaluated.
std::string TimberSizeFault(const std::string& XP,
                            const std::function<std::string(const std::string&)>& Substitute = {});
std::string TimberLimitFault(const std::string& XP, double L);
// What is wrong with the depth text of a glulam member of LamCt laminations of LamThk mm, as the
// end of a message ("6 laminations of 45 mm make 270 mm: ..."): "" when the depth is left to the
// choice ("?"), does not evaluate (that is the depth's own fault) or is the depth they make.
std::string GlulamDepthFault(const std::string& DepthXP, int LamCt, int LamThk);
// The first size or limit text of the settings that does not evaluate, named with its text
// ("Timber width \"abc\": Invalid character found (abc)"); "" when all do. A member with such a
// setting is not designed.
std::string TimberSettingsFault(const TBeamTimberData& d, float Span, float LHCant, float RHCant);

// The stored fields of the timber member's lines in a beam's block, the flitch plate's and bolts'
// "f" lines, the glulam and flitch lines and the notes ("t/", and the older "t(" and "t)" lines)
// among them.
const TStoredFieldTable& TimberMemberStoredFields();
