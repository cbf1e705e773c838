// The correction dialog of a faulty expression: the item and field the text belongs to and the
// fault (with the offending character in bold) above an edit box that holds the expression. OK
// evaluates the edited text again; Cancel, Esc and the close box leave the text as it was.
#pragma once

#include <QDialog>
#include <string>

struct TMarkedMessage;
class QLabel;
class QLineEdit;
class QPushButton;

class TEvalErrDlg : public QDialog {
  Q_OBJECT

public:
  TEvalErrDlg(const std::string& Context, const TMarkedMessage& Message, const std::string& Expr,
              int MaxLen, QWidget* Parent = nullptr);

  std::string Expression() const;

  QLabel* lContext = nullptr;
  QLabel* lErrInfo = nullptr;
  QLineEdit* ExprLine = nullptr;
  QPushButton* btHelp = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btCancel = nullptr;
};
