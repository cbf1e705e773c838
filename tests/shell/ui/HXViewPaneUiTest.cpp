// The formatted-text view control on the offscreen platform.
#include "shell/ui/HXViewPane.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

// The leftmost column holding a dark pixel, -1 when none.
int LeftmostInk(const QImage& image) {
  // Columns are the outer loop, so the first dark pixel met is the leftmost one, whatever its row.
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      // The pane's sky blue (166, 202, 240) has a grey value of 195, far above 100, so the
      // background and the pale edges of smoothed letters do not count as ink.
      if (qGray(image.pixel(x, y)) < 100) {
        return x;
      }
    }
  }
  return -1;
}

QImage Render(THXViewPane& pane) {
  QImage image(pane.PaintBox()->size(), QImage::Format_RGB32);
  pane.PaintBox()->render(&image);
  return image;
}

} // namespace

class HXViewPaneUiTest : public QObject {
  Q_OBJECT

private slots:
  void emptyPaneStillFillsItsClientArea() {
    THXViewPane pane;
    pane.resize(300, 200);
    pane.show();
    // No list at all still leaves one line holding a single space, so the pane has something to
    // lay out.
    pane.SetLines(nullptr);
    QCOMPARE(pane.TextLines(), TStrings{" "});
    pane.PaintBox()->Layout();
    const int extent = pane.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Allows for both frame edges and one scroll bar, so the check holds whether or not a bar is
    // showing.
    QVERIFY(pane.PaintBox()->width() >= 300 - 2 * pane.frameWidth() - extent);
    QVERIFY(pane.PaintBox()->height() >= 200 - 2 * pane.frameWidth() - extent);
    QCOMPARE(Render(pane).pixelColor(5, 5), QColor(166, 202, 240)); // sky blue
  }

  void hiddenAndZeroLinesTakeOneLineEach() {
    THXViewPane pane;
    pane.resize(300, 200);
    const TStrings lines = {"first", "#nothing shown", std::string(1, '\x14') + "hidden", "last"};
    pane.SetLines(&lines);
    pane.PaintBox()->Layout();
    const auto& b = pane.PaintBox()->fLayout.Baselines;
    const int ls = pane.PaintBox()->fMetrics.LineSpacePix;
    // Four lines are three steps apart from first to last, so the two lines that draw no text must
    // each take a full line space.
    QCOMPARE(b[3] - b[0], 3 * ls);
    QCOMPARE(QString::fromStdString(pane.TextAsString()),
             QString::fromStdString("first\r\n#nothing shown\r\n\x14hidden\r\nlast\r\n"));
  }

  void marginChangeRepaintsAtTheNewMargin() {
    THXViewPane pane;
    pane.resize(300, 200);
    pane.show();
    const TStrings lines = {"Hello"};
    pane.SetLines(&lines);
    pane.SetBackground(Qt::white);
    const int before = LeftmostInk(Render(pane));
    // The margin starts at 10; the first letter may leave up to 3 pixels of its own before its
    // ink.
    QVERIFY(before >= 10 && before <= 13);
    // Cleared by hand, so that the flag shows what the next SetLMargin call does and not what
    // earlier painting left behind.
    pane.PaintBox()->RefreshNeeded = false;
    pane.SetLMargin(10); // unchanged: nothing to do
    QVERIFY(!pane.PaintBox()->RefreshNeeded);
    pane.SetLMargin(60);
    QVERIFY(pane.PaintBox()->RefreshNeeded);
    // The letter's own gap is the same in both pictures, so the ink moves by exactly 60 - 10 = 50.
    QCOMPARE(LeftmostInk(Render(pane)), before + 50);
  }

  void keysScrollTheContent() {
    THXViewPane pane;
    pane.resize(200, 150);
    pane.show();
    TStrings lines;
    for (int i = 0; i < 100; ++i) {
      lines.push_back("row " + std::to_string(i));
    }
    pane.SetLines(&lines);
    pane.PaintBox()->Layout();
    QScrollBar* v = pane.verticalScrollBar();
    QVERIFY(v->maximum() > 0);
    QTest::keyClick(&pane, Qt::Key_Down);
    // An arrow key moves by a fixed 20 pixels, while the wheel below moves by one line space.
    QCOMPARE(v->value(), 20);
    QTest::keyClick(&pane, Qt::Key_End);
    QCOMPARE(v->value(), v->maximum());
    QTest::keyClick(&pane, Qt::Key_Home);
    QCOMPARE(v->value(), 0);
    QVERIFY(pane.FormMouseWheelDown(Qt::NoModifier));
    QCOMPARE(v->value(), pane.PaintBox()->fMetrics.LineSpacePix);
    // With Shift held the wheel step is still reported as handled, but the position stays one line
    // down instead of going back to 0.
    QVERIFY(pane.FormMouseWheelUp(Qt::ShiftModifier));
    QCOMPARE(v->value(), pane.PaintBox()->fMetrics.LineSpacePix);
  }
};

QTEST_MAIN(HXViewPaneUiTest)
#include "HXViewPaneUiTest.moc"
