// The lines that a steel column's block and a timber post's block of the project file share, each
// under the kind's own key letter ("a" a column, "t" a post): the load blocks (a name line makes a
// pair of loads that the value, offset and position lines after it fill), the length, the notes
// and the print options. One reader serves both kinds, so that a line is read, told and kept
// alike whichever kind holds it; the reader says where the two kinds' blocks differ.
#pragma once

#include "columns/ColumnInputs.h"
#include "columns/ColumnLoads.h"
#include "columns/DataBaseCol.h"
#include "foundation/StrUtils.h"
#include "projects/StoredFields.h"

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

// The keys of the older rows (a row with a LaterRow) whose lines the block has read and whose
// values no line of their later rows has given anew since: a text of one that is no value of its
// field is told when the block ends. The member keeps it across the lines of its block.
using TOlderRowsRead = std::set<std::string>;

class TColumnBlockReader {
public:
  // How a kind's block differs from the other's.
  struct TForm {
    char Letter = 'a'; // the key letter: "aln", "tln"
    const TStoredFieldTable* Fields = nullptr;
    // The offset and position lines fill both loads of a pair (a column always, a post in a
    // dead/live project), or only the first, which carries the value of a totals project.
    bool PairShares = true;
    // The value lines set the duration of the load they fill: the dead line dead (total in a
    // totals project), the live line live in either project.
    bool ValueLinesSetDuration = false;
    // A value, offset or position line before any name line is told and left unread for the
    // queue, or told and taken.
    bool HandBackOrphans = true;
    // A whole number refused for its range is placed all the same (the design names it too), or
    // the member keeps what it had.
    bool PlaceRefusedWhole = false;
  };

  // Where a field read by its row goes: the row's key, what the row read and the line's text (a
  // free text unescaped).
  using TPlace =
      std::function<void(const std::string& Key, const TFieldValue& V, const std::string& Text)>;

  // Item names the member as it is told ("Column 7"); NewLoad appends a load of the duration
  // asked (made total in a totals project) as the kind makes its loads.
  TColumnBlockReader(TColLoadList& Loads, const TForm& Form, std::string Item,
                     std::function<TBaseColLoad*(TLoadDur)> NewLoad);

  // A line of a load block; false, touching nothing, for any other line.
  bool ReadLoadLine(std::string& lcm);
  // The offset of the pair last read, once its position is known; then the pair is done.
  void FinishLoadBlock();
  // A line of a row of the kind's table, read as its row says and handed to Place: a free text
  // whole and never told; a length once, as the file holds numbers (ReadLength); an expression
  // kept as read whether or not it can be read (the design names one that cannot); any other value
  // read whole by its row, kept as read in Unread when refused, and told then or, for a row told
  // later, by the member. A line of an older row (one with a LaterRow) is placed as read, and a
  // text of it that is no value is kept in Unread untold, the row's key entered in Older; a line
  // of its later row takes the key out of Older and, when its own value reads, forgets that text,
  // as the save writes the older line from the value the later one gives. False, touching nothing,
  // for a line of no row.
  bool ReadStoredLine(std::string& lcm, TStoredNumbers& Unread, const TPlace& Place,
                      TOlderRowsRead* Older = nullptr);
  // A block begun again: the texts of older rows kept in Unread are forgotten, as is Older.
  void RestartOlderRows(TStoredNumbers& Unread, TOlderRowsRead& Older) const;
  // The faults to tell as the block ends of the older rows in Older: those no later row gave anew.
  std::vector<std::string> OlderRowFaults(const TStoredNumbers& Unread,
                                          const TOlderRowsRead& Older) const;
  // The faults of Unread that keep the member from being designed and that its design does not
  // name itself: a text kept of an older row is the value the design is given too (the older line
  // is read as the value itself), which names it in its own words.
  std::vector<std::string> DesignFaults(const TStoredNumbers& Unread) const;
  // The print options line (Letter, then "p"; a kind that reads longer keys of "p" otherwise
  // asks only for its own key), read by its row of the kind's table (ReadStoredSetting): one that
  // is no whole number is told and written back as read while the member keeps the options it
  // had. Noun: "column", "post".
  bool ReadPrintOptions(std::string& lcm, int& PrtPrjOps, const std::string& Noun);
  // The details choice or the flag percentage line (Letter, then "q" or "?") without a value: told
  // once, the member keeps what Settings hold and is designed, and the line is written back
  // without a value while the member holds it (the list's ReadAs). The details are written
  // Shown or Summary; Noun names the member ("column", "post"). False, touching nothing, for any
  // other line.
  bool ReadDetailsOrFlagNotGiven(std::string& lcm, TBaseColData& Settings, const char* Shown,
                                 const char* Summary, const std::string& Noun);
  // The print options as the file and the export write them: nothing while the member keeps the
  // options of a line that gave none, the text read while it keeps those of a refused one.
  std::string PrintOptionsText(int PrtPrjOps) const;
  // The length (or the length above) of a line of length field F (a row read AsLength): read
  // once, as the file holds numbers, and kept as read in Unread, the member's one store of the
  // texts it refused, when it is no length the row allows (with a length not given: the editors
  // forget either once a length is typed); the fault is told in the design's own words, naming the
  // row's field ("The length").
  TFieldValue ReadLength(const TStoredField& F, const std::string& Value, TStoredNumbers& Unread);

private:
  TColLoadList& fLoads;
  TForm fForm;
  std::string fItem;
  std::function<TBaseColLoad*(TLoadDur)> fNewLoad;

  std::string Key(const char* Rest) const { return fForm.Letter + std::string(Rest); }
};

// The rows of the load block of the kind of key letter Letter ("aln" to "alp" a column's, "tln" to
// "tlp" a post's), in the order the block writes a load's lines: read and written by the block.
template <class TItem> TItemFieldTable<TItem> LoadBlockFields(char Letter) {
  const auto key = [Letter](const char* Rest) { return Letter + std::string(Rest); };
  return {
      BlockField<TItem>(StoredField(key("ln"), "load name", "The name", TFieldForm::Text)),
      BlockField<TItem>(StoredField(key("ld"), "dead", "The load \"%\"", TFieldForm::Expression)
                            .CheckedBy(LoadValueCheck)
                            .Required()),
      BlockField<TItem>(StoredField(key("ll"), "live", "The load \"%\"", TFieldForm::Expression)
                            .CheckedBy(LoadValueCheck)
                            .Required()),
      BlockField<TItem>(
          StoredField(key("lo"), "offset", "The offset of load \"%\"", TFieldForm::Expression)
              .CheckedBy(ExpressionCheck(euMillimetres))),
      BlockField<TItem>(
          StoredField(key("lp"), "position", "The position of load \"%\"", TFieldForm::Choice)
              .OneOf({"A", "1", "2", "3", "4", "-"})
              .Required()),
  };
}

// An effective length of the major or the minor axis as typed, normalised by the list (a plain
// number gains its unit); a text that cannot be read (Read false) is kept as read, to be saved back
// as it was.
void SetEffLenAsTyped(TColLoadList& L, bool Major, const std::string& Text, bool Read);

// The row of the member's length of either kind, keyed Key ("alb", "tl"): read as a length
// (ReadLength) and written in metres with 3 decimals.
template <class TItem> TItemField<TItem> LengthField(std::string Key) {
  return Bound<TItem>(
      StoredField(std::move(Key), "length", "The length", TFieldForm::Number)
          .In(0, MaxColumnLengthm, " m")
          .Required()
          .AsLength(),
      [](TItem& Item, const TFieldValue& V, const std::string&) {
        Item.Loads->Lengthm = static_cast<float>(V.Number);
      },
      [](TItem& Item) { return FloatStrFixedDot(Item.Loads->Lengthm, 3, false); });
}

// The row of the effective length of the major axis (Major) or the minor one of either kind, its
// key, label and field as the kind names them: kept as typed (SetEffLenAsTyped) and exported as
// "LeMajor" or "LeMinor".
template <class TItem>
TItemField<TItem> EffectiveLengthField(std::string Key, std::string Label, std::string Field,
                                       bool Major) {
  return Bound<TItem>(
             StoredField(std::move(Key), std::move(Label), std::move(Field), TFieldForm::Expression)
                 .CheckedBy(EffLenCheck)
                 .Required(),
             [Major](TItem& Item, const TFieldValue& V, const std::string& Text) {
               SetEffLenAsTyped(*Item.Loads, Major, Text, V.Read);
             },
             [Major](TItem& Item) {
               return Major ? Item.Loads->EffLenXPMajor() : Item.Loads->EffLenXPMinor();
             })
      .InXml(Major ? "LeMajor" : "LeMinor");
}

// The row of the flag percentage of either kind, keyed Key ("a?", "t?"): a line that gave none
// goes back without one while the member keeps what it had (ReadDetailsOrFlagNotGiven).
template <class TItem> TItemField<TItem> FlagField(std::string Key) {
  const std::string key = Key;
  return Bound<TItem>(
             StoredField(std::move(Key), "flag %", "The flag percentage", TFieldForm::Whole)
                 .Required(),
             [](TItem& Item, const TFieldValue& V, const std::string&) {
               Item.Data->SetFlagIf(static_cast<int>(V.Number));
             },
             [key](TItem& Item) {
               return Item.Loads->WrittenAsRead(key, std::to_string(Item.Data->FlagIf()));
             })
      .InXml("Flag", [](TItem& Item) { return std::to_string(Item.Data->FlagIf()); });
}

// A control line of a kind's block (its reset, unique id, section, print options, design line):
// the key, the line as the writer puts it before its value ("a# [Unique ID]="), and what reading
// it does (true when the line is taken; it empties the line or leaves it for the queue). A row
// matches a line that begins with its key, as older files write some of these keys with more
// letters after them ("acb"), or with WholeKey only a line whose key is the row's key itself.
template <class TItem> struct TControlLine {
  std::string_view Key;
  std::string_view Written;
  bool WholeKey = false;
  bool (*Read)(TItem& Item, std::string& lcm) = nullptr;
};

// Reads lcm by the first row of Rows that matches it; false, touching nothing, when none does.
template <class TItem>
bool ReadControlLineOf(const std::vector<TControlLine<TItem>>& Rows, TItem& Item,
                       std::string& lcm) {
  for (const TControlLine<TItem>& r : Rows)
    if (r.WholeKey ? LineKey(lcm) == r.Key : std::string_view(lcm).starts_with(r.Key))
      return r.Read(Item, lcm);
  return false;
}

// The line of the row keyed Key as the writer puts it, Value after it; throws std::logic_error
// when Rows has none (a writer's own key).
template <class TItem>
std::string ControlLineText(const std::vector<TControlLine<TItem>>& Rows, std::string_view Key,
                            const std::string& Value = {}) {
  for (const TControlLine<TItem>& r : Rows)
    if (r.Key == Key)
      return std::string(r.Written) + Value;
  throw std::logic_error("no control line " + std::string(Key));
}

// Whether the row that read V refused it as not given: a needed field whose line held no text.
bool RefusedAsNotGiven(const TFieldValue& V);
// Gives Load the value Text of its line as the line's row read it (V): a value the row refused as
// not given leaves the load without one, designed only once it is entered; any other text is the
// load's as read, whether or not it can be read (the design names one that cannot).
void SetLoadValueAsRead(TBaseColLoad& Load, const TFieldValue& V, const std::string& Text);

// A note line of either kind ("/" a note, "(" the older first note, ")" an older further note);
// false, touching nothing, for any other line.
bool ReadNoteLine(TStrings& Notes, std::string& lcm);
// The row of the note line of the kind of key letter Letter ("a/", "t/"): a line without a label.
const TStoredField& NoteField(char Letter);
// The notes as the block writes them: Letter + "/=" alone without notes, else "{notes}" and a line
// a note.
void AddNoteLines(TStrings& ts, char Letter, const TStrings& Notes);
// One "LOAD_" + n element per load that is not an empty row, numbered over those written, with
// the text of each load's value as XP gives it; the number written.
int AddLoadNodes(pugi::xml_node& Node, TColLoadList& L,
                 const std::function<std::string(const std::string&)>& XP);
