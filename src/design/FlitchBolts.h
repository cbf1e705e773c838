// The bolting of a flitch beam: the capacity of one bolt in double shear through the two timber
// members and the steel plate (BS5268-2:2002 Annex G), the bolts that carry the plate's share of
// each end reaction into the plate, the least number across the span and a bolting pattern.
// Bolts are reported, never checked against a number provided.
#pragma once

#include <string>
#include <vector>

struct TFlitchBoltInput {
  int d = 16;           // bolt diameter, mm
  int Offset = 0;       // bolt centres from the beam's centre line, mm
  float B = 0;          // timber width, both members together, mm
  float t = 0;          // plate thickness, mm
  float D = 0;          // timber depth, mm
  float K3 = 1;         // load-duration factor
  int CharDensity = 0;  // characteristic density of the grade, kg/m3 (0: not known)
  float K9Four = 1;     // K9 of the grade for four members; above 1.2 marks a softwood
  float rS = 0;         // the plate's share of the load
  float R1 = 0, R2 = 0; // unfactored end reactions, kN
  float Span = 0;       // m
};

struct TFlitchBolts {
  float c = 0, Gamma = 0;   // duration coefficient and divisor
  float rhoK = 0;           // density used, kg/m3
  bool DensityGiven = true; // false: 310 kg/m3 was taken
  float My = 0;             // bolt yield moment, Nmm
  float fh0 = 0, K90 = 0, fh1 = 0;
  float G7 = 0, G8 = 0, G9 = 0, G10 = 0; // kN
  float F = 0;                           // capacity per bolt, kN
  std::string Label;                     // which equation limits F
  float n1 = 0, n2 = 0;                  // bolts needed at R1 and R2
  int Count1 = 0, Count2 = 0;            // the same rounded up
  int N = 0;                             // bolts across the span
  bool Pattern = false;                  // a bolting pattern is recommended
  int Spacing = 0;                       // its bolt spacing, mm
};

// The capacities, counts and pattern.
TFlitchBolts FlitchBoltDesign(const TFlitchBoltInput& In);
// The calculation's print lines of the bolting, after the half line that opens it.
std::vector<std::string> FlitchBoltLines(const TFlitchBoltInput& In, const TFlitchBolts& Bolts);
