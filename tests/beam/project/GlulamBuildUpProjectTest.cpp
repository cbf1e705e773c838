// Glulam beams read from a project file as the program reads one: a glulam member is the build-up
// its sheet names. The depth designed and printed is its laminations times their thickness, a
// depth left to the choice steps through whole laminations, K15 takes the count that makes the
// depth, and a stored depth that the stored laminations cannot make is told and not designed.
#include "design/TimberBeamDesign.h"
#include "support/BeamProjectFixture.h"
#include "support/IsNear.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kvtest::IsNear;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class GlulamBuildUp : public beamproject::BeamProjectFixture {
protected:
  void SetUp() override {
    BeamProjectFixture::SetUp();
    ASSERT_TRUE(Load(kvtest::TestDataPath("projects/glulam/build-up.kvw")));
    ASSERT_EQ(ProjectItems().Count(), 4);
  }
  static TFlitchBeam& Timber(int n) {
    auto* t = dynamic_cast<TFlitchBeam*>(&Beam(n).TimMember()->Item());
    if (t == nullptr)
      throw std::runtime_error("no timber member");
    return *t;
  }
};

// Every beam: GL24h (BS5268-2 C24 values: pb 7.5, ps 0.71, Emean 10800 N/mm2), one member, dry,
// long term, 2.0 m span, 3.2 kN/m dead + 4.0 kN/m imposed = 7.2 kN/m: M = 7.2 x 2^2/8 = 3.6 kNm,
// V = 7.2 kN, deflection limit 0.003 x 2000 = 6.0 mm. Table 24 (C24 column, which GL24h takes):
// K15 = 1.26 for 4 laminations, 1.34 for 5, 1.365 for 6; K19 = 2.34, K20 = 1.07:
// Pv = 0.71 x 2.34 = 1.66 N/mm2, E = trunc(10800 x 1.07) = 11556 N/mm2.
//
// G1, 90 wide, depth "?", stored with 5 x 45 mm laminations. The sawn depths of the size list
// chose 150 mm with the K15 of 5 laminations: K7 = (300/150)^0.11 = 1.0792, Pbc = 7.5 x 1.0792 x
// 1.34 = 10.85 against 3600/337.5 = 10.67 N/mm2, "OK". 150 mm holds 3 laminations of 45 mm (4
// make 180): at 150 mm even the K15 of 4 laminations gives Pbc = 7.5 x 1.0792 x 1.26 = 10.20 <
// 10.67, FAIL. The choice of whole laminations, the fewest first:
//   4 x 45 = 180 mm: Z = 90 x 180^2/6000 = 486.0 cm3, fm = 3600/486 = 7.41 N/mm2;
//   K7 = (300/180)^0.11 = 1.0578, K15 = 1.26: Pbc = 7.5 x 1.0578 x 1.26 = 10.00 N/mm2, OK;
//   tau = 1.5 x 7200/(90 x 180) = 0.67 <= 1.66 OK; I = 90 x 180^3/12 = 4374 cm4,
//   bending deflection 5 x 7.2 x 2000^4/(384 x 11556 x 4.374e7) = 2.97 mm, shear deflection
//   1.92e7 x 3.6/(16200 x 11556) = 0.37 mm, total 3.34 mm <= 6.0 OK.
// So G1 is 4 laminations, 90 x 180, and is saved so: depth "? 180", count 4.
TEST_F(GlulamBuildUp, AnOpenDepthIsChosenInWholeLaminationsWithTheirK15) {
  TFlitchBeam& t = Timber(1);
  const std::string sheet = BeamSheet(1);
  EXPECT_EQ(TaskTexts("Beam 1 error"), "") << Said();
  EXPECT_THAT(sheet, HasSubstr("<e>Use <s>90 x 180 GL24h Glulam<-> (4 x 90 x 45 mm laminations)"));
  EXPECT_THAT(t.D, IsNear(180, 1e-6));
  EXPECT_EQ(t.Data->GlulamLamCt, 4);
  EXPECT_THAT(t.F.K15, IsNear(1.26, 1e-6));
  EXPECT_THAT(t.F.K7, IsNear(1.0578, 5e-5));
  EXPECT_THAT(t.Pbc, IsNear(9.996, 0.005));
  EXPECT_THAT(t.QAfbc, IsNear(7.407, 0.005));
  EXPECT_THAT(t.fQASpanTotDef, IsNear(3.34, 0.01));
  EXPECT_TRUE(t.MemberOK()) << t.FailMsg(0);
  EXPECT_THAT(sheet, HasSubstr("K<\\>15 </>(bending factor) = 1.26"));
  EXPECT_THAT(sheet, HasSubstr("x 1.06 x 1.26 = 10.00 N/mm<2>"));
  EXPECT_THAT(sheet, HasSubstr("= 3.60 x 1000/486 = 7.41 N/mm<2> OK"));
  EXPECT_THAT(sheet, Not(HasSubstr("x 150")));

  // Saved as designed; read back and saved again, nothing changes.
  const TStrings saved = wholeproject::SavedLines(1);
  EXPECT_THAT(saved, Contains("td [depth]=? 180"));
  EXPECT_THAT(saved, Contains("tuct [Lam count]=4"));
  EXPECT_THAT(saved, Contains("tuthk [Lam thickness]=45"));
  const std::string file = beamproject::TempProject("glulam-build-up");
  ASSERT_TRUE(ProjectItems().SaveFile(file));
  ASSERT_TRUE(Load(file));
  BeamSheet(1);
  EXPECT_EQ(wholeproject::SavedLines(1), saved);
  std::filesystem::remove(file);
}

// G2, 75 x 220 stored with 6 x 45 mm laminations (270 mm), was designed 220 mm deep with the K15
// of 6 laminations: Pbc = 7.5 x (300/220)^0.11 x 1.365 = 7.5 x 1.0347 x 1.365 = 10.59 N/mm2,
// where 220 mm needs at least 5 laminations of 45 mm (225 mm, K15 1.34): no build-up of the file
// is the member designed. G4, 2 x 45 mm laminations (90 mm), was designed as 3 laminations 90 mm
// deep: a glulam member has at least 3. Each is told, not designed, and saved as read.
// G3, 90 x 225 with 5 x 45 mm laminations, is its build-up and is checked: K7 = (300/225)^0.11 =
// 1.0322, Pbc = 7.5 x 1.0322 x 1.34 = 10.37, fm = 3600/(90 x 225^2/6000) = 3600/759.4 = 4.74 OK.
TEST_F(GlulamBuildUp, AStoredDepthTheLaminationsDoNotMakeIsToldAndKept) {
  const struct {
    int Item;
    const char* Told;
    std::vector<std::string> Written;
  } cases[] = {
      {2,
       "Timber depth \"220\": 6 laminations of 45 mm make 270 mm",
       {"tb [width]=75", "td [depth]=220", "tuct [Lam count]=6", "tuthk [Lam thickness]=45"}},
      {4,
       "Glulam lamination count \"2\": a glulam member has at least 3 laminations",
       {"td [depth]=90", "tuct [Lam count]=2", "tuthk [Lam thickness]=45"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    const std::string sheet = BeamSheet(c.Item);
    const std::string told = TaskTexts("Beam " + std::to_string(c.Item) + " error");
    EXPECT_THAT(told, HasSubstr(c.Told)) << Said();
    EXPECT_EQ(told.find('\n'), told.size() - 1) << told; // once
    EXPECT_THAT(sheet, HasSubstr("INVALID DATA ENTERED"));
    EXPECT_THAT(sheet, Not(HasSubstr("Use ")));
    EXPECT_THAT(sheet, Not(HasSubstr("K<\\>15")));
    const TStrings saved = wholeproject::SavedLines(c.Item);
    for (const std::string& line : c.Written)
      EXPECT_THAT(saved, Contains(line));
  }
  TFlitchBeam& g3 = Timber(3);
  const std::string sheet = BeamSheet(3);
  EXPECT_EQ(TaskTexts("Beam 3 error"), "");
  EXPECT_THAT(sheet, HasSubstr("<e>Use <s>90 x 225 GL24h Glulam<-> (5 x 90 x 45 mm laminations)"));
  EXPECT_THAT(g3.F.K15, IsNear(1.34, 1e-6));
  EXPECT_THAT(g3.Pbc, IsNear(10.373, 0.005));
  EXPECT_THAT(g3.QAfbc, IsNear(4.741, 0.005));
  EXPECT_TRUE(g3.MemberOK()) << g3.FailMsg(0);
  EXPECT_TRUE(g3.Chk);
}

} // namespace
