// The standard notes library and its notes file: round trips that keep every other stream, a
// damaged or unreadable file that is reported and left alone, and the storing rules of notes.
#include "projects/StdNotes.h"

#include "foundation/Config.h"
#include "platform/CompoundFile.h"
#include "support/HostileFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/XdgSandbox.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

// Every test works on its own temporary folder, but the list of notes and the configured file name
// are shared by the whole process. Both are therefore reset around each test, or notes and paths
// from one test would show up in the next.
class StdNotesTest : public ::testing::Test {
protected:
  // No notes file exists after this step. A test gets one by calling LoadStdNotes, which creates a
  // missing file, or by writing its own with MakeFile or WriteBytes first.
  void SetUp() override {
    ConfigShared.StdNotesFileName = (dir / "StdNotes.kvhl").string();
    FreeStdNotesList();
  }
  // The temporary folder goes with the fixture, so the setting must not go on naming a file inside
  // it.
  void TearDown() override {
    FreeStdNotesList();
    ConfigShared.StdNotesFileName.clear();
  }
  std::filesystem::path File() const { return ConfigShared.StdNotesFileName; }
  // A notes file made directly, as another program or an older library could have left it.
  void MakeFile(const std::vector<std::pair<std::string, std::string>>& streams) const {
    // Each call starts a new file. LoadingReadsOnlyTitledNotesAndTrimsLineEnds relies on this: its
    // second call leaves no "Titles" stream from the first.
    TCompoundStorage storage = TCompoundStorage::Create(File());
    for (const auto& [name, bytes] : streams) {
      storage.WriteStream(name, bytes);
    }
    storage.Commit();
  }
  // GetStdNote hands back title and lines together through its reference arguments; this helper
  // and NoteTitle each keep one half, so an assertion can be a single expression.
  static Lines NoteLines(int index) {
    std::string title;
    Lines lines;
    GetStdNote(index, title, lines);
    return lines;
  }
  static std::string NoteTitle(int index) {
    std::string title;
    Lines lines;
    GetStdNote(index, title, lines);
    return title;
  }

  kvtest::TempDir dir;
  kvtest::ScriptedDialogs dialogs;
};

// Binary mode keeps "\r\n" and odd bytes exactly as given, and existing content is replaced. The
// stream closes on return, so the library then reads a complete file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

} // namespace

TEST_F(StdNotesTest, AMissingFileIsCreatedAndNotesRoundTripKeepingOtherStreams) {
  // With no file there, loading writes an empty compound file and shows no dialog: a first run is
  // no error.
  LoadStdNotes();
  EXPECT_TRUE(dialogs.tasks.empty());
  ASSERT_TRUE(IsCompoundFile(File()));
  EXPECT_EQ(StdNoteCount(), 0);

  // Streams the library does not own survive every save byte for byte.
  const std::string foreign("\x01\x02 foreign\r\n\xff", 13);
  {
    // The inner block ends the life of this storage object before the library opens the same file
    // to save.
    TCompoundStorage storage = TCompoundStorage::Open(File());
    storage.WriteStream("Foreign", foreign);
    storage.Commit();
  }
  // Index -1 appends, so the three notes take indexes 0, 1 and 2, which are also the names of
  // their streams in the file.
  SetStdNote(-1, "Deflection", TNoteText(Lines{"Deflection limit span/360."}));
  SetStdNote(-1, "Script", TNoteText(Lines{"// check", "x := 1;", "Output.Add('a');"}));
  SetStdNote(-1, "Third", TNoteText(Lines{"Third note."}));
  SaveStdNotes();

  // Loading again makes the checks below read what reached the file rather than the list still in
  // memory.
  LoadStdNotes();
  ASSERT_EQ(StdNoteCount(), 3);
  EXPECT_EQ(NoteTitle(0), "Deflection");
  EXPECT_EQ(NoteLines(1), (Lines{"// check", "x := 1;", "Output.Add('a');"}));
  EXPECT_EQ(StdNotesList().Notes[1].Text.Format(), nfPascal);

  // Rename, then delete the first note: titles and streams shift, the leftover stream "2" stays.
  SetStdNote(2, "Renamed", TNoteText(Lines{"Third note."}));
  // Notes 1 and 2 move down to 0 and 1, so the next save writes streams "0" and "1" and has no
  // note for "2".
  DeleteStdNote(0);
  SaveStdNotes();
  LoadStdNotes();
  ASSERT_EQ(StdNoteCount(), 2);
  EXPECT_EQ(NoteTitle(0), "Script");
  EXPECT_EQ(NoteTitle(1), "Renamed");
  EXPECT_EQ(NoteLines(1), (Lines{"Third note."}));
  const TCompoundStorage storage = TCompoundStorage::Open(File());
  EXPECT_EQ(storage.ReadStream("Foreign"), foreign);
  EXPECT_EQ(storage.ReadStream("Titles"), "Script\r\nRenamed\r\n");
  // This is the text from the first save. It does no harm, because two titles mean that loading
  // asks for streams "0" and "1" only.
  EXPECT_EQ(storage.ReadStream("2"), "Third note.\r\n");
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(StdNotesTest, LoadingReadsOnlyTitledNotesAndTrimsLineEnds) {
  // The titles set the number of notes, and a title's position names its stream. Three titles ask
  // for "0", "1" and "2": the absent "1" gives an empty note under its title, and "3" and "4" are
  // ignored.
  MakeFile({{"Titles", "One\r\nTwo\r\nThree\r\n"},
            {"0", "first  \r\n\tsecond\t\r\n"},
            {"2", "x\r\n"},
            {"3", "left over\r\n"},
            {"4", "left over\r\n"}});
  LoadStdNotes();
  ASSERT_EQ(StdNoteCount(), 3);
  // Blanks and tabs go from the end of a line only; the tab that indents the second line stays.
  EXPECT_EQ(NoteLines(0), (Lines{"first", "\tsecond"}));
  EXPECT_EQ(NoteTitle(1), "Two");
  EXPECT_TRUE(NoteLines(1).empty());
  EXPECT_EQ(NoteLines(2), (Lines{"x"}));

  // Stream "0" is present but nothing titles it, so the library is empty. This counts as a valid
  // file, without a dialog.
  MakeFile({{"0", "no titles\r\n"}});
  LoadStdNotes();
  EXPECT_EQ(StdNoteCount(), 0);
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(StdNotesTest, EachStreamKeepsTheEncodingItWasReadIn) {
  const std::string utf8 = "\xEF\xBB\xBF\xC2\xA3 5 kN\r\n"; // "£ 5 kN" with a mark
  // The length is given because the text holds zero bytes; without it the string would end after
  // the third byte. Two mark bytes and four characters of two bytes each make 10.
  const std::string utf16 = std::string("\xFF\xFE\xA3\x00!\x00\r\x00\n\x00", 10); // "£!"
  MakeFile({{"Titles", "Ansi \xA3\r\nUtf8\r\nUtf16\r\n"}, {"1", utf8}, {"2", utf16}});
  LoadStdNotes();
  ASSERT_EQ(StdNoteCount(), 3);
  EXPECT_EQ(NoteTitle(0), "Ansi \xC2\xA3");
  EXPECT_EQ(NoteLines(1), (Lines{"\xC2\xA3 5 kN"}));
  EXPECT_EQ(NoteLines(2), (Lines{"\xC2\xA3!"}));
  // This note was never read from a stream, so it has no encoding to keep. It is saved as
  // single-byte text, where the pound sign is the one byte A3, without a mark.
  SetStdNote(-1, "New \xC2\xA3", TNoteText(Lines{"\xC2\xA3"}));
  SaveStdNotes();

  const TCompoundStorage storage = TCompoundStorage::Open(File());
  EXPECT_EQ(storage.ReadStream("Titles"), "Ansi \xA3\r\nUtf8\r\nUtf16\r\nNew \xA3\r\n");
  EXPECT_EQ(storage.ReadStream("1"), utf8);
  EXPECT_EQ(storage.ReadStream("2"), utf16);
  EXPECT_EQ(storage.ReadStream("3"), "\xA3\r\n");
}

TEST_F(StdNotesTest, ADamagedOrUnreadableFileIsReportedAndLeftAsItIs) {
  const std::string valid = BuildCompoundBytes({});
  // The second case keeps the 8 signature bytes of a compound file and follows them with junk, so
  // it looks like the right kind of file but cannot be read. The empty file shows that a file of
  // no bytes is not treated as a missing one.
  const struct {
    const char* Name;
    std::string Bytes;
  } cases[] = {
      {"not a compound file", "Titles\r\nA plain text file\r\n"},
      {"damaged compound file", valid.substr(0, 8) + std::string(1000, '\x5a')},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes(File(), c.Bytes);
    dialogs.tasks.clear();
    // A note is put in the list first, so that the count of 0 after loading proves a failed load
    // drops the earlier notes instead of showing them as the file's.
    SetStdNote(-1, "in memory", TNoteText(Lines{"x"}));
    LoadStdNotes();
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_EQ(dialogs.tasks[0].Title, "File read error");
    EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + File().string());
    EXPECT_EQ(StdNoteCount(), 0);
    // Saving would lose whatever the file holds: it is refused, and the file stays as it was.
    SetStdNote(-1, "new", TNoteText(Lines{"y"}));
    EXPECT_THROW(SaveStdNotes(), ECompoundFile);
    EXPECT_EQ(kvtest::ReadBytes(File()), c.Bytes);
  }
}

TEST_F(StdNotesTest, AFileWithoutReadAccessIsReportedAndLeftAsItIs) {
  // The super-user can read a file whatever its permission bits say, so the load would succeed and
  // there would be nothing to report.
  if (geteuid() == 0) {
    GTEST_SKIP() << "permissions do not bind the super-user";
  }
  MakeFile({{"Titles", "Kept\r\n"}, {"0", "kept\r\n"}});
  const std::string before = kvtest::ReadBytes(File());
  std::filesystem::permissions(File(), std::filesystem::perms::none);
  LoadStdNotes();
  // Access comes back before any assertion can end the test, and ReadBytes needs it to compare the
  // content.
  std::filesystem::permissions(File(), std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "File read error");
  EXPECT_EQ(kvtest::ReadBytes(File()), before);
}

TEST_F(StdNotesTest, TextNotesAreReflowedButScriptsAndCodedTextKeepTheirLines) {
  const struct {
    Lines In;
    Lines Stored;
  } cases[] = {
      // Paragraphs become single lines with one empty line between them; double blanks go.
      {{"Loads are", "characteristic  values.", "", "Deflection", "is checked."},
       {"Loads are characteristic values.", "", "Deflection is checked."}},
      {{"A line with <e>emphasis", "kept"}, {"A line with <e>emphasis", "kept"}},
      {{"// a script", "Output.Add('x');"}, {"// a script", "Output.Add('x');"}},
      {{"a := 2;", "Output.Add(a);"}, {"a := 2;", "Output.Add(a);"}},
  };
  // The list is not emptied between cases. Each note is appended, so the one just stored is the
  // last, at StdNoteCount() - 1.
  for (const auto& c : cases) {
    SetStdNote(-1, "t", TNoteText(c.In));
    EXPECT_EQ(NoteLines(StdNoteCount() - 1), c.Stored);
  }
}

TEST_F(StdNotesTest, IndexesAndFormatsOfTheLibrary) {
  SetStdNote(-1, "text", TNoteText(Lines{"plain"}));
  // An index past the end appends just as -1 does: with one note in the list, 99 gives index 1.
  SetStdNote(99, "script", TNoteText(Lines{"// comment", "x := 1;"}));
  SetStdNote(-1, "", TNoteText(Lines{"untitled"}));
  ASSERT_EQ(StdNoteCount(), 3);

  std::vector<TNoteEntry> texts;
  ListStdNotes(texts, {nfText});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Title, "text");
  // Index is the place in the whole library, not in the filtered list. The texts are notes 0 and
  // 2, so the second entry says 2, which is the value GetStdNote and DeleteStdNote need.
  EXPECT_EQ(texts[1].Index, 2);
  std::vector<TNoteEntry> scripts;
  ListStdNotes(scripts, {nfPascal});
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].Index, 1);

  // A title is one line of the titles stream.
  SetStdNote(0, "two\r\nlines", TNoteText(Lines{"plain"}));
  // The carriage return and the line feed each become a blank. Kept as they were, they would split
  // the title in two on the next load and pair every later title with the wrong stream.
  EXPECT_EQ(NoteTitle(0), "two  lines");
  // Deleting at an index outside 0 to 2 does nothing, with 3 being the first one past the end.
  DeleteStdNote(3);
  DeleteStdNote(-1);
  EXPECT_EQ(StdNoteCount(), 3);
  DeleteStdNote(1);
  EXPECT_EQ(NoteTitle(1), "");
}

TEST_F(StdNotesTest, ImportingAFileAppendsItUnderTheTitle) {
  WriteBytes(dir / "Bolt check.hxkpas", "// bolts\r\nOutput.Add('ok');\r\n");
  ImportStdNoteFile("Bolt check", (dir / "Bolt check.hxkpas").string());
  // A script that cannot be found adds no note, so the count stays at 1.
  ImportStdNoteFile("Missing", (dir / "missing.hxkpas").string());
  ASSERT_EQ(StdNoteCount(), 1);
  EXPECT_EQ(NoteTitle(0), "Bolt check");
  EXPECT_EQ(NoteLines(0), (Lines{"// bolts", "Output.Add('ok');"}));
  ASSERT_EQ(dialogs.flashes.size(), 1u);
  EXPECT_EQ(dialogs.flashes[0].Line1, "Importing standard note from");
}

TEST_F(StdNotesTest, SuppliedScriptsAreMergedOnceEvenAfterTheirNoteIsDeleted) {
  kvtest::XdgSandbox sandbox;
  const auto scripts = dir / "Scripts";
  std::filesystem::create_directories(scripts);
  WriteBytes(scripts / "Bolts.hxkpas", "// bolts\r\nOutput.Add('b');\r\n");
  // Scripts are matched by name without extension and without regard to case, so this file and
  // Bolts.hxkpas count as one script and give one note.
  WriteBytes(scripts / "BOLTS.hxpas", "// same name, other case\r\n");
  WriteBytes(scripts / "Welds.hxpas", "// welds\r\nOutput.Add('w');\r\n");
  LoadStdNotes();
  ConfigShared.LibraryScriptsPending = true;
  UpdateLibraryScripts(scripts.string());
  EXPECT_FALSE(ConfigShared.LibraryScriptsPending);
  ASSERT_EQ(StdNoteCount(), 2);
  EXPECT_EQ(NoteTitle(0), "Bolts");
  EXPECT_EQ(NoteTitle(1), "Welds");
  EXPECT_TRUE(dialogs.tasks.empty());

  DeleteStdNote(0);
  SaveStdNotes();
  // The deleted note must not return: its script is still in the folder, but the handled list
  // already names it.
  UpdateLibraryScripts(scripts.string());
  LoadStdNotes();
  ASSERT_EQ(StdNoteCount(), 1);
  EXPECT_EQ(NoteTitle(0), "Welds");
  const std::string handled = kvtest::ReadBytes(HandledScriptsListFile());
  EXPECT_EQ(HandledScriptsListFile(), File().string() + ".HandledScripts.txt");
  EXPECT_NE(handled.find("BOLTS\r\n"), std::string::npos);
  EXPECT_NE(handled.find("WELDS\r\n"), std::string::npos);
}

TEST_F(StdNotesTest, AFileWithALongAccentedStreamNameAndAClassIsSavedKeepingBoth) {
  // As another program may write one: the root storage names a class, and a stream's name of 20
  // accented characters is 40 bytes of UTF-8 (within the 31 characters a name may have).
  std::string accented;
  for (int i = 0; i < 20; ++i)
    accented += "\u00e9";
  // A class id in a compound file is 16 bytes, which is the length of this text.
  const std::string classId = "KorvantisNotes!!";
  TCompoundElement titles{"Titles", false, "First\r\n", {}};
  TCompoundElement first{"0", false, "Text\r\n", {}};
  TCompoundElement other{accented, false, "kept", {}};
  {
    std::ofstream out(File(), std::ios::binary);
    out << BuildCompoundBytes({titles, first, other}, classId);
  }
  LoadStdNotes();
  ASSERT_EQ(StdNoteCount(), 1);
  SetStdNote(-1, "Second", TNoteText({"More"}));
  ASSERT_NO_THROW(SaveStdNotes());
  const TCompoundStorage back = TCompoundStorage::Open(File());
  EXPECT_EQ(back.ReadStream(accented), "kept");
  EXPECT_TRUE(back.HasStream("1"));
  // The class id is checked in the raw bytes of the saved file, apart from the storage object used
  // for the streams.
  std::ifstream in(File(), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(CompoundRootClassId(bytes), classId);
}

// A notes file, script file or handled-scripts list that is no regular file of its kind's size (a
// pipe, a link to an endless device, a sparse file of gigabytes) is never read: the library says
// which file and why, stays usable, and leaves the file as it is.
TEST_F(StdNotesTest, ANotesOrScriptFileThatIsNoFileOfSaneSizeIsNamedAndLeftAsItIs) {
  kvtest::XdgSandbox sandbox;
  for (const kvtest::THostileCase& c : kvtest::HostileCases()) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove(File());
    ASSERT_TRUE(kvtest::MakeHostile(c.Kind, File()));
    dialogs.tasks.clear();
    {
      // Opening a pipe or reading an endless device could block for good. Each guard lives in a
      // block around one call, so its message names the step that hung.
      const kvtest::THangGuard guard(std::string("loading a notes file that is ") + c.Name);
      LoadStdNotes();
    }
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_EQ(dialogs.tasks[0].Title, "File read error");
    EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + File().string());
    EXPECT_NE(dialogs.tasks[0].Expanded.find(c.Why), std::string::npos)
        << dialogs.tasks[0].Expanded;
    EXPECT_EQ(StdNoteCount(), 0);
    SetStdNote(-1, "new", TNoteText(Lines{"y"}));
    {
      const kvtest::THangGuard guard(std::string("saving over a notes file that is ") + c.Name);
      EXPECT_THROW(SaveStdNotes(), ECompoundFile);
    }
    EXPECT_TRUE(kvtest::StillHostile(c.Kind, File()));
    // The path must be free again, because the LoadStdNotes call further down has to create a
    // valid notes file for the merge.
    std::filesystem::remove(File());

    // A script file to import.
    const auto script = dir / "Bolts.hxkpas";
    ASSERT_TRUE(kvtest::MakeHostile(c.Kind, script));
    // The note added above for the refused save is dropped, so a count of 0 after the import means
    // that nothing was imported.
    FreeStdNotesList();
    dialogs.tasks.clear();
    {
      const kvtest::THangGuard guard(std::string("importing a script that is ") + c.Name);
      ImportStdNoteFile("Bolts", script.string());
    }
    EXPECT_EQ(StdNoteCount(), 0);
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_EQ(dialogs.tasks[0].Footer, "File: " + script.string());
    EXPECT_NE(dialogs.tasks[0].Text.find(c.Why), std::string::npos) << dialogs.tasks[0].Text;
    std::filesystem::remove(script);

    // The list of scripts already merged: the merge stops rather than take the list as empty.
    const auto scripts = dir / "Scripts";
    std::filesystem::create_directories(scripts);
    // The script itself is sound, so only the unreadable list can be what keeps the count at 0.
    WriteBytes(scripts / "Welds.hxpas", "// welds\r\n");
    LoadStdNotes();
    const std::string list = File().string() + ".HandledScripts.txt";
    std::filesystem::remove(list);
    ASSERT_TRUE(kvtest::MakeHostile(c.Kind, list));
    dialogs.tasks.clear();
    ConfigShared.LibraryScriptsPending = true;
    {
      const kvtest::THangGuard guard(std::string("merging scripts with a list that is ") + c.Name);
      UpdateLibraryScripts(scripts.string());
    }
    EXPECT_EQ(StdNoteCount(), 0);
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_NE(dialogs.tasks[0].Text.find(list), std::string::npos) << dialogs.tasks[0].Text;
    EXPECT_NE(dialogs.tasks[0].Text.find(c.Why), std::string::npos) << dialogs.tasks[0].Text;
    EXPECT_TRUE(kvtest::StillHostile(c.Kind, list));
    std::filesystem::remove(list);
    // The next case starts with no file at these paths and an empty list.
    std::filesystem::remove(File());
    FreeStdNotesList();
  }
}
