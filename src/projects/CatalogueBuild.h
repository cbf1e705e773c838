// The project catalogue: an HTML page that lists the project files of a folder (those matching a
// file mask, and holding a search text when one is given) with their start and last-saved texts
// and project fields. Every value from a file is escaped and every file address percent-encoded,
// so that no file can put markup or scripts into the page.
#pragma once

#include "projects/ItemBase.h"

#include <functional>
#include <string>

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

// What a click on a catalogue link sends to the main window: a file address with its path
// decoded ("file://" + the path), any other link as it is.
std::string CatalogueLinkMessage(const std::string& href);
