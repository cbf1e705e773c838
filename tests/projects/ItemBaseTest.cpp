// Item base: window cascade, renumbering, window tags, reaction references, notes merging, and
// the failure messages of the calculated-item base.
#include "ProjectTestSupport.h"
#include "projects/ItemCalc.h"
#include "support/TestItem.h"

#include <cmath>
#include <gmock/gmock.h>
#include <pugixml.hpp>
#include <type_traits>

namespace {

using PlainItem = kvtest::TTestItemOf<TCalcItem>;

// What every kind in the item list must supply is pure in the base: a kind that lacks one of
// them cannot be made, so the item list cannot be handed one.
static_assert(std::is_abstract_v<TBaseItem> && std::is_abstract_v<TCalcItem>);
static_assert(!std::is_abstract_v<PlainItem> && !std::is_abstract_v<TOwnedCalcItem>);

std::unique_ptr<PlainItem> MakeItem(int id, int winNo = 120) {
  auto item = std::make_unique<PlainItem>(whStlBeam, id, winNo, woLoads);
  item->Init();
  return item;
}

using ItemBase = ProjectTest;

} // namespace

TEST_F(ItemBase, WindowsCascadeByItemNumber) {
  // W = 1000, H = 800: across by 50 per number mod 8, down by 40 per (number - 1) mod 4.
  EXPECT_EQ(MakeItem(1)->WinRect(), (TRect{90, 32, 590, 632}));
  EXPECT_EQ(MakeItem(9)->WinRect(), MakeItem(1)->WinRect());
  EXPECT_EQ(MakeItem(8)->WinRect().Left, 40);
  EXPECT_EQ(MakeItem(4)->WinRect().Top, 152);
}

TEST_F(ItemBase, RenumberOnlyChangesTheItemWithTheOldNumber) {
  auto item = MakeItem(3);
  EXPECT_FALSE(item->Renumber(5, 5));
  EXPECT_FALSE(item->Renumber(4, 2));
  EXPECT_FALSE(item->Edited());
  EXPECT_TRUE(item->Renumber(3, 2));
  EXPECT_TRUE(item->Edited());
  EXPECT_EQ(item->Id(), 2);
}

TEST_F(ItemBase, RetagWinIgnoresItsOwnNumberWhateverTheSign) {
  std::vector<std::pair<int, int>> retags;
  ItemWindowHooks.Retag = [&](int from, int to) { retags.push_back({from, to}); };
  auto item = MakeItem(1, 140);
  item->RetagWin(-140);
  EXPECT_EQ(item->WinNo(), 140);
  item->RetagWin(200);
  EXPECT_EQ(item->WinNo(), 200);
  ItemWindowHooks.Retag = nullptr;
  ASSERT_EQ(retags.size(), 1u);
  EXPECT_EQ(retags[0], std::make_pair(140, 200));
}

TEST_F(ItemBase, UniqueIdIsTakenOnFirstReadAndSettingItRaisesTheCounter) {
  auto a = MakeItem(1);
  EXPECT_EQ(a->UniqueId(), 1001);
  EXPECT_EQ(a->UniqueId(), 1001);
  a->SetUniqueId(1500);
  EXPECT_EQ(MakeItem(2)->UniqueId(), 1501);
}

TEST_F(ItemBase, DefaultsAKindMayKeepAnswerPlainly) {
  auto item = MakeItem(4);
  EXPECT_EQ(item->GetNotes(), nullptr);
  EXPECT_NO_THROW(item->ClearNotes()); // an item without notes has none to clear
  EXPECT_EQ(item->GetCaption(), "ITEM 4");
  EXPECT_EQ(item->ProgramCodeStr(), "DK100");
}

// Printing takes an item's print lines unless its kind has more pages; with nothing chosen, the
// pages its print options start with.
TEST_F(ItemBase, PrintLinesAreTheItemsOwnUnlessItsKindSaysOtherwise) {
  struct TwoPages : PlainItem {
    using PlainItem::PlainItem;
    int DefPrint() override { return 4; }
    TStrings GetPrintLines(int PrintWhat) override {
      return PrintWhat == 4 ? TStrings{"page 4"} : PlainItem::GetPrintLines(PrintWhat);
    }
  };
  auto item = MakeItem(4);
  item->AddOutputLine("<b>Item 4");
  item->AddPrintParagraph("printed only");
  const TStrings printed{"<b>Item 4", "", "printed only"};
  EXPECT_EQ(item->GetPrintLines(1), printed);
  EXPECT_EQ(item->DefPrintLines(), printed);
  TwoPages two(whStlBeam, 5, 140, woLoads);
  two.AddOutputLine("page 1");
  EXPECT_EQ(two.GetPrintLines(1), TStrings{"page 1"});
  EXPECT_EQ(two.DefPrintLines(), TStrings{"page 4"});
}

// A beam's design member is never in the item list: its owner writes its block, shows it and
// copies it. Asked directly for what only a listed item does, it adds nothing and takes no line.
TEST_F(ItemBase, AnOwnedMemberWritesNothingOfItsOwnAndTakesNoLine) {
  TOwnedCalcItem member(whStlBeam, 4, 120, woStlBeam);
  TStrings ts;
  member.AddSaveLines(ts);
  member.AddQALines(ts);
  member.AddSummaryLines(ts);
  EXPECT_THAT(ts, ::testing::IsEmpty());
  std::string line = "sd [section]=203x133x25 UB";
  member.Process(line);
  EXPECT_EQ(line, "sd [section]=203x133x25 UB");
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("ITEM_1");
  member.XMLSaveToNode(node);
  EXPECT_TRUE(node.first_attribute().empty() && node.first_child().empty());
  EXPECT_EQ(member.CreateCopy(), nullptr);
  EXPECT_EQ(member.DefPrint(), 0);
  EXPECT_EQ(member.PrjMgrLine(), "Item 4");
}

TEST_F(ItemBase, ReactionReferencesAskTheRightReaction) {
  main.floats[{WM_GETR1TOTAL, 12}] = 10.5f;
  main.floats[{WM_GETR2DEAD, 12}] = 3.25f;
  main.floats[{WM_GETR2LIVE, 12}] = 4.0f;
  struct Row {
    std::string text;
    float value;
    std::string after;
  };
  const Row rows[] = {
      {"#12R1", 10.5f, "#12R1"},  {"#12R2D", 3.25f, "#12R2D"},
      {"#12R2L", 4.0f, "#12R2L"}, {"#R1", 0, "?#R1"},
      {"#1R", 0, "?#1R"},         {"#12R3", 0, "?#12R3"},
      {"#AR1", 0, "?#AR1"},       {"12R1", 0, "?12R1"},
      {"#-3R1", 0, "?#-3R1"},     {"", 0, "?"},
  };
  for (const Row& r : rows) {
    std::string text = r.text;
    EXPECT_EQ(LinkedReactionValue(text), r.value) << r.text;
    EXPECT_EQ(text, r.after);
  }
  main.floats[{WM_GETR1TOTAL, 7}] = NoSuchItemFloat();
  std::string missing = "#7R1";
  EXPECT_TRUE(std::isnan(LinkedReactionValue(missing)));
  EXPECT_EQ(missing, "#7R1");
}

TEST_F(ItemBase, NotesMergeIntoParagraphs) {
  TStrings out;
  MergeTaggedNotes({"a", "b", "", "c"}, &out, 0, false);
  EXPECT_EQ(out, (TStrings{"<n><@>a b", "<n><@>c "}));

  out.clear();
  MergeTaggedNotes({"a", "", "", "b", "   ", ""}, &out, 1, true);
  EXPECT_EQ(out, (TStrings{"", "<]><n><@>a", "", "<]><n><@>b "}));

  out.clear();
  MergeTaggedNotes({"x<2> here", "second"}, &out, 2, true);
  EXPECT_EQ(out, (TStrings{"x<2> here", "second"})); // markup is copied, no blank line first

  out.clear();
  MergeTaggedNotes({"", "  ", ""}, &out, 0, true);
  EXPECT_TRUE(out.empty());
}

TEST_F(ItemBase, EveryRuleOfTheNotesMergeActsInItsOrder) {
  const std::string P = "<n><@>";
  struct Case {
    TStrings Notes;
    TStrings Out;
  };
  const Case cases[] = {
      // A line holding one blank parts paragraphs as an empty one does; two such lines leave an
      // empty line between them.
      {{"a", " ", "b"}, {P + "a", P + "b "}},
      {{"a", " ", " ", "b"}, {P + "a", "", P + "b "}},
      // Three empty lines: the first three line breaks make two marks, the fourth joins "b".
      {{"a", "", "", "", "b"}, {P + "a", "", P + " b "}},
      // Blanks beside a line break make one blank, not two.
      {{"one ", " two", "three"}, {P + "one two three "}},
      {{"end ", "next"}, {P + "end next "}},
      {{"x", " lead"}, {P + "x lead "}},
      {{" ", "a"}, {P + " a "}},
      // Blanks inside a line stay; trailing empty and blank lines go.
      {{"a  b", "c", "", "  "}, {P + "a  b c "}},
  };
  for (const Case& c : cases) {
    TStrings out;
    MergeTaggedNotes(c.Notes, &out, 0, false);
    EXPECT_EQ(out, c.Out) << c.Notes.front() << "|" << c.Notes.size();
  }
}

TEST_F(ItemBase, ManyParagraphsMergeAsAFewDo) {
  // 3,000 paragraphs of three lines, each ended by an empty line, every tenth by two.
  TStrings notes;
  TStrings expected{""};
  for (int p = 0; p < 3000; ++p) {
    const std::string n = std::to_string(p);
    notes.insert(notes.end(), {"p" + n + " one", "two ", " three"});
    notes.emplace_back();
    if (p % 10 == 9)
      notes.emplace_back();
    expected.push_back("<}><n><@>p" + n + " one two three" + (p == 2999 ? " " : ""));
    if (p % 10 == 9 && p != 2999)
      expected.emplace_back();
  }
  TStrings out;
  MergeTaggedNotes(notes, &out, 2, true);
  ASSERT_EQ(out.size(), expected.size());
  EXPECT_EQ(out, expected);
}

TEST_F(ItemBase, NotesGoToBothOutputLists) {
  auto item = MakeItem(1);
  item->AddNotesToOutput({"note", ""});
  EXPECT_EQ(item->DispLines, (TStrings{"", "", "<n><@>note "}));
  EXPECT_EQ(item->PrintLines, item->DispLines);
  item->AddOutputParagraph("p");
  item->AddPrintParagraph("q");
  EXPECT_EQ(item->DispLines.back(), "p");
  EXPECT_EQ(item->PrintLines.back(), "q");
}

TEST_F(ItemBase, FailAndFlagMessagesListModesInOrder) {
  auto item = MakeItem(1);
  EXPECT_EQ(item->FailMsg(0), "");
  EXPECT_TRUE(item->MemberOK());
  item->AddFlagMode(fmDeflection);
  EXPECT_TRUE(item->MemberOK());
  EXPECT_TRUE(item->MemberFlagged());
  EXPECT_EQ(item->FlagMsg(95), "Deflection exceeds 95% of allowable value");
  item->AddFailMode(fmDeflection);
  item->AddFailMode(fmShear);
  item->AddFailMode(fmBending);
  EXPECT_TRUE(item->MemberFails());
  EXPECT_EQ(item->FailMsg(0), "Member fails: Bending, shear and deflection");
  item->AddFlagMode(fmShear);
  EXPECT_EQ(item->FlagMsg(90), "Shear and deflection exceed 90% of allowable values");
  // One mode whose words hold "and" is one mode.
  item->ClearFailModes();
  item->AddFlagMode(fmBendShear);
  EXPECT_EQ(item->FlagMsg(95), "Combined bending and shear exceeds 95% of allowable value");
  item->ClearFailModes();
  EXPECT_FALSE(item->MemberFails());
  EXPECT_FALSE(item->MemberFlagged());
}

TEST_F(ItemBase, CopyFromTakesSharedFieldsButNotTheIdentity) {
  auto a = MakeItem(3, 160);
  a->PrtPrjOps = 5;
  a->ScriptCaption = "T";
  auto b = MakeItem(7, 240);
  b->CopyFrom(*a);
  EXPECT_EQ(b->PrtPrjOps, 5);
  EXPECT_EQ(b->ScriptCaption, "T");
  EXPECT_EQ(b->WinRect(), a->WinRect());
  EXPECT_EQ(b->Id(), 7);
  EXPECT_EQ(b->WinNo(), 240);
  EXPECT_NE(b->UniqueId(), a->UniqueId());
}

TEST_F(ItemBase, FillReactsLeavesTheNoneDurationAlone) {
  auto item = MakeItem(1);
  TDurValueArray a;
  a.SetDurVal(duNone, 7);
  a.SetDurVal(duDead, 3);
  item->FillReacts(1, a);
  EXPECT_EQ(a.GetDurVal(duNone), 7.0f);
  EXPECT_EQ(a.GetDurVal(duDead), 0.0f);
}
