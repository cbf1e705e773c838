// The readable XML layout of the project export: every attribute on its own line, one blank
// deeper than its element's tag.
#pragma once

#include "projects/ItemBase.h"

#include <filesystem>

namespace pugi {
class xml_document;
}

// The document in the readable layout, one line per entry (the XML declaration first).
TStrings ReadableXmlLines(const pugi::xml_document& doc);
// Writes the readable layout in Windows-1252; false (with a warning) when the file cannot be
// written.
bool SaveReadableXml(const pugi::xml_document& doc, const std::filesystem::path& fileName);
// The document with each element's attributes lined up under its first one.
TStrings XMLStringList(const pugi::xml_document& doc);
