// Steel column settings and the process-wide default that a new column copies.
#include "columns/DataSteelCol.h"

#include "design/BeamSteelData.h"
#include "design/SteelSectionList.h"

#include <memory>

namespace {

// Keeps one shared settings object in a function-local static and copies between it and the
// columns through Assign. DefaultColumnData makes the object when it is missing, so a call after
// FreeDefaultColumnData starts again from the fixed values, and references taken before the free
// are dead.
std::unique_ptr<TColumnData>& DefaultObject() {
  static std::unique_ptr<TColumnData> data;
  return data;
}

} // namespace

TColumnData::TColumnData() {
  fStlSecIdx = DefaultColumnSectionIdx;
  fShowDetails = true;
}

void TColumnData::Assign(const TBaseColData* Source) {
  if (!Source || Source == this)
    return;
  TBaseColData::Assign(Source);
  // A source of another kind has given its shared settings by now and leaves the steel ones as
  // they were.
  const auto* s = dynamic_cast<const TColumnData*>(Source);
  if (!s)
    return;
  fUseWhat = s->fUseWhat;
  fStlGrade = s->fStlGrade;
  fStlSort = s->fStlSort;
  fBase = s->fBase;
  BaseFactor = s->BaseFactor;
  Basefcu = s->Basefcu;
  fBaseB = s->fBaseB;
  fBaseD = s->fBaseD;
  fBaseT = s->fBaseT;
  fBaseMinB = s->fBaseMinB;
  fBaseMinD = s->fBaseMinD;
  fBaseMinT = s->fBaseMinT;
  fStlSecIdx = s->fStlSecIdx;
  Notes = s->Notes;
  Unread = s->Unread;
}

void TColumnData::CopyDefault() {
  Assign(&DefaultColumnData());
}

void TColumnData::MakeDefault() {
  TColumnData& d = DefaultColumnData();
  d.Assign(this);
  d.Notes.clear();
  d.Unread.Clear();
}

TColumnData& DefaultColumnData() {
  std::unique_ptr<TColumnData>& d = DefaultObject();
  if (!d) {
    d = std::make_unique<TColumnData>();
    d->SetUseWhat("BC");
    d->SetStlGrade(S355);
    d->SetStlSecIdx(DefaultColumnSectionIdx);
    d->SetStlSort(soWeight);
    d->SetShowDetails(true);
  }
  return *d;
}

void ResetDefaultColumnData() {
  TColumnData& d = DefaultColumnData();
  d.SetUseWhat("BC");
  // Replaces the S355 that DefaultColumnData gives a default it has just made.
  d.SetStlGrade(DefaultStlGrade);
  d.SetStlSort(soWeight);
  d.SetShowDetails(true);
}

void FreeDefaultColumnData() {
  DefaultObject().reset();
}
