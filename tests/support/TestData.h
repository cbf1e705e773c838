// Where the tests' reference files live: a path compiled in, never the working directory.
#pragma once

#include <filesystem>
#include <string>

namespace kvtest {

// A file under tests/data, for example TestDataPath("projects/simple.kvw").
std::filesystem::path TestDataPath(const std::string& relative);

// A fresh empty folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// Reads and writes whole files as bytes.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

} // namespace kvtest
