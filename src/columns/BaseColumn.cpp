// Column item base: the owned load list, its totals as item properties, the location, length and
// net-moment lines, renumbering, references and reactions.
#include "columns/BaseColumn.h"

#include "columns/ColumnInputs.h"
#include "columns/DataBaseCol.h"
#include "foundation/Dialogs.h"
#include "foundation/JPEGImage.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

TSectionPictureHooks SectionPictureHooks;

namespace {

// A picture larger than this (about 200 MB of pixels) is refused rather than let a stray size run
// the program out of memory; a printed page at 600 dpi needs about a fifth of it.
constexpr std::int64_t MaxPicturePixels = 50'000'000;

} // namespace

TBaseColumn::TBaseColumn(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TCalcItem(Wht, xId, wn, wco), Loads(std::make_unique<TColLoadList>()) {
  Loads->OwnerId = xId;
  IsNew = true;
}

TBaseColumn::~TBaseColumn() = default;

TColLoadList& TBaseColumn::List(const char* AssertText) const {
  if (!Loads)
    Fail(AssertText);
  return *Loads;
}

const std::string& TBaseColumn::EffLenXPMajor() const {
  return List("TBaseColumn No loads").EffLenXPMajor();
}
const std::string& TBaseColumn::EffLenXPMinor() const {
  return List("No owner").EffLenXPMinor();
}
bool TBaseColumn::ExtendsAbove() const {
  return List("TBaseColumn.GetExtendsAbove no owner").ExtendsAbove;
}
float TBaseColumn::LengthAbove() const {
  return List("TBaseColumn.GetLengthAbove no owner").LenAbove;
}
float TBaseColumn::Lengthm() const {
  return List("TBaseColumn.GetLengthm no owner").Lengthm;
}
const std::string& TBaseColumn::Location() const {
  return List("No owner").Location;
}
const std::string& TBaseColumn::AddMomDesc() const {
  return List("No owner").AddMomDesc;
}
const std::string& TBaseColumn::AddMxxXP() const {
  return List("No owner").AddMxxXP;
}
const std::string& TBaseColumn::AddMyyXP() const {
  return Loads->AddMyyXP;
}

std::string TBaseColumn::GetFlagMessage() {
  Fail("TBaseColumn.GetFlagMessage called");
}
bool TBaseColumn::GetShowDetails() {
  Fail("TBaseColumn.GetShowDetails called");
}
std::string TBaseColumn::Name() {
  Fail("TBaseColumn.Name called");
}
void TBaseColumn::AutoSelect() {
  Fail("TBaseColumn.AutoSelect called");
}

void TBaseColumn::SetEdited(bool Value) {
  TCalcItem::SetEdited(Value);
  if (Value && Loads)
    Loads->MarkAllChanged();
}

void TBaseColumn::ReadingBlock() {
  if (fBlockNotDesigned)
    return;
  fBlockNotDesigned = true;
  // An item read from a file is not one the user has just added: refreshed before its first
  // design (a block without its design line, opened or imported), it opens no editor by itself.
  IsNew = false;
  // A line read after the design line leaves the verdict describing less than the block gives.
  fNotDesigned = {"Not yet designed"};
  SetEdited(true);
}

void TBaseColumn::TellBlockFault(const std::string& Title, const std::string& Fault) {
  if (Fault.empty() ||
      std::find(fBlockFaultsTold.begin(), fBlockFaultsTold.end(), Fault) != fBlockFaultsTold.end())
    return;
  fBlockFaultsTold.push_back(Fault);
  ReportReadFault(Title, Fault);
}

void TBaseColumn::SetId(int Value) {
  TCalcItem::SetId(Value);
  if (Loads)
    Loads->OwnerId = Value;
}

TStrings TBaseColumn::GetPrintLines(int) {
  try {
    if (Edited())
      AutoSelect();
    return PrintLines;
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", "Error encountered while getting column print lines", e.what());
    return {};
  }
}

bool TBaseColumn::RenumberItems(int NewId, const TItemNumbers& NewNumbers) {
  try {
    const bool item = TCalcItem::RenumberItems(NewId, NewNumbers);
    const bool loads = List("No owner").Renumber(NewId, NewNumbers);
    return item || loads;
  } catch (const std::exception& e) {
    ShowTaskWarning("Error", std::string("TBaseColumn.Renumber error: ") + e.what());
    return false;
  }
}

bool TBaseColumn::UsesId(int Id) {
  const bool uses = List("No owner").UsesId(Id);
  if (uses) {
    SetEdited(true);
    Loads->MarkAllChanged();
  }
  return uses;
}

void TBaseColumn::CopyFrom(TBaseItem& item) {
  TCalcItem::CopyFrom(item);
  AutoSelect();
}

void TBaseColumn::Touch() {
  AutoSelect();
}

TJPEGImage* TBaseColumn::SectionPicture(int Size) {
  const auto bits = static_cast<std::uint32_t>(Size);
  const int width = static_cast<int>(bits & 0xFFFFu);
  int height = static_cast<int>(bits >> 16);
  if (height == 0)
    height = width;
  if (width == 0 || static_cast<std::int64_t>(width) * height > MaxPicturePixels ||
      !SectionPictureHooks.JPEG)
    return nullptr;
  if (Edited())
    AutoSelect();
  if (!HasSection())
    return nullptr;
  std::string bytes = SectionPictureHooks.JPEG(*this, width, height);
  return bytes.empty() ? nullptr : new TJPEGImage(std::move(bytes), width, height);
}

void TBaseColumn::PrintSection() {
  if (!SectionPictureHooks.Print)
    return;
  if (Edited())
    AutoSelect();
  if (HasSection())
    SectionPictureHooks.Print(*this);
}

void ApplyShowDetails(TBaseColData& Data, TDispOps TDO) {
  switch (TDO) {
  case doSummary:
    Data.SetShowDetails(false);
    break;
  case doDetails:
    Data.SetShowDetails(true);
    break;
  case doOpp:
    Data.SetShowDetails(!Data.ShowDetails());
    break;
  case doDefault:
    break;
  }
}

float TBaseColumn::GivenTotal(float (TBaseColumn::*Of)()) {
  return LoadsKnown(List("No owner")) ? (this->*Of)() : std::numeric_limits<float>::quiet_NaN();
}

void TBaseColumn::FillReacts(int ReactNo, TDurValueArray& a) {
  TColLoadList& L = List("No owner");
  if (!LoadsKnown(L)) {
    for (TLoadDur d : {duDead, duLive, duTotal, duBF})
      a.SetDurVal(d, std::numeric_limits<float>::quiet_NaN());
    return;
  }
  L.FillReacts(ReactNo, a);
}

std::string TBaseColumn::NotDesignedText() const {
  std::string text;
  for (const std::string& why : fNotDesigned)
    text += (text.empty() ? "" : "; ") + StripTextCodes(why);
  return text;
}

void TBaseColumn::AddLocationLines() {
  AddOutputLine("");
  AddOutputLine("<e>Location: " + Location());
  AddOutputLine("");
  AddOutputLine("<e>Length: " + FloatStrMin1Dec(Lengthm()) + " m.");
}

int NetMomentDecimals(float r) {
  if (std::isnan(r) || r < 0.5f)
    return 3;
  if (r < 25)
    return 2;
  if (r < 100)
    return 1;
  return 0;
}

void TBaseColumn::AddLengthAboveLines() {
  TColLoadList& l = List("No owner");
  AddOutputParagraph("Length above = " + FloatStrFixed(LengthAbove(), 2, false) + "m. " +
                     " <I>(member assumed to be effectively continuous above and below reactions)");
  const float prop = l.MomProp();
  AddPrintParagraph(l.MomPropLine());

  const float desMaj = l.DesTotMomentMaj();
  const float desMin = l.DesTotMomentMin();
  const float ref = std::fabs((desMaj + desMin) / 2);
  // A reference that is not a number leaves each moment to choose from its own size.
  auto moment = [ref](float m) {
    return FloatStrFixed(m, NetMomentDecimals(std::isnan(ref) ? std::fabs(m) : ref), false);
  };
  // The share as it was used (up to 3 decimals, at least 2): the lines multiply out as printed.
  const std::string share = FloatStr2or3Dec(prop);
  PrintLines.emplace_back();
  PrintLines.push_back("Net moment, M<\\>x</> = " + share + " x " + moment(desMaj) + " = " +
                       moment(l.NetMomentMaj()) + " kNm");
  PrintLines.push_back("Net moment, M<\\>y</> = " + share + " x " + moment(desMin) + " = " +
                       moment(l.NetMomentMin()) + " kNm");
}
