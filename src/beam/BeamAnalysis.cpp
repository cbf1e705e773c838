// The 21-point analysis table and the span deflection profile.
#include "beam/BeamAnalysis.h"

#include "beam/BeamLoadList.h"
#include "beam/SingleText.h"
#include "foundation/StrUtils.h"

#include <cmath>

namespace {

// Every duration the table asks for, so loads entered as dead, live, total or brought forward all
// count in the moments and the Total profile.
const TLoadDurs AllDurs{duDead, duLive, duTotal, duBF};

// Works out the printed rows. It refers to the caller's loads and section block, so both must
// outlive it. AnalysisTable sets the decimals and fills the profiles before it asks for a row. The
// profiles are still multiplied by EI, and stay zero for a member without a span.
struct TTable {
  TBeamLoadList& Loads;
  const ABlock& Blk;
  bool DeadLive;
  int BMDec = 2;
  int SFDec = 2;
  TDeflProfile Dead{}, Live{}, Total{};

  std::string Fixed(float v, int dec) const {
    return FloatStrFixed(DecimalOfSingle(v), dec, false);
  }

  // Row numbers choose the point: 0 to 20 are twentieths of the span, 21 and 22 the R1 support and
  // tip of the left cantilever, 23 and 24 the same beyond R2. With L = 6, row 5 stands at 1.5 m.
  std::string Row(int row) const {
    const float L = Loads.Span();
    float x;
    // Support points are taken slightly to one side because shear jumps at a reaction: rows 0 and
    // 20 read just inside the span, rows 21 and 23 just outside it.
    if (row == 0)
      x = 0.00001f;
    else if (row <= 19)
      x = L * static_cast<float>(row) / 20;
    else if (row == 20)
      x = L - 0.00001f;
    else if (row == 21)
      x = -0.0001f;
    else if (row == 22)
      x = -Loads.LHCantLen();
    else if (row == 23)
      x = L + 0.00001f;
    else
      x = L + Loads.RHCantLen() + 0.00001f;
    // Live load goes only on the part the row belongs to, which is what the notes under the dead
    // and live table tell the reader.
    const TLiveOn LL = row <= 20 ? loSpanOnly : loCantOnly;
    // The factors of 1000 imply Z in cm3 and shear area in mm2: 12 kNm on 600 cm3 gives 20 N/mm2,
    // and 9 kN on 18000 mm2 gives 0.5 N/mm2.
    const float M = Loads.BMat(x, LL, AllDurs, eqNoFactor);
    const float V = Loads.SFat(x, LL, eqNoFactor);
    std::string s = "<!>" + Fixed(x, 3) + "<!>" + Fixed(M, BMDec) + "<!>" +
                    Fixed(M * 1000 / Blk.Z, BMDec) + "<!>" + Fixed(V, SFDec) + "<!>" +
                    Fixed(V * 1000 / Blk.ShrArea, SFDec);
    // Rows 21 and 23 match no branch below and print zero, since the member does not deflect at
    // its support.
    float d = 0, l = 0, t = 0;
    if (row <= 20) {
      d = Dead[row];
      l = Live[row];
      t = Total[row];
    } else if (row == 22) {
      d = Loads.LHCantDefDead();
      l = Loads.LHCantDefLive();
      t = Loads.LHCantDefTotal();
    } else if (row == 24) {
      d = Loads.RHCantDefDead();
      l = Loads.RHCantDefTotal() - Loads.RHCantDefDead();
      t = Loads.RHCantDefTotal();
    }
    if (DeadLive)
      s += "<!>" + Fixed(1000 * d / Blk.EI, 1) + "<!>" + Fixed(1000 * l / Blk.EI, 1);
    // Dividing by EI in kN m2 gives metres, hence the 1000 for millimetres: 18 kN m3 over 1500 kN
    // m2 prints as 12 mm.
    return s + "<!>" + Fixed(1000 * t / Blk.EI, 1);
  }

  // One stop for each cell that Row writes, then the closing 100. AnalysisTable ends its column
  // headings with these same strings, so a new column means changing Row, this and those headings
  // together.
  std::string RowTabs() const {
    return DeadLive ? "!-10,-20,-28,-40,-48,-60,-68,-76,100" : "!-10,-20,-28,-40,-48,-63,100";
  }

  // Prints the support row and then the tip row, so first must be 21 for the left cantilever or 23
  // for the right.
  void CantBlock(TStrings& out, const char* title, int first) const {
    out.insert(out.end(), {"", "!1036", title, "", RowTabs()});
    out.push_back(Row(first));
    out.push_back(Row(first + 1));
  }
};

} // namespace

// Moment-area method: each strip's area acts at its middle, the areas' moment about R1 gives the
// starting slope, and the deflection at x follows from the areas to its left. Points 0 and 20 are
// never written and keep the zero of the supports. A zero span returns all zeros before anything
// is divided by L.
void SpanDeflections(TBeamLoadList& Loads, TLiveOn LL, TLoadDurs LdDurs, TDeflProfile& Defl) {
  Defl.fill(0);
  const float L = Loads.Span();
  if (L == 0)
    return;
  constexpr int n = 120;
  const float d = L / n;
  std::array<float, n + 1> A{}, c{};
  float Mprev = 0, S1 = 0;
  // Strips count from 1, leaving element 0 of both arrays unused. For L = 6 a strip is 0.05 m wide
  // and the first is centred at 0.025 m.
  for (int i = 1; i <= n; ++i) {
    const float xi = static_cast<float>(i) * d;
    c[i] = xi - d / 2;
    const float Mi = Loads.BMat(xi, LL, LdDurs, eqNoFactor);
    A[i] = (Mi + Mprev) * d / 2;
    S1 += A[i] * c[i];
    Mprev = Mi;
  }
  float Atot = 0, S2 = 0;
  for (int i = 1; i <= n; ++i)
    Atot += A[i];
  // Slope at R1 (x EI) from zero deflection at R2.
  const float t = S1 / L - Atot;
  for (int i = 1; i <= n; ++i)
    S2 += A[i] * (L - c[i]);
  // What rounding leaves of the closure at R2, spread along the span.
  const float g = -(L * t + S2);
  const float r = g / n;
  for (int i = 1; i <= 19; ++i) {
    const float x = L * static_cast<float>(i) / 20;
    float s = 0;
    // Six strips make one twentieth of the span, so 6 must remain n / 20. For i = 5 and L = 6,
    // strips 1 to 30 end exactly at x = 1.5.
    for (int j = 1; j <= 6 * i; ++j)
      s += (x - c[j]) * A[j];
    Defl[i] = -(s + x * t) - r * x;
  }
}

// Goes by magnitude, so -250 gets one decimal just as 250 does; 100 itself still gets two.
int AnalysisDecimals(float v) {
  if (std::isnan(v))
    return 0;
  const float a = std::fabs(v);
  return a <= 100 ? 2 : a <= 1000 ? 1 : 0;
}

TStrings AnalysisTable(TBeamLoadList& Loads, const std::string& Location, const ABlock& Blk,
                       bool DeadLive) {
  TTable t{Loads, Blk, DeadLive};
  // The span's largest values set the precision of whole columns, cantilever rows included, so
  // figures in a column line up.
  t.BMDec = AnalysisDecimals(Loads.SpanMaxBM().LdValue);
  t.SFDec = AnalysisDecimals(Loads.SpanMaxSF(loMax).LdValue);
  if (Loads.IsBeam()) {
    SpanDeflections(Loads, loSpanOnly, {duDead}, t.Dead);
    SpanDeflections(Loads, loSpanOnly, {duLive}, t.Live);
    SpanDeflections(Loads, loSpanOnly, AllDurs, t.Total);
    // Mid-span is where the load list has the deflections in closed form, the ones the
    // calculation page prints: the table states the same numbers there, not the strip sum's.
    t.Dead[10] = Loads.SpanDefDead();
    t.Live[10] = Loads.SpanDefLive();
    t.Total[10] = Loads.SpanDefTotal();
  }
  TStrings out{"Beam: " + Location, ""};
  if (Loads.IsBeam()) {
    std::string g;
    if (Loads.IsLHCantBeam())
      g = FloatStrMin1Dec(Loads.LHCantLen()) + " m." + " LH cantilever + ";
    g += " " + FloatStrMin1Dec(Loads.Span()) + " m." + " span";
    if (Loads.IsRHCantBeam())
      g += " + " + FloatStrMin1Dec(Loads.RHCantLen()) + " m." + " RH cantilever";
    out.push_back(g);
  } else if (Loads.IsRHCantBeam()) {
    out.push_back("Cantilever: " + FloatStrMin1Dec(Loads.RHCantLen()) + "m");
  }
  out.insert(out.end(), {"", "", "!-47,90", "<e><!>Analysis", ""});
  if (DeadLive)
    out.insert(out.end(), {"!-10,-20,-28,-40,-48,-60,-73,-76,100",
                           "<I><!>From<!>B.M<!><\\>bc</>f<!>S.F<!><\\>s</>f<!><!>Deflection mm.",
                           "!-10,-20,-30,-40,-50,-60,-68,-76,100",
                           "<I><!>R1 m.<!>kNm<!><2>N/mm<!>kN<!><2>N/mm<!>Dead<!>Live<!>Total",
                           "!-10,-20,-28,-40,-48,-60,-68,-76,100"});
  else
    out.insert(out.end(), {"!-10,-20,-28,-40,-48,1061,100",
                           "<I><!>From<!>B.M<!><\\>bc</>f<!>S.F<!><\\>s</>f<!>Deflection mm.",
                           "!-10,-20,-30,-40,-50,1061,100",
                           "<I><!>R1 m.<!>kNm<!><2>N/mm<!>kN<!><2>N/mm<!>Total",
                           "!-10,-20,-28,-40,-48,-63,100"});
  const bool cants = Loads.IsLHCantBeam() || Loads.IsRHCantBeam();
  if (Loads.IsBeam())
    for (int row = 0; row <= 20; ++row) {
      // Blank lines split the rows into 0 to 4, 5 to 9, mid-span alone, 11 to 15 and 16 to 20.
      if (row == 0 || row == 5 || row == 10 || row == 11 || row == 16)
        out.emplace_back();
      out.push_back(t.Row(row));
    }
  out.insert(out.end(), {"", "!1036"});
  out.push_back(
      DeadLive && cants
          ? "<n><c>Above figures are calculated ignoring any imposed load(s) on cantilevers"
          : "<n><c>Values are calculated with all loads applied");
  if (Loads.IsLHCantBeam())
    t.CantBlock(out, "<e><!>Cantilever extension of beam before R1", 21);
  if (Loads.IsRHCantBeam())
    t.CantBlock(out, "<e><!>Cantilever extension of beam beyond R2", 23);
  if (Loads.IsCantOnly())
    t.CantBlock(out, "<e><!>Cantilever", 23);
  // This note speaks of the figures above it, so it has to follow the cantilever blocks, as the
  // earlier one follows the span rows.
  out.insert(out.end(), {"", "!1036"});
  if (DeadLive && cants)
    out.push_back("<n><!>Above figures are calculated ignoring imposed load(s) on span.");
  return out;
}
