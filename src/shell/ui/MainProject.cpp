// The project commands of the main window: New, Open (also from the reopen list, the command line,
// a dropped file and another instance), Save, Save As, Close and the export; the save-changes step
// they share; the reopen list.
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/UserPrompts.h"
#include "platform/AsciiCase.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

std::string FileNamePart(const std::string& Name) {
  const auto p = LastDelimiterPos(Name);
  return p == std::string::npos ? Name : Name.substr(p + 1);
}

std::string FolderPart(const std::string& Name) {
  const auto p = LastDelimiterPos(Name);
  return p == std::string::npos ? std::string() : Name.substr(0, p + 1);
}

std::string ExtensionPart(const std::string& Name) {
  const std::string file = FileNamePart(Name);
  const auto p = file.rfind('.');
  return p == std::string::npos ? std::string() : file.substr(p);
}

bool Exists(const std::string& f) {
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(ToFsPath(f), ec);
}

std::string DefaultChooser(const TProjectFileChoice& c, bool Save) {
  QFileDialog dlg(nullptr, QString::fromStdString(c.Title), QString::fromStdString(c.Folder),
                  QString::fromStdString(c.Filter));
  dlg.setObjectName(Save ? "SaveDialog" : "OpenDialog");
  dlg.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dlg.setDefaultSuffix(QString::fromStdString(c.DefaultExt));
  if (!c.ProposedName.empty())
    dlg.selectFile(QString::fromStdString(c.ProposedName));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
    return {};
  return dlg.selectedFiles().front().toStdString();
}

std::string ChooseFile(const TProjectFileChoice& c, bool Save) {
  const auto& hook = Save ? MainFileDialogs.Save : MainFileDialogs.Open;
  return hook ? hook(c) : DefaultChooser(c, Save);
}

// Clears the busy and loading flags and enables the toolbar when a command ends, whichever way.
struct TLoadingGuard {
  std::function<void()> Done;
  ~TLoadingGuard() {
    ShellBusy = false;
    ProjectLoading = false;
    if (Done)
      Done();
  }
};

} // namespace

// 0 when the file does not exist, 4 when its first byte is a project version character, 5
// otherwise (the core loader's own test).
static int IsKnownProjectFile(const std::string& FileName) {
  if (!Exists(FileName))
    return 0;
  return ProjectFileKind(ToFsPath(FileName)) == TProjectFileKind::Project ? 4 : 5;
}

std::string TMainWin::FilterText(bool ForSave) const {
  const auto exts = ProjectExts(SettingText(cvPrjExtn));
  std::string masks;
  for (const std::string& e : exts)
    masks += (masks.empty() ? "*." : " *.") + e;
  std::string filter = "Project files (" + masks + ")";
  if (!ForSave)
    filter += ";;Backup files (*.~" +
              DefaultExt().substr(std::min<std::size_t>(1, DefaultExt().size())) + ")";
  return filter + ";;All files (*)";
}

void TMainWin::CloseItemEditors() {
  fDispatcher->CloseEditDialogs();
}

bool TMainWin::SaveStep(bool UseSaveAs, bool UseSave) {
  CloseItemEditors();
  const int answer = FModified ? QuerySaveChanges(FProjectFile) : mrNo;
  if (answer == mrCancel)
    return false;
  if (answer == mrYes) {
    const bool named =
        !FProjectFile.empty() && UpperAscii(FProjectFile).find("NONAME") == std::string::npos;
    if (UseSaveAs || (!UseSave && !named) || FProjectFile.empty())
      FileSaveAsCmd();
    else
      FileSaveCmd();
    if (FModified)
      return false;
  }
  return true;
}

void TMainWin::FileNewCmd() {
  try {
    if (!FProjectFile.empty()) {
      HistoryInsert(FProjectFile);
      RebuildReopen();
    }
    if (!SaveStep(true, false))
      return;
    ReleaseViewers();
    ProjectItems().ZapItems();
    ReleaseViewers();
    if (MainServices.ResetDefaultDesignData)
      MainServices.ResetDefaultDesignData();
    ClearProjectRecord();
    SetProjectClosed(false);
    PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    SetProjectFile("");
    PrjInfo.ResetProjectId();
    SetModified(false);
    // Cancelling the details ends New there: no file is asked for and no hint shown.
    if (!RunProjectDetails()) {
      ActiveFormChanged();
      return;
    }
    FNewProjectSave = true;
    FileSaveAsCmd();
    FNewProjectSave = false;
    PrjInfo.Started = TodayText() + " " + PrjUserInitials();
    if (SettingFlag(cvShowNewPrjDlg))
      ShowAddItemsHint();
    ActiveFormChanged();
  } catch (const std::exception& e) {
    FNewProjectSave = false;
    ShowTaskWarning("Error", std::string("New project error: ") + e.what());
  }
}

// A project record of no job: the four fields empty, new beams adding their own weight, no QA
// file, a new id, started today by the user, no notes.
void TMainWin::ClearProjectRecord() {
  ForgetProjectSettingsRead();
  for (std::string& f : PrjInfo.Field)
    f.clear();
  PrjInfo.NewBeamAutoOW = true;
  PrjInfo.MakeQAFile = false;
  PrjInfo.ResetProjectId();
  PrjInfo.Started = TodayText() + " by " + PrjUserInitials();
  ProjectItems().UserNotes.clear();
}

// With the project closed there is nothing to add items to until File > New or Open.
void TMainWin::SetProjectClosed(bool Closed) {
  FProjectClosed = Closed;
  EnableSteelCommands();
}

void TMainWin::FileOpenCmd() {
  OpenFile("");
}

bool TMainWin::OpenFile(const std::string& Given) {
  if (MainServices.SteelDataLoaded && !MainServices.SteelDataLoaded()) {
    WarningMessage("Cannot open file: no steel section data loaded");
    return false;
  }
  std::string name = Given;
  SetToolbarEnabled(false);
  // Whatever happens below, the flags are cleared and the toolbar comes back. The project
  // manager's update asked for during the load is dropped while the flags are set (a message box
  // runs the event loop), so it is asked for again: a refused file leaves no project, and the
  // manager must not go on listing the items that were closed.
  TLoadingGuard guard{[this] {
    SetToolbarEnabled(true);
    PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  }};
  try {
    if (!SaveStep(false, false))
      return false;
    ShellBusy = false;
    // The windows of the project open now close once another is chosen: a cancelled choice
    // leaves the project as the user sees it.
    if (name.empty()) {
      const std::string ext = DefaultExt();
      name = ChooseFile({"Open Project File", SettingText(cvPrjDir), "", FilterText(false), ext},
                        false);
      if (name.empty())
        return false;
    }
    FreeChartWindows();
    CloseAllItemWindows();
    SetProjectClosed(false);
    if (!Exists(name) && ExtensionPart(name).empty())
      name = AddMissingExt(name, DefaultExt());

    SetProjectFile("");
    PrjInfo.ResetProjectId();
    if (const std::string folder = FolderPart(ExpandFileName(name)); !folder.empty())
      SetSettingText(cvPrjDir, folder);
    ProjectFileMask = SettingText(cvPrjDir) + "*." + DefaultExt();
    ShellBusy = true;
    ReleaseViewers();
    ShellBusy = true;
    ProjectItems().ZapItems();
    FlashOnMainForm("Loading project: Please wait", "");
    PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    ProjectLoading = true;

    const int kind = IsKnownProjectFile(name);
    if (kind == 5) {
      ShowTaskWarning("File data error", "This file cannot be read by Korvantis 7",
                      "File: " + name);
      SetModified(false);
      return false;
    }
    if (HistoryDelete(name))
      RebuildReopen();
    if (kind == 0) {
      if (ExtensionPart(name).empty())
        name = AddMissingExt(name, DefaultExt());
      if (ConfirmMessage("File " + name + " not found: CREATE?", mbYesNo) == mrYes) {
        PrjInfo.Started = TodayText() + " " + PrjUserInitials();
        if (ProjectItems().SaveFile(ToFsPath(name))) {
          RestartAutosaveClock();
          SetProjectFile(name);
          SetModified(false);
          UpdateCaption(true);
          RebuildReopen();
          return true;
        }
        return false;
      }
    }

    FTileState.Forget();
    const unsigned corrections = ExpressionCorrectionCount();
    bool loaded = false;
    if (Exists(name)) {
      SetProjectFile(name);
      loaded = ProjectItems().ReadProjectFile(ToFsPath(name));
      if (loaded)
        ProcessQueue();
      else
        SetProjectFile("");
      const std::string ext = UpperAscii(ExtensionPart(name));
      if (loaded && ProductLetterOfFileType(LoadingFileVersion) == 'P') {
        // A file of the sibling steel product: the first save must not overwrite it.
        SetProjectFile("");
      } else if (loaded && ext.rfind(".~", 0) == 0) {
        ShowTaskInfo("Backup loaded",
                     "To save this project use the File, Save As option and enter a new name",
                     "Loaded from " + name, 20);
        SetProjectFile("");
      } else if (loaded && ext != ".DKXS") {
        HistoryInsert(name);
        ConfigShared.CurrentProjectFile = name;
      }
    }
    RebuildReopen();
    SetModified(false);
    RestartAutosaveClock();
    ShellBusy = false;
    ProjectLoading = false;
    ProjectItems().RefreshAll();
    PostToMainWindow(WM_TILEALL, 0, 0);
    SizeStatusPanels();
    PostToMainWindow(WM_SETPROGRESS, 0, 100);
    PostToMainWindow(WM_PROJECTSAVED, 0, 0);
    // A value the user corrected while the project was read or refreshed stands in its item but
    // not in the file; its modified mark went into the queue before the saved marks of the
    // loading, so it is given again after them.
    if (ExpressionCorrectionCount() != corrections)
      PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
    ActiveFormChanged();
    return loaded;
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("OpenFile error: ") + e.what(), "File: " + name);
    return false;
  }
}

bool TMainWin::FileSaveCmd() {
  bool saved = false;
  const int autosave = SettingInteger(cvAutoSave);
  try {
    if (!FAutosaving)
      CloseItemEditors();
    RestartAutosaveClock();
    if (UpperAscii(FProjectFile).find("NONAME.") != std::string::npos) {
      ShowTaskInfo("Project save failed",
                   "You cannot save a project with this name.\r\nPlease save it under a new name "
                   "using the File, Save As option",
                   "Filename: " + FProjectFile);
      SetProjectFile("");
    }
    // Autosave never asks: a project read from a file that was cut short waits for the user.
    if (!FProjectFile.empty() && ProjectItems().ConfirmSaveDropsMissing(!FAutosaving)) {
      saved = ProjectItems().SaveFile(ToFsPath(FProjectFile));
      if (saved) {
        RebuildReopen();
        // A quality-assurance file that could not be written leaves the project modified, so
        // that the next save writes it; the message says that the project itself was saved.
        try {
          if (PrjInfo.MakeQAFile)
            ProjectItems().MakeQAFile(ToFsPath(FProjectFile));
          SetModified(false);
        } catch (const std::exception& e) {
          ShowTaskWarning("QA file not written",
                          "The project was saved, but its QA file was not: " +
                              std::string(e.what()),
                          "Project file (saved): " + FProjectFile);
          saved = false;
        }
      }
    }
    // Only a file that was written is reported as autosaved.
    if (FAutosaving && saved)
      FlashOnMainForm("Project autosaved as", FProjectFile);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Project save error: ") + e.what(),
                    "File: " + FProjectFile);
    saved = false;
  }
  SetSettingInteger(cvAutoSave, autosave);
  return saved;
}

bool TMainWin::FileSaveAsCmd() {
  RebuildReopen();
  CloseItemEditors();
  if (!ProjectItems().ConfirmSaveDropsMissing(true))
    return false;
  const std::string old = FProjectFile;
  const std::vector<std::string> oldHistory = RecentFiles;
  const std::string ext = DefaultExt();
  std::string name = ChooseFile(
      {"SAVE PROJECT AS", SettingText(cvPrjDir), FileNamePart(old), FilterText(true), ext}, true);
  if (name.empty())
    return false;
  if (ExtensionPart(name).empty())
    name = AddMissingExt(name, ext);
  // A failed save leaves the project under its old name, and the history as it was.
  const auto restore = [&] {
    SetProjectFile(old);
    RecentFiles = oldHistory;
    RebuildReopen();
  };
  try {
    SetProjectFile(name);
    // A read-only file the user agrees to overwrite stays read-only, and so does its backup: the
    // question below makes it writable before the save sees it.
    const std::filesystem::path target = ResolvedWriteTarget(ToFsPath(name));
    TKeptFileMode keep(target, ToFsPath(BackupFileName(target.string())));
    // What is not a regular file is not offered for replacing: the save refuses it, naming it.
    if (Exists(name) && FileKindAt(ToFsPath(name)) == TFileKind::FileOrNothing &&
        !CheckFileNotInUse(name)) {
      WarningMessage("SAVE CANCELLED");
      restore();
      return false;
    }
    // A save that fails has told why, and which copy holds the project as last saved: the file
    // it came from, when there is one.
    const TSavedCopyOf from(old.empty() ? std::filesystem::path() : ToFsPath(old));
    if (!ProjectItems().SaveFile(ToFsPath(name))) {
      restore();
      return false;
    }
    keep.Replaced();
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Project save error: ") + e.what(), "File: " + name);
    restore();
    return false;
  }
  // File names on Linux differ by letter case: only the very same name is the same file.
  if (name == old || ShellClosing || FNewProjectSave) {
    RestartAutosaveClock();
    SetModified(false);
    return true;
  }
  if (ShowTaskQuestion("Change project name?", "Change project name to " + name,
                       "(answer No if saving to a removable drive)", 0, "", 0,
                       tcbYes | tcbNo) == mrYes) {
    RestartAutosaveClock();
    RebuildReopen();
    SetModified(false);
    UpdateCaption(true); // after the modified mark, which writes the caption of its own
    if (const std::string folder = FolderPart(name); !folder.empty())
      SetSettingText(cvPrjDir, folder);
  } else {
    SetProjectFile(old);
  }
  return true;
}

void TMainWin::FileCloseCmd() {
  if (!SaveStep(false, true))
    return;
  {
    TLoadingGuard guard;
    ShellBusy = true;
    FreeChartWindows();
    ReleaseViewers();
    if (ProjectItems().Count() > 0)
      ProjectItems().ZapItems();
  }
  SetProjectFile("");
  if (MainServices.ResetDefaultDesignData)
    MainServices.ResetDefaultDesignData();
  // The closed job's site, job, client and notes go with it.
  ClearProjectRecord();
  SetProjectClosed(true);
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  ActiveFormChanged();
  SetModified(false);
}

void TMainWin::FileExportCmd() {
  for (TEditorKind k : {TEditorKind::BeamEdit, TEditorKind::PostEdit, TEditorKind::ColumnEdit,
                        TEditorKind::StlCheck, TEditorKind::TextEditor})
    if (FindEditor(k) != 0)
      return;
  std::string proposed = FileNamePart(FProjectFile);
  if (const auto p = proposed.rfind('.'); p != std::string::npos)
    proposed.erase(p);
  std::string name = ChooseFile({"EXPORT PROJECT AS DRAVENKO PROJECT FILE", SiblingExportFolder,
                                 proposed.empty() ? "" : proposed + ".dkx",
                                 "Dravenko files (*.dkx);;All files (*)", "dkx"},
                                true);
  if (name.empty()) {
    FlashOnMainForm("Save cancelled", "");
    return;
  }
  if (ExtensionPart(name).empty())
    name = AddMissingExt(name, "dkx");
  // A pipe, a device or a folder under the name is neither asked about, backed up nor written
  // over: it is named, once, for what it is.
  for (const std::string& file : {name, BackupFileName(name)})
    if (const TFileKind kind = FileKindAt(ToFsPath(file));
        kind != TFileKind::FileOrNothing && !(kind == TFileKind::Folder && file != name)) {
      ShowTaskWarning("Project not exported",
                      WriteErrorText(ToFsPath(file), kind == TFileKind::Folder ? EISDIR : EINVAL) +
                          ": it was not written over",
                      "Nothing was written. File: " + name);
      return;
    }
  bool written = false;
  try {
    // A read-only file the user agrees to overwrite stays read-only, and so does its backup.
    TKeptFileMode keep(ToFsPath(name), ToFsPath(BackupFileName(name)));
    const bool replaceable =
        !Exists(name) || (CheckFileNotInUse(name) && BackupBeforeOverwrite(name));
    if (replaceable)
      keep.Replaced();
    written = replaceable && ProjectItems().SaveFileAsXML(ToFsPath(name));
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Export error: ") + e.what(), "File: " + name);
    return;
  }
  // Success is told only for a file that was written.
  if (written)
    ShowTaskInfo("Project exported", "Project saved as " + name, "Press OK to close", 5);
  else
    ShowTaskWarning("Project not exported", "The project could not be written", "File: " + name);
}

// ---- reopen list ------------------------------------------------------------------------------

int TMainWin::HistoryCount() {
  return static_cast<int>(RecentFiles.size());
}

void TMainWin::OpenHistoryFile(int n) {
  if (n < 1 || n > HistoryCount())
    return;
  const std::string file = RecentFiles[static_cast<std::size_t>(n - 1)];
  OpenFile(file);
}

void TMainWin::RebuildReopen() {
  if (!fReopenMenu)
    return;
  try {
    fReopenMenu->clear();
    if (SettingInteger(cvHistoryLength) == 0 || RecentFiles.empty()) {
      fReopenMenu->setEnabled(false);
      return;
    }
    const bool full = SettingFlag(cvFullPath);
    for (std::size_t i = 0; i < RecentFiles.size(); ++i) {
      const std::string file = RecentFiles[i];
      QAction* a = fReopenMenu->addAction(
          QString::fromStdString(ReopenCaption(static_cast<int>(i + 1), file, full)));
      a->setObjectName(QString("actReopen%1").arg(i + 1));
      a->setStatusTip(QString::fromStdString(file));
      a->setToolTip(QString::fromStdString(file));
      connect(a, &QAction::triggered, this, [this, file] {
        try {
          OpenFile(file);
        } catch (const std::exception& e) {
          ShowTaskWarning("Error", std::string("Reopen project error: ") + e.what());
        }
      });
    }
    fReopenMenu->setEnabled(!fReopenMenu->isEmpty());
  } catch (const std::exception& e) {
    ShowTaskWarning("History rebuild error", std::string("Error: ") + e.what());
  }
}
