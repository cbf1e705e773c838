// The process-wide list of timber strength classes and species: grade stresses, moduli, densities
// and K9 factors, filled from the built-in table or from the user's timber grade file, and written
// back to a new grade file. Items keep a grade by its index in this list and look it up again each
// time they use it, because reading a grade file replaces every grade.
#pragma once

#include <array>
#include <string>
#include <vector>

// One strength class or species with its BS5268-2 grade values.
class TTimGrade {
public:
  // The argument order is that of the grade tables, not that of the fields: b is pb, pc Pcomp,
  // ac Acomp, s ps, min and mean the moduli, k92..k94 K9fact[2..4], then the densities.
  TTimGrade(std::string sp, float b, float pc, float ac, float s, int min, int mean, float k92,
            float k93, float k94, int CDens, int MDens);
  // The densities; a density of 0 is filled from the grade's name on first read (600 kg/m3 with
  // a warning for a name no rule knows) and stored.
  int CharDensity();
  int MeanDensity();

  // The grade's line in the timber grade file.
  std::string SpecLine();

  std::string
      GradeText;        // name of the class or species and grade ("C24", "Oak TH1"); the search key
  float ps = 0;         // shear stress parallel to the grain, N/mm2
  float pb = 0;         // bending stress parallel to the grain, N/mm2
  float Pcomp = 0;      // compression stress perpendicular to the grain, N/mm2
  float Acomp = 0;      // compression stress parallel to the grain, N/mm2
  int Emin = 0;         // minimum modulus of elasticity, N/mm2
  int Emean = 0;        // mean modulus of elasticity, N/mm2
  int FCharDensity = 0; // characteristic density, kg/m3; 0 until known
  int FMeanDensity = 0; // mean density, kg/m3; 0 until known
  // BS5268-2 K9 (E of 1 to 4 members acting together), indexed by the number of members;
  // element 0 is unused and element 1 is always 1.0.
  std::array<float, 5> K9fact{0.0F, 1.0F, 1.0F, 1.0F, 1.0F};
};

class TTimberList {
public:
  // The built-in table.
  TTimberList();

  // Replaces every grade by the 38 built-in grades and stores "DEFAULT" as the timber data file
  // setting.
  void Defaults();

  int Count() const { return static_cast<int>(fGrades.size()); }
  // The grade at Index, which must lie in 0 .. Count - 1 (std::out_of_range otherwise).
  TTimGrade& Items(int Index);
  const TTimGrade& Items(int Index) const;

  // Index of the last grade whose GradeText equals qGrade exactly, -1 when none.
  int ListPos(const std::string& qGrade) const;
  // Appends every GradeText, in list order.
  void ListTo(std::vector<std::string>& ts) const;
  // E in N/mm2 of grade pil for nom members: 1 member Emin, 2 to 4 Emin x K9 rounded half up,
  // any other count (0 = load-sharing system) Emean; 1 for a grade index outside the list.
  int GetEvalue(int pil, int nom) const;

  // Reads the timber grade file fn ("DEFAULT" in any case: the built-in table). A missing file,
  // or one without grade lines, falls back to the built-in table with a warning and fn comes
  // back as "DEFAULT". A grade with a value that cannot be read or lies outside the range its
  // meaning allows, and a line of more or fewer items than a grade line has, are left out and told
  // in one warning naming line and field; the file is then not rewritten. A file of an older form
  // (grades without densities) is rewritten in the current form after its backup copy was made.
  void ReadTimberDataFile(std::string& fn);
  // Writes the list to a new file Name (never over an existing file). True when written; a
  // refusal or failure has been reported to the user.
  bool SaveTo(const std::string& Name);

  // Grows by one on every refill of the list, so that a caller can tell that indexes taken
  // before may now name other grades.
  int Generation() const { return fGeneration; }

private:
  void Refill();
  void AppendMissingGlulamGrades();

  std::vector<TTimGrade> fGrades;
  int fGeneration = 0;
};

// The global list, created with the built-in table on first call.
TTimberList& TimberGrades();
// GetEvalue of the global list.
int TimberEValue(int pil, int nom);
// The E the editor offers for a wet (service class 3) member: four fifths of the dry E, truncated.
int WetTimberEValue(int DryE);
// ReadTimberDataFile of the global list.
void ReadTimberGrades(std::string& fn);
// SaveTo of the global list.
bool SaveTimberGrades(const std::string& Name);
int TimberGradeCount();
// The last grade whose GradeText equals name; the first grade when none does.
TTimGrade& FindTimberGrade(const std::string& name);
// The grade at Index of the global list. An index outside the list gives the first grade, after a
// warning (one per index until the list is next refilled): a stored grade number that no longer
// fits the list must never end the program.
TTimGrade& TimberGradeAt(int Index);
// Frees the global list (at main-window close); the next TimberGrades creates it again.
void FreeTimberGrades();
