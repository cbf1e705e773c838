// Text pages: their lines in the project file, QA and XML lines, summary and text handling.
#include "TextPage.h"

#include "foundation/Codepage.h"
#include "foundation/FileFunc.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"
#include "platform/SafeFile.h"
#include "projects/FlagLines.h"
#include "projects/ItemManager.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectEnv.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"

#include <chrono>
#include <cstdio>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

TTextPageDialogs TextPageDialogs;

namespace {

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos)
    return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string RightAligned3(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", n);
  return buf;
}

std::string FileNameOnly(const std::string& path) {
  return fs::path(path).filename().string();
}

// The tab-stop line of an old "€" line: each further character c gives c - 32 (codes 32 to 127)
// or 128 - c (129 and above).
std::string DecodeEuroTabs(const std::string& line) {
  const std::u32string cps = Utf8ToCodePoints(line);
  std::string out = "!";
  for (std::size_t i = 1; i < cps.size(); ++i) {
    unsigned char byte = 0;
    CodePointToWin1252(cps[i], byte);
    const int c = byte;
    if (i > 1)
      out += ",";
    if (c >= 32 && c <= 127)
      out += std::to_string(c - 32);
    else if (c >= 129)
      out += std::to_string(128 - c);
  }
  return out;
}

// The tab-stop line of an old "#" line: ">" at position i gives i, "<" gives -i.
std::string DecodeHashTabs(const std::string& line) {
  std::string out = "!";
  bool first = true;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] != '>' && line[i] != '<')
      continue;
    if (!first)
      out += ",";
    first = false;
    const int pos = static_cast<int>(i) + 1;
    out += std::to_string(line[i] == '>' ? pos : -pos);
  }
  return out;
}

// Every "u" line a text page keeps in its block, one row each: a new field is a new row. A line
// is the row's by its first two letters, as the page's lines have always been read.
const TStoredFieldTable TextPageFields = {
    // A user text page's file.
    StoredField("uf", "source file", "The source file", TFieldForm::Text),
    StoredField("u#", "Unique ID", "The unique id", TFieldForm::Whole),
    StoredField("ul", "link lines", "The link lines flag", TFieldForm::Choice).OneOf({"N", "Y"}),
    // Print options design nothing.
    StoredField("up", "print ops", "The print options", TFieldForm::Whole).NotUsed(),
    // The oldest form of a user text page's file: its name follows the key; never written.
    StoredField("ur", "", "The source file", TFieldForm::Text),
};

const TStoredField& TextPageField(std::string_view Key) {
  return FieldNamed(TextPageFields, Key);
}

const TStoredField* TextPageFieldOfLine(const std::string& Line) {
  if (Line.size() < 2 || Line[0] != 'u')
    return nullptr;
  for (const TStoredField& f : TextPageFields)
    if (f.Key.compare(0, 2, Line, 0, 2) == 0)
      return &f;
  return nullptr;
}

} // namespace

TTextPage::TTextPage(TItemTypes Wht, int xId, int wn, TWinOps wco) : TBaseItem(Wht, xId, wn, wco) {
  CoreText.reserve(64);
  IsNew = true;
}

std::unique_ptr<TBaseItem> TTextPage::CreateCopy() {
  auto copy = std::make_unique<TTextPage>(fWhat, 0, 0, woText);
  copy->Init();
  copy->CopyFrom(*this);
  return copy;
}

void TTextPage::CopyFrom(TBaseItem& item) {
  auto* p = dynamic_cast<TTextPage*>(&item);
  if (!p)
    return;
  LinkLines = p->LinkLines;
  if (fWhat == UTP) {
    if (!p->SourceFile.empty()) {
      std::string fn = p->SourceFile;
      ReadUTP(fn);
    } else {
      SourceFile.clear();
    }
  } else {
    CoreText = p->CoreText;
  }
  PrjPost(WM_PROJECTMODIFIED, 145, 0);
}

std::string TTextPage::ItemName() {
  if (fWhat == UTP)
    return SourceFile.empty() ? "User text page" : "User page: " + FileNameOnly(SourceFile);
  return "Project text";
}

std::string TTextPage::GetCaption() {
  if (fWhat == UTP)
    return std::to_string(fId) + ": USER TEXT PAGE " + SourceFile;
  return std::to_string(fId) + ": PROJECT TEXT";
}

std::string TTextPage::PrjMgrLine() {
  if (fWhat == UTP)
    return RightAligned3(fId) + ": User text page: " + SourceFile;
  return RightAligned3(fId) + ": Project text";
}

bool TTextPage::IsHTML() const {
  if (CoreText.empty())
    return false;
  return UpperAscii(CoreText[0].substr(0, 6)) == "<HTML>";
}

TStrings TTextPage::ViewText() {
  if (fWhat == UTP && SourceFile.empty()) {
    std::string fn;
    ReadUTP(fn);
  }
  if (!LinkLines || CoreText.empty())
    return CoreText;
  TStrings out;
  std::string para;
  auto flush = [&]() {
    if (!para.empty())
      out.push_back("<@>" + para);
    para.clear();
  };
  for (const std::string& line : CoreText) {
    if (line.empty() || HasTextCodes(line) || line.starts_with("!")) {
      flush();
      out.push_back(line);
    } else {
      if (!para.empty())
        para += " ";
      para += Trim(line);
    }
  }
  flush();
  return out;
}

TStrings TTextPage::GetPrintLines(int) {
  try {
    return ViewText();
  } catch (const std::exception& e) {
    PrjWarning("Error", "Error encountered while getting text page print lines", e.what());
    return {};
  }
}

void TTextPage::Disp(bool BTF) {
  if (ItemsRenumbering || ProjectLoading || fId == 0)
    return;
  if (IsHTML())
    DispHTML(BTF);
  else if (ItemWindowHooks.Show)
    ItemWindowHooks.Show(*this, BTF);
  IsNew = false;
}

void TTextPage::DispHTML(bool BTF) {
  if (fId != 0 && TextPageDialogs.ShowHTML)
    TextPageDialogs.ShowHTML(*this, BTF);
}

void TTextPage::Edit() {
  IsNew = false;
  if (TextPageDialogs.EditText)
    TextPageDialogs.EditText(*this);
  Disp(true);
}

void TTextPage::ReadUTP(std::string& fn) {
  if (fWhat != UTP)
    return;
  std::error_code ec;
  if (fn.empty() || !fs::exists(fn, ec)) {
    std::string chosen;
    if (TextPageDialogs.OpenTextFile)
      chosen = TextPageDialogs.OpenTextFile(
          "Item " + std::to_string(fId) +
              ": Select User Text Page file (or enter new name to create file)",
          SettingText(cvTextDir));
    // The page names its file in a line of the project file, which cannot hold a line break.
    if (HoldsLineBreak(chosen)) {
      PrjWarning("Item " + std::to_string(fId) + ": File name not usable",
                 "The file's name holds a line break, which a project file cannot keep: rename "
                 "the file, then choose it",
                 "File: " + OneLineText(chosen));
      chosen.clear();
    }
    if (!chosen.empty()) {
      if (fs::path(chosen).extension().empty())
        chosen += ".txt";
      fn = chosen;
      PrjPost(WM_PROJECTMODIFIED, 329, 0);
    }
  }
  SourceFile = fn;
  if (!fn.empty() && fs::exists(fn, ec)) {
    TStrings lines;
    std::string why;
    if (ReadFileLines(fn, lines, &why))
      CoreText = lines;
    else
      PrjWarning("Item " + std::to_string(fId) + ": File read error",
                 "User text page file " + fn + " does not exist or could not be read",
                 "The file was not read: " + why);
  }
  if (!fn.empty())
    SetSettingText(cvTextDir, fs::path(fn).parent_path().string());
}

void TTextPage::Process(std::string& line) {
  if (line.empty())
    return;
  if (line[0] == '"') {
    std::string text = line.substr(1);
    if (!text.empty() && text.back() == '"')
      text.pop_back();
    // A quoted line is never cut at ";" and is written as it stands, so its text needs no escape.
    if (LoadingFileVersion != CurrentFileVersion) {
      // Older files wrote tab-stop lines in a packed form and a grave accent as "¬".
      if (text.starts_with("€"))
        text = DecodeEuroTabs(text);
      if (text.starts_with("#"))
        text = DecodeHashTabs(text);
      std::string out;
      for (std::size_t pos = 0;;) {
        const auto hit = text.find("¬", pos);
        out.append(text, pos, hit == std::string::npos ? std::string::npos : hit - pos);
        if (hit == std::string::npos)
          break;
        out += "`";
        pos = hit + std::string("¬").size();
      }
      text = out;
    }
    // A NUL byte (a damaged file, told as such when read) is taken as the blank the page is saved
    // with, so that the page shows what its file will hold.
    CoreText.push_back(OneLineText(std::move(text)));
    line.clear();
    return;
  }
  if (line.starts_with("=") || line.starts_with("Ø")) {
    ShowLinkLoads = false;
    line.clear();
    return;
  }
  if (line.starts_with("®")) {
    CoreText.clear();
    line.clear();
    return;
  }
  if (line.starts_with("¯")) {
    SetEdited(true);
    line.clear();
    return;
  }
  const TStoredField* f = TextPageFieldOfLine(line);
  if (f == nullptr)
    return;
  // Where each row of TextPageFields goes: what reads the value of its line and places it in the
  // page, and whether only a user text page takes the line (a project text leaves it). A new row
  // is given its place here.
  using TPlace = void (*)(TTextPage & p, const TStoredField& f, const std::string& Line);
  struct TFieldPlace {
    std::string_view Key;
    bool UserPageOnly;
    TPlace Place;
  };
  static const std::vector<TFieldPlace> places = {
      {"u#", false,
       [](TTextPage& p, const TStoredField&, const std::string& Line) {
         ReadUniqueId(p, FieldValueText(Line));
       }},
      {"uf", true,
       [](TTextPage& p, const TStoredField& f, const std::string& Line) {
         std::string fn = FreeTextOfLine(f, Line, FieldValueText(Line));
         p.SourceFile = fn;
         // A line that names no file is told, not answered by asking for one while the project
         // opens: the page shows no text until a file is chosen (not the text of a file a line
         // before it named), and the line goes back as read.
         p.fSourceNotGiven = fn.empty();
         if (p.fSourceNotGiven) {
           p.CoreText.clear();
           PrjWarning("Item " + std::to_string(p.fId) + " error",
                      "The source file is not given in the project file: the page shows no text "
                      "until a file is chosen");
           return;
         }
         p.ReadUTP(fn);
       }},
      {"ul", false,
       [](TTextPage& p, const TStoredField& f, const std::string& Line) {
         if (int yes = p.LinkLines ? 1 : 0;
             ReadFlagLine(p.fStored, "Item " + std::to_string(p.fId) + " error", f.Key, f.Field,
                          Line, f.Choices, yes))
           p.LinkLines = yes == 1;
       }},
      {"up", false,
       [](TTextPage& p, const TStoredField& f, const std::string& Line) {
         // Print options design nothing: none given keeps the page's own, told, and the line
         // goes back without a value while the page still holds them.
         p.fPrintOpsNotGivenFor.reset();
         if (TrimStr(FieldValueText(Line)).empty()) {
           p.fStored.Forget(f.Key);
           p.fPrintOpsNotGivenFor = p.PrtPrjOps;
           PrjWarning("Item " + std::to_string(p.fId) + " error",
                      "The print options are not given in the project file: the page keeps its "
                      "print options " +
                          std::to_string(p.PrtPrjOps));
         } else if (const TFieldValue v =
                        ReadStoredSetting(f, FieldValueText(Line), p.fStored, p.PrtPrjOps);
                    !v.Read) {
           PrjWarning("Item " + std::to_string(p.fId) + " error",
                      v.Fault + " in the project file: the page keeps its print options " +
                          std::to_string(p.PrtPrjOps));
         }
       }},
      {"ur", true,
       [](TTextPage& p, const TStoredField&, const std::string& Line) {
         std::string fn = FirstChars(Line.substr(2), 255);
         p.SourceFile = fn;
         p.ReadUTP(fn);
       }},
  };
  for (const TFieldPlace& at : places)
    if (at.Key == f->Key) {
      if (at.UserPageOnly && fWhat != UTP)
        return;
      at.Place(*this, *f, line);
      break;
    }
  line.clear();
}

void TTextPage::AddSaveLines(TStrings& ts) {
  if (fWhat == UTP) {
    ts.push_back("Item " + std::to_string(fId) + "=User text page");
    const TStoredField& source = TextPageField("uf");
    if (!SourceFile.empty())
      ts.push_back(FreeTextLine(source, SourceFile));
    else if (fSourceNotGiven)
      ts.push_back(StoredFieldLine(source, ""));
  } else {
    ts.push_back("Item " + std::to_string(fId) + "=Job specific text");
    ts.push_back("® [start over]");
    for (const std::string& l : CoreText)
      ts.push_back("\"" + l + "\"");
    ts.push_back("¯");
  }
  ts.push_back(StoredFieldLine(TextPageField("u#"), UniqueIdFileText()));
  // A flag refused when read goes back as read while the page holds the flag it then held.
  const TStoredField& link = TextPageField("ul");
  const int linked = LinkLines ? 1 : 0;
  ts.push_back(StoredFieldLine(
      link, fStored.Saved(FlagLineKey(link.Key, link.Choices, linked), link.Choices[linked])));
  ts.push_back(StoredFieldLine(TextPageField("up"), PrintOpsText()));
}

void TTextPage::AddQALines(TStrings& ts) {
  ts.push_back(std::to_string(UniqueId()) + ",ItemType," +
               (fWhat == UTP ? "User text page" : "Project text"));
}

void TTextPage::AddSummaryLines(TStrings& ts) {
  const std::size_t first = ts.size();
  ts.push_back(RightAligned3(fId) + (fWhat == UTP ? ":<!>User text page: " + SourceFile
                                                  : std::string(":<!>Project text")));
  // The first line worth showing: not empty and not a hidden, tab-stop or packed-tab line.
  auto qualifies = [](const std::string& l) {
    return !l.empty() && l[0] != '\x1F' && !l.starts_with("€") && l[0] != '#' && l[0] != '!';
  };
  for (std::size_t i = 0; i < CoreText.size(); ++i) {
    if (qualifies(CoreText[i])) {
      ts.push_back("<!>First line: " + StripTextCodes(FirstChars(CoreText[i], 80)));
      break;
    }
  }
  const int added = static_cast<int>(ts.size() - first);
  ts[first].insert(0, std::string{'\x1F', static_cast<char>(added)});
}

std::string TTextPage::PrintOpsText() const {
  if (fPrintOpsNotGivenFor == PrtPrjOps)
    return {};
  return StoredSettingText(TextPageField("up"), fStored, PrtPrjOps);
}

void TTextPage::XMLSaveToNode(pugi::xml_node& Node) {
  if (fWhat == UTP) {
    Node.append_attribute("ItemType") = "User text page";
    Node.append_attribute("UniqueID") = UniqueId();
    Node.append_attribute("SourceFile") = SourceFile.c_str();
  } else {
    Node.append_attribute("ItemType") = "Project text";
    Node.append_attribute("UniqueID") = UniqueId();
    Node.append_attribute("Lines") = static_cast<int>(CoreText.size());
    for (std::size_t i = 0; i < CoreText.size(); ++i)
      Node.append_attribute(("Line_" + std::to_string(i + 1)).c_str()) = CoreText[i].c_str();
  }
  Node.append_attribute("LinkLines") = LinkLines ? "Y" : "N";
  Node.append_attribute("PrintPrjOps") = PrintOpsText().c_str();
}

void TTextPage::Convert() {
  if (fWhat == PTP) {
    if (PrjAskYesNo("Convert", "Export Project Text to a User Text Page file")) {
      // The text stays in the project unless it was written to a file the page can read back.
      SourceFile.clear();
      if (SaveText()) {
        SetWhat(UTP);
        Disp(true);
      } else {
        SourceFile.clear();
      }
    }
  } else {
    if (PrjAskYesNo("Convert", "Save text from User Text Page file as Project Text")) {
      SetWhat(PTP);
      SourceFile.clear();
      Disp(true);
    }
  }
  PrjPost(WM_PROJECTMODIFIED, 125, 0);
}

bool TTextPage::WriteTextFile(const std::string& fn, bool AskReplace) {
  if (!CheckFileNotInUse(fn, AskReplace))
    return false;
  const TReplaceResult done =
      ReplaceFileKeepingBackup(fn, LinesToFileBytes(CoreText), BackupFileName(fn));
  if (!done.TargetReplaced) {
    PrjWarning("Item " + std::to_string(fId) + ": File write error",
               "User text page file " + fn + " could not be written; it is left as it was",
               WriteErrorText(fn, done));
    return false;
  }
  if (done.Error != 0)
    PrjWarning("Item " + std::to_string(fId) + ": Backup error",
               "The text was written to " + fn + " but its old contents were not kept as " +
                   BackupFileName(fn),
               WriteErrorText(BackupFileName(fn), done));
  return true;
}

bool TTextPage::SaveText() {
  // A page that reads its text from a file writes the edited text back to that same file.
  if (!SourceFile.empty())
    return WriteTextFile(SourceFile, false);
  const auto now = std::chrono::system_clock::now();
  const auto t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const long long ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const long long centis =
      ms / 10 + local.tm_sec * 100LL + local.tm_min * 6000LL + local.tm_hour * 360000LL;
  std::string chosen;
  if (TextPageDialogs.SaveTextFile)
    chosen = TextPageDialogs.SaveTextFile("SAVE TEXT TO DISK", SettingText(cvTextDir),
                                          "Text page " + std::to_string(centis) + ".txt");
  if (chosen.empty()) {
    PrjWarningMessage("Save cancelled");
    return false;
  }
  if (fs::path(chosen).extension().empty())
    chosen += ".txt";
  if (!WriteTextFile(chosen, true))
    return false;
  SourceFile = chosen;
  return true;
}

void TTextPage::SaveTextAs() {
  Disp(true);
  const std::string old = SourceFile;
  SourceFile.clear();
  const bool saved = SaveText();
  if (!saved) {
    // Nothing was written: the page keeps reading its old file.
    SourceFile = old;
  } else if (!old.empty()) {
    if (PrjAskYesNo("Save text as", "Read text from " + SourceFile + " in future"))
      PrjPost(WM_PROJECTMODIFIED, 546, 0);
    else
      SourceFile = old;
  } else {
    SourceFile.clear();
  }
  Disp(true);
}

void TTextPage::LoadNewText() {
  if (fWhat != UTP)
    return;
  const std::string old = SourceFile;
  std::string fn;
  ReadUTP(fn);
  if (fn.empty())
    SourceFile = old; // cancelled: the page keeps its file and its lines
  Disp(true);
}
