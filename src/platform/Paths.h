// The small path layer between file-name texts and the file system. Texts may be written the
// Windows way ("\" delimiters, drive letters, as stored in old data) or the Linux way; both are
// accepted. File names compare case-sensitively, as the file system does (file masks, which match
// case-insensitively, are in foundation/FileFunc). Also the XDG folders of the user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// "\" or "/".
bool IsPathDelimiter(char c);
// Position of the last "\" or "/", std::string_view::npos when there is none.
std::size_t LastDelimiterPos(std::string_view path);
// The delimiter a path text already uses: "\" for a Windows-style text (one holding "\" or
// beginning with a drive letter), else "/".
char PathDelimiterFor(std::string_view path);
// "C:..." with any letter.
bool HasDriveLetter(std::string_view path);
// "\\server\share" or "//server/share".
bool IsNetworkPath(std::string_view path);

// A file-name text as a file-system path: "\" becomes "/"; a drive letter is dropped, so that
// "C:\Data" names "/Data" (Linux has no drives; such a path is only ever found, never made up).
std::filesystem::path ToFsPath(std::string_view text);
// A file-system path as a text with "/" delimiters.
std::string FromFsPath(const std::filesystem::path& path);
// Folder + delimiter + name, using the folder's own delimiter and adding none when it ends in one.
std::string JoinPath(std::string_view folder, std::string_view name);
// The full form of a path text (made absolute against the current folder, "." and ".."
// resolved), with "/" delimiters.
std::string ExpandFileName(std::string_view text);

// Whether two file-name texts name the same file by their text: delimiters compared alike, letter
// case significant.
bool SameFileName(std::string_view a, std::string_view b);

// The user's folders. Each reads the environment at every call.
std::string HomeFolder();    // $HOME, else the password database's home
std::string XdgConfigHome(); // $XDG_CONFIG_HOME when absolute, else $HOME/.config
std::string XdgDataHome();   // $XDG_DATA_HOME when absolute, else $HOME/.local/share
// A folder named in $XDG_CONFIG_HOME/user-dirs.dirs (the file xdg-user-dir reads), such as
// "DOCUMENTS" or "DESKTOP"; Fallback under $HOME when the file does not name it.
std::string XdgUserDir(std::string_view name, std::string_view fallback);
std::string XdgDocumentsFolder(); // XdgUserDir("DOCUMENTS", "Documents")
std::string XdgDesktopFolder();   // XdgUserDir("DESKTOP", "Desktop")

// Whether a Linux path lies on removable media: the mount that holds it is a removable disk (its
// block device says so under SysBlock) or was mounted under /media or /run/media. Mounts is the
// mount table to read; both have test doubles.
bool PathOnRemovableMedia(std::string_view path, const std::string& Mounts = "/proc/self/mounts",
                          const std::string& SysBlock = "/sys/class/block");

// The running program file's full path.
std::string ProgramFilePath();
