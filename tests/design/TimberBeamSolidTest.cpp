// Solid, multi-member and glulam timber members: the E line in its forms, glulam E, deflection
// limit texts, flagging, quick runs, service class 3, names and captions.
#include "TimberBeamTestSupport.h"

using namespace timtest;
using kvtest::IsNear;

namespace {

// The common member is 47 x 200 over 3 m at 1 kN/m: M = 1 x 9/8 = 1.125 kNm and Z = 313.3 cm3, so
// fm = 3.59 N/mm2. In C24 that leaves ample reserve, and the tests change one setting at a time
// from there. The member count does not alter the width text, which stays at 47.
class TimberSolid : public TimberBeamTest {
protected:
  TFlitchBeam& Member(const std::string& grade, int members, int eNet) {
    TFlitchBeam& b = Beam(3.0f, {Load('U', duTotal, "1")});
    b.Data->GradeNo = Grade(grade);
    b.Data->Members = members;
    b.Data->ENet = eNet;
    b.Data->bXP = "47";
    b.Data->dXP = "200";
    return b;
  }
};

TEST_F(TimberSolid, ELineTakesTheFormOfTheArrangement) {
  struct Row {
    const char* grade;
    int members, eNet, E;
    const char* line;
  };
  const Row rows[] = {
      // Two members: Emin K9 (2) = 7200 x 1.14 = 8208.
      {"C24", 2, 8208, 8208, "E = 7,200 x 1.14 = 8,208 N/mm<2> (E<\\>min</>.K<\\>9</>)"},
      {"C24", 2, 9000, 9000, "E = 9,000 N/mm<2> (User entered value)"},
      // Load sharing: the mean E, no multiplication and so no " = " part.
      {"C16", 0, 8800, 8800, "E = 8,800 N/mm<2> (E<\\>mean</>)"},
      {"C16", 1, 5800, 5800, "E = 5,800 N/mm<2> (E<\\>min</>)"},
  };
  // An entered E equal to the grade's value for that arrangement is printed with its derivation;
  // 9000 differs from 8208 and is therefore labelled as the user's. The text is checked both in
  // ELine and in the printout.
  for (const Row& r : rows) {
    TFlitchBeam& b = Member(r.grade, r.members, r.eNet);
    b.AutoSelect();
    EXPECT_EQ(b.E(), r.E);
    EXPECT_EQ(b.ELine, r.line);
    EXPECT_TRUE(Holds(b.PrintLines, r.line));
  }
}

TEST_F(TimberSolid, GlulamEIsTruncatedFromSinglePrecisionK20) {
  struct Row {
    TGlulamGrade glulam;
    const char* grade;
    int E;
  };
  // trunc(12300 x 1.03f) = 12668 (1.03f is a little below 1.03); trunc(10800 x 1.07) = 11556.
  for (const Row& r : {Row{ggGL28h, "GL28h", 12668}, Row{ggC24, "C24", 11556}}) {
    // With ENet at 0 the E has to come from the glulam factor. The exact product 12300 x 1.03 is
    // 12669, so rounding, or working in double precision, would give one more than expected.
    TFlitchBeam& b = Member(r.grade, 1, 0);
    b.Data->IsGlulam = true;
    b.Data->GlulamGrade = r.glulam;
    b.Data->GlulamLamCt = 5;
    b.Data->GlulamLamThk = 40;
    b.AutoSelect();
    EXPECT_EQ(b.E(), r.E) << r.grade;
    // K9 stays at 1, so the factor for several members is not applied on top of K20.
    EXPECT_THAT(b.F.K9, IsNear(1, 1e-9));
  }
}

TEST_F(TimberSolid, DeflectionLimitTextAndUserNote) {
  struct Row {
    const char* xp;
    const char* text;
    bool note;
  };
  // A bare number is read and printed as millimetres. The note appears for 0.004L and 12.5 but not
  // for 14mm or 0.003L. Even with Emin of 7200 the member deflects only about 4.7 + 0.3 = 5.0 mm,
  // below the tightest limit of 0.003 x 3000 = 9 mm, so each row ends in OK.
  for (const Row& r : {Row{"14mm", "14mm OK", false}, Row{"0.004L", "0.004L OK", true},
                       Row{"0.003L", "0.003L OK", false}, Row{"12.5", "12.5mm OK", true}}) {
    TFlitchBeam& b = Member("C24", 4, 0);
    b.Data->SpanMaxDefXP = r.xp;
    b.AutoSelect();
    const std::string all = Joined(b.PrintLines);
    EXPECT_TRUE(Holds(b.PrintLines, "<= " + std::string(r.text))) << r.xp << "\n" << all;
    EXPECT_EQ(Holds(b.PrintLines, "<n>User-defined deflection limit"), r.note) << r.xp;
  }
}

TEST_F(TimberSolid, FlagLevelFlagsAPassingCheckAndTheCaption) {
  TFlitchBeam& b = Member("C24", 1, 0);
  b.AutoSelect();
  ASSERT_TRUE(b.MemberOK());
  EXPECT_FALSE(b.MemberFlagged());
  // Truncated like the level comparison: 3.59/7.84 is 45.8 %, so pc is 45. A level of 44 flags
  // bending and 45 does not, although the untruncated ratio lies above 45.
  const int pc = static_cast<int>(std::trunc(100 * b.QAfbc / b.QApbc));
  b.Data->FlagIf = pc - 1;
  b.AutoSelect();
  EXPECT_TRUE(b.MemberOK());
  EXPECT_TRUE(b.FlaggedModes().Contains(fmBending));
  EXPECT_EQ(b.GetCaption().substr(0, 4), "??? ");
  const TStrings view = b.ViewerLines();
  ASSERT_GE(view.size(), 2u);
  // The flag message comes first in the viewer, followed by a blank line.
  EXPECT_EQ(view[0], "<n>" + b.FlagMsg(pc - 1));
  EXPECT_EQ(view[1], "");
  b.Data->FlagIf = pc; // not above the level: no flag for bending
  b.AutoSelect();
  EXPECT_FALSE(b.FlaggedModes().Contains(fmBending));
}

TEST_F(TimberSolid, QuickRunWithABendingFailureRecordsOnlyBending) {
  TFlitchBeam& b = Member("C24", 1, 0);
  b.AutoSelect();
  // The total of 41 kN/m gives M = 46.1 kNm and fm of about 147 N/mm2. Shear and deflection would
  // fail too, so their absence below shows that the quick run stops at the first failure.
  list->AddLoad(Load('U', duTotal, "40"));
  list->RedoAll();
  EXPECT_FALSE(b.Recalc(false));
  EXPECT_TRUE(b.FailedModes().Contains(fmBending));
  EXPECT_FALSE(b.FailedModes().Contains(fmShear));
  EXPECT_FALSE(b.FailedModes().Contains(fmDeflection));
  EXPECT_FALSE(Holds(b.PrintLines, "Applied bending stress"));
  EXPECT_EQ(b.PrintLines, bearings->print); // only the bearing lines
  EXPECT_EQ(b.GetCaption().substr(0, 4), "!!! ");
}

TEST_F(TimberSolid, WetSingleMemberTakesServiceClass3Factors) {
  TFlitchBeam& b = Member("C24", 1, 0);
  b.Data->Wet = true;
  b.AutoSelect();
  EXPECT_THAT(b.F.K8, IsNear(1, 1e-9));
  EXPECT_THAT(b.F.K2Bending, IsNear(0.8f, 1e-7));
  EXPECT_THAT(b.F.K2Shear, IsNear(0.9f, 1e-7));
  EXPECT_THAT(b.F.K2Compression, IsNear(0.6f, 1e-7));
  EXPECT_TRUE(Holds(b.PrintLines, "K<\\>2</> (service class 3 [wet] factors):"));
  // The grade's E is reduced by K2 too: 7200 x 0.8 = 5760.
  EXPECT_EQ(b.E(), 5760);
  EXPECT_EQ(b.ELine, "E = 7,200 x 0.8 = 5,760 N/mm<2> (E<\\>min</>.K<\\>2</>)");
  EXPECT_THAT(b.PComp(), IsNear(2.4f * 0.6f, 1e-6));
  // The permissible value is 2.4 x 0.6 = 1.44 with K3 at 1. The two blanks before 0.6 are part of
  // the expected text.
  EXPECT_EQ(b.PCompLine(), "<*>s<-><\\>c.g.i</>.K<\\>2</>.K<\\>3</> = 2.40 x  0.6 x 1.00");
}

TEST_F(TimberSolid, NamesAndCaptions) {
  TFlitchBeam& b = Member("C24", 1, 0);
  b.Data->bXP = "?50";
  b.Data->dXP = "200";
  // No run has set the depth yet, so the test does it. The width comes from the text without its
  // question mark, and from B when the text gives 0.
  b.D = 200;
  EXPECT_EQ(b.ItemName(), "50 x 200 C24");
  b.Data->bXP = "0";
  b.B = 47;
  EXPECT_EQ(b.ItemName(), "47 x 200 C24");
  b.Data->bXP = "90";
  b.Data->IsGlulam = true;
  b.Data->GlulamGrade = ggGL28h;
  b.Data->GlulamLamCt = 5;
  b.Data->GlulamLamThk = 45;
  b.D = 225;
  EXPECT_EQ(b.ItemName(), "90 x 225 GL28h Glulam<-> (5 x 90 x 45 mm laminations)");
  b.Data->IsGlulam = false;
  b.Data->bXP = "47";
  // The run sets D back from 225 to the 200 of the depth text, and Chk because both sizes are
  // given.
  b.AutoSelect();
  EXPECT_EQ(b.GetCaption(), "1: TIMBER CHECK  [47x200 C24]");
  b.Chk = false;
  EXPECT_EQ(b.GetCaption(), "1: TIMBER DESIGN  [47x200 C24]");
}

TEST_F(TimberSolid, NoSpanGivesTheNotYetEnteredLines) {
  TFlitchBeam& b = Beam(0.0f, {});
  // Having nothing to calculate is not a failure: Recalc returns true and both outputs carry the
  // same message.
  EXPECT_TRUE(b.Recalc(true));
  EXPECT_EQ(b.PrintLines, (TStrings{"", "<h>TIMBER BEAM CALCULATION", "",
                                    "<e>Beam loads and/or span not yet entered"}));
  EXPECT_EQ(b.DispLines, b.PrintLines);
}

TEST_F(TimberSolid, RenumberingRewritesBearingReferences) {
  TFlitchBeam& b = Member("C24", 1, 0);
  ASSERT_NE(bearings, nullptr);
  bearings->xp[1][0] = "#4R1";
  bearings->xp[2][1] = "#14R2";
  // Only the whole item number matches: #4R1 becomes #6R1, while #14R2 stays although it also
  // contains "4R".
  EXPECT_TRUE(b.Renumber(4, 6));
  EXPECT_EQ(bearings->xp[1][0], "#6R1");
  EXPECT_EQ(bearings->xp[2][1], "#14R2");
  // The references are now to 6 and 14, so nothing refers to 7 and the result is false.
  EXPECT_FALSE(b.Renumber(7, 8));
}

} // namespace
