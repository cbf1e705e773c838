// The dialog "Loading and BM/SF diagram options": colours, line widths, fonts, backgrounds and,
// for printed and PDF diagrams, their size, border and arrangement, one page per device.
#pragma once

#include "beam/ChartOptions.h"
#include "foundation/ui/TypedNumbers.h"

#include <QDialog>
#include <array>
#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TPageControl;

// A sample of what the chosen options draw: the load block (total load fill, dead and live
// hatching), a diagram line as thick as its width, or a bending-moment and shear-force diagram,
// each on its background.
class TChartSample : public QWidget {
  Q_OBJECT
public:
  enum TKind { Loading, Line, Diagram };
  TChartSample(TKind Kind, const QString& Name);
  // Back: the background; A, B, C: fill, dead and live hatching (Loading), the line (Line), the
  // S.F. and B.M. lines (Diagram).
  void SetColours(const QColor& Back, const QColor& A, const QColor& B = {}, const QColor& C = {});
  void SetLineWidth(int Width);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TKind fKind;
  QColor fBack, fA, fB, fC;
  int fWidth = 1;
};

// The device's name down the side of its page, on a gradient of its tab colour.
class TGradientLabel : public QWidget {
  Q_OBJECT
public:
  TGradientLabel(const QString& Text, TColor Colour, const QString& Name);
  QString Text() const { return fText; }
  QColor TextColour() const;
  QColor Start() const { return fStart; }
  QColor End() const { return fEnd; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void FitFont();
  QString fText;
  QColor fStart, fEnd;
};

class TChartOpsDlg : public QDialog {
  Q_OBJECT
public:
  explicit TChartOpsDlg(QWidget* Parent = nullptr);

  // The controls of one device page (null where the page has none).
  struct TPage {
    std::array<QComboBox*, 7> Colour{}; // fill, dead, live, S.F., B.M., two backgrounds
    QComboBox* SFWidth = nullptr;       // the screen's one width for both lines
    QComboBox* BMWidth = nullptr;
    TWholeBox* WidthMM = nullptr;
    TWholeBox* HeightMM = nullptr;
    QRadioButton* SideBySide = nullptr;
    QRadioButton* Vertically = nullptr;
    TWholeBox* Border = nullptr;
    QPushButton* TitleFont = nullptr;
    QPushButton* LegendFont = nullptr;
    TFont Title, Legend;
    TChartSample* LoadSample = nullptr;
    TChartSample* SFSample = nullptr;
    TChartSample* BMSample = nullptr;
    TChartSample* DiagramSample = nullptr; // the screen's B.M. and S.F. diagram background
    TGradientLabel* Label = nullptr;
  };
  TPage& Page(int Device) { return fPages[static_cast<std::size_t>(Device)]; }
  QTabWidget* Tabs() const;

  // Writes every control back to the screen, printer and PDF records.
  void StoreOptions();
  // A number box's text it could not read, named as the start of a message, its page shown and
  // the box focused; "" when every box holds a number.
  std::string InputFault();
  // The right-click menu's choice (0 palette, 1 colour cube, 2 spectrum): stored as the
  // setting, marked in the menu, and every colour selector offers that kind of colours.
  void SetPickerStyle(int Style);
  QMenu* PickerMenu() const { return fPickerMenu; }

private:
  QWidget* MakePage(int Device, const TDiagramOptions& O);
  // The samples of a page from its controls as they stand.
  void RefreshSamples(int Device);
  QComboBox* ColourBox(int Tag, TColor Colour, const QString& Name);
  void ChooseFont(TFont& Font, QPushButton* Button);

  TPageControl* fTabs = nullptr;
  QMenu* fPickerMenu = nullptr;
  int fPickerStyle = 0;
  std::array<TPage, 3> fPages;
};

// Shows the dialog modally; answers its modal result (mrOk when confirmed).
int ShowChartOptions();

// The colour a selector shows (the "Default" entry stands for its tag's default colour).
TColor SelectorColour(QComboBox* Box);
