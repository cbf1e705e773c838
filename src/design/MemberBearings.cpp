// The factory through which design members get their bearings.
#include "design/MemberBearings.h"

#include "foundation/PassFail.h"

#include <utility>

namespace {
// Built on first call and empty until set, so a factory can be installed even during another
// unit's static initialisation.
TMemberBearingsFactory& Factory() {
  static TMemberBearingsFactory factory;
  return factory;
}
} // namespace

TMemberBearingsFactory SetMemberBearingsFactory(TMemberBearingsFactory Factory_) {
  // The previous factory is handed back, so a caller can reinstall it later.
  return std::exchange(Factory(), std::move(Factory_));
}

bool BearingsFail(const TMemberBearings* Bearings) {
  return Bearings != nullptr && (Bearings->Fails(1) || Bearings->Fails(2));
}

std::string BearingFailMsg(const TMemberBearings* Bearings) {
  if (Bearings == nullptr)
    return "";
  const bool r1 = Bearings->Fails(1), r2 = Bearings->Fails(2);
  if (r1 && r2)
    return "Bearings R1 and R2 fail";
  // Exactly one end fails here, so r1 alone settles the number: r1 false means R2.
  if (r1 || r2)
    return std::string("Bearing R") + (r1 ? "1" : "2") + " fails";
  return "";
}

void AddBearingSummaryLines(const TMemberBearings* Bearings, bool WithNotes, TStrings& ts) {
  if (Bearings == nullptr)
    return;
  for (int end = 1; end <= 2; ++end) {
    const std::string line = Bearings->SummaryLine(end);
    // An end without a summary line is skipped whole, its notes and fail mark included.
    if (line.empty())
      continue;
    ts.push_back("<!>Bearing R" + std::to_string(end) + ": " + line +
                 (Bearings->Fails(end) ? PassFailMark(false) : std::string()));
    if (WithNotes)
      MergeTaggedNotes(Bearings->Details(end), &ts, 2, false);
  }
}

std::unique_ptr<TMemberBearings> MakeMemberBearings(TBeamType Type, int ItemNo) {
  // Calling an empty std::function throws std::bad_function_call; nullptr instead is a value the
  // functions above accept.
  if (!Factory())
    return nullptr;
  return Factory()(Type, ItemNo);
}
