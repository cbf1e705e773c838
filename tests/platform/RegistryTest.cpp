/*
 * Checks a store of keys and values kept in one ini file below the configuration folder and used
 * like the Windows registry. A TRegistry works on one root, and a key has to be opened before
 * values are written. OpenKey can create the key when its second argument is true, while
 * OpenKeyReadOnly bars writing. Several tests write through one object or key and read through
 * another, so the order of the open calls decides which key a value belongs to.
 */
#include "platform/Registry.h"

#include "support/XdgSandbox.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// HOME and the XDG folders point into a temporary folder: the real user folders are never touched.
class RegistryTest : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture object for each test, so no keys carry over from one test to
  // the next.
  kvtest::XdgSandbox sandbox_;
};

TEST_F(RegistryTest, TheStoreLivesInTheConfigurationFolder) {
  ::setenv("XDG_CONFIG_HOME", (sandbox_.home() / "config").c_str(), 1);
  // The path is worked out from the environment at each call: the three checks differ only in the
  // variable set before them.
  EXPECT_EQ(RegistryFileName(), sandbox_.home() / "config" / "Korvantis" / "registry.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryFileName(), sandbox_.home() / ".config" / "Korvantis" / "registry.ini");
  ::setenv("XDG_CONFIG_HOME", "relative/config", 1); // not absolute: ignored
  EXPECT_EQ(RegistryFileName(), sandbox_.home() / ".config" / "Korvantis" / "registry.ini");
}

TEST_F(RegistryTest, KeysOpenOnlyWhenTheyExistOrMayBeCreated) {
  TRegistry reg(TRegRoot::LocalMachine);
  EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Tessaline"));
  EXPECT_FALSE(reg.OpenKey("\\Software\\Tessaline", false));
  EXPECT_FALSE(std::filesystem::exists(RegistryFileName())); // looking creates nothing
  // Both attempts to open failed, so there is no current key to take the value.
  EXPECT_THROW(reg.WriteString("AppsMasterINIFile", "x"), ERegistryError);

  ASSERT_TRUE(reg.OpenKey("\\Software\\Tessaline", true));
  reg.WriteString("AppsMasterINIFile", "/srv/korvantis/QRA_Apps.ini");
  EXPECT_TRUE(reg.KeyExists("\\Software"));          // a parent of a key exists
  EXPECT_TRUE(reg.KeyExists("software\\TESSALINE")); // letter case and leading "\" do not matter
  EXPECT_FALSE(reg.KeyExists("\\Software\\QRA"));

  // The other hive is separate.
  TRegistry user(TRegRoot::CurrentUser);
  EXPECT_FALSE(user.OpenKeyReadOnly("\\Software\\Tessaline"));
}

TEST_F(RegistryTest, ValuesPersistAndMatchWithoutRegardToCase) {
  {
    // The inner block ends this object before the next one is made, so the values read below come
    // from the store and not from its memory.
    TRegistry reg(TRegRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Tessaline", true));
    // An "=" is allowed inside a value, though not in a name, where it would end the name too
    // early.
    reg.WriteString("AppsINIFile", "/home/eng/a=b.ini");
    reg.WriteString("Empty", "");
    reg.WriteString("APPSINIFILE", "/home/eng/QRA_Apps.ini"); // the same value, replaced
  }
  TRegistry reg(TRegRoot::CurrentUser);
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\SOFTWARE\\tessaline"));
  EXPECT_EQ(reg.ReadString("appsinifile"), "/home/eng/QRA_Apps.ini");
  EXPECT_TRUE(reg.ValueExists("Empty"));
  // An empty value and a missing one both read as ""; only ValueExists tells them apart.
  EXPECT_EQ(reg.ReadString("Empty"), "");
  EXPECT_FALSE(reg.ValueExists("Missing"));
  EXPECT_EQ(reg.ReadString("Missing"), "");
  // The replaced value keeps the spelling of its first write, "AppsINIFile", and is listed once.
  EXPECT_THAT(reg.GetValueNames(), ElementsAre("AppsINIFile", "Empty"));
  try {
    reg.WriteString("AppsINIFile", "x");
    ADD_FAILURE() << "a key opened read-only took a write";
  } catch (const ERegistryError& e) {
    EXPECT_THAT(e.what(), HasSubstr("AppsINIFile"));
  }
  // The refused write left the old value in place.
  EXPECT_EQ(reg.ReadString("AppsINIFile"), "/home/eng/QRA_Apps.ini");
}

TEST_F(RegistryTest, ValuesTheLineStoreCannotHoldAreRefused) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Tessaline", true));
  // A name may not hold a line break or "=", nor look like a section header, and a value may not
  // hold a line break: each would be read back as something else from a store of lines.
  EXPECT_THROW(reg.WriteString("Two\nLines", "x"), ERegistryError);
  EXPECT_THROW(reg.WriteString("A=B", "x"), ERegistryError);
  EXPECT_THROW(reg.WriteString("[Section]", "x"), ERegistryError);
  EXPECT_THROW(reg.WriteString("Name", "line 1\r\nline 2"), ERegistryError);
  // A refused write leaves nothing behind, not even the name.
  EXPECT_TRUE(reg.GetValueNames().empty());
}

TEST_F(RegistryTest, DeletingRemovesValuesAndWholeKeyTrees) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Classes\\.kvw", true));
  reg.WriteString("", "Korvantis.Project"); // the key's default value has an empty name
  ASSERT_TRUE(reg.OpenKey("\\Software\\Classes\\.kvw\\Shell", true));
  ASSERT_TRUE(reg.OpenKey("\\Software\\Classes\\.kvwx", true));
  reg.WriteString("Keep", "1");
  // The result tells whether there was a value to delete, so the second call gives false.
  EXPECT_TRUE(reg.DeleteValue("keep"));
  EXPECT_FALSE(reg.DeleteValue("keep"));
  reg.WriteString("Keep", "2");

  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Classes\\.kvw"));
  EXPECT_EQ(reg.ReadString(""), "Korvantis.Project");
  // DeleteKey takes a full path, ignores letter case and removes the subkey "Shell" too. Matching
  // by a bare text prefix would also take ".kvwx".
  EXPECT_TRUE(reg.DeleteKey("\\Software\\Classes\\.KVW"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Classes\\.kvw"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Classes\\.kvw\\Shell"));
  EXPECT_FALSE(reg.ValueExists("")); // the open key went with it
  EXPECT_FALSE(reg.DeleteKey("\\Software\\Classes\\.kvw"));
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Classes\\.kvwx")); // a sibling with a longer name
  EXPECT_EQ(reg.ReadString("Keep"), "2");
}

} // namespace
