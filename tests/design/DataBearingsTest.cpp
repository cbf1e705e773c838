// Bearing data record: defaults, copies, and the bearing lines of a member's project-file block
// written and read back, with the reader's range checks and load-factor clamp.
#include "design/DataBearings.h"

#include "design/BS5628.h"
#include "support/IsNear.h"
#include "support/ScriptedDialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using kvtest::IsNear;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// AddBearingSaveLines adds to the vector it is handed, so each call here starts from an empty one
// and the caller compares the lines of this record alone.
std::vector<std::string> SaveLines(const TBearingData& d, bool deadLive) {
  std::vector<std::string> lines;
  AddBearingSaveLines(d, deadLive, lines);
  return lines;
}

// Feeds the lines as the line queue does: no empty lines, each cut at its first ";".
TBearingData ReadBack(const std::vector<std::string>& lines, TBeamType type, bool deadLive) {
  TBearingData d;
  // The beam type must be set before the first line is read: it decides whether the reader accepts
  // the bb prefix of a steel beam or the tb prefix of a timber one, and a line with the other
  // prefix is refused.
  d.BeamType = type;
  // The line is taken by value because the reader empties the text it accepts, and the caller's
  // vector must stay as it was.
  for (std::string line : lines) {
    if (line.empty() || line[0] == '{') {
      continue;
    }
    // A note that holds a semicolon survives this cut only because the writer puts a backquote in
    // its place: "First; second" is saved as "First` second" and turned back on reading. Without a
    // semicolon, find gives npos and the whole line is kept.
    line = line.substr(0, line.find(';'));
    EXPECT_TRUE(ProcessBearingLine(d, line, deadLive, 5)) << line;
    EXPECT_TRUE(line.empty());
  }
  return d;
}

TEST(BearingData, DefaultsHoldMasonryStrengthAndWidthOnly) {
  // The addresses are those of the default records themselves, not of copies, so the loop checks
  // what every caller of the two functions gets.
  for (TBearingData* d : {&DefaultSteelBearingData(), &DefaultTimberBearingData()}) {
    // The arrays of a record are indexed by end number, 1 for R1 and 2 for R2. Slot 0 is filler,
    // which is why the brace lists in these tests begin with a 0, an empty string or false.
    for (int end = 1; end <= 2; ++end) {
      EXPECT_THAT(d->MasonryStress[end], IsNear(0.7, 1e-7));
      EXPECT_EQ(d->BearWid[end], 100);
      EXPECT_EQ(d->BTyp[end], btNone);
      EXPECT_EQ(d->BearLen[end], 0);
    }
    // Zero lies outside the range 1.4 to 1.6 and so stands for a factor not yet set. In a totals
    // project the design run replaces it with 1.4.
    EXPECT_EQ(d->Factor, 0.0f);
  }
  EXPECT_TRUE(DefaultSteelBearingData().IsStlBeam());
  EXPECT_TRUE(DefaultTimberBearingData().IsTimBeam());
}

TEST(BearingData, CopyFromCopiesNotesIntoARecordWithout) {
  TBearingData src;
  src.BTyp[1] = btUserDefined;
  src.Details[1] = {"Bears on steel column", "bolted"};
  src.Factor = 1.5f;
  src.MinLen = 146;
  src.BeamType = btTimber;
  TBearingData dst;
  dst.CopyFrom(src);
  EXPECT_THAT(dst.Details[1], ElementsAre("Bears on steel column", "bolted"));
  EXPECT_EQ(dst.BeamType, btTimber);
  EXPECT_EQ(dst.MinLen, 146);
  // Changing the source after the copy shows that the record owns its notes; shared notes would
  // change in both.
  src.Details[1][0] = "changed";
  EXPECT_EQ(dst.Details[1][0], "Bears on steel column");
}

TEST(BearingData, EndNumbersOtherThanOneAndTwoAreRangeErrors) {
  TBearingData d;
  d.BTyp[2] = btBearingPlate;
  EXPECT_TRUE(d.IsBearPlate(2));
  EXPECT_FALSE(d.IsPadstone(2));
  // Slot 0 exists in the arrays, yet asking for end 0 throws, so a wrong end number cannot quietly
  // read the filler value.
  EXPECT_THROW(d.IsBearPlate(0), std::out_of_range);
  EXPECT_THROW(d.IsPadstone(3), std::out_of_range);
}

TEST(BearingLines, AnEndOfTypeNoneWritesItsTypeAndEmptyNotesLine) {
  TBearingData d;
  d.BeamType = btSteel;
  // ElementsAre compares order and count as well as text, so the blank lines around each heading
  // are part of the expected layout. An end without a bearing has no masonry, size or factor
  // lines.
  EXPECT_THAT(SaveLines(d, true),
              ElementsAre("", "{bearing R1}", "", "bb1t [bearing type]=0 [none]", "bb1/=", "",
                          "{bearing R2}", "", "bb2t [bearing type]=0 [none]", "bb2/="));
}

TEST(BearingLines, PadstoneAndPlateLinesInATotalsProject) {
  TBearingData d;
  d.BeamType = btSteel;
  d.BTyp = {0, btPadstone, btBearingPlate};
  d.MasRef[1] = "20000_7,00_000"; // made in a locale with a decimal comma
  d.MasonryStress = {0, 0.817f, 1.25f};
  d.BearWid = {0, 100, 150};
  d.BearLen = {0, 440, 300};
  d.BearHt = {0, 215, 10};
  d.UnreinfPS[1] = true;
  // The record has one factor for both ends, but a totals project writes it under each end that
  // has a bearing, hence both bb1f and bb2f below.
  d.Factor = 1.5f;
  d.IncAddLoad[2] = true;
  d.AddLoadDesc[2] = "Wall";
  d.AddLoadDeadXP[2] = "0";
  d.AddLoadLiveXP[2] = "#3R1";
  // The semicolon would end the line's data when read back, so it is expected as a backquote in
  // the saved note.
  d.Details[2] = {"Plate; grouted"};
  // Key p holds the same field for both types, labelled as pad height or plate thickness according
  // to the type. The u line belongs to the padstone only, the additional load lines appear only
  // where the load is included, and the notes heading only where there are notes.
  EXPECT_THAT(SaveLines(d, false),
              ElementsAre("", "{bearing R1}", "", "bb1t [bearing type]=2 [padstone]",
                          "bb1m [masonry desc]=20000_7.00_000", "bb1s [masonry strength]=0.817",
                          "bb1w [width]=100", "bb1l [length]=440", "bb1p [pad ht]=215",
                          "bb1u [unreinf]=1", "bb1f [load factor]=1.50", "bb1/=", "",
                          "{bearing R2}", "", "bb2t [bearing type]=3 [bearing plate]",
                          "bb2+ [add desc]=Wall", "bb2+dead [add dead]=0",
                          "bb2+live [add live]=#3R1",
                          "bb2m [masonry desc]=", "bb2s [masonry strength]=1.250",
                          "bb2w [width]=150", "bb2l [length]=300", "bb2p [plate thickness]=10",
                          "bb2f [load factor]=1.50", "{bearing 2 notes}", "bb2/=Plate` grouted"));
}

TEST(BearingLines, TimberStrengthDecimalsFollowMagnitude) {
  TBearingData d;
  d.BeamType = btTimber;
  d.BTyp = {0, btPadstone, btPadstone};
  d.MasonryStress = {0, 0.8171f, 0.0f};
  const std::vector<std::string> lines = SaveLines(d, true);
  // Below 1 the strength keeps four decimals, so 0.8171 is not cut to 0.817, while a strength of
  // zero is written with three.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "tb1s [masonry strength]=0.8171"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "tb2s [masonry strength]=0.000"), lines.end());
  // An entered strength with more decimals than its magnitude gives is designed with all of them,
  // and so written with them: the reopened bearing is designed as this one.
  d.MasonryStress[1] = 12.345f;
  const std::vector<std::string> again = SaveLines(d, true);
  EXPECT_NE(std::find(again.begin(), again.end(), "tb1s [masonry strength]=12.345"), again.end());
  // A float cannot hold 12.34 exactly. The line must still show the two decimals entered, without
  // stray digits or a padding zero.
  d.MasonryStress[1] = 12.34f;
  const std::vector<std::string> two = SaveLines(d, true);
  EXPECT_NE(std::find(two.begin(), two.end(), "tb1s [masonry strength]=12.34"), two.end());
}

TEST(BearingLines, WrittenAndReadBackGiveTheSameRecord) {
  for (TBeamType type : {btSteel, btTimber}) {
    for (bool deadLive : {false, true}) {
      TBearingData d;
      d.BeamType = type;
      d.BTyp = {0, btBearingPlate, btPadstone};
      d.MasRef = {"", "", "21000_10.4_100"};
      // At end 2 the strength its masonry reference gives, as the design holds it.
      const float fromRef = MasonryDesignStrength(d.MasRef[2]);
      d.MasonryStress = {0, 0.7f, fromRef};
      d.BearWid = {0, 125, 100};
      d.BearLen = {0, 350, 440};
      d.BearHt = {0, 15, 150};
      d.UnreinfPS[2] = true;
      // With dead and live loads the design uses 1.4 and 1.6 separately, so the record's own
      // factor stays 0 and must come back as 0.
      d.Factor = deadLive ? 0.0f : 1.45f;
      d.IncAddLoad[1] = true;
      d.AddLoadDesc[1] = "Lintel";
      // Additional loads are kept as the expression typed: "2*3" must return as that text, not as
      // 6.
      d.AddLoadDeadXP[1] = "2*3";
      d.AddLoadLiveXP[1] = "1.5";
      d.Details[1] = {"First; second", "third"};
      SCOPED_TRACE(std::string(type == btSteel ? "steel" : "timber") +
                   (deadLive ? " dead+live" : " totals"));
      const TBearingData r = ReadBack(SaveLines(d, deadLive), type, deadLive);
      EXPECT_EQ(r.BTyp, d.BTyp);
      EXPECT_EQ(r.MasRef, d.MasRef);
      EXPECT_EQ(r.BearWid, d.BearWid);
      EXPECT_EQ(r.BearLen, d.BearLen);
      EXPECT_EQ(r.BearHt, d.BearHt);
      EXPECT_EQ(r.UnreinfPS, d.UnreinfPS);
      EXPECT_EQ(r.IncAddLoad, d.IncAddLoad);
      EXPECT_EQ(r.AddLoadDesc, d.AddLoadDesc);
      EXPECT_EQ(r.AddLoadDeadXP, d.AddLoadDeadXP);
      EXPECT_EQ(r.AddLoadLiveXP, d.AddLoadLiveXP);
      EXPECT_EQ(r.Details, d.Details);
      EXPECT_THAT(r.MasonryStress[1], IsNear(0.7, 1e-6));
      // This strength passes through text with limited decimals, so it can return only to within
      // half a unit of the third decimal.
      EXPECT_THAT(r.MasonryStress[2], IsNear(fromRef, 0.0005));
      EXPECT_TRUE(r.Unread.Empty()) << r.Unread.Fault();
      EXPECT_THAT(r.Factor, IsNear(d.Factor, 1e-6));
    }
  }
}

TEST(BearingLines, ReaderKeepsValuesInRangeAndTakesNotesAsUserDefined) {
  kvtest::ScriptedDialogs dialogs;
  TBearingData steel;
  steel.BeamType = btSteel;
  // Values other than the defaults are set first, so that a refused 6000 can be told from a field
  // that was reset.
  steel.BearWid[1] = 100;
  steel.BearHt[1] = 20;
  TBearingData timber = steel;
  timber.BeamType = btTimber;
  for (std::string line : {"bb1w [width]=6000", "bb1p [pad ht]=6000", "bb2/=On a wall; north",
                           "bb1m [masonry desc]=20000_7,00_000"}) {
    // The reader returns true even for the out-of-range 6000: the line is recognised as its own
    // and used up, but the stored value stays.
    ASSERT_TRUE(ProcessBearingLine(steel, line, true, 4));
  }
  EXPECT_EQ(steel.BearWid[1], 100);
  EXPECT_EQ(steel.BearHt[1], 20);
  EXPECT_EQ(steel.BTyp[2], btUserDefined);
  // The semicolon is still there because this line goes straight to the reader, without the cut
  // the line queue makes.
  EXPECT_THAT(steel.Details[2], ElementsAre("On a wall; north"));
  EXPECT_EQ(steel.MasRef[1], "20000_7.00_000");

  // A padstone as high as the design makes one under a steel or a timber beam is read back.
  std::string steelPad = "bb1p [pad ht]=1375";
  ASSERT_TRUE(ProcessBearingLine(steel, steelPad, true, 4));
  EXPECT_EQ(steel.BearHt[1], 1375);
  std::string pad = "tb1p [pad ht]=1200";
  ASSERT_TRUE(ProcessBearingLine(timber, pad, true, 4));
  EXPECT_EQ(timber.BearHt[1], 1200);
  std::string widthLine = "tb  [width]=75";
  // A tb line without an end number is no bearing line. It is refused and left unchanged, so that
  // another reader can still take it.
  EXPECT_FALSE(ProcessBearingLine(timber, widthLine, true, 4));
  EXPECT_EQ(widthLine, "tb  [width]=75");
  std::string other = "bb1w [width]=150";
  EXPECT_FALSE(ProcessBearingLine(timber, other, true, 4)); // a steel line in a timber block
  EXPECT_TRUE(dialogs.messages.empty());
}

// A factor outside 1.4 to 1.6 is none the bearings are designed with: it is kept as read and
// written back so, never held to the nearer end of the range.
TEST(BearingLines, LoadFactorOutsideItsRangeIsKeptAsReadInATotalsProject) {
  kvtest::ScriptedDialogs dialogs;
  TBearingData d;
  d.BeamType = btSteel;
  d.BTyp[1] = btPadstone;
  std::string line = "bb1f [load factor]=1.8";
  ProcessBearingLine(d, line, false, 12);
  EXPECT_EQ(d.Factor, 0.0f);
  // Refused values are held under the end number and key letter, here "1f", and the fault text is
  // looked up by the same key.
  EXPECT_EQ(d.Unread.FaultOf("1f"),
            "Bearing R1 load factor \"1.8\" is outside the range 1.4 to 1.6");
  EXPECT_THAT(d.ReadFault(), HasSubstr("1.8"));
  std::vector<std::string> lines;
  AddBearingSaveLines(d, false, lines);
  EXPECT_THAT(lines, Contains("bb1f [load factor]=1.8"));

  TBearingData t;
  t.BeamType = btTimber;
  t.BTyp[2] = btBearingPlate;
  line = "tb2f [load factor]=1.2";
  ProcessBearingLine(t, line, false, 3);
  EXPECT_EQ(t.Factor, 0.0f);
  // A valid value for the same key clears the earlier fault, so ReadFault is empty again after 1.2
  // is followed by 1.45.
  line = "tb2f [load factor]=1.45";
  ProcessBearingLine(t, line, false, 3);
  EXPECT_THAT(t.Factor, IsNear(1.45, 1e-6));
  EXPECT_EQ(t.ReadFault(), "");
  EXPECT_TRUE(dialogs.messages.empty());

  TBearingData dl;
  dl.BeamType = btSteel;
  line = "bb1f [load factor]=1.8";
  // In a dead and live project the factor line is accepted but ignored: 1.8 is neither stored nor
  // held as a fault.
  EXPECT_TRUE(ProcessBearingLine(dl, line, true, 12));
  EXPECT_EQ(dl.Factor, 0.0f);
  EXPECT_FALSE(dl.Unread.Holds("1f"));
}

TEST(BearingLines, TypeLineResetsAdditionalLoadAndNotes) {
  TBearingData d;
  d.BeamType = btSteel;
  // The type line comes first in an end's group, so whatever the record held for that end before
  // must be cleared or it would mix with the lines that follow.
  d.IncAddLoad[1] = true;
  d.Details[1] = {"old"};
  std::string line = "bb1t [bearing type]=3 [bearing plate]";
  ProcessBearingLine(d, line, true, 1);
  EXPECT_EQ(d.BTyp[1], btBearingPlate);
  EXPECT_FALSE(d.IncAddLoad[1]);
  EXPECT_TRUE(d.Details[1].empty());
  // Key d carries a single note on one line, with the same backquote for semicolon as the notes
  // lines.
  line = "bb1d [details]=Single` note";
  ProcessBearingLine(d, line, true, 1);
  EXPECT_THAT(d.Details[1], ElementsAre("Single; note"));
}

} // namespace

namespace {

// Each end's lines are read, written and exported by that end's rows: a type that is no type is
// exported and written as read, with the lines of its group as read; the other end's plate
// exports its numbers by the same rows, a strength refused when read as read.
TEST(BearingLines, EachEndsRowsReadWriteAndExportItsLines) {
  kvtest::ScriptedDialogs dialogs;
  const std::vector<std::string> read = {"tb1t [bearing type]=3 [bearing plate]",
                                         "tb1s [masonry strength]=1.5x",
                                         "tb1w [width]=150",
                                         "tb1p [plate thickness]=12",
                                         "tb2t [bearing type]=7",
                                         "tb2w [width]=90"};
  TBearingData d;
  d.BeamType = btTimber;
  for (std::string line : read)
    ASSERT_TRUE(ProcessBearingLine(d, line, true, 5)) << line;
  EXPECT_EQ(BearingEndXml(d, 1, "Type"), "Bearing plate");
  EXPECT_EQ(BearingEndXml(d, 1, "MasonryStrength"), "1.5x");
  EXPECT_EQ(BearingEndXml(d, 1, "Width"), "150");
  // The export uses the name PadstoneHt for a plate's thickness too, since both types share one
  // field.
  EXPECT_EQ(BearingEndXml(d, 1, "PadstoneHt"), "12");
  EXPECT_EQ(BearingEndXml(d, 2, "Type"), "7");
  const std::vector<std::string> lines = SaveLines(d, true);
  EXPECT_THAT(lines, Contains("tb1s [masonry strength]=1.5x"));
  EXPECT_THAT(lines, Contains("tb1p [plate thickness]=12"));
  EXPECT_THAT(lines, Contains("tb2t [bearing type]=7"));
  EXPECT_THAT(lines, Contains("tb2w [width]=90"));
  // The stored fields of both ends are end 1's rows, then end 2's.
  TStoredFieldTable both = StoredFieldsOf(BearingEndFields(btTimber, 1));
  const TStoredFieldTable second = StoredFieldsOf(BearingEndFields(btTimber, 2));
  both.insert(both.end(), second.begin(), second.end());
  // The sizes must agree before the loop, which indexes both tables with the same i.
  ASSERT_EQ(both.size(), BearingStoredFields(btTimber).size());
  for (std::size_t i = 0; i < both.size(); ++i)
    EXPECT_EQ(both[i].Key, BearingStoredFields(btTimber)[i].Key);
  EXPECT_THROW(BearingEndFields(btSteel, 3), std::out_of_range);
  // An unknown attribute name throws instead of giving an empty text, so a misspelt name cannot
  // pass for a missing value.
  EXPECT_THROW(BearingEndXml(d, 1, "Colour"), std::logic_error);
}

} // namespace
