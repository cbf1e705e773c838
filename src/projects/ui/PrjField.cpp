// The project field names dialog.
#include "projects/ui/PrjField.h"

#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ui/ProjectDialogSupport.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The order at the end matters: AddButtons creates the "btCancel" that EscPressesCancel searches
// for, and that call must follow ApplyEnterEscPreference so that its filter is asked first.
TPRJFieldDlg::TPRJFieldDlg(QWidget* Parent) : TProjectDialog(Parent) {
  setObjectName("PRJFieldDlg");
  setWindowTitle("Project field names");
  auto* form = new QFormLayout;
  for (int i = 0; i < 4; ++i) {
    edField[i] = new QLineEdit(this);
    edField[i]->setObjectName(QString("edField%1").arg(i + 1));
    // The limit also applies to setText, so a longer stored caption is shown cut to 30 characters.
    edField[i]->setMaxLength(30);
    form->addRow(QString("Field %1 name:").arg(i + 1), edField[i]);
  }
  QDialogButtonBox* buttons = AddButtons("Help", 100044);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  SetDefFont(this);
  ApplyEnterEscPreference(this);
  EscPressesCancel(this);
}

int EditProjectFieldNames(QWidget* Parent) {
  TPRJFieldDlg dlg(Parent);
  // Relies on the four caption settings having consecutive numbers from cvProjectField1.
  for (int i = 0; i < 4; ++i)
    dlg.edField[i]->setText(QString::fromStdString(SettingText(cvProjectField1 + i)));
  const int result = dlg.exec();
  // Any other result leaves the settings untouched.
  if (result == QDialog::Accepted)
    for (int i = 0; i < 4; ++i)
      SetSettingText(cvProjectField1 + i, dlg.edField[i]->text().toStdString());
  return result;
}
