// The fonts dialog.
#include "shell/ui/ChangeFont.h"

#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDrag>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

float RTFPrintWidth = 0;
float RTFBlankLine = 0;
bool RTFUnitsCm = false;

std::function<bool(TFont& Font, QWidget* Parent)> ChooseSlotFontHook;

namespace {

constexpr int FontsHelp = 100047;
constexpr int PrinterPage = 1;
constexpr int OutputSlots = 6; // the slots every page has
constexpr int ToolbarSlot = 6;
constexpr int PrjMgrSlot = 7;
constexpr int DialogsSlot = 8;

const char* const SlotCaptions[TChangeFontDlg::SlotsPerPage] = {
    "Normal",   "Notes",   "Emphasis",    "Section name", "Subhead",
    "Code Ref", "Toolbar", "Project mgr", "Dialogs"};
const char* const SlotNames[TChangeFontDlg::SlotsPerPage] = {"btNormal",  "btNotes",   "btEmphasis",
                                                             "btSection", "btSubhead", "btECRef",
                                                             "btToolbar", "btPrjMgr",  "btDialogs"};
// The font settings of the Screen page's slots, in the order they are loaded and stored.
constexpr int ScreenFontIds[TChangeFontDlg::SlotsPerPage] = {
    cvFontNormal, cvFontNote,    cvFontEmphasis, cvFontSection, cvFontSubhead,
    cvFontECRef,  cvFontToolbar, cvFontPrjMgr,   cvFontDialog};
// The percentage edits: setting, caption, lowest value.
const struct {
  int Id;
  const char* Caption;
  int Min;
  int Max;
} PercentEdits[6] = {{cvLineSpacing, "Line spacing: ", 50, 150},
                     {cvBlankLine, "%   Blank line:", 0, 100},
                     {cvPrinterLineSpacing, "Line spacing:", 50, 150},
                     {cvPrinterBlankLine, "%   Blank line:", 0, 100},
                     {cvPDFLineSpacing, "Line spacing:", 50, 150},
                     {cvPDFBlankLine, "%   Blank line:", 0, 100}};
const char* const PageNames[TChangeFontDlg::PageCount] = {"Screen", "Printer", "PDF", "RTF export"};
constexpr double CmPerInch = 2.54;
const char* const SampleMime = "application/x-korvantis-font-sample";

// The platform's font dialog with the slot's options; Apply hands the dialog's current font to
// OnApply. The size chosen is kept within the slot sizes.
bool ChooseFont(TFont& Font, QWidget* Parent, const TFontChoice& Choice,
                const std::function<void(const TFont&)>& OnApply) {
  bool ok = false;
  if (ChooseSlotFontHook) {
    ok = ChooseSlotFontHook(Font, Parent);
  } else {
    QFontDialog dialog(ToQFont(Font), Parent);
    dialog.setWindowTitle("Font");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts, Choice.ScalableOnly);
    if (Choice.ApplyNo >= 0)
      if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* apply = box->addButton(QDialogButtonBox::Apply);
        apply->setObjectName("btApply");
        QObject::connect(apply, &QPushButton::clicked, &dialog, [&dialog, &Font, &OnApply] {
          OnApply(FromQFont(dialog.currentFont(), ToQColor(Font.Color)));
        });
      }
    ok = dialog.exec() == QDialog::Accepted;
    if (ok)
      Font = FromQFont(dialog.selectedFont(), ToQColor(Font.Color));
  }
  if (ok)
    Font.Size = std::clamp(Font.Size, MinSlotFontSize, MaxSlotFontSize);
  return ok;
}

// The coloured label down a page's right edge: the page's tab colour shading to that colour
// lightened by seven tenths, the caption written upwards in the colour that contrasts with both.
class TPageLabel : public QWidget {
public:
  TPageLabel(const QString& Caption, int TabIndex, QWidget* Parent = nullptr)
      : QWidget(Parent), fCaption(Caption), fColour(SettingColour(cvTabColour0 + TabIndex)) {
    setAccessibleName(Caption);
    setMinimumWidth(30);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    QFont f = ThemedDialogFont();
    f.setPointSize(14);
    f.setBold(true);
    setFont(f);
  }
  QString Caption() const { return fCaption; }
  QColor TextColour() const {
    return ToQColor(ContrastTextColour(fColour, LightenByTenths(fColour, 7)));
  }
  QSize sizeHint() const override { return {QFontMetrics(font()).height() + 10, 200}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, ToQColor(fColour));
    shade.setColorAt(1, ToQColor(LightenByTenths(fColour, 7)));
    p.fillRect(rect(), shade);
    // A caption longer than the label is made smaller, down to 6 points.
    QFont f = font();
    while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(fCaption) > height() - 10)
      f.setPointSize(f.pointSize() - 1);
    p.setFont(f);
    p.setPen(TextColour());
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, fCaption);
  }

private:
  QString fCaption;
  TColor fColour;
};

} // namespace

TChangeFontDlg::TChangeFontDlg(QWidget* Parent) : QDialog(Parent), fPages(new TPageControl) {
  setObjectName("ChangeFontDlg");
  setWindowTitle("SCREEN, PRINTER, PDF AND RTF FONTS");
  SetDefFont(this);
  fPages->setObjectName("pcPages");
  for (int p = 0; p < PageCount; ++p)
    fPages->addTab(BuildPage(p),
                   SettingFlag(cvTabsUseTheme) && p == 3 ? "RTF Export" : PageNames[p]);
  UseColouredTabs(fPages);

  auto* buttons = new QHBoxLayout;
  auto* btOK = new QPushButton("OK");
  btOK->setObjectName("btOK");
  auto* btCancel = new QPushButton("Cancel");
  btCancel->setObjectName("btCancel");
  auto* btHelp = new QPushButton("Help");
  btHelp->setObjectName("btHelp");
  connect(btHelp, &QPushButton::clicked, this, [] { OpenHelpContext(FontsHelp); });
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  connect(btOK, &QPushButton::clicked, this, [this] {
    if (const std::string fault = InputFault(); !fault.empty()) {
      WarningMessage(fault + ": correct it and press OK again");
      return;
    }
    accept();
  });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  if (ConfigShared.DialogsUseEnterEsc)
    UseEnterEscKeys(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fPages, 1);
  layout->addLayout(buttons);
  fPages->setCurrentIndex(0);
  if (auto* normal = findChild<QPushButton*>("btNormal0"))
    normal->setFocus();
}

QWidget* TChangeFontDlg::BuildPage(int Page) {
  auto* page = new QWidget;
  page->setObjectName(QString("page%1").arg(Page));
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(page);
  outer->addWidget(body, 1);
  static const char* const labels[PageCount] = {"Screen", "Printer", "PDF", "RTF"};
  QString caption = labels[Page];
  if (Page == PrinterPage && PrinterAvailable())
    caption += " (" + QString::fromStdString(DefaultPrinterName()) + ")";
  auto* label = new TPageLabel(caption, Page, page);
  label->setObjectName(QString("lPageLabel%1").arg(Page));
  outer->addWidget(label);
  auto* grid = new QGridLayout(body);
  int row = 0;
  if (Page == PrinterPage) {
    auto* printer = new QLabel("Printer: " + QString::fromStdString(DefaultPrinterName()));
    printer->setObjectName("lPrinter");
    grid->addWidget(printer, row++, 0, 1, 3);
  }
  const int slotCount = Page == 0 ? SlotsPerPage : OutputSlots;
  for (int s = 0; s < slotCount; ++s) {
    auto* button = new QPushButton(SlotCaptions[s]);
    button->setObjectName(QString("%1%2").arg(SlotNames[s]).arg(Page));
    auto* sample = new QLabel;
    sample->setObjectName(QString("lSample%1_%2").arg(Page).arg(s));
    sample->setMinimumWidth(220);
    FontLab[static_cast<std::size_t>(Index(Page, s))] = sample;
    sample->setProperty("SlotIndex", Index(Page, s));
    sample->setAcceptDrops(true);
    sample->installEventFilter(this);
    grid->addWidget(button, row, 0);
    grid->addWidget(sample, row++, 1, 1, 2);
    connect(button, &QPushButton::clicked, this, [this, Page, s] { ChangeSlotFont(Page, s); });
  }
  if (Page < 3) {
    auto* spacing = new QHBoxLayout;
    for (int k = 0; k < 2; ++k) {
      const auto& e = PercentEdits[Page * 2 + k];
      auto* edit = new TWholeBox(nullptr, qPrintable(QString("sePercent%1").arg(Page * 2 + k)),
                                 e.Min, e.Max, 5);
      fPercent[static_cast<std::size_t>(Page * 2 + k)] = edit;
      spacing->addWidget(new QLabel(e.Caption));
      spacing->addWidget(edit);
    }
    spacing->addWidget(new QLabel("%"));
    spacing->addStretch();
    grid->addLayout(spacing, row++, 0, 1, 3);
  } else {
    const auto unitRow = [&](const char* Caption, const char* Hint, TDecimalBox*& Edit,
                             QComboBox*& Units, const char* Name, double Min) {
      Edit = new TDecimalBox(nullptr, Name, 2, Min, 60.0);
      Edit->setSingleStep(0.1);
      Edit->setToolTip(Hint);
      Units = new QComboBox;
      Units->setObjectName(QString(Name) + "Units");
      Units->addItems({" in.", " cm."});
      grid->addWidget(new QLabel(Caption), row, 0);
      grid->addWidget(Edit, row, 1);
      grid->addWidget(Units, row++, 2);
      connect(Units, &QComboBox::currentIndexChanged, this, &TChangeFontDlg::UnitChanged);
    };
    unitRow("Print width:", "Actual width of output excluding margins", edPrintWidth, cbWidthUnits,
            "edPrintWidth", 4.0);
    unitRow("Blank line:", "Actual height of blank line", edBlankLine, cbBlankUnits, "edBlankLine",
            0.0);
  }
  if (Page == 0) {
    auto* reset = new QPushButton("Reset");
    reset->setObjectName("btReset");
    reset->setToolTip("Resets all fonts to default except PM and Toolbar");
    connect(reset, &QPushButton::clicked, this, &TChangeFontDlg::ResetFonts);
    grid->addWidget(reset, row++, 2, Qt::AlignRight);
    auto* hint = new QLabel("You can change font sizes using the Ctrl+Plus/Minus keys");
    hint->setObjectName("lHint");
    grid->addWidget(hint, row++, 0, 1, 3);
  }
  grid->setRowStretch(row, 1);
  return page;
}

std::string TChangeFontDlg::InputFault() {
  static const char* const percentNames[6] = {"Screen line spacing",  "Screen blank line",
                                              "Printer line spacing", "Printer blank line",
                                              "PDF line spacing",     "PDF blank line"};
  for (std::size_t k = 0; k < fPercent.size(); ++k)
    if (std::string fault = fPercent[k]->Fault(percentNames[k], "%"); !fault.empty()) {
      fPages->setCurrentIndex(static_cast<int>(k / 2));
      fPercent[k]->setFocus();
      return fault;
    }
  for (const auto& [box, units, name] : {std::tuple<TDecimalBox*, QComboBox*, const char*>{
                                             edPrintWidth, cbWidthUnits, "Print width"},
                                         {edBlankLine, cbBlankUnits, "Blank line"}})
    if (std::string fault = box->Fault(name, units->currentText().toStdString()); !fault.empty()) {
      fPages->setCurrentIndex(3);
      box->setFocus();
      return fault;
    }
  return "";
}

// Either unit box chooses for both; the values follow the unit.
void TChangeFontDlg::UnitChanged(int UnitIndex) {
  if (fUnitsSyncing)
    return;
  fUnitsSyncing = true;
  cbWidthUnits->setCurrentIndex(UnitIndex);
  cbBlankUnits->setCurrentIndex(UnitIndex);
  fUnitsSyncing = false;
  const bool cm = UnitIndex == 1;
  const double factor = cm ? CmPerInch : 1.0 / CmPerInch;
  const double width = edPrintWidth->value() * factor;
  const double blank = edBlankLine->value() * factor;
  for (TDecimalBox* e : {edPrintWidth, edBlankLine})
    e->setDecimals(cm ? 1 : 2);
  edPrintWidth->setValue(width);
  edBlankLine->setValue(blank);
}

TFontChoice TChangeFontDlg::FontChoiceFor(int Page, int SlotNo) {
  TFontChoice c;
  c.ScalableOnly = Page != 0;
  // The main window numbers the output fonts 0 to 4 as the slots; the reference font has no
  // number there, and the toolbar, project manager and dialog fonts take effect on OK.
  if (Page == 0 && SlotNo >= 0 && SlotNo <= 4)
    c.ApplyNo = SlotNo;
  return c;
}

void TChangeFontDlg::ApplySlotFont(int SlotNo, const TFont& Font) {
  const int number = FontChoiceFor(0, SlotNo).ApplyNo;
  if (number < 0)
    return;
  TFont font = Font;
  fApplied = true;
  SendToMainWindow(WM_SETFONTSETTING, number, reinterpret_cast<std::intptr_t>(&font));
}

void TChangeFontDlg::ChangeSlotFont(int Page, int SlotNo) {
  TFont font = Slot(Page, SlotNo);
  if (!ChooseFont(font, this, FontChoiceFor(Page, SlotNo),
                  [this, SlotNo](const TFont& f) { ApplySlotFont(SlotNo, f); }))
    return;
  if (Page == 0 && SlotNo >= ToolbarSlot)
    font.Color = FromQColor(QApplication::palette().color(QPalette::WindowText));
  Slot(Page, SlotNo) = font;
  RefreshSamples();
}

void TChangeFontDlg::ResetFonts() {
  static const struct {
    int Size;
    bool Bold;
    bool Italic;
  } standard[OutputSlots] = {{11, false, false}, {11, false, true}, {11, true, false},
                             {12, true, false},  {14, true, false}, {8, true, false}};
  const std::string face = BaseFontFace().empty() ? std::string("Arial") : BaseFontFace();
  for (int s = 0; s < OutputSlots; ++s) {
    TFont& f = Slot(0, s);
    f.Name = face;
    f.Size = standard[s].Size;
    f.Bold = standard[s].Bold;
    f.Italic = standard[s].Italic;
    f.Underline = false;
  }
  const TColor dialogColour = Slot(0, DialogsSlot).Color;
  Slot(0, DialogsSlot) = DefaultDialogFont();
  Slot(0, DialogsSlot).Color = dialogColour;
  RefreshSamples();
}

void TChangeFontDlg::StepScreenFonts(int Step) {
  for (int s = 0; s < OutputSlots; ++s)
    Slot(0, s).Size += Step;
  RefreshSamples();
}

void TChangeFontDlg::keyPressEvent(QKeyEvent* Event) {
  const bool ctrlPad =
      (Event->modifiers() & Qt::ControlModifier) && (Event->modifiers() & Qt::KeypadModifier);
  if (ctrlPad && Event->key() == Qt::Key_Plus) {
    if (fPages->currentIndex() == 0)
      StepScreenFonts(1);
    Event->accept();
    return;
  }
  if (ctrlPad && Event->key() == Qt::Key_Minus) {
    StepScreenFonts(-1);
    Event->accept();
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TChangeFontDlg::DropSample(int FromIndex, int ToIndex) {
  const int count = static_cast<int>(BufferFont.size());
  if (FromIndex < 0 || FromIndex >= count || ToIndex < 0 || ToIndex >= count)
    return;
  BufferFont[static_cast<std::size_t>(ToIndex)].Name =
      BufferFont[static_cast<std::size_t>(FromIndex)].Name;
  RefreshSamples();
}

// Every sample can be dragged onto any other; what travels is the dragged slot's index.
bool TChangeFontDlg::eventFilter(QObject* Watched, QEvent* Event) {
  auto* sample = qobject_cast<QLabel*>(Watched);
  if (!sample || !sample->property("SlotIndex").isValid())
    return QDialog::eventFilter(Watched, Event);
  switch (Event->type()) {
  case QEvent::MouseButtonPress:
    if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
      auto* drag = new QDrag(sample);
      auto* data = new QMimeData;
      data->setData(SampleMime, QByteArray::number(sample->property("SlotIndex").toInt()));
      drag->setMimeData(data);
      drag->exec(Qt::CopyAction);
      return true;
    }
    break;
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto* e = static_cast<QDragMoveEvent*>(Event);
    if (e->mimeData()->hasFormat(SampleMime)) {
      e->acceptProposedAction();
      return true;
    }
    break;
  }
  case QEvent::Drop: {
    auto* e = static_cast<QDropEvent*>(Event);
    if (e->mimeData()->hasFormat(SampleMime)) {
      DropSample(e->mimeData()->data(SampleMime).toInt(), sample->property("SlotIndex").toInt());
      e->acceptProposedAction();
      return true;
    }
    break;
  }
  default:
    break;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TChangeFontDlg::RefreshSamples() {
  for (int p = 0; p < PageCount; ++p)
    for (int s = 0; s < SlotsPerPage; ++s)
      if (QLabel* l = Sample(p, s)) {
        const TFont& f = Slot(p, s);
        l->setFont(ToQFont(f));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ToQColor(f.Color));
        l->setPalette(pal);
        l->setText(QString::fromStdString(f.Name) + " " + QString::number(f.Size) + " ");
      }
}

void TChangeFontDlg::LoadFromSettings() {
  for (std::size_t k = 0; k < fPercent.size(); ++k)
    fPercent[k]->setValue(SettingInteger(PercentEdits[k].Id));
  for (int s = 0; s < SlotsPerPage; ++s)
    ApplyFontSetting(ScreenFontIds[s], &Slot(0, s));
  for (int p = 1; p < PageCount; ++p)
    for (int s = 0; s < OutputSlots; ++s)
      Slot(p, s) = PrintFontTable[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(s)];
  // The toolbar, project manager and dialog fonts are drawn in the style's text colours.
  const QPalette pal = QApplication::palette();
  Slot(0, ToolbarSlot).Color = FromQColor(pal.color(QPalette::ButtonText));
  Slot(0, PrjMgrSlot).Color = FromQColor(pal.color(QPalette::Text));
  Slot(0, DialogsSlot).Color = FromQColor(pal.color(QPalette::WindowText));
  fUnitsSyncing = true;
  cbWidthUnits->setCurrentIndex(RTFUnitsCm ? 1 : 0);
  cbBlankUnits->setCurrentIndex(RTFUnitsCm ? 1 : 0);
  fUnitsSyncing = false;
  for (TDecimalBox* e : {edPrintWidth, edBlankLine})
    e->setDecimals(RTFUnitsCm ? 1 : 2);
  edBlankLine->setValue(RTFBlankLine);
  edPrintWidth->setValue(RTFPrintWidth);
  RefreshSamples();
}

void TChangeFontDlg::StoreToSettings() {
  for (std::size_t k = 0; k < fPercent.size(); ++k)
    SetSettingInteger(PercentEdits[k].Id, fPercent[k]->value());
  for (int s = 0; s < SlotsPerPage; ++s)
    StoreFontSetting(ScreenFontIds[s], Slot(0, s));
  for (int p = 1; p < PageCount; ++p)
    for (int s = 0; s < OutputSlots; ++s)
      PrintFontTable[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(s)] = Slot(p, s);
  RTFUnitsCm = cbWidthUnits->currentIndex() == 1;
  RTFBlankLine = static_cast<float>(edBlankLine->value());
  RTFPrintWidth = static_cast<float>(edPrintWidth->value());
}

int ChangeFonts(QWidget* Parent) {
  // The output fonts as they were, for a Cancel after Apply.
  std::array<TFont, 5> before;
  for (int s = 0; s < 5; ++s)
    ApplyFontSetting(ScreenFontIds[s], &before[static_cast<std::size_t>(s)]);
  TChangeFontDlg dlg(Parent);
  dlg.LoadFromSettings();
  const int result = dlg.exec();
  if (result == QDialog::Accepted) {
    dlg.StoreToSettings();
  } else if (dlg.FontsApplied()) {
    for (int s = 0; s < 5; ++s)
      SendToMainWindow(WM_SETFONTSETTING, s,
                       reinterpret_cast<std::intptr_t>(&before[static_cast<std::size_t>(s)]));
  }
  return result;
}
