// The task dialog: a title, the main text, an optional "More" section, a footer, the program's
// common buttons, an optional countdown that presses the default button, and links that open in the
// browser. F1 opens the help topic of its help context.
#pragma once

#include "foundation/Dialogs.h"

#include <QDialog>
#include <QTimer>
#include <map>

class QLabel;
class QProgressBar;
class QPushButton;

class TQRATaskDialog : public QDialog {
  Q_OBJECT

public:
  TQRATaskDialog(const TTaskDialogRequest& Request, QWidget* Parent = nullptr);

  // Shows modally; the modal result of the button pressed (mrOk, mrYes, ...).
  int Execute();

  int HelpContext = 0;
  // Remaining ticks of the countdown.
  int TTL() const { return Countdown.TTL(); }
  int MainIcon() const { return MainIcon_; }
  QPushButton* Button(TTaskDialogCommonButton Which) const;
  QPushButton* DefaultButton() const { return Default; }

  // Texts of the dialog as rich text: every character shown as written, line breaks kept. A
  // dialog's text often quotes a project (a file name, a load name, a field), so markup in it,
  // a link above all, is shown as the characters it is and never becomes something to click.
  static QString TaskTextToHtml(const std::string& Text);

public slots:
  void reject() override; // Esc and the close box: only when there is a Cancel button

protected:
  void keyPressEvent(QKeyEvent* Event) override;

private:
  void TimerTick();
  // The texts scroll, within a dialog no taller than the screen, when they are too long for it.
  void KeepTextsOnScreen(QWidget* Texts, QLabel* Expanded);

  TTaskCountdown Countdown;
  QTimer Timer;
  QProgressBar* Bar = nullptr;
  QPushButton* Default = nullptr;
  std::map<TTaskDialogCommonButton, QPushButton*> Buttons;
  int MainIcon_ = tdiQuestion;
};
