// A text page's own lines read through the loader: a link-lines flag or print options that are no
// value of theirs are told once, naming the page and the field, and go back to the file as read
// while the page still holds what it kept; print options the page is then given are written.
#include "projects/ProjectFile.h"
#include "support/TestData.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

using testing::Contains;
using testing::HasSubstr;

namespace {

class TextPageFields : public WholeProjectFixture {};

TEST_F(TextPageFields, RefusedFlagsAndPrintOptionsAreToldAndSavedAsRead) {
  const std::string input =
      kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/text-pages/input.kvw"));
  const struct {
    const char* From; // a line of item 1 as the file holds it
    const char* Line; // the line in its place
    const char* Told;
  } rows[] = {
      {"up [print ops]=256", "up [print ops]=4x",
       "The print options \"4x\" is not a whole number in the project file: the page keeps its "
       "print options 256"},
      {"up [print ops]=256", "up [print ops]=1e2", "The print options \"1e2\" is not a whole"},
      {"ul [link lines]=N", "ul [link lines]=maybe",
       "The link lines flag \"maybe\" is not N or Y in the project file: it is kept as read"},
  };
  kvtest::TempDir dir;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    std::string bytes = input;
    const auto at = bytes.find(r.From);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(r.From).size(), r.Line);
    kvtest::WriteBytes(dir / "page.kvw", bytes);
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(dir / "page.kvw"));
    EXPECT_THAT(Said(), HasSubstr("Item 1 error | " + std::string(r.Told)));
    EXPECT_THAT(wholeproject::SavedLines(1), Contains(r.Line));
    ProjectItems().ZapItems();
  }
}

TEST_F(TextPageFields, PrintOptionsGivenAfterARefusedTextAreWritten) {
  std::string bytes = kvtest::ReadBytes(kvtest::TestDataPath("projects/dump/text-pages/input.kvw"));
  bytes.replace(bytes.find("up [print ops]=256"), 18, "up [print ops]=4x");
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "page.kvw", bytes);
  ASSERT_TRUE(Load(dir / "page.kvw"));
  ProjectItems().ItemAt(0)->PrtPrjOps = 0;
  EXPECT_THAT(wholeproject::SavedLines(1), Contains("up [print ops]=0"));
}

} // namespace
