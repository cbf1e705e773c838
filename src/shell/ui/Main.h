// The main window: a multiple-document frame that holds the item windows, with the menus, the
// toolbar and the status bar. It carries the project's file name and modified state, runs the
// project and item commands, drives the one-second clock and the autosave, and is the host of the
// message dispatcher through which every other unit reaches the project.
#pragma once

#include "shell/ColourSets.h"
#include "shell/MainDispatch.h"
#include "shell/MainHost.h"
#include "shell/MainStatus.h"
#include "shell/TileLayout.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QFont;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TMainStatusBar;
class TSingleInstance;
class TTextPage;
class TViewer;
struct TPrintJob;

// Process-wide flags of the shell (ShellBusy and ProjectLoading live with the item list,
// SecondInstance with the configuration).
extern bool StartupRunning;

// What the units above the shell plug into the main window: the reference data and the default
// design settings of the item kinds. The program fills them before the main window is created;
// an empty one is skipped.
struct TMainServices {
  std::function<bool()> SteelDataLoaded;
  // Loads the steel section file; may replace the name (a moved file).
  std::function<void(std::string& FileName)> LoadSteelData;
  // Reads a timber grade file; may replace the name (back to "DEFAULT"); throws on failure.
  std::function<void(std::string& FileName)> ReadTimberGrades;
  // Resets the default steel beam and column settings (new project, closed project).
  std::function<void()> ResetDefaultDesignData;
  // Frees the default bearing (and column) data when the window closes, before the rest.
  std::function<void()> FreeDefaultDesignData;
  // Frees the reference data and the default settings when the window closes.
  std::function<void()> FreeSharedData;
  // The select-section-to-check dialog (Name and Count in and out, Count -1 for a column); true
  // when a section was chosen.
  std::function<bool(std::string& Name, int& Count)> SelectSteelSection;
  // The diagram options dialog; true when confirmed (the open diagrams are then redrawn).
  std::function<bool()> ChartOptions;
};
extern TMainServices MainServices;

// The file choosers of the project commands; tests replace them. Each answers the chosen name or
// an empty text when the user cancelled.
struct TProjectFileChoice {
  std::string Title;
  std::string Folder;
  std::string ProposedName;
  std::string Filter; // Qt filter text
  std::string DefaultExt;
};
struct TMainFileDialogs {
  std::function<std::string(const TProjectFileChoice&)> Open;
  std::function<std::string(const TProjectFileChoice&)> Save;
};
extern TMainFileDialogs MainFileDialogs;

// The project details dialog of Project Details and File New (record, notes, file name); answers
// the dialog's result. Empty: the dialog itself. Tests replace it.
class TPRJInfo;
extern std::function<int(TPRJInfo& Info, std::vector<std::string>& Notes, std::string& FileName)>
    ProjectDetailsHook;

// The font dialog of the toolbar's "Change font": answers false when the user cancelled. Empty:
// the platform's font dialog. Tests replace it.
extern std::function<bool(QFont& Font, QWidget* Parent)> ChooseToolbarFontHook;
// The page setup dialog of Page Margins: answers false when the user cancelled. Empty: the
// platform's page setup dialog. Tests replace it.
class QPageLayout;
extern std::function<bool(QPageLayout& Layout, QWidget* Parent)> PageSetupHook;
// The help pages, opened in the browser: Page beside the help file (the contents page, opened
// itself when Page is empty or missing); a help context opens the page named after its number.
void OpenHelpPage(const std::string& Page);
void OpenHelpContext(int HelpCtx);

class TMainWin;
// The heading, report and program-title hooks of the user setup dialog, from the shell's units.
void InstallShellUserSetupHooks(TMainWin& Main);
// Opens a user document: a web address in the browser, a local file with its application; a
// missing file, a program or launcher, or another address scheme is reported and not opened.
void OpenUserDocument(const std::string& File);

// The save-changes question; answers mrYes, mrNo or mrCancel. Tests may replace it.
extern std::function<int(const std::string& FileName)> QuerySaveChangesHook;
int QuerySaveChanges(const std::string& FileName);

class TMainWin : public QMainWindow, public TMainHost {
  Q_OBJECT

public:
  // The single-instance guard's name is built from ClassName, the user and the graphical
  // session; tests give their own class name.
  explicit TMainWin(QWidget* Parent = nullptr, const QString& ClassName = "TKorvantis7");
  ~TMainWin() override;

  // Start-up: chooses the start-up file from the command line (FormShow), and on the first
  // activation runs the guard and the start-up setup.
  void ChooseStartupFile(const std::string& CommandLine, const std::vector<std::string>& Args);
  const std::string& StartupFile() const { return FStartupFile; }
  void CustomiseAtStartup();
  // The single-instance guard: true when another instance runs; it was handed Args.
  bool FindOtherInstance(const QStringList& Args);

  // Project commands.
  void FileNewCmd();
  void FileOpenCmd();
  bool OpenFile(const std::string& FileName);
  bool FileSaveCmd();
  bool FileSaveAsCmd();
  void FileCloseCmd();
  void FileExportCmd();
  bool Modified() const { return FModified; }
  const std::string& ProjectFile() const { return FProjectFile; }
  std::string DefaultExt() const;

  // Item commands.
  TBaseItem* AddItem(TItemTypes Kind);
  void EditCmd();
  void TileAllCmd();
  void ActiveFormChanged();
  void UpdateToolbarButtons();
  void EnableSteelCommands();
  void WebSiteCmd();
  void SummaryCmd();
  // An open project summary takes its items' lines again, once the change under way is through:
  // a mended item no longer reads as not designed there. Nothing when no summary is open.
  void SummaryItemChanged();
  void RefreshSummary();
  void ViewSourceCmd();
  void LatestInfoCmd();
  void ExplorerCmd();
  void HelpCmd(bool Search);
  // The user's own settings (MainSetup.cpp): the user setup and what follows it, the initials
  // (also asked for at start-up), the copy allocations and the user documents.
  void UserSetupCmd();
  void InitialsCmd();
  void StartupInitials();
  void CopyAllocCmd();
  void DocumentsCmd();
  // Help > Other Documents: its first two entries, then one entry per titled document.
  void RebuildDocumentsMenu();
  void SupportForumCmd();
  // Configuration > Page Margins and Page Heading Designer.
  void PageMarginsCmd();
  void HeadingDesignerCmd();

  // Visual styles: switches to the style of Index (0 to 23; any other index the plain look),
  // ticks its entry in the style button's list and refreshes the caption, hint and colours.
  // Choosing the style in use closes no windows.
  void ApplyTheme(int Index);
  // The toolbar's fonts and captions fitted to the window's width.
  void FitBarFonts();

  // The clock: one tick of the timer (the clock, the autosave, the Tile All hint).
  void TimerTick();
  int SecondsToAutosave() const;
  bool AutosaveOn() const;
  void RestartAutosaveClock();
  TAutosaveClock& AutosaveClock() { return FAutosaveClock; }
  bool TimerAttached() const { return FTimerAttached; }

  TMainMsgDispatcher& Dispatcher() { return *fDispatcher; }
  QMdiArea* MdiArea() const { return fMdi; }
  QAction* Action(const QString& ObjectName) const;
  QString ServerName() const { return fServerName; }

  // TMainHost.
  void PostClose() override;
  void BringToFront() override;
  void GrowHeight(int Pixels) override;
  void Maximize() override;
  TMainGeometry Geometry() override;
  void Repaint() override;
  void ExitSizeMove() override;
  void FilesDropped(std::intptr_t Drop) override;
  void Print() override;
  void FileNew() override { FileNewCmd(); }
  void FileOpenDialog() override { FileOpenCmd(); }
  int HistoryCount() override;
  void OpenHistoryFile(int n) override;
  void OpenProjectFile(const std::string& FileName) override { OpenFile(FileName); }
  void ProjectDetails() override;
  // Project Details; false when the dialog was cancelled.
  bool RunProjectDetails();
  void FileSave() override { FileSaveCmd(); }
  void RebuildReopen() override;
  void RunProjectCatalogue() override;
  // Shows a text page whose text is an HTML document in its HTML page window.
  void ShowHTMLPage(TBaseItem& Item, bool BringToFront, int Content);
  // Shows a text page in its output window with the commands of its kind.
  void ShowTextPage(TTextPage& Page, bool BringToFront);
  void ImportItemsCmd();
  void ChangeHTMLPageFontSizes(bool MakeLarger);
  void ChangeLoadEntry(bool DeadLive);
  // Set by the menu command: the catalogue then asks for its mask and search text first.
  bool CatalogueFromMenu = false;
  static constexpr int CatalogueWindowNo = 16;
  std::string ProjectFileName() override { return FProjectFile; }
  void SetProjectFile(const std::string& FileName) override;
  void SetModified(bool Modified) override;
  void SetStatusText(int Panel, const std::string& Text) override;
  void SaveMainSettings() override;
  void SetProgress(int Position, int Maximum) override;
  std::intptr_t FindEditor(TEditorKind Kind) override;
  void CloseEditor(TEditorKind Kind) override;
  void ProcessPendingMessages() override;
  bool OpeningEditor() override { return FOpeningEditor; }
  void EditorToFront(TEditorKind Kind) override;
  bool SelectSteelSection(std::string& Name, int& Count) override;
  std::intptr_t ProjectManager() override;
  void PostToProjectManager(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) override;
  void PrjMgrChangeFont() override;
  bool PrjMgrExpandLock() override;
  bool PrjMgrExpandTicked() override;
  void RefreshPrtPrjList() override;
  std::vector<TItemWindowInfo> ItemWindows() override;
  std::intptr_t ActiveItemWindow() override;
  bool WindowInfo(std::intptr_t Window, TItemWindowInfo& Info) override;
  void FreeItemWindow(std::intptr_t Window) override;
  void SetWindowState(std::intptr_t Window, TWindowState State) override;
  void FocusWindow(std::intptr_t Window) override;
  void SetExpanded(std::intptr_t Window, bool Expanded) override;
  void RegSizePos(std::intptr_t Window) override;
  void MarkContentChanged(std::intptr_t Window) override;
  TStrings ViewerLines(std::intptr_t Window) override;
  void CopyViewerRTF(std::intptr_t Window) override;
  void RunActiveWindowHandler() override { ActiveFormChanged(); }
  void EditActiveItem() override { EditCmd(); }
  void TileAll() override { TileAllCmd(); }
  void ForgetTileTime() override { FTileState.Forget(); }
  void ResetSplitter() override;
  void SetOutputFontColours(bool Dark) override {
    Dark ? DarkOutputFontColours() : LightOutputFontColours();
  }
  void OutputFontSmaller() override;
  void OutputFontLarger() override;
  void MarkBarFontsForFitting() override { FResizePending = true; }
  void RepaintViewers() override;
  void ClickToolButton(TToolButton Button) override;
  void SetClipboardText(const std::string& Text) override;

  // Item windows: the sub-window that shows a window number, and a new one for a widget that
  // carries the properties "Tag", "Content", "AssocItem" and "WindowKind".
  QMdiSubWindow* SubWindowWithTag(int Tag) const;
  QMdiSubWindow* AddItemWindow(QWidget* Widget, const TRect& Bounds);
  // A new output window (TViewer) for Item at NextViewerRect, with its menu name, in a sub-window
  // of the document area.
  QMdiSubWindow* CreateItemViewer(TBaseItem& Item, const std::string& MenuName);
  // Shows an item's page in the output window of the item's number (made when there is none):
  // the lines under the page heading, the hint as the window's tooltip ("|" ends the hint).
  // MenuName and AddCommands, when given, name the window's own menu and add the item's commands
  // after the fixed ones (rebuilt at every show, as the commands can depend on the item's state).
  // The window's associated item is AssocItem when given (a design member's page belongs to its
  // beam, whose commands it offers), else Item.
  void ShowItemPage(TBaseItem& Item, const TStrings& Lines, const std::string& Hint,
                    TViewerContent Content, int ColorNo, bool BringToFront,
                    const std::string& MenuName = "&Menu",
                    const std::function<void(TViewer&)>& AddCommands = nullptr,
                    TBaseItem* AssocItem = nullptr);
  void CloseAllItemWindows();
  void ReleaseViewers();

  // Printing (the Print, Print Project and Printer Setup commands). Print prints the active
  // window's contents; with the print-project list active, every sheet marked for printing.
  // Without a printer the pages go to a PDF file in the PDF folder and the user is told where.
  void PrintActiveWindow();
  void PrintProject();
  // The sheets Print Project prints: the summary when marked, then each item's marked pages and
  // pictures, numbered from 1 within the item.
  std::vector<TPrintJob> ProjectPrintJobs();
  // The print-project list window (window number 17), made or rebuilt from the item list, and
  // brought to the front unless told otherwise.
  void ShowPrtPrjList(bool BringToFront = true);
  // Edit with the print-project list active: the choice of sheets to print. False when the list
  // is not the active window.
  bool EditPrtPrjList();
  void PrinterSetupCmd();
  // The PDF file for printed pages named Name: in the PDF folder, stamped with the date and time.
  std::string PdfFileFor(const std::string& Name) const;
  // Window > Cascade: the item windows stepped from the area's corner, each keeping a readable
  // size.
  void CascadeCmd();
  // Window > Zoom: the active item window maximised, or back to normal. Window > Expand: the
  // active window expanded over the item-window area, or back (a window that cannot expand is
  // zoomed).
  void ZoomActiveWindow();
  void ToggleActiveExpanded();

  // The project manager's panel at the left and the splitter between it and the item windows.
  // After the splitter has moved: a panel of 100 pixels or less hides the project manager and
  // narrows to 3 pixels; a wider one is remembered as the dock width and shows it.
  QSplitter* PrjMgrSplitter() const { return fSplitter; }
  QWidget* PrjMgrPanel() const { return fPrjMgrPanel; }
  void PrjMgrSplitterMoved();
  // Project > Project Manager: the panel at the dock width, the project manager shown with the
  // active item's row selected.
  void ProjectManagerCmd();
  // Window > Expand All: toggles the project manager's expand lock.
  void ExpandAllCmd();

protected:
  void closeEvent(QCloseEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

private:
  class TDispatcher;

  void CreateActions();
  // The commands of each menu, and those only the toolbar offers.
  void CreateFileActions();
  void CreateProjectActions();
  void CreateWindowActions();
  void CreateConfigurationActions();
  void CreateMiscellaneousActions();
  void CreateHelpActions();
  void CreateToolbarActions();
  void CreateMenus();
  void CreateToolbar();
  void CreateThemeMenu();
  // Captions under the toolbar images (43-pixel buttons), or the images alone.
  void ShowToolbarCaptions(bool On);
  // The free width at the toolbar's right end, in pixels.
  int ToolbarSpareWidth() const;
  QAction* NewAction(const QString& Name, const QString& Caption, const QString& Hint,
                     std::function<void()> Run);
  void RunCommand(const char* What, const std::function<void()>& Run);
  bool FormCloseQuery();
  void FormClose();
  void FirstActivation();
  void CalculatorCmd();
  // What every activation refreshes (and the start-up setup, the first time).
  void FormActivate();
  void OtherInstanceFiles(const QStringList& Args);
  // The save step of New, Open and Close; false when the command is to end.
  bool SaveStep(bool UseSaveAs, bool UseSave);
  void SetToolbarEnabled(bool Enabled);
  void ClearProjectRecord();
  void SetProjectClosed(bool Closed);
  void ApplyToolbarFont();
  // The caption: the program's title, the project's file name and the modified mark. Creating a
  // project and taking a new project name write the name after a colon with a blank each side.
  void UpdateCaption(bool SpacedColon = false);
  void SizeStatusPanels();
  // The last step of the start-up setup: the project to open, or the start-here prompt.
  void ReopenStartupProject();
  void InstallItemWindowHooks();
  std::string FilterText(bool ForSave) const;
  void FreeChartWindows();
  void CloseItemEditors();
  void CreatePrjMgrPanel();
  void SetupProjectManager();
  class TProjectManager* PrjMgrWindow();
  void SetPrjMgrPanelWidth(int Width);
  void ApplyPrjMgrSplitterRule(int Panel);

  std::unique_ptr<TMainMsgDispatcher> fDispatcher;
  QMdiArea* fMdi = nullptr;
  QSplitter* fSplitter = nullptr;
  QWidget* fPrjMgrPanel = nullptr;
  QToolBar* fToolBar = nullptr;
  class TCalculator* fCalculator = nullptr;
  TMainStatusBar* fStatus = nullptr;
  QMenu* fReopenMenu = nullptr;
  QMenu* fFileMenu = nullptr;
  std::map<QString, QAction*> fActions;
  std::set<QString> fLaterCommands;
  std::unique_ptr<TSingleInstance> fInstance;
  QString fServerName;
  QTimer fTimer;
  // The start-up splash: a window of its own that closes itself after a few seconds, or with this
  // window if that goes first.
  QPointer<QWidget> fSplash;

  std::string FProjectFile;
  bool FModified = true; // cleared at creation, so that caption and hints are written once
  bool FAutosaving = false;
  bool FOpeningEditor = false;
  bool FSummaryRefreshPending = false;
  bool FSetupDone = false;
  bool FNewProjectSave = false;
  bool FTimerAttached = false;
  bool FResizePending = false;
  bool FActivated = false;
  bool FDestroying = false;    // the destructor runs: no handler may act on the window
  bool FStyleChanging = false; // a style switch runs: the active-window handler waits
  bool FProjectClosed = false; // File > Close ran: no project to add items to
  int FMonitorNo = -1;
  std::string FStartupFile;
  bool FStartupNamed = false; // the start-up file was named on the command line
  TTileState FTileState;
  int FLastActiveWinNo = 0;
  TAutosaveClock FAutosaveClock;
};
