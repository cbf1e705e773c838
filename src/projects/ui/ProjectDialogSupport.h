// What the project dialogs share: the Enter and Esc preference, and the main-window requests
// they send (numbered as the main window's message interface numbers them).
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QWidget;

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

namespace prjui {
inline constexpr unsigned WM_EDITACTIVEITEM = 2084;
inline constexpr unsigned WM_GETCLIENTHEIGHT = 2149;
inline constexpr unsigned WM_GETCLIENTWIDTH = 2150;
inline constexpr unsigned WM_GETPROJECTFILE = 2191;
inline constexpr unsigned WM_SAVEHTMLVIEWERRECT = 2262;
inline constexpr unsigned WM_OPENFROMCATALOGUE = 2281;
inline constexpr unsigned WM_VIEWERCOMMAND = 2300;
} // namespace prjui
