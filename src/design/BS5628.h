// Masonry strength to BS5628-1:2005 for padstones and bearing plates: the characteristic strength
// tables, and the local design strength and sheet texts of a 14-character masonry reference.
//
// Masonry reference, characters from 1: mortar designation "0".."3" for (i)..(iv); unit type "0"
// brick, "1" hollow block, "2" solid block; bearing class "1" or "2" (any other: none);
// construction control "0" normal / "1" special; manufacturing control likewise; "_"; unit strength
// in N/mm2 (4 characters, "7.00"); "_"; block thickness in mm (3 characters, "100").
#pragma once

#include <string>

// The reference of a new project: mortar (iii), bricks of 7 N/mm2, normal controls.
inline constexpr const char* DefaultMasonryRef = "20000_7.00_000";

// BS5628-1 Table 2: characteristic compressive strength fk (N/mm2) by mortar index 0..3 and unit
// strength. A strength below the first column, or a bad mortar index, gives 0.000001.
float MasonryStrengthBricks(int mortar, float unitStrength);
float MasonryStrengthBlocks06(int mortar, float unitStrength);
float MasonryStrengthHollowBlocks(int mortar, float unitStrength);
float MasonryStrengthSolidBlocks(int mortar, float unitStrength);

// The number held at 1-based positions first..first+count-1 of a reference, read with either "."
// or "," as the decimal point (references move between locales) and no digit grouping; 0 when
// there is no number there.
float MasonryRefNumber(const std::string& ref, int first, int count);

// The reference as it is stored: its unit strength always with "." as the decimal point.
std::string MasonryRefDotted(const std::string& ref);

// Characteristic strength fk of the masonry, N/mm2; 0 for a reference of 10 characters or fewer.
float MasonryCharStrength(const std::string& ref);
// Local design strength (fk enhanced for the bearing class over the partial factor), N/mm2.
float MasonryDesignStrength(const std::string& ref);
// One-line description of the masonry for the calculation sheet.
std::string MasonryDescription(const std::string& ref);
// The calculation line of the design strength with its table reference.
std::string MasonryDesignStrengthLine(const std::string& ref);
