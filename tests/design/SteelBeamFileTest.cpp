// The steel member's project-file lines (also older keys), XML attributes and QA lines.
#include "SteelBeamTestSupport.h"
#include "design/DesignNumbers.h"
#include "foundation/StrUtils.h"

using namespace stltest;

namespace {

// Drives the steel beam through its text lines in both directions: AddSaveLines and AddQALines
// write them, and Process reads them back one at a time. Process works on the string it is given
// and leaves it empty once it has taken the line, so what remains in the string is the result the
// tests look at. ReadBack passes a whole saved list to a new beam, whereas Read passes one line to
// the beam already set up, so settings from earlier Read calls stay in force.
class SteelBeamFile : public SteelBeamTest {
protected:
  // The lines read back into a fresh member; answers the lines it handed back.
  TStrings ReadBack(const TStrings& lines) {
    // Starting from another beam means that a setting found afterwards does not come from the beam
    // that wrote the lines.
    Beam(6, {Load('U', duTotal, "10")});
    TStrings left;
    // Each line is copied, because Process changes its argument and the caller's list is const.
    for (std::string l : lines) {
      // Headings such as {steel data} carry no key, so they and the blank lines do not count as
      // handed back.
      if (l.empty() || l[0] == '{')
        continue;
      beam->Process(l);
      if (!l.empty())
        left.push_back(l);
    }
    return left;
  }
  // Takes the line by value so that Process can change it. An empty answer means the line was
  // taken; other text is what the beam left for its caller, possibly under a converted key.
  std::string Read(std::string line) {
    beam->Process(line);
    return line;
  }
};

TEST_F(SteelBeamFile, LinesAreWrittenInTheirOrder) {
  Beam(6, {Load('U', duTotal, "10")});
  beam->Data->SetNoOfSecs(2);
  // The note holds two characters that are replaced in the file: the semicolon is written as a
  // backtick, and a real backtick gets a not sign (bytes C2 AC) in front of it.
  beam->Data->Notes = {"Fix to wall; see detail `A`"};
  CheckSection("127x76x13 UB", S275, 2);
  TStrings lines;
  beam->AddSaveLines(lines);
  // S275 is written as 43 and soCheck as 0. The keys of the two widths are b and a two-byte UTF-8
  // character; both characters begin with C3, so only the second byte tells them apart.
  const TStrings expected = {"",
                             "{steel data}",
                             "",
                             "bg [steel grade]=43",
                             "b2 [members]=2",
                             "bmsn [multi-sec note]=Y",
                             "bu [sections]=BC",
                             "b\xC3\xB2 [min width]=0",
                             "b\xC3\xB3 [max width]=500",
                             "be [span eff len]=1.0L",
                             "bl [span mex def]=L/360",
                             "bf1 [cant eff len]=2.5L",
                             "bf2 [cant eff len]=2.5L",
                             "bm1 [cant max def]=L/180",
                             "bm2 [cant max def]=L/180",
                             "bo [check order]=0",
                             "bt [pbc table]=3",
                             "b? [flag %]=99",
                             "bq [show details]=1",
                             "",
                             "bn [check section]=127x76x13 UB",
                             "",
                             "{steel notes}",
                             "",
                             "b/=Fix to wall` see detail \xC2\xAC`A\xC2\xAC`"};
  EXPECT_EQ(lines, expected);
}

TEST_F(SteelBeamFile, SettingsSurviveARoundTrip) {
  Beam(6, {Load('U', duTotal, "10")});
  TBeamSteelData& d = *beam->Data;
  d.StlGrade = S275;
  d.SetNoOfSecs(3);
  d.AutoAddMultiSecNote = false;
  d.UseWhat = "BR";
  d.MinW = 120;
  d.MaxW = 310;
  d.SpanEffLXP = "0.85L+0.125D+1.25"; // longer than 14 characters
  d.SpanMaxDefXP = "L/250+2.5+0.25";  // longer than 8
  d.CantR1EffLXP = "3.0 m.";
  d.CantR2EffLXP = "1.2L+0.2500000";
  d.CantR1MaxDefXP = "L/200";
  d.CantR2MaxDefXP = "L/250+12.5";
  d.SSort = soDepth;
  d.Table = Table4;
  d.FlagIf = 85;
  d.ShowDetails = false;
  // Between them the notes hold the semicolon, the backtick and the not sign, and each must come
  // back as itself, not as one of the others.
  d.Notes = {"first; second", "a `quoted` word", "¬ sign"};
  TStrings lines;
  beam->AddSaveLines(lines);
  // d refers to the data of the beam that ReadBack replaces, so the values needed later are copied
  // first.
  const std::vector<std::string> notes = d.Notes;
  const std::string eff = d.SpanEffLXP, def = d.SpanMaxDefXP, c2eff = d.CantR2EffLXP,
                    c2def = d.CantR2MaxDefXP;

  // The shared default is set to the table that was not saved, so Table4 can only come back from
  // the lines.
  DefaultBeamSteelData().Table = Table3;
  EXPECT_TRUE(ReadBack(lines).empty());
  const TBeamSteelData& r = *beam->Data;
  EXPECT_EQ(r.StlGrade, S275);
  EXPECT_EQ(r.NoOfSecs(), 3);
  EXPECT_FALSE(r.AutoAddMultiSecNote);
  EXPECT_EQ(r.UseWhat, "BR");
  EXPECT_EQ(r.MinW, 120);
  EXPECT_EQ(r.MaxW, 310);
  EXPECT_EQ(r.SpanEffLXP, eff);
  EXPECT_EQ(r.SpanMaxDefXP, def);
  EXPECT_EQ(r.CantR1EffLXP, "3.0 m.");
  EXPECT_EQ(r.CantR2EffLXP, c2eff);
  EXPECT_EQ(r.CantR1MaxDefXP, "L/200");
  EXPECT_EQ(r.CantR2MaxDefXP, c2def);
  EXPECT_EQ(r.SSort, soDepth);
  EXPECT_EQ(r.Table, Table4);
  EXPECT_EQ(r.FlagIf, 85);
  EXPECT_FALSE(r.ShowDetails);
  EXPECT_EQ(r.Notes, notes);
  EXPECT_FALSE(beam->Chk);
}

TEST_F(SteelBeamFile, MissingTableLineMeansTable3WhateverWasDesignedLast) {
  // A reader that kept the shared default when the bt line is absent would give Table4 here.
  DefaultBeamSteelData().Table = Table4;
  EXPECT_TRUE(ReadBack({"bg [steel grade]=50", "b1 [members]=1"}).empty());
  EXPECT_EQ(beam->Data->Table, Table3);
  EXPECT_EQ(beam->Data->StlGrade, S355);
}

TEST_F(SteelBeamFile, NoNotesWriteOneEmptyNoteLineAndReadBackNone) {
  Beam(6, {Load('U', duTotal, "10")});
  TStrings lines;
  beam->AddSaveLines(lines);
  EXPECT_EQ(lines.back(), "b/=");
  EXPECT_TRUE(ReadBack(lines).empty());
  // The empty value must not turn into a list holding one empty note.
  EXPECT_TRUE(beam->Data->Notes.empty());
}

TEST_F(SteelBeamFile, KeysAreReadByTheirFirstCharacters) {
  Beam(6, {Load('U', duTotal, "10")});
  // The keys bm1, bm2 and bmsn share their first two characters, so the third has to be looked at
  // as well.
  EXPECT_EQ(Read("bm1 [cant max def]=L/200"), "");
  EXPECT_EQ(Read("bm2 [cant max def]=L/250"), "");
  EXPECT_EQ(beam->Data->CantR1MaxDefXP, "L/200");
  EXPECT_EQ(beam->Data->CantR2MaxDefXP, "L/250");
  Read("bg [steel grade]=50");
  EXPECT_EQ(beam->Data->StlGrade, S355);
  Read("bg [steel grade]=43");
  EXPECT_EQ(beam->Data->StlGrade, S275);
  Read("b2 [members]=3");
  EXPECT_EQ(beam->Data->Multi, 1);
  Read("bq+");
  EXPECT_TRUE(beam->Data->ShowDetails);
  // This line and the next each flip the setting, so neither can pass on the value left by the
  // line before.
  Read("bq [show details]=0");
  EXPECT_FALSE(beam->Data->ShowDetails);
  Read("bq [show details]=Yes");
  EXPECT_TRUE(beam->Data->ShowDetails);
  // The value may follow the key directly, without a label or an equals sign.
  Read("bo2");
  EXPECT_EQ(beam->Data->SSort, soDepth);
  // A flag percentage that is no whole number is not 0: it is kept as read, for the engineer to
  // correct, and written back so.
  const int flag = beam->Data->FlagIf;
  Read("b? [flag %]=x");
  EXPECT_EQ(beam->Data->FlagIf, flag);
  // The unread text is kept under the key without its leading b.
  EXPECT_EQ(beam->Data->Unread.Saved("?", ""), "x");
  EXPECT_EQ(Read("lj [location]=x"), "lj [location]=x");
  // The leading b alone does not make a line the beam's own: an unknown key comes back unchanged,
  // so the caller still has it.
  EXPECT_EQ(Read("bz [unknown]=1"), "bz [unknown]=1");
}

TEST_F(SteelBeamFile, OlderKeysAreConverted) {
  Beam(6, {Load('U', duTotal, "10")});
  EXPECT_EQ(Read("sc1 [cant eff len]=3.0 m."), "");
  EXPECT_EQ(beam->Data->CantR1EffLXP, "3.0 m.");
  EXPECT_EQ(Read("sl [span max def]=L/300"), "");
  EXPECT_EQ(beam->Data->SpanMaxDefXP, "L/300");
  // This key is converted but then not taken, so the line comes back under its new first letter
  // instead of empty.
  EXPECT_EQ(Read("si [old]=1"), "bi [old]=1");
  EXPECT_EQ(Read("s\xC3\xB2 [min width]=150"), "");
  EXPECT_EQ(beam->Data->MinW, 150);
  // The older note lines have no equals sign: the text starts right after the two key characters,
  // which is why the leading space stays in the note. The backtick stands for a semicolon here
  // too.
  Read("s( first note`s part");
  Read("s) second");
  EXPECT_EQ(beam->Data->Notes, (TStrings{" first note;s part", " second"}));
  EXPECT_EQ(Read("sx [other]=1"), "sx [other]=1");
}

TEST_F(SteelBeamFile, CheckSectionIsReadBackAsACheck) {
  Beam(6, {Load('U', duTotal, "10")});
  CheckSection("127x76x13 UB", S355);
  TStrings lines;
  beam->AddSaveLines(lines);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "bo [check order]=0"), lines.end());
  ReadBack(lines);
  EXPECT_EQ(beam->Data->SSort, soCheck);
  EXPECT_TRUE(beam->Chk);
  EXPECT_EQ(beam->GetStlSecName(), "127x76x13 UB");
}

TEST_F(SteelBeamFile, UnknownCheckSectionIsReplacedWithAWarning) {
  Beam(6, {Load('U', duTotal, "10")});
  // Only the section line is read, and after it Chk and SSort must both say that the beam is being
  // checked.
  Read("bn [check section]=999x999x999 UB");
  EXPECT_EQ(beam->GetStlSecName(), "305x165x40 UB");
  EXPECT_TRUE(beam->Chk);
  EXPECT_EQ(beam->Data->SSort, soCheck);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Error: Beam 1");
  EXPECT_EQ(dialogs.tasks[0].Text,
            "Could not find 999x999x999 UB; 305x165x40 UB has been substituted");
}

TEST_F(SteelBeamFile, QualityAssuranceNumbersUseAPointAndNoGrouping) {
  EXPECT_EQ(QANumberText(12.345f), "12.35");
  EXPECT_EQ(QANumberText(45.678f), "45.7");
  EXPECT_EQ(QANumberText(112.4f), "112");
  SetDecimalSeparator(U',');
  SetThousandSeparator(U'.');
  // 1234.5 is exact in a float, so this pins a half being rounded up, as well as the missing group
  // separator.
  EXPECT_EQ(QANumberText(1234.5f), "1235");
  EXPECT_EQ(QANumberText(12.345f), "12.35");

  Beam(6, {Load('U', duTotal, "15")});
  beam->Data->SpanEffLXP = "0";
  beam->Data->SetStlSecIdx(SteelSectionIndex("305x165x40 UB"));
  beam->Data->SSort = soCheck;
  beam->Data->StlGrade = S275;
  TStrings qa;
  beam->AddQALines(qa);
  // The separators go back before the checks, because a failing ASSERT leaves the test at once and
  // would skip a reset placed further down.
  SetDecimalSeparator(U'.');
  SetThousandSeparator(U',');
  const std::string P = std::to_string(beam->UniqueId()) + ",";
  ASSERT_GE(qa.size(), 10u);
  EXPECT_EQ(qa[0], P + "Stl section,305 x 165 x 40 UB");
  EXPECT_EQ(qa[1], P + "Stl span fbc,121");
  EXPECT_EQ(qa[2], P + "Stl span pbc,180");
  EXPECT_EQ(qa[3], P + "Stl span TL deflection,14.53");
  EXPECT_EQ(qa[4], P + "Stl fs,24.72");
  EXPECT_EQ(qa[5], P + "Stl ps,110");
  for (const std::string& l : qa) {
    // The three items are the beam's id, the label and the value; a decimal comma in the value
    // would make a fourth.
    EXPECT_EQ(CommaItemCount(l), 3u) << l;
    // The beam has a single load, given as a total, and no cantilever, so no live-load or
    // cantilever line may appear.
    EXPECT_EQ(l.find("LL deflection"), std::string::npos);
    EXPECT_EQ(l.find("cant"), std::string::npos);
  }
}

} // namespace
