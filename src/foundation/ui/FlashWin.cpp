// The flash notice window.
#include "foundation/ui/FlashWin.h"

#include "foundation/ColourFont.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Shows a timed two-line notice in one reusable window, which this pointer tracks and which turns
// null when the window is destroyed. ShowFlashMessage creates or reuses the window and ShowLines
// fills, places and starts it. Timer1 then drives Tick until the countdown ends, and HoldTimer
// covers what is left of the minimum stay before Finish hides the window. The shared flag
// FlashShowing follows this course, and WaitFlashWindow loops on it.
QPointer<TFlashMessage> TheNotice;

constexpr int TopBarHeight = 6;
constexpr int BottomBarHeight = 4;
constexpr int PanelPaddingTop = 2;
constexpr int PanelPaddingBottom = 3;

QColor ToQColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

// The panel under the two lines: a vertical gradient between the two notice colours.
class TGradientPanel : public QWidget {
public:
  using QWidget::QWidget;
  // Both colours are set by ShowLines before the window is shown.
  QColor From;
  QColor To;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The gradient is built for the height at painting time, so it spans the panel after a change
    // of size.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, From);
    gradient.setColorAt(1, To);
    painter.fillRect(rect(), gradient);
  }
};

void SetBackground(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
  // Without this a plain child widget would not paint its Window colour.
  w->setAutoFillBackground(true);
}

} // namespace

TFlashMessage::TFlashMessage(QWidget* Owner)
    : QWidget(Owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus) {
  setObjectName("TFlashMessage");
  // Together with the window flag that refuses focus, this leaves the keyboard with the window the
  // user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont font("Tahoma");
  font.setPixelSize(11);
  font.setBold(true);
  setFont(font);

  shTopBar = new QFrame(this);
  shTopBar->setObjectName("shTopBar");
  shTopBar->setFixedHeight(TopBarHeight);
  shBottomBar = new QFrame(this);
  shBottomBar->setObjectName("shBottomBar");
  shBottomBar->setFixedHeight(BottomBarHeight);

  auto* panel = new TGradientPanel(this);
  Panel1 = panel;
  Panel1->setObjectName("Panel1");
  Line1 = new QLabel(Panel1);
  Line1->setObjectName("Line1");
  Line2 = new QLabel(Panel1);
  Line2->setObjectName("Line2");
  for (QLabel* l : {Line1, Line2}) {
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
  }
  auto* panelLayout = new QVBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, PanelPaddingTop, 0, PanelPaddingBottom);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(Line1);
  panelLayout->addWidget(Line2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(shTopBar);
  layout->addWidget(Panel1, 1);
  layout->addWidget(shBottomBar);

  Timer1.setInterval(TFlashCountdown::TickInterval);
  connect(&Timer1, &QTimer::timeout, this, &TFlashMessage::Tick);
  // The hold runs out once per notice, so the timer must not repeat.
  HoldTimer.setSingleShot(true);
  connect(&HoldTimer, &QTimer::timeout, this, &TFlashMessage::Finish);

  TheNotice = this;
}

TFlashMessage::~TFlashMessage() {
  // The pointer is cleared by the base class destructors, which run after this body, so the
  // comparison still finds this window.
  if (TheNotice == this) {
    FlashShowing = false; // a notice freed with its owner is no longer showing
  }
}

TFlashMessage* TFlashMessage::Instance() {
  return TheNotice.data();
}

void TFlashMessage::ShowLines(const QString& Text1, const QString& Text2, int TTLSec10) {
  // Both timers of an earlier notice are stopped first; otherwise its pending hold could hide the
  // new text too soon.
  Timer1.stop();
  HoldTimer.stop();
  Line1->setText(Text1.trimmed());
  Line2->setText(Text2.trimmed());
  FlashShowing = true;

  // The colours are read at each showing, so a changed setting applies from the next notice on.
  const QColor from = ToQColor(SettingColour(cvFlashColour));
  const QColor to = ToQColor(SettingColour(cvFlashColourTo));
  SetBackground(this, from);
  // The cast holds because the constructor puts a TGradientPanel into Panel1; a widget of another
  // type must not be assigned there.
  auto* panel = static_cast<TGradientPanel*>(Panel1);
  panel->From = from;
  panel->To = to;
  const QColor text =
      ToQColor(ContrastTextColour(SettingColour(cvFlashColour), SettingColour(cvFlashColourTo)));
  for (QLabel* l : {Line1, Line2}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
  }
  // The bars in the style's hot-button colour and its blend with the normal button colour.
  const QColor hot = palette().color(QPalette::Highlight);
  const QColor normal = palette().color(QPalette::Button);
  SetBackground(shTopBar, hot);
  SetBackground(shBottomBar, ToQColor(BlendColours(FromQColor(hot), FromQColor(normal))));

  // The size comes from the label texts, so this has to follow setText, and it comes before show
  // so that the window appears in its final place.
  LayOut();
  Life.Start(TTLSec10, TFlashCountdown::Clock::now());
  show();
  raise();
  Timer1.start();
  repaint(); // paint at once: the caller is often busy for a while
}

void TFlashMessage::LayOut() {
  const QFontMetrics metrics(font());
  const int chars = static_cast<int>(std::max(Line1->text().size(), Line2->text().size()));
  // The longer line is measured as if it were all "X", plus a twentieth and 4 pixels: 20
  // characters at 7 pixels give 147 + 4 = 151.
  const int w =
      static_cast<int>(std::lround(metrics.horizontalAdvance('X') * chars * 21.0 / 20.0)) + 4;
  const int lineHeight = metrics.height();
  Line1->setFixedHeight(lineHeight);
  const bool second = !Line2->text().isEmpty();
  // An empty second line keeps a height of 1 pixel, which the 4 spare pixels in the total height
  // below cover.
  Line2->setFixedHeight(second ? lineHeight : 1);
  const int h = TopBarHeight + BottomBarHeight + lineHeight + PanelPaddingTop + PanelPaddingBottom +
                4 + (second ? lineHeight : 0);
  setFixedSize(w, h);

  // Centred on the main window's work area and above the splash window's place; kept inside the
  // work area of the screen when there is no splash to stand above.
  int centre = MainFormCentreX();
  QWidget* owner = parentWidget();
  // A centre of 0 is taken as unknown, and the owner's own centre is used.
  if (centre == 0 && owner != nullptr) {
    centre = owner->frameGeometry().center().x();
  }
  // Six fifths of the height leave a gap of a fifth under the notice: at a height of 50 it starts
  // 60 above SplashTop and ends 10 above it.
  const int top = SplashTop - static_cast<int>(std::lround(h * 6.0 / 5.0));
  QPoint where(centre - w / 2, top);
  const QScreen* screen = owner != nullptr ? owner->screen() : QApplication::primaryScreen();
  if (screen != nullptr) {
    // clamp needs an upper bound that is not below the lower one. The inner max ensures this when
    // the notice is larger than the work area, and the left or top edge then wins.
    const QRect area = screen->availableGeometry();
    where.setX(std::clamp(where.x(), area.left(), std::max(area.left(), area.right() - w + 1)));
    where.setY(std::clamp(where.y(), area.top(), std::max(area.top(), area.bottom() - h + 1)));
  }
  move(where);
}

void TFlashMessage::Tick() {
  if (!Life.Tick()) {
    return;
  }
  Timer1.stop();
  const auto hold = Life.HoldFor(TFlashCountdown::Clock::now());
  if (hold > TFlashCountdown::Clock::duration::zero()) {
    // Rounding up keeps the timer from firing before the hold is over; 0.4 ms becomes 1 ms.
    HoldTimer.start(std::chrono::ceil<std::chrono::milliseconds>(hold));
  } else {
    Finish();
  }
}

// The window is hidden and not deleted, so Instance still finds it for the next notice.
void TFlashMessage::Finish() {
  FlashShowing = false;
  hide();
}

// Neither the flag nor the visibility changes here; KillFlashWindow clears the flag and deletes
// the window itself.
void TFlashMessage::Stop() {
  Timer1.stop();
  HoldTimer.stop();
}

void ShowFlashMessage(QWidget* Owner, const std::string& Line1, const std::string& Line2,
                      int TTLSec10) {
  if (Owner == nullptr) {
    return;
  }
  TFlashMessage* notice = TFlashMessage::Instance();
  if (notice == nullptr) {
    // Owner becomes the parent at creation. Later calls reuse the window under its first owner,
    // whichever owner they pass.
    notice = new TFlashMessage(Owner);
  }
  notice->ShowLines(QString::fromStdString(Line1), QString::fromStdString(Line2), TTLSec10);
}

bool KillFlashWindow() {
  // The flag is cleared even when no window exists, so a loop in WaitFlashWindow ends.
  FlashShowing = false;
  TFlashMessage* notice = TFlashMessage::Instance();
  if (notice == nullptr) {
    return false;
  }
  notice->Stop();
  delete notice;
  return true;
}

void WaitFlashWindow() {
  // The second condition ends the wait when the window is destroyed. Other event handlers run
  // inside this loop, so the caller's state may have changed when it returns.
  while (FlashShowing && TFlashMessage::Instance() != nullptr) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // its timers wake us
  }
}
