// Column item base: the load list's totals as item values, the location, length and net-moment
// lines, references to other items, renumbering and print lines.
#include "columns/BaseColumn.h"

#include "columns/DataBaseCol.h"
#include "support/ScriptedDialogs.h"
#include "support/TestItem.h"

#include <gtest/gtest.h>

namespace {

// The smallest column kind: its design only counts how often it ran.
class TTestColumn : public kvtest::TTestItemOf<TBaseColumn> {
public:
  TTestColumn(int Id) : TTestItemOf(whStlCol, Id, Id, woStanch) {}
  void AutoSelect() override {
    ++designs;
    // Clearing the edited mark is what lets a later GetPrintLines return the stored lines; left
    // set, the column would count as still to be designed.
    SetEdited(false);
    PrintLines = {"designed"};
  }
  int designs = 0;
};

class BaseColumnTest : public ::testing::Test {
protected:
  // PrjInfo is shared by all the tests, so a load entry mode set in one must not carry over into
  // the next.
  void SetUp() override { PrjInfo.Reset(); }
  // Each test gets its own fixture object, so the recorded messages start empty and can be counted
  // exactly.
  kvtest::ScriptedDialogs dialogs;
};

TEST_F(BaseColumnTest, NewColumnOwnsAnEmptyListNumberedLikeTheItem) {
  TTestColumn c(4);
  EXPECT_TRUE(c.IsNew);
  // A fatal check, because the lines below dereference the list.
  ASSERT_NE(c.Loads, nullptr);
  EXPECT_EQ(c.Loads->OwnerId, 4);
  EXPECT_EQ(c.Loads->Count(), 0);
  EXPECT_EQ(c.EffLenXPMajor(), "1.0L");
  EXPECT_EQ(c.EffLenXPMinor(), "1.0L");
}

TEST_F(BaseColumnTest, TotalsOfTheListAreTheItemsReactions) {
  PrjInfo.LoadEntry = leDeadLive;
  TTestColumn c(4);
  c.Loads->AddLoad()->SetslData({'A', duDead, "roof", "30", ""});
  c.Loads->AddLoad()->SetslData({'A', duLive, "floor", "12.5", ""});
  c.SetEdited(true);
  EXPECT_FLOAT_EQ(c.TotDeadUnf(), 30.0f);
  EXPECT_FLOAT_EQ(c.TotLiveUnf(), 12.5f);
  EXPECT_FLOAT_EQ(c.TotLoadUnf(), 42.5f);
  // 30 x 1.4 + 12.5 x 1.6 = 42 + 20 = 62 kN, against 42.5 kN unfactored: each load takes the
  // factor of its own duration.
  EXPECT_FLOAT_EQ(c.TotLoadFact(), 30 * 1.4f + 12.5f * 1.6f);
  TDurValueArray a;
  c.FillReacts(1, a);
  EXPECT_FLOAT_EQ(a.GetDurVal(duDead), 30.0f);
  EXPECT_FLOAT_EQ(a.GetDurVal(duLive), 12.5f);
}

TEST_F(BaseColumnTest, LengthLineKeepsUpToThreeDecimalsAndAtLeastOne) {
  struct Row {
    float length;
    const char* shown;
  };
  // Trailing zeros go but one decimal stays (3.0), two are kept as they are (3.25), and a fourth
  // is rounded away (3.1234 gives 3.123).
  for (Row r : {Row{3.0f, "3.0"}, Row{3.25f, "3.25"}, Row{3.1234f, "3.123"}}) {
    TTestColumn c(1);
    c.Loads->Location = "Grid A1";
    c.Loads->Lengthm = r.length;
    c.AddLocationLines();
    EXPECT_EQ(c.PrintLines, (TStrings{"", "<e>Location: Grid A1", "",
                                      std::string("<e>Length: ") + r.shown + " m."}));
    EXPECT_EQ(c.DispLines, c.PrintLines);
  }
}

// The smaller the moment, the more decimals: 0.3 takes 3, 0.5 and 20 take 2, 25 takes 1 and 100
// none. A value that is not a number takes 3, so it must not fall through to the case for large
// moments.
TEST_F(BaseColumnTest, NetMomentDecimalsFollowTheMeanDesignMoment) {
  struct Row {
    float r;
    int decimals;
  };
  // (10 + 30)/2 = 20 gives 2; (0.2 + 0.4)/2 = 0.3 gives 3.
  for (Row row :
       {Row{20, 2}, Row{0.3f, 3}, Row{0.5f, 2}, Row{25, 1}, Row{100, 0}, Row{std::nanf(""), 3}})
    EXPECT_EQ(NetMomentDecimals(row.r), row.decimals) << row.r;
}

// Lengths of 3 m and 2 m stand exactly at 1.5:1, the limit still counted as within the ratio, so
// the net moments are half of those entered: 5 and 15 kNm.
TEST_F(BaseColumnTest, LengthAboveLinesShowTheShareAndNetMoments) {
  TTestColumn c(2);
  c.Loads->Lengthm = 3.0f;
  c.Loads->LenAbove = 2.0f;
  c.Loads->ExtendsAbove = true;
  c.Loads->AddMxxXP = "10";
  c.Loads->AddMyyXP = "30";
  c.SetEdited(true);
  c.AddLengthAboveLines();
  EXPECT_EQ(c.DispLines,
            (TStrings{"", "Length above = 2.00m.  <I>(member assumed to be effectively continuous "
                          "above and below reactions)"}));
  // Share 0.5; reference (10 + 30)/2 = 20, so 2 decimals.
  const TStrings& p = c.PrintLines;
  ASSERT_EQ(p.size(), 7u);
  EXPECT_TRUE(p[3].starts_with("Ratio of column lengths above/below <= 1.5:1"));
  EXPECT_EQ(p[4], "");
  EXPECT_EQ(p[5], "Net moment, M<\\>x</> = 0.50 x 10.00 = 5.00 kNm");
  EXPECT_EQ(p[6], "Net moment, M<\\>y</> = 0.50 x 30.00 = 15.00 kNm");
}

// UsesId is a query with a side effect: a match sets the edited mark. The mark is therefore
// cleared first, and the item not referred to is asked about before the one that is, since a match
// would leave the mark set.
TEST_F(BaseColumnTest, UsesIdMarksEditedOnlyWhenALoadRefersToTheItem) {
  TTestColumn c(8);
  c.Loads->AddLoad()->SetslData({'A', duTotal, "B3", "#3R2", ""});
  c.SetEdited(false);
  EXPECT_FALSE(c.UsesId(4));
  EXPECT_FALSE(c.Edited());
  EXPECT_TRUE(c.UsesId(3));
  EXPECT_TRUE(c.Edited());
}

// Renumbering an item to its own number reports no change. A real change from 3 to 5 rewrites only
// the item number in "#3R2"; the "R2" after it stays.
TEST_F(BaseColumnTest, RenumberChangesReferencesAndTheListOwner) {
  TTestColumn c(8);
  c.Loads->AddLoad()->SetslData({'A', duTotal, "B3", "#3R2", ""});
  EXPECT_FALSE(c.Renumber(3, 3));
  EXPECT_EQ(c.Loads->Load(0)->LoadXP(), "#3R2");
  EXPECT_TRUE(c.Renumber(3, 5));
  EXPECT_EQ(c.Loads->Load(0)->LoadXP(), "#5R2");
}

TEST_F(BaseColumnTest, PrintLinesAreDesignedFirstWhenEdited) {
  TTestColumn c(1);
  c.SetEdited(true);
  EXPECT_EQ(c.GetPrintLines(64), TStrings{"designed"});
  EXPECT_EQ(c.designs, 1);
  EXPECT_EQ(c.GetPrintLines(64), TStrings{"designed"});
  // Still one design after two calls: the second found the edited mark cleared by AutoSelect.
  EXPECT_EQ(c.designs, 1);
}

TEST_F(BaseColumnTest, OperationsAKindMustSupplyAreErrorsInTheBase) {
  class TBare : public kvtest::TTestItemOf<TBaseColumn> {
  public:
    TBare() : TTestItemOf(whTimPost, 1, 1, woPost) {}
  } bare;
  EXPECT_THROW(bare.AutoSelect(), EItemAssert);
  EXPECT_THROW(bare.Name(), EItemAssert);
  // Designing for the print lines fails: reported, and no lines come back.
  bare.SetEdited(true);
  // Here the error does not reach the caller as it does in the direct calls above: GetPrintLines
  // turns it into a message and an empty result.
  EXPECT_TRUE(bare.GetPrintLines(64).empty());
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Text, "Error encountered while getting column print lines");
}

TEST_F(BaseColumnTest, SettingsBaseCopiesOnlyItsSharedFields) {
  class TData : public TBaseColData {
  public:
    void CopyDefault() override {}
    void MakeDefault() override {}
  } a, b;
  a.SetFlagIf(95);
  a.SetShowDetails(true);
  a.SetId(3);
  a.Notes = {"note"};
  b.SetId(7);
  b.Assign(&a);
  EXPECT_EQ(b.FlagIf(), 95);
  EXPECT_TRUE(b.ShowDetails());
  EXPECT_EQ(b.Notes, TStrings{"note"});
  // The target keeps its own number, so settings can be copied between items without changing
  // which item they belong to.
  EXPECT_EQ(b.Id(), 7);
  EXPECT_FALSE(b.IsSteel());
  EXPECT_THROW(b.StlGrade(), EItemAssert);
}

} // namespace
