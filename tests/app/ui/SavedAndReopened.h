// A project of the running program saved, closed and opened again as the user does, for the tests
// that compare what two runs saved and showed: the items' part of the file, and each item's sheet
// as reopened.
#pragma once

#include "ProgramSweep.h"
#include "foundation/GenMsg.h"
#include "projects/ItemManager.h"
#include "shell/ui/Main.h"
#include "support/TestData.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kvtest {

// The bytes of a project file's item data, but for the items' unique ids (numbered on from the
// items of the runs before in this process): the header holds the dates of saving, and the list of
// items before the data is a comment of their captions as the screen shows them.
inline std::string ItemBlocks(const std::filesystem::path& File) {
  const std::string bytes = ReadBytes(File);
  std::string items = bytes.substr(std::min(bytes.find("{ITEM DATA"), bytes.size()));
  for (std::size_t at = items.find("[Unique ID]="); at != std::string::npos;
       at = items.find("[Unique ID]=", at + 1))
    items.replace(at, items.find_first_of("\r\n", at) - at, "[Unique ID]=");
  return items;
}

// What a project saved and opened again holds.
struct TReopened {
  bool Saved = false;
  std::string File;             // ItemBlocks of the saved file
  std::vector<TStrings> Sheets; // every item's printed lines, as reopened
};

// The open project saved as File, its windows closed, and File opened again (the question whether
// to save the project it replaces answered No).
inline TReopened SaveCloseReopen(TMainWin& Win, const std::filesystem::path& File) {
  TReopened r;
  r.Saved = ProjectItems().SaveFile(File);
  Win.SetModified(false);
  Win.CloseAllItemWindows();
  ProjectItems().ZapItems();
  QuerySaveChangesHook = [](const std::string&) { return int(mrNo); };
  Win.OpenFile(File.string());
  Settle();
  QuerySaveChangesHook = nullptr;
  r.File = ItemBlocks(File);
  for (int i = 0; i < ProjectItems().Count(); ++i) {
    TBaseItem& item = *ProjectItems().ItemAt(i);
    r.Sheets.push_back(item.GetPrintLines(item.DefPrint()));
  }
  return r;
}

} // namespace kvtest
