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
#include <QLocale>
#include <QPalette>
#include <QScreen>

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

} // namespace

void InstallQtPlatformHooks() {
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
