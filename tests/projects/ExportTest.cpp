// The quality-assurance file and the XML export.
#include "ProjectTestSupport.h"
#include "foundation/StrUtils.h"
#include "platform/SafeFile.h"
#include "projects/NativeXmlHX.h"
#include "projects/ProjectFile.h"
#include "projects/TextPage.h"
#include "support/TestData.h"

#include <cerrno>
#include <pugixml.hpp>

namespace {

namespace fs = std::filesystem;
using Export = ProjectTest;

// The whole line has to match, leading blanks included, so a hit proves the indentation as well as
// the text.
bool Has(const TStrings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(Export, QAFileIsWrittenOncePerProgramVersion) {
  kvtest::TempDir dir;
  const auto project = dir / "job.kvw";
  // The version text without its dots: 7.21 gives job.kvw.721.hxqa.
  std::string digits = Brand.VerStr;
  std::erase(digits, '.');
  // With version text 7.3 the digits become 73 and the name job.kvw.73.hxqa, so each version text
  // leads to its own file beside the project.
  const auto qa = dir / ("job.kvw." + digits + ".hxqa");
  ProjectItems().MakeQAFile(project);
  EXPECT_EQ(kvtest::ReadBytes(qa), "0001,Filename,job.kvw\r\n0001,Prog,KV\r\n0001,ProjectId," +
                                       PrjInfo.ProjectId() + "\r\n0001,Build," + Brand.VerStr +
                                       "\r\n\r\n");
  // The item is added only after the file exists: if the second call wrote again or appended, an
  // ItemType line would show up in it.
  ProjectItems().CreateItem(PTP);
  ProjectItems().MakeQAFile(project); // an existing QA file is never extended
  EXPECT_EQ(kvtest::ReadBytes(qa).find("ItemType"), std::string::npos);
  Brand.VerStr = "7.3"; // a later program version writes a file of its own
  ProjectItems().MakeQAFile(project);
  // This file is new, so it is written from the project as it stands now and includes the item
  // added above.
  EXPECT_NE(kvtest::ReadBytes(dir / "job.kvw.73.hxqa").find("1001,ItemType,Project text"),
            std::string::npos);
}

// The ">" of a start tag closes the line of its last attribute, or the tag's own line if it has
// none. An element without content still gets a separate end tag, and in a value "<" is escaped
// while ">" stays as it is.
TEST_F(Export, ReadableLayoutPutsEachAttributeOnItsOwnLine) {
  pugi::xml_document doc;
  doc.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
  pugi::xml_node root = doc.append_child("R");
  pugi::xml_node e = root.append_child("E");
  e.append_attribute("a") = "x y";
  e.append_attribute("b") = "<2>";
  e.append_child("C");
  root.append_child("EMPTY");
  EXPECT_EQ(ReadableXmlLines(doc),
            (TStrings{"<?xml version=\"1.0\"?>", " <R>", " <E", "  a=\"x y\"", "  b=\"&lt;2>\">",
                      "  <C>", "  </C>", " </E>", " <EMPTY>", " </EMPTY>", "</R>"}));
  // Here the first attribute shares the line of its tag and later ones are aligned beneath it: "
  // <E " takes five characters, so b starts after five blanks.
  EXPECT_EQ(XMLStringList(doc)[2], "  <E a=\"x y\"");
  EXPECT_EQ(XMLStringList(doc)[3], "     b=\"&lt;2>\">");
}

TEST_F(Export, EmptyProjectAndNotes) {
  ProjectItems().UserNotes = {"n1", "n2", "n3"};
  pugi::xml_document doc;
  ASSERT_TRUE(ProjectItems().XMLFillDoc(doc));
  pugi::xml_node root = doc.child("DRAVENKO");
  // pugixml answers a missing node or attribute with an empty value, so a lost element fails these
  // comparisons instead of crashing the test.
  EXPECT_STREQ(root.child("PROJECT").attribute("Count").value(), "0");
  EXPECT_STREQ(root.child("PROJECT").attribute("NoteLines").value(), "3");
  EXPECT_STREQ(root.child("PROJECT").attribute("NoteLine3").value(), "n3");
  EXPECT_TRUE(root.child("ITEMLIST").first_attribute().empty());
  EXPECT_TRUE(root.child("ITEM_1").empty());
  EXPECT_STREQ(root.child("FILE").attribute("ProgramCode").value(), "DK100");
}

TEST_F(Export, OnlyTheExactReadableExtensionIsWrittenReadably) {
  kvtest::TempDir dir;
  ProjectItems().CreateItem(PTP);
  ASSERT_TRUE(ProjectItems().SaveFileAsXML(dir / "a.dkz6"));
  const TStrings readable = [&] {
    TStrings lines;
    ReadFileLines(dir / "a.dkz6", lines);
    return lines;
  }();
  EXPECT_EQ(readable[0], "<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
  EXPECT_TRUE(Has(readable, "   ItemType=\"Project text\""));

  // Only the case of the extension differs from the export above; the project is the same, yet the
  // bytes are scrambled and need UnscrambleStr before the XML can be found.
  ASSERT_TRUE(ProjectItems().SaveFileAsXML(dir / "b.DKZ6"));
  const std::string scrambled = kvtest::ReadBytes(dir / "b.DKZ6");
  EXPECT_EQ(scrambled.substr(0, 3), "(((");
  EXPECT_NE(UnscrambleStr(scrambled).find("<DRAVENKO>"), std::string::npos);
}

TEST_F(Export, AFailedExportLeavesTheOldFileWholeAndASuccessfulOneKeepsItAsTheBackup) {
  kvtest::TempDir dir;
  const auto file = dir / "a.dkz6";
  const auto backup = dir / "a.~kz6";
  // Three distinguishable contents (older backup, old export, new XML) let the checks tell which
  // generation each file holds.
  kvtest::WriteBytes(file, "old export");
  kvtest::WriteBytes(backup, "older backup");
  ProjectItems().CreateItem(PTP);

  // Even a failure at ReplaceTarget, after the backup step, must leave the older backup in place,
  // not a copy of the current export.
  for (TSaveStep step : {TSaveStep::CreateTemp, TSaveStep::WriteTemp, TSaveStep::FlushTemp,
                         TSaveStep::KeepBackup, TSaveStep::ReplaceTarget}) {
    SCOPED_TRACE(static_cast<int>(step));
    // Emptied each round so that back() below can only be the message of this step's failure.
    dialogs.tasks.clear();
    // The hook answers an errno value for the chosen step and 0 for the others, which lets them go
    // ahead.
    SetReplaceFaultHook([step](TSaveStep s) { return s == step ? ENOSPC : 0; });
    const bool saved = ProjectItems().SaveFileAsXML(file);
    // Removed before the checks, and so that the export after the loop can run through all steps.
    SetReplaceFaultHook({});
    EXPECT_FALSE(saved);
    EXPECT_EQ(kvtest::ReadBytes(file), "old export");
    EXPECT_EQ(kvtest::ReadBytes(backup), "older backup");
    ASSERT_FALSE(dialogs.tasks.empty());
    EXPECT_NE(dialogs.tasks.back().Text.find("No space left on device"), std::string::npos);
    int entries = 0; // no temporary file is left beside the export
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
      ++entries;
    // The two entries are the export and its backup.
    EXPECT_EQ(entries, 2);
  }

  // With no fault set, each generation moves on by one: the old export becomes the backup and the
  // older backup is gone.
  ASSERT_TRUE(ProjectItems().SaveFileAsXML(file));
  EXPECT_EQ(kvtest::ReadBytes(backup), "old export");
  EXPECT_NE(kvtest::ReadBytes(file).find("ItemType=\"Project text\""), std::string::npos);
}

// A read-only export that the user agrees to overwrite stays read-only, and so does its backup.
TEST_F(Export, OverwritingAReadOnlyExportKeepsItAndItsBackupReadOnly) {
  kvtest::TempDir dir;
  const auto file = dir / "a.dkz6";
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  kvtest::WriteBytes(file, "old export");
  // Set after the content is written, since the mode takes away the owner's write permission too.
  fs::permissions(file, readOnly);
  ProjectItems().CreateItem(PTP);
  // The answer is queued before the export, which asks its question while it runs.
  dialogs.Answer(mrYes);
  ASSERT_TRUE(ProjectItems().SaveFileAsXML(file));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].Msg.find("read-only"), std::string::npos);
  EXPECT_NE(kvtest::ReadBytes(file).find("ItemType=\"Project text\""), std::string::npos);
  // Compared as a whole, so a write bit gained by owner, group or others fails the test.
  EXPECT_EQ(fs::status(file).permissions(), readOnly);
  EXPECT_EQ(kvtest::ReadBytes(dir / "a.~kz6"), "old export");
  EXPECT_EQ(fs::status(dir / "a.~kz6").permissions(), readOnly);
}
