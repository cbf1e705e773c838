// The in-memory INI file and the locations of the program and user INI files.
#include "foundation/IniFiles.h"

#include "foundation/Codepage.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/StrUtils.h"
#include "platform/IniText.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::function<bool()>& AdminQuery() {
  static std::function<bool()> query;
  return query;
}

bool IniUserIsAdmin() {
  return AdminQuery() ? AdminQuery()() : IsUserAdmin();
}

// Letter case folded for ASCII and the Latin-1 capitals: section and key names are plain words.
std::u32string Folded(const std::string& text) {
  std::u32string cps = Utf8ToCodePoints(text);
  for (auto& c : cps) {
    c = LowerLatin(c);
  }
  return cps;
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() == b.size() && a == b) {
    return true;
  }
  return Folded(a) == Folded(b);
}

bool LessText(const std::string& a, const std::string& b) {
  return Folded(a) < Folded(b);
}

// Sorted without regard to case, later duplicates (in any case) dropped.
std::vector<std::string> SortedUnique(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), LessText);
  names.erase(std::unique(names.begin(), names.end(), SameText), names.end());
  return names;
}

// Reads the whole file; false when it does not exist, EIniFileError naming the file when it cannot
// be read or is not a regular file of an INI file's size.
bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  std::error_code ec;
  if (!fs::exists(ToFsPath(fileName), ec)) {
    return false;
  }
  std::string why;
  if (!ReadRegularFileBytes(ToFsPath(fileName), kMaxIniFileBytes, bytes, why)) {
    throw EIniFileError("Cannot read the INI file " + fileName + ": " + why);
  }
  return true;
}

// Splits bytes into lines at LF, dropping a CR before it.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find('\n', start);
    if (end == std::string::npos) {
      end = bytes.size();
    }
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// A file without its owner's write permission is read-only, as the read-only attribute made it on
// the system the files come from; so is one the process may not write.
bool IsReadOnly(const struct stat& st, const fs::path& file) {
  return (st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
}

// Writes bytes to a temporary file beside the target and renames it over the target, so that a
// failure leaves the old file whole. A target that exists but is not writable is refused, as
// writing it in place would have been. The target keeps its permission bits.
void ReplaceFileContents(const std::string& fileName, const std::string& bytes) {
  const fs::path target = ToFsPath(fileName);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && IsReadOnly(old, target)) {
    throw EIniFileError("Cannot write the INI file " + fileName + ": the file is read-only");
  }
  if (const TReplaceResult r = ReplaceFileKeepingBackup(target, bytes, {}); r.Error != 0) {
    throw EIniFileError("Cannot write the INI file " + fileName + ": " +
                        (r.Refused.empty() ? SystemErrorText(r.Error) : r.Refused));
  }
}

} // namespace

TQRAIniFile::TQRAIniFile(std::string FileName) : fFileName(std::move(FileName)) {
  Load();
}

void TQRAIniFile::Load() {
  std::string bytes;
  if (!ReadWholeFile(fFileName, bytes)) {
    return;
  }
  std::string text;
  if (bytes.starts_with(kUtf8Bom)) {
    fUtf8 = true;
    text = bytes.substr(kUtf8Bom.size());
  } else {
    text = Win1252ToUtf8(bytes);
  }
  TSection* current = nullptr;
  for (const auto& raw : SplitLines(text)) {
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos) {
      continue; // blank lines are not kept; sections are separated by one on writing
    }
    const std::string_view line = std::string_view(raw).substr(first);
    const std::string trimmed = TrimStr(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      const std::string name = TrimStr(std::string_view(trimmed).substr(1, trimmed.size() - 2));
      // A section named twice is one section: later lines join the first.
      current = FindSection(name);
      if (current == nullptr) {
        fSections.push_back(TSection{name, {}});
        current = &fSections.back();
      }
      continue;
    }
    TLine entry;
    const auto eq = line.find('=');
    if (line.front() != ';' && eq != std::string_view::npos) {
      entry.IsKey = true;
      entry.Key = TrimStr(line.substr(0, eq));
      entry.Value = IniValueOfLine(line.substr(eq + 1));
    } else {
      entry.Value = std::string(line);
    }
    if (current != nullptr) {
      current->Lines.push_back(std::move(entry));
    } else {
      // Lines before the first section belong to none and cannot be read; they are kept as
      // they are, so that writing the file loses nothing.
      fPreamble.emplace_back(line);
    }
  }
}

const TQRAIniFile::TSection* TQRAIniFile::FindSection(const std::string& Section) const {
  for (const auto& s : fSections) {
    if (SameText(s.Name, Section)) {
      return &s;
    }
  }
  return nullptr;
}

TQRAIniFile::TSection* TQRAIniFile::FindSection(const std::string& Section) {
  return const_cast<TSection*>(std::as_const(*this).FindSection(Section));
}

const TQRAIniFile::TLine* TQRAIniFile::FindKey(const std::string& Section,
                                               const std::string& Ident) const {
  const TSection* s = FindSection(Section);
  if (s == nullptr) {
    return nullptr;
  }
  for (const auto& line : s->Lines) {
    if (line.IsKey && SameText(line.Key, Ident)) {
      return &line;
    }
  }
  return nullptr;
}

std::string TQRAIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
  const TLine* line = FindKey(Section, Ident);
  return line != nullptr ? line->Value : Default;
}

int TQRAIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                             int Default) const {
  const TLine* line = FindKey(Section, Ident);
  if (line == nullptr) {
    return Default;
  }
  std::string s = TrimStr(line->Value);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.erase(0, 1);
  }
  int base = 10;
  if (s.starts_with('$')) {
    base = 16;
    s.erase(0, 1);
  } else if (s.starts_with("0x") || s.starts_with("0X")) {
    base = 16;
    s.erase(0, 2);
  }
  if (s.empty()) {
    return Default;
  }
  long long value = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return Default;
    }
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) {
      return Default;
    }
  }
  if (negative) {
    value = -value;
  }
  if (base == 10 && (value < -2147483648LL || value > 2147483647LL)) {
    return Default;
  }
  // A hexadecimal text names the 32 bits, so "$FFFFFFFF" is -1 as it was written.
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

bool TQRAIniFile::ReadBool(const std::string& Section, const std::string& Ident,
                           bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TQRAIniFile::WriteString(const std::string& Section, const std::string& Ident,
                              const std::string& Value) {
  TSection* s = FindSection(Section);
  if (s == nullptr) {
    fSections.push_back(TSection{Section, {}});
    s = &fSections.back();
  }
  for (auto& line : s->Lines) {
    if (line.IsKey && SameText(line.Key, Ident)) {
      line.Value = Value;
      return;
    }
  }
  s->Lines.push_back(TLine{Ident, Value, true});
}

void TQRAIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TQRAIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TQRAIniFile::SaveString(const std::string& Section, const std::string& Ident,
                             const std::string& Value) {
  fDataChanged = true;
  if (!Ident.empty()) {
    WriteString(Section, Ident, Value);
  }
}

void TQRAIniFile::SaveInteger(const std::string& Section, const std::string& Ident, int Value) {
  SaveString(Section, Ident, std::to_string(Value));
}

void TQRAIniFile::SaveBool(const std::string& Section, const std::string& Ident, bool Value) {
  SaveString(Section, Ident, Value ? "1" : "0");
}

bool TQRAIniFile::SectionExists(const std::string& Section) const {
  return FindSection(Section) != nullptr;
}

bool TQRAIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  return FindKey(Section, Ident) != nullptr;
}

std::vector<std::string> TQRAIniFile::ReadSection(const std::string& Section) const {
  std::vector<std::string> names;
  if (const TSection* s = FindSection(Section)) {
    for (const auto& line : s->Lines) {
      if (line.IsKey) {
        names.push_back(line.Key);
      }
    }
  }
  return names;
}

std::vector<std::string> TQRAIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& s : fSections) {
    names.push_back(s.Name);
  }
  return names;
}

std::vector<std::string> TQRAIniFile::ReadSectionValues(const std::string& Section) const {
  std::vector<std::string> lines;
  if (const TSection* s = FindSection(Section)) {
    for (const auto& line : s->Lines) {
      if (line.IsKey) {
        lines.push_back(line.Key + "=" + line.Value);
      }
    }
  }
  return lines;
}

void TQRAIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  if (TSection* s = FindSection(Section)) {
    std::erase_if(s->Lines,
                  [&](const TLine& line) { return line.IsKey && SameText(line.Key, Ident); });
  }
}

int TQRAIniFile::CopyIniValues(const std::string& SourceFileName) {
  std::error_code ec;
  if (!fs::exists(ToFsPath(SourceFileName), ec)) {
    return 0;
  }
  fDataChanged = true;
  const TQRAIniFile source(SourceFileName);
  int count = 0;
  for (const auto& section : SortedUnique(source.ReadSections())) {
    for (const auto& key : SortedUnique(source.ReadSection(section))) {
      if (key.empty() || ValueExists(section, key)) {
        continue;
      }
      SaveString(section, key, source.ReadString(section, key, ""));
      ++count;
    }
  }
  return count;
}

std::string TQRAIniFile::Render() const {
  std::string text;
  for (const auto& line : fPreamble) {
    text += line + "\r\n";
  }
  for (std::size_t i = 0; i < fSections.size(); ++i) {
    if (i > 0 || !fPreamble.empty()) {
      text += "\r\n";
    }
    // Whatever a value holds, it stays on its line: a folder or file name with a line break
    // would otherwise split the file and lose every setting after it.
    text += "[" + IniOneLineName(fSections[i].Name) + "]\r\n";
    for (const auto& line : fSections[i].Lines) {
      text += line.IsKey ? IniOneLineName(line.Key) + "=" + IniLineValue(line.Value) : line.Value;
      text += "\r\n";
    }
  }
  return fUtf8 ? std::string(kUtf8Bom) + text : Utf8ToWin1252(text);
}

void TQRAIniFile::UpdateFile() {
  ReplaceFileContents(fFileName, Render());
  fDataChanged = false;
}

void TQRAIniFile::Commit() {
  if (!fDataChanged) {
    return;
  }
  // An administrator's write goes through a read-only file; the permission is not taken back.
  struct stat st {};
  if (IniUserIsAdmin() && ::stat(ToFsPath(fFileName).c_str(), &st) == 0 &&
      (st.st_mode & S_IWUSR) == 0) {
    ::chmod(ToFsPath(fFileName).c_str(), (st.st_mode & 07777) | S_IWUSR);
  }
  UpdateFile();
}

int RemoveKeylessLines(const std::string& FileName) {
  std::string bytes;
  if (!ReadWholeFile(FileName, bytes)) {
    return 0;
  }
  // Line by line on the bytes, so that nothing else in the file changes.
  std::string kept;
  int deleted = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    auto end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    const std::string_view line(bytes.data() + start, end - start);
    const auto first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '=') {
      ++deleted;
    } else {
      kept.append(line);
    }
    start = end;
  }
  if (deleted > 0) {
    ReplaceFileContents(FileName, kept);
  }
  return deleted;
}

// ---------------------------------------------------------------------------------------------
// Locations of the program and user INI files.

std::string MasterIniName;
std::string UserIniName;
std::string FamilyKeyWord;
std::string UserFamilyKeyWord;

namespace {

constexpr const char* kDefaultIniName = "QRA_Apps.ini";
constexpr const char* kTessalineKey = "\\Software\\Tessaline";
constexpr const char* kQRAKey = "\\Software\\QRA";

// What differs between the program INI file and the user INI file.
struct TIniKind {
  bool Master;
  TRegRoot Root;
  const char* ValueName;
  std::string& Name;
  std::string& KeyWord;
};

TIniKind MasterKind() {
  return {true, TRegRoot::LocalMachine, "AppsMasterINIFile", MasterIniName, FamilyKeyWord};
}

TIniKind UserKind() {
  return {false, TRegRoot::CurrentUser, "AppsINIFile", UserIniName, UserFamilyKeyWord};
}

// The shared data folder for the program INI file, the per-user one for the user INI file.
std::string DataFolder(const TIniKind& kind) {
  return kind.Master ? FamilyDataFolder() : UserDataFolder();
}

// The folder part of a file-name text, without its last delimiter.
std::string FolderOf(const std::string& name) {
  const auto pos = LastDelimiterPos(name);
  return pos == std::string::npos ? std::string() : name.substr(0, pos);
}

// Creates a folder with all its parents; true when it exists afterwards.
bool ForceFolder(const std::string& folder) {
  if (folder.empty()) {
    return false;
  }
  std::error_code ec;
  const fs::path path = ToFsPath(folder);
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::string FindIniFile(const TIniKind& kind) {
  const std::string folder = DataFolder(kind);
  std::string result = JoinPath(folder, kDefaultIniName);
  bool toWrite = false;
  bool found = false;
  try {
    TRegistry reg(kind.Root);
    const char* family = nullptr;
    if (reg.OpenKeyReadOnly(kTessalineKey)) {
      family = "Tessaline";
    } else if (reg.OpenKeyReadOnly(kQRAKey)) {
      family = "QRA";
      if (kind.Master) {
        kind.KeyWord = family; // the program's family is the older one even without a value
      }
    }
    if (family != nullptr) {
      const std::string value = TrimStr(reg.ReadString(kind.ValueName));
      if (!value.empty()) {
        found = true;
        kind.KeyWord = family;
        if (LastDelimiterPos(value) != std::string::npos) {
          if (ForceFolder(FolderOf(value))) {
            result = value;
          }
        } else {
          // A bare file name stands for the default file in the data folder.
          result = JoinPath(folder, kDefaultIniName);
          toWrite = kind.Master;
        }
      }
    }
  } catch (const ERegistryError&) {
    // A registry that cannot be read counts as one without values.
  }
  std::error_code ec;
  if (!found && !fs::exists(ToFsPath(result), ec) && ForceFolder(folder)) {
    result = JoinPath(folder, kDefaultIniName);
    toWrite = true;
  }
  if (toWrite && IniUserIsAdmin()) {
    try {
      TRegistry reg(kind.Root);
      if (reg.OpenKey(kTessalineKey, false)) {
        reg.WriteString(kind.ValueName, result);
      }
    } catch (const ERegistryError&) {
      // Not recorded: the name is decided again the same way next time.
    }
  }
  return result;
}

void ChangeIniFile(const TIniKind& kind, const std::string& NewName) {
  const std::string old = kind.Name;
  std::string name = TrimStr(NewName);
  if (name.empty()) {
    name = FindIniFile(kind);
  }
  if (LastDelimiterPos(name) == std::string::npos) {
    name = JoinPath(DataFolder(kind), name);
  }
  if (SameFileName(name, kind.Name)) {
    return;
  }
  const std::string folder = FolderOf(name);
  if (!ForceFolder(folder)) {
    WarningMessage(kind.Master ? "Could not create directory " + folder +
                                     "Master INI file name has not been changed"
                               : "Could not create directory " + folder +
                                     ": the user INI file name has not been changed");
    return;
  }
  const std::string userRefused = "User INI file name could not be changed to " + name +
                                  ": You need Administrator privileges to do this";
  if (!IniUserIsAdmin()) {
    ShowMessage(kind.Master ? "Master INI file name could not be changed to " + name +
                                  ": You need Administrator privileges to do this"
                            : "User INI file name could not be changed to " + name + "\n" +
                                  "You need Administrator privileges to do this");
    return;
  }
  try {
    TRegistry reg(kind.Root);
    if (!reg.OpenKey(kTessalineKey, true)) {
      throw ERegistryError("the key cannot be created");
    }
    reg.WriteString(kind.ValueName, name);
    kind.Name = name;
  } catch (const ERegistryError&) {
    ShowMessage(kind.Master ? "INI file name could not be changed to " + name + "\n" +
                                  ": You need Administrator privileges to do this"
                            : userRefused);
  }
  try {
    TRegistry reg(kind.Root);
    if (reg.OpenKey(kQRAKey, false)) {
      reg.WriteString(kind.ValueName, name);
      kind.Name = name;
    }
  } catch (const ERegistryError&) {
    ShowMessage(kind.Master ? "INI file name could not be changed to " + name +
                                  ": You need Administrator privileges to do this"
                            : userRefused);
  }
  // The new file takes over whatever of the old one it lacks.
  try {
    TQRAIniFile ini(kind.Name);
    ini.CopyIniValues(old);
    ini.Commit();
  } catch (const EIniFileError& e) {
    WarningMessage(e.what());
  }
}

} // namespace

std::string FindMasterIniFile() {
  return FindIniFile(MasterKind());
}

std::string FindUserIniFile() {
  return FindIniFile(UserKind());
}

void InitIniLocations() {
  MasterIniName = FindMasterIniFile();
  UserIniName = FindUserIniFile();
}

const std::string& MasterIniFileName() {
  return MasterIniName;
}

const std::string& UserIniFileName() {
  return UserIniName;
}

void ChangeMasterIniFile(const std::string& NewName) {
  ChangeIniFile(MasterKind(), NewName);
}

void ChangeUserIniFile(const std::string& NewName) {
  ChangeIniFile(UserKind(), NewName);
}

void SetIniAdminQuery(std::function<bool()> Query) {
  AdminQuery() = std::move(Query);
}
