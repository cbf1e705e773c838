// The timber member's project-file lines (against golden files), reading them back, XML
// attributes, quality-assurance lines of a cantilever and the summary lines.
#include "TimberBeamTestSupport.h"
#include "support/TestData.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

using namespace timtest;
using kvtest::IsNear;

namespace {

// getline drops only the newline, so a carriage return in a golden file stays in the line where
// the platform's text mode does not remove it. A file that cannot be opened gives an empty list,
// and the comparison then fails against every line the member wrote.
TStrings ReadGolden(const std::string& name) {
  std::ifstream f(kvtest::TestDataPath("design/timberbeam/" + name));
  TStrings lines;
  std::string l;
  while (std::getline(f, l))
    lines.push_back(l);
  return lines;
}

// The two members set opposite branches of the same settings: one has a steel plate, notes and a
// user flag level, the other has laminations, no plate and no notes. Both are built from settings
// alone, with no design run, so what they write is what was put in.
class TimberFile : public TimberBeamTest {
protected:
  TFlitchBeam& Flitched() {
    TFlitchBeam& b = Beam(4.5f, {Load('U', duTotal, "5")});
    TBeamTimberData& d = *b.Data;
    d.GradeNo = Grade("C24");
    d.bXP = "2No 47";
    // An open depth that already holds a choice: the question mark and the chosen number have to
    // survive together as one text.
    d.dXP = "? 225";
    // Emin K9 of two C24 members, 7200 x 1.14 = 8208.
    d.ENet = 8208;
    d.Members = 2;
    d.SpanMaxDefXP = "14mm";
    // The two cantilever limits differ, so that a mix-up of right-hand keys or fields shows up in
    // the comparisons.
    d.CantR1MaxDefXP = "0.006L";
    d.CantR2MaxDefXP = "0.005L";
    d.K3value = 2;
    d.LLClass = llStorage;
    d.Wet = false;
    d.ShowDetails = false;
    d.FlagIf = 95;
    d.Flitched = true;
    d.fbXP = "10";
    // The plate depth is given relative to the timber: 225 - 25 = 200 mm. The text itself is
    // stored, not the result.
    d.fdXP = "D-25";
    d.fBoltDiam = 12;
    d.fBoltOffset = 50;
    // The semicolon must come back unchanged, both from the project lines and from the XML.
    d.Notes = {"Check bolts; on site", "Second line"};
    return b;
  }
  TFlitchBeam& Glulam() {
    TFlitchBeam& b = Beam(5.0f, {Load('U', duTotal, "2.5")});
    TBeamTimberData& d = *b.Data;
    d.GradeNo = Grade("GL28h");
    d.bXP = "90";
    d.dXP = "225";
    d.ENet = 0;
    d.Members = 1;
    d.IsGlulam = true;
    // The grade is held twice, as an index into the grade list and as this enum value, and both
    // have to name the same grade.
    d.GlulamGrade = ggGL28h;
    // Five laminations of 45 mm make up the 225 mm depth.
    d.GlulamLamCt = 5;
    d.GlulamLamThk = 45;
    d.Notes.clear();
    return b;
  }
};

// Whole lists are compared, so order, number and exact text of the lines all count. A deliberate
// change of the format needs new golden files.
TEST_F(TimberFile, LinesMatchTheGoldenFiles) {
  TStrings flitch;
  Flitched().AddSaveLines(flitch);
  EXPECT_EQ(flitch, ReadGolden("flitch-lines.txt")) << Joined(flitch);
  TStrings glulam;
  Glulam().AddSaveLines(glulam);
  EXPECT_EQ(glulam, ReadGolden("glulam-lines.txt")) << Joined(glulam);
}

TEST_F(TimberFile, LinesReadBackToTheSameSettings) {
  for (int which = 0; which < 2; ++which) {
    TFlitchBeam& a = which == 0 ? Flitched() : Glulam();
    // A copy by value, so the expected settings do not depend on what the second Beam call does to
    // the first member.
    const TBeamTimberData original = *a.Data;
    TStrings lines;
    a.AddSaveLines(lines);
    TFlitchBeam& b = Beam(3.0f, {});
    // Reading must replace old notes, not add to them. The glulam member has no notes at all, so
    // there the stale line has to vanish as well.
    b.Data->Notes = {"stale"};
    // Process takes the line by reference and empties it once it is used, hence the copy of each
    // line.
    for (std::string l : lines) {
      b.Process(l);
      // Only lines that start with a brace may be left over; any other remainder is a line the
      // writer produces and the reader does not know.
      if (!l.empty() && l[0] != '{')
        ADD_FAILURE() << "line not taken: " << l;
    }
    const TBeamTimberData& d = *b.Data;
    EXPECT_EQ(d.bXP, original.bXP);
    EXPECT_EQ(d.dXP, original.dXP);
    EXPECT_EQ(d.ENet, original.ENet);
    EXPECT_EQ(d.GradeNo, original.GradeNo);
    EXPECT_EQ(d.SpanMaxDefXP, original.SpanMaxDefXP);
    EXPECT_EQ(d.CantR1MaxDefXP, original.CantR1MaxDefXP);
    EXPECT_EQ(d.CantR2MaxDefXP, original.CantR2MaxDefXP);
    EXPECT_EQ(d.K3value, original.K3value);
    EXPECT_EQ(d.LLClass, original.LLClass);
    EXPECT_EQ(d.Wet, original.Wet);
    EXPECT_EQ(d.ShowDetails, original.ShowDetails);
    EXPECT_EQ(d.Members, original.Members);
    EXPECT_EQ(d.FlagIf, original.FlagIf);
    EXPECT_EQ(d.IsGlulam, original.IsGlulam);
    EXPECT_EQ(d.GlulamGrade, original.GlulamGrade);
    EXPECT_EQ(d.GlulamLamCt, original.GlulamLamCt);
    EXPECT_EQ(d.GlulamLamThk, original.GlulamLamThk);
    EXPECT_EQ(d.Flitched, original.Flitched);
    if (original.Flitched) { // the plate texts of a member without plate are not written
      EXPECT_EQ(d.fbXP, original.fbXP);
      EXPECT_EQ(d.fdXP, original.fdXP);
    }
    EXPECT_EQ(d.fBoltDiam, original.fBoltDiam);
    EXPECT_EQ(d.fBoltOffset, original.fBoltOffset);
    EXPECT_EQ(d.Notes, original.Notes);
    ASSERT_NE(bearings, nullptr);
    EXPECT_EQ(bearings->taken, TStrings{"tb1 [bearing]=x"});
  }
}

TEST_F(TimberFile, MissingGlulamGradeIsReplacedByC24WithAWarning) {
  // The grade table outlives a single member, so the test starts from the built-in grades and puts
  // them back at its end.
  TimberGrades().Defaults();
  // A grade list without GL28h: the built-in table with that grade renamed.
  TimberGrades().Items(Grade("GL28h")).GradeText = "GL28x";
  TFlitchBeam& b = Beam(3.0f, {});
  std::string line = "tug [Grade]=GL28h";
  b.Process(line);
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(b.Data->GradeNo, Grade("C24"));
  // Index and enum must move to C24 together, or the member would mix two grades.
  EXPECT_EQ(b.Data->GlulamGrade, ggC24);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Item 1: Timber grade data error");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "Grade GL28h not found in timber data file. C24 has been substituted");
  TimberGrades().Defaults();
}

// An unknown solid grade falls back to C16, unlike the glulam grade above, which becomes C24. A
// line with an unknown key stays untouched, which is how the caller sees that it was not taken.
TEST_F(TimberFile, UnknownGradeNameReadsAsC16AndOtherLinesAreLeft) {
  TFlitchBeam& b = Beam(3.0f, {});
  std::string line = "tn [grade]=Balsa";
  b.Process(line);
  EXPECT_EQ(b.Data->GradeNo, Grade("C16"));
  std::string other = "tz [unknown]=1";
  b.Process(other);
  EXPECT_EQ(other, "tz [unknown]=1");
  std::string plate = "fx [unknown]=1";
  b.Process(plate);
  EXPECT_EQ(plate, "fx [unknown]=1");
}

TEST_F(TimberFile, XmlCarriesSettingsK3AndWet) {
  TFlitchBeam& b = Flitched();
  // Four decimals, to show that the limit is exported as its text and not as a rounded number.
  b.Data->SpanMaxDefXP = "0.0025L";
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("BEAM");
  b.XMLSaveToNode(node);
  EXPECT_STREQ(node.attribute("Members").value(), "2");
  EXPECT_STREQ(node.attribute("Width").value(), "2No 47");
  EXPECT_STREQ(node.attribute("MaxDefSpan").value(), "0.0025L");
  EXPECT_STREQ(node.attribute("Glulam").value(), "N");
  EXPECT_STREQ(node.attribute("Grade").value(), "C24");
  EXPECT_STREQ(node.attribute("Flitched").value(), "Y");
  EXPECT_STREQ(node.attribute("FlitchPlateDepth").value(), "D-25");
  EXPECT_STREQ(node.attribute("FlitchBoltDiam").value(), "12");
  EXPECT_STREQ(node.attribute("Flag").value(), "95");
  EXPECT_STREQ(node.attribute("NoteLines").value(), "2");
  // The attribute carries the factor 1.50, not the stored K3value of 2.
  EXPECT_STREQ(node.attribute("K3").value(), "1.50");
  EXPECT_STREQ(node.attribute("Wet").value(), "N");
  EXPECT_STREQ(node.child("NOTES").attribute("Line_1").value(), "Check bolts; on site");
  // Lamination attributes belong to glulam members only and are left out here, not written empty.
  EXPECT_TRUE(node.attribute("Laminations").empty());
}

// A glulam member exports every setting in the XML's order, and a number the file gave that was
// refused (a lamination count "5x") as read, as its line gives it back.
TEST_F(TimberFile, XmlOfAGlulamMemberKeepsItsOrderAndARefusedNumberAsRead) {
  TFlitchBeam& b = Glulam();
  std::string refused = "tuct [Lam count]=5x";
  // The line counts as taken although its number is refused; the text is kept for the two exports
  // below.
  b.Process(refused);
  ASSERT_TRUE(refused.empty());
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("BEAM");
  b.XMLSaveToNode(node);
  std::vector<std::string> names;
  for (const pugi::xml_attribute a : node.attributes())
    names.emplace_back(a.name());
  // NoteLines is present even with no notes, while the plate's size and bolt attributes are
  // missing because the member is not flitched.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Members", "Width", "Depth", "MaxDefSpan", "MaxDefCantR1", "MaxDefCantR2",
                       "Glulam", "Grade", "Laminations", "LaminationThk", "Flitched", "ShowDetails",
                       "PrtPrjOps", "Flag", "NoteLines", "K3", "Wet"}));
  EXPECT_STREQ(node.attribute("Glulam").value(), "Y");
  EXPECT_STREQ(node.attribute("Laminations").value(), "5x");
  EXPECT_STREQ(node.attribute("LaminationThk").value(), "45");
  EXPECT_STREQ(node.attribute("Flitched").value(), "N");
  TStrings lines;
  b.AddSaveLines(lines);
  // Saving gives the refused text back, so opening and saving a project does not alter what its
  // file said.
  EXPECT_TRUE(Holds(lines, "tuct [Lam count]=5x")) << Joined(lines);
}

TEST_F(TimberFile, CantileverOnlyMemberWritesTheRightCantileverQALine) {
  TFlitchBeam& b = Beam(0.0f, {Load('R', duTotal, "1", "0", "1.5")});
  b.Data->GradeNo = Grade("C24");
  b.Data->bXP = "75";
  b.Data->dXP = "200";
  TStrings qa;
  // The test makes no AutoSelect call of its own first; the limit and the failed modes checked
  // below must be there without it.
  b.AddQALines(qa);
  const std::string P = std::to_string(b.UniqueId()) + ",";
  EXPECT_TRUE(Holds(qa, P + "Tim RH cant def,"));
  EXPECT_FALSE(Holds(qa, P + "Tim total def,"));
  // Held to the cantilever's limit (0.0015L would be 2.25 mm; the default 0.006L is 9 mm), not
  // to a span limit of 0.
  EXPECT_THAT(b.RHCantDefLimit, IsNear(9, 1e-4));
  EXPECT_FALSE(b.FailedModes().Contains(fmDeflection)) << b.FailMsg(0);
}

TEST_F(TimberFile, SummaryLinesSayUseOrOr) {
  TFlitchBeam& b = Glulam();
  b.AutoSelect();
  TStrings s;
  b.AddSummaryLines(s);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[0], "<!>Use " + b.Name());
  // The same member is introduced with "or" instead of "Use" once the window is of this kind.
  window.kind = whStlTimBeam;
  // Emptied so that s[0] is the line of the second call.
  s.clear();
  b.AddSummaryLines(s);
  EXPECT_EQ(s[0], "<!>or " + b.Name());
}

} // namespace
