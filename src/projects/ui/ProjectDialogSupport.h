// What the project dialogs share: the Enter and Esc preference, and the main-window requests
// they send.
#pragma once

#include "projects/ProjectRequests.h"

#include <QDialog>

class QDialogButtonBox;
class QWidget;

// Esc anywhere in Dialog presses its "btCancel" button, whatever the "DialogsUseEnterEsc"
// preference says: without a window manager the frame offers no close button, and Esc is the one
// key that leaves a small options dialog unchanged. Call after ApplyEnterEscPreference.
void EscPressesCancel(QDialog* Dialog);

// A project dialog: fits itself into its monitor's work area when shown and after being moved to
// another monitor.
class TProjectDialog : public QDialog {
  Q_OBJECT

public:
  explicit TProjectDialog(QWidget* Parent = nullptr) : QDialog(Parent) {}

protected:
  void showEvent(QShowEvent* Event) override;
  void moveEvent(QMoveEvent* Event) override;
  // The button row: help (opening HelpCtx), "&OK" and "Ca&ncel", named btHelp, btOK, btCancel.
  QDialogButtonBox* AddButtons(const QString& HelpCaption, int HelpCtx);

private:
  int fLastMonitorNo = -1;
};
