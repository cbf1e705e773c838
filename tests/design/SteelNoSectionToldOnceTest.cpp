// A steel member that no section meets tells the user so once per input: every window, list and
// file that recalculates it afterwards finds the same answer on its sheet and does not ask again,
// while a change of what the choice is asked to meet, or a choice that found a section in between,
// makes the next "none" a new answer.
#include "SteelBeamTestSupport.h"

using namespace stltest;

namespace {

class SteelNoSectionToldOnce : public SteelBeamTest {
protected:
  int Told() const {
    return static_cast<int>(std::count_if(dialogs.tasks.begin(), dialogs.tasks.end(), [](auto& t) {
      return t.Title == "No suitable section found";
    }));
  }
  // Every recalculation a display, a save or the quality-assurance file makes of the member.
  void RecalculateAsTheWindowsDo() {
    beam->AutoSelect();
    beam->Disp(false);
    TStrings lines;
    beam->AddSaveLines(lines);
    beam->AddQALines(lines);
    beam->AddSummaryLines(lines);
    beam->AutoSelect();
  }
};

TEST_F(SteelNoSectionToldOnce, EachNewInputIsToldOnceAndRecalculationsAreNot) {
  Beam(12, {Load('U', duTotal, "60")});
  beam->Data->UseWhat = "B";
  beam->Data->MaxW = 180;
  beam->Data->SSort = soWeight;

  struct Step {
    const char* what;
    std::function<void()> change;
    int told;       // warnings in all after the change and its recalculations
    bool noSection; // the sheet says that no section was found
  };
  const std::vector<Step> steps = {
      {"first design", [] {}, 1, true},
      {"the same input again", [] {}, 1, true},
      {"another width that no section meets", [this] { beam->Data->MaxW = 170; }, 2, true},
      {"another section type", [this] { beam->Data->UseWhat = "BC"; }, 3, true},
      {"another load text",
       [this] {
         list->GetLoad(0)->SetLd1XP("65");
         list->RedoAll();
       },
       4, true},
      {"a width some section meets", [this] { beam->Data->MaxW = 500; }, 4, false},
      {"back to the narrow width, told again", [this] { beam->Data->MaxW = 170; }, 5, true},
      {"a check of a section beyond the list",
       [this] {
         beam->Data->SSort = soCheck;
         beam->Data->SetStlSecIdx(SteelSectionCount() + 5);
       },
       6, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    beam->AutoSelect();
    RecalculateAsTheWindowsDo();
    EXPECT_EQ(Told(), s.told);
    EXPECT_EQ(Holds(beam->DispLines, "No suitable section found"), s.noSection);
    EXPECT_EQ(beam->FailedModes().Contains(fmNoSection), s.noSection);
  }
  // The last warning names the beam and the criteria it was given.
  EXPECT_EQ(dialogs.tasks.back().Footer, "Item 1: ");

  // Another member (a beam opened again, or a copy) with the same input is told for itself.
  const auto before = Told();
  Beam(12, {Load('U', duTotal, "60")});
  beam->Data->UseWhat = "B";
  beam->Data->MaxW = 180;
  beam->Data->SSort = soWeight;
  RecalculateAsTheWindowsDo();
  EXPECT_EQ(Told(), before + 1);
}

} // namespace
