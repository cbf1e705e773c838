// Normalises a project file's lines before they are queued: strips comments, converts the
// header lines of old files, lower-cases keys, renames two old keys and removes empty lines.
#pragma once

#include "projects/ItemBase.h"

// Changes the lines in place; false when the list is empty or its first line is empty.
bool CheckProjectFile(TStrings& lines);
// The same change of one line; a line it empties is one the check removes.
void CheckProjectLine(std::string& line);
