// Reading regular files of a bounded size, whatever their names lead to.
#include "platform/RegularFile.h"

#include "platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kPiece = 64u << 10;

// Closes the descriptor when the read ends, however it ends.
struct TFd {
  int fd = -1;
  ~TFd() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

std::string TooLargeText(std::uintmax_t MaxBytes) {
  constexpr std::uintmax_t MB = 1u << 20;
  if (MaxBytes >= MB && MaxBytes % MB == 0)
    return "it is larger than " + std::to_string(MaxBytes / MB) + " MB";
  return "it is larger than " + std::to_string(MaxBytes) + " bytes";
}

int OpenRegularFile(const std::filesystem::path& File, std::uintmax_t* Size) {
  // The type first, by name: opening a device may already act on it (a tape rewinds, a line
  // rings), so nothing but a regular file is ever opened.
  struct stat named {};
  if (::stat(File.c_str(), &named) != 0)
    return -1;
  if (!S_ISREG(named.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  // Opened without waiting, then examined again through the descriptor: a pipe put in the file's
  // place after the look above neither blocks the open nor gets read.
  const int fd = ::open(File.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  struct stat opened {};
  const bool examined = ::fstat(fd, &opened) == 0;
  if (!examined || !S_ISREG(opened.st_mode)) {
    const int error = examined ? EINVAL : errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  // A regular file is read in the ordinary way; the flag only served the open.
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (Size != nullptr)
    *Size = static_cast<std::uintmax_t>(opened.st_size);
  return fd;
}

bool ReadRegularFilePieces(const std::filesystem::path& File, std::uintmax_t MaxBytes,
                           const std::function<bool(std::string_view)>& Take, std::string& Why) {
  auto refuse = [&Why](std::string Reason) {
    Why = std::move(Reason);
    return false;
  };
  std::uintmax_t size = 0;
  TFd in;
  in.fd = OpenRegularFile(File, &size);
  if (in.fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR)
      return refuse("it does not exist");
    if (error == EINVAL)
      return refuse("it is not a regular file");
    return refuse("it cannot be opened: " + SystemErrorText(error));
  }
  if (size > MaxBytes)
    return refuse(TooLargeText(MaxBytes));
  // At most one byte past the size found is read, so that a file that grows while it is read is
  // caught rather than followed.
  char buffer[kPiece];
  std::uintmax_t total = 0;
  while (true) {
    const auto want = static_cast<std::size_t>(std::min<std::uintmax_t>(kPiece, size + 1 - total));
    const ssize_t got = ::read(in.fd, buffer, want);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return refuse("it cannot be read: " + SystemErrorText(errno));
    if (got == 0)
      return true;
    total += static_cast<std::uintmax_t>(got);
    if (total > size)
      return refuse("it grew while it was read");
    if (!Take(std::string_view(buffer, static_cast<std::size_t>(got))))
      return true;
  }
}

bool ReadRegularFileBytes(const std::filesystem::path& File, std::uintmax_t MaxBytes,
                          std::string& Bytes, std::string& Why) {
  Bytes.clear();
  const bool ok = ReadRegularFilePieces(
      File, MaxBytes,
      [&Bytes](std::string_view Piece) {
        Bytes += Piece;
        return true;
      },
      Why);
  if (!ok)
    Bytes.clear();
  return ok;
}

bool ReadRegularFileHead(const std::filesystem::path& File, std::size_t N, std::string& Bytes,
                         std::string& Why) {
  Bytes.clear();
  if (N == 0)
    return ReadRegularFilePieces(
        File, kAnyFileSize, [](std::string_view) { return false; }, Why);
  return ReadRegularFilePieces(
      File, kAnyFileSize,
      [&Bytes, N](std::string_view Piece) {
        Bytes += Piece.substr(0, N - Bytes.size());
        return Bytes.size() < N;
      },
      Why);
}

TFileKind FileKindAt(const std::filesystem::path& File) {
  struct stat st {};
  if (::stat(File.c_str(), &st) != 0)
    return TFileKind::FileOrNothing; // nothing there (or a link to nothing): a new name
  if (S_ISREG(st.st_mode))
    return TFileKind::FileOrNothing;
  if (S_ISFIFO(st.st_mode))
    return TFileKind::Pipe;
  if (S_ISCHR(st.st_mode))
    return TFileKind::CharacterDevice;
  if (S_ISBLK(st.st_mode))
    return TFileKind::BlockDevice;
  if (S_ISSOCK(st.st_mode))
    return TFileKind::Socket;
  if (S_ISDIR(st.st_mode))
    return TFileKind::Folder;
  return TFileKind::Other;
}

std::string NotRegularFileText(TFileKind Kind) {
  const auto named = [](const char* What) { return std::string(What) + ", not a regular file"; };
  switch (Kind) {
  case TFileKind::Pipe:
    return named("a named pipe (FIFO)");
  case TFileKind::CharacterDevice:
    return named("a character device");
  case TFileKind::BlockDevice:
    return named("a block device");
  case TFileKind::Socket:
    return named("a socket");
  case TFileKind::Folder:
    return named("a folder");
  case TFileKind::FileOrNothing:
  case TFileKind::Other:
    break;
  }
  return "not a regular file";
}
