// The "Information" command: the program information report in an output window (window 22).
#pragma once

#include "shell/ProgInfo.h"

class TMainWin;
class TViewer;

// What only the window system knows, for the report: screens, the main window, system fonts,
// the program file and its date, the printer, the loaded data counts.
TProgramInfoFacts GatherProgramInfoFacts(const TMainWin& Main);

// Closes an open program information window and shows a new report; answers its window.
TViewer* ShowProgramInformation(TMainWin& Main);
