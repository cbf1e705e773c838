// The timber post or stud item: a column item with timber settings, designed to BS5268-2:2002,
// with its captions, project-file block, XML, quality-assurance and summary lines, and the
// opening of its editor.
#pragma once

#include "columns/BaseColumn.h"
#include "columns/DataTimPost.h"
#include "columns/TimberPostDesign.h"
#include "projects/StoredFields.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The fields a timber post keeps in its block of a project file, one row each.
const TStoredFieldTable& PostStoredFields();

// A post's load: a column load with nothing of its own.
using TPostLoad = TBaseColLoad;

class TColumnBlockReader;
template <class TItem> struct TControlLine;

class TKVTimberPost : public TBaseColumn {
public:
  TKVTimberPost(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TKVTimberPost() override;

  float RatioA = 0;
  float RatioXX = 0;
  float RatioYY = 0;
  float Ratio = 0;
  std::string GradeName;
  float b = 0; // evaluated width and depth, mm
  float d = 0;
  std::unique_ptr<TTimPostData> Data;
  float E = 0; // modulus used for K12, N/mm2

  // The fields the post keeps in its block of a project file, one row each: the stored field and
  // where the post holds it (PostStoredFields gives the stored fields alone).
  static const TItemFieldTable<TKVTimberPost>& Fields();

  // Settings read through to Data.
  const std::string& TimbXP() const { return Data->TimbXP; }
  const std::string& TimdXP() const { return Data->TimdXP; }
  int TimGradeNo() const { return Data->TimGradeNo; }
  int TimK3idx() const { return Data->TimK3idx; }
  int TimMembers() const { return Data->TimMembers; }
  bool TimWet() const { return Data->TimWet; }

  // A load of duration Dur (total in a totals project), appended.
  TPostLoad* AddLoad(TLoadDur Dur);
  // The load at Index, appending live loads until there is one.
  TPostLoad* GetLoad(int Index);
  std::string HintLine();
  // The output window's hint: HintLine, the fail (or else the flag) message, "|" and the
  // project-manager line, which the window shows as its long hint.
  std::string ViewerHint();
  void SetNoLoadsMessage();
  // The section's rectangle inside Rect at the largest scale that fits its frame.
  TRect DrawSection(const TRect& Rect) const;
  // The drawing of the section (its rectangle of b by d) at Size (see SectionPicture).
  TJPEGImage* JPEG(int PictureNo, int Size);
  // Draws the section on the print canvas.
  void PrintDiag(int DiagNo) override;
  bool HasSection() override;

  // The settings' owner number follows the item's (a pasted copy gets its number so).
  void SetId(int Value) override;
  void SetDeadLive(bool MakeDL) override;
  std::unique_ptr<TBaseItem> CreateCopy() override;
  int DefPrint() override { return 128; }
  std::string GetCaption() override;
  // A check fails, or the post is not designed.
  bool ListedFailing() override;
  TStrings GetPrintLines(int PrintWhat) override;
  std::string ItemName() override { return "Timber post/stud"; }
  std::string PrintDesc(int Op) override;
  std::string PrjMgrLine() override;
  bool RenumberItems(int NewId, const TItemNumbers& NewNumbers) override;
  bool UsesId(int Id) override;
  int ValidPrtOps() override { return 129; }
  void AddQALines(TStrings& ts) override;
  void AddSaveLines(TStrings& ts) override;
  void AddSummaryLines(TStrings& ts) override;
  void ClearNotes() override { Data->Notes.clear(); }
  TStrings* GetNotes() override { return &Data->Notes; }
  void CopyFrom(TBaseItem& item) override;
  void Refresh(int DebugTrack) override;
  void XMLSaveToNode(pugi::xml_node& Node) override;
  TStrings ViewText() override;
  void Disp(bool BTF) override;
  // The window's "Show summary only" (doSummary) and "Show detailed calculation" (doDetails).
  void TimDisp(TDispOps TDO) override;
  void Edit() override;
  // Reads a line of the post's block of a project file: each reader below takes the lines it
  // knows by emptying them and leaves any other for the queue.
  void Process(std::string& lcm) override;
  // What the design line does: finishes the block, designs the post (when Design) and tells, once,
  // the faults only the whole block shows. A block that ends elsewhere is told them undesigned.
  void EndBlock(bool Design);
  void BlockEnded() override;
  bool Recalc(bool CheckAll) override;
  std::string Name() override;
  void AutoSelect() override;

private:
  // The parts of Fields after the load rows, in the order of the block: the section (its sizes,
  // service class, grade and load duration); the additional moments; the number of members and
  // the effective lengths; the details, print options and flag percentage. The location and the
  // length stand before the load rows.
  static TItemFieldTable<TKVTimberPost> SectionFields();
  static TItemFieldTable<TKVTimberPost> MomentFields();
  static TItemFieldTable<TKVTimberPost> MembersAndEffectiveLengthFields();
  static TItemFieldTable<TKVTimberPost> SettingFields();
  // The block's unique id, print options and design lines, a row each.
  static const std::vector<TControlLine<TKVTimberPost>>& ControlLines();
  bool ReadControlLine(std::string& lcm);
  // The reader of the lines a post's block shares with a column's: load blocks, length, print
  // options.
  TColumnBlockReader Block();
  // A field of the post's table, read and placed by its row.
  bool ReadStoredLine(std::string& lcm);
  // The older forms of lines: single loads, the moment with its description, flags.
  bool ReadOlderLine(std::string& lcm);
  // The grade the design and the texts use: the one at TimGradeNo, or the first (with TimGradeNo
  // set to it) when the index lies outside the list.
  const TTimGrade& Grade();
  float SizeOf(std::string& XP, const char* What);
  float EffectiveLength(bool Major);
};

// The item the main window holds: the post joined to its shell interface.
class TTimberPostItem : public TColumnShellOf<TKVTimberPost, TShellTimberPost> {
public:
  using TColumnShellOf::TColumnShellOf;
  TTimPostData* Data() override { return TKVTimberPost::Data.get(); }
};

// Registers the post as item kind 7.
void RegisterTimberPostKind();

// A post's effective-length text as its design reads it: digits alone are metres (".0 m." added),
// a plain number is metres (" m."), and "l" is the member length "L".
std::string NormalisePostEffLen(const std::string& XP);
// The normalised text XP as an expression in metres: each "L" the length Lengthm, multiplied by a
// number or bracket before it.
std::string PostEffLenExpr(const std::string& XP, float Lengthm);

// The post editor, installed by the user interface; empty in tests and tools.
struct TPostWindowHooks {
  std::function<void(int Id)> EditPostItem;
};
extern TPostWindowHooks PostWindowHooks;
