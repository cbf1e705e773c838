// The process-wide list of steel sections read once per run from the steel section data file:
// sections keyed by designation and numbered by their place in name order (IdxNo), three chains
// that give the weight, depth and table orders, and lookup by designation.
#pragma once

#include "design/BaseSteelSec.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// True once a file has been read with at least one section; the reader does nothing while set.
extern bool SteelDataLoaded;
// The class letters met while reading, in order of first appearance, at most 19.
extern std::string SteelSecCodesFound;
// First section of each chain, indexed by soWeight, soDepth and soTable (soCheck is not used).
extern std::array<TBaseStlSection*, 4> SectionChainHead;
// Index numbers of "127x76x13 UB", "152x152x30 UC" and "305x165x40 UB"; -1 when absent.
extern int DefaultBeamSectionIdx;
extern int DefaultColumnSectionIdx;
extern int FallbackBeamSectionIdx;

// The default data file: the program folder followed by "/HXDemoSteel.dta" (the build copies the
// shipped file beside the program).
std::string DefaultSteelDataFileName();
// Looks for the default file in Folder instead of the program's folder (tests; empty: the
// program's folder again).
void SetSteelDataProgramFolder(const std::string& Folder);

// The progress shown while the file is read (the start-up progress form); all optional.
struct TSteelReaderProgress {
  std::function<void(const std::string& Text, int Max)> Show; // before the first line
  std::function<void(int Position)> Step;                     // at every line
  std::function<void()> ProcessMessages;                      // every 25 lines, from the first
  std::function<void()> Close;                                // after the last line
};
void SetSteelReaderProgress(TSteelReaderProgress Progress);

// Reads the steel section data file once. FileName may be replaced by the default file name when
// the named file is missing or holds no sections (the user is told); the caller may then call
// again with the new name.
void LoadSteelDataFile(std::string& FileName);

int SteelSectionCount();
// The section with that index number; nullptr outside 0 .. count - 1.
TBaseStlSection* SteelSectionAt(int Index);
// The section a designation names, in any of its written forms: blanks round "x", a trailing
// " #", upper or lower case, and the UK designations UKB, UKC and UKPFC or the older UB, UC and
// PFC, whichever naming was in force when the file was read or is now. nullptr when none.
TBaseStlSection* FindSteelSection(const std::string& Name);
// The IdxNo of the section FindSteelSection finds, -1 when none.
int SteelSectionIndex(const std::string& Name);

// The section table of one class: the header line, then one row per section of that class in
// the order of chain Order (1 weight, 2 depth, 3 table).
std::vector<std::string> SectionTableText(char Letter, int Order);

// Clears the cached names of every section, after the naming setting has changed.
void ZapAllSectionNames();

// Frees every section and forgets that data was loaded (at program end; tests start clean).
void FreeSteelSections();
