/*
 * Checks how path texts in Windows and Linux style are converted, joined, compared and expanded,
 * where the user's XDG folders lie, and whether a path is on removable media. The text cases need
 * no files. The folder cases run inside an XdgSandbox and change its environment and settings step
 * by step, so their order matters. The media case passes its own mount table and block device
 * tree, which keeps the result independent of the machine.
 */
#include "platform/Paths.h"

#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(Paths, AcceptsWindowsAndLinuxTexts) {
  EXPECT_EQ(ToFsPath("/home/ann/a.kv7"), std::filesystem::path("/home/ann/a.kv7"));
  EXPECT_EQ(ToFsPath("Data\\Sub\\a.kv7"), std::filesystem::path("Data/Sub/a.kv7"));
  // The drive letter is dropped and the rest is taken from the root, even for "c:a.kv7", which has
  // no separator after the colon.
  EXPECT_EQ(ToFsPath("C:\\Data\\a.kv7"), std::filesystem::path("/Data/a.kv7"));
  EXPECT_EQ(ToFsPath("c:a.kv7"), std::filesystem::path("/a.kv7"));

  // The delimiter follows the look of the text, not the platform: a drive prefix is enough to
  // choose the backslash.
  EXPECT_EQ(PathDelimiterFor("C:\\Data"), '\\');
  EXPECT_EQ(PathDelimiterFor("C:"), '\\');
  EXPECT_EQ(PathDelimiterFor("/home/ann"), '/');
  EXPECT_TRUE(IsNetworkPath("\\\\server\\share"));
  EXPECT_TRUE(IsNetworkPath("//server/share"));
  EXPECT_FALSE(IsNetworkPath("/home"));
  // Both kinds of separator count: "/" is at 1 and "\" at 3, so the last one is at 3.
  EXPECT_EQ(LastDelimiterPos("a/b\\c"), 3u);

  EXPECT_EQ(JoinPath("C:\\Data", "QRA"), "C:\\Data\\QRA");
  EXPECT_EQ(JoinPath("/home/ann", "QRA"), "/home/ann/QRA");
  // A delimiter already at the end is not doubled, and an empty folder adds none, which keeps the
  // name relative.
  EXPECT_EQ(JoinPath("/home/ann/", "QRA"), "/home/ann/QRA");
  EXPECT_EQ(JoinPath("", "QRA"), "QRA");
}

TEST(Paths, FileNamesCompareCaseSensitively) {
  EXPECT_TRUE(SameFileName("/data/a.kv7", "/data/a.kv7"));
  EXPECT_TRUE(SameFileName("data\\a.kv7", "data/a.kv7"));
  EXPECT_FALSE(SameFileName("/data/a.kv7", "/data/A.kv7"));
}

TEST(Paths, ExpandFileNameMakesAFullNormalPath) {
  EXPECT_EQ(ExpandFileName("/a/b/../c/./d.txt"), "/a/c/d.txt");
  const std::string cwd = std::filesystem::current_path().generic_string();
  EXPECT_EQ(ExpandFileName("x.txt"), cwd + "/x.txt");
  // An empty name stays empty and does not turn into the working folder.
  EXPECT_EQ(ExpandFileName(""), "");
}

TEST(Paths, XdgFoldersFollowTheEnvironment) {
  kvtest::XdgSandbox sandbox;
  const std::string home = sandbox.home().string();
  EXPECT_EQ(HomeFolder(), home);
  EXPECT_EQ(XdgConfigHome(), home + "/.config");
  EXPECT_EQ(XdgDataHome(), home + "/.local/share");
  // Without user-dirs.dirs the documents folder is ~/Documents.
  EXPECT_EQ(XdgDocumentsFolder(), home + "/Documents");
  EXPECT_EQ(XdgDesktopFolder(), home + "/Desktop");

  // The same functions answered with defaults just before, so the file has to be looked up again
  // on a later call. $HOME is expanded and a closing slash is dropped.
  kvtest::WriteBytes(sandbox.configHome() / "user-dirs.dirs",
                     "# written by xdg-user-dirs-update\n"
                     "XDG_DESKTOP_DIR=\"/srv/desk/\"\n"
                     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(XdgDocumentsFolder(), home + "/Dokumente");
  EXPECT_EQ(XdgDesktopFolder(), "/srv/desk");

  // A relative XDG value is ignored, as the base directory rules say.
  setenv("XDG_DATA_HOME", "relative/share", 1);
  EXPECT_EQ(XdgDataHome(), home + "/.local/share");
}

TEST(Paths, ProgramFileIsTheRunningExecutable) {
  const std::string program = ProgramFilePath();
  ASSERT_FALSE(program.empty());
  EXPECT_TRUE(std::filesystem::exists(program));
  // Tied to the name of the test executable: renaming that target means changing this text.
  EXPECT_NE(program.find("kv_platform_tests"), std::string::npos);
}

TEST(Paths, RemovableMediaIsFoundFromTheMountTable) {
  kvtest::TempDir dir;
  // A fake block tree: sdb is a removable disk with partition sdb1, sda a fixed one.
  const auto sys = dir / "block";
  std::filesystem::create_directories(sys / "devices" / "sda" / "sda1");
  std::filesystem::create_directories(sys / "devices" / "sdb" / "sdb1");
  kvtest::WriteBytes(sys / "devices" / "sda" / "removable", "0\n");
  kvtest::WriteBytes(sys / "devices" / "sdb" / "removable", "1\n");
  // The partition is reached through a link, and only the disk folder above it holds the
  // "removable" flag: sdb1 leads to devices/sdb/sdb1, whose parent says 1.
  std::filesystem::create_directory_symlink(sys / "devices" / "sda" / "sda1", sys / "sda1");
  std::filesystem::create_directory_symlink(sys / "devices" / "sdb" / "sdb1", sys / "sdb1");
  const auto mounts = dir / "mounts";
  // The mount table writes a blank as the octal escape \040, which must be decoded before paths
  // are compared.
  kvtest::WriteBytes(mounts, "/dev/sda1 / ext4 rw 0 0\n"
                             "proc /proc proc rw 0 0\n"
                             "/dev/sdb1 /mnt/stick\\040one vfat rw 0 0\n"
                             "/dev/sdc1 /media/ann/CARD vfat rw 0 0\n");
  const std::string m = mounts.string();
  const std::string s = sys.string();
  EXPECT_FALSE(PathOnRemovableMedia("/home/ann/a.kv7", m, s));
  EXPECT_TRUE(PathOnRemovableMedia("/mnt/stick one/a.kv7", m, s));
  // "/mnt/stick" is only the beginning of the mount point "/mnt/stick one", so the path belongs to
  // "/" on the fixed disk.
  EXPECT_FALSE(PathOnRemovableMedia("/mnt/stick/a.kv7", m, s));
  // The block tree has no sdc1, so the answer must come from the mount line itself, here with a
  // mount point under /media.
  EXPECT_TRUE(PathOnRemovableMedia("/media/ann/CARD/a.kv7", m, s));
  EXPECT_FALSE(PathOnRemovableMedia("/proc/self", m, s));
  EXPECT_FALSE(PathOnRemovableMedia("", m, s));
}
