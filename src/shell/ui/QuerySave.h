// The save-changes question asked before a modified project is closed, replaced or left.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TQuerySaveDlg : public QDialog {
  Q_OBJECT

public:
  TQuerySaveDlg(const QString& FileName, QWidget* Parent = nullptr);

  QLabel* lbHeading = nullptr;
  QLabel* lbText = nullptr;
  QLabel* lbFile = nullptr;
  QPushButton* btnYes = nullptr;
  QPushButton* btnNo = nullptr;
  QPushButton* btnCancel = nullptr;

protected:
  void paintEvent(QPaintEvent* Event) override;
};
