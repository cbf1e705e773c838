// Page heading drawing with QPainter.
#include "shell/ui/HeadingPainter.h"

#include "foundation/ui/DialogFonts.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A THeadRect's Right and Bottom lie just outside the area, while QRect's corner points belong to
// it, hence the minus one: Left 10 and Right 110 give a QRect 100 pixels wide.
QRect ToQRect(const THeadRect& R) {
  return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
}

// Heading font sizes are points on a page whose width (1000 heading units) is an A4 sheet's
// 595 points; on a narrower or wider heading the text scales with it.
constexpr double kPageWidthPoints = 595.0;

// A heading coordinate (thousandths of the width) in pixels.
int Scaled(int c, int Width) {
  // The product is formed in double, so it cannot overflow an int and is rounded only once: 15
  // units on a width of 595 are 8.925, giving 9 pixels.
  return static_cast<int>(std::lround(static_cast<double>(c) * Width / 1000.0));
}

// The page border of a page Rect.width() wide whose foot is at PageBottom: from its own top edge
// down to as far above the foot as its top is below the heading's top.
QRect BorderRectOf(const THeadData& d, const QRect& Rect, int PageBottom, int& Stroke) {
  // Vertical positions also scale with the width, never with the page's height. With a width of
  // 800 and y1 of 20 the border starts 16 pixels below the top and ends 16 above PageBottom. The
  // item's own lower edge plays no part.
  const int w = Rect.width();
  // Rounding up keeps a thin border visible: 1 unit on a width of 595 is 0.595 and becomes 1
  // pixel. A thickness of 0 stays 0.
  Stroke = static_cast<int>(std::ceil(static_cast<double>(w) * d.BorderThk / 1000.0));
  return QRect(QPoint(Rect.left() + Scaled(d.x1, w), Rect.top() + Scaled(d.y1, w)),
               QPoint(Rect.left() + Scaled(d.x2, w) - 1, PageBottom - Scaled(d.y1, w) - 1));
}

} // namespace

// The painter keeps its pen and brush between calls, so both are set for every shape, the
// invisible ones too; otherwise a shape would inherit the fill or outline of the one before. The
// width is at least 1 because Qt treats 0 as a hairline that ignores scaling.
void TQtHeadingCanvas::Use(const THeadPen& Pen, const THeadBrush& Brush) {
  if (Pen.Visible) {
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(std::max(1, Pen.Width));
    pen.setJoinStyle(Qt::MiterJoin);
    fPainter.setPen(pen);
  } else {
    fPainter.setPen(Qt::NoPen);
  }
  if (Brush.Visible) {
    fPainter.setBrush(ToQColor(Brush.Color));
  } else {
    fPainter.setBrush(Qt::NoBrush);
  }
}

void TQtHeadingCanvas::DrawLine(THeadPoint From, THeadPoint To, const THeadPen& Pen) {
  Use(Pen, THeadBrush{false, clWhite});
  fPainter.drawLine(From.X, From.Y, To.X, To.Y);
}

void TQtHeadingCanvas::DrawRectangle(const THeadRect& R, const THeadPen& Pen,
                                     const THeadBrush& Brush, int CornerSize) {
  Use(Pen, Brush);
  // CornerSize is the diameter of the corner's curve and Qt wants radii: 10 gives a radius of 5.
  if (CornerSize != 0) {
    fPainter.drawRoundedRect(ToQRect(R), CornerSize / 2.0, CornerSize / 2.0);
  } else {
    fPainter.drawRect(ToQRect(R));
  }
}

void TQtHeadingCanvas::DrawEllipse(const THeadRect& R, const THeadPen& Pen,
                                   const THeadBrush& Brush) {
  Use(Pen, Brush);
  fPainter.drawEllipse(ToQRect(R));
}

void TQtHeadingCanvas::DrawPolygon(const std::vector<THeadPoint>& Points, const THeadPen& Pen,
                                   const THeadBrush& Brush) {
  QPolygon poly;
  for (const THeadPoint& p : Points) {
    poly << QPoint(p.X, p.Y);
  }
  Use(Pen, Brush);
  fPainter.drawPolygon(poly);
}

void TQtHeadingCanvas::DrawImage(const THeadingImage& Image, const THeadRect& R,
                                 bool KeyOutCorner) {
  QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(Image.Bytes.data()),
                                    static_cast<int>(Image.Bytes.size()));
  // Bytes that Qt cannot decode leave the picture out; the rest of the heading is still drawn.
  if (picture.isNull()) {
    return;
  }
  if (KeyOutCorner) {
    // The conversion comes first because the pixels need an alpha channel to become transparent,
    // and setPixel on a palette image would expect an index instead of a colour.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // The bottom-left pixel names the colour to remove. It is copied before the loop, which clears
    // that pixel as well. Only exact matches go, but anywhere in the picture, not just around its
    // edge.
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, y) == key) {
          picture.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
      }
    }
  }
  // The picture is stretched to fill R; its proportions are not kept.
  fPainter.drawImage(ToQRect(R), picture);
}

QFont TQtHeadingCanvas::TextFont(const THeadItemText& Item, int PageWidth) const {
  QFont font = ToQFont(Item.Data.Font);
  // The limits of 4 and 120 apply to the nominal size, before scaling. Size 10 is 10 pixels at a
  // width of 595 and 20 at 1190; on a narrow heading the result may fall below 4.
  const double points = std::clamp(Item.Data.Font.Size, 4, 120) * PageWidth / kPageWidthPoints;
  // A size in pixels keeps the text in proportion to the heading whatever the device's resolution;
  // Qt refuses a pixel size of 0, hence the minimum.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
  return font;
}

// Needs fHeading, which DrawText checks before calling. Answers the largest int when no text
// follows, and may answer zero or less when the next text starts too close, so the caller raises
// it to 1.
int TQtHeadingCanvas::RoomBeforeNextText(const THeadItemText& Item, THeadPoint At,
                                         int PageWidth) const {
  // A left-aligned text stops short of the texts that follow it on its line, as drawn at their
  // own size (a long project file name before "Printed ...").
  constexpr int sameLine = 5;
  constexpr int margin = 5;
  int room = std::numeric_limits<int>::max();
  for (const auto& item : fHeading->Items) {
    const auto* other = dynamic_cast<const THeadItemText*>(item.get());
    if (other == nullptr || other == &Item || other->Data.x1 <= Item.Data.x1 ||
        std::abs(other->Data.y1 - Item.Data.y1) > sameLine)
      continue;
    const QString text = QString::fromStdString(ExpandHeadingText(other->Data.Caption, fFields));
    const int w =
        QFontMetrics(TextFont(*other, PageWidth), fPainter.device()).horizontalAdvance(text);
    // The other text's anchor is reckoned from where this one is drawn, so the heading's left edge
    // need not be known. At a width of 1000, with At.X and x1 both 50, a right-aligned text 200
    // pixels wide at 950 starts at 750 and leaves 750 - 50 - 5 = 695 pixels.
    const double anchor =
        At.X + static_cast<double>(other->Data.x1 - Item.Data.x1) * PageWidth / 1000.0;
    const double start = other->Data.HAlign == haRight    ? anchor - w
                         : other->Data.HAlign == haCentre ? anchor - w / 2.0
                                                          : anchor;
    room = std::min(room, static_cast<int>(start - At.X - margin * PageWidth / 1000.0));
  }
  return room;
}

void TQtHeadingCanvas::DrawText(const THeadItemText& Item, THeadPoint At, int PageWidth) {
  const THeadData& d = Item.Data;
  QString text = QString::fromStdString(ExpandHeadingText(d.Caption, fFields));
  QFont font = TextFont(Item, PageWidth);
  // A text longer than its room is drawn smaller, down to seven tenths of its size, and cut short
  // only when it still does not fit.
  if (fHeading != nullptr) {
    int room = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(HeadingTextRoom(*fHeading, Item)) *
                                        PageWidth / 1000.0)));
    if (d.HAlign == haLeft)
      room = std::min(room, std::max(1, RoomBeforeNextText(Item, At, PageWidth)));
    const int full = QFontMetrics(font, fPainter.device()).horizontalAdvance(text);
    if (full > room) {
      const int size = font.pixelSize();
      // With size 20 and a text 300 wide, a room of 240 gives size 16. A room of 150 would need
      // 10, but the floor of 14 holds and the text is then elided.
      font.setPixelSize(std::max({1, size * 7 / 10, size * room / full}));
      text = QFontMetrics(font, fPainter.device()).elidedText(text, Qt::ElideRight, room);
    }
  }
  fPainter.setFont(font);
  TColor colour = d.Font.Color;
  if (PageColour && fHeading != nullptr)
    colour = ReadableTextColour(colour, HeadingColourUnder(*fHeading, Item, *PageColour));
  fPainter.setPen(ToQColor(colour));
  // Measured only now, since the font and the text may both have changed above; alignment must use
  // what is really drawn.
  const QFontMetrics fm(font, fPainter.device());
  int x = At.X;
  const int w = fm.horizontalAdvance(text);
  if (d.HAlign == haRight) {
    x -= w;
  } else if (d.HAlign == haCentre) {
    x -= w / 2;
  }
  // QPainter places text by its baseline. With ascent 16 and descent 4, top alignment moves it
  // down 16 and middle alignment 6, which centres the 20-pixel line on At.Y. Any other alignment
  // takes At.Y as the baseline.
  int y = At.Y;
  if (d.VAlign == vaTop) {
    y += fm.ascent();
  } else if (d.VAlign == vaMiddle) {
    y += (fm.ascent() - fm.descent()) / 2;
  }
  fPainter.drawText(x, y, text);
}

int HeadingHeight(const TAdvHeading& Heading, int Width) {
  return static_cast<int>(std::lround(static_cast<double>(Heading.Height1000) * Width / 1000.0));
}

QRect PageBorderRect(const TAdvHeading& Heading, const QRect& Rect, int PageBottom, int* Stroke) {
  // The first border item decides; further ones are not considered here, although PaintHeading
  // draws each of them.
  for (const auto& item : Heading.Items) {
    if (item->fItemType == hiBorder) {
      int stroke = 0;
      const QRect r = BorderRectOf(item->Data, Rect, PageBottom, stroke);
      if (Stroke != nullptr) {
        *Stroke = stroke;
      }
      return r;
    }
  }
  if (Stroke != nullptr) {
    *Stroke = 0;
  }
  return {};
}

QRect PageBodyRect(const TAdvHeading* Heading, const QRect& PageRect, int TopGap) {
  if (Heading == nullptr) {
    return PageRect;
  }
  const int width = PageRect.width();
  QRect body(PageRect.left(), PageRect.top() + HeadingHeight(*Heading, width) + TopGap, width, 0);
  // setBottom moves only the lower edge, so the height of 0 given above is merely a placeholder. A
  // heading taller than the page leaves an empty rectangle.
  body.setBottom(PageRect.bottom());
  int stroke = 0;
  const QRect border = PageBorderRect(*Heading, PageRect, PageRect.bottom(), &stroke);
  if (!border.isEmpty()) {
    // The pen straddles the border's edge: half of it lies inside.
    const int clear = (stroke + 1) / 2 + Scaled(15, width);
    // The border can only shrink the body, never widen it past the page or up into the heading. On
    // a width of 1000 a stroke of 3 gives a clearance of 2 + 15 = 17, so a border at 20 moves the
    // left edge to 37.
    body.setLeft(std::max(body.left(), border.left() + clear));
    body.setRight(std::min(body.right(), border.right() - clear));
    body.setTop(std::max(body.top(), border.top() + clear));
    body.setBottom(std::min(body.bottom(), border.bottom() - clear));
  }
  return body;
}

void PaintHeading(QPainter& Painter, const TAdvHeading& Heading, const QRect& Rect,
                  const THeadingFields& Fields, int PageBottom, std::optional<TColor> Page) {
  // Pairs with the restore at the end, so the caller's pen, brush, font and render hints survive.
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing, true);
  Painter.setRenderHint(QPainter::TextAntialiasing, true);
  TQtHeadingCanvas canvas(Painter, Fields, &Heading);
  canvas.PageColour = Page;
  THeadRenderTarget target;
  target.Page = &canvas;
  // Only Rect's position and width count; the height comes from the heading itself.
  target.Rect = THeadRect{Rect.left(), Rect.top(), Rect.left() + Rect.width(),
                          Rect.top() + HeadingHeight(Heading, Rect.width())};
  // Items are drawn in their stored order, so a later one covers those before it.
  for (const auto& item : Heading.Items) {
    if (item->fItemType != hiBorder) {
      item->Render(target);
      continue;
    }
    if (PageBottom <= 0) {
      continue; // a border frames a page, not a window
    }
    const THeadData& d = item->Data;
    int stroke = 0;
    const QRect r = BorderRectOf(d, Rect, PageBottom, stroke);
    // Left plus width gives the outer edge that THeadRect expects; r.right() would lose a pixel,
    // as ToQRect subtracts one again.
    canvas.DrawRectangle(THeadRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                         THeadPen{true, d.BorderColor, stroke}, THeadBrush{false, clWhite},
                         d.BorderRad != 0 ? Scaled(d.BorderRad, Rect.width()) : 0);
  }
  Painter.restore();
}
