// The beam item: one class for the four beam kinds (loads only, steel, timber, steel and
// timber). TCustomBeam holds the beam's data, its design members and its queries; TBeam adds
// the output pages, the file, XML and QA lines, the recalculation and the windows.
#pragma once

#include "beam/BeamMembers.h"
#include "beam/DataBeam.h"
#include "beam/DiagramData.h"
#include "projects/ItemCalc.h"
#include "projects/StoredFields.h"
#include "projects/StoredNumbers.h"
#include "shell/ShellItems.h"

#include <memory>
#include <string>
#include <vector>

// The main window reaches a beam through TShellBeam.
class TCustomBeam : public TCalcItem, public TShellBeam {
public:
  TCustomBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TCustomBeam() override;

  // The load list's container, made on first use.
  TBeamData& BeamData();
  TBeamData* GetBeamData() override { return &BeamData(); }
  TBeamLoadList& Loads() { return *BeamData().Loads; }
  TBeamLoadList* GetBeamLoads() override { return BeamData().Loads.get(); }

  // The design members, made on first use for the kinds that need them (and kept after a change
  // of kind); nullptr for any other kind while none exists, or when no maker is installed.
  TBeamMember* StlMember();
  TBeamMember* TimMember();
  // The members as they are, never made here.
  TBeamMember* ExistingStl() const { return fStl.get(); }
  TBeamMember* ExistingTim() const { return fTim.get(); }
  // The members as the main window sees them (made on first use as above).
  TShellSteelBeam* GetStlBeam() override;
  TShellTimberBeam* GetTimBeam() override;

  // The loading-diagram point lists.
  TBeamChartData Chart;

  // Virtual operations the beam adds.
  virtual int OpeningCount() { return 0; }
  virtual TStrings StlAnalysisLines() = 0;
  virtual void LoadsChanged() = 0;
  virtual void RedoAll() = 0;

  bool CanShowStl() override { return KindHasSteel(fWhat) && fStl != nullptr; }
  bool CanShowTim() override { return KindHasTimber(fWhat) && fTim != nullptr; }
  int DefPrint() override;
  int ValidPrtOps() override;
  std::string GetCaption() override;

  // Setters of the item base.
  void SetWhat(TItemTypes Value) override;
  void SetDeadLive(bool MakeDL) override;
  void SetEdited(bool Value) override;
  void SetId(int Value) override;
  void SetWinNo(int Value) override;
  void SetWinRect(const TRect& Value) override;

  // Queries (the main window's beam requests).
  float GetSpan() override;
  void SetSpan(float Span) override;
  float GetLHCantLen() override;
  float GetRHCantLen() override;
  int GetLoadCount() override;
  std::string GetLocation() override;
  void SetLocation(const std::string& Location) override;
  bool GetPrintLoadDiagram() override;
  void SetPrintLoadDiagram(bool Value) override;
  bool GetPrintBMSFDiagram() override;
  void SetPrintBMSFDiagram(bool Value) override;
  bool GetAutoOW() override;
  void SetAutoOW(bool Value) override;
  bool AutoAddOW() override { return GetAutoOW(); }
  float R1UnfAllLoads() override;
  float R1UnfAllDeadLoads() override;
  float R1DesignLiveLoads() override;
  float R2UnfAllLoads() override;
  float R2UnfAllDeadLoads() override;
  float R2DesignLiveLoads() override;
  float R1FactMin() override;
  float R2FactMin() override;
  // One of the reactions above as other items take it: not-a-number while the beam is not
  // calculated.
  float GivenReaction(float (TBeamLoadList::*Of)());
  void FillReacts(int ReactNo, TDurValueArray& TDV) override;
  void ReactionByDuration(int ReactNo, TDurValueArray& Values) override {
    FillReacts(ReactNo, Values);
  }
  float BMat(TLiveOn LL, TLoadDurs LdDurs, TEquation Equation, float x) override;
  float GoverningBMat(float x) override;
  float SFatUnf(float x) override;
  float ChartBMat(float x) override;
  float ChartSFat(float x) override;
  int GetPLCount() override;
  // Position of point load n (from 1); 0 outside 1 to the point-load count.
  float PLPosition(int n) override;
  float PLpercent() override;
  std::string StlFailMsg() override;
  TStrings* GetNotes() override;
  TStrings* GetLoadNotes() override { return &Loads().GetNotes(); }
  int NoteLines() override;
  void ClearNotes() override;
  TStlGrade GetStlGrade() override;
  std::string GetStlSecName() override;
  bool GetHasOpenings() override { return OpeningCount() > 0; }
  bool GetIfSpliced() override { return false; }
  std::string ProgramCodeStr() override { return "KV2020"; }
  void Touch() override { LoadsChanged(); }

  // Keys 1001 (check the given section), 1002 (section by name), 1003 (number of sections).
  bool SetVal(int Key, bool Value) override;
  bool SetVal(int Key, const std::string& Value) override;
  bool SetVal(int Key, int Value) override;
  void SetStlSection(const std::string& Name);

protected:
  std::unique_ptr<TBeamData> fBeamData;
  std::unique_ptr<TBeamMember> fStl;
  std::unique_ptr<TBeamMember> fTim;

  // Swaps the windows after a change of kind.
  void SwapWindows(TItemTypes NewKind);
  bool WindowOpen(int WinNo);
  TRect WindowBounds(int WinNo);
};

class TBeam : public TCustomBeam {
public:
  TBeam(TItemTypes Wht, int xId, int wn, TWinOps wco);

  std::unique_ptr<TBaseItem> CreateCopy() override;
  void CopyFrom(TBaseItem& p) override;

  // Recalculation.
  void RedoAll() override;
  void LoadsChanged() override;
  void Refresh(int DebugTrack) override;
  // Recalculates the beam and chooses its members as a change of its loads does, without telling
  // the windows or the project of a change: what the beam's line in the project names is then the
  // member designed, not the one held before (the first of the list, a depth not yet chosen).
  void Design();
  // The project's design settings that could not be read from its file, else the first text of the
  // design settings or bearings that cannot be evaluated, named with its text and fault ("" for
  // none): it keeps the beam uncalculated as a faulty load does. ToldWhenRead: it was told as the
  // file was read (a field of the beam, a load's text, a project setting), not yet by the beam.
  struct TSettingsFault {
    std::string Text;
    bool ToldWhenRead = false;
  };
  TSettingsFault SettingsFault();
  bool RenumberItems(int NewId, const TItemNumbers& NewNumbers) override;
  void RefreshRenumbered() override;
  bool UsesId(int xId) override;
  void RetagWin(int NewTag) override;
  void SetLinks() override;

  // Output pages.
  std::string GetCaption() override;
  std::string ItemName() override;
  std::string PrintDesc(int Op) override;
  std::string PrintCaption(int Op) override;
  TStrings GetPrintLines(int PrintWhat) override;
  TStrings DefPrintLines() override;
  std::string PrjMgrLine() override;
  // Not calculated (a length it cannot read), or a member it names in the list of items is.
  bool ListedFailing() override;
  // The project-manager line with a span refused as read quoted as the file gave it, and no
  // section named while the beam is not calculated (its members are then not designed).
  std::string PrtPrjListLine() override;
  void AddSummaryLines(TStrings& ts) override;
  TStrings StlAnalysisLines() override;
  TStrings TimAnalysisLines();

  // File, XML and QA lines.
  void AddSaveLines(TStrings& ts) override;
  void Process(std::string& lcm) override;
  void BlockEnded() override;
  void XMLSaveToNode(pugi::xml_node& Node) override;
  void AddQALines(TStrings& ts) override;

  // Windows.
  TStrings ViewText() override { return DispLines; }
  void Disp(bool BTF) override;
  void Edit() override;
  void StlDisp(TDispOps TDO) override;
  void TimDisp(TDispOps TDO) override;
  void ShowStlAnalysis() override;
  void ShowTimAnalysis() override;
  void ShowDiagram(bool BMSF) override;
  void PrintDiag(int) override {}

private:
  // The line groups of the calculation page.
  std::string BeamHeaderLines();
  void LoadsAndReactionsLines(const std::string& T);
  void SpanResultLines();
  void SpanCantResultLines();
  void CantileverResultLines();
  // The location as the pages show it ("$QAId" replaced by the unique id).
  std::string PageLocation();
  void RefreshMemberWindow(TBeamMember& m, int WinNo);
  // The calculation page's lines from the loads' results as they stand: the loads and reactions
  // (or why nothing is calculated), the results, the notes merged in.
  void WriteLoadLines();
  void WriteResultLines();
  void MergeNotes();
  // After a renumbering that changed only the numbers (fOnlyRenumbered): true when the beam's
  // results stand and its pages are as they should be; false when a reference's value may have
  // changed and the beam is to be designed in full.
  bool KeptThroughRenumbering();
  // The span as the project file and the export write it.
  std::string SpanFileText();
  // Reads the span's text from the project file.
  void ReadSpan(const std::string& Text);
  // The print options as the project file and the export write them.
  std::string PrintOpsFileText() const;
  // Forgets the refusals of fields the beam no longer holds as read (options or a span entered
  // since).
  void ForgetStaleRefusals();
  // Fault, a fault of the loads or settings, was told when the field holding it was read.
  bool ToldWhenRead(const TCustomBeamLoadList::TLengthsFault& Fault);
  // The readers of the beam's own lines ("l..."), each taking the kind of line it reads: the
  // control lines of the block, the stored fields, the lines of older versions; then the lines of
  // the design members. A reader that takes a line returns true.
  void ReadBeamLine(std::string& lcm);
  bool ReadControlLine(const std::string& line, const std::string& value, std::string& lcm);
  void ReadEndLine(const std::string& line);
  // What the end line does once it has been read: designs the beam from what the block gave and
  // tells a fault of its loads or settings not told when read, once.
  void EndBlock();
  bool ReadStoredLine(const std::string& line, const std::string& value);
  void ReadOptions(const std::string& value);
  bool ReadOlderLine(const std::string& line);
  void ReadMemberLine(std::string& lcm);
  // The span as the pages show it: Held (the span held, in the page's form), or the text the file
  // gave while a span refused as read is held.
  std::string SpanShown(const std::string& Held);
  // The project-manager line, or (ForPrintList) the print-project list's line.
  std::string ItemLine(bool ForPrintList);
  // The steel member is named in the list of items: it has a section, or says it is not designed
  // (a choice that found none leaves none).
  bool SteelListed();
  // Designs the beam (calculates it and chooses its members, as its end line does) when it is
  // marked edited: read or changed since it was designed. A block read without its end line, or
  // with lines after it, is marked so, and is shown, saved and exported as designed from all it
  // holds, as the file saved from it is read back.
  void DesignIfEdited();

  // The beam and its members were designed before a renumbering that changed only its number or
  // the numbers its loads refer to: the sections they hold are still those a design chooses.
  bool fOnlyRenumbered = false;
  // The beam's own numbers of the project file that were refused (its span, when that was no
  // number), written back as read while the beam still holds what was read from them.
  TStoredNumbers fStored;
  // The settings fault the loads carry was told as the file was read (SettingsFault).
  bool fSettingsFaultTold = false;
  // Print options refused when read (no whole number, or none given): written back as read while
  // the beam keeps the options it held then. They design nothing.
  struct {
    bool Kept = false;
    std::string Text;
    int Held = 0;
  } fUnreadPrintOps;
  // A unique id refused when read (no whole number of 1 to 99999999): written back as read; the
  // beam takes an id of its own meanwhile, which designs nothing.
  struct {
    bool Kept = false;
    std::string Text;
  } fUnreadUniqueId;
  // Lines of the block that no reader takes (a key no beam line has, a value on a line that
  // carries none, a note line without "="), told when read and written back as read: the line that
  // starts the block, the line that ends it, and the others before the end.
  std::string fKeptStart;
  std::string fKeptEnd;
  std::vector<std::string> fKeptLines;
  // A line other than the end line was taken since the end line (or the block began without one):
  // the block ends elsewhere, and the beam does there what its end line does.
  bool fBlockOpen = false;
  // The fault of the loads or settings the end of the block told last, not told again.
  std::string fBlockFaultTold;
  // Tells Line, a line of the block that carries what no beam line does, naming the beam and the
  // line by the row F of the beam's lines; true when it was told.
  bool ToldLine(const TStoredField& F, const std::string& Line);
};

// The fields of the beam's own lines of a project file (the loads have theirs, the design members
// and bearings theirs).
const TStoredFieldTable& BeamStoredFields();
// The beam's lines that carry no value ("lz", "lv [recalculate]", "lc"), the older bearing line
// "lb" and a line of a key no beam line has ("l"): each row checks the whole line as read and names
// it when told. The older lines "le", "li" and "lw" are passed over and written back as read.
const TStoredFieldTable& BeamLineStoredFields();

// Registers the beam kinds 1 to 4 with the item list.
void RegisterBeamKinds();

// Number texts of the beam pages.
// Decimals of a result by magnitude m: 3 below 0.5 (or not a number), 2 below 25, 1 below 100,
// else 0.
int ResultDecimals(float m);
// " at R1", " at R2" or " at " + x + " m. from R1".
std::string PositionText(float x, float Span);
// A QA value: "0.000" for 0; 4 decimals below 1 (or not a number), 3 below 10, 2 below 100, 1
// below 1000, else 0; "." as decimal point and "," between thousands ("1,113"), as a reader of
// the QA file sees numbers elsewhere on the sheets.
std::string QANumber(float v);
