// The timber grade list: the built-in table, the grade file reader and writer, densities by name.
#include "design/KVTimberGradeData.h"

#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

// One row of the built-in table, in the order the table is written.
struct TGradeRow {
  const char* GradeText;
  float pb, ps, Pcomp, Acomp;
  int Emin, Emean;
  std::array<float, 3> K9;
  int CharDensity, MeanDensity;
};

// BS5268-2 K9 for 2, 3 and 4 members acting together: softwoods (S) and hardwoods (H).
constexpr std::array<float, 3> kS{1.14F, 1.21F, 1.24F};
constexpr std::array<float, 3> kH{1.06F, 1.08F, 1.10F};

// The built-in table in list order: C16 first, as the default grade of new members.
const TGradeRow BuiltInGrades[] = {
    {"C16", 5.3, 0.67, 2.2, 6.8, 5800, 8800, kS, 310, 370},
    {"C24", 7.5, 0.71, 2.4, 7.9, 7200, 10800, kS, 350, 420},
    {"C14", 4.1, 0.6, 2.1, 5.2, 4600, 6800, kS, 290, 350},
    {"C18", 5.8, 0.67, 2.2, 7.1, 6000, 9100, kS, 320, 380},
    {"C22", 6.8, 0.71, 2.3, 7.5, 6500, 9700, kS, 340, 410},
    {"C27", 10, 1.1, 2.5, 8.2, 8200, 12300, kS, 370, 450},
    {"C30", 11, 1.2, 2.7, 8.6, 8200, 12300, kS, 380, 460},
    {"C35", 12, 1.3, 2.9, 8.7, 9000, 13400, kS, 400, 480},
    {"C40", 13, 1.4, 3, 8.7, 10000, 14500, kS, 420, 500},
    {"D30", 9, 1.4, 2.8, 8.1, 6000, 9500, kH, 530, 640},
    {"D35", 11, 1.7, 3.4, 8.6, 6500, 10000, kH, 560, 670},
    {"D40", 12.5, 2, 3.9, 12.6, 7500, 10800, kH, 590, 700},
    {"D50", 16, 2.2, 4.5, 15.2, 12600, 15000, kH, 650, 780},
    {"D60", 18, 2.4, 5.2, 18, 15600, 18500, kH, 700, 840},
    {"D70", 23, 2.6, 6, 23, 18000, 21000, kH, 900, 1080},
    {"TR20", 6.6, 1.1, 2.3, 7.3, 6000, 9000, kS, 340, 410},
    {"TR26", 10, 1.1, 2.5, 8.2, 7400, 11000, kS, 370, 450},
    {"European whitewood/redwood GS", 5.3, 0.82, 1.8, 6.8, 6000, 9000, kS, 310, 370},
    {"European whitewood/redwood SS", 7.5, 0.82, 2.8, 7.9, 7000, 10500, kS, 350, 420},
    {"Keruing HS", 16.2, 1.7, 4.8, 16, 16100, 19300, kH, 650, 780},
    {"Ekki HS", 25, 3, 5.6, 24.6, 15500, 18500, kH, 900, 1100},
    {"Oak TH1", 9.6, 2, 3, 9.3, 8500, 12500, kH, 569, 680},
    {"Oak TH2", 7.8, 2, 3, 8.4, 7000, 10500, kH, 598, 704},
    {"Oak THA", 12.6, 2, 3, 10.5, 10500, 13500, kH, 595, 713},
    {"Oak THB", 9.1, 2, 3, 9, 7500, 12000, kH, 584, 692},
    {"European Whitewood/Redwood M75", 10, 1.32, 2.79, 8.7, 7000, 11000, kS, 350, 420},
    {"Canadian SPF Select", 8, 0.68, 2.39, 8.8, 7000, 10500, kS, 350, 420},
    {"Canadian SPF No.1", 5.6, 0.68, 2.39, 7.9, 6000, 9000, kS, 310, 370},
    {"Canadian SPF No.2", 5.6, 0.68, 2.13, 6.9, 6000, 9000, kS, 310, 370},
    {"Canadian Hem-Fir Select", 8, 0.68, 2.53, 8.8, 8000, 11000, kS, 350, 420},
    {"Canadian Hem-Fir No.1", 5.6, 0.68, 2.53, 7.9, 6500, 10000, kS, 310, 370},
    {"Canadian Hem-Fir No.2", 5.6, 0.68, 2.26, 6.9, 6500, 10000, kS, 310, 370},
    {"GL24c", 7.5, 0.71, 2.4, 7.9, 7200, 10800, kS, 350, 420},
    {"GL24h", 7.5, 0.71, 2.4, 7.9, 7200, 10800, kS, 350, 420},
    {"GL28c", 11, 1.2, 2.7, 8.6, 8200, 12300, kS, 380, 440},
    {"GL28h", 11, 1.2, 2.7, 8.6, 8200, 12300, kS, 410, 500},
    {"GL32c", 12, 1.3, 2.9, 8.7, 9000, 13400, kS, 410, 480},
    {"GL32h", 12, 1.3, 2.9, 8.7, 9000, 13400, kS, 430, 500}};

constexpr const char* GlulamGradeTexts[] = {"GL24c", "GL24h", "GL28c", "GL28h", "GL32c", "GL32h"};

TTimGrade GradeOfRow(const TGradeRow& r) {
  return TTimGrade(r.GradeText, r.pb, r.Pcomp, r.Acomp, r.ps, r.Emin, r.Emean, r.K9[0], r.K9[1],
                   r.K9[2], r.CharDensity, r.MeanDensity);
}

const TGradeRow* BuiltInRow(const std::string& GradeText) {
  for (const auto& r : BuiltInGrades) {
    if (GradeText == r.GradeText) {
      return &r;
    }
  }
  return nullptr;
}

// Densities (characteristic, mean) by the name of the grade, for grades read without them.
struct TDensityRule {
  const char* Text;
  bool Whole; // the name equals Text; otherwise it contains it
  int Char, Mean;
};
constexpr TDensityRule DensityRules[] = {
    {"C14", true, 290, 350},       {"C16", true, 310, 370},         {"C18", true, 320, 380},
    {"C22", true, 340, 410},       {"C24", true, 350, 420},         {"C27", true, 370, 450},
    {"C30", true, 380, 460},       {"C35", true, 400, 480},         {"C40", true, 420, 500},
    {"D30", true, 530, 640},       {"D35", true, 560, 670},         {"D40", true, 590, 700},
    {"D50", true, 650, 780},       {"D60", true, 700, 840},         {"D70", true, 900, 1080},
    {"TR26", true, 370, 450},      {"Oak TH1", false, 569, 680},    {"Oak TH2", false, 598, 704},
    {"Oak THA", false, 595, 713},  {"Oak THB", false, 584, 692},    {"Keruing", false, 650, 780},
    {"No.1", false, 310, 370},     {"No.2", false, 310, 370},       {"wood GS", false, 310, 370},
    {"wood M75", false, 350, 420}, {"SPF Select", false, 350, 420}, {"Fir Select", false, 350, 420},
    {"wood SS", false, 350, 420},
};
constexpr int UnknownDensity = 600;

const TDensityRule* DensityRuleOf(const std::string& GradeText) {
  for (const auto& rule : DensityRules) {
    if (rule.Whole ? GradeText == rule.Text : GradeText.find(rule.Text) != std::string::npos) {
      return &rule;
    }
  }
  return nullptr;
}

// Fills a missing density from the grade's name; warns once for a name no rule knows (the value
// is then stored, so the warning does not come again).
int DensityByName(TTimGrade& Grade, bool Mean) {
  Grade.GradeText = TrimTrailingChar(U' ', Grade.GradeText);
  if (const TDensityRule* rule = DensityRuleOf(Grade.GradeText)) {
    return Mean ? rule->Mean : rule->Char;
  }
  ShowTaskWarning("Error",
                  std::string("The ") + (Mean ? "mean" : "characteristic") +
                      " density of the timber species below is unknown A default value of "
                      "600kg/m3 will be used",
                  Grade.GradeText);
  return UnknownDensity;
}

// A number as stored numbers are read, whole ("." as separator, no exponent); nothing for any
// other text or for a value a float cannot hold.
std::optional<float> FileFloat(const std::string& S) {
  double value = 0;
  if (!TryDotStrToFloat(S, value) || !std::isfinite(static_cast<float>(value))) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

// A whole number as stored numbers are read; nothing for any other text.
std::optional<int> FileInt(const std::string& S) {
  int value = 0;
  if (!TryStrToWholeInt(S, value)) {
    return std::nullopt;
  }
  return value;
}

constexpr std::size_t MinGradeItems = 10;
constexpr std::size_t MaxGradeItems = 12;

bool IsGradeLine(const std::string& Line) {
  const std::size_t items = CommaItemCount(Line);
  return items >= MinGradeItems && items <= MaxGradeItems;
}

// The items of a grade line by the names the file's column heading gives them.
constexpr const char* GradeItemNames[MaxGradeItems] = {"name",  "pbc",   "ps",       "Emin",
                                                       "Emean", "K9[2]", "K9[3]",    "K9[4]",
                                                       "Pcomp", "Acomp", "CharDens", "MeanDens"};

// A grade line cut short or with a value left out: a name and fewer items than a grade line has,
// every one after the name a number or empty, and one at least a number. Headings and notes hold
// words after their commas.
bool IsShortGradeLine(const std::string& Line) {
  const std::size_t items = CommaItemCount(Line);
  if (items < 2 || items >= MinGradeItems) {
    return false;
  }
  std::string rest = DeleteChars(U' ', DeleteChars(U'"', Line));
  CutToken(rest, U',');
  bool number = false;
  for (std::size_t i = 1; i < items; ++i) {
    const std::string item = CutToken(rest, U',');
    if (FileFloat(item)) {
      number = true;
    } else if (!item.empty()) {
      return false;
    }
  }
  return number;
}

// A number in a message, as the file writes it: "." as decimal point, no trailing zeros.
std::string NumberText(double x) {
  return TrimTrailingChar(U'.', TrimTrailingChar(U'0', FloatStrFixedDot(x, 2, false)));
}

// A grade line read, or why it could not be: the item that is no number, by the name the file's
// column heading gives it, with the text it holds.
struct TGradeLineRead {
  std::optional<TTimGrade> Grade;
  std::string Name;
  std::string Fault;
};

// The ranges a grade's values may take: grade stresses in N/mm2, moduli in N/mm2, densities in
// kg/m3. Wide of every timber and glulam grade, and narrow enough that nothing derived from them
// (E x K9 as an integer, a section's self weight, a bolt's capacity) leaves what it is held in.
constexpr double MinStress = 0.1;
constexpr double MaxStress = 100;
constexpr int MinModulus = 1000;
constexpr int MaxModulus = 100000;
constexpr int MinDensity = 100;
constexpr int MaxDensity = 1500;

// One grade line of 10 to 12 items, double quotes already removed.
TGradeLineRead ParseGradeLine(std::string Line) {
  TGradeLineRead read;
  read.Name = TrimTrailingChar(U' ', CutToken(Line, U','));
  std::string rest = DeleteChars(U' ', Line);
  // Each item with its text, read by Parse; the first item that cannot be read is the line's
  // fault.
  const auto next = [&rest, &read](const char* Field, auto Parse, bool MayBeEmpty) {
    const std::string text = CutToken(rest, U',');
    const auto value = Parse(text);
    if (read.Fault.empty() && !value && !(MayBeEmpty && text.empty())) {
      read.Fault = "the " + std::string(Field) + " \"" + text + "\" is not a number";
    }
    return std::make_pair(text, value.value_or(0));
  };
  const auto [pbText, pb] = next("pbc", FileFloat, false);
  const auto [psText, ps] = next("ps", FileFloat, false);
  const auto [eminText, emin] = next("Emin", FileInt, false);
  const auto [emeanText, emean] = next("Emean", FileInt, false);
  const auto [k92Text, k92] = next("K9[2]", FileFloat, false);
  const auto [k93Text, k93] = next("K9[3]", FileFloat, false);
  const auto [k94Text, k94] = next("K9[4]", FileFloat, false);
  const auto [pcompText, pcomp] = next("Pcomp", FileFloat, false);
  const auto [acompText, acomp] = next("Acomp", FileFloat, false);
  // A line of 10 items ends here, one of 11 after the characteristic density. A density left out
  // or left empty stays 0 and comes from the name; one that is given must be read.
  const auto [charText, charDensity] = next("CharDens", FileInt, true);
  const auto [meanText, meanDensity] = next("MeanDens", FileInt, true);

  // The range each value's meaning allows: first each on its own, then against the others.
  const auto refuse = [&read](const char* Field, const std::string& Text, const std::string& Why) {
    if (read.Fault.empty()) {
      read.Fault = "the " + std::string(Field) + " \"" + Text + "\" " + Why;
    }
  };
  const auto within = [&refuse](const char* Field, const std::string& Text, double Value,
                                double Least, double Most) {
    if (!(Value > 0)) {
      refuse(Field, Text, "is not above 0");
    } else if (Value < Least) {
      refuse(Field, Text, "is below " + NumberText(Least));
    } else if (Value > Most) {
      refuse(Field, Text, "is above " + NumberText(Most));
    }
  };
  if (read.Name.empty()) {
    refuse("name", read.Name, "is empty");
  }
  within("pbc", pbText, pb, MinStress, MaxStress);
  within("ps", psText, ps, MinStress, MaxStress);
  within("Emin", eminText, emin, MinModulus, MaxModulus);
  within("Emean", emeanText, emean, MinModulus, MaxModulus);
  // K9 raises Emin towards Emean as more members share the load: never below 1.
  for (const auto& [field, text, value] :
       {std::tuple{"K9[2]", k92Text, k92}, std::tuple{"K9[3]", k93Text, k93},
        std::tuple{"K9[4]", k94Text, k94}}) {
    if (!(value >= 1)) {
      refuse(field, text, "is below 1");
    }
  }
  within("Pcomp", pcompText, pcomp, MinStress, MaxStress);
  within("Acomp", acompText, acomp, MinStress, MaxStress);
  if (!charText.empty()) {
    within("CharDens", charText, charDensity, MinDensity, MaxDensity);
  }
  if (!meanText.empty()) {
    within("MeanDens", meanText, meanDensity, MinDensity, MaxDensity);
  }
  if (emin > emean) {
    refuse("Emin", eminText, "is above the Emean (" + NumberText(emean) + ")");
  }
  // More members come closer to the mean, never past it.
  if (k93 < k92) {
    refuse("K9[3]", k93Text, "is below the K9[2] (" + k92Text + ")");
  }
  if (k94 < k93) {
    refuse("K9[4]", k94Text, "is below the K9[3] (" + k93Text + ")");
  }
  if (static_cast<double>(emin) * k94 > emean + 0.5) {
    refuse("K9[4]", k94Text,
           "takes Emin x K9 (" + NumberText(std::round(static_cast<double>(emin) * k94)) +
               ") above the Emean (" + NumberText(emean) + ")");
  }
  // The characteristic density is a low fractile of the densities, below their mean.
  if (!charText.empty() && !meanText.empty() && charDensity > meanDensity) {
    refuse("CharDens", charText, "is above the MeanDens (" + NumberText(meanDensity) + ")");
  }
  if (read.Fault.empty()) {
    read.Grade.emplace(read.Name, pb, pcomp, acomp, ps, emin, emean, k92, k93, k94, charDensity,
                       meanDensity);
  }
  return read;
}

// The absolute form of a file name, as the messages show it.
std::string Expanded(const std::string& Name) {
  std::error_code ec;
  const fs::path full = fs::absolute(fs::path(Name), ec);
  return ec ? Name : full.lexically_normal().string();
}

// Puts the user's old grade file back after its rewrite failed.
bool RestoreFromBackup(const std::string& FileName) {
  const std::string full = Expanded(FileName);
  const std::string backup = BackupFileName(full);
  std::error_code ec;
  if (fs::exists(full, ec)) {
    return true; // never moved away, so nothing to restore
  }
  if (!fs::exists(backup, ec)) {
    return false;
  }
  fs::rename(backup, full, ec);
  return !ec;
}

std::unique_ptr<TTimberList>& GlobalList() {
  static std::unique_ptr<TTimberList> list;
  return list;
}

// Indexes already warned about as outside the list, with the list generation they belong to.
std::set<int>& WarnedIndexes() {
  static std::set<int> warned;
  return warned;
}
int WarnedGeneration = -1;

} // namespace

// ---- TTimGrade --------------------------------------------------------------------------------

TTimGrade::TTimGrade(std::string sp, float b, float pc, float ac, float s, int min, int mean,
                     float k92, float k93, float k94, int CDens, int MDens)
    : GradeText(std::move(sp)), ps(s), pb(b), Pcomp(pc), Acomp(ac), Emin(min), Emean(mean),
      FCharDensity(CDens), FMeanDensity(MDens), K9fact{0.0F, 1.0F, k92, k93, k94} {}

int TTimGrade::CharDensity() {
  if (FCharDensity == 0) {
    FCharDensity = DensityByName(*this, false);
  }
  return FCharDensity;
}

int TTimGrade::MeanDensity() {
  if (FMeanDensity == 0) {
    FMeanDensity = DensityByName(*this, true);
  }
  return FMeanDensity;
}

std::string TTimGrade::SpecLine() {
  const int charDensity = CharDensity();
  const int meanDensity = MeanDensity();
  std::string line = PadRightTo(GradeText, 30, U' ');
  const auto add = [&line](double x, int decimals, int width) {
    line += ",";
    line += FloatStrPaddedDot(x, decimals, width);
  };
  add(pb, 2, 5);
  add(ps, 2, 5);
  add(Emin, 0, 6);
  add(Emean, 0, 6);
  add(K9fact[2], 2, 4);
  add(K9fact[3], 2, 4);
  add(K9fact[4], 2, 4);
  add(Pcomp, 2, 5);
  add(Acomp, 2, 5);
  add(charDensity, 0, 7);
  add(meanDensity, 0, 7);
  return line;
}

// ---- TTimberList -----------------------------------------------------------------------------

TTimberList::TTimberList() {
  Defaults();
}

void TTimberList::Refill() {
  fGrades.clear();
  ++fGeneration;
}

void TTimberList::Defaults() {
  Refill();
  for (const auto& row : BuiltInGrades) {
    fGrades.push_back(GradeOfRow(row));
  }
  SetSettingText(cvTimberDataFile, "DEFAULT");
}

TTimGrade& TTimberList::Items(int Index) {
  if (Index < 0 || Index >= Count()) {
    throw std::out_of_range("Timber grade index " + std::to_string(Index) + " out of range");
  }
  return fGrades[static_cast<std::size_t>(Index)];
}

const TTimGrade& TTimberList::Items(int Index) const {
  return const_cast<TTimberList*>(this)->Items(Index);
}

int TTimberList::ListPos(const std::string& qGrade) const {
  for (int i = Count() - 1; i >= 0; --i) {
    if (fGrades[static_cast<std::size_t>(i)].GradeText == qGrade) {
      return i;
    }
  }
  return -1;
}

void TTimberList::ListTo(std::vector<std::string>& ts) const {
  for (const auto& grade : fGrades) {
    ts.push_back(grade.GradeText);
  }
}

int TTimberList::GetEvalue(int pil, int nom) const {
  if (pil < 0 || pil >= Count()) {
    return 1;
  }
  const TTimGrade& grade = fGrades[static_cast<std::size_t>(pil)];
  switch (nom) {
  case 1:
    return grade.Emin;
  case 2:
  case 3:
  case 4:
    // Emin.K9, rounded half up (BS5268-2 2.10.11: E of members acting together).
    return static_cast<int>(
        static_cast<long double>(grade.Emin) *
            static_cast<long double>(grade.K9fact[static_cast<std::size_t>(nom)]) +
        0.5L);
  default:
    return grade.Emean;
  }
}

void TTimberList::AppendMissingGlulamGrades() {
  for (const char* gradeText : GlulamGradeTexts) {
    if (ListPos(gradeText) < 0) {
      fGrades.push_back(GradeOfRow(*BuiltInRow(gradeText)));
    }
  }
}

void TTimberList::ReadTimberDataFile(std::string& fn) {
  const auto useDefaults = [this, &fn]() {
    fn = "DEFAULT";
    Defaults();
  };
  if (UpperAscii(fn) == "DEFAULT") {
    useDefaults();
    return;
  }
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(fn), ec)) {
    ShowTaskWarning("File not found",
                    "The timber data file below could not be found. Default timber data will be "
                    "used",
                    "File: " + fn, 20);
    useDefaults();
    return;
  }
  std::vector<std::string> lines;
  if (!ReadFileLines(fs::path(fn), lines)) {
    throw std::runtime_error("Cannot read the timber data file " + fn);
  }
  // The grade lines with their line numbers in the file, for the messages; also the lines of
  // more items than a grade line has, which are grade lines with a "," inside a name or value, and
  // the grade lines cut short.
  std::vector<std::pair<std::size_t, std::string>> gradeLines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsGradeLine(lines[i]) || CommaItemCount(lines[i]) > MaxGradeItems ||
        IsShortGradeLine(lines[i])) {
      gradeLines.emplace_back(i + 1, lines[i]);
    }
  }
  if (gradeLines.empty()) {
    ShowTaskWarning("Invalid file",
                    "The file below does not contain any timber data. Default timber data will be "
                    "used",
                    "File: " + fn, 20);
    useDefaults();
    return;
  }

  Refill();
  bool densitiesMissing = false;
  bool meanDensityMissing = false;
  // A grade with a value that cannot be read, or that no grade can have, is left out rather than
  // designed with.
  std::string refused;
  for (const auto& [number, raw] : gradeLines) {
    const std::string line = DeleteChars(U'"', raw);
    const std::size_t items = CommaItemCount(line);
    if (items > MaxGradeItems || items < MinGradeItems) {
      std::string name = line;
      name = TrimTrailingChar(U' ', CutToken(name, U','));
      refused += "Line " + std::to_string(number) + ", grade \"" + name +
                 "\": " + std::to_string(items) + " items where a grade line has 10 to 12" +
                 (items > MaxGradeItems ? std::string(" (a \",\" inside a name or value?)")
                                        : std::string(": the ") + GradeItemNames[items] +
                                              " or a field before it is missing") +
                 "\n";
      continue;
    }
    densitiesMissing = densitiesMissing || items == 10;
    meanDensityMissing = meanDensityMissing || items == 11;
    TGradeLineRead read = ParseGradeLine(line);
    if (read.Grade) {
      fGrades.push_back(std::move(*read.Grade));
    } else {
      refused +=
          "Line " + std::to_string(number) + ", grade \"" + read.Name + "\": " + read.Fault + "\n";
    }
  }
  const bool noneRead = fGrades.empty();
  AppendMissingGlulamGrades();

  if (!refused.empty()) {
    // The file is not rewritten in the current form while it holds a line the rewrite would drop.
    ShowTaskWarning("Timber data file",
                    "These grades of the timber data file below have a value that cannot be read "
                    "or lies outside the range its meaning allows, or more or fewer items than a "
                    "grade line has, and are left out of the list:\n" +
                        refused.substr(0, refused.size() - 1),
                    "File: " + fn);
    if (noneRead) {
      ShowTaskWarning("Invalid file",
                      "The file below does not contain any timber data. Default timber data will "
                      "be used",
                      "File: " + fn, 20);
      useDefaults();
    }
    return;
  }
  if (!densitiesMissing && !meanDensityMissing) {
    return;
  }
  // Bring the file up to the current form. The user's file is set aside as its backup first; the
  // success message is shown only when both the backup and the rewrite worked, and a failed
  // rewrite puts the user's file back.
  FlashOnMainForm("Updating timber data file", fn);
  if (!BackupBeforeOverwrite(fn)) {
    return; // the backup step has told the user; the file stays as it was
  }
  if (SaveTo(fn)) {
    ShowTaskInfo("Timber data file format change",
                 meanDensityMissing ? "Your timber data file has been rewritten to include mean "
                                      "density.  Please check its contents"
                                    : "Your timber data file has been rewritten to include "
                                      "characteristic and mean densities.  Please check its "
                                      "contents",
                 "File: " + fn);
    return;
  }
  if (RestoreFromBackup(fn)) {
    ShowTaskWarning("Timber data file format change",
                    "Your timber data file could not be rewritten in the current form. It has "
                    "been left as it was; its timber data has been read",
                    "File: " + fn);
  } else {
    ShowTaskWarning("Timber data file format change",
                    "Your timber data file could not be rewritten in the current form, nor put "
                    "back. Its original is kept as the backup copy below",
                    "File: " + BackupFileName(Expanded(fn)));
  }
}

bool TTimberList::SaveTo(const std::string& Name) {
  const std::string full = Expanded(Name);
  std::error_code ec;
  if (fs::exists(fs::path(full), ec)) {
    WarningMessage("Timber data cannot be saved to \r" + full + " as this file already exists",
                   mbOK);
    return false;
  }
  std::vector<std::string> lines{
      "Korvantis 7 Demo " + ProgramVersionText() + " timber data file created " + TodayText() +
          " " + TimeOfDayText(),
      "",
      "Characteristic density added to file for 4.12 - used for flitch beam bolt calculations",
      "Mean density added to file for 4.55 used for OW",
      "",
      "      Species                    pbc  ps     Emin  Emean    K9[2,3,4] Pcomp Acomp "
      "CharDens MeanDens",
  };
  std::string previous;
  for (auto& grade : fGrades) {
    std::string line = grade.SpecLine();
    if (previous.empty() || FirstCharOf(line) != FirstCharOf(previous)) {
      lines.emplace_back();
    }
    previous = line;
    lines.push_back(std::move(line));
  }
  lines.emplace_back();
  lines.emplace_back("END OF FILE");

  if (!WriteFileReplacing(fs::path(full), LinesToFileBytes(lines))) {
    WarningMessage("CANNOT SAVE TIMBER DATA TO " + full, mbOK);
    return false;
  }
  FlashOnMainForm("Timber data saved as", full);
  return true;
}

// ---- Global list -------------------------------------------------------------------------------

TTimberList& TimberGrades() {
  auto& list = GlobalList();
  if (!list) {
    list = std::make_unique<TTimberList>();
  }
  return *list;
}

int TimberEValue(int pil, int nom) {
  return TimberGrades().GetEvalue(pil, nom);
}

int WetTimberEValue(int DryE) {
  return static_cast<int>(std::trunc(DryE * 0.8));
}

void ReadTimberGrades(std::string& fn) {
  TimberGrades().ReadTimberDataFile(fn);
}

bool SaveTimberGrades(const std::string& Name) {
  return TimberGrades().SaveTo(Name);
}

int TimberGradeCount() {
  return TimberGrades().Count();
}

TTimGrade& FindTimberGrade(const std::string& name) {
  TTimberList& list = TimberGrades();
  const int pos = list.ListPos(name);
  return list.Items(pos >= 0 ? pos : 0);
}

TTimGrade& TimberGradeAt(int Index) {
  TTimberList& list = TimberGrades();
  if (Index >= 0 && Index < list.Count()) {
    return list.Items(Index);
  }
  if (WarnedGeneration != list.Generation()) {
    WarnedIndexes().clear();
    WarnedGeneration = list.Generation();
  }
  TTimGrade& first = list.Items(0);
  if (WarnedIndexes().insert(Index).second) {
    ShowTaskWarning("Timber grade error",
                    "Timber grade number " + std::to_string(Index) +
                        " is not in the timber grade list. " + first.GradeText + " will be used",
                    "Timber data file: " + SettingText(cvTimberDataFile));
  }
  return first;
}

void FreeTimberGrades() {
  GlobalList().reset();
}
