// The formatted-text view control.
#include "shell/ui/HXViewPane.h"

#include "foundation/StrUtils.h"
#include "shell/ui/QtMarkupCanvas.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace {

// The platform's sky blue.
const QColor kSkyBlue(166, 202, 240);

} // namespace

// Derives the starting style fonts from the widget's own font; the pane's setters can replace
// fonts 1 to 4 later.
TViewPaintBox::TViewPaintBox(THXViewPane* Pane) : QWidget(Pane), fPane(Pane) {
  setObjectName("PaintBox");
  resize(300, 400);
  const QFont base = font();
  VPFont.fill(base);
  VPColour.fill(Qt::black);
  VPFont[1].setItalic(true);
  VPFont[2].setBold(true);
  for (int i : {3, 4}) {
    VPFont[i].setBold(true);
    VPFont[i].setPointSize(base.pointSize() + 1);
  }
  // The floor of 1 keeps the size valid for a tiny base font, or for one set in pixels, whose
  // pointSize is -1. A 9 point base gives 7.
  VPFont[5].setPointSize(std::max(1, base.pointSize() - 2));
  VPColour[5] = QColor(192, 192, 192);
}

// Measures the lines without a painter, then sizes the box to the result. It runs from paintEvent
// when the layout is stale and directly from resizeEvent.
void TViewPaintBox::Layout() {
  // Font 0 and the background are taken from the pane on each layout, so anything stored in these
  // two places lasts only until the next one.
  VPFont[0] = fPane->font();
  DefColor = fPane->palette().color(QPalette::Window);
  TMarkupFonts fonts{VPFont, VPColour};
  TQtMarkupCanvas canvas(this, nullptr, fonts);
  const QFontMetrics fm = canvas.Metrics();
  fMetrics = PaneMetrics(fm.lineSpacing(), fm.horizontalAdvance(QLatin1Char('0')),
                         fm.averageCharWidth(), fLineSpacePC, fBlankLinePC);
  const int clientWidth = fPane->viewport()->width();
  fLayout = LayoutPaneLines(fTextLines, canvas, fMetrics, clientWidth, Tabs);
  // The box is never smaller than the minimum that resizeEvent sets, so short text still fills the
  // pane with its background. For example, a LongestLine of 60 at a CharWidPix of 7 gives 420, and
  // a fMinWid of 500 raises it to 500.
  BlockHt = std::max(fLayout.Bottom, fMinHt);
  BlockWid = std::max(static_cast<int>(fLayout.LongestLine * fMetrics.CharWidPix), fMinWid);
  if (size() != QSize(BlockWid, BlockHt)) {
    resize(BlockWid, BlockHt);
  }
  // Cleared last, because the resize above can move the scroll bars, and scrollContentsBy sets the
  // flag again.
  RefreshNeeded = false;
}

// The layout is put off until here, so a host that adds a hundred lines in a row pays for one
// layout, not a hundred.
void TViewPaintBox::paintEvent(QPaintEvent*) {
  if (RefreshNeeded) {
    Layout();
  }
  QPainter painter(this);
  painter.fillRect(rect(), DefColor);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // The same fonts as in Layout, so that the text fits the positions measured there.
  TMarkupFonts fonts{VPFont, VPColour};
  TQtMarkupCanvas canvas(this, &painter, fonts);
  TMarkupPlace place;
  place.Flavour = TMarkupFlavour::Pane;
  place.Origin = fLMargin;
  place.AreaLeft = 0;
  place.ClientWidth = fPane->viewport()->width();
  place.LeftMargin = fLMargin;
  place.RightMargin = fRMargin;
  place.CharWidth = fMetrics.CharWidPix;
  place.LongestLine = fLayout.LongestLine;
  place.LineSpacing = fMetrics.LineSpacePix;
  place.BlankLine = fMetrics.BlankLinePix;
  // The range takes in all lines, whichever part of the box is exposed; Qt clips the rest.
  PaintMarkupLines(canvas, fTextLines, fLayout, place, Tabs,
                   TLineRange{0, static_cast<int>(fTextLines.size())}, 0);
}

THXViewPane::THXViewPane(QWidget* Parent) : QScrollArea(Parent) {
  setObjectName("HXViewPane");
  setWindowTitle("Please wait ..");
  setFocusPolicy(Qt::StrongFocus);
  // The box keeps the size Layout gives it; a resizable widget would be fitted to the viewport
  // instead.
  setWidgetResizable(false);
  QPalette p = palette();
  p.setColor(QPalette::Window, kSkyBlue);
  setPalette(p);
  viewport()->setAutoFillBackground(true);
  viewport()->setPalette(p);
  fPaintBox = new TViewPaintBox(this);
  // The scroll area takes ownership of the box here.
  setWidget(fPaintBox);
}

void THXViewPane::Refresh() {
  fPaintBox->RefreshNeeded = true;
  fPaintBox->update();
}

void THXViewPane::AddLine(const std::string& Line) {
  fPaintBox->fTextLines.push_back(Line);
  Refresh();
}

void THXViewPane::Clear() {
  fPaintBox->fTextLines.clear();
  Refresh();
}

void THXViewPane::SetLines(const TStrings* List) {
  fPaintBox->fTextLines = List != nullptr ? *List : TStrings{" "};
  Refresh();
}

std::string THXViewPane::TextAsString() const {
  std::string text;
  for (const std::string& line : fPaintBox->fTextLines) {
    text += StripPaneCodes(line) + "\r\n";
  }
  return text;
}

void THXViewPane::SetLMargin(int Value) {
  if (Value != fPaintBox->fLMargin) {
    fPaintBox->fLMargin = Value;
    Refresh();
  }
}

void THXViewPane::SetBackground(const QColor& Value) {
  if (Value == palette().color(QPalette::Window)) {
    return;
  }
  QPalette p = palette();
  p.setColor(QPalette::Window, Value);
  setPalette(p);
  viewport()->setPalette(p);
  // Set at once so that Background() answers the new colour before the next layout.
  fPaintBox->DefColor = Value;
  Refresh();
}

// Index must be 0 to 5, as it is not checked. With Refresh_ false the new font is stored but the
// layout is not marked stale.
void THXViewPane::SetFont(int Index, const QFont& Font, const QColor& Colour, bool Refresh_) {
  if (fPaintBox->VPFont[Index] == Font && fPaintBox->VPColour[Index] == Colour) {
    return;
  }
  fPaintBox->VPFont[Index] = Font;
  fPaintBox->VPColour[Index] = Colour;
  if (Refresh_) {
    Refresh();
  }
}

void THXViewPane::SetNoteFont(const QFont& Font, const QColor& Colour) {
  SetFont(1, Font, Colour, true);
}
void THXViewPane::SetEmpFont(const QFont& Font, const QColor& Colour) {
  SetFont(2, Font, Colour, true);
}
void THXViewPane::SetSecFont(const QFont& Font, const QColor& Colour) {
  SetFont(3, Font, Colour, true);
}
void THXViewPane::SetHeadFont(const QFont& Font, const QColor& Colour) {
  SetFont(4, Font, Colour, true);
}

// The step is the line spacing of the last layout, and the scroll bar itself stops at its ends.
bool THXViewPane::FormMouseWheelUp(Qt::KeyboardModifiers Modifiers) {
  if (Modifiers == Qt::NoModifier) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() - fPaintBox->fMetrics.LineSpacePix);
  }
  return true;
}

bool THXViewPane::FormMouseWheelDown(Qt::KeyboardModifiers Modifiers) {
  if (Modifiers == Qt::NoModifier) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + fPaintBox->fMetrics.LineSpacePix);
  }
  return true;
}

void THXViewPane::keyPressEvent(QKeyEvent* Event) {
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  // A page leaves 20 pixels of overlap, so a viewport 400 high moves by 380.
  const int page = viewport()->height() - 20;
  switch (Event->key()) {
  case Qt::Key_PageUp:
    v->setValue(v->value() - page);
    break;
  case Qt::Key_PageDown:
    v->setValue(v->value() + page);
    break;
  case Qt::Key_Up:
    v->setValue(v->value() - 20);
    break;
  case Qt::Key_Left:
    h->setValue(h->value() - 20);
    break;
  case Qt::Key_Down:
    v->setValue(v->value() + 20);
    break;
  case Qt::Key_Right:
    h->setValue(h->value() + 20);
    break;
  case Qt::Key_Home:
    v->setValue(0);
    h->setValue(0);
    break;
  case Qt::Key_End:
    v->setValue(v->maximum());
    // End alone goes to the bottom left, Ctrl+End to the bottom right.
    h->setValue((Event->modifiers() & Qt::ControlModifier) != 0 ? h->maximum() : 0);
    break;
  default:
    // The base class decides whether other keys are accepted, hence the return past accept.
    QScrollArea::keyPressEvent(Event);
    return;
  }
  Event->accept();
}

void THXViewPane::resizeEvent(QResizeEvent* Event) {
  const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The space inside the frame, less the thickness of a scroll bar: a height of 300 with a frame
  // of 1 and a bar of 16 gives 282.
  fPaintBox->fMinHt = height() - 2 * frameWidth() - arrow;
  fPaintBox->fMinWid = width() - 2 * frameWidth() - arrow;
  fPaintBox->RefreshNeeded = true;
  QScrollArea::resizeEvent(Event);
  // Laid out now rather than at the next paint, so that the box and the scroll ranges follow the
  // new size immediately.
  fPaintBox->Layout();
}

void THXViewPane::scrollContentsBy(int Dx, int Dy) {
  QScrollArea::scrollContentsBy(Dx, Dy);
  // A scroll also makes the next paint measure the lines again.
  fPaintBox->RefreshNeeded = true;
}
