// ProjectDump PROJECT_FILE OUT_DIR: loads a project file as the program opens one (check step and
// line queue, no windows), recalculates every item and writes what golden-file tests compare:
// project.txt (the project saved again), qa.txt (the quality-assurance lines), export.xml (the
// readable XML export) and item-N.txt (each item's page as plain text, as its window shows it: a
// beam's loads page with its steel or timber calculation and bearings; an OLE page's print line
// and what the page holds; item-N-timber.txt the timber page of a steel and timber beam). The core
// is installed as the program installs it. Dialogs are answered as a user pressing the default
// button would, and printed to standard error; an expression correction is answered with the text
// unchanged (OK), and when the same text is asked about again, which would repeat for ever, the
// tool reports it and exits with 1. The date and time written are fixed, so that the output does
// not depend on the day, and so are the user's initials, which the program would take from the
// user's settings; the version text is the program's own.
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/NativeXmlHX.h"
#include "projects/OlePage.h"
#include "projects/ProjectFile.h"
#include "support/CoreSession.h"

#include <filesystem>
#include <iostream>
#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

// Answers a correction as OK does: the text unchanged. A text asked about twice in a row cannot
// come right, so that ends the run instead of looping.
class DumpDialogs : public kvtest::ScriptedDialogs {
public:
  std::optional<std::string> CorrectExpression(const std::string& Context,
                                               const TMarkedMessage& Message,
                                               const std::string& Expr, int MaxLen) override {
    Record(Context, Message, Expr, MaxLen);
    std::cerr << "correction: " << Context << ": " << Message.Text << " [" << Expr
              << "] answered OK\n";
    if (Expr == lastAsked_)
      throw std::runtime_error("expression cannot be evaluated: " + Message.Text + " [" + Expr +
                               "]");
    lastAsked_ = Expr;
    return Expr;
  }

private:
  std::string lastAsked_;
};

void PrintDialogs(kvtest::ScriptedDialogs& dialogs) {
  for (const auto& m : dialogs.messages)
    std::cerr << "message: " << m.Msg << "\n";
  for (const auto& t : dialogs.tasks)
    std::cerr << "task: " << t.Title << " | " << t.Text << " | " << t.Footer << "\n";
  dialogs.messages.clear();
  dialogs.tasks.clear();
}

// An OLE page prints a picture of its document: its print line, then what the page holds.
TStrings OlePage(TOLEItem& page) {
  TStrings lines = page.GetPrintLines(page.DefPrint());
  lines.push_back("Caption: " + page.GetCaption());
  lines.push_back("Manager line: " + page.PrjMgrLine());
  if (!page.HasObject())
    return lines;
  lines.push_back("Kind: " + page.KindText());
  lines.push_back("Document: " + page.DocumentName());
  if (page.Linked)
    lines.push_back(std::string("Linked file ") + (page.LinkMissing() ? "missing" : "present"));
  else
    lines.push_back("Object number " + std::to_string(page.OLEId) + ", document of " +
                    std::to_string(page.DocumentBytes().size()) + " bytes beginning \"" +
                    page.DocumentBytes().substr(0, 8) + "\"");
  return lines;
}

// A beam's page as its window shows it; any other item's default print selection.
TStrings ItemPage(TBaseItem& item) {
  if (item.What() >= whLdOnlyBeam && item.What() <= whStlTimBeam)
    return item.DefPrintLines();
  if (auto* page = dynamic_cast<TOLEItem*>(&item))
    return OlePage(*page);
  return item.GetPrintLines(item.DefPrint());
}

bool Write(const fs::path& file, const TStrings& lines) {
  std::string error;
  if (WriteFileReplacing(file, LinesToFileBytes(lines), &error))
    return true;
  std::cerr << "ProjectDump: cannot write " << file << ": " << error << "\n";
  return false;
}

int Dump(const fs::path& input, const fs::path& out);

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: ProjectDump PROJECT_FILE OUT_DIR\n";
    return 2;
  }
  try {
    return Dump(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "ProjectDump: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
}

namespace {

int Dump(const fs::path& input, const fs::path& out) {
  // Items ask each other (reactions brought forward, bearings) through the main window; however
  // the run ends, the project's items go before the window they talk to.
  kvtest::CoreSession<DumpDialogs> session;
  DumpDialogs& dialogs = session.dialogs;
  kvtest::FixUserAndClock();

  // Opened as the program opens a file: the check step decides what it can read.
  TItemList& items = ProjectItems();
  const bool loaded = items.LoadProjectFile(input);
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
  return ok ? 0 : 1;
}

} // namespace
