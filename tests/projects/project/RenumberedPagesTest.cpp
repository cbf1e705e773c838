// What a renumbered beam shows after Cut and Move in the project manager: every page, QA line,
// summary and project-manager line of every item as a fresh design of the same project read from
// its saved file gives them. A beam whose only change is its number (or the numbers its loads
// refer to) is not designed again; this holds that shortcut to the full design.
#include "beam/BeamTestSupport.h"
#include "beam/KVBeam.h"
#include "foundation/GenMsg.h"
#include "projects/ItemBase.h"
#include "shell/KVMessages.h"
#include "support/WholeProjectFixture.h"

#include <gtest/gtest.h>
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

class RenumberedPages : public WholeProjectFixture {
protected:
  // Beams of the four kinds, with and without cantilevers; every third takes a reaction of the
  // beam before it, and the last one of the beam two before; the sixth names a later beam.
  void SetUp() override {
    WholeProjectFixture::SetUp();
    PrjInfo.LoadEntry = leTotal;
    ProjectItems().ZapItems();
    const int n = 12;
    for (int i = 0; i < n; ++i) {
      const TItemTypes kind = static_cast<TItemTypes>(1 + i % 4);
      auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(kind));
      const float span = 3 + (i % 5) * 0.5f;
      b->SetLocation("Beam " + std::to_string(i + 1));
      b->Loads().SetSpan(span);
      b->Loads().AddLoad(beamtest::UDL(std::to_string(2 + i % 5)));
      b->Loads().AddLoad(beamtest::PL("8", std::to_string(span / 3)));
      if (i % 5 == 1)
        b->Loads().AddLoad(beamtest::RL("1.5", std::to_string(span), std::to_string(span + 1.2f)));
      if (i % 3 == 2)
        b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#" + std::to_string(i) + "R1", "1"));
      // A reaction of a later beam is not taken: the beam is not calculated, and its pages
      // quote the reference.
      if (i == 5)
        b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#9R1", "1"));
      if (i == n - 1)
        b->Loads().AddLoad(beamtest::Rec('P', duTotal, "#" + std::to_string(i - 1) + "R2", "2"));
      b->SetAutoOW(kind == whStlBeam);
      b->IsNew = false;
      b->SetEdited(true);
    }
    ASSERT_TRUE(ProjectItems().SaveFile(dir.path() / "beams.kvw"));
    ASSERT_TRUE(Load(dir.path() / "beams.kvw"));
    DispatchPostedMessages();
    ASSERT_EQ(ProjectItems().Count(), n);
  }

  // The renumbered project as shown, against the same project saved, read back and designed
  // afresh, item by item.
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
  }

  kvtest::TempDir dir;
};

TEST_F(RenumberedPages, CutAndMoveShowWhatAFreshDesignShows) {
  // Item 1 goes: every later beam takes a new number, and the references follow their beams.
  SendToMainWindow(WM_ITEMCUT, 0, 0);
  DispatchPostedMessages();
  ASSERT_EQ(ProjectItems().Count(), 11);
  EXPECT_EQ(static_cast<TBeam*>(ProjectItems().ItemAt(10))->Loads().GetLoad1XP(4), "#9R2");
  ExpectAsFreshDesign("cut");
  // The first beam moves below the second, then the fifth above the fourth.
  SendToMainWindow(WM_ITEMMOVEDOWN, 0, 0);
  DispatchPostedMessages();
  SendToMainWindow(WM_ITEMMOVEUP, 4, 0);
  DispatchPostedMessages();
  ExpectAsFreshDesign("move");
}

} // namespace
