// The project's own texts in the project data (its four fields, its id and its notes), read from a
// file through the loader and saved back: each text exactly as it stood, line for line.
#include "ProjectTestSupport.h"
#include "foundation/Codepage.h"
#include "foundation/Settings.h"
#include "projects/ProjectFile.h"
#include "support/TestData.h"

#include <algorithm>

namespace {

using ProjectTexts = ProjectTest;

// A caption may hold "=" and keep its leading blanks, in the older form and escaped; a field the
// settings name nothing keeps its empty brackets; the notes come back in their order, each the
// exact text after the first "=" (blanks, "=", and "¬" and ";" escaped, included).
TEST_F(ProjectTexts, FieldsIdAndNotesAreReadAndWrittenBackAsTheyStand) {
  SetSettingText(cvProjectField1, "Site");
  SetSettingText(cvProjectField2, "");
  SetSettingText(cvProjectField3, "Job = ref");
  SetSettingText(cvProjectField4, "Client");
  const TStrings texts = {
      "jt1 [Site]=  12 High St = rear¬ Leeds",
      "jt2 []= a=b",
      "jt3e [Job = ref]=  x¬y` z",
      "jt4 [Client]=",
      "jid [ProjectId]=KV-20200101-00042",
      "jn [project note]=  first = note",
      "jne [project note]= second¬ note`",
      "jn [project note]=",
      "jn [project note]=last",
  };
  std::string bytes = "\xFA x\r\n{PROJECT DATA}\r\n";
  for (const std::string& l : texts)
    bytes += Utf8ToWin1252(l) + "\r\n";
  bytes += "- END OF FILE - [1 lines written]\r\n";
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "p.kvw", bytes);
  ASSERT_TRUE(Load(dir / "p.kvw"));
  EXPECT_EQ(PrjInfo.Field[1], "  12 High St = rear; Leeds");
  EXPECT_EQ(PrjInfo.Field[2], " a=b");
  EXPECT_EQ(PrjInfo.Field[3], "  x¬y; z");
  EXPECT_EQ(PrjInfo.Field[4], "");
  EXPECT_EQ(PrjInfo.ProjectId(), "KV-20200101-00042");
  EXPECT_EQ(ProjectItems().UserNotes, (TStrings{"  first = note", " second¬ note;", "", "last"}));
  ASSERT_TRUE(ProjectItems().SaveFile(dir / "saved.kvw"));
  TStrings saved = FileBytesToLines(kvtest::ReadBytes(dir / "saved.kvw"));
  saved.erase(std::remove_if(saved.begin(), saved.end(),
                             [](const std::string& l) { return !l.starts_with("j"); }),
              saved.end());
  // The settings the writer puts between the id and the notes.
  TStrings written = texts;
  written.insert(written.begin() + 5,
                 {"js [project options]=", "jl [load entry]=total", "jqa [QA file]=N"});
  EXPECT_EQ(saved, written);
}

} // namespace
