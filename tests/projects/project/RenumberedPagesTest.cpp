// What a renumbered beam shows after Cut and Move in the project manager: every page, QA line,
// summary and project-manager line of every item as a fresh design of the same project read from
// its saved file gives them. A beam whose only change is its number (or the numbers its loads
// refer to) is not designed again; this holds that shortcut to the full design.
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "projects/ItemBase.h"
#include "shell/KVMessages.h"
#include "support/MixedBeams.h"
#include "support/WholeProjectFixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything an item shows: its project-manager line, each page it prints with its caption, its
// QA lines and its summary, a text each.
std::vector<std::string> Shown(TBaseItem& item) {
  std::vector<std::string> all;
  auto add = [&all](const std::string& name, const TStrings& lines) {
    std::string text = name + "\n";
    for (const std::string& l : lines)
      text += l + "\n";
    all.push_back(std::move(text));
  };
  all.push_back("line " + item.PrjMgrLine());
  for (int op = 1; op <= 32; op *= 2)
    if (item.ValidPrtOps() & op)
      add("page " + std::to_string(op) + " " + item.PrintCaption(op), item.GetPrintLines(op));
  TStrings qa;
  item.AddQALines(qa);
  add("QA", qa);
  TStrings summary;
  item.AddSummaryLines(summary);
  add("summary", summary);
  return all;
}

std::vector<std::vector<std::string>> ShownByAll() {
  std::vector<std::vector<std::string>> all;
  for (int i = 0; i < ProjectItems().Count(); ++i)
    all.push_back(Shown(*ProjectItems().ItemAt(i)));
  return all;
}

// A saved project after its first line, which names the second it was written in.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.substr(std::min(all.size(), all.find('\n')));
}

TBeam& BeamAt(int i) {
  return *static_cast<TBeam*>(ProjectItems().ItemAt(i));
}

// One project and what the user does to it, step by step: a message of the project manager and
// the list position it names.
struct TStep {
  unsigned Msg;
  int At;
};
struct TCase {
  std::string Name;
  kvtest::TMixedBeams Beams;
  // What the project holds besides the mixed beams.
  std::function<void()> Extra;
  std::vector<TStep> Steps;
  // What the first step must have done besides.
  std::function<void()> AfterFirstStep = [] {};
};

// Every third beam takes a reaction of the beam before it; the sixth names a later beam (not
// taken: the beam is not calculated, and its pages quote the reference), the last one a reaction
// of the beam two before; the fifth has notes.
void ForwardAndLastReferences() {
  const int n = ProjectItems().Count();
  BeamAt(5).Loads().AddLoad(beamtest::Rec('P', duTotal, "#9R1", "1"));
  BeamAt(n - 1).Loads().AddLoad(
      beamtest::Rec('P', duTotal, "#" + std::to_string(n - 2) + "R2", "2"));
  BeamAt(4).Loads().GetNotes() = {"Checked against beam 5 at $QAId.", "", "Second paragraph."};
}

void PrintTo(const TCase& c, std::ostream* os) {
  *os << c.Name;
}

const TCase kCases[] = {
    // Item 1 goes, then the first beam moves below the second and the fifth above the fourth.
    {"CutAndMoves",
     {},
     ForwardAndLastReferences,
     {{WM_ITEMCUT, 0}, {WM_ITEMMOVEDOWN, 0}, {WM_ITEMMOVEUP, 4}},
     // Every later beam took a new number, and the references followed their beams.
     [] { EXPECT_EQ(BeamAt(10).Loads().GetLoad1XP(4), "#9R2"); }},
    // The project the benchmarks cut item 2 of.
    {"BenchmarkProject",
     {.Count = 14, .SpanPeriod = 7, .BroughtForwardEvery = 6, .BroughtForwardAt = 3},
     [] {},
     {{WM_ITEMCUT, 1}}},
    // The third beam takes a reaction of the second: the second is not moved below it. The first
    // moves below the second instead, whose reaction the third then names by its new number, and
    // the fourth above the third.
    {"MovesOfBeamsWhoseReactionsAreTaken",
     {},
     ForwardAndLastReferences,
     {{WM_ITEMMOVEDOWN, 1}, {WM_ITEMMOVEDOWN, 0}, {WM_ITEMMOVEUP, 3}},
     [] { EXPECT_EQ(BeamAt(1).GetLocation(), "Beam 2"); }},
    // A steel beam under a load far beyond its usual sections, and two beams with a load that
    // cannot be evaluated (not calculated).
    {"OverloadedAndUncalculatedBeams",
     {},
     [] {
       BeamAt(1).Loads().AddLoad(beamtest::UDL("900"));
       BeamAt(3).Loads().AddLoad(beamtest::UDL("two"));
       BeamAt(7).Loads().AddLoad(beamtest::UDL("2*"));
     },
     {{WM_ITEMCUT, 0}, {WM_ITEMMOVEUP, 1}, {WM_ITEMMOVEDOWN, 2}}},
};

class RenumberedPages : public WholeProjectFixture, public ::testing::WithParamInterface<TCase> {
protected:
  void SetUp() override {
    WholeProjectFixture::SetUp();
    PrjInfo.LoadEntry = leTotal;
    kvtest::AddMixedBeams(GetParam().Beams);
    GetParam().Extra();
    ASSERT_TRUE(ProjectItems().SaveFile(dir.path() / "beams.kvw"));
    ASSERT_TRUE(Load(dir.path() / "beams.kvw"));
    DispatchPostedMessages();
    ASSERT_EQ(ProjectItems().Count(), GetParam().Beams.Count);
  }

  // The renumbered project as shown and as saved, against the same project read back from that
  // file and designed afresh, item by item, and saved again.
  void ExpectAsFreshDesign(const std::string& step) {
    const auto renumbered = ShownByAll();
    const std::filesystem::path file = dir.path() / "renumbered.kvw";
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    ASSERT_TRUE(Load(file));
    DispatchPostedMessages();
    const auto fresh = ShownByAll();
    ASSERT_EQ(renumbered.size(), fresh.size()) << step;
    for (std::size_t i = 0; i < fresh.size(); ++i)
      EXPECT_EQ(renumbered[i], fresh[i]) << step << ": item " << i + 1;
    const std::filesystem::path again = dir.path() / "fresh.kvw";
    ASSERT_TRUE(ProjectItems().SaveFile(again));
    EXPECT_EQ(FileText(file), FileText(again)) << step;
  }

  kvtest::TempDir dir;
};

TEST_P(RenumberedPages, CutAndMoveShowWhatAFreshDesignShows) {
  int n = ProjectItems().Count();
  int step = 0;
  for (const TStep& s : GetParam().Steps) {
    SendToMainWindow(s.Msg, s.At, 0);
    DispatchPostedMessages();
    if (s.Msg == WM_ITEMCUT)
      --n;
    ASSERT_EQ(ProjectItems().Count(), n);
    if (step == 0)
      GetParam().AfterFirstStep();
    ExpectAsFreshDesign("step " + std::to_string(++step));
  }
}

// A Cut renumbers every later item, and a beam whose only change is its number, or the numbers its
// loads refer to, keeps what it designed: in a project of beams that bring reactions forward from
// item 1 and from the beam before them, cutting item 2 designs no beam again. Redesigning them all
// gives the same pages (the test above), only far slower on a large project, so the designs are
// counted.
TEST_F(WholeProjectFixture, CutDesignsNoBeamWhoseOnlyChangeIsItsNumber) {
  PrjInfo.LoadEntry = leTotal;
  kvtest::AddMixedBeams(
      {.Count = 14, .SpanPeriod = 7, .BroughtForwardEvery = 6, .BroughtForwardAt = 3});
  for (const int i : {4, 7, 12, 13})
    BeamAt(i).Loads().AddLoad(beamtest::Rec('P', duTotal, "#1R2", "0.5"));
  kvtest::TempDir dir;
  ASSERT_TRUE(ProjectItems().SaveFile(dir.path() / "beams.kvw"));
  ASSERT_TRUE(Load(dir.path() / "beams.kvw"));
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 14);

  const unsigned long before = TCustomBeamLoadList::RedoAllCount();
  SendToMainWindow(WM_ITEMCUT, 1, 0);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 13);
  const auto references = [](int i) {
    std::string all;
    for (int l = 0; l < BeamAt(i).Loads().Count(); ++l)
      if (const std::string xp = BeamAt(i).Loads().GetLoad1XP(l); xp.starts_with("#"))
        all += xp + " ";
    return all;
  };
  EXPECT_EQ(references(2), "#2R1 ");
  EXPECT_EQ(references(8), "#8R1 ");
  EXPECT_EQ(references(11), "#1R2 ");
  EXPECT_EQ(TCustomBeamLoadList::RedoAllCount() - before, 0u);

  // The count sees a design: a changed beam is designed again.
  const unsigned long cut = TCustomBeamLoadList::RedoAllCount();
  SendToMainWindow(WM_ITEMCHANGED, 13, 0);
  DispatchPostedMessages();
  EXPECT_GT(TCustomBeamLoadList::RedoAllCount(), cut);
}

INSTANTIATE_TEST_SUITE_P(Projects, RenumberedPages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.Name; });

} // namespace
