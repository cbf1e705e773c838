// A text page exported onto something that is not a regular file: the user is told the file and
// what it is, and the thing is left as it was.
#include "NotRegularTargets.h"
#include "ProjectTestSupport.h"
#include "projects/TextPage.h"
#include "support/TestData.h"

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using TextPageWriteError = ProjectTest;

TEST_F(TextPageWriteError, ExportOntoAPipeOrADeviceNamesWhatIsThere) {
  kvtest::TempDir dir;
  for (const auto& t : kvtest::NotRegularTargets()) {
    SCOPED_TRACE(t.what);
    const fs::path file = dir / "out.txt";
    ASSERT_TRUE(t.make(file));
    // Something reads the pipe, so it is not taken for a file another program holds.
    const int reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto before = fs::symlink_status(file).type();
    auto* page = static_cast<TTextPage*>(ProjectItems().CreateItem(PTP));
    page->CoreText = {"keep me"};
    TextPageDialogs.SaveTextFile = [&](const std::string&, const std::string&, const std::string&) {
      return file.string();
    };
    dialogs.tasks.clear();
    dialogs.Answer(mrYes); // replace the existing file
    page->Convert();
    TextPageDialogs.SaveTextFile = nullptr;
    ::close(reader);
    ASSERT_FALSE(dialogs.tasks.empty());
    const auto& told = dialogs.tasks.back();
    // Refused before anything is opened, naming the file and what it is.
    EXPECT_EQ(told.Title, "File not written over");
    EXPECT_NE(told.Text.find("The file " + file.string() + " " + t.told), std::string::npos)
        << told.Text;
    EXPECT_EQ(told.Text.find("Invalid argument"), std::string::npos) << told.Text;
    EXPECT_EQ(page->What(), PTP);
    EXPECT_EQ(page->CoreText, TStrings{"keep me"});
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    fs::remove(file);
  }
}

} // namespace
