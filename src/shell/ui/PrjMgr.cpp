// The project manager panel: its list of item lines, its buttons and expand lock, and the
// requests it sends to the main window for every command.
#include "shell/ui/PrjMgr.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ShellItems.h"
#include "shell/ui/Main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace {

// Runs the project manager panel, a list of item lines with command buttons, of which one instance
// lives in a host panel. Commands go to the main window as messages, and the panel fetches the
// lines back from it in RefreshList. NextSel carries the row to select across a refresh, while
// Busy, Updating and HandlingClick keep the panel from reacting to its own changes. Update
// requests are queued and answered together by one refresh; other requests first carry out a
// queued one, so that they work on a current list.
QPointer<QWidget> PrjMgrPanel;
QPointer<TProjectManager> Instance;

constexpr int HelpCtx = 100011;

const char* const ExpandCaption = "-      Expand";
const char* const ExpandHint = "Press to expand selected item window";

// Whether a refresh of the list is on its way: the requests of a burst (every item that a
// renumbering redesigns asks for one) are answered by one refresh after them, not one each.
class TUpdateQueue : public QObject {
public:
  using QObject::QObject;
  // Set when a refresh is posted and cleared by whichever comes first, the posted call or another
  // request in HandleMessage.
  bool Queued = false;
};

// The queue is a child of the manager: made on first use, found again among the children and
// destroyed with its parent. The class has no Q_OBJECT of its own, so dynamic_cast is what tells
// it from the other children.
TUpdateQueue& UpdateQueue(QObject& Manager) {
  for (QObject* child : Manager.children())
    if (auto* queue = dynamic_cast<TUpdateQueue*>(child))
      return *queue;
  return *new TUpdateQueue(&Manager);
}

void SetListColour(QListWidget* List, const QColor& Colour) {
  QPalette p = List->palette();
  p.setColor(QPalette::Base, Colour);
  List->setPalette(p);
}

// A string of nothing but blanks gives an empty one. It is tested first, because find_first_not_of
// then has no position to cut from.
std::string TrimBlanks(const std::string& S) {
  const auto a = S.find_first_not_of(" \t\r\n");
  return a == std::string::npos ? std::string()
                                : S.substr(a, S.find_last_not_of(" \t\r\n") - a + 1);
}

// Puts the lines into the list. The rows down to the first line that changed are kept; the rest
// go and come back in one step each, so that the view lays the list out once, not once a row:
// a long list emptied and refilled a row at a time would make the view measure it again and
// again.
void FillList(QListWidget& List, const TIdLineList& Lines) {
  // Old rows A B C D and new lines A B X D give same = 2: C and D go in one step, X and D come in
  // one step. If nothing changed, the list is not touched at all.
  const int n = static_cast<int>(Lines.size());
  int same = 0;
  while (same < n && same < List.count() &&
         List.item(same)->text().toStdString() == Lines[static_cast<std::size_t>(same)].Line)
    ++same;
  if (same < List.count())
    List.model()->removeRows(same, List.count() - same);
  QStringList more;
  more.reserve(n - same);
  for (int i = same; i < n; ++i)
    more.push_back(QString::fromStdString(Lines[static_cast<std::size_t>(i)].Line));
  if (!more.isEmpty())
    List.addItems(more);
}

QColor WindowColour(const QWidget* W) {
  return W->palette().color(QPalette::Window);
}

} // namespace

// The list's background after a press in it, until the focus leaves the list.
QColor PrjMgrCream() {
  return QColor(255, 251, 240);
}

// ---- hint list ----------------------------------------------------------------------------------

THintList::THintList(QWidget* Parent) : QListWidget(Parent) {
  setMouseTracking(true);
}

QString THintList::HintAt(const QPoint& Pos) const {
  // Takes the first row's height for all rows and never less than 1, as it is divided by. At
  // height 18, with row 5 topmost, y = 40 gives 40 / 18 = 2 and so row 7. Points past the last row
  // give an empty text.
  const int h = count() > 0 ? std::max(1, sizeHintForRow(0)) : 1;
  const int row = Pos.y() / h + (count() > 0 ? indexAt(QPoint(0, 0)).row() : 0);
  if (Pos.y() < 0 || row < 0 || row >= count())
    return {};
  return item(row)->text();
}

bool THintList::viewportEvent(QEvent* Event) {
  if (Event->type() != QEvent::ToolTip)
    return QListWidget::viewportEvent(Event);
  auto* help = static_cast<QHelpEvent*>(Event);
  const QString text = HintAt(help->pos());
  // Over empty space an old hint is taken down. -1 in FLastHintRow means that no hint is showing.
  if (text.isEmpty()) {
    QToolTip::hideText();
    FLastHintRow = -1;
    return true;
  }
  const QModelIndex at = indexAt(help->pos());
  FLastHintRow = at.row();
  const QRect r = visualRect(at);
  // An item's line, whatever its name holds, shows as text.
  QToolTip::showText(viewport()->mapToGlobal(r.topLeft() - QPoint(0, 2)), PlainToolTipShown(text),
                     this);
  // Marks the event as handled, so that the base class does not put up a tool tip of its own.
  return true;
}

void THintList::mouseMoveEvent(QMouseEvent* Event) {
  // Takes the hint down as soon as the pointer leaves the row it belongs to.
  if (FLastHintRow >= 0 && indexAt(Event->position().toPoint()).row() != FLastHintRow) {
    QToolTip::hideText();
    FLastHintRow = -1;
  }
  QListWidget::mouseMoveEvent(Event);
}

// ---- the window -------------------------------------------------------------------------------

TProjectManager::TProjectManager(QWidget* Panel) : QWidget(Panel) {
  setObjectName("ProjectManager");
  setWindowTitle("Project Manager");
  setProperty("HelpContext", HelpCtx);
  ListBox1 = new THintList(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Both are needed: keys and focus changes arrive at the list itself, mouse presses at its
  // viewport.
  ListBox1->installEventFilter(this);
  ListBox1->viewport()->installEventFilter(this);
  const auto button = [this](QWidget* Parent, const char* Name, const char* Caption) {
    auto* b = new QPushButton(Caption, Parent);
    b->setObjectName(Name);
    // A click on a button leaves the focus in the list, which would otherwise lose its colour
    // through the FocusOut handling.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  btPrjInfo = button(this, "btPrjInfo", "Project Details ...");
  pnButtons = new QWidget(this);
  pnButtons->setObjectName("pnButtons");
  btMoveUp = button(pnButtons, "btMoveUp", "Move Up");
  btMoveDown = button(pnButtons, "btMoveDown", "Move Down");
  btClose = button(pnButtons, "btClose", "Close");
  btClose->setToolTip("Close Project Manager");
  btCut = button(pnButtons, "btCut", "Cut");
  btCopy = button(pnButtons, "btCopy", "Copy");
  btPaste = button(pnButtons, "btPaste", "Paste");
  pnExpand = new QWidget(pnButtons);
  pnExpand->setObjectName("pnExpand");
  sbExpand = new QToolButton(pnExpand);
  sbExpand->setObjectName("sbExpand");
  sbExpand->setText(ExpandCaption);
  sbExpand->setToolTip(ExpandHint);
  sbExpand->setCheckable(true); // stays down when pressed
  sbExpand->setFocusPolicy(Qt::NoFocus);
  cbExpand = new QCheckBox("|", pnExpand);
  cbExpand->setObjectName("cbExpand");
  cbExpand->setToolTip("Check to lock button down");
  cbExpand->setFocusPolicy(Qt::NoFocus);
  pnExpand->setToolTip(cbExpand->toolTip());
  btHelp = button(pnButtons, "btHelp", "Help");

  connect(btPrjInfo, &QPushButton::clicked, this,
          [] { SendToMainWindow(WM_PROJECTDETAILS, 0, 0); });
  connect(btMoveUp, &QPushButton::clicked, this, [this] { MoveCmd(true); });
  connect(btMoveDown, &QPushButton::clicked, this, [this] { MoveCmd(false); });
  connect(btCut, &QPushButton::clicked, this, [this] { CutCmd(); });
  connect(btCopy, &QPushButton::clicked, this, [this] { CopyCmd(); });
  connect(btPaste, &QPushButton::clicked, this, [this] { PasteCmd(); });
  connect(btClose, &QPushButton::clicked, this, [this] {
    sbExpand->setChecked(false);
    close();
  });
  connect(btHelp, &QPushButton::clicked, this, [] { OpenHelpContext(HelpCtx); });
  connect(sbExpand, &QToolButton::clicked, this, [this] {
    SendToMainWindow(WM_PRJMGREXPAND, SelIndex(), 0);
    UpdateButtons();
  });
  connect(cbExpand, &QCheckBox::toggled, this, [this](bool On) { ExpandBoxChanged(On); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] {
    // Row changes made by a refresh are ignored here, as the refresh sets the buttons itself when
    // it is done.
    if (!Busy && !Updating)
      UpdateMoveButtons();
  });

  // Closing destroys the panel, and ProjectManagerInstance makes a new one when next asked.
  setAttribute(Qt::WA_DeleteOnClose);
  fShowButtons = ConfigShared.PrjMgrButtons;
  // The panel is not in a layout of its host, so it follows the host's size through eventFilter.
  Panel->installEventFilter(this);
  resize(Panel->size());
  SetShowButtons(fShowButtons);
  ChangeFont();
  SetListColour(ListBox1, WindowColour(this));
  Instance = this;
}

TProjectManager::~TProjectManager() {
  // Tested because another instance may have taken the place by now, and that one must stay known.
  if (Instance == this)
    Instance = nullptr;
}

// Places everything from the bottom up, and the list gets what is left. With buttons 24 high the
// eight rows take 8 * 26 = 208; in a panel 600 high they start at 392, Project Details at 366, and
// the list is 364 high. Without the buttons their share is 0.
void TProjectManager::Layout() {
  const int w = width();
  const int bh = btMoveUp->sizeHint().height();
  const int gap = 2;
  int y = 0;
  if (fShowButtons) {
    // Top to bottom: Move Up, Move Down, Close, Cut, Copy, Paste, the expand panel and Help, each
    // as wide as the panel less 3.
    const int inner = std::max(0, w - 3);
    for (QWidget* b : {static_cast<QWidget*>(btMoveUp), static_cast<QWidget*>(btMoveDown),
                       static_cast<QWidget*>(btClose), static_cast<QWidget*>(btCut),
                       static_cast<QWidget*>(btCopy), static_cast<QWidget*>(btPaste), pnExpand,
                       static_cast<QWidget*>(btHelp)}) {
      b->setGeometry(1, y, inner, bh);
      y += bh + gap;
    }
    const int box = cbExpand->sizeHint().width();
    sbExpand->setGeometry(0, 0, std::max(0, inner - box - 2), bh);
    cbExpand->setGeometry(std::max(0, inner - box), 0, box, bh);
  }
  const int panel = fShowButtons ? y : 0;
  pnButtons->setVisible(fShowButtons);
  pnButtons->setGeometry(0, height() - panel, w, panel);
  const int infoTop = height() - panel - bh - gap;
  btPrjInfo->setGeometry(1, infoTop, std::max(0, w - 3), bh);
  ListBox1->setGeometry(0, 0, w, std::max(0, infoTop - gap));
}

bool TProjectManager::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == parent() && Event->type() == QEvent::Resize) {
    resize(static_cast<QWidget*>(Watched)->size());
    // The host still has to handle its own resize, so the event is passed on.
    return false;
  }
  // The list's own press handling is replaced: a press shows the item under the pointer.
  if (Watched == ListBox1->viewport() && Event->type() == QEvent::MouseButtonPress) {
    ListMouseDown(static_cast<QMouseEvent*>(Event)->position().toPoint());
    return true;
  }
  if (Watched == ListBox1->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
    DblClick();
    return true;
  }
  if (Watched == ListBox1 && Event->type() == QEvent::FocusOut)
    SetListColour(ListBox1, WindowColour(this));
  if (Watched == ListBox1 && Event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(Event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      DblClick();
      return true;
    }
    if (key->matches(QKeySequence::Copy)) {
      // Unlike the Copy button, the key also shows the item and posts a notice once the copy is
      // made.
      NextSel = SelIndex();
      DblClick();
      SendToMainWindow(WM_ITEMCOPY, NextSel, 0);
      RefreshList();
      PostToMainWindow(WM_ITEMCOPIED, 0, 0);
      return true;
    }
    if (key->matches(QKeySequence::Paste)) {
      PasteCmd();
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void TProjectManager::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Layout();
}

void TProjectManager::closeEvent(QCloseEvent* Event) {
  ConfigShared.PrjMgrButtons = fShowButtons;
  QWidget::closeEvent(Event);
  // The object still exists here, since Qt deletes it only after the close event has been handled.
  emit Closed();
}

void TProjectManager::HandleMessage(unsigned Msg, std::intptr_t WParam, std::intptr_t) {
  const auto update = [this] {
    if (BusyTiling || Updating)
      return;
    Updating = true;
    ChangeFont();
    const int sel = SelIndex();
    RefreshList();
    // Keeps the selected row where it can: row 4 in a list that now has 3 lines becomes row 2, and
    // no selection becomes row 0.
    if (const int n = ListBox1->count(); n > 0)
      ListBox1->setCurrentRow(sel >= 0 ? std::min(sel, n - 1) : 0);
    NextSel = SelIndex();
    Updating = false;
    UpdateButtons();
  };
  TUpdateQueue& queue = UpdateQueue(*this);
  // Any other request finds the list as the updates asked before it leave it.
  if (Msg != WM_PRJMGRUPDATE && queue.Queued) {
    queue.Queued = false;
    update();
  }
  switch (Msg) {
  case WM_PRJMGRCHANGEFONT:
    ChangeFont();
    SetListColour(ListBox1, WindowColour(this));
    ListBox1->update();
    break;
  case WM_PRJMGRDBLCLICK:
    DblClick();
    break;
  case WM_PRJMGRSELECTITEM:
    // Requests that arrive while the panel itself is working on the list or on a click are
    // dropped, as they would move the selection under it.
    if (Busy || BusyTiling || HandlingClick || ProjectLoading)
      break;
    if (WParam >= 0 && WParam < ListBox1->count() && (WParam != SelIndex() || SelIndex() < 0)) {
      ListBox1->setCurrentRow(static_cast<int>(WParam));
      NextSel = static_cast<int>(WParam);
    }
    UpdateButtons();
    break;
  case WM_PRJMGRUPDATE:
    if (BusyTiling || Updating || queue.Queued)
      break;
    queue.Queued = true;
    // Bound to the queue object, so the call is dropped if the panel is destroyed before it runs.
    QMetaObject::invokeMethod(
        &queue,
        [&queue, update] {
          // Reads and clears the mark in one go. If another request has already done the refresh,
          // nothing is left to do.
          if (std::exchange(queue.Queued, false))
            update();
        },
        Qt::QueuedConnection);
    break;
  default:
    break;
  }
}

void TProjectManager::RefreshList() {
  // While the items are in flux the old lines stay, and the caller gets no notice of it.
  if (ItemsRenumbering || ProjectLoading || BusyTiling)
    return;
  Busy = true;
  SetListColour(ListBox1, WindowColour(this));
  TIdLineList lines;
  // The address of the local list travels as a number. The lines are used straight after the call,
  // so the main window has to fill them before it answers. Without a main window the list becomes
  // empty.
  if (MainWindow())
    SendToMainWindow(WM_LISTITEMSRENUMBERED, 0, reinterpret_cast<std::intptr_t>(&lines));
  FillList(*ListBox1, lines);
  const int n = ListBox1->count();
  // After deletions the wanted row may lie past the end: 5 with 3 lines left becomes 2.
  while (NextSel >= n && NextSel > 0)
    --NextSel;
  // The list is filled afresh: nothing stays selected from before it.
  if (n > 0)
    ListBox1->setCurrentRow(NextSel >= 0 ? NextSel : 0);
  ListBox1->setToolTip(n > 0 ? "Click item to select" : "");
  UpdateButtons();
  std::string name;
  SendMainMsgGetStr(WM_GETCLIPBOARDITEMNAME, 0, name);
  name = TrimBlanks(name);
  btPaste->setToolTip(QString::fromStdString("Adds a copy of '" + name + "' to project"));
  // Paste is possible only when the clipboard item has a name that is not blank.
  btPaste->setEnabled(!name.empty());
  UpdatePrjInfoHint();
  NextSel = SelIndex();
  SetListColour(ListBox1, WindowColour(this));
  Busy = false;
}

int TProjectManager::SelIndex() const {
  return ListBox1->currentRow();
}

// Moving needs at least two lines. The first cannot go up nor the last down, and without a
// selection (-1) both buttons are off.
void TProjectManager::UpdateMoveButtons() {
  const int n = ListBox1->count(), sel = SelIndex();
  btMoveUp->setEnabled(n >= 2 && sel > 0);
  btMoveDown->setEnabled(n >= 2 && sel >= 0 && sel < n - 1);
}

void TProjectManager::UpdateButtons() {
  const bool lines = ListBox1->count() > 0;
  btCopy->setEnabled(lines);
  btCut->setEnabled(lines);
  UpdateMoveButtons();
  // While the tick box locks the button it is disabled and keeps the caption that ExpandBoxChanged
  // gave it.
  if (sbExpand->isEnabled())
    sbExpand->setText(SendToMainWindow(WM_GETACTIVEEXPANDED, 0, 0) == 1 ? "-   Restore"
                                                                        : "+   Expand");
}

void TProjectManager::SetColor(const QColor& NewColor) {
  SetListColour(ListBox1, NewColor);
  ListBox1->repaint();
}

void TProjectManager::UpdatePrjInfoHint() {
  std::string hint;
  // Empty fields leave no line, so the hint has between none and four of them.
  for (int f = 1; f <= 4; ++f) {
    std::string value, caption;
    SendMainMsgGetStr(WM_GETPROJECTFIELD, f, value);
    if (value.empty())
      continue;
    SendMainMsgGetStr(WM_GETPROJECTFIELDNAME, f, caption);
    hint += (hint.empty() ? "" : "\n") + caption + ": " + value;
  }
  std::string status = hint;
  // The status bar has a single line, so "A: x\nB: y" becomes "A: x; B: y". The search goes on
  // after the two characters just put in.
  for (std::size_t p = status.find('\n'); p != std::string::npos; p = status.find('\n', p + 2))
    status.replace(p, 1, "; ");
  btPrjInfo->setToolTip(QString::fromStdString(hint));
  btPrjInfo->setStatusTip(QString::fromStdString(status));
}

bool TProjectManager::IsExpandChecked() const {
  return cbExpand->isChecked();
}

void TProjectManager::SetExpandChecked(bool Chk) {
  // Raises toggled only if the state changes. That ends the circle from ExpandBoxChanged through
  // SetPrjMgrExpand and back to here.
  cbExpand->setChecked(Chk);
}

void TProjectManager::SetShowButtons(bool Value) {
  fShowButtons = Value;
  Layout();
}

void TProjectManager::ChangeFont() {
  // The default font goes first, as it is set for the whole panel; the list then gets its own. The
  // button heights depend on the font, hence the new layout.
  SetDefFont(this);
  TFont font;
  ApplyFontSetting(cvFontPrjMgr, &font);
  ListBox1->setFont(ToQFont(font));
  Layout();
}

// Shows the selected item (its window normal, not maximised).
void TProjectManager::DblClick() {
  Busy = true;
  UpdateMoveButtons();
  SendToMainWindow(WM_RESTOREACTIVE, 0, 0);
  PostToMainWindow(WM_SHOWITEM, SelIndex(), 0);
  ListBox1->update();
  Busy = false;
}

void TProjectManager::ListMouseDown(const QPoint& Pos) {
  HandlingClick = true;
  const QModelIndex at = ListBox1->indexAt(Pos);
  // A press below the last line shows no item, and the row in NextSel is selected again.
  if (at.isValid()) {
    NextSel = at.row();
    SendToMainWindow(WM_SHOWITEM, NextSel, 0);
  }
  if (NextSel >= 0 && NextSel < ListBox1->count())
    ListBox1->setCurrentRow(NextSel);
  HandlingClick = false;
  SetListColour(ListBox1, PrjMgrCream());
  UpdateButtons();
  if (IsExpandChecked())
    PostToMainWindow(WM_EXPANDACTIVE, 1, 0);
}

void TProjectManager::CopyCmd() {
  // Remembered so that the refresh selects the same line again.
  NextSel = SelIndex();
  SendToMainWindow(WM_ITEMCOPY, NextSel, 0);
  RefreshList();
}

// The main window refreshes the list once the item is gone.
void TProjectManager::CutCmd() {
  NextSel = SelIndex();
  SendToMainWindow(WM_ITEMCUT, NextSel, 0);
}

void TProjectManager::PasteCmd() {
  // With nothing selected the row is -1, which is sent as 0.
  SendToMainWindow(WM_ITEMPASTE, std::max(0, SelIndex()), 0);
  RefreshList();
  // Selects the last line, and DblClick then shows that item.
  if (ListBox1->count() > 0)
    ListBox1->setCurrentRow(ListBox1->count() - 1);
  DblClick();
}

void TProjectManager::MoveCmd(bool Up) {
  QPushButton* own = Up ? btMoveUp : btMoveDown;
  const QSignalBlocker block(own);
  // Both are off while the move runs, so that a second press cannot start another;
  // UpdateMoveButtons at the end enables those that fit the new row.
  btMoveUp->setEnabled(false);
  btMoveDown->setEnabled(false);
  const int sel = SelIndex();
  // Any answer but 0 means the item moved, and the selection follows it: from row 3 up to 2 or
  // down to 4.
  if (SendToMainWindow(Up ? WM_ITEMMOVEUP : WM_ITEMMOVEDOWN, sel, 0) != 0) {
    NextSel = Up ? sel - 1 : sel + 1;
    RefreshList();
  }
  UpdateMoveButtons();
}

// Ticked, the expand button is held down and disabled, and the active window is expanded at once.
// Unticked, it is released and usable again.
void TProjectManager::ExpandBoxChanged(bool Ticked) {
  SetPrjMgrExpand(Ticked);
  QFont f = sbExpand->font();
  f.setBold(Ticked);
  sbExpand->setFont(f);
  if (Ticked) {
    PostToMainWindow(WM_EXPANDACTIVE, 1, 0);
    cbExpand->setToolTip("Uncheck to release button");
    sbExpand->setChecked(true);
    sbExpand->setText("+     Expand");
    sbExpand->setToolTip("");
    sbExpand->setEnabled(false);
  } else {
    cbExpand->setToolTip("Check to lock button down");
    sbExpand->setChecked(false);
    sbExpand->setEnabled(true);
    sbExpand->setText(ExpandCaption);
    sbExpand->setToolTip("Press to expand selected window");
  }
  pnExpand->setToolTip(cbExpand->toolTip());
}

// ---- the single instance ----------------------------------------------------------------------

void SetProjectManagerPanel(QWidget* Panel) {
  PrjMgrPanel = Panel;
}

TProjectManager* ProjectManagerInstance() {
  // Made on first demand and only if a host panel has been set; otherwise the answer is null,
  // which callers must expect.
  if (!Instance && PrjMgrPanel)
    Instance = new TProjectManager(PrjMgrPanel);
  return Instance;
}

bool ProjectManagerExists() {
  return Instance != nullptr;
}

bool GetPrjMgrExpand() {
  return SettingFlag(cvPrjMgrExpand);
}

void SetPrjMgrExpand(bool Value) {
  SetSettingFlag(cvPrjMgrExpand, Value);
  // Setting the flag also ticks the box of an open panel, whereas clearing it leaves the box as it
  // is.
  if (Value && Instance && !Instance->IsExpandChecked())
    Instance->SetExpandChecked(true);
}

void InitProjectManagerFont() {
  Instance = nullptr;
  StoreFontSetting(cvFontPrjMgr, TFont{FontInstalled("Trebuchet MS") ? "Trebuchet MS" : "Arial", 10,
                                       false, false, false, clBlack});
}
