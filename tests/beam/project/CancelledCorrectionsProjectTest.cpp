// Texts that pass every check when a project is read but cannot be evaluated when the member is
// designed: a span effective length in D that overflows for the deep section checked, and a flitch
// plate depth that divides by zero at a depth of the depths list. Each one asks for a correction
// naming the beam and the field; when the user cancels, the member is not designed, says so, and
// the text is saved as read. An additional bearing load in a unit the load does not take is told
// as the file is read instead, at an end of any type, and never asked for.
#include "beam/KVBeam.h"
#include "projects/ItemCalc.h"
#include "support/BeamProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class CancelledCorrections : public beamproject::BeamProjectFixture {
protected:
  static std::string Lines(TCalcItem& member) {
    std::string all;
    for (const std::string& l : member.PrintLines)
      all += l + "\n";
    return all;
  }
};

TEST_F(CancelledCorrections, EachFieldIsNamedAndTheMemberIsNotDesigned) {
  // Cancel every correction asked for: the scripted service throws on one not answered, so the
  // count of answers is also the most corrections the open may ask for.
  for (int i = 0; i < 2; ++i)
    dialogs.CancelCorrection();
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/cancelled-corrections.kvw"))) << Said();
  ASSERT_EQ(ProjectItems().Count(), 3);

  const struct {
    int Item;
    bool Steel;
    const char* Context;
    const char* Expr;    // as the correction showed it
    const char* Written; // the line saved back as read
  } cases[] = {
      {1, true, "Beam 1, steel member: span effective length", "10^(100*D)",
       "be [span eff len]=10^(100*D)"},
      {2, false, "Beam 2, timber member: flitch plate depth", "1/(D-200)",
       "fd [plate depth]=1/(D-200)"},
  };
  ASSERT_EQ(dialogs.corrections.size(), std::size(cases)) << Said();
  TStrings saved;
  ProjectItems().AddSaveLines(saved);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.Item);
    EXPECT_EQ(dialogs.corrections[i].Context, c.Context);
    EXPECT_EQ(dialogs.corrections[i].Expr, c.Expr);
    TBeam& beam = Beam(c.Item);
    TBeamMember* member = c.Steel ? beam.StlMember() : beam.TimMember();
    ASSERT_NE(member, nullptr);
    TCalcItem& item = member->Item();
    const std::string lines = Lines(item);
    EXPECT_THAT(lines, HasSubstr(std::string("Not designed: ") + c.Context)) << lines;
    EXPECT_THAT(lines, Not(HasSubstr("Use <s>")));
    EXPECT_FALSE(item.MemberOK());
    EXPECT_THAT(saved, Contains(c.Written));
  }
  EXPECT_THAT(Said(), HasSubstr("Bearing R1 additional load \"5 kNm\": Unit kNm does not fit"));
  ASSERT_NE(Beam(3).StlMember(), nullptr);
  EXPECT_FALSE(Beam(3).StlMember()->Item().MemberOK());
  EXPECT_THAT(saved, Contains("bb1+dead [add dead]=5 kNm"));
  // Nothing the user typed replaced a stored text: the project is as it was read.
  DispatchPostedMessages();
  EXPECT_FALSE(host.modified);
}

} // namespace
