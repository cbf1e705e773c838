// BS 449-2 column check of one steel section: clause 33 slenderness, Table 17 pc, clause 19 pbc
// and the clause 14.a interaction, with the calculation-sheet lines of the check.
#include "columns/StanchionDesign.h"

#include "beam/SingleText.h"
#include "design/BS449Tables.h"
#include "design/BaseSteelSec.h"
#include "design/DesignNumbers.h"
#include "foundation/Evaluator.h"
#include "foundation/PassFail.h"
#include "foundation/StrUtils.h"

#include <cmath>

namespace {

std::string Fixed(double x, int Decimals) {
  return FloatStrFixed(DecimalOfSingle(x), Decimals, false);
}

// Form Q on the sheet, in the screen's form: the decimals go by the value's size.
std::string FormQ(double x) {
  return MagnitudeNumberText(x);
}

// A ratio of a quality-assurance line, "applied/permissible=ratio" in form Q, in file form: "."
// the decimal point and never a grouping mark, under every locale.
std::string QARatioText(double Applied, double Permissible, double Ratio) {
  const auto dot = [](double x) {
    return FloatStrFixedDot(DecimalOfSingle(x), MagnitudeDecimals(std::fabs(x)), false);
  };
  return dot(Applied) + "/" + dot(Permissible) + "=" + dot(Ratio);
}

std::string GradeLetter(TStlGrade Gr) {
  return Gr == S275 ? "a" : "b";
}

// fbc / pbc. No bending stress is no demand, whatever pbc; a bending stress where the tables give
// no pbc (a rolled section beyond their D/T) cannot be carried.
float BendingRatio(float fbc, float pbc, std::string& QA) {
  if (fbc == 0) {
    QA = QARatioText(fbc, pbc, 0);
    return 0;
  }
  if (!(pbc > 0)) {
    QA = "999";
    return 999;
  }
  const float ratio = fbc / pbc;
  QA = QARatioText(fbc, pbc, ratio);
  return ratio;
}

// "Above 1" for a ratio, a ratio that is not a number included.
bool AboveOne(float x) {
  return !(x <= 1);
}

} // namespace

bool TStanchionResult::Adequate() const {
  return !TooSlender && FailModes.Empty() && SumStress <= 1;
}

TStanchionResult StanchionCheck(const TStanchionInput& In) {
  TStanchionResult r;
  const TBaseStlSection& sec = *In.Section;
  // Slenderness l/r with the effective length in m and r in cm.
  r.SRx = In.Lex * 100 / sec.RadMajor;
  r.SRy = In.Ley * 100 / sec.RadMinor;
  r.SR = r.SRy >= r.SRx ? r.SRy : r.SRx;
  if (!(r.SR <= MaxStanchionSlenderness)) {
    r.TooSlender = true;
    r.FailModes.Include(fmSlenderness);
    return r;
  }

  // Axial: fc = P/A against pc of Table 17 at the governing slenderness (A in cm2).
  r.fc = (In.Dead + In.Live) * 1000 / (sec.CSA * 100);
  r.pc = PcFromTable17(In.Grade, r.SR);
  r.Pc = sec.CSA * 100 * r.pc / 1000;

  // Clause 19: pbc about the major axis from Table 3 when the user's own moments make at least
  // half of Mx, else from Table 4 (moments from eccentric loads); Table 2 for hollow sections.
  if (sec.IsHollow()) {
    r.pbcx = HollowSectionPbc(In.Grade);
    r.PbcxTableName = "19.d, Table 2";
  } else if (std::fabs(In.AddMomentMaj) >= In.Mx / 2) {
    r.pbcx = sec.GetPbc(r.SRy, In.Grade, Table3);
    r.PbcxTableName = "19.a.2.A, Table 3" + GradeLetter(In.Grade);
  } else {
    r.pbcx = sec.GetPbc(r.SRy, In.Grade, Table4);
    r.PbcxTableName = "19.a.2.B, Table 4" + GradeLetter(In.Grade);
  }
  // Minor-axis bending does not buckle laterally: the short-member row of Table 3.
  if (sec.IsHollow()) {
    r.pbcy = HollowSectionPbc(In.Grade);
    r.PbcyTableName = "19.d, Table 2";
  } else {
    r.pbcy = sec.GetPbc(0, In.Grade, Table3);
    r.PbcyTableName = "19.a.2.C, Table 2";
  }
  // Table 2 limits for thick flanges (T > 40 mm in S275, T > 63 mm in S355).
  if (const auto cap = PbcTable2Limit(In.Grade, sec.FlangeT); cap && !sec.IsHollow()) {
    if (r.pbcx > *cap) {
      r.pbcx = *cap;
      r.PbcxTableName = "19.a.2. <r>[Table 2]";
    }
    if (r.pbcy > *cap)
      r.pbcy = *cap;
  }

  r.fbcx = In.Mx * 1000 / sec.ZMajor;
  r.fbcy = In.My * 1000 / sec.Zy();

  // Clause 14.a: fc/pc + fbc,x/pbc,x + fbc,y/pbc,y <= 1 (the axial ratio taken as F/Pc).
  if (!(r.Pc <= 0)) {
    r.StressRatio[0] = In.F / r.Pc;
    r.QARatio1 = QARatioText(In.F, r.Pc, r.StressRatio[0]);
  } else {
    r.StressRatio[0] = 999;
    r.QARatio1 = "999";
  }
  r.StressRatio[1] = BendingRatio(r.fbcx, r.pbcx, r.QARatio2);
  r.StressRatio[2] = BendingRatio(r.fbcy, r.pbcy, r.QARatio3);
  r.SumStress = r.StressRatio[0] + r.StressRatio[1] + r.StressRatio[2];

  if (AboveOne(r.StressRatio[0]))
    r.FailModes.Include(fmCompression);
  if (AboveOne(r.StressRatio[1]) || AboveOne(r.StressRatio[2]))
    r.FailModes.Include(fmBending);
  if (AboveOne(r.SumStress))
    r.FailModes.Include(fmCombined);
  return r;
}

void AddStanchionSlenderLines(const TBaseStlSection& Sec, float SR,
                              std::vector<std::string>& PrintLines,
                              std::vector<std::string>& DispLines) {
  for (auto* lines : {&PrintLines, &DispLines}) {
    for (const std::string& s :
         {"ERROR: " + Sec.LongName() + " cannot be used", "Column slenderness = " + Fixed(SR, 0),
          std::string("Maximum permissible value (clause 33) = 180")}) {
      lines->push_back("");
      lines->push_back(s);
    }
  }
}

void AddStanchionSectLines(const TBaseStlSection& Sec, TStlGrade Grade,
                           std::vector<std::string>& PrintLines,
                           std::vector<std::string>& DispLines) {
  PrintLines.push_back("");
  const std::string sectLine = "<e>SECTION SIZE<-> : <s>" + Sec.GetExtendedName(Grade);
  for (auto* lines : {&PrintLines, &DispLines}) {
    lines->push_back("");
    lines->push_back(sectLine);
  }
  PrintLines.push_back("");
  PrintLines.push_back("!10,20");
  PrintLines.push_back("<!>Gross area, A<\\>g</> = " + GradedNumberText(Sec.CSA) + "cm<2>   " +
                       "B = " + Fixed(Sec.Width, 1) + " mm  D = " + Fixed(Sec.Depth, 1) + " mm   " +
                       "T = " + Fixed(Sec.FlangeT, 1) + " mm   " + "t = " + Fixed(Sec.WebT, 1) +
                       " mm");
  std::string props = "<!><!>r<\\>x</> = " + GradedNumberText(Sec.RadMajor) + " cm   " +
                      "r<\\>y</> = " + GradedNumberText(Sec.RadMinor) + " cm   " +
                      "Z<\\>x</> = " + GradedNumberText(Sec.ZMajor) + " cm<3>   " +
                      "Z<\\>y</> = " + GradedNumberText(Sec.Zy()) + " cm<3>";
  if (Sec.IsChannel())
    props += "  C<\\>y</> = " + Fixed(Sec.CentroidFmWeb, 2) + " cm";
  PrintLines.push_back(props);
}

void AddStanchionCheckLines(const TStanchionInput& In, const TStanchionResult& R,
                            const std::string& EffLenXPMajor, const std::string& EffLenXPMinor,
                            std::vector<std::string>& PrintLines,
                            std::vector<std::string>& DispLines) {
  const TBaseStlSection& sec = *In.Section;
  const std::string table17 = "Table 17" + GradeLetter(In.Grade);
  const auto both = [&](const std::string& s) {
    PrintLines.push_back(s);
    DispLines.push_back(s);
  };
  const auto axisLine = [&](const char* head, const std::string& xp, float Le, float r, float SR,
                            const char* axis, bool governs) {
    // The expression as the screen shows numbers: the file's "." is the screen's separator.
    return std::string(head) +
           (xp.find('L') != std::string::npos ? StoredTextOnScreen(xp) + " = " : "") +
           Fixed(Le, 2) + " m.  Slenderness, <*>l<-><\\>" + axis + "</> = " + GradedNumberText(Le) +
           " x 100/" + GradedNumberText(r) + " = " + GradedNumberText(SR) +
           (governs ? "<*> ¬" : "");
  };

  PrintLines.push_back("<½>");
  PrintLines.push_back("<e>Compression");
  PrintLines.push_back("");
  PrintLines.push_back(axisLine("Major axis: L<\\>Ex</> = ", EffLenXPMajor, In.Lex, sec.RadMajor,
                                R.SRx, "x", R.SRx >= R.SRy));
  PrintLines.push_back(axisLine("Minor axis: L<\\>Ey</> = ", EffLenXPMinor, In.Ley, sec.RadMinor,
                                R.SRy, "y", R.SRy > R.SRx));
  both("");

  if (In.Mx == 0 && In.My == 0) {
    both("Compressive strength, p<\\>c</> = " + Fixed(R.pc, 1) + " N/mm<2>  <r>[" + table17 + "]");
    both("");
    both("Member is axially loaded only:");
    both("");
    both("Axial load = " + Graded4NumberText(In.F) + " kN");
    both("");
    both("Compressive resistance = " + GradedNumberText(sec.CSA) + " x 100 x " + Fixed(R.pc, 1) +
         "/1000 = " + Graded4NumberText(R.Pc) + " kN" + PassFailMark(R.Pc >= In.F));
    both("");
    both("");
    return;
  }

  PrintLines.push_back("!-40,-45,46,49");
  PrintLines.push_back("Permissible compressive stress, p<\\>c</> = " + Fixed(R.pc, 1) +
                       "N/mm<2> <r>[" + table17 + "]<-> ");
  PrintLines.push_back("");
  PrintLines.push_back("Actual compressive stress, F<\\>c</> = " + FormQ(In.Dead + In.Live) +
                       " x 1000/(" + GradedNumberText(sec.CSA) + " x 100) = " +
                       GradedNumberText(R.fc) + "N/mm<2>" + PassFailMark(!(R.pc < R.fc)));
  PrintLines.push_back("");
  PrintLines.push_back(
      "Compressive resistance = A<\\>g</>.p<\\>c</> = " + GradedNumberText(sec.CSA) + " x 100 x " +
      FormQ(R.pc) + "/1000 = " + FormQ(R.Pc) + " kN");
  PrintLines.push_back("");

  const auto bending = [&](const char* title, const char* sub, float pbc,
                           const std::string& tableName, float M, float Z, float fbc) {
    PrintLines.push_back("<½>");
    PrintLines.push_back(std::string("<e>Bending about ") + title);
    PrintLines.push_back("");
    PrintLines.push_back(std::string("Permissible bending stress, p<\\>bc,") + sub +
                         "</> = " + Fixed(pbc, 1) + " N/mm<2> <r>[" + tableName + "]<-> ");
    PrintLines.push_back("");
    PrintLines.push_back(std::string("Actual bending stress, F<\\>bc,") + sub +
                         "</> = " + GradedNumberText(M) + " x 1000/" + Fixed(Z, 1) + " = " +
                         FormQ(fbc) + " N/mm<2>" + PassFailMark(!(pbc < fbc)));
    PrintLines.push_back("");
  };
  bending("major axis", "x", R.pbcx, R.PbcxTableName, In.Mx, sec.ZMajor, R.fbcx);
  bending("minor axis", "y", R.pbcy, R.PbcyTableName, In.My, sec.Zy(), R.fbcy);

  const std::string verdict = PassFailMark(!AboveOne(R.SumStress));
  PrintLines.push_back("<½>");
  PrintLines.push_back(std::string("\x1f\x05") + "<e>Summary");
  PrintLines.push_back("!-33,-39,40");
  PrintLines.push_back("<!> = " + FormQ(In.F) + "/" + FormQ(R.Pc) + " =" + "<\\>c</>.p<\\>g</>F/A" +
                       "<!>" + Fixed(R.StressRatio[0], 3) + "<!>[1]");
  PrintLines.push_back("<!> = " + Fixed(R.fbcx, 1) + "/" + Fixed(R.pbcx, 1) + " =" +
                       "<\\>bc,x</>/P<\\>bc,x</>F" + "<!>" + Fixed(R.StressRatio[1], 3) + "<!>[2]");
  PrintLines.push_back("<!> = " + GradedNumberText(R.fbcy) + "/" + Fixed(R.pbcy, 1) + " =" +
                       "<\\>bc,y</>/P<\\>bc,y</>F" + "<!>" + Fixed(R.StressRatio[2], 3) + "<!>[3]");
  PrintLines.push_back("");
  PrintLines.push_back("<!>Sum of stress ratios  [1] + [2] + [3] =<!><e><O>" +
                       Fixed(R.SumStress, 3) + "<o><-><!>" + verdict + "<r> [14.a]");
  DispLines.push_back("Sum of stress ratios = " + Fixed(R.SumStress, 3) + "<-> " + verdict);
}

std::string NormaliseStanchionEffLen(const std::string& XP) {
  if (XP == "0")
    return XP;
  if (IsAllDigits(XP))
    return XP + ".0 m.";
  if (IsPlainNumber(XP))
    return XP + " m.";
  return ReplaceAllStr("l", "L", XP);
}

std::string StanchionEffLenExpr(const std::string& XP, float Lengthm) {
  std::string s =
      ReplaceAllStr("L", "*" + FloatStrFixedDot(DecimalOfSingle(Lengthm), 3, false), XP);
  // "L" alone or at the start ("L/2") would leave an operator with nothing before it.
  if (!s.empty() && s[0] == '*')
    s.erase(0, 1);
  s = ReplaceAllStr("**", "*", s);
  return ReplaceAllStr("*/", "/", s);
}
