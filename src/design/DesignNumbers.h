// Number texts of the design calculations, one routine per rule so that every check line and
// every quality-assurance line of a kind of value reads alike. The rule with 3 decimals below 1,
// 2 below 10, 1 below 100 and none from 100 is GradedNumberText (design/BaseSteelSec.h).
#pragma once

#include <string>

// Fixed-point by a magnitude m (|x| unless the caller names another): MagnitudeDecimals(m)
// decimals. Not grouped.
std::string MagnitudeNumberText(double x);
std::string MagnitudeNumberText(double x, double m);
// 3 decimals when m < 0.5, 2 when m < 25, 1 when m < 100, else none; a magnitude that is not a
// number takes 3 (it prints as "NAN" whatever the decimals).
int MagnitudeDecimals(double m);

// "0.000" for zero; otherwise grouped with 4 decimals below 1, 3 below 10, 2 below 100, 1 below
// 1000, else none.
std::string Graded4NumberText(double x);

// No decimals; grouped only when the screen decimal separator is ".".
std::string WholeNumberText(double x);

// A value of a quality-assurance line: "." as decimal point, never grouped (a comma would split
// the line), decimals by DecimalsForMagnitude.
std::string QANumberText(float x);
