// The small steel vocabulary shared by the beam editor, the section window, steel beam and column
// design: steel option enumerations, section class letters with their abbreviations and names,
// designation spacing, standard plate sizes and the design strength of the two steel grades.
#pragma once

#include <string>

// Ordinals are stored in project files and passed in window messages: never reorder.
enum TUseAdvSteel { uAdvUse, uAdvFlag, uAdvIgnore };
enum TStlOrder { soCheck, soWeight, soDepth, soTable };
enum TStlTable { Table3, Table4 };
enum TSectClass { seUnknown, sePlastic, seCompact, seSemiCompact, seSlender, seNonSlender };
enum TStlGrade { S275, S355 };
enum TBFExposure {
  BFOmit,
  BFIntPlain,
  BFIntBolted,
  BFIntWeldedMod,
  BFIntWeldedSev,
  BFIntWeldedVSev,
  BFExtPlain,
  BFExtBolted,
  BFExtWeldedMod,
  BFExtWeldedSev,
  BFExtWeldedVSev
};
enum TSteelDataFileFormat { SDFUnknown, SDF20, SDF23, SDF24 };
enum TC1source { c1TakeAs1, c1Auto, c1User };

// "S275" or "S355".
const char* StlGradeName(TStlGrade grade);

// Class letters of the sections that the loaded steel section data provides, one per class;
// empty until the steel data has been read.
extern std::string SectionClassLetters;

// The abbreviation of a section class letter ("UB", "RHS", ...; "?" + letter for an unknown one).
// B, C and P give "UKB", "UKC" and "UKPFC" while the UK-designation naming setting is on; the
// two-argument form takes that choice from the caller.
std::string SectionClassAbbrev(char letter);
std::string SectionClassAbbrev(char letter, bool advanceNames);

// The descriptive name of a class letter, shown as a hint; line breaks are carriage returns.
std::string SectionClassName(char letter);

// The class letter of a designation or family abbreviation, or the character 0 when none matches.
char SectionClassOfAbbrev(const std::string& designation);

// "305x165x40 UB" -> "305 x 165 x 40 UB" and back.
std::string SpacedSectionName(const std::string& designation);
std::string CompactSectionName(const std::string& designation);

// Plate sizes rounded up to what is rolled and cut in practice.
int RoundUpPlateDim(int a);
float StdPlateThickness(float x);

// Design strength py in N/mm2 by grade and thickness in mm.
int SteelFy(TStlGrade grade, float thickness);

// Letter filters for the lists of section classes offered.
void RemoveSpecialSectionTypes(std::string& letters);
void KeepIHSectionTypes(std::string& letters);
