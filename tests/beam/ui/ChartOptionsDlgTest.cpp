// The diagram options dialog: a stored width beyond 9 is mended even when cancelled, "Default"
// picks the tag's default colour, and OK writes every page back to its record.
#include "beam/ui/ChartOptionsDlg.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"

#include <QComboBox>
#include <QMenu>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <cmath>
#include <vector>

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

  // The device tabs are drawn in the page colours (the active tab's inside in its own colour),
  // or left to the visual style when the user asked for themed tabs.
  void tabsTakeThePageColoursUnlessThemed() {
    SetSettingFlag(cvTabsUseTheme, false);
    {
      TChartOpsDlg dialog;
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QTabBar* bar = dialog.Tabs()->tabBar();
      QVERIFY(qobject_cast<TColouredTabBar*>(bar) != nullptr);
      QCOMPARE(bar->count(), 3);
      QCOMPARE(bar->tabText(2), QString("PDF"));
      const QImage image = bar->grab().toImage();
      const QRect first = bar->tabRect(0);
      QCOMPARE(QColor(image.pixel(first.left() + 5, first.top() + 5)),
               ToQColor(SettingColour(cvTabColour0)));
    }
    SetSettingFlag(cvTabsUseTheme, true);
    TChartOpsDlg themed;
    QVERIFY(qobject_cast<TColouredTabBar*>(themed.Tabs()->tabBar()) == nullptr);
    QCOMPARE(themed.Tabs()->count(), 3);
    SetSettingFlag(cvTabsUseTheme, false);
  }

  // A right click on a page offers "Palette", "Hex Picker" and "Spectrum"; the choice is stored,
  // marked, turns every colour selector to that kind of colours (keeping each chosen colour),
  // and the dialog opens with it the next time.
  void rightClickChoosesHowTheSelectorsOfferColours() {
    SetSettingInteger(cvColourPicker, 0);
    TChartOpsDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QMenu* menu = dialog.PickerMenu();
    QStringList captions;
    for (QAction* a : menu->actions())
      captions << a->text();
    QCOMPARE(captions, (QStringList{"Palette", "Hex Picker", "Spectrum"}));
    QVERIFY(menu->actions()[0]->isChecked());
    // The palette's forty colours: the colour dialog's entry is index 41.
    QComboBox* fill = dialog.Page(ChartScreen).Colour[0];
    QCOMPARE(fill->count(), 42);
    QCOMPARE(fill->itemText(41), QString("Custom ..."));
    SelectColour(dialog.Page(ChartPDF).Colour[3], RGB(0, 0, 255));
    std::vector<TColor> before;
    for (int device : {ChartScreen, ChartPrinter, ChartPDF})
      for (QComboBox* box : dialog.Page(device).Colour)
        if (box)
          before.push_back(SelectorColour(box));

    const struct {
      int Page;
      int Style;
      int Count; // entries: "Default", the kind's colours, the colour dialog's
    } choices[] = {{ChartPrinter, 1, 1 + 216 + 1}, {ChartPDF, 2, 1 + 96 + 1}};
    for (const auto& c : choices) {
      dialog.Tabs()->setCurrentIndex(c.Page);
      QWidget* page = dialog.Tabs()->widget(c.Page);
      // Through the dialog's window, as the window system delivers a click.
      const QPoint at = page->mapTo(&dialog, QPoint(page->width() / 2, page->height() - 3));
      QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, at);
      QTRY_VERIFY(menu->isVisible());
      QAction* choice = menu->actions()[c.Style];
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(choice).center());
      QTRY_VERIFY(!menu->isVisible());
      QCOMPARE(SettingInteger(cvColourPicker), c.Style);
      QVERIFY(choice->isChecked());
      std::vector<TColor> after;
      for (int device : {ChartScreen, ChartPrinter, ChartPDF})
        for (QComboBox* box : dialog.Page(device).Colour)
          if (box) {
            QCOMPARE(box->count(), c.Count);
            after.push_back(SelectorColour(box));
          }
      QCOMPARE(after, before);
    }
    dialog.reject();
    TChartOpsDlg again;
    QVERIFY(again.PickerMenu()->actions()[2]->isChecked());
    QCOMPARE(again.Page(ChartScreen).Colour[0]->count(), 1 + 96 + 1);
    SetSettingInteger(cvColourPicker, 0);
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
