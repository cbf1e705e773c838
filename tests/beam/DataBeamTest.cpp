// The beam data container and the look-ups that reach a beam through the main window.
#include "beam/DataBeam.h"

#include "BeamTestSupport.h"
#include "foundation/GenMsg.h"
#include "support/ScriptedDialogs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

// Answers the four look-up requests from a table of items.
class LookupMain : public TMainMsgHandler {
public:
  // The pointers are not owned: each test keeps its beam alive for as long as the look-ups may ask
  // for it.
  std::map<int, TBeamData*> beams;
  // A missing beam is answered with 0 for the kind and the two pointers, which the look-ups give
  // back as Nul or null. The span has a separate "no such item" result, which BeamSpanOf gives
  // back as NaN.
  std::intptr_t HandleMainMessage(unsigned m, std::intptr_t w, std::intptr_t) override {
    auto it = beams.find(static_cast<int>(w));
    const bool found = it != beams.end();
    switch (m) {
    case 2259:
      return found ? whStlBeam : 0;
    case 2214:
      return found ? FloatResult(it->second->Loads->Span()) : NoSuchItemResult();
    case 2124:
      // Hands out the address only; the beam data still owns its load list.
      return found ? reinterpret_cast<std::intptr_t>(it->second->Loads.get()) : 0;
    case 2120:
      return found ? reinterpret_cast<std::intptr_t>(it->second) : 0;
    default:
      return 0;
    }
  }
};

class DataBeamTest : public ::testing::Test {
protected:
  void SetUp() override {
    previous = SetMainWindow(&main);
    // The tests change the project's load entry mode, so it is reset both before and after each
    // one.
    PrjInfo.Reset();
  }
  void TearDown() override {
    SetMainWindow(previous);
    PrjInfo.Reset();
  }
  LookupMain main;
  TMainMsgHandler* previous = nullptr;
  kvtest::ScriptedDialogs dialogs;
};

TEST_F(DataBeamTest, NewListTakesTheProjectsLoadEntryMode) {
  PrjInfo.LoadEntry = leDeadLive;
  // The list takes its mode while the beam data is being constructed, so the project setting must
  // be made before each temporary is created.
  EXPECT_TRUE(TBeamData(1).Loads->GetDeadLive());
  PrjInfo.LoadEntry = leTotal;
  EXPECT_FALSE(TBeamData(2).Loads->GetDeadLive());
}

TEST_F(DataBeamTest, AssignCopiesLocationSpanAndLoadsButKeepsTheNumber) {
  TBeamData src(3);
  src.Loads->SetLocation("Lintel over door");
  src.Loads->SetSpan(5);
  for (const auto& r : {beamtest::UDL("2"), beamtest::PL("10", "2"), beamtest::PL("4", "3")})
    src.Loads->AddLoad(r);
  src.Loads->GetNotes().push_back("a note");
  TBeamData dst(7);
  // Cleared first, so that the edited mark checked below can only come from Assign.
  dst.Loads->SetEdited(false);
  dst.Assign(src);
  EXPECT_EQ(dst.Id(), 7);
  EXPECT_EQ(dst.Loads->Count(), 3);
  EXPECT_FLOAT_EQ(dst.Loads->Span(), 5);
  EXPECT_EQ(dst.Loads->Location(), "Lintel over door");
  EXPECT_TRUE(dst.Loads->Edited());
  dst.DeleteNotes();
  EXPECT_TRUE(dst.Loads->GetNotes().empty());
  // Deleting the copy's notes leaves the source's one note in place, so the two lists do not share
  // their notes.
  EXPECT_EQ(src.Loads->GetNotes().size(), 1u);
}

TEST_F(DataBeamTest, LookupsAnswerForABeamAndWarnOnceForAMissingOne) {
  TBeamData beam(4);
  beam.Loads->SetSpan(6.5f);
  main.beams[4] = &beam;
  EXPECT_EQ(ItemWhatOf(4), whStlBeam);
  EXPECT_FLOAT_EQ(BeamSpanOf(4), 6.5f);
  // Compares addresses: the caller reaches the beam's own list, not a copy.
  EXPECT_EQ(BeamLoadListOf(4), beam.Loads.get());
  EXPECT_EQ(BeamDataOf(4), &beam);
  EXPECT_TRUE(dialogs.tasks.empty());

  EXPECT_EQ(ItemWhatOf(9), Nul);
  EXPECT_TRUE(std::isnan(BeamSpanOf(9)));
  EXPECT_EQ(BeamDataOf(9), nullptr);
  // Three look-ups of item 9 have run by now, yet there is one message, and its text is about the
  // beam data. The missing load list then adds a second message with its own wording.
  ASSERT_EQ(dialogs.tasks.size(), 1u);
  EXPECT_EQ(dialogs.tasks[0].Title, "Error");
  EXPECT_EQ(dialogs.tasks[0].Text, "Could not find beam data for item 9");
  EXPECT_EQ(BeamLoadListOf(9), nullptr);
  ASSERT_EQ(dialogs.tasks.size(), 2u);
  EXPECT_EQ(dialogs.tasks[1].Text, "Could not find beam load list for item 9");
}

TEST_F(DataBeamTest, NegativeItemNumbersAreARangeError) {
  // A negative number throws, whereas an unknown one such as 9 gets an answer of Nul or NaN.
  EXPECT_THROW(ItemWhatOf(-1), std::out_of_range);
  EXPECT_THROW(BeamSpanOf(-1), std::out_of_range);
}

} // namespace
