// The import dialog: lists the items of another project file (of this program or of the sibling
// steel product) with check boxes and adds the checked ones to the end of the open project.
#pragma once

#include "projects/ImportItems.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TImportForm : public QDialog {
  Q_OBJECT

public:
  explicit TImportForm(QWidget* Parent = nullptr);

  // Lists the items of a file; a file that is no project is refused with a warning.
  void LoadFile(const std::string& FileName);
  // Adds the checked items to the open project, in list order, and unchecks them.
  void AddSelected();

  QListWidget* AdvListBox1;
  QListWidget* ListBox1;
  QPushButton* btOpen;
  QLabel* lNowSelect;
  QPushButton* btAdd;
  QPushButton* btHelp;
  QPushButton* btClose;
  std::string ImportFileName;
  TImportFile ImportFileData;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void ChooseFile();
  void ItemChanged();
};

// Runs the dialog modally.
void ShowImportItems(QWidget* Parent = nullptr);
