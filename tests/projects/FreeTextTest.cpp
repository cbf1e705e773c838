// Free text in project files: the escape of keyed values, the older forms it must keep reading
// and writing, and texts of every kind carried through a saved and reloaded file.
#include "ProjectTestSupport.h"
#include "foundation/Codepage.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "support/TestData.h"

#include <random>

namespace fs = std::filesystem;

namespace {

using FreeText = ProjectTest;

const std::vector<std::string> Alphabet{";", "`", "¬", "\"", "a", "é"};

// Every text of up to MaxLen characters of the alphabet.
std::vector<std::string> AllTexts(std::size_t MaxLen) {
  std::vector<std::string> all{""};
  std::vector<std::string> layer{""};
  for (std::size_t n = 1; n <= MaxLen; ++n) {
    std::vector<std::string> next;
    for (const std::string& t : layer)
      for (const std::string& c : Alphabet)
        next.push_back(t + c);
    all.insert(all.end(), next.begin(), next.end());
    layer = std::move(next);
  }
  return all;
}

std::string RandomText(std::mt19937& gen, std::size_t maxLen) {
  std::uniform_int_distribution<std::size_t> len(0, maxLen);
  std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
  std::string s;
  for (std::size_t n = len(gen); n > 0; --n)
    s += Alphabet[pick(gen)];
  return s;
}

// The older writer of notes wrote ";" as the grave accent and nothing else; its reader turned the
// grave accent back into ";".
std::string OlderNoteWriter(const std::string& s) {
  return ReplaceChar(U';', U'`', s);
}
std::string OlderNoteReader(const std::string& s) {
  return ReplaceChar(U'`', U';', s);
}

TTextPage* Page(int pos) {
  return dynamic_cast<TTextPage*>(ProjectItems().ItemAt(pos));
}

TTextPage* AddPage(TItemTypes kind) {
  return static_cast<TTextPage*>(ProjectItems().CreateItem(kind));
}

} // namespace

TEST(FreeTextEscape, WrittenForms) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {";", "`"},       {"`", "¬`"},      {"¬", "¬"},         {"a¬b", "a¬b"},   {"¬¬", "¬¬"},
      {"¬;", "¬¬`"},    {"¬`", "¬¬¬`"},   {"``", "¬`¬`"},     {"a;b;", "a`b`"}, {"¬¬;", "¬¬¬¬`"},
      {"x–é;", "x–é`"}, {"end¬", "end¬"}, {"\"q\"", "\"q\""}, {"", ""}};
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(EscapeFreeText(text), written) << text;
    EXPECT_EQ(UnescapeFreeText(written), text) << written;
  }
}

// Texts as a file may hold them, also forms the writer never makes: only a grave accent and the
// run of "¬" just before it change. A "¬" is two bytes; a lone byte of it is no "¬".
TEST(FreeTextEscape, ReadForms) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"plain text", "plain text"},
      {"`", ";"},
      {"a`b`", "a;b;"},
      {"``", ";;"},
      {"¬`", "`"},
      {"¬¬`", "¬;"},
      {"¬¬¬`", "¬`"},
      {"¬¬¬¬¬`x", "¬¬`x"},
      {"¬x`", "¬x;"},
      {"`¬", ";¬"},
      {"¬`¬`", "``"},
      {"x¬¬`¬`", "x¬;`"},
      {"¬ ¬`", "¬ `"},
      {"\xC2`", "\xC2;"},
      {"\xAC`", "\xAC;"},
      {"\xC2\xC2\xAC`", "\xC2`"},
      {"\xAC\xC2\xAC`", "\xAC`"},
      {"é`–¬", "é;–¬"},
  };
  for (const auto& [read, text] : cases)
    EXPECT_EQ(UnescapeFreeText(read), text) << read;
}

TEST(FreeTextEscape, EveryTextComesBackAndNoWrittenFormHoldsASemicolon) {
  for (const std::string& s : AllTexts(6)) {
    const std::string w = EscapeFreeText(s);
    ASSERT_EQ(UnescapeFreeText(w), s) << s;
    ASSERT_EQ(w.find(';'), std::string::npos) << s;
  }
  std::mt19937 gen(20260514);
  for (int i = 0; i < 20000; ++i) {
    const std::string s = RandomText(gen, 40);
    ASSERT_EQ(UnescapeFreeText(EscapeFreeText(s)), s) << s;
  }
}

TEST(FreeTextEscape, KeepsTheOlderNoteForm) {
  // Writing: a text without a grave accent and without "¬" just before ";" is written as the
  // older writer wrote it. Reading: every older file reads as that writer meant, unless it holds
  // "¬" just before a grave accent (a note that held "¬;").
  int olderTexts = 0;
  for (const std::string& s : AllTexts(6)) {
    if (s.find('`') != std::string::npos || s.find("¬;") != std::string::npos)
      continue;
    ++olderTexts;
    ASSERT_EQ(EscapeFreeText(s), OlderNoteWriter(s)) << s;
    ASSERT_EQ(UnescapeFreeText(OlderNoteWriter(s)), OlderNoteReader(OlderNoteWriter(s))) << s;
  }
  EXPECT_GT(olderTexts, 10000);
}

TEST_F(FreeText, TextsOfEveryKindSurviveTheFile) {
  kvtest::TempDir dir;
  std::mt19937 gen(7);
  for (int round = 0; round < 40; ++round) {
    ProjectItems().ZapItems();
    PrjInfo.Reset();
    std::vector<std::string> fields(5);
    for (int n = 1; n <= 4; ++n)
      // The reader drops leading blanks of a value; the alphabet has none.
      fields[n] = PrjInfo.Field[n] = RandomText(gen, 12);
    ProjectItems().UserNotes = {RandomText(gen, 12), RandomText(gen, 12)};
    const TStrings notes = ProjectItems().UserNotes;
    TTextPage* text = AddPage(PTP);
    text->CoreText = {RandomText(gen, 12), RandomText(gen, 12), ""};
    const TStrings core = text->CoreText;
    TTextPage* user = AddPage(UTP);
    const std::string file = (dir / "missing" / ("n" + RandomText(gen, 8) + ".txt")).string();
    user->SourceFile = file;

    ASSERT_TRUE(ProjectItems().SaveFile(dir / "a.kvw"));
    const std::string bytes = kvtest::ReadBytes(dir / "a.kvw");
    ProjectItems().ZapItems();
    ASSERT_TRUE(Load(dir / "a.kvw"));
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(PrjInfo.Field[n], fields[n]);
    EXPECT_EQ(ProjectItems().UserNotes, notes);
    ASSERT_EQ(ProjectItems().Count(), 2);
    EXPECT_EQ(Page(0)->CoreText, core);
    EXPECT_EQ(Page(1)->SourceFile, file);
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "a.kvw"));
    EXPECT_EQ(kvtest::ReadBytes(dir / "a.kvw"), bytes);
  }
}

TEST_F(FreeText, FilesOfTheOlderWriterReadAsWritten) {
  kvtest::TempDir dir;
  // Project fields: ";" was written as "¬"; a grave accent stood as itself. A text page's file
  // name and quoted text lines were written as they stood.
  const std::string older = "ú Korvantis 7 project file created 1 Jan 2024 101500 by AB [KV4.53]\n"
                            "jt1 [Site address]=4 Mill Lane¬ Otley\n"
                            "jt2 [Client]=O`Brien\n"
                            "Item 1=Job specific text\n"
                            "® [start over]\n"
                            "\"Grave ` accent; semicolon and ¬ sign\"\n"
                            "¯\n"
                            "Item 2=User text page\n"
                            "uf [source file]=/none/O`Brien ¬2.txt\n"
                            "- END OF FILE - [9 lines written]\n";
  kvtest::WriteBytes(dir / "old.kvw", Utf8ToWin1252(older));
  ASSERT_TRUE(Load(dir / "old.kvw"));
  EXPECT_EQ(PrjInfo.Field[1], "4 Mill Lane; Otley");
  EXPECT_EQ(PrjInfo.Field[2], "O`Brien");
  ASSERT_EQ(ProjectItems().Count(), 2);
  EXPECT_EQ(Page(0)->CoreText, (TStrings{"Grave ` accent; semicolon and ¬ sign"}));
  EXPECT_EQ(Page(1)->SourceFile, "/none/O`Brien ¬2.txt");

  // Written again, the lines the older writer could write come out as it wrote them.
  TStrings lines;
  ProjectItems().AddSaveLines(lines);
  for (const char* l :
       {"jt1 [Site address]=4 Mill Lane¬ Otley", "jt2 [Job]=O`Brien",
        "\"Grave ` accent; semicolon and ¬ sign\"", "uf [source file]=/none/O`Brien ¬2.txt"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l;

  // A field holding "¬" itself cannot take the older form: its key carries the mark.
  PrjInfo.Field[3] = "a¬b; c`";
  lines.clear();
  ProjectItems().AddSaveLines(lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "jt3e [Client]=a¬b` c¬`"), lines.end());
}

// ---- A project file that was cut short ---------------------------------------------------------

namespace {

// Saves six project texts and answers the file's lines.
TStrings SixItemFile(const fs::path& file) {
  for (int i = 0; i < 6; ++i)
    AddPage(PTP)->CoreText = {"page " + std::to_string(i + 1)};
  EXPECT_TRUE(ProjectItems().SaveFile(file));
  return FileBytesToLines(kvtest::ReadBytes(file));
}

void WriteLines(const fs::path& file, const TStrings& lines) {
  kvtest::WriteBytes(file, LinesToFileBytes(lines));
}

// The position of the first line that begins with Head.
std::size_t LineOf(const TStrings& lines, const std::string& head) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with(head))
      return i;
  ADD_FAILURE() << head;
  return lines.size();
}

} // namespace

TEST_F(FreeText, ACutShortFileNamesTheMissingItemsAndSavingAsksFirst) {
  kvtest::TempDir dir;
  TStrings lines = SixItemFile(dir / "whole.kvw");
  ProjectItems().ZapItems();
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(dir / "whole.kvw"));
  EXPECT_EQ(ProjectItems().Count(), 6);
  EXPECT_TRUE(dialogs.tasks.empty());
  EXPECT_TRUE(ProjectItems().MissingFromFile.empty());

  // Cut after the third item's block.
  lines.resize(LineOf(lines, "Item 4="));
  WriteLines(dir / "cut.kvw", lines);
  ASSERT_TRUE(Load(dir / "cut.kvw"));
  EXPECT_EQ(ProjectItems().Count(), 3);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Project file incomplete");
  const std::string& text = dialogs.tasks[0].Text;
  EXPECT_NE(text.find("names 6 items, but 3 arrived"), std::string::npos) << text;
  for (const char* item : {"4: Project text", "5: Project text", "6: Project text"})
    EXPECT_NE(text.find(item), std::string::npos) << text;
  EXPECT_EQ(text.find("3: Project text"), std::string::npos) << text;
  EXPECT_NE(text.find("end line (\"- END OF FILE -\") is missing"), std::string::npos) << text;
  EXPECT_EQ(dialogs.tasks[0].Footer, (dir / "cut.kvw").string());
  EXPECT_FALSE(ProjectItems().MissingFromFile.empty());

  // Autosave never asks and never writes; No writes nothing; Yes saves and clears the mark.
  const std::string cutBytes = kvtest::ReadBytes(dir / "cut.kvw");
  EXPECT_FALSE(ProjectItems().ConfirmSaveDropsMissing(false));
  dialogs.Answer(mrNo);
  EXPECT_FALSE(ProjectItems().ConfirmSaveDropsMissing(true));
  EXPECT_EQ(dialogs.tasks.back().Title, "Save incomplete project?");
  EXPECT_NE(dialogs.tasks.back().Text.find("6: Project text"), std::string::npos);
  EXPECT_EQ(kvtest::ReadBytes(dir / "cut.kvw"), cutBytes);
  dialogs.Answer(mrYes);
  EXPECT_TRUE(ProjectItems().ConfirmSaveDropsMissing(true));
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "cut.kvw"));
  EXPECT_TRUE(ProjectItems().MissingFromFile.empty());
  // Closing the project forgets the mark too.
  ProjectItems().MissingFromFile = "x";
  ProjectItems().ZapItems();
  EXPECT_TRUE(ProjectItems().ConfirmSaveDropsMissing(false));
}

TEST_F(FreeText, AnEndLineThatIsMissingOrCountsMoreLinesShowsAFileCutShort) {
  kvtest::TempDir dir;
  const TStrings whole = SixItemFile(dir / "whole.kvw");

  // All items arrived, but the file stops inside the last block.
  TStrings lines = whole;
  lines.resize(LineOf(lines, "Item 6=") + 3);
  WriteLines(dir / "a.kvw", lines);
  ProjectItems().ZapItems();
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(dir / "a.kvw"));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text.find("Missing"), std::string::npos);
  EXPECT_NE(dialogs.tasks[0].Text.find("is missing: the file was cut short"), std::string::npos);
  EXPECT_FALSE(ProjectItems().MissingFromFile.empty());

  // Lines lost from the middle: the end line counts more lines than arrived.
  lines = whole;
  const std::size_t at = LineOf(lines, "Item 2=");
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at + 1),
              lines.begin() + static_cast<std::ptrdiff_t>(at + 3));
  WriteLines(dir / "b.kvw", lines);
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(dir / "b.kvw"));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_NE(dialogs.tasks[0].Text.find("counts " + std::to_string(whole.size()) +
                                       " lines written, but only " +
                                       std::to_string(whole.size() - 2) + " arrived"),
            std::string::npos)
      << dialogs.tasks[0].Text;

  // Files of older frames carry no item list and are never taken for cut short.
  EXPECT_EQ(ProjectFileShortfall({"ú x", "item 1=Job specific text"}), "");
}
