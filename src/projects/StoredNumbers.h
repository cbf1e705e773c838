// The numbers an item reads from its lines of a project file, read whole: a value that is not
// wholly a number of its form ("2x" for a count, "0,7" or "1e3" for a stress) is kept here as
// read, with the field it was for, instead of being read as the number it starts with. The item
// is not designed while it holds one, names it, and writes it back as read, so that nothing the
// file held is lost or silently changed; an editor that sets the item's fields clears it.
#pragma once

#include <string>
#include <vector>

class TStoredNumbers {
public:
  // Reads Text, the value of the line keyed Key, as a whole number (an optional sign and digits)
  // or as a number ("." decimals). True with Value set when it is one, and an empty text gives 0,
  // as the file format reads nothing. Otherwise false, and Text is kept under Key for Field
  // ("Timber number of members"); Value is untouched, but for a whole number beyond the range of
  // int, which is held at the nearest end of it. A later good value of the same key forgets it.
  bool ReadWhole(const std::string& Key, const std::string& Field, const std::string& Text,
                 int& Value);
  bool ReadNumber(const std::string& Key, const std::string& Field, const std::string& Text,
                  float& Value);

  // What the line keyed Key writes: the text read when it was no number, else Written.
  std::string Saved(const std::string& Key, const std::string& Written) const;
  bool Holds(const std::string& Key) const;
  void Forget(const std::string& Key);
  void Clear() { fKept.clear(); }
  bool Empty() const { return fKept.empty(); }

  // Each value kept, as a sentence naming its field ("Timber number of members "2x" is not a whole
  // number"), in the order read; Fault gives the first, "" when none is kept. Keys starting with
  // one of the characters of Only are the only ones given when Only is not empty.
  std::vector<std::string> Faults(const std::string& Only = "") const;
  std::string Fault(const std::string& Only = "") const;
  // The sentence of the value kept under Key; "" when none is.
  std::string FaultOf(const std::string& Key) const;

private:
  struct TKept {
    std::string Key;
    std::string Field;
    std::string Text;
    bool Whole;
  };
  bool Keep(const std::string& Key, const std::string& Field, const std::string& Text, bool Whole);
  static std::string Sentence(const TKept& Kept);
  std::vector<TKept> fKept;
};
