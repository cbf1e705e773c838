// The output window: a child window of the main window that shows one list of output-markup lines
// (an item's calculation pages, a summary, a report) under the page heading, with its own scroll
// bars, a menu and a popup menu to which items add commands. Every command goes to the main window
// as a message; the window itself holds no project data.
#pragma once

#include "foundation/ColourFont.h"
#include "projects/ItemBase.h"
#include "shell/ViewerContent.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/ExpandableWindow.h"
#include "shell/ui/QtMarkupCanvas.h"

#include <QWidget>
#include <cstdint>
#include <string>

class QMenu;
class QMenuBar;
class QScrollBar;
class QToolButton;
class TAdvHeading;
class TBaseItem;
class TViewerArea;

class TViewer : public QWidget, public TExpandableWindow {
  Q_OBJECT

public:
  explicit TViewer(QWidget* Parent = nullptr);
  ~TViewer() override;

  // The handle by which the main window's requests name this window: its frame (the
  // multiple-document sub-window that the main window lists), or the viewer itself without one.
  std::intptr_t Handle() const { return reinterpret_cast<std::intptr_t>(Frame()); }

  // The window number of the item the window belongs to (negative: the window is minimised, not
  // freed, when closed).
  int Tag() const { return fTag; }
  void SetTag(int Tag) { fTag = Tag; }

  TViewerContent Content = vcUnknown;
  TBaseItem* AssocObj = nullptr; // not owned
  bool CanCopySource = false;

  // Content.
  void AddLine(const std::string& Line);
  void InsertLine(const std::string& Line);
  void Clear();
  // Appends the list (one line of a single space when none is given), clearing first when asked;
  // lays out, and repaints when RefreshNow.
  void AddLines(const TStrings* List, bool ClearFirst, bool RefreshNow);
  void AppendFrom(const TStrings& List);
  // Replaces the lines by a file's lines; a missing file leaves the window unchanged.
  bool ReadFromFile(const std::string& FileName);
  TStrings CopyOfViewerText() const { return fTextLines; }
  const TStrings& Lines() const { return fTextLines; }
  // Every line through StripTextCodes, each followed by CR LF.
  std::string TextAsString() const;
  // The lines as rich text (RTF, in the output fonts, with the tab stops of the markup) and as
  // plain text on the clipboard.
  void CopyAsRichText();

  // Appearance. SetColorNo throws std::invalid_argument outside 21 to 39 and then changes nothing.
  void SetColorNo(int ColorNo);
  int ColorNo() const { return fColorNo; }
  void SetMenuName(const std::string& Name);
  // The heading drawn above the lines; nullptr draws none. The default is the default heading.
  void SetHeading(const TAdvHeading* Heading);
  void SetShowHeading(bool Show);
  // The heading of the window's sheet; nullptr when it has none. On screen it stands above the
  // lines unless the window is too short for both (HeadingOffset() is then 0).
  const TAdvHeading* ShownHeading() const;
  bool Expanded() const override { return fExpanded; }
  void SetExpanded(bool Value) override;
  // Maximises the window because the program asks for it. The user's maximise (the frame's
  // button or menu, a double click on its title) expands the window instead.
  void ShowMaximisedByProgram();
  void Shrink();
  // Has the main window store the window's bounds in the associated item.
  void RegSizePos();
  // Lays out again before the next paint.
  void MarkContentChanged();
  void SetHelpContext(int HelpCtx) { fHelpCtx = HelpCtx; }
  int HelpContext() const { return fHelpCtx; }

  // Menus.
  void RebuildMenu();
  // Appends a command to the window's menu: a caption "-" is a separator; a positive TagNo posts
  // WM_VIEWERCOMMAND with the tag and the window's tag when chosen. ImgIdx is kept for the
  // command's image when image lists are present.
  void AddMenuLine(const std::string& Cap, const std::string& SC, int ImgIdx, int TagNo, int hc,
                   const std::string& Hnt);
  void AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx);
  QMenu* View1() const { return fView1; }
  QMenu* Popup1() const { return fPopup1; }
  QMenuBar* Menu1() const { return fMenu1; }

  // Activation as the main window's work area reports it.
  void SetActivated(bool Active);
  bool Activated() const { return fActivated; }

  // The frame that is moved and sized: the multiple-document sub-window, or the viewer itself.
  QWidget* Frame() const;

  // Layout state, for the main window and tests.
  const TViewerMetrics& Metrics() const { return fMetrics; }
  const TLineLayout& LineLayout() const { return fLayout; }
  QScrollBar* VertBar() const { return fVert; }
  QScrollBar* HorzBar() const { return fHorz; }
  QWidget* HorzPanel() const { return fHorzPanel; }
  int HeadingOffset() const { return fHeadingHeight; }
  int HeadingWidth() const { return fHeadingWidth; }
  QWidget* DrawingArea() const;
  void Layout();

  // Draws the visible part of the window onto a painter whose device is the drawing area's size.
  void PaintArea(QPainter& Painter, const QRect& Area);

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  friend class TViewerArea;
  void AreaDoubleClicked();
  void ApplyBars();
  void PlaceChildren();
  void VertChanged(int Value);
  void HorzChanged(int Value);
  void UserMovedOrResized();
  void AddCommand(QMenu* Menu, const std::string& Cap, int TagNo);
  void TrackFrame();
  // Every change of the lines comes here: what the layout knows of the lines past the first
  // UnchangedLines is forgotten, and the next paint lays out again.
  void LinesChanged(std::size_t UnchangedLines);
  TRect FrameBounds() const;
  int ClientWidth() const;
  int ClientHeight() const;

  TStrings fTextLines;
  // The layout's facts of the first lines of fTextLines (all of them after a layout).
  TViewerLineFacts fFacts;
  int fTag = 0;
  int fColorNo = 32;
  int fHelpCtx = 0;
  bool fActivated = false;
  bool fExpanded = false;
  bool fContentChanged = true;
  bool fInDoubleClick = false;
  bool fApplyingBars = false;
  bool fProgramMaximises = false;
  Qt::WindowStates fLastState = Qt::WindowNoState;
  TRect fUnexpRect;
  TColor fDefColor = 0;
  TArrayTabs fTabs{};
  TViewerMetrics fMetrics;
  TLineLayout fLayout;
  TScrollBarState fHorzState;
  TScrollBarState fVertState;
  int fFontHeight = 0;
  int fHeadingHeight = 0;
  int fHeadingWidth = 0;
  const TAdvHeading* fHeading = nullptr;
  bool fShowHeading = true;
  bool fHeadingChosen = false;

  QMenuBar* fMenu1 = nullptr;
  QMenu* fView1 = nullptr;
  QMenu* fPopup1 = nullptr;
  TViewerArea* fArea = nullptr;
  QScrollBar* fVert = nullptr;
  QWidget* fHorzPanel = nullptr;
  QScrollBar* fHorz = nullptr;
  QToolButton* fSpeedButton1 = nullptr;
  QWidget* fTrackedFrame = nullptr;
};
