// Damaged and hostile project files: whatever one item holds, loading, recalculating, the QA
// lines, saving, the XML export and printing finish for the whole project, and what was wrong is
// reported.
#include "WholeProjectFixture.h"
#include "projects/ItemCalc.h"
#include "projects/ProjectEnv.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class DamagedProject : public WholeProjectFixture {
protected:
  std::string Said() const {
    std::string all;
    for (const auto& m : dialogs.messages)
      all += m.Msg + "\n";
    for (const auto& t : dialogs.tasks)
      all += t.Title + " | " + t.Text + " | " + t.Footer + "\n";
    return all;
  }
};

struct DamagedFile {
  const char* Name;
  int FailingItem; // 0: every item comes through
};

class DamagedProjectFiles : public DamagedProject,
                            public ::testing::WithParamInterface<DamagedFile> {};

// Every whole-project operation finishes; the item that cannot be worked is reported as itself,
// once, and saving still writes every item.
TEST_P(DamagedProjectFiles, EveryOperationFinishesAndEveryItemIsSaved) {
  const DamagedFile& file = GetParam();
  ASSERT_TRUE(Load(kvtest::TestDataPath(std::string("projects/damaged/") + file.Name)));
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 6);
  TStrings qa, save, summary;
  std::string xml;
  EXPECT_NO_THROW(items.RefreshAll());
  EXPECT_NO_THROW(qa = items.QALines("x.kvw"));
  EXPECT_NO_THROW(items.AddSaveLines(save));
  EXPECT_NO_THROW(items.XMLSaveToString(xml));
  EXPECT_NO_THROW(items.AddSummaryLines(summary));
  EXPECT_NO_THROW(items.PrtPrjListLines());
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(std::count_if(save.begin(), save.end(),
                            [n](const std::string& l) {
                              return l.starts_with("Item " + std::to_string(n) + "=");
                            }),
              1)
        << "item " << n;
  EXPECT_THAT(save.back(), ::testing::StartsWith("- END OF FILE -"));
  const std::string title = "Item " + std::to_string(file.FailingItem) + " error";
  const auto reports = std::count_if(dialogs.tasks.begin(), dialogs.tasks.end(),
                                     [&](const auto& t) { return t.Title == title; });
  EXPECT_EQ(reports, file.FailingItem ? 1 : 0) << Said();
  if (file.FailingItem) {
    EXPECT_TRUE(ProjectItems().ItemAt(file.FailingItem - 1)->Failed());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedProjectFiles,
                         ::testing::Values(DamagedFile{"load-1-over-sin0.kvw", 1},
                                           DamagedFile{"timber-complex-width.kvw", 4},
                                           DamagedFile{"load-9-9-9.kvw", 3}));

// A span read as 10^9 m is held to 1000 m with a message, so the design finishes.
TEST_F(DamagedProject, AnAbsurdSpanIsHeldToOneKilometre) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/span-1e9.kvw")));
  auto* beam = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(2));
  ASSERT_NE(beam, nullptr);
  EXPECT_THAT(Said(), ::testing::HasSubstr("longer than 1000 m: it has been changed to 1000 m"));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, ::testing::Contains("L: [span]=1000.000"));
}

// Sizes and ids near 2^31 are held to sensible ranges with a message, so nothing sized by them
// overflows (the sanitizer build shows it) and the next id can still be counted.
TEST_F(DamagedProject, NumbersThatSizeThingsAreHeldToRange) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/bolt-size-overflow.kvw")));
  EXPECT_THAT(Said(), ::testing::HasSubstr("invalid bolt diameter 2147483647 mm"));
  EXPECT_THAT(Said(), ::testing::HasSubstr("invalid bolt offset 2147483647 mm"));
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, ::testing::IsSupersetOf({"fo [bolt diameter]=100", "fs [bolt offset]=10000"}));

  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/unique-id-overflow.kvw")));
  EXPECT_THAT(Said(), ::testing::HasSubstr("The unique id 2147483647 is out of range"));
  const int id = ProjectItems().ItemAt(1)->UniqueId();
  EXPECT_GT(id, 1000);
  EXPECT_LT(id, 99999999);
  EXPECT_EQ(NextUniqueId(), 1007); // the highest id read is the fresh one given to item 2
}

} // namespace
