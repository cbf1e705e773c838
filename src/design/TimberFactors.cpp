// BS5268-2:2002 modification factors and the opening lines of a timber beam calculation.
#include "design/TimberFactors.h"

#include "beam/SingleText.h"
#include "foundation/Dialogs.h"
#include "foundation/StrUtils.h"

#include <cmath>
#include <stdexcept>

namespace {

// Fixed-point in the screen format, ungrouped.
std::string Fx(double x, int decimals) {
  return FloatStrFixed(DecimalOfSingle(x), decimals, false);
}

// Section properties: decimals by magnitude, grouped when the screen separator is ".".
std::string ZText(float Z) {
  // The magnitude picks the decimals, so small sections keep useful digits: 0.5 shows three, 12.3
  // two, 47.2 one, and the 313.3 cm3 of a 47 x 200 section shows none. fabs lets a negative value
  // follow the same bands.
  const float a = std::fabs(Z);
  const int decimals = a < 1 ? 3 : a < 25 ? 2 : a < 100 ? 1 : 0;
  return FloatStrFixed(DecimalOfSingle(Z), decimals, DecimalSeparator() == U'.');
}
std::string IText(float I) {
  return FloatStrFixed(DecimalOfSingle(I), 0, DecimalSeparator() == U'.');
}

// BS5268-2 Table 24: K15 by the number of laminations, columns C16 and C24, for 4 to 19.
struct TK15Row {
  // Number of laminations, the key GlulamK15 searches for; the two factors beside it belong to
  // that count alone, with no interpolation.
  int n;
  float C16, C24;
};
// The columns meet at 14 laminations: below that C24 has the higher factor, above it C16 has.
// Counts outside 4 to 19 are answered by GlulamK15 itself, not by a row here.
constexpr TK15Row K15Table[] = {
    {4, 1.05F, 1.26F},     {5, 1.16F, 1.34F},     {6, 1.225F, 1.365F},  {7, 1.29F, 1.39F},
    {8, 1.3233F, 1.4033F}, {9, 1.3567F, 1.4167F}, {10, 1.39F, 1.43F},   {11, 1.41F, 1.44F},
    {12, 1.43F, 1.45F},    {13, 1.45F, 1.46F},    {14, 1.47F, 1.47F},   {15, 1.49F, 1.48F},
    {16, 1.506F, 1.488F},  {17, 1.522F, 1.496F},  {18, 1.538F, 1.504F}, {19, 1.554F, 1.512F},
};

} // namespace

// Starts from the span's moment and shear and lets each cantilever root replace them when it is
// larger. Signs are dropped, because the section is checked for size of action. With 10 kNm on the
// span and -12 kNm at a root, MaxBM becomes 12 and MaxBMOnSpan false.
TTimberDesignActions TimberDesignActions(float SpanMaxBM, float SpanMaxSF, TCantileverRoot Left,
                                         TCantileverRoot Right) {
  TTimberDesignActions a;
  a.MaxBM = std::fabs(SpanMaxBM);
  a.MaxSF = std::fabs(SpanMaxSF);
  for (const TCantileverRoot& root : {Left, Right}) {
    // A side without a cantilever is skipped whatever its root values hold; the negated test also
    // skips a length that is not a number.
    if (!(root.Len > 0))
      continue;
    // Strictly greater, so a root that merely equals the span leaves the span governing. Moment
    // and shear are judged separately and may come from different places.
    if (std::fabs(root.BM) > a.MaxBM) {
      a.MaxBM = std::fabs(root.BM);
      a.MaxBMOnSpan = false;
    }
    if (std::fabs(root.SF) > a.MaxSF) {
      a.MaxSF = std::fabs(root.SF);
      a.MaxSFOnSpan = false;
    }
  }
  return a;
}

// Answers the list index of the grade to design with, and may change Data on the way: a glulam
// grade on a member that is not glulam is replaced by C24, and an E value of 0 is filled in.
// Callers should use the returned index, because an out-of-range GradeNo is answered with 0 but
// not itself rewritten.
int SettleTimberGrade(TBeamTimberData& Data, int ItemId) {
  TTimberList& list = TimberGrades();
  int used = Data.GradeNo >= 0 && Data.GradeNo < list.Count() ? Data.GradeNo : 0;
  TimberGradeAt(Data.GradeNo); // warns when GradeNo is outside the list
  // The bounded index is used here, not GradeNo, which may lie outside the list.
  if (!Data.IsGlulam && list.Items(used).GradeText.starts_with("GL")) {
    const std::string gradeText = FindTimberGrade("C24").GradeText;
    FlashOnMainForm("Item " + std::to_string(ItemId) + " GL grades are glulam only",
                    "Grade has been changed to " + gradeText, 3000);
    used = list.ListPos(gradeText);
    Data.GradeNo = used;
  }
  // Done after any change of grade, so that a filled-in E belongs to the grade finally used. Zero
  // means not set; any other value is kept.
  if (Data.ENet == 0) {
    Data.ENet = TimberEValue(used, Data.Members);
  }
  return used;
}

// Answers K7 for a depth in mm and leaves in formula the working to print before the result. The
// constant cases leave formula empty, so the heading then shows just the value. A depth of 200
// gives (300/200)^0.11 = 1.05; 400 gives 0.81 x 252300 / 216800 = 0.94.
float DepthFactorK7(std::string& formula, float h) {
  formula.clear();
  const long double hx = h;
  // The bands go by whole millimetres: 72.9 still counts as 72 and takes 1.17, and 300.5 counts as
  // 300 and takes 1.
  const auto t = static_cast<long long>(std::trunc(hx));
  long double k7 = 1;
  if (t < 73) {
    k7 = 1.17L; // BS5268-2 2.10.6: depths of 72 mm and less
  } else if (t < 300) {
    k7 = std::exp(0.11L * std::log(300.0L / hx)); // (300/h)^0.11
    formula = " = (300/" + Fx(h, 0) + ")</>" + Fx(0.11, 2) + "<\\>";
  } else if (t == 300) {
    k7 = 1;
  } else {
    k7 = 0.81L * (hx * hx + 92300.0L) / (hx * hx + 56800.0L); // 0.81(h2 + 92300)/(h2 + 56800)
    formula = " = " + Fx(0.81, 2) + " x ((" + Fx(h, 0) + "<2>+" + IText(92300) + ")/(" + Fx(h, 0) +
              "<2>+" + IText(56800) + "))";
  }
  return static_cast<float>(k7);
}

float GlulamK15(bool C16Column, int n) {
  // From 20 laminations on the factor no longer varies with the count, so these are answered
  // before the table is searched.
  if (n >= 20 && n <= 99) {
    return C16Column ? 1.57F : 1.52F;
  }
  for (const auto& row : K15Table) {
    if (row.n == n) {
      return C16Column ? row.C16 : row.C24;
    }
  }
  return 1; // 3 laminations, or 100 and more
}

// Gathers the factors for one trial depth. Data is not just read: a glulam member's lamination
// count and thickness are raised to usable values in place, so the caller sees them changed.
TTimberFactors TimberFactorsFor(TBeamTimberData& Data, float D) {
  TTimberFactors F;
  if (Data.Wet) { // BS5268-2 Table 16: service class 3
    F.K2Bending = 0.8F;
    F.K2Compression = 0.6F;
    F.K2Shear = 0.9F;
    F.K2E = 0.8F;
  }
  // Checked before use, since the index goes straight into the K3 formula: 0 to 3 give 1, 1.25,
  // 1.5 and 1.75.
  if (Data.K3value < 0 || Data.K3value > 3) {
    throw std::out_of_range("Load duration index " + std::to_string(Data.K3value) +
                            " is outside 0 to 3");
  }
  F.K3 = 1 + 0.25F * static_cast<float>(Data.K3value); // Table 17
  F.K7 = DepthFactorK7(F.K7Formula, D);
  // Glulam counts as one member here, whatever Members says; any other member count than 1 earns
  // the load sharing factor.
  F.K8 = Data.IsGlulam || Data.Members == 1 ? 1.0F : 1.1F;
  if (!Data.IsGlulam) {
    return F;
  }
  // Must come before the switch, because K15 is looked up by this count. A count raised to 3 gets
  // a K15 of 1.
  if (Data.GlulamLamCt < 3) {
    Data.GlulamLamCt = 3;
  }
  if (Data.GlulamLamThk <= 0) {
    Data.GlulamLamThk = 33;
  }
  // BS5268-2 Table 24 and 3.2 (combined grades: x 0.95 on bending and axial compression).
  switch (Data.GlulamGrade) {
  case ggC16:
    F.K15 = GlulamK15(true, Data.GlulamLamCt);
    F.K18 = 1.69F;
    F.K19 = 2.73F;
    F.K20 = 1.17F;
    break;
  case ggC24:
  case ggGL24h:
  case ggGL24c:
    // These three grades share the C24 column; the combined GL24c differs by its KGluComp of 0.95.
    F.K15 = GlulamK15(false, Data.GlulamLamCt);
    F.K18 = 1.55F;
    F.K19 = 2.34F;
    F.K20 = 1.07F;
    F.KGluComp = Data.GlulamGrade == ggGL24c ? 0.95F : 1.0F;
    break;
  case ggC30:
  case ggGL28h:
  case ggGL32h:
  case ggGL28c:
  case ggGL32c:
    // The stronger grades take a fixed K15, so the lamination count has no effect on them.
    F.K15 = 1.39F;
    F.K18 = 1.49F;
    F.K19 = 1.49F;
    F.K20 = 1.03F;
    F.KGluComp = Data.GlulamGrade == ggGL28c || Data.GlulamGrade == ggGL32c ? 0.95F : 1.0F;
    break;
  }
  return F;
}

namespace {

// The count a width text names before "No" ("2no 47", "3 No. 38"), or 0 when it names none.
int CountNamedByWidth(const std::string& Width) {
  std::size_t i = 0;
  while (i < Width.size() && (Width[i] == ' ' || Width[i] == '?')) {
    ++i;
  }
  int count = 0;
  const std::size_t digits = i;
  // The limit on count stops long digit strings from overflowing. "1000no" stops after 100 with a
  // digit still unread, so it names no count.
  while (i < Width.size() && Width[i] >= '0' && Width[i] <= '9' && count < 100) {
    count = count * 10 + (Width[i++] - '0');
  }
  if (i == digits) {
    return 0;
  }
  while (i < Width.size() && Width[i] == ' ') {
    ++i;
  }
  const bool no = i + 1 < Width.size() && (Width[i] == 'n' || Width[i] == 'N') &&
                  (Width[i + 1] == 'o' || Width[i + 1] == 'O');
  return no ? count : 0;
}

} // namespace

// Explains that B is the width of all timbers together, when the user's own width text does not
// already show it. Two members with B = 94 get a note; if the width was typed as "2no 47" the
// answer is empty. Glulam, a missing width, a single member and more than four members get none
// either.
std::string TimberWidthNote(const TBeamTimberData& Data, float B) {
  if (Data.IsGlulam || !(B > 0)) {
    return "";
  }
  // A flitch beam has a timber each side of its plate, whatever the members setting says.
  const int pieces = Data.Flitched ? 2 : Data.Members;
  if (pieces < 2 || pieces > 4 || CountNamedByWidth(Data.bXP) == pieces) {
    return "";
  }
  const std::string width =
      "Width " + FloatStrTrim(B, 1, false) + " mm is the overall width of the ";
  if (Data.Flitched) {
    return width + "2 timbers together, " + FloatStrTrim(B / 2, 1, false) +
           " mm each side of the plate";
  }
  return width + std::to_string(pieces) + " members together";
}

// Builds the opening printed lines, with empty strings as blank lines and the layout codes left in
// the text. It calculates no factors: F and Heading must already hold those of the size being
// reported, or the lines will not match the checks that follow.
std::vector<std::string> TimberHeadingLines(const TTimberHeading& Heading,
                                            const TBeamTimberData& Data, const TTimberFactors& F) {
  std::vector<std::string> P;
  P.emplace_back();
  P.push_back("<n>Timber beam calculation to BS5268 Part 2: 2002 using " + Heading.GradeSpec +
              " timber");
  P.emplace_back("<½>");
  P.push_back("<e>Use <s>" + Heading.Name + "   <n>" + Fx(Heading.SelfWeight, 1) + " kg/m approx");
  if (!Heading.WidthNote.empty()) {
    P.push_back("<n>" + Heading.WidthNote);
  }
  P.emplace_back();
  P.emplace_back();
  std::string section = "z = " + ZText(Heading.Z) + " cm<3>    I = " + IText(Heading.I) + " cm<4>";
  if (Heading.Flitched) {
    section += "     Flitch plate  z = " + Fx(Heading.PlateZ, 1) +
               " cm<3>   I = " + Fx(Heading.PlateI, 0) + " cm<4>";
  }
  P.push_back(section);
  P.emplace_back();
  std::string grade = "Timber grade: " + Heading.GradeSpec + "    ";
  // A flitch beam is designed with K8A in place of K8: the line states the factor used.
  const std::string k8 =
      Heading.Flitched ? "K<\\>8A</> = " + FloatStrTrim(Heading.K8A, 2, false) + " <r>[TRADA GD9]"
                       : std::string();
  // Glulam ends the line after the grade, as no load sharing factor is claimed for it.
  if (!Data.IsGlulam) {
    if (Data.Members == 1) {
      grade +=
          Heading.Flitched ? "    Single member:  " + k8 : "    Single member: No load sharing";
    } else if (Data.Members >= 2 && Data.Members <= 4) {
      grade += std::to_string(Data.Members) + " members acting together:  " +
               (Heading.Flitched ? " " + k8
                                 : " K<\\>8</> = " + FloatStrFixed(1.1, 1, false) + " <r>[§2.9]");
    } else {
      grade +=
          "    Load sharing system:  " +
          (Heading.Flitched ? k8
                            : "K<\\>8</> = " + FloatStrFixed(1.1, 1, false) + " <r>[§2.10.11]");
    }
  }
  P.push_back(grade);
  if (Data.Wet) {
    P.emplace_back();
    P.push_back("K<\\>2</> (service class 3 [wet] factors):  Bending: " + Fx(F.K2Bending, 1) +
                "    Shear: " + Fx(F.K2Shear, 1) + "    Compression: " + Fx(F.K2Compression, 1) +
                "    E-value: " + Fx(F.K2E, 1));
  }
  P.emplace_back();
  // The cast turns a negative index into a huge one, so the single upper bound test below covers
  // both ends and an unknown duration prints an empty name.
  const auto k3index = static_cast<std::size_t>(Data.K3value);
  P.push_back("K<\\>3 </>(loading duration factor) = " + Fx(F.K3, 2) + " (" +
              std::string(k3index < LoadDurationNames.size() ? LoadDurationNames[k3index] : "") +
              ")");
  P.emplace_back();
  std::string k7 =
      "K<\\>7 </>(depth factor)" + F.K7Formula + " = " + Fx(F.K7, 2) + "<r> [§2.10.6]<->";
  // K8 is left out for glulam, and for a flitch beam, whose grade line has already given K8A.
  if (!Data.IsGlulam && !Heading.Flitched) {
    k7 += "    K<\\>8 </>(load sharing factor) = " + Fx(F.K8, 1) + " <r>[§2.9,2.10]";
  }
  P.push_back(k7);
  if (Data.IsGlulam) {
    P.emplace_back();
    P.emplace_back("Additional glulam factors <r>[Table 24]:");
    P.emplace_back();
    P.push_back("K<\\>15 </>(bending factor) = " + Fx(F.K15, 2) +
                "    K<\\>19 </>(shear factor) = " + Fx(F.K19, 2) +
                "    K<\\>20 </>(E-value modification factor) = " + Fx(F.K20, 2));
    // Keep this list the same as the grades given a KGluComp of 0.95 in TimberFactorsFor.
    if (Data.GlulamGrade == ggGL24c || Data.GlulamGrade == ggGL28c || Data.GlulamGrade == ggGL32c) {
      P.emplace_back("For combined grades glulam beam factor bending and axial compression "
                     "strength by 0.95 <r>[§3.2]");
    }
  }
  return P;
}

std::vector<std::string> TimberHeadingDisplayLines(const std::string& Name,
                                                   const std::string& WidthNote) {
  std::vector<std::string> D{"", "<s>Use " + Name};
  if (!WidthNote.empty()) {
    D.push_back("<n>" + WidthNote);
  }
  return D;
}

// Writes the product out, symbols first and numbers after; Pbc is the caller's result and is not
// recalculated here. With pb 7.5, K3 1, K7 1.05 and K8 1.1, the figures lead to 8.66.
std::string PermBendingLine(const TTimGrade& Gr, const TTimberFactors& F, bool IsGlulam,
                            float Pbc) {
  // K2 is mentioned when it alters the result, and the same flag governs symbol and number so that
  // the two halves stay in step.
  const bool k2 = F.K2Bending != 1;
  std::string s = "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>";
  if (k2) {
    s += ".K<\\>2</>";
  }
  s += ".K<\\>3</>.K<\\>7</>";
  s += IsGlulam ? ".K<\\>15</>" : ".K<\\>8</>";
  s += " = " + Fx(Gr.pb, 1);
  if (k2) {
    s += " x " + Fx(F.K2Bending, 1);
  }
  s += " x " + Fx(F.K3, 2) + " x " + Fx(F.K7, 2) + " x ";
  if (IsGlulam) {
    s += Fx(F.K15, 2);
    if (F.KGluComp != 1) {
      s += " x " + Fx(F.KGluComp, 2);
    }
  } else {
    s += Fx(F.K8, 1);
  }
  return s + " = " + Fx(Pbc, 2) + " N/mm<2>";
}

// Shear takes neither the depth factor nor the 0.95 of combined glulam grades, so neither appears.
std::string PermShearLine(const TTimGrade& Gr, const TTimberFactors& F, bool IsGlulam, float Pv) {
  const bool k2 = F.K2Shear != 1;
  std::string s = "Permissible shear stress, <*>t<-><\\>adm,//</> = <*>t<-><\\>g,//</>";
  if (k2) {
    s += ".K<\\>2</>";
  }
  s += ".K<\\>3</>";
  s += IsGlulam ? ".K<\\>19</>" : ".K<\\>8</>";
  s += " = " + Fx(Gr.ps, 2);
  if (k2) {
    s += " x " + Fx(F.K2Shear, 1);
  }
  s += " x " + Fx(F.K3, 2) + " x " + (IsGlulam ? Fx(F.K19, 2) : Fx(F.K8, 1));
  return s + " = " + Fx(Pv, 2) + " N/mm<2>";
}

// The flitch counterpart of PermBendingLine: K8A stands where K8 or K15 would, for glulam too.
std::string PermBendingLineK8A(const TTimGrade& Gr, const TTimberFactors& F, float K8A, float Pbc) {
  const bool k2 = F.K2Bending != 1;
  std::string s = "Permissible bending stress, <*>s<-><\\>m,adm</> = <*>s<-><\\>m,g</>";
  if (k2) {
    s += ".K<\\>2</>";
  }
  s += ".K<\\>3</>.K<\\>7</>.K<\\>8A</> = " + Fx(Gr.pb, 1);
  if (k2) {
    s += " x " + Fx(F.K2Bending, 1);
  }
  s += " x " + Fx(F.K3, 2) + " x " + Fx(F.K7, 2) + " x " + FloatStrTrim(K8A, 2, false);
  return s + " = " + Fx(Pbc, 2) + " N/mm<2>";
}

std::string PermShearLineK8A(const TTimGrade& Gr, const TTimberFactors& F, float K8A, float Pv) {
  std::string s = "Permissible shear stress, <*>t<-><\\>adm</> =  <*>t<-><\\>g,//</>";
  if (F.K2Shear != 1) {
    s += ".K<\\>2</>";
  }
  // The flitch design's shear stress takes K8A whatever the timber (glulam too): the line names
  // the factor it multiplies by.
  s += ".K<\\>3</>.K<\\>8A</>";
  s += " = " + Fx(Gr.ps, 2) + " x " + Fx(F.K3, 2) + " x " + FloatStrTrim(K8A, 2, false);
  return s + " = " + Fx(Pv, 2) + " N/mm<2>";
}

float FlitchK8A(float rS) {
  // Both limits belong to the middle band: a plate share of 0.2 or 0.8 gives 1.04, while 0.15 or
  // 0.85 gives 1.
  return (rS < 0.2F || rS > 0.8F) ? 1.0F : 1.04F;
}

// Answers the factor, never below 1, for bolt holes of size a and offset b in a member of depth h,
// all in the same unit. With a = 10, b = 40 and h = 200 the quotient is 1.552e9 / 1.4816e9, about
// 1.05.
float HoleFactor(int a, int b, float h) {
  // h2 (h2 - a h + 2 a b) / (h4 - a h3 + a^4 - 12 a b2 h), powers of h in single precision.
  const float x2 = h * h;
  const float x3 = x2 * h;
  const float x4 = x2 * x2;
  // The hole size and offset sums are worked in long double, exact for any real bolt, so that
  // no size can overflow an integer sum.
  const long double A = a;
  const long double Bo = b;
  const long double num =
      static_cast<long double>(x2) * (static_cast<long double>(x2) - A * h + 2.0L * A * Bo);
  const long double den =
      static_cast<long double>(x4) - A * x3 + A * A * A * A - 12.0L * A * Bo * Bo * h;
  const auto factor = static_cast<float>(num / den);
  // A quotient below 1 (or none, for a member of no depth) means the holes cost nothing.
  return factor >= 1 ? factor : 1.0F;
}
