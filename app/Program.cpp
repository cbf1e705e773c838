// The program's wiring over the libraries: see Program.h.
#include "app/Program.h"

#include "beam/BeamWindows.h"
#include "beam/ChartOptions.h"
#include "beam/KVBeam.h"
#include "beam/ui/BFBeam.h"
#include "beam/ui/ChartOptionsDlg.h"
#include "beam/ui/DiagramWindows.h"
#include "beam/ui/KVBeamEdit.h"
#include "beam/ui/QtViewerHost.h"
#include "beam/ui/SectionTypeBoxes.h"
#include "beam/ui/StdTimberSizes.h"
#include "beam/ui/SteelCheck.h"
#include "columns/KVTimberPost.h"
#include "columns/ui/KVHLStanchEdit.h"
#include "columns/ui/PostEdit.h"
#include "columns/ui/PostWindow.h"
#include "columns/ui/SectionPictures.h"
#include "core/InstallCore.h"
#include "design/DataBearings.h"
#include "design/KVTimberGradeData.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "design/TimberBeamDesign.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/HeldWarnings.h"
#include "foundation/IniFiles.h"
#include "foundation/ui/QtDialogs.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "foundation/ui/UserSetup.h"
#include "projects/ItemManager.h"
#include "projects/SteelFuncs.h"
#include "shell/KVMessages.h"
#include "shell/ui/Main.h"
#include "shell/ui/SteelReaderProgress.h"
#include "shell/ui/Viewer.h"
#include "shell/ui/ViewerPrint.h"

#include <QApplication>
#include <QScreen>
#include <cmath>

namespace {

// The primary screen's pixels per inch as its window system states them: Qt gives its logical
// resolution in device-independent pixels and the device pixels per such pixel; their product is
// the resolution the user set (144 at 150 per cent). 96 when there is no screen at all.
int ScreenPixelsPerInch() {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (s == nullptr)
    return 96;
  const int dpi = static_cast<int>(std::lround(s->logicalDotsPerInch() * s->devicePixelRatio()));
  return dpi > 0 ? dpi : 96;
}

TItemTypes BeamKindOf(int ItemNo) {
  const TBaseItem* beam = ItemId(ItemNo);
  return beam ? beam->What() : Nul;
}

// The commands of a steel beam's output window, after the fixed ones.
void AddSteelBeamCommands(TViewer& v, bool BothMembers) {
  v.SetHelpContext(100019);
  v.AddMenuLine("-", "", -1, 0, 0, "");
  v.AddMenuLine("&Edit ...", "Alt+E", 15, WM_EDITACTIVEITEM, 0, "");
  v.AddMenuLine("&Check", "Alt+C", 12, WM_STEELCHECK, 0, "");
  v.AddMenuLine("&Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
  v.AddMenuLine("-", "", -1, 0, 0, "");
  v.AddMenuLine("Toggle details/summary", "Alt+V", -1, WM_TOGGLEDETAILS, 0, "");
  v.AddMenuLine("Show anal&ysis", "Alt+Y", -1, WM_SHOWANALYSIS, 0, "");
  v.AddMenuLine("Loading diagram", "", 13, WM_SHOWLOADDIAG, 0, "");
  v.AddMenuLine("BM && SF diagram", "Alt+G", 14, WM_SHOWBMSFDIAG, 0, "");
  v.AddPopupLine("-", 0, -1);
  v.AddPopupLine("&Edit", WM_EDITACTIVEITEM, 15);
  v.AddPopupLine("&Check", WM_STEELCHECK, 12);
  v.AddPopupLine("-", 0, -1);
  v.AddPopupLine("Toggle details/summary", WM_TOGGLEDETAILS, -1);
  v.AddPopupLine("-", 0, -1);
  v.AddPopupLine("Show anal&ysis", WM_SHOWANALYSIS, -1);
  v.AddPopupLine("-", 0, -1);
  v.AddPopupLine("Loading diagram", WM_SHOWLOADDIAG, 13);
  v.AddPopupLine("BM && SF diagram", WM_SHOWBMSFDIAG, 14);
  if (BothMembers)
    v.AddPopupLine("Show timber", WM_SHOWTIMBER, -1);
}

// The commands of a timber or flitch beam's output window, after the fixed ones.
void AddTimberBeamCommands(TViewer& v, bool BothMembers, bool ShowDetails) {
  const std::string show = ShowDetails ? "Show summary only" : "Show detailed calculation";
  const unsigned showCommand = ShowDetails ? WM_SHOWSUMMARYONLY : WM_SHOWDETAILED;
  v.SetHelpContext(100028);
  v.AddMenuLine("-", "", -1, 0, 0, "");
  v.AddPopupLine("-", 0, -1);
  v.AddMenuLine("&Edit ...", "Alt+E", 15, WM_EDITACTIVEITEM, 0, "");
  v.AddPopupLine("&Edit", WM_EDITACTIVEITEM, 15);
  v.AddMenuLine("&Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
  v.AddMenuLine("-", "", -1, 0, 0, "");
  v.AddMenuLine(show, "Alt+V", -1, showCommand, 0, "");
  v.AddPopupLine("-", 0, -1);
  v.AddPopupLine(show, showCommand, -1);
  v.AddMenuLine("Show anal&ysis", "Alt+Y", -1, WM_SHOWTIMANALYSIS, 0, "");
  v.AddPopupLine("-", 0, -1);
  v.AddPopupLine("Show analysis", WM_SHOWTIMANALYSIS, -1);
  v.AddMenuLine("Loading diagram", "", 13, WM_SHOWLOADDIAG, 0, "");
  v.AddMenuLine("BM && SF diagram", "Alt+G", 14, WM_SHOWBMSFDIAG, 0, "");
  v.AddPopupLine("Loading diagram", WM_SHOWLOADDIAG, 13);
  v.AddPopupLine("BM && SF diagram", WM_SHOWBMSFDIAG, 14);
  if (BothMembers) {
    v.AddMenuLine("Show steel", "Alt+S", -1, WM_SHOWSTEEL, 0, "");
    v.AddPopupLine("Show steel", WM_SHOWSTEEL, -1);
  }
}

} // namespace

TProgram::TProgram() {
  // The settings are read before the main window can show anything: what goes wrong meanwhile
  // is shown once the program starts.
  HoldUnshownWarnings();
  // Also sets the number formats, in one place (InstallScreenNumberFormat).
  InstallQtPlatformHooks();
  QApplication::setApplicationName("Korvantis");
  // Where the program and user INI files live (the registry locates them; first run: the
  // defaults), before the main window reads them.
  InitIniLocations();

  // Everything the core needs, installed the same way for the program and every tool.
  InstallCore();
  // The diagram options' screen record takes the real screen's resolution; before the main window
  // reads the INI files, whose chart values these defaults would otherwise replace.
  InitChartOptions(ScreenPixelsPerInch());

  MainServices.SteelDataLoaded = [] { return SteelSectionCount() > 0; };
  MainServices.LoadSteelData = [](std::string& FileName) {
    const std::string before = FileName;
    LoadSteelDataFile(FileName);
    if (SteelSectionCount() == 0 && FileName != before)
      LoadSteelDataFile(FileName);
  };
  MainServices.ReadTimberGrades = [](std::string& FileName) { ReadTimberGrades(FileName); };
  // New and Close project bring the default design data back to the settings' defaults.
  MainServices.ResetDefaultDesignData = ResetDefaultDesignData;
  MainServices.FreeDefaultDesignData = [] { FreeDefaultBearingData(); };
  MainServices.FreeSharedData = [] {
    FreeSteelSections();
    FreeTimberGrades();
  };
  // The user setup reaches the steel and timber data through these.
  UserSetupHooks.SectionLetters = [] { return SectionClassLetters; };
  UserSetupHooks.SectionBoxes = [](QGroupBox* Box, const std::string& Prefix,
                                   std::string& Letters) {
    return CreateSectionTypeCheckBoxes(Box, Prefix, Letters);
  };
  UserSetupHooks.ZapSectionNames = ZapAllSectionNames;
  UserSetupHooks.SaveTimberGrades = [](const std::string& File) { return SaveTimberGrades(File); };

  fWindow = std::make_unique<TMainWin>();
  TMainWin& window = *fWindow;
  // The progress form while the steel section file is read; user input waits meanwhile.
  SetSteelReaderProgress(
      {.Show = [&window](const std::string& Text, int Max) { ShowSteelReader(&window, Text, Max); },
       .Step = [](int Position) { StepSteelReader(Position); },
       .ProcessMessages = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
       .Close = [] { CloseSteelReader(); }});
  fDialogs = std::make_unique<TQtDialogService>(&window);
  // A post's Edit opens the post editor; its "Change std dims" edits the post sizes in the
  // standard timber sizes dialog (its B/F button shares the column editor's route below).
  InstallPostEditor(&window);
  PostStdDimsDialog = [](QWidget* Owner, std::string& Widths, std::string& Depths,
                         const std::string& DefaultWidths, const std::string& DefaultDepths) {
    TStdDims dims{Widths, Depths};
    if (EditStdTimberDims(Owner, dims, {DefaultWidths, DefaultDepths}) != mrOk)
      return false;
    Widths = dims.Widths;
    Depths = dims.Depths;
    return true;
  };

  // Output windows: a beam's loads page through the viewer host; a design member's page is its
  // viewer lines (the summary or the details, with the flag line) under the heading.
  fViewerHost = std::make_unique<TQtViewerHost>(window);
  SetViewerHost(fViewerHost.get());
  fPreviousShow = ItemWindowHooks.Show;
  const auto showItem = fPreviousShow;
  ItemWindowHooks.Show = [&window, showItem](TBaseItem& Item, bool BringToFront) {
    if (auto* steel = dynamic_cast<TBaseStlBeam*>(&Item)) {
      const bool bothMembers = BeamKindOf(steel->OwnerId) == whStlTimBeam;
      window.ShowItemPage(
          Item, steel->ViewerLines(), steel->ViewerHint(), bothMembers ? vcStlABeam : vcStlBeam, 22,
          BringToFront, "&Loads/Steel",
          [bothMembers](TViewer& v) { AddSteelBeamCommands(v, bothMembers); },
          ItemId(steel->OwnerId));
    } else if (auto* timber = dynamic_cast<TFlitchBeam*>(&Item)) {
      const bool bothMembers = BeamKindOf(timber->Id()) == whStlTimBeam;
      const bool details = timber->Data->ShowDetails;
      window.ShowItemPage(
          Item, timber->ViewerLines(), timber->ViewerHint(), bothMembers ? vcTimABeam : vcTimBeam,
          24, BringToFront, "Loads/Timber",
          [bothMembers, details](TViewer& v) { AddTimberBeamCommands(v, bothMembers, details); },
          ItemId(timber->Id()));
    } else if (auto* post = dynamic_cast<TKVTimberPost*>(&Item)) {
      ShowPostWindow(window, *post, BringToFront);
    } else if (showItem) {
      showItem(Item, BringToFront);
    }
  };
  // The diagram windows of beams, and the diagrams printed with a beam's calculation.
  BeamWindowHooks.ShowLoadDiagram = [&window](int Id, int WinNo) {
    ShowLoadDiagram(window, Id, WinNo);
  };
  BeamWindowHooks.ShowBMSFDiagram = [&window](int Id, int WinNo) {
    ShowBMSFDiagram(window, Id, WinNo);
  };
  BeamWindowHooks.NoteLoadsChanged = [&window](int WinNo) {
    NoteDiagramLoadsChanged(window, WinNo);
  };
  BeamWindowHooks.RetagDiagram = [&window](int OldWinNo, int NewWinNo, int Id) {
    RetagDiagramWindow(window, OldWinNo, NewWinNo, Id);
  };
  MainServices.ChartOptions = [&window] {
    const bool confirmed = ShowChartOptions() == mrOk;
    if (confirmed)
      RefreshDiagramWindows(window);
    return confirmed;
  };
  // Columns and posts print their section drawing after the calculation.
  InstallSectionPictures();
  ItemDiagramPicture = [](TBaseItem& Item, bool Pdf) {
    auto* beam = dynamic_cast<TCustomBeam*>(&Item);
    if (!beam)
      return PrintedSectionPicture(Item);
    return PrintedDiagrams(beam->Id(), beam->GetPrintLoadDiagram(), beam->GetPrintBMSFDiagram(),
                           Pdf ? ChartPDF : ChartPrinter);
  };
  // Help pages open in the browser, at the topic of the context number.
  SetHelpContextHandler([](int HelpCtx) { OpenHelpContext(HelpCtx); });
  // Stl Check: the select-section dialog over the loaded steel section list.
  FindCheckSection = [](const std::string& Name, TCheckSection& Found) {
    const TBaseStlSection* s = FindSteelSection(Name);
    if (s)
      Found = {s->SecCode(), s->LongName()};
    return s != nullptr;
  };
  MainServices.SelectSteelSection = [](std::string& Name, int& Count) {
    return SelectSteelSection(Name, Count) == mrOk;
  };
  // A beam's Edit (the Edit command, Alt+E, a double click, Add Beam) opens the beam editor.
  BeamWindowHooks.EditBeamItem = [&window](int Id, int Page) { EditBeamItem(Id, Page, &window); };
  // A column's Edit opens the column editor; its B/F button lists the reactions as a beam's does.
  InstallStanchionEditor(&window);
  ColumnBroughtForwardDialog = [&window](int Id, int& Source, int& React, std::string& Desc,
                                         std::string& Pos) {
    // A column or post takes a reaction as one of its loads, not at a point along it: the
    // dialog asks for no position.
    Pos = "N/A";
    SelectBroughtForwardLoad(Id, Source, React, Desc, Pos, &window);
  };
}

TProgram::~TProgram() {
  PostStdDimsDialog = nullptr;
  SetSteelReaderProgress({});
  CloseSteelReader();
  ColumnBroughtForwardDialog = nullptr;
  UninstallStanchionEditor();
  BeamWindowHooks.EditBeamItem = nullptr;
  SetHelpContextHandler(nullptr);
  ItemDiagramPicture = nullptr;
  UninstallSectionPictures();
  MainServices.ChartOptions = nullptr;
  BeamWindowHooks.ShowLoadDiagram = nullptr;
  BeamWindowHooks.ShowBMSFDiagram = nullptr;
  BeamWindowHooks.NoteLoadsChanged = nullptr;
  MainServices.SelectSteelSection = nullptr;
  FindCheckSection = nullptr;
  UserSetupHooks.SectionLetters = nullptr;
  UserSetupHooks.SectionBoxes = nullptr;
  UserSetupHooks.ZapSectionNames = nullptr;
  UserSetupHooks.SaveTimberGrades = nullptr;
  ItemWindowHooks.Show = fPreviousShow;
  PostWindowHooks.EditPostItem = nullptr;
  SetViewerHost(nullptr);
  fViewerHost.reset();
  fDialogs.reset();
  fWindow.reset();
}

void TProgram::Start(const std::string& CommandLine, const std::vector<std::string>& Args) {
  ShowHeldWarnings();
  fWindow->ChooseStartupFile(CommandLine, Args);
  fWindow->show();
}
