// The demonstration project shipped with the program: it loads without a message, every beam
// recalculates, and its reactions agree with hand calculations.
#include "projects/ItemCalc.h"
#include "projects/OlePage.h"
#include "projects/ProjectEnv.h"
#include "support/IsNear.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using wholeproject::Reaction;

class DemoProject : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    loaded = Load(kvtest::DemoProjectPath());
  }

  bool loaded = false;
};

TEST_F(DemoProject, LoadsEveryItemWithoutAMessageAndRecalculates) {
  ASSERT_TRUE(loaded);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 9);
  const TItemTypes kinds[] = {whLdOnlyBeam, whLdOnlyBeam, whStlBeam, whTimBeam, whTimBeam,
                              PTP,          whStlCol,     whTimPost, OLE};
  for (int i = 0; i < items.Count(); ++i) {
    EXPECT_EQ(items.ItemAt(i)->What(), kinds[i]) << "item " << i + 1;
    if (auto* calc = dynamic_cast<TCalcItem*>(items.ItemAt(i)))
      calc->Recalc(true);
    EXPECT_FALSE(items.ItemAt(i)->GetPrintLines(items.ItemAt(i)->DefPrint()).empty())
        << "item " << i + 1;
  }
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  // The steel beam chose its section itself; the flitch beam carries its plate.
  EXPECT_THAT(items.ItemAt(2)->StlSecName(), ::testing::HasSubstr("UB"));
  TStrings flitch;
  items.ItemAt(4)->AddSaveLines(flitch);
  EXPECT_THAT(flitch, ::testing::Contains("tf [is flitch beam]"));
  // The column chose its own universal column; column and post carry their beams' reactions.
  EXPECT_THAT(items.ItemAt(6)->StlSecName(), ::testing::HasSubstr("UC"));
  const TStrings column = items.ItemAt(6)->GetPrintLines(items.ItemAt(6)->DefPrint());
  const TStrings post = items.ItemAt(7)->GetPrintLines(items.ItemAt(7)->DefPrint());
  const auto holds = [](const TStrings& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  // Column: roof 40 + 15 and B3's R2, 33.79 kN (see the reactions below). Post: B4's R1, dead
  // 1.2 x 3.6 / 2 = 2.16 and live 1.5 x 3.6 / 2 + the triangle's 1.8 x 1/3 = 3.30.
  EXPECT_TRUE(holds(column, "88.79")) << "column total load";
  EXPECT_TRUE(holds(post, "5.46")) << "post total load";
  // The OLE page's document, a picture, comes from the storage file shipped beside the project.
  auto* plan = dynamic_cast<TOLEItem*>(items.ItemAt(8));
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->DocumentName(), "Framing plan.png");
  EXPECT_TRUE(plan->PictureBytes().starts_with("\x89PNG"));
}

TEST_F(DemoProject, ReactionsAgreeWithHandCalculations) {
  ASSERT_TRUE(loaded);
  for (int i = 0; i < ProjectItems().Count(); ++i)
    if (auto* calc = dynamic_cast<TCalcItem*>(ProjectItems().ItemAt(i)))
      calc->Recalc(true);
  struct Row {
    const char* Ref;
    double Expected;
    const char* Source;
  } rows[] = {
      {"#1R1", 17.5, "B1: wL/2 = (4 + 3) x 5 / 2"},
      {"#1R2", 17.5, "B1: wL/2"},
      {"#1R1D", 10.0, "B1 dead: 4 x 5 / 2"},
      // B2 dead, span 4 with a 1.5 m cantilever: slab 2.5 x 5.5 at 2.75 m, tip post 1.2 at
      // 5.5 m, wall load rising 0 to 3 over 4 m (6 kN at 2.667 m); R2 = sum(W x) / L.
      {"#2R2D", (13.75 * 2.75 + 1.2 * 5.5 + 6.0 * 8.0 / 3.0) / 4.0, "B2 dead: moments about R1"},
      // B3: UDL 8 x 6 / 2, part UDL 2 x 2.5 centred 4.75 m, B1's 17.5 kN at 2 m brought forward.
      {"#3R1", 24.0 + 5.0 * 1.25 / 6.0 + 17.5 * 4.0 / 6.0, "B3: moments about R2"},
      {"#3R2", 24.0 + 5.0 * 4.75 / 6.0 + 17.5 * 2.0 / 6.0, "B3: moments about R1"},
      {"#4R1D", 1.2 * 3.6 / 2.0, "B4 dead: wL/2"},
      // B5: UDL 3 x 4.8 / 2, eaves 1.35 kN at -0.45 m on the left cantilever, tank 4 kN at 1.8 m.
      {"#5R2D", 7.2 - 1.35 * 0.45 / 4.8 + 4.0 * 1.8 / 4.8, "B5 dead: moments about R1"},
  };
  for (const Row& r : rows)
    EXPECT_THAT(Reaction(r.Ref), kvtest::IsNear(r.Expected, 0.01)) << r.Ref << ": " << r.Source;
}

// The demonstration project is checked whole by a golden case of the project dump: its input is
// the shipped file itself, and every item's page is among the expected files.
TEST_F(DemoProject, HasAGoldenDumpCaseOfTheShippedFile) {
  ASSERT_TRUE(loaded);
  const auto golden = kvtest::TestDataPath("projects/dump/demo");
  EXPECT_EQ(kvtest::ReadBytes(golden / "input.kvw"), kvtest::ReadBytes(kvtest::DemoProjectPath()));
  const auto storage = std::filesystem::path(kvtest::DemoProjectPath()).replace_extension(".OLE");
  EXPECT_EQ(kvtest::ReadBytes(golden / "input.OLE"), kvtest::ReadBytes(storage));
  for (const char* f : {"project.txt", "qa.txt", "export.xml"})
    EXPECT_TRUE(std::filesystem::exists(golden / f)) << f;
  // Saved again (with the dump's fixed save stamp, which the shipped file carries), the project
  // is the shipped file byte for byte: nothing is lost or changed by a load and save.
  EXPECT_EQ(kvtest::ReadBytes(golden / "project.txt"), kvtest::ReadBytes(golden / "input.kvw"));
  for (int i = 0; i < ProjectItems().Count(); ++i) {
    const auto page = golden / ("item-" + std::to_string(ProjectItems().ItemAt(i)->Id()) + ".txt");
    EXPECT_TRUE(std::filesystem::exists(page)) << page;
  }
}

} // namespace
