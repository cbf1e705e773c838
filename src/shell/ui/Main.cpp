// The main window's life: creation, first activation and the start-up setup, the single-instance
// guard, the close sequence, the project status (caption, modified mark, history), the status bar
// with its clock and the autosave.
#include "shell/ui/Main.h"

#include "foundation/ColourFont.h"
#include "foundation/Config.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "foundation/UserPrompts.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "foundation/ui/MessageDlg.h"
#include "platform/AsciiCase.h"
#include "platform/Paths.h"
#include "projects/ItemManager.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "projects/StdNotes.h"
#include "projects/TextPage.h"
#include "shell/AdvHeading.h"
#include "shell/KVMessages.h"
#include "shell/ui/ExitYNDlg.h"
#include "shell/ui/HXCalculator.h"
#include "shell/ui/PrjMgr.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/Splash.h"
#include "shell/ui/StatusBar.h"
#include "shell/ui/Themes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <filesystem>

bool StartupRunning = false;
TMainServices MainServices;
TMainFileDialogs MainFileDialogs;

namespace {

// A caption from the settings with a mnemonic: its first letter that no other entry of the
// action's menu uses (a caption that has one keeps it).
QString WithMnemonic(const QString& Caption, const QAction* Action) {
  if (!QKeySequence::mnemonic(Caption).isEmpty())
    return Caption;
  QString used;
  for (const QObject* o : Action->associatedObjects())
    if (const auto* menu = qobject_cast<const QMenu*>(o))
      for (const QAction* other : menu->actions())
        if (other != Action)
          used += QKeySequence::mnemonic(other->text()).toString().right(1).toUpper();
  QString out;
  bool marked = false;
  for (const QChar c : Caption) {
    if (!marked && c.isLetter() && !used.contains(c.toUpper())) {
      out += '&';
      marked = true;
    }
    out += c == '&' ? QString("&&") : QString(c);
  }
  return out;
}

std::string FileNamePart(const std::string& Name) {
  const auto p = LastDelimiterPos(Name);
  return p == std::string::npos ? Name : Name.substr(p + 1);
}

bool Exists(const std::string& f) {
  std::error_code ec;
  return !f.empty() && std::filesystem::is_regular_file(ToFsPath(f), ec);
}

// The steel section data named in the settings, when none is loaded yet; a file found under
// another name is remembered by that name.
void LoadSteelDataAtStartup() {
  if (!MainServices.LoadSteelData || SettingText(cvSteelDataFile).empty() ||
      (MainServices.SteelDataLoaded && MainServices.SteelDataLoaded()))
    return;
  QApplication::processEvents();
  std::string name = SettingText(cvSteelDataFile);
  const std::string before = name;
  MainServices.LoadSteelData(name);
  const bool loaded = !MainServices.SteelDataLoaded || MainServices.SteelDataLoaded();
  if (loaded && name != before) {
    SetSettingText(cvSteelDataFile, name);
    ShowTaskInfo("Data fix", "The steel data file name has been changed", "New file: " + name);
  }
}

// The folder for PDF files, made on the first start.
void MakePdfFolderAtStartup() {
  // Under the user's own documents folder, not the program's documents folder (which is
  // already "Tessaline/Korvantis" below it).
  const std::string documents = XdgDocumentsFolder();
  if (!SettingText(cvPDFDir).empty() || documents.empty())
    return;
  const std::string dir = AddTrailingBackslash(JoinPath(documents, "Tessaline/Korvantis PDFs"));
  std::error_code ec;
  std::filesystem::create_directories(ToFsPath(dir), ec);
  if (ec) {
    PostToMainWindow(WM_DATASETTINGREPLACED, 0, 0);
    ShowTaskWarning("Error creating folder", "Could not create PDF file folder", "Folder: " + dir);
    return;
  }
  SetSettingText(cvPDFDir, dir);
}

// The timber grades of the file the settings name; "DEFAULT" (the built-in grades) for none or
// one that cannot be read.
void ReadTimberDataAtStartup() {
  std::string name = SettingText(cvTimberDataFile);
  if (name.empty())
    name = "DEFAULT";
  if (name != "DEFAULT" && MainServices.ReadTimberGrades) {
    const std::string setting = name;
    try {
      MainServices.ReadTimberGrades(name);
    } catch (const std::exception& e) {
      ShowTaskWarning("Error reading timber data file",
                      std::string("Timber data file error: ") + e.what(), "File: " + setting);
      name = "DEFAULT";
    }
  }
  SetSettingText(cvTimberDataFile, name);
}

} // namespace

// The dispatcher of the main window: posted requests are drained from the event loop.
class TMainWin::TDispatcher : public TMainMsgDispatcher {
public:
  TDispatcher(TMainWin& Win) : TMainMsgDispatcher(Win), fWin(Win) {}
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t WParam,
                                  std::intptr_t LParam) override {
    const std::intptr_t result = TMainMsgDispatcher::HandleMainMessage(Msg, WParam, LParam);
    if (Msg == WM_ITEMCHANGED)
      fWin.SummaryItemChanged();
    return result;
  }
  void MessagePosted() override {
    QMetaObject::invokeMethod(
        &fWin, [] { DispatchPostedMessages(); }, Qt::QueuedConnection);
  }

private:
  TMainWin& fWin;
};

// ---- creation ---------------------------------------------------------------------------------

TMainWin::TMainWin(QWidget* Parent, const QString& ClassName)
    : QMainWindow(Parent), fServerName(TSingleInstance::ServerNameFor(ClassName)) {
  setObjectName("MainWin");
  StartupRunning = true;
  SecondInstance = false;
  ProjectItems();
  // The start values of the window's rectangles come from the screen it opens on.
  if (const QScreen* s = screen()) {
    ConfigShared.ScreenWidth = s->geometry().width();
    ConfigShared.ScreenHeight = s->geometry().height();
  }
  InitConfig();
  ConfigHooks.SetShellBusy = [](bool Busy) { ShellBusy = Busy; };
  InstallShellUserSetupHooks(*this);
  ConfigHooks.InstalledPrinters = [] {
    std::vector<std::string> names;
    const QString standard = QPrinterInfo::defaultPrinterName();
    if (!standard.isEmpty())
      names.push_back(standard.toStdString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      if (name != standard)
        names.push_back(name.toStdString());
    return names;
  };

  fDispatcher = std::make_unique<TDispatcher>(*this);
  SetMainWindow(fDispatcher.get());

  fMdi = new QMdiArea(this);
  fMdi->setObjectName("MdiArea");
  fMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  fMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  CreatePrjMgrPanel();
  connect(fMdi, &QMdiArea::subWindowActivated, this, [this] { ActiveFormChanged(); });

  fStatus = new TMainStatusBar(this);
  setStatusBar(fStatus);
  connect(fStatus, &TMainStatusBar::PanelClicked, this, [this](int Panel) {
    if (Panel != 4)
      return;
    bool changed = false;
    if (AutosaveOn()) {
      if (ConfirmMessage("Turn off autosaving", mbYesNo) == mrYes) {
        SetSettingInteger(cvAutoSave, 0);
        InfoMessage("AutoSave has been turned off\r\nRestore in Config, User Setup\r\nor by "
                    "clicking on progress bar");
        changed = true;
      }
    } else if (ConfirmMessage("Turn on autosaving", mbYesNo) == mrYes) {
      SetSettingInteger(cvAutoSave, 5);
      InfoMessage("AutoSave has been turned on, every 5 minutes\r\nInterval can be changed in "
                  "Config, User Setup");
      if (FModified)
        RestartAutosaveClock();
      changed = true;
    }
    if (changed)
      fStatus->ProgressPos = 0;
    fStatus->AutosaveEnabled = AutosaveOn();
    fStatus->update();
  });

  CreateActions();
  CreateMenus();
  CreateToolbar();

  // Written once with and once without a change, so that caption and hints are set.
  SetModified(false);
  ShellClosing = false;
  SetProjectFile("*");
  SetProjectFile("");
  SizeStatusPanels();
  fStatus->SetPanelText(5, QString::fromStdString(" " + PrjTodayText() + " "));
  fStatus->SetPanelText(6, " Please wait ");

  // The units' defaults, which the configuration then reads over.
  InitHeadings();
  ClearItemClipboard();
  InitProjectManagerFont();
  SetDefaultFonts();
  ConfigRead();
  // A new project starts with the load entry of the project open when the program last ended.
  PrjInfo.LoadEntry = ConfigShared.LoadEntryDeadLive ? leDeadLive : leTotal;
  fDispatcher->HandleMainMessage(WM_SHOWDLMODE, 0, 0);
  ShowToolbarCaptions(SettingFlag(cvToolbarCaptions));
  SetupProjectManager();
  ApplyToolbarFont();
  // The stored style always applies: the style in use is "none" until then.
  const int storedStyle = ThemeIndexOfName(ConfigShared.ThemeName);
  CurrentStyleIndex = NoThemeIndex;
  ApplyTheme(storedStyle);
  InstallItemWindowHooks();

  fTimer.setInterval(1000);
  connect(&fTimer, &QTimer::timeout, this, [this] {
    if (FTimerAttached)
      TimerTick();
  });
  resize(1024, 720);
}

TMainWin::~TMainWin() {
  // The window can go without its close sequence (the program object destroyed while the window
  // is open). Its children outlive this body and signal as they go (the document area tells of
  // the active window changing as its windows are deleted); the handlers must not reach a window
  // that is half destroyed. So they are cut off first, and the item windows are deleted while the
  // window is still whole.
  FDestroying = true;
  FTimerAttached = false;
  delete fSplash;
  fTimer.stop();
  if (TProjectManager* m = ProjectManagerExists() ? ProjectManagerInstance() : nullptr)
    delete m;
  disconnect(fMdi, nullptr, this, nullptr);
  disconnect(fStatus, nullptr, this, nullptr);
  if (fInstance)
    disconnect(fInstance.get(), nullptr, this, nullptr);
  const bool wasBusy = ShellBusy;
  ShellBusy = true;
  CloseAllItemWindows();
  ShellBusy = wasBusy;
  ConfigHooks.SetShellBusy = nullptr;
  ConfigHooks.InstalledPrinters = nullptr;
  if (MainWindow() == fDispatcher.get())
    SetMainWindow(nullptr);
  ItemWindowHooks = {};
  TextPageDialogs = {};
  OlePageHooks.Changed = nullptr;
}

void TMainWin::ChooseStartupFile(const std::string& CommandLine,
                                 const std::vector<std::string>& Args) {
  FStartupFile = ::ChooseStartupFile(CommandLine, Args, ConfigShared.CurrentProjectFile,
                                     SettingText(cvPrjDir), DefaultExt(), Exists);
  FStartupNamed = !::ChooseStartupFile(CommandLine, Args, "", "", DefaultExt(), Exists).empty();
}

std::string TMainWin::DefaultExt() const {
  return DefaultProjectExt(SettingText(cvPrjExtn));
}

void TMainWin::showEvent(QShowEvent* Event) {
  QMainWindow::showEvent(Event);
  if (FActivated)
    return;
  FActivated = true;
  UpdateCaption();
  // The first activation runs once the window is up.
  QTimer::singleShot(0, this, [this] { FirstActivation(); });
}

bool TMainWin::FindOtherInstance(const QStringList& Args) {
  fInstance = std::make_unique<TSingleInstance>(fServerName);
  if (fInstance->HandOver(Args)) {
    fInstance.reset();
    return true;
  }
  if (fInstance->Listen())
    connect(fInstance.get(), &TSingleInstance::ArgumentsReceived, this,
            &TMainWin::OtherInstanceFiles);
  return false;
}

void TMainWin::FirstActivation() {
  // Arguments naming existing files are handed over with their full names, since the running
  // instance has another working folder.
  QStringList args;
  const QStringList all = QApplication::arguments();
  for (int i = 1; i < all.size(); ++i) {
    const QFileInfo fi(all[i]);
    args << (fi.exists() ? fi.absoluteFilePath() : all[i]);
  }
  if (FindOtherInstance(args)) {
    FlashOnMainForm("Korvantis 7 is already running. You can only run one copy",
                    " at a time. The currently running copy is being restored.", 1500);
    WaitFlashMessages();
    SecondInstance = true;
    PostClose();
    return;
  }
  fSplash = new TSplashScreen(this);
  fSplash->show();
  FormActivate();
}

void TMainWin::FormActivate() {
  ShellBusy = true;
  if (!FSetupDone)
    CustomiseAtStartup();
  EnableSteelCommands();
  ShellBusy = false;
  // The date is written at each activation, so that it is today's after midnight.
  fStatus->SetPanelText(5, QString::fromStdString(" " + PrjTodayText() + " "));
  SetToolbarEnabled(true);
  ActiveFormChanged();
  ExitSizeMove();
}

void TMainWin::OtherInstanceFiles(const QStringList& Args) {
  // Restore this window, then open what the later start was given.
  if (isMinimized())
    showNormal();
  raise();
  activateWindow();
  std::vector<std::string> args;
  for (const QString& a : Args)
    args.push_back(a.toStdString());
  const std::string file = ::ChooseStartupFile("", args, "", "", DefaultExt(), Exists);
  if (!file.empty())
    OpenFile(file);
}

// Each step reports its own failure and the next step still runs, so that a bad data file or a
// project that cannot be reloaded never leaves the program without its clock, menus or handlers.
void TMainWin::CustomiseAtStartup() {
  const auto step = [](const char* Name, const std::function<void()>& Run) {
    try {
      Run();
    } catch (const std::exception& e) {
      ShowTaskWarning("Error", std::string(Name) + ": " + e.what());
    }
  };
  FSetupDone = true;
  SetSettingFlag(cvStartupCustomised, true);

  step("MainForm placement error", [this] {
    const int w = SettingInteger(cvMainWidth), h = SettingInteger(cvMainHeight);
    if (w > 200 && h > 150) {
      QRect r(SettingInteger(cvMainLeft), SettingInteger(cvMainTop), w, h);
      if (const QScreen* s = screen()) {
        const QRect work = s->availableGeometry();
        r.setSize(r.size().boundedTo(work.size()));
        r.moveLeft(std::clamp(r.left(), work.left(), work.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), work.top(), work.bottom() - r.height() + 1));
      }
      setGeometry(r);
    }
    if (SettingFlag(cvMainMaximized))
      showMaximized();
  });

  step("Steel data error", LoadSteelDataAtStartup);

  step("PDF folder error", MakePdfFolderAtStartup);

  step("Timber data error", ReadTimberDataAtStartup);

  // The library reports its own failures and leaves a notes file it cannot read as it is.
  step("Standard notes error", [] { LoadStdNotes(); });

  step("MainForm customise error 1", [this] {
    if (QAction* a = Action("actViewSource")) {
      a->setVisible(false);
      a->setEnabled(false);
    }
    if (QAction* a = Action("actWebSite")) {
      const std::string caption = SettingText(cvWebSiteCaption);
      if (!caption.empty())
        a->setText(WithMnemonic(QString::fromStdString(caption), a));
      a->setEnabled(SettingFlag(cvWebSiteAccess));
    }
  });

  step("MainForm customise error 4", [this] {
    SetDefFont(this);
    SizeStatusPanels();
    RebuildReopen();
  });

  step("User initials error", [this] { StartupInitials(); });
  // The reopen list is the user's: read it again when the initials changed since it was read.
  if (RecentFilesUser != ConfigShared.UserInitials) {
    ReloadHistory();
    RebuildReopen();
  }

  fStatus->SetPanelText(6, " Waiting ");
  RestartAutosaveClock();
  fStatus->SetPanelText(6, "  ");
  EnableSteelCommands();
  PostToMainWindow(WM_SETUPDONE, 0, 0);
  RebuildReopen();
  setAcceptDrops(true);

  ReopenStartupProject();

  fTimer.start();
  FTimerAttached = true;
  StartupRunning = false;
}

// Once the steel section data is loaded: opens the start-up file (a demonstration project at
// once), unless the start-here prompt, when it is on, stands in for it.
void TMainWin::ReopenStartupProject() {
  const bool steel = !MainServices.SteelDataLoaded || MainServices.SteelDataLoaded();
  // The start-here prompt stands in for reloading the last project, never for a file the user
  // named when starting the program.
  const auto startHere = [this] {
    if (FStartupNamed || !SettingFlag(cvShowStartupDlg))
      return false;
    const std::string last = !RecentFiles.empty() && Exists(RecentFiles.front())
                                 ? FileNamePart(RecentFiles.front())
                                 : "";
    return ShowStartHereDialog(last);
  };
  if (steel && (!FStartupFile.empty() || SettingFlag(cvShowStartupDlg))) {
    const std::string file = FStartupFile;
    const std::string upper = UpperAscii(file);
    try {
      if ((upper.find("/DEMO") != std::string::npos || upper.find("\\DEMO") != std::string::npos) &&
          Exists(file)) {
        FlashOnMainForm("Loading project file", file);
        OpenFile(file);
      } else if (startHere()) {
        FStartupFile.clear();
      } else if (Exists(file)) {
        FlashOnMainForm("Reloading project file", file);
        OpenFile(file);
      } else {
        FStartupFile.clear();
      }
    } catch (const std::exception& e) {
      ShowTaskWarning("Error", std::string("Project reload error: ") + e.what(), "File: " + file);
    }
    // A project that failed to load is not offered for reloading at the next start.
    if (FProjectFile.empty())
      ConfigShared.CurrentProjectFile.clear();
  }
}

// ---- closing ----------------------------------------------------------------------------------

void TMainWin::closeEvent(QCloseEvent* Event) {
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  FormClose();
  Event->accept();
}

bool TMainWin::FormCloseQuery() {
  if (SecondInstance) {
    ShellBusy = true;
    return true;
  }
  FTimerAttached = false;
  if (AutosaveOn() && FModified && !FProjectFile.empty())
    FileSaveCmd();
  ShellClosing = true;
  FreeChartWindows();
  CloseItemEditors();

  bool closing = true;
  if (SettingFlag(cvExitPrompt)) {
    bool ask = true;
    if (ConfirmExit(this, "Korvantis 7", ask) != mrYes)
      closing = false;
    else
      SetSettingFlag(cvExitPrompt, ask);
  }
  if (closing) {
    SetSettingFlag(cvMainMaximized, isMaximized());
    if (FModified) {
      const int answer = QuerySaveChanges(FProjectFile);
      if (answer == mrCancel) {
        closing = false;
      } else if (answer == mrYes) {
        if (!FProjectFile.empty() && UpperAscii(FProjectFile).find("NONAME") == std::string::npos)
          FileSaveCmd();
        else
          FileSaveAsCmd();
        closing = !FModified;
      }
    }
  }
  if (!closing) {
    // A cancelled or failed close keeps the program running with its clock.
    ShellClosing = false;
    FTimerAttached = true;
    return false;
  }
  hide();
  SaveMainSettings();
  return true;
}

void TMainWin::FormClose() {
  FTimerAttached = false;
  if (TProjectManager* m = ProjectManagerExists() ? ProjectManagerInstance() : nullptr)
    delete m;
  fTimer.stop();
  KillFlashMessages();
  ShellBusy = true;
  for (QMdiSubWindow* w : fMdi->subWindowList()) {
    delete w;
  }
  ProjectItems().ZapItems();
  PrjInfo.Reset();
  ShellBusy = false;
  // The shared data, in the order that leaves nothing pointing at what was freed.
  if (MainServices.FreeDefaultDesignData)
    MainServices.FreeDefaultDesignData();
  DoneHeadings();
  ClearItemClipboard();
  RecentFiles.clear();
  FreeDialogFonts();
  FreeFontTable();
  if (MainServices.FreeSharedData)
    MainServices.FreeSharedData();
  fInstance.reset();
}

void TMainWin::PostClose() {
  QMetaObject::invokeMethod(
      this, [this] { close(); }, Qt::QueuedConnection);
}

// ---- project status ---------------------------------------------------------------------------

void TMainWin::UpdateCaption(bool SpacedColon) {
  std::string caption = "Korvantis 7";
  if (!FProjectFile.empty())
    caption += (SpacedColon ? " : " : ": ") +
               (SettingFlag(cvFullPath) ? FProjectFile : FileNamePart(FProjectFile));
  if (FModified)
    caption += " *";
  setWindowTitle(QString::fromStdString(caption));
}

void TMainWin::SetProjectFile(const std::string& FileName) {
  if (FileName == FProjectFile)
    return;
  FProjectFile = FileName;
  if (!FileName.empty() && FileName[0] == '*')
    return;
  ConfigShared.CurrentProjectFile = FileName;
  if (QAction* save = Action("actFileSave"))
    save->setEnabled(!FileName.empty() &&
                     UpperAscii(FileNamePart(FileName)) != "DEFAULT." + UpperAscii(DefaultExt()));
  UpdateCaption();
  SetApplicationTitle(FileName.empty() ? "" : "KV7:" + FileNamePart(FileName));
  if (!FileName.empty()) {
    const auto before = RecentFiles;
    HistoryInsert(FileName);
    if (RecentFiles != before)
      RebuildReopen();
  }
}

void TMainWin::SetModified(bool Modified) {
  if (Modified == FModified)
    return;
  FModified = Modified;
  fStatus->ProjectModified = Modified;
  fStatus->AutosaveEnabled = AutosaveOn();
  fStatus->update();
  UpdateCaption();
  if (Modified) {
    fStatus->setToolTip("Current project has not been saved");
    RestartAutosaveClock();
    if (AutosaveOn() && FProjectFile.empty() && !StartupRunning && !ProjectLoading)
      ShowTaskInfo("Autosave is currently suspended",
                   "It will restart once you've saved your project\r\nusing the File, Save As "
                   "option");
  } else {
    fStatus->setToolTip("Current project has been saved");
  }
}

void TMainWin::SetStatusText(int Panel, const std::string& Text) {
  fStatus->SetPanelText(Panel, QString::fromStdString(Text));
}

void TMainWin::SizeStatusPanels() {
  const QFontMetrics fm(fStatus->font());
  fStatus->setMinimumHeight(fm.height() * 3 / 2);
  fStatus->SetPanelWidth(1, 200);
  fStatus->SetPanelWidth(2, fm.horizontalAdvance("6.10a/6.10b") + 20);
  fStatus->SetPanelWidth(3, 50);
  fStatus->SetPanelWidth(4, 180);
  fStatus->SetPanelWidth(5, fm.horizontalAdvance(QString::fromStdString("XXX   " + TodayText())));
  fStatus->SetPanelWidth(
      6, fm.horizontalAdvance(QString::fromStdString("XXX   " + TimeOfDayText())) + fm.height());
  fStatus->FitFirstPanel();
}

void TMainWin::SetProgress(int Position, int Maximum) {
  fStatus->ProgressPos = Position;
  fStatus->ProgressMax = std::max(1, Maximum);
  fStatus->repaint();
}

// ---- clock and autosave -----------------------------------------------------------------------

bool TMainWin::AutosaveOn() const {
  return SettingInteger(cvAutoSave) > 0;
}

void TMainWin::RestartAutosaveClock() {
  FAutosaveClock.Restart(MonotonicCentiseconds());
}

int TMainWin::SecondsToAutosave() const {
  return FAutosaveClock.SecondsToAutosave(SettingInteger(cvAutoSave), FModified,
                                          MonotonicCentiseconds());
}

void TMainWin::TimerTick() {
  fStatus->SetPanelText(6, QString::fromStdString(" " + TimeOfDayText() + "   "));
  std::string hint;
  if (AutosaveOn() && !FProjectFile.empty()) {
    const int s = SecondsToAutosave();
    fStatus->ProgressMax = SettingInteger(cvAutoSave) * 60;
    hint = "Autosave on";
    if (FModified && s <= 0 && !ShellClosing) {
      FlashOnMainForm("Autosaving project", "");
      FAutosaving = true;
      FileSaveCmd();
      FAutosaving = false;
      // A failed autosave waits a full interval rather than retrying every second.
      if (FModified)
        RestartAutosaveClock();
    } else if (s <= 0) {
      fStatus->ProgressPos = 0;
    } else {
      fStatus->ProgressPos = fStatus->ProgressMax - s;
      fStatus->ProgressColour = AutosaveBarColour(s);
      hint = AutosaveCountdownHint(s);
    }
  } else {
    fStatus->ProgressMax = 100;
    fStatus->ProgressPos = 0;
    hint = AutosaveOffHint;
  }
  fStatus->AutosaveEnabled = AutosaveOn();
  fStatus->setToolTip(QString::fromStdString(std::string("Project has") +
                                             (FModified ? " not" : "") + " been saved.\r" + hint));
  if (QAction* tile = Action("actTileAll")) {
    const std::int64_t since =
        FTileState.HasLast ? MonotonicCentiseconds() - FTileState.LastTileCs : 1'000'000;
    tile->setToolTip(QString::fromStdString(TileAllHint(
        since, ClampTileCount(SettingInteger(cvTileCount)), FTileState.TileFirst, ItemCount())));
  }
  fStatus->update();
}

void TMainWin::changeEvent(QEvent* Event) {
  QMainWindow::changeEvent(Event);
  if (Event->type() != QEvent::ActivationChange || !FSetupDone || FDestroying)
    return;
  if (isActiveWindow()) {
    // A later activation; a command that is running (a dialog of it closed) or the close
    // sequence puts things right itself when it ends.
    if (!SecondInstance && !ShellClosing && !ShellBusy && !ProjectLoading)
      FormActivate();
    return;
  }
  // The program lost the focus: save a modified, named project when autosave is on.
  if (QApplication::activeWindow() != nullptr)
    return;
  FAutosaving = true;
  if (AutosaveOn() && FModified && !FProjectFile.empty() && !ShellClosing)
    FileSaveCmd();
  FAutosaving = false;
}

void TMainWin::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  // The bars are fitted once the sizing has come to rest.
  if (!FResizePending)
    QTimer::singleShot(300, this, [this] {
      if (FResizePending && !FDestroying && !ShellClosing)
        FitBarFonts();
    });
  FResizePending = true;
}

// ---- host: main window ------------------------------------------------------------------------

void TMainWin::BringToFront() {
  if (isMinimized())
    showNormal();
  raise();
  activateWindow();
}

void TMainWin::GrowHeight(int Pixels) {
  resize(width(), height() + Pixels);
}

void TMainWin::Maximize() {
  showMaximized();
}

TMainGeometry TMainWin::Geometry() {
  TMainGeometry g;
  g.Left = x();
  // The item windows' area is the document area, so the bars are already taken off.
  g.ClientWidth = fMdi->viewport()->width();
  g.ClientHeight = fMdi->viewport()->height();
  return g;
}

void TMainWin::Repaint() {
  update();
}

void TMainWin::ExitSizeMove() {
  FitBarFonts();
}

void TMainWin::FilesDropped(std::intptr_t Drop) {
  const auto* names = reinterpret_cast<const std::vector<std::string>*>(Drop);
  if (names && !names->empty())
    OpenFile(FirstChars(names->front(), 511));
}

void TMainWin::dragEnterEvent(QDragEnterEvent* Event) {
  if (Event->mimeData()->hasUrls())
    Event->acceptProposedAction();
}

void TMainWin::dropEvent(QDropEvent* Event) {
  std::vector<std::string> names;
  for (const QUrl& url : Event->mimeData()->urls())
    if (url.isLocalFile())
      names.push_back(url.toLocalFile().toStdString());
  if (names.empty())
    return;
  Event->acceptProposedAction();
  // Opened from the event loop, not inside the drop.
  QMetaObject::invokeMethod(
      this, [this, names] { FilesDropped(reinterpret_cast<std::intptr_t>(&names)); },
      Qt::QueuedConnection);
}

void TMainWin::Print() {
  ClickToolButton(TToolButton::Print);
}

void TMainWin::SaveMainSettings() {
  // The toolbar's font as it stands (fitting may have made it smaller), in its stored colour.
  if (fToolBar) {
    TFont stored;
    ApplyFontSetting(cvFontToolbar, &stored);
    StoreFontSetting(cvFontToolbar, FromQFont(fToolBar->font(), ToQColor(stored.Color)));
  }
  ConfigShared.CurrentProjectFile = FProjectFile;
  // An open calculator keeps its place, also when the program ends with it open.
  if (fCalculator != nullptr && fCalculator->isVisible())
    fCalculator->StoreGeometry();
  // The project record's options are kept for the next start.
  ConfigShared.LoadEntryDeadLive = PrjInfo.DeadLive();
  ConfigShared.SummaryNotes = PrjInfo.SummaryNotes;
  const QRect r = normalGeometry();
  SetSettingInteger(cvMainLeft, r.left());
  SetSettingInteger(cvMainTop, r.top());
  SetSettingInteger(cvMainWidth, r.width());
  SetSettingInteger(cvMainHeight, r.height());
  if (ProjectManagerExists())
    SetSettingFlag(cvPrjMgrExpand, ProjectManagerInstance()->IsExpandChecked());
  if (!ShellClosing)
    SetSettingFlag(cvMainMaximized, isMaximized());
  ConfigSave();
}

void TMainWin::ProcessPendingMessages() {
  QApplication::processEvents();
}

void TMainWin::SetClipboardText(const std::string& Text) {
  QApplication::clipboard()->setText(QString::fromStdString(Text));
}
