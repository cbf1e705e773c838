// The steel member of a steel or steel-and-timber beam: it keeps the beam's steel design settings,
// the chosen section and the bearings at its two ends, checks a section to BS449 Part 2 (bending
// with lateral-torsional buckling, shear, web bearing and buckling, deflection, combined bending
// and shear), chooses the lightest or shallowest adequate section, and writes its calculation
// lines, project-file lines, XML and quality-assurance lines. It shares the beam's load list.
#pragma once

#include "design/BeamSteelData.h"
#include "design/MemberBearings.h"
#include "foundation/Evaluator.h"
#include "projects/ItemCalc.h"
#include "projects/StoredFields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class TBaseStlSection;
class TBeamLoadList;

class TBaseStlBeam : public TOwnedCalcItem {
public:
  // The beam passes its own kind, its own number, its window number + 1 and woStlBeam, then its
  // unique id and its load list.
  TBaseStlBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TBaseStlBeam() override;

  int OwnerId = 0;
  TBeamLoadList* Loads = nullptr; // the beam's, never freed here
  std::unique_ptr<TBeamSteelData> Data;
  bool FullyRestrained = false;

  // The bearings of both ends, made on first use (none while no bearing factory is installed).
  TMemberBearings* Bearings();
  TSpliceType SpliceType() const { return sptNone; }
  void SetSpliceType(TSpliceType) {}

  // The chosen section; nullptr when the index lies beyond the section list. A missing Data or a
  // negative index is an assertion failure.
  TBaseStlSection* ThisStl() const;
  // The chosen section, nullptr when there is none (never asserts).
  TBaseStlSection* CurrentSection() const;

  int NoOfSecs() { return GetNoOfSecs(); }
  // 1, 2 or 3 that differs from the present number marks the item edited; others are ignored.
  void SetNoOfSecs(int Value);
  // "1", "2" or "3".
  char chMulti() const;

  virtual int GetNoOfSecs();
  virtual std::string GradeName();
  virtual void AutoSelect();
  virtual void SpliceDisp() {}

  bool GetIfSpliced() override { return false; }
  TStrings* GetNotes() override;
  int DefPrint() override { return 4; }
  std::string GetCaption() override;
  // Its checks or its bearings fail.
  bool ListedFailing() override;
  bool RenumberItems(int NewId, const TItemNumbers& NewNumbers) override;
  std::string GetStlSecName() override;
  void AddQALines(TStrings& ts) override;
  void AddSummaryLines(TStrings& ts) override;
  void Disp(bool BTF) override;
  void Process(std::string& lcm) override;
  // The member's fields, each read, placed and written by its row, in the order the file has them.
  static const TItemFieldTable<TBaseStlBeam>& Fields();
  void SetStlGrade(TStlGrade Gr) override;
  std::string ExtSectName() override;
  TStlGrade GetStlGrade() override;
  std::string ShortSectName() override;
  float OWkgm() override;

  // The "not yet entered" output, or with Why the reason the member is not calculated.
  void EditMessage(const std::string& Why = "Beam loads and/or span not yet entered");
  // The section classes of UseWhat as abbreviations joined by ", " (UseWhat "" becomes "BC").
  std::string ConsiderSecs();
  // Redoes the bearings (a circular hollow section takes user-defined bearings instead of
  // padstones and plates) and appends their lines.
  void RedoBearings();
  // Leaves the bearings undesigned, as each design run starts: a run that designs nothing leaves
  // no bearing result (a failing end's mark) of an earlier one.
  void ClearBearingDesign();

  // What the output window shows: the calculation (details or summary) under a blank line, the
  // flag message first when flagged; and the window's hint.
  TStrings ViewerLines();
  std::string ViewerHint();

  // Whether the member stands designed (or checked): not after a correction the user cancelled in
  // its last design, nor while its beam's lengths or loads are refused. A member not designed
  // names no section: the section it holds was never designed or checked for these loads.
  bool Designed() const { return NotDesignedWhy().empty(); }
  // Why the member is not designed; "" when it is.
  std::string NotDesignedWhy() const;

protected:
  std::unique_ptr<TMemberBearings> fBearings;
  // The reason a correction cancelled in the last design left the member without one.
  std::string fNotDesignedWhy;
  // What the member's block of the project file gave as the order of the choice and as the
  // section to check: the writer never gives both a section to check and an order that chooses
  // one, and a file that does is told.
  std::string fOrderRead; // the "bo" text, when it named an order that chooses (1 or 2)
  bool fCheckSectionRead = false;
  std::string fCheckSectionReadText;
  // A first note line without text read, held back (AddNoteLineRead).
  bool fBlankNoteHeld = false;
  // The line being read, for a text cut to what a user can type to name it.
  std::string fLineRead;
  void ReadCheckSection(const TFieldValue& V, const std::string& Value);
  void PlaceOrder(const TFieldValue& V, const std::string& Order);
  void ToldIfOrderContradictsSection();
  // An order refused and read after the section it contradicts, written back after it.
  bool OrderAfterSection() const;
  // The readers of the member's lines that no row reads (true when they took the line): the
  // block's control lines and the settings given no value.
  void ConvertOlderKey(std::string& lcm);
  bool ReadControlLine(std::string& lcm);
  bool ReadSettingNotGiven(std::string& lcm);
};

class TStlBeam : public TBaseStlBeam {
public:
  using TBaseStlBeam::TBaseStlBeam;

  // Results of the last calculation, read by the quality-assurance lines.
  std::int64_t S275HollowWarnTime = 0;
  bool S275HollowWarned = false;
  float Spanfbc = 0, Spanpbc = 0, LHCantfbc = 0, LHCantpbc = 0, RHCantfbc = 0, RHCantpbc = 0;
  float fQAfs = 0, fQAps = 0;
  float fQABearC1 = 0, fQABearC2 = 0, fQABuckC1 = 0, fQABuckC2 = 0;
  std::string fQA14cRatio;
  float fQASpanDefLive = 0, fQASpanDefTotal = 0, fQALHCantDefLive = 0, fQALHCantDefTotal = 0,
        fQARHCantDefLive = 0, fQARHCantDefTotal = 0;
  bool Table2pbc = false;

  // CheckAll: the full check with its output; otherwise the quiet check of the section choice,
  // which skips most checks after the first failure and never opens a dialog. True when no mode
  // failed.
  bool Calc(bool CheckAll) override;
  // Checks the given section or chooses one, then runs the full check.
  void AutoSelect() override;
  void AddQALines(TStrings& ts) override;
  void AddSaveLines(TStrings& ts) override;

  // "Table 2", "Table 3a", "Table 3b", "Table 4a" or "Table 4b".
  std::string TableName();

private:
  struct TRun; // working values of one calculation
  bool RunChecks(bool CheckAll);
  void SelectSection();
  // Corrections the user cancelled: asked once, not at every design of the same texts.
  TCancelledExprs fCancelled;
  // The item and field a text of the member's settings belongs to, as a correction names them.
  TExprContext FieldContext(const std::string& XP) const;
  void CheckSteelBending(TRun& run, std::string& LeXP, int Kind, float M, float L);
  void CheckSteelShear(TRun& run, float& Target, float V);
  void CheckSteelWeb(TRun& run);
  float CheckSteelDeflection(TRun& run, std::string& LimitXP, int Kind, float L, float d);
  void CheckDeflections(TRun& run, std::string& LimitXP, float L, float DefLive, float DefTotal,
                        float& StoreLive, float& StoreTotal, bool SimpleSpan);
  void CheckBendingAndShear(TRun& run);
  // Evaluates the effective-length and deflection-limit texts of the member once, with the
  // correction dialog, before a quiet search uses them.
  void PrepareExpressions(const TBaseStlSection& Sec);
  void NoSuitableSectionWarning();
  void HollowGradeQuery();
  // The input of the last choice that found no section and told the user so; "" after a choice
  // that found one (or could not be made), so that the same input told again is a new answer.
  std::string SelectionInput() const;
  std::string fNoSectionToldFor;

  // Effective lengths already evaluated, by the text evaluated (the member's length and the
  // section's depth written in): a section choice tries many sections, and a text that does not
  // name the depth gives the same length for each.
  std::unordered_map<std::string, double> fEffLenValues;
};

// The clock of the repeat limit of the hollow-section grade question, in hundredths of a second
// on a monotonic clock; tests may replace it (an empty function restores the real one).
void SetStlBeamClock(std::function<std::int64_t()> Clock);

// The stored fields of the steel member's lines in a beam's block: its settings ("bg" to "bq"),
// the members line of each number (its key carries the number, its value repeats it), the section
// to check and the notes ("b/", and the older "b(" and "b)" lines).
const TStoredFieldTable& SteelMemberStoredFields();
