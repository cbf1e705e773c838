// File-name texts, folders, safe overwriting and plain file operations.
#include "foundation/FileFunc.h"

#include "foundation/Codepage.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/Shortcut.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each text here is one folder, found on first use and kept for the run. An empty text means not
// found yet, so a lookup that fails with "" is tried again on the next call, while a fallback to
// the program folder is remembered until ClearFolderCache.
struct FolderCache {
  std::string Program, CommonAppData, FamilyData, UserData, Documents, Headings, DriveLetters;
};

// A static inside the function exists from the first call on, so a folder may be asked for even
// while other statics are still being built.
FolderCache& Cache() {
  static FolderCache cache;
  return cache;
}

// An error while looking, such as a folder that may not be searched, counts as not existing. Links
// are followed, so a link whose target is gone does not exist either.
bool Exists(std::string_view name) {
  std::error_code ignored;
  return !name.empty() && fs::exists(ToFsPath(name), ignored);
}

bool IsFolder(const std::string& name) {
  std::error_code ignored;
  return !name.empty() && fs::is_directory(ToFsPath(name), ignored);
}

// Creates missing parents too. The outcome is judged by looking at the folder afterwards, because
// create_directories also returns false when the folder was already there, which is a success
// here.
bool MakeFolder(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  std::error_code error;
  fs::create_directories(ToFsPath(name), error);
  return !error && IsFolder(name);
}

// Computes a cached folder when its cache is empty.
const std::string& Cached(std::string& slot, const std::function<std::string()>& compute) {
  if (slot.empty()) {
    slot = compute();
  }
  return slot;
}

// Only the owner's write bit decides, whoever runs the program. A file whose status cannot be read
// is not called read-only.
bool IsReadOnly(const fs::path& path) {
  std::error_code error;
  const auto perms = fs::status(path, error).permissions();
  return !error && (perms & fs::perms::owner_write) == fs::perms::none;
}

bool MakeWritable(const fs::path& path) {
  std::error_code error;
  // The add option keeps the other permission bits; without it the file would be left with the
  // owner's write bit alone.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
  return !error;
}

std::string ReadOnlyQuestion(const std::string& name) {
  return "File " + name + " exists\nand is marked as read-only\n OVERWRITE?";
}

// Whether another process or open file holds a lock on the file, or it cannot be opened at all.
// Linux has no exclusive-sharing open, so the locks other programs take stand in for it. The open
// does not wait: a pipe of that name must not stop the program.
bool OpenedExclusively(const fs::path& path, bool forWriting) {
  const int fd =
      open(path.c_str(), (forWriting ? O_WRONLY : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  // What was opened is what the name held at that moment: anything but a regular file (one put
  // there since it was looked at) is no file to overwrite, whoever uses it.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  // flock locks and fcntl record locks do not see each other on Linux, so both are tried. LOCK_NB
  // makes a held lock an immediate failure instead of a wait.
  bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (free) {
    flock(fd, LOCK_UN);
    struct flock probe {};
    // Asking about a write lock finds readers' locks as well as writers'. The length stays 0,
    // which means up to the end of the file, however far it grows.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // F_GETLK takes no lock: it overwrites the probe with a lock that stands in the way, or sets
    // its type to F_UNLCK when there is none.
    free = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
  }
  close(fd);
  return free;
}

// Both name and mask go through this before they are compared. Adding 0x20 turns É (0xC9) into é
// (0xE9); 0xD7 is left out of that range because it is the multiplication sign, not a letter.
std::u32string Folded(std::string_view text) {
  std::u32string out = Utf8ToCodePoints(text);
  for (char32_t& c : out) {
    // Windows file names fold the accented capitals of Latin-1 too.
    c = (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : LowerChar(c);
  }
  return out;
}

// Matches the name from position n against the mask from position m; both must already be folded.
// "?" takes exactly one character and "*" any number, including none.
bool MatchFrom(const std::u32string& name, std::size_t n, const std::u32string& mask,
               std::size_t m) {
  while (m < mask.size()) {
    if (mask[m] == U'*') {
      // A run of stars means the same as one, and skipping it whole avoids a needless level of
      // recursion for each further star.
      while (m < mask.size() && mask[m] == U'*') {
        ++m;
      }
      if (m == mask.size()) {
        return true;
      }
      // Tries each length the star could take, the empty one first. For "ab.txt" and "*.txt" the
      // rest ".txt" fails at k = 0 and 1 and matches at 2. k may equal the name's size, so that a
      // rest that needs no characters can still match.
      for (std::size_t k = n; k <= name.size(); ++k) {
        if (MatchFrom(name, k, mask, m)) {
          return true;
        }
      }
      return false;
    }
    if (n >= name.size() || (mask[m] != U'?' && mask[m] != name[n])) {
      return false;
    }
    ++n;
    ++m;
  }
  // The mask is used up, so the name must be too: "plan.txt" does not match "plan".
  return n == name.size();
}

std::function<bool(const std::string&)>& RecycleBinHandler() {
  static std::function<bool(const std::string&)> handler;
  return handler;
}

// "name (2).ext", "name (3).ext", ... the first that does not exist.
fs::path FreeName(const fs::path& target) {
  const fs::path folder = target.parent_path();
  const std::string stem = target.stem().string();
  const std::string ext = target.extension().string();
  // Counting starts at 2 because the file already there counts as the first: "plan.txt" gives
  // "plan (2).txt", and "plan (3).txt" when that is taken as well.
  for (int n = 2;; ++n) {
    fs::path candidate = folder / (stem + " (" + std::to_string(n) + ")" + ext);
    std::error_code ignored;
    if (!fs::exists(candidate, ignored)) {
      return candidate;
    }
  }
}

} // namespace

// The result refers to the cached text itself, which ClearFolderCache empties; take a copy to keep
// it beyond that. The other folder functions use this folder as their fallback.
const std::string& ProgramFolder() {
  return Cached(Cache().Program,
                [] { return FromFsPath(ToFsPath(ProgramFilePath()).parent_path()); });
}

std::string CommonAppDataFolder() {
  return Cached(Cache().CommonAppData, [] {
    const std::string folder = SpecialFolderPath(sfCommonAppData);
    return MakeFolder(folder) ? folder : ProgramFolder();
  });
}

// A folder of the first name is used where it already exists but is never created here; only the
// second name is created.
std::string FamilyDataFolder() {
  return Cached(Cache().FamilyData, [] {
    const std::string common = CommonAppDataFolder();
    const std::string qra = JoinPath(common, "QRA");
    if (IsFolder(qra)) {
      return qra;
    }
    const std::string own = JoinPath(common, "Tessaline");
    return MakeFolder(own) ? own : ProgramFolder();
  });
}

// The local data folder is preferred and the general one is asked for only when that is empty.
// With neither, the program folder serves; when a base exists but no folder can be made in it, the
// result is "" and callers must expect that.
std::string UserDataFolder() {
  return Cached(Cache().UserData, [] {
    std::string base = IsWinNT() ? SpecialFolderPath(sfLocalAppData) : std::string();
    if (base.empty()) {
      base = SpecialFolderPath(sfAppData);
    }
    if (base.empty()) {
      return ProgramFolder();
    }
    const std::string qra = JoinPath(base, "QRA");
    if (IsFolder(qra)) {
      return qra;
    }
    const std::string own = JoinPath(base, "Tessaline");
    return MakeFolder(own) ? own : std::string();
  });
}

// Two choices are made in turn, each preferring a folder that already exists: first the family
// folder, then the older program folder within it. An empty documents path leaves the folder
// empty, which MakeFolder refuses, so the program folder is returned.
std::string DocumentsFolder() {
  return Cached(Cache().Documents, [] {
    const std::string documents = SpecialFolderPath(sfPersonal);
    std::string folder;
    if (!documents.empty()) {
      const std::string qra = JoinPath(documents, "QRA");
      const std::string family = IsFolder(qra) ? qra : JoinPath(documents, "Tessaline");
      const std::string older = JoinPath(family, "Korvantis 4");
      folder = IsFolder(older) ? older : JoinPath(family, "Korvantis");
    }
    return MakeFolder(folder) ? folder : ProgramFolder();
  });
}

// Unlike most folders here it has no fallback: "" tells the caller that there is no such folder
// and none could be made.
std::string HeadingsFolder() {
  return Cached(Cache().Headings, [] {
    const std::string folder = JoinPath(FamilyDataFolder(), "Headings");
    return MakeFolder(folder) ? folder : std::string();
  });
}

// The list holds no letter, so DriveAvailable finds no path with a drive letter available.
std::string FixedDriveLetters() {
  return Cached(Cache().DriveLetters, [] { return std::string("\\"); });
}

// The next call of each folder function looks again, and creates its folder again if it has gone
// meanwhile.
void ClearFolderCache() {
  Cache() = FolderCache{};
}

// An empty text stays empty, since a delimiter alone would turn "no folder" into the root.
std::string AddTrailingBackslash(std::string_view S) {
  std::string out(S);
  if (!out.empty() && !IsPathDelimiter(out.back())) {
    out += PathDelimiterFor(S);
  }
  return out;
}

std::string AddMissingExt(std::string_view Name, std::string_view Ext) {
  const auto slash = LastDelimiterPos(Name);
  const auto dot = Name.rfind('.');
  // The dot must stand after the last delimiter: in "v1.2/plan" it belongs to the folder, so the
  // extension is still added. A name ending in a dot counts as having one.
  const bool hasExt =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  if (Name.empty() || hasExt) {
    return std::string(Name);
  }
  // Ext is given without its dot.
  return std::string(Name) + "." + std::string(Ext);
}

std::string BareFileName(std::string_view Name) {
  const auto slash = LastDelimiterPos(Name);
  const std::string_view name = slash == std::string_view::npos ? Name : Name.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A dot in first place starts a hidden file's name, not an extension: ".profile" stays whole,
  // while "plan.old.txt" loses only ".txt".
  if (dot == std::string_view::npos || dot == 0) {
    return std::string(name);
  }
  return std::string(name.substr(0, dot));
}

// 0 stands for no date: an empty name or a file whose time cannot be read.
TDateTime FileDateTime(std::string_view Name) {
  std::error_code error;
  const auto written = fs::last_write_time(ToFsPath(Name), error);
  if (Name.empty() || error) {
    return 0;
  }
  return LocalDateTime(std::chrono::file_clock::to_sys(written));
}

// A failure is shown to the user here, not reported to the caller. Use ReadRegularFile to get the
// reason back without a dialog.
std::string ReadFileHead(std::string_view Name, std::size_t N) {
  std::string head;
  std::string why;
  if (!ReadRegularFileHead(ToFsPath(Name), N, head, why)) {
    ShowTaskWarning("EFileError", "Cannot read file \"" + std::string(Name) + "\": " + why);
  }
  return head;
}

bool ReadRegularFile(std::string_view Name, std::uintmax_t MaxBytes, std::string& Bytes,
                     std::string& Why) {
  return ReadRegularFileBytes(ToFsPath(Name), MaxBytes, Bytes, Why);
}

// "*.*" is answered before the matcher sees it, because there the dot would have to be present and
// a name such as "README" would be missed.
bool MatchesFileMask(std::string_view Name, std::string_view Mask) {
  if (Mask == "*.*" || Mask == "*") {
    return true;
  }
  return MatchFrom(Folded(Name), 0, Folded(Mask), 0);
}

// Subfolders whose names match are listed as well. A folder that cannot be read gives an empty
// list without a message, and an error part of the way through keeps the names found so far.
void ListFiles(std::string_view Folder, std::string_view Mask, std::vector<std::string>& List,
               bool WithFolder) {
  List.clear();
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator it(ToFsPath(Folder), error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (MatchesFileMask(name, Mask)) {
      names.push_back(name);
    }
  }
  // The system returns entries in no fixed order. The sort compares bytes, so capitals come before
  // small letters.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    List.push_back(WithFolder ? JoinPath(Folder, name) : name);
  }
}

// A network path counts as available without being tried. A path without a drive letter is
// available unless it lies on removable media.
bool DriveAvailable(std::string_view Path) {
  if (Path.empty()) {
    return false;
  }
  if (IsNetworkPath(Path)) {
    return true;
  }
  if (HasDriveLetter(Path)) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(Path[0])));
    return FixedDriveLetters().find(letter) != std::string::npos;
  }
  return !IsRemovableDrive(Path);
}

bool IsRemovableDrive(std::string_view Path) {
  if (Path.empty() || IsNetworkPath(Path) || HasDriveLetter(Path)) {
    return false;
  }
  return PathOnRemovableMedia(Path);
}

// True for root and for members of one of the usual administrator groups; it tells what the user
// may be able to do, not that the program runs with those rights.
bool IsUserAdmin() {
  if (geteuid() == 0) {
    return true;
  }
  // A size of 0 only asks how many groups there are; the second call fills the list.
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  if (count <= 0 || getgroups(count, groups.data()) < 0) {
    return false;
  }
  for (const char* name : {"sudo", "wheel", "admin"}) {
    // A group this system does not have gives null and is passed over.
    if (const group* entry = getgrnam(name); entry != nullptr) {
      if (std::find(groups.begin(), groups.end(), entry->gr_gid) != groups.end()) {
        return true;
      }
    }
  }
  return false;
}

// The constant makes UserDataFolder begin with the local data folder.
bool IsWinNT() {
  return true;
}

// "plan.txt" becomes "plan.~xt", and both "plan" and "plan." become "plan.~".
std::string BackupFileName(std::string_view Path) {
  std::string backup(Path);
  const auto slash = LastDelimiterPos(Path);
  const auto dot = Path.rfind('.');
  const bool hasDot =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  if (!hasDot) {
    backup += ".~";
  } else if (dot + 1 == Path.size()) {
    backup += "~";
  } else {
    backup[dot + 1] = '~';
  }
  // A name that already has the backup's form would be its own backup, so "plan.~xt" becomes
  // "plan.~xt~".
  if (backup == Path) {
    backup += "~";
  }
  return backup;
}

// True means the writing may go on: there is no file, it is not read-only, or the user agreed and
// it was made writable. The permission is touched only after a yes.
bool ConfirmOverwriteReadOnly(std::string_view Name) {
  const fs::path file = ToFsPath(Name);
  if (!Exists(Name) || !IsReadOnly(file)) {
    return true;
  }
  return WarningMessage(ReadOnlyQuestion(ExpandFileName(Name)), mbYesNo) == mrYes &&
         MakeWritable(file);
}

// On success the file has been renamed, so nothing stands under Name any more and the caller
// writes a new file. A no to the read-only question returns false without a further message; the
// failures below are thrown so that one warning reports them all.
bool BackupBeforeOverwrite(std::string_view Name) {
  if (!Exists(Name)) {
    return true;
  }
  const std::string path = ExpandFileName(Name);
  try {
    const fs::path file = ToFsPath(path);
    if (!ConfirmOverwriteReadOnly(path)) {
      return false;
    }
    const std::string backup = BackupFileName(path);
    // The rename would silently replace an old backup; deleting it first lets the recycle bin
    // handler have it.
    if (Exists(backup) && !DeleteToRecycleBin(backup)) {
      throw std::runtime_error("cannot delete the old backup " + backup);
    }
    std::error_code error;
    fs::rename(file, ToFsPath(backup), error);
    if (error) {
      throw std::runtime_error("cannot rename it to " + backup + ": " + error.message());
    }
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Delete file error",
                    std::string("An attempt to back up the file below failed: ") + e.what(), path);
    return false;
  }
}

bool CheckFileNotInUse(std::string_view Name, bool AskReplace) {
  if (!Exists(Name)) {
    return true;
  }
  const std::string name(Name);
  const fs::path file = ToFsPath(Name);
  // A pipe, a socket, a device or a folder under the name is told as what it is, before anything
  // opens it: opening a pipe with no reader for writing fails as if it were in use, and one opened
  // for reading may wait for a writer.
  if (const TFileKind kind = FileKindAt(file); kind != TFileKind::FileOrNothing) {
    ShowTaskWarning("File not written over",
                    "The file " + TrimStr(name) + " is " + NotRegularFileText(kind) +
                        ": it was not written over",
                    kind == TFileKind::Folder ? "A folder of that name is in the way. Please try a "
                                                "different name"
                                              : "Please try a different name");
    return false;
  }
  // A read-only file cannot be opened for writing whatever uses it: test it for readers' locks
  // only, so that it gets the read-only question rather than the in-use warning.
  const bool readOnly = IsReadOnly(file);
  if (!OpenedExclusively(file, !readOnly)) {
    ShowTaskWarning("File access denied",
                    "This file is currently being used by another application/user",
                    "File: " + TrimStr(name));
    return false;
  }
  // The yes to this question also stands for the replace question, so a read-only file is asked
  // about once, even with AskReplace.
  if (readOnly) {
    if (WarningMessage(ReadOnlyQuestion(TrimStr(name)), mbYesNo) != mrYes) {
      return false;
    }
    return MakeWritable(file);
  }
  if (!AskReplace) {
    return true;
  }
  return ShowTaskQuestion("Replace existing file?",
                          "You are about to overwrite an existing file. CONTINUE?",
                          "File:\u00A0" + name, 0, "", 0, tcbYes | tcbNo) == mrYes;
}

// A file that is not there counts as deleted. The handler, where set, has the final word; without
// one the removal is permanent, and a folder that is not empty is refused.
bool DeleteToRecycleBin(std::string_view Name) {
  if (!Exists(Name)) {
    return true;
  }
  const std::string full = ExpandFileName(Name);
  if (const auto& handler = RecycleBinHandler(); handler) {
    return handler(full);
  }
  std::error_code error;
  fs::remove(ToFsPath(full), error);
  return !error;
}

// An empty function brings back the direct removal.
void SetRecycleBinHandler(std::function<bool(const std::string& FullName)> Handler) {
  RecycleBinHandler() = std::move(Handler);
}

bool ShellFileCopy(std::string_view Source, std::string_view Target,
                   [[maybe_unused]] std::string_view ProgressTitle) {
  if (Source.empty() || Target.empty() || !Exists(Source)) {
    return false;
  }
  // Copying a file onto itself leaves nothing to do, and fs::copy would report it as an error.
  if (SameFileName(Source, Target)) {
    return true;
  }
  const fs::path from = ToFsPath(Source);
  const fs::path to = ToFsPath(Target);
  // The copy never replaces a file without the question the shell would ask.
  if (Exists(Target) && !fs::is_directory(to) && !CheckFileNotInUse(Target)) {
    return false;
  }
  std::error_code error;
  if (to.has_parent_path()) {
    fs::create_directories(to.parent_path(), error);
  }
  // Overwriting is allowed because a single target file has been cleared above. A source file
  // copied to an existing folder goes into it under its own name; a source folder is copied with
  // its subfolders.
  fs::copy(from, to, fs::copy_options::overwrite_existing | fs::copy_options::recursive, error);
  if (error) {
    ShowTaskWarning("ShellFileCopy error",
                    "Error copying " + std::string(Source) + " to " + std::string(Target),
                    "Error " + std::to_string(error.value()));
    return false;
  }
  return true;
}

// Never replaces anything at the target: moving to "plan.txt" where that exists ends at "plan
// (2).txt", and the caller is not told the new name.
bool ShellFileMove(std::string_view Source, std::string_view Target) {
  if (SameFileName(Source, Target)) {
    return true;
  }
  const fs::path from = ToFsPath(Source);
  fs::path to = ToFsPath(Target);
  std::error_code error;
  if (to.has_parent_path()) {
    fs::create_directories(to.parent_path(), error);
  }
  // This must come before the rename, which would replace an existing file without asking.
  if (fs::exists(to, error)) {
    to = FreeName(to);
  }
  fs::rename(from, to, error);
  // A rename cannot cross file systems, so there the move becomes a copy followed by a removal.
  if (error == std::errc::cross_device_link) {
    error.clear();
    fs::copy(from, to, fs::copy_options::recursive, error);
    // The source goes only once the whole copy has succeeded; a failed copy leaves it in place.
    if (!error) {
      fs::remove_all(from, error);
    }
  }
  if (error) {
    ShowTaskWarning("ShellFileMove error",
                    "Error moving " + std::string(Source) + " to " + std::string(Target),
                    "Error " + std::to_string(error.value()));
    return false;
  }
  return true;
}

// True only when a copy was made. False covers both nothing to do and a failed copy, which
// ShellFileCopy reports itself where the copying went wrong. An existing target is left as it is.
bool CopyFileIfMissing(std::string_view Caption, std::string_view Source, std::string_view Target) {
  if (SameFileName(Source, Target) || !Exists(Source) || Exists(Target)) {
    return false;
  }
  return ShellFileCopy(Source, Target, "Copying " + std::string(Caption));
}
