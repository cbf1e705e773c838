// The "Exit?" question asked before the program closes, with a box that turns it off for good.
#pragma once

#include <QDialog>

class QCheckBox;

class TExitYNDialog : public QDialog {
  Q_OBJECT

public:
  explicit TExitYNDialog(QWidget* Owner = nullptr);
  QCheckBox* cbAsk;
};

// Asks "Exit?" under Caption. On Yes, Ask becomes false when "Don't ask me again" was checked and
// true otherwise; on No (or closing the dialog) Ask is left as it was. Returns mrYes or mrNo.
int ConfirmExit(QWidget* Owner, const std::string& Caption, bool& Ask);
