// Form, control, grid and tab routines.
#include "foundation/ui/FormFuncs.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionTab>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Gives forms their shared behaviour: placement on a screen, dialog fonts, Enter, Esc and F1
// handling, colours of grids and tabs, a confirmation dialog and printer names. The functions work
// on the widget they are given, and the one object kept between calls is the F1 filter. Colours
// and fonts are read from the settings and the application palette at each call, but what was
// copied into a widget stays until the function runs again. Key handling uses event filters whose
// parent is the form or the application, so they are freed with it.
QWidget* MainForm() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(w) != nullptr) {
      return w;
    }
  }
  return nullptr;
}

QScreen* ScreenAt(const QPoint& p) {
  // Qt returns null for a point that lies on no screen, such as one in a gap between monitors or
  // past an edge.
  QScreen* s = QGuiApplication::screenAt(p);
  if (s != nullptr) {
    return s;
  }
  // The nearest screen by its centre.
  QScreen* best = QGuiApplication::primaryScreen();
  qint64 bestDist = -1;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QPoint d = screen->geometry().center() - p;
    // Squared distances are enough for a comparison, and 64 bits keep the squares from
    // overflowing.
    const qint64 dist = static_cast<qint64>(d.x()) * d.x() + static_cast<qint64>(d.y()) * d.y();
    if (bestDist < 0 || dist < bestDist) {
      best = screen;
      bestDist = dist;
    }
  }
  return best;
}

QColor Lighter(const QColor& c, int tenths) {
  const TColor v = FromQColor(c);
  // A light colour is darkened and a dark one lightened, so the result stands out from its source
  // in both light and dark styles.
  return ToQColor(IsLightColour(v) ? DarkenByTenths(v, tenths) : LightenByTenths(v, tenths));
}

// Esc anywhere in a form presses its cancel button (before a dialog's own rejection).
class TEscPresses : public QObject {
public:
  // The button is not owned; it has to live as long as the filter, which holds when both are
  // children of the same form.
  TEscPresses(QPushButton* Button, QObject* Parent) : QObject(Parent), fButton(Button) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // The filter sits on the form, so it sees an Esc that the focused control has not used up.
    // With a disabled button the key goes on to the form as usual.
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape && fButton->isEnabled()) {
      fButton->click();
      return true;
    }
    return QObject::eventFilter(Watched, Event);
  }

private:
  QPushButton* fButton;
};

// Takes Esc from a dialog: it reaches the focused control but no longer closes the dialog.
class TEscKept : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // The filter acts for the form that is its parent. Returning true keeps the key from QDialog,
    // which would otherwise reject the dialog.
    if (Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape && Watched == parent())
      return true;
    return QObject::eventFilter(Watched, Event);
  }
};

} // namespace

// ---- windows -----------------------------------------------------------------------------------

QRect CheckedFormRect(QRect Form, const QRect& Monitor, const QRect& WorkArea, bool Sizeable,
                      bool IsMain, const QRect* MainWindow) {
  // Shrinking comes first because the position tests below use the size. In a work area 1000 wide,
  // a form of 1200 becomes 990 wide.
  if (Sizeable) {
    if (WorkArea.width() < Form.width()) {
      Form.setWidth(WorkArea.width() - 10);
    }
    if (WorkArea.height() < Form.height()) {
      Form.setHeight(WorkArea.height() - 20);
    }
  }
  const int w = Form.width();
  const int h = Form.height();
  // The form moves sideways when either edge lies outside the monitor. On a monitor from 0 to
  // 1920, a main window 800 wide at 1500 would end at 2300, so it is centred at 560.
  if (Form.left() < Monitor.left() || Form.left() + w > Monitor.left() + Monitor.width()) {
    int left = 0;
    if (IsMain) {
      left = Monitor.left() + (Monitor.width() - w) / 2;
    } else if (MainWindow != nullptr && w < Monitor.width()) {
      // A dialog is centred over the main window: 400 wide over one at 200 that is 1000 wide gives
      // 500.
      left = MainWindow->left() + (MainWindow->width() - w) / 2;
    } else {
      left = (Monitor.width() - w) / 2;
    }
    // A negative result, as for a form wider than the space it is centred in, is replaced by 10.
    Form.moveLeft(left < 0 ? 10 : left);
  }
  // A top of 9 or less also counts as misplaced. On a monitor 1080 high, a main window 600 high at
  // 5 moves to 240.
  if (Form.top() <= 9 || Form.top() + h > WorkArea.height()) {
    int top = IsMain ? (Monitor.height() - h) / 2 : Monitor.top() + (WorkArea.height() - h) / 2;
    Form.moveTop(top < 0 ? 10 : top);
  }
  return Form;
}

void CheckPos(QWidget* Form) {
  if (Form == nullptr || Form->isMaximized()) {
    return;
  }
  const QRect frame = Form->frameGeometry();
  // The screen is picked by a point just past the lower right corner; if that point is on no
  // screen, ScreenAt takes the nearest.
  QScreen* screen = ScreenAt(frame.bottomRight() + QPoint(3, 3));
  if (screen == nullptr) {
    return;
  }
  QWidget* main = MainForm();
  const bool isMain = main == Form;
  const QRect mainRect = main != nullptr ? main->frameGeometry() : QRect();
  // A window of fixed size has equal minimum and maximum sizes and must not be shrunk.
  const bool sizeable = Form->minimumSize() != Form->maximumSize();
  const QRect placed =
      CheckedFormRect(frame, screen->geometry(), screen->availableGeometry(), sizeable, isMain,
                      main != nullptr && !isMain ? &mainRect : nullptr);
  if (placed.size() != frame.size()) {
    // resize takes the size without the frame, so the change of the frame is applied to it: with a
    // frame of 820 around 800, a target of 700 gives 680.
    Form->resize(Form->size() + placed.size() - frame.size());
  }
  Form->move(placed.topLeft());
}

void KeepInsideWorkArea(QWidget* Form) {
  const QScreen* screen = FormMonitor(Form);
  if (Form == nullptr || !Form->isVisible() || Form->isMaximized() || screen == nullptr)
    return;
  const QRect work = screen->availableGeometry();
  // This is what the window frame adds around the form; the largest form is the work area less
  // that.
  const QSize frame = Form->frameGeometry().size() - Form->size();
  const QSize most = work.size() - frame;
  if (Form->width() > most.width() || Form->height() > most.height())
    Form->resize(std::min(Form->width(), most.width()), std::min(Form->height(), most.height()));
  // The geometry is read again because the resize above may have changed it.
  const QRect at = Form->frameGeometry();
  // The inner min pulls the right edge in and the outer max then has the last word, so an
  // oversized form keeps its left edge visible. In a work area from 0 to 1919, a frame 800 wide at
  // 1500 moves to 1120. The added 1 is there because right() is the last pixel inside the
  // rectangle.
  const int x = std::max(work.left(), std::min(at.left(), work.right() + 1 - at.width()));
  const int y = std::max(work.top(), std::min(at.top(), work.bottom() + 1 - at.height()));
  if (x != at.left() || y != at.top())
    Form->move(x, y);
}

QScreen* FormMonitor(const QWidget* Form) {
  const QRect g = Form->frameGeometry();
  return ScreenAt(QPoint(g.left() + g.width() / 2, g.top() + g.height() / 2));
}

int MonitorNo(const QWidget* Form) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* s = FormMonitor(Form);
  // The search starts at 1 because 0 is the answer both for the first screen and for one that is
  // not in the list.
  for (qsizetype i = 1; i < screens.size(); ++i) {
    if (screens[i] == s) {
      return static_cast<int>(i);
    }
  }
  return 0;
}

void SetDefFont(QWidget* Form) {
  TFont f;
  ApplyFontSetting(cvFontDialog, &f);
  Form->setFont(ToQFont(f));
  QPalette p = Form->palette();
  // The text colour comes from the application palette and not from the font setting, so it fits
  // the style's background.
  p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
  Form->setPalette(p);
}

bool UseEnterEscKeys(QWidget* Form) {
  // Buttons are found by object name at any depth, so they have to exist and be named before this
  // call. The result tells whether either was found.
  auto* ok = Form->findChild<QPushButton*>("btOK");
  auto* cancel = Form->findChild<QPushButton*>("btCancel");
  if (ok != nullptr) {
    ok->setDefault(true);
    ok->setAutoDefault(true);
  }
  if (cancel != nullptr) {
    auto* esc = new TEscPresses(cancel, Form);
    esc->setObjectName("EscPresses");
    Form->installEventFilter(esc);
  }
  return ok != nullptr || cancel != nullptr;
}

void ApplyEnterEscPreference(QWidget* Form) {
  if (ConfigShared.DialogsUseEnterEsc) {
    UseEnterEscKeys(Form);
    return;
  }
  // Auto-default has to go as well, since in a dialog such a button becomes the default when it
  // gets the focus. Buttons created after this call are not covered.
  for (QPushButton* b : Form->findChildren<QPushButton*>()) {
    b->setDefault(false);
    b->setAutoDefault(false);
  }
  auto* kept = new TEscKept(Form);
  kept->setObjectName("EscKept");
  Form->installEventFilter(kept);
}

int xHeight10(const QWidget* Form, int N) {
  const int h = QFontMetrics(Form->font()).height();
  // N counts tenths of the font height: a height of 15 and N = 25 give 37.5, rounded to 38.
  return static_cast<int>(std::lround(h * N / 10.0));
}

// ---- control geometry --------------------------------------------------------------------------

int ControlBottom(const QWidget* C) {
  // This is the first pixel below the control, one more than QRect::bottom would give, so it can
  // serve directly as the top of the next control.
  return C->y() + C->height();
}
int ControlRight(const QWidget* C) {
  return C->x() + C->width();
}
int ControlCentreX(const QWidget* C) {
  return C->x() + C->width() / 2;
}
int ControlCentreY(const QWidget* C) {
  return C->y() + C->height() / 2;
}
void SetControlRight(QWidget* C, int X) {
  C->move(X - C->width(), C->y());
}
void SetControlCentreX(QWidget* C, int X) {
  // The half width is rounded just as in ControlCentreX, so reading the centre back gives X
  // exactly, for odd widths too.
  C->move(X - C->width() / 2, C->y());
}
void SetControlCentreY(QWidget* C, int Y) {
  C->move(C->x(), Y - C->height() / 2);
}

// ---- grids -------------------------------------------------------------------------------------

QColor GridPrimaryBandColour() {
  const QPalette p = QApplication::palette();
  return ToQColor(
      MixColours(FromQColor(p.color(QPalette::Base)), FromQColor(p.color(QPalette::Window)), 95));
}

QColor GridSecondaryBandColour() {
  return Lighter(GridPrimaryBandColour(), 1);
}

QColor GridBandColour(int Row, bool Banded) {
  // Row 0 and the rows of a grid without bands share the stronger shift of three tenths. Below it,
  // odd rows take the primary colour and even rows the secondary one.
  if (Banded && Row != 0) {
    return Row % 2 == 1 ? GridPrimaryBandColour() : GridSecondaryBandColour();
  }
  return Lighter(GridPrimaryBandColour(), 3);
}

void StyleGridBands(QAbstractItemView* Grid) {
  // The colours are copied into the grid's own palette, so this has to run again after a change of
  // style.
  QPalette p = Grid->palette();
  p.setColor(QPalette::Base, GridPrimaryBandColour());
  p.setColor(QPalette::AlternateBase, GridSecondaryBandColour());
  p.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
  Grid->setPalette(p);
  Grid->setAlternatingRowColors(true);
}

void NumberGridRows(QTableWidget* Grid) {
  // Row 0 is left out, so the number equals the row index. Existing cells keep their formatting
  // and lose their text; new ones belong to the grid.
  for (int r = 1; r < Grid->rowCount(); ++r) {
    QTableWidgetItem* item = Grid->item(r, 0);
    if (item == nullptr) {
      item = new QTableWidgetItem;
      Grid->setItem(r, 0, item);
    }
    item->setText(QString::number(r));
  }
}

// ---- coloured tabs -----------------------------------------------------------------------------

void DrawColouredTab(QPainter& Painter, int TabIndex, const QRect& Rect, const QString& Caption,
                     bool Active) {
  // An index past the last colour uses the last one, so a ninth tab looks like the eighth.
  TColor colour = SettingColour(TabColourIds[static_cast<std::size_t>(std::clamp(TabIndex, 0, 7))]);
  Painter.save();
  Painter.setPen(Qt::NoPen);
  if (Active) {
    Painter.fillRect(Rect, ToQColor(LightenByTenths(colour, 5)));
    // The full colour is painted 4 pixels inside the lighter one, which leaves a light border
    // around the active tab.
    Painter.fillRect(Rect.adjusted(4, 4, -4, -4), ToQColor(colour));
  } else {
    // The variable itself is changed, so the choice between black and white text below is made for
    // the colour really painted.
    colour = MixColours(colour, GreyscaleByTenths(colour, 7), 80);
    Painter.fillRect(Rect, ToQColor(colour));
  }
  TFont f;
  ApplyFontSetting(cvFontDialog, &f);
  QFont font = ToQFont(f);
  if (Active) {
    font.setBold(true);
    font.setPointSize(std::max(1, font.pointSize() - 1));
  }
  Painter.setFont(font);
  Painter.setPen(IsLightColour(colour) ? Qt::black : Qt::white);
  const QFontMetrics fm(font, Painter.device());
  // right() is one less than the true edge, hence the 1. For a tab at 10 that is 100 wide and a
  // caption of 40, x is (10 + 109 + 1 - 40) / 2 = 40, with 30 pixels free on both sides.
  const int x = (Rect.left() + Rect.right() + 1 - fm.horizontalAdvance(Caption)) / 2;
  const int y = Rect.top() + (Rect.height() - fm.height()) / 2;
  // drawText expects the baseline, so the ascent is added to the top of the text.
  Painter.drawText(x, y + fm.ascent(), Caption);
  Painter.restore();
}

TColouredTabBar::TColouredTabBar(QWidget* Parent) : QTabBar(Parent) {
  setObjectName("ColouredTabBar");
}

void TColouredTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < count(); ++i) {
    // The colour goes with the position of a tab, not with its page.
    DrawColouredTab(painter, i, tabRect(i), tabText(i), i == currentIndex());
  }
}

TPageControl::TPageControl(QWidget* Parent) : QTabWidget(Parent) {}

void TPageControl::ExchangeTabBar(QTabBar* Bar) {
  // Only an empty page control takes a new tab bar; move the pages over.
  const int current = currentIndex();
  QList<QPair<QWidget*, QString>> pages;
  // Taking index 0 each time keeps the pages in order. removeTab does not delete the page widget,
  // so it can be added again; the widget and its caption are what is carried over.
  while (count() > 0) {
    pages.append({widget(0), tabText(0)});
    removeTab(0);
  }
  setTabBar(Bar);
  for (const auto& [page, text] : pages)
    addTab(page, text);
  // Removing and adding pages changes the current one on the way, so currentChanged may be emitted
  // before the former page is selected again.
  setCurrentIndex(current);
}

void TPageControl::UseColouredTabs() {
  if (SettingFlag(cvTabsUseTheme)) {
    UseThemedTabs();
    return;
  }
  // The type of the present bar tells which kind is in use, so a repeated call does not rebuild
  // the tabs.
  if (qobject_cast<TColouredTabBar*>(tabBar()) == nullptr)
    ExchangeTabBar(new TColouredTabBar(this));
}

void TPageControl::UseThemedTabs() {
  // A bar that is not coloured already follows the style and is kept.
  if (qobject_cast<TColouredTabBar*>(tabBar()) == nullptr)
    return;
  auto* bar = new QTabBar(this);
  bar->setObjectName("ThemedTabBar");
  ExchangeTabBar(bar);
}

void UseColouredTabs(TPageControl* Pages) {
  Pages->UseColouredTabs();
}

void UseThemedTabs(TPageControl* Pages) {
  Pages->UseThemedTabs();
}

// There is nothing to reset, as DrawColouredTab reads the tab colours from the settings at each
// painting.
void ResetTabColours() {}

// ---- teardown ----------------------------------------------------------------------------------

void DetachFromChildren(QObject* Form) {
  // Signals from descendants at all depths to the form are cut, so a child that emits while it is
  // being destroyed cannot reach a form that is already partly gone. Connections between the
  // children stay.
  for (QObject* child : Form->findChildren<QObject*>())
    QObject::disconnect(child, nullptr, Form, nullptr);
}

// ---- confirmation ------------------------------------------------------------------------------

TConfirmDlg::TConfirmDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("TConfirmDlg");
  setWindowTitle("CONFIRM");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The font is set before the buttons are measured below, since their stretch factors come from
  // this font.
  SetDefFont(this);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::red);
  setPalette(p);
  setAutoFillBackground(true);
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(panel);
  auto* layout = new QVBoxLayout(panel);
  pnBody = new QLabel(panel);
  pnBody->setObjectName("pnBody");
  pnBody->setTextFormat(Qt::PlainText); // questions name items and files
  pnBody->setAlignment(Qt::AlignCenter);
  pnBody->setWordWrap(true);
  layout->addWidget(pnBody, 1);
  auto* buttons = new QWidget(panel);
  buttons->setObjectName("pnButtons");
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  btApply = new QPushButton("&Apply changes", buttons);
  btApply->setObjectName("btApply");
  btAbandon = new QPushButton("Abandon changes", buttons);
  btAbandon->setObjectName("btAbandon");
  btCancel = new QPushButton("Cancel", buttons);
  btCancel->setObjectName("btCancel");
  btCancel->setToolTip("Close losing any changes");
  // Widths share the panel in proportion to each caption's width plus the panel's height.
  const QFontMetrics fm(font());
  const int extra = fm.height() * 2;
  for (QPushButton* b : {btApply, btAbandon, btCancel}) {
    // The number is a stretch factor: captions of 90 and 50 pixels at a font height of 15 give 120
    // and 80, so the widths stand at 3 to 2.
    row->addWidget(b, fm.horizontalAdvance(b->text()) + extra);
  }
  layout->addWidget(buttons);
  btApply->setDefault(true);
  // Each button ends the dialog with its own code, which ConfirmChanges passes on.
  connect(btApply, &QPushButton::clicked, this, [this] { done(mrYes); });
  connect(btAbandon, &QPushButton::clicked, this, [this] { done(mrNo); });
  connect(btCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool OtherItemEditorsGiveWay(std::initializer_list<unsigned> Requests) {
  for (unsigned request : Requests) {
    // The main window answers with the address of an open editor as a number, or 0 for none. It
    // has to be the address of the QWidget part, as the cast does not adjust it.
    auto* other = reinterpret_cast<QWidget*>(SendToMainWindow(request, 0, 0));
    if (!other) {
      continue;
    }
    // Zero is set beforehand, so an editor on which the call fails counts as unable to close.
    int canClose = 0;
    // The direct connection runs the method before invokeMethod returns, so the answer is there
    // for the test below.
    QMetaObject::invokeMethod(other, "wmGetCanClose", Qt::DirectConnection,
                              Q_RETURN_ARG(int, canClose));
    if (canClose != 0) {
      other->close();
      continue;
    }
    // The first editor that cannot close ends the search and is brought to the front. Those asked
    // before it have already been told to close.
    EditDialogOpenWarning();
    other->raise();
    other->activateWindow();
    return false;
  }
  return true;
}

int ConfirmChanges(QWidget* Owner, const std::string& Caption, const std::string& Question,
                   int HelpCtx) {
  TConfirmDlg dlg(Owner);
  if (!Caption.empty()) {
    dlg.setWindowTitle(QString::fromStdString(Caption));
  }
  dlg.pnBody->setText(QString::fromStdString(Question));
  dlg.setProperty("HelpContext", HelpCtx);
  const int result = dlg.exec();
  // Esc ends the dialog with Rejected instead of a button's code, so it is mapped to cancel and
  // the caller has three answers to handle.
  return result == QDialog::Rejected ? mrCancel : result;
}

// ---- glyphs, screen and printers ---------------------------------------------------------------

int GlyphSizeForHeight(int ButtonHeight) {
  // The steps lie at 39 and 57: a height of 38 gives 24, 39 to 56 give 32, and 57 gives 48.
  if (ButtonHeight >= 57) {
    return 48;
  }
  return ButtonHeight < 39 ? 24 : 32;
}

bool PrinterAvailable() {
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::string PrinterDisplayName(const std::string& Name) {
  std::string name = Name;
  // The port part is cut first, so that a backslash in it cannot be taken for the end of the
  // server name: "\\server\Laser on LPT1" becomes "\\server\Laser" and then "Laser".
  if (const std::size_t on = name.find(" on "); on != std::string::npos) {
    name.erase(on);
  }
  if (const std::size_t slash = name.rfind('\\'); slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  return name;
}

std::string DefaultPrinterName() {
  if (!PrinterAvailable()) {
    return {};
  }
  const QString name = QPrinterInfo::defaultPrinterName();
  // With printers present but no default, a sentence for display is returned, so the result must
  // not be used as a printer name unchecked.
  if (name.isEmpty()) {
    return "No default printer selected";
  }
  return PrinterDisplayName(name.toStdString());
}

QPushButton* NewDialogButton(QWidget* Parent, const QString& Name, const QString& Caption,
                             const QString& Hint) {
  auto* b = new QPushButton(Caption, Parent);
  b->setObjectName(Name);
  b->setToolTip(Hint);
  // In a dialog, Enter would otherwise press this button while it has the focus.
  b->setAutoDefault(false);
  return b;
}

namespace {

// Presses the Help button of the window that a key press of F1 reaches.
class THelpKeyFilter : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // Installed on the application, the filter is passed the events of all its objects, so the
    // cheap test on the type comes first and other events go on untouched.
    if (Event->type() != QEvent::KeyPress)
      return false;
    const auto* key = static_cast<QKeyEvent*>(Event);
    // The widget test has to precede the cast below, because key events are also sent to objects
    // that are not widgets.
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !Watched->isWidgetType())
      return false;
    QWidget* window = static_cast<QWidget*>(Watched)->window();
    // The main window's pages give F1 the help of what they show.
    if (window == nullptr || qobject_cast<QMainWindow*>(window) != nullptr)
      return false;
    // The search also reaches into child dialogs, whose Help button belongs to another window;
    // comparing the windows leaves those out.
    for (QAbstractButton* help : window->findChildren<QAbstractButton*>("btHelp"))
      if (help->window() == window && help->isVisible() && help->isEnabled()) {
        help->click();
        // The key is used up here, so it does not travel on to the parent widgets and press the
        // button again.
        return true;
      }
    return false;
  }
};

// The pointer turns null when the application deletes the filter, so InstallHelpKey can set up a
// new one for a later application object.
QPointer<THelpKeyFilter> TheHelpKey;

bool IsNameSeparator(QChar C) {
  return C == '/' || C == '\\' || C == '_' || C == '.' || C == ',' || C == ';' || C == ':' ||
         C == '-' || C == '+' || C == '*' || C == '=' || C == '|';
}

} // namespace

void InstallHelpKey() {
  // A second call does nothing, as two filters could answer the same key. Before the application
  // object exists there is nothing to install on.
  if (TheHelpKey || QCoreApplication::instance() == nullptr)
    return;
  TheHelpKey = new THelpKeyFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(TheHelpKey);
}

void UninstallHelpKey() {
  // Qt drops a deleted object from the filter list by itself, and deleting null does nothing, so
  // this may be called without an installed filter.
  delete TheHelpKey.data();
}

// Copies the text word by word and puts zero-width spaces into words longer than MaxRun, so that a
// label can wrap them. With MaxRun 4, "abcdefghij" may break after "abcd" and "efgh". The result
// holds additional characters, so it is for display and not for use as a file name.
QString BreakableText(const QString& Text, int MaxRun) {
  const QChar zeroWidthSpace(0x200B);
  QString out;
  out.reserve(Text.size() + Text.size() / 8);
  int run = 0; // characters since the last place the line may break
  int start = 0;
  // Runs no longer than MaxRun are left as they are.
  for (int i = 0; i <= Text.size(); ++i) {
    // The loop runs one step past the end, and that step handles the last word like one followed
    // by a space; the length test comes first so that no character is read there.
    if (i < Text.size() && !Text[i].isSpace())
      continue;
    const QStringView word = QStringView(Text).mid(start, i - start);
    if (word.size() <= MaxRun) {
      out += word;
    } else {
      run = 0;
      for (const QChar c : word) {
        out += c;
        ++run;
        // A break after a separator restarts the count, so with MaxRun 5 "ab_cdefg" may break
        // after "ab_" and then after "cdefg".
        if (IsNameSeparator(c) || run >= MaxRun) {
          out += zeroWidthSpace;
          run = 0;
        }
      }
    }
    // The white space that ended the word is copied unchanged, so line feeds and double spaces
    // survive.
    if (i < Text.size())
      out += Text[i];
    start = i + 1;
  }
  return out;
}
