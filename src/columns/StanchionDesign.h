// A steel section checked as a column to BS 449-2 by permissible stresses, on plain inputs:
// slenderness against the clause 33 limit, fc against pc (Table 17), fbc about both axes against
// pbc (clause 19, Tables 2, 3 and 4) and the clause 14.a interaction
// fc/pc + fbc,x/pbc,x + fbc,y/pbc,y <= 1, all with unfactored loads. The column item gathers the
// inputs from its loads and settings and writes the sheet lines built here.
#pragma once

#include "projects/ItemTypes.h"

#include <array>
#include <string>
#include <vector>

class TBaseStlSection;

// BS449-2 clause 33: the greatest slenderness of a compression member carrying dead and imposed
// loads.
inline constexpr float MaxStanchionSlenderness = 180;

struct TStanchionInput {
  const TBaseStlSection* Section = nullptr;
  TStlGrade Grade = S275;
  float Lex = 0, Ley = 0;   // effective lengths, m
  float F = 0;              // unfactored total axial load, kN
  float Dead = 0, Live = 0; // its unfactored dead and live parts, kN
  float Mx = 0, My = 0;     // net moments carried by the member (never negative), kNm
  float AddMomentMaj = 0;   // the user's additional moment about xx, kNm
};

struct TStanchionResult {
  float SRx = 0, SRy = 0, SR = 0;
  bool TooSlender = false; // SR above 180 or not a number: nothing else is computed
  float fc = 0, pc = 0, Pc = 0;
  float fbcx = 0, fbcy = 0, pbcx = 0, pbcy = 0;
  std::string PbcxTableName, PbcyTableName;
  std::array<float, 3> StressRatio{}; // axial, major-axis bending, minor-axis bending
  float SumStress = 0;
  std::string QARatio1, QARatio2, QARatio3;
  TFailModes FailModes;
  // No fail mode and a sum of ratios that is a number not above 1.
  bool Adequate() const;
};

TStanchionResult StanchionCheck(const TStanchionInput& In);

// The sheet lines of the slenderness limit (clause 33) when the member is too slender.
void AddStanchionSlenderLines(const TBaseStlSection& Sec, float SR,
                              std::vector<std::string>& PrintLines,
                              std::vector<std::string>& DispLines);

// The section property lines; the section line holds "<s>".
void AddStanchionSectLines(const TBaseStlSection& Sec, TStlGrade Grade,
                           std::vector<std::string>& PrintLines,
                           std::vector<std::string>& DispLines);

// The compression, bending and interaction lines. EffLenXPMajor and EffLenXPMinor are the
// effective-length expressions as the user gave them (shown when they refer to the length).
void AddStanchionCheckLines(const TStanchionInput& In, const TStanchionResult& R,
                            const std::string& EffLenXPMajor, const std::string& EffLenXPMinor,
                            std::vector<std::string>& PrintLines,
                            std::vector<std::string>& DispLines);

// An effective-length expression made ready for the design: digits only get ".0 m.", another
// plain number " m."; otherwise every "l" becomes "L". "0" stays as it is.
std::string NormaliseStanchionEffLen(const std::string& XP);
// The text to evaluate for an effective length in m: every "L" replaced by "*" and the length
// with 3 decimals.
std::string StanchionEffLenExpr(const std::string& XP, float Lengthm);
