// The diagram options dialog: see ChartOptionsDlg.h.
#include "beam/ui/ChartOptionsDlg.h"

#include "foundation/ColourFont.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ui/ProjectDialogSupport.h"
#include "shell/ui/ColourPickDlg.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Lets the user set colours, line widths, fonts and print sizes of the loading and B.M./S.F.
// diagrams, with one tab each for screen, printer and PDF. The constructor reads the stored
// options of each device and MakePage turns them into controls and small painted samples, kept in
// a page record per device. RefreshSamples takes the samples' colours and widths from those
// controls. OK runs InputFault first and StoreOptions only when it finds nothing, so the options
// are written for all three devices or for none. Cancel drops the edits, but the colour picker
// style is stored as soon as it is chosen.
constexpr int kHelpCtx = 100049;

// The last entry opens the colour dialog (index 41 with the palette's forty colours).
int CustomIndex(const QComboBox* Box) {
  return Box->count() - 1;
}

// The outline is drawn 15 wide and high because drawRect covers one pixel more than the size
// given, which fills the 16 pixel icon exactly. The black edge keeps a white or very pale colour
// visible in the list.
QIcon Swatch(TColor Colour) {
  QPixmap pix(16, 16);
  pix.fill(ToQColor(Colour));
  QPainter p(&pix);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 15, 15);
  return QIcon(pix);
}

// Looks for the colour in three places: the default of the box's tag (entry 0), the listed
// colours, then the "Custom ..." entry, which takes on any colour not found before. A listed
// colour equal to the default therefore shows as "Default".
void SelectColour(QComboBox* Box, TColor Colour) {
  const int tag = Box->property("Tag").toInt();
  if (Colour == DefaultChartColour(tag)) {
    Box->setCurrentIndex(0);
    return;
  }
  // The search stops before the last entry, since its data is only the colour last held there and
  // not a fixed choice.
  const int custom = CustomIndex(Box);
  for (int i = 1; i < custom; ++i)
    if (Box->itemData(i).toInt() == Colour) {
      Box->setCurrentIndex(i);
      return;
    }
  // A colour of its own: kept in the colour dialog's entry.
  Box->setItemData(custom, Colour);
  // The data and icon are set before the entry is selected, so that a slot run by the index change
  // already reads the new colour.
  Box->setItemIcon(custom, Swatch(Colour));
  Box->setCurrentIndex(custom);
}

// The colours of a picker kind between "Default" and the colour dialog's entry; the colour
// chosen stays chosen.
void FillSelector(QComboBox* Box, int Style) {
  // Read before the entries go: once they are removed, the current index no longer leads to the
  // colour chosen.
  const TColor chosen = SelectorColour(Box);
  // Removing and adding entries moves the current index several times. The colour is the same at
  // the end, so the samples need not hear of the steps between.
  const QSignalBlocker block(Box);
  // Entry 0, "Default", stays. Removing entry 1 again and again clears the rest, as the later
  // entries move up.
  while (Box->count() > 1)
    Box->removeItem(1);
  for (TColor c : PickerColours(Style))
    Box->addItem(Swatch(c), QString::fromStdString(ColourToRGBText(c)), c);
  // The last entry starts with the chosen colour, so the colour dialog opens on it even when the
  // colour is also in the list.
  Box->addItem("Custom ...", chosen);
  SelectColour(Box, chosen);
}

// The entries 1 to 9 stand at indexes 0 to 8, so a width of 4 is index 3. Readers of the box add
// the 1 back, and the clamp keeps the index within the list.
QComboBox* WidthBox(int Width, const QString& Name) {
  auto* box = new QComboBox;
  box->setObjectName(Name);
  for (int w = 1; w <= 9; ++w)
    box->addItem(QString::number(w));
  box->setCurrentIndex(ClampChartLineWidth(Width) - 1);
  return box;
}

QString FontLabel(const TFont& Font) {
  return QString::fromStdString(Font.Name) + " " + QString::number(Font.Size);
}

} // namespace

// ---- samples -----------------------------------------------------------------------------------

TChartSample::TChartSample(TKind Kind, const QString& Name) : fKind(Kind) {
  // The kind is already set by the initialiser list, which sizeHint needs to tell the low line
  // sample from the larger ones.
  setObjectName(Name);
  setMinimumSize(sizeHint());
}

// What A, B and C mean depends on the kind: total, dead and live load for Loading, the line's
// colour in A for Line, and the S.F. then the B.M. line for Diagram.
void TChartSample::SetColours(const QColor& Back, const QColor& A, const QColor& B,
                              const QColor& C) {
  fBack = Back;
  fA = A;
  fB = B;
  fC = C;
  update();
}

void TChartSample::SetLineWidth(int Width) {
  fWidth = std::max(1, Width);
  update();
}

QSize TChartSample::sizeHint() const {
  return fKind == Line ? QSize(60, 18) : QSize(90, 36);
}

void TChartSample::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // One pixel is taken off the right and the bottom because drawRect would otherwise put those
  // edges outside the widget.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  p.fillRect(r, fBack);
  p.setPen(Qt::gray);
  p.drawRect(r);
  const QRect in = r.adjusted(4, 4, -4, -4);
  switch (fKind) {
  case Loading: {
    // The total load filled, then the dead and the live load hatched backwards and forwards.
    const int third = in.width() / 3;
    p.fillRect(QRect(in.left(), in.top(), third, in.height()), fA);
    p.fillRect(QRect(in.left() + third, in.top(), third, in.height()),
               QBrush(fB, Qt::BDiagPattern));
    // The last panel takes what the division leaves over: an inner width of 82 gives panels of 27,
    // 27 and 28 pixels.
    p.fillRect(QRect(in.left() + 2 * third, in.top(), in.width() - 2 * third, in.height()),
               QBrush(fC, Qt::FDiagPattern));
    break;
  }
  case Line: {
    // A line sample is as tall as its line width + 1 pixels.
    const int h = fWidth + 1;
    // At the hinted height of 18 the centre is row 8. Width 1 fills rows 7 and 8, and width 9
    // fills rows 3 to 12, still inside the frame.
    p.fillRect(QRect(in.left(), in.center().y() - h / 2, in.width(), h), fA);
    break;
  }
  case Diagram: {
    QPen sf(fA, 2);
    QPen bm(fB, 2);
    const int mid = in.center().y();
    p.setPen(sf);
    // The S.F. line is a step: high over the left half, low over the right half.
    p.drawLine(in.left(), in.top() + 2, in.center().x(), in.top() + 2);
    p.drawLine(in.center().x(), in.bottom() - 2, in.right(), in.bottom() - 2);
    p.setPen(bm);
    QPolygon curve;
    for (int x = in.left(); x <= in.right(); x += 2) {
      const double t = static_cast<double>(x - in.left()) / std::max(1, in.width());
      // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, so the B.M. curve starts at
      // mid-height and sags by up to half the inner height. At the hinted size the inner height is
      // 27 and the middle is row 17, and the lowest point is 13 rows down, at row 30, the last
      // inner row.
      curve << QPoint(x, mid + static_cast<int>(std::lround(4.0 * t * (1 - t) * in.height() / 2)));
    }
    p.drawPolyline(curve);
    break;
  }
  }
}

TGradientLabel::TGradientLabel(const QString& Text, TColor Colour, const QString& Name)
    : fText(Text), fStart(ToQColor(Colour)), fEnd(ToQColor(LightenByTenths(Colour, 7))) {
  setObjectName(Name);
  QFont f = font();
  f.setPointSize(15);
  f.setBold(true);
  setFont(f);
  // The minimum width comes from the full 15 point font, before FitFont can shrink it, so a long
  // text does not make the strip narrower.
  setMinimumWidth(sizeHint().width());
}

QColor TGradientLabel::TextColour() const {
  // The text crosses the whole gradient, so its colour is chosen against both ends and not just
  // the start colour.
  return ToQColor(ContrastTextColour(FromQColor(fStart), FromQColor(fEnd)));
}

QSize TGradientLabel::sizeHint() const {
  // The text stands on its side, so the font's height gives the label's width.
  return QSize(QFontMetrics(font()).height() + 8, 200);
}

void TGradientLabel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  FitFont();
}

// A long printer name makes the text a point smaller at a time, down to 6 points, until it fits
// the label's height less 30.
void TGradientLabel::FitFont() {
  QFont f = font();
  // Each fit starts again from 15 points, so the text grows back when the label gets taller. At a
  // height of 200 the text has 170 pixels to fit into.
  f.setPointSize(15);
  while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(fText) > height() - 30)
    f.setPointSize(f.pointSize() - 1);
  setFont(f);
}

void TGradientLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, fStart);
  g.setColorAt(1, fEnd);
  // Filled before the painter is turned, so that the gradient runs from top to bottom of the label
  // itself.
  p.fillRect(rect(), g);
  p.setPen(TextColour());
  p.setFont(font());
  // Read from the foot upwards, down the page's side.
  p.translate(0, height());
  // After the move to the foot and the quarter turn, the painter's x axis runs up the label. That
  // is why the text rectangle below has height and width exchanged.
  p.rotate(-90);
  p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, fText);
}

// ---- the dialog
// ----------------------------------------------------------------------------------

TColor SelectorColour(QComboBox* Box) {
  const int tag = Box->property("Tag").toInt();
  // An index of -1, a box with nothing selected, also counts as "Default".
  if (Box->currentIndex() <= 0)
    return DefaultChartColour(tag);
  return static_cast<TColor>(Box->currentData().toInt());
}

QTabWidget* TChartOpsDlg::Tabs() const {
  return fTabs;
}

TChartOpsDlg::TChartOpsDlg(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ChartOpsDlg");
  setWindowTitle("Loading and BM/SF diagram options");
  auto* layout = new QVBoxLayout(this);
  fTabs = new TPageControl;
  fTabs->setObjectName("tcDevices");
  // The device tabs in their page colours, or the visual style's tabs when the user asked.
  UseColouredTabs(fTabs);
  layout->addWidget(fTabs);
  // Must be set before the pages are made, since ColourBox fills its lists by it. The clamp brings
  // a stored value outside the range to the nearest style, and the unary plus turns the
  // enumerators into int, as std::clamp needs one type throughout.
  fPickerStyle =
      std::clamp(static_cast<int>(SettingInteger(cvColourPicker)), +psPalette, +psSpectrum);
  const QString printer = QPrinterInfo::defaultPrinterName();
  for (int device : {ChartScreen, ChartPrinter, ChartPDF}) {
    TDiagramOptions o = ChartOptions(device);
    // Widths beyond 1 to 9 are mended in the record itself, whatever the dialog's end.
    o.SFLineWidth = ClampChartLineWidth(o.SFLineWidth);
    o.BMLineWidth = ClampChartLineWidth(o.BMLineWidth);
    SetChartOptions(device, o);
    QWidget* page = MakePage(device, o);
    const QString name = device == ChartScreen    ? QString("Screen")
                         : device == ChartPrinter ? QString("Printer")
                                                  : QString("PDF");
    // The device number is also used as the tab index, in the menu loop below and in InputFault,
    // so the tabs have to be added in the order of those numbers.
    fTabs->addTab(page, name);
    if (device == ChartPrinter && !printer.isEmpty()) {
      page->setToolTip("Settings apply to " + printer);
      fTabs->setTabToolTip(1, "Printer (" + printer + ")");
    }
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Ok |
                                       QDialogButtonBox::Cancel);
  buttons->setObjectName("Buttons");
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // A size typed that the box could not read stays as typed and is named: nothing is stored
    // until it is corrected.
    if (const std::string fault = InputFault(); !fault.empty()) {
      WarningMessage(fault + ": correct it and press OK again");
      return;
    }
    StoreOptions();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [] { ShowHelpContext(kHelpCtx); });
  layout->addWidget(buttons);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("btCancel");
  buttons->button(QDialogButtonBox::Help)->setObjectName("btHelp");
  ApplyEnterEscPreference(this);
  EscPressesCancel(this);
  fTabs->setCurrentIndex(0);

  // A right click on a page chooses how every colour selector offers its colours.
  fPickerMenu = NewPickerMenu(this, [this](int Style) { SetPickerStyle(Style); });
  for (int device : {ChartScreen, ChartPrinter, ChartPDF}) {
    QWidget* page = fTabs->widget(device);
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page](const QPoint& At) { fPickerMenu->popup(page->mapToGlobal(At)); });
  }
  // The boxes already have this style, so this call only writes the clamped value back to the
  // settings and marks it in the menu. It has to come after the menu is made.
  SetPickerStyle(fPickerStyle);
}

void TChartOpsDlg::SetPickerStyle(int Style) {
  Style = std::clamp(Style, +psPalette, +psSpectrum);
  // Stored at once and not with the other options, so Cancel does not take it back.
  SetSettingInteger(cvColourPicker, Style);
  MarkPickerStyle(fPickerMenu, Style);
  // Refilling is skipped when the style is unchanged. Otherwise every selector on all three pages
  // is refilled, and the null test passes over the background boxes that only the screen page has.
  if (Style == fPickerStyle)
    return;
  fPickerStyle = Style;
  for (TPage& p : fPages)
    for (QComboBox* box : p.Colour)
      if (box != nullptr)
        FillSelector(box, Style);
}

QComboBox* TChartOpsDlg::ColourBox(int Tag, TColor Colour, const QString& Name) {
  auto* box = new QComboBox;
  box->setObjectName(Name);
  // The tag picks the default colour in SelectColour and SelectorColour, so it must be set before
  // either is called for this box.
  box->setProperty("Tag", Tag);
  box->addItem(Swatch(DefaultChartColour(Tag)), "Default", DefaultChartColour(Tag));
  box->setItemData(0, "Default", Qt::ToolTipRole);
  box->addItem("Custom ...", Colour);
  // The box is first made with just "Default" and a "Custom ..." entry holding the stored colour.
  // Selecting that entry lets FillSelector read the colour as the chosen one and find its place in
  // the full list.
  box->setCurrentIndex(1);
  FillSelector(box, fPickerStyle);
  // activated comes from the user's choice only, even when the entry was already current. So
  // "Custom ..." can be chosen again to change its colour, and selecting it from code does not
  // open the dialog.
  connect(box, qOverload<int>(&QComboBox::activated), this, [this, box](int Index) {
    if (Index != CustomIndex(box))
      return;
    const QColor chosen = QColorDialog::getColor(
        ToQColor(static_cast<TColor>(box->itemData(CustomIndex(box)).toInt())), this);
    // A cancelled colour dialog gives an invalid colour, and the entry then keeps the one it had.
    if (chosen.isValid())
      SelectColour(box, FromQColor(chosen));
  });
  return box;
}

void TChartOpsDlg::ChooseFont(TFont& Font, QPushButton* Button) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, ToQFont(Font), this);
  if (!ok)
    return;
  // A QFont carries no colour, so the old font's colour is passed on. The result goes into the
  // page record and reaches the options only through StoreOptions.
  Font = FromQFont(chosen, ToQColor(Font.Color));
  Button->setText(FontLabel(Font));
}

QWidget* TChartOpsDlg::MakePage(int Device, const TDiagramOptions& O) {
  TPage& p = Page(Device);
  const bool screen = Device == ChartScreen;
  const QString suffix = screen ? "Screen" : Device == ChartPrinter ? "Printer" : "PDF";
  auto* page = new QWidget;
  page->setObjectName("ts" + suffix);
  auto* side = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  side->addLayout(form, 1);
  QString labelText = suffix;
  if (Device == ChartPrinter && !QPrinterInfo::defaultPrinterName().isEmpty())
    labelText += " (" + QPrinterInfo::defaultPrinterName() + ")";
  p.Label = new TGradientLabel(labelText, SettingColour(cvTabColour0 + Device), "gl" + suffix);
  side->addWidget(p.Label);
  p.LoadSample = new TChartSample(TChartSample::Loading, "smLoading" + suffix);
  p.SFSample = new TChartSample(TChartSample::Line, "smSFLine" + suffix);
  p.BMSample = new TChartSample(TChartSample::Line, "smBMLine" + suffix);
  const auto withSample = [](QWidget* Control, QWidget* Sample) {
    auto* row = new QHBoxLayout;
    row->addWidget(Control, 1);
    row->addWidget(Sample);
    return row;
  };
  // Tags 1 to 5 are the screen's colours and 6 to 10 are shared by printer and PDF, which thus
  // have the same defaults. The S.F. line, at i = 3, has tag 4 on the screen and 9 on the other
  // two.
  const int firstTag = screen ? 1 : 6;
  const char* captions[] = {"Total load fill colour:", "Dead load hatching:", "Live load hatching:",
                            "S.F. line colour:", "B.M. line colour:"};
  // This order, matched by the captions, fixes the index of each box in p.Colour. RefreshSamples
  // and StoreOptions read the boxes by the same indexes.
  const TColor colours[] = {O.TotalFill, O.DeadHatch, O.LiveHatch, O.SFLine, O.BMLine};
  for (int i = 0; i < 5; ++i) {
    p.Colour[std::size_t(i)] =
        ColourBox(firstTag + i, colours[i], QString("cbColour%1").arg(firstTag + i));
    if (i == 3)
      form->addRow(captions[i], withSample(p.Colour[3], p.SFSample));
    else if (i == 4)
      form->addRow(captions[i], withSample(p.Colour[4], p.BMSample));
    else
      form->addRow(captions[i], p.Colour[std::size_t(i)]);
  }
  if (screen) {
    // Each background beside the sample of its own diagram: the loads on the loading diagram's,
    // the two lines on the B.M. and S.F. diagram's.
    p.Colour[5] = ColourBox(11, O.LoadBack, "cbColour11");
    p.Colour[6] = ColourBox(12, O.BMSFBack, "cbColour12");
    p.Colour[5]->setToolTip("Loading diagram background");
    p.Colour[6]->setToolTip("B.M. and S.F. diagram background");
    p.LoadSample->setToolTip("Loading diagram");
    p.DiagramSample = new TChartSample(TChartSample::Diagram, "smDiagram" + suffix);
    p.DiagramSample->setToolTip("B.M. and S.F. diagram");
    form->addRow("Background:", withSample(p.Colour[5], p.LoadSample));
    form->addRow("Background:", withSample(p.Colour[6], p.DiagramSample));
    // The screen has one width for both lines. It shows the S.F. width, no B.M. box is made, and
    // StoreOptions writes the value to both.
    p.SFWidth = WidthBox(O.SFLineWidth, "cbLineWidth" + suffix);
    form->addRow("Line width:", p.SFWidth);
  } else {
    form->addRow("", p.LoadSample);
    p.SFWidth = WidthBox(O.SFLineWidth, "cbSFWidth" + suffix);
    p.BMWidth = WidthBox(O.BMLineWidth, "cbBMWidth" + suffix);
    form->addRow("S.F. Line width", p.SFWidth);
    form->addRow("B.M. Line width", p.BMWidth);
    p.WidthMM = new TWholeBox(nullptr, qPrintable("seWidth" + suffix), 40, 150, 5);
    p.WidthMM->setValue(O.WidthMM);
    p.HeightMM = new TWholeBox(nullptr, qPrintable("seHeight" + suffix), 30, 120, 5);
    p.HeightMM->setValue(O.HeightMM);
    auto* size = new QHBoxLayout;
    size->addWidget(p.WidthMM);
    size->addWidget(new QLabel("x Height:"));
    size->addWidget(p.HeightMM);
    form->addRow("Diagram size (mm) Width:", size);
    auto* group = new QGroupBox("Print both");
    auto* radios = new QHBoxLayout(group);
    p.SideBySide = new QRadioButton("side by side");
    p.SideBySide->setObjectName("rbSideBySide" + suffix);
    p.Vertically = new QRadioButton("vertically");
    p.Vertically->setObjectName("rbVertically" + suffix);
    // Both buttons end up in the same group box, which makes them exclude each other, so
    // StoreOptions needs to ask only one of them.
    radios->addWidget(p.SideBySide);
    radios->addWidget(p.Vertically);
    (O.Tile ? p.SideBySide : p.Vertically)->setChecked(true);
    form->addRow(group);
    p.Border = new TWholeBox(nullptr, qPrintable("seBorder" + suffix), 0, 20, 1);
    p.Border->setValue(O.BorderWidth);
    p.Border->setToolTip("Border width in pixels (0=none)");
    form->addRow("Border width:", p.Border);
  }
  // Working copies of the fonts: the buttons change these, so Cancel leaves the stored fonts
  // alone.
  p.Title = O.TitleFont;
  p.Legend = O.LegendFont;
  p.TitleFont = new QPushButton(FontLabel(p.Title));
  p.TitleFont->setObjectName("btnTitleFont" + suffix);
  p.LegendFont = new QPushButton(FontLabel(p.Legend));
  p.LegendFont->setObjectName("btnLegendFont" + suffix);
  // The slot keeps a reference to the page record, so the record must stay where it is for as long
  // as the dialog lives.
  connect(p.TitleFont, &QPushButton::clicked, this,
          [this, &p] { ChooseFont(p.Title, p.TitleFont); });
  connect(p.LegendFont, &QPushButton::clicked, this,
          [this, &p] { ChooseFont(p.Legend, p.LegendFont); });
  form->addRow("Title font", p.TitleFont);
  form->addRow("Legend font", p.LegendFont);
  for (QComboBox* box : p.Colour)
    if (box != nullptr)
      connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
              [this, Device] { RefreshSamples(Device); });
  for (QComboBox* box : {p.SFWidth, p.BMWidth})
    if (box != nullptr)
      connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
              [this, Device] { RefreshSamples(Device); });
  // The boxes got their values before the connections were made, so the samples need this first
  // call to show them.
  RefreshSamples(Device);
  return page;
}

void TChartOpsDlg::RefreshSamples(int Device) {
  TPage& p = Page(Device);
  // The samples cannot be drawn without a width, so a page whose controls are not yet made is left
  // alone.
  if (p.LoadSample == nullptr || p.SFWidth == nullptr)
    return;
  const auto colour = [&p](std::size_t i) {
    // A box the page does not have reads as white.
    return p.Colour[i] != nullptr ? ToQColor(SelectorColour(p.Colour[i])) : QColor(Qt::white);
  };
  const bool screen = Device == ChartScreen;
  // Printer and PDF pages have no background selectors, and their samples are drawn on white.
  const QColor loadBack = screen ? colour(5) : QColor(Qt::white);
  const QColor lineBack = screen ? colour(6) : QColor(Qt::white);
  p.LoadSample->SetColours(loadBack, colour(0), colour(1), colour(2));
  p.SFSample->SetColours(lineBack, colour(3));
  p.BMSample->SetColours(lineBack, colour(4));
  p.SFSample->SetLineWidth(p.SFWidth->currentIndex() + 1);
  // On the screen page the B.M. sample takes the shared width box.
  p.BMSample->SetLineWidth((p.BMWidth != nullptr ? p.BMWidth : p.SFWidth)->currentIndex() + 1);
  if (p.DiagramSample != nullptr)
    p.DiagramSample->SetColours(colour(6), colour(3), colour(4));
}

std::string TChartOpsDlg::InputFault() {
  // The screen page has no typed sizes, so only the other two are checked. The first fault found,
  // printer before PDF, ends the search.
  for (int device : {ChartPrinter, ChartPDF}) {
    TPage& p = Page(device);
    const std::string on = device == ChartPrinter ? " (printer)" : " (PDF)";
    for (const auto& [box, name, unit] :
         {std::tuple<TWholeBox*, std::string, const char*>{p.WidthMM, "Diagram width" + on, " mm"},
          {p.HeightMM, "Diagram height" + on, " mm"},
          {p.Border, "Border width" + on, " pixels"}})
      if (std::string fault = box->Fault(name, unit); !fault.empty()) {
        // The tab is brought forward first, because a box on a hidden page could not show the
        // focus it is given.
        fTabs->setCurrentIndex(device);
        box->setFocus();
        return fault;
      }
  }
  return "";
}

void TChartOpsDlg::StoreOptions() {
  for (int device : {ChartScreen, ChartPrinter, ChartPDF}) {
    TPage& p = Page(device);
    // Starts from the stored options, so fields without a control on this page, such as the
    // diagram size for the screen, keep their values.
    TDiagramOptions o = ChartOptions(device);
    o.TotalFill = SelectorColour(p.Colour[0]);
    o.DeadHatch = SelectorColour(p.Colour[1]);
    o.LiveHatch = SelectorColour(p.Colour[2]);
    o.SFLine = SelectorColour(p.Colour[3]);
    o.BMLine = SelectorColour(p.Colour[4]);
    if (device == ChartScreen) {
      o.LoadBack = SelectorColour(p.Colour[5]);
      o.BMSFBack = SelectorColour(p.Colour[6]);
      o.SFLineWidth = o.BMLineWidth = p.SFWidth->currentIndex() + 1;
    } else {
      o.SFLineWidth = p.SFWidth->currentIndex() + 1;
      o.BMLineWidth = p.BMWidth->currentIndex() + 1;
      // The typed sizes are read without another check, which is why InputFault has to come first.
      o.WidthMM = p.WidthMM->value();
      o.HeightMM = p.HeightMM->value();
      o.Tile = p.SideBySide->isChecked();
      o.BorderWidth = p.Border->value();
    }
    o.TitleFont = p.Title;
    o.LegendFont = p.Legend;
    SetChartOptions(device, o);
  }
}

int ShowChartOptions() {
  TChartOpsDlg dialog;
  // On OK the options are already stored when exec returns, and the result only tells the caller
  // whether that happened.
  return dialog.exec() == QDialog::Accepted ? mrOk : mrCancel;
}
