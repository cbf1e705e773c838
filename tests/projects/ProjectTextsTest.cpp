// The project's own texts in the project data (its four fields, its id and its notes), read from a
// file through the loader and saved back: each text exactly as it stood, line for line.
#include "ProjectTestSupport.h"
#include "foundation/Codepage.h"
#include "foundation/Settings.h"
#include "projects/CatalogueBuild.h"
#include "projects/HtmlText.h"
#include "projects/ImportItems.h"
#include "projects/ProjectFile.h"
#include "support/TestData.h"

#include <algorithm>
#include <gmock/gmock.h>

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

// Another project's fields and dates, as the import lists them and the catalogue shows them, are
// what the project itself reads from the same lines (blanks before a text aside): the older form
// and the escaped one, a caption holding "=", an empty caption and an empty field.
TEST_F(ProjectTexts, ImportAndCatalogueShowFieldsAndDatesAsTheProjectReadsThem) {
  const std::string captions[] = {"Site", "", "Job = ref", "Client"};
  for (int n = 0; n < 4; ++n)
    SetSettingText(cvProjectField1 + n, captions[n]);
  const TStrings lines = {
      VersionCharText(CurrentFileVersion) + " x",
      "{Version 7.21}",
      "",
      "à  [project started]=  3 Mar 2021 by AB",
      "á  [last saved]=4 Apr 2022 by CD",
      "{PROJECT DATA}",
      "jt1 [Site]=  12 High St = rear¬ Leeds",
      "jt2 []= a=b",
      "jt3e [Job = ref]=  x¬y` z¬¬`",
      "jt4 [Client]=",
      "- END OF FILE - [1 lines written]",
  };
  std::string bytes;
  for (const std::string& l : lines)
    bytes += Utf8ToWin1252(l) + "\r\n";
  kvtest::TempDir dir;
  kvtest::WriteBytes(dir / "p.kvw", bytes);

  TImportFile other;
  ASSERT_EQ(ReadImportFile(dir / "p.kvw", other), TImportRead::Read);
  std::string mask = (dir / "*.kvw").string();
  const TStrings page = BuildProjectCatalogue("t", mask, false);

  ASSERT_TRUE(Load(dir / "p.kvw"));
  const auto shown = [](const std::string& text) {
    return text.substr(text.find_first_not_of(' '));
  };
  TStrings details = {"File: " + (dir / "p.kvw").string(), "Project started: " + PrjInfo.Started,
                      "Project last saved: 4 Apr 2022 by CD"};
  for (int n = 1; n <= 3; ++n)
    details.push_back(captions[n - 1] + ": " + shown(PrjInfo.Field[n]));
  EXPECT_EQ(other.Details, details);
  // The catalogue shows a date exactly as the file holds it after its "=".
  using ::testing::Contains;
  EXPECT_THAT(page, Contains("<p>Project started:   3 Mar 2021 by AB</p>"));
  EXPECT_THAT(page, Contains("<p>Last saved: 4 Apr 2022 by CD</p>"));
  for (int n = 1; n <= 3; ++n)
    EXPECT_THAT(
        page,
        Contains("<p>" + HtmlEscape(captions[n - 1] + ": " + shown(PrjInfo.Field[n])) + "</p>"));
  EXPECT_EQ(std::count_if(page.begin(), page.end(),
                          [](const std::string& l) { return l.starts_with("<p>Client"); }),
            0);
}

} // namespace
