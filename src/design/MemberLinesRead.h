// Lines of a beam member's block read without a value: the settings that design nothing (the flag
// percentage, whether details are shown) and the note lines.
#pragma once

#include "foundation/Dialogs.h"
#include "projects/StoredFields.h"

#include <map>
#include <string>
#include <vector>

// Neither setting designs anything the member cannot do without: a line without a value is told
// once, the member keeps the value it held and is designed, and the line goes back without a value
// while the member still holds that value.
class TSettingsNotGiven {
public:
  // The flag percentage line (Field) read without a value while the member flags at FlagIf, or
  // the details line while it shows its details (Shown true) or summary, written as Written: told,
  // naming Item ("Beam 3") and the field.
  void ReadFlag(const std::string& Item, const TStoredField& Field, int FlagIf) {
    Read(Item, Field, std::to_string(FlagIf), "its flag percentage " + std::to_string(FlagIf));
  }
  void ReadDetails(const std::string& Item, const TStoredField& Field, bool Shown,
                   const std::string& Written) {
    Read(Item, Field, Written, Shown ? "showing its details" : "showing its summary");
  }
  // A later line of the key gives the value anew.
  void Forget(const std::string& Key) { fHeld.erase(Key); }
  // What the line keyed Key writes: no value while the member holds what it held when read without
  // one, else Now.
  std::string Written(const std::string& Key, const std::string& Now) const {
    const auto it = fHeld.find(Key);
    return it != fHeld.end() && it->second == Now ? std::string() : Now;
  }
  void Clear() { fHeld.clear(); }

private:
  void Read(const std::string& Item, const TStoredField& Field, const std::string& Held,
            const std::string& Keeps) {
    fHeld[Field.Key] = Held;
    ShowTaskWarning(Item + " error",
                    Field.Field + " is not given in the project file: the beam keeps " + Keeps);
  }

  std::map<std::string, std::string> fHeld;
};

// Adds the note line Note read to Notes. The writer writes a member without notes as one note line
// without text: a first such line is held back (Held), and is a note line only once another note
// line follows it, so that every line of notes that begin with lines without text goes back.
inline void AddNoteLineRead(std::vector<std::string>& Notes, bool& Held, const std::string& Note) {
  if (Notes.empty() && !Held && Note.empty()) {
    Held = true;
    return;
  }
  if (Notes.empty() && Held)
    Notes.emplace_back();
  Held = false;
  Notes.push_back(Note);
}
