// The main window's menus and toolbar, and the rules that enable the toolbar commands for the
// active item window and for the loaded steel section data.
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "projects/CatalogueBuild.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "projects/ui/CatView.h"
#include "projects/ui/Catalog.h"
#include "projects/ui/HTMLPageViewer.h"
#include "projects/ui/KVHLImportItems.h"
#include "projects/ui/LibraryDlg.h"
#include "projects/ui/PrjField.h"
#include "projects/ui/ProjectInfo.h"
#include "shell/KVMessages.h"
#include "shell/ShellItems.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/ChangeFont.h"
#include "shell/ui/ColourPickDlg.h"
#include "shell/ui/ExpandableWindow.h"
#include "shell/ui/Glyphs.h"
#include "shell/ui/HXCalculator.h"
#include "shell/ui/HXCalendar.h"
#include "shell/ui/Main.h"
#include "shell/ui/ProgramInformation.h"
#include "shell/ui/Splash.h"
#include "shell/ui/SteelDataForm.h"
#include "shell/ui/Themes.h"
#include "shell/ui/Viewer.h"

#include <QAction>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <cstdio>

// Gives each command one named action, kept in fActions, and puts that same action into the menus
// and the toolbar, so enabling it once changes both places. The actions must exist before
// CreateMenus and CreateToolbar look them up by name. A triggered action runs its handler inside
// RunCommand, which turns exceptions into messages. EnableSteelCommands and UpdateToolbarButtons
// then set the enabled states from the steel data, the project state and the active window's
// content. Commands on an item reach it through the active window's number, and pages that are
// shown again find their window by the same number.
std::function<bool(QFont& Font, QWidget* Parent)> ChooseToolbarFontHook;
std::function<int(TPRJInfo& Info, std::vector<std::string>& Notes, std::string& FileName)>
    ProjectDetailsHook;

namespace {

// A caption as it reads, without its mnemonic mark.
QString PlainCaption(QString Text) {
  // A doubled ampersand stands for a real one, so it is parked as the character 1 while the single
  // marks are removed, then put back. "... &Column" becomes "... Column", and "A && B" becomes "A
  // & B". Removing the marks first would lose the real ampersand too.
  Text.replace("&&", "\x01").remove('&').replace('\x01', '&');
  return Text;
}

} // namespace

QAction* TMainWin::NewAction(const QString& Name, const QString& Caption, const QString& Hint,
                             std::function<void()> Run) {
  // The window is the action's parent and so its owner; fActions holds plain pointers that must
  // not be deleted separately.
  auto* a = new QAction(Caption, this);
  a->setObjectName(Name);
  // With an empty hint the tooltip is left unset, and Qt then shows the caption without its
  // mnemonic mark; the status bar shows nothing.
  if (!Hint.isEmpty()) {
    a->setToolTip(Hint);
    a->setStatusTip(Hint);
  }
  // Name and Run are captured by value because the arguments are gone when the action is
  // triggered. The temporary string behind c_str() lives until RunCommand has returned, so the
  // pointer stays valid for the whole command.
  connect(a, &QAction::triggered, this,
          [this, Name, Run = std::move(Run)] { RunCommand(Name.toStdString().c_str(), Run); });
  // Names must be unique: a second action of the same name takes over the map entry, and the first
  // can no longer be found through Action.
  fActions[Name] = a;
  return a;
}

QAction* TMainWin::Action(const QString& ObjectName) const {
  // Uses find and not the index operator, which would add a null entry for an unknown name.
  // Callers that pass a fixed name use the answer without a test, so the name has to be one given
  // to NewAction.
  const auto it = fActions.find(ObjectName);
  return it == fActions.end() ? nullptr : it->second;
}

// No failure of a command leaves the event loop: it is reported as the command's error.
void TMainWin::RunCommand(const char* What, const std::function<void()>& Run) {
  try {
    Run();
  } catch (const std::exception& e) {
    // What is the action's object name, so a failed save that throws reads "actFileSave error:
    // ..." followed by the exception's text. Commands that want a heading of their own catch the
    // exception themselves before it gets here.
    ShowTaskWarning("Error", std::string(What) + " error: " + e.what());
  }
}

void TMainWin::CreateActions() {
  CreateFileActions();
  CreateProjectActions();
  CreateWindowActions();
  CreateConfigurationActions();
  CreateMiscellaneousActions();
  CreateHelpActions();
  CreateToolbarActions();
  // Adding an item of a kind that no unit has registered would only be refused.
  if (!ItemKindRegistered(whStlCol))
    fLaterCommands.insert("actColumn");
  if (!ItemKindRegistered(OLE))
    fLaterCommands.insert("actOLEPage");
  if (!ItemKindRegistered(whTimPost))
    fLaterCommands.insert("actPost");
  // Has to come after all the groups are created, as each name must be found. The set is kept
  // because the later enabling rules ask it again; without that, the next change of window or
  // project would switch these commands back on.
  for (const QString& n : fLaterCommands)
    Action(n)->setEnabled(false);
  Action("actViewSource")->setVisible(false);
}

// The File menu's commands.
void TMainWin::CreateFileActions() {
  NewAction("actFileNew", "&New", "Start a new project", [this] { FileNewCmd(); });
  NewAction("actFileOpen", "&Open ...", "Open project file", [this] {
    FileOpenCmd();
  })->setShortcut(QKeySequence("Ctrl+O"));
  NewAction("actCatalogue", "Project File Catalogue", "", [this] {
    // Asked for from the menu, the catalogue first asks for its mask and search text.
    CatalogueFromMenu = true;
    RunProjectCatalogue();
  });
  NewAction("actFileSave", "&Save", "Save current project", [this] {
    FileSaveCmd();
  })->setShortcut(QKeySequence("Ctrl+S"));
  NewAction("actFileSaveAs", "Save &As", "", [this] { FileSaveAsCmd(); });
  NewAction("actExport", "Export to Dravenko XML file ...", "", [this] { FileExportCmd(); });
  NewAction("actFileClose", "&Close", "", [this] { FileCloseCmd(); });
  NewAction("actPrinterSetup", "Printer Setup", "", [this] { PrinterSetupCmd(); });
  // Closing the window sends it a close event, so Exit takes the same path through closeEvent as
  // the frame's own close button.
  NewAction("actExit", "E&xit", "", [this] { close(); });
  NewAction("actViewSource", "View source file", "", [this] { ViewSourceCmd(); });
}

// The Project menu's commands, and the toolbar's Add Beam.
void TMainWin::CreateProjectActions() {
  NewAction("actProjectDetails", "Project &Details", "", [this] { ProjectDetails(); });
  NewAction("actProjectManager", "Project &Manager", "", [this] { ProjectManagerCmd(); });
  NewAction("actSummary", "&Summary", "Project summary", [this] { SummaryCmd(); });
  NewAction("actPrintProject", "&Print Project", "Print selected calculation sheets", [this] {
    // Caught here and not left to RunCommand, so that the message carries the heading "Print
    // Error" and says that assembling the list failed.
    try {
      ShowPrtPrjList();
      ActiveFormChanged();
    } catch (const std::exception& e) {
      ShowTaskWarning("Print Error",
                      std::string("Error assembling Print Project list: ") + e.what());
    }
  })->setShortcut(QKeySequence("Ctrl+P"));
  // The hint names Ctrl+B, but the shortcut itself is set on actBeamLoadsOnly, which adds the same
  // kind of beam. Qt treats a key sequence held by two enabled actions as ambiguous and triggers
  // neither, so it must stay on one of them.
  NewAction("actAddBeam", "Add Beam", "Add beam (Ctrl+B)", [this] { AddItem(whLdOnlyBeam); });
  NewAction("actBeamLoadsOnly", "&Loads only", "", [this] {
    AddItem(whLdOnlyBeam);
  })->setShortcut(QKeySequence("Ctrl+B"));
  NewAction("actBeamSteel", "&Steel", "", [this] { AddItem(whStlBeam); });
  NewAction("actBeamTimber", "&Timber", "", [this] { AddItem(whTimBeam); });
  NewAction("actBeamFlitch", "St&eel/Timber", "", [this] { AddItem(whStlTimBeam); });
  NewAction("actColumn", "... &Column", "Add column (Ctrl+L)", [this] {
    AddItem(whStlCol);
  })->setShortcut(QKeySequence("Ctrl+L"));
  NewAction("actPost", "... P&ost", "Add timber post/stud (Ctrl+D)", [this] {
    AddItem(whTimPost);
  })->setShortcut(QKeySequence("Ctrl+D"));
  NewAction("actText", "... &Text", "Add Project Text page", [this] {
    AddItem(PTP);
    // FindEditor answers the editor as an integer handle, zero when there is none, and the handle
    // must be a QObject pointer for this cast. The focus call is queued, so it runs once control
    // is back in the event loop and is not undone by the menu or key event still being handled.
    if (auto* editor = reinterpret_cast<QObject*>(FindEditor(TEditorKind::TextEditor)))
      QMetaObject::invokeMethod(editor, "FocusMemo", Qt::QueuedConnection);
  })->setShortcut(QKeySequence("Ctrl+R"));
  NewAction("actUTP", "... &UTP", "Add User Text Page (text from external file)", [this] {
    AddItem(UTP);
  })->setShortcut(QKeySequence("Ctrl+U"));
  NewAction("actOLEPage", "O&LE Page", "Add a page holding a document of another program",
            [this] { AddItem(OLE); });
  NewAction("actImport", "&Import item(s) from another project", "", [this] { ImportItemsCmd(); });
  NewAction("actTileAll", "Tile &All", "Tile all item windows", [this] { TileAllCmd(); });
}

// The Window menu's commands.
void TMainWin::CreateWindowActions() {
  NewAction("actWinClose", "&Close", "", [this] {
    // With no active window the command does nothing. The sub-window's address serves as the
    // window handle that FreeItemWindow expects.
    if (QMdiSubWindow* w = fMdi->activeSubWindow())
      FreeItemWindow(reinterpret_cast<std::intptr_t>(w));
  })->setShortcut(QKeySequence("Ctrl+F4"));
  // Zoom fills the item-window area with the active window (as its frame's maximise button
  // does), Expand expands it as its own Expand does; each a second time puts it back.
  NewAction("actWinZoom", "&Zoom", "", [this] { ZoomActiveWindow(); });
  NewAction("actWinRefresh", "&Refresh", "", [this] {
    if (QMdiSubWindow* w = fMdi->activeSubWindow())
      w->update();
  })->setShortcut(QKeySequence("F5"));
  NewAction("actWinExpand", "&Expand", "", [this] { ToggleActiveExpanded(); });
  NewAction("actWinTile", "&Tile", "", [this] { fMdi->tileSubWindows(); });
  NewAction("actWinCascade", "C&ascade", "", [this] { CascadeCmd(); });
  NewAction("actWinCloseAll", "Close a&ll", "", [this] {
    ProjectItems().CloseOLEWindows();
    CloseAllItemWindows();
  });
  QAction* expandAll = NewAction("actExpandAll", "E&xpand All", "", [this] { ExpandAllCmd(); });
  expandAll->setShortcut(QKeySequence("Shift+F8"));
  expandAll->setCheckable(true);
}

// The Configuration menu's commands (the dialogs come with their own units).
void TMainWin::CreateConfigurationActions() {
  NewAction("actHeadingDesigner", "Page &Heading Designer ...", "",
            [this] { HeadingDesignerCmd(); });
  NewAction("actFieldNames", "Project &Field Names", "", [this] {
    try {
      CloseItemEditors();
      if (EditProjectFieldNames(this) == QDialog::Accepted)
        SaveMainSettings();
    } catch (const std::exception& e) {
      ShowTaskWarning("Error", std::string("Project fieldnames edit error: ") + e.what());
    }
  });
  NewAction("actCopyAlloc", "&Copy Allocations", "", [this] { CopyAllocCmd(); });
  NewAction("actPageMargins", "Page &Margins ...", "", [this] { PageMarginsCmd(); });
  NewAction("actLibrary", "&Library", "", [this] { EditStdNotes(this); });
  NewAction("actFonts", "F&onts ...", "", [this] {
    try {
      CloseItemEditors();
      TFont toolbar;
      ApplyFontSetting(cvFontToolbar, &toolbar);
      // Writes the font the toolbar shows now into its setting before the dialog opens. A QFont
      // carries no colour, so the stored colour is read first and handed back with the font;
      // otherwise it would be lost.
      StoreFontSetting(cvFontToolbar, FromQFont(fToolBar->font(), ToQColor(toolbar.Color)));
      // Everything after this point is for an accepted choice only: a cancelled dialog applies no
      // fonts and saves no settings.
      if (ChangeFonts(this) != QDialog::Accepted)
        return;
      SetDefFont(this);
      ApplyToolbarFont();
      PrjMgrChangeFont();
      RepaintViewers();
      SaveMainSettings();
      PostToProjectManager(WM_PRJMGRCHANGEFONT, 0, 0);
      // New fonts change the width of the captions, so the bar is marked for another fitting to
      // the window's width.
      FResizePending = true;
    } catch (const std::exception& e) {
      ShowTaskWarning("Change fonts error", e.what());
    }
  });
  // Ctrl with the numeric keypad's plus and minus, and the same on the main keys (plus or the
  // equals key that carries it), which every keyboard has and which Qt matches on every platform.
  NewAction("actLarger", "Make la&rger", "", [this] { OutputFontLarger(); })
      ->setShortcuts(
          {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)),
           QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  NewAction("actSmaller", "Make &smaller", "", [this] { OutputFontSmaller(); })
      ->setShortcuts(
          {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)),
           QKeySequence(Qt::CTRL | Qt::Key_Minus)});
  NewAction("actWindowColours", "&Window Colours ...", "", [this] {
    CloseItemEditors();
    // Repainting and saving depend on the colours being accepted, while the tiling request below
    // is made after a cancel as well.
    if (PickWindowColours(this) == QDialog::Accepted) {
      RepaintViewers();
      SaveMainSettings();
    }
    PostToMainWindow(WM_TILEALL, 0, 0);
  });
  NewAction("actDiagramOptions", "&Beam Diagram Options", "", [this] {
    try {
      // An empty std::function throws when called, so the service is tested before it is used.
      // Without it the command does nothing.
      if (MainServices.ChartOptions && MainServices.ChartOptions())
        SaveMainSettings();
    } catch (const std::exception& e) {
      ShowTaskWarning("Error", std::string("Change drawing options error: ") + e.what());
    }
  });
  NewAction("actUserSetup", "&User Setup ...", "", [this] { UserSetupCmd(); });
  NewAction("actInformation", "&Information", "", [this] { ShowProgramInformation(*this); });
}

// The Miscellaneous menu's commands.
void TMainWin::CreateMiscellaneousActions() {
  NewAction("actExplorer", "Windows &Explorer", "", [this] { ExplorerCmd(); });
  NewAction("actSteelData", "Show &Steel Section Data", "", [this] { ShowSteelSectionData(this); });
  NewAction("actCalculator", "&Calculator", "Calculator (F11)", [this] {
    CalculatorCmd();
  })->setShortcut(QKeySequence("F11"));
  NewAction("actCalendar", "Ca&lendar", "", [this] { ShowCalendar(this); });
  NewAction("actLatestInfo", "Latest &Information", "", [this] { LatestInfoCmd(); });
  NewAction("actWebSite", "&Web site", "", [this] { WebSiteCmd(); });
  NewAction("actInitials", "Change User I&nitials ...", "", [this] { InitialsCmd(); });
}

// The Help menu's commands.
void TMainWin::CreateHelpActions() {
  NewAction("actHelpContents", "&Contents", "", [this] { HelpCmd(false); });
  NewAction("actHelpSearch", "&Search", "", [this] { HelpCmd(true); });
  NewAction("actSupportForum", "Support &forum", "", [this] { SupportForumCmd(); });
  NewAction("actDocuments", "&Add/remove Documents", "", [this] { DocumentsCmd(); });
  NewAction("actAbout", "&About", "", [this] { ShowAboutBox(this); });
}

// The toolbar-only commands of the active item window.
void TMainWin::CreateToolbarActions() {
  NewAction("actShowLoads", "Loads", "Show beam loads",
            [this] { ClickToolButton(TToolButton::ShowLoads); });
  NewAction("actShowSteel", "Steel", "Show steel section",
            [this] { ClickToolButton(TToolButton::ShowSteel); });
  NewAction("actShowTimber", "Timber", "Show timber section",
            [this] { ClickToolButton(TToolButton::ShowTimber); });
  NewAction("actStlCheck", "Stl Check", "Choose steel section to check",
            [this] { fDispatcher->SteelCheck(); });
  NewAction("actLoadDiagram", "Loads", "Beam Loading diagram",
            [this] { ClickToolButton(TToolButton::LoadDiagram); });
  NewAction("actBMSFDiagram", "BM/SF", "Bending Moment and Shear Force diagram",
            [this] { ClickToolButton(TToolButton::BMSFDiagram); });
  NewAction("actEdit", "Edit", "Edit current item data", [this] { EditCmd(); });
  NewAction("actPrint", "Print", "Print current window contents", [this] { PrintActiveWindow(); });
  // The style button drops its list down; run as a command, it applies the style in use again.
  NewAction("actTheme", "RGB", "Change theme colours", [this] { ApplyTheme(CurrentStyleIndex); });
}

void TMainWin::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu");
  const auto menu = [bar](const QString& Name, const QString& Caption) {
    QMenu* m = bar->addMenu(Caption);
    // The object name is more than a label: EnableSteelCommands finds the Project menu in the menu
    // bar by "mnuProject", so renaming it there needs the same change here.
    m->setObjectName(Name);
    return m;
  };
  const auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
    for (const char* n : names) {
      // A lone dash makes a separator; any other text must be the name of an existing action.
      // Entries appear in the order of the calls, which is why the Project menu is filled in two
      // parts around its Add Beam submenu.
      if (QString(n) == "-")
        m->addSeparator();
      else
        m->addAction(Action(n));
    }
  };
  fFileMenu = menu("mnuFile", "&File");
  add(fFileMenu, {"actFileNew", "actFileOpen"});
  // Created empty and kept in a field, since its entries are the recent projects and change while
  // the program runs.
  fReopenMenu = fFileMenu->addMenu("Reopen");
  fReopenMenu->setObjectName("mnuReopen");
  add(fFileMenu, {"actCatalogue", "actFileSave", "actFileSaveAs", "actExport", "actFileClose",
                  "actPrinterSetup", "-", "actExit", "actViewSource"});
  QMenu* project = menu("mnuProject", "Pro&ject");
  add(project, {"actProjectDetails", "actProjectManager", "actSummary", "actPrintProject"});
  QMenu* beams = project->addMenu("Add &Beam");
  beams->setObjectName("mnuAddBeam");
  add(beams, {"actBeamLoadsOnly", "actBeamSteel", "actBeamTimber", "actBeamFlitch"});
  add(project,
      {"actColumn", "actPost", "actText", "actUTP", "actOLEPage", "actImport", "actTileAll"});
  add(menu("mnuWindow", "&Window"),
      {"actWinClose", "actWinZoom", "actWinRefresh", "actWinExpand", "actWinTile", "actWinCascade",
       "actWinCloseAll", "actExpandAll"});
  add(menu("mnuConfig", "Co&nfiguration"),
      {"actHeadingDesigner", "actFieldNames", "actCopyAlloc", "actPageMargins", "actLibrary",
       "actFonts", "actLarger", "actSmaller", "actWindowColours", "actDiagramOptions",
       "actUserSetup", "actInformation"});
  add(menu("mnuMisc", "M&iscellaneous"),
      {"actExplorer", "actSteelData", "actCalculator", "actCalendar", "actLatestInfo", "actWebSite",
       "actInitials"});
  QMenu* help = menu("mnuHelp", "&Help");
  add(help, {"actHelpContents", "actHelpSearch", "actSupportForum"});
  QMenu* docs = help->addMenu("Other &Documents");
  docs->setObjectName("mnuDocuments");
  // The command and the separator are the two fixed entries; the entries for the user's documents
  // come after them, so a rebuild has to leave these two in place.
  add(docs, {"actDocuments", "-"});
  add(help, {"actAbout"});
}

void TMainWin::CreateToolbar() {
  fToolBar = addToolBar("Toolbar");
  fToolBar->setObjectName("ToolBar1");
  fToolBar->setToolTip("Right-click to change font or show/hide captions");
  fToolBar->setMovable(false);
  for (const char* n :
       {"actFileOpen",   "actFileSave", "actSummary",      "actAddBeam",     "actColumn",
        "actPost",       "actText",     "actUTP",          "actShowLoads",   "actShowSteel",
        "actShowTimber", "actStlCheck", "actLoadDiagram",  "actBMSFDiagram", "actEdit",
        "actTileAll",    "actPrint",    "actPrintProject", "actCalculator",  "actTheme"}) {
    fToolBar->addAction(Action(n));
    Action(n)->setIcon(InstallDlgGlyphs()->ToolbarIcon(n));
    // The button exists only once the action has been added to the toolbar. Its name swaps the
    // three letters "act" for "tb": actFileOpen gives tbFileOpen.
    if (QWidget* w = fToolBar->widgetForAction(Action(n)))
      w->setObjectName(QString("tb") + QString(n).mid(3));
  }
  // The toolbar's captions as they are to read: an action's own caption would lose its dots.
  for (const char* n : {"actColumn", "actPost", "actText", "actUTP"})
    Action(n)->setIconText(PlainCaption(Action(n)->text()));
  // The icon text is what a toolbar button shows, while menus go on using the action's full text.
  // "Save" here leaves "&Save" and its mnemonic in the File menu.
  Action("actFileOpen")->setIconText("Open");
  Action("actFileSave")->setIconText("Save");
  Action("actTileAll")->setIconText("All");
  Action("actPrintProject")->setIconText("PrtPrj");
  Action("actCalculator")->setIconText("Calc");
  Action("actTileAll")->setToolTip("Tile all item windows");
  // The Add Beam button drops down the four beam kinds.
  if (auto* b = qobject_cast<QToolButton*>(fToolBar->widgetForAction(Action("actAddBeam")))) {
    // The drop-down holds the same actions as the Add Beam submenu, so their enabled states need
    // no extra care here. The button is the parent and deletes the menu.
    auto* kinds = new QMenu(b);
    kinds->addActions({Action("actBeamLoadsOnly"), Action("actBeamSteel"), Action("actBeamTimber"),
                       Action("actBeamFlitch")});
    b->setMenu(kinds);
    // In this mode only the arrow opens the list; a click on the button itself still triggers
    // actAddBeam and adds a loads-only beam.
    b->setPopupMode(QToolButton::MenuButtonPopup);
  }
  // Its popup: show or hide the captions.
  fToolBar->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* popup = new QMenu(fToolBar);
  QAction* captions = popup->addAction("Show captions");
  captions->setObjectName("actShowCaptions");
  captions->setCheckable(true);
  // Set before the handler is connected, so restoring the stored state does not count as a change
  // by the user and writes no setting.
  captions->setChecked(SettingFlag(cvToolbarCaptions));
  connect(captions, &QAction::toggled, this, [this](bool On) {
    SetSettingFlag(cvToolbarCaptions, On);
    ShowToolbarCaptions(On);
  });
  // "Change font": the toolbar's font, kept as the toolbar font setting.
  QAction* font = popup->addAction("Change font");
  font->setObjectName("actToolbarFont");
  connect(font, &QAction::triggered, this, [this] {
    QFont chosen = fToolBar->font();
    bool ok = false;
    // The hook or the platform's dialog fills both chosen and ok. Nothing is stored or applied
    // until ok has been tested, so a cancel leaves the toolbar as it was.
    if (ChooseToolbarFontHook) {
      ok = ChooseToolbarFontHook(chosen, this);
    } else {
      chosen = QFontDialog::getFont(&ok, chosen, this, "Change font", QFontDialog::ScalableFonts);
    }
    if (!ok)
      return;
    // As in the Fonts command, the stored colour is fetched first because the chosen QFont has
    // none, and is saved again with the new font.
    TFont stored;
    ApplyFontSetting(cvFontToolbar, &stored);
    StoreFontSetting(cvFontToolbar, FromQFont(chosen, ToQColor(stored.Color)));
    ApplyToolbarFont();
    fToolBar->update();
    FResizePending = true;
    ExitSizeMove();
  });
  CreateThemeMenu();
  // The request gives its position relative to the toolbar, whereas a popup menu is placed in
  // screen coordinates, hence the mapping.
  connect(fToolBar, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& p) { popup->popup(fToolBar->mapToGlobal(p)); });
}

// The toolbar takes the toolbar font setting (when one is stored), its buttons with it.
void TMainWin::ApplyToolbarFont() {
  // Can be called before the toolbar is made. An empty setting means that no font was ever chosen,
  // and the present font is then kept.
  if (!fToolBar || SettingFontText(cvFontToolbar).empty())
    return;
  TFont stored;
  ApplyFontSetting(cvFontToolbar, &stored);
  const QFont font = ToQFont(stored);
  fToolBar->setFont(font);
  // Each button gets the font directly, because a widget with a font of its own does not take over
  // a new one from its parent.
  for (QAction* a : fToolBar->actions())
    if (QWidget* w = fToolBar->widgetForAction(a))
      w->setFont(font);
}

void TMainWin::SetToolbarEnabled(bool Enabled) {
  if (fToolBar)
    fToolBar->setEnabled(Enabled);
}

// The commands that need the steel section data.
void TMainWin::EnableSteelCommands() {
  // A missing SteelDataLoaded service counts as loaded data, so a program without that service
  // keeps these commands. The test stands first because calling an empty function would throw.
  const bool steel = !MainServices.SteelDataLoaded || MainServices.SteelDataLoaded();
  for (const char* n : {"actFileNew", "actFileOpen", "actFileSaveAs"})
    Action(n)->setEnabled(steel && !fLaterCommands.count(n));
  // Three conditions must hold together: the steel data is loaded, the project is not closed, and
  // the command is not in fLaterCommands. With data loaded after File > Close, New and Open above
  // are enabled while these stay off.
  for (const char* n :
       {"actAddBeam", "actBeamLoadsOnly", "actBeamSteel", "actBeamFlitch", "actColumn"})
    Action(n)->setEnabled(steel && !FProjectClosed && !fLaterCommands.count(n));
  // The items that need no steel data, while there is a project to add them to.
  for (const char* n : {"actBeamTimber", "actPost", "actText", "actUTP", "actOLEPage", "actImport"})
    Action(n)->setEnabled(!FProjectClosed && !fLaterCommands.count(n));
  // Only switches the command off. Switching it on also depends on the active window's content,
  // which UpdateToolbarButtons decides.
  if (!steel)
    Action("actStlCheck")->setEnabled(false);
  // Without steel data the whole Project menu is greyed, including its timber and text entries.
  // The actions behind those keep the state set above, so their toolbar buttons are not affected
  // by this step.
  for (QAction* a : menuBar()->actions())
    if (a->menu() && a->menu()->objectName() == "mnuProject")
      a->setEnabled(steel);
}

// The toolbar commands follow the content of the active item window.
void TMainWin::UpdateToolbarButtons() {
  try {
    TItemWindowInfo info;
    const std::intptr_t active = ActiveItemWindow();
    // The content is 0 when no item window is active or its details cannot be read; info is used
    // only after WindowInfo has succeeded.
    const int k = active && WindowInfo(active, info) ? static_cast<int>(info.Content) : 0;
    const bool items = ItemCount() > 0;
    const auto in = [k](std::initializer_list<int> set) {
      return std::find(set.begin(), set.end(), k) != set.end();
    };
    // Both ends count. The ranges below rest on the order in which the content values are
    // declared, so a value inserted between two of them changes which windows enable a command.
    const auto between = [k](int a, int b) { return k >= a && k <= b; };
    Action("actShowLoads")
        ->setEnabled(in({vcStlAnalysis, vcTimAnalysis, vcBeamSplice, vcWebHoles, vcLoadDiagram,
                         vcBMSFDiagram}));
    Action("actTileAll")->setEnabled(items);
    Action("actShowSteel")->setEnabled(in({vcTimABeam, vcBeamSplice, vcWebHoles}));
    const bool steel = !MainServices.SteelDataLoaded || MainServices.SteelDataLoaded();
    // Repeats the steel data test from EnableSteelCommands, because a change of active window
    // would otherwise enable the check without any data to choose from.
    Action("actStlCheck")->setEnabled(steel && in({vcStlBeam, vcStlABeam, vcStanchion}));
    // Apart from the common range, each diagram command accepts the content of the other diagram,
    // so a window showing one can call up the other.
    Action("actLoadDiagram")->setEnabled(between(vcLoads, vcTimAnalysis) || k == vcBMSFDiagram);
    Action("actBMSFDiagram")->setEnabled(between(vcLoads, vcTimAnalysis) || k == vcLoadDiagram);
    Action("actEdit")->setEnabled(between(vcPrtPrj, vcTimAnalysis) ||
                                  between(vcBeamSplice, vcConnection) ||
                                  between(vcEPSplice, vcBMSFDiagram));
    Action("actPrintProject")->setEnabled(items && !fLaterCommands.count("actPrintProject"));
    Action("actSummary")->setEnabled(items && !fLaterCommands.count("actSummary"));
    Action("actShowTimber")->setEnabled(k == vcStlABeam);
  } catch (const std::exception& e) {
    ShowTaskWarning("Update toolbar error", std::string("Error: ") + e.what());
  }
}

// Opens the configured web address; only http and https addresses are handed to the browser.
void TMainWin::WebSiteCmd() {
  std::string address = SettingText(cvWebSite);
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // All tests must pass before the browser is called. An address entered without a scheme has an
  // empty one and is refused, as is a file address or one without a host; the warning shows the
  // text as configured.
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
    WarningMessage("Web site address refused: only http and https addresses are opened\r\n" +
                   address);
    return;
  }
  OpenWebSite(address);
}

void TMainWin::ClickToolButton(TToolButton Button) {
  switch (Button) {
  case TToolButton::ShowLoads:
  case TToolButton::ShowSteel:
  case TToolButton::ShowTimber: {
    TItemWindowInfo info;
    const std::intptr_t w = ActiveItemWindow();
    // The window's Tag is the item's window number, which leads back to the item. No active
    // window, unreadable details or a number without an item all end in null, and the click is
    // ignored.
    TBaseItem* item = w && WindowInfo(w, info) ? ProjectItems().ItemWithWinNo(info.Tag) : nullptr;
    if (!item)
      return;
    // The beam kinds are tested as a range, so whLdOnlyBeam to whStlTimBeam must stay together in
    // the enumeration. Steel is narrower and takes two kinds only: on a timber beam, ShowSteel
    // passes every branch and displays nothing.
    if (Button == TToolButton::ShowLoads && item->What() >= whLdOnlyBeam &&
        item->What() <= whStlTimBeam)
      item->Disp(true);
    else if (Button == TToolButton::ShowSteel &&
             (item->What() == whStlBeam || item->What() == whStlTimBeam))
      item->StlDisp(doDefault);
    else if (Button == TToolButton::ShowTimber && item->What() >= whLdOnlyBeam &&
             item->What() <= whStlTimBeam)
      item->TimDisp(doDefault);
    // The window shown is the active one now: the toolbar follows its content.
    ActiveFormChanged();
    break;
  }
  case TToolButton::LoadDiagram:
  case TToolButton::BMSFDiagram: {
    // The diagrams of the beam whose window is active.
    TItemWindowInfo info;
    const std::intptr_t w = ActiveItemWindow();
    TBaseItem* item = w && WindowInfo(w, info) ? ProjectItems().ItemWithWinNo(info.Tag) : nullptr;
    // A dynamic_cast of null is null, so the one test below covers a missing window, a missing
    // item and an item that is not a beam.
    auto* beam = dynamic_cast<TShellBeam*>(item);
    if (!beam)
      return;
    // By default QMdiArea maximises the next window it activates when the active one is maximised.
    // Restoring this one first lets the diagram open at its own size.
    if (QMdiSubWindow* sub = fMdi->activeSubWindow(); sub && sub->isMaximized())
      sub->showNormal();
    beam->ShowDiagram(Button == TToolButton::BMSFDiagram);
    break;
  }
  case TToolButton::SteelCheck:
    // Runs the command as the button does (nothing while it is disabled); posting the request
    // again would only bring it back here.
    Action("actStlCheck")->trigger();
    break;
  case TToolButton::Print:
    PrintActiveWindow();
    break;
  default:
    break;
  }
}

namespace {

// The unfactored total reactions of every calculating item, by item number.
std::map<int, std::pair<float, float>> ReactionsOfItems() {
  std::map<int, std::pair<float, float>> r;
  for (int i = 0; i < ProjectItems().Count(); ++i) {
    TBaseItem* item = ProjectItems().ItemAt(i);
    if (!dynamic_cast<TCalcItem*>(item))
      continue;
    // The names follow the form of a reaction link: item 12 asks for "#12R1" and "#12R2". Items
    // that do not calculate were skipped above and have no entry in the map.
    std::string r1 = "#" + std::to_string(item->Id()) + "R1";
    std::string r2 = "#" + std::to_string(item->Id()) + "R2";
    r[item->Id()] = {LinkedReactionValue(r1), LinkedReactionValue(r2)};
  }
  return r;
}

std::string Kn(float v) {
  // A reaction without a value is held as not-a-number and printed as a dash; 7.5 is printed as
  // "7.50".
  if (std::isnan(v))
    return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  return buf;
}

} // namespace

// Switches every item to the other load entry, recalculates them and tells which reactions
// changed, so that the engineer knows which sheets to look at again.
void TMainWin::ChangeLoadEntry(bool DeadLive) {
  // Must be taken before the entry is switched, as the recalculation overwrites the old reactions.
  // The second set is read only after the whole list has been recalculated, so no item is compared
  // halfway through.
  const auto before = ReactionsOfItems();
  ProjectItems().SetDeadLive(DeadLive);
  SetModified(true);
  for (int i = 0; i < ProjectItems().Count(); ++i)
    if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
      ProjectItems().ForItem(*calc, "recalculation", [calc] { calc->Recalc(true); });
  const auto after = ReactionsOfItems();
  std::string changed;
  int count = 0;
  for (const auto& [id, r] : after) {
    const auto old = before.find(id);
    const auto differs = [](float a, float b) {
      // Comparisons with not-a-number are false, so a value that appears or vanishes needs its own
      // test; two missing values count as equal. Otherwise a difference above 0.005 kN counts:
      // 12.000 to 12.004 is no change, 12.00 to 12.01 is one.
      return std::isnan(a) != std::isnan(b) || (!std::isnan(a) && std::fabs(a - b) > 0.005f);
    };
    // The test for a missing old entry comes first, since old may only be read when it was found.
    // An item without one is reported as changed, with dashes for its old values.
    if (old == before.end() || differs(old->second.first, r.first) ||
        differs(old->second.second, r.second)) {
      ++count;
      changed += "Item " + std::to_string(id) + ": R1 " +
                 (old == before.end() ? "-" : Kn(old->second.first)) + " -> " + Kn(r.first) +
                 " kN, R2 " + (old == before.end() ? "-" : Kn(old->second.second)) + " -> " +
                 Kn(r.second) + " kN\n";
    }
  }
  ShowTaskInfo("Load entry changed",
               std::string("Every item was recalculated for ") +
                   (DeadLive ? "separate dead and live loads. " : "total loads. ") +
                   (count == 0 ? "No reaction changed."
                               : std::to_string(count) + " item" + (count == 1 ? "" : "s") +
                                     " changed their reactions:"),
               "", 0, changed);
}

void TMainWin::ProjectDetails() {
  RunProjectDetails();
}

bool TMainWin::RunProjectDetails() {
  CloseItemEditors();
  // The dialog edits PrjInfo in place, so the old load entry must be noted before it opens, both
  // to detect a change and to put it back. The file name is edited as a copy and taken over only
  // on acceptance.
  const TLoadEntry before = PrjInfo.LoadEntry;
  std::string fileName = FProjectFile;
  // Cancel leaves the project record, its notes and its file as they were.
  const int result = ProjectDetailsHook
                         ? ProjectDetailsHook(PrjInfo, ProjectItems().UserNotes, fileName)
                         : EditProjectDetails(PrjInfo, ProjectItems().UserNotes, fileName, this);
  if (result != QDialog::Accepted) {
    fDispatcher->HandleMainMessage(WM_SHOWDLMODE, 0, 0);
    return false;
  }
  if (fileName != FProjectFile)
    SetProjectFile(fileName);
  // The settings accepted are set: one the file gave that could not be read (a load entry, whose
  // loads were read as their lines are written) holds what the dialog shows, and the items are
  // designed by it.
  ProjectSettingsSet();
  fDispatcher->HandleMainMessage(WM_SHOWDLMODE, 0, 0);
  // A project without items has nothing to convert, so the new load entry is simply kept without a
  // question.
  if (PrjInfo.LoadEntry != before && ProjectItems().Count() > 0) {
    const bool toDeadLive = PrjInfo.DeadLive();
    const std::string text = std::string("Do you want to change this project from ") +
                             (toDeadLive ? "total loads to separate dead and live loads."
                                         : "separate dead and live loads to total loads.");
    bool yes = ShowTaskQuestion("About to change load entry option", text + " CONTINUE?", "", 0, "",
                                0, tcbYes | tcbNo) == mrYes;
    // Larger projects are asked twice: five items get one question, six get two. A refusal of
    // either leaves yes false.
    if (yes && ProjectItems().Count() > 5)
      yes = ShowTaskQuestion("About to change load entry: ARE YOU SURE?", text, "", 0, "", 0,
                             tcbYes | tcbNo) == mrYes;
    // PrjInfo already holds the new load entry here. Agreeing converts the items to match it,
    // while refusing puts only the old entry back; the other details accepted in the dialog stay.
    if (yes)
      ChangeLoadEntry(toDeadLive);
    else
      PrjInfo.LoadEntry = before;
    // Sent a second time because a refusal may just have restored the old load entry, which would
    // leave the mode shown after the dialog out of date.
    fDispatcher->HandleMainMessage(WM_SHOWDLMODE, 0, 0);
  }
  ProjectItems().RefreshAll();
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  return true;
}

void TMainWin::ImportItemsCmd() {
  CloseItemEditors();
  // Its answer is not looked at, so the refreshing below also runs when nothing was imported.
  ShowImportItems(this);
  RefreshPrtPrjList(); // the imported items' marked sheets
  PostToMainWindow(WM_PRJMGRUPDATE, 0, 0);
  ActiveFormChanged();
}

void TMainWin::RunProjectCatalogue() {
  // The mark is read and cleared at once, so it holds for a single run: a later call that does not
  // come from the menu will not ask.
  const bool ask = CatalogueFromMenu;
  CatalogueFromMenu = false;
  // Only one catalogue window exists at a time. Deleting the sub-window also removes it from the
  // area and deletes the viewer inside it.
  if (QMdiSubWindow* old = SubWindowWithTag(CatalogueWindowNo))
    delete old;
  if (ProjectFileMask.empty())
    ProjectFileMask = SettingText(cvPrjDir) + "*." + DefaultExt();
  // Filled only when empty, so a replacement installed earlier is respected.
  if (!CatalogueHooks.AskOptions)
    CatalogueHooks.AskOptions = [this](std::string& Mask, std::string& Search) {
      return ShowCatalogueDialog(Mask, Search, this) == QDialog::Accepted;
    };
  auto* viewer = new TCatViewer;
  viewer->setProperty("Tag", CatalogueWindowNo);
  viewer->setProperty("Content", static_cast<int>(vcCatalogue));
  viewer->LoadHTML("<HTML><BODY style=\"background-color: #CCCCFF\"><H1>Please wait</H1></BODY>"
                   "</HTML>");
  const QSize area = fMdi->viewport()->size();
  // The guarded pointer becomes null if the window is closed while the catalogue is being built.
  // The window takes half the area's width and leaves 130 pixels of its height, but is at least
  // 100 high: an area of 1000 by 700 gives 20, 30, 520, 600.
  QPointer<QMdiSubWindow> sub = AddItemWindow(
      viewer, TRect{20, 30, 20 + area.width() / 2, 30 + std::max(area.height() - 130, 100)});
  sub->setWindowTitle(viewer->windowTitle());
  const TStrings page = BuildProjectCatalogue("Korvantis 7 Project Files", ProjectFileMask, ask);
  // The viewer is a child of the sub-window and is gone with it, so neither may be touched once
  // this test fails.
  if (!sub)
    return;
  std::string html;
  for (const std::string& l : page)
    html += l + "\n";
  viewer->LoadHTML(html);
  fMdi->setActiveSubWindow(sub);
}

void TMainWin::ShowHTMLPage(TBaseItem& Item, bool BringToFront, int Content) {
  QMdiSubWindow* sub = SubWindowWithTag(Item.WinNo());
  auto* page = sub ? qobject_cast<THTMLPageViewer*>(sub->widget()) : nullptr;
  if (sub && !page) { // a window of another kind under this number gives way
    delete sub;
    sub = nullptr;
  }
  if (!page) {
    page = new THTMLPageViewer;
    page->setObjectName(QString("HTMLPage%1").arg(Item.WinNo()));
    page->setProperty("Tag", Item.WinNo());
    page->setProperty("WindowKind", static_cast<int>(TItemWindowKind::Other));
    page->setProperty("Content", Content);
    page->setProperty("AssocItem", QVariant::fromValue(reinterpret_cast<qulonglong>(&Item)));
    page->setProperty("HelpContext", 100036);
    page->AddPopupLine("&Edit", WM_EDITACTIVEITEM, -1);
    const TRect& r = Item.WinRect();
    // The item's stored rectangle is used only when it has a positive width and height. An item
    // never placed, with all four sides 0, opens at the remembered place of the HTML pages
    // instead.
    sub = AddItemWindow(page,
                        r.Right > r.Left && r.Bottom > r.Top ? r : THTMLPageViewer::RememberedRect);
  }
  // Set at every show, because a window found by number is reused and has to follow the item it
  // now displays.
  page->AssocObj = &Item;
  page->Content = Content;
  std::string text;
  const auto* textPage = dynamic_cast<TTextPage*>(&Item);
  // A text page supplies its core text, the HTML document itself; any other item supplies its view
  // text. The lines are joined again with line breaks before loading.
  for (const std::string& l : textPage ? textPage->CoreText : Item.ViewText())
    text += l + "\n";
  page->LoadFromStr(text);
  page->setWindowTitle(QString::fromStdString(Item.GetCaption()));
  sub->setWindowTitle(page->windowTitle());
  if (BringToFront) {
    // Activating a minimised sub-window does not restore it, so it is brought back to normal size
    // first.
    if (sub->isMinimized())
      sub->showNormal();
    fMdi->setActiveSubWindow(sub);
  }
}

void TMainWin::OutputFontLarger() {
  // The sizes must change first, as the output windows are laid out again in the current fonts.
  // HTML pages keep a font size of their own and are stepped separately.
  ChangeOutputFontSizes(1);
  RepaintViewers();
  ChangeHTMLPageFontSizes(true);
}

void TMainWin::OutputFontSmaller() {
  ChangeOutputFontSizes(-1);
  RepaintViewers();
  ChangeHTMLPageFontSizes(false);
}

void TMainWin::ChangeHTMLPageFontSizes(bool MakeLarger) {
  for (QMdiSubWindow* w : fMdi->subWindowList())
    if (auto* page = qobject_cast<THTMLPageViewer*>(w->widget()))
      page->ChangeDefFontSize(MakeLarger);
}

// Every output window lays its lines out again in the current fonts.
void TMainWin::RepaintViewers() {
  for (QMdiSubWindow* w : fMdi->subWindowList()) {
    // Only output windows have lines to lay out again; the other windows are just repainted.
    if (auto* viewer = qobject_cast<TViewer*>(w->widget()))
      viewer->MarkContentChanged();
    w->widget()->update();
  }
}

// The window the user works in: the current one, also while the menu that asks is open.
void TMainWin::ZoomActiveWindow() {
  QMdiSubWindow* w = fMdi->currentSubWindow();
  if (!w)
    return;
  // An output window turns the frame's maximise into its own expanding: zoomed again, it goes
  // back from either.
  auto* expandable = dynamic_cast<TExpandableWindow*>(w->widget());
  // The frame's maximising is tested before the window's own expanding, so one command undoes
  // whichever is in force. Only a window in neither state is maximised.
  if (w->isMaximized())
    w->showNormal();
  else if (expandable && expandable->Expanded())
    expandable->SetExpanded(false);
  else
    w->showMaximized();
}

void TMainWin::ToggleActiveExpanded() {
  QMdiSubWindow* w = fMdi->currentSubWindow();
  if (!w)
    return;
  // Output windows and HTML pages expand by different means, so each is tried in turn. A window
  // that offers neither, such as the catalogue if it is no such window, falls back to zooming.
  if (auto* expandable = dynamic_cast<TExpandableWindow*>(w->widget()))
    expandable->SetExpanded(!expandable->Expanded());
  else if (auto* page = qobject_cast<THTMLPageViewer*>(w->widget()))
    page->ToggleExpanded();
  else
    ZoomActiveWindow();
}

void TMainWin::CascadeCmd() {
  QList<QMdiSubWindow*> windows;
  // Stacking order runs from the bottom window to the top one, so the cascade ends with the window
  // that was in front. Minimised and hidden windows take no place in it.
  for (QMdiSubWindow* w : fMdi->subWindowList(QMdiArea::StackingOrder))
    if (!w->isMinimized() && !w->isHidden())
      windows.push_back(w);
  // The step is a title bar's height and 4 pixels more, so each title stays visible under the next
  // window: a bar of 24 pixels gives steps of 28.
  const int step = fMdi->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fMdi) + 4;
  const QSize area = fMdi->viewport()->size();
  const std::vector<TViewerRect> rects =
      CascadeRects(static_cast<int>(windows.size()), area.width(), area.height(), step);
  for (qsizetype i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* w = windows[i];
    // A maximised window is restored first, so that the rectangle applies to its normal state.
    // Raising each window in turn keeps the earlier stacking.
    if (w->isMaximized())
      w->showNormal();
    const TViewerRect& r = rects[static_cast<std::size_t>(i)];
    w->setGeometry(r.Left, r.Top, r.Width, r.Height);
    w->raise();
  }
  // The last window was on top before and stays the active one. With no windows the list has no
  // last element, hence the test.
  if (!windows.isEmpty())
    fMdi->setActiveSubWindow(windows.back());
}

// The calculator is made on first use and only shown afterwards, so its register survives.
void TMainWin::CalculatorCmd() {
  if (!fCalculator)
    fCalculator = new TCalculator(this);
  // Closing the calculator must only hide it: fCalculator is a plain pointer that would not notice
  // a deletion, and the next call shows the same window again.
  fCalculator->show();
  fCalculator->raise();
  fCalculator->activateWindow();
}
