// One page of the beam editor. The editor frame owns the pages, keeps one changed flag per group
// of data and decides when a page reads the item (Gather) and when it writes back (Scatter); a
// page only knows its own controls and the item objects it fetches through the main window.
#pragma once

#include <QWidget>
#include <string>

class TBeamEditPage : public QWidget {
  Q_OBJECT

public:
  explicit TBeamEditPage(QWidget* Parent = nullptr) : QWidget(Parent) {}

  // Item -> controls. Item 0 means no item: the page leaves its controls as they are.
  virtual void Gather(int ItemId) = 0;
  // Controls -> item. Only called while the page's group is marked changed.
  virtual void Scatter(int ItemId) = 0;
  // Before a scatter: the message naming the first field whose text the design could not take
  // (the field gets the focus), or "" when the page may be written to the item.
  virtual std::string CheckInput() { return ""; }
  // The project enters loads as separate dead and live loads (set once when the editor opens).
  virtual void SetDeadLive(bool DeadLive) { (void)DeadLive; }
  // The control that takes the focus when the page is entered; nullptr leaves the focus alone.
  virtual QWidget* FirstFocus() const { return nullptr; }

signals:
  // Any editing control of the page changed: the frame marks the page's group changed.
  void Changed();
};
