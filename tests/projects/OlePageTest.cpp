// OLE pages and their storage file: embedded documents survive saving and reopening byte for byte
// with the other streams of the file untouched, a damaged storage file is reported and never
// replaced, the page's lines read back as written, and imported pages bring their documents.
#include "projects/OlePage.h"

#include "ProjectTestSupport.h"
#include "platform/CompoundFile.h"
#include "projects/ImportItems.h"
#include "projects/OleStorage.h"
#include "projects/ProjectFile.h"
#include "support/HostileFiles.h"
#include "support/TestData.h"

#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Streams(const fs::path& file) {
  std::map<std::string, std::string> streams;
  const TCompoundStorage storage = TCompoundStorage::Open(file);
  for (const TCompoundElement& e : storage.Elements())
    streams[e.Name] = e.Bytes;
  return streams;
}

bool HasLine(const TStrings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string AllTaskText(const kvtest::ScriptedDialogs& dialogs) {
  std::string all;
  for (const auto& t : dialogs.tasks)
    all += t.Title + "\n" + t.Text + "\n" + t.Footer + "\n";
  return all;
}

bool AnyTaskSays(const kvtest::ScriptedDialogs& dialogs, const std::string& what) {
  for (const auto& t : dialogs.tasks)
    if (t.Title.find(what) != std::string::npos || t.Text.find(what) != std::string::npos)
      return true;
  return false;
}

class OlePageTest : public ProjectTest {
protected:
  void SetUp() override {
    ProjectTest::SetUp();
    RegisterOlePages();
  }
  void TearDown() override {
    OlePageHooks = {};
    ProjectTest::TearDown();
  }
  TOLEItem* Page(int i) { return dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(i)); }
  TOLEItem* NewPage() { return dynamic_cast<TOLEItem*>(ProjectItems().CreateItem(OLE)); }
  TStrings SavedLines(int i) {
    TStrings ts;
    ProjectItems().ItemAt(i)->AddSaveLines(ts);
    return ts;
  }
  kvtest::TempDir dir;
};

} // namespace

TEST(OleStream, HeaderStatesTheLengthAndARewriteNeverShortensTheStream) {
  const TOleStreamData big{1, std::string(100, 'a')};
  const TOleStreamData small{4, "bcd"};
  const std::string first = EncodeOleStream(big);
  ASSERT_EQ(first.size(), 112u);
  EXPECT_EQ(first.substr(0, 12), std::string("BDOC\x01\x00\x00\x00\x64\x00\x00\x00", 12));
  // Written over the longer content: the old tail stays, and reading takes exactly the three bytes.
  const std::string second = EncodeOleStream(small, first);
  EXPECT_EQ(second.size(), first.size());
  EXPECT_EQ(second.substr(15), first.substr(15));
  EXPECT_EQ(DecodeOleStream(second), small);
  // A stream shorter than its header says, or without the signature, is damaged.
  EXPECT_THROW(DecodeOleStream(first.substr(0, 50)), EOleStorage);
  EXPECT_THROW(DecodeOleStream("XDOC" + first.substr(4)), EOleStorage);
  EXPECT_THROW(DecodeOleStream("BDO"), EOleStorage);
}

TEST(OleObject, EmbeddedFileIsAPackageThatGivesBackItsNameAndBytesAndTakesAnEditedCopy) {
  const std::string doc("col\x00umns\r\n", 10);
  const std::string data = BuildPackageObject("/home/me/calcs/Beam B1.xlsx", doc);
  // The storage names its class as other OLE2 containers do.
  EXPECT_EQ(CompoundRootClassId(data),
            std::string("\x0C\x00\x03\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16));
  const TOleObjectFacts facts = ExamineOleObject(data);
  EXPECT_TRUE(facts.Readable);
  EXPECT_EQ(facts.ProgId, "Package");
  EXPECT_EQ(facts.UserType, "OLE Package");
  EXPECT_EQ(facts.DocumentName, "Beam B1.xlsx");
  EXPECT_EQ(facts.Document, doc);
  EXPECT_TRUE(facts.Picture.empty());

  const TOleObjectFacts edited = ExamineOleObject(ReplaceOleDocument(data, "changed"));
  EXPECT_EQ(edited.DocumentName, "Beam B1.xlsx");
  EXPECT_EQ(edited.Document, "changed");
  EXPECT_EQ(edited.ProgId, "Package");

  // A picture document is its own picture.
  EXPECT_EQ(ExamineOleObject(BuildPackageObject("site.png", "\x89PNG....")).Picture, "\x89PNG....");
  EXPECT_FALSE(ExamineOleObject("not a compound file").Readable);
}

TEST(OleObject, ProgramsAndLaunchersAreRecognisedByNameOrFirstBytes) {
  struct Row {
    const char* Name;
    std::string Head;
    bool Runnable;
  };
  const Row rows[] = {
      {"drawing.pdf", "%PDF", false},
      {"notes.txt", "Beam", false},
      {"run.desktop", "[Des", true},
      {"SETUP.EXE", "MZ\x90\x00", true},
      {"tool",
       "\x7F"
       "ELF",
       true},
      {"innocent.txt", "#!/b", true},
      {"innocent.pdf", "MZ\x90\x00", true},
      {"install.sh", "echo", true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(IsRunnableDocument(r.Name, r.Head), r.Runnable) << r.Name;
}

TEST_F(OlePageTest, EmbeddedDocumentSurvivesSaveAndReopenWithOtherStreamsUntouched) {
  const fs::path project = dir / "JOB.kvw";
  const fs::path storage = dir / "JOB.OLE";
  // A storage file that already holds a stream no page of this project names.
  {
    TCompoundStorage s = TCompoundStorage::Create(storage);
    s.WriteStream("7", std::string("kept\0as it is", 13));
    s.Commit();
  }
  std::string doc;
  for (int i = 0; i < 5000; ++i)
    doc += static_cast<char>(i * 7 % 256);
  kvtest::WriteBytes(dir / "detail.dwg", doc);

  TOLEItem* page = NewPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->EmbedFile(dir / "detail.dwg"));
  EXPECT_TRUE(page->Modified());
  // The caption marks the object modified; the description kept in the file does not.
  EXPECT_EQ(page->GetCaption(), "ITEM 1: OLE object: Package (detail.dwg) *");
  EXPECT_TRUE(HasLine(SavedLines(0), "xj [description]=Package (detail.dwg)"));
  page->SetDispSzMode(smCenter);
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  EXPECT_FALSE(page->Modified());
  // The file lists the page as it holds it: stored by this save, not modified.
  const std::string file = kvtest::ReadBytes(project);
  EXPECT_NE(file.find("{1: Package (detail.dwg)}"), std::string::npos) << file;
  const int id = page->OLEId;
  const auto saved = Streams(storage);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved.at("7"), std::string("kept\0as it is", 13));
  EXPECT_EQ(DecodeOleStream(saved.at(std::to_string(id))), page->Object());

  ASSERT_TRUE(Load(project));
  TOLEItem* back = Page(0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->OLEId, id);
  EXPECT_EQ(back->DocumentName(), "detail.dwg");
  EXPECT_EQ(back->DocumentBytes(), doc);
  EXPECT_EQ(back->DispSzMode(), smCenter);
  EXPECT_EQ(back->GetCaption(), "ITEM 1: OLE object: Package (detail.dwg)");
  // New objects take numbers above every stored one.
  EXPECT_GT(NextOLEId(), id);

  // Saving again changes no stream.
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  EXPECT_EQ(Streams(storage), saved);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST_F(OlePageTest, StorageFileOfAnotherWriterIsReadAndItsUnnamedStreamsAreKept) {
  // input.OLE was written by gsf's own tool: stream "1" holds a PDF object, "7" belongs to no page.
  const fs::path source = kvtest::TestDataPath("projects/dump/ole-pages");
  fs::copy_file(source / "input.kvw", dir / "input.kvw");
  fs::copy_file(source / "input.OLE", dir / "input.OLE");
  const auto before = Streams(dir / "input.OLE");
  ASSERT_TRUE(Load(dir / "input.kvw"));
  ASSERT_EQ(ProjectItems().Count(), 3);
  TOLEItem* drawing = Page(0);
  EXPECT_EQ(drawing->DocumentName(), "document.pdf");
  EXPECT_TRUE(drawing->DocumentBytes().starts_with("%PDF-1.4"));
  EXPECT_EQ(drawing->ObjDesc(), "Site drawing");

  ASSERT_TRUE(ProjectItems().SaveFile(dir / "input.kvw"));
  EXPECT_EQ(Streams(dir / "input.OLE"), before);
}

TEST_F(OlePageTest, DamagedStorageFileIsReportedAndNeverReplaced) {
  const fs::path project = dir / "JOB.kvw";
  const fs::path storage = dir / "JOB.OLE";
  kvtest::WriteBytes(dir / "a.txt", "first document");
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "a.txt"));
  const int id = Page(0)->OLEId;
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  // The storage file is damaged afterwards (cut short by a copy that failed).
  const std::string damaged = kvtest::ReadBytes(storage).substr(0, 700);
  kvtest::WriteBytes(storage, damaged);

  ASSERT_TRUE(Load(project));
  EXPECT_TRUE(AnyTaskSays(dialogs, "ReadFromStore error"));
  TOLEItem* page = Page(0);
  EXPECT_FALSE(page->HasObject());
  EXPECT_EQ(page->GetCaption(), "ITEM 1: OLE object EMPTY!");

  // Saving keeps naming the stored object and leaves the storage file alone, even with a new page
  // whose object cannot be written into it; that save is not reported as done, since the new
  // page's document is not stored anywhere.
  dialogs.tasks.clear();
  kvtest::WriteBytes(dir / "b.txt", "second document");
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "b.txt"));
  EXPECT_FALSE(ProjectItems().SaveFile(project));
  EXPECT_TRUE(AnyTaskSays(dialogs, "SaveOLEData error"));
  EXPECT_EQ(kvtest::ReadBytes(storage), damaged);
  EXPECT_TRUE(HasLine(SavedLines(0), "xn [stored object number]=" + std::to_string(id)));
}

TEST_F(OlePageTest, PageLinesReadBackAsWritten) {
  const fs::path linked = dir / "plan;rev B.pdf";
  kvtest::WriteBytes(linked, "%PDF-1.4 plan");
  const TStrings lines = {
      "Item 1=X (OLE object)",
      "x# [Unique ID]=1001",
      "xje [description]=Plan` ground floor",
      "xfe [linked file]=" + EscapeFreeText(linked.string()),
      "xn [stored object number]=4",
      "xh [print heading]=N",
      "xs [display size]=Stretch",
      "xp [print]=Page",
  };
  Feed(lines);
  TOLEItem* page = Page(0);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Linked);
  EXPECT_EQ(page->SourceFile, linked.string());
  EXPECT_EQ(page->ObjDesc(), "Plan; ground floor");
  EXPECT_EQ(page->DispSzMode(), smStretch);
  EXPECT_EQ(page->PrintArea(), paPage);
  EXPECT_FALSE(page->PrintHeading());
  EXPECT_EQ(page->GetPrintLines(256), TStrings{"\x0F"
                                               "1"});
  EXPECT_EQ(SavedLines(0), lines);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
}

TEST_F(OlePageTest, SizeModesReadByTheirLetters) {
  const std::pair<const char*, TOleSizeMode> rows[] = {
      {"Clip", smClip},       {"Middle", smCenter}, {"Auto", smAutoSize},
      {"Stretch", smStretch}, {"Scale", smScale},   {"auto", smAutoSize},
  };
  for (const auto& [text, mode] : rows) {
    ProjectItems().ZapItems();
    Feed({"Item 1=X (OLE object)", std::string("xs [display size]=") + text, "xm [no object]=-1"});
    EXPECT_EQ(Page(0)->DispSzMode(), mode) << text;
  }
  // A text that is none of the modes is told, the page keeps its mode (a new page's: auto size)
  // and the text goes back as read.
  ProjectItems().ZapItems();
  dialogs.tasks.clear();
  Feed({"Item 1=X (OLE object)", "xs [display size]=Something", "xm [no object]=-1"});
  EXPECT_EQ(Page(0)->DispSzMode(), smAutoSize);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Item 1: OLE page error");
  EXPECT_TRUE(HasLine(SavedLines(0), "xs [display size]=Something"));
}

TEST_F(OlePageTest, MissingLinkedFileKeepsItsLinkAndIsWrittenBack) {
  const std::string missing = (dir / "gone" / "plan.pdf").string();
  Feed({"Item 1=X (OLE object)", "x# [Unique ID]=1001", "xf [linked file]=" + missing,
        "xn [stored object number]=2", "xh [print heading]=Y", "xs [display size]=Auto",
        "xp [print]=Client"});
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Item 1: OLE page error");
  EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + missing);
  TOLEItem* page = Page(0);
  EXPECT_TRUE(page->LinkMissing());
  EXPECT_TRUE(page->HasObject());
  EXPECT_NE(page->GetCaption().find("(NOT FOUND)"), std::string::npos);
  EXPECT_TRUE(HasLine(SavedLines(0), "xf [linked file]=" + missing));
  EXPECT_TRUE(HasLine(SavedLines(0), "xn [stored object number]=2"));
}

// A linked page's document is its link, not a stored stream, but the number it is saved with
// must read back as itself: one refused when read goes back as read, and a page an older line
// gave no number of a document (0) is saved with a fresh one, as a stored document would be.
TEST_F(OlePageTest, ALinkedPageIsSavedWithANumberThatReadsBackAsItself) {
  const std::string missing = (dir / "gone" / "plan.pdf").string();
  struct TCase {
    std::string Given;
    bool Refused;
  };
  const TCase cases[] = {{"xn [stored object number]=2", false},
                         {"xn [stored object number]=0", true},
                         {"xn [stored object number]=1e9", true},
                         {"xm [no object]=0", false},
                         {"xm [no object]=", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Given);
    ProjectItems().ZapItems();
    kvtest::WriteBytes(dir / "JOB.kvw",
                       "\xFA Korvantis 7 project file created 1 Jan 2000 120000 by KV [KV4.53]\r\n"
                       "Item 1=X (OLE object)\r\nx# [Unique ID]=1001\r\nxf [linked file]=" +
                           missing + "\r\n" + c.Given + "\r\n");
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(dir / "JOB.kvw"));
    EXPECT_EQ(AnyTaskSays(dialogs, "The stored object number \""), c.Refused)
        << AllTaskText(dialogs);
    const TStrings first = SavedLines(0);
    if (c.Refused) {
      EXPECT_TRUE(HasLine(first, c.Given));
    }
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "JOB.kvw"));
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(dir / "JOB.kvw"));
    EXPECT_EQ(AnyTaskSays(dialogs, "The stored object number \""), c.Refused)
        << AllTaskText(dialogs);
    EXPECT_TRUE(Page(0)->HasObject());
    EXPECT_EQ(SavedLines(0), first);
  }
}

TEST_F(OlePageTest, DeletedObjectIsWrittenAsNoObjectAndItsStreamStays) {
  const fs::path project = dir / "JOB.kvw";
  kvtest::WriteBytes(dir / "a.txt", "document");
  TOLEItem* page = NewPage();
  ASSERT_TRUE(page->EmbedFile(dir / "a.txt"));
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  const auto saved = Streams(dir / "JOB.OLE");
  // Asked with OK and Cancel: Cancel keeps the object.
  dialogs.Answer(mrCancel);
  EXPECT_FALSE(page->DeleteObject());
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Buttons, tcbOk | tcbCancel);
  EXPECT_TRUE(page->HasObject());
  dialogs.Answer(mrOk);
  EXPECT_TRUE(page->DeleteObject());
  EXPECT_EQ(page->OLEId, -1);
  EXPECT_TRUE(HasLine(SavedLines(0), "xm [no object]=-1"));
  EXPECT_EQ(page->GetCaption(), "ITEM 1: OLE object EMPTY!");
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  EXPECT_EQ(Streams(dir / "JOB.OLE"), saved);
}

TEST_F(OlePageTest, ImportedPageBringsItsDocumentUnderANumberOfThisProject) {
  // The other project: one page whose object is stream 1 of its own storage file.
  kvtest::WriteBytes(dir / "other.txt", "from the other project");
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "other.txt"));
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "OTHER.kvw"));
  // This project: a page of its own, also stream 1.
  ProjectItems().ZapItems();
  kvtest::WriteBytes(dir / "own.txt", "this project's own");
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "own.txt"));
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "THIS.kvw"));
  ASSERT_TRUE(Load(dir / "THIS.kvw"));

  TImportFile file;
  ASSERT_EQ(ReadImportFile(dir / "OTHER.kvw", file), TImportRead::Read);
  ASSERT_EQ(ImportEntries(file, {0}), 1);
  DispatchPostedMessages();
  TOLEItem* imported = Page(1);
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->DocumentBytes(), "from the other project");
  EXPECT_NE(imported->OLEId, Page(0)->OLEId);
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "THIS.kvw"));

  ASSERT_TRUE(Load(dir / "THIS.kvw"));
  EXPECT_EQ(Page(0)->DocumentBytes(), "this project's own");
  EXPECT_EQ(Page(1)->DocumentBytes(), "from the other project");
}

TEST_F(OlePageTest, InsertingIntoAFullPageAsksFirstAndTakesANewNumber) {
  kvtest::WriteBytes(dir / "a.txt", "a");
  kvtest::WriteBytes(dir / "b.txt", "b");
  std::string chosen = (dir / "b.txt").string();
  OlePageHooks.ChooseFile = [&chosen](const std::string&) { return chosen; };
  TOLEItem* page = NewPage();
  ASSERT_TRUE(page->EmbedFile(dir / "a.txt"));
  const int first = page->OLEId;
  dialogs.Answer(mrNo);
  EXPECT_FALSE(page->InsertObject());
  EXPECT_EQ(page->DocumentBytes(), "a");
  dialogs.Answer(mrYes);
  EXPECT_TRUE(page->InsertObject());
  EXPECT_EQ(page->DocumentBytes(), "b");
  EXPECT_GT(page->OLEId, first);
}

TEST_F(OlePageTest, AReadOnlyStorageFileIsAskedAboutBeforeItIsReplaced) {
  kvtest::WriteBytes(dir / "a.txt", "first");
  kvtest::WriteBytes(dir / "b.txt", "second");
  const fs::path project = dir / "JOB.kvw";
  const fs::path storage = dir / "JOB.OLE";
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "a.txt"));
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  fs::permissions(storage,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string before = kvtest::ReadBytes(storage);
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "b.txt"));

  dialogs.messages.clear();
  dialogs.Answer(mrNo);
  EXPECT_FALSE(ProjectItems().SaveFile(project));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages.back().Msg.find(storage.string()), std::string::npos)
      << dialogs.messages.back().Msg;
  EXPECT_EQ(kvtest::ReadBytes(storage), before);
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Project save cancelled");

  dialogs.Answer(mrYes);
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  ASSERT_TRUE(Load(project));
  EXPECT_EQ(Page(0)->DocumentBytes(), "first");
  EXPECT_EQ(Page(1)->DocumentBytes(), "second");
}

TEST_F(OlePageTest, AFolderInThePlaceOfTheProjectOrItsStorageFileIsNamed) {
  kvtest::WriteBytes(dir / "a.txt", "first");
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "a.txt"));
  // A folder with the project's name holds no saved version of it.
  fs::create_directory(dir / "JOB.kvw");
  EXPECT_FALSE(ProjectItems().SaveFile(dir / "JOB.kvw"));
  ASSERT_FALSE(dialogs.tasks.empty());
  EXPECT_EQ(dialogs.tasks.back().Title, "Project not saved");
  EXPECT_EQ(dialogs.tasks.back().Footer.find("last saved version"), std::string::npos)
      << dialogs.tasks.back().Footer;
  EXPECT_NE(dialogs.tasks.back().Footer.find("A folder of that name"), std::string::npos)
      << dialogs.tasks.back().Footer;
  // A folder with the storage file's name: the documents are not saved, and the message names it.
  fs::create_directory(dir / "CALC.OLE");
  dialogs.tasks.clear();
  EXPECT_FALSE(ProjectItems().SaveFile(dir / "CALC.kvw"));
  ASSERT_FALSE(dialogs.tasks.empty());
  const std::string told = dialogs.tasks.back().Text + dialogs.tasks.back().Footer;
  EXPECT_NE(told.find((dir / "CALC.OLE").string() + " is a folder"), std::string::npos) << told;
  EXPECT_TRUE(fs::is_directory(dir / "CALC.OLE"));
}

// A storage file without the documents its project names (deleted, or from another copy of the
// project): opening says so once, naming each page by its number and description, and the pages
// go on naming their documents.
TEST_F(OlePageTest, OpeningTellsWhichPagesLackTheirDocuments) {
  const fs::path project = dir / "JOB.kvw";
  kvtest::WriteBytes(dir / "a.txt", "first");
  kvtest::WriteBytes(dir / "b.txt", "second");
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "a.txt"));
  ASSERT_TRUE(NewPage()->EmbedFile(dir / "b.txt"));
  Page(2)->SetObjDesc("Site plan");
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  const int a = Page(1)->OLEId;
  const int b = Page(2)->OLEId;
  // Only the first page's document is in the storage file.
  fs::remove(dir / "JOB.OLE");
  {
    TOleStreamData object;
    object.Data = BuildPackageObject("a.txt", "first");
    WriteOleObject(dir / "JOB.OLE", a, object);
  }
  dialogs.tasks.clear();
  ASSERT_TRUE(Load(project));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  const auto& told = dialogs.tasks[0];
  EXPECT_EQ(told.Title, "OLE data missing");
  EXPECT_EQ(told.Text, "Could not find OLE data for Item 3: Site plan (stored object " +
                           std::to_string(b) + ")");
  EXPECT_NE(told.Footer.find((dir / "JOB.OLE").string()), std::string::npos);
  EXPECT_TRUE(Page(1)->HasObject());
  EXPECT_FALSE(Page(2)->HasObject());
  EXPECT_EQ(Page(2)->GetCaption(), "ITEM 3: OLE object EMPTY!");
  EXPECT_TRUE(HasLine(SavedLines(2), "xn [stored object number]=" + std::to_string(b)));
}

// A page's stored object number is read whole: "1e9" and "7.0" are not 1 and 7, nor "3.9" 3, nor
// "0x2" 0; and 0 names no document. Read as another number, the page showed another page's
// document (stream 1 is the drawing of page 1, stream 7 belongs to no page), which the next save
// wrote over. The page is told, shows no document and writes the number back as read; page 1
// keeps its document and the storage file is left as it was.
TEST_F(OlePageTest, AStoredObjectNumberIsReadWholeAndKeptAsRead) {
  const fs::path source = kvtest::TestDataPath("projects/dump/ole-pages");
  const std::string text = kvtest::ReadBytes(source / "input.kvw");
  const std::string empty = "xm [no object]=-1";
  ASSERT_NE(text.find(empty), std::string::npos);
  for (const std::string number : {"1e9", "7.0", "3.9", "0x2", "0", ""}) {
    SCOPED_TRACE(number);
    ProjectItems().ZapItems();
    dialogs.tasks.clear();
    std::string given = text;
    given.replace(given.find(empty), empty.size(), "xn [stored object number]=" + number);
    kvtest::WriteBytes(dir / "JOB.kvw", given);
    fs::copy_file(source / "input.OLE", dir / "JOB.OLE", fs::copy_options::overwrite_existing);
    const auto before = Streams(dir / "JOB.OLE");
    ASSERT_TRUE(Load(dir / "JOB.kvw"));
    EXPECT_TRUE(AnyTaskSays(dialogs, "The stored object number \"" + number + "\" is not"));
    EXPECT_FALSE(Page(2)->HasObject());
    EXPECT_TRUE(Page(0)->HasObject());
    EXPECT_TRUE(HasLine(SavedLines(2), "xn [stored object number]=" + number));
    ASSERT_TRUE(ProjectItems().SaveFile(dir / "JOB.kvw"));
    EXPECT_EQ(Streams(dir / "JOB.OLE"), before);
    ASSERT_TRUE(Load(dir / "JOB.kvw"));
    EXPECT_FALSE(Page(2)->HasObject());
    EXPECT_TRUE(HasLine(SavedLines(2), "xn [stored object number]=" + number));
  }
}

// Names with line breaks, from a storage file written elsewhere, from a file embedded from disk
// and typed by the user, are written on their own line: reopening applies nothing they hold, and
// calls nothing damaged.
TEST_F(OlePageTest, NamesWithLineBreaksCannotAddLinesToTheProjectFile) {
  const std::string injected = "\r\njt2 [Job]=INJECTED\r\njqa [QA file]=Y\n\u00FA\r";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const fs::path project = dir / "p.kvw";
  const Case cases[] = {
      {"package name in a storage file",
       [&] {
         // A project file as another writer made it, with its storage file beside it.
         TOleStreamData object;
         object.Data = BuildPackageObject("a.txt" + injected, "document");
         WriteOleObject(dir / "given.OLE", 3, object);
         kvtest::WriteBytes(dir / "given.kvw", "\xFA Korvantis 7 project file created\r\n"
                                               "Item 1=X (OLE object)\r\n"
                                               "xn [stored object number]=3\r\n"
                                               "- END OF FILE - [4 lines written]\r\n");
         ASSERT_TRUE(Load(dir / "given.kvw"));
         ASSERT_TRUE(Page(0)->HasObject());
       }},
      {"name of a file embedded from disk",
       [&] {
         const fs::path file = dir / ("plan" + injected + ".txt");
         kvtest::WriteBytes(file, "document");
         ASSERT_TRUE(NewPage()->EmbedFile(file));
       }},
      {"description typed", [&] { NewPage()->SetObjDesc("Plan" + injected); }},
      {"project field typed",
       [&] {
         NewPage();
         PrjInfo.Field[1] = "Job" + injected;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectItems().ZapItems();
    PrjInfo.Reset();
    c.make();
    const std::string desc = Page(0)->KeptDesc();
    const std::string field = PrjInfo.Field[1];
    ASSERT_TRUE(ProjectItems().SaveFile(project));
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(project));
    EXPECT_EQ(ProjectItems().Count(), 1);
    EXPECT_EQ(PrjInfo.Field[2], "");
    EXPECT_FALSE(PrjInfo.MakeQAFile);
    EXPECT_EQ(ProjectItems().MissingFromFile, "");
    EXPECT_EQ(dialogs.ModalCount(), 0u);
    // Each text reads back whole, its line breaks as blanks.
    EXPECT_EQ(Page(0)->ObjDesc(), OneLineText(desc));
    EXPECT_EQ(PrjInfo.Field[1], OneLineText(field));
    EXPECT_NE((Page(0)->ObjDesc() + PrjInfo.Field[1]).find("INJECTED"), std::string::npos);
  }
  // A link names its file in the project file, so a file whose name holds a line break is refused.
  const fs::path linked = dir / ("plan" + injected + ".pdf");
  kvtest::WriteBytes(linked, "%PDF-1.4");
  dialogs.tasks.clear();
  EXPECT_FALSE(Page(0)->LinkToFile(linked));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_NE(dialogs.tasks[0].Text.find("line break"), std::string::npos);
  EXPECT_FALSE(Page(0)->Linked);
}

// A storage file that is no regular file of a storage file's size (a pipe, a link to an endless
// device, a sparse file of gigabytes, put beside the project by accident or on purpose) is never
// read: opening names it and why, the project opens without the pages' documents, and saving
// leaves it as it is.
TEST_F(OlePageTest, AStorageFileThatIsNoFileOfSaneSizeIsRefusedByNameAndTheProjectOpensWithout) {
  for (const kvtest::THostileCase& c : kvtest::HostileCases()) {
    SCOPED_TRACE(c.Name);
    const kvtest::TempDir here;
    const fs::path project = here / "JOB.kvw";
    const fs::path storage = here / "JOB.OLE";
    kvtest::WriteBytes(here / "a.txt", "first");
    ProjectItems().ZapItems();
    ProjectItems().CreateItem(PTP);
    ASSERT_TRUE(NewPage()->EmbedFile(here / "a.txt"));
    const int id = Page(1)->OLEId;
    ASSERT_TRUE(ProjectItems().SaveFile(project));
    fs::remove(storage);
    ASSERT_TRUE(kvtest::MakeHostile(c.Kind, storage));
    dialogs.tasks.clear();
    {
      const kvtest::THangGuard guard(std::string("opening a project beside ") + c.Name);
      ASSERT_TRUE(Load(project));
    }
    ASSERT_EQ(ProjectItems().Count(), 2);
    EXPECT_FALSE(Page(1)->HasObject());
    EXPECT_TRUE(AnyTaskSays(dialogs, storage.string())) << AllTaskText(dialogs);
    EXPECT_TRUE(AnyTaskSays(dialogs, c.Why)) << AllTaskText(dialogs);
    // The page goes on naming its document; a save with a new page's document to store reads the
    // storage file again, refuses it the same way, and leaves it as it is.
    EXPECT_TRUE(HasLine(SavedLines(1), "xn [stored object number]=" + std::to_string(id)));
    kvtest::WriteBytes(here / "b.txt", "second");
    ASSERT_TRUE(NewPage()->EmbedFile(here / "b.txt"));
    dialogs.tasks.clear();
    {
      const kvtest::THangGuard guard(std::string("saving a project beside ") + c.Name);
      EXPECT_FALSE(ProjectItems().SaveFile(project));
    }
    EXPECT_TRUE(AnyTaskSays(dialogs, c.Why)) << AllTaskText(dialogs);
    EXPECT_TRUE(kvtest::StillHostile(c.Kind, storage));
  }
}
