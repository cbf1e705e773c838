// ProjectDump PROJECT_FILE OUT_DIR: loads a project file as the program opens one (check step and
// line queue, no windows), recalculates every item and writes what golden-file tests compare:
// project.txt (the project saved again), qa.txt (the quality-assurance lines), export.xml (the
// readable XML export) and item-N.txt (each item's page as plain text, as its window shows it: a
// beam's loads page with its steel or timber calculation and bearings; item-N-timber.txt the
// timber page of a steel and timber beam). The core is installed as the program installs it.
// Dialogs are answered by the scripted dialog service and printed to standard error. The date and
// time written are fixed, so that the output does not depend on the day, and so are the user's
// initials, which the program would take from the user's settings; the version text is the
// program's own.
#include "columns/CoreServices.h"
#include "design/SteelSectionList.h"
#include "foundation/Config.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/NativeXmlHX.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "shell/DispatchTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"

#include <filesystem>
#include <iostream>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

void PrintDialogs(kvtest::ScriptedDialogs& dialogs) {
  for (const auto& m : dialogs.messages)
    std::cerr << "message: " << m.Msg << "\n";
  for (const auto& t : dialogs.tasks)
    std::cerr << "task: " << t.Title << " | " << t.Text << " | " << t.Footer << "\n";
  dialogs.messages.clear();
  dialogs.tasks.clear();
}

// A beam's page as its window shows it; any other item's default print selection.
TStrings ItemPage(TBaseItem& item) {
  if (item.What() >= whLdOnlyBeam && item.What() <= whStlTimBeam)
    return item.DefPrintLines();
  return item.GetPrintLines(item.DefPrint());
}

bool Write(const fs::path& file, const TStrings& lines) {
  std::string error;
  if (WriteFileReplacing(file, LinesToFileBytes(lines), &error))
    return true;
  std::cerr << "ProjectDump: cannot write " << file << ": " << error << "\n";
  return false;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: ProjectDump PROJECT_FILE OUT_DIR\n";
    return 2;
  }
  const fs::path input = argv[1];
  const fs::path out = argv[2];
  kvtest::ScriptedDialogs dialogs;
  // Items ask each other (reactions brought forward, bearings) through the main window.
  dispatchtest::FakeHost host;
  TMainMsgDispatcher dispatcher{host};
  SetMainWindow(&dispatcher);
  ResetSettingsToStart(1920, 1080);
  std::string sections = kvtest::TestDataPath("../../resources/HXDemoSteel.dta").string();
  LoadSteelDataFile(sections);
  InstallCore();
  ConfigShared.UserInitials = "KV";
  SetFixedProjectClock("1 Jan 2000", "120000", "12:00:00 p.m.");

  TStrings lines;
  if (!ReadFileLines(input, lines) || lines.empty() ||
      !IsProjectFileType(FirstCharCode(lines[0]))) {
    std::cerr << "ProjectDump: " << input << " is not a project file\n";
    return 1;
  }
  TItemList& items = ProjectItems();
  items.ZapItems();
  ProjectLoading = true;
  const bool loaded = items.ReadProjectFile(input);
  if (loaded)
    ProcessQueue();
  ProjectLoading = false;
  PrintDialogs(dialogs);
  if (!loaded) {
    std::cerr << "ProjectDump: " << input << " could not be loaded\n";
    return 1;
  }
  for (int i = 0; i < items.Count(); ++i)
    if (auto* calc = dynamic_cast<TCalcItem*>(items.ItemAt(i)))
      calc->Recalc(true);

  std::error_code ec;
  fs::create_directories(out, ec);
  TStrings project;
  items.AddSaveLines(project);
  bool ok = Write(out / "project.txt", project);
  ok = Write(out / "qa.txt", items.QALines(input)) && ok;
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "windows-1252";
  items.XMLFillDoc(doc);
  ok = SaveReadableXml(doc, out / "export.xml") && ok;
  auto writePage = [&](const std::string& name, const TStrings& page) {
    TStrings plain;
    for (const std::string& l : page)
      plain.push_back(StripTextCodes(l));
    ok = Write(out / name, plain) && ok;
  };
  for (int i = 0; i < items.Count(); ++i) {
    TBaseItem* item = items.ItemAt(i);
    const std::string name = "item-" + std::to_string(item->Id());
    writePage(name + ".txt", ItemPage(*item));
    if (item->What() == whStlTimBeam)
      writePage(name + "-timber.txt", item->GetPrintLines(16));
  }
  PrintDialogs(dialogs);
  items.ZapItems();
  DispatchPostedMessages();
  SetMainWindow(nullptr);
  return ok ? 0 : 1;
}
