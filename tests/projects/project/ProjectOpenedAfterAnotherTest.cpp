// A project opened after another, in one session, reads as it reads in a program just started:
// nothing the first project's items left behind (the design settings each design leaves for the
// next new item) reaches the items of the second, whose blocks do not give every setting. The
// projects are opened as the Open command opens them: through the loader, every item then
// designed again.
#include "projects/ItemManager.h"
#include "support/RoundTrip.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProjectOpenedAfterAnother : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    kvtest::FixUserAndClock();
  }

  // Opens the file as the Open command does and answers the project as it would be saved.
  std::string OpenAndSave(const fs::path& file) {
    EXPECT_TRUE(Load(file)) << file;
    ProjectItems().RefreshAll();
    return wholeproject::SavedProject();
  }

  // A beam, a timber beam, a column and a post whose blocks give their loads and sizes but none of
  // the design settings the demonstration project's items set otherwise than a new item has them:
  // steel grade S275 and sections UB only, a base plate on 30 N/mm2 concrete, a post of two
  // members with k3 1.25.
  const fs::path second = kvtest::TestDataPath("projects/opened-after/settings-not-given.kvw");
};

TEST_F(ProjectOpenedAfterAnother, ReadsAsInAProgramJustStarted) {
  const std::string alone = OpenAndSave(second);
  ASSERT_THAT(alone, ::testing::HasSubstr("ag [steel grade]=50"));
  OpenAndSave(kvtest::DemoProjectPath());
  const std::string afterDemo = OpenAndSave(second);
  EXPECT_EQ(kvtest::FirstDifference(alone, afterDemo), "none");
}

} // namespace
