// Steel section data, names, family flags and the geometry every section kind shares.
#include "design/BaseSteelSec.h"

#include "beam/SingleText.h"
#include "design/SteelSectionList.h"
#include "foundation/Settings.h"
#include "foundation/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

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

namespace {

// What a value of 0 means for a field: a fault, or that the section has none of it (a hollow
// section writes its root radius and depth between fillets as 0, as the tables do; only a channel's
// centroid lies off its web).
enum class TZero { Fault, None, NoneWhenHollow, NoneUnlessChannel };

// One number of a data-file record: its name in messages, the member it fills, its item in each
// form (1-based, after the ">" marker of the 24-item form; 0: not in that form) and the range its
// meaning allows on its own. The nominal weight, named as an integer, has a rule of its own and
// fills no member as it stands.
struct TRecordField {
  const char* Name;
  float TBaseStlSection::*Member;
  int Sdf20Item;
  int Sdf24Item;
  double Least;
  double Most;
  TZero Zero;
};

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The record's numbers in file order.
constexpr TRecordField RecordFields[] = {
    {"nominal weight", nullptr, 4, 4, 0, MaxNominalWeight, TZero::Fault},
    {"depth D", &TBaseStlSection::Depth, 5, 5, MinOverallSize, MaxOverallSize, TZero::Fault},
    {"width B", &TBaseStlSection::Width, 6, 6, MinOverallSize, MaxOverallSize, TZero::Fault},
    {"thickness t", &TBaseStlSection::WebT, 7, 7, MinThickness, Unbounded, TZero::Fault},
    {"thickness T", &TBaseStlSection::FlangeT, 8, 8, MinThickness, Unbounded, TZero::Fault},
    {"root radius r", &TBaseStlSection::RootRad, 9, 9, MinThickness, Unbounded,
     TZero::NoneWhenHollow},
    {"depth between fillets d", &TBaseStlSection::DBF, 10, 10, MinThickness, Unbounded,
     TZero::NoneWhenHollow},
    {"area", &TBaseStlSection::CSA, 11, 11, MinProperty, Unbounded, TZero::Fault},
    {"second moment Ix", &TBaseStlSection::IMajor, 12, 12, MinProperty, Unbounded, TZero::Fault},
    {"second moment Iy", &TBaseStlSection::IMinor, 13, 13, MinProperty, Unbounded, TZero::Fault},
    {"radius of gyration rx", &TBaseStlSection::RadMajor, 14, 14, MinProperty, Unbounded,
     TZero::Fault},
    {"radius of gyration ry", &TBaseStlSection::RadMinor, 15, 15, MinProperty, Unbounded,
     TZero::Fault},
    {"elastic modulus Zx", &TBaseStlSection::ZMajor, 16, 16, MinProperty, Unbounded, TZero::Fault},
    {"plastic modulus Sx", &TBaseStlSection::SMajor, 17, 17, MinProperty, Unbounded, TZero::Fault},
    {"buckling parameter", &TBaseStlSection::BuckP, 18, 0, MinProperty, 1, TZero::None},
    {"torsional index", &TBaseStlSection::TorsIdx, 19, 20, MinProperty, MaxTorsionalIndex,
     TZero::None},
    {"centroid distance", &TBaseStlSection::CentroidFmWeb, 20, 23, MinProperty, Unbounded,
     TZero::NoneUnlessChannel},
};
constexpr std::size_t FieldCount = std::size(RecordFields);

// A field of the record as read: the text and the number it holds (0 when it holds none).
struct TItem {
  const char* Field = "";
  std::string Text;
  double Value = 0;
};

// Collects the record's first fault; later ones are not told.
class TRecordFault {
public:
  void Refuse(const TItem& Item, const std::string& Why) {
    if (fText.empty()) {
      fText = std::string("the ") + Item.Field + " \"" + Item.Text + "\" " + Why;
    }
  }
  bool Empty() const { return fText.empty(); }
  const std::string& Text() const { return fText; }

private:
  std::string fText;
};

} // namespace

namespace {

// The record's fields as read, each number also placed in the member its row names. Fields are
// cut from the front of the record at each comma, as many as its form has.
std::array<TItem, FieldCount> ReadRecord(TBaseStlSection& Section, TSteelDataFileFormat Fmt,
                                         std::string qData, TRecordFault& Fault) {
  const bool sdf24 = Fmt == SDF24;
  std::vector<std::string> texts;
  for (std::size_t count = sdf24 ? 23 : 20; texts.size() < count;) {
    texts.push_back(CutToken(qData, U','));
  }
  Section.SecFamily = DeleteChars(U'"', texts[0]);
  Section.NomD = ReplaceChar(U'_', U' ', texts[1]);
  Section.NomW = texts[2];
  std::array<TItem, FieldCount> items;
  for (std::size_t i = 0; i < FieldCount; ++i) {
    const TRecordField& field = RecordFields[i];
    const int at = sdf24 ? field.Sdf24Item : field.Sdf20Item;
    TItem& item = items[i];
    item.Field = field.Name;
    if (at == 0) {
      item.Text = "0"; // not in this form: none
    } else {
      item.Text = texts[static_cast<std::size_t>(at - 1)];
      if (!TryDotStrToFloat(item.Text, item.Value) ||
          !std::isfinite(static_cast<float>(item.Value))) {
        Fault.Refuse(item, "is not a number");
        item.Value = 0;
      }
    }
    // What the design takes is what the section holds: the single-precision values.
    if (field.Member != nullptr) {
      Section.*field.Member = static_cast<float>(item.Value);
    }
  }
  Section.Wt = Section.CSA * 0.785f;
  return items;
}

bool IsHollowLetter(char Letter) {
  return std::string_view("RSTUVWYZ").find(Letter) != std::string_view::npos;
}

bool IsChannelLetter(char Letter) {
  return Letter == 'N' || Letter == 'P';
}

// A nominal size names the section, so it must be a size: a number above 0, no larger than a
// section's outline may be, or one after a series letter A, B or M and the character that follows
// it (A 200), as the size index reads it. Series letters alone where SeriesAllowed. An empty size
// is told before.
void CheckNominalSize(const TItem& Nominal, bool SeriesAllowed, TRecordFault& Fault) {
  const std::string& text = Nominal.Text;
  const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (text.empty() || (SeriesAllowed && std::all_of(text.begin(), text.end(), isUpper))) {
    return;
  }
  const bool series = text.size() > 2 && (text[0] == 'A' || text[0] == 'B' || text[0] == 'M');
  double v = 0;
  if (!TryDotStrToFloat(series ? text.substr(2) : text, v)) {
    Fault.Refuse(Nominal, "is not a number");
  } else if (!(v > 0)) {
    Fault.Refuse(Nominal, "is not above 0");
  } else if (v > MaxOverallSize) {
    Fault.Refuse(Nominal, "is above " + BoundText(MaxOverallSize));
  }
}

// Each field on its own: a nominal size that names the section, the nominal weight as the integer
// it is named by, and every number within the range of its row.
void CheckEachField(const TBaseStlSection& Section, const std::array<TItem, FieldCount>& Items,
                    TRecordFault& Fault) {
  const TItem nomD{"nominal depth", Section.NomD, 0};
  const TItem nomW{"nominal width", Section.NomW, 0};
  if (Section.NomD.empty() || Section.NomW.empty()) {
    Fault.Refuse(Section.NomD.empty() ? nomD : nomW, "is empty");
  }
  // A Euro I section's nominal width may be its series (HE 200 A, AA, B, M).
  const bool euro = std::string_view("EH").find(SectionClassOfAbbrev(Section.SecFamily)) !=
                    std::string_view::npos;
  CheckNominalSize(nomD, false, Fault);
  CheckNominalSize(nomW, euro, Fault);

  const char letter = SectionClassOfAbbrev(Section.SecFamily);
  const bool hollow = IsHollowLetter(letter);
  const bool channel = IsChannelLetter(letter);
  for (std::size_t i = 0; i < FieldCount; ++i) {
    const TRecordField& field = RecordFields[i];
    const TItem& item = Items[i];
    const double v = item.Value;
    if (field.Member == nullptr) {
      // The nominal weight is named as an integer: it must round to 1 or more.
      if (!(v > 0.5)) {
        Fault.Refuse(item, "is not above 0.5");
      } else if (v > field.Most) {
        Fault.Refuse(item, "is above " + BoundText(field.Most));
      }
      continue;
    }
    const bool zeroMeansNone = field.Zero == TZero::None ||
                               (field.Zero == TZero::NoneWhenHollow && hollow) ||
                               (field.Zero == TZero::NoneUnlessChannel && !channel);
    if (zeroMeansNone && v == 0) {
      continue;
    }
    if (!(v > 0)) {
      Fault.Refuse(item, zeroMeansNone ? "is below 0" : "is not above 0");
    } else if (v < field.Least) {
      Fault.Refuse(item, "is below " + BoundText(field.Least));
    } else if (v > field.Most) {
      Fault.Refuse(item, "is above " + BoundText(field.Most));
    }
  }
}

// The field of a row, as read.
const TItem& ItemOf(const std::array<TItem, FieldCount>& Items, float TBaseStlSection::*Member) {
  for (std::size_t i = 0; i < FieldCount; ++i) {
    if (RecordFields[i].Member == Member) {
      return Items[i];
    }
  }
  throw std::logic_error("no field of the section record fills that member");
}

// Each field against the others it is part of: the walls, flanges, fillets and web fit in the
// outline, and no section holds more than its outline, nor more of it further out than its outline
// reaches.
void CheckProportions(const TBaseStlSection& S, const std::array<TItem, FieldCount>& Items,
                      TRecordFault& Fault) {
  const char letter = SectionClassOfAbbrev(S.SecFamily);
  const bool hollow = IsHollowLetter(letter);
  const bool circular = letter == 'T' || letter == 'W';
  const bool channel = IsChannelLetter(letter);
  const auto item = [&Items](float TBaseStlSection::*Member) -> const TItem& {
    return ItemOf(Items, Member);
  };
  const TItem &web = item(&TBaseStlSection::WebT), &flange = item(&TBaseStlSection::FlangeT),
              &root = item(&TBaseStlSection::RootRad), &dbf = item(&TBaseStlSection::DBF);
  const double D = S.Depth, B = S.Width, t = S.WebT, T = S.FlangeT, r = S.RootRad, d = S.DBF,
               A = S.CSA;
  const auto below = [&Fault](const TItem& Item, double Value, double Bound, const char* What) {
    if (!(Value < Bound)) {
      Fault.Refuse(Item, std::string("is not below ") + What + " (" + BoundText(Bound) + ")");
    }
  };
  const auto notAbove = [&Fault](const TItem& Item, double Value, double Bound, const char* What) {
    if (Value > Bound) {
      Fault.Refuse(Item, std::string("is above ") + What + " (" + BoundText(Bound) + ")");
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
      Fault.Refuse(dbf,
                   "is below 0.9 (D - 2T - 2r) (" + BoundText(0.9 * (D - 2 * T - 2 * r)) + ")");
    }
  }
  // The major axis lies at half the depth; the minor axis at half the width, or within the width
  // of a channel.
  const double reachY = channel ? B / 10 : B / 20; // cm
  notAbove(item(&TBaseStlSection::CSA), A, D * B / 100, "D x B / 100");
  notAbove(item(&TBaseStlSection::IMajor), S.IMajor, A * (D / 20) * (D / 20), "A (D/20)^2");
  notAbove(item(&TBaseStlSection::IMinor), S.IMinor, A * reachY * reachY,
           channel ? "A (B/10)^2" : "A (B/20)^2");
  notAbove(item(&TBaseStlSection::RadMajor), S.RadMajor, D / 20, "D/20");
  notAbove(item(&TBaseStlSection::RadMinor), S.RadMinor, reachY, channel ? "B/10" : "B/20");
  notAbove(item(&TBaseStlSection::ZMajor), S.ZMajor, S.SMajor, "the plastic modulus Sx");
  notAbove(item(&TBaseStlSection::SMajor), S.SMajor, A * D / 20, "A D/20");
  if (S.CentroidFmWeb != 0) {
    below(item(&TBaseStlSection::CentroidFmWeb), S.CentroidFmWeb, B / 10, "B/10");
  }
}

// The size index that orders Euro and lettered sizes: for HE the depth, width and flange; for a
// nominal depth that starts with A, B or M its series and number.
std::uint32_t SizeIndexOf(const TBaseStlSection& S) {
  if (S.SecFamily == "HE") {
    return static_cast<std::uint32_t>(StrToIntLoose(S.NomD)) * 1000000u +
           static_cast<std::uint32_t>(StrToIntLoose(S.NomW)) * 1000u +
           static_cast<std::uint32_t>(std::trunc(10.0f * S.FlangeT));
  }
  const std::string& d = S.NomD;
  if (!d.empty() && (d[0] == 'A' || d[0] == 'B' || d[0] == 'M')) {
    const std::uint32_t base = d[0] == 'A' ? 10000u : d[0] == 'B' ? 20000u : 30000u;
    return base + static_cast<std::uint32_t>(StrToIntLoose(d.size() > 2 ? d.substr(2) : ""));
  }
  return 0;
}

} // namespace

std::string SteelRecordItemName(TSteelDataFileFormat Fmt, int Item) {
  static constexpr const char* TextItems[] = {"family", "nominal depth", "nominal width"};
  if (Item >= 1 && Item <= 3) {
    return TextItems[Item - 1];
  }
  for (const TRecordField& field : RecordFields) {
    if (Item == (Fmt == SDF24 ? field.Sdf24Item : field.Sdf20Item)) {
      return field.Name;
    }
  }
  return "item " + std::to_string(Item);
}

bool TBaseStlSection::ProcessFileDataLine(TSteelDataFileFormat Fmt, std::string qData,
                                          std::string* Fault) {
  ZapName();
  TRecordFault fault;
  const std::array<TItem, FieldCount> items = ReadRecord(*this, Fmt, std::move(qData), fault);
  CheckEachField(*this, items, fault);
  CheckProportions(*this, items, fault);

  const double weight = items[0].Value; // the first row
  NomWt = std::to_string(fault.Empty() ? static_cast<long long>(std::nearbyint(weight)) : 0LL);
  if (Fmt != SDF24 && BuckP == 0) {
    BuckP = 0.0000001f;
  }
  if (!fault.Empty()) {
    if (Fault != nullptr) {
      *Fault = fault.Text();
    }
    return false;
  }

  SetSecCode(SectionClassOfAbbrev(SecFamily));
  if (fSecCode != '\0' && SteelSecCodesFound.find(fSecCode) == std::string::npos &&
      SteelSecCodesFound.size() < 19) {
    SteelSecCodesFound += fSecCode;
  }
  CheckAdvance();
  SizeIdx = SizeIndexOf(*this);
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

float TBaseStlSection::GetMomCap(TStlGrade) const {
  throw std::logic_error("TBaseStlSection.GetMomCap called");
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
