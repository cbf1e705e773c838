// The beam data container and the beam look-ups through the main window.
#include "beam/DataBeam.h"

#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "shell/KVMessages.h"

#include <stdexcept>
#include <string>

namespace {

// Zero passes the check; only negative numbers throw, before any message is sent.
void CheckItemNumber(int Id) {
  if (Id < 0)
    throw std::out_of_range("Item number out of range: " + std::to_string(Id));
}

} // namespace

TBeamData::TBeamData(int Id) : Loads(std::make_unique<TBeamLoadList>()), fId(Id) {
  Loads->SetDeadLive(PrjInfo.DeadLive());
}

TBeamData::~TBeamData() = default;

// Each container keeps its own list: the contents are copied through the list's Assign and the
// Loads pointer stays, so pointers handed out earlier by BeamDataOf or Loads.get() still point at
// this beam's list.
void TBeamData::Assign(const TBeamData& Src) {
  Loads->SetLocation(Src.Loads->Location());
  Loads->SetSpan(Src.Loads->Span());
  Loads->Assign(Src.Loads.get());
  Loads->SetEdited(true);
}

void TBeamData::DeleteNotes() {
  Loads->GetNotes().clear();
}

TItemTypes ItemWhatOf(int Id) {
  CheckItemNumber(Id);
  const auto kind = SendToMainWindow(WM_GETITEMKIND, Id, 0);
  // The range is tested while the answer is still a plain number, so the cast below sees only
  // values strictly between Nul and ItemKindCount.
  if (kind <= Nul || kind >= ItemKindCount)
    return Nul;
  return static_cast<TItemTypes>(kind);
}

float BeamSpanOf(int Id) {
  CheckItemNumber(Id);
  return SendMainMsgGetFloat(WM_GETBEAMSPAN, Id, 0);
}

TBeamLoadList* BeamLoadListOf(int Id) {
  // The message result is a number that carries the pointer, so 0 arrives as nullptr. Callers must
  // still test the result after the warning.
  auto* list = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, Id, 0));
  if (list == nullptr)
    ShowTaskWarning("Error", "Could not find beam load list for item " + std::to_string(Id));
  return list;
}

TBeamData* BeamDataOf(int Id) {
  auto* data = reinterpret_cast<TBeamData*>(SendToMainWindow(WM_GETBEAMDATA, Id, 0));
  if (data == nullptr)
    ShowTaskWarning("Error", "Could not find beam data for item " + std::to_string(Id));
  return data;
}
