// Whole-file replacement through a temporary file and a rename.
#include "platform/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

int ReplaceFileBytes(const fs::path& target, std::string_view bytes, unsigned newFileMode) {
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    return errno;
  }
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    return error;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  const mode_t mode = exists ? (old.st_mode & 07777) : static_cast<mode_t>(newFileMode);
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    return fail(errno);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return error;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return error;
  }
  return 0;
}

std::string SystemErrorText(int error) { return std::strerror(error); }
