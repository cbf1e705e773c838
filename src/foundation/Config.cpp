// Configuration read and save: the reading and saving groups over the two INI files.
#include "foundation/Config.h"

#include "foundation/AppName.h"
#include "foundation/Codepage.h"
#include "foundation/ColourFont.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/StrUtils.h"
#include "platform/Paths.h"
#include "platform/Shortcut.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

// ReadMiscData and InitConfig use these two addresses at different moments. InitConfig stores this
// one as the starting value of the web site setting. ProductHomePage takes its place when the
// value read is empty, is "0" or contains FormerWebDomain.
const char* const MakerWebSite = "https://www.tessaline.co.uk";
const char* const ProductHomePage = "https://www.tessaline.co.uk/korvantis";
// A fragment to search for, not a full address: ReadMiscData drops a stored web site that contains
// this text anywhere.
const char* const FormerWebDomain = "qra-software";

// Most recent first. HistoryInsert keeps a name from appearing twice and cuts the list to
// MaxRecentFiles. Code that fills the list from stored entries must insert the oldest first.
std::vector<std::string> RecentFiles;
// The initials whose list is now in RecentFiles, set by ReadHistory. It can differ from
// ConfigShared.UserInitials between a change of user and the next read of the history.
std::string RecentFilesUser;
// Zero means that this run has not been counted yet. ReadKeyData then sets it to the stored count
// plus one, and ReadWindowSizePos, SaveKeyData and the file type registration depend on it.
int UsageCount = 0;
std::string DefaultSteelDataFile;
// "DEFAULT" is a keyword and not a file name, so ReadFileData accepts it without looking for a
// file.
std::string DefaultTimberDataFile = "DEFAULT";
std::string ProjectFileMask;
std::string SiblingExportFolder;
TConfigShared ConfigShared;
TConfigHooks ConfigHooks;
// While this is set, ConfigSave returns at once and writes neither file.
bool SecondInstance = false;

namespace {

// S holds the program's own keys and is where nearly all reads and saves go. F1 and F2 supply
// defaults for some keys; the one write to them is the PRJDir key that ReadFolderData may put in
// F1. Q is written by the saving groups but not read by the reading groups.
const std::string S = AppIniSection;
const std::string F1 = IniSectionFallback1;
const std::string F2 = IniSectionFallback2;
const std::string Q = IniSectionShared;

// The error_code form keeps the file system from throwing, so a name that cannot be examined
// counts as missing. A folder also gives false, as does an empty name.
bool FileExists(const std::string& Name) {
  std::error_code error;
  return !Name.empty() && std::filesystem::is_regular_file(ToFsPath(Name), error);
}

// The result of create_directories is ignored because it is false when the folder already existed.
// Success is judged by the error code and by a folder really being there afterwards.
bool MakeFolders(const std::string& Folder) {
  std::error_code error;
  std::filesystem::create_directories(ToFsPath(Folder), error);
  return !error && std::filesystem::is_directory(ToFsPath(Folder), error);
}

std::string N(int n) {
  return std::to_string(n);
}

// Each key read with the held value as its default.
void ReadFlag(const TQRAIniFile& Ini, const std::string& Key, int Id) {
  // Because the held value is the default, files read one after another build on each other: a key
  // missing from the second file leaves what the first one set.
  SetSettingFlag(Id, Ini.ReadBool(S, Key, SettingFlag(Id)));
}
// Here the held value plays no part. A key missing from the file being read sets the flag to
// Default, even if an earlier file had set it otherwise.
void ReadFlag(const TQRAIniFile& Ini, const std::string& Key, int Id, bool Default) {
  SetSettingFlag(Id, Ini.ReadBool(S, Key, Default));
}
void ReadInt(const TQRAIniFile& Ini, const std::string& Key, int Id) {
  SetSettingInteger(Id, Ini.ReadInteger(S, Key, SettingInteger(Id)));
}
// As with the four-argument ReadFlag, a missing key gives the fixed default and not the value held
// before.
void ReadIntDefault(const TQRAIniFile& Ini, const std::string& Key, int Id, int Default) {
  SetSettingInteger(Id, Ini.ReadInteger(S, Key, Default));
}
// The lower limit applies to the default as well as to the stored number: with a default of 500
// and a limit of 100, a stored 20 becomes 100 and a missing key gives 500. There is no upper
// limit.
void ReadIntAtLeast(const TQRAIniFile& Ini, const std::string& Key, int Id, int Default, int Low) {
  SetSettingInteger(Id, std::max(Ini.ReadInteger(S, Key, Default), Low));
}
// Colours are stored as integers and not as "RGB(...)" text, so the negative values that stand for
// system colours pass through unchanged.
void ReadColour(const TQRAIniFile& Ini, const std::string& Section, const std::string& Key,
                int Id) {
  SetSettingColour(Id, Ini.ReadInteger(Section, Key, SettingColour(Id)));
}
void ReadText(const TQRAIniFile& Ini, const std::string& Key, int Id) {
  SetSettingText(Id, Ini.ReadString(S, Key, SettingText(Id)));
}
// From "Dravenko", then "Halvoran 7", then the program's own section, each with the last as
// default.
std::string ReadThroughFallbacks(const TQRAIniFile& Ini, const std::string& Key,
                                 const std::string& Default) {
  // The later the section, the stronger it is. If F1 has "A", F2 lacks the key and S has "B", the
  // result goes "A", "A", "B"; without the key in S it stays "A".
  std::string v = Ini.ReadString(F1, Key, Default);
  v = Ini.ReadString(F2, Key, v);
  return Ini.ReadString(S, Key, v);
}

// Runs one group; a failure is reported with the group's prefix and the next group runs.
template <class F> bool Guard(const std::string& Prefix, F&& Group) {
  // Settings that a group stored before it threw stay stored, since nothing is rolled back. Only
  // exceptions derived from std::exception are caught here.
  try {
    Group();
    return true;
  } catch (const std::exception& e) {
    WarningMessage(Prefix + e.what());
    return false;
  }
}

// ---- Reading groups ---------------------------------------------------------------------

void ReadChartData(TQRAIniFile& Ini) {
  // References into the shared configuration, so each value held before serves as the default of
  // its own key and is then overwritten in place.
  TChartConfig& scr = ConfigShared.ScreenChart;
  TChartConfig& pdf = ConfigShared.PdfChart;
  for (int i = 0; i < 7; ++i) {
    scr.Colour[static_cast<std::size_t>(i)] =
        Ini.ReadInteger(S, "Chart colour " + N(i + 1), scr.Colour[static_cast<std::size_t>(i)]);
  }
  // One key serves all three screen line widths. Limits of 1 and 9 apply, so a stored 0 gives 1
  // and a stored 20 gives 9.
  const int width = std::clamp(Ini.ReadInteger(S, "Chart line width", scr.LineWidth[0]), 1, 9);
  scr.LineWidth = {width, width, width};
  // An empty text counts as no choice and leaves the font already held; the other chart fonts
  // below follow the same rule.
  if (auto t = Ini.ReadString(S, "Chart heading", ""); !t.empty()) {
    scr.HeadingFont = t;
  }
  if (auto t = Ini.ReadString(S, "Chart legend", ""); !t.empty()) {
    scr.LegendFont = t;
  }
  for (int i = 0; i < 5; ++i) {
    pdf.Colour[static_cast<std::size_t>(i)] =
        Ini.ReadInteger(S, "Chart PDF colour " + N(i + 1), pdf.Colour[static_cast<std::size_t>(i)]);
  }
  pdf.LineWidth[0] = Ini.ReadInteger(S, "Chart PDF line 1", pdf.LineWidth[0]);
  // Without its own key the second line takes the width just read for the first, so the line above
  // must run before this one.
  pdf.LineWidth[1] = Ini.ReadInteger(S, "Chart PDF line 2", pdf.LineWidth[0]);
  if (auto t = Ini.ReadString(S, "Chart PDF heading", ""); !t.empty()) {
    pdf.HeadingFont = t;
  }
  if (auto t = Ini.ReadString(S, "Chart PDF legend", ""); !t.empty()) {
    pdf.LegendFont = t;
  }
  // Limits the size to 40-150 mm across and, on the next line, 30-120 mm down, whatever the file
  // holds.
  pdf.WidthMM = std::clamp(Ini.ReadInteger(S, "Chart PDF width mm", pdf.WidthMM), 40, 150);
  pdf.HeightMM = std::clamp(Ini.ReadInteger(S, "Chart PDF height mm", pdf.HeightMM), 30, 120);
  // Converts the yes/no border key to a width: "true" becomes 3 and "false" 0, while other texts
  // leave the width alone. The old key is then deleted, so the conversion happens once per file.
  if (Ini.ValueExists(S, "Chart border")) {
    const std::string old = Ini.ReadString(S, "Chart border", "");
    if (old == "true") {
      pdf.BorderWidth = 3;
    } else if (old == "false") {
      pdf.BorderWidth = 0;
    }
    Ini.DeleteKey(S, "Chart border");
  }
  // Read after the conversion, whose result is its default: a file that holds both keys ends with
  // the number given here.
  pdf.BorderWidth = Ini.ReadInteger(S, "Chart border width", pdf.BorderWidth);
  pdf.Tile = Ini.ReadBool(S, "Chart tile", pdf.Tile);
  ReadFlag(Ini, "InvertBMDiag", cvInvertBMDiagram);
  ReadInt(Ini, "Conn dwg border", cvConnDwgBorder);
}

// Goes from weakest source to strongest: the old numbered keys, then the two fallback sections,
// then the program's own section. Each step takes the result of the one before as its default, so
// the order of the two loops decides which colour wins.
void ReadColours(TQRAIniFile& Ini) {
  // Older keys first: "Colour 1" to "Colour 14" into some of the output colours 21 to 39.
  const std::pair<int, int> old[] = {{1, 21}, {2, 22}, {3, 23}, {4, 24},  {5, 25},  {6, 29},
                                     {7, 28}, {8, 31}, {9, 32}, {10, 33}, {13, 37}, {14, 38}};
  // The second number is an output colour from 21 to 39, and subtracting 21 turns it into an
  // index. Old key 6, for example, maps to colour 29 and so to ViewerColourIds[8]. Old keys 11 and
  // 12 have no counterpart and are not read.
  for (const auto& [key, colour] : old) {
    ReadColour(Ini, S, "Colour " + N(key), ViewerColourIds[static_cast<std::size_t>(colour - 21)]);
  }
  for (int n = 21; n <= 39; ++n) {
    const int id = ViewerColourIds[static_cast<std::size_t>(n - 21)];
    // SettingColour(id) may by now hold a colour from an old key, which survives if none of the
    // three sections has the new key.
    int c = Ini.ReadInteger(F1, "Colour " + N(n), SettingColour(id));
    c = Ini.ReadInteger(F2, "Colour " + N(n), c);
    SetSettingColour(id, Ini.ReadInteger(S, "Colour " + N(n), c));
  }
  for (int i = 0; i < 14; ++i) {
    ReadColour(Ini, S, "ConnColour " + N(i + 1), ConnColourIds[static_cast<std::size_t>(i)]);
  }
  // Tab colour keys count from 0, while the ConnColour keys above count from 1. SaveColours writes
  // the same numbering, so a change here needs the same change there.
  for (int i = 0; i < 8; ++i) {
    ReadColour(Ini, S, "Tab colour " + N(i), TabColourIds[static_cast<std::size_t>(i)]);
  }
  ReadFlag(Ini, "Tabs use theme", cvTabsUseTheme, false);
  ReadColour(Ini, S, "Flash colour", cvFlashColour);
  ReadColour(Ini, S, "Flash colour to", cvFlashColourTo);
  FlashTime = Ini.ReadInteger(S, "Flash time", DefaultFlashTime);
  ReadIntDefault(Ini, "ColourPicker", cvColourPicker, 0);
  ConfigShared.ThemeName = Ini.ReadString(S, "Theme", ConfigShared.ThemeName);
}

// These four lists are what ReadDataLabels stores when the matching setting is still empty after
// the read.
const char* const kTimWidths = "?,38,47,50,63,75,100,2no 47,2no 50";
const char* const kTimDepths =
    "?,72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,300mm";
const char* const kTimPostWidths = "38,47,50,63,75,100";
const char* const kTimPostDepths =
    "72mm,97mm,100mm,122mm,125mm,147mm,150mm,170mm,175mm,195mm,200mm,220mm,225mm,300mm";

void ReadDataLabels(TQRAIniFile& Ini) {
  for (int i = 0; i < 40; ++i) {
    ReadText(Ini, "LoadDesc" + N(i), LoadDescIds[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < 4; ++i) {
    const int id = ProjectFieldIds[static_cast<std::size_t>(i)];
    // These labels are also looked up in the two fallback sections, unlike the load descriptions
    // above, which come from the program's own section alone.
    SetSettingText(id, ReadThroughFallbacks(Ini, "Project Field " + N(i + 1), SettingText(id)));
  }
  // Keys count from 1 and the array from 0: "Doc1 title" belongs to UserDocuments[0].
  for (int n = 1; n <= 20; ++n) {
    TUserDocument& doc = ConfigShared.UserDocuments[static_cast<std::size_t>(n - 1)];
    doc.Title = Ini.ReadString(S, "Doc" + N(n) + " title", doc.Title);
    doc.File = Ini.ReadString(S, "Doc" + N(n) + " file", doc.File);
  }
  const std::pair<const char*, std::pair<int, const char*>> lists[] = {
      {"Tim widths", {cvTimWidths, kTimWidths}},
      {"Tim depths", {cvTimDepths, kTimDepths}},
      {"Tim post widths", {cvTimPostWidths, kTimPostWidths}},
      {"Tim post depths", {cvTimPostDepths, kTimPostDepths}}};
  for (const auto& [key, idAndFixed] : lists) {
    ReadText(Ini, key, idAndFixed.first);
    // Checked after the read, so an empty entry in the file and a setting that was never filled
    // both end with the fixed list.
    if (SettingText(idAndFixed.first).empty()) {
      SetSettingText(idAndFixed.first, idAndFixed.second);
    }
  }
}

void ReadFileData(TQRAIniFile& Ini) {
  // A request good for one read: when it is set, the help file is checked and the key is switched
  // off again. Otherwise the path is taken as it stands, even if no such file exists.
  const bool checkHelp = Ini.ReadBool(S, "CheckHelp", false);
  ConfigShared.HelpFile = Ini.ReadString(S, "Help", ConfigShared.HelpFile);
  if (checkHelp) {
    // The replacement path points to the program folder and is not itself checked.
    if (!FileExists(ConfigShared.HelpFile)) {
      ConfigShared.HelpFile = JoinPath(ProgramFolder(), AppHelpFileName);
    }
    Ini.WriteBool(S, "CheckHelp", false);
  }

  ReadText(Ini, "Demo steel data", cvSteelDataFile);
  const std::string steel = SettingText(cvSteelDataFile);
  // An empty name also counts as missing and starts the search. The candidates are tried in the
  // order listed and the first existing file is taken.
  if (!FileExists(steel)) {
    const std::string candidates[] = {
        DefaultSteelDataFile, JoinPath(ProgramFolder(), "HXDemoSteel.dta"),
        JoinPath(JoinPath(CommonAppDataFolder(), "Tessaline"), "HXDemoSteel.dta"),
        JoinPath(JoinPath(CommonAppDataFolder(), "QRA"), "HXDemoSteel.dta")};
    for (const std::string& candidate : candidates) {
      if (FileExists(candidate)) {
        // Reached only for a candidate that exists. If none does, no message appears and the
        // setting keeps the name that was not found.
        PostToMainWindow(WM_DATASETTINGREPLACED, 0, 0);
        WarningMessage("Steel data file " + steel + " not found\r" + candidate +
                       " will be used instead");
        SetSettingText(cvSteelDataFile, candidate);
        break;
      }
    }
  }

  const std::string timber = Ini.ReadString(S, "Timber Data", "");
  if (!timber.empty() && timber != SettingText(cvTimberDataFile) &&
      (timber == "DEFAULT" || FileExists(timber))) {
    SetSettingText(cvTimberDataFile, timber);
  }
  ReadText(Ini, "Timber Data", cvTimberDataFile);
  const std::string t = SettingText(cvTimberDataFile);
  // Empty and "DEFAULT" are valid values that name no file, so they are excluded before the disk
  // is examined. Any other name without a file behind it is replaced by "DEFAULT", with a warning.
  if (!t.empty() && t != "DEFAULT" && !FileExists(t)) {
    PostToMainWindow(WM_DATASETTINGREPLACED, 0, 0);
    WarningMessage("Timber data file " + t + " not found\rDefault data will be used");
    SetSettingText(cvTimberDataFile, "DEFAULT");
  }

  ConfigShared.StdNotesFileName.clear();
  ConfigShared.StdNotesFileName = Ini.ReadString(S, "Std Notes", "");
  // Falls back to a notes file in the program folder whose extension is the user's initials: "AB"
  // gives "StdNotes.AB". If that is missing too, the name read from the file is kept.
  if (!FileExists(ConfigShared.StdNotesFileName)) {
    const std::string own = JoinPath(ProgramFolder(), "StdNotes." + ConfigShared.UserInitials);
    if (FileExists(own)) {
      ConfigShared.StdNotesFileName = own;
    }
  }
}

std::string FirstExtension(const std::string& Exts) {
  // Works on a copy because CutToken takes the token off the text it is given. "kvw;prj" gives
  // "kvw".
  std::string rest = Exts;
  return CutToken(rest, U';');
}

// Each folder is taken from the file, and an empty one is replaced by a default that is created on
// the spot. The last loop then reads three of the keys again, this time with the chosen folders as
// defaults.
void ReadFolderData(TQRAIniFile& Ini) {
  // The default is empty and not the held folder, so a file without this key goes through the
  // creation of the documents folder below.
  SetSettingText(cvPrjDir, Ini.ReadString(S, "PRJDir", ""));
  if (SettingText(cvPrjDir).empty()) {
    const std::string folder = DocumentsFolder();
    // When the folder cannot be made, the setting stays empty and the user is told which folder
    // failed.
    if (!MakeFolders(folder)) {
      PostToMainWindow(WM_DATASETTINGREPLACED, 0, 0);
      ShowTaskWarning("Error creating folder", "Could not create project file folder",
                      "Folder: " + folder);
      SetSettingText(cvPrjDir, "");
    } else {
      // The closing delimiter is needed because ProjectFileMask is made by plain joining; without
      // it the mask would run on from the folder's name.
      SetSettingText(cvPrjDir, AddTrailingBackslash(folder));
    }
  }

  SiblingExportFolder = Ini.ReadString(F1, "PRJDir", SiblingExportFolder);
  if (SiblingExportFolder.empty()) {
    const std::string folder = JoinPath(JoinPath(XdgDocumentsFolder(), "Tessaline"), "Dravenko");
    if (MakeFolders(folder)) {
      Ini.SaveString(F1, "PRJDir", folder);
    }
    SiblingExportFolder = AddTrailingBackslash(DocumentsFolder());
  }

  ProjectFileMask = SettingText(cvPrjDir) + "*." + FirstExtension(SettingText(cvPrjExtn));
  ReadText(Ini, "PRJ extn", cvPrjExtn);

  ConfigShared.ScriptFolder = Ini.ReadString(S, "ScriptDir", "");
  // The default script folder is used only if it exists or can be created. Otherwise the setting
  // stays empty, and SaveFolderData then leaves the key alone.
  if (ConfigShared.ScriptFolder.empty()) {
    const std::string folder = JoinPath(ProgramFolder(), "Scripts");
    if (MakeFolders(folder)) {
      ConfigShared.ScriptFolder = folder;
    }
  }

  SetSettingText(cvTextDir, Ini.ReadString(S, "TextDir", ""));
  const std::string docs = XdgDocumentsFolder();
  // Without a documents folder there is no place for a default, so the setting stays empty.
  if (SettingText(cvTextDir).empty() && !docs.empty()) {
    std::error_code error;
    // Picks between two parent folders: the first is used if it is already there, otherwise the
    // second. MakeFolders then creates whatever part of the path is missing.
    const bool qra = std::filesystem::is_directory(ToFsPath(JoinPath(docs, "QRA")), error);
    const std::string folder = JoinPath(JoinPath(docs, qra ? "QRA" : "Tessaline"), "TextPages");
    FlashOnMainForm("Creating text page folder", folder);
    if (MakeFolders(folder)) {
      SetSettingText(cvTextDir, folder);
    }
  }

  for (const auto& [key, id] : {std::pair{"TextDir", cvTextDir}, std::pair{"PRJDir", cvPrjDir},
                                std::pair{"PDFDir", cvPDFDir}}) {
    // The test for empty text matters: without it a blank entry in the file would wipe out a
    // folder that was just chosen and created above.
    if (auto v = Ini.ReadString(S, key, SettingText(id)); !v.empty()) {
      SetSettingText(id, v);
    }
  }
}

// One TFont is used again for every entry, and FontFromText changes nothing when its text is
// empty. The font's content before each read is therefore the effective default, which is why some
// entries fill or reset it first.
void ReadFontData(TQRAIniFile& Ini) {
  TFont font;
  // An empty text must not reach StoreFontSetting, or the font left over from the previous entry
  // would be stored under this id.
  auto store = [&](const std::string& text, int id) {
    if (!text.empty()) {
      FontFromText(font, text);
      StoreFontSetting(id, font);
    }
  };
  const std::pair<const char*, int> fallbackFonts[] = {{"Normal font", cvFontNormal},
                                                       {"Note font", cvFontNote},
                                                       {"Emphasis font", cvFontEmphasis},
                                                       {"Section font", cvFontSection}};
  // The program's own section wins, then F1. If both lack the key the text is empty and store
  // leaves the held font.
  for (const auto& [key, id] : fallbackFonts) {
    store(Ini.ReadString(S, key, Ini.ReadString(F1, key, "")), id);
  }
  // Unlike the four fonts above, this one has a fixed default, so a missing key sets Arial 12
  // bold.
  store(Ini.ReadString(S, "Subhead font", Ini.ReadString(F1, "Subhead font", "Arial,12,B")),
        cvFontSubhead);
  store(Ini.ReadString(S, "EC ref font", ""), cvFontECRef);

  FontFromText(font, ReadThroughFallbacks(Ini, "Editor font", "Courier New,10,B"));
  StoreFontSetting(cvFontEditor, font);

  // Loads the held project-manager font first, because an empty text leaves the font as it is.
  // Without this line the editor font just handled would be stored here.
  ApplyFontSetting(cvFontPrjMgr, &font);
  FontFromText(font, Ini.ReadString(S, "PrjMgr font", ""));
  StoreFontSetting(cvFontPrjMgr, font);

  // Back to a plain Arial 10, so that a blank entry cannot carry over the font handled before it.
  // The same is done for the toolbar font.
  font = TFont{};
  FontFromText(font, Ini.ReadString(S, "Conn dwg font", "Arial,8"));
  StoreFontSetting(cvFontConnDwg, font);
  font = TFont{};
  FontFromText(font, Ini.ReadString(S, "Toolbar font", "Arial,10"));
  StoreFontSetting(cvFontToolbar, font);

  // The same arrangement as for the project-manager font: the held dialog font is the default for
  // a missing or empty key.
  ApplyFontSetting(cvFontDialog, &font);
  FontFromText(font, Ini.ReadString(S, "Dialog font", ""));
  StoreFontSetting(cvFontDialog, font);
}

void ReadHeadingData(TQRAIniFile& Ini) {
  SetSettingText(cvCopyAlloc1, Ini.ReadString("Copy allocations", "Alloc 1", ""));
  // True for a file that has headings but no section of copy allocations yet. Both the loops below
  // and the ReadHeadings hook act on it.
  const bool convert = Ini.SectionExists("Headings") && !Ini.SectionExists("Copy allocations");
  if (convert) {
    const std::string old = Ini.ReadString(S, "Heading", "");
    // In such a file the allocations belong to the current heading, in a section named "H_" plus
    // the heading's name. Without a current heading the held settings are what gets written below.
    if (!old.empty()) {
      for (int i = 0; i < 8; ++i) {
        const int id = CopyAllocIds[static_cast<std::size_t>(i)];
        SetSettingText(id, Ini.ReadString("H_" + old, "Copy " + N(i + 1), SettingText(id)));
      }
    }
    // Writing the new section makes the test above false on the next read, so the conversion is
    // not repeated once the file has been committed.
    for (int i = 0; i < 8; ++i) {
      Ini.SaveString("Copy allocations", "Alloc " + N(i + 1),
                     SettingText(CopyAllocIds[static_cast<std::size_t>(i)]));
    }
  } else {
    for (int i = 0; i < 8; ++i) {
      const int id = CopyAllocIds[static_cast<std::size_t>(i)];
      SetSettingText(id, Ini.ReadString("Copy allocations", "Alloc " + N(i + 1), SettingText(id)));
    }
  }
  if (ConfigHooks.ReadHeadings) {
    ConfigHooks.ReadHeadings(Ini, convert);
  }
}

void ReadKeyData(TQRAIniFile& Ini) {
  ConfigShared.DisclaimerInitials = Ini.ReadString(S, "DisclaimerInitials", "");
  // Counts the run once: a further ConfigRead in the same run finds a number above zero and leaves
  // it. A stored 4 gives 5 here, and SaveKeyData writes the 5 back.
  if (UsageCount == 0) {
    UsageCount = Ini.ReadInteger(S, "Times used", 0) + 1;
  }
  Ini.SaveInteger(S, "XPWarningShown", UsageCount);
  // Another request good for one read: the flag is remembered in ConfigShared and switched off in
  // the file at once.
  ConfigShared.LibraryScriptsPending = Ini.ReadBool(S, "UpdateStdNotes", false);
  Ini.WriteBool(S, "UpdateStdNotes", false);
}

void ReadMasterData(TQRAIniFile& Ini) {
  ReadText(Ini, "SetupLog", cvSetupLog);
  ReadFlag(Ini, "ShowUpdateOption", cvShowUpdateOption, true);
}

void ReadMiscData(TQRAIniFile& Ini) {
  std::string site = Ini.ReadString(S, "Web site", SettingText(cvWebSite));
  // "0" is the store's placeholder, never an address: earlier builds saved it when the address
  // had not been set at start, and a key once written is not written again.
  if (site.find(FormerWebDomain) != std::string::npos || site == "0") {
    site.clear();
  }
  // An empty site can come from the test above or from the file itself; in both cases the product
  // page is stored.
  SetSettingText(cvWebSite, site.empty() ? std::string(ProductHomePage) : site);
  ReadText(Ini, "Web site caption", cvWebSiteCaption);
  if (SettingText(cvWebSiteCaption).empty()) {
    SetSettingText(cvWebSiteCaption, "Dravenko Web Site");
  }
  ReadFlag(Ini, "Web site access", cvWebSiteAccess);
}

void ReadPrefs(TQRAIniFile& Ini) {
  ReadInt(Ini, "AutoSave", cvAutoSave);
  ReadFlag(Ini, "Exit Prompt", cvExitPrompt);
  ReadFlag(Ini, "PrjMgr Expand", cvPrjMgrExpand, false);
  ConfigShared.PrjMgrButtons = Ini.ReadBool(S, "Show PrjMgr buttons", true);
  // Length is counted in characters and not in bytes. A held text of fewer than 11, the empty one
  // included, is replaced before it serves as the default of the read below.
  if (Utf8ToCodePoints(SettingText(cvDefMasonry)).size() < 11) {
    SetSettingText(cvDefMasonry, "20000_7.00_000");
  }
  ReadText(Ini, "Def Masonry", cvDefMasonry);
  ReadText(Ini, "MultSectDesc", cvMultSectDesc);
  if (SettingText(cvMultSectDesc).empty()) {
    SetSettingText(cvMultSectDesc, "No");
  }
  ReadIntDefault(Ini, "PrjMgr Dock width", cvPrjMgrDockWidth, 140);
  if (SettingInteger(cvPrjMgrDockWidth) < 100) {
    SetSettingInteger(cvPrjMgrDockWidth, 3);
  }
  ReadFlag(Ini, "Summary notes", cvSummaryNotes);
  // The load entry of the last project: where new projects start after the next start-up.
  ConfigShared.LoadEntryDeadLive =
      Ini.ReadString(S, "LoadEntry", ConfigShared.LoadEntryDeadLive ? "DL" : "T") == "DL";
  ReadFlag(Ini, "Reload", cvReloadLast, true);
  ReadInt(Ini, "Blank line", cvBlankLine);
  // A value outside 0 to 150 is replaced and not brought to the nearest limit: 151 gives 30, not
  // 150.
  if (const int v = SettingInteger(cvBlankLine); v < 0 || v > 150) {
    SetSettingInteger(cvBlankLine, 30);
  }
  ReadInt(Ini, "Line spacing", cvLineSpacing);
  // The same rule with limits of 50 and 200: a stored 40 gives 100.
  if (const int v = SettingInteger(cvLineSpacing); v < 50 || v > 200) {
    SetSettingInteger(cvLineSpacing, 100);
  }
  ReadFlag(Ini, "Full path", cvFullPath);
  ReadInt(Ini, "History", cvHistoryLength);
  ReadFlag(Ini, "ShowNewPrjDlg", cvShowNewPrjDlg);
  ReadFlag(Ini, "Show PrjMgr buttons", cvShowPrjMgrButtons, true);
  ReadFlag(Ini, "Show S235", cvShowS235);
  ReadFlag(Ini, "ShowAltEuronormDesc", cvAltEuronormDesc);
  const std::string grade = Ini.ReadString(S, "DefStlGrade", "");
  // Only these two texts change the choice. An empty or unknown grade leaves the one already held.
  if (grade == "S275") {
    ConfigShared.DefaultStlGradeS355 = false;
  } else if (grade == "S355") {
    ConfigShared.DefaultStlGradeS355 = true;
  }
  // Called whether or not the grade changed, after the new value is in ConfigShared, so the hook
  // can read it from there.
  if (ConfigHooks.DefaultSteelGradeRead) {
    ConfigHooks.DefaultSteelGradeRead();
  }
  ReadFlag(Ini, "ShowStartupDlg", cvShowStartupDlg, true);
  ReadFlag(Ini, "Toolbar captions", cvToolbarCaptions, true);
  ReadText(Ini, "Steel secs", cvSteelSecs);
  // "0" is the store's placeholder for a text that was not set, so it is replaced by the usual
  // list of section letters.
  if (SettingText(cvSteelSecs) == "0") {
    SetSettingText(cvSteelSecs, "BCPRST");
  }
  ReadInt(Ini, "TileCount", cvTileCount);
  ReadFlag(Ini, "Advance", cvAdvanceSections, false);
  ConfigShared.CalcVatRate = Ini.ReadString(S, "Calc VAT Rate", "0.20");
  ReadInt(Ini, "User status", cvUserStatus);
  // "Initials" is the key that SavePrefs writes; "User Initials" is only looked at when the first
  // is missing. This must come before the reload key and ReadHistory, which build names from the
  // initials.
  ConfigShared.UserInitials = Ini.ReadString(S, "Initials", Ini.ReadString(S, "User Initials", ""));
  ConfigShared.DialogsUseEnterEsc = Ini.ReadBool(S, "DialogsUseEnterEsc", false);
  // With user status 2 the initials read from the file are dropped, so such a user works with the
  // bare names "Reload_" and "User_".
  if (SettingInteger(cvUserStatus) == 2) {
    ConfigShared.UserInitials.clear();
  }
  // The sign-in value may hold a scrambled password written by older versions: it is not read.
  ConfigShared.WebSignInRemember = Ini.ReadBool(S, "DKWRemember", false);
  ConfigShared.WebSignInUser.clear();

  // Each user has a separate reload entry: the initials "AB" give the key "Reload_AB".
  const std::string reloadKey = "Reload_" + ConfigShared.UserInitials;
  if (SettingFlag(cvReloadLast)) {
    // The key without initials is a fallback. It is deleted below whether or not it was used, so
    // it can serve one read at most.
    std::string file = Ini.ReadString(S, reloadKey, Ini.ReadString(S, "Reload file", ""));
    // A project that has been moved or deleted since the last run is forgotten without a message.
    if (!FileExists(file)) {
      file.clear();
    }
    ConfigShared.CurrentProjectFile = file;
    Ini.DeleteKey(S, "Reload file");
    // Emptied as soon as it is read. The project is offered again only if SavePrefs writes the
    // entry later, so a run that ends without saving does not reopen it.
    Ini.SaveString(S, reloadKey, "");
  } else {
    ConfigShared.CurrentProjectFile.clear();
  }
  // Comes after the reload choice and overrides it, even when reloading is switched off. The key
  // is deleted once used; if the file does not exist, the key stays.
  if (const std::string demo = Ini.ReadString(S, "DemoStartupProject", ""); FileExists(demo)) {
    ConfigShared.CurrentProjectFile = demo;
    Ini.DeleteKey(S, "DemoStartupProject");
  }
}

void ReadPrinterData(TQRAIniFile& Ini) {
  // Without a way to list printers, or with an empty list, the printer name already held is left
  // alone. The later call to front() also relies on the list not being empty.
  if (!ConfigHooks.InstalledPrinters) {
    return;
  }
  const std::vector<std::string> printers = ConfigHooks.InstalledPrinters();
  if (printers.empty()) {
    return;
  }
  const std::string name = ReadThroughFallbacks(Ini, "Printer", "");
  // The name must match an installed printer exactly; otherwise the first one in the list is
  // chosen.
  const bool known =
      !name.empty() && std::find(printers.begin(), printers.end(), name) != printers.end();
  ConfigShared.PrinterName = known ? name : printers.front();
}

// The main window's values are read first because later defaults are worked out from them.
// UsageCount must also be set by then, which is why ReadKeyData runs earlier in ConfigRead.
void ReadWindowSizePos(TQRAIniFile& Ini) {
  ReadInt(Ini, "Left", cvMainLeft);
  ReadInt(Ini, "Width", cvMainWidth);
  ReadInt(Ini, "Top", cvMainTop);
  ReadInt(Ini, "Height", cvMainHeight);
  ReadFlag(Ini, "Maximized", cvMainMaximized, false);

  const int H = ConfigShared.ScreenHeight;
  ReadInt(Ini, "BeamEdit Left", cvBeamEditLeft);
  ReadInt(Ini, "BeamEdit Top", cvBeamEditTop);
  ReadInt(Ini, "BeamEdit Split", cvBeamEditSplit);
  int h = Ini.ReadInteger(S, "BeamEdit Height", SettingInteger(cvBeamEditHeight));
  // On the first run the editor is made at least 7/12 of the screen's height. With a height of
  // 1080 that is 630, and the split, again 7/12, becomes 367 in whole numbers. The split is set
  // here even if the height read was already large enough.
  if (UsageCount < 2) {
    const int m = H * 7 / 12;
    if (m > h) {
      h = m;
    }
    SetSettingInteger(cvBeamEditSplit, h * 7 / 12);
  }
  SetSettingInteger(cvBeamEditHeight, h);

  ReadInt(Ini, "StanchionEdit Left", cvStanchionEditLeft);
  ReadInt(Ini, "StanchionEdit Top", cvStanchionEditTop);
  h = Ini.ReadInteger(S, "StanchionEdit Height", SettingInteger(cvStanchionEditHeight));
  // The same minimum on the first run, but the top moves only when the height is raised: 630 high
  // on a screen of 1080 puts the top at 210.
  if (UsageCount < 2 && H * 7 / 12 > h) {
    h = H * 7 / 12;
    SetSettingInteger(cvStanchionEditTop, h / 3);
  }
  SetSettingInteger(cvStanchionEditHeight, h);

  const std::pair<const char*, int> plain[] = {
      {"ConnEdit Left", 4117},         {"ConnEdit Top", 4118},
      {"ConnEdit Height", 4116},       {"SpliceEdit Left", 4171},
      {"SpliceEdit Top", 4172},        {"PostEdit Left", cvPostEditLeft},
      {"PostEdit Top", cvPostEditTop}, {"PostEdit Height", cvPostEditHeight},
      {"StlChk Left", cvStlChkLeft},   {"StlChk Top", cvStlChkTop}};
  for (const auto& [key, id] : plain) {
    ReadInt(Ini, key, id);
  }
  // Only the position and height of this window are read and saved, so a width left in the file is
  // removed.
  Ini.DeleteKey(S, "StlChk Width");
  ReadInt(Ini, "StlChk Height", cvStlChkHeight);
  ReadInt(Ini, "Editor Left", cvEditorLeft);
  ReadInt(Ini, "Editor Top", cvEditorTop);
  ReadIntDefault(Ini, "Editor Width", cvEditorWidth, 500);
  ReadIntDefault(Ini, "Editor Height", cvEditorHeight, 400);

  // Default positions are offsets from the main window: with the main window at 50, 40 the load
  // diagram opens at 100, 100. The stored main position is used even if that window is maximized.
  const int mainLeft = SettingInteger(cvMainLeft);
  const int mainTop = SettingInteger(cvMainTop);
  ReadIntDefault(Ini, "LoadDiag Left", cvLoadDiagLeft, mainLeft + 50);
  ReadIntDefault(Ini, "LoadDiag Top", cvLoadDiagTop, mainTop + 60);
  ReadIntAtLeast(Ini, "LoadDiag Width", cvLoadDiagWidth, 500, 100);
  ReadIntAtLeast(Ini, "LoadDiag Height", cvLoadDiagHeight, 400, 50);
  ReadIntDefault(Ini, "BMSFDiag Left", cvBMSFDiagLeft, mainLeft + 40);
  ReadIntDefault(Ini, "BMSFDiag Top", cvBMSFDiagTop, mainTop + 50);
  ReadIntAtLeast(Ini, "BMSFDiag Width", cvBMSFDiagWidth, 500, 100);
  ReadIntAtLeast(Ini, "BMSFDiag Height", cvBMSFDiagHeight, 400, 50);
  // Default and lower limit are equal, so a stored height counts only when it is above 520.
  ReadIntAtLeast(Ini, "EP Splice Edit Height", 4119, 520, 520);
  ReadIntAtLeast(Ini, "FP Splice Edit Height", 4124, 520, 520);

  ConfigShared.CalcLeft = Ini.ReadInteger(S, "Calc Left", mainLeft + 50);
  ConfigShared.CalcTop = Ini.ReadInteger(S, "Calc Top", mainTop + 50);
  ConfigShared.CalcHeight = Ini.ReadInteger(S, "Calc Height", 330);
  // Moves the calculator up when it would reach below the main window's height: with a height of
  // 980, a top of 700 and 330 for the calculator, the sum is 1030 and the top becomes 650.
  if (SettingInteger(cvMainHeight) < ConfigShared.CalcTop + ConfigShared.CalcHeight) {
    ConfigShared.CalcTop = SettingInteger(cvMainHeight) - ConfigShared.CalcHeight;
  }
  ConfigShared.CalcDP = Ini.ReadInteger(S, "Calc DP", 2);

  ReadInt(Ini, "Script Editor Left", cvScriptEditorLeft);
  ReadInt(Ini, "Script Editor Top", cvScriptEditorTop);
  // The held width is the default, but it is raised to the limit too, so the result is at least
  // 700 whatever its source.
  ReadIntAtLeast(Ini, "Script Editor Width", cvScriptEditorWidth,
                 SettingInteger(cvScriptEditorWidth), 700);
  ReadIntAtLeast(Ini, "Script Editor Height", cvScriptEditorHeight,
                 SettingInteger(cvScriptEditorHeight), 600);
  ReadIntDefault(Ini, "Script Editor Output Height", cvScriptEditorOutputHeight, 200);
  ReadIntDefault(Ini, "Script Editor Left Panel Width", cvScriptEditorLeftPanelWidth, 200);

  ReadInt(Ini, "Script Page Editor Left", 4165);
  ReadInt(Ini, "Script Page Editor Top", 4169);
  ReadIntAtLeast(Ini, "Script Page Editor Width", 4170, SettingInteger(4170), 700);
  ReadIntAtLeast(Ini, "Script Page Editor Height", 4164, SettingInteger(4164), 600);
  ReadIntDefault(Ini, "Script Page Editor Output Height", 4167, 200);
  ReadIntDefault(Ini, "Script Page Editor Left Panel Width", 4166, 200);
  ReadIntDefault(Ini, "Script Page Editor Right Panel Width", 4168, 200);

  const std::pair<const char*, int> last[] = {{"StlDataViewer Left", cvStlDataViewerLeft},
                                              {"StlDataViewer Top", cvStlDataViewerTop},
                                              {"StlDataViewer Width", cvStlDataViewerWidth},
                                              {"StlDataViewer Height", cvStlDataViewerHeight},
                                              {"PrjInf Left", cvPrjInfLeft},
                                              {"PrjInf Top", cvPrjInfTop},
                                              {"Library Left", cvLibraryLeft},
                                              {"Library Top", cvLibraryTop},
                                              {"Library Height", cvLibraryHeight}};
  for (const auto& [key, id] : last) {
    ReadInt(Ini, key, id);
  }
}

// A user without initials (a fresh install) keeps the list in the section "User_", so that it is
// kept from the first run on.
void ReadHistory(TQRAIniFile& Ini) {
  // Cleared first, so that entries of a previous user do not mix with those of the section about
  // to be read.
  RecentFiles.clear();
  const std::string& initials = ConfigShared.UserInitials;
  RecentFilesUser = initials;
  const std::string section = "User_" + initials;
  // The list never holds more than MaxRecentFiles names, so a larger length read from a file
  // (two billion, say) would only make the loop below read keys that no save ever writes.
  SetSettingInteger(cvHistoryLength,
                    std::clamp(Ini.ReadInteger(section, "History", SettingInteger(cvHistoryLength)),
                               0, static_cast<int>(MaxRecentFiles)));
  // Runs from the highest number down because HistoryInsert puts each name at the front. With a, b
  // and c stored as 1, 2 and 3, the inserts are c, b, a and the list ends as a, b, c. Missing
  // entries arrive as empty names, which HistoryInsert refuses.
  for (int n = SettingInteger(cvHistoryLength); n >= 1; --n) {
    HistoryInsert(Ini.ReadString(section, "KVFile" + N(n), ""));
  }
}

// ---- Saving groups ----------------------------------------------------------------------

void SaveChartData(TQRAIniFile& Ini) {
  const TChartConfig& scr = ConfigShared.ScreenChart;
  const TChartConfig& pdf = ConfigShared.PdfChart;
  for (int i = 0; i < 7; ++i) {
    Ini.SaveInteger(S, "Chart colour " + N(i + 1), scr.Colour[static_cast<std::size_t>(i)]);
  }
  // The first width is enough, since ReadChartData gives all three the same value.
  Ini.SaveInteger(S, "Chart line width", scr.LineWidth[0]);
  Ini.SaveString(S, "Chart heading", scr.HeadingFont);
  Ini.SaveString(S, "Chart legend", scr.LegendFont);
  for (int i = 0; i < 5; ++i) {
    Ini.SaveInteger(S, "Chart PDF colour " + N(i + 1), pdf.Colour[static_cast<std::size_t>(i)]);
  }
  Ini.SaveInteger(S, "Chart PDF line 1", pdf.LineWidth[0]);
  Ini.SaveInteger(S, "Chart PDF line 2", pdf.LineWidth[1]);
  Ini.SaveString(S, "Chart PDF heading", pdf.HeadingFont);
  Ini.SaveString(S, "Chart PDF legend", pdf.LegendFont);
  Ini.SaveInteger(S, "Chart PDF width mm", pdf.WidthMM);
  Ini.SaveInteger(S, "Chart PDF height mm", pdf.HeightMM);
  Ini.SaveInteger(S, "Chart border width", pdf.BorderWidth);
  Ini.SaveBool(S, "Chart tile", pdf.Tile);
  Ini.SaveBool(S, "InvertBMDiag", SettingFlag(cvInvertBMDiagram));
  Ini.SaveInteger(S, "Conn dwg border", SettingInteger(cvConnDwgBorder));
}

// Writes to the program's own section alone. ReadColours gives that section the last word, so
// saved colours win over the old keys and the fallback sections, which are left as they are.
void SaveColours(TQRAIniFile& Ini) {
  for (int n = 21; n <= 39; ++n) {
    Ini.SaveInteger(S, "Colour " + N(n),
                    SettingColour(ViewerColourIds[static_cast<std::size_t>(n - 21)]));
  }
  for (int i = 0; i < 14; ++i) {
    Ini.SaveInteger(S, "ConnColour " + N(i + 1),
                    SettingColour(ConnColourIds[static_cast<std::size_t>(i)]));
  }
  Ini.SaveInteger(S, "Flash colour", SettingColour(cvFlashColour));
  Ini.SaveInteger(S, "Flash colour to", SettingColour(cvFlashColourTo));
  Ini.SaveInteger(S, "Flash time", FlashTime);
  for (int i = 0; i < 8; ++i) {
    Ini.SaveInteger(S, "Tab colour " + N(i),
                    SettingColour(TabColourIds[static_cast<std::size_t>(i)]));
  }
  Ini.SaveBool(S, "Tabs use theme", SettingFlag(cvTabsUseTheme));
  Ini.SaveInteger(S, "ColourPicker", SettingInteger(cvColourPicker));
  Ini.SaveString(S, "Theme", ConfigShared.ThemeName);
}

void SaveDataLabels(TQRAIniFile& Ini) {
  for (int i = 0; i < 4; ++i) {
    Ini.SaveString(S, "Project Field " + N(i + 1),
                   SettingText(ProjectFieldIds[static_cast<std::size_t>(i)]));
  }
  for (int i = 0; i < 40; ++i) {
    const std::string line = SettingText(LoadDescIds[static_cast<std::size_t>(i)]);
    // The first 16 descriptions are written even when empty; from number 16 on, an empty one has
    // its key removed, which keeps the file short.
    if (i < 16 || !line.empty()) {
      Ini.SaveString(S, "LoadDesc" + N(i), line);
    } else {
      Ini.DeleteKey(S, "LoadDesc" + N(i));
    }
  }
  // Documents are written without gaps, numbered by k and not by their place in the array. If only
  // places 1 and 3 are filled, they become Doc1 and Doc2, and Doc3 to Doc20 are deleted.
  int k = 0;
  for (const TUserDocument& doc : ConfigShared.UserDocuments) {
    if (!doc.Title.empty() || !doc.File.empty()) {
      ++k;
      Ini.SaveString(S, "Doc" + N(k) + " title", doc.Title);
      Ini.SaveString(S, "Doc" + N(k) + " file", doc.File);
    }
  }
  // Removes the numbers after the last one written. Otherwise a document removed from a shorter
  // list would still be found by the next read.
  for (int n = k + 1; n <= 20; ++n) {
    Ini.DeleteKey(S, "Doc" + N(n) + " title");
    Ini.DeleteKey(S, "Doc" + N(n) + " file");
  }
  Ini.SaveString(S, "Tim widths", SettingText(cvTimWidths));
  Ini.SaveString(S, "Tim depths", SettingText(cvTimDepths));
  Ini.SaveString(S, "Tim post widths", SettingText(cvTimPostWidths));
  Ini.SaveString(S, "Tim post depths", SettingText(cvTimPostDepths));
}

void SaveFileData(TQRAIniFile& Ini) {
  // An empty name is not written, so whatever the file already has stays.
  if (!SettingText(cvSteelDataFile).empty()) {
    Ini.SaveString(S, "Demo steel data", SettingText(cvSteelDataFile));
  }
  // Repairs the setting itself as well as the file, so the program and the file agree after a
  // save.
  if (SettingText(cvTimberDataFile).empty()) {
    SetSettingText(cvTimberDataFile, "DEFAULT");
  }
  Ini.SaveString(S, "Timber Data", SettingText(cvTimberDataFile));
  Ini.SaveString(S, "Help", ConfigShared.HelpFile);
}

void SaveFolderData(TQRAIniFile& Ini) {
  if (!SettingText(cvPDFDir).empty()) {
    Ini.SaveString(S, "PDFDir", SettingText(cvPDFDir));
  }
  // The heading folder is known only to the hook. Without the hook, or when it returns an empty
  // text, the existing key is left alone.
  if (ConfigHooks.HeadingFolder) {
    if (const std::string folder = ConfigHooks.HeadingFolder(); !folder.empty()) {
      Ini.SaveString(Q, "HeadingDir", folder);
    }
  }
  if (!SettingText(cvTextDir).empty()) {
    Ini.SaveString(S, "TextDir", SettingText(cvTextDir));
  }
  if (!ConfigShared.ScriptFolder.empty()) {
    Ini.SaveString(S, "ScriptDir", ConfigShared.ScriptFolder);
  }
  const std::string& project = ConfigShared.CurrentProjectFile;
  // The folder of the open project becomes the next project folder: "/jobs/a/x.kvw" gives
  // "/jobs/a/", with the closing delimiter kept. With no open project, or a name without a folder,
  // the setting is written instead.
  const std::size_t slash = LastDelimiterPos(project);
  Ini.SaveString(S, "PRJDir",
                 !project.empty() && slash != std::string::npos ? project.substr(0, slash + 1)
                                                                : SettingText(cvPrjDir));
  Ini.SaveString(S, "PRJ Extn", SettingText(cvPrjExtn));
}

void SaveFontData(TQRAIniFile& Ini) {
  // The notes file name is saved in this group, although ReadFileData is the one that reads it.
  Ini.SaveString(S, "Std Notes", ConfigShared.StdNotesFileName);
  const std::pair<const char*, int> fonts[] = {
      {"Normal font", cvFontNormal},     {"Note font", cvFontNote},
      {"Emphasis font", cvFontEmphasis}, {"Section font", cvFontSection},
      {"Subhead font", cvFontSubhead},   {"EC ref font", cvFontECRef},
      {"Editor font", cvFontEditor},     {"PrjMgr font", cvFontPrjMgr},
      {"Conn dwg font", cvFontConnDwg},  {"Toolbar font", cvFontToolbar},
      {"Dialog font", cvFontDialog}};
  // Keys must match those in ReadFontData. The fonts go out as font texts, the form that
  // FontFromText takes apart on the next read.
  for (const auto& [key, id] : fonts) {
    Ini.SaveString(S, key, SettingFontText(id));
  }
}

void SaveHeadingData(TQRAIniFile& Ini) {
  if (ConfigHooks.SaveHeadings) {
    ConfigHooks.SaveHeadings(Ini);
  }
  // The same section and key numbers that ReadHeadingData reads when no conversion is needed. They
  // are written even without a SaveHeadings hook.
  for (int i = 0; i < 8; ++i) {
    Ini.SaveString("Copy allocations", "Alloc " + N(i + 1),
                   SettingText(CopyAllocIds[static_cast<std::size_t>(i)]));
  }
}

std::string ShortDateText(TDateTime When) {
  const TDateTimeParts p = DecodeDateTime(When);
  // A normal date takes ten characters and the closing zero, for example "05/03/2024". snprintf
  // cuts off a longer text and does not run past the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.Day, p.Month, p.Year);
  return text;
}

void SaveKeyData(TQRAIniFile& Ini) {
  const std::string stamp = TodayText() + " " + TimeOfDayText();
  Ini.SaveString(Q, "Last update", stamp);
  Ini.SaveString(S, "Last update", stamp);
  Ini.SaveString(Q, "Last app", ProgramFilePath());
  // The count in the file can only go up, so a run that started from a lower number does not take
  // it back.
  if (Ini.ReadInteger(S, "Times used", 0) < UsageCount) {
    Ini.SaveInteger(S, "Times used", UsageCount);
  }
  Ini.SaveBool(S, "Web site access", SettingFlag(cvWebSiteAccess));
  Ini.SaveString(Q, "KV7 updates", ShortDateText(Now()));
  // Written only while the file has no address, so one already entered there is not replaced. The
  // caption below follows the same rule.
  if (Ini.ReadString(S, "Web site", "").empty()) {
    Ini.SaveString(S, "Web site", SettingText(cvWebSite));
  }
  if (Ini.ReadString(S, "Web site caption", "").empty()) {
    Ini.SaveString(S, "Web site caption", SettingText(cvWebSiteCaption));
  }
  if (!ConfigShared.UserInitials.empty()) {
    Ini.SaveString("Users", ConfigShared.UserInitials, TodayText());
  }
  Ini.SaveString(Q, "KV7DIR", ProgramFolder());
  // File types are registered in runs 1 to 9 and then in every twentieth run, such as 20 and 40,
  // and only for a user with administrator rights.
  if ((UsageCount < 10 || UsageCount % 20 == 0) && IsUserAdmin()) {
    // The hook replaces the platform's own registration completely; the two are not combined.
    if (ConfigHooks.RegisterFileTypes) {
      ConfigHooks.RegisterFileTypes(SettingText(cvPrjExtn), "Korvantis project file");
      ConfigHooks.RegisterFileTypes("dkxnet", "Dravenko.net project file");
    } else {
      RegisterFileTypes(SettingText(cvPrjExtn), "Korvantis project file", false);
      RegisterFileTypes("dkxnet", "Dravenko.net project file", false);
    }
  }
}

void SavePrefs(TQRAIniFile& Ini) {
  Ini.SaveString(S, "Last update", TodayText() + " " + TimeOfDayText());
  // The two spacing figures go to both sections with equal values; ReadPrefs takes them from the
  // program's own.
  for (const std::string& section : {Q, S}) {
    Ini.SaveInteger(section, "Line spacing", SettingInteger(cvLineSpacing));
    Ini.SaveInteger(section, "Blank line", SettingInteger(cvBlankLine));
  }
  Ini.SaveBool(S, "Toolbar captions", SettingFlag(cvToolbarCaptions));
  Ini.SaveBool(S, "Summary notes", ConfigShared.SummaryNotes);
  Ini.SaveBool(S, "Reload", SettingFlag(cvReloadLast));
  // Fills in the entry that ReadPrefs emptied at the start. With reloading off it is not touched,
  // and no project at all is stored as an empty text.
  if (SettingFlag(cvReloadLast)) {
    Ini.SaveString(S, "Reload_" + ConfigShared.UserInitials, ConfigShared.CurrentProjectFile);
  }
  Ini.SaveBool(S, "Full path", SettingFlag(cvFullPath));
  Ini.SaveBool(S, "Exit Prompt", SettingFlag(cvExitPrompt));
  Ini.SaveBool(S, "Show S235", SettingFlag(cvShowS235));
  Ini.SaveBool(S, "ShowAltEuronormDesc", SettingFlag(cvAltEuronormDesc));
  // Exactly the two texts that ReadPrefs recognises; any other spelling would be ignored on the
  // next read.
  Ini.SaveString(S, "DefStlGrade", ConfigShared.DefaultStlGradeS355 ? "S355" : "S275");
  Ini.SaveInteger(S, "History", SettingInteger(cvHistoryLength));
  Ini.SaveInteger(S, "AutoSave", SettingInteger(cvAutoSave));
  Ini.SaveBool(S, "Advance", SettingFlag(cvAdvanceSections));
  Ini.SaveBool(S, "ShowStartupDlg", SettingFlag(cvShowStartupDlg));
  Ini.SaveBool(S, "ShowNewPrjDlg", SettingFlag(cvShowNewPrjDlg));
  Ini.SaveString(S, "Steel secs", SettingText(cvSteelSecs));
  Ini.SaveBool(S, "Show PrjMgr buttons", ConfigShared.PrjMgrButtons);
  Ini.SaveInteger(S, "TileCount", SettingInteger(cvTileCount));
  Ini.SaveString(S, "Def Masonry", SettingText(cvDefMasonry));
  Ini.SaveString(S, "MultSectDesc", SettingText(cvMultSectDesc));
  Ini.SaveString(S, "Print copies", "");
  Ini.SaveInteger(S, "User status", SettingInteger(cvUserStatus));
  Ini.SaveString(S, "Initials", ConfigShared.UserInitials);
  Ini.SaveBool(S, "DKWRemember", ConfigShared.WebSignInRemember);
  // No password is ever stored; this also clears one that an older version wrote.
  Ini.SaveString(S, "DKWeb", "");
  Ini.SaveString(S, "LoadEntry", ConfigShared.LoadEntryDeadLive ? "DL" : "T");
}

void SaveWindowSizePos(TQRAIniFile& Ini) {
  auto put = [&](const char* key, int id) { Ini.SaveInteger(S, key, SettingInteger(id)); };
  // Raises only the number written to the file. The setting in memory keeps its own value, which
  // may be lower.
  auto atLeast = [&](const char* key, int id, int low) {
    Ini.SaveInteger(S, key, std::max(SettingInteger(id), low));
  };
  // The size of a maximized window is not its normal size, so the file keeps the last normal
  // position and size while the window is maximized.
  if (!SettingFlag(cvMainMaximized)) {
    atLeast("Left", cvMainLeft, 0);
    atLeast("Top", cvMainTop, 0);
    put("Width", cvMainWidth);
    put("Height", cvMainHeight);
  }
  Ini.SaveBool(S, "Maximized", SettingFlag(cvMainMaximized));
  Ini.SaveInteger(S, "Calc Left", std::max(ConfigShared.CalcLeft, 0));
  Ini.SaveInteger(S, "Calc Top", std::max(ConfigShared.CalcTop, 0));
  Ini.SaveInteger(S, "Calc Height", ConfigShared.CalcHeight);
  Ini.SaveInteger(S, "Calc DP", ConfigShared.CalcDP);
  Ini.SaveString(S, "Calc VAT Rate", ConfigShared.CalcVatRate);
  Ini.SaveBool(S, "DialogsUseEnterEsc", ConfigShared.DialogsUseEnterEsc);
  put("PrjMgr Dock Width", cvPrjMgrDockWidth);
  Ini.SaveBool(S, "PrjMgr Expand", SettingFlag(cvPrjMgrExpand));
  atLeast("BeamEdit Left", cvBeamEditLeft, 1);
  atLeast("BeamEdit Top", cvBeamEditTop, 1);
  put("BeamEdit Height", cvBeamEditHeight);
  put("BeamEdit Split", cvBeamEditSplit);
  put("StanchionEdit Left", cvStanchionEditLeft);
  put("StanchionEdit Top", cvStanchionEditTop);
  atLeast("StanchionEdit Height", cvStanchionEditHeight, 400);
  put("ConnEdit Left", 4117);
  put("ConnEdit Top", 4118);
  atLeast("ConnEdit Height", 4116, 508);
  put("SpliceEdit Left", 4171);
  put("SpliceEdit Top", 4172);
  put("EP Splice Edit Height", 4119);
  put("FP Splice Edit Height", 4124);
  atLeast("PostEdit Left", cvPostEditLeft, 0);
  atLeast("PostEdit Top", cvPostEditTop, 0);
  atLeast("PostEdit Height", cvPostEditHeight, 0);
  put("StlChk Top", cvStlChkTop);
  put("StlChk Left", cvStlChkLeft);
  put("StlChk Height", cvStlChkHeight);
  put("Editor Left", cvEditorLeft);
  put("Editor Top", cvEditorTop);
  put("Editor Width", cvEditorWidth);
  put("Editor Height", cvEditorHeight);
  put("PrjInf Left", cvPrjInfLeft);
  put("PrjInf Top", cvPrjInfTop);
  atLeast("Script Editor Left", cvScriptEditorLeft, 0);
  atLeast("Script Editor Top", cvScriptEditorTop, 0);
  put("Script Editor Width", cvScriptEditorWidth);
  put("Script Editor Height", cvScriptEditorHeight);
  put("Script Editor Output Height", cvScriptEditorOutputHeight);
  put("Script Editor Left Panel Width", cvScriptEditorLeftPanelWidth);
  atLeast("Script Page Editor Left", 4165, 0);
  atLeast("Script Page Editor Top", 4169, 0);
  put("Script Page Editor Width", 4170);
  put("Script Page Editor Height", 4164);
  put("Script Page Editor Output Height", 4167);
  put("Script Page Editor Left Panel Width", 4166);
  put("Script Page Editor Right Panel Width", 4168);
  put("StlDataViewer Left", cvStlDataViewerLeft);
  put("StlDataViewer Top", cvStlDataViewerTop);
  put("StlDataViewer Width", cvStlDataViewerWidth);
  put("StlDataViewer Height", cvStlDataViewerHeight);
  put("Library Left", cvLibraryLeft);
  put("Library Top", cvLibraryTop);
  put("Library Height", cvLibraryHeight);
  atLeast("LoadDiag Left", cvLoadDiagLeft, 0);
  atLeast("LoadDiag Top", cvLoadDiagTop, 0);
  put("LoadDiag Width", cvLoadDiagWidth);
  put("LoadDiag Height", cvLoadDiagHeight);
  atLeast("BMSFDiag Left", cvBMSFDiagLeft, 0);
  atLeast("BMSFDiag Top", cvBMSFDiagTop, 0);
  put("BMSFDiag Width", cvBMSFDiagWidth);
  put("BMSFDiag Height", cvBMSFDiagHeight);
}

void SaveHistory(TQRAIniFile& Ini) {
  // A reference and not a copy, so it follows ConfigShared. ChangeHistoryUser relies on this group
  // using whatever initials are set there at the time of the call.
  const std::string& initials = ConfigShared.UserInitials;
  const std::string section = "User_" + initials;
  // Users without initials still get their list saved, under "User_", but are not entered in the
  // list of users.
  if (!initials.empty()) {
    Ini.SaveString("Users", initials, TodayText());
  }
  Ini.SaveInteger(section, "History", SettingInteger(cvHistoryLength));
  // Entry 0, the most recent, is written as KVFile1, which ReadHistory inserts last so that it
  // comes out on top again.
  for (std::size_t i = 0; i < RecentFiles.size(); ++i) {
    Ini.SaveString(section, "KVFile" + N(static_cast<int>(i + 1)), RecentFiles[i]);
  }
  // Positions past the list are emptied, so that an entry removed from the list does not come
  // back on the next start.
  for (int n = static_cast<int>(RecentFiles.size()) + 1; n <= 13; ++n) {
    Ini.SaveString(section, "KVEUFile" + N(n), "");
    if (Ini.ValueExists(section, "KVFile" + N(n))) {
      Ini.SaveString(section, "KVFile" + N(n), "");
    }
  }
}

using TGroup = void (*)(TQRAIniFile&);
// Name is more than a label for messages: ReadPass compares it with "ReadHeadingData" to decide
// when to clear the headings, so that name must not be changed on one side alone.
struct TNamedGroup {
  const char* Name;
  TGroup Run;
};

// Opens one file, runs the groups and writes it when a Save... changed it. A failure to open or
// write the file is reported with Prefix.
void ReadPass(const std::string& File, const std::vector<TNamedGroup>& Groups,
              bool ClearHeadingsFirst) {
  try {
    TQRAIniFile ini(File);
    for (const auto& g : Groups) {
      // Old headings are cleared right before they are read, and only in the pass that asks for
      // it. The second file's pass does not ask, so what the first file supplied is still there.
      if (ClearHeadingsFirst && std::string(g.Name) == "ReadHeadingData" &&
          ConfigHooks.ClearHeadings) {
        ConfigHooks.ClearHeadings();
      }
      // A failing group gives a warning and the loop goes on, so one bad section does not cost the
      // settings of the others.
      Guard(std::string("Config ") + g.Name + " error: ", [&] { g.Run(ini); });
    }
    // Needed even after a read, because reading groups change the file too: they convert headings,
    // delete used keys and empty the reload entry.
    ini.Commit();
  } catch (const std::exception& e) {
    WarningMessage(std::string("Config read error: ") + e.what());
  }
}

void SavePass(const std::string& File, std::initializer_list<TNamedGroup> Groups,
              const std::string& FilePrefix) {
  // All groups work on one open file and a single Commit follows them. A group that fails has its
  // warning, and the values the others saved are still written.
  try {
    TQRAIniFile ini(File);
    for (const auto& g : Groups) {
      Guard(std::string(g.Name) + " error: ", [&] { g.Run(ini); });
    }
    ini.Commit();
  } catch (const std::exception& e) {
    WarningMessage(FilePrefix + e.what());
  }
}

} // namespace

// Sets the starting values that the reading groups use as defaults, so it has to run before
// ConfigRead. ConfigShared must already hold the screen size, since the window positions are
// worked out from it.
void InitConfig() {
  try {
    const int W = ConfigShared.ScreenWidth;
    const int H = ConfigShared.ScreenHeight;
    // The maker's address until the files name another.
    SetSettingText(cvWebSite, MakerWebSite);
    SetSettingInteger(cvMainLeft, 50);
    // Leaves a margin of 100 in all: a screen of 1920 by 1080 gives a main window of 1820 by 980.
    SetSettingInteger(cvMainWidth, W - 100);
    SetSettingInteger(cvMainTop, 40);
    SetSettingInteger(cvMainHeight, H - 100);
    // Centres a width of 476: on a screen 1920 wide the left edge is at 722.
    SetSettingInteger(cvPrjInfLeft, (W - 476) / 2);
    SetSettingInteger(cvPrjInfTop, 200);
    // The steel section data window: centred across the screen, a third of the way down.
    SetSettingInteger(cvStlDataViewerLeft, (W - 600) / 2);
    SetSettingInteger(cvStlDataViewerTop, (H - 400) / 3);
    SetSettingInteger(cvStlDataViewerWidth, 750);
    SetSettingInteger(cvStlDataViewerHeight, 400);
    DefaultSteelDataFile = JoinPath(ProgramFolder(), "HXDemoSteel.dta");
    DefaultTimberDataFile = "DEFAULT";
    SetSettingText(cvPrjExtn, "kvw;prj");
    SetSettingText(cvSteelDataFile, DefaultSteelDataFile);
    SetSettingText(cvTimberDataFile, DefaultTimberDataFile);
    ConfigShared.StdNotesFileName.clear();
    ConfigShared.HelpFile = JoinPath(ProgramFolder(), AppHelpFileName);
  } catch (const std::exception& e) {
    WarningMessage(std::string("InitConfig error: ") + e.what());
  }
}

// Reads the program file first and then, if it is a different one, the user's file, whose values
// replace those of the first. The order of the groups matters: ReadKeyData sets the usage count
// for ReadWindowSizePos, and ReadPrefs sets the initials for ReadHistory.
void ConfigRead() {
  const std::string M = MasterIniFileName();
  const std::string U = UserIniFileName();
  // Only the two names are compared, so one file reached by two different spellings would be
  // treated as two.
  const bool same = U == M;
  // The data files go back to their defaults first. Otherwise a repeated read of a file without
  // these keys would keep the choice made before.
  SetSettingText(cvSteelDataFile, DefaultSteelDataFile);
  SetSettingText(cvTimberDataFile, DefaultTimberDataFile);

  // The program file; with one shared file it also holds the user's own keys.
  std::vector<TNamedGroup> groups = {
      {"ReadChartData", ReadChartData},     {"ReadColours", ReadColours},
      {"ReadDataLabels", ReadDataLabels},   {"ReadFileData", ReadFileData},
      {"ReadFolderData", ReadFolderData},   {"ReadFontData", ReadFontData},
      {"ReadHeadingData", ReadHeadingData}, {"ReadKeyData", ReadKeyData},
      {"ReadMasterData", ReadMasterData},   {"ReadMiscData", ReadMiscData},
      {"ReadPrinterData", ReadPrinterData}};
  // With a single file the user's groups join the same pass, at the end, where the usage count is
  // already known.
  if (same) {
    groups.insert(groups.end(), {{"ReadPrefs", ReadPrefs},
                                 {"ReadWindowSizePos", ReadWindowSizePos},
                                 {"ReadHistory", ReadHistory}});
  }
  ReadPass(M, groups, true);
  if (!same) {
    // The user's file skips ReadKeyData and ReadMasterData, so the run is counted from the program
    // file alone. Preferences, window positions and history come from this file only.
    ReadPass(U,
             {{"ReadChartData", ReadChartData},
              {"ReadColours", ReadColours},
              {"ReadDataLabels", ReadDataLabels},
              {"ReadFileData", ReadFileData},
              {"ReadFolderData", ReadFolderData},
              {"ReadFontData", ReadFontData},
              {"ReadHeadingData", ReadHeadingData},
              {"ReadMiscData", ReadMiscData},
              {"ReadPrefs", ReadPrefs},
              {"ReadPrinterData", ReadPrinterData},
              {"ReadWindowSizePos", ReadWindowSizePos},
              {"ReadHistory", ReadHistory}},
             false);
  }
  // Waits until both files are read, so the current heading is loaded from the complete set. Guard
  // turns a failure into a warning, and ConfigRead still returns normally.
  if (ConfigHooks.LoadCurrentHeading) {
    Guard("Config ReadHeadingData error: ", [] { ConfigHooks.LoadCurrentHeading(); });
  }
}

void ConfigSave() {
  // Tested before anything is shown or opened, so in this case there is no message and neither
  // file is touched.
  if (SecondInstance) {
    return;
  }
  FlashOnMainForm("Saving settings", "Please wait", 200);
  // Paired with the call near the end. SavePass turns standard exceptions into warnings, so a
  // failed save still reaches the call that ends the busy state.
  if (ConfigHooks.SetShellBusy) {
    ConfigHooks.SetShellBusy(true);
  }
  const std::string M = MasterIniFileName();
  const std::string U = UserIniFileName();
  if (U == M) {
    // One file: the colours, theme, notice time and tab settings are saved with the rest.
    SavePass(M,
             {{"SaveChartData", SaveChartData},
              {"SaveColours", SaveColours},
              {"SaveDataLabels", SaveDataLabels},
              {"SaveFileData", SaveFileData},
              {"SaveFolderData", SaveFolderData},
              {"SaveFontData", SaveFontData},
              {"SaveHeadingData", SaveHeadingData},
              {"SaveKeyData", SaveKeyData},
              {"SavePrefs", SavePrefs},
              {"SaveWindowSizePos", SaveWindowSizePos},
              {"SaveHistory", SaveHistory}},
             "ConfigSave error 1: ");
  } else {
    // The program file does not get the colours, preferences, window positions or history; those
    // belong to the user's file. Whatever it holds for them stays as it is.
    SavePass(M,
             {{"SaveChartData", SaveChartData},
              {"SaveDataLabels", SaveDataLabels},
              {"SaveFileData", SaveFileData},
              {"SaveFolderData", SaveFolderData},
              {"SaveFontData", SaveFontData},
              {"SaveHeadingData", SaveHeadingData},
              {"SaveKeyData", SaveKeyData}},
             "ConfigSave error 1: ");
    // A separate pass with its own error prefix: if the program file cannot be written, the user's
    // file is still saved, and the message tells which of the two failed.
    SavePass(U,
             {{"SaveChartData", SaveChartData},
              {"SaveColours", SaveColours},
              {"SaveDataLabels", SaveDataLabels},
              {"SaveFileData", SaveFileData},
              {"SaveFolderData", SaveFolderData},
              {"SaveFontData", SaveFontData},
              {"SaveHeadingData", SaveHeadingData},
              {"SaveHistory", SaveHistory},
              {"SaveKeyData", SaveKeyData},
              {"SavePrefs", SavePrefs},
              {"SaveWindowSizePos", SaveWindowSizePos}},
             "ConfigSave error 2: ");
  }
  if (ConfigHooks.SetShellBusy) {
    ConfigHooks.SetShellBusy(false);
  }
  KillFlashMessages();
}

// Reads the list again for the current initials and drops the one in memory, including entries not
// yet saved. The file is not written.
void ReloadHistory() {
  try {
    TQRAIniFile ini(UserIniFileName());
    ReadHistory(ini);
  } catch (const std::exception& e) {
    WarningMessage(std::string("Config ReloadHistory error: ") + e.what());
  }
}

// Call it after ConfigShared.UserInitials has been set to the new user. It saves the list in
// memory under the old initials, reads the new user's list, and falls back to the old list if that
// one is empty.
void ChangeHistoryUser(const std::string& OldInitials) {
  // Copied before ReadHistory clears the list, so it can be put back at the end, even after a
  // failure to open or read the file.
  const std::vector<std::string> kept = RecentFiles;
  try {
    TQRAIniFile ini(UserIniFileName());
    // Has to be a copy: a reference would show the old initials as soon as they are put in place
    // below.
    const std::string newInitials = ConfigShared.UserInitials;
    if (!OldInitials.empty()) {
      // The saving group writes the list under the current initials: the old ones for a moment.
      struct TRestore {
        std::string Initials;
        // Puts the new initials back when the block ends, also when SaveHistory or Commit throws.
        // The block ends before ReadHistory is called, which therefore reads the new user's
        // section.
        ~TRestore() { ConfigShared.UserInitials = Initials; }
      } restore{newInitials};
      ConfigShared.UserInitials = OldInitials;
      SaveHistory(ini);
      ini.Commit();
    }
    ReadHistory(ini);
  } catch (const std::exception& e) {
    WarningMessage(std::string("Config ReloadHistory error: ") + e.what());
  }
  // A new user without a stored list starts with the previous one. It is inserted from the oldest
  // to the newest, because each insert goes to the front, and so keeps its order.
  if (RecentFiles.empty()) {
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
      HistoryInsert(*it);
  }
}

// Adds a name at the top, or moves it there if it is already in the list. The result is false for
// a name that is refused and for a failure, and true otherwise.
bool HistoryInsert(const std::string& FileName) {
  // A local copy, made before the list is changed, so FileName may refer to an entry of
  // RecentFiles itself. It stands outside the try block because the error message needs it.
  const std::string name = TrimStr(FileName);
  try {
    // Refuses an empty name, one containing "~" anywhere, and one with a single leading backslash.
    // Two leading backslashes, as in a network path, are accepted.
    if (name.empty() || name.find('~') != std::string::npos ||
        (name[0] == '\\' && (name.size() < 2 || name[1] != '\\'))) {
      return false;
    }
    // Removing the name first is what prevents duplicates: adding b to a, b, c gives b, a, c.
    HistoryDelete(name);
    RecentFiles.insert(RecentFiles.begin(), name);
    // The oldest names are at the end, so shortening the list drops those. The limit here is
    // MaxRecentFiles and not the history length setting.
    if (RecentFiles.size() > MaxRecentFiles) {
      RecentFiles.resize(MaxRecentFiles);
    }
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("History insert error", std::string("Error: ") + e.what(), "Item: " + name);
    return false;
  }
}

// Removes every entry equal to the name and tells whether there was one. The name is compared as
// given, without the trimming that HistoryInsert does. Only the list in memory changes; the file
// follows at the next SaveHistory.
bool HistoryDelete(const std::string& FileName) {
  if (FileName.empty()) {
    return false;
  }
  try {
    // File names on Linux differ by letter case, so only the same name is the same entry.
    bool removed = false;
    // Goes backwards so that erasing an entry does not shift those still to be examined. With
    // three entries i takes the values 2, 1 and 0; with an empty list the body is not entered.
    for (std::size_t i = RecentFiles.size(); i-- > 0;) {
      if (RecentFiles[i] == FileName) {
        RecentFiles.erase(RecentFiles.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
    return removed;
  } catch (const std::exception& e) {
    ShowTaskWarning("History delete error", std::string("Error: ") + e.what(), "Item: " + FileName);
    return false;
  }
}
