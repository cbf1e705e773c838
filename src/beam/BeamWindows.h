// What the beam asks of the windows layer: output windows (viewers) with their menus and lines,
// the beam edit dialog and the diagram windows. The user interface installs a host; without one
// (tests, tools) the beam keeps its lines and opens nothing. Windows are found by their number
// through the main window (WM_GETITEMWINDOW), whose answer is the handle used here.
#pragma once

#include "projects/ItemBase.h"

#include <cstdint>
#include <functional>
#include <string>

struct TViewerMenuLine {
  std::string Caption; // "-" is a separator
  std::string Shortcut;
  int Image = -1; // below 0: no image
  unsigned Command = 0;
};

struct TViewerPopupLine {
  std::string Caption;
  unsigned Command = 0;
  int Image = -1;
};

inline TViewerMenuLine MenuSeparator() {
  return {"-", "", -1, 0};
}
inline TViewerPopupLine PopupSeparator() {
  return {"-", 0, -1};
}

class TViewerHost {
public:
  virtual ~TViewerHost() = default;

  // A new output window for Item at the shared viewer rectangle, with its menu name; its handle.
  virtual std::intptr_t CreateViewer(TBaseItem& Item, const std::string& MenuName) = 0;
  // The rectangle the next new viewer takes.
  virtual void SetViewerRect(const TRect& Rect) = 0;
  virtual void AddMenuLine(std::intptr_t W, const TViewerMenuLine& Line) = 0;
  virtual void AddPopupLine(std::intptr_t W, const TViewerPopupLine& Line) = 0;
  // Whether the window's menu already has a line with this caption.
  virtual bool HasMenuLine(std::intptr_t W, const std::string& Caption) = 0;
  // Tag (the window number), content kind (TViewerContent ordinal) and colour number (21-39).
  virtual void Setup(std::intptr_t W, int Tag, int Content, int ColorNo) = 0;
  virtual int Content(std::intptr_t W) = 0;
  virtual void SetCaption(std::intptr_t W, const std::string& Caption) = 0;
  // The window's hint: the part before "|" shows over the window (a carriage return breaks the
  // line), the part after it is the long hint. Hosts without hints ignore it.
  virtual void SetHint(std::intptr_t W, const std::string& Hint) {
    (void)W;
    (void)Hint;
  }
  // The help topic that F1 opens in the window.
  virtual void SetHelpContext(std::intptr_t W, int HelpCtx) {
    (void)W;
    (void)HelpCtx;
  }
  // Replaces the lines (clears first, repaints now).
  virtual void SetLines(std::intptr_t W, const TStrings& Lines) = 0;
  virtual TRect Bounds(std::intptr_t W) = 0;
  virtual void SetBounds(std::intptr_t W, const TRect& Rect) = 0;
  virtual bool IsMinimized(std::intptr_t W) = 0;
  virtual void ShowNormal(std::intptr_t W) = 0;
  virtual void BringToFront(std::intptr_t W) = 0;
  virtual void SetExpanded(std::intptr_t W, bool Expanded) = 0;
  virtual void Shrink(std::intptr_t W) = 0;
  // The main window's client size, for the analysis viewer.
  virtual int ClientWidth() = 0;
  virtual int MainHeight() = 0;
};

TViewerHost* SetViewerHost(TViewerHost* Host);
TViewerHost* ViewerHost();

// The beam edit dialog (on a page: 0 loads, 3 web openings, 4 splice) and the diagram windows.
struct TBeamWindowHooks {
  std::function<void(int Id, int Page)> EditBeamItem;
  std::function<void(int Id, int WinNo)> ShowLoadDiagram;
  std::function<void(int Id, int WinNo)> ShowBMSFDiagram;
  // Tells an open diagram window with this number that the loads changed.
  std::function<void(int WinNo)> NoteLoadsChanged;
  // The beam was renumbered: its open diagram window of number OldWinNo now belongs to NewWinNo
  // and draws the beam under its new number Id.
  std::function<void(int OldWinNo, int NewWinNo, int Id)> RetagDiagram;
};
extern TBeamWindowHooks BeamWindowHooks;
