// A flitch beam read through the loader whose depth is left to the choice and whose plate depth,
// D - 300, gives no plate at any depth the choice tries: the member is designed and fails, and
// wherever it is named it is named by its timber alone, never with a plate of 0 it does not have.
#include "beam/KVBeam.h"
#include "design/TimberBeamDesign.h"
#include "projects/ItemCalc.h"
#include "support/Lines.h"
#include "support/WholeProjectFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using kvtest::Joined;

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class FlitchWithoutPlate : public WholeProjectFixture {
protected:
  static TBeam& Beam() {
    auto* b = dynamic_cast<TBeam*>(ProjectItems().ItemAt(0));
    if (b == nullptr)
      throw std::runtime_error("no beam 1");
    return *b;
  }
  static TFlitchBeam& Member() {
    TBeamMember* m = Beam().TimMember();
    if (m == nullptr)
      throw std::runtime_error("no timber member");
    return dynamic_cast<TFlitchBeam&>(m->Item());
  }
};

TEST_F(FlitchWithoutPlate, TheFailingMemberIsNamedByItsTimberAlone) {
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/flitch-without-plate.kvw"))) << Said();
  ASSERT_EQ(ProjectItems().Count(), 1);
  TBeam& beam = Beam();
  beam.Refresh(0);
  TFlitchBeam& m = Member();
  m.Refresh(0);

  // Designed (nothing was cancelled or refused), and failing at the deepest timber tried, where
  // the plate expression still gives a depth of 0.
  ASSERT_TRUE(m.Designed()) << m.NotDesignedWhy();
  EXPECT_TRUE(m.MemberFails());
  EXPECT_TRUE(m.FailedModes().Contains(fmCannotHandle));
  EXPECT_EQ(m.D, 300.0F);
  EXPECT_EQ(m.fp->D, 0.0F);
  EXPECT_THAT(m.PrintLines, Contains(HasSubstr("gives no plate with a timber depth of 300 mm")))
      << Joined(m.PrintLines);

  EXPECT_EQ(m.Name(), "94 x 300 C24");
  const std::string caption = m.GetCaption();
  EXPECT_THAT(caption, HasSubstr("[94x300 C24]"));
  EXPECT_TRUE(caption.starts_with("!!! ")) << caption;

  TStrings summary;
  ProjectItems().AddSummaryLines(summary);
  const std::string named[] = {caption,
                               beam.PrintCaption(16), // the printed page's heading box
                               ProjectItems().ItemIndexLine(0),
                               Joined(ProjectItems().PrtPrjListLines()),
                               Joined(summary),
                               Joined(m.PrintLines),
                               Joined(m.DispLines),
                               Joined(beam.TimAnalysisLines()),
                               Joined(ProjectItems().QALines("p.kvw"))};
  for (const std::string& text : named) {
    EXPECT_THAT(text, Not(HasSubstr("flitch plate"))) << text;
    EXPECT_THAT(text, Not(HasSubstr("x 0"))) << text;
    EXPECT_THAT(text, Not(HasSubstr("x0"))) << text;
  }
  // The settings go back as read: the plate is still asked for, at the depth typed.
  TStrings saved;
  ProjectItems().AddSaveLines(saved);
  EXPECT_THAT(saved, Contains("fd [plate depth]=D-300"));
  EXPECT_THAT(saved, Contains("fb [plate width]=10"));
  EXPECT_TRUE(dialogs.corrections.empty()) << Said();
}

} // namespace
