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

// What a click on a link of an HTML page may do: web and mail addresses open at once; any other
// scheme and any local file only after the user agreed.
enum class TPageLinkAction { OpenDirectly, AskFirst };
TPageLinkAction PageLinkAction(std::string_view url);

// Follows a link clicked in an HTML page: web and mail addresses open in their programs; any
// other scheme or local file opens only after the user agreed; a local program or launcher (an
// executable file, a .desktop file, a script, a device or pipe) is never opened, whatever the
// spelling of the link: the decision is taken on the file it resolves to, symbolic links
// followed, and that file is what the desktop is given. A file of another computer is refused.
// A failure shows "Link access error". True when the link was handed to the desktop.
bool FollowPageLink(const std::string& Url);
