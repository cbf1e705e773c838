// The section-type check boxes of the steel editors: one box per steel section class letter,
// captioned with the class abbreviation and hinted with the class name.
#pragma once

#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;

// Creates one check box per letter of Letters in Box, laid out in columns filled top to bottom
// (at most six columns, at most 19 letters), named Prefix + 1, 2, ... An empty Letters is first
// replaced by the class letters of the loaded steel data, an empty Prefix by "cbStlSec". A box
// whose class has no abbreviation is disabled. Answers the boxes in letter order.
std::vector<QCheckBox*> CreateSectionTypeCheckBoxes(QGroupBox* Box, std::string Prefix,
                                                    std::string& Letters);
