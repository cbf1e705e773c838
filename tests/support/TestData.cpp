// Test data paths and temporary folders shared by every test executable.
#include "TestData.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kvtest {

// An absolute argument replaces the data folder altogether, as path's operator/ does.
std::filesystem::path TestDataPath(const std::string& relative) {
  return std::filesystem::path(KV_TEST_DATA_DIR) / relative;
}

std::filesystem::path DemoProjectPath() {
  return TestDataPath("../../resources/demo/DEMO.kvw");
}

std::filesystem::path CopyDemoProject(const std::filesystem::path& Folder) {
  namespace fs = std::filesystem;
  const fs::path project = DemoProjectPath();
  const auto overwrite = fs::copy_options::overwrite_existing;
  fs::copy_file(project, Folder / project.filename(), overwrite);
  // replace_extension changes the path it is called on, so it works on a temporary copy; project
  // must keep its .kvw name for the return.
  fs::copy_file(fs::path(project).replace_extension(".OLE"), Folder / "DEMO.OLE", overwrite);
  return Folder / project.filename();
}

TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("kvtest-" + std::to_string(random() % 100000000000ULL));
    // False means the name is already taken, so another is drawn; creating the folder is itself
    // the test, which keeps two running tests from sharing one. Other failures throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary test folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file.string());
  }
  std::ostringstream bytes;
  // An empty file sets failbit on bytes, not on in, and still gives "".
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  // A failed open also shows here, since writing to an unopened stream leaves it failed.
  if (!out) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

} // namespace kvtest
