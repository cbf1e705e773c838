// The flag lines of an item's block in a project file (a text page's link-lines flag, an OLE
// page's print heading, display size and print area): a value that is one of a few fixed texts.
#pragma once

#include "projects/StoredNumbers.h"

#include <string>
#include <vector>

// The key under which the text of a refused flag line is kept while the field holds the value of
// Index, so that the line goes back as read for as long as the field still holds it.
std::string FlagLineKey(const std::string& Key, const std::vector<std::string>& Written, int Index);

// Reads the value of a flag line as one of the texts the file writes for it (Written; letters in
// either case, blanks around them ignored): true with Index its position. Any other text, an
// empty one too, is told once under Title, naming the field, and the field keeps what it held
// (Index on entry): the text is kept in Stored under FlagLineKey of that.
bool ReadFlagLine(TStoredNumbers& Stored, const std::string& Title, const std::string& Key,
                  const std::string& Field, const std::string& Line,
                  const std::vector<std::string>& Written, int& Index);
