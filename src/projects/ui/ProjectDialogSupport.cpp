// Shared set-up of the project dialogs.
#include "projects/ui/ProjectDialogSupport.h"

#include "foundation/Dialogs.h"
#include "foundation/ui/FormFuncs.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>

void TProjectDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CheckPos(this);
  fLastMonitorNo = MonitorNo(this);
}

void TProjectDialog::moveEvent(QMoveEvent* Event) {
  QDialog::moveEvent(Event);
  if (isVisible() && MonitorNo(this) != fLastMonitorNo) {
    fLastMonitorNo = MonitorNo(this);
    CheckPos(this);
  }
}

QDialogButtonBox* TProjectDialog::AddButtons(const QString& HelpCaption, int HelpCtx) {
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* help = buttons->addButton(HelpCaption, QDialogButtonBox::HelpRole);
  help->setObjectName("btHelp");
  buttons->addButton("&OK", QDialogButtonBox::AcceptRole)->setObjectName("btOK");
  buttons->addButton("Ca&ncel", QDialogButtonBox::RejectRole)->setObjectName("btCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [HelpCtx] { ShowHelpContext(HelpCtx); });
  return buttons;
}
