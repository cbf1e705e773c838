// The concrete load list of a member: creates loads of the right class from input records (a
// member without span gets the cantilever kinds).
#pragma once

#include "beam/CustomBeamLoad.h"

class TBeamLoadList : public TCustomBeamLoadList {
public:
  TBeamLoadList() = default;

  // Creates, appends and returns a load for the record; nullptr for an unknown type letter.
  TCustomBeamLoad* AddLoad(const TBeamLoadRec& Src);

  // The member's own-weight load, or nullptr when it has none.
  TCustomBeamLoad* FindOWLoad() const;
};
