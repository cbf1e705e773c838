// The main window's handlers for beams, reactions, steel sections, columns, posts and timber: they
// find the item, check its kind and forward the question to it; an item that is missing or of
// another kind gets the answer each request documents (0, -1 or the not-a-number bits).
#include "foundation/Dialogs.h"
#include "foundation/Settings.h"
#include "projects/ItemCalc.h"
#include "projects/ItemManager.h"
#include "projects/SteelFuncs.h"
#include "shell/KVMessages.h"
#include "shell/MainDispatch.h"

#include <bit>
#include <stdexcept>

namespace {

// Answers item requests by resolving the id to a beam, column, post or page and packing the result
// into an integer: a float as its 32 bits, an object as its address. Text takes another path,
// through the main mailbox, which the caller has to fill before a text setter and read after a
// text getter. Changes to flags and sections also mark the base item edited. Section and grade
// lists come from service tables whose functions may be unset, so each is tested before it is
// called.
float FloatOf(std::intptr_t LParam) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(LParam));
}

// Passes the address on without changing who owns the object, and a null pointer becomes the
// answer 0. The receiver has to cast back to the same pointer type, as a base and a derived
// pointer to one object may differ.
template <typename T> std::intptr_t Ref(T* Object) {
  return reinterpret_cast<std::intptr_t>(Object);
}

// The class letter at a 1-based position (low byte of the parameter), or 0.
char LetterAt(const std::string& Letters, std::intptr_t Position) {
  // Higher bits are dropped, so 0x0102 counts as position 2.
  const auto p = static_cast<std::size_t>(Position & 0xFF);
  // The lower bound has to be tested first: for p = 0 the index p - 1 would wrap to a huge
  // unsigned number. With the letters "AB", position 2 gives 'B', while 0 and 3 give the null
  // character.
  return p >= 1 && p <= Letters.size() ? Letters[p - 1] : '\0';
}

} // namespace

// ---- beam data, settings and pictures ---------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmGetBeamData(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  // The beam keeps its data. The caller gets a pointer into live state, not a copy to free.
  return b ? Ref(b->GetBeamData()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetBeamLoads(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? Ref(b->GetBeamLoads()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetBeamLoadNotes(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? Ref(b->GetLoadNotes()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetBeamLoadCount(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? b->GetLoadCount() : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetPointLoadCount(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? b->GetPLCount() : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetPointLoad(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  if (!b)
    return 0;
  // With three loads, positions 1 to 3 pass and 0 or 4 answer 0.0. Testing the full LParam before
  // the cast to int keeps a large value from being cut down to a valid position.
  if (LParam < 1 || LParam > b->GetPLCount())
    return FloatResult(0.0f);
  return FloatResult(b->PLPosition(static_cast<int>(LParam)));
}
std::intptr_t TMainMsgDispatcher::wmGetPLPercent(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->PLpercent()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetLHCantLen(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->GetLHCantLen()) : -1;
}
std::intptr_t TMainMsgDispatcher::wmGetRHCantLen(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->GetRHCantLen()) : -1;
}
// No beam answers the not-a-number: 0 is the span of a cantilever-only member, and a bearing
// taking it would give up its supports at both ends.
std::intptr_t TMainMsgDispatcher::wmGetBeamSpan(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->GetSpan()) : NoSuchItemResult();
}
std::intptr_t TMainMsgDispatcher::wmSetBeamSpan(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  if (!b)
    return -1;
  // The 32 bits are reinterpreted, not converted, so LParam has to be built the same way by the
  // sender.
  b->SetSpan(FloatOf(LParam));
  return LParam;
}
std::intptr_t TMainMsgDispatcher::wmGetBeamLocation(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  if (!b)
    return -1;
  SetMainMailbox(b->GetLocation());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmSetBeamLocation(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  if (!b)
    return -1;
  // The mailbox is taken after the beam has been found, so a request for a missing beam does not
  // use up the waiting text.
  b->SetLocation(TakeMainMailbox());
  return 0;
}

// The flag setters mark the beam edited only when the flag changes (an edited beam stays edited).
std::intptr_t TMainMsgDispatcher::SetBeamFlag(std::intptr_t Id, bool Value,
                                              bool (TShellBeam::*Get)(),
                                              void (TShellBeam::*Set)(bool)) {
  TShellBeam* b = Beam(Id);
  if (!b)
    return 0;
  // The old value has to be read before Set runs, because afterwards the two would agree and a
  // change would go unnoticed. Going from off to on gives true; setting on again gives false.
  const bool changed = (b->*Get)() != Value;
  (b->*Set)(Value);
  // The edited mark belongs to the base item, hence the second lookup by id. It relies on Beam
  // having found that id just above.
  if (changed)
    ItemId(static_cast<int>(Id))->SetEdited(true);
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetAutoOW(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b && b->GetAutoOW() ? 1 : 0;
}
std::intptr_t TMainMsgDispatcher::wmSetAutoOW(std::intptr_t WParam, std::intptr_t LParam) {
  // The comparison reduces LParam to a bool, so 1 and 5 both mean on and neither counts as a
  // change when the flag is already on.
  return SetBeamFlag(WParam, LParam != 0, &TShellBeam::GetAutoOW, &TShellBeam::SetAutoOW);
}
std::intptr_t TMainMsgDispatcher::wmGetPrintBMSF(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b && b->GetPrintBMSFDiagram() ? 1 : 0;
}
std::intptr_t TMainMsgDispatcher::wmSetPrintBMSF(std::intptr_t WParam, std::intptr_t LParam) {
  return SetBeamFlag(WParam, LParam != 0, &TShellBeam::GetPrintBMSFDiagram,
                     &TShellBeam::SetPrintBMSFDiagram);
}
std::intptr_t TMainMsgDispatcher::wmGetPrintLoadDiag(std::intptr_t WParam, std::intptr_t) {
  TShellBeam* b = Beam(WParam);
  return b && b->GetPrintLoadDiagram() ? 1 : 0;
}
std::intptr_t TMainMsgDispatcher::wmSetPrintLoadDiag(std::intptr_t WParam, std::intptr_t LParam) {
  return SetBeamFlag(WParam, LParam != 0, &TShellBeam::GetPrintLoadDiagram,
                     &TShellBeam::SetPrintLoadDiagram);
}

std::intptr_t TMainMsgDispatcher::wmGetBeamFailMsg(std::intptr_t WParam, std::intptr_t) {
  if (TShellBeam* b = Beam(WParam))
    SetMainMailbox(b->StlFailMsg());
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmCopyDispLines(std::intptr_t WParam, std::intptr_t LParam) {
  auto* list = reinterpret_cast<TStrings*>(LParam);
  // Both tests are needed: the list address may be null, and ItemId below is dereferenced on the
  // strength of the beam lookup.
  if (list && Beam(WParam)) {
    const TStrings& lines = ItemId(static_cast<int>(WParam))->DispLines;
    // Inserting at the front keeps the order of the lines: a, b put into a list holding x gives a,
    // b, x.
    list->insert(list->begin(), lines.begin(), lines.end());
  }
  return 0;
}

// A beam draws no pictures in this system.
std::intptr_t TMainMsgDispatcher::wmGetBeamPicture1(std::intptr_t, std::intptr_t) {
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetBeamPicture2(std::intptr_t, std::intptr_t) {
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmPrintBMDiag(std::intptr_t WParam, std::intptr_t) {
  if (!Beam(WParam))
    return 0;
  // An error in drawing or printing ends here as a warning, so it does not travel back through the
  // message call.
  try {
    ItemId(static_cast<int>(WParam))->PrintDiag(2);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", "Error encountered when printing bending moment diagram", e.what());
  }
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmPrintOpeningDiag(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // The item is fetched before anything is checked, so Beam has to stay first in this test: it
  // stops the evaluation before What() is called on a null item. Beams of other kinds than the two
  // named here are skipped without a message.
  if (!Beam(WParam) || (item->What() != whStlBeam && item->What() != whStlTimBeam))
    return 0;
  try {
    item->PrintDiag(3);
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", "Error encountered when printing beam opening diagram", e.what());
  }
  return 0;
}

// ---- bending moment and shear force -----------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmGetBMat(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  if (!b)
    return 0;
  // The calculation may throw, and the user then sees the reason. The caller receives 0, the same
  // answer as for a missing beam.
  try {
    // Takes in all loads over the four listed durations with no factor applied, at the position
    // held in LParam.
    return FloatResult(
        b->BMat(loAll, {duDead, duLive, duTotal, duBF}, eqNoFactor, FloatOf(LParam)));
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("MainWin wmGetBMat error: ") + e.what());
    return 0;
  }
}
std::intptr_t TMainMsgDispatcher::wmGetChartBMat(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->ChartBMat(FloatOf(LParam))) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetChartSFat(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->ChartSFat(FloatOf(LParam))) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetMaxBMat(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->GoverningBMat(FloatOf(LParam))) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetSFat(std::intptr_t WParam, std::intptr_t LParam) {
  TShellBeam* b = Beam(WParam);
  return b ? FloatResult(b->SFatUnf(FloatOf(LParam))) : 0;
}

// ---- reactions --------------------------------------------------------------------------------

// A beam answers its reaction, a steel column or timber post its total; anything else NaN.
std::intptr_t TMainMsgDispatcher::Reaction(std::intptr_t Id, float (TShellBeam::*OfBeam)(),
                                           float (TShellColumn::*OfColumn)()) {
  // Beams are tried first. The column lookup happens only when this fails and the request has a
  // column value.
  if (TShellBeam* b = Beam(Id))
    return FloatResult((b->*OfBeam)());
  // Calling through a null member pointer is undefined, so this test has to come before the column
  // is used.
  if (OfColumn)
    if (TShellColumn* c = Column(Id))
      return FloatResult((c->*OfColumn)());
  return NoSuchItemResult();
}

std::intptr_t TMainMsgDispatcher::wmGetR1Total(std::intptr_t WParam, std::intptr_t) {
  return Reaction(WParam, &TShellBeam::R1UnfAllLoads, &TShellColumn::GetTotLoadUnf);
}
std::intptr_t TMainMsgDispatcher::wmGetR1Dead(std::intptr_t WParam, std::intptr_t) {
  return Reaction(WParam, &TShellBeam::R1UnfAllDeadLoads, &TShellColumn::GetTotDeadUnf);
}
std::intptr_t TMainMsgDispatcher::wmGetR1Live(std::intptr_t WParam, std::intptr_t) {
  return Reaction(WParam, &TShellBeam::R1DesignLiveLoads, &TShellColumn::GetTotLiveUnf);
}
std::intptr_t TMainMsgDispatcher::wmGetR2Total(std::intptr_t WParam, std::intptr_t) {
  // Passes the same column function as wmGetR1Total. A column holding a load of 100 answers 100 to
  // both requests, so adding the two would count the load twice.
  return Reaction(WParam, &TShellBeam::R2UnfAllLoads, &TShellColumn::GetTotLoadUnf);
}
std::intptr_t TMainMsgDispatcher::wmGetR2Dead(std::intptr_t WParam, std::intptr_t) {
  return Reaction(WParam, &TShellBeam::R2UnfAllDeadLoads, &TShellColumn::GetTotDeadUnf);
}
std::intptr_t TMainMsgDispatcher::wmGetR2Live(std::intptr_t WParam, std::intptr_t) {
  return Reaction(WParam, &TShellBeam::R2DesignLiveLoads, &TShellColumn::GetTotLiveUnf);
}
std::intptr_t TMainMsgDispatcher::wmGetR1FactMin(std::intptr_t WParam, std::intptr_t) {
  // The null argument sends columns on to the not-a-number answer.
  return Reaction(WParam, &TShellBeam::R1FactMin, nullptr);
}
std::intptr_t TMainMsgDispatcher::wmGetR2FactMin(std::intptr_t WParam, std::intptr_t) {
  return Reaction(WParam, &TShellBeam::R2FactMin, nullptr);
}

std::intptr_t TMainMsgDispatcher::ReactionByDuration(int ReactNo, std::intptr_t Id,
                                                     std::intptr_t LParam) {
  auto* values = reinterpret_cast<TDurValueArray*>(LParam);
  TBaseItem* item = ItemId(static_cast<int>(Id));
  // With either one missing, the handler returns before writing, so the caller's array keeps its
  // old values.
  if (!values || !item)
    return 0;
  // Clearing comes first so that values from an earlier request do not survive when the item is
  // neither beam nor column, or when reaction 2 is asked of a column. Just these four durations
  // are reset here.
  for (TLoadDur d : {duDead, duLive, duTotal, duBF})
    values->SetDurVal(d, 0);
  if (TShellBeam* b = Beam(Id)) {
    b->ReactionByDuration(ReactNo, *values);
  } else if (ReactNo == 1 && Column(Id)) {
    // FillReacts is reached through TCalcItem, a different view of the object than the one Column
    // returns, hence the cast from the base item. If the cast fails the zeros stand.
    if (auto* calc = dynamic_cast<TCalcItem*>(item))
      calc->FillReacts(1, *values);
  }
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetR1ByDuration(std::intptr_t WParam, std::intptr_t LParam) {
  return ReactionByDuration(1, WParam, LParam);
}
std::intptr_t TMainMsgDispatcher::wmGetR2ByDuration(std::intptr_t WParam, std::intptr_t LParam) {
  return ReactionByDuration(2, WParam, LParam);
}

// ---- steel sections ---------------------------------------------------------------------------

std::intptr_t TMainMsgDispatcher::ListSectionNames(std::intptr_t Letter, std::intptr_t LParam,
                                                   TSectionListOrder Order) {
  auto* list = reinterpret_cast<TStrings*>(LParam);
  const char letter = static_cast<char>(Letter & 0xFF);
  const auto& services = SteelSectionServices();
  // A letter outside the loaded classes, a null list or an unset service leaves the list
  // untouched. The tests run from left to right, so the service is called only after all of them
  // pass.
  if (list && letter != '\0' && SectionClassLetters.find(letter) != std::string::npos &&
      services.ListNames)
    services.ListNames(letter, Order, *list);
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmListSectionNamesA(std::intptr_t WParam, std::intptr_t LParam) {
  return ListSectionNames(WParam, LParam, sloTable);
}
std::intptr_t TMainMsgDispatcher::wmListSectionNamesB(std::intptr_t WParam, std::intptr_t LParam) {
  return ListSectionNames(WParam, LParam, sloDepth);
}
std::intptr_t TMainMsgDispatcher::wmListCheckSections(std::intptr_t WParam, std::intptr_t LParam) {
  return ListSectionNames(WParam, LParam, sloDataFile);
}

std::intptr_t TMainMsgDispatcher::wmGetSecClassName(std::intptr_t WParam, std::intptr_t) {
  const char letter = LetterAt(SectionClassLetters, WParam);
  // An unusable position writes an empty text instead of leaving the mailbox alone, so an older
  // name cannot be taken for this answer.
  SetMainMailbox(letter ? SectionClassName(letter) : std::string());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetSecClassName2(std::intptr_t WParam, std::intptr_t) {
  const char letter = LetterAt(SectionClassLetters, WParam);
  SetMainMailbox(letter ? SectionClassAbbrev(letter) : std::string());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetGradeClassName(std::intptr_t WParam, std::intptr_t) {
  // The letter comes back by value, so nothing refers to the setting's text after this line.
  const char letter = LetterAt(SettingText(cvSteelSecs), WParam);
  SetMainMailbox(letter ? SectionClassName(letter) : std::string());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetGradeClassName2(std::intptr_t WParam, std::intptr_t) {
  const char letter = LetterAt(SettingText(cvSteelSecs), WParam);
  SetMainMailbox(letter ? SectionClassAbbrev(letter) : std::string());
  return 0;
}

// A position outside the loaded class letters gets an empty table, never another class's.
std::intptr_t TMainMsgDispatcher::SectionTable(std::intptr_t Position, int Order) {
  // The unique_ptr frees the table if building its text throws. Ownership is given up only at the
  // return.
  auto table = std::make_unique<TStrings>();
  // The whole parameter is compared here, not its low byte as in LetterAt: position 257 gets an
  // empty table, while the class name requests would read it as 1. The size is cast to a signed
  // type so that a negative position compares correctly.
  if (Position >= 1 && Position <= static_cast<std::intptr_t>(SectionClassLetters.size()) &&
      SteelSectionServices().TableText)
    *table = SteelSectionServices().TableText(SectionClassLetters[Position - 1], Order);
  // After release nothing here will free the table.
  return Ref(table.release());
}
std::intptr_t TMainMsgDispatcher::wmGetSectionTable1(std::intptr_t WParam, std::intptr_t) {
  return SectionTable(WParam, 1);
}
std::intptr_t TMainMsgDispatcher::wmGetSectionTable2(std::intptr_t WParam, std::intptr_t) {
  return SectionTable(WParam, 2);
}
std::intptr_t TMainMsgDispatcher::wmGetSectionTable3(std::intptr_t WParam, std::intptr_t) {
  return SectionTable(WParam, 3);
}

// ---- steel design data of beams and columns ---------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmGetStlBeamData(std::intptr_t WParam, std::intptr_t) {
  TShellSteelBeam* s = SteelBeam(WParam);
  return s ? Ref(s->Data()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetStlBeamBearings(std::intptr_t WParam, std::intptr_t) {
  TShellSteelBeam* s = SteelBeam(WParam);
  return s ? Ref(s->GetBearings()) : 0;
}
// Answers the steel design object (as TShellSteelBeam*).
std::intptr_t TMainMsgDispatcher::wmStlBeamAutoSelect(std::intptr_t WParam, std::intptr_t) {
  TShellSteelBeam* s = SteelBeam(WParam);
  if (!s)
    return 0;
  // The selection runs before the address is returned, so the caller reads the beam as the
  // selection left it.
  s->AutoSelect();
  return Ref(s);
}

std::intptr_t TMainMsgDispatcher::wmGetRestCond(std::intptr_t WParam, std::intptr_t) {
  TShellSteelBeam* s = SteelBeam(WParam);
  return s ? s->RestCond() : 0;
}

std::intptr_t TMainMsgDispatcher::wmGetThisStl(std::intptr_t WParam, std::intptr_t) {
  // A steel beam settles the request here even when it has no section: its null pointer becomes 0
  // and the column lookup is not tried.
  if (TShellSteelBeam* s = SteelBeam(WParam))
    return Ref(s->GetThisStl());
  // A column stores only the index of its section, so the section object has to be looked up
  // through the service.
  if (TShellSteelColumn* c = SteelColumn(WParam))
    if (SteelSectionServices().SectionAt)
      return Ref(SteelSectionServices().SectionAt(c->StlSecIdx()));
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetNoOfSecs(std::intptr_t WParam, std::intptr_t) {
  TShellSteelBeam* s = SteelBeam(WParam);
  return s ? s->GetNoOfSecs() : 0;
}
std::intptr_t TMainMsgDispatcher::wmSetNoOfSecs(std::intptr_t WParam, std::intptr_t LParam) {
  if (TShellSteelBeam* s = SteelBeam(WParam))
    s->SetNoOfSecs(static_cast<int>(LParam));
  return 0;
}

// The facts of a steel beam's current section; false when it has none.
bool TMainMsgDispatcher::CurrentSectionFacts(std::intptr_t Id, TSectionFacts& Facts) const {
  TShellSteelBeam* s = SteelBeam(Id);
  // One null stands for two cases, no steel beam and a steel beam without a section, so the test
  // below covers both.
  TBaseStlSection* section = s ? s->GetThisStl() : nullptr;
  if (!section || !SteelSectionServices().Facts)
    return false;
  Facts = SteelSectionServices().Facts(*section);
  return true;
}

std::intptr_t TMainMsgDispatcher::wmGetStlSecDepth(std::intptr_t WParam, std::intptr_t) {
  TSectionFacts f;
  return CurrentSectionFacts(WParam, f) ? FloatResult(f.Depth) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetStlSecWidth(std::intptr_t WParam, std::intptr_t) {
  TSectionFacts f;
  return CurrentSectionFacts(WParam, f) ? FloatResult(f.Width) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetStlSecIndex(std::intptr_t WParam, std::intptr_t) {
  if (SteelBeam(WParam)) {
    TSectionFacts f;
    // A steel beam without a section answers -1 straight away and does not fall through to the
    // column lookup.
    return CurrentSectionFacts(WParam, f) ? f.IdxNo : -1;
  }
  if (TShellSteelColumn* c = SteelColumn(WParam))
    return c->StlSecIdx();
  return -1;
}

std::intptr_t TMainMsgDispatcher::wmGetStlSecName(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // Any beam ends in this branch. One that is not steel writes no name but still answers 0, which
  // keeps it apart from the -1 for other items.
  if (Beam(WParam)) {
    if (TShellSteelBeam* s = SteelBeam(WParam))
      SetMainMailbox(s->ShortSectName());
    return 0;
  }
  if (Column(WParam)) {
    // The item was not tested for null when fetched; the column lookup above is what allows its
    // use here.
    SetMainMailbox(item->GetStlSecName());
    return 0;
  }
  return -1;
}

std::intptr_t TMainMsgDispatcher::wmSetStlSection(std::intptr_t WParam, std::intptr_t LParam) {
  auto* section = reinterpret_cast<TBaseStlSection*>(LParam);
  const auto& services = SteelSectionServices();
  // Without a section or the facts service nothing is stored, and the handler goes on to the
  // repaint.
  if (section && services.Facts) {
    const TSectionFacts f = services.Facts(*section);
    if (TShellSteelBeam* s = SteelBeam(WParam)) {
      // The index is stored before the grade is looked at, so the warnings below speak of a
      // section that is already in place.
      s->SetStlSecIdx(f.IdxNo);
      // Only S275 is replaced: a cold-formed hollow section on an S275 beam moves it to S355,
      // while a beam with another grade keeps it. Since the ASB case is an else branch, a section
      // marked as both gives one warning, not two.
      if (f.IsCFHollow && s->GetStlGrade() == S275) {
        ShowTaskWarning("Steel grade changed",
                        "The steel grade has been changed to S355 (Dravenko only supports S355 "
                        "cold-formed sections)");
        s->SetStlGrade(S355);
      } else if (f.IsASB && s->GetStlGrade() == S275) {
        ShowTaskWarning("Steel grade changed",
                        "The steel grade has been changed to S355 (ASB sections are not rolled in "
                        "S275 steel)");
        s->SetStlGrade(S355);
      }
      // Set for every chosen section, whether or not the grade was changed, and likewise for a
      // column below.
      s->SetSectionOrder(soCheck);
      TBaseItem* item = ItemId(static_cast<int>(WParam));
      item->SetEdited(true);
      // The refresh comes last, after index, grade, order and edited mark are all set, so that it
      // works from the finished state.
      item->Refresh(0);
    } else if (TShellSteelColumn* c = SteelColumn(WParam)) {
      c->SetStlSecIdx(f.IdxNo);
      c->SetSectionOrder(soCheck);
      // A column is marked edited but gets no grade check and no refresh of its own here.
      ItemId(static_cast<int>(WParam))->SetEdited(true);
    }
  }
  // Runs on every path that gets this far, even when no section was given or the item is neither a
  // steel beam nor a steel column.
  fHost.Repaint();
  return 0;
}

std::intptr_t TMainMsgDispatcher::wmGetStlColumnData(std::intptr_t WParam, std::intptr_t) {
  TShellSteelColumn* c = SteelColumn(WParam);
  return c ? Ref(c->Data()) : -1;
}
std::intptr_t TMainMsgDispatcher::wmGetColSumStress(std::intptr_t WParam, std::intptr_t) {
  TShellSteelColumn* c = SteelColumn(WParam);
  return c ? FloatResult(c->SumStress()) : -1;
}

// ---- columns, posts and pictures --------------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmGetColumnDataOf(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // What() is called below, so a missing item has to leave first.
  if (!item)
    return 0;
  // Kind number and class both have to match. If the cast fails, control moves on to the timber
  // test and in the end to 0.
  if (item->What() == whStlCol)
    if (auto* c = dynamic_cast<TShellSteelColumn*>(item))
      return Ref(c->Data());
  if (item->What() == whTimPost)
    if (auto* p = dynamic_cast<TShellTimberPost*>(item))
      return Ref(p->Data());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetColumnData(std::intptr_t WParam, std::intptr_t) {
  TBaseItem* item = ItemId(static_cast<int>(WParam));
  // A dynamic_cast of a null pointer gives null, so a missing item needs no test of its own and
  // ends at the final 0.
  if (auto* c = dynamic_cast<TShellSteelColumn*>(item))
    return Ref(c->Data());
  if (auto* p = dynamic_cast<TShellTimberPost*>(item))
    return Ref(p->Data());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetColumnLoads(std::intptr_t WParam, std::intptr_t) {
  TShellColumn* c = Column(WParam);
  return c ? Ref(c->Loads()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetColumnLoadCount(std::intptr_t WParam, std::intptr_t) {
  TShellColumn* c = Column(WParam);
  return c ? c->LoadCount() : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetColumnPicture(std::intptr_t WParam, std::intptr_t LParam) {
  TShellColumn* c = Column(WParam);
  // LParam is passed through as the second argument, while the first is fixed at 1.
  return c ? Ref(c->JPEG(1, static_cast<int>(LParam))) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetOLEPicture(std::intptr_t WParam, std::intptr_t LParam) {
  // The cast is the whole kind check: an id that is missing or names another item gives null and
  // so 0.
  auto* page = dynamic_cast<TShellOlePage*>(ItemId(static_cast<int>(WParam)));
  return page ? Ref(page->Picture(static_cast<int>(LParam))) : 0;
}

// ---- timber beams -----------------------------------------------------------------------------

std::intptr_t TMainMsgDispatcher::wmGetTimBeamData(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? Ref(t->Data()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetTimBeamBearings(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? Ref(t->Bearings()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetTimberGrade(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? t->Grade() : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetPComp(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? FloatResult(t->PComp()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetPCompLine(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  // The mailbox is written in both cases, so a caller reading it afterwards gets this item's line
  // or an empty text, not something older.
  SetMainMailbox(t ? t->PCompLine() : std::string());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetTimBeamName(std::intptr_t WParam, std::intptr_t) {
  // Nothing is written for another kind of item, and the return value does not show it.
  if (TShellTimberBeam* t = TimberBeam(WParam))
    SetMainMailbox(t->Name());
  return 0;
}
std::intptr_t TMainMsgDispatcher::wmGetTimBeamNetWidth(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? FloatResult(t->NetWidth()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetTimBeamOAWidth(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? FloatResult(t->OAWidth()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmGetTimBeamDepth(std::intptr_t WParam, std::intptr_t) {
  TShellTimberBeam* t = TimberBeam(WParam);
  return t ? FloatResult(t->D()) : 0;
}
std::intptr_t TMainMsgDispatcher::wmListTimberGrades(std::intptr_t, std::intptr_t LParam) {
  auto* list = reinterpret_cast<TStrings*>(LParam);
  // The service is tested as well as the list, since calling an empty function would fail. When
  // either is missing the caller's list stays as it was.
  if (list && TimberGradeServices().ListTo)
    TimberGradeServices().ListTo(*list);
  return 0;
}
