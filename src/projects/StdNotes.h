// The standard notes library: the user's reusable notes and scripts, held as one process-wide
// list and stored in the notes file (a compound file with a "Titles" stream and one stream per
// note, named by the note's index).
#pragma once

#include "projects/ItemTypes.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using TNoteFormats = std::set<TNoteFormat>;

// How a stream's text was encoded; a text is written back in the encoding it was read in.
enum class TNoteEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// The lines of one note. Its format follows its lines: a note is a script when the shared script
// test finds one of its marks.
class TNoteText {
public:
  TNoteText() = default;
  explicit TNoteText(std::vector<std::string> Lines) { SetLines(std::move(Lines)); }

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> Lines);
  TNoteFormat Format() const { return format_; }

  TNoteEncoding Encoding = TNoteEncoding::Ansi;
  int TextIdx = 0;

private:
  std::vector<std::string> lines_;
  TNoteFormat format_ = nfText;
};

struct TStdNote {
  std::string Title;
  TNoteText Text;
};

// The library: titles may repeat and may be empty; the order is the user's order.
struct TNotesList {
  std::vector<TStdNote> Notes;
  TNoteEncoding TitlesEncoding = TNoteEncoding::Ansi;
  void Clear() { Notes.clear(); }
};

// One entry of a note drop-down list: the title and the note's index in the library.
struct TNoteEntry {
  std::string Title;
  int Index = 0;
};

TNotesList& StdNotesList();
int StdNoteCount();
// Appends the title of every note whose format is in the set, in library order, with its index.
void ListStdNotes(std::vector<TNoteEntry>& List, const TNoteFormats& Formats);
// The title and lines of the note at a valid index.
void GetStdNote(int Index, std::string& Title, std::vector<std::string>& Lines);
// Stores title and lines at the index; an index outside the list appends a new note. A text note
// without inline codes is reflowed into one line per paragraph; a script keeps its lines.
void SetStdNote(int Index, const std::string& Title, const TNoteText& Text);
// Removes the note at the index; an index outside the list does nothing.
void DeleteStdNote(int Index);
// Swaps two notes (title and text); indexes outside the list do nothing.
void SwapStdNotes(int A, int B);
// Reads a text file into a new note appended under the title; a missing file does nothing, and
// one that is not a regular file of a text file's size is reported and not read.
void ImportStdNoteFile(const std::string& Title, const std::string& FileName);

// The largest notes file read or written: a library of thousands of long notes and scripts is a
// few megabytes.
inline constexpr std::uintmax_t kMaxStdNotesFileBytes = 64u << 20;

// The notes file's name; an empty setting becomes "StdNotes.kvhl" in the per-user data folder.
std::string StdNotesFile();
// Reads the notes file into the library. A missing file is created empty. A file that exists but
// cannot be read as a notes file (damaged, not a compound file, no access) is reported and left as
// it is; the library then stays empty. Reports every failure itself and never throws.
void LoadStdNotes();
// Writes the whole library into the notes file, keeping every other stream of the file. Throws
// ECompoundFile on failure, and refuses to overwrite a file that exists but is not a readable
// compound file.
void SaveStdNotes();
void FreeStdNotesList();

// The list of script files already merged into the library: the notes file's name with
// ".HandledScripts.txt" appended, created on first use. When the notes file does not exist, the
// notes file becomes "StdNotes.kvhl" in the per-user data folder first.
std::string HandledScriptsListFile();
// Merges the script files (*.hxkpas, then *.hxpas) of the folder that are not yet in the handled
// list into the library, adds their names to that list and saves the library. Clears
// LibraryScriptsPending. Reports failures itself.
void UpdateLibraryScripts(const std::string& ScriptsFolder);

// Text of a notes-file stream to lines and back.
std::vector<std::string> DecodeNoteStream(const std::string& Bytes, TNoteEncoding& Encoding);
std::string EncodeNoteStream(const std::vector<std::string>& Lines, TNoteEncoding Encoding);
// The reflow of a text note: paragraphs become single lines, one empty line between them.
std::vector<std::string> ReflowNoteLines(const std::vector<std::string>& Lines);
