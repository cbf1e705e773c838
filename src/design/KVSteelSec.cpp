// Section kinds: information line, web slenderness, allowable bending stress and shear area.
#include "design/KVSteelSec.h"

#include "design/BS449Tables.h"
#include "foundation/StrUtils.h"

float TStlSection::GetWebSR() const {
  return DBF / WebT;
}

float TStlSection::GetPbc(float Lryy, TStlGrade Gr, TStlTable Table) const {
  // Hollow sections return before DT() is called, so Lryy and Table have no effect on their
  // result.
  if (IsHollow()) {
    return HollowSectionPbc(Gr);
  }
  return PbcFromTables(DT(), Lryy, Gr, Table);
}

std::string TStlSection::GetInfoLine() const {
  std::string line;
  if (!IsHollow()) {
    line = "D=" + FloatStrFixed(static_cast<double>(Depth), 1, false) +
           " mm   B=" + FloatStrFixed(static_cast<double>(Width), 1, false) + " mm   " +
           "t=" + FloatStrFixed(static_cast<double>(WebT), 1, false) +
           " mm   T=" + FloatStrFixed(static_cast<double>(FlangeT), 1, false) + " mm   ";
  }
  line += "I<\\>x</>=" + GradedNumberText(IMajor) + " cm<4>   " +
          "r<\\>y</>=" + FloatStrFixed(static_cast<double>(RadMinor), 2, false) +
          " cm   Z<\\>x</>=" + GradedNumberText(ZMajor) + " cm<3>   ";
  if (IsHollow()) {
    line += "A=" + GradedNumberText(CSA) + " cm<2>";
    // Runs last because it spaces every "=" in the finished line, turning "A=" into "A = "; text
    // appended after it would stay unspaced.
    line = ReplaceAllStr("=", " = ", line);
  }
  return line;
}

// Both dimensions are in mm, so a 10 mm web on a 300 mm depth gives 3000 mm2.
float TStlSectionRolled::GetShearArea() const {
  return WebT * Depth;
}

std::string TStlSectionRolled::GetShearAreaXP() const {
  return FloatStrFixed(static_cast<double>(WebT), 1, false) + " x " +
         FloatStrFixed(static_cast<double>(Depth), 1, false);
}

float TStlSectionHollow::GetShearArea() const {
  // CSA is in cm2 and the 100 converts it to mm2, so 50 cm2 gives 2500 mm2, the same unit as
  // rolled sections.
  return CSA * 0.5f * 100;
}

// Shows the factors of GetShearArea, so the two must change together.
std::string TStlSectionHollow::GetShearAreaXP() const {
  return FloatStrFixed(0.5, 1, false) + " x " + GradedNumberText(CSA) + " x 100";
}

float TStlSectionCHS::GetWebSR() const {
  return Width / WebT;
}
