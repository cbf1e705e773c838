// Bearing design of a beam member's two ends, run in numbered stages so that an error names the
// stage it stopped in.
#include "design/Bearings.h"

#include "design/BS5628.h"
#include "design/BaseSteelSec.h"
#include "design/SheetNumbers.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/GenMsg.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"
#include "projects/ItemBase.h"
#include "projects/ItemTypes.h"
#include "projects/SteelFuncs.h"
#include "shell/KVMessages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <stdexcept>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Two characters that keep the next n lines together on a printed page.
std::string Keep(int n) {
  return std::string{char(31), char(n)};
}

std::string Fixed(double x, int decimals) {
  return FloatStrFixed(x, decimals, false);
}
std::string Trimmed(double x, int decimals) {
  return FloatStrTrim(x, decimals, false);
}
std::string Magnitude(float x) {
  return FloatStrFixed(x, DecimalsForMagnitude(x), false);
}

// Loads: grouped, 3 decimals below 1, 2 below 10, 1 below 100, none from 100.
std::string LoadFmt(float x) {
  if (x == 0.0f) {
    return FloatStrFixed(0.0, 2, false);
  }
  const float a = std::fabs(x);
  return FloatStrFixed(x, a < 1 ? 3 : a < 10 ? 2 : a < 100 ? 1 : 0, true);
}

// A required size in whole mm, rounded up. What the single-precision inputs leave above a whole
// number (0.0001 mm) is not a millimetre more: the stress at that size is within the 0.001 N/mm2
// the check takes as equal.
int RequiredWholeMm(double mm) {
  if (!(mm < 1e9)) // also not a number
    throw std::runtime_error("the required bearing length cannot be worked out");
  return static_cast<int>(std::ceil(mm - 0.0001));
}

bool IsPadOrPlate(std::uint8_t type) {
  return type == btPadstone || type == btBearingPlate;
}

int KeepCountForType(std::uint8_t type) {
  switch (type) {
  case btUserDefined:
    return 4;
  case btPadstone:
    return 5;
  case btBearingPlate:
    return 8;
  default:
    return 0;
  }
}

std::string NotesText(const std::vector<std::string>& notes) {
  std::string text;
  for (const std::string& line : notes) {
    text += line;
    text += '\n';
  }
  return text;
}

float AskFloat(unsigned msg, int id) {
  return SendMainMsgGetFloat(msg, id, 0);
}

// A brought-forward or typed additional load: its value. A reference is read whole by the one
// reader of reaction references, as the loads and renumbering read it: a text that only begins
// like one ("#01R1D", "#1R12D", "#1R1*2D"), one that names no earlier item or one whose item gives
// no reaction takes no load. It is told and kept as written (the beam names it and is not
// designed; a run made all the same ends here, its padstones and plates undesigned), never marked,
// cut or taken as 0 kN. A text marked "?" by an earlier version is no reaction either. Field:
// which load of which end, as a correction names it ("bearing R1: additional dead load").
float AdditionalLoadValue(std::string& text, int id, const std::string& field) {
  const std::string trimmed = TrimStr(text);
  if (trimmed.starts_with('#') || trimmed.starts_with('?')) {
    float value = 0;
    std::string fault = "\"" + text + "\" is a reaction of another item that cannot be found";
    if (trimmed.starts_with('#'))
      fault = LinkedReactionFault(trimmed, id, value);
    if (!fault.empty())
      throw std::runtime_error(field + ": " + fault);
    return value;
  }
  std::string copy = text;
  const double value = EvalExpr(copy, 8, {"Beam " + std::to_string(id), field}, euKN);
  if (copy != text) {
    text = copy;
  }
  return static_cast<float>(value);
}

// The lines worked out for one end before they are put out in order.
struct EndLines {
  std::string addLoad, factAddLoad, totalLoad;
  std::string unfReact, factReact;
  std::string masonry, strength;
  std::string bearingStress;
  std::string padNote;
  std::string projection, thickness, bending;
  std::string timberStress;
};

} // namespace

int PadstoneHeightFor(float Projection) {
  return std::max(50, static_cast<int>(std::ceil(Projection / 25.0f)) * 25);
}

TBearings::TBearings(TBeamType bt, int idNo) : fId(idNo) {
  Data.CopyFrom(bt == btSteel ? DefaultSteelBearingData() : DefaultTimberBearingData());
  Data.BeamType = bt;
  for (int end = 1; end <= 2; ++end) {
    Data.BTyp[end] = btNone;
    Data.BearLen[end] = 0;
  }
}

TBearings::~TBearings() = default;

void TBearings::Assign(const TBearings& src) {
  Data.CopyFrom(src.Data);
}

std::string TBearings::BearDesc(int bearNo) const {
  const std::uint8_t type = Data.BTyp.at(static_cast<std::size_t>(bearNo));
  const std::string size =
      std::to_string(Data.BearLen[bearNo]) + " x " + std::to_string(Data.BearWid[bearNo]);
  switch (type) {
  case btNone:
    return "None";
  case btUserDefined:
    return "User-defined";
  case btPadstone:
    return size + (Data.BearHt[bearNo] > 0 ? " x " + std::to_string(Data.BearHt[bearNo]) : "") +
           " mm Padstone ";
  case btBearingPlate:
    return size + " x " + std::to_string(Data.BearHt[bearNo]) + " mm S275 bearing plate";
  default:
    return "";
  }
}

namespace {

// The state of one Redo run: the beam's answers and the lines of both ends.
class BearingRun {
public:
  BearingRun(TBearings& b, TBearingData& d) : B(b), D(d) {}

  TBearings& B;
  TBearingData& D;
  int stage = 1;
  bool DL = false;
  float span = 0;
  bool ok = true;
  TBearingEnds<bool> fails{};    // the end does not pass on the masonry
  TBearingEnds<bool> designed{}; // the padstone or plate of the end was sized to the end
  TBearingEnds<float> dead{kNaN, kNaN, kNaN};
  TBearingEnds<float> live{kNaN, kNaN, kNaN};
  TBearingEnds<float> FA{};
  TBearingEnds<float> TF{};
  TBearingEnds<EndLines> lines;
  float W = 0;  // overall width of the member, mm
  float b1 = 0; // stiff bearing length of a steel member, mm
  std::string timberStrength;
  TBearingEnds<float> c{}; // projection of the bearing beyond the stiff bearing length, mm

  void OutputLine(const std::string& text) {
    B.DispLines.push_back(text);
    B.PrintLines.push_back(text);
  }
  void OutputParagraph(const std::string& text) {
    OutputLine("");
    OutputLine(text);
  }
  void PrintParagraph(const std::string& text) {
    B.PrintLines.emplace_back();
    B.PrintLines.push_back(text);
  }

  void Reactions();
  void FactoredLoads(int end);
  void WidthAndHeading();
  void StiffBearing();
  void FactorAndTimber();
  void LoadsAndMasonry(int end);
  bool SizeOnMasonry(int end);
  // A stress on the masonry above its design strength fails the end, not only its line.
  void MasonryStressResult(int end, bool pass) {
    if (!pass) {
      fails[end] = true;
      ok = false;
    }
  }
  // A padstone or plate that would need a size larger than any the bearing holds is not sized:
  // the end fails, and keeps the sizes it holds.
  void NotSized(int end, const std::string& Size, float Needed) {
    lines[end].bearingStress =
        "Required " + std::string(D.BTyp[end] == btPadstone ? "padstone " : "plate ") + Size +
        " = " + Fixed(Needed, 0) + " mm: more than " + std::to_string(MostBearingSize) +
        " mm, not designed" + PassFailMark(false);
    D.ReqdThk[end] = 0;
    fails[end] = true;
    ok = false;
  }
  void Padstone(int end);
  bool Plate(int end);
  void SharedMasonry();
  void Heading(int end);
  void PutEnd(int end);
  void PutNotes(int end);
  bool EndsSame() const;
  void SummaryLines();
};

void BearingRun::Reactions() {
  const int id = B.Id();
  B.PrintLines.clear();
  B.DispLines.clear();
  DL = SendToMainWindow(WM_GETPROJECTDLFLAG, id, 0) != 0;
  span = AskFloat(WM_GETBEAMSPAN, id);
  if (span == 0) {
    if (IsPadOrPlate(D.BTyp[1])) {
      D.BTyp[1] = btNone;
    }
    D.BTyp[2] = btNone;
    D.Details[2].clear();
  }
  ok = true;
  if (DL) {
    // The bearing carries the reaction the beam prints, which leaves off live load on the
    // opposing cantilever: that load may be absent, so it must not relieve the bearing. The live
    // part is therefore what the whole reaction holds beyond the dead part.
    dead[1] = AskFloat(WM_GETR1DEAD, id);
    live[1] = AskFloat(WM_GETR1TOTAL, id) - dead[1];
    dead[2] = AskFloat(WM_GETR2DEAD, id);
    live[2] = AskFloat(WM_GETR2TOTAL, id) - dead[2];
  } else {
    D.UFReact[1] = AskFloat(WM_GETR1TOTAL, id);
    D.UFReact[2] = AskFloat(WM_GETR2TOTAL, id);
    // A load factor outside 1.4..1.6 (a new record holds 0) would factor the reactions away.
    float factor = D.Factor;
    ClampSingle(factor, 1.4f, 1.6f);
    D.Factor = factor;
  }
}

void BearingRun::FactoredLoads(int end) {
  if (DL) {
    D.UFReact[end] = dead[end] + live[end];
    D.FactReact[end] = static_cast<float>(DeadLoadFactor * dead[end] + LiveLoadFactor * live[end]);
  } else {
    D.FactReact[end] = D.UFReact[end] * D.Factor;
  }
  if (!D.IncAddLoad[end]) {
    D.AddLoadDesc[end].clear();
    D.AddLoadDeadXP[end] = "0";
    D.AddLoadLiveXP[end] = "0";
    D.AddLoadDead[end] = 0;
    D.AddLoadLive[end] = 0;
  } else {
    if (D.AddLoadDeadXP[end].empty()) {
      D.AddLoadDeadXP[end] = "0";
    }
    if (D.AddLoadLiveXP[end].empty()) {
      D.AddLoadLiveXP[end] = "0";
    }
    if (DL) {
      D.AddLoadDead[end] =
          AdditionalLoadValue(D.AddLoadDeadXP[end], B.Id(),
                              "bearing R" + std::to_string(end) + ": additional dead load");
    } else {
      D.AddLoadDeadXP[end] = "0";
      D.AddLoadDead[end] = 0;
    }
    D.AddLoadLive[end] = AdditionalLoadValue(
        D.AddLoadLiveXP[end], B.Id(),
        "bearing R" + std::to_string(end) + (DL ? ": additional live load" : ": additional load"));
  }
  stage = 3;
  FA[end] = DL ? static_cast<float>(DeadLoadFactor * D.AddLoadDead[end] +
                                    LiveLoadFactor * D.AddLoadLive[end])
               : D.AddLoadLive[end] * D.Factor;
  TF[end] = D.FactReact[end] + FA[end];
}

void BearingRun::WidthAndHeading() {
  const int id = B.Id();
  if (D.IsStlBeam()) {
    const auto n = SendToMainWindow(WM_GETNOOFSECS, id, 0);
    W = static_cast<float>(n) * AskFloat(WM_GETSTLSECWIDTH, id);
  } else {
    W = AskFloat(WM_GETTIMBEAMOAWIDTH, id);
  }
  if (!std::isfinite(W) || W < 0) {
    throw std::runtime_error("the width of the beam member is not known");
  }
  D.MinLen = static_cast<int>(std::ceil(W));
  for (int end = 1; end <= 2; ++end) {
    if (D.BTyp[end] == btNone) {
      D.Details[end].clear();
    } else if (D.BTyp[end] == btUserDefined && D.Details[end].empty()) {
      D.BTyp[end] = btNone;
    }
  }
  B.DispLines.emplace_back();
  B.DispLines.push_back("<e>Bearings");
  B.PrintLines.push_back("<½>");
  const float lhCant = AskFloat(WM_GETLHCANTLEN, id);
  const float rhCant = AskFloat(WM_GETRHCANTLEN, id);
  const bool cantilevered = (lhCant != 0) || (rhCant != 0);
  B.PrintLines.push_back(Keep(5) + (cantilevered ? "<h><c>- Bearings -" : "<h>Bearings"));
  if (D.IsBearPlate(1) || D.IsBearPlate(2)) {
    PrintParagraph("<I>(bearing plate sizing is to BS5950-1:2000)");
  }
}

void BearingRun::StiffBearing() {
  b1 = 0;
  if (!D.IsStlBeam() || !(IsPadOrPlate(D.BTyp[1]) || IsPadOrPlate(D.BTyp[2]))) {
    return;
  }
  const auto* sec =
      reinterpret_cast<const TBaseStlSection*>(SendToMainWindow(WM_GETTHISSTL, B.Id(), 0));
  if (sec == nullptr) {
    return;
  }
  // BS5950-1 4.5.1.3: stiff bearing length of the member on the bearing.
  std::string line = sec->LongName();
  if (sec->IsHFRHS()) {
    line += " stiff bearing length, b<\\>1</> taken as B - 3t = ";
  } else if (sec->IsCFRHS()) {
    line += " stiff bearing length, b<\\>1</> taken as B - 5t = ";
  } else if (sec->IsChannel()) {
    line += ScreenDecimals(" stiff bearing length, b<\\>1</> = t + 0.8r + T = ");
  } else {
    line += ScreenDecimals(" stiff bearing length, b<\\>1</> = t + 1.6r + 2T = ");
  }
  const float sbl = sec->SBL();
  line += Trimmed(sbl, 1) + " mm";
  const auto n = SendToMainWindow(WM_GETNOOFSECS, B.Id(), 0);
  if (n > 1) {
    // Sections side by side: channels back to back give n stiff lengths; other sections reach
    // from the stiff length of the first to that of the last, n - 1 flange widths apart.
    b1 = sec->IsChannel() ? sbl * static_cast<float>(n)
                          : sbl + static_cast<float>(n - 1) * sec->Width;
    line += "; O/A b<\\>1</> taken as " + Trimmed(b1, 1) + " mm";
  } else {
    b1 = sbl;
  }
  B.PrintLines.push_back("<½>");
  B.PrintLines.push_back(line);
}

void BearingRun::FactorAndTimber() {
  const int id = B.Id();
  if (!DL) {
    PrintParagraph("Factored reactions = unfactored reactions x " + LoadFactorShown(D.Factor) +
                   "  (user selected value)");
  }
  const bool anyMasonry = IsPadOrPlate(D.BTyp[1]) || IsPadOrPlate(D.BTyp[2]);
  if (D.IsTimBeam() && anyMasonry) {
    std::string pcompLine;
    SendMainMsgGetStr(WM_GETPCOMPLINE, id, pcompLine, 0);
    const float pcomp = AskFloat(WM_GETPCOMP, id);
    timberStrength = "Timber permissible compressive stress at 90° to grain = " + pcompLine +
                     " = " + Fixed(pcomp, 2) + " N/mm<2>";
    const float nw = AskFloat(WM_GETTIMBEAMNETWIDTH, id);
    for (int end = 1; end <= 2; ++end) {
      D.TimStressAct[end] = 0;
    }
    if (!(nw > 0)) {
      return;
    }
    for (int end = 1; end <= 2; ++end) {
      if (D.BearWid[end] > 0 && IsPadOrPlate(D.BTyp[end])) {
        // BS5268-2 2.10.2: bearing stress perpendicular to the grain.
        const float act = D.UFReact[end] * 1000.0f / (static_cast<float>(D.BearWid[end]) * nw);
        D.TimStressAct[end] = act;
        const bool pass = act <= pcomp;
        lines[end].timberStress =
            "Stress on underside of timber at bearing = " + Fixed(D.UFReact[end], 2) + " x 1000/(" +
            Trimmed(nw, 1) + " x " + std::to_string(D.BearWid[end]) + ") = " + Magnitude(act) +
            " N/mm<2>" + PassFailMark(pass);
        if (!pass) {
          ok = false;
        }
      } else {
        lines[end].timberStress = "Stress on underside of timber at bearing =  not checked";
      }
    }
  } else {
    for (int end = 1; end <= 2; ++end) {
      D.TimStressAct[end] = 0;
      lines[end].timberStress.clear();
    }
    timberStrength.clear();
  }
}

void BearingRun::LoadsAndMasonry(int end) {
  EndLines& L = lines[end];
  if (D.IncAddLoad[end] && !(FA[end] <= 0)) {
    if (DL) {
      L.addLoad = "Additional load on bearing: " + D.AddLoadDesc[end] +
                  ": Dead: " + ExprPrefix(D.AddLoadDeadXP[end]) + LoadFmt(D.AddLoadDead[end]) +
                  " kN" + "   Live: " + ExprPrefix(D.AddLoadLiveXP[end]) +
                  LoadFmt(D.AddLoadLive[end]) + " kN";
      L.factAddLoad = "Factored additional load = " + LoadFmt(D.AddLoadDead[end]) + " x " +
                      Fixed(1.4, 1) + " + " + LoadFmt(D.AddLoadLive[end]) + " x " + Fixed(1.6, 1) +
                      " = " + Fixed(FA[end], 2) + " kN";
    } else {
      L.addLoad.clear();
      L.factAddLoad = "Factored additional load on bearing: " + D.AddLoadDesc[end] + " : " +
                      ExprPrefix(D.AddLoadLiveXP[end]) + LoadFmt(D.AddLoadLive[end]) + " x " +
                      LoadFactorShown(D.Factor) + " = " + Magnitude(FA[end]) + " kN";
    }
    L.totalLoad = "Total factored load on bearing = " + Fixed(D.FactReact[end], 2) + " + " +
                  Fixed(FA[end], 2) + " = " + Magnitude(TF[end]) + " kN";
  }
  if (DL) {
    L.unfReact = "Unfactored reaction = " + Magnitude(dead[end]) + " + " + Magnitude(live[end]) +
                 " = " + Magnitude(D.UFReact[end]) + " kN";
    L.factReact = "Factored reaction = " + Fixed(1.4, 1) + " x " + Fixed(dead[end], 2) + " + " +
                  Fixed(1.6, 1) + " x " + Fixed(live[end], 2) + " = " +
                  Magnitude(D.FactReact[end]) + " kN";
  } else {
    L.unfReact = "Unfactored reaction = " + Magnitude(D.UFReact[end]) + " kN";
    L.factReact = "Factored reaction = " + LoadFactorShown(D.Factor) + " x " +
                  Magnitude(D.UFReact[end]) + " = " + Magnitude(D.FactReact[end]) + " kN";
  }
  if (!D.MasRef[end].empty()) {
    L.masonry = "Masonry: " + MasonryDescription(D.MasRef[end]);
    L.strength = MasonryDesignStrengthLine(D.MasRef[end]);
    if (!L.strength.empty()) {
      D.MasonryStress[end] = MasonryDesignStrength(D.MasRef[end]);
    }
  } else {
    L.masonry.clear();
    L.strength = "Local design strength of masonry (factored) = " + LoadFmt(D.MasonryStress[end]) +
                 " N/mm<2>" + " (User-entered value)";
  }
}

// Sizes the bearing on the masonry; false when the masonry gives no usable strength, so that the
// end cannot be designed.
bool BearingRun::SizeOnMasonry(int end) {
  EndLines& L = lines[end];
  if (!std::isfinite(TF[end])) {
    throw std::runtime_error("the reaction at R" + std::to_string(end) + " is not known");
  }
  if (D.BearWid[end] < 25) {
    FlashOnMainForm("Bearing width changed from " + std::to_string(D.BearWid[end]) + "mm to 100mm",
                    "", 0);
    D.BearWid[end] = 100;
  }
  if (D.BearLen[end] < D.MinLen) {
    FlashOnMainForm("Min bearing length changed from " + std::to_string(D.BearLen[end]) + "mm to " +
                        std::to_string(D.MinLen) + "mm",
                    "", 0);
    D.BearLen[end] = D.MinLen;
  }
  const bool fromReference = !L.strength.empty() && !D.MasRef[end].empty();
  if (!(D.MasonryStress[end] >= 0.01f)) {
    if (fromReference) {
      // A masonry reference that gives (almost) no strength is bad input: a stand-in value would
      // pass a bearing on masonry nobody has checked.
      L.bearingStress = "Masonry reference " + D.MasRef[end] +
                        " gives a local design strength below " + Fixed(0.01, 2) +
                        " N/mm<2>: invalid masonry" + PassFailMark(false);
      FlashOnMainForm("Invalid masonry reference " + D.MasRef[end],
                      "Bearing R" + std::to_string(end) + " not designed", 0);
      D.ReqdLen[end] = 0;
      D.ReqdThk[end] = 0;
      ok = false;
      fails[end] = true;
      return false;
    }
    FlashOnMainForm("Bearing masonry strength changed from " + Fixed(D.MasonryStress[end], 2) +
                        "N/mm² to " + Fixed(0.7, 1) + "N/mm²",
                    "", 0);
    D.MasonryStress[end] = 0.7f;
    L.strength = "Local design strength of masonry (factored) = " + LoadFmt(D.MasonryStress[end]) +
                 " N/mm<2>" + " (User-entered value)";
  }
  const float fd = D.MasonryStress[end];
  // BS5628-1 32.2: the local bearing stress may not exceed the local design strength. The length
  // is rounded up, so that the size chosen from it passes: 250.25 mm needs 251, never 250.
  D.ReqdLen[end] = RequiredWholeMm(static_cast<double>(TF[end]) * 1000.0 /
                                   (static_cast<double>(D.BearWid[end]) * fd));
  if (D.ReqdLen[end] > D.BearLen[end]) {
    if (RoundUpPlateDim(D.ReqdLen[end]) > MostBearingSize) {
      NotSized(end, "length", D.ReqdLen[end]);
      return false;
    }
    D.BearLen[end] = RoundUpPlateDim(D.ReqdLen[end]);
  }
  float sigma =
      TF[end] * 1000.0f / (static_cast<float>(D.BearLen[end]) * static_cast<float>(D.BearWid[end]));
  if (std::fabs(sigma - fd) < 0.001f) {
    sigma = fd;
  }
  MasonryStressResult(end, sigma <= fd);
  // The area is bracketed: the load is divided by length x width, as computed.
  L.bearingStress = "Factored stress under padstone = " + Magnitude(TF[end]) + " x 1000/(" +
                    std::to_string(D.BearLen[end]) + " x " + std::to_string(D.BearWid[end]) +
                    ") = " + Fixed(sigma, 2) + " N/mm<2>" + PassFailMark(sigma <= fd);
  c[end] = (static_cast<float>(D.BearLen[end]) - b1) / 2.0f;
  if (c[end] < 0) {
    D.BearLen[end] = static_cast<int>(std::ceil(W));
    // A bearing no longer than the stiff bearing length has no projection to bend.
    c[end] = std::max(0.0f, (static_cast<float>(D.BearLen[end]) - b1) / 2.0f);
  }
  return true;
}

void BearingRun::Padstone(int end) {
  EndLines& L = lines[end];
  L.padNote.clear();
  D.ReqdThk[end] = c[end];
  if (D.UnreinfPS[end]) {
    // An unreinforced padstone spreads the load at 45 degrees: its height at least its projection.
    if (c[end] > static_cast<float>(D.BearHt[end])) {
      D.BearHt[end] = PadstoneHeightFor(c[end]);
    }
  } else if (D.BearHt[end] > 0 && c[end] > static_cast<float>(D.BearHt[end])) {
    L.padNote = "N.B. Padstone height is less than projection (" + Fixed(c[end], 0) +
                "mm): reinforcement required - not checked";
  }
}

bool BearingRun::Plate(int end) {
  EndLines& L = lines[end];
  const float fd = D.MasonryStress[end];
  const float len = static_cast<float>(D.BearLen[end]);
  float sigma = TF[end] * 1000.0f / (len * static_cast<float>(D.BearWid[end]));
  if (sigma < 0) {
    sigma = 0;
  }
  if (std::fabs(sigma - fd) < 0.001f) {
    sigma = fd;
  }
  // Moment per mm width of the plate's cantilever beyond the stiff bearing length.
  float w = sigma * c[end] * c[end] / 2.0f;
  if (w < 0) {
    w = 0;
  }
  // BS5950-1 4.13.2.2: t = c sqrt(3 sigma / pyp), pyp by the plate's thickness band;
  // repeated until the thickness band of py settles.
  int py = SteelFy(S275, 0);
  int settledPy = 0;
  const int given = D.BearHt[end];
  for (int pass = 0; pass < 20; ++pass) {
    const int py0 = py;
    D.ReqdThk[end] = std::sqrt(6.0f * w / static_cast<float>(py0));
    if (StdPlateThickness(D.ReqdThk[end]) > static_cast<float>(MostBearingSize)) {
      D.BearHt[end] = given;
      NotSized(end, "thickness", D.ReqdThk[end]);
      return false;
    }
    if (static_cast<float>(D.BearHt[end]) < std::ceil(D.ReqdThk[end]) || D.BearHt[end] < 5) {
      D.BearHt[end] = static_cast<int>(StdPlateThickness(D.ReqdThk[end]));
    }
    py = SteelFy(S275, static_cast<float>(D.BearHt[end]));
    const float ht2 = static_cast<float>(D.BearHt[end]) * static_cast<float>(D.BearHt[end]);
    const float f = std::ceil(6.0f * w / ht2);
    if (py == py0 && f <= static_cast<float>(py)) {
      settledPy = py;
      break;
    }
  }
  if (settledPy == 0) {
    throw std::runtime_error("the bearing plate thickness at R" + std::to_string(end) +
                             " does not settle");
  }
  const float ht = static_cast<float>(D.BearHt[end]);
  const float fb = 6.0f * w / (ht * ht);
  if (D.IsTimBeam()) {
    L.projection =
        "Bearing plate projection = " + Fixed(len, 0) + "/2 = " + Trimmed(c[end], 1) + "mm";
  } else {
    L.projection = "Bearing plate projection beyond stiff bearing length = (" + Fixed(len, 0) +
                   "-" + Trimmed(b1, 1) + ")/2 = " + LoadFmt(c[end]) + "mm";
  }
  MasonryStressResult(end, sigma <= fd);
  L.bearingStress = Keep(3) + "Factored stress under plate = " + Magnitude(TF[end]) + " x 1000/(" +
                    std::to_string(D.BearLen[end]) + " x " + std::to_string(D.BearWid[end]) +
                    ") = " + Fixed(sigma, 2) + " N/mm<2>" + PassFailMark(sigma <= fd);
  L.thickness = "Required plate thickness = <`>(3 x " + Fixed(sigma, 2) + " x " + LoadFmt(c[end]) +
                " x " + LoadFmt(c[end]) + "/" + Fixed(py, 0) + ") = " + LoadFmt(D.ReqdThk[end]) +
                " mm";
  if (static_cast<float>(D.BearHt[end]) != D.ReqdThk[end]) {
    L.thickness += ": use " + std::to_string(D.BearHt[end]) + "mm";
  }
  L.bending = "Factored bending stress in plate = " + Fixed(sigma, 2) + " x " + LoadFmt(c[end]) +
              " x (" + LoadFmt(c[end]) + "/2)/(" + std::to_string(D.BearHt[end]) + " x " +
              std::to_string(D.BearHt[end]) + "/6) = " + LoadFmt(fb) + " N/mm<2>" +
              " (p<\\>y</>=" + Fixed(py, 0) + " N/mm<2>" + ")";
  return true;
}

void BearingRun::SharedMasonry() {
  EndLines& a = lines[1];
  EndLines& b = lines[2];
  if (!a.masonry.empty() && !b.masonry.empty() && a.masonry == b.masonry &&
      a.strength == b.strength) {
    OutputParagraph(a.masonry);
    OutputLine(a.strength);
    a.masonry.clear();
    a.strength.clear();
    b.masonry.clear();
    b.strength.clear();
  }
}

void BearingRun::Heading(int end) {
  const int keep = KeepCountForType(D.BTyp[end]);
  OutputLine((keep > 0 ? Keep(keep) : std::string()) + "<e>R" + std::to_string(end) + ": " +
             B.BearDesc(end));
}

void BearingRun::PutEnd(int end) {
  if (!IsPadOrPlate(D.BTyp[end])) {
    return;
  }
  const EndLines& L = lines[end];
  if (D.IsTimBeam()) {
    B.PrintLines.emplace_back();
    B.PrintLines.push_back(L.unfReact);
    OutputParagraph(timberStrength);
    OutputLine(L.timberStress);
  }
  OutputParagraph(L.factReact);
  if (!L.totalLoad.empty()) {
    OutputParagraph(L.addLoad);
    B.PrintLines.push_back(L.factAddLoad);
    B.PrintLines.push_back(L.totalLoad);
  }
  if (!L.masonry.empty()) {
    OutputParagraph(L.masonry);
  }
  if (!L.strength.empty()) {
    OutputParagraph(L.strength);
  }
  OutputParagraph(L.bearingStress);
  if (D.BTyp[end] == btPadstone) {
    if (!L.padNote.empty()) {
      OutputParagraph(L.padNote);
    }
  } else if (!L.bending.empty()) {
    OutputLine("");
    B.PrintLines.push_back(L.projection);
    B.PrintLines.push_back(L.thickness);
    OutputLine(L.bending);
  }
}

void BearingRun::PutNotes(int end) {
  if (D.Details[end].empty()) {
    return;
  }
  B.PrintLines.emplace_back();
  MergeTaggedNotes(D.Details[end], &B.PrintLines, 0, false);
  MergeTaggedNotes(D.Details[end], &B.DispLines, 0, false);
}

bool BearingRun::EndsSame() const {
  if (D.BTyp[1] != D.BTyp[2]) {
    return false;
  }
  const std::string notes1 = NotesText(D.Details[1]);
  const std::string notes2 = NotesText(D.Details[2]);
  if (D.BTyp[1] == btUserDefined && notes1 == notes2) {
    return true;
  }
  // The masonry takes part too: a weaker wall at one end must show its own check.
  return D.FactReact[1] == D.FactReact[2] && D.UFReact[1] == D.UFReact[2] &&
         D.BearWid[1] == D.BearWid[2] && D.BearLen[1] == D.BearLen[2] &&
         D.BearHt[1] == D.BearHt[2] && notes1 == notes2 && D.AddLoadDesc[1] == D.AddLoadDesc[2] &&
         D.AddLoadDeadXP[1] == D.AddLoadDeadXP[2] && D.AddLoadLiveXP[1] == D.AddLoadLiveXP[2] &&
         D.UnreinfPS[1] == D.UnreinfPS[2] && D.MasRef[1] == D.MasRef[2] &&
         D.MasonryStress[1] == D.MasonryStress[2] &&
         lines[1].bearingStress == lines[2].bearingStress;
}

// Built once the bearings are sized, so that they show the final sizes.
void BearingRun::SummaryLines() {
  for (int end = 1; end <= 2; ++end) {
    std::string& s = D.SummaryLine[end];
    switch (D.BTyp[end]) {
    case btUserDefined:
      s = (!D.Details[end].empty() && !PrjInfo.SummaryNotes) ? D.Details[end][0] : " ";
      break;
    case btPadstone:
      s = std::to_string(D.BearLen[end]) + " x " + std::to_string(D.BearWid[end]) +
          (D.BearHt[end] > 0 ? " x " + std::to_string(D.BearHt[end]) + "h" : "") + " mm padstone";
      break;
    case btBearingPlate:
      s = std::to_string(D.BearHt[end]) + " mm m.s. bearing plate, size " +
          std::to_string(D.BearLen[end]) + " x " + std::to_string(D.BearWid[end]) + " mm";
      break;
    default:
      s.clear();
      break;
    }
  }
}

} // namespace

void TBearings::Redo() {
  BearingRun run(*this, Data);
  try {
    run.Reactions();
    for (int end = 1; end <= 2; ++end) {
      run.stage = 2;
      run.FactoredLoads(end);
    }
    if (Data.BTyp[1] == btNone && Data.BTyp[2] == btNone) {
      run.SummaryLines();
      fOK = run.ok;
      fEndFails = run.fails;
      return;
    }
    run.stage = 4;
    run.WidthAndHeading();
    run.stage = 5;
    run.StiffBearing();
    run.stage = 6;
    run.FactorAndTimber();
    for (int end = 1; end <= 2; ++end) {
      if (!IsPadOrPlate(Data.BTyp[end])) {
        continue;
      }
      run.stage = 7;
      run.LoadsAndMasonry(end);
      run.stage = 8;
      if (!run.SizeOnMasonry(end)) {
        continue;
      }
      if (Data.BTyp[end] == btPadstone) {
        run.stage = 9;
        run.Padstone(end);
      } else {
        run.stage = 10;
        if (!run.Plate(end))
          continue;
      }
      run.designed[end] = true;
    }
    run.stage = 11;
    run.SharedMasonry();
    run.stage = 12;
    const bool same = run.EndsSame();
    PrintLines.push_back("<½>");
    run.Heading(1);
    run.PutEnd(1);
    run.stage = 13;
    run.PutNotes(1);
    run.stage = 14;
    const bool spanGiven = !(run.span <= 0);
    if (same) {
      run.OutputParagraph("<e>R2 as R1");
    } else {
      PrintLines.push_back("<½>");
      if (spanGiven) {
        run.Heading(2);
      }
      run.PutEnd(2);
    }
    run.stage = 15;
    if (spanGiven && !same) {
      run.PutNotes(2);
    }
    run.stage = 16;
    run.SummaryLines();
    if (same) {
      Data.SummaryLine[2] = "As R1";
    }
    if (Data.BTyp[1] == btNone && Data.BTyp[2] != btNone) {
      Data.SummaryLine[1] = "Not specified";
    } else if (Data.BTyp[1] != btNone && Data.BTyp[2] == btNone) {
      Data.SummaryLine[2] = "Not specified";
    }
    fOK = run.ok;
    fEndFails = run.fails;
  } catch (const std::exception& e) {
    // A padstone or plate the run did not get to size keeps the size of an earlier run, which
    // nothing here has shown to pass.
    for (int end = 1; end <= 2; ++end) {
      if (IsPadOrPlate(Data.BTyp[end]) && !run.designed[end]) {
        run.fails[end] = true;
        run.ok = false;
      }
    }
    fOK = run.ok;
    fEndFails = run.fails;
    // A load the user gave no value for leaves the member it bears not designed: its caller
    // says so.
    if (dynamic_cast<const EExprCancelled*>(&e) != nullptr)
      throw;
    ShowTaskWarning("Bearing Redo error",
                    std::string(Data.IsStlBeam() ? "Steel" : "Timber") +
                        " bearing redo error: " + e.what(),
                    "Error " + std::to_string(run.stage));
  }
}

void TBearings::ClearDesign() {
  DispLines.clear();
  PrintLines.clear();
  for (int end = 1; end <= 2; ++end) {
    Data.SummaryLine[end].clear();
    Data.TimStressAct[end] = 0;
  }
  fOK = true;
  fEndFails = {};
}

void TBearings::XMLSaveToNode(pugi::xml_node node) const {
  const auto yn = [](bool b) { return BoolText(b); };
  for (int end = 1; end <= 2; ++end) {
    pugi::xml_node e = node.append_child(("BEARING_R" + std::to_string(end)).c_str());
    const auto add = [&e](const char* name, const std::string& value) {
      e.append_attribute(name).set_value(value.c_str());
    };
    const std::uint8_t type = Data.BTyp[end];
    // Each value by the row of the end's line that exports it: a type or number refused when
    // read is exported as read, as the file gets it back.
    const auto row = [this, end](const char* name) { return BearingEndXml(Data, end, name); };
    add("Type", row("Type"));
    add("AddLoad", yn(Data.IncAddLoad[end]));
    if (Data.IncAddLoad[end])
      for (const char* name : {"Data.AddLoadDesc", "AddLoadDead", "AddLoadLive"})
        add(name, row(name));
    if (IsPadOrPlate(type)) {
      const std::string ref = row("MasonryRef");
      add("MasonryRef", ref);
      if (ref.size() < 14) {
        add("CalcMasonryStrength", "N");
      } else {
        add("CalcMasonryStrength", "Y");
        add("MortarClass", ref[0] == '0'   ? "M12"
                           : ref[0] == '1' ? "M6"
                           : ref[0] == '2' ? "M4"
                                           : "M2");
        add("UnitType", ref[1] == '0' ? "Brick" : ref[1] == '1' ? "Hollow block" : "Solid block");
        add("UnitThk", ref.substr(11, 3));
        add("UnitStrength", ref.substr(6, 4));
        add("BearingClass", ref[2] == '1' ? "Class 1" : ref[2] == '2' ? "Class 2" : "Normal");
        add("SpecialConst", yn(ref[3] == '1'));
        add("SpecialMfr", yn(ref[4] == '1'));
      }
      for (const char* name : {"MasonryStrength", "Width", "Length", "UnreinfPadstone"})
        add(name, row(name));
      // The height's row exports a plate's thickness too, named as a plate's.
      add(type == btPadstone ? "PadstoneHt" : "PlateThk", row("PadstoneHt"));
    }
    add("NoteLines", std::to_string(Data.Details[end].size()));
    if (!Data.Details[end].empty()) {
      pugi::xml_node notes = e.append_child("NOTES");
      for (std::size_t i = 0; i < Data.Details[end].size(); ++i) {
        notes.append_attribute(("Line_" + std::to_string(i + 1)).c_str())
            .set_value(Data.Details[end][i].c_str());
      }
    }
  }
}
