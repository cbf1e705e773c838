// The output window: lines, layout, scroll bars, keys, menus and the commands it sends.
#include "shell/ui/Viewer.h"

#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/DialogFonts.h"
#include "platform/Paths.h"
#include "projects/ProjectFile.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/MarkupRtf.h"
#include "shell/ui/HeadingPainter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace {

std::set<const TViewer*>& LiveViewers() {
  static std::set<const TViewer*> viewers;
  return viewers;
}

// A heading on screen is at most as wide as an A4 page at the screen's resolution.
constexpr double kScreenPageInches = 8.27;

QString QStr(const std::string& s) {
  return QString::fromStdString(s);
}

// Neither minimised nor maximised; an active sub-window carries the active flag besides.
bool InNormalState(const QWidget* Frame) {
  return (Frame->windowState() &
          (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

// Paragraphs a layout wraps beyond those already measured and those in view. A sheet of a few
// hundred paragraphs is laid out whole at once; a longer one (notes of tens of thousands of
// lines) is shown at once with the rest estimated, and measured this many at a time while the
// window keeps answering.
constexpr std::size_t kWrapBudget = 200;

// A round of measuring lays out the whole text again to place what it measured, so each round
// measures at least this share of the text's lines: with a fixed number of paragraphs a round, a
// long text would take a round per few hundred of them and the rounds together would grow with
// the square of its length; this way a text takes a handful of rounds, whatever its length.
constexpr std::size_t kWrapRounds = 16;

// What a window has measured of its wrapped paragraphs, kept in a child object beside it, and
// whether a round of measuring the rest is already asked for.
class TWrapState : public QObject {
public:
  explicit TWrapState(QObject* Parent) : QObject(Parent) {}
  TViewerWrapCache Cache;
  bool Pending = false;
  // The paragraphs a layout may measure beyond those in view: kWrapBudget, more in a round.
  std::size_t Budget = kWrapBudget;
};

TWrapState& WrapState(TViewer& Viewer) {
  for (QObject* child : Viewer.children())
    if (auto* state = dynamic_cast<TWrapState*>(child))
      return *state;
  return *new TWrapState(&Viewer);
}

} // namespace

// The drawing area: paints through the viewer, reports double clicks and takes focus on a click.
class TViewerArea : public QWidget {
public:
  explicit TViewerArea(TViewer* Viewer) : QWidget(Viewer), fViewer(Viewer) {
    setObjectName("ViewerArea");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    fViewer->PaintArea(painter, rect());
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { fViewer->AreaDoubleClicked(); }
  void mousePressEvent(QMouseEvent*) override { fViewer->setFocus(); }

private:
  TViewer* fViewer;
};

TViewer::TViewer(QWidget* Parent) : QWidget(Parent) {
  LiveViewers().insert(this);
  setObjectName("TViewer");
  setWindowTitle("Please wait ..");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_DeleteOnClose, false);
  fTextLines.reserve(128);

  fMenu1 = new QMenuBar(this);
  fMenu1->setObjectName("Menu1");
  fMenu1->setNativeMenuBar(false);
  fView1 = fMenu1->addMenu("Menu");
  fView1->setObjectName("View1");
  fView1->setEnabled(false);
  fPopup1 = new QMenu(this);
  fPopup1->setObjectName("Popup1");

  fArea = new TViewerArea(this);
  fVert = new QScrollBar(Qt::Vertical, this);
  fVert->setObjectName("scrbVert");
  fHorzPanel = new QWidget(this);
  fHorzPanel->setObjectName("pnscrbHorz");
  fHorz = new QScrollBar(Qt::Horizontal, fHorzPanel);
  fHorz->setObjectName("scrbHorz");
  fSpeedButton1 = new QToolButton(fHorzPanel);
  fSpeedButton1->setObjectName("SpeedButton1");
  auto* panelLayout = new QHBoxLayout(fHorzPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);
  panelLayout->addWidget(fHorz, 1);
  panelLayout->addWidget(fSpeedButton1);
  fSpeedButton1->setFixedSize(fHorz->sizeHint().height(), fHorz->sizeHint().height());

  // The children are placed by PlaceChildren, so that the drawing area is exactly the client
  // area less the scroll bars that the layout of the lines shows.
  fVert->hide();
  fHorzPanel->hide();

  connect(fVert, &QScrollBar::valueChanged, this, &TViewer::VertChanged);
  connect(fHorz, &QScrollBar::valueChanged, this, &TViewer::HorzChanged);

  TViewerRect r = NextViewerRect;
  fUnexpRect = TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::max(r.Left, 0) + r.Width,
                     std::max(r.Top, 0) + r.Height};
  setGeometry(fUnexpRect.Left, fUnexpRect.Top, r.Width, r.Height);
  RebuildMenu();
}

TViewer::~TViewer() {
  LiveViewers().erase(this);
  AssocObj = nullptr;
}

QWidget* TViewer::DrawingArea() const {
  return fArea;
}

QWidget* TViewer::Frame() const {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    return sub;
  }
  return const_cast<TViewer*>(this);
}

TRect TViewer::FrameBounds() const {
  const QRect g = Frame()->geometry();
  return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

int TViewer::ClientWidth() const {
  return width();
}
int TViewer::ClientHeight() const {
  return height() - (fMenu1->isVisibleTo(this) ? fMenu1->sizeHint().height() : 0);
}

void TViewer::PlaceChildren() {
  const int menuH = fMenu1->isVisibleTo(this) ? fMenu1->sizeHint().height() : 0;
  fMenu1->setGeometry(0, 0, width(), menuH);
  const int barW = fVert->sizeHint().width();
  const int barH = fHorz->sizeHint().height();
  const int areaW = std::max(0, width() - (fVertState.Visible ? barW : 0));
  const int areaH = std::max(0, height() - menuH - (fHorzState.Visible ? barH : 0));
  fArea->setGeometry(0, menuH, areaW, areaH);
  fVert->setGeometry(areaW, menuH, barW, areaH);
  fHorzPanel->setGeometry(0, menuH + areaH, width(), barH);
}

// ---- content -----------------------------------------------------------------------------------

void TViewer::AddLine(const std::string& Line) {
  fTextLines.push_back(Line);
  LinesChanged(fTextLines.size() - 1);
}

void TViewer::InsertLine(const std::string& Line) {
  fTextLines.insert(fTextLines.begin(), Line);
  LinesChanged(0);
}

void TViewer::Clear() {
  fTextLines.clear();
  LinesChanged(0);
}

void TViewer::AddLines(const TStrings* List, bool ClearFirst, bool RefreshNow) {
  setUpdatesEnabled(false);
  // An item shown again mostly shows the lines it showed before: what is known of the lines
  // they begin with is kept.
  std::size_t same = fTextLines.size();
  if (ClearFirst) {
    const TStrings none;
    const TStrings& now = List != nullptr ? *List : none;
    same = static_cast<std::size_t>(
        std::mismatch(fTextLines.begin(), fTextLines.end(), now.begin(), now.end()).first -
        fTextLines.begin());
    fTextLines.resize(same);
  }
  if (List != nullptr) {
    fTextLines.insert(fTextLines.end(),
                      List->begin() + static_cast<std::ptrdiff_t>(ClearFirst ? same : 0),
                      List->end());
  } else {
    fTextLines.push_back(" ");
  }
  LinesChanged(same);
  Layout();
  // A paint lays out again only when the layout could not be done now (a minimised window); when
  // no refresh is asked the next paint takes the layout as it is.
  if (!RefreshNow) {
    fContentChanged = false;
  }
  setUpdatesEnabled(true);
  if (RefreshNow) {
    fArea->update();
  }
}

void TViewer::AppendFrom(const TStrings& List) {
  const std::size_t before = fTextLines.size();
  fTextLines.insert(fTextLines.end(), List.begin(), List.end());
  LinesChanged(before);
}

bool TViewer::ReadFromFile(const std::string& FileName) {
  TStrings lines;
  if (!ReadFileLines(ToFsPath(FileName), lines)) {
    return false;
  }
  fTextLines = std::move(lines);
  LinesChanged(0);
  return true;
}

void TViewer::LinesChanged(std::size_t UnchangedLines) {
  if (fFacts.size() > UnchangedLines) {
    fFacts.resize(UnchangedLines);
  }
  TViewerWrapCache& cache = WrapState(*this).Cache;
  if (cache.Lines.size() > UnchangedLines) {
    cache.Lines.resize(UnchangedLines);
  }
  MarkContentChanged();
}

std::string TViewer::TextAsString() const {
  std::string text;
  for (const std::string& line : fTextLines) {
    text += StripTextCodes(line) + "\r\n";
  }
  return text;
}

void TViewer::CopyAsRichText() {
  if (fMetrics.CharWidPix <= 0) {
    Layout();
  }
  TRtfSetup setup;
  static constexpr int ids[6] = {cvFontNormal,  cvFontNote,    cvFontEmphasis,
                                 cvFontSection, cvFontSubhead, cvFontECRef};
  for (std::size_t i = 0; i < setup.Fonts.size(); ++i) {
    ApplyFontSetting(ids[i], &setup.Fonts[i]);
  }
  // Tab-stop columns are character widths of the normal font on screen; a twip is 1/1440 inch.
  const int dpi = std::max(1, fArea->logicalDpiX());
  if (fMetrics.CharWidPix > 0) {
    setup.CharWidthTwips = fMetrics.CharWidPix * 1440.0 / dpi;
  }
  setup.BlankLinePC = SettingInteger(cvBlankLine);
  const QByteArray rtf = QByteArray::fromStdString(MarkupToRtf(fTextLines, setup));
  auto* data = new QMimeData;
  data->setData("text/rtf", rtf);
  data->setData("text/richtext", rtf);
  data->setData("application/rtf", rtf);
  data->setText(QStr(TextAsString()));
  QApplication::clipboard()->setMimeData(data);
}

// ---- appearance --------------------------------------------------------------------------------

void TViewer::SetColorNo(int ColorNo) {
  const int id = ViewerColourId(ColorNo); // throws before anything changes
  fColorNo = ColorNo;
  fDefColor = SettingColour(id);
  fArea->update();
}

void TViewer::SetMenuName(const std::string& Name) {
  fView1->setTitle(QStr(Name));
}

void TViewer::SetHeading(const TAdvHeading* Heading) {
  fHeading = Heading;
  fHeadingChosen = true;
  MarkContentChanged();
}

const TAdvHeading* TViewer::ShownHeading() const {
  if (!fShowHeading) {
    return nullptr;
  }
  return fHeadingChosen ? fHeading : &DefaultHeading();
}

void TViewer::SetShowHeading(bool Show) {
  fShowHeading = Show;
  MarkContentChanged();
}

void TViewer::MarkContentChanged() {
  fContentChanged = true;
  fArea->update();
}

void TViewer::SetExpanded(bool Value) {
  QWidget* frame = Frame();
  if (frame->isMaximized()) {
    ShowFrameNormal(frame);
  }
  if (Value == fExpanded) {
    return;
  }
  fExpanded = Value; // before the moves, so that they are not taken for the user's
  if (Value) {
    const int w = static_cast<int>(SendToMainWindow(WM_GETCLIENTWIDTH, 0, 0)) - 2;
    const int h = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0)) - 2;
    frame->move(1, 1);
    if (w > 0 && h > 0) {
      frame->resize(w, h);
    }
    frame->move(1, 1);
  } else if (fUnexpRect.Right > fUnexpRect.Left && fUnexpRect.Bottom > fUnexpRect.Top) {
    frame->setGeometry(fUnexpRect.Left, fUnexpRect.Top, fUnexpRect.Right - fUnexpRect.Left,
                       fUnexpRect.Bottom - fUnexpRect.Top);
  }
  fContentChanged = true;
  fArea->update();
}

void TViewer::ShowMaximisedByProgram() {
  fProgramMaximises = true;
  Frame()->showMaximized();
  fProgramMaximises = false;
}

void TViewer::Shrink() {
  Layout();
  if (fTextLines.empty()) {
    return;
  }
  QWidget* frame = Frame();
  const QPoint topLeft = frame->pos();
  bool changed = false;
  // The width first: the heading's height and the wrapped paragraphs follow it, so the lines are
  // laid out again at the new width before the height is fitted to them.
  if (!fHorzState.Visible) {
    const int bar = fVertState.Visible ? fVert->sizeHint().width() : 0;
    const int extra = frame->width() - ClientWidth();
    const int frameW = std::max(100, extra + bar + fHorzState.Range + 1);
    if (frameW != frame->width()) {
      frame->resize(frameW, frame->height());
      Layout();
    }
    changed = true;
  }
  int top = topLeft.y();
  int frameH = frame->height();
  if (!fVertState.Visible) {
    const int bar = fHorzState.Visible ? fHorz->sizeHint().height() : 0;
    const int extra = frameH - ClientHeight();
    int clientH = fFontHeight + fVertState.Range + bar;
    const int mainH = static_cast<int>(SendToMainWindow(WM_GETCLIENTHEIGHT, 0, 0));
    if (mainH > 0 && clientH + extra > mainH) {
      top = 0;
      clientH = mainH - 2 * fFontHeight - extra;
    }
    frameH = std::max(100, clientH + extra);
    changed = true;
  }
  if (changed) {
    frame->setGeometry(topLeft.x(), top, frame->width(), frameH);
    fContentChanged = true;
    fArea->update();
  }
}

void TViewer::RegSizePos() {
  // The main window names its item windows by their frames, so the frame goes with the request.
  if (AssocObj != nullptr) {
    SendToMainWindow(WM_SAVEVIEWERRECT, 0, Handle());
  }
}

// ---- menus -------------------------------------------------------------------------------------

void TViewer::AddCommand(QMenu* Menu, const std::string& Cap, int TagNo) {
  if (Cap == "-") {
    Menu->addSeparator();
    return;
  }
  auto* action = Menu->addAction(QStr(Cap));
  action->setObjectName(QString("cmd%1").arg(TagNo));
  action->setData(TagNo);
  if (TagNo > 0) {
    connect(action, &QAction::triggered, this,
            [this, TagNo] { PostToMainWindow(WM_VIEWERCOMMAND, TagNo, fTag); });
  }
}

void TViewer::RebuildMenu() {
  if (StyleChanging) {
    return;
  }
  const auto fixed = [this](QMenu* menu, const char* caption, const char* name,
                            const QKeySequence& key, auto slot) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) {
      a->setShortcut(key);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    connect(a, &QAction::triggered, this, slot);
  };
  const auto close = [this] { Frame()->close(); };
  const auto expand = [this] {
    if (Frame()->isMinimized() || Frame()->isMaximized()) {
      ShowFrameNormal(Frame());
    }
    SetExpanded(!fExpanded);
  };
  const auto rtf = [this] { SendToMainWindow(WM_COPYVIEWERRTF, 0, fTag); };

  QList<QAction*> items = fView1->actions();
  if (items.size() >= 5) {
    for (qsizetype i = items.size() - 1; i >= 5; --i) {
      fView1->removeAction(items[i]);
      removeAction(items[i]);
      items[i]->deleteLater();
    }
  } else {
    for (QAction* a : items) {
      removeAction(a);
    }
    fView1->clear();
    fixed(fView1, "Close", "miClose", QKeySequence(Qt::Key_F4), close);
    fixed(fView1, "Expand", "miExpand", QKeySequence(Qt::Key_F8), expand);
    fixed(fView1, "Copy as RTF", "miCopyRTF", QKeySequence(), rtf);
    fixed(fView1, "Next", "miNext", QKeySequence(Qt::Key_F6),
          [this] { SendToMainWindow(WM_SHOWNEXTITEM, 1, fTag); });
    fixed(fView1, "Previous", "miPrevious", QKeySequence(Qt::Key_F7),
          [this] { SendToMainWindow(WM_SHOWNEXTITEM, 0, fTag); });
  }

  const qsizetype keep = CanCopySource ? 5 : 4;
  QList<QAction*> popup = fPopup1->actions();
  if (popup.size() >= keep) {
    for (qsizetype i = popup.size() - 1; i >= keep; --i) {
      fPopup1->removeAction(popup[i]);
      popup[i]->deleteLater();
    }
  } else {
    fPopup1->clear();
    fixed(fPopup1, "Close", "piClose", QKeySequence(), close);
    fixed(fPopup1, "Expand", "piExpand", QKeySequence(), expand);
    fixed(fPopup1, "Print", "piPrint", QKeySequence(),
          [this] { SendToMainWindow(WM_PRINT, fTag, 0); });
    if (CanCopySource) {
      fixed(fPopup1, "Copy page source", "piCopySource", QKeySequence(),
            [this] { SendToMainWindow(WM_COPYVIEWERSOURCE, 0, fTag); });
    }
    fixed(fPopup1, "Copy as RTF", "piCopyRTF", QKeySequence(), rtf);
  }
  fView1->setEnabled(true);
}

void TViewer::AddMenuLine(const std::string& Cap, const std::string& SC, int ImgIdx, int TagNo,
                          int hc, const std::string& Hnt) {
  (void)ImgIdx;
  (void)hc;
  if (Cap.empty()) {
    return;
  }
  try {
    AddCommand(fView1, Cap, TagNo);
    QAction* a = fView1->actions().back();
    if (!SC.empty() && !a->isSeparator()) {
      a->setShortcut(QKeySequence(QStr(SC)));
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(a);
    }
    if (!Hnt.empty()) {
      a->setToolTip(QStr(Hnt));
      a->setStatusTip(QStr(Hnt));
      fView1->setToolTipsVisible(true);
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("TViewer AddMenuLine error: ") + e.what());
  }
}

void TViewer::AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx) {
  (void)ImgIdx;
  if (Cap.empty()) {
    return;
  }
  try {
    AddCommand(fPopup1, Cap, TagNo);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("TViewer AddPopupLine error: ") + e.what());
  }
}

// ---- activation and window events --------------------------------------------------------------

void TViewer::SetActivated(bool Active) {
  if (Active) {
    PostToMainWindow(WM_VIEWERACTIVATED, std::abs(fTag), 0);
    CanCopySource = false;
    fActivated = true;
    if (!fExpanded) {
      fUnexpRect = FrameBounds();
    }
    return;
  }
  if (AssocObj != nullptr && InNormalState(Frame())) {
    RegSizePos();
  }
  if (!fExpanded) {
    fUnexpRect = FrameBounds();
  }
  fActivated = false;
}

void TViewer::TrackFrame() {
  QWidget* frame = Frame();
  if (frame == fTrackedFrame) {
    return;
  }
  fTrackedFrame = frame;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
    sub->setGeometry(fUnexpRect.Left, fUnexpRect.Top, fUnexpRect.Right - fUnexpRect.Left,
                     fUnexpRect.Bottom - fUnexpRect.Top);
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
              if ((before & Qt::WindowActive) != (now & Qt::WindowActive)) {
                SetActivated((now & Qt::WindowActive) != 0);
              }
              if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized) &&
                  !fProgramMaximises) {
                // The user's maximise expands the window instead, once the frame has finished
                // its own change of state.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                      if (Frame()->isMaximized()) {
                        SetExpanded(true);
                      }
                    },
                    Qt::QueuedConnection);
              }
            });
  }
  frame->installEventFilter(this);
}

bool TViewer::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == fTrackedFrame && !fExpanded &&
      (Event->type() == QEvent::Move || Event->type() == QEvent::Resize) && Frame()->isVisible() &&
      InNormalState(Frame())) {
    UserMovedOrResized();
  }
  return QWidget::eventFilter(Watched, Event);
}

void TViewer::UserMovedOrResized() {
  fContentChanged = true;
  fUnexpRect = FrameBounds();
  fArea->update();
  if (AssocObj != nullptr) {
    RegSizePos();
  }
}

void TViewer::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  TrackFrame();
  try {
    if (windowTitle() == "Please wait ..") {
      setWindowTitle("Please wait .");
    }
    Layout();
    if (AssocObj != nullptr && InNormalState(Frame()) && !fExpanded) {
      RegSizePos();
    }
  } catch (const std::exception& e) {
    ShowTaskWarning("ViewerShow error", std::string("Error: ") + e.what());
  }
}

void TViewer::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Layout();
  PlaceChildren();
}

void TViewer::closeEvent(QCloseEvent* Event) {
  QWidget* frame = Frame();
  if (frame->isMaximized()) {
    frame->showNormal();
  }
  if (AssocObj != nullptr && InNormalState(frame) && !fExpanded) {
    RegSizePos();
  }
  if (fTag < 0) {
    // A window of a negative tag is kept: it goes to its minimised state instead.
    Event->ignore();
    frame->showMinimized();
    return;
  }
  frame->setAttribute(Qt::WA_DeleteOnClose, true);
  Event->accept();
}

void TViewer::contextMenuEvent(QContextMenuEvent* Event) {
  fPopup1->popup(Event->globalPos());
}

void TViewer::AreaDoubleClicked() {
  if (!fActivated || fInDoubleClick) {
    return;
  }
  fInDoubleClick = true;
  SendToMainWindow(WM_EDITACTIVEITEM, 0, 0);
  fInDoubleClick = false;
}

// ---- layout, scroll bars and keys --------------------------------------------------------------

void TViewer::Layout() {
  if (Frame()->isMinimized()) {
    return;
  }
  fLastState = Frame()->windowState();
  TQtMarkupCanvas canvas(fArea, nullptr, OutputSettingFonts());
  try {
    fMetrics = ViewerMetrics(canvas.LineHeight(), canvas.TextWidth(ViewerCharWidthSample),
                             SettingInteger(cvLineSpacing), SettingInteger(cvBlankLine));
    fFontHeight = canvas.Height();
  } catch (const std::exception& e) {
    ShowTaskWarning("Error reading font data",
                    std::string("The font data appears to be corrupted. Error: ") + e.what(),
                    "Font: !!!");
    return;
  }
  const TAdvHeading* heading = ShownHeading();
  const int pageWidth = static_cast<int>(kScreenPageInches * fArea->logicalDpiX());
  const int barW = fVert->sizeHint().width();
  const int barH = fHorz->sizeHint().height();
  TWrapState& wrap = WrapState(*this);
  // The lines are laid out against the drawing area: first the whole client width, and again
  // without the vertical bar's width when they turn out to need it. Lines that surely need it
  // (their height, with every paragraph not yet measured estimated, is twice the window's) are
  // laid out without it first, so that a long paragraph is wrapped at one width only.
  int order[2] = {0, 1};
  try {
    AddViewerLineFacts(fTextLines, fFacts);
    TArrayTabs tabs = fTabs;
    const TLineLayout estimate = LayoutViewerLines(fTextLines, fFacts, canvas, fMetrics,
                                                   ClientWidth() - barW, tabs, wrap.Cache, 0, {});
    if (estimate.Bottom > 2 * ClientHeight()) {
      order[0] = 1;
      order[1] = 0;
    }
  } catch (const std::exception&) {
    // The layout below reports what fails.
  }
  for (const int pass : order) {
    const int areaW = std::max(0, ClientWidth() - (pass == 1 ? barW : 0));
    try {
      AddViewerLineFacts(fTextLines, fFacts);
      // The lines in view are measured whole, so that what is drawn never overlaps; a change of
      // the heights above them moves the band, which is then measured where it now stands.
      const auto band = [&] {
        if (fLayout.Baselines.size() != fTextLines.size()) {
          return TLineRange{0, 0};
        }
        return ViewerVisibleLines(fLayout, fVertState.Position - fHeadingHeight, ClientHeight(),
                                  fMetrics.LineSpacePix);
      };
      TLineRange shown = band();
      fLayout = LayoutViewerLines(fTextLines, fFacts, canvas, fMetrics, areaW, fTabs, wrap.Cache,
                                  wrap.Budget, shown);
      for (int again = 0; again < 3 && fLayout.Estimated > 0 && band() != shown; ++again) {
        shown = band();
        fLayout = LayoutViewerLines(fTextLines, fFacts, canvas, fMetrics, areaW, fTabs, wrap.Cache,
                                    0, shown);
      }
    } catch (const std::exception& e) {
      ShowTaskWarning("Error", std::string("Error calculating scroll bar range: ") + e.what());
      return;
    }
    fHeadingWidth = 0;
    fHeadingHeight = 0;
    if (heading != nullptr) {
      fHeadingWidth = ViewerHeadingWidth(areaW, pageWidth);
      fHeadingHeight = HeadingHeight(*heading, fHeadingWidth) + fMetrics.LineSpacePix;
      // A window too short for the heading and the lines below it, where the heading would take
      // more than half of it (a small tile among many), shows the calculation without the
      // heading; the printed sheet keeps it.
      if (const int clientH = ClientHeight();
          2 * fHeadingHeight > clientH && fHeadingHeight + fLayout.Bottom > clientH) {
        fHeadingWidth = 0;
        fHeadingHeight = 0;
      }
    }
    fHorzState = ViewerHorzBar(fLayout.LongestLine, fMetrics.CharWidPix, areaW, fHorzState.Position,
                               canvas.AverageCharWidth(), fHeadingWidth);
    const int areaH = std::max(0, ClientHeight() - (fHorzState.Visible ? barH : 0));
    fVertState = ViewerVertBar(fLayout.Bottom + fHeadingHeight, fMetrics, areaH,
                               fVertState.Position, fFontHeight);
    if (pass == 0 ? !fVertState.Visible : fVertState.Visible) {
      break;
    }
  }
  fContentChanged = false;
  ApplyBars();
  // Paragraphs only estimated are measured a budget at a time, each round after the events that
  // wait, until the layout is whole.
  if (fLayout.Estimated > 0 && !wrap.Pending) {
    wrap.Pending = true;
    QTimer::singleShot(0, &wrap, [this, &wrap] {
      wrap.Pending = false;
      if (!Frame()->isMinimized()) {
        wrap.Budget = std::max(kWrapBudget, fTextLines.size() / kWrapRounds);
        Layout();
        wrap.Budget = kWrapBudget;
        fArea->update();
      }
    });
  }
}

void TViewer::ApplyBars() {
  fApplyingBars = true;
  const auto apply = [](QScrollBar* bar, const TScrollBarState& s) {
    bar->setEnabled(s.Visible);
    bar->setRange(0, std::max(s.Range, 0));
    bar->setPageStep(std::max(s.PageSize, 1));
    bar->setSingleStep(std::max(s.SmallChange, 1));
    bar->setValue(s.Position);
  };
  apply(fHorz, fHorzState);
  apply(fVert, fVertState);
  fHorzPanel->setVisible(fHorzState.Visible);
  fVert->setVisible(fVertState.Visible);
  fVert->setToolTip(QString("%1/%2").arg(fVertState.Position).arg(fVertState.Range));
  PlaceChildren();
  fApplyingBars = false;
}

void TViewer::VertChanged(int Value) {
  if (fApplyingBars) {
    return;
  }
  const int limited = LimitDownScroll(fVertState, Value);
  fVertState.Position = limited;
  if (limited != Value) {
    fVert->setValue(limited);
    return;
  }
  fVert->setToolTip(QString("%1/%2").arg(Value).arg(fVertState.Range));
  fArea->repaint();
}

void TViewer::HorzChanged(int Value) {
  if (fApplyingBars) {
    return;
  }
  const int limited = LimitDownScroll(fHorzState, Value);
  fHorzState.Position = limited;
  if (limited != Value) {
    fHorz->setValue(limited);
    return;
  }
  fArea->repaint();
}

void TViewer::keyPressEvent(QKeyEvent* Event) {
  TViewerKey key;
  switch (Event->key()) {
  case Qt::Key_Up:
    key = TViewerKey::Up;
    break;
  case Qt::Key_Down:
    key = TViewerKey::Down;
    break;
  case Qt::Key_PageUp:
    key = TViewerKey::PageUp;
    break;
  case Qt::Key_PageDown:
    key = TViewerKey::PageDown;
    break;
  case Qt::Key_Left:
    key = TViewerKey::Left;
    break;
  case Qt::Key_Right:
    key = TViewerKey::Right;
    break;
  case Qt::Key_Home:
    key = TViewerKey::Home;
    break;
  case Qt::Key_End:
    key = TViewerKey::End;
    break;
  case Qt::Key_F1:
    ShowHelpContext(fHelpCtx);
    Event->accept();
    return;
  default:
    QWidget::keyPressEvent(Event);
    return;
  }
  const bool ctrl = (Event->modifiers() & Qt::ControlModifier) != 0;
  if (!ViewerScrollKey(key, ctrl, fHorzState, fVertState, fMetrics, fArea->height(),
                       fVert->height())) {
    QWidget::keyPressEvent(Event);
    return;
  }
  ApplyBars();
  fArea->repaint();
  Event->accept();
}

void TViewer::wheelEvent(QWheelEvent* Event) {
  const bool down = Event->angleDelta().y() < 0;
  const Qt::KeyboardModifiers mods = Event->modifiers();
  if (mods == Qt::NoModifier) {
    ViewerWheel(down, fVertState);
    ApplyBars();
    fArea->repaint();
  } else if (mods == Qt::ControlModifier) {
    SendToMainWindow(down ? WM_OUTPUTFONTSMALLER : WM_OUTPUTFONTLARGER, 0, 0);
  }
  Event->accept();
}

// ---- painting ----------------------------------------------------------------------------------

void TViewer::PaintArea(QPainter& Painter, const QRect& Area) {
  if (StyleChanging) {
    return;
  }
  try {
    if (fContentChanged || Frame()->windowState() != fLastState) {
      Layout();
    }
    fDefColor = SettingColour(ViewerColourId(fColorNo));
    Painter.fillRect(Area, ToQColor(fDefColor));
    Painter.setClipRect(Area);
    const int hpos = fHorzState.Position;
    const int vpos = fVertState.Position;
    const TAdvHeading* heading = ShownHeading();
    if (heading != nullptr && vpos < fHeadingHeight) {
      std::string projectFile;
      SendMainMsgGetStr(WM_GETPROJECTFILE, 0, projectFile);
      const THeadingFields fields =
          StandardHeadingFields(1, windowTitle().toStdString(), projectFile);
      PaintHeading(Painter, *heading,
                   QRect(Area.left() - hpos, Area.top() - vpos, fHeadingWidth, fHeadingHeight),
                   fields, 0, fDefColor);
    }
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    TQtMarkupCanvas canvas(fArea, &Painter, OutputSettingFonts());
    TMarkupPlace place;
    place.Flavour = TMarkupFlavour::Viewer;
    place.Origin = 5 - hpos;
    place.AreaLeft = Area.left();
    place.ClientWidth = Area.width();
    place.CharWidth = fMetrics.CharWidPix;
    place.LongestLine = fLayout.LongestLine;
    place.LineSpacing = fMetrics.LineSpacePix;
    place.BlankLine = fMetrics.BlankLinePix;
    const int scrollY = vpos - fHeadingHeight;
    // The rows of a long paragraph are drawn from just above the area to just below it.
    place.RowsFrom = Area.top() - fMetrics.LineSpacePix;
    place.RowsTo = Area.top() + Area.height() + fMetrics.LineSpacePix;
    const TLineRange band =
        ViewerVisibleLines(fLayout, scrollY, Area.height(), fMetrics.LineSpacePix);
    ApplyTabLinesBefore(fTextLines, band.First, TMarkupFlavour::Viewer, fMetrics.CharWidPix, fTabs);
    PaintMarkupLines(canvas, fTextLines, fLayout, place, fTabs, band, scrollY - Area.top());
  } catch (const std::exception& e) {
    ShowTaskWarning("ViewerPaint error", "HandleTag error", e.what());
  }
}
