// Automatic section choice: proven against a brute-force check of every section of the full
// default data file, and the rules for kinds, widths, Advance sections, no section and the grade
// question on hollow sections.
#include "SteelBeamTestSupport.h"

#include <map>

using namespace stltest;

namespace {

// Compares the section that AutoSelect picks with the one found by trying every section in turn,
// then covers the cases where the choice is restricted or fails. Design sets the order and runs
// the search; BruteForce reads the same criteria from the beam's data but goes through the
// sections by index and ranks those that pass by their place in the order's chain. BruteForce
// leaves the beam on another section, so a test must look at the design's results before calling
// it. A second fixture runs the beam with no section data at all.
class SteelBeamSelection : public SteelBeamTest {
protected:
  // Every section of the file checked in full, one by one: the first of the chain of that order
  // that is of an allowed kind and width and passes.
  const TBaseStlSection* BruteForce(TStlOrder order) {
    std::map<const TBaseStlSection*, int> rank;
    int r = 0;
    for (TBaseStlSection* s = SectionChainHead[order]; s != nullptr; s = s->Next[order])
      rank[s] = r++;
    // The chain must hold as many sections as the file. One missing from it would get rank 0 from
    // the map's operator[] below and so beat nearly every other.
    EXPECT_EQ(r, SteelSectionCount());
    const TBeamSteelData& d = *beam->Data;
    const int n = d.NoOfSecs();
    const TBaseStlSection* best = nullptr;
    for (int i = 0; i < SteelSectionCount(); ++i) {
      const TBaseStlSection* s = SteelSectionAt(i);
      // UseWhat is a set of one-letter section codes: "BC" admits sections with code B or C.
      if (d.UseWhat.find(s->SecCode()) == std::string::npos)
        continue;
      // For several sections the width may lie between n widths, side by side, and 2n - 1 widths,
      // with gaps of one width between them. Two sections within 300 to 400 mm need 3w >= 300 and
      // 2w <= 400, so w from 100 to 200 mm.
      const bool width = n == 1 ? d.MinW <= s->Width && s->Width <= d.MaxW
                                : (2 * n - 1) * s->Width >= d.MinW && n * s->Width <= d.MaxW;
      if (!width)
        continue;
      beam->Data->SetStlSecIdx(i);
      // The index order is not the chain order, so the loop cannot stop at the first section that
      // passes; it keeps the one of lowest rank.
      if (beam->Calc(true) && (best == nullptr || rank[s] < rank[best]))
        best = s;
    }
    return best;
  }

  // The order has to be in the data before AutoSelect runs, as it decides which chain is searched
  // and whether the beam is designed or merely checked.
  void Design(TStlOrder order) {
    beam->Data->SSort = order;
    beam->AutoSelect();
  }
};

struct Case {
  const char* what;
  float span;
  std::vector<TBeamLoadRec> loads;
  TStlGrade grade;
  const char* useWhat;
  TStlOrder order;
  int secs, minW, maxW;
  const char* leff;
};

TEST_F(SteelBeamSelection, ChoiceIsTheFirstPassingSectionOfAFullSearch) {
  const std::vector<Case> cases = {
      {"8 m, 25 kN/m, unrestrained, UB and UC by weight",
       8,
       {Load('U', duTotal, "25")},
       S275,
       "BC",
       soWeight,
       1,
       0,
       500,
       "1.0L"},
      {"8 m, restrained, UB by depth in S355",
       8,
       {Load('U', duTotal, "25")},
       S355,
       "B",
       soDepth,
       1,
       0,
       500,
       "0"},
      {"two sections within 300 to 400 mm",
       8,
       {Load('U', duTotal, "40")},
       S275,
       "BC",
       soWeight,
       2,
       300,
       400,
       "0"},
      {"hollow sections, 4 m",
       4,
       {Load('U', duTotal, "10")},
       S355,
       "RSTY",
       soWeight,
       1,
       0,
       500,
       "1.0L"},
      {"with a left cantilever and a point load",
       6,
       {Load('R', duTotal, "12", "-1.5", "6"), Load('P', duTotal, "20", "-1.5")},
       S275,
       "BC",
       soWeight,
       1,
       0,
       500,
       "0.85L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets up the beam anew for each case, so it comes before the criteria are filled in.
    Beam(c.span, c.loads);
    beam->Data->StlGrade = c.grade;
    beam->Data->UseWhat = c.useWhat;
    beam->Data->SetNoOfSecs(c.secs);
    beam->Data->MinW = c.minW;
    beam->Data->MaxW = c.maxW;
    beam->Data->SpanEffLXP = c.leff;
    Design(c.order);
    const TBaseStlSection* chosen = beam->CurrentSection();
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(beam->MemberOK()) << chosen->Name();
    EXPECT_FALSE(beam->Chk);
    // A result of 0 from rfind with start position 0 means that the caption begins with this text.
    EXPECT_EQ(beam->GetCaption().rfind("1: STEEL DESIGN [", 0), 0u) << beam->GetCaption();
    // Comes after the checks on MemberOK and the caption, because it changes the beam's section
    // and recalculates it many times.
    const TBaseStlSection* expected = BruteForce(c.order);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(chosen->Name(), expected->Name());
    if (c.order == soWeight) {
      EXPECT_EQ(chosen->Wt, expected->Wt);
    }
  }
  // None of the cases may have raised a message, including the hollow sections, which are in S355
  // and so do not bring up the grade question.
  EXPECT_TRUE(dialogs.tasks.empty());
}

TEST_F(SteelBeamSelection, CheckOrderChecksTheGivenSectionOnly) {
  Beam(6, {Load('U', duTotal, "10")});
  CheckSection("254x146x31 UB", S275);
  EXPECT_TRUE(beam->Chk);
  EXPECT_EQ(beam->GetStlSecName(), "254x146x31 UB");
  EXPECT_NE(beam->GetCaption().find("1: STEEL CHECK [254 x 146 x 31 UB"), std::string::npos)
      << beam->GetCaption();
  EXPECT_FALSE(beam->IsNew);
  EXPECT_FALSE(beam->Edited());
}

TEST_F(SteelBeamSelection, CheckWithoutASectionDesignsByWeight) {
  Beam(6, {Load('U', duTotal, "10")});
  // Index -1 means no section. With nothing to check, AutoSelect has to search instead, and Chk
  // ends up false although the order asked for a check.
  beam->Data->SetStlSecIdx(-1);
  beam->Data->SSort = soCheck;
  beam->AutoSelect();
  ASSERT_NE(beam->CurrentSection(), nullptr);
  EXPECT_TRUE(beam->MemberOK());
  EXPECT_FALSE(beam->Chk);
}

TEST_F(SteelBeamSelection, FaultyEffectiveLengthIsCorrectedOnceForTheWholeSearch) {
  Beam(8, {Load('U', duTotal, "20")});
  beam->Data->SpanEffLXP = "0.5L+";
  // The answer is prepared before the search, which meets the unfinished expression "0.5L+" and
  // asks for a correction.
  dialogs.AnswerCorrection("0.5L");
  Design(soWeight);
  // The search may try many sections, and each needs the effective length; the corrected text must
  // therefore be stored, or the question would come up again.
  ASSERT_EQ(dialogs.corrections.size(), 1u);
  EXPECT_EQ(dialogs.corrections[0].Expr, "0.5L+");
  EXPECT_EQ(beam->Data->SpanEffLXP, "0.5L");
  ASSERT_NE(beam->CurrentSection(), nullptr);
  EXPECT_TRUE(beam->MemberOK());
  const TBaseStlSection* chosen = beam->CurrentSection();
  EXPECT_EQ(chosen->Name(), BruteForce(soWeight)->Name());
}

TEST_F(SteelBeamSelection, AdvanceSectionsAreFlaggedIgnoredOrUsed) {
  // A load whose lightest passing section is an Advance one.
  std::string udl;
  // Raises the load by 1 kN/m at a time and stops at the first one that leads to an Advance
  // section, so the test does not depend on a fixed load that new section data could spoil.
  for (int w = 2; w <= 80 && udl.empty(); ++w) {
    Beam(7, {Load('U', duTotal, std::to_string(w))});
    beam->Data->SpanEffLXP = "0";
    Design(soWeight);
    if (beam->CurrentSection() != nullptr && beam->CurrentSection()->IsAdvance())
      udl = std::to_string(w);
  }
  ASSERT_FALSE(udl.empty()) << "no load found whose choice is an Advance section";
  // The loop ended on the beam with that load, so its current section is still the Advance one.
  const std::string advance = beam->CurrentSection()->LongName();

  PrjInfo.UseAdvSteel = uAdvFlag;
  Beam(7, {Load('U', duTotal, udl)});
  beam->Data->SpanEffLXP = "0";
  Design(soWeight);
  ASSERT_NE(beam->CurrentSection(), nullptr);
  EXPECT_FALSE(beam->CurrentSection()->IsAdvance());
  // Further Advance sections may be skipped before another kind passes, so only the first message
  // is fixed: it names the section chosen without the restriction.
  ASSERT_GE(dialogs.flashes.size(), 1u);
  EXPECT_EQ(dialogs.flashes[0].Line1, "Beam 1");
  EXPECT_EQ(dialogs.flashes[0].Line2, "Advance section " + advance + " skipped");
  const std::string note = "<n>Non BS4 Advance section " + advance + " would also be suitable";
  for (const TStrings* lines : {&beam->PrintLines, &beam->DispLines}) {
    // The note must stand two lines below the first line holding "<s>", with a blank line between,
    // in the printed and the displayed text alike.
    auto s = std::find_if(lines->begin(), lines->end(),
                          [](const std::string& l) { return l.find("<s>") != std::string::npos; });
    ASSERT_LT(s + 2, lines->end());
    EXPECT_EQ(*(s + 1), "");
    EXPECT_EQ(*(s + 2), note);
  }

  PrjInfo.UseAdvSteel = uAdvIgnore;
  // Messages of the flagged run must not count against this one, which has to stay silent.
  dialogs.flashes.clear();
  Beam(7, {Load('U', duTotal, udl)});
  beam->Data->SpanEffLXP = "0";
  Design(soWeight);
  EXPECT_FALSE(beam->CurrentSection()->IsAdvance());
  EXPECT_TRUE(dialogs.flashes.empty());
  EXPECT_FALSE(Holds(beam->PrintLines, "Advance"));
}

TEST_F(SteelBeamSelection, NoPassingSectionKeepsTheLastAllowedOneAndSaysSo) {
  // The moment is 400 x 12^2/8 = 7200 kNm, far beyond a UB at most 180 mm wide.
  Beam(12, {Load('U', duTotal, "400")});
  beam->Data->UseWhat = "B";
  beam->Data->MaxW = 180;
  Design(soWeight);
  // Following the weight chain onwards from this section must find no other allowed one, which
  // proves that it is the last and not just any that failed.
  const TBaseStlSection* held = beam->CurrentSection();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->SecCode(), 'B');
  EXPECT_LE(held->Width, 180);
  // The heaviest UB within the width range.
  for (const TBaseStlSection* s = held->Next[soWeight]; s != nullptr; s = s->Next[soWeight])
    EXPECT_FALSE(s->SecCode() == 'B' && s->Width <= 180) << s->Name();
  EXPECT_TRUE(beam->FailedModes().Contains(fmNoSection));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "No suitable section found");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "You might want to consider changing the selection criteria: \rSection types: UB  "
            "Widths: 0-180mm");
  EXPECT_EQ(dialogs.tasks[0].Footer, "Item 1: ");
  EXPECT_TRUE(Holds(beam->DispLines, "No suitable section found"));
  EXPECT_EQ(beam->GetCaption().rfind("!!! ", 0), 0u);
}

TEST_F(SteelBeamSelection, HollowSectionInS275AsksAtMostOnceIn20Seconds) {
  std::int64_t now = 500000;
  // The clock reads the local variable by reference, so the test moves time on by changing now. It
  // counts in hundredths of a second: 20 seconds are 2000 units.
  SetStlBeamClock([&now] { return now; });
  Beam(3, {Load('U', duTotal, "2")});
  beam->Data->UseWhat = "R";
  beam->Data->StlGrade = S275;
  Design(soWeight);
  ASSERT_TRUE(beam->CurrentSection()->IsHollow());
  // Ten seconds after the first question the same choice must not ask again.
  now += 1000;
  beam->AutoSelect();
  EXPECT_EQ(dialogs.tasks.size(), 1u);
  // Now 2001 units have passed since the question, just over the limit, so it is asked a second
  // time.
  now += 1001;
  beam->AutoSelect();
  ASSERT_EQ(dialogs.tasks.size(), 2u);
  EXPECT_EQ(dialogs.tasks[1].Title, "Item 1 steel grade query");
  EXPECT_EQ(beam->Data->StlGrade, S275);
}

class SteelBeamWithoutSections : public SteelBeamTest {
protected:
  // Frees the section data once, before the first test of this suite. Static functions are hidden,
  // not overridden, so this one runs in place of any the base class has.
  static void SetUpTestSuite() { FreeSteelSections(); }
  // Does not call the base version, so the steps this suite needs are done here. Dropping the
  // default beam data keeps settings of earlier tests out.
  void SetUp() override {
    ResetSettingsToStart(1920, 1080);
    PrjInfo.Reset();
    FreeDefaultBeamSteelData();
    previous = SetMainWindow(&window);
  }
};

TEST_F(SteelBeamWithoutSections, NoDataGivesNoSectionWithoutLoopingOrAsserting) {
  // Without this condition the test would prove nothing, so it stops here if sections are loaded.
  ASSERT_EQ(SteelSectionCount(), 0);
  Beam(6, {Load('U', duTotal, "10")}, true);
  beam->Disp(false);
  EXPECT_EQ(beam->CurrentSection(), nullptr);
  EXPECT_TRUE(beam->FailedModes().Contains(fmNoSection));
  // With no section there is no own weight to add either.
  EXPECT_EQ(beam->OWkgm(), 0.0f);
  EXPECT_TRUE(Holds(beam->DispLines, "No suitable section found"));
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "No suitable section found");
  TStrings qa;
  beam->AddQALines(qa);
  // The text up to the first comma is the beam's id, which is cut off before comparing.
  EXPECT_EQ(qa.front().substr(qa.front().find(',') + 1), "Stl section,None");
}

} // namespace
