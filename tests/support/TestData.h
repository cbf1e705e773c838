// Where the tests' reference files live: a path compiled in, never the working directory.
#pragma once

#include <filesystem>
#include <string>

namespace kvtest {

// A file under tests/data, for example TestDataPath("projects/simple.kvw").
std::filesystem::path TestDataPath(const std::string& relative);

// The shipped demonstration project (DEMO.kvw, with its OLE storage file DEMO.OLE beside it).
std::filesystem::path DemoProjectPath();
// Copies the demonstration project and its storage file into Folder, replacing copies already
// there, and answers the copied project file.
std::filesystem::path CopyDemoProject(const std::filesystem::path& Folder);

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
