// What the main window's request handlers need of the window itself: its child windows and editors,
// its geometry, its commands and toolbar, the status bar, the clipboard and printing. The Qt main
// window implements it; tests fake it. The handlers keep the rules (which window, which item, what
// answer); the host only performs the window operation asked.
#pragma once

#include "projects/ItemBase.h" // TRect, TStrings
#include "shell/ViewerContent.h"

#include <cstdint>
#include <string>
#include <vector>

struct TFont;

// The item editors; at most one of each exists.
enum class TEditorKind { BeamEdit, PostEdit, ColumnEdit, StlCheck, TextEditor };

// Toolbar buttons that requests and viewer commands click.
enum class TToolButton {
  Print,
  SteelCheck,
  BMSFDiagram,
  LoadDiagram,
  ShowLoads,
  ShowSteel,
  ShowTimber
};

enum class TItemWindowKind { Output, OleDoc, Chart, Other };
enum class TWindowState { Normal, Minimized, Maximized };

// One child window of the main window (or an HTML page window asked about by handle).
struct TItemWindowInfo {
  std::intptr_t Handle = 0;
  int Tag = 0;
  TItemWindowKind Kind = TItemWindowKind::Other;
  TWindowState State = TWindowState::Normal;
  TRect Bounds;
  TBaseItem* AssocItem = nullptr; // the item the window shows, when it is one
  TViewerContent Content = vcUnknown;
  std::string Caption;
};

// The main window's client area and the bars that take from it, in pixels.
struct TMainGeometry {
  int Left = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  int SplitterLeft = 0;
  int StatusBarHeight = 0;
  int ToolbarHeight = 0;
};

class TMainHost {
public:
  virtual ~TMainHost() = default;

  // Main window.
  virtual void PostClose() = 0;
  virtual void BringToFront() = 0;
  virtual void GrowHeight(int Pixels) = 0;
  virtual void Maximize() = 0;
  virtual TMainGeometry Geometry() = 0;
  virtual void Repaint() = 0;
  virtual void ExitSizeMove() = 0;                   // fit the bar fonts
  virtual void FilesDropped(std::intptr_t Drop) = 0; // open the first, after the save question
  virtual void Print() = 0;                          // the Print command; may throw

  // Project commands and state.
  virtual void FileNew() = 0;
  virtual void FileOpenDialog() = 0;
  virtual int HistoryCount() = 0;
  virtual void OpenHistoryFile(int n) = 0; // 1-based
  virtual void OpenProjectFile(const std::string& FileName) = 0;
  virtual void ProjectDetails() = 0;
  virtual void FileSave() = 0;
  virtual void RebuildReopen() = 0;
  virtual void RunProjectCatalogue() = 0;
  virtual std::string ProjectFileName() = 0;
  virtual void SetProjectFile(const std::string& FileName) = 0; // empty: no file
  virtual void SetModified(bool Modified) = 0;
  virtual void SetStatusText(int Panel, const std::string& Text) = 0;
  virtual void SaveMainSettings() = 0;
  virtual void SetProgress(int Position, int Maximum) = 0; // may throw

  // Editors and the project manager.
  virtual std::intptr_t FindEditor(TEditorKind Kind) = 0; // 0 when none
  virtual void CloseEditor(TEditorKind Kind) = 0;
  virtual void ProcessPendingMessages() = 0;
  virtual bool OpeningEditor() = 0; // the Edit command is opening an editor
  virtual void EditorToFront(TEditorKind Kind) = 0;
  // The select-section-to-check dialog: Name and Count in and out, Count -1 for a column (no member
  // buttons); true when the user chose a section.
  virtual bool SelectSteelSection(std::string& Name, int& Count) = 0;
  virtual std::intptr_t ProjectManager() = 0;
  virtual void PostToProjectManager(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) = 0;
  virtual void PrjMgrChangeFont() = 0;
  virtual bool PrjMgrExpandLock() = 0;
  virtual bool PrjMgrExpandTicked() = 0;
  virtual void RefreshPrtPrjList() = 0;

  // Item windows.
  virtual std::vector<TItemWindowInfo> ItemWindows() = 0; // in child order
  virtual std::intptr_t ActiveItemWindow() = 0;           // 0 when none
  virtual bool WindowInfo(std::intptr_t Window, TItemWindowInfo& Info) = 0;
  virtual void FreeItemWindow(std::intptr_t Window) = 0; // tag to 0, then free
  virtual void SetWindowState(std::intptr_t Window, TWindowState State) = 0;
  virtual void FocusWindow(std::intptr_t Window) = 0; // to the front, focused
  virtual void SetExpanded(std::intptr_t Window, bool Expanded) = 0;
  virtual void RegSizePos(std::intptr_t Window) = 0;
  virtual void MarkContentChanged(std::intptr_t Window) = 0; // re-lay the lines
  virtual TStrings ViewerLines(std::intptr_t Window) = 0;
  virtual void CopyViewerRTF(std::intptr_t Window) = 0;
  virtual void RunActiveWindowHandler() = 0;
  virtual void EditActiveItem() = 0;
  virtual void TileAll() = 0;
  virtual void ForgetTileTime() = 0;
  virtual void ResetSplitter() = 0;

  // Fonts and output windows.
  virtual void SetOutputFontColours(bool Dark) = 0;
  virtual void OutputFontSmaller() = 0;
  virtual void OutputFontLarger() = 0;
  virtual void MarkBarFontsForFitting() = 0;
  virtual void RepaintViewers() = 0;

  virtual void ClickToolButton(TToolButton Button) = 0;
  virtual void SetClipboardText(const std::string& Text) = 0;
};
