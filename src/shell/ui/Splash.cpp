/*
 * Shows a timed splash while the program starts, and builds and runs the modal About box. The
 * splash is driven by its own timer: showing it starts the timer, Tick counts the steps, reveals
 * the version label and recolours the bottom panel, and the last step closes the window, which
 * also deletes it. SplashShowing and SplashTop are globals kept up to date by the show and close
 * handlers, so other code can tell whether the splash is up and where its top edge is. The About
 * box is sized in two stages: its width in the constructor, its height once its page has been laid
 * out on showing.
 */
#include "shell/ui/Splash.h"

#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/Brand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

bool SplashShowing = false;

namespace {

const QColor Maroon(128, 0, 0);
const QColor Cream(255, 251, 240);

// The colour is seen only on a panel that fills its own background, which the constructor switches
// on for pnBottom.
void SetPanelColour(QWidget* Panel, const QColor& Colour) {
  QPalette p = Panel->palette();
  p.setColor(QPalette::Window, Colour);
  Panel->setPalette(p);
  Panel->update();
}

// Escapes the text, so that a "<" or "&" in a brand string shows as itself and does not break the
// page's markup.
QString Html(const std::string& s) {
  return QString::fromStdString(s).toHtmlEscaped();
}

} // namespace

// The labels and the panel are made without a parent; adding them to the layouts gives them one,
// and they are then deleted with the splash.
TSplashScreen::TSplashScreen(QWidget* MainWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen),
      l7(new QLabel(QString::fromStdString("Version " + Brand.VerStr))), pnBottom(new QWidget),
      CloseTimer(new QTimer(this)) {
  setObjectName("TSplashScreen");
  // Closing deletes the object, so a splash must be made with new, and a pointer to it is dead
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowOpacity(250.0 / 255.0);
  setFixedSize(520, 189);
  QFont big("Verdana");
  big.setBold(true);
  big.setPixelSize(22);
  l7->setFont(big);
  QPalette lp = l7->palette();
  lp.setColor(QPalette::WindowText, Maroon);
  l7->setPalette(lp);
  // An explicit hide keeps the label hidden when the splash is shown; otherwise it would appear
  // together with its parent.
  l7->hide();
  pnBottom->setAutoFillBackground(true);
  pnBottom->setFixedHeight(31);
  SetPanelColour(pnBottom, Maroon);
  auto* line = new QLabel("Structural member design to British Standards");
  QFont small("Verdana");
  small.setBold(true);
  line->setFont(small);
  QPalette cp = line->palette();
  cp.setColor(QPalette::WindowText, Cream);
  line->setPalette(cp);
  auto* bottom = new QHBoxLayout(pnBottom);
  bottom->setContentsMargins(10, 0, 10, 0);
  bottom->addWidget(line);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  layout->addWidget(l7, 0, Qt::AlignRight);
  layout->addWidget(pnBottom);
  // A main window at y 100 and 900 high puts the splash's top at 100 + 405 = 505. Without a main
  // window the position is left to the window system.
  if (MainWindow) {
    const int top = MainWindow->y() + MainWindow->height() * 9 / 20;
    move(MainFormCentreX() - width() / 2, top);
  }
  CloseTimer->setInterval(100);
  connect(CloseTimer, &QTimer::timeout, this, &TSplashScreen::Tick);
}

bool TSplashScreen::VersionShown() const {
  return l7->isVisible();
}

void TSplashScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The product picture: the name in the program's maroon.
  QFont f("Verdana");
  f.setBold(true);
  f.setPixelSize(44);
  p.setFont(f);
  p.setPen(Maroon);
  p.drawText(QRect(20, 20, 326, 120), Qt::AlignLeft | Qt::AlignVCenter, "Korvantis 7");
}

void TSplashScreen::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  SplashShowing = true;
  SplashTop = y();
  CloseTimer->start();
}

// The timer calls this every 100 ms, so the version appears after about half a second and the
// splash closes on tick 31, after about 3.1 seconds.
void TSplashScreen::Tick() {
  ++fTicks;
  if (fTicks >= 5 && !l7->isVisible()) {
    l7->show();
    update();
  }
  if (fTicks <= 30) {
    // The panel leaves its first maroon for near black, (6, 0, 2) at tick 1, and rises to (180, 0,
    // 60) at tick 30.
    SetPanelColour(pnBottom, QColor(6 * fTicks, 0, 2 * fTicks));
    return;
  }
  CloseTimer->stop();
  SplashShowing = false;
  close();
}

// Also reached when something other than Tick closes the splash, so the timer and the flag are
// reset here too. The top edge is read again in case the splash was moved.
void TSplashScreen::closeEvent(QCloseEvent* Event) {
  CloseTimer->stop();
  SplashTop = y();
  SplashShowing = false;
  QWidget::closeEvent(Event);
}

std::string AboutBoxHtml() {
  return "<html><body style=\"font-family: sans-serif\">"
         "<h2 style=\"color: #800000\">Korvantis 7</h2>"
         "<p><b>Version " +
         Html(Brand.VerStr).toStdString() + "</b>, built " + Html(Brand.BuildDate).toStdString() +
         " with " + Html(Brand.Compiler).toStdString() +
         ".</p>"
         "<p>Design of single members of a building to British Standards, with their calculation "
         "sheets: beams and their loads, steel beams to BS 449 Part 2, timber and flitch beams to "
         "BS 5268-2:2002, steel stanchions with base plates, timber posts and studs, padstones and "
         "bearing plates.</p>"
         "<p>The engineer who signs a calculation is responsible for checking it. The program "
         "does not replace the engineer's judgement.</p>"
         "</body></html>";
}

// The main window is kept as a plain pointer, not as the parent, and must outlive the box.
TAboutBox::TAboutBox(QWidget* MainWindow)
    : QDialog(nullptr), fMain(MainWindow), fViewer(new QTextBrowser) {
  setObjectName("TAboutBox");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  fViewer->setOpenExternalLinks(true);
  fViewer->setObjectName("HtmlViewer");
  auto* btClose = new QPushButton("Close");
  btClose->setObjectName("btClose");
  btClose->setDefault(true);
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
  auto* top = new QWidget;
  top->setFixedHeight(8);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btClose);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(top);
  layout->addWidget(fViewer, 1);
  layout->addLayout(buttons);
  const int screenHeight = screen() ? screen()->availableGeometry().height() : 800;
  const int mainWidth = MainWindow ? MainWindow->width() : 800;
  // With a main window 1600 wide and 1080 of screen height, the width is min(960, 840) = 840. The
  // height of 300 is provisional; showEvent replaces it.
  resize(std::min(mainWidth * 3 / 5, screenHeight * 7 / 9), 300);
}

void TAboutBox::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  setWindowTitle(QString::fromStdString("KORVANTIS " + Brand.VerStr));
  fViewer->setHtml(QString::fromStdString(AboutBoxHtml()));
  // The text height depends on where the lines wrap, so it is read after the page is set at the
  // box's final width.
  const int textHeight = static_cast<int>(fViewer->document()->size().height());
  const int mainHeight = fMain ? fMain->height() : 600;
  const int wanted = textHeight + 2 * 8 + 50 + 25;
  // A text 400 high wants 491; in a main window 768 high the cap is 678, so 491 stands. At a main
  // height of 290 the cap is exactly 200, which meets the fixed height used below that.
  resize(width(), mainHeight < 290 ? 200 : std::min(wanted, mainHeight - 90));
  if (fMain) {
    // Uses the height just set, so the resize must come first. The box stays at least 20 pixels
    // below the main window's top.
    move(fMain->geometry().center().x() - width() / 2,
         std::max(fMain->y() + 20, fMain->geometry().center().y() - height() / 2));
  }
}

void TAboutBox::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_O:
    done(mrOk);
    return;
  case Qt::Key_Escape:
  case Qt::Key_Q:
    done(mrCancel);
    return;
  case Qt::Key_PageUp:
  case Qt::Key_Home:
  case Qt::Key_Up:
    // Home and End move by one page like the other keys here, not to the ends of the text.
    fViewer->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    return;
  case Qt::Key_PageDown:
  case Qt::Key_End:
  case Qt::Key_Down:
    fViewer->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    return;
  default:
    QDialog::keyPressEvent(Event);
  }
}

int ShowAboutBox(QWidget* MainWindow) {
  WaitFlashMessages();
  TAboutBox box(MainWindow);
  const int result = box.exec();
  // The Close button ends the dialog with Rejected, while the keys pass mrOk or mrCancel; mapping
  // Rejected gives callers one value for cancelling.
  return result == QDialog::Rejected ? mrCancel : result;
}
