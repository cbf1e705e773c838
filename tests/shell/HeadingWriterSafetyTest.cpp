// The page-heading writer (User Setup's current heading, the heading designer) writes as a project
// is saved: nothing but a regular file or a new name is ever written over, a link stays a link, a
// read-only heading is asked about and stays read-only, and no name planted beside the heading
// can send its bytes anywhere else.
#include "foundation/Dialogs.h"
#include "shell/AdvHeading.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> Heading = {"<svg width=\"1000\" height=\"100\">", "</svg>"};

class HeadingWriter : public ::testing::Test {
protected:
  HeadingWriter() { InitHeadings(); }
  ~HeadingWriter() override { DoneHeadings(); }

  kvtest::XdgSandbox sandbox;
  kvtest::ScriptedDialogs dialogs;
  kvtest::TempDir dir;
};

bool MakeSocket(const fs::path& file) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = file.string();
  if (fd < 0 || name.size() >= sizeof address.sun_path)
    return false;
  name.copy(address.sun_path, name.size());
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// A heading name taken by something that is not a file: the heading is not written, the thing
// stays what it was, and the message names the file and what it is.
TEST_F(HeadingWriter, RefusesWhatIsNotARegularFileAndSaysWhatItIs) {
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> make;
    std::function<bool(const fs::path&)> still;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const fs::path& f) { return ::mkfifo(f.c_str(), 0600) == 0; },
       [](const fs::path& f) { return fs::is_fifo(fs::symlink_status(f)); },
       "is a named pipe (FIFO), not a regular file"},
      {"a socket", MakeSocket,
       [](const fs::path& f) { return fs::is_socket(fs::symlink_status(f)); },
       "is a socket, not a regular file"},
      {"a link to a device",
       [](const fs::path& f) { return ::symlink("/dev/null", f.c_str()) == 0; },
       [](const fs::path& f) {
         return fs::is_symlink(fs::symlink_status(f)) && fs::read_symlink(f) == "/dev/null";
       },
       "is a character device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "h.svg";
    ASSERT_TRUE(c.make(file));
    dialogs.tasks.clear();
    EXPECT_FALSE(WriteHeadingFileLines(file.string(), Heading));
    EXPECT_TRUE(c.still(file));
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_EQ(dialogs.tasks[0].Title, "Save failed");
    EXPECT_NE(dialogs.tasks[0].Text.find(file.string() + " " + c.told), std::string::npos)
        << dialogs.tasks[0].Text;
    EXPECT_EQ(dialogs.tasks[0].Text.find("Invalid argument"), std::string::npos);
    // Nothing of the attempt is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path()))
      ++files;
    EXPECT_EQ(files, 1);
    fs::remove(file);
  }
}

// A link whose file does not exist yet stays a link: the heading is written where it leads.
TEST_F(HeadingWriter, ALinkToAFileStillToBeMadeStaysALink) {
  fs::create_directory(dir / "real");
  const fs::path link = dir / "h.svg";
  fs::create_symlink(dir / "real" / "h.svg", link);
  ASSERT_TRUE(WriteHeadingFileLines(link.string(), Heading));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(kvtest::ReadBytes(dir / "real" / "h.svg"),
            "<svg width=\"1000\" height=\"100\">\r\n</svg>\r\n");
  EXPECT_TRUE(dialogs.tasks.empty());
}

// A read-only heading is asked about: No leaves it as it was; Yes writes it and it stays
// read-only.
TEST_F(HeadingWriter, AReadOnlyHeadingIsAskedAboutAndStaysReadOnly) {
  const fs::path file = dir / "h.svg";
  kvtest::WriteBytes(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  dialogs.Answer(mrNo);
  EXPECT_FALSE(WriteHeadingFileLines(file.string(), Heading));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(kvtest::ReadBytes(file), "old");

  dialogs.Answer(mrYes);
  EXPECT_TRUE(WriteHeadingFileLines(file.string(), Heading));
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(kvtest::ReadBytes(file), "<svg width=\"1000\" height=\"100\">\r\n</svg>\r\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read);
}

// A link planted under a name the writer could take for its temporary file never receives the
// heading's bytes: the file it leads to, in another folder, is untouched.
TEST_F(HeadingWriter, ALinkPlantedBesideTheHeadingIsNeverWrittenThrough) {
  fs::create_directory(dir / "elsewhere");
  const fs::path victim = dir / "elsewhere" / "precious.txt";
  kvtest::WriteBytes(victim, "precious");
  const fs::path file = dir / "h.svg";
  for (const std::string& planted :
       {file.string() + ".tmp" + std::to_string(::getpid()), file.string() + ".tmp"})
    fs::create_symlink(victim, planted);
  ASSERT_TRUE(WriteHeadingFileLines(file.string(), Heading));
  EXPECT_EQ(kvtest::ReadBytes(victim), "precious");
  EXPECT_EQ(kvtest::ReadBytes(file), "<svg width=\"1000\" height=\"100\">\r\n</svg>\r\n");
}

} // namespace
