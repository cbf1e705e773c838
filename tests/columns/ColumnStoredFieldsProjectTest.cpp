// The fields of a steel column and a timber post as a project file gives them, read as the
// program reads a project: the grade as written, a load beyond what a member carries or a net
// tension, a size that comes to nothing, and any text the evaluator cannot read are told once,
// naming item and field, designed never, and saved back exactly as read.
#include "ProjectMember.h"
#include "beam/KVBeam.h"
#include "columns/BaseColumn.h"
#include "foundation/Codepage.h"
#include "projects/ItemCalc.h"
#include "support/StoredFieldWalk.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The fixture's text with the first line of item Item keyed as Line (the text before its first
// "=") given as Line, UTF-8.
std::string WithLine(const std::string& Stored, int Item, const std::string& Line) {
  const std::string key = Utf8ToWin1252(Line.substr(0, Line.find('=')));
  const std::size_t item = Stored.find("\nItem " + std::to_string(Item) + "=");
  const std::size_t at = Stored.find("\n" + key, item);
  if (item == std::string::npos || at == std::string::npos)
    throw std::runtime_error("no line " + key + " in item " + std::to_string(Item));
  const std::size_t end = Stored.find('\r', at + 1);
  return Stored.substr(0, at + 1) + Utf8ToWin1252(Line) + Stored.substr(end);
}

std::string WithLines(std::string Stored, int Item, const std::vector<std::string>& Lines) {
  for (const std::string& line : Lines)
    Stored = WithLine(Stored, Item, line);
  return Stored;
}

using storedwalk::Count;
using storedwalk::FortyDigits;

// The project file of the tests, changed a line at a time, opened through the loader.
class ColumnStoredFields : public storedwalk::StoredFieldProject {
protected:
  void SetUp() override {
    StoredFieldProject::SetUp();
    Use(kvtest::TestDataPath("projects/columns/stored-fields.kvw"));
  }
  static TBaseColumn& Member(int item) { return columntest::ProjectMember(item); }
  static std::string Title(int item) {
    return (item == 2 ? "Column " : "Post ") + std::to_string(item) + " error";
  }

  // The file as the tests found it.
  const std::string& stored = demo;
};

// BS449-2 Table 17: 152x152x30 UC, Le 3.106 m, ry 3.83 cm: L/r = 310.6/3.83 = 81.10.
// S275 (17a): 108 - 0.10 x (108 - 107) = 107.9 N/mm2; S355 (17b): 127 - 0.10 x (127 - 125) = 126.8.
// F = 80 + 36.5 = 116.5 kN on A = 38.3 cm2: fc = 116.5 x 1000/3830 = 30.42 N/mm2, so the sum of
// stress ratios is 30.42/107.9 = 0.282 in S275 and 30.42/126.8 = 0.240 in S355.
TEST_F(ColumnStoredFields, TheGradeIsReadAsWritten) {
  const struct {
    std::string Text;
    const char* Grade;
    const char* Pc;
    const char* Sum;
    const char* Written;
  } rows[] = {
      {"43", "S275", "107.9", "0.282", "43"},    {"50", "S355", "126.8", "0.240", "50"},
      {"S275", "S275", "107.9", "0.282", "43"},  {"s275", "S275", "107.9", "0.282", "43"},
      {" S355", "S355", "126.8", "0.240", "50"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Text);
    Open(WithLine(stored, 2, "ag [steel grade]=" + r.Text));
    EXPECT_EQ(dialogs.tasks.size(), 0u) << Said();
    const std::string sheet = Sheet(2);
    EXPECT_THAT(sheet, AllOf(HasSubstr(std::string("using ") + r.Grade + " steel"),
                             HasSubstr(std::string("= ") + r.Pc + " N/mm")));
    EXPECT_THAT(Summary(), HasSubstr(std::string("Sum of stress ratios = ") + r.Sum + " OK"));
    EXPECT_THAT(Saved(), HasSubstr(std::string("\nag [steel grade]=") + r.Written + "\n"));
    ProjectItems().ZapItems();
  }
  // Any other text is no grade: "275" holds neither 43 nor 50, and a 5 read anywhere in it as
  // S355 would design the column with a strength it does not have.
  for (const std::string text : {"275", "s 275", "1e9", "nan", "3.9", "S460"}) {
    SCOPED_TRACE(text);
    Open(WithLine(stored, 2, "ag [steel grade]=" + text));
    EXPECT_THAT(TaskTexts(Title(2)), HasSubstr("The steel grade \"" + text +
                                               "\" is not 43, 50, "
                                               "S275 or S355"));
    EXPECT_FALSE(Member(2).Designed());
    EXPECT_THAT(Sheet(2), Not(HasSubstr(" OK")));
    EXPECT_THAT(Saved(), HasSubstr("\nag [steel grade]=" + text + "\n"));
    std::string xml;
    ProjectItems().XMLSaveToString(xml);
    EXPECT_THAT(xml, HasSubstr("NotDesigned=\"The steel grade"));
    ProjectItems().ZapItems();
  }
}

// A member carries at most 100,000 kN a load, as a beam does, and a column or post is designed in
// compression only: a load beyond the limit is told when read, a net tension on the sheet, and
// neither is designed nor printed OK. Forty digits are never cut.
TEST_F(ColumnStoredFields, ALoadBeyondTheLimitOrATensionIsNotDesigned) {
  const struct {
    int Item;
    std::vector<std::string> Lines;
    std::string Why; // on the sheet
    bool ToldAtOpen;
  } rows[] = {
      {2, {"ald [dead]=-200000"}, "Load 1 (Roof) value \"-200000\" is more than 100,000 kN", true},
      {2, {"ald [dead]=100001"}, "Load 1 (Roof) value \"100001\" is more than 100,000 kN", true},
      {2,
       {"ald [dead]=" + FortyDigits},
       "value \"" + FortyDigits + "\" is more than 100,000 kN",
       true},
      {3, {"tld [dead]=-200000"}, "Load 1 (Floor) value \"-200000\" is more than 100,000 kN", true},
      {3,
       {"tld [dead]=" + FortyDigits},
       "value \"" + FortyDigits + "\" is more than 100,000 kN",
       true},
      // 36.5 kN live less 100 kN dead: 63.5 kN of tension.
      {2, {"ald [dead]=-100"}, "The total axial load -63.5 kN is a tension", true},
      // 5 kN live less 20 kN dead.
      {3, {"tld [dead]=-20"}, "The total axial load -15.0 kN is a tension", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Lines.front());
    Open(WithLines(stored, r.Item, r.Lines));
    const std::string told = TaskTexts(Title(r.Item));
    if (r.ToldAtOpen) {
      EXPECT_EQ(Count(told, "\n"), 1u) << told;
    }
    EXPECT_FALSE(Member(r.Item).Designed());
    const std::string sheet = Sheet(r.Item);
    EXPECT_THAT(sheet, AllOf(HasSubstr(r.Why), Not(HasSubstr(" OK"))));
    EXPECT_THAT(Summary(),
                AllOf(HasSubstr("NOT DESIGNED<->: Data incomplete: "), HasSubstr(r.Why)));
    for (const std::string& line : r.Lines)
      EXPECT_THAT(Saved(), HasSubstr("\n" + line + "\n"));
    // The beam of the same file is designed all the same.
    EXPECT_THAT(Sheet(1), HasSubstr("Maximum B.M."));
    ProjectItems().ZapItems();
  }
}

// A size, a width or a count that comes to 0 or less is no size: "0x10" is 0 x 10. The member is
// not designed, never designed at a size put in its place.
TEST_F(ColumnStoredFields, ASizeThatComesToNothingIsNotASize) {
  const struct {
    int Item;
    std::string Line;
    std::string Why;
  } rows[] = {
      {3, "tb [width]=0x10", "Width \"0x10\" comes to 0.0 mm, not above 0"},
      {3, "td [depth]=0", "Depth \"0\" comes to 0.0 mm, not above 0"},
      {3, "tb [width]=-75", "Width \"-75\" comes to -75.0 mm, not above 0"},
      {3, "td [depth]=50-50", "Depth \"50-50\" comes to 0.0 mm, not above 0"},
      {3, "t\u00f0 [members]=-1", "The number of members \"-1\""},
      {2, "at [plate thick]=-5",
       "The base plate thickness \"-5\" is outside the range 0 mm to 500 mm"},
      {2, "ax [base dim1]=-300",
       "The base plate dimension B \"-300\" is outside the range 0 mm to 9999 mm"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Line);
    Open(WithLine(stored, r.Item, r.Line));
    EXPECT_FALSE(Member(r.Item).Designed());
    EXPECT_THAT(Sheet(r.Item), AllOf(HasSubstr(r.Why), Not(HasSubstr(" OK"))));
    EXPECT_THAT(Saved(), HasSubstr("\n" + Win1252ToUtf8(Utf8ToWin1252(r.Line)) + "\n"));
    ProjectItems().ZapItems();
  }
}

// A text of a column or post that the evaluator cannot read is told once when the file is opened,
// naming item and field; nobody is asked to correct what the file holds, the item is not designed,
// the other items of the file are, and every text goes back to the file exactly as read, with the
// item whole: so again when the saved file is opened.
TEST_F(ColumnStoredFields, ATextTheEvaluatorCannotReadIsToldOnceAtOpen) {
  const struct {
    int Item;
    std::vector<std::string> Lines;
    std::string Field;
  } rows[] = {
      {3, {"tld [dead]=1e9"}, "The load \"Floor\" \"1e9\""},
      {3, {"tld [dead]=1e400"}, "The load \"Floor\" \"1e400\""},
      {3, {"tld [dead]=-1e400"}, "The load \"Floor\" \"-1e400\""},
      {3, {"tlo [offset]=1e9", "tlp [position]=1"}, "The offset of load \"Floor\" \"1e9\""},
      {3, {"tlo [offset]=100.5.2", "tlp [position]=1"}, "The offset of load \"Floor\" \"100.5.2\""},
      {3, {"tlo [offset]=" + FortyDigits, "tlp [position]=1"}, "The offset of load \"Floor\""},
      {3, {"tb [width]=1e9"}, "The width \"1e9\""},
      {3, {"td [depth]=123456789012"}, "The depth 123456789012.0 mm is outside"},
      {3, {"tx [le xx]=1e9"}, "The major-axis effective length \"1e9\""},
      {3, {"ty [le yy]=inf"}, "The minor-axis effective length \"inf\""},
      {3, {"tmx[x moment]=1e9"}, "The additional moment \"1e9\""},
      {2, {"ald [dead]=1e9"}, "The load \"Roof\" \"1e9\""},
      {2, {"alo [offset]=" + FortyDigits, "alp [position]=1"}, "The offset of load \"Roof\""},
      {2, {"alo [offset]=1e9", "alp [position]=1"}, "The offset of load \"Roof\" \"1e9\""},
      {2, {"aex [eff length x]=1e9"}, "The effective length \"1e9\""},
      {2, {"aey [eff length y]=inf"}, "The minor-axis effective length \"inf\""},
      {2, {"aey [eff length y]=0.7l^"}, "The minor-axis effective length \"0.7l^\""},
      {2, {"ampx [additional moments]=inf"}, "The additional moment \"inf\""},
      {2, {"ampy [additional moments]=nan"}, "The additional moment \"nan\""},
      {2, {"ampx [additional moments]=1e400"}, "The additional moment \"1e400\""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Lines.front());
    std::string text = WithLines(stored, r.Item, r.Lines);
    for (bool reopened : {false, true}) {
      SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
      Open(text);
      EXPECT_TRUE(dialogs.corrections.empty()) << dialogs.corrections.front().Message;
      const std::string told = TaskTexts(Title(r.Item));
      EXPECT_EQ(Count(told, "\n"), 1u) << Said();
      EXPECT_THAT(told, HasSubstr(r.Field));
      EXPECT_FALSE(Member(r.Item).Designed()) << Sheet(r.Item);
      EXPECT_THAT(Sheet(r.Item), AllOf(HasSubstr("Data incomplete"), Not(HasSubstr(" OK"))));
      EXPECT_THAT(Sheet(1), HasSubstr("Maximum B.M."));
      EXPECT_TRUE(Member(r.Item == 2 ? 3 : 2).Designed());
      const std::string saved = Saved();
      for (const std::string& line : r.Lines)
        EXPECT_THAT(saved, HasSubstr("\n" + line + "\n"));
      EXPECT_THAT(saved, Not(HasSubstr("could not be written")));
      // Two load blocks, as read: no phantom load holds a refused text.
      EXPECT_EQ(Count(saved, r.Item == 2 ? "\naln [load name]=" : "\ntln [load name]="), 2u);
      ASSERT_TRUE(ProjectItems().SaveFile(file));
      text = kvtest::ReadBytes(file);
      ProjectItems().ZapItems();
    }
  }
}

// The column's older lines are read whole like every other stored number: a bit set of section
// types is a whole number ("3x" is none), an own weight a number ("1e9" is not 1).
TEST_F(ColumnStoredFields, AColumnsOlderLinesAreReadWhole) {
  const std::string before = "\r\nalb [length]=";
  const struct {
    std::string Text;
    std::string Told;
    std::string Saved;
  } rows[] = {
      {WithLine(stored, 2, "au [use section types]=3x"),
       "The section types \"3x\" is not a set of section types", "\nau [use section types]=3x\n"},
      {std::string(stored).replace(stored.find(before), 2, "\r\naao [own weight]=1e9\r\n"),
       "The own weight \"1e9\" is not a number", "\nald [dead]=1e9 x L\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Told);
    Open(r.Text);
    const std::string told = TaskTexts(Title(2));
    EXPECT_EQ(Count(told, "\n"), 1u) << told;
    EXPECT_THAT(told, HasSubstr(r.Told));
    EXPECT_FALSE(Member(2).Designed());
    EXPECT_THAT(Sheet(2), Not(HasSubstr(" OK")));
    EXPECT_THAT(Saved(), HasSubstr(r.Saved));
    ProjectItems().ZapItems();
  }
}

// A span of forty digits is longer than 100 m wherever the beam says why it is not calculated.
TEST_F(ColumnStoredFields, AFortyDigitSpanIsToldAlikeWhereverItIsNamed) {
  Open(WithLine(stored, 1, "L: [span]=" + FortyDigits));
  EXPECT_THAT(TaskTexts("Beam 1 error"), HasSubstr("is longer than 100 m"));
  EXPECT_THAT(Sheet(1), AllOf(HasSubstr("Span " + FortyDigits + " m. is longer than 100 m."),
                              Not(HasSubstr("negative"))));
  Open(WithLine(stored, 1, "L: [span]=-" + FortyDigits));
  EXPECT_THAT(TaskTexts("Beam 1 error"), HasSubstr("is negative"));
  EXPECT_THAT(Sheet(1), HasSubstr("is negative"));
}

// A position that does not evaluate is named by its own field and stays in it: an end position is
// not swapped into the start because it counts as 0 there.
TEST_F(ColumnStoredFields, ABadEndPositionIsNamedAsTheEndPosition) {
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "saved and reopened" : "as read");
    Open(reopened ? kvtest::ReadBytes(file) : WithLine(stored, 1, "ld2x2 [end pos]=1e9"));
    const std::string told = TaskTexts("Beam 1 error");
    EXPECT_THAT(told, AllOf(HasSubstr("Load 2 (Plant) end position \"1e9\""),
                            Not(HasSubstr("start position"))));
    EXPECT_THAT(Sheet(1), AllOf(HasSubstr("end position \"1e9\""), Not(HasSubstr("Maximum B.M."))));
    EXPECT_THAT(Saved(), AllOf(HasSubstr("\nld2x1 [start pos]=1.0\n"),
                               HasSubstr("\nld2x2 [end pos]=1e9\n")));
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    ProjectItems().ZapItems();
  }
}

} // namespace
