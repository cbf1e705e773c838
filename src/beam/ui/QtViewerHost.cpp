// The beam's output windows as TViewer sub-windows of the main window's document area.
#include "beam/ui/QtViewerHost.h"

#include "foundation/GenMsg.h"
#include "shell/KVMessages.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

// Carries out operations on the output windows, which callers name by an integer handle.
// CreateViewer hands out the sub-window's address as that handle, and Sub looks it up among the
// windows now in the document area instead of dereferencing it. Viewer goes one step further, to
// the TViewer inside the sub-window. A handle that finds nothing makes a command do nothing and a
// query answer false, 0 or an empty rectangle.
QMdiSubWindow* TQtViewerHost::Sub(std::intptr_t W) const {
  for (QMdiSubWindow* s : fMain.MdiArea()->subWindowList())
    if (reinterpret_cast<std::intptr_t>(s) == W)
      return s;
  return nullptr;
}

// Null also when the sub-window holds some other kind of widget.
TViewer* TQtViewerHost::Viewer(std::intptr_t W) const {
  QMdiSubWindow* s = Sub(W);
  return s ? qobject_cast<TViewer*>(s->widget()) : nullptr;
}

std::intptr_t TQtViewerHost::CreateViewer(TBaseItem& Item, const std::string& MenuName) {
  return reinterpret_cast<std::intptr_t>(fMain.CreateItemViewer(Item, MenuName));
}

// Turns edges into position and size: 10, 20, 310, 220 is kept as 10, 20, 300, 200. An empty or
// inverted rectangle is ignored and the earlier value stays.
void TQtViewerHost::SetViewerRect(const TRect& Rect) {
  if (Rect.Right > Rect.Left && Rect.Bottom > Rect.Top)
    NextViewerRect = {Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top};
}

void TQtViewerHost::AddMenuLine(std::intptr_t W, const TViewerMenuLine& Line) {
  if (TViewer* v = Viewer(W))
    v->AddMenuLine(Line.Caption, Line.Shortcut, Line.Image, static_cast<int>(Line.Command), 0, "");
}

void TQtViewerHost::AddPopupLine(std::intptr_t W, const TViewerPopupLine& Line) {
  if (TViewer* v = Viewer(W))
    v->AddPopupLine(Line.Caption, static_cast<int>(Line.Command), Line.Image);
}

// The whole caption must match, including case and any '&' marking an access key, and only the
// menu's own lines are compared, not those of submenus.
bool TQtViewerHost::HasMenuLine(std::intptr_t W, const std::string& Caption) {
  TViewer* v = Viewer(W);
  if (!v)
    return false;
  const QString cap = QString::fromStdString(Caption);
  const auto actions = v->View1()->actions();
  return std::any_of(actions.begin(), actions.end(),
                     [&](const QAction* a) { return a->text() == cap; });
}

void TQtViewerHost::Setup(std::intptr_t W, int Tag, int Content, int ColorNo) {
  if (TViewer* v = Viewer(W)) {
    v->SetTag(Tag);
    v->Content = static_cast<TViewerContent>(Content);
    v->SetColorNo(ColorNo);
    // Sub cannot be null here, as Viewer has just found the same window through it. Tag 3 gives
    // the name "ItemWindow3".
    Sub(W)->setObjectName(QString("ItemWindow%1").arg(Tag));
  }
}

int TQtViewerHost::Content(std::intptr_t W) {
  const TViewer* v = Viewer(W);
  return v ? static_cast<int>(v->Content) : 0;
}

void TQtViewerHost::SetCaption(std::intptr_t W, const std::string& Caption) {
  if (QMdiSubWindow* s = Sub(W)) {
    // The heading names the item by the viewer's own caption.
    s->widget()->setWindowTitle(QString::fromStdString(Caption));
    s->setWindowTitle(QString::fromStdString(Caption));
  }
}

void TQtViewerHost::SetHint(std::intptr_t W, const std::string& Hint) {
  if (TViewer* v = Viewer(W)) {
    const QString hint = QString::fromStdString(Hint);
    // The part before the first '|' becomes the tool tip and the rest the status tip. Without a
    // bar the position is -1, for which left() returns the whole text, and the status tip is
    // cleared.
    const qsizetype bar = hint.indexOf('|');
    v->setToolTip(QString(hint.left(bar)).replace('\r', '\n'));
    v->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1));
  }
}

void TQtViewerHost::SetHelpContext(std::intptr_t W, int HelpCtx) {
  if (TViewer* v = Viewer(W))
    v->SetHelpContext(HelpCtx);
}

void TQtViewerHost::SetLines(std::intptr_t W, const TStrings& Lines) {
  if (TViewer* v = Viewer(W))
    v->AddLines(&Lines, true, true);
}

TRect TQtViewerHost::Bounds(std::intptr_t W) {
  const QMdiSubWindow* s = Sub(W);
  if (!s)
    return {};
  const QRect r = s->geometry();
  // QRect's right() and bottom() are the last pixels inside, so 1 is added: left 10 and width 300
  // give 309, answered as 310. SetBounds subtracts the edges and gets 300 back.
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// A rectangle without width or height is ignored, so the window keeps its place.
void TQtViewerHost::SetBounds(std::intptr_t W, const TRect& Rect) {
  QMdiSubWindow* s = Sub(W);
  if (s && Rect.Right > Rect.Left && Rect.Bottom > Rect.Top)
    s->setGeometry(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
}

bool TQtViewerHost::IsMinimized(std::intptr_t W) {
  const QMdiSubWindow* s = Sub(W);
  return s && s->isMinimized();
}

void TQtViewerHost::ShowNormal(std::intptr_t W) {
  if (QMdiSubWindow* s = Sub(W))
    s->showNormal();
}

void TQtViewerHost::BringToFront(std::intptr_t W) {
  if (QMdiSubWindow* s = Sub(W)) {
    fMain.MdiArea()->setActiveSubWindow(s);
    s->raise();
  }
}

void TQtViewerHost::SetExpanded(std::intptr_t W, bool Expanded) {
  if (TViewer* v = Viewer(W))
    v->SetExpanded(Expanded);
}

void TQtViewerHost::Shrink(std::intptr_t W) {
  if (TViewer* v = Viewer(W))
    v->Shrink();
}

// This and MainHeight take no handle: they ask the main window by message.
int TQtViewerHost::ClientWidth() {
  return static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
}

int TQtViewerHost::MainHeight() {
  return static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
}
