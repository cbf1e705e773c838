// The modal message dialog: an icon for its kind, the text and the requested buttons, centred on
// its parent. The Help button opens the help topic and leaves the dialog open.
#pragma once

#include "foundation/Dialogs.h"

#include <QMessageBox>
#include <string>

// A message box for the request, not yet shown; buttons have the object names "btYes", "btNo",
// "btOK", "btCancel", "btAbort", "btRetry", "btIgnore", "btAll", "btNoToAll", "btYesToAll",
// "btHelp" and "btClose".
QMessageBox* CreateMessageDialog(const TMessageDialogRequest& Request, QWidget* Parent);

// Shows the box modally and answers the modal result of the button pressed.
int ExecuteMessageDialog(QMessageBox& Box);

// The program's title, which plain message boxes carry ("KV7:" and the project's file name while a
// project is open; the application's name when empty). It is kept apart from Qt's application
// display name, which the desktop would append to the caption of every window.
void SetApplicationTitle(const std::string& Title);
QString ApplicationTitle();
