// The program: a small main over the libraries that the tests link too.
#include "beam/ui/QtViewerHost.h"
#include "columns/CoreServices.h"
#include "design/BeamDesignMembers.h"
#include "design/KVTimberGradeData.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "design/TimberBeamDesign.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
#include "foundation/IniFiles.h"
#include "foundation/ui/QtDialogs.h"
#include "foundation/ui/QtPlatformHooks.h"
#include "shell/ui/Main.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  InstallQtPlatformHooks();
  QApplication::setApplicationName("Korvantis");
  // Where the program and user INI files live (the registry locates them; first run: the
  // defaults), before the main window reads them.
  InitIniLocations();

  // The reference data of the design units, reached by the main window through its services.
  // The beam kinds with their steel and timber members, the members' bearings, and the section
  // and grade lists the request handlers answer from.
  RegisterBeamDesignMembers();
  InstallCoreServices();

  MainServices.SteelDataLoaded = [] { return SteelSectionCount() > 0; };
  MainServices.LoadSteelData = [](std::string& FileName) {
    const std::string before = FileName;
    LoadSteelDataFile(FileName);
    if (SteelSectionCount() == 0 && FileName != before)
      LoadSteelDataFile(FileName);
  };
  MainServices.ReadTimberGrades = [](std::string& FileName) { ReadTimberGrades(FileName); };
  MainServices.FreeSharedData = [] {
    FreeSteelSections();
    FreeTimberGrades();
  };

  TMainWin window;
  TQtDialogService dialogs(&window);

  // Output windows: a beam's loads page through the viewer host; a design member's page is its
  // viewer lines (the summary or the details, with the flag line) under the heading.
  TQtViewerHost viewerHost(window);
  SetViewerHost(&viewerHost);
  const auto showItem = ItemWindowHooks.Show;
  ItemWindowHooks.Show = [&window, showItem](TBaseItem& Item, bool BringToFront) {
    if (auto* steel = dynamic_cast<TBaseStlBeam*>(&Item))
      window.ShowItemPage(Item, steel->ViewerLines(), steel->ViewerHint(), vcStlBeam, 22,
                          BringToFront);
    else if (auto* timber = dynamic_cast<TFlitchBeam*>(&Item))
      window.ShowItemPage(Item, timber->ViewerLines(), timber->ViewerHint(), vcTimBeam, 24,
                          BringToFront);
    else if (showItem)
      showItem(Item, BringToFront);
  };
  // Help pages open in the browser, at the topic of the context number.
  SetHelpContextHandler([](int HelpCtx) {
    const std::string file = ConfigShared.HelpFile;
    if (file.empty() || !QFileInfo::exists(QString::fromStdString(file))) {
      ShowTaskWarning("Error", "Help file not found", "File: " + file);
      return;
    }
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(file));
    url.setFragment(QString::number(HelpCtx));
    QDesktopServices::openUrl(url);
  });

  std::string commandLine;
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    commandLine += (i ? " " : "") + std::string(argv[i]);
    if (i > 0)
      args.emplace_back(argv[i]);
  }
  window.ChooseStartupFile(commandLine, args);
  window.show();
  const int result = QApplication::exec();
  SetViewerHost(nullptr);
  return result;
}
