// Text pages: shown lines, summary lines, user text files and names.
#include "projects/TextPage.h"

#include "ProjectTestSupport.h"
#include "support/TestData.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using TextPage = ProjectTest;

// The cast is unchecked, so kind must be one that CreateItem makes as a TTextPage, as PTP and UTP
// are here. Items are numbered in the order they are created, which the captions and dialog titles
// below rely on.
TTextPage* NewPage(TItemTypes kind) {
  return static_cast<TTextPage*>(ProjectItems().CreateItem(kind));
}

} // namespace

TEST_F(TextPage, LinkedLinesJoinIntoParagraphs) {
  TTextPage* page = NewPage(PTP);
  // Holds one of each thing that ends a paragraph: an empty line, a line starting with a tag and a
  // "!" line. The spaces around " one " must go, or the join would show them.
  page->CoreText = {" one ", "two", "three", "", "<e>Heading", "four", "!5,10", "five"};
  EXPECT_EQ(page->ViewText(), page->CoreText);
  page->LinkLines = true;
  // Joined text gets the "<@>" mark even when the paragraph is a single line, as "four" and "five"
  // are; the lines that break paragraphs pass through unmarked.
  EXPECT_EQ(page->ViewText(),
            (TStrings{"<@>one two three", "", "<e>Heading", "<@>four", "!5,10", "<@>five"}));
}

TEST_F(TextPage, HtmlIsRecognisedInAnyCase) {
  TTextPage* page = NewPage(PTP);
  EXPECT_FALSE(page->IsHTML());
  page->CoreText = {"<hTmL><body>"};
  EXPECT_TRUE(page->IsHTML());
  // The tag must open the line: one leading space is enough for the page to count as plain text.
  page->CoreText = {" <html>"};
  EXPECT_FALSE(page->IsHTML());
}

TEST_F(TextPage, SummaryShowsTheFirstRealLineWithAKeepMark) {
  TTextPage* page = NewPage(PTP);
  // The empty line, the "!" line and the "#" line are passed over, so the fourth line is the first
  // real one.
  page->CoreText = {"", "!4,8", "#old", "x<2> is <e>area" + std::string(90, '.'), "more"};
  TStrings ts;
  page->AddSummaryLines(ts);
  ASSERT_EQ(ts.size(), 2u);
  // The byte after \x1F goes with the number of summary lines: 2 here, 1 below where only "!"
  // lines are left and no first line is shown.
  EXPECT_EQ(ts[0], std::string("\x1F\x02") + "  1:<!>Project text");
  // The long line is cut: its 15 characters with marks and 65 of the 90 dots make 80. With <2>
  // turned into ² and <e> dropped, 75 of them show.
  EXPECT_EQ(ts[1], "<!>First line: x² is area" + std::string(65, '.'));

  page->CoreText = {"!1", "!2"};
  ts.clear();
  page->AddSummaryLines(ts);
  EXPECT_EQ(ts, (TStrings{std::string("\x1F\x01") + "  1:<!>Project text"}));
}

TEST_F(TextPage, NamesCaptionsAndManagerLines) {
  TTextPage* text = NewPage(PTP);
  TTextPage* user = NewPage(UTP);
  user->SourceFile = "/home/u/notes.txt";
  EXPECT_EQ(text->ItemName(), "Project text");
  EXPECT_EQ(user->ItemName(), "User page: notes.txt");
  EXPECT_EQ(text->GetCaption(), "1: PROJECT TEXT");
  EXPECT_EQ(user->GetCaption(), "2: USER TEXT PAGE /home/u/notes.txt");
  EXPECT_EQ(user->PrjMgrLine(), "  2: User text page: /home/u/notes.txt");
  EXPECT_EQ(text->PrintDesc(256), "Text page");
  EXPECT_EQ(text->PrintDesc(1), "N/A");
}

TEST_F(TextPage, UserTextFilesAreReadAndAMissingOneIsAskedFor) {
  kvtest::TempDir dir;
  // The file holds é as the single byte E9 and ends its lines with CR LF; the page holds UTF-8
  // without line ends, and the last CR LF adds no empty line.
  kvtest::WriteBytes(dir / "t.txt", "caf\xE9\r\nline 2\r\n");
  TTextPage* page = NewPage(UTP);
  std::string fn = (dir / "t.txt").string();
  page->ReadUTP(fn);
  EXPECT_EQ(page->CoreText, (TStrings{"café", "line 2"}));

  TTextPage* missing = NewPage(UTP);
  std::vector<std::string> asked;
  TextPageDialogs.OpenTextFile = [&](const std::string& title, const std::string&) {
    asked.push_back(title);
    return std::string(); // cancelled
  };
  std::string gone = (dir / "gone.txt").string();
  missing->ReadUTP(gone);
  // The hook outlives this test but captures its locals by reference, so it is cleared before an
  // ASSERT can leave the function.
  TextPageDialogs.OpenTextFile = nullptr;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Item 2: Select User Text Page file (or enter new name to create file)");
  // Cancelling keeps the missing file's name on the page, with no text.
  EXPECT_EQ(missing->SourceFile, gone);
  EXPECT_TRUE(missing->CoreText.empty());
}

TEST_F(TextPage, ConvertingAProjectTextSavesItToAFile) {
  kvtest::TempDir dir;
  TTextPage* page = NewPage(PTP);
  page->CoreText = {"a; b"};
  TextPageDialogs.SaveTextFile = [&](const std::string& title, const std::string&,
                                     const std::string& proposed) {
    EXPECT_EQ(title, "SAVE TEXT TO DISK");
    EXPECT_EQ(proposed.substr(0, 10), "Text page ");
    // A name chosen without an extension gets ".txt", as the checks below show.
    return (dir / "out").string();
  };
  dialogs.Answer(mrYes);
  page->Convert();
  TextPageDialogs.SaveTextFile = nullptr;
  EXPECT_EQ(page->What(), UTP);
  EXPECT_EQ(page->SourceFile, (dir / "out.txt").string());
  EXPECT_EQ(kvtest::ReadBytes(dir / "out.txt"), "a; b\r\n");
}

TEST_F(TextPage, AProjectTextKeepsItsTextWhenTheExportIsCancelledOrFails) {
  kvtest::TempDir dir;
  TTextPage* page = NewPage(PTP);
  page->CoreText = {"keep me"};
  std::string chosen; // the first export is cancelled, the second names a folder that is not there
  // Reads chosen by reference at each call: empty stands for a cancelled dialog, and setting it
  // later makes the second export fail on writing.
  TextPageDialogs.SaveTextFile = [&](const std::string&, const std::string&, const std::string&) {
    return chosen;
  };
  dialogs.Answer(mrYes);
  page->Convert();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].Msg, "Save cancelled");

  chosen = (dir / "no such folder" / "t.txt").string();
  dialogs.Answer(mrYes);
  page->Convert();
  TextPageDialogs.SaveTextFile = nullptr;
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Item 1: File write error");
  EXPECT_EQ(page->What(), PTP);
  EXPECT_TRUE(page->SourceFile.empty());
  EXPECT_EQ(page->CoreText, TStrings{"keep me"});
  TStrings saved;
  page->AddSaveLines(saved);
  // The text is still saved within the project, in quotes, so a failed export loses nothing.
  EXPECT_EQ(saved[2], "\"keep me\"");
}

TEST_F(TextPage, AUserTextPageWritesItsTextBackKeepingTheOldFileAsBackup) {
  kvtest::TempDir dir;
  const auto file = dir / "notes.txt";
  kvtest::WriteBytes(file, "old\r\n");
  TTextPage* page = NewPage(UTP);
  std::string fn = file.string();
  page->ReadUTP(fn);
  page->CoreText = {"new", "caf\xC3\xA9"};
  EXPECT_TRUE(page->SaveText());
  EXPECT_EQ(kvtest::ReadBytes(file), "new\r\ncaf\xE9\r\n");
  // The backup's name replaces the first letter of the extension with "~": notes.txt becomes
  // notes.~xt.
  EXPECT_EQ(kvtest::ReadBytes(dir / "notes.~xt"), "old\r\n");
  EXPECT_TRUE(dialogs.tasks.empty()); // the page's own file: no replace question

  // A file another program holds locked is reported and left as it is.
  {
    // flock locks belong to the open file description, so this separate open conflicts with the
    // page's own even within one process. Closing fd releases the lock.
    const int fd = open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    page->CoreText = {"lost?"};
    EXPECT_FALSE(page->SaveText());
    close(fd);
  }
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "File access denied");
  EXPECT_EQ(kvtest::ReadBytes(file), "new\r\ncaf\xE9\r\n");
}

TEST_F(TextPage, SaveAsAndLoadNewFileKeepTheOldFileUnlessANewOneIsTaken) {
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "a.txt", "from a\r\n");
  kvtest::WriteBytes(dir / "b.txt", "from b\r\n");
  TTextPage* page = NewPage(UTP);
  std::string fn = (dir / "a.txt").string();
  page->ReadUTP(fn);

  std::string save, open;
  // Both hooks read their variable by reference, so assigning save or open below picks the next
  // answer; while empty, they act as cancelled dialogs.
  TextPageDialogs.SaveTextFile = [&](const std::string&, const std::string&, const std::string&) {
    return save;
  };
  TextPageDialogs.OpenTextFile = [&](const std::string&, const std::string&) { return open; };
  page->SaveTextAs(); // cancelled
  EXPECT_EQ(page->SourceFile, fn);
  page->LoadNewText(); // cancelled
  EXPECT_EQ(page->SourceFile, fn);
  EXPECT_EQ(page->CoreText, TStrings{"from a"});

  save = (dir / "copy").string();
  // The answer decides only which file the page reads from afterwards; copy.txt is written even on
  // No.
  dialogs.Answer(mrNo); // keep reading a.txt
  page->SaveTextAs();
  EXPECT_EQ(page->SourceFile, fn);
  EXPECT_EQ(kvtest::ReadBytes(dir / "copy.txt"), "from a\r\n");
  save = (dir / "copy2.txt").string();
  dialogs.Answer(mrYes); // read the new file from now on
  page->SaveTextAs();
  EXPECT_EQ(page->SourceFile, save);

  open = (dir / "b.txt").string();
  page->LoadNewText();
  EXPECT_EQ(page->SourceFile, open);
  EXPECT_EQ(page->CoreText, TStrings{"from b"});
  TextPageDialogs.SaveTextFile = nullptr;
  TextPageDialogs.OpenTextFile = nullptr;
}
