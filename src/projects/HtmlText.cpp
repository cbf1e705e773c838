// HTML escapes, file addresses and the link policy of HTML pages.
#include "projects/HtmlText.h"

#include "foundation/Dialogs.h"
#include "platform/Paths.h"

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
  const auto hexValue = [](char c) {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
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

TPageLinkAction PageLinkAction(std::string_view url) {
  std::size_t b = 0;
  while (b < url.size() && std::isspace(static_cast<unsigned char>(url[b])))
    ++b;
  std::string scheme;
  for (std::size_t i = b; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c == ':') {
      for (std::size_t k = b; k < i; ++k)
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[k])));
      break;
    }
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      break;
  }
  if (scheme == "mailto")
    return TPageLinkAction::OpenDirectly;
  // A web address must name a host: "http:" alone or "http:/x" is no address to trust.
  if ((scheme == "http" || scheme == "https") &&
      url.substr(b + scheme.size() + 1).starts_with("//") && url.size() > b + scheme.size() + 3)
    return TPageLinkAction::OpenDirectly;
  return TPageLinkAction::AskFirst;
}

namespace {

// The local file a link names ("file://" + path, or a path), empty for any other scheme.
std::string LocalPathOfLink(const std::string& url) {
  if (url.starts_with("file://"))
    return PercentDecode(url.substr(7));
  const auto colon = url.find(':');
  const auto slash = url.find('/');
  if (colon == std::string::npos || (slash != std::string::npos && slash < colon))
    return url;
  return {};
}

bool IsProgram(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = ToFsPath(path);
  if (!fs::exists(p, ec))
    return false;
  if (p.extension() == ".desktop")
    return true;
  const auto perms = fs::status(p, ec).permissions();
  return fs::is_regular_file(p, ec) && (perms & (fs::perms::owner_exec | fs::perms::group_exec |
                                                 fs::perms::others_exec)) != fs::perms::none;
}

} // namespace

bool FollowPageLink(const std::string& url) {
  try {
    if (PageLinkAction(url) != TPageLinkAction::OpenDirectly) {
      const std::string local = LocalPathOfLink(url);
      if (!local.empty() && IsProgram(local)) {
        ShowTaskWarning("Link not opened", "Link: " + url + " names a program",
                        "Programs are never started from a page");
        return false;
      }
      if (ShowTaskQuestion("Open link?", "This page links to " + url + "\nOpen it?",
                           "Only web and mail addresses open without asking", 0, "", 0,
                           tcbYes | tcbNo) != mrYes)
        return false;
      if (!local.empty() && !url.starts_with("file://")) {
        OpenWebSite(FileLinkOfPath(local));
        return true;
      }
    }
    OpenWebSite(url);
    return true;
  } catch (const std::exception& e) {
    ShowTaskWarning("Link access error", "Link: " + url + " could not be accessed",
                    std::string("Error: ") + e.what());
    return false;
  }
}
