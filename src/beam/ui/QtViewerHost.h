// The beam's windows host over the main window: its output windows are TViewer sub-windows of the
// document area, named by their sub-window handles, the same handles the main window answers to
// WM_GETITEMWINDOW.
#pragma once

#include "beam/BeamWindows.h"

class QMdiSubWindow;
class TMainWin;
class TViewer;

class TQtViewerHost : public TViewerHost {
public:
  explicit TQtViewerHost(TMainWin& Main) : fMain(Main) {}

  std::intptr_t CreateViewer(TBaseItem& Item, const std::string& MenuName) override;
  void SetViewerRect(const TRect& Rect) override;
  void AddMenuLine(std::intptr_t W, const TViewerMenuLine& Line) override;
  void AddPopupLine(std::intptr_t W, const TViewerPopupLine& Line) override;
  bool HasMenuLine(std::intptr_t W, const std::string& Caption) override;
  void Setup(std::intptr_t W, int Tag, int Content, int ColorNo) override;
  int Content(std::intptr_t W) override;
  void SetCaption(std::intptr_t W, const std::string& Caption) override;
  void SetHint(std::intptr_t W, const std::string& Hint) override;
  void SetHelpContext(std::intptr_t W, int HelpCtx) override;
  void SetLines(std::intptr_t W, const TStrings& Lines) override;
  TRect Bounds(std::intptr_t W) override;
  void SetBounds(std::intptr_t W, const TRect& Rect) override;
  bool IsMinimized(std::intptr_t W) override;
  void ShowNormal(std::intptr_t W) override;
  void BringToFront(std::intptr_t W) override;
  void SetExpanded(std::intptr_t W, bool Expanded) override;
  void Shrink(std::intptr_t W) override;
  int ClientWidth() override;
  int MainHeight() override;

private:
  // The sub-window of a handle, or nullptr when it is no longer there.
  QMdiSubWindow* Sub(std::intptr_t W) const;
  TViewer* Viewer(std::intptr_t W) const;

  TMainWin& fMain;
};
