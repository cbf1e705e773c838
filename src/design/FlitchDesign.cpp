// Flitch beam design to BS5268-2:2002 by the method of TRADA guidance document GD9 (2008): the
// load is shared between the timber members and the steel plate in proportion to their EI; the
// timber is checked with the share a mean E gives it, the plate with the share a long-term
// minimum E of the timber leaves to the plate. The stages run in a fixed order because the
// member's E changes from one to the next.
#include "beam/BeamLoadList.h"
#include "design/BaseSteelSec.h"
#include "design/DesignNumbers.h"
#include "design/SheetNumbers.h"
#include "design/TimberBeamDesign.h"
#include "design/TimberBeamLines.h"
#include "foundation/GenMsg.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/ProjectEnv.h"

#include <algorithm>
#include <cmath>

using timlines::DeflectionVerdict;
using timlines::Fx;
using timlines::G;
using timlines::Keep;
using timlines::SizeText;

namespace {

// BS5268-2 Annex K: psi2 of the live-load class.
float Psi2(TLLClass c) {
  switch (c) {
  case llAssembly:
  case llShop:
  case llTraffic1:
    return 0.6F;
  case llStorage:
    return 0.8F;
  case llRoof:
  case llSnow:
    return 0;
  default: // domestic, office, traffic2
    return 0.3F;
  }
}

// Permissible bending stress of the flitch plate, N/mm2, and how its check line states it.
constexpr float PlatePbc = 180;
const std::string PlateLimit = "  (p<\\>bc</> = 180 N/mm<2>)";

// A reaction answer; "no such item" counts as no load.
float Reaction(unsigned msg, int id) {
  const float r = SendMainMsgGetFloat(msg, id, 0);
  return std::isnan(r) ? 0.0F : r;
}

} // namespace

float TFlitchBeam::MeanETimberShare() {
  SetE(Gr().Emean);
  const float ei = EI();
  return ei / (ei + fp->EI());
}

// One run of the flitch design: what its stages share, and where they write.
struct TFlitchBeam::TFlitchRun {
  TFlitchRun(TFlitchBeam& Of, bool All) : Beam(Of), CheckAll(All) {}

  TFlitchBeam& Beam;
  bool CheckAll;
  bool Result = true;
  bool HasCant = false;
  float PlateEI = 0;
  float Z = 0;    // the timber's section modulus
  float Area = 0; // the timber's B x D
  float IE = 0;   // the timber's I x E for two members acting together
  float EI2 = 0;  // the timber's EI for two members
  int DefDecimals = 0;

  void P(const std::string& s) { Beam.PrintLines.push_back(s); }
  void Disp(const std::string& s) { Beam.DispLines.push_back(s); }
  bool Check(bool Passes, float Applied, float Permissible, TFailMode Mode) {
    const bool ok = Beam.CheckRule(Passes, Applied, Permissible, Mode);
    Result = Result && ok;
    return ok;
  }
};

namespace {

std::string S3(double x) {
  return GradedNumberText(x);
}
std::string W(double x) {
  return WholeNumberText(x);
}
std::string M(double x) {
  return MagnitudeNumberText(x);
}

} // namespace

bool TFlitchBeam::DesignFlitchBeam(bool CheckAll) {
  if (!flitched) {
    return false;
  }
  Flitch = TFlitchValues();
  TFlitchRun run(*this, CheckAll);
  run.HasCant = Loads->IsLHCantBeam() || Loads->IsRHCantBeam();
  if (!FlitchPlateGiven(run))
    return false;
  FlitchBoltHoles(run);
  FlitchLoadShare(run);
  run.Z = Z();
  run.Area = B * D;
  FlitchSpanBending(run);
  if (!run.Result && !CheckAll) {
    return false;
  }
  FlitchSpanShear(run);
  FlitchSpanDeflection(run);
  if (!run.Result && !CheckAll) {
    return false;
  }
  FlitchCreep(run);
  if (Loads->IsLHCantBeam()) {
    FlitchCantilever(run, true);
  }
  // A cantilever-only member has its length as the right-hand cantilever: without this stage its
  // tip deflection and root shear would go unchecked.
  if (Loads->IsRHCantBeam() || Loads->IsCantOnly()) {
    FlitchCantilever(run, false);
  }
  FlitchBearingLengths(run);
  FlitchPlateBending(run);
  FlitchBolting(run);
  return run.Result;
}

// A plate of no thickness or depth (its depth is an expression in the timber depth being tried)
// is no flitch plate: the timber alone would pass under the name of a flitch beam.
bool TFlitchBeam::FlitchPlateGiven(TFlitchRun& Run) {
  if (fp->B > 0 && fp->D > 0)
    return true;
  AddFailMode(fmCannotHandle);
  if (Run.CheckAll)
    AddOutputParagraph("<e>Flitch plate depth " + Data->fdXP +
                       " gives no plate with a timber depth of " + FloatStrFixed(D, 0, false) +
                       " mm: not designed" + PassFailMark(false));
  return false;
}

// Bolts and holes. The bolt size is settled first: the hole factors and the bolting both use it.
void TFlitchBeam::FlitchBoltHoles(TFlitchRun& Run) {
  TBeamTimberData& d = *Data;
  TFlitchValues& v = Flitch;
  if (d.fBoltDiam < 8) {
    d.fBoltDiam = 16;
  }
  const int bd = d.fBoltDiam;
  const int off = d.fBoltOffset;
  Run.PlateEI = fp->EI();
  v.PlateEI = Run.PlateEI;

  SetE(Gr().Emin);
  v.hfT = HoleFactor(bd + 1, off, D);
  v.hfS = HoleFactor(bd + 1, off, fp->D);
  v.eT = static_cast<int>(std::trunc((D - 2.0F * off) / 2));
  v.eP = static_cast<int>(std::trunc((fp->D - 2.0F * off) / 2));
  if (!Run.CheckAll)
    return;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  P("");
  P("<I><@>Loading will be carried by the timber members and flitch plate in proportion to "
    "their EI values. Checks are made using the mean and minimum E-values for timber to "
    "produce worst case stresses on timber and steel members respectively. See TRADA guidance "
    "document GD9, 2008, for more information.");
  P("");
  P("EI<\\>steel </> = " + W(fp->E()) + " x " + W(fp->I()) + " x 10<4> = " + W(Run.PlateEI) +
    " x 10<9> Nmm<2>");
  P("");
  P("Use M" + std::to_string(bd) + " 4.6 bolts, centres offset " + std::to_string(off) +
    " mm from beam centre line: assume " + std::to_string(bd + 1) + " mm holes");
  P("");
  P("To allow for holes factor bending stresses by " + G(v.hfT) + " (timber) and " + G(v.hfS) +
    " (steel)");
  P("");
  if (v.eT < 4 * bd) {
    P("N.B. Bolts are less than 4D from edge of timber members (" + std::to_string(v.eT) +
      "mm) - further check necessary");
  }
  if (v.eP < 2 * bd) {
    P("N.B. Bolts are less than 2D from edge of flitch plate (" + std::to_string(v.eP) +
      "mm) - further check necessary");
  }
  if (Gr().GradeText.find("Oak TH") != std::string::npos) {
    P("<n>N.B. Stainless steel bolts should be used with oak members");
  }
}

// Load share with the mean E, and K8A (GD9: modified load-sharing factor); a beam with
// cantilevers states its permissible stresses once, for span and cantilevers.
void TFlitchBeam::FlitchLoadShare(TFlitchRun& Run) {
  TTimGrade& g = Gr();
  TFlitchValues& v = Flitch;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  v.rT = MeanETimberShare();
  v.EAfterShare = E();
  const float eiMean = EI();
  v.EIAfterShare = eiMean;
  v.rS = 1 - v.rT;
  v.K8A = FlitchK8A(v.rS);
  Pv = g.ps * F.K3 * v.K8A;
  Pbc = g.pb * F.K3 * F.K7 * v.K8A;
  if (Run.CheckAll) {
    P("<½>");
    P("Calculate K<\\>8A</> <n>(modified K8 as per TRADA GD9)");
    P("");
    P("  Using E<\\>mean</>, EI<\\>timber</> = " + W(E()) + " x " + W(I()) +
      " x 10<4> = " + W(eiMean) + " x 10<9> Nmm<2>");
    P("");
    P("  Timber carries " + Fx(eiMean, 0) + "/(" + Fx(eiMean, 0) + "+" + Fx(Run.PlateEI, 0) +
      ") = " + Fx(v.rT, 3) + " of total load (in worst case)");
    P("");
    if (v.K8A != 1) {
      P(ScreenDecimals("  K<\\>8A</> = 1.04 (EI<\\>steel</> >= 0.2EI<\\>total</> and <= "
                       "0.8EI<\\>total</>)"));
    } else if (v.rT > 0.8F) {
      P(ScreenDecimals("  K<\\>8A</> = 1.0 (EI<\\>steel </> < 0.2EI<\\>total</>)"));
    } else {
      P(ScreenDecimals("  K<\\>8A</> = 1.0 (EI<\\>steel </> > 0.8EI<\\>total</>)"));
    }
  }
  if (Run.HasCant) {
    P("");
    P(PermBendingLineK8A(g, F, v.K8A, Pbc));
    P("");
    P(PermShearLineK8A(g, F, v.K8A, Pv));
  }
}

// Span bending of the timber with its worst-case share and the hole factor.
void TFlitchBeam::FlitchSpanBending(TFlitchRun& Run) {
  TFlitchValues& v = Flitch;
  const float z = Run.Z;
  QApbc = Pbc;
  fbc = (MaxBM != 0 && z > 0) ? v.rT * v.hfT * MaxBM * 1000 / z : 0;
  if (z == 0) {
    fbc = 99999;
  }
  QAfbc = fbc;
  CBV.Z = z / v.rT;
  const bool bendOK = Run.Check(Pbc >= std::fabs(fbc), std::fabs(fbc), Pbc, fmBending);
  if (!Run.CheckAll)
    return;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  P("<½>");
  if (Run.HasCant) {
    P(Keep(6) + "<h>Span");
    P("");
  }
  P(Keep(4) + "<e>Bending");
  if (!Run.HasCant) {
    P("");
    P(PermBendingLineK8A(Gr(), F, v.K8A, Pbc));
  }
  Run.Disp("");
  P("");
  P("Applied bending stress, <*>s<-><\\>m,a</> = " + Fx(v.rT, 3) + " x " + M(MaxBM) + " x " +
    G(v.hfT) + " x 1000/" + M(z) + " = " + Fx(fbc, 2) + " N/mm<2>" + PassFailMark(bendOK));
  Run.Disp("Timber bending stress, <*>s<-><\\>m,a</> = " + Fx(fbc, 2) + " N/mm<2>" +
           PassFailMark(bendOK) + "  (<*>s<-><\\>m,adm</>=" + Fx(Pbc, 2) + ")");
  QAMomCap = z * Pbc / (v.rT * 1000);
}

void TFlitchBeam::FlitchSpanShear(TFlitchRun& Run) {
  TFlitchValues& v = Flitch;
  const float area = Run.Area;
  QAps = Pv;
  const float V = std::fabs(Loads->SpanMaxSF(loMax).LdValue);
  Av = (V != 0 && area > 0) ? V * v.rT * 3000 / (2 * area) : 0;
  QAfs = Av;
  CBV.ShrArea = 2 * area / (3 * v.rT);
  const bool shearOK = Run.Check(Pv >= Av, std::fabs(Av), Pv, fmShear);
  if (!Run.CheckAll)
    return;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  P("<½>");
  P(Keep(4) + "<e>Shear");
  if (!Run.HasCant) {
    P("");
    P(PermShearLineK8A(Gr(), F, v.K8A, Pv));
  }
  P("");
  P("Applied shear stress, <*>t<-><\\>a</> = " + Fx(v.rT, 3) + " x " + G(V) + " x 1000 x 3/(2 x " +
    SizeText(B) + " x " + SizeText(D) + ") = " + Fx(Av, 2) + " N/mm<2>" + PassFailMark(shearOK));
  Run.Disp("");
  Run.Disp("Timber shear stress, <*>t<-><\\>a</> = " + Fx(Av, 2) + " N/mm<2>" +
           PassFailMark(shearOK) + "  (<*>t<-><\\>adm</>=" + Fx(Pv, 2) + ")");
  QAShearCap = Pv * 2 * area / (v.rT * 3000);
}

// Span deflection with Emin K9 for two members (average case).
void TFlitchBeam::FlitchSpanDeflection(TFlitchRun& Run) {
  TBeamLoadList& L = *Loads;
  TTimGrade& g = Gr();
  TFlitchValues& v = Flitch;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  // The E of two members acting together, Emin x K9, is the grade list's value for two members:
  // the same whole number the solid design states (7200 x 1.14 = 8208, never 8207 from a K9 held
  // a hair below 1.14 in single precision).
  SetE(TimberEValue(GrIndex(), 2));
  v.EAfterDeflection = E();
  const float ei2 = EI();
  Run.EI2 = ei2;
  v.EIAfterDeflection = ei2;
  v.rT2 = ei2 / (ei2 + Run.PlateEI);
  // The whole member's stiffness goes to the analysis on every run, also without a span.
  CBV.EI = ei2 + Run.PlateEI;
  const float ie = I() * static_cast<float>(E());
  Run.IE = ie;
  int& n = Run.DefDecimals;
  if (L.IsBeam()) {
    v.SpanBendDef = (L.SpanDefTotal() != 0 && ie > 0) ? L.SpanDefTotal() * v.rT2 * 1e8F / ie : 0;
    if (Run.CheckAll) {
      P("<½>");
      P(Keep(4) + "<e>Deflection");
      P("");
      P("Using E<\\>min</> x K<\\>9</> (2 members)  Timber EI = " + W(g.Emin) + " x " +
        S3(g.K9fact[2]) + " x " + W(I()) + " x 10<4> = " + W(ei2) + " x 10<9> Nmm<2>");
      P("");
      P("Timber carries " + W(ei2) + "/(" + W(ei2) + "+" + W(Run.PlateEI) + ") = " + Fx(v.rT2, 3) +
        " of total load (average case)");
      n = v.SpanBendDef <= 2 ? 2 : v.SpanBendDef <= 20 ? 1 : 0;
      P("");
      P("Bending deflection = " + S3(v.rT2) + " x " + M(L.SpanDefTotal()) + " x 10<8>/(" + W(E()) +
        " x " + W(I()) + ") = " + Fx(v.SpanBendDef, n) + " mm");
    }
    // GD9: shear deflection 1.2 M0 / (G A), G = E/16, M0 at mid-span with live load on the span.
    const float M0 =
        L.BMat(L.Span() / 2, loSpanOnly, TLoadDurs{duDead, duLive, duTotal, duBF}, eqNoFactor);
    const float bdE = Run.Area * static_cast<float>(E());
    v.SpanShearDef = (M0 != 0 && bdE > 0) ? M0 * v.rT2 * 1.2F * 16 * 1e6F / bdE : 0;
    if (L.IsCantOnly()) {
      v.SpanShearDef = -v.SpanShearDef;
    }
    P("");
    P("Mid-span shear deflection = " + Fx(v.rT2, 3) + " x " + Fx(1.2, 1) + " x " + M(M0) +
      " x 10<6>/((" + std::to_string(E()) + "/16) x " + SizeText(B) + " x " + SizeText(D) +
      ") = " + Fx(v.SpanShearDef, n) + " mm");
  }
  v.SpanDef = v.SpanBendDef + v.SpanShearDef;
  fQABMSpanDef = v.SpanBendDef;
  fQAShrDef = v.SpanShearDef;
  fShearDef = v.SpanShearDef;
  fQASpanTotDef = v.SpanDef;
  v.SpanDefRatio = L.Span() > 0 ? v.SpanDef / (L.Span() * 1000) : 0;
  const bool defOK = std::fabs(SpanDefLimit) >= std::fabs(v.SpanDef);
  if (!defOK) {
    Run.Check(false, v.SpanDef, SpanDefLimit, fmDeflection);
  } else if (SpanDefLimit > 0) {
    Run.Check(true, v.SpanDef, SpanDefLimit, fmDeflection);
  }
  if (Run.CheckAll && L.IsBeam()) {
    P("");
    P("Total deflection = " + Fx(v.SpanBendDef, n) + " + " + Fx(v.SpanShearDef, n) + " = " +
      Fx(v.SpanDef, n) + " mm  (" + Fx(v.SpanDefRatio, 4) + " L)" +
      DeflectionVerdict(defOK, Data->SpanMaxDefXP, SpanDefLimit));
    Run.Disp("");
    Run.Disp("Maximum " + std::string(L.IsRHCantBeam() ? "span " : "") +
             "deflection = " + Fx(v.SpanDef, 2) + " mm  (" + Graded4NumberText(v.SpanDefRatio) +
             " L)" + DeflectionVerdict(defOK, Data->SpanMaxDefXP, SpanDefLimit));
  }
}

// Creep at mid-span, BS5268-2 Annex K with kdef 0.6 (service class 1).
void TFlitchBeam::FlitchCreep(TFlitchRun& Run) {
  TBeamLoadList& L = *Loads;
  TTimGrade& g = Gr();
  TFlitchValues& v = Flitch;
  const bool DL = DeadLive();
  constexpr float kdef = 0.6F;
  v.psi2 = Psi2(Data->LLClass);
  if (DL) {
    v.Dd = L.SpanDefDead();
    v.Dl = L.SpanDefLive();
  } else {
    // The dead part of total loads follows from the bearings' overall load factor.
    float factor = 0;
    if (TMemberBearings* b = Bearings()) {
      factor = b->LoadFactor();
      ClampSingle(factor, 1.4F, 1.6F);
      b->SetLoadFactor(factor);
    } else {
      ClampSingle(factor, 1.4F, 1.6F);
    }
    v.DeadPercent = (1.6F - factor) * 100 / 0.2F;
    v.Dd = L.SpanDefTotal() * v.DeadPercent / 100;
    v.Dl = L.SpanDefTotal() * (100 - v.DeadPercent) / 100;
  }
  v.Creep = (v.Dd != 0 || v.Dl != 0) ? (v.Dd + v.Dl) / (v.Dd + v.Dl + (v.Dd + v.Dl * v.psi2) * kdef)
                                     : 1.0F;
  v.EminFin = static_cast<float>(g.Emin) * g.K9fact[2] * v.Creep;
  v.EIfin = I() * v.EminFin * 1e-5F;
  v.rTfin = v.EIfin / (Run.PlateEI + v.EIfin);
  v.rSfin = 1 - v.rTfin;
  v.Lambda = (1 / v.Creep) * (v.rTfin / v.rT2);
  v.FinalDef = v.SpanDef * v.Lambda;
  v.FinalDefRatio = v.SpanDefRatio * v.Lambda;
  if (!Run.CheckAll)
    return;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  const float plateEI = Run.PlateEI;
  // The final deflection is held to span/200 (GD9), shown with the verdict; it fails nothing.
  const float finalLimit = L.Span() * 1000 / 200;
  const std::string mark =
      DeflectionVerdict(finalLimit >= std::fabs(v.FinalDef), "L/200", finalLimit);
  Run.Disp("<½>");
  P("<½>");
  P("<e>Mid-span creep deflection");
  P("");
  P("<I><@>Note that this calculation simplifies the Annex K calculation by taking all live "
    "loads as the leading live load rather than just the primary one if more than one");
  P("");
  P("Service class 1 (dry) assumed: k<\\>def</> = " + Fx(0.6, 1) +
    "   <*>y<-><\\>2</> = " + Fx(v.psi2, 1) + " (" + LLClassName(Data->LLClass) + ")   " +
    "Defl<\\>dead</> = " + Fx(v.Dd, 2) + "  Defl<\\>live</> = " + Fx(v.Dl, 2));
  if (!DL) {
    P("");
    P("Loads are assumed to be " + Fx(v.DeadPercent, 0) + "% dead; " + Fx(100 - v.DeadPercent, 0) +
      "% live");
  }
  P("");
  P("E<\\>fin </>= E<\\>inst</> x (Defl<\\>dead </> + Defl<\\>live</>)/(Defl<\\>dead </>(1+ "
    "k<\\>def</>) + Defl<\\>live </>(1 + <*>y<-><\\>2</>.k<\\>def</>)) = E<\\>inst</> x " +
    M(v.Creep));
  P("");
  P("E<\\>min,fin </>= " + S3(g.Emin) + " x " + S3(g.K9fact[2]) + " x " + M(v.Creep) + " = " +
    S3(v.EminFin) + " N/mm<2>");
  P("");
  P("Timber E<\\>min,fin </>I = " + W(v.EminFin) + " x " + W(I()) + " x 10<4> = " + W(v.EIfin) +
    " x 10<9> Nmm<2>");
  P("");
  P("Long term/instantaneous deflection = (" + Fx(Run.EI2, 0) + " + " + S3(plateEI) + ") / (" +
    W(v.EIfin) + " + " + S3(plateEI) + ") = " + S3(v.Lambda));
  P("");
  P("Final deflection = " + Fx(v.SpanDef, 2) + " x " + S3(v.Lambda) + " = " + S3(v.FinalDef) +
    " mm  (" + Fx(v.FinalDefRatio, 4) + " L)" + mark);
  Run.Disp("");
  Run.Disp("Final deflection = " + S3(v.FinalDef) + " mm  (" + Fx(v.FinalDefRatio, 4) + " L)" +
           mark);
}

// A cantilever, without hole factor; an overstressed root fails the member.
void TFlitchBeam::FlitchCantilever(TFlitchRun& Run, bool left) {
  TBeamLoadList& L = *Loads;
  TFlitchValues& v = Flitch;
  const bool DL = DeadLive();
  const float z = Run.Z;
  const float area = Run.Area;
  const float ie = Run.IE;
  const float rootBM = left ? L.LHCantMaxBM().LdValue : L.RHCantMaxBM().LdValue;
  const float rootSF = left ? L.LHCantMaxSF().LdValue : L.RHCantMaxSF().LdValue;
  const float defTotal = left ? L.LHCantDefTotal() : L.RHCantDefTotal();
  const float nDef =
      DL ? (left ? L.LHCantDefDead() + L.LHCantDefLive() : L.RHCantDefDead() + L.RHCantDefLive())
         : defTotal;
  const float len = left ? L.LHCantLen() : L.RHCantLen();
  const float lim = left ? LHCantDefLimit : RHCantDefLimit;
  const std::string& limXP = left ? Data->CantR1MaxDefXP : Data->CantR2MaxDefXP;
  MaxBM = std::fabs(rootBM);
  fbc = z > 0 ? v.rT * MaxBM * 1000 / z : 99999;
  MaxSF = std::fabs(rootSF);
  Av = area > 0 ? v.rT * MaxSF * 3000 / (2 * area) : 99999;
  const float dc = ie > 0 ? nDef * v.rT2 * 1e8F / ie : 0;
  (left ? fQALHCantTotDef : fQARHCantTotDef) = dc;
  const float rc = len > 0 ? dc / (len * 1000) : 0;
  const bool bOK = Run.Check(Pbc >= std::fabs(fbc), std::fabs(fbc), Pbc, fmBending);
  const bool sOK = Run.Check(Pv >= std::fabs(Av), std::fabs(Av), Pv, fmShear);
  const bool dOK = Run.Check(lim >= std::fabs(dc), std::fabs(dc), lim, fmCantDef);
  if (!Run.CheckAll) {
    return;
  }
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  P("<½>");
  P(left ? Keep(6) + "<h>LH cantilever" : std::string("<h>RH cantilever"));
  P("");
  P(Keep(4) + "<e>Bending");
  P("");
  P("Applied bending stress at cantilever root, <*>s<-><\\>m,a</> = " + Fx(v.rT, 3) + " x " +
    (left ? M(MaxBM) : G(MaxBM)) + " x 1000/" + M(z) + " = " + (left ? Fx(fbc, 2) : G(fbc)) +
    " N/mm<2>" + PassFailMark(bOK));
  P("");
  P(Keep(4) + "<e>Shear");
  P("");
  P("Applied shear stress at cantilever root, <*>t<-><\\>a</> = " + Fx(v.rT, 3) + " x " + G(MaxSF) +
    " x 1000 x 3/(2 x " + SizeText(B) + " x " + SizeText(D) + ") = " + G(Av) + " N/mm<2>" +
    PassFailMark(sOK));
  P("");
  P(Keep(4) + "<e>Deflection");
  if (left) {
    Run.Disp("");
    Run.Disp("Bending deflection = " + Fx(dc, 1) + " mm  (" + Graded4NumberText(rc) + " L)" +
             DeflectionVerdict(dOK, limXP, lim));
  } else {
    Run.Disp("<e> Deflection = " + Fx(dc, 1) + " mm  (" + Graded4NumberText(rc) + " L)" +
             DeflectionVerdict(dOK, limXP, lim));
  }
  P("");
  P("Bending deflection = " + Fx(v.rT2, 3) + " x " + G(defTotal) + " x 10<8>/(" + W(E()) + " x " +
    W(I()) + ") = " + Fx(dc, 1) + " mm  (" + Graded4NumberText(rc) + " L)" +
    DeflectionVerdict(dOK, limXP, lim));
  P("");
  P("Shear and creep deflection have not been checked");
}

// Least bearing lengths for compression perpendicular to the grain.
void TFlitchBeam::FlitchBearingLengths(TFlitchRun& Run) {
  TTimGrade& g = Gr();
  TFlitchValues& v = Flitch;
  v.R1 = Reaction(WM_GETR1TOTAL, Id());
  v.R2 = Reaction(WM_GETR2TOTAL, Id());
  const float pc = g.Pcomp * F.K3;
  const float pcB = pc * B;
  v.L1 = pcB > 0 ? std::ceil(v.R1 * 1000 / pcB) : 0;
  v.L2 = pcB > 0 ? std::ceil(v.R2 * 1000 / pcB) : 0;
  if (!Run.CheckAll || !(v.L1 > 50 || v.L2 > 50))
    return;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  P("<½>");
  P(Keep(4) + "<" + (Run.HasCant ? "h" : "e") + ">Bearings");
  P("");
  P("Grade compression stress perpendicular to grain <>>= " + S3(g.Pcomp) + " x " + S3(F.K3) +
    " = " + S3(pc) + " N/mm<2>");
  P("");
  P("Minimum bearing lengths:<!>R1: " + S3(v.R1) + " x 1000/(" + S3(pc) + " x " + SizeText(B) +
    ") = " + Fx(v.L1, 0) + "mm");
  P("<I>(subject to adequate support under bearing)<i><!>R2: " + S3(v.R2) + " x 1000/(" + S3(pc) +
    " x " + SizeText(B) + ") = " + Fx(v.L2, 0) + "mm");
}

// The plate, with the share a long-term minimum E of the timber leaves it; GD9 adds 10 % for
// slip and shear deflection in the plate.
void TFlitchBeam::FlitchPlateBending(TFlitchRun& Run) {
  TBeamLoadList& L = *Loads;
  TFlitchValues& v = Flitch;
  const auto P = [&Run](const std::string& s) { Run.P(s); };
  MaxBM = std::fabs(L.SpanMaxBM().LdValue);
  if (L.IsLHCantBeam() && std::fabs(L.LHCantMaxBM().LdValue) >= MaxBM) {
    MaxBM = std::fabs(L.LHCantMaxBM().LdValue);
  }
  if (L.IsRHCantBeam() && std::fabs(L.RHCantMaxBM().LdValue) >= MaxBM) {
    MaxBM = std::fabs(L.RHCantMaxBM().LdValue);
  }
  SetE(Gr().Emin);
  v.EAfterPlate = E();
  const float zp = fp->Z();
  fp->fbc = zp != 0 ? v.rSfin * MaxBM * 1.1F * v.hfS * 1000 / zp : 0;
  if (Run.CheckAll) {
    P("<½>");
    P(Keep(4) + "<h>Flitch plate");
    P("");
    P("Using E<\\>min,fin </>for timber, flitch plate carries " + W(Run.PlateEI) + "/(" +
      W(v.EIfin) + " + " + S3(Run.PlateEI) + ") = " + S3(v.rSfin) + " of total load");
    P("");
    P("<n>Per TRADA GD9 factor load by " + Fx(1.1, 2) +
      " to allow for slip and shear deflection in plate");
    P("");
  }
  const bool plateOK = Run.Check(PlatePbc >= fp->fbc, fp->fbc, PlatePbc, fmFPBending);
  if (Run.CheckAll) {
    P("");
    P("Flitch plate f<\\>bc</> = " + Fx(v.rSfin, 3) + " x " + Fx(MaxBM, 2) + " x " + Fx(1.1, 2) +
      " x " + G(v.hfS) + " x 1000/" + Fx(zp, 1) + " = " + M(fp->fbc) + " N/mm<2>" + PlateLimit +
      PassFailMark(plateOK));
    Run.Disp("");
    Run.Disp("Flitch plate f<\\>bc</> = " + M(fp->fbc) + " N/mm<2>" + PlateLimit +
             PassFailMark(plateOK));
  }
}

// Bolting: reported whatever the run checks, never failing the member.
void TFlitchBeam::FlitchBolting(TFlitchRun&) {
  TTimGrade& g = Gr();
  TFlitchValues& v = Flitch;
  TFlitchBoltInput in;
  in.d = Data->fBoltDiam;
  in.Offset = Data->fBoltOffset;
  in.B = B;
  in.t = fp->B;
  in.D = D;
  in.K3 = F.K3;
  in.CharDensity = g.CharDensity();
  in.K9Four = g.K9fact[4];
  // The bolts carry the plate's share of each reaction into the plate: its largest share, the one
  // a long-term minimum E of the timber leaves it, is the worst case the bolting page states.
  in.rS = std::max(v.rS, v.rSfin);
  in.R1 = v.R1;
  in.R2 = v.R2;
  in.Span = Loads->Span();
  v.Bolts = FlitchBoltDesign(in);
  DispLines.push_back("<½>");
  PrintLines.push_back("<½>");
  const TStrings bolts = FlitchBoltLines(in, v.Bolts);
  PrintLines.insert(PrintLines.end(), bolts.begin(), bolts.end());
}
