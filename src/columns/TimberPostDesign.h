// The arithmetic of a timber post or stud designed to BS5268-2:2002 as a permissible-stress member:
// modification factors, slenderness and K12, axial and bending stresses and their interaction
// (2.11.6), over plain numbers, and the calculation lines written from its results. The post item
// evaluates its inputs, calls DesignTimberPost and writes TimberPostLines.
#pragma once

#include "projects/ItemTypes.h"

#include <functional>
#include <string>
#include <vector>

class TTimGrade;

struct TPostDesignInput {
  float b = 0;     // width, mm
  float d = 0;     // depth, mm
  float LeX = 0;   // effective length about the major (x-x) axis, m
  float LeY = 0;   // effective length about the minor (y-y) axis, m
  float Load = 0;  // total unfactored axial load, kN
  float Mx = 0;    // design moment about x-x, kNm (magnitude)
  float My = 0;    // design moment about y-y, kNm (magnitude)
  int K3idx = 0;   // 0 long, 1 medium, 2 short, 3 very short term
  int Members = 1; // 0 load-sharing system, 1 to 4 members acting together
  bool Wet = false;
  int FlagIf = 0; // per cent; 0 or less: no flagging
};

struct TPostDesign {
  float K2b = 1, K2c = 1, K2E = 1; // service class 3 factors, BS5268-2 Table 16
  float K3 = 1;                    // load duration, Table 17
  float K7x = 1, K7y = 1;          // depth factors from d and from b, 2.10.6
  std::string K7xFormula, K7yFormula;
  float K8 = 1;              // load sharing
  int Members = 1;           // members taken for K9 (1 to 4)
  float K9 = 1;              // E of members acting together, Table 20
  float Zxx = 0, Zyy = 0;    // cm3
  bool MinorCritical = true; // slenderness governs about y-y
  float Dim = 0;             // the dimension across the critical axis, mm
  float Le = 0;              // its effective length, m
  float r = 0;               // radius of gyration, mm
  float Lambda = 0;          // slenderness Le/r
  float E = 0;               // modulus for K12, N/mm2 (0 when lambda < 5)
  float SigmaE = 0;          // Euler stress, N/mm2 (0 when lambda < 5)
  float SigmaC = 0;          // grade compression stress x K2c x K3, N/mm2
  float K12 = 1;
  float SigmaCadm = 0, SigmaCa = 0;
  float SigmaMadmX = 0, SigmaMaX = 0;
  float SigmaMadmY = 0, SigmaMaY = 0;
  float f = 1; // interaction factor 1 - 1.5 sigma_c,a K12 / sigma_e
  float RatioA = 0, RatioXX = 0, RatioYY = 0, Ratio = 0;
  TFailModes Fails, Flags;
};

// K7 of a post dimension h (mm) and the formula text shown after "K7 (depth factor)".
float PostDepthFactor(std::string& formula, float h);

// K12 of BS5268-2 Annex B for slenderness lambda, modulus E and compression stress sigmaC
// (grade stress x K2 x K3), eta = 0.005 lambda; 1 below a slenderness of 5.
float PostK12(float lambda, float E, float sigmaC);

// The design of a section b x d of grade g under the input's loads. Needs b and d above 0.
TPostDesign DesignTimberPost(const TPostDesignInput& in, const TTimGrade& g);

// The texts of the post that the calculation lines show besides the design results.
struct TPostTexts {
  std::string GradeName;
  std::string Location;
  std::string WidthXP, DepthXP; // as stored
  std::string LeXXP, LeYXP;     // effective length expressions as stored
  float Lengthm = 0;
};

struct TPostLines {
  std::vector<std::string> Disp;
  std::vector<std::string> Print;
};

// The display and print lines of a design (the heading to the combined check). loadLines adds the
// load table of the load list to both lists where it belongs.
void TimberPostLines(TPostLines& out, const TPostTexts& t, const TPostDesignInput& in,
                     const TPostDesign& r, const TTimGrade& g,
                     const std::function<void(TPostLines&)>& loadLines);
