// The small settings about the user: the initials, the user documents, the copy allocations, the
// two start-here prompts and the project-extension texts of the user setup. The rules live here;
// the dialogs are the dialog service's (foundation/ui/SmallDialogs.h).
#pragma once

#include "foundation/Config.h"

#include <array>
#include <string>
#include <vector>

// Results of the start-here prompt's buttons.
enum : int {
  StartHereOpen = 100,
  StartHereNew = 101,
  StartHereReload = 102,
  StartHereClose = 103,
};

// The longest user initials.
inline constexpr std::size_t MaxInitialsLength = 4;
// The longest copy allocation text.
inline constexpr int MaxCopyAllocLength = 20;

// The user initials dialog's typing rule: small letters become capitals, except a "c" right after
// an "M" ("McD"); every character other than "A"-"Z", that "c", "-" and "+" is dropped.
std::string FilterInitialsTyping(const std::string& Text);
// What the dialog starts with: the initials without any "?", cut to four characters, and the
// status reduced modulo 3 to 0-2.
std::string InitialsForDialog(const std::string& Initials);
int StatusForDialog(int Status);

// Runs the user initials dialog. The initials and status change only when the dialog was
// confirmed. The reserved initials "ZZZ" are refused with the warning InvalidInitialsText and
// asked for again; they are never taken.
inline constexpr const char* InvalidInitialsText =
    "Invalid initials: ZZZ cannot be used.\r\nEnter your own initials: up to four capital "
    "letters A to Z (Mc, - and + are allowed too)";
void EditUserInitials(std::string& Initials, int& Status);

// The start-up prompt: Open, New and Reload post their main-window requests; cvShowStartupDlg
// follows the "Don't show this again" box. LastProject (may be empty) offers the Reload button.
// False when the dialog service does not offer the prompt (the start-up then goes on without it).
bool ShowStartHereDialog(const std::string& LastProject);
// The hint after a new project; cvShowNewPrjDlg follows its "Don't show this again" box.
void ShowAddItemsHint();

// The user documents from the rows of the documents grid: titled rows, in order, become the
// first documents; rows without a title are dropped (also when they name a file); the rest are
// emptied.
void StoreUserDocuments(const std::vector<TUserDocument>& Rows);

// The copy allocations cvCopyAlloc1 to cvCopyAlloc8.
std::array<std::string, 8> CopyAllocations();
void StoreCopyAllocations(const std::array<std::string, 8>& Texts);

// The hint and question of the register button: "Associate kvw extension with Korvantis 7", or
// for several "Associate kvw, kv7 and prj extensions with Korvantis 7".
std::string RegisterExtensionsHint(const std::string& Exts);
// The backup extensions of a project-extension text: its first character and each character after
// a ";" become "~" ("kvw;kv7" gives "~vw;~v7").
std::string BackupExtensions(const std::string& Exts);

// How a user document is opened: a web address (http or https) in the browser, an existing local
// file with its application. A missing file, a local program or launcher (an executable file, a
// .desktop file) and any other address scheme are not opened.
enum class TDocumentOpen { Web, Local, Missing, Program, Refused };
TDocumentOpen ClassifyUserDocument(const std::string& File);

// The report of the user setup's "View" on an INI file: the release line, the extract line with
// Stamp (date and time), then the sorted key=value lines of the sections "QRA" and "Korvantis 7".
std::vector<std::string> IniFileReportLines(const std::string& File, const std::string& Version,
                                            const std::string& Stamp);
// The report of "View" on another file: the release line with the build date, the caption, then
// the file's lines. EFileError-like std::runtime_error when the file cannot be read.
std::vector<std::string> DataFileReportLines(const std::string& File, const std::string& Caption,
                                             const std::string& Version,
                                             const std::string& BuildDate);
