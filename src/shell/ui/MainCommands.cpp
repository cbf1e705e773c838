// The main window's commands that show the project as a whole or open something outside the
// program: the project summary, the project's saved text, the project folder in the file manager,
// the latest-information page and the help pages; and the steel check's dialog and editors.
#include "foundation/AppName.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "platform/Paths.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

namespace {

constexpr int SummaryWinNo = 18;
constexpr int SummaryHelpContext = 100014;
constexpr const char* HelpSearchPage = "search.html";

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

// Hands a local file to the user's default application (the browser for a page, the file manager
// for a folder); false when none took it.
bool OpenLocal(const std::string& Path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QStr(Path)));
}

// The help file: the setting, or the pages installed beside the program when the setting names a
// file that is not there (a help file of another installation).
std::string HelpFile() {
  if (!QFileInfo::exists(QStr(ConfigShared.HelpFile))) {
    const std::string installed = JoinPath(ProgramFolder(), AppHelpFileName);
    if (QFileInfo::exists(QStr(installed)))
      ConfigShared.HelpFile = installed;
  }
  return ConfigShared.HelpFile;
}

} // namespace

// Opens a help page in the browser: Page beside the help file, the help file itself (the contents)
// when Page is empty or missing.
void OpenHelpPage(const std::string& Page) {
  const std::string file = HelpFile();
  if (!QFileInfo::exists(QStr(file))) {
    ShowTaskWarning("Error", "Help file not found", "File: " + file);
    return;
  }
  std::string target = file;
  if (!Page.empty()) {
    const std::string page = QFileInfo(QStr(file)).dir().filePath(QStr(Page)).toStdString();
    if (QFileInfo::exists(QStr(page)))
      target = page;
  }
  if (!OpenLocal(target))
    WarningMessage("No browser could open the help page\r\n" + target);
}

void OpenHelpContext(int HelpCtx) {
  OpenHelpPage(std::to_string(HelpCtx) + ".html");
}

void TMainWin::HelpCmd(bool Search) {
  OpenHelpPage(Search ? HelpSearchPage : "");
}

void TMainWin::LatestInfoCmd() {
  const std::string file = JoinPath(ProgramFolder(), "KVReadMe.htm");
  if (!QFileInfo::exists(QStr(file))) {
    ShowTaskWarning("Error", "README file not found", "File: " + file);
    return;
  }
  if (!OpenLocal(file))
    WarningMessage("No browser could open the file\r\n" + file);
}

void TMainWin::ExplorerCmd() {
  const std::string folder = SettingText(cvPrjDir);
  if (folder.empty() || !QFileInfo(QStr(folder)).isDir()) {
    ShowTaskWarning("Error", "Project folder not found", "Folder: " + folder);
    return;
  }
  if (!OpenLocal(folder))
    WarningMessage("No file manager could open the folder\r\n" + folder);
}

// Project > Summary: every item's summary lines under the page heading, in window 18.
void TMainWin::SummaryCmd() {
  CloseItemEditors();
  ProjectItems().Renumber();
  if (QMdiSubWindow* active = fMdi->activeSubWindow(); active && active->isMaximized())
    active->showNormal();
  TStrings lines;
  ProjectItems().AddSummaryLines(lines);
  QMdiSubWindow* sub = SubWindowWithTag(SummaryWinNo);
  auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  if (!viewer) {
    delete sub; // a window of another kind under this number gives way
    const TMainGeometry g = Geometry();
    const TRect bounds{20, 20, 20 + g.ClientWidth - 140,
                       20 + g.ClientHeight - g.StatusBarHeight - g.ToolbarHeight - 40};
    // A new output window takes its frame's first place and size from NextViewerRect when it is
    // first shown; that is the last item window's, a tile among many. The summary is no item
    // window: it opens over most of the area, and the next item window still opens where it
    // would have.
    const TViewerRect next = NextViewerRect;
    NextViewerRect = {bounds.Left, bounds.Top, bounds.Right - bounds.Left,
                      bounds.Bottom - bounds.Top};
    viewer = new TViewer;
    NextViewerRect = next;
    viewer->setObjectName("ProjectSummary");
    viewer->SetTag(SummaryWinNo);
    sub = AddItemWindow(viewer, bounds);
  }
  viewer->SetMenuName("S&ummary");
  viewer->RebuildMenu();
  viewer->AddMenuLine("-", "", -1, 0, 0, "");
  viewer->AddMenuLine("Copy to Clipboard", "", -1, WM_COPYVIEWERSOURCE, 0, "");
  viewer->AddMenuLine("&Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
  viewer->AddPopupLine("Copy to Clipboard", WM_COPYVIEWERTEXT, -1);
  viewer->setWindowTitle("PROJECT SUMMARY");
  sub->setWindowTitle(viewer->windowTitle());
  viewer->SetColorNo(32);
  viewer->SetHelpContext(SummaryHelpContext);
  viewer->SetTag(SummaryWinNo);
  viewer->Content = vcSummary;
  viewer->AddLines(&lines, true, true);
  sub->showNormal();
  viewer->Shrink();
  fMdi->setActiveSubWindow(sub);
}

void TMainWin::SummaryItemChanged() {
  if (FSummaryRefreshPending || !SubWindowWithTag(SummaryWinNo))
    return;
  FSummaryRefreshPending = true;
  QMetaObject::invokeMethod(
      this, [this] { RefreshSummary(); }, Qt::QueuedConnection);
}

// The lines alone: the window keeps its place, size and scroll, and the editor that changed the
// item stays open.
void TMainWin::RefreshSummary() {
  FSummaryRefreshPending = false;
  QMdiSubWindow* sub = SubWindowWithTag(SummaryWinNo);
  auto* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  if (!viewer || viewer->Content != vcSummary || ShellBusy || ProjectLoading)
    return;
  TStrings lines;
  ProjectItems().AddSummaryLines(lines);
  viewer->AddLines(&lines, true, true);
}

// View Project Source: the saved project file as it stands on disk, in a new window.
void TMainWin::ViewSourceCmd() {
  if (FProjectFile.empty() || !QFileInfo::exists(QStr(FProjectFile))) {
    ShowTaskWarning("View Project Source", "The project has not been saved to a file",
                    FProjectFile.empty() ? "" : "File: " + FProjectFile);
    return;
  }
  auto* viewer = new TViewer;
  viewer->setObjectName("ProjectSource");
  if (!viewer->ReadFromFile(FProjectFile)) {
    delete viewer;
    ShowTaskWarning("View Project Source", "The project file could not be read",
                    "File: " + FProjectFile);
    return;
  }
  const std::string caption = QFileInfo(QStr(FProjectFile)).fileName().toStdString() + " source";
  viewer->setWindowTitle(QStr(caption));
  viewer->SetColorNo(32);
  QMdiSubWindow* sub = AddItemWindow(viewer, TRect{});
  sub->setWindowTitle(viewer->windowTitle());
  fMdi->setActiveSubWindow(sub);
  viewer->SetExpanded(true);
}

// ---- the steel check's dialog and editors -----------------------------------------------------

void TMainWin::EditorToFront(TEditorKind Kind) {
  if (auto* editor = reinterpret_cast<QWidget*>(FindEditor(Kind))) {
    editor->raise();
    editor->activateWindow();
  }
}

bool TMainWin::SelectSteelSection(std::string& Name, int& Count) {
  if (!MainServices.SelectSteelSection) {
    ShowTaskWarning("Error", "Steel Check dialog error: the section list is not available");
    return false;
  }
  return MainServices.SelectSteelSection(Name, Count);
}
