// The project file: frame, round trips, the check step, the line queue and older files.
#include "projects/ProjectFile.h"

#include "ProjectTestSupport.h"
#include "foundation/Codepage.h"
#include "foundation/Settings.h"
#include "projects/KVHLCheckProjectFile.h"
#include "projects/TextPage.h"
#include "support/TestData.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using ProjectFile = ProjectTest;

TTextPage* Page(int pos) {
  return dynamic_cast<TTextPage*>(ProjectItems().ItemAt(pos));
}

TStrings SavedLines() {
  TStrings lines;
  ProjectItems().AddSaveLines(lines);
  return lines;
}

bool Has(const TStrings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A small project of text pages with texts that stress the line structure.
void BuildSample() {
  PrjInfo.Started = "1 Jan 2020 by AB";
  PrjInfo.Field[1] = "12 High St; Leeds";
  PrjInfo.Field[2] = "Garage {rear}";
  PrjInfo.SetProjectId("KV-20200101-00042");
  PrjInfo.SummaryNotes = true;
  PrjInfo.UseAdvSteel = uAdvFlag;
  PrjInfo.LoadEntry = leDeadLive;
  PrjInfo.MakeQAFile = true;
  PrjInfo.PrtBMSFDiagram = true;
  ProjectItems().UserNotes = {"Check; site", "  indented note", ""};
  auto* a = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
  a->CoreText = {"Design notes {draft}", "Loads; see `calc` ¬", "",          "#1 not a tab line",
                 "€ euro first",         "  leading blanks  ",  "\"quoted\""};
  a->LinkLines = true;
  auto* b = static_cast<TTextPage*>(ProjectItems().CreateItem(UTP));
  b->SourceFile = "/nonexistent/notes;jl [load entry]=total.txt";
  b->PrtPrjOps = 0;
}

} // namespace

TEST_F(ProjectFile, VersionCharactersNameTheirFamily) {
  EXPECT_EQ(ProductLetterOfFileType(250), 'S');
  EXPECT_EQ(ProductLetterOfFileType(161), 'P');
  EXPECT_EQ(ProductLetterOfFileType(249), 0);
  EXPECT_EQ(ProductLetterOfFileType(65), 0);
  EXPECT_EQ(VersionTagOfFileType(250), "[KV4.53]");
  EXPECT_EQ(VersionTagOfFileType(24), "[Halvoran 7]");
  EXPECT_EQ(VersionTagOfFileType(100), "[unknown]");
  int members = 0;
  for (int c = 0; c < 256; ++c)
    members += IsProjectFileType(c);
  EXPECT_EQ(members, 18);
}

TEST_F(ProjectFile, FrameOfAnEmptyProject) {
  const TStrings lines = SavedLines();
  EXPECT_EQ(lines[0], "ú Korvantis 7 project file created 14 Dec 2026 093015 by AB [KV4.53]");
  EXPECT_EQ(Utf8ToWin1252(lines[0])[0], '\xFA');
  EXPECT_EQ(lines[1], "{Version " + Brand.VerStr + "}");
  EXPECT_EQ(lines[3], "à  [project started]=14 Dec 2026 by AB");
  EXPECT_EQ(lines[8], "jt1 [Site address]=");
  EXPECT_TRUE(Has(lines, "js [project options]="));
  EXPECT_TRUE(Has(lines, "jl [load entry]=total"));
  EXPECT_TRUE(Has(lines, "{ITEM DATA [0 items] }"));
  EXPECT_EQ(lines.back(), "- END OF FILE - [" + std::to_string(lines.size()) + " lines written]");
  ProjectItems().CreateItem(PTP);
  EXPECT_TRUE(Has(SavedLines(), "{ITEM DATA [1 item] }"));
}

// The defaults of new beams for printing diagrams: a project without them writes the standard
// file; one with them keeps them through a save and a read.
TEST_F(ProjectFile, PrintDiagramDefaultsAreWrittenOnlyWhenSetAndReadBack) {
  const auto jg = [](const TStrings& Lines) {
    return std::count_if(Lines.begin(), Lines.end(),
                         [](const std::string& l) { return l.starts_with("jg"); });
  };
  EXPECT_EQ(jg(SavedLines()), 0);
  const std::pair<bool, bool> cases[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& [load, bmsf] : cases) {
    PrjInfo.PrtLoadDiagram = load;
    PrjInfo.PrtBMSFDiagram = bmsf;
    const TStrings lines = SavedLines();
    EXPECT_EQ(jg(lines), 1);
    kvtest::TempDir dir;
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "p.kvw"));
    PrjInfo.PrtLoadDiagram = !load;
    PrjInfo.PrtBMSFDiagram = !bmsf;
    ASSERT_TRUE(Load(dir / "p.kvw"));
    EXPECT_EQ(PrjInfo.PrtLoadDiagram, load);
    EXPECT_EQ(PrjInfo.PrtBMSFDiagram, bmsf);
  }
}

TEST_F(ProjectFile, FreeTextCannotBreakTheLineStructure) {
  BuildSample();
  SetSettingText(cvProjectField3, "Client {x} = name");
  const TStrings lines = SavedLines();
  SetSettingText(cvProjectField3, "Client");
  EXPECT_TRUE(Has(lines, "jt1 [Site address]=12 High St¬ Leeds"));
  EXPECT_TRUE(Has(lines, "jt3 [Client (x) = name]="));
  EXPECT_TRUE(Has(lines, "js [project options]=NF"));
  EXPECT_TRUE(Has(lines, "jg [print diagrams]=B"));
  EXPECT_TRUE(Has(lines, "jn [project note]=Check¬ site"));
  // A quoted line is never cut, so its text stands as typed.
  EXPECT_TRUE(Has(lines, "\"Loads; see `calc` ¬\""));
  EXPECT_TRUE(Has(lines, "{2: User text page: /nonexistent/notes,jl [load entry]=total.txt}"));
  EXPECT_TRUE(Has(lines, "ufe [source file]=/nonexistent/notes`jl [load entry]=total.txt"));
  for (const std::string& l : lines) {
    if (!l.starts_with("\"")) {
      EXPECT_EQ(l.find(';'), std::string::npos) << l;
    }
  }
}

TEST_F(ProjectFile, WrittenReadAndWrittenAgainIsByteIdentical) {
  kvtest::TempDir dir;
  BuildSample();
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "a.kvw"));
  ASSERT_TRUE(Load(dir / "a.kvw"));
  ASSERT_EQ(ProjectItems().Count(), 2);
  EXPECT_EQ(Page(0)->CoreText[1], "Loads; see `calc` ¬");
  EXPECT_EQ(Page(0)->CoreText[3], "#1 not a tab line");
  EXPECT_EQ(PrjInfo.Field[1], "12 High St; Leeds");
  EXPECT_EQ(PrjInfo.Field[2], "Garage {rear}");
  EXPECT_TRUE(PrjInfo.PrtBMSFDiagram);
  EXPECT_FALSE(PrjInfo.PrtLoadDiagram);
  EXPECT_EQ(PrjInfo.LoadEntry, leDeadLive); // a ";" in a file name must not become a command
  EXPECT_EQ(Page(1)->SourceFile, "/nonexistent/notes;jl [load entry]=total.txt");
  EXPECT_EQ(ProjectItems().UserNotes, (TStrings{"Check; site", "  indented note", ""}));
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "b.kvw"));
  EXPECT_EQ(kvtest::ReadBytes(dir / "a.kvw"), kvtest::ReadBytes(dir / "b.kvw"));
  DispatchPostedMessages();
  EXPECT_GE(main.Count(WM_PROJECTSAVED), 1);
}

TEST(FileLines, SplitAtEveryLineEndAndKeepALastLineWithoutOne) {
  const std::vector<std::pair<std::string, TStrings>> cases{
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\n\n\r", {"", "", ""}},
      {"  \r\n\t", {"  ", "\t"}},
      // Windows-1252 characters among ASCII lines, at a line's start and end and beside a CR.
      {"x\r\n\xE9t\xE9\r\n\x96\nend", {"x", "\u00E9t\u00E9", "\u2013", "end"}},
      {"abcdefgh\x80\r\nijklmnopq\r\xAC", {"abcdefgh\u20AC", "ijklmnopq", "\u00AC"}},
  };
  for (const auto& [bytes, lines] : cases)
    EXPECT_EQ(FileBytesToLines(bytes), lines) << testing::PrintToString(bytes);
}

// A file is read in pieces of 64 kB cut after a line end: a CR LF, a lone CR or LF and a long line
// at or across the places where a piece ends give the lines the whole file gives.
TEST(FileLines, PiecesOfAFileGiveItsLines) {
  kvtest::TempDir dir;
  constexpr std::size_t piece = 64u << 10;
  for (const char* end : {"\r\n", "\r", "\n", "\n\r"})
    for (std::size_t at = piece - 3; at <= piece + 2; ++at) {
      // A line end at `at`, a short line, a line across two ends of pieces, and no end of line.
      const std::string bytes = std::string(at, 'a') + end + "b\x96\r" +
                                std::string(2 * piece, 'c') + "\r\n\r\nd" + end + "\xE9";
      kvtest::WriteBytes(dir / "f.txt", bytes);
      TStrings lines;
      ASSERT_TRUE(ReadFileInPieces(dir / "f.txt", [&lines](std::string_view p) {
        ForEachFileLine(p, [&lines](std::string& l) { lines.push_back(std::move(l)); });
      }));
      ASSERT_EQ(lines, FileBytesToLines(bytes)) << testing::PrintToString(end) << " at " << at;
    }
}

// The reader takes lines ended by CR LF, LF or CR alike, a last line without its end included:
// the same project comes back from each, with no word of damage.
TEST_F(ProjectFile, AFileReadsAlikeWhateverItsLineEnds) {
  kvtest::TempDir dir;
  BuildSample();
  // Far more than one piece of the reader's buffer.
  for (int i = 0; i < 12000; ++i)
    Page(0)->CoreText.push_back("Line " + std::to_string(i) + " \u00E9\u2013; `x`");
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "a.kvw"));
  const std::string crlf = kvtest::ReadBytes(dir / "a.kvw");
  ASSERT_GT(crlf.size(), 3u * (64u << 10));
  ASSERT_TRUE(crlf.ends_with("lines written]\r\n"));
  auto replaced = [&crlf](const std::string& with) {
    std::string out;
    for (std::size_t i = 0; i < crlf.size(); ++i)
      if (crlf.compare(i, 2, "\r\n") == 0) {
        out += with;
        ++i;
      } else {
        out += crlf[i];
      }
    return out;
  };
  const std::string lf = replaced("\n");
  const std::vector<std::pair<std::string, std::string>> forms{
      {"LF", lf},
      {"CR", replaced("\r")},
      {"CR LF, none after the last line", crlf.substr(0, crlf.size() - 2)},
      {"LF, none after the last line", lf.substr(0, lf.size() - 1)},
  };
  for (const auto& [what, bytes] : forms) {
    SCOPED_TRACE(what);
    kvtest::WriteBytes(dir / "b.kvw", bytes);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(dir / "b.kvw"));
    EXPECT_EQ(dialogs.tasks.size(), 0u); // no "Project file incomplete"
    EXPECT_EQ(Page(0)->CoreText[1], "Loads; see `calc` \u00AC");
    EXPECT_EQ(Page(0)->CoreText[4], "\u20AC euro first");
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "c.kvw"));
    EXPECT_EQ(kvtest::ReadBytes(dir / "c.kvw"), crlf);
  }
}

TEST_F(ProjectFile, SavingKeepsABackupAndRefusesAMissingFolder) {
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "p.kvw", "old");
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "p.kvw"));
  EXPECT_EQ(kvtest::ReadBytes(dir / "p.~vw"), "old");
  EXPECT_FALSE(ProjectItems().SaveFile(dir / "missing" / "p.kvw"));
  EXPECT_EQ(dialogs.tasks.back().Title, "Project save not possible");
  EXPECT_FALSE(ProjectItems().SaveFile(""));
}

TEST_F(ProjectFile, AFailedWriteIsNotReportedAsSaved) {
  // The folder exists but nothing can be created in it.
  ProjectItems().CreateItem(PTP);
  EXPECT_FALSE(ProjectItems().SaveFile("/proc/kvtest-project.kvw"));
  EXPECT_EQ(dialogs.tasks.back().Title, "Project not saved");
}

TEST_F(ProjectFile, CheckStepNormalisesLines) {
  TStrings lines{"ú header",
                 "{Version 7.21}",
                 "JT1 [Site {c}]=x {kept} y",
                 "UL [link]=Y {comment} z",
                 "\"Quoted {Text} Stays\"",
                 "L",
                 "Item 1=Job specific text",
                 "  BJ1 old key",
                 "SP2 old key",
                 "l/ {kept}",
                 "",
                 "a project started=1 Jan 2020 by AB",
                 "a last saved=2 Jan 2020 by AB",
                 "o Korvantis project file",
                 "? Halvoran project file"};
  ASSERT_TRUE(CheckProjectFile(lines));
  EXPECT_EQ(lines, (TStrings{"ú header", "jt1 [Site ]=x {kept} y", "ul [link]=Y  z",
                             "\"Quoted {Text} Stays\"", "L", "item 1=Job specific text",
                             "lj1 old key", "l:2 old key", "l/ {kept}", "à=1 Jan 2020 by AB",
                             VersionCharText(23) + " Korvantis project file",
                             VersionCharText(24) + " Halvoran project file"}));
  TStrings empty;
  EXPECT_FALSE(CheckProjectFile(empty));
  TStrings firstEmpty{"", "x"};
  EXPECT_FALSE(CheckProjectFile(firstEmpty));
}

// The user's own texts (project fields, locations, load names, notes, bearing texts, file names)
// keep their braces after the key; a comment in their key or description still goes, and so does
// one in any other line.
TEST_F(ProjectFile, CheckStepKeepsBracesInTheUsersText) {
  const std::pair<std::string, std::string> cases[] = {
      {"lj [location {c}]=Bay {2}", "lj [location ]=Bay {2}"},
      {"LD12DE [load desc]=Wall {brick}", "ld12DE [load desc]=Wall {brick}"},
      {"b/=see {a}", "b/=see {a}"},
      {"t(older {note}", "t(older {note}"},
      {"tb2/=pad {x}", "tb2/=pad {x}"},
      {"bb1+ [add desc]=tank {y}", "bb1+ [add desc]=tank {y}"},
      {"ufe [source file]=/home/{x}.txt", "ufe [source file]=/home/{x}.txt"},
      {"bb1+dead [add dead]=2 {z}", "bb1+dead [add dead]=2 "},
      {"ld1w1 [load]=4 {kN}", "ld1w1 [load]=4 "},
      {"{1: Beam: B1 = x}", ""},
  };
  for (const auto& [in, out] : cases) {
    TStrings lines{"ú header", in};
    ASSERT_TRUE(CheckProjectFile(lines));
    EXPECT_EQ(lines, (out.empty() ? TStrings{"ú header"} : TStrings{"ú header", out})) << in;
  }
}

TEST_F(ProjectFile, QueueSplitsSemicolonsAndDefersHashLines) {
  Feed({"ú x", "item 1=Job specific text", "#\"last\"", "\"a\";\"b\"", "ul=Y;up=3;\"c\""});
  ASSERT_EQ(ProjectItems().Count(), 1);
  // A quoted line is literal text; the other line is three lines; the "#" line comes last.
  EXPECT_EQ(Page(0)->CoreText, (TStrings{"a\";\"b", "c", "last"}));
  EXPECT_TRUE(Page(0)->LinkLines);
  EXPECT_EQ(Page(0)->PrtPrjOps, 3);
}

TEST_F(ProjectFile, LinesOfItemsThatCannotBeCreatedNeverReachTheItemBefore) {
  Feed({"ú x", "item 1=Job specific text", "\"one\"", "item 2=Steel beam", "\"beam text\"",
        "ur /tmp/x", "item 3=Qwerty", "\"more\"", "item 4=User text page", "ul=Y",
        "- END OF FILE - [9 lines written]"});
  ASSERT_EQ(ProjectItems().Count(), 2);
  EXPECT_EQ(Page(0)->CoreText, (TStrings{"one"}));
  EXPECT_EQ(Page(1)->Id(), 2);
  EXPECT_TRUE(Page(1)->LinkLines);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Items skipped");
  EXPECT_EQ(dialogs.tasks[0].Text, "2 items of a kind this version cannot read were skipped");
  EXPECT_EQ(main.Count(WM_PROJECTSAVED), 1);
}

TEST_F(ProjectFile, LinesThatReadFilesOrQuitAreIgnored) {
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "cmd.txt", "item 1=Job specific text\r\n");
  const std::string name = (dir / "cmd.txt").string();
  Feed({"ú x", "*" + name, "**" + name, VersionCharText(254) + name, "x", "jt1 [a]=kept"});
  EXPECT_EQ(ProjectItems().Count(), 0);
  EXPECT_EQ(PrjInfo.Field[1], "kept");
}

TEST_F(ProjectFile, AFailingLineIsReportedAndLoadingGoesOn) {
  class Throwing : public TTextPage {
  public:
    using TTextPage::TTextPage;
    void Process(std::string& line) override {
      if (line == "boom")
        throw std::runtime_error("bad value");
      TTextPage::Process(line);
    }
  };
  RegisterItemKind(PTP, [](TItemTypes k, int id, int wn) {
    return std::make_unique<Throwing>(k, id, wn, woText);
  });
  Feed({"ú x", "item 1=Job specific text", "boom", "\"after\""});
  RegisterItemKind(PTP, [](TItemTypes k, int id, int wn) {
    return std::make_unique<TTextPage>(k, id, wn, woText);
  });
  // Told once, as the item's, naming the line; the item is marked failed and reads on.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Item 1 error");
  EXPECT_EQ(dialogs.tasks[0].Text, "Loading error: bad value");
  EXPECT_TRUE(dialogs.tasks[0].Footer.starts_with("Line: boom\n"));
  EXPECT_TRUE(Page(0)->Failed());
  EXPECT_EQ(Page(0)->CoreText, (TStrings{"after"}));
  EXPECT_TRUE(LineQueue.empty());
  EXPECT_FALSE(ShellBusy);
}

TEST_F(ProjectFile, ProjectDataLines) {
  Feed({"ú x", "jsn+", "jt2 [Job = ref]=A=B", "jt3 [x]=a¬b", "jid [ProjectId]=KV-1", "jqa=Y",
        "jl [load entry]=dead/live", "jg [print diagrams]=LB"});
  EXPECT_TRUE(PrjInfo.SummaryNotes);
  EXPECT_EQ(PrjInfo.Field[2], "A=B");
  EXPECT_EQ(PrjInfo.Field[3], "a;b");
  EXPECT_EQ(PrjInfo.ProjectId(), "KV-1");
  EXPECT_TRUE(PrjInfo.MakeQAFile);
  EXPECT_TRUE(PrjInfo.DeadLive());
  EXPECT_TRUE(PrjInfo.PrtLoadDiagram);
  EXPECT_TRUE(PrjInfo.PrtBMSFDiagram);
  Feed({"js [project options]=si"});
  EXPECT_FALSE(PrjInfo.SummaryNotes);
  EXPECT_TRUE(PrjInfo.PrtPrjIncSummary);
  EXPECT_EQ(PrjInfo.UseAdvSteel, uAdvIgnore);
}

TEST_F(ProjectFile, SiblingFilesWarnAndStartWithTotalLoads) {
  PrjInfo.LoadEntry = leDeadLive;
  Feed({VersionCharText(161) + " old"});
  EXPECT_TRUE(PrjInfo.TotLoads());
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, "This is a Halvoran file: some data may not be recognised");
}

TEST_F(ProjectFile, ReadingStartsFromAFreshProjectRecord) {
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "p.kvw", "\xFA x\r\njt1 [a]=one\r\n- END\r\n");
  PrjInfo.Field[2] = "left over";
  PrjInfo.NewBeamAutoOW = true;
  ProjectItems().UserNotes = {"old note"};
  ASSERT_TRUE(Load(dir / "p.kvw"));
  EXPECT_EQ(PrjInfo.Field[1], "one");
  EXPECT_EQ(PrjInfo.Field[2], "");
  EXPECT_FALSE(PrjInfo.NewBeamAutoOW);
  EXPECT_TRUE(ProjectItems().UserNotes.empty());
  kvtest::WriteBytes(dir / "empty.kvw", "");
  EXPECT_FALSE(Load(dir / "empty.kvw"));
  EXPECT_EQ(dialogs.tasks.back().Text, "Korvantis 7 cannot read this file");
}

TEST_F(ProjectFile, OlderFilesConvert) {
  const auto file = kvtest::TestDataPath("projects/old-header.kvw");
  // Its first byte is no version character: the loader refuses it, as the Open command does.
  EXPECT_FALSE(Load(file));
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "File data error");
  EXPECT_EQ(dialogs.tasks.back().Text, "This file cannot be read by Korvantis 7");
  EXPECT_EQ(ProjectItems().Count(), 0);
  // Its lines still convert through the check step and the queue.
  TStrings lines;
  ASSERT_TRUE(ReadFileLines(file, lines));
  ASSERT_TRUE(CheckProjectFile(lines));
  std::erase_if(lines, [](const std::string& l) { return l.empty() || l.starts_with("{"); });
  Feed(lines);
  EXPECT_EQ(PrjInfo.Started, "1 Jan 2020 by AB");
  EXPECT_EQ(PrjInfo.Field[1], "Old Road");
  EXPECT_TRUE(PrjInfo.SummaryNotes);
  ASSERT_EQ(ProjectItems().Count(), 1);
  // Packed tab-stop lines and "¬" for a grave accent are read as older versions wrote them.
  EXPECT_EQ(Page(0)->CoreText,
            (TStrings{"!10,-72", "!6,-10", "Grave ` accent", "Text; with semicolon"}));
  EXPECT_EQ(Page(0)->UniqueId(), 1007);
}
