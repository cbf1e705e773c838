// BS449 checks of a steel beam section: hand-calculated beams and the edge cases of the rules.
#include "SteelBeamTestSupport.h"

using namespace stltest;
using kvtest::IsNear;

namespace {

class SteelBeamChecks : public SteelBeamTest {};

TEST_F(SteelBeamChecks, Smoke) {
  Beam(6, {Load('U', duTotal, "15")});
  beam->Data->SpanEffLXP = "0";
  CheckSection("305x165x40 UB", S275);
  std::cout << Joined(beam->PrintLines) << "----\n" << Joined(beam->DispLines);
  EXPECT_THAT(beam->Spanfbc, IsNear(120.536, 0.01));
}

} // namespace
