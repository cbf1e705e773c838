// Steel section data, names, family flags and the geometry every section kind shares.
#include "design/BaseSteelSec.h"

#include "beam/SingleText.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <cmath>
#include <stdexcept>

namespace {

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
  std::string fault;
  const auto next = [&qData]() { return CutToken(qData, U','); };
  // The next item as a number; the first item that cannot be read, or that must be above 0 and
  // is not, is the record's fault.
  const auto number = [&next, &fault](const char* Field, bool Positive) {
    const std::string text = next();
    double value = 0;
    if (!TryDotStrToFloat(text, value) || !std::isfinite(static_cast<float>(value))) {
      if (fault.empty()) {
        fault = std::string("the ") + Field + " \"" + text + "\" is not a number";
      }
      return 0.0;
    }
    if (Positive && !(static_cast<float>(value) > 0) && fault.empty()) {
      fault = std::string("the ") + Field + " \"" + text + "\" is not above 0";
    }
    return value;
  };
  const auto single = [&number](const char* Field, bool Positive) {
    return static_cast<float>(number(Field, Positive));
  };

  SecFamily = DeleteChars(U'"', next());
  NomD = ReplaceChar(U'_', U' ', next());
  NomW = next();
  const double nominalWeight = number("nominal weight", false);
  if (std::fabs(nominalWeight) > 1e9 && fault.empty()) {
    fault = "the nominal weight is out of range";
  }
  NomWt =
      std::to_string(fault.empty() ? static_cast<long long>(std::nearbyint(nominalWeight)) : 0LL);
  Depth = single("depth D", true);
  Width = single("width B", true);
  WebT = single("thickness t", true);
  FlangeT = single("thickness T", true);
  RootRad = single("root radius r", false);
  DBF = single("depth between fillets d", false);
  CSA = single("area", true);
  Wt = CSA * 0.785f;
  IMajor = single("second moment Ix", true);
  IMinor = single("second moment Iy", true);
  RadMajor = single("radius of gyration rx", true);
  RadMinor = single("radius of gyration ry", true);
  ZMajor = single("elastic modulus Zx", true);
  SMajor = single("plastic modulus Sx", true);
  if (Fmt == SDF24) {
    next();
    next();
    TorsIdx = single("torsional index", false);
    next();
    next();
    CentroidFmWeb = single("centroid distance", false);
  } else {
    BuckP = single("buckling parameter", false);
    if (BuckP == 0) {
      BuckP = 0.0000001f;
    }
    TorsIdx = single("torsional index", false);
    CentroidFmWeb = single("centroid distance", false);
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
