// Faults of the timber member that must stay mended: grade lookups by number with a bounds check,
// overstressed cantilever roots, timber crushing at a bearing, the flitch beam's stiffness for the
// analysis, the shear keys and number form of the QA lines, and size texts read back whole.
#include "TimberBeamTestSupport.h"
#include "foundation/StrUtils.h"
#include "support/TestData.h"

#include <fstream>
#include <pugixml.hpp>

using namespace timtest;
using kvtest::IsNear;

namespace {

std::string ValueOf(const TStrings& lines, const std::string& key) {
  for (const auto& l : lines)
    if (l.compare(0, key.size(), key) == 0)
      return l.substr(key.size());
  return "<none>";
}

TEST_F(TimberBeamTest, GradeNumberOutsideTheListFallsBackToTheFirstGradeWithAWarning) {
  TFlitchBeam& b = Beam(3.0f, {Load('U', duTotal, "1")});
  b.Data->bXP = "47";
  b.Data->dXP = "200";
  b.Data->GradeNo = 99;
  b.Data->ENet = 5800;
  b.AutoSelect();
  EXPECT_EQ(b.Gr().GradeText, "C16");
  EXPECT_TRUE(Holds(b.PrintLines, "using C16 timber"));
  EXPECT_FALSE(dialogs.tasks.empty());

  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("BEAM");
  b.XMLSaveToNode(node);
  EXPECT_STREQ(node.attribute("Grade").value(), "C16");

  TStrings lines;
  b.AddSaveLines(lines);
  EXPECT_EQ(ValueOf(lines, "tg [grade number]="), "0");
  EXPECT_EQ(ValueOf(lines, "tn [grade]="), "C16");
}

TEST_F(TimberBeamTest, GradeNameFollowsTheNumberAfterTheGradeListIsReloaded) {
  TFlitchBeam& b = Beam(3.0f, {Load('U', duTotal, "1")});
  b.Data->bXP = "47";
  b.Data->dXP = "200";
  b.Data->GradeNo = Grade("D70"); // 15th of the built-in table
  b.AutoSelect();
  ASSERT_EQ(b.Gr().GradeText, "D70");

  // A user's grade file with two grades: the six GL grades follow, D70 is gone.
  kvtest::TempDir dir;
  const auto file = dir.path() / "grades.txt";
  {
    std::ofstream f(file);
    f << "Oak TH1,9.6,2,8500,12500,1.06,1.08,1.10,3,9.3,569,680\n"
         "C24,7.5,0.71,7200,10800,1.14,1.21,1.24,2.4,7.9,350,420\n";
  }
  std::string fn = file.string();
  ReadTimberGrades(fn);
  ASSERT_EQ(TimberGradeCount(), 8);
  b.Data->GradeNo = 1;
  b.AutoSelect();
  EXPECT_EQ(b.Gr().GradeText, "C24");
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("BEAM");
  b.XMLSaveToNode(node);
  EXPECT_STREQ(node.attribute("Grade").value(), "C24");
  TimberGrades().Defaults();
}

// A span with a heavy left-hand cantilever: 47 x 200 C24, root moment 8 x 1.5^2/2 = 9 kNm gives
// 9000/313.3 = 28.7 N/mm2 against 8.6 permissible, root shear 12 kN gives 1.91 against 0.78.
TEST_F(TimberBeamTest, OverstressedCantileverRootFailsSolidAndFlitchMembers) {
  for (bool flitch : {false, true}) {
    SCOPED_TRACE(flitch ? "flitch" : "solid");
    TFlitchBeam& b = Beam(4.0f, {Load('U', duTotal, "0.2"), Load('R', duTotal, "8", "-1.5", "0")});
    b.Data->GradeNo = Grade("C24");
    b.Data->Members = 2;
    b.Data->bXP = "47";
    b.Data->dXP = "200";
    b.Data->CantR1MaxDefXP = "1000";
    if (flitch) {
      b.Data->bXP = "2No 47";
      b.Data->Flitched = true;
      b.Data->fbXP = "1";
      b.Data->fdXP = "100";
      b.Data->fBoltDiam = 12;
      b.Data->fBoltOffset = 20;
    }
    b.AutoSelect();
    // The root lines fail, and so does the member (the load list's span maxima also reach the
    // supports, so the span checks agree).
    EXPECT_TRUE(Holds(b.PrintLines, "at cantilever root, <*>s<-><\\>m,a</> ="));
    for (const auto& l : b.PrintLines) {
      if (l.find("at cantilever root") != std::string::npos) {
        EXPECT_NE(l.find("FAIL"), std::string::npos) << l;
      }
    }
    EXPECT_TRUE(b.FailedModes().Contains(fmBending)) << b.FailMsg(0);
    EXPECT_TRUE(b.FailedModes().Contains(fmShear)) << b.FailMsg(0);
    EXPECT_FALSE(b.MemberOK());
    EXPECT_TRUE(Holds(b.PrintLines, "<e>Member fails"));
  }
}

TEST_F(TimberBeamTest, SelectionDoesNotPickAWidthWhoseCantileverRootIsOverstressed) {
  SetSettingText(cvTimWidths, "?,38,47,63,75,100,150,200,250");
  TFlitchBeam& b = Beam(4.0f, {Load('U', duTotal, "0.2"), Load('R', duTotal, "4", "-1.5", "0")});
  b.Data->GradeNo = Grade("C24");
  b.Data->Members = 1;
  b.Data->bXP = "?";
  b.Data->dXP = "200";
  b.Data->CantR1MaxDefXP = "1000";
  b.AutoSelect();
  EXPECT_TRUE(b.MemberOK()) << b.FailMsg(0);
  // Root moment 4.5 kNm needs Z >= 4500/7.84 = 574 cm3, i.e. b >= 86 mm: the list gives 100.
  EXPECT_THAT(b.B, IsNear(100, 1e-6));
}

TEST_F(TimberBeamTest, TimberCrushingAtABearingFailsTheMember) {
  TFlitchBeam& b = Beam(3.0f, {Load('U', duTotal, "1")});
  b.Data->GradeNo = Grade("C24");
  b.Data->bXP = "47";
  b.Data->dXP = "200";
  b.AutoSelect();
  ASSERT_TRUE(b.MemberOK());
  ASSERT_NE(bearings, nullptr);
  EXPECT_THAT(b.PComp(), IsNear(2.4, 1e-6)); // Pcomp x K2 x K3 x K18, the factors all 1
  bearings->stress[2] = b.PComp();           // equal stress: not crushed
  b.AutoSelect();
  EXPECT_TRUE(b.MemberOK());
  bearings->stress[2] = b.PComp() + 0.01f;
  b.AutoSelect();
  EXPECT_TRUE(b.FailedModes().Contains(fmTimBearing));
  EXPECT_TRUE(Holds(b.PrintLines, "<e>Member fails"));
  // The bearings' own lines still follow the calculation.
  EXPECT_EQ(b.PrintLines.back(), "<bearing print>");
}

TEST_F(TimberBeamTest, CantileverOnlyFlitchBeamHandsItsStiffnessToTheAnalysis) {
  TFlitchBeam& b = Beam(0.0f, {Load('R', duTotal, "1", "0", "2")});
  ASSERT_TRUE(list->IsCantOnly());
  FlitchSettings(b);
  b.AutoSelect();
  // 94 x 225 timber (I 8922.66 cm4) at 7200 x 1.14 = 8208, plus the plate's 1366.67.
  EXPECT_THAT(b.CBV.EI, IsNear(8922.656f * 8208 * 1e-5f + 1366.667f, 0.05));
  // Its tip is checked as a right-hand cantilever: 1 x 2^4/8 = 2 kNm3 x rT2 x 1e8/(I E) = 0.95 mm.
  EXPECT_TRUE(Holds(b.PrintLines, "<h>RH cantilever"));
  EXPECT_THAT(b.fQARHCantTotDef, IsNear(0.953f, 0.05));
  EXPECT_TRUE(b.MemberOK()) << b.FailMsg(0);
  // A much longer cantilever fails on its tip deflection.
  TFlitchBeam& c = Beam(0.0f, {Load('R', duTotal, "3", "0", "5")});
  FlitchSettings(c);
  c.AutoSelect();
  EXPECT_TRUE(c.FailedModes().Contains(fmCantDef)) << c.FailMsg(0);
}

TEST_F(TimberBeamTest, QALinesGiveShearItsOwnKeysAndUseDotDecimals) {
  SetDecimalSeparator(U',');
  SetThousandSeparator(U'.');
  TFlitchBeam& b = Beam(6.0f, {Load('U', duTotal, "8")});
  b.Data->GradeNo = Grade("C24");
  b.Data->bXP = "200";
  b.Data->dXP = "300";
  TStrings qa;
  b.AddQALines(qa);
  SetDecimalSeparator(U'.');
  SetThousandSeparator(U',');
  const std::string P = std::to_string(b.UniqueId()) + ",";
  int fbcKeys = 0;
  for (const auto& l : qa)
    fbcKeys += l.rfind(P + "Tim fbc,", 0) == 0 ? 1 : 0;
  EXPECT_EQ(fbcKeys, 1);
  EXPECT_EQ(ValueOf(qa, P + "Tim fs,"),
            FloatStrFixedDot(b.QAfs, DecimalsForMagnitude(b.QAfs), false));
  EXPECT_EQ(ValueOf(qa, P + "Tim ps,"), "0.78");
  // 36 kNm / 3000 cm3 = 12 N/mm2; capacity 3000 x 7.5 x 1.1/1000 = 24.75 kNm.
  EXPECT_EQ(ValueOf(qa, P + "Tim fbc,"), "12.00");
  EXPECT_EQ(ValueOf(qa, P + "Tim mom cap,"), "24.75");
  EXPECT_EQ(ValueOf(qa, P + "Tim size,"), "200 x 300 C24");
  EXPECT_EQ(ValueOf(qa, P + "Tim Bear R1 type,"), "None");
}

TEST_F(TimberBeamTest, LongSizeAndLimitTextsAreReadBackWhole) {
  TFlitchBeam& b = Beam(3.0f, {Load('U', duTotal, "1")});
  b.Data->bXP = "2No 47 + 12";
  b.Data->dXP = "200 + 25";
  b.Data->SpanMaxDefXP = "0.0025L+2";
  b.Data->CantR1MaxDefXP = "0.004L + 1";
  b.Data->CantR2MaxDefXP = "0.005L + 1";
  b.Data->Flitched = true;
  b.Data->fbXP = "10 + 2 + 1";
  b.Data->fdXP = "D - 25 - 5";
  TStrings lines;
  b.AddSaveLines(lines);

  TFlitchBeam& c = Beam(3.0f, {Load('U', duTotal, "1")});
  for (std::string l : lines)
    c.Process(l);
  EXPECT_EQ(c.Data->bXP, "2No 47 + 12");
  EXPECT_EQ(c.Data->dXP, "200 + 25");
  EXPECT_EQ(c.Data->SpanMaxDefXP, "0.0025L+2");
  EXPECT_EQ(c.Data->CantR1MaxDefXP, "0.004L + 1");
  EXPECT_EQ(c.Data->CantR2MaxDefXP, "0.005L + 1");
  EXPECT_EQ(c.Data->fbXP, "10 + 2 + 1");
  EXPECT_EQ(c.Data->fdXP, "D - 25 - 5");
  EXPECT_TRUE(c.Data->Flitched);
}

} // namespace
