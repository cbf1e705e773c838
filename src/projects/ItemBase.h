// The base class of every project item: number, unique id, kind, window numbers, output lines,
// and the virtual operations through which the item list, the project file, the QA file, the
// XML export and the windows reach an item. Also the notes merger and the reader of reaction
// references ("#12R1D").
#pragma once

#include "projects/ItemTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_node;
}

using TStrings = std::vector<std::string>;

// The item numbers one renumbering changes: pairs of old number and new number, sorted by the old
// number; a new number below 1 stands for an item that is gone. Written out as its type where a
// header has no reason to know items.
using TItemNumbers = std::vector<std::pair<int, int>>;
// The new number of item Old, or Old itself when the table leaves it as it is.
int NewItemNumber(const TItemNumbers& NewNumbers, int Old);
// The item number of a reaction reference begun by the "#" at `at` of text: digits as the writers
// write a number (no leading zero, at most nine) followed by "R". The end of the digits, or npos
// when no number stands there. Every reader and every rewriter of references goes by it, so that
// what is read as naming an item is what renumbering follows.
std::size_t ReactionRefNumberEnd(std::string_view text, std::size_t at);
// A reaction reference read whole: "#", the item number, "R", the reaction 1 or 2, then "D" (its
// dead part), "L" (its live part) or nothing (the whole reaction), and nothing after it but
// blanks.
struct TReactionRef {
  int Item = 0;
  int Reaction = 0;
  char Part = 0; // 'D', 'L' or 0
};
std::optional<TReactionRef> ReadReactionRef(std::string_view text);
// Rewrites every reaction reference ("#" + item + "R") in text whose item the table renumbers:
// "#" + new number + "R", or "#?R" for an item that is gone. Digits are read whole, so that item
// 13 is never taken for item 1. True when the text changed.
bool RenumberItemRefs(std::string& text, const TItemNumbers& NewNumbers);
// True when Text holds a reaction reference to Item as RenumberItemRefs reads one, anywhere in it:
// what a renumbering that removes Item would turn into "#?R". Every item asked whether it uses
// another (before a cut or a move) answers by it.
bool RefersToItem(std::string_view Text, int Item);

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TRect&) const = default;
};

// A base operation that the item's kind should have supplied was called.
class EItemAssert : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// What the windows layer does for items: set the caption of an item's window and give it a new
// tag. Installed by the user interface; empty in tests and tools.
struct TItemWindowHooks {
  std::function<void(int winNo, const std::string& caption)> SetCaption;
  std::function<void(int oldTag, int newTag)> Retag;
  std::function<void(class TBaseItem& item, bool bringToFront)> Show;
};
extern TItemWindowHooks ItemWindowHooks;

// While a whole-project operation (loading, recalculating all, saving, the QA file, the export,
// printing) runs an item under its per-item guard, a fault inside the item is reported by that
// guard, once, naming the item; the item's own steps that report a fault and raise it again then
// only raise. Outside such a guard (a command on one item's window) they report as they did.
class TItemGuardScope {
public:
  TItemGuardScope();
  ~TItemGuardScope();
  TItemGuardScope(const TItemGuardScope&) = delete;
  TItemGuardScope& operator=(const TItemGuardScope&) = delete;
  static bool Active();
};

// The task warning of a fault that the caller raises again: shown only outside an item guard.
void ShowItemFault(const std::string& Title, const std::string& Text,
                   const std::string& Footer = {});

class TItemList;

class TBaseItem {
public:
  // Stores the kind, number, window number and window kind, and cascades the window rectangle.
  // The item list then calls Init, which runs the parts that rely on virtual operations.
  TBaseItem(TItemTypes Wht, int xId, int wn, TWinOps wco);
  virtual ~TBaseItem();
  TBaseItem(const TBaseItem&) = delete;
  TBaseItem& operator=(const TBaseItem&) = delete;

  // Second construction step: SetId, SetWinNo, RetagWin and the default print options.
  virtual void Init();

  // Fields the kinds use directly.
  int LastWinId = 0;
  bool ShowLinkLoads = false;
  TWinOps WinCloseOp = woUnknown;
  int PrtPrjOps = 0;
  bool Chk = false;
  bool MemberOK = false;
  bool IsNew = false;
  TStrings DispLines;
  TStrings PrintLines;
  std::string ScriptCaption;
  std::string ScriptPrjMgrLine;

  // Properties.
  bool DeadLive() const { return PrjInfo.DeadLive(); }
  int Id() const { return fId; }
  int WinNo() const { return fWinNo; }
  TItemTypes What() const { return fWhat; }
  bool Edited() const { return fEdited; }
  bool LinksSet() const { return fLinksSet; }
  const TRect& WinRect() const { return fWinRect; }
  const TRect& DwgWinRect() const { return fDwgWinRect; }
  void SetDwgWinRect(const TRect& r) { fDwgWinRect = r; }
  int UniqueId() { return GetUniqueId(); }
  // Stores the id and raises the unique-id counter to it; an id out of range is replaced by a fresh
  // one, with a message. The item holds it as its own: a file read later keeps it.
  void SetUniqueId(int id);
  // The id as it stands, without handing one out (0 when the item has none yet).
  int HeldUniqueId() const { return fUniqueId; }
  // Whether the id was read or set, not handed out while the item had none: an item read from a
  // file before the file's other ids are known may have taken one that a later item holds.
  bool UniqueIdHeld() const { return fUniqueIdHeld; }
  // A unique id text refused when read (no whole number of 1 to 99999999): it is written back as
  // read, and the item takes a fresh id of its own once the whole file is read.
  void KeepRefusedUniqueId(const std::string& Text);
  // Gives an item a fresh id (above every id its project holds) without forgetting a refused text.
  void TakeFreshUniqueId(int id);
  // Forgets an id handed out while the item had none of its own (not held): the item takes one in
  // its turn once the ids its file holds are known.
  void ForgetHandedOutUniqueId() {
    if (!fUniqueIdHeld)
      fUniqueId = 0;
  }
  // What the project file's unique id line holds: a refused text as read, else the id.
  std::string UniqueIdFileText();
  bool HasOpenings() { return GetHasOpenings(); }
  bool IsSpliced() { return GetIfSpliced(); }
  TStrings* Notes() { return GetNotes(); }
  std::string StlSecName() { return GetStlSecName(); }

  // A failure of this item inside a whole-project operation (load, recalculation, save, QA file,
  // export, print). The first one is shown as "Item N error" and the item is marked failed; later
  // ones are not shown again. The project goes on with the next item.
  // Where names the place of the fault when it helps (the project-file line being read).
  void ReportFailure(const std::string& operation, const std::exception& e,
                     const std::string& Where = {});
  bool Failed() const { return fFailed; }

  // Virtual operations, in the order the kinds know them. The pure ones are what every kind the
  // item list holds supplies: the compiler refuses to register a kind that lacks one. The others
  // have defaults that a kind keeps unless it has more to say.
  virtual void SetDeadLive(bool MakeDL);
  virtual bool GetHasOpenings();
  virtual bool GetIfSpliced();
  // The item's notes, or nullptr when it keeps none (the default).
  virtual TStrings* GetNotes();
  virtual int GetUniqueId();
  virtual TStrings ViewText();
  virtual void SetEdited(bool Value);
  virtual void SetId(int Value);
  virtual void SetWhat(TItemTypes Value);
  virtual void SetWinNo(int Value);
  virtual void SetWinRect(const TRect& Value);
  virtual void UpdateCaption();
  virtual bool AutoAddOW();
  virtual bool CanShowStl();
  virtual bool CanShowTim();
  // A new item of the same kind holding a copy of this one's data, numbered 0, for the item
  // clipboard.
  virtual std::unique_ptr<TBaseItem> CreateCopy() = 0;
  // The print option bits marked when the item is new: the pages printed with the project.
  virtual int DefPrint() = 0;
  // The lines of the pages the item prints when nothing else is chosen: those of DefPrint.
  virtual TStrings DefPrintLines();
  virtual std::string GetCaption();
  // The lines of the pages of print option bits PrintWhat. The base has one page, its print
  // lines; a kind with more pages, or that designs before printing, says which.
  virtual TStrings GetPrintLines(int PrintWhat);
  virtual std::string ItemName();
  virtual int NoteLines();
  virtual std::string PrintDesc(int Op);
  // The caption of the printed page of print option Op: the caption of the window that shows
  // that page (the item's own caption unless a kind shows the page in another window).
  virtual std::string PrintCaption(int Op);
  // The item's one line in the project manager, the item pickers and the project file's list of
  // items ("{  3: Beam: B3 [4.5 m.] 203x133x25 UB}"): an optional flag ("!!! " when the member
  // fails or is not designed, "? " when it is only flagged), the item number right-aligned in
  // three columns, ": ", and what the item is. Loading a project matches the file's list against
  // the items that arrive by the number each line starts with after its flag, so a line that does
  // not start with the number makes every project that holds the item read as damaged.
  virtual std::string PrjMgrLine() = 0;
  // The item's line in the print-project list: its project-manager line, unless the item says
  // more plainly there what the user reads (a value as typed rather than as held).
  virtual std::string PrtPrjListLine() { return PrjMgrLine(); }
  virtual std::string ProgramCodeStr();
  // Renumbering: the item takes NewId as its number (nothing changes when it is its number now)
  // and rewrites its references to the items the table renumbers, in one pass however many
  // change. True when its number or a reference changed; RefreshRenumbered then brings its output
  // up to date.
  virtual bool RenumberItems(int NewId, const TItemNumbers& NewNumbers);
  // One item's number changes: item OldId becomes NewId; the item is marked edited when its number
  // or a reference changed. False when nothing changed.
  bool Renumber(int OldId, int NewId);
  virtual bool SetVal(int Key, bool Value);
  virtual bool SetVal(int Key, const std::string& Value);
  virtual bool SetVal(int Key, int Value);
  virtual std::string GetStlSecName();
  virtual bool UsesId(int Id);
  virtual int ValidPrtOps();
  // The item's lines of the quality-assurance file, its block of the project file (read back by
  // Process) and its lines of the project summary.
  virtual void AddQALines(TStrings& ts) = 0;
  virtual void AddSaveLines(TStrings& ts) = 0;
  virtual void AddSummaryLines(TStrings& ts) = 0;
  virtual void Clear();
  // Empties what GetNotes answers (nothing when the item keeps no notes).
  virtual void ClearNotes();
  virtual void CopyFrom(TBaseItem& item);
  virtual void DeleteAllWindows();
  virtual void PrintDiag(int DiagNo);
  virtual void ReadUTP(std::string& fileName);
  virtual void Refresh(int DebugTrack);
  // Brings the item's output up to date after a renumbering changed it: marked edited and
  // recalculated in full, unless the item knows that what changed cannot change what it designs.
  virtual void RefreshRenumbered() {
    SetEdited(true);
    Refresh(1844);
  }
  virtual void RetagWin(int NewTag);
  virtual void SetLinks();
  virtual void StlDisp(TDispOps TDO);
  virtual void TimDisp(TDispOps TDO);
  virtual void Touch();
  // The item's element of the XML export.
  virtual void XMLSaveToNode(pugi::xml_node& Node) = 0;
  // Shows the item's output window (BTF: brought to the front), filled with its lines.
  virtual void Disp(bool BTF) = 0;
  // Opens the item's editor.
  virtual void Edit() = 0;
  // Reads one project-file line of the item's block: a line the item takes is emptied.
  virtual void Process(std::string& lcm) = 0;
  // The file has no more lines for the item's block: the next item begins, or the file or the
  // queue ends. A kind whose end line designs the item and tells what only the whole block shows
  // does so here when lines came after that end line or it never came, so that a damaged file
  // tells at its first opening what its saved copy would; once per fault, however often the block
  // ends. Nothing by default.
  virtual void BlockEnded() {}

  // Output lines.
  void AddOutputLine(const std::string& s);
  void AddOutputParagraph(const std::string& s);
  void AddPrintParagraph(const std::string& s);
  void AddNotesToOutput(TStrings notes);

protected:
  [[noreturn]] void Fail(const std::string& text) const;
  // A text read from a project file for a setting of at most MaxChars characters: a longer one
  // (a damaged or edited file) is cut to that length, and the user is told which item and line.
  std::string FileTextHeld(const std::string& Line, const std::string& Value,
                           std::size_t MaxChars) const;

  bool fDeadLive = false;
  TRect fWinRect;
  TRect fDwgWinRect;
  int fId = 0;
  int fUniqueId = 0;
  bool fUniqueIdHeld = false;
  bool fUniqueIdRefused = false;
  std::string fRefusedUniqueId;
  bool fFailed = false;
  bool fLinksSet = false;
  int fWinNo = 0;
  TItemTypes fWhat = Nul;
  bool fEdited = false;

private:
  friend class TItemList;
  int fInitId = 0;
  int fInitWinNo = 0;
  // The list that holds the item, told of every change of its number so that finding an item by
  // number stays right; null while no list holds it (the clipboard's copy, an item being built).
  TItemList* fHolder = nullptr;
};

// From the last line upwards, right-trims each line and deletes it when it is then empty.
void TrimTrailingBlankLines(TStrings& list);

// Turns a note's plain lines into word-wrapped note paragraphs of output markup (mode 0 plain,
// 1 and 2 indented by the first or second tab stop). Notes that already hold markup codes are
// copied as they are.
void MergeTaggedNotes(TStrings notes, TStrings* target, int mode, bool blankFirst);

// The value of a reaction reference (ReadReactionRef), asked of the main window (unfactored kN;
// not-a-number when there is no such item). A text that is no reference gets "?" in front and
// gives 0: one that merely begins like one ("#3R1*2", "#03R1") is never read as the reference it
// begins with.
float LinkedReactionValue(std::string& text);

// The value of the reaction reference Ref taken by item OwnerId, or why it is not known: "" with
// Value set, or the fault with Value 0. Only an item before the owner may be referred to (an
// OwnerId of 0 or below checks no order); a reference to no item, or to one that is not
// calculated, is missing data and never 0 kN.
std::string LinkedReactionFault(const std::string& Ref, int OwnerId, float& Value);
