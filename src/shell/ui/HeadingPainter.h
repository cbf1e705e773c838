// Draws a page heading with QPainter: the output window above its lines and every printed page.
// The heading's text elements get their placeholders replaced and a font size scaled to the
// heading's width; the page border, when a page height is given, runs down to the page's foot.
#pragma once

#include "shell/AdvHeading.h"
#include "shell/ViewerLayout.h"

#include <QFont>
#include <QRect>
#include <optional>

class QPainter;

class TQtHeadingCanvas : public THeadingCanvas {
public:
  // With the heading given, a text longer than its room in the heading is cut short with an
  // ellipsis.
  TQtHeadingCanvas(QPainter& Painter, const THeadingFields& Fields,
                   const TAdvHeading* Heading = nullptr)
      : fPainter(Painter), fFields(Fields), fHeading(Heading) {}

  void DrawLine(THeadPoint From, THeadPoint To, const THeadPen& Pen) override;
  void DrawRectangle(const THeadRect& R, const THeadPen& Pen, const THeadBrush& Brush,
                     int CornerSize) override;
  void DrawEllipse(const THeadRect& R, const THeadPen& Pen, const THeadBrush& Brush) override;
  void DrawPolygon(const std::vector<THeadPoint>& Points, const THeadPen& Pen,
                   const THeadBrush& Brush) override;
  void DrawImage(const THeadingImage& Image, const THeadRect& R, bool KeyOutCorner) override;
  void DrawText(const THeadItemText& Item, THeadPoint At, int PageWidth) override;
  // The colour of the page the heading is drawn on (a window's colour): a text that would not
  // read on what lies under it is drawn in black or white instead (ReadableTextColour).
  std::optional<TColor> PageColour;

private:
  void Use(const THeadPen& Pen, const THeadBrush& Brush);
  QFont TextFont(const THeadItemText& Item, int PageWidth) const;
  int RoomBeforeNextText(const THeadItemText& Item, THeadPoint At, int PageWidth) const;

  QPainter& fPainter;
  const THeadingFields& fFields;
  const TAdvHeading* fHeading;
};

// The heading's height in pixels when drawn Width pixels wide.
int HeadingHeight(const TAdvHeading& Heading, int Width);

// Draws the heading into Rect's width from its top-left corner. PageBottom above 0 places the page
// border from its own top edge down to that y, as far above it as the border's top is below the
// heading's top; without it the border is not drawn.
// Page, when given, is the colour behind the heading (see TQtHeadingCanvas::PageColour).
void PaintHeading(QPainter& Painter, const TAdvHeading& Heading, const QRect& Rect,
                  const THeadingFields& Fields, int PageBottom = 0,
                  std::optional<TColor> Page = std::nullopt);

// Where the heading's page border stands on a page drawn Rect.width() wide whose foot is at
// PageBottom, and its stroke width in pixels; an empty rectangle when the heading has no border.
QRect PageBorderRect(const TAdvHeading& Heading, const QRect& Rect, int PageBottom,
                     int* Stroke = nullptr);

// The part of PageRect that a printed page's lines and pictures may use: below the heading and
// TopGap pixels more, and inside the page border (its stroke and a margin of 15 heading units
// clear of it). Without a heading, the whole page.
QRect PageBodyRect(const TAdvHeading* Heading, const QRect& PageRect, int TopGap);
