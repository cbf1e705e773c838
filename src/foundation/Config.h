// The configuration: maps the settings store and the process-wide values of other units onto the
// keys of the program and user INI files. InitConfig sets the machine-dependent start values,
// ConfigRead reads both files (program file first, so the user file's keys win), ConfigSave writes
// them back when the main window closes. Every key is read with the value already held as its
// default, so a missing key leaves the start value in force. Each reading and saving group
// reports its own failure and the next group runs.
#pragma once

#include "foundation/Settings.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class TQRAIniFile;

// INI sections.
inline constexpr const char* IniSectionFallback1 = "Dravenko";
inline constexpr const char* IniSectionFallback2 = "Halvoran 7";
inline constexpr const char* IniSectionShared = "QRA";

// Addresses supplied with the product: the maker's web site (cvWebSite at process start), the
// product's home page (an empty "Web site" becomes it) and the maker's former domain (a "Web site"
// holding it is dropped).
extern const char* const MakerWebSite;
extern const char* const ProductHomePage;
extern const char* const FormerWebDomain;

// ---- Values of this unit ----------------------------------------------------------------
inline constexpr std::size_t MaxRecentFiles = 12;
// The recent project files, most recent first.
extern std::vector<std::string> RecentFiles;
// The user initials the recent files were last read for.
extern std::string RecentFilesUser;
// The number of program starts, 0 until the program INI file is read.
extern int UsageCount;
extern std::string DefaultSteelDataFile;  // program folder + "HXDemoSteel.dta"
extern std::string DefaultTimberDataFile; // "DEFAULT"
extern std::string ProjectFileMask;       // cvPrjDir + "*." + the first project extension
extern std::string SiblingExportFolder;   // offered by the export to the sibling beam format

// ---- Values that other units keep here --------------------------------------------------
// The configuration reads and writes these; the units that use them (user setup, calculator,
// project record, project manager, notes library, charts, printing, style names) take them from
// here rather than keeping copies.
struct TChartConfig {
  std::array<TColor, 7> Colour{};
  std::array<int, 3> LineWidth{1, 1, 1};
  std::string HeadingFont; // font texts
  std::string LegendFont;
  int WidthMM = 100;
  int HeightMM = 80;
  int BorderWidth = 0;
  bool Tile = false;
};

struct TUserDocument {
  std::string Title;
  std::string File;
};

struct TConfigShared {
  // The screen the main window opens on; the main window sets it before InitConfig.
  int ScreenWidth = 1920;
  int ScreenHeight = 1080;

  std::string UserInitials;
  std::string DisclaimerInitials;
  std::string HelpFile;           // the application's help file
  std::string CurrentProjectFile; // the open project's file name
  bool SummaryNotes = false;      // the project record's summary option
  bool LoadEntryDeadLive = false; // the project record's load entry: separate dead and live
  bool PrjMgrButtons = true;      // the project manager's buttons flag
  std::string StdNotesFileName;
  bool LibraryScriptsPending = false;
  std::string ScriptFolder;
  int CalcLeft = 0, CalcTop = 0, CalcHeight = 330, CalcDP = 2;
  std::string CalcVatRate = "0.20";
  bool DialogsUseEnterEsc = false;
  std::string ThemeName = "Sapphire"; // the name of the current visual style
  std::string PrinterName;            // the selected printer
  bool DefaultStlGradeS355 = true;    // the default steel grade of new beams and columns
  // The sibling product's web sign-in: only the remember flag and the user name are kept; a
  // password is never stored or read.
  bool WebSignInRemember = false;
  std::string WebSignInUser;
  std::array<TUserDocument, 20> UserDocuments;
  TChartConfig ScreenChart;
  TChartConfig PdfChart;
};
extern TConfigShared ConfigShared;

// What units above the foundation plug in. Each is optional; an empty one is skipped.
struct TConfigHooks {
  // The page headings: empty the names table; read the heading keys of a file (Convert: the
  // file has old-style headings to migrate); save them; read the current heading from its file.
  std::function<void()> ClearHeadings;
  std::function<void(TQRAIniFile& Ini, bool Convert)> ReadHeadings;
  std::function<void(TQRAIniFile& Ini)> SaveHeadings;
  std::function<void()> LoadCurrentHeading;
  std::function<std::string()> HeadingFolder;
  // Marks the shell busy (ShellBusy) while the save runs.
  std::function<void(bool Busy)> SetShellBusy;
  // After the default steel grade was read: reset the default design data of new beams and
  // columns from it.
  std::function<void()> DefaultSteelGradeRead;
  // After the user chose another default steel grade: new beams and columns take it at once,
  // keeping the rest of the default design data the user has made.
  std::function<void()> DefaultSteelGradeChanged;
  // The installed printers, the platform's default first.
  std::function<std::vector<std::string>()> InstalledPrinters;
  // Registers the project file types (extensions, description); the platform's registration
  // when empty.
  std::function<void(const std::string& Exts, const std::string& Description)> RegisterFileTypes;
};
extern TConfigHooks ConfigHooks;

// Machine-dependent start values (main window rectangle, data file names, extensions, help file).
void InitConfig();
// Reads the program INI file, then the user INI file when it is another file.
void ConfigRead();
// Writes both files; nothing when another instance of the program is running (SecondInstance).
void ConfigSave();
// Reads the recent files of the current user from the user INI file.
void ReloadHistory();
// The user initials changed from OldInitials: the list in use is kept in the user INI file for
// the old initials, and the list of the new initials is read; initials that have no list of their
// own yet start from the list in use, so that changing one's initials loses no recent project.
void ChangeHistoryUser(const std::string& OldInitials);
// Puts a file at the top of RecentFiles; false for a refused name (empty, holding "~", or a path
// that begins with a single "\").
bool HistoryInsert(const std::string& FileName);
// Removes every entry equal to the name (letter case counts, as in Linux file names); true when
// one was removed.
bool HistoryDelete(const std::string& FileName);

// Set while another instance of the program runs; ConfigSave then writes nothing.
extern bool SecondInstance;
