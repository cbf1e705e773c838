// Whole-file replacement through a temporary file and a rename.
#include "platform/SafeFile.h"

#include "platform/RegularFile.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::function<int(TSaveStep)> FaultHook;

int Injected(TSaveStep step) {
  return FaultHook ? FaultHook(step) : 0;
}

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// What marks a temporary file of a save, between the hidden file's name and the six letters that
// mkstemp fills in: ".p.kvw.~kvsave-Ab12Cd". A user's own file beside the project (".p.kvw.notes1")
// never has it, so the clean-up after a killed save never takes one for its own.
constexpr std::string_view TempMark = ".~kvsave-";

// The hidden name of a temporary file beside `file`, before mkstemp fills in its last six letters.
std::string TempPattern(const fs::path& file) {
  return (FolderOf(file) / ("." + file.filename().string() + std::string(TempMark) + "XXXXXX"))
      .string();
}

// A new empty file beside `file`, opened for writing and locked for as long as it stays open, so
// that a later clean-up knows it belongs to a save still running; -1 with errno set on failure.
int MakeTemp(const fs::path& file, std::string& name) {
  name = TempPattern(file);
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0)
    ::flock(fd, LOCK_EX | LOCK_NB); // a file just made: nobody else can hold it
  return fd;
}

int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Copies `from` into the open descriptor `fd` and flushes it.
int CopyInto(const fs::path& from, int fd) {
  const int in = OpenRegularFile(from);
  if (in < 0)
    return errno;
  char buffer[1 << 16];
  int error = 0;
  while (true) {
    const auto n = ::read(in, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      error = errno;
      break;
    }
    if (n == 0)
      break;
    error = WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(n)));
    if (error != 0)
      break;
  }
  ::close(in);
  if (error == 0 && ::fsync(fd) != 0)
    error = errno;
  return error;
}

// The old target under a temporary name beside `backup`: a hard link, else a flushed copy. The
// answer's descriptor holds the copy locked until the caller closes it (-1 on failure).
int KeepOldTarget(const fs::path& target, const fs::path& backup, std::string& name, int& held) {
  held = -1;
  const int fd = MakeTemp(backup, name);
  if (fd < 0)
    return errno;
  ::close(fd);
  ::unlink(name.c_str());
  if (::link(target.c_str(), name.c_str()) == 0) {
    held = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (held >= 0)
      ::flock(held, LOCK_EX | LOCK_NB); // never waits: a lock another program holds will do

    return 0;
  }
  const int copy = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (copy < 0)
    return errno;
  ::flock(copy, LOCK_EX | LOCK_NB);
  const int error = CopyInto(target, copy);
  if (error != 0) {
    ::unlink(name.c_str());
    ::close(copy);
    return error;
  }
  held = copy;
  return 0;
}

std::string RefusalText(const fs::path& file, TFileKind kind) {
  return file.string() + " is " + NotRegularFileText(kind);
}

void SyncFolder(const fs::path& file) {
  const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

void SetReplaceFaultHook(std::function<int(TSaveStep)> hook) {
  FaultHook = std::move(hook);
}

TReplaceResult ReplaceFileKeepingBackup(const fs::path& named, std::string_view bytes,
                                        const fs::path& backup, unsigned newFileMode) {
  TReplaceResult result;
  auto failed = [&result](TSaveStep step, int error) {
    result.Error = error;
    result.FailedAt = step;
    return result;
  };
  // A link is kept: the file it names is the one replaced.
  const fs::path target = ResolvedWriteTarget(named);
  // A pipe or a device in the target's or the backup's place is never replaced by a file, nor
  // moved to the backup's name.
  for (const fs::path* file : {&named, &backup}) {
    if (file->empty())
      continue;
    const TFileKind kind = FileKindAt(*file);
    // A folder under the backup's name is never written into: the rename over it fails, and the
    // old contents stay in their copy (OldKeptAs).
    if (kind != TFileKind::FileOrNothing && !(file == &backup && kind == TFileKind::Folder)) {
      result.Refused = RefusalText(*file, kind);
      return failed(TSaveStep::CreateTemp, kind == TFileKind::Folder ? EISDIR : EINVAL);
    }
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;

  // The temporary file stays open, and so locked, until it has taken the target's place: a
  // clean-up by another start of the program never takes it for one left by a killed save.
  std::string temp;
  int error = Injected(TSaveStep::CreateTemp);
  const int fd = error != 0 ? -1 : MakeTemp(target, temp);
  if (fd < 0)
    return failed(TSaveStep::CreateTemp, error != 0 ? error : errno);
  int held = -1; // the old target's copy beside the backup, locked likewise
  auto release = [&held] {
    if (held >= 0)
      ::close(held);
    held = -1;
  };
  auto dropTemp = [&](TSaveStep step, int e) {
    ::unlink(temp.c_str());
    ::close(fd);
    return failed(step, e);
  };
  error = Injected(TSaveStep::WriteTemp);
  if (error == 0)
    error = WriteAll(fd, bytes);
  if (error != 0)
    return dropTemp(TSaveStep::WriteTemp, error);
  const mode_t mode = exists ? (old.st_mode & 07777) : static_cast<mode_t>(newFileMode);
  error = Injected(TSaveStep::FlushTemp);
  if (error == 0 && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0))
    error = errno;
  if (error != 0)
    return dropTemp(TSaveStep::FlushTemp, error);

  std::string kept;
  if (exists && !backup.empty()) {
    error = Injected(TSaveStep::KeepBackup);
    if (error == 0)
      error = KeepOldTarget(target, backup, kept, held);
    if (error != 0)
      return dropTemp(TSaveStep::KeepBackup, error);
  }
  error = Injected(TSaveStep::ReplaceTarget);
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    if (!kept.empty())
      ::unlink(kept.c_str());
    release();
    return dropTemp(TSaveStep::ReplaceTarget, error);
  }
  ::close(fd); // flushed already: nothing is left for closing to report
  result.TargetReplaced = true;
  if (!kept.empty()) {
    error = Injected(TSaveStep::ReplaceBackup);
    if (error == 0 && ::rename(kept.c_str(), backup.c_str()) != 0)
      error = errno;
    release();
    if (error != 0) {
      // The copy is the only one left of the previous version: it stays.
      result.OldKeptAs = kept;
      SyncFolder(target);
      return failed(TSaveStep::ReplaceBackup, error);
    }
  }
  SyncFolder(target);
  return result;
}

int ReplaceFileBytes(const fs::path& target, std::string_view bytes, unsigned newFileMode) {
  return ReplaceFileKeepingBackup(target, bytes, {}, newFileMode).Error;
}

fs::path ResolvedWriteTarget(const fs::path& file) {
  fs::path at = file;
  // A chain longer than the system follows is left as it is: the rename then fails as any other.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec)))
      return at;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec)
      return at;
    at = to.is_absolute() ? to : (FolderOf(at) / to).lexically_normal();
  }
  return at;
}

namespace {

// Whether `name` is a temporary file made from `pattern` (its hidden name and six letters).
bool MadeFrom(const std::string& name, const std::string& pattern) {
  const std::size_t stem = pattern.size() - 6;
  if (name.size() != pattern.size() || name.compare(0, stem, pattern, 0, stem) != 0)
    return false;
  for (std::size_t k = stem; k < name.size(); ++k)
    if (!std::isalnum(static_cast<unsigned char>(name[k])))
      return false;
  return true;
}

// Whether the open file's bytes are the start of (or all of) the file `other`; `whole` tells
// which.
bool IsStartOf(int fd, const fs::path& other, bool& whole) {
  whole = false;
  const int in = OpenRegularFile(other);
  if (in < 0)
    return false;
  ::lseek(fd, 0, SEEK_SET);
  char a[1 << 15];
  char b[1 << 15];
  bool same = true;
  while (same) {
    const auto n = ::read(fd, a, sizeof a);
    if (n < 0) {
      same = false;
      break;
    }
    if (n == 0) {
      whole = ::read(in, b, 1) == 0;
      break;
    }
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(n)) {
      const auto m = ::read(in, b + got, static_cast<std::size_t>(n) - got);
      if (m <= 0)
        break;
      got += static_cast<std::size_t>(m);
    }
    same = got == static_cast<std::size_t>(n) && std::memcmp(a, b, got) == 0;
  }
  ::close(in);
  return same;
}

bool SameFile(const struct stat& st, const fs::path& other) {
  struct stat o {};
  return ::stat(other.c_str(), &o) == 0 && o.st_dev == st.st_dev && o.st_ino == st.st_ino;
}

} // namespace

int RemoveStaleTempFiles(const fs::path& named, const fs::path& backup) {
  const fs::path target = ResolvedWriteTarget(named);
  const std::string ofTarget = fs::path(TempPattern(target)).filename().string();
  const std::string ofBackup =
      backup.empty() ? std::string() : fs::path(TempPattern(backup)).filename().string();
  std::vector<fs::path> folders{FolderOf(target)};
  if (!backup.empty() && FolderOf(backup) != folders.front())
    folders.push_back(FolderOf(backup));
  int removed = 0;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const std::string name = it->path().filename().string();
      const bool newBytes = folder == FolderOf(target) && MadeFrom(name, ofTarget);
      const bool oldBytes =
          !ofBackup.empty() && folder == FolderOf(backup) && MadeFrom(name, ofBackup);
      if (!newBytes && !oldBytes)
        continue;
      const fs::path file = it->path();
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
      if (fd < 0)
        continue;
      struct stat st {};
      // Ours only: a regular file of this user that no running save holds. A file of new bytes is
      // made under its one name and renamed away: one with another name too is not a left-over.
      const bool left = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                        (!newBytes || st.st_nlink == 1) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      bool stale = left && newBytes;
      if (left && !newBytes) {
        // The old version's copy goes only when it is the target, the backup, or the start of a
        // copy of the target that was never finished. Otherwise it is the version saved before
        // the target, which a save killed before it took the backup's name: without a backup it
        // takes that name now, as the save would have done.
        bool whole = false;
        stale = SameFile(st, target) || SameFile(st, backup) || IsStartOf(fd, target, whole) ||
                (IsStartOf(fd, backup, whole) && whole);
        // Such a copy is only ever left once the target holds a newer version: it is the
        // version saved last before that, newer than any backup, so it takes the backup's name
        // (over an older backup, as the save would have done). Anything but a file under that
        // name is left alone, and the copy with it.
        struct stat b {};
        const bool backupFree =
            ::lstat(backup.c_str(), &b) != 0 ? errno == ENOENT : S_ISREG(b.st_mode) != 0;
        if (!stale && backupFree && ::rename(file.c_str(), backup.c_str()) == 0)
          ++removed;
      }
      if (stale && ::unlink(file.c_str()) == 0)
        ++removed;
      ::close(fd);
    }
  }
  return removed;
}

int FileModeOf(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void RestoreFileMode(const fs::path& file, int mode) {
  if (mode >= 0 && FileModeOf(file) != mode)
    ::chmod(file.c_str(), static_cast<mode_t>(mode));
}

TKeptFileMode::TKeptFileMode(fs::path file, fs::path backup)
    : FFile(std::move(file)), FBackup(std::move(backup)), FMode(FileModeOf(FFile)) {}

TKeptFileMode::~TKeptFileMode() {
  RestoreFileMode(FFile, FMode);
  // Only a file that took the old contents gets their mode: a folder in the backup's place (the
  // old contents then stay in their copy) keeps its own, search bits and all.
  std::error_code ec;
  if (FReplaced && !FBackup.empty() && fs::is_regular_file(fs::symlink_status(FBackup, ec)))
    RestoreFileMode(FBackup, FMode);
}

std::string SystemErrorText(int error) {
  return std::strerror(error);
}

std::string WriteErrorText(const fs::path& file, int error) {
  if (error == EINVAL || error == EISDIR) {
    if (const TFileKind kind = FileKindAt(file); kind != TFileKind::FileOrNothing)
      return RefusalText(file, kind);
  }
  return SystemErrorText(error);
}

std::string WriteErrorText(const fs::path& file, const TReplaceResult& result) {
  return !result.Refused.empty() ? result.Refused : WriteErrorText(file, result.Error);
}
