// Fuzz entry point for the compound files the program reads: the input is written as a file and
// read as the standard notes file (loaded, then saved back into the same file) and as an OLE
// storage file (every object stream decoded and examined, then one object written back), all
// through the compound-file layer as the program reads them. Failures are reported as the
// program reports them; nothing is caught here that the program would not catch itself.
#include "foundation/Config.h"
#include "platform/CompoundFile.h"
#include "projects/OleStorage.h"
#include "projects/StdNotes.h"
#include "support/ScriptedDialogs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Program {
  kvtest::ScriptedDialogs dialogs;
  fs::path folder = fs::temp_directory_path() / ("kv-fuzz-storage-" + std::to_string(getpid()));
  Program() { ConfigShared.LibraryScriptsPending = false; }
};

void Write(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ReadAsNotesFile(const fs::path& file) {
  ConfigShared.StdNotesFileName = file.string();
  LoadStdNotes();
  try {
    SaveStdNotes();
  } catch (const ECompoundFile&) {
    // The library dialog reports a failed save; a file it cannot read is left as it is.
  }
  StdNotesList().Clear();
}

void ReadAsStorageFile(const fs::path& file) {
  std::vector<std::string> names;
  try {
    names = TCompoundStorage::Open(file).ElementNames();
  } catch (const ECompoundFile&) {
    return; // what ReadFromStore reports as a storage file that cannot be read
  }
  int last = -1;
  for (const std::string& name : names) {
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != name.npos)
      continue;
    const int id = std::stoi(name);
    TOleStreamData object;
    try {
      if (!ReadOleObject(file, id, object))
        continue;
    } catch (const EOleStorage&) {
      continue;
    }
    const TOleObjectFacts facts = ExamineOleObject(object.Data);
    if (!facts.Document.empty()) {
      try {
        object.Data = ReplaceOleDocument(object.Data, facts.Document + "x");
      } catch (const EOleStorage&) {
      }
    }
    last = id;
  }
  if (last >= 0) {
    TOleStreamData object;
    object.Data = BuildPackageObject("note.txt", "text");
    try {
      WriteOleObject(file, last, object);
    } catch (const EOleStorage&) {
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Program& program = *new Program;
  fs::create_directories(program.folder);
  const fs::path notes = program.folder / "StdNotes.kvhl";
  const fs::path storage = program.folder / "input.OLE";
  Write(notes, data, size);
  Write(storage, data, size);
  ReadAsNotesFile(notes);
  ReadAsStorageFile(storage);
  program.dialogs.tasks.clear();
  program.dialogs.messages.clear();
  program.dialogs.flashes.clear();
  std::error_code ec;
  fs::remove_all(program.folder, ec);
  return 0;
}
