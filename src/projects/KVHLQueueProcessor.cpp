// Loading a project: the scan of a project file's frame and processing the line queue.
#include "KVHLQueueProcessor.h"

#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

std::deque<std::string> LineQueue;
std::string LastLoadedFile;
int LoadingFileVersion = CurrentFileVersion;

namespace {

// The text without its leading and trailing blanks and tabs; a view into s.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

int IntLoose(std::string_view s) {
  return PrjStrToIntLoose(std::string(s));
}

} // namespace

bool ZeroLoadText(const std::string& Text) {
  const std::string text = TrimStr(Text);
  return text == "0" || text == "0.00";
}

std::string FieldValueText(const std::string& line) {
  const auto eq = line.find('=');
  if (eq == std::string::npos)
    return {};
  const auto b = line.find_first_not_of(' ', eq + 1);
  return b == std::string::npos ? std::string() : line.substr(b);
}

TItemTypes ItemKindOfLine(const std::string& line) {
  const std::string kind = FieldValueText(line);
  if (kind.empty())
    return Nul;
  const char c = kind[0];
  // Only a letter names a kind: a byte of a character beyond ASCII is none.
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
    return Nul;
  return ItemKindOfLetter(c);
}

void InsertCmdLine(const std::string& line) {
  if (!line.starts_with("{"))
    LineQueue.push_front(line);
}

void ClearCmdLines() {
  LineQueue.clear();
}

// ---------------------------------------------------------------------------------------------

std::string PendingShortfall;

namespace {

// Findings made while the queue is processed, by title: their texts and the footer.
struct TLoadFinding {
  std::string Title;
  std::vector<std::string> Texts;
  std::string Footer;
};
std::vector<TLoadFinding> PendingFindings;
bool ProcessingQueue = false;

void TellLoadFindings() {
  std::vector<TLoadFinding> findings;
  findings.swap(PendingFindings);
  for (const TLoadFinding& f : findings) {
    std::string text;
    for (const std::string& t : f.Texts)
      text += (text.empty() ? "" : "\n") + t;
    PrjWarning(f.Title, text, f.Footer);
  }
}

} // namespace

void NoteLoadFinding(const std::string& Title, const std::string& Text, const std::string& Footer) {
  if (!ProcessingQueue) {
    PrjWarning(Title, Text, Footer);
    return;
  }
  for (TLoadFinding& f : PendingFindings)
    if (f.Title == Title && f.Footer == Footer) {
      f.Texts.push_back(Text);
      return;
    }
  PendingFindings.push_back({Title, {Text}, Footer});
}

void WithdrawLoadFinding(const std::string& Title, const std::string& Text) {
  for (auto f = PendingFindings.begin(); f != PendingFindings.end(); ++f) {
    if (f->Title != Title)
      continue;
    if (const auto t = std::find(f->Texts.begin(), f->Texts.end(), Text); t != f->Texts.end()) {
      f->Texts.erase(t);
      if (f->Texts.empty())
        PendingFindings.erase(f);
      return;
    }
  }
}

void TFrameScan::Add(const std::string& raw) {
  if (++fLines == 1)
    fFramedHeader = raw.find(" project file created ") != std::string::npos;
  if (fMayHoldNul && raw.find('\0') != std::string::npos && fNulLines++ == 0)
    fFirstNul = fLines;
  const std::string_view line = Trim(raw);
  if (fEndLine != 0) {
    fAfterEnd += line.empty() ? 0 : 1;
    return;
  }
  if (line == "{ ITEMS }" || line == "{ITEMS}") {
    fHasIndex = fInIndex = true;
    return;
  }
  if (line.starts_with("{ITEM DATA [") && fDataCount < 0)
    fDataCount = IntLoose(line.substr(12));
  if (fInIndex) {
    if (line.empty())
      return;
    if (line.size() < 2 || line.front() != '{' || line.back() != '}' ||
        line.starts_with("{ITEM DATA")) {
      fInIndex = false;
    } else {
      const std::string_view entry = Trim(line.substr(1, line.size() - 2));
      fIndex.emplace_back(IntLoose(entry), std::string(entry));
      return;
    }
  }
  if (IsItemLine(line)) {
    // The number follows the key's letters ("Item 3=").
    const auto eq = line.find('=');
    const auto number = std::min(
        line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), eq);
    if (eq != std::string_view::npos)
      fArrived.push_back(IntLoose(Trim(line.substr(number, eq - number))));
  } else if (line.starts_with(EndOfFileMark)) {
    fEndLine = fLines;
    // The count in the brackets that follow the mark.
    const std::string_view rest = Trim(line.substr(EndOfFileMark.size()));
    fWritten = rest.starts_with('[') ? IntLoose(rest.substr(1)) : 0;
  }
}

std::string TFrameScan::Findings() const {
  std::vector<std::string> findings;
  if (fNulLines > 0)
    findings.push_back("The file holds NUL bytes in " + std::to_string(fNulLines) + " line" +
                       (fNulLines == 1 ? "" : "s") + " (the first is line " +
                       std::to_string(fFirstNul) +
                       "): it is damaged, and what those lines held may be wrong or lost.");
  // A list that names no items (an older writer's form) says nothing about the items that follow.
  if (fHasIndex && !fIndex.empty()) {
    std::string missing;
    int missingCount = 0;
    std::vector<int> arrived = fArrived;
    std::sort(arrived.begin(), arrived.end());
    for (const auto& [number, entry] : fIndex)
      if (!std::binary_search(arrived.begin(), arrived.end(), number)) {
        missing += "\n   " + entry;
        ++missingCount;
      }
    const int listed = static_cast<int>(fIndex.size());
    if (missingCount > 0)
      findings.push_back("The file's item list names " + std::to_string(listed) + " item" +
                         (listed == 1 ? "" : "s") + ", but " +
                         std::to_string(listed - missingCount) + " arrived. Missing:" + missing);
    else if (static_cast<int>(fArrived.size()) != listed)
      findings.push_back("The file's item list names " + std::to_string(listed) + " item" +
                         (listed == 1 ? "" : "s") + ", but it holds " +
                         std::to_string(fArrived.size()) + ": the file is damaged.");
    if (fDataCount >= 0 && fDataCount != listed)
      findings.push_back("The file's item data heading counts " + std::to_string(fDataCount) +
                         " item" + (fDataCount == 1 ? "" : "s") + ", but its item list names " +
                         std::to_string(listed) + ": the file is damaged.");
  }
  // Every file of the writer's frame ends with a line that counts the lines written: it tells a
  // file cut short or missing a line, whether or not the file lists its items.
  const bool framed = fHasIndex || fDataCount >= 0 || fFramedHeader;
  if (fEndLine == 0 && framed) {
    findings.push_back("The file's end line (\"" + std::string(EndOfFileMark) +
                       "\") is missing: the file was cut short, and the last item read may be "
                       "incomplete.");
  } else if (fEndLine != 0) {
    if (fWritten > static_cast<int>(fEndLine))
      findings.push_back("The file's end line counts " + std::to_string(fWritten) +
                         " lines written, but only " + std::to_string(fEndLine) +
                         " arrived: part of the file is missing.");
    else if (fWritten < static_cast<int>(fEndLine))
      findings.push_back("The file's end line counts " + std::to_string(fWritten) +
                         " lines written, but it is line " + std::to_string(fEndLine) +
                         ": the file has been changed or damaged.");
  }
  if (fEndLine != 0 && fAfterEnd > 0)
    findings.push_back(std::to_string(fAfterEnd) + " line" + (fAfterEnd == 1 ? "" : "s") +
                       " with text follow the end line: the file has been changed or damaged "
                       "since it was written.");
  std::string text;
  for (const std::string& f : findings)
    text += (text.empty() ? "" : "\n\n") + f;
  return text;
}

std::string ProjectFileShortfall(const TStrings& lines) {
  TFrameScan scan;
  for (const std::string& line : lines)
    scan.Add(line);
  return scan.Findings();
}

namespace {

// The lines a queue line holding ";" stands for, in order: the part before the first ";", then
// each following part with its leading blanks removed, the last without its trailing blanks;
// a part that begins with a double quote is literal text and takes the rest of the line whole.
// Empty parts are dropped.
std::vector<std::string> QueuePieces(const std::string& text) {
  std::vector<std::string> pieces;
  auto add = [&pieces, &text](std::size_t from, std::size_t to) {
    if (to > from)
      pieces.push_back(text.substr(from, to - from));
  };
  std::size_t semi = text.find(';');
  add(0, semi);
  const std::size_t last = text.find_last_not_of(" \t");
  const std::size_t end = last == std::string::npos ? 0 : last + 1;
  std::size_t pos = semi + 1;
  while (true) {
    while (pos < end && (text[pos] == ' ' || text[pos] == '\t'))
      ++pos;
    if (pos >= end)
      break;
    semi = text[pos] == '"' ? std::string::npos : text.find(';', pos);
    if (semi == std::string::npos) {
      add(pos, end);
      break;
    }
    add(pos, semi);
    pos = semi + 1;
  }
  return pieces;
}

} // namespace

bool QueuedLoadsDeadLive() {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isKey = [](const std::string& line, std::string_view key) {
    // The key whole, not a key that merely begins so ("tllclass", a timber beam's load class).
    return line.starts_with(key) && line.size() > key.size() &&
           (line[key.size()] == ' ' || line[key.size()] == '[' || line[key.size()] == '=');
  };
  // Only a line that an item reads and writes back counts: a load line outside an item's block, or
  // one of a column or post before the block's first load name, is dropped by the reading, so the
  // saved file would not hold it and its reopening would read the loads the other way. So is a
  // load line before the line that starts a beam's or a column's block again, which drops the
  // loads read before it: a block's live load counts once the block ends.
  TItemTypes kind = Nul;
  bool named = false;
  bool blockLive = false;
  const auto isBeam = [&kind] { return kind >= whLdOnlyBeam && kind <= whRCBeam; };
  // Each line as the queue hands it on: cut at its ";" unless it is quoted text. True when a
  // block that ends there holds a live load.
  const auto blockEnds = [&](const std::string& line) {
    // What follows the file's end line is dropped up to the next item line.
    const bool item = IsItemLine(line);
    if (item || line.starts_with(EndOfFileMark)) {
      const bool live = blockLive;
      kind = item ? ItemKindOfLine(line) : Nul;
      named = blockLive = false;
      return live;
    }
    if ((isBeam() && line.starts_with("lz") && CarriesNoValue(line, 2)) ||
        (kind == whStlCol && line.starts_with("az"))) {
      named = blockLive = false;
      return false;
    }
    // The writer writes a beam load's head line "ld" n, its type and its duration letter, which is
    // "T" in a project of total loads; a column's and a post's live loads only in one of parts.
    if (isBeam() && line.starts_with("ld")) {
      std::size_t at = 2;
      while (at < line.size() && isDigit(line[at]))
        ++at;
      if (at > 2 && at + 1 < line.size() &&
          std::string_view("URVPO").find(line[at]) != std::string_view::npos) {
        const char letter = line[at + 1];
        if (letter == 'D' || letter == 'd' || letter == 'L' || letter == 'l')
          blockLive = true;
      }
    } else if (kind == whStlCol || kind == whTimPost) {
      // A live load's value line of a column ("all [live]") or a post ("tll [live]") after the
      // name line that starts its load.
      const char letter = kind == whStlCol ? 'a' : 't';
      const std::string name = std::string(1, letter) + "ln", live = std::string(1, letter) + "ll";
      if (isKey(line, name))
        named = true;
      else if (named && isKey(line, live) && !ZeroLoadText(FieldValueText(line)))
        blockLive = true;
    }
    return false;
  };
  for (const std::string& line : LineQueue) {
    if (!line.starts_with("\"") && line.find(';') != std::string::npos) {
      for (const std::string& piece : QueuePieces(line))
        if (blockEnds(piece))
          return true;
    } else if (blockEnds(line)) {
      return true;
    }
  }
  return blockLive;
}

void ProjectDataLine(std::string& line) {
  const std::string original = line;
  line.clear();
  if (original.size() < 2 || original[0] != 'j')
    return;
  // The settings (load entry, options, QA file, diagram defaults) and the project's own texts
  // (its fields, id and notes) are rows of the project data's tables, read and written back
  // through them; any other key is ignored.
  if (!ReadProjectSettingLine(original))
    ReadProjectTextLine(original);
}

namespace {

// Version lines after a file's first line, which were not taken for the start of a new project.
int StrayVersionLines = 0;
// Set once the file's end line is processed, until an item line starts another item.
bool EndLineRead = false;

// Handles what no item took, by the line's first character. A version line starts a project only
// as the first line of the lines processed: further on it is damage (a file does not hold two
// projects), and clearing the project there would silently drop every item read before it.
void HandleOtherLine(const std::string& line, bool first) {
  const int code = FirstCharCode(line);
  if (IsProjectFileType(code) && !first) {
    ++StrayVersionLines;
    return;
  }
  if (IsProjectFileType(code)) {
    LoadingFileVersion = code;
    ResetUniqueIds();
    ProjectItems().ZapItems();
    if (ProductLetterOfFileType(code) == 'P')
      PrjWarning("Warning", "This is a Halvoran file: some data may not be recognised");
    PrjInfo.LoadEntry = leTotal;
    PrjPost(WM_SHOWDLMODE, 0, 0);
    return;
  }
  switch (line[0]) {
  case '-':
    EndLineRead = line.starts_with(EndOfFileMark);
    PrjPost(WM_PROJECTSAVED, 0, 0);
    ShellBusy = false;
    PrjPost(WM_SHOWDLMODE, 0, 0);
    PrjPost(WM_REBUILDREOPEN, 0, 0);
    PrjPost(WM_PRJMGRUPDATE, 0, 0);
    return;
  case 'j': {
    std::string l = line;
    ProjectDataLine(l);
    return;
  }
  case 'u':
    if (line.size() >= 3 && line[1] == 'r' && CurrentItemIndex >= 0) {
      TBaseItem* item = ProjectItems().ItemAt(CurrentItemIndex);
      if (item && item->What() == UTP) {
        std::string name = FirstChars(line.substr(2), 255);
        item->ReadUTP(name);
        item->Disp(false);
      }
    }
    return;
  default:
    break;
  }
  // The header's dates, read by their rows. Every line reaching here went through the check step,
  // which reads a NUL byte of a damaged line as the blank it is written back with (an import
  // hands this function none of its project lines).
  if (ReadHeaderDateLine(line))
    return;
  // Everything else is dropped; so are lines that would read other files ("*", "**" and the
  // character 254) or quit the program ("x"): a project file must not do either.
}

} // namespace

namespace {

// The item lines of the items skipped are named in the message, at most this many.
constexpr int MostNamedSkipped = 10;

// What the file's frame and its version lines showed to be cut short or damaged.
void TellShortfall() {
  if (StrayVersionLines > 0) {
    const std::string n = std::to_string(StrayVersionLines);
    const std::string finding =
        StrayVersionLines == 1
            ? "A line after the first begins with a version character, as only a project file's "
              "first line does: the file is damaged. The line was skipped, and the items read "
              "before it were kept."
            : n + " lines after the first begin with a version character, as only a project "
                  "file's first line does: the file is damaged. The lines were skipped, and the "
                  "items read before them were kept.";
    PendingShortfall += (PendingShortfall.empty() ? "" : "\n\n") + finding;
  }
  if (PendingShortfall.empty())
    return;
  // What the lines told already (a load entry read by its default) stays for the save to ask.
  std::string& missing = ProjectItems().MissingFromFile;
  missing += (missing.empty() ? "" : "\n\n") + PendingShortfall;
  PrjWarning("Project file incomplete",
             PendingShortfall +
                 "\n\nSaving this project writes only what was read: you will be asked first.",
             LastLoadedFile);
  PendingShortfall.clear();
}

// One pass of the queue until it is empty, and what it keeps from one line to the next. For an
// import, firstOwn is the list position of the first item the queue may feed (the items it
// creates); otherwise 0.
class TQueueRun {
public:
  TQueueRun(int firstOwn, bool importing);
  // Takes the next line to process off the queue; false when the queue and the deferred lines
  // are both empty.
  bool NextLine(std::string& line);
  // Handles one line taken by NextLine: a fault in it is told, naming the line, and the run
  // goes on with the next.
  void HandleLine(std::string& line);
  // Ends the run once NextLine has no more lines: the last block ends, and what the lines told
  // is told to the user.
  void Finish();

private:
  void RouteLine(std::string& line, bool isFirst);
  void DeferLine(std::string& line);
  bool TakeItemLine(std::string& line);
  bool SkipsLine(const std::string& line);
  void FeedLine(std::string& line, bool isFirst);
  void BlockEnded();
  void TellSkippedItems() const;

  const int fFirstOwn;
  const bool fImporting;
  int fItemLines = 0;
  bool fSkipping = false; // the lines of an item that could not be created are dropped
  int fItemLinesTaken = 0;
  int fSkippedItems = 0;
  // The item lines of the items skipped, as they came, that the user may find them in the file.
  std::string fSkippedLines;
  std::string fCurrent; // the line as it came, for messages; its buffer serves every line
  bool fFirst = true;   // the next line is the first one processed
  int fFirstMade = -1;  // the list position of the first item the queue made
  // The lines deferred by a "#", processed once every other line is, in the order they came.
  std::deque<std::string> fDeferred;
  bool fDeferredNow = false;
};

TQueueRun::TQueueRun(int firstOwn, bool importing) : fFirstOwn(firstOwn), fImporting(importing) {
  ShellBusy = true;
  ProcessingQueue = true;
  fItemLines = static_cast<int>(std::count_if(LineQueue.begin(), LineQueue.end(),
                                              [](const std::string& l) { return IsItemLine(l); }));
  StrayVersionLines = 0;
  EndLineRead = false;
}

bool TQueueRun::NextLine(std::string& line) {
  while (!LineQueue.empty() || !fDeferred.empty()) {
    if (LineQueue.empty()) {
      LineQueue.swap(fDeferred);
      fDeferredNow = true;
    }
    // Quoted lines are literal text: a ";" in them never starts another line. Any other line
    // holding ";" is cut into its pieces once, in place, so that a long line costs its length.
    if (!LineQueue.front().starts_with("\"") && LineQueue.front().find(';') != std::string::npos) {
      std::vector<std::string> pieces = QueuePieces(LineQueue.front());
      LineQueue.pop_front();
      LineQueue.insert(LineQueue.begin(), std::make_move_iterator(pieces.begin()),
                       std::make_move_iterator(pieces.end()));
      continue; // the pieces hold no ";" to cut, but may be none at all
    }
    line = std::move(LineQueue.front());
    LineQueue.pop_front();
    // What follows the file's end line is not part of the file as it was written (told as such
    // when it was read): given to the last item, it would change an item already calculated
    // without its being calculated again, and be saved inside that item's block. Only an item
    // line is read there, with the lines of its own block.
    if (EndLineRead && !fDeferredNow) {
      if (!IsItemLine(line))
        continue;
      EndLineRead = false;
    }
    return true;
  }
  return false;
}

void TQueueRun::HandleLine(std::string& line) {
  fCurrent.assign(line);
  const bool isFirst = std::exchange(fFirst, false);
  try {
    RouteLine(line, isFirst);
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("Error reading project line: ") + e.what(),
               "Line: " + fCurrent);
  }
}

// A "#" line is deferred; an item line makes its item; a line of a skipped block is dropped; any
// other goes to the last item, and what it leaves to the rules of its first character.
void TQueueRun::RouteLine(std::string& line, bool isFirst) {
  if (line.starts_with("#"))
    DeferLine(line);
  if (IsItemLine(line) && !TakeItemLine(line))
    return;
  if (line.empty() || SkipsLine(line))
    return;
  FeedLine(line, isFirst);
}

// Defers a "#" line to the end of the queue and empties it. A run of "#" is taken off at once:
// one "#" per pass would cost a pass over the whole line for each of them.
void TQueueRun::DeferLine(std::string& line) {
  fDeferred.push_back(line.substr(line.find_first_not_of('#') == std::string::npos
                                      ? line.size()
                                      : line.find_first_not_of('#')));
  line.clear();
}

// Creates the item an item line names and empties the line; false when the line is dropped.
bool TQueueRun::TakeItemLine(std::string& line) {
  if (fImporting && fItemLinesTaken++ > 0) {
    // One imported block is one item: an item line hidden in it (a ";" piece) would add an item
    // nobody chose. It and the rest of the block are dropped.
    fSkipping = true;
    return false;
  }
  BlockEnded();
  const TItemTypes kind = ItemKindOfLine(line);
  TBaseItem* item = nullptr;
  if (kind != Nul)
    item = ProjectItems().CreateItem(kind);
  fSkipping = item == nullptr;
  if (item && fFirstMade < 0)
    fFirstMade = ProjectItems().Count() - 1;
  if (fSkipping && ++fSkippedItems <= MostNamedSkipped)
    fSkippedLines += "\n   " + FirstChars(fCurrent, 80);
  PrjSend(WM_SETPROGRESS, ProjectItems().Count(), fItemLines);
  CurrentItemIndex = ProjectItems().Count() - 1;
  line.clear();
  return true;
}

// Whether a line belongs to the block of an item that could not be created, and is dropped.
bool TQueueRun::SkipsLine(const std::string& line) {
  if (!fSkipping)
    return false;
  // Only the end line and a new file's version line end the skipped block early; in an imported
  // block nothing does.
  if (fImporting || (!line.starts_with("-") && !IsProjectFileType(FirstCharCode(line))))
    return true;
  fSkipping = false;
  return false;
}

// Gives a line to the last item, and what it leaves to the rules of its first character.
void TQueueRun::FeedLine(std::string& line, bool isFirst) {
  TBaseItem* last = LastProjectItem();
  // An imported file's lines reach only the items made from it: a line that no such item takes
  // (project data, a version or end line, a line after an item that could not be made) is
  // dropped, whole line or ";" piece alike, so that the open project is never changed.
  if (fImporting && ProjectItems().Count() - 1 < fFirstOwn)
    return;
  if (last) {
    // A fault in an item's line is the item's: reported once for it, naming the line, however
    // deep inside the item it arose.
    try {
      const TItemGuardScope guard;
      last->Process(line);
    } catch (const std::exception& e) {
      last->ReportFailure("Loading", e, "Line: " + FirstChars(fCurrent, 80));
      return;
    }
  }
  if (!line.empty() && (!fImporting || line[0] == 'u'))
    HandleOtherLine(line, isFirst);
}

// The block of the item the queue made last has had its last line: the item tells what only its
// whole block shows, as its end line would.
void TQueueRun::BlockEnded() {
  TBaseItem* last = LastProjectItem();
  if (last == nullptr || fFirstMade < 0 || ProjectItems().Count() - 1 < fFirstMade)
    return;
  try {
    const TItemGuardScope guard;
    last->BlockEnded();
  } catch (const std::exception& e) {
    last->ReportFailure("Loading", e);
  }
}

void TQueueRun::Finish() {
  BlockEnded();
  TellSkippedItems();
  LineQueue.clear();
  // Only now are all the ids the file holds known: an item that read none of its own gets one.
  // An import reads its items one queue at a time and settles them once all are read.
  if (fFirstMade >= 0 && !fImporting)
    ProjectItems().SettleUniqueIds(fFirstMade);
  ShellBusy = false;
  ProcessingQueue = false;
  TellLoadFindings();
  TellShortfall();
}

void TQueueRun::TellSkippedItems() const {
  if (fSkippedItems == 0)
    return;
  const bool one = fSkippedItems == 1;
  PrjWarning("Items skipped",
             std::to_string(fSkippedItems) + " item" + (one ? "" : "s") +
                 " of a kind this version cannot read " + (one ? "was" : "were") + " skipped",
             "Item line" + std::string(one ? "" : "s") + " not read:" + fSkippedLines +
                 (fSkippedItems > MostNamedSkipped ? "\n   ..." : "") + "\n" + LastLoadedFile);
}

// Processes the queue. For an import, firstOwn is the list position of the first item the queue
// may feed (the items it creates); otherwise 0.
void ProcessQueueFrom(int firstOwn, bool importing) {
  TQueueRun run(firstOwn, importing);
  std::string line;
  while (run.NextLine(line))
    run.HandleLine(line);
  run.Finish();
}

} // namespace

void ProcessQueue() {
  ProcessQueueFrom(0, false);
}

void ProcessImportQueue() {
  ProcessQueueFrom(ProjectItems().Count(), true);
}

bool TItemList::LoadProjectFile(const fs::path& fn) {
  ZapItems();
  ProjectLoading = true;
  const bool loaded = ReadProjectFile(fn);
  if (loaded)
    ProcessQueue();
  ProjectLoading = false;
  return loaded;
}
