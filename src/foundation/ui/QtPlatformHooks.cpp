// Qt answers to the core's desktop hooks.
#include "foundation/ui/QtPlatformHooks.h"

#include "foundation/ColourFont.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>

namespace {

TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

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

// Tooltips show file names, item names and texts from files. The toolkit reads a tooltip that
// looks like markup as a page, pictures and all (a name holding "<img src=/dev/zero>" would be
// read until memory runs out): such a tooltip is shown as the text it is.
class TPlainToolTips : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() != QEvent::ToolTip)
      return false;
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (widget == nullptr)
      return false;
    const auto* help = static_cast<QHelpEvent*>(Event);
    QString tip = widget->toolTip();
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      const QAction* action = menu->actionAt(help->pos());
      if (action == nullptr || !menu->toolTipsVisible())
        return false;
      tip = action->toolTip();
    }
    if (tip.isEmpty() || !Qt::mightBeRichText(tip))
      return false;
    QToolTip::showText(help->globalPos(), PlainToolTipShown(tip), widget, {},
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

void InstallQtPlatformHooks() {
  // Found by its name: the filter class has no meta-object of its own, so a search by its type
  // would take any child of the application for it.
  const QString filterName = QStringLiteral("PlainToolTips");
  if (qApp != nullptr &&
      qApp->findChild<QObject*>(filterName, Qt::FindDirectChildrenOnly) == nullptr) {
    auto* filter = new TPlainToolTips(qApp);
    filter->setObjectName(filterName);
    qApp->installEventFilter(filter);
  }
  SetFontInstalledQuery([](std::string_view face) {
    return QFontDatabase::families().contains(
        QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), Qt::CaseInsensitive);
  });
  SetSystemColourResolver(PaletteColour);
  SetRecycleBinHandler(
      [](const std::string& name) { return QFile::moveToTrash(QString::fromStdString(name)); });

  const QLocale locale;
  const QString decimal = locale.decimalPoint();
  const QString group = locale.groupSeparator();
  if (decimal.size() == 1) {
    SetDecimalSeparator(decimal.at(0).unicode());
  }
  if (group.size() == 1) {
    SetThousandSeparator(group.at(0).unicode());
  }

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    ResetSettingsToStart(area.width(), area.height());
  }
}
