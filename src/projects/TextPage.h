// The text page item: free text kept in the project file (project text) or in a user's text file
// outside the project (user text page), shown as output markup, optionally joined into
// word-wrapped paragraphs.
#pragma once

#include "projects/ItemBase.h"
#include "projects/StoredNumbers.h"

#include <functional>
#include <optional>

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

  // Turns a project text into a user text page (saving its text) or back, after asking. A project
  // text whose text could not be saved stays a project text.
  void Convert();
  // Writes the text to its source file, or, while there is none, to a file chosen by the user,
  // which then becomes the source file. True when the text was written; every failure is
  // reported.
  bool SaveText();
  // Writes the text under a new name and asks whether the page should read from it in future.
  void SaveTextAs();
  // Reads another text file chosen by the user into the page; cancelling keeps the current one.
  void LoadNewText();
  // Shows an HTML text in the HTML page window.
  void DispHTML(bool BTF);
  // The first line's first six characters, upper-cased, are "<HTML>".
  bool IsHTML() const;

private:
  // Numbers of the page's lines that were refused (its print options): written back as read.
  TStoredNumbers fStored;
  // The print options the page kept when a project file's line gave none: the line is written
  // back without a value while the options are still these.
  std::optional<int> fPrintOpsNotGivenFor;
  // A user text page whose file's line gave no file: the line is written back without one until
  // a file is chosen.
  bool fSourceNotGiven = false;
  // The print options as the file and the export write them.
  std::string PrintOpsText() const;
  // Writes the lines to fn after the in-use check, keeping the old file as its backup.
  bool WriteTextFile(const std::string& fn, bool AskReplace);
};

// What the user interface does for text pages: the open dialog for a user text file and the save
// dialog for exporting a page's text (they answer the chosen name, or an empty text when the user
// cancelled; without one installed, nothing is chosen), the text editor, and the HTML page window.
struct TTextPageDialogs {
  std::function<std::string(const std::string& title, const std::string& folder)> OpenTextFile;
  std::function<std::string(const std::string& title, const std::string& folder,
                            const std::string& proposedName)>
      SaveTextFile;
  std::function<void(TTextPage& page)> EditText;
  std::function<void(TTextPage& page, bool bringToFront)> ShowHTML;
};
extern TTextPageDialogs TextPageDialogs;
