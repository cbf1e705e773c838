// What a writer may find in its file's place other than a regular file, with the words the user
// must be told of it after the file's name: the writers' safety tests put each one there in turn.
#pragma once

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kvtest {

struct TNotRegularTarget {
  const char* what;
  std::function<bool(const std::filesystem::path&)> make; // puts it at the path; false if refused
  const char* told;
};

inline const std::vector<TNotRegularTarget>& NotRegularTargets() {
  static const std::vector<TNotRegularTarget> targets = {
      {"a named pipe",
       [](const std::filesystem::path& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
       "is a named pipe (FIFO), not a regular file"},
      {"a link to a device",
       [](const std::filesystem::path& f) { return ::symlink("/dev/null", f.c_str()) == 0; },
       "is a character device, not a regular file"},
  };
  return targets;
}

} // namespace kvtest
