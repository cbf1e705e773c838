// The heading of a beam member's sheet, read through the loader: the member's window and page put
// the beam's own lines in front of the member's, and a text line is one normal line high, so the
// heading (drawn in the larger heading font) stands below a blank line or it overlaps the line
// above it. Every state of the sheet, for steel and timber alike.
#include "beam/KVBeam.h"
#include "design/StlBeamDesign.h"
#include "design/TimberBeamDesign.h"
#include "projects/ItemCalc.h"
#include "support/BeamProjectFixture.h"
#include "support/TestData.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

class MemberSheetHeading : public beamproject::BeamProjectFixture {};

// The line before the first heading line of Lines, or "(no heading)".
std::string LineAboveHeading(const TStrings& Lines, const std::string& Heading) {
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i] == Heading)
      return i == 0 ? std::string("(first line)") : Lines[i - 1];
  return "(no heading)";
}

TEST_F(MemberSheetHeading, StandsBelowABlankLineWhateverTheSheetSays) {
  // Timber beam T1 of 3.000 m given a span of 0 and no cantilever: nothing entered yet.
  std::string stored = kvtest::ReadBytes(kvtest::TestDataPath("projects/audit/zero-sizes.kvw"));
  const std::string given = "L: [span]=3.000";
  ASSERT_NE(stored.find(given), std::string::npos);
  stored.replace(stored.find(given), given.size(), "L: [span]=0.000");
  const std::string noSpan = beamproject::TempProject("member-sheet-heading");
  kvtest::WriteBytes(noSpan, stored);
  const struct {
    std::string Project;
    int Item;
    bool Timber;
    const char* Says; // on the sheet below the heading
  } cases[] = {
      // Beams whose span line gives no span at all.
      {kvtest::TestDataPath("projects/damaged/not-designed-items.kvw").string(), 1, false,
       "The span \"\" is not given: not calculated"},
      {kvtest::TestDataPath("projects/damaged/not-designed-items.kvw").string(), 2, true,
       "The span \"\" is not given: not calculated"},
      {noSpan, 1, true, "Beam loads and/or span not yet entered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Project + " item " + std::to_string(c.Item));
    ASSERT_TRUE(Load(c.Project)) << Said();
    TBeam& beam = Beam(c.Item);
    TBeamMember* member = c.Timber ? beam.TimMember() : beam.StlMember();
    ASSERT_NE(member, nullptr);
    TCalcItem& calc = member->Item();
    calc.Refresh(0);
    const std::string heading =
        c.Timber ? "<h>TIMBER BEAM CALCULATION" : "<h>STEEL BEAM CALCULATION";
    for (const TStrings* lines : {&calc.DispLines, &calc.PrintLines}) {
      std::string all;
      for (const std::string& l : *lines)
        all += l + "\n";
      EXPECT_NE(all.find(c.Says), std::string::npos) << all;
      EXPECT_EQ(LineAboveHeading(*lines, heading), "") << all;
    }
  }
  std::filesystem::remove(noSpan);
}

// The blank lines right above the heading of Lines; -1 when it has no heading.
int BlankLinesAbove(const TStrings& Lines, const std::string& Heading) {
  for (std::size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i] == Heading) {
      int blank = 0;
      while (i > static_cast<std::size_t>(blank) && Lines[i - 1 - blank].empty())
        ++blank;
      return blank;
    }
  return -1;
}

TEST_F(MemberSheetHeading, StandsAsFarBelowTheBeamsLinesInTheSteelWindowAsInTheTimberOne) {
  // The window of a member (and the sheet printed from it) shows the beam's own lines and then
  // the member's: the steel heading and the timber heading of beams in the same state stand the
  // same distance below them. Steel beam 1 and timber beam 2, neither given a span, in summary
  // and in detail.
  ASSERT_TRUE(Load(kvtest::TestDataPath("projects/damaged/not-designed-items.kvw"))) << Said();
  auto* steel = dynamic_cast<TBaseStlBeam*>(&Beam(1).StlMember()->Item());
  auto* timber = dynamic_cast<TFlitchBeam*>(&Beam(2).TimMember()->Item());
  ASSERT_NE(steel, nullptr);
  ASSERT_NE(timber, nullptr);
  steel->Refresh(0);
  timber->Refresh(0);
  for (const bool details : {false, true}) {
    steel->Data->ShowDetails = details;
    timber->Data->ShowDetails = details;
    const TStrings steelLines = steel->ViewerLines();
    const TStrings timberLines = timber->ViewerLines();
    std::string shown;
    for (const TStrings* lines : {&steelLines, &timberLines})
      for (const std::string& l : *lines)
        shown += "[" + l + "]\n";
    const int steelGap = BlankLinesAbove(steelLines, "<h>STEEL BEAM CALCULATION");
    EXPECT_GE(steelGap, 1) << shown;
    EXPECT_EQ(BlankLinesAbove(timberLines, "<h>TIMBER BEAM CALCULATION"), steelGap) << shown;
  }
}

} // namespace
