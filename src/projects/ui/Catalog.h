// The catalogue options dialog: the file mask and the search text of the project catalogue.
#pragma once

#include "projects/ui/ProjectDialogSupport.h"

#include <string>

class QLineEdit;

class TCatalogueDlg : public TProjectDialog {
  Q_OBJECT

public:
  explicit TCatalogueDlg(QWidget* Parent = nullptr);
  QLineEdit* edMask;
  QLineEdit* edSearchText;
};

// Shows the dialog with both texts; on OK stores the edited texts back. Answers the result.
int ShowCatalogueDialog(std::string& Mask, std::string& SearchText, QWidget* Parent = nullptr);
