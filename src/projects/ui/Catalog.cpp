// The catalogue options dialog.
#include "projects/ui/Catalog.h"

#include "foundation/Dialogs.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/ui/ProjectDialogSupport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for the file mask and search text of a catalogue. ShowCatalogueDialog fills the two edit
// boxes from the caller's strings, runs the dialog modally and copies the boxes back only when it
// was accepted.
TCatalogueDlg::TCatalogueDlg(QWidget* Parent) : TProjectDialog(Parent) {
  setObjectName("CatalogueDlg");
  setWindowTitle("Catalogue Disk Files");
  auto* layout = new QVBoxLayout(this);
  edMask = new QLineEdit(this);
  edMask->setObjectName("edMask");
  // The ampersand makes Alt+C a shortcut, and the buddy link sends the focus to edMask.
  auto* maskLabel = new QLabel("&Catalogue files like:", this);
  maskLabel->setBuddy(edMask);
  edSearchText = new QLineEdit(this);
  edSearchText->setObjectName("edSearchText");
  auto* searchLabel = new QLabel("containing the text:", this);
  searchLabel->setBuddy(edSearchText);
  layout->addWidget(maskLabel);
  layout->addWidget(edMask);
  layout->addWidget(searchLabel);
  layout->addWidget(edSearchText);
  layout->addWidget(new QLabel("leave blank to list all files matching mask", this));
  QDialogButtonBox* buttons = AddButtons("&Help", 100006);
  layout->addWidget(buttons);
  SetDefFont(this);
  ApplyEnterEscPreference(this);
  // Comes last because the height is taken from the finished layout in its final font; only the
  // width is fixed.
  resize(520, sizeHint().height());
}

int ShowCatalogueDialog(std::string& Mask, std::string& SearchText, QWidget* Parent) {
  TCatalogueDlg dlg(Parent);
  dlg.edMask->setText(QString::fromStdString(Mask));
  dlg.edSearchText->setText(QString::fromStdString(SearchText));
  const int result = dlg.exec();
  // After a cancel both strings keep the values the caller passed in.
  if (result == QDialog::Accepted) {
    Mask = dlg.edMask->text().toStdString();
    SearchText = dlg.edSearchText->text().toStdString();
  }
  return result;
}
