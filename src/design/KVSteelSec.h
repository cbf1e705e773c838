// The section kinds made from the steel section data file: the information line, web
// slenderness and BS 449 allowable bending stress shared by all, and the shear area of each kind.
#pragma once

#include "design/BaseSteelSec.h"

class TStlSection : public TBaseStlSection {
public:
  float GetWebSR() const override; // d / t
  // BS449-2 Tables 2, 3 and 4 (hollow sections take the Table 2 value at any slenderness).
  float GetPbc(float Lryy, TStlGrade Gr, TStlTable Table) const override;

protected:
  std::string GetInfoLine() const override;
};

// Rolled sections: the web, over the full depth, carries the shear.
class TStlSectionRolled : public TStlSection {
public:
  float GetShearArea() const override;
  std::string GetShearAreaXP() const override;
};

// I sections (UB, UC, RSJ, IPE, HE, ASB) and channels (CH, PFC).
class TStlSectionI : public TStlSectionRolled {};
class TStlSectionCh : public TStlSectionRolled {};

// Hollow sections take half their area in shear.
class TStlSectionHollow : public TStlSection {
public:
  float GetShearArea() const override;
  std::string GetShearAreaXP() const override;
};

class TStlSectionCHS : public TStlSectionHollow {
public:
  float GetWebSR() const override; // D / t
};

class TStlSectionSHS : public TStlSectionHollow {};
class TStlSectionRHS : public TStlSectionHollow {};
