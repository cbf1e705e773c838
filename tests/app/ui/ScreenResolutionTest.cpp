// The program on a screen of 144 pixels per inch (150 per cent): what follows the screen's
// resolution takes that screen's value from the start, not the 96 of an ordinary screen.
#include "ProgramHarness.h"
#include "beam/ChartOptions.h"
#include "support/SmallScreen.h"

#include <QtTest>

namespace {
constexpr int ScreenDpi = 144;
} // namespace

class ScreenResolutionTest : public QObject {
  Q_OBJECT

private slots:
  // Started as main() starts it, with fresh settings: the diagram options' screen record (and the
  // current record a diagram draws with) carry the screen's pixels per inch as border width and
  // resolution; the printed records keep theirs.
  void diagramOptionsTakeTheScreensPixelsPerInch() {
    kvtest::ProgramHarness harness;
    harness.Start();
    const TDiagramOptions screen = ChartOptions(ChartScreen);
    QCOMPARE(screen.BorderWidth, ScreenDpi);
    QCOMPARE(screen.DotsPerInch, ScreenDpi);
    QCOMPARE(ChartOptions(ChartCurrent).BorderWidth, ScreenDpi);
    QCOMPARE(ChartOptions(ChartPrinter).DotsPerInch, 600);
    QCOMPARE(ChartOptions(ChartPDF).BorderWidth, 0);
    harness.Stop();
  }
};

int main(int argc, char** argv) {
  return kvtest::RunOnScreenOf<ScreenResolutionTest>(1600, 1000, argc, argv, ScreenDpi);
}

#include "ScreenResolutionTest.moc"
