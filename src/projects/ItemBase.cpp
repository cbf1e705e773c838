// Base behaviour of every project item, the notes merger and the reaction-reference reader.
#include "ItemBase.h"

#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

// Gives project items their shared state and default behaviour, and holds the routines that read,
// renumber and value reaction references and that turn notes into output paragraphs. An item is
// built in two steps: the constructor stores its numbers, then Init sends them through the virtual
// setters. A change of number goes through SetId, which tells the holding list, while references
// in text are rewritten by RenumberItemRefs. Reading and rewriting both rest on
// ReactionRefNumberEnd, so they agree on what counts as a reference. Windows are reached through
// PrjSend messages and through this hooks object, whose functions may be empty and are tested
// before the calls made here.
TItemWindowHooks ItemWindowHooks;

// The number and window number are also kept in fInitId and fInitWinNo, because Init needs them
// again once the derived object is complete.
TBaseItem::TBaseItem(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : WinCloseOp(wco), fDeadLive(PrjInfo.DeadLive()), fId(xId), fWinNo(wn), fWhat(Wht),
      fInitId(xId), fInitWinNo(wn) {
  // Cascade the window by the item number: eight numbers step across, four step down.
  const int W = static_cast<int>(PrjSend(WM_GETCLIENTWIDTH, 0, 0));
  const int H = static_cast<int>(PrjSend(WM_GETCLIENTHEIGHT, 0, 0));
  // With a client area of 1600 by 900, item 9 gets Left = 80 * 1 + 64 = 144 and Top = 45 * 0 + 36
  // = 36, then Right = 944 and Bottom = 711. The divisions are whole-number ones, so the steps
  // lose any remainder.
  fWinRect.Left = (W / 20) * (xId % 8) + W / 25;
  fWinRect.Top = (H / 20) * ((xId - 1) % 4) + H / 25;
  fWinRect.Right = fWinRect.Left + W / 2;
  fWinRect.Bottom = fWinRect.Top + static_cast<int>(std::lround(3.0 * H / 4.0));
}

// These calls are virtual and DefPrint is pure, so they cannot move into the constructor: there
// the kind's own versions are not yet reachable.
void TBaseItem::Init() {
  SetId(fInitId);
  SetWinNo(fInitWinNo);
  RetagWin(fWinNo);
  PrtPrjOps = DefPrint();
}

TBaseItem::~TBaseItem() {
  // Only the base behaviour can run here: close the windows of the item's block.
  TBaseItem::DeleteAllWindows();
}

void TBaseItem::Fail(const std::string& text) const {
  throw EItemAssert(text);
}

namespace {
// A depth rather than a flag, so that when guards are nested the end of an inner one leaves the
// outer one active.
int ItemGuardDepth = 0;
} // namespace

TItemGuardScope::TItemGuardScope() {
  ++ItemGuardDepth;
}

TItemGuardScope::~TItemGuardScope() {
  --ItemGuardDepth;
}

bool TItemGuardScope::Active() {
  return ItemGuardDepth > 0;
}

void ShowItemFault(const std::string& Title, const std::string& Text, const std::string& Footer) {
  if (!TItemGuardScope::Active())
    ShowTaskWarning(Title, Text, Footer);
}

void TBaseItem::ReportFailure(const std::string& operation, const std::exception& e,
                              const std::string& Where) {
  if (fFailed)
    return;
  // Set before the warning is shown, so that a further failure reported in the meantime already
  // returns at the test above.
  fFailed = true;
  ShowTaskWarning("Item " + std::to_string(fId) + " error", operation + " error: " + e.what(),
                  (Where.empty() ? std::string() : Where + "\n") +
                      "The item is marked as failed; the rest of the project carries on.");
}

std::string TBaseItem::FileTextHeld(const std::string& Line, const std::string& Value,
                                    std::size_t MaxChars) const {
  std::string held = FirstChars(Value, MaxChars);
  if (held.size() < Value.size()) {
    // A line without "=" gives npos, and substr then takes the whole line; the limit of 40 keeps
    // the message short either way.
    const std::string key = FirstChars(Line.substr(0, Line.find('=')), 40);
    ShowTaskWarning("Item " + std::to_string(fId) + " error",
                    "The text of the line \"" + key +
                        "\" read from the project file is longer than " + std::to_string(MaxChars) +
                        " characters: it has been cut to \"" + held + "\" - correct as necessary");
  }
  return held;
}

void TBaseItem::SetUniqueId(int id) {
  // Ids are counted upwards from the highest one seen: an id beyond eight digits (a damaged file)
  // would leave no room to count on, so the item gets a fresh one instead.
  const int highest = 99999999;
  if (id > highest) {
    const int fresh = NextUniqueId();
    ShowTaskWarning("Item " + std::to_string(fId) + " error",
                    "The unique id " + std::to_string(id) +
                        " is out of range: it has been changed to " + std::to_string(fresh));
    id = fresh;
  }
  // A number taken here replaces any refused text, so UniqueIdFileText goes back to writing the
  // number.
  fUniqueId = id;
  fUniqueIdHeld = true;
  fUniqueIdRefused = false;
  fRefusedUniqueId.clear();
  RaiseUniqueId(id);
}

// fUniqueId itself is left alone. Only the held mark is dropped, which lets
// ForgetHandedOutUniqueId clear a number that was merely handed out.
void TBaseItem::KeepRefusedUniqueId(const std::string& Text) {
  fUniqueIdRefused = true;
  fRefusedUniqueId = Text;
  fUniqueIdHeld = false;
}

// Unlike SetUniqueId this leaves fUniqueIdRefused set, so the file line still gets the refused
// text although the item now works with the new id.
void TBaseItem::TakeFreshUniqueId(int id) {
  fUniqueId = id;
  fUniqueIdHeld = true;
  RaiseUniqueId(id);
}

// Asking for the text can change the item: when no text was refused and the id is still 0,
// UniqueId hands one out and stores it.
std::string TBaseItem::UniqueIdFileText() {
  return fUniqueIdRefused ? fRefusedUniqueId : std::to_string(UniqueId());
}

void TBaseItem::SetDeadLive(bool MakeDL) {
  if (MakeDL != PrjInfo.DeadLive()) {
    fDeadLive = MakeDL;
    SetEdited(true);
  }
}

bool TBaseItem::GetHasOpenings() {
  return false;
}
bool TBaseItem::GetIfSpliced() {
  return false;
}
TStrings* TBaseItem::GetNotes() {
  return nullptr;
}

int TBaseItem::GetUniqueId() {
  // Zero means no id yet. The id handed out here is stored, so later calls give the same one, but
  // it is not marked as held and ForgetHandedOutUniqueId may still drop it.
  if (fUniqueId == 0)
    fUniqueId = NextUniqueId();
  return fUniqueId;
}

TStrings TBaseItem::ViewText() {
  return {};
}
void TBaseItem::SetEdited(bool Value) {
  fEdited = Value;
}
// The list is told after fId has changed and is given the old number, so it can move its entry
// from one to the other. A kind that overrides this must still call it, or the list's search by
// number goes stale.
void TBaseItem::SetId(int Value) {
  const int old = fId;
  fId = Value;
  if (fHolder && old != Value)
    fHolder->NumberChanged(*this, old);
}
void TBaseItem::SetWhat(TItemTypes Value) {
  fWhat = Value;
}
void TBaseItem::SetWinNo(int Value) {
  fWinNo = Value;
}
void TBaseItem::SetWinRect(const TRect& Value) {
  fWinRect = Value;
}

void TBaseItem::UpdateCaption() {
  if (PrjSend(WM_GETITEMWINDOW, 0, fWinNo) != 0 && ItemWindowHooks.SetCaption)
    ItemWindowHooks.SetCaption(fWinNo, GetCaption());
}

bool TBaseItem::AutoAddOW() {
  return false;
}
bool TBaseItem::CanShowStl() {
  return false;
}
bool TBaseItem::CanShowTim() {
  return false;
}

TStrings TBaseItem::DefPrintLines() {
  return GetPrintLines(DefPrint());
}
std::string TBaseItem::GetCaption() {
  return "ITEM " + std::to_string(fId);
}
std::string TBaseItem::PrintCaption(int) {
  return GetCaption();
}
TStrings TBaseItem::GetPrintLines(int) {
  return PrintLines;
}
std::string TBaseItem::ItemName() {
  return "Item " + std::to_string(fId);
}
int TBaseItem::NoteLines() {
  return 0;
}
std::string TBaseItem::PrintDesc(int) {
  return "N/A";
}
std::string TBaseItem::ProgramCodeStr() {
  return "DK100";
}

// The base keeps no references, so the table is ignored. A kind that holds references has to
// rewrite them in its own version and count them in the answer.
bool TBaseItem::RenumberItems(int NewId, const TItemNumbers&) {
  if (NewId == fId)
    return false;
  SetId(NewId);
  return true;
}

// Renumber(5, 7) calls RenumberItems(7, {{5, 7}}) on item 5 itself, but RenumberItems(8, {{5, 7}})
// on item 8, which keeps its number and only has its references to 5 rewritten.
bool TBaseItem::Renumber(int OldId, int NewId) {
  if (OldId == NewId)
    return false;
  // No list brings the item up to date afterwards: it waits, marked edited, for its next design.
  const bool changed = RenumberItems(fId == OldId ? NewId : fId, TItemNumbers{{OldId, NewId}});
  if (changed)
    SetEdited(true);
  return changed;
}

int NewItemNumber(const TItemNumbers& NewNumbers, int Old) {
  // INT_MIN makes the search stop at the first pair for Old whatever its new number, even 0 or a
  // negative one. With {{3, 2}, {4, 0}}, 4 gives 0 and 5 gives 5. The table must be sorted, or the
  // search can miss a pair.
  const auto it = std::lower_bound(NewNumbers.begin(), NewNumbers.end(), std::pair{Old, INT_MIN});
  return it != NewNumbers.end() && it->first == Old ? it->second : Old;
}

// For "#12R1D" at 0 the answer is 3, the position of the "R"; "#012R1" and "#R1" give npos. The
// limit of nine digits also means the callers' std::stoi cannot overflow an int.
std::size_t ReactionRefNumberEnd(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '#')
    return std::string_view::npos;
  std::size_t end = at + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9')
    ++end;
  const std::size_t digits = end - at - 1;
  // A number written as the renumbering writes it: no leading zero, and small enough to be one.
  if (digits > 0 && digits <= 9 && end < text.size() && text[end] == 'R' &&
      (text[at + 1] != '0' || digits == 1))
    return end;
  return std::string_view::npos;
}

std::optional<TReactionRef> ReadReactionRef(std::string_view text) {
  // Only trailing spaces are dropped. A leading space makes the text no reference, because the "#"
  // must then stand at position 0.
  const std::size_t last = text.find_last_not_of(' ');
  if (last == std::string_view::npos)
    return std::nullopt;
  text = text.substr(0, last + 1);
  const std::size_t end = ReactionRefNumberEnd(text, 0);
  // The number must be followed by "R" and at least one more character, as text[end + 1] is read
  // below. For "#12R1D" end is 3, the item 12, the reaction 1 and the rest "D".
  if (end == std::string_view::npos || end + 1 >= text.size())
    return std::nullopt;
  TReactionRef ref;
  ref.Item = std::stoi(std::string(text.substr(1, end - 1)));
  const char which = text[end + 1];
  if (which != '1' && which != '2')
    return std::nullopt;
  ref.Reaction = which - '0';
  const std::string_view rest = text.substr(end + 2);
  if (rest == "D" || rest == "L")
    ref.Part = rest[0];
  else if (!rest.empty())
    return std::nullopt;
  return ref;
}

// Each number is looked up once, in the original text, and the result is built apart from it. A
// swap therefore works: with {{1, 2}, {2, 1}}, "#1R1 #2R1" becomes "#2R1 #1R1" and no number is
// changed twice.
bool RenumberItemRefs(std::string& text, const TItemNumbers& NewNumbers) {
  if (NewNumbers.empty() || text.find('#') == std::string::npos)
    return false;
  std::string out;
  std::size_t copied = 0;
  std::size_t at = text.find('#');
  while (at != std::string::npos) {
    const std::size_t end = ReactionRefNumberEnd(text, at);
    if (end != std::string::npos) {
      const std::size_t digits = end - at - 1;
      const int old = std::stoi(text.substr(at + 1, digits));
      const int now = NewItemNumber(NewNumbers, old);
      if (now != old) {
        // Copies up to and including the "#", then writes the new number. copied is left on the
        // "R", so the tail goes out with the next piece: "#12R1D" with 12 gone gives "#", "?" and
        // later "R1D".
        out.append(text, copied, at + 1 - copied);
        out += now < 1 ? std::string("?") : std::to_string(now);
        copied = end;
      }
    }
    at = text.find('#', at + 1);
  }
  // A replacement sets copied to a position past a "#" and a digit, so 0 means that nothing was
  // rewritten and text stays untouched.
  if (copied == 0)
    return false;
  out.append(text, copied, std::string::npos);
  text = std::move(out);
  return true;
}

bool RefersToItem(std::string_view Text, int Item) {
  const std::string number = std::to_string(Item);
  for (std::size_t at = Text.find('#'); at != std::string_view::npos; at = Text.find('#', at + 1)) {
    const std::size_t end = ReactionRefNumberEnd(Text, at);
    // The digits can be compared as text because ReactionRefNumberEnd accepts no leading zeros, so
    // one number has one spelling.
    if (end != std::string_view::npos && Text.substr(at + 1, end - at - 1) == number)
      return true;
  }
  return false;
}

bool TBaseItem::SetVal(int, bool) {
  return false;
}
bool TBaseItem::SetVal(int, const std::string&) {
  return false;
}
bool TBaseItem::SetVal(int, int) {
  return false;
}
std::string TBaseItem::GetStlSecName() {
  return {};
}
bool TBaseItem::UsesId(int) {
  return false;
}
int TBaseItem::ValidPrtOps() {
  return 0;
}

void TBaseItem::Clear() {
  DispLines.clear();
  PrintLines.clear();
}

void TBaseItem::ClearNotes() {
  // Goes through the virtual GetNotes, so a kind that answers its own list there has it emptied
  // without overriding this method.
  if (TStrings* notes = GetNotes())
    notes->clear();
}
// The kinds call this as their inherited copy: the shared fields, never the identity (number,
// unique id, window number).
void TBaseItem::CopyFrom(TBaseItem& item) {
  // The output lines and the edited and failed marks are not copied either; the copy keeps its
  // own.
  fDeadLive = item.fDeadLive;
  fWinRect = item.fWinRect;
  fDwgWinRect = item.fDwgWinRect;
  ShowLinkLoads = item.ShowLinkLoads;
  PrtPrjOps = item.PrtPrjOps;
  Chk = item.Chk;
  MemberOK = item.MemberOK;
  ScriptCaption = item.ScriptCaption;
  ScriptPrjMgrLine = item.ScriptPrjMgrLine;
}

void TBaseItem::DeleteAllWindows() {
  // Without this test an item with window number 0 would close windows 0 to 9. An item with window
  // number 30 closes 30 to 39.
  if (fWinNo <= 0)
    return;
  for (int w = fWinNo; w <= fWinNo + 9; ++w)
    PrjSend(WM_CLOSEITEMWINDOW, 973, w);
}

void TBaseItem::PrintDiag(int) {}
void TBaseItem::ReadUTP(std::string&) {}

void TBaseItem::Refresh(int) {
  if (PrjSend(WM_GETITEMWINDOW, 0, fWinNo) != 0)
    Disp(false);
}

void TBaseItem::RetagWin(int NewTag) {
  // The sign is ignored: for window 30 both 30 and -30 count as the present tag and nothing is
  // done.
  if (std::abs(NewTag) == fWinNo)
    return;
  // Comes before SetWinNo because the hook needs the old tag, which fWinNo still holds here.
  if (ItemWindowHooks.Retag)
    ItemWindowHooks.Retag(fWinNo, NewTag);
  SetWinNo(NewTag);
}

void TBaseItem::SetLinks() {
  fLinksSet = true;
}
void TBaseItem::StlDisp(TDispOps) {}
void TBaseItem::TimDisp(TDispOps) {}
void TBaseItem::Touch() {
  // Writes the field directly, so a kind's own SetEdited does not run when the mark is cleared.
  fEdited = false;
}

void TBaseItem::AddOutputLine(const std::string& s) {
  DispLines.push_back(s);
  PrintLines.push_back(s);
}

void TBaseItem::AddOutputParagraph(const std::string& s) {
  for (TStrings* list : {&DispLines, &PrintLines}) {
    list->emplace_back();
    list->push_back(s);
  }
}

void TBaseItem::AddPrintParagraph(const std::string& s) {
  PrintLines.emplace_back();
  PrintLines.push_back(s);
}

// The notes come by value, so the trimming works on a copy and the item's own notes keep their
// blank lines.
void TBaseItem::AddNotesToOutput(TStrings notes) {
  TrimTrailingBlankLines(notes);
  if (notes.empty())
    return;
  for (TStrings* list : {&DispLines, &PrintLines}) {
    list->emplace_back();
    MergeTaggedNotes(notes, list, 0, true);
  }
}

// ---------------------------------------------------------------------------------------------

void TrimTrailingBlankLines(TStrings& list) {
  try {
    while (!list.empty()) {
      std::string& last = list.back();
      const auto end = last.find_last_not_of(" \t\r\n");
      // A line of nothing but blanks is erased from position 0 and then removed, and the loop goes
      // on to the one above. The first line with text ends the loop, so lines further up keep
      // their trailing blanks: {"a ", "b ", " "} becomes {"a ", "b"}.
      last.erase(end == std::string::npos ? 0 : end + 1);
      if (!last.empty())
        break;
      list.pop_back();
    }
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("Error trimming notes: ") + e.what());
  }
}

namespace {

// Every occurrence, from the left, the replacement not searched again. The text is built anew in
// one pass: replacing in place moves the rest of the text at each occurrence, which made notes of
// many lines cost the square of their length.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // An empty search text is found at every position without moving forward, so the loop below
  // would never end.
  if (from.empty())
    return;
  std::size_t pos = s.find(from);
  if (pos == std::string::npos)
    return;
  std::string out;
  out.reserve(s.size());
  std::size_t done = 0;
  for (; pos != std::string::npos; pos = s.find(from, done)) {
    out.append(s, done, pos - done);
    out += to;
    done = pos + from.size();
  }
  out.append(s, done, std::string::npos);
  s = std::move(out);
}

} // namespace

void MergeTaggedNotes(TStrings notes, TStrings* target, int mode, bool blankFirst) {
  TrimTrailingBlankLines(notes);
  if (notes.empty() || target == nullptr)
    return;
  // Notes with markup codes are appended line by line and return here, so mode and blankFirst have
  // no effect on them.
  if (ListHasTextCodes(notes)) {
    try {
      target->insert(target->end(), notes.begin(), notes.end());
    } catch (const std::exception& e) {
      PrjWarning("Error", std::string("Error merging tagged notes: ") + e.what());
    }
    return;
  }
  try {
    std::string text;
    for (const std::string& l : notes)
      text += l + "\r\n";
    const std::string br = "\r\n";
    const std::string para(1, '\x0E');
    // A line holding only a blank separates paragraphs like an empty one.
    ReplaceAll(text, "\n \r", "\n\r");
    // Three breaks must be replaced before two. "a", "", "", "b" becomes "a", two marks and "b",
    // which keeps one blank line between the paragraphs; taking pairs first would leave a single
    // break that turns into a space before "b".
    ReplaceAll(text, br + br + br, para + para);
    ReplaceAll(text, br + br, para);
    // The breaks still left are line ends inside a paragraph and become one space. The forms with
    // blanks beside the break go first, so that "a " followed by "b" gives "a b" with one space
    // and not two.
    ReplaceAll(text, " " + br + " ", " ");
    ReplaceAll(text, " " + br, " ");
    ReplaceAll(text, br + " ", " ");
    ReplaceAll(text, br, " ");

    if (blankFirst)
      target->emplace_back();
    std::string prefix = mode == 1 ? "<]>" : mode == 2 ? "<}>" : "";
    prefix += "<n><@>";
    std::size_t start = 0;
    std::size_t mark;
    while ((mark = text.find('\x0E', start)) != std::string::npos) {
      const std::string piece = text.substr(start, mark - start);
      // An empty piece comes from two marks in a row and is written as a truly empty line, without
      // the markup prefix.
      target->push_back(piece.empty() ? std::string() : prefix + piece);
      start = mark + 1;
    }
    const std::string rest = text.substr(start);
    if (!rest.empty())
      target->push_back(prefix + rest);
  } catch (const std::exception& e) {
    PrjWarning("Error", std::string("Error merging untagged notes: ") + e.what());
  }
}

float LinkedReactionValue(std::string& text) {
  const std::optional<TReactionRef> ref = ReadReactionRef(text);
  if (!ref) {
    // The added "?" is also the signal to the caller: LinkedReactionFault recognises a text that
    // is no reference by the change.
    text.insert(0, "?");
    return 0.0f;
  }
  int msg;
  if (ref->Part == 'D')
    msg = ref->Reaction == 1 ? WM_GETR1DEAD : WM_GETR2DEAD;
  else if (ref->Part == 'L')
    msg = ref->Reaction == 1 ? WM_GETR1LIVE : WM_GETR2LIVE;
  else
    msg = ref->Reaction == 1 ? WM_GETR1TOTAL : WM_GETR2TOTAL;
  return PrjSendGetFloat(msg, ref->Item, 0);
}

// The checks run from the general to the particular, and the first that fails gives the text.
// Value stays 0 until the last line, so a caller never gets a number along with a fault.
std::string LinkedReactionFault(const std::string& Ref, int OwnerId, float& Value) {
  Value = 0;
  // Which part of a reaction a reference names depends on the project's load entry: while that
  // could not be read from the file, no reaction is taken (a dead and a live part read as two
  // totals would count the load twice).
  if (const std::string fault = ProjectSettingsDesignFault(); !fault.empty())
    return "the reaction " + Ref + " is not taken: " + fault;
  const std::optional<TReactionRef> ref = ReadReactionRef(Ref);
  // Item 5 may take "#4R1" but neither "#5R1" nor "#6R1". A text that is no reference passes this
  // test and is caught below.
  if (ref && OwnerId > 0 && ref->Item >= OwnerId)
    return "the reaction " + Ref + " cannot be found: no calculated item before this one gives it";
  // Has to come before the value is asked for: "#?R1" has no digits, so it would otherwise be
  // reported as not being a reaction at all.
  if (Ref.starts_with("#?R"))
    return "the reaction " + Ref + " names no item (its item was deleted, or was not imported)";
  // LinkedReactionValue may alter its argument, so it works on a copy; Ref stays as written for
  // the messages and for the comparison.
  std::string work = Ref;
  const float v = LinkedReactionValue(work);
  if (work != Ref)
    return "\"" + Ref + "\" is not a reaction of an item (#nR1 or #nR2)";
  if (std::isnan(v)) {
    // An item of a kind that gives reactions answers none while it is not designed (its loads or
    // lengths are at fault): the user is to mend that item, not look for a missing one.
    const auto kind = static_cast<int>(PrjSend(WM_GETITEMKIND, ref ? ref->Item : 0, 0));
    // ref is sure to hold a value here, since a text that could not be read has already returned
    // when work differed from Ref.
    if (kind == whLdOnlyBeam || kind == whStlBeam || kind == whTimBeam || kind == whStlTimBeam ||
        kind == whStlCol || kind == whTimPost)
      return "the reaction " + Ref + " cannot be taken: item " + std::to_string(ref->Item) + " (" +
             std::string(ItemKindName(kind)) + ") is not designed";
    return "the reaction " + Ref + " cannot be found: no calculated item before this one gives it";
  }
  Value = v;
  return {};
}
