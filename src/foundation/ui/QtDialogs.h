// The dialog service of the program: message boxes, task dialogs, the flash notice, the browser and
// the expression correction dialog, all owned by the main window (or the active window).
#pragma once

#include "foundation/Dialogs.h"

#include <QPointer>
#include <QWidget>

class TQtDialogService : public TDialogService {
public:
  // Installs itself as the dialog service, with F1 pressing the Help button of any dialog; the
  // destructor puts back the service there was. MainForm, the main window, owns the dialogs and
  // notices (the active window does while there is none).
  explicit TQtDialogService(QWidget* MainForm = nullptr);
  ~TQtDialogService() override;
  TQtDialogService(const TQtDialogService&) = delete;
  TQtDialogService& operator=(const TQtDialogService&) = delete;

  // The main window, else the active window, else nullptr.
  QWidget* Owner() const;

  int MessageDialog(const TMessageDialogRequest& Request) override;
  int TaskDialog(const TTaskDialogRequest& Request) override;
  void FlashMessage(const std::string& Line1, const std::string& Line2, int TTLSec10) override;
  bool KillFlashMessages() override;
  void WaitFlashMessages() override;
  int OpenWebSite(const std::string& Address) override;
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const TMarkedMessage& Message,
                                               const std::string& Expr, int MaxLen) override;
  bool UserInitials(std::string& Initials, int& Status) override;
  int StartHere(const std::string& LastProject, bool& DontShowAgain) override;
  bool AddItemsHint(bool& DontShowAgain) override;

private:
  QPointer<QWidget> MainForm_;
  TDialogService* Previous_ = nullptr;
};
