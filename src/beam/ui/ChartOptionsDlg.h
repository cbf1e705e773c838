// The dialog "Loading and BM/SF diagram options": colours, line widths, fonts, backgrounds and,
// for printed and PDF diagrams, their size, border and arrangement, one page per device.
#pragma once

#include "beam/ChartOptions.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class TChartOpsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TChartOpsDlg(QWidget* Parent = nullptr);

  // The controls of one device page (null where the page has none).
  struct TPage {
    std::array<QComboBox*, 7> Colour{}; // fill, dead, live, S.F., B.M., two backgrounds
    QComboBox* SFWidth = nullptr;       // the screen's one width for both lines
    QComboBox* BMWidth = nullptr;
    QSpinBox* WidthMM = nullptr;
    QSpinBox* HeightMM = nullptr;
    QRadioButton* SideBySide = nullptr;
    QRadioButton* Vertically = nullptr;
    QSpinBox* Border = nullptr;
    QPushButton* TitleFont = nullptr;
    QPushButton* LegendFont = nullptr;
    TFont Title, Legend;
  };
  TPage& Page(int Device) { return fPages[static_cast<std::size_t>(Device)]; }
  QTabWidget* Tabs() const { return fTabs; }

  // Writes every control back to the screen, printer and PDF records.
  void StoreOptions();

private:
  QWidget* MakePage(int Device, const TDiagramOptions& O);
  QComboBox* ColourBox(int Tag, TColor Colour, const QString& Name);
  void ChooseFont(TFont& Font, QPushButton* Button);

  QTabWidget* fTabs = nullptr;
  std::array<TPage, 3> fPages;
};

// Shows the dialog modally; answers its modal result (mrOk when confirmed).
int ShowChartOptions();

// The colour a selector shows (the "Default" entry stands for its tag's default colour).
TColor SelectorColour(QComboBox* Box);
