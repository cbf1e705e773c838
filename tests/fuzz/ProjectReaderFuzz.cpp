// Fuzz entry point for the project reader: the input is a project file, opened as the program
// opens one (check step, line queue, every item refreshed), then saved again and the saved file
// read back, which must give every item saved and no damage, and saved once more, which must give
// the same bytes; and its items are imported into that project as the import dialog adds them,
// saved, read back and saved again likewise. Whatever follows a line holding only kStorageMark is
// the OLE storage file beside the project, so that the pages' objects are read from it (and written
// back on saving) as the program reads them. Dialogs are answered as a user pressing the default
// button would; a correction is answered with the text unchanged, and a text asked about again with
// "0", as a user who cannot make sense of it would type, so that no input loops. Nothing is caught
// here that the program would not catch itself.
#include "projects/ImportItems.h"
#include "projects/ItemManager.h"
#include "projects/OleStorage.h"
#include "projects/ProjectFile.h"
#include "support/CoreSession.h"
#include "support/RoundTrip.h"
#include "support/TestData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kStorageMark = "\n--- OLE storage file ---\n";

// The program's set-up, done once for the whole run.
struct Program {
  kvtest::CoreSession<kvtest::UnchangedAnswers> session;
  kvtest::UnchangedAnswers& dialogs = session.dialogs;
  fs::path folder = fs::temp_directory_path() / ("kv-fuzz-" + std::to_string(getpid()));

  Program() {
    kvtest::FixUserAndClock();
    dialogs.AnswerAgainWith("0");
  }
};

// Each line of Found that Before does not hold.
std::string NewFindings(const std::string& Found, const std::string& Before) {
  std::string extra;
  std::size_t from = 0;
  while (from < Found.size()) {
    std::size_t end = Found.find('\n', from);
    if (end == std::string::npos)
      end = Found.size();
    const std::string line = Found.substr(from, end - from);
    if (!line.empty() && Before.find(line) == std::string::npos)
      extra += line + "\n";
    from = end + 1;
  }
  return extra;
}

// What the program writes it reads back whole and writes again byte for byte: the saved file is
// opened again, and must hold the same number of items without any damage being found in it that
// the first reading did not find (a setting that could not be read is saved back as read, and so
// is told again); saved again, it must be the same file. A text of the input (a name, a
// description, a field) that could break a line of the file, or a line that could start a new
// project, would show here as an item more or less, or as a damaged frame; a value that reads
// back as another (a number rounded again, a line gained or lost at each save) as a second file
// that is not the first.
void ReadBackWhole(TItemList& items, const fs::path& saved, const std::string& FoundBefore) {
  const int count = items.Count();
  if (!kvtest::OpenAsTheProgramDoes(saved) ||
      !NewFindings(items.MissingFromFile, FoundBefore).empty() || items.Count() != count) {
    std::fprintf(stderr, "The saved file does not read back whole (%d items saved, %d read):\n%s\n",
                 count, items.Count(), items.MissingFromFile.c_str());
    std::abort();
  }
  const fs::path again = saved.parent_path() / "saved-again.kvw";
  if (!items.SaveFile(again)) {
    std::fprintf(stderr, "The saved file, read back, cannot be saved again\n");
    std::abort();
  }
  const std::string first = kvtest::ReadBytes(saved);
  const std::string second = kvtest::ReadBytes(again);
  if (first != second) {
    std::fprintf(stderr, "The saved file, read back and saved again, is not the same file (%s)\n",
                 kvtest::FirstDifference(first, second).c_str());
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Never destroyed: the run may end at any input, and the items must not outlive what they use.
  static Program& program = *new Program;
  fs::create_directories(program.folder);
  const fs::path input = program.folder / "input.kvw";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto mark = bytes.find(kStorageMark);
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out << bytes.substr(0, mark);
  }
  if (mark != std::string::npos) {
    std::ofstream out(OleStorageFileName(input), std::ios::binary | std::ios::trunc);
    out << bytes.substr(mark + kStorageMark.size());
  }
  TItemList& items = ProjectItems();
  const bool loaded = kvtest::OpenAsTheProgramDoes(input);
  if (loaded) {
    // A damaged file's NUL bytes are saved as blanks, so a finding that quotes one
    // reads back with a blank in its place.
    std::string found = items.MissingFromFile;
    std::replace(found.begin(), found.end(), '\0', ' ');
    const fs::path saved = program.folder / "saved.kvw";
    if (items.SaveFile(saved))
      ReadBackWhole(items, saved, found);
    TImportFile other;
    if (ReadImportFile(input, other) == TImportRead::Read) {
      std::vector<int> all(other.Entries.size());
      for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i);
      ImportEntries(other, all);
      if (items.SaveFile(saved))
        ReadBackWhole(items, saved, found);
    }
  }
  items.ZapItems();
  DispatchPostedMessages();
  program.dialogs.Forget();
  std::error_code ec;
  fs::remove_all(program.folder, ec);
  return 0;
}
