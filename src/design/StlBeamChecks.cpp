// The BS449 Part 2 check of a steel beam section by permissible stresses: bending with
// lateral-torsional buckling and the Table 2 caps, shear, web bearing and buckling at the
// supports, deflection, and bending combined with shear (clause 14.c).
#include "beam/BeamLoadList.h"
#include "beam/SingleText.h"
#include "design/BS449Tables.h"
#include "design/DesignNumbers.h"
#include "design/SteelSectionList.h"
#include "design/StlBeamDesign.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectEnv.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

constexpr double SteelE = 205000; // N/mm2
// "Just beside" a support, a point load or a cantilever root (m): where the shear jumps, the shear
// of each face is read this far to either side.
constexpr double JustBeside = 0.00001;
constexpr int MaxExprLen = 255;

// The keep mark: the next n lines stay on one page with this one.
std::string Keep(int n) {
  return std::string(1, '\x1f') + static_cast<char>(n);
}

std::string Fixed(double x, int decimals) {
  return FloatStrFixed(DecimalOfSingle(x), decimals, false);
}

// A length written into a text the evaluator reads: in file form whatever the screen's separator.
std::string FixedDot(double x, int decimals) {
  return FloatStrFixedDot(DecimalOfSingle(x), decimals, false);
}

// While a quiet check runs, a faulty expression is not shown to the user: the correction request
// throws this instead, and the check takes the value as unusable.
struct EQuietFault : std::runtime_error {
  EQuietFault() : std::runtime_error("quiet check met a faulty expression") {}
};

class TQuietDialogs : public TDialogService {
public:
  TQuietDialogs() : inner_(SetDialogService(this)) {}
  ~TQuietDialogs() override { SetDialogService(inner_); }
  TQuietDialogs(const TQuietDialogs&) = delete;
  TQuietDialogs& operator=(const TQuietDialogs&) = delete;

  int MessageDialog(const TMessageDialogRequest& r) override {
    return inner_ ? inner_->MessageDialog(r) : 0;
  }
  int TaskDialog(const TTaskDialogRequest& r) override {
    return inner_ ? inner_->TaskDialog(r) : 0;
  }
  void FlashMessage(const std::string& a, const std::string& b, int t) override {
    if (inner_)
      inner_->FlashMessage(a, b, t);
  }
  bool KillFlashMessages() override { return inner_ && inner_->KillFlashMessages(); }
  void WaitFlashMessages() override {
    if (inner_)
      inner_->WaitFlashMessages();
  }
  int OpenWebSite(const std::string& a) override { return inner_ ? inner_->OpenWebSite(a) : 0; }
  std::optional<std::string> CorrectExpression(const std::string&, const TMarkedMessage&,
                                               const std::string&, int) override {
    throw EQuietFault();
  }

private:
  TDialogService* inner_;
};

// Evaluates s, a text of a field of quantity Unit; in a quiet run a faulty text gives
// not-a-number instead of a dialog.
double Evaluate(std::string& s, bool quiet, TExprUnit Unit, const TExprContext& Context) {
  if (!quiet)
    return EvalExpr(s, MaxExprLen, Context, Unit);
  try {
    return EvalExpr(s, MaxExprLen, Context, Unit);
  } catch (const EQuietFault&) {
    return std::numeric_limits<double>::quiet_NaN();
  }
}

// An effective-length text as the evaluator takes it: "L" the member part's length L (m) and
// "D" the section's depth (m) written in as factors, "1.5(L+D)" as 1.5 x (...).
std::string EffLengthExpr(const std::string& XP, double L, double depthMm) {
  std::string s = ReplaceAllStr("L", "x" + FixedDot(L, 3), XP);
  s = ReplaceAllStr("D", "x" + FixedDot(depthMm / 1000, 3), s);
  s = ReplaceAllStr("xx", "x", s);
  s = ReplaceAllStr("x", " x ", s);
  const std::size_t paren = s.find('(');
  if (paren != std::string::npos && paren > 0 && s[paren - 1] >= '0' && s[paren - 1] <= '9')
    s.insert(paren, "x");
  return s;
}

// A deflection-limit text as the evaluator takes it: "L" is the length in mm.
std::string DeflectionExpr(const std::string& XP, double L) {
  std::string s = ReplaceAllStr("L", "*1000*" + FixedDot(L, 3), XP);
  if (!s.empty() && s[0] == '*')
    s.erase(0, 1);
  return s;
}

// The length a settings text is checked with: the member part's own, or 1 m where the part is
// absent (its text is kept for when it is there).
double CheckLength(double L) {
  return L > 0 ? L : 1.0;
}

// The effective length in m of an effective-length setting for a member part of length L and a
// section of depth depthMm. "l" is stored as "L"; a plain number gains its unit; a text the user
// corrected is stored back ("Please check/correct steel effective length"). effText receives the
// printed line start ("" for "1.0L").
double EffectiveLength(std::string& XP, double L, double depthMm, bool quiet, std::string& effText,
                       std::unordered_map<std::string, double>& known,
                       const TExprContext& Context) {
  effText.clear();
  // "l" is the member's length as "L" is: read as a bare number, "1.0l" would be 1.0 m. "d" is
  // the depth as "D" is (the editor capitalises both; a file may not).
  XP = ReplaceAllStr("d", "D", ReplaceAllStr("l", "L", XP));
  if (XP == "1.0L")
    return L;
  if (XP != "0") {
    if (IsAllDigits(XP))
      XP += ".0 m.";
    else if (IsPlainNumber(XP))
      XP += " m.";
  }
  // The text the evaluator reads has the length and depth written in; a fault is put to the user
  // in the text as held ("10^(100*D)"), and a correction is the held text's.
  const auto substitute = [L, depthMm](const std::string& Held) {
    return EffLengthExpr(Held, L, depthMm);
  };
  const std::string asBuilt = substitute(XP);
  std::string held = XP;
  const auto seen = known.find(asBuilt);
  double Le = 0;
  if (seen != known.end()) {
    Le = seen->second;
  } else if (!quiet) {
    Le = EvalExprWith(held, substitute, MaxExprLen, Context, euMetres);
  } else {
    try {
      Le = EvalExprWith(held, substitute, MaxExprLen, Context, euMetres);
    } catch (const EQuietFault&) {
      Le = std::numeric_limits<double>::quiet_NaN();
    }
  }
  // Only a text that evaluated without a fault is remembered, so a fault is still shown when the
  // full check meets it; the store stays small whatever the section list holds.
  if (seen == known.end() && held == XP && !std::isnan(Le)) {
    if (known.size() >= 1000)
      known.clear();
    known.emplace(asBuilt, Le);
  }
  if (held != XP) {
    WarningMessage("Please check/correct steel effective length");
    XP = held.size() <= 14 ? held : TypedTextToStored(FloatStrMin1Dec(Le));
  }
  effText = "Effective length, L<\\>e</> = " + StoredTextOnScreen(XP) + " = " +
            GradedNumberText(Le) + "m.   ";
  return Le;
}

// The deflection limit in mm of a limit setting for a member part of length L: "l" is stored as
// "L"; a text the user had to correct is replaced by "L/360" with a warning.
double DeflectionLimit(std::string& XP, double L, int itemNo, bool quiet,
                       const TExprContext& Context) {
  XP = ReplaceAllStr("l", "L", XP);
  std::string s = DeflectionExpr(XP, L);
  const std::string asBuilt = s;
  const double limit = Evaluate(s, quiet, euMillimetres, Context);
  if (s != asBuilt) {
    ShowTaskWarning("Error: Item " + std::to_string(itemNo),
                    "Invalid deflection limit expression " + XP +
                        " has been changed to L/360 - correct as necessary");
    XP = "L/360";
    return L * 1000 / 360;
  }
  return limit;
}

// The names of the member's expression fields, as its messages give them.
struct TSteelField {
  const char* Name;
  std::string TBeamSteelData::*XP;
};
constexpr TSteelField SteelFields[] = {
    {"span effective length", &TBeamSteelData::SpanEffLXP},
    {"cantilever R1 effective length", &TBeamSteelData::CantR1EffLXP},
    {"cantilever R2 effective length", &TBeamSteelData::CantR2EffLXP},
    {"span deflection limit", &TBeamSteelData::SpanMaxDefXP},
    {"cantilever R1 deflection limit", &TBeamSteelData::CantR1MaxDefXP},
    {"cantilever R2 deflection limit", &TBeamSteelData::CantR2MaxDefXP},
};

} // namespace

TExprContext TStlBeam::FieldContext(const std::string& XP) const {
  std::string name = "deflection limit";
  for (const TSteelField& f : SteelFields)
    if (&((*Data).*f.XP) == &XP)
      name = f.Name;
  return {"Beam " + std::to_string(Id()), "steel member: " + name, &XP};
}

namespace {
// No text is no length and no limit: evaluated as 0 it would make the member fully restrained, or
// fail it against a limit of 0 mm, where the engineer gave nothing.
constexpr const char* NotGiven = "no value is given";

// The evaluator's fault of a settings text XP (file form) with Substitute writing its symbols in:
// the message quotes the text as the user typed it when Typed is given, else as the member holds
// it, never as evaluated (upper-cased, the length and the depth written in).
std::string SettingTextFault(const std::string& XP, std::optional<std::string_view> Typed,
                             double& Value, TExprUnit Unit,
                             const std::function<std::string(const std::string&)>& Substitute) {
  return Typed ? TypedExprFault(*Typed, Value, Unit, Substitute)
               : HeldExprFault(XP, Value, Unit, Substitute);
}

// "l" and "d" are the member's length and the section's depth as "L" and "D" are.
std::string LengthAndDepthCapitals(const std::string& XP) {
  return ReplaceAllStr("d", "D", ReplaceAllStr("l", "L", XP));
}

} // namespace

std::string SteelEffLengthFault(const std::string& XP, double L,
                                std::optional<std::string_view> Typed) {
  if (TrimStr(XP).empty())
    return NotGiven;
  const std::string text = LengthAndDepthCapitals(XP);
  if (text == "1.0L")
    return "";
  // Any depth does to tell whether the text reads: a text that evaluates with one evaluates with
  // all. 0 is a restrained member; a length below 0 is no effective length at all, and a check
  // made with it would read the stress tables as for a restrained one. Its value is known here
  // where the part is there and the text does not depend on the section's depth.
  const double length = CheckLength(L);
  double Le = 0;
  std::string fault = SettingTextFault(XP, Typed, Le, euMetres, [length](const std::string& Held) {
    return EffLengthExpr(LengthAndDepthCapitals(Held), length, 300);
  });
  if (fault.empty() && Le < 0 && L > 0 && text.find('D') == std::string::npos)
    fault = "an effective length cannot be negative";
  return fault;
}

std::string SteelDefLimitFault(const std::string& XP, double L,
                               std::optional<std::string_view> Typed) {
  if (TrimStr(XP).empty())
    return NotGiven;
  const double length = CheckLength(L);
  double limit = 0;
  return SettingTextFault(XP, Typed, limit, euMillimetres, [length](const std::string& Held) {
    return DeflectionExpr(ReplaceAllStr("l", "L", Held), length);
  });
}

std::string SteelSettingsFault(const TBeamSteelData& d, float Span, float LHCant, float RHCant) {
  const struct {
    const char* Name;
    const std::string& XP;
    float L;
    bool Limit;
  } fields[] = {
      {"span effective length", d.SpanEffLXP, Span, false},
      {"cantilever R1 effective length", d.CantR1EffLXP, LHCant, false},
      {"cantilever R2 effective length", d.CantR2EffLXP, RHCant, false},
      {"span deflection limit", d.SpanMaxDefXP, Span, true},
      {"cantilever R1 deflection limit", d.CantR1MaxDefXP, LHCant, true},
      {"cantilever R2 deflection limit", d.CantR2MaxDefXP, RHCant, true},
  };
  // A number of the project file that was no number is not designed with.
  if (!d.Unread.Empty())
    return d.Unread.Fault();
  // A member that chooses its section chooses among the types it is given: none given (a line of
  // the file without a value) is no licence to choose among every type. A member that checks a
  // named section uses none, and is written without them.
  if (d.SSort != soCheck && TrimStr(d.UseWhat).empty())
    return "Steel section types are not given";
  for (const auto& f : fields) {
    const std::string fault =
        f.Limit ? SteelDefLimitFault(f.XP, f.L) : SteelEffLengthFault(f.XP, f.L);
    if (!fault.empty())
      return std::string("Steel ") + f.Name + " \"" + StoredTextOnScreen(f.XP) + "\": " + fault;
  }
  return "";
}

struct TStlBeam::TRun {
  const TBaseStlSection* Sec = nullptr;
  bool CheckAll = false;
  int n = 1;
  double SpanMc = 0, LHCantMc = 0, RHCantMc = 0, Vc = 0;
  bool OK(const TStlBeam& b) const { return CheckAll || b.MemberOK(); }
};

std::string TStlBeam::TableName() {
  const TBaseStlSection* sec = CurrentSection();
  if (Table2pbc || (sec != nullptr && sec->IsHollow()))
    return "Table 2";
  return PbcTableName(Data->StlGrade, Data->Table);
}

bool TStlBeam::Calc(bool CheckAll) {
  if (CheckAll)
    return RunChecks(true);
  // A quiet check opens no dialog: a text that would need correcting (a load value, a bearing
  // load) fails the candidate, and the full check of the chosen section asks for it.
  TQuietDialogs quiet;
  try {
    return RunChecks(false);
  } catch (const EQuietFault&) {
    AddFailMode(fmCannotHandle);
    return false;
  }
}

bool TStlBeam::RunChecks(bool CheckAll) {
  ClearFailModes();
  ClearBearingDesign();
  if (Loads->AutoOW() && Loads->SetOWkgm(Data->OWkgm()))
    Loads->RedoAll();
  if (Loads->Span() + Loads->RHCantLen() == 0) {
    EditMessage();
    return true;
  }
  if (!Loads->LengthsValid()) {
    EditMessage(Loads->LengthsFault() + ": not calculated");
    AddFailMode(fmCannotHandle);
    return false;
  }
  PrintLines.clear();
  DispLines.clear();
  fDeadLive = PrjInfo.DeadLive();

  TRun run;
  run.Sec = ThisStl();
  if (run.Sec == nullptr)
    Fail("StlSec not assigned 690");
  run.CheckAll = CheckAll;
  run.n = GetNoOfSecs();
  const TBaseStlSection& sec = *run.Sec;

  if (CheckAll) {
    DispLines.emplace_back();
    DispLines.push_back("Use <s>" + ExtSectName());
    PrintLines.emplace_back();
    PrintLines.push_back("<n>Steel beam calculation to BS449 Part 2 using " + GradeName() +
                         " steel");
    PrintLines.push_back("<½>");
    PrintLines.push_back("<e>SECTION SIZE<-> : <s>" + ExtSectName());
    if (sec.IsHFRHSyy())
      PrintLines.push_back("      <I></>*<\\> RHS section bent about minor axis");
    PrintLines.emplace_back();
    PrintLines.emplace_back();
    PrintLines.push_back("!16,32,48,64");
    std::string info = TrimStr(sec.InfoLine());
    if (run.n > 1)
      info += " <n> (per section)";
    PrintLines.push_back(info);
  }

  if (Data->UseWhat.empty())
    Data->UseWhat = "BC";
  CBV.ShrArea = sec.ShearArea() * static_cast<float>(run.n);
  CBV.Z = sec.ZMajor * static_cast<float>(run.n);
  CBV.EI = static_cast<float>(sec.IMajor * SteelE * run.n / 100000);

  TBeamLoadList& ld = *Loads;
  float scratch = 0;
  if (ld.IsBeam() && !ld.IsLHCantBeam() && !ld.IsRHCantBeam()) {
    CheckSteelBending(run, Data->SpanEffLXP, 0, ld.SpanMaxBM().LdValue, ld.Span());
    if (run.OK(*this)) {
      CheckSteelShear(run, fQAfs, ld.SpanMaxSF(loMax).LdValue);
      CheckSteelWeb(run);
    }
    if (run.OK(*this))
      CheckDeflections(run, Data->SpanMaxDefXP, ld.Span(), ld.SpanDefLive(), ld.SpanDefTotal(),
                       fQASpanDefLive, fQASpanDefTotal, true);
  } else if (ld.IsLHCantBeam() || ld.IsRHCantBeam()) {
    CheckSteelBending(run, Data->SpanEffLXP, 1, ld.SpanMaxBM().LdValue, ld.Span());
    if (run.OK(*this))
      CheckSteelShear(run, fQAfs, ld.SpanMaxSF(loMax).LdValue);
    if (run.OK(*this)) {
      CheckDeflections(run, Data->SpanMaxDefXP, ld.Span(), ld.SpanDefLive(), ld.SpanDefTotal(),
                       fQASpanDefLive, fQASpanDefTotal, false);
      if (ld.IsLHCantBeam()) {
        if (run.OK(*this))
          CheckSteelBending(run, Data->CantR1EffLXP, 2, ld.LHCantMaxBM().LdValue, ld.LHCantLen());
        if (run.OK(*this))
          CheckSteelShear(run, scratch, ld.LHCantMaxSF().LdValue);
        CheckDeflections(run, Data->CantR1MaxDefXP, ld.LHCantLen(), ld.LHCantDefLive(),
                         ld.LHCantDefTotal(), fQALHCantDefLive, fQALHCantDefTotal, false);
      }
      if (ld.IsRHCantBeam()) {
        if (run.OK(*this))
          CheckSteelBending(run, Data->CantR2EffLXP, 3, ld.RHCantMaxBM().LdValue, ld.RHCantLen());
        if (run.OK(*this))
          CheckSteelShear(run, scratch, ld.RHCantMaxSF().LdValue);
        CheckDeflections(run, Data->CantR2MaxDefXP, ld.RHCantLen(), ld.RHCantDefLive(),
                         ld.RHCantDefTotal(), fQARHCantDefLive, fQARHCantDefTotal, false);
      }
    }
    CheckSteelWeb(run);
  } else if (ld.IsCantOnly()) {
    if (run.OK(*this))
      CheckSteelBending(run, Data->CantR1EffLXP, 4, ld.RHCantMaxBM().LdValue, ld.RHCantLen());
    if (run.OK(*this))
      CheckSteelShear(run, fQAfs, ld.RHCantMaxSF().LdValue);
    CheckDeflections(run, Data->CantR2MaxDefXP, ld.RHCantLen(), ld.RHCantDefLive(),
                     ld.RHCantDefTotal(), fQARHCantDefLive, fQARHCantDefTotal, false);
  }

  if (run.OK(*this))
    CheckBendingAndShear(run);
  if (run.OK(*this))
    RedoBearings();
  if (CheckAll && MemberFails()) {
    AddOutputLine("<½>");
    AddOutputLine("<e>" + FailMsg(0));
  }
  // A bearing that fails on the masonry is told at the end of the sheet as the member's failure
  // is, whether or not the section passes.
  if (CheckAll && BearingsFail(Bearings())) {
    AddOutputLine("<½>");
    AddOutputLine("<e>" + BearingFailMsg(Bearings()));
  }

  const std::string multiNote =
      "Sections to be bolted together with tube spacers or suitable alternative connection at "
      "max 1.5m c/s";
  if (Data->AutoAddMultiSecNote && run.n > 1 && Data->Notes.empty()) {
    Data->Notes = {multiNote};
    Data->AutoAddMultiSecNote = false;
  }
  if (run.n == 1) {
    std::string notes;
    for (const std::string& line : Data->Notes)
      notes += AlphaNumOnly(line);
    if (!Data->Notes.empty() && notes == AlphaNumOnly(multiNote)) {
      Data->Notes.clear();
      Data->AutoAddMultiSecNote = true;
    }
  }
  if (CheckAll)
    AddNotesToOutput(Data->Notes);

  const bool ok = MemberOK();
  Data->MakeDefault();
  return ok;
}

void TStlBeam::CheckSteelBending(TRun& run, std::string& LeXP, int Kind, float M, float L) {
  if (std::isnan(M))
    Fail("Invalid steel beam BM");
  M = std::fabs(M);
  const TBaseStlSection& sec = *run.Sec;
  const TStlGrade grade = Data->StlGrade;
  std::string effText;
  const double Le = EffectiveLength(LeXP, L, sec.Depth, !run.CheckAll, effText, fEffLenValues,
                                    FieldContext(LeXP));
  const double LEry = Le * 100 / sec.RadMinor;
  if (!(LEry <= 300))
    AddFailMode(fmSlenderness);
  if (!run.OK(*this))
    return;

  // BS449-2 Tables 3 and 4 stop at D/T 50 (read up to 55): a deeper section has no pbc there, so
  // it cannot be checked here at all (hollow sections take Table 2 whatever their D/T).
  const bool tablesCover = sec.IsHollow() || PbcTablesCoverDT(sec.DT());
  // BS449-2 Tables 3 and 4 (rolled sections) or Table 2 (hollow sections): pbc from L/ry and D/T.
  float pbc = tablesCover ? sec.GetPbc(static_cast<float>(LEry), grade, Data->Table) : 0.0F;
  // BS449-2 Table 2: thick flanges limit the value read from Tables 3 and 4.
  const auto cap = PbcTable2Limit(grade, sec.FlangeT);
  if (cap && pbc > *cap) {
    pbc = *cap;
    Table2pbc = true;
  } else {
    Table2pbc = false;
  }
  const double Z = CBV.Z;
  const double fbc = M != 0 ? M * 1000 / Z : 0;
  const double capacity = Z * pbc / 1000;
  if (Kind <= 1)
    run.SpanMc = capacity;
  else if (Kind == 2)
    run.LHCantMc = capacity;
  else
    run.RHCantMc = capacity;
  if (!tablesCover) {
    AddFailMode(fmCannotHandle);
  } else if (pbc >= fbc) {
    if (pbc > 0 && Data->FlagIf > 0 && std::trunc(fbc * 100 / pbc) > Data->FlagIf)
      AddFlagMode(fmBending);
  } else {
    AddFailMode(fmBending);
  }
  if (!run.CheckAll && !tablesCover)
    return;

  if (Kind >= 1 && Kind <= 3) {
    AddOutputLine("<½>");
    AddOutputLine(Keep(4) + "<h>" +
                  (Kind == 1   ? "Span:"
                   : Kind == 2 ? "LH cantilever:"
                               : "RH cantilever:"));
    AddOutputLine("!12");
  }
  const std::string T1 = "L<\\>E</>/r<\\>y</> = " + GradedNumberText(Le) + " x 100/" +
                         Fixed(sec.RadMinor, 2) + " = " + Fixed(LEry, 0) +
                         "     D/T = " + Fixed(sec.DT(), 1);
  const std::string T2 =
      "p<\\>bc</> = " + GradedNumberText(pbc) + " N/mm<2> <r>(" + TableName() + ")<->";
  std::string T3 = "f<\\>bc</> = " + MagnitudeNumberText(M) + " x 1000/";
  if (run.n == 1)
    T3 += GradedNumberText(sec.ZMajor);
  else
    T3 += std::string("(") + chMulti() + " x " + GradedNumberText(sec.ZMajor) + ")";
  T3 += " = " + GradedNumberText(fbc) + " N/mm<2>" + PassFailMark(pbc >= fbc);

  AddOutputLine("<½>");
  PrintLines.push_back("<e>Bending");
  PrintLines.emplace_back();
  PrintLines.push_back(Le > 0 ? effText + T1 : "Beam is fully restrained");
  if (!tablesCover) {
    const std::string outside = "D/T = " + Fixed(sec.DT(), 1) +
                                " is beyond BS449 Tables 3 and 4 (D/T below 55): section outside "
                                "program limits <e>FAIL<->";
    DispLines.emplace_back();
    DispLines.push_back("Bending: " + outside);
    PrintLines.emplace_back();
    PrintLines.push_back("Permissible bending stress: " + outside);
  } else {
    DispLines.emplace_back();
    DispLines.push_back("Bending: p<\\>bc</> = " + MagnitudeNumberText(pbc) + " N/mm<2> <r>(" +
                        TableName() + ")<->" +
                        "    f<\\>bc</> = " + MagnitudeNumberText(fbc, std::fabs(pbc)) +
                        " N/mm<2>" + PassFailMark(pbc >= fbc));
    PrintLines.emplace_back();
    PrintLines.push_back("Permissible bending stress, " + T2);
    PrintLines.emplace_back();
    PrintLines.push_back("Actual bending stress, " + T3);
  }

  if (Kind <= 1) {
    Spanfbc = static_cast<float>(fbc);
    Spanpbc = pbc;
  } else if (Kind == 2) {
    LHCantfbc = static_cast<float>(fbc);
    LHCantpbc = pbc;
  } else {
    RHCantfbc = static_cast<float>(fbc);
    RHCantpbc = pbc;
  }
}

void TStlBeam::CheckSteelShear(TRun& run, float& Target, float V) {
  const TBaseStlSection& sec = *run.Sec;
  // BS449-2 Table 11: average shear stress by web thickness.
  const float ps = AllowableShearStress(Data->StlGrade, sec.WebT);
  if (std::isnan(V))
    Fail("Invalid steel beam SF");
  const double absV = std::fabs(V);
  const double fs = V != 0 ? absV * 1000 / CBV.ShrArea : 0;
  fQAps = ps;
  Target = static_cast<float>(fs);
  run.Vc = CBV.ShrArea * ps / 1000.0;

  if (run.CheckAll) {
    PrintLines.push_back("<½>");
    PrintLines.push_back("<e>Shear");
    PrintLines.emplace_back();
    PrintLines.push_back("Permissible shear stress, p<\\>s</> = " + Fixed(ps, 0) +
                         " N/mm<2> <r>[Table 11]");
    const std::string multi = run.n > 1 ? std::string(1, chMulti()) + " x " : std::string();
    if (sec.IsHollow()) {
      PrintLines.emplace_back();
      PrintLines.push_back("Section shear area = " + Fixed(0.5, 1) +
                           " x CSA = " + ReplaceAllStr("x", " x ", sec.ShearAreaXP()) + " = " +
                           GradedNumberText(sec.ShearArea()) + " mm<2>    (clause 23)");
      PrintLines.emplace_back();
      // With more than one section the divisor is a product: it takes brackets.
      const std::string area = GradedNumberText(sec.ShearArea());
      PrintLines.push_back("Maximum shear stress, f<\\>s</> = " + Graded4NumberText(absV) +
                           " x 1000/" + (multi.empty() ? area : "(" + multi + area + ")") + " = " +
                           Fixed(fs, 1) + " N/mm<2>" + PassFailMark(ps >= fs));
      DispLines.push_back("!12");
      DispLines.emplace_back();
      DispLines.push_back("Shear: f<\\>s</> = " + MagnitudeNumberText(fs) + " N/mm<2>" +
                          "  (p<\\>s</> = " + Fixed(ps, 0) + " N/mm<2>" + ")" +
                          PassFailMark(ps >= fs));
    } else {
      PrintLines.emplace_back();
      PrintLines.push_back("Maximum shear in web, f<\\>s</> = " + MagnitudeNumberText(absV) +
                           " x 1000/(" + multi + sec.ShearAreaXP() + ") = " + Fixed(fs, 1) +
                           " N/mm<2>" + PassFailMark(ps >= fs));
      DispLines.push_back("!12");
      DispLines.emplace_back();
      DispLines.push_back("Shear:<!>f<\\>s</> = " + MagnitudeNumberText(fs) + " N/mm<2>" +
                          "  (p<\\>s</> = " + Fixed(ps, 0) + " N/mm<2>" + ")" +
                          PassFailMark(ps >= fs));
    }
  }

  if (ps >= fs) {
    if (Data->FlagIf > 0 && std::trunc(fs * 100 / ps) > Data->FlagIf)
      AddFlagMode(fmShear);
  } else {
    AddFailMode(fmShear);
  }
}

void TStlBeam::CheckSteelWeb(TRun& run) {
  const TBaseStlSection& sec = *run.Sec;
  if (sec.IsHollow() || sec.IsChannel()) {
    PrintLines.emplace_back();
    PrintLines.push_back("Web buckling and crushing have not been checked");
    return;
  }
  const TStlGrade grade = Data->StlGrade;
  auto reaction = [this](unsigned msg) {
    const float r = SendMainMsgGetFloat(msg, Id(), 0);
    return std::isnan(r) ? 0.0 : static_cast<double>(r);
  };
  const double R[3] = {0, reaction(WM_GETR1TOTAL), reaction(WM_GETR2TOTAL)};
  const int n = run.n;
  const double Rn[3] = {0, R[1] / n, R[2] / n};
  // C1 is doubled at a support that the web runs on past into a cantilever. One end stands for
  // both only where the two carry the same reaction with the same C1; a plain end beside a
  // cantilevered one has half its C1 and is examined on its own.
  const bool lhCant = Loads->IsLHCantBeam();
  const bool rhCant = Loads->IsRHCantBeam();
  const int a = (std::fabs(Rn[1] - Rn[2]) <= 0.01 && lhCant == rhCant) ? 1 : 2;

  // BS449-2 Table 17 with the web slenderness x sqrt(3); Table 9 bearing stress.
  const double lw = sec.WebSR() * std::sqrt(3.0);
  const double pc = PcFromTable17(grade, static_cast<float>(lw));
  const double pb = AllowableBearingStress(grade);

  struct End {
    double C1b = 0, C2b = 0, C1k = 0, C2k = 0, Lb = 0, Pw = 0, Px = 0;
  } end[3];
  for (int e = 1; e <= 2; ++e) {
    const bool cant = e == 1 ? lhCant : rhCant;
    const double twice = cant ? 2 : 1;
    End& t = end[e];
    // BS449-2 27.e: bearing over the root and flange at 30 degrees; 28.a: web buckling.
    t.C2b = pb * sec.WebT / 1000;
    t.C1b = t.C2b * (sec.FlangeT + sec.RootRad) / 0.5774 * twice;
    t.C2k = pc * sec.WebT / 1000;
    t.C1k = sec.Depth * t.C2k * 0.5 * twice;
    const double Lbb = t.C1b >= Rn[e] || t.C2b <= 0 ? 0 : std::ceil((Rn[e] - t.C1b) / t.C2b);
    const double Lbk = t.C1k >= Rn[e] || t.C2k <= 0 ? 0 : std::ceil((Rn[e] - t.C1k) / t.C2k);
    t.Lb = std::max(Lbb, Lbk);
    t.Pw = t.C1b + t.Lb * t.C2b;
    t.Px = t.C1k + t.Lb * t.C2k;
  }
  fQABearC1 = static_cast<float>(end[1].C1b);
  fQABuckC1 = static_cast<float>(end[1].C1k);
  fQABearC2 = static_cast<float>(end[1].C2b);
  fQABuckC2 = static_cast<float>(end[1].C2k);
  if (!run.CheckAll)
    return;

  const bool anyCant = lhCant || rhCant;
  PrintLines.push_back("<½>");
  PrintLines.push_back(Keep(4) + (anyCant ? "<h>Beam web" : "<e>Beam web"));
  PrintLines.emplace_back();
  auto perSection = [n](double Rnv, double m) {
    return n == 1 ? std::string() : "/" + std::to_string(n) + " = " + MagnitudeNumberText(Rnv, m);
  };
  if (a == 1) {
    const double m = std::fabs(R[1]);
    PrintLines.push_back("Check unstiffened web capacity with load of " +
                         MagnitudeNumberText(std::fabs(R[1])) + perSection(Rn[1], m) +
                         " kN <r>[28.a]");
  } else {
    const double m = (std::fabs(R[1]) + std::fabs(R[2])) / 2;
    PrintLines.push_back("Check unstiffened web capacities with loads of " +
                         MagnitudeNumberText(std::fabs(R[1]), m) + perSection(Rn[1], m) + " kN" +
                         " and " + MagnitudeNumberText(std::fabs(R[2]), m) + perSection(Rn[2], m) +
                         " kN");
  }
  if (end[1].Lb > 0 || (a == 2 && end[2].Lb > 0)) {
    PrintLines.emplace_back();
    PrintLines.push_back("<n><@>Stiffeners are required where reactions are taken on bottom "
                         "flange and minimum stiff bearing length(s) shown below cannot be "
                         "provided");
  }
  AddPrintParagraph("Bearing:  p<\\>b</> = " + GradedNumberText(pb) + "N/mm<2> <r>(Table 9)<->;" +
                    "   C1 = " + GradedNumberText(end[1].C1b) +
                    (anyCant ? "/" + GradedNumberText(end[2].C1b) : std::string()) +
                    " kN <r>[27.e]<->   C2 = " + GradedNumberText(end[1].C2b) + " kN/mm");
  PrintLines.push_back("Buckling:  p<\\>c</> = " + GradedNumberText(pc) + "N/mm<2> <r>(Table 17" +
                       (grade == S275 ? "a" : "b") + ")<->;" +
                       "   C1 = " + GradedNumberText(end[1].C1k) +
                       (anyCant ? "/" + GradedNumberText(end[2].C1k) : std::string()) + " kN;" +
                       "   C2 = " + GradedNumberText(end[1].C2k) + " kN/mm");
  for (int e = 1; e <= a; ++e) {
    const End& t = end[e];
    PrintLines.emplace_back();
    PrintLines.push_back(Keep(3) + (a == 2 ? "R" + std::to_string(e) + ": " : std::string()) +
                         "Minimum required stiff bearing length, L<\\>b</> = " + Fixed(t.Lb, 0) +
                         "mm");
    std::string bearing = "   Bearing capacity, P<\\>w</> = C1 + L<\\>b</>.C2 = ";
    if (t.Lb > 0)
      bearing += GradedNumberText(t.C1b) + " + " + Fixed(t.Lb, 0) + " x " +
                 GradedNumberText(t.C2b) + " = ";
    bearing += GradedNumberText(t.Pw) + "kN";
    if (t.Px >= t.Pw)
      bearing += " <*> ¬<->" + PassFailMark(t.Pw >= Rn[e]);
    PrintLines.push_back(bearing);
    std::string buckling = "   Buckling capacity, P<\\>x</>  = C1 + L<\\>b</>.C2 = ";
    if (t.Lb > 0)
      buckling += GradedNumberText(t.C1k) + " + " + Fixed(t.Lb, 0) + " x " +
                  GradedNumberText(t.C2k) + " = ";
    buckling += GradedNumberText(t.Px) + "kN";
    if (t.Pw > t.Px)
      buckling += " <*> ¬<->" + PassFailMark(t.Px >= Rn[e]);
    PrintLines.push_back(buckling);
  }
  PrintLines.emplace_back();
  PrintLines.push_back("!12");
}

float TStlBeam::CheckSteelDeflection(TRun& run, std::string& LimitXP, int Kind, float L, float d) {
  const double limit = DeflectionLimit(LimitXP, L, Id(), !run.CheckAll, FieldContext(LimitXP));
  const double defl = d != 0 ? d * 1000.0 / CBV.EI : 0;
  const double ratio = L > 0 ? defl / (L * 1000.0) : 0;
  const std::string label = Kind == 1 ? "Live load" : "Total";
  if (run.CheckAll) {
    AddOutputLine("!12");
    std::string span;
    if (ratio > 0.0001)
      span = " (L/" + Fixed(std::nearbyint(1 / ratio), 0) + ")";
    // A checked deflection states the limit it was held to; the total of a dead-and-live project
    // is reported only, and says so.
    std::string mark;
    if (Kind != 2) {
      const bool ok = limit >= std::fabs(defl);
      const std::string limitText =
          (LimitXP.find('L') != std::string::npos ? StoredTextOnScreen(LimitXP) + " = "
                                                  : std::string()) +
          Fixed(limit, 1) + " mm";
      mark = std::string("  ") + (ok ? "<= " : "> ") + limitText + PassFailMark(ok);
    } else {
      mark = "  <n>(for information: the limit applies to live load)";
    }
    DispLines.emplace_back();
    DispLines.push_back(label + " deflection = " + Fixed(defl, 1) + " mm" + span + mark);
    PrintLines.emplace_back();
    PrintLines.push_back(label + " deflection = " + GradedNumberText(d) + " x 10<8>/(" +
                         (run.n > 1 ? std::to_string(run.n) + " x " : std::string()) +
                         WholeNumberText(SteelE) + " x " + WholeNumberText(run.Sec->IMajor) +
                         ") = " + Fixed(defl, 1) + " mm" + span + mark);
  }
  if (Kind != 2) {
    if (limit >= std::fabs(defl)) {
      if (Data->FlagIf > 0 && limit != 0 &&
          std::trunc(std::fabs(defl) * 100 / limit) > Data->FlagIf)
        AddFlagMode(fmDeflection);
    } else {
      AddFailMode(fmDeflection);
    }
  }
  return static_cast<float>(defl);
}

void TStlBeam::CheckDeflections(TRun& run, std::string& LimitXP, float L, float DefLive,
                                float DefTotal, float& StoreLive, float& StoreTotal,
                                bool SimpleSpan) {
  PrintLines.push_back("<½>");
  PrintLines.push_back("<e>Deflection");
  if (DeadLive()) {
    StoreLive = CheckSteelDeflection(run, LimitXP, 1, L, DefLive);
    // The total deflection of a dead-and-live project is reported only: its limit is not used.
    std::string totalLimit = "L";
    StoreTotal = CheckSteelDeflection(run, SimpleSpan ? totalLimit : LimitXP, 2, L, DefTotal);
  } else {
    StoreTotal = CheckSteelDeflection(run, LimitXP, 0, L, DefTotal);
  }
}

void TStlBeam::CheckBendingAndShear(TRun& run) {
  // BS449-2 14.c: (fbc/pbc)^2 + (fs/ps)^2 <= 1.25, searched along the member.
  double r = 0, termM = 0, termV = 0, xBest = 0;
  std::string where;
  auto consider = [&](double a, double b, double x, const std::string& text) {
    if (a * a + b * b > r) {
      r = a * a + b * b;
      termM = a;
      termV = b;
      xBest = x;
      where = text;
    }
  };
  TBeamLoadList& ld = *Loads;
  const double span = ld.Span();
  const TLoadDurs all{duDead, duLive, duTotal, duBF};
  // Where the shear jumps (a support, a point load) the section carries the shear of either face:
  // the worse of the two just beside it. The shear at the point itself sums some loads as seen
  // from one side and others as seen from the other, which no face carries.
  auto worseFace = [&ld](double x) {
    const double a = ld.SFat(x - JustBeside, loAll, eqNoFactor);
    const double b = ld.SFat(x + JustBeside, loAll, eqNoFactor);
    return std::fabs(a) >= std::fabs(b) ? a : b;
  };
  const bool cantilevered = ld.IsLHCantBeam() || ld.IsRHCantBeam();
  if (span > 0 && run.SpanMc != 0 && run.Vc != 0)
    for (int i = 0; i <= 50; ++i) {
      const double x = i * span / 50;
      const double M = ld.BMat(x, loAll, all, eqNoFactor);
      // A support with a cantilever takes the shear of the span on one face and of the
      // cantilever on the other; without cantilevers the span's face is all there is.
      const bool support = i == 0 || i == 50;
      const double V = support && cantilevered ? worseFace(x) : ld.SFat(x, loAll, eqNoFactor);
      consider(M / run.SpanMc, V / run.Vc, x, Fixed(x, 2));
    }
  // Under a point load the moment peaks where the shear jumps: the stations above may step over
  // it, so each point load on the span is examined with the shear on either side of it.
  if (span > 0 && run.SpanMc != 0 && run.Vc != 0)
    for (int i = 0; i < ld.Count(); ++i) {
      const double x = ld.GetLoadFrom(i);
      if (ld.GetLoadTyp(i) != aPL || !(x > 0 && x < span))
        continue;
      const double M = ld.BMat(x, loAll, all, eqNoFactor);
      for (const double side : {x - JustBeside, x + JustBeside})
        consider(M / run.SpanMc, ld.SFat(side, loAll, eqNoFactor) / run.Vc, x, Fixed(x, 2));
    }
  // A point load on a cantilever, likewise with its moment there over the cantilever's capacity.
  for (int i = 0; i < ld.Count(); ++i) {
    const double x = ld.GetLoadFrom(i);
    if (ld.GetLoadTyp(i) != aPL || run.Vc == 0)
      continue;
    double Mc = 0;
    if (ld.IsCantOnly())
      Mc = x > 0 && x < ld.RHCantLen() ? run.RHCantMc : 0;
    else if (ld.IsLHCantBeam() && x < 0 && x > -ld.LHCantLen())
      Mc = run.LHCantMc;
    else if (ld.IsRHCantBeam() && x > span && x < span + ld.RHCantLen())
      Mc = run.RHCantMc;
    if (Mc != 0)
      consider(ld.BMat(x, loAll, all, eqNoFactor) / Mc, worseFace(x) / run.Vc, x, Fixed(x, 2));
  }
  if (ld.IsLHCantBeam() && run.LHCantMc != 0 && run.Vc != 0)
    consider(LHCantfbc / LHCantpbc, worseFace(0) / run.Vc, -JustBeside, "LH cantilever root");
  if (ld.IsRHCantBeam() && run.RHCantMc != 0 && run.Vc != 0)
    consider(RHCantfbc / RHCantpbc, worseFace(span) / run.Vc, span + JustBeside,
             "RH cantilever root");
  if (ld.IsCantOnly() && run.RHCantMc != 0 && run.Vc != 0)
    consider(RHCantfbc / RHCantpbc, worseFace(0) / run.Vc, JustBeside, "cantilever root");
  // Kept for the comma-separated quality-assurance line: "." as decimal point.
  fQA14cRatio = FloatStrFixedDot(r, 3, false) + " at " + FloatStrFixedDot(xBest, 2, false);
  if (!(r <= 1.25))
    AddFailMode(fmBendShear);
  if (r > 0) {
    AddOutputLine("<½>");
    PrintLines.push_back(Keep(3) + "<e>Combined bending and shear check (14.c)");
    AddOutputLine("");
    PrintLines.push_back(
        "Check (f<\\>bc</>/p<\\>bc</>)<2> + (f<\\>s</>/p<\\>s</>)<2> = " + Fixed(termM * termM, 3) +
        " + " + Fixed(termV * termV, 3) + " = " + Fixed(r, 3) + " at " + where +
        (r <= 1.25 ? " (<=" + Fixed(1.25, 2) + " OK)" : " (>" + Fixed(1.25, 2) + " <e>FAIL<->)") +
        " <r>[14.c]");
  }
}

void TStlBeam::PrepareExpressions(const TBaseStlSection& Sec) {
  TBeamLoadList& ld = *Loads;
  std::string effText;
  auto prepare = [&](std::string& effXP, std::string& defXP, double L) {
    EffectiveLength(effXP, L, Sec.Depth, false, effText, fEffLenValues, FieldContext(effXP));
    DeflectionLimit(defXP, L, Id(), false, FieldContext(defXP));
  };
  if (ld.IsCantOnly()) {
    EffectiveLength(Data->CantR1EffLXP, ld.RHCantLen(), Sec.Depth, false, effText, fEffLenValues,
                    FieldContext(Data->CantR1EffLXP));
    DeflectionLimit(Data->CantR2MaxDefXP, ld.RHCantLen(), Id(), false,
                    FieldContext(Data->CantR2MaxDefXP));
    return;
  }
  prepare(Data->SpanEffLXP, Data->SpanMaxDefXP, ld.Span());
  if (ld.IsLHCantBeam())
    prepare(Data->CantR1EffLXP, Data->CantR1MaxDefXP, ld.LHCantLen());
  if (ld.IsRHCantBeam())
    prepare(Data->CantR2EffLXP, Data->CantR2MaxDefXP, ld.RHCantLen());
}
