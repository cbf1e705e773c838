/*
 * Pins down how ini files are looked up, converted, changed in memory and written back, down to
 * the exact bytes. A test usually puts raw bytes in a temporary folder, builds a TQRAIniFile on
 * that path and compares either its lookups or the file on disk. Write calls alter only the held
 * content, Save calls also mark it changed, Commit writes only when that mark is set, and
 * UpdateFile writes even without it. RemoveKeylessLines is the exception, as it works straight on
 * a file by name.
 */
#include "foundation/IniFiles.h"

#include "support/TestData.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using kvtest::ReadBytes;
using kvtest::WriteBytes;
using ::testing::ElementsAre;

namespace {

TEST(IniFile, MatchesSectionsAndKeysWithoutRegardToCaseAndKeepsValuesVerbatim) {
  kvtest::TempDir dir;
  // The first "=" splits a line, so "Formula=a=b;c " gives the value "a=b;c " with its later "=",
  // semicolon and trailing blank. Blanks around the key go but those after the "=" stay: "
  // Indented Key = 5" is the key "Indented Key" with the value " 5".
  WriteBytes(dir / "a.ini", "[Korvantis 7]\r\n"
                            "MultSectDesc= x\r\n"
                            "Editor font=Courier New,10,B,0\r\n"
                            "Formula=a=b;c \r\n"
                            "Empty=\r\n"
                            "  Indented Key = 5\r\n");
  const TQRAIniFile ini((dir / "a.ini").string());
  EXPECT_EQ(ini.ReadString("korvantis 7", "multsectdesc", "No"), " x");
  EXPECT_EQ(ini.ReadString("KORVANTIS 7", "EDITOR FONT", ""), "Courier New,10,B,0");
  EXPECT_EQ(ini.ReadString("Korvantis 7", "Formula", ""), "a=b;c ");
  // A key that is present with nothing after its "=" counts as found, so the default must not
  // replace the empty value.
  EXPECT_EQ(ini.ReadString("Korvantis 7", "Empty", "default"), "");
  EXPECT_EQ(ini.ReadString("Korvantis 7", "Indented Key", ""), " 5");
  EXPECT_EQ(ini.ReadString("Korvantis 7", "Missing", "default"), "default");
  EXPECT_EQ(ini.ReadString("Other", "Empty", "default"), "default");
  EXPECT_TRUE(ini.SectionExists("KORVANTIS 7"));
  // Section names match whole; a leading part of one is not enough.
  EXPECT_FALSE(ini.SectionExists("Korvantis"));
  EXPECT_TRUE(ini.ValueExists("korvantis 7", "EMPTY"));
  EXPECT_FALSE(ini.DataChanged());
}

TEST(IniFile, AMissingFileGivesAnEmptyObjectAndIsNotCreatedByReading) {
  kvtest::TempDir dir;
  const auto name = dir / "none.ini";
  TQRAIniFile ini(name.string());
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7);
  // Nothing was saved, so the change mark is clear and Commit must not leave an empty file behind.
  ini.Commit();
  EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(IniFile, ReadsIntegersAndBooleansLikeTheFilesWereWritten) {
  kvtest::TempDir dir;
  WriteBytes(dir / "n.ini", "[S]\nA=42\nB=-7\nC=$FF\nD=0x10\nE=12abc\nF=\nG= 3 \n"
                            "H=99999999999\nI=$FFFFFFFF\nT=1\nU=0\nV=True\nW=2\n");
  const TQRAIniFile ini((dir / "n.ini").string());
  struct Case {
    const char* key;
    int expected; // read with default -99
  };
  // No line in the file holds -99, so that result proves the default was used. Text is taken whole
  // or refused: "12abc" gives the default, though blanks around "3" are accepted. Hexadecimal may
  // fill all 32 bits, so $FFFFFFFF wraps to -1, while the decimal 99999999999 is too large for an
  // int and is refused.
  const Case cases[] = {{"A", 42},  {"B", -7}, {"C", 255}, {"D", 16}, {"E", -99},
                        {"F", -99}, {"G", 3},  {"H", -99}, {"I", -1}, {"None", -99}};
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("s", c.key, -99), c.expected) << c.key;
  }
  EXPECT_TRUE(ini.ReadBool("S", "T", false));
  // The default is the opposite of the stored value, so a false here can only come from the 0 in
  // the file.
  EXPECT_FALSE(ini.ReadBool("S", "U", true));
  EXPECT_TRUE(ini.ReadBool("S", "V", true)); // not a number: the default
  // Asking again with the other default shows that "True" is not parsed; had it been, both calls
  // would give true.
  EXPECT_FALSE(ini.ReadBool("S", "V", false));
  // Any number other than 0 should read as true, not just 1; here it is 2.
  EXPECT_TRUE(ini.ReadBool("S", "W", false));
  EXPECT_TRUE(ini.ReadBool("S", "None", true));
}

TEST(IniFile, OnlySaveOperationsMarkTheFileChangedAndOnlyAChangedFileIsCommitted) {
  kvtest::TempDir dir;
  const auto name = dir / "c.ini";
  TQRAIniFile ini(name.string());
  ini.WriteString("Prefs", "Reload", "1");
  ini.WriteInteger("Prefs", "History", 10);
  ini.WriteBool("Prefs", "Advance", true);
  EXPECT_FALSE(ini.DataChanged());
  ini.Commit();
  EXPECT_FALSE(std::filesystem::exists(name)); // plain writes alone are not written back

  ini.SaveString("Prefs", "", "ignored"); // an empty key marks the change but writes nothing
  EXPECT_TRUE(ini.DataChanged());
  // Keys from plain writes are held and listed in the order they were added, and the empty key has
  // left no entry.
  EXPECT_THAT(ini.ReadSection("Prefs"), ElementsAre("Reload", "History", "Advance"));
  ini.SaveBool("Prefs", "Exit Prompt", false);
  ini.SaveInteger("Prefs", "AutoSave", -5);
  ini.Commit();
  EXPECT_FALSE(ini.DataChanged());
  // One save is enough to send out everything held, so the three earlier plain writes reach the
  // file too. Booleans are stored as 1 and 0.
  EXPECT_EQ(ReadBytes(name), "[Prefs]\r\nReload=1\r\nHistory=10\r\nAdvance=1\r\n"
                             "Exit Prompt=0\r\nAutoSave=-5\r\n");
}

TEST(IniFile, WritingKeepsTheKeysSpellingCommentsAndOrderAndDropsBlankLines) {
  kvtest::TempDir dir;
  const auto name = dir / "r.ini";
  WriteBytes(name, "; made by hand\n\n[Colours]\nTab colour 0=255\n; keep me\n\n"
                   "[FontData]\nNormal font=Tahoma,10,,0\n[colours]\nTab colour 1=65535\n");
  TQRAIniFile ini(name.string());
  EXPECT_THAT(ini.ReadSections(), ElementsAre("Colours", "FontData")); // a repeated section joins
  EXPECT_EQ(ini.ReadString("COLOURS", "tab colour 1", ""), "65535");
  ini.SaveString("colours", "TAB COLOUR 0", "16711680"); // the stored spelling stays
  ini.SaveString("New", "Key", "v");
  // Deleting the only key leaves its section in place, which is why an empty [FontData] is still
  // expected in the output.
  ini.DeleteKey("FONTDATA", "normal FONT");
  EXPECT_THAT(ini.ReadSectionValues("Colours"),
              ElementsAre("Tab colour 0=16711680", "Tab colour 1=65535"));
  ini.UpdateFile();
  // The second [colours] block is merged into the first, and "; keep me" stays between the two
  // keys where it stood. Blank lines inside a section go, one is put between sections, and the
  // input's bare line feeds become CR LF.
  EXPECT_EQ(ReadBytes(name), "; made by hand\r\n\r\n"
                             "[Colours]\r\nTab colour 0=16711680\r\n; keep me\r\n"
                             "Tab colour 1=65535\r\n\r\n"
                             "[FontData]\r\n\r\n"
                             "[New]\r\nKey=v\r\n");
  // And the file written reads back to the same content.
  const TQRAIniFile again(name.string());
  EXPECT_EQ(again.ReadString("new", "key", ""), "v");
  EXPECT_TRUE(again.SectionExists("FontData"));
  EXPECT_FALSE(again.ValueExists("FontData", "Normal font"));
}

TEST(IniFile, FilesAreWindows1252UnlessTheyBeginWithAUtf8Mark) {
  kvtest::TempDir dir;
  const auto ansi = dir / "ansi.ini";
  // In Windows-1252 the bytes E9, FC and 80 are é, ü and the euro sign; the object hands them out
  // as UTF-8.
  WriteBytes(ansi, "[Caf\xE9]\nName=M\xFCller \x80\n");
  {
    TQRAIniFile ini(ansi.string());
    // Case is ignored beyond ASCII as well: a capital É finds the section stored with é.
    EXPECT_EQ(ini.ReadString("CAF\u00C9", "Name", ""), "M\u00FCller \u20AC");
    ini.SaveString("Caf\u00E9", "Greek", "\u03B1\u00B2"); // alpha has no Windows-1252 form
    ini.UpdateFile();
  }
  // Going back to Windows-1252, the superscript two becomes the single byte B2, while alpha is
  // lost and is stored as "?".
  EXPECT_EQ(ReadBytes(ansi), "[Caf\xE9]\r\nName=M\xFCller \x80\r\nGreek=?\xB2\r\n");

  const auto utf8 = dir / "utf8.ini";
  WriteBytes(utf8, "\xEF\xBB\xBF[S]\nK=\u03B1\n");
  TQRAIniFile ini(utf8.string());
  EXPECT_EQ(ini.ReadString("S", "K", ""), "\u03B1");
  // Nothing was saved here, yet UpdateFile rewrites the file, as the new line ending shows. The
  // mark at the start must be kept, or alpha would be read as Windows-1252 next time.
  ini.UpdateFile();
  EXPECT_EQ(ReadBytes(utf8), "\xEF\xBB\xBF[S]\r\nK=\u03B1\r\n");
}

TEST(IniFile, CopyIniValuesAddsOnlyTheKeysThisFileLacks) {
  kvtest::TempDir dir;
  // Of the six entries three are copied. Kept already exists in the target, the nameless line has
  // no key, and the later history=99 repeats History, whose first value 12 wins.
  WriteBytes(dir / "old.ini", "[Prefs]\nHistory=12\nBlank=\nKept=old\n=nameless\n"
                              "[Prefs]\nhistory=99\n[Extra]\nA=1\n");
  WriteBytes(dir / "new.ini", "[prefs]\nkept=\n");
  TQRAIniFile ini((dir / "new.ini").string());
  EXPECT_EQ(ini.CopyIniValues((dir / "old.ini").string()), 3); // History, Blank, A
  EXPECT_TRUE(ini.DataChanged());
  EXPECT_EQ(ini.ReadString("Prefs", "History", ""), "12");
  EXPECT_TRUE(ini.ValueExists("Prefs", "Blank"));
  EXPECT_EQ(ini.ReadString("Prefs", "Blank", "absent"), "");
  EXPECT_EQ(ini.ReadString("Prefs", "Kept", "absent"), ""); // present here: left alone
  EXPECT_EQ(ini.ReadString("Extra", "A", ""), "1");
  EXPECT_FALSE(ini.ValueExists("Prefs", ""));
  EXPECT_EQ(ini.CopyIniValues((dir / "old.ini").string()), 0); // nothing left to copy

  TQRAIniFile other((dir / "other.ini").string());
  // A source that does not exist counts as nothing to copy, is no error and leaves the change mark
  // clear.
  EXPECT_EQ(other.CopyIniValues((dir / "missing.ini").string()), 0);
  EXPECT_FALSE(other.DataChanged());
}

TEST(IniFile, AFailedWriteThrowsAndLeavesTheOldFileWhole) {
  kvtest::TempDir dir;
  const auto name = dir / "ro.ini";
  WriteBytes(name, "[S]\nK=old\n");
  ::chmod(name.c_str(), 0444);
  TQRAIniFile ini(name.string());
  ini.SaveString("S", "K", "new");
  // On POSIX, replacing a file by a rename needs only a writable folder, so this throw shows that
  // the file's own read-only mode is respected.
  EXPECT_THROW(ini.UpdateFile(), EIniFileError);
  // The mark must survive a failed write, otherwise a later Commit would skip the unsaved value.
  EXPECT_TRUE(ini.DataChanged());
  EXPECT_EQ(ReadBytes(name), "[S]\nK=old\n");

  TQRAIniFile nowhere((dir / "no such folder" / "x.ini").string());
  nowhere.SaveString("S", "K", "v");
  EXPECT_THROW(nowhere.UpdateFile(), EIniFileError);
  // No temporary file is left behind.
  int files = 0;
  // The iterator does not descend into folders, and ro.ini should be the only entry. A leftover
  // temporary file or a newly created "no such folder" would raise the count to 2.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(IniFile, WritingKeepsTheFilesPermissions) {
  kvtest::TempDir dir;
  const auto name = dir / "p.ini";
  WriteBytes(name, "[S]\n");
  ::chmod(name.c_str(), 0600);
  TQRAIniFile ini(name.string());
  ini.SaveString("S", "K", "v");
  ini.Commit();
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  // The mask drops the file type bits that stat puts in the same field, leaving only the
  // permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFile, RemoveKeylessLinesDeletesOnlyLinesStartingWithAnEqualsSign) {
  kvtest::TempDir dir;
  const auto name = dir / "k.ini";
  // Leading blanks do not save a line whose first other character is "=", so "   =also lost" goes.
  // "; =comment" begins with a semicolon, and "K=v=w" and "L=" have keys, so they stay.
  WriteBytes(name, "[S]\r\n=lost\r\nK=v=w\r\n   =also lost\r\n; =comment\r\nL=\r\n");
  EXPECT_EQ(RemoveKeylessLines(name.string()), 2);
  EXPECT_EQ(ReadBytes(name), "[S]\r\nK=v=w\r\n; =comment\r\nL=\r\n");
  EXPECT_EQ(RemoveKeylessLines(name.string()), 0);
  EXPECT_EQ(RemoveKeylessLines((dir / "missing.ini").string()), 0);
}

} // namespace

// A value holding line breaks (a folder name may, on this system) stays on its line: the file
// keeps every other key, the value reads back as it was, and files written before values were
// escaped read as they always did.
TEST(IniFile, AValueWithLineBreaksStaysOnItsLineAndReadsBackTheSame) {
  kvtest::TempDir dir;
  const auto name = (dir / "u.ini").string();
  // A string built from the bare literal would end at the embedded zero byte; taking sizeof less
  // one keeps that byte and drops only the terminator.
  static constexpr char kControls[] = "tab\there, nul\0 and \x1B";
  // Written raw, this value would break into lines that pass for a section heading and an Initials
  // key.
  const std::string folder = "/home/js/new\nproject\r\n[Korvantis 7]\r\nInitials=XX";
  const std::vector<std::string> values = {
      folder,
      "C:\\Projects\\new\\x.kvw", // backslashes written by the other system, never escaped
      "\\:looks escaped",         // a plain value that begins with the mark
      std::string(kControls, sizeof kControls - 1),
      "\\:\\n\\x4", // the mark followed by what looks like escapes
  };
  {
    TQRAIniFile ini(name);
    // Keys saved before and after the awkward values show that neither side is disturbed by them.
    ini.SaveString("Korvantis 7", "Initials", "JS");
    for (std::size_t i = 0; i < values.size(); ++i)
      ini.SaveString("Reopen", "File" + std::to_string(i + 1), values[i]);
    ini.SaveString("Korvantis 7", "After", "kept");
    ini.Commit();
  }
  const std::string bytes = ReadBytes(dir / "u.ini");
  // One line per key: two section names, the blank line between them, and the keys.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'),
            2 + 1 + 2 + static_cast<long>(values.size()));
  EXPECT_EQ(bytes.find("\nInitials=XX"), std::string::npos);
  // Backslashes alone do not cause escaping, so an ordinary path stays readable in the file.
  EXPECT_NE(bytes.find("File2=C:\\Projects\\new\\x.kvw\r\n"), std::string::npos);

  const TQRAIniFile back(name);
  EXPECT_EQ(back.ReadString("Korvantis 7", "Initials", ""), "JS");
  EXPECT_EQ(back.ReadString("Korvantis 7", "After", ""), "kept");
  EXPECT_THAT(back.ReadSections(), ElementsAre("Korvantis 7", "Reopen"));
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(back.ReadString("Reopen", "File" + std::to_string(i + 1), ""), values[i]) << i;

  // A file of the other system, with backslashes of its own, reads as it stands.
  WriteBytes(dir / "old.ini", "[Korvantis 7]\r\nPrjDir=C:\\new\\rates\\x09\\\r\n");
  // The path contains what look like \n, \r and \x09 escapes, but without the leading mark they
  // are plain characters.
  EXPECT_EQ(TQRAIniFile((dir / "old.ini").string()).ReadString("Korvantis 7", "PrjDir", ""),
            "C:\\new\\rates\\x09\\");
}
