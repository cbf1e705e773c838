// What a file name may lead to other than a file, for the readers' tests: a pipe that never
// answers, a link to an endless device, a sparse file of gigabytes; and a watchdog that ends the
// test program, naming the step, when a reader blocks on one, so that such a fault fails the run
// rather than holding it for ever.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kvtest {

// Ends the process (exit code 3) when it is still alive after LimitSeconds: a reader that blocks
// or reads an endless device never comes back. The limit is far above any reader's time and is no
// measure of speed.
class THangGuard {
public:
  explicit THangGuard(std::string Step, int LimitSeconds = 60)
      : fStep(std::move(Step)), fThread([this, LimitSeconds] {
          std::unique_lock<std::mutex> lock(fMutex);
          if (!fDone.wait_for(lock, std::chrono::seconds(LimitSeconds), [this] { return fStop; })) {
            std::fprintf(stderr, "HANG: %s did not come back within %d s\n", fStep.c_str(),
                         LimitSeconds);
            std::fflush(stderr);
            _exit(3);
          }
        }) {}
  ~THangGuard() {
    {
      std::lock_guard<std::mutex> lock(fMutex);
      fStop = true;
    }
    fDone.notify_all();
    fThread.join();
  }
  THangGuard(const THangGuard&) = delete;
  THangGuard& operator=(const THangGuard&) = delete;

private:
  std::string fStep;
  std::mutex fMutex;
  std::condition_variable fDone;
  bool fStop = false;
  std::thread fThread;
};

// The kinds of hostile thing put where a reader expects a file.
enum class THostile { Fifo, LinkToDevZero, Sparse3GB };

struct THostileCase {
  THostile Kind;
  const char* Name;
  const char* Why; // what the reader must say of it
};

inline const std::vector<THostileCase>& HostileCases() {
  static const std::vector<THostileCase> cases = {
      {THostile::Fifo, "a named pipe", "not a regular file"},
      {THostile::LinkToDevZero, "a link to /dev/zero", "not a regular file"},
      {THostile::Sparse3GB, "a sparse file of 3 GB", "larger than"},
  };
  return cases;
}

// Puts the hostile thing at File (which must not exist); false when the system refuses.
inline bool MakeHostile(THostile Kind, const std::filesystem::path& File) {
  switch (Kind) {
  case THostile::Fifo:
    return ::mkfifo(File.c_str(), 0600) == 0;
  case THostile::LinkToDevZero:
    return ::symlink("/dev/zero", File.c_str()) == 0;
  case THostile::Sparse3GB: {
    // Its size only: no disk is used.
    std::FILE* f = std::fopen(File.c_str(), "wb");
    if (f == nullptr)
      return false;
    const bool sized = ::ftruncate(::fileno(f), 3LL << 30) == 0;
    std::fclose(f);
    return sized;
  }
  }
  return false;
}

// Whether File is still the hostile thing that was put there (nothing replaced or filled it).
inline bool StillHostile(THostile Kind, const std::filesystem::path& File) {
  std::error_code ec;
  switch (Kind) {
  case THostile::Fifo:
    return std::filesystem::is_fifo(std::filesystem::symlink_status(File, ec));
  case THostile::LinkToDevZero:
    return std::filesystem::is_symlink(std::filesystem::symlink_status(File, ec)) &&
           std::filesystem::read_symlink(File, ec) == "/dev/zero";
  case THostile::Sparse3GB:
    return std::filesystem::file_size(File, ec) == (3ULL << 30);
  }
  return false;
}

} // namespace kvtest
