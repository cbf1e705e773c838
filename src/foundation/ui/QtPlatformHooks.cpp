// Qt answers to the core's desktop hooks.
#include "foundation/ui/QtPlatformHooks.h"

#include "foundation/ColourFont.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <clocale>

namespace {

TColor FromQColor(const QColor& c) {
  return RGB(c.red(), c.green(), c.blue());
}

// The system colour indexes the program uses, answered from the desktop's palette.
TColor PaletteColour(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
  case 1: // desktop
  case 5: // window background
    return FromQColor(palette.color(QPalette::Base));
  case 8: // window text
    return FromQColor(palette.color(QPalette::Text));
  case 13: // highlight
    return FromQColor(palette.color(QPalette::Highlight));
  case 14: // highlighted text
    return FromQColor(palette.color(QPalette::HighlightedText));
  case 15: // button face
    return FromQColor(palette.color(QPalette::Button));
  case 16: // button shadow
    return FromQColor(palette.color(QPalette::Dark));
  case 17: // grey text
    return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
  case 18: // button text
    return FromQColor(palette.color(QPalette::ButtonText));
  case 20: // button highlight
    return FromQColor(palette.color(QPalette::Light));
  case 23: // tooltip text
    return FromQColor(palette.color(QPalette::ToolTipText));
  case 24: // tooltip background
    return FromQColor(palette.color(QPalette::ToolTipBase));
  default:
    return FromQColor(palette.color(QPalette::Window));
  }
}

// The tooltip Qt would show for a help event at `At` on `W`, for the widgets that show a tip of
// an entry under the mouse rather than their own: a menu's action, a tab, an item view's cell, the
// title of a link or span in a page (kept as the page's file wrote it). `Area` is the rectangle
// the tip belongs to (empty for the whole widget).
QString ToolTipAt(QWidget* W, const QPoint& At, QRect& Area) {
  if (auto* menu = qobject_cast<QMenu*>(W)) {
    if (const QAction* action = menu->actionAt(At))
      return menu->toolTipsVisible() ? action->toolTip() : QString();
  } else if (auto* bar = qobject_cast<QTabBar*>(W)) {
    if (const int tab = bar->tabAt(At); tab >= 0 && !bar->tabToolTip(tab).isEmpty())
      return bar->tabToolTip(tab);
  } else if (auto* view = qobject_cast<QAbstractItemView*>(W->parentWidget());
             view != nullptr && view->viewport() == W) {
    const QModelIndex index = view->indexAt(At);
    Area = view->visualRect(index);
    return index.data(Qt::ToolTipRole).toString();
  } else if (auto* page = qobject_cast<QTextEdit*>(W)) {
    const QTextCursor at = page->cursorForPosition(page->viewport()->mapFrom(page, At));
    if (const QString title = at.charFormat().toolTip(); !title.isEmpty())
      return title;
  }
  return W->toolTip();
}

// Tooltips show file names, item names and texts from files. The toolkit reads a tooltip that
// looks like markup as a page, pictures and all (a name holding "<img src=/dev/zero>" would be
// read until memory runs out): such a tooltip is shown as the text it is.
class TPlainToolTips : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::ToolTip || !Watched->isWidgetType())
      return false;
    auto* widget = static_cast<QWidget*>(Watched);
    const auto* help = static_cast<QHelpEvent*>(Event);
    QRect area;
    const QString tip = ToolTipAt(widget, help->pos(), area);
    if (tip.isEmpty() || !Qt::mightBeRichText(tip))
      return false;
    QToolTip::showText(help->globalPos(), PlainToolTipShown(tip), widget, area,
                       widget->toolTipDuration());
    return true;
  }
};

} // namespace

QString PlainToolTipShown(const QString& Tip) {
  if (!Qt::mightBeRichText(Tip))
    return Tip;
  QString shown = Tip.toHtmlEscaped();
  shown.remove(QLatin1Char('\r'));
  shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<p style='white-space:pre'>") + shown + QStringLiteral("</p>");
}

namespace {

// A "." typed into a number spin box is its decimal point under every screen format, as in every
// other number field of the program: the box is given its own separator instead. (The toolkit
// would read the "." of a "," locale as a thousands separator and refuse "1.5".)
class TDotIsDecimalPoint : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress)
      return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    if (key->text() != "." || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;
    QWidget* target = qobject_cast<QWidget*>(Watched);
    // The box takes the keys itself and hands them to its line edit.
    auto* box = qobject_cast<QAbstractSpinBox*>(target);
    if (box == nullptr && target != nullptr)
      box = qobject_cast<QAbstractSpinBox*>(target->parentWidget());
    if (box == nullptr || !box->inherits("QDoubleSpinBox") || box->property("kvReadsDot").toBool())
      return false;
    const QString point = box->locale().decimalPoint();
    if (point == ".")
      return false;
    QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), point);
    QCoreApplication::sendEvent(Watched, &replaced);
    return true;
  }
};

} // namespace

void InstallScreenNumberFormat() {
  // The windowing library sets the C library's locale from the environment; under a
  // comma-decimal locale the C library's number conversions would then write "5,500" into load
  // expressions and files and read numbers short. The program's own numbers keep the "." of its
  // files; the separators shown on screen are taken from the system locale apart from this, here
  // and nowhere else.
  std::setlocale(LC_NUMERIC, "C");
  const QLocale locale;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  if (decimal.size() == 1)
    SetDecimalSeparator(decimal.at(0).unicode());
  if (group.size() == 1)
    SetThousandSeparator(group.at(0).unicode());
  else if (group.isEmpty())
    SetThousandSeparator(0);
  static QPointer<TDotIsDecimalPoint> dotFilter;
  if (qApp != nullptr && dotFilter == nullptr) {
    dotFilter = new TDotIsDecimalPoint(qApp);
    qApp->installEventFilter(dotFilter);
  }
}

void InstallQtPlatformHooks() {
  // One filter for the application's life; a later application gets its own. (Looking for it
  // among the application's children by class would find any child: the class has no meta-object
  // of its own, and the application always has children.)
  static QPointer<TPlainToolTips> plainToolTips;
  if (qApp != nullptr && plainToolTips == nullptr) {
    plainToolTips = new TPlainToolTips(qApp);
    qApp->installEventFilter(plainToolTips);
  }
  SetFontInstalledQuery([](std::string_view face) {
    return QFontDatabase::families().contains(
        QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), Qt::CaseInsensitive);
  });
  SetSystemColourResolver(PaletteColour);
  SetRecycleBinHandler(
      [](const std::string& name) { return QFile::moveToTrash(QString::fromStdString(name)); });

  InstallScreenNumberFormat();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    ResetSettingsToStart(area.width(), area.height());
  }
}
