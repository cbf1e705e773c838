// Timber beam design settings: copying, defaults and grade names.
#include "design/DataTimberBeam.h"

#include <memory>

namespace {

void SetStartValues(TBeamTimberData& Data) {
  Data = TBeamTimberData(0);
  Data.bXP = "50";
  Data.dXP = "?";
  Data.Members = 4;
  Data.FlagIf = 99;
  Data.GradeNo = 0;
  Data.K3value = 0;
  Data.SpanMaxDefXP = "0.003L";
  Data.CantR1MaxDefXP = "0.006L";
  Data.CantR2MaxDefXP = "0.006L";
  Data.GlulamLamCt = 5;
  Data.GlulamLamThk = 45;
  Data.Flitched = false;
  Data.fbXP = "N/A";
  Data.fdXP = "N/A";
  Data.ShowDetails = true;
  TimberGrades(); // the default names grade 0, so the list must exist
}

std::unique_ptr<TBeamTimberData>& DefaultData() {
  static std::unique_ptr<TBeamTimberData> data;
  return data;
}

} // namespace

std::string GlulamGradeName(TGlulamGrade Grade) {
  const auto index = static_cast<std::size_t>(Grade);
  return index < GlulamGradeNames.size() ? GlulamGradeNames[index] : GlulamGradeNames[ggC24];
}

std::string LLClassName(TLLClass Class) {
  const auto index = static_cast<std::size_t>(Class);
  return index < LLClassNames.size() ? LLClassNames[index] : LLClassNames[llDomestic];
}

TGlulamGrade GlulamGradeOfName(const std::string& name) {
  for (int i = static_cast<int>(GlulamGradeNames.size()) - 1; i >= 0; --i) {
    if (name == GlulamGradeNames[static_cast<std::size_t>(i)]) {
      return static_cast<TGlulamGrade>(i);
    }
  }
  return ggC24;
}

std::string GlulamGradeFault(const std::string& Text) {
  for (const char* name : GlulamGradeNames)
    if (Text == name)
      return {};
  std::string names;
  for (const char* name : GlulamGradeNames)
    names += std::string(names.empty() ? "" : ", ") + name;
  return "\"" + Text + "\" is not a glulam grade (" + names + ")";
}

TBeamTimberData::TBeamTimberData(int xId) : fId(xId) {}

TTimGrade& TBeamTimberData::Grade() const {
  return TimberGradeAt(GradeNo);
}

std::string TBeamTimberData::ListedGradeText() const {
  TTimberList& list = TimberGrades();
  return GradeNo >= 0 && GradeNo < list.Count() ? list.Items(GradeNo).GradeText : std::string();
}

void TBeamTimberData::Assign(const TBeamTimberData* Source) {
  if (Source == nullptr || Source == this) {
    return;
  }
  bXP = Source->bXP;
  dXP = Source->dXP;
  CantR1MaxDefXP = Source->CantR1MaxDefXP;
  CantR2MaxDefXP = Source->CantR2MaxDefXP;
  ENet = Source->ENet;
  fBoltDiam = Source->fBoltDiam;
  fBoltOffset = Source->fBoltOffset;
  fbXP = Source->fbXP;
  fdXP = Source->fdXP;
  FlagIf = Source->FlagIf;
  FlitchBoltsPaired = Source->FlitchBoltsPaired;
  Flitched = Source->Flitched;
  FlitchIsHardwood = Source->FlitchIsHardwood;
  GlulamGrade = Source->GlulamGrade;
  // A glulam member's laminations are its build-up, copied as they stand, so that a copy designs
  // (or is refused) as its original: 10 mm laminations raised to 45 mm would make a copy whose
  // depth is not that of its laminations. Those of a member that is no glulam member are only a
  // start for one, and take the usual build-up where they give none.
  GlulamLamCt = Source->IsGlulam || Source->GlulamLamCt > 0 ? Source->GlulamLamCt : 5;
  GlulamLamThk = Source->IsGlulam || Source->GlulamLamThk > 10 ? Source->GlulamLamThk : 45;
  GradeNo = Source->GradeNo;
  IsGlulam = Source->IsGlulam;
  K3value = Source->K3value;
  LLClass = Source->LLClass;
  LoadSharing = Source->LoadSharing;
  Members = Source->Members;
  ShowDetails = Source->ShowDetails;
  SpanMaxDefXP = Source->SpanMaxDefXP;
  Wet = Source->Wet;
  Notes = Source->Notes;
  Unread = Source->Unread;
  GlulamGradeTextAs = Source->GlulamGradeTextAs;
  GradeNoAsRead = Source->GradeNoAsRead;
  GradeNoReadFor = Source->GradeNoReadFor;
  NotGiven = Source->NotGiven;
}

void TBeamTimberData::MakeDefault() const {
  DefaultBeamTimberData().Assign(this);
  DefaultBeamTimberData().Unread.Clear();
  DefaultBeamTimberData().GradeNoReadFor = -1;
  DefaultBeamTimberData().NotGiven.Clear();
}

void TBeamTimberData::CopyDefaults() {
  Assign(&DefaultBeamTimberData());
}

void TBeamTimberData::TakeStartValues() {
  const int id = fId;
  SetStartValues(*this);
  fId = id;
}

std::string TBeamTimberData::GradeName() const {
  return IsGlulam ? GlulamGradeName(GlulamGrade) : Grade().GradeText;
}

TBeamTimberData& DefaultBeamTimberData() {
  auto& data = DefaultData();
  if (!data) {
    data = std::make_unique<TBeamTimberData>(0);
    SetStartValues(*data);
  }
  return *data;
}

void ResetDefaultBeamTimberData() {
  SetStartValues(DefaultBeamTimberData());
}
