// The item list: creation by kind, look-ups, clipboard, renumbering, summary, clearing, and
// reading a project file into the line queue.
#include "ItemManager.h"

#include "foundation/Settings.h"
#include "projects/KVHLCheckProjectFile.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

bool ShellBusy = false;
bool ProjectLoading = false;
bool ItemsRenumbering = false;
int CurrentItemIndex = 0;
TItemClipboard ItemClipboard;

namespace {

std::unique_ptr<TItemList> TheList;
int ItemIdCounter = 0;
int WinNoCounter = 100;

std::array<TItemFactory, ItemKindCount>& Factories() {
  // Text pages are this subsystem's own kind; the others are registered by their subsystems.
  static std::array<TItemFactory, ItemKindCount> factories = [] {
    std::array<TItemFactory, ItemKindCount> f;
    for (TItemTypes kind : {UTP, PTP})
      f[kind] = [](TItemTypes k, int id, int winNo) {
        return std::make_unique<TTextPage>(k, id, winNo, woText);
      };
    return f;
  }();
  return factories;
}

void Report(const std::string& prefix, const std::exception& e) {
  PrjWarning("Error", prefix + e.what());
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos)
    return {};
  const auto e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

} // namespace

void RegisterItemKind(TItemTypes kind, TItemFactory factory) {
  if (kind > Nul && kind < ItemKindCount)
    Factories()[kind] = std::move(factory);
}

bool ItemKindRegistered(TItemTypes kind) {
  return kind > Nul && kind < ItemKindCount && static_cast<bool>(Factories()[kind]);
}

std::string CleanPrjMgrLine(const std::string& line) {
  // The flags a line may carry ("!!! ", "? ", or both) go, whatever their order.
  std::size_t i = 0;
  while (i < line.size() && (line[i] == '!' || line[i] == '?' || line[i] == ' '))
    ++i;
  return Trim(line.substr(i));
}

// ---------------------------------------------------------------------------------------------

TItemList& ProjectItems() {
  if (!TheList)
    TheList = std::make_unique<TItemList>();
  return *TheList;
}

void ItemsFreeOnClose() {
  try {
    TheList.reset();
  } catch (const std::exception& e) {
    Report("Item manager ItemsFreeOnClose error: ", e);
  }
}

int ItemCount() {
  return TheList ? TheList->Count() : 0;
}

TBaseItem* ItemId(int Id) {
  return TheList ? TheList->ItemWithId(Id) : nullptr;
}

TBaseItem* LastProjectItem() {
  if (!TheList || TheList->Count() == 0)
    return nullptr;
  return TheList->ItemAt(TheList->Count() - 1);
}

int NextItemId() {
  return ++ItemIdCounter;
}
int LastItemId() {
  return ItemIdCounter;
}
void SetLastItemId(int Id) {
  ItemIdCounter = Id;
}
int NextWinNo() {
  return WinNoCounter += 20;
}

void ClearItemClipboard() {
  ItemClipboard.Item.reset();
  ItemClipboard.Kind = Nul;
  ItemClipboard.Name.clear();
}

void FreeItemClipboard() {
  ClearItemClipboard();
}

// ---------------------------------------------------------------------------------------------

TItemList::~TItemList() {
  while (!fItems.empty())
    Release(fItems.size() - 1);
}

void TItemList::Hold(TBaseItem& item) {
  item.fHolder = this;
  fByNumber.emplace(item.Id(), &item);
}

std::unique_ptr<TBaseItem> TItemList::Release(std::size_t Index) {
  // The item leaves the index before the list, and both before it is freed: what its destructor
  // asks of the project never finds it half gone.
  TBaseItem* item = fItems[Index].get();
  auto [first, last] = fByNumber.equal_range(item->Id());
  for (auto it = first; it != last; ++it)
    if (it->second == item) {
      fByNumber.erase(it);
      break;
    }
  item->fHolder = nullptr;
  std::unique_ptr<TBaseItem> owned = std::move(fItems[Index]);
  fItems.erase(fItems.begin() + static_cast<std::ptrdiff_t>(Index));
  return owned;
}

void TItemList::NumberChanged(TBaseItem& item, int OldId) {
  auto [first, last] = fByNumber.equal_range(OldId);
  for (auto it = first; it != last; ++it)
    if (it->second == &item) {
      fByNumber.erase(it);
      break;
    }
  fByNumber.emplace(item.Id(), &item);
}

TBaseItem* TItemList::ItemWithId(int Id) const {
  auto [first, last] = fByNumber.equal_range(Id);
  if (first == last)
    return nullptr;
  if (std::next(first) == last)
    return first->second;
  // Numbers repeat only for a moment (an item read in before the list is renumbered); the later
  // item is the one meant, as when the list is searched from its end.
  TBaseItem* found = nullptr;
  int at = -1;
  for (auto it = first; it != last; ++it)
    if (const int pos = IndexOf(it->second); pos > at) {
      at = pos;
      found = it->second;
    }
  return found;
}

TBaseItem* TItemList::ItemAt(int i) const {
  if (i < 0 || i >= Count())
    return nullptr;
  return fItems[i].get();
}

int TItemList::IndexOf(const TBaseItem* item) const {
  for (int i = 0; i < Count(); ++i)
    if (fItems[i].get() == item)
      return i;
  return -1;
}

TBaseItem* TItemList::ItemWithWinNo(int wn) const {
  if (fItems.empty() || std::abs(wn) <= 99)
    return nullptr;
  for (int i = Count() - 1; i >= 0; --i)
    if (std::abs(fItems[i]->WinNo()) / 20 == std::abs(wn) / 20)
      return fItems[i].get();
  return nullptr;
}

TBaseItem* TItemList::CreateItem(TItemTypes IWhat) {
  TBaseItem* created = nullptr;
  const int id = NextItemId();
  if (ItemKindRegistered(IWhat)) {
    std::unique_ptr<TBaseItem> item = Factories()[IWhat](IWhat, id, NextWinNo());
    if (item) {
      item->Init();
      created = AppendItem(std::move(item));
    }
  }
  if (!created)
    --ItemIdCounter;
  PrjPost(WM_PROJECTMODIFIED, 442, 0);
  return created;
}

TBaseItem* TItemList::AppendItem(std::unique_ptr<TBaseItem> item) {
  fItems.push_back(std::move(item));
  TBaseItem* p = fItems.back().get();
  Hold(*p);
  p->SetLinks();
  if (!ProjectLoading)
    PrjPost(WM_PRJMGRUPDATE, 0, 0);
  return p;
}

void TItemList::Exchange(int A, int B) {
  if (A < 0 || B < 0 || A >= Count() || B >= Count())
    return;
  std::swap(fItems[static_cast<std::size_t>(A)], fItems[static_cast<std::size_t>(B)]);
}

void TItemList::FreeAndDelete(int Index) {
  try {
    if (Index >= 0 && Index < Count())
      Release(static_cast<std::size_t>(Index));
  } catch (const std::exception& e) {
    Report("Item manager FreeAndDelete error: ", e);
  }
}

void TItemList::CopyItem(int IPos) {
  TBaseItem* item = ItemAt(IPos);
  if (!item)
    return;
  try {
    if (item->What() == OLE) {
      PrjInfoBox("Sorry",
                 "Copy and paste of OLE pages is not supported. Please create a new page from "
                 "scratch",
                 "Item " + item->PrjMgrLine(), 10);
      return;
    }
    ClearItemClipboard();
    ItemClipboard.Kind = item->What();
    ItemClipboard.Item = item->CreateCopy();
    std::string name = ItemClipboard.Item->ItemName();
    const auto colon = name.find(':');
    if (colon != std::string::npos)
      name.erase(0, colon + 1);
    ItemClipboard.Name = name;
    PrjFlash(item->ItemName() + " copied");
  } catch (const std::exception& e) {
    Report("CopyItem error: ", e);
  }
}

bool TItemList::CutItem(int IPos) {
  TBaseItem* item = ItemAt(IPos);
  if (!item)
    return false;
  bool removed = false;
  try {
    const int id = item->Id();
    // Any other item may name it: a file can hold a reference to a later item, which a cut would
    // turn into "#?R" as surely as a later item's.
    std::string users;
    for (int i = 0; i < Count(); ++i)
      if (i != IPos && fItems[i]->UsesId(id))
        users += (users.empty() ? " " : ", ") + std::to_string(fItems[i]->Id());
    if (!users.empty()) {
      PrjInfoBox("Cannot cut item " + std::to_string(id),
                 "This item cannot currently be removed from this project as it is referenced "
                 "by item(s)" +
                     users + " (B/F loads and/or connections)",
                 "", 0);
      return false;
    }
    if (item->What() == OLE) {
      if (!PrjAskYesNo("Delete item " + std::to_string(id) + "?",
                       "You are about to delete this item from this project. THIS OPERATION "
                       "CANNOT BE UNDONE.\n PROCEED ?",
                       "Item " + item->PrjMgrLine()))
        return false;
    } else {
      CopyItem(IPos);
    }
    FreeAndDelete(IPos);
    removed = true;
    Renumber();
    PrjPost(WM_PROJECTMODIFIED, 904, 0);
    PrjPost(WM_PRJMGRUPDATE, 0, 0);
  } catch (const std::exception& e) {
    Report("Item manager CutItem error: ", e);
  }
  return removed;
}

void TItemList::PasteItem() {
  if (!ItemClipboard.Item)
    return;
  try {
    PrjFlash("Pasting " + std::string(ItemKindName(ItemClipboard.Kind)) + ": please wait");
    std::unique_ptr<TBaseItem> copy = ItemClipboard.Item->CreateCopy();
    copy->SetWhat(ItemClipboard.Kind);
    copy->SetId(0);
    copy->SetUniqueId(FreshUniqueId());
    copy->IsNew = false;
    copy->SetWinNo(NextWinNo());
    copy->SetEdited(true);
    fItems.push_back(std::move(copy));
    TBaseItem* p = fItems.back().get();
    Hold(*p);
    p->SetLinks();
    Renumber();
    p->Disp(true);
    PrjPost(WM_PROJECTMODIFIED, 1236, 0);
    PrjFlash("Item pasted");
  } catch (const std::exception& e) {
    Report("Item manager paste item error: ", e);
  }
}

void TItemList::SetDeadLive(bool DL) {
  for (auto& item : fItems) {
    item->SetDeadLive(DL);
    item->SetEdited(true);
  }
  for (auto& item : fItems)
    item->Refresh(0);
  if (!fItems.empty())
    PrjWarning(DL ? "Changed to separate D+L loads" : "Changed to total loads",
               "PLEASE RECHECK ALL YOUR LOADS CAREFULLY AS SOME MAY HAVE BEEN CHANGED");
}

void TItemList::NoteLoadChange(int FromId) {
  if (Count() <= 1)
    return;
  try {
    TBaseItem* from = ItemId(FromId);
    if (!from)
      return;
    if (from->What() != OLE)
      from->SetEdited(true);
    const int pos = IndexOf(from);
    if (pos < Count() - 1) {
      PrjFlash("Please wait");
      for (int i = pos; i < Count(); ++i) {
        fItems[i]->SetEdited(true);
        if (fItems[i]->What() != OLE)
          fItems[i]->Refresh(0);
      }
      PrjKillFlash();
      from->Refresh(0);
    }
  } catch (const std::exception& e) {
    Report("Item manager NoteLoadChange error: ", e);
  }
}

void TItemList::RefreshAll() {
  RefreshFrom(0);
}

void TItemList::RefreshFrom(int First) {
  for (std::size_t i = static_cast<std::size_t>(std::max(First, 0)); i < fItems.size(); ++i)
    if (TBaseItem& item = *fItems[i]; item.What() != OLE)
      ForItem(item, "Recalculation", [&item] { item.Refresh(1635); });
}

bool TItemList::ForItem(TBaseItem& item, const std::string& operation,
                        const std::function<void()>& step) {
  try {
    const TItemGuardScope guard;
    step();
    return true;
  } catch (const std::exception& e) {
    item.ReportFailure(operation, e);
    return false;
  }
}

std::string TItemList::ItemIndexLine(int i) {
  TBaseItem& item = *ItemAt(i);
  std::string line;
  if (!ForItem(item, "Project line", [&] { line = item.PrjMgrLine(); }))
    line = "!!! " + std::to_string(item.Id()) + ": " + item.ItemName();
  return line;
}

void TItemList::AddItemSaveLines(int i, TStrings& ts) {
  TBaseItem& item = *ItemAt(i);
  if (!ForItem(item, "Saving", [&] { item.AddSaveLines(ts); }))
    ts.push_back("{Item " + std::to_string(item.Id()) + " could not be written in full}");
}

void TItemList::Renumber() {
  if (fItems.empty() || ItemsRenumbering)
    return;
  ItemsRenumbering = true;
  try {
    // Duplicate unique ids: a later item with an id already seen gets a new one. Ids are
    // compared whole (1001 is no duplicate of 11001).
    std::set<int> seen;
    for (auto& item : fItems) {
      if (seen.count(item->UniqueId()))
        item->TakeFreshUniqueId(FreshUniqueId());
      seen.insert(item->UniqueId());
    }
    int k = -1;
    for (int p = 0; p < Count(); ++p)
      if (fItems[p]->Id() != p + 1) {
        k = p;
        break;
      }
    if (k >= 0) {
      // One table of the numbers that change, read by every item once: the time grows with the
      // project, not with its square. Of two items that share a number for a moment, the later is
      // the one references mean, as when an item is looked up by number.
      TItemNumbers moved;
      for (int p = 0; p < Count(); ++p)
        if (const int a = fItems[p]->Id(); a >= 1)
          moved.emplace_back(a, p + 1);
      std::stable_sort(moved.begin(), moved.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      TItemNumbers table;
      for (const auto& entry : moved)
        if (!table.empty() && table.back().first == entry.first)
          table.back().second = entry.second;
        else
          table.push_back(entry);
      std::erase_if(table, [](const auto& entry) { return entry.first == entry.second; });
      // Every item is told: one before k can refer to an item after it. Only those whose number
      // or references changed are given a new window block and brought up to date, each as its
      // kind knows best (a beam whose design the new numbers cannot change keeps its results).
      std::vector<int> changed;
      for (int p = 0; p < Count(); ++p)
        if (fItems[p]->RenumberItems(p + 1, table))
          changed.push_back(p);
      ItemIdCounter = Count();
      for (const int p : changed) {
        TBaseItem& item = *fItems[p];
        if (p >= k)
          item.RetagWin(NextWinNo());
        item.RefreshRenumbered();
        // Pages that do not redraw while the list renumbers still show their new number.
        item.UpdateCaption();
      }
    }
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("Item manager renumber error:\n") + e.what());
  }
  ItemsRenumbering = false;
}

void TItemList::AssignItemIds() {
  // The ids held are looked at as they stand: asking an item without one for its id would hand it
  // the next id before the counter stands above the others.
  for (auto& item : fItems)
    if (item->HeldUniqueId() <= 0)
      item->TakeFreshUniqueId(FreshUniqueId());
}

int TItemList::FreshUniqueId() {
  int highest = 0;
  for (const auto& item : fItems)
    highest = std::max(highest, item->HeldUniqueId());
  RaiseUniqueId(highest);
  return NextUniqueId();
}

void TItemList::SettleUniqueIds(int First) {
  std::set<int> seen;
  for (int p = 0; p < Count() && p < First; ++p)
    seen.insert(fItems[p]->HeldUniqueId());
  // An id handed out while the items were read (asked for before the file had given every id) is
  // none of the file's: the items without one of their own are numbered in their order, from
  // above every id the project holds, so a file without ids numbers its items 1001 on.
  for (int p = std::max(First, 0); p < Count(); ++p)
    fItems[p]->ForgetHandedOutUniqueId();
  ResetUniqueIds();
  // Ids read are kept; what follows gets fresh ones, counted from above every id the list holds.
  for (int p = std::max(First, 0); p < Count(); ++p) {
    TBaseItem& item = *fItems[p];
    if (item.UniqueIdHeld() && item.HeldUniqueId() > 0)
      if (seen.insert(item.HeldUniqueId()).second)
        continue;
    item.TakeFreshUniqueId(FreshUniqueId());
    seen.insert(item.HeldUniqueId());
  }
}

void TItemList::AddSummaryLines(TStrings& ts) {
  try {
    ts.push_back("<h>" + ProductNameWithVersion() + " Project Summary");
    ts.emplace_back();
    for (int n = 1; n <= 4; ++n) {
      const std::string caption = SettingText(cvProjectField1 + n - 1);
      if (!caption.empty())
        ts.push_back(caption + ": " + PrjInfo.Field[n]);
    }
    ts.emplace_back();
    ts.push_back("<e>ITEMS:");
    ts.emplace_back();
    if (fItems.empty()) {
      ts.push_back("No items yet added");
      return;
    }
    for (auto& item : fItems) {
      ts.push_back("!4,7,10");
      ForItem(*item, "Project summary", [&] { item->AddSummaryLines(ts); });
      ts.push_back("<¨>");
    }
  } catch (const std::exception& e) {
    Report("Item manager build summary error: ", e);
  }
}

TStrings TItemList::PrtPrjListLines() {
  Renumber();
  TStrings body;
  int count = 0;
  if (PrjInfo.PrtPrjIncSummary) {
    body.emplace_back();
    body.push_back("    <e>Project Summary");
    ++count;
  }
  for (int i = 0; i < Count(); ++i) {
    TBaseItem* item = ItemAt(i);
    if (item->PrtPrjOps <= 0)
      continue;
    body.emplace_back();
    std::string line;
    if (!ForItem(*item, "Print list line", [&] { line = item->PrtPrjListLine(); }))
      line = std::to_string(item->Id()) + ": " + item->ItemName();
    body.push_back(CleanPrjMgrLine(line));
    for (int k = 0; k <= 9; ++k)
      if (item->PrtPrjOps & (1 << k)) {
        body.push_back("    <e>" + item->PrintDesc(1 << k));
        ++count;
      }
  }
  TStrings lines;
  if (count > 0) {
    lines.push_back(
        "The " + (count == 1 ? std::string("sheet") : std::to_string(count) + " sheets") +
        " listed below " + (count == 1 ? "has" : "have") + " been marked for printing:");
    lines.emplace_back();
    lines.push_back("<n>Press the toolbar Edit button [Alt+E] to add or remove items ");
    lines.push_back("<n>Press the toolbar Print button [Alt+P] to print these items");
  } else {
    lines.push_back("Nothing has been marked for printing");
    lines.emplace_back();
    lines.push_back("Press Alt+E or the toolbar Edit button to add items");
  }
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

void TItemList::CloseOLEWindows() {
  for (auto& item : fItems)
    if (auto* page = dynamic_cast<TBaseOLEItem*>(item.get()))
      page->PrepareToClose();
  for (auto& item : fItems)
    if (auto* page = dynamic_cast<TBaseOLEItem*>(item.get()))
      page->ForceCloseWindow();
}

void TItemList::NumberStoredObjects() {
  for (auto& item : fItems)
    if (auto* page = dynamic_cast<TOLEItem*>(item.get()))
      page->ObjectToStore();
}

bool TItemList::StoreOLEData(const std::filesystem::path& fn) {
  std::vector<std::pair<int, const TOleStreamData*>> objects;
  std::vector<TOLEItem*> pages;
  for (auto& item : fItems)
    if (auto* page = dynamic_cast<TOLEItem*>(item.get()))
      if (const TOleStreamData* object = page->ObjectToStore()) {
        objects.emplace_back(page->OLEId, object);
        pages.push_back(page);
      }
  const bool written = WriteOleObjects(OleStorageFileName(fn), objects);
  for (TOLEItem* page : pages)
    page->NoteStored();
  return written;
}

bool TItemList::SaveOLEData(const std::filesystem::path& fn) {
  try {
    StoreOLEData(fn);
  } catch (const std::exception& e) {
    Report("Item manager SaveOLEData error: ", e);
    return false;
  }
  return true;
}

bool TItemList::HoldsEmbeddedObjects() const {
  return std::any_of(fItems.begin(), fItems.end(), [](const auto& item) {
    const auto* page = dynamic_cast<const TOLEItem*>(item.get());
    return page && page->HasObject() && !page->Linked;
  });
}

void TItemList::ZapItems() {
  try {
    CloseOLEWindows();
    while (!fItems.empty()) {
      try {
        Release(fItems.size() - 1);
      } catch (const std::exception&) {
        PrjWarning("Error", "ZapItems item free error");
        break;
      }
    }
    fItems.clear();
    fByNumber.clear();
    MissingFromFile.clear();
    ItemIdCounter = 0;
    WinNoCounter = 100;
    CurrentItemIndex = -1;
    PrjSend(WM_PRJMGRUPDATE, 1799, 0);
    PrjSend(WM_CLOSEITEMWINDOW, 1797, 18);
    PrjSend(WM_CLOSEITEMWINDOW, 1798, 17);
    ResetOLEIds();
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("ZapItems error") + "\n" + e.what());
  }
}

namespace {
std::function<void()> ProjectReadDefaults;
} // namespace

void SetProjectReadDefaults(std::function<void()> reset) {
  ProjectReadDefaults = std::move(reset);
}

bool TItemList::ReadProjectFile(const std::filesystem::path& fn) {
  // A project starts from the defaults, so nothing leaks from the one open before.
  PrjInfo.Reset();
  ForgetProjectSettingsRead();
  if (ProjectReadDefaults)
    ProjectReadDefaults();
  UserNotes.clear();
  PrjInfo.MakeQAFile = false;
  // Only a file that begins with a project version character is read: the Open command and every
  // other reader of whole projects decide it here alike.
  // (An empty file has no first byte: the check step refuses it below.)
  int first = -1;
  if (ProjectFileKind(fn, &first) == TProjectFileKind::Other && first >= 0) {
    PrjWarning("File data error", "This file cannot be read by Korvantis 7",
               "File: " + fn.string());
    return false;
  }
  // What a save of this project killed part-way left beside it is of no use to anyone.
  RemoveStaleSaveFiles(fn);
  // The file's lines go one at a time from its bytes through the frame scan (the item index is
  // made of comment lines, which the check step removes) and the check step into the queue: a
  // file of a million lines is never held whole, nor as a list of its lines.
  const std::size_t queued = LineQueue.size();
  TFrameScan scan;
  bool read = false; // anything at all
  bool firstEmpty = false;
  std::string why;
  const bool whole = ReadFileInPieces(
      fn,
      [&](std::string_view piece) {
        if (!read) {
          read = true;
          firstEmpty = piece.front() == '\r' || piece.front() == '\n';
        }
        if (firstEmpty)
          return;
        scan.MayHoldNul(piece.find('\0') != std::string_view::npos);
        ForEachFileLine(piece, [&scan](std::string& line) {
          scan.Add(line);
          CheckProjectLine(line);
          if (!line.empty() && !line.starts_with("{"))
            LineQueue.push_back(std::move(line));
        });
      },
      &why);
  // The check step refuses a file without lines or with an empty first line; nothing of a file
  // that is refused stays queued.
  if (!whole || !read || firstEmpty) {
    LineQueue.resize(queued);
    PendingShortfall.clear();
    PrjWarning("File error", "Korvantis 7 cannot read this file",
               why.empty() ? fn.string() : fn.string() + "\n" + "The file was not read: " + why);
    return false;
  }
  PendingShortfall = scan.Findings();
  LastLoadedFile = fn.string();
  return true;
}
