// Bearing design: the worked cases (padstone, plate, user-defined, equal ends, additional loads),
// the corrections and their notices, the faults mended (load factor, masonry reference, summary
// after sizing), and a table of padstones and plates worked by hand. The beam is a handler double
// that answers the requests a bearing sends to the main window.
#include "design/Bearings.h"

#include "design/BS5628.h"
#include "design/KVSteelSec.h"
#include "foundation/GenMsg.h"
#include "foundation/StrUtils.h"
#include "projects/ItemTypes.h"
#include "shell/DispatchTestSupport.h"
#include "support/IsNear.h"
#include "support/Lines.h"
#include "support/ScriptedDialogs.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

using kvtest::IsNear;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// The beam's answers, by message number.
struct FakeBeam : TMainMsgHandler {
  bool deadLive = false;
  float span = 5.0f;
  float r1Total = 0, r2Total = 0, r1Dead = 0, r1Live = 0, r2Dead = 0, r2Live = 0;
  float lhCant = 0, rhCant = 0;
  int noOfSecs = 1;
  float secWidth = 0;
  float oaWidth = 0, netWidth = 0, pcomp = 0;
  std::string pcompLine;
  const TBaseStlSection* section = nullptr;
  // Reactions of other items, for brought-forward loads: item -> R1 total.
  std::map<int, float> otherR1;
  TMainMsgHandler* previous = nullptr;

  FakeBeam() { previous = SetMainWindow(this); }
  ~FakeBeam() override { SetMainWindow(previous); }

  std::intptr_t HandleMainMessage(unsigned msg, std::intptr_t w, std::intptr_t) override {
    if (w != 5) { // the bearings belong to item 5; other items answer for brought-forward loads
      if (msg == 2196 && otherR1.count(static_cast<int>(w)) != 0) {
        return FloatResult(otherR1[static_cast<int>(w)]);
      }
      return NoSuchItemResult();
    }
    switch (msg) {
    case 2170:
      return deadLive ? 1 : 0;
    case 2214:
      return FloatResult(span);
    // With dead and live loads, a beam without live load on a cantilever reacts with the sum of
    // the two; r1Total and r2Total stand for a totals project's reactions.
    case 2196:
      return FloatResult(deadLive ? r1Dead + r1Live : r1Total);
    case 2201:
      return FloatResult(deadLive ? r2Dead + r2Live : r2Total);
    case 2197:
      return FloatResult(r1Dead);
    case 2199:
      return FloatResult(r1Live);
    case 2202:
      return FloatResult(r2Dead);
    case 2204:
      return FloatResult(r2Live);
    case 2131:
      return FloatResult(lhCant);
    case 2132:
      return FloatResult(rhCant);
    case 2233:
      return noOfSecs;
    case 2240:
      return FloatResult(secWidth);
    case 2232:
      return reinterpret_cast<std::intptr_t>(section);
    case 2254:
      return FloatResult(oaWidth);
    case 2253:
      return FloatResult(netWidth);
    case 2249:
      return FloatResult(pcomp);
    case 2250:
      SetMainMailbox(pcompLine);
      return 0;
    default:
      return 0;
    }
  }
};

bool HasLine(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

using kvtest::Joined;

class BearingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetDecimalSeparator(U'.');
    SetThousandSeparator(U',');
  }
  FakeBeam beam;
  kvtest::ScriptedDialogs dialogs;
};

TEST_F(BearingsTest, PadstoneIsLengthenedUntilTheMasonryStressPasses) {
  // Totals project, factor 1.5 on a 40 kN reaction: 60 kN. 60 x 1000 / (100 x 0.82) = 731.7,
  // so ReqdLen 732 and the length rounds up to 750; 60000 / (750 x 100) = 0.80 N/mm2.
  beam.r1Total = 40;
  beam.r2Total = 40;
  beam.secWidth = 146;
  TBearings b(btSteel, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp[1] = btPadstone;
  b.Data.BearLen[1] = 440;
  b.Data.BearWid[1] = 100;
  b.Data.MasonryStress[1] = 0.82f;
  b.Redo();
  EXPECT_EQ(b.Data.ReqdLen[1], 732);
  EXPECT_EQ(b.Data.BearLen[1], 750);
  EXPECT_THAT(b.Data.FactReact[1], IsNear(60, 1e-4));
  EXPECT_TRUE(HasLine(b.PrintLines,
                      "Factored reactions = unfactored reactions x 1.50  (user selected value)"));
  EXPECT_TRUE(HasLine(
      b.PrintLines, "Factored stress under padstone = 60.0 x 1000/(750 x 100) = 0.80 N/mm<2> OK"));
  EXPECT_TRUE(HasLine(b.DispLines, "Factored reaction = 1.50 x 40.0 = 60.0 kN"));
  EXPECT_EQ(b.Data.SummaryLine[1], "750 x 100 mm padstone");
  EXPECT_EQ(b.Data.SummaryLine[2], "Not specified");
  EXPECT_TRUE(b.OK());
}

TEST_F(BearingsTest, TotalsProjectClampsAFactorOfZeroBeforeUse) {
  beam.r1Total = 50;
  beam.r2Total = 50;
  beam.secWidth = 100;
  TBearings b(btSteel, 5); // a new record holds Factor 0
  b.Data.BTyp[1] = btPadstone;
  b.Data.BearLen[1] = 440;
  b.Data.MasonryStress[1] = 1.0f;
  b.Redo();
  EXPECT_THAT(b.Data.Factor, IsNear(1.4, 1e-6));
  EXPECT_THAT(b.Data.FactReact[1], IsNear(70, 1e-4));
  EXPECT_EQ(b.Data.ReqdLen[1], 700);
  EXPECT_EQ(b.Data.BearLen[1], 700);
}

TEST_F(BearingsTest, MasonryReferenceWithoutStrengthFailsTheBearing) {
  // Bricks of 4 N/mm2 are below BS5628-1 Table 2: no strength, never a stand-in 0.7.
  beam.r1Total = 40;
  beam.r2Total = 40;
  beam.secWidth = 100;
  TBearings b(btSteel, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp[1] = btPadstone;
  b.Data.BearLen[1] = 440;
  b.Data.MasRef[1] = "20000_4.00_000";
  b.Redo();
  EXPECT_FALSE(b.OK());
  EXPECT_LT(b.Data.MasonryStress[1], 0.01f);
  EXPECT_EQ(b.Data.BearLen[1], 440);
  EXPECT_THAT(Joined(b.DispLines), HasSubstr("invalid masonry <e>FAIL<->"));
  EXPECT_TRUE(b.EndFails(1));
  EXPECT_FALSE(b.EndFails(2));
  ASSERT_FALSE(dialogs.flashes.empty());
  EXPECT_EQ(dialogs.flashes.back().Line1, "Invalid masonry reference 20000_4.00_000");
}

TEST_F(BearingsTest, DirectlyEnteredZeroStrengthBecomesPointSevenWithANotice) {
  beam.r1Total = 10;
  beam.r2Total = 10;
  beam.secWidth = 100;
  TBearings b(btSteel, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp[1] = btPadstone;
  b.Data.BearLen[1] = 440;
  b.Data.BearWid[1] = 10;
  b.Data.MasonryStress[1] = 0;
  b.Redo();
  EXPECT_THAT(b.Data.MasonryStress[1], IsNear(0.7, 1e-6));
  EXPECT_EQ(b.Data.BearWid[1], 100);
  ASSERT_EQ(dialogs.flashes.size(), 2u);
  EXPECT_EQ(dialogs.flashes[0].Line1, "Bearing width changed from 10mm to 100mm");
  EXPECT_EQ(dialogs.flashes[1].Line1,
            "Bearing masonry strength changed from 0.00N/mm² to 0.7N/mm²");
  EXPECT_TRUE(b.OK());
}

} // namespace

namespace {

// A padstone or plate at R1 of a timber beam (the projection is then half the length), worked by
// hand from the rules: TF = 1.4 d + 1.6 l (or factor x total); ReqdLen = TF x 1000 / (w fd)
// rounded; length rounded up to 25s below 230, 50s from 230; sigma = TF x 1000 / (L w);
// plates: t = sqrt(3 sigma c^2 / py), py of S275 by the chosen thickness.
struct HandCase {
  const char* how;
  std::uint8_t type;
  bool deadLive;
  float d, l; // dead and live reaction, or total and factor in a totals project
  float fd;   // masonry design strength entered (0: from the reference)
  const char* ref;
  int wid, len0, ht0;
  bool unreinf;
  float oaWidth;
  int reqdLen, bearLen;
  const char* sigma; // as printed, 2 decimals
  int bearHt;
  float reqdThk;
};

const HandCase kHandCases[] = {
    {"40 kN x 1.5 = 60; 60000/(100 x 0.82) = 731.7 -> 732 -> 750; 60000/75000 = 0.80", btPadstone,
     false, 40, 1.5f, 0.82f, "", 100, 440, 0, false, 75, 732, 750, "0.80", 0, 375},
    {"1.4 x 20 + 1.6 x 15 = 52; fd = 2.86/3.5 = 0.8171; 52000/81.71 = 636.4, up 637 -> 650; 0.80",
     btPadstone, true, 20, 15, 0, "20000_7.00_000", 100, 440, 0, false, 75, 637, 650, "0.80", 0,
     325},
    {"30 x 1.4 = 42; hollow blocks 140 mm, ratio 215/140 = 1.536: fk = 3.2 + 0.936/1.4 x 2.9 = "
     "5.138, fd = 1.468; 42000/(215 x 1.468) = 133.1, up 134 -> 150; 42000/32250 = 1.30",
     btPadstone, false, 30, 1.4f, 0, "21000_7.30_140", 215, 0, 0, false, 100, 134, 150, "1.30", 0,
     75},
    {"1.4 x 2 + 1.6 x 1 = 4.4; 4400/70 = 62.9 -> 63 < 120; c = 60 > 0: unreinforced height 75",
     btPadstone, true, 2, 1, 0.7f, "", 100, 120, 0, true, 75, 63, 120, "0.37", 75, 60},
    {"1.4 x 1 = 1.4; 1400/70 = 20 < 40 (member 38 wide); c = 20: unreinforced height at least 50",
     btPadstone, true, 1, 0, 0.7f, "", 100, 40, 0, true, 38, 20, 40, "0.35", 50, 20},
    {"1.4 x 10 + 1.6 x 8 = 26.8; 26800/70 = 382.9 -> 383 -> 400; sigma 0.67, c 200, "
     "t = sqrt(3 x 0.67 x 200^2/275) = 17.10 -> 20 (py 265) -> t = 17.42, use 20",
     btBearingPlate, true, 10, 8, 0.7f, "", 100, 0, 0, false, 75, 383, 400, "0.67", 20, 17.418f},
    {"1.4 x 30 + 1.6 x 20 = 74; 74000/150 = 493.3, up 494 -> 500; sigma 0.987, c 250, "
     "t = sqrt(3 x 0.987 x 250^2/275) = 25.94 -> 30 (py 265) -> t = 26.42, use 30",
     btBearingPlate, true, 30, 20, 1.0f, "", 150, 0, 0, false, 100, 494, 500, "0.99", 30, 26.422f},
    {"400 x 1.5 = 600; 600000/300 = 2000; sigma 1.5, c 1000, t = sqrt(3 x 1.5 x 1000^2/275) = "
     "127.9 -> 128 (py 225) -> t = 141.4 -> 142, f = 223.2 <= 225",
     btBearingPlate, false, 400, 1.5f, 1.5f, "", 200, 0, 0, false, 100, 2000, 2000, "1.50", 142,
     141.421f},
};

TEST_F(BearingsTest, PadstonesAndPlatesAgreeWithHandCalculations) {
  for (const HandCase& c : kHandCases) {
    SCOPED_TRACE(c.how);
    beam.deadLive = c.deadLive;
    beam.r1Dead = beam.r2Dead = c.d;
    beam.r1Live = beam.r2Live = c.l;
    beam.r1Total = beam.r2Total = c.d;
    beam.oaWidth = c.oaWidth;
    beam.netWidth = c.oaWidth;
    beam.pcomp = 100;
    TBearings b(btTimber, 5);
    if (!c.deadLive) {
      b.Data.Factor = c.l;
    }
    b.Data.BTyp[1] = c.type;
    b.Data.MasonryStress[1] = c.fd;
    b.Data.MasRef[1] = c.ref;
    b.Data.BearWid[1] = c.wid;
    b.Data.BearLen[1] = c.len0;
    b.Data.BearHt[1] = c.ht0;
    b.Data.UnreinfPS[1] = c.unreinf;
    b.Redo();
    EXPECT_TRUE(dialogs.tasks.empty());
    EXPECT_EQ(b.Data.ReqdLen[1], c.reqdLen);
    EXPECT_EQ(b.Data.BearLen[1], c.bearLen);
    EXPECT_EQ(b.Data.BearHt[1], c.bearHt);
    EXPECT_THAT(b.Data.ReqdThk[1], IsNear(c.reqdThk, 0.005));
    const std::string stress = " = " + std::string(c.sigma) + " N/mm<2> OK";
    EXPECT_THAT(Joined(b.PrintLines), HasSubstr(stress));
  }
}

TEST_F(BearingsTest, PlateLinesShowThicknessAndBendingStress) {
  beam.deadLive = true;
  beam.r1Dead = beam.r2Dead = 10;
  beam.r1Live = beam.r2Live = 8;
  beam.oaWidth = beam.netWidth = 75;
  beam.pcomp = 2.4f;
  beam.pcompLine = "2.4 x 1.0";
  TBearings b(btTimber, 5);
  b.Data.BTyp[1] = btBearingPlate;
  b.Data.MasonryStress[1] = 0.7f;
  b.Redo();
  const std::vector<std::string>& p = b.PrintLines;
  EXPECT_TRUE(HasLine(p, "<I>(bearing plate sizing is to BS5950-1:2000)"));
  EXPECT_TRUE(
      HasLine(p, std::string{char(31), char(8)} + "<e>R1: 400 x 100 x 20 mm S275 bearing plate"));
  EXPECT_TRUE(HasLine(p, "Unfactored reaction = 10.00 + 8.00 = 18.00 kN"));
  EXPECT_TRUE(HasLine(p, "Factored reaction = 1.4 x 10.00 + 1.6 x 8.00 = 26.8 kN"));
  EXPECT_TRUE(HasLine(
      p, "Timber permissible compressive stress at 90° to grain = 2.4 x 1.0 = 2.40 N/mm<2>"));
  // 18 x 1000 / (75 x 100): unfactored reaction over the net width and the bearing width.
  EXPECT_TRUE(HasLine(
      p, "Stress on underside of timber at bearing = 18.00 x 1000/(75 x 100) = 2.40 N/mm<2> OK"));
  EXPECT_TRUE(
      HasLine(p, std::string{char(31), char(3)} +
                     "Factored stress under plate = 26.8 x 1000/(400 x 100) = 0.67 N/mm<2> OK"));
  EXPECT_TRUE(HasLine(p, "Bearing plate projection = 400/2 = 200mm"));
  EXPECT_TRUE(
      HasLine(p, "Required plate thickness = <`>(3 x 0.67 x 200 x 200/265) = 17.4 mm: use 20mm"));
  EXPECT_TRUE(HasLine(p, "Factored bending stress in plate = 0.67 x 200 x (200/2)/(20 x 20/6) = "
                         "201 N/mm<2> (p<\\>y</>=265 N/mm<2>)"));
  EXPECT_EQ(b.Data.SummaryLine[1], "20 mm m.s. bearing plate, size 400 x 100 mm");
  EXPECT_TRUE(b.OK());
}

TEST_F(BearingsTest, SteelPlateProjectsBeyondTheStiffBearingLength) {
  // 178 x 102 x 19 UB: b1 = t + 1.6r + 2T = 4.8 + 12.16 + 15.8 = 32.76 mm.
  TStlSectionI ub;
  ASSERT_TRUE(ub.ProcessFileDataLine(
      SDF20,
      "UB,178,102,19,177.8,101.2,4.8,7.9,7.6,146.8,24.3,1360,137,7.48,2.37,153,171,0.886,22.6,0"));
  beam.section = &ub;
  beam.secWidth = ub.Width;
  beam.deadLive = true;
  beam.r1Dead = beam.r2Dead = 20;
  beam.r1Live = beam.r2Live = 10;
  struct {
    int n;
    const char* b1Text;
    int ht;
    float reqdThk;
    const char* how;
  } cases[] = {
      {1, " = 32.8 mm", 30, 27.017f,
       "TF 44, 44000/70 = 628.6 -> 650; sigma 0.677; c = (650 - 32.76)/2 = 308.6; "
       "t = sqrt(6 x 32237/275) = 26.5 -> 30 (py 265) -> 27.02"},
      {2, " = 32.8 mm; O/A b<\\>1</> taken as 134 mm", 25, 22.587f,
       "two side by side: b1 = 32.76 + 101.2 = 133.96; c = 258.0; t = 22.17 -> 25 (py 265) -> "
       "22.59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    beam.noOfSecs = c.n;
    TBearings b(btSteel, 5);
    b.Data.BTyp[1] = btBearingPlate;
    b.Data.MasonryStress[1] = 0.7f;
    b.Redo();
    EXPECT_EQ(b.Data.MinLen, c.n == 1 ? 102 : 203);
    EXPECT_EQ(b.Data.ReqdLen[1], 629);
    EXPECT_EQ(b.Data.BearLen[1], 650);
    EXPECT_EQ(b.Data.BearHt[1], c.ht);
    EXPECT_THAT(b.Data.ReqdThk[1], IsNear(c.reqdThk, 0.005));
    EXPECT_TRUE(
        HasLine(b.PrintLines, "178 x 102 x 19 UB stiff bearing length, b<\\>1</> = t + 1.6r + 2T" +
                                  std::string(c.b1Text)));
    EXPECT_FALSE(HasLine(b.DispLines, "178 x 102 x 19 UB stiff bearing length"));
  }
  EXPECT_EQ(dialogs.tasks.size(), 0u);
}

TEST_F(BearingsTest, TimberStressAbovePermissibleClearsOK) {
  beam.r1Total = beam.r2Total = 20;
  beam.oaWidth = beam.netWidth = 47;
  beam.pcomp = 2.2f;
  TBearings b(btTimber, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp[2] = btPadstone;
  b.Data.BearWid[2] = 100;
  b.Data.MasonryStress[2] = 1.0f;
  b.Redo();
  // 20000 / (47 x 100) = 4.26 N/mm2 > 2.2
  EXPECT_THAT(b.Data.TimStressAct[2], IsNear(4.2553, 1e-3));
  EXPECT_FALSE(b.OK());
  EXPECT_THAT(Joined(b.DispLines), HasSubstr("= 4.26 N/mm<2> <e>FAIL<->"));
  EXPECT_EQ(b.Data.SummaryLine[1], "Not specified");
}

TEST_F(BearingsTest, UnreinforcedPadstoneHeightsAndReinforcementNote) {
  beam.deadLive = true;
  beam.r1Dead = beam.r2Dead = 1;
  beam.oaWidth = beam.netWidth = 75;
  beam.pcomp = 100;
  TBearings b(btTimber, 5);
  b.Data.BTyp = {0, btPadstone, btPadstone};
  b.Data.MasonryStress = {0, 0.7f, 0.7f};
  b.Data.BearLen = {0, 440, 440};
  b.Data.BearHt = {0, 100, 0};
  b.Data.UnreinfPS = {false, false, true};
  b.Redo();
  EXPECT_EQ(b.Data.BearHt[1], 100);
  EXPECT_TRUE(HasLine(b.DispLines, "N.B. Padstone height is less than projection (220mm): "
                                   "reinforcement required - not checked"));
  EXPECT_EQ(b.Data.BearHt[2], 225); // c = 220 rounded up to 25s
  EXPECT_EQ(b.Data.SummaryLine[2], "440 x 100 x 225h mm padstone");
}

TEST_F(BearingsTest, EqualEndsPrintOnceAndSummariseAsR1) {
  beam.r1Total = beam.r2Total = 40;
  beam.secWidth = 146;
  TBearings b(btSteel, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp = {0, btPadstone, btPadstone};
  b.Data.MasRef = {"", DefaultMasonryRef, DefaultMasonryRef};
  b.Data.BearLen = {0, 440, 440};
  b.Data.BearHt = {0, 150, 150};
  b.Redo();
  EXPECT_TRUE(HasLine(b.DispLines, "<e>R2 as R1"));
  EXPECT_TRUE(
      HasLine(b.DispLines, std::string{char(31), char(5)} + "<e>R1: 750 x 100 x 150 mm Padstone "));
  EXPECT_TRUE(HasLine(b.PrintLines, std::string{char(31), char(5)} + "<h>Bearings"));
  EXPECT_EQ(b.Data.SummaryLine[1], "750 x 100 x 150h mm padstone");
  EXPECT_EQ(b.Data.SummaryLine[2], "As R1");
  // The shared masonry is stated once, before the ends.
  const std::string all = Joined(b.DispLines);
  EXPECT_EQ(all.find("Masonry: "), all.rfind("Masonry: "));
  EXPECT_TRUE(
      HasLine(b.DispLines, "Masonry: 7N/mm<2> brick, class (iii) mortar, normal const/normal mfr"));
  // Different reactions: each end its own lines.
  beam.r2Total = 30;
  beam.rhCant = 1.2f;
  b.Redo();
  EXPECT_TRUE(HasLine(b.PrintLines, std::string{char(31), char(5)} + "<h><c>- Bearings -"));
  EXPECT_FALSE(HasLine(b.DispLines, "<e>R2 as R1"));
  EXPECT_NE(b.Data.SummaryLine[2], "As R1");
}

TEST_F(BearingsTest, UserDefinedEndsAndZeroSpan) {
  beam.span = 0;
  beam.secWidth = 100;
  TBearings b(btSteel, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp = {0, btUserDefined, btPadstone};
  b.Data.Details[1] = {"Beam bears on steel column", "see column 7"};
  b.Data.Details[2] = {"gone"};
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btUserDefined);
  EXPECT_EQ(b.Data.BTyp[2], btNone);
  EXPECT_TRUE(b.Data.Details[2].empty());
  EXPECT_TRUE(HasLine(b.DispLines, std::string{char(31), char(4)} + "<e>R1: User-defined"));
  EXPECT_EQ(b.Data.SummaryLine[1], "Beam bears on steel column");
  EXPECT_EQ(b.Data.SummaryLine[2], "Not specified");

  // A padstone at R1 of a zero span goes too; with nothing left there are no lines.
  b.Data.BTyp[1] = btPadstone;
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btNone);
  EXPECT_TRUE(b.DispLines.empty());
  EXPECT_TRUE(b.PrintLines.empty());
  EXPECT_EQ(b.Data.SummaryLine[1], "");

  // A user-defined end without notes becomes none.
  beam.span = 4;
  b.Data.BTyp = {0, btUserDefined, btUserDefined};
  b.Data.Details[1].clear();
  b.Data.Details[2] = {"On padstone by others"};
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btNone);
  EXPECT_EQ(b.Data.SummaryLine[1], "Not specified");
}

TEST_F(BearingsTest, AdditionalLoadsInADeadAndLiveProject) {
  beam.deadLive = true;
  beam.r1Dead = beam.r2Dead = 10;
  beam.r1Live = beam.r2Live = 5;
  beam.secWidth = 100;
  beam.otherR1[3] = 12.5f;
  TBearings b(btSteel, 5);
  b.Data.BTyp = {0, btPadstone, btPadstone};
  b.Data.MasonryStress = {0, 1.0f, 1.0f};
  b.Data.IncAddLoad = {false, true, true};
  b.Data.AddLoadDesc[1] = "Wall";
  b.Data.AddLoadDeadXP[1] = "2*2.5";
  b.Data.AddLoadLiveXP[1] = "#3R1";
  b.Data.AddLoadDesc[2] = "Later beam";
  b.Data.AddLoadDeadXP[2] = "0";
  b.Data.AddLoadLiveXP[2] = "0";
  b.Redo();
  // R1: 1.4 x 5 + 1.6 x 12.5 = 27 added to 1.4 x 10 + 1.6 x 5 = 22.
  EXPECT_THAT(b.Data.AddLoadDead[1], IsNear(5, 1e-6));
  EXPECT_THAT(b.Data.AddLoadLive[1], IsNear(12.5, 1e-6));
  const std::vector<std::string>& p = b.PrintLines;
  EXPECT_TRUE(
      HasLine(p, "Additional load on bearing: Wall: Dead: 2*2.5 = 5.00 kN   Live: 12.5 kN"));
  EXPECT_TRUE(HasLine(p, "Factored additional load = 5.00 x 1.4 + 12.5 x 1.6 = 27.00 kN"));
  EXPECT_TRUE(HasLine(p, "Total factored load on bearing = 22.00 + 27.00 = 49.0 kN"));
  EXPECT_EQ(b.Data.ReqdLen[1], 490);
  EXPECT_EQ(b.Data.BearLen[1], 500);
  EXPECT_TRUE(dialogs.tasks.empty());
  EXPECT_TRUE(b.OK());
  // Item 7 and item 12345 come after item 5; the others only begin like a reference to item 3.
  // None is a reaction: the run ends told, its padstones undesigned, and the text stays as
  // written (never marked "?", cut or counted as 0 kN).
  for (const std::string ref : {"#7R1", "#12345R1", "#3R1*2", "#03R1", "#3R12"}) {
    SCOPED_TRACE(ref);
    dialogs.tasks.clear();
    b.Data.AddLoadDeadXP[2] = ref;
    b.Redo();
    EXPECT_EQ(b.Data.AddLoadDeadXP[2], ref);
    ASSERT_EQ(dialogs.tasks.size(), 1u);
    EXPECT_EQ(dialogs.tasks[0].Title, "Bearing Redo error");
    EXPECT_THAT(dialogs.tasks[0].Text, HasSubstr("bearing R2: additional dead load: "));
    EXPECT_THAT(dialogs.tasks[0].Text, HasSubstr(ref));
    EXPECT_FALSE(b.OK());
    EXPECT_TRUE(b.EndFails(1));
    EXPECT_TRUE(b.EndFails(2));
  }
}

TEST_F(BearingsTest, AdditionalLoadInATotalsProjectIsFactoredByTheLoadFactor) {
  beam.r1Total = beam.r2Total = 20;
  beam.secWidth = 100;
  TBearings b(btSteel, 5);
  b.Data.Factor = 1.5f;
  b.Data.BTyp[1] = btPadstone;
  b.Data.MasonryStress[1] = 1.0f;
  b.Data.IncAddLoad[1] = true;
  b.Data.AddLoadDesc[1] = "Floor";
  b.Data.AddLoadDeadXP[1] = "3";
  b.Data.AddLoadLiveXP[1] = "10";
  b.Redo();
  EXPECT_EQ(b.Data.AddLoadDeadXP[1], "0");
  EXPECT_TRUE(
      HasLine(b.PrintLines, "Factored additional load on bearing: Floor : 10.0 x 1.50 = 15.00 kN"));
  EXPECT_TRUE(HasLine(b.PrintLines, "Total factored load on bearing = 30.00 + 15.00 = 45.0 kN"));
  EXPECT_EQ(b.Data.ReqdLen[1], 450);
}

TEST_F(BearingsTest, MissingBeamEndsTheRunWithTheStageInTheWarning) {
  TBearings b(btSteel, 9); // the double knows only item 5
  b.Data.Factor = 1.5f;
  b.Data.BTyp[1] = btPadstone;
  b.Redo();
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Bearing Redo error");
  EXPECT_THAT(dialogs.tasks[0].Text, HasSubstr("Steel bearing redo error: "));
  // The member width is the first answer the run cannot do without.
  EXPECT_EQ(dialogs.tasks[0].Footer, "Error 4");
  // The padstone was not sized in this run: nothing shows it passes.
  EXPECT_TRUE(b.EndFails(1));
  EXPECT_FALSE(b.EndFails(2));
}

// Asked of the main window itself, the span of a beam that is not in the project is no number,
// never 0: a span of 0 reads as a cantilever-only member, which would take away the padstone and
// the plate the user chose.
class BearingsOfAMissingBeam : public dispatchtest::DispatchTest {};

TEST_F(BearingsOfAMissingBeam, KeepTheBearingsTheUserChose) {
  TBearings b(btSteel, 9);
  b.Data.Factor = 1.5f;
  b.Data.BTyp = {0, btPadstone, btBearingPlate};
  b.Redo();
  EXPECT_EQ(b.Data.BTyp[1], btPadstone);
  EXPECT_EQ(b.Data.BTyp[2], btBearingPlate);
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Bearing Redo error");
}

TEST_F(BearingsTest, XmlElementPerEndWithMasonryBrokenDown) {
  TBearings b(btSteel, 5);
  b.Data.BTyp = {0, btPadstone, btUserDefined};
  b.Data.MasRef[1] = "21211_10,4_100";
  b.Data.MasonryStress[1] = 1.2345f;
  b.Data.BearWid[1] = 100;
  b.Data.BearLen[1] = 440;
  b.Data.BearHt[1] = 215;
  b.Data.UnreinfPS[1] = true;
  b.Data.IncAddLoad[1] = true;
  b.Data.AddLoadDesc[1] = "Wall";
  b.Data.AddLoadDeadXP[1] = "2";
  b.Data.AddLoadLiveXP[1] = "#3R1";
  b.Data.Details[2] = {"On column", "bolted"};
  pugi::xml_document doc;
  pugi::xml_node item = doc.append_child("ITEM");
  b.XMLSaveToNode(item);
  std::vector<std::string> r1;
  for (const pugi::xml_attribute& a : item.child("BEARING_R1").attributes()) {
    r1.push_back(std::string(a.name()) + "=" + a.value());
  }
  EXPECT_THAT(r1,
              ::testing::ElementsAre(
                  "Type=Padstone", "AddLoad=Y", "Data.AddLoadDesc=Wall", "AddLoadDead=2",
                  "AddLoadLive=#3R1", "MasonryRef=21211_10.4_100", "CalcMasonryStrength=Y",
                  "MortarClass=M4", "UnitType=Hollow block", "UnitThk=100", "UnitStrength=10.4",
                  "BearingClass=Class 2", "SpecialConst=Y", "SpecialMfr=Y", "MasonryStrength=1.235",
                  "Width=100", "Length=440", "UnreinfPadstone=Y", "PadstoneHt=215", "NoteLines=0"));
  const pugi::xml_node r2 = item.child("BEARING_R2");
  EXPECT_STREQ(r2.attribute("Type").value(), "User-defined");
  EXPECT_STREQ(r2.attribute("AddLoad").value(), "N");
  EXPECT_TRUE(r2.attribute("MasonryRef").empty());
  EXPECT_STREQ(r2.attribute("NoteLines").value(), "2");
  EXPECT_STREQ(r2.child("NOTES").attribute("Line_2").value(), "bolted");
}

} // namespace
