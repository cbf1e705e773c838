// The timber member's item machinery (sections, names, caption, bearings, renumbering, output
// window content), its design run with the modification factors, and the design of solid,
// multi-member and glulam sections to BS5268-2:2002.
#include "design/TimberBeamDesign.h"

#include "beam/BeamLoadList.h"
#include "beam/SingleText.h"
#include "design/BaseSteelSec.h"
#include "design/DesignNumbers.h"
#include "design/MemberWindow.h"
#include "design/SheetNumbers.h"
#include "design/TimberBeamLines.h"
#include "foundation/Dialogs.h"
#include "foundation/GenMsg.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"

#include <cmath>

using timlines::DeflectionVerdict;
using timlines::Fx;
using timlines::G;
using timlines::SizeText;

// ---- TRectSection ----------------------------------------------------------------------------

TRectSection::TRectSection(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TOwnedCalcItem(Wht, xId, wn, wco) {}

float TRectSection::Z() const {
  const long double b = B, d = D;
  return static_cast<float>(b * d * d / 6000.0L);
}

float TRectSection::I() const {
  const long double b = B, d = D;
  return static_cast<float>(b * d * d * d / 120000.0L);
}

float TRectSection::EI() const {
  return static_cast<float>(static_cast<long double>(I()) * (fE * 1e-5L));
}

std::string TRectSection::Name() {
  return FloatStrTrim(B, 1, false) + " x " + FloatStrTrim(D, 1, false);
}

TFlitchPlate::TFlitchPlate() : TRectSection(Nul, 0, 0, woUnknown) {
  fE = 205000; // steel
}

// ---- TBaseTimBeam ----------------------------------------------------------------------------

TBaseTimBeam::TBaseTimBeam(TItemTypes Wht, int xId, int wn, TWinOps wco)
    : TRectSection(Wht, xId, wn, wco) {
  IsNew = true;
  fGrIdx = 0;
  fE = TimberGradeAt(0).Emean;
  // A new member starts from the start values, not from the last member designed: a timber
  // beam added after a flitch beam is a plain timber beam, not another flitch beam. A copy of a
  // beam takes its source's settings afterwards (CopyDefaults after the source's MakeDefault).
  Data = std::make_unique<TBeamTimberData>(xId);
  Data->TakeStartValues();
  fBearings = MakeMemberBearings(btTimber, xId);
  CBV.IsTimber = true;
  WinCloseOp = woTimBeam;
  fEdited = true;
}

TBaseTimBeam::~TBaseTimBeam() {
  fBearings.reset();
  Data.reset();
}

TMemberBearings* TBaseTimBeam::Bearings() {
  if (!fBearings) {
    fBearings = MakeMemberBearings(btTimber, Id());
  }
  return fBearings.get();
}

TTimGrade& TBaseTimBeam::Gr() const {
  return TimberGradeAt(fGrIdx);
}

TStrings* TBaseTimBeam::GetNotes() {
  return &Data->Notes;
}

bool TBaseTimBeam::RenumberItems(int NewId, const TItemNumbers& NewNumbers) {
  bool renumbered = TBaseItem::RenumberItems(NewId, NewNumbers);
  TMemberBearings* b = Bearings();
  if (b == nullptr) {
    return renumbered;
  }
  if (renumbered) {
    b->SetId(NewId);
  }
  bool any = false;
  for (int end = 1; end <= 2; ++end) {
    for (bool dead : {true, false}) {
      if (std::string xp = b->AddLoadXP(end, dead); RenumberItemRefs(xp, NewNumbers)) {
        b->SetAddLoadXP(end, dead, xp);
        any = true;
      }
    }
  }
  return renumbered || any;
}

void TBaseTimBeam::EditMessage(const std::string& Why) {
  DispLines.clear();
  PrintLines.clear();
  // A text line is one normal line high: the heading, in its larger font, needs the blank line
  // above it, or it overlaps the beam's own lines that the window and the page put in front.
  AddOutputParagraph("<h>TIMBER BEAM CALCULATION");
  AddOutputParagraph("<e>" + Why);
}

void TBaseTimBeam::Disp(bool BTF) {
  if (fSpan + fRHCantLen == 0) {
    EditMessage();
  } else if (Edited()) {
    AutoSelect();
  }
  if (ItemWindowHooks.Show) {
    ItemWindowHooks.Show(*this, BTF);
  }
  LastWinId = Id();
}

// ---- TFlitchBeam: item -----------------------------------------------------------------------

TFlitchBeam::TFlitchBeam(TItemTypes, int IdNo, int wn, TWinOps wco)
    : TBaseTimBeam(Nul, IdNo, wn, wco), fp(std::make_unique<TFlitchPlate>()) {
  if (Data->ENet == 0) {
    Data->ENet = TimberEValue(Data->GradeNo, Data->Members);
  }
  Init();
}

TFlitchBeam::~TFlitchBeam() = default;

float TFlitchBeam::OAWidth() {
  return B + (flitched ? fp->B : 0.0F);
}

std::string TFlitchBeam::ItemName() {
  const TBeamTimberData& d = *Data;
  std::string width;
  if (!d.bXP.empty() && d.bXP != "0") {
    width = d.bXP;
    if (width[0] == '?') {
      width = TrimStr(TrimLeadingChar(U'?', width));
    }
    // The width as typed, in the screen's form: every window names the member alike.
    width = StoredTextOnScreen(width);
  } else {
    width = SizeText(B);
  }
  std::string s = width + " x " + SizeText(D);
  if (d.IsGlulam) {
    s += " " + GlulamGradeName(d.GlulamGrade) + " Glulam<-> (" + std::to_string(d.GlulamLamCt) +
         " x " + width + " x " + std::to_string(d.GlulamLamThk) + " mm" + " laminations)";
  } else {
    s += " " + d.GradeName();
    // A plate of no thickness or depth is no plate (the design refuses such a member): the name
    // is the timber's alone, never a plate of 0 the member does not have.
    if (d.Flitched && fp->B > 0 && fp->D > 0) {
      s += " + " + fp->Name() + " flitch plate";
    }
  }
  return s;
}

bool TFlitchBeam::ListedFailing() {
  return MemberFails() || BearingsFail(Bearings());
}

std::string TFlitchBeam::GetCaption() {
  std::string s = FailsMark();
  if (s.empty() && MemberFlagged()) {
    s = "??? ";
  }
  s += std::to_string(Id()) + ": TIMBER " + (Chk ? "CHECK" : "DESIGN") + "  [" +
       ReplaceAllStr(" x ", "x", Name()) + "]";
  return StripTextCodes(s);
}

TStrings TFlitchBeam::ViewerLines() {
  return MemberViewerLines(*this, Id(), Data->ShowDetails ? PrintLines : DispLines, Data->FlagIf);
}

std::string TFlitchBeam::ViewerHint() {
  std::string hint;
  if (Loads != nullptr) {
    hint = Loads->Location();
  }
  hint += "\rSpan: " + FloatStrMin1Dec(fSpan) + "m";
  if (const std::string why = NotDesignedWhy(); !why.empty()) {
    hint += "\rNot designed: " + why;
  } else {
    hint += "\rUse " + Name();
    if (MemberFails()) {
      hint += "\r" + FailMsg(0);
    } else if (MemberFlagged()) {
      hint += "\r" + FlagMsg(Data->FlagIf);
    }
  }
  if (const std::string bearings = BearingFailMsg(Bearings()); !bearings.empty()) {
    hint += "\r" + bearings;
  }
  std::string line;
  SendMainMsgGetStr(WM_GETITEMLINE, Id(), line);
  return StripTextCodes(hint + "|" + line);
}

// ---- queries of the bearings and the beam ------------------------------------------------------

float TFlitchBeam::PComp() {
  // BS5268-2 2.10.2: compression perpendicular to the grain, with K2 (wet), K3 and, for glulam,
  // K18.
  return Gr().Pcomp * F.K2Compression * F.K3 * F.K18;
}

std::string TFlitchBeam::PCompLine() {
  std::string s = "<*>s<-><\\>c.g.i</>";
  if (F.K2Compression != 1) {
    s += ".K<\\>2</>";
  }
  s += ".K<\\>3</>";
  if (Data->IsGlulam) {
    s += ".K<\\>18</>";
  }
  s += " = " + Fx(Gr().Pcomp, 2);
  if (F.K2Compression != 1) {
    s += " x  " + FloatStrTrim(F.K2Compression, 2, false);
  }
  s += " x " + Fx(F.K3, 2);
  if (Data->IsGlulam) {
    s += " x " + Fx(F.K18, 2);
  }
  return s;
}

float TFlitchBeam::TimberSelfWeight() {
  float rho = static_cast<float>(Gr().MeanDensity());
  if (!(rho > 0)) {
    rho = 500;
  }
  float w = rho * (B / 1000) * (D / 1000);
  if (Data->Flitched) {
    w += 7860 * (fp->B / 1000) * (fp->D / 1000); // steel plate
  }
  return w;
}

// ---- the design run --------------------------------------------------------------------------

bool TFlitchBeam::CheckRule(bool Passes, float Applied, float Permissible, TFailMode Mode) {
  if (!Passes) {
    AddFailMode(Mode);
    return false;
  }
  if (Data->FlagIf > 0 && Permissible != 0) {
    const float pc = 100 * std::fabs(Applied) / Permissible;
    if (std::trunc(pc) > static_cast<float>(Data->FlagIf)) {
      AddFlagMode(Mode);
    }
  }
  return true;
}

void TFlitchBeam::RedoBearings() {
  TMemberBearings* b = Bearings();
  if (b == nullptr) {
    return;
  }
  b->SetId(Id());
  b->Redo();
  // Timber crushing at a bearing fails the member, not only the bearing's line.
  const float pcomp = PComp();
  for (int end = 1; end <= 2; ++end) {
    if (b->TimberStress(end) > pcomp) {
      AddFailMode(fmTimBearing);
    }
  }
}

bool TFlitchBeam::Recalc(bool CheckAll) {
  ClearFailModes();
  if (TMemberBearings* b = Bearings()) {
    b->ClearDesign(); // a run that designs nothing leaves no bearing result of an earlier one
  }
  if (Loads == nullptr) {
    Loads = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, Id(), 0));
  }
  if (Loads == nullptr || Loads->Span() + Loads->RHCantLen() == 0) {
    EditMessage();
    return true;
  }
  if (!Loads->LengthsValid()) {
    EditMessage(Loads->LengthsFault() + ": not calculated");
    AddFailMode(fmCannotHandle);
    return false;
  }
  IsNew = false;
  if (Loads->AutoOW() && Loads->SetOWkgm(TimberSelfWeight())) {
    Loads->SetEdited(true);
  }
  if (Loads->Edited()) {
    Loads->RedoAll();
  }
  fEdited = false;
  DispLines.clear();
  PrintLines.clear();

  const TTimberDesignActions a = TimberDesignActions(
      Loads->SpanMaxBM().LdValue, Loads->SpanMaxSF(loMax).LdValue,
      {Loads->LHCantLen(), Loads->LHCantMaxBM().LdValue, Loads->LHCantMaxSF().LdValue},
      {Loads->RHCantLen(), Loads->RHCantMaxBM().LdValue, Loads->RHCantMaxSF().LdValue});
  MaxBM = a.MaxBM;
  MaxSF = a.MaxSF;
  MaxBMOnSpan = a.MaxBMOnSpan;
  MaxSFOnSpan = a.MaxSFOnSpan;

  fGrIdx = SettleTimberGrade(*Data, Id());
  F = TimberFactorsFor(*Data, D);

  if (CheckAll) {
    TTimberHeading h;
    h.GradeSpec = Gr().GradeText;
    h.Name = Name();
    h.SelfWeight = TimberSelfWeight();
    h.Z = Z();
    h.I = I();
    h.Flitched = flitched;
    h.PlateZ = fp->Z();
    h.PlateI = fp->I();
    if (flitched) {
      h.K8A = FlitchK8A(1 - MeanETimberShare());
    }
    h.WidthNote = TimberWidthNote(*Data, B);
    const TStrings p = TimberHeadingLines(h, *Data, F);
    PrintLines.insert(PrintLines.end(), p.begin(), p.end());
    const TStrings d = TimberHeadingDisplayLines(h.Name, h.WidthNote);
    DispLines.insert(DispLines.end(), d.begin(), d.end());
  }

  if (flitched) {
    DesignFlitchBeam(CheckAll);
  } else {
    DesignSolidTimber(CheckAll);
  }

  // The bearings are designed before the fail message is written, so that timber crushing at a
  // bearing shows in it; their lines still follow the notes.
  RedoBearings();
  if (CheckAll && MemberFails()) {
    AddOutputParagraph("<e>" + FailMsg(0));
  }
  if (CheckAll && BearingsFail(Bearings())) {
    AddOutputParagraph("<e>" + BearingFailMsg(Bearings()));
  }
  if (CheckAll) {
    AddNotesToOutput(Data->Notes);
  }
  if (TMemberBearings* b = Bearings()) {
    PrintLines.insert(PrintLines.end(), b->PrintLines().begin(), b->PrintLines().end());
    DispLines.insert(DispLines.end(), b->DispLines().begin(), b->DispLines().end());
  }
  Data->MakeDefault();
  return MemberOK();
}

// ---- solid, multi-member and glulam design ---------------------------------------------------

namespace {

// Decimals by magnitude for the span deflection numerator: 3 below 1, 2 below 25, 1 below 100,
// none from 100; grouped when the screen separator is ".".
std::string DeflectionNumeratorText(float x) {
  const float a = std::fabs(x);
  const int n = a < 1 ? 3 : a < 25 ? 2 : a < 100 ? 1 : 0;
  return FloatStrFixed(DecimalOfSingle(x), n, DecimalSeparator() == U'.');
}

} // namespace

// One run of the solid or glulam design: what its stages share, and where they write.
struct TFlitchBeam::TSolidRun {
  TSolidRun(TFlitchBeam& Of, bool All) : Beam(Of), CheckAll(All) {}

  TFlitchBeam& Beam;
  bool CheckAll;
  bool Glulam = false;
  bool HasCant = false;
  bool CantOnly = false;
  bool DL = false; // loads entered as separate dead and live parts
  float Z = 0;     // the section modulus
  float Area = 0;  // B x D

  void P(const std::string& s) { Beam.PrintLines.push_back(s); }
  void Disp(const std::string& s) { Beam.DispLines.push_back(s); }
};

void TFlitchBeam::DesignSolidTimber(bool CheckAll) {
  TSolidRun run(*this, CheckAll);
  run.Glulam = Data->IsGlulam;
  run.HasCant = Loads->IsLHCantBeam() || Loads->IsRHCantBeam();
  run.CantOnly = Loads->IsCantOnly();
  run.DL = DeadLive();
  TTimGrade& g = Gr();

  // 1. Permissible stresses (BS5268-2 2.7, 2.9, 2.10 and Table 24).
  Pbc = g.pb * F.K2Bending * F.K3 * F.K7 * F.K8 * F.K15 * F.KGluComp;
  Pv = g.ps * F.K2Shear * F.K3 * F.K8 * F.K19;
  if (CheckAll && run.HasCant) {
    run.P("");
    run.P(PermBendingLine(g, F, run.Glulam, Pbc));
    run.P("");
    run.P(PermShearLine(g, F, run.Glulam, Pv));
  }

  const int E0 = SolidTimberE(run);
  if (CheckAll) {
    SolidELine(run, E0);
  }

  run.Z = Z();
  run.Area = B * D;
  if (!SolidSpanBending(run) && !CheckAll) {
    return;
  }
  SolidSpanShear(run);
  if (!SolidSpanDeflection(run) && !CheckAll) {
    return;
  }
  if (Loads->IsLHCantBeam()) {
    SolidCantilever(run, true);
  }
  if (Loads->IsRHCantBeam()) {
    SolidCantilever(run, false);
  }
}

// 2. E: glulam Emean K20; solid the settings' E, whose standard value is Emin (one member),
// Emin K9 (two to four members acting together) or Emean (a load-sharing system). Sets K9 and the
// member's E; answers the standard value.
int TFlitchBeam::SolidTimberE(TSolidRun& Run) {
  const TBeamTimberData& d = *Data;
  const TTimGrade& g = Gr();
  int E0 = g.Emean;
  F.K9 = 1;
  int e = 0;
  if (Run.Glulam) {
    // Service class 3 reduces the E of glulam by K2 as it does that of solid timber.
    e = static_cast<int>(std::trunc(static_cast<double>(g.Emean) * F.K2E * F.K20));
  } else {
    if (d.Members == 1) {
      E0 = g.Emin;
    } else if (d.Members >= 2 && d.Members <= 4) {
      E0 = g.Emin;
      F.K9 = g.K9fact[static_cast<std::size_t>(d.Members)];
    }
    e = d.ENet;
    // Service class 3 reduces the grade's E by K2; an E the user entered is taken as it stands.
    if (F.K2E != 1 && d.ENet == TimberEValue(fGrIdx, d.Members)) {
      e = static_cast<int>(std::trunc(static_cast<double>(d.ENet) * F.K2E + 0.5));
    }
  }
  SetE(e);
  return E0;
}

// 3. The E line: how E was found from the standard value E0, or that the user entered it.
void TFlitchBeam::SolidELine(TSolidRun& Run, int E0) {
  const TTimGrade& g = Gr();
  const int members = Data->Members;
  std::string line;
  if (Run.Glulam) {
    const bool k2 = F.K2E != 1;
    line = "E = E<\\>mean </>" + std::string(k2 ? ".K<\\>2</>" : "") +
           ".K<\\>20 </> = " + WholeNumberText(g.Emean) + (k2 ? " x " + Fx(F.K2E, 1) : "") + " x " +
           Fx(F.K20, 2) + " = " + WholeNumberText(E()) + " N/mm<2>";
  } else if (std::fabs(static_cast<double>(E()) - static_cast<double>(E0) * F.K2E * F.K9 * F.K20) >=
             3) {
    line = "E = " + WholeNumberText(E()) + " N/mm<2> (User entered value)";
  } else {
    std::string p = "E = " + WholeNumberText(E0);
    if (F.K2E != 1) {
      p += " x " + Fx(F.K2E, 1);
    }
    if (F.K9 != 1) {
      p += " x " + Fx(F.K9, 2);
      if (F.K20 != 1) {
        p += " x " + Fx(F.K20, 2);
      }
    }
    const std::string k2 = F.K2E != 1 ? ".K<\\>2</>" : "";
    if (members == 1) {
      line = p + (p.find('x') != std::string::npos ? " = " + WholeNumberText(E()) : "") +
             " N/mm<2>" + " (E<\\>min</>" + k2 + ")";
    } else if (members >= 2 && members <= 4) {
      line = p + " = " + WholeNumberText(E()) + " N/mm<2>" + " (E<\\>min</>" + k2 + ".K<\\>9</>)";
    } else {
      line = p + (p.find('x') != std::string::npos ? " = " + WholeNumberText(E()) : "") +
             " N/mm<2>" + " (E<\\>mean</>" + k2 + ")";
    }
  }
  ELine = line;
  Run.P("");
  Run.P(line);
}

// 4. Span bending. Answers whether it passes.
bool TFlitchBeam::SolidSpanBending(TSolidRun& Run) {
  const float z = Run.Z;
  fbc = (MaxBM != 0 && z > 0) ? MaxBM * 1000 / z : 0;
  if (z == 0) {
    fbc = 99999; // no section yet: a failure, not a division by zero
  }
  QAfbc = fbc;
  CBV.Z = z;
  QApbc = Pbc;
  QAMomCap = z * Pbc / 1000;
  const bool bendOK = CheckRule(std::fabs(fbc) <= Pbc, fbc, Pbc, fmBending);
  if (!Run.CheckAll) {
    return bendOK;
  }
  Run.P("<½>");
  if (Run.HasCant) {
    Run.P("<h>Span");
    Run.P("");
  }
  Run.P("<e>Bending");
  if (!Run.HasCant) {
    Run.P("");
    Run.P(PermBendingLine(Gr(), F, Run.Glulam, Pbc));
  }
  Run.P("");
  Run.P("Applied bending stress, <*>s<-><\\>m,a</> = " + MagnitudeNumberText(MaxBM) + " x 1000/" +
        MagnitudeNumberText(z) + " = " + Fx(fbc, 2) + " N/mm<2>" + PassFailMark(bendOK));
  Run.Disp("");
  Run.Disp("Applied bending stress, <*>s<-><\\>m,a</> = " + Fx(fbc, 1) + " N/mm<2>" +
           PassFailMark(bendOK) + "  (<*>s<-><\\>m,adm</>=" + Fx(Pbc, 1) + ")");
  return bendOK;
}

// 5. Span shear: 1.5 V / (b d).
void TFlitchBeam::SolidSpanShear(TSolidRun& Run) {
  const float bd = Run.Area;
  QAps = Pv;
  if (Run.CheckAll) {
    Run.P("<½>");
    Run.P("<e>Shear");
    if (!Run.HasCant) {
      Run.P("");
      Run.P(PermShearLine(Gr(), F, Run.Glulam, Pv));
    }
  }
  Av = bd > 0 ? MaxSF * 3000 / (2 * bd) : 99999;
  QAfs = Av;
  CBV.ShrArea = 2 * bd / 3;
  QAShearCap = 2 * bd * Pv / 3000;
  const bool shearOK = CheckRule(Av <= Pv, Av, Pv, fmShear);
  if (Run.CheckAll) {
    Run.P("");
    Run.P("Applied shear stress, <*>t<-><\\>a</> = " + MagnitudeNumberText(MaxSF) +
          " x 1000 x 3/(2 x " + SizeText(B) + " x " + SizeText(D) + ")" + " = " + Fx(Av, 2) +
          " N/mm<2>" + PassFailMark(shearOK));
    Run.Disp("");
    Run.Disp("Applied shear stress, <*>t<-><\\>a</> = " + Fx(Av, 2) + " N/mm<2>" +
             PassFailMark(shearOK) + "  (<*>t<-><\\>adm</>=" + Fx(Pv, 2) + ")");
  }
}

// 6 to 8. Span deflection: bending, shear and their total against the limit. Answers whether the
// total passes.
bool TFlitchBeam::SolidSpanDeflection(TSolidRun& Run) {
  TBeamLoadList& L = *Loads;
  const bool cantOnly = Run.CantOnly;
  const float bd = Run.Area;

  // 6. Bending deflection.
  const float ei = EI();
  const float numerator = cantOnly ? L.RHCantDefTotal() : L.SpanDefTotal();
  const float defB = ei > 0 ? numerator * 1000 / ei : 0;
  CBV.EI = ei;
  if (Run.CheckAll) {
    Run.P("<½>");
    Run.P("<e>Deflection");
    Run.P("");
    std::string line = "Bending deflection ";
    if (cantOnly) {
      line += "= " + Fx(L.RHCantDefTotal(), 1);
    } else {
      line += std::string(L.IsCantBeam() && Run.DL ? "(LL on span only)" : "") + " = " +
              DeflectionNumeratorText(L.SpanDefTotal());
    }
    Run.P(line + " x 10<8>/(" + WholeNumberText(E()) + " x " + WholeNumberText(I()) +
          ") = " + Fx(defB, 1) + " mm");
  }

  // 7. Shear deflection 1.2 M0 / (G A) with G = E/16, M0 at mid-span with live load on the span.
  const float M0 =
      L.BMat(L.Span() / 2, loSpanOnly, TLoadDurs{duDead, duLive, duTotal, duBF}, eqNoFactor);
  fShearDef = (M0 != 0 && bd > 0 && E() > 0) ? 1.92e7F * M0 / (bd * static_cast<float>(E())) : 0;
  if (cantOnly) {
    fShearDef = -fShearDef;
  }
  if (Run.CheckAll) {
    Run.P("");
    Run.P(ScreenDecimals("Mid-span shear deflection = 1.2M<\\>0</>/GA (G=E/16) = 1.2 x ") +
          MagnitudeNumberText(cantOnly ? -M0 : M0) + " x 10<6>/((" + std::to_string(E()) +
          "/16) x " + SizeText(B) + " x " + SizeText(D) + ") = " + Fx(fShearDef, 1) + " mm");
  }

  // 8. Total deflection. A cantilever-only member is held to its cantilever's limit: it has no
  // span, so the span limit would be 0.
  const float def = fShearDef + defB;
  fQABMSpanDef = defB;
  fQAShrDef = fShearDef;
  fQASpanTotDef = def;
  float ratio = 0;
  if (cantOnly && L.RHCantLen() > 0) {
    ratio = def / (L.RHCantLen() * 1000);
    fQARHCantTotDef = def;
  } else if (L.Span() > 0) {
    ratio = def / (L.Span() * 1000);
  }
  const float limit = cantOnly ? RHCantDefLimit : SpanDefLimit;
  const std::string& limitXP = cantOnly ? Data->CantR2MaxDefXP : Data->SpanMaxDefXP;
  const bool defOK = CheckRule(std::fabs(def) <= std::fabs(limit), def, limit, fmDeflection);
  if (!Run.CheckAll) {
    return defOK;
  }
  const std::string note = (limitXP == "0.003L" || limitXP == "14mm" || cantOnly)
                               ? ""
                               : "   <n>User-defined deflection limit";
  Run.P("");
  Run.P("Total deflection = " + Fx(defB, 1) + " + " + Fx(fShearDef, 1) + " = " + Fx(def, 1) +
        " mm (" + Fx(ratio, 4) + " L)" + DeflectionVerdict(defOK, limitXP, limit) + note);
  Run.Disp("");
  Run.Disp("Maximum " + std::string(L.IsCantBeam() ? "span " : "") + "deflection = " + Fx(def, 2) +
           " mm  (" + Graded4NumberText(ratio) + " L)" + DeflectionVerdict(defOK, limitXP, limit));
  return defOK;
}

// 9, 10. A cantilever: root stresses fail the member like the span's do.
void TFlitchBeam::SolidCantilever(TSolidRun& Run, bool Left) {
  TBeamLoadList& L = *Loads;
  const float z = Run.Z;
  const float bd = Run.Area;
  const float rootBM = Left ? L.LHCantMaxBM().LdValue : L.RHCantMaxBM().LdValue;
  const float rootSF = Left ? L.LHCantMaxSF().LdValue : L.RHCantMaxSF().LdValue;
  const float defDead = Left ? L.LHCantDefDead() : L.RHCantDefDead();
  const float defLive = Left ? L.LHCantDefLive() : L.RHCantDefLive();
  const float defTotal = Left ? L.LHCantDefTotal() : L.RHCantDefTotal();
  const float len = Left ? L.LHCantLen() : L.RHCantLen();
  const float lim = Left ? LHCantDefLimit : RHCantDefLimit;
  const std::string& limXP = Left ? Data->CantR1MaxDefXP : Data->CantR2MaxDefXP;
  MaxBM = std::fabs(rootBM);
  fbc = z > 0 ? MaxBM * 1000 / z : 99999;
  MaxSF = std::fabs(rootSF);
  Av = bd > 0 ? MaxSF * 3000 / (2 * bd) : 99999;
  const float ie = I() * static_cast<float>(E());
  const float n = Run.DL ? defDead + defLive : defTotal;
  const float dc = ie > 0 ? n * 1e8F / ie : 0;
  (Left ? fQALHCantTotDef : fQARHCantTotDef) = dc;
  const float rc = len > 0 ? dc / (len * 1000) : 0;
  const bool bOK = CheckRule(std::fabs(fbc) <= Pbc, fbc, Pbc, fmBending);
  const bool sOK = CheckRule(Av <= Pv, Av, Pv, fmShear);
  const bool dOK = CheckRule(std::fabs(dc) <= lim, dc, lim, fmCantDef);
  if (!Run.CheckAll) {
    return;
  }
  if (!Left) {
    Run.P("");
  }
  Run.P("");
  Run.P(Left ? "<h>LH cantilever" : "<h>RH cantilever");
  Run.P("");
  Run.P("<e>Bending");
  Run.P("");
  Run.P("Applied bending stress at cantilever root, <*>s<-><\\>m,a</> = " +
        MagnitudeNumberText(MaxBM) + " x 1000/" + MagnitudeNumberText(z) + " = " + Fx(fbc, 2) +
        " N/mm<2>" + PassFailMark(bOK));
  Run.P("");
  Run.P("<e>Shear");
  Run.P("");
  Run.P("Applied shear stress at cantilever root, <*>t<-><\\>a</> = " + G(MaxSF) +
        " x 1000 x 3/(2 x " + SizeText(B) + " x " + SizeText(D) + ")" + " = " + Fx(Av, 2) +
        " N/mm<2>" + PassFailMark(sOK));
  Run.P("");
  Run.P("<e>Deflection");
  Run.Disp("");
  Run.Disp("Deflection " + std::string(Run.DL ? "(LL on cantilevers only)" : "") + " = " +
           Fx(dc, 1) + " mm  (" + Fx(rc, 4) + " L)" + DeflectionVerdict(dOK, limXP, lim));
  Run.P("");
  Run.P(std::string(Left ? "LH" : "RH") + " cantilever deflection " +
        (Run.DL ? "(LL on cantilevers only)" : "") + " = " + MagnitudeNumberText(defTotal) +
        " x 10<8>/(" + WholeNumberText(E()) + " x " + WholeNumberText(I()) + ") = " + Fx(dc, 1) +
        " mm  (" + Fx(rc, 4) + " L)" + DeflectionVerdict(dOK, limXP, lim));
}
