// One rolled or hollow steel section from the steel section data file: its family, designation,
// dimensions and properties, its names in several forms, and what the steel checks, columns,
// bearings and section lists derive from them. Sections are shared reference data owned by the
// section list; items hold a section by its index number and never copy or free it.
#pragma once

#include "projects/SteelFuncs.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// A rectangle in pixels, right and bottom exclusive.
struct TPixelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

class TBaseStlSection {
public:
  TBaseStlSection() = default;
  virtual ~TBaseStlSection() = default;
  TBaseStlSection(const TBaseStlSection&) = delete;
  TBaseStlSection& operator=(const TBaseStlSection&) = delete;

  // Data read from the file (mm for dimensions, cm for radii and the centroid distance, cm2,
  // cm3, cm4).
  std::string SecFamily; // family abbreviation as written in the file
  std::string NomD, NomW, NomWt;
  float Wt = 0;    // kg/m = CSA x 0.785
  float Depth = 0; // D (outside diameter or depth of a hollow section)
  float Width = 0; // B
  float WebT = 0;  // t (wall thickness of a hollow section)
  float FlangeT = 0;
  float IMajor = 0, IMinor = 0;
  float SMajor = 0, SMinor = 0; // SMinor is not in the file
  float ZMajor = 0;
  float RadMajor = 0, RadMinor = 0;
  float WarpConstIw = 0, TorsConstIt = 0; // not in the file
  std::uint32_t SizeIdx = 0;
  float RootRad = 0, DBF = 0, CSA = 0;
  float BuckP = 0, TorsIdx = 0, CentroidFmWeb = 0;
  // Successors in the weight, depth and table chains (index soWeight, soDepth, soTable).
  std::array<TBaseStlSection*, 4> Next{};

  // Fills the section from one record of the data file (blanks already removed, the ">" marker
  // of the 24-item form already cut off). Clears the cached names first. Every number is read
  // whole, as stored numbers are; False, with Fault (when given) saying which field and why, for
  // a record with a number that cannot be read or a field outside the range its meaning allows
  // (alone, and against the fields it is part of), or a nominal size that is empty or no size
  // (no number above 0): such a section must never be designed with.
  bool ProcessFileDataLine(TSteelDataFileFormat Fmt, std::string qData,
                           std::string* Fault = nullptr);

  int IdxNo() const { return fIdxNo; }
  void SetIdxNo(int Value) { fIdxNo = Value; }

  char SecCode() const { return fSecCode; }
  // Stores the class letter and sets every family flag from it.
  void SetSecCode(char Letter);

  bool IsIBeam() const { return fIsIBeam; }
  bool IsChannel() const { return fIsChannel; }
  bool IsHE() const { return fIsHE; }
  bool IsEuroI() const { return fIsEuroI; }
  bool IsSFB() const { return fIsSFB; }
  bool IsASB() const { return fIsASB; }
  bool IsAdvance() const { return fIsAdvance; }
  bool IsHollow() const { return fIsHollow; }
  bool IsCFHollow() const { return fIsCFHollow; }
  bool IsHFHollow() const { return fIsHFHollow; }
  bool IsCHS() const { return fIsCHS; }
  bool IsSHS() const { return fIsSHS; }
  bool IsRHS() const { return fIsRHS; }
  bool IsHFCHS() const { return fIsHFCHS; }
  bool IsHFSHS() const { return fIsHFSHS; }
  bool IsHFRHS() const { return fIsHFRHS; }
  bool IsHFRHSz() const { return fIsHFRHSz; }
  bool IsHFRHSyy() const { return fIsHFRHSyy; }
  bool IsCFCHS() const { return fIsCFCHS; }
  bool IsCFSHS() const { return fIsCFSHS; }
  bool IsCFRHS() const { return fIsCFRHS; }
  bool IsCFRHSz() const { return fIsCFRHSz; }
  bool IsCFRHSyy() const { return fIsCFRHSyy; }

  // Sets IsAdvance for the UK-designation sizes that replace older ones.
  void CheckAdvance();
  // Clears the cached names so that they are rebuilt with the naming setting now in force.
  void ZapName();

  // Names (cached until ZapName). Name is the designation and the key of the section list.
  const std::string& Name() const;
  std::string TrimName() const;
  const std::string& LongName() const;
  const std::string& CheckListName() const;
  // The extended name and the weight and information texts hold numbers in the screen's form at
  // the time they are asked for: a text kept from an earlier call could hold another decimal
  // separator than the sheet it is printed on.
  virtual std::string GetExtendedName(TStlGrade Gr) const;
  std::string WeightStr() const;
  std::string InfoLine() const;
  virtual std::string GetInfoDimsLine() const { return std::string(); }

  // Geometry and strength.
  float DT() const;
  float SBL() const; // stiff bearing length, mm
  float Zy() const;  // minor-axis elastic modulus, cm3
  virtual int GetPy(TStlGrade Gr) const;
  virtual float GetOffsetAdj(int x) const;
  virtual float GetMomCap(TStlGrade Gr) const;

  // Shear area in mm2 with the expression printed beside it.
  virtual float GetShearArea() const = 0;
  virtual std::string GetShearAreaXP() const = 0;
  virtual std::string ShearAreaDesc() const { return std::string(); }
  virtual float GetWebSR() const = 0;
  float ShearArea() const { return GetShearArea(); }
  std::string ShearAreaXP() const { return GetShearAreaXP(); }
  float WebSR() const { return GetWebSR(); }

  // BS 449 allowable compressive bending stress for an effective length / ry of Lryy; 0 when the
  // section lies outside the tables.
  virtual float GetPbc(float Lryy, TStlGrade Gr, TStlTable Table) const = 0;

  // Keys of the weight, depth and table chains.
  std::string SortNameWeight() const;
  std::string SortNameDepth() const;
  std::string SortNameTable() const;

  // One row of the section table: the long name and fourteen values, separated by "|".
  std::string BarDataLine(bool IsOdd) const;

  // The frame inside R in which the section picture is drawn, in the section's proportion of
  // depth to width. The picture itself is painted by the user interface.
  TPixelRect StanchSectionFrame(const TPixelRect& R) const;

protected:
  virtual std::string GetInfoLine() const = 0;

private:
  int fIdxNo = -1;
  char fSecCode = '\0';
  std::array<float, 2> fSecEps = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::quiet_NaN()};
  bool fIsIBeam = false, fIsChannel = false, fIsHE = false, fIsEuroI = false, fIsSFB = false,
       fIsASB = false, fIsAdvance = false, fIsHollow = false, fIsCFHollow = false,
       fIsHFHollow = false, fIsCHS = false, fIsSHS = false, fIsRHS = false, fIsHFCHS = false,
       fIsHFSHS = false, fIsHFRHS = false, fIsHFRHSz = false, fIsHFRHSyy = false, fIsCFCHS = false,
       fIsCFSHS = false, fIsCFRHS = false, fIsCFRHSz = false, fIsCFRHSyy = false;
  // Name caches, rebuilt after ZapName. The extended name is kept without its weight, which is a
  // number in the screen's form and is added when the name is asked for.
  mutable std::optional<std::string> fName, fLongName, fCheckListName;
  mutable std::array<std::optional<std::string>, 2> fExtendedName;
};

// The name by which messages call an item of a data-file record (1-based, after the ">" marker of
// the 24-item form): "family", "nominal depth", "area", ...; "item 18" for one the form does not
// read.
std::string SteelRecordItemName(TSteelDataFileFormat Fmt, int Item);

// Number texts shared by the section texts and the calculations that print section values:
// "0.00" for 0, otherwise grouped with 3 decimals below 1, 2 below 10, 1 below 100, none above.
std::string GradedNumberText(double x);
