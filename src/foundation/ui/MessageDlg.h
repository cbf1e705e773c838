// The modal message dialog: an icon for its kind, the text and the requested buttons, centred on
// its parent. The Help button opens the help topic and leaves the dialog open.
#pragma once

#include "foundation/Dialogs.h"

#include <QMessageBox>

// A message box for the request, not yet shown; buttons have the object names "btYes", "btNo",
// "btOK", "btCancel", "btAbort", "btRetry", "btIgnore", "btAll", "btNoToAll", "btYesToAll",
// "btHelp" and "btClose".
QMessageBox* CreateMessageDialog(const TMessageDialogRequest& Request, QWidget* Parent);

// Shows the box modally and answers the modal result of the button pressed.
int ExecuteMessageDialog(QMessageBox& Box);
