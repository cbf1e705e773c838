// The diagram options dialog: a stored width beyond 9 is mended even when cancelled, "Default"
// picks the tag's default colour, and OK writes every page back to its record.
#include "beam/ui/ChartOptionsDlg.h"

#include "foundation/Config.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

class ChartOptionsDlgTest : public QObject {
  Q_OBJECT

private slots:
  void init() { InitChartOptions(96); }

  void aWidthOfTwelveShowsAndStaysNineWhenCancelled() {
    TDiagramOptions scr = ChartOptions(ChartScreen);
    scr.SFLineWidth = scr.BMLineWidth = 12;
    SetChartOptions(ChartScreen, scr);
    TChartOpsDlg dialog;
    QCOMPARE(dialog.Page(ChartScreen).SFWidth->currentText(), QString("9"));
    dialog.reject();
    QCOMPARE(ChartOptions(ChartScreen).SFLineWidth, 9);
    QCOMPARE(dialog.Tabs()->tabText(0), QString("Screen"));
    QCOMPARE(dialog.windowTitle(), QString("Loading and BM/SF diagram options"));
  }

  void defaultOnThePdfFillIsThePrintersGrey() {
    TChartOpsDlg dialog;
    QComboBox* fill = dialog.Page(ChartPDF).Colour[0];
    QCOMPARE(SelectorColour(fill), TColor(RGB(192, 192, 192)));
    fill->setCurrentIndex(0);
    QCOMPARE(fill->currentText(), QString("Default"));
    QCOMPARE(SelectorColour(fill), TColor(RGB(216, 216, 216)));
  }

  void okStoresEveryPage() {
    TChartOpsDlg dialog;
    dialog.Page(ChartScreen).SFWidth->setCurrentIndex(3);
    dialog.Page(ChartPrinter).WidthMM->setValue(120);
    dialog.Page(ChartPDF).SideBySide->setChecked(true);
    dialog.Page(ChartPDF).Border->setValue(3);
    dialog.StoreOptions();
    QCOMPARE(ChartOptions(ChartScreen).SFLineWidth, 4);
    QCOMPARE(ChartOptions(ChartScreen).BMLineWidth, 4);
    QCOMPARE(ChartOptions(ChartPrinter).WidthMM, 120);
    QVERIFY(ChartOptions(ChartPDF).Tile);
    QCOMPARE(ConfigShared.PdfChart.BorderWidth, 3);
    // Colours left alone stay as they were.
    QCOMPARE(ChartOptions(ChartPDF).TotalFill, TColor(RGB(192, 192, 192)));
  }
};

QTEST_MAIN(ChartOptionsDlgTest)
#include "ChartOptionsDlgTest.moc"
