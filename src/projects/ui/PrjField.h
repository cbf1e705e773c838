// The project field names dialog: names the four project fields for all projects.
#pragma once

#include "projects/ui/ProjectDialogSupport.h"

class QLineEdit;

class TPRJFieldDlg : public TProjectDialog {
  Q_OBJECT

public:
  explicit TPRJFieldDlg(QWidget* Parent = nullptr);
  QLineEdit* edField[4];
};

// Shows the dialog with the four field captions of the settings; on OK stores the texts back.
// Answers the dialog's result.
int EditProjectFieldNames(QWidget* Parent = nullptr);
