// The timber member of a beam: a solid, multi-member, glulam or flitch (timber and steel plate)
// section designed to BS5268-2:2002. It shares the beam's load list, owns its design settings,
// its flitch plate and the bearings of its two ends, checks or chooses its size, writes its
// calculation lines, and its project-file, XML, quality-assurance and summary lines.
//
// The grade in use is kept as an index into the timber grade list and looked up at each use:
// reading a grade file replaces every grade.
#pragma once

#include "design/DataTimberBeam.h"
#include "design/FlitchBolts.h"
#include "design/MemberBearings.h"
#include "design/TimberFactors.h"
#include "foundation/Evaluator.h"
#include "projects/ItemCalc.h"
#include "projects/StoredFields.h"
#include "shell/KVMessages.h"

#include <memory>
#include <string>

class TBeamLoadList;

// A rectangular section that is also a calculated item: the timber of a beam or its steel plate.
class TRectSection : public TOwnedCalcItem {
public:
  TRectSection(TItemTypes Wht, int xId, int wn, TWinOps wco);

  float QAMomCap = 0;   // kNm
  float QAShearCap = 0; // kN
  float B = 0;          // width of all timber members together (plate: thickness), mm
  float D = 0;          // depth, mm
  float fbc = 0;        // applied bending stress, N/mm2
  float Edef = 0;
  std::string ELine; // the calculation line that states E

  int E() const { return fE; }
  virtual void SetE(int xE) { fE = xE; }

  float Z() const;  // B D^2 / 6000, cm3
  float I() const;  // Z D / 20, cm4
  float EI() const; // I E 1e-5, kNm2

  // Width and depth, one decimal at most: "47 x 200", "47.5 x 200".
  virtual std::string Name();
  int DefPrint() override { return 16; }

protected:
  int fE = 0;
};

// The steel flitch plate: B is its thickness, D its depth, E 205000 N/mm2.
class TFlitchPlate : public TRectSection {
public:
  TFlitchPlate();
};

class TBaseTimBeam : public TRectSection {
public:
  // The beam passes its own kind, number, window number + 3 and woTimBeam.
  TBaseTimBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TBaseTimBeam() override;

  float fSpan = 0, fLHCantLen = 0, fRHCantLen = 0; // m, copied from the load list
  std::string fLocation;
  std::unique_ptr<TBeamTimberData> Data;
  float MaxBM = 0; // design moment, kNm
  float MaxSF = 0; // design shear, kN
  float MomentCap = 0;
  bool MaxBMOnSpan = true;
  bool MaxSFOnSpan = true;

  // The bearings of both ends, made on first use (none while no bearing factory is installed).
  TMemberBearings* Bearings();
  // The grade in use (index GrIndex into the timber grade list, looked up now; an index the list
  // no longer holds gives the first grade with a warning).
  TTimGrade& Gr() const;
  int GrIndex() const { return fGrIdx; }
  int NoOfMembers() const { return Data->Members; }

  virtual void AutoSelect() = 0;

  TStrings* GetNotes() override;
  bool RenumberItems(int NewId, const TItemNumbers& NewNumbers) override;
  void Disp(bool BTF) override;

  // The "not yet entered" output.
  // The "not yet entered" output, or with Why the reason the member is not calculated.
  void EditMessage(const std::string& Why = "Beam loads and/or span not yet entered");

protected:
  int fGrIdx = 0;
  std::unique_ptr<TMemberBearings> fBearings;
};

// Working values of the last flitch design, kept for the calculation's readers and tests. The E
// of the timber changes from stage to stage; EStage holds it after the load share (mean E), the
// deflection (Emin x K9 for two members) and the plate stage (Emin).
struct TFlitchValues {
  float hfT = 1, hfS = 1; // bolt-hole factors of timber and plate
  int eT = 0, eP = 0;     // bolt edge distances, mm
  float rT = 0, rS = 0;   // load shares with mean E (worst case for the timber)
  float K8A = 1;
  float rT2 = 0;          // timber share with Emin x K9 (average case)
  float SpanBendDef = 0;  // mm
  float SpanShearDef = 0; // mm
  float SpanDef = 0;      // mm
  float SpanDefRatio = 0; // of the span
  float psi2 = 0;         // live-load combination factor
  float DeadPercent = 0;  // loads entered as totals: the dead part, per cent
  float Dd = 0, Dl = 0;   // dead and live deflection numerators
  float Creep = 1;        // Efin / Einst
  float EminFin = 0;      // N/mm2
  float EIfin = 0;        // kNm2
  float rTfin = 0, rSfin = 0;
  float Lambda = 1;   // long-term over instantaneous deflection
  float FinalDef = 0; // mm
  float FinalDefRatio = 0;
  float R1 = 0, R2 = 0; // unfactored reactions, kN
  float L1 = 0, L2 = 0; // minimum bearing lengths, mm
  int EAfterShare = 0, EAfterDeflection = 0, EAfterPlate = 0;
  float EIAfterShare = 0, EIAfterDeflection = 0;
  float PlateEI = 0;
  TFlitchBolts Bolts;
};

class TFlitchBeam : public TBaseTimBeam {
public:
  TFlitchBeam(TItemTypes Wht, int IdNo, int wn, TWinOps wco);
  ~TFlitchBeam() override;

  float fQABMSpanDef = 0, fQAShrDef = 0, fQASpanTotDef = 0, fQALHCantTotDef = 0,
        fQARHCantTotDef = 0; // mm
  float Pbc = 0;             // permissible bending stress, N/mm2
  TTimberFactors F;          // K2 (wet), K3, K7, K8, K9, K15, K18, K19, K20, KGluComp
  float fShearDef = 0;       // span shear deflection, mm
  float QAfbc = 0, QApbc = 0, QAfs = 0, QAps = 0;
  TBeamLoadList* Loads = nullptr; // the beam's; never freed here
  float Av = 0;                   // applied shear stress, N/mm2
  float Pv = 0;                   // permissible shear stress, N/mm2
  std::unique_ptr<TFlitchPlate> fp;
  bool flitched = false;
  float SpanDefLimit = 0, LHCantDefLimit = 0, RHCantDefLimit = 0; // mm
  TFlitchValues Flitch;
  // True when the last section choice found no adequate size and kept the last one tried.
  bool NoSuitableSection = false;

  // Permissible compression perpendicular to the grain at a bearing, N/mm2, and its factors as
  // an output line (the caller appends the result).
  float PComp();
  std::string PCompLine();
  // Self weight, kg/m.
  float TimberSelfWeight();

  // The design run: factors, checks, notes and bearings. CheckAll writes the calculation lines;
  // without it the run only decides (trial sizes of the section choice). True when no mode failed.
  bool Recalc(bool CheckAll) override;
  // Reads the sizes, checks them or chooses the open one, and leaves the member recalculated.
  void AutoSelect() override;

  void SetE(int xE) override { fE = xE; }
  // The size, grade and plate (ItemName); a member not designed names none of them, for they
  // were never designed for these loads (a depth or plate depth is only the last one tried).
  std::string Name() override;
  std::string ItemName() override;
  std::string GetCaption() override;
  // Its checks or its bearings fail.
  bool ListedFailing() override;
  int DefPrint() override { return 16; }
  float NetWidth() override { return B; }
  float OAWidth() override;

  void AddSaveLines(TStrings& ts) override;
  void Process(std::string& lcm) override;
  // The member's fields, each read, placed and written by its row, in the order the file has them.
  static const TItemFieldTable<TFlitchBeam>& Fields();
  void XMLSaveToNode(pugi::xml_node& Node) override;
  void AddQALines(TStrings& ts) override;
  void AddSummaryLines(TStrings& ts) override;

  // What the output window shows (details or summary, the flag message first when flagged), and
  // its hint.
  TStrings ViewerLines();
  std::string ViewerHint();

  // Whether the member stands designed (or checked): not after a correction the user cancelled in
  // its last design, nor while its beam's lengths or loads are refused.
  bool Designed() const { return NotDesignedWhy().empty(); }
  // Why the member is not designed; "" when it is.
  std::string NotDesignedWhy() const;

private:
  // A first note line without text read, held back (AddNoteLineRead).
  bool fBlankNoteHeld = false;
  void DesignSolidTimber(bool CheckAll);
  // The solid and glulam design's stages in the order it runs them; each writes its calculation
  // lines when the run checks all.
  struct TSolidRun;
  int SolidTimberE(TSolidRun& Run);
  void SolidELine(TSolidRun& Run, int E0);
  bool SolidSpanBending(TSolidRun& Run);
  void SolidSpanShear(TSolidRun& Run);
  bool SolidSpanDeflection(TSolidRun& Run);
  void SolidCantilever(TSolidRun& Run, bool Left);
  bool DesignFlitchBeam(bool CheckAll);
  // The flitch design's stages in the order it runs them (the member's E changes from one to the
  // next); each writes its calculation lines when the run checks all.
  struct TFlitchRun;
  bool FlitchPlateGiven(TFlitchRun& Run);
  void FlitchBoltHoles(TFlitchRun& Run);
  void FlitchLoadShare(TFlitchRun& Run);
  void FlitchSpanBending(TFlitchRun& Run);
  void FlitchSpanShear(TFlitchRun& Run);
  void FlitchSpanDeflection(TFlitchRun& Run);
  void FlitchCreep(TFlitchRun& Run);
  void FlitchCantilever(TFlitchRun& Run, bool Left);
  void FlitchBearingLengths(TFlitchRun& Run);
  void FlitchPlateBending(TFlitchRun& Run);
  void FlitchBolting(TFlitchRun& Run);
  // The timber's share of a flitch beam's load with the grade's mean E (the timber's worst case),
  // leaving the member's E at that mean E.
  float MeanETimberShare();
  // A check with a fail mode: fails when Passes is false, else is flagged when FlagIf > 0 and
  // trunc(100 x Applied / Permissible) exceeds it. Answers Passes.
  bool CheckRule(bool Passes, float Applied, float Permissible, TFailMode Mode);
  void RedoBearings();

  void PrepareSizes();
  void SelectSize();
  // Corrections the user cancelled: asked once, not at every design of the same texts.
  TCancelledExprs fCancelled;
  // The reason a correction cancelled in the last design left the member without one.
  std::string fNotDesignedWhy;
  // The item and field a size text belongs to, as a correction names them; Held the settings'
  // text of the field where it is one (a size from a list is none).
  TExprContext FieldContext(const char* Field, const std::string* Held = nullptr) const;
  void SelectWidth();
  void SelectDepth();
  // The depth of a glulam member left to the choice: whole laminations of its thickness, the
  // fewest that pass; the count is stored. True when one passed (else the most tried stays).
  bool SelectLaminations();
  float EvalPlateDepth(const std::string& DepthText);
  // A flitch plate without thickness gets 12 mm, with a warning.
  void PlateThicknessTo12(const char* Separator);
  int HeldBoltSize(int Read, const char* What, int Least, int Most);
  // What the glulam rows write: the member is glulam, or its glulam line was refused.
  bool GlulamWritten() const;
  // Places a count or size read as V (Text as the line holds it) in Into when it is at least
  // Least; else keeps it refused under Key. True when placed.
  bool PlaceAtLeast(const std::string& Key, const TFieldValue& V, const std::string& Text,
                    int Least, int& Into);
  // The readers of the member's lines that no row reads (true when they took the line): the
  // block's control lines and the settings given no value.
  bool ReadControlLine(std::string& lcm);
  bool ReadSettingNotGiven(std::string& lcm);
  void TakeGlulamGradeFromGrade();
  void ReadGlulamGrade(const TFieldValue& V, const std::string& Value);
};
