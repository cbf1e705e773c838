// The numbers an item reads from its lines of a project file, read whole: a value that is not
// wholly a number of its form ("2x" for a count, "0,7" or "1e3" for a stress), or one beyond what
// the number can hold (forty digits for a stress), is kept here as read, with the field it was
// for, instead of being read as the number it starts with or as infinity. The item is not
// designed while it holds one, names it, and writes it back as read, so that nothing the file
// held is lost or silently changed; an editor that sets the item's fields clears it.
//
// The same store keeps the texts of lengths an item checks itself (a beam's span, a column's
// length): a text that is no number or lies beyond what the item designs goes back to the file as
// it was read for as long as the length is the one read from it.
#pragma once

#include <string>
#include <vector>

class TBaseItem;

// A value of a stored field that was not taken, as it was read: what every message about it is
// built from. The program decides by its parts, never by the sentence made of them.
struct TFieldFault {
  enum class TKind {
    Refused,  // the text is quoted after the field: The length "12abc" is not a number
    Checked,  // Why, a row's check, quotes the text itself: The load "1e9": Numbers ...
    NotGiven, // the field holds no text: The length is not given
  };
  std::string Key;
  std::string Field; // the field as told ("Timber number of members", a load's with its name)
  std::string Text;  // the value as read
  std::string Why;   // the end of its sentence: "is not a number"
  TKind Kind = TKind::Refused;

  // The sentence naming the field, for the engineer.
  std::string Sentence() const;
};

class TStoredNumbers {
public:
  // Reads Text, the value of the line keyed Key, as a whole number (an optional sign and digits)
  // or as a number ("." decimals). True with Value set when it is one, and an empty text gives 0,
  // as the file format reads nothing. Otherwise false, and Text is kept under Key for Field
  // ("Timber number of members"); Value is untouched, but for a whole number beyond the range of
  // int, which is held at the nearest end of it. A number beyond what a single-precision value
  // holds is refused as well. A later good value of the same key forgets it.
  bool ReadWhole(const std::string& Key, const std::string& Field, const std::string& Text,
                 int& Value);
  bool ReadNumber(const std::string& Key, const std::string& Field, const std::string& Text,
                  float& Value);
  // Keeps Text under Key as refused for Field, Why ending its sentence ("is not a stored object
  // number"), and answers false: for a whole number that the field cannot take.
  bool Refuse(const std::string& Key, const std::string& Field, const std::string& Text,
              const std::string& Why);
  // The same for a fault as its reader found it, kept under its Key.
  bool Refuse(TFieldFault Fault);

  // A length the item checks and tells in its own words (a span, a column's length): the number
  // Text gives, 0 for an empty text, not-a-number when it is no number, and the largest
  // single-precision value of its sign for a number beyond what one holds (forty digits), so that
  // it is told as too long (or negative) rather than as no number. Text is kept under Key, with the
  // value read, when it is no number or lies outside 0..Most, so that the file gets it back as
  // read; it is not one of the Faults, which the item's own checks of the length give.
  float ReadLength(const std::string& Key, const std::string& Text, double Most);
  // A whole number of a setting that designs nothing (print options): read as ReadWhole, but a
  // text refused is kept with the value the field then holds, saved back by SavedFor while the
  // field keeps that value, and is not one of the Faults.
  bool ReadSetting(const std::string& Key, const std::string& Field, const std::string& Text,
                   int& Value);
  // Keeps Text under Key to be saved back as read, as no fault: a name the item read and designs
  // in place of (a section or grade the list lacks, which another is substituted for). A later
  // value of the same key forgets it.
  void KeepAsRead(const std::string& Key, const std::string& Field, const std::string& Text);

  // What the line keyed Key writes: the text read when it was refused, else Written.
  std::string Saved(const std::string& Key, const std::string& Written) const;
  // The same for a value the item can change without clearing the store (a span, print options):
  // the text kept under Key while the value is still Now (not-a-number matching not-a-number).
  std::string SavedFor(const std::string& Key, float Now, const std::string& Written) const;
  bool Holds(const std::string& Key) const;
  void Forget(const std::string& Key);
  void Clear() { fKept.clear(); }
  // No fault is kept (texts kept by ReadLength, ReadSetting and KeepAsRead are no faults).
  bool Empty() const;

  // Each value refused, as a sentence naming its field ("Timber number of members "2x" is not a
  // whole number"), in the order read; Fault gives the first, "" when none is kept. Keys starting
  // with one of the characters of Only are the only ones given when Only is not empty.
  std::vector<std::string> Faults(const std::string& Only = "") const;
  std::string Fault(const std::string& Only = "") const;
  // The sentence of the value kept under Key; "" when none is.
  std::string FaultOf(const std::string& Key) const;
  // The fault kept under Key; null when none is.
  const TFieldFault* RefusalOf(const std::string& Key) const;

private:
  struct TKept {
    TFieldFault Of;
    float Value; // what the field held once the text was read (SavedFor)
    bool Fault;  // one of the Faults: the item is not designed while it is kept
  };
  bool Keep(TKept Kept);
  std::vector<TKept> fKept;
};

// Reads an item's unique id from its "#" line whole. A text that is no whole number of 1 to
// 99999999 ("1e9" is not 1, which another item may hold) is told, naming the item, and written back
// as read; the item is given an id of its own (for the QA file and the export) once the whole file
// is read, above every id the file holds. The id designs nothing, so the item is designed all the
// same.
void ReadUniqueId(TBaseItem& Item, const std::string& Text);
