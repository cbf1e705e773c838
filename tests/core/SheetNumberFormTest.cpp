// Every sheet of the demonstration project and of the golden-file projects, opened under a screen
// with "," as decimal separator, holds no number with "." as its decimal point: every page of
// every calculating item, what its window shows, and the project summary. What the user wrote
// (notes, text pages) is the user's, and clause references and designations are no numbers.
#include "foundation/StrUtils.h"
#include "projects/ItemCalc.h"
#include "support/SheetNumberForms.h"
#include "support/WholeProjectFixture.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct TScreen {
  char32_t Decimal, Group;
  const char* DecimalText;
  const char* GroupText;
};

class SheetNumberForm : public WholeProjectFixture, public ::testing::WithParamInterface<TScreen> {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    SetDecimalSeparator(GetParam().Decimal);
    SetThousandSeparator(GetParam().Group);
  }
  void TearDown() override {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
    WholeProjectFixture::TearDown();
  }
};

// The sheet without the lines that hold what the user wrote in the item's notes.
TStrings WithoutNotes(const TStrings& Sheet, TBaseItem& Item) {
  std::vector<std::string> notes;
  if (TStrings* n = Item.GetNotes())
    for (const std::string& line : *n)
      if (TrimStr(line).size() > 2)
        notes.push_back(TrimStr(line));
  TStrings kept;
  for (const std::string& line : Sheet) {
    bool note = false;
    for (const std::string& n : notes)
      note = note || line.find(n) != std::string::npos;
    if (!note)
      kept.push_back(line);
  }
  return kept;
}

TEST_P(SheetNumberForm, NoSheetHoldsAPointBesideTheScreensDecimalSeparator) {
  std::vector<fs::path> files{kvtest::DemoProjectPath()};
  for (const auto& e : fs::directory_iterator(kvtest::TestDataPath("projects/dump")))
    if (fs::exists(e.path() / "input.kvw"))
      files.push_back(e.path() / "input.kvw");
  ASSERT_GT(files.size(), 5u);
  const std::string decimal = GetParam().DecimalText, group = GetParam().GroupText;
  int sheets = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    ProjectItems().ZapItems();
    ASSERT_TRUE(Load(file));
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem& item = *ProjectItems().ItemAt(i);
      auto* calc = dynamic_cast<TCalcItem*>(&item);
      if (calc == nullptr)
        continue; // a text page is what its user wrote
      calc->Recalc(true);
      std::vector<TStrings> pages{item.DispLines};
      for (int k = 0; k < 10; ++k)
        pages.push_back(item.GetPrintLines(1 << k));
      for (const TStrings& page : pages) {
        if (page.empty())
          continue;
        ++sheets;
        const std::string point =
            kvtest::PointBesideComma(WithoutNotes(page, item), decimal, group);
        EXPECT_EQ(point, "") << "item " << item.Id();
      }
    }
    TStrings summary;
    ProjectItems().AddSummaryLines(summary);
    EXPECT_EQ(kvtest::PointBesideComma(summary, decimal, group), "");
  }
  EXPECT_GT(sheets, 40);
}

INSTANTIATE_TEST_SUITE_P(CommaScreens, SheetNumberForm,
                         ::testing::Values(TScreen{U',', U'.', ",", "."},
                                           TScreen{U',', 0x202F, ",", "\u202F"}),
                         [](const auto& Info) {
                           return Info.param.Group == U'.' ? std::string("PointGroups")
                                                           : std::string("NarrowSpaceGroups");
                         });

} // namespace
