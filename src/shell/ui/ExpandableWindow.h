// An item window that can expand: fill the area the main window leaves to item windows, and go
// back to the bounds it had. The main window's expand request reaches output, OLE page and diagram
// windows through this, whichever library the window lives in.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class TExpandableWindow {
public:
  virtual bool Expanded() const = 0;
  virtual void SetExpanded(bool Value) = 0;

protected:
  ~TExpandableWindow() = default;
};

// Makes a maximised frame normal before it expands. The main window's layout follows at once
// (a maximised sub-window's buttons leave the menu bar), so that the item-window area asked for
// next is the area the expanded window will have.
inline void ShowFrameNormal(QWidget* Frame) {
  Frame->showNormal();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}
