// The steel member's section choice: check the section the user gave, or walk the sections
// lightest or shallowest first and take the first one of an allowed kind and width whose modulus
// suffices and which passes every check.
#include "beam/BeamLoadList.h"
#include "design/BS449Tables.h"
#include "design/CancelledDesign.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {
std::function<std::int64_t()>& ClockFn() {
  static std::function<std::int64_t()> clock;
  return clock;
}

std::int64_t ClockNow() {
  return ClockFn() ? ClockFn()() : MonotonicCentiseconds();
}
} // namespace

// What a section choice was asked to meet: the member's selection settings and the loads as the
// user typed them. The own weight's value is left out: it follows the section chosen, so the
// choice itself would change it between two recalculations of the same input.
std::string TStlBeam::SelectionInput() const {
  const TBeamSteelData& d = *Data;
  std::string s;
  const auto add = [&s](const std::string& Part) {
    s += Part;
    s += '\x1F';
  };
  add(std::to_string(d.SSort));
  add(d.SSort == soCheck ? std::to_string(d.StlSecIdx()) : "");
  for (const std::string* t : {&d.UseWhat, &d.SpanEffLXP, &d.CantR1EffLXP, &d.CantR2EffLXP,
                               &d.SpanMaxDefXP, &d.CantR1MaxDefXP, &d.CantR2MaxDefXP})
    add(*t);
  for (int v : {d.MinW, d.MaxW, d.Multi, static_cast<int>(d.StlGrade), static_cast<int>(d.Table),
                static_cast<int>(PrjInfo.UseAdvSteel), FullyRestrained ? 1 : 0})
    add(std::to_string(v));
  for (float len : {Loads->Span(), Loads->LHCantLen(), Loads->RHCantLen()})
    add(std::to_string(len));
  for (int i = 0; i < Loads->Count(); ++i) {
    if (Loads->GetLoad(i)->GetIsOWLoad()) {
      add("ow");
      continue;
    }
    add(std::string(1, Loads->GetLoadTypCh(i)) + Loads->GetLoadDurXP(i));
    for (const std::string& t : {Loads->GetLoad1XP(i), Loads->GetLoadFromXP(i),
                                 Loads->GetLoad2XP(i), Loads->GetLoadThruXP(i)})
      add(t);
  }
  return s;
}

void SetStlBeamClock(std::function<std::int64_t()> Clock) {
  ClockFn() = std::move(Clock);
}

void TStlBeam::AutoSelect() {
  // A correction the user cancels leaves no value to design with: the member keeps its settings
  // and its section as they were, and is not designed.
  const std::vector<std::string*> texts = {&Data->SpanEffLXP,     &Data->CantR1EffLXP,
                                           &Data->CantR2EffLXP,   &Data->SpanMaxDefXP,
                                           &Data->CantR1MaxDefXP, &Data->CantR2MaxDefXP};
  const int stored = Data->StlSecIdx();
  fNotDesignedWhy.clear();
  fNotDesignedWhy = DesignUnlessCancelled(*this, fCancelled, "<h>STEEL BEAM CALCULATION", texts,
                                          [this] { SelectSection(); });
  if (!fNotDesignedWhy.empty()) {
    Data->SetStlSecIdx(stored);
    ClearBearingDesign();
  }
}

void TStlBeam::SelectSection() {
  SetEdited(false);
  IsNew = false;
  ClearBearingDesign(); // a choice that ends with no section designs nothing
  if (!Loads->LengthsValid()) {
    fNoSectionToldFor.clear();
    Calc(true); // says why nothing is designed
    return;
  }
  Chk = Data->SSort == soCheck && Data->StlSecIdx() >= 0;
  if (Chk) {
    if (CurrentSection() != nullptr) {
      fNoSectionToldFor.clear();
      Calc(true);
    } else {
      // The section index lies beyond the list (a different data file): nothing to check.
      Chk = false;
      NoSuitableSectionWarning();
    }
    HollowGradeQuery();
    return;
  }

  const int n = GetNoOfSecs();
  const double Zreq =
      std::fabs(Loads->SpanMaxBM().LdValue) * 1000 / (Data->StlGrade == S355 ? 230 : 180) / n;
  // A check without a section has no chain of its own: it designs by weight.
  const TStlOrder order = Data->SSort == soCheck ? soWeight : Data->SSort;
  TBaseStlSection* cur = SectionChainHead[order];
  if (Data->UseWhat.empty())
    Data->UseWhat = "BC";
  if (cur != nullptr)
    PrepareExpressions(*cur);

  const TUseAdvSteel adv = PrjInfo.UseAdvSteel;
  TBaseStlSection* lastAllowed = nullptr; // of an allowed kind, width and Advance rule
  TBaseStlSection* chosen = nullptr;
  std::string advNote;
  for (; cur != nullptr; cur = cur->Next[order]) {
    if (Data->UseWhat.find(cur->SecCode()) == std::string::npos)
      continue;
    if (cur->IsAdvance() && adv == uAdvIgnore)
      continue;
    const double w = cur->Width;
    const bool widthOK = n == 1 ? Data->MinW <= w && w <= Data->MaxW
                                : (2 * n - 1) * w >= Data->MinW && n * w <= Data->MaxW;
    if (!widthOK)
      continue;
    // A rolled section deeper than BS449 Tables 3 and 4 reach (D/T 55 or more) cannot be checked.
    if (!cur->IsHollow() && !PbcTablesCoverDT(cur->DT()))
      continue;
    lastAllowed = cur;
    if (!(Zreq <= cur->ZMajor))
      continue;
    Data->SetStlSecIdx(cur->IdxNo());
    if (!Calc(false))
      continue;
    if (cur->IsAdvance() && adv == uAdvFlag) {
      if (advNote.empty())
        advNote = "<n>Non BS4 Advance section " + cur->LongName() + " would also be suitable";
      FlashOnMainForm("Beam " + std::to_string(Id()),
                      "Advance section " + cur->LongName() + " skipped");
      continue;
    }
    chosen = cur;
    break;
  }

  if (chosen != nullptr) {
    fNoSectionToldFor.clear();
    Data->SetStlSecIdx(chosen->IdxNo());
    Calc(true);
    if (!advNote.empty())
      for (TStrings* list : {&PrintLines, &DispLines})
        for (std::size_t i = 0; i < list->size(); ++i)
          if ((*list)[i].find("<s>") != std::string::npos) {
            list->insert(list->begin() + static_cast<std::ptrdiff_t>(i) + 1, {"", advNote});
            break;
          }
  } else if (lastAllowed != nullptr) {
    // No section passes: show the heaviest allowed one with its failures, never a section of an
    // excluded kind or width.
    Data->SetStlSecIdx(lastAllowed->IdxNo());
    Calc(true);
    NoSuitableSectionWarning();
  } else {
    Data->SetStlSecIdx(-1);
    NoSuitableSectionWarning();
  }
  HollowGradeQuery();
}

void TStlBeam::NoSuitableSectionWarning() {
  AddFailMode(fmNoSection);
  if (CurrentSection() == nullptr) {
    // Nothing to calculate with: the output says so.
    DispLines.clear();
    PrintLines.clear();
    AddOutputParagraph("<h>STEEL BEAM CALCULATION");
  }
  AddOutputParagraph("<e>No suitable section found");
  // The user is told once per input that no section meets: the windows, lists and files that
  // recalculate the member afterwards show the same answer on its sheet and do not ask again.
  std::string input = SelectionInput();
  if (input == fNoSectionToldFor)
    return;
  fNoSectionToldFor = std::move(input);
  ShowTaskWarning("No suitable section found",
                  "You might want to consider changing the selection criteria: \rSection types: " +
                      ConsiderSecs() + "  Widths: " + std::to_string(Data->MinW) + "-" +
                      std::to_string(Data->MaxW) + "mm",
                  "Item " + std::to_string(Id()) + ": " + Loads->Location());
}

void TStlBeam::HollowGradeQuery() {
  const TBaseStlSection* sec = CurrentSection();
  if (Data->StlGrade != S275 || sec == nullptr || !sec->IsHollow())
    return;
  const std::int64_t now = ClockNow();
  if (S275HollowWarned && !(S275HollowWarnTime + 2000 < now))
    return;
  ShowTaskWarning("Item " + std::to_string(Id()) + " steel grade query",
                  "You have selected a S275 hollow section: hollow sections are generally only "
                  "available in S355 steel. Changing the steel grade to S355 is advised");
  S275HollowWarnTime = now;
  S275HollowWarned = true;
}
