// Reading another project's items and adding chosen ones to the open project.
#include "projects/ImportItems.h"

#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "projects/KVHLCheckProjectFile.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string TrimLeft(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

char LowerFirst(const std::string& s) {
  if (s.empty())
    return 0;
  const char c = s[0];
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The item number written in an item line ("item 3=..."), 0 when there is none.
int ItemLineNumber(const std::string& line) {
  std::size_t p = 1;
  while (p < line.size() && std::isalpha(static_cast<unsigned char>(line[p])))
    ++p;
  while (p < line.size() && line[p] == ' ')
    ++p;
  int n = 0;
  std::size_t digits = 0;
  while (p < line.size() && IsDigit(line[p]) && digits < 9) {
    n = n * 10 + (line[p] - '0');
    ++p;
    ++digits;
  }
  return n;
}

// Lines of an item block that would change the project as a whole rather than the item: project
// data, the start and last-saved dates, a version line (which would clear the project) and the
// end line.
bool ActsOnProject(const std::string& line) {
  return line.starts_with("j") || line.starts_with("à") || line.starts_with("á") ||
         line.starts_with("-") || IsProjectFileType(FirstCharCode(line));
}

// One ";"-separated piece of a line: a value that begins "#" + digits + "R" is a reaction
// reference.
std::string RenumberPiece(const std::string& piece, const std::map<int, int>& newNumbers,
                          std::vector<int>* unresolved) {
  const auto eq = piece.find('=');
  if (eq == std::string::npos)
    return piece;
  const auto hash = piece.find_first_not_of(' ', eq + 1);
  if (hash == std::string::npos || piece[hash] != '#')
    return piece;
  std::size_t r = hash + 1;
  while (r < piece.size() && IsDigit(piece[r]))
    ++r;
  if (r == hash + 1 || r >= piece.size() || piece[r] != 'R' || r - hash - 1 > 9)
    return piece;
  const int old = std::stoi(piece.substr(hash + 1, r - hash - 1));
  std::string number;
  if (const auto found = newNumbers.find(old); found != newNumbers.end()) {
    number = std::to_string(found->second);
  } else {
    number = "?";
    if (unresolved)
      unresolved->push_back(old);
  }
  return piece.substr(0, hash + 1) + number + piece.substr(r);
}

} // namespace

TImportRead ReadImportFile(const fs::path& file, TImportFile& out, std::string* why) {
  out = TImportFile{};
  out.FileName = file.string();
  {
    std::ifstream in(file, std::ios::binary);
    char first = 0;
    if (!in || !in.get(first)) {
      if (why)
        *why = "The file could not be read";
      return TImportRead::Unreadable;
    }
    out.Version = static_cast<unsigned char>(first);
  }
  if (!IsProjectFileType(out.Version))
    return TImportRead::NotProjectFile;
  TStrings lines;
  if (!ReadFileLines(file, lines, why))
    return TImportRead::Unreadable;
  // The lines go through the same check and conversion as when the file is opened, so that old
  // keys and forms reach the item readers as they expect them.
  if (!CheckProjectFile(lines)) {
    if (why)
      *why = "Korvantis 7 cannot read this file";
    return TImportRead::Unreadable;
  }

  out.Details.push_back("File: " + out.FileName);
  for (std::string line : lines) {
    line = TrimLeft(line);
    if (line.starts_with("à"))
      out.Details.push_back("Project started: " + FieldValueText(line));
    else if (line.starts_with("á"))
      out.Details.push_back("Project last saved: " + FieldValueText(line));
    else if (line.size() > 3 && line.starts_with("jt") && line[2] >= '1' && line[2] <= '4') {
      const std::string value = ProjectFieldValueOfLine(line);
      if (!value.empty())
        out.Details.push_back(SettingText(cvProjectField1 + (line[2] - '1')) + ": " + value);
    }
  }

  TImportEntry* current = nullptr;
  int running = 0;
  for (std::string line : lines) {
    line = TrimLeft(line);
    if (line.empty() || line.starts_with("-"))
      continue;
    if (LowerFirst(line) == 'i') {
      ++running;
      TImportEntry& e = out.Entries.emplace_back();
      std::string kind = FieldValueText(line);
      if (kind.starts_with("A stanchion/column"))
        kind = "Column" + kind.substr(std::string("A stanchion/column").size());
      e.Caption = " " + std::to_string(running) + ": " + kind;
      const int written = ItemLineNumber(line);
      e.SourceNumber = written > 0 ? written : running;
      current = &e;
    }
    if (current)
      current->Block.push_back(line);
  }
  return TImportRead::Read;
}

std::string ProjectFieldValueOfLine(const std::string& line) {
  const auto close = line.find("]=");
  std::string v = close != std::string::npos ? line.substr(close + 2) : FieldValueText(line);
  v = TrimLeft(v);
  return line.size() > 3 && line[3] == EscapedKeyMark ? UnescapeFreeText(v) : FromOlderFieldForm(v);
}

std::string RenumberImportedLine(const std::string& line, const std::map<int, int>& newNumbers,
                                 std::vector<int>* unresolved) {
  if (line.starts_with("\"") || line.find('#') == std::string::npos)
    return line;
  // The queue cuts a line at each ";": every piece may hold a value of its own.
  std::string result;
  std::size_t from = 0;
  while (true) {
    const auto semi = line.find(';', from);
    const std::string piece = line.substr(from, semi == std::string::npos ? semi : semi - from);
    result += RenumberPiece(piece, newNumbers, unresolved);
    if (semi == std::string::npos)
      break;
    result += ';';
    from = semi + 1;
    // A piece that begins with a double quote is literal text to the end of the line.
    if (TrimLeft(line.substr(from)).starts_with("\"")) {
      result += line.substr(from);
      break;
    }
  }
  return result;
}

int ImportEntries(const TImportFile& file, const std::vector<int>& chosen) {
  std::map<int, int> newNumbers;
  std::vector<int> unresolved;
  int created = 0;
  {
    // The item readers convert what the other file's version wrote; the open project's version
    // and file name come back however the queue ends.
    struct TRestore {
      int Version = LoadingFileVersion;
      std::string Loaded = LastLoadedFile;
      ~TRestore() {
        LoadingFileVersion = Version;
        LastLoadedFile = Loaded;
      }
    } restore;
    LoadingFileVersion = file.Version;
    LastLoadedFile = file.FileName;
    for (int index : chosen) {
      if (index < 0 || index >= static_cast<int>(file.Entries.size()))
        continue;
      const TImportEntry& entry = file.Entries[static_cast<std::size_t>(index)];
      // One item at a time: its references are rewritten before it calculates, with the numbers
      // the earlier items of this batch were given (only an earlier item may be referred to).
      const int before = ProjectItems().Count();
      for (const std::string& line : entry.Block)
        if (!ActsOnProject(line))
          LineQueue.push_back(RenumberImportedLine(line, newNumbers, &unresolved));
      ProcessQueue();
      if (ProjectItems().Count() > before) {
        ++created;
        if (TBaseItem* item = LastProjectItem()) {
          newNumbers[entry.SourceNumber] = item->Id();
          // An OLE page read its object from the other project's storage file; it is written
          // into this project's under a number of its own.
          if (auto* page = dynamic_cast<TOLEItem*>(item))
            page->TakeAsImported();
        }
      }
    }
  }
  // Unique ids taken over from the other file may be those of items already here.
  ProjectItems().Renumber();
  if (!unresolved.empty()) {
    std::sort(unresolved.begin(), unresolved.end());
    unresolved.erase(std::unique(unresolved.begin(), unresolved.end()), unresolved.end());
    std::string names;
    for (int n : unresolved)
      names += (names.empty() ? "" : ", ") + std::to_string(n);
    PrjWarning("Import warning",
               "Loads of the imported items take reactions of items that were not imported with "
               "them. These references are marked \"?\" and count as 0 until they are entered "
               "again.",
               "Items of the other project referred to: " + names);
  }
  PrjSend(prjmsg::WM_PROJECTMODIFIED, 0, 0);
  return created;
}
