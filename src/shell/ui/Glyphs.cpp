// The button and toolbar images, drawn with QPainter on a 24-unit grid and scaled to each size.
#include "shell/ui/Glyphs.h"

#include "foundation/ui/FormFuncs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <functional>
#include <map>

// Set by InstallDlgGlyphs and put back to nullptr when the instance is destroyed.
TDlgGlyphs* DlgGlyphs = nullptr;

namespace {

using TDraw = std::function<void(QPainter&)>;

// One image of Size pixels: the drawing is made on a 24 x 24 grid.
QPixmap Draw(int Size, const TDraw& Paint) {
  QPixmap pm(Size, Size);
  // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Pen widths scale along with the shapes: a 4-unit stroke is 4 pixels wide at size 24, about 5.3
  // at 32 and 8 at 48.
  p.scale(Size / 24.0, Size / 24.0);
  Paint(p);
  return pm;
}

// The disabled twin: grey and faded.
QPixmap Disabled(const QPixmap& Source) {
  // ARGB32 holds straight, not premultiplied, colours, so the grey value and the reduced alpha can
  // be written independently of each other.
  QImage img = Source.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      const int grey = qGray(c);
      // Alpha drops to two fifths: an opaque pixel of (200, 40, 40) becomes grey 95 with alpha
      // 102. Transparent pixels keep alpha 0, so the outline of the image does not change.
      img.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(c) * 2 / 5));
    }
  return QPixmap::fromImage(img);
}

// Round caps extend a line by half its width beyond both end points, so shapes near the edge must
// leave that much room on the 24-unit grid.
QPen Pen(const QColor& C, double W) {
  QPen pen(C, W);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// ---- button glyphs ------------------------------------------------------------------------------

void Help(QPainter& p, const QColor& C) {
  p.setPen(Qt::NoPen);
  p.setBrush(C);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  // The question mark is painted over the disc, so the disc has to come first. It stays white
  // whatever C is.
  p.setPen(Pen(Qt::white, 2.6));
  p.setBrush(Qt::NoBrush);
  QPainterPath q;
  q.moveTo(8.5, 9.5);
  q.cubicTo(8.5, 5.5, 15.5, 5.5, 15.5, 9.5);
  q.cubicTo(15.5, 12, 12, 12, 12, 14.5);
  p.drawPath(q);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(12, 18), 1.6, 1.6);
}

void Tick(QPainter& p, const QColor& C) {
  p.setPen(Pen(C, 4));
  p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
}

void Cross(QPainter& p, const QColor& C) {
  p.setPen(Pen(C, 4));
  p.drawLine(QPointF(5, 5), QPointF(19, 19));
  p.drawLine(QPointF(19, 5), QPointF(5, 19));
}

// A curved arrow back to the start: the changes are dropped.
void Abandon(QPainter& p, const QColor& C) {
  p.setPen(Pen(C, 3.2));
  // drawPath fills even an open path with the current brush, so the brush must be off for the
  // curve and on again only for the arrow head.
  p.setBrush(Qt::NoBrush);
  QPainterPath a;
  a.moveTo(7, 9);
  a.cubicTo(14, 3, 22, 8, 19, 15);
  a.cubicTo(17, 20, 11, 21, 7, 18);
  p.drawPath(a);
  p.setPen(Qt::NoPen);
  p.setBrush(C);
  p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(11, 6), QPointF(5, 13)}));
}

// A circle with a bar: no.
void No(QPainter& p, const QColor& C) {
  p.setPen(Pen(C, 3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(3.5, 3.5, 17, 17));
  p.drawLine(QPointF(7, 17), QPointF(17, 7));
}

// Normal, hot (lighter) and disabled (grey) colours of a glyph.
std::vector<TDraw> Triple(void (*Shape)(QPainter&, const QColor&), const QColor& C) {
  // The order normal, hot, disabled is what ButtonIcon relies on when it adds 1 and 2 to a glyph's
  // index. The closures capture Shape and the colours by value because they outlive this call.
  const QColor hot = C.lighter(135), grey(160, 160, 160);
  return {[=](QPainter& p) { Shape(p, C); }, [=](QPainter& p) { Shape(p, hot); },
          [=](QPainter& p) { Shape(p, grey); }};
}

// The order must match TDlgGlyphIndex: Help at 0, the four triples starting at 1, 4, 7 and 10, and
// No at 13, which makes 14 drawings, the value of dgCount. A new glyph has to be added in both
// places.
std::vector<TDraw> ButtonDrawings() {
  std::vector<TDraw> d;
  d.push_back([](QPainter& p) { Help(p, QColor(30, 100, 200)); });
  for (const auto& t : {Triple(Tick, QColor(20, 140, 40)), Triple(Abandon, QColor(210, 120, 0)),
                        Triple(Cross, QColor(200, 30, 30)), Triple(Tick, QColor(30, 100, 200))})
    d.insert(d.end(), t.begin(), t.end());
  d.push_back([](QPainter& p) { No(p, QColor(200, 30, 30)); });
  return d;
}

// ---- toolbar images
// ------------------------------------------------------------------------------

const QColor Steel(70, 90, 120), Timber(170, 110, 50), Paper(250, 250, 245), Ink(40, 40, 40),
    Load(200, 40, 40), Accent(30, 110, 200);

// Leaves the ink pen and the paper brush set on the painter, so whatever is drawn next must choose
// its own if it needs others.
void Page(QPainter& p, double X = 5, double Y = 2) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Paper);
  p.drawRect(QRectF(X, Y, 14, 19));
}

// Rows are 3.5 units apart: four lines from Y = 6 lie at 6, 9.5, 13 and 16.5, which fits a sheet
// from Page with its bottom edge at 21.
void Lines(QPainter& p, double X, double Y, int N) {
  p.setPen(Pen(Ink, 1.2));
  for (int i = 0; i < N; ++i)
    p.drawLine(QPointF(X, Y + i * 3.5), QPointF(X + 8, Y + i * 3.5));
}

// A steel I section seen end-on, centred at (Cx, Cy).
void ISection(QPainter& p, double Cx, double Cy, double W, double H, const QColor& C) {
  p.setPen(Qt::NoPen);
  p.setBrush(C);
  p.drawRect(QRectF(Cx - W / 2, Cy - H / 2, W, 3));
  p.drawRect(QRectF(Cx - W / 2, Cy + H / 2 - 3, W, 3));
  // The web runs the full height and overlaps both flanges, so no seam shows between the
  // rectangles after scaling.
  p.drawRect(QRectF(Cx - 1.2, Cy - H / 2, 2.4, H));
}

void Grain(QPainter& p, const QRectF& R) {
  p.setPen(Pen(Timber.darker(150), 1.4));
  p.setBrush(Timber);
  p.drawRect(R);
  p.setPen(Pen(Timber.darker(170), 0.8));
  // Grain lines start 2.5 units in and repeat every 3 while they stay more than 1 unit from the
  // right edge. A rectangle from 7 to 17 gets lines at 9.5, 12.5 and 15.5; one from 9 to 15 gets a
  // single line at 11.5.
  for (double x = R.left() + 2.5; x < R.right() - 1; x += 3)
    p.drawLine(QPointF(x, R.top() + 1.5), QPointF(x + 0.8, R.bottom() - 1.5));
}

// Y is the top of the bar. The two supports reach down to Y + 8, so Y may be at most 16 for the
// drawing to stay on the grid.
void Beam(QPainter& p, double Y) {
  p.setPen(Qt::NoPen);
  p.setBrush(Steel);
  p.drawRect(QRectF(2, Y, 20, 4));
  p.setBrush(Ink);
  p.drawPolygon(QPolygonF({QPointF(4, Y + 4), QPointF(2, Y + 8), QPointF(6, Y + 8)}));
  p.drawPolygon(QPolygonF({QPointF(20, Y + 4), QPointF(18, Y + 8), QPointF(22, Y + 8)}));
}

// Points downwards with its tip at Y1, so Y1 must be the larger value. The shaft stops 2 units
// short, which keeps its round cap inside the head instead of blunting the tip.
void Arrow(QPainter& p, double X, double Y0, double Y1, const QColor& C) {
  p.setPen(Pen(C, 1.6));
  p.drawLine(QPointF(X, Y0), QPointF(X, Y1 - 2));
  p.setPen(Qt::NoPen);
  p.setBrush(C);
  p.drawPolygon(QPolygonF({QPointF(X - 2, Y1 - 3), QPointF(X + 2, Y1 - 3), QPointF(X, Y1)}));
}

// The arms and their round caps reach 4.8 units from the centre (3.5 + 1.3), so a centre between
// 4.8 and 19.2 keeps the sign on the grid.
void Plus(QPainter& p, double X, double Y) {
  p.setPen(Pen(QColor(20, 140, 40), 2.6));
  p.drawLine(QPointF(X - 3.5, Y), QPointF(X + 3.5, Y));
  p.drawLine(QPointF(X, Y - 3.5), QPointF(X, Y + 3.5));
}

// The map is built on the first call and then shared. Its sorted key order is also the order of
// the toolbar image lists, through ToolbarImageNames, so a new entry shifts the indexes of the
// names sorted after it. Images should therefore be looked up by name, not by a fixed number.
const std::map<QString, TDraw>& ToolbarDrawings() {
  static const std::map<QString, TDraw> d = {
      {"FileOpen",
       [](QPainter& p) {
         p.setPen(Pen(QColor(150, 110, 20), 1.2));
         p.setBrush(QColor(240, 200, 90));
         p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(21, 8),
                                  QPointF(21, 20), QPointF(2, 20)}));
         p.setBrush(QColor(250, 220, 120));
         // The front of the folder overlaps the back, so it is painted second.
         p.drawPolygon(
             QPolygonF({QPointF(5, 11), QPointF(23, 11), QPointF(20, 20), QPointF(2, 20)}));
       }},
      {"FileSave",
       [](QPainter& p) {
         p.setPen(Pen(Ink, 1.2));
         p.setBrush(Accent);
         p.drawRect(QRectF(3, 3, 18, 18));
         p.setBrush(Paper);
         p.drawRect(QRectF(6, 3, 12, 7));
         p.setBrush(QColor(200, 200, 200));
         p.drawRect(QRectF(7, 14, 10, 7));
       }},
      {"Summary",
       [](QPainter& p) {
         Page(p);
         Lines(p, 8, 6, 4);
         p.setPen(Pen(Accent, 1.6));
         p.drawLine(QPointF(8, 19), QPointF(16, 19));
       }},
      {"AddBeam",
       [](QPainter& p) {
         Beam(p, 12);
         Plus(p, 6, 5);
       }},
      {"Column",
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(Steel);
         p.drawRect(QRectF(9, 3, 6, 16));
         p.setBrush(Ink);
         p.drawRect(QRectF(6, 19, 12, 2.5));
         Plus(p, 19, 6);
       }},
      {"Post",
       [](QPainter& p) {
         Grain(p, QRectF(9, 3, 6, 18));
         Plus(p, 19, 6);
       }},
      {"Text",
       [](QPainter& p) {
         Page(p, 3, 2);
         Lines(p, 6, 6, 4);
         Plus(p, 19, 17);
       }},
      {"UTP",
       [](QPainter& p) {
         Page(p, 3, 2);
         Lines(p, 6, 6, 3);
         p.setPen(Pen(Accent, 2));
         p.drawLine(QPointF(13, 17), QPointF(21, 17));
         p.drawPolyline(QPolygonF({QPointF(18, 14), QPointF(21, 17), QPointF(18, 20)}));
       }},
      {"ShowLoads",
       [](QPainter& p) {
         Beam(p, 13);
         // The tips end at 12, one unit above the top of the beam at 13.
         for (double x : {6.0, 12.0, 18.0})
           Arrow(p, x, 3, 12, Load);
       }},
      {"ShowSteel", [](QPainter& p) { ISection(p, 12, 12, 14, 18, Steel); }},
      {"ShowTimber", [](QPainter& p) { Grain(p, QRectF(7, 3, 10, 18)); }},
      {"StlCheck",
       [](QPainter& p) {
         ISection(p, 10, 12, 12, 16, Steel);
         p.setPen(Pen(QColor(20, 140, 40), 2.6));
         p.drawPolyline(QPolygonF({QPointF(14, 16), QPointF(17, 20), QPointF(22, 11)}));
       }},
      {"LoadDiagram",
       [](QPainter& p) {
         Beam(p, 14);
         p.setPen(Pen(Load, 1.2));
         p.setBrush(QColor(240, 180, 180));
         p.drawRect(QRectF(3, 5, 18, 4));
         Arrow(p, 12, 9, 14, Load);
       }},
      {"BMSFDiagram",
       [](QPainter& p) {
         p.setPen(Pen(Ink, 1.2));
         p.drawLine(QPointF(2, 8), QPointF(22, 8));
         p.drawLine(QPointF(2, 18), QPointF(22, 18));
         QPainterPath bm;
         bm.moveTo(2, 8);
         // The control point at 22 pulls the curve down to y = 15 at mid-span (a quarter of 8,
         // half of 22, a quarter of 8), which stays clear of the second base line at 18. The fill
         // closes the open path along the first base line.
         bm.quadTo(12, 22, 22, 8);
         p.setPen(Pen(Accent, 1.6));
         p.setBrush(QColor(160, 200, 240, 160));
         p.drawPath(bm);
         p.setPen(Pen(Load, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawPolyline(QPolygonF(
             {QPointF(2, 18), QPointF(2, 14), QPointF(12, 18), QPointF(22, 22), QPointF(22, 18)}));
       }},
      {"Edit",
       [](QPainter& p) {
         p.setPen(Pen(Ink, 1));
         p.setBrush(QColor(240, 190, 60));
         p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(21, 8), QPointF(9, 20), QPointF(4, 15)}));
         p.setBrush(QColor(230, 150, 150));
         p.drawPolygon(
             QPolygonF({QPointF(16, 3), QPointF(21, 8), QPointF(19, 10), QPointF(14, 5)}));
         p.setBrush(Ink);
         p.drawPolygon(QPolygonF({QPointF(4, 15), QPointF(9, 20), QPointF(3, 21)}));
       }},
      {"TileAll",
       [](QPainter& p) {
         p.setPen(Pen(Ink, 1.2));
         p.setBrush(QColor(190, 215, 245));
         for (const QRectF& r :
              {QRectF(3, 3, 8, 8), QRectF(13, 3, 8, 8), QRectF(3, 13, 8, 8), QRectF(13, 13, 8, 8)})
           p.drawRect(r);
       }},
      {"Print",
       [](QPainter& p) {
         p.setPen(Pen(Ink, 1.2));
         p.setBrush(Paper);
         p.drawRect(QRectF(7, 2, 10, 8));
         p.setBrush(QColor(150, 150, 160));
         p.drawRoundedRect(QRectF(3, 9, 18, 9), 2, 2);
         p.setBrush(Paper);
         p.drawRect(QRectF(7, 15, 10, 7));
       }},
      {"PrintProject",
       [](QPainter& p) {
         // The sheets are painted from back to front, each 3 units further left and 2 lower, so
         // the last one lies on top and carries the text lines.
         Page(p, 8, 1);
         Page(p, 5, 3);
         Page(p, 2, 5);
         Lines(p, 5, 9, 3);
       }},
      {"Calculator",
       [](QPainter& p) {
         p.setPen(Pen(Ink, 1.2));
         p.setBrush(QColor(90, 90, 100));
         p.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
         p.setBrush(QColor(190, 230, 190));
         p.drawRect(QRectF(7, 4, 10, 4));
         p.setPen(Qt::NoPen);
         p.setBrush(Paper);
         for (int r = 0; r < 3; ++r)
           for (int c = 0; c < 3; ++c)
             p.drawRect(QRectF(7 + c * 3.6, 10 + r * 3.8, 2.6, 2.6));
       }},
      {"Theme",
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         // Alpha 200 lets the colours mix where the circles overlap.
         p.setBrush(QColor(230, 40, 40, 200));
         p.drawEllipse(QRectF(2, 3, 12, 12));
         p.setBrush(QColor(40, 180, 60, 200));
         p.drawEllipse(QRectF(10, 3, 12, 12));
         p.setBrush(QColor(40, 90, 230, 200));
         p.drawEllipse(QRectF(6, 10, 12, 12));
       }},
  };
  return d;
}

} // namespace

const std::vector<QString>& TDlgGlyphs::ToolbarImageNames() {
  static const std::vector<QString> names = [] {
    std::vector<QString> n;
    for (const auto& [name, draw] : ToolbarDrawings())
      n.push_back(name);
    return n;
  }();
  return names;
}

// Draws every image at once, so a QApplication must already exist, as pixmaps need one. Button
// images take their index from the order of ButtonDrawings.
TDlgGlyphs::TDlgGlyphs(QObject* Parent) : QObject(Parent) {
  setObjectName("DlgGlyphs");
  for (const TDraw& d : ButtonDrawings()) {
    DlgGlyphs24.push_back(Draw(24, d));
    DlgGlyphs32.push_back(Draw(32, d));
    DlgGlyphs48.push_back(Draw(48, d));
  }
  // Each name adds exactly one image to each of the four lists, so one index fits them all.
  // ToolbarIcon depends on this.
  for (const QString& name : ToolbarImageNames()) {
    const TDraw& d = ToolbarDrawings().at(name);
    ToolbarImages24.push_back(Draw(24, d));
    ToolbarImages24disabled.push_back(Disabled(ToolbarImages24.back()));
    ToolbarImages32.push_back(Draw(32, d));
    ToolbarImages32disabled.push_back(Disabled(ToolbarImages32.back()));
  }
}

QIcon TDlgGlyphs::ToolbarIcon(const QString& ActionName) const {
  // "actFileOpen" becomes "FileOpen"; a name without the prefix is looked up as it stands. The
  // comparison is case-sensitive.
  const QString name = ActionName.startsWith("act") ? ActionName.mid(3) : ActionName;
  const std::vector<QString>& names = ToolbarImageNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end())
    return QIcon();
  const auto i = static_cast<std::size_t>(it - names.begin());
  QIcon icon;
  icon.addPixmap(ToolbarImages24[i], QIcon::Normal);
  icon.addPixmap(ToolbarImages32[i], QIcon::Normal);
  icon.addPixmap(ToolbarImages24disabled[i], QIcon::Disabled);
  icon.addPixmap(ToolbarImages32disabled[i], QIcon::Disabled);
  return icon;
}

// GlyphIndex must be one of the enum's values below dgCount; the lists are indexed without a range
// check. For dgCancel (7) the icon takes image 7 as normal, 8 as active and 9 as disabled. Help
// and No have one image only, and Qt derives their other states from it.
QIcon TDlgGlyphs::ButtonIcon(int GlyphIndex) const {
  QIcon icon;
  const auto at = [](const TImageList& l, int i) { return l[static_cast<std::size_t>(i)]; };
  const bool triple = GlyphIndex >= dgOK && GlyphIndex < dgNo;
  for (const TImageList* l : {&DlgGlyphs24, &DlgGlyphs32, &DlgGlyphs48}) {
    icon.addPixmap(at(*l, GlyphIndex), QIcon::Normal);
    if (triple) {
      icon.addPixmap(at(*l, GlyphIndex + 1), QIcon::Active);
      icon.addPixmap(at(*l, GlyphIndex + 2), QIcon::Disabled);
    }
  }
  return icon;
}

// Installed on the application, this sees the events of all its objects, so the event type is
// tested first. A dialog is dressed again each time it shows, which picks up buttons added or
// resized since. The event itself is not consumed and goes on to the dialog.
bool TDlgGlyphs::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Show && Watched->isWidgetType())
    if (auto* dialog = qobject_cast<QDialog*>(Watched))
      DressDialogButtons(dialog);
  return QObject::eventFilter(Watched, Event);
}

// The application object must exist, since it owns the instance and carries the event filter.
// Clearing the pointer on destruction keeps it from dangling after the application has gone.
TDlgGlyphs* InstallDlgGlyphs() {
  if (!DlgGlyphs) {
    DlgGlyphs = new TDlgGlyphs(qApp);
    qApp->installEventFilter(DlgGlyphs);
    QObject::connect(DlgGlyphs, &QObject::destroyed, [] { DlgGlyphs = nullptr; });
  }
  return DlgGlyphs;
}

// Installs the glyphs if that has not happened yet. The returned reference lives as long as the
// instance.
const TImageList& GlyphsForHeight(int ButtonHeight) {
  TDlgGlyphs* g = InstallDlgGlyphs();
  switch (GlyphSizeForHeight(ButtonHeight)) {
  case 48:
    return g->DlgGlyphs48;
  case 24:
    return g->DlgGlyphs24;
  default:
    return g->DlgGlyphs32;
  }
}

void DressDialogButtons(QWidget* Dialog) {
  static const std::pair<const char*, int> named[] = {
      {"btHelp", dgHelp},     {"btOK", dgOK},       {"btAbandon", dgAbandon},
      {"btCancel", dgCancel}, {"btApply", dgApply}, {"btNo", dgNo}};
  TDlgGlyphs* g = InstallDlgGlyphs();
  for (const auto& [name, index] : named)
    for (auto* button : Dialog->findChildren<QAbstractButton*>(name)) {
      // The search covers all descendants and matches by name alone; tool buttons and other kinds
      // that share a name are left without a glyph.
      if (!qobject_cast<QPushButton*>(button))
        continue;
      // The list follows the button's height; the picture is kept within the text's height so
      // that no button grows out of its dialog's layout.
      const int listSize = GlyphSizeForHeight(button->height());
      // With a text height of 16, a button from the 48-pixel range gets an 18-pixel picture. The
      // icon holds all three sizes, so Qt can scale down from one of them.
      const int side = std::min(listSize, button->fontMetrics().height() + 2);
      button->setIcon(g->ButtonIcon(index));
      button->setIconSize(QSize(side, side));
    }
}
