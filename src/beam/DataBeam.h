// The container of a beam's load list, and the look-ups through which code that knows only an
// item number reaches a beam's kind, span, load list or data (asked of the main window).
#pragma once

#include "beam/BeamLoadList.h"
#include "projects/ItemTypes.h"

#include <memory>

class TBeamData {
public:
  // The list takes its dead-and-live mode from the open project.
  explicit TBeamData(int Id);
  ~TBeamData();
  TBeamData(const TBeamData&) = delete;
  TBeamData& operator=(const TBeamData&) = delete;

  int Id() const { return fId; }
  void SetId(int Value) { fId = Value; }

  // Location, span and loads of Src; the item number stays. The list is marked edited.
  void Assign(const TBeamData& Src);
  void DeleteNotes();

  // Owned, never replaced.
  std::unique_ptr<TBeamLoadList> Loads;

private:
  int fId = 0;
};

// The kind of item Id; Nul when there is none. A negative number is a range error.
TItemTypes ItemWhatOf(int Id);
// The span of beam Id (not-a-number when there is none). A negative number is a range error.
float BeamSpanOf(int Id);
// The load list or data of beam Id; nullptr after the "Error" warning when there is none.
TBeamLoadList* BeamLoadListOf(int Id);
TBeamData* BeamDataOf(int Id);
