// Reading the steel section data file into the process-wide section list, its chains and lookup.
#include "design/SteelSectionList.h"

#include "design/KVSteelSec.h"
#include "foundation/Codepage.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "platform/RegularFile.h"
#include "projects/ProjectEnv.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>

bool SteelDataLoaded = false;
std::string SteelSecCodesFound;
std::array<TBaseStlSection*, 4> SectionChainHead{};
int DefaultBeamSectionIdx = -1;
int DefaultColumnSectionIdx = -1;
int FallbackBeamSectionIdx = -1;

namespace {

// In name order once loading has finished; owns the sections.
std::vector<std::unique_ptr<TBaseStlSection>> gSections;
// Sections by the canonical form of their designation.
std::unordered_map<std::string, TBaseStlSection*> gByName;
std::string gProgramFolder; // empty: the program's own folder
TSteelReaderProgress gProgress;

// One form for every way a designation may be written: compact "x", no " #" mark, upper case,
// and the older family abbreviations (UB, UC, PFC) in place of the UK ones, so that a name is
// found whatever the naming setting was when it was written, read or looked up.
std::string CanonicalSectionName(const std::string& name) {
  std::string text = UpperAscii(ReplaceAllStr(" #", "", ReplaceAllStr(" x ", "x", name)));
  text = ReplaceAllStr("UKPFC", "PFC", text);
  text = ReplaceAllStr("UKB", "UB", text);
  return ReplaceAllStr("UKC", "UC", text);
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return UpperAscii(a) < UpperAscii(b);
}

std::unique_ptr<TBaseStlSection> MakeSection(char letter) {
  switch (letter) {
  case 'B':
  case 'C':
  case 'E':
  case 'H':
  case 'J':
    return std::make_unique<TStlSectionI>();
  case 'N':
  case 'P':
    return std::make_unique<TStlSectionCh>();
  case 'R':
  case 'Y':
    return std::make_unique<TStlSectionRHS>();
  case 'S':
    return std::make_unique<TStlSectionSHS>();
  case 'T':
    return std::make_unique<TStlSectionCHS>();
  default:
    return nullptr; // families the reader does not keep
  }
}

// The file's text as UTF-8: Windows-1252 unless it starts with a byte-order mark.
std::string ReadDataFileText(const std::string& fileName) {
  // The full section tables of every family take well under a megabyte.
  std::string bytes;
  std::string why;
  if (!ReadRegularFileBytes(fileName, 32u << 20, bytes, why)) {
    throw std::runtime_error("cannot read " + fileName + ": " + why);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    return bytes.substr(3);
  }
  const bool le = bytes.starts_with("\xFF\xFE");
  if (le || bytes.starts_with("\xFE\xFF")) {
    std::u32string codes;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto b0 = static_cast<unsigned char>(bytes[i]);
      const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
      char32_t unit = le ? (b1 << 8 | b0) : (b0 << 8 | b1);
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
        const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
        const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
        const char32_t low = le ? (c1 << 8 | c0) : (c0 << 8 | c1);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      codes += unit;
    }
    return CodePointsToUtf8(codes);
  }
  return Win1252ToUtf8(bytes);
}

void ClearSections() {
  gSections.clear();
  gByName.clear();
  SectionChainHead = {};
}

// Links the sections into one chain, ordered by a key (case-insensitive; ties keep name order).
void BuildChain(TStlOrder order, const std::function<std::string(const TBaseStlSection&)>& key) {
  std::vector<std::pair<std::string, TBaseStlSection*>> entries;
  entries.reserve(gSections.size());
  for (const auto& section : gSections) {
    entries.emplace_back(UpperAscii(key(*section)), section.get());
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  SectionChainHead[order] = entries.empty() ? nullptr : entries.front().second;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].second->Next[order] = i + 1 < entries.size() ? entries[i + 1].second : nullptr;
  }
}

// What makes a steel data file unusable.
enum class TUnusableFile { NotFound, NoValidData };

// The failure rules for a file that is missing or holds no section: retry with the default file
// when that is another file that exists, else tell the user where the name is set.
void ReportUnusableFile(std::string& FileName, TUnusableFile What) {
  const std::string problem = What == TUnusableFile::NotFound
                                  ? "The file shown below was not found."
                                  : "The file shown below was found but contains no valid data.";
  const std::string defaultName = DefaultSteelDataFileName();
  std::error_code ignored;
  if (UpperAscii(FileName) != UpperAscii(defaultName) &&
      std::filesystem::exists(defaultName, ignored)) {
    ShowTaskWarning("Error loading steel section data",
                    problem + " Retrying using file " + defaultName, FileName);
    FileName = defaultName;
  } else {
    // The message of a missing file has always run on without a blank.
    const std::string separator = What == TUnusableFile::NotFound ? "" : " ";
    ShowTaskWarning("Error loading steel section data",
                    problem + separator +
                        "The data file name can be changed in the Configuration, User Setup "
                        "dialog.",
                    FileName);
  }
}

// A record that holds a section's numbers: at least half the items of a section line, and a
// number in every item from the nominal weight on.
bool HoldsSectionNumbers(std::string Record) {
  const auto count = static_cast<std::size_t>(std::count(Record.begin(), Record.end(), ',')) + 1;
  if (count < 10) {
    return false;
  }
  std::vector<std::string> items;
  while (items.size() < count) {
    items.push_back(CutToken(Record, U','));
  }
  double value = 0;
  return std::all_of(items.begin() + 3, items.end(),
                     [&value](const std::string& Item) { return TryDotStrToFloat(Item, value); });
}

// The record with its first "," taken out: a family a "," cut in two made whole again.
std::string DeleteFirstComma(std::string Record) {
  if (const std::size_t at = Record.find(','); at != std::string::npos) {
    Record.erase(at, 1);
  }
  return Record;
}

// Why a section line of a kept family with Items items is refused, where its form has Form: a ","
// inside a value makes more; fewer name the first item missing.
std::string ItemCountFault(std::size_t Items, std::size_t Form) {
  std::string why =
      std::to_string(Items) + " items where a section line has " + std::to_string(Form);
  if (Items > Form) {
    return why + " (a \",\" inside a value?)";
  }
  // The items of the 24-item form are counted with its ">" marker, which its record has not.
  const bool marked = Form == 24;
  const int missing = static_cast<int>(marked ? Items : Items + 1);
  return why + ": the " + SteelRecordItemName(marked ? SDF24 : SDF20, missing) +
         " or a field before it is missing";
}

// Reads every line of the file into the list (in name order); the list is empty when no line
// made a section. A line with a value that cannot be read or lies outside the range its field's
// meaning allows, or a section line with more or fewer items than its form, makes no section:
// Refused says which line and field, one line of text each.
void ReadSections(const std::string& FileName, std::vector<std::string>& Refused) {
  const std::vector<std::string> lines = SplitTextLines(ReadDataFileText(FileName));
  SteelSecCodesFound.clear();
  ClearSections();
  if (gProgress.Show) {
    gProgress.Show("Reading " + FileName, static_cast<int>(lines.size()));
  }
  std::vector<std::unique_ptr<TBaseStlSection>> read;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index % 25 == 0 && gProgress.ProcessMessages) {
      gProgress.ProcessMessages();
    }
    if (gProgress.Step) {
      gProgress.Step(static_cast<int>(index));
    }
    SendToMainWindow(WM_SETPROGRESS, static_cast<std::intptr_t>(index),
                     static_cast<std::intptr_t>(lines.size()));
    std::string line = DeleteChars(U' ', lines[index]);
    const std::size_t items =
        static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
    // A line is named by its first four items (family and nominal size), cut at a comma so that
    // no character is cut in two.
    const auto refuse = [&Refused, index](const std::string& Record, const std::string& Why) {
      std::size_t end = std::string::npos;
      for (std::size_t from = 0, commas = 0; commas < 4; ++commas, from = end + 1) {
        end = Record.find(',', from);
        if (end == std::string::npos) {
          break;
        }
      }
      Refused.push_back("Line " + std::to_string(index + 1) + " (" + Record.substr(0, end) +
                        "): " + Why);
    };
    const auto letterOf = [](const std::string& Record) {
      return SectionClassOfAbbrev(DeleteChars(U'"', TrimStr(Record.substr(0, Record.find(',')))));
    };
    // A line that starts with ">" is of the 24-item form, any other of the 20-item form.
    const bool marked = line.starts_with(">");
    const std::size_t form = marked ? 24 : 20;
    std::string record = line;
    if (marked) {
      CutToken(record, U',');
    }
    const char letter = letterOf(record);
    if (!MakeSection(letter)) {
      // Notes, headers, empty lines and families the reader does not keep are no sections. A line
      // that holds a section's numbers without its family, or whose family a "," cut in two, is a
      // section line all the same: it is told.
      const std::string family = DeleteChars(U'"', TrimStr(record.substr(0, record.find(','))));
      double number = 0;
      const bool noFamily = family.empty() || TryDotStrToFloat(family, number);
      if (noFamily && HoldsSectionNumbers(record)) {
        refuse(record, family.empty() ? "the family \"\" is empty"
                                      : "the family \"" + family + "\" is not a family name");
      } else if (items > form && MakeSection(letterOf(DeleteFirstComma(record)))) {
        refuse(record, ItemCountFault(items, form));
      }
      continue;
    }
    if (items != form) {
      // A section line with more items than its form has a "," inside a value; one with fewer was
      // cut short or lost a value.
      refuse(record, ItemCountFault(items, form));
      continue;
    }
    if ((letter == 'E' || letter == 'H') && line.find('x') != std::string::npos) {
      continue;
    }
    const TSteelDataFileFormat format = marked ? SDF24 : SDF20;
    line = record;
    auto section = MakeSection(letter);
    std::string fault;
    if (!section->ProcessFileDataLine(format, line, &fault)) {
      refuse(line, fault);
      continue;
    }
    const std::string key = CanonicalSectionName(section->Name());
    if (gByName.contains(key)) {
      continue; // the first line of a designation wins
    }
    gByName.emplace(key, section.get());
    read.push_back(std::move(section));
  }
  if (gProgress.Close) {
    gProgress.Close();
  }
  std::stable_sort(read.begin(), read.end(),
                   [](const auto& a, const auto& b) { return LessNoCase(a->Name(), b->Name()); });
  gSections = std::move(read);
}

} // namespace

std::string DefaultSteelDataFileName() {
  return gProgramFolder + "/HXDemoSteel.dta";
}

void SetSteelDataProgramFolder(const std::string& Folder) {
  gProgramFolder = Folder;
}

void SetSteelReaderProgress(TSteelReaderProgress Progress) {
  gProgress = std::move(Progress);
}

void LoadSteelDataFile(std::string& FileName) {
  if (SteelDataLoaded) {
    return;
  }
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(FileName, ignored)) {
    ReportUnusableFile(FileName, TUnusableFile::NotFound);
    return;
  }
  std::vector<std::string> refused;
  try {
    ReadSections(FileName, refused);
  } catch (const std::exception& e) {
    if (gProgress.Close) {
      gProgress.Close();
    }
    ClearSections();
    ShowTaskWarning("Error reading steel data file", "Cannot access steel data file " + FileName,
                    e.what());
    return;
  }

  if (!refused.empty()) {
    // A damaged file may refuse thousands of lines: the first ones tell the user enough.
    constexpr std::size_t shown = 20;
    std::string text = "These lines of the steel section data file below have a value that cannot "
                       "be read or lies outside the range its meaning allows, or more or fewer "
                       "items than a section line has; their sections are left out:";
    for (std::size_t i = 0; i < refused.size() && i < shown; ++i) {
      text += "\n" + refused[i];
    }
    if (refused.size() > shown) {
      text += "\nand " + std::to_string(refused.size() - shown) + " more lines";
    }
    ShowTaskWarning("Steel section data file", text, "File: " + FileName);
  }
  if (gSections.empty()) {
    ShowTaskWarning("Steel data file error", "This file does not contain valid steel data",
                    "File: " + FileName);
  } else {
    BuildChain(soWeight, [](const TBaseStlSection& s) { return s.SortNameWeight(); });
    BuildChain(soDepth, [](const TBaseStlSection& s) { return s.SortNameDepth(); });
    BuildChain(soTable,
               [](const TBaseStlSection& s) { return s.SortNameTable() + "-" + s.Name(); });
    for (std::size_t i = 0; i < gSections.size(); ++i) {
      gSections[i]->SetIdxNo(static_cast<int>(i));
    }
    if (SettingText(cvSteelSecs).empty()) {
      SetSettingText(cvSteelSecs, SteelSecCodesFound);
    }
    SectionClassLetters = SteelSecCodesFound;
  }

  SteelDataLoaded = !gSections.empty();
  if (SteelDataLoaded) {
    FlashOnMainForm("Steel data loaded", std::to_string(gSections.size()) + " sections");
    SendToMainWindow(WM_SETPROGRESS, 0, 100);
    DefaultBeamSectionIdx = SteelSectionIndex("127x76x13 UB");
    DefaultColumnSectionIdx = SteelSectionIndex("152x152x30 UC");
    FallbackBeamSectionIdx = SteelSectionIndex("305x165x40 UB");
  } else {
    ReportUnusableFile(FileName, TUnusableFile::NoValidData);
  }
}

int SteelSectionCount() {
  return static_cast<int>(gSections.size());
}

TBaseStlSection* SteelSectionAt(int Index) {
  if (Index < 0 || Index >= SteelSectionCount()) {
    return nullptr;
  }
  return gSections[static_cast<std::size_t>(Index)].get();
}

TBaseStlSection* FindSteelSection(const std::string& Name) {
  try {
    const std::string key = CanonicalSectionName(Name);
    if (const auto found = gByName.find(key); found != gByName.end()) {
      return found->second;
    }
    for (TBaseStlSection* s = SectionChainHead[soWeight]; s != nullptr; s = s->Next[soWeight]) {
      if (CanonicalSectionName(s->TrimName()) == key) {
        return s;
      }
    }
  } catch (const std::exception& e) {
    ShowTaskWarning("Error finding section", std::string("Error: ") + e.what(),
                    "Looking for section " + Name);
  }
  return nullptr;
}

int SteelSectionIndex(const std::string& Name) {
  const TBaseStlSection* section = FindSteelSection(Name);
  return section == nullptr ? -1 : section->IdxNo();
}

std::vector<std::string> SectionTableText(char Letter, int Order) {
  std::vector<std::string> lines = {"Sec|D|B|Wt|T|t|r|d|ix|iy|Ix|Iy|Sx|Zx|CSA"};
  if (Letter == '\0' || SteelSecCodesFound.find(Letter) == std::string::npos || Order < 1 ||
      Order > 3) {
    return lines;
  }
  const auto order = static_cast<TStlOrder>(Order);
  bool odd = true;
  for (TBaseStlSection* s = SectionChainHead[order]; s != nullptr; s = s->Next[order]) {
    if (s->SecCode() == Letter) {
      lines.push_back(s->BarDataLine(odd));
      odd = !odd;
    }
  }
  return lines;
}

void ZapAllSectionNames() {
  for (const auto& section : gSections) {
    section->ZapName();
  }
}

void FreeSteelSections() {
  ClearSections();
  SteelDataLoaded = false;
  SteelSecCodesFound.clear();
  SectionClassLetters.clear();
  DefaultBeamSectionIdx = -1;
  DefaultColumnSectionIdx = -1;
  FallbackBeamSectionIdx = -1;
}
