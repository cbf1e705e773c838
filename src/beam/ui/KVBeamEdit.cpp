// The beam editor frame: see KVBeamEdit.h.
#include "beam/ui/KVBeamEdit.h"

#include "beam/ui/BFBeam.h"
#include "beam/ui/BeamBearingPage.h"
#include "beam/ui/BeamLoadsPage.h"
#include "beam/ui/BeamSteelPage.h"
#include "beam/ui/BeamTimberPage.h"
#include "beam/ui/EditControls.h"
#include "design/DataTimberBeam.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/TypedNumbers.h"
#include "projects/ItemTypes.h"
#include "shell/KVMessages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

struct TGroupInfo {
  const char* Title;    // caption of the page
  int HelpCtx;          // help topic of the page
  const char* Question; // asked when the group is changed
  int RedisplayPage;    // the item's page shown beside it
};

constexpr std::array<TGroupInfo, TKVBeamEditDlg::grCount> Groups{{
    {"BEAM LOADING", 100020, "Load data has changed", 0},
    {"STEEL DESIGN PARAMETERS", 100023, "Steel design data has changed", 1},
    {"STEEL BEARING DETAILS", 100025, "Bearing data has changed", 1},
    {"TIMBER DESIGN PARAMETERS", 100028, "Timber design data has changed", 3},
    {"TIMBER BEARING DETAILS", 100025, "Bearing data has changed", 3},
}};

constexpr int MinEditorHeight = 485;

// The value of a position text of the grid (file form, as the load will hold it) on a member of
// span Span (m): "L" stands for the span as the loads read it. False when it does not evaluate
// (the page's own check tells that).
bool PositionOnSpan(const std::string& Text, double Span, double& x) {
  const std::string span = FloatStrFixedDot(Span, 3, false);
  std::string work = Text;
  if (work.starts_with("L"))
    work = span + work.substr(1);
  work = ReplaceAllStr("L", "*" + span, work);
  return EvalExprSilently(work, x, euMetres).empty();
}

// The loads of the page that a member of the page's span cannot carry, one line each. A member
// without a span is a cantilever reaching right from its support: a UDL over the span has no span
// to lie on (it would become a part load of unknown extent), and a load left of the support, or a
// part load that comes to no length, has nothing to carry it. Each would drop out of the design.
std::vector<std::string> LoadsNotCarried(const TBeamLoadsPage& P) {
  std::vector<std::string> lost;
  double span = 0;
  if (!P.SpanMetres(span) || span > 0)
    return lost;
  for (int r = 1; r <= MaxBeamLoads; ++r) {
    const std::string t = P.Cell(lgType, r);
    const char letter = t.empty() ? ' ' : t[0];
    if (letter != 'U' && letter != 'R' && letter != 'V' && letter != 'P')
      continue;
    const std::string desc = P.Cell(lgDesc, r);
    const std::string name = "Load row " + std::to_string(r) +
                             (desc.empty() ? std::string() : " (" + desc + ")") + ", " +
                             P.Cell(lgW1, r) + (letter == 'P' ? " kN" : " kN/m") + ": ";
    if (letter == 'U') {
      lost.push_back(name + "a UDL needs a span (enter it as a part UDL from the support)");
      continue;
    }
    double a = 0, b = 0;
    if (!PositionOnSpan(P.StoredCell(lgStart, r), 0, a))
      continue;
    if (letter == 'P')
      b = a;
    else if (!PositionOnSpan(P.StoredCell(lgEnd, r), 0, b))
      continue;
    if (std::min(a, b) < 0)
      lost.push_back(name + "it lies left of the support");
    else if (letter != 'P' && a == b)
      lost.push_back(name + "it comes to no length without a span");
  }
  return lost;
}

bool HasSteel(int Kind) {
  return Kind == whStlBeam || Kind == whStlTimBeam;
}
bool HasTimber(int Kind) {
  return Kind == whTimBeam || Kind == whStlTimBeam;
}

} // namespace

TKVBeamEditDlg::TKVBeamEditDlg(QWidget* Owner) : QDialog(Owner) {
  setObjectName("BeamEditDlg");
  setAttribute(Qt::WA_DeleteOnClose, true);
  setModal(false);
  SetDefFont(this);
  // The project's load entry is read once: the grid's duration column and the bearing pages'
  // load split depend on it.
  DeadLive = PrjInfo.DeadLive();

  TabsTop = SettingFlag(cvTabsUseTheme) ? new QTabBar(this) : new TColouredTabBar(this);
  TabsTop->setObjectName("TabsTop");
  TabsTop->setExpanding(false);
  // The pages' contents must never squeeze the strip out of sight.
  TabsTop->setFixedHeight(TabsTop->fontMetrics().height() + 14);
  PageControl = new QStackedWidget(this);
  PageControl->setObjectName("PageControl");
  Page0 = new TBeamLoadsPage(PageControl);
  Pages = {Page0, new TBeamSteelPage(PageControl), new TBeamBearingPage(false, PageControl),
           new TBeamTimberPage(PageControl), new TBeamBearingPage(true, PageControl)};
  for (int g = 0; g < grCount; ++g) {
    TBeamEditPage* page = Pages[g];
    page->setObjectName(QString("Page%1").arg(g));
    page->SetDeadLive(DeadLive);
    PageControl->addWidget(page);
    connect(page, &TBeamEditPage::Changed, this,
            [this, g] { SetChanged(static_cast<TGroup>(g), true); });
  }
  WireDesignPages();
  connect(Page0, &TBeamLoadsPage::KindChosen, this, [this](int Kind) { KindChosen(Kind); });
  connect(Page0, &TBeamLoadsPage::DataMissing, this, [this] {
    fItemId = 0; // nothing left to commit
    QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
  });

  btHelp = NewDialogButton(this, "btHelp", "Help");
  btUndo = NewDialogButton(this, "btUndo", "&Undo", "Abandon the changes on this page");
  btApply =
      NewDialogButton(this, "btApply", "&Apply", "Apply the changes on this page to the item");
  btClose = NewDialogButton(this, "btClose", "&Close");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btHelp);
  buttons->addStretch();
  buttons->addWidget(btUndo);
  buttons->addWidget(btApply);
  buttons->addWidget(btClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabsTop);
  layout->addWidget(PageControl, 1);
  layout->addLayout(buttons);

  connect(TabsTop, &QTabBar::currentChanged, this, [this](int Tab) {
    if (fSwitchingTab || Tab < 0)
      return;
    const int wanted = Tab;
    {
      // Back to the page being left while its groups are asked about.
      const QSignalBlocker block(TabsTop);
      TabsTop->setCurrentIndex(fActiveTab);
    }
    SelectTab(wanted);
  });
  connect(btApply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(btUndo, &QPushButton::clicked, this, [this] { Undo(); });
  connect(btClose, &QPushButton::clicked, this, &QWidget::close);
  connect(btHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(fHelpCtx); });

  // Placed as when last closed, at least the least useful height, inside the screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  setMaximumHeight(std::max(MinEditorHeight, screen.height() - 20));
  const int height = std::max(MinEditorHeight, static_cast<int>(SettingInteger(cvBeamEditHeight)));
  resize(std::max(sizeHint().width(), 780), std::min(height, maximumHeight()));
  if (SettingInteger(cvBeamEditLeft) > 0 || SettingInteger(cvBeamEditTop) > 0)
    move(SettingInteger(cvBeamEditLeft), SettingInteger(cvBeamEditTop));

  btApply->setEnabled(false);
  btUndo->setEnabled(false);
  ChangeBeamKind(whLdOnlyBeam);
  UpdateCaption();
}

TKVBeamEditDlg::~TKVBeamEditDlg() {
  DetachFromChildren(this);
}

// ---- groups -------------------------------------------------------------------------------------

void TKVBeamEditDlg::SetChanged(TGroup Group, bool Value) {
  if (fChanged[Group] == Value)
    return;
  fChanged[Group] = Value;
  if (ActivePage() == Group) {
    btApply->setEnabled(Value);
    btUndo->setEnabled(Value);
  }
}

void TKVBeamEditDlg::SyncButtons() {
  const bool changed = fChanged[ActivePage()];
  btApply->setEnabled(changed);
  btUndo->setEnabled(changed);
}

int TKVBeamEditDlg::AskCommit(TGroup Group) {
  return ConfirmChanges(this, "Item " + std::to_string(fItemId), Groups[Group].Question, 0);
}

void TKVBeamEditDlg::Gather(TGroup Group) {
  if (Group == grLoads) {
    LoadsGather();
    return;
  }
  if (fItemId > 0)
    Pages[Group]->Gather(fItemId);
  fChanged[Group] = false; // the page now shows what the item holds
  if (ActivePage() == Group)
    SyncButtons();
}

void TKVBeamEditDlg::RestoreAbandoned(const std::vector<TGroup>& Groups) {
  for (TGroup g : Groups)
    Gather(g);
}

bool TKVBeamEditDlg::Scatter(TGroup Group) {
  if (fItemId <= 0)
    return true;
  // A text the design could not take is never written to the item: the page stays as it is.
  if (const std::string fault = Pages[Group]->CheckInput(); !fault.empty()) {
    WarningMessage(CorrectAndApplyAgain(fault));
    return false;
  }
  if (Group == grLoads && !ConfirmLoadsCarried())
    return false;
  if (Group == grLoads)
    LoadsScatter();
  else
    Pages[Group]->Scatter(fItemId);
  return true;
}

bool TKVBeamEditDlg::ConfirmLoadsCarried() {
  const std::vector<std::string> lost = LoadsNotCarried(*Page0);
  if (lost.empty())
    return true;
  std::string text = "A member without a span (a cantilever only) cannot carry ";
  text += lost.size() == 1 ? "this load:" : "these loads:";
  for (const std::string& l : lost)
    text += "\n" + l;
  text += "\n\nApplied anyway, each is kept marked \"?\" and carries nothing until it is "
          "corrected: the member is analysed without it. Apply anyway?";
  // Keeping the span is the safe answer: Enter gives Cancel, only a deliberate Yes applies.
  if (ConfirmMessageDefault(text, mbYes | mbCancel, mbCancel) == mrYes)
    return true;
  Page0->edSpan->setFocus();
  return false;
}

void TKVBeamEditDlg::LoadsGather() {
  fChanged[grLoads] = false;
  if (fItemId <= 0)
    return;
  fActivated = false;
  ChangeBeamKind(static_cast<int>(SendToMainWindow(WM_GETITEMKIND, fItemId, 0)));
  Page0->Gather(fItemId);
  fChanged[grLoads] = false;
  if (ActivePage() == grLoads)
    SyncButtons();
}

void TKVBeamEditDlg::LoadsScatter() {
  if (fItemId <= 0)
    return;
  Page0->Scatter(fItemId);
  SetChanged(grLoads, false);
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
}

bool TKVBeamEditDlg::TimBearFollowsTim() const {
  if (DeadLive || !fChanged[grTimBear])
    return false;
  const auto* data =
      reinterpret_cast<TBeamTimberData*>(SendToMainWindow(WM_GETTIMBEAMDATA, fItemId, 0));
  return data && data->Flitched;
}

// ---- switching items ----------------------------------------------------------------------------

bool TKVBeamEditDlg::SetItemId(int Id) {
  if (Id == fItemId)
    return true;
  try {
    // Changes of the item being left: applied, abandoned, or (Cancel) the switch is refused.
    bool applied = false;
    std::vector<TGroup> abandoned;
    for (TGroup g : {grLoads, grTim, grTimBear, grStl, grStlBear}) {
      if (!fChanged[g] || fItemId <= 0)
        continue;
      const int answer = AskCommit(g);
      // Cancel, or a Yes whose values are refused (the page keeps the user's text): the editor
      // stays on its item. What was applied is news for the item, and what was abandoned must not
      // stay on its page for a later Apply to store.
      if (answer == mrCancel || (answer == mrYes && !Scatter(g))) {
        if (applied)
          SendToMainWindow(WM_ITEMCHANGED, fItemId, 0);
        RestoreAbandoned(abandoned);
        return false;
      }
      if (answer == mrYes) {
        applied = true;
      } else {
        abandoned.push_back(g);
      }
      fChanged[g] = false;
    }
    if (applied)
      SendToMainWindow(WM_ITEMCHANGED, fItemId, 0);
    fChanged.fill(false);

    fItemId = 0;
    fActivated = false;
    if (Id > 0)
      fItemId = Id;
    ChangeBeamKind(static_cast<int>(SendToMainWindow(WM_GETITEMKIND, fItemId, 0)));
    LoadsGather();
    if (fItemId > 0) {
      FetchBearings();
      if (HasSteel(fWhat)) {
        Gather(grStl);
        Gather(grStlBear);
      }
      if (HasTimber(fWhat)) {
        Gather(grTim);
        Gather(grTimBear);
      }
    }
    fChanged.fill(false);
    SyncButtons();
    UpdateCaption();
    fActivated = true;
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Beam edit SetItemId error: ") + e.what(),
                    "Trying to change ID to " + std::to_string(Id));
    throw std::runtime_error(std::string("Beam edit SetItemId error: ") + e.what());
  }
}

// A steel or timber beam always has the bearings of its member; their absence is a broken item.
void TKVBeamEditDlg::FetchBearings() {
  if (HasSteel(fWhat) && SendToMainWindow(WM_GETSTLBEAMBEARINGS, fItemId, 0) == 0)
    throw std::logic_error("TLoadEditDlg.SetItemId steel bearings not found");
  if (HasTimber(fWhat) && SendToMainWindow(WM_GETTIMBEAMBEARINGS, fItemId, 0) == 0)
    throw std::logic_error("TLoadEditDlg.SetItemId timber bearings not found");
}

void TKVBeamEditDlg::wmItemIdChanged(int Id) {
  // The same item under a new number (the items were renumbered): its pending changes stay
  // with it, so nothing is asked.
  fItemId = Id;
  UpdateCaption();
}

int TKVBeamEditDlg::wmGetCanClose() {
  return fChanged[grLoads] || fChanged[grStl] || fChanged[grTim] ? 0 : 1;
}

void TKVBeamEditDlg::wmForceGridCellEdit(int Col, int Row) {
  Page0->ForceGridCellEdit(Col, Row);
}

// ---- kinds and tabs -----------------------------------------------------------------------------

void TKVBeamEditDlg::KindChosen(int Kind) {
  ChangeBeamKind(Kind);
  fActivated = true;
}

void TKVBeamEditDlg::ChangeBeamKind(int Kind) {
  if (Kind < whLdOnlyBeam || Kind > whStlTimBeam)
    Kind = whLdOnlyBeam;
  if (Kind == fWhat)
    return;
  if (fActivated && fChanged[grLoads]) {
    // The loads go to the item before its kind changes; loads it could not take keep the kind.
    if (!Scatter(grLoads)) {
      Page0->ShowKind(fWhat);
      return;
    }
    SendToMainWindow(WM_ITEMCHANGED, fItemId, 0);
  }
  fWhat = Kind;
  {
    const QSignalBlocker block(TabsTop);
    while (TabsTop->count() > 0)
      TabsTop->removeTab(0);
    TabsTop->addTab("Loads");
    if (HasSteel(Kind)) {
      TabsTop->addTab("Steel");
      TabsTop->addTab("Bearings");
    }
    if (HasTimber(Kind)) {
      TabsTop->addTab("Timber");
      TabsTop->addTab("Bearings");
    }
    for (int t = 0; t < TabsTop->count(); ++t)
      TabsTop->setTabData(t, PageOfTab(t));
  }
  Page0->ShowKind(Kind);
  fSheetEnabled = {true, HasSteel(Kind), HasSteel(Kind), HasTimber(Kind), HasTimber(Kind)};
  if (!fSheetEnabled[ActivePage()])
    OpenOnPage(0);
  if (fItemId > 0) {
    // The item takes the kind at once (a kind read from the item is not sent back: that would
    // mark an item edited that the user only opened).
    if (SendToMainWindow(WM_GETITEMKIND, fItemId, 0) != Kind)
      SendToMainWindow(WM_SETITEMKIND, fItemId, Kind);
    if (isVisible())
      activateWindow();
    FetchBearings();
    if (HasSteel(Kind)) {
      Gather(grStl);
      Gather(grStlBear);
    }
    if (HasTimber(Kind)) {
      Gather(grTim);
      Gather(grTimBear);
    }
  }
  fChanged[grLoads] = false;
  SyncButtons();
}

int TKVBeamEditDlg::PageOfTab(int Tab) const {
  if (fWhat == whTimBeam && (Tab == 1 || Tab == 2))
    return Tab + 2;
  return fWhat == whLdOnlyBeam ? 0 : Tab;
}

int TKVBeamEditDlg::TabOfPage(int Page) const {
  if (fWhat == whTimBeam && (Page == 3 || Page == 4))
    return Page - 2;
  return Page;
}

int TKVBeamEditDlg::ActivePage() const {
  return PageControl->currentIndex() < 0 ? 0 : PageControl->currentIndex();
}

void TKVBeamEditDlg::OpenOnPage(int Page) {
  const int page = Page >= 0 && Page < grCount && fSheetEnabled[Page] ? Page % 4 : 0;
  PageControl->setCurrentIndex(page);
  fActiveTab = TabOfPage(page);
  const QSignalBlocker block(TabsTop);
  TabsTop->setCurrentIndex(fActiveTab);
  SyncButtons();
  UpdateCaption();
}

bool TKVBeamEditDlg::SelectTab(int Tab) {
  if (Tab < 0 || Tab >= TabsTop->count() || Tab == fActiveTab)
    return false;
  // Leaving the page: a span that is no number blocks every page change.
  if (!Page0->SpanTextValid()) {
    WarningMessage(CorrectAndApplyAgain(Page0->SpanFault()));
    return false;
  }
  bool allowed = true;
  bool applied = false;
  for (TGroup g : {grLoads, grStl, grStlBear, grTim, grTimBear}) {
    if (!fChanged[g])
      continue;
    const int answer = AskCommit(g);
    if (answer == mrCancel) {
      allowed = false; // the later groups are still asked
    } else if (answer == mrYes) {
      if (g == grTim && TimBearFollowsTim())
        Scatter(grTimBear);
      if (!Scatter(g)) {
        allowed = false;
        continue;
      }
      fChanged[g] = false;
      applied = true;
    } else {
      Gather(g);
    }
  }
  if (applied)
    SendToMainWindow(WM_ITEMCHANGED, fItemId, 0);
  if (!allowed) {
    SyncButtons();
    return false;
  }
  TabChanged(Tab);
  return true;
}

void TKVBeamEditDlg::TabChanged(int Tab) {
  fSwitchingTab = true;
  fActiveTab = Tab;
  TabsTop->setCurrentIndex(Tab);
  fSwitchingTab = false;
  const auto page = static_cast<TGroup>(PageOfTab(Tab));
  PageControl->setCurrentIndex(page);
  Gather(page);
  fHelpCtx = Groups[page].HelpCtx;
  if (fItemId > 0)
    SendToMainWindow(WM_REDISPLAYITEM, fItemId, Groups[page].RedisplayPage);
  if (QWidget* first = Pages[page]->FirstFocus())
    first->setFocus();
  SyncButtons();
  UpdateCaption();
}

void TKVBeamEditDlg::UpdateCaption() {
  setWindowTitle(QString::fromStdString("ITEM " + std::to_string(fItemId) + ": " +
                                        Groups[ActivePage()].Title));
}

// ---- what the design and bearing pages ask of the frame
// ------------------------------------------

void TKVBeamEditDlg::WireDesignPages() {
  auto* steel = static_cast<TBeamSteelPage*>(Pages[grStl]);
  auto* timber = static_cast<TBeamTimberPage*>(Pages[grTim]);
  auto* stlBear = static_cast<TBeamBearingPage*>(Pages[grStlBear]);
  auto* timBear = static_cast<TBeamBearingPage*>(Pages[grTimBear]);
  // Choosing "check" takes effect at once when nothing else on the steel page waits to be
  // applied; otherwise the page reports it as an ordinary change.
  connect(steel, &TBeamSteelPage::ApplyIfUnchanged, this, [this] {
    if (fItemId > 0 && !Changed(grStl) && ActivePage() == grStl)
      Apply();
  });
  // The steel page shows the bearing summary under its settings.
  connect(stlBear, &TBeamBearingPage::SummaryLines, steel, &TBeamSteelPage::SetBearingLines);
  // The flitch beam's load split is one value shown on two pages.
  connect(timBear, &TBeamBearingPage::DeadSplitChanged, timber,
          &TBeamTimberPage::SetFlitchDeadPercent);
  connect(timber, &TBeamTimberPage::FlitchDeadSplitChanged, timBear,
          &TBeamBearingPage::SetDeadSplit);
  for (TBeamBearingPage* bearings : {stlBear, timBear}) {
    // "Recalc" and "Copy values to R2" apply the page at once.
    connect(bearings, &TBeamBearingPage::ApplyRequested, this, [this, bearings] {
      if (Pages[ActivePage()] == bearings)
        Apply();
    });
    // "B/F load" of an end: a reaction of an earlier item as the end's additional load.
    connect(bearings, &TBeamBearingPage::BroughtForwardRequested, this, [this, bearings](int End) {
      int source = 0;
      int react = 0;
      std::string desc;
      std::string pos = "N/A";
      SelectBroughtForwardLoad(fItemId, source, react, desc, pos, this);
      if (source > 0)
        bearings->SetBroughtForward(End, source, react, desc);
    });
  }
}

// ---- Apply, Undo and closing --------------------------------------------------------------------

void TKVBeamEditDlg::Apply() {
  if (fItemId <= 0)
    return;
  const auto page = static_cast<TGroup>(ActivePage());
  if (page == grLoads && !Page0->CheckSpan())
    return;
  if (page == grTim && TimBearFollowsTim())
    Scatter(grTimBear);
  if (!Scatter(page))
    return;
  SendToMainWindow(WM_ITEMCHANGED, fItemId, 0);
  Gather(page);
  if (page == grStl)
    Gather(grStlBear);
  if (page == grTim)
    PostToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  else
    SendToMainWindow(WM_PROJECTMODIFIED, 0, 0);
  SendToMainWindow(WM_REDISPLAYITEM, fItemId, page);
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  raise();
}

void TKVBeamEditDlg::Undo() {
  Gather(static_cast<TGroup>(ActivePage()));
}

void TKVBeamEditDlg::reject() {
  close();
}

void TKVBeamEditDlg::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CheckPos(this);
  if (!fSplitPlaced) {
    // The notes below the grid keep the height they had; at first the grid takes most of it.
    // Placed once the dialog has its size.
    fSplitPlaced = true;
    QTimer::singleShot(0, this, [this] {
      const int total = Page0->LoadSplitter->height();
      const int split = SettingInteger(cvBeamEditSplit);
      // The notes never take more than half: the load grid is what the page is for.
      const int notes = split > 40 ? std::min(split, total / 2) : total / 4;
      Page0->LoadSplitter->setSizes({total - notes, notes});
    });
  }
}

void TKVBeamEditDlg::closeEvent(QCloseEvent* Event) {
  bool canClose = true;
  bool applied = false;
  std::vector<TGroup> abandoned;
  for (TGroup g : {grStl, grStlBear, grTim, grTimBear, grLoads}) {
    if (!fChanged[g] || fItemId <= 0)
      continue;
    const int answer = AskCommit(g);
    if (answer == mrCancel) {
      canClose = false;
    } else if (answer == mrYes) {
      if (!Scatter(g)) {
        canClose = false;
        continue;
      }
      fChanged[g] = false;
      applied = true;
    } else {
      fChanged[g] = false;
      abandoned.push_back(g);
    }
  }
  // Whatever was applied marks the item edited and recalculates it, once.
  if (applied)
    SendToMainWindow(WM_ITEMCHANGED, fItemId, 0);
  if (canClose)
    SendToMainWindow(WM_PRTPRJLISTCHANGED, 0, 0);
  SendToMainWindow(WM_MAINTOFRONT, 0, 0);
  if (!canClose) {
    // The editor stays open: an abandoned page shows the item's values again, so that a later
    // Apply cannot store what the user abandoned.
    RestoreAbandoned(abandoned);
    SyncButtons();
    Event->ignore();
    return;
  }
  SetSettingInteger(cvBeamEditTop, y());
  SetSettingInteger(cvBeamEditLeft, x());
  SetSettingInteger(cvBeamEditHeight, height());
  const QList<int> sizes = Page0->LoadSplitter->sizes();
  if (sizes.size() == 2)
    SetSettingInteger(cvBeamEditSplit, sizes[1]);
  ResetTabColours();
  Event->accept();
}

// ---- opening ------------------------------------------------------------------------------------

void EditBeamItem(int Id, int Page, QWidget* Owner) {
  if (!OtherItemEditorsGiveWay(
          {WM_GETCOLUMNEDITDLG, WM_GETSTLCHECKDLG, WM_GETTEXTEDITOR, WM_GETPOSTEDITDLG}))
    return;
  auto* dlg = qobject_cast<TKVBeamEditDlg*>(
      reinterpret_cast<QWidget*>(SendToMainWindow(WM_GETBEAMEDITDLG, 0, 0)));
  const bool created = dlg == nullptr;
  if (dlg) {
    if (dlg->ItemId() != Id && !dlg->SetItemId(0)) {
      dlg->raise(); // the user kept the editor on its item
      dlg->activateWindow();
      return;
    }
  } else {
    dlg = new TKVBeamEditDlg(Owner);
    dlg->setWindowFlag(Qt::Window, true);
  }
  dlg->SetItemId(Id);
  if (created)
    dlg->OpenOnPage(Page);
  dlg->show();
  dlg->raise();
  dlg->activateWindow();
}
