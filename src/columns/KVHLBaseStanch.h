// The steel column item apart from its design code: settings, output window with its menus,
// caption, names and project-manager line, print options, renumbering, the section chosen by
// name, and the project-file lines, XML and quality-assurance lines.
#pragma once

#include "columns/BaseColumn.h"
#include "columns/BasePlate.h"
#include "columns/DataSteelCol.h"
#include "projects/StoredFields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TBaseStlSection;
class TColumnBlockReader;
template <class TItem> struct TControlLine;

// What the windows layer does for steel columns: open the column editor on an item (true when the
// editor was created). Empty until the editor exists; the column then shows its output window.
struct TColumnWindowHooks {
  std::function<bool(int Id)> OpenStanchionEditor;
};
extern TColumnWindowHooks ColumnWindowHooks;

// The fields a steel column keeps in its block of a project file, one row each.
const TStoredFieldTable& ColumnStoredFields();

class TBaseStanchion : public TBaseColumn {
public:
  // The kind is always whStlCol, whatever Wht says.
  TBaseStanchion(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TBaseStanchion() override;

  // Loads: GetLoad appends up to Index (0-based); AddLoad takes position "A" and "D" or "T" by the
  // project's load entry; LastLoad appends one to an empty list.
  TBaseColLoad* GetLoad(int Index);
  TBaseColLoad* AddLoad();
  TBaseColLoad* LastLoad();
  void SortLoads();

  std::string GradeName() const;
  // The section at the settings' index, nullptr when there is none.
  TBaseStlSection* Section() const;
  // Looks the designation up; an unknown one is reported and changes nothing.
  void SetStlSecName(const std::string& Name);
  // The hint of the output window, with the flag line; adds the combined flag mode when the sum of
  // stress ratios exceeds the flag level.
  std::string ViewerHint();

  int DefPrint() override { return 64; }
  std::string GetCaption() override;
  // Not designed, or a sum of stress ratios above 1 (one that is not a number counts so), or a
  // check fails.
  bool ListedFailing() override;
  TStrings GetPrintLines(int PrintWhat) override;
  std::string ItemName() override;
  // The drawing of the current section at size Sz (see SectionPicture); ImageNo is not used.
  virtual TJPEGImage* JPEG(int ImageNo, int Sz);
  std::string PrintDesc(int Op) override;
  std::string PrjMgrLine() override;
  bool RenumberItems(int NewId, const TItemNumbers& NewNumbers) override;
  bool SetVal(int Key, bool Value) override;
  bool SetVal(int Key, const std::string& Value) override;
  using TBaseItem::SetVal;
  std::string GetStlSecName() override;
  bool UsesId(int IdNo) override;
  int ValidPrtOps() override { return 65; }
  void AddQALines(TStrings& ts) override;
  void AddSaveLines(TStrings& ts) override;
  void ClearNotes() override;
  TStrings* GetNotes() override;
  TStrings ViewText() override;
  // The lines the output window shows, without a copy: a sheet may run to a hundred thousand lines.
  const TStrings& ShownLines();
  // Draws the current section on the print canvas.
  void PrintDiag(int DiagNo) override;
  // A column not designed prints no section drawing.
  bool HasSection() override { return Designed() && Section() != nullptr; }
  void Refresh(int DebugTrack) override;
  void StlDisp(TDispOps TDO) override;
  void XMLSaveToNode(pugi::xml_node& Node) override;
  void Disp(bool BTF) override;
  void Edit() override;
  // Reads a line of the column's block of a project file: each reader below takes the lines it
  // knows by emptying them and leaves any other for the queue.
  void Process(std::string& lcm) override;
  TStlGrade GetStlGrade() override;
  void AutoSelect() override;
  // The section property lines of the calculation sheet; the design code's class writes them.
  virtual void AddSectLines();
  // The base plate of the last full design run (axial load only), raising the settings' sizes.
  void BasePlateCalc();
  TBasePlateSizes BasePlateSizes() const;
  // The section by weight or depth (or the user's), then the full calculation and its note.
  void SelectSection();
  // What keeps the column from being designed, each line a sentence for the sheet after "Data
  // incomplete: ": length, effective lengths, loads, offsets, moments, base plate sizes. The
  // evaluated effective lengths are checked too; an expression fault is offered for correction.
  std::vector<std::string> InputFaults();
  // The part of those that is not the loads': the evaluated effective lengths (when asked) and
  // the base plate sizes.
  std::vector<std::string> SizeFaults(bool EffectiveLengths);
  // "The section types are not given" for a column that chooses its section among none; "".
  std::string SectionTypesFault() const;
  // Ends the block of a file being read that came to no design line, as that line would, before a
  // design run.
  void EndDesignLessBlock();
  // What the design line does: finishes the block, designs the column (when Design) and tells,
  // once, the faults only all its loads show. A block that ends elsewhere is told them undesigned.
  void EndBlock(bool Design);
  void BlockEnded() override;
  // The file's section line gave the section: a column read without its design line writes no
  // other (the default a column starts with is not written as though the file had named it).
  bool SectionGiven = false;
  // Where the fault of a check order 0 read without a section line is kept: under a key of no
  // line, so that it writes none.
  static constexpr const char* NoCheckSectionKey = "an none";
  // The older moment lines ("amx", "amy") read with no expression line of their axis after them
  // yet: a text of one that is no expression is told only when the block ends so.
  std::set<std::string> fOlderRowsRead;
  // The label of the order line last read ("sel min weight"), with which an order kept as read
  // goes back.
  std::string OrderLabelRead = "check order";

  // The fields the column keeps in its block of a project file, one row each: the stored field and
  // where the column holds it (ColumnStoredFields gives the stored fields alone).
  static const TItemFieldTable<TBaseStanchion>& Fields();

private:
  // The parts of Fields, in the order of the block: the location and what the section is chosen
  // by (its types and steel grade); the lengths and effective lengths; the additional moments; the
  // details, check order and print options; the base plate. The load rows stand after the first,
  // the flag percentage after the last.
  static TItemFieldTable<TBaseStanchion> SectionChoiceFields();
  static TItemFieldTable<TBaseStanchion> LengthFields();
  static TItemFieldTable<TBaseStanchion> MomentFields();
  static TItemFieldTable<TBaseStanchion> SettingFields();
  static TItemFieldTable<TBaseStanchion> BasePlateFields();
  // The block's reset, unique id, section, print options and design lines, a row each.
  static const std::vector<TControlLine<TBaseStanchion>>& ControlLines();
  bool ReadControlLine(std::string& lcm);
  // The reader of the lines a column's block shares with a post's: load blocks, length, print
  // options.
  TColumnBlockReader Block();
  // A field of the column's table, read and placed by its row.
  bool ReadStoredLine(std::string& lcm);
  // The base plate load factor of field F in a project of dead and live loads, which does not use
  // it.
  void ReadUnusedFactor(const TStoredField& F, const std::string& Value);
  // The older forms of lines: axial loads, own weight, load factor, moments, grade keys.
  bool ReadOlderLine(std::string& lcm);
  // Forgets the section texts refused before that a line choosing the section anew leaves the
  // column without: the section's, while its order chooses the section (the section's line, saved
  // after the order, would read back as a check), and, with Restarted (the block started again),
  // the section types' and the order's too.
  void ForgetRefusedSectionTexts(bool Restarted);

public:
  float fQAAxialCap = 0;
  float fQAAxialLoad = 0;
  float fQAMomentMaj = 0;
  float fQAMomentMin = 0;
  float fQAMomCapX = 0;
  float fQAMomCapY = 0;
  std::string fQARatio1;
  std::string fQARatio2;
  std::string fQARatio3;
  float fQASumStress = 0;
  std::string fQABaseConc;
  float fQABaseK = 0;
  float fQABaseT = 0;
  float kBase = 0;
  std::string LastAdvName;
  float Lex = 0;
  float Ley = 0;
  float OW = 0;
  float pcDes = 0;
  std::uint32_t S275HollowWarnTime = 0;
  float SR = 0;
  float SRx = 0;
  float SRy = 0;
  std::array<float, 3> StressRatio{};
  std::unique_ptr<TColumnData> Data;
  float SumStress = 0;
};
