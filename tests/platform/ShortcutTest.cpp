/*
 * Checks the desktop integration: special folders, quoting of launcher commands, desktop shortcuts
 * and the registration of file extensions. Each test that touches files works in its own
 * XdgSandbox, then reads the written files back as text. Registering an extension produces a MIME
 * package, a launcher and a default entry in mimeapps.list, and the tests follow these three from
 * creation to removal. Expected commands for the running program are built with DesktopExecQuote,
 * so its own test is the base for the others.
 */
#include "platform/Shortcut.h"

#include "platform/Paths.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Shortcut, SpecialFoldersMapToTheXdgFolders) {
  kvtest::XdgSandbox sandbox;
  const std::string home = sandbox.home().string();
  EXPECT_EQ(SpecialFolderPath(sfDesktop), home + "/Desktop");
  EXPECT_EQ(SpecialFolderPath(sfPersonal), home + "/Documents");
  EXPECT_EQ(SpecialFolderPath(sfAppData), sandbox.configHome().string());
  // Both application data folders share the configuration folder; only the common one goes to the
  // data folder.
  EXPECT_EQ(SpecialFolderPath(sfLocalAppData), sandbox.configHome().string());
  EXPECT_EQ(SpecialFolderPath(sfCommonAppData), sandbox.dataHome().string());
}

TEST(Shortcut, ExecQuotesTheProgramPath) {
  // The quotes are added even when the path has nothing that needs them.
  EXPECT_EQ(DesktopExecQuote("/opt/korvantis/bin/korvantis"), "\"/opt/korvantis/bin/korvantis\"");
  // A blank cannot split the command; ", `, $ and \ are escaped inside the quotes, and the
  // backslashes are doubled again as the string value escaping asks; % is doubled.
  EXPECT_EQ(DesktopExecQuote("/opt/My Apps/k v"), "\"/opt/My Apps/k v\"");
  // Without the C++ escapes, the double quote comes out as two backslashes and a quote, the single
  // backslash as four backslashes, and "%" as "%%".
  EXPECT_EQ(DesktopExecQuote("/a\"b$c`d\\e%f"), "\"/a\\\\\"b\\\\$c\\\\`d\\\\\\\\e%%f\"");
}

TEST(Shortcut, DesktopShortcutStartsTheTargetInItsFolder) {
  kvtest::XdgSandbox sandbox;
  std::string link;
  // The path of the new file comes back through the last argument, which the checks below use to
  // read it.
  ASSERT_TRUE(CreateDesktopShortcut("Korvantis 7", "/opt/kv dir/korvantis", link));
  EXPECT_EQ(link, sandbox.home().string() + "/Desktop/Korvantis 7.desktop");
  const std::string text = kvtest::ReadBytes(link);
  EXPECT_NE(text.find("Name=Korvantis 7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Exec=\"/opt/kv dir/korvantis\"\n"), std::string::npos) << text;
  // The working folder is the target's own folder. It is a plain value, so its blank is not quoted
  // as in Exec.
  EXPECT_NE(text.find("Path=/opt/kv dir\n"), std::string::npos) << text;
  // Many desktops start a launcher from the desktop folder only if it is executable.
  EXPECT_TRUE((fs::status(link).permissions() & fs::perms::owner_exec) != fs::perms::none);

  // Without a target the shortcut starts this program.
  ASSERT_TRUE(CreateDesktopShortcut("Self", "", link));
  EXPECT_NE(kvtest::ReadBytes(link).find("Exec=" + DesktopExecQuote(ProgramFilePath())),
            std::string::npos);
}

TEST(Shortcut, RegisteringAnExtensionWritesTypeLauncherAndDefault) {
  kvtest::XdgSandbox sandbox;
  EXPECT_FALSE(ExtensionRegistered("kv7"));
  RegisterFileAssociation("kv7", "Korvantis project <7>");
  EXPECT_TRUE(ExtensionRegistered("kv7"));
  EXPECT_TRUE(ExtensionRegistered("KV7"));

  const std::string package = kvtest::ReadBytes(MimePackageFile("kv7"));
  EXPECT_NE(package.find("<mime-type type=\"application/x-korvantis-kv7\">"), std::string::npos);
  // The description goes into XML, so its angle brackets must arrive as entities.
  EXPECT_NE(package.find("<comment>Korvantis project &lt;7&gt;</comment>"), std::string::npos);
  EXPECT_NE(package.find("<glob pattern=\"*.kv7\"/>"), std::string::npos);

  const std::string launcher = kvtest::ReadBytes(AssociationDesktopFile("kv7"));
  // "%f" stands for the opened file and is added after quoting: DesktopExecQuote would double its
  // percent sign and make it plain text.
  EXPECT_NE(launcher.find("Exec=" + DesktopExecQuote(ProgramFilePath()) + " %f\n"),
            std::string::npos)
      << launcher;
  EXPECT_NE(launcher.find("MimeType=application/x-korvantis-kv7;\n"), std::string::npos);

  const fs::path mimeapps = sandbox.configHome() / "mimeapps.list";
  // The whole file is compared, so the group header and the single entry must be all it holds.
  EXPECT_EQ(kvtest::ReadBytes(mimeapps),
            "[Default Applications]\napplication/x-korvantis-kv7=korvantis-kv7.desktop;\n");

  UnregisterFileAssociation("kv7");
  EXPECT_FALSE(ExtensionRegistered("kv7"));
  EXPECT_FALSE(fs::exists(AssociationDesktopFile("kv7")));
  // Only the entry is taken out; the group header stays, even with nothing under it.
  EXPECT_EQ(kvtest::ReadBytes(mimeapps), "[Default Applications]\n");
}

TEST(Shortcut, DefaultEntryKeepsTheUsersOtherChoices) {
  kvtest::XdgSandbox sandbox;
  const fs::path mimeapps = sandbox.configHome() / "mimeapps.list";
  kvtest::WriteBytes(mimeapps, "[Added Associations]\ntext/plain=gedit.desktop;\n"
                               "[Default Applications]\ntext/html=firefox.desktop\n");
  RegisterFileAssociation("kvw", "Project");
  // The new entry goes directly below its group header, ahead of the existing one. The other lines
  // keep their text and order, including the entry that has no closing semicolon.
  EXPECT_EQ(kvtest::ReadBytes(mimeapps),
            "[Added Associations]\ntext/plain=gedit.desktop;\n"
            "[Default Applications]\napplication/x-korvantis-kvw=korvantis-kvw.desktop;\n"
            "text/html=firefox.desktop\n");
}

TEST(Shortcut, RegisterFileTypesLeavesRegisteredOnesUnlessForced) {
  kvtest::XdgSandbox sandbox;
  RegisterFileAssociation("kv7", "Old description");
  // Both ";" and "," separate items. "kv7" is already registered and the last argument is false,
  // so its old description must survive while "kvw" and "kvx" are added.
  RegisterFileTypes("kv7;kvw,kvx,,kvy", "New description", false);
  EXPECT_NE(kvtest::ReadBytes(MimePackageFile("kv7")).find("Old description"), std::string::npos);
  EXPECT_TRUE(ExtensionRegistered("kvw"));
  EXPECT_TRUE(ExtensionRegistered("kvx"));
  // reading stops at the first empty item
  EXPECT_FALSE(ExtensionRegistered("kvy"));

  // With the last argument true, the registered type is written again with the new description.
  RegisterFileTypes("kv7", "New description", true);
  EXPECT_NE(kvtest::ReadBytes(MimePackageFile("kv7")).find("New description"), std::string::npos);
}
