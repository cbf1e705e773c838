// The correction dialog of a faulty expression: the fault (with the offending character in bold)
// above an edit box that holds the expression. The only way out is OK, after which the text is
// evaluated again.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TEvalErrDlg : public QDialog {
  Q_OBJECT

public:
  TEvalErrDlg(const std::string& Message, const std::string& Expr, int MaxLen,
              QWidget* Parent = nullptr);

  std::string Expression() const;

  QLabel* lErrInfo = nullptr;
  QLineEdit* ExprLine = nullptr;
  QPushButton* btHelp = nullptr;
  QPushButton* btOK = nullptr;

public slots:
  void reject() override {} // no Cancel: Esc and the close box do nothing
};
