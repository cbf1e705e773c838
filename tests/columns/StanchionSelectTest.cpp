// Automatic choice of a column section, proven against a brute-force check of every section of the
// default section file, with the family letters, the Advance rule and the fallback at the end of
// the chain.
#include "columns/StanchionSelect.h"

#include "SteelColumnTestSupport.h"
#include "columns/StanchionDesign.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using coltest::SteelColumnTest;

namespace {

// An axial load and a load at face 1 with an offset of 100 mm: Mx depends on the section's depth.
struct Column {
  TStlGrade grade;
  float Le, axial, eccentric;
  bool Adequate(const TBaseStlSection& sec) const {
    TStanchionInput in;
    in.Section = &sec;
    in.Grade = grade;
    in.Lex = in.Ley = Le;
    in.Dead = in.F = axial + eccentric;
    in.Mx = eccentric * (100 + sec.Depth / 2) / 1000;
    return StanchionCheck(in).Adequate();
  }
};

std::function<bool(TBaseStlSection&)> Check(const Column& c) {
  return [c](TBaseStlSection& sec) { return c.Adequate(sec); };
}

// The brute-force answer: of every section in the file, the allowed and adequate one that comes
// first in the order (least weight or depth; equal keys by the chain's own order).
TBaseStlSection* BruteForce(TStlOrder order, const std::string& families, TUseAdvSteel adv,
                            const Column& c) {
  std::vector<TBaseStlSection*> chain;
  for (TBaseStlSection* s = SectionChainHead[order]; s != nullptr; s = s->Next[order])
    chain.push_back(s);
  const auto key = [order](const TBaseStlSection* s) {
    return order == soWeight ? s->Wt : s->Depth;
  };
  TBaseStlSection* best = nullptr;
  for (int i = 0; i < SteelSectionCount(); ++i) {
    TBaseStlSection* s = SteelSectionAt(i);
    if (families.find(s->SecCode()) == std::string::npos || (s->IsAdvance() && adv != uAdvUse))
      continue;
    if (!c.Adequate(*s))
      continue;
    const auto place = [&](const TBaseStlSection* x) {
      return std::find(chain.begin(), chain.end(), x) - chain.begin();
    };
    if (best == nullptr || key(s) < key(best) || (key(s) == key(best) && place(s) < place(best)))
      best = s;
  }
  return best;
}

} // namespace

TEST_F(SteelColumnTest, ChoiceIsTheFirstAdequateSectionOfEveryFamilyAndOrder) {
  const std::vector<Column> columns = {
      {S275, 3.0f, 300, 0},    {S355, 4.0f, 800, 200}, {S275, 6.0f, 150, 60},
      {S355, 2.5f, 2500, 500}, {S275, 8.0f, 100, 10},
  };
  for (const Column& c : columns) {
    for (TStlOrder order : {soWeight, soDepth}) {
      for (const char* families : {"BC", "C", "RST", "T", "BCPRST"}) {
        for (TUseAdvSteel adv : {uAdvUse, uAdvIgnore}) {
          SCOPED_TRACE(std::string(families) + " order " + std::to_string(order) + " adv " +
                       std::to_string(adv) + " load " + std::to_string(c.axial));
          const TStanchionChoice choice = ChooseStanchionSection(order, families, adv, Check(c));
          TBaseStlSection* expected = BruteForce(order, families, adv, c);
          ASSERT_NE(expected, nullptr);
          EXPECT_TRUE(choice.Adequate);
          EXPECT_EQ(choice.Section, expected)
              << choice.Section->LongName() << " instead of " << expected->LongName();
        }
      }
    }
  }
}

TEST_F(SteelColumnTest, NoAdequateSectionEndsOnTheLastOfTheChain) {
  // 20000 kN on 10 m: no UB can carry it; the weight chain ends on its heaviest section,
  // whatever its family, and the choice says it is not adequate.
  const Column huge{S275, 10.0f, 20000, 0};
  TBaseStlSection* last = SectionChainHead[soWeight];
  while (last->Next[soWeight] != nullptr)
    last = last->Next[soWeight];
  const TStanchionChoice choice = ChooseStanchionSection(soWeight, "B", uAdvUse, Check(huge));
  EXPECT_FALSE(choice.Adequate);
  EXPECT_EQ(choice.Section, last);
}

TEST_F(SteelColumnTest, AdvanceSectionsFlaggedAreSkippedAndNamed) {
  // 152x152x44 and 51 UC are Advance sizes. A light load makes the lightest UC adequate; with a
  // heavier one the Advance sizes are adequate first and passed over under uAdvFlag.
  const Column c{S275, 3.0f, 600, 0};
  const TStanchionChoice use = ChooseStanchionSection(soWeight, "C", uAdvUse, Check(c));
  const TStanchionChoice flag = ChooseStanchionSection(soWeight, "C", uAdvFlag, Check(c));
  const TStanchionChoice ignore = ChooseStanchionSection(soWeight, "C", uAdvIgnore, Check(c));
  ASSERT_TRUE(use.Section->IsAdvance()) << use.Section->LongName();
  EXPECT_FALSE(flag.Section->IsAdvance());
  EXPECT_EQ(flag.Section, ignore.Section);
  ASSERT_FALSE(flag.SkippedAdvance.empty());
  EXPECT_EQ(flag.SkippedAdvance.front(), use.Section);
  EXPECT_TRUE(ignore.SkippedAdvance.empty());
  EXPECT_EQ(AdvanceSkippedNote(*use.Section),
            "<n>Non BS4 Advance section " + use.Section->LongName() + " would also be suitable");
}

TEST(StanchionSelectNote, GoesAfterTheSectionLine) {
  std::vector<std::string> lines = {"a", "<e>SECTION SIZE<-> : <s>X", "b"};
  InsertNoteAfterSectionLine(lines, "note");
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "<e>SECTION SIZE<-> : <s>X", "", "note", "b"}));
  std::vector<std::string> none = {"a"};
  InsertNoteAfterSectionLine(none, "note");
  EXPECT_EQ(none.size(), 1u);
}

TEST(StanchionSelectNote, HollowGradeQuestionAtMostOnceIn20Seconds) {
  unsigned last = 0;
  EXPECT_TRUE(S275HollowWarningDue(last, 100000));
  EXPECT_FALSE(S275HollowWarningDue(last, 101500)); // 15 s later
  EXPECT_FALSE(S275HollowWarningDue(last, 102000)); // exactly 20 s: not more than
  EXPECT_TRUE(S275HollowWarningDue(last, 102001));
  EXPECT_EQ(last, 102001u);
  EXPECT_TRUE(S275HollowWarningDue(last, 50)); // the clock passed midnight
}
