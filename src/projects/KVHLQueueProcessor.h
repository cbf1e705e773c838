// The line queue through which a project file is loaded: item lines create items, the lines of
// an item's block go to that item, and the rest is handled by its first character. Also the
// readers of keyed project lines ("key [description]=value") that every item kind uses.
#pragma once

#include "projects/ItemBase.h"

#include <deque>
#include <string>

// The project lines waiting to be processed; the front is the next line.
extern std::deque<std::string> LineQueue;
// The name of the last project file read into the queue.
extern std::string LastLoadedFile;
// The version character of the file whose lines are being processed (set by its first line;
// the current version when the lines have none).
extern int LoadingFileVersion;

// Processes the queue until it is empty. When the project file read last was cut short or
// damaged, the user is told what is missing or wrong and the item list's MissingFromFile is set,
// so that the first save asks before writing over the file.
void ProcessQueue();
// What is wrong with a project file's lines (as read, before the check step): lines holding NUL
// bytes; and, for a file with a "{ ITEMS }" index, the items it names whose "Item" line never
// arrived (named by their index lines), item lines the index does not account for, an item data
// heading whose count disagrees with the index, a missing end line or one whose line count
// differs from its place; and text after the end line. Empty for a whole file; a file without an
// index (older frames) is checked for NUL bytes and text after its end line only.
std::string ProjectFileShortfall(const TStrings& lines);
// Handles a project-data ("j") line; the line is always consumed.
void ProjectDataLine(std::string& line);

// The text after the first "=", leading blanks removed; empty without "=".
std::string FieldValueText(const std::string& line);
// Its first character, a to z made upper-case; 0 when the value is empty.
char FieldValueChar(const std::string& line);
// The leading whole number of the value; 0 when there is none.
int FieldValueInt(const std::string& line);
// The value as a number with "." as decimal separator.
float FieldValueFloat(const std::string& line);

// Adds a line to the end of the queue, cut at each ";" (a line beginning with a double quote is
// added whole); answers the queue's line count.
int SplitCmdLine(const std::string& line);
// Puts a line at the front of the queue, so that it is read next (not a line beginning "{").
void InsertCmdLine(const std::string& line);
void ClearCmdLines();
