// The program information report: the markup lines of the "Program information" window, built
// from this system's own facts (version, usage, folders, data and settings files, fonts). What
// only the window system knows (screens, the main window, system fonts, the program file's date)
// is gathered by the ui and handed in, so that the lines can be checked without a window.
#pragma once

#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// The window number of the program information window.
inline constexpr int ProgramInfoWinNo = 22;

// Where users reach technical support (the last line of the report).
extern const char* const SupportEmail;
extern const char* const SupportForum;

// The RTF copy folder shown in the report; empty until something sets it.
extern std::string RTFFileFolder;

struct TMonitorFacts {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Dpi = 96;
};

struct TProgramInfoFacts {
  std::string Today;     // today's date text
  std::string TimeOfDay; // the time-of-day text
  std::string OSName = "Unknown";
  std::string ComputerName;
  std::vector<TMonitorFacts> Monitors;
  int CurrentMonitor = 0; // index of the monitor that holds the main window
  bool MainMaximized = false;
  int MainWidth = 0;
  int MainHeight = 0;
  std::string ProgramFile;
  std::string ProgramFileDate; // short date; empty when it cannot be read (drops the release line)
  int SteelSections = 0;
  int TimberSpecies = 0;
  std::string CaptionFont; // FontDescription of the system's window caption font
  std::string MenuFont;    // and of its menu font
  std::string PrinterName; // DefaultPrinterName
};

// The name of the list of scripts already merged into the notes library: the notes file name
// followed by ".HandledScripts.txt"; empty while there is no notes file.
std::string HandledScriptsListName();

// The report lines, in the order the window shows them.
TStrings ProgramInformationLines(const TProgramInfoFacts& Facts);
