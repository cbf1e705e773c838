// The program information report's lines.
#include "shell/ProgInfo.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/Brand.h"
#include "shell/AdvHeading.h"

#include <algorithm>
#include <cctype>

// Builds the text of the program information report as markup lines in display order.
// ProgramInformationLines takes the facts only the window system knows as an argument and adds
// what it reads itself from settings, shared configuration, the heading table and the font tables,
// so those must be loaded before the call. Small helpers turn font settings and print font sets
// into caption and description lines. The report changes none of the data it reads; it hands back
// a new list.
const char* const SupportEmail = "support@tessaline.co.uk";
// The extern declarations in the included header give both constants external linkage; a const
// object defined without them would be visible in this file only.
const char* const SupportForum = "https://www.tessaline.co.uk/forum";

std::string RTFFileFolder;

namespace {

std::string Str(int n) {
  return std::to_string(n);
}

// Compares without regard to case, so "Default" and "default" both count. The unsigned char
// parameter matters: toupper is undefined for the negative values that bytes above 127 have where
// char is signed.
bool IsDefaultName(const std::string& Name) {
  std::string upper = Name;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper == "DEFAULT";
}

// Goes through a temporary font, so the description shows the font as the setting yields it.
std::string SettingFontDescription(int Id) {
  TFont font;
  ApplyFontSetting(Id, &font);
  return FontDescription(font);
}

// Adds one line for each font of a set; the report uses set 0 for the printer, 1 for PDF files and
// 2 for the RTF copy.
void AddPrintFontSet(TStrings& Lines, int Set) {
  // The captions are matched to the columns of PrintFontTable by position alone, so a change of
  // order there must be made here too.
  static const char* const captions[PrintFontsPerSet] = {
      "<!>Normal:<!>",       "<!>Notes:<!>",   "<!>Emphasis:<!>",
      "<!>Section name:<!>", "<!>Subhead:<!>", "<!>Code reference:<!>"};
  for (int i = 0; i < PrintFontsPerSet; ++i)
    Lines.push_back(captions[i] + FontDescription(PrintFontTable[Set][i]));
}

} // namespace

std::string HandledScriptsListName() {
  // Without this test an empty notes name would give a list named just ".HandledScripts.txt".
  if (ConfigShared.StdNotesFileName.empty())
    return {};
  return ConfigShared.StdNotesFileName + ".HandledScripts.txt";
}

TStrings ProgramInformationLines(const TProgramInfoFacts& Facts) {
  TStrings l;
  const std::string program = "Korvantis 7";
  l.push_back("<h>" + program + " program information");
  l.push_back("<½>");
  l.push_back("");
  l.push_back("Information compiled " + Facts.Today + " " + Facts.TimeOfDay);
  l.push_back("");
  l.push_back("OS: " + Facts.OSName + "  Computer name: " + Facts.ComputerName);
  l.push_back("");

  const bool several = Facts.Monitors.size() > 1;
  // Stays at its defaults, 0x0 at 96 dpi, when the index below is negative or past the list, for
  // example when no monitors were handed in.
  TMonitorFacts current;
  if (Facts.CurrentMonitor >= 0 && Facts.CurrentMonitor < static_cast<int>(Facts.Monitors.size()))
    current = Facts.Monitors[static_cast<std::size_t>(Facts.CurrentMonitor)];
  l.push_back(std::string(several ? "Current monitor" : "Screen") +
              " resolution: " + Str(current.Width) + "x" + Str(current.Height) + " " +
              Str(current.Dpi) + " dpi   Application window: " +
              (Facts.MainMaximized ? std::string(" Maximized")
                                   : Str(Facts.MainWidth) + " x " + Str(Facts.MainHeight)));
  l.push_back("");
  for (std::size_t i = 0; i < Facts.Monitors.size(); ++i) {
    const TMonitorFacts& m = Facts.Monitors[i];
    l.push_back("Monitor " + Str(static_cast<int>(i) + 1) + ": " + Str(m.Width) + " x " +
                Str(m.Height) + ", x/y: " + Str(m.Left) + "/" + Str(m.Top) + "   " + Str(m.Dpi) +
                " dpi ");
  }
  l.push_back("");
  if (!Facts.ProgramFileDate.empty())
    l.push_back(program + " release " + Brand.VerStr + " (" + Facts.ProgramFileDate + ")");
  l.push_back("");
  l.push_back("This program has been used " +
              FloatStrFixed(static_cast<double>(UsageCount), 0, DecimalSeparator() == U'.') +
              " times");
  l.push_back("");
  l.push_back("Current user initials " + ConfigShared.UserInitials);
  // A tab-stop line: it prints nothing itself but sets the stops for the caption and value columns
  // of the lines after it.
  l.push_back("!-32,33");
  l.push_back("Files and folders used by this program:");
  l.push_back("");
  l.push_back("<!>Program file:<!>" + Facts.ProgramFile);
  l.push_back("<!>Help file:<!>" + ConfigShared.HelpFile);
  l.push_back("<!>Steel section data file:<!>" + SettingText(cvSteelDataFile) + ": " +
              Str(Facts.SteelSections) + " sections");
  const std::string timber = SettingText(cvTimberDataFile);
  // A setting that holds the word "default" names no file, so the report shows a phrase in its
  // place.
  l.push_back("<!>Timber data file:<!>" +
              (IsDefaultName(timber) ? std::string(" Program internal default data") : timber) +
              ": " + Str(Facts.TimberSpecies) + " species");
  l.push_back("<!>Standard notes file:<!>" + ConfigShared.StdNotesFileName);
  l.push_back("<!>Page heading folder:<!>" + HeadingFolder());
  // Kept for the list of headings below, where the entry that uses the same file is marked with an
  // asterisk.
  const std::string headingFile = DefaultHeading().FileName;
  l.push_back("<!>Current heading file:<!>" + headingFile);
  l.push_back("<!>Project file folder:<!>" + SettingText(cvPrjDir));
  l.push_back("<!>Text file folder:<!>" + SettingText(cvTextDir));
  l.push_back("<!>PDF file folder:<!>" + SettingText(cvPDFDir));
  l.push_back("<!>RTF file folder:<!>" + RTFFileFolder);
  l.push_back("<!>Script import/export folder:<!>" + ConfigShared.ScriptFolder);
  l.push_back("<!>Processed script list:<!>" + HandledScriptsListName());
  if (const std::string log = SettingText(cvSetupLog); !log.empty()) {
    l.push_back("");
    l.push_back("<!>Last install log file:<!>" + log);
  }
  l.push_back("");
  l.push_back("<!>Headings:");
  std::vector<std::string> names;
  ListHeadingNames(names);
  for (const std::string& name : names) {
    // Looks the name up with find, because operator[] would add an empty entry to the shared table
    // for a name it lacks.
    const auto it = HeadingTable.find(name);
    const std::string file = it == HeadingTable.end() ? std::string() : it->second;
    l.push_back("<!>" + name + ":<!>" + file + (file == headingFile ? " *" : ""));
  }
  l.push_back("");
  l.push_back("<!>Program settings<!>(INI) files:");
  l.push_back("");
  l.push_back("<!>  Shared settings:<!>" + MasterIniFileName());
  l.push_back(std::string(33, ' ') +
              "<!><!> (file location stored in registry key HKLM\\Software\\" + FamilyKeyWord +
              "\\AppsMasterIniFile  or HKLM\\Software\\Wow6432Node\\Tessaline\\AppsMasterIniFile)");
  l.push_back("<!>  Current user settings:<!>" + UserIniFileName());
  l.push_back("<!><!> (file location stored in registry key HKCU\\Software\\" + UserFamilyKeyWord +
              "\\AppsIniFile)");
  l.push_back("");
  l.push_back("<!>Current theme:<!>" + ConfigShared.ThemeName);
  l.push_back("");
  // Each caption stands beside its setting id, so lines can be added or reordered here without
  // touching the loop.
  static const struct {
    const char* Caption;
    int Id;
  } screenFonts[] = {{"<!>Screen fonts:  Normal:<!>", cvFontNormal},
                     {"<!>Notes:<!>", cvFontNote},
                     {"<!>Emphasis:<!>", cvFontEmphasis},
                     {"<!>Section name:<!>", cvFontSection},
                     {"<!>Subhead:<!>", cvFontSubhead},
                     {"<!>Code reference:<!>", cvFontECRef},
                     {"<!>Text editor:<!>", cvFontEditor},
                     {"<!>Toolbar captions:<!>", cvFontToolbar},
                     {"<!>Dialog text:<!>", cvFontDialog},
                     {"<!>Project Manager:<!>", cvFontPrjMgr}};
  for (const auto& f : screenFonts)
    l.push_back(f.Caption + SettingFontDescription(f.Id));
  l.push_back("");
  l.push_back("<!>Window captions:<!>" + Facts.CaptionFont + " (set by Windows)");
  l.push_back("<!>Menu:<!>" + Facts.MenuFont + " (do.)");
  l.push_back("");
  l.push_back("Printer fonts for current printer (" + Facts.PrinterName + "):");
  AddPrintFontSet(l, 0);
  l.push_back("Fonts for internally generated PDF files:");
  AddPrintFontSet(l, 1);
  l.push_back("Fonts for RTF copy option:");
  AddPrintFontSet(l, 2);
  l.push_back("<½>");
  l.push_back(std::string("<@>For technical support please contact Tessaline Software - E-mail: ") +
              SupportEmail + " - or visit our website support forums, " + SupportForum);
  return l;
}
