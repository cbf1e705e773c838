// Special folders, desktop shortcuts and the file-type association, as freedesktop files.
#include "platform/Shortcut.h"

#include "platform/AsciiCase.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Writes a small text file through a temporary file beside it, so that a failure never leaves a
// half-written file in place.
bool WriteFileAtomic(const fs::path& file, const std::string& text) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  return !error && ReplaceFileBytes(file, text) == 0;
}

// The text of a small settings file of the desktop: empty when it does not exist; false when it
// exists but is not a regular file of such a file's size, which is then never written over.
bool ReadSettingsFile(const fs::path& file, std::string& text) {
  std::string why;
  std::error_code ec;
  return ReadRegularFileBytes(file, 16u << 20, text, why) || !fs::exists(file, ec);
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// A string value of a .desktop file: one line, backslashes escaped.
std::string DesktopString(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// The extension as it may stand in a type name and a file name: lower case, letters, digits and
// "+", "-" and "." only.
std::string TypeToken(std::string_view ext) {
  std::string out;
  for (char c : ext) {
    const char lower = LowerAscii(c);
    if ((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
        c == '.') {
      out += lower;
    } else {
      out += '_';
    }
  }
  return out;
}

std::string DesktopFileId(std::string_view ext) {
  return "korvantis-" + TypeToken(ext) + ".desktop";
}

fs::path MimeAppsList() {
  return fs::path(XdgConfigHome()) / "mimeapps.list";
}

// Sets (or with an empty value removes) Key in the [Default Applications] group of mimeapps.list,
// keeping every other line as it was.
bool SetDefaultApplication(const std::string& key, const std::string& value) {
  const fs::path file = MimeAppsList();
  std::vector<std::string> lines;
  {
    std::string text;
    if (!ReadSettingsFile(file, text)) {
      return false;
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
  }
  const std::string header = "[Default Applications]";
  std::size_t group = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == header) {
      group = i;
      break;
    }
  }
  bool done = false;
  if (group < lines.size()) {
    for (std::size_t i = group + 1; i < lines.size() && !lines[i].starts_with("["); ++i) {
      if (lines[i].starts_with(key + "=")) {
        if (value.empty()) {
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          lines[i] = key + "=" + value;
        }
        done = true;
        break;
      }
    }
    if (!done && !value.empty()) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(group) + 1, key + "=" + value);
    }
  } else if (!value.empty()) {
    lines.push_back(header);
    lines.push_back(key + "=" + value);
  } else {
    return true;
  }
  std::string text;
  for (const auto& line : lines) {
    text += line + "\n";
  }
  return WriteFileAtomic(file, text);
}

// Runs a cache tool when it is installed; its absence or failure changes nothing that matters.
void RunQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
}

void RefreshDesktopCaches() {
  RunQuietly({"update-mime-database", XdgDataHome() + "/mime"});
  RunQuietly({"update-desktop-database", XdgDataHome() + "/applications"});
}

} // namespace

std::string SpecialFolderPath(TSpecialFolder Id) {
  if (HomeFolder().empty()) {
    return std::string();
  }
  switch (Id) {
  case sfDesktop:
    return XdgDesktopFolder();
  case sfPersonal:
    return XdgDocumentsFolder();
  case sfAppData:
  case sfLocalAppData:
    return XdgConfigHome();
  case sfCommonAppData:
    return XdgDataHome();
  }
  return std::string();
}

std::string DesktopExecQuote(std::string_view Program) {
  // Inside the quotes of an Exec argument ", `, $ and \ take a backslash; the value as a whole
  // then doubles every backslash, and a literal % is written %%.
  std::string quoted = "\"";
  for (char c : Program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  std::string out;
  for (char c : quoted) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '%') {
      out += "%%";
    } else {
      out += c;
    }
  }
  return out;
}

bool CreateDesktopShortcut(const std::string& Name, const std::string& Target,
                           std::string& LinkFile) {
  const std::string desktop = SpecialFolderPath(sfDesktop);
  const std::string target = Target.empty() ? ProgramFilePath() : Target;
  if (desktop.empty() || target.empty()) {
    return false;
  }
  const fs::path link = ToFsPath(desktop) / (Name + ".desktop");
  const std::string folder = FromFsPath(ToFsPath(target).parent_path());
  const std::string text = "[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=" +
                           DesktopString(Name) +
                           "\n"
                           "Exec=" +
                           DesktopExecQuote(FromFsPath(ToFsPath(target))) +
                           "\n"
                           "Path=" +
                           DesktopString(folder) +
                           "\n"
                           "Terminal=false\n";
  if (!WriteFileAtomic(link, text)) {
    return false;
  }
  std::error_code ignored;
  fs::permissions(link, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, ignored);
  LinkFile = FromFsPath(link);
  return true;
}

std::string ProjectMimeType(std::string_view Ext) {
  return "application/x-korvantis-" + TypeToken(Ext);
}

std::string MimePackageFile(std::string_view Ext) {
  return XdgDataHome() + "/mime/packages/korvantis-" + TypeToken(Ext) + ".xml";
}

std::string AssociationDesktopFile(std::string_view Ext) {
  return XdgDataHome() + "/applications/" + DesktopFileId(Ext);
}

bool ExtensionRegistered(std::string_view Ext) {
  std::error_code ignored;
  return fs::exists(MimePackageFile(Ext), ignored);
}

void RegisterFileAssociation(std::string_view Ext, std::string_view Description) {
  const std::string type = ProjectMimeType(Ext);
  const std::string package =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" +
      type +
      "\">\n"
      "    <comment>" +
      XmlEscaped(Description) +
      "</comment>\n"
      "    <glob pattern=\"*." +
      XmlEscaped(Ext) +
      "\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  const std::string program = ProgramFilePath();
  const std::string desktop = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=" +
                              DesktopString(Description) +
                              "\n"
                              "Exec=" +
                              DesktopExecQuote(program) +
                              " %f\n"
                              "MimeType=" +
                              type +
                              ";\n"
                              "NoDisplay=true\n"
                              "Terminal=false\n";
  // Each step only when the one before it succeeded, as the chain of keys it stands for.
  if (!program.empty() && WriteFileAtomic(MimePackageFile(Ext), package) &&
      WriteFileAtomic(AssociationDesktopFile(Ext), desktop)) {
    SetDefaultApplication(type, DesktopFileId(Ext) + ";");
  }
  RefreshDesktopCaches();
}

void UnregisterFileAssociation(std::string_view Ext) {
  std::error_code ignored;
  fs::remove(MimePackageFile(Ext), ignored);
  fs::remove(AssociationDesktopFile(Ext), ignored);
  SetDefaultApplication(ProjectMimeType(Ext), std::string());
  RefreshDesktopCaches();
}

void RegisterFileTypes(std::string_view Exts, std::string_view Description, bool Force) {
  std::string_view rest = Exts;
  while (!rest.empty()) {
    const auto cut = rest.find_first_of(",;");
    const std::string_view ext = rest.substr(0, cut);
    if (ext.empty()) {
      break;
    }
    if (Force || !ExtensionRegistered(ext)) {
      if (ExtensionRegistered(ext)) {
        UnregisterFileAssociation(ext);
      }
      RegisterFileAssociation(ext, Description);
    }
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
}
