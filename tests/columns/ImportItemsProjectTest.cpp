// Importing beams from another project into an open one: the items are those that loading gives,
// and reactions brought forward from other items follow the items imported with them, or are
// marked as naming no item; never do they take a reaction of an unrelated item of the open project.
#include "WholeProjectFixture.h"
#include "projects/ImportItems.h"
#include "projects/ItemCalc.h"
#include "projects/OlePage.h"
#include "support/IsNear.h"

#include <gmock/gmock.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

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
  static void RecalcAll() {
    for (int i = 0; i < ProjectItems().Count(); ++i)
      if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
        calc->Recalc(true);
  }
  static float Reaction(const std::string& Ref) {
    std::string text = Ref;
    return LinkedReactionValue(text);
  }
  static TStrings SavedLines(int id) {
    TStrings ts;
    ProjectItems().ItemAt(id - 1)->AddSaveLines(ts);
    return ts;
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

TEST_F(ImportIntoProject, AReferenceToAnItemNotImportedIsMarkedCountedAsNothingAndReported) {
  EXPECT_EQ(ImportEntries(demo, {2}), 1);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 5);
  // The item tells of its faulty load as it calculates; the import tells what it marked.
  const auto warning = std::find_if(dialogs.tasks.begin(), dialogs.tasks.end(),
                                    [](const auto& t) { return t.Title == "Import warning"; });
  ASSERT_NE(warning, dialogs.tasks.end());
  EXPECT_EQ(warning->Footer, "Items of the other project referred to: 1");
  RecalcAll();
  const TStrings b3 = SavedLines(5);
  EXPECT_THAT(b3, Contains(HasSubstr("ld4w1 [load]=")));
  for (const std::string& l : b3) {
    if (l.starts_with("ld4w1") || l.starts_with("ld5w1")) {
      EXPECT_THAT(l, HasSubstr("#?R1")) << l;
    }
  }
  // B3 without B1's load: UDL 8 x 6 / 2 and the plant area 5 kN centred 4.75 m.
  EXPECT_THAT(Reaction("#5R1"), kvtest::IsNear(24.0 + 5.0 * 1.25 / 6.0, 0.01));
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
    TStrings loaded = SavedLines(id);
    TStrings got = imported[static_cast<std::size_t>(id - 1)];
    ASSERT_EQ(got.size(), loaded.size()) << "item " << id;
    for (std::size_t k = 0; k < got.size(); ++k) {
      if (got[k].starts_with("Item ") || got[k].starts_with("xn ") ||
          got[k].find('#') != std::string::npos)
        continue; // number, unique id, renumbered references and OLE object number differ
      EXPECT_EQ(got[k], loaded[k]) << "item " << id << " line " << k;
    }
  }
}

} // namespace
