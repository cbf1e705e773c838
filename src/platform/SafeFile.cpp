// Whole-file replacement through a temporary file and a rename.
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::function<int(TSaveStep)> FaultHook;

int Injected(TSaveStep step) {
  return FaultHook ? FaultHook(step) : 0;
}

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

// A new empty file beside `file`, opened for writing; -1 with errno set on failure.
int MakeTemp(const fs::path& file, std::string& name) {
  name = (FolderOf(file) / ("." + file.filename().string() + ".XXXXXX")).string();
  return ::mkstemp(name.data());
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
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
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

// The old target under a temporary name beside `backup`: a hard link, else a flushed copy.
int KeepOldTarget(const fs::path& target, const fs::path& backup, std::string& name) {
  const int fd = MakeTemp(backup, name);
  if (fd < 0)
    return errno;
  ::close(fd);
  ::unlink(name.c_str());
  if (::link(target.c_str(), name.c_str()) == 0)
    return 0;
  const int copy = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (copy < 0)
    return errno;
  int error = CopyInto(target, copy);
  if (::close(copy) != 0 && error == 0)
    error = errno;
  if (error != 0)
    ::unlink(name.c_str());
  return error;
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

TReplaceResult ReplaceFileKeepingBackup(const fs::path& target, std::string_view bytes,
                                        const fs::path& backup, unsigned newFileMode) {
  TReplaceResult result;
  auto failed = [&result](TSaveStep step, int error) {
    result.Error = error;
    result.FailedAt = step;
    return result;
  };
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;

  std::string temp;
  int error = Injected(TSaveStep::CreateTemp);
  const int fd = error != 0 ? -1 : MakeTemp(target, temp);
  if (fd < 0)
    return failed(TSaveStep::CreateTemp, error != 0 ? error : errno);
  auto dropTemp = [&](TSaveStep step, int e) {
    ::close(fd);
    ::unlink(temp.c_str());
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
  if (::close(fd) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return failed(TSaveStep::FlushTemp, error);
  }

  std::string kept;
  if (exists && !backup.empty()) {
    error = Injected(TSaveStep::KeepBackup);
    if (error == 0)
      error = KeepOldTarget(target, backup, kept);
    if (error != 0) {
      ::unlink(temp.c_str());
      return failed(TSaveStep::KeepBackup, error);
    }
  }
  error = Injected(TSaveStep::ReplaceTarget);
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    if (!kept.empty())
      ::unlink(kept.c_str());
    return failed(TSaveStep::ReplaceTarget, error);
  }
  result.TargetReplaced = true;
  if (!kept.empty()) {
    error = Injected(TSaveStep::ReplaceBackup);
    if (error == 0 && ::rename(kept.c_str(), backup.c_str()) != 0)
      error = errno;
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

std::string SystemErrorText(int error) {
  return std::strerror(error);
}
