// Shared set-up of the project dialogs.
#include "projects/ui/ProjectDialogSupport.h"

#include "foundation/Dialogs.h"
#include "foundation/ui/FormFuncs.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Installed last, it sees Esc before the preference's own filter, which would keep it.
class TEscCancels : public QObject {
public:
  // The dialog becomes the filter's parent: it deletes the filter, and eventFilter compares
  // against it.
  TEscCancels(QPushButton* Cancel, QDialog* Dialog) : QObject(Dialog), fCancel(Cancel) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Acts only on a plain Esc that reaches the dialog itself; Shift+Esc, or Esc while Cancel is
    // disabled, takes the normal path.
    if (Event->type() == QEvent::KeyPress && Watched == parent() &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier && fCancel->isEnabled()) {
      fCancel->click();
      // Consuming the key keeps QDialog from handling the same Esc a second time.
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  QPushButton* fCancel;
};

} // namespace

void EscPressesCancel(QDialog* Dialog) {
  // A dialog without a button of that name gets no filter.
  if (auto* cancel = Dialog->findChild<QPushButton*>("btCancel"))
    Dialog->installEventFilter(new TEscCancels(cancel, Dialog));
}

void TProjectDialog::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CheckPos(this);
  // Read after CheckPos, which may have moved the window.
  fLastMonitorNo = MonitorNo(this);
}

void TProjectDialog::moveEvent(QMoveEvent* Event) {
  QDialog::moveEvent(Event);
  // Moves before the dialog is visible are skipped, since showEvent does the fitting then.
  if (isVisible() && MonitorNo(this) != fLastMonitorNo) {
    // Stored before CheckPos: if that moves the window, moveEvent runs again and must find the new
    // number, or it would fit the window once more.
    fLastMonitorNo = MonitorNo(this);
    CheckPos(this);
  }
}

// The buttons belong to the dialog, but the caller has to add the returned row to its layout. Keep
// the object name btCancel, as EscPressesCancel finds the button by it.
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
