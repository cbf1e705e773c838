// Program-wide names: the help file and the program's section of the INI files. The caption of
// task dialogs (TaskCaption) is declared with the dialogs.
#pragma once

inline constexpr const char* AppHelpFileName = "help/index.html"; // the contents page
inline constexpr const char* AppIniSection = "Korvantis 7";
