// The main window's side of the project manager: the panel at its left with the splitter rule,
// the Project Manager and Expand All commands, and the requests the main window passes on to it.
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemManager.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/PrjMgr.h"

#include <QAction>
#include <QMdiArea>
#include <QSplitter>

namespace {

constexpr int HiddenPanelWidth = 3;
constexpr int ClosedPanelWidth = 5;
constexpr int DefaultDockWidth = 140;

} // namespace

void TMainWin::CreatePrjMgrPanel() {
  fSplitter = new QSplitter(Qt::Horizontal, this);
  fSplitter->setObjectName("PrjMgrSplitter");
  fSplitter->setChildrenCollapsible(false);
  // The rule runs when the drag ends, not at every step of it.
  fSplitter->setOpaqueResize(false);
  fPrjMgrPanel = new QWidget(fSplitter);
  fPrjMgrPanel->setObjectName("pnPrjMgr");
  fPrjMgrPanel->setMinimumWidth(HiddenPanelWidth);
  // The project manager is never wider than 300 pixels.
  fPrjMgrPanel->setMaximumWidth(300);
  fSplitter->addWidget(fPrjMgrPanel);
  fSplitter->addWidget(fMdi);
  fSplitter->setStretchFactor(0, 0);
  fSplitter->setStretchFactor(1, 1);
  setCentralWidget(fSplitter);
  SetProjectManagerPanel(fPrjMgrPanel);
  connect(fSplitter, &QSplitter::splitterMoved, this, [this] { PrjMgrSplitterMoved(); });
}

// The project manager at creation: in its panel at the dock width, its expand box and buttons as
// the settings have them.
void TMainWin::SetupProjectManager() {
  if (!PrjMgrWindow())
    return;
  ApplyPrjMgrSplitterRule(SettingInteger(cvPrjMgrDockWidth));
}

// The project manager, made when there is none; closing it narrows the panel.
TProjectManager* TMainWin::PrjMgrWindow() {
  const bool made = !ProjectManagerExists();
  TProjectManager* m = ProjectManagerInstance();
  if (m && made) {
    connect(m, &TProjectManager::Closed, this, [this] { SetPrjMgrPanelWidth(ClosedPanelWidth); });
    m->SetExpandChecked(GetPrjMgrExpand());
    m->SetShowButtons(ConfigShared.PrjMgrButtons);
  }
  return m;
}

void TMainWin::SetPrjMgrPanelWidth(int Width) {
  const int total = fSplitter->width() > 0 ? fSplitter->width() : width();
  fSplitter->setSizes({Width, std::max(0, total - Width - fSplitter->handleWidth())});
}

void TMainWin::PrjMgrSplitterMoved() {
  ApplyPrjMgrSplitterRule(fSplitter->sizes().value(0));
}

void TMainWin::ApplyPrjMgrSplitterRule(int Panel) {
  if (!ProjectManagerExists())
    return;
  TProjectManager* m = ProjectManagerInstance();
  QWidget* handle = fSplitter->handle(1);
  if (Panel <= 100) {
    m->hide();
    handle->setToolTip("Drag to right to show Project Manager");
    SetPrjMgrPanelWidth(HiddenPanelWidth);
  } else {
    SetSettingInteger(cvPrjMgrDockWidth, Panel);
    SetPrjMgrPanelWidth(Panel);
    m->resize(fPrjMgrPanel->size());
    m->show();
    handle->setToolTip("Drag to resize; drag to border to close");
  }
}

void TMainWin::ProjectManagerCmd() {
  try {
    // A dock width too narrow to show the list (the settings keep 3 for a hidden panel) opens it
    // at the usual width, so that the command always shows the project manager.
    int dock = SettingInteger(cvPrjMgrDockWidth);
    if (dock <= 100) {
      dock = DefaultDockWidth;
      SetSettingInteger(cvPrjMgrDockWidth, dock);
    }
    TProjectManager* m = PrjMgrWindow();
    if (!m)
      return;
    SetPrjMgrPanelWidth(dock);
    m->resize(fPrjMgrPanel->size());
    m->show();
    fSplitter->handle(1)->setToolTip("Drag to resize; drag to border to close");
    m->HandleMessage(WM_PRJMGRUPDATE, 0, 0);
    TItemWindowInfo info;
    const std::intptr_t w = ActiveItemWindow();
    if (w && WindowInfo(w, info) && info.AssocItem) {
      m->SetColor(PrjMgrCream());
      PostToProjectManager(WM_PRJMGRSELECTITEM, ProjectItems().IndexOf(info.AssocItem), 0);
    }
    m->ListBox1->setFocus();
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("Project Manager select item error: ") + e.what());
  }
}

void TMainWin::ExpandAllCmd() {
  if (!ProjectManagerExists())
    return;
  TProjectManager* m = ProjectManagerInstance();
  m->SetExpandChecked(!m->IsExpandChecked());
  const bool ticked = m->IsExpandChecked();
  Action("actExpandAll")->setChecked(ticked);
  SetSettingFlag(cvPrjMgrExpand, ticked);
  if (ticked)
    fDispatcher->HandleMainMessage(WM_EXPANDACTIVE, 1, 0);
}

// ---- host -------------------------------------------------------------------------------------

std::intptr_t TMainWin::ProjectManager() {
  return ProjectManagerExists() ? reinterpret_cast<std::intptr_t>(ProjectManagerInstance()) : 0;
}

void TMainWin::PostToProjectManager(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam) {
  if (!ProjectManagerExists())
    return;
  TProjectManager* m = ProjectManagerInstance();
  QMetaObject::invokeMethod(
      m, [m, Msg, WParam, LParam] { m->HandleMessage(Msg, WParam, LParam); }, Qt::QueuedConnection);
}

void TMainWin::PrjMgrChangeFont() {
  if (ProjectManagerExists())
    ProjectManagerInstance()->HandleMessage(WM_PRJMGRCHANGEFONT, 0, 0);
}

bool TMainWin::PrjMgrExpandLock() {
  return GetPrjMgrExpand();
}

bool TMainWin::PrjMgrExpandTicked() {
  return ProjectManagerExists() && ProjectManagerInstance()->IsExpandChecked();
}

// The panel at the dock width again, under the splitter rule.
void TMainWin::ResetSplitter() {
  ApplyPrjMgrSplitterRule(SettingInteger(cvPrjMgrDockWidth));
}
