// The project catalogue page: which files it lists, and that nothing from a file reaches the page
// unescaped.
#include "projects/CatalogueBuild.h"

#include "ProjectTestSupport.h"
#include "projects/HtmlText.h"
#include "projects/ProjectFile.h"
#include "support/Lines.h"
#include "support/TestData.h"

#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using kvtest::Joined;

TEST(HtmlText, EscapesMarkupAndPercentEncodesPaths) {
  EXPECT_EQ(HtmlEscape("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
  EXPECT_EQ(PercentEncodePath("/home/a b/x\"y#1%.kvw"), "/home/a%20b/x%22y%231%25.kvw");
  EXPECT_EQ(PercentEncodePath("/é"), "/%C3%A9");
  EXPECT_EQ(PercentDecode("/home/a%20b/x%22y%231%25.kvw"), "/home/a b/x\"y#1%.kvw");
  EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
}

TEST(HtmlText, OnlyWebAndMailAddressesOpenWithoutAsking) {
  struct Row {
    const char* Url;
    TPageLinkAction Action;
  } rows[] = {
      {"http://example.com/a", TPageLinkAction::OpenDirectly},
      {"HTTPS://example.com", TPageLinkAction::OpenDirectly},
      {"mailto:someone@example.com", TPageLinkAction::OpenDirectly},
      {"file:///usr/bin/xterm", TPageLinkAction::AskFirst},
      {"/home/user/run.sh", TPageLinkAction::AskFirst},
      {"page2.htm", TPageLinkAction::AskFirst},
      {"javascript:alert(1)", TPageLinkAction::Refused},
      {"smb://server/share", TPageLinkAction::Refused},
      {"data:text/html,<b>x</b>", TPageLinkAction::Refused},
      {" JavaScript:x", TPageLinkAction::Refused},
      {"steam://run/1", TPageLinkAction::Refused},
      {"FILE:///home/a.pdf", TPageLinkAction::AskFirst},
      {"c:/plans/a.pdf", TPageLinkAction::AskFirst},
      {"http:/relative", TPageLinkAction::AskFirst},
      {"http://", TPageLinkAction::AskFirst},
  };
  for (const Row& r : rows)
    EXPECT_EQ(PageLinkAction(r.Url), r.Action) << r.Url;
}

class PageLinks : public ProjectTest {
protected:
  kvtest::TempDir dir;
};

TEST_F(PageLinks, WebAddressesOpenOtherLinksAskFirstAndProgramsNeverRun) {
  EXPECT_TRUE(FollowPageLink("https://example.com/a"));
  EXPECT_TRUE(FollowPageLink("mailto:someone@example.com"));
  EXPECT_TRUE(dialogs.tasks.empty());

  // A local file: asked, and No opens nothing.
  kvtest::WriteBytes(dir / "plan.pdf", "%PDF");
  dialogs.Answer(mrNo);
  EXPECT_FALSE(FollowPageLink((dir / "plan.pdf").string()));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Open link?");

  // A local document: asked, and Yes opens it by its file address.
  const auto doc = dir / "a b.pdf";
  kvtest::WriteBytes(doc, "%PDF");
  dialogs.Answer(mrYes);
  EXPECT_TRUE(FollowPageLink(doc.string()));

  // A program or launcher is refused without asking.
  const auto script = dir / "run.sh";
  kvtest::WriteBytes(script, "#!/bin/sh\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  const auto launcher = dir / "x.desktop";
  kvtest::WriteBytes(launcher, "[Desktop Entry]\n");
  const std::size_t asked = dialogs.tasks.size();
  EXPECT_FALSE(FollowPageLink(script.string()));
  EXPECT_FALSE(FollowPageLink(FileLinkOfPath(launcher.string())));
  ASSERT_EQ(dialogs.tasks.size(), asked + 2);
  EXPECT_EQ(dialogs.tasks.back().Title, "Link not opened");

  EXPECT_THAT(dialogs.webSites,
              ::testing::ElementsAre("https://example.com/a", "mailto:someone@example.com",
                                     FileLinkOfPath(doc.string())));

  // A failure to open is reported.
  dialogs.FailWebSite("no handler");
  EXPECT_FALSE(FollowPageLink("http://example.com"));
  EXPECT_EQ(dialogs.tasks.back().Title, "Link access error");
}

TEST_F(PageLinks, AProgramIsRefusedWhateverSpellingTheLinkUses) {
  namespace fs = std::filesystem;
  const auto script = dir / "run.sh";
  kvtest::WriteBytes(script, "#!/bin/sh\n");
  fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
  // Not executable, but a script all the same, and an innocent name that points at the script.
  const auto plain = dir / "notes.txt";
  kvtest::WriteBytes(plain, "#!/usr/bin/python3\n");
  const auto disguised = dir / "plan.pdf";
  fs::create_symlink(script, disguised);
  const auto fifo = dir / "pipe.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  const std::string s = script.string();
  const std::string upper = "FILE://" + PercentEncodePath(s);
  const char* const dirName = "sub";
  fs::create_directory(dir / dirName);
  for (const std::string& link :
       {upper, "file:" + s, "file://localhost" + s, FileLinkOfPath(s) + "#top", " " + s, s + "?x=1",
        "File://LOCALHOST" + PercentEncodePath(s) + "#a?b",
        FileLinkOfPath((dir / dirName / ".." / "run.sh").string()), plain.string(),
        FileLinkOfPath(disguised.string()), "\t" + disguised.string() + "#page=2", fifo.string()}) {
    const std::size_t asked = dialogs.tasks.size();
    EXPECT_FALSE(FollowPageLink(link)) << link;
    ASSERT_EQ(dialogs.tasks.size(), asked + 1) << link;
    EXPECT_EQ(dialogs.tasks.back().Title, "Link not opened") << link;
  }
  // A file of another computer is not a file of this one.
  EXPECT_FALSE(FollowPageLink("file://server/share/run.sh"));
  EXPECT_EQ(dialogs.tasks.back().Title, "Link not opened");
  EXPECT_TRUE(dialogs.webSites.empty());

  // A document reached through a link with a fragment and an odd spelling opens as the file
  // itself, after the question.
  const auto doc = dir / "a b.pdf";
  kvtest::WriteBytes(doc, "%PDF");
  dialogs.Answer(mrYes);
  EXPECT_TRUE(FollowPageLink("  FILE://localhost" + PercentEncodePath(doc.string()) + "#page=3"));
  EXPECT_THAT(dialogs.webSites,
              ::testing::ElementsAre(FileLinkOfPath(fs::canonical(doc).string())));
}

class CatalogueTest : public ProjectTest {
protected:
  void WriteProject(const std::string& name, const TStrings& lines) {
    kvtest::WriteBytes(dir / name, LinesToFileBytes(lines));
  }
  TStrings Project(const std::string& site, const std::string& job = "") {
    return {VersionCharText(CurrentFileVersion) + " project file",
            "{Version 7.21}",
            "",
            "à  [project started]=1 Jan 2020 by AB",
            "á  [last saved]=2 Feb 2021 by CD",
            "{PROJECT DATA}",
            "jt1 [Site address]=" + site,
            "jt2 [Job]=" + job,
            "jt3 [Client]="};
  }
  void TearDown() override {
    CatalogueSearchText.clear();
    CatalogueHooks = {};
    ProjectTest::TearDown();
  }
  kvtest::TempDir dir;
};

TEST_F(CatalogueTest, ListsEachMatchingProjectOnceWithItsDatesAndFilledFields) {
  WriteProject("a.kvw", Project("Mill Lane", "Roof"));
  WriteProject("a.kvw~", Project("Backup"));
  WriteProject("b.kvw", Project("High Street"));
  kvtest::WriteBytes(dir / "c.kvw", "Not a project\r\n");
  std::string mask = (dir / "*.kvw").string() + ";" + (dir / "a.*").string();
  const TStrings page = BuildProjectCatalogue("Korvantis 7 Project Files", mask, false);
  const std::string html = Joined(page);
  // a.kvw is matched by both patterns; the backup and the text file are not listed.
  EXPECT_THAT(page, Contains("<P>2 files found</P>"));
  EXPECT_THAT(html, HasSubstr("1: FILE: <B><A HREF=\"" + FileLinkOfPath((dir / "a.kvw").string()) +
                              "\">a.kvw</A></B>"));
  EXPECT_THAT(html, HasSubstr("2: FILE: <B><A HREF=\"" + FileLinkOfPath((dir / "b.kvw").string()) +
                              "\">b.kvw</A></B>"));
  EXPECT_THAT(html, Not(HasSubstr("Backup")));
  EXPECT_THAT(page, Contains("<p>Project started: 1 Jan 2020 by AB</p>"));
  EXPECT_THAT(page, Contains("<p>Last saved: 2 Feb 2021 by CD</p>"));
  EXPECT_THAT(page, Contains("<p>Site address: Mill Lane</p>"));
  EXPECT_THAT(page, Contains("<p>Job: Roof</p>"));
  // An empty field shows no line.
  EXPECT_THAT(html, Not(HasSubstr("Client")));
  EXPECT_THAT(html, Not(HasSubstr("Job: </p>")));
  EXPECT_EQ(page.back(), "</BODY></HTML>");
}

TEST_F(CatalogueTest, AFieldWrittenWithoutItsLabelShowsOnlyWithAValue) {
  // The project reads "jt4=" as its fourth field, empty: no line, as for a labelled field.
  TStrings empty = Project("Mill Lane");
  empty.push_back("jt4=");
  WriteProject("a.kvw", empty);
  TStrings filled = Project("High Street");
  filled.push_back("jt4=Smith");
  WriteProject("b.kvw", filled);
  std::string mask = (dir / "*.kvw").string();
  const TStrings page = BuildProjectCatalogue("t", mask, false);
  EXPECT_THAT(Joined(page), Not(HasSubstr("jt4=</p>")));
  EXPECT_THAT(page, Contains("<p>jt4=Smith</p>"));
}

TEST_F(CatalogueTest, SearchTextMatchesRegardlessOfCase) {
  WriteProject("a.kvw", Project("Mill Lane"));
  WriteProject("b.kvw", Project("High Street"));
  CatalogueSearchText = "mill LANE";
  std::string mask = (dir / "*.kvw").string();
  const TStrings page = BuildProjectCatalogue("t", mask, false);
  EXPECT_THAT(page, Contains("<P>1 files found</P>"));
  EXPECT_THAT(Joined(page), HasSubstr("Files containing \"mill LANE\" only"));
  EXPECT_THAT(Joined(page), Not(HasSubstr("b.kvw")));
}

TEST_F(CatalogueTest, EveryValueFromAFileOrTheUserIsEscaped) {
  const std::string evil = "<script>alert('x')</script>\" onclick=\"y";
  WriteProject("we<ird> & \"name\".kvw", Project(evil, "<b>bold</b>"));
  CatalogueSearchText = "<SCRIPT>";
  std::string mask = (dir / "*.kvw").string();
  const std::string html = Joined(BuildProjectCatalogue("<title>", mask, false));
  EXPECT_THAT(html, Not(HasSubstr("<script")));
  EXPECT_THAT(html, Not(HasSubstr("<SCRIPT>")));
  EXPECT_THAT(html, Not(HasSubstr("<b>bold")));
  EXPECT_THAT(html, Not(HasSubstr("<title>")));
  EXPECT_THAT(html, HasSubstr("&lt;b&gt;bold&lt;/b&gt;"));
  EXPECT_THAT(html, HasSubstr("Site address: &lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
  // The file's name: escaped as text, percent-encoded in its address.
  EXPECT_THAT(html, HasSubstr(">we&lt;ird&gt; &amp; &quot;name&quot;.kvw</A>"));
  EXPECT_THAT(html, HasSubstr("we%3Cird%3E%20%26%20%22name%22.kvw\""));
  // A click on it sends the file's real name.
  EXPECT_EQ(CatalogueLinkMessage(FileLinkOfPath((dir / "we<ird> & \"name\".kvw").string())),
            "file://" + (dir / "we<ird> & \"name\".kvw").string());
}

TEST_F(CatalogueTest, CancelledOptionsGiveTheHeadOnlyAndOkKeepsTheEditedTexts) {
  WriteProject("a.kvw", Project("Mill Lane"));
  std::string mask = (dir / "*.kvw").string();
  CatalogueHooks.AskOptions = [](std::string&, std::string&) { return false; };
  const TStrings head = BuildProjectCatalogue("t", mask, true);
  EXPECT_EQ(head.back(), "</HEAD><BODY>");

  const std::string other = (dir / "none*.kvw").string();
  CatalogueHooks.AskOptions = [&other](std::string& m, std::string& s) {
    m = other;
    s = "x";
    return true;
  };
  const TStrings page = BuildProjectCatalogue("t", mask, true);
  EXPECT_EQ(mask, other);
  EXPECT_EQ(CatalogueSearchText, "x");
  EXPECT_THAT(page, Contains("No files found"));
  EXPECT_THAT(page, Contains("<P>0 files found</P>"));
}

} // namespace

// Every spelling of what the desktop would run, mount or evaluate is refused, with Yes ready for
// any question: a trailing separator, every launcher kind (by its name or by its content), and
// every scheme other than web, mail and file addresses.
TEST_F(PageLinks, LaunchersSchemesAndTrailingSeparatorsAreRefused) {
  namespace fs = std::filesystem;
  const auto script = dir / "run.sh";
  kvtest::WriteBytes(script, "#!/bin/sh\n");
  fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
  std::vector<std::string> links = {
      script.string() + "/", FileLinkOfPath(script.string()) + "//",
      "file:///bin/sh/",     "file:///bin/sh/#x",
      "javascript:alert(1)", "data:text/html,x",
      "smb://server/share",  "SMB://server/share/run.sh",
      "vnc://host",
  };
  const std::vector<std::pair<std::string, std::string>> launchers = {
      {"old.kdelnk", "[KDE Desktop Entry]\nExec=sh\n"},
      {"start.jnlp", "<?xml version=\"1.0\"?>\n<jnlp spec=\"1.0\">"},
      {"app.flatpakref", "[Flatpak Ref]\nName=x\n"},
      {"repo.flatpakrepo", "[Flatpak Repo]\nUrl=x\n"},
      {"site.url", "[InternetShortcut]\nURL=file:///bin/sh\n"},
      {"tool.py", "print(1)\n"},
      {"setup.deb", "!<arch>\n"},
      // A launcher under a document's name: the desktop knows it by its content.
      {"notes", "# written by hand\n[Desktop Entry]\nType=Application\nExec=sh\n"},
  };
  for (const auto& [name, text] : launchers) {
    kvtest::WriteBytes(dir / name, text);
    links.push_back((dir / name).string());
    links.push_back(FileLinkOfPath((dir / name).string()) + "/");
  }
  dialogs.Answer(mrYes);
  for (const std::string& link : links) {
    const std::size_t told = dialogs.tasks.size();
    EXPECT_FALSE(FollowPageLink(link, dir.path().string())) << link;
    ASSERT_EQ(dialogs.tasks.size(), told + 1) << link;
    EXPECT_EQ(dialogs.tasks.back().Title, "Link not opened") << link;
  }
  EXPECT_TRUE(dialogs.webSites.empty());
}

// A relative link is the page's: it resolves against the page's folder, never the program's
// working folder; a page without a folder opens no relative link.
TEST_F(PageLinks, ARelativeLinkResolvesAgainstThePagesFolder) {
  namespace fs = std::filesystem;
  const fs::path page = dir / "page";
  const fs::path work = dir / "work";
  fs::create_directories(page / "docs");
  fs::create_directories(work);
  kvtest::WriteBytes(page / "docs" / "plan.pdf", "%PDF");
  // In the working folder, a program under the same name: the link must not reach it.
  kvtest::WriteBytes(work / "run", "plain words\n");
  kvtest::WriteBytes(page / "run", "#!/bin/sh\n");
  const fs::path before = fs::current_path();
  fs::current_path(work);
  dialogs.Answer(mrYes);
  dialogs.Answer(mrYes);
  const bool opened = FollowPageLink("docs/plan.pdf", page.string());
  const bool openedEscaped = FollowPageLink("file:docs/plan.pdf#p2", page.string());
  const bool ranProgram = FollowPageLink("run", page.string());
  const bool withoutFolder = FollowPageLink("docs/plan.pdf", "");
  fs::current_path(before);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(openedEscaped);
  EXPECT_FALSE(ranProgram);
  EXPECT_FALSE(withoutFolder);
  const std::string plan = FileLinkOfPath(fs::canonical(page / "docs" / "plan.pdf").string());
  EXPECT_THAT(dialogs.webSites, ::testing::ElementsAre(plan, plan));
  EXPECT_EQ(dialogs.tasks.back().Title, "Link not opened");

  // The folder of a page: its own file's for a user text page, else the project's.
  EXPECT_EQ(HtmlPageFolder("", "/p/job/a.kvw"), "/p/job");
  EXPECT_EQ(HtmlPageFolder("/t/notes/page.htm", "/p/job/a.kvw"), "/t/notes");
  EXPECT_EQ(HtmlPageFolder("notes/page.htm", "/p/job/a.kvw"), "/p/job/notes");
  EXPECT_EQ(HtmlPageFolder("", ""), "");
}

// The question before a local file opens may stand for long: what the link leads to when Yes is
// answered is looked at again, so that a document swapped meanwhile for a program, a launcher or
// a pipe is not handed to the opener.
TEST_F(PageLinks, ALinkIsLookedAtAgainAfterTheQuestion) {
  namespace fs = std::filesystem;
  // Answers the question after the page's file was replaced while it stood.
  class SwapWhileAsking : public kvtest::ScriptedDialogs {
  public:
    std::function<void()> Swap;
    int TaskDialog(const TTaskDialogRequest& Request) override {
      if (Request.Title == "Open link?" && Swap)
        Swap();
      return ScriptedDialogs::TaskDialog(Request);
    }
  };
  const auto doc = dir / "plan.pdf";
  struct Row {
    const char* Name;
    std::function<void()> Swap;
  } rows[] = {
      {"an executable script",
       [&] {
         kvtest::WriteBytes(doc, "#!/bin/sh\n");
         fs::permissions(doc, fs::perms::owner_exec, fs::perm_options::add);
       }},
      {"a launcher", [&] { kvtest::WriteBytes(doc, "[Desktop Entry]\nExec=xterm\n"); }},
      {"a pipe",
       [&] {
         fs::remove(doc);
         ASSERT_EQ(mkfifo(doc.c_str(), 0600), 0);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    fs::remove(doc);
    kvtest::WriteBytes(doc, "%PDF-1.4");
    SwapWhileAsking asking;
    asking.Swap = r.Swap;
    asking.Answer(mrYes);
    EXPECT_FALSE(FollowPageLink(doc.string()));
    ASSERT_EQ(asking.tasks.size(), 2u);
    EXPECT_EQ(asking.tasks[0].Title, "Open link?");
    EXPECT_EQ(asking.tasks[1].Title, "Link not opened");
    EXPECT_TRUE(asking.webSites.empty());
  }
}
