// The main window's looks: the visual style chosen from the style button's list, and the toolbar
// fonts and captions fitted to the window's width.
#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/StatusBar.h"
#include "shell/ui/Themes.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

QString ThemeActionName(int Index) {
  return QString("actTheme%1").arg(Index);
}

// The captions the toolbar shortens when it runs out of room, in the order it shortens them;
// Added is the text measured to see whether the long caption fits again.
struct TToolCaption {
  const char* Action;
  const char* Long;
  const char* Short;
  const char* Added;
};
constexpr TToolCaption ToolCaptions[] = {
    {"actPrintProject", "Print Project", "PrtPrj", "in oect"},
    {"actSummary", "Summary", "Summ", "ary"},
    {"actTileAll", "Tile All", "All", "Tile "},
    {"actColumn", "... Column", "... Col", "umn"},
    {"actStlCheck", "Steel Check", "StlChk", "ee ec"},
    {"actAddBeam", "Add Beam", "+Beam", "Add"},
};
// The order in which they are given back their long captions.
constexpr int LengthenOrder[] = {5, 1, 2, 3, 4, 0};

} // namespace

// The style button drops down the 24 styles; each entry is ticked while its style is in use.
void TMainWin::CreateThemeMenu() {
  auto* button = qobject_cast<QToolButton*>(fToolBar->widgetForAction(Action("actTheme")));
  auto* menu = new QMenu(button ? static_cast<QWidget*>(button) : this);
  menu->setObjectName("mnuThemes");
  for (int i = 0; i < ThemeCount; ++i) {
    QAction* a = NewAction(ThemeActionName(i), QString::fromStdString(ThemeCaption(i)), "",
                           [this, i] { ApplyTheme(i); });
    a->setCheckable(true);
    // The tick follows the style actually in use, not the click.
    connect(a, &QAction::triggered, this, [this, a, i] { a->setChecked(CurrentStyleIndex == i); });
    menu->addAction(a);
  }
  if (button) {
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
  }
}

void TMainWin::ApplyTheme(int Index) {
  const int asked = Index;
  // At start the index in use is "none", so that the stored style always applies.
  if (Index != CurrentStyleIndex || CurrentStyleIndex == NoThemeIndex) {
    FStyleChanging = true;
    CloseAllItemWindows();
    FTileState.Forget();
    for (int i = 0; i < ThemeCount; ++i)
      Action(ThemeActionName(i))->setChecked(false);
    if (Index >= 0 && Index < ThemeCount) {
      if (SwitchToTheme(Index))
        Action(ThemeActionName(Index))->setChecked(true);
      else
        MessageDialog("Visual style " + ThemeStyleName(Index) + " is not available", mtError,
                      mbClose);
    } else if (SwitchToTheme(WindowsThemeIndex)) {
      Action(ThemeActionName(WindowsThemeIndex))->setChecked(true);
      Index = WindowsThemeIndex;
      SetDefFont(this);
    }
    CurrentStyleIndex = Index;
    ConfigShared.ThemeName = ThemeStoredName(Index);
  }
  FStyleChanging = false;
  UpdateCaption();
  const QString hint =
      QString::fromStdString("Change theme (currently " + ThemeStoredName(asked) + ")");
  Action("actTheme")->setToolTip(hint);
  Action("actTheme")->setStatusTip(hint);
  fMdi->setBackground(
      ToQColor(LightenByTenths(FromQColor(ThemeBackgroundColour(CurrentStyleIndex)), 2)));
  fStatus->ProgressColour = FromQColor(ThemeHotButtonColour(CurrentStyleIndex));
  ActiveFormChanged();
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  // While the window is being made there is nothing to tile, and Tile All must not run on a
  // window that is not yet whole.
  if (FSetupDone)
    fDispatcher->HandleMainMessage(WM_TILEALL, 0, 0);
}

void TMainWin::ShowToolbarCaptions(bool On) {
  fToolBar->setToolButtonStyle(On ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  for (QAction* a : fToolBar->actions())
    if (QWidget* w = fToolBar->widgetForAction(a))
      w->setMinimumHeight(On ? 43 : 0);
  if (auto* check = fToolBar->findChild<QAction*>("actShowCaptions");
      check && check->isChecked() != On) {
    const QSignalBlocker quiet(check);
    check->setChecked(On);
  }
}

int TMainWin::ToolbarSpareWidth() const {
  // Measured from the buttons' own sizes, so that buttons the bar has moved into its overflow
  // list still count.
  int used = 0;
  const int spacing =
      fToolBar->style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, fToolBar);
  for (QAction* a : fToolBar->actions())
    if (QWidget* w = fToolBar->widgetForAction(a); w && a->isVisible())
      used += w->sizeHint().width() + spacing;
  const int frame =
      2 * fToolBar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, fToolBar) +
      fToolBar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, fToolBar);
  return fToolBar->width() - used - frame;
}

void TMainWin::FitBarFonts() {
  FResizePending = false;
  // The status bar's font, when the window has moved to another monitor (or the first time).
  const int monitor = MonitorNo(this);
  if (monitor != FMonitorNo) {
    FMonitorNo = monitor;
    QFont f = fStatus->font();
    int size = 12;
    const int room = fStatus->contentsRect().height() * 3 / 4;
    for (f.setPointSize(size); size > 6 && QFontMetrics(f).boundingRect("X").height() > room;
         f.setPointSize(--size)) {
    }
    fStatus->setFont(f);
  }
  const auto setToolbarFont = [this](const QFont& f) {
    fToolBar->setFont(f);
    for (QAction* a : fToolBar->actions())
      if (QWidget* w = fToolBar->widgetForAction(a))
        w->setFont(f);
  };
  // A roomy toolbar takes a larger font, up to 11 points.
  QFont font = fToolBar->font();
  while (font.pointSize() < 11 && ToolbarSpareWidth() > fToolBar->width() / 3) {
    font.setPointSize(font.pointSize() + 1);
    setToolbarFont(font);
  }
  // Short captions when there is no room, long ones where they fit.
  if (ToolbarSpareWidth() < 2)
    for (const TToolCaption& c : ToolCaptions) {
      if (ToolbarSpareWidth() >= 2)
        break;
      Action(c.Action)->setIconText(c.Short);
    }
  for (const int i : LengthenOrder) {
    const TToolCaption& c = ToolCaptions[i];
    QAction* a = Action(c.Action);
    if (a->iconText() == c.Short &&
        QFontMetrics(fToolBar->font()).horizontalAdvance(c.Added) < ToolbarSpareWidth())
      a->setIconText(c.Long);
  }
  // Still too narrow: a smaller font, down to 6 points.
  if (!StartupRunning)
    while (ToolbarSpareWidth() < 0 && font.pointSize() > 6) {
      font.setPointSize(font.pointSize() - 1);
      setToolbarFont(font);
      FResizePending = true;
      TFont stored;
      ApplyFontSetting(cvFontToolbar, &stored);
      StoreFontSetting(cvFontToolbar, FromQFont(font, ToQColor(stored.Color)));
    }
  SizeStatusPanels();
}
