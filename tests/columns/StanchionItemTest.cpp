// The steel column item designed whole: loads read from its list (offset loads about the chosen
// section's faces, loads brought forward from another item), the calculation sheet, the base
// plate, the project summary and the automatic choice with its note and grade question.
#include "SteelColumnTestSupport.h"
#include "columns/KVStanch.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "projects/ItemTypes.h"
#include "projects/ProjectEnv.h"
#include "support/ScriptedDialogs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using coltest::SteelColumnTest;
using kvtest::IsNear;

namespace {

// Answers the total reaction of any earlier item with a value the test sets.
class Reactions : public TMainMsgHandler {
public:
  float total = 17.5f;
  std::intptr_t HandleMainMessage(unsigned Msg, std::intptr_t, std::intptr_t) override {
    if (Msg == WM_GETR1TOTAL || Msg == WM_GETR2TOTAL)
      return FloatResult(total);
    return 0;
  }
};

class StanchionItemTest : public SteelColumnTest {
protected:
  void SetUp() override {
    SteelColumnTest::SetUp();
    ResetSettingsToStart(1920, 1080);
    PrjInfo.Reset();
    FreeDefaultColumnData();
    previous = SetMainWindow(&window);
    column = std::make_unique<TStanchionItem>(whStlCol, 5, 0, woStanch);
    c = column.get();
    c->Loads->Location = "C1";
    c->Loads->Lengthm = 3.2f;
  }
  void TearDown() override {
    column.reset();
    SetMainWindow(previous);
    FreeDefaultColumnData();
    PrjInfo.Reset();
  }
  void AddLoad(char at, const std::string& text, const std::string& offset = "") {
    TColumnLoadRec rec;
    rec.ActsAt = at;
    rec.Dur = duTotal;
    rec.LoadXP = text;
    rec.OffsetXP = offset;
    c->Loads->AddLoad()->SetslData(rec);
  }
  void Check(const std::string& section, TStlGrade grade) {
    c->Data->SetStlGrade(grade);
    c->Data->SetStlSecIdx(SteelSectionIndex(section));
    c->Data->SetStlSort(soCheck);
    c->SetEdited(true);
    c->AutoSelect();
  }
  static bool Has(const TStrings& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  kvtest::ScriptedDialogs dialogs;
  Reactions window;
  TMainMsgHandler* previous = nullptr;
  std::unique_ptr<TStanchionItem> column;
  TKVStanchion* c = nullptr; // the item as the design sees it
};

TEST_F(StanchionItemTest, EccentricAndBroughtForwardLoadsAgreeWithHandCalculation) {
  // 203x203x46 UC S355, 3.2 m, 1.0L both ways: 300 kN axial, 100 kN at face 1 offset 100 mm, and
  // item 2's reaction of 17.5 kN brought forward. F = 417.5; Mx = 100 x (100 + 203.2/2)/1000 =
  // 20.16; l/ry = 320/5.13 = 62.38, pc = 165.24 (Table 17b), Pc = 969.98; pbcx = 228.68 (Table
  // 4b); sum = 417.5/969.98 + 44.80/228.68 = 0.4304 + 0.1959 = 0.6263.
  AddLoad('A', "300");
  AddLoad('1', "100", "100");
  AddLoad('A', "#2R1");
  Check("203x203x46 UC", S355);
  EXPECT_EQ(dialogs.ModalCount(), 0u);
  EXPECT_THAT(c->SRy, IsNear(62.378, 0.005));
  EXPECT_THAT(c->StressRatio[0], IsNear(0.43042, 0.00005));
  EXPECT_THAT(c->StressRatio[1], IsNear(0.19591, 0.00005));
  EXPECT_THAT(c->SumStress, IsNear(0.62633, 0.0001));
  EXPECT_TRUE(c->MemberOK());
  EXPECT_TRUE(Has(c->DispLines, "Sum of stress ratios = 0.626<->  OK"));
  EXPECT_TRUE(Has(c->PrintLines,
                  "<e>SECTION SIZE<-> : <s>" + Section("203x203x46 UC").GetExtendedName(S355)));
  EXPECT_EQ(c->PbcxTableName, "19.a.2.B, Table 4b");

  TStrings summary;
  c->AddSummaryLines(summary);
  ASSERT_EQ(summary.size(), 5u);
  EXPECT_EQ(summary[0], "\x1f\x05  5:<!>Steel column: C1");
  EXPECT_EQ(summary[1], "<!>Unfactored load = 418kN");
  EXPECT_EQ(summary[2], "<!>Moments:  M<\\>x</> = 20.2 kNm   M<\\>y</> = 0.00kNm");
  EXPECT_EQ(summary[4], "<!>Sum of stress ratios = 0.626 OK");
}

TEST_F(StanchionItemTest, BroughtForwardLoadWhoseSourceIsZeroIsKept) {
  AddLoad('A', "300");
  AddLoad('A', "#2R1");
  AddLoad('A', "0"); // an empty row
  window.total = 0;
  Check("203x203x46 UC", S355);
  ASSERT_EQ(c->Loads->Count(), 2);
  EXPECT_EQ(c->Loads->Load(1)->LoadXP(), "#2R1");
  // The source is loaded again: the column follows it (300 + 50 kN).
  window.total = 50;
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_FLOAT_EQ(c->TotLoadUnf(), 350);
}

TEST_F(StanchionItemTest, BasePlateIsDesignedWithTheFullRun) {
  // 203x203x46 UC, 2000 kN total on C25/30 with factor 1.4: F = 2800, A = 155556 mm2, the
  // rectangle rule gives (203.6 + 2K)(203.2 + 2K) = A, K = 95.5; t1 = 42.3 -> pyp 255, t = 95.5 x
  // sqrt(54/255) = 43.95; plate 395 x 395 -> 400, 44 -> 50 mm.
  AddLoad('A', "2000");
  c->Loads->Lengthm = 1.0f;
  c->Data->SetBase(true);
  c->Data->Basefcu = C2530;
  c->Data->BaseFactor = 1.4f;
  Check("203x203x46 UC", S355);
  EXPECT_THAT(c->kBase, IsNear(95.50, 0.01));
  EXPECT_THAT(c->fQABaseT, IsNear(43.95, 0.01));
  EXPECT_EQ(c->fQABaseConc, "C25/30");
  EXPECT_EQ(c->Data->BaseB(), 400);
  EXPECT_EQ(c->Data->BaseT(), 50);
  EXPECT_EQ(c->PrintLines.back(), "Use 400 x 400 x 50mm base plate");
  EXPECT_EQ(c->DispLines.back(), "Use 400 x 400 x 50mm base plate");
}

TEST_F(StanchionItemTest, ChoiceByWeightTakesTheLightestAdequateUC) {
  // 600 kN at 3.2 m in S275 by weight, families "C": the section chosen passes, and every lighter
  // UC in the chain fails the same check.
  AddLoad('A', "600");
  c->Data->SetStlGrade(S275);
  c->Data->SetUseWhat("C");
  c->Data->SetStlSort(soWeight);
  c->SetEdited(true);
  c->AutoSelect();
  const TBaseStlSection* chosen = c->Section();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->SecCode(), 'C');
  EXPECT_TRUE(c->MemberOK());
  EXPECT_LE(c->SumStress, 1);
  for (TBaseStlSection* s = SectionChainHead[soWeight]; s != chosen; s = s->Next[soWeight]) {
    if (s->SecCode() != 'C')
      continue;
    c->Data->SetStlSecIdx(s->IdxNo());
    EXPECT_FALSE(c->Calc(false)) << s->LongName();
  }
}

TEST_F(StanchionItemTest, FlaggedAdvanceSectionIsNamedOnceAfterTheSectionLine) {
  // 600 kN at 3 m in S275: 152x152x44 UC (an Advance size) is the lightest adequate UC.
  AddLoad('A', "600");
  c->Loads->Lengthm = 3.0f;
  PrjInfo.UseAdvSteel = uAdvFlag;
  c->Data->SetStlGrade(S275);
  c->Data->SetUseWhat("C");
  c->Data->SetStlSort(soWeight);
  c->SetEdited(true);
  c->AutoSelect();
  const std::string note = "<n>Non BS4 Advance section " + Section("152x152x44 UC").LongName() +
                           " would also be suitable";
  const auto at =
      std::find_if(c->PrintLines.begin(), c->PrintLines.end(),
                   [](const std::string& s) { return s.find("<s>") != std::string::npos; });
  ASSERT_LT(at + 2, c->PrintLines.end());
  EXPECT_EQ(*(at + 2), note);
  EXPECT_TRUE(Has(c->DispLines, note));
  EXPECT_FALSE(c->Section()->IsAdvance());
  ASSERT_EQ(dialogs.flashes.size(), 1u);
  EXPECT_EQ(dialogs.flashes[0].Line2,
            "Advance section " + Section("152x152x44 UC").LongName() + " skipped");
  // At once again: the flash message, but the note is not repeated.
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_EQ(dialogs.flashes.size(), 2u);
  EXPECT_FALSE(Has(c->PrintLines, note));
}

TEST_F(StanchionItemTest, DataIncompleteAndTooSlenderAreReported) {
  AddLoad('A', "100");
  c->Loads->Lengthm = 0;
  Check("152x152x30 UC", S275);
  EXPECT_TRUE(Has(c->DispLines, "Data incomplete: Column length not entered"));
  EXPECT_TRUE(c->MemberOK()); // incomplete data is no failure of the member
  // Choosing by weight cannot pass any section without a length: the current one stays.
  c->Data->SetStlSort(soWeight);
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_EQ(c->Section(), &Section("152x152x30 UC"));
  EXPECT_TRUE(Has(c->DispLines, "Data incomplete: Column length not entered"));
  c->Loads->Lengthm = 7.0f; // l/ry = 700/3.83 = 183
  Check("152x152x30 UC", S275);
  EXPECT_TRUE(Has(c->DispLines, "Maximum permissible value (clause 33) = 180"));
  EXPECT_TRUE(c->FailedModes().Contains(fmSlenderness));
  TStrings summary;
  c->AddSummaryLines(summary);
  EXPECT_EQ(summary.back(), "<!>Slenderness ratio exceeds 180  <e>FAIL");
}

TEST_F(StanchionItemTest, S275HollowSectionQuestionIsAskedOnce) {
  AddLoad('A', "100");
  Check("100x100x5 SHS", S275);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Item 5 steel grade query");
  Check("100x100x5 SHS", S275);
  EXPECT_EQ(dialogs.tasks.size(), 1u);
}

// A text the evaluator cannot read is named by the design, which chooses no section; nobody is
// asked to correct it in the middle of a design run (the text may have come from a file).
TEST_F(StanchionItemTest, AFaultyEffectiveLengthIsNamedNotOfferedForCorrection) {
  AddLoad('A', "600");
  c->Loads->SetEffLenXPMajor("0.85L+");
  c->Data->SetUseWhat("C");
  c->Data->SetStlSort(soWeight);
  c->SetEdited(true);
  c->AutoSelect();
  EXPECT_TRUE(dialogs.corrections.empty());
  EXPECT_EQ(c->Loads->EffLenXPMajor(), "0.85L+");
  EXPECT_FALSE(c->Designed());
  EXPECT_TRUE(Has(c->DispLines, "Data incomplete: Effective length L<\\>e,x</> \"0.85L+\": "
                                "Expression cannot end with an operator"));
}

} // namespace
