// What the main window's request handlers ask of items that live in higher subsystems (beams,
// their steel and timber members, columns, posts, embedded-document pages) and of the shared
// reference data (steel sections, timber grades). The item classes implement these interfaces
// and the reference-data units register their services; the handlers find an item's interface
// with dynamic_cast, so an item that does not implement one gets the request's "missing" answer.
#pragma once

#include "projects/ItemTypes.h"

#include <functional>
#include <string>
#include <vector>

class TBaseItem;
class TBeamData;
class TBeamLoadList;
class TBeamSteelData;
class TBeamTimberData;
class TBearings;
class TBaseStlSection;
class TColumnData;
class TTimPostData;
class TColLoadList;
class TJPEGImage;
class TScriptEngine;
struct TRect;

using TStrings = std::vector<std::string>;

// One line of an item list (the item's project-manager line) with the item's id attached; lists
// made without ids carry 0.
struct TIdLine {
  std::string Line;
  int Id = 0;
  bool operator==(const TIdLine&) const = default;
};
using TIdLineList = std::vector<TIdLine>;

class TShellSteelBeam;
class TShellTimberBeam;

// A beam (kinds 1-4). Positions x are metres from the left support; results are single precision.
class TShellBeam {
public:
  virtual ~TShellBeam() = default;

  virtual TBeamData* GetBeamData() = 0;
  virtual TBeamLoadList* GetBeamLoads() = 0;
  // The notes of the beam's load list, created on first use.
  virtual TStrings* GetLoadNotes() = 0;
  virtual int GetLoadCount() = 0;
  virtual int GetPLCount() = 0;
  // Start position of point load n (from 1); 0 beyond the count.
  virtual float PLPosition(int n) = 0;
  virtual float PLpercent() = 0;
  virtual float GetLHCantLen() = 0;
  virtual float GetRHCantLen() = 0;
  virtual float GetSpan() = 0;
  virtual void SetSpan(float Span) = 0;
  virtual std::string GetLocation() = 0;
  // Posts WM_PROJECTMODIFIED when the text changes.
  virtual void SetLocation(const std::string& Location) = 0;
  virtual bool GetAutoOW() = 0;
  virtual void SetAutoOW(bool Value) = 0;
  virtual bool GetPrintBMSFDiagram() = 0;
  virtual void SetPrintBMSFDiagram(bool Value) = 0;
  virtual bool GetPrintLoadDiagram() = 0;
  virtual void SetPrintLoadDiagram(bool Value) = 0;
  // The failure message of the steel design, empty when none.
  virtual std::string StlFailMsg() = 0;

  virtual float BMat(TLiveOn LiveOn, TLoadDurs Durs, TEquation Eq, float x) = 0;
  virtual float ChartBMat(float x) = 0;
  virtual float ChartSFat(float x) = 0;
  virtual float GoverningBMat(float x) = 0;
  virtual float SFatUnf(float x) = 0;

  virtual float R1UnfAllLoads() = 0;
  virtual float R1UnfAllDeadLoads() = 0;
  // The live part of the beam's design reaction: live load on the far cantilever left off.
  virtual float R1DesignLiveLoads() = 0;
  virtual float R2UnfAllLoads() = 0;
  virtual float R2UnfAllDeadLoads() = 0;
  // The same at R2.
  virtual float R2DesignLiveLoads() = 0;
  // Smallest factored reactions for the uplift check (load list R1FactMin, R2FactMin).
  virtual float R1FactMin() = 0;
  virtual float R2FactMin() = 0;
  // Reaction 1 or 2 by load duration, from the load list.
  virtual void ReactionByDuration(int ReactNo, TDurValueArray& Values) = 0;

  virtual void ShowStlAnalysis() = 0;
  virtual void ShowTimAnalysis() = 0;
  // Opens the beam's loading diagram, or with BMSF its bending-moment and shear-force diagram.
  virtual void ShowDiagram(bool BMSF) { (void)BMSF; }

  // The steel design object (kinds 2 and 4) and the timber design object (kinds 3 and 4), created
  // on first use; nullptr for the other kinds.
  virtual TShellSteelBeam* GetStlBeam() = 0;
  virtual TShellTimberBeam* GetTimBeam() = 0;
};

// The steel member of a steel beam.
class TShellSteelBeam {
public:
  virtual ~TShellSteelBeam() = default;
  virtual TBeamSteelData* Data() = 0;
  // Created on first use.
  virtual TBearings* GetBearings() = 0;
  virtual void AutoSelect() = 0;
  virtual TStlGrade GetStlGrade() = 0;
  virtual void SetStlGrade(TStlGrade Grade) = 0;
  virtual TRestraintConditions RestCond() = 0;
  // The current section from the loaded list, nullptr when none.
  virtual TBaseStlSection* GetThisStl() = 0;
  virtual int GetNoOfSecs() = 0;
  // Takes 1 to 3; other values are ignored.
  virtual void SetNoOfSecs(int n) = 0;
  virtual std::string ShortSectName() = 0;
  virtual void SetStlSecIdx(int Index) = 0;
  virtual void SetSectionOrder(TStlOrder Order) = 0;
  // The member's own output window rectangle.
  virtual void SetMemberWinRect(const TRect& Rect) = 0;
};

// The timber (or flitch) member of a timber beam.
class TShellTimberBeam {
public:
  virtual ~TShellTimberBeam() = default;
  virtual TBeamTimberData* Data() = 0;
  virtual TBearings* Bearings() = 0;
  // Position of the grade in the timber grade list.
  virtual int Grade() = 0;
  virtual float PComp() = 0;
  virtual std::string PCompLine() = 0;
  virtual std::string Name() = 0;
  virtual float NetWidth() = 0;
  virtual float OAWidth() = 0;
  virtual float D() = 0;
  virtual void SetMemberWinRect(const TRect& Rect) = 0;
};

// A steel column or timber post (the column base). Reaction 1 by duration comes from the item's
// FillReacts (TCalcItem).
class TShellColumn {
public:
  virtual ~TShellColumn() = default;
  virtual TColLoadList* Loads() = 0;
  virtual int LoadCount() = 0;
  virtual float GetTotLoadUnf() = 0;
  virtual float GetTotDeadUnf() = 0;
  virtual float GetTotLiveUnf() = 0;
  // The column's or post's location, as the user typed it.
  virtual std::string GetLocation() = 0;
  // A new picture the caller frees: the section (steel column) or cross-section (post) drawing.
  virtual TJPEGImage* JPEG(int PictureNo, int Size) = 0;
};

class TShellSteelColumn : public TShellColumn {
public:
  virtual TColumnData* Data() = 0;
  virtual float SumStress() = 0;
  virtual TStlGrade DataStlGrade() = 0;
  virtual int StlSecIdx() = 0;
  virtual void SetStlSecIdx(int Index) = 0;
  virtual void SetSectionOrder(TStlOrder Order) = 0;
};

class TShellTimberPost : public TShellColumn {
public:
  virtual TTimPostData* Data() = 0;
};

// An embedded-document page: a new picture of its object scaled to Width (an empty picture when
// it holds none).
class TShellOlePage {
public:
  virtual ~TShellOlePage() = default;
  virtual TJPEGImage* Picture(int Width) = 0;
};

// What the handlers need of a loaded steel section.
struct TSectionFacts {
  int IdxNo = -1;
  float Depth = 0;
  float Width = 0;
  bool IsCFHollow = false;
  bool IsASB = false;
};

// The orders in which section names are listed.
enum TSectionListOrder { sloTable, sloDepth, sloDataFile };

// The steel section list's services, registered by the unit that owns the list.
struct TSteelSectionServices {
  // Adds the check-list names of the sections of class Letter in Order (the list is not cleared).
  std::function<void(char Letter, TSectionListOrder Order, TStrings& List)> ListNames;
  // The section table text of class Letter in order 1-3.
  std::function<TStrings(char Letter, int Order)> TableText;
  // The section at an index of the loaded list, nullptr outside it.
  std::function<TBaseStlSection*(int Index)> SectionAt;
  std::function<TSectionFacts(const TBaseStlSection& Section)> Facts;
};
void SetSteelSectionServices(TSteelSectionServices Services);
const TSteelSectionServices& SteelSectionServices();

// The timber grade list's services: adds the name (GradeText) of every grade in list order.
struct TTimberGradeServices {
  std::function<void(TStrings& List)> ListTo;
};
void SetTimberGradeServices(TTimberGradeServices Services);
const TTimberGradeServices& TimberGradeServices();
