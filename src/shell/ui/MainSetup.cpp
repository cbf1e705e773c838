// The main window's user commands: the user setup and what changes after it (heading, notes,
// steel and timber data files, INI files, settings read again, caption), the user initials, the
// copy allocations and the user documents with their menu.
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/IniFiles.h"
#include "foundation/Settings.h"
#include "foundation/UserPrompts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/SmallDialogs.h"
#include "foundation/ui/UserSetup.h"
#include "platform/Paths.h"
#include "projects/Brand.h"
#include "projects/StdNotes.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/ShellItems.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUrl>
#include <filesystem>

namespace {

constexpr int FilesHelp = 100051;

// A directory, an empty name or a path that cannot be examined gives false; with the error code
// passed in, the file system call reports a failure through it instead of throwing.
bool IsFile(const std::string& Name) {
  std::error_code ec;
  return !Name.empty() && std::filesystem::is_regular_file(ToFsPath(Name), ec);
}

// "DEFAULT" for an empty timber data file name or any letter case of it.
std::string NormalTimberFile(const std::string& Name) {
  // Only the copy is upper-cased for the comparison, so "Default" comes back as "DEFAULT" while a
  // real file name comes back exactly as it was typed. The cast to unsigned char is needed because
  // toupper is undefined for negative char values, which accented letters can have.
  std::string upper = Name;
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Name.empty() || upper == "DEFAULT" ? std::string("DEFAULT") : Name;
}

// The new INI file receives every key of the old one that it lacks.
void CopyMissingIniKeys(const std::string& Old, const std::string& New) {
  FlashOnMainForm("Copying settings from " + Old, "to " + New);
  TQRAIniFile ini(New);
  ini.CopyIniValues(Old);
  ini.UpdateFile();
}

// A new standard notes file: an existing one is overwritten with the current notes or read;
// a missing one receives a copy of the old file.
void NotesFileChanged(const std::string& Old) {
  // The setting already holds the new name here; Old is the name from before the dialog and is
  // needed as the source of the copy and for going back.
  const std::string file = ConfigShared.StdNotesFileName;
  if (!IsFile(file)) {
    if (IsFile(Old))
      ShellFileCopy(Old, file, "Standard notes");
    return;
  }
  if (ConfirmMessage("Overwrite " + file, mbYesNo) == mrYes) {
    SaveStdNotes();
    return;
  }
  // Loading replaces the notes in memory, so a copy is kept first. If the file yields no notes,
  // both the list and the file name are put back; restoring only one would leave the old notes
  // tied to the new file, or the reverse.
  const TNotesList before = StdNotesList();
  LoadStdNotes();
  if (StdNoteCount() > 0) {
    InfoMessage("Replacing standard notes with contents of\r" + file);
    return;
  }
  StdNotesList() = before;
  ConfigShared.StdNotesFileName = Old;
  InfoMessage(Old + " will continue to be used");
}

} // namespace

// "View" of the user setup: a report window of the file (window 19 for the program INI file, 20
// for the user INI file, 22 for any other file), in place of an earlier one of the same number.
void ShowSetupFileReport(TMainWin& Main, int Kind, const std::string& File,
                         const std::string& Caption) {
  struct TReportKind {
    int WinNo;
    int CloseCode;
    const char* Menu;
    std::string Caption;
    int Left;
  };
  // Kind 0 is the program INI file and 1 the current user's; every other value falls to the data
  // file row, the only one that uses the caller's Caption.
  const TReportKind k = Kind == 0 ? TReportKind{19, 593, "INI file", "Program INI file " + File, 20}
                        : Kind == 1
                            ? TReportKind{20, 595, "INI file", "Current user INI file " + File, 20}
                            : TReportKind{22, 545, "Data file", Caption, 80};
  const TStrings lines =
      Kind <= 1 ? IniFileReportLines(File, Brand.VerStr, TodayText() + " " + TimeOfDayText())
                : DataFileReportLines(File, Caption, Brand.VerStr, Brand.BuildDate);
  // The earlier window is first asked to close by message; if a window with the same number is
  // still found afterwards it is deleted, so that the tag set below belongs to one window only.
  SendToMainWindow(WM_CLOSEITEMWINDOW, k.CloseCode, k.WinNo);
  if (QMdiSubWindow* old = Main.SubWindowWithTag(k.WinNo))
    delete old;
  const QSize client = Main.MdiArea()->size();
  auto* viewer = new TViewer;
  viewer->setObjectName("SetupFileReport");
  viewer->SetTag(k.WinNo);
  viewer->SetMenuName(k.Menu);
  viewer->RebuildMenu();
  viewer->AddMenuLine("-", "", -1, 0, 0, "");
  viewer->AddMenuLine("Copy to Clipboard", "", -1, WM_COPYVIEWERSOURCE, 0, "");
  viewer->AddMenuLine("Print ...", "Alt+P", -1, WM_PRINTACTIVE, 0, "");
  viewer->AddPopupLine("Copy to Clipboard", WM_COPYVIEWERSOURCE, -1);
  viewer->SetColorNo(32);
  viewer->Content = vcReport;
  viewer->setWindowTitle(QString::fromStdString(k.Caption));
  // The window takes half the width and two thirds of the height of the MDI area, offset by Left
  // both ways: with an area of 1200 by 900 and Left 20, the rectangle runs from 20, 20 to 620,
  // 620.
  QMdiSubWindow* sub = Main.AddItemWindow(
      viewer, TRect{k.Left, k.Left, k.Left + client.width() / 2, k.Left + client.height() * 2 / 3});
  sub->setWindowTitle(viewer->windowTitle());
  viewer->AddLines(&lines, true, true);
  sub->showNormal();
  Main.MdiArea()->setActiveSubWindow(sub);
}

// The units the user setup reaches through hooks that live with the shell.
void InstallShellUserSetupHooks(TMainWin& Main) {
  // The hook keeps a reference to the main window, not a copy, so it must not be called after that
  // window is gone.
  UserSetupHooks.ViewFile = [&Main](int Kind, const std::string& File, const std::string& Caption) {
    ShowSetupFileReport(Main, Kind, File, Caption);
  };
  // A new user's heading file is made on first use, so that the box lists one to choose.
  UserSetupHooks.HeadingFile = [] {
    EnsureUserHeadingFile();
    return DefaultHeading().FileName;
  };
  UserSetupHooks.Headings = [] {
    std::vector<std::string> names;
    ListHeadingNames(names);
    std::vector<std::pair<std::string, std::string>> list;
    for (const std::string& n : names) {
      // Looked up with find, because the index operator would add an empty entry to the table for
      // a name it lacks. Such a name is still listed, with an empty second part.
      const auto it = HeadingTable.find(n);
      list.emplace_back(n, it == HeadingTable.end() ? std::string() : it->second);
    }
    return list;
  };
  // The main window reads or writes the heading once the dialog has closed.
  UserSetupHooks.SetHeadingFile = [](const std::string& File) { DefaultHeading().FileName = File; };
  UserSetupHooks.ProgramTitle = [] {
    std::string title;
    SendMainMsgGetStr(WM_GETPROGRAMTITLE, 0, title);
    return title.empty() ? std::string("Korvantis 7") : title;
  };
}

// Works by comparison: the names in use are noted before the dialog opens, and after OK each one
// that differs gets its own follow-up. The old values must therefore be read before ShowUserSetup,
// which changes the settings themselves. Cancel leaves before any follow-up.
void TMainWin::UserSetupCmd() {
  CloseItemEditors();
  SaveMainSettings();
  const std::string oldHeading = DefaultHeading().FileName;
  const std::string oldSteel = SettingText(cvSteelDataFile);
  const std::string oldNotes = ConfigShared.StdNotesFileName;
  const bool oldFullPath = SettingFlag(cvFullPath);
  RebuildReopen();
  // Brought to one form before and after the dialog, so that a change from an empty name to
  // "Default" compares as "DEFAULT" against "DEFAULT" and raises no message.
  const std::string oldTimber = NormalTimberFile(SettingText(cvTimberDataFile));
  SetSettingText(cvTimberDataFile, oldTimber);
  const std::string oldMaster = MasterIniFileName();
  const std::string oldUser = UserIniFileName();
  KillFlashMessages();
  if (ShowUserSetup(this) != QDialog::Accepted)
    return;

  // The page heading: read from an existing file, written to a new one; no name keeps the old.
  TAdvHeading& heading = DefaultHeading();
  if (!SameFileName(heading.FileName, oldHeading)) {
    if (heading.FileName.empty()) {
      heading.FileName = oldHeading;
    } else {
      const std::string file = heading.FileName;
      if (IsFile(file)) {
        heading.ReadFromSVGFile(file);
      } else {
        heading.FileName = oldHeading;
        heading.SaveToSVGFile(file);
      }
      OfferHeadingFolder(heading.FileName);
    }
  }

  if (ConfigShared.StdNotesFileName != oldNotes && !ConfigShared.StdNotesFileName.empty())
    NotesFileChanged(oldNotes);

  const std::string steel = SettingText(cvSteelDataFile);
  if (!SameFileName(steel, oldSteel) && !steel.empty()) {
    // A service that has not been installed counts as data not loaded; the test of the hook must
    // come first, since calling an empty one would throw.
    const bool loaded = MainServices.SteelDataLoaded && MainServices.SteelDataLoaded();
    if (IsFile(steel)) {
      // Steel data already in memory stays in use for this session, and the user is told that the
      // new file counts from the next start. Only when nothing is loaded yet is the file read at
      // once.
      if (loaded) {
        ShowTaskInfo("Steel data file name changed",
                     "Steel data will be read from the file below next time this program is "
                     "started",
                     "File: " + steel, 0, "", FilesHelp);
      } else if (MainServices.LoadSteelData) {
        // The name is handed over in a variable of its own and stored again afterwards, so the
        // setting ends up with whatever name the loading leaves there.
        std::string name = steel;
        MainServices.LoadSteelData(name);
        SetSettingText(cvSteelDataFile, name);
        EnableSteelCommands();
      }
    } else if (IsFile(oldSteel)) {
      ShellFileMove(oldSteel, steel);
    }
  }

  const std::string timber = NormalTimberFile(SettingText(cvTimberDataFile));
  SetSettingText(cvTimberDataFile, timber);
  if (timber != oldTimber) {
    if (timber == "DEFAULT") {
      InfoMessage("Default timber data will be used\rnext time this program is started");
    } else if (IsFile(timber)) {
      ShowTaskInfo("Timber data file name changed",
                   "Timber data will be read from the file below next time this program is "
                   "started",
                   "File: " + timber, 5, "", FilesHelp);
    } else {
      ShowTaskInfo("Creating timber data file", "Timber data is being saved to " + timber,
                   "Press OK to continue", 5);
      if (UserSetupHooks.SaveTimberGrades)
        UserSetupHooks.SaveTimberGrades(timber);
    }
  }

  // Kept in a variable because it is needed twice: for copying the missing keys now, and for
  // reading the configuration again after the save.
  const bool masterChanged = !SameFileName(MasterIniFileName(), oldMaster);
  if (masterChanged)
    CopyMissingIniKeys(oldMaster, MasterIniFileName());
  if (!SameFileName(UserIniFileName(), oldUser))
    CopyMissingIniKeys(oldUser, UserIniFileName());

  // The order matters: missing keys are copied first, then the current settings are saved, and
  // only then is the configuration read from the new program INI file, so the read finds the file
  // already filled.
  SaveMainSettings();
  if (masterChanged)
    ConfigRead();
  SendToMainWindow(WM_SHOWDLMODE, 0, 0);
  // The tick in the project manager and the one on the main window's action show the same setting
  // and are set together; without a project manager neither is touched.
  if (ProjectManagerExists()) {
    ProjectManagerInstance()->SetExpandChecked(SettingFlag(cvPrjMgrExpand));
    Action("actExpandAll")->setChecked(SettingFlag(cvPrjMgrExpand));
  }
  if (SettingFlag(cvFullPath) != oldFullPath) {
    UpdateCaption();
    RebuildReopen();
  }
  ResetSplitter();
  SetDefFont(this);
  RebuildReopen();
}

void TMainWin::InitialsCmd() {
  KillFlashMessages();
  const std::string before = ConfigShared.UserInitials;
  int status = SettingInteger(cvUserStatus);
  // The dialog edits the initials in place in the shared configuration, hence the copy taken
  // above; the status goes through a local variable and is stored back whether or not it changed.
  EditUserInitials(ConfigShared.UserInitials, status);
  SetSettingInteger(cvUserStatus, status);
  if (ConfigShared.UserInitials != before) {
    // Receives the old initials, as the new ones are already in the shared configuration.
    ChangeHistoryUser(before);
    RebuildReopen();
  }
  if (QAction* a = Action("actInitials"))
    a->setStatusTip(QString::fromStdString("Current user is " + ConfigShared.UserInitials));
}

// At start-up: the initials are asked for when none are known or the user shares the program.
void TMainWin::StartupInitials() {
  if (ConfigShared.UserInitials.empty() || SettingInteger(cvUserStatus) != 0)
    InitialsCmd();
  else if (QAction* a = Action("actInitials"))
    a->setStatusTip(QString::fromStdString("Current user is " + ConfigShared.UserInitials));
  RebuildDocumentsMenu();
}

void TMainWin::CopyAllocCmd() {
  CloseItemEditors();
  if (EditCopyAllocations(this) == QDialog::Accepted)
    SaveMainSettings();
}

void TMainWin::DocumentsCmd() {
  EditDocList(this);
  // Rebuilt however the dialog was closed, since its result is not looked at.
  RebuildDocumentsMenu();
}

void TMainWin::RebuildDocumentsMenu() {
  auto* menu = findChild<QMenu*>("mnuDocuments");
  if (menu == nullptr)
    return;
  // A copy of the list, so that the indexes stay valid while entries are removed from the menu
  // below.
  const QList<QAction*> entries = menu->actions();
  // The first two entries are fixed and stay; with five entries, those at index 2, 3 and 4 go.
  for (int i = 2; i < entries.size(); ++i) {
    menu->removeAction(entries[i]);
    delete entries[i];
  }
  int n = 0;
  for (const TUserDocument& d : ConfigShared.UserDocuments) {
    // Counted before the incomplete entries are skipped, so the number in the object name is the
    // document's place in the list: if the second of three has no file, the menu holds
    // actDocument1 and actDocument3.
    ++n;
    if (d.Title.empty() || d.File.empty())
      continue;
    QAction* a = menu->addAction(QString::fromStdString(d.Title));
    a->setObjectName(QString("actDocument%1").arg(n));
    a->setStatusTip(QString::fromStdString(" Document file " + d.File));
    a->setToolTip(a->statusTip());
    // The action needs its own copy of the name, because the list may be edited before the entry
    // is clicked.
    const std::string file = d.File;
    connect(a, &QAction::triggered, this,
            [this, file] { RunCommand("Open document", [file] { OpenUserDocument(file); }); });
  }
}

// The classification alone decides what happens: web addresses go to the browser, local documents
// to the desktop's own handler, and the other results end in a warning with nothing opened.
void OpenUserDocument(const std::string& File) {
  switch (ClassifyUserDocument(File)) {
  case TDocumentOpen::Web:
    OpenWebSite(File);
    return;
  case TDocumentOpen::Missing:
    ShowTaskWarning("File not found", File);
    return;
  case TDocumentOpen::Program:
  case TDocumentOpen::Refused:
    ShowTaskWarning("Document not opened", File,
                    "Programs and launchers are never started from the documents menu");
    return;
  case TDocumentOpen::Local:
    // The name is turned into a file URL first, so that characters such as # or % in it are taken
    // as part of the path. A true result means only that the request was passed on, not that the
    // document was shown.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(File))))
      WarningMessage("Operation failed: Error 31");
    return;
  }
}
