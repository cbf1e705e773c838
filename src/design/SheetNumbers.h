// Fixed texts of the calculation sheets that hold numbers (factors, formula constants, limits),
// written in the code with "." as decimal point and printed in the screen's form, so that a sheet
// never holds two decimal separators.
#pragma once

#include <string>
#include <string_view>

// Text with every "." that stands between two digits made the screen's decimal separator. A "."
// elsewhere (a sentence's end, the product dot of "0.6.fcu") and every other character stay. Not
// for clause references of a standard ("2.10.6"), which every locale writes with ".".
std::string ScreenDecimals(std::string_view Text);
