// The flash notice: a small borderless two-line window above the main window's work area that
// closes itself after its time to live and stays at least one second. There is at most one; it is
// hidden between notices and reused.
#pragma once

#include "foundation/Dialogs.h"

#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;

class TFlashMessage : public QWidget {
  Q_OBJECT

public:
  explicit TFlashMessage(QWidget* Owner);
  ~TFlashMessage() override;

  // The notice that exists, or nullptr.
  static TFlashMessage* Instance();

  // Shows the two lines for TTLSec10 ticks of 100 ms (restarting a notice that is showing).
  void ShowLines(const QString& Text1, const QString& Text2, int TTLSec10);
  // Stops the timers at once (the notice is then freed by its caller).
  void Stop();

  int TTLSec10() const { return Life.TTLSec10(); }

  QFrame* shTopBar = nullptr;
  QFrame* shBottomBar = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* Line1 = nullptr;
  QLabel* Line2 = nullptr;
  QTimer Timer1;

private:
  void LayOut();
  void Tick();
  void Finish();

  TFlashCountdown Life;
  QTimer HoldTimer; // the rest of the one second a notice stays
};

// Shows a notice over Owner for TTLSec10 ticks; nothing without an owner.
void ShowFlashMessage(QWidget* Owner, const std::string& Line1, const std::string& Line2,
                      int TTLSec10);
// Closes and frees the notice at once; true when there was one.
bool KillFlashWindow();
// Keeps the user interface running until no notice is showing.
void WaitFlashWindow();
