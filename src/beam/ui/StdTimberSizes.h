// The standard timber sizes dialog: edits the two comma lists of timber widths and depths that
// the width and depth boxes of the timber editors offer.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

// A list item is a whole number of millimetres, possibly followed by text ("72mm", "2no 47"), or
// "?" (the design chooses the size).
struct TStdDims {
  std::string Widths;
  std::string Depths;
};

// True when every comma-separated item of List is non-empty and either begins with "?" or has a
// leading whole number above 0 (blanks before it skipped); otherwise false with the first failing
// item in BadItem. An empty list is valid.
bool ValidDimList(const std::string& List, std::string& BadItem);

class TStdTimDimDlg : public QDialog {
  Q_OBJECT

public:
  TStdTimDimDlg(const TStdDims& Dims, const TStdDims& Defaults, QWidget* Parent = nullptr);

  TStdDims Dims() const;

protected:
  void done(int Result) override;

private:
  QLineEdit* edWidths;
  QLineEdit* edDepths;
  QPushButton* btDefaults;
  TStdDims fDefDims;
};

// Shows the dialog on Dims; on OK Dims takes the two edited lists, on Cancel it stays as it was.
// Answers the modal result.
int EditStdTimberDims(QWidget* Owner, TStdDims& Dims, const TStdDims& Defaults);
