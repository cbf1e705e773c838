// The Qt dialog service.
#include "foundation/ui/QtDialogs.h"

#include "foundation/ui/EvalErr.h"
#include "foundation/ui/FlashWin.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/MessageDlg.h"
#include "foundation/ui/SmallDialogs.h"
#include "foundation/ui/TaskBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <memory>

namespace {
// The codes the shell answers (ShellExecute): above 32 for success, 31 for "no application".
constexpr int WebOpened = 33;
constexpr int WebNoApplication = 31;
} // namespace

// The initialiser list registers this object and keeps what SetDialogService returns in Previous_,
// the service that the destructor puts back.
TQtDialogService::TQtDialogService(QWidget* MainForm)
    : MainForm_(MainForm), Previous_(SetDialogService(this)) {
  // F1 in every dialog opens what its Help button opens.
  InstallHelpKey();
}

TQtDialogService::~TQtDialogService() {
  UninstallHelpKey();
  KillFlashWindow();
  // Only the current service steps down: if another one has been installed over this one since, it
  // stays in place and Previous_ is not restored.
  if (DialogService() == this) {
    SetDialogService(Previous_);
  }
}

QWidget* TQtDialogService::Owner() const {
  // MainForm_ is a QPointer, so it turns null by itself when the main window is destroyed; dialogs
  // opened after that go to the active window, which may be nullptr.
  if (MainForm_ != nullptr) {
    return MainForm_.data();
  }
  return QApplication::activeWindow();
}

int TQtDialogService::MessageDialog(const TMessageDialogRequest& Request) {
  // The box has to outlive ExecuteMessageDialog, which reads the answer from a property of the
  // pressed button; the unique_ptr then deletes it instead of leaving it to its parent.
  std::unique_ptr<QMessageBox> box(CreateMessageDialog(Request, Owner()));
  return ExecuteMessageDialog(*box);
}

int TQtDialogService::TaskDialog(const TTaskDialogRequest& Request) {
  TQRATaskDialog dialog(Request, Owner());
  return dialog.Execute();
}

void TQtDialogService::FlashMessage(const std::string& Line1, const std::string& Line2,
                                    int TTLSec10) {
  ShowFlashMessage(Owner(), Line1, Line2, TTLSec10);
}

bool TQtDialogService::KillFlashMessages() {
  return KillFlashWindow();
}

void TQtDialogService::WaitFlashMessages() {
  WaitFlashWindow();
}

int TQtDialogService::OpenWebSite(const std::string& Address) {
  // fromUserInput also takes an address typed without a scheme and supplies one.
  const QUrl url = QUrl::fromUserInput(QString::fromStdString(Address));
  // openUrl only tells success from failure, so every failure is answered as 31, whatever its
  // cause.
  return QDesktopServices::openUrl(url) ? WebOpened : WebNoApplication;
}

std::optional<std::string> TQtDialogService::CorrectExpression(const std::string& Context,
                                                               const TMarkedMessage& Message,
                                                               const std::string& Expr,
                                                               int MaxLen) {
  TEvalErrDlg dialog(Context, Message, Expr, MaxLen, Owner());
  // Closing the dialog in any way but accepting it gives nullopt, which a caller can tell apart
  // from an empty expression.
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.Expression();
}

bool TQtDialogService::UserInitials(std::string& Initials, int& Status) {
  // The flash notice is taken down before the initials dialog opens; whether there was one does
  // not matter here.
  KillFlashMessages();
  return RunUserInitialsDialog(Owner(), Initials, Status);
}

int TQtDialogService::StartHere(const std::string& LastProject, bool& DontShowAgain) {
  return RunStartHereDialog(Owner(), LastProject, DontShowAgain);
}

bool TQtDialogService::AddItemsHint(bool& DontShowAgain) {
  return RunAddItemsHint(Owner(), DontShowAgain);
}
