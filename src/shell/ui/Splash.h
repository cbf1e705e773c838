// The start-up splash and the About box.
#pragma once

#include <QDialog>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QTimer;

// Set while the splash is on screen (its top edge is SplashTop, kept with the notices).
extern bool SplashShowing;

class TSplashScreen : public QWidget {
  Q_OBJECT

public:
  // Centred on the main window's work area, 9/20 of its height down.
  explicit TSplashScreen(QWidget* MainWindow);
  int Ticks() const { return fTicks; }
  QWidget* BottomPanel() const { return pnBottom; }
  bool VersionShown() const;
  // One tick of the close timer (every 100 ms): the version appears from the fifth, the bottom
  // line darkens for thirty, then the splash closes itself.
  void Tick();

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

private:
  int fTicks = 0;
  QLabel* l7;
  QWidget* pnBottom;
  QTimer* CloseTimer;
};

class TAboutBox : public QDialog {
  Q_OBJECT

public:
  explicit TAboutBox(QWidget* MainWindow);
  QTextBrowser* Viewer() const { return fViewer; }

protected:
  void showEvent(QShowEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

private:
  QWidget* fMain;
  QTextBrowser* fViewer;
};

// The About box's page: what the program is, its version and build.
std::string AboutBoxHtml();
// Shows the About box modally once no notice is showing; returns its result.
int ShowAboutBox(QWidget* MainWindow);
