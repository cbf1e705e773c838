// The section pictures of columns and posts: see SectionPictures.h.
#include "columns/ui/SectionPictures.h"

#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/HXStlxsec.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace {

// The printed section page: 8 x 6 inches at 300 pixels per inch, so that the drawing stays sharp
// when the print service fits it to the width of an A4 or Letter page.
constexpr int PrintWidth = 2400;
constexpr int PrintHeight = 1800;

// The canvas and rectangle an item's PrintDiag draws on, set while the print service asks.
QPainter* PrintCanvas = nullptr;
QRect PrintRect;
bool PrintDrawn = false;

void DrawItemSection(QPainter& Painter, TBaseColumn& Item, const QRect& R) {
  if (auto* column = dynamic_cast<TBaseStanchion*>(&Item)) {
    if (const TBaseStlSection* s = column->Section())
      DrawStanchSection(Painter, *s, R);
  } else if (auto* post = dynamic_cast<TKVTimberPost*>(&Item)) {
    DrawPostSection(Painter, *post, R);
  }
}

// A size in mm as a dimension reads: whole millimetres, or one decimal where there is one.
QString DimensionText(float mm) {
  const double tenths = std::round(mm * 10.0) / 10.0;
  return QString::number(tenths, 'f', tenths == std::round(tenths) ? 0 : 1);
}

} // namespace

void DrawPostSection(QPainter& Painter, TKVTimberPost& Post, const QRect& R) {
  if (!Post.HasSection())
    return;
  const TRect r = Post.DrawSection({R.left(), R.top(), R.left() + R.width(), R.top() + R.height()});
  const QRectF section(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, true);
  const double pen = std::max(1, R.height() / 300);
  Painter.setPen(QPen(Qt::black, pen));
  Painter.setBrush(QColor(222, 184, 135)); // a sawn softwood face
  Painter.drawRect(section.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
  // A post of 2 to 4 members acting together: the joints between the members across its width.
  const int members = Post.TimMembers();
  if (members >= 2 && members <= 4)
    for (int i = 1; i < members; ++i) {
      const double x = section.left() + section.width() * i / members;
      Painter.drawLine(QPointF(x, section.top()), QPointF(x, section.bottom()));
    }
  // The labels sit in the margins the frame leaves: the width below, the depth to the right.
  QFont font = Painter.font();
  font.setPixelSize(std::max(8, R.height() / 20));
  Painter.setFont(font);
  const int gap = std::max(2, R.height() / 60);
  Painter.drawText(
      QRectF(R.left(), section.bottom() + gap, R.width(), R.bottom() - section.bottom()),
      Qt::AlignHCenter | Qt::AlignTop, DimensionText(Post.b));
  Painter.drawText(
      QRectF(section.right() + gap, section.top(), R.right() - section.right(), section.height()),
      Qt::AlignLeft | Qt::AlignVCenter, DimensionText(Post.d));
  Painter.restore();
}

void InstallSectionPictures() {
  SectionPictureHooks.JPEG = [](TBaseColumn& Item, int Width, int Height) {
    QImage image(Width, Height, QImage::Format_RGB32);
    if (image.isNull())
      return std::string();
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      DrawItemSection(painter, Item, image.rect());
    }
    return JPEGBytes(image).toStdString();
  };
  SectionPictureHooks.Print = [](TBaseColumn& Item) {
    if (!PrintCanvas)
      return;
    DrawItemSection(*PrintCanvas, Item, PrintRect);
    PrintDrawn = true;
  };
}

void UninstallSectionPictures() {
  SectionPictureHooks = {};
}

QImage PrintedSectionPicture(TBaseItem& Item) {
  if (!dynamic_cast<TBaseColumn*>(&Item))
    return {};
  QImage page(PrintWidth, PrintHeight, QImage::Format_RGB32);
  page.setDotsPerMeterX(11811); // 300 pixels per inch
  page.setDotsPerMeterY(11811);
  page.fill(Qt::white);
  QPainter painter(&page);
  // The canvas is the print service's only while the item draws; a failure leaves none behind.
  struct TCanvasScope {
    TCanvasScope(QPainter& P, const QRect& R) {
      PrintCanvas = &P;
      PrintRect = R;
      PrintDrawn = false;
    }
    ~TCanvasScope() { PrintCanvas = nullptr; }
  } scope(painter, page.rect());
  Item.PrintDiag(1);
  painter.end();
  return PrintDrawn ? page : QImage();
}
