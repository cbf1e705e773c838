// The beam's calculation page: heading, loads table with reactions and uplift checks, the result
// lines for its shape; its summary block, project-manager line, captions and print pages.
#include "beam/BeamAnalysis.h"
#include "beam/KVBeam.h"
#include "beam/SingleText.h"
#include "foundation/Codepage.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {

const std::string Per108 = " x 10<8>/EI";
const std::string EIUnits = " <n>(E in N/mm<2>, I in cm<4>)";

std::size_t TextLength(const std::string& s) {
  return Utf8ToCodePoints(s).size();
}

std::string Fixed(float v, int dec) {
  return FloatStrFixed(DecimalOfSingle(v), dec, false);
}
std::string Grouped(float v, int dec) {
  return FloatStrFixed(DecimalOfSingle(v), dec, true);
}
std::string Fixed2OrZero(float v) {
  return std::isnan(v) ? std::string("0.00") : Fixed(v, 2);
}

// Decimals for a moment and a shear reported together.
int PairDecimals(float M, float V) {
  if (std::isnan(V))
    return ResultDecimals(std::fabs(M));
  return ResultDecimals((std::fabs(M) + std::fabs(V)) / 2);
}

std::string EqName(TEquation eq) {
  return std::string(EquationName(eq));
}

// A cantilever length in the summary: "0.00" for 0, else 3 decimals below 1, 2 below 10, 1 below
// 100 and none from 100.
std::string SummaryLength(float L) {
  if (L == 0)
    return "0.00";
  const float a = std::fabs(L);
  return Grouped(L, a < 1 ? 3 : a < 10 ? 2 : a < 100 ? 1 : 0);
}

} // namespace

int ResultDecimals(float m) {
  if (std::isnan(m) || m < 0.5f)
    return 3;
  return m < 25 ? 2 : m < 100 ? 1 : 0;
}

std::string PositionText(float x, float Span) {
  // A position within half a millimetre of a support is that support, at either end: the shear
  // search looks just inside each support, and both read as the support itself.
  if (std::fabs(x) < 0.0005f)
    return " at R1";
  if (std::isnan(x) || std::fabs(x - Span) < 0.0005f)
    return " at R2";
  return " at " + Fixed(x, 2) + " m." + " from R1";
}

std::string TBeam::PageLocation() {
  return ReplaceAllStr("$QAId", std::to_string(UniqueId()), GetLocation());
}

std::string TBeam::BeamHeaderLines() {
  TBeamLoadList& L = Loads();
  std::array<int, 10> w{2, 4, 11, 11, 8, 11, 6, 7, 7, 8};
  for (int i = 0; i < L.Count(); ++i) {
    const TCustomBeamLoad* ld = L.GetLoad(i);
    for (int k = 0; k < 10; ++k)
      if (ld->Txw[k] >= w[k])
        w[k] = ld->Txw[k] + 1;
  }
  w[2] = L.LoadNameMaxLength() + 2;
  w[7] += 1;
  w[8] += 1;
  const std::string location = PageLocation();
  const std::size_t heading = TextLength(location + Fixed(L.Span(), 3) + " m.");
  auto sum = [&w] {
    int s = 0;
    for (int v : w)
      s += v;
    return s;
  };
  for (int k = 9; static_cast<std::size_t>(sum()) < heading + 14; k = (k + 9) % 10)
    ++w[k];

  std::string T = "!";
  int a = 0;
  for (int k = 0; k < 6; ++k) {
    a += w[k];
    T += std::to_string(a) + ",";
  }
  int b = a + w[6] + w[7] + 2;
  T += "-" + std::to_string(b) + ",";
  if (L.IsBeam())
    b += w[8] + 1;
  T += "-" + std::to_string(b) + ",";
  T += "-" + std::to_string(b + w[9]);
  AddOutputLine("!" + AfterLastComma(T));

  if (!L.IsBeam()) {
    const std::string line = "<e>Cantilever: " + location + "<->" +
                             "<!><e>Length: " + FloatStrMin1Dec(L.RHCantLen()) + " m.";
    DispLines.push_back(line);
    PrintLines.emplace_back();
    PrintLines.push_back(line);
  } else {
    PrintLines.emplace_back();
    AddOutputLine("<e>Beam<->: <e>" + location + "<->" +
                  "<!><e>Span: " + FloatStrMin1Dec(L.Span()) + " m.");
    if (L.IsLHCantBeam() || L.IsRHCantBeam()) {
      std::string c = "<!><e>";
      if (L.IsLHCantBeam())
        c += " + LH Cantilever: " + FloatStrMin1Dec(L.LHCantLen()) + " m.";
      if (L.IsRHCantBeam())
        c += " + RH Cantilever: " + FloatStrMin1Dec(L.RHCantLen()) + " m.";
      PrintLines.push_back(c);
      DispLines.push_back(c);
    }
  }
  return T;
}

void TBeam::LoadsAndReactionsLines(const std::string& T) {
  TBeamLoadList& L = Loads();
  const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam(), cant = lh || rh;
  const bool DL = DeadLive();
  AddOutputParagraph(T);
  std::string H = "<!><!>Load name<!>Loading w1<!>Start x1<!>Loading w2<!>End x2";
  if (L.IsBeam())
    // The last column is the span deflection whether or not there are cantilevers: one word
    // that fits the narrowest column, so it never runs into "R2comp".
    H += "<!>R1comp<!>R2comp<!>Defl.";
  else
    H += "<!>Total kN<!><!>Defl";
  PrintLines.push_back("<I>" + H);
  DispLines.push_back(H);
  if (L.Count() > 0) {
    AddOutputLine(T);
    TStrings rows;
    if (L.IsBeam())
      L.AddTableLines(rows);
    else
      L.AddCantLines(rows);
    DispLines.insert(DispLines.end(), rows.begin(), rows.end());
    PrintLines.insert(PrintLines.end(), rows.begin(), rows.end());
  }
  // Totals tab line: the first right-aligned stop of T moved on, then T's last three stops.
  const int v = StrToIntLoose(CommaItem(T, 7));
  const std::size_t sixth = NthCharPos(U',', 6, T); // 1-based, 0 when missing
  const std::string U = "!" + std::to_string(v + 20) + "," + std::to_string(v + 10) + "," +
                        (sixth > 0 ? T.substr(sixth) : std::string());
  AddOutputLine(U);

  const float r1 = L.ReactR1(eqNoFactor), r2 = L.ReactR2(eqNoFactor);
  const int g = DecimalsForMagnitude(r1 > r2 ? r1 : r2);
  const float R1a = L.ReactR1(eqNoFactorAllLoads), R2a = L.ReactR2(eqNoFactorAllLoads);
  const std::string total = (std::isnan(R1a) || std::isnan(R2a))
                                ? std::string("0.00")
                                : "<e>" + Fixed(R1a + R2a, g) + " kN";
  const bool spanDef = L.Span() > 0 || std::isnan(L.Span());
  const float defl = spanDef ? L.SpanDefTotal() : L.RHCantDefTotal();
  // The total stands on the second stop and its caption follows it: two blanks keep "kN" and
  // "Total" apart.
  AddOutputLine("<!><!>" + total + "<->  Total load (unfactored" +
                (cant ? ", all loads applied" : "") + "): " + "<!><e><O>" + Fixed2OrZero(R1a) +
                "<o>" + (L.IsBeam() ? "<!><O>" + Fixed2OrZero(R2a) + "<o>" : "<!>") + "<!><-><O>" +
                Fixed(defl, L.DefDP()) + "<o>");

  if (DL) {
    auto durLine = [&](const char* caption, float a1, float a2, float def) {
      const std::string sum = (std::isnan(a1) || std::isnan(a2)) ? Fixed(0, g) : Fixed(a1 + a2, g);
      return std::string(caption) + sum + " kN" + "<!>" + Fixed2OrZero(a1) +
             (L.IsBeam() ? "<!>" + Fixed2OrZero(a2) : "<!>") + "<!><->" + Fixed(def, L.DefDP());
    };
    AddOutputParagraph(durLine("<!>Dead/Permanent (unfactored):<!>", L.R1UnfAllDeadLoads(),
                               L.R2UnfAllDeadLoads(),
                               spanDef ? L.SpanDefDead() : L.RHCantDefDead()));
    AddOutputLine(durLine("<!>Live/Variable (unfactored):<!>", L.R1UnfEveryLiveLoad(),
                          L.R2UnfEveryLiveLoad(), spanDef ? L.SpanDefLive() : L.RHCantDefLive()));
    AddOutputLine(U);
  }

  if (cant && DL) {
    std::string t1, t2;
    if (lh && rh) {
      t1 = "<!>R1: DL+LL on LH cant and span, DL on RH cant<!>";
      t2 = "<!>R2: DL+LL on span and RH cant, DL on LH cant<!><!>";
    } else if (lh) {
      t1 = "<!>R1: DL+LL on LH cant and span<!>";
      t2 = "<!>R2: DL+LL on span, DL on LH cant<!><!>";
    } else {
      t1 = "<!>R1: DL+LL on span, DL on RH cant<!>";
      t2 = "<!>R2: DL+LL on span and RH cant<!><!>";
    }
    AddOutputParagraph(t1 + Fixed(r1, 2));
    AddOutputLine(t2 + Fixed(r2, 2));
    AddOutputLine("<c><n>Reactions are calculated ignoring live loads on opposing cantilever(s)");
  }

  if (DL) {
    if (rh) {
      const float m = L.R1FactMin();
      AddOutputParagraph("Check for uplift at R1 with worst case loading");
      AddOutputLine(std::string("  DL on span") + (lh ? " + LH cant" : "") +
                    "; DL+LL on RH cantilever<!><!>  " + (m < 0 ? "<e>" : "") + Fixed(m, 2) +
                    "<!>" + (m <= 0 ? "<- N.B." : "OK"));
    }
    if (lh) {
      const float m = L.R2FactMin();
      AddOutputParagraph("Check for uplift at R2 with worst case loading");
      AddOutputLine(std::string("  DL on span") + (rh ? " + RH cant" : "") +
                    "; DL+LL on LH cantilever<!><!>  " + (m < 0 ? "<e>" : "") +
                    (m <= 0 ? "N.B.->" : "OK") + "<!>" + Fixed(m, 2));
    }
  } else {
    if (rh)
      AddOutputParagraph("Uplift at R1 with worst case loading not checked");
    if (lh)
      AddOutputParagraph("Uplift at R2 with worst case loading not checked");
  }

  const std::string t1 = L.LoadTypesLegend(), t2 = L.LoadDurationsLegend();
  if (TextLength(t1) + TextLength(t2) < 96) {
    AddOutputParagraph("<c><n>" + t1 + ";  " + t2);
  } else {
    AddOutputLine("");
    PrintLines.push_back("<c><n>" + t1);
    AddOutputLine("<c><n>" + t2);
  }
}

void TBeam::SpanResultLines() {
  TBeamLoadList& L = Loads();
  const TValPos M = L.SpanMaxBM();
  TValPos V = L.SpanMaxSF(loMax);
  if (std::isnan(V.LdValue))
    V.LdValue = 0;
  const int dec = PairDecimals(M.LdValue, V.LdValue);
  AddOutputParagraph("Maximum B.M. = " + Grouped(M.LdValue, dec) + " kNm" + " (" + EqName(M.Eq) +
                     ")" + PositionText(M.LdPos, L.Span()));
  PrintLines.emplace_back();
  AddOutputLine("Maximum S.F. = " + Grouped(V.LdValue, dec) + " kN" + " (" + EqName(V.Eq) + ")" +
                PositionText(V.LdPos, L.Span()));
  if (fWhat == whRCBeam)
    return;
  PrintLines.emplace_back();
  const int d = DecimalsForMagnitude(L.SpanDefTotal());
  if (!DeadLive()) {
    AddOutputLine("Total mid-span deflection:<<> <>>" + Fixed(L.SpanDefTotal(), d) + Per108 +
                  EIUnits);
  } else {
    AddOutputLine("Mid-span deflections: Dead:<<> <>>" + Grouped(L.SpanDefDead(), d) + Per108 +
                  EIUnits);
    AddOutputLine("<!>Live:<!>" + Grouped(L.SpanDefLive(), d) + Per108);
    AddOutputLine("<!>Total:<!>" + Grouped(L.SpanDefTotal(), d) + Per108);
  }
}

void TBeam::SpanCantResultLines() {
  TBeamLoadList& L = Loads();
  const bool DL = DeadLive();
  const bool lh = L.IsLHCantBeam(), rh = L.IsRHCantBeam();
  AddOutputLine("!-32,33,42,52");
  AddOutputLine("");
  const TValPos M = L.SpanMaxBM();
  TValPos V = L.SpanMaxSF(loMax);
  if (std::isnan(V.LdValue))
    V.LdValue = 0;
  const int dec = PairDecimals(M.LdValue, V.LdValue);
  AddOutputLine("<e>Span:<-><!>Maximum B.M. =<!>" + Grouped(M.LdValue, dec) + " kNm" +
                PositionText(M.LdPos, L.Span()) + " (" + EqName(M.Eq) + ")" +
                (DL ? "<n> (Cant LLs ignored)" : ""));
  const float lhRoot = L.LHCantMaxBM().LdValue, rhRoot = L.RHCantMaxBM().LdValue;
  if (std::fabs(M.LdValue) < std::fabs(lhRoot) || std::fabs(M.LdValue) < std::fabs(rhRoot))
    AddOutputLine(std::string("<!><n>N.B. Span B.M.<!>may be greater if span unloaded and "
                              "cantilever") +
                  (lh && rh ? "s" : "") + " loaded");
  PrintLines.emplace_back();
  AddOutputLine("<!>Maximum S.F. =<!>" + Grouped(V.LdValue, dec) + " kN" +
                PositionText(V.LdPos, L.Span()) + " (" + EqName(V.Eq) + ") <n>");
  PrintLines.emplace_back();
  const int d = DecimalsForMagnitude(L.SpanDefTotal());
  if (DL) {
    AddOutputLine("<!>Mid-span deflections: Dead =<!>" + Fixed(L.SpanDefDead(), d) + Per108 +
                  EIUnits);
    AddOutputLine("<!>Live =<!>" + Fixed(L.SpanDefLive(), d) + Per108 +
                  "<n> (Live loads on span only)");
    AddOutputLine("<!>Total =<!>" + Fixed(L.SpanDefTotal(), d) + Per108);
  } else {
    AddOutputLine("<!>Mid-span total deflection =<!>" + Fixed(L.SpanDefTotal(), d) + Per108);
  }

  auto cantBlock = [&](bool left) {
    const float Mr = left ? L.RootBMLHCant(eqNoFactor) : L.RootBMRHCant(eqNoFactor);
    const float Vr = left ? L.RootSFLHCant(eqNoFactor) : L.RootSFRHCant(eqNoFactor);
    const int rd = PairDecimals(Mr, Vr);
    AddOutputLine("");
    AddOutputLine(std::string(left ? "<e>LH cantilever:<-><!>B.M. at root =<!>"
                                   : "<e>RH cantilever:<-><!>B.M. at root =<!>") +
                  Grouped(Mr, rd) + " kNm" + " (" + "unfactored" + ")");
    PrintLines.emplace_back();
    AddOutputLine("<!>S.F. at root =<!>" + Grouped(Vr, rd) + " kN" + " (unfactored)");
    PrintLines.emplace_back();
    const float dd = left ? L.LHCantDefDead() : L.RHCantDefDead();
    const float dl = left ? L.LHCantDefLive() : L.RHCantDefLive();
    const float dt = left ? L.LHCantDefTotal() : L.RHCantDefTotal();
    if (DL) {
      const int e = DecimalsForMagnitude(dt);
      if (left) {
        AddOutputLine("<!>End deflections: Dead =<!>" + Fixed(dd, e) + Per108 + EIUnits);
        AddOutputLine("<!>Live =<!>" + Fixed(dl, e) + Per108 + "<n> (Live loads on cantilever" +
                      (rh ? "s" : "") + " only)");
      } else {
        AddOutputLine("<!>End deflections: Dead =<!>" + Fixed(dd, e) + Per108 +
                      (lh ? "" : EIUnits));
        AddOutputLine("<!>Live =<!>" + Fixed(dl, e) + Per108 +
                      (lh ? "" : "<n> (Live loads on cantilever only)"));
      }
      AddOutputLine("<!>Total =<!>" + Fixed(dt, e) + Per108);
    } else {
      AddOutputLine("<!>Total deflection =<!>" + Fixed(dt, ResultDecimals(std::fabs(dt))) + Per108);
    }
  };
  if (lh)
    cantBlock(true);
  if (rh)
    cantBlock(false);
}

void TBeam::CantileverResultLines() {
  TBeamLoadList& L = Loads();
  const TValPos M = L.RHCantMaxBM(), V = L.RHCantMaxSF();
  const int d = DecimalsForMagnitude((std::fabs(M.LdValue) + std::fabs(V.LdValue)) / 2);
  PrintLines.emplace_back();
  AddOutputLine("B.M. at cantilever root = " + Grouped(M.LdValue, d) + " kNm" + " (" +
                EqName(M.Eq) + ")");
  AddOutputLine("S.F. at cantilever root = " + Grouped(V.LdValue, d) + " kN" + " (" + EqName(V.Eq) +
                ")");
  AddOutputLine("!-22,23");
  const int e = DecimalsForMagnitude(L.RHCantDefTotal());
  AddOutputLine("End deflections:<!>Dead:<!>" + Grouped(L.RHCantDefDead(), e) + Per108 + EIUnits);
  AddOutputLine("<!>Live:<!>" + Grouped(L.RHCantDefLive(), e) + Per108);
  AddOutputLine("<!>Total:<!>" + Grouped(L.RHCantDefTotal(), e) + Per108);
}

// ---- summary, project manager, captions -------------------------------------------------------

void TBeam::AddSummaryLines(TStrings& ts) {
  DesignIfEdited();
  TBeamLoadList& L = Loads();
  const std::size_t n0 = ts.size();
  const float r1 = L.ReactR1(eqNoFactor), r2 = L.ReactR2(eqNoFactor);
  const int dec = (r1 > 100 && r2 > 100) ? 1 : 2;
  ts.push_back(FloatStrPadded(fId, 0, 3) + ":<!>Beam: " + PageLocation());
  std::string span = "<!>Span: " + StoredTextOnScreen(SpanShown(FloatStrMin1Dec(L.Span()))) + " m.";
  if (L.IsLHCantBeam())
    span += " + " + SummaryLength(L.LHCantLen()) + " m." + " LH cantilever";
  if (L.IsRHCantBeam())
    span += " + " + SummaryLength(L.RHCantLen()) + " m." + " RH cantilever";
  ts.push_back(span);
  // A beam that is not calculated has no reactions or section to summarise; it says why instead.
  if (const std::string fault = L.LengthsFault(); !fault.empty()) {
    ts.push_back("<!>Not calculated: " + fault);
    ts[n0].insert(0, std::string{'\x1F', static_cast<char>(ts.size() - n0)});
    return;
  }
  ts.push_back("<!>Reactions (unfactored/factored):  R1: " + Fixed(r1, dec) + "/" +
               Fixed(L.ReactR1(eqFactored), dec) + " kN" + "; R2: " + Fixed(r2, dec) + "/" +
               Fixed(L.ReactR2(eqFactored), dec) + " kN");
  if (PrjInfo.SummaryNotes && !ScriptHasOutput(L.GetNotes()))
    MergeTaggedNotes(L.GetNotes(), &ts, 2, false);
  if (fWhat == whStlTimBeam)
    ts.emplace_back();
  if (fStl && KindHasSteel(fWhat))
    fStl->Item().AddSummaryLines(ts);
  if (fWhat == whStlTimBeam)
    ts.emplace_back();
  if (fTim && KindHasTimber(fWhat))
    fTim->Item().AddSummaryLines(ts);
  const std::size_t k = ts.size() - n0;
  if (k > 0)
    ts[n0].insert(0, std::string{'\x1F', static_cast<char>(k)});
}

std::string TBeam::PrjMgrLine() {
  return ItemLine(false);
}

std::string TBeam::PrtPrjListLine() {
  return ItemLine(true);
}

std::string TBeam::ItemLine(bool ForPrintList) {
  try {
    // A beam read without its recalculation line, or changed since, names the members its loads
    // need, as its sheet does and as it does once saved and opened again. While a recalculation
    // is running (a member being shown asks for this line) RedoAll returns at once and the beam
    // stays edited: the members are being designed then and are not chosen again here.
    if (fEdited) {
      RedoAll();
      if (!fEdited)
        Design();
    }
    TBeamLoadList& L = Loads();
    // A length the file did not give as a number shows as "?", and the beam, not calculated, is
    // flagged like a failing one.
    auto length = [](float v) { return std::isnan(v) ? std::string("?") : FloatStrMin1Dec(v); };
    // The print list quotes a span refused as read as the file gave it (in the screen's number
    // form), as the sheets do; the project manager's line keeps its own form, which the project
    // file's list of items repeats.
    const std::string span =
        ForPrintList ? StoredTextOnScreen(SpanShown(length(L.Span()))) : length(L.Span());
    std::string line = FloatStrPadded(fId, 0, 3) + ": Beam: " + GetLocation() + " [" + span;
    if (L.RHCantLen() > 0 || std::isnan(L.RHCantLen()))
      line += "+" + length(L.RHCantLen());
    line += std::string(" m.") + "]";
    // A beam that is not calculated has no designed member: the print list names no section.
    const bool designed = !ForPrintList || L.LengthsValid();
    if (designed && SteelListed()) {
      line += " " + fStl->Item().ShortSectName();
      if (fStl->Item().ListedFailing())
        line = fStl->Item().FailsMark() + line;
      else if (fStl->Item().MemberFlagged())
        line = "? " + line;
    }
    if (designed && CanShowTim()) {
      line += " " + fTim->SectionName();
      line = fTim->Item().FailsMark() + line;
    }
    // Not calculated, the beam is flagged like a failing one, its members not named.
    if (!line.starts_with("!!! "))
      line = FailsMark() + line;
    return line;
  } catch (const std::exception& e) {
    // The line names the item in the project manager, the project file and the export: a beam
    // that cannot be designed still gets one, flagged, so that none of those stops at it.
    ReportFailure("Project Manager get line", e);
    return "!!! " + FloatStrPadded(fId, 0, 3) + ": Beam: " + GetLocation();
  }
}

bool TBeam::SteelListed() {
  // A steel member that is not designed says so whether or not a section was left from an
  // earlier choice: a choice that found none leaves none, and the line must not read as if the
  // member were designed without one.
  return KindHasSteel(fWhat) && fStl && (fStl->HasSection() || !fStl->Designed());
}

bool TBeam::ListedFailing() {
  return !Loads().LengthsValid() || (SteelListed() && fStl->Item().ListedFailing()) ||
         (CanShowTim() && fTim->Item().ListedFailing());
}

std::string TBeam::GetCaption() {
  std::string c = TCustomBeam::GetCaption();
  if (fWhat == whLdOnlyBeam && !ScriptCaption.empty())
    c += ": " + ScriptCaption;
  // The beam's window is marked as its line in the project's list of items, with loads or
  // without. A beam waiting for its design says so once it is designed.
  if (!fEdited)
    c = FailsMark() + c;
  return c;
}

std::string TBeam::ItemName() {
  static const char* const names[] = {
      "Beam: ", "Steel beam: ", "Timber beam: ", "Steel/Timber beam: ", "RC beam: "};
  if (fWhat < whLdOnlyBeam || fWhat > whRCBeam)
    throw EItemAssert("Beam.ItemName invalid What");
  return names[fWhat - whLdOnlyBeam] + GetLocation();
}

std::string TBeam::PrintDesc(int Op) {
  switch (Op) {
  case 1:
    return "Page heading only";
  case 2:
    return "Beam loads only";
  case 4:
    return "Steel beam calculation";
  case 8:
    return "Steel beam analysis";
  case 16:
    return "Timber beam calculation";
  case 32:
    return "Timber beam analysis";
  default:
    return "N/A";
  }
}

std::string TBeam::PrintCaption(int Op) {
  // The captions of the windows that show these pages: the member's, or the analysis window's.
  switch (Op) {
  case 4:
    return StlMember() ? StlMember()->Item().GetCaption() : GetCaption();
  case 8:
    return std::to_string(fId) + ": STEEL ANALYSIS";
  case 16:
    return TimMember() ? TimMember()->Item().GetCaption() : GetCaption();
  case 32:
    return std::to_string(fId) + ": TIMBER ANALYSIS";
  default:
    return GetCaption();
  }
}

TStrings TBeam::GetPrintLines(int PrintWhat) {
  try {
    if (fEdited)
      LoadsChanged();
    TStrings out;
    auto memberPage = [&](TBeamMember* m, bool analysis, bool steel) {
      if (!m)
        return;
      if (m->Item().Edited())
        m->AutoSelect();
      if (analysis) {
        out = steel ? StlAnalysisLines() : TimAnalysisLines();
      } else {
        out = PrintLines;
        const TStrings& more = m->Item().PrintLines;
        out.insert(out.end(), more.begin(), more.end());
      }
    };
    switch (PrintWhat) {
    case 2:
      out = PrintLines;
      break;
    // The members are made on first use: a beam read from a file and never shown has none yet.
    case 4:
      memberPage(StlMember(), false, true);
      break;
    case 8:
      memberPage(StlMember(), true, true);
      break;
    case 16:
      memberPage(TimMember(), false, false);
      break;
    case 32:
      memberPage(TimMember(), true, false);
      break;
    default:
      break;
    }
    return out;
  } catch (const std::exception& e) {
    const std::string msg = std::string("GetPrintLines error: ") + e.what();
    ShowItemFault("Beam " + std::to_string(fId) + " error", msg);
    throw std::runtime_error(msg);
  }
}

TStrings TBeam::DefPrintLines() {
  switch (fWhat) {
  case whLdOnlyBeam:
    return GetPrintLines(2);
  case whStlBeam:
  case whStlTimBeam:
    return GetPrintLines(4);
  case whTimBeam:
    return GetPrintLines(16);
  default:
    return {};
  }
}

TStrings TBeam::StlAnalysisLines() {
  if (!StlMember())
    return {};
  TStrings lines = AnalysisTable(Loads(), PageLocation(), fStl->Item().CBV, DeadLive());
  lines.insert(lines.begin() + 4, "<e>Section<-> : <s>" + fStl->Item().ExtSectName());
  return lines;
}

TStrings TBeam::TimAnalysisLines() {
  if (!TimMember())
    return {};
  TStrings lines = AnalysisTable(Loads(), PageLocation(), fTim->Item().CBV, DeadLive());
  lines.insert(lines.begin() + 4, "<e>Section<-> : <s>" + fTim->SectionName());
  lines.insert(lines.end(), {"", "", "<c><n>Deflection figures exclude shear deflection"});
  return lines;
}
