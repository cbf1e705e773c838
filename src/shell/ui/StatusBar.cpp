// The status bar's panels and their drawing.
#include "shell/ui/StatusBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QColor ToQColor(TColor c) {
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// When a hint ends, messageChanged comes with an empty text, which blanks panel 0.
TMainStatusBar::TMainStatusBar(QWidget* Parent) : QStatusBar(Parent) {
  setObjectName("StatusBar1");
  setSizeGripEnabled(false);
  // The hints of menu entries and toolbar buttons (their status tips) show in panel 0, which this
  // bar draws itself.
  connect(this, &QStatusBar::messageChanged, this,
          [this](const QString& Message) { SetPanelText(0, Message); });
}

// An index out of range is ignored, and an unchanged text causes no repaint.
void TMainStatusBar::SetPanelText(int Panel, const QString& Text) {
  if (Panel < 0 || Panel >= PanelCount || fTexts[Panel] == Text)
    return;
  fTexts[Panel] = Text;
  update();
}

QString TMainStatusBar::PanelText(int Panel) const {
  return Panel >= 0 && Panel < PanelCount ? fTexts[Panel] : QString();
}

// A negative width counts as 0. Panel 0 is not refitted here; that waits for FitFirstPanel or the
// next resize.
void TMainStatusBar::SetPanelWidth(int Panel, int Width) {
  if (Panel >= 0 && Panel < PanelCount)
    fWidths[Panel] = std::max(0, Width);
  update();
}

int TMainStatusBar::PanelAt(int X) const {
  int sum = 0;
  for (int p = 0; p < PanelCount; ++p) {
    sum += fWidths[p];
    // With the starting widths 100 and 200, x = 99 is in panel 0 and x = 100 in panel 1. A panel
    // of width 0 adds nothing to the sum and cannot be hit.
    if (sum > X)
      return p;
  }
  return -1;
}

void TMainStatusBar::FitFirstPanel() {
  if (width() <= 230)
    return;
  // A bar 1000 wide with the starting widths leaves 997 - 760 = 237 for panel 0; if the others
  // need more than there is, it shrinks to 0.
  int rest = width() - 3;
  for (int p = 1; p < PanelCount; ++p)
    rest -= fWidths[p];
  fWidths[0] = std::max(0, rest);
}

void TMainStatusBar::resizeEvent(QResizeEvent* Event) {
  QStatusBar::resizeEvent(Event);
  FitFirstPanel();
}

// The base class's painting is left out, as it would draw the hint a second time. The state and
// progress fields are read here, and setting them does not repaint by itself.
void TMainStatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int left = 0;
  const int h = height();
  for (int i = 0; i < PanelCount; ++i) {
    const QRect r(left, 0, fWidths[i], h);
    left += fWidths[i];
    p.setPen(palette().mid().color());
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (i == 3) {
      // The saved mark: silver when saved, purple when autosave will save it, red otherwise.
      const TColor fill = !ProjectModified  ? RGB(192, 192, 192)
                          : AutosaveEnabled ? RGB(192, 0, 168)
                                            : RGB(255, 0, 0);
      p.fillRect(r.adjusted(1, 1, -1, -1), ToQColor(fill));
      p.setPen(QColor(192, 192, 192));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    } else if (i == 4) {
      p.fillRect(r.adjusted(2, 2, -2, -2), palette().button());
      // At least 1, as it is a divisor below.
      const int maximum = std::max(1, ProgressMax);
      // Position 0 draws a stub of a twentieth of the maximum in the highlight colour.
      const int length = ProgressPos != 0 ? ProgressPos : maximum / 20;
      const QColor colour =
          ProgressPos != 0 ? ToQColor(ProgressColour) : palette().highlight().color();
      // In a panel 180 wide, 50 of 100 ends the bar 2 + 88 = 90 pixels from the panel's left edge.
      // A position past the maximum is drawn as full.
      const int right = r.left() + 2 + (r.width() - 4) * std::min(length, maximum) / maximum;
      p.fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(right, r.bottom() - 2)), colour);
    } else {
      p.setPen(palette().windowText().color());
      p.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, fTexts[i]);
    }
  }
}

void TMainStatusBar::mousePressEvent(QMouseEvent* Event) {
  const int panel = PanelAt(static_cast<int>(Event->position().x()));
  if (panel >= 0)
    emit PanelClicked(panel);
}
