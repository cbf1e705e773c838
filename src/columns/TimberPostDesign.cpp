// Timber post and stud design to BS5268-2:2002: factors, slenderness, K12, stresses, interaction
// and the calculation lines.
#include "columns/TimberPostDesign.h"

#include "beam/SingleText.h"
#include "design/BaseSteelSec.h"
#include "design/DesignNumbers.h"
#include "design/KVTimberGradeData.h"
#include "design/TimberFactors.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"

#include <cmath>

namespace {

// Checks a rectangular timber post in compression, with bending about either axis, and writes its
// calculation as text. DesignTimberPost turns sizes, loads and grade stresses into a TPostDesign
// holding the factors, stresses, ratios and fail or flag modes. TimberPostLines then takes that
// result with the same input and formats it, so it must run after the design and on unchanged
// input. It repeats the comparisons for its pass marks and early returns, so a changed limit has
// to be changed in both. Printed sheet and screen get separate line lists, the screen one being
// shorter.
constexpr double Pi2 = 9.869604401089358619; // pi squared

// Fixed-point in the screen format with n decimals, not grouped.
std::string Fx(double x, int n) {
  return FloatStrFixed(DecimalOfSingle(x), n, false);
}
// One decimal, grouped only when the screen decimal separator is ".".
std::string Fx1Grouped(double x) {
  return FloatStrFixed(DecimalOfSingle(x), 1, DecimalSeparator() == U'.');
}
std::string Short(double x) {
  return FloatStrMin1Dec(DecimalOfSingle(x));
}
// The two characters that keep the next lines on one printed page.
std::string Keep(int n) {
  // The count goes in as a raw character value, not as a digit, and it includes the line the
  // marker is put in front of.
  return std::string(1, '\x1F') + static_cast<char>(n);
}

// A check flags when flagging is on and the whole per cent of applied over permissible exceeds it.
bool Flags(float applied, float permissible, int FlagIf) {
  // The percentage is cut, not rounded: with FlagIf = 90, a use of 90.9 % gives 90 and is not
  // flagged, while 91 % is. A FlagIf of 0 or below turns flagging off.
  return FlagIf > 0 && static_cast<long long>(std::trunc(100.0F * applied / permissible)) > FlagIf;
}

// A single call gives a fail or a flag, not both. Applied stress equal to the permissible passes,
// though it can still be flagged.
void Check(TPostDesign& r, TFailMode fm, float applied, float permissible, int FlagIf) {
  if (permissible < applied) {
    r.Fails.Include(fm);
  } else if (Flags(applied, permissible, FlagIf)) {
    r.Flags.Include(fm);
  }
}

// Indexed by K3idx, so the order must follow K3 = 1.00, 1.25, 1.50, 1.75.
const char* const DurationNames[] = {"long term", "medium term", "short term", "very short term"};

} // namespace

float PostDepthFactor(std::string& formula, float h) {
  // The value is the depth factor of 2.10.6 that beams use; only the formula text differs.
  std::string beamFormula;
  const float k7 = DepthFactorK7(beamFormula, h);
  formula.clear();
  const auto t = static_cast<long long>(std::trunc(h));
  // Works on whole millimetres. From 73 to 299 the power form is shown, e.g. (300/200) to the
  // power 0.11 for h = 200, and above 300 the quadratic form. At 300 and below 73 the text stays
  // empty, so the sheet shows the bare value of K7.
  if (t >= 73 && t < 300) {
    formula = " = (300/" + Fx(h, 0) + ")^</>" + Fx(0.11, 2) + "<\\>";
  } else if (t > 300) {
    formula = " = " + Fx(0.81, 2) + " x ((" + Fx(h, 0) + "<2>+92300)/(" + Fx(h, 0) + "<2>+56800))";
  }
  return k7;
}

// E is the modulus and sigmaC the grade stress, both already modified for wet use and, as they
// apply, members and duration. The early return for stocky members also keeps a slenderness of 0
// out of the division below.
float PostK12(float lambda, float E, float sigmaC) {
  if (lambda < 5) {
    return 1;
  }
  // BS5268-2 Annex B: K12 = (1 + (1 + eta) Y)/2 - sqrt(((1 + (1 + eta) Y)/2)^2 - Y) with
  // Y = sigma_e / (1.5 sigma_c), eta = 0.005 lambda; here written with X = Y/2.
  const double a = 1 + 0.005 * lambda;
  // Example: lambda = 100, E = 6000 and sigmaC = 7.5 give X = 0.263, a = 1.5 and h = 0.895, hence
  // K12 = 0.895 - 0.524 = 0.371.
  const double X = E * Pi2 / (3.0 * double(lambda) * lambda * sigmaC);
  const double h = a * X + 0.5;
  // For positive X the root is real: a is at least 1, so h * h - 2X is no less than (X - 0.5)
  // squared.
  return static_cast<float>(h - std::sqrt(h * h - 2 * X));
}

// Works in mm for b and d, m for effective lengths, kN and kNm for loads, and N/mm2 for stresses.
// A failed check does not stop the run: the later values are still worked out, so the sheet can
// show them.
TPostDesign DesignTimberPost(const TPostDesignInput& in, const TTimGrade& g) {
  TPostDesign r;
  const float b = in.b;
  const float d = in.d;
  r.K3 = 1 + 0.25F * static_cast<float>(in.K3idx);
  r.K8 = in.Members == 1 ? 1.0F : 1.1F; // 2.9: load-sharing and 2 to 4 members alike
  // Dividing by 6000 takes b d squared / 6 from mm3 to cm3: 100 x 200 gives 666.7. A moment in kNm
  // times 1000 over this is then in N/mm2, so 2 kNm gives 3.0.
  r.Zxx = b * d * d / 6000;
  r.Zyy = d * b * b / 6000;
  // Each K7 takes the dimension that is the depth for bending about its axis: b for y-y, d for
  // x-x.
  r.K7y = PostDepthFactor(r.K7yFormula, b);
  r.K7x = PostDepthFactor(r.K7xFormula, d);
  if (in.Wet) { // Table 16, service class 3
    r.K2b = 0.8F;
    r.K2c = 0.6F;
    r.K2E = 0.8F;
  }

  // The critical axis is the one of the larger Le over the dimension across it.
  r.MinorCritical = !(in.LeY / b < in.LeX / d);
  // Both radii of gyration are the dimension over root 12, so comparing Le over dimension is
  // enough to find the larger slenderness. With 3 m both ways on 100 x 200, 0.03 beats 0.015: b
  // governs, r = 28.9 mm and lambda = 103.9. A tie goes to the minor axis.
  r.Dim = r.MinorCritical ? b : d;
  r.Le = r.MinorCritical ? in.LeY : in.LeX;
  r.r = static_cast<float>(r.Dim / std::sqrt(12.0));
  r.Lambda = r.Le * 1000 / r.r;
  if (r.Lambda > 180) { // 2.11.4: slenderness of members carrying long and medium term loads
    r.Fails.Include(fmSlenderness);
  }

  // K9fact is indexed by the member count itself, so a count outside 1 to 4 is read as 1 to stay
  // within the table.
  r.Members = in.Members >= 1 && in.Members <= 4 ? in.Members : 1;
  r.K9 = g.K9fact[static_cast<std::size_t>(r.Members)];
  // The stress K12 is based on leaves out K8, which enters only in the permissible stress below.
  r.SigmaC = g.Acomp * r.K2c * r.K3;
  if (r.Lambda < 5) {
    r.K12 = 1;
  } else {
    r.E = static_cast<float>(g.Emin) * r.K9 * r.K2E;
    r.SigmaE = static_cast<float>(r.E * Pi2 / (double(r.Lambda) * r.Lambda));
    r.K12 = PostK12(r.Lambda, r.E, r.SigmaC);
  }

  r.SigmaCadm = g.Acomp * r.K2c * r.K3 * r.K12 * r.K8;
  r.SigmaCa = in.Load * 1000 / (b * d);
  Check(r, fmCompression, r.SigmaCa, r.SigmaCadm, in.FlagIf);
  // A moment of 0 skips its check and leaves that axis's stresses unset here. Both axes report
  // under the same fmBending, so the mode alone does not tell which one failed.
  if (in.Mx != 0) {
    r.SigmaMaX = in.Mx * 1000 / r.Zxx;
    r.SigmaMadmX = g.pb * r.K2b * r.K3 * r.K7x * r.K8;
    Check(r, fmBending, r.SigmaMaX, r.SigmaMadmX, in.FlagIf);
  }
  if (in.My != 0) {
    r.SigmaMaY = in.My * 1000 / r.Zyy;
    r.SigmaMadmY = g.pb * r.K2b * r.K3 * r.K7y * r.K8;
    Check(r, fmBending, r.SigmaMaY, r.SigmaMadmY, in.FlagIf);
  }

  r.RatioA = r.SigmaCa / r.SigmaCadm;
  // With axial load alone the compression check has already given the verdict, so neither the
  // interaction factor nor fmCombined is touched.
  if (in.Mx == 0 && in.My == 0) {
    r.Ratio = r.RatioA;
    return r;
  }
  // 2.11.6: sigma_m,a/(sigma_m,adm (1 - 1.5 sigma_c,a K12/sigma_e)) + sigma_c,a/sigma_c,adm <= 1
  r.f = r.SigmaE > 0 ? 1 - 1.5F * r.SigmaCa * r.K12 / r.SigmaE : 1;
  // The factor f cuts the permissible bending stress to allow for the axial load. With SigmaCa =
  // 2, K12 = 0.371 and SigmaE = 5.92, f is 0.812, and a plain bending ratio of 0.5 becomes 0.616.
  // Where SigmaE is not above 0, f is 1 and bending counts unamplified.
  r.RatioXX = in.Mx != 0 ? r.SigmaMaX / (r.SigmaMadmX * r.f) : 0;
  r.RatioYY = in.My != 0 ? r.SigmaMaY / (r.SigmaMadmY * r.f) : 0;
  r.Ratio = r.RatioA + r.RatioXX + r.RatioYY;
  // A sum of exactly 1 passes. The flag cuts to a whole per cent in the same way as Flags.
  if (r.Ratio > 1) {
    r.Fails.Include(fmCombined);
  } else if (in.FlagIf > 0 && static_cast<long long>(std::trunc(100.0F * r.Ratio)) > in.FlagIf) {
    r.Flags.Include(fmCombined);
  }
  return r;
}

namespace {

void Both(TPostLines& out, const std::string& s) {
  out.Disp.push_back(s);
  out.Print.push_back(s);
}

// "L<\>Ex</> = " + the expression when it holds "L" + the value.
std::string EffLenText(const char* axis, const std::string& XP, float Le) {
  std::string s = std::string("L<\\>") + axis + "</> = ";
  // An expression is shown before its value only when it refers to the length by a capital "L"; a
  // plain number would merely appear twice.
  if (XP.find('L') != std::string::npos) {
    s += StoredTextOnScreen(XP) + " = "; // as the screen shows numbers
  }
  return s + Short(Le) + " m.";
}

// Formats values already worked out by DesignTimberPost and recalculates none. The whole block
// goes to the printed sheet, but the screen gets just the applied stress line with its verdict.
void BendingBlock(TPostLines& out, bool major, float M, float Z, float K3, float K7,
                  const std::string& K7Formula, float K8, float K2b, float pb, float adm,
                  float applied) {
  auto& P = out.Print;
  P.insert(P.end(), {"", "", major ? "<e>Bending about x-x axis:" : "<e>Bending about y-y axis:",
                     "", "Moment = " + GradedNumberText(M) + " kNm", ""});
  const std::string sep = major ? ";  " : "; ";
  P.push_back("K<\\>3</> = " + Fx(K3, 2) + sep + "K<\\>7</> (depth factor)" + K7Formula + " = " +
              Fx(K7, 3) + sep + "K<\\>8</> = " + Fx(K8, 1));
  P.push_back("");
  P.push_back("Permissible bending stress, <*>s<-><\\>m,adm</> = "
              "<*>s<-><\\>m,g</>.K<\\>3</>.K<\\>7</>.K<\\>8</> = " +
              (major ? Fx(pb, 3) : FloatStrTrim(DecimalOfSingle(pb), 3, false)) +
              (K2b != 1 ? " x " + Fx(K2b, 1) : "") + " x " + Fx(K3, 2) + " x " + Fx(K7, 3) + " x " +
              Fx(K8, 1) + " = " + Fx(adm, 2) + " N/mm<2>");
  const std::string line = "Applied bending stress, <*>s<-><\\>m,a</> = " + GradedNumberText(M) +
                           " x 1000/" + Fx(Z, 1) + " = " + Fx(applied, 2) + " N/mm<2>" +
                           PassFailMark(adm >= applied);
  out.Disp.insert(out.Disp.end(), {"", line});
  P.insert(P.end(), {"", line});
}

} // namespace

// The lines come out in the order they are pushed, so moving a block moves it on the sheet. The
// caller's loadLines adds its own lines between the axial load summary and the member lengths.
void TimberPostLines(TPostLines& out, const TPostTexts& t, const TPostDesignInput& in,
                     const TPostDesign& r, const TTimGrade& g,
                     const std::function<void(TPostLines&)>& loadLines) {
  auto& D = out.Disp;
  auto& P = out.Print;
  P.push_back("");
  P.push_back("<n>Calculations for timber post/stud to BS5268 Part 2: 2002 using " + t.GradeName +
              " timber");
  D.push_back("Location: " + t.Location);
  P.push_back("");
  P.push_back("<e>Location: " + t.Location);
  D.push_back("");
  std::string axial = "Axial load = " + Fx(in.Load, 2) + " kN";
  if (in.Mx != 0) {
    axial += "  Moment about major axis = " + GradedNumberText(in.Mx) + " kNm";
  }
  if (in.My != 0) {
    axial += "  Moment about minor axis = " + GradedNumberText(in.My) + " kNm";
  }
  if (in.Mx == 0 && in.My == 0) {
    axial += "  No bending moment";
  }
  D.push_back(axial);
  loadLines(out);
  P.push_back("");
  Both(out, "Member length = " + Short(t.Lengthm) + "m.   Effective lengths: " +
                EffLenText("Ex", t.LeXXP, in.LeX) + "   " + EffLenText("Ey", t.LeYXP, in.LeY));
  P.push_back("");
  Both(out, "");
  Both(out, "<e>Use<->: <s>" + StoredTextOnScreen(t.WidthXP) + " x " +
                StoredTextOnScreen(t.DepthXP) + " " + t.GradeName);
  P.insert(P.end(), {"", ""});
  std::string area = "Cross sectional area = " + WholeNumberText(in.b * in.d) +
                     " mm<2>     Z<\\>xx</> = " + Fx1Grouped(r.Zxx) + " cm<3>";
  if (in.My != 0) {
    area += "     Z<\\>yy</> = " + Fx1Grouped(r.Zyy) + " cm<3>";
  }
  P.push_back(area);
  if (in.Wet) {
    P.push_back("");
    P.push_back("K<\\>2</> (service class 3 [wet] factors):  Bending: " + Fx(r.K2b, 1) +
                "    Compression: " + Fx(r.K2c, 1) + "    E-value: " + Fx(r.K2E, 1));
  }
  P.push_back("");
  // The clamp protects only the lookup of the duration name; the K3 printed beside it is the one
  // the design used.
  const int k3i = in.K3idx >= 0 && in.K3idx <= 3 ? in.K3idx : 0;
  P.push_back("K<\\>3</> (loading duration factor) = " + Fx(r.K3, 2) + " (" + DurationNames[k3i] +
              ");   K<\\>8</> (load sharing factor) = " + Fx(r.K8, 1));
  if (in.Mx != 0) {
    P.insert(P.end(), {"", "", "<e>Compression:"});
  }

  const std::string axis = r.MinorCritical ? "yy" : "xx";
  // An acceptable slenderness is reported on the printed sheet only, one above 180 on the screen
  // as well. The limit must match the one that sets fmSlenderness.
  if (r.Lambda <= 180) {
    P.push_back("");
    P.push_back("Slenderness is critical about the " + axis + " axis    r<\\>" + axis +
                "</> = " + Fx(r.Dim, 0) + "/<`>12 = " + Fx(r.r, 1) + " mm");
    P.push_back("");
    P.push_back("Slenderness ratio, <*>l<-><\\>" + axis + "</> = " + Short(r.Le) + " x 1000/" +
                FloatStrTrim(DecimalOfSingle(r.r), 1, false) + " = " + GradedNumberText(r.Lambda));
  } else {
    Both(out, "");
    Both(out, "Slenderness ratio, <*>l<-><\\>" + axis + "</> = " + Short(r.Le) + " x 1000/" +
                  Fx(r.r, 1) + " = " + GradedNumberText(r.Lambda) +
                  " >180: section size not acceptable");
  }
  // K12 is taken as 1 below this slenderness, so there is no stress or E value behind it to show.
  // A member above 180 still gets these lines.
  if (r.Lambda >= 5) {
    Both(out, "");
    Both(out, "Grade permissible compressive stress, <*>s<-><\\>c,g</> = " + Short(g.Acomp) +
                  " N/mm<2>");
    P.push_back("");
    P.push_back("Compressive stress used to determine K<\\>12</>, <*>s<-><\\>c,g</>.K<\\>3</> = " +
                Fx(g.Acomp, 1) + (r.K2c != 1 ? " x " + Fx(r.K2c, 1) : "") + " x " + Fx(r.K3, 2) +
                " = " + Fx(r.SigmaC, 2) + " N/mm<2>");
    P.push_back("");
    if (r.Members != 1 || r.K2E != 1) {
      P.push_back("E value used to determine K<\\>12</> = " + Fx(g.Emin, 0) +
                  (r.K2E != 1 ? " x " + Fx(r.K2E, 1) : "") + " x " + Fx(r.K9, 2) + " = " +
                  WholeNumberText(r.E) + " N/mm<2> (E<\\>min</>" +
                  (r.K2E != 1 ? " x K<\\>2</>" : "") + " x K<\\>9</>)");
    } else {
      P.push_back("E value used to determine K<\\>12</> = " + WholeNumberText(r.E) +
                  " N/mm<2> (E<\\>min</>)");
    }
  }
  const std::string k12 = r.Lambda < 5
                              ? "Slenderness ratio < 5 : K<\\>12</> = 1.00"
                              : "K<\\>12</> (compression modification factor) = " + Fx(r.K12, 3);
  D.insert(D.end(), {"", k12});
  P.insert(P.end(), {"", k12});
  // Factors equal to 1 are left out of the product, except K12, which is always shown. For
  // example, a dry post with Acomp = 7.5, K3 = 1.25, K8 = 1.1 and K12 = 0.371 reads 7.50 x 1.25 x
  // 1.1 x 0.371 = 3.83.
  const std::string adm =
      "Permissible compressive stress, <*>s<-><\\>c,adm</> = " + Fx(g.Acomp, 2) +
      (r.K2c != 1 ? " x " + Fx(r.K2c, 1) : "") + (r.K3 != 1 ? " x " + Fx(r.K3, 2) : "") +
      (r.K8 != 1 ? " x " + Fx(r.K8, 1) : "") + " x " + Fx(r.K12, 3) + " = " + Fx(r.SigmaCadm, 2) +
      " N/mm<2>";
  D.insert(D.end(), {"", adm});
  P.insert(P.end(), {"", adm});
  Both(out, "");
  Both(out, "Applied compressive stress, <*>s<-><\\>c,a</> = " + Fx(in.Load, 2) + " x 1000/" +
                WholeNumberText(in.b * in.d) + " = " + Fx(r.SigmaCa, 2) + " N/mm<2>" +
                PassFailMark(r.SigmaCadm >= r.SigmaCa));

  if (in.Mx != 0) {
    BendingBlock(out, true, in.Mx, r.Zxx, r.K3, r.K7x, r.K7xFormula, r.K8, r.K2b, g.pb,
                 r.SigmaMadmX, r.SigmaMaX);
  }
  if (in.My != 0) {
    BendingBlock(out, false, in.My, r.Zyy, r.K3, r.K7y, r.K7yFormula, r.K8, r.K2b, g.pb,
                 r.SigmaMadmY, r.SigmaMaY);
  }
  if (in.Mx == 0 && in.My == 0) {
    return;
  }
  P.insert(P.end(), {"", ""});
  // The count covers the heading itself: heading, blank, ratio line, adjustment factor and two
  // bending lines make 6, while a compression failure keeps only the first 3 together. Adding or
  // removing a line here means changing the count.
  P.push_back(Keep(r.RatioA <= 1 ? 6 : 3) + "<e>Combined compression and bending:");
  P.push_back("");
  P.push_back("Ratios: <>>Compression: " + Fx(r.SigmaCa, 2) + "/" + Fx(r.SigmaCadm, 2) + " = " +
              Fx(r.RatioA, 3));
  // Compression alone already uses more than the whole allowance, so the sheet stops here,
  // although the design has still worked out the summed ratio.
  if (r.RatioA > 1) {
    P.insert(P.end(), {"", "Member fails: no further check made"});
    return;
  }
  P.push_back(Keep(3) + "<!>Bending and compression interaction adjustment factor = 1 - (" +
              Fx(1.5, 1) + " <*>s<-><\\>c,a,||</> K<\\>12</>/<*>s<-><\\>e</>) = " + Fx(r.f, 3) +
              " <r>[2.11.6] ");
  P.push_back("<!>Bending x-x: " + Fx(r.SigmaMaX, 2) + "/(" + Fx(r.f, 3) + " x " +
              Fx(r.SigmaMadmX, 2) + ") = " + Fx(r.RatioXX, 3));
  // Written even when My is 0, as a ratio of 0, because the count of 3 above relies on this line.
  // The sum below does leave the y-y term out in that case.
  P.push_back("<!>Bending y-y: " + Fx(r.SigmaMaY, 2) + "/(" + Fx(r.f, 3) + " x " +
              Fx(r.SigmaMadmY, 2) + ") = " + Fx(r.RatioYY, 3));
  Both(out, "");
  Both(out,
       "Compression + bending stress ratio = " + Fx(r.RatioA, 3) + " + " + Fx(r.RatioXX, 3) +
           (in.My != 0 ? " + " + Fx(r.RatioYY, 3) : "") + " = <e>" + Fx(r.Ratio, 3) + "<->" +
           (r.Ratio <= 1 ? " <= " + Fx(1.0, 1) + "  OK" : " > " + Fx(1.0, 1) + "  <e>FAIL<->"));
}
