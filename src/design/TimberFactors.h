// BS5268-2:2002 modification factors of a timber beam member and the parts of its design run that
// come before the solid, glulam or flitch checks: the design actions, the grade in use, K2, K3, K7,
// K8, the glulam factors, the heading and factor lines of the calculation, the permissible-stress
// lines and the bolt-hole factor of flitch beams. The timber design item holds a TTimberFactors and
// calls these in the order of its design run.
#pragma once

#include "design/DataTimberBeam.h"

#include <string>
#include <vector>

struct TTimberFactors {
  float K2Bending = 1; // service class 3 (wet) factors, BS5268-2 Table 16
  float K2Compression = 1;
  float K2Shear = 1;
  float K2E = 1;
  float K3 = 1;          // load duration, Table 17
  float K7 = 1;          // depth, 2.10.6
  std::string K7Formula; // shown after "K7 (depth factor)"
  float K8 = 1;          // load sharing, 2.9 and 2.10.11
  float K9 = 1;          // E of members acting together; set by the solid and glulam design
  float K15 = 1;         // glulam bending, Table 24
  float K18 = 1;         // glulam compression perpendicular to the grain
  float K19 = 1;         // glulam shear
  float K20 = 1;         // glulam E
  float KGluComp = 1;    // combined-grade glulam: bending and axial compression x 0.95
};

// The design moment and shear of a member: the span maxima, or a cantilever's root values when
// larger, at either end alike: the member is one prismatic section, so the span checks take the
// largest moment and shear it carries, the hogging moment over either support included.
struct TTimberDesignActions {
  float MaxBM = 0;
  float MaxSF = 0;
  bool MaxBMOnSpan = true;
  bool MaxSFOnSpan = true;
};
struct TCantileverRoot {
  float Len = 0; // m; no cantilever when not above 0
  float BM = 0;  // kNm
  float SF = 0;  // kN
};
TTimberDesignActions TimberDesignActions(float SpanMaxBM, float SpanMaxSF, TCantileverRoot Left,
                                         TCantileverRoot Right);

// Settles the grade a design run uses and answers its index in the timber grade list: the grade
// at Data.GradeNo (the first grade, with a warning, when that lies outside the list; GradeNo is
// then left as it is); a solid member given a glulam grade gets C24 instead, with a notice naming
// item ItemId, and GradeNo follows. An ENet of 0 becomes the E of that grade for Data.Members.
int SettleTimberGrade(TBeamTimberData& Data, int ItemId);

// K7 for a depth h in mm, and the formula text shown after "K<\>7 </>(depth factor)".
float DepthFactorK7(std::string& formula, float h);

// K15 of a glulam member of n laminations, by the C16 or the C24 column of BS5268-2 Table 24.
float GlulamK15(bool C16Column, int n);

// Sets every factor for the member's settings and depth D (mm): K2 (wet), K3, K7, K8 and, for a
// glulam member, K15, K18, K19, K20 and KGluComp. A glulam member's lamination count is raised to
// 3 and a thickness of 0 or less becomes 33 mm, both stored in Data. A K3value outside 0..3 throws
// std::out_of_range. K9 is left at 1 for the member design to set.
TTimberFactors TimberFactorsFor(TBeamTimberData& Data, float D);

// What the heading and factor lines of a timber calculation show.
struct TTimberHeading {
  std::string GradeSpec; // the grade in use
  std::string Name;      // the member's size and grade text
  float SelfWeight = 0;  // kg/m
  float Z = 0;           // cm3
  float I = 0;           // cm4
  bool Flitched = false;
  float PlateZ = 0;      // cm3
  float PlateI = 0;      // cm4
  float K8A = 1;         // a flitch beam's load-sharing factor, stated in place of K8
  std::string WidthNote; // what the width is, when the size alone could be misread; or empty
};
// The note that says a member of several timbers is as wide as its size says in all, for a size
// whose width text does not itself name the count ("47" for two members reads "Width 47 mm is
// the overall width of the 2 members together"); a flitch beam's two timbers are each half of it.
// Empty for one member, a load-sharing system, glulam, an open width and a text such as "2no 47"
// that names the count of members the member has.
std::string TimberWidthNote(const TBeamTimberData& Data, float B);
// The print lines that open a timber calculation: heading, section properties, grade and member
// arrangement, and the modification factors.
std::vector<std::string> TimberHeadingLines(const TTimberHeading& Heading,
                                            const TBeamTimberData& Data, const TTimberFactors& F);
// The display lines that open it.
std::vector<std::string> TimberHeadingDisplayLines(const std::string& Name,
                                                   const std::string& WidthNote = "");

// The permissible bending and shear stress lines of the solid and glulam design, for the grade
// stresses pb and ps, ending with the permissible values Pbc and Pv.
std::string PermBendingLine(const TTimGrade& Gr, const TTimberFactors& F, bool IsGlulam, float Pbc);
std::string PermShearLine(const TTimGrade& Gr, const TTimberFactors& F, bool IsGlulam, float Pv);
// The same lines of the flitch design with its load-sharing factor K8A.
std::string PermBendingLineK8A(const TTimGrade& Gr, const TTimberFactors& F, float K8A, float Pbc);
std::string PermShearLineK8A(const TTimGrade& Gr, const TTimberFactors& F, float K8A, float Pv);

// TRADA GD9: the modified load-sharing factor K8A of a flitch beam whose plate carries the share
// rS of the load: 1.04 while the plate carries from 0.2 to 0.8 of it, else 1.0.
float FlitchK8A(float rS);

// The factor on bending stress for two bolt holes of diameter a (mm) at b mm either side of the
// centre line of a member h mm deep (timber or plate); never below 1.
float HoleFactor(int a, int b, float h);
