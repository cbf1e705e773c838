// The rules of the small settings dialogs and the start-here prompts.
#include "foundation/UserPrompts.h"

#include "foundation/AppName.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "platform/AsciiCase.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

// Turns the answers of small dialogs into settings and main-window messages, and builds texts and
// reports from the values passed in. The prompt functions ask for the dialog service at each call
// and change nothing when it is null. Edits are made on local copies and are handed over after the
// service reports success. The extension and initials helpers return new strings, so they work
// without a dialog.
constexpr const char* ReservedInitials = "ZZZ";

// The order matters: slot i of CopyAllocations and StoreCopyAllocations is the setting at position
// i here, so swapping two ids would swap two stored texts.
constexpr std::array<int, 8> kCopyAllocIds = {cvCopyAlloc1, cvCopyAlloc2, cvCopyAlloc3,
                                              cvCopyAlloc4, cvCopyAlloc5, cvCopyAlloc6,
                                              cvCopyAlloc7, cvCopyAlloc8};

} // namespace

// The first pass works in place, so an "m" is already "M" when the "c" after it is looked at:
// "mcd" becomes "McD". A capital "C" is left alone, so "MCD" stays "MCD". The length is not
// limited here.
std::string FilterInitialsTyping(const std::string& Text) {
  std::string s = Text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool mc = s[i] == 'c' && i > 0 && s[i - 1] == 'M';
    if (s[i] >= 'a' && s[i] <= 'z' && !mc)
      s[i] = static_cast<char>(s[i] - 'a' + 'A');
  }
  // A "c" is kept only where it was kept above, right after an "M".
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if ((c >= 'A' && c <= 'Z') || c == '-' || c == '+' || (c == 'c' && i > 0 && s[i - 1] == 'M'))
      out += c;
  }
  return out;
}

std::string InitialsForDialog(const std::string& Initials) {
  std::string s = Initials;
  // The question marks go before the cut, so "?ABCD" gives "ABCD" and not "ABC".
  s.erase(std::remove(s.begin(), s.end(), '?'), s.end());
  return s.substr(0, std::min(s.size(), MaxInitialsLength));
}

int StatusForDialog(int Status) {
  // The remainder of a negative number is negative or zero in C++, so 3 is added before the second
  // modulo: -1 gives -1, then 2, then 2.
  return ((Status % 3) + 3) % 3;
}

void EditUserInitials(std::string& Initials, int& Status) {
  std::string initials = InitialsForDialog(Initials);
  int status = StatusForDialog(Status);
  TDialogService* service = DialogService();
  if (service == nullptr)
    return;
  // "ZZZ" is refused and never taken: the dialog is asked again, saying what is allowed, until
  // it gives other initials or is closed without them.
  for (;;) {
    // A false answer leaves the caller's initials and status untouched, also after a refused
    // round.
    if (!service->UserInitials(initials, status))
      return;
    if (initials != ReservedInitials)
      break;
    WarningMessage(InvalidInitialsText);
    // The next round starts with empty initials, while the status keeps what the last round left
    // in it.
    initials.clear();
  }
  Initials = initials;
  Status = status;
}

bool ShowStartHereDialog(const std::string& LastProject) {
  TDialogService* service = DialogService();
  if (service == nullptr)
    return false;
  bool dontShow = false;
  const int result = service->StartHere(LastProject, dontShow);
  // A result of 0 means that no prompt was offered, so the stored flag must not be touched.
  if (result == 0)
    return false;
  // A first message parameter of 1 sets a reload apart from a plain open. Closing, or a reload
  // without a last project, posts nothing, yet the box below is still stored.
  if (result == StartHereOpen)
    PostToMainWindow(WM_FILEOPEN, 0, 0);
  else if (result == StartHereNew)
    PostToMainWindow(WM_FILENEW, 0, 0);
  else if (result == StartHereReload && !LastProject.empty())
    PostToMainWindow(WM_FILEOPEN, 1, 0);
  SetSettingFlag(cvShowStartupDlg, !dontShow);
  return true;
}

void ShowAddItemsHint() {
  TDialogService* service = DialogService();
  bool dontShow = false;
  // Without a service, or when it returns false, the setting keeps its value.
  if (service != nullptr && service->AddItemsHint(dontShow))
    SetSettingFlag(cvShowNewPrjDlg, !dontShow);
}

void StoreUserDocuments(const std::vector<TUserDocument>& Rows) {
  std::size_t n = 0;
  // Titled rows beyond the capacity of the stored array are left out.
  for (const TUserDocument& row : Rows)
    if (!row.Title.empty() && n < ConfigShared.UserDocuments.size())
      ConfigShared.UserDocuments[n++] = row;
  // Counting goes on from the last filled slot, so entries of an earlier, longer list do not
  // survive.
  for (; n < ConfigShared.UserDocuments.size(); ++n)
    ConfigShared.UserDocuments[n] = {};
}

std::array<std::string, 8> CopyAllocations() {
  std::array<std::string, 8> texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    texts[i] = SettingText(kCopyAllocIds[i]);
  return texts;
}

void StoreCopyAllocations(const std::array<std::string, 8>& Texts) {
  for (std::size_t i = 0; i < Texts.size(); ++i)
    SetSettingText(kCopyAllocIds[i], Texts[i]);
}

std::string RegisterExtensionsHint(const std::string& Exts) {
  if (Exts.find(';') == std::string::npos)
    return "Associate " + Exts + " extension with Korvantis 7";
  std::string list;
  // Spaces are dropped because each ";" brings its own: "kvw; kv7;prj" becomes "kvw, kv7, prj".
  for (const char c : Exts) {
    if (c == ' ')
      continue;
    list += c == ';' ? std::string(", ") : std::string(1, c);
  }
  // A ";" was found above, so the list holds at least one comma and the search cannot fail.
  // Replacing the last one gives "kvw, kv7 and prj".
  const std::size_t last = list.rfind(',');
  list.replace(last, 1, " and");
  return "Associate " + list + " extensions with Korvantis 7";
}

std::string BackupExtensions(const std::string& Exts) {
  std::string s = Exts;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i == 0 || s[i - 1] == ';')
      if (s[i] != ';')
        s[i] = '~';
  return s;
}

TDocumentOpen ClassifyUserDocument(const std::string& File) {
  namespace fs = std::filesystem;
  const std::string lower = LowerAscii(File.substr(0, 8));
  if (lower.starts_with("http://") || lower.starts_with("https://"))
    return TDocumentOpen::Web;
  const std::size_t colon = File.find(':');
  const std::size_t slash = File.find('/');
  // A colon before the first slash marks an address scheme, as in "mailto:x". In "notes/a:b.txt"
  // the slash comes first, so the text goes on as a path.
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash))
    return TDocumentOpen::Refused;
  std::error_code ec;
  const fs::path p = ToFsPath(File);
  // The overloads with an error code do not throw on a file system error; a failed lookup counts
  // as missing.
  if (File.empty() || !fs::exists(p, ec))
    return TDocumentOpen::Missing;
  // Folders are settled before the permission test, because they normally carry execute bits and
  // would end up as programs.
  if (fs::is_directory(p, ec))
    return TDocumentOpen::Local;
  if (p.extension() == ".desktop" || !fs::is_regular_file(p, ec))
    return TDocumentOpen::Program;
  const auto perms = fs::status(p, ec).permissions();
  // One execute bit is enough, whether it is the owner's, the group's or that of others.
  if ((perms & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
      fs::perms::none)
    return TDocumentOpen::Program;
  return TDocumentOpen::Local;
}

std::vector<std::string> IniFileReportLines(const std::string& File, const std::string& Version,
                                            const std::string& Stamp) {
  const TQRAIniFile ini(File);
  std::vector<std::string> lines = {"Korvantis 7 release " + Version, "",
                                    " Extract from file " + File + "  " + Stamp, ""};
  for (const char* section : {IniSectionShared, AppIniSection}) {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back("");
    std::vector<std::string> values = ini.ReadSectionValues(section);
    std::sort(values.begin(), values.end());
    lines.insert(lines.end(), values.begin(), values.end());
    lines.push_back("");
  }
  // Each section ends with a blank line; the one after the last section is taken off.
  lines.pop_back();
  return lines;
}

std::vector<std::string> DataFileReportLines(const std::string& File, const std::string& Caption,
                                             const std::string& Version,
                                             const std::string& BuildDate) {
  // A data file of the program: a text of some hundreds of kilobytes.
  std::string bytes;
  std::string why;
  // The reason given by the reader becomes part of the exception text, so no partial report is
  // returned.
  if (!ReadRegularFileBytes(ToFsPath(File), 32u << 20, bytes, why))
    throw std::runtime_error("Cannot open file " + File + ": " + why);
  std::istringstream in(bytes);
  std::vector<std::string> lines = {"Korvantis 7 release " + Version + " Build date: " + BuildDate,
                                    "", Caption, ""};
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at the line feed and leaves the carriage return of a CRLF file at the end of
    // the line.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
