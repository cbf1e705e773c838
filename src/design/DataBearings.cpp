// Bearing data record operations and the bearing lines of a member's project-file block.
#include "design/DataBearings.h"

#include "design/BS5628.h"
#include "foundation/Dialogs.h"
#include "foundation/Evaluator.h"
#include "foundation/StrUtils.h"
#include "projects/KVHLQueueProcessor.h"
#include "projects/ProjectFile.h"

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
  if (!ends.empty())
    if (std::string fault = Unread.Fault(ends); !fault.empty())
      return fault;
  // An additional load is evaluated with the reaction whatever the end's type: a unit that is not
  // its own is told when the file is read, never met by the design as a text to correct.
  for (int end = 1; end <= 2; ++end) {
    if (!IncAddLoad[end])
      continue;
    for (const std::string* xp : {&AddLoadDeadXP[end], &AddLoadLiveXP[end]})
      if (std::string fault = AdditionalLoadFault(end, *xp); !fault.empty())
        return fault;
  }
  return {};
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

const char* TypeLineText(std::uint8_t type) {
  switch (type) {
  case btUserDefined:
    return "t [bearing type]=1 [user-defined]";
  case btPadstone:
    return "t [bearing type]=2 [padstone]";
  case btBearingPlate:
    return "t [bearing type]=3 [bearing plate]";
  default:
    return "t [bearing type]=0 [none]";
  }
}

} // namespace

void AddBearingSaveLines(const TBearingData& data, bool deadLive, std::vector<std::string>& lines) {
  for (int end = 1; end <= 2; ++end) {
    const std::string digit = std::to_string(end);
    const std::string p = (data.IsStlBeam() ? "bb" : "tb") + digit;
    lines.emplace_back();
    lines.push_back("{bearing R" + digit + "}");
    lines.emplace_back();
    if (data.Unread.Holds(digit + 't')) {
      // A type read as no type goes back as read, and with it every line of its group as read:
      // which of them the end would write is not known.
      lines.push_back(p + "t [bearing type]=" + data.Unread.Saved(digit + 't', ""));
    } else {
      lines.push_back(p + TypeLineText(data.BTyp[end]));
    }
    if (data.IncAddLoad[end]) {
      // The line queue cuts lines at ";": a description holding one would spill into a command.
      lines.push_back(p + "+ [add desc]=" + EscapeFreeText(data.AddLoadDesc[end]));
      lines.push_back(p + "+dead [add dead]=" + data.AddLoadDeadXP[end]);
      lines.push_back(p + "+live [add live]=" + data.AddLoadLiveXP[end]);
    }
    if (data.Unread.Holds(digit + 't')) {
      for (const std::string& l : data.UnreadTypeLines[end])
        lines.push_back(l);
    } else if (data.BTyp[end] == btPadstone || data.BTyp[end] == btBearingPlate) {
      // A number read as no number goes back as it was read.
      const auto saved = [&](char key, const std::string& written) {
        return data.Unread.Saved(digit + key, written);
      };
      lines.push_back(p + "m [masonry desc]=" + MasonryRefDotted(data.MasRef[end]));
      lines.push_back(p + "s [masonry strength]=" +
                      saved('s', MasonryStressText(data, data.MasonryStress[end])));
      lines.push_back(p + "w [width]=" + saved('w', std::to_string(data.BearWid[end])));
      lines.push_back(p + "l [length]=" + saved('l', std::to_string(data.BearLen[end])));
      const std::string height = saved('p', std::to_string(data.BearHt[end]));
      if (data.BTyp[end] == btPadstone) {
        lines.push_back(p + "p [pad ht]=" + height);
        lines.push_back(p + "u [unreinf]=" + saved('u', data.UnreinfPS[end] ? "1" : "0"));
      } else {
        lines.push_back(p + "p [plate thickness]=" + height);
        // A plate uses no flag, but one refused when read is not dropped.
        if (data.Unread.Holds(digit + 'u'))
          lines.push_back(p + "u [unreinf]=" + data.Unread.Saved(digit + 'u', ""));
      }
      if (!deadLive) {
        lines.push_back(p +
                        "f [load factor]=" + saved('f', FloatStrFixedDot(data.Factor, 2, false)));
      }
    } else {
      // An end that is no padstone or plate designs nothing from these numbers, but one refused
      // when read goes back as read all the same: nothing the file held is dropped.
      for (const char* key : {"s [masonry strength]=", "w [width]=", "l [length]=",
                              "p [plate thickness]=", "u [unreinf]=", "f [load factor]="})
        if (data.Unread.Holds(digit + key[0]))
          lines.push_back(p + key + data.Unread.Saved(digit + key[0], ""));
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
  // A number read whole: one that is not is kept as read under the end and the key, and the
  // bearing is not designed until it is corrected. So is a size below the least it can be (a
  // width of 0, a negative length): no bearing has one. A whole number above its range leaves
  // the value as it was.
  const std::string R = "Bearing R" + std::to_string(end) + " ";
  const std::string key = std::to_string(end) + taken[3];
  const auto whole = [&](const std::string& field, int least, int most, TBearingEnds<int>& into) {
    int v = 0;
    if (TrimStr(value).empty()) {
      data.Unread.Refuse(key, R + field, value, "is not a whole number");
      return;
    }
    if (!data.Unread.ReadWhole(key, R + field, value, v))
      return;
    if (v < least)
      data.Unread.Refuse(key, R + field, value, least > 0 ? "is not above 0" : "is below 0");
    else if (v <= most)
      into[end] = v;
  };
  // While the end's type is one refused, the lines of its group are kept as read to go back so.
  if (data.Unread.Holds(std::to_string(end) + 't') &&
      std::string("mswlpuf").find(taken[3]) != std::string::npos)
    data.UnreadTypeLines[end].push_back(taken);
  switch (taken[3]) {
  case 't': {
    // Written as the digit and the type's name in brackets ("2 [padstone]"); the digit is read
    // whole: "3.9" is no plate, nor "1e9" a user-defined bearing.
    std::string digits = value;
    if (const auto bracket = digits.find('[');
        bracket != std::string::npos && digits.ends_with(']'))
      digits = digits.substr(0, bracket);
    int type = 0;
    data.UnreadTypeLines[end].clear();
    // An empty type is no type either: read as none it would drop the end's padstone or plate,
    // and every line of its group, from the next save.
    if (!TrimStr(digits).empty() &&
        data.Unread.ReadChoice(key, R + "type", digits, {"0", "1", "2", "3"}, type)) {
      data.BTyp[end] = static_cast<std::uint8_t>(type);
    } else {
      data.Unread.Refuse(key, R + "type", value, "is not 0, 1, 2 or 3");
      data.BTyp[end] = btNone;
    }
    data.IncAddLoad[end] = false;
    data.Details[end].clear();
    break;
  }
  case '+':
    data.IncAddLoad[end] = true;
    if (taken[4] == 'd') {
      data.AddLoadDeadXP[end] = value;
    } else if (taken[4] == 'l') {
      data.AddLoadLiveXP[end] = value;
    } else {
      data.AddLoadDesc[end] = UnescapeFreeText(FreeTextValue(taken));
    }
    break;
  case '/':
    if (FreeTextValue(taken).empty() && data.Details[end].empty()) {
      break;
    }
    if (data.BTyp[end] == btNone) {
      data.BTyp[end] = btUserDefined;
    }
    data.Details[end].push_back(UnescapeFreeText(FreeTextValue(taken)));
    break;
  case 'd':
    data.Details[end].clear();
    if (!value.empty()) {
      data.Details[end].push_back(UnescapeFreeText(value));
    }
    break;
  case 'f':
    // One factor, written with each end: a later line that is a number does not make an earlier
    // one that was none good.
    if (!deadLive &&
        data.Unread.ReadNumber(std::to_string(end) + "f", R + "load factor", value, data.Factor)) {
      if (ClampSingle(data.Factor, 1.4f, 1.6f)) {
        WarningMessage("Item " + std::to_string(itemId) + (data.IsStlBeam() ? " *" : "") +
                       " invalid load factor changed to " + FloatStrFixed(data.Factor, 1, false));
      }
    }
    break;
  case 'l':
    whole("length", 0, 5000, data.BearLen);
    break;
  case 'm':
    data.MasRef[end] = MasonryRefDotted(value);
    break;
  case 'p':
    whole(data.BTyp[end] == btBearingPlate ? "plate thickness" : "padstone height", 0,
          data.IsStlBeam() ? 500 : 999, data.BearHt);
    break;
  case 's': {
    // The strength is the masonry's when no reference gives it: one of 0 or less (or none) is no
    // masonry to design on, and is told and kept as read rather than designed on 0.7 N/mm2. With a
    // reference, read before it, the design takes the reference's strength: a strength other than
    // that one (or 0, written before the first design) is told and kept as read rather than
    // replaced by it.
    float stress = 0;
    if (!data.Unread.ReadNumber(key, R + "masonry strength", value, stress))
      break;
    const std::string& ref = data.MasRef[end];
    const float fromRef = ref.empty() ? 0.0f : MasonryDesignStrength(ref);
    if (TrimStr(value).empty() || (ref.empty() && !(stress > 0))) {
      data.Unread.Refuse(key, R + "masonry strength", value, "is not above 0");
      break;
    }
    if (!ref.empty() && stress != 0 && !(std::fabs(fromRef - stress) <= 0.0005f)) {
      data.Unread.Refuse(key, R + "masonry strength", value,
                         "is not " + MasonryStressText(data, fromRef) +
                             ", the strength of its masonry reference " + ref);
      break;
    }
    data.MasonryStress[end] = stress;
    break;
  }
  case 'u': {
    // Written as 0 or 1; an empty flag is neither.
    int flag = 0;
    if (TrimStr(value).empty())
      data.Unread.Refuse(key, R + "unreinforced flag", value, "is not 0 or 1");
    else if (data.Unread.ReadChoice(key, R + "unreinforced flag", value, {"0", "1"}, flag))
      data.UnreinfPS[end] = flag == 1;
    break;
  }
  case 'w':
    whole("width", 1, 5000, data.BearWid);
    break;
  default:
    break;
  }
  return true;
}
