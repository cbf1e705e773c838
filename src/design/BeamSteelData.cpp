// Steel beam design settings and their process-wide default.
#include "design/BeamSteelData.h"

#include "design/SteelSectionList.h"

#include <memory>

// New settings take their grade from the default object, so once that object exists, a change here
// reaches new beams only after ResetDefaultBeamSteelData.
TStlGrade DefaultStlGrade = S355;

// The match is exact: "s275" or "S275 " gives Fallback.
TStlGrade StlGradeOfPrefText(const std::string& Text, TStlGrade Fallback) {
  if (Text == "S275")
    return S275;
  if (Text == "S355")
    return S355;
  return Fallback;
}

namespace {
std::unique_ptr<TBeamSteelData> gDefault;
} // namespace

TBeamSteelData& DefaultBeamSteelData() {
  // The tag constructor is essential. The plain one calls CopyDefaults, which comes back here
  // while gDefault is still null and would recurse without end.
  if (!gDefault)
    gDefault.reset(new TBeamSteelData(TBeamSteelData::DefaultTag{}));
  return *gDefault;
}

// References obtained earlier from DefaultBeamSteelData dangle after this.
void FreeDefaultBeamSteelData() {
  gDefault.reset();
}

void ResetDefaultBeamSteelData() {
  TBeamSteelData& d = DefaultBeamSteelData();
  d.StlGrade = DefaultStlGrade;
  d.UseWhat = "BC";
  d.SSort = soWeight;
  d.RSup[1] = 5;
  d.RSup[2] = 5;
  d.ShowDetails = true;
  d.FlagIf = 99;
}

// The default itself starts from the values of the declarations and the section that the data
// file named as the beam default.
TBeamSteelData::TBeamSteelData(DefaultTag) : fStlSecIdx(DefaultBeamSectionIdx) {}

// The copy must come first, since it overwrites every field set below it. A support code of 0 in
// the default becomes 5, and the section index is always the data file's default.
TBeamSteelData::TBeamSteelData() {
  CopyDefaults();
  for (int e = 1; e <= 2; ++e)
    if (RSup[e] == 0)
      RSup[e] = 5;
  ShowDetails = true;
  fStlSecIdx = DefaultBeamSectionIdx;
}

// For example, 3 stores Multi = 2, while 0 or 4 leaves Multi unchanged.
void TBeamSteelData::SetNoOfSecs(int Value) {
  if (Value >= 1 && Value <= 3)
    Multi = Value - 1;
}

// Fields are listed by hand. A new setting must be added here, or it reaches neither copies nor
// the default.
void TBeamSteelData::Assign(const TBeamSteelData& sbd) {
  if (&sbd == this)
    return;
  fStlSecIdx = sbd.fStlSecIdx;
  AutoAddMultiSecNote = sbd.AutoAddMultiSecNote;
  C1Source = sbd.C1Source;
  C1Value = sbd.C1Value;
  CantR1EffLXP = sbd.CantR1EffLXP;
  CantR1MaxDefXP = sbd.CantR1MaxDefXP;
  CantR2EffLXP = sbd.CantR2EffLXP;
  CantR2MaxDefXP = sbd.CantR2MaxDefXP;
  Destab = sbd.Destab;
  FlagIf = sbd.FlagIf;
  MaxW = sbd.MaxW;
  MinW = sbd.MinW;
  Multi = sbd.Multi;
  Notes = sbd.Notes;
  PrintFullPbCalc = sbd.PrintFullPbCalc;
  RestCond = sbd.RestCond;
  RestXP = sbd.RestXP;
  RSup = sbd.RSup;
  SBL = sbd.SBL;
  ShowDetails = sbd.ShowDetails;
  SpanEffLXP = sbd.SpanEffLXP;
  SpanMaxDefXP = sbd.SpanMaxDefXP;
  SSort = sbd.SSort;
  StlGrade = sbd.StlGrade;
  Table = sbd.Table;
  UserEffLXP = sbd.UserEffLXP;
  UseWhat = sbd.UseWhat;
  WebCheckR1 = sbd.WebCheckR1;
  WebCheckR2 = sbd.WebCheckR2;
  Unread = sbd.Unread;
  CheckSectionTextIdx = sbd.CheckSectionTextIdx;
  NotGiven = sbd.NotGiven;
}

// Unread texts and missing-value marks belong to one member's file lines. They are cleared so that
// new beams do not inherit them and stay undesigned.
void TBeamSteelData::MakeDefault() const {
  DefaultBeamSteelData().Assign(*this);
  DefaultBeamSteelData().Unread.Clear();
  DefaultBeamSteelData().NotGiven.Clear();
}

void TBeamSteelData::CopyDefaults() {
  Assign(DefaultBeamSteelData());
}

// A 13 kg/m section with Multi = 1 gives 13 x 2 = 26.
float TBeamSteelData::OWkgm() const {
  const TBaseStlSection* sec = SteelSectionAt(fStlSecIdx);
  if (sec == nullptr)
    return 0;
  return sec->Wt * static_cast<float>(NoOfSecs());
}

const char* OrderName(TStlOrder o) {
  switch (o) {
  case soCheck:
    return "Check";
  case soWeight:
    return "Weight";
  case soDepth:
    return "Depth";
  default:
    return "Table";
  }
}
