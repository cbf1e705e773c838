// The steel section data window: the loaded steel sections as tables, one section class at a
// time, in table, weight or depth order. The tables come from the main window as lines of cells.
#pragma once

#include <QWidget>

class QLabel;
class QTabBar;
class QTableWidget;

class TSteelDataForm : public QWidget {
  Q_OBJECT

public:
  explicit TSteelDataForm(QWidget* Owner);

  QTabBar* ClassTabs() const { return TabSet1; }
  QTabBar* OrderTabs() const { return TabSet2; }
  QTableWidget* Grid() const { return Grid1; }
  QLabel* CountLabel() const { return stCount; }
  // The table of the selected class in the selected order, again.
  void FillTable();

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void SizeColumns();

  QTabBar* TabSet1;
  QTabBar* TabSet2;
  QTableWidget* Grid1;
  QLabel* stCount;
  int SelSecIndex = 1; // the 1-based section class shown
  int fDataRows = 0;
};

// Creates the window, owned by the main window, and shows it.
TSteelDataForm* ShowSteelSectionData(QWidget* MainWindow);
