// The cross-section pictures drawn into images: the outline control's shapes at the sizes the
// column editor uses, and the drawing of a real section at its own proportions.
#include "columns/ui/HXStlxsec.h"
#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"
#include "support/TestData.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QColor Face(240, 240, 240);
const QColor Steel(0, 0, 128);

QImage Outline(TSteelCrossSectionType Shape, int W, int H) {
  QImage image(W, H, QImage::Format_RGB32);
  image.fill(QColor(Qt::magenta)); // what the control leaves unpainted shows as magenta
  QPainter painter(&image);
  PaintSteelCrossSection(painter, W, H, Shape, Face, Steel);
  return image;
}

bool IsSteel(const QImage& Image, int X, int Y) {
  return Image.pixelColor(X, Y) == Steel;
}
bool IsFace(const QImage& Image, int X, int Y) {
  return Image.pixelColor(X, Y) == Face;
}

} // namespace

class HXStlxsecUiTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
    LoadSteelDataFile(sections);
    QVERIFY(SteelSectionCount() > 0);
  }
  void cleanupTestCase() { FreeSteelSections(); }

  // 65 x 65: t = trunc(sqrt(65) / 2) = 4, s = 2 * 4 / 3 = 2; the cut-outs end at
  // W/2 - s/2 = 31 and start at W/2 + s/2 = 33, so the web is the columns 31 and 32.
  void iSectionHasFourPixelFlangesAndATwoPixelWeb() {
    const QImage image = Outline(xsIBeam, 65, 65);
    for (int x : {0, 10, 32, 54, 64}) {
      for (int y : {0, 3, 61, 64})
        QVERIFY2(IsSteel(image, x, y), qPrintable(QString("flange at %1,%2").arg(x).arg(y)));
    }
    QVERIFY(IsFace(image, 10, 4));  // just below the top flange
    QVERIFY(IsFace(image, 54, 60)); // just above the bottom flange
    QVERIFY(IsSteel(image, 31, 32));
    QVERIFY(IsSteel(image, 32, 32));
    QVERIFY(IsFace(image, 30, 32));
    QVERIFY(IsFace(image, 33, 32));
  }

  // The back of the channel on the left fifth line, flanges to the right, nothing right of 4W/5.
  void channelHasItsBackOnTheLeft() {
    const QImage image = Outline(xsChannel, 65, 65);
    QVERIFY(IsFace(image, 5, 32));   // left of W/5 = 13
    QVERIFY(IsSteel(image, 13, 32)); // the back: 13 to 13 + s
    QVERIFY(IsSteel(image, 14, 32));
    QVERIFY(IsFace(image, 20, 32));  // between the flanges
    QVERIFY(IsSteel(image, 40, 1));  // top flange
    QVERIFY(IsSteel(image, 40, 63)); // bottom flange
    QVERIFY(IsFace(image, 60, 1));   // right of 4W/5 = 52
  }

  // Hollow sections: a wall of steel around background; a tall control centres the circle.
  void hollowSectionsAreRingsWithTheFaceInside() {
    const QImage rhs = Outline(xsRHS, 65, 65);
    QVERIFY(IsSteel(rhs, 32, 4)); // the wall, pen t = 4 centred on y = 4
    QVERIFY(IsFace(rhs, 32, 32));
    QVERIFY(IsSteel(rhs, 4, 32));

    // 65 x 120: p = trunc(sqrt(65) * 2 / 3) = 5, y0 = 60 - 32 + 5 = 33, diameter 55.
    const QImage chs = Outline(xsCHS, 65, 120);
    QVERIFY(IsSteel(chs, 32, 33));
    QVERIFY(IsSteel(chs, 32, 88));
    QVERIFY(IsFace(chs, 32, 60));
    QVERIFY(chs.pixelColor(32, 15) == QColor(Qt::magenta)); // above the circle: untouched
    QVERIFY(chs.pixelColor(32, 105) == QColor(Qt::magenta));
  }

  void controlRepaintsItsShape() {
    THXSteelCrossSection x;
    x.SetBackground(Face);
    x.SetSectionColor(Steel);
    QCOMPARE(x.size(), QSize(65, 65));
    x.SetShape(xsChannel);
    QCOMPARE(x.Shape(), xsChannel);
    const QImage drawn = x.grab().toImage();
    QVERIFY(IsFace(drawn.convertToFormat(QImage::Format_RGB32), 5, 32));
    QVERIFY(IsSteel(drawn.convertToFormat(QImage::Format_RGB32), 13, 32));
  }

  // A 152x152x30 UC drawn in 200 x 200: the frame is 150 high (25 to 175) and as wide as the
  // section's width : depth, centred; the flanges lie along its top and bottom and the web down
  // its middle.
  void sectionDrawingShowsFlangesAndWebAtTheirPlaces() {
    const TBaseStlSection* uc = FindSteelSection("152x152x30 UC");
    QVERIFY(uc != nullptr);
    const QRect frame = StanchSectionFrame(*uc, QRect(0, 0, 200, 200));
    QCOMPARE(frame.top(), 25);
    QCOMPARE(frame.height(), 150);
    QVERIFY(std::abs(frame.width() - qRound(150 * uc->Width / uc->Depth)) <= 1);
    const QImage image = GetBMP(*uc, 200, 200);
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    QCOMPARE(image.pixelColor(100, 27), black);  // top flange
    QCOMPARE(image.pixelColor(100, 172), black); // bottom flange
    QCOMPARE(image.pixelColor(100, 100), black); // web
    QCOMPARE(image.pixelColor(frame.left() + 10, 100), white);
    QCOMPARE(image.pixelColor(100, 10), white); // above the frame

    const QByteArray jpeg = GetJPEG(*uc, 120, 90);
    QImage back;
    QVERIFY(back.loadFromData(jpeg, "JPG"));
    QCOMPARE(back.size(), QSize(120, 90));
  }

  void hollowSectionDrawingIsAWall() {
    const TBaseStlSection* shs = nullptr;
    for (int i = 0; i < SteelSectionCount() && !shs; ++i)
      if (SteelSectionAt(i)->IsSHS())
        shs = SteelSectionAt(i);
    QVERIFY(shs != nullptr);
    const QRect frame = StanchSectionFrame(*shs, QRect(0, 0, 200, 200));
    // Hollow sections keep to the middle three fifths of the width: 40 to 160, square.
    QCOMPARE(frame.width(), 120);
    QCOMPARE(frame.height(), 120);
    const QImage image = GetBMP(*shs, 200, 200);
    QCOMPARE(image.pixelColor(100, frame.top() + 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));
  }
};

QTEST_MAIN(HXStlxsecUiTest)
#include "HXStlxsecUiTest.moc"
