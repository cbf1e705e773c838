// The steel column item's design run: it gathers the inputs of the BS 449-2 check from its loads
// and settings, writes the calculation sheet and the base plate, chooses the section by weight or
// depth, and writes its lines of the project summary.
#include "beam/SingleText.h"
#include "columns/BasePlate.h"
#include "columns/ColumnFileLines.h"
#include "columns/ColumnInputs.h"
#include "columns/KVStanch.h"
#include "columns/StanchionDesign.h"
#include "columns/StanchionSelect.h"
#include "design/BaseSteelSec.h"
#include "design/SteelSectionList.h"
#include "foundation/DateFunc.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectEnv.h"

#include <cmath>
#include <limits>

namespace {

// The effective length, m; not-a-number when the text, with the length written in, does not
// evaluate. No dialog: the text may come from a file being opened, and the input checks name it.
float EffectiveLengthm(const std::string& XP, float Lengthm) {
  double v = 0;
  if (!EvalExprSilently(StanchionEffLenExpr(XP, Lengthm), v, euMetres).empty())
    return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(v);
}

const char* const EffLenName[2] = {"Effective length L<\\>e,x</>", "Effective length L<\\>e,y</>"};

} // namespace

std::vector<std::string> TBaseStanchion::InputFaults() {
  std::vector<std::string> faults = LoadListFaults(*Loads);
  std::vector<std::string> sizes = SizeFaults(faults.empty());
  faults.insert(faults.end(), sizes.begin(), sizes.end());
  if (const std::string types = SectionTypesFault(); !types.empty())
    faults.push_back(types);
  // A number of the project file that was no number is not designed with.
  const std::vector<std::string> unread = Block().DesignFaults(Data->Unread);
  faults.insert(faults.end(), unread.begin(), unread.end());
  // A load factor kept as read while the project entered dead and live loads serves once the
  // project enters total loads.
  if (PrjInfo.TotLoads() && Loads->Stored.Holds("aw"))
    faults.push_back(Loads->Stored.FaultOf("aw"));
  return faults;
}

std::string TBaseStanchion::SectionTypesFault() const {
  // A column that chooses its section chooses among the types it is given: none given (a line of
  // the file without a value) is no licence to choose among every type. One that checks a named
  // section uses none.
  if (Data->StlSort() != soCheck && TrimStr(Data->UseWhat()).empty())
    return "The section types are not given";
  return {};
}

std::vector<std::string> TBaseStanchion::SizeFaults(bool EffectiveLengths) {
  std::vector<std::string> faults;
  const auto add = [&faults](const std::string& s) {
    if (!s.empty())
      faults.push_back(s);
  };
  if (EffectiveLengths && Loads->Lengthm != 0) {
    // An effective length of 0 or below ("0", "-1.0L") would design the column as a stub.
    const std::string xp[2] = {Loads->EffLenXPMajor(), Loads->EffLenXPMinor()};
    for (int axis = 0; axis < 2; ++axis) {
      if (xp[axis].empty())
        continue;
      const float le = EffectiveLengthm(NormaliseStanchionEffLen(xp[axis]), Loads->Lengthm);
      if (std::isnan(le))
        add(std::string(EffLenName[axis]) + " \"" + StoredTextOnScreen(xp[axis]) +
            "\" does not evaluate for L = " + FloatStrFixed(Loads->Lengthm, 3, false) + " m");
      else if (!(le > 0))
        add(std::string(EffLenName[axis]) + " = " + FloatStrFixed(le, 2, false) +
            " m is not above 0");
    }
  }
  if (Data->Base()) {
    add(RangeFaultText("Base plate B", Data->BaseB(), 0, MaxBasePlateSizemm, " mm", false));
    add(RangeFaultText("Base plate D", Data->BaseD(), 0, MaxBasePlateSizemm, " mm", false));
    add(RangeFaultText("Base plate thickness", Data->BaseT(), 0, MaxBasePlateThicknessmm, " mm",
                       false));
  }
  return faults;
}

bool TKVStanchion::DesignBS449(bool CheckAll) {
  ClearFailModes();
  if (CheckAll) {
    DispLines.clear();
    PrintLines.clear();
  }
  PrintLines.emplace_back();
  // A grade the file gave that is none the column has is named as read, never as a grade.
  PrintLines.push_back(Data->Unread.Holds("ag")
                           ? "<n>Steel column calculation to BS449 Part 2: the steel grade \"" +
                                 Data->Unread.Saved("ag", "") + "\" is not read"
                           : "<n>Steel column calculation to BS449 Part 2 using " + GradeName() +
                                 " steel");

  // Rows that hold no load go, also while the data are incomplete; a brought-forward load whose
  // source is 0 just now stays, so that it follows its source when that is loaded.
  Loads->SortLoads();
  Loads->RemovePlaceholderLoads();

  const TBaseStlSection* sec = Section();
  fNotDesigned.clear();
  const auto incomplete = [&](const std::string& s) {
    AddOutputLine("");
    AddOutputLine(s);
    fNotDesigned.push_back(s);
  };
  if (sec == nullptr || sec->CSA == 0 || sec->RadMinor == 0)
    incomplete("INVALID SECTION");
  if (Loads->Lengthm == 0)
    incomplete("Data incomplete: Column length not entered");
  if (Loads->EffLenXPMajor().empty())
    incomplete("Data incomplete: Effective length L<\\>e,x</> not entered");
  if (Loads->EffLenXPMinor().empty())
    incomplete("Data incomplete: Effective length L<\\>e,y</> not entered");
  for (const std::string& fault : InputFaults())
    incomplete("Data incomplete: " + fault);
  if (!Designed()) {
    // Nothing of an earlier run stays to be read as this one's result.
    Lex = Ley = SR = SRx = SRy = 0;
    StressRatio = {};
    SumStress = 0;
    fQAAxialCap = 0;
    fQARatio1.clear();
    fQARatio2.clear();
    fQARatio3.clear();
    return false;
  }
  // Offset loads act at the faces of this section: their lever arms follow its size. Every value
  // is worked out again from here on, so that a load brought forward from another item follows it.
  Loads->OffDim12 = sec->GetOffsetAdj(1);
  Loads->OffDim3 = sec->GetOffsetAdj(3);
  Loads->OffDim4 = sec->GetOffsetAdj(4);
  Loads->MarkAllChanged();
  // Evaluated only now: a word among the loads was reported above, not offered for correction.
  for (int i = 0; i < Loads->Count(); ++i)
    Loads->Load(i)->Redo();
  AddLocationLines();

  Loads->SetEffLenXPMajor(NormaliseStanchionEffLen(Loads->EffLenXPMajor()));
  Loads->SetEffLenXPMinor(NormaliseStanchionEffLen(Loads->EffLenXPMinor()));
  Lex = EffectiveLengthm(Loads->EffLenXPMajor(), Loads->Lengthm);
  Ley = EffectiveLengthm(Loads->EffLenXPMinor(), Loads->Lengthm);

  if (DesTotMomentMaj() == 0 && DesTotMomentMin() == 0) {
    Loads->LenAbove = 0;
    Loads->ExtendsAbove = false;
  }
  if (!Loads->ExtendsAbove)
    Loads->LenAbove = 0;

  SRx = Lex * 100 / sec->RadMajor;
  SRy = Ley * 100 / sec->RadMinor;
  SR = SRy >= SRx ? SRy : SRx;
  if (!(SR <= MaxStanchionSlenderness)) {
    AddStanchionSlenderLines(*sec, SR, PrintLines, DispLines);
    AddFailMode(fmSlenderness);
    return false;
  }

  if (!Loads->ReactLoads())
    Loads->ExtendsAbove = false;
  if (!Loads->ExtendsAbove)
    Loads->LenAbove = 0;

  TStanchionInput in;
  in.Section = sec;
  in.Grade = Data->StlGrade();
  in.Lex = Lex;
  in.Ley = Ley;
  in.F = TotLoadUnf();
  in.Dead = TotDeadUnf();
  in.Live = TotLiveUnf();
  in.Mx = NetMomentMaj();
  in.My = NetMomentMin();
  in.AddMomentMaj = Loads->AddMomentMaj();
  const TStanchionResult r = StanchionCheck(in);
  fQAAxialCap = r.Pc;
  PbcxTableName = r.PbcxTableName;
  PbcyTableName = r.PbcyTableName;
  StressRatio = r.StressRatio;
  SumStress = r.SumStress;
  fQARatio1 = r.QARatio1;
  fQARatio2 = r.QARatio2;
  fQARatio3 = r.QARatio3;
  for (TFailMode fm : {fmCompression, fmBending, fmCombined})
    if (r.FailModes.Contains(fm))
      AddFailMode(fm);

  if (CheckAll) {
    Loads->AddLoadLines(PrintLines, DispLines);
    AddSectLines();
    if (Loads->ExtendsAbove)
      AddLengthAboveLines();
    AddStanchionCheckLines(in, r, Loads->EffLenXPMajor(), Loads->EffLenXPMinor(), PrintLines,
                           DispLines);
    if (Data->Base())
      BasePlateCalc();
  }
  AddNotesToOutput(Data->Notes);
  IsNew = false;
  return r.Adequate();
}

void TKVStanchion::AddSectLines() {
  if (const TBaseStlSection* sec = Section())
    AddStanchionSectLines(*sec, Data->StlGrade(), PrintLines, DispLines);
}

void TKVStanchion::AddSummaryLines(TStrings& ts) {
  const std::size_t first = ts.size();
  ts.push_back(FloatStrPadded(fId, 0, 3) + ":<!>Steel column: " + Location());
  if (!Designed()) {
    // Neither a section nor a verdict: the column was not designed, and the summary says why.
    for (const std::string& why : NotDesignedReasons())
      ts.push_back("<!><e>" + std::string(NotDesignedWord) + "<->: " + why);
  } else {
    AddDesignSummaryLines(ts);
  }
  if (PrjInfo.SummaryNotes && !Data->Notes.empty())
    MergeTaggedNotes(Data->Notes, &ts, 2, false);
  const std::size_t n = ts.size() - first;
  if (n > 0)
    ts[first] = std::string{'\x1f', static_cast<char>(n)} + ts[first];
}

void TKVStanchion::AddDesignSummaryLines(TStrings& ts) {
  ts.push_back("<!>Unfactored load = " + GradedNumberText(TotLoadUnf()) + "kN");
  if (DesTotMomentMaj() != 0 || DesTotMomentMin() != 0)
    ts.push_back("<!>Moments:  M<\\>x</> = " + GradedNumberText(TotMomentMaj(eqNoFactor)) +
                 " kNm   M<\\>y</> = " + GradedNumberText(TotMomentMin(eqNoFactor)) + "kNm");
  const TBaseStlSection* sec = Section();
  std::string line =
      "<!>Section: " + (sec != nullptr ? sec->LongName() : std::string()) + " Grade " + GradeName();
  if (Data->Base())
    line += " on " + BasePlateSizeText(BasePlateSizes()) + "mm base plate";
  ts.push_back(line);
  if (SR <= MaxStanchionSlenderness)
    ts.push_back("<!>Sum of stress ratios = " + FloatStrFixed(SumStress, 3, false) +
                 PassFailMark(SumStress <= 1));
  else
    ts.push_back("<!>Slenderness ratio exceeds 180  <e>FAIL");
}

TBasePlateSizes TBaseStanchion::BasePlateSizes() const {
  TBasePlateSizes s;
  s.BaseFactor = Data->BaseFactor;
  s.Basefcu = Data->Basefcu;
  s.BaseB = Data->BaseB();
  s.BaseD = Data->BaseD();
  s.BaseT = Data->BaseT();
  s.BaseMinB = Data->BaseMinB();
  s.BaseMinD = Data->BaseMinD();
  s.BaseMinT = Data->BaseMinT();
  return s;
}

void TBaseStanchion::BasePlateCalc() {
  const TBaseStlSection* sec = Section();
  if (sec == nullptr)
    return;
  TBasePlateSizes s = BasePlateSizes();
  TBasePlateLoads loads;
  loads.DeadLive = PrjInfo.DeadLive();
  loads.DeadUnf = TotDeadUnf();
  loads.LiveUnf = TotLiveUnf();
  loads.TotalUnf = TotLoadUnf();
  loads.TotalFact = TotLoadFact();
  const TBasePlateResult r =
      BasePlateDesign(BasePlateOutline(*sec), loads, s, PrintLines, DispLines);
  Data->BaseFactor = s.BaseFactor;
  Data->SetBaseB(s.BaseB);
  Data->SetBaseD(s.BaseD);
  Data->SetBaseT(s.BaseT);
  Data->SetBaseMinB(s.BaseMinB);
  Data->SetBaseMinD(s.BaseMinD);
  Data->SetBaseMinT(s.BaseMinT);
  kBase = r.K;
  fQABaseK = r.K;
  fQABaseT = r.T;
  fQABaseConc = r.ConcName;
}

void TBaseStanchion::SelectSection() {
  std::string note;
  const TStlOrder order = Data->StlSort();
  // The rows the design drops (loads of 0) go first: a fault of a row that holds no load would
  // keep the section from being chosen, while the design then checks the one it had, unloaded.
  Loads->SortLoads();
  Loads->RemovePlaceholderLoads();
  // Without a length or effective lengths no section can pass: the current one is kept and the
  // sheet says what is missing.
  const bool inputs = Loads->Lengthm != 0 && !Loads->EffLenXPMajor().empty() &&
                      !Loads->EffLenXPMinor().empty() && LoadListFaults(*Loads).empty();
  // The loads were checked for inputs, the effective lengths here: a faulty one is named by the
  // design run below, not offered for correction.
  if (order != soCheck && inputs && SizeFaults(true).empty() && SectionTypesFault().empty()) {
    const TStanchionChoice choice = ChooseStanchionSection(
        order, Data->UseWhat(), PrjInfo.UseAdvSteel, [this](TBaseStlSection& sec) {
          Data->SetStlSecIdx(sec.IdxNo());
          return Calc(false);
        });
    for (const TBaseStlSection* skipped : choice.SkippedAdvance) {
      const std::string& name = skipped->LongName();
      if (note.empty() && name != LastAdvName)
        note = AdvanceSkippedNote(*skipped);
      FlashOnMainForm("Column " + std::to_string(fId), "Advance section " + name + " skipped",
                      1000);
      LastAdvName = name;
    }
    Data->SetStlSecIdx(choice.Section != nullptr ? choice.Section->IdxNo() : -1);
  }
  Calc(true);
  if (!note.empty()) {
    InsertNoteAfterSectionLine(PrintLines, note);
    InsertNoteAfterSectionLine(DispLines, note);
  }
  const TBaseStlSection* sec = Section();
  if (Data->StlGrade() == S275 && sec != nullptr && sec->IsHollow() &&
      S275HollowWarningDue(S275HollowWarnTime, static_cast<unsigned>(CentisecondsToday())))
    ShowTaskWarning("Item " + std::to_string(fId) + " steel grade query",
                    "You have selected a S275 hollow section: hollow sections are generally only "
                    "available in S355 steel. Changing the steel grade to S355 is advised");
}
