// File-name texts, the program's folders, safe overwriting and plain file operations. Folder
// texts are computed on first use and kept for the run (an empty one is tried again next time).
// Failures are reported through the dialog service and answered as false or an empty value.
#pragma once

#include "foundation/DateFunc.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The folder of the program file, without a trailing delimiter.
const std::string& ProgramFolder();
// The shared application data folder ($XDG_DATA_HOME), created when missing; ProgramFolder when
// there is none or it cannot be created.
std::string CommonAppDataFolder();
// CommonAppDataFolder + "QRA" when that exists, else + "Tessaline" (created); ProgramFolder when
// that fails.
std::string FamilyDataFolder();
// The per-user application data folder ($XDG_CONFIG_HOME) + "QRA" when that exists, else
// + "Tessaline" (created); empty when that cannot be created.
std::string UserDataFolder();
// The documents folder + "QRA/Korvantis 4", "QRA/Korvantis", "Tessaline/Korvantis 4" or
// "Tessaline/Korvantis" (the first family folder that exists picks the branch), created;
// ProgramFolder when that fails.
std::string DocumentsFolder();
// FamilyDataFolder + "Headings", created; empty when that fails.
std::string HeadingsFolder();
// The letters of the fixed drives followed by "\": only the "\" here, as Linux has no drives.
std::string FixedDriveLetters();
// Forgets every cached folder (the end of the run; tests that change the environment).
void ClearFolderCache();

// S followed by the delimiter it uses ("\" or "/") unless empty or already ending in one.
std::string AddTrailingBackslash(std::string_view S);
// Name + "." + Ext when Name is not empty and has no "." after its last delimiter.
std::string AddMissingExt(std::string_view Name, std::string_view Ext);
// The name without folder and last extension; a name whose only "." is its first character
// keeps it.
std::string BareFileName(std::string_view Name);
// The file's last-modified local date-time, 0 when it does not exist.
TDateTime FileDateTime(std::string_view Name);
// Up to N first bytes of the file, unconverted (one char per byte). A file that cannot be read,
// or is not a regular file, is reported, and nothing is answered.
std::string ReadFileHead(std::string_view Name, std::size_t N);
// The bytes of a regular file (symbolic links followed) of at most MaxBytes, read as
// ReadRegularFileBytes reads them: a device, a pipe or a folder is refused without being opened,
// so that nothing can block or fill the memory; false with a reason a user can read, and Bytes
// empty, otherwise.
bool ReadRegularFile(std::string_view Name, std::uintmax_t MaxBytes, std::string& Bytes,
                     std::string& Why);
// Whether a file name matches a Windows file mask: "*" any run, "?" one character, letter case
// ignored; "*.*" matches every name.
bool MatchesFileMask(std::string_view Name, std::string_view Mask);
// Clears List and adds the names, files and folders alike, in Folder that match Mask, in name
// order, with the folder in front when WithFolder.
void ListFiles(std::string_view Folder, std::string_view Mask, std::vector<std::string>& List,
               bool WithFolder);

// False for an empty path and for a drive-letter path (no drives here); true for a network path;
// a Linux path is available unless it lies on removable media.
bool DriveAvailable(std::string_view Path);
bool IsRemovableDrive(std::string_view Path);
// Root, or a member of the sudo, wheel or admin group.
bool IsUserAdmin();
// Always true: this platform takes the NT family's branches (local application data).
bool IsWinNT();

// The backup name of a full path: "~" in place of the first character of the extension
// (report.txt gives report.~xt), "~" after a final ".", ".~" without an extension, and one more
// "~" when the extension already began with "~".
std::string BackupFileName(std::string_view Path);
// True when Name may be overwritten: it is absent or writable, or it is read-only and the user
// agreed to overwrite it (it is then made writable).
bool ConfirmOverwriteReadOnly(std::string_view Name);
// Before writing Name: when it exists, keeps it under its backup name (asking first about a
// read-only file). True when Name may be written.
bool BackupBeforeOverwrite(std::string_view Name);
// Before overwriting Name: true when absent; otherwise false, telling what it is, when it is no
// regular file (a pipe, a socket, a device, a folder; nothing opens it), false when it is in use,
// asks about a read-only file, or else asks "Replace existing file?" (unless AskReplace is false: a
// file the user is editing in place needs no such question).
bool CheckFileNotInUse(std::string_view Name, bool AskReplace = true);
// Deletes a file; true when it does not exist. Goes through the installed handler (the ui moves
// the file to the desktop's trash) or else deletes it.
bool DeleteToRecycleBin(std::string_view Name);
void SetRecycleBinHandler(std::function<bool(const std::string& FullName)> Handler);
// Copies Source to Target (folders created, an existing Target only after the replace question);
// false when a name is empty or Source is missing, true without copying when both name the same
// file. A failure is reported as "ShellFileCopy error". ProgressTitle is for a progress display,
// which core copies do not show.
bool ShellFileCopy(std::string_view Source, std::string_view Target,
                   std::string_view ProgressTitle);
// Moves or renames Source to Target, creating folders; on a name collision the moved file takes
// a free name "name (2).ext", "name (3).ext", ... Nothing when both name the same file. A failure
// is reported as "ShellFileMove error" and answered false.
bool ShellFileMove(std::string_view Source, std::string_view Target);
// ShellFileCopy titled "Copying " + Caption when the names differ, Source exists and Target does
// not; otherwise false.
bool CopyFileIfMissing(std::string_view Caption, std::string_view Source, std::string_view Target);
