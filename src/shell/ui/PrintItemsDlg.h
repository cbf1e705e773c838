// The choice of sheets that Print Project prints: the project summary and, for every item, each
// page the item can print, ticked when it is marked. Confirming marks the chosen pages on the
// items (the project is then modified) and leaves the others unmarked.
#pragma once

#include <QDialog>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TPrintItemsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TPrintItemsDlg(QWidget* Parent = nullptr);

  // Stores the ticks: the summary option and each item's print options through the main window,
  // which marks the project modified when any changed. Answers whether anything changed.
  bool Apply();

  QTreeWidget* tvSheets;
  QPushButton* btAll;
  QPushButton* btNone;
  QPushButton* btOK;
  QPushButton* btCancel;

private:
  struct TRow {
    int ItemNo = 0;                                      // 0: the project summary
    std::vector<std::pair<int, QTreeWidgetItem*>> Pages; // print option bit, its check box
    QTreeWidgetItem* Node = nullptr;
  };
  std::vector<TRow> fRows;
  void TickAll(bool On);
};
