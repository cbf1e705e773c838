// The steel cross-section pictures: the small outline control that the column editor places by
// the load position buttons (an I section, a channel, a rectangular or a circular hollow section,
// scaled to the control), and the section drawing of a column's current section at its real
// proportions, painted by one routine on the screen, on a printer or into a picture.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

class QPainter;
class TBaseStlSection;

enum TSteelCrossSectionType { xsIBeam, xsChannel, xsRHS, xsCHS };

// The outline shape that stands for a section; an I section when there is none.
TSteelCrossSectionType CrossSectionShapeOf(const TBaseStlSection* Section);

// Paints the outline of Shape over the whole W x H area from (0, 0): the steel in SectionColor,
// the space about and inside it in Background.
void PaintSteelCrossSection(QPainter& Painter, int W, int H, TSteelCrossSectionType Shape,
                            const QColor& Background, const QColor& SectionColor);

class THXSteelCrossSection : public QWidget {
  Q_OBJECT

public:
  explicit THXSteelCrossSection(QWidget* Parent = nullptr);

  TSteelCrossSectionType Shape() const { return FShape; }
  void SetShape(TSteelCrossSectionType Value);
  QColor Background() const { return FBackground; }
  void SetBackground(const QColor& Value);
  QColor SectionColor() const { return FSectionColor; }
  void SetSectionColor(const QColor& Value);

  QSize sizeHint() const override { return {65, 65}; }

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  TSteelCrossSectionType FShape = xsIBeam;
  QColor FBackground;
  QColor FSectionColor = Qt::black;
};

// The frame inside R that the section drawing fills: the middle three quarters of the height, the
// full width (channels from a fifth in, hollow sections the middle three fifths), narrowed about
// its centre to the section's depth : width proportion.
QRect StanchSectionFrame(const TBaseStlSection& Section, const QRect& R);
// Draws the section inside R at its own proportions: flanges, web and root radii of rolled
// sections, the wall of hollow sections, in black on white.
void DrawStanchSection(QPainter& Painter, const TBaseStlSection& Section, const QRect& R);
// A picture of Width x Height pixels with the section drawn over it.
QImage GetBMP(const TBaseStlSection& Section, int Width, int Height);
// A picture encoded as a JPEG file's bytes; empty when it cannot be encoded.
QByteArray JPEGBytes(const QImage& Picture);
// The same picture as JPEG bytes; empty when it cannot be encoded.
QByteArray GetJPEG(const TBaseStlSection& Section, int Width, int Height);
