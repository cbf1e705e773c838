// The project: one ordered list of items that owns them. Creates items by kind, finds them,
// copies, cuts and pastes them, renumbers them, and writes the project file, the quality-
// assurance file and the XML export.
#pragma once

#include "projects/ItemBase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_document;
}

// Process-wide flags: the shell, the line queue or the configuration save is rebuilding; a
// project file is being loaded; the item list is renumbering. Item displays and project-manager
// updates wait while they are set.
extern bool ShellBusy;
extern bool ProjectLoading;
extern bool ItemsRenumbering;

// The list position of the item the line queue created last (-1 after clearing the project).
extern int CurrentItemIndex;

// Makes an item of one kind with its number and window number; the list calls Init afterwards.
using TItemFactory = std::function<std::unique_ptr<TBaseItem>(TItemTypes kind, int id, int winNo)>;
// Later subsystems register their kinds here (beam, steel column, timber post). Text pages are
// registered by this subsystem. A kind without a factory creates nothing.
void RegisterItemKind(TItemTypes kind, TItemFactory factory);
bool ItemKindRegistered(TItemTypes kind);
// Sets back, before a project file is read, the design settings that new items start from: each
// design leaves its item's settings there for the next new item, and an item read from a file
// whose block does not give a setting takes it from there. Set back to the program's start values,
// a project opened after another reads as it reads in a program just started. The core installs it.
void SetProjectReadDefaults(std::function<void()> reset);

class TItemList {
public:
  TItemList() = default;
  ~TItemList();
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;

  TStrings UserNotes;
  // What the project file that was read lacks when it was cut short (the items its index names
  // that never arrived, a missing or disagreeing end line); empty for a whole file or a new
  // project. Saving would drop what is missing, so the Save commands ask first.
  std::string MissingFromFile;
  // True when the project may be saved: at once for a whole project; for one read from a file
  // that was cut short only when MayAsk and the user answers Yes to the question that names what
  // is missing and that saving drops it. A successful SaveFile clears MissingFromFile.
  bool ConfirmSaveDropsMissing(bool MayAsk);

  int Count() const { return static_cast<int>(fItems.size()); }
  TBaseItem* ItemAt(int i) const;
  TBaseItem* GetItem(int x) const { return ItemAt(x); }
  TBaseItem* ItemWithWinNo(int wn) const;
  int IndexOf(const TBaseItem* item) const;
  // The item whose number is Id, or null; of two with the same number, the later in the list.
  TBaseItem* ItemWithId(int Id) const;

  TBaseItem* CreateItem(TItemTypes IWhat);
  // Appends an item made elsewhere (an import), as CreateItem would after creating it.
  TBaseItem* AppendItem(std::unique_ptr<TBaseItem> item);
  void FreeAndDelete(int Index);
  // Swaps the items at two positions (moving an item up or down); positions outside the list
  // change nothing.
  void Exchange(int A, int B);

  void CopyItem(int IPos);
  // True when the item was removed; a cut refused (the item is used by another, or an OLE page
  // not confirmed) changes nothing.
  bool CutItem(int IPos);
  void PasteItem();

  void SetDeadLive(bool DL);
  void NoteLoadChange(int FromId);
  void RefreshAll();
  // Refreshes (designs, as their windows would show them) the items from position First on.
  void RefreshFrom(int First);
  // Runs one item's part of a whole-project operation (load, recalculation, save, QA file, export,
  // print). A failure is that item's: reported once as "Item N error", the item marked failed,
  // and false returned so that the caller carries on with the next item.
  bool ForItem(TBaseItem& item, const std::string& operation, const std::function<void()>& step);
  // The project-manager line and the project-file lines of the item at position i, guarded as
  // above. A beam writes what it holds without designing, so a failed item is still written as
  // read; an item that fails part-way keeps the lines it wrote and a comment saying so.
  std::string ItemIndexLine(int i);
  void AddItemSaveLines(int i, TStrings& ts);
  void Renumber();
  void AssignItemIds();
  // Once a file's items are read (from list position First on: 0 for a project opened, the first
  // item added for an import): an item that read no id of its own (none, or one refused), or one
  // that an earlier item holds, gets a fresh id above every id the list holds. Until then no fresh
  // id can know the ids of the items still to be read.
  void SettleUniqueIds(int First);
  // A unique id above every id the list's items hold.
  int FreshUniqueId();
  void AddSummaryLines(TStrings& ts);
  // The lines of the print-project list (its window is the user interface's).
  TStrings PrtPrjListLines();
  void ZapItems();
  // Closes the windows of every OLE page.
  void CloseOLEWindows();
  // Writes every OLE page's object into the storage file of the project file being saved, all in
  // one replacement of that file; a failure is reported, ends the step and answers false.
  bool SaveOLEData(const std::filesystem::path& fn);
  // The same without the report: throws EOleStorage, the storage file then left as it was.
  // True when the storage file was written.
  bool StoreOLEData(const std::filesystem::path& fn);
  // Gives every OLE page that keeps an object in the storage file a number, before its lines
  // name it.
  void NumberStoredObjects();
  // Whether an OLE page holds a document kept in the storage file (not a link).
  bool HoldsEmbeddedObjects() const;

  // Project file.
  bool SaveFile(const std::filesystem::path& fn);
  void AddSaveLines(TStrings& ts);
  // Reads, checks and queues a project file's lines; false when it cannot be read. The project
  // starts from the defaults: its record, its settings and the design settings of new items.
  bool ReadProjectFile(const std::filesystem::path& fn);
  // Empties the list and loads a project file whole, as the Open command does: the check step,
  // then the line queue, with ProjectLoading set while it runs. Tools and tests load through it.
  bool LoadProjectFile(const std::filesystem::path& fn);

  // Quality-assurance file beside the project file (written only when none exists).
  static std::filesystem::path QAFileName(const std::filesystem::path& fn);
  void MakeQAFile(const std::filesystem::path& fn);
  // The QA file's lines for a project file name.
  TStrings QALines(const std::filesystem::path& fn);

  // XML export.
  bool XMLFillDoc(pugi::xml_document& doc);
  bool SaveFileAsXML(const std::filesystem::path& fn);
  bool XMLSaveToString(std::string& qProj);
  std::string MaxProgramCode();

private:
  friend class TBaseItem;
  // Every change to the list goes through these, so that the items by number stay in step.
  void Hold(TBaseItem& item);
  std::unique_ptr<TBaseItem> Release(std::size_t Index);
  // An item the list holds changed its number from OldId (told by the item).
  void NumberChanged(TBaseItem& item, int OldId);

  std::vector<std::unique_ptr<TBaseItem>> fItems;
  // The items by number, so that finding one costs the same in a project of any size.
  std::unordered_multimap<int, TBaseItem*> fByNumber;
};

// The one item list of the process, created on first use.
TItemList& ProjectItems();
void ItemsFreeOnClose();
int ItemCount();
// The item whose number is Id (searched from the last), or null.
TBaseItem* ItemId(int Id);
TBaseItem* LastProjectItem();
int NextItemId();
int NextWinNo();
// The last item number handed out. An import reads it to know the numbers its items will get,
// and puts it back when it reads an item again.
int LastItemId();
void SetLastItemId(int Id);

// The copied item, its kind and its name; survives clearing the project.
struct TItemClipboard {
  std::unique_ptr<TBaseItem> Item;
  TItemTypes Kind = Nul;
  std::string Name;
};
extern TItemClipboard ItemClipboard;
void ClearItemClipboard();
void FreeItemClipboard();

// The project-manager line with leading runs of "!" and then "?" removed, blanks trimmed.
std::string CleanPrjMgrLine(const std::string& line);
