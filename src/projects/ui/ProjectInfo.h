// The project details and options dialog: one project's field values, start text, printing and
// summary options, load entry, steel option and notes, and for a new project its folder and file
// name. It edits a copy; only OK writes back.
#pragma once

#include "projects/ItemBase.h"
#include "projects/ItemTypes.h"
#include "projects/ui/ProjectDialogSupport.h"

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

class TPRJDetailsDlg : public TProjectDialog {
  Q_OBJECT

public:
  explicit TPRJDetailsDlg(QWidget* Parent = nullptr);

  // Fills the controls from the record, the notes and the file name (empty for a new project).
  void Load(const TPRJInfo& Info, const TStrings& Notes, const std::string& FileName);
  // Writes the controls into the record, the notes and (for a new project) the file name.
  void Store(TPRJInfo& Info, TStrings& Notes, std::string& FileName) const;

  QLineEdit* edField[4];
  QToolButton* btField[4];
  QLineEdit* edStarted;
  QPlainTextEdit* memNotes;
  QRadioButton* rbEquation[2];
  QRadioButton* rbAdvance[3];
  QCheckBox* cbPrintLoadDiagram;
  QCheckBox* cbPrintBMSFDiagram;
  QCheckBox* cbAutoOW;
  QCheckBox* cbSummaryNotes;
  QCheckBox* cbPPincSummary;
  QLineEdit* adeFolder;
  QToolButton* btFolder;
  QLineEdit* aeFileName;
  QLabel* stFileName;
  bool IsNew = false;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Result) override;

private:
  void FieldToFileName(int Index);
};

// The default project extension: the first of the project-extension setting, without a dot.
std::string DefaultPrjExtn();

// Shows the details dialog for the record, the notes and the project file name (empty for a new
// project). On OK writes the results back and posts that the project changed; Cancel changes
// nothing. Answers the dialog's result.
int EditProjectDetails(TPRJInfo& Info, TStrings& Notes, std::string& FileName,
                       QWidget* Parent = nullptr);
