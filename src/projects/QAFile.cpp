// The quality-assurance file: a comma-separated record of the project and each item, written
// beside the project file once per program version.
#include "projects/ItemManager.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"

#include <stdexcept>

namespace fs = std::filesystem;

fs::path TItemList::QAFileName(const fs::path& fn) {
  std::string version = ProgramVersionText();
  std::erase(version, '.');
  return fs::path(fn.string() + "." + version + ".hxqa");
}

TStrings TItemList::QALines(const fs::path& fn) {
  TStrings lines{"0001,Filename," + fn.filename().string(), "0001,Prog,KV",
                 "0001,ProjectId," + PrjInfo.ProjectId(), "0001,Build," + ProgramVersionText(), ""};
  for (int i = 0; i < Count(); ++i)
    ForItem(*ItemAt(i), "QA file", [&] { ItemAt(i)->AddQALines(lines); });
  for (std::string& line : lines)
    if (HoldsLineBreak(line))
      line = OneLineText(std::move(line));
  return lines;
}

void TItemList::MakeQAFile(const fs::path& fn) {
  const fs::path qa = QAFileName(fn);
  Renumber();
  std::error_code ec;
  const fs::file_status status = fs::status(qa, ec);
  if (fs::is_regular_file(status))
    return;
  // Something else under that name (a folder) would otherwise stand for the file for good.
  if (fs::exists(status))
    throw std::runtime_error("The QA file " + qa.string() +
                             " could not be written: a folder or device has that name");
  PrjFlash("Creating QA file", qa.string());
  std::string error;
  if (!WriteFileReplacing(qa, LinesToFileBytes(QALines(fn)), &error))
    throw std::runtime_error("The QA file " + qa.string() + " could not be written: " + error);
}
