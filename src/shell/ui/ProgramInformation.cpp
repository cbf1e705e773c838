// The program information window.
#include "shell/ui/ProgramInformation.h"

#include "foundation/DateFunc.h"
#include "foundation/GenMsg.h"
#include "foundation/ui/DialogFonts.h"
#include "foundation/ui/FormFuncs.h"
#include "platform/Paths.h"
#include "shell/KVMessages.h"
#include "shell/ShellItems.h"
#include "shell/ViewerLayout.h"
#include "shell/ui/Main.h"
#include "shell/ui/Viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSysInfo>

namespace {

// Builds the program information report and shows it in an MDI window. The small helpers count the
// loaded data and describe fonts, and GatherProgramInfoFacts puts their results with screen,
// window, file and printer details into one plain record. ShowProgramInformation first gets rid of
// an earlier report window, then turns a fresh record into text lines and fills a new viewer with
// them.
constexpr int ProgramInfoHelp = 100052;

// Finds the count by asking for sections 0, 1, 2 and so on until one comes back empty, so a gap in
// the numbering would end the count early. With no lookup installed the answer is 0.
int LoadedSteelSections() {
  const auto& sectionAt = SteelSectionServices().SectionAt;
  int n = 0;
  if (sectionAt)
    while (sectionAt(n))
      ++n;
  return n;
}

// Counts the names the service lists; without a lister the list stays empty and the answer is 0.
int LoadedTimberSpecies() {
  TStrings names;
  if (TimberGradeServices().ListTo)
    TimberGradeServices().ListTo(names);
  return static_cast<int>(names.size());
}

std::string SystemFontDescription(const QFont& Font) {
  return FontDescription(FromQFont(Font, Qt::black));
}

} // namespace

TProgramInfoFacts GatherProgramInfoFacts(const TMainWin& Main) {
  TProgramInfoFacts f;
  f.Today = TodayText();
  f.TimeOfDay = TimeOfDayText();
  const QString os = QSysInfo::prettyProductName();
  f.OSName = os.isEmpty() ? std::string("Unknown") : os.toStdString();
  f.ComputerName = QSysInfo::machineHostName().toStdString();
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* current = Main.screen();
  for (int i = 0; i < screens.size(); ++i) {
    const QRect g = screens[i]->geometry();
    // Adding 0.5 before the cast rounds the resolution to the nearest whole number: 95.6 becomes
    // 96, where the cast alone would give 95.
    f.Monitors.push_back({g.left(), g.top(), g.width(), g.height(),
                          static_cast<int>(screens[i]->logicalDotsPerInch() + 0.5)});
    // Screens are matched by pointer, so the index agrees with the entry just added to Monitors.
    // If none matches, CurrentMonitor keeps its initial value.
    if (screens[i] == current)
      f.CurrentMonitor = i;
  }
  f.MainMaximized = Main.isMaximized();
  f.MainWidth = Main.width();
  f.MainHeight = Main.height();
  f.ProgramFile = ProgramFilePath();
  const QFileInfo program(QString::fromStdString(f.ProgramFile));
  // Without a file or a valid time stamp, the date field is left as the record started it.
  if (program.exists() && program.lastModified().isValid())
    f.ProgramFileDate =
        QLocale().toString(program.lastModified().date(), QLocale::ShortFormat).toStdString();
  f.SteelSections = LoadedSteelSections();
  f.TimberSpecies = LoadedTimberSpecies();
  f.CaptionFont = SystemFontDescription(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  f.MenuFont = SystemFontDescription(QApplication::font("QMenu"));
  f.PrinterName = DefaultPrinterName();
  return f;
}

TViewer* ShowProgramInformation(TMainWin& Main) {
  SendToMainWindow(WM_CLOSEITEMWINDOW, 0, ProgramInfoWinNo);
  if (QMdiSubWindow* old = Main.SubWindowWithTag(ProgramInfoWinNo))
    delete old; // without the dispatcher (tests), the window still gives way
  const QSize client = Main.MdiArea()->size();
  // The window takes three quarters of the width and five sixths of the height: a client area of
  // 1200 by 900 gives 900 by 750 at offset 20, 20.
  NextViewerRect = {20, 20, client.width() * 3 / 4, client.height() * 5 / 6};
  const TStrings lines = ProgramInformationLines(GatherProgramInfoFacts(Main));

  auto* viewer = new TViewer;
  viewer->setObjectName("ProgramInformation");
  viewer->SetTag(ProgramInfoWinNo);
  viewer->SetMenuName("Info");
  viewer->RebuildMenu();
  viewer->AddMenuLine("-", "", -1, 0, 0, "");
  viewer->AddMenuLine("Copy to Clipboard", "", -1, WM_COPYVIEWERTEXT, 0, "");
  viewer->AddMenuLine("&Print ...", "Alt+P", 17, WM_PRINTACTIVE, 0, "");
  viewer->AddPopupLine("Copy to Clipboard", WM_COPYVIEWERTEXT, -1);
  viewer->SetColorNo(32);
  viewer->Content = vcReport;
  viewer->SetHelpContext(ProgramInfoHelp);
  viewer->setWindowTitle("Program information");
  const TViewerRect r = NextViewerRect;
  // AddItemWindow is given edges, not sizes, so a left of 20 and a width of 900 become a right
  // edge of 920.
  QMdiSubWindow* sub =
      Main.AddItemWindow(viewer, TRect{r.Left, r.Top, r.Left + r.Width, r.Top + r.Height});
  sub->setWindowTitle(viewer->windowTitle());
  viewer->AddLines(&lines, true, true);
  sub->showNormal();
  viewer->Shrink();
  Main.MdiArea()->setActiveSubWindow(sub);
  return viewer;
}
