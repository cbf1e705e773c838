// The program: a small main over the libraries that the tests link too.
#include "design/KVTimberGradeData.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/Dialogs.h"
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

  // The reference data of the design units, reached by the main window through its services.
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
  return QApplication::exec();
}
