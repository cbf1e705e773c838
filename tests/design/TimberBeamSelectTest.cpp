// Section choice of timber members: the smallest adequate width or depth of the user's size
// lists, proven against trying every size in turn, the bounded width stepping past the list, and
// how the choice is written back.
#include "TimberBeamTestSupport.h"

using namespace timtest;
using kvtest::IsNear;

namespace {

class TimberSelect : public TimberBeamTest {
protected:
  // Checks one given size with fresh settings: true when the member passes.
  bool Passes(float w, const std::string& b, const std::string& d) {
    TFlitchBeam& m = Beam(4.0f, {Load('U', duTotal, std::to_string(w))});
    Setup(m);
    m.Data->bXP = b;
    m.Data->dXP = d;
    m.AutoSelect();
    return m.MemberOK();
  }
  static void Setup(TFlitchBeam& m) {
    m.Data->GradeNo = Grade("C24");
    m.Data->Members = 1;
    m.Data->ENet = 0;
  }
};

TEST_F(TimberSelect, ChosenWidthIsTheFirstAdequateOfTheListOrOfTheStepsAfterIt) {
  SetSettingText(cvTimWidths, "?,38,47,63,75");
  for (float w : {0.5f, 1.5f, 3.0f, 6.0f, 8.0f}) {
    SCOPED_TRACE("UDL " + std::to_string(w));
    // Brute force: the listed widths in order, then 5 mm steps from the last one up to 500 mm.
    std::vector<int> candidates{38, 47, 63, 75};
    for (int x = 80; x <= 500; x += 5)
      candidates.push_back(x);
    int expected = 0;
    for (int x : candidates)
      if (Passes(w, std::to_string(x), "200")) {
        expected = x;
        break;
      }
    ASSERT_GT(expected, 0);

    TFlitchBeam& m = Beam(4.0f, {Load('U', duTotal, std::to_string(w))});
    Setup(m);
    m.Data->bXP = "?";
    m.Data->dXP = "200";
    m.AutoSelect();
    EXPECT_TRUE(m.MemberOK()) << m.FailMsg(0);
    EXPECT_FALSE(m.NoSuitableSection);
    EXPECT_THAT(m.B, IsNear(static_cast<float>(expected), 1e-6));
    EXPECT_EQ(m.Data->bXP, "? " + std::to_string(expected));
    EXPECT_FALSE(m.Chk);
  }
}

TEST_F(TimberSelect, ChosenDepthIsTheFirstAdequateOfTheList) {
  SetSettingText(cvTimDepths, "?,72mm,97mm,122mm,147mm,170mm,195mm,220mm,225mm,300mm");
  const std::vector<int> depths{50, 72, 97, 122, 147, 170, 195, 220, 225, 300};
  for (float w : {0.3f, 1.0f, 2.0f, 3.5f}) {
    SCOPED_TRACE("UDL " + std::to_string(w));
    int expected = 0;
    for (int d : depths)
      if (Passes(w, "75", std::to_string(d))) {
        expected = d;
        break;
      }
    ASSERT_GT(expected, 0);

    TFlitchBeam& m = Beam(4.0f, {Load('U', duTotal, std::to_string(w))});
    Setup(m);
    m.Data->bXP = "75";
    m.Data->dXP = "?";
    m.AutoSelect();
    EXPECT_TRUE(m.MemberOK()) << m.FailMsg(0);
    EXPECT_THAT(m.D, IsNear(static_cast<float>(expected), 1e-6));
    EXPECT_EQ(m.Data->dXP, "? " + std::to_string(expected));
  }
}

TEST_F(TimberSelect, WidthSteppingStopsAt500mmWithNoSuitableSection) {
  // The last listed width (47) is no multiple of 5, so the 5 mm steps never meet 500 exactly.
  SetSettingText(cvTimWidths, "38,47");
  TFlitchBeam& m = Beam(8.0f, {Load('U', duTotal, "200")});
  Setup(m);
  m.Data->bXP = "?";
  m.Data->dXP = "100";
  m.AutoSelect();
  EXPECT_TRUE(m.NoSuitableSection);
  EXPECT_FALSE(m.MemberOK());
  EXPECT_GE(m.B, 500.0f);
  EXPECT_LT(m.B, 505.0f);
  EXPECT_TRUE(Holds(m.PrintLines, "<e>No suitable section found"));
  EXPECT_TRUE(Holds(m.DispLines, "<e>No suitable section found"));
}

TEST_F(TimberSelect, EmptyWidthListTriesOnly55mm) {
  SetSettingText(cvTimWidths, "");
  TFlitchBeam& m = Beam(8.0f, {Load('U', duTotal, "200")});
  Setup(m);
  m.Data->bXP = "?";
  m.Data->dXP = "225";
  m.AutoSelect();
  EXPECT_THAT(m.B, IsNear(55, 1e-6));
  EXPECT_EQ(m.Data->bXP, "? 55");
  EXPECT_TRUE(m.NoSuitableSection);
}

TEST_F(TimberSelect, ChosenPairOfMembersIsStoredWithoutBlanks) {
  SetSettingText(cvTimWidths, "?,2no 47,2no 63");
  TFlitchBeam& m = Beam(3.0f, {Load('U', duTotal, "1")});
  Setup(m);
  m.Data->bXP = "?";
  m.Data->dXP = "200";
  m.AutoSelect();
  EXPECT_TRUE(m.MemberOK()) << m.FailMsg(0);
  EXPECT_THAT(m.B, IsNear(94, 1e-6));
  EXPECT_EQ(m.Data->bXP, "?2no47");
  EXPECT_EQ(m.ItemName(), "2no47 x 200 C24");
}

TEST_F(TimberSelect, BothSizesOpenTakes47mmAndChoosesTheDepth) {
  TFlitchBeam& m = Beam(3.0f, {Load('U', duTotal, "1")});
  Setup(m);
  m.Data->bXP = "?";
  m.Data->dXP = "?";
  m.AutoSelect();
  EXPECT_EQ(m.Data->bXP, "47");
  EXPECT_THAT(m.B, IsNear(47, 1e-6));
  EXPECT_TRUE(m.MemberOK());
  EXPECT_EQ(m.Data->dXP.substr(0, 2), "? ");
}

// A deflection limit that is not given is not replaced by a default: it is the member's settings
// fault, which keeps a beam from designing it (the beam tells it), and the text stays as given.
TEST_F(TimberSelect, OpenLimitsStayAsGivenAndBadPlateThicknessIsRepaired) {
  TFlitchBeam& m = Beam(4.0f, {Load('U', duTotal, "3")});
  Setup(m);
  m.Data->bXP = "2No 47";
  m.Data->dXP = "225";
  m.Data->SpanMaxDefXP = "";
  m.Data->Flitched = true;
  m.Data->fbXP = "0";
  m.Data->fdXP = "200";
  m.Data->Wet = true;
  m.AutoSelect();
  EXPECT_EQ(m.Data->SpanMaxDefXP, "");
  EXPECT_EQ(m.SpanDefLimit, 0.0f);
  EXPECT_THAT(TimberSettingsFault(*m.Data, 4.0f, 0, 0),
              ::testing::HasSubstr("Timber span deflection limit \"\""));
  EXPECT_FALSE(m.MemberOK());
  EXPECT_EQ(m.Data->fbXP, "12");
  EXPECT_THAT(m.fp->B, IsNear(12, 1e-6));
  EXPECT_FALSE(m.Data->Wet);
  ASSERT_EQ(dialogs.tasks.size(), 2u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Error");
  EXPECT_EQ(dialogs.tasks[1].Title, "Service conditions changed");
}

TEST_F(TimberSelect, MissingLoadListIsAnAssertion) {
  Beam(4.0f, {Load('U', duTotal, "1")});
  window.list = nullptr;
  EXPECT_THROW(beam->AutoSelect(), EItemAssert);
}

} // namespace
