// The main window's status bar: seven panels, of which the saved mark (3) and the autosave
// countdown or progress bar (4) are drawn by the program; a click on a panel is reported by index.
// Panel 0 shows the hint of the menu entry or button under the mouse.
#pragma once

#include "foundation/ColourFont.h"

#include <QStatusBar>
#include <QString>
#include <array>

class TMainStatusBar : public QStatusBar {
  Q_OBJECT

public:
  static constexpr int PanelCount = 7;

  explicit TMainStatusBar(QWidget* Parent = nullptr);

  void SetPanelText(int Panel, const QString& Text);
  QString PanelText(int Panel) const;
  void SetPanelWidth(int Panel, int Width);
  // The panel under x, by adding the widths from the left; -1 beyond the last.
  int PanelAt(int X) const;

  // Panel 0 takes the rest of the bar when it is wider than 230 pixels.
  void FitFirstPanel();

  bool ProjectModified = false;
  bool AutosaveEnabled = false;
  int ProgressPos = 0;
  int ProgressMax = 100;
  TColor ProgressColour = RGB(50, 205, 50);

signals:
  void PanelClicked(int Panel);

protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  std::array<QString, PanelCount> fTexts;
  std::array<int, PanelCount> fWidths{100, 200, 90, 50, 180, 120, 120};
};
