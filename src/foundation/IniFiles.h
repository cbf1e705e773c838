// INI files held wholly in memory, through which every setting is read and written, and the
// routines that find and move the program and user INI files.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A failure to read or write an INI file, with a message a user can act on.
class EIniFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The largest INI file read: the settings of every program of the family take some tens of
// kilobytes.
inline constexpr std::uintmax_t kMaxIniFileBytes = 16u << 20;

// An INI file read once when the object is made (a missing file gives an empty object). Sections
// and keys match without regard to letter case; values are kept exactly as written. Writes change
// only the memory copy until UpdateFile or Commit writes the whole file, through a temporary file
// renamed over the old one. Comment lines (";" first) are kept; blank lines are not.
// Nothing is written when the object is destroyed: a caller that saved values calls Commit.
class TQRAIniFile {
public:
  // Loads the file; EIniFileError, naming the file, when it exists but cannot be read (also when
  // it is not a regular file, or is larger than kMaxIniFileBytes).
  explicit TQRAIniFile(std::string FileName);

  const std::string& FileName() const { return fFileName; }

  // True once any Save... operation or CopyIniValues has run; false again after UpdateFile.
  bool DataChanged() const { return fDataChanged; }

  std::string ReadString(const std::string& Section, const std::string& Ident,
                         const std::string& Default) const;
  // The value as a decimal (or "$"/"0x" hexadecimal) integer; Default when absent or no integer.
  int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
  // ReadInteger with Default as 0 or 1, true when not 0.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

  // Plain writes: change the memory copy and leave DataChanged alone.
  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

  // Set DataChanged; when Ident is not empty, write the value ("1" or "0" for a Boolean).
  void SaveString(const std::string& Section, const std::string& Ident, const std::string& Value);
  void SaveInteger(const std::string& Section, const std::string& Ident, int Value);
  void SaveBool(const std::string& Section, const std::string& Ident, bool Value);

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  // The key names of a section, the section names, and a section's lines as key=value.
  std::vector<std::string> ReadSection(const std::string& Section) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSectionValues(const std::string& Section) const;
  void DeleteKey(const std::string& Section, const std::string& Ident);

  // Copies from the named file the keys that this file lacks; answers how many. A missing source
  // changes nothing and answers 0; keys present here, also with empty values, are left alone.
  int CopyIniValues(const std::string& SourceFileName);

  // Writes the whole memory copy to the file, then clears DataChanged. EIniFileError on failure
  // (also for a file that is read-only), with the file's old content left in place.
  void UpdateFile();

  // What freeing the object did: when DataChanged, makes a read-only file writable for an
  // administrator, then UpdateFile. Nothing happens without DataChanged, also when plain writes
  // changed the memory copy. EIniFileError when the file cannot be written.
  void Commit();

private:
  struct TLine {
    std::string Key; // empty for a comment line
    std::string Value;
    bool IsKey = false;
  };
  struct TSection {
    std::string Name;
    std::vector<TLine> Lines;
  };

  const TSection* FindSection(const std::string& Section) const;
  TSection* FindSection(const std::string& Section);
  const TLine* FindKey(const std::string& Section, const std::string& Ident) const;
  void Load();
  std::string Render() const;

  std::string fFileName;
  std::vector<std::string> fPreamble; // lines before the first section, kept as they are
  std::vector<TSection> fSections;
  bool fUtf8 = false; // the file began with a UTF-8 byte-order mark; written back the same way
  bool fDataChanged = false;
};

// Deletes from a file every line whose first non-blank character is "=", saves the file when any
// was deleted, and answers how many were. 0 for a missing file; EIniFileError when the file
// cannot be read or written.
int RemoveKeylessLines(const std::string& FileName);

// The program (master) INI file, shared by every user, and the user INI file. Both are located
// through the registry (local-machine and current-user hives, "\Software\Tessaline" or the older
// "\Software\QRA"); by default "QRA_Apps.ini" in the shared or the per-user data folder. When the
// two names are equal the program works with one file.
extern std::string MasterIniName;
extern std::string UserIniName;
// "Tessaline" or "QRA": the registry family under which the master (user) location was found.
extern std::string FamilyKeyWord;
extern std::string UserFamilyKeyWord;

// The program and user INI file names, found or decided from the registry; neither reports to
// the user.
std::string FindMasterIniFile();
std::string FindUserIniFile();
// MasterIniName := FindMasterIniFile; UserIniName := FindUserIniFile.
void InitIniLocations();
const std::string& MasterIniFileName();
const std::string& UserIniFileName();
// Moves a location to a new full name (a bare file name goes into the data folder of its kind;
// an empty one means the default), records it in the registry and copies into the new file the
// keys of the old one that it lacks. Refusals and failures are shown to the user.
void ChangeMasterIniFile(const std::string& NewName);
void ChangeUserIniFile(const std::string& NewName);

// The administrator test of the INI routines: IsUserAdmin, unless a test installs another answer
// (an empty function restores IsUserAdmin).
void SetIniAdminQuery(std::function<bool()> Query);
