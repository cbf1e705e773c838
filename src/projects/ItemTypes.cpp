// Tables and small routines of the shared item vocabulary, the project record and the unique-id
// counter.
#include "ItemTypes.h"

#include "foundation/DateFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemKindLetters.h"

#include <chrono>
#include <cstdio>
#include <random>

// Answers questions about item kinds, load durations, failure modes and concrete grades from
// constant tables indexed by enumeration ordinal, so each table must keep its enumeration's order.
// The lookups check the ordinal before indexing, since values can come from files or messages. Two
// pieces of state last for the whole process: this record, whose load entry mode decides how a
// duration text reads and whose start text dates the project id, and the unique-id counter.
TPRJInfo PrjInfo;

namespace {

struct KindRow {
  std::string_view name;
  char letter;
};

// Row k belongs to kind ordinal k. Letter 0 marks a kind that no item line letter can name.
// Several kinds share a display name, so only the letter or ordinal identifies a kind.
constexpr std::array<KindRow, ItemKindCount> KindTable{{
    {"???", 0},           {"Loads", 'L'},        {"Steel beam", 'S'},   {"Timber beam", 'T'},
    {"StlTim beam", 'B'}, {"RC beam", 0},        {"Column", 'A'},       {"Post", 'P'},
    {"Text page", 'U'},   {"Text page", 'J'},    {"Script page", 0},    {"Web opening", 0},
    {"Connection", 0},    {"Web cleat conn", 0}, {"End plate conn", 0}, {"Fin plate conn", 0},
    {"Splice", 0},        {"Splice", 0},         {"FP splice", 0},      {"EP splice", 0},
    {"OLE item", 'X'},
}};

// Copies the letters into an array of their own at compile time, the form in which the check below
// takes them.
constexpr std::array<char, ItemKindCount> KindLetters = [] {
  std::array<char, ItemKindCount> letters{};
  for (std::size_t k = 0; k < KindTable.size(); ++k)
    letters[k] = KindTable[k].letter;
  return letters;
}();
// A kind letter that is not upper case, or that two kinds share, stops the build "in
// instantiation of" this check, whose second argument is the kind's ordinal.
template <bool Fault, int Kind> struct TItemKindLetterNotUpperCaseOrNotItsOwn {
  static_assert(!Fault, "an item kind's file letter is not an upper-case letter A to Z, or an "
                        "earlier kind has it too: the kind's ordinal is the second argument of "
                        "TItemKindLetterNotUpperCaseOrNotItsOwn above");
};
constexpr int UnsoundKind = FirstUnsoundKindLetter(KindLetters);
// Taking the size forces the template to be instantiated, which is what makes its assertion run. A
// negative ordinal means no bad letter was found.
static_assert(sizeof(TItemKindLetterNotUpperCaseOrNotItsOwn<(UnsoundKind >= 0), UnsoundKind>));

constexpr std::array<std::string_view, LoadDurCount> DurTexts{"D", "L", "T", "-", "BF"};

// A text missing at the end would still compile and leave the last mode with an empty text; one
// too many would not compile.
constexpr std::array<std::string_view, FailModeCount> FailTexts{
    "bending",
    "buckling",
    "shear",
    "combined bending and shear",
    "shear buckling",
    "brittle fracture",
    "deflection",
    "deflection (cantilever)",
    "web capacity inadequate",
    "compression",
    "combined compression and bending",
    "flitch plate bending",
    "slenderness",
    "no suitable section found",
    "outside SN048b design limits",
    "slender section not checkable",
    "timber fails in compression at bearing",
    "splice dimensions",
    "splice moment resistance inadequate",
    "splice shear resistance inadequate",
    "inadequate cover",
    "possible uplift",
    "outside program limits",
    "opening tee axial capacity inadequate",
    "opening Vierendeel capacity inadequate",
};

int UniqueIdCounter = 0;

// Text already at or over the width comes back whole, never cut.
std::string PadLeft(std::string s, std::size_t width) {
  if (s.size() < width)
    s.insert(0, width - s.size(), '0');
  return s;
}

// 1-based substring as the date parse describes it (characters from..from+count-1).
std::string Mid(std::string_view s, std::size_t from, std::size_t count) {
  if (from < 1 || from > s.size())
    return {};
  return std::string(s.substr(from - 1, count));
}

int RandomIdNumber() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 99999)(engine);
}

} // namespace

float TDurValueArray::GetDurVal(TLoadDur d) const {
  if (d == duBF || d < 0 || d >= LoadDurCount)
    return 0;
  return fDurVal[d];
}

void TDurValueArray::SetDurVal(TLoadDur d, float value) {
  if (d >= 0 && d < LoadDurCount)
    fDurVal[d] = value;
}

std::string MakeProjectId(std::string_view started, int todayAsInteger, int random) {
  std::string datePart;
  if (!started.empty()) {
    std::string day, month, year;
    // A blank as second character means a one-digit day, which moves month and year one place
    // left: "1 Jan 2020" gives 20200101, while "12 Mar 2021" takes the other branch and gives
    // 20210312.
    if (started.size() >= 2 && started[1] == ' ') {
      day = "0" + Mid(started, 1, 1);
      month = Mid(started, 3, 3);
      year = Mid(started, 7, 4);
    } else {
      day = Mid(started, 1, 2);
      month = Mid(started, 4, 3);
      year = Mid(started, 8, 4);
    }
    datePart = year + PadLeft(std::to_string(MonthFromName(month)), 2) + PadLeft(day, 2);
  } else {
    datePart = std::to_string(todayAsInteger);
  }
  return "KV-" + datePart + "-" + PadLeft(std::to_string(random % 100000), 5);
}

const std::string& TPRJInfo::ProjectId() {
  // The start text counts only at this first read. Changing it later leaves the id as it is until
  // the id is reset.
  if (fProjectId.empty())
    fProjectId = MakeProjectId(Started, DateAsInteger(Now()), RandomIdNumber());
  return fProjectId;
}

std::string_view ItemKindName(int kind) {
  if (kind < 0 || kind >= ItemKindCount)
    return KindTable[0].name;
  return KindTable[kind].name;
}

TItemTypes ItemKindOfLetter(char letter) {
  const char up = UpperAscii(std::string_view(&letter, 1))[0];
  // Kinds without a letter hold 0 in the table, so a NUL character would otherwise match the first
  // of them, the RC beam.
  if (up == 0)
    return Nul;
  for (int k = 1; k < ItemKindCount; ++k)
    if (KindTable[k].letter == up)
      return static_cast<TItemTypes>(k);
  return Nul;
}

char ItemKindLetter(TItemTypes kind) {
  if (kind < 0 || kind >= ItemKindCount)
    return 0;
  return KindTable[kind].letter;
}

std::string_view LoadDurText(TLoadDur d) {
  if (d < 0 || d >= LoadDurCount)
    return {};
  return DurTexts[d];
}

TLoadDur LoadDurOfText(std::string_view text) {
  const std::string up = UpperAscii(text);
  if (up == "D")
    return duDead;
  if (up == "T")
    return duTotal;
  // The answer depends on the open project, so its load entry mode must be set before durations
  // are read: "L" gives live in a dead-and-live project but total otherwise.
  return PrjInfo.TotLoads() ? duTotal : duLive;
}

std::string_view EquationName(TEquation eq) {
  if (eq < 0 || eq > eqFactored)
    return {};
  return EquationNames[eq];
}

namespace {
constexpr std::array<std::string_view, 8> ConcNames{"C16/20", "C20/25", "C25/30", "C28/35",
                                                    "C30/37", "C32/40", "C35/45", "C40/50"};
// Runs parallel to the names above, each entry being the number after the slash: C28/35 gives 35.
constexpr std::array<int, 8> ConcFcu{20, 25, 30, 35, 37, 40, 45, 50};
} // namespace

std::string_view ConcGradeName(TConcGrade grade) {
  if (grade < 0 || grade > C4050)
    return {};
  return ConcNames[grade];
}

int ConcGradeFcu(TConcGrade grade) {
  if (grade < 0 || grade > C4050)
    return 0;
  return ConcFcu[grade];
}

std::string_view FailModeText(TFailMode mode) {
  if (mode < 0 || mode >= FailModeCount)
    return {};
  return FailTexts[mode];
}

int NextUniqueId() {
  // Lifts a counter still at 0, or raised only to a low id such as 500, so that the next id is
  // 1001. After a raise to 1500 the next is 1501.
  if (UniqueIdCounter < 1000)
    UniqueIdCounter = 1000;
  return ++UniqueIdCounter;
}

void RaiseUniqueId(int id) {
  if (id > UniqueIdCounter)
    UniqueIdCounter = id;
}

void ResetUniqueIds() {
  // This can lower the counter, so ids handed out earlier can come round again.
  UniqueIdCounter = 1000;
}

std::string StdLoadName(int n) {
  if (n < 0 || n > 39)
    return {};
  const std::string line = SettingText(cvLoadDesc0 + n);
  // A line without "|" is returned whole, because the failed search gives the largest length.
  return line.substr(0, line.find('|'));
}
