// What the script editor shows about the note-script language: the standard variable types, the
// library routines, and the useful functions a user may copy into a script.
#pragma once

#include <string>
#include <vector>

// The 16 standard variable types, in the order they are listed.
const std::vector<std::string>& ScriptStandardTypeNames();
// The 61 library routines, in the order they are listed.
const std::vector<std::string>& ScriptLibraryRoutineNames();
// The source of the useful functions (Str0DP ... Str3DP, OKif, Power), ready to paste.
const std::vector<std::string>& UsefulFunctionsSource();
// The "Useful functions" page: its first line, then the source.
std::vector<std::string> UsefulFunctionsPage();
// The "Library functions" page for a window of the given client width: one column per 150 pixels
// (at least one, at most seven), entries running down the columns.
std::vector<std::string> LibraryFunctionsPage(int ClientWidth);
// The "Script variables" page for an item of the given kind (a beam kind lists the beam values).
std::vector<std::string> ScriptVariablesPage(int ItemKind);
