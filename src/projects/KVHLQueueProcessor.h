// The line queue through which a project file is loaded: item lines create items, the lines of
// an item's block go to that item, and the rest is handled by its first character. Also the
// readers of keyed project lines ("key [description]=value") that every item kind uses.
#pragma once

#include "projects/ItemBase.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether a project line (its leading blanks removed) starts an item's block, as the writer's
// "Item 3=Steel beam: B3" does: its first letter is "I" or "i". Loading, the check of a file's
// frame and the import all split a file into items by it.
constexpr bool IsItemLine(std::string_view line) {
  return line.starts_with('I') || line.starts_with('i');
}
// The start of a project file's last line, which counts the lines written ("- END OF FILE - [60
// lines written]"): nothing after it belongs to an item of the file.
inline constexpr std::string_view EndOfFileMark = "- END OF FILE -";

// The project lines waiting to be processed; the front is the next line.
extern std::deque<std::string> LineQueue;
// The name of the last project file read into the queue.
extern std::string LastLoadedFile;
// The version character of the file whose lines are being processed (set by its first line;
// the current version when the lines have none).
extern int LoadingFileVersion;

// Processes the queue until it is empty. When the project file read last was cut short or
// damaged, the user is told what is missing or wrong and the item list's MissingFromFile is set,
// so that the first save asks before writing over the file.
void ProcessQueue();
// Processes the queue holding item blocks of another project being imported: item lines create
// items at the end of the project and the items made here take their lines; nothing else in the
// queue acts on the open project (its fields, settings, load entry or items), whether it came as
// a whole line or as a ";" piece of one. The rest of such lines is dropped.
void ProcessImportQueue();
// What is wrong with a project file's lines (as read, before the check step): lines holding NUL
// bytes; for a file whose "{ ITEMS }" index names items, the items it names whose "Item" line
// never arrived (named by their index lines), item lines the index does not account for and an
// item data heading whose count disagrees with the index; for every file of the writer's frame
// (an index, an item data heading or the writer's header line), a missing end line; an end line
// whose line count differs from its place; and text after the end line. Empty for a whole file.
std::string ProjectFileShortfall(const TStrings& lines);
// What ProjectFileShortfall tells, gathered one line at a time as a file is read: the item list's
// ReadProjectFile gives it each line before the check step.
class TFrameScan {
public:
  void Add(const std::string& raw);
  // Told that the lines to come hold no NUL byte, the scan need not look for one in each.
  void MayHoldNul(bool may) { fMayHoldNul = may; }
  std::string Findings() const;

private:
  bool fMayHoldNul = true;
  std::size_t fLines = 0;
  bool fFramedHeader = false; // the first line is the writer's header line
  bool fHasIndex = false;
  bool fInIndex = false;
  std::vector<std::pair<int, std::string>> fIndex; // number and index line of each item
  std::vector<int> fArrived;
  std::size_t fEndLine = 0;  // 1-based; 0 when there is none
  int fWritten = 0;          // the count of lines the end line gives
  std::size_t fAfterEnd = 0; // lines with text after the end line
  int fDataCount = -1;       // the count of the "{ITEM DATA [n items] }" line, -1 when none
  std::size_t fNulLines = 0; // lines holding NUL bytes, and the first of them
  std::size_t fFirstNul = 0;
};
// The shortfall of the file read last, told once its lines have been processed.
extern std::string PendingShortfall;
// Something wrong found while the queue is processed (a page whose document the storage file
// lacks): told once the queue is empty, together with the other findings of the same title in one
// message, or at once when no queue is being processed.
void NoteLoadFinding(const std::string& Title, const std::string& Text, const std::string& Footer);
// Takes back a finding noted with Title and Text that is not yet told, because what it tells no
// longer holds (a project setting that a later line of the file gives again). A finding already
// told stays told.
void WithdrawLoadFinding(const std::string& Title, const std::string& Text);
// Handles a project-data ("j") line; the line is always consumed.
void ProjectDataLine(std::string& line);
// Whether a load line waiting in the queue is written as a dead or a live part (a beam load's
// letter "D" or "L", a column's or a post's live load) inside the block of an item of its kind,
// where the item reads it and writes it back: the file's loads were then entered as separate dead
// and live loads, whatever its load entry line says.
bool QueuedLoadsDeadLive();

// The text after the first "=", leading blanks removed; empty without "=".
std::string FieldValueText(const std::string& line);
// A column's or a post's load value that is no load ("0", "0.00", blanks about it): its row is
// dropped by the design and not written back.
bool ZeroLoadText(const std::string& Text);
// The kind an item line names ("Item 3=Steel beam: B3"): the kind letter is the first letter of
// the line's kind text, in either case, as the writer writes it and the file format defines it;
// Nul when the line has no kind text or its text begins with no kind letter.
TItemTypes ItemKindOfLine(const std::string& line);

// Puts a line at the front of the queue, so that it is read next (not a line beginning "{").
void InsertCmdLine(const std::string& line);
void ClearCmdLines();
