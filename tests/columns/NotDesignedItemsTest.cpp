// Columns and posts read from a project file with data they cannot be designed from (effective
// lengths of 0, a post of no length): every whole-project line that speaks of them says they are
// not designed, none names a section or a verdict, and no section picture is drawn or printed.
#include "columns/KVStanch.h"
#include "columns/KVTimberPost.h"
#include "foundation/JPEGImage.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class NotDesignedItems : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    SectionPictureHooks.JPEG = [this](TBaseColumn& Item, int, int) {
      drawn.push_back("picture " + std::to_string(Item.Id()));
      return std::string("jpeg");
    };
    SectionPictureHooks.Print = [this](TBaseColumn& Item) {
      drawn.push_back("print " + std::to_string(Item.Id()));
    };
  }
  void TearDown() override {
    SectionPictureHooks = {};
    WholeProjectFixture::TearDown();
  }
  std::vector<std::string> drawn;
};

TEST_F(NotDesignedItems, SayTheyAreNotDesignedWhereverTheyAreListed) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/columns/not-designed.kvw")));
  TItemList& items = ProjectItems();
  ASSERT_EQ(items.Count(), 2);
  auto* column = dynamic_cast<TStanchionItem*>(items.ItemAt(0));
  auto* post = dynamic_cast<TTimberPostItem*>(items.ItemAt(1));
  ASSERT_NE(column, nullptr);
  ASSERT_NE(post, nullptr);
  items.RefreshAll();

  // The sheets say why; the items know they are not designed and fail no check.
  const std::string columnWhy =
      "Data incomplete: Effective length L<\\>e,x</> = 0.00 m is not above 0";
  EXPECT_THAT(column->PrintLines, Contains(columnWhy));
  EXPECT_THAT(post->PrintLines, Contains("Data incomplete: Post length not entered"));
  for (TBaseColumn* item : {static_cast<TBaseColumn*>(column), static_cast<TBaseColumn*>(post)}) {
    EXPECT_FALSE(item->Designed()) << item->Id();
    EXPECT_FALSE(item->MemberFails()) << item->Id();
  }

  // The summary: no section, no size to use, no sum of ratios; the reasons instead.
  TStrings summary;
  items.AddSummaryLines(summary);
  const std::string all = ::testing::PrintToString(summary);
  EXPECT_THAT(summary, Contains("<!><e>NOT DESIGNED<->: " + columnWhy));
  EXPECT_THAT(summary, Contains("<!><e>NOT DESIGNED<->: Data incomplete: Post length not entered"));
  EXPECT_THAT(all, Not(HasSubstr("Section:")));
  EXPECT_THAT(all, Not(HasSubstr("Sum of stress ratios")));
  EXPECT_THAT(all, Not(HasSubstr("<!>Use ")));

  // Captions and project-manager lines name no section and mark the item to be seen to.
  EXPECT_EQ(column->GetCaption(), "!!! 1: COLUMN CHECK [NOT DESIGNED]");
  EXPECT_EQ(post->GetCaption(), "!!! 2: TIMBER POST/STUD [NOT DESIGNED]");
  EXPECT_EQ(column->PrjMgrLine(), "!!!   1: Column: C1 [3.0 m.] NOT DESIGNED");
  EXPECT_EQ(post->PrjMgrLine(), "!!!   2: Timber post/stud: P1 [0.0 m.] NOT DESIGNED");
  EXPECT_THAT(column->ViewerHint(), HasSubstr("C1\rNOT DESIGNED: Data incomplete: Effective "
                                              "length Le,x = 0.00 m is not above 0"));
  EXPECT_THAT(post->ViewerHint(), AllOf(HasSubstr("NOT DESIGNED: Data incomplete: Post length"),
                                        Not(HasSubstr("Use"))));

  // The QA lines: the inputs and the reason, no section, load, ratio or verdict.
  const TStrings qa = items.QALines("x.kvw");
  const std::string c = std::to_string(column->UniqueId()) + ",";
  const std::string p = std::to_string(post->UniqueId()) + ",";
  EXPECT_THAT(qa, Contains(c + "Col not designed,Data incomplete: Effective length Le x = 0.00 m "
                               "is not above 0; Data incomplete: Effective length Le y = 0.00 m "
                               "is not above 0"));
  EXPECT_THAT(qa, Contains(HasSubstr(p + "Post not designed,Data incomplete: Post length not "
                                         "entered")));
  for (const char* result : {"Col section", "Col sumStress", "Col comp resist", "Post section",
                             "Post check ratio", "Post axial ratio"})
    EXPECT_THAT(qa, Not(Contains(HasSubstr(result)))) << result;

  // No section drawing: neither a picture nor a printed page.
  for (TBaseColumn* item : {static_cast<TBaseColumn*>(column), static_cast<TBaseColumn*>(post)}) {
    EXPECT_FALSE(item->HasSection());
    std::unique_ptr<TJPEGImage> picture(item->SectionPicture(640 | (480 << 16)));
    EXPECT_EQ(picture, nullptr);
    item->PrintDiag(1);
  }
  EXPECT_TRUE(drawn.empty()) << ::testing::PrintToString(drawn);

  // Given what was missing, both are designed and say so again.
  column->TKVStanchion::Loads->SetEffLenXPMajor("1.0L");
  column->TKVStanchion::Loads->SetEffLenXPMinor("1.0L");
  column->SetEdited(true);
  post->TKVTimberPost::Loads->Lengthm = 2.4f;
  post->SetEdited(true);
  items.RefreshAll();
  EXPECT_TRUE(column->Designed());
  EXPECT_TRUE(post->Designed());
  EXPECT_EQ(column->GetCaption(), "1: COLUMN CHECK [152 x 152 x 30 UC S275]");
  EXPECT_THAT(post->PrjMgrLine(), HasSubstr("] 2*47 x 100 C24"));
  std::unique_ptr<TJPEGImage> picture(column->SectionPicture(640 | (480 << 16)));
  EXPECT_NE(picture, nullptr);
}

} // namespace
