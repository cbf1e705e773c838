// The window colours dialog.
#include "shell/ui/ColourPickDlg.h"

#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "shell/ui/Main.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <stdexcept>

// Edits a working set of window colours in a dialog and stores it on OK. Loaded colours are pushed
// into named selector buttons; for item, flash and hint colours the selectors then hold the user's
// choices until they are read back by name. Tab colours take another path: a choice goes straight
// into the working set, from which the tab bar paints itself. The picker style is shared by all
// selectors and goes to the settings as soon as it is chosen, so Cancel doesn't undo it.
std::function<bool(TColor& Colour, QWidget* Parent)> ChooseColourHook;

namespace {

constexpr int WindowColoursHelp = 100048;

// Answers false when the user cancels, and the platform dialog path then leaves Colour as it was.
// A set hook replaces that dialog completely.
bool ChooseColour(TColor& Colour, QWidget* Parent) {
  if (ChooseColourHook)
    return ChooseColourHook(Colour, Parent);
  const QColor c = QColorDialog::getColor(ToQColor(Colour), Parent, "Colour");
  // QColorDialog reports a cancel as an invalid colour.
  if (!c.isValid())
    return false;
  Colour = FromQColor(c);
  return true;
}

// The tabs drawn in the working colours while they are not themed: the active tab filled over its
// whole rectangle, the others inset by 2 pixels, "-n-" in black on light and white on dark.
class TWorkingTabBar : public QTabBar {
public:
  TWorkingTabBar(const TWindowColours& Colours, QWidget* Parent)
      : QTabBar(Parent), fColours(Colours) {}

protected:
  // Reads the working colours at every paint, so code that changes them only has to call update()
  // on the bar. The tab index is also the index into Tabs, so the bar must not hold more tabs than
  // Tabs has entries.
  void paintEvent(QPaintEvent* Event) override {
    if (fColours.ThemeTabs) {
      QTabBar::paintEvent(Event);
      return;
    }
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
      const TColor c = fColours.Tabs[static_cast<std::size_t>(i)];
      QRect r = tabRect(i);
      // Left, top and right move in by 2 pixels but the bottom edge stays, so an inactive tab
      // still reaches the bar's lower edge.
      if (i != currentIndex())
        r.adjust(2, 2, -2, 0);
      p.fillRect(r, ToQColor(c));
      p.setPen(IsLightColour(c) ? Qt::black : Qt::white);
      p.drawText(r, Qt::AlignCenter, QString("-%1-").arg(i + 1));
    }
  }

private:
  // A reference, not a copy: the bar must see each edit of the dialog's colours, and the
  // referenced object must exist whenever the bar paints.
  const TWindowColours& fColours;
};

} // namespace

// The order of the result matters, because the swatch grid is filled row by row using
// PickerColumns. The hex cube gives 216 colours, the spectrum 7 * 12 + 12 = 96 and the palette 40.
// An unknown style gets the palette.
std::vector<TColor> PickerColours(int Style) {
  std::vector<TColor> c;
  switch (Style) {
  case psHexPicker:
    // The colour cube: six steps of each primary.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          c.push_back(RGB(r * 51, g * 51, b * 51));
    break;
  case psSpectrum:
    // Twelve hues from red round to magenta, each from dark through full to pale, then greys.
    for (int shade = 0; shade < 7; ++shade)
      for (int hue = 0; hue < 12; ++hue) {
        const QColor full = QColor::fromHsv(hue * 30, 255, 255);
        // darker() divides the brightness by factor / 100. Shades 0 to 2 use factors 280, 220 and
        // 160, shade 3 is the full hue, and shades 4 to 6 lower the saturation to 200, 145 and 90.
        const QColor tone = shade < 3    ? full.darker(100 + (3 - shade) * 60)
                            : shade == 3 ? full
                                         : QColor::fromHsv(hue * 30, 255 - (shade - 3) * 55, 255);
        c.push_back(FromQColor(tone));
      }
    // Twelve greys fill exactly one more row of the spectrum; multiplying before dividing makes
    // the steps run 0, 23, 46 and so on up to exactly 255.
    for (int grey = 0; grey < 12; ++grey)
      c.push_back(RGB(grey * 255 / 11, grey * 255 / 11, grey * 255 / 11));
    break;
  default:
    // The palette: the forty colours of the usual office palette.
    for (const unsigned rgb :
         {0x000000u, 0x993300u, 0x333300u, 0x003300u, 0x003366u, 0x000080u, 0x333399u, 0x333333u,
          0x800000u, 0xFF6600u, 0x808000u, 0x008000u, 0x008080u, 0x0000FFu, 0x666699u, 0x808080u,
          0xFF0000u, 0xFF9900u, 0x99CC00u, 0x339966u, 0x33CCCCu, 0x3366FFu, 0x800080u, 0x999999u,
          0xFF00FFu, 0xFFCC00u, 0xFFFF00u, 0x00FF00u, 0x00FFFFu, 0x00CCFFu, 0x993366u, 0xC0C0C0u,
          0xFF99CCu, 0xFFCC99u, 0xFFFF99u, 0xCCFFCCu, 0xCCFFFFu, 0x99CCFFu, 0xCC99FFu, 0xFFFFFFu})
      c.push_back(RGB(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                      static_cast<int>(rgb & 0xFF)));
    break;
  }
  return c;
}

// Chosen so that every row is full: 216 / 18 = 12 rows, 96 / 12 = 8 rows and 40 / 8 = 5 rows. A
// change in the number of colours in PickerColours needs a matching look here.
int PickerColumns(int Style) {
  return Style == psHexPicker ? 18 : Style == psSpectrum ? 12 : 8;
}

QMenu* NewPickerMenu(QWidget* Parent, const std::function<void(int Style)>& Chosen) {
  auto* menu = new QMenu(Parent);
  menu->setObjectName("AdvPopupMenu1");
  // An action group is exclusive by default, so checking one style unchecks the others.
  auto* styles = new QActionGroup(menu);
  const struct {
    const char* Name;
    const char* Caption;
  } items[] = {{"puPalette", "Palette"}, {"puHexPicker", "Hex Picker"}, {"puSpectrum", "Spectrum"}};
  // The style value indexes items, so the order of that table must follow the values of the style
  // constants.
  for (int style = psPalette; style <= psSpectrum; ++style) {
    QAction* a = menu->addAction(items[style].Caption);
    a->setObjectName(items[style].Name);
    a->setData(style);
    a->setCheckable(true);
    styles->addAction(a);
    // Chosen is captured by copy because the caller may pass a temporary, which would be gone by
    // the time an action is triggered.
    QObject::connect(a, &QAction::triggered, menu, [Chosen, style] { Chosen(style); });
  }
  return menu;
}

// Finds the action by the style kept in its data. setChecked emits toggled but not triggered, so
// marking a style doesn't run the menu's Chosen callback again.
void MarkPickerStyle(QMenu* Menu, int Style) {
  for (QAction* a : Menu->actions())
    a->setChecked(a->data().toInt() == Style);
}

TColourSelector::TColourSelector(const QString& Name, TColor Automatic, QWidget* Parent)
    : QToolButton(Parent), fAutomatic(Automatic) {
  setObjectName(Name);
  setToolTip("Click to change colour");
  setMinimumSize(48, 22);
  // The button has two parts: the arrow opens the drop-down, while a click on the body goes
  // directly to the colour dialog through the clicked connection below.
  setPopupMode(QToolButton::MenuButtonPopup);
  auto* menu = new QMenu(this);
  QAction* automatic = menu->addAction("Automatic");
  automatic->setObjectName("actAutomatic");
  // fAutomatic is read when the action is triggered, so a later SetAutomatic takes effect without
  // reconnecting; the tab selector relies on this when the active tab changes.
  connect(automatic, &QAction::triggered, this, [this] { Choose(fAutomatic); });
  QAction* more = menu->addAction("More colours ...");
  more->setObjectName("actMoreColours");
  const auto chooseMore = [this] {
    TColor c = fColour;
    if (ChooseColour(c, this))
      Choose(c);
  };
  connect(more, &QAction::triggered, this, chooseMore);
  connect(this, &QToolButton::clicked, this, chooseMore);
  // Must come before SetPickerStyle, which inserts the swatches through menu().
  setMenu(menu);
  // Over a selector, the right button is the selector's, not the dialog's.
  setContextMenuPolicy(Qt::PreventContextMenu);
  SetColour(Automatic);
  SetPickerStyle(psPalette);
}

// The drop-down's swatches between "Automatic" and "More colours ...".
void TColourSelector::SetPickerStyle(int Style) {
  if (Style < psPalette || Style > psSpectrum)
    Style = psPalette;
  // Avoids rebuilding the grid for an unchanged style. The constructor's first call builds
  // swatches only if fStyle differs from psPalette at that point.
  if (Style == fStyle)
    return;
  fStyle = Style;
  if (fSwatchAction) {
    menu()->removeAction(fSwatchAction);
    // A QWidgetAction owns its default widget, so this also deletes the old swatch grid. fSwatches
    // is invalid from here until the new grid is assigned below.
    delete fSwatchAction;
  }
  fSwatches = new QWidget;
  fSwatches->setObjectName("Swatches");
  auto* grid = new QGridLayout(fSwatches);
  grid->setSpacing(1);
  grid->setContentsMargins(4, 2, 4, 2);
  const std::vector<TColor> colours = PickerColours(Style);
  const int columns = PickerColumns(Style);
  const int side = Style == psPalette ? 18 : 12;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    auto* swatch = new QToolButton(fSwatches);
    swatch->setObjectName(QString("swatch%1").arg(i));
    swatch->setFixedSize(side, side);
    swatch->setAutoRaise(true);
    swatch->setStyleSheet(
        QString("QToolButton { background-color: %1; border: 1px solid #808080; }")
            .arg(ToQColor(colours[i]).name()));
    swatch->setToolTip(ToQColor(colours[i]).name().toUpper());
    const TColor c = colours[i];
    connect(swatch, &QToolButton::clicked, this, [this, c] {
      // A click on a widget embedded in a menu doesn't close the menu by itself.
      menu()->close();
      Choose(c);
    });
    // With 8 columns, swatch 20 lands in row 20 / 8 = 2, column 20 % 8 = 4.
    grid->addWidget(swatch, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  }
  fSwatchAction = new QWidgetAction(menu());
  fSwatchAction->setObjectName("actSwatches");
  fSwatchAction->setDefaultWidget(fSwatches);
  const QList<QAction*> items = menu()->actions();
  // The old swatch action is gone by now, so items[1] is "More colours ..." and the grid goes in
  // front of it. A null position would append it instead.
  menu()->insertAction(items.size() > 1 ? items[1] : nullptr, fSwatchAction);
}

QToolButton* TColourSelector::Swatch(int Index) const {
  return fSwatches ? fSwatches->findChild<QToolButton*>(QString("swatch%1").arg(Index)) : nullptr;
}

// Shows a colour without emitting Chosen, so filling the dialog from the working set doesn't count
// as a manual choice.
void TColourSelector::SetColour(TColor Colour) {
  fColour = ColorToRGB(Colour);
  setStyleSheet(QString("QToolButton { background-color: %1; }").arg(ToQColor(fColour).name()));
}

// The path for user choices. It emits the stored colour, after ColorToRGB, rather than the
// argument.
void TColourSelector::Choose(TColor Colour) {
  SetColour(Colour);
  emit Chosen(fColour);
}

TWinColorDialog::TWinColorDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName("WinColorDialog");
  setWindowTitle("Window Colours");
  setToolTip("");
  SetDefFont(this);

  // The output colours by item kind, in two columns.
  auto* selectors = new QGridLayout;
  // Rounded up so that an odd count puts the extra item on the left. With 11 entries perColumn is
  // 6, and entry 7 goes to row 1 of the right half, grid columns 2 and 3.
  const int perColumn = (ItemColourCount + 1) / 2;
  for (int i = 0; i < ItemColourCount; ++i) {
    const TItemColourEntry& e = ItemColourEntries[static_cast<std::size_t>(i)];
    // The object name is the key by which Selector, GetColor and SetColor find this button, so it
    // must match the entry's name.
    auto* s = new TColourSelector(e.Name, e.Light, this);
    s->setToolTip(e.Label);
    auto* label = new QLabel(QString(e.Label) + ": ");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int row = i % perColumn;
    const int col = (i / perColumn) * 2;
    selectors->addWidget(label, row, col);
    selectors->addWidget(s, row, col + 1);
    connect(s, &TColourSelector::Chosen, this, [this](TColor) { fColours.ManualChoice(); });
  }
  // The notice and hint colours, below the second column.
  const struct {
    const char* Name;
    TColor Automatic;
  } pairs[] = {{"acsFlash1", RGB(224, 224, 255)},
               {"acsFlash2", RGB(194, 180, 254)},
               {"acsHint1", RGB(192, 192, 192)},
               {"acsHint2", RGB(255, 255, 255)}};
  // The first grid row below both item columns. A label uses the current row before row++ moves
  // on, so it stands beside the first selector of its pair.
  int row = perColumn;
  for (int k = 0; k < 4; ++k) {
    if (k % 2 == 0)
      selectors->addWidget(new QLabel(k == 0 ? "Flash messages:" : "Hints:"), row, 2,
                           Qt::AlignRight);
    auto* s = new TColourSelector(pairs[k].Name, pairs[k].Automatic, this);
    selectors->addWidget(s, row++, 3);
    connect(s, &TColourSelector::Chosen, this, [this](TColor) { fColours.ManualChoice(); });
  }

  auto* defaults = new QHBoxLayout;
  auto* btSetLightColors = new QPushButton("Light defaults");
  btSetLightColors->setObjectName("btSetLightColors");
  auto* btSetDarkColors = new QPushButton("Dark defaults");
  btSetDarkColors->setObjectName("btSetDarkColors");
  defaults->addWidget(btSetLightColors);
  defaults->addWidget(btSetDarkColors);
  connect(btSetLightColors, &QPushButton::clicked, this, [this] {
    // The selectors' current values go into the working set first. Otherwise ShowColours would
    // overwrite the user's unsaved choices with older values wherever the defaults leave a colour
    // alone.
    TakeColours();
    fColours.SetLightDefaults();
    ShowColours();
  });
  connect(btSetDarkColors, &QPushButton::clicked, this, [this] {
    TakeColours();
    fColours.SetDarkDefaults();
    ShowColours();
  });

  // The tab colours.
  auto* tabs = new QHBoxLayout;
  tabs->addWidget(new QLabel("Tab colours:"));
  pcTabColours = new TWorkingTabBar(fColours, this);
  pcTabColours->setObjectName("pcTabColours");
  for (int i = 1; i <= TabColourCount; ++i)
    pcTabColours->addTab(QString::number(i));
  tabs->addWidget(pcTabColours);
  acsTabs = new TColourSelector("acsTabs", DefaultTabColour(0), this);
  tabs->addWidget(acsTabs);
  btSetTabColours = new QToolButton;
  btSetTabColours->setObjectName("btSetTabColours");
  btSetTabColours->setText("Use defaults");
  tabs->addWidget(btSetTabColours);
  cbThemeTabs = new QCheckBox("Tabs use current theme");
  cbThemeTabs->setObjectName("cbThemeTabs");
  tabs->addWidget(cbThemeTabs);
  // Connected after the tabs are added and acsTabs exists, since adding the first tab already
  // changes the current index. While the tabs are themed, the selector keeps showing the window
  // colour.
  connect(pcTabColours, &QTabBar::currentChanged, this, [this](int Index) {
    if (Index < 0)
      return;
    acsTabs->SetAutomatic(DefaultTabColour(Index));
    if (!fColours.ThemeTabs)
      acsTabs->SetColour(fColours.Tabs[static_cast<std::size_t>(Index)]);
  });
  connect(acsTabs, &TColourSelector::Chosen, this, &TWinColorDialog::TabChosen);
  connect(btSetTabColours, &QToolButton::clicked, this, [this] {
    fColours.UseDefaultTabColours();
    acsTabs->SetColour(fColours.Tabs[static_cast<std::size_t>(pcTabColours->currentIndex())]);
    pcTabColours->update();
  });
  connect(cbThemeTabs, &QCheckBox::toggled, this, &TWinColorDialog::ThemeTabsChanged);

  auto* buttons = new QHBoxLayout;
  auto* btHelp = new QPushButton("Help");
  btHelp->setObjectName("btHelp");
  auto* btOK = new QPushButton("O&K");
  btOK->setObjectName("btOK");
  auto* btCancel = new QPushButton("Ca&ncel");
  btCancel->setObjectName("btCancel");
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  connect(btHelp, &QPushButton::clicked, this, [] { OpenHelpContext(WindowColoursHelp); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Nesting the row layouts in the dialog's own layout gives the labels and buttons created
  // without a parent this dialog as their parent.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(selectors);
  layout->addLayout(defaults);
  layout->addLayout(tabs);
  layout->addLayout(buttons);
  if (QWidget* first = findChild<QWidget*>("acsBeamLoads"))
    first->setFocus();

  // The right-click menu chooses how every selector offers its colours.
  setToolTip("Right-click for colour picker options");
  AdvPopupMenu1 = NewPickerMenu(this, [this](int Style) { SetPickerStyle(Style); });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
    // An open drop-down closes first.
    for (TColourSelector* s : findChildren<TColourSelector*>())
      if (s->menu()->isVisible())
        s->menu()->close();
    AdvPopupMenu1->popup(mapToGlobal(At));
  });
  // Must come last: it needs the selectors to exist as children and AdvPopupMenu1 to be set. It
  // also writes the setting back, so an out-of-range stored style becomes the palette.
  SetPickerStyle(SettingInteger(cvColourPicker));
}

void TWinColorDialog::SetPickerStyle(int Style) {
  if (Style < psPalette || Style > psSpectrum)
    Style = psPalette;
  SetSettingInteger(cvColourPicker, Style);
  for (TColourSelector* s : findChildren<TColourSelector*>())
    s->SetPickerStyle(Style);
  MarkPickerStyle(AdvPopupMenu1, Style);
}

TColourSelector* TWinColorDialog::Selector(const std::string& Name) const {
  return findChild<TColourSelector*>(QString::fromStdString(Name));
}

// An unknown name throws instead of returning a substitute colour, so a mismatch between the
// tables and the selectors shows up at once.
TColor TWinColorDialog::GetColor(const std::string& Name) const {
  const TColourSelector* s = Selector(Name);
  if (!s)
    throw std::logic_error("TWinColorDialog.GetColor: " + Name + " not found");
  return s->Colour();
}

void TWinColorDialog::SetColor(const std::string& Name, TColor Colour) {
  TColourSelector* s = Selector(Name);
  if (!s)
    throw std::logic_error("TWinColorDialog.SetColor: " + Name + " not found");
  s->SetColour(Colour);
}

void TWinColorDialog::ShowColours() {
  for (std::size_t i = 0; i < ItemColourEntries.size(); ++i)
    SetColor(ItemColourEntries[i].Name, fColours.Items[i]);
  SetColor("acsFlash1", fColours.Flash1);
  SetColor("acsFlash2", fColours.Flash2);
  SetColor("acsHint1", fColours.Hint1);
  SetColor("acsHint2", fColours.Hint2);
  // setChecked emits toggled only when the state changes, so the handler is called explicitly
  // below to refresh the tab controls in either case; blocking the signal keeps it from running
  // twice.
  const QSignalBlocker block(cbThemeTabs);
  cbThemeTabs->setChecked(fColours.ThemeTabs);
  ThemeTabsChanged(fColours.ThemeTabs);
}

// Tab colours and ThemeTabs are absent here because their handlers have already written them to
// the working set.
void TWinColorDialog::TakeColours() {
  for (std::size_t i = 0; i < ItemColourEntries.size(); ++i)
    fColours.Items[i] = GetColor(ItemColourEntries[i].Name);
  fColours.Flash1 = GetColor("acsFlash1");
  fColours.Flash2 = GetColor("acsFlash2");
  fColours.Hint1 = GetColor("acsHint1");
  fColours.Hint2 = GetColor("acsHint2");
}

// "Automatic" gives the active tab its default colour; any other choice becomes its colour.
void TWinColorDialog::TabChosen(TColor Colour) {
  const int tab = pcTabColours->currentIndex();
  if (tab < 0)
    return;
  fColours.Tabs[static_cast<std::size_t>(tab)] = Colour;
  pcTabColours->update();
}

// Switching to the theme leaves the Tabs entries untouched: only the selector's display changes,
// and SetColour emits nothing. Unchecking the box therefore brings the user's own tab colours
// back.
void TWinColorDialog::ThemeTabsChanged(bool Themed) {
  fColours.ThemeTabs = Themed;
  btSetTabColours->setEnabled(!Themed);
  acsTabs->setEnabled(!Themed);
  if (Themed) {
    acsTabs->SetColour(FromQColor(palette().color(QPalette::Window)));
    cbThemeTabs->setToolTip("Uncheck to choose your own tab colours");
  } else {
    // With no current tab the index is -1, so the first tab's colour is shown.
    const int tab = std::max(0, pcTabColours->currentIndex());
    acsTabs->SetColour(fColours.Tabs[static_cast<std::size_t>(tab)]);
    cbThemeTabs->setToolTip("Check to choose use theme tab colours");
  }
  pcTabColours->update();
}

int PickWindowColours(QWidget* Parent) {
  TWinColorDialog dlg(Parent);
  dlg.Colours().Load();
  // Needed before exec: the selectors start with their automatic colours, and TakeColours would
  // otherwise store those over the loaded ones.
  dlg.ShowColours();
  const int result = dlg.exec();
  if (result != QDialog::Accepted)
    return result;
  dlg.TakeColours();
  dlg.Colours().Store();
  return result;
}
