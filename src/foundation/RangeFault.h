// The messages that name a number outside the range a field takes, worded alike by every editor
// and by the checks of values read from a project file.
#pragma once

#include <string>

// A number as a message names it: as short as it reads ("2.5", "40.0", at most 3 decimals), or
// "not a number".
std::string MessageNumber(double x);

// Value lies outside Lo..Hi (a value that is not a number is outside). LoOpen: the value must be
// above Lo, not equal to it.
bool OutsideRange(double Value, double Lo, double Hi, bool LoOpen);

// "<value><Unit> is outside the range <Lo><Unit> to <Hi><Unit>", "above " before Lo when LoOpen,
// the value named by ValueText as the caller gives it.
std::string OutsideRangeText(const std::string& ValueText, double Lo, double Hi,
                             const std::string& Unit, bool LoOpen);

// "<Field> " + OutsideRangeText of Value when Value lies outside Lo..Hi; empty when it is inside.
std::string RangeFaultText(const std::string& Field, double Value, double Lo, double Hi,
                           const std::string& Unit, bool LoOpen);
