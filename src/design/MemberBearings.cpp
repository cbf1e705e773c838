// The factory through which design members get their bearings.
#include "design/MemberBearings.h"

#include <utility>

namespace {
TMemberBearingsFactory& Factory() {
  static TMemberBearingsFactory factory;
  return factory;
}
} // namespace

TMemberBearingsFactory SetMemberBearingsFactory(TMemberBearingsFactory Factory_) {
  return std::exchange(Factory(), std::move(Factory_));
}

std::unique_ptr<TMemberBearings> MakeMemberBearings(TBeamType Type, int ItemNo) {
  if (!Factory())
    return nullptr;
  return Factory()(Type, ItemNo);
}
