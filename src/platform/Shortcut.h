// The desktop's special folders, desktop shortcuts and the file-type association of project
// files. On this platform a shortcut is a .desktop file, and an association is a shared-mime-info
// package (the extension's glob), a .desktop file that opens such files with the program, and the
// user's default-application entry for the type.
#pragma once

#include <string>
#include <string_view>

// The special folders the program asks for. Machine-wide data has no writable home on a desktop
// Linux, so the shared application data lives in $XDG_DATA_HOME and the per-user application data
// (local and roaming) in $XDG_CONFIG_HOME.
enum TSpecialFolder {
  sfDesktop,       // xdg-user-dir DESKTOP, else $HOME/Desktop
  sfPersonal,      // the documents folder: xdg-user-dir DOCUMENTS, else $HOME/Documents
  sfAppData,       // $XDG_CONFIG_HOME
  sfLocalAppData,  // $XDG_CONFIG_HOME
  sfCommonAppData, // $XDG_DATA_HOME
};

// The folder's path, empty when it cannot be known (no home folder).
std::string SpecialFolderPath(TSpecialFolder Id);

// A program path as the Exec key of a .desktop file holds it: always quoted, so that blanks and
// reserved characters in the path cannot split or change the command.
std::string DesktopExecQuote(std::string_view Program);

// Writes Name + ".desktop" into the desktop folder, starting Target (the program itself when
// empty) with no arguments in Target's folder. LinkFile receives the file's path. False when the
// file cannot be written.
bool CreateDesktopShortcut(const std::string& Name, const std::string& Target,
                           std::string& LinkFile);

// The type name, mime package and .desktop file of an extension.
std::string ProjectMimeType(std::string_view Ext);
std::string MimePackageFile(std::string_view Ext);
std::string AssociationDesktopFile(std::string_view Ext);

// Whether the extension's mime package exists.
bool ExtensionRegistered(std::string_view Ext);
// Writes the mime package, then the .desktop file that opens the type with this program, then the
// default-application entry; each only when the one before it could be written. Then the desktop's
// mime and application caches are refreshed where the tools for that are installed.
void RegisterFileAssociation(std::string_view Ext, std::string_view Description);
// Removes the three again and refreshes the caches.
void UnregisterFileAssociation(std::string_view Ext);
// Exts: extensions separated by "," or ";", read up to the end or the first empty item, each taken
// as it stands. Each one is (re)registered when Force is set or it is not registered yet.
void RegisterFileTypes(std::string_view Exts, std::string_view Description, bool Force);
