// Whole calculation pages of typical beams against golden files in tests/data/beam/golden/, each
// checked by hand against the closed forms noted beside its case. KV_UPDATE_GOLDEN=1 rewrites
// the files (then check them again by hand before committing).
#include "BeamItemSupport.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectFile.h"
#include "support/Lines.h"
#include "support/TestData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace beamtest;

using kvtest::Joined;

class BeamPagesTest : public BeamItemTest {
protected:
  void CheckGolden(const std::string& name, const TStrings& page) {
    const auto file = kvtest::TestDataPath("beam/golden/" + name + ".txt");
    const std::string actual = Joined(page);
    if (std::getenv("KV_UPDATE_GOLDEN")) {
      std::ofstream(file, std::ios::binary) << actual;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << name;
  }
  // The print page and the summary block of a recalculated beam.
  TStrings Page(TBeam* b) {
    TStrings page = b->GetPrintLines(2);
    page.push_back("---- summary");
    TStrings summary;
    b->AddSummaryLines(summary);
    if (!summary.empty())
      summary[0].erase(0, 2); // the keep-together prefix: checked below
    page.insert(page.end(), summary.begin(), summary.end());
    page.push_back("---- project manager");
    page.push_back(b->PrjMgrLine());
    return page;
  }
};

// Simple span 6 m, UDL 10 kN/m (totals): R1 = R2 = wL/2 = 30 kN; M = wL^2/8 = 45 kNm at 3 m;
// V = 30 kN at R1; deflection x EI = 5wL^4/384 = 168.75 kN m3 (shown "169 x 10^8/EI").
TEST_F(BeamPagesTest, SimpleSpanUniformLoad) {
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("10")}, "Floor beam B1");
  CheckGolden("simple-udl", Page(b));
}

// Span 5 m, central point loads 20 kN dead and 10 kN live (dead and live entry): R1 = R2 =
// 10 + 5 kN; M = PL/4 = 37.5 kNm at 2.5 m; deflection x EI = PL^3/48: dead 52.08, live 26.04,
// total 78.13 kN m3.
TEST_F(BeamPagesTest, CentralPointLoadsDeadAndLive) {
  PrjInfo.LoadEntry = leDeadLive;
  TBeam* b =
      AddBeam(whLdOnlyBeam, 5, {PL("20", "2.5", duDead), PL("10", "2.5", duLive)}, "Trimmer");
  CheckGolden("central-point", Page(b));
}

// Span 4 m with a 1.5 m right cantilever, dead and live entry: UDL 2 kN/m dead on the span,
// part UDL 3 kN/m live on the cantilever (4 to 5.5 m). Cantilever root: M = 3 x 1.5^2 / 2 =
// 3.375 kNm, V = 4.5 kN. Reactions with all loads: R2 = (8 x 2 + 4.5 x 4.75) / 4 = 9.344,
// R1 = 12.5 - 9.344 = 3.156 kN; R1 ignoring the cantilever's live load 4.00 kN. Uplift check
// value (unfactored dead on the span, live on the cantilever) 3.156. Span M = wL^2/8 = 4 kNm;
// worst span shear left of R2 = 3.156 - 8 = -4.844 kN. Deflections x EI: mid-span dead
// 5wL^4/384 = 6.667; tip dead -(wL^3/24) x 1.5 = -8.0; tip live w a^4/8 + (w a^2/2)(L/3) a =
// 1.898 + 6.75 = 8.648. Factored R2 = 1.4 x 4 + 1.6 x 5.344 = 14.15.
TEST_F(BeamPagesTest, SpanWithRightCantilever) {
  PrjInfo.LoadEntry = leDeadLive;
  TBeam* b =
      AddBeam(whLdOnlyBeam, 4, {UDL("2", duDead), RL("3", "4", "5.5", duLive)}, "Balcony beam");
  CheckGolden("right-cantilever", Page(b));
}

// Cantilever only, point load 6 kN dead at 1.8 m: root M = 6 x 1.8 = 10.8 kNm, V = 6 kN; tip
// deflection x EI = PL^3/3 = 11.66 kN m3.
TEST_F(BeamPagesTest, CantileverOnly) {
  PrjInfo.LoadEntry = leDeadLive;
  TBeam* b = AddBeam(whLdOnlyBeam, 0, {PL("6", "1.8", duDead)}, "Canopy bracket");
  CheckGolden("cantilever-only", Page(b));
}

TEST_F(BeamPagesTest, SummaryBlockCarriesItsLength) {
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("10")}, "Floor beam B1");
  TStrings summary;
  b->AddSummaryLines(summary);
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0].substr(0, 2), std::string({'\x1F', '\x03'}));
  // 30 kN unfactored; factored 30 x 1.6 (totals take the live factor) would read 48.00.
  EXPECT_EQ(summary[2], "<!>Reactions (unfactored/factored):  R1: 30.00/" +
                            FloatStrFixed(b->Loads().ReactR1(eqFactored), 2, false) +
                            " kN; R2: 30.00/" +
                            FloatStrFixed(b->Loads().ReactR2(eqFactored), 2, false) + " kN");
}

TEST(BeamPageNumbers, PositionTextAndResultDecimals) {
  EXPECT_EQ(PositionText(0, 6), " at R1");
  EXPECT_EQ(PositionText(5.9996f, 6), " at R2");
  EXPECT_EQ(PositionText(std::nanf(""), 6), " at R2");
  EXPECT_EQ(PositionText(2.5f, 6), " at " + FloatStrFixed(2.5, 2, false) + " m. from R1");
  EXPECT_EQ(ResultDecimals(0.4f), 3);
  EXPECT_EQ(ResultDecimals(24), 2);
  EXPECT_EQ(ResultDecimals(99), 1);
  EXPECT_EQ(ResultDecimals(100), 0);
  EXPECT_EQ(ResultDecimals(std::nanf("")), 3);
}

} // namespace

namespace {

bool Has(const TStrings& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_F(BeamPagesTest, UpliftChecksByLoadEntry) {
  PrjInfo.LoadEntry = leDeadLive;
  // R1 of the dead span load 2 kN, of the live cantilever load -4 x 2 x 1 / 4 = -2 kN: exactly 0.
  TBeam* b = AddBeam(whLdOnlyBeam, 4, {UDL("1", duDead), RL("4", "4", "6", duLive)});
  b->RedoAll();
  EXPECT_TRUE(Has(b->PrintLines, "  DL on span; DL+LL on RH cantilever<!><!>  " +
                                     FloatStrFixed(0.0, 2, false) + "<!><- N.B."));
  EXPECT_FALSE(Has(b->PrintLines, "Check for uplift at R2 with worst case loading"));
  PrjInfo.LoadEntry = leTotal;
  TBeam* t = AddBeam(whLdOnlyBeam, 4, {UDL("1"), RL("4", "4", "6")});
  t->RedoAll();
  EXPECT_TRUE(Has(t->PrintLines, "Uplift at R1 with worst case loading not checked"));
  EXPECT_FALSE(Has(t->PrintLines, "Uplift at R2 with worst case loading not checked"));
}

TEST_F(BeamPagesTest, LongLocationWidensTheLoadsTable) {
  const std::string location(120, 'x');
  TBeam* b = AddBeam(whLdOnlyBeam, 6, {UDL("1")}, location);
  b->RedoAll();
  const std::string& T = b->PrintLines.at(4);
  ASSERT_EQ(T.substr(0, 1), "!");
  // The last stop is the sum of the ten widths plus 3.
  const int last = -StrToIntLoose(AfterLastComma(T));
  EXPECT_GE(last - 3, static_cast<int>(location.size() + std::string("6.000 m.").size() + 14));
  EXPECT_LE(last - 3, static_cast<int>(location.size() + std::string("6.000 m.").size() + 14));
}

} // namespace

namespace {

TEST_F(BeamPagesTest, TableKeySplitsWhenTheTwoTextsAreLong) {
  TBeam* shortKey = AddBeam(whLdOnlyBeam, 6, {UDL("1")});
  shortKey->RedoAll();
  const std::string one = "<c><n>" + shortKey->Loads().LoadTypesLegend() + ";  " +
                          shortKey->Loads().LoadDurationsLegend();
  EXPECT_NE(std::find(shortKey->DispLines.begin(), shortKey->DispLines.end(), one),
            shortKey->DispLines.end());

  TBeam* b =
      AddBeam(whLdOnlyBeam, 6, {UDL("1"), RL("2", "1", "2"), VL("1", "2", "2", "4"), PL("3", "5")});
  b->SetAutoOW(true);
  b->Loads().OWLoad(true);
  b->RedoAll();
  const std::string types = "<c><n>" + b->Loads().LoadTypesLegend();
  const std::string durs = "<c><n>" + b->Loads().LoadDurationsLegend();
  ASSERT_GE(types.size() + durs.size() - 12, 96u);
  auto has = [](const TStrings& l, const std::string& s) {
    return std::find(l.begin(), l.end(), s) != l.end();
  };
  EXPECT_TRUE(has(b->PrintLines, types));
  EXPECT_FALSE(has(b->DispLines, types));
  EXPECT_TRUE(has(b->PrintLines, durs));
  EXPECT_TRUE(has(b->DispLines, durs));
}

} // namespace
