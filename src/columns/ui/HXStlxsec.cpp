// The steel cross-section pictures: see HXStlxsec.h.
#include "columns/ui/HXStlxsec.h"

#include "design/BaseSteelSec.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// The outline control paints whole pixels: a filled shape covers [x1, x2) x [y1, y2), as the
// shapes of its layout are given.
void FillRect(QPainter& P, int x1, int y1, int x2, int y2, const QColor& C) {
  P.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), C);
}

void FillRoundRect(QPainter& P, int x1, int y1, int x2, int y2, int EllipseW, int EllipseH,
                   const QColor& C) {
  P.setPen(Qt::NoPen);
  P.setBrush(C);
  P.drawRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), EllipseW / 2.0, EllipseH / 2.0);
}

} // namespace

TSteelCrossSectionType CrossSectionShapeOf(const TBaseStlSection* Section) {
  if (!Section)
    return xsIBeam;
  if (Section->IsChannel())
    return xsChannel;
  if (Section->IsCHS())
    return xsCHS;
  if (Section->IsHollow())
    return xsRHS;
  return xsIBeam;
}

void PaintSteelCrossSection(QPainter& Painter, int W, int H, TSteelCrossSectionType Shape,
                            const QColor& Background, const QColor& SectionColor) {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, false);
  // Flange depth and web half-width grow with the square root of the size, so that a small
  // control still shows both.
  const int t = static_cast<int>(std::sqrt(static_cast<double>(H)) / 2);
  const int s = 2 * t / 3;
  switch (Shape) {
  case xsIBeam:
    FillRect(Painter, 0, 0, W, H, SectionColor);
    FillRoundRect(Painter, -4 * s, t, W / 2 - s / 2, H - t, 4 * s, 4 * s, Background);
    FillRoundRect(Painter, W / 2 + s / 2, t, W + 4 * s, H - t, 4 * s, 4 * s, Background);
    break;
  case xsChannel:
    FillRect(Painter, 0, 0, W, H, Background);
    FillRect(Painter, W / 5, 0, 4 * W / 5, H, SectionColor);
    FillRoundRect(Painter, W / 5 + s, t, W + 8 * s, H - t, 4 * s, 4 * s, Background);
    FillRect(Painter, 4 * W / 5, 0, W, H, Background);
    break;
  case xsRHS: {
    Painter.setPen(QPen(SectionColor, t));
    Painter.setBrush(Background);
    Painter.drawRoundedRect(QRectF(t, t, W - 2 * t, H - 2 * t), 5.0 * t / 8, t / 2.0);
    break;
  }
  case xsCHS: {
    const int p = static_cast<int>(std::sqrt(static_cast<double>(W)) * 2 / 3);
    const int y0 = H / 2 - W / 2 + p;
    Painter.setPen(QPen(SectionColor, p));
    Painter.setBrush(Background);
    Painter.drawEllipse(QRectF(p, y0, W - 2 * p, W - 2 * p));
    break;
  }
  }
  Painter.restore();
}

THXSteelCrossSection::THXSteelCrossSection(QWidget* Parent)
    : QWidget(Parent), FBackground(palette().color(QPalette::Button)) {
  setFixedSize(65, 65);
}

void THXSteelCrossSection::SetShape(TSteelCrossSectionType Value) {
  if (Value == FShape)
    return;
  FShape = Value;
  update();
}

void THXSteelCrossSection::SetBackground(const QColor& Value) {
  if (Value == FBackground)
    return;
  FBackground = Value;
  update();
}

void THXSteelCrossSection::SetSectionColor(const QColor& Value) {
  if (Value == FSectionColor)
    return;
  FSectionColor = Value;
  update();
}

void THXSteelCrossSection::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintSteelCrossSection(painter, width(), height(), FShape, FBackground, FSectionColor);
}

QRect StanchSectionFrame(const TBaseStlSection& Section, const QRect& R) {
  const int W = R.width();
  const int H = R.height();
  int left = R.left();
  int right = R.left() + W;
  if (Section.IsHollow()) {
    left = R.left() + W / 5;
    right = R.left() + 4 * W / 5;
  } else if (Section.IsChannel()) {
    left = R.left() + W / 5;
  }
  const int top = R.top() + H / 8;
  const int bottom = R.top() + 7 * H / 8;
  int w = right - left;
  int h = bottom - top;
  if (Section.Depth > 0 && Section.Width > 0) {
    const double depthPerWidth = Section.Depth / Section.Width;
    if (h > w * depthPerWidth)
      h = static_cast<int>(std::lround(w * depthPerWidth));
    else
      w = static_cast<int>(std::lround(h / depthPerWidth));
  }
  const int cx = (left + right) / 2;
  const int cy = (top + bottom) / 2;
  return {cx - w / 2, cy - h / 2, w, h};
}

void DrawStanchSection(QPainter& Painter, const TBaseStlSection& Section, const QRect& R) {
  const QRect f = StanchSectionFrame(Section, R);
  if (f.width() <= 0 || f.height() <= 0 || Section.Depth <= 0)
    return;
  // Thicknesses at the drawing's scale, never thinner than a pixel so that they show.
  const double scale = f.height() / static_cast<double>(Section.Depth);
  const auto px = [scale](float mm) { return std::max(1.0, std::isfinite(mm) ? mm * scale : 1.0); };
  const QColor steel(Qt::black);
  const QColor space(Qt::white);
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, true);
  Painter.setPen(Qt::NoPen);
  const QRectF frame(f);
  if (Section.IsCHS()) {
    const double wall = px(Section.WebT);
    Painter.setBrush(steel);
    Painter.drawEllipse(frame);
    Painter.setBrush(space);
    Painter.drawEllipse(frame.adjusted(wall, wall, -wall, -wall));
  } else if (Section.IsHollow()) {
    const double wall = px(Section.WebT);
    Painter.setBrush(steel);
    Painter.drawRoundedRect(frame, 2 * wall, 2 * wall);
    Painter.setBrush(space);
    Painter.drawRoundedRect(frame.adjusted(wall, wall, -wall, -wall), wall, wall);
  } else {
    const double tf = px(Section.FlangeT);
    const double tw = px(Section.WebT);
    Painter.setBrush(steel);
    Painter.drawRect(QRectF(frame.left(), frame.top(), frame.width(), tf));
    Painter.drawRect(QRectF(frame.left(), frame.bottom() - tf, frame.width(), tf));
    const double webLeft =
        Section.IsChannel() ? frame.left() : frame.center().x() - tw / 2; // a channel's back
    Painter.drawRect(QRectF(webLeft, frame.top(), tw, frame.height()));
    // The root radii fill the corners between the web and the flanges: on both sides of an I
    // section's web, on the open side of a channel's back. They never run past the flange tips
    // or meet across the depth.
    const double outstand = Section.IsChannel() ? frame.width() - tw : (frame.width() - tw) / 2;
    const double r = std::min({std::isfinite(Section.RootRad) ? Section.RootRad * scale : 0.0,
                               outstand, (frame.height() - 2 * tf) / 2});
    if (r > 0) {
      const double webRight = webLeft + tw;
      const double inTop = frame.top() + tf;
      const double inBottom = frame.bottom() - tf;
      // A corner square of side r at the web face, less the circle that rounds it off. The square
      // reaches a pixel into the web and the flange, so that no seam shows along their faces.
      const auto fillet = [&](double x, double y, double sx, double sy) {
        QPainterPath corner;
        corner.addRect(
            QRectF(std::min(x - sx, x + sx * r), std::min(y - sy, y + sy * r), r + 1, r + 1));
        QPainterPath round;
        round.addEllipse(QPointF(x + sx * r, y + sy * r), r, r);
        Painter.fillPath(corner.subtracted(round), steel);
      };
      fillet(webRight, inTop, 1, 1);
      fillet(webRight, inBottom, 1, -1);
      if (!Section.IsChannel()) {
        fillet(webLeft, inTop, -1, 1);
        fillet(webLeft, inBottom, -1, -1);
      }
    }
  }
  Painter.restore();
}

QImage GetBMP(const TBaseStlSection& Section, int Width, int Height) {
  QImage image(std::max(Width, 1), std::max(Height, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawStanchSection(painter, Section, QRect(0, 0, Width, Height));
  return image;
}

QByteArray JPEGBytes(const QImage& Picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Line drawings: a high quality keeps the edges of thin walls free of smudges.
  if (Picture.isNull() || !Picture.save(&buffer, "JPG", 95))
    return QByteArray();
  return bytes;
}

QByteArray GetJPEG(const TBaseStlSection& Section, int Width, int Height) {
  return JPEGBytes(GetBMP(Section, Width, Height));
}
