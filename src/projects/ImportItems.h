// Items copied from another project file (of this program or of the sibling steel product) into
// the open project: the other file's details and item blocks, and adding chosen blocks through the
// line queue so that each becomes a new item at the end of the project, as when loading.
#pragma once

#include "projects/ItemBase.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One item of the other file.
struct TImportEntry {
  std::string Caption;  // " " + running number + ": " + the kind text
  int SourceNumber = 0; // the item's number in the other file
  TStrings Block;       // its lines after the check step, the item line first
};

struct TImportFile {
  std::string FileName;
  int Version = 0; // the code of the file's first character
  TStrings Details;
  std::vector<TImportEntry> Entries;
};

enum class TImportRead { Read, NotProjectFile, Unreadable };

// Reads another project file: its details ("File: ", start and last-saved texts, the project
// fields under this program's field captions) and one entry per item. A file whose first byte is
// no project version character is NotProjectFile (Version then holds that byte); one that cannot
// be read or checked is Unreadable, with the reason in `why`.
TImportRead ReadImportFile(const std::filesystem::path& file, TImportFile& out,
                           std::string* why = nullptr);

// Rewrites the reaction references in the values of one line: a value that is a reference and
// nothing else ("#" + item number + "R" + 1 or 2, then "D", "L" or nothing). A number found in
// newNumbers becomes its new number; any other becomes "?", the mark of a reference that names no
// item: missing data, which keeps the item that takes it from being calculated and is told when
// it is read. The numbers rewritten to "?"
// are added to unresolved. Quoted text lines and free text that only begins like a reference are
// left as they are.
std::string RenumberImportedLine(const std::string& line, const std::map<int, int>& newNumbers,
                                 std::vector<int>* unresolved = nullptr);

// Appends the chosen entries (positions in file.Entries, taken in the order given) to the open
// project through the line queue's import mode: each entry adds at most its one item, and nothing
// else in the other file (project data, version and end lines, settings, whole lines or ";"
// pieces alike) reaches the open project. References to items imported in the same batch, before
// or after the item, follow them to their new numbers; the others are marked unresolved and
// reported once. A value rewritten as a reference that the item does not take as one (free
// text) is read as written. Answers the number of items created.
int ImportEntries(const TImportFile& file, const std::vector<int>& chosen);
