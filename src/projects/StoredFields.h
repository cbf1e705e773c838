// The stored fields of an item kind, declared in one table, and the one routine that reads and
// writes every field of every table.
//
// Each item kind lists the fields it keeps in its block of a project file: the key its line
// begins with, the bracketed label the writer puts after it, the field's name as the engineer is
// told it, its form (whole number, number, choice, expression or text), the values it can have,
// and what the design does without a value. ReadStoredField reads a line's value by its row and
// nothing else: a text that is not a value of the field is never read as what it starts with
// ("12abc" is not 12, "1e9" is not 1, "nan" is not a position), it is told once, naming the item
// and the field (and the load, for a field of a load), it is kept as read so that saving gives it
// back byte for byte, and while it is kept the item is not designed where the design depends on
// the field. StoredFieldLine writes a field's line back: the text as read while it is kept, else
// the value the item holds.
//
// How an item kind uses it:
//   static const TStoredFieldTable Fields = {
//       StoredField("alb", "length", "The length", TFieldForm::Number).In(0, 50, " m").Required(),
//       ...};
//   // reading, in the item's line reader:
//   if (const TStoredField* f = FieldOfLine(Fields, line)) {
//     const TFieldValue v = ReadStoredField(*f, FieldValueText(line), Data->Unread, "Column 7");
//     if (v.Read) place v.Number / v.Index / v.Text in the item;
//   }
//   // writing:
//   ts.push_back(StoredFieldLine(FieldNamed(Fields, "alb"), Data->Unread, Fixed3(Lengthm)));
//
// The store is the item's TStoredNumbers: a field whose design cannot go without it is kept there
// as a fault (the item names it and is not designed); a field the design does without is told as
// not used and left for the item to keep as read. A field of each load (its position, its offset)
// passes no store: its text is kept on the load, and the load list names the fault.
#pragma once

#include "projects/StoredNumbers.h"

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

enum class TFieldForm {
  Whole,      // an optional sign and digits
  Number,     // "." decimals, no exponent, nothing after it
  Choice,     // one of the texts the writer writes for it (letters in either case)
  Expression, // a text the evaluator reads, checked by the row's Check
  Text,       // any text; checked by the row's Check when it has one
};

// What the design does when the field holds no value of its own.
enum class TWithout {
  NotDesigned, // the item is not designed until the field is corrected
  Unused,      // the design does not use the field: it is told as not used and kept as read
};

struct TStoredField {
  std::string Key;   // the key the line begins with, as written: "alb", "tk"
  std::string Label; // the writer's bracketed text: "length" gives "alb [length]="
  std::string Field; // the field as told: "The length"; "%" stands for the load's name
  TFieldForm Form = TFieldForm::Text;
  // Whole and Number: the values the field can have, Unit after each in a message (" m").
  double Lo = 0;
  double Hi = 0;
  bool LoOpen = false; // the value must be above Lo, not equal to it
  std::string Unit;
  // Choice: the texts written for it, by index; blanks around a text are ignored.
  std::vector<std::string> Choices;
  // Expression and Text: the end of the sentence that names the field when the text is none of
  // its values ("\"1e9\": Numbers with an exponent are not read"); empty when it is one.
  std::function<std::string(const std::string& Text)> Check;
  // An empty text is no value of the field (a length or a position that is not given).
  bool Needed = false;
  TWithout Without = TWithout::NotDesigned;
  // The writer puts no blank between the key and the label ("tmj[Add moment desc]=").
  bool Tight = false;
  // A text that is no value of the field is kept, not told when read: the item tells it later,
  // while it still holds it (a grade's number, which the grade's name that follows may decide).
  bool ToldLater = false;
  // The older form of a field, whose value the line of the row keyed LaterRow, which the writer
  // puts after it, gives anew (a column's moment evaluated, "amx", and its expression, "ampx"):
  // a text of it that is no value of the field is kept as read and told only when no line of the
  // later row follows it in the block. Empty for a field of today's form.
  std::string LaterRow;
  // An expression given no text is kept among the item's faults, not designed with a default (a
  // post's width and depth); one that cannot be read is named by the design.
  bool EmptyKept = false;
  // The label is a name the user gives (a project field's caption): written in its brackets even
  // when empty ("jt1 []="), never as a line without a label.
  bool LabelByUser = false;
  // A length the item checks and tells in its own words (a column's length): read by
  // ReadStoredLength, not by ReadStoredField.
  bool Length = false;
  // Whole and Number: a value below 0 is refused as one that "cannot be negative", with no upper
  // bound (a width, a count).
  bool NoneNegative = false;

  // A table's rows are written as StoredField(key, label, field, form) followed by what sets the
  // rest: .In(0, 50, " m") .OneOf({"0", "1"}) .CheckedBy(f) .Required() .NotUsed() .NoBlank()
  // .AsLength() .NotNegative() .UserLabel() .TellLater() .KeepEmpty() .OverriddenBy(key).
  TStoredField In(double From, double To, std::string InUnit, bool Open = false) const;
  TStoredField OneOf(std::vector<std::string> Texts) const;
  TStoredField CheckedBy(std::function<std::string(const std::string&)> By) const;
  TStoredField Required() const;
  TStoredField NotUsed() const;
  TStoredField NoBlank() const;
  TStoredField AsLength() const;
  TStoredField NotNegative() const;
  TStoredField UserLabel() const;
  TStoredField TellLater() const;
  TStoredField OverriddenBy(std::string Later) const;
  TStoredField KeepEmpty() const;
  // The row with the label the writer gives one of its values ("ao [check]=0", "tld [total]=").
  TStoredField LabelledAs(std::string OtherLabel) const;
};

TStoredField StoredField(std::string Key, std::string Label, std::string Field, TFieldForm Form);

using TStoredFieldTable = std::vector<TStoredField>;

struct TFieldValue {
  bool Read = false;   // the text is a value of the field: the item places it
  double Number = 0;   // Whole and Number; a whole number refused is still given when it is one
                       // (out of range, or held at the nearest int)
  int Index = -1;      // Choice: the place of the text among the choices
  std::string Text;    // the text read, blanks around it removed
  std::string Fault;   // when not read: the sentence naming the field ("The length "12abc" is ...")
  TFieldFault Refusal; // when not read: what Fault is made of, for the program to decide by
};

// The key of a line: its text before the first blank, "[" or "=".
std::string_view LineKey(std::string_view Line);
// The row of Table whose key is the line's key; null when the table has none.
const TStoredField* FieldOfLine(const TStoredFieldTable& Table, std::string_view Line);
// The row keyed Key; throws std::logic_error when the table has none (a writer's own key).
const TStoredField& FieldNamed(const TStoredFieldTable& Table, std::string_view Key);

// Reads Text, the value of a line of field F, of the item Item ("Column 7"; the warning's title
// is Item + " error"). Load is the name of the load of a load's field ("Roof"), put for the "%"
// of the field's name. A text
// that is no value of the field is told once, naming item, load and field; with a store and a
// field the design cannot do without, it is kept in Kept under F.Key (the item is then not
// designed and writes it back as read), and a later value of the same key forgets it.
TFieldValue ReadStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers* Kept,
                            const std::string& Item, const std::string& Load = {});
// The same without telling: the verdict alone (an editor's check, a test).
TFieldValue CheckStoredField(const TStoredField& F, const std::string& Text,
                             const std::string& Load = {});

// The line of field F: key, label and the text read while Kept holds one under F.Key, else
// Written. A row whose label is empty writes the key, "=" and the value ("a/=Check the base").
std::string StoredFieldLine(const TStoredField& F, const TStoredNumbers& Kept,
                            const std::string& Written);
// The line of field F holding Value as it stands (a load's field, kept on the load).
std::string StoredFieldLine(const TStoredField& F, const std::string& Value);

// Reads Text, the value of a line of a length field F (AsLength), once, as the file holds numbers:
// Number is the length (0 for an empty text, not-a-number for no number, the largest
// single-precision value of its sign for forty digits), Read whether it lies in F's range.
// Lengths keeps a text that is no length of F under F.Key to be saved back as read (SavedFor),
// and forgets one it held; the item tells and refuses the length in its own words.
TFieldValue ReadStoredLength(const TStoredField& F, const std::string& Text,
                             TStoredNumbers& Lengths);

// A whole number of a setting that designs nothing (an item's print options), read by its row F:
// as ReadStoredField, but a text that is no whole number is not told here (Fault is its sentence,
// for the item to tell in its own words) and is kept in Kept under F.Key with the value the
// setting then holds, which is Value, untouched (but for a whole number beyond the range of int,
// held at the nearest end of it). StoredSettingText gives the text back while the setting still
// holds that value; it is no fault of the item.
TFieldValue ReadStoredSetting(const TStoredField& F, const std::string& Text, TStoredNumbers& Kept,
                              int& Value);
// The value of a setting's line: the text kept for it while Now is the value it was kept with,
// else Now.
std::string StoredSettingText(const TStoredField& F, const TStoredNumbers& Kept, int Now);

// The lines of a number and a name that give one value, the name, read after the number,
// deciding it when it can (a timber grade's number "tg" and its name "tn"), each written as
// StoredFieldLine writes it: the number's line first, but while Kept holds a refused text of the
// number and none of the name, the name's line first, so that the number is read back last and
// refused, as it was read. Appended to Lines.
void AddNumberAndNameLines(std::vector<std::string>& Lines, const TStoredNumbers& Kept,
                           const TStoredField& Number, const std::string& NumberWritten,
                           const TStoredField& Name, const std::string& NameWritten);

// Keeps the refusal of V, a value not read, in Kept under Key, and has V's Fault name it as kept
// (a needed field given no text is quoted as read: "The length "" is not given").
void KeepRefusal(TFieldValue& V, TStoredNumbers& Kept, const std::string& Key);

// ---- A check order given without the section it checks ---------------------------------------
// The check order 0 checks the section its block names after it (Section, the row of that line):
// read while no section line has been, it has none, and the section a new member starts with is
// not checked in its place without a word. Its fault (Section's field "is not given for the check
// order 0") is kept in Kept under Key, a key of no line, so that it writes no line; the member
// tells it with its faults and is not designed while it is kept. Without says whether the order
// read is 0 with no section line read before it: otherwise the fault is forgotten, as it is by
// ForgetCheckWithoutSection once a section line is read after the order, or an editor sets the
// member's order and section.
void KeepCheckWithoutSection(TStoredNumbers& Kept, const std::string& Key,
                             const TStoredField& Section, bool Without);
void ForgetCheckWithoutSection(TStoredNumbers& Kept, const std::string& Key);

// ---------------------------------------------------------------------------------------------
// A table whose refusals are told otherwise than one warning each (the project data, whose
// findings are told together once the file is read): ReadStoredField, but a text that is no value
// of the field is handed to Tell, with the end of its sentence ("is not a number"), and no warning
// is shown.
TFieldValue ReadStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers* Kept,
                            const std::function<void(const std::string& Why)>& Tell);
// ---- Fields of an item whose owner tells its faults -----------------------------------------
// A beam's design members and bearings read their fields by their rows as ReadStoredField does,
// but the beam tells the first fault of its members once its block is read (with its own faults),
// so that a fault is not told twice. KeepStoredField keeps a text that is no value of F in Kept
// under StoreKey (F.Key when empty), whatever F.Without, and tells it here only when the item does
// not use the field (Used false: a bearing end that designs nothing), as not used and kept as read.
// EmptyWhy ends the sentence of an empty text of a needed field ("is not a whole number"; "is not
// given" when empty).
TFieldValue KeepStoredField(const TStoredField& F, const std::string& Text, TStoredNumbers& Kept,
                            const std::string& Item, bool Used = true,
                            const std::string& StoreKey = {}, const std::string& EmptyWhy = {},
                            const std::string& Load = {});

// ---- A field and where the item holds it, in one row -----------------------------------------
// A kind's field is one row of the kind's table of item fields: the stored field (key, label,
// form, values, what an empty value means) and the item's member it reads and writes, so that the
// reader places a value, and the writer writes its line, by the row and nothing else. Place is
// given what the row read and the line's text (a free text unescaped); Held gives the text the
// item holds for the line, written by StoredFieldLine unless the item's store keeps a text of the
// row refused when read. A row of a member is made by MemberField, whose member type the compiler
// checks against what the row reads; a row whose value is placed and written otherwise by Bound.
// A row that its block reads and writes (a load's field) is BlockField: it holds neither.
template <class TItem> struct TItemField {
  TStoredField Row{};
  std::function<void(TItem& Item, const TFieldValue& V, const std::string& Text)> Place{};
  std::function<std::string(TItem& Item)> Held{};
  // The number of a number and a name that give one value: written with the next row, the name,
  // by AddNumberAndNameLines.
  bool NameFollows = false;
  // The label the writer gives the value the item holds, when it is not the row's own (a check
  // order's label names the order).
  std::function<std::string(TItem& Item)> Label{};
  // The line is written only when the item holds a value of it (null: always).
  std::function<bool(TItem& Item)> When{};
  // The attribute of the item's XML element that exports the field (empty: none). Xml gives the
  // XML's own form of the value ("Y" or "N", a grade by its name; null: the text the line holds),
  // and XmlAsRead says whether a text the item keeps refused for the row is exported in its place,
  // as its line writes it back.
  std::string XmlName{};
  std::function<std::string(TItem& Item)> Xml{};
  bool XmlAsRead = true;

  TItemField WithName() const {
    TItemField f = *this;
    f.NameFollows = true;
    return f;
  }
  TItemField LabelBy(std::function<std::string(TItem& Item)> By) const {
    TItemField f = *this;
    f.Label = std::move(By);
    return f;
  }
  TItemField WrittenWhen(std::function<bool(TItem& Item)> Holds) const {
    TItemField f = *this;
    f.When = std::move(Holds);
    return f;
  }
  TItemField InXml(std::string Name, std::function<std::string(TItem& Item)> Value = nullptr,
                   bool AsRead = true) const {
    TItemField f = *this;
    f.XmlName = std::move(Name);
    if (Value)
      f.Xml = std::move(Value);
    f.XmlAsRead = AsRead;
    return f;
  }
};

template <class TItem> using TItemFieldTable = std::vector<TItemField<TItem>>;

// The rows of Parts in turn, as one table: a kind whose table holds rows another kind shares (a
// load block's) writes its own rows before and after them.
template <class TItem>
TItemFieldTable<TItem> JoinedFieldTables(std::initializer_list<TItemFieldTable<TItem>> Parts) {
  TItemFieldTable<TItem> table;
  for (const TItemFieldTable<TItem>& part : Parts)
    table.insert(table.end(), part.begin(), part.end());
  return table;
}

// A free text (a Text row without a Check) is written escaped: the line queue cuts lines at ";".
std::string HeldFreeText(const TStoredField& F, const std::string& Value);

template <class TItem>
TItemField<TItem>
Bound(TStoredField Row,
      std::function<void(TItem& Item, const TFieldValue& V, const std::string& Text)> Place,
      std::function<std::string(TItem& Item)> Held) {
  return {std::move(Row), std::move(Place), std::move(Held)};
}

// A row read and written by its block (a load's field), or read by the block and written from the
// item (Held: the print options, read as a control line).
template <class TItem>
TItemField<TItem> BlockField(TStoredField Row,
                             std::function<std::string(TItem& Item)> Held = nullptr) {
  return {std::move(Row), nullptr, std::move(Held)};
}

// A row held in Member of the part of the item that PartOf gives (a reference): a text as read (a
// free text written escaped), a flag as its choice "0" or "1", a whole number as its digits.
template <class TItem, class TPartOf, class TPart, class TValue>
TItemField<TItem> MemberField(TStoredField Row, TPartOf PartOf, TValue TPart::*Member) {
  static_assert(std::is_same_v<TValue, std::string> || std::is_same_v<TValue, bool> ||
                    std::is_same_v<TValue, int>,
                "a member field holds a text, a flag or a whole number");
  const auto place = [PartOf, Member](TItem& Item, const TFieldValue& V, const std::string& Text) {
    TPart& part = PartOf(Item);
    if constexpr (std::is_same_v<TValue, std::string>)
      part.*Member = Text;
    else if constexpr (std::is_same_v<TValue, bool>)
      part.*Member = V.Index == 1;
    else
      part.*Member = static_cast<int>(V.Number);
  };
  // The value as the item holds it, which the XML exports: a free text as typed, not escaped.
  const auto value = [PartOf, Member](TItem& Item) -> std::string {
    const TPart& part = PartOf(Item);
    if constexpr (std::is_same_v<TValue, std::string>)
      return part.*Member;
    else if constexpr (std::is_same_v<TValue, bool>)
      return part.*Member ? "1" : "0";
    else
      return std::to_string(part.*Member);
  };
  // The line writes a free text escaped.
  const TStoredField row = Row;
  const auto held = [value, row](TItem& Item) -> std::string {
    if constexpr (std::is_same_v<TValue, std::string>)
      return HeldFreeText(row, value(Item));
    else
      return value(Item);
  };
  TItemField<TItem> f{std::move(Row), place, held};
  f.Xml = value;
  return f;
}

// The stored fields of Table, as the readers, the editors and the tests read them.
template <class TItem> TStoredFieldTable StoredFieldsOf(const TItemFieldTable<TItem>& Table) {
  TStoredFieldTable rows;
  rows.reserve(Table.size());
  for (const TItemField<TItem>& f : Table)
    rows.push_back(f.Row);
  return rows;
}

// Places what the row of Table keyed Key read (V, and Text as the line holds it) in Item. A row
// its block reads is never handed here: std::logic_error.
template <class TItem>
void PlaceItemField(const TItemFieldTable<TItem>& Table, TItem& Item, const std::string& Key,
                    const TFieldValue& V, const std::string& Text) {
  for (const TItemField<TItem>& f : Table)
    if (f.Row.Key == Key) {
      if (!f.Place)
        throw std::logic_error("the stored field " + Key + " is read by its block");
      f.Place(Item, V, Text);
      return;
    }
  throw std::logic_error("no stored field " + Key);
}

// Appends the line of each row of Table, in the table's order, from Item: the text Kept holds
// for the row while it keeps one refused, else what the item holds; a number whose name follows
// with the name (AddNumberAndNameLines). Block writes each run of rows its block writes, given
// the run's first row. The rows from the one keyed From (the first when empty) to the one before
// the row keyed To (the last when empty): the item writes its other lines between them.
template <class TItem>
void AddItemFieldLines(std::vector<std::string>& Lines, const TItemFieldTable<TItem>& Table,
                       TItem& Item, const TStoredNumbers& Kept,
                       const std::function<void(const TStoredField& First)>& Block,
                       std::string_view From = {}, std::string_view To = {}) {
  std::size_t i = 0;
  while (!From.empty() && i < Table.size() && Table[i].Row.Key != From)
    ++i;
  for (; i < Table.size() && (To.empty() || Table[i].Row.Key != To); ++i) {
    const TItemField<TItem>& f = Table[i];
    if (!f.Held) {
      Block(f.Row);
      while (i + 1 < Table.size() && !Table[i + 1].Held)
        ++i;
    } else if (f.When && !f.When(Item)) {
      continue;
    } else if (f.NameFollows && i + 1 < Table.size()) {
      const TItemField<TItem>& name = Table[++i];
      AddNumberAndNameLines(Lines, Kept, f.Row, f.Held(Item), name.Row, name.Held(Item));
    } else {
      Lines.push_back(
          StoredFieldLine(f.Label ? f.Row.LabelledAs(f.Label(Item)) : f.Row, Kept, f.Held(Item)));
    }
  }
}

// The value of the attribute Name of Item's XML element, by the row of Table that exports it: the
// text Kept holds for the row while it keeps one refused (when the row exports it), else the XML's
// own form of the value, else the text the row's line holds. Throws std::logic_error when no row
// exports Name (an exporter's own name).
template <class TItem>
std::string ItemFieldXml(const TItemFieldTable<TItem>& Table, TItem& Item,
                         const TStoredNumbers& Kept, std::string_view Name) {
  for (const TItemField<TItem>& f : Table)
    if (f.XmlName == Name) {
      if (!f.Xml && !f.Held)
        throw std::logic_error("the stored field " + f.Row.Key + " holds no value to export");
      const std::string value = f.Xml ? f.Xml(Item) : f.Held(Item);
      return f.XmlAsRead ? Kept.Saved(f.Row.Key, value) : value;
    }
  throw std::logic_error("no stored field exported as " + std::string(Name));
}

// ---- A free text whose key says how it is written --------------------------------------------
// A free text (a Text row without a Check: an OLE page's description and linked file, a text
// page's source file, the project's own texts) is written as it stands or, where that form cannot
// carry it, escaped (HeldFreeText) with EscapedKeyMark after the row's key ("xje [description]="),
// so that its reader knows to unescape it. FreeTextLine writes the text as it stands while it
// holds no ";", which the line queue would cut the line at; EscapedFreeTextLine always escapes.
// A row that is no free text is never written so: std::logic_error.
std::string FreeTextLine(const TStoredField& F, const std::string& Text);
std::string EscapedFreeTextLine(const TStoredField& F, const std::string& Text);
// Whether Line, a line of row F, carries EscapedKeyMark right after the row's key.
bool KeyMarksEscaped(const TStoredField& F, std::string_view Line);
// The free text of Line, a line of row F whose value the reader took as Value: unescaped when
// the line's key carries the mark, else Value as it stands.
std::string FreeTextOfLine(const TStoredField& F, std::string_view Line, const std::string& Value);
