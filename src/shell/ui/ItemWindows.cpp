// Item windows and item commands: adding items, editing the active one, Tile All, the handler that
// keeps the toolbar and an open editor in step with the active item window, and the window
// operations the message handlers ask of the main window.
//
// An item window is a sub-window of the document area whose widget carries the properties "Tag"
// (the window number), "Content" (TViewerContent), "WindowKind" (TItemWindowKind) and "AssocItem"
// (the item shown, as an address); output windows of every kind set them.
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemManager.h"
#include "projects/ItemTypes.h"
#include "projects/OlePage.h"
#include "projects/TextPage.h"
#include "projects/ui/HTMLPageViewer.h"
#include "projects/ui/TextPageDialogs.h"
#include "shell/KVMessages.h"
#include "shell/ui/ExpandableWindow.h"
#include "shell/ui/Main.h"
#include "shell/ui/OleWindow.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/Viewer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// An output window answers from its own fields; other windows from their properties.
int IntProperty(const QObject* o, const char* name, int fallback = 0) {
  if (const auto* viewer = qobject_cast<const TViewer*>(o)) {
    const std::string n = name;
    if (n == "Tag")
      return viewer->Tag();
    if (n == "Content")
      return static_cast<int>(viewer->Content);
    if (n == "WindowKind")
      return static_cast<int>(TItemWindowKind::Output);
  }
  const QVariant v = o ? o->property(name) : QVariant();
  return v.isValid() ? v.toInt() : fallback;
}

void SetTagOf(QObject* o, int Tag) {
  if (auto* viewer = qobject_cast<TViewer*>(o))
    viewer->SetTag(Tag);
  else if (o)
    o->setProperty("Tag", Tag);
}

TBaseItem* ItemProperty(const QObject* o) {
  if (const auto* viewer = qobject_cast<const TViewer*>(o))
    return viewer->AssocObj;
  const QVariant v = o ? o->property("AssocItem") : QVariant();
  return v.isValid() ? reinterpret_cast<TBaseItem*>(v.toULongLong()) : nullptr;
}

TRect RectOf(const QRect& r) {
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

QRect QRectOf(const TRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

TViewerContent ContentOfKind(TItemTypes Kind) {
  switch (Kind) {
  case whLdOnlyBeam:
  case whStlBeam:
  case whTimBeam:
  case whStlTimBeam:
    return vcLoads;
  case whStlCol:
    return vcStanchion;
  case whTimPost:
    return vcTimPost;
  case UTP:
    return vcUTP;
  case PTP:
    return vcPrjText;
  case OLE:
    return vcOLE;
  default:
    return vcUnknown;
  }
}

// The colour number of an item's first page.
int ItemColourNo(TViewerContent Content) {
  switch (Content) {
  case vcLoads:
    return 21;
  case vcStlBeam:
    return 22;
  case vcTimBeam:
    return 24;
  case vcStanchion:
    return 28;
  case vcTimPost:
    return 29;
  case vcPrjText:
  case vcUTP:
    return 31;
  default:
    return 32;
  }
}

// The item kinds whose windows survive Tile All (the item's own first page).
bool KeptByTileAll(int Content) {
  for (int c :
       {vcLoads, vcStlBeam, vcTimBeam, vcStlABeam, vcTimABeam, vcRCBeam, vcStanchion, vcTimPost,
        vcConnection, vcEPSplice, vcFPSplice, vcPrjText, vcUTP, vcScriptPage, vcOLE})
    if (c == Content)
      return true;
  return false;
}

const char* EditorName(TEditorKind Kind) {
  switch (Kind) {
  case TEditorKind::BeamEdit:
    return "BeamEditDlg";
  case TEditorKind::PostEdit:
    return "PostEditDlg";
  case TEditorKind::ColumnEdit:
    return "ColumnEditDlg";
  case TEditorKind::StlCheck:
    return "StlCheckDlg";
  case TEditorKind::TextEditor:
    return "TextEditor";
  }
  return "";
}

// What the item-window requests tell of one of the area's windows.
void DescribeWindow(QMdiSubWindow& Sub, TItemWindowInfo& Info) {
  const QWidget* v = Sub.widget();
  Info.Handle = reinterpret_cast<std::intptr_t>(&Sub);
  Info.Tag = IntProperty(v, "Tag");
  Info.Kind = static_cast<TItemWindowKind>(
      IntProperty(v, "WindowKind", static_cast<int>(TItemWindowKind::Other)));
  Info.State = Sub.isMinimized()   ? TWindowState::Minimized
               : Sub.isMaximized() ? TWindowState::Maximized
                                   : TWindowState::Normal;
  Info.Bounds = RectOf(Sub.geometry());
  Info.AssocItem = ItemProperty(v);
  Info.Content = static_cast<TViewerContent>(IntProperty(v, "Content"));
  Info.Caption = Sub.windowTitle().toStdString();
}

} // namespace

// ---- windows ----------------------------------------------------------------------------------

QMdiSubWindow* TMainWin::SubWindowWithTag(int Tag) const {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (IntProperty(w->widget(), "Tag") == Tag)
      return w;
  return nullptr;
}

QMdiSubWindow* TMainWin::AddItemWindow(QWidget* Widget, const TRect& Bounds) {
  // A new window joins the others as an ordinary framed window: were one maximised, the new
  // window would be shown maximised too, without its frame and outside the tiling.
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (w->isMaximized())
      w->showNormal();
  QMdiSubWindow* sub = fMdi->addSubWindow(Widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The window's own menu would claim Ctrl+F4 beside Window > Close, and Qt then runs neither:
  // the main window's command keeps the key.
  if (QMenu* menu = sub->systemMenu())
    for (QAction* a : menu->actions())
      a->setShortcuts({});
  sub->setObjectName(QString("ItemWindow%1").arg(IntProperty(Widget, "Tag")));
  if (Bounds.Right > Bounds.Left && Bounds.Bottom > Bounds.Top)
    sub->setGeometry(QRectOf(Bounds));
  else
    sub->resize(600, 400);
  sub->show();
  return sub;
}

QMdiSubWindow* TMainWin::CreateItemViewer(TBaseItem& Item, const std::string& MenuName) {
  auto* viewer = new TViewer;
  viewer->setObjectName(QString("ItemView%1").arg(Item.WinNo()));
  viewer->SetTag(Item.WinNo());
  viewer->AssocObj = &Item;
  viewer->SetMenuName(MenuName);
  const TViewerRect r = NextViewerRect;
  return AddItemWindow(viewer, TRect{std::max(r.Left, 0), std::max(r.Top, 0),
                                     std::max(r.Left, 0) + r.Width, std::max(r.Top, 0) + r.Height});
}

void TMainWin::ShowItemPage(TBaseItem& Item, const TStrings& Lines, const std::string& Hint,
                            TViewerContent Content, int ColorNo, bool BringToFront,
                            const std::string& MenuName,
                            const std::function<void(TViewer&)>& AddCommands,
                            TBaseItem* AssocItem) {
  QMdiSubWindow* sub = SubWindowWithTag(Item.WinNo());
  TViewer* viewer = sub ? qobject_cast<TViewer*>(sub->widget()) : nullptr;
  if (sub && !viewer) { // a window of another kind under this number gives way
    delete sub;
    sub = nullptr;
  }
  const TRect& rect = Item.WinRect();
  const bool hasRect = rect.Right > rect.Left && rect.Bottom > rect.Top;
  if (!viewer) {
    if (hasRect)
      NextViewerRect = {rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top};
    sub = CreateItemViewer(Item, MenuName);
    viewer = qobject_cast<TViewer*>(sub->widget());
  } else if (hasRect && !sub->isMinimized() && !sub->isMaximized()) {
    sub->setGeometry(QRectOf(rect));
  }
  viewer->AssocObj = AssocItem ? AssocItem : &Item;
  viewer->Content = Content;
  viewer->SetColorNo(ColorNo);
  if (AddCommands) {
    viewer->SetMenuName(MenuName);
    viewer->RebuildMenu();
    AddCommands(*viewer);
  }
  viewer->AddLines(&Lines, true, true);
  const std::string hint = Hint.substr(0, Hint.find('|'));
  viewer->setToolTip(QString::fromStdString(hint).replace('\r', '\n'));
  // The heading names the item by the window's caption.
  viewer->setWindowTitle(QString::fromStdString(Item.GetCaption()));
  sub->setWindowTitle(viewer->windowTitle());
  if (BringToFront) {
    if (sub->isMinimized())
      sub->showNormal();
    fMdi->setActiveSubWindow(sub);
  }
}

// A text page's output window, with the commands of its kind; a user text page's commands name
// its current file in their hints.
void TMainWin::ShowTextPage(TTextPage& Page, bool BringToFront) {
  const bool wasNew = Page.IsNew;
  const TViewerContent content = ContentOfKind(Page.What());
  const bool user = Page.What() == UTP;
  const std::string source = Page.SourceFile;
  ShowItemPage(Page, Page.ViewText(), "", content, ItemColourNo(content), BringToFront, "&Text",
               [user, source](TViewer& v) {
                 v.SetHelpContext(100036);
                 v.AddMenuLine("-", "", -1, 0, 0, "");
                 v.AddMenuLine("&Edit ...", "Alt+E", 15, WM_EDITACTIVEITEM, 0, "");
                 v.AddMenuLine("&Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
                 v.AddMenuLine("-", "", -1, 0, 0, "");
                 v.AddPopupLine("-", 0, -1);
                 v.AddPopupLine("&Edit", WM_EDITACTIVEITEM, 15);
                 v.AddPopupLine("-", 0, -1);
                 if (!user) {
                   v.AddMenuLine("Export to text file ...", "", -1, WM_TEXTPAGECONVERT, 0, "");
                   v.AddPopupLine("Export to text file", WM_TEXTPAGECONVERT, -1);
                   return;
                 }
                 v.AddMenuLine("Convert to project text", "", -1, WM_TEXTPAGECONVERT, 0,
                               "Current source " + source);
                 v.AddPopupLine("Convert to project text", WM_TEXTPAGECONVERT, -1);
                 v.AddMenuLine("Save text as ...", "", -1, WM_SAVEUTPTEXT, 0,
                               "Current file " + source);
                 v.AddPopupLine("Save text as", WM_SAVEUTPTEXT, -1);
                 v.AddMenuLine("Load new text file ...", "", -1, WM_LOADUTPTEXT, 0,
                               "Current file " + source);
                 v.AddPopupLine("Load new text file", WM_LOADUTPTEXT, -1);
               });
  if (wasNew && SettingFlag(cvPrjMgrExpand))
    if (QMdiSubWindow* sub = SubWindowWithTag(Page.WinNo()))
      if (auto* viewer = qobject_cast<TViewer*>(sub->widget()))
        viewer->SetExpanded(true);
}

// Items show themselves through the window hooks: by default an item's view text is its page.
// The program wraps the hook for the kinds whose pages come from elsewhere (design members).
void TMainWin::InstallItemWindowHooks() {
  if (!ItemWindowHooks.Show) {
    ItemWindowHooks.Show = [this](TBaseItem& Item, bool BringToFront) {
      const TViewerContent content = ContentOfKind(Item.What());
      if (auto* ole = dynamic_cast<TOLEItem*>(&Item)) {
        ShowOleWindow(*this, *ole, BringToFront);
        return;
      }
      if (auto* page = dynamic_cast<TTextPage*>(&Item)) {
        ShowTextPage(*page, BringToFront);
        return;
      }
      ShowItemPage(Item, Item.ViewText(), "", content, ItemColourNo(content), BringToFront);
    };
  }
  if (!TextPageDialogs.ShowHTML) {
    TextPageDialogs.ShowHTML = [this](TTextPage& Page, bool BringToFront) {
      const bool wasNew = Page.IsNew;
      ShowHTMLPage(Page, BringToFront, ContentOfKind(Page.What()));
      if (QMdiSubWindow* sub = SubWindowWithTag(Page.WinNo()))
        if (auto* html = qobject_cast<THTMLPageViewer*>(sub->widget()))
          if (wasNew && SettingFlag(cvPrjMgrExpand))
            html->SetExpanded(true);
    };
    InstallTextPageDialogs(this);
  }
  if (!ItemWindowHooks.SetCaption)
    ItemWindowHooks.SetCaption = [this](int WinNo, const std::string& Caption) {
      if (QMdiSubWindow* w = SubWindowWithTag(WinNo)) {
        w->widget()->setWindowTitle(QString::fromStdString(Caption));
        w->setWindowTitle(QString::fromStdString(Caption));
      }
    };
  InstallOlePageHooks(*this);
  if (!ItemWindowHooks.Retag)
    ItemWindowHooks.Retag = [this](int OldTag, int NewTag) {
      // An item given a new block of window numbers takes along the output windows it shows
      // within its block (a beam's steel and timber design pages): they are numbered from its
      // own. Diagram windows are moved by their beam.
      const bool block = OldTag > 99 && OldTag % 20 == 0 && NewTag > 99 && NewTag % 20 == 0;
      for (QMdiSubWindow* w : fMdi->subWindowList()) {
        const int tag = IntProperty(w->widget(), "Tag");
        if (tag == OldTag)
          SetTagOf(w->widget(), NewTag);
        else if (block && tag > OldTag && tag < OldTag + 20 && qobject_cast<TViewer*>(w->widget()))
          SetTagOf(w->widget(), NewTag + (tag - OldTag));
      }
    };
}

std::vector<TItemWindowInfo> TMainWin::ItemWindows() {
  // Asked for by every item a renumbering or a recalculation refreshes: each window is described
  // once, not looked up again in the list it came from.
  const QList<QMdiSubWindow*> windows = fMdi->subWindowList();
  std::vector<TItemWindowInfo> list(static_cast<std::size_t>(windows.size()));
  for (std::size_t i = 0; i < list.size(); ++i)
    DescribeWindow(*windows[static_cast<qsizetype>(i)], list[i]);
  return list;
}

std::intptr_t TMainWin::ActiveItemWindow() {
  return reinterpret_cast<std::intptr_t>(fMdi->activeSubWindow());
}

bool TMainWin::WindowInfo(std::intptr_t Window, TItemWindowInfo& Info) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window) {
      DescribeWindow(*w, Info);
      return true;
    }
  return false;
}

void TMainWin::FreeItemWindow(std::intptr_t Window) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window) {
      SetTagOf(w->widget(), 0);
      delete w;
      return;
    }
}

void TMainWin::SetWindowState(std::intptr_t Window, TWindowState State) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window) {
      if (State == TWindowState::Minimized)
        w->showMinimized();
      else if (State == TWindowState::Maximized) {
        if (auto* viewer = qobject_cast<TViewer*>(w->widget()))
          viewer->ShowMaximisedByProgram();
        else
          w->showMaximized();
      } else
        w->showNormal();
    }
}

void TMainWin::FocusWindow(std::intptr_t Window) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window) {
      fMdi->setActiveSubWindow(w);
      w->raise();
    }
}

void TMainWin::SetExpanded(std::intptr_t Window, bool Expanded) {
  // Output, OLE page, HTML page and diagram windows expand over the item-window area in their
  // own way; any other window is maximised.
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window) {
      if (auto* expandable = dynamic_cast<TExpandableWindow*>(w->widget())) {
        expandable->SetExpanded(Expanded);
        return;
      }
      if (auto* html = qobject_cast<THTMLPageViewer*>(w->widget())) {
        html->SetExpanded(Expanded);
        return;
      }
    }
  SetWindowState(Window, Expanded ? TWindowState::Maximized : TWindowState::Normal);
}

void TMainWin::RegSizePos(std::intptr_t Window) {
  TItemWindowInfo info;
  if (WindowInfo(Window, info) && info.AssocItem && info.State == TWindowState::Normal)
    info.AssocItem->SetWinRect(info.Bounds);
}

void TMainWin::MarkContentChanged(std::intptr_t Window) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window)
      w->widget()->update();
}

TStrings TMainWin::ViewerLines(std::intptr_t Window) {
  TStrings lines;
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window) {
      if (const auto* viewer = qobject_cast<const TViewer*>(w->widget()))
        return viewer->Lines();
      const QVariant v = w->widget()->property("Lines");
      for (const QString& l : v.toStringList())
        lines.push_back(l.toStdString());
      if (lines.empty())
        if (const auto* text = qobject_cast<const QPlainTextEdit*>(w->widget()))
          for (const QString& l : text->toPlainText().split('\n'))
            lines.push_back(l.toStdString());
    }
  return lines;
}

void TMainWin::CopyViewerRTF(std::intptr_t Window) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (reinterpret_cast<std::intptr_t>(w) == Window)
      if (auto* viewer = qobject_cast<TViewer*>(w->widget())) {
        viewer->CopyAsRichText();
        return;
      }
  std::string text;
  for (const std::string& l : ViewerLines(Window))
    text += l + "\n";
  SetClipboardText(text);
}

std::intptr_t TMainWin::FindEditor(TEditorKind Kind) {
  const QString name = EditorName(Kind);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible())
      return reinterpret_cast<std::intptr_t>(w);
  return 0;
}

void TMainWin::CloseEditor(TEditorKind Kind) {
  if (auto* w = reinterpret_cast<QWidget*>(FindEditor(Kind)))
    w->close();
}

void TMainWin::FreeChartWindows() {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (IntProperty(w->widget(), "WindowKind") == static_cast<int>(TItemWindowKind::Chart))
      delete w;
}

void TMainWin::ReleaseViewers() {
  const bool wasBusy = ShellBusy;
  ShellBusy = true;
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (IntProperty(w->widget(), "WindowKind") == static_cast<int>(TItemWindowKind::Output)) {
      if (auto* viewer = qobject_cast<TViewer*>(w->widget()))
        viewer->AssocObj = nullptr;
      else
        w->widget()->setProperty("AssocItem", QVariant());
      SetTagOf(w->widget(), 1);
      delete w;
    }
  ShellBusy = wasBusy;
}

void TMainWin::CloseAllItemWindows() {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    delete w;
  FLastActiveWinNo = 0;
}

// ---- commands ---------------------------------------------------------------------------------

TBaseItem* TMainWin::AddItem(TItemTypes Kind) {
  const bool beam = Kind >= whLdOnlyBeam && Kind <= whStlTimBeam;
  if (FProjectClosed)
    return nullptr;
  try {
    if (!ItemKindRegistered(Kind)) {
      ShowTaskWarning("Error", beam ? "Error adding beam to project" : "Error adding item",
                      std::string(ItemKindName(Kind)) + " items are not available");
      return nullptr;
    }
    if (Kind != OLE)
      CloseItemEditors();
    const bool wasModified = FModified;
    TBaseItem* item = ProjectItems().CreateItem(Kind);
    if (!item)
      return nullptr;
    if (beam)
      item->ClearNotes();
    if (Kind == whStlBeam || Kind == whTimBeam || Kind == whStlTimBeam)
      item->SetWhat(Kind);
    if (Kind == whStlCol || Kind == whTimPost)
      item->ClearNotes();
    SetModified(true);
    SendToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    PostToMainWindow(WM_PRJMGRSELECTITEM, ProjectItems().Count() - 1, 0);
    if (Kind == OLE) {
      // A new page shows its window and asks at once for the document it is to hold.
      item->Disp(true);
      if (auto* page = dynamic_cast<TOLEItem*>(item))
        page->InsertObject();
      item->UpdateCaption();
      PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
      ActiveFormChanged();
      return item;
    }
    if (Kind == UTP) {
      // Its first display asks for the page's file; cancelled, the page is not added at all
      // (shown again, it would only ask again).
      item->Disp(false);
      if (auto* page = dynamic_cast<TTextPage*>(item); page && page->SourceFile.empty()) {
        page->DeleteAllWindows();
        ProjectItems().FreeAndDelete(ProjectItems().IndexOf(item));
        RefreshPrtPrjList();
        // After the modified mark that creating it posted.
        SetModified(wasModified);
        if (!wasModified)
          PostToMainWindow(WM_PROJECTSAVED, 0, 0);
        SendToMainWindow(WM_PRJMGRUPDATE, 0, 0);
        ActiveFormChanged();
        return nullptr;
      }
      SendToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    }
    item->Disp(true);
    item->Edit();
    if (Kind == UTP)
      SendToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    ActiveFormChanged();
    return item;
  } catch (const std::exception& e) {
    ShowTaskWarning("Error",
                    std::string(beam ? "Error adding beam to project: " : "Error: ") + e.what());
    return nullptr;
  }
}

void TMainWin::EditCmd() {
  if (EditPrtPrjList())
    return;
  TItemWindowInfo info;
  const std::intptr_t w = ActiveItemWindow();
  if (!w || !WindowInfo(w, info) || !info.AssocItem)
    return;
  // An HTML text page is edited from its window too: its double click and its popup's Edit ask
  // for it, and it is the only window such a page has.
  const auto* sub = reinterpret_cast<QMdiSubWindow*>(w);
  if (info.Kind != TItemWindowKind::Output && !qobject_cast<THTMLPageViewer*>(sub->widget()))
    return;
  RegSizePos(w);
  FOpeningEditor = true;
  try {
    info.AssocItem->Edit();
  } catch (const std::exception& e) {
    FOpeningEditor = false;
    ShowTaskWarning("Error", std::string("Edit error: ") + e.what());
    return;
  }
  FOpeningEditor = false;
  for (TEditorKind k : {TEditorKind::TextEditor, TEditorKind::StlCheck, TEditorKind::BeamEdit,
                        TEditorKind::ColumnEdit, TEditorKind::PostEdit})
    if (auto* editor = reinterpret_cast<QWidget*>(FindEditor(k))) {
      editor->raise();
      editor->activateWindow();
      break;
    }
}

void TMainWin::TileAllCmd() {
  const int n = ItemCount();
  if (n == 0 || ShellClosing)
    return;
  int step = 1;
  QAction* tile = Action("actTileAll");
  // The project manager waits while the windows are laid out.
  TProjectManager* manager = ProjectManagerExists() ? ProjectManagerInstance() : nullptr;
  const bool expandTicked = manager && manager->IsExpandChecked();
  // Whatever happens, the flags are cleared and the command comes back.
  struct TDone {
    QAction* Tile;
    QPointer<TProjectManager> Manager;
    ~TDone() {
      ShellBusy = false;
      if (Tile)
        Tile->setEnabled(true);
      if (Manager)
        Manager->BusyTiling = false;
    }
  } done{tile, manager};
  if (manager)
    manager->BusyTiling = true;
  try {
    KillFlashMessages();
    FlashOnMainForm("Tiling item windows", "Please wait");
    tile->setEnabled(false);
    step = 2;
    const int count = ClampTileCount(SettingInteger(cvTileCount));
    SetSettingInteger(cvTileCount, count);
    ShellBusy = true;
    ProjectItems().Renumber();
    CloseItemEditors();
    step = 3;
    // Let a window that was just closed go, waiting at most a tenth of a second.
    if (FTileState.HasLast) {
      QElapsedTimer wait;
      wait.start();
      while (MonotonicCentiseconds() - FTileState.LastTileCs <= 10 && wait.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    step = 4;
    const TTileBatch batch = NextTileBatch(FTileState, n, count, MonotonicCentiseconds());
    step = 5;
    FreeChartWindows();
    for (QMdiSubWindow* w : fMdi->subWindowList()) {
      const int kind = IntProperty(w->widget(), "WindowKind");
      if (kind == static_cast<int>(TItemWindowKind::Output) &&
          !KeptByTileAll(IntProperty(w->widget(), "Content")))
        delete w;
    }
    for (int i = 0; i < n; ++i) {
      if (i >= batch.First && i <= batch.Last)
        continue;
      if (TBaseItem* item = ProjectItems().ItemAt(i))
        for (QMdiSubWindow* w : fMdi->subWindowList()) {
          const int tag = IntProperty(w->widget(), "Tag");
          if (tag >= item->WinNo() && tag < item->WinNo() + 20)
            delete w;
        }
    }
    step = 6;
    const int windows = batch.Last - batch.First + 1;
    const TMainGeometry g = Geometry();
    const std::vector<TRect> rects = TileRects(
        windows, g.ClientWidth - g.SplitterLeft - 8,
        g.ClientHeight - g.ToolbarHeight - g.StatusBarHeight - 4, batch.Repeat, FTileState);
    step = 8;
    ShellBusy = false;
    ProjectLoading = false;
    for (int k = windows - 1; k >= 0; --k) {
      TBaseItem* item = ProjectItems().ItemAt(batch.First + k);
      if (!item)
        continue;
      item->SetWinRect(rects[static_cast<std::size_t>(k)]);
      item->Disp(true);
      if (QMdiSubWindow* w = SubWindowWithTag(item->WinNo())) {
        if (!w->isVisible() || w->isMinimized() || w->isMaximized())
          w->showNormal();
        w->setGeometry(QRectOf(rects[static_cast<std::size_t>(k)]));
      }
      if (windows > 15)
        SetProgress(windows - k, windows);
    }
    step = 9;
    for (QMdiSubWindow* w : fMdi->subWindowList()) {
      if (w->isMinimized() || w->isMaximized())
        w->showNormal();
      if (TBaseItem* item = ItemProperty(w->widget()))
        if (IntProperty(w->widget(), "WindowKind") == static_cast<int>(TItemWindowKind::Output))
          item->SetWinRect(RectOf(w->geometry()));
    }
    step = 10;
    ActiveFormChanged();
    SendToMainWindow(WM_REDISPLAYITEM, FTileState.TileFirst, 0);
    if (done.Manager)
      done.Manager->BusyTiling = false;
    PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
    if (ProjectManagerExists()) {
      PostToMainWindow(WM_PRJMGRSELECTITEM, FTileState.TileFirst - 1, 0);
      if (expandTicked)
        ProjectManagerInstance()->SetExpandChecked(true);
    }
    if (!AutosaveOn())
      SetProgress(0, 100);
    KillFlashMessages();
  } catch (const std::exception& e) {
    if (step <= 7)
      ShowTaskWarning("Error", "Tile error " + std::to_string(step) + ": " + e.what());
    else
      ShowTaskWarning("Tile window error",
                      "Tile window error " + std::to_string(step) + ": " + e.what());
  }
}

void TMainWin::ActiveFormChanged() {
  if (ShellClosing || ShellBusy || ProjectLoading || FStyleChanging)
    return;
  UpdateToolbarButtons();
  TItemWindowInfo info;
  const std::intptr_t w = ActiveItemWindow();
  if (!w || !WindowInfo(w, info) ||
      (info.Kind != TItemWindowKind::Output && info.Kind != TItemWindowKind::OleDoc) ||
      info.Tag < 1 || info.Tag == FLastActiveWinNo)
    return;
  FLastActiveWinNo = info.Tag;
  if (ProjectManagerExists() && info.AssocItem)
    ProjectManagerInstance()->HandleMessage(WM_PRJMGRSELECTITEM,
                                            ProjectItems().IndexOf(info.AssocItem), 0);
  bool editorOpen = false;
  for (TEditorKind k : {TEditorKind::TextEditor, TEditorKind::StlCheck, TEditorKind::BeamEdit,
                        TEditorKind::ColumnEdit, TEditorKind::PostEdit})
    editorOpen = editorOpen || FindEditor(k) != 0;
  // The editor moves to the item of the window made active; a window of no item (the print
  // list, the summary) leaves it where it is, as Edit there would start another command.
  if (editorOpen && !ShellBusy) {
    // The editors are closed once the event that changed the active window is over: this runs
    // while the application is still telling its windows which one the click activated, and an
    // editor closed here (deleted, or asking about its changes) would be the window it is telling
    // about.
    if (info.Content == vcOLE)
      QTimer::singleShot(0, this, [this] {
        if (!FDestroying && !ShellClosing)
          CloseItemEditors();
      });
    else if (info.AssocItem)
      PostToMainWindow(WM_EDITACTIVEITEM, 0, 0);
  }
}
