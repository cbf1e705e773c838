// Text pages: shown lines, summary lines, user text files and names.
#include "projects/TextPage.h"

#include "ProjectTestSupport.h"
#include "support/TestData.h"

namespace {

using TextPage = ProjectTest;

TTextPage* NewPage(TItemTypes kind) {
  return static_cast<TTextPage*>(ProjectItems().CreateItem(kind));
}

} // namespace

TEST_F(TextPage, LinkedLinesJoinIntoParagraphs) {
  TTextPage* page = NewPage(PTP);
  page->CoreText = {" one ", "two", "three", "", "<e>Heading", "four", "!5,10", "five"};
  EXPECT_EQ(page->ViewText(), page->CoreText);
  page->LinkLines = true;
  EXPECT_EQ(page->ViewText(),
            (TStrings{"<@>one two three", "", "<e>Heading", "<@>four", "!5,10", "<@>five"}));
}

TEST_F(TextPage, HtmlIsRecognisedInAnyCase) {
  TTextPage* page = NewPage(PTP);
  EXPECT_FALSE(page->IsHTML());
  page->CoreText = {"<hTmL><body>"};
  EXPECT_TRUE(page->IsHTML());
  page->CoreText = {" <html>"};
  EXPECT_FALSE(page->IsHTML());
}

TEST_F(TextPage, SummaryShowsTheFirstRealLineWithAKeepMark) {
  TTextPage* page = NewPage(PTP);
  page->CoreText = {"", "!4,8", "#old", "x<2> is <e>area" + std::string(90, '.'), "more"};
  TStrings ts;
  page->AddSummaryLines(ts);
  ASSERT_EQ(ts.size(), 2u);
  EXPECT_EQ(ts[0], std::string("\x1F\x02") + "  1:<!>Project text");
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
  TextPageDialogs.OpenTextFile = nullptr;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Item 2: Select User Text Page file (or enter new name to create file)");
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
    return (dir / "out").string();
  };
  dialogs.Answer(mrYes);
  page->Convert();
  TextPageDialogs.SaveTextFile = nullptr;
  EXPECT_EQ(page->What(), UTP);
  EXPECT_EQ(page->SourceFile, (dir / "out.txt").string());
  EXPECT_EQ(kvtest::ReadBytes(dir / "out.txt"), "a; b\r\n");
}
