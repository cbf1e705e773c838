// Renumbering the items of a project read through the loader: Cut, Move Down, Move Up and Paste
// sent to the main window as the project manager sends them, and every reaction reference in a
// load ("#4R1") following the item it names; and the rewriting of the references on its own.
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

TEST(ItemRefs, FollowTheTableOnceAndReadNumbersWhole) {
  struct Case {
    std::string text;
    TItemNumbers table;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"#3R1", {{3, 2}}, "#2R1"},
      {"#13R1", {{3, 2}}, "#13R1"},
      {"#3R2D+#13R1L", {{3, 2}, {13, 12}}, "#2R2D+#12R1L"},
      // Numbers that move on in a chain each move once.
      {"#2R1+#3R2", {{2, 1}, {3, 2}}, "#1R1+#2R2"},
      {"#3R1", {{3, 0}}, "#?R1"},
      {"?#3R1", {{3, 4}}, "?#4R1"},
      // Not written as a reference to item 3.
      {"#03R1", {{3, 2}}, "#03R1"},
      {"#3", {{3, 2}}, "#3"},
      {"3R1", {{3, 2}}, "3R1"},
      {"#R1", {{3, 2}}, "#R1"},
      {"##3R1#", {{3, 2}}, "##2R1#"},
      {"#99999999999R1", {{3, 2}}, "#99999999999R1"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(RenumberItemRefs(text, c.table), c.expected != c.text) << c.text;
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

class RenumberReferences : public WholeProjectFixture {
protected:
  // Beams A to D, a text page between A and B; C takes reactions of A and B, D one of C.
  void SetUp() override {
    WholeProjectFixture::SetUp();
    // A project of total loads, whatever a test before left.
    PrjInfo.LoadEntry = leTotal;
    const std::filesystem::path file = dir.path() / "refs.kvw";
    ProjectItems().ZapItems();
    Beam("A", {});
    ProjectItems().CreateItem(PTP)->IsNew = false;
    Beam("B", {});
    Beam("C", {"#1R2", "#3R1"});
    Beam("D", {"#4R2"});
    ASSERT_TRUE(ProjectItems().SaveFile(file));
    ASSERT_TRUE(Load(file));
    DispatchPostedMessages();
    ASSERT_EQ(ProjectItems().Count(), 5);
  }

  void Beam(const std::string& Name, const std::vector<std::string>& Refs) {
    auto* b = static_cast<TBeam*>(ProjectItems().CreateItem(whLdOnlyBeam));
    b->SetLocation(Name);
    b->Loads().SetSpan(4);
    b->Loads().AddLoad(beamtest::UDL(std::to_string(3 + ProjectItems().Count())));
    b->Loads().AddLoad(beamtest::PL("5", "1"));
    for (const std::string& ref : Refs)
      b->Loads().AddLoad(beamtest::Rec('P', duTotal, ref, "2"));
    b->IsNew = false;
  }

  // The project as the names of its items in order, and each beam's references, "C:#1R2,#3R1".
  static std::string Picture() {
    std::string all;
    for (int i = 0; i < ProjectItems().Count(); ++i) {
      TBaseItem* item = ProjectItems().ItemAt(i);
      EXPECT_EQ(item->Id(), i + 1);
      auto* b = dynamic_cast<TBeam*>(item);
      if (!b) {
        all += "T ";
        continue;
      }
      all += b->Loads().Location() + ":";
      for (int l = 0; l < b->Loads().Count(); ++l)
        if (b->Loads().GetLoad1XP(l).starts_with("#"))
          all += b->Loads().GetLoad1XP(l) + ",";
      all += " ";
    }
    return all;
  }

  // The value a beam's reference takes, the Ref-th of its references (from 0): the reaction of the
  // beam it names, so that it stays the same while the reference follows that beam.
  static float Taken(int Taking, int Ref) {
    auto* b = static_cast<TBeam*>(ProjectItems().ItemAt(Taking - 1));
    b->Refresh(0);
    for (int l = 0; l < b->Loads().Count(); ++l) {
      std::string text = b->Loads().GetLoad1XP(l);
      if (text.starts_with("#") && Ref-- == 0)
        return LinkedReactionValue(text);
    }
    ADD_FAILURE() << "item " << Taking << " has no reference " << Ref;
    return 0;
  }

  kvtest::TempDir dir;
};

TEST_F(RenumberReferences, CutMoveAndPasteRewriteEveryReference) {
  EXPECT_EQ(Picture(), "A: T B: C:#1R2,#3R1, D:#4R2, ");
  const float cFromA = Taken(4, 0);
  const float cFromB = Taken(4, 1);
  const float dFromC = Taken(5, 0);
  ASSERT_GT(cFromA, 0);
  ASSERT_NE(cFromA, cFromB);

  SendToMainWindow(WM_ITEMCUT, 1, 0); // the text page
  DispatchPostedMessages();
  EXPECT_EQ(Picture(), "A: B: C:#1R2,#2R1, D:#3R2, ");
  EXPECT_FLOAT_EQ(Taken(3, 0), cFromA);
  EXPECT_FLOAT_EQ(Taken(3, 1), cFromB);
  EXPECT_FLOAT_EQ(Taken(4, 0), dFromC);

  SendToMainWindow(WM_ITEMMOVEDOWN, 0, 0); // A below B
  DispatchPostedMessages();
  EXPECT_EQ(Picture(), "B: A: C:#2R2,#1R1, D:#3R2, ");
  EXPECT_FLOAT_EQ(Taken(3, 0), cFromA);
  EXPECT_FLOAT_EQ(Taken(3, 1), cFromB);

  SendToMainWindow(WM_ITEMPASTE, 0, 0);
  DispatchPostedMessages();
  EXPECT_EQ(Picture(), "B: A: C:#2R2,#1R1, D:#3R2, T ");

  SendToMainWindow(WM_ITEMMOVEUP, 4, 0); // the text page above D
  SendToMainWindow(WM_ITEMMOVEUP, 3, 0); // and above C
  DispatchPostedMessages();
  EXPECT_EQ(Picture(), "B: A: T C:#2R2,#1R1, D:#4R2, ");
  EXPECT_FLOAT_EQ(Taken(5, 0), dFromC);

  // Read back, the project is the same.
  const std::filesystem::path again = dir.path() / "again.kvw";
  ASSERT_TRUE(ProjectItems().SaveFile(again));
  ASSERT_TRUE(Load(again));
  DispatchPostedMessages();
  EXPECT_EQ(Picture(), "B: A: T C:#2R2,#1R1, D:#4R2, ");
  EXPECT_FLOAT_EQ(Taken(4, 0), cFromA);
  EXPECT_FLOAT_EQ(Taken(4, 1), cFromB);
}

TEST_F(RenumberReferences, OnlyTheItemsThatChangeAreTouched) {
  std::vector<int> before;
  for (int i = 0; i < ProjectItems().Count(); ++i)
    before.push_back(ProjectItems().ItemAt(i)->WinNo());
  // The text page moves below B: A keeps its number, and D neither moves nor names a moved item,
  // so both keep their windows; B, the page and C (which names B) are given new ones.
  SendToMainWindow(WM_ITEMMOVEDOWN, 1, 0);
  DispatchPostedMessages();
  EXPECT_EQ(Picture(), "A: B: T C:#1R2,#2R1, D:#4R2, ");
  std::vector<bool> kept;
  for (int i = 0; i < ProjectItems().Count(); ++i)
    kept.push_back(ProjectItems().ItemAt(i)->WinNo() == before[i]);
  EXPECT_EQ(kept, (std::vector<bool>{true, false, false, false, true}));
}

} // namespace
