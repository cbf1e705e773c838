// The diagram options dialog: a stored width beyond 9 is mended even when cancelled, "Default"
// picks the tag's default colour, and OK writes every page back to its record.
#include "beam/ui/ChartOptionsDlg.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include <cmath>

namespace {

double Luminance(const QColor& C) {
  const auto channel = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(C.redF()) + 0.7152 * channel(C.greenF()) + 0.0722 * channel(C.blueF());
}

double ContrastOf(const QColor& A, const QColor& B) {
  const double a = Luminance(A), b = Luminance(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Chooses a colour in a selector as the user does: its entry, or the custom one.
void SelectColour(QComboBox* Box, TColor Colour) {
  for (int i = 1; i < Box->count(); ++i)
    if (Box->itemData(i).toInt() == static_cast<int>(Colour)) {
      Box->setCurrentIndex(i);
      return;
    }
  QFAIL("colour not offered");
}

} // namespace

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

  // Each page carries its device's name down its side on its tab colour, and samples that
  // follow the choices: the loads on the loading diagram's background, the lines as thick as
  // their width, the B.M. and S.F. diagram on its own background.
  void pagesShowTheirDeviceAndSamples() {
    TChartOpsDlg dialog;
    dialog.resize(800, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const char* names[] = {"Screen", "Printer", "PDF"};
    for (int device : {ChartScreen, ChartPrinter, ChartPDF}) {
      TGradientLabel* label = dialog.Page(device).Label;
      QVERIFY(label);
      QVERIFY(label->Text().startsWith(names[device]));
      QCOMPARE(label->Start(), ToQColor(SettingColour(cvTabColour0 + device)));
      QVERIFY(ContrastOf(label->TextColour(), label->Start()) >= 3.0);
    }
    const QString printer = QPrinterInfo::defaultPrinterName();
    QCOMPARE(dialog.Page(ChartPrinter).Label->Text(),
             printer.isEmpty() ? QString("Printer") : "Printer (" + printer + ")");

    // The two "Background:" rows: each recolours its own sample.
    TChartOpsDlg::TPage& screen = dialog.Page(ChartScreen);
    const auto backOf = [](QWidget* Sample) {
      const QImage image = Sample->grab().toImage();
      return QColor(image.pixel(1, 1));
    };
    SelectColour(screen.Colour[5], RGB(0, 0, 255));
    SelectColour(screen.Colour[6], RGB(255, 0, 0));
    QCOMPARE(backOf(screen.LoadSample), QColor(0, 0, 255));
    QCOMPARE(backOf(screen.DiagramSample), QColor(255, 0, 0));
    // The load sample shows the total load fill.
    SelectColour(screen.Colour[0], RGB(0, 255, 0));
    const QImage load = screen.LoadSample->grab().toImage();
    QCOMPARE(QColor(load.pixel(8, load.height() / 2)), QColor(0, 255, 0));
    // A line sample is as tall as the line width + 1.
    const auto lineHeight = [](QWidget* Sample, const QColor& Colour) {
      const QImage image = Sample->grab().toImage();
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        n += QColor(image.pixel(image.width() / 2, y)) == Colour;
      return n;
    };
    SelectColour(dialog.Page(ChartPDF).Colour[4], RGB(128, 0, 128));
    dialog.Page(ChartPDF).BMWidth->setCurrentIndex(4);
    QCOMPARE(lineHeight(dialog.Page(ChartPDF).BMSample, QColor(128, 0, 128)), 6);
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
