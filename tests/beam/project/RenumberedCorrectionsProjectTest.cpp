// A beam member's text whose correction the user cancelled, and the beam renumbered by the Cut of
// an earlier item: the correction was answered, and is not asked again under the beam's new
// number. The member stays not designed and names the beam by its new number.
#include "beam/KVBeam.h"
#include "projects/ItemCalc.h"
#include "support/BeamProjectFixture.h"
#include "support/TestData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using RenumberedCorrections = beamproject::BeamProjectFixture;

TEST_F(RenumberedCorrections, ACutOfAnEarlierItemAsksNoCancelledCorrectionAgain) {
  // Item 1: a steel beam whose span effective length overflows; item 2: a flitch beam whose plate
  // depth divides by zero; item 3: a steel beam. Both corrections are cancelled when read.
  for (int i = 0; i < 2; ++i)
    dialogs.CancelCorrection();
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/audit/cancelled-corrections.kvw"))) << Said();
  DispatchPostedMessages();
  ASSERT_EQ(dialogs.corrections.size(), 2u) << Said();
  // The flitch beam becomes item 1.
  ProjectItems().CutItem(0);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 2);
  // The scripted service throws on a correction it was given no answer for: none is asked.
  EXPECT_EQ(dialogs.corrections.size(), 2u) << Said();
  TBeamMember* flitch = Beam(1).TimMember();
  ASSERT_NE(flitch, nullptr);
  EXPECT_THAT(Sheet(flitch->Item()),
              HasSubstr("Not designed: Beam 1, timber member: flitch plate depth \"1/(D-200)\""));
  EXPECT_THAT(Sheet(flitch->Item()), Not(HasSubstr("Beam 2")));
  EXPECT_FALSE(flitch->Item().MemberOK());
  EXPECT_EQ(dialogs.corrections.size(), 2u) << Said();
}

} // namespace
