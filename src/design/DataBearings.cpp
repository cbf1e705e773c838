// Bearing data record operations and the bearing lines of a member's project-file block.
#include "design/DataBearings.h"

#include "design/BS5628.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"
#include "projects/StoredFields.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

TBearingData MakeDefault(TBeamType type) {
  TBearingData d;
  d.BeamType = type;
  for (int end = 1; end <= 2; ++end) {
    d.MasonryStress[end] = 0.7f;
    d.BearWid[end] = 100;
  }
  return d;
}

void CheckEnd(int end) {
  if (end != 1 && end != 2) {
    throw std::out_of_range("TBearingData: bearing end " + std::to_string(end) + " is not 1 or 2");
  }
}

} // namespace

TBearingLoadFactor& TBearingLoadFactor::operator=(float Factor) {
  if (Factor == fValue)
    return *this;
  // The factor the file writes, read back as the file is read. A split that falls between two
  // such factors (67 % live is 1.534) takes the greater, so the design is never lighter than the
  // split typed.
  double written = 0;
  const double up = std::ceil(static_cast<double>(Factor) * 100.0 - 1e-3) / 100.0;
  if (std::isfinite(Factor) && TryDotStrToFloat(FloatStrFixedDot(up, 2, false), written))
    fValue = static_cast<float>(written);
  else
    fValue = Factor;
  return *this;
}

namespace {
// The decimals, Least or more, with which Value is written so that it reads back as the same value:
// what a file gives with more decimals than the program writes is designed with, and so written
// back with, all of them.
int DecimalsReadBack(float Value, int Least) {
  if (!std::isfinite(Value))
    return Least;
  constexpr int most = 9; // a single-precision value needs no more
  for (int n = Least; n < most; ++n)
    if (double back = 0; TryDotStrToFloat(FloatStrFixedDot(Value, n, false), back) &&
                         static_cast<float>(back) == Value)
      return n;
  return std::max(Least, most);
}
} // namespace

std::string LoadFactorFileText(float Factor) {
  return FloatStrFixedDot(Factor, DecimalsReadBack(Factor, 2), false);
}

std::string LoadFactorShown(float Factor) {
  return FloatStrFixed(Factor, DecimalsReadBack(Factor, 2), false);
}

void TBearingData::CopyFrom(const TBearingData& source) {
  if (this != &source) {
    *this = source;
  }
}

std::string TBearingData::ReadFault() const {
  // Only a padstone or a plate writes, and is designed from, these numbers.
  std::string ends;
  for (int end = 1; end <= 2; ++end)
    if (BTyp[end] == btPadstone || BTyp[end] == btBearingPlate)
      ends += static_cast<char>('0' + end);
  // A type that was no type: what the end is, and so whether it designs anything, is not known.
  for (int end = 1; end <= 2; ++end)
    if (std::string fault = Unread.FaultOf(std::to_string(end) + "t"); !fault.empty())
      return fault;
  // A load factor designs nothing in a project of dead and live loads: one refused there was told
  // as not used when it was read.
  const bool factorUsed = !PrjInfo.DeadLive();
  if (!ends.empty())
    for (const std::string& fault : Unread.Faults(ends))
      if (factorUsed || (fault != Unread.FaultOf("1f") && fault != Unread.FaultOf("2f")))
        return fault;
  // An additional load is evaluated with the reaction whatever the end's type: a unit that is not
  // its own is told when the file is read, never met by the design as a text to correct.
  for (int end = 1; end <= 2; ++end) {
    if (!IncAddLoad[end])
      continue;
    for (const bool dead : {true, false})
      if (std::string fault = Unread.FaultOf(AdditionalLoadKey(end, dead)); !fault.empty())
        return fault;
    for (const std::string* xp : {&AddLoadDeadXP[end], &AddLoadLiveXP[end]})
      if (std::string fault = AdditionalLoadFault(end, *xp); !fault.empty())
        return fault;
  }
  return {};
}

std::string TBearingData::LoadFactorText() const {
  return Unread.Saved("1f", Unread.Saved("2f", LoadFactorFileText(Factor)));
}

std::string TBearingData::LoadFactorFault() const {
  for (const char* key : {"1f", "2f"})
    if (std::string fault = Unread.FaultOf(key); !fault.empty())
      return fault;
  if (Factor != 0 && !(Factor >= 1.4f && Factor <= 1.6f))
    return "Bearing load factor \"" + LoadFactorText() + "\" is outside the range 1.4 to 1.6";
  return {};
}

bool StandsForMasonryReference(const std::string& Ref, double Strength) {
  return !Ref.empty() && std::fabs(static_cast<double>(MasonryDesignStrength(Ref)) - Strength) <=
                             SameMasonryStrength;
}

std::string AdditionalLoadKey(int End, bool Dead) {
  return std::to_string(End) + (Dead ? "+d" : "+l");
}

std::string AdditionalLoadFault(int End, const std::string& XP) {
  if (XP.starts_with('#') || XP.starts_with('?'))
    return {};
  // A unit that is not the load's first, as the editor says it; then whatever else keeps the text
  // from being evaluated ("1/0", a number beyond range).
  std::string fault = ExprUnitFault(XP, euKN);
  if (fault.empty())
    fault = ExprFault(XP, euKN);
  if (fault.empty())
    return {};
  return "Bearing R" + std::to_string(End) + " additional load \"" + XP + "\": " + fault;
}

bool TBearingData::IsBearPlate(int end) const {
  CheckEnd(end);
  return BTyp[end] == btBearingPlate;
}

bool TBearingData::IsPadstone(int end) const {
  CheckEnd(end);
  return BTyp[end] == btPadstone;
}

TBearingData& DefaultSteelBearingData() {
  static TBearingData data = MakeDefault(btSteel);
  return data;
}

TBearingData& DefaultTimberBearingData() {
  static TBearingData data = MakeDefault(btTimber);
  return data;
}

void FreeDefaultBearingData() {
  TBearingData& steel = DefaultSteelBearingData();
  steel = TBearingData{};
  steel.BeamType = btSteel;
  TBearingData& timber = DefaultTimberBearingData();
  timber = TBearingData{};
  timber.BeamType = btTimber;
}

void ResetDefaultBearingData() {
  DefaultSteelBearingData() = MakeDefault(btSteel);
  DefaultTimberBearingData() = MakeDefault(btTimber);
}

std::string BearingTypeName(int t) {
  switch (t) {
  case 1:
    return "User-defined";
  case 2:
    return "Padstone";
  case 3:
    return "Bearing plate";
  default:
    return "None";
  }
}

namespace {

// A timber member writes the strength with decimals by magnitude; a steel member with three.
std::string MasonryStressText(const TBearingData& data, float stress) {
  if (data.IsStlBeam()) {
    return FloatStrFixedDot(stress, 3, false);
  }
  if (stress == 0.0f) {
    return "0.000";
  }
  const float a = stress < 0 ? -stress : stress;
  const int decimals = a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return FloatStrFixedDot(stress, decimals, false);
}

// The strength of an end as its line holds it. One entered (no masonry reference gives it) is
// designed with as it stands, so it is written with more decimals where it has them ("0.8175"
// from a file, or 12.345 typed for a timber beam); one a reference gives is written as above.
std::string MasonryStressLineText(const TBearingData& data, int end) {
  const float stress = data.MasonryStress[end];
  const std::string text = MasonryStressText(data, stress);
  if (!data.MasRef[end].empty() || !std::isfinite(stress))
    return text;
  const auto point = text.find('.');
  const int least = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  const int decimals = DecimalsReadBack(stress, least);
  return decimals == least ? text : FloatStrFixedDot(stress, decimals, false);
}

// The type's value as written: its digit and its name in brackets.
const char* TypeValueText(std::uint8_t type) {
  switch (type) {
  case btUserDefined:
    return "1 [user-defined]";
  case btPadstone:
    return "2 [padstone]";
  case btBearingPlate:
    return "3 [bearing plate]";
  default:
    return "0 [none]";
  }
}

} // namespace

void AddBearingSaveLines(const TBearingData& data, bool deadLive, std::vector<std::string>& lines) {
  const TStoredFieldTable& fields = BearingStoredFields(data.BeamType);
  for (int end = 1; end <= 2; ++end) {
    const std::string digit = std::to_string(end);
    const std::string p = (data.IsStlBeam() ? "bb" : "tb") + digit;
    // The line of the field keyed p + Key: the text read while it was refused (kept under the end
    // digit and the key letter), else Written.
    const auto line = [&](const std::string& Key, const std::string& Written,
                          const char* Label = nullptr) {
      TStoredField f = FieldNamed(fields, p + Key);
      if (Label != nullptr)
        f.Label = Label;
      return StoredFieldLine(f, data.Unread.Saved(digit + Key[0], Written));
    };
    lines.emplace_back();
    lines.push_back("{bearing R" + digit + "}");
    lines.emplace_back();
    // A type read as no type goes back as read, and with it every line of its group as read:
    // which of them the end would write is not known.
    lines.push_back(line("t", TypeValueText(data.BTyp[end])));
    if (data.IncAddLoad[end]) {
      // The line queue cuts lines at ";": a description holding one would spill into a command.
      lines.push_back(
          StoredFieldLine(FieldNamed(fields, p + "+"), EscapeFreeText(data.AddLoadDesc[end])));
      lines.push_back(StoredFieldLine(FieldNamed(fields, p + "+dead"), data.AddLoadDeadXP[end]));
      lines.push_back(StoredFieldLine(FieldNamed(fields, p + "+live"), data.AddLoadLiveXP[end]));
    }
    if (data.Unread.Holds(digit + 't')) {
      for (const std::string& l : data.UnreadTypeLines[end])
        lines.push_back(l);
    } else if (data.BTyp[end] == btPadstone || data.BTyp[end] == btBearingPlate) {
      lines.push_back(line("m", MasonryRefDotted(data.MasRef[end])));
      lines.push_back(line("s", MasonryStressLineText(data, end)));
      lines.push_back(line("w", std::to_string(data.BearWid[end])));
      lines.push_back(line("l", std::to_string(data.BearLen[end])));
      const std::string height = std::to_string(data.BearHt[end]);
      if (data.BTyp[end] == btPadstone) {
        lines.push_back(line("p", height));
        lines.push_back(line("u", data.UnreinfPS[end] ? "1" : "0"));
      } else {
        lines.push_back(line("p", height, "plate thickness"));
        // A plate uses no flag, but one refused when read is not dropped.
        if (data.Unread.Holds(digit + 'u'))
          lines.push_back(line("u", ""));
      }
      if (!deadLive || data.Unread.Holds(digit + 'f')) {
        // A factor never given (a new bearing holds 0) is designed with as the nearer end of
        // 1.4 to 1.6, and so written: 0 read back is no factor the bearings are designed with.
        const float designed = std::clamp(static_cast<float>(data.Factor), 1.4f, 1.6f);
        lines.push_back(line("f", LoadFactorFileText(designed)));
      }
    } else {
      // An end that is no padstone or plate designs nothing from these numbers, but one refused
      // when read goes back as read all the same: nothing the file held is dropped.
      for (const char* key : {"m", "s", "w", "l", "p", "u", "f"})
        if (data.Unread.Holds(digit + key[0]))
          lines.push_back(line(key, "", key[0] == 'p' ? "plate thickness" : nullptr));
    }
    if (data.Details[end].empty()) {
      lines.push_back(p + "/=");
    } else {
      lines.push_back("{bearing " + digit + " notes}");
      for (const std::string& note : data.Details[end]) {
        // The line queue cuts lines at their first ";".
        lines.push_back(p + "/=" + EscapeFreeText(note));
      }
    }
  }
}

namespace {

// A type is written as its digit and its name in brackets ("2 [padstone]"); the digit is read
// whole: "3.9" is no plate, nor "1e9" a user-defined bearing, and an empty type is no type either
// (read as none it would drop the end's padstone or plate, and every line of its group, from the
// next save).
std::string TypeDigits(const std::string& Text) {
  std::string digits = Text;
  if (const auto bracket = digits.find('['); bracket != std::string::npos && digits.ends_with(']'))
    digits = digits.substr(0, bracket);
  return TrimStr(digits);
}

std::string BearingTypeCheck(const std::string& Text) {
  const std::string d = TypeDigits(Text);
  if (d.size() == 1 && d[0] >= '0' && d[0] <= '3')
    return {};
  return "\"" + Text + "\" is not 0, 1, 2 or 3";
}

// A masonry reference is one of 14 characters that the masonry tables read to a strength (or
// none: the strength is then entered).
std::string MasonryRefCheck(const std::string& Text) {
  const std::string ref = MasonryRefDotted(Text);
  if (ref.empty() || (ref.size() == 14 && !MasonryDesignStrengthLine(ref).empty() &&
                      MasonryDesignStrength(ref) > 0))
    return {};
  return "\"" + Text + "\" is not a masonry reference";
}

TStoredFieldTable MakeBearingFields(const std::string& Prefix) {
  TStoredFieldTable fields;
  for (const char* digit : {"1", "2"}) {
    const std::string p = Prefix + digit;
    const std::string R = std::string("Bearing R") + digit + " ";
    fields.push_back(StoredField(p + "t", "bearing type", R + "type", TFieldForm::Text)
                         .CheckedBy(BearingTypeCheck));
    fields.push_back(
        StoredField(p + "+", "add desc", R + "additional load description", TFieldForm::Text));
    // The design evaluates an additional load with the reaction, and names a faulty one.
    fields.push_back(StoredField(p + "+dead", "add dead", R + "additional load", TFieldForm::Text));
    fields.push_back(StoredField(p + "+live", "add live", R + "additional load", TFieldForm::Text));
    fields.push_back(StoredField(p + "m", "masonry desc", R + "masonry reference", TFieldForm::Text)
                         .CheckedBy(MasonryRefCheck));
    fields.push_back(
        StoredField(p + "s", "masonry strength", R + "masonry strength", TFieldForm::Number)
            .Required());
    fields.push_back(StoredField(p + "w", "width", R + "width", TFieldForm::Whole).Required());
    fields.push_back(StoredField(p + "l", "length", R + "length", TFieldForm::Whole).Required());
    // "%": the padstone's height or the plate's thickness, by the end's type.
    fields.push_back(StoredField(p + "p", "pad ht", R + "%", TFieldForm::Whole).Required());
    fields.push_back(StoredField(p + "u", "unreinf", R + "unreinforced flag", TFieldForm::Choice)
                         .OneOf({"0", "1"})
                         .Required());
    fields.push_back(
        StoredField(p + "f", "load factor", R + "load factor", TFieldForm::Number).Required());
  }
  return fields;
}

// The row of the bearing line keyed Prefix + end + Letter (+ "dead" or "live" for an additional
// load's value, by the fifth character as the reader has always told them apart).
const TStoredField* BearingRow(const TBearingData& data, int end, char Letter, char Fifth) {
  std::string key = (data.IsStlBeam() ? "bb" : "tb") + std::to_string(end) + Letter;
  if (Letter == '+')
    key += Fifth == 'd' ? "dead" : Fifth == 'l' ? "live" : "";
  return FieldOfLine(BearingStoredFields(data.BeamType), key);
}

const char* HeightField(const TBearingData& data, int end) {
  return data.BTyp[end] == btBearingPlate ? "plate thickness" : "padstone height";
}

} // namespace

const TStoredFieldTable& BearingStoredFields(TBeamType Type) {
  static const TStoredFieldTable steel = MakeBearingFields("bb");
  static const TStoredFieldTable timber = MakeBearingFields("tb");
  return Type == btSteel ? steel : timber;
}

namespace {

// A bearing line of an end being read, with what its reading needs to keep or tell it.
struct TBearingLine {
  TBearingData& data;
  const std::string& taken;
  int end;
  char letter;
  std::string value;
  std::string key;         // kept as read under the end and the key letter ("1s")
  const TStoredField& row; // the line's stored field
  bool toldHere;           // a refusal is told as the line is read, as not used
  std::string item;
  std::string part;

  TFieldValue Read(const std::string& EmptyWhy) const {
    return KeepStoredField(row, value, data.Unread, item, !toldHere, key, EmptyWhy, part);
  }
  // A value that is one of the field's form but none the bearing can have, refused as read.
  void Refuse(const std::string& Why) const {
    const std::string field =
        letter == 'p' ? "Bearing R" + std::to_string(end) + " " + part : row.Field;
    data.Unread.Refuse(key, field, value, Why);
    if (toldHere)
      ShowTaskWarning(item + " error", data.Unread.FaultOf(key) +
                                           " in the project file: it is not used, and is kept as "
                                           "read");
  }
  // A size in whole mm from Least to Most.
  void Size(int Least, int Most, TBearingEnds<int>& Into) const {
    const TFieldValue v = Read("is not a whole number");
    if (!v.Read)
      return;
    const int n = static_cast<int>(v.Number);
    if (n < Least)
      Refuse(Least > 0 ? "is not above 0" : "is below 0");
    else if (n > Most)
      Refuse("is more than " + std::to_string(Most) + " mm");
    else
      Into[end] = n;
  }
};

// Notes and details are free text; any other key without a row is ignored.
void ReadBearingNote(TBearingData& data, const std::string& taken, int end,
                     const std::string& value) {
  const char letter = taken[3];
  if (letter == '/') {
    if (FreeTextValue(taken).empty() && data.Details[end].empty())
      return;
    if (data.BTyp[end] == btNone)
      data.BTyp[end] = btUserDefined;
    data.Details[end].push_back(UnescapeFreeText(FreeTextValue(taken)));
  } else if (letter == 'd') {
    data.Details[end].clear();
    if (!value.empty())
      data.Details[end].push_back(UnescapeFreeText(value));
  }
}

void ReadBearingType(const TBearingLine& b) {
  TBearingData& data = b.data;
  data.UnreadTypeLines[b.end].clear();
  if (b.Read({}).Read) {
    data.BTyp[b.end] = static_cast<std::uint8_t>(TypeDigits(b.value)[0] - '0');
  } else {
    data.BTyp[b.end] = btNone;
  }
  data.IncAddLoad[b.end] = false;
  data.Details[b.end].clear();
  // The type line starts the end's group: an additional load read before it is no longer the
  // end's.
  for (const bool dead : {true, false})
    data.Unread.Forget(AdditionalLoadKey(b.end, dead));
}

void ReadAdditionalLoad(const TBearingLine& b, bool deadLive) {
  TBearingData& data = b.data;
  data.IncAddLoad[b.end] = true;
  const char kind = b.taken[4];
  if (kind != 'd' && kind != 'l') {
    data.AddLoadDesc[b.end] = UnescapeFreeText(FreeTextValue(b.taken));
    return;
  }
  (kind == 'd' ? data.AddLoadDeadXP : data.AddLoadLiveXP)[b.end] = b.value;
  // A load the bearing is designed with (a project of total loads has no dead one) given no text
  // is no load: designed as 0, the padstone or plate would be sized without it, and the save
  // would write the 0 in its place. It is kept as read, and the beam tells it and is not
  // designed, as for a text that is no load; a later line with a text forgets it.
  const std::string key = AdditionalLoadKey(b.end, kind == 'd');
  if (TrimStr(b.value).empty() && (kind == 'l' || deadLive))
    data.Unread.Refuse(key,
                       b.row.Field + (kind == 'd' ? " (dead)"
                                      : deadLive  ? " (live)"
                                                  : ""),
                       b.value, "is not given");
  else
    data.Unread.Forget(key);
}

void ReadLoadFactor(const TBearingLine& b, bool deadLive) {
  // One factor, written with each end: a later line that is a number does not make an earlier
  // one that was none good. A factor outside 1.4 to 1.6 is none the bearings are designed with:
  // it is kept as read, not held to the nearer end. A factor in range is taken as the file gives
  // it, every decimal of it. A project of dead and live loads uses none: a number there is
  // ignored, and a text that is none is told as not used and kept as read.
  if (const TFieldValue v = b.Read("is not a number"); v.Read && !deadLive) {
    const float factor = static_cast<float>(v.Number);
    if (factor < 1.4f || factor > 1.6f)
      b.Refuse("is outside the range 1.4 to 1.6");
    else
      b.data.Factor.SetAsRead(factor);
  }
}

void ReadMasonryStrength(const TBearingLine& b) {
  TBearingData& data = b.data;
  // The strength is the masonry's when no reference gives it: one of 0 or less (or none) is no
  // masonry to design on, and is told and kept as read rather than designed on 0.7 N/mm2. With a
  // reference, read before it, the design takes the reference's strength: a strength further
  // from it than one the bearing page keeps the reference for (0, written before the first
  // design, aside) is told and kept as read rather than replaced by it.
  const TFieldValue v = b.Read("is not above 0");
  if (!v.Read)
    return;
  const float stress = static_cast<float>(v.Number);
  const std::string& ref = data.MasRef[b.end];
  const float fromRef = ref.empty() ? 0.0f : MasonryDesignStrength(ref);
  if (ref.empty() && !(stress > 0)) {
    b.Refuse("is not above 0");
    return;
  }
  // A strength as close as that stands for the reference's: the one designed with and written.
  if (!ref.empty() && stress != 0 && !StandsForMasonryReference(ref, v.Number)) {
    b.Refuse("is not " + MasonryStressText(data, fromRef) +
             ", the strength of its masonry reference " + ref);
    return;
  }
  data.MasonryStress[b.end] = ref.empty() || stress == 0 ? stress : fromRef;
}

void ReadBearingField(const TBearingLine& b, bool deadLive) {
  TBearingData& data = b.data;
  switch (b.letter) {
  case 't':
    ReadBearingType(b);
    break;
  case '+':
    ReadAdditionalLoad(b, deadLive);
    break;
  case 'f':
    ReadLoadFactor(b, deadLive);
    break;
  case 'l':
    b.Size(0, MostBearingSize, data.BearLen);
    break;
  case 'm':
    b.Read({});
    data.MasRef[b.end] = MasonryRefDotted(b.value);
    break;
  case 'p':
    b.Size(0, MostBearingSize, data.BearHt);
    break;
  case 's':
    ReadMasonryStrength(b);
    break;
  case 'u':
    if (const TFieldValue v = b.Read("is not 0 or 1"); v.Read && v.Index >= 0)
      data.UnreinfPS[b.end] = v.Index == 1;
    break;
  case 'w':
    b.Size(1, MostBearingSize, data.BearWid);
    break;
  default:
    break;
  }
}

} // namespace

bool ProcessBearingLine(TBearingData& data, std::string& line, bool deadLive, int itemId) {
  const char* prefix = data.IsStlBeam() ? "bb" : "tb";
  if (line.size() < 3 || line.compare(0, 2, prefix) != 0 || line[2] < '0' || line[2] > '9') {
    return false; // a timber line "tb " is the member's width, not a bearing line
  }
  const std::string taken = line;
  line.clear();
  if (taken.size() < 5) {
    return true;
  }
  const int end = taken[2] == '2' ? 2 : 1;
  const std::string value = FieldValueText(taken);
  const char letter = taken[3];
  const bool typeRefused = data.Unread.Holds(std::to_string(end) + 't');
  // While the end's type is one refused, the lines of its group are kept as read to go back so.
  if (typeRefused && std::string("mswlpuf").find(letter) != std::string::npos)
    data.UnreadTypeLines[end].push_back(taken);
  const TStoredField* row = BearingRow(data, end, letter, taken[4]);
  if (row == nullptr) {
    ReadBearingNote(data, taken, end, value);
    return true;
  }
  // A padstone or a plate is designed from the numbers of its group; an end that is neither
  // designs nothing from them, and one it cannot read is told here as not used (the beam tells
  // those its design depends on, once its block is read). A type, and an additional load, always
  // count.
  const bool designs = data.BTyp[end] == btPadstone || data.BTyp[end] == btBearingPlate;
  const bool always = letter == 't' || letter == '+';
  // The load factor factors the reactions of a project that enters total loads only.
  const bool used = (always || designs || typeRefused) && !(letter == 'f' && deadLive);
  // Lines read for no item of the project (number 0: the copy of a beam being made from its
  // lines) tell nothing: the beam they were written from told its refused fields when it was
  // read. The copy keeps them as read all the same, to save them back.
  const bool toldHere = !used && itemId > 0;
  const TBearingLine b{data,
                       taken,
                       end,
                       letter,
                       value,
                       std::to_string(end) + letter,
                       *row,
                       toldHere,
                       "Beam " + std::to_string(itemId),
                       letter == 'p' ? HeightField(data, end) : ""};
  ReadBearingField(b, deadLive);
  return true;
}
