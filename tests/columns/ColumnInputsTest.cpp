// Columns and posts whose numbers no member can have, read from a project file through the
// program's loader: no length, a negative length, effective lengths of 0 or below, a word in a
// number field, absurd sizes. Each is reported for its item where a file holds it, is kept as read,
// and leaves the item undesigned with "Data incomplete" on its sheet, never a verdict.
#include "columns/ColumnInputs.h"

#include "columns/KVStanch.h"
#include "columns/KVTimberPost.h"
#include "projects/ItemTypes.h"
#include "support/WholeProjectFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

class ColumnInputs : public WholeProjectFixture {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    PrjInfo.Reset();
    PrjInfo.LoadEntry = leTotal;
  }
  void TearDown() override {
    PrjInfo.Reset();
    WholeProjectFixture::TearDown();
  }

  // Saves item 1, a 3 m steel column checking 152x152x30 UC S275 under 100 kN axial, and item 2, a
  // 2.4 m 100 x 100 C24 post under 10 kN axial, then reads the file back with each line that
  // begins with a key of Changes replaced by the whole replacement line.
  void LoadWith(const std::vector<std::pair<std::string, std::string>>& Changes) {
    auto* col = dynamic_cast<TStanchionItem*>(ProjectItems().CreateItem(whStlCol));
    TColLoadList& cl = *col->TKVStanchion::Loads;
    cl.Lengthm = 3;
    cl.AddLoad()->SetslData({'A', duTotal, "Floor", "100", ""});
    col->TKVStanchion::Data->SetStlGrade(S275);
    col->TKVStanchion::Data->SetStlSecIdx(SteelSectionIndex("152x152x30 UC"));
    col->TKVStanchion::Data->SetStlSort(soCheck);
    col->IsNew = false;
    auto* post = dynamic_cast<TKVTimberPost*>(ProjectItems().CreateItem(whTimPost));
    post->Loads->Lengthm = 2.4f;
    post->Loads->AddLoad()->SetslData({'A', duTotal, "Roof", "10", ""});
    post->IsNew = false;
    // A name of this test's own: the tests of this file run side by side.
    const fs::path file =
        fs::temp_directory_path() /
        ("kv-column-inputs-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()) + ".kvw");
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string out, line;
    std::size_t replaced = 0;
    while (std::getline(text, line)) {
      for (const auto& [key, with] : Changes)
        if (line.starts_with(key)) {
          line = with + "\r";
          ++replaced;
        }
      out += line + "\n";
    }
    ASSERT_EQ(replaced, Changes.size()) << "a key to replace is missing from the file";
    std::ofstream(file, std::ios::binary) << out;
    ProjectItems().ZapItems();
    dialogs.tasks.clear();
    ASSERT_TRUE(Load(file));
    ASSERT_EQ(ProjectItems().Count(), 2);
  }
  TBaseColumn& Item(int n) { return dynamic_cast<TBaseColumn&>(*ProjectItems().ItemAt(n - 1)); }
  std::string Reports() const {
    std::string all;
    for (const auto& t : dialogs.tasks)
      all += t.Title + " | " + t.Text + "\n";
    return all;
  }
};

struct Row {
  const char* what;
  std::vector<std::pair<std::string, std::string>> changes;
  int item;            // the item left undesigned
  const char* report;  // part of the warning given while reading; "" for none
  const char* message; // the sheet's line after "Data incomplete: "
};

TEST_F(ColumnInputs, AValueNoMemberCanHaveIsReportedAndTheItemIsNotDesigned) {
  const Row rows[] = {
      {"a post of no length with effective lengths 1.0L would be a stub (K12 = 1)",
       {{"tl [", "tl [length]=0.000"}},
       2,
       "",
       "Post length not entered"},
      {"a post of negative length",
       {{"tl [", "tl [length]=-2.400"}},
       2,
       "Post 2 error | The length -2.4 m is outside the range 0.0 m to 50.0 m",
       "Length -2.4 m is outside the range above 0.0 m to 50.0 m"},
      {"a post whose effective length is \"0\"",
       {{"tx [", "tx [le xx]=0"}},
       2,
       "",
       "Effective length L<\\>e,x</> = 0.0 m is not above 0"},
      {"a word as the post's minor-axis effective length",
       {{"ty [", "ty [le yy]=abc"}},
       2,
       "Post 2 error | The minor-axis effective length \"abc\" is not a number or an expression",
       "Effective length L<\\>e,y</> \"abc\" is not a number or an expression"},
      {"a post width of 99999999 mm, read whole, not cut to 7 digits",
       {{"tb [", "tb [width]=99999999"}},
       2,
       "Post 2 error | The width 99999999.0 mm is outside the range 0.0 mm to 1000.0 mm",
       "Width 100000000.0 mm is outside the range above 0.0 mm to 1000.0 mm"},
      {"a stray character in the post's effective length, quoted as the file holds it, never "
       "with the length written in",
       {{"ty [", "ty [le yy]=2L$"}},
       2,
       "\"2L$\": Invalid character found (2L$)",
       "Effective length L<\\>e,y</> \"2L$\": Invalid character found (2L$)"},
      {"a stray character in the steel column's additional moment, quoted as the file holds it",
       {{"ampx [", "ampx [additional moments]=2w$"}},
       1,
       "\"2w$\": Invalid character found (2w$)",
       "Additional moment Mxx \"2w$\": Invalid character found (2w$)"},
      {"a word as a post load",
       {{"tld [", "tld [total]=two"}},
       2,
       "Post 2 error | The load \"Roof\" \"two\" is not a number or an expression",
       "Load 1 (Roof) value \"two\" is not a number or an expression"},
      {"a word as a steel column load, named by the load it belongs to",
       {{"ald [", "ald [dead]=two"}},
       1,
       "Column 1 error | The load \"Floor\" \"two\" is not a number or an expression",
       "Load 1 (Floor) value \"two\" is not a number or an expression"},
      {"a steel column of negative length",
       {{"alb [", "alb [length]=-3.000"}},
       1,
       "Column 1 error | The length -3.0 m is outside the range 0.0 m to 50.0 m",
       "Length -3.0 m is outside the range above 0.0 m to 50.0 m"},
      {"a steel column whose effective length is \"0\", one of the editor's own choices",
       {{"aex [", "aex [eff length x]=0"}},
       1,
       "",
       "Effective length L<\\>e,x</> = 0.00 m is not above 0"},
      {"a steel column with \"-1.0L\" typed",
       {{"aey [", "aey [eff length y]=-1.0L"}},
       1,
       "",
       "Effective length L<\\>e,y</> = -3.00 m is not above 0"},
      {"a word as the steel column's effective length",
       {{"aey [", "aey [eff length y]=abc"}},
       1,
       "Column 1 error | The minor-axis effective length \"abc\" is not a number or an expression",
       "Effective length L<\\>e,y</> \"abc\" is not a number or an expression"},
      {"a base plate of 4294967296 mm, beyond any integer the settings hold",
       {{"ab [", "ab [base]=1"}, {"ax [", "ax [base dim1]=4294967296"}},
       1,
       "Column 1 error | The base plate dimension B \"4294967296\" is too large a whole number",
       "Base plate B"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LoadWith(r.changes);
    if (*r.report)
      EXPECT_THAT(Reports(), HasSubstr(r.report));
    else
      EXPECT_EQ(Reports(), "");
    TBaseColumn& item = Item(r.item);
    for (const TStrings* lines : {&item.DispLines, &item.PrintLines}) {
      EXPECT_THAT(*lines, Contains(HasSubstr(std::string("Data incomplete: ") + r.message)));
      // Nothing is designed: no check line, no verdict.
      EXPECT_THAT(*lines, Not(Contains(HasSubstr(" OK"))));
      EXPECT_THAT(*lines, Not(Contains(HasSubstr("FAIL"))));
    }
    // The other item is designed as usual.
    EXPECT_THAT(Item(3 - r.item).DispLines, Contains(HasSubstr(" OK")));
    ProjectItems().ZapItems();
  }
}

// The offset of an axial load plays no part in the design, but a word there is told all the same,
// naming the load.
TEST_F(ColumnInputs, AWordAsALoadOffsetIsToldWithTheLoadsName) {
  LoadWith({{"alo [", "alo [offset]=abc"}});
  EXPECT_EQ(Reports(), "Column 1 error | The offset of load \"Floor\" \"abc\" is not a number or "
                       "an expression in the project file: it is not used, and is kept as read\n");
}

TEST_F(ColumnInputs, WhatWasReadIsKeptForTheEngineerToCorrect) {
  LoadWith({{"ty [", "ty [le yy]=abc"}, {"aey [", "aey [eff length y]=0.85L"}});
  // The post's text is saved as read; only the design waits.
  TStrings save;
  ProjectItems().AddSaveLines(save);
  EXPECT_THAT(save, Contains("ty [le yy]=abc"));
  EXPECT_THAT(save, Contains("aey [eff length y]=0.85L"));
}

TEST(ColumnInputWords, DocumentedFormsAreNumbersAndWordsAreNot) {
  struct Case {
    const char* text;
    const char* symbols;
    bool word;
  };
  const Case cases[] = {
      {"1.0L", "L", false},
      {"0.85l", "L", false},
      {"3.5 m", "L", false},
      {"3.0 m.", "L", false},
      {"7", "L", false},
      {"L/2+0.3", "L", false},
      {"0", "L", false},
      {"W*0.05", "W", false},
      {"SQRT 16", "", false},
      {"2 x 3", "", false},
      {"N/A", "", false},
      {"100mm", "", false},
      {"12 kN", "", false},
      {"abc", "L", true},
      {"two", "", true},
      {"1.0L", "", true},
      {"W*0.05", "L", true},
      {"3 apples", "", true},
      // Texts without a letter, which take the short way.
      {"-4.5*(2+3)", "", false},
      {"\u00BD+2", "", false},
      {"", "L", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExprHasUnknownWord(c.text, c.symbols), c.word) << c.text << " / " << c.symbols;
}

} // namespace

namespace {

TEST_F(ColumnInputs, ABasePlateSwitchedOnInAFileTakesTheOneDefaultFactor) {
  // The column's factor was never set (the file holds 0.000): the plate is designed with the
  // default 1.6, the factor the editor shows for it too; 100 kN gives 160 kN on the base.
  LoadWith({{"ab [", "ab [base]=1"}});
  EXPECT_THAT(Item(1).PrintLines,
              Contains("Factor load by 1.60  (user selected value):  factored load on base = 160 "
                       "kN"));
}

} // namespace
