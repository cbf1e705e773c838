// Steel section data, names, family flags and the geometry every section kind shares.
#include "design/BaseSteelSec.h"

#include "beam/SingleText.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace {

// The limits of what can be designed with, beyond those each field's meaning sets: a size in mm,
// a thickness, radius or depth in mm, a property in cm, cm2, cm3 or cm4, a nominal weight in kg/m.
// Far outside every rolled or hollow section, and far inside what single precision carries.
constexpr double MinOverallSize = 1;
constexpr double MaxOverallSize = 10000;
constexpr double MinThickness = 0.1;
constexpr double MinProperty = 0.01;
constexpr double MaxNominalWeight = 10000;
constexpr double MaxTorsionalIndex = 1000;

// A limit as the file writes numbers: "." as decimal point, at most two decimals, no trailing
// zeros.
std::string BoundText(double x) {
  return TrimTrailingChar(U'.', TrimTrailingChar(U'0', FloatStrFixedDot(x, 2, false)));
}

// Fixed notation with one decimal and the screen's decimal separator.
std::string OneDecimal(double x) {
  return FloatStrFixed(DecimalOfSingle(x), 1, false);
}

// One decimal with "." and trailing zeros then a trailing point removed: 6.3, 5, 168.3.
std::string TrimmedDimension(double x) {
  return TrimTrailingChar(U'.', TrimTrailingChar(U'0', FloatStrFixedDot(x, 1, false)));
}

std::string DeleteBlanks(const std::string& text) {
  return DeleteChars(U' ', text);
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first-read letter after which a class's sections are listed in table order.
char TableOrderLetter(char code) {
  switch (code) {
  case 'B':
    return 'A';
  case 'C':
    return 'B';
  case 'J':
    return 'C';
  case 'N':
    return 'D';
  case 'P':
    return 'E';
  case 'G':
    return 'F';
  case 'F':
    return 'G';
  case 'E':
    return 'H';
  case 'H':
    return 'I';
  case 'T':
    return 'J';
  case 'S':
    return 'K';
  case 'R':
    return 'L';
  case 'Y':
    return 'M';
  case 'W':
    return 'N';
  case 'V':
    return 'O';
  case 'U':
    return 'P';
  case 'Z':
    return 'Q';
  case 'X':
    return 'X';
  default:
    return '-';
  }
}

} // namespace

std::string GradedNumberText(double x) {
  if (x == 0) {
    return FloatStrFixed(0.0, 2, false);
  }
  const double magnitude = std::fabs(x);
  const int decimals = magnitude < 1 ? 3 : magnitude < 10 ? 2 : magnitude < 100 ? 1 : 0;
  return FloatStrFixed(DecimalOfSingle(x), decimals, true);
}

void TBaseStlSection::SetSecCode(char Letter) {
  fSecCode = Letter;
  const auto in = [Letter](std::string_view letters) {
    return letters.find(Letter) != std::string_view::npos;
  };
  fIsIBeam = in("ABCDEFGHJ");
  fIsChannel = in("NP");
  fIsHE = Letter == 'H';
  fIsEuroI = in("EH");
  fIsSFB = Letter == 'F';
  fIsASB = Letter == 'G';
  fIsHollow = in("RSTUVWYZ");
  fIsCFHollow = in("UVWZ");
  fIsHFHollow = in("RSTY");
  fIsCHS = in("TW");
  fIsSHS = in("SV");
  fIsRHS = in("RSUVYZ");
  fIsHFCHS = Letter == 'T';
  fIsHFSHS = Letter == 'S';
  fIsHFRHS = in("RSY");
  fIsHFRHSz = Letter == 'Y';
  fIsHFRHSyy = Letter == 'Y';
  fIsCFCHS = Letter == 'W';
  fIsCFSHS = Letter == 'V';
  fIsCFRHS = in("UVZ");
  fIsCFRHSz = Letter == 'Z';
  fIsCFRHSyy = Letter == 'Z';
}

void TBaseStlSection::CheckAdvance() {
  static constexpr const char* kAdvanceUB[] = {
      "406x140x53",  "406x178x85", "457x191x106", "457x191x133", "457x191x161", "533x165x66",
      "533x165x75",  "533x165x85", "533x210x138", "533x312x150", "533x312x182", "533x312x219",
      "533x312x273", "610x178x82", "610x178x92",  "610x178x100"};
  static constexpr const char* kAdvanceUC[] = {"152x152x44",  "152x152x51",  "203x203x100",
                                               "203x203x113", "203x203x114", "203x203x127",
                                               "203x203x128"};
  const std::string designation = NomD + "x" + NomW + "x" + NomWt;
  fIsAdvance = false;
  if (fSecCode == 'B') {
    for (const char* d : kAdvanceUB) {
      fIsAdvance = fIsAdvance || designation == d;
    }
  } else if (fSecCode == 'C') {
    for (const char* d : kAdvanceUC) {
      fIsAdvance = fIsAdvance || designation == d;
    }
  }
}

void TBaseStlSection::ZapName() {
  fExtendedName = {};
  fCheckListName.reset();
  fLongName.reset();
  fName.reset();
}

bool TBaseStlSection::ProcessFileDataLine(TSteelDataFileFormat Fmt, std::string qData,
                                          std::string* Fault) {
  ZapName();
  const auto next = [&qData]() { return CutToken(qData, U','); };

  // Every number of the record with its field's name and text, in file order; the first that
  // cannot be read is the record's fault.
  struct TItem {
    const char* Field = "";
    std::string Text;
    double Value = 0;
  };
  std::string fault;
  const auto number = [&next, &fault](const char* Field) {
    TItem item{Field, next(), 0};
    if (!TryDotStrToFloat(item.Text, item.Value) ||
        !std::isfinite(static_cast<float>(item.Value))) {
      if (fault.empty()) {
        fault = std::string("the ") + Field + " \"" + item.Text + "\" is not a number";
      }
      item.Value = 0;
    }
    return item;
  };

  SecFamily = DeleteChars(U'"', next());
  NomD = ReplaceChar(U'_', U' ', next());
  NomW = next();
  const TItem weight = number("nominal weight");
  const TItem depth = number("depth D");
  const TItem width = number("width B");
  const TItem web = number("thickness t");
  const TItem flange = number("thickness T");
  const TItem root = number("root radius r");
  const TItem dbf = number("depth between fillets d");
  const TItem area = number("area");
  const TItem ix = number("second moment Ix");
  const TItem iy = number("second moment Iy");
  const TItem rx = number("radius of gyration rx");
  const TItem ry = number("radius of gyration ry");
  const TItem zx = number("elastic modulus Zx");
  const TItem sx = number("plastic modulus Sx");
  TItem buck{"buckling parameter", "0", 0};
  TItem tors;
  TItem centroid;
  if (Fmt == SDF24) {
    next();
    next();
    tors = number("torsional index");
    next();
    next();
    centroid = number("centroid distance");
  } else {
    buck = number("buckling parameter");
    tors = number("torsional index");
    centroid = number("centroid distance");
  }

  // What the design takes is what the section holds: the single-precision values.
  Depth = static_cast<float>(depth.Value);
  Width = static_cast<float>(width.Value);
  WebT = static_cast<float>(web.Value);
  FlangeT = static_cast<float>(flange.Value);
  RootRad = static_cast<float>(root.Value);
  DBF = static_cast<float>(dbf.Value);
  CSA = static_cast<float>(area.Value);
  Wt = CSA * 0.785f;
  IMajor = static_cast<float>(ix.Value);
  IMinor = static_cast<float>(iy.Value);
  RadMajor = static_cast<float>(rx.Value);
  RadMinor = static_cast<float>(ry.Value);
  ZMajor = static_cast<float>(zx.Value);
  SMajor = static_cast<float>(sx.Value);
  BuckP = static_cast<float>(buck.Value);
  TorsIdx = static_cast<float>(tors.Value);
  CentroidFmWeb = static_cast<float>(centroid.Value);

  // The range each field's meaning allows, so that no section is designed with a size or property
  // that no section can have, nor with one too small or too large to design with. The kind
  // decides a few: a hollow section has no root fillets and no web between them (r and d may be
  // 0, as the tables write them), a channel's flange stands out from one side of its web and its
  // centroid lies off the web.
  const char letter = SectionClassOfAbbrev(SecFamily);
  const bool hollow = std::string_view("RSTUVWYZ").find(letter) != std::string_view::npos;
  const bool circular = letter == 'T' || letter == 'W';
  const bool channel = letter == 'N' || letter == 'P';
  const auto refuse = [&fault](const TItem& Item, const std::string& Why) {
    if (fault.empty()) {
      fault = std::string("the ") + Item.Field + " \"" + Item.Text + "\" " + Why;
    }
  };
  // First each field on its own: above 0 (or 0 where that means "none") and no smaller than
  // Least; a field with a Most no larger.
  const auto within = [&refuse](const TItem& Item, double Least, bool ZeroMeansNone,
                                double Most = std::numeric_limits<double>::infinity()) {
    const double v = Item.Value;
    if (ZeroMeansNone && v == 0) {
      return;
    }
    if (!(v > 0)) {
      refuse(Item, ZeroMeansNone ? "is below 0" : "is not above 0");
    } else if (v < Least) {
      refuse(Item, "is below " + BoundText(Least));
    } else if (v > Most) {
      refuse(Item, "is above " + BoundText(Most));
    }
  };
  if (NomD.empty() || NomW.empty()) {
    refuse(NomD.empty() ? TItem{"nominal depth", NomD, 0} : TItem{"nominal width", NomW, 0},
           "is empty");
  }
  for (const TItem& nominal : {TItem{"nominal depth", NomD, 0}, TItem{"nominal width", NomW, 0}}) {
    double v = 0;
    if (TryDotStrToFloat(nominal.Text, v) && !(v > 0)) {
      refuse(nominal, "is not above 0");
    }
  }

  // The nominal weight is named as an integer: it must round to 1 or more.
  if (!(weight.Value > 0.5)) {
    refuse(weight, "is not above 0.5");
  } else if (weight.Value > MaxNominalWeight) {
    refuse(weight, "is above " + BoundText(MaxNominalWeight));
  }
  within(depth, MinOverallSize, false, MaxOverallSize);
  within(width, MinOverallSize, false, MaxOverallSize);
  within(web, MinThickness, false);
  within(flange, MinThickness, false);
  within(root, MinThickness, hollow);
  within(dbf, MinThickness, hollow);
  for (const TItem* property : {&area, &ix, &iy, &rx, &ry, &zx, &sx}) {
    within(*property, MinProperty, false);
  }
  within(buck, MinProperty, true, 1);
  within(tors, MinProperty, true, MaxTorsionalIndex);
  within(centroid, MinProperty, !channel);
  // Then each field against the others it is part of.
  const double D = Depth, B = Width, t = WebT, T = FlangeT, r = RootRad, d = DBF, A = CSA;
  const auto below = [&refuse](const TItem& Item, double Value, double Bound, const char* What) {
    if (!(Value < Bound)) {
      refuse(Item, std::string("is not below ") + What + " (" + BoundText(Bound) + ")");
    }
  };
  const auto notAbove = [&refuse](const TItem& Item, double Value, double Bound, const char* What) {
    if (Value > Bound) {
      refuse(Item, std::string("is above ") + What + " (" + BoundText(Bound) + ")");
    }
  };
  if (hollow) {
    // Two walls across the depth and across the width.
    below(web, t, D / 2, "half the depth D");
    below(web, t, B / 2, "half the width B");
    below(flange, T, D / 2, "half the depth D");
    below(flange, T, B / 2, "half the width B");
    if (r != 0) {
      below(root, r, B / 2, "half the width B");
    }
    if (d != 0) {
      if (circular) {
        below(dbf, d, D, "the depth D");
      } else {
        notAbove(dbf, d, D - 2 * t, "D - 2t");
      }
    }
  } else {
    below(web, t, B, "the width B");
    below(flange, T, D / 2, "half the depth D"); // two flanges
    // The fillets fill the corners between web and flange: no wider than a flange's outstand.
    below(root, r, channel ? B - t : (B - t) / 2, channel ? "B - t" : "(B - t)/2");
    // d is the clear depth between the flanges less the fillets. Taper flanges are thicker at the
    // root than their mean T, so d may fall short of D - 2T - 2r, but not by a tenth; a d much
    // smaller would make the web look stockier than it is.
    notAbove(dbf, d, D - 2 * T, "D - 2T");
    if (d < 0.9 * (D - 2 * T - 2 * r)) {
      refuse(dbf, "is below 0.9 (D - 2T - 2r) (" + BoundText(0.9 * (D - 2 * T - 2 * r)) + ")");
    }
  }
  // No section holds more than its outline, nor more of it further out than its outline reaches
  // (the major axis lies at half the depth; the minor axis at half the width, or within the width
  // of a channel).
  const double reachY = channel ? B / 10 : B / 20; // cm
  notAbove(area, A, D * B / 100, "D x B / 100");
  notAbove(ix, IMajor, A * (D / 20) * (D / 20), "A (D/20)^2");
  notAbove(iy, IMinor, A * reachY * reachY, channel ? "A (B/10)^2" : "A (B/20)^2");
  notAbove(rx, RadMajor, D / 20, "D/20");
  notAbove(ry, RadMinor, reachY, channel ? "B/10" : "B/20");
  notAbove(zx, ZMajor, SMajor, "the plastic modulus Sx");
  notAbove(sx, SMajor, A * D / 20, "A D/20");
  if (CentroidFmWeb != 0) {
    below(centroid, CentroidFmWeb, B / 10, "B/10");
  }

  NomWt =
      std::to_string(fault.empty() ? static_cast<long long>(std::nearbyint(weight.Value)) : 0LL);
  if (Fmt != SDF24 && BuckP == 0) {
    BuckP = 0.0000001f;
  }
  if (!fault.empty()) {
    if (Fault != nullptr) {
      *Fault = fault;
    }
    return false;
  }

  SetSecCode(SectionClassOfAbbrev(SecFamily));
  if (fSecCode != '\0' && SteelSecCodesFound.find(fSecCode) == std::string::npos &&
      SteelSecCodesFound.size() < 19) {
    SteelSecCodesFound += fSecCode;
  }
  CheckAdvance();

  SizeIdx = 0;
  if (SecFamily == "HE") {
    SizeIdx = static_cast<std::uint32_t>(StrToIntLoose(NomD)) * 1000000u +
              static_cast<std::uint32_t>(StrToIntLoose(NomW)) * 1000u +
              static_cast<std::uint32_t>(std::trunc(10.0f * FlangeT));
  } else if (!NomD.empty() && (NomD[0] == 'A' || NomD[0] == 'B' || NomD[0] == 'M')) {
    const std::uint32_t base = NomD[0] == 'A' ? 10000u : NomD[0] == 'B' ? 20000u : 30000u;
    SizeIdx =
        base + static_cast<std::uint32_t>(StrToIntLoose(NomD.size() > 2 ? NomD.substr(2) : ""));
  }
  return true;
}

const std::string& TBaseStlSection::Name() const {
  if (!fName) {
    const std::string abbr = SectionClassAbbrev(fSecCode);
    const std::string wall = TrimmedDimension(WebT);
    switch (fSecCode) {
    case 'Y':
      fName = DeleteBlanks(NomD + "x" + NomW + "x" + wall) + " RHS*";
      break;
    case 'R':
    case 'S':
    case 'U':
    case 'V':
    case 'Z':
      fName = DeleteBlanks(NomD + "x" + NomW + "x" + wall) + " " + abbr;
      break;
    case 'T':
    case 'W':
      fName = TrimmedDimension(Depth) + "x" + wall + " " + abbr;
      break;
    case 'E':
    case 'H':
      fName = SecFamily + " " + NomD;
      break;
    case 'F':
      fName = NomW + " SFB " + NomWt;
      break;
    case 'G':
      fName = NomD + " ASB " + NomWt;
      break;
    default:
      fName = DeleteBlanks(NomD + "x" + NomW + "x" + NomWt) + " " + abbr;
    }
  }
  return *fName;
}

std::string TBaseStlSection::TrimName() const {
  const std::string abbr = SectionClassAbbrev(fSecCode);
  const std::string wall = TrimmedDimension(WebT);
  switch (fSecCode) {
  case 'T':
  case 'W':
    return TrimmedDimension(Depth) + "x" + wall + " " + abbr;
  case 'S':
  case 'V':
    return NomD + "x" + NomW + "x" + wall + " " + abbr;
  case 'Y':
    return DeleteBlanks(NomD + "x" + NomW + "x" + wall) + " RHS*";
  case 'R':
  case 'U':
  case 'Z':
    return DeleteBlanks(NomD + "x" + NomW + "x" + wall) + " " + abbr;
  default:
    return DeleteBlanks(NomD + "x" + NomW + "x" + NomWt) + " " + abbr;
  }
}

const std::string& TBaseStlSection::LongName() const {
  if (!fLongName) {
    fLongName = SpacedSectionName(Name());
  }
  return *fLongName;
}

const std::string& TBaseStlSection::CheckListName() const {
  if (!fCheckListName) {
    fCheckListName = LongName() + (fIsAdvance ? " #," : ",") + FloatStrFixedDot(Width, 1, false) +
                     "," + FloatStrFixedDot(Depth, 1, false) + "," + std::to_string(fIdxNo);
  }
  return *fCheckListName;
}

std::string TBaseStlSection::GetExtendedName(TStlGrade Gr) const {
  auto& cached = fExtendedName[Gr == S275 ? 0 : 1];
  if (!cached) {
    std::string text = LongName();
    if (fIsHFCHS) {
      text = ReplaceAllStr("CHS", "HF CHS", text);
    } else if (fIsHFSHS) {
      text = ReplaceAllStr("SHS", "HF SHS", text);
    } else if (fIsHFRHS) {
      text = ReplaceAllStr("RHS", "HF RHS", text);
    }
    text += std::string("<-> ") + StlGradeName(Gr);
    if (SettingFlag(cvAdvanceSections)) {
      text = ReplaceAllStr("UB", "UKB", text);
      text = ReplaceAllStr("UC", "UKC", text);
      text = ReplaceAllStr("PFC", "UKPFC", text);
      text = ReplaceAllStr("UKUK", "UK", text);
    }
    cached = text;
  }
  // The weight holds none of the abbreviations replaced above.
  if (fIsEuroI || fIsHollow) {
    return *cached + "<-><I>  (" + GradedNumberText(CSA * 0.785) + "kg/m)";
  }
  return *cached;
}

std::string TBaseStlSection::WeightStr() const {
  return "(" + GradedNumberText(CSA * 0.785) + " kg/m) ";
}

std::string TBaseStlSection::InfoLine() const {
  return GetInfoLine();
}

float TBaseStlSection::DT() const {
  return Depth / FlangeT;
}

float TBaseStlSection::SBL() const {
  if (fIsCHS) {
    return 0;
  }
  if (fIsHFRHS) {
    return Width - 3 * WebT;
  }
  if (fIsCFRHS) {
    return Width - 5 * WebT;
  }
  if (fIsChannel) {
    return FlangeT + WebT + 0.8f * RootRad;
  }
  return 1.6f * RootRad + WebT + 2 * FlangeT;
}

float TBaseStlSection::Zy() const {
  if (fIsHFCHS || fIsHFSHS) {
    return ZMajor;
  }
  if (fIsChannel) {
    return IMinor * 10 / (Width - 10 * CentroidFmWeb);
  }
  return IMinor * 10 / (Width / 2);
}

int TBaseStlSection::GetPy(TStlGrade Gr) const {
  return SteelFy(Gr, FlangeT);
}

float TBaseStlSection::GetOffsetAdj(int x) const {
  switch (x) {
  case 1:
  case 2:
    return Depth / 2;
  case 3:
  case 4:
    if (fIsHollow) {
      return Width / 2;
    }
    if (fIsChannel) {
      return x == 3 ? 10 * CentroidFmWeb : -(10 * CentroidFmWeb - WebT);
    }
    return WebT / 2;
  default:
    throw std::logic_error("Cannot get column offset " + std::to_string(x));
  }
}

float TBaseStlSection::GetSecEps(TStlGrade Gr) const {
  return fSecEps[Gr == S275 ? 0 : 1];
}
float TBaseStlSection::GetBeamSxxEff(TStlGrade) const {
  return 0;
}
float TBaseStlSection::GetZxxEff(TStlGrade) const {
  return std::numeric_limits<float>::quiet_NaN();
}
TSectClass TBaseStlSection::GetBeamClass(TStlGrade) const {
  throw std::logic_error("TBaseStlSection.GetBeamClass called");
}
float TBaseStlSection::GetMomCap(TStlGrade) const {
  throw std::logic_error("TBaseStlSection.GetMomCap called");
}
float TBaseStlSection::GetShearCap(TStlGrade) const {
  throw std::logic_error("TBaseStlSection.GetShearCap called");
}
float TBaseStlSection::RedMomCap(TStlGrade, float, float&) const {
  throw std::logic_error("TBaseStlSection.RedMomCap called");
}
float TBaseStlSection::Pb(float, float) const {
  return std::numeric_limits<float>::quiet_NaN();
}
float TBaseStlSection::ShearBuckSR() const {
  throw std::logic_error("TBaseStlSection.ShearBuckSR called");
}

std::string TBaseStlSection::SortNameWeight() const {
  return OneDecimal(CSA + 1000.0);
}

std::string TBaseStlSection::SortNameDepth() const {
  return OneDecimal(Depth + 1000.0) + "-" + SortNameWeight();
}

std::string TBaseStlSection::SortNameTable() const {
  std::string key(1, TableOrderLetter(fSecCode));
  if (SecFamily == "HE") {
    key += ReplaceAllStr("AA", "@", NomD);
  } else if (SecFamily == "IPE") {
    key += NomD;
    if (NomD.empty() || !IsLetter(NomD.back())) {
      key += "B";
    }
  } else {
    key += PadLeftTo(NomD, 5, U' ') + "-" + PadLeftTo(NomW, 5, U' ') + "-" + SortNameWeight();
  }
  return key;
}

std::string TBaseStlSection::BarDataLine(bool /*IsOdd*/) const {
  std::string row = LongName();
  for (float v : {Depth, Width, Wt, FlangeT, WebT, RootRad, DBF}) {
    row += "|" + OneDecimal(v);
  }
  for (float v : {RadMajor, RadMinor}) {
    row += "|" + FloatStrFixed(static_cast<double>(v), 2, false);
  }
  for (float v : {IMajor, IMinor, SMajor, ZMajor, CSA}) {
    row += "|" + GradedNumberText(v);
  }
  return row;
}

TPixelRect TBaseStlSection::StanchSectionFrame(const TPixelRect& R) const {
  const int w = R.Right - R.Left;
  const int h = R.Bottom - R.Top;
  TPixelRect frame{R.Left, R.Top + h / 8, R.Right, R.Top + 7 * h / 8};
  const std::string_view hollow = "RSTUVWYZ";
  if (fSecCode == 'N' || fSecCode == 'P') {
    frame.Left = R.Left + w / 5;
  } else if (hollow.find(fSecCode) != std::string_view::npos) {
    frame.Left = R.Left + w / 5;
    frame.Right = R.Left + 4 * w / 5;
  }
  if (Depth > 0 && Width > 0) {
    const double fw = frame.Right - frame.Left;
    const double fh = frame.Bottom - frame.Top;
    if (fw * Depth > fh * Width) {
      const int narrowed = static_cast<int>(std::lround(fh * Width / Depth));
      const int centre = (frame.Left + frame.Right) / 2;
      frame.Left = centre - narrowed / 2;
      frame.Right = frame.Left + narrowed;
    } else {
      const int lowered = static_cast<int>(std::lround(fw * Depth / Width));
      const int centre = (frame.Top + frame.Bottom) / 2;
      frame.Top = centre - lowered / 2;
      frame.Bottom = frame.Top + lowered;
    }
  }
  return frame;
}
