// The timber member's entry to every design: reads its sizes and limits from the settings, checks
// a given size or chooses an open width or depth from the user's size lists, and leaves the
// member recalculated with all its lines.
#include "beam/BeamLoadList.h"
#include "design/CancelledDesign.h"
#include "design/TimberBeamDesign.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int SizeTextLen = 40;

// A width past the end of the size list grows by 5 mm up to this, then the search gives up.
constexpr float WidestTimber = 500;
// And it never takes more tries than this, whatever the list holds.
constexpr int MaxWidthTries = 200;

// A size, in mm, of the field Context names.
double Eval(std::string& text, const TExprContext& Context) {
  return EvalExpr(text, SizeTextLen, Context, euMillimetres);
}

} // namespace

std::string TimberSizeFault(const std::string& XP,
                            const std::function<std::string(const std::string&)>& Substitute) {
  // "?" leaves the size to the section choice, whatever follows it.
  if (!XP.empty() && XP[0] == '?')
    return "";
  double v = 0;
  std::string fault = HeldExprFault(XP, v, euMillimetres, Substitute);
  // A size read as 0 ("0x10" is a product) or less is no member: designing one in its place
  // would give a sheet for a section nobody asked for.
  if (fault.empty() && !(v > 0))
    fault = "reads as " + FloatStrMin1Dec(v) + " mm: a size must be greater than 0";
  return fault;
}

namespace {

// A plate depth over a timber depth left to the choice: read with a depth of 300 mm, it must read
// at all and not below 0 (the choice tries each depth in turn).
std::string OpenPlateDepthFault(const std::string& XP) {
  double v = 0;
  std::string fault = HeldExprFault(XP, v, euMillimetres, [](const std::string& Held) {
    return ReplaceAllStr("D", "300", Held);
  });
  if (fault.empty() && v < 0)
    fault = "a size cannot be negative";
  return fault;
}

} // namespace

std::string TimberLimitFault(const std::string& XP, double L) {
  double limit = 0;
  return HeldExprFault(XP, limit, euMillimetres, [L](const std::string& Held) {
    return TBeamLoadList::LengthExpr(L > 0 ? L : 1.0, Held);
  });
}

namespace {

// A deflection limit of a part the member has: one that reads as 0 or less (none given included)
// limits nothing, and the member is not designed against a limit the engineer did not give.
std::string TimberLimitValueFault(const std::string& XP, double L) {
  if (!(L > 0))
    return "";
  if (std::string fault = TimberLimitFault(XP, L); !fault.empty())
    return fault;
  double v = 0;
  EvalExprSilently(TBeamLoadList::LengthExpr(L, XP), v, euMillimetres);
  if (TrimStr(XP).empty() || !(v > 0))
    return "reads as " + FloatStrMin1Dec(v) + " mm: a deflection limit must be greater than 0";
  return "";
}

} // namespace

// A depth within this of the laminations' own is theirs (a depth written with decimals).
constexpr double GlulamDepthTolerance = 0.05;

std::string GlulamDepthFault(const std::string& DepthXP, int LamCt, int LamThk) {
  if (!DepthXP.empty() && DepthXP[0] == '?')
    return ""; // the choice steps through whole laminations
  double v = 0;
  if (!EvalExprSilently(DepthXP, v, euMillimetres).empty())
    return ""; // told as the depth's own fault
  const long long made = static_cast<long long>(LamCt) * LamThk;
  if (std::fabs(v - static_cast<double>(made)) < GlulamDepthTolerance)
    return "";
  return std::to_string(LamCt) + " laminations of " + std::to_string(LamThk) + " mm make " +
         std::to_string(made) + " mm: a glulam member's depth is that of its laminations";
}

namespace {

// A glulam member is its laminations: a depth given must be the depth they make (the factors of
// the design take the count), for a member designed as one build-up and named as another would be
// lighter or heavier than its sheet says.
std::string GlulamBuildUpFault(const TBeamTimberData& d) {
  const std::string count = std::to_string(d.GlulamLamCt);
  if (d.GlulamLamCt < FewestLaminations)
    return "Glulam lamination count \"" + count + "\": a glulam member has at least " +
           std::to_string(FewestLaminations) + " laminations";
  if (d.GlulamLamThk <= 0)
    return "Glulam lamination thickness \"" + std::to_string(d.GlulamLamThk) +
           "\": a size must be greater than 0";
  const std::string fault = GlulamDepthFault(d.dXP, d.GlulamLamCt, d.GlulamLamThk);
  return fault.empty() ? fault : "Timber depth \"" + d.dXP + "\": " + fault;
}

} // namespace

std::string TimberSettingsFault(const TBeamTimberData& d, float Span, float LHCant, float RHCant) {
  const auto named = [](const char* name, const std::string& XP, const std::string& fault) {
    return fault.empty() ? fault : std::string("Timber ") + name + " \"" + XP + "\": " + fault;
  };
  // A number of the project file that was no number is not designed with.
  std::string fault = d.Unread.Fault();
  if (fault.empty())
    fault = named("width", d.bXP, TimberSizeFault(d.bXP));
  if (fault.empty())
    fault = named("depth", d.dXP, TimberSizeFault(d.dXP));
  if (fault.empty() && d.IsGlulam)
    fault = GlulamBuildUpFault(d);
  // A glulam member's grade is a glulam grade: a grade line that names another grade of the list
  // for it would have the member designed with that grade's stresses under a glulam name, and
  // its save, whose glulam grade line names its grade, is refused when opened.
  if (const std::string grade = d.ListedGradeText(); fault.empty() && d.IsGlulam && !grade.empty())
    if (std::string f = GlulamGradeFault(grade); !f.empty())
      fault = "Glulam grade " + f;
  if (fault.empty() && d.Flitched) {
    fault = named("flitch plate thickness", d.fbXP, TimberSizeFault(d.fbXP));
    // The plate depth is an expression in the timber depth D: with the depth given, its own
    // value; with the depth left to the choice, any depth tells whether the text reads at all.
    // The design reads it the same way, with the depth's text written in for D.
    const bool depthGiven = !d.dXP.empty() && d.dXP[0] != '?';
    // A flitch block without its plate depth line leaves no depth: no plate is designed in its
    // place. It is saved as a depth line without a value, which reads back as not given.
    if (fault.empty() && TrimStr(d.fdXP).empty())
      fault = "Timber flitch plate depth \"\" is not given";
    if (fault.empty())
      fault = named("flitch plate depth", d.fdXP,
                    depthGiven ? TimberSizeFault(d.fdXP,
                                                 [&d](const std::string& Held) {
                                                   return ReplaceAllStr("D", d.dXP, Held);
                                                 })
                               : OpenPlateDepthFault(d.fdXP));
    // A flitch block without its bolt line leaves no diameter: such a member is not designed with
    // an M16 in its place, as a diameter of 0 read from the file is not (that one is the read
    // fault above). It is saved as a bolt line without a value, which reads back as this.
    if (fault.empty() && d.fBoltDiam < 1)
      fault = "Flitch bolt diameter \"\" is not given";
  }
  const struct {
    const char* Name;
    const std::string& XP;
    float L;
  } limits[] = {{"span deflection limit", d.SpanMaxDefXP, Span},
                {"cantilever R1 deflection limit", d.CantR1MaxDefXP, LHCant},
                {"cantilever R2 deflection limit", d.CantR2MaxDefXP, RHCant}};
  for (const auto& l : limits)
    if (fault.empty())
      fault = named(l.Name, l.XP, TimberLimitValueFault(l.XP, l.L));
  // A limit of a part the member does not have is not used, but must still read.
  for (const auto& l : limits)
    if (fault.empty() && !(l.L > 0))
      fault = named(l.Name, l.XP, TimberLimitFault(l.XP, l.L));
  return fault;
}

float TFlitchBeam::EvalPlateDepth(const std::string& DepthText) {
  // A fault is put to the user in the text as held ("1/(D-200)"), and a correction is the held
  // text's.
  std::string xp = Data->fdXP;
  const double v = EvalExprWith(
      xp, [&DepthText](const std::string& Held) { return ReplaceAllStr("D", DepthText, Held); },
      SizeTextLen, FieldContext("flitch plate depth", &Data->fdXP), euMillimetres);
  Data->fdXP = xp;
  // A timber depth too shallow for the plate's expression gives no plate at that depth; the
  // expression is kept for the deeper ones the choice goes on to try (the design refuses a member
  // without a plate).
  return v < 0 ? 0.0F : static_cast<float>(v);
}

void TFlitchBeam::PlateThicknessTo12(const char* Separator) {
  Data->fbXP = "12";
  fp->B = 12;
  ShowTaskWarning("Error",
                  "Item " + std::to_string(Id()) + " invalid flitch plate thickness entered. " +
                      " This has been changed to 12mm" + Separator + " please correct if necessary",
                  Loads->Location());
}

void TFlitchBeam::PrepareSizes() {
  TBeamTimberData& d = *Data;
  if (!d.bXP.empty() && d.bXP[0] == '?') {
    B = 0;
  } else {
    // The width text is the overall width of all the members together ("2no 47" reads 94).
    B = static_cast<float>(Eval(d.bXP, FieldContext("width", &d.bXP)));
    if (B < 0) {
      B = 0;
    }
  }
  if (!d.dXP.empty() && d.dXP[0] == '?') {
    D = 0;
  } else {
    D = static_cast<float>(Eval(d.dXP, FieldContext("depth", &d.dXP)));
    if (!(D > 0)) {
      d.dXP = "?";
      D = 0;
    } else if (d.IsGlulam && d.GlulamLamThk > 0) {
      // The depth of a glulam member is that of its laminations (a depth they do not make is a
      // settings fault, and the member is not designed).
      D = static_cast<float>(d.GlulamLamCt) * static_cast<float>(d.GlulamLamThk);
    }
  }
  // A limit of 0 or less (none given included) of a part the member has is a settings fault
  // (TimberSettingsFault): the member is not designed, and the text stays as the engineer gave it.
  SpanDefLimit = Loads->Span4L(d.SpanMaxDefXP);
  LHCantDefLimit = Loads->Cant4L(1, d.CantR1MaxDefXP);
  RHCantDefLimit = Loads->Cant4L(2, d.CantR2MaxDefXP);
  flitched = d.Flitched;
  if (flitched) {
    fp->B = static_cast<float>(Eval(d.fbXP, FieldContext("flitch plate thickness", &d.fbXP)));
    if (!(fp->B > 0)) {
      PlateThicknessTo12(":");
    }
    if (d.Wet) {
      ShowTaskWarning("Service conditions changed",
                      "Flitch beams should not be used in Service Class 3 conditions: dry "
                      "service conditions assumed");
      d.Wet = false;
    }
  } else {
    fp->B = 0;
    fp->D = 0;
  }
}

TExprContext TFlitchBeam::FieldContext(const char* Field, const std::string* Held) const {
  return {"Beam " + std::to_string(Id()), std::string("timber member: ") + Field, Held};
}

std::string TFlitchBeam::NotDesignedWhy() const {
  if (!fNotDesignedWhy.empty())
    return fNotDesignedWhy;
  return Loads != nullptr ? Loads->LengthsFault() : std::string();
}

std::string TFlitchBeam::Name() {
  return Designed() ? ItemName() : std::string(NotDesignedName);
}

void TFlitchBeam::AutoSelect() {
  // A correction the user cancels leaves no value to design with: the member keeps its sizes as
  // they were, and is not designed.
  TBeamTimberData& d = *Data;
  const std::vector<std::string*> texts = {
      &d.bXP, &d.dXP, &d.fbXP, &d.fdXP, &d.SpanMaxDefXP, &d.CantR1MaxDefXP, &d.CantR2MaxDefXP};
  fNotDesignedWhy.clear();
  fNotDesignedWhy = DesignUnlessCancelled(*this, fCancelled, "<h>TIMBER BEAM CALCULATION", texts,
                                          [this] { SelectSize(); });
  if (!fNotDesignedWhy.empty()) {
    if (TMemberBearings* b = Bearings())
      b->ClearDesign();
    fEdited = false;
    Refresh(0);
  }
}

void TFlitchBeam::SelectSize() {
  try {
    Loads = reinterpret_cast<TBeamLoadList*>(SendToMainWindow(WM_GETBEAMLOADS, Id(), 0));
    if (Loads == nullptr) {
      Fail("TFlitchBeam.Recalc Loads not found");
    }
    fSpan = Loads->Span();
    fLHCantLen = Loads->LHCantLen();
    fRHCantLen = Loads->RHCantLen();
    fLocation = Loads->Location();
    // Without a member length (or with one that is not valid) there is nothing to size: a "design"
    // would pass the first size tried and keep it.
    if (fSpan + fRHCantLen == 0 || !Loads->LengthsValid()) {
      Recalc(true); // says why nothing is designed
      // Nothing more can be done until the lengths change (which marks the beam edited again):
      // the beam counts as designed, or the refresh below would show it, which designs it again.
      fEdited = false;
      Refresh(0);
      return;
    }
    TBeamTimberData& d = *Data;
    if (d.dXP.empty()) {
      d.dXP = "?";
    }
    if (d.bXP.empty()) {
      d.bXP = "?";
    }
    PrepareSizes();
    if (B == 0 && D == 0) {
      d.bXP = d.Flitched ? "2No 47" : "47";
      B = d.Flitched ? 94 : 47;
    }
    d.MakeDefault();
    Chk = false;
    NoSuitableSection = false;
    if (Loads->AutoOW() && Loads->SetOWkgm(TimberSelfWeight())) {
      SendToMainWindow(WM_ITEMCHANGED, Id(), 0);
    }
    if (B > 0 && D > 0) {
      fp->D = flitched ? EvalPlateDepth(d.dXP) : 0;
      Recalc(true);
      Chk = true;
    } else if (B == 0) {
      SelectWidth();
    } else {
      SelectDepth();
    }
    Refresh(0);
    d.MakeDefault();
  } catch (const EItemAssert&) {
    throw;
  } catch (const EExprCancelled&) {
    throw; // not a fault of the design: the member's sheet says it is not designed
  } catch (const std::exception& e) {
    ShowItemFault("Beam " + std::to_string(Id()) + " error",
                  std::string("Timber beam design error: ") + e.what());
    throw;
  }
}

void TFlitchBeam::SelectWidth() {
  TBeamTimberData& d = *Data;
  if (flitched) {
    fp->D = EvalPlateDepth(d.dXP);
  }
  B = 50;
  // The widths are tried in a text of their own: the stored width changes only to the one chosen,
  // never to a trial that a correction asked for meanwhile could leave on screen or in a save.
  std::string tried = d.bXP;
  std::string list = SettingText(cvTimWidths);
  std::string lastItem;
  bool passed = false;
  for (int tries = 0; tries < MaxWidthTries; ++tries) {
    const bool stepping = TrimStr(list).empty();
    if (!stepping) {
      lastItem = TrimStr(CutToken(list, U','));
      if (lastItem == "?") {
        lastItem = TrimStr(CutToken(list, U','));
      }
      if (!lastItem.empty()) {
        tried = lastItem;
        std::string text = lastItem;
        const double v = Eval(text, FieldContext("width from the widths list"));
        if (v > 0) {
          B = static_cast<float>(v);
        }
      }
    } else {
      // The overall width grows by 5 mm.
      B += 5;
      tried = FloatStrFixed(B, 0, false);
    }
    passed = Recalc(false);
    // Past the list the width grows in 5 mm steps; it stops at the widest timber whether or not
    // the steps meet it exactly.
    if (passed || lastItem.empty() || B == WidestTimber || (stepping && B >= WidestTimber)) {
      break;
    }
  }
  d.bXP = tried;
  Recalc(true);
  NoSuitableSection = !passed;
  if (NoSuitableSection) {
    AddOutputParagraph("<e>No suitable section found");
  }
  d.bXP = "? " + d.bXP;
  if (d.bXP.size() > 7) {
    d.bXP = DeleteChars(U' ', d.bXP);
  }
}

void TFlitchBeam::SelectDepth() {
  TBeamTimberData& d = *Data;
  std::string list = SettingText(cvTimDepths);
  d.bXP = TrimStr(TrimLeadingChar(U'?', d.bXP));
  if (d.bXP.empty()) {
    d.bXP = d.Flitched ? "2No 47" : "47";
  }
  std::string plate = d.fbXP;
  fp->B = static_cast<float>(Eval(plate, FieldContext("flitch plate thickness", &d.fbXP)));
  if (plate != d.fbXP) {
    d.fbXP = plate; // the user corrected the expression
  }
  if (!d.Flitched && fp->B < 0) {
    fp->B = 0;
    d.fbXP = "0";
  } else if (d.Flitched && !(fp->B > 0)) {
    PlateThicknessTo12(",");
  }
  bool passed = false;
  if (d.IsGlulam) {
    passed = SelectLaminations();
  } else {
    for (;;) {
      const std::string item = TrimStr(CutToken(list, U','));
      // Each depth is tried without touching the stored depth, which changes only to the one
      // chosen.
      if (!item.empty()) {
        std::string text = item;
        D = static_cast<float>(Eval(text, FieldContext("depth from the depths list")));
        if (D == 0) {
          D = 50;
        }
      }
      fp->D = flitched ? EvalPlateDepth(FloatStrPadded(D, 0, 5)) : 0;
      passed = Recalc(false);
      if (passed || item.empty()) {
        break;
      }
    }
  }
  Recalc(true);
  NoSuitableSection = !passed;
  if (NoSuitableSection) {
    AddOutputParagraph("<e>No suitable section found");
  }
  d.dXP = "? " + FloatStrFixedDot(D, 0, false);
}

bool TFlitchBeam::SelectLaminations() {
  // A glulam member is as deep as its laminations: the depths of the sawn-size list are no depths
  // it can have, and one of them would be designed with the factors of a count that does not make
  // it. The counts are tried in turn, shallowest first; each try is its whole build-up (the count
  // for K15, the depth it makes for the section and K7), and the count chosen is the member's.
  TBeamTimberData& d = *Data;
  if (d.GlulamLamThk <= 0) {
    d.GlulamLamThk = 33;
  }
  bool passed = false;
  for (int n = FewestChosenLaminations; n <= MostChosenLaminations; ++n) {
    d.GlulamLamCt = n;
    D = static_cast<float>(n) * static_cast<float>(d.GlulamLamThk);
    fp->D = flitched ? EvalPlateDepth(FloatStrPadded(D, 0, 5)) : 0;
    passed = Recalc(false);
    if (passed) {
      break;
    }
  }
  return passed;
}
