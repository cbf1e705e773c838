// The base of the column items (steel column and timber post): a calculated item that owns one
// column load list, shows the list's totals and moments as its own, writes the location, length
// and net-moment lines of the calculation sheet, renumbers and reports its brought-forward
// references, and gives other items its total loads as its reactions.
#pragma once

#include "columns/ColumnLoads.h"
#include "projects/ItemCalc.h"
#include "shell/ShellItems.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TBaseColData;
class TBaseColumn;

// What the program draws the section pictures of columns and posts with: the core cannot paint.
// Empty in tests and tools; items then have no picture.
struct TSectionPictureHooks {
  // The JPEG bytes of a Width x Height picture of the item's section; empty when none was made.
  std::function<std::string(TBaseColumn& Item, int Width, int Height)> JPEG;
  // Draws the item's section on the print canvas and rectangle that the print service has set up.
  std::function<void(TBaseColumn& Item)> Print;
};
extern TSectionPictureHooks SectionPictureHooks;

class TBaseColumn : public TCalcItem {
public:
  TBaseColumn(TItemTypes Wht, int xId, int wn, TWinOps wco);
  ~TBaseColumn() override;

  // The list's inputs; each asks that the list exists.
  const std::string& EffLenXPMajor() const;
  const std::string& EffLenXPMinor() const;
  bool ExtendsAbove() const;
  float LengthAbove() const;
  float Lengthm() const;
  const std::string& Location() const;
  const std::string& AddMomDesc() const;
  const std::string& AddMxxXP() const;
  const std::string& AddMyyXP() const;

  // The list's results, kN and kNm.
  float TotDeadUnf() { return List("TBaseColumn.GetTotDead no owner").TotDead(eqNoFactor); }
  float TotLiveUnf() { return List("TBaseColumn.GetTotLive no owner").TotLive(eqNoFactor); }
  float TotLoadUnf() { return List("TBaseColumn.GetTotLoad no owner").TotLoad(eqNoFactor); }
  float TotDeadFact() { return List("TBaseColumn.GetTotDead no owner").TotDead(eqFactored); }
  float TotLiveFact() { return List("TBaseColumn.GetTotLive no owner").TotLive(eqFactored); }
  float TotLoadFact() { return List("TBaseColumn.GetTotLoad no owner").TotLoad(eqFactored); }
  float TotMomentMaj(TEquation Eq) { return List("No owner").TotMomentMaj(Eq); }
  float TotMomentMin(TEquation Eq) { return List("No owner").TotMomentMin(Eq); }
  float DesTotMomentMaj() { return List("No owner").DesTotMomentMaj(); }
  float DesTotMomentMin() { return List("No owner").DesTotMomentMin(); }
  float NetMomentMaj() { return List("No owner").NetMomentMaj(); }
  float NetMomentMin() { return List("No owner").NetMomentMin(); }
  // A total above as other items take it (a lower column, a post, a bearing): not-a-number while
  // a load of this item is not known (a reaction brought forward that cannot be found, a word for
  // a value), as an uncalculated beam gives no reaction: a total of the other loads alone would
  // design them for less than they carry.
  float GivenTotal(float (TBaseColumn::*Of)());

  // Operations a column kind supplies.
  virtual std::string GetFlagMessage();
  virtual bool GetShowDetails();
  virtual std::string Name();
  // Designs the member (choosing its size where asked) and rebuilds the output lines.
  virtual void AutoSelect();

  void SetEdited(bool Value) override;
  // The list's owner number follows the item's, so that a copy checks its references against its
  // own number.
  void SetId(int Value) override;
  TStrings GetPrintLines(int PrintWhat) override;
  bool RenumberItems(int NewId, const TItemNumbers& NewNumbers) override;
  bool UsesId(int Id) override;
  void CopyFrom(TBaseItem& item) override;
  void Touch() override;
  void FillReacts(int ReactNo, TDurValueArray& a) override;

  // The picture of the section at Size (low 16 bits the width, high 16 bits the height in pixels;
  // a height of 0 makes it square), brought up to date first: a new picture that the caller frees,
  // nullptr when the item has no section to draw or the size is none or too large to hold.
  TJPEGImage* SectionPicture(int Size);
  // Draws the section on the print canvas, brought up to date first; nothing without a section.
  void PrintSection();
  // Whether the item has a section to draw (after its design is up to date).
  virtual bool HasSection() { return false; }

  // Why the last design run designed nothing, each reason as the sheet prints it ("Data
  // incomplete: Column length not entered"); empty once a run came to a result (a failing one
  // included). An item never designed yet is not designed.
  const std::vector<std::string>& NotDesignedReasons() const { return fNotDesigned; }
  bool Designed() const { return fNotDesigned.empty(); }
  // The reasons as one plain text for a hint or a QA value: codes stripped, joined by "; ".
  std::string NotDesignedText() const;

  // Location and length lines, to display and print.
  void AddLocationLines();
  // The length above, the share of the moment this length carries and the net moments.
  void AddLengthAboveLines();

  float fAddMomentMaj = 0;
  float fAddMomentMin = 0;
  float futBuckCapY = 0;
  float futBuckCapZ = 0;
  float futMnRd = 0;
  std::string LoadLine;
  std::unique_ptr<TColLoadList> Loads;

protected:
  TColLoadList& List(const char* AssertText) const;
  // A line of the item's block of a project file was read and no design has run since: the block
  // has not come to its design line (a file cut short, or one that lacks the line). The item is
  // marked edited, so that it is designed when next shown; until a design runs, it is saved as it
  // was read, without the design line, and reads back as the same undesigned item.
  void ReadingBlock();
  bool BlockNotDesigned() const { return fBlockNotDesigned; }
  // A design run ends the block as its design line would: true when the block was still open, and
  // the kind then finishes the load block that was being read.
  bool EndBlockRead() { return std::exchange(fBlockNotDesigned, false); }
  // Tells Fault (none when empty), found once the block's loads are all read, as a fault of the
  // project file under Title: once, whether the block ends at its design line or elsewhere.
  void TellBlockFault(const std::string& Title, const std::string& Fault);

  std::vector<std::string> fNotDesigned{"Not yet designed"};

private:
  bool fBlockNotDesigned = false;
  std::vector<std::string> fBlockFaultsTold;
};

// What the summary, caption, hint, QA and project-manager lines say of an item not designed.
inline constexpr const char* NotDesignedWord = "NOT DESIGNED";

// The choice of details or summary a window command makes: doSummary the summary, doDetails the
// details, doOpp the other one, doDefault no change.
void ApplyShowDetails(TBaseColData& Data, TDispOps TDO);

// Decimals of the net-moment lines from the reference r: below 0.5 (or not a number) 3, below 25
// 2, below 100 1, else 0.
int NetMomentDecimals(float r);

// The main window's view of a column item. The item's fields Loads and Data share their names with
// the interface's operations, so the interface is joined on in a leaf class of each kind.
template <class TItem, class TShell> class TColumnShellOf : public TItem, public TShell {
public:
  using TItem::TItem;
  TColLoadList* Loads() override { return TItem::Loads.get(); }
  int LoadCount() override { return TItem::Loads ? TItem::Loads->Count() : 0; }
  float GetTotLoadUnf() override { return TItem::GivenTotal(&TBaseColumn::TotLoadUnf); }
  float GetTotDeadUnf() override { return TItem::GivenTotal(&TBaseColumn::TotDeadUnf); }
  float GetTotLiveUnf() override { return TItem::GivenTotal(&TBaseColumn::TotLiveUnf); }
  std::string GetLocation() override { return TItem::Location(); }
  TJPEGImage* JPEG(int PictureNo, int Size) override { return TItem::JPEG(PictureNo, Size); }
};
