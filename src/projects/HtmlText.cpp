// HTML escapes, file addresses and the link policy of HTML pages.
#include "projects/HtmlText.h"

#include "foundation/Dialogs.h"
#include "platform/AsciiCase.h"
#include "platform/HexDigits.h"
#include "platform/Paths.h"
#include "projects/OleStorage.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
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
    case '\'':
      out += "&#39;";
      break;
    default:
      out += c;
      break;
    }
  }
  return out;
}

std::string PercentEncodePath(std::string_view path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
        HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string FileLinkOfPath(std::string_view path) {
  return "file://" + PercentEncodePath(path);
}

namespace {

// The link without the blanks and control characters a browser ignores around an address.
std::string TrimmedLink(std::string_view url) {
  std::size_t b = 0;
  std::size_t e = url.size();
  while (b < e && static_cast<unsigned char>(url[b]) <= ' ')
    ++b;
  while (e > b && static_cast<unsigned char>(url[e - 1]) <= ' ')
    --e;
  return std::string(url.substr(b, e - b));
}

// The scheme of an address in lower case ("file" of "FILE:/x"), empty when it has none. A single
// letter before the colon is a drive, not a scheme.
std::string SchemeOf(const std::string& url) {
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == ':')
      return i > 1 ? LowerAscii(url.substr(0, i)) : std::string();
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      return {};
  }
  return {};
}

} // namespace

TPageLinkAction PageLinkAction(std::string_view url) {
  std::size_t b = 0;
  while (b < url.size() && std::isspace(static_cast<unsigned char>(url[b])))
    ++b;
  const std::string scheme = SchemeOf(std::string(url.substr(b)));
  if (scheme == "mailto")
    return TPageLinkAction::OpenDirectly;
  // A web address must name a host: "http:" alone or "http:/x" is no address to trust.
  if ((scheme == "http" || scheme == "https") &&
      url.substr(b + scheme.size() + 1).starts_with("//") && url.size() > b + scheme.size() + 3)
    return TPageLinkAction::OpenDirectly;
  // Any other scheme hands the desktop something it may run, mount or evaluate (javascript:,
  // data:, smb:, a program's own scheme): only web, mail and file addresses leave a page.
  if (!scheme.empty() && scheme != "http" && scheme != "https" && scheme != "file")
    return TPageLinkAction::Refused;
  return TPageLinkAction::AskFirst;
}

namespace {

struct TLinkTarget {
  bool Local = false;    // the link names a file of this computer
  bool Remote = false;   // a file address of another computer
  bool Unplaced = false; // a relative link on a page that has no folder
  std::string Path;      // the file, canonical where it exists (symbolic links followed)
};

// What file, if any, a link names, whatever its spelling: "file:" in any case, with "//",
// "//localhost" or a single "/", a relative or absolute path, each with or without a query or
// "#fragment" and with escapes. A relative path is the page's: it resolves against PageFolder,
// never against the program's working folder. Trailing separators are dropped ("/bin/sh/" is
// "/bin/sh"), so the decision about a link is taken on the file it resolves to.
TLinkTarget LinkTarget(const std::string& url, const std::string& PageFolder) {
  namespace fs = std::filesystem;
  TLinkTarget t;
  const std::string scheme = SchemeOf(url);
  std::string rest;
  if (scheme == "file") {
    rest = url.substr(5);
  } else if (scheme.empty()) {
    rest = url;
  } else {
    return t;
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (scheme == "file" && rest.starts_with("//")) {
    const std::size_t slash = rest.find('/', 2);
    const std::string host =
        LowerAscii(rest.substr(2, slash == std::string::npos ? slash : slash - 2));
    if (!host.empty() && host != "localhost") {
      t.Remote = true;
      return t;
    }
    rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
  }
  rest = PercentDecode(rest);
  while (rest.size() > 1 && rest.back() == '/')
    rest.pop_back();
  if (rest.empty())
    return t;
  fs::path file = ToFsPath(rest);
  if (file.is_relative()) {
    if (PageFolder.empty()) {
      t.Unplaced = true;
      return t;
    }
    file = ToFsPath(PageFolder) / file;
  }
  t.Local = true;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(file.lexically_normal(), ec);
  t.Path = ec ? file.lexically_normal().string() : resolved.string();
  while (t.Path.size() > 1 && t.Path.back() == '/')
    t.Path.pop_back();
  return t;
}

// A file that would run rather than open as a document: a launcher, an executable, a script or
// program by its first bytes, or anything that is neither a plain file nor a folder (a device or
// a pipe, which the opener would read for ever).
bool IsProgram(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = ToFsPath(path);
  // A folder opens in the file manager.
  return !std::filesystem::is_directory(p, ec) && IsRunnableFile(p);
}

} // namespace

bool FollowPageLink(const std::string& Url, const std::string& PageFolder) {
  const std::string url = TrimmedLink(Url);
  try {
    const TPageLinkAction action = PageLinkAction(url);
    if (action == TPageLinkAction::OpenDirectly) {
      OpenWebSite(url);
      return true;
    }
    if (action == TPageLinkAction::Refused) {
      ShowTaskWarning("Link not opened", "Link: " + url + " is not a web, mail or file address",
                      "Only web, mail and file addresses open from a page");
      return false;
    }
    const TLinkTarget target = LinkTarget(url, PageFolder);
    if (target.Remote) {
      ShowTaskWarning("Link not opened", "Link: " + url + " names a file on another computer",
                      "Only files of this computer open from a page");
      return false;
    }
    if (target.Unplaced) {
      ShowTaskWarning("Link not opened", "Link: " + url + " names a file beside a page",
                      "This page has no folder yet: save the project first");
      return false;
    }
    auto refusedAsProgram = [&] {
      if (!target.Local || !IsProgram(target.Path))
        return false;
      ShowTaskWarning("Link not opened", "Link: " + url + " names a program",
                      "Programs are never started from a page");
      return true;
    };
    if (refusedAsProgram())
      return false;
    if (ShowTaskQuestion("Open link?", "This page links to " + url + "\nOpen it?",
                         "Only web and mail addresses open without asking", 0, "", 0,
                         tcbYes | tcbNo) != mrYes)
      return false;
    // The question may have stood for long: what the name leads to now is what is handed over,
    // so it is looked at again.
    if (refusedAsProgram())
      return false;
    // The opener is given the file that was checked, not the spelling the page used.
    OpenWebSite(target.Local ? FileLinkOfPath(target.Path) : url);
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Link access error", "Link: " + url + " could not be accessed",
                    std::string("Error: ") + e.what());
    return false;
  }
}

std::string HtmlPageFolder(const std::string& SourceFile, const std::string& ProjectFile) {
  namespace fs = std::filesystem;
  const fs::path project = ToFsPath(ProjectFile);
  fs::path page = ToFsPath(SourceFile);
  if (!SourceFile.empty() && page.is_relative() && !ProjectFile.empty())
    page = project.parent_path() / page;
  if (!SourceFile.empty() && page.is_absolute())
    return page.parent_path().string();
  return ProjectFile.empty() || !project.is_absolute() ? std::string()
                                                       : project.parent_path().string();
}
