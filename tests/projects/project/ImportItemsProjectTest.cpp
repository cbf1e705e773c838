// Importing beams from another project into an open one: the items are those that loading gives,
// and reactions brought forward from other items follow the items imported with them, or are
// marked as naming no item; never do they take a reaction of an unrelated item of the open project.
#include "columns/KVHLBaseStanch.h"
#include "columns/KVTimberPost.h"
#include "projects/ImportItems.h"
#include "projects/ItemCalc.h"
#include "projects/OlePage.h"
#include "projects/ProjectFile.h"
#include "support/IsNear.h"
#include "support/RoundTrip.h"
#include "support/WholeProjectFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <limits>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using wholeproject::Reaction;
using wholeproject::RecalcAll;
using wholeproject::SavedLines;

// An imported item's saved lines are those of the same item loaded from its file, but for what
// an import renumbers: the item's number, its unique id and references to other items ("#"), and
// an OLE page's object number.
void ExpectSavedAsLoaded(const TStrings& Imported, const TStrings& Loaded) {
  ASSERT_EQ(Imported.size(), Loaded.size());
  for (std::size_t k = 0; k < Imported.size(); ++k) {
    if (Imported[k].starts_with("Item ") || Imported[k].starts_with("xn ") ||
        Imported[k].find('#') != std::string::npos)
      continue;
    EXPECT_EQ(Imported[k], Loaded[k]) << "line " << k;
  }
}

class ImportIntoProject : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    // The open project: four beams of its own, whose item 1 is no trimmer of the demonstration.
    ASSERT_TRUE(Load(kvtest::TestDataPath("projects/dump/beams/input.kvw")));
    DispatchPostedMessages();
    ASSERT_EQ(ProjectItems().Count(), 4);
    ASSERT_EQ(ReadImportFile(kvtest::DemoProjectPath(), demo), TImportRead::Read);
    ASSERT_EQ(demo.Entries.size(), 9u);
  }
  TImportFile demo;
};

TEST_F(ImportIntoProject, ReferencesWithinTheBatchFollowTheirItemsToTheirNewNumbers) {
  // Demonstration items 1 (B1) and 3 (B3, which carries B1's reactions) become items 5 and 6.
  EXPECT_EQ(ImportEntries(demo, {0, 2}), 2);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 6);
  EXPECT_EQ(ProjectItems().ItemAt(4)->What(), whLdOnlyBeam);
  EXPECT_EQ(ProjectItems().ItemAt(5)->What(), whStlBeam);
  const TStrings b3 = SavedLines(6);
  EXPECT_THAT(b3, Contains("ld4w1 [load]=#5R1D"));
  EXPECT_THAT(b3, Contains("ld5w1 [load]=#5R1L"));
  RecalcAll();
  // As in the demonstration: B1 17.5 kN at 2 m of B3's 6 m span (hand calculation there).
  EXPECT_THAT(Reaction("#5R1"), kvtest::IsNear(17.5, 0.01));
  EXPECT_THAT(Reaction("#6R1"), kvtest::IsNear(24.0 + 5.0 * 1.25 / 6.0 + 17.5 * 4.0 / 6.0, 0.01));
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  // Unique ids taken over from the other file are made unique in this project.
  std::set<int> ids;
  for (int i = 0; i < ProjectItems().Count(); ++i)
    ids.insert(ProjectItems().ItemAt(i)->UniqueId());
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(ImportIntoProject, AReferenceToAnItemNotImportedKeepsTheItemUndesignedAndIsReported) {
  EXPECT_EQ(ImportEntries(demo, {2}), 1);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 5);
  // The import tells what it marked; the item tells which of its loads takes what, as it is read.
  const auto warning = std::find_if(dialogs.tasks.begin(), dialogs.tasks.end(),
                                    [](const auto& t) { return t.Title == "Import warning"; });
  ASSERT_NE(warning, dialogs.tasks.end());
  EXPECT_EQ(warning->Footer, "Items of the other project referred to: 1");
  EXPECT_THAT(warning->Text, HasSubstr("not calculated or designed"));
  const auto told = std::find_if(dialogs.tasks.begin(), dialogs.tasks.end(),
                                 [](const auto& t) { return t.Title == "Beam 5 error"; });
  ASSERT_NE(told, dialogs.tasks.end());
  EXPECT_THAT(told->Text, HasSubstr("\"#?R1D\": the reaction #?R1D names no item"));
  RecalcAll();
  const TStrings b3 = SavedLines(5);
  EXPECT_THAT(b3, Contains("ld4w1 [load]=#?R1D"));
  EXPECT_THAT(b3, Contains("ld5w1 [load]=#?R1L"));
  // B3 without B1's load is not designed, and gives no reaction that would lack it.
  auto* b = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(4));
  ASSERT_NE(b, nullptr);
  EXPECT_THAT(::testing::PrintToString(b->PrintLines), HasSubstr("INVALID DATA ENTERED"));
  EXPECT_TRUE(std::isnan(Reaction("#5R1")));
}

TEST_F(ImportIntoProject, ImportedItemsSaveAsTheLoadedOnesExceptForTheirNumbers) {
  // Every demonstration item imported in order is the item loading the file gives.
  EXPECT_EQ(ImportEntries(demo, {0, 1, 2, 3, 4, 5, 6, 7, 8}), 9);
  DispatchPostedMessages();
  RecalcAll();
  std::vector<TStrings> imported;
  for (int id = 5; id <= 13; ++id)
    imported.push_back(SavedLines(id));
  // The imported OLE page carries the document of the file it came from.
  auto* plan = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(12));
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->DocumentName(), "Framing plan.png");
  ASSERT_TRUE(Load(kvtest::DemoProjectPath()));
  DispatchPostedMessages();
  RecalcAll();
  for (int id = 1; id <= 9; ++id) {
    SCOPED_TRACE("item " + std::to_string(id));
    ExpectSavedAsLoaded(imported[static_cast<std::size_t>(id - 1)], SavedLines(id));
  }
}

TEST_F(ImportIntoProject, BlocksWithoutTheirDesignLineAreDesignedAsOpeningDesignsThem) {
  // A column and a post whose blocks end before their design lines. Opening designs every item
  // it reads, and importing must too: an imported item listed and saved as not designed would be
  // designed behind the engineer's back by the next opening of the saved project. The file's
  // items are imported into the file itself, so that both are read under its own load entry.
  // Neither is an item the user has just added: no editor opens by itself.
  std::vector<int> edited;
  ColumnWindowHooks.OpenStanchionEditor = [&edited](int Id) {
    edited.push_back(Id);
    return true;
  };
  PostWindowHooks.EditPostItem = [&edited](int Id) { edited.push_back(Id); };
  struct TUnhook {
    ~TUnhook() {
      ColumnWindowHooks.OpenStanchionEditor = nullptr;
      PostWindowHooks.EditPostItem = nullptr;
    }
  } unhook;
  const auto file =
      kvtest::TestDataPath("../fuzz/seeds/project/column-and-post-without-design-line.kvw");
  ASSERT_TRUE(kvtest::OpenAsTheProgramDoes(file));
  ASSERT_EQ(ProjectItems().Count(), 2);
  TImportFile other;
  ASSERT_EQ(ReadImportFile(file, other), TImportRead::Read);
  ASSERT_EQ(ImportEntries(other, {0, 1}), 2);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 4);
  EXPECT_THAT(edited, ::testing::IsEmpty());
  // The post is designed; the column's loads are not all given, and it is not designed either way.
  EXPECT_THAT(ProjectItems().ItemIndexLine(3), HasSubstr("100 x 100 C16"));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE("item " + std::to_string(i + 1));
    const auto listed = [](int at) {
      const std::string line = ProjectItems().ItemIndexLine(at);
      return line.substr(line.find(':'));
    };
    EXPECT_EQ(listed(i + 2), listed(i));
    ExpectSavedAsLoaded(SavedLines(i + 3), SavedLines(i + 1));
  }
}

TEST_F(ImportIntoProject, NothingInTheImportedFileChangesTheOpenProject) {
  // Project data, options, a version character and the end line, as whole lines and as ";" pieces
  // of the items' own lines, and an item line hidden in a piece.
  TStrings before;
  ProjectItems().AddSaveLines(before);
  const TPRJInfo info = PrjInfo;
  TImportFile hostile;
  ASSERT_EQ(ReadImportFile(kvtest::TestDataPath("projects/import/hostile.kvw"), hostile),
            TImportRead::Read);
  ASSERT_EQ(hostile.Entries.size(), 2u);
  EXPECT_EQ(ImportEntries(hostile, {0, 1}), 2);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 6);
  EXPECT_THAT(SavedLines(5), Contains("lj [location]=Imported"));
  EXPECT_THAT(SavedLines(6), Contains("lj [location]=B2"));
  EXPECT_EQ(PrjInfo.Field, info.Field);
  EXPECT_EQ(PrjInfo.LoadEntry, info.LoadEntry);
  EXPECT_EQ(PrjInfo.Started, info.Started);
  EXPECT_EQ(PrjInfo.SummaryNotes, info.SummaryNotes);
  EXPECT_EQ(PrjInfo.UseAdvSteel, info.UseAdvSteel);
  // Without the two items added, the project saves exactly as it did.
  ProjectItems().FreeAndDelete(5);
  ProjectItems().FreeAndDelete(4);
  TStrings after;
  ProjectItems().AddSaveLines(after);
  EXPECT_EQ(after, before);
}

TEST_F(ImportIntoProject, LaterItemsOfTheBatchAreRenumberedAndFreeTextIsLeftAsWritten) {
  TImportFile other;
  ASSERT_EQ(ReadImportFile(kvtest::TestDataPath("projects/import/references.kvw"), other),
            TImportRead::Read);
  EXPECT_EQ(ImportEntries(other, {0, 1, 2}), 3);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 7);
  const TStrings b1 = SavedLines(5);
  // A location, a load name and a note that are, or begin like, references are text.
  EXPECT_THAT(b1, Contains("lj [location]=#7R1"));
  EXPECT_THAT(b1, Contains("ld1de [load desc]=#1R1"));
  EXPECT_THAT(b1, Contains("ld2de [load desc]=#7R1 north"));
  EXPECT_THAT(b1, Contains("l/=#7R1"));
  // Its load from item 2, imported after it, names item 2's new number (a later item: the load
  // is refused as it calculates, but it is not left naming whatever item 2 of this project is).
  EXPECT_THAT(b1, Contains(AllOf(HasSubstr("ld2w1 [load]="), HasSubstr("#6R1D"))));
  const TStrings b3 = SavedLines(7);
  EXPECT_THAT(b3, Contains("ld1w1 [load]=#6R1D"));
  EXPECT_THAT(b3, Contains(AllOf(HasSubstr("ld2w1 [load]="), HasSubstr("#?R1D"))));
  // Only the item that is not in the batch is reported.
  const auto warning = std::find_if(dialogs.tasks.begin(), dialogs.tasks.end(),
                                    [](const auto& t) { return t.Title == "Import warning"; });
  ASSERT_NE(warning, dialogs.tasks.end());
  EXPECT_EQ(warning->Footer, "Items of the other project referred to: 9");
  RecalcAll();
  // B2: 2 kN/m over 4 m, 4 kN at each end.
  EXPECT_THAT(Reaction("#6R1"), kvtest::IsNear(4.0, 0.01));
}

// Projects with OLE pages whose lines ask for an object to be stored ("xr") under the number of
// another page's object. Storage files are written only when a project is saved, and each object
// under a number of its own.
class StoreLines : public WholeProjectFixture {
protected:
  TOLEItem* NewPage(const std::string& text) {
    const std::string name = "doc" + std::to_string(++docs) + ".txt";
    kvtest::WriteBytes(dir / name, text);
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().CreateItem(OLE));
    EXPECT_TRUE(page && page->EmbedFile(dir / name));
    return page;
  }
  // Saves the project and adds the store line to the last page's lines in the file.
  void SaveWithStoreLine(const std::filesystem::path& file, const std::string& storeLine) {
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    TStrings lines = FileBytesToLines(kvtest::ReadBytes(file));
    const auto xh = std::find_if(lines.rbegin(), lines.rend(),
                                 [](const std::string& l) { return l.starts_with("xh "); });
    ASSERT_NE(xh, lines.rend());
    *xh += storeLine;
    kvtest::WriteBytes(file, LinesToFileBytes(lines));
  }
  std::string Document(int i) {
    auto* page = dynamic_cast<TOLEItem*>(ProjectItems().ItemAt(i));
    return page ? page->DocumentBytes() : "no page";
  }
  kvtest::TempDir dir;
  int docs = 0;
};

TEST_F(StoreLines, AnImportedPageChangesNoStorageFileAndIsSavedUnderANumberOfItsOwn) {
  NewPage("not wanted here");
  SaveWithStoreLine(dir / "OTHER.kvw", ";xr [store]=1");
  ProjectItems().ZapItems();
  NewPage("this project's first");
  NewPage("this project's second");
  const auto project = dir / "THIS.kvw";
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  host.projectFile = project.string();
  ASSERT_TRUE(Load(project));
  const std::string storage = kvtest::ReadBytes(OleStorageFileName(project));

  TImportFile other;
  ASSERT_EQ(ReadImportFile(dir / "OTHER.kvw", other), TImportRead::Read);
  ASSERT_EQ(ImportEntries(other, {0}), 1);
  DispatchPostedMessages();
  EXPECT_EQ(Document(2), "not wanted here");
  EXPECT_EQ(kvtest::ReadBytes(OleStorageFileName(project)), storage);

  // Closed without saving: the project is as it was.
  ASSERT_TRUE(Load(project));
  EXPECT_EQ(Document(0), "this project's first");
  EXPECT_EQ(Document(1), "this project's second");
  // Imported and saved: three documents under three numbers.
  ASSERT_EQ(ImportEntries(other, {0}), 1);
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  ASSERT_TRUE(Load(project));
  EXPECT_EQ(Document(0), "this project's first");
  EXPECT_EQ(Document(1), "this project's second");
  EXPECT_EQ(Document(2), "not wanted here");
}

TEST_F(StoreLines, OpeningAProjectWritesNothingIntoItsStorageFile) {
  NewPage("first");
  NewPage("second");
  const auto project = dir / "JOB.kvw";
  // The second page asks for its document to be stored as the first page's.
  SaveWithStoreLine(project, ";xr [store]=1");
  const std::string storage = kvtest::ReadBytes(OleStorageFileName(project));
  host.projectFile = project.string();
  ASSERT_TRUE(Load(project));
  DispatchPostedMessages();
  EXPECT_EQ(kvtest::ReadBytes(OleStorageFileName(project)), storage);
  EXPECT_EQ(Document(0), "first");
  EXPECT_EQ(Document(1), "second");
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  ASSERT_TRUE(Load(project));
  EXPECT_EQ(Document(0), "first");
  EXPECT_EQ(Document(1), "second");
}

TEST_F(StoreLines, AStoredNumberOfTheLargestValueLeavesRoomForTheNextDocument) {
  TOLEItem* page = NewPage("stored last");
  page->OLEId = std::numeric_limits<int>::max();
  const auto project = dir / "JOB.kvw";
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  host.projectFile = project.string();
  ASSERT_TRUE(Load(project));
  ASSERT_EQ(Document(0), "stored last");
  // A document embedded afterwards is stored under a number the project file names.
  TOLEItem* added = NewPage("embedded afterwards");
  ASSERT_NE(added, nullptr);
  EXPECT_GT(added->OLEId, 0);
  EXPECT_NE(added->OLEId, std::numeric_limits<int>::max());
  ASSERT_TRUE(ProjectItems().SaveFile(project));
  ASSERT_TRUE(Load(project));
  EXPECT_EQ(Document(0), "stored last");
  EXPECT_EQ(Document(1), "embedded afterwards");
}

} // namespace
