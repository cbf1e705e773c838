// The small window that shows how far the reading of the steel section data file has got: a
// borderless strip above the start-up splash, in the notice colours, with the file's name and a
// progress bar.
#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QProgressBar;

class TSteelReader : public QWidget {
  Q_OBJECT
public:
  explicit TSteelReader(QWidget* MainWindow);
  QLabel* Label() const { return fLabel; }
  QProgressBar* Bar() const { return fBar; }
  // Shows Text over a bar running to Max, placed over the main window's work area.
  void Start(const std::string& Text, int Max);
  void Step(int Position);

private:
  QWidget* fMain;
  QLabel* fLabel;
  QProgressBar* fBar;
};

// The progress the steel data reader reports to: the form is made when reading starts and freed
// when it ends. Install hands these to the reader (SetSteelReaderProgress) with MainWindow as the
// window to centre on; ActiveSteelReader is the form while it shows (nullptr otherwise).
void ShowSteelReader(QWidget* MainWindow, const std::string& Text, int Max);
void StepSteelReader(int Position);
void CloseSteelReader();
TSteelReader* ActiveSteelReader();
