// Reading another project's items and adding chosen ones to the open project.
#include "projects/ImportItems.h"

#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "projects/KVHLCheckProjectFile.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string TrimLeft(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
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

// The digits of a value that is a reaction reference and nothing else, read as every reference is
// read (ReadReactionRef; blanks around it allowed). Free text that merely begins like one ("#7R1
// north") is no reference. False when the value is none.
bool BareReference(const std::string& piece, std::size_t& from, std::size_t& to) {
  const auto eq = piece.find('=');
  if (eq == std::string::npos)
    return false;
  const auto hash = piece.find_first_not_of(' ', eq + 1);
  if (hash == std::string::npos || !ReadReactionRef(std::string_view(piece).substr(hash)))
    return false;
  from = hash + 1;
  to = ReactionRefNumberEnd(piece, hash);
  return true;
}

// Pieces of a block, by line and ";" piece.
using TPieces = std::set<std::pair<std::size_t, std::size_t>>;

// One reference rewritten in a block: where it is (line and ";" piece) and the number it now
// names (0 when it was marked as naming no item).
struct TRewrite {
  std::size_t Line = 0;
  std::size_t Piece = 0;
  int Old = 0;
  int Number = 0;
};

// Rewrites the references of one line of a block, piece by piece; the pieces listed in keep stay
// as written. The rewrites made are added to done.
std::string RenumberLine(const std::string& line, std::size_t lineNo,
                         const std::map<int, int>& newNumbers, std::vector<int>* unresolved,
                         const TPieces& keep, std::vector<TRewrite>* done,
                         const std::string& unresolvedMark = "?") {
  if (line.starts_with("\"") || line.find('#') == std::string::npos)
    return line;
  // The queue cuts a line at each ";": every piece may hold a value of its own.
  std::string result;
  std::size_t from = 0;
  for (std::size_t pieceNo = 0;; ++pieceNo) {
    const auto semi = line.find(';', from);
    std::string piece = line.substr(from, semi == std::string::npos ? semi : semi - from);
    std::size_t a = 0;
    std::size_t b = 0;
    if (!keep.contains({lineNo, pieceNo}) && BareReference(piece, a, b)) {
      const int old = std::stoi(piece.substr(a, b - a));
      int number = 0;
      if (const auto found = newNumbers.find(old); found != newNumbers.end())
        number = found->second;
      else if (unresolved)
        unresolved->push_back(old);
      piece.replace(a, b - a, number > 0 ? std::to_string(number) : unresolvedMark);
      if (done)
        done->push_back({lineNo, pieceNo, old, number});
    }
    result += piece;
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

// Whether the queue makes an item of a block: its item line names a kind that can be created.
bool MakesItem(const TImportEntry& entry) {
  if (entry.Block.empty())
    return false;
  const TItemTypes kind = ItemKindOfLine(entry.Block.front());
  return kind != Nul && ItemKindRegistered(kind);
}

// Queues the lines of a block with its references rewritten (the pieces in keep as written).
void QueueBlock(const TImportEntry& entry, const std::map<int, int>& newNumbers,
                const TPieces& keep, std::vector<TRewrite>* done, const std::string& unresolvedMark,
                std::vector<int>* unresolved = nullptr) {
  for (std::size_t i = 0; i < entry.Block.size(); ++i)
    LineQueue.push_back(
        RenumberLine(entry.Block[i], i, newNumbers, unresolved, keep, done, unresolvedMark));
}

// A dialog service that shows nothing: a trial reading must not ask or tell the user anything.
class TQuietDialogs : public TDialogService {
public:
  int MessageDialog(const TMessageDialogRequest&) override { return 0; }
  int TaskDialog(const TTaskDialogRequest&) override { return 0; }
  void FlashMessage(const std::string&, const std::string&, int) override {}
  bool KillFlashMessages() override { return false; }
  void WaitFlashMessages() override {}
  int OpenWebSite(const std::string&) override { return 0; }
  // An expression the item cannot read is taken as 0: asking again with the same text would loop.
  std::optional<std::string> CorrectExpression(const std::string&, const TMarkedMessage&,
                                               const std::string&, int) override {
    return "0";
  }
};

// A trial reading of a block: no dialog is shown and no window opened, and the item it makes is
// removed again with the item number it took.
class TTrialRead {
public:
  TTrialRead()
      : fDialogs(SetDialogService(&fQuiet)), fLoading(ProjectLoading),
        fCount(ProjectItems().Count()), fLastId(LastItemId()) {
    ProjectLoading = true;
  }
  ~TTrialRead() {
    LineQueue.clear();
    while (ProjectItems().Count() > fCount)
      ProjectItems().FreeAndDelete(ProjectItems().Count() - 1);
    SetLastItemId(fLastId);
    ProjectLoading = fLoading;
    SetDialogService(fDialogs);
  }
  TTrialRead(const TTrialRead&) = delete;
  TTrialRead& operator=(const TTrialRead&) = delete;
  // The item the queued block makes, or null.
  TBaseItem* Read() {
    ProcessImportQueue();
    return ProjectItems().Count() > fCount ? LastProjectItem() : nullptr;
  }

private:
  TQuietDialogs fQuiet;
  TDialogService* fDialogs;
  bool fLoading;
  int fCount;
  int fLastId;
};

// The pieces of a block whose value looks like a reference but is free text (a location, a load
// name, a note), found by asking the item, which knows its references. The block is read on
// trial with every such value rewritten (one naming an item not imported as item 0, which no
// item has): a rewritten value the item does not use as a reference is free text; unless, read
// as written, the item does use it (a reference the first reading had rejected).
TPieces FreeTextPieces(const TImportEntry& entry, const std::map<int, int>& newNumbers) {
  TPieces keep;
  std::vector<TRewrite> done;
  std::vector<TRewrite> suspects;
  // An item counts its own number among those it uses: on trial, a reference to itself is
  // rewritten as one naming no item too.
  std::map<int, int> trialNumbers = newNumbers;
  trialNumbers.erase(entry.SourceNumber);
  {
    TTrialRead trial;
    QueueBlock(entry, trialNumbers, keep, &done, "0");
    if (done.empty())
      return keep;
    if (TBaseItem* item = trial.Read())
      for (const TRewrite& r : done)
        if (!item->UsesId(r.Number)) {
          keep.insert({r.Line, r.Piece});
          suspects.push_back(r);
        }
  }
  if (!suspects.empty()) {
    TTrialRead trial;
    QueueBlock(entry, trialNumbers, keep, nullptr, "0");
    if (TBaseItem* item = trial.Read())
      for (const TRewrite& r : suspects)
        if (r.Old != item->Id() && item->UsesId(r.Old))
          keep.erase({r.Line, r.Piece});
  }
  return keep;
}

} // namespace

TImportRead ReadImportFile(const fs::path& file, TImportFile& out, std::string* why) {
  out = TImportFile{};
  out.FileName = file.string();
  int first = -1;
  const TProjectFileKind kind = ProjectFileKind(file, &first);
  if (kind == TProjectFileKind::Missing || first < 0) {
    if (why)
      *why = "The file could not be read";
    return TImportRead::Unreadable;
  }
  out.Version = first;
  if (kind != TProjectFileKind::Project)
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
    std::string value;
    if (const auto date = HeaderDateOfLine(line))
      out.Details.push_back(
          (*date == THeaderDate::Started ? "Project started: " : "Project last saved: ") +
          FieldValueText(line));
    else if (const int field = ProjectFieldOfLine(line, value); field > 0) {
      // Shown without the blanks it starts with.
      value = TrimLeft(value);
      if (!value.empty())
        out.Details.push_back(SettingText(cvProjectField1 + field - 1) + ": " + value);
    }
  }

  TImportEntry* current = nullptr;
  int running = 0;
  for (std::string line : lines) {
    line = TrimLeft(line);
    // What follows the file's end line belongs to no item of the file, as it is opened.
    if (line.starts_with(EndOfFileMark))
      current = nullptr;
    if (line.empty() || line.starts_with("-"))
      continue;
    if (IsItemLine(line)) {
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

std::string RenumberImportedLine(const std::string& line, const std::map<int, int>& newNumbers,
                                 std::vector<int>* unresolved) {
  return RenumberLine(line, 0, newNumbers, unresolved, {}, nullptr);
}

int ImportEntries(const TImportFile& file, const std::vector<int>& chosen) {
  // The numbers the items of this batch will get, known before any is read: an item may refer to
  // one imported after it, and the readers work out loads as they read.
  std::map<int, int> newNumbers;
  int next = LastItemId();
  for (int index : chosen)
    if (index >= 0 && index < static_cast<int>(file.Entries.size()) &&
        MakesItem(file.Entries[static_cast<std::size_t>(index)]))
      newNumbers.emplace(file.Entries[static_cast<std::size_t>(index)].SourceNumber, ++next);
  std::vector<int> unresolved;
  int created = 0;
  const int firstImported = ProjectItems().Count();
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
      const TPieces keep = FreeTextPieces(entry, newNumbers);
      const int before = ProjectItems().Count();
      QueueBlock(entry, newNumbers, keep, nullptr, "?", &unresolved);
      ProcessImportQueue();
      if (ProjectItems().Count() > before) {
        ++created;
        // An OLE page read its object from the other project's storage file; it is written
        // into this project's under a number of its own.
        if (auto* page = dynamic_cast<TOLEItem*>(LastProjectItem()))
          page->TakeAsImported();
      }
    }
  }
  // Unique ids taken over from the other file may be those of items already here; an item that
  // read none of its own takes one only now, above the ids of every item imported with it.
  ProjectItems().SettleUniqueIds(firstImported);
  ProjectItems().Renumber();
  // Items read from a file are designed as the Open command designs the items it reads, so that
  // the project holds, shows and saves the same whether its items came by opening or importing.
  ProjectItems().RefreshFrom(firstImported);
  if (!unresolved.empty()) {
    std::sort(unresolved.begin(), unresolved.end());
    unresolved.erase(std::unique(unresolved.begin(), unresolved.end()), unresolved.end());
    std::string names;
    for (int n : unresolved)
      names += (names.empty() ? "" : ", ") + std::to_string(n);
    PrjWarning("Import warning",
               "Loads of the imported items take reactions of items that were not imported with "
               "them. These references are marked \"?\": the items that take them are not "
               "calculated or designed until those loads are entered again.",
               "Items of the other project referred to: " + names);
  }
  PrjSend(WM_PROJECTMODIFIED, 0, 0);
  return created;
}
