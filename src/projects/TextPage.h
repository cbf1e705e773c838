// The text page item: free text kept in the project file (project text) or in a user's text file
// outside the project (user text page), shown as output markup, optionally joined into
// word-wrapped paragraphs.
#pragma once

#include "projects/ItemBase.h"

#include <functional>

class TTextPage : public TBaseItem {
public:
  TTextPage(TItemTypes Wht, int xId, int wn, TWinOps wco);

  TStrings CoreText;
  std::string SourceFile;
  bool LinkLines = false;

  std::unique_ptr<TBaseItem> CreateCopy() override;
  void CopyFrom(TBaseItem& p) override;
  std::string ItemName() override;
  std::string GetCaption() override;
  std::string PrjMgrLine() override;
  TStrings ViewText() override;
  TStrings GetPrintLines(int PrintWhat) override;
  int DefPrint() override { return 256; }
  int ValidPrtOps() override { return 257; }
  std::string PrintDesc(int Op) override { return Op == 256 ? "Text page" : "N/A"; }
  void Disp(bool BTF) override;
  void Edit() override;
  void ReadUTP(std::string& fn) override;
  void Process(std::string& line) override;
  void AddSaveLines(TStrings& ts) override;
  void AddQALines(TStrings& ts) override;
  void AddSummaryLines(TStrings& ts) override;
  void XMLSaveToNode(pugi::xml_node& Node) override;

  // Turns a project text into a user text page (saving its text) or back, after asking.
  void Convert();
  // Writes the text to a file chosen by the user (only while there is no source file).
  void SaveText();
  void SaveTextAs();
  // The first line's first six characters, upper-cased, are "<HTML>".
  bool IsHTML() const;
};

// The file choosers of the user interface: the open dialog for a user text file and the save
// dialog for exporting a page's text. They answer the chosen name, or an empty text when the user
// cancelled. Without one installed, nothing is chosen.
struct TTextPageDialogs {
  std::function<std::string(const std::string& title, const std::string& folder)> OpenTextFile;
  std::function<std::string(const std::string& title, const std::string& folder,
                            const std::string& proposedName)>
      SaveTextFile;
  std::function<void(TTextPage& page)> EditText;
};
extern TTextPageDialogs TextPageDialogs;
