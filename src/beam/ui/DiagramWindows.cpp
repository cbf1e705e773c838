// The diagram windows: see DiagramWindows.h.
#include "beam/ui/DiagramWindows.h"

#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "platform/Paths.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/MainHost.h"
#include "shell/ViewerContent.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

// Held in a variable, so another function can take the dialog's place. It answers the chosen path,
// or an empty string when the dialog is cancelled.
std::function<std::string(const std::string&, const std::string&, const std::string&)>
    DiagramSaveFileName = [](const std::string& Title, const std::string& Folder,
                             const std::string& Proposed) {
      QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(Title),
                         QString::fromStdString(Folder), "JPG files (*.jpg *.jpeg);;All files (*)");
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      // A name typed without an extension gets this one.
      dialog.setDefaultSuffix("jpg");
      dialog.setOption(QFileDialog::DontConfirmOverwrite); // the overwrite question comes next
      dialog.selectFile(QString::fromStdString(Proposed));
      if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
      return dialog.selectedFiles().front().toStdString();
    };

namespace {

// The settings that keep each window's place.
struct TPlaceIds {
  int Left, Top, Width, Height;
};
// ShowDiagram reads these settings and closeEvent writes them, so both must get them here to agree
// on where a window's place is kept.
TPlaceIds PlaceIds(bool BMSF) {
  return BMSF ? TPlaceIds{cvBMSFDiagLeft, cvBMSFDiagTop, cvBMSFDiagWidth, cvBMSFDiagHeight}
              : TPlaceIds{cvLoadDiagLeft, cvLoadDiagTop, cvLoadDiagWidth, cvLoadDiagHeight};
}

// The drawing area: paints the chart of its form.
class TChartArea : public QWidget {
public:
  explicit TChartArea(TChartForm* Form) : QWidget(Form), fForm(Form) {
    setObjectName("ChartArea");
    // Tells Qt not to clear the background before painting, which avoids flicker; PaintChart
    // therefore has to fill the chart's whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (TBaseChart* chart = fForm->GetChart()) {
      // Uses the options the chart was built with, so text is drawn in the fonts it was laid out
      // for.
      TQtChartMetrics metrics(chart->Options, this);
      PaintChart(painter, *chart, metrics);
    }
  }
  // Relayout fits the chart to the new size and requests the repaint.
  void resizeEvent(QResizeEvent*) override { fForm->Relayout(); }

private:
  TChartForm* fForm;
};

// Opens a fresh window for the tag at its stored place. The options come first because the form's
// chart takes the current ones when it is built. An exception ends here as a message and does not
// reach the caller.
void ShowDiagram(TMainWin& Main, bool BMSF, int Id, int Tag) {
  try {
    UseScreenChartOptions();
    // Deleted at once, so that a search by this tag finds only the new window.
    if (QMdiSubWindow* old = Main.SubWindowWithTag(Tag))
      delete old;
    const TPlaceIds ids = PlaceIds(BMSF);
    // A stored place left of or above the area is moved to its edge and written back: -20 becomes
    // 0.
    const int left = std::max(SettingInteger(ids.Left), 0);
    const int top = std::max(SettingInteger(ids.Top), 0);
    SetSettingInteger(ids.Left, left);
    SetSettingInteger(ids.Top, top);
    const auto availW = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
    const auto availH = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    const TDiagramPlace p = DiagramWindowPlace(left, top, SettingInteger(ids.Width),
                                               SettingInteger(ids.Height), availW, availH);
    auto* form = new TChartForm(BMSF, Tag);
    // The item's address is kept as a plain number in the property; the form does not own the
    // item.
    form->setProperty("AssocItem", QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(
                                       ProjectItems().ItemWithWinNo(Tag))));
    // TRect takes the right and bottom edges, not the size: left 40 and width 600 give right 640.
    QMdiSubWindow* sub =
        Main.AddItemWindow(form, TRect{p.Left, p.Top, p.Left + p.Width, p.Top + p.Height});
    sub->setWindowTitle(form->windowTitle());
    // Called once the form sits in its frame, so that the new caption reaches the frame's title
    // too. It also builds the chart, which Relayout then fits to the area.
    form->SetChartId(Id);
    form->Relayout();
    sub->showNormal();
    Main.MdiArea()->setActiveSubWindow(sub);
    sub->raise();
  } catch (const std::exception& e) {
    ShowTaskWarning(
        "Error", std::string(BMSF ? "Show BM/SF diagram error: " : "Show loading diagram error: ") +
                     e.what());
  }
}

} // namespace

// Builds the form with its menu bar, right-click menu and drawing area, but no chart yet; GetChart
// makes that when first asked.
TChartForm::TChartForm(bool BMSF, int Tag, QWidget* Parent) : QWidget(Parent), fBMSF(BMSF) {
  setObjectName(BMSF ? "BMSFDiagForm" : "LoadDiagForm");
  // Closing the form does not delete it by itself.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // RetagDiagramWindow may change this property later, so commands read the tag when they are sent
  // and not here.
  setProperty("Tag", Tag);
  setProperty("Content", static_cast<int>(BMSF ? vcBMSFDiagram : vcLoadDiagram));
  setProperty("WindowKind", static_cast<int>(TItemWindowKind::Chart));
  // The window takes the focus when made active or clicked, so that its menu's keys (Alt+L,
  // Alt+G) reach it; without, the focus stays on its frame, outside the keys' reach.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  fMenu = new QMenuBar(this);
  fMenu->setObjectName("Menu1");
  // Keeps the menu inside this window even on platforms that move menu bars to the top of the
  // screen.
  fMenu->setNativeMenuBar(false);
  // Alt+H opens the main window's Help menu and Alt+G runs "Other chart": the menu takes R.
  fView1 = fMenu->addMenu("G&raph");
  fView1->setObjectName("View1");
  fPopup1 = new QMenu(this);
  fPopup1->setObjectName("Popup1");
  // Adds one menu entry and connects it. A shortcut works only while the focus is within this
  // form, so several open diagrams can share Alt+L. The action is also added to the form, since
  // that focus rule looks at the widgets an action belongs to.
  const auto add = [this](QMenu* Menu, const QString& Caption, const QString& Shortcut,
                          auto&& Slot) {
    QAction* a = Menu->addAction(Caption);
    if (!Shortcut.isEmpty()) {
      a->setShortcut(QKeySequence(Shortcut));
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    connect(a, &QAction::triggered, this, Slot);
    return a;
  };
  const unsigned other = BMSF ? WM_SHOWLOADDIAG : WM_SHOWBMSFDIAG;
  add(fView1, "Show &loads", "Alt+L", [this] { SendCommand(WM_SHOWLOADS); });
  fOtherMenu = add(fView1, "Other chart", "Alt+G", [this, other] { SendCommand(other); });
  // The members are read when the entry is chosen, so it does not matter that fPrintPopup is set
  // only further down.
  fPrintMenu =
      add(fView1, "Print with calculations", "", [this] { TogglePrint(fPrintMenu, fPrintPopup); });
  add(fView1, "Copy to clipboard", "", [this] { CopyToClipboard(); });
  add(fView1, "Save as JPEG file", "", [this] { SaveAsJPEG(); });
  add(fPopup1, "Show loads", "", [this] { SendCommand(WM_SHOWLOADS); });
  fOtherPopup = add(fPopup1, "Show other chart", "", [this, other] { SendCommand(other); });
  fPrintPopup =
      add(fPopup1, "Print with loads", "", [this] { TogglePrint(fPrintPopup, fPrintMenu); });
  fPopup1->addSeparator();
  add(fPopup1, "Copy to clipboard", "", [this] { CopyToClipboard(); });
  add(fPopup1, "Save as JPEG file", "", [this] { SaveAsJPEG(); });
  // Qt flips a checkable action before it reports the choice, so TogglePrint already sees the new
  // state.
  for (QAction* a : {fPrintMenu, fPrintPopup})
    a->setCheckable(true);
  // The other diagram by name.
  for (QAction* a : {fOtherMenu, fOtherPopup})
    a->setText(BMSF ? "Loading diagram" : "BM && SF diagram");

  fArea = new TChartArea(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The layout places the menu above the drawing area and leaves the area all the remaining
  // height.
  layout->setMenuBar(fMenu);
  layout->addWidget(fArea, 1);
  setWindowTitle(QString::fromStdString(Caption()));
}

TChartForm::~TChartForm() = default;

// For chart 12 of the loading kind this gives "12: BEAM LOADING DIAGRAM".
std::string TChartForm::Caption() const {
  return std::to_string(fChartId) + ": " +
         (fBMSF ? std::string("B.M. AND S.F. DIAGRAM") : std::string("BEAM LOADING DIAGRAM"));
}

void TChartForm::SetChartId(int Id) {
  // The chart is tested too, so that the first call goes through even when the id equals the one
  // the form started with.
  if (Id == fChartId && fChart)
    return;
  // Assigned before GetChart, which builds the chart for the id stored here.
  fChartId = Id;
  setWindowTitle(QString::fromStdString(Caption()));
  if (parentWidget())
    parentWidget()->setWindowTitle(windowTitle());
  if (fChart)
    fChart->SetId(Id);
  else
    GetChart();
  const bool print = fChart && fChart->GetPrintWithLoads();
  // Setting a mark from code does not count as the user choosing the entry, so TogglePrint is not
  // run.
  fPrintMenu->setChecked(print);
  fPrintPopup->setChecked(print);
}

// Builds the chart on first use and keeps it. The metrics are made first because the chart
// receives their address. A hidden area may have no size yet, hence the minimum of 1. The vertical
// scale is not computed here; Relayout does that.
TBaseChart* TChartForm::GetChart() {
  if (!fChart) {
    const TDiagramOptions options = ChartOptions(ChartCurrent);
    fMetrics = std::make_unique<TQtChartMetrics>(options, fArea);
    const int w = std::max(fArea->width(), 1), h = std::max(fArea->height(), 1);
    if (fBMSF)
      fChart = std::make_unique<TBMSFDiag>(fChartId, 0, 0, w, h, fMetrics.get(), options);
    else
      fChart = std::make_unique<TLoadDiag>(fChartId, 0, 0, w, h, fMetrics.get(), options);
    fChart->RecalcPointXY();
  }
  return fChart.get();
}

// The order matters: the size first, then the scale that fits it, then the points placed by that
// scale.
void TChartForm::Relayout() {
  TBaseChart* chart = GetChart();
  chart->SetWidth(std::max(fArea->width(), 1));
  chart->SetHeight(std::max(fArea->height(), 1));
  chart->CalcYScale();
  chart->RecalcPointXY();
  // Leaves room for the menu and twelve lines of legend text: a menu of 24 and lines of 15 give 24
  // + 180 = 204.
  setMinimumHeight(fMenu->sizeHint().height() + 12 * chart->TextHtLegend);
  fArea->update();
}

void TChartForm::ApplyScreenOptions() {
  UseScreenChartOptions();
  // The options are handed over when a chart is built, so the old one is dropped and a new one
  // made. It goes before the metrics, whose address it was given.
  fChart.reset();
  fMetrics.reset();
  GetChart();
  Relayout();
}

void TChartForm::NoteLoadsChanged() {
  TBaseChart* chart = GetChart();
  // The series must be refilled before the layout, whose scale and points are to match the new
  // loads.
  chart->FillSeries();
  Relayout();
}

void TChartForm::SetExpanded(bool Value) {
  // The bounds belong to the surrounding frame; a form without a parent is its own frame.
  QWidget* frame = parentWidget() ? parentWidget() : this;
  // Comes before the geometry is read, so that fDiagRect keeps the normal bounds and not the
  // maximised ones.
  if (frame->isMaximized())
    ShowFrameNormal(frame);
  // Expanding an expanded window again keeps the bounds it came from.
  if (Value && !fExpanded)
    fDiagRect = frame->geometry();
  fExpanded = Value;
  if (Value) {
    const auto w = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0));
    const auto h = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    // If the main window reports no size, the frame keeps its bounds.
    if (w > 0 && h > 0)
      frame->setGeometry(0, 0, w, h);
    frame->raise();
  } else if (fDiagRect.isValid()) {
    frame->setGeometry(fDiagRect);
  }
  // The loading diagram lays itself out for its new size as after the user's move; the moment
  // and shear diagram, whose scale its area's resize already set, only redraws.
  if (fBMSF)
    fArea->update();
  else
    Relayout();
}

// The area may have got its final size only on showing, so the layout is done again here.
void TChartForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  Relayout();
}

void TChartForm::contextMenuEvent(QContextMenuEvent* Event) {
  fPopup1->popup(Event->globalPos());
}

void TChartForm::closeEvent(QCloseEvent* Event) {
  // The place is kept only for a window in its normal state: an expanded or maximised window
  // leaves the place stored before.
  if (QWidget* sub = parentWidget();
      sub && !sub->isMinimized() && !sub->isMaximized() && !fExpanded) {
    // The next ShowDiagram for the same kind of diagram reads these four values. Both kinds keep
    // separate places.
    const TPlaceIds ids = PlaceIds(fBMSF);
    const QRect r = sub->geometry();
    SetSettingInteger(ids.Left, r.left());
    SetSettingInteger(ids.Top, r.top());
    SetSettingInteger(ids.Width, r.width());
    SetSettingInteger(ids.Height, r.height());
  }
  Event->accept();
}

// The tag goes with the command to say which window sent it.
void TChartForm::SendCommand(unsigned Command) {
  SendToMainWindow(WM_VIEWERCOMMAND, Command, Tag());
}

// Chosen already has its new state. Both marks are then set from what the chart reports, so the
// two menus agree with each other and with the chart even if it did not take the change.
void TChartForm::TogglePrint(QAction* Chosen, QAction* Other) {
  TBaseChart* chart = GetChart();
  chart->SetPrintWithLoads(Chosen->isChecked());
  Other->setChecked(chart->GetPrintWithLoads());
  Chosen->setChecked(chart->GetPrintWithLoads());
}

// Draws the chart as it is laid out for the window, so the image has the window's size. Text is
// measured on the area, as in the layout, and not on the image.
QImage TChartForm::Picture() {
  const QSize size(std::max(fArea->width(), 1), std::max(fArea->height(), 1));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (TBaseChart* chart = GetChart()) {
    QPainter painter(&image);
    TQtChartMetrics metrics(chart->Options, fArea);
    PaintChart(painter, *chart, metrics);
  }
  return image;
}

void TChartForm::CopyToClipboard() {
  fArea->repaint();
  QApplication::clipboard()->setImage(Picture());
}

// Answers true only when the finished file is in place. A file in use or a failed backup stops it
// before anything is written.
bool WriteDiagramJPEG(const QImage& Picture, const std::string& FileName) {
  if (!CheckFileNotInUse(FileName) || !BackupBeforeOverwrite(FileName))
    return false;
  // Written beside the target and renamed over it, so a failed write leaves no half picture.
  QSaveFile file(QString::fromStdString(FileName));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  if (!Picture.save(&file, "JPG", 90)) {
    // After cancelWriting, commit throws the temporary file away and leaves the target as it was.
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

void TChartForm::SaveAsJPEG() {
  try {
    fArea->repaint();
    const QImage picture = Picture();
    std::string project;
    SendMainMsgGetStr(WM_GETPROJECTFILE, 0, project);
    // Proposes the project's name without folder or extension: "jobs/house.abc" gives "house.jpg".
    // With no project, or a path without a file name, it is "noname.jpg".
    std::string stem = project.empty() ? std::string("noname")
                                       : std::filesystem::path(ToFsPath(project)).stem().string();
    if (stem.empty())
      stem = "noname";
    const std::string name =
        DiagramSaveFileName("SAVE " + QString::fromStdString(Caption()).toUpper().toStdString(),
                            SettingText(cvPrjDir), stem + ".jpg");
    if (name.empty())
      return; // cancelled: nothing to say
    // Success is reported only if the write succeeded and the file can be found afterwards.
    if (WriteDiagramJPEG(picture, name) && std::filesystem::exists(ToFsPath(name)))
      FlashOnMainForm("Drawing saved to", name);
    else
      ShowTaskWarning("SAVE FAILED !!!", "The drawing could not be written to " + name,
                      "Check that the folder exists and that you may write to it");
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Save drawing error: ") + e.what());
  }
}

void ShowLoadDiagram(TMainWin& Main, int Id, int Tag) {
  ShowDiagram(Main, false, Id, Tag);
}

void ShowBMSFDiagram(TMainWin& Main, int Id, int Tag) {
  ShowDiagram(Main, true, Id, Tag);
}

// Does nothing when no window has the tag or when that window is not a diagram.
void NoteDiagramLoadsChanged(TMainWin& Main, int Tag) {
  if (QMdiSubWindow* sub = Main.SubWindowWithTag(Tag))
    if (auto* form = qobject_cast<TChartForm*>(sub->widget()))
      form->NoteLoadsChanged();
}

void RetagDiagramWindow(TMainWin& Main, int OldTag, int NewTag, int Id) {
  for (QMdiSubWindow* sub : Main.MdiArea()->subWindowList())
    if (auto* form = qobject_cast<TChartForm*>(sub->widget()); form && form->Tag() == OldTag) {
      form->setProperty("Tag", NewTag);
      // SetChartId returns early when the id is unchanged, so NoteLoadsChanged follows to refill
      // and lay out the chart in either case. The search ends at the first window with the old
      // tag.
      form->SetChartId(Id);
      form->NoteLoadsChanged();
      return;
    }
}

// Reaches open diagrams of both kinds; the cast passes over other windows in the area.
void RefreshDiagramWindows(TMainWin& Main) {
  for (QMdiSubWindow* sub : Main.MdiArea()->subWindowList())
    if (auto* form = qobject_cast<TChartForm*>(sub->widget()))
      form->ApplyScreenOptions();
}
