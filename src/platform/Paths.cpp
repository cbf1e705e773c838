// The path layer: Windows and Linux file-name texts, and the user's XDG folders.
#include "platform/Paths.h"

#include "platform/RegularFile.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string AbsoluteEnvOr(const char* name, const std::string& fallback) {
  // The XDG base directory rules ignore a relative value.
  const std::string value = Env(name);
  // The test for empty comes first because front() must not be called on an empty string.
  return !value.empty() && value.front() == '/' ? value : fallback;
}

std::string Slashed(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\\') {
      c = '/';
    }
  }
  return out;
}

} // namespace

bool IsPathDelimiter(char c) {
  return c == '\\' || c == '/';
}

std::size_t LastDelimiterPos(std::string_view path) {
  return path.find_last_of("\\/");
}

bool HasDriveLetter(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') {
    return false;
  }
  const char c = path[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNetworkPath(std::string_view path) {
  // Both delimiters must be the same one, so "\/server" is not a network path.
  return path.size() >= 2 && IsPathDelimiter(path[0]) && path[1] == path[0];
}

char PathDelimiterFor(std::string_view path) {
  // The drive letter counts even without a "\" in the text: "C:" and "C:/Data" both give "\".
  return path.find('\\') != std::string_view::npos || HasDriveLetter(path) ? '\\' : '/';
}

fs::path ToFsPath(std::string_view text) {
  std::string out = Slashed(text);
  if (HasDriveLetter(out)) {
    out.erase(0, 2);
    // What follows the drive is always taken from the root: "C:Data" becomes "/Data" and "C:"
    // alone becomes "/".
    if (out.empty() || out.front() != '/') {
      out.insert(out.begin(), '/');
    }
  }
  return fs::path(out);
}

std::string FromFsPath(const fs::path& path) {
  return path.generic_string();
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) {
    return std::string(name);
  }
  std::string out(folder);
  if (!IsPathDelimiter(out.back())) {
    out += PathDelimiterFor(folder);
  }
  out += name;
  return out;
}

std::string ExpandFileName(std::string_view text) {
  // An empty text stays empty and does not become the current folder; PathOnRemovableMedia relies
  // on this to answer false.
  if (text.empty()) {
    return std::string();
  }
  std::error_code ignored;
  // With an error code the call does not throw; a failure gives an empty path and so an empty
  // text.
  fs::path full = fs::absolute(ToFsPath(text), ignored);
  // "." and ".." are resolved by text alone, without following symbolic links: "/a/../b" is "/b"
  // even when "/a" is a link.
  return FromFsPath(full.lexically_normal());
}

bool SameFileName(std::string_view a, std::string_view b) {
  // Nothing is resolved here, so "a/./b" and "a/b" count as different names.
  return Slashed(a) == Slashed(b);
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (home.empty()) {
    // The entry belongs to the C library and later calls may overwrite it, so the folder is copied
    // at once. Without an entry the result stays empty.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
      home = entry->pw_dir;
    }
  }
  return home;
}

std::string XdgConfigHome() {
  return AbsoluteEnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config");
}

std::string XdgDataHome() {
  return AbsoluteEnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share");
}

std::string XdgUserDir(std::string_view name, std::string_view fallback) {
  const std::string home = HomeFolder();
  const std::string key = "XDG_" + std::string(name) + "_DIR=";
  // A file of a few lines; whatever else its name leads to is not read and counts as absent.
  std::string text;
  std::string why;
  // The answer can be ignored: on failure the text is empty, the loop finds no line and the
  // fallback is returned.
  ReadRegularFileBytes(fs::path(XdgConfigHome()) / "user-dirs.dirs", 1u << 20, text, why);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t");
    // The key includes the "=", so only the exact name matches; comment lines fail the same test.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) {
      continue;
    }
    std::string value = line.substr(start + key.size());
    // Trailing blanks and a carriage return go first, so that the closing quote is the last
    // character when the quotes are looked for.
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) {
      value.pop_back();
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    // The file holds "$HOME/..." or an absolute path; anything else is not a folder we can use.
    if (value.rfind("$HOME", 0) == 0) {
      // Only the five characters of "$HOME" are replaced: with the home "/home/u", "$HOME/Docs"
      // becomes "/home/u/Docs".
      value = home + value.substr(5);
    }
    if (!value.empty() && value.front() == '/') {
      // The size test keeps a lone "/" whole. A value that is not absolute is passed over, and a
      // later line may still name the folder.
      while (value.size() > 1 && value.back() == '/') {
        value.pop_back();
      }
      return value;
    }
  }
  return home + "/" + std::string(fallback);
}

std::string XdgDocumentsFolder() {
  return XdgUserDir("DOCUMENTS", "Documents");
}

std::string XdgDesktopFolder() {
  return XdgUserDir("DESKTOP", "Desktop");
}

namespace {

// The mount table escapes blanks and other characters in paths as three octal digits.
std::string UnescapeMountField(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // The first digit goes up to 3 because three octal digits must fit one byte, 377 being 255.
    // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3') {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool ReadsOne(const fs::path& file) {
  std::ifstream in(file);
  std::string value;
  // A file that is missing or empty counts as not "1".
  return std::getline(in, value) && value == "1";
}

} // namespace

bool PathOnRemovableMedia(std::string_view path, const std::string& Mounts,
                          const std::string& SysBlock) {
  const std::string full = ExpandFileName(path);
  if (full.empty()) {
    return false;
  }
  std::ifstream in(Mounts);
  std::string device, mountPoint;
  std::size_t bestLength = 0;
  for (std::string entry; std::getline(in, entry);) {
    std::istringstream fields(entry);
    std::string dev, point;
    if (!(fields >> dev >> point)) {
      continue;
    }
    point = UnescapeMountField(point);
    // The added "/" keeps "/media/usb2/x" from matching the mount "/media/usb". The root is tested
    // by itself, since "//" would match nothing.
    const bool holds = point == "/" || full == point || full.starts_with(point + "/");
    // The longest mount point that holds the path wins. Of two equal ones the later line wins,
    // since a later mount on the same folder hides the earlier.
    if (holds && point.size() >= bestLength) {
      bestLength = point.size();
      device = dev;
      mountPoint = point;
    }
  }
  if (mountPoint.empty()) {
    return false;
  }
  // Tested before the device, so that a mount there counts even when its device is not under /dev.
  if (mountPoint.starts_with("/media/") || mountPoint.starts_with("/run/media/")) {
    return true;
  }
  if (!device.starts_with("/dev/")) {
    return false;
  }
  // A partition has no "removable" of its own: its disk is the folder above it.
  std::error_code error;
  // "/dev/sdb1" is looked up as "sdb1" under SysBlock. The entry is a link, and only its resolved
  // place has the disk's folder as its parent.
  const fs::path block = fs::path(SysBlock) / fs::path(device).filename();
  const fs::path real = fs::canonical(block, error);
  if (error) {
    return false;
  }
  return ReadsOne(real / "removable") || ReadsOne(real.parent_path() / "removable");
}

std::string ProgramFilePath() {
  std::error_code error;
  // The link is read and not followed further; when it cannot be read the result is empty.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : FromFsPath(self);
}
