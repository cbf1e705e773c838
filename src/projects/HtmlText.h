// Putting texts into HTML pages safely, and deciding what a click on a link in a page may do.
#pragma once

#include <string>
#include <string_view>

// The text with "&", "<", ">", the double and the single quote written as character references,
// so that a value can never open a tag or close an attribute.
std::string HtmlEscape(std::string_view text);
// A file path as the path of a "file://" address: every byte but letters, digits, "-", ".", "_",
// "~" and "/" written as "%" and two hex digits.
std::string PercentEncodePath(std::string_view path);
// "%" and two hex digits back to their byte; anything else, a bad escape included, as it is.
std::string PercentDecode(std::string_view text);
// "file://" + the percent-encoded full path.
std::string FileLinkOfPath(std::string_view path);

// What a click on a link of an HTML page may do: web and mail addresses open at once; a local
// file only after the user agreed; any scheme other than http, https, mailto and file never.
enum class TPageLinkAction { OpenDirectly, AskFirst, Refused };
TPageLinkAction PageLinkAction(std::string_view url);

// Follows a link clicked in an HTML page: web and mail addresses open in their programs; a local
// file opens only after the user agreed; any other scheme is refused; a local program or
// launcher (an executable file, a desktop launcher of any kind, a script, a device or pipe) is
// never opened, whatever the spelling of the link: the decision is taken on the file it resolves
// to, symbolic links followed and trailing separators dropped, and that file is what the desktop
// is given. A relative link is the page's own: it resolves against PageFolder, and without one
// it is refused. A file of another computer is refused. A failure shows "Link access error".
// True when the link was handed to the desktop.
bool FollowPageLink(const std::string& Url, const std::string& PageFolder = {});

// The folder an HTML text page's relative links and pictures belong to: the folder of the page's
// own file for a user text page, else the project file's folder; empty for a page of a project
// that has no file yet.
std::string HtmlPageFolder(const std::string& SourceFile, const std::string& ProjectFile);
