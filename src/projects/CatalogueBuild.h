// The project catalogue: an HTML page that lists the project files of a folder (those matching a
// file mask, and holding a search text when one is given) with their start and last-saved texts
// and project fields. Every value from a file is escaped and every file address percent-encoded,
// so that no file can put markup or scripts into the page.
#pragma once

#include "projects/ItemBase.h"

#include <functional>
#include <string>
#include <string_view>

// The search text, kept between catalogues.
extern std::string CatalogueSearchText;

// The options dialog of the user interface: edits the mask and the search text; false when
// cancelled. Without one installed, the catalogue is built with the texts as they are.
struct TCatalogueHooks {
  std::function<bool(std::string& mask, std::string& searchText)> AskOptions;
};
extern TCatalogueHooks CatalogueHooks;

// The page's HTML lines. When ask is set the options dialog is shown first, and the page ends
// after its head when it is cancelled. The title names the page in its head only.
TStrings BuildProjectCatalogue(const std::string& title, std::string& mask, bool ask);

// The project files a mask names (patterns separated by ";" or ","; backups, whose names end in
// "~", left out), each once, sorted, with their folders.
std::vector<std::string> CatalogueFiles(const std::string& mask);

// The two kinds of link the page holds: a listed file's address (the scheme, then its path) and
// the file mask's link (the scheme, then the mask), which builds the catalogue again.
inline constexpr std::string_view CatalogueFileScheme = "file://";
inline constexpr std::string_view CatalogueMaskScheme = "File mask:";

// What a click on a catalogue link sends to the main window: a file address with its path
// decoded (CatalogueFileScheme + the path), any other link as it is.
std::string CatalogueLinkMessage(const std::string& href);

// A link the main window is sent, as it acts on it. A file's address is a file link whatever its
// path holds; another link that holds CatalogueMaskScheme is the mask's; any other is read as a
// file link, its first seven characters a scheme.
struct TCatalogueLink {
  bool IsMask = false;
  // A file link: the file's name, trimmed. The mask's: the text after the link's first colon, at
  // most 255 characters, as it stands.
  std::string Text;
};
TCatalogueLink ReadCatalogueLink(const std::string& link);
